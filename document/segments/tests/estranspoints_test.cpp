// The scratch buffers of transformed points: the two families, the fixed array and the block of
// larger calls, the forms that answer the source itself, and the release at exit.
#include <gtest/gtest.h>
#include <vector>
#include "document/segments/estranspoints.h"
#include "document/segments/tests/segtest_fixture.h"

namespace
{
bool operator==(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    return a.X == b.X && a.Y == b.Y;
}
} // namespace

// 4096 points use the fixed array; 4097 a block of their own, which the next call frees whatever
// its arguments (also one that answers the source or null), so the fixed array comes back.
TEST(TransformedPoints, FourThousandNinetySixPointsUseTheFixedArrayAndMoreABlockUntilTheNextCall)
{
    std::vector<POINT> many(4097, POINT{1, 2});
    Gdiplus::Matrix shift(1, 0, 0, 1, 10, 0);
    const POINT* fixed = GetTransPoints(many.data(), 4096, &shift);
    const POINT* large = GetTransPointsEx(many.data(), 4097, &shift);
    EXPECT_NE(large, fixed);
    EXPECT_EQ(large[4096], (POINT{11, 2}));
    // A call that answers the source still lets the block go.
    EXPECT_EQ(GetTransPointsEx(many.data(), 4097, nullptr), many.data());
    EXPECT_EQ(GetTransPointsEx(many.data(), 2, &shift), fixed);
    GetTransPoints(many.data(), 4097, &shift);
    EXPECT_EQ(GetTransPoints(many.data(), 0, &shift), nullptr);
    EXPECT_EQ(GetTransPoints(many.data(), 1, &shift), fixed);

    std::vector<Gdiplus::PointF> floats(4097, Gdiplus::PointF(0.5f, 0.25f));
    const Gdiplus::PointF* ffixed = GetTransPointsF(floats.data(), 4096, &shift);
    const Gdiplus::PointF* flarge = GetTransPointsF(floats.data(), 4097, &shift);
    EXPECT_NE(flarge, ffixed);
    EXPECT_TRUE(flarge[4096] == Gdiplus::PointF(10.5f, 0.25f));
    EXPECT_EQ(GetTransPointsF(floats.data(), 0, &shift), nullptr);
    EXPECT_EQ(GetTransPointsF(floats.data(), 3, &shift), ffixed);
}

// Two calls of a family return the same buffer; a call of one family leaves the other's result
// as it was, both ways.
TEST(TransformedPoints, EachFamilyOverwritesOnlyItsOwnResult)
{
    Gdiplus::Matrix twice(2, 0, 0, 2, 0, 0);
    const POINT ints[2] = {{1, 1}, {2, 3}};
    const Gdiplus::PointF floats[2] = {Gdiplus::PointF(0.25f, 0.5f), Gdiplus::PointF(1, 1)};
    const POINT* a = GetTransPoints(ints, 2, &twice);
    const Gdiplus::PointF* f = GetTransPointsF(floats, 2, &twice);
    EXPECT_EQ(a[1], (POINT{4, 6})) << "a float call leaves the integer result";
    const POINT* b = GetTransPointsEx(ints, 1, &twice);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(f[0] == Gdiplus::PointF(0.5f, 1.0f)) << "an integer call leaves the float result";
    EXPECT_TRUE(f[1] == Gdiplus::PointF(2, 2));
}

// A null matrix: GetTransPoints still copies (the caller may change it), the other two answer
// the source itself; no source gives null.
TEST(TransformedPoints, ANullMatrixCopiesOrAnswersTheSource)
{
    POINT src[2] = {{5, 6}, {7, 8}};
    POINT* copy = GetTransPoints(src, 2, nullptr);
    ASSERT_NE(copy, src);
    copy[0].x = 99;
    EXPECT_EQ(src[0], (POINT{5, 6}));
    EXPECT_EQ(GetTransPointsEx(src, 2, nullptr), src);
    const Gdiplus::PointF fsrc[1] = {Gdiplus::PointF(1, 2)};
    EXPECT_EQ(GetTransPointsF(fsrc, 1, nullptr), fsrc);
    Gdiplus::Matrix id;
    EXPECT_EQ(GetTransPointsEx(nullptr, 3, &id), nullptr);
    EXPECT_EQ(GetTransPointsF(nullptr, 3, &id), nullptr);
}

// The integer points go through the matrix with halves rounded away from zero, as every point
// of the family is rounded.
TEST(TransformedPoints, IntegerResultsRoundHalvesAwayFromZero)
{
    Gdiplus::Matrix m(0.5f, 0, 0, 0.5f, 0, 0);
    const POINT src[4] = {{1, -1}, {3, -3}, {2, 2}, {-5, 5}};
    const POINT* out = GetTransPoints(src, 4, &m);
    EXPECT_EQ(std::vector<POINT>(out, out + 4), (std::vector<POINT>{{1, -1}, {2, -2}, {1, 1}, {-3, 3}}));
}

// The release at exit drops a block and leaves the fixed array as the buffer.
TEST(TransformedPoints, TheReleaseAtExitDropsTheIntegerBlock)
{
    std::vector<POINT> many(5000, POINT{0, 0});
    Gdiplus::Matrix id;
    const POINT* fixed = GetTransPoints(many.data(), 1, &id);
    GetTransPoints(many.data(), 5000, &id);
    FreeTransPoints();
    FreeTransPoints();
    EXPECT_EQ(GetTransPoints(many.data(), 2, &id), fixed);
}
