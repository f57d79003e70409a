// Cubic coefficients and the crossings of two cubics.
#include "document/geometry/esbezier3.h"

#include <algorithm>
#include <cmath>
#include "document/core/esresolver.h"
#include "document/geometry/wqbezier.h"
#include "document/geometry/wqpoint.h"

namespace
{
// Control points closer than this to their chord make a half flat enough to be its chord.
const double kFlat = 0.02;
// Slack of a chord's parameter at its ends: a crossing at the point two halves share is found
// by one of them whatever the rounding.
const double kChordSlack = 1e-6;
const int kMaxDepth = 48;
// Halving steps of one pair, for curves that run along each other over a long stretch.
const int kMaxSteps = 1 << 17;
// Curves within this distance of each other over a stretch run along each other there.
const double kOverlap = 0.5;

// The extremes of one coordinate of the cubic into lo and hi.
void CubicRange(double c0, double c1, double c2, double c3, double& lo, double& hi)
{
    auto at = [&](double t) { return ((c3 * t + c2) * t + c1) * t + c0; };
    lo = std::min(at(0), at(1));
    hi = std::max(at(0), at(1));
    double r1 = 0, r2 = 0;
    const int n = get_entersect(3 * c3, 2 * c2, c1, r1, r2);
    const double roots[2] = {r1, r2};
    for (int i = 0; i < n && i < 2; i++)
    {
        if (roots[i] <= 0 || roots[i] >= 1) continue;
        const double v = at(roots[i]);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
}

LONG FloorL(double v)
{
    return (LONG)std::clamp(std::floor(v), -2147483648.0, 2147483647.0);
}

LONG CeilL(double v)
{
    return (LONG)std::clamp(std::ceil(v), -2147483648.0, 2147483647.0);
}

double Cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}
} // namespace

esBezier3::esBezier3(const Gdiplus::PointF* pts4)
{
    MakeParams(pts4, m_x0, m_x1, m_x2, m_x3, m_y0, m_y1, m_y2, m_y3, &m_box);
}

void esBezier3::MakeParams(const Gdiplus::PointF* p, double& x0, double& x1, double& x2, double& x3, double& y0,
                           double& y1, double& y2, double& y3, RECT* box)
{
    x0 = p[0].X;
    x1 = 3.0 * ((double)p[1].X - p[0].X);
    x2 = 3.0 * ((double)p[0].X - 2.0 * p[1].X + p[2].X);
    x3 = (double)p[3].X - p[0].X + 3.0 * ((double)p[1].X - p[2].X);
    y0 = p[0].Y;
    y1 = 3.0 * ((double)p[1].Y - p[0].Y);
    y2 = 3.0 * ((double)p[0].Y - 2.0 * p[1].Y + p[2].Y);
    y3 = (double)p[3].Y - p[0].Y + 3.0 * ((double)p[1].Y - p[2].Y);
    if (!box) return;
    double l = 0, r = 0, t = 0, b = 0;
    CubicRange(x0, x1, x2, x3, l, r);
    CubicRange(y0, y1, y2, y3, t, b);
    box->left = FloorL(l);
    box->top = FloorL(t);
    box->right = CeilL(r);
    box->bottom = CeilL(b);
}

int esBezier3::IsPtInLine(Gdiplus::PointF p, double& t, double tol) const
{
    // The control points back from the coefficients, for the kernel's nearest-point search.
    const double x1 = m_x0 + m_x1 / 3, y1 = m_y0 + m_y1 / 3;
    const double x2 = m_x2 / 3 - m_x0 + 2 * x1, y2 = m_y2 / 3 - m_y0 + 2 * y1;
    const Gdiplus::PointF pts[4] = {{(float)m_x0, (float)m_y0},
                                    {(float)x1, (float)y1},
                                    {(float)x2, (float)y2},
                                    {(float)(m_x0 + m_x1 + m_x2 + m_x3), (float)(m_y0 + m_y1 + m_y2 + m_y3)}};
    const wqBezier curve(pts);
    wqPoint nearest;
    const double d2 = curve.GetNearest(p.X, p.Y, &nearest);
    if (!(d2 <= tol * tol)) return 0;
    t = std::clamp(nearest.m_t, 0.0, 1.0);
    return 1;
}

// ------------------------------------------------------------------------------ two cubics

namespace
{
struct Box
{
    double l, t, r, b;
};

template <class P> Box ControlBox(const P& p)
{
    Box box{p.x[0], p.y[0], p.x[0], p.y[0]};
    for (int i = 1; i < 4; i++)
    {
        box.l = std::min(box.l, p.x[i]);
        box.r = std::max(box.r, p.x[i]);
        box.t = std::min(box.t, p.y[i]);
        box.b = std::max(box.b, p.y[i]);
    }
    return box;
}

template <class P> int IsFlat(const P& p)
{
    const double dx = p.x[3] - p.x[0], dy = p.y[3] - p.y[0];
    const double len = std::sqrt(dx * dx + dy * dy);
    for (int i = 1; i < 3; i++)
    {
        const double ex = p.x[i] - p.x[0], ey = p.y[i] - p.y[0];
        // Against a chord of no length, the distance from its start.
        const double d = len > 1e-12 ? std::fabs(Cross(dx, dy, ex, ey)) / len : std::sqrt(ex * ex + ey * ey);
        if (d > kFlat) return 0;
    }
    return 1;
}

} // namespace

esBezierEntersect::esBezierEntersect(const Gdiplus::PointF* a, const Gdiplus::PointF* b)
{
    if (!a || !b) return;
    Part pa{}, pb{};
    for (int i = 0; i < 4; i++)
    {
        pa.x[i] = a[i].X, pa.y[i] = a[i].Y;
        pb.x[i] = b[i].X, pb.y[i] = b[i].Y;
    }
    pa.t0 = pb.t0 = 0;
    pa.t1 = pb.t1 = 1;
    if (!Overlap(pa, pb)) Cut(pa, pb, 0);
    std::sort(m_results.begin(), m_results.end(),
              [](const BEZIER_ENTERSECT& p, const BEZIER_ENTERSECT& q) { return p.ta < q.ta; });
    m_state = m_results.empty() ? 0 : 1;
}

namespace
{
// Power-basis coefficients of one coordinate, constant first.
void Coefficients(const double* q, double* c)
{
    c[0] = q[0];
    c[1] = 3 * (q[1] - q[0]);
    c[2] = 3 * (q[0] - 2 * q[1] + q[2]);
    c[3] = q[3] - q[0] + 3 * (q[1] - q[2]);
}

double At(const double* c, double t)
{
    return ((c[3] * t + c[2]) * t + c[1]) * t + c[0];
}

// The parameter of the cubic (cx, cy) nearest (x, y) and the squared distance there.
double NearestOn(const double* cx, const double* cy, double x, double y, double& t)
{
    auto d2 = [&](double u) {
        const double dx = At(cx, u) - x, dy = At(cy, u) - y;
        return dx * dx + dy * dy;
    };
    const int samples = 32;
    double best = d2(0);
    t = 0;
    for (int i = 1; i <= samples; i++)
    {
        const double u = (double)i / samples, d = d2(u);
        if (d < best) best = d, t = u;
    }
    double lo = std::max(0.0, t - 1.0 / samples), hi = std::min(1.0, t + 1.0 / samples);
    for (int i = 0; i < 60 && hi - lo > 1e-12; i++)
    {
        const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (d2(m1) < d2(m2))
            hi = m2;
        else
            lo = m1;
    }
    t = (lo + hi) / 2;
    return d2(t);
}
} // namespace

int esBezierEntersect::Overlap(const Part& a, const Part& b)
{
    // Curves that share a stretch (a border two outlines have in common) would cross at every
    // halving along it; the stretch's ends are what counts. Its ends are ends of either curve.
    const double tol2 = kOverlap * kOverlap;
    double ax[4], ay[4], bx[4], by[4];
    Coefficients(a.x, ax), Coefficients(a.y, ay), Coefficients(b.x, bx), Coefficients(b.y, by);
    struct End
    {
        double ta, tb, x, y;
    };
    std::vector<End> ends;
    double t = 0;
    const Box ba = ControlBox(a), bb = ControlBox(b);
    // Only an end inside the other's control box can lie on it.
    auto inside = [](const Box& box, double x, double y) {
        return x >= box.l - kOverlap && x <= box.r + kOverlap && y >= box.t - kOverlap && y <= box.b + kOverlap;
    };
    for (int i = 0; i < 2; i++)
    {
        const int k = i ? 3 : 0;
        if (inside(bb, a.x[k], a.y[k]) && NearestOn(bx, by, a.x[k], a.y[k], t) < tol2)
            ends.push_back(End{(double)i, t, a.x[k], a.y[k]});
        if (inside(ba, b.x[k], b.y[k]) && NearestOn(ax, ay, b.x[k], b.y[k], t) < tol2)
            ends.push_back(End{t, (double)i, b.x[k], b.y[k]});
    }
    if (ends.size() < 2) return 0;
    auto lo = std::min_element(ends.begin(), ends.end(), [](const End& p, const End& q) { return p.ta < q.ta; });
    auto hi = std::max_element(ends.begin(), ends.end(), [](const End& p, const End& q) { return p.ta < q.ta; });
    if (hi->ta - lo->ta < 1e-3) return 0;
    for (int i = 1; i < 16; i++)
    {
        const double u = lo->ta + (hi->ta - lo->ta) * i / 16;
        if (NearestOn(bx, by, At(ax, u), At(ay, u), t) >= tol2) return 0;
    }
    Add(lo->x, lo->y, lo->ta, lo->tb);
    Add(hi->x, hi->y, hi->ta, hi->tb);
    return 1;
}

void esBezierEntersect::Add(double x, double y, double ta, double tb)
{
    // Halving and searching leave an end a hair off its parameter.
    auto snap = [](double t) { return t < 1e-7 ? 0.0 : (t > 1 - 1e-7 ? 1.0 : t); };
    ta = snap(ta);
    tb = snap(tb);
    // Neighbouring halves find a crossing at the point they share twice.
    for (const BEZIER_ENTERSECT& r : m_results)
        if (std::fabs(r.ta - ta) < 1e-4 && std::fabs(r.tb - tb) < 1e-4) return;
    m_results.push_back(BEZIER_ENTERSECT{(float)x, (float)y, ta, tb});
}

void esBezierEntersect::Cut(const Part& a, const Part& b, int depth)
{
    const Box ba = ControlBox(a), bb = ControlBox(b);
    if (ba.r < bb.l - kFlat || bb.r < ba.l - kFlat || ba.b < bb.t - kFlat || bb.b < ba.t - kFlat) return;
    if (++m_steps > kMaxSteps) return;
    const int fa = IsFlat(a), fb = IsFlat(b);
    if (!(fa && fb) && depth < kMaxDepth)
    {
        Part l, r;
        const double wa = std::max(ba.r - ba.l, ba.b - ba.t), wb = std::max(bb.r - bb.l, bb.b - bb.t);
        if (!fa && (fb || wa >= wb))
        {
            esHalveBezier(a, l, r);
            Cut(l, b, depth + 1);
            Cut(r, b, depth + 1);
        }
        else
        {
            esHalveBezier(b, l, r);
            Cut(a, l, depth + 1);
            Cut(a, r, depth + 1);
        }
        return;
    }

    const double d1x = a.x[3] - a.x[0], d1y = a.y[3] - a.y[0];
    const double d2x = b.x[3] - b.x[0], d2y = b.y[3] - b.y[0];
    const double len1 = std::sqrt(d1x * d1x + d1y * d1y), len2 = std::sqrt(d2x * d2x + d2y * d2y);
    const double ex = b.x[0] - a.x[0], ey = b.y[0] - a.y[0];
    const double den = Cross(d1x, d1y, d2x, d2y);
    if (std::fabs(den) > 1e-9 * len1 * len2 && len1 > 1e-12 && len2 > 1e-12)
    {
        const double s = Cross(ex, ey, d2x, d2y) / den;
        const double u = Cross(ex, ey, d1x, d1y) / den;
        if (s < -kChordSlack || s > 1 + kChordSlack || u < -kChordSlack || u > 1 + kChordSlack) return;
        const double sc = std::clamp(s, 0.0, 1.0), uc = std::clamp(u, 0.0, 1.0);
        Add(a.x[0] + sc * d1x, a.y[0] + sc * d1y, a.t0 + sc * (a.t1 - a.t0), b.t0 + uc * (b.t1 - b.t0));
        return;
    }
    // Parallel chords: of a stretch the curves share, only its ends (ends of either whole
    // curve lying on the other) are crossings.
    auto endOn = [](const Part& p, double x, double y, double& t) {
        const double dx = p.x[3] - p.x[0], dy = p.y[3] - p.y[0];
        const double len2 = dx * dx + dy * dy;
        const double u = len2 > 1e-24 ? ((x - p.x[0]) * dx + (y - p.y[0]) * dy) / len2 : 0;
        if (u < -kChordSlack || u > 1 + kChordSlack) return 0;
        const double uc = std::clamp(u, 0.0, 1.0);
        const double fx = p.x[0] + uc * dx - x, fy = p.y[0] + uc * dy - y;
        if (fx * fx + fy * fy > 4 * kFlat * kFlat) return 0;
        t = p.t0 + uc * (p.t1 - p.t0);
        return 1;
    };
    double t = 0;
    if (a.t0 == 0 && endOn(b, a.x[0], a.y[0], t)) Add(a.x[0], a.y[0], 0, t);
    if (a.t1 == 1 && endOn(b, a.x[3], a.y[3], t)) Add(a.x[3], a.y[3], 1, t);
    if (b.t0 == 0 && endOn(a, b.x[0], b.y[0], t)) Add(b.x[0], b.y[0], t, 0);
    if (b.t1 == 1 && endOn(a, b.x[3], b.y[3], t)) Add(b.x[3], b.y[3], t, 1);
}
