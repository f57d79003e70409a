// Polynomial roots by closed forms.
#include "document/core/esresolver.h"

#include <cfloat>
#include <cmath>
#include <complex>

namespace
{
using ResolverComplex = std::complex<double>;

int ResolverNearZero(double v)
{
    return std::fabs(v) < 1e-5;
}

// The principal n-th root: the modulus's root at a 1/n of the angle (atan2), 0 for 0. Written
// out rather than std::sqrt/std::pow so that every branch choice is this one.
ResolverComplex ResolverRoot(ResolverComplex z, int n)
{
    const double r = std::abs(z);
    if (r == 0) return ResolverComplex(0, 0);
    return std::polar(std::pow(r, 1.0 / n), std::atan2(z.imag(), z.real()) / n);
}
} // namespace

int get_entersect(double a, double b, double c, double& x1, double& x2)
{
    if (ResolverNearZero(a))
    {
        if (ResolverNearZero(b)) return -1;
        x1 = -c / b;
        return 1;
    }
    const double disc = b * b - 4 * a * c;
    if (ResolverNearZero(disc))
    {
        x1 = -b / (2 * a);
        return 1;
    }
    if (disc < 0) return 0;
    const double s = std::sqrt(disc);
    x1 = (s - b) / (2 * a);
    x2 = (-b - s) / (2 * a);
    return 2;
}

double Entersect(double a, double b, double c, double s, int plus)
{
    if (ResolverNearZero(s)) return std::fabs(2 * a) > std::fabs(b) ? -b / (2 * a) : -2 * c / b;
    if (plus) return std::fabs(2 * a) > std::fabs(b + s) ? (s - b) / (2 * a) : -2 * c / (b + s);
    return std::fabs(2 * a) > std::fabs(b - s) ? (-b - s) / (2 * a) : -2 * c / (b - s);
}

int esResolver::AddRoot(double x)
{
    if (!std::isfinite(x)) return 0;
    if (m_nRoots >= 4) return 0;
    for (int i = 0; i < m_nRoots; i++)
    {
        if (std::fabs(m_roots[i] - x) < 1e-5)
        {
            m_roots[i] = (m_roots[i] + x) / 2;
            return 1;
        }
    }
    m_roots[m_nRoots++] = x;
    return 1;
}

void esResolver::Sort()
{
    for (int pass = 0; pass < m_nRoots; pass++)
    {
        for (int i = 0; i + 1 < m_nRoots; i++)
        {
            if (m_roots[i] > m_roots[i + 1])
            {
                const double t = m_roots[i];
                m_roots[i] = m_roots[i + 1];
                m_roots[i + 1] = t;
            }
        }
    }
}

int esResolver::GetRoots(double a, double b)
{
    if (ResolverNearZero(a))
    {
        m_bInfinite = ResolverNearZero(b) ? 1 : 0;
        return 0;
    }
    const int before = m_nRoots;
    AddRoot(-b / a);
    return m_nRoots > before;
}

int esResolver::GetRoots(double a, double b, double c)
{
    const int before = m_nRoots;
    double x1 = 0, x2 = 0;
    const int n = get_entersect(a, b, c, x1, x2);
    if (n < 0) m_bInfinite = 1;
    if (n >= 1) AddRoot(x1);
    if (n >= 2) AddRoot(x2);
    return m_nRoots > before;
}

int esResolver::GetRoots(double a, double b, double c, double d)
{
    if (ResolverNearZero(a)) return GetRoots(b, c, d);
    m_nRoots = 0;
    // Large coefficients are brought near 1 first, so that the cubes below stay in range.
    double s = std::fabs(a);
    if (std::fabs(b) > s) s = std::fabs(b);
    if (std::fabs(c) > s) s = std::fabs(c);
    if (std::fabs(d) > s) s = std::fabs(d);
    if (s > 2)
    {
        a /= s;
        b /= s;
        c /= s;
        d /= s;
    }
    const double B = b / a, C = c / a, D = d / a;
    const double p = C - B * B / 3;
    const double q = 2 * B * B * B / 27 - B * C / 3 + D;
    const double delta = (q / 2) * (q / 2) + (p / 3) * (p / 3) * (p / 3);
    const double shift = -B / 3;
    if (ResolverNearZero(delta))
    {
        const double h = std::cbrt(4 * q);
        AddRoot(-h + shift);
        AddRoot(h / 2 + shift);
    }
    else if (delta > 0)
    {
        const double sd = std::sqrt(delta);
        AddRoot(std::cbrt(-q / 2 + sd) + std::cbrt(-q / 2 - sd) + shift);
    }
    else
    {
        const double root3p = std::sqrt(std::fabs(-3 * p));
        double x = -1.5 * q * root3p / (p * p);
        if (x > 1) x = 1;
        if (x < -1) x = -1;
        const double phi = std::acos(x);
        const double r = root3p / 3;
        const double cs = std::cos(phi / 3), sn = std::sin(phi / 3);
        AddRoot(2 * r * cs + shift);
        AddRoot(-r * (cs + std::sqrt(3.0) * sn) + shift);
        AddRoot(-r * (cs - std::sqrt(3.0) * sn) + shift);
    }
    return m_nRoots > 0;
}

int esResolver::GetRootsByShengJin(double a, double b, double c, double d)
{
    if (ResolverNearZero(a)) return GetRoots(b, c, d);
    const int before = m_nRoots;
    const double A = b * b - 3 * a * c;
    const double B = b * c - 9 * a * d;
    const double C = c * c - 3 * b * d;
    const double delta = B * B - 4 * A * C;
    if (ResolverNearZero(A) && ResolverNearZero(B) && !ResolverNearZero(b) && !ResolverNearZero(c))
    {
        // A triple root, given three ways; they merge into one.
        AddRoot(-b / (3 * a));
        AddRoot(-c / b);
        AddRoot(-3 * d / c);
    }
    else if (ResolverNearZero(delta))
    {
        const double K = B / A;
        AddRoot(-b / a + K);
        AddRoot(-K / 2);
    }
    else if (delta > 0)
    {
        const double sd = std::sqrt(delta);
        const double Y1 = A * b + 3 * a * (-B + sd) / 2;
        const double Y2 = A * b + 3 * a * (-B - sd) / 2;
        AddRoot((-b - (std::cbrt(Y1) + std::cbrt(Y2))) / (3 * a));
    }
    else
    {
        double T = (2 * A * b - 3 * a * B) / (2 * std::pow(A, 1.5));
        if (T > 1) T = 1;
        if (T < -1) T = -1;
        const double theta = std::acos(T);
        const double sa = std::sqrt(std::fabs(A));
        const double cs = std::cos(theta / 3), sn = std::sin(theta / 3);
        AddRoot((-b - 2 * sa * cs) / (3 * a));
        AddRoot((sa * (cs + std::sqrt(3.0) * sn) - b) / (3 * a));
        AddRoot((sa * (cs - std::sqrt(3.0) * sn) - b) / (3 * a));
    }
    return m_nRoots > before;
}

int esResolver::GetRoots(double a, double b, double c, double d, double e)
{
    return PowerRoot(a, b, c, d, e);
}

int esResolver::PowerRoot(double a, double b, double c, double d, double e)
{
    m_nRoots = 0;
    if (ResolverNearZero(a) && ResolverNearZero(b) && ResolverNearZero(c))
    {
        m_nDegree = 1;
        GetRoots(d, e);
        return m_nRoots > 0;
    }
    if (ResolverNearZero(a) && ResolverNearZero(b))
    {
        m_nDegree = 2;
        GetRoots(c, d, e);
        return m_nRoots > 0;
    }
    if (ResolverNearZero(a))
    {
        m_nDegree = 3;
        GetRoots(b, c, d, e);
        return m_nRoots > 0;
    }
    m_nDegree = 4;
    const ResolverComplex B(b / a), C(c / a), D(d / a), E(e / a);
    const ResolverComplex P = (C * C - 3.0 * B * D + 12.0 * E) / 9.0;
    const ResolverComplex Q = (2.0 * C * C * C - 9.0 * B * C * D + 27.0 * D * D + 27.0 * B * B * E - 72.0 * C * E) / 54.0;
    const ResolverComplex S = ResolverRoot(Q * Q - P * P * P, 2);
    const ResolverComplex plus = Q + S, minus = Q - S;
    ResolverComplex u = ResolverRoot(std::abs(minus) > std::abs(plus) ? minus : plus, 3);
    ResolverComplex y = C / 3.0;
    if (std::abs(u) > 0)
    {
        ResolverComplex v = P / u;
        const ResolverComplex w1(-0.5, 0.8660254037844386), w2(-0.5, -0.8660254037844386);
        double best = -1;
        for (int k = 0; k < 3; k++)
        {
            const ResolverComplex candidate = u + v + C / 3.0;
            const double size = std::abs(B * B + 4.0 * (candidate - C));
            if (size > best)
            {
                best = size;
                y = candidate;
            }
            u *= w1;
            v *= w2;
        }
    }
    const ResolverComplex m = ResolverRoot(B * B + 4.0 * (y - C), 2);
    ResolverComplex roots[4];
    if (std::norm(m) >= DBL_MIN)
    {
        const ResolverComplex r = (B * y - 2.0 * D) / m;
        const ResolverComplex w1 = ResolverRoot((B + m) * (B + m) - 8.0 * (y + r), 2);
        const ResolverComplex w2 = ResolverRoot((B - m) * (B - m) - 8.0 * (y - r), 2);
        roots[0] = (-(B + m) + w1) / 4.0;
        roots[1] = (-(B + m) - w1) / 4.0;
        roots[2] = (-(B - m) + w2) / 4.0;
        roots[3] = (-(B - m) - w2) / 4.0;
    }
    else
    {
        const ResolverComplex w = ResolverRoot(B * B - 8.0 * y, 2);
        roots[0] = roots[1] = (-B + w) / 4.0;
        roots[2] = roots[3] = (-B - w) / 4.0;
    }
    for (const ResolverComplex& z : roots)
        if (std::fabs(z.imag()) < 0.1) AddRoot(z.real());
    return m_nRoots > 0;
}

int esResolver::GetRootsByTianHeng(double a, double b, double c, double d, double e)
{
    m_nRoots = 0;
    m_nDegree = 4;
    const double D = 3 * b * b - 8 * a * c;
    const double E = -b * b * b + 4 * a * b * c - 8 * a * a * d;
    const double F = 3 * b * b * b * b + 16 * (a * a * c * c - a * b * b * c + a * a * b * d) - 64 * a * a * a * e;
    const double A = D * D - 3 * F;
    const double B = D * F - 9 * E * E;
    const double C = F * F - 3 * D * E * E;
    const double delta = B * B - 4 * A * C;
    const double sgn = E > 0 ? 1 : -1;
    if (ResolverNearZero(D) && ResolverNearZero(E) && ResolverNearZero(F))
    {
        // A fourfold root, from the largest denominator so that a near-zero one is never used.
        double denom = 4 * a, root = -b / (4 * a);
        if (3 * b > denom)
        {
            denom = 3 * b;
            root = -2 * c / (3 * b);
        }
        if (2 * c > denom)
        {
            denom = 2 * c;
            root = -3 * d / (2 * c);
        }
        if (d > denom) root = -4 * e / d;
        AddRoot(root);
        return 1;
    }
    if (ResolverNearZero(A) && ResolverNearZero(B) && ResolverNearZero(C))
    {
        if (ResolverNearZero(4 * a * D)) return 0;
        AddRoot((-b * D + 9 * E) / (4 * a * D));
        AddRoot((-b * D - 3 * E) / (4 * a * D));
        return 1;
    }
    if (ResolverNearZero(E) && ResolverNearZero(F))
    {
        if (ResolverNearZero(a) || D <= 0) return 0;
        AddRoot((-b + std::sqrt(D)) / (4 * a));
        AddRoot((-b - std::sqrt(D)) / (4 * a));
        return 1;
    }
    if (!ResolverNearZero(delta))
    {
        if (delta > 0)
        {
            const double sd = std::sqrt(delta);
            const double z = std::cbrt(A * D + 1.5 * (-B + sd)) + std::cbrt(A * D + 1.5 * (-B - sd));
            const double term = ResolverNearZero(E) ? 0 : sgn;
            const double h = -b + term * std::sqrt((D + z) / 3);
            const double H = std::sqrt((2 * D - z + 2 * std::sqrt(D * D - D * z + z * z - 3 * A)) / 3);
            AddRoot((h + H) / (4 * a));
            AddRoot((h - H) / (4 * a));
            return 1;
        }
        if (!(D > 0 && F > 0)) return 0;
        if (!ResolverNearZero(E))
        {
            double T = (3 * B - 2 * A * D) / (2 * A * std::sqrt(A));
            if (T > 1) T = 1;
            if (T < -1) T = -1;
            const double theta = std::acos(T);
            const double sa = std::sqrt(A);
            const double cs = std::cos(theta / 3), sn = std::sin(theta / 3);
            const double y1 = (D - 2 * sa * cs) / 3;
            const double y2 = (D + sa * (cs + std::sqrt(3.0) * sn)) / 3;
            const double y3 = (D + sa * (cs - std::sqrt(3.0) * sn)) / 3;
            const double h = -b + sgn * std::sqrt(y1);
            const double s2 = std::sqrt(y2), s3 = std::sqrt(y3);
            AddRoot((h + (s2 + s3)) / (4 * a));
            AddRoot((h - (s2 + s3)) / (4 * a));
            AddRoot((h + (s2 - s3)) / (4 * a));
            AddRoot((h - (s2 - s3)) / (4 * a));
            return 1;
        }
        const double sf = std::sqrt(F);
        AddRoot((-b + std::sqrt(D + 2 * sf)) / (4 * a));
        AddRoot((-b - std::sqrt(D + 2 * sf)) / (4 * a));
        AddRoot((-b + std::sqrt(D - 2 * sf)) / (4 * a));
        AddRoot((-b - std::sqrt(D - 2 * sf)) / (4 * a));
        return 1;
    }
    if (ResolverNearZero(a)) return 0;
    AddRoot((-b - 2 * A * E / B) / (4 * a));
    if (2 * B / A >= 0)
    {
        AddRoot((-b + 2 * A * E / B + std::sqrt(2 * B / A)) / (4 * a));
        AddRoot((-b + 2 * A * E / B - std::sqrt(2 * B / A)) / (4 * a));
    }
    return 1;
}

int esResolver::IsRootsWithinRange(double lo, double hi, double& x) const
{
    for (int i = 0; i < m_nRoots; i++)
    {
        if (m_roots[i] >= lo && m_roots[i] <= hi)
        {
            x = m_roots[i];
            return 1;
        }
    }
    return 0;
}

double esResolver::Find(double x) const
{
    if (m_nRoots <= 0) return x;
    double best = m_roots[0];
    for (int i = 1; i < m_nRoots; i++)
        if (std::fabs(m_roots[i] - x) < std::fabs(best - x)) best = m_roots[i];
    return best;
}

void RotatePoint(double angle, Gdiplus::PointF centre, Gdiplus::PointF& p)
{
    const double dx = (double)p.X - centre.X, dy = (double)p.Y - centre.Y;
    const double c = std::cos(angle), s = std::sin(angle);
    p.X = (float)(c * dx - s * dy + centre.X);
    p.Y = (float)(s * dx + c * dy + centre.Y);
}
