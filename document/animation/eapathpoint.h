#pragma once
// The point arithmetic the motion path's builder and its editor share: moves that saturate
// instead of wrapping, equal points, and a point on one cubic segment.
#include <windows.h>
#include <algorithm>
#include <climits>

namespace eapath
{
inline LONG Saturate(long long v)
{
    return (LONG)std::clamp<long long>(v, LONG_MIN, LONG_MAX);
}

inline int Same(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

struct PtD
{
    double x, y;
};

// The point at t of the cubic segment bz[0..3].
inline PtD BezierAt(const POINT* bz, double t)
{
    const double s = 1 - t;
    const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
    return PtD{a * bz[0].x + b * bz[1].x + c * bz[2].x + d * bz[3].x,
               a * bz[0].y + b * bz[1].y + c * bz[2].y + d * bz[3].y};
}
} // namespace eapath
