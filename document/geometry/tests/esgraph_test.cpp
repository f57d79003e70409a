#include <gtest/gtest.h>
#include "document/geometry/esgraph.h"

// Line bounds are their end points; a Bézier's bounds reach its extremes, not its control points.
TEST(GeometryKernel, PathBoundsOfLinesAndBeziers)
{
    POINT line[] = {{10, 20}, {-5, 40}};
    BYTE lineTypes[] = {ES_PATH_MOVE, ES_PATH_LINE};
    zRect r;
    esGraph::GetPathBounds(line, lineTypes, 2, r);
    EXPECT_EQ(r, zRect(-5, 20, 10, 40));
    // A symmetric arch: control points at y -100, the curve's top at -75.
    POINT arch[] = {{0, 0}, {0, -100}, {100, -100}, {100, 0}};
    BYTE archTypes[] = {ES_PATH_MOVE, ES_PATH_BEZIER, ES_PATH_BEZIER, ES_PATH_BEZIER};
    esGraph::GetPathBounds(arch, archTypes, 4, r);
    EXPECT_EQ(r, zRect(0, -75, 100, 0));
    // An S curve overshoots its ends horizontally.
    POINT s[] = {{0, 0}, {100, 0}, {-100, 100}, {0, 100}};
    esGraph::GetPathBounds(s, archTypes, 4, r);
    EXPECT_LT(r.left, 0);
    EXPECT_GT(r.right, 0);
    EXPECT_LT(r.right, 100);
}

TEST(GeometryKernel, SegmentsCrossWithTheParameterAlongTheFirst)
{
    struct Case
    {
        POINT p1, p2, q1, q2;
        int crosses;
        double t;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {4, -5}, {4, 5}, 1, 0.4},
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, 0.5},
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, 0, 0},   // parallel
        {{0, 0}, {10, 0}, {20, -5}, {20, 5}, 0, 0}, // beyond the first segment
        {{0, 0}, {10, 0}, {10, 0}, {10, 5}, 1, 1},  // touching ends count
    };
    for (const Case& c : cases)
    {
        double t = -1;
        EXPECT_EQ(esGraph::Jiao_LineLine(c.p1, c.p2, c.q1, c.q2, t), c.crosses);
        if (c.crosses)
        {
            EXPECT_NEAR(t, c.t, 1e-9);
        }
    }
}
