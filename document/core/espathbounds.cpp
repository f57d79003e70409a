// Path bounds and segment crossings over integer and float points.
#include "document/core/espathbounds.h"

#include <cmath>
#include <memory>
#include "base/zsystem.h"
#include "document/core/esresolver.h"

double esSnapToEnds(double t)
{
    if (std::fabs(t) < 1e-5) return 0;
    if (std::fabs(t - 1) < 1e-5) return 1;
    return t;
}

namespace
{
bool PassesEnds(double s)
{
    return std::fabs(s) < 1e-5 || std::fabs(s - 1) < 1e-5 || (s >= 0 && s <= 1);
}

// The crossing parameters of a-b and c-d: t snapped, both within the segments.
int MeetParameter(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
                  double& t)
{
    const double dax = bx - ax, day = by - ay, dcx = dx - cx, dcy = dy - cy;
    const double den = dcx * day - dcy * dax;
    if (std::fabs(den) < 1e-5) return 0;
    double u = (cy * dcx - cx * dcy + ax * dcy - ay * dcx) / den;
    const double s = (ax * day - ay * dax + cy * dax - cx * day) / den;
    u = esSnapToEnds(u);
    if (u < 0 || u > 1) return 0;
    if (!PassesEnds(s)) return 0;
    t = u;
    return 1;
}

// The box of a typed path; Round turns an extreme's offset from its start into the box's unit.
template <class P, class V, class Round>
void PathBounds(const P* pts, const BYTE* types, int n, V& minx, V& miny, V& maxx, V& maxy, Round round)
{
    minx = maxx = (V)pts[0].x, miny = maxy = (V)pts[0].y;
    auto extend = [](V v, V& lo, V& hi)
    {
        if (v < lo)
            lo = v;
        else if (v > hi)
            hi = v;
    };
    // The extremes of one coordinate of the piece from s through the controls c1, c2 to e.
    auto extremes = [&](double s, double c1, double c2, double e, V& lo, V& hi)
    {
        if (!(c1 < lo || c1 > hi || c2 < lo || c2 > hi)) return;
        const double C = 3 * (c1 - s), B = 3 * (c2 - 2 * c1 + s), A = e - 3 * c2 + 3 * c1 - s;
        double r[2] = {0, 0};
        const int k = get_entersect(3 * A, 2 * B, C, r[0], r[1]);
        for (int i = 0; i < k && i < 2; i++)
            if (r[i] > 0 && r[i] < 1)
                extend(round(s, C * r[i] + B * r[i] * r[i] + A * r[i] * r[i] * r[i]), lo, hi);
    };
    P cur = pts[0];
    int i = 1;
    while (i < n)
    {
        if (!types || (types[i] & 7) != ES_PATH_BEZIER)
        {
            extend((V)pts[i].x, minx, maxx);
            extend((V)pts[i].y, miny, maxy);
            cur = pts[i++];
            continue;
        }
        // A Bézier type without its two further points ends the path.
        if (i + 2 >= n) break;
        const P& c1 = pts[i];
        const P& c2 = pts[i + 1];
        const P& e = pts[i + 2];
        extend((V)e.x, minx, maxx);
        extend((V)e.y, miny, maxy);
        extremes(cur.x, c1.x, c2.x, e.x, minx, maxx);
        extremes(cur.y, c1.y, c2.y, e.y, miny, maxy);
        cur = e;
        i += 3;
    }
}
} // namespace

void esPathBounds(const POINT* pts, const BYTE* types, int n, zRect& r)
{
    r = zRect(0, 0, 0, 0);
    if (!pts || n <= 0) return;
    LONG l, t, rt, b;
    PathBounds(pts, types, n, l, t, rt, b, [](double s, double off) { return zTruncL(s + zFtoL(off)); });
    r = zRect(l, t, rt, b);
}

void esPathBounds(const Gdiplus::PointF* pts, const BYTE* types, int n, zRect& r)
{
    r = zRect(0, 0, 0, 0);
    if (!pts || n <= 0) return;
    struct P
    {
        float x, y;
    };
    // The float points read as (x, y) pairs.
    std::unique_ptr<P[]> q(new P[n]);
    for (int i = 0; i < n; i++)
        q[i] = P{pts[i].X, pts[i].Y};
    float l, t, rt, b;
    PathBounds(q.get(), types, n, l, t, rt, b, [](double s, double off) { return (float)(s + off); });
    r = zRect(zFtoL(l), zFtoL(t), zFtoL(rt), zFtoL(b));
}

int esSegmentsMeet(POINT a, POINT b, POINT c, POINT d, double& t)
{
    return MeetParameter(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, t);
}
