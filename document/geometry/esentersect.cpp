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

es_matrix::es_matrix(const Gdiplus::Matrix* m1, const Gdiplus::Matrix* n)
{
    Elements(m1, m);
    if (n) Multiply(n, 1);
}

void es_matrix::Set(const Gdiplus::Matrix* m)
{
    Elements(m, this->m);
}

void es_matrix::Multiply(const Gdiplus::Matrix* n, int order)
{
    double e[6];
    Elements(n, e);
    if (order)
        Product(m, e, m);
    else
        Product(e, m, m);
}

void es_matrix::Multiply(const es_matrix& n, int order)
{
    if (order)
        Product(m, n.m, m);
    else
        Product(n.m, m, m);
}

void es_matrix::Translate(double x, double y, int order)
{
    if (order)
    {
        m[4] += x;
        m[5] += y;
        return;
    }
    m[4] += m[0] * x + m[2] * y;
    m[5] += m[1] * x + m[3] * y;
}

double es_matrix::CheckScale() const
{
    const double r1 = m[0] * m[0] + m[1] * m[1], r2 = m[2] * m[2] + m[3] * m[3];
    const double dot = m[0] * m[2] + m[1] * m[3];
    if (!(std::fabs(dot) < 1e-5) || !(std::fabs(r1 - r2) < 1e-5)) return 0;
    return std::sqrt((r1 + r2) / 2);
}

void es_matrix::TransformPoint(double& x, double& y) const
{
    const double nx = TransformX(x, y);
    const double ny = TransformY(x, y);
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
    if (det == 0 || !std::isfinite(det)) return 0;
    const double a = m[3] / det, b = -m[1] / det, c = -m[2] / det, d = m[0] / det;
    const double e = (m[2] * m[5] - m[3] * m[4]) / det, f = (m[1] * m[4] - m[0] * m[5]) / det;
    m[0] = a, m[1] = b, m[2] = c, m[3] = d, m[4] = e, m[5] = f;
    return 1;
}

void es_matrix::GetElements(double& m11, double& m12, double& m21, double& m22, double& dx, double& dy) const
{
    m11 = m[0], m12 = m[1], m21 = m[2], m22 = m[3], dx = m[4], dy = m[5];
}

void es_matrix::GetElements(float* out) const
{
    for (int i = 0; i < 6; i++) out[i] = (float)m[i];
}

// ------------------------------------------------------------------------------ esEntersect

Gdiplus::PointF esEntersect::GetResult(unsigned i) const
{
    return i < m_nCount ? m_pResults[i] : Gdiplus::PointF(0, 0);
}

Gdiplus::PointF esEntersect::GetNearestPoint(Gdiplus::PointF p, const Gdiplus::Matrix* m) const
{
    if (!m_nCount) return p;
    Gdiplus::PointF best(0, 0);
    double bestD = -1;
    for (unsigned i = 0; i < m_nCount; i++)
    {
        Gdiplus::PointF q = m_pResults[i];
        if (m) m->TransformPoints(&q, 1);
        const double dx = (double)(q.X - p.X), dy = (double)(q.Y - p.Y);
        const double d = dx * dx + dy * dy;
        if (bestD < 0 || d < bestD)
        {
            bestD = d;
            best = q;
        }
    }
    return best;
}

void esEntersect::Initialize(unsigned n)
{
    delete[] m_pResults;
    m_pResults = nullptr;
    m_pResults = new Gdiplus::PointF[n]();
    m_nCapacity = n;
    m_nCount = 0;
}

void esEntersect::AddEnterscet(double x, double y)
{
    // A root that is no number (a degenerate conic) is no point.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    for (unsigned i = 0; i < m_nCount; i++)
        if (std::fabs((double)m_pResults[i].X - x) < 0.01 && std::fabs((double)m_pResults[i].Y - y) < 0.01) return;
    if (m_nCount < m_nCapacity) m_pResults[m_nCount++] = Gdiplus::PointF((float)x, (float)y);
}

int esEntersect::is_equal(double a, double b, double tol)
{
    const double d = std::fabs(a - b), s = std::fabs(a + b);
    if (d < tol) return 1;
    return s > d && d / s < 1e-5 ? 1 : 0;
}

namespace
{
// The roots of a·x² + b·x + c in the common-root search's own rule.
void QuadraticRoots(double a, double b, double c, const std::function<void(double)>& f)
{
    if (std::fabs(a) < 1e-5)
    {
        if (std::fabs(b) >= 1e-5) f(-c / b);
        return;
    }
    const double disc = b * b - 4 * a * c;
    if (std::fabs(disc) < 1e-5)
        f(-b / (2 * a));
    else if (disc > 0)
    {
        f((std::sqrt(disc) - b) / (2 * a));
        f((-b - std::sqrt(disc)) / (2 * a));
    }
}
} // namespace

void esEntersect::_solve(double a1, double b1, double c1, double a2, double b2, double c2,
                         const std::function<void(double)>& f)
{
    const double det = b1 * a2 - b2 * a1;
    if (std::fabs(det) >= 1e-5)
    {
        f((c2 * a1 - c1 * a2) / det);
        return;
    }
    if (std::fabs(a1) >= 1e-5 && std::fabs(a2) >= 1e-5)
    {
        const double p1 = b1 / a1, q1 = c1 / a1, p2 = b2 / a2, q2 = c2 / a2;
        // The linear terms are compared with 100000, so only the constants decide.
        if (is_equal(p1, p2, 100000) && is_equal(q1, q2, 1)) QuadraticRoots(2, p1 + p2, q1 + q2, f);
        return;
    }
    if (std::fabs(b1) >= 1e-5 && std::fabs(b2) >= 1e-5)
    {
        const double p1 = a1 / b1, q1 = c1 / b1, p2 = a2 / b2, q2 = c2 / b2;
        if (std::fabs(p1) < 1e-5 && std::fabs(p2) < 1e-5 && is_equal(q1, q2, 1)) f(-(q1 + q2) / 2);
        return;
    }
    if (std::fabs(a1) < 1e-5 && std::fabs(b1) < 1e-5 && std::fabs(c1) < 1e-5)
        QuadraticRoots(a2, b2, c2, f);
    else if (std::fabs(a2) < 1e-5 && std::fabs(b2) < 1e-5 && std::fabs(c2) < 1e-5)
        QuadraticRoots(a1, b1, c1, f);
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
    if (std::fabs(A) < 1e-5 && std::fabs(B) < 1e-5) return 0;
    Initialize(2);
    const double K = A * A * b + B * B * a - A * B * c;
    double r1 = 0, r2 = 0;
    if (std::fabs(A) >= std::fabs(B))
    {
        // x = (−B·y − C)/A substituted.
        const int n = get_entersect(K, 2 * B * C * a - A * C * c + A * A * e - A * B * d, C * C * a - A * C * d + A * A * f,
                                    r1, r2);
        if (n >= 1) AddEnterscet((-B * r1 - C) / A, r1);
        if (n == 2) AddEnterscet((-B * r2 - C) / A, r2);
    }
    else
    {
        const int n = get_entersect(K, 2 * A * C * b - B * C * c + B * B * d - A * B * e, C * C * b - B * C * e + B * B * f,
                                    r1, r2);
        if (n >= 1) AddEnterscet(r1, (-A * r1 - C) / B);
        if (n == 2) AddEnterscet(r2, (-A * r2 - C) / B);
    }
    return (int)m_nCount;
}

int esEntersect::CircleWithCircle(double x1, double y1, double r1, double x2, double y2, double r2)
{
    if (r1 < 1 || r2 < 1) return 0;
    const double Dx = x2 - x1, Dy = y2 - y1;
    const double dist = std::sqrt(Dx * Dx + Dy * Dy);
    if (m_dTolerance > dist) return 0;
    Initialize(2);
    if (std::fabs(dist - (r1 + r2)) < m_dTolerance)
    {
        AddEnterscet(x1 + Dx * r1 / (r1 + r2), y1 + Dy * r1 / (r1 + r2));
        return (int)m_nCount;
    }
    if (std::fabs(dist - std::fabs(r1 - r2)) < m_dTolerance)
    {
        if (r1 == r2) return 0;
        AddEnterscet(x1 + Dx * r1 / (r1 - r2), y1 + Dy * r1 / (r1 - r2));
        return (int)m_nCount;
    }
    if (std::fabs(r1 - r2) < dist && dist < r1 + r2)
    {
        const double cosA = (r1 * r1 + dist * dist - r2 * r2) / (2 * dist * r1);
        const double sinA = std::sqrt(std::max(0.0, 1 - cosA * cosA));
        const double ux = Dx / dist, uy = Dy / dist;
        AddEnterscet(x1 + r1 * cosA * ux - r1 * sinA * uy, y1 + r1 * cosA * uy + r1 * sinA * ux);
        AddEnterscet(x1 + r1 * cosA * ux + r1 * sinA * uy, y1 + r1 * cosA * uy - r1 * sinA * ux);
    }
    return (int)m_nCount;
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

// The abscissas of the crossings of two normalised conics: the real roots of their resultant in y.
void CutConics(double* k1, double* k2, std::vector<double>& out)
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
    out = xs;
}

} // namespace

int esEntersect::EllipseWithEllipse(double a1, double b1, double c1, double d1, double e1, double f1, double a2,
                                    double b2, double c2, double d2, double e2, double f2)
{
    Initialize(8);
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
    std::vector<double> xs;
    CutConics(k1, k2, xs);
    for (double u : xs)
    {
        if (std::isnan(u)) continue;
        // At that x both conics are quadratics in y; their common roots are the crossings.
        _solve(k1[1], k1[2] * u + k1[4], (k1[0] * u + k1[3]) * u + k1[5], k2[1], k2[2] * u + k2[4],
               (k2[0] * u + k2[3]) * u + k2[5], [&](double v) {
                   // A root of the resultant that is no common point (a complex pair counted as real).
                   if (std::fabs(ConicAt(k1, u, v)) > 1e-4 || std::fabs(ConicAt(k2, u, v)) > 1e-4) return;
                   AddEnterscet(x0 + scale * (c * u - s * v), y0 + scale * (s * u + c * v));
               });
    }
    return (int)m_nCount;
}

int esEntersect::EllipseWithEllipse(Gdiplus::PointF c1, double r1, const Gdiplus::Matrix& m1, Gdiplus::PointF c2,
                                    double r2, const Gdiplus::Matrix& m2)
{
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
    Initialize(8);
    es_matrix fToLocal2(nullptr);
    Product(fToPage.m, inv2.m, fToLocal2.m);
    double k[6];
    CircleConic(fToLocal2, c2.X, c2.Y, r2, k);
    esEntersect local(1e-6);
    local.EllipseWithEllipse(1, 1, 0, 0, 0, -1, k[0], k[1], k[2], k[3], k[4], k[5]);
    for (unsigned i = 0; i < local.GetCount(); i++)
    {
        double x = local.GetResult(i).X, y = local.GetResult(i).Y;
        fToPage.TransformPoint(x, y);
        AddEnterscet(x, y);
    }
    return (int)m_nCount;
}

int esEntersect::GetQPointForCC(Gdiplus::PointF p, double cx, double cy, double r, const Gdiplus::Matrix* circle,
                                const Gdiplus::Matrix* m)
{
    const es_matrix t(circle, m);
    const double det = t.m[0] * t.m[3] - t.m[1] * t.m[2];
    if (!std::isfinite(det) || std::fabs(det) < 1e-12 || r <= 0) return 0;
    Initialize(8);
    // g(a) = (P(a) − p)·P'(a) vanishes where the normal at P(a) passes through p.
    auto g = [&](double a) {
        double x = cx + r * std::sin(a), y = cy - r * std::cos(a);
        t.TransformPoint(x, y);
        const double vx = r * std::cos(a), vy = r * std::sin(a);
        const double tx = vx * t.m[0] + vy * t.m[2], ty = vx * t.m[1] + vy * t.m[3];
        return (x - p.X) * tx + (y - p.Y) * ty;
    };
    auto local = [&](double a) { AddEnterscet(cx + r * std::sin(a), cy - r * std::cos(a)); };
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
    return (int)m_nCount;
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

// The parameters of the meeting point of the lines a0-a1 and b0-b1 along each; 0 for parallel
// lines (cross product below 1e-5).
int LineParameters(const Gdiplus::PointF* a, const Gdiplus::PointF* b, double& t, double& s)
{
    const double dax = (double)a[1].X - a[0].X, day = (double)a[1].Y - a[0].Y;
    const double dbx = (double)b[1].X - b[0].X, dby = (double)b[1].Y - b[0].Y;
    const double den = dbx * day - dby * dax;
    if (std::fabs(den) < 1e-5) return 0;
    t = ((double)b[0].Y * dbx - (double)b[0].X * dby + (double)a[0].X * dby - (double)a[0].Y * dbx) / den;
    s = ((double)a[0].X * day - (double)a[0].Y * dax + (double)b[0].Y * dax - (double)b[0].X * day) / den;
    return 1;
}
} // namespace

int esEntersect::LineWithLine(const Gdiplus::PointF* a, const Gdiplus::PointF* b)
{
    double t = 0, s = 0;
    if (!LineParameters(a, b, t, s)) return 0;
    t = SnapEnds(t), s = SnapEnds(s);
    if (t < 0 || t > 1 || s < 0 || s > 1) return 0;
    Initialize(1);
    AddEnterscet(a[0].X + t * ((double)a[1].X - a[0].X), a[0].Y + t * ((double)a[1].Y - a[0].Y));
    return (int)m_nCount;
}

int esEntersect::LineWithLineEx(const Gdiplus::PointF* a, const Gdiplus::PointF* b)
{
    double t = 0, s = 0;
    if (!LineParameters(a, b, t, s)) return 0;
    Initialize(1);
    AddEnterscet(a[0].X + t * ((double)a[1].X - a[0].X), a[0].Y + t * ((double)a[1].Y - a[0].Y));
    return (int)m_nCount;
}

int esEntersect::LineWithLine(double A1, double B1, double C1, double A2, double B2, double C2)
{
    const double g = A2 * B1 - A1 * B2;
    if (g == 0) return 0;
    Initialize(1);
    AddEnterscet((B2 * C1 - B1 * C2) / g, (A1 * C2 - A2 * C1) / g);
    return (int)m_nCount;
}

int esEntersect::LineWithCircle(double A, double B, double C, double cx, double cy, double r)
{
    const double L = A * A + B * B;
    if (L < 1e-5) return 0;
    Initialize(2);
    const double o = A * cx + B * cy + C;
    const double dist = std::fabs(o) / std::sqrt(L);
    if (std::fabs(dist - r) < m_dTolerance)
    {
        AddEnterscet((B * B * cx - A * B * cy - A * C) / L, (A * A * cy - A * B * cx - B * C) / L);
        return (int)m_nCount;
    }
    if (dist >= r) return 0;
    double v1 = 0, v2 = 0;
    if (std::fabs(A) > std::fabs(B))
    {
        const int n = get_entersect(B * B / (A * A) + 1, 2 * B * o / (A * A), o * o / (A * A) - r * r, v1, v2);
        if (n >= 1) AddEnterscet(cx - (B * v1 + o) / A, cy + v1);
        if (n == 2) AddEnterscet(cx - (B * v2 + o) / A, cy + v2);
    }
    else
    {
        const int n = get_entersect(A * A / (B * B) + 1, 2 * A * o / (B * B), o * o / (B * B) - r * r, v1, v2);
        if (n >= 1) AddEnterscet(cx + v1, cy - (A * v1 + o) / B);
        if (n == 2) AddEnterscet(cx + v2, cy - (A * v2 + o) / B);
    }
    return (int)m_nCount;
}

int esEntersect::LineWithCircle(double x1, double y1, double x2, double y2, double cx, double cy, double r)
{
    const double dy = y2 - y1, dx = x1 - x2, m = -dy * x1 - dx * y1;
    const double L = dy * dy + dx * dx;
    if (L < 1e-5) return 0;
    Initialize(2);
    const double dist = std::fabs(dy * cx + dx * cy + m) / std::sqrt(L);
    auto at = [&](double t) { AddEnterscet(x1 - dx * t, y1 + dy * t); };
    if (std::fabs(dist - r) < m_dTolerance)
    {
        const double fx = (dx * dx * cx - dy * dx * cy - dy * m) / L, fy = (dy * dy * cy - dy * dx * cx - dx * m) / L;
        const double t = dy != 0 ? (fy - y1) / dy : (x1 - fx) / dx;
        if (t >= 0 && t <= 1) AddEnterscet(fx, fy);
        return (int)m_nCount;
    }
    if (dist >= r) return 0;
    double t1 = 0, t2 = 0;
    const int n = get_entersect(L, 2 * (dy * (y1 - cy) - dx * (x1 - cx)),
                                (x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy) - r * r, t1, t2);
    for (int i = 0; i < n && i < 2; i++)
    {
        const double t = i ? t2 : t1;
        if (t > -0.0001 && t < 1.0001) at(std::clamp(t, 0.0, 1.0));
    }
    return (int)m_nCount;
}

int esEntersect::LineWithBezier(double x1, double y1, double x2, double y2, double X0, double X1, double X2, double X3,
                                double Y0, double Y1, double Y2, double Y3)
{
    const double Dx = x2 - x1, Dy = y2 - y1;
    if (std::fabs(Dx) < 1e-5 && std::fabs(Dy) < 1e-5) return 0;
    // The line normalised, so that the solver's "near zero" means the same at any length.
    const double len = std::sqrt(Dx * Dx + Dy * Dy), nx = Dy / len, ny = Dx / len;
    esResolver roots;
    roots.GetRoots(nx * X3 - ny * Y3, nx * X2 - ny * Y2, nx * X1 - ny * Y1, nx * X0 - ny * Y0 + ny * y1 - nx * x1);
    if (!roots.GetRootCount()) return 0;
    Initialize(3);
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        const double t = SnapEnds(roots.GetRoot(i));
        if (t < 0 || t > 1) continue;
        const double bx = ((X3 * t + X2) * t + X1) * t + X0, by = ((Y3 * t + Y2) * t + Y1) * t + Y0;
        const double u = SnapEnds(Dx == 0 ? (by - y1) / Dy : (bx - x1) / Dx);
        if (u < 0 || u > 1) continue;
        AddEnterscet(bx, by);
    }
    return (int)m_nCount;
}
