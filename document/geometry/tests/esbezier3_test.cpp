// One cubic's box, point test and bounds; two cubics meeting; intervals near a point.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "base/zgeometry.h"
#include "document/geometry/esbezier3.h"

using Gdiplus::PointF;

namespace
{
using Cubic = std::vector<PointF>;

// The handles are not at the thirds, so x does not grow evenly with t, but they are symmetric
// about 50, which puts x = 50 at t = 0.5. Many expected parameters below rest on that.
const Cubic kFlat = {{0, 0}, {30, 0}, {70, 0}, {100, 0}};

// t1 is the parameter on the first curve handed to the constructor, t2 on the second; swapping the
// curves would swap them.
struct Entry
{
    float x, y;
    double t1, t2;
};

struct Case
{
    const char* what;
    Cubic b;
    eBEState state;
    std::vector<Entry> entries;
};

// Reaches the protected steps and the entry store.
struct Probe : esBezierEntersect
{
    using esBezierEntersect::add_entersect;
    using esBezierEntersect::esBezierEntersect;
    using esBezierEntersect::m_arResults;
};
} // namespace

// The straight curve along y = 0 against copies, parts and crossings of itself: the state and
// the entries in the order found.
TEST(BezierMeeting, StraightCurvesGiveTheStateAndEntriesOfEachKindOfMeeting)
{
    // Curves that coincide report the two ends of their shared stretch. The first half ends at x =
    // 50, which is t1 = 0.5 on the whole curve and t2 = 1 on the part. For the curve 3 units off,
    // the entries still lie on the first curve, at y = 0.
    const std::vector<Case> cases = {
        {"itself", kFlat, eBESame, {{0, 0, 0, 0}, {100, 0, 1, 1}}},
        {"reversed", {{100, 0}, {70, 0}, {30, 0}, {0, 0}}, eBEReverse, {{0, 0, 0, 1}, {100, 0, 1, 0}}},
        {"3 units off still matches", {{0, 3}, {30, 3}, {70, 3}, {100, 3}}, eBESame, {{0, 0, 0, 0}, {100, 0, 1, 1}}},
        {"its first half", {{0, 0}, {15, 0}, {32.5f, 0}, {50, 0}}, eBEOverlap, {{0, 0, 0, 0}, {50, 0, 0.5, 1}}},
        {"a vertical crossing", {{50, -50}, {50, -20}, {50, 20}, {50, 50}}, eBEIntersect, {{50, 0, 0.5, 0.5}}},
        {"boxes apart", {{0, 40}, {30, 40}, {70, 40}, {100, 40}}, eBENone, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The constructor does all the work; the getters only read the finished result.
        const esBezierEntersect cut(kFlat.data(), c.b.data());
        EXPECT_EQ(cut.GetState(), c.state);
        // Must stop on a wrong count: an index past the end yields zeros, which could pass for a
        // real entry at the origin.
        ASSERT_EQ(cut.GetEntersectCount(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); i++)
        {
            const BEZIER_ENTERSECT e = cut.GetEntersect((unsigned)i);
            EXPECT_NEAR(e.x, c.entries[i].x, 1e-3) << i;
            EXPECT_NEAR(e.y, c.entries[i].y, 1e-3) << i;
            EXPECT_NEAR(e.t1, c.entries[i].t1, 1e-4) << i;
            EXPECT_NEAR(e.t2, c.entries[i].t2, 1e-4) << i;
        }
    }
}

TEST(BezierMeeting, AnEntryPastTheCountIsAllZeros)
{
    const Cubic reversed = {{100, 0}, {70, 0}, {30, 0}, {0, 0}};
    const esBezierEntersect cut(kFlat.data(), reversed.data());
    ASSERT_EQ(cut.GetEntersectCount(), 2u);
    // An index beyond the two entries is answered with a zeroed entry instead of a read outside
    // the store.
    const BEZIER_ENTERSECT e = cut.GetEntersect(5);
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.y, 0);
    EXPECT_EQ(e.t1, 0);
    EXPECT_EQ(e.t2, 0);
    EXPECT_EQ(e.dist, 0);

    const esBezierEntersect none(nullptr, kFlat.data());
    EXPECT_EQ(none.GetState(), eBENone);
    EXPECT_EQ(none.GetEntersectCount(), 0u);
    // One NaN coordinate is enough to give up the meeting. Comparisons with NaN are false, so box
    // tests alone could not be relied on to reject it.
    const Cubic broken = {{0, 0}, {NAN, 0}, {70, 0}, {100, 0}};
    const esBezierEntersect nan(kFlat.data(), broken.data());
    EXPECT_EQ(nan.GetState(), eBENone);
    EXPECT_EQ(nan.GetEntersectCount(), 0u);
}

TEST(BezierMeeting, EntriesWithinAFifthOfATenthKeepTheCloserOneAndSnapToTheEnds)
{
    // A curve 900 units away meets nothing, so the store starts empty and holds just what is added
    // by hand below.
    const Cubic far = {{0, 900}, {30, 900}, {70, 900}, {100, 900}};
    Probe p(kFlat.data(), far.data());
    ASSERT_EQ(p.GetEntersectCount(), 0u);
    // The arguments are x, y, t1, t2 and the distance between the curves. Entries merge when both
    // parameters are close: here 0.04 apart merges, while 0.14 in t1 alone, as in the fifth call,
    // makes a separate entry.
    p.add_entersect(1, 1, 0.30, 0.60, 2.0);
    p.add_entersect(2, 2, 0.34, 0.64, 0.5); // closer: replaces
    p.add_entersect(3, 3, 0.31, 0.61, 1.0); // farther: dropped
    p.add_entersect(4, 4, 0.36, 0.60, 0.1); // near the kept 0.34, 0.64: replaces it
    p.add_entersect(5, 5, 0.50, 0.60, 0.1);
    // Parameters a millionth outside or inside the range must become exactly 0 and 1, so the
    // checks below can compare without a tolerance.
    p.add_entersect(6, 6, -1e-6, 1 - 1e-6, 0.1);
    ASSERT_EQ(p.GetEntersectCount(), 3u);
    // A replacement takes over the old entry's place, so the order of first finding is kept.
    EXPECT_EQ(p.GetEntersect(0).x, 4);
    EXPECT_EQ(p.GetEntersect(0).t1, 0.36);
    EXPECT_EQ(p.GetEntersect(1).t1, 0.5);
    EXPECT_EQ(p.GetEntersect(2).t1, 0);
    EXPECT_EQ(p.GetEntersect(2).t2, 1);

    // A copy keeps everything, its store sized in whole steps of 64.
    const Probe copy(p);
    EXPECT_EQ(copy.GetEntersectCount(), 3u);
    EXPECT_EQ(copy.m_arResults.GetCapacity(), 64u);
    EXPECT_EQ(copy.GetEntersect(1).x, 5);
}

// Curved curves: every entry lies on both curves at its two parameters.
TEST(BezierMeeting, CurvedCrossingsAndTouchingEndsLieOnBothCurves)
{
    // At t = 0.5 the arch is at x = (300 + 900 + 400)/8 = 200 and y = (600 + 600)/8 = 150, its
    // top, which is where the third case starts.
    const Cubic arch = {{0, 0}, {100, 200}, {300, 200}, {400, 0}};
    struct Curved
    {
        const char* what;
        Cubic b;
        unsigned count;
    };
    const std::vector<Curved> cases = {
        {"a wave through the arch twice", {{-20, 100}, {150, 40}, {250, 160}, {420, 100}}, 2},
        {"an S across it once", {{200, -50}, {400, 100}, {0, 100}, {200, 250}}, 1},
        // Its start lies on the arch's top: the end test finds it, the chords need not.
        {"a curve starting on the arch", {{200, 150}, {250, 250}, {300, 300}, {350, 400}}, 1},
    };
    const esBezier3 a(arch.data());
    for (const Curved& c : cases)
    {
        SCOPED_TRACE(c.what);
        const esBezierEntersect cut(arch.data(), c.b.data());
        EXPECT_EQ(cut.GetState(), eBEIntersect);
        ASSERT_EQ(cut.GetEntersectCount(), c.count);
        const esBezier3 b(c.b.data());
        for (unsigned i = 0; i < c.count; i++)
        {
            const BEZIER_ENTERSECT e = cut.GetEntersect(i);
            // Both curves are evaluated anew at the reported parameters, so an entry with a right
            // position but a wrong t1 or t2 fails as well.
            const PointF pa = a.GetPoint(e.t1), pb = b.GetPoint(e.t2);
            EXPECT_NEAR(pa.X, e.x, 0.5);
            EXPECT_NEAR(pa.Y, e.y, 0.5);
            EXPECT_NEAR(pb.X, e.x, 0.5);
            EXPECT_NEAR(pb.Y, e.y, 0.5);
            EXPECT_LT(e.dist, 0.5);
        }
    }
}

TEST(BezierMeeting, CurvesRunningSideBySideStayBoundedWithoutCoincidence)
{
    // One unit apart along their length: too far for one curve, near enough that many piece
    // boxes meet. The halving stops at 1024 pieces and finds no crossing.
    const Cubic a = {{0, 0}, {100, 200}, {300, 200}, {400, 0}};
    // Shifted by 3 units this curve still counts as the same one, while the copy shifted by 8 does
    // not. The allowed gap lies between the two.
    const Cubic b = {{0, 3}, {100, 203}, {300, 203}, {400, 3}};
    const Cubic c = {{0, 8}, {100, 208}, {300, 208}, {400, 8}};
    const esBezierEntersect same(a.data(), b.data());
    EXPECT_EQ(same.GetState(), eBESame);
    const esBezierEntersect beside(a.data(), c.data());
    EXPECT_EQ(beside.GetState(), eBENone);
    EXPECT_EQ(beside.GetEntersectCount(), 0u);
}

TEST(BezierCurve, PointTestsFindTheStartAndRefuseAPointOutsideTheBox)
{
    const esBezier3 z(kFlat.data());
    // The box is that of the control points, 0 to 100 by 0 to 0, widened by 5 on each side.
    // Without the margin a flat curve would have a box of no height and refuse points just beside
    // it.
    EXPECT_EQ(z.m_fMinX, -5);
    EXPECT_EQ(z.m_fMaxX, 105);
    EXPECT_EQ(z.m_fMinY, -5);
    EXPECT_EQ(z.m_fMaxY, 5);
    double t = -1;
    EXPECT_EQ(z.IsPtInLine(PointF(0, 0), t, 2), 1);
    EXPECT_EQ(t, 0);
    // y = 10 lies outside the box, so it is refused early; (50, 3) further down is inside the box
    // and is refused for being more than 2 from the curve.
    EXPECT_EQ(z.IsPtInLine(PointF(50, 10), t, 2), 0);
    // x(t) = 90t + 30t² − 20t³ is 50 at t = 0.5.
    EXPECT_EQ(z.IsPtInLine(PointF(50, 1), t, 2), 1);
    EXPECT_NEAR(t, 0.5, 1e-4);
    EXPECT_EQ(z.IsPtInLine(PointF(50, 3), t, 2), 0);
    EXPECT_EQ(z.GetPoint(0.5).X, 50);
    EXPECT_EQ(z[3].X, 100);
    EXPECT_EQ(z.GetPoints()[1].X, 30);
}

TEST(BezierCurve, BoundsCountTheExtremesNotTheControlPoints)
{
    // x(t) = 300t - 300t² peaks at 75 for t = 0.5, well short of the handles at 100. y(t) = -30t +
    // 210t² - 80t³ dips to about -1.1 near t = 0.075, hence the top of -1 and not -10. As x3 is 0,
    // the slope of x is linear, and solving for its zero must not divide by x3.
    const Cubic c = {{0, 0}, {100, -10}, {100, 50}, {0, 100}};
    double x0, x1, x2, x3, y0, y1, y2, y3;
    // None of the expected sides is 9, so a side left unwritten would show.
    RECT r{9, 9, 9, 9};
    esBezier3::MakeParams(c.data(), x0, x1, x2, x3, y0, y1, y2, y3, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, -1);
    EXPECT_EQ(r.right, 75);
    EXPECT_EQ(r.bottom, 100);
    EXPECT_EQ(x1, 300);
    EXPECT_EQ(x2, -300);
    EXPECT_EQ(x3, 0);
    EXPECT_EQ(y3, -80);

    // A path of two curves grows the rectangle it is given; a third curve cut short after its
    // control points adds nothing past the last whole one.
    const POINT path[9] = {{0, 0}, {100, -10}, {100, 50}, {0, 100}, {0, 150}, {-50, 150}, {-40, 200}, {-500, 500},
                           {-500, 500}};
    zRect rc(0, 0, 0, 0);
    // Seven points are two whole curves. The second has x(t) = -150t² + 110t³, lowest at about -41
    // near t = 0.91, so the left side passes the end at -40 but stays short of the handle at -50.
    esBezier3::UnionBounds(path, 7, rc);
    EXPECT_EQ(rc.right, 75);
    EXPECT_EQ(rc.top, -1);
    EXPECT_EQ(rc.bottom, 200);
    EXPECT_LT(rc.left, -20);
    EXPECT_GT(rc.left, -50);
    zRect cut(0, 0, 0, 0);
    // The two extra points are handles with no end point; counting them would pull the left side
    // toward -500.
    esBezier3::UnionBounds(path, 9, cut);
    EXPECT_EQ(cut.left, rc.left);
    EXPECT_EQ(cut.bottom, 200);
}

TEST(BezierIntervals, APointAtTheStartYieldsTheFirstThirtySecond)
{
    esgeom::esBezierBox box;
    EXPECT_EQ(box.GetMiniBezier(), nullptr);
    EXPECT_EQ(box.CreateMiniBeziers(kFlat.data(), PointF(0, 0), 0), 1);
    int first = 0, count = 0;
    for (const esgeom::esLittleBezier* r = box.GetMiniBezier(); r; r = r->m_pNext, count++)
    {
        EXPECT_NEAR(r->m_t1 - r->m_t0, 0.03125, 1e-12);
        // 1/32 is a power of two and exact in a double, so the start interval can be compared with
        // ==.
        if (r->m_t0 == 0 && r->m_t1 == 0.03125) first = 1;
    }
    EXPECT_TRUE(first);
    // A second call adds to the list; a point far away adds nothing.
    EXPECT_EQ(box.CreateMiniBeziers(kFlat.data(), PointF(0, 500), 1), 1);
    int again = 0;
    for (const esgeom::esLittleBezier* r = box.GetMiniBezier(); r; r = r->m_pNext) again++;
    EXPECT_EQ(again, count);
    EXPECT_EQ(box.CreateMiniBeziers(kFlat.data(), PointF(100, 0), 0), 1);
    // The interval ending at 1 is at the head after the third call, ahead of those from the first,
    // so new ones go in front. GetT gives the middle of an interval, here 1 - 1/64.
    EXPECT_EQ(box.GetMiniBezier()->m_t1, 1.0);
    EXPECT_NEAR(box.GetMiniBezier()->GetT(), 1 - 0.03125 / 2, 1e-12);

    esgeom::esBezierBox none;
    EXPECT_EQ(none.CreateMiniBeziers(kFlat.data(), PointF(50, 20), 2), 0);
}

TEST(BezierIntervals, PairsOfCrossingCurvesHoldTheCrossing)
{
    const Cubic vertical = {{50, -50}, {50, -20}, {50, 20}, {50, 50}};
    esgeom::esBezierBox box;
    ASSERT_EQ(box.CreateMiniBeziers(kFlat.data(), vertical.data()), 1);
    int holds = 0;
    for (const esgeom::esLittleBezier* r = box.GetMiniBezier(); r; r = r->m_pNext)
    {
        EXPECT_NEAR(r->m_t1 - r->m_t0, 0.03125, 1e-12);
        EXPECT_NEAR(r->m_u1 - r->m_u0, 0.03125, 1e-12);
        // The curves cross at t = 0.5 on both, which is the border between two intervals of 1/32.
        // Both comparisons include the border, so a pair on either side of it counts.
        if (r->m_t0 <= 0.5 && r->m_t1 >= 0.5 && r->m_u0 <= 0.5 && r->m_u1 >= 0.5) holds = 1;
    }
    EXPECT_TRUE(holds);
    const Cubic far = {{0, 900}, {30, 900}, {70, 900}, {100, 900}};
    esgeom::esBezierBox apart;
    EXPECT_EQ(apart.CreateMiniBeziers(kFlat.data(), far.data()), 0);
}
