// The position pass's left reach and right overhang: a glyph whose A is negative moves right at
// the start of an equation box's line and in math formats after nothing, an opening bracket or a
// character of another class; a negative C is carried and kept off tabs, line breaks, a change
// of format and the end, while the next character of the same format may stand under it.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <string>
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"
#include "document/text/esabcmap.h"
#include "document/text/esequbox.h"
#include "document/text/tests/estext_fixture.h"
#include "document/testing/fontcopy_fixture.h"

namespace
{
using OverhangMetrics = texttest::TableMetrics;

class OverhangText : public texttest::LaidText
{
public:
    explicit OverhangText(WORD type = 3) : LaidText(type) {}
    DWORD Rel(int i) const { return RawRelations()[i]; }
};

struct OverhangSheet
{
    OverhangSheet() : sheet(nullptr)
    {
        sheet.SetMetrics(&metrics);
        sheet.CheckMakeFont0()->m_nHeight = 1701;
        // 'f' reaches 100 left of its cell and 200 past its advance; 'j' only left.
        metrics.widths[u'f'] = ABC{-100, 800, -200};
        metrics.widths[u'j'] = ABC{-120, 520, 0};
        mathFont = fonttest::KindCopy(sheet, sheet.GetFont(0, 1.0f), ES_FONT_KIND_MATH);
        boldFont = fonttest::FlaggedCopy(sheet, sheet.GetFont(0, 1.0f), ES_FONT_BOLD);
    }
    OverhangMetrics metrics;
    esStyleSheet sheet;
    WORD mathFont = 0, boldFont = 0;
};
} // namespace

TEST(TextPositionOverhang, NegativeAMovesTheGlyphRightWhereThePartSays)
{
    OverhangSheet s;
    const WORD math = s.mathFont;
    struct Case
    {
        const char16_t* text;
        WORD font;
        int at;    // the character whose x is looked at
        int shift; // how far its negative A moves it right of the plain sum of advances
    };
    // The advance of 'j' is -120 + 520 + 0 = 400.
    const Case cases[] = {
        {u"j", math, 0, 120},    // math, after nothing
        {u"(j", math, 1, 120},   // after an opening bracket
        {u"[j", math, 1, 120},   {u"{j", math, 1, 120}, {u"|j", math, 1, 120},
        {u"j", 0, 0, 0},         // a text format: never outside an equation box
        {u"(j", 0, 1, 0},
    };
    for (const Case& k : cases)
    {
        OverhangText t;
        t.Append(k.text, (int)std::char_traits<char16_t>::length(k.text), k.font);
        t.Lay(&s.sheet);
        int plain = 0;
        for (int i = 0; i < k.at; i++) plain += t.W(i);
        EXPECT_EQ(t.X(k.at), plain + k.shift) << "case " << (&k - cases);
        EXPECT_EQ(t.W(k.at), 400) << "the advance stays A + B + C";
    }

    // After a character: half of the reach when the classes differ, nothing when they agree.
    OverhangText other;
    other.Append(u"+j", 2, math);
    other.Lay(&s.sheet);
    ASSERT_NE(other.Rel(0) & 0xFF, other.Rel(1) & 0xFF) << "'+' and 'j' are of other classes";
    EXPECT_EQ(other.X(1), other.W(0) + 60);
    OverhangText same;
    same.Append(u"aj", 2, math);
    same.Lay(&s.sheet);
    ASSERT_EQ(same.Rel(0) & 0xFF, same.Rel(1) & 0xFF) << "two letters are of one class";
    const int automatic = (same.Rel(0) & 0x3000) == 0x3000 ? (int)(s.sheet.GetFontHeight(math, 1.0f) * 0.18) / 2 : 0;
    EXPECT_EQ(same.X(1), same.W(0) + automatic);
}

TEST(TextPositionOverhang, TheFirstCharacterOfAnEquationBoxLineStandsClearOfTheBox)
{
    OverhangSheet s;
    esEquBox box;
    for (WORD font : {(WORD)0, s.mathFont})
    {
        OverhangText t;
        t.Append(u"jj", 2, font);
        t.SetParent(&box);
        t.Lay(&s.sheet);
        EXPECT_EQ(t.X(0), 120) << font;
        t.SetParent(nullptr);
        t.Lay(&s.sheet);
        EXPECT_EQ(t.X(0), font == s.mathFont ? 120 : 0) << "outside the box only math formats move " << font;
    }
}

TEST(TextPositionOverhang, TheRightOverhangIsKeptOffWhatFollows)
{
    OverhangSheet s;
    // The advance of 'f' is -100 + 800 - 200 = 500; its ink reaches 200 past it.
    {
        OverhangText t;
        t.Append(u"af", 2, 0);
        t.Lay(&s.sheet);
        EXPECT_EQ(t.W(1), 500);
        EXPECT_EQ(t.X(2), t.X(1) + 500 + 200) << "the end takes the overhang";
    }
    {
        OverhangText t;
        t.Append(u"fa", 2, 0);
        t.Lay(&s.sheet);
        EXPECT_EQ(t.X(1), 500) << "a character of the same format may stand under the overhang";
    }
    {
        OverhangText t;
        t.Append(u"f", 1, 0);
        t.Append(u"a", 1, s.boldFont);
        t.Lay(&s.sheet);
        EXPECT_EQ(t.X(1), 700) << "a change of format keeps clear of it";
    }
    for (const char16_t* text : {u"f\ta", u"f\na"})
    {
        OverhangText t;
        t.InsertString(text, 3, 0, -1);
        ASSERT_EQ(t.Codes(), std::u16string(text));
        t.Lay(&s.sheet);
        EXPECT_EQ(t.X(1), 700) << "a tab or a line break starts past the ink";
    }
    {
        // Outside paragraphs a tab after the overhang reaches the next 4000 from there.
        OverhangText t;
        t.InsertString(u"f\t", 2, 0, -1);
        ASSERT_EQ(t.Codes(), std::u16string(u"f\t"));
        t.Lay(&s.sheet);
        EXPECT_EQ(t.W(1), 4000 - 700);
        EXPECT_EQ(t.X(2), 4000);
    }
}

TEST(TextPositionOverhang, AnAutomaticSpaceTakesUpTheOverhang)
{
    OverhangSheet s;
    const WCHAR cjk = 0x4E2D;
    const int extra = (int)(s.sheet.GetFontHeight(0, 1.0f) * 0.18) / 2;
    ASSERT_GT(extra, 0);
    // The Latin letter comes in another format, so the overhang left after the space counts.
    for (int over : {extra / 2, extra + 300})
    {
        s.metrics.widths[cjk] = ABC{0, (UINT)(1000 + over), -over};
        OverhangText t;
        t.Append(&cjk, 1, 0);
        t.Append(u"a", 1, s.boldFont);
        t.Lay(&s.sheet);
        ASSERT_EQ(t.Rel(0) & 0x3000, 0x3000u) << "an automatic space between CJK and Latin";
        EXPECT_EQ(t.X(1), 1000 + extra + std::max(over - extra, 0)) << over;
    }
}

TEST(TextPositionOverhang, TheWidthMapAndTheThreadCacheAgree)
{
    OverhangSheet s;
    esAbcMap map;
    OverhangText a, b;
    a.Append(u"(jf", 3, s.mathFont);
    b.Append(u"(jf", 3, s.mathFont);
    a.Lay(&s.sheet);
    b.Lay(&s.sheet, &map);
    for (int i = 0; i <= 3; i++) EXPECT_EQ(a.X(i), b.X(i)) << i;
    ABC abc = map.GetWidths(&s.sheet, nullptr, s.mathFont, u'f');
    EXPECT_EQ(abc.abcA, -100);
    EXPECT_EQ(abc.abcC, -200);
}
