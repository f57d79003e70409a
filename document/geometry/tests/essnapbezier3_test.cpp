// The Bézier snap target: a straight curve answering as its chord, feet and nearest points on a
// curve, tangents from a point, its own loop, crossings with lines and curves (overlaps excluded,
// straight curves in either order), the result limit, and its feedback drawn off-screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/zsystem.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapbezier3.h"
#include "document/geometry/essnapmanager.h"
#include "graphics/render/eggraphics.h"
#include "document/geometry/tests/snapprobe_fixture.h"
#include "testsupport/testsupport.h"

using Gdiplus::PointF;
using namespace snaptest;

namespace
{
// An arch over [0, 300] whose top, at t = 0.5, is (150, −75).
const PointF kArch[4] = {{0, 0}, {100, -100}, {200, -100}, {300, 0}};

double Distance(PointF a, PointF b)
{
    return std::hypot((double)a.X - b.X, (double)a.Y - b.Y);
}
} // namespace

// Straight control points make the curve its chord: the 10-unit rule, feet beyond the ends and
// the matrix all as for a line.
TEST(SnapBeziers, AStraightCurveAnswersContactPointsLikeItsChord)
{
    const PointF flat[4] = {{0, 0}, {20, 0}, {90, 0}, {100, 0}};
    esSnapBezier3 curve(flat, nullptr);
    PointF out(-1, -1);
    EXPECT_EQ(curve.GetContactPoint(PointF(50, 9.9f), out, nullptr), 0);
    EXPECT_EQ(out.X, -1);
    EXPECT_EQ(curve.GetContactPoint(PointF(50, 10), out, nullptr), 1);
    ExpectNear(out, PointF(50, 0), 0);
    EXPECT_EQ(curve.GetContactPoint(PointF(170, -20), out, nullptr), 1);
    ExpectNear(out, PointF(170, 0), 0);
    Gdiplus::Matrix twice(2, 0, 0, 2, 0, 0);
    EXPECT_EQ(curve.GetContactPoint(PointF(50, 19), out, &twice), 0);
    Gdiplus::Matrix flatten(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(curve.GetContactPoint(PointF(50, 50), out, &flatten), 0);
}

// The foot from below the arch's top is the top itself, a sample; from the side the foot's
// normal passes through the point.
TEST(SnapBeziers, ContactPointsAreFeetOfPerpendicularsOnTheCurve)
{
    esSnapBezier3 arch(kArch, nullptr);
    PointF out(150, 0);
    ASSERT_EQ(arch.GetContactPoint(PointF(150, 100), out, nullptr), 1);
    ExpectNear(out, arch.GetCurvePoint(0.5), 0);

    const PointF pt(20, -150);
    out = PointF(0, 0);
    ASSERT_EQ(arch.GetContactPoint(pt, out, nullptr), 1);
    // The curve's nearest points to out lie no nearer to pt than out does (within the 1-unit
    // acceptance of the offset).
    PointF on = out;
    arch.GetOnLinePoint(on);
    EXPECT_LT(Distance(on, out), 1.5);
    for (double t = 0; t <= 1; t += 0.01)
        EXPECT_GT(Distance(arch.GetCurvePoint(t), pt) + 1.5, Distance(out, pt)) << t;
}

// The nearest point is always found, also for a point far away. Near the curve it is the nearest
// curve point; beyond an end the search may follow the cubic past it, but never lands farther
// than the nearest end.
TEST(SnapBeziers, OnLinePointsAreTheNearestPointsAlways)
{
    esSnapBezier3 arch(kArch, nullptr);
    auto nearestOnCurve = [&](PointF p)
    {
        double best = 1e18;
        for (double t = 0; t <= 1; t += 0.0005)
            best = std::min(best, Distance(arch.GetCurvePoint(t), p));
        return best;
    };
    for (PointF far : {PointF(150, 5000), PointF(-400, 0), PointF(150, -3000)})
    {
        SCOPED_TRACE(testing::Message() << far.X << "," << far.Y);
        PointF p = far;
        EXPECT_EQ(arch.GetOnLinePoint(p), 1);
        EXPECT_LE(Distance(p, far), nearestOnCurve(far) + 1);
    }
    PointF top(150, -3000);
    arch.GetOnLinePoint(top);
    ExpectNear(top, PointF(150, -75), 1);
    for (PointF near : {PointF(90, -60), PointF(200, -90), PointF(40, 10)})
    {
        SCOPED_TRACE(testing::Message() << near.X << "," << near.Y);
        PointF p = near;
        EXPECT_EQ(arch.GetOnLinePoint(p), 1);
        EXPECT_NEAR(Distance(p, near), nearestOnCurve(near), 1);
        EXPECT_LT(nearestOnCurve(p), 0.5);
    }
}

// From off the curve the touching point's tangent passes through the point, the curve staying
// on one side of it; from on the curve a far point of the tangent there.
TEST(SnapBeziers, TangentPointsFromAPoint)
{
    esSnapBezier3 arch(kArch, nullptr);
    const PointF pt(-100, -150);
    PointF out(150, -75);
    ASSERT_EQ(arch.GetTangentPoint(pt, out), 1);
    const double dx = out.X - pt.X, dy = out.Y - pt.Y, len = std::hypot(dx, dy);
    int above = 0, below = 0;
    for (double t = 0; t <= 1; t += 0.01)
    {
        const PointF c = arch.GetCurvePoint(t);
        const double side = ((c.X - pt.X) * dy - (c.Y - pt.Y) * dx) / len;
        above += side > 0.05, below += side < -0.05;
    }
    EXPECT_TRUE(above == 0 || below == 0) << above << " " << below;

    out = PointF(20000, 0);
    ASSERT_EQ(arch.GetTangentPoint(PointF(150, -75), out), 1);
    // The tangent at the top runs level: 10000 along it the height differs by a unit or two at
    // most, as the top is found to 1e-4 in parameter.
    EXPECT_NEAR(out.Y, -75, 2);
    EXPECT_NEAR(out.X, 10150, 1);
}

// A touching parameter at the very start counts (down to −0.00001) unless the first two control
// points coincide, which leaves the start without a tangent of its own.
TEST(SnapBeziers, TangentsAtTheStartCountUnlessItsControlPointCoincides)
{
    const PointF open[4] = {{0, 0}, {100, 0}, {200, 100}, {300, 100}};
    esSnapBezier3 curve(open, nullptr);
    PointF out(-1, 0);
    ASSERT_EQ(curve.GetTangentPoint(PointF(-200, 0), out), 1);
    ExpectNear(out, PointF(0, 0), 1e-3);

    // A point on the tangent of the cubic's continuation at t = −0.000005 touches there: just
    // inside the allowance; at −0.00003 just outside it.
    double c[8];
    curve.GetParams(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    auto fromTangentAt = [&](double t)
    {
        const double x = ((c[0] * t + c[1]) * t + c[2]) * t + c[3],
                     y = ((c[4] * t + c[5]) * t + c[6]) * t + c[7];
        const double dx = (3 * c[0] * t + 2 * c[1]) * t + c[2], dy = (3 * c[4] * t + 2 * c[5]) * t + c[6];
        const double len = std::hypot(dx, dy);
        return PointF((float)(x - 200 * dx / len), (float)(y - 200 * dy / len));
    };
    out = PointF(0, 0);
    ASSERT_EQ(curve.GetTangentPoint(fromTangentAt(-0.000005), out), 1);
    EXPECT_NEAR(out.X, 300 * -0.000005, 2e-4);
    out = PointF(0, 0);
    const int beyond = curve.GetTangentPoint(fromTangentAt(-0.00003), out);
    EXPECT_TRUE(beyond == 0 || Distance(out, PointF(0, 0)) > 1) << out.X << "," << out.Y;

    const PointF doubled[4] = {{0, 0}, {0, 0}, {200, 100}, {300, 100}};
    esSnapBezier3 cusp(doubled, nullptr);
    out = PointF(-1, 0);
    const int found = cusp.GetTangentPoint(PointF(-200, -100), out);
    EXPECT_TRUE(found == 0 || Distance(out, PointF(0, 0)) > 1) << out.X << "," << out.Y;
}

// On a curve whose control points all lie within 5 units of the point there is no tangent line
// to follow.
TEST(SnapBeziers, ATinyCurveGivesNoTangentFromAPointOnIt)
{
    const PointF tiny[4] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    esSnapBezier3 curve(tiny, nullptr);
    PointF out(-7, -7);
    EXPECT_EQ(curve.GetTangentPoint(PointF(0, 0), out), 0);
    EXPECT_EQ(out.X, -7);
}

// A curve with a loop reports the loop's one crossing; a curve without one reports none, and
// none without the curve-self flag.
TEST(SnapBeziers, ALoopReportsItsOneSelfIntersection)
{
    const PointF loop[4] = {{0, 0}, {150, 100}, {-50, 100}, {100, 0}};
    esSnapBezier3 curve(loop, nullptr);
    const PointF at = curve.GetCurvePoint(0.5 - std::sqrt(21.0) / 14);
    ExpectNear(at, curve.GetCurvePoint(0.5 + std::sqrt(21.0) / 14), 1e-3);
    Probe probe(at, 0x800000 | 32);
    curve.SnapIntersection(nullptr, &probe.mgr);
    ASSERT_EQ(curve.count, 1);
    ExpectNear(curve.crosses[0], at, 1e-3);
    EXPECT_EQ(probe.Kind(), 32u);

    Probe off(at, 32);
    curve.SnapIntersection(nullptr, &off.mgr);
    EXPECT_EQ(curve.count, 0);
    EXPECT_EQ(off.Kind(), 0u);

    esSnapBezier3 arch(kArch, nullptr);
    Probe none(PointF(150, -75), 0xFFFFFFFF, 1000);
    arch.SnapIntersection(nullptr, &none.mgr);
    EXPECT_EQ(arch.count, 0);
}

// Crossings with a line lie within the segment; the line hands its own query over.
TEST(SnapBeziers, LinesCrossTheCurveWithLineCurveSnapping)
{
    esSnapBezier3 arch(kArch, nullptr);
    esSnapLine line(PointF(-10, -50), PointF(310, -50), nullptr);
    Probe probe(PointF(150, -50), 0x40000 | 32, 1000);
    arch.SnapIntersection(&line, &probe.mgr);
    ASSERT_EQ(arch.count, 2);
    for (int i = 0; i < 2; i++)
    {
        EXPECT_NEAR(arch.crosses[i].Y, -50, 1e-3);
        PointF on = arch.crosses[i];
        arch.GetOnLinePoint(on);
        EXPECT_LT(Distance(on, arch.crosses[i]), 0.5);
    }
    EXPECT_EQ(probe.Kind(), 32u);
    Probe handed(arch.crosses[0], 0x40000 | 32, 1);
    line.SnapIntersection(&arch, &handed.mgr);
    EXPECT_EQ(handed.Kind(), 32u);
    Probe off(arch.crosses[0], 32, 1);
    line.SnapIntersection(&arch, &off.mgr);
    EXPECT_EQ(off.Kind(), 0u);

    // A segment that ends before the curve meets nothing, as lines meeting only in their
    // prolongations do not; one that reaches it meets it once.
    esSnapLine shortLine(PointF(-10, -50), PointF(40, -50), nullptr);
    Probe past(PointF(150, -50), 0xFFFFFFFF, 1000);
    arch.SnapIntersection(&shortLine, &past.mgr);
    EXPECT_EQ(arch.count, 0);
    EXPECT_EQ(past.Kind(), 0u);
    esSnapLine halfLine(PointF(-10, -50), PointF(150, -50), nullptr);
    arch.SnapIntersection(&halfLine, &past.mgr);
    EXPECT_EQ(arch.count, 1);

    esSnapRefLine guide(150, -300, 150, 300, 0);
    Probe aligned(PointF(150, -75), 512, 1);
    arch.SnapOnLine(&guide, &aligned.mgr);
    EXPECT_EQ(aligned.Kind(), 512u);
}

// Two arches crossing each other meet twice; a piece lying on another reports nothing.
TEST(SnapBeziers, CurvesCrossCurvesButNotWhereTheyOverlap)
{
    esSnapBezier3 arch(kArch, nullptr);
    const PointF dip[4] = {{0, -100}, {100, 0}, {200, 0}, {300, -100}};
    esSnapBezier3 other(dip, nullptr);
    Probe probe(PointF(150, -50), 0x400000 | 32, 1000);
    arch.SnapIntersection(&other, &probe.mgr);
    EXPECT_GE(arch.count, 2);
    for (int i = 0; i < arch.count; i++)
        EXPECT_NEAR(arch.crosses[i].Y, -50, 0.5);
    EXPECT_EQ(probe.Kind(), 32u);

    // The middle of the arch, cut out exactly, lies on it.
    std::unique_ptr<PointF[]> first(esGraph::SegmentBezier(kArch, 0.2f));
    std::unique_ptr<PointF[]> middle(esGraph::SegmentBezier(first.get() + 3, 0.75f));
    esSnapBezier3 part(middle.get(), nullptr);
    Probe none(PointF(150, -75), 0xFFFFFFFF, 1000);
    arch.SnapIntersection(&part, &none.mgr);
    EXPECT_EQ(arch.count, 0);
    part.SnapIntersection(&arch, &none.mgr);
    EXPECT_EQ(part.count, 0);
    EXPECT_EQ(none.Kind(), 0u);
}

// A straight curve with evenly spaced control points has no cubic or quadratic part: it still
// crosses a bent curve, whichever of the two asks.
TEST(SnapBeziers, AStraightCurveCrossesABentOneInBothOrders)
{
    esSnapBezier3 arch(kArch, nullptr);
    const PointF even[4] = {{0, -50}, {100, -50}, {200, -50}, {300, -50}};
    esSnapBezier3 straight(even, nullptr);
    Probe probe(PointF(150, -50), 0x400000 | 32, 1000);
    arch.SnapIntersection(&straight, &probe.mgr);
    ASSERT_EQ(arch.count, 2);
    straight.SnapIntersection(&arch, &probe.mgr);
    ASSERT_EQ(straight.count, 2);
    for (int i = 0; i < 2; i++)
    {
        EXPECT_NEAR(arch.crosses[i].Y, -50, 1e-3);
        EXPECT_NEAR(std::min(Distance(arch.crosses[i], straight.crosses[0]),
                             Distance(arch.crosses[i], straight.crosses[1])),
                    0, 1e-2);
    }
}

// At most nine results, an identical one once; equality holds in either direction of the points.
TEST(SnapBeziers, ResultsAreLimitedAndEqualityIgnoresDirection)
{
    esSnapBezier3 arch(kArch, nullptr);
    for (int i = 0; i < 12; i++)
        arch.AddCrossPoint((float)i, 0);
    EXPECT_EQ(arch.count, 9);
    esSnapBezier3 again(kArch, nullptr);
    again.AddCrossPoint(1, 1);
    again.AddCrossPoint(1, 1);
    EXPECT_EQ(again.count, 1);

    const PointF reversed[4] = {kArch[3], kArch[2], kArch[1], kArch[0]};
    esSnapBezier3 back(reversed, nullptr);
    const PointF moved[4] = {{0, 0}, {100, -100}, {200, -100.01f}, {300, 0}};
    esSnapBezier3 other(moved, nullptr);
    EXPECT_TRUE(arch.IsEqual(&back));
    EXPECT_FALSE(arch.IsEqual(&other));
    zTypedPtrArray<esSnapObj> none;
    EXPECT_EQ(arch.GetWidenGraphs(none, 10), 0);
    EXPECT_EQ(none.GetCount(), 0u);
    Gdiplus::Matrix shift(1, 0, 0, 1, 10, 0);
    std::unique_ptr<esSnapObj> clone(arch.Clone(&shift));
    EXPECT_EQ(clone->type(), 32);
    ExpectNear(static_cast<esSnapBezier3*>(clone.get())->GetCurvePoint(0.5), PointF(160, -75), 1e-3);
}

// Feedback: the curve in orange over a white halo.
TEST(SnapBeziers, FeedbackDrawsTheCurve)
{
    const DWORD grey = 0xFF808080;
    testsupport::DibSurface dib(160, 100);
    dib.Fill(grey);
    {
        eg_graphics::egGraphics g(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        g.TranslateTransform(0, 90);
        g.ScaleTransform(0.5f, 0.5f);
        esSnapBezier3(kArch, nullptr).OnDraw(&g);
    }
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/snap-bezier.png"));
    // The top at (75, 52.5) in device pixels.
    int orange = 0;
    for (int y = 48; y <= 56; y++)
        orange += testsupport::NearColor(dib.Pixel(75, y), 0xFFFF7F00, 30);
    EXPECT_GE(orange, 2);
    EXPECT_EQ(dib.Pixel(75, 20), grey);
    EXPECT_EQ(dib.Pixel(75, 80), grey);
}
