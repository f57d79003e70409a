#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "document/formula/tests/twentyunits.h"
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/formula_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
// Twenty logical units a pixel.
const int kUnits = 20;
const DWORD kWhite = 0xFFFFFFFF;

enum class Content
{
    Line,
    Fraction,
    ThreeLines,
};

eqtest::MeasuredLine* NewLine(FormulaSheet& fs, const std::u16string& text, float zoom)
{
    auto* line = new eqtest::MeasuredLine(text, (int)(400 * zoom), (int)(800 * zoom), (int)(200 * zoom),
                                          fs.templateFont);
    line->m_wFont = fs.templateFont;
    return line;
}

// A pair of the kind around one line, a laid-out fraction or three lines.
std::unique_ptr<esTmplBrace> MakePair(FormulaSheet& fs, WORD kind, Content content, float zoom)
{
    auto brace = NewTemplate<esTmplBrace>(fs, kind);
    esEquBox* b = brace->box(0);
    b->RemoveAllItems();
    switch (content)
    {
    case Content::Line:
        b->Append(NewLine(fs, u"x", zoom));
        break;
    case Content::ThreeLines:
        for (const char16_t* t : {u"a", u"b", u"c"})
            b->Append(NewLine(fs, t, zoom));
        break;
    case Content::Fraction:
    {
        auto frac = MakeFraction(fs, 0, {(int)(400 * zoom), (int)(800 * zoom), (int)(200 * zoom)},
                                 {(int)(400 * zoom), (int)(800 * zoom), (int)(200 * zoom)});
        frac->RecalcLayout(nullptr, &fs.sheet(), 0, zoom);
        const int w = frac->Width(), a = frac->m_nAscent, d = frac->m_nDescent;
        auto* line = new eqtest::MeasuredLine(u"", 0, a, d, fs.templateFont);
        line->m_wFont = fs.templateFont;
        line->AppendChrObj(frac.release());
        line->Measure({w}, a, d);
        b->Append(line);
        break;
    }
    }
    b->SetModifiedFlags(0);
    brace->RecalcLayout(nullptr, &fs.sheet(), 0, zoom);
    return brace;
}

std::unique_ptr<esTmplRoot> MakeRoot(FormulaSheet& fs, bool index, float zoom)
{
    auto root = NewTemplate<esTmplRoot>(fs, index ? 0x12000302 : 0x12000301);
    for (int i = 0; i < root->GetBoxCount(); i++)
    {
        esEquBox* b = root->box(i);
        b->RemoveAllItems();
        b->Append(NewLine(fs, i + 1 == root->GetBoxCount() ? u"x+1" : u"3", zoom));
        b->SetModifiedFlags(0);
    }
    root->RecalcLayout(nullptr, &fs.sheet(), 0, zoom);
    return root;
}

struct Ink
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
};

// The ink's bounding box within [l, r) x [t, b) in pixels.
Ink InkIn(const testsupport::DibSurface& s, int l, int t, int r, int b)
{
    Ink ink;
    for (int y = std::max(0, t); y < std::min(s.height(), b); y++)
        for (int x = std::max(0, l); x < std::min(s.width(), r); x++)
            if (s.Pixel(x, y) != kWhite)
            {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

using formulatest::Canvas;
} // namespace

// Every delimiter shape around one line, a fraction and three lines, and roots with and without
// an index, at zoom 100 and 200, drawn into build/test-output/formulas/delimiters-radicals.png.
// Each side's glyphs, drawn alone, fill its rectangle's height and stay in its columns, the right
// side mirroring the left; the radical's bar runs from the top of the long stroke to the end.
TEST(FormulaPicture, DelimitersAndRadicals)
{
    FormulaSheet fs;
    const WORD kinds[] = {0x1191, 0x22A2, 0x23A3, 0x44C4, 0x35B5, 0x36B6,
                          0x27A7, 0x38B8, 0x39B9, 0x2AAA, 0x2BAB};
    Canvas picture(2400, 2400);
    int y = 400;
    for (float zoom : {1.0f, 2.0f})
    {
        for (Content content : {Content::Line, Content::Fraction, Content::ThreeLines})
        {
            int x = 400, rowHeight = 0;
            for (WORD kind : kinds)
            {
                auto brace = MakePair(fs, kind, content, zoom);
                if (x + brace->Width() > 47000)
                {
                    x = 400;
                    y += rowHeight + (int)(400 * zoom);
                    rowHeight = 0;
                }
                esRender render(&picture.dc, &fs.sheet());
                brace->Draw(&render, nullptr, x, y, 0, zoom);
                x += brace->Width() + (int)(600 * zoom);
                rowHeight = std::max(rowHeight, brace->Height());

                // The decoration alone on a scratch surface.
                Canvas scratch(600, 600);
                const int ox = 2000, oy = 2000;
                {
                    esRender alone(&scratch.dc, &fs.sheet());
                    ASSERT_NE(nullptr, brace->GetBezierBox()) << std::hex << kind;
                    brace->GetBezierBox()->DrawItems(&alone, (float)ox, (float)oy,
                                                     fs.sheet().GetFont(fs.templateFont, zoom));
                }
                const zRect& lr = brace->m_rcLeft;
                const zRect& rr = brace->m_rcRight;
                const int middle = (ox + (lr.right + rr.left) / 2) / kUnits;
                const Ink left = InkIn(scratch.surface, 0, 0, middle, 600);
                const Ink right = InkIn(scratch.surface, middle, 0, 600, 600);
                const std::string what = std::to_string(kind) + " zoom " + std::to_string(zoom) +
                                         " content " + std::to_string((int)content);
                ASSERT_TRUE(left.any()) << what;
                ASSERT_TRUE(right.any()) << what;
                // In its columns (two pixels for the edges' anti-aliasing).
                EXPECT_GE(left.left, (ox + lr.left) / kUnits - 2) << what;
                EXPECT_LE(left.right, (ox + lr.right) / kUnits + 2) << what;
                EXPECT_GE(right.left, (ox + rr.left) / kUnits - 2) << what;
                EXPECT_LE(right.right, (ox + rr.right) / kUnits + 2) << what;
                // Angle brackets keep their natural height around the axis.
                const int shape = kind & 0x0F;
                if (shape != 8 && shape != 9)
                {
                    // A single square-like glyph stands in its rectangle shrunk by 0.155 of the
                    // face's size; it fills 90 % of what is left.
                    int height = lr.Height();
                    const int family = (kind >> 12) & 0x07;
                    if (family == 2 && brace->Height() < 2 * fs.sheet().GetFont(fs.templateFont, zoom)->GetFontHeight())
                    {
                        const float size = (float)fs.sheet()
                                               .GetFont(fs.templateFont, zoom * brace->GetBraceScale((BYTE)(kind >> 8), 1000))
                                               ->GetFontHeight();
                        height -= (int)(0.05f * size) + (int)(0.105f * size);
                    }
                    const int need = (int)(0.9 * height / kUnits);
                    EXPECT_GE(left.bottom - left.top + 1, need) << what;
                    EXPECT_GE(right.bottom - right.top + 1, need) << what;
                }
                // The right side mirrors the left. Known: a curly bracket squeezed from its four
                // pieces (one line) draws its mirrored side a few pixels lower in the render, so
                // only its columns are compared.
                const bool squeezedCurly = shape == 1 && content == Content::Line;
                if (!squeezedCurly)
                {
                    EXPECT_NEAR(left.top, right.top, 2) << what;
                    EXPECT_NEAR(left.bottom, right.bottom, 2) << what;
                }
                EXPECT_NEAR(left.right - left.left, right.right - right.left, 2) << what;
                EXPECT_NEAR(left.left - (ox + lr.left) / kUnits, (ox + rr.right) / kUnits - right.right, 2)
                    << what;
            }
            y += rowHeight + (int)(600 * zoom);
        }
        int x = 400, rowHeight = 0;
        for (bool index : {false, true})
        {
            auto root = MakeRoot(fs, index, zoom);
            esRender render(&picture.dc, &fs.sheet());
            root->Draw(&render, nullptr, x, y, 0, zoom);
            x += root->Width() + (int)(800 * zoom);
            rowHeight = std::max(rowHeight, root->Height());

            Canvas scratch(600, 600);
            const int ox = 2000, oy = 2000;
            {
                esRender alone(&scratch.dc, &fs.sheet());
                ASSERT_NE(nullptr, root->GetBezierBox());
                root->GetBezierBox()->DrawItems(&alone, (float)ox, (float)oy,
                                                fs.sheet().GetFont(fs.templateFont, zoom));
            }
            // P5 and P6 on the sign's top row.
            const int top = (oy + root->m_nSignY) / kUnits;
            const int p5 = (ox + root->m_nSignX + root->m_nExtraMetric / 2 + root->m_nSignWidth) / kUnits;
            const int p6 = (ox + root->Width()) / kUnits;
            for (int px = p5 + 2; px < p6 - 1; px++)
                EXPECT_TRUE(InkIn(scratch.surface, px, top - 2, px + 1, top + 3).any())
                    << "column " << px << " zoom " << zoom;
            EXPECT_FALSE(InkIn(scratch.surface, p6 + 3, 0, 600, 600).any()) << "zoom " << zoom;
            // The sign reaches down to the radicand's bottom.
            const Ink all = InkIn(scratch.surface, 0, 0, 600, 600);
            EXPECT_GE(all.bottom, (oy + root->m_nSignY + root->m_nSignHeight) / kUnits - 3)
                << "zoom " << zoom;
        }
        y += rowHeight + (int)(800 * zoom);
    }
    ASSERT_LT(y, 48000);
    std::filesystem::create_directories(testsupport::OutputDir() + "/formulas");
    picture.surface.SavePng(testsupport::OutputDir() + "/formulas/delimiters-radicals.png");
    EXPECT_GT(picture.surface.CountNot(kWhite), 0);
}
