// Fitting pen strokes: corners by bend, least-squares cubics between them, merging neighbours,
// and pen paths of clicked corners and dragged runs.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "document/geometry/esbezier3.h"

namespace
{
// The fitting steps are protected: the tests reach them through a derived name.
struct Fit : esBezier3
{
    using esBezier3::GetBezier;
    using esBezier3::GetBHL;
    using esBezier3::PartitionB;
};

std::vector<POINT> Line(int n, int dx, int dy)
{
    std::vector<POINT> pts;
    for (int i = 0; i < n; i++) pts.push_back(POINT{100 + i * dx, 100 + i * dy});
    return pts;
}

POINT* HeapCopy(const std::vector<POINT>& v)
{
    POINT* p = new POINT[v.size()];
    std::copy(v.begin(), v.end(), p);
    return p;
}

void ExpectPoints(const POINT* got, const std::vector<POINT>& want, const char* what)
{
    for (size_t i = 0; i < want.size(); i++)
    {
        EXPECT_EQ(got[i].x, want[i].x) << what << " point " << i;
        EXPECT_EQ(got[i].y, want[i].y) << what << " point " << i;
    }
}
} // namespace

TEST(StrokeFitting, AStrokeAlongTheFallingDiagonalHasNoCornerAndBecomesTheStraightCurve)
{
    const std::vector<POINT> pts = Line(12, 10, -10);
    for (int i = 0; i < 12; i++) EXPECT_EQ(Fit::GetBHL(i, pts.data(), 12, 5), 0.0) << i;
    std::vector<int> marks(12, 0);
    EXPECT_EQ(Fit::PartitionB(marks.data(), pts.data(), 12, 1.2), 0);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 0), 12);

    POINT* heap = HeapCopy(pts);
    EXPECT_EQ(esBezier3::FitToBezierB(heap, 12, 3, 1), 4);
    ExpectPoints(heap, {pts[0], pts[0], pts[11], pts[11]}, "straight curve");
    delete[] heap;
}

TEST(StrokeFitting, AStrokeAlongTheXAxisHasOnlyItsEndsAsCornersAndOneCurveAtTheThirds)
{
    const std::vector<POINT> pts = Line(10, 10, 0);
    std::vector<int> marks(10, 0);
    EXPECT_EQ(Fit::PartitionB(marks.data(), pts.data(), 10, 1.2), 2);
    EXPECT_EQ(marks.front(), 1);
    EXPECT_EQ(marks.back(), 1);
    for (int i = 1; i < 9; i++) EXPECT_EQ(marks[i], 0) << i;

    POINT* heap = HeapCopy(pts);
    EXPECT_EQ(esBezier3::FitToBezierB(heap, 10, 3, 0), 4);
    ExpectPoints(heap, {{100, 100}, {130, 100}, {160, 100}, {190, 100}}, "one curve");
    delete[] heap;
}

TEST(StrokeFitting, TheLeastSquaresCubicReproducesAParabolaAndFallsBackOnShortRuns)
{
    std::vector<POINT> arch;
    for (int x = 0; x <= 100; x += 10) arch.push_back(POINT{x, x * (100 - x) / 100});
    POINT out[4];
    Fit::GetBezier(0, (int)arch.size() - 1, arch.data(), out);
    ExpectPoints(out, {{0, 0}, {33, 33}, {66, 33}, {100, 0}}, "parabola");

    const std::vector<POINT> four = {{0, 0}, {5, 9}, {12, 3}, {20, 0}};
    Fit::GetBezier(0, 3, four.data(), out);
    ExpectPoints(out, four, "four points");

    // A closed run (ends equal) has no chord frame: the control points are spread over the run.
    const std::vector<POINT> loop = {{0, 0}, {10, 0}, {20, 10}, {10, 20}, {0, 10}, {-5, 5}, {0, 0}};
    Fit::GetBezier(0, 6, loop.data(), out);
    ExpectPoints(out, {loop[0], loop[2], loop[4], loop[6]}, "closed run");
}

TEST(StrokeFitting, TwoHalvesOfOneCurveMergeAndABentJointDoesNot)
{
    POINT a[4] = {{0, 0}, {0, 40}, {20, 60}, {40, 60}};
    POINT b[4] = {{40, 60}, {60, 60}, {80, 40}, {80, 0}};
    ASSERT_EQ(esBezier3::LinkBezier(a, b, 1.0), 1);
    ExpectPoints(a, {{0, 0}, {0, 80}, {80, 80}, {80, 0}}, "merged");

    POINT c[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    POINT d[4] = {{30, 0}, {30, 10}, {30, 20}, {30, 30}};
    EXPECT_EQ(esBezier3::LinkBezier(c, d, 2.0), 0);
    ExpectPoints(c, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, "unchanged");

    POINT apart[4] = {{0, 0}, {0, 40}, {20, 60}, {41, 60}};
    EXPECT_EQ(esBezier3::LinkBezier(apart, b, 5.0), 0);
}

TEST(StrokeFitting, AChainKeepsTheCurvesThatCannotMergeAndMergesTheRest)
{
    // A corner curve, then the two halves of the arch: only the last two merge.
    POINT chain[10] = {{-40, 0}, {-40, -20}, {-20, -20}, {0, 0}, {0, 40}, {20, 60}, {40, 60}, {60, 60}, {80, 40}, {80, 0}};
    EXPECT_EQ(esBezier3::LinkBezier(chain, 10, -1.0), 7);
    const std::vector<POINT> want = {{-40, 0}, {-40, -20}, {-20, -20}, {0, 0}, {0, 80}, {80, 80}, {80, 0}};
    ExpectPoints(chain, want, "chain");
}

TEST(StrokeFitting, PenPathsOfCornersAndShortRunsBecomeLines)
{
    struct Case
    {
        const char* what;
        std::vector<POINT> pts;
        std::vector<BYTE> corner;
        std::vector<POINT> want;
    };
    const Case cases[] = {
        {"three corners", {{0, 0}, {100, 0}, {100, 100}}, {1, 1, 1}, {{0, 0}, {100, 0}, {100, 100}}},
        {"a repeated corner", {{0, 0}, {100, 0}, {100, 0}, {100, 100}}, {1, 1, 1, 1}, {{0, 0}, {100, 0}, {100, 100}}},
        {"a run of three between corners",
         {{0, 0}, {10, 5}, {20, 9}, {30, 12}, {100, 0}},
         {1, 0, 0, 0, 1},
         {{0, 0}, {30, 12}, {100, 0}}},
        {"a single point", {{7, 7}}, {1}, {{7, 7}}},
    };
    for (const Case& c : cases)
    {
        const int n = (int)c.pts.size();
        POINT* pts = HeapCopy(c.pts);
        BYTE* types = new BYTE[n];
        std::copy(c.corner.begin(), c.corner.end(), types);
        const int m = esBezier3::FitToBezierOrLine(pts, types, n, 3, 1);
        ASSERT_EQ(m, (int)c.want.size()) << c.what;
        ExpectPoints(pts, c.want, c.what);
        EXPECT_EQ(types[0], 0) << c.what;
        for (int i = 1; i < m; i++) EXPECT_EQ(types[i], 1) << c.what << " type " << i;
        delete[] pts;
        delete[] types;
    }
}

TEST(StrokeFitting, ADraggedRunBecomesCurvesFromTheCornerBeforeItToTheCornerAfterIt)
{
    // A clicked start, a dragged quarter circle, a clicked end.
    std::vector<POINT> stroke = {{0, 0}};
    std::vector<BYTE> corner = {1};
    for (int i = 0; i <= 40; i++)
    {
        const double a = 3.14159265358979 / 2 * i / 40;
        stroke.push_back(POINT{(LONG)(1000 * std::sin(a)), (LONG)(1000 - 1000 * std::cos(a))});
        corner.push_back(0);
    }
    stroke.push_back(POINT{1000, 2000});
    corner.push_back(1);
    const int n = (int)stroke.size();
    POINT* pts = HeapCopy(stroke);
    BYTE* types = new BYTE[n];
    std::copy(corner.begin(), corner.end(), types);
    const int m = esBezier3::FitToBezierOrLine(pts, types, n, 3, 1);

    ASSERT_GE(m, 5);
    EXPECT_LT(m, n);
    EXPECT_EQ(pts[0].x, 0);
    EXPECT_EQ(pts[0].y, 0);
    EXPECT_EQ(types[0], 0);
    // The run's curves come in threes right after the start; the clicked end closes with a line.
    int curvePoints = 0;
    while (1 + curvePoints < m && types[1 + curvePoints] == 3) curvePoints++;
    EXPECT_GT(curvePoints, 0);
    EXPECT_EQ(curvePoints % 3, 0);
    EXPECT_EQ(m, 1 + curvePoints + 1);
    EXPECT_EQ(types[m - 1], 1);
    EXPECT_EQ(pts[m - 1].x, 1000);
    EXPECT_EQ(pts[m - 1].y, 2000);
    delete[] pts;
    delete[] types;
}

TEST(StrokeFitting, ARunWithMoreCurvePointsThanInputPointsGetsNewArrays)
{
    // A tight zigzag: every other dragged point is a bend, so the run fits to more points than
    // it had.
    std::vector<POINT> stroke = {{0, 0}};
    std::vector<BYTE> corner = {1};
    const int wave[4] = {0, 1, 2, 1};
    for (int k = 0; k < 9; k++)
    {
        stroke.push_back(POINT{10 + 10 * k + wave[k % 4] * 60, -10 * k + wave[k % 4] * 60});
        corner.push_back(0);
    }
    stroke.push_back(POINT{400, 0});
    corner.push_back(1);
    const int n = (int)stroke.size();
    POINT* pts = HeapCopy(stroke);
    BYTE* types = new BYTE[n];
    std::copy(corner.begin(), corner.end(), types);
    const int m = esBezier3::FitToBezierOrLine(pts, types, n, 1, 0);
    ASSERT_GT(m, n);
    EXPECT_EQ(types[0], 0);
    EXPECT_EQ(pts[m - 1].x, 400);
    for (int i = 1; i < m - 1; i++) EXPECT_EQ(types[i], 3) << i;
    delete[] pts;
    delete[] types;
}
