// Circle pieces: full circles and arcs, angles and parameters, ellipses through their matrix,
// crossings with lines, circles and Béziers, crossing counts, nearest points and cut arcs.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/geometry/esentersect.h"
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqcircle.h"
#include "document/segments/essegarc.h"

using Gdiplus::PointF;
using namespace wqtest;

namespace
{
const float kPi = 3.14159265f;
const float kTwoPi = 6.2831855f;

float Rad(float degrees)
{
    return degrees * kPi / 180;
}
} // namespace

TEST(CirclePieces, AWholeTurnIsAFullCircleRunningForwards)
{
    const float a0 = 0.3f;
    wqCircle c(nullptr, 0, 0, 100, 100, a0, a0 + kTwoPi, 0);
    EXPECT_EQ(c.m_dir, 1);
    EXPECT_EQ(c.m_a0, c.m_a1);
    PointF p0, p1;
    c.GetPoint(&p0, 0);
    c.GetPoint(&p1, 1);
    EXPECT_TRUE(p0.Equals(p1));
    EXPECT_NEAR(p0.X, 100 * std::sin(a0), 1e-3);
    EXPECT_NEAR(p0.Y, -100 * std::cos(a0), 1e-3);
    // Angles grow from up towards +x: a quarter turn on is to the right of the start.
    EXPECT_NEAR(c.AngleAt(0.25), a0 + kPi / 2, 1e-6);
}

TEST(CirclePieces, AnArcThroughUpHasItsMiddleThere)
{
    wqCircle c(nullptr, 0, 0, 100, 100, Rad(350), Rad(10), 1);
    EXPECT_NEAR(c.ParamOfAngle(0), 0.5, 1e-6);
    const double mid = c.AngleAt(0.5);
    EXPECT_NEAR(std::min(mid, 2 * EP_PI - mid), 0, 1e-6);
    PointF top;
    c.GetPoint(&top, 0.5);
    EXPECT_NEAR(top.X, 0, 1e-3);
    EXPECT_NEAR(top.Y, -100, 1e-3);
    // Off the arc the parameter lies outside [0, 1]; the same arc backwards runs the long way.
    EXPECT_GT(c.ParamOfAngle(kPi), 1);
    wqCircle back(nullptr, 0, 0, 100, 100, Rad(350), Rad(10), 0);
    EXPECT_NEAR(back.ParamOfAngle(kPi), 0.5, 1e-6);
}

TEST(CirclePieces, AnEllipseIsACircleOfTheLargerRadiusSeenThroughAMatrix)
{
    wqCircle e(nullptr, 200, 300, 100, 50, 0, 0, 1);
    EXPECT_EQ(e.m_radius, 100);
    PointF p(200, 400);
    e.m_matrix.TransformPoints(&p, 1);
    EXPECT_NEAR(p.X, 200, 1e-4);
    EXPECT_NEAR(p.Y, 350, 1e-4);
    PointF q(300, 300);
    e.m_matrix.TransformPoints(&q, 1);
    EXPECT_NEAR(q.X, 300, 1e-4);
    EXPECT_NEAR(q.Y, 300, 1e-4);
    // The box is the ellipse's on the page.
    EXPECT_EQ(e.m_box.left, 100);
    EXPECT_EQ(e.m_box.right, 300);
    EXPECT_EQ(e.m_box.top, 250);
    EXPECT_EQ(e.m_box.bottom, 350);

    // Taller than wide: the radius is ry and x is squeezed.
    wqCircle tall(nullptr, 0, 0, 50, 100, 0, 0, 1);
    EXPECT_EQ(tall.m_radius, 100);
    PointF r(100, 0);
    tall.m_matrix.TransformPoints(&r, 1);
    EXPECT_NEAR(r.X, 50, 1e-4);
}

TEST(CirclePieces, ALineCrossesTheCircleTwiceTouchesItOnceOrMissesIt)
{
    struct Case
    {
        const char* what;
        float y;
        // (x, line parameter, circle parameter) per crossing in the circle's order.
        std::vector<std::vector<double>> crossings;
    };
    const Case cases[] = {
        {"through the centre", 0, {{100, 0.75, 0.25}, {-100, 0.25, 0.75}}},
        {"within 4 of the radius", 98, {{0, 0.5, 0.5}}},
        {"outside", 110, {}},
    };
    for (const Case& c : cases)
    {
        Outline o;
        wqCircle* circle = o.AddCircle(0, 0, 100, 100, 0, 0, 1);
        wqLine* line = o.Add(-200, c.y, 200, c.y);
        circle->Intersect(line);
        const std::vector<Ring> rings = RingsOf(circle);
        ASSERT_EQ(rings.size(), c.crossings.size()) << c.what;
        for (size_t i = 0; i < rings.size(); i++)
        {
            EXPECT_NEAR(rings[i].x, c.crossings[i][0], 1e-3) << c.what;
            EXPECT_NEAR(rings[i].y, c.y, 1e-3) << c.what;
            EXPECT_EQ(rings[i].other, line) << c.what;
            EXPECT_NEAR(rings[i].tOther, c.crossings[i][1], 1e-6) << c.what;
            EXPECT_NEAR(rings[i].t, c.crossings[i][2], 1e-6) << c.what;
        }
        // Asked from the line's side, the circle answers and adds nothing new.
        line->Intersect(circle);
        EXPECT_EQ(RingsOf(circle).size(), c.crossings.size()) << c.what;
    }
}

TEST(CirclePieces, ArcsOfOneCircleCrossOnlyAtTheEndsOfTheirOverlap)
{
    Outline o;
    // 0 to 180 degrees and 90 to 270: they share the quarter from 90 to 180.
    wqCircle* a = o.AddCircle(0, 0, 100, 100, 0, kPi, 1);
    wqCircle* b = o.AddCircle(0, 0, 100, 100, kPi / 2, 3 * kPi / 2, 1);
    a->Intersect(b);
    const std::vector<Ring> rings = RingsOf(a);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(rings[0].t, 0.5, 1e-6);
    EXPECT_NEAR(rings[0].tOther, 0, 1e-6);
    EXPECT_NEAR(rings[0].x, 100, 1e-3);
    EXPECT_NEAR(rings[1].t, 1, 1e-6);
    EXPECT_NEAR(rings[1].tOther, 0.5, 1e-6);
    EXPECT_NEAR(rings[1].y, 100, 1e-3);
    EXPECT_EQ(PointCount(b), 2);
}

TEST(CirclePieces, CirclesCrossWhereTheyMeetAndConcentricOnesNowhere)
{
    Outline o;
    wqCircle* a = o.AddCircle(0, 0, 100, 100, 0, 0, 1);
    wqCircle* b = o.AddCircle(100, 0, 100, 100, 0, 0, 1);
    a->Intersect(b);
    const std::vector<Ring> rings = RingsOf(a);
    ASSERT_EQ(rings.size(), 2u);
    for (const Ring& r : rings)
    {
        EXPECT_NEAR(r.x, 50, 1e-3);
        EXPECT_NEAR(std::fabs(r.y), 100 * std::sqrt(3.0) / 2, 1e-3);
        EXPECT_EQ(r.other, b);
    }

    Outline c;
    wqCircle* big = c.AddCircle(0, 0, 100, 100, 0, 0, 1);
    wqCircle* small = c.AddCircle(0, 0, 50, 50, 0, 0, 1);
    big->Intersect(small);
    EXPECT_EQ(PointCount(big), 0);
    EXPECT_EQ(PointCount(small), 0);
}

TEST(CirclePieces, AnEllipseAndACircleCrossAtTheirFourCommonPoints)
{
    Outline o;
    wqCircle* e = o.AddCircle(0, 0, 100, 50, 0, 0, 1);
    wqCircle* c = o.AddCircle(0, 0, 75, 75, 0, 0, 1);
    e->Intersect(c);
    const std::vector<Ring> rings = RingsOf(e);
    ASSERT_EQ(rings.size(), 4u);
    for (const Ring& r : rings)
    {
        EXPECT_NEAR(r.x * r.x / 1e4 + r.y * r.y / 2500.0, 1, 1e-3);
        EXPECT_NEAR(std::sqrt(r.x * r.x + r.y * r.y), 75, 1e-2);
    }
}

TEST(CirclePieces, ABezierCrossesTheCircleWhereItsDistanceIsTheRadius)
{
    Outline o;
    wqCircle* c = o.AddCircle(0, 0, 100, 100, 0, 0, 1);
    wqBezier* z = o.AddBezier({{-200, 0}, {-100, 0}, {100, 0}, {200, 0}});
    c->Intersect(z);
    const std::vector<Ring> rings = RingsOf(c);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(rings[0].x, 100, 1e-2);
    EXPECT_NEAR(rings[0].t, 0.25, 1e-5);
    EXPECT_NEAR(rings[1].x, -100, 1e-2);
    EXPECT_NEAR(rings[1].t, 0.75, 1e-5);
    for (const Ring& r : rings)
    {
        EXPECT_EQ(r.other, z);
        PointF q;
        z->GetPoint(&q, r.tOther);
        EXPECT_NEAR(q.X, r.x, 1e-2);
    }
}

TEST(CirclePieces, AProbeInsideAFullCircleCountsOnceInBothCounters)
{
    Outline o;
    wqCircle* c = o.AddCircle(0, 0, 100, 100, 0, 0, 1);
    const struct
    {
        POINT probe;
        int count;
    } cases[] = {{{10, 20}, 1}, {{150, 0}, 0}};
    for (const auto& k : cases)
    {
        POINT end;
        c->GetEndPoint(&end);
        POINT start = end;
        int a = 0, b = 0;
        c->CountCrossings(&end, nullptr, &k.probe, &start, &a, &b, 1);
        EXPECT_EQ(a, k.count);
        EXPECT_EQ(b, k.count);
    }

    // The right half of the circle, as one piece of a figure closed by its diameter: a probe
    // right of the centre and inside crosses the arc once on its way left.
    wqCircle* half = o.AddCircle(0, 0, 100, 100, 0, kPi, 1);
    POINT start{0, -100}, end;
    int a = 0, b = 0;
    const POINT probe{150, 30};
    half->CountCrossings(&end, nullptr, &probe, &start, &a, &b, 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(CirclePieces, TheNearestPointOfACircleAndOfAnEllipse)
{
    wqCircle c(nullptr, 0, 0, 100, 100, 0, 0, 1);
    wqPoint out;
    EXPECT_NEAR(c.GetNearest(200, 0, &out), 100 * 100, 1e-2);
    EXPECT_NEAR(out.X, 100, 1e-3);
    EXPECT_NEAR(out.m_t, 0.25, 1e-6);

    wqCircle e(nullptr, 0, 0, 100, 50, 0, 0, 1);
    // Straight below, the nearest point of the ellipse is its lowest point.
    EXPECT_NEAR(e.GetNearest(0, 200, &out), 150 * 150, 1);
    EXPECT_NEAR(out.X, 0, 1e-2);
    EXPECT_NEAR(out.Y, 50, 1e-2);

    // Off an arc the nearer end answers.
    wqCircle arc(nullptr, 0, 0, 100, 100, 0, kPi / 2, 1);
    arc.GetNearest(-50, -200, &out);
    EXPECT_EQ(out.m_t, 0);
}

TEST(CirclePieces, CutStretchesBecomeArcsAndAOnePieceFigureItsFullCircle)
{
    Outline o;
    wqCircle* c = o.AddCircle(10, 20, 100, 100, 0, 0, 1);
    c->m_flags |= WQ_FIGURE_FIRST | WQ_FIGURE_LAST;
    std::unique_ptr<esSeg> whole(c->CreateSeg(0, 1, PointF(), PointF(), 0));
    ASSERT_NE(whole, nullptr);
    ASSERT_TRUE(whole->isKindOf(esSegArc::ID()));
    const auto* full = static_cast<const esSegArc*>(whole.get());
    EXPECT_EQ(full->type(), 0x4307);
    EXPECT_EQ(full->m_fStart, full->m_fEnd);
    EXPECT_EQ(full->m_ptCenter.x, 10);
    EXPECT_EQ(full->m_ptCenter.y, 20);

    std::unique_ptr<esSeg> quarter(c->CreateSeg(0.25, 0.5, PointF(), PointF(), 0));
    ASSERT_NE(quarter, nullptr);
    const auto* arc = static_cast<const esSegArc*>(quarter.get());
    EXPECT_EQ(arc->type(), 0x4306);
    EXPECT_NEAR(arc->m_fStart, kPi / 2, 1e-5);
    EXPECT_NEAR(arc->m_fEnd, kPi, 1e-5);
    EXPECT_EQ(arc->m_bClockwise, 1);
    std::unique_ptr<esSeg> reversed(c->CreateSeg(0.5, 0.25, PointF(), PointF(), 1));
    EXPECT_EQ(static_cast<const esSegArc*>(reversed.get())->m_bClockwise, 0);
    // Round the whole circle from a cut point: the full circle starting there.
    std::unique_ptr<esSeg> round(c->CreateSeg(0.3, 0.3, PointF(), PointF(), 0));
    ASSERT_NE(round, nullptr);
    const auto* from = static_cast<const esSegArc*>(round.get());
    EXPECT_EQ(from->m_fStart, from->m_fEnd);
    EXPECT_NEAR(from->m_fStart, 0.3 * 2 * kPi, 1e-5);
    // An arc of a longer figure: an empty stretch is no segment.
    wqCircle* part = o.AddCircle(10, 20, 100, 100, 0, 0, 1);
    EXPECT_EQ(part->CreateSeg(0.3, 0.3, PointF(), PointF(), 0), nullptr);
}

TEST(CirclePieces, TheCircleStaysWhereItsNeighboursMeetIt)
{
    Outline o;
    wqLine* l = o.Add(0, 0, 98, -3);
    wqCircle* c = o.AddCircle(0, 0, 100, 100, kPi / 2, kPi, 1);
    c->JoinTo(l);
    EXPECT_TRUE(l->m_p2.Equals(c->m_start));
    wqBezier* z = o.AddBezier({{0, 0}, {50, 50}, {80, 80}, {99, 1}});
    c->JoinTo(z);
    EXPECT_TRUE(z->m_pts[3].Equals(c->m_start));
    PointF nearEnd;
    z->GetPoint(&nearEnd, 0.9999);
    EXPECT_NEAR(nearEnd.X, c->m_start.X, 0.1);
}

TEST(CirclePieces, APointAtARadiusLiesOnTheArcBetweenTheParameters)
{
    wqCircle c(nullptr, 0, 0, 100, 100, 0, 0, 1);
    PointF start;
    c.GetPoint(&start, 0.25);
    PointF out;
    c.GetPointAtRadius(&out, start.X, start.Y, 20, 0.25, 0.3);
    EXPECT_NEAR(std::hypot(out.X - start.X, out.Y - start.Y), 20, 1e-2);
    EXPECT_NEAR(std::hypot(out.X, out.Y), 100, 1e-2);
    EXPECT_GT(c.ParamOfPoint(out, 1), 0.25);
    // No point at that radius between the parameters: the point at the target.
    c.GetPointAtRadius(&out, start.X, start.Y, 20, 0.25, 0.26);
    PointF target;
    c.GetPoint(&target, 0.26);
    EXPECT_TRUE(out.Equals(target));
}

TEST(ConicCrossings, ALineAndAConicAndTwoCirclesMeetAsExpected)
{
    esEntersect e(2);
    // x² + y² − 100² = 0 against y = 60.
    EXPECT_EQ(e.LineWithEllipse(0, 1, -60, 1, 1, 0, 0, 0, -1e4), 2);
    EXPECT_NEAR(std::fabs(e.GetResult(0).X), 80, 1e-3);
    EXPECT_NEAR(e.GetResult(0).Y, 60, 1e-3);
    EXPECT_EQ(e.CircleWithCircle(0, 0, 100, 200, 0, 100), 1);
    EXPECT_NEAR(e.GetResult(0).X, 100, 1e-3);
    EXPECT_EQ(e.CircleWithCircle(0, 0, 100, 300, 0, 100), 0);
    EXPECT_EQ(e.CircleWithCircle(0, 0, 0.5, 0.2, 0, 100), 0);
    // The singular matrix of a flattened ellipse has no feet.
    const Gdiplus::Matrix flat(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(e.GetQPointForCC(PointF(0, 200), 0, 0, 100, &flat, nullptr), 0);

    es_matrix similar(nullptr);
    similar.m[0] = 0, similar.m[1] = 2, similar.m[2] = -2, similar.m[3] = 0;
    EXPECT_NEAR(similar.CheckScale(), 2, 1e-12);
    similar.m[3] = 1;
    EXPECT_EQ(similar.CheckScale(), 0);
}

TEST(CirclePieces, TheBezierSearchEndsAtCoordinatesWhereTheRadiusCannotBeMet)
{
    // At this size one step of t in double precision moves the curve by more than 0.001: the
    // halving cannot reach its target and stops after a fixed number of steps.
    const float r = 1.2345679e14f, y = 7.654321e13f;
    Outline o;
    wqCircle* c = o.AddCircle(0, 0, r, r, 0, 0, 1);
    wqBezier* z = o.AddBezier({{-4e14f, y}, {-1e14f, y}, {1e14f, y}, {4e14f, y}});
    c->Intersect(z);
    const std::vector<Ring> rings = RingsOf(c);
    ASSERT_EQ(rings.size(), 2u);
    const double x = std::sqrt((double)r * r - (double)y * y);
    EXPECT_NEAR(std::fabs(rings[0].x), x, x * 1e-6);
    EXPECT_NEAR(std::fabs(rings[1].x), x, x * 1e-6);
    EXPECT_NEAR(rings[0].y, y, y * 1e-6);
}
