// Plane geometry of the kernel: the exact rules other pieces agree on (the click rule's mean
// parameter, the polygon test's vertex rule, the leftward count that includes its own abscissa,
// truncation where the integer forms truncate).
#include <gtest/gtest.h>

#include <cmath>
#include "document/geometry/esgraph.h"

using Gdiplus::PointF;

TEST(PlaneGeometry, LineEquationsAndFeetFollowTheKernelsRules)
{
    double A = 9, B = 9, C = 9;
    ASSERT_EQ(esGraph::GetLineEquation(PointF(0, 0), PointF(3, 4), A, B, C), 1);
    EXPECT_DOUBLE_EQ(A, 0.8);
    EXPECT_DOUBLE_EQ(B, -0.6);
    EXPECT_DOUBLE_EQ(C, 0);
    EXPECT_EQ(esGraph::GetLineEquation(PointF(1, 1), PointF(1.000001f, 1), A, B, C), 0);
    EXPECT_DOUBLE_EQ(A, 0.8);
    ASSERT_EQ(esGraph::GetVertEquation(PointF(2, 5), PointF(0, 0), PointF(0, 10), A, B, C), 1);
    EXPECT_DOUBLE_EQ(A, 0);
    EXPECT_DOUBLE_EQ(B, 1);
    EXPECT_DOUBLE_EQ(C, -5);

    // Sloped, horizontal and degenerate lines, in the three point types.
    struct Case
    {
        POINT a, b, p, foot;
    } cases[] = {
        {{0, 0}, {10, 5}, {3, 9}, {6, 3}},
        {{0, 2}, {10, 2}, {3, 9}, {3, 2}},
        {{4, 0}, {4, 10}, {3, 9}, {4, 9}},
        {{7, 7}, {7, 7}, {3, 9}, {7, 7}},
    };
    for (const Case& c : cases)
    {
        const POINT f = esGraph::GetVertFoot(c.a, c.b, c.p);
        EXPECT_EQ(f.x, c.foot.x);
        EXPECT_EQ(f.y, c.foot.y);
        const tag_POINTD d = esGraph::GetVertFoot(tag_POINTD{(double)c.a.x, (double)c.a.y},
                                                  tag_POINTD{(double)c.b.x, (double)c.b.y},
                                                  tag_POINTD{(double)c.p.x, (double)c.p.y});
        EXPECT_NEAR(d.x, c.foot.x, 1e-9);
        EXPECT_NEAR(d.y, c.foot.y, 1e-9);
        const PointF g = esGraph::GetVertFoot(pttoptf(c.a), pttoptf(c.b), pttoptf(c.p));
        EXPECT_NEAR(g.X, c.foot.x, 1e-5);
        EXPECT_NEAR(g.Y, c.foot.y, 1e-5);
    }
    // A direction of no length leaves the point where it is.
    const PointF still = esGraph::GetVertFoot(0.0, 0.0, PointF(1, 1), PointF(5, 6));
    EXPECT_EQ(still.X, 5);
    EXPECT_EQ(still.Y, 6);
    // Within the segment, beyond it, and on a segment of no length.
    EXPECT_EQ(esGraph::ptFootOnLine(PointF(0, 0), PointF(10, 0), 5, 7), 1);
    EXPECT_EQ(esGraph::ptFootOnLine(PointF(0, 0), PointF(10, 0), 11, 7), 0);
    EXPECT_EQ(esGraph::ptFootOnLine(PointF(0, 0), PointF(0, 10), 3, 10), 1);
    EXPECT_EQ(esGraph::ptFootOnLine(PointF(2, 2), PointF(2, 2), 3, 3), 0);

    // The double form truncates toward zero; the integer form does not round.
    const tag_POINTD cut = esGraph::GetPtForLine(tag_POINTD{0, 0}, tag_POINTD{-3, 5}, 0.5);
    EXPECT_EQ(cut.x, -1);
    EXPECT_EQ(cut.y, 2);
    EXPECT_EQ(esGraph::GetPtForLine(POINT{0, 0}, POINT{-3, 5}, 0.5).x, -1.5);
    // Adding a half and truncating is not symmetric: −2.7 becomes −2 where 2.7 becomes 3.
    const POINT r = RoundPt(tag_POINTD{-2.7, 2.7});
    EXPECT_EQ(r.x, -2);
    EXPECT_EQ(r.y, 3);
}

TEST(PlaneGeometry, SegmentDistancesAndTheClickRule)
{
    const struct
    {
        POINT p, foot;
    } rows[] = {{{5, 5}, {5, 0}}, {{-3, 4}, {0, 0}}, {{13, 4}, {10, 0}}};
    for (const auto& r : rows)
    {
        POINT foot{-1, -1};
        EXPECT_DOUBLE_EQ(esGraph::GetPtToLineDistance(r.p, POINT{0, 0}, POINT{10, 0}, &foot), 5);
        EXPECT_EQ(foot.x, r.foot.x);
        EXPECT_EQ(foot.y, r.foot.y);
        EXPECT_DOUBLE_EQ(esGraph::GetPtToLineDistance(pttoptf(r.p), PointF(0, 0), PointF(10, 0)), 5);
    }
    // The click takes the mean of the per-axis parameters (1.0 and 0.5), not the projection:
    // 5.59 away although the perpendicular distance is 4.47.
    double t = -1;
    EXPECT_EQ(esGraph::TestLineClick(POINT{0, 0}, POINT{10, 20}, POINT{10, 10}, t, 5), 0);
    EXPECT_DOUBLE_EQ(t, 0.75);
    EXPECT_EQ(esGraph::TestLineClick(POINT{0, 0}, POINT{10, 20}, POINT{10, 10}, t, 6), 1);
    // Beyond the end: the distance to the end, the parameter held at 1.
    EXPECT_EQ(esGraph::TestLineClick(POINT{0, 0}, POINT{10, 0}, POINT{13, 4}, t, 6), 1);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(esGraph::TestLineClick(POINT{0, 0}, POINT{10, 0}, POINT{13, 4}, t, 5), 0);
    // The polyline is open: (5, 5) lies on the missing closing edge only.
    const POINT open[] = {{0, 0}, {10, 0}, {10, 10}};
    EXPECT_EQ(esGraph::TestPtOnGon(POINT{5, 5}, open, 3, 1), 0);
    EXPECT_EQ(esGraph::TestPtOnGon(POINT{10, 5}, open, 3, 1), 1);
    EXPECT_EQ(esGraph::GetFuhao(-0.0), 0);
    EXPECT_EQ(esGraph::GetFuhao(-3), -1);
    EXPECT_EQ(esGraph::GetFuhao(1e-300), 1);
    EXPECT_EQ(esGraph::absD(-2.5), 2.5);
}

// One table for both crossing tests: proper crossing, touching at an end, collinear overlap,
// collinear apart, parallel, and a first segment of no length.
TEST(PlaneGeometry, SegmentCrossingsTellTouchingFromCrossing)
{
    const POINT a{0, 0}, b{10, 0};
    struct Row
    {
        POINT a, b, c, d;
        int ex, proper;
    } rows[] = {
        {a, b, {5, -5}, {5, 5}, 1, 1},  {a, b, {10, 0}, {20, 5}, 1, 0}, {a, b, {5, 0}, {15, 0}, 0, 0},
        {a, b, {11, 0}, {15, 0}, -1, 0}, {a, b, {0, 1}, {10, 1}, -1, 0}, {a, a, {5, -5}, {5, 5}, -1, 0},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(esGraph::IsLineJiaoLineEx(r.a, r.b, r.c, r.d), r.ex) << r.c.x << "," << r.c.y;
        auto d = [](POINT p) { return tag_POINTD{(double)p.x, (double)p.y}; };
        EXPECT_EQ(esGraph::IsLineJiaoLineEx(d(r.a), d(r.b), d(r.c), d(r.d)), r.ex);
        EXPECT_EQ(esGraph::IsLineJiaoLine(r.a, r.b, r.c, r.d), r.proper);
    }

    double t = -1;
    EXPECT_EQ(esGraph::Jiao_LineLine(a, b, POINT{5, -5}, POINT{5, 5}, t), 1);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_EQ(esGraph::Jiao_LineLine(a, b, POINT{10, -5}, POINT{10, 5}, t), 1);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(esGraph::Jiao_LineLine(a, b, POINT{0, 1}, POINT{10, 1}, t), 0);
    const POINT ab[] = {{0, 0}, {10, 10}}, cd[] = {{0, 10}, {10, 0}};
    tag_POINTD p{};
    ASSERT_EQ(esGraph::Jiao_LineLine(ab, cd, p), 1);
    EXPECT_DOUBLE_EQ(p.x, 5);
    EXPECT_DOUBLE_EQ(p.y, 5);

    POINT q{};
    ASSERT_EQ(esGraph::IntersectLineAndLine(a, b, POINT{20, -5}, POINT{20, 5}, q), 1);
    EXPECT_EQ(q.x, 20);
    EXPECT_EQ(q.y, 0);
    EXPECT_EQ(esGraph::IntersectLineAndLine(a, b, POINT{0, 1}, POINT{10, 1}, q), 0);
    EXPECT_EQ(esGraph::IntersectLineAndLine(a, a, POINT{0, 1}, POINT{10, 1}, q), 0);
}

// The square's edges and vertices: a vertex at the ray's height counts for the edge whose other
// end lies lower, so the left and top edges are in, the right and bottom edges out.
TEST(PlaneGeometry, PointInPolygonFollowsTheVertexRule)
{
    const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const PointF squareF[] = {PointF(0, 0), PointF(10, 0), PointF(10, 10), PointF(0, 10)};
    const struct
    {
        POINT p;
        int in;
    } rows[] = {{{5, 5}, 1},   {{0, 5}, 1},  {{5, 0}, 1},   {{10, 0}, 1}, {{10, 5}, 0},
                {{5, 10}, 0},  {{0, 0}, 0},  {{10, 10}, 0}, {{0, 10}, 0}, {{-1, 5}, 0}};
    for (const auto& r : rows)
    {
        EXPECT_EQ(esGraph::IsPtInGon(r.p, square, 4), r.in) << r.p.x << "," << r.p.y;
        EXPECT_EQ(esGraph::IsPtInGon(pttoptf(r.p), squareF, 4), r.in) << r.p.x << "," << r.p.y;
    }
    const POINT ring[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_EQ(esGraph::GetLeftJiaoCount_LINES(ring, 5, tag_POINTD{5, 5}), 1);
    EXPECT_EQ(esGraph::GetLeftJiaoCount_LINES(ring, 5, tag_POINTD{15, 5}), 2);
    EXPECT_EQ(esGraph::GetLeftJiaoCount_LINES(ring, 5, tag_POINTD{-1, 5}), 0);
    // The leftward ray starts beyond the point's own abscissa; a vertex counts for the edge
    // whose other end lies lower.
    EXPECT_EQ(esGraph::GetLeftJiaoCount_LINE(5, 0, 5, 10, tag_POINTD{5, 5}), 0);
    EXPECT_EQ(esGraph::GetLeftJiaoCount_LINE(5, 0, 5, 10, tag_POINTD{5.5, 5}), 1);
    EXPECT_EQ(esGraph::GetLeftJiaoCount_LINE(0, 0, 0, 10, tag_POINTD{5, 0}), 1);
    EXPECT_EQ(esGraph::GetLeftJiaoCount_LINE(0, 10, 0, 0, tag_POINTD{5, 0}), 1);
    EXPECT_EQ(esGraph::GetLeftJiaoCount_LINE(0, 0, 0, 10, tag_POINTD{5, 10}), 0);
    EXPECT_EQ(esGraph::GetLeftJiaoCount_LINE(0, 0, 10, 0, tag_POINTD{5, 0}), 0);
    // A curve that bulges right of its chord (x = 75 at y = 50): a ray from beyond the bulge
    // crosses it once, one from inside it not at all.
    const POINT bulge[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_EQ(esGraph::GetLeftJiaoCount_BEZIER(bulge, tag_POINTD{80, 50}), 1);
    EXPECT_EQ(esGraph::GetLeftJiaoCount_BEZIER(bulge, tag_POINTD{60, 50}), 0);
    EXPECT_EQ(esGraph::GetLeftJiaoCount_BEZIER(bulge, tag_POINTD{-5, 50}), 0);
    EXPECT_EQ(esGraph::GetLeftJiaoCount_BEZIER(bulge, tag_POINTD{80, 101}), 0);
}

TEST(PlaneGeometry, BoxesPolylinesAndClippedLines)
{
    const POINT boxA[] = {{0, 0}, {10, 10}}, apart10[] = {{20, 0}, {30, 10}}, apart11[] = {{21, 0}, {31, 10}};
    EXPECT_EQ(esGraph::IsGonJiaoGon(boxA, 2, apart10, 2), 1);
    EXPECT_EQ(esGraph::IsGonJiaoGon(boxA, 2, apart11, 2), 0);
    const tag_POINTD dA[] = {{0, 0}, {10, 10}}, d11[] = {{21, 0}, {31, 10}};
    EXPECT_EQ(esGraph::IsGonJiaoGon(dA, 2, d11, 2), 0);

    const tag_POINTD q[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(esGraph::IsLineJiaoGon(tag_POINTD{-20, 5}, tag_POINTD{20, 5}, q, 1), 1);
    EXPECT_EQ(esGraph::IsLineJiaoGon(tag_POINTD{-20, -5}, tag_POINTD{-10, -5}, q, 1), 0);
    // Passing beside the box, and through its widened corner (which counts as beside).
    EXPECT_EQ(esGraph::IsLineJiaoGon(tag_POINTD{-20, 0}, tag_POINTD{0, -20}, q, 1), 0);
    EXPECT_EQ(esGraph::IsLineJiaoGon(tag_POINTD{-2, 0}, tag_POINTD{0, -2}, q, 1), 0);
    EXPECT_EQ(esGraph::IsLineJiaoGon(tag_POINTD{-2, 0}, tag_POINTD{0, -1}, q, 1), 1);

    const POINT line[] = {{0, 0}, {100, 0}};
    const POINT back[] = {{100, 6}, {0, 8}}, far[] = {{100, 6}, {0, 11}}, edge[] = {{6, 8}, {100, 0}};
    EXPECT_EQ(esGraph::CheckXinangTong(line, back, 2), 1);
    EXPECT_EQ(esGraph::CheckXinangTong(line, far, 2), 0);
    EXPECT_EQ(esGraph::CheckXinangTong(line, edge, 2), 1);
    const tag_POINTD dl[] = {{0, 0}, {100, 0}}, db[] = {{100, 6}, {0, 8}};
    EXPECT_EQ(esGraph::CheckXinangTong(dl, db, 2), 1);

    PointF p1, p2;
    ASSERT_EQ(esGraph::GetLineFormRect(PointF(0, 0), PointF(10, 10), Gdiplus::RectF(2, 5, 10, 10), p1, p2), 1);
    EXPECT_FLOAT_EQ(p1.X, 5);
    EXPECT_FLOAT_EQ(p1.Y, 5);
    EXPECT_FLOAT_EQ(p2.X, 12);
    EXPECT_FLOAT_EQ(p2.Y, 12);
    EXPECT_EQ(esGraph::GetLineFormRect(PointF(0, 0), PointF(1, 10), Gdiplus::RectF(20, 0, 5, 5), p1, p2), 0);
    ASSERT_EQ(esGraph::GetLineFormRect(PointF(3, 0), PointF(3, 1), Gdiplus::RectF(0, 0, 5, 5), p1, p2), 1);
    EXPECT_FLOAT_EQ(p1.Y, 0);
    EXPECT_FLOAT_EQ(p2.Y, 5);
    EXPECT_EQ(esGraph::GetLineFormRect(PointF(0, 7), PointF(1, 7), Gdiplus::RectF(0, 0, 5, 5), p1, p2), 0);
}
