#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/formula_storage.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/formula/tests/twentyunits.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
// Opens the size a script beside the brace takes.
struct BraceProbe : esTmplHorzBrace
{
    using esTmplHorzBrace::GetObjSize;
};

std::unique_ptr<BraceProbe> MakeBrace(FormulaSheet& fs, WORD kind, BoxSize content, BoxSize label)
{
    return NewFilled<BraceProbe>(fs, kind, {content, label});
}

// Ascent, descent, width, the brace rectangle, and the content's and label's places.
using Geometry = std::array<int, 11>;

Geometry Measure(const esTmplHorzBrace& b)
{
    ABC abc;
    b.GetABCWidths(&abc);
    return {b.m_nAscent,     b.m_nDescent,      (int)abc.abcB,      b.m_rcBrace.left,  b.m_rcBrace.top,   b.m_rcBrace.right,
            b.m_rcBrace.bottom, b.box(0)->m_nX, b.box(0)->m_nY, b.box(1)->m_nX, b.box(1)->m_nY};
}

const BoxSize kContent{500, 800, 200};
const BoxSize kWide{3000, 800, 200};
const BoxSize kLabel{300, 800, 200};
} // namespace

// On the test sheet (Fh = 1000, so the gap e is 500 and the rectangle 500 high): the under-brace
// keeps the content's ascent and hangs brace and label below it; the over-brace keeps the
// content's descent. The template is at least one font height wide, boxes centred.
TEST(HorzBraceLayout, PlacesContentBraceAndLabel)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        BoxSize content;
        Geometry expected;
    } cases[] = {
        // Under: brace top at 1000 - 250, label at 500 + 1000.
        {0, kContent, {800, 1700, 1000, 0, 750, 1000, 1250, 250, 0, 350, 1500}},
        {2, kWide, {800, 1700, 3000, 0, 750, 3000, 1250, 0, 0, 1350, 1500}},
        // Over: label at the top, brace top at 1000 + 200, content at 500 + 1000.
        {1, kContent, {2300, 200, 1000, 0, 1200, 1000, 1700, 250, 1500, 350, 0}},
        {1, kWide, {2300, 200, 3000, 0, 1200, 3000, 1700, 0, 1500, 1350, 0}},
    };
    for (const auto& c : cases)
    {
        auto brace = MakeBrace(fs, c.kind, c.content, kLabel);
        brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_EQ(c.expected, Measure(*brace)) << c.kind << " " << c.content.width;
        EXPECT_FALSE(brace->IsModified());
        // A script beside it sees the content, not the whole template.
        esCharEx asker;
        EXPECT_EQ(1, brace->GetObjSize(&asker));
        EXPECT_EQ(800, asker.m_nAscent);
        EXPECT_EQ(200, asker.m_nDescent);
    }

    // Empty boxes: still one font height wide.
    BraceProbe empty;
    empty.CreateItem(1, &fs.sheet());
    empty.ResetFont(fs.templateFont, nullptr);
    empty.RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(1000, empty.Width());
    EXPECT_EQ(16, empty.box(0)->GetFlags());
    EXPECT_EQ(19, empty.box(1)->GetFlags());
}

// Narrower than twice the extra face's size (2 x 1000) the brace is one stretched glyph; wider,
// the four pieces with their extensions. Below the content the glyphs are flipped.
TEST(HorzBraceLayout, BraceGlyphsFollowTheWidth)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        BoxSize content;
        bool pieces;
        float ys;
    } cases[] = {{0, kContent, false, -1}, {1, kContent, false, 1}, {0, kWide, true, -1}, {1, kWide, true, 1}};
    for (const auto& c : cases)
    {
        auto brace = MakeBrace(fs, c.kind, c.content, kLabel);
        brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const esBezierBox* box = brace->GetBezierBox();
        ASSERT_NE(nullptr, box) << c.kind;
        ASSERT_EQ(1, box->GetItemCount());
        const esExtraItem* item = box->GetHead();
        ASSERT_NE(nullptr, item->GetCodes());
        std::vector<WORD> codes(item->GetCodes(), item->GetCodes() + item->GetCount());
        if (c.pieces)
        {
            ASSERT_GT(codes.size(), 4u);
            EXPECT_EQ((std::vector<WORD>{0xF0FD, 0xF0FC, 0xF0FB}), std::vector<WORD>(codes.begin(), codes.begin() + 3));
            for (size_t i = 3; i < codes.size(); i++) EXPECT_EQ(0xF0FE, codes[i]);
        }
        else
            EXPECT_EQ(std::vector<WORD>{0xF0FA}, codes);
        Gdiplus::REAL e[6];
        item->GetMatrix().GetElements(e);
        EXPECT_FLOAT_EQ(c.ys, e[3]) << c.kind;
        EXPECT_EQ(1000, item->GetSize());
    }
}

TEST(HorzBraceText, EmlTagsAndText)
{
    FormulaSheet fs;
    for (WORD kind : {1, 0, 2})
    {
        auto brace = MakeBrace(fs, kind, kContent, kLabel);
        ndSheet sheet(0);
        ndNode* node = emltest::EmlNode(*brace, sheet);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(kind == 1 ? u"\\obrc" : u"\\ubrc", node->GetName());
        const ndLine* first = dynamic_cast<const ndLine*>(node->GetChildren().first());
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(u"1", dynamic_cast<const ndTxt*>(first->GetNodes().first())->GetText());
        EXPECT_EQ(u"(1,2)", eqtest::PlainText(*brace));
    }
}

// The stored form is the item's; a lone content box loads and lays out with an empty label, any
// other count but two raises the memory exception and keeps no boxes.
TEST(HorzBraceStorage, RoundTripsAndRefusesOtherBoxCounts)
{
    FormulaSheet fs;
    auto brace = MakeBrace(fs, 1, kContent, kLabel);
    const std::vector<BYTE> bytes = estest::StoreBytes(*brace);
    ASSERT_GT(bytes.size(), 7u);
    EXPECT_EQ(26, bytes[0]);
    EXPECT_EQ(2, bytes[6]);
    ASSERT_NO_FATAL_FAILURE(ExpectLoadsBack(bytes, 1, *brace));

    ExpectEveryCutRefused<esTmplHorzBrace>(bytes);
    for (int count : {0, 1, 3})
    {
        esTmplHorzBrace read;
        const bool ok = Load(StoredWithBoxes(26, 0, count), read);
        EXPECT_EQ(count == 1, ok) << count;
        EXPECT_EQ(count == 1 ? 1 : 0, read.GetBoxCount()) << count;
        if (!ok) continue;
        read.ResetFont(fs.templateFont, nullptr);
        FillBox(read.box(0), kContent, fs.templateFont, u'1');
        read.RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_EQ(1000, read.Width());
        EXPECT_EQ(800, read.m_nAscent);
        EXPECT_EQ(700, read.m_nDescent);
    }
}

// Drawn at 20 units a pixel: the brace's ink lies inside its rectangle and reaches every column
// between its ends, joins included; in the scene it is the extra face and one run of glyphs.
TEST(HorzBraceDrawing, InkStaysInTheRectangleWithoutGaps)
{
    FormulaSheet fs;
    for (WORD kind : {0, 1})
    {
        auto brace = MakeBrace(fs, kind, kWide, kLabel);
        brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        testsupport::DibSurface surface{200, 200};
        eg_gui::GDC dc{surface.dc()};
        formulatest::WhiteAtTwentyUnitsAPixel(surface, dc);
        {
            esRender render(&dc, &fs.sheet());
            esBezierBox* box = brace->GetBezierBox();
            ASSERT_NE(nullptr, box);
            box->DrawItems(&render, 400.0f, 200.0f, fs.sheet().GetFont(fs.templateFont, 1.0f));
        }
        surface.SavePng(testsupport::OutputDir() + (kind ? "/hbrace_over.png" : "/hbrace_under.png"));
        const zRect& r = brace->m_rcBrace;
        const int left = (400 + r.left) / 20, right = (400 + r.right) / 20;
        const int top = (200 + r.top) / 20, bottom = (200 + r.bottom) / 20;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 200; x++)
                if (surface.Pixel(x, y) != 0xFFFFFFFF)
                {
                    EXPECT_TRUE(x >= left - 1 && x <= right && y >= top - 1 && y <= bottom) << kind << ": " << x << "," << y;
                }
        for (int x = left + 1; x < right - 1; x++)
        {
            bool inked = false;
            for (int y = top - 1; y <= bottom && !inked; y++) inked = surface.Pixel(x, y) != 0xFFFFFFFF;
            EXPECT_TRUE(inked) << kind << ": column " << x;
        }
    }

    auto brace = MakeBrace(fs, 0, kContent, kLabel);
    brace->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    elfPage page(nullptr);
    elfSubject* root = page.AddPage(nullptr, 0);
    brace->Load(&page, root, 400, 200, 0, 1.0f);
    ASSERT_EQ(1, root->GetChildCount());
    const elfSubject& subject = *root->GetChild(0);
    int fonts = 0, texts = 0;
    for (int i = 0; i < subject.GetCount(); i++)
    {
        fonts += dynamic_cast<const elfFont*>(subject.GetAt(i)) != nullptr;
        if (const auto* t = dynamic_cast<const elfFixedText*>(subject.GetAt(i)))
        {
            texts++;
            EXPECT_EQ(std::vector<WORD>{0xF0FA}, t->GetChars());
        }
    }
    EXPECT_GE(fonts, 1);
    EXPECT_EQ(1, texts);
}
