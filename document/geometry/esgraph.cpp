// Segment bounds and crossings.
#include "document/geometry/esgraph.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include "base/zsystem.h"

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
    LONG l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
    auto take = [&](LONG x, LONG y) { l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y); };
    int i = 1;
    while (i < count)
    {
        const bool bezier = types && (types[i] & 0x7) == ES_PATH_BEZIER && i + 2 < count;
        if (!bezier)
        {
            take(p[i].x, p[i].y);
            i++;
            continue;
        }
        const POINT* q = p + i - 1;
        take(q[3].x, q[3].y);
        double ts[2];
        const int nx = esgraph_detail::CubicExtremes(q[0].x, q[1].x, q[2].x, q[3].x, ts);
        for (int k = 0; k < nx; k++)
            if (ts[k] > 0 && ts[k] < 1)
                take(std::lround(esgraph_detail::Cubic(q[0].x, q[1].x, q[2].x, q[3].x, ts[k])), q[0].y);
        const int ny = esgraph_detail::CubicExtremes(q[0].y, q[1].y, q[2].y, q[3].y, ts);
        for (int k = 0; k < ny; k++)
            if (ts[k] > 0 && ts[k] < 1)
                take(q[0].x, std::lround(esgraph_detail::Cubic(q[0].y, q[1].y, q[2].y, q[3].y, ts[k])));
        i += 3;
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

tag_POINTD esGraph::GetPtForLine(POINT a, POINT b, double t)
{
    return tag_POINTD{a.x + ((double)b.x - a.x) * t, a.y + ((double)b.y - a.y) * t};
}

double esGraph::GetPtToLineDistance(POINT p, POINT a, POINT b, POINT* foot)
{
    // In doubles: page-size coordinates squared overflow 32 bits.
    const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? (((double)p.x - a.x) * dx + ((double)p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double fx = a.x + dx * t, fy = a.y + dy * t;
    if (foot) *foot = POINT{zFtoL(fx), zFtoL(fy)};
    return std::hypot(p.x - fx, p.y - fy);
}

namespace esgraph_detail
{
// The Bézier as a polyline fine enough that its chords stay within a unit of the curve.
int FlattenSteps(const POINT* q)
{
    const double span = std::hypot((double)q[1].x - q[0].x, (double)q[1].y - q[0].y) +
                        std::hypot((double)q[2].x - q[1].x, (double)q[2].y - q[1].y) +
                        std::hypot((double)q[3].x - q[2].x, (double)q[3].y - q[2].y);
    return (int)std::clamp(std::sqrt(span), 4.0, 256.0);
}
} // namespace esgraph_detail

int esGraph::TestPtOnBezier(const POINT* q, POINT p, int width)
{
    if (!q) return 0;
    const int steps = esgraph_detail::FlattenSteps(q);
    tag_POINTD prev{(double)q[0].x, (double)q[0].y};
    for (int i = 1; i <= steps; i++)
    {
        const tag_POINTD next = GetPtForBezier(q, (double)i / steps);
        const POINT a = RoundPt(prev), b = RoundPt(next);
        if (GetPtToLineDistance(p, a, b, nullptr) < width) return 1;
        prev = next;
    }
    return 0;
}

namespace esgraph_detail
{
// The de Casteljau split of a cubic at t: the left half in points 0 to 3, the right in 3 to 6.
void SplitBezier(const tag_POINTD* x, double t, tag_POINTD* seven)
{
    auto mid = [t](tag_POINTD a, tag_POINTD b) { return tag_POINTD{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    const tag_POINTD a1 = mid(x[0], x[1]), b1 = mid(x[1], x[2]), c1 = mid(x[2], x[3]);
    const tag_POINTD a2 = mid(a1, b1), b2 = mid(b1, c1);
    const tag_POINTD all[7] = {x[0], a1, a2, mid(a2, b2), b2, c1, x[3]};
    std::copy(all, all + 7, seven);
}
} // namespace esgraph_detail

POINT* esGraph::SegmentBezier(const POINT* q, double t)
{
    tag_POINTD x[4], half[7];
    for (int i = 0; i < 4; i++) x[i] = tag_POINTD{(double)q[i].x, (double)q[i].y};
    esgraph_detail::SplitBezier(x, t, half);
    POINT* out = new POINT[7];
    for (int i = 1; i < 6; i++) out[i] = RoundPt(half[i]);
    // The ends are the curve's own.
    out[0] = q[0];
    out[6] = q[3];
    return out;
}

int esGraph::GetLeftJiaoCount_LINE(double x0, double y0, double x1, double y1, tag_POINTD p)
{
    // Half-open in y, so that a ray through a shared vertex counts it once.
    if ((y0 > p.y) == (y1 > p.y)) return 0;
    const double x = x0 + (p.y - y0) * (x1 - x0) / (y1 - y0);
    return x < p.x ? 1 : 0;
}

int esGraph::GetLeftJiaoCount_BEZIER(const POINT* q, tag_POINTD p)
{
    if (!q) return 0;
    const int steps = esgraph_detail::FlattenSteps(q);
    int count = 0;
    tag_POINTD prev{(double)q[0].x, (double)q[0].y};
    for (int i = 1; i <= steps; i++)
    {
        const tag_POINTD next = i == steps ? tag_POINTD{(double)q[3].x, (double)q[3].y} : GetPtForBezier(q, (double)i / steps);
        count += GetLeftJiaoCount_LINE(prev.x, prev.y, next.x, next.y, p);
        prev = next;
    }
    return count;
}

Gdiplus::PointF esGraph::GetVertFoot(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& p)
{
    const double dx = (double)b.X - a.X, dy = (double)b.Y - a.Y;
    const int vertical = std::fabs(dx) < 1e-5, horizontal = std::fabs(dy) < 1e-5;
    if (vertical && horizontal) return a;
    if (vertical) return Gdiplus::PointF(a.X, p.Y);
    if (horizontal) return Gdiplus::PointF(p.X, a.Y);
    const double u = (((double)p.X - a.X) * dx + ((double)p.Y - a.Y) * dy) / (dx * dx + dy * dy);
    return Gdiplus::PointF((float)(a.X + u * dx), (float)(a.Y + u * dy));
}

// ------------------------------------------------------------------------ float points

float esGraph::GetCross(Gdiplus::PointF a, Gdiplus::PointF b, Gdiplus::PointF c)
{
    return (a.X - b.X) * (c.Y - b.Y) - (a.Y - b.Y) * (c.X - b.X);
}

int esGraph::GetLineEquation(Gdiplus::PointF p0, Gdiplus::PointF p1, double& a, double& b, double& c)
{
    const double dx = (double)p1.X - p0.X, dy = (double)p1.Y - p0.Y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-5) return 0;
    a = dy / len;
    b = -dx / len;
    c = -a * p0.X - b * p0.Y;
    return 1;
}

Gdiplus::PointF esGraph::GetVertFoot(double a, double b, double c, double x, double y)
{
    const double n = a * a + b * b;
    if (n == 0) return Gdiplus::PointF((float)x, (float)y);
    const double k = (a * x + b * y + c) / n;
    return Gdiplus::PointF((float)(x - a * k), (float)(y - b * k));
}

Gdiplus::PointF esGraph::GetVertFoot(double dx, double dy, Gdiplus::PointF through, Gdiplus::PointF p)
{
    const double n = dx * dx + dy * dy;
    if (n == 0) return through;
    const double u = (((double)p.X - through.X) * dx + ((double)p.Y - through.Y) * dy) / n;
    return Gdiplus::PointF((float)(through.X + u * dx), (float)(through.Y + u * dy));
}

Gdiplus::PointF* esGraph::SegmentBezier(const Gdiplus::PointF* q, float t)
{
    tag_POINTD x[4], half[7];
    for (int i = 0; i < 4; i++) x[i] = tag_POINTD{(double)q[i].X, (double)q[i].Y};
    esgraph_detail::SplitBezier(x, t, half);
    Gdiplus::PointF* out = new Gdiplus::PointF[7];
    for (int i = 0; i < 7; i++) out[i] = Gdiplus::PointF((float)half[i].x, (float)half[i].y);
    return out;
}
