// Joining path pieces: a polyline run taken into another through its matrix, a closed run's
// redundant start corner or start curve dropped, and arcs of one circle joined end to start.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "document/segments/essegarc.h"
#include "document/segments/essegon.h"
#include "document/segments/tests/segtest_fixture.h"

using namespace segtest;

namespace
{
const float kPi = 3.14159265f;

esSegGon Gon(const std::vector<POINT>& pts)
{
    return esSegGon(pts.data(), (int)pts.size(), nullptr);
}

esSegHVLine HV(const std::vector<POINT>& pts)
{
    return esSegHVLine(pts.data(), (int)pts.size(), nullptr);
}

void SetMatrix(esSeg& seg, float m11, float m12, float m21, float m22, float dx, float dy)
{
    const float six[6] = {m11, m12, m21, m22, dx, dy};
    seg.SetMatrixElements(six);
}

bool IsIdentity(esSeg& seg)
{
    return seg.GetMatrix()->IsIdentity() != 0;
}
} // namespace

// The target takes the run's vertices after the first; the run itself is left as it was.
TEST(SegmentJoining, LinkToAppendsTheRunAfterItsFirstVertex)
{
    esSegGon target = Gon({{0, 0}, {100, 0}});
    esSegGon run = Gon({{100, 0}, {100, 100}, {0, 100}});
    EXPECT_EQ(run.LinkTo(&target), 1);
    EXPECT_EQ(VerticesOf(target), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    EXPECT_EQ(run.GetVertexCount(), 3);
    EXPECT_EQ(run.LinkTo(&run), 0);

    // Other kinds are not taken.
    const POINT four[4] = {{0, 100}, {0, 150}, {50, 200}, {100, 200}};
    esSegBezier curve(four, 4);
    EXPECT_EQ(curve.LinkTo(&target), 0);
    esSegHVLine hv = HV({{0, 100}, {0, 200}});
    EXPECT_EQ(hv.LinkTo(&target), 0);
    EXPECT_EQ(target.GetVertexCount(), 4);
}

// Vertices go through the run's own matrix into the page and back through the target's, so the
// joined run draws where both did.
TEST(SegmentJoining, LinkToCarriesVerticesAcrossTheMatrices)
{
    esSegGon target = Gon({{0, 0}, {100, 0}});
    SetMatrix(target, 2, 0, 0, 2, 10, 0);
    esSegGon run = Gon({{210, 0}, {210, 100}});
    SetMatrix(run, 1, 0, 0, 1, 0, 20);
    ASSERT_EQ(run.LinkTo(&target), 1);
    // (210, 100) + (0, 20) on the page is (210, 120); the target's inverse gives (100, 60).
    EXPECT_EQ(VerticesOf(target), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 60}}));

    // A target matrix that cannot be inverted is baked into both runs first.
    esSegGon flat = Gon({{0, 0}, {100, 50}});
    SetMatrix(flat, 1, 0, 0, 0, 0, 5);
    esSegGon more = Gon({{100, 5}, {200, 40}});
    SetMatrix(more, 1, 0, 0, 1, 0, 10);
    ASSERT_EQ(more.LinkTo(&flat), 1);
    EXPECT_TRUE(IsIdentity(flat));
    EXPECT_TRUE(IsIdentity(more));
    EXPECT_EQ(VerticesOf(more), (std::vector<POINT>{{100, 15}, {200, 50}}));
    EXPECT_EQ(VerticesOf(flat), (std::vector<POINT>{{0, 5}, {100, 5}, {200, 50}}));
}

// A horizontal-vertical line refuses whatever would give it a slanted edge, and a singular
// target; steps of one unit across are tolerated.
TEST(SegmentJoining, AHorizontalVerticalLineTakesOnlyAxisParallelEdges)
{
    struct Case
    {
        const char* name;
        float target[6];
        std::vector<POINT> run;
        int result;
    };
    const Case cases[] = {
        {"plain", {1, 0, 0, 1, 0, 0}, {{100, 0}, {100, 100}, {200, 100}}, 1},
        {"off by one", {1, 0, 0, 1, 0, 0}, {{100, 0}, {101, 100}}, 1},
        {"turned by 45 degrees", {0.7071f, 0.7071f, -0.7071f, 0.7071f, 0, 0}, {{100, 0}, {100, 100}}, 0},
        {"singular target", {1, 0, 0, 0, 0, 0}, {{100, 0}, {100, 100}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        esSegHVLine target = HV({{0, 0}, {100, 0}});
        target.SetMatrixElements(c.target);
        esSegHVLine run = HV(c.run);
        EXPECT_EQ(run.LinkTo(&target), c.result);
        EXPECT_EQ(target.GetVertexCount(), c.result ? 1 + (int)c.run.size() : 2);
    }
}

// A run that would outgrow a segment is refused and both stay whole, where appending would
// raise the memory exception halfway through a merge.
TEST(SegmentJoining, LinkToRefusesARunTooLongForOneSegment)
{
    std::vector<POINT> many(65000);
    for (size_t i = 0; i < many.size(); i++) many[i] = POINT{(LONG)i * 10, (LONG)(i % 2) * 10};
    esSegGon target = Gon(many);
    esSegGon run = Gon(std::vector<POINT>(600, POINT{5, 5}));
    EXPECT_EQ(run.LinkTo(&target), 0);
    EXPECT_EQ(target.GetVertexCount(), 65000);
    esSegGon fits = Gon(std::vector<POINT>(536, POINT{5, 5}));
    EXPECT_EQ(fits.LinkTo(&target), 1);
    EXPECT_EQ(target.GetVertexCount(), 65535);
}

// A closed ring whose start lies on the edge between its neighbours loses that corner and stays
// closed; a start one unit off the edge, or a ring of three vertices, stays.
TEST(SegmentJoining, AClosedPolylineDropsARedundantStartCorner)
{
    esSegGon ring = Gon({{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, 0}});
    EXPECT_EQ(ring.CheckFirstLastLink(1.0), 1);
    EXPECT_EQ(VerticesOf(ring), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));

    esSegGon corner = Gon({{50, 1}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, 1}});
    EXPECT_EQ(corner.CheckFirstLastLink(1.0), 0);
    EXPECT_EQ(corner.GetVertexCount(), 6);
    esSegGon three = Gon({{50, 0}, {100, 0}, {50, 0}});
    EXPECT_EQ(three.CheckFirstLastLink(1.0), 0);
}

// A closed Bézier run whose last and first curves are the halves of one curve starts with that
// curve; a corner at the joint, or a run of one curve, stays.
TEST(SegmentJoining, AClosedBezierRunMergesItsLastCurveIntoItsFirst)
{
    // The halves of (0,0) (0,160) (320,160) (320,0) split at 0.5 meet at (160,120); the run
    // starts with the second half and ends with the first.
    const std::vector<POINT> run = {{160, 120}, {240, 120}, {320, 80}, {320, 0}, {320, -100}, {0, -100}, {0, 0},
                                    {0, 80},    {80, 120},  {160, 120}};
    esSegBezier smooth(run.data(), (int)run.size());
    EXPECT_EQ(smooth.CheckFirstLastLink(2.0), 1);
    EXPECT_EQ(VerticesOf(smooth),
              (std::vector<POINT>{{0, 0}, {0, 160}, {320, 160}, {320, 0}, {320, -100}, {0, -100}, {0, 0}}));

    std::vector<POINT> bent = run;
    bent[1] = POINT{240, 100};
    esSegBezier corner(bent.data(), (int)bent.size());
    EXPECT_EQ(corner.CheckFirstLastLink(2.0), 0);
    EXPECT_EQ(VerticesOf(corner), bent);

    const POINT four[4] = {{0, 0}, {0, 100}, {100, 100}, {0, 0}};
    esSegBezier one(four, 4);
    EXPECT_EQ(one.CheckFirstLastLink(2.0), 0);
}

// Arcs of one centre join end to start whatever their radii and however they run; four quarter
// turns make the full circle, and arcs meeting at the top (angle 0 and 2π) join as well.
TEST(SegmentJoining, ArcsOfOneCentreConnectEndToStart)
{
    const Gdiplus::PointF c(0, 0);
    esSegArc arc(c, 100, 0, kPi / 2, nullptr, 1);
    esSegArc second(c, 100, kPi / 2, kPi, nullptr, 1);
    esSegArc third(c, 100, kPi, 3 * kPi / 2, nullptr, 1);
    esSegArc fourth(c, 100, 3 * kPi / 2, 2 * kPi, nullptr, 1);
    ASSERT_EQ(arc.Connect(&second), 1);
    EXPECT_EQ(VerticesOf(arc), (std::vector<POINT>{{0, -100}, {100, 0}, {0, 100}}));
    EXPECT_NEAR(second.m_fStart, kPi / 2, 1e-5);
    ASSERT_EQ(arc.Connect(&third), 1);
    ASSERT_EQ(arc.Connect(&fourth), 1);
    EXPECT_EQ(arc.m_fStart, arc.m_fEnd);
    EXPECT_EQ(VerticesOf(arc), (std::vector<POINT>{{0, -100}, {0, 100}, {0, -100}}));

    // The other arc may come first; one running the other way is taken end to start.
    esSegArc later(c, 100, kPi / 2, kPi, nullptr, 1);
    esSegArc before(c, 50, 0, kPi / 2, nullptr, 1);
    ASSERT_EQ(later.Connect(&before), 1);
    EXPECT_NEAR(later.m_fStart, 0, 1e-5);
    EXPECT_NEAR(later.m_fEnd, kPi, 1e-5);
    esSegArc quarter(c, 100, 0, kPi / 2, nullptr, 1);
    esSegArc backwards(c, 100, kPi, kPi / 2, nullptr, 0);
    ASSERT_EQ(quarter.Connect(&backwards), 1);
    EXPECT_NEAR(quarter.m_fEnd, kPi, 1e-5);
    // Across the top.
    esSegArc left(c, 100, 3 * kPi / 2, 2 * kPi, nullptr, 1);
    esSegArc right(c, 100, 0, kPi / 2, nullptr, 1);
    ASSERT_EQ(left.Connect(&right), 1);
    EXPECT_EQ(VerticesOf(left), (std::vector<POINT>{{-100, 0}, {0, -100}, {100, 0}}));
}

TEST(SegmentJoining, ArcsThatOnlyTouchAreNotConnected)
{
    const Gdiplus::PointF c(0, 0);
    struct Case
    {
        const char* name;
        Gdiplus::PointF centre;
        float start, end;
        float matrix[6];
    };
    const Case cases[] = {
        {"another centre, ends touching", {200, 0}, 3 * kPi / 2, kPi, {1, 0, 0, 1, 0, 0}},
        {"a gap between the angles", {0, 0}, kPi / 2 + 0.1f, kPi, {1, 0, 0, 1, 0, 0}},
        {"another matrix", {0, 0}, kPi / 2, kPi, {1, 0, 0, 1, 5, 0}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        esSegArc arc(c, 100, 0, kPi / 2, nullptr, 1);
        esSegArc other(k.centre, 100, k.start, k.end, nullptr, 1);
        other.SetMatrixElements(k.matrix);
        EXPECT_EQ(arc.Connect(&other), 0);
        EXPECT_NEAR(arc.m_fStart, 0, 1e-6);
        EXPECT_NEAR(arc.m_fEnd, kPi / 2, 1e-6);
    }
}

// Joining neighbouring pieces of a path: arcs through their own joining, curves that one curve
// reproduces become it, other curves keep their shared joint once, and kinds other than
// polylines, curves and arcs (the horizontal-vertical line among them) stay apart.
TEST(SegmentJoining, AppendJoinsArcsAndCurvesAndRefusesOtherKinds)
{
    const Gdiplus::PointF c(0, 0);
    esSegArc arc(c, 100, 0, kPi / 2, nullptr, 1);
    esSegArc second(c, 100, kPi / 2, kPi, nullptr, 1);
    ASSERT_EQ(arc.Append(&second), 1);
    EXPECT_EQ(VerticesOf(arc), (std::vector<POINT>{{0, -100}, {100, 0}, {0, 100}}));
    esSegArc apart(Gdiplus::PointF(500, 0), 100, kPi, 3 * kPi / 2, nullptr, 1);
    EXPECT_EQ(arc.Append(&apart), 0);

    const POINT straight[4] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}};
    const POINT onward[4] = {{300, 0}, {400, 0}, {500, 0}, {600, 0}};
    esSegBezier line(straight, 4), more(onward, 4);
    ASSERT_EQ(line.Append(&more), 1);
    const std::vector<POINT> merged = VerticesOf(line);
    ASSERT_EQ(merged.size(), 4u) << "two pieces of one straight curve are one curve";
    EXPECT_EQ(merged.front(), (POINT{0, 0}));
    EXPECT_EQ(merged.back(), (POINT{600, 0}));

    const POINT up[4] = {{300, 0}, {300, 100}, {300, 200}, {300, 300}};
    esSegBezier first(straight, 4), corner(up, 4);
    ASSERT_EQ(first.Append(&corner), 1);
    EXPECT_EQ(VerticesOf(first), (std::vector<POINT>{{0, 0}, {100, 0}, {200, 0}, {300, 0}, {300, 100}, {300, 200}, {300, 300}}));

    PlainSeg hv(0x4704, {{0, 0}, {10, 0}}), hvNext(0x4704, {{10, 0}, {10, 10}});
    EXPECT_EQ(hv.Append(&hvNext), 0);
    EXPECT_EQ(hv.Vertices(), (std::vector<POINT>{{0, 0}, {10, 0}}));
}
