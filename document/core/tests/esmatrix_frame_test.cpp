/*
 * Checks how esMatrix expresses a transform in the coordinates of a container and back, how it is
 * built from other matrices or about a point, and what its view modes do to points. The fixed
 * cases carry numbers that can be followed by hand, while the two random ones test the algebra on
 * 200 usable draws each. Points are row vectors, so in A·B the left matrix acts first, and the
 * expected products rest on that order. Comparison is exact or, where arithmetic rounds, within a
 * tolerance.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>
#include "document/core/esmatrix.h"

using Gdiplus::Matrix;
using Gdiplus::PointF;

namespace
{
std::vector<float> Elements(const Matrix& m)
{
    return std::vector<float>(m.Elements(), m.Elements() + 6);
}

PointF Map(const Matrix& m, PointF p)
{
    m.TransformPoints(&p, 1);
    return p;
}

void ExpectNear(const Matrix& m, const std::vector<float>& want, float tolerance)
{
    const std::vector<float> got = Elements(m);
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(want[i], got[i], tolerance) << "element " << i;
}
} // namespace

// A null or exactly identity outer matrix takes m as it is, even a singular one, and succeeds.
TEST(MatrixInside, WithoutAnOuterTransformCopiesMExactly)
{
    const Matrix identity;
    const Matrix* outers[] = {nullptr, &identity};
    const Matrix singular(1, 2, 2, 4, 3, 5);
    const Matrix odd(0.1f, 0.7f, -3.3f, 1e-7f, 12.5f, -0.0625f);
    for (const Matrix* outer : outers)
        for (const Matrix* m : {&singular, &odd})
        {
            // Nines match neither source, so a call that answered 1 without writing would be
            // caught.
            esMatrix x(9, 9, 9, 9, 9, 9);
            EXPECT_EQ(1, x.to_inside(outer, m));
            EXPECT_EQ(Elements(*m), Elements(x));
        }
}

TEST(MatrixInside, AMoveOutsideADoubledContainerIsHalfAsLongInside)
{
    const Matrix outer(2, 0, 0, 2, 0, 0);
    const Matrix move(1, 0, 0, 1, 10, 0);
    esMatrix x;
    // The origin goes to 0 through the outer scale, to 10 through the move and back to 5 through
    // the inverse scale, hence the shift of 5.
    ASSERT_EQ(1, x.to_inside(&outer, &move));
    ExpectNear(x, {1, 0, 0, 1, 5, 0}, 1e-6f);
}

// A container that flattens its content (|det| < 1e-5) cannot say what a move inside is.
TEST(MatrixInside, AFlatOuterMatrixFailsAndLeavesTheObject)
{
    // The determinants are 0, 1e-6 and 0. The middle matrix has an inverse on paper, but 0.001 ·
    // 0.001 lies under the 1e-5 limit and counts as flat too.
    const Matrix flats[] = {Matrix(1, 2, 2, 4, 0, 0), Matrix(0.001f, 0, 0, 0.001f, 5, 5), Matrix(0, 0, 0, 0, 1, 1)};
    const Matrix move(1, 0, 0, 1, 10, 0);
    for (const Matrix& outer : flats)
    {
        esMatrix x(3, 1, 4, 1, 5, 9);
        EXPECT_EQ(0, x.to_inside(&outer, &move));
        EXPECT_EQ((std::vector<float>{3, 1, 4, 1, 5, 9}), Elements(x));
    }
}

// R = A·B·A⁻¹ moves content inside A as B moves it outside: p·R·A = p·A·B.
TEST(MatrixInside, ContentMovedInsideLandsWhereTheOuterMoveTakesIt)
{
    std::mt19937 random(109);
    std::uniform_real_distribution<float> linear(-3, 3), shift(-200, 200), coord(-100, 100);
    int checked = 0;
    while (checked < 200)
    {
        const Matrix a(linear(random), linear(random), linear(random), linear(random), shift(random), shift(random));
        const Matrix b(linear(random), linear(random), linear(random), linear(random), shift(random), shift(random));
        const float* e = a.Elements();
        // A small determinant makes the inverse large and magnifies rounding. Rejected pairs do
        // not raise checked, so 200 usable ones are still tested.
        if (std::fabs(e[0] * e[3] - e[1] * e[2]) < 0.2f) continue;
        esMatrix r;
        r.to_inside(&a, &b);
        const PointF p(coord(random), coord(random));
        const PointF inside = Map(a, Map(r, p));
        const PointF outside = Map(b, Map(a, p));
        // The tolerance grows with the result: outside (300, -99) gives scale 400 and allows 0.4.
        // The 1 keeps it above zero for points near the origin.
        const float scale = 1 + std::fabs(outside.X) + std::fabs(outside.Y);
        EXPECT_NEAR(outside.X, inside.X, 1e-3f * scale) << checked;
        EXPECT_NEAR(outside.Y, inside.Y, 1e-3f * scale) << checked;
        checked++;
    }
}

TEST(MatrixInside, TheOneArgumentFormUsesTheObjectItself)
{
    const Matrix outer(0, 2, -2, 0, 7, -3);
    esMatrix own(1, 0.5f, 0, 1, 4, 8);
    esMatrix both;
    // both has to be worked out first, because the next call overwrites own with its result.
    both.to_inside(&outer, &own);
    ASSERT_EQ(1, own.to_inside(&outer));
    EXPECT_EQ(Elements(both), Elements(own));
}

// The pair constructor applies a first, then b; a missing one is the identity.
TEST(MatrixConstruction, APairAppliesTheFirstThenTheSecond)
{
    const Matrix scale(2, 0, 0, 2, 0, 0);
    const Matrix move(1, 0, 0, 1, 10, 0);
    const PointF p(1, 1);
    // (1, 1) is doubled to (2, 2) and then moved to (12, 2); the reverse order moves it to (11, 1)
    // first and doubles that to (22, 2).
    PointF q = Map(esMatrix(&scale, &move), p);
    EXPECT_FLOAT_EQ(12, q.X);
    EXPECT_FLOAT_EQ(2, q.Y);
    q = Map(esMatrix(&move, &scale), p);
    EXPECT_FLOAT_EQ(22, q.X);
    EXPECT_EQ(Elements(move), Elements(esMatrix(nullptr, &move)));
    EXPECT_EQ(Elements(scale), Elements(esMatrix(&scale, nullptr)));
    EXPECT_TRUE(esMatrix(static_cast<const Matrix*>(nullptr)).IsIdentity());
    EXPECT_EQ(Elements(move), Elements(esMatrix(&move)));
}

// RelativeTo makes M act about p: T(-p)·M·T(p).
TEST(MatrixConstruction, RelativeToActsAboutThePoint)
{
    esMatrix turn;
    turn.Rotate(90);
    turn.RelativeTo(POINT{10, 20});
    const PointF fixed = Map(turn, PointF(10, 20));
    EXPECT_NEAR(10, fixed.X, 1e-4);
    EXPECT_NEAR(20, fixed.Y, 1e-4);
    // (11, 20) is one to the right of the centre; a quarter turn clockwise puts it one below.
    const PointF moved = Map(turn, PointF(11, 20));
    EXPECT_NEAR(10, moved.X, 1e-4);
    EXPECT_NEAR(21, moved.Y, 1e-4);

    esMatrix scale(2, 0, 0, 3, 5, 7);
    esMatrix expected(1, 0, 0, 1, -4, -6);
    // Has to run before RelativeTo changes scale. The origin goes to (-4, -6), through scale to
    // (-3, -11), then to (1, -5), so both sides come to {2, 0, 0, 3, 1, -5}.
    expected.Multiply(&scale, Gdiplus::MatrixOrderAppend);
    expected.Translate(4, 6, Gdiplus::MatrixOrderAppend);
    scale.RelativeTo(POINT{4, 6});
    ExpectNear(scale, Elements(expected), 1e-5f);
}

// to_outside undoes to_inside for any invertible container.
TEST(MatrixOutside, UndoesToInsideForRandomMatrices)
{
    std::mt19937 random(211);
    std::uniform_real_distribution<float> linear(-2, 2), shift(-100, 100);
    int checked = 0;
    while (checked < 200)
    {
        const Matrix a(linear(random), linear(random), linear(random), linear(random), shift(random), shift(random));
        const float* e = a.Elements();
        // Linear elements stay within 2 in size, so with a determinant of at least 0.5 no linear
        // element of the inverse exceeds 4 and the error stays bounded.
        if (std::fabs(e[0] * e[3] - e[1] * e[2]) < 0.5f) continue;
        const Matrix m(linear(random), linear(random), linear(random), linear(random), shift(random), shift(random));
        esMatrix x(m);
        x.to_inside(&a);
        // Single precision: the error is relative to the largest element on the way.
        float largest = 1;
        for (int i = 0; i < 6; i++) largest = std::max(largest, std::fabs(x.Elements()[i]));
        x.to_outside(&a);
        ExpectNear(x, Elements(m), 1e-4f * largest);
        // And the other way round.
        esMatrix y(m);
        y.to_outside(&a);
        largest = 1;
        for (int i = 0; i < 6; i++) largest = std::max(largest, std::fabs(y.Elements()[i]));
        y.to_inside(&a);
        ExpectNear(y, Elements(m), 1e-4f * largest);
        checked++;
    }
}

TEST(MatrixOutside, IsTheInverseConjugate)
{
    // b⁻¹·a·b with b a doubling: a move of 5 inside becomes a move of 10 outside.
    const Matrix b(2, 0, 0, 2, 0, 0);
    esMatrix x(5.0f, 0.0f);
    ASSERT_EQ(1, x.to_outside(&b));
    ExpectNear(x, {1, 0, 0, 1, 10, 0}, 1e-6f);
    const Matrix a(0, 1, -1, 0, 3, 4);
    esMatrix two;
    // The two-argument form takes the inner transform from a, not from the object. Doubling
    // commutes with the quarter turn, so only the shift changes, from (3, 4) to (6, 8).
    ASSERT_EQ(1, two.to_outside(&a, &b));
    esMatrix expected(b);
    expected.Invert();
    expected.Multiply(&a, Gdiplus::MatrixOrderAppend);
    expected.Multiply(&b, Gdiplus::MatrixOrderAppend);
    ExpectNear(two, Elements(expected), 1e-5f);
}

TEST(MatrixOutside, SingularContainerAndIdentityCases)
{
    const Matrix flats[] = {Matrix(1, 2, 2, 4, 0, 0), Matrix(0.001f, 0, 0, 0.001f, 5, 5)};
    for (const Matrix& b : flats)
    {
        esMatrix x(1, 0.5f, 0, 1, 4, 8);
        const std::vector<float> before = Elements(x);
        EXPECT_EQ(0, x.to_outside(&b));
        EXPECT_EQ(before, Elements(x));
    }
    const Matrix b(2, 0, 0, 3, 1, 1);
    esMatrix identity;
    EXPECT_EQ(1, identity.to_outside(&b));
    EXPECT_TRUE(identity.IsIdentity());
    esMatrix x(1, 0.5f, 0, 1, 4, 8);
    // A null inner transform counts as the identity, whose conjugate is the identity again, so the
    // shear held by x is replaced rather than kept.
    EXPECT_EQ(1, x.to_outside(nullptr, &b));
    EXPECT_TRUE(x.IsIdentity());
    // A singular result answers 0.
    esMatrix flat(1, 2, 2, 4, 0, 0);
    const Matrix shift(1, 0, 0, 1, 5, 5);
    // shift can be inverted, so the 0 comes from the matrix itself: 1 · 4 - 2 · 2 = 0.
    EXPECT_EQ(0, flat.to_outside(&shift));
}

TEST(MatrixConstruction, TranslationAssignmentAndWideElements)
{
    const PointF q = Map(esMatrix(3.0f, 4.0f), PointF(1, 1));
    EXPECT_FLOAT_EQ(4, q.X);
    EXPECT_FLOAT_EQ(5, q.Y);
    const Matrix m(1.5f, -2, 0.25f, 4, 7, -9);
    esMatrix x;
    x = m;
    EXPECT_EQ(Elements(m), Elements(x));
    esMatrix y(9.0f, 9.0f);
    y.SetAs(&m);
    EXPECT_EQ(Elements(m), Elements(y));
    // A null source leaves the object as it is, unlike the pointer constructor, which turns null
    // into the identity.
    y.SetAs(nullptr);
    EXPECT_EQ(Elements(m), Elements(y));
    double e[6];
    y.GetElementsEx(e[0], e[1], e[2], e[3], e[4], e[5]);
    // These values are exact in binary, so widening to double gives the same numbers; 0.1f would
    // not equal 0.1 here.
    EXPECT_EQ((std::vector<double>{1.5, -2, 0.25, 4, 7, -9}), std::vector<double>(e, e + 6));
}

TEST(MatrixViewMode, ObliqueModesAboutTheCentre)
{
    const zPoint c(100, 50);
    esMatrix m;
    m.SetViewMode(16, c);
    PointF p = Map(m, PointF(100, 50));
    EXPECT_NEAR(100, p.X, 1e-4);
    EXPECT_NEAR(50, p.Y, 1e-4);
    // 40 above the centre: a quarter of the height, x sheared by -y (the squeezed y).
    p = Map(m, PointF(100, 10));
    EXPECT_NEAR(50 - 10, p.Y, 1e-4);
    EXPECT_NEAR(100 + 10, p.X, 1e-4);
    p = Map(m, PointF(120, 50));
    EXPECT_NEAR(120, p.X, 1e-4);
    EXPECT_NEAR(50, p.Y, 1e-4);
    // Rotating first shows that SetViewMode replaces the matrix: with mode 3 nothing of the turn
    // is left.
    m.Rotate(10);
    m.SetViewMode(3, c);
    EXPECT_TRUE(m.IsIdentity());
    m.SetViewMode(0, c);
    EXPECT_TRUE(m.IsIdentity());
    m.SetViewMode(32, c);
    // Now x is the squeezed axis: an offset of 40 to the right becomes 10, and y moves up by the
    // same 10.
    p = Map(m, PointF(140, 50));
    EXPECT_NEAR(110, p.X, 1e-4);
    EXPECT_NEAR(40, p.Y, 1e-4);
}
