/*
 * Checks a formula arrow from its kind word to its pixels: the plain text and EML command it
 * yields, its measurements, the glyphs that draw it, its answer to a style message, its stored
 * bytes and its ink. The kind's top hex digit picks the left end and the lowest digit the right
 * end, 0x0100 and 0x0200 place a text above and below, and the digit between picks the shaft and
 * widens the gaps. Each test sets up its own FormulaSheet, lets MakeArrow fill the boxes with
 * lines of known size, and runs over several kinds. Tests of measurements, glyphs or ink call
 * RecalcLayout before they look at the arrow.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esobject.h"
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/testing/decoration_fixture.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/formula_fixture.h"
#include "document/import/ndnode.h"
#include "document/style/esfontsheet.h"
#include "document/testing/layout_canvas.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace formulatest;

namespace
{
// The using declaration makes GetObjSize public here, so the layout test can call it directly.
struct ArrowProbe : esTmplArrow
{
    using esTmplArrow::GetObjSize;
};

// An arrow of the kind whose boxes hold the digits 1 (first) and 2 (second) of the sizes.
std::unique_ptr<ArrowProbe> MakeArrow(FormulaSheet& fs, WORD kind, BoxSize first, BoxSize second = {300, 800, 200})
{
    return NewFilled<ArrowProbe>(fs, kind, {first, second});
}

// Every glyph code of the decoration, items in list order.
std::vector<WORD> Codes(const esTmplArrow& arrow)
{
    return DecorationCodes(arrow.GetBezierBox());
}

// The first number is the width: with f = 1000 added, the two sizes give arrow lengths of 1200 and
// 4000.
const BoxSize kShort{200, 800, 200};
const BoxSize kWide{3000, 800, 200};
} // namespace

TEST(ArrowText, PlainTextTakesTheEndsFromTheKind)
{
    FormulaSheet fs;
    // Two texts read as a fraction, (1)/(2). A double end on one side turns the bare side into an
    // equals sign, as in 0x000A. Kinds 0x0005 and 0x3003 read alike, although the first has no
    // left digit.
    const struct
    {
        WORD kind;
        std::u16string text;
    } cases[] = {
        {0x0001, u"-1\u2192"},
        {0x1000, u"\u21901-"},
        {0x0301, u"-(1)/(2)\u2192"},
        {0x0000, u"-1-"},
        {0x0020, u"=1="},
        {0x000A, u"=1\u21D2"},
        {0x1001, u"\u21901\u2192"},
        {0x2002, u"\u21C41\u21C6"},
        {0xA000, u"\u21D01="},
        {0xA00A, u"\u21D01\u21D2"},
        {0x0005, u"\u21CB1\u21CC"},
        {0x3003, u"\u21CB1\u21CC"},
    };
    for (const auto& c : cases)
    {
        auto arrow = MakeArrow(fs, c.kind, kShort);
        EXPECT_EQ(c.text, eqtest::PlainText(*arrow)) << std::hex << c.kind;
    }
}

TEST(ArrowText, EmlTagAndShape)
{
    FormulaSheet fs;
    // Shapes are not unique to a kind: 0x0108, 0x0109 and 0x1101 share one. Only 0x0201, whose
    // single text lies below, takes the tag with "under"; 0x0301 with both texts keeps the plain
    // one.
    const struct
    {
        WORD kind;
        const char16_t* tag;
        const char16_t* shape;
    } cases[] = {
        {0x0100, u"%", u"--"},       {0x0120, u"%", u"=="},      {0x0108, u"%", u"<->"},    {0xA10A, u"%", u"<=>"},
        {0x0102, u"%", u"<+>"},      {0x0103, u"%", u"<~>"},     {0x0104, u"%", u"+->"},    {0x0105, u"%", u"-+>"},
        {0x0106, u"%", u"+~>"},      {0x0107, u"%", u"~+>"},     {0x1100, u"%", u"<-"},     {0x1101, u"%", u"<->"},
        {0x0101, u"%", u"->"},       {0x010A, u"%", u"=>"},      {0x0109, u"%", u"<->"},    {0x0201, u"%under", u"->"},
        {0x0301, u"%", u"->"},       {0x0001, u"%", u"->"},
    };
    for (const auto& c : cases)
    {
        auto arrow = MakeArrow(fs, c.kind, kShort);
        ndSheet sheet(0);
        ndNode* node = emltest::EmlNode(*arrow, sheet);
        SCOPED_TRACE(testing::Message() << std::hex << c.kind);
        // A fatal failure inside the helper only leaves the helper, so this wrapper ends the test
        // before the children of a bad node are walked.
        ASSERT_NO_FATAL_FAILURE(emltest::ExpectShapedCommand(node, c.tag, u"*Shp", c.shape));
        int children = 0;
        for (const ndItem* i = node->GetChildren().first(); i; i = i->next()) children++;
        EXPECT_EQ(arrow->GetBoxCount(), children);
    }
}

// On the test sheet f = 1000: k = 100, t = 300, the gap g = 2k + (k/3)n. The arrow is f wider
// than the wider text, at least the sheet's minimum; a left end shifts the texts right by k, a
// right end left by k.
TEST(ArrowLayout, LengthGapsAndTextShifts)
{
    FormulaSheet fs;
    const struct
    {
        WORD kind;
        BoxSize text;
        WORD minPercent;
        int length;
        int gap;
        int shift;
    } cases[] = {
        {0x0300, kShort, 100, 1200, 200, 0},    {0x0300, kWide, 100, 4000, 200, 0},
        {0x0300, kShort, 250, 2500, 200, 0},    {0x0300, kWide, 250, 4000, 200, 0},
        {0x1300, kShort, 100, 1200, 200, 100},  {0x0301, kShort, 100, 1200, 200, -100},
        {0x1301, kShort, 100, 1200, 200, 0},    {0x0330, kShort, 100, 1200, 299, 0},
        {0x03F0, kShort, 100, 1200, 695, 0},
    };
    for (const auto& c : cases)
    {
        // The minimum length in percent of f, set before the layout reads it: 250 gives 2500,
        // which beats the 1200 of the short text but not the 4000 of the wide one.
        fs.ts.sheet.m_wRatiosB[7] = c.minPercent;
        auto arrow = MakeArrow(fs, c.kind, c.text, kShort);
        arrow->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const esEquBox* above = arrow->box(0);
        const esEquBox* below = arrow->box(1);
        ABC abc;
        arrow->GetABCWidths(&abc);
        EXPECT_EQ(c.length, (int)abc.abcB) << std::hex << c.kind;
        EXPECT_EQ(100, abc.abcA);
        EXPECT_EQ(100, (int)abc.abcC);
        // The arrow's line runs t = 300 above the baseline, so the ascent is the upper text, the
        // gap and t. The gap uses whole-number division: n = 3 gives 200 + 33 * 3 = 299 and n = 15
        // gives 695.
        EXPECT_EQ(above->Height() + c.gap + 300, arrow->m_nAscent) << std::hex << c.kind;
        EXPECT_EQ(c.gap + below->Height() - 300, arrow->m_nDescent) << std::hex << c.kind;
        // For kind 0x1300 and a text 200 wide this is 100 + (1200 - 200) / 2 = 600. With ends on
        // both sides the two shifts cancel.
        EXPECT_EQ(c.shift + (c.length - above->m_nWidth) / 2, above->m_nX) << std::hex << c.kind;
        EXPECT_EQ(0, above->m_nY);
        EXPECT_EQ(c.shift + (c.length - below->m_nWidth) / 2, below->m_nX) << std::hex << c.kind;
        EXPECT_EQ(arrow->m_nAscent + arrow->m_nDescent - below->Height(), below->m_nY);
        // The rectangle has no height: it is the line itself, measured from the arrow's top left
        // corner.
        EXPECT_EQ(zRect(0, arrow->m_nAscent - 300, c.length, arrow->m_nAscent - 300), arrow->m_rcGlyph);
        EXPECT_FALSE(arrow->IsModified());
    }
    // Back to 100 percent whatever the last row held, as the same sheet lays out the two arrows
    // below.
    fs.ts.sheet.m_wRatiosB[7] = 100;

    // One text: the missing side takes 0.6 f above or 0.15 f below.
    auto above = MakeArrow(fs, 0x0101, kShort);
    above->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(150, above->m_nDescent);
    EXPECT_EQ(above->box(0)->Height() + 500, above->m_nAscent);
    auto below = MakeArrow(fs, 0x0201, kShort);
    below->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
    EXPECT_EQ(600, below->m_nAscent);
    EXPECT_EQ(200 + below->box(0)->Height() - 300, below->m_nDescent);
    // This comes to 500 whatever the text's height: the line lies at 600 - 300 = 300 and the gap
    // of 200 follows.
    EXPECT_EQ(600 + below->m_nDescent - below->box(0)->Height(), below->box(0)->m_nY);
    esCharEx asker;
    // The answer holds the measurements of the text, not those of the whole arrow, whose ascent is
    // 600 here.
    EXPECT_EQ(1, below->GetObjSize(&asker));
    EXPECT_EQ(below->box(0)->m_nAscent, asker.m_nAscent);
    EXPECT_EQ(below->box(0)->m_nDescent, asker.m_nDescent);
}

// The ends come from the kind's tables, the shaft between them; right ends 8 and 9 draw none.
TEST(ArrowLayout, GlyphsOfTheEndsAndShaft)
{
    FormulaSheet fs;
    // A zero for left or right means that no glyph is expected at that end. In 0xA12A the digit 2
    // selects the shaft 0xF0DB, in 0x2132 the digit 3 selects 0xF0D3.
    const struct
    {
        WORD kind;
        WORD left;
        WORD right;
        WORD shaft;
    } cases[] = {
        {0x0101, 0, 0xF0CE, 0xF0DC},      {0x1100, 0xF0CF, 0, 0xF0DC},      {0xA12A, 0xF0CD, 0xF0CC, 0xF0DB},
        {0x2132, 0xF0D9, 0xF0DA, 0xF0D3}, {0x7107, 0xF0D7, 0xF0D6, 0xF0DC}, {0x0108, 0, 0, 0xF0DC},
        {0x0109, 0, 0, 0xF0DC},           {0x3103, 0xF0DE, 0xF0DD, 0xF0DC}, {0x4104, 0xF0D8, 0xF0D2, 0xF0DC},
        {0x5105, 0xF0D1, 0xF0D0, 0xF0DC}, {0x6106, 0xF0D4, 0xF0D5, 0xF0DC},
    };
    for (const auto& c : cases)
    {
        auto arrow = MakeArrow(fs, c.kind, kWide);
        arrow->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        const std::vector<WORD> codes = Codes(*arrow);
        ASSERT_FALSE(codes.empty()) << std::hex << c.kind;
        int lefts = 0, rights = 0, shafts = 0, others = 0;
        for (WORD w : codes)
        {
            // The test for zero keeps a stray glyph of code 0 from passing as a missing end; it
            // lands in others and fails the case.
            if (c.left && w == c.left)
                lefts++;
            else if (c.right && w == c.right)
                rights++;
            else if (w == c.shaft)
                shafts++;
            else
                others++;
        }
        EXPECT_EQ(c.left ? 1 : 0, lefts) << std::hex << c.kind;
        EXPECT_EQ(c.right ? 1 : 0, rights) << std::hex << c.kind;
        // The shaft may be put together from several glyphs, so only a lower bound is set, while
        // an end must occur exactly once.
        EXPECT_GE(shafts, 1) << std::hex << c.kind;
        EXPECT_EQ(0, others) << std::hex << c.kind;
    }
}

TEST(ArrowMessages, FormulaStyleChange)
{
    FormulaSheet fs;
    for (UINT_PTR bits : {(UINT_PTR)0x400000, (UINT_PTR)0x800000, (UINT_PTR)0x400001})
    {
        auto arrow = MakeArrow(fs, 0x0301, kShort);
        arrow->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        // The layout has to leave the arrow unmodified, or the check after the message would prove
        // nothing.
        ASSERT_FALSE(arrow->IsModified());
        esMessage msg(&fs.sheet(), 270, bits, 0);
        arrow->OnMessage(&msg, 0);
        // Bit 0x400000 alone decides: 0x800000 leaves the arrow as it was, and the extra low bit
        // in 0x400001 makes no difference.
        EXPECT_EQ((bits & 0x400000) != 0, arrow->IsModified() != 0) << std::hex << bits;
    }
}

// The stored form is the item's: kind, boxes and texts come back byte for byte.
TEST(ArrowStorage, RoundTrips)
{
    FormulaSheet fs;
    for (WORD kind : {0x0301, 0x1100, 0x0201, 0xA00A})
    {
        auto arrow = MakeArrow(fs, kind, kShort);
        const std::vector<BYTE> bytes = estest::StoreBytes(*arrow);
        ASSERT_GT(bytes.size(), 7u);
        // The stored form opens with the item's type number, the same for the four kinds; the kind
        // itself is checked through GetStyle.
        EXPECT_EQ(21, bytes[0]);
        std::unique_ptr<esTextItem> read = Read(bytes);
        ASSERT_NE(nullptr, read);
        ASSERT_TRUE(read->isKindOf(esTmplArrow::ID()));
        EXPECT_EQ(kind, read->GetStyle());
        EXPECT_TRUE(read->IsEqual(arrow.get(), nullptr));
        EXPECT_EQ(bytes, estest::StoreBytes(*read));
        EXPECT_EQ(eqtest::PlainText(*arrow), eqtest::PlainText(*read));
    }
}

// Drawn at 20 units a pixel: the ink stays around the arrow's line and reaches every column of
// it, ends and shaft joined.
TEST(ArrowDrawing, InkFollowsTheLineWithoutGaps)
{
    FormulaSheet fs;
    for (WORD kind : {0x0301, 0x1101, 0x0300})
    {
        auto arrow = MakeArrow(fs, kind, kWide, kShort);
        arrow->RecalcLayout(nullptr, &fs.sheet(), 0, 1.0f);
        layouttest::LogicalCanvas canvas(240, 200, 4800, 4000);
        {
            esRender render(&canvas.dc, &fs.sheet());
            esBezierBox* box = arrow->GetBezierBox();
            ASSERT_NE(nullptr, box);
            // Only the decoration is drawn, not the texts, so every inked pixel counted below
            // belongs to the ends or the shaft.
            box->DrawItems(&render, 400.0f, 200.0f, fs.sheet().GetFont(fs.templateFont, 1.0f));
        }
        char name[40];
        snprintf(name, sizeof name, "/arrow_%04x.png", kind);
        // Saved ahead of the pixel checks, so the picture is there to look at when they fail.
        canvas.surface.SavePng(testsupport::OutputDir() + name);
        const zRect& r = arrow->m_rcGlyph;
        // For a length of 4000 the line covers columns 400 / 20 = 20 to 4400 / 20 = 220, inside
        // the canvas of 240.
        const int left = (400 + r.left) / 20, right = (400 + r.right) / 20;
        const int mid = (200 + r.top) / 20;
        // Heads reach half a font height (25 pixels) above and below the line at most.
        int inkedColumns = 0;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 240; x++)
                if (canvas.surface.Pixel(x, y) != 0xFFFFFFFF)
                {
                    EXPECT_TRUE(x >= left - 1 && x <= right + 1 && y >= mid - 25 && y <= mid + 25)
                        << std::hex << kind << ": " << std::dec << x << "," << y;
                }
        // The outermost columns are left out, since an end's tip may not fill them; columns 21 to
        // 218 remain.
        for (int x = left + 1; x < right - 1; x++)
        {
            bool inked = false;
            for (int y = mid - 25; y <= mid + 25 && !inked; y++) inked = canvas.surface.Pixel(x, y) != 0xFFFFFFFF;
            inkedColumns += inked;
            EXPECT_TRUE(inked) << std::hex << kind << ": column " << std::dec << x;
        }
        // Guards against an empty scan: with a wrong, very short rectangle the loop above would
        // check next to nothing and still pass.
        EXPECT_GT(inkedColumns, 100);
    }
}
