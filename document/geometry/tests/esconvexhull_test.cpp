// The convex hull: its order and closing, the points it leaves out, the sets too small to close.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "document/geometry/esconvexhull.h"

namespace
{
std::vector<std::pair<LONG, LONG>> Pairs(const std::vector<POINT>& pts)
{
    std::vector<std::pair<LONG, LONG>> out;
    for (const POINT& p : pts)
        out.emplace_back(p.x, p.y);
    return out;
}
} // namespace

// Each case's hull, point for point: the corners clockwise on the page from the least x (then
// least y), closed by the first one; inner, edge and repeated points gone whatever the order in.
TEST(ConvexHull, CornersClockwiseFromTheLeastPointClosedAndNothingElse)
{
    using P = std::vector<POINT>;
    const struct
    {
        const char* what;
        P in;
        P want;
    } cases[] = {
        {"a square", {{10, 10}, {0, 0}, {0, 10}, {10, 0}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {"an inner point",
         {{5, 5}, {0, 0}, {10, 0}, {0, 10}, {10, 10}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {"points on the edges",
         {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}, {0, 5}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {"repeated corners",
         {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {5, 8}, {5, 8}},
         {{0, 0}, {10, 0}, {5, 8}, {0, 0}}},
        {"coordinates whose products pass 32 bits",
         {{-1000000000, 0}, {1000000000, 0}, {0, 1000000000}},
         {{-1000000000, 0}, {1000000000, 0}, {0, 1000000000}, {-1000000000, 0}}},
        {"coordinates whose differences pass 32 bits",
         {{0, 0},
          {-2000000000, -2000000000},
          {2000000000, 2000000000},
          {2000000000, -2000000000},
          {-2000000000, 2000000000}},
         {{-2000000000, -2000000000},
          {2000000000, -2000000000},
          {2000000000, 2000000000},
          {-2000000000, 2000000000},
          {-2000000000, -2000000000}}},
        {"two distinct points", {{7, 1}, {3, 4}, {7, 1}}, {{3, 4}, {7, 1}}},
        {"one point", {{3, 4}}, {{3, 4}}},
        {"none", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pairs(esConvexHull(c.in)), Pairs(c.want)) << c.what;
}
