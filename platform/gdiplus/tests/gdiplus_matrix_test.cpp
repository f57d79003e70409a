// Matrices: element order, multiplication orders, inversion and point rounding.
#include "platform/gdiplus/tests/gp_test_util.h"

#include <type_traits>

using namespace gptest;

namespace
{
// Fills e with the six values in the order m11, m12, m21, m22, dx, dy, so the caller's array must
// have room for six.
void Elements(const Matrix& m, REAL* e)
{
    m.GetElements(e);
}
} // namespace

TEST(GdiplusMatrix, OrdersComposeAsRowVectors)
{
    // Prepend applies the new step first, append last.
    Matrix prepend;
    prepend.Translate(10, 0);
    // Scaling comes first here: (1, 1) becomes (2, 2), and the move then gives (12, 2).
    prepend.Scale(2, 2, MatrixOrderPrepend);
    PointF p(1, 1);
    prepend.TransformPoints(&p);
    EXPECT_FLOAT_EQ(12.0f, p.X);
    EXPECT_FLOAT_EQ(2.0f, p.Y);

    Matrix append;
    append.Translate(10, 0);
    // Here the move comes first: (1, 1) becomes (11, 1), and doubling that gives (22, 2).
    append.Scale(2, 2, MatrixOrderAppend);
    PointF q(1, 1);
    append.TransformPoints(&q);
    EXPECT_FLOAT_EQ(22.0f, q.X);
    EXPECT_FLOAT_EQ(2.0f, q.Y);
}

TEST(GdiplusMatrix, RotationTurnsXTowardY)
{
    Matrix m;
    m.Rotate(90);
    REAL e[6];
    Elements(m, e);
    // Compared exactly, not within a tolerance: a quarter turn must hold true zeros and ones. A
    // cosine taken from a rounded pi / 2 would leave a tiny remainder and fail here.
    EXPECT_EQ(0.0f, e[0]);
    EXPECT_EQ(1.0f, e[1]);
    EXPECT_EQ(-1.0f, e[2]);
    EXPECT_EQ(0.0f, e[3]);
    PointF p(10, 0);
    m.TransformPoints(&p);
    EXPECT_NEAR(0.0f, p.X, 1e-5);
    EXPECT_NEAR(10.0f, p.Y, 1e-5);

    Matrix at;
    // A half turn about (5, 5) sends the origin to the opposite corner, (10, 10).
    at.RotateAt(180, PointF(5, 5));
    PointF c(0, 0);
    at.TransformPoints(&c);
    EXPECT_NEAR(10.0f, c.X, 1e-5);
    EXPECT_NEAR(10.0f, c.Y, 1e-5);
}

TEST(GdiplusMatrix, InvertAndSingular)
{
    // Maps (x, y) to (2x + 10, 4y + 20), so (30, 60) is the image of (10, 10), which the inverse
    // must give back.
    Matrix m(2, 0, 0, 4, 10, 20);
    ASSERT_TRUE(m.IsInvertible());
    ASSERT_EQ(Ok, m.Invert());
    PointF p(30, 60);
    m.TransformPoints(&p);
    EXPECT_FLOAT_EQ(10.0f, p.X);
    EXPECT_FLOAT_EQ(10.0f, p.Y);

    // The determinant is 1 * 4 - 2 * 2 = 0, so no inverse exists.
    Matrix singular(1, 2, 2, 4, 0, 0);
    EXPECT_FALSE(singular.IsInvertible());
    EXPECT_EQ(InvalidParameter, singular.Invert());
    REAL e[6];
    singular.GetElements(e);
    // A refused Invert leaves the elements as they were; m12 is still 2.
    EXPECT_EQ(2.0f, e[1]);
}

// Halves round away from zero, so that mirrored points stay mirrored.
TEST(GdiplusMatrix, IntegerPointsRoundToNearestHalvesAwayFromZero)
{
    Matrix m(0.5f, 0, 0, 0.5f, 0, 0);
    Point pts[] = {Point(3, 5), Point(-3, -1), Point(4, 7)};
    m.TransformPoints(pts, 3);
    // 2.5 going to 3 rules out rounding to even, and -1.5 going to -2 rules out floor(x + 0.5).
    EXPECT_EQ(2, pts[0].X);  // 1.5
    EXPECT_EQ(3, pts[0].Y);  // 2.5
    EXPECT_EQ(-2, pts[1].X); // -1.5
    EXPECT_EQ(-1, pts[1].Y); // -0.5
    EXPECT_EQ(2, pts[2].X);
    EXPECT_EQ(4, pts[2].Y); // 3.5
}

TEST(GdiplusMatrix, ParallelogramMapping)
{
    PointF plg[3] = {PointF(100, 100), PointF(300, 100), PointF(100, 150)};
    // The three points are the images of the upper left, upper right and lower left corners. The
    // fourth follows from them: (300 + 100 - 100, 100 + 150 - 100) = (300, 150).
    Matrix m(RectF(0, 0, 20, 10), plg);
    PointF p(20, 10);
    m.TransformPoints(&p);
    EXPECT_FLOAT_EQ(300.0f, p.X);
    EXPECT_FLOAT_EQ(150.0f, p.Y);
}

TEST(GdiplusMatrix, ResourceClassesAreNotCopyable)
{
    // Checked while compiling, so a class that becomes copyable stops the build.
    static_assert(!std::is_copy_constructible_v<Pen>);
    static_assert(!std::is_copy_constructible_v<GraphicsPath>);
    static_assert(!std::is_copy_constructible_v<Graphics>);
    static_assert(!std::is_copy_constructible_v<Bitmap>);
    static_assert(!std::is_copy_constructible_v<Region>);
    static_assert(!std::is_copy_constructible_v<Font>);
    static_assert(!std::is_copy_constructible_v<FontFamily>);
    static_assert(!std::is_copy_constructible_v<SolidBrush>);
    static_assert(!std::is_copy_constructible_v<StringFormat>);
    static_assert(!std::is_copy_assignable_v<Pen>);
    SUCCEED();
}

// Integer points that land outside the 32-bit range (a damaged drawing's transform) take
// 0x80000000, the value the x86 conversion gives, instead of an undefined conversion.
TEST(GdiplusMatrix, IntegerPointsOutOfRangeAreDefined)
{
    Matrix m(1e10f, 0, 0, -1e10f, 0, 0);
    Point pts[3] = {Point(1, 1), Point(-1, -1), Point(0, 0)};
    EXPECT_EQ(Ok, m.TransformPoints(pts, 3));
    // Too large and too small both give the same value; there is no clamping to INT32_MAX.
    EXPECT_EQ(INT32_MIN, pts[0].X);
    EXPECT_EQ(INT32_MIN, pts[0].Y);
    EXPECT_EQ(INT32_MIN, pts[1].X);
    EXPECT_EQ(0, pts[2].X);
    Matrix fine(2, 0, 0, 2, 0.5f, -0.5f);
    Point p(3, 3);
    fine.TransformPoints(&p, 1);
    // In range the usual rounding holds: 6.5 goes to 7 and 5.5 to 6.
    EXPECT_EQ(7, p.X);
    EXPECT_EQ(6, p.Y);
}
