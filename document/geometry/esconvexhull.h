#pragma once
// The convex hull of a set of integer points, by the monotone chain: clockwise as seen on the page
// (y down), from the point of least x (then least y), and closed by that first point again.
// Points on an edge of the hull and repeated points are left out; fewer than three distinct
// points come back sorted and unclosed, as there is no outline to close. The turns are the
// shared cross product's, whose differences and products cannot overflow at any coordinates.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "document/geometry/esgraph.h"

inline std::vector<POINT> esConvexHull(std::vector<POINT> pts)
{
    std::sort(pts.begin(), pts.end(), [](POINT a, POINT b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    pts.erase(std::unique(pts.begin(), pts.end(), [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; }),
              pts.end());
    if (pts.size() < 3) return pts;
    std::vector<POINT> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); i++)
    {
        while (k >= 2 && esGraph::GetCross(hull[k - 1], hull[k - 2], pts[i]) <= 0)
            k--;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; i--)
    {
        while (k >= t && esGraph::GetCross(hull[k - 1], hull[k - 2], pts[i - 1]) <= 0)
            k--;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k);
    return hull;
}
