// Fitting pen strokes: corners by bend, least-squares cubics between them, merging neighbours,
// and pen paths of clicked corners and dragged runs.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <pthread.h>
#include <vector>
#include "document/geometry/esbezier3.h"
#include "document/testing/thinning_cases.h"

namespace
{
// The fitting steps are protected: the tests reach them through a derived name.
struct Fit : esBezier3
{
    using esBezier3::GetBezier;
    using esBezier3::GetBHL;
    using esBezier3::PartitionB;
};

// Row i sits at (100 + i*dx, 100 + i*dy), so Line(12, 10, -10) runs from (100, 100) to (210, -10)
// and Line(10, 10, 0) ends at (190, 100).
std::vector<POINT> Line(int n, int dx, int dy)
{
    std::vector<POINT> pts;
    for (int i = 0; i < n; i++) pts.push_back(POINT{100 + i * dx, 100 + i * dy});
    return pts;
}

// The fitters take the array pointer by reference and may put another array behind it. The input
// therefore has to be a new[] block, and the caller must delete[] whatever its pointer holds after
// the call, not a saved copy of it.
POINT* HeapCopy(const std::vector<POINT>& v)
{
    POINT* p = new POINT[v.size()];
    std::copy(v.begin(), v.end(), p);
    return p;
}

// Compares only as many points as want holds and cannot see how long got is. Callers have to check
// the returned count first, or a short result would be read past its end.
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
    // The bend measure is asked for at each index, ends included, and has to be exactly 0.0 even
    // where a neighbour is missing on one side.
    for (int i = 0; i < 12; i++) EXPECT_EQ(Fit::GetBHL(i, pts.data(), 12, 5), 0.0) << i;
    std::vector<int> marks(12, 0);
    // With no bend found, not even the two ends are marked here, unlike the row along the x axis
    // below, which marks both. The fit must therefore cope with a mark list that is entirely zero.
    EXPECT_EQ(Fit::PartitionB(marks.data(), pts.data(), 12, 1.2), 0);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 0), 12);

    POINT* heap = HeapCopy(pts);
    // Twelve points shrink to one cubic. Its handles lie on its ends, (100, 100) twice and then
    // (210, -10) twice, which draws a straight segment.
    EXPECT_EQ(esBezier3::FitToBezierB(heap, 12, 3, 1), 4);
    ExpectPoints(heap, {pts[0], pts[0], pts[11], pts[11]}, "straight curve");
    delete[] heap;
}

TEST(StrokeFitting, AStrokeAlongTheXAxisHasOnlyItsEndsAsCornersAndOneCurveAtTheThirds)
{
    const std::vector<POINT> pts = Line(10, 10, 0);
    std::vector<int> marks(10, 0);
    // The return value is the number of marks set: 2 for first and last, with the eight inner
    // points left at 0.
    EXPECT_EQ(Fit::PartitionB(marks.data(), pts.data(), 10, 1.2), 2);
    EXPECT_EQ(marks.front(), 1);
    EXPECT_EQ(marks.back(), 1);
    for (int i = 1; i < 9; i++) EXPECT_EQ(marks[i], 0) << i;

    POINT* heap = HeapCopy(pts);
    EXPECT_EQ(esBezier3::FitToBezierB(heap, 10, 3, 0), 4);
    // The chord is 90 long, so the handles fall at 100 + 30 and 100 + 60. Same count of 4 as for
    // the diagonal, but here the handles are spread along the chord instead of resting on the
    // ends.
    ExpectPoints(heap, {{100, 100}, {130, 100}, {160, 100}, {190, 100}}, "one curve");
    delete[] heap;
}

TEST(StrokeFitting, TheLeastSquaresCubicReproducesAParabolaAndFallsBackOnShortRuns)
{
    std::vector<POINT> arch;
    // y = x(100 - x)/100 is a whole number at multiples of 10 (x = 30 gives 21), so the integer
    // division loses nothing and the samples lie exactly on the parabola.
    for (int x = 0; x <= 100; x += 10) arch.push_back(POINT{x, x * (100 - x) / 100});
    POINT out[4];
    // The two indices are the first and last point of the run, both included. The parabola's
    // quadratic control point is (50, 50); raised to a cubic, the handles are (33.3, 33.3) and
    // (66.7, 33.3), which are stored cut to 33 and 66.
    Fit::GetBezier(0, (int)arch.size() - 1, arch.data(), out);
    ExpectPoints(out, {{0, 0}, {33, 33}, {66, 33}, {100, 0}}, "parabola");

    const std::vector<POINT> four = {{0, 0}, {5, 9}, {12, 3}, {20, 0}};
    // Four points are as many as a cubic has, so they come back as they are: (5, 9) and (12, 3)
    // become handles although the curve need not pass through them.
    Fit::GetBezier(0, 3, four.data(), out);
    ExpectPoints(out, four, "four points");

    // A closed run (ends equal) has no chord frame: the control points are spread over the run.
    const std::vector<POINT> loop = {{0, 0}, {10, 0}, {20, 10}, {10, 20}, {0, 10}, {-5, 5}, {0, 0}};
    // The handles are taken a third and two thirds along the indices: 6/3 = 2 and 4. Fitting along
    // the chord would have to divide by its length, which is zero here.
    Fit::GetBezier(0, 6, loop.data(), out);
    ExpectPoints(out, {loop[0], loop[2], loop[4], loop[6]}, "closed run");
}

TEST(StrokeFitting, TwoHalvesOfOneCurveMergeAndABentJointDoesNot)
{
    // These are the halves of (0,0) (0,80) (80,80) (80,0) cut at t = 0.5. Merging undoes the cut
    // by doubling the outer handles: 0 + 2*40 = 80 at the start, and likewise at the end. The
    // result is written over the first curve.
    POINT a[4] = {{0, 0}, {0, 40}, {20, 60}, {40, 60}};
    POINT b[4] = {{40, 60}, {60, 60}, {80, 40}, {80, 0}};
    ASSERT_EQ(esBezier3::LinkBezier(a, b, 1.0), 1);
    ExpectPoints(a, {{0, 0}, {0, 80}, {80, 80}, {80, 0}}, "merged");

    // One curve runs along x and the next along y, so the joint turns by a right angle. On refusal
    // the first curve must keep its points, since a caller goes on using it.
    POINT c[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    POINT d[4] = {{30, 0}, {30, 10}, {30, 20}, {30, 30}};
    EXPECT_EQ(esBezier3::LinkBezier(c, d, 2.0), 0);
    ExpectPoints(c, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, "unchanged");

    // The first curve ends at x = 41 while the second starts at 40. Even a tolerance of 5.0 does
    // not bridge a gap between the ends: the joint has to be one shared point.
    POINT apart[4] = {{0, 0}, {0, 40}, {20, 60}, {41, 60}};
    EXPECT_EQ(esBezier3::LinkBezier(apart, b, 5.0), 0);
}

TEST(StrokeFitting, AChainKeepsTheCurvesThatCannotMergeAndMergesTheRest)
{
    // A corner curve, then the two halves of the arch: only the last two merge.
    POINT chain[10] = {{-40, 0}, {-40, -20}, {-20, -20}, {0, 0}, {0, 40}, {20, 60}, {40, 60}, {60, 60}, {80, 40}, {80, 0}};
    // Curves in a chain share their joints, so 3 curves take 3*3 + 1 = 10 points and 2 take 7. At
    // (0, 0) the direction turns from (20, 20) to (0, 40), which blocks the first merge; the later
    // curves then close up in place.
    EXPECT_EQ(esBezier3::LinkBezier(chain, 10, -1.0), 7);
    const std::vector<POINT> want = {{-40, 0}, {-40, -20}, {-20, -20}, {0, 0}, {0, 80}, {80, 80}, {80, 0}};
    ExpectPoints(chain, want, "chain");
}

TEST(StrokeFitting, PenPathsOfCornersAndShortRunsBecomeLines)
{
    // corner runs parallel to pts: 1 for a clicked point, 0 for a dragged one. want lists only the
    // points, because all of these cases have to come back as line points.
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
        // types carries corner flags in and point kinds out: 0 opens the path, 1 is a line point,
        // 3 a curve point. A lone clicked point thus goes in as 1 and comes back as 0. Of the run
        // of three, only its last point (30, 12) survives.
        const int m = esBezier3::FitToBezierOrLine(pts, types, n, 3, 1);
        // This has to stop the test on a wrong count, since the comparisons after it read
        // want.size() points and m types.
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
    // The 41 dragged points start at (0, 0), so the first one repeats the clicked start; the fit
    // has to cope with that zero-length step.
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

    // The smallest possible result is 5: the start, one cubic's three points and the closing line
    // point. The upper bound shows that 43 input points were really reduced.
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
    // The wave swings points by 60 in both x and y while k drifts them by (10, -10). The points go
    // (10, 0), (80, 50), (150, 100), (100, 30), (50, -40), turning sharply at k = 2, 4, 6.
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
    // More than 11 points cannot fit in the arrays passed in, so both pointers must have been
    // replaced by larger blocks. The reads below and the delete[] calls at the end work on the new
    // ones.
    ASSERT_GT(m, n);
    EXPECT_EQ(types[0], 0);
    EXPECT_EQ(pts[m - 1].x, 400);
    for (int i = 1; i < m - 1; i++) EXPECT_EQ(types[i], 3) << i;
    delete[] pts;
    delete[] types;
}

// ---------------------------------------------------------------- thinning and smoothing

namespace
{
struct Thin : esBezier3
{
    using esBezier3::PartitionA;
};

// Runs one fitter on a private copy and returns its result as a vector. The count must be read
// together with the pointer as it stands after the call, because the result can be longer than the
// input (two points can become four).
std::vector<POINT> Thinned(const std::vector<POINT>& in, int tol, int smooth, int (*fit)(POINT*&, int, int, int))
{
    POINT* heap = HeapCopy(in);
    const int n = fit(heap, (int)in.size(), tol, smooth);
    // A negative count is taken as empty; without the max the range would end before it begins.
    std::vector<POINT> out(heap, heap + std::max(n, 0));
    delete[] heap;
    return out;
}

void ExpectSame(const std::vector<POINT>& got, const std::vector<POINT>& want, const char* what)
{
    // ASSERT leaves only this helper, not the calling test, but that is enough to keep
    // ExpectPoints from reading past a short result.
    ASSERT_EQ(got.size(), want.size()) << what;
    ExpectPoints(got.data(), want, what);
}
} // namespace

TEST(StrokeThinning, TheSplitKeepsThePointsThatStandOutOfTheirChord)
{
    using Case = estest::ThinningCase;
    std::vector<Case> cases = estest::StraightRowCases(0, 1);
    const Case own[] = {
        {"a bump of 1 within tol 2", {{0, 0}, {50, 1}, {100, 0}}, 2, 0, {{0, 0}, {100, 0}}},
        {"a bump of 1 beyond tol 0", {{0, 0}, {50, 1}, {100, 0}}, 0, 0, {{0, 0}, {50, 1}, {100, 0}}},
        {"a negative tolerance counts as its size", {{0, 0}, {50, 1}, {100, 0}}, -2, 0, {{0, 0}, {100, 0}}},
        // Of two points equally far from the chord the first is kept; the second then lies
        // within 2.43 of the new chord.
        {"equal distances", {{0, 0}, {10, 5}, {20, 5}, {30, 0}}, 3, 0, {{0, 0}, {10, 5}, {30, 0}}},
        {"a vertical chord measures along x", {{0, 0}, {3, 50}, {0, 100}}, 2, 0, {{0, 0}, {3, 50}, {0, 100}}},
        {"a vertical chord within tol", {{0, 0}, {3, 50}, {0, 100}}, 3, 0, {{0, 0}, {0, 100}}},
        // A closed stroke has no chord: the distance from its start, rounded (2.24 -> 2).
        {"a closed stroke rounds the distance", {{0, 0}, {2, 1}, {0, 0}}, 2, 0, {{0, 0}, {0, 0}}},
        {"a closed stroke keeps its far corner",
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
         12,
         0,
         {{0, 0}, {10, 10}, {0, 0}}},
        {"a closed stroke within tol 1",
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
         1,
         0,
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"one point", {{7, 8}}, 1, 1, {{7, 8}}},
        {"two points", {{7, 8}, {9, 9}}, 1, 0, {{7, 8}, {9, 9}}},
    };
    // The shared rows run first, then these, all through the same call. They fix the limit as
    // inclusive: an offset of 3 goes at tolerance 3 and stays at 2. In the closed stroke at
    // tolerance 12, (10, 10) is 14 from the start and stays, then (10, 0) is about 7 from the new
    // chord and goes.
    cases.insert(cases.end(), std::begin(own), std::end(own));
    for (const Case& c : cases) ExpectSame(Thinned(c.pts, c.tol, c.smooth, &esBezier3::FitToBezierA), c.want, c.what);
}

TEST(StrokeThinning, TheSplineThroughTheKeptPointsIsTheCardinalSplineTruncated)
{
    // Handles P_i +- (P_i+1 - P_i-1)/6, an end its own missing neighbour; truncated toward zero.
    ExpectSame(Thinned({{0, 0}, {50, 25}, {100, 0}}, 0, 1, &esBezier3::FitToBezierA),
               {{0, 0}, {8, 4}, {33, 25}, {50, 25}, {66, 25}, {91, 4}, {100, 0}}, "an arch");
    // Negative coordinates tell truncation from rounding down: the first handle is -50/6 = -8.33
    // and has to become -8, where a floor would give -9.
    ExpectSame(Thinned({{0, 0}, {-50, 25}, {-100, 0}}, 0, 1, &esBezier3::FitToBezierA),
               {{0, 0}, {-8, 4}, {-33, 25}, {-50, 25}, {-66, 25}, {-91, 4}, {-100, 0}}, "its mirror");
}

namespace
{
// A stroke whose every split keeps the point next to the stretch's start: zigzags of falling
// amplitude over a horizontal chord, so that the split is as deep as the stroke is long.
std::vector<POINT> FallingZigzag(int n)
{
    std::vector<POINT> pts = {{0, 0}};
    // For n = 4000 the inner points are (1, 15999), (2, -15998), (3, 15997) and so on. The nearest
    // remaining point is also the highest and on the opposite side, so it lies farthest from the
    // chord each time.
    for (int i = 1; i < n - 1; i++) pts.push_back(POINT{i, (i % 2 ? 1 : -1) * (4 * n - i)});
    pts.push_back(POINT{n, 0});
    return pts;
}

// A thread's start routine takes a single pointer, so the input and the result travel together.
// pts is borrowed, and the struct must outlive the thread.
struct SmallStackRun
{
    std::vector<POINT>* pts;
    int kept;
};

void* ThinOnSmallStack(void* arg)
{
    auto* run = static_cast<SmallStackRun*>(arg);
    // The marks' storage is on the heap, so the small stack is left to the split itself.
    std::vector<int> marks(run->pts->size(), 0);
    // The range is given by its first and last index, both included, and the return counts only
    // the inner points kept, not the two ends.
    run->kept = Thin::PartitionA(marks.data(), run->pts->data(), 0, (int)run->pts->size() - 1, 0);
    return nullptr;
}
} // namespace

TEST(StrokeThinning, ASplitAsDeepAsTheStrokeRunsOnASmallStack)
{
    std::vector<POINT> pts = FallingZigzag(4000);
    // Every inner point is kept, each one a level deeper than the one before.
    SmallStackRun run{&pts, -1};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // Far less than 4000 nested calls would take.
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 128 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, &ThinOnSmallStack, &run), 0);
    // kept may be read only after the join, which both waits for the thread and makes its write
    // visible here.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    // 4000 points less the two ends. With 128 KB for a depth of about 4000, one call per level
    // would have some 32 bytes each, so the split has to keep its pending stretches elsewhere.
    EXPECT_EQ(run.kept, 3998);
}

TEST(StrokeThinning, AHundredThousandPointStrokeKeepsEveryPointWithinTolOfItsChord)
{
    const int n = 100000;
    std::vector<POINT> stroke;
    // Five full waves of height 1000, one per 20000 points.
    for (int i = 0; i < n; i++)
        stroke.push_back(POINT{i, (LONG)(1000 * std::sin(2 * 3.14159265358979 * i / 20000))});
    // Smoothing is off, so the result is the kept points themselves with no handles between them,
    // which the walk below depends on.
    const std::vector<POINT> kept = Thinned(stroke, 3, 0, &esBezier3::FitToBezierA);
    ASSERT_GE(kept.size(), 10u);
    ASSERT_LT(kept.size(), 2000u);
    EXPECT_EQ(kept.front().x, 0);
    EXPECT_EQ(kept.back().x, n - 1);
    // The stroke runs along x, so each dropped point lies between the kept points around it.
    size_t k = 0;
    // Both lists rise in x, so k only moves forward and the walk stays linear. It stops at the
    // first kept point not left of p; a kept point is thus measured against a chord it ends, at
    // distance 0.
    for (const POINT& p : stroke)
    {
        while (k + 1 < kept.size() && kept[k + 1].x < p.x) k++;
        if (k + 1 >= kept.size()) break;
        EXPECT_LE(esBezier3::GetPtToLineOff(kept[k], kept[k + 1], p), 3.0) << p.x;
    }
}

TEST(StrokeThinning, AShortRunIsNotFittedIntoFourPlaces)
{
    for (int n = 1; n <= 3; n++)
    {
        const std::vector<POINT> pts = {{5, 5}, {9, 2}, {14, 7}};
        POINT* heap = HeapCopy(std::vector<POINT>(pts.begin(), pts.begin() + n));
        POINT* before = heap;
        EXPECT_EQ(esBezier3::FitToBezierB(heap, n, 3, 1), n) << n;
        // A cubic needs four places and this array has only n, so the call must return the count,
        // the pointer and the points untouched.
        EXPECT_EQ(heap, before) << n;
        ExpectPoints(heap, std::vector<POINT>(pts.begin(), pts.begin() + n), "unchanged");
        delete[] heap;
    }
}

TEST(StrokeThinning, MidpointsDistancesAndTheMidpointChain)
{
    struct Mid
    {
        POINT a, b;
        float t;
        POINT want;
    };
    // A half is added before truncation toward zero, on either side of zero.
    const Mid mids[] = {{{0, 0}, {10, 10}, 0.5f, {5, 5}},
                        {{0, 0}, {3, 3}, 0.5f, {2, 2}},
                        {{0, 0}, {-3, -3}, 0.5f, {-1, -1}},
                        {{10, 20}, {10, 20}, 0.3f, {10, 20}}};
    for (const Mid& m : mids)
    {
        // 3 * 0.5 + 0.5 = 2 gives 2, but -3 * 0.5 + 0.5 = -1 gives -1: halves go up on both sides
        // of zero, so a mirrored pair does not give mirrored midpoints.
        const POINT got = esBezier3::GetMidPoint(m.a, m.b, m.t);
        EXPECT_EQ(got.x, m.want.x) << m.b.x;
        EXPECT_EQ(got.y, m.want.y) << m.b.x;
    }

    struct Off
    {
        POINT a, b, p;
        double want;
    };
    const Off offs[] = {{{0, 0}, {10, 0}, {50, -7}, 7},
                        {{0, 0}, {0, 10}, {-4, 50}, 4},
                        {{3, 4}, {3, 4}, {0, 0}, 5},
                        {{0, 0}, {10, 10}, {10, 0}, std::sqrt(50.0)}};
    // The distance is to the endless line, not the segment: (50, -7) lies far beyond (10, 0) and
    // still measures 7. When both line points coincide there is no line, and the distance to that
    // point counts: (3, 4) to the origin is 5.
    for (const Off& o : offs) EXPECT_NEAR(esBezier3::GetPtToLineOff(o.a, o.b, o.p), o.want, 1e-9) << o.p.x;

    struct Chain
    {
        const char* what;
        std::vector<POINT> pts;
        float smooth;
        std::vector<POINT> want;
    };
    // For the smooth corner the midpoints are (50, 0) and (100, 50), and their line moved through
    // (100, 0) gives (75, -25) and (125, 25). Adding a half and truncating turns -25 into -24 but
    // leaves 75, 125 and 25 alone.
    const Chain chains[] = {
        {"two points", {{0, 0}, {90, 30}}, 0.5f, {{0, 0}, {0, 0}, {90, 30}, {90, 30}}},
        {"three points, sharp", {{0, 0}, {100, 0}, {100, 100}}, 0, {{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 100}, {100, 100}}},
        // The handles on the parallel to the midpoints' line through the corner.
        {"three points, smooth", {{0, 0}, {100, 0}, {100, 100}}, 1, {{0, 0}, {0, 0}, {75, -24}, {100, 0}, {125, 25}, {100, 100}, {100, 100}}},
    };
    for (const Chain& c : chains)
    {
        const int n = (int)c.pts.size();
        // n points plus two handles for each of the n - 1 spans make 3n - 2: 4 for two points, 7
        // for three. The count must match exactly; 6 and 8 are refused below.
        std::vector<POINT> out(3 * n - 2);
        ASSERT_EQ(esBezier3::MackBezier(c.pts.data(), n, out.data(), 3 * n - 2, c.smooth), 1) << c.what;
        ExpectSame(out, c.want, c.what);
    }

    struct Refused
    {
        const char* what;
        int n;
        int outCount;
        float smooth;
    };
    const POINT three[3] = {{0, 0}, {100, 0}, {100, 100}};
    // One point with room for 3*1 - 2 = 1 has a matching count, so it is refused for being a
    // single point. NaN compares false with both 0 and 1, so a test for "below 0 or above 1" alone
    // would let it through.
    const Refused refused[] = {{"one point", 1, 1, 0.5f},       {"room for one more", 3, 8, 0.5f},
                               {"room for one less", 3, 6, 0.5f}, {"smoothness below 0", 3, 7, -0.1f},
                               {"smoothness above 1", 3, 7, 1.1f}, {"smoothness not a number", 3, 7, std::nanf("")}};
    for (const Refused& r : refused)
    {
        // Eight places cover the largest count claimed, and the -1 filling shows whether a refused
        // call wrote anything.
        std::vector<POINT> out(8, POINT{-1, -1});
        EXPECT_EQ(esBezier3::MackBezier(three, r.n, out.data(), r.outCount, r.smooth), 0) << r.what;
        EXPECT_EQ(out[0].x, -1) << r.what;
    }
}

TEST(StrokeThinning, TheMidpointMethodSmoothsTheKeptPoints)
{
    ExpectSame(Thinned({{0, 0}, {50, 1}, {100, 0}}, 2, 1, &esBezier3::FitAggBezier),
               {{0, 0}, {0, 0}, {100, 0}, {100, 0}}, "two kept");
    // (50, 1) is nearly on the line from (0, 0) to (100, 0), yet it stays: (100, 0) is split off
    // first, and from the chord (100, 0) to (100, 100) it is 50 away.
    ExpectSame(Thinned({{0, 0}, {100, 0}, {50, 1}, {100, 100}}, 2, 0, &esBezier3::FitAggBezier),
               {{0, 0}, {100, 0}, {50, 1}, {100, 100}}, "all kept, not smoothed");
    // Three points come back as seven, so the array is replaced. Halfway from the corner to (75,
    // -25) is (87.5, -12.5), which the added half turns into (88, -12); the other side, (112.5,
    // 12.5), becomes (113, 13).
    const std::vector<POINT> smooth = Thinned({{0, 0}, {100, 0}, {100, 100}}, 0, 1, &esBezier3::FitAggBezier);
    // Smoothness 0.5: the handles halfway between the corner and the parallel's points.
    ExpectSame(smooth, {{0, 0}, {0, 0}, {88, -12}, {100, 0}, {113, 13}, {100, 100}, {100, 100}}, "three kept");
    ExpectSame(Thinned({{4, 4}, {8, 8}}, 2, 1, &esBezier3::FitAggBezier), {{4, 4}, {4, 4}, {8, 8}, {8, 8}}, "two points");
}
