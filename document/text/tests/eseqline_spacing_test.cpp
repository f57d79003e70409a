// Automatic spacing between side-by-side equation lines: the classes of the characters that meet,
// the relation byte of the pair and the layout options that allow it.
#include <gtest/gtest.h>
#include <string>
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/testing/eseq_fixture.h"
#include "document/testing/fontcopy_fixture.h"

using namespace eqtest;

namespace
{
// A sheet with a plain font 0 and a math font, both 2400 high at scale 1 (0.18 of it is 432).
struct SpacingSheet
{
    SpacingSheet() : sheet(nullptr)
    {
        esFont* plain = sheet.CheckMakeFont0();
        plain->m_nHeight = 1701;
        math = fonttest::KindCopy(sheet, plain, ES_FONT_KIND_MATH);
    }
    esStyleSheet sheet;
    WORD math = 0;
};

const int kAutoSpace = 432;

MeasuredLine* SpacingLine(const std::u16string& text, WORD font, int width = 100)
{
    MeasuredLine* line = new MeasuredLine(text, text.empty() ? 0 : width / (int)text.size(), 80, 20, font);
    line->m_wFont = font;
    if (text.empty()) line->m_nWidth = width;
    return line;
}
} // namespace

TEST(EquationLineClasses, RangeTablesClassifyByFontVariant)
{
    struct Case
    {
        char16_t c;
        WORD text, math;
    };
    const Case cases[] = {
        {u' ', 0, 0},       {u'\t', 1, 1},      {u'\n', 2, 2},      {u'7', 3, 3},       {u'x', 4, 4},
        {u'+', 5, 11},      {u'=', 5, 11},      {u'.', 5, 9},       {u'(', 5, 13},      {u')', 5, 14},
        {u'[', 5, 13},      {u'}', 5, 14},      {u'#', 5, 12},      {u'%', 5, 10},      {u'\\', 5, 3},
        {0x00AB, 5, 5},     {0x00F8, 4, 11},    {0x00D7, 5, 11},    {0x03B1, 4, 4},     {0x2212, 6, 11},
        {0x221A, 6, 12},    {0x2211, 6, 12},    {0x2264, 6, 11},    {0x4E2D, 7, 7},     {0x0001, 15, 15},
        {0xFFFF, 6, 6},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(esText::GetChrType_ForText(c.c), c.text) << std::hex << (int)c.c;
        EXPECT_EQ(esText::GetChrType_ForMath(c.c), c.math) << std::hex << (int)c.c;
    }
}

// The pair's relation byte keeps its automatic space only with option 0x80, and never just
// inside the brackets of an equation line.
TEST(EquationLineClasses, MathPairsKeepTheirSpaceOnlyWhereAllowed)
{
    esEQLine line;
    esText text;
    struct Case
    {
        WORD prev, cur, options, inLine, inText;
    };
    const Case cases[] = {
        {4, 11, 0xE4, 0x33, 0x33},  // letter, operator
        {4, 11, 0x64, 0x23, 0x23},  // without option 0x80 the space goes
        {11, 3, 0xE4, 0x33, 0x33},  // operator, digit
        {4, 4, 0xE4, 0x11, 0x11},   // letters stay together
        {13, 14, 0xE4, 0x21, 0x31}, // empty brackets: spaced only outside equation lines
        {4, 1, 0xE4, 0x03, 0x03},   // before a tab the tab's row counts
        {15, 4, 0xE4, 0, 0},        {4, 15, 0xE4, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(line.GetClipInfoForMath(c.prev, c.cur, c.options), c.inLine) << c.prev << "," << c.cur;
        EXPECT_EQ(text.GetClipInfoForMath(c.prev, c.cur, c.options), c.inText) << c.prev << "," << c.cur;
    }
}

// The options: a text on its own 0x64, a line in a box 0xE4, 0 once the box turns automatic
// spacing off.
TEST(EquationLineClasses, LayoutOptionsComeFromTheOwners)
{
    esEQLine alone;
    EXPECT_EQ(alone.GetTextLayoutOptions(nullptr), 0x64);
    esEquBox box;
    box.AddLines(1);
    esText* line = box.GetFirst();
    EXPECT_EQ(line->GetTextLayoutOptions(nullptr), 0xE4);
    box.SetFlags(ES_EQB_SIDE_BY_SIDE | ES_EQB_NO_SPACING);
    EXPECT_EQ(line->GetTextLayoutOptions(nullptr), 0);
}

// The gap a line asks after the one before it, by the characters that meet there.
TEST(EquationLineSpacing, GapFollowsTheClassesThatMeet)
{
    SpacingSheet s;
    struct Case
    {
        std::u16string prev, cur;
        bool math;
        int gap;
    };
    const Case cases[] = {
        {u"x", u"+y", true, kAutoSpace},        // letter, operator
        {u"a+", u"b", true, kAutoSpace},        // operator, letter
        {u"x", u"=", true, kAutoSpace},         // letter, relation
        {u"x", u"\u4e2d", true, kAutoSpace},    // letter, CJK
        {u"x", u"y", true, 0},                  // letters
        {u"2", u"x", true, 0},                  // digit, letter
        {u"(", u"x", true, 0},                  // after an opening bracket
        {u"(", u")", true, 0},                  // empty brackets in a formula
        {u"x", u"\ty", true, 0},                // tab
        {u"x", u"+", false, 0},                 // a text font makes + a symbol
        {u"", u"+", true, 0},                   // an empty line
        {u"x", u"", true, 0},
    };
    for (const Case& c : cases)
    {
        const WORD font = c.math ? s.math : 0;
        esEquBox box;
        box.SetFlags(ES_EQB_SIDE_BY_SIDE);
        MeasuredLine* a = SpacingLine(c.prev, font);
        MeasuredLine* b = SpacingLine(c.cur, font);
        box.Append(a);
        box.Append(b);
        EXPECT_EQ(b->GetHorzSpacing(a, &s.sheet, 1.0f), c.gap) << std::string(c.prev.begin(), c.prev.end());
    }

    // The previous line's font height at the scale decides the size; a box with automatic
    // spacing off asks for none.
    esEquBox box;
    box.SetFlags(ES_EQB_SIDE_BY_SIDE);
    MeasuredLine* a = SpacingLine(u"x", s.math);
    MeasuredLine* b = SpacingLine(u"+", s.math);
    box.Append(a);
    box.Append(b);
    EXPECT_EQ(b->GetHorzSpacing(a, &s.sheet, 0.5f), (int)(0.18 * s.sheet.GetFontHeight(s.math, 0.5f)));
    EXPECT_EQ(b->GetHorzSpacing(nullptr, &s.sheet, 1.0f), 0);
    box.SetFlags(ES_EQB_SIDE_BY_SIDE | ES_EQB_NO_SPACING);
    EXPECT_EQ(b->GetHorzSpacing(a, &s.sheet, 1.0f), 0);

    // Lines on their own (no box) have no automatic spacing in formulas.
    MeasuredLine x(u"x", 10, 8, 2, s.math), plus(u"+", 10, 8, 2, s.math);
    EXPECT_EQ(plus.GetHorzSpacing(&x, &s.sheet, 1.0f), 0);
}

// Side by side, x grows by each line's gap before it: x, +, y each 100 wide with offset 5 stand
// at 0, 105 + 432 and 210 + 864. Without the spacing argument or with spacing turned off the
// offset alone separates them.
TEST(EquationLineSpacing, SideBySideBoxesPlaceLinesAfterTheirGap)
{
    SpacingSheet s;
    struct Case
    {
        WORD flags;
        int spacing;
        int x1, x2, width;
    };
    const Case cases[] = {
        {ES_EQB_SIDE_BY_SIDE, 1, 105 + kAutoSpace, 210 + 2 * kAutoSpace, 310 + 2 * kAutoSpace},
        {ES_EQB_SIDE_BY_SIDE, 0, 105, 210, 310},
        {ES_EQB_SIDE_BY_SIDE | ES_EQB_NO_SPACING, 1, 105, 210, 310},
    };
    for (const Case& c : cases)
    {
        esEquBox box;
        box.SetFlags(c.flags);
        box.m_nLineOffset = 5;
        for (const char16_t* t : {u"x", u"+", u"y"})
        {
            MeasuredLine* line = SpacingLine(t, s.math);
            box.Append(line);
            line->EraseModifyFlags(0);
        }
        box.SetModifiedFlags(1);
        box.Resize(nullptr, &s.sheet, 0, 1.0f, c.spacing);
        const esEQLine* l1 = static_cast<const esEQLine*>(box.GetFirst()->m_pNext);
        const esEQLine* l2 = static_cast<const esEQLine*>(l1->m_pNext);
        EXPECT_EQ(static_cast<const esEQLine*>(box.GetFirst())->m_nX, 0) << c.flags << "/" << c.spacing;
        EXPECT_EQ(l1->m_nX, c.x1) << c.flags << "/" << c.spacing;
        EXPECT_EQ(l2->m_nX, c.x2) << c.flags << "/" << c.spacing;
        EXPECT_EQ(box.m_nWidth, c.width) << c.flags << "/" << c.spacing;
    }
}
