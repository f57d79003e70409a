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

using formulatest::Canvas;

void Fill(esTextItem& item, FormulaSheet& fs, float zoom)
{
    for (int i = 0; i < item.GetBoxCount(); i++)
        FillBox(item.box(i), {(int)(500 * zoom), (int)(800 * zoom), (int)(200 * zoom)}, fs.templateFont,
                (char16_t)(u'1' + i));
}

// The rows of ink within [l, r) between t and b.
int InkRows(const testsupport::DibSurface& s, int l, int t, int r, int b)
{
    int rows = 0;
    for (int y = std::max(0, t); y < std::min(s.height(), b); y++)
        for (int x = std::max(0, l); x < std::min(s.width(), r); x++)
            if (s.Pixel(x, y) != kWhite)
            {
                rows++;
                break;
            }
    return rows;
}

int InkOutside(const testsupport::DibSurface& s, int l, int t, int r, int b)
{
    int n = 0;
    for (int y = 0; y < s.height(); y++)
        for (int x = 0; x < s.width(); x++)
            if (s.Pixel(x, y) != kWhite && (x < l || x >= r || y < t || y >= b)) n++;
    return n;
}
} // namespace

// Every operator with centred and side limits, the names lim, sin and log, matrices with solid,
// dashed and dotted separators and framed boxes with every set of sides, at zoom 100 and 200,
// drawn into build/test-output/formulas/operators-matrices-boxes.png. Each operator's glyph,
// drawn alone, stays within its glyph rectangle's rows and, inside its columns, covers at least
// 80 % of its height.
TEST(FormulaPicture, OperatorsMatricesBoxes)
{
    FormulaSheet fs;
    Canvas picture(2600, 2600);
    int y = 600;
    for (float zoom : {1.0f, 2.0f})
    {
        int x = 400, rowHeight = 0;
        auto place = [&](esTextItem& item) {
            if (x + item.Width() > 50000)
            {
                x = 400;
                y += rowHeight + (int)(600 * zoom);
                rowHeight = 0;
            }
            esRender render(&picture.dc, &fs.sheet());
            item.Draw(&render, nullptr, x, y, 0, zoom);
            x += item.Width() + (int)(600 * zoom);
            rowHeight = std::max(rowHeight, item.Height());
        };
        for (int op = 0; op <= 0xE; op++)
            for (WORD limits : {(WORD)0x0383, (WORD)0x0C83})
            {
                esTmplGiant g;
                g.CreateItem((DWORD)(op << 12) | limits, &fs.sheet());
                g.ResetFont(fs.templateFont, nullptr);
                Fill(g, fs, zoom);
                g.RecalcLayout(nullptr, &fs.sheet(), 0, zoom);
                place(g);

                Canvas scratch(800, 800);
                const int ox = 4000, oy = 4000;
                {
                    esRender alone(&scratch.dc, &fs.sheet());
                    ASSERT_NE(nullptr, g.GetBezierBox()) << op;
                    g.GetBezierBox()->DrawItems(&alone, (float)ox, (float)oy,
                                                fs.sheet().GetFont(fs.templateFont, zoom));
                }
                const zRect& r = g.m_rcGlyph;
                const int l = (ox + r.left) / kUnits - 2, t = (oy + r.top) / kUnits - 2;
                const int rr = (ox + r.right) / kUnits + 3, b = (oy + r.bottom) / kUnits + 3;
                const std::string what = "operator " + std::to_string(op) + " zoom " + std::to_string(zoom);
                // The ink stays within the rectangle's rows (the tall integrals of the extra face
                // reach a little above their face's ascent: a tenth of the height) and, inside its
                // columns, covers at least 80 % of its height (slanted integrals lean past their
                // narrow advance).
                const int spare = r.Height() / kUnits / 10;
                EXPECT_EQ(0, InkOutside(scratch.surface, -1, t - spare, 1 << 20, b + spare)) << what;
                EXPECT_GE(InkRows(scratch.surface, l, t, rr, b), (int)(0.8 * r.Height() / kUnits)) << what;
            }
        y += rowHeight + (int)(600 * zoom);
        x = 400;
        rowHeight = 0;
        const struct
        {
            const char16_t* name;
            WORD kind;
        } names[] = {{u"lim", 0x0282}, {u"lim", 0x0882}, {u"sin", 0x0081}, {u"log", 0x0882}};
        for (const auto& n : names)
        {
            esTmplFunc f;
            f.CreateItem(n.kind, &fs.sheet());
            f.ResetFont(fs.templateFont, nullptr);
            f.SetName(n.name, 3);
            Fill(f, fs, zoom);
            f.RecalcLayout(nullptr, &fs.sheet(), 0, zoom);
            EXPECT_EQ(3u, f.GetOffsets().size());
            place(f);
        }
        for (BYTE kind : {(BYTE)1, (BYTE)2, (BYTE)3})
        {
            const BYTE cols[] = {kind, kind};
            const BYTE rows[] = {kind, kind};
            esTmplMatrix m;
            m.CreateMatrix(0x33, &fs.sheet(), nullptr, cols, rows);
            m.ResetFont(fs.templateFont, nullptr);
            Fill(m, fs, zoom);
            m.RecalcLayout(nullptr, &fs.sheet(), 0, zoom);
            place(m);
        }
        for (WORD sides = 0x10; sides <= 0xF0; sides += 0x10)
        {
            if (sides == 0xF0) continue;
            esTmplBox b;
            b.AddChild(1, 24);
            b.SetStyle(sides);
            b.ResetFont(fs.templateFont, nullptr);
            Fill(b, fs, zoom);
            b.RecalcLayout(nullptr, &fs.sheet(), 0, zoom);
            place(b);
        }
        esTmplBox styled;
        styled.CreateItem(0x00FD, &fs.sheet());
        styled.ResetFont(fs.templateFont, nullptr);
        Fill(styled, fs, zoom);
        styled.RecalcLayout(nullptr, &fs.sheet(), 0, zoom);
        place(styled);
        y += rowHeight + (int)(800 * zoom);
    }
    ASSERT_LT(y, 52000);
    std::filesystem::create_directories(testsupport::OutputDir() + "/formulas");
    picture.surface.SavePng(testsupport::OutputDir() + "/formulas/operators-matrices-boxes.png");
    EXPECT_GT(picture.surface.CountNot(kWhite), 0);
}
