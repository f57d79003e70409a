/*
 * Feeds strokes to a point sequence and checks what it stores and what curve it makes of them.
 * AddPoint collects the raw points; Fitting then replaces them in place, so GetPoints and GetCount
 * describe the stroke before the call and the curve's control points after it. The result is loose
 * points, a single straight segment or a Bézier chain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "document/plots/esseqs.h"

namespace
{
void AddAll(esSeqs& s, const tag_POINTD* pts, int n)
{
    for (int i = 0; i < n; ++i)
        s.AddPoint(pts[i]);
}

// A Bézier chain: the start, then three points per segment.
bool IsChain(const esSeqs& s)
{
    // Valid counts are 4, 7, 10 and so on, one start plus three per segment.
    return s.GetCount() >= 4 && (s.GetCount() - 1) % 3 == 0;
}
} // namespace

TEST(PointSequence, NearRepeatsAreDroppedAndTheArrayGrows)
{
    esSeqs s;
    s.AddPoint({1, 1});
    // Both coordinates differ by less than 0.001, so the point is dropped.
    s.AddPoint({1.0005, 1.0009});
    EXPECT_EQ(s.GetCount(), 1);
    for (int i = 0; i < 600; ++i)
        s.AddPoint({(double)i, 0});
    EXPECT_EQ(s.GetCount(), 601);
    // The array grows in blocks of 256, so 601 points need at least 768 places.
    EXPECT_EQ(s.capacity % 256, 0);
}

TEST(PointSequence, OnePointBecomesLoosePointsWithTheOriginInItsRectangle)
{
    esSeqs s;
    s.AddPoint({10, 20});
    s.Fitting();
    EXPECT_EQ(s.GetCurveType(), ES_CURVE_POINTS);
    const RECT* r = s.GetRect();
    // The rectangle spans the origin and the point (10, 20), widened by 1 on each side.
    EXPECT_EQ(r->left, -1);
    EXPECT_EQ(r->top, -1);
    EXPECT_EQ(r->right, 11);
    EXPECT_EQ(r->bottom, 21);
}

TEST(PointSequence, ShortAndStraightStrokesBecomeOneLine)
{
    for (int n : {2, 4, 30})
    {
        esSeqs s;
        for (int i = 0; i < n; ++i)
            s.AddPoint({10.0 * i, 5.0 * i});
        s.Fitting();
        EXPECT_EQ(s.GetCurveType(), ES_CURVE_POLYLINE) << n;
        // Even a line is stored as one Bézier segment, with its ends at places 0 and 3.
        ASSERT_EQ(s.GetCount(), 4) << n;
        EXPECT_EQ(s.GetPoints()[0].x, 0);
        EXPECT_EQ(s.GetPoints()[3].x, 10.0 * (n - 1));
    }
}

TEST(PointSequence, ClosedWhenTheEndsAreNear)
{
    esSeqs near;
    const tag_POINTD a[] = {{0, 0}, {10, 0}, {10, 10}, {0.3, 0}};
    AddAll(near, a, 4);
    EXPECT_EQ(near.IsClosed(), 1);
    // The gap of 0.3 counts as closed and one point is appended; the gap of 0.6 below stays open.
    EXPECT_EQ(near.GetCount(), 5);
    esSeqs far;
    const tag_POINTD b[] = {{0, 0}, {10, 0}, {10, 10}, {0.6, 0}};
    AddAll(far, b, 4);
    EXPECT_EQ(far.IsClosed(), 0);
}

TEST(PointSequence, RadiusAndStraightness)
{
    // Points on a line have no circle through them, and 1e10 stands for the endless radius.
    EXPECT_EQ(esSeqs::GetBHL({0, 0}, {1, 1}, {2, 2}), 1e10);
    EXPECT_NEAR(esSeqs::GetBHL({-5, 0}, {0, 5}, {5, 0}), 5, 1e-9);
    EXPECT_DOUBLE_EQ(esSeqs::GetLinkV({0, 0}, {1, 0}, {2, 0}), 1);
    // The chord over the path: 2 against two legs of the square root of 2, about 0.707; a straight
    // run gives 1.
    EXPECT_NEAR(esSeqs::GetLinkV({0, 0}, {1, 1}, {2, 0}), 2 / (2 * std::sqrt(2.0)), 1e-12);
}

// A smooth arc fits as Bézier segments that pass through its ends and stay near it.
TEST(PointSequence, ASmoothArcFitsAsCurves)
{
    esSeqs s;
    for (int i = 0; i <= 60; ++i)
    {
        const double a = 3.14159265358979 * i / 60;
        s.AddPoint({200 + 100 * std::cos(a), 200 - 100 * std::sin(a)});
    }
    s.Fitting();
    ASSERT_TRUE(IsChain(s));
    EXPECT_NE(s.GetCurveType(), ES_CURVE_NONE);
    EXPECT_NEAR(s.GetPoints()[0].x, 300, 1e-9);
    EXPECT_NEAR(s.GetPoints()[s.GetCount() - 1].x, 100, 1e-9);
    // Only every third point lies on the curve; the control points between may stray from the
    // circle.
    for (int i = 3; i < s.GetCount(); i += 3)
    {
        const tag_POINTD p = s.GetPoints()[i];
        EXPECT_NEAR(std::hypot(p.x - 200, p.y - 200), 100, 0.5);
    }
}

// An L keeps its corner: a segment ends exactly there.
TEST(PointSequence, AnLStrokeIsCutAtItsCorner)
{
    esSeqs s;
    for (int i = 0; i <= 20; ++i)
        s.AddPoint({0, 5.0 * i});
    // Starts at 1 because the first leg already ended on the corner (0, 100).
    for (int i = 1; i <= 20; ++i)
        s.AddPoint({5.0 * i, 100});
    s.Fitting();
    ASSERT_TRUE(IsChain(s));
    bool corner = false;
    for (int i = 3; i < s.GetCount(); i += 3)
        corner = corner || (std::fabs(s.GetPoints()[i].x) < 1e-9 && std::fabs(s.GetPoints()[i].y - 100) < 1e-9);
    EXPECT_TRUE(corner);
}

TEST(PointSequence, EveryChangeMovesTheGeneration)
{
    esSeqs s;
    const unsigned long long g0 = s.GetGeneration();
    s.AddPoint({1, 2});
    EXPECT_NE(s.GetGeneration(), g0);
    const unsigned long long g1 = s.GetGeneration();
    s.AddPoint({1, 2});
    // A dropped repeat changes nothing, so the generation stays.
    EXPECT_EQ(s.GetGeneration(), g1);
}
