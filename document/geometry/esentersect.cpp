// Crossings of lines, circles and conics; the double-precision affine matrix.
#include "document/geometry/esentersect.h"

#include <algorithm>
#include <cmath>
#include "document/core/epgeometry.h"
#include "document/core/espathbounds.h"
#include "document/core/esresolver.h"

// -------------------------------------------------------------------------------- es_matrix

namespace
{
// Elements are in the order m11, m12, m21, m22, dx, dy, so x' = x·m11 + y·m21 + dx.
void Product(const double* a, const double* b, double* out)
{
    // Row vectors: a applies first, then b.
    const double r[6] = {a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                         a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                         a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
    // The result is built aside because Multiply passes its own matrix both as an operand and as
    // out.
    std::copy(r, r + 6, out);
}

// A null matrix reads as the identity, which lets the constructors, Set and Multiply take null.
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

// A nonzero order applies n after the present matrix, 0 applies it before.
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

// With a nonzero order the offset is added as it is; with 0 it passes through the matrix first. On
// a scale of 2, moving by (10, 0) adds 10 to m[4] in the first case and 20 in the second.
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

// Gives the common scale of both axes, or 0 when they are not at right angles or differ in length.
// Rotations and mirrorings pass: -2, 0, 0, 2 gives 2. The negated tests also turn elements that
// are no numbers into 0.
double es_matrix::CheckScale() const
{
    const double r1 = m[0] * m[0] + m[1] * m[1], r2 = m[2] * m[2] + m[3] * m[3];
    const double dot = m[0] * m[2] + m[1] * m[3];
    if (!(std::fabs(dot) < 1e-5) || !(std::fabs(r1 - r2) < 1e-5)) return 0;
    return std::sqrt((r1 + r2) / 2);
}

void es_matrix::TransformPoint(double& x, double& y) const
{
    // Both results are taken before x is overwritten, as the new y depends on the old x.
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

// Returns 0 and leaves the matrix alone when the determinant is zero or not finite. The last two
// elements undo the offset: for x' = 2x + 10 they start from -20 / 4 = -5, so the inverse is 0.5x'
// - 5.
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
    // An index past the end gives (0, 0), which a real crossing can also be, so the count has to
    // be consulted first.
    return i < m_nCount ? m_pResults[i] : Gdiplus::PointF(0, 0);
}

// m is applied to the results before they are compared, so p must be given in the space m leads
// to, and the answer is in that space too. Without results p itself comes back. Of equally near
// points the earlier one wins.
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
    // Nulled first, so that an allocation that throws does not leave the freed pointer to be
    // deleted again.
    m_pResults = nullptr;
    m_pResults = new Gdiplus::PointF[n]();
    m_nCapacity = n;
    m_nCount = 0;
}

void esEntersect::AddEnterscet(double x, double y)
{
    // A root that is no number (a degenerate conic) is no point.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // A point within 0.01 of a stored one on both axes is the same crossing; double roots and
    // repeated finds thus count once.
    for (unsigned i = 0; i < m_nCount; i++)
        if (std::fabs((double)m_pResults[i].X - x) < 0.01 && std::fabs((double)m_pResults[i].Y - y) < 0.01) return;
    // Points beyond the capacity given to Initialize are dropped, so that number has to cover what
    // a method can find.
    if (m_nCount < m_nCapacity) m_pResults[m_nCount++] = Gdiplus::PointF((float)x, (float)y);
}

// Equal means closer than tol, or closer than 1e-5 relative to the sum for large values: 2000000
// and 2000010 pass at tol 1, as 10 / 4000010 is about 2.5e-6. The test s > d limits that to values
// of the same sign and keeps s from being zero.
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
    // Without a square term the equation is linear; without a linear term either, no root is
    // reported, even if c is zero.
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

// Reports the common roots of a1·x² + b1·x + c1 and a2·x² + b2·x + c2. It expects a pair that does
// share a root, as the first branch does not check its x against the equations.
void esEntersect::_solve(double a1, double b1, double c1, double a2, double b2, double c2,
                         const std::function<void(double)>& f)
{
    const double det = b1 * a2 - b2 * a1;
    if (std::fabs(det) >= 1e-5)
    {
        // Eliminating x² leaves one linear equation. For x² - 1 and x² - 3x + 2, det is 3 and x is
        // (2 + 1) / 3 = 1, the root they share.
        f((c2 * a1 - c1 * a2) / det);
        return;
    }
    if (std::fabs(a1) >= 1e-5 && std::fabs(a2) >= 1e-5)
    {
        // Here the square and linear terms are proportional. Both equations are divided by their
        // leading term and added, so the roots come from their average.
        const double p1 = b1 / a1, q1 = c1 / a1, p2 = b2 / a2, q2 = c2 / a2;
        // The linear terms are compared with 100000, so only the constants decide.
        if (is_equal(p1, p2, 100000) && is_equal(q1, q2, 1)) QuadraticRoots(2, p1 + p2, q1 + q2, f);
        return;
    }
    if (std::fabs(b1) >= 1e-5 && std::fabs(b2) >= 1e-5)
    {
        const double p1 = a1 / b1, q1 = c1 / b1, p2 = a2 / b2, q2 = c2 / b2;
        // Both equations are linear here, x + q1 = 0 and x + q2 = 0, and the mean of the two
        // solutions is taken.
        if (std::fabs(p1) < 1e-5 && std::fabs(p2) < 1e-5 && is_equal(q1, q2, 1)) f(-(q1 + q2) / 2);
        return;
    }
    // An equation that vanishes altogether sets no condition, so the other one alone gives the
    // roots.
    if (std::fabs(a1) < 1e-5 && std::fabs(b1) < 1e-5 && std::fabs(c1) < 1e-5)
        QuadraticRoots(a2, b2, c2, f);
    else if (std::fabs(a2) < 1e-5 && std::fabs(b2) < 1e-5 && std::fabs(c2) < 1e-5)
        QuadraticRoots(a1, b1, c1, f);
}

// Puts the point mapped by inv into the circle's equation. inv leads from the frame of the conic
// to that of the circle, and six receives the factors of x², y², xy, x, y and 1, the order
// LineWithEllipse and EllipseWithEllipse take them in.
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
    // The line is solved for the variable with the larger factor, so the division is by the larger
    // of A and B. For x = 3 (A = 1, B = 0, C = -3) and x² + y² - 25 = 0 the equation left is y² -
    // 16 = 0.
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
    // Circles with practically the same centre have no direction between centres to work along, so
    // they yield nothing, equal radii included.
    if (m_dTolerance > dist) return 0;
    Initialize(2);
    // The touching cases are taken before the general one, because within the tolerance the two
    // crossings fall together. This one is the touch from outside, on the stretch between the
    // centres.
    if (std::fabs(dist - (r1 + r2)) < m_dTolerance)
    {
        AddEnterscet(x1 + Dx * r1 / (r1 + r2), y1 + Dy * r1 / (r1 + r2));
        return (int)m_nCount;
    }
    if (std::fabs(dist - std::fabs(r1 - r2)) < m_dTolerance)
    {
        if (r1 == r2) return 0;
        // Touch from inside: the point lies beyond the smaller circle's centre. Radii 5 and 3 with
        // centres 2 apart give x1 + 2·5/2, which is 5 from the first centre and 3 from the second.
        AddEnterscet(x1 + Dx * r1 / (r1 - r2), y1 + Dy * r1 / (r1 - r2));
        return (int)m_nCount;
    }
    if (std::fabs(r1 - r2) < dist && dist < r1 + r2)
    {
        // The law of cosines gives the angle at the first centre. Radii of 5 and centres (0,0) and
        // (6,0) give cosA = 36/60 = 0.6 and sinA = 0.8, so the points are (3,4) and (3,-4).
        const double cosA = (r1 * r1 + dist * dist - r2 * r2) / (2 * dist * r1);
        // Rounding can push cosA² just past 1; the floor of 0 keeps the root a number.
        const double sinA = std::sqrt(std::max(0.0, 1 - cosA * cosA));
        const double ux = Dx / dist, uy = Dy / dist;
        AddEnterscet(x1 + r1 * cosA * ux - r1 * sinA * uy, y1 + r1 * cosA * uy + r1 * sinA * ux);
        AddEnterscet(x1 + r1 * cosA * ux + r1 * sinA * uy, y1 + r1 * cosA * uy - r1 * sinA * ux);
    }
    return (int)m_nCount;
}

int esEntersect::EllipseWithEllipse(double a1, double b1, double c1, double d1, double e1, double f1, double a2,
                                    double b2, double c2, double d2, double e2, double f2)
{
    // A quartic has at most four roots y, and _solve reports at most two x for one y, hence room
    // for eight.
    Initialize(8);
    // Each conic as a quadratic in x whose coefficients depend on y: a·x² + (c·y + d)·x +
    // (b·y² + e·y + f). Their resultant in x is a quartic in y.
    const double w = a1 * c2 - a2 * c1, A = a1 * d2 - a2 * d1, F = a1 * b2 - a2 * b1, G = a1 * e2 - a2 * e1,
                 H = a1 * f2 - a2 * f1;
    const double B = c1 * b2 - c2 * b1, C = c1 * e2 + d1 * b2 - c2 * e1 - d2 * b1,
                 D = c1 * f2 + d1 * e2 - c2 * f1 - d2 * e1, E = d1 * f2 - d2 * f1;
    // The resultant (w·y + A)·(B·y³ + C·y² + D·y + E) - (F·y² + G·y + H)², multiplied out by
    // powers of y.
    const double R4 = w * B - F * F, R3 = w * C + A * B - 2 * F * G, R2 = w * D + A * C - 2 * F * H - G * G,
                 R1 = w * E + A * D - 2 * G * H, R0 = A * E - H * H;
    esResolver roots;
    roots.GetRoots(R4, R3, R2, R1, R0);
    if (!roots.GetRootCount()) return 0;
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        const double y = roots.GetRoot(i);
        if (std::isnan(y)) continue;
        // At that y both conics are quadratics in x; their common roots are the crossings.
        _solve(a1, c1 * y + d1, (b1 * y + e1) * y + f1, a2, c2 * y + d2, (b2 * y + e2) * y + f2,
               [&](double x) { AddEnterscet(x, y); });
    }
    return (int)m_nCount;
}

namespace
{
// Circle 2 of the transformed-circle cut, seen from circle 1's frame.
struct CirclePair
{
    es_matrix toFirst; // circle 2's frame to circle 1's
    // Centres and radii are each in the circle's own frame, so a point of circle 2 has to pass
    // through toFirst before it is measured against circle 1.
    double c1x, c1y, r1, c2x, c2y, r2;

    // Circle 2's point at angle a: 0 at the top, growing clockwise on the page.
    double X(double a) const { return c2x + r2 * std::sin(a); }
    double Y(double a) const { return c2y - r2 * std::cos(a); }

    // The side of circle 1 the point at angle a lies on: 0 within tol of it, +1 inside, −1
    // outside; d is its distance from circle 1's centre.
    int Side(double a, double tol, double& d) const
    {
        double x = X(a), y = Y(a);
        toFirst.TransformPoint(x, y);
        d = std::hypot(x - c1x, y - c1y);
        const double diff = r1 - d;
        if (std::fabs(diff) <= tol) return 0;
        return diff > 0 ? 1 : -1;
    }
};
} // namespace

// Asks for one sample per 200 units of the longer circumference, circle 2's taken at the given
// scale, but for no fewer than 500. With scale 1, r1 = 1000 and r2 = 50000 the wish is 1570.
int esEntersect::CircleSampleCount(double scale, double r1, double r2)
{
    // Never more than the cap: a radius of 10⁷ would otherwise ask 3·10⁵ samples per pointer
    // move. A count that is no number falls to the least.
    double want = std::trunc(scale * EP_2PI * r2 / 200);
    const double first = std::trunc(EP_2PI * r1 / 200);
    if (!(want >= first)) want = first;
    if (!(want >= 500)) want = 500;
    return (int)std::min(want, (double)kMaxCircleSamples);
}

// Walks round circle 2 and watches on which side of circle 1 the samples lie; a change of side is
// narrowed down to a crossing, an approach that turns back to a touch. The matrices lead to a
// common space, and the results are in that space.
int esEntersect::EllipseWithEllipse(Gdiplus::PointF c1, double r1, const Gdiplus::Matrix& m1, Gdiplus::PointF c2,
                                    double r2, const Gdiplus::Matrix& m2)
{
    Initialize(8);
    CirclePair pair{es_matrix(&m1), c1.X, c1.Y, r1, c2.X, c2.Y, r2};
    if (!pair.toFirst.Invert()) return 0;
    // Order 0 puts m2 before the inverse of m1: from circle 2's frame to the common space, then to
    // circle 1's frame.
    pair.toFirst.Multiply(&m2, 0);

    const int N = CircleSampleCount(pair.toFirst.GetMaxScale(), r1, r2);
    const double step = EP_2PI / N;

    auto store = [&](double a) {
        Gdiplus::PointF p((float)pair.X(a), (float)pair.Y(a));
        m2.TransformPoints(&p, 1);
        AddEnterscet(p.X, p.Y);
    };
    // Near a touch: the point of the stretch nearest circle 1, from inside (farthest from its
    // centre) or from outside (nearest it).
    auto touch = [&](double lo, double hi, bool farthest) {
        auto better = [&](double d, double dm) { return farthest ? d > dm : d < dm; };
        double mid = (lo + hi) / 2, dm = 0, d = 0;
        pair.Side(mid, 5, dm);
        // A round halves the stretch, keeping the half or the middle part around the best point.
        // lo may be the larger angle, as the scan passes its newer sample first, hence the
        // absolute difference.
        while (!(std::fabs(lo - hi) < 1e-5))
        {
            const double q1 = (lo + mid) / 2;
            pair.Side(q1, 5, d);
            if (better(d, dm))
            {
                hi = mid, mid = q1, dm = d;
                continue;
            }
            const double q3 = (mid + hi) / 2;
            pair.Side(q3, 5, d);
            if (better(d, dm))
                lo = mid, mid = q3, dm = d;
            else
                lo = q1, hi = q3;
        }
        store(mid);
    };
    // A change of side between a and b, halved down to the crossing.
    auto cross = [&](double a, int ca, double b, int cb) {
        double mid = a, d = 0;
        do
        {
            // a must lie on side ca and b on side cb, with the two sides opposite; the ends are
            // moved so that this stays true. The tolerance of 0 makes side 0 mean an exact hit.
            mid = (a + b) / 2;
            const int side = pair.Side(mid, 0, d);
            if (side == 0) break;
            if (side == ca)
                a = mid;
            else if (side == cb)
                b = mid;
        } while (!(std::fabs(d - r1) < 1e-5) && !(std::fabs(a - b) < 1e-5));
        store(mid);
    };

    // last is the side of the previous sample, 0 while inside the band. pending is the side the
    // band was entered from, 0 when none is open, and bandStart is the last angle before it.
    int last = 0, pending = 0;
    double lastAngle = 0, bandStart = 0;
    // A band still open after the turn is followed past 2π; it closes within a second turn.
    for (int i = 0; i <= 2 * N + 2; i++)
    {
        const double a = i * step;
        double d = 0;
        // Samples within 5 units of circle 1 form a band in which the side is left open; it is
        // settled once the scan leaves the band.
        const int side = pair.Side(a, 5, d);
        if (side != 0)
        {
            if (pending != 0)
            {
                // Leaving on the side it came from means the circles only approached each other,
                // leaving on the other side means they crossed. Both searches reach back to
                // bandStart, over the whole band.
                if (side == pending)
                    touch(a, bandStart, side > 0);
                else
                    cross(a, side, bandStart, pending);
            }
            else if (last != 0 && side != last)
                cross(a, side, lastAngle, last);
            lastAngle = a, last = side, pending = 0;
            // Past the full turn, the first sample clear of the band ends the scan. A band that
            // held the starting angle was not recorded at first, as no side was known yet, so it
            // is picked up here when the turn comes round to it.
            if (i > N) break;
        }
        else
        {
            if (last != 0)
            {
                bandStart = lastAngle, pending = last;
                lastAngle = a, last = 0;
            }
            // No side has been seen in a full turn: circle 2 runs inside the band all the way, and
            // no single point stands out.
            if (i > N && last == 0 && pending == 0) break;
        }
    }
    return (int)m_nCount;
}

// Finds the points of the transformed circle where the line from p meets it at a right angle,
// nearest and farthest ones alike. p is in m's frame; the results are in the circle's own frame,
// before its matrix.
int esEntersect::GetQPointForCC(Gdiplus::PointF p, double cx, double cy, double r, const Gdiplus::Matrix* circle,
                                const Gdiplus::Matrix* m)
{
    Initialize(8);
    // An offset from p in p's frame to an offset from the centre in the circle's frame.
    es_matrix M(circle);
    if (!M.Invert()) return 0;
    if (m) M.Multiply(m, 0);
    M.Translate(p.X, p.Y, 0);
    // The centre goes through float here and again where the results are stored, so the same
    // rounded centre is taken off and put back.
    M.Translate(-(double)(float)cx, -(double)(float)cy, 1);
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0, dx = 0, dy = 0;
    M.GetElements(m11, m12, m21, m22, dx, dy);
    // F, G and H carry the right angle of p's frame over to the circle's frame, where it becomes
    // the conic below. Without skew or uneven scaling F is 0 and G equals H, which leaves only P·x
    // + Q·y = 0.
    const double F = m11 * m12 + m21 * m22, G = m11 * m11 + m21 * m21, H = m12 * m12 + m22 * m22;
    const double P = dx * F - dy * G, Q = dx * H - dy * F, r2 = r * r;

    // The feet lie where the circle meets the conic −F·x² + F·y² + (G − H)·x·y + P·x + Q·y = 0.
    esEntersect feet(2);
    if (std::fabs(F) < 1e-5 && std::fabs(G - H) < 1e-5)
    {
        // Round: the conic is the line through the centre and p.
        feet.Initialize(2);
        const double S = P * P + Q * Q;
        // p is at the centre, so no direction is singled out and there is no foot to give.
        if (S < 1e-5) return 0;
        // The larger factor is the divisor. With r = 5, no transform and p 10 to the right of the
        // centre, P is 0 and Q is 10, so the feet are at (5,0) and (-5,0) from the centre.
        if (std::fabs(P) > std::fabs(Q))
        {
            const double s = std::sqrt(r2 * P * P / S);
            feet.AddEnterscet(-Q * s / P, s);
            feet.AddEnterscet(Q * s / P, -s);
        }
        else
        {
            const double s = std::sqrt(r2 * Q * Q / S);
            feet.AddEnterscet(s, -P * s / Q);
            feet.AddEnterscet(-s, P * s / Q);
        }
    }
    else
        feet.EllipseWithEllipse(1, 1, 0, 0, 0, -r2, -F, F, G - H, P, Q, 0);
    for (unsigned i = 0; i < feet.GetCount(); i++)
    {
        const Gdiplus::PointF q = feet.GetResult(i);
        AddEnterscet((float)cx + q.X, (float)cy + q.Y);
    }
    return (int)m_nCount;
}

namespace
{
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

// Meets as segments: both parameters have to lie in 0 to 1. For (0,0)-(10,0) and (5,-5)-(5,5), den
// is -100 and t and s are both 0.5, which gives (5,0).
int esEntersect::LineWithLine(const Gdiplus::PointF* a, const Gdiplus::PointF* b)
{
    double t = 0, s = 0;
    if (!LineParameters(a, b, t, s)) return 0;
    t = esSnapToEnds(t), s = esSnapToEnds(s);
    if (t < 0 || t > 1 || s < 0 || s > 1) return 0;
    Initialize(1);
    AddEnterscet(a[0].X + t * ((double)a[1].X - a[0].X), a[0].Y + t * ((double)a[1].Y - a[0].Y));
    return (int)m_nCount;
}

// Meets as endless lines: the parameters are not limited, so the point may lie outside both pairs
// of points.
int esEntersect::LineWithLineEx(const Gdiplus::PointF* a, const Gdiplus::PointF* b)
{
    double t = 0, s = 0;
    if (!LineParameters(a, b, t, s)) return 0;
    Initialize(1);
    AddEnterscet(a[0].X + t * ((double)a[1].X - a[0].X), a[0].Y + t * ((double)a[1].Y - a[0].Y));
    return (int)m_nCount;
}

// Lines given as A·x + B·y + C = 0. For x - 2 = 0 and y - 3 = 0, g is -1 and the point is (2,3).
// Only g of exactly 0 counts as parallel.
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
    // The line's value at the centre; divided by the length of (A, B) it is the distance from the
    // centre.
    const double o = A * cx + B * cy + C;
    const double dist = std::fabs(o) / std::sqrt(L);
    if (std::fabs(dist - r) < m_dTolerance)
    {
        // The foot of the perpendicular from the centre stands for both crossings when the line
        // touches within the tolerance.
        AddEnterscet((B * B * cx - A * B * cy - A * C) / L, (A * A * cy - A * B * cx - B * C) / L);
        return (int)m_nCount;
    }
    if (dist >= r) return 0;
    double v1 = 0, v2 = 0;
    // v1 and v2 are offsets from the centre along one axis; the other coordinate follows from the
    // line by dividing by the larger factor.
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
    // dx is x1 - x2, the reverse of the direction, so that dy·x + dx·y + m = 0 is the segment's
    // line. A point at t is therefore x1 - dx·t, y1 + dy·t.
    const double dy = y2 - y1, dx = x1 - x2, m = -dy * x1 - dx * y1;
    const double L = dy * dy + dx * dx;
    if (L < 1e-5) return 0;
    Initialize(2);
    const double dist = std::fabs(dy * cx + dx * cy + m) / std::sqrt(L);
    auto at = [&](double t) { AddEnterscet(x1 - dx * t, y1 + dy * t); };
    if (std::fabs(dist - r) < m_dTolerance)
    {
        const double fx = (dx * dx * cx - dy * dx * cy - dy * m) / L, fy = (dy * dy * cy - dy * dx * cx - dx * m) / L;
        // The foot's place along the segment is read from y, or from x when the segment is level
        // and dy would be a zero divisor.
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
        // A crossing may overshoot an end by 0.0001 of the length and is then moved onto it: t =
        // -0.00005 gives the start point.
        if (t > -0.0001 && t < 1.0001) at(std::clamp(t, 0.0, 1.0));
    }
    return (int)m_nCount;
}

// X0 to X3 and Y0 to Y3 are the factors of t⁰ to t³, not control points; the curve is evaluated
// from them as a plain polynomial.
int esEntersect::LineWithBezier(double x1, double y1, double x2, double y2, double X0, double X1, double X2, double X3,
                                double Y0, double Y1, double Y2, double Y3)
{
    const double Dx = x2 - x1, Dy = y2 - y1;
    if (std::fabs(Dx) < 1e-5 && std::fabs(Dy) < 1e-5) return 0;
    // The curve's distance from the segment's line, times the segment's length, as a cubic in t.
    esResolver roots;
    roots.GetRoots(Dy * X3 - Dx * Y3, Dy * X2 - Dx * Y2, Dy * X1 - Dx * Y1, Dy * X0 - Dx * Y0 + Dx * y1 - Dy * x1);
    if (!roots.GetRootCount()) return 0;
    Initialize(3);
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        // The roots belong to the endless line and the endless curve, so t is checked against the
        // curve's range here and u against the segment's below.
        const double t = esSnapToEnds(roots.GetRoot(i));
        if (t < 0 || t > 1) continue;
        const double bx = ((X3 * t + X2) * t + X1) * t + X0, by = ((Y3 * t + Y2) * t + Y1) * t + Y0;
        // The segment's parameter comes from x unless Dx is 0; then Dy cannot be 0 as well,
        // because such a segment was turned away at the top.
        const double u = esSnapToEnds(Dx == 0 ? (by - y1) / Dy : (bx - x1) / Dx);
        if (u < 0 || u > 1) continue;
        AddEnterscet(bx, by);
    }
    return (int)m_nCount;
}
