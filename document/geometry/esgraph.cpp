// Segment bounds and crossings.
#include "document/geometry/esgraph.h"
#include <algorithm>
#include <climits>
#include <cmath>

namespace esgraph_detail
{
// The parameters in (0, 1) where one coordinate of a cubic has its extremes.
int CubicExtremes(double a, double b, double c, double d, double* t)
{
    // Derivative: 3(-a + 3b - 3c + d)t^2 + 6(a - 2b + c)t + 3(b - a).
    const double qa = -a + 3 * b - 3 * c + d, qb = 2 * (a - 2 * b + c), qc = b - a;
    int n = 0;
    if (std::fabs(qa) < 1e-12)
    {
        if (std::fabs(qb) > 1e-12) t[n++] = -qc / qb;
    }
    else
    {
        const double disc = qb * qb - 4 * qa * qc;
        if (disc >= 0)
        {
            const double r = std::sqrt(disc);
            t[n++] = (-qb + r) / (2 * qa);
            t[n++] = (-qb - r) / (2 * qa);
        }
    }
    return n;
}

double Cubic(double a, double b, double c, double d, double t)
{
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}
} // namespace esgraph_detail

void esGraph::GetPathBounds(POINT* p, BYTE* types, int count, zRect& bounds)
{
    bounds = zRect(0, 0, 0, 0);
    if (!p || count <= 0) return;
    const bool bezier = count == 4 && types && (types[1] & 0x7) == ES_PATH_BEZIER;
    const int ends = bezier ? 2 : count;
    const POINT* endPts[2] = {&p[0], &p[count - 1]};
    LONG l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
    for (int i = 0; i < ends; i++)
    {
        const POINT& q = bezier ? *endPts[i] : p[i];
        l = std::min(l, q.x), r = std::max(r, q.x), t = std::min(t, q.y), b = std::max(b, q.y);
    }
    if (bezier)
    {
        double ts[2];
        const int nx = esgraph_detail::CubicExtremes(p[0].x, p[1].x, p[2].x, p[3].x, ts);
        for (int i = 0; i < nx; i++)
        {
            if (ts[i] <= 0 || ts[i] >= 1) continue;
            const LONG x = std::lround(esgraph_detail::Cubic(p[0].x, p[1].x, p[2].x, p[3].x, ts[i]));
            l = std::min(l, x), r = std::max(r, x);
        }
        const int ny = esgraph_detail::CubicExtremes(p[0].y, p[1].y, p[2].y, p[3].y, ts);
        for (int i = 0; i < ny; i++)
        {
            if (ts[i] <= 0 || ts[i] >= 1) continue;
            const LONG y = std::lround(esgraph_detail::Cubic(p[0].y, p[1].y, p[2].y, p[3].y, ts[i]));
            t = std::min(t, y), b = std::max(b, y);
        }
    }
    bounds = zRect(l, t, r, b);
}

int esGraph::Jiao_LineLine(POINT p1, POINT p2, POINT q1, POINT q2, double& t)
{
    const double rx = (double)p2.x - p1.x, ry = (double)p2.y - p1.y;
    const double sx = (double)q2.x - q1.x, sy = (double)q2.y - q1.y;
    const double den = rx * sy - ry * sx;
    if (den == 0) return 0;
    const double qx = (double)q1.x - p1.x, qy = (double)q1.y - p1.y;
    const double tp = (qx * sy - qy * sx) / den;
    const double tq = (qx * ry - qy * rx) / den;
    if (tp < 0 || tp > 1 || tq < 0 || tq > 1) return 0;
    t = tp;
    return 1;
}

tag_POINTD esGraph::GetPtForBezier(const POINT* q, double t)
{
    double x[4], y[4];
    for (int i = 0; i < 4; i++)
        x[i] = q[i].x, y[i] = q[i].y;
    for (int level = 3; level > 0; level--)
        for (int i = 0; i < level; i++)
        {
            x[i] += (x[i + 1] - x[i]) * t;
            y[i] += (y[i + 1] - y[i]) * t;
        }
    return tag_POINTD{x[0], y[0]};
}

int esGraph::GetCross(POINT p, POINT a, POINT b)
{
    // Differences of 32-bit coordinates take 33 bits, their products 66.
    const __int128 c = (__int128)((INT64)p.x - a.x) * ((INT64)b.y - a.y) - (__int128)((INT64)p.y - a.y) * ((INT64)b.x - a.x);
    return c > INT_MAX ? INT_MAX : c < INT_MIN ? INT_MIN : (int)c;
}
