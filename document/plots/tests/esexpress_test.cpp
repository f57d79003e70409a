/*
 * Checks formulas along their whole path: typed text is optionally normalised, read into an
 * expression tree against a parameter set, then evaluated, cloned or written back as text. Most
 * tests are tables of formulas run through one helper, which builds a fresh parameter set and
 * returns the value together with the error code and text. Those two come from static fields of
 * the expression class that later calls share, so they must be copied or compared before the next
 * read or evaluation. Further tests pin the function codes, the parameter codes, the message
 * lookup, the nesting bound, independence from the C locale and the reading time of long letter
 * runs.
 */
#include <gtest/gtest.h>
#include <charconv>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "document/testing/esobject_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
// Which names the formula may use: the variables x and y always, and parameters a and b.
enum Names
{
    // The choice changes how letters are read, not just their values: "ab" is the product 2*5 = 10
    // with both parameters registered, but an unknown name, code 8, when only a is.
    XY,
    WithAB,
    WithA,
};

// The expected values in the tables rest on these numbers: x = 3 unless the caller passes another,
// y = -1.5, a = 2 and b = 5. Changing one means recomputing the rows that use it, such as "-x+y" =
// -4.5 or "ax+b" = 11.
esParams MakeParams(Names names, double x = 3.0)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    if (names == WithAB || names == WithA) params.RegisterParam(zwstr(u"a"), 2.0);
    if (names == WithAB) params.RegisterParam(zwstr(u"b"), 5.0);
    // Index 1 is x and index 0 is y, the reverse of the order in which the constructor takes their
    // names.
    params.SetVar(1, x);
    params.SetVar(0, -1.5);
    return params;
}

// The value stays 0 when reading or evaluation fails, so it means something only when the code is
// 0.
struct Outcome
{
    int code = 0;
    std::u16string text;
    double value = 0.0;
};

// Reads (after normalising when asked) and evaluates; the code is the first failure's.
Outcome Evaluate(const std::u16string& formula, Names names = XY, bool normalise = false, double x = 3.0)
{
    esParams params = MakeParams(names, x);
    zwstr text(formula);
    if (normalise) esExpress::NormalizeExpression(text);
    esExpress e;
    Outcome out;
    // The && keeps a failed reading from being evaluated, so the code and text copied below still
    // belong to the reading fault. A formula that reads but cannot be calculated, such as "1/0",
    // reports the evaluation's code 30.
    if (e.Read(text.GetString(), &params, esExpress::EndOfText) && e.Calculate(&params)) out.value = e.result;
    out.code = esExpress::m_nLastError;
    out.text = esExpress::m_strLastError.GetString();
    return out;
}

std::string Show(const std::u16string& s)
{
    return testsupport::U8(s);
}

// The result pointer may be left out by callers that want just the text; when given, it receives
// the normaliser's return value, 1 for mismatched closing brackets and 0 otherwise in the table
// below.
std::u16string Normalised(const std::u16string& formula, int* result = nullptr)
{
    zwstr text(formula);
    const int r = esExpress::NormalizeExpression(text);
    if (result) *result = r;
    return text.GetString();
}

std::u16string Repeat(const std::u16string& piece, int n)
{
    std::u16string s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}
} // namespace

// The reading rules that decide what a typed formula means, and the first fault's code and text.
TEST(Express, TypedFormulasReadAndEvaluateToTheirValueOrTheFirstFault)
{
    // The reader takes "e(2)" as the constant e times a group, not as a call, so that row expects
    // 2e, about 5.44; "foo(2)" fails with code 10 because foo is neither a name nor a function.
    const double e = std::exp(1.0);
    // Juxtaposition binds tighter than division unless a space stands between: with x = 3, "6/2x"
    // is 6/(2*3) = 1, while "6/2 x" is (6/2)*3 = 9. A second space is fault 6 until normalising
    // reduces it to one. Powers group from the right and bind before a leading minus: "2^3^2" is
    // 2^9 = 512 and "-2^2" is -4.
    struct Case
    {
        std::u16string text;
        Names names;
        bool normalise;
        int code;
        std::u16string errorText;
        double value;
    } cases[] = {
        {u"2x^2", XY, false, 0, u"", 18},
        {u"-2^2", XY, false, 0, u"", -4},
        {u"2^-1", XY, false, 0, u"", 0.5},
        {u"2^3^2", XY, false, 0, u"", 512},
        {u"6/2x", XY, false, 0, u"", 1},
        {u"6/2 x", XY, false, 0, u"", 9},
        {u"6/2  x", XY, false, 6, u"", 0},
        {u"6/2  x", XY, true, 0, u"", 9},
        {u"x 2", XY, false, 6, u"", 0},
        {u"2 3", XY, false, 6, u"", 0},
        {u"x+", XY, false, 2, u"", 0},
        {u"2+*3", XY, false, 25, u"*", 0},
        {u"2--3", XY, false, 0, u"", 5},
        {u"2---3", XY, false, 25, u"-", 0},
        {u"sin(x", XY, false, 1, u"", 0},
        {u"atan2(1)", XY, false, 12, u"", 0},
        {u"min(1,2,3)", XY, false, 1, u"", 0},
        {u"1,2", XY, false, 27, u"", 0},
        {u"1)", XY, false, 27, u"", 0},
        {u"foo(2)", XY, false, 10, u"foo", 0},
        {u"e(2)", XY, false, 0, u"", 2 * e},
        {u"ab", WithAB, false, 0, u"", 10},
        {u"ab", WithA, false, 8, u"ab", 0},
        {u"ax+b", WithAB, false, 0, u"", 11},
        {u"a(x+1)", WithA, false, 0, u"", 8},
        {u"1.2.3", XY, false, 7, u"", 0},
        {u"5.", XY, false, 7, u"", 0},
        {u"a.b", WithAB, false, 7, u"", 0},
        {u"#", XY, false, 13, u"#", 0},
        {u"sqrt(-1)", XY, false, 30, u"", 0},
        {u"ln(0)", XY, false, 30, u"", 0},
        {u"1/0", XY, false, 30, u"", 0},
        {u"5%0", XY, false, 30, u"", 0},
        {u"asin(2)", XY, false, 30, u"", 0},
        {u"mod(1,0)", XY, false, 30, u"", 0},
        {u"pow(-8,0.5)", XY, false, 30, u"", 0},
        {u"", XY, false, 3, u"", 0},
        {u";", XY, false, 3, u"", 0},
        {u"*2", XY, false, 4, u"", 0},
        {u" ^2", XY, false, 4, u"", 0},
        {u"()", XY, false, 2, u"", 0},
        {u"-", XY, false, 2, u"", 0},
        {u"PI", XY, false, 8, u"PI", 0},
        {u"Sin(1)", XY, false, 10, u"Sin", 0},
        {u"pi", XY, false, 0, u"", 3.14159265358979},
        {u"7%4-2*3", XY, false, 0, u"", -3},
        {u"-x+y", XY, false, 0, u"", -4.5},
        {u"2 (x)", XY, false, 0, u"", 6},
        {u"pow(2,3)^2", XY, false, 0, u"", 64},
        {u"-(2+3)*2", XY, false, 0, u"", -10},
        {u"123456789012345678901234567890", XY, false, 0, u"", 1.2345678901234568e29},
        {u"1" + Repeat(u"0", 400), XY, false, 30, u"", 0},
    };
    for (const Case& c : cases)
    {
        const Outcome out = Evaluate(c.text, c.names, c.normalise);
        EXPECT_EQ(out.code, c.code) << Show(c.text);
        EXPECT_EQ(out.text, c.errorText) << Show(c.text);
        if (c.code == 0)
        {
            // The tolerance is relative above 1 and absolute below it. The thirty-digit row, about
            // 1.2e29, may thus differ by about 1.2e17, while a result near 0 must still match
            // within 1e-12.
            EXPECT_NEAR(out.value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << Show(c.text);
        }
    }
}

// Odd roots of negative bases are real; even ones fail; a negative exponent inverts.
TEST(Express, PowersTakeRealOddRootsOfNegativeBases)
{
    // The exponent is treated as a fraction, and its denominator decides whether a negative base
    // works. "(-8)^(2/3)" takes the cube root -2 and squares it to 4; "(-2)^0.3" is 3/10, an even
    // root, and fails, though "2^0.3" is fine. "2^2000" fails for another reason: it exceeds the
    // range of a double.
    struct Case
    {
        std::u16string text;
        int code;
        double value;
    } cases[] = {
        {u"pow(-8,1/3)", 0, -2},
        {u"(-8)^(2/3)", 0, 4},
        {u"pow(-8,0.5)", 30, 0},
        {u"(-8)^(1/3)", 0, -2},
        {u"(-8)^(-1/3)", 0, -0.5},
        {u"2^0.3", 0, std::pow(2, 0.3)},
        {u"2^-0.3", 0, std::pow(2, -0.3)},
        {u"0^2", 0, 0},
        {u"5^0", 0, 1},
        {u"(-2)^0.3", 30, 0},
        {u"(-2)^3", 0, -8},
        {u"2^2000", 30, 0},
    };
    // Twice over: the second round answers from the cached fraction of each exponent.
    for (int round = 0; round < 2; ++round)
    {
        for (const Case& c : cases)
        {
            const Outcome out = Evaluate(c.text);
            EXPECT_EQ(out.code, c.code) << Show(c.text);
            if (c.code == 0)
            {
                EXPECT_NEAR(out.value, c.value, 1e-12) << Show(c.text);
            }
        }
    }
}

// Every function once, and each failing argument of its table row.
TEST(Express, EveryFunctionComputesItsValueAndRefusesItsFailingArguments)
{
    const double pi = 3.14159265358979;
    // Argument order matters in several rows: log takes the base first, so "log(2,8)" is 3, and
    // root takes the radicand first, so "root(27,3)" is 3. A base of 1 fails because its
    // logarithm, the divisor, is 0. mod keeps the sign of the dividend, giving -1 for (-7,3), and
    // sign treats a value as small as 0.000001 as 0.
    struct Case
    {
        std::u16string text;
        int code;
        double value;
    } cases[] = {
        {u"sin(1)", 0, std::sin(1.0)},
        {u"cos(1)", 0, std::cos(1.0)},
        {u"tan(1)", 0, std::tan(1.0)},
        {u"ctg(1)", 0, std::cos(1.0) / std::sin(1.0)},
        {u"ctg(0)", 30, 0},
        {u"sinh(1)", 0, std::sinh(1.0)},
        {u"cosh(1)", 0, std::cosh(1.0)},
        {u"tanh(1)", 0, std::tanh(1.0)},
        {u"asin(0.5)", 0, std::asin(0.5)},
        {u"asin(-2)", 30, 0},
        {u"acos(0.5)", 0, std::acos(0.5)},
        {u"acos(1.5)", 30, 0},
        {u"atan(1)", 0, std::atan(1.0)},
        {u"atan2(1,-1)", 0, std::atan2(1.0, -1.0)},
        {u"sqrt(2)", 0, std::sqrt(2.0)},
        {u"cbrt(-27)", 0, -3},
        {u"root(27,3)", 0, 3},
        {u"root(27,0)", 30, 0},
        {u"abs(-2.5)", 0, 2.5},
        {u"exp(2)", 0, std::exp(2.0)},
        {u"exp(1000)", 30, 0},
        {u"mod(-7,3)", 0, -1},
        {u"pow(2,10)", 0, 1024},
        {u"log(2,8)", 0, 3},
        {u"log(0,8)", 30, 0},
        {u"log(2,-1)", 30, 0},
        {u"log(1,8)", 30, 0},
        {u"ln(1)", 0, 0},
        {u"ln(-1)", 30, 0},
        {u"lg(1000)", 0, 3},
        {u"lg(0)", 30, 0},
        {u"min(4,-2)", 0, -2},
        {u"max(4,-2)", 0, 4},
        {u"floor(-1.5)", 0, -2},
        {u"ceil(-1.5)", 0, -1},
        {u"sign(-3)", 0, -1},
        {u"sign(0.000001)", 0, 0},
        {u"sign(2)", 0, 1},
        {u"deg(1)", 0, 57.29577951308238},
        {u"rad(180)", 0, pi},
        {u"hypot(3,4)", 0, 5},
        {u"setp(0)", 0, 1},
        {u"setp(-0.1)", 0, 0},
        {u"sec(0)", 0, 1},
        {u"csc(0)", 30, 0},
        {u"csc(1)", 0, 1 / std::sin(1.0)},
    };
    for (const Case& c : cases)
    {
        const Outcome out = Evaluate(c.text);
        EXPECT_EQ(out.code, c.code) << Show(c.text);
        if (c.code == 0)
        {
            EXPECT_NEAR(out.value, c.value, 1e-12 * std::max(1.0, std::fabs(c.value))) << Show(c.text);
        }
    }
}

TEST(Express, EveryFunctionNameAndAliasHasItsCodeAndArgumentCount)
{
    // Aliases share one code, so the tree does not remember which spelling was typed: tg and tan
    // are both 32, and the text form writes tan for either. The argument count is what makes
    // "atan2(1)" a reading fault.
    struct Case
    {
        const char16_t* name;
        WORD code;
        WORD args;
    } cases[] = {
        {u"sin", 30, 1},  {u"cos", 31, 1},    {u"tan", 32, 1},   {u"tg", 32, 1},     {u"ctg", 33, 1},
        {u"ctan", 33, 1}, {u"sinh", 34, 1},   {u"cosh", 35, 1},  {u"tanh", 36, 1},   {u"tgh", 36, 1},
        {u"asin", 37, 1}, {u"arcsin", 37, 1}, {u"acos", 38, 1},  {u"arccos", 38, 1}, {u"atan", 39, 1},
        {u"atg", 39, 1},  {u"arctan", 39, 1}, {u"atan2", 40, 2}, {u"atg2", 40, 2},   {u"sqrt", 41, 1},
        {u"cbrt", 42, 1}, {u"root", 43, 2},   {u"abs", 44, 1},   {u"exp", 45, 1},    {u"mod", 46, 2},
        {u"pow", 47, 2},  {u"log", 48, 2},    {u"ln", 49, 1},    {u"lg", 50, 1},     {u"log10", 50, 1},
        {u"min", 51, 2},  {u"max", 52, 2},    {u"floor", 53, 1}, {u"ceil", 54, 1},   {u"sign", 55, 1},
        {u"deg", 56, 1},  {u"rad", 57, 1},    {u"hypot", 58, 2}, {u"setp", 59, 1},   {u"sec", 60, 1},
        {u"csc", 61, 1},
    };
    for (const Case& c : cases)
    {
        WORD code = 0, args = 0;
        ASSERT_EQ(esExpress::QueryFunName(zwstr(c.name), code, args), 1) << Show(c.name);
        EXPECT_EQ(code, c.code) << Show(c.name);
        EXPECT_EQ(args, c.args) << Show(c.name);
    }
    // 7 is not the code of a function in the table above, so it shows whether a failed lookup
    // writes to its output. Names are case-sensitive here, and the variable x and the constants e
    // and pi are not functions.
    WORD code = 7, args = 7;
    for (const char16_t* unknown : {u"Sin", u"sine", u"", u"x", u"e", u"pi"})
        EXPECT_EQ(esExpress::QueryFunName(zwstr(unknown), code, args), 0) << Show(unknown);
    EXPECT_EQ(code, 7);
}

TEST(Express, PiIsTheSystemsOwnConstantToTheBit)
{
    const Outcome out = Evaluate(u"pi");
    std::uint64_t bits = 0;
    std::memcpy(&bits, &out.value, sizeof(bits));
    // These are the bits of the literal 3.14159265358979. The double nearest to pi ends in 2D18,
    // seven steps higher, so replacing the constant with a library pi would break this check and
    // change results in the last digits.
    EXPECT_EQ(bits, 0x400921FB54442D11ull);
    const Outcome rad = Evaluate(u"rad(180)");
    // Exact equality is meant: converting 180 degrees must give the same constant back without a
    // rounding difference.
    EXPECT_EQ(rad.value, out.value);
}

// Zero and normal doubles are values; a subnormal sum is a failure like NaN and infinity.
TEST(Express, ASubnormalRunningSumFailsTheEvaluation)
{
    // exp(-700) is about 1e-304, and dividing by exp(30), about 1e13, leaves roughly 1e-317, below
    // the smallest normal double of about 2.2e-308. The next row passes through the same tiny
    // quotient but multiplies it back before it reaches the sum, so it succeeds. The third gives
    // an exact 0, which is allowed.
    EXPECT_EQ(Evaluate(u"exp(-700)/exp(30)").code, 30);
    EXPECT_EQ(Evaluate(u"exp(-700)/exp(30)*exp(30)").code, 0);
    EXPECT_EQ(Evaluate(u"exp(-700)-exp(-700)").code, 0);
}

// One reading serves many evaluations: the tree refers to x and a by code, and their values are
// fetched from the set when it is calculated. Storing values at reading time would fail the loop
// and the change of a below.
TEST(Express, TheVariablesAndParametersComeFromTheSetAtEachEvaluation)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    ASSERT_EQ(params.RegisterParam(zwstr(u"a"), 2.0), 4u);
    esExpress e;
    ASSERT_NE(e.Read(u"2x^2-3sin(x)+a", &params, esExpress::EndOfText), nullptr);
    for (double x : {-2.0, 0.0, 0.5, 7.25})
    {
        params.SetVar(1, x);
        ASSERT_EQ(e.Calculate(&params), 1);
        EXPECT_NEAR(e.result, 2 * x * x - 3 * std::sin(x) + 2.0, 1e-12);
    }
    // 4 is the code that RegisterParam returned for a above. With x = 0 the first two terms
    // vanish, so the result is exactly the new value, -1.
    params.SetParamValue(4, -1.0);
    params.SetVar(1, 0.0);
    ASSERT_EQ(e.Calculate(&params), 1);
    EXPECT_EQ(e.result, -1.0);
    // The tree reports which variables it uses: 2 asks for x, which occurs, and 4 for y, which
    // does not.
    EXPECT_EQ(e.CheckXY(2), 1);
    EXPECT_EQ(e.CheckXY(4), 0);
}

// Reserved names are refused; so are the variables inside a parameter's own value.
TEST(Express, ReservedNamesAndVariablesInAParameterValueAreRefusedWithTheirName)
{
    // With these arguments x is a usable variable while y is known but reserved, so "2+y" fails
    // with code 14 and names y instead of being reported as an unknown name.
    esParams params(9, u"x", nullptr, nullptr, u"y");
    esExpress reserved;
    EXPECT_EQ(reserved.Read(u"2+y", &params, esExpress::EndOfText), nullptr);
    EXPECT_EQ(esExpress::m_nLastError, 14);
    EXPECT_EQ(std::u16string(esExpress::m_strLastError.GetString()), u"y");

    // In this mode even the usable variable x is refused, with its own code 23, since a
    // parameter's value must not depend on a variable.
    params.SetReadParamMode(1);
    esExpress value;
    EXPECT_EQ(value.Read(u"x+1", &params, esExpress::EndOfText | esExpress::Comma), nullptr);
    EXPECT_EQ(esExpress::m_nLastError, 23);
    EXPECT_EQ(std::u16string(esExpress::m_strLastError.GetString()), u"x");

    // The parameter list reads a value up to the comma before the next definition.
    esExpress first;
    const WCHAR* list = u"1+2, b=3";
    const WCHAR* end = first.Read(list, &params, esExpress::EndOfText | esExpress::Comma);
    ASSERT_NE(end, nullptr);
    // The returned pointer stands on the comma, three characters in, not after it; a caller
    // reading a list has to step over the separator itself.
    EXPECT_EQ(end - list, 3);
    ASSERT_EQ(first.Calculate(&params), 1);
    EXPECT_EQ(first.result, 3.0);
}

TEST(Express, TheParameterSetBindsNamesToCodesAndRefusesTheTwentyFirst)
{
    esParams params(13, nullptr, nullptr, u"x", u"y");
    // As the third and fourth names x and y get the codes 27 and 28, outside the parameter codes,
    // which run from 4 to 23. Registering a parameter under such a name is refused with 2.
    EXPECT_EQ(params.Query(zwstr(u"x")), 27u);
    EXPECT_EQ(params.Query(zwstr(u"y")), 28u);
    EXPECT_EQ(params.RegisterParam(zwstr(u"x"), 1.0), 2u);
    for (int i = 0; i < 20; ++i)
    {
        zwstr name(u"p");
        name << i;
        EXPECT_EQ(params.RegisterParam(name, i), DWORD(4 + i));
    }
    // A full set answers 0 even for a name it already holds, whereas the set with room below
    // answers 1 for a repeated name. The refusal also leaves the old value alone: p3 has code 4 +
    // 3 = 7 and still reads 3.
    EXPECT_EQ(params.RegisterParam(zwstr(u"p3"), 1.0), 0u);
    EXPECT_EQ(params.GetParamValue(7), 3.0);
    // 24 is one past the last parameter code, 23, and reads as 0 rather than failing.
    EXPECT_EQ(params.GetParamValue(24), 0.0);
    esParams fresh;
    EXPECT_EQ(fresh.RegisterParam(zwstr(u"a"), 1.0), 4u);
    EXPECT_EQ(fresh.RegisterParam(zwstr(u"a"), 2.0), 1u);
    fresh.SetParamValue(5, 9.0); // no parameter in that slot
    EXPECT_EQ(fresh.GetParamValue(5), 0.0);
}

// What the text editor's typed text becomes before it is read.
TEST(Express, NormalisingMapsTypedCharactersIntoTheReadersAlphabet)
{
    // Percent and degree signs become bracketed factors that the reader multiplies by
    // juxtaposition: "50%" turns into "50(0.01)". A closing bracket without a matching opening one
    // gives result 1 and leaves the brackets as typed, though letters are still lowered, as in
    // "[X}". An unclosed opening bracket, or a bar without a partner, is not refused at this
    // stage.
    struct Case
    {
        std::u16string text;
        int result;
        std::u16string normalised;
    } cases[] = {
        {u"50%", 0, u"50(0.01)"},
        {u"|x-1|", 0, u"abs(x-1)"},
        {u"|a|+|b|+|", 0, u"abs(a)+abs(b)+|"},
        {u"[x]", 0, u"(x)"},
        {u"{[x]}", 0, u"((x))"},
        {u"[x", 0, u"(x"},
        {u"x]", 1, u"x]"},
        {u"[X}", 1, u"[x}"},
        {u"2e", 0, u"2(exp(1))"},
        {u"exp(1)", 0, u"exp(1)"},
        {u"e x", 0, u"(exp(1))x"},
        {u"\uFF12\uFF0B\uFF13\uFF0A\uFF14", 0, u"2+3*4"},
        {u"\uFF5B1\uFF5D", 0, u"(1)"},
        {u"\uFE5B1\uFE5C", 0, u"(1)"},
        {u"5\u22123", 0, u"5-3"},
        {u"2\u00D73\u22C54\u22195", 0, u"2*3*4*5"},
        {u"8\u00F72\u22154", 0, u"8/2/4"},
        {u"90\u00B0", 0, u"90(pi/180)"},
        {u"2\u03C0", 0, u"2(pi)"},
        {u"5\u2030", 0, u"5(0.001)"},
        {u"1+2=", 0, u"1+2="},
        {u"1+e\u2248", 0, u"1+(exp(1))\u2248"},
        {u"6/2  x", 0, u"6/2 x"},
        {u"1 + 2", 0, u"1+2"},
        {u"SIN(PI)", 0, u"sin(pi)"},
        {u"", 0, u""},
    };
    for (const Case& c : cases)
    {
        int result = -1;
        EXPECT_EQ(Normalised(c.text, &result), c.normalised) << Show(c.text);
        EXPECT_EQ(result, c.result) << Show(c.text);
    }
    EXPECT_NEAR(Evaluate(u"50%", XY, true).value, 0.5, 1e-15);
    EXPECT_NEAR(Evaluate(u"|2-5|*90\u00B0", XY, true).value, 3 * 3.14159265358979 / 2, 1e-12);
    EXPECT_NEAR(Evaluate(u"SIN(\u03C0/2)+2e", XY, true).value, 1 + 2 * std::exp(1.0), 1e-12);
}

TEST(Express, TheTextFormWritesOperatorsGroupsFunctionsAndNumbers)
{
    // A juxtaposed product inside a sum is held as a group and written in brackets, while "2x"
    // alone is written without them. Powers appear as pow calls and numbers with six decimals.
    struct Case
    {
        std::u16string text;
        std::u16string form;
    } cases[] = {
        {u"2x^2-3sin(x)+a", u"(2.000000*pow(x,2.000000))-(3.000000*sin(x))+"},
        {u"2x", u"2.000000*x"},
        {u"-y/4%3", u"-y/4.000000%3.000000"},
        {u"tg(1)+atg2(1,2)", u"tan(1.000000)+atan2(1.000000,2.000000)"},
        {u"(x+pi)*e", u"(x+)*"},
        {u"0.5", u"0.500000"},
    };
    for (const Case& c : cases)
    {
        esParams params = MakeParams(WithA);
        esExpress e;
        ASSERT_NE(e.Read(c.text.c_str(), &params, esExpress::EndOfText), nullptr) << Show(c.text);
        // The leading "=" shows that the text form is appended to what the string already holds;
        // callers wanting just the formula must pass an empty string.
        zwstr form(u"=");
        e.GetExpression(form);
        EXPECT_EQ(std::u16string(form.GetString()), u"=" + c.form) << Show(c.text);
    }
}

// Each code loads its own message; the name or character goes into the marked ones as it is.
TEST(Express, EveryErrorCodeLoadsItsMessageWithTheNameInserted)
{
    estest::Host host;
    std::vector<std::u16string> texts;
    for (WORD n = 2714; n <= 2748; ++n)
        texts.push_back(u"m" + std::u16string(1, u'0' + n % 10) + u"[%s]");
    // The pointers are taken in a second loop, after the vector has stopped growing. Taken while
    // it was being filled, they could dangle once a reallocation moved the strings.
    for (WORD n = 2714; n <= 2748; ++n)
        host.strings.push_back({n, texts[n - 2714].c_str()});
    // These codes carry a name or character in their message; the others must return the loaded
    // text unchanged, with its "%s" still in it.
    const std::vector<int> marked = {8, 10, 13, 14, 20, 23, 24, 25, 26};
    for (int code = 0; code <= 31; ++code)
    {
        esExpress::m_nLastError = code;
        // A name made of format specifiers shows that it is inserted as plain text: if it were
        // used as a format again, the output would change or arguments that do not exist would be
        // read.
        esExpress::m_strLastError = u"%s%s%n";
        // The message numbers are not one continuous run: codes 1 to 19 map to 2714 to 2732, 20 to
        // 27 map to 2740 to 2747, and 30 maps to 2748. The remaining codes, 0 included, have no
        // message and must give an empty string.
        int number = code >= 1 && code <= 19    ? 2713 + code
                     : code >= 20 && code <= 27 ? 2720 + code
                     : code == 30               ? 2748
                                                : 0;
        std::u16string expected;
        if (number)
        {
            expected = texts[number - 2714];
            if (std::find(marked.begin(), marked.end(), code) != marked.end())
                expected.replace(expected.find(u"%s"), 2, u"%s%s%n");
        }
        EXPECT_EQ(std::u16string(esExpress::GetLastError().GetString()), expected) << code;
    }
    // The error code is static, so it is cleared here to keep the last value of the loop out of
    // later tests.
    esExpress::m_nLastError = 0;
}

// Deep text fails cleanly; reading, copying, evaluating and freeing never recurse past the bound.
TEST(Express, NestingBeyondTheBoundIsRefusedWithoutDeepRecursion)
{
    const int bound = esExpress::MaxNesting;
    // Brackets, function calls and chained powers each count one level, and each is tried at the
    // bound and one past it. The rows with 100000 levels need the check to come before the
    // descent; otherwise the stack would overflow before code 5 could be set.
    struct Case
    {
        std::u16string text;
        int code;
    } cases[] = {
        {Repeat(u"(", bound) + u"1" + Repeat(u")", bound), 0},
        {Repeat(u"(", bound + 1) + u"1" + Repeat(u")", bound + 1), 5},
        {Repeat(u"(", 100000) + u"1", 5},
        {Repeat(u"(", 100000) + u"1" + Repeat(u")", 100000), 5},
        {Repeat(u"sin(", bound) + u"1" + Repeat(u")", bound), 0},
        {Repeat(u"sin(", bound + 1) + u"1" + Repeat(u")", bound + 1), 5},
        {u"2" + Repeat(u"^1", bound), 0},
        {u"2" + Repeat(u"^1", bound + 1), 5},
        {u"2" + Repeat(u"^2", 100000), 5},
        // Juxtaposition inside a sum becomes a group of its own, one level deeper.
        {Repeat(u"(", bound - 1) + u"1+2x" + Repeat(u")", bound - 1), 0},
        {Repeat(u"(", bound) + u"1+2x" + Repeat(u")", bound), 5},
        {Repeat(u"(", bound) + u"2x" + Repeat(u")", bound), 0},
    };
    for (const Case& c : cases)
    {
        esParams params = MakeParams(XY);
        esExpress e;
        const WCHAR* end = e.Read(c.text.c_str(), &params, esExpress::EndOfText);
        EXPECT_EQ(esExpress::m_nLastError, c.code) << c.text.size();
        if (c.code) continue;
        ASSERT_NE(end, nullptr);
        // Every accepted row sits exactly at the bound, which proves that implicit groups are
        // counted too: bound - 1 brackets around "1+2x" reach it through the group made for 2x,
        // while a lone "2x" adds no level. Cloning, evaluating and deleting then run at the
        // greatest permitted depth.
        EXPECT_EQ(e.GetNesting(), bound);
        esExpress* copy = e.Clone();
        EXPECT_EQ(copy->Calculate(&params), 1);
        delete copy;
    }
}

TEST(Express, ACloneIsADeepCopyWithItsResults)
{
    esParams params = MakeParams(XY);
    auto* e = new esExpress;
    ASSERT_NE(e->Read(u"2x^2-sin(x)/3", &params, esExpress::EndOfText), nullptr);
    ASSERT_EQ(e->Calculate(&params), 1);
    esExpress* copy = e->Clone();
    const double first = e->result;
    // The original is freed before the copy is used again, so an operand or argument list shared
    // between the two would be a use after free here.
    delete e;
    EXPECT_EQ(copy->result, first);
    params.SetVar(1, 1.0);
    ASSERT_EQ(copy->Calculate(&params), 1);
    EXPECT_NEAR(copy->result, 2 - std::sin(1.0) / 3, 1e-12);
    delete copy;
}

// Results, errors and text forms do not depend on the C locale's decimal point.
TEST(Express, AnyLocaleGivesTheSameResultsAndTextForms)
{
    // Gathers values, error codes and the text form into one string, so that a single comparison
    // per locale covers them all. "2.5.1" and "3.75/0" add a reading and an evaluation fault.
    const auto snapshot = []()
    {
        std::u16string all;
        for (const char16_t* text : {u"1.5*x+0.25", u"2.5.1", u"3.75/0"})
        {
            const Outcome out = Evaluate(text);
            all += text;
            // The code and the value's bits in hexadecimal, written without the locale.
            std::uint64_t bits = 0;
            // Comparing bits instead of printed decimals keeps the check exact and free of the
            // very locale formatting under test.
            std::memcpy(&bits, &out.value, sizeof(bits));
            char code[16];
            char value[32];
            const char* codeEnd = std::to_chars(code, code + sizeof(code), out.code).ptr;
            const char* valueEnd = std::to_chars(value, value + sizeof(value), bits, 16).ptr;
            all += u':';
            all += std::u16string((const char*)code, codeEnd) + u':' +
                   std::u16string((const char*)value, valueEnd);
        }
        esParams params = MakeParams(XY);
        esExpress e;
        e.Read(u"1.5*x+0.25", &params, esExpress::EndOfText);
        zwstr form;
        e.GetExpression(form);
        return all + form.GetString();
    };
    // The returned name is copied into a string because later setlocale calls may overwrite the
    // buffer it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const std::u16string plain = snapshot();
    int tried = 0;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"})
    {
        // A null return means the locale is not installed and leaves the current one in force, so
        // comparing would prove nothing.
        if (!std::setlocale(LC_ALL, name)) continue;
        ++tried;
        EXPECT_EQ(snapshot(), plain) << name;
    }
    // The locale belongs to the whole process and must be restored before the skip below returns
    // from the test.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_NE(plain.find(u"1.500000*x+0.250000"), std::u16string::npos);
    if (!tried) GTEST_SKIP() << "no comma-decimal locale installed";
}

// A long run of one-letter names reads each letter once: a quadratic reading took minutes here.
TEST(Express, LongRunOfOneLetterNamesReadsInLinearTime)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    params.RegisterParam(zwstr(u"a"), 1.0);
    params.SetVar(1, 1.0);
    // 524288 letters, each a factor of its own. Since a and x are both 1 the product stays 1, so
    // the result can be checked without overflow whatever the length.
    const std::u16string text = Repeat(u"ax", 256 * 1024);
    const auto start = std::chrono::steady_clock::now();
    esExpress e;
    ASSERT_TRUE(e.Read(text.c_str(), &params, esExpress::EndOfText)) << esExpress::m_nLastError;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The limit is generous on purpose: it tells linear from quadratic reading without depending
    // on the speed of the machine.
    EXPECT_LT(seconds, 5.0);
    ASSERT_TRUE(e.Calculate(&params));
    EXPECT_DOUBLE_EQ(e.result, 1.0);
}

// A run of letters is a product only when every letter is a name: one unknown letter anywhere in
// a long run of repeated known ones fails the reading as an unknown name.
TEST(Express, RunOfLettersWithOneUnknownLetterIsRefused)
{
    // The unknown letter is placed first, in the middle and last, so that a check which remembers
    // letters already seen cannot miss it at either end. The final row ends in a known letter that
    // occurs once, b = 3, and must therefore give 3.
    struct Case
    {
        std::u16string text;
        bool reads;
    } cases[] = {
        {Repeat(u"ax", 500), true},
        {u"q" + Repeat(u"ax", 500), false},
        {Repeat(u"ax", 250) + u"q" + Repeat(u"ax", 250), false},
        {Repeat(u"ax", 500) + u"q", false},
        {Repeat(u"xa", 500) + u"b", true},
    };
    for (const Case& c : cases)
    {
        esParams params(3, u"x", u"y", nullptr, nullptr);
        params.RegisterParam(zwstr(u"a"), 1.0);
        params.RegisterParam(zwstr(u"b"), 3.0);
        params.SetVar(1, 1.0);
        esExpress e;
        const bool read = e.Read(c.text.c_str(), &params, esExpress::EndOfText) != nullptr;
        EXPECT_EQ(read, c.reads) << c.text.size();
        if (!read)
            EXPECT_EQ(esExpress::m_nLastError, 8) << c.text.size();
        else
        {
            ASSERT_TRUE(e.Calculate(&params));
            EXPECT_DOUBLE_EQ(e.result, c.text.back() == u'b' ? 3.0 : 1.0);
        }
    }
}

// The end of a long run still reads as a whole name where it spells a function or a longer name.
TEST(Express, EndOfLongRunStillReadsFunctionsAndLongerNames)
{
    // The longest name at the end wins over single letters. After a hundred a's, "sin(x)" takes
    // the last a with it and is read as asin(x), hence the arcsine in that row, while in "xsin(x)"
    // the x in between leaves x*sin(x).
    struct Case
    {
        std::u16string tail;
        double value;
    } cases[] = {
        {u"xsin(x)", 0.5 * std::sin(0.5)},
        {u"sin(x)", std::asin(0.5)},
        {u"sn", 7.0},
        {u"xsn", 3.5},
        {u"pi", 3.14159265358979},
        {u"x", 0.5},
    };
    for (const Case& c : cases)
    {
        esParams params(3, u"x", u"y", nullptr, nullptr);
        // a is 1, so the run itself does not affect the value. The letters s, i, n and p are 2 to
        // make a letter-by-letter reading visible: "sn" would give 4 instead of the parameter's 7,
        // and "pi" would give 4 instead of the constant.
        params.RegisterParam(zwstr(u"a"), 1.0);
        params.RegisterParam(zwstr(u"s"), 2.0);
        params.RegisterParam(zwstr(u"i"), 2.0);
        params.RegisterParam(zwstr(u"n"), 2.0);
        params.RegisterParam(zwstr(u"p"), 2.0);
        params.RegisterParam(zwstr(u"sn"), 7.0);
        params.SetVar(1, 0.5);
        const std::u16string text = Repeat(u"a", 100) + c.tail;
        esExpress e;
        ASSERT_TRUE(e.Read(text.c_str(), &params, esExpress::EndOfText)) << Show(c.tail);
        ASSERT_TRUE(e.Calculate(&params)) << Show(c.tail);
        EXPECT_NEAR(e.result, c.value, 1e-12) << Show(c.tail);
    }
}
