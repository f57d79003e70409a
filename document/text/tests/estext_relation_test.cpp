// The relation pass: class bytes, the relation byte between neighbours (breaks, compression,
// automatic spaces) and the range and pair tables they come from.
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include "document/style/esfont.h"
#include "document/style/eskinsoku.h"
#include "document/style/esstylesheet.h"
#include "document/text/tests/estext_fixture.h"
#include "document/testing/fontcopy_fixture.h"

using texttest::TestText;

namespace
{
// A sheet with a plain font 0 and a math font.
struct RelSheet
{
    // Font 0 has to exist before the math font is made, because KindCopy takes it as the pattern
    // for the copy. The index it returns replaces the 0 in math.
    RelSheet() : sheet(nullptr)
    {
        esFont* plain = sheet.CheckMakeFont0();
        math = fonttest::KindCopy(sheet, plain, ES_FONT_KIND_MATH);
    }
    esStyleSheet sheet;
    WORD math = 0;
};

BYTE RelByteAt(const esText& t, int i)
{
    // Bits 8 to 15 of the relation word hold the relation between character i and the one after
    // it.
    return (BYTE)((t.GetRelation(i) >> 8) & 0xFF);
}
} // namespace

TEST(TextRelations, RangeTablesHaveTheirEntriesInAscendingOrder)
{
    EXPECT_EQ(std::size(esText::m_pchtable_text), 43u);
    EXPECT_EQ(std::size(esText::m_pchtable_math), 94u);
    for (const DWORD* table : {esText::m_pchtable_text, esText::m_pchtable_math})
    {
        // Both tables are raw arrays without a length, so the counts checked above serve as the
        // loop bounds here.
        const size_t n = table == esText::m_pchtable_text ? 43 : 94;
        for (size_t k = 1; k < n; k++) EXPECT_LT(table[k - 1] >> 16, table[k] >> 16) << k;
        // The high word orders the entries and the low word is the class. The closing entry at
        // 0xFFFF gives class 6, so a search by code finds an entry even for the highest WCHAR.
        EXPECT_EQ(table[n - 1], (0xFFFFu << 16) | 6);
    }
}

TEST(TextRelations, ClassesOfBothVariants)
{
    struct Case
    {
        char16_t c;
        WORD text, math;
    };
    // The columns are code, text class, math class. Brackets show the difference best: text puts
    // both '(' and ')' in class 5, while math separates them into 13 and 14. U+3100 is class 7 for
    // text but 6 for math.
    const Case cases[] = {
        {u' ', 0, 0},     {u'\t', 1, 1},    {u'\n', 2, 2},    {u'7', 3, 3},     {u'a', 4, 4},
        {u'\'', 4, 4},    {u'(', 5, 13},    {u')', 5, 14},    {u'+', 5, 11},    {u'.', 5, 9},
        {0x00AB, 5, 5},   {0x00F8, 4, 11},  {0x00D7, 5, 11},  {0x03B1, 4, 4},   {0x0416, 6, 6},
        {0x4E2D, 7, 7},   {0x3001, 7, 7},   {0xFF0C, 6, 6},   {0x2212, 6, 11},  {0x221A, 6, 12},
        {0xAC00, 6, 6},   {0xFFFF, 6, 6},   {0x0001, 15, 15}, {0x2111, 6, 4},   {0x3100, 7, 6},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(esText::GetChrType_ForText(k.c), k.text) << std::hex << (int)k.c;
        EXPECT_EQ(esText::GetChrType_ForMath(k.c), k.math) << std::hex << (int)k.c;
    }
}

TEST(TextRelations, TextPairsUnderTheOptions)
{
    struct Case
    {
        WORD prev, cur, options, want;
    };
    // Option 0x40 governs letters beside ideographs and 0x20 digits beside them: the pair 7,3
    // gives 0x33 under 0x20 but only 0x13 under 0x40. Option 0x10 turns 0x11 into 0x13 between two
    // letters. Two ideographs give 0x23 even with the four options 0xF0 set.
    const Case cases[] = {
        {4, 4, 0, 0x11},    {4, 4, 0x10, 0x13}, {7, 4, 0x40, 0x33}, {7, 4, 0, 0x13},   {4, 7, 0x40, 0x33},
        {7, 3, 0x20, 0x33}, {7, 3, 0x40, 0x13}, {3, 7, 0, 0x13},    {7, 7, 0xF0, 0x23}, {4, 9, 0, 0x11},
        {0, 0, 0, 0x21},    {4, 1, 0, 0x03},    {9, 1, 0, 0x03},    {12, 4, 0, 0x13},   {12, 12, 0x40, 0x11},
        {7, 5, 0x60, 0x21}, {8, 8, 0, 0x11},
    };
    for (const Case& k : cases)
        EXPECT_EQ(esText::GetFenliInfo_ForText(k.prev, k.cur, k.options), k.want)
            << k.prev << "," << k.cur << " options " << std::hex << k.options;
}

TEST(TextRelations, PassGivesTheRelationBytesOfItsCases)
{
    RelSheet s;
    esKKChars* rules = s.sheet.m_kinsoku.GetAt(0);
    ASSERT_NE(rules, nullptr);
    // The first string holds characters that may not end a line, the second those that may not
    // begin one. They are set before the first pass, since the expected bytes for U+3008 and
    // U+FF0C depend on them.
    rules->Customeize(u"\u3008", u"\uFF0C\u3002");
    struct Case
    {
        const char* what;
        std::u16string text;
        bool math;
        int at;
        BYTE want;
    };
    // The low two bits tell the break: 0 is none, 1 a forced one only, 3 a free one. Bit 0x04
    // marks compression, so 0x24 is a compressed opening bracket with no break after it.
    const Case cases[] = {
        {"two letters: a forced break only", u"ab", false, 0, 0x11},
        {"CJK then Latin (option 0x40 alone)", u"\u4E2Da", false, 0, 0x33},
        {"CJK then a digit (option 0x20)", u"\u4E2D7", false, 0, 0x33},
        {"a digit before the point", u"3.14", true, 0, 0x20},
        {"the point between digits", u"3.14", true, 1, 0x11},
        {"digits after the point", u"3.14", true, 2, 0x11},
        {"a tail after a letter", u"a\uFF0C", false, 0, 0x10},
        {"a tail after an ideograph", u"\u4E2D\uFF0C", false, 0, 0x20},
        {"ideographs break one by one", u"\u4E2D\u6587", false, 0, 0x23},
        {"a letter before a space", u"ab cd", false, 1, 0x23},
        {"a space before a letter", u"ab cd", false, 2, 0x23},
        {"a head never ends a line (and, opening the text, is compressed)", u"\u3008\u4E2D", false, 0, 0x24},
        {"a leading minus is a prefix sign", u"-x", true, 0, 0x20},
        {"a minus between terms: no automatic space without option 0x80", u"y-x", true, 0, 0x23},
        {"a letter before an opening bracket", u"f(", false, 0, 0x20},
        {"the last character relates to nothing", u"ab", false, 1, 0x00},
        {"a surrogate pair is never cut", u"\xD83D\xDE00", false, 0, 0x10},
    };
    for (const Case& k : cases)
    {
        TestText t;
        t.Append(k.text.data(), (int)k.text.size(), k.math ? s.math : 0);
        // A new text has no valid relations yet, so the pass must report 0x8000 before its bytes
        // mean anything.
        EXPECT_EQ(t.ResetChrRelation(&s.sheet), 0x8000u) << k.what;
        EXPECT_EQ(RelByteAt(t, k.at), k.want) << k.what;
    }
}

TEST(TextRelations, WordsCarryClassPunctuationAndFontKind)
{
    RelSheet s;
    s.sheet.m_kinsoku.GetAt(0)->Customeize(u"\u3008", u"\u3002");
    TestText t;
    t.Append(u"a\uFF09", 2, 0);
    t.Append(u"x", 1, s.math);
    t.ResetChrRelation(&s.sheet);
    // The low byte combines 0x80 with the class, and a letter is class 4, hence 0x84.
    EXPECT_EQ(t.GetRelation(0) & 0xFF, 0x84u);
    // U+FF09 is closing punctuation (0x50); its text class comes from the range table.
    EXPECT_EQ(t.GetRelation(1) & 0xFF, 0x80u | 0x50u | esText::GetChrType_ForText(0xFF09));
    // Bits 20 to 22 carry the kind of the character's font: 0 for the plain font and 1 for the
    // math font of the third character.
    EXPECT_EQ((t.GetRelation(1) >> 20) & 7, 0u);
    EXPECT_EQ((t.GetRelation(2) >> 20) & 7, 1u);
}

TEST(TextRelations, TwoSpacesAreMarkedAsARun)
{
    RelSheet s;
    TestText t;
    t.Append(u"a  b c", 6, 0);
    t.ResetChrRelation(&s.sheet);
    // The spaces at 1 and 2 stand together and both get bit 0x40. The single space at 4 does not,
    // nor does the letter before the run.
    EXPECT_TRUE(RelByteAt(t, 1) & 0x40);
    EXPECT_TRUE(RelByteAt(t, 2) & 0x40);
    EXPECT_FALSE(RelByteAt(t, 4) & 0x40);
    EXPECT_FALSE(RelByteAt(t, 0) & 0x40);
}

TEST(TextRelations, SecondPassWithoutChangeReturnsZeroAndAnEditRecomputes)
{
    RelSheet s;
    TestText t;
    t.Append(u"ab", 2, 0);
    EXPECT_EQ(t.ResetChrRelation(&s.sheet), 0x8000u);
    const DWORD before = t.GetRelation(0);
    // The first pass left the relations marked valid, so the second has nothing to do, returns 0
    // and keeps the words as they are.
    EXPECT_EQ(t.ResetChrRelation(&s.sheet), 0u);
    EXPECT_EQ(t.GetRelation(0), before);
    const WCHAR cjk = 0x4E2D;
    // The ideograph goes in at position 1, giving a, U+4E2D, b. The pair at 0 changes from letter
    // and letter (0x11) to letter and ideograph (0x33), which shows that the edit cancelled the
    // earlier result.
    t.InsertString(&cjk, 1, 0, 1);
    EXPECT_EQ(t.ResetChrRelation(&s.sheet), 0x8000u);
    EXPECT_EQ(RelByteAt(t, 0), 0x33);
}

TEST(TextRelations, EmptyTextReleasesItsWords)
{
    RelSheet s;
    TestText t;
    t.Append(u"ab", 2, 0);
    t.ResetChrRelation(&s.sheet);
    // Without words allocated beforehand, the null pointer expected after clearing would prove
    // nothing.
    ASSERT_NE(t.RawRelations(), nullptr);
    t.ClearAllContent(1);
    EXPECT_EQ(t.ResetChrRelation(&s.sheet), 0x8000u);
    EXPECT_EQ(t.RawRelations(), nullptr);
    // An empty text still counts as computed: the words are gone, yet the valid flag is set.
    EXPECT_TRUE(t.m_wState & ES_TS_RELATION_VALID);
}

TEST(TextRelations, FullWidthPunctuation)
{
    struct Case
    {
        char16_t in, out;
    };
    // Full-width forms map to themselves, so a second replacement changes nothing. Both '.' and
    // U+3002 become U+FF0E, both slashes become U+3001, and '!' and letters pass through.
    const Case cases[] = {{u',', 0xFF0C}, {0xFF0C, 0xFF0C}, {u'.', 0xFF0E}, {0x3002, 0xFF0E}, {u'/', 0x3001},
                          {u'\\', 0x3001}, {0x3001, 0x3001}, {u':', 0xFF1A}, {u';', 0xFF1B}, {u'?', 0xFF1F},
                          {u'!', u'!'},    {u'a', u'a'}};
    for (const Case& k : cases) EXPECT_EQ(esText::CheckPuncReplace(k.in), k.out) << std::hex << (int)k.in;
}
