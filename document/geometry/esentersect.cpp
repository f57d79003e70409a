// Crossings of lines, circles and conics; the double-precision affine matrix.
#include "document/geometry/esentersect.h"

#include <algorithm>
#include <cmath>
#include "document/core/epgeometry.h"
#include "document/core/esresolver.h"

// -------------------------------------------------------------------------------- es_matrix

namespace
{
void Product(const double* a, const double* b, double* out)
{
    // Row vectors: a applies first, then b.
    const double r[6] = {a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                         a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                         a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
    std::copy(r, r + 6, out);
}

void Elements(const Gdiplus::Matrix* m, double* out)
{
    const double id[6] = {1, 0, 0, 1, 0, 0};
    if (!m)
    {
        std::copy(id, id + 6, out);
        return;
    }
    const Gdiplus::REAL* e = m->Elements();
    for (int i = 0; i < 6; i++) out[i] = e[i];
}
} // namespace

es_matrix::es_matrix(const Gdiplus::Matrix* m)
{
    Elements(m, this->m);
}

es_matrix::es_matrix(const Gdiplus::Matrix* m1, const Gdiplus::Matrix* m2)
{
    double a[6], b[6];
    Elements(m1, a);
    Elements(m2, b);
    Product(a, b, m);
}

double es_matrix::CheckScale() const
{
    const double c1 = m[0] * m[0] + m[2] * m[2], c2 = m[1] * m[1] + m[3] * m[3];
    const double dot = m[0] * m[1] + m[2] * m[3];
    if (std::fabs(dot) > 1e-5 || std::fabs(c1 - c2) > 1e-5) return 0;
    return std::sqrt((c1 + c2) / 2);
}

void es_matrix::TransformPoint(double& x, double& y) const
{
    const double nx = x * m[0] + y * m[2] + m[4];
    const double ny = x * m[1] + y * m[3] + m[5];
    x = nx;
    y = ny;
}

void es_matrix::TransformPoint(Gdiplus::PointF& p) const
{
    double x = p.X, y = p.Y;
    TransformPoint(x, y);
    p = Gdiplus::PointF((float)x, (float)y);
}

int es_matrix::Invert()
{
    const double det = m[0] * m[3] - m[1] * m[2];
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return 0;
    const double a = m[3] / det, b = -m[1] / det, c = -m[2] / det, d = m[0] / det;
    const double e = -(m[4] * a + m[5] * c), f = -(m[4] * b + m[5] * d);
    m[0] = a, m[1] = b, m[2] = c, m[3] = d, m[4] = e, m[5] = f;
    return 1;
}

// ------------------------------------------------------------------------------ esEntersect

Gdiplus::PointF esEntersect::GetResult(unsigned i) const
{
    return i < m_results.size() ? m_results[i] : Gdiplus::PointF(0, 0);
}

Gdiplus::PointF esEntersect::GetNearestPoint(Gdiplus::PointF p, const Gdiplus::Matrix* m) const
{
    Gdiplus::PointF best(0, 0);
    double bestD = -1;
    for (Gdiplus::PointF q : m_results)
    {
        if (m) m->TransformPoints(&q, 1);
        const double dx = (double)q.X - p.X, dy = (double)q.Y - p.Y;
        const double d = dx * dx + dy * dy;
        if (bestD < 0 || d < bestD)
        {
            bestD = d;
            best = q;
        }
    }
    return best;
}

void esEntersect::Add(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    for (const Gdiplus::PointF& q : m_results)
        if (std::fabs(q.X - x) < m_tolerance * 1e-3 && std::fabs(q.Y - y) < m_tolerance * 1e-3) return;
    m_results.emplace_back((float)x, (float)y);
}

void esEntersect::CircleConic(const es_matrix& inv, double cx, double cy, double r, double* six)
{
    const double m11 = inv.m[0], m12 = inv.m[1], m21 = inv.m[2], m22 = inv.m[3], dx = inv.m[4], dy = inv.m[5];
    six[0] = m11 * m11 + m12 * m12;
    six[1] = m21 * m21 + m22 * m22;
    six[2] = 2 * (m11 * m21 + m12 * m22);
    six[3] = 2 * (m11 * dx + m12 * dy) - 2 * cx * m11 - 2 * cy * m12;
    six[4] = 2 * (m21 * dx + m22 * dy) - 2 * cx * m21 - 2 * cy * m22;
    six[5] = dx * dx + dy * dy - 2 * cx * dx - 2 * cy * dy + cx * cx + cy * cy - r * r;
}

int esEntersect::LineWithEllipse(double A, double B, double C, double a, double b, double c, double d, double e,
                                 double f)
{
    m_results.clear();
    if (A == 0 && B == 0) return 0;
    esResolver roots;
    // The line solved for the coordinate along which it is steeper.
    if (std::fabs(B) >= std::fabs(A))
    {
        const double p = -A / B, q = -C / B;
        roots.GetRoots(a + b * p * p + c * p, 2 * b * p * q + c * q + d + e * p, b * q * q + e * q + f);
        for (int i = 0; i < roots.GetRootCount(); i++)
        {
            const double x = roots.GetRoot(i);
            Add(x, p * x + q);
        }
    }
    else
    {
        const double p = -B / A, q = -C / A;
        roots.GetRoots(a * p * p + b + c * p, 2 * a * p * q + c * q + d * p + e, a * q * q + d * q + f);
        for (int i = 0; i < roots.GetRootCount(); i++)
        {
            const double y = roots.GetRoot(i);
            Add(p * y + q, y);
        }
    }
    return (int)m_results.size();
}

int esEntersect::CircleWithCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2)
{
    m_results.clear();
    if (r1 < 1 || r2 < 1) return 0;
    const double dx = cx2 - cx1, dy = cy2 - cy1;
    const double dist = std::sqrt(dx * dx + dy * dy);
    if (dist < m_tolerance) return 0;
    const double ux = dx / dist, uy = dy / dist;
    if (std::fabs(dist - (r1 + r2)) <= m_tolerance)
    {
        Add(cx1 + ux * r1, cy1 + uy * r1);
        return 1;
    }
    if (std::fabs(dist - std::fabs(r1 - r2)) <= m_tolerance)
    {
        // Touching from inside: on the far side of the smaller circle's centre.
        const double s = r1 > r2 ? r1 : -r1;
        Add(cx1 + ux * s, cy1 + uy * s);
        return 1;
    }
    if (dist > r1 + r2 || dist < std::fabs(r1 - r2)) return 0;
    const double a = (dist * dist + r1 * r1 - r2 * r2) / (2 * dist);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const double mx = cx1 + ux * a, my = cy1 + uy * a;
    Add(mx - uy * h, my + ux * h);
    Add(mx + uy * h, my - ux * h);
    return (int)m_results.size();
}

namespace
{
// Polynomials by ascending power.
struct Poly
{
    double c[5] = {0, 0, 0, 0, 0};
};

Poly Mul(const Poly& a, const Poly& b)
{
    Poly r;
    for (int i = 0; i < 5; i++)
        for (int j = 0; i + j < 5; j++) r.c[i + j] += a.c[i] * b.c[j];
    return r;
}

Poly Sub(const Poly& a, const Poly& b)
{
    Poly r;
    for (int i = 0; i < 5; i++) r.c[i] = a.c[i] - b.c[i];
    return r;
}

double Eval(const Poly& p, double x)
{
    double v = 0;
    for (int i = 4; i >= 0; i--) v = v * x + p.c[i];
    return v;
}

double Derive(const Poly& p, double x)
{
    double v = 0;
    for (int i = 4; i >= 1; i--) v = v * x + i * p.c[i];
    return v;
}

double ConicAt(const double* k, double x, double y)
{
    return k[0] * x * x + k[1] * y * y + k[2] * x * y + k[3] * x + k[4] * y + k[5];
}

// The coefficients scaled so that the largest is 1 in size.
void Normalise(double* k)
{
    double top = 0;
    for (int i = 0; i < 6; i++) top = std::max(top, std::fabs(k[i]));
    if (top > 0)
        for (int i = 0; i < 6; i++) k[i] /= top;
}

// The conic in coordinates turned by the angle whose cosine and sine are given: x = c·u − s·v,
// y = s·u + c·v.
void TurnConic(double* k, double c, double s)
{
    const double t[6] = {k[0] * c * c + k[1] * s * s + k[2] * c * s,
                         k[0] * s * s + k[1] * c * c - k[2] * c * s,
                         2 * (k[1] - k[0]) * c * s + k[2] * (c * c - s * s),
                         k[3] * c + k[4] * s,
                         -k[3] * s + k[4] * c,
                         k[5]};
    std::copy(t, t + 6, k);
}

// The real crossings of two conics through the resultant in y.
void CutConics(double* k1, double* k2, std::vector<std::pair<double, double>>& out)
{
    Normalise(k1);
    Normalise(k2);
    // Each conic as a quadratic in y whose coefficients are polynomials in x; their resultant
    // in y is a quartic in x whose roots are the crossings' x.
    Poly p2, p1, p0, q2, q1, q0;
    p2.c[0] = k1[1], p1.c[0] = k1[4], p1.c[1] = k1[2], p0.c[0] = k1[5], p0.c[1] = k1[3], p0.c[2] = k1[0];
    q2.c[0] = k2[1], q1.c[0] = k2[4], q1.c[1] = k2[2], q0.c[0] = k2[5], q0.c[1] = k2[3], q0.c[2] = k2[0];
    const Poly A = Sub(Mul(p2, q0), Mul(p0, q2));
    const Poly B = Sub(Mul(p2, q1), Mul(p1, q2));
    const Poly C = Sub(Mul(p1, q0), Mul(p0, q1));
    const Poly R = Sub(Mul(A, A), Mul(B, C));
    esResolver roots;
    roots.GetRoots(R.c[4], R.c[3], R.c[2], R.c[1], R.c[0]);
    std::vector<double> xs;
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        double x = roots.GetRoot(i);
        // A few Newton steps make up for the closed forms' cancellation.
        for (int s = 0; s < 4; s++)
        {
            const double dv = Derive(R, x);
            if (dv == 0) break;
            const double nx = x - Eval(R, x) / dv;
            if (!std::isfinite(nx)) break;
            x = nx;
        }
        xs.push_back(x);
    }
    for (double x : xs)
    {
        std::vector<double> ys;
        const double bx = Eval(B, x);
        if (std::fabs(bx) > 1e-9)
            ys.push_back(-Eval(A, x) / bx);
        else
        {
            esResolver yr;
            yr.GetRoots(Eval(p2, x), Eval(p1, x), Eval(p0, x));
            for (int i = 0; i < yr.GetRootCount(); i++) ys.push_back(yr.GetRoot(i));
        }
        for (double y : ys)
        {
            // A root of the resultant that is no common point (a complex pair counted as real).
            if (std::fabs(ConicAt(k1, x, y)) > 1e-4 || std::fabs(ConicAt(k2, x, y)) > 1e-4) continue;
            out.emplace_back(x, y);
        }
    }
}

} // namespace

int esEntersect::EllipseWithEllipse(double a1, double b1, double c1, double d1, double e1, double f1, double a2,
                                    double b2, double c2, double d2, double e2, double f2)
{
    m_results.clear();
    double k1[6] = {a1, b1, c1, d1, e1, f1}, k2[6] = {a2, b2, c2, d2, e2, f2};
    // Page coordinates make the squared terms tiny beside the constant, below what the closed
    // forms tell from zero: the conics are first moved to the first one's centre and scaled to
    // its size, so that it becomes about a unit circle.
    double x0 = 0, y0 = 0, scale = 1;
    const double det = 4 * a1 * b1 - c1 * c1;
    if (std::fabs(det) > 1e-12 * std::max({a1 * a1, b1 * b1, c1 * c1}))
    {
        x0 = (c1 * e1 - 2 * b1 * d1) / det;
        y0 = (c1 * d1 - 2 * a1 * e1) / det;
    }
    for (double* k : {k1, k2})
    {
        const double d = 2 * k[0] * x0 + k[2] * y0 + k[3], e = 2 * k[1] * y0 + k[2] * x0 + k[4];
        k[5] = ConicAt(k, x0, y0);
        k[3] = d, k[4] = e;
    }
    const double square = std::max({std::fabs(k1[0]), std::fabs(k1[1]), std::fabs(k1[2])});
    if (square > 0 && k1[5] != 0 && std::isfinite(k1[5] / square)) scale = std::sqrt(std::fabs(k1[5]) / square);
    for (double* k : {k1, k2})
    {
        k[0] *= scale * scale, k[1] *= scale * scale, k[2] *= scale * scale;
        k[3] *= scale, k[4] *= scale;
    }
    // Crossings that share an x (conics symmetric about a horizontal line, as shapes on one axis
    // are) are double roots of the resultant, which its closed forms may lose: the coordinates
    // are turned by an odd angle, in which such crossings lie apart.
    const double c = std::cos(0.5), s = std::sin(0.5);
    TurnConic(k1, c, s);
    TurnConic(k2, c, s);
    std::vector<std::pair<double, double>> found;
    CutConics(k1, k2, found);
    for (const auto& [u, v] : found) Add(x0 + scale * (c * u - s * v), y0 + scale * (s * u + c * v));
    return (int)m_results.size();
}

int esEntersect::EllipseWithEllipse(Gdiplus::PointF c1, double r1, const Gdiplus::Matrix& m1, Gdiplus::PointF c2,
                                    double r2, const Gdiplus::Matrix& m2)
{
    m_results.clear();
    if (r1 <= 0 || r2 <= 0) return 0;
    // The first circle's frame scaled to a unit circle at the origin: F -> page is scale r1,
    // move to c1, then m1; the second circle's conic is taken in F.
    es_matrix fToPage(&m1);
    {
        const double pre[6] = {r1, 0, 0, r1, c1.X, c1.Y};
        double out[6];
        Product(pre, fToPage.m, out);
        std::copy(out, out + 6, fToPage.m);
    }
    es_matrix inv2(&m2);
    if (!inv2.Invert()) return 0;
    es_matrix fToLocal2(nullptr);
    Product(fToPage.m, inv2.m, fToLocal2.m);
    double k[6];
    CircleConic(fToLocal2, c2.X, c2.Y, r2, k);
    esEntersect local(1e-6);
    local.EllipseWithEllipse(1, 1, 0, 0, 0, -1, k[0], k[1], k[2], k[3], k[4], k[5]);
    for (unsigned i = 0; i < local.GetCount(); i++)
    {
        double x = local.m_results[i].X, y = local.m_results[i].Y;
        fToPage.TransformPoint(x, y);
        Add(x, y);
    }
    return (int)m_results.size();
}

int esEntersect::GetQPointForCC(Gdiplus::PointF p, double cx, double cy, double r, const Gdiplus::Matrix* circle,
                                const Gdiplus::Matrix* m)
{
    m_results.clear();
    const es_matrix t(circle, m);
    const double det = t.m[0] * t.m[3] - t.m[1] * t.m[2];
    if (!std::isfinite(det) || std::fabs(det) < 1e-12 || r <= 0) return 0;
    // g(a) = (P(a) − p)·P'(a) vanishes where the normal at P(a) passes through p.
    auto g = [&](double a) {
        double x = cx + r * std::sin(a), y = cy - r * std::cos(a);
        t.TransformPoint(x, y);
        const double vx = r * std::cos(a), vy = r * std::sin(a);
        const double tx = vx * t.m[0] + vy * t.m[2], ty = vx * t.m[1] + vy * t.m[3];
        return (x - p.X) * tx + (y - p.Y) * ty;
    };
    auto local = [&](double a) { Add(cx + r * std::sin(a), cy - r * std::cos(a)); };
    const int steps = 96;
    double prevA = 0, prevG = g(0);
    for (int i = 1; i <= steps; i++)
    {
        const double a = EP_2PI * i / steps;
        const double ga = g(a);
        if (prevG == 0)
            local(prevA);
        else if ((prevG < 0) != (ga < 0) && ga != 0)
        {
            double lo = prevA, hi = a, glo = prevG;
            for (int k = 0; k < 60; k++)
            {
                const double mid = (lo + hi) / 2, gm = g(mid);
                if ((gm < 0) == (glo < 0))
                    lo = mid, glo = gm;
                else
                    hi = mid;
            }
            local((lo + hi) / 2);
        }
        prevA = a;
        prevG = ga;
    }
    return (int)m_results.size();
}

namespace
{
// Parameters within 1e-5 of an end are the end.
double SnapEnds(double t)
{
    if (std::fabs(t) < 1e-5) return 0;
    if (std::fabs(t - 1) < 1e-5) return 1;
    return t;
}
} // namespace

int esEntersect::LineWithLine(const Gdiplus::PointF* s1, const Gdiplus::PointF* s2)
{
    m_results.clear();
    const double d1x = (double)s1[1].X - s1[0].X, d1y = (double)s1[1].Y - s1[0].Y;
    const double d2x = (double)s2[1].X - s2[0].X, d2y = (double)s2[1].Y - s2[0].Y;
    const double det = d1x * d2y - d1y * d2x;
    if (std::fabs(det) < 1e-5) return 0;
    const double ex = (double)s2[0].X - s1[0].X, ey = (double)s2[0].Y - s1[0].Y;
    const double t = SnapEnds((ex * d2y - ey * d2x) / det), u = SnapEnds((ex * d1y - ey * d1x) / det);
    if (t < 0 || t > 1 || u < 0 || u > 1) return 0;
    Add(s1[0].X + t * d1x, s1[0].Y + t * d1y);
    return (int)m_results.size();
}

int esEntersect::LineWithCircle(double a, double b, double c, double cx, double cy, double r)
{
    m_results.clear();
    const double n = a * a + b * b;
    if (n < 1e-5) return 0;
    const double len = std::sqrt(n);
    const double s = (a * cx + b * cy + c) / len, e = std::fabs(s);
    // The centre's foot, and the line's direction.
    const double fx = cx - a / len * s, fy = cy - b / len * s;
    if (std::fabs(e - r) <= m_tolerance)
    {
        Add(fx, fy);
        return (int)m_results.size();
    }
    if (e > r) return 0;
    const double h = std::sqrt(r * r - e * e), ux = -b / len, uy = a / len;
    Add(fx + ux * h, fy + uy * h);
    Add(fx - ux * h, fy - uy * h);
    return (int)m_results.size();
}

int esEntersect::LineWithCircle(double x0, double y0, double x1, double y1, double cx, double cy, double r)
{
    m_results.clear();
    const double dx = x1 - x0, dy = y1 - y0, n = dx * dx + dy * dy;
    if (n < 1e-10) return 0;
    const double len = std::sqrt(n);
    // Signed distance of the centre from the line, and the centre's parameter along it.
    const double s = ((cx - x0) * dy - (cy - y0) * dx) / len, e = std::fabs(s);
    const double tc = ((cx - x0) * dx + (cy - y0) * dy) / n;
    auto keep = [&](double t) {
        if (t <= -1e-4 || t >= 1.0001) return;
        t = std::clamp(t, 0.0, 1.0);
        Add(x0 + t * dx, y0 + t * dy);
    };
    if (std::fabs(e - r) <= m_tolerance)
    {
        keep(tc);
        return (int)m_results.size();
    }
    if (e > r) return 0;
    const double h = std::sqrt(r * r - e * e) / len;
    keep(tc - h);
    keep(tc + h);
    return (int)m_results.size();
}

int esEntersect::LineWithBezier(double x0, double y0, double x1, double y1, double dx, double cx, double bx,
                                double ax, double dy, double cy, double by, double ay)
{
    m_results.clear();
    const double ex = x1 - x0, ey = y1 - y0;
    if (std::fabs(ex) < 1e-5 && std::fabs(ey) < 1e-5) return 0;
    // The line normalised, so that the cubic's "near zero" means the same at any length.
    const double len = std::sqrt(ex * ex + ey * ey);
    const double a = ey / len, b = -ex / len, c = -a * x0 - b * y0;
    esResolver roots;
    roots.GetRoots(a * ax + b * ay, a * bx + b * by, a * cx + b * cy, a * dx + b * dy + c);
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        const double t = SnapEnds(roots.GetRoot(i));
        if (t < 0 || t > 1) continue;
        Add(((ax * t + bx) * t + cx) * t + dx, ((ay * t + by) * t + cy) * t + dy);
    }
    return (int)m_results.size();
}
