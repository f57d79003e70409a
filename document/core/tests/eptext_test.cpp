/*
 * Checks the text helpers against tables of inputs and expected results: character mapping for
 * formulas, Unicode block lookup, number and percent texts, string splitting, and font records
 * with text measuring. Most tests walk a table and name the failing row in the message. The
 * expectations record exact behaviour at the edges, including places where two similar functions
 * differ. Byte lengths and the default font depend on the ANSI code page being 936, and the
 * measuring test needs a drawing surface.
 */
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include "base/zarray.h"
#include <gdiplus.h>
#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "document/core/eptext.h"

namespace
{
// Copies the text into a standard string, so that it is compared by content and printed on
// failure.
std::u16string S(const zwstr& s)
{
    return std::u16string(s.GetString());
}
} // namespace

// The formula normalisation by range; the first match wins and 0 drops the character.
TEST(TextMathChar, RangesMapAsTheFormulaTextNeeds)
{
    // The flag privateArea matters for some characters only: 0xEB04 is dropped with 1 and kept
    // with 0, while 0xF041 becomes 'A' with 0.
    struct Case
    {
        WCHAR c;
        int privateArea;
        WCHAR expected;
    };
    // The rows sit on the edges of ranges. 0xF020 becomes a space by taking off 0xF000, but its
    // neighbours outside, 0xF01F and 0xF100, stay. Full-width forms lose 0xFEE0, so 0xFF10 becomes
    // 0x30, the digit 0; 0xFF01 and 0xFF0A are left alone.
    const Case cases[] = {
        {0x000A, 1, 0},       {0x0020, 0, 0x0020},  {0x00FF, 1, 0x00FF},  {0x03A3, 0, 0x2211},
        {0x03A9, 0, 0x03A9},  {0x2013, 0, u'-'},    {0x2212, 1, u'-'},    {0x2019, 0, u'\''},
        {0x2026, 0, 0x22EF},  {0x27E8, 0, 0x2039},  {0x232A, 0, 0x203A},  {0x2A7E, 0, 0x2265},
        {0x2200, 0, 0x2200},  {0x4E28, 0, u'|'},    {0x4E2D, 1, 0x4E2D},  {0xEB04, 1, 0},
        {0xEB04, 0, 0xEB04},  {0xE940, 1, 0x227C},  {0xEB50, 1, 0x2938},  {0xEB07, 1, 0xEB07},
        {0xF041, 0, u'A'},    {0xF020, 1, u' '},    {0xF01F, 1, 0xF01F},  {0xF100, 1, 0xF100},
        {0xFE62, 0, u'+'},    {0xFE63, 0, u'-'},    {0xFE66, 0, u'='},    {0xFE64, 0, 0xFE64},
        {0xFF10, 0, u'0'},    {0xFF3A, 0, u'Z'},    {0xFF41, 0, u'a'},    {0xFF5E, 0, u'~'},
        {0xFF08, 0, u'('},    {0xFF0A, 1, 0xFF0A},  {0xFF01, 0, 0xFF01},  {0xFF61, 0, 0x3002},
        {0xFF64, 0, 0x3001},  {0xFFFD, 0, 0xFFFD},
    };
    for (const Case& c : cases)
        EXPECT_EQ((int)epGetMathChar(c.c, c.privateArea), (int)c.expected) << std::hex << (int)c.c;
}

TEST(TextMathChar, NegationsOfRelationsAndArrows)
{
    const WCHAR pairs[][2] = {{u'<', 0x226E}, {u'=', 0x2260}, {0x2190, 0x219A}, {0x21D4, 0x21CE},
                              {0x2208, 0x2209}, {0x2264, 0x2270}, {0x2287, 0x2289}};
    for (const auto& p : pairs)
        EXPECT_EQ((int)epGetNegateChar(p[0]), (int)p[1]);
    // 0 means that there is no negated form. A sign that is already negated, such as 0x2260, has
    // none either.
    EXPECT_EQ(epGetNegateChar(u'a'), 0);
    EXPECT_EQ(epGetNegateChar(0x2260), 0);
}

TEST(TextUnicodeBlocks, BisectionFindsTheBlockOrAnswers128)
{
    // Set to 0 before each call, so the check shows that the function really wrote the count.
    int count = 0;
    WORD* first = GetCharSetRange(&count);
    EXPECT_EQ(count, 105);
    count = 0;
    WORD* last = GetCharSubsetRange(&count);
    EXPECT_EQ(count, 105);
    // Bisection relies on the blocks being in ascending order without overlap, so that is checked
    // together with the lookup of both ends of every block.
    for (int i = 0; i < 105; i++)
    {
        EXPECT_LE(first[i], last[i]);
        if (i)
        {
            EXPECT_LT(last[i - 1], first[i]);
        }
        EXPECT_EQ(GetUnicodeSubsetIndex(first[i]), i);
        EXPECT_EQ(GetUnicodeSubsetIndex(last[i]), i);
    }
    // The count pointer may be null when only the table is wanted.
    EXPECT_EQ(GetCharSetRange(nullptr)[104], 0xFFF0);
    // Valid indexes run from 0 to 104, so 128 cannot be mistaken for a block. 0x0750 and 0x1DFF
    // lie in gaps between blocks, and 0x0009 lies before the first.
    const std::pair<WCHAR, int> cases[] = {{0x0041, 0}, {0x4E2D, 87}, {0x0750, 128}, {0x0009, 128},
                                           {0x00E9, 1}, {0xFFFF, 104}, {0x1DFF, 128}};
    for (const auto& c : cases)
        EXPECT_EQ(GetUnicodeSubsetIndex(c.first), c.second) << std::hex << (int)c.first;
}

TEST(TextNumbers, IntegerTextsBothWays)
{
    // INT64_MIN has no positive counterpart, so an implementation that simply negates it would
    // overflow; its text has to come out whole.
    const std::pair<INT64, std::u16string> texts[] = {{0, u"0"},
                                                      {-7, u"-7"},
                                                      {1234567890123LL, u"1234567890123"},
                                                      {INT64_MAX, u"9223372036854775807"},
                                                      {INT64_MIN, u"-9223372036854775808"}};
    for (const auto& t : texts)
    {
        EXPECT_EQ(S(epIntToStr(t.first)), t.second);
        EXPECT_EQ(S(esIntToStr(t.first)), t.second);
    }
    struct Case
    {
        const WCHAR* text;
        int maxLen;
        INT64 ep;
        INT64 es;
    };
    // The two parsers differ when a sign follows other characters: "1-2" gives 0 and -2, "a+5"
    // gives 0 and 5. Both answer -1 for a text longer than maxLen, as with "12345" and 4, and
    // "007" with 3 just fits.
    const Case cases[] = {
        {u"-12", 10, -12, -12}, {u"1-2", 10, 0, -2},  {u"12345", 4, -1, -1}, {u"12a", 10, 0, 0},
        {u"+34", 10, 34, 34},   {u"", 10, 0, 0},      {u"a+5", 10, 0, 5},    {u"007", 3, 7, 7},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(epStrToInt(c.text, c.maxLen), c.ep) << testing::PrintToString(std::u16string(c.text));
        EXPECT_EQ(esStrToInt(c.text, c.maxLen), c.es) << testing::PrintToString(std::u16string(c.text));
    }
}

TEST(TextNumbers, PercentTextsHaveTwoDecimals)
{
    // The value is in hundredths. For -5 the whole part is 0 and carries no sign, so the minus has
    // to be written separately to give -0.05.
    const std::pair<int, std::u16string> cases[] = {{5, u"0.05"},   {-5, u"-0.05"},   {100, u"1.00"},
                                                    {1234, u"12.34"}, {105, u"1.05"}, {-150, u"-1.50"},
                                                    {0, u"0.00"},     {10, u"0.10"},
                                                    {INT_MIN, u"-21474836.48"}};
    for (const auto& c : cases)
        EXPECT_EQ(S(ToPercent(c.first)), c.second) << c.first;
}

TEST(TextStrings, GuidTabListsAndAnsiByteLengths)
{
    // The first three fields are printed as numbers, the last eight bytes in order, with the first
    // two of them as a group of their own.
    GUID g{0x0123ABCD, 0x4567, 0x89EF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    EXPECT_EQ(S(StringFromCLSID(g)), u"{0123ABCD-4567-89EF-0123-456789ABCDEF}");

    zWstrArray a;
    LoadStringToArray(&a, u"a\tb\tc");
    ASSERT_EQ(a.GetCount(), 2u);
    EXPECT_EQ(std::u16string(a[0]), u"a");
    EXPECT_EQ(std::u16string(a[1]), u"b");
    zWstrArray b;
    // An empty item ends the list, so "b" after the double tab is not read. Below, a leading tab
    // makes the first item empty and the array stays empty.
    LoadStringToArray(&b, u"a\t\tb\t");
    ASSERT_EQ(b.GetCount(), 1u);
    EXPECT_EQ(std::u16string(b[0]), u"a");
    zWstrArray c;
    LoadStringToArray(&c, u"\tx\t");
    EXPECT_EQ(c.GetCount(), 0u);

    // In code page 936 each of the two Chinese characters takes two bytes and the letter one,
    // which makes the 5 below. Under another code page the counts would mean nothing, so the test
    // stops here.
    ASSERT_EQ(GetACP(), 936u) << "the ANSI code page of these tests";
    zwstr mixed(u"中文a");
    EXPECT_EQ(GetByteLen(mixed), 5);
    zwstr empty;
    EXPECT_EQ(GetByteLen(empty), 0);
}

TEST(TextFonts, StyleWordsBecomeFontRecords)
{
    LOGFONTW lf;
    // The size 1075 gives -1050, and 49 at the end of the test gives 0, as cutting down to a
    // multiple of 50 does. A negative lfHeight asks for a character height and not a cell height.
    SetLogFontGDIP(&lf, u"Arial", 1075, 0);
    EXPECT_EQ(lf.lfHeight, -1050);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"Arial");
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    EXPECT_EQ(lf.lfQuality, DRAFT_QUALITY);
    EXPECT_EQ(lf.lfPitchAndFamily, 4);
    struct Case
    {
        DWORD style;
        int italic;
        int weight;
    };
    // Italic: bit 2 counts only together with one of 0x1C0000; without those, 0x20002 decides.
    const Case cases[] = {{0x2, 1, 400},          {0x20000, 1, 400},       {0x40000, 0, 400}, {0x40002, 1, 400},
                          {0x100000 | 0x20000, 0, 400}, {0x1, 0, 700},    {0x10000, 0, 700}, {0x10003, 1, 700}};
    for (const Case& c : cases)
    {
        // The same record is used for every row, so a style that is not italic has to clear what
        // the row before it set.
        SetLogFontGDIP(&lf, u"x", 1050, c.style);
        EXPECT_EQ(lf.lfItalic, c.italic) << std::hex << c.style;
        EXPECT_EQ(lf.lfWeight, c.weight) << std::hex << c.style;
    }
    SetLogFontGDIP(&lf, u"x", 49, 0);
    EXPECT_EQ(lf.lfHeight, 0);
}

TEST(TextFonts, TheDefaultFontRecordIsBuiltOnce)
{
    LOGFONTW lf;
    EXPECT_EQ(GetDefLogFont(&lf, 0), 936);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"宋体");
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfCharSet, GB2312_CHARSET);
    EXPECT_EQ(lf.lfHeight, -zApiGetUIFontHeight(0));
    EXPECT_EQ(lf.lfItalic, 0);
    // The second argument changes the character set, GB2312 for 0 and the default one for 1; the
    // face stays the same.
    LOGFONTW any;
    GetDefLogFont(&any, 1);
    EXPECT_EQ(any.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(std::u16string(any.lfFaceName), u"宋体");
    // The result is negative for either sign of the input.
    EXPECT_EQ(epGetLogFontHeight(-96), -zPixel(96));
    EXPECT_EQ(epGetLogFontHeight(12), -zPixel(12));
}

TEST(TextFonts, StringSizeAddsTheCharactersMeasuredOneByOne)
{
    testsupport::DibSurface surface(200, 100);
    Gdiplus::Graphics g(surface.dc());
    LOGFONTW lf;
    SetLogFontGDIP(&lf, u"Liberation Serif", 2000, 0);
    // Replaces the height derived from 2000; the call above serves to fill in the other fields.
    lf.lfHeight = -20;
    zSize whole, a, b;
    GetStrSize(&g, &lf, u"ab", 2, whole);
    GetStrSize(&g, &lf, u"a", 1, a);
    GetStrSize(&g, &lf, u"b", 1, b);
    EXPECT_GT(whole.cx, 0);
    EXPECT_GT(whole.cy, 0);
    EXPECT_EQ(whole.cy, a.cy);
    // One unit of difference is allowed for rounding.
    EXPECT_NEAR(whole.cx, a.cx + b.cx, 1);
    // Starts at 5 by 5 to show that a count of 0 writes an empty size and does not leave the old
    // one.
    zSize none(5, 5);
    GetStrSize(&g, &lf, u"ab", 0, none);
    EXPECT_EQ(none.cx, 0);
    EXPECT_EQ(none.cy, 0);
}
