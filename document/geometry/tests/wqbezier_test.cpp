// Bézier pieces: splitting, crossings with lines, other Béziers and themselves, nearest points,
// crossing counts, same edges and joins with neighbours.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/geometry/esbezier3.h"
#include "document/geometry/tests/wqoutline_fixture.h"
#include "document/geometry/wqbezier.h"
#include "document/geometry/wqscan.h"
#include "document/segments/essegon.h"

using Gdiplus::PointF;
using namespace wqtest;

namespace
{
const std::vector<PointF> kArch = {{0, 0}, {100, 200}, {300, 200}, {400, 0}};

void ExpectPointsEqual(const PointF* a, const PointF* b, int n, const char* what)
{
    for (int i = 0; i < n; i++)
    {
        EXPECT_EQ(a[i].X, b[i].X) << what << " " << i;
        EXPECT_EQ(a[i].Y, b[i].Y) << what << " " << i;
    }
}
} // namespace

TEST(BezierPieces, SplittingBetweenTwoParametersIsTwoSubdivisions)
{
    wqBezier z(kArch.data());
    PointF got[4];
    z.SplitBetween(got, 0.25, 0.75);
    PointF want[4] = {kArch[0], kArch[1], kArch[2], kArch[3]};
    wqBezier::Subdivide(want, 0.25, 0);
    wqBezier::Subdivide(want, (0.75 - 0.25) / (1 - 0.25), 1);
    ExpectPointsEqual(got, want, 4, "forward");

    // The other way round: the same curve, its control points in reverse order.
    PointF back[4];
    z.SplitBetween(back, 0.75, 0.25);
    for (int i = 0; i < 4; i++)
    {
        EXPECT_NEAR(back[i].X, got[3 - i].X, 1e-3) << i;
        EXPECT_NEAR(back[i].Y, got[3 - i].Y, 1e-3) << i;
    }
    // Ends of the whole curve split nothing off.
    PointF whole[4];
    z.SplitBetween(whole, 0, 1);
    ExpectPointsEqual(whole, z.m_pts, 4, "whole");
}

TEST(BezierPieces, ACurveAlongALineMeetsItOnlyAtItsEnds)
{
    struct Case
    {
        const char* what;
        std::vector<PointF> curve;
        PointF a, b;
        // The Bézier's parameter paired with the line's, end by end.
        double t0, u0, t1, u1;
    };
    const Case cases[] = {
        {"inner points on the line", {{0, 0}, {30, 0}, {70, 0}, {100, 0}}, {0, 0}, {100, 0}, 0, 0, 1, 1},
        {"inner points at the ends", {{0, 0}, {0, 0}, {100, 0}, {100, 0}}, {0, 0}, {100, 0}, 0, 0, 1, 1},
        {"running the other way", {{100, 0}, {100, 0}, {0, 0}, {0, 0}}, {0, 0}, {100, 0}, 0, 1, 1, 0},
        {"slanted, inner points on the line", {{0, 0}, {30, 30}, {60, 60}, {100, 100}}, {0, 0}, {100, 100}, 0, 0, 1, 1},
        // Thirds are not exact in single precision: the points lie on the line only to rounding.
        {"slanted by thirds", {{0, 0}, {10000, 10000 / 3.0f}, {20000, 20000 / 3.0f}, {30000, 10000}}, {0, 0}, {30000, 10000}, 0, 0, 1, 1},
    };
    for (const Case& c : cases)
    {
        Outline o;
        wqBezier* z = o.AddBezier(c.curve);
        wqLine* l = o.Add(c.a.X, c.a.Y, c.b.X, c.b.Y);
        z->Intersect(l);
        const std::vector<Ring> rings = RingsOf(z);
        ASSERT_EQ(rings.size(), 2u) << c.what;
        EXPECT_EQ(PointCount(l), 2) << c.what;
        EXPECT_EQ(rings[0].t, c.t0) << c.what;
        EXPECT_EQ(rings[0].other, l) << c.what;
        EXPECT_EQ(rings[0].tOther, c.u0) << c.what;
        EXPECT_EQ(rings[1].t, c.t1) << c.what;
        EXPECT_EQ(rings[1].tOther, c.u1) << c.what;
    }
}

TEST(BezierPieces, ACurveCrossesALineWhereItsCubicVanishes)
{
    Outline o;
    wqBezier* z = o.AddBezier(kArch);
    // Y(t) = −600t² + 600t = 100 at t = (3 ∓ √3)/6.
    wqLine* l = o.Add(-10, 100, 410, 100);
    z->Intersect(l);
    const std::vector<Ring> rings = RingsOf(z);
    ASSERT_EQ(rings.size(), 2u);
    const double r = std::sqrt(3.0) / 6;
    EXPECT_NEAR(rings[0].t, 0.5 - r, 1e-9);
    EXPECT_NEAR(rings[1].t, 0.5 + r, 1e-9);
    for (const Ring& ring : rings)
    {
        EXPECT_NEAR(ring.y, 100, 1e-3);
        EXPECT_EQ(ring.other, l);
        EXPECT_NEAR(ring.tOther, (ring.x + 10) / 420, 1e-6);
    }
}

TEST(BezierPieces, TwoCurvesCrossWhereBothPass)
{
    Outline o;
    wqBezier* a = o.AddBezier(kArch);
    // The arch upside down, shifted down by 100: they cross twice, symmetric about x = 200.
    wqBezier* b = o.AddBezier({{0, 200}, {100, 0}, {300, 0}, {400, 200}});
    a->Intersect(b);
    const std::vector<Ring> rings = RingsOf(a);
    ASSERT_EQ(rings.size(), 2u);
    for (const Ring& ring : rings)
    {
        EXPECT_EQ(ring.other, b);
        EXPECT_NEAR(ring.y, 100, 0.05);
        EXPECT_NEAR(ring.t, ring.tOther, 1e-3);
        PointF pa, pb;
        a->GetPoint(&pa, ring.t);
        b->GetPoint(&pb, ring.tOther);
        EXPECT_TRUE(PointsNear(&pa, &pb));
    }
    EXPECT_NEAR(rings[0].x + rings[1].x, 400, 0.05);
}

TEST(BezierPieces, TwoCopiesOfOneCurveMeetOnlyAtTheirEnds)
{
    esBezierEntersect same(kArch.data(), kArch.data());
    EXPECT_EQ(same.GetState(), eBESame);
    ASSERT_EQ(same.GetEntersectCount(), 2u);
    EXPECT_EQ(same.GetEntersect(0).t1, 0);
    EXPECT_EQ(same.GetEntersect(0).t2, 0);
    EXPECT_EQ(same.GetEntersect(1).t1, 1);
    EXPECT_EQ(same.GetEntersect(1).t2, 1);

    // A curve running over the other's second half: the stretch's ends.
    wqBezier whole(kArch.data());
    PointF half[4];
    whole.SplitBetween(half, 0.5, 1);
    esBezierEntersect part(kArch.data(), half);
    EXPECT_EQ(part.GetState(), eBEOverlap);
    ASSERT_EQ(part.GetEntersectCount(), 2u);
    BEZIER_ENTERSECT lo = part.GetEntersect(0), hi = part.GetEntersect(1);
    if (lo.t1 > hi.t1) std::swap(lo, hi);
    EXPECT_NEAR(lo.t1, 0.5, 1e-4);
    EXPECT_NEAR(lo.t2, 0, 1e-9);
    EXPECT_NEAR(hi.t1, 1, 1e-9);
    EXPECT_NEAR(hi.t2, 1, 1e-9);

    const std::vector<PointF> apart = {{0, 500}, {100, 700}, {300, 700}, {400, 500}};
    esBezierEntersect none(kArch.data(), apart.data());
    EXPECT_EQ(none.GetState(), eBENone);
    EXPECT_EQ(none.GetEntersectCount(), 0u);
}

TEST(BezierPieces, ALoopMakesOneRingOfTwoPointsOnTheCurve)
{
    Outline o;
    // r + h = 1: the loop's crossing at t = 0.5 ∓ √21/14.
    wqBezier* loop = o.AddBezier({{0, 0}, {150, 100}, {-50, 100}, {100, 0}});
    loop->SelfIntersect();
    ASSERT_EQ(PointCount(loop), 2);
    const wqPtt* r = loop->m_pFirstPtt;
    const wqPtt* h = r->m_pNext;
    EXPECT_EQ(RingSize(r), 2);
    EXPECT_EQ(r->m_pRing, h);
    EXPECT_NEAR(r->m_t, 0.5 - std::sqrt(21.0) / 14, 1e-9);
    EXPECT_NEAR(h->m_t, 1 - r->m_t, 1e-9);
    EXPECT_GT(std::fabs(r->m_t - h->m_t), 1e-5);
    PointF pr, ph;
    loop->GetPoint(&pr, r->m_t);
    loop->GetPoint(&ph, h->m_t);
    EXPECT_NEAR(pr.X, ph.X, 1e-3);
    EXPECT_NEAR(pr.Y, ph.Y, 1e-3);
    // Run again, the crossing adds nothing.
    loop->SelfIntersect();
    EXPECT_EQ(PointCount(loop), 2);

    // A cusp (both parameters meet at 0.5) and an arch make no ring.
    for (const std::vector<PointF>& curve : {std::vector<PointF>{{0, 0}, {100, 100}, {0, 100}, {100, 0}}, kArch})
    {
        Outline c;
        wqBezier* z = c.AddBezier(curve);
        z->SelfIntersect();
        EXPECT_EQ(PointCount(z), 0);
    }
}

TEST(BezierPieces, TheNearestPointIsFoundBeyondTheEndAndOnTheCurve)
{
    wqBezier z(kArch.data());
    // 50 beyond P3 along the end tangent (P3 − P2).
    const double len = std::sqrt(100.0 * 100 + 200.0 * 200);
    wqPoint out;
    z.GetNearest((float)(400 + 50 * 100 / len), (float)(0 - 50 * 200 / len), &out);
    EXPECT_NEAR(out.m_t, 1, 1e-4);

    PointF on;
    z.GetPoint(&on, 0.37);
    EXPECT_LT(z.GetNearest(on.X, on.Y, &out), 1e-3);
    EXPECT_NEAR(out.m_t, 0.37, 1e-3);
}

TEST(BezierPieces, ARayThroughTheStartOfAPieceCountsOnceOverBothNeighbours)
{
    // Two pieces meeting at V on the probe's row: passing through V, or turning back at it.
    struct Case
    {
        const char* what;
        std::vector<PointF> first, second;
        int a, b;
    };
    const Case cases[] = {
        {"passing through", {{-50, 0}, {-40, 40}, {-10, 80}, {0, 100}}, {{0, 100}, {-10, 120}, {-40, 160}, {-50, 200}}, 1, 1},
        {"turning back", {{-50, 0}, {-40, 40}, {-10, 80}, {0, 100}}, {{0, 100}, {-10, 80}, {-40, 40}, {-50, 0}}, 0, 2},
    };
    const POINT probe{100, 100};
    for (const Case& c : cases)
    {
        Outline o;
        wqBezier* z1 = o.AddBezier(c.first);
        wqBezier* z2 = o.AddBezier(c.second);
        int a = 0, b = 0;
        POINT start = ptftopt(c.first[0]), end;
        z1->CountCrossings(&end, nullptr, &probe, &start, &a, &b, 1);
        start = end;
        z2->CountCrossings(&end, nullptr, &probe, &start, &a, &b, 1);
        EXPECT_EQ(a, c.a) << c.what;
        EXPECT_EQ(b, c.b) << c.what;
    }

    // A crossing in the middle counts in both; one right of the probe in neither.
    Outline o;
    wqBezier* z = o.AddBezier({{0, 0}, {20, 30}, {20, 70}, {0, 100}});
    const POINT inner[] = {{100, 50}, {5, 50}};
    const int want[] = {1, 0};
    for (int i = 0; i < 2; i++)
    {
        int a = 0, b = 0;
        POINT start{0, 0}, end;
        z->CountCrossings(&end, nullptr, &inner[i], &start, &a, &b, 1);
        EXPECT_EQ(a, want[i]) << i;
        EXPECT_EQ(b, want[i]) << i;
    }
}

TEST(BezierPieces, ScanlineCrossingsAreTheRootsOfTheRow)
{
    Outline o;
    wqBezier* z = o.AddBezier(kArch);
    wqScanList scan(z, POINT{500, 100});
    z->AddScanCrossings(&scan);
    int n = 0;
    for (const wqScanEntry* e = scan.m_pHead; e; e = e->m_pNext)
    {
        EXPECT_NEAR(e->m_pos.Y, 100, 1e-3);
        n++;
    }
    EXPECT_EQ(n, 2);
}

TEST(BezierPieces, StretchesAreTheSameEdgeOnlyWhenTheirCurvesAgree)
{
    // A line against a straight Bézier between the same ends, and against a bent one.
    struct Case
    {
        const char* what;
        std::vector<PointF> curve;
        int same;
    };
    const Case cases[] = {
        {"straight control polygon", {{0, 0}, {0, 0}, {100, 0}, {100, 0}}, 1},
        {"straight, reversed", {{100, 0}, {100, 0}, {0, 0}, {0, 0}}, 1},
        {"bent", {{0, 0}, {30, 40}, {70, 40}, {100, 0}}, 0},
    };
    for (const Case& c : cases)
    {
        Outline o;
        wqLine* l = o.Add(0, 0, 100, 0);
        wqBezier* z = o.AddBezier(c.curve);
        l->AddEndPoints();
        z->AddEndPoints();
        EXPECT_EQ(l->IsSameEdge(l->m_pFirstPtt, z->m_pFirstPtt), c.same) << c.what;
        // Asked from the Bézier, the line answers.
        EXPECT_EQ(z->IsSameEdge(z->m_pFirstPtt, l->m_pFirstPtt), c.same) << c.what;
    }

    // Two Béziers: the same curve either way round, and a different one.
    Outline o;
    wqBezier* a = o.AddBezier(kArch);
    wqBezier* b = o.AddBezier({kArch[3], kArch[2], kArch[1], kArch[0]});
    wqBezier* c = o.AddBezier({{0, 0}, {100, 210}, {300, 200}, {400, 0}});
    for (wqBezier* z : {a, b, c}) z->AddEndPoints();
    EXPECT_EQ(a->IsSameEdge(a->m_pFirstPtt, b->m_pFirstPtt), 1);
    EXPECT_EQ(a->IsSameEdge(a->m_pFirstPtt, c->m_pFirstPtt), 0);
}

TEST(BezierPieces, JoiningMovesTheCurveOntoItsNeighbour)
{
    Outline o;
    wqLine* before = o.Add(0, 0, 10, 1);
    wqBezier* z = o.AddBezier({{11, 2}, {50, 50}, {80, 50}, {99, 3}});
    wqLine* after = o.Add(100, 0, 200, 0);
    z->JoinTo(before);
    EXPECT_TRUE(z->m_pts[0].Equals(before->m_p2));
    // The line keeps its place; the curve's end moves, and its coefficients with it.
    after->JoinTo(z);
    EXPECT_TRUE(z->m_pts[3].Equals(PointF(100, 0)));
    EXPECT_TRUE(after->m_p1.Equals(PointF(100, 0)));
    PointF nearEnd;
    z->GetPoint(&nearEnd, 0.9999);
    EXPECT_NEAR(nearEnd.X, 100, 0.05);
    EXPECT_NEAR(nearEnd.Y, 0, 0.05);
}

TEST(BezierPieces, ACutStretchBecomesABezierSegmentOfItsControlPoints)
{
    wqBezier z(kArch.data());
    std::unique_ptr<esSeg> seg(z.CreateSeg(0.25, 0.75, PointF(), PointF(), 0));
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->type(), 0x4703);
    ASSERT_EQ(seg->GetVertexCount(), 4);
    PointF want[4];
    z.SplitBetween(want, 0.25, 0.75);
    for (int i = 0; i < 4; i++)
    {
        POINT v;
        seg->GetVertex((WORD)i, v);
        EXPECT_EQ(v.x, ptftopt(want[i]).x);
        EXPECT_EQ(v.y, ptftopt(want[i]).y);
    }
    EXPECT_EQ(z.CreateSeg(0.5, 0.5, PointF(), PointF(), 0), nullptr);
}

TEST(BezierPieces, APointAtARadiusIsFoundFromTheTargetParameter)
{
    wqBezier z(kArch.data());
    PointF out;
    z.GetPointAtRadius(&out, 0, 0, 50, 0, 0.25);
    EXPECT_NEAR(std::sqrt(out.X * out.X + out.Y * out.Y), 50, 0.01);
    // The first trial point is the centre itself: the point at the target parameter.
    PointF at;
    z.GetPoint(&at, 0.5);
    z.GetPointAtRadius(&out, at.X, at.Y, 50, 0, 0.5);
    EXPECT_TRUE(out.Equals(at));
}
