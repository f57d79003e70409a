/*
 * Checks how numbers are written in the numbering styles, how such text is read back, and how a
 * text turns into an arithmetic expression. The number tests are tables of rows, each naming the
 * style code and the expected result, so a new case is a new row. Writing and reading are tested
 * apart and then against each other in a round trip. The arithmetic test builds small texts with
 * character objects in them and also checks that a failed reading leaves the caller's string
 * alone.
 */
#include <gtest/gtest.h>
#include <string>
#include "document/text/epnumber.h"
#include "document/text/esarithmeticreader.h"
#include "document/text/tests/estext_fixture.h"
#include "document/testing/zwstr_fixture.h"

namespace
{
using zwstrtest::Str;
} // namespace

// Rows sit on both sides of a range's edge where a style has one: 12 is the last number of code 8
// and 13 falls back to digits. In the letter styles 26 single letters and 676 pairs make 702 the
// last pair, so 703 is "aaa", and 53 = 2 * 26 + 1 gives "ba".
TEST(NumberStyles, EveryStyleWritesItsNumbers)
{
    // Value, style code, text: the styles' ranges, their characters and the fall-back to
    // decimal digits outside a range.
    const struct
    {
        int n;
        int code;
        const char16_t* text;
    } rows[] = {
        {0, 0, u"0"},
        {-5, 0, u"-5"},
        {-5, 1, u"－５"},
        {1073741823, 1, u"１０７３７４１８２３"},
        {0, 2, u"0"},
        {1, 2, u"a"},
        {26, 2, u"z"},
        {27, 2, u"aa"},
        {52, 3, u"AZ"},
        {53, 2, u"ba"},
        {702, 2, u"zz"},
        {703, 2, u"aaa"},
        {0, 4, u"零"},
        {10, 4, u"十"},
        {12, 4, u"十二"},
        {20, 4, u"二十"},
        {101, 4, u"一百零一"},
        {110, 4, u"一百一十"},
        {1010, 4, u"一千零一十"},
        {10001, 4, u"一万零一"},
        {10100, 4, u"一万零一百"},
        {12345, 4, u"一万二千三百四十五"},
        {100000, 4, u"一十万"},
        {100005, 4, u"一十万零五"},
        {100000001, 4, u"一亿零一"},
        {1073741823, 4, u"一十亿零七千三百七十四万一千八百二十三"},
        {1073741824, 4, u"1073741824"},
        {10, 5, u"壹拾"},
        {12, 5, u"壹拾贰"},
        {900, 6, u"CM"},
        {1994, 6, u"MCMXCIV"},
        {1994, 7, u"mcmxciv"},
        {32767, 6, u"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMDCCLXVII"},
        {32768, 6, u"32768"},
        {12, 8, u"Ⅻ"},
        {13, 8, u"13"},
        {10, 9, u"ⅹ"},
        {1, 10, u"甲"},
        {12, 11, u"亥"},
        {1, 12, u"甲子"},
        {2, 12, u"乙丑"},
        {11, 12, u"甲戌"}, // the branch 戌 (U+620C), not its look-alike 戍 (U+620D)
        {35, 12, u"戊戌"},
        {11, 11, u"戌"},
        {60, 12, u"癸亥"},
        {61, 12, u"61"},
        {20, 13, u"⒛"},
        {1, 14, u"⑴"},
        {10, 15, u"⑩"},
        {10, 16, u"㈩"},
        {0, 16, u"0"},
        {5, 17, u"5"},
        {5, -1, u"5"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Str(epn_get_number_string(r.n, r.code)), std::u16string(r.text)) << r.n << " in code " << r.code;

    // Both start at 7, a value no call here supplies, so an untouched range can be told from a
    // written one.
    int min = 7, max = 7;
    epn_get_number_range(17, min, max);
    EXPECT_EQ(min, 7) << "an unknown code leaves the range alone";
    epn_get_number_range(6, min, max);
    EXPECT_EQ(max, 32767);
    EXPECT_EQ(Str(epn_get_greece_1(0)), u"");
    // The digit helpers take one decimal digit: 9 hundreds are CM, while 0 and 10 give an empty
    // string instead of falling back to digits.
    EXPECT_EQ(Str(epn_get_greece_100(9)), u"CM");
    EXPECT_EQ(Str(epn_get_greece_10(10)), u"");
    EXPECT_EQ(Str(epn_get_abc_number(0, 2)), u"") << "called directly below the range";
    EXPECT_EQ(Str(epn_get_60jz(0)), u"");
}

// The answer is the style code of a single character, or -1 for one that belongs to no style. Both
// look-alikes of the eleventh branch must report code 11.
TEST(NumberStyles, CharactersReportTheirStyle)
{
    const struct
    {
        WCHAR c;
        int code;
    } rows[] = {{u'7', 0}, {0xFF17, 1}, {u'q', 2}, {u'Q', 3}, {u'万', 4}, {u'兆', 4}, {u'贰', 5},
                {0x2163, 8}, {0x2170, 9}, {u'丙', 10}, {u'寅', 11}, {0x620C, 11}, {0x620D, 11},
                {0x2488, 13}, {0x2474, 14}, {0x2460, 15}, {0x3220, 16}, {u'-', -1}};
    for (const auto& r : rows)
        EXPECT_EQ(epn_get_number_type(r.c), r.code) << std::hex << (int)r.c;
}

// The code goes in as the expected style and comes back as the style found: a full cycle name
// given under 10 or 11 comes back as 12, a lone branch as 10. An unreadable text answers -1 and
// leaves the code as given.
TEST(NumberStyles, TextsReadBackInTheirStyle)
{
    // Code given, text, value, code afterwards.
    const struct
    {
        int code;
        const char16_t* text;
        INT64 value;
        int codeAfter;
    } rows[] = {
        {0, u" 12 ", 12, 0},
        {0, u"１２", 12, 0},
        {0, u"", -1, 0},
        {0, u"1a", -1, 0},
        {0, u"123456789012", 123456789012LL, 0},
        {0, u"9223372036854775807", 9223372036854775807LL, 0},
        {0, u"9223372036854775808", -1, 0},
        {0, u"00000000000000000000000000042", 42, 0},
        {2, u"aa", 27, 2},
        {3, u"AAA", 703, 3},
        {2, u"a1", -1, 2},
        {2, u"zzzzzzzzzzzzzzzzzzzz", -1, 2},
        {4, u"十五", 15, 4},
        {4, u"三百零五", 305, 4},
        {4, u"一万零一", 10001, 4},
        {4, u"一十亿零七千三百七十四万一千八百二十三", 1073741823, 4},
        {5, u"壹拾贰", 12, 5},
        {4, u"二零二三", 2023, 4},
        {4, u"二○二三", 2023, 4},
        {4, u"一二三", 123, 4},
        {4, u"百", -1, 4},
        {4, u"一兆", -1, 4},
        {10, u"甲子", 1, 12},
        {11, u"癸亥", 60, 12},
        // The branch 戌 and its look-alike 戍, as older documents and typists wrote it.
        {12, u"甲戌", 11, 12},
        {12, u"甲戍", 11, 12},
        {10, u"戊戍", 35, 12},
        {11, u"戌", 11, 10},
        {11, u"戍", 11, 10},
        {10, u"丙", 3, 10},
        {11, u"寅", 3, 10},
        {12, u"甲", -1, 12},
        {10, u"甲子甲", -1, 10},
        {8, u"Ⅻ", 12, 8},
        {15, u"③", 3, 15},
        {15, u"③③", -1, 15},
        {6, u"IV", -1, 6},
        {7, u"iv", -1, 7},
        {20, u"1", -1, 20},
    };
    for (const auto& r : rows)
    {
        // The call may change its code argument, so it works on a copy and the row keeps the code
        // for the messages.
        int code = r.code;
        EXPECT_EQ(epn_get_number(code, r.text), r.value) << "code " << r.code;
        EXPECT_EQ(code, r.codeAfter) << "code " << r.code;
    }
    EXPECT_EQ(jiazi60_to_number(u"甲子乙"), -1);
    // Stem and branch advance together, so a number fixes both: 11 is stem 1 with branch 11, and
    // 35 is stem 5 with branch 11. Stem 1 with branch 2 never meets in the 60 names.
    EXPECT_EQ(jiazi60_to_number(u"甲丑"), -1) << "not a cycle name";
    EXPECT_EQ(jiazi60_to_number(u"甲戍"), 11);
}

// The values gather around powers of ten, where zeros are left out or joined, and end at
// 1073741823, the last number code 4 writes in its own characters. Codes 6 and 7 are absent
// because their texts are expected to read as -1.
TEST(NumberStyles, WritingAndReadingAgree)
{
    for (int code : {0, 1, 2, 3, 4, 5})
        for (int n : {1, 9, 10, 11, 99, 100, 101, 1000, 9999, 10000, 10010, 99999, 123456, 1000000, 20000000,
                      100000000, 100000010, 999999999, 1073741823})
        {
            int c = code;
            EXPECT_EQ(epn_get_number(c, epn_get_number_string(n, code)), n) << n << " in code " << code;
        }
}

namespace
{
// A fraction template whose arithmetic text is "f".
class Fraction : public esCharEx
{
public:
    Fraction() { m_wType = 17; }
    int GetArithmeticType(zwstr& out) const override
    {
        // The form is appended, since the string already holds what was read before the object.
        out += u"f";
        return 1;
    }
};
} // namespace

TEST(ArithmeticText, RunsOfDigitsOperatorsAndObjects)
{
    texttest::TestText t;
    t.Append(u"12", 2, 0);
    t.AppendChrObj(new Fraction);
    // The leading mark shows that the result is added to the string; an end of -1 means the end of
    // the text.
    zwstr out = u">";
    ASSERT_EQ(t.GetArithmeticType(out, 0, -1), 1);
    EXPECT_EQ(Str(out), u">(12+f)") << "a whole number before a fraction is their sum";

    texttest::TestText spaced;
    // One space between number and fraction is passed over and the sum still forms. The brackets
    // close before "*2", so the product applies to the whole sum.
    spaced.Append(u"3 ", 2, 0);
    spaced.AppendChrObj(new Fraction);
    spaced.Append(u"*2", 2, 0);
    out.Empty();
    ASSERT_EQ(spaced.GetArithmeticType(out, 0, -1), 1);
    EXPECT_EQ(Str(out), u"(3+f)*2");

    // Texts that do not read leave out untouched.
    const struct
    {
        const char* what;
        std::u16string text;
        int from, to;
    } failures[] = {
        {"two spaces", u"1  2", 0, -1}, {"a tab", u"1\t2", 0, -1}, {"a line break", u"1\n2", 0, -1},
        {"empty run", u"12", 1, 1},     {"negative start", u"12", -1, 2},
    };
    for (const auto& f : failures)
    {
        texttest::TestText bad;
        bad.AppendEx(f.text.c_str(), (int)f.text.size(), [](WCHAR&) { return (WORD)0; });
        // A known content makes a partial write visible, for instance the "1" read before the
        // second space.
        zwstr kept = u"kept";
        EXPECT_EQ(bad.GetArithmeticType(kept, f.from, f.to), 0) << f.what;
        EXPECT_EQ(Str(kept), u"kept") << f.what;
    }
    // An object without an arithmetic form.
    texttest::TestText probe;
    probe.Append(u"1+", 2, 0);
    // "1+" reads well, so the failure comes from the object behind it.
    probe.AppendChrObj(new texttest::Probe);
    zwstr kept = u"kept";
    EXPECT_EQ(probe.GetArithmeticType(kept, 0, -1), 0);
    // The text has three places, two characters and the object, so an end of 5 lies outside it.
    EXPECT_EQ(esArithmeticReader(&probe, 0, 5).GetArithmetic(kept), 0) << "beyond the text";
}
