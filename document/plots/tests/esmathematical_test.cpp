// Decimal-string arithmetic: the worked examples of sums, differences and the written-arithmetic
// helpers, copies keeping their own digit arrays, and long random sums and differences checked
// against bc.
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include "document/plots/esmathematical.h"
#include "testsupport/bc.h"
#include "testsupport/testsupport.h"

using testsupport::U16;
using testsupport::U8;

namespace
{
std::string S(const zwstr& s)
{
    // The explicit length bounds the copy, so the result does not depend on where a terminator
    // sits.
    return U8(std::u16string(s.GetString(), (size_t)s.GetLength()));
}
zwstr W(const std::string& s)
{
    return zwstr(U16(s));
}

// bc writes ".5" and "-1"; ours is "0.5" and never negative.
std::string Canon(std::string s)
{
    // Only the missing zero is restored, ".01" becoming "0.01". A minus sign is left alone, so a
    // negative answer from bc can never match ours and fails the comparison.
    if (!s.empty() && s[0] == '.') s = "0" + s;
    return s;
}

// Digits are drawn independently, so leading zeros such as "007.5" do occur and the sums must drop
// them.
std::string RandomDecimal(std::mt19937& rng, int maxDigits)
{
    std::uniform_int_distribution<int> len(1, maxDigits), digit(0, 9), frac(0, 40);
    const int n = len(rng);
    std::string s;
    for (int i = 0; i < n; i++) s.push_back((char)('0' + digit(rng)));
    // Capping the fraction at n - 1 keeps at least one digit before the point; a one-digit number
    // therefore never gets a point.
    const int f = std::min(frac(rng), n - 1);
    // Counted from the right: "12345" with f = 2 gets its point at index 3 and becomes "123.45".
    if (f > 0) s.insert(s.size() - (size_t)f, ".");
    return s;
}
} // namespace

// Each row is one computation and its exact answer: trailing fraction zeros stay, one integer
// digit always remains, a negative difference and an unknown operation have no value.
TEST(DecimalStrings, SumsAndDifferencesGiveTheWrittenAnswer)
{
    // op 0 adds and 1 subtracts. The shorter fraction counts as zero-filled, so 1000 - 0.001 is
    // worked as 1000.000 - 0.001 and the borrow runs through every zero to give 999.999.
    struct Case
    {
        const char* a;
        const char* b;
        int op;
        const char* want;
    } cases[] = {
        {"0.5", "0.5", 0, "1.0"}, {"9.99", "0.01", 0, "10.00"}, {"99", "1", 0, "100"},
        {".5", "1", 0, "1.5"},    {"007", "1", 0, "8"},         {"5", "5", 0, "10"},
        {"0", "0", 0, "0"},       {"5.", "1", 0, "6"},          {"1", "0.5", 1, "0.5"},
        {"10", "9.99", 1, "0.01"}, {"100", "1", 1, "99"},       {"3", "5", 1, ""},
        {"1.5", "1.5", 1, "0.0"}, {"5", "5", 1, "0"},           {"", "", 0, ""},
        {"", "", 1, ""},          {"4", "2", 2, ""},            {"1000", "0.001", 1, "999.999"},
    };
    for (const Case& c : cases)
    {
        esMathematical m(W(c.a), W(c.b), c.op);
        EXPECT_EQ(S(m.Matical()), c.want) << c.a << (c.op ? " - " : " + ") << c.b << " op " << c.op;
    }
}

TEST(DecimalStrings, ALeadingPointGainsItsZeroInTheStoredOperand)
{
    esMathematical m(W(".5"), W("1"), 0);
    EXPECT_EQ(S(m.Matical()), "1.5");
    EXPECT_EQ(S(m.First()), "0.5");
    // Computing again aligns afresh and gives the same answer.
    EXPECT_EQ(S(m.Matical()), "1.5");
}

TEST(DecimalStrings, ACopyComputesOnItsOwnDigits)
{
    esMathematical a(W("10"), W("9.99"), 1);
    // Copied before either object has computed, so each must align and work through its digits
    // without disturbing the other.
    esMathematical b(a);
    EXPECT_EQ(S(a.Matical()), "0.01");
    EXPECT_EQ(S(b.Matical()), "0.01");
    esMathematical c(W("1"), W("1"), 0);
    // c held 1 + 1, so assignment has to replace both operands and the operation; a leftover op
    // would add and give 19.99.
    c = a;
    EXPECT_EQ(S(c.Matical()), "0.01");
    // Self-assignment must leave the digits usable: releasing the old arrays before copying from
    // the source would destroy that source.
    c = c;
    EXPECT_EQ(S(c.Matical()), "0.01");
}

TEST(DecimalStrings, OneDigitProductsHaveNoPointAndNoLeadingZeros)
{
    // The point is ignored and the digits multiplied as an integer: "1.0" by 5 is 10 * 5 = "50".
    // Callers must place the point themselves.
    struct Case
    {
        const char* number;
        char16_t digit;
        const char* want;
    } cases[] = {
        {"12.5", u'3', "375"}, {"0.05", u'7', "35"}, {"0", u'9', "0"}, {"123", u'0', "0"},
        {"99", u'9', "891"},   {"007", u'2', "14"},  {"1.0", u'5', "50"},
    };
    for (const Case& c : cases) EXPECT_EQ(S(esMathematical::GetProduct(W(c.number), c.digit)), c.want) << c.number;
}

TEST(DecimalStrings, PointsAndPaddingLineColumnsUp)
{
    // width is the number of fraction places to fill, not the total length: "1.5" has one of
    // three, so two spaces follow. Nothing is cut when the fraction is already longer, and zero or
    // negative widths change nothing.
    struct Pad
    {
        const char* number;
        int width;
        const char* want;
    } pads[] = {{"1.5", 3, "1.5  "}, {"15", 2, "15  "}, {"1.50", 1, "1.50"}, {"7", 0, "7"}, {"7", -2, "7"}};
    for (const Pad& p : pads)
    {
        zwstr s = W(p.number);
        esMathematical::CheckDotAfter(s, p.width);
        EXPECT_EQ(S(s), p.want) << p.number << " width " << p.width;
    }
    // Here the point is put into a bare digit string, with zeros supplied when there are too few
    // digits: "5" with 3 places becomes "0.005".
    struct Dot
    {
        const char* digits;
        int places;
        const char* want;
    } dots[] = {{"12345", 2, "123.45"}, {"45", 2, "0.45"}, {"5", 3, "0.005"}, {"408", 0, "408"}};
    for (const Dot& d : dots)
    {
        zwstr s = W(d.digits);
        esMathematical::CheckDot(s, d.places);
        EXPECT_EQ(S(s), d.want) << d.digits << " places " << d.places;
    }
    EXPECT_EQ(esMathematical::GetDotAfter(W("12")), 0);
    // Trailing zeros count as places.
    EXPECT_EQ(esMathematical::GetDotAfter(W("1.250")), 3);
    EXPECT_EQ(S(esMathematical::AddSpace(W("42"), 5)), "   42");
    EXPECT_EQ(S(esMathematical::AddSpace(W("12345"), 3)), "12345");
    // Unlike AddSpace, whose number is the total width to reach, this one takes the count of
    // spaces to prepend.
    EXPECT_EQ(S(esMathematical::AddSpaceChar(W("42"), 2)), "  42");
}

TEST(DecimalStrings, LeadingZerosAndTheFirstSignificantDigit)
{
    // One zero survives before a point or at the end, so "00.5" loses just one and "000" two.
    struct Trim
    {
        const char* number;
        const char* want;
        int removed;
    } trims[] = {{"007", "7", 2}, {"000", "0", 2}, {"00.5", "0.5", 1}, {"0", "0", 0}, {"", "", 0}};
    for (const Trim& t : trims)
    {
        zwstr s = W(t.number);
        // Trims s in place and returns the count, so it must run before the text is checked.
        EXPECT_EQ(esMathematical::LTrimZero(s), t.removed) << t.number;
        EXPECT_EQ(S(s), t.want) << t.number;
    }
    // The index counts the point as a character. With no significant digit, as in "000", it is the
    // last position.
    EXPECT_EQ(esMathematical::GetNumStart(W("0.07")), 3);
    EXPECT_EQ(esMathematical::GetNumStart(W("000")), 2);
    EXPECT_EQ(esMathematical::GetNumStart(W("120")), 0);
}

// Long operands are where a carry or borrow walk goes wrong; bc is the independent judge.
TEST(DecimalStrings, LongRandomSumsAndDifferencesAgreeWithBc)
{
    if (!testsupport::HaveTool("bc")) GTEST_SKIP() << "bc missing (scripts/install-deps installs it)";
    // A fixed seed repeats the same operands on each run with the same library, so a failure can
    // be reproduced.
    std::mt19937 rng(20261218);
    std::vector<std::string> exprs;
    // Runs parallel to exprs: each push to one needs its partner in the other, or later answers
    // are compared with the wrong expression.
    std::vector<std::string> ours;
    for (int i = 0; i < 300; i++)
    {
        std::string a = RandomDecimal(rng, 500), b = RandomDecimal(rng, 500);
        esMathematical add(W(a), W(b), 0);
        ours.push_back(S(add.Matical()));
        // bc keeps the larger scale of its operands in sums and differences, as we do.
        exprs.push_back(a + "+" + b);
        esMathematical sub(W(a), W(b), 1);
        const std::string d = S(sub.Matical());
        // An empty result claims a < b. bc prints 1 for a true comparison and 0 for a false one,
        // so a wrongly empty result fails too.
        if (d.empty())
        {
            // Negative: bc must agree the difference is below zero.
            exprs.push_back("(" + a + "-" + b + ")<0");
            ours.push_back("1");
        }
        else
        {
            exprs.push_back(a + "-" + b);
            ours.push_back(d);
        }
    }
    const std::vector<std::string> theirs = testsupport::AskBc(exprs);
    // Must stop the test on a mismatch, since the loop below indexes theirs by the size of ours.
    ASSERT_EQ(theirs.size(), ours.size());
    for (size_t i = 0; i < ours.size(); i++) EXPECT_EQ(ours[i], Canon(theirs[i])) << exprs[i];
}
