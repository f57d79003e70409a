// Integer points, sizes and rectangles, with their deliberate differences from RECT.
#include "base/zgeometry.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace
{
// An aggregate in left, top, right, bottom order, so a table row or a call can spell a rectangle
// as {0, 0, 20, 10}.
struct R
{
    LONG l, t, r, b;
};
::testing::AssertionResult Is(const RECT& rc, R e)
{
    // The edges are compared raw, so an inverted {10, 10, 0, 0} does not pass for {0, 0, 10, 10}.
    if (rc.left == e.l && rc.top == e.t && rc.right == e.r && rc.bottom == e.b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ") instead of ("
           << e.l << ", " << e.t << ", " << e.r << ", " << e.b << ")";
}
} // namespace

TEST(zRect, PointTestsEdgesIncludedOrExcluded)
{
    struct Case
    {
        LONG x, y;
        int inRect, contain;
    };
    // A point on an edge or corner counts for IsPtInRect and PtInRect, while IsContain wants it
    // strictly inside: (10, 10) gives 1 and 0, (5, 5) gives 1 twice.
    const Case cases[] = {
        {10, 10, 1, 0}, {5, 0, 1, 0}, {5, 5, 1, 1}, {0, 0, 1, 0}, {11, 5, 0, 0}, {-1, 5, 0, 0},
    };
    zRect r(0, 0, 10, 10);
    for (const Case& c : cases)
    {
        EXPECT_EQ(r.IsPtInRect(c.x, c.y), c.inRect) << c.x << "," << c.y;
        EXPECT_EQ(r.PtInRect(POINT{c.x, c.y}), c.inRect) << c.x << "," << c.y;
        EXPECT_EQ(r.IsContain(c.x, c.y), c.contain) << c.x << "," << c.y;
    }
    // Given a rectangle, IsContain accepts shared edges, unlike its point form: inner touches the
    // left, right and bottom sides and still counts.
    RECT inner = {0, 2, 10, 10};
    RECT outside = {0, 2, 11, 10};
    EXPECT_EQ(r.IsContain(&inner), 1);
    EXPECT_EQ(r.IsContain(&outside), 0);
}

TEST(zRect, IntersectAndUnion)
{
    struct Case
    {
        R a, b;
        int overlap;
        R intersection;
        int unionResult;
        R bounds;
    };
    // Rectangles that only touch, as at x = 10 in the first row, do not overlap. The union does
    // not skip an empty operand: {0, 0, 0, 0} still pulls the bounds to the origin. The last row's
    // union has no width, so the result is 0, yet the bounds are written.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, 0, {7, 7, 7, 7}, 1, {0, 0, 20, 10}},
        {{0, 0, 10, 10}, {5, 5, 15, 15}, 1, {5, 5, 10, 10}, 1, {0, 0, 15, 15}},
        {{0, 0, 0, 0}, {5, 5, 10, 10}, 0, {7, 7, 7, 7}, 1, {0, 0, 10, 10}},
        {{0, 0, 0, 0}, {0, 0, 0, 5}, 0, {7, 7, 7, 7}, 0, {0, 0, 0, 5}},
    };
    for (const Case& c : cases)
    {
        RECT a = {c.a.l, c.a.t, c.a.r, c.a.b};
        RECT b = {c.b.l, c.b.t, c.b.r, c.b.b};
        // No overlapping row intersects to 7, 7, 7, 7, so a write made without an overlap would
        // show.
        zRect target(7, 7, 7, 7);
        EXPECT_EQ(zRect::IsIntersectRect(&a, &b), c.overlap);
        EXPECT_EQ(target.IntersectRect(&a, &b), c.overlap);
        // Without an overlap the target keeps what it was.
        EXPECT_TRUE(Is(target, c.intersection));
        zRect u;
        EXPECT_EQ(u.UnionRect(&a, &b), c.unionResult);
        EXPECT_TRUE(Is(u, c.bounds));
        zRect self(a);
        self.Union(b);
        EXPECT_TRUE(Is(self, c.bounds));
        zRect self2(a);
        EXPECT_EQ(self2.Intersect(b), c.overlap);
    }
}

TEST(zRect, EmptinessRules)
{
    // A negative width is not emptiness here: 0 - 10 = -10 passes as non-empty, where the Windows
    // IsRectEmpty would call it empty. One zero side is enough for IsEmpty but not for this
    // IsRectEmpty.
    EXPECT_EQ(zRect(10, 0, 0, 10).IsEmpty(), 0);
    EXPECT_EQ(zRect(0, 0, 0, 5).IsEmpty(), 1);
    EXPECT_EQ(zRect(0, 0, 0, 5).IsRectEmpty(), 0);
    EXPECT_EQ(zRect(3, 3, 3, 3).IsRectEmpty(), 1);
}

TEST(zRect, ConstructorsAndSetters)
{
    POINT pts[3] = {{5, 1}, {-2, 7}, {3, -4}};
    EXPECT_TRUE(Is(zRect(4, 6), {0, 0, 4, 6}));
    // One number after a centre is the reach on both axes: 10 - 3 = 7 to 10 + 3 = 13. With two
    // numbers, as below, x and y have their own reach.
    EXPECT_TRUE(Is(zRect(10, 20, 3), {7, 17, 13, 23}));
    EXPECT_TRUE(Is(zRect(zPoint(10, 20), 3), {7, 17, 13, 23}));
    EXPECT_TRUE(Is(zRect(POINT{10, 20}, 3L, 4L), {7, 16, 13, 24}));
    // Two corners are stored as given, even inverted; zRectEx puts the same pair in order, and
    // reads four numbers as left, top, width and height.
    EXPECT_TRUE(Is(zRect(POINT{10, 10}, POINT{0, 0}), {10, 10, 0, 0}));
    EXPECT_TRUE(Is(zRect(POINT{1, 2}, SIZE{3, 4}), {1, 2, 4, 6}));
    EXPECT_TRUE(Is(zRect(pts, 3), {-2, -4, 5, 7}));
    EXPECT_TRUE(Is(zRect(pts, 0), {0, 0, 0, 0}));
    EXPECT_TRUE(Is(zRect((const POINT*)nullptr, 3), {0, 0, 0, 0}));
    EXPECT_TRUE(Is(zRect((const RECT*)nullptr), {0, 0, 0, 0}));
    EXPECT_TRUE(Is(zRectEx(POINT{10, 10}, POINT{0, 0}), {0, 0, 10, 10}));
    EXPECT_TRUE(Is(zRectEx(1, 2, 3, 4), {1, 2, 4, 6}));

    zRect r;
    // From here the steps build on one another, so changing one shifts the expected edges of those
    // after it.
    r.SetRectEx(1, 1, 5, 5);
    EXPECT_TRUE(Is(r, {1, 1, 6, 6}));
    r.SetSize(2, 3);
    EXPECT_TRUE(Is(r, {1, 1, 3, 4}));
    // The four amounts go outwards in left, top, right, bottom order: 1 - 1, 1 - 2, 3 + 3, 4 + 4.
    r.InflateRect(1, 2, 3, 4);
    EXPECT_TRUE(Is(r, {0, -1, 6, 8}));
    r.DeflateRect(1);
    EXPECT_TRUE(Is(r, {1, 0, 5, 7}));
    r.OffsetRect(SIZE{2, 3});
    EXPECT_TRUE(Is(r, {3, 3, 7, 10}));
    r.MoveTo(POINT{0, 0});
    EXPECT_TRUE(Is(r, {0, 0, 4, 7}));
    r.SetRect(10, 10, 0, 0);
    r.NormalizeRect();
    EXPECT_TRUE(Is(r, {0, 0, 10, 10}));
    r = POINT{4, 5};
    EXPECT_TRUE(Is(r, {4, 5, 4, 5}));
    EXPECT_EQ(r.TopLeft(), zPoint(4, 5));
    // BottomRight refers into the rectangle itself, so offsetting it moves the right and bottom
    // edges.
    r.BottomRight().Offset(1, 1);
    EXPECT_TRUE(Is(r, {4, 5, 5, 6}));
}

TEST(zRect, DerivedMeasures)
{
    // The halved sum rounds towards zero: -3 / 2 gives -1, not -2.
    EXPECT_EQ(zRect(-3, -3, 0, 0).CenterPoint(), zPoint(-1, -1));
    EXPECT_EQ(zRect(0, 0, 6, 8).Radius(), 5);
    // Half the diagonal, with the fraction dropped: the root of 49 + 81 is about 11.4, half of it
    // 5.7, giving 5.
    EXPECT_EQ(zRect(0, 0, 7, 9).Radius(), 5);
    zRect tall(0, 0, 10, 100);
    // The circle is centred at (5, 50) and its radius is half the shorter side, 5. A point at
    // distance 5 is in; one at distance 6 is out, though the rectangle holds it.
    EXPECT_EQ(tall.PtInCircel(POINT{10, 50}), 1);
    EXPECT_EQ(tall.PtInCircel(POINT{5, 56}), 0);
    POINT four[4];
    zRect(1, 2, 3, 4).GetPoints(four);
    EXPECT_EQ(zPoint(four[0]), zPoint(1, 2));
    EXPECT_EQ(zPoint(four[1]), zPoint(3, 2));
    EXPECT_EQ(zPoint(four[2]), zPoint(3, 4));
    EXPECT_EQ(zPoint(four[3]), zPoint(1, 4));
    // Both sides must pass the comparison: 5 > 5 fails on the width, 6 < 6 on the height.
    EXPECT_EQ(zRect(0, 0, 5, 6) > 4, 1);
    EXPECT_EQ(zRect(0, 0, 5, 6) > 5, 0);
    EXPECT_EQ(zRect(0, 0, 5, 6) < 6, 0);
    EXPECT_EQ(zRect(0, 0, 5, 6) < 7, 1);
    EXPECT_EQ(zRect(0, 0, 5, 6).Size(), zSize(5, 6));
}

// Stored rectangles reach both ends of the range: the width is the low 32 bits of the true
// difference (what it always was, now without overflow) and the centre is exact.
TEST(zRect, MeasuresAtTheEndsOfTheRange)
{
    const LONG lo = INT32_MIN, hi = INT32_MAX;
    zRect wide(lo, lo, hi, hi);
    // The true difference is 2^32 - 1, whose low 32 bits read as -1; with the corners swapped it
    // is -(2^32 - 1), which reads as 1.
    EXPECT_EQ(wide.Width(), -1);
    EXPECT_EQ(wide.Height(), -1);
    EXPECT_EQ(wide.CenterPoint(), zPoint(0, 0));
    zRect back(hi, hi, lo, lo);
    EXPECT_EQ(back.Width(), 1);
    EXPECT_EQ(back.CenterPoint(), zPoint(0, 0));
    zRect far(hi - 1, hi - 3, hi, hi);
    EXPECT_EQ(far.CenterPoint(), zPoint(hi - 1, hi - 2));
    EXPECT_EQ(far.Width(), 1);
    zRect grown = wide;
    grown.Expand(1.0);
    EXPECT_EQ(grown.CenterPoint(), zPoint(0, 0));
}

TEST(zRect, ScalingTable)
{
    zRect square(0, 0, 10, 4);
    // The shorter side, 4, is kept and centred on x = 5, giving 3 to 7.
    square.ToSquare();
    EXPECT_TRUE(Is(square, {3, 0, 7, 4}));
    zRect expand(0, 0, 10, 4);
    expand.Expand(2);
    EXPECT_TRUE(Is(expand, {-5, -2, 15, 6}));
    zRect odd(0, 0, 5, 5);
    // A factor of 1 can still shrink an odd size: the centre and the half width of 5 both come to
    // 2, so the edges become 0 and 4.
    odd.Expand(1);
    EXPECT_TRUE(Is(odd, {0, 0, 4, 4}));
    zRect scale(0, 0, 10, 4);
    // Half of the change in size goes to either side, cut to a whole number: the width changes by
    // -5, so the sides move in by 2 and 6 remains, not 5.
    scale.ScaleRect(0.5f, 0.5f);
    EXPECT_TRUE(Is(scale, {2, 1, 8, 3}));
    zRect grow(0, 0, 10, 4);
    grow.ScaleRect(2.0f, 1.5f);
    EXPECT_TRUE(Is(grow, {-5, -1, 15, 5}));
}

TEST(zRect, AlignDistanceTable)
{
    struct Case
    {
        R other;
        LONG expected;
    };
    // The result is the smaller of the gaps along x and y, and an axis where the two overlap or
    // touch has gap 0. The first row has gaps 13 - 10 = 3 and 15 - 10 = 5, giving 3.
    const Case cases[] = {
        {{13, 15, 20, 20}, 3},   {{5, 15, 20, 20}, 0},  {{20, 0, 30, 10}, 0},
        {{-20, -30, -4, -2}, 2}, {{10, 12, 20, 20}, 0}, {{14, -9, 20, -1}, 1},
    };
    zRect base(0, 0, 10, 10);
    for (const Case& c : cases)
        EXPECT_EQ(base.GetAlignDistance(zRect(c.other.l, c.other.t, c.other.r, c.other.b)), c.expected)
            << c.other.l << "," << c.other.t;
}

TEST(zRect, ToInsideTable)
{
    struct Case
    {
        R rect;
        POINT p, expected;
    };
    // A coordinate outside is moved to the nearest edge and one inside stays. Inverted rectangles
    // give the same answers as ordered ones.
    const Case cases[] = {
        {{0, 0, 10, 10}, {-5, 20}, {0, 10}}, {{0, 0, 10, 10}, {5, 5}, {5, 5}},
        {{10, 10, 0, 0}, {-5, 20}, {0, 10}}, {{10, 10, 0, 0}, {15, -1}, {10, 0}},
        {{3, 3, 3, 3}, {0, 9}, {3, 3}},
    };
    for (const Case& c : cases)
    {
        zRect r(c.rect.l, c.rect.t, c.rect.r, c.rect.b);
        EXPECT_EQ(r.ToInside(&c.p), zPoint(c.expected)) << c.p.x << "," << c.p.y;
    }
}

TEST(zRect, UnionPointOrders)
{
    zRect r(0, 0, 10, 10);
    r.UnionPoint(POINT{-2, 12});
    EXPECT_TRUE(Is(r, {-2, 0, 10, 12}));
    r.UnionPoint(20, -3);
    EXPECT_TRUE(Is(r, {-2, -3, 20, 12}));
    POINT pts[2] = {{30, 1}, {1, 40}};
    r.UnionPoints(pts, 2);
    EXPECT_TRUE(Is(r, {-2, -3, 30, 40}));
    // On an inverted rectangle the two orders differ.
    zRect a(10, 10, 0, 0), b(10, 10, 0, 0);
    // The qualified call picks the template base's form, which tries left and top first: 5 < 10
    // moves them, and right and bottom stay. The other form tries right and bottom first, and 5 >
    // 0 moves those instead.
    a.zRectTempl<tagRECT, LONG>::UnionPoint(5, 5);
    b.UnionPoint(POINT{5, 5});
    EXPECT_TRUE(Is(a, {5, 5, 0, 0}));
    EXPECT_TRUE(Is(b, {10, 10, 5, 5}));
}

TEST(zSize, OperatorsChangeTheSizeItself)
{
    zSize s(2, 3);
    // Unlike the usual operators, + and - modify their left operand and return a reference to it,
    // so a bare s - SIZE{1, 2} has an effect.
    zSize& r = s + 1;
    EXPECT_EQ(&r, &s);
    EXPECT_EQ(s, zSize(3, 4));
    s - SIZE{1, 2};
    EXPECT_EQ(s, zSize(2, 2));
    s += SIZE{5, 5};
    s -= 1;
    EXPECT_EQ(s, zSize(6, 6));
    POINT p = s;
    EXPECT_EQ(p.x, 6);
    EXPECT_NE(s, zSize(6, 7));
}

TEST(zPoint, OffsetAndCompare)
{
    zPoint p(1, 2);
    EXPECT_EQ(p.Offset(2, 3), zPoint(3, 5));
    p.SetPoint(-1, -1);
    // One differing coordinate is enough to make points unequal.
    EXPECT_NE(p, zPoint(-1, 0));
}
