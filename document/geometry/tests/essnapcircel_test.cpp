// The circle snap target: ellipses as squeezed circles, angles and arcs, result limits, foci and
// quadrant points, loci at a distance, points on the curve, feet, tangents, crossings with lines,
// circles and curves, and its feedback drawn into an off-screen surface.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/geometry/essnapbezier3.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapmanager.h"
#include "graphics/render/eggraphics.h"
#include "document/geometry/tests/snapprobe_fixture.h"
#include "testsupport/testsupport.h"

using Gdiplus::PointF;
using namespace snaptest;

namespace
{
PointF Mapped(const Gdiplus::Matrix& m, PointF p)
{
    m.TransformPoints(&p, 1);
    return p;
}

// The circle-space point at angle a (from up, clockwise on the screen).
PointF AtAngle(const esSnapCircel& c, double a)
{
    return PointF((float)(c.cx + c.r * std::sin(a)), (float)(c.cy - c.r * std::cos(a)));
}
} // namespace

// The larger radius is the circle's; the matrix squeezes the other axis about the centre.
TEST(SnapCircles, AnEllipseIsItsLargerCircleSqueezedAboutTheCentre)
{
    esSnapCircel wide(200, 100, 100, 50, nullptr, 0, 0);
    EXPECT_EQ(wide.r, 100);
    ExpectNear(Mapped(wide.matrix, PointF(200, 0)), PointF(200, 50), 1e-4);
    ExpectNear(Mapped(wide.matrix, PointF(300, 100)), PointF(300, 100), 1e-4);
    ExpectNear(Mapped(wide.inverse, PointF(200, 50)), PointF(200, 0), 1e-4);

    esSnapCircel tall(200, 100, 50, 100, nullptr, 0, 0);
    EXPECT_EQ(tall.r, 100);
    ExpectNear(Mapped(tall.matrix, PointF(100, 100)), PointF(150, 100), 1e-4);
    ExpectNear(Mapped(tall.matrix, PointF(200, 0)), PointF(200, 0), 1e-4);

    // A given matrix follows the squeeze; a circle alone has none.
    Gdiplus::Matrix shift(1, 0, 0, 1, 5, 7);
    esSnapCircel moved(200, 100, 100, 50, &shift, 0, 0);
    ExpectNear(Mapped(moved.matrix, PointF(200, 0)), PointF(205, 57), 1e-4);
    esSnapCircel round(PointF(3, 4), 10, nullptr);
    EXPECT_TRUE(round.matrix.IsIdentity());
    EXPECT_TRUE(round.inverse.IsIdentity());
}

// Angles come into [0, 2π]: a negative one gains a turn, one past a turn loses one, a whole turn
// stays; far and non-finite angles end inside too.
TEST(SnapCircles, ArcAnglesComeIntoOneTurn)
{
    struct Case
    {
        float in, out;
    };
    const Case cases[] = {
        {-1.5707964f, 4.712389f}, {7.0f, 7.0f - 6.2831855f}, {6.2831855f, 6.2831855f}, {0, 0}, {3, 3},
    };
    for (const Case& c : cases)
    {
        esSnapCircel arc(0, 0, 10, 10, nullptr, c.in, 1);
        EXPECT_NEAR(arc.start, c.out, 1e-5) << c.in;
    }
    for (float far : {1e30f, -1e30f, INFINITY, NAN})
    {
        esSnapCircel arc(0, 0, 10, 10, nullptr, far, 1);
        EXPECT_GE(arc.start, 0) << far;
        EXPECT_LE(arc.start, 6.2831855f) << far;
    }
}

// An arc from 5 to 1 runs clockwise through the top; one from 1 to 2 does not.
TEST(SnapCircles, AnArcFromFiveToOnePassesThroughTheTop)
{
    esSnapCircel over(0, 0, 100, 100, nullptr, 5, 1);
    esSnapCircel side(0, 0, 100, 100, nullptr, 1, 2);
    esSnapCircel full(0, 0, 100, 100, nullptr, 0, 0);
    struct Case
    {
        double angle;
        int over, side;
    };
    const Case cases[] = {{0, 1, 0}, {0.5, 1, 0}, {5.5, 1, 0}, {3, 0, 0}, {1.5, 0, 1}, {2.5, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(over.IsInArc(AtAngle(over, c.angle)), c.over);
        EXPECT_EQ(side.IsInArc(AtAngle(side, c.angle)), c.side);
        EXPECT_EQ(full.IsInArc(AtAngle(full, c.angle)), 1);
    }
    // Snapping onto the arc keeps the angle and takes the radius.
    PointF p(0, -300);
    EXPECT_EQ(over.SnapToArc(p), 1);
    ExpectNear(p, PointF(0, -100), 1e-4);
    PointF below(0, 300);
    EXPECT_EQ(over.SnapToArc(below), 0);
    EXPECT_EQ(below.Y, 300);
}

// Results: at most 8, a repeated point once, nothing off the arc; world points are mapped in.
TEST(SnapCircles, AtMostEightDistinctPointsOnTheArcAreKept)
{
    esSnapCircel circle(PointF(0, 0), 100, nullptr);
    for (int i = 0; i < 10; i++)
        circle.AddCrossPoint(i, 0, 0);
    EXPECT_EQ(circle.crosses.GetCount(), 8u);
    esSnapCircel again(PointF(0, 0), 100, nullptr);
    EXPECT_EQ(again.AddCrossPoint(1, 2, 0), 1);
    EXPECT_EQ(again.AddCrossPoint(1, 2, 0), 0);
    EXPECT_EQ(again.crosses.GetCount(), 1u);
    esSnapCircel arc(0, 0, 100, 50, nullptr, 1, 2);
    EXPECT_EQ(arc.AddCrossPoint(0, -50, 1), 0);
    EXPECT_EQ(arc.AddCrossPoint(100, 0, 1), 1);
    ExpectNear(arc.crosses.GetAt(0), PointF(100, 0), 1e-4);
    EXPECT_EQ(arc.AddCrossPoint(0, 25, 1), 0);
}

// Quadrant points are the ends of the axes; the foci of the 5-by-3 ellipse lie 4 from the centre
// along the major axis, also when it stands or is turned; a circle has none.
TEST(SnapCircles, QuadrantPointsAndFociFollowTheAxes)
{
    esSnapCircel wide(10, 20, 5, 3, nullptr, 0, 0);
    PointF q[4];
    ASSERT_EQ(wide.GetBoundPoints(q), 1);
    ExpectNear(q[0], PointF(5, 20), 1e-3);
    ExpectNear(q[1], PointF(10, 17), 1e-3);
    ExpectNear(q[2], PointF(15, 20), 1e-3);
    ExpectNear(q[3], PointF(10, 23), 1e-3);
    PointF a, b;
    ASSERT_EQ(wide.GetDiameterPoints(a, b), 1);
    ExpectNear(a, PointF(6, 20), 1e-3);
    ExpectNear(b, PointF(14, 20), 1e-3);

    esSnapCircel tall(10, 20, 3, 5, nullptr, 0, 0);
    ASSERT_EQ(tall.GetDiameterPoints(a, b), 1);
    EXPECT_NEAR(a.X, 10, 1e-3);
    EXPECT_NEAR(b.X, 10, 1e-3);
    EXPECT_NEAR(std::fabs(a.Y - b.Y), 8, 1e-3);
    EXPECT_NEAR(a.Y + b.Y, 40, 1e-3);

    Gdiplus::Matrix turn;
    turn.RotateAt(30, PointF(10, 20));
    esSnapCircel turned(10, 20, 5, 3, &turn, 0, 0);
    ASSERT_EQ(turned.GetDiameterPoints(a, b), 1);
    const double c30 = std::cos(EP_PI / 6), s30 = std::sin(EP_PI / 6);
    EXPECT_NEAR(std::hypot(a.X - 10, a.Y - 20), 4, 1e-3);
    EXPECT_NEAR(std::fabs((a.X - 10) * s30 - (a.Y - 20) * c30), 0, 1e-3);
    EXPECT_NEAR(a.X + b.X, 20, 1e-3);

    esSnapCircel round(PointF(10, 20), 5, nullptr);
    a = b = PointF(-1, -1);
    EXPECT_EQ(round.GetDiameterPoints(a, b), 0);
    EXPECT_EQ(a.X, -1);
    EXPECT_EQ(esSnapCircel(10, 20, 5, 4.99f, nullptr, 0, 0).GetDiameterPoints(a, b), 0);
}

// The loci of a circle at distance d are the concentric circles of radius r ± d, the inner one
// only when it has a radius; an ellipse has none.
TEST(SnapCircles, WidenGraphsOfACircleAreConcentricCircles)
{
    esSnapCircel circle(PointF(40, 30), 100, nullptr);
    zTypedPtrArray<esSnapObj> two;
    ASSERT_EQ(circle.GetWidenGraphs(two, 30), 1);
    ASSERT_EQ(two.GetCount(), 2u);
    PointF q[4];
    ASSERT_EQ(static_cast<esSnapCircel*>(two.GetAt(0))->GetBoundPoints(q), 1);
    ExpectNear(q[2], PointF(170, 30), 1e-2);
    ASSERT_EQ(static_cast<esSnapCircel*>(two.GetAt(1))->GetBoundPoints(q), 1);
    ExpectNear(q[2], PointF(110, 30), 1e-2);

    zTypedPtrArray<esSnapObj> one;
    ASSERT_EQ(circle.GetWidenGraphs(one, 100), 1);
    ASSERT_EQ(one.GetCount(), 1u);
    ASSERT_EQ(static_cast<esSnapCircel*>(one.GetAt(0))->GetBoundPoints(q), 1);
    ExpectNear(q[0], PointF(-160, 30), 1e-2);

    zTypedPtrArray<esSnapObj> none;
    EXPECT_EQ(esSnapCircel(0, 0, 100, 50, nullptr, 0, 0).GetWidenGraphs(none, 10), 0);
    EXPECT_EQ(none.GetCount(), 0u);
}

// The point on the curve lies on the line through the pointer and the centre, seen through the
// squeeze; off the arc and at the centre there is none.
TEST(SnapCircles, OnLinePointsLieTowardsThePointer)
{
    esSnapCircel circle(PointF(0, 0), 100, nullptr);
    PointF p(300, 0);
    EXPECT_EQ(circle.GetOnLinePoint(p), 1);
    ExpectNear(p, PointF(100, 0), 1e-3);
    PointF centre(0, 0);
    EXPECT_EQ(circle.GetOnLinePoint(centre), 0);
    ExpectNear(centre, PointF(0, 0), 0);

    esSnapCircel ellipse(0, 0, 100, 50, nullptr, 0, 0);
    PointF above(0, -300);
    EXPECT_EQ(ellipse.GetOnLinePoint(above), 1);
    ExpectNear(above, PointF(0, -50), 1e-3);

    esSnapCircel quarter(0, 0, 100, 100, nullptr, 0, 1.5707964f);
    PointF below(0, 300);
    EXPECT_EQ(quarter.GetOnLinePoint(below), 0);
    EXPECT_EQ(below.Y, 300);
}

// Of the feet of perpendiculars, the one nearest the incoming point.
TEST(SnapCircles, ContactPointsAreTheFootNearestTheIncomingPoint)
{
    esSnapCircel circle(PointF(0, 0), 100, nullptr);
    PointF out(50, 0);
    ASSERT_EQ(circle.GetContactPoint(PointF(300, 0), out, nullptr), 1);
    ExpectNear(out, PointF(100, 0), 1e-2);
    out = PointF(-50, 0);
    ASSERT_EQ(circle.GetContactPoint(PointF(300, 0), out, nullptr), 1);
    ExpectNear(out, PointF(-100, 0), 1e-2);
}

// From far outside, the touching point nearer the incoming point and 1; from a point on the
// circle a far point of its tangent and −1; from the centre nothing.
TEST(SnapCircles, TangentPointsFromAPoint)
{
    esSnapCircel circle(PointF(0, 0), 100, nullptr);
    const double x = std::sqrt(10000.0 - 10000.0 / 9);
    PointF out(200, 0);
    EXPECT_EQ(circle.GetTangentPoint(PointF(0, -300), out), 1);
    ExpectNear(out, PointF((float)x, -100.0f / 3), 1e-2);
    out = PointF(-200, 0);
    EXPECT_EQ(circle.GetTangentPoint(PointF(0, -300), out), 1);
    ExpectNear(out, PointF((float)-x, -100.0f / 3), 1e-2);

    out = PointF(100, 50);
    EXPECT_EQ(circle.GetTangentPoint(PointF(100, 0), out), -1);
    EXPECT_NEAR(out.X, 100, 1e-2);
    EXPECT_NEAR(out.Y, 8000, 1);

    out = PointF(7, 7);
    EXPECT_EQ(circle.GetTangentPoint(PointF(0, 0), out), 0);
    EXPECT_EQ(out.X, 7);
}

// Tangents parallel and perpendicular to a snapped line, and the 100-unit minimum.
TEST(SnapCircles, TangentsAlongAndAcrossASnappedLine)
{
    esSnapCircel circle(PointF(0, 0), 100, nullptr);
    esSnapLine line(PointF(0, 200), PointF(100, 200), nullptr);
    PointF a, b(300, -90);
    ASSERT_EQ(circle.GetHTangent(&line, a, b, nullptr), 1);
    ExpectNear(a, PointF(300, -100), 1e-2);
    ExpectNear(b, PointF(0, -100), 1e-2);

    a = PointF(), b = PointF(90, 300);
    ASSERT_EQ(circle.GetVTangent(&line, a, b, nullptr), 1);
    ExpectNear(a, PointF(100, 200), 1e-2);
    ExpectNear(b, PointF(100, 0), 1e-2);

    a = PointF(-1, -1), b = PointF(50, -90);
    EXPECT_EQ(circle.GetHTangent(&line, a, b, nullptr), 0);
    EXPECT_EQ(a.X, -1);
    Gdiplus::Matrix flat(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(circle.GetHTangent(&line, a, b, &flat), 0);
    esSnapPoint point(PointF(0, 0), 4);
    EXPECT_EQ(circle.GetHTangent(&point, a, b, nullptr), 0);
}

// The common tangent whose second point lies nearest the incoming one.
TEST(SnapCircles, TheCommonTangentNearestThePointer)
{
    esSnapCircel left(PointF(0, 0), 50, nullptr);
    esSnapCircel right(PointF(200, 0), 50, nullptr);
    PointF a, b(200, 60);
    ASSERT_EQ(left.GetGongQieLine(&right, a, b), 1);
    ExpectNear(a, PointF(0, 50), 0.05);
    ExpectNear(b, PointF(200, 50), 0.05);
    b = PointF(190, -60);
    ASSERT_EQ(left.GetGongQieLine(&right, a, b), 1);
    ExpectNear(a, PointF(0, -50), 0.05);
    ExpectNear(b, PointF(200, -50), 0.05);
    // Inner tangents touch both circles too.
    EXPECT_EQ(left.crosses.GetCount(), 8u);
}

// A line through the centre crosses in two points, reported rounded with flag 32; a line within
// 2 of the radius touches in one; snapping must allow line-arc crossings. Alignment lines report
// with 512 whatever the flags.
TEST(SnapCircles, LineCrossingsAreReportedRoundedWithTheirFlags)
{
    esSnapCircel circle(PointF(0.4f, 0), 100, nullptr);
    esSnapLine through(PointF(-200, 0), PointF(200, 0), nullptr);
    for (PointF at : {PointF(-100, 0), PointF(100, 0)})
    {
        Probe probe(at, 0x20000 | 32, 1);
        circle.SnapIntersection(&through, &probe.mgr);
        EXPECT_EQ(circle.crosses.GetCount(), 2u);
        EXPECT_EQ(probe.Kind(), 32u);
        EXPECT_EQ(probe.At().x, (LONG)at.X);
        EXPECT_EQ(probe.At().y, 0);
    }
    Probe off(PointF(100, 0), 32, 1);
    circle.SnapIntersection(&through, &off.mgr);
    EXPECT_EQ(off.Kind(), 0u);

    esSnapCircel round(PointF(0, 0), 100, nullptr);
    esSnapLine grazing(PointF(-200, 98.5f), PointF(200, 98.5f), nullptr);
    Probe touch(PointF(0, 99), 0x20000 | 32, 1);
    round.SnapIntersection(&grazing, &touch.mgr);
    EXPECT_EQ(round.crosses.GetCount(), 1u);
    EXPECT_EQ(touch.At().y, 99);
    esSnapLine cutting(PointF(-200, 97.5f), PointF(200, 97.5f), nullptr);
    Probe cut(PointF(0, 99), 0x20000 | 32, 1);
    round.SnapIntersection(&cutting, &cut.mgr);
    EXPECT_EQ(round.crosses.GetCount(), 2u);

    // The line's own hand-over reaches the circle.
    Probe handed(PointF(100, 0), 0x20000 | 32, 1);
    through.SnapIntersection(&circle, &handed.mgr);
    EXPECT_EQ(handed.Kind(), 32u);

    esSnapRefLine guide(0, -300, 0, 300, 0);
    Probe aligned(PointF(0, -100), 512, 1);
    round.SnapOnLine(&guide, &aligned.mgr);
    EXPECT_EQ(aligned.Kind(), 512u);
    EXPECT_EQ(aligned.At().y, -100);
}

// Two circles cross where both radii meet; a circle and an ellipse through their conics.
TEST(SnapCircles, CirclesCrossCirclesAndEllipses)
{
    esSnapCircel a(PointF(0, 0), 100, nullptr), b(PointF(100, 0), 100, nullptr);
    Probe probe(PointF(50, 87), 0x100000 | 32, 1);
    a.SnapIntersection(&b, &probe.mgr);
    EXPECT_EQ(a.crosses.GetCount(), 2u);
    EXPECT_EQ(probe.Kind(), 32u);
    EXPECT_EQ(probe.At().x, 50);
    EXPECT_EQ(probe.At().y, 87);

    // Sharing the centre, the four crossings pair up on both axes: x² = 8000, y² = 2000.
    esSnapCircel flat(0, 0, 200, 50, nullptr, 0, 0);
    Probe corner(PointF(89, -45), 0x100000 | 32, 1);
    a.SnapIntersection(&flat, &corner.mgr);
    EXPECT_EQ(a.crosses.GetCount(), 4u);
    EXPECT_EQ(corner.At().x, 89);
    EXPECT_EQ(corner.At().y, -45);
    // Off the centre: x² + 4x − 8060 = 0.
    esSnapCircel shifted(30, 0, 200, 50, nullptr, 0, 0);
    const double x = -2 + std::sqrt(8064.0), y = std::sqrt(10000 - x * x);
    Probe lower(PointF((float)x, (float)y), 0x100000 | 32, 1);
    a.SnapIntersection(&shifted, &lower.mgr);
    EXPECT_EQ(a.crosses.GetCount(), 4u);
    EXPECT_EQ(lower.At().x, zFtoL(x));
    EXPECT_EQ(lower.At().y, zFtoL(y));
    Probe off(PointF(89, -45), 32, 1);
    a.SnapIntersection(&flat, &off.mgr);
    EXPECT_EQ(off.Kind(), 0u);
}

// A curve through the circle is sampled up to t = 0.95: both crossings of a straight curve
// through the centre are found, but one past 0.95 is not.
TEST(SnapCircles, CurvesCrossTheCircleUpToTheLastSample)
{
    esSnapCircel circle(PointF(0, 0), 100, nullptr);
    const PointF across[4] = {{-200, 0}, {-200 + 400 / 3.0f, 0}, {-200 + 800 / 3.0f, 0}, {200, 0}};
    esSnapBezier3 curve(across, nullptr);
    Probe probe(PointF(100, 0), 0x200000 | 32, 1);
    circle.SnapIntersection(&curve, &probe.mgr);
    ASSERT_EQ(circle.crosses.GetCount(), 2u);
    ExpectNear(circle.crosses.GetAt(0), PointF(-100, 0), 0.01);
    ExpectNear(circle.crosses.GetAt(1), PointF(100, 0), 0.01);
    EXPECT_EQ(probe.Kind(), 32u);
    // The curve hands the work to the circle.
    Probe handed(PointF(-100, 0), 0x200000 | 32, 1);
    curve.SnapIntersection(&circle, &handed.mgr);
    EXPECT_EQ(handed.Kind(), 32u);

    const PointF late[4] = {{-280, 0}, {-153, 0}, {-26, 0}, {101, 0}};
    esSnapBezier3 shortCurve(late, nullptr);
    Probe only(PointF(-100, 0), 0xFFFFFFFF, 1);
    circle.SnapIntersection(&shortCurve, &only.mgr);
    ASSERT_EQ(circle.crosses.GetCount(), 1u);
    ExpectNear(circle.crosses.GetAt(0), PointF(-100, 0), 0.01);
}

// Equal circles: the same matrix, centre and radius, both full or with the same ends; a clone
// carries the matrix given to it.
TEST(SnapCircles, EqualityAndClones)
{
    esSnapCircel a(0, 0, 100, 50, nullptr, 0, 0);
    esSnapCircel same(0, 0, 100, 50, nullptr, 0, 0);
    esSnapCircel arc(0, 0, 100, 50, nullptr, 1, 2);
    esSnapCircel other(0, 0, 100, 60, nullptr, 0, 0);
    EXPECT_TRUE(a.IsEqual(&same));
    EXPECT_FALSE(a.IsEqual(&arc));
    EXPECT_FALSE(a.IsEqual(&other));
    EXPECT_TRUE(arc.IsEqual(&arc));
    Gdiplus::Matrix shift(1, 0, 0, 1, 10, 0);
    std::unique_ptr<esSnapObj> moved(a.Clone(&shift));
    std::unique_ptr<esSnapObj> copy(a.Clone(nullptr));
    EXPECT_EQ(moved->type(), 64);
    EXPECT_TRUE(copy->IsEqual(&a));
    EXPECT_FALSE(moved->IsEqual(&a));
    PointF q[4];
    ASSERT_EQ(static_cast<esSnapCircel*>(moved.get())->GetBoundPoints(q), 1);
    ExpectNear(q[2], PointF(110, 0), 1e-2);
}

// Feedback: the arc alone, orange over a white halo, through the circle's matrix.
TEST(SnapCircles, FeedbackDrawsTheArcThroughItsMatrix)
{
    const DWORD grey = 0xFF808080;
    testsupport::DibSurface dib(120, 120);
    dib.Fill(grey);
    {
        eg_graphics::egGraphics g(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        // A quarter from the top clockwise to the right of an ellipse 50 by 25.
        esSnapCircel(60, 60, 50, 25, nullptr, 0, 1.5707964f).OnDraw(&g);
    }
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/snap-circle.png"));
    // Orange within a pixel or two of the arc's top (60, 35) and right end (110, 60).
    auto orangeNear = [&](int x, int y)
    {
        int n = 0;
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++)
                n += testsupport::NearColor(dib.Pixel(x + dx, y + dy), 0xFFFF7F00, 30);
        return n;
    };
    EXPECT_GE(orangeNear(60, 35), 3);
    EXPECT_GE(orangeNear(110, 60), 3);
    // The other half of the ellipse is not drawn.
    EXPECT_EQ(orangeNear(60, 85), 0);
    EXPECT_EQ(orangeNear(10, 60), 0);
    EXPECT_EQ(dib.Pixel(60, 85), grey);
    // The halo lightens the grey just outside the stroke.
    EXPECT_GT(testsupport::Channel(dib.Pixel(60, 32), 0), 0x90);
    EXPECT_EQ(dib.Pixel(60, 29), grey);
}
