// Automatic styling's classification: the character classes, the two word lists and the
// class each character of a typed range gets (function names and units upright, punctuation
// kept as text at a word end, factorials, lone e and i, typed spaces).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/styling/esmathwordlist.h"
#include "document/styling/esstylizer.h"
#include "document/testing/esline_fixture.h"

namespace
{
// The classes of the characters of text in math typing, as digits.
std::string StylizerClassesOf(const std::u16string& text, int typeSpaces = 0, DWORD mode = ES_FONT_KIND_MATH,
                              bool plainLine = false)
{
    esPara para;
    linetest::PlainLine plain;
    esTextLine& line = plainLine ? static_cast<esTextLine&>(plain) : static_cast<esTextLine&>(para);
    linetest::Fill(line, text);
    esStylizer stylizer(nullptr, &line, typeSpaces, 0, -1);
    const BYTE* classes = stylizer.Classify(mode);
    std::string out;
    for (int i = 0; classes && i < line.length(); i++) out += (char)('0' + classes[i]);
    return out;
}
} // namespace

TEST(Stylizer, CharacterClassesStayInsideTheirBlocks)
{
    struct Case
    {
        WCHAR ch;
        DWORD mask;
        int in;
    } cases[] = {
        {u' ', 0x1, 1},       {u',', 0x2, 1},        {u'-', 0x4, 1},      {u'-', 0x10, 1},     {u'#', 0x8, 1},
        {u'{', 0x20, 1},      {u']', 0x40, 1},       {u'.', 0x80, 1},     {u'.', 0x2, 1},      {u'7', 0x100, 1},
        {u'q', 0x200, 1},     {u'Q', 0x400, 1},      {u'Q', 0x200, 0},    {0xE9, 0x800, 1},    {0x3A3, 0x1000, 1},
        {0x3B1, 0x2000, 1},   {0x2211, 0x4000, 1},   {0x25A1, 0x8000, 1}, {0x2103, 0x10000, 1}, {0x2192, 0x20000, 1},
        {0x2032, 0x40000, 1}, {0x24B6, 0x80000, 1},  {0x2663, 0x100000, 1}, {0x4E2D, 0x200000, 1}, {0x3042, 0x400000, 1},
        {0xAC00, 0x800000, 1}, {8, 0x1000000, 1},    {9, 0x2000000, 1},   {10, 0x2000000, 1},  {0xFF10, 0x80000000u, 1},
        // A code outside every block, and a block tested only against its own bits.
        {0x1234, 0xFFFFFFFFu, 0}, {u'a', 0x1000, 0}, {8, 0x1FFFFF, 0},     {0x2211, 0x100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCharInClasses(c.ch, c.mask), c.in) << std::hex << (int)c.ch << " mask " << c.mask;
}

TEST(Stylizer, WordListsMatchTheLongestWordAtAPlace)
{
    const esMathWordList& functions = esMathWordList::Functions();
    const esMathWordList& units = esMathWordList::Units();
    EXPECT_EQ(functions.GetCount(), 46);
    // Every unit of the table, the doubled ones twice.
    EXPECT_EQ(units.GetCount(), 67);
    struct Case
    {
        const esMathWordList* list;
        std::u16string text;
        int available;
        int length;
    } cases[] = {
        {&functions, u"sinh(x)", 7, 4}, {&functions, u"sin x", 5, 3}, {&functions, u"si", 2, 0},
        {&units, u"km/h", 4, 4},        {&units, u"km/", 3, 2},        {&functions, u"dx", 2, 1},
        {&functions, u"dz", 2, 1},      {&units, u"dx", 2, 0},         {&functions, u"s", 1, 0},
        {&functions, u"arcctan", 7, 7}, {&functions, u"sinh", 3, 3},   {&units, u"kHz", 3, 3},
        {&functions, u"1og", 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list->Match(c.text.data(), c.available), c.length) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(functions.Lookup(u"ar", 2), 1) << "a prefix of a word";
    EXPECT_EQ(functions.Lookup(u"cos", 3), 3);
    EXPECT_EQ(functions.Lookup(u"zz", 2), 0);
}

TEST(Stylizer, MathTypingClassifiesWordsNumbersAndPunctuation)
{
    struct Case
    {
        std::u16string text;
        int typeSpaces;
        std::string classes;
    } cases[] = {
        {u"sin x", 0, "11150"},
        {u"sin x", 1, "11110"},
        {u"3.5", 0, "010"},
        {u"x. y", 0, "0350"},
        {u"a: b", 0, "0350"},
        {u"a? b", 0, "0350"},
        {u"5!", 0, "01"},
        // After a letter kept as text the mark follows the punctuation rule.
        {u"\u4E2D!", 0, "33"},
        {u"e", 0, "1"},
        {u"be", 0, "00"},
        {u"i+e", 0, "101"},
        {u"5 cm", 0, "0111"},
        {u"5cm", 0, "011"},
        {u"cmx", 0, "000"},
        {u"\u03C0r", 0, "10"},
        {u"a\tb", 0, "050"},
        {u"\u4E2D\u2211", 0, "30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StylizerClassesOf(c.text, c.typeSpaces), c.classes) << std::string(c.text.begin(), c.text.end());
}

TEST(Stylizer, OtherKindsOfTypingAndEmptyRanges)
{
    // Custom type 1 boxes the letters of an equation line and types the rest of other texts.
    EXPECT_EQ(StylizerClassesOf(u"a\tb", 0, ES_FONT_KIND_CUSTOM1, true), "252");
    EXPECT_EQ(StylizerClassesOf(u"a\tb", 0, ES_FONT_KIND_CUSTOM1), "050");
    EXPECT_EQ(StylizerClassesOf(u"sin\t", 0, ES_FONT_KIND_PLAIN), "0005");

    esPara para;
    linetest::Fill(para, u"abcd");
    esStylizer empty(nullptr, &para, 0, 3, 3);
    EXPECT_EQ(empty.Classify(ES_FONT_KIND_MATH), nullptr);
    esStylizer part(nullptr, &para, 0, 1, 3);
    const BYTE* classes = part.Classify(ES_FONT_KIND_PLAIN);
    ASSERT_NE(classes, nullptr);
    EXPECT_EQ(part.GetEnd(), 3);
}

namespace
{
// The scan the word lists answer, asked of every word by a plain walk: the longest word that
// stands at text, where each longer prefix still begins one; "d" before u, v, x, y, z.
int PlainMatch(const esMathWordList& list, const std::vector<std::u16string>& words, const std::u16string& text)
{
    if (text.size() < 2 || !esMathWordList::IsLetter(text[0])) return 0;
    auto begins = [&](size_t n) {
        for (const std::u16string& w : words)
            if (w.size() >= n && w.compare(0, n, text, 0, n) == 0) return true;
        return false;
    };
    int result = 0;
    for (size_t i = 1; i < text.size() && (int)i < list.GetLongest(); i++)
    {
        if (!esMathWordList::IsLetter(text[i]) && text[i] != u'/') break;
        if (!begins(i + 1)) break;
        for (const std::u16string& w : words)
            if (w.size() == i + 1 && w.compare(0, i + 1, text, 0, i + 1) == 0) result = (int)i + 1;
    }
    if (!result && list.GetKind() == esMathWordList::FUNCTIONS && text[0] == u'd' &&
        std::u16string(u"uvxyz").find(text[1]) != std::u16string::npos)
        return 1;
    return result;
}
} // namespace

// The lists' quick answers (first letters, kept lengths) equal the plain walk over every word, a
// word with a letter after it, and every pair of letters.
TEST(MathWords, QuickAnswersEqualThePlainWalk)
{
    const std::u16string functions[] = {u"arccos", u"arcsin", u"arctan", u"arcg", u"cos", u"cosh", u"cot", u"coth",
        u"cov", u"csc", u"deg", u"det", u"dim", u"exp", u"gcd", u"gld", u"hom", u"lm", u"inf", u"int", u"ker", u"lg",
        u"lim", u"ln", u"log", u"lub", u"max", u"min", u"mod", u"Pr", u"Re", u"sec", u"sgn", u"sin", u"sinh", u"sup",
        u"tan", u"tanh", u"var", u"tg", u"ctg", u"ctan", u"arcctg", u"arcctan", u"arctg", u"cex"};
    const esMathWordList& list = esMathWordList::Functions();
    const std::vector<std::u16string> words(std::begin(functions), std::end(functions));
    std::vector<std::u16string> texts;
    for (const std::u16string& w : words)
        for (const char16_t* tail : {u"", u"x", u" ", u"/"}) texts.push_back(w + tail);
    for (char16_t a = u'A'; a <= u'z'; a++)
        for (char16_t b : {u'a', u'e', u'g', u'n', u'x', u'y', u'z', u' ', u'1'}) texts.push_back(std::u16string{a, b, u'q'});
    for (const std::u16string& t : texts)
        EXPECT_EQ(list.Match((const WCHAR*)t.c_str(), (int)t.size()), PlainMatch(list, words, t))
            << std::string(t.begin(), t.end());
}

// The scan's run narrowing answers as the list's own Lookup walked prefix by prefix, for both
// lists, over words, words with more after them and letter pairs.
TEST(MathWords, TheNarrowedRunAnswersAsLookupDoes)
{
    auto byLookup = [](const esMathWordList& list, const std::u16string& t) {
        if (t.size() < 2 || !esMathWordList::IsLetter(t[0])) return 0;
        const int n = std::min((int)t.size(), list.GetLongest());
        int result = 0;
        for (int i = 1; i < n; i++)
        {
            if (!esMathWordList::IsLetter(t[i]) && t[i] != u'/') break;
            const int found = list.Lookup((const WCHAR*)t.c_str(), i + 1);
            if (!found) break;
            if (found == i + 1) result = found;
        }
        if (!result && list.GetKind() == esMathWordList::FUNCTIONS && t[0] == u'd' &&
            std::u16string(u"uvxyz").find(t[1]) != std::u16string::npos)
            return 1;
        return result;
    };
    std::vector<std::u16string> texts = {u"km/h", u"km/s", u"kHz", u"kg/mol", u"mol", u"mmol", u"Pa", u"kPa",
        u"rad/s", u"r/min", u"m/s", u"mA", u"MeV", u"keVx", u"cm", u"cmx", u"arcctan", u"arcctgx", u"sinh", u"sinx",
        u"lim", u"lm", u"ln", u"log", u"lgx", u"dx", u"du", u"det", u"Hz", u"dB", u"Wb", u"eV"};
    for (char16_t a = u'A'; a <= u'z'; a++)
        for (char16_t b : {u'a', u'g', u'm', u'n', u'z', u'/', u' '}) texts.push_back(std::u16string{a, b, u'x'});
    for (const esMathWordList* list : {&esMathWordList::Functions(), &esMathWordList::Units()})
        for (const std::u16string& t : texts)
            EXPECT_EQ(list->Match((const WCHAR*)t.c_str(), (int)t.size()), byLookup(*list, t))
                << list->GetKind() << " " << std::string(t.begin(), t.end());
}

// Every pair of ASCII units, with a letter after them, answers as the Lookup walk: the table of
// first two units may only skip what no word begins with.
TEST(MathWords, EveryAsciiPairAnswersAsLookupDoes)
{
    for (const esMathWordList* list : {&esMathWordList::Functions(), &esMathWordList::Units()})
        for (char16_t a = 1; a < 128; a++)
            for (char16_t b = 1; b < 130; b++)
            {
                const char16_t second = b < 128 ? b : (char16_t)(b == 128 ? 0x2219 : 0x3BC);
                const std::u16string t{a, second, u'h', u'x'};
                int expected = 0;
                if (esMathWordList::IsLetter(t[0]))
                {
                    for (int i = 1; i < std::min((int)t.size(), list->GetLongest()); i++)
                    {
                        if (!esMathWordList::IsLetter(t[i]) && t[i] != u'/') break;
                        const int found = list->Lookup((const WCHAR*)t.c_str(), i + 1);
                        if (!found) break;
                        if (found == i + 1) expected = found;
                    }
                    if (!expected && list->GetKind() == esMathWordList::FUNCTIONS && a == u'd' &&
                        std::u16string(u"uvxyz").find(second) != std::u16string::npos)
                        expected = 1;
                }
                ASSERT_EQ(list->Match((const WCHAR*)t.c_str(), (int)t.size()), expected)
                    << list->GetKind() << " " << (int)a << " " << (int)second;
            }
}

// The first 128 units' classes, worked out once, equal the classes each unit is listed in.
TEST(Stylizer, AsciiClassesEqualTheirLists)
{
    struct Bit
    {
        DWORD mask;
        const char* members;
    } bits[] = {
        {0x1, " "},        {0x2, ",.;:!?"},  {0x4, "-'"},        {0x8, "\"_\\~@#^&*"}, {0x10, "+-/<>'|=$%"},
        {0x20, "([{"},     {0x40, ")]}"},    {0x80, "."},        {0x100, "0123456789"},
        {0x200, "abcdefghijklmnopqrstuvwxyz"}, {0x400, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {0x1000000, "\b"}, {0x2000000, "\t\n"},
    };
    for (int c = 0; c < 128; c++)
    {
        DWORD expected = 0;
        for (const Bit& b : bits)
            if (c && std::string(b.members).find((char)c) != std::string::npos) expected |= b.mask;
        for (int bit = 0; bit < 32; bit++)
            EXPECT_EQ(IsCharInClasses((WCHAR)c, 1u << bit), (expected >> bit) & 1) << c << " bit " << bit;
    }
}
