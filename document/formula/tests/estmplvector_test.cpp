#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/decoration_fixture.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/testing/formula_storage.h"
#include "document/import/ndnode.h"
#include "document/style/esstylesheet.h"
#include "document/testing/layout_canvas.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
std::unique_ptr<esTmplVector> MakeVector(FormulaSheet& fs, WORD kind, BoxSize size)
{
    return NewFilled<esTmplVector>(fs, kind, {size});
}

std::vector<WORD> Codes(const esTmplVector& v)
{
    return DecorationCodes(v.GetBezierBox());
}

const BoxSize kBox{500, 800, 200};
} // namespace

// The mark layout on the test sheet (H = 1000, font ascent 800): the box drops H / 20 on both
// sides, a mark above lifts the ascent to 0.88 of the font's plus 0.13 H and adds H / 8 for the
// mark's line; below, the descent gains H / 5. The glyph line is inset by H / 20 plus a tenth of
// the width above H / 2.
TEST(VectorLayout, MarkAndCancelForms)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        BoxSize box;
        // ascent, descent, width, box x, box y, glyph left, top, right, bottom
        std::array<int, 9> expected;
    } cases[] = {
        {0x4011, kBox, {1005, 150, 600, 50, 205, 60, 125, 540, 125}},
        {0x3001, kBox, {1005, 150, 600, 50, 205, 60, 125, 540, 125}},
        {0x1002, kBox, {1005, 150, 600, 50, 205, 60, 125, 540, 125}},
        // Below: the arrow's line H / 20 above the bottom, others H / 20 below it.
        {0xC011, kBox, {750, 350, 600, 50, -50, 60, 850, 540, 850}},
        {0xB001, kBox, {750, 350, 600, 50, -50, 60, 950, 540, 950}},
        // A brace is at least H wide, without insets; above, its line is H / 5 down.
        {0x2000, kBox, {1080, 150, 1100, 300, 280, 100, 200, 1000, 200}},
        {0xA000, kBox, {750, 350, 1100, 300, -50, 100, 900, 1000, 900}},
        // Wide: insets of min((w - H / 2) / 5, H / 10) on both sides.
        {0x1001, BoxSize{5000, 800, 200}, {1005, 150, 5100, 50, 205, 200, 125, 4900, 125}},
        // Narrow: an arrow with both ends is at least H / 2 long, a bar H / 3.
        {0x4111, BoxSize{100, 800, 200}, {1005, 150, 600, 250, 205, 60, 125, 540, 125}},
        {0x3001, BoxSize{100, 800, 200}, {1005, 150, 433, 166, 205, 50, 125, 383, 125}},
        // Kind 0 lays out as a plain mark.
        {0x0000, kBox, {1005, 150, 600, 50, 205, 60, 125, 540, 125}},
        // Cancel: k = max(F / 100, (F - w) / 10) = 50 around the box; strokes from F / 15 to the
        // bottom less k, the strike at 0.3 F below the top.
        {0x7003, kBox, {800, 200, 600, 50, 0, 0, 66, 600, 950}},
        {0x7008, kBox, {800, 200, 600, 50, 0, 0, 500, 600, 500}},
    };
    for (const auto& c : cases)
    {
        auto v = MakeVector(fs, c.kind, c.box);
        v->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        ABC abc;
        v->GetABCWidths(&abc);
        const std::array<int, 9> got{v->m_nAscent,        v->m_nDescent,     (int)abc.abcB,
                                     v->box(0)->m_nX,     v->box(0)->m_nY,   v->m_rcGlyph.left,
                                     v->m_rcGlyph.top,    v->m_rcGlyph.right, v->m_rcGlyph.bottom};
        EXPECT_EQ(c.expected, got) << std::hex << c.kind << std::dec << " " << c.box.width;
        EXPECT_EQ(0x8018, v->box(0)->GetFlags());
    }
}

// The glyphs each mark draws: an accent stretched with a vertical scale of 0.7 and never longer
// than four glyph widths (the arc turns into three pieces instead), bars and arrows from their
// pieces, nothing for kind 0, two strokes for the crossed cancel.
TEST(VectorLayout, MarkGlyphs)
{
    FormulaSheet fs;
    {
        auto v = MakeVector(fs, 0x1001, BoxSize{5000, 800, 200});
        v->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        ASSERT_EQ(std::vector<WORD>{0xF091}, Codes(*v));
        Gdiplus::REAL e[6];
        v->GetBezierBox()->GetHead()->GetMatrix().GetElements(e);
        EXPECT_GT(e[0], 3.9f);
        EXPECT_LE(e[0], 4.0f);
        EXPECT_FLOAT_EQ(0.7f, e[3]);
        // Centred on the glyph line from 200 to 4900.
        const float x = v->GetBezierBox()->GetHead()->GetPoints()[0].X;
        EXPECT_GT(x, 200);
        EXPECT_LT(x, 2550);
    }
    {
        auto arc = MakeVector(fs, 0x1003, BoxSize{20000, 800, 200});
        arc->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const std::vector<WORD> codes = Codes(*arc);
        ASSERT_GE(codes.size(), 3u);
        EXPECT_EQ(0xF0FD, codes[0]);
        EXPECT_EQ(0xF0FB, codes[1]);
        for (size_t i = 2; i < codes.size(); i++) EXPECT_EQ(0xF0FE, codes[i]);
    }
    {
        auto narrow = MakeVector(fs, 0x1003, kBox);
        narrow->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_EQ(std::vector<WORD>{0xF093}, Codes(*narrow));
    }
    auto has = [](const std::vector<WORD>& codes, WORD code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    {
        auto right = MakeVector(fs, 0x4011, BoxSize{3000, 800, 200});
        right->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const auto codes = Codes(*right);
        EXPECT_TRUE(has(codes, 0xF097));
        EXPECT_FALSE(has(codes, 0xF098));
        EXPECT_TRUE(has(codes, 0xF099));
        auto harpoons = MakeVector(fs, 0x4222, BoxSize{3000, 800, 200});
        harpoons->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_TRUE(has(Codes(*harpoons), 0xF09A));
        EXPECT_TRUE(has(Codes(*harpoons), 0xF09B));
        auto doubleBar = MakeVector(fs, 0x3002, BoxSize{3000, 800, 200});
        doubleBar->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_TRUE(has(Codes(*doubleBar), 0xF0DB));
    }
    {
        auto none = MakeVector(fs, 0x0000, kBox);
        none->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        EXPECT_EQ(nullptr, none->GetBezierBox());
        auto crossed = MakeVector(fs, 0x7003, kBox);
        crossed->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        ASSERT_NE(nullptr, crossed->GetBezierBox());
        EXPECT_EQ(2, crossed->GetBezierBox()->GetItemCount());
        EXPECT_EQ(nullptr, crossed->GetBezierBox()->GetHead()->GetCodes());
    }
}

// The EML command is "^" above and "_" below with the shape in "*shp"; the cancel strokes write
// nothing.
TEST(VectorText, EmlShapes)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        const char16_t* name;
        const char16_t* shape;
    } cases[] = {
        {0x3001, u"^", u"--"},     {0x3002, u"^", u"=="},      {0xB001, u"_", u"--"},     {0x1001, u"^", u"tilde"},
        {0x1002, u"^", u"hat"},    {0x1003, u"^", u"paren"},   {0x1004, u"^", u"bracket"}, {0x1005, u"^", u"paren"},
        {0x1006, u"^", u"check"},  {0x1007, u"^", u"^"},       {0x2000, u"^", u"brace"},  {0xA000, u"_", u"brace"},
        {0x4011, u"^", u"^->"},    {0x4110, u"^", u"<-"},      {0x4111, u"^", u"<->"},    {0x4122, u"^", u"<~>"},
        {0xC011, u"_", u"_->"},    {0x4012, u"^", u"^~>"},     {0x0000, u"^", u"^"},
    };
    for (const auto& c : cases)
    {
        auto v = MakeVector(fs, c.kind, kBox);
        ndSheet sheet(0);
        ndNode* node = emltest::EmlNode(*v, sheet);
        SCOPED_TRACE(testing::Message() << std::hex << c.kind);
        ASSERT_NO_FATAL_FAILURE(emltest::ExpectShapedCommand(node, c.name, u"*shp", c.shape));
    }
    auto cancel = MakeVector(fs, 0x7001, kBox);
    ndSheet sheet(0);
    ndLine* line = sheet.new_line(0);
    {
        ndBuff buff(&sheet, line);
        EXPECT_EQ(nullptr, cancel->MakeEml(&buff, 0));
    }
    EXPECT_TRUE(line->IsEmpty());
}

// The stored form is the item's; anything but one box is refused; documents up to version
// 0x0109082B give the box the style word 0x8008.
TEST(VectorStorage, RoundTripsMendsOldBoxesAndRefusesOtherCounts)
{
    FormulaSheet fs;
    auto v = MakeVector(fs, 0x4111, kBox);
    const std::vector<BYTE> bytes = estest::StoreBytes(*v);
    EXPECT_EQ(20, bytes[0]);
    ASSERT_NO_FATAL_FAILURE(ExpectLoadsBack(bytes, 0x4111, *v));
    ExpectEveryCutRefused<esTmplVector>(bytes);
    for (int count : {0, 2})
        EXPECT_TRUE(LoadRefused<esTmplVector>(StoredWithBoxes(20, 0, count))) << count;
    for (DWORD version : {0x0109082Bu, 0x0109082Cu})
    {
        std::vector<BYTE> written;
        ASSERT_NO_FATAL_FAILURE(StoreInPass(fs.sheet(), *v, written));
        esTmplVector old;
        ASSERT_NO_FATAL_FAILURE(LoadInPass(fs.sheet(), version, written, old));
        EXPECT_EQ(version == 0x0109082B ? 0x8008 : 0x8018, old.box(0)->GetFlags()) << std::hex << version;
    }
}

// The EQ field's over-mark takes the options' low word and the source's first line.
TEST(VectorCreation, EqFieldOverMark)
{
    FormulaSheet fs;
    esEquBox source;
    source.AddLines(2);
    esTmplVector v;
    ASSERT_EQ(1, v.CreateForMSEQ(&source, &fs.sheet(), 0x00014011));
    EXPECT_EQ(0x4011, v.GetStyle());
    ASSERT_EQ(1, v.GetBoxCount());
    EXPECT_EQ(1u, v.box(0)->GetLineCount());
    EXPECT_EQ(1u, source.GetLineCount());
    EXPECT_EQ(0x8018, v.box(0)->GetFlags());
}

// Drawn at 10 units a pixel: a right arrow's head at its right end and a left arrow's at its
// left (the head's column of ink is taller than the shaft's); a bar spans at least 90 % of its
// line.
TEST(VectorDrawing, ArrowheadsAndBars)
{
    FormulaSheet fs;
    auto inkHeight = [](const testsupport::DibSurface& s, int x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < 200; y++)
            if (s.Pixel(x, y) != 0xFFFFFFFF)
            {
                if (top < 0) top = y;
                bottom = y;
            }
        return top < 0 ? 0 : bottom - top + 1;
    };
    for (WORD kind : {0x4011, 0x4110, 0x3001})
    {
        auto v = MakeVector(fs, kind, BoxSize{3000, 800, 200});
        v->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        layouttest::LogicalCanvas canvas(400, 200, 4000, 2000);
        {
            esRender render(&canvas.dc, &fs.sheet());
            v->GetBezierBox()->DrawItems(&render, 200.0f, 200.0f, fs.sheet().GetFont(fs.templateFont, 1.0f));
        }
        const int left = (200 + v->m_rcGlyph.left) / 10, right = (200 + v->m_rcGlyph.right) / 10;
        int first = -1, last = -1;
        for (int x = 0; x < 400; x++)
            if (inkHeight(canvas.surface, x))
            {
                if (first < 0) first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << std::hex << kind;
        EXPECT_GE(first, left - 1);
        EXPECT_LE(last, right + 1);
        const int middle = inkHeight(canvas.surface, (left + right) / 2);
        const int nearLeft = std::max(inkHeight(canvas.surface, first + 3), inkHeight(canvas.surface, first + 5));
        const int nearRight = std::max(inkHeight(canvas.surface, last - 3), inkHeight(canvas.surface, last - 5));
        if (kind == 0x4011)
        {
            EXPECT_GT(nearRight, middle);
            EXPECT_LE(nearLeft, middle);
        }
        else if (kind == 0x4110)
        {
            EXPECT_GT(nearLeft, middle);
            EXPECT_LE(nearRight, middle);
        }
        else
            EXPECT_GE(last - first + 1, (right - left) * 9 / 10);
    }
}
