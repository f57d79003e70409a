// Polynomial roots: which real roots each closed form reports, merged and capped, and the
// degenerate equations.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/core/esresolver.h"

namespace
{
std::vector<double> Sorted(esResolver& r)
{
    r.Sort();
    std::vector<double> out;
    for (int i = 0; i < r.GetRootCount(); i++) out.push_back(r.GetRoot(i));
    return out;
}

void ExpectRoots(esResolver& r, const std::vector<double>& want, const char* what)
{
    const std::vector<double> got = Sorted(r);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); i++) EXPECT_NEAR(got[i], want[i], 1e-6) << what << " root " << i;
}
} // namespace

TEST(PolynomialRoots, QuadraticsGiveTheirRealRootsOnce)
{
    struct Case
    {
        const char* what;
        double a, b, c;
        int result;
        std::vector<double> roots;
        int infinite;
    };
    const Case cases[] = {
        {"two roots", 1, -3, 2, 1, {1, 2}, 0},
        {"a double root once", 1, -2, 1, 1, {1}, 0},
        {"no real root", 1, 0, 1, 0, {}, 0},
        {"linear", 0, 2, -4, 1, {2}, 0},
        {"degenerate", 0, 0, 5, 0, {}, 1},
    };
    for (const Case& c : cases)
    {
        esResolver r;
        EXPECT_EQ(r.GetRoots(c.a, c.b, c.c), c.result) << c.what;
        ExpectRoots(r, c.roots, c.what);
        EXPECT_EQ(r.IsInfinite(), c.infinite) << c.what;
    }
}

TEST(PolynomialRoots, LinearEquationsSetAndClearTheInfiniteFlag)
{
    esResolver r;
    EXPECT_EQ(r.GetRoots(0, 0), 0);
    EXPECT_EQ(r.IsInfinite(), 1);
    EXPECT_EQ(r.GetRootCount(), 0);
    EXPECT_EQ(r.GetRoots(0, 5), 0);
    EXPECT_EQ(r.IsInfinite(), 0);
    EXPECT_EQ(r.GetRoots(4, -2), 1);
    EXPECT_DOUBLE_EQ(r.GetRoot(0), 0.5);
}

TEST(PolynomialRoots, CubicsByEitherMethodAgree)
{
    struct Case
    {
        const char* what;
        double a, b, c, d;
        std::vector<double> roots;
    };
    const Case cases[] = {
        {"three roots", 1, -6, 11, -6, {1, 2, 3}},
        {"one real root", 1, 0, 0, -8, {2}},
        {"a double and a single root", 1, -4, 5, -2, {1, 2}},
        {"large coefficients", 1000, -6000, 11000, -6000, {1, 2, 3}},
        {"scaled negative", -2, 0, 2, 0, {-1, 0, 1}},
        // A leading coefficient of 1e-6 is the quadratic of the others.
        {"nearly quadratic", 1e-6, 1, -3, 2, {1, 2}},
    };
    for (const Case& c : cases)
    {
        esResolver cardano;
        EXPECT_EQ(cardano.GetRoots(c.a, c.b, c.c, c.d), 1) << c.what;
        ExpectRoots(cardano, c.roots, c.what);
        esResolver shengjin;
        EXPECT_EQ(shengjin.GetRootsByShengJin(c.a, c.b, c.c, c.d), 1) << c.what;
        ExpectRoots(shengjin, c.roots, c.what);
    }
    // Cardano starts from an empty list: earlier roots are gone.
    esResolver r;
    r.GetRoots(1, -3, 2);
    r.GetRoots(1, 0, 0, -8);
    ExpectRoots(r, {2}, "after a quadratic");
    // A triple root by Shengjin is held once.
    esResolver triple;
    triple.GetRootsByShengJin(1, -3, 3, -1);
    ExpectRoots(triple, {1}, "triple");
}

TEST(PolynomialRoots, QuarticsByEitherMethodGiveTheirRealRoots)
{
    struct Case
    {
        const char* what;
        double a, b, c, d, e;
        std::vector<double> roots;
        int degree;
    };
    const Case cases[] = {
        {"four roots", 1, 0, -5, 0, 4, {-2, -1, 1, 2}, 4},
        {"two real, two complex", 1, 0, 0, 0, -16, {-2, 2}, 4},
        {"shifted", 1, -10, 35, -50, 24, {1, 2, 3, 4}, 4},
        {"none real", 1, 0, 2, 0, 1, {}, 4},
        {"cubic", 0, 1, -6, 11, -6, {1, 2, 3}, 3},
        {"quadratic", 0, 0, 1, -3, 2, {1, 2}, 2},
        {"linear", 0, 0, 0, 2, -1, {0.5}, 1},
    };
    for (const Case& c : cases)
    {
        esResolver r;
        EXPECT_EQ(r.GetRoots(c.a, c.b, c.c, c.d, c.e), c.roots.empty() ? 0 : 1) << c.what;
        EXPECT_EQ(r.GetDegree(), c.degree) << c.what;
        ExpectRoots(r, c.roots, c.what);
    }
    const Case tianheng[] = {
        {"four roots", 1, 0, -5, 0, 4, {-2, -1, 1, 2}, 4},
        {"shifted", 1, -10, 35, -50, 24, {1, 2, 3, 4}, 4},
        {"two real, two complex", 1, 0, 0, 0, -16, {-2, 2}, 4},
        {"a fourfold root", 1, -4, 6, -4, 1, {1}, 4},
    };
    for (const Case& c : tianheng)
    {
        esResolver r;
        EXPECT_EQ(r.GetRootsByTianHeng(c.a, c.b, c.c, c.d, c.e), 1) << c.what;
        ExpectRoots(r, c.roots, c.what);
    }
}

// Complex roots whose imaginary part is below 0.1 count as real: (x² + 0.0025)(x² − 4) has the
// pair ±0.05i, reported as 0.
TEST(PolynomialRoots, NearlyRealComplexRootsOfAQuarticCountAsReal)
{
    esResolver r;
    EXPECT_EQ(r.GetRoots(1, 0, -3.9975, 0, -0.01), 1);
    ExpectRoots(r, {-2, 0, 2}, "near-real pair");
}

TEST(PolynomialRoots, RootsAreMergedCappedAndSearchedInOrder)
{
    esResolver r;
    r.GetRoots(1, -3, 2); // 2 then 1
    r.GetRoots(1, -7, 12); // 4 then 3
    EXPECT_EQ(r.GetRootCount(), 4);
    EXPECT_EQ(r.GetRoots(1, -11, 30), 0); // a fifth and sixth root are refused
    EXPECT_EQ(r.GetRootCount(), 4);
    double x = 0;
    EXPECT_EQ(r.IsRootsWithinRange(0, 1, x), 1); // both ends included
    EXPECT_EQ(x, 1);
    EXPECT_EQ(r.IsRootsWithinRange(2.5, 3.5, x), 1);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(r.IsRootsWithinRange(5, 6, x), 0);
    EXPECT_EQ(r.Find(3.4), 3);
    r.Clear();
    EXPECT_EQ(r.GetRootCount(), 0);
    // Within 1e-5 of a held root, a root moves that one to their mean.
    r.GetRoots(1, -1);
    r.GetRoots(1, -1.000004);
    EXPECT_EQ(r.GetRootCount(), 1);
    EXPECT_NEAR(r.GetRoot(0), 1.000002, 1e-12);
}

TEST(PolynomialRoots, TheQuadraticFormulasAvoidCancellation)
{
    double x1 = 0, x2 = 0;
    EXPECT_EQ(get_entersect(0, 0, 1, x1, x2), -1);
    EXPECT_EQ(get_entersect(1, 0, 1, x1, x2), 0);
    EXPECT_EQ(get_entersect(1, -3, 2, x1, x2), 2);
    EXPECT_EQ(x1, 2);
    EXPECT_EQ(x2, 1);
    // x² − 1e8·x + 1: the small root 1e-8 is lost by the plain formula but not here.
    const double b = -1e8, s = std::sqrt(b * b - 4);
    EXPECT_NEAR(Entersect(1, b, 1, s, 0), 1e-8, 1e-20);
    EXPECT_NEAR(Entersect(1, b, 1, s, 1), 1e8, 1);
}

// Halving a cubic at t = 0.5: a straight cubic with equally spaced control points gives seven
// equally spaced points; a bent one gives the curve point at 0.5 in the middle.
TEST(CurveHelpers, HalvingACubicGivesSevenPoints)
{
    struct Case
    {
        const char* what;
        tag_POINTD in[4];
        tag_POINTD out[7];
    };
    const Case cases[] = {
        {"straight", {{0, 0}, {6, 3}, {12, 6}, {18, 9}},
         {{0, 0}, {3, 1.5}, {6, 3}, {9, 4.5}, {12, 6}, {15, 7.5}, {18, 9}}},
        {"arch", {{0, 0}, {0, 8}, {8, 8}, {8, 0}},
         {{0, 0}, {0, 4}, {2, 6}, {4, 6}, {6, 6}, {8, 4}, {8, 0}}},
    };
    for (const Case& c : cases)
    {
        tag_POINTD out[7] = {};
        ClipingBezier(c.in, out);
        for (int i = 0; i < 7; i++)
        {
            EXPECT_DOUBLE_EQ(out[i].x, c.out[i].x) << c.what << " point " << i;
            EXPECT_DOUBLE_EQ(out[i].y, c.out[i].y) << c.what << " point " << i;
        }
    }
}

TEST(CurveHelpers, PointsTurnAboutTheCentreAndRoundHalvesAwayFromZero)
{
    struct Case
    {
        double angle;
        float x, y;
    };
    // (15, 10) about (10, 10): a quarter turn goes toward +y (down on the screen).
    const Case cases[] = {{0, 15, 10}, {EP_PI_2, 10, 15}, {EP_PI, 5, 10}, {-EP_PI_2, 10, 5}};
    for (const Case& c : cases)
    {
        Gdiplus::PointF p(15, 10);
        RotatePoint(c.angle, Gdiplus::PointF(10, 10), p);
        EXPECT_NEAR(p.X, c.x, 1e-4) << c.angle;
        EXPECT_NEAR(p.Y, c.y, 1e-4) << c.angle;
    }
    const POINT a = ptftopt(Gdiplus::PointF(2.5f, -2.5f));
    EXPECT_EQ(a.x, 3);
    EXPECT_EQ(a.y, -3);
    const POINT b = ptftopt(Gdiplus::PointF(1.49f, -1.49f));
    EXPECT_EQ(b.x, 1);
    EXPECT_EQ(b.y, -1);
    const Gdiplus::PointF f = pttoptf(POINT{-7, 9});
    EXPECT_EQ(f.X, -7.0f);
    EXPECT_EQ(f.Y, 9.0f);
}
