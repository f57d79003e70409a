// The construction queries over items picked through the snap manager.
#include <gtest/gtest.h>

#include <cmath>

#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapitem.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"
#include "document/geometry/tests/snapprobe_fixture.h"

using Gdiplus::PointF;
using snaptest::ExpectNear;

namespace
{
// Drives one snap manager through short picking sequences and checks what its construction queries
// compute from the picks. A cycle starts by placing the pointer and opening the snap range, then a
// point or line is taken, and a type change with ES_SAVE_END stores it so that the next cycle can
// supply another. The queries combine the stored picks with the current one, and many also read a
// pointer position that they overwrite with the result. The numeric parameter they use is static,
// so the fixture sets it before a test and puts it back afterwards.
class SnapQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        esSnapManager::SetSnapOption(0x0FFFFFFE);
        esSnapManager::SetParam(4000);
    }
    void TearDown() override { esSnapManager::SetParam(4000); }

    // A cycle of point snapping at p, its point saved last.
    void SavePoint(POINT p)
    {
        // A manager already picking points skips InitSnap, so a second SavePoint adds to the first
        // instead of starting the construction again.
        if (mgr.GetSnapType() != 1) mgr.InitSnap(1, 0);
        Cycle(p);
        mgr.OnEndSnap(zRect(), 0, nullptr);
        // A failed ASSERT here leaves this helper but not the calling test, which runs on with a
        // pick short.
        ASSERT_EQ(mgr.SetSnapType(1, ES_SAVE_END), 1);
    }
    void Cycle(POINT p, int range = 10)
    {
        mgr.Initialize(nullptr, nullptr, zPoint(p), 0, PointF(), 0);
        mgr.OnBeginSnap(range);
    }
    // The line a-b picked under the pointer in a line-picking step.
    void PickLine(POINT at, POINT a, POINT b, WORD type = 0x10)
    {
        // The type is compared under the mask 0x77, so repeated picks of one kind do not switch
        // type again: 0x10 & 0x77 is 0x10, and a manager already there is left alone.
        if (mgr.GetSnapType() != (type & 0x77)) mgr.SetSnapType(type, ES_SAVE_NONE);
        Cycle(at);
        const POINT pts[2] = {a, b};
        mgr.SnapLines(pts, 2, 0x1000);
        // The line stays the current item, number 0, and is not saved. This holds only if `at`
        // lies within the cycle's range of 10 from the segment.
        ASSERT_NE(mgr.GetSnapItem(0), nullptr);
    }
    void SaveLine(POINT at, POINT a, POINT b)
    {
        PickLine(at, a, b);
        ASSERT_EQ(mgr.SetSnapType(0x10, ES_SAVE_END), 1);
    }

    // Googletest builds a new fixture for each test, so saved picks do not carry over, unlike the
    // static option and parameter.
    esSnapManager mgr;
};
} // namespace

TEST_F(SnapQueryTest, DivisionPointsLieBetweenTheTwoPointsAndOnePartMirrorsTheSecond)
{
    SavePoint(POINT{300, 0});
    SavePoint(POINT{0, 0});
    esSnapManager::SetParam(3);
    PointF io(300, 0);
    // Three parts put the candidates at x = 100 and 200. The end points are not among them, so a
    // pointer right on (300, 0) still gets 200.
    ASSERT_EQ(mgr.GetFDPoint(io), 1);
    ExpectNear(io, PointF(200, 0), 1e-4);
    io = PointF(90, 40);
    ASSERT_EQ(mgr.GetFDPoint(io), 1);
    ExpectNear(io, PointF(100, 0), 1e-4);
    esSnapManager::SetParam(1);
    io = PointF(5, 5);
    ASSERT_EQ(mgr.GetFDPoint(io), 1);
    // The last saved point is mirrored through the first: 2 * 300 - 0 = 600, however far away the
    // pointer is.
    ExpectNear(io, PointF(600, 0), 1e-4);
    esSnapManager::SetParam(0);
    EXPECT_EQ(mgr.GetFDPoint(io), 0);
}

TEST_F(SnapQueryTest, AnAnglePointLiesOnTheRayOnThePointersSideAndNeedsDistance)
{
    SavePoint(POINT{0, 0});
    SavePoint(POINT{100, 0});
    // Angles are in hundredths of a degree, so these are 90 and 270. Both give the same point
    // because the pointer's side of the base line decides the direction, while its distance from
    // the first point is kept.
    for (long angle : {9000L, 27000L})
    {
        esSnapManager::SetParam(angle);
        PointF io(50, 200);
        ASSERT_EQ(mgr.GetAnglePoint(io, nullptr), 1) << angle;
        const float d = (float)std::hypot(50.0, 200.0);
        ExpectNear(io, PointF(0, d), 1e-3);
        io = PointF(50, -200);
        ASSERT_EQ(mgr.GetAnglePoint(io, nullptr), 1) << angle;
        ExpectNear(io, PointF(0, -d), 1e-3);
    }
    esSnapManager::SetParam(4500);
    PointF io(0, 100);
    ASSERT_EQ(mgr.GetAnglePoint(io, nullptr), 1);
    ExpectNear(io, PointF(70.71f, 70.71f), 1e-2);
    PointF near(0, 99);
    // The pointer is 99 from the corner and is refused, where 100 was accepted above; the refused
    // position stays unchanged.
    EXPECT_EQ(mgr.GetAnglePoint(near, nullptr), 0);
    ExpectNear(near, PointF(0, 99), 0);
}

TEST_F(SnapQueryTest, APerpendicularNeedsItsFootMoreThanTenFromThePoint)
{
    PointF io(10, 0);
    EXPECT_EQ(mgr.GetVertical_Sub(PointF(0, 0), PointF(0, 0), PointF(0, 100), io, nullptr), 0);
    ExpectNear(io, PointF(10, 0), 0);
    io = PointF(10.5f, 7);
    EXPECT_EQ(mgr.GetVertical_Sub(PointF(0, 0), PointF(0, 0), PointF(0, 100), io, nullptr), 1);
    ExpectNear(io, PointF(10.5f, 0), 1e-5);
    // Both line points coincide, so there is no direction to be perpendicular to.
    EXPECT_EQ(mgr.GetVertical_Sub(PointF(0, 0), PointF(3, 3), PointF(3, 3), io, nullptr), 0);

    // The bisector of two saved points, and the perpendicular at the first.
    SavePoint(POINT{0, 0});
    SavePoint(POINT{100, 0});
    io = PointF(80, 60);
    ASSERT_EQ(mgr.GetCVertPoint(io, nullptr), 1);
    ExpectNear(io, PointF(50, 60), 1e-4);
    io = PointF(30, 80);
    ASSERT_EQ(mgr.GetVLinePoint(io, nullptr), 1);
    ExpectNear(io, PointF(0, 80), 1e-4);
}

TEST_F(SnapQueryTest, TheBisectorRunsFromThePointersDistanceToTheCrossing)
{
    SaveLine(POINT{500, 0}, POINT{0, 0}, POINT{1000, 0});
    SaveLine(POINT{0, 500}, POINT{0, 0}, POINT{0, 1000});
    PointF a, b;
    ASSERT_EQ(mgr.GetMeanLine(PointF(300, 400), a, b, nullptr), 1);
    // The pointer is 500 from the crossing, and 500 / √2 = 353.553 along each axis puts a at that
    // distance on the diagonal.
    ExpectNear(a, PointF(353.553f, 353.553f), 1e-2);
    ExpectNear(b, PointF(0, 0), 1e-3);
    EXPECT_EQ(mgr.GetMeanLine(PointF(0, 9), a, b, nullptr), 0);
}

TEST_F(SnapQueryTest, AFarCrossingEndsTheBisectorAtTheFarthestLineBetweenTheSegments)
{
    SaveLine(POINT{500, 0}, POINT{100, 0}, POINT{1000, 0});
    SaveLine(POINT{0, 500}, POINT{0, 100}, POINT{0, 1000});
    PointF a, b;
    ASSERT_EQ(mgr.GetMeanLine(PointF(300, 400), a, b, nullptr), 1);
    // The far ends' joining line meets the bisector at (500, 500), about 207 from a; the near
    // ends' line meets it at (50, 50), about 429 away, and so wins.
    ExpectNear(a, PointF(353.553f, 353.553f), 1e-2);
    // The crossing lies off both segments: the piece ends on the line joining their near ends,
    // the joining line crossed farthest from a.
    ExpectNear(b, PointF(50, 50), 1e-2);
}

TEST_F(SnapQueryTest, ACircleByCentreNeedsItsRimMoreThanTenAway)
{
    SavePoint(POINT{0, 0});
    Cycle(POINT{10, 0});
    // The rim point is left as the current pick, unsaved, so the next cycle replaces it while the
    // centre stays stored.
    mgr.OnEndSnap(zRect(), 0, nullptr);
    PointF centre, pt;
    EXPECT_EQ(mgr.Get1QCircle(centre, pt, nullptr), 0);
    Cycle(POINT{11, 0});
    mgr.OnEndSnap(zRect(), 0, nullptr);
    ASSERT_EQ(mgr.Get1QCircle(centre, pt, nullptr), 1);
    ExpectNear(centre, PointF(0, 0), 0);
    ExpectNear(pt, PointF(11, 0), 0);

    // A picked line for the rim: the contact point from the centre; too near drops the line.
    mgr.SetSnapType(0x10, ES_SAVE_NONE);
    PickLine(POINT{50, 20}, POINT{-100, 20}, POINT{100, 20});
    ASSERT_EQ(mgr.Get1QCircle(centre, pt, nullptr), 1);
    ExpectNear(pt, PointF(0, 20), 1e-4);
    PickLine(POINT{50, 5}, POINT{-100, 5}, POINT{100, 5});
    EXPECT_EQ(mgr.Get1QCircle(centre, pt, nullptr), 0);
    EXPECT_EQ(mgr.GetSnapItem(0), nullptr);
}

TEST_F(SnapQueryTest, AMirrorPointIsReflectedInThePickedLine)
{
    SavePoint(POINT{0, 10});
    mgr.SetSnapType(0x10, ES_SAVE_NONE);
    PickLine(POINT{50, 0}, POINT{-100, 0}, POINT{100, 0});
    PointF out;
    ASSERT_EQ(mgr.GetMirrPoint(out), 1);
    ExpectNear(out, PointF(0, -10), 1e-5);
}

TEST_F(SnapQueryTest, AFilletAndTheLineQueriesReadTheFirstSavedLine)
{
    SaveLine(POINT{50, 0}, POINT{0, 0}, POINT{100, 0});
    PickLine(POINT{0, 50}, POINT{0, 0}, POINT{0, 100});
    esSnapManager::SetParam(10);
    PointF centre;
    float a1 = 0, a2 = 0;
    ASSERT_EQ(mgr.GetArcRound(PointF(30, 30), centre, a1, a2, nullptr), 1);
    // The centre lies one radius from each axis, on the pointer's side of both.
    ExpectNear(centre, PointF(10, 10), 1e-5);
    EXPECT_EQ(mgr.IsLineInersction(), 1);
    PointF mid;
    ASSERT_EQ(mgr.GetLineCenterPos(mid), 1);
    // This is the middle of the picked line; the saved one would give (50, 0).
    ExpectNear(mid, PointF(0, 50), 0);

    PointF out(60, 40);
    ASSERT_EQ(mgr.GetPingPoint(PointF(0, 50), out, nullptr), 1);
    // The result runs parallel to the saved horizontal line through (0, 50), taking its x from the
    // pointer.
    ExpectNear(out, PointF(60, 50), 1e-5);
    PointF a(10, 30), b;
    esSnapManager::SetParam(100);
    ASSERT_EQ(mgr.GetPingLine(a, b, nullptr), 1);
    // The saved line's start is shifted 100 towards the pointer's side. A parallel to the picked
    // vertical line would have moved in x.
    ExpectNear(a, PointF(0, 100), 1e-4);
    PointF on(40, 3);
    ASSERT_EQ(mgr.GetPointOfOnLine(on), 1);
    ExpectNear(on, PointF(40, 0), 1e-5);

    // A circle asked of a line: the line goes.
    PointF tangent;
    EXPECT_EQ(mgr.GetTangentPoint(PointF(0, 0), tangent), 0);
    EXPECT_EQ(mgr.GetSnapItem(0), nullptr);
}

TEST_F(SnapQueryTest, AParallelTangentWithoutItsSavedCircleAnswersNothing)
{
    SavePoint(POINT{0, 0});
    PointF a, b;
    // The one saved item is a point, so there is no circle to be parallel to.
    EXPECT_EQ(mgr.GetHTangent(a, b, nullptr), 0);
}

TEST_F(SnapQueryTest, ThreePointsGiveTheirCircleAndALineFailureKeepsTheLastOne)
{
    SavePoint(POINT{100, 0});
    SavePoint(POINT{0, 100});
    Cycle(POINT{-100, 0});
    mgr.OnEndSnap(zRect(), 0, nullptr);
    PointF centre;
    float r = 0;
    ASSERT_EQ(mgr.Get3QCircle(centre, r, nullptr), 1);
    ExpectNear(centre, PointF(0, 0), 1e-3);
    EXPECT_NEAR(r, 100, 1e-3);
    // In line with the two saved points: no circle, the last one stays.
    Cycle(POINT{200, -100});
    mgr.OnEndSnap(zRect(), 0, nullptr);
    // Junk values show that the failing call writes the last circle back into its arguments rather
    // than leaving them alone.
    centre = PointF(7, 7);
    r = 1;
    EXPECT_EQ(mgr.Get3QCircle(centre, r, nullptr), 0);
    ExpectNear(centre, PointF(0, 0), 1e-3);
    EXPECT_NEAR(r, 100, 1e-3);
}

TEST_F(SnapQueryTest, ACircleOfGivenRadiusTouchesOneOrTwoPickedLines)
{
    SaveLine(POINT{50, 0}, POINT{0, 0}, POINT{100, 0});
    mgr.SetSnapType(1, ES_SAVE_NONE);
    Cycle(POINT{40, 30});
    mgr.OnEndSnap(zRect(), 0, nullptr);
    PointF centre;
    float r = 20;
    ASSERT_EQ(mgr.Get2QCircle_(centre, r, nullptr), 1);
    // The centre is 20 above the line, straight over the foot of the pointer at x = 40.
    ExpectNear(centre, PointF(40, 20), 1e-4);

    // A second line: the centre sits in the corner nearest the pointer.
    mgr.SetSnapType(0x10, ES_SAVE_NONE);
    PickLine(POINT{5, 60}, POINT{0, 0}, POINT{0, 100});
    ASSERT_EQ(mgr.Get2QCircle_(centre, r, nullptr), 1);
    // Radius 20 allows centres at (±20, ±20). From (5, 60), the one at (20, 20) is about 43 away
    // and (-20, 20) about 47.
    ExpectNear(centre, PointF(20, 20), 1e-3);
}

TEST_F(SnapQueryTest, AngleMarksSitOnTheCircleAboutTheCornerOnThePickedSides)
{
    SavePoint(POINT{1000, 100});
    mgr.SetSnapType(0x10, ES_SAVE_NONE);
    SaveLine(POINT{1500, 2}, POINT{0, 0}, POINT{2000, 0});
    PickLine(POINT{2, 1500}, POINT{0, 0}, POINT{0, 2000});
    esSnapManager::SetParam(500);
    POINT corner[3];
    ASSERT_EQ(mgr.GetVertAngle(PointF(100, 1000), corner, nullptr), 1);
    EXPECT_EQ(corner[0], (POINT{500, 0}));
    EXPECT_EQ(corner[1], (POINT{500, 500}));
    EXPECT_EQ(corner[2], (POINT{0, 500}));
    PointF centre;
    float a1 = 0, a2 = 0;
    ASSERT_EQ(mgr.GetArcAngle(PointF(100, 1000), centre, a1, a2, nullptr), 1);
    ExpectNear(centre, PointF(0, 0), 1e-4);
    // The angles are in radians, a quarter turn apart for perpendicular sides.
    EXPECT_NEAR(a1, 3.14159265 / 2, 1e-5);
    EXPECT_NEAR(a2, 3.14159265, 1e-5);

    // A mark larger than the second line reaches past it: none, and the line is dropped.
    esSnapManager::SetParam(2500);
    EXPECT_EQ(mgr.GetVertAngle(PointF(100, 1000), corner, nullptr), 0);
    EXPECT_EQ(mgr.GetSnapItem(0), nullptr);
}
