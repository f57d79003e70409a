#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "document/plots/esparamsheet.h"

namespace
{
struct Equation
{
    int ok = 0;
    esParamSheet sheet;
};

// Reads f = g with x, y and the parameter list, merges and expands.
void Expand(const char16_t* left, const char16_t* right, Equation& out, const char16_t* list = u"")
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    ASSERT_EQ(params.ReadParams(list), 1);
    esExpress f, g;
    ASSERT_NE(f.Read(left, &params, esExpress::EndOfText), nullptr);
    ASSERT_NE(g.Read(right, &params, esExpress::EndOfText), nullptr);
    f.Merge(&params, &g, &params);
    EXPECT_EQ(g.head, nullptr);
    out.ok = f.GetParamGroup(&out.sheet);
}

// The value of the coefficient box of that power with x and y set; 0 for a missing box.
double Box(esParamSheet& sheet, int power, double x, double y)
{
    if (!sheet.boxes[power]) return 0;
    esParams params(3, u"x", u"y", nullptr, nullptr);
    params.SetVar(1, x);
    params.SetVar(0, y);
    EXPECT_EQ(sheet.boxes[power]->Calculate(&params), 1) << power;
    return sheet.boxes[power]->result;
}

// The polynomial of the sheet at the unknown u, the other variable at v.
double Poly(esParamSheet& sheet, double other, double u)
{
    const bool forY = sheet.GetInfo() == 4;
    double sum = 0;
    for (int p = 0; p <= 4; ++p)
        sum += Box(sheet, p, forY ? other : 0, forY ? 0 : other) * std::pow(u, p);
    return sum;
}
} // namespace

TEST(EquationExpansion, ACircleIsSolvedForY)
{
    Equation e;
    Expand(u"x^2+y^2", u"4", e);
    ASSERT_EQ(e.ok, 1);
    EXPECT_EQ(e.sheet.GetInfo(), 4);
    EXPECT_EQ(e.sheet.GetPowC(), 2);
    EXPECT_DOUBLE_EQ(Box(e.sheet, 2, 1.5, 0), 1);
    EXPECT_DOUBLE_EQ(Box(e.sheet, 0, 1.5, 0), 1.5 * 1.5 - 4);
    EXPECT_EQ(Box(e.sheet, 1, 1.5, 0), 0);
    esParams params(3, u"x", u"y", nullptr, nullptr);
    params.SetVar(1, 0);
    EXPECT_EQ(e.sheet.Calculate(&params), 0xFFFFu); // the check box marks both roots
    EXPECT_NEAR(std::fabs(e.sheet.GetValue(0)), 2, 1e-12);
}

// Each row: the equation, the variable chosen (2 x, 4 y) and the degree; the polynomial must
// vanish on a point of the curve.
TEST(EquationExpansion, TheLowerDegreeWinsAndOnEqualDegreesY)
{
    const struct
    {
        const char16_t* left;
        const char16_t* right;
        WORD info;
        int degree;
        double x, y; // a point of the curve
    } cases[] = {
        {u"y", u"x^3", 4, 1, 1.5, 3.375},
        {u"sqrt(x)+y", u"1", 4, 1, 0.25, 0.5},
        {u"x*y", u"1", 4, 1, 2, 0.5},
        {u"1/x+y", u"0", 4, 1, 2, -0.5},
        {u"x^5+y", u"0", 4, 1, 1.2, -std::pow(1.2, 5)},
        {u"x^2", u"4", 2, 2, 2, 0},
        {u"(x+1)^2+y", u"3", 4, 1, 1, -1},
        {u"k x + b", u"y", 4, 1, 2, 7},
        {u"x^2/4+y^2/9", u"1", 4, 2, 2, 0},
    };
    for (const auto& c : cases)
    {
        Equation e;
        Expand(c.left, c.right, e, u"k=3, b=1");
        const std::u16string label = std::u16string(c.left) + u" = " + c.right;
        const std::string name(label.begin(), label.end());
        ASSERT_EQ(e.ok, 1) << name;
        EXPECT_EQ(e.sheet.GetInfo(), c.info) << name;
        EXPECT_EQ(e.sheet.GetPowC(), c.degree) << name;
        const double other = c.info == 4 ? c.x : c.y;
        const double unknown = c.info == 4 ? c.y : c.x;
        EXPECT_NEAR(Poly(e.sheet, other, unknown), 0, 1e-9) << name;
    }
}

TEST(EquationExpansion, RadicalsAndHighPowersThatHaveNoPolynomialForm)
{
    const struct
    {
        const char16_t* left;
        const char16_t* right;
    } refused[] = {
        {u"sqrt(x)+cbrt(x)", u"1"},
        {u"sqrt(x)*cbrt(x)", u"1"},
        {u"x^3*x^2", u"1"},
        {u"sin(x)", u"1"},
        {u"x/0", u"y"},
        // Multiplied out, this would hold millions of operands.
        {u"(x+y+1)^4*(x+y+2)^4*(x+y+3)^4*(x+y+4)^4*(x+y+5)^4", u"1"},
    };
    for (const auto& c : refused)
    {
        Equation e;
        Expand(c.left, c.right, e);
        EXPECT_EQ(e.ok, 0) << std::u16string(c.left).size();
    }
}

// A lone radical is raised away: sqrt(x) - 2 = 0 becomes 4 - x = 0, cbrt(x) - 2 = 0 becomes
// x - 8 = 0; the root lies where the radical equation holds.
TEST(EquationExpansion, RadicalsAreRaisedAway)
{
    const struct
    {
        const char16_t* left;
        const char16_t* right;
        double root;
    } cases[] = {
        {u"sqrt(x)", u"2", 4},
        {u"cbrt(x)", u"2", 8},
        {u"root(x, 2)", u"3", 9},
        {u"x^(1/2)", u"5", 25},
        {u"-cbrt(x)", u"2", -8},
    };
    for (const auto& c : cases)
    {
        Equation e;
        Expand(c.left, c.right, e);
        ASSERT_EQ(e.ok, 1) << c.root;
        EXPECT_EQ(e.sheet.GetInfo(), 2) << c.root;
        EXPECT_EQ(e.sheet.GetPowC(), 1) << c.root;
        EXPECT_NEAR(Poly(e.sheet, 0, c.root), 0, 1e-9) << c.root;
        EXPECT_GT(std::fabs(Poly(e.sheet, 0, c.root + 1)), 1e-6) << c.root;
    }
}
