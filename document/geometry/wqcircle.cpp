// Circle pieces: angles and parameters, crossings with lines, circles and Béziers, scanline
// crossings, nearest points and the arcs cut out of a circle.
#include "document/geometry/wqcircle.h"

#include <algorithm>
#include <cmath>
#include "document/core/epgeometry.h"
#include "document/core/esresolver.h"
#include "document/geometry/esbezier3.h"
#include "document/geometry/esentersect.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/wqbezier.h"
#include "document/geometry/wqline.h"
#include "document/geometry/wqpoint.h"
#include "document/geometry/wqscan.h"
#include "document/segments/essegarc.h"

namespace
{
// The full turn as a double. Angles are held between 0 and this value, and an arc that runs
// through straight up is unwrapped by adding it once.
const double kTwoPi = 6.28318530717958;

// The sign of v: 1, −1 or 0.
int SignOf(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

double Dist2(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    // The cast to double comes before the subtraction, so the difference of two large float
    // coordinates is not rounded to float again.
    const double dx = (double)a.X - b.X, dy = (double)a.Y - b.Y;
    return dx * dx + dy * dy;
}
} // namespace

wqCircle::wqCircle(esGraphObject* owner, float cx, float cy, float rx, float ry, float a0, float a1, int dir)
    : wqLBC(owner), m_radius(rx), m_centre(cx, cy), m_dir(dir)
{
    m_flags = WQ_KIND_CIRCLE;
    // The sweep is compared in single precision with the float nearest to a full turn. Equal
    // angles are the mark of a full circle everywhere else in this class, so a whole turn has to
    // be folded into that form here.
    if ((float)std::fabs(a1 - a0) == 6.2831855f) a1 = a0;
    if (a0 == a1) m_dir = 1;
    if (rx != ry)
    {
        // The larger radius becomes the circle's radius and the matrix squeezes the other axis
        // about the centre. Radii 10 and 5 give radius 10 and a y scale of 0.5. With equal radii
        // the matrix stays the identity up to this point.
        m_matrix.Translate(-cx, -cy, Gdiplus::MatrixOrderAppend);
        if (rx > ry)
        {
            m_matrix.Scale(1, ry / rx, Gdiplus::MatrixOrderAppend);
            m_radius = rx;
        }
        else
        {
            m_matrix.Scale(rx / ry, 1, Gdiplus::MatrixOrderAppend);
            m_radius = ry;
        }
        m_matrix.Translate(cx, cy, Gdiplus::MatrixOrderAppend);
    }
    // Appended after the squeeze, so a local point is first shaped into the ellipse and then
    // carried by the segment's own matrix. The inverse below must be taken after this step.
    if (owner && owner->isKindOf(esSeg::ID()))
        m_matrix.Multiply(static_cast<esSeg*>(owner)->GetMatrix(), Gdiplus::MatrixOrderAppend);
    // A singular matrix (an ellipse flattened to a line) leaves the inverse the identity.
    if (m_matrix.IsInvertible())
    {
        m_inverse = m_matrix;
        m_inverse.Invert();
    }
    // The float for a full turn is slightly above kTwoPi, so it is cut back here. AngleAt and
    // ParamOfAngle add at most one turn and rely on this upper limit.
    m_a0 = std::min((double)a0, kTwoPi);
    m_a1 = std::min((double)a1, kTwoPi);
    // The box of the whole ellipse on the page, from the geometry itself, so that it holds for
    // any owner and any matrix the list applies.
    const Gdiplus::REAL* e = m_matrix.Elements();
    // A circle seen through a matrix reaches R times the length of the matrix row that makes x.
    // With e[0] = 3, e[2] = 4 and R = 10 the half width is 50. The next line does the same for y.
    const double hw = std::fabs(m_radius) * std::sqrt((double)e[0] * e[0] + (double)e[2] * e[2]);
    const double hh = std::fabs(m_radius) * std::sqrt((double)e[1] * e[1] + (double)e[3] * e[3]);
    const Gdiplus::PointF c = ToPage(m_centre);
    // A double outside the range of LONG has no defined conversion, so the value is limited before
    // the cast.
    auto clampL = [](double v) { return (LONG)std::clamp(v, -2147483648.0, 2147483647.0); };
    m_box.SetRect(clampL(std::floor(c.X - hw)), clampL(std::floor(c.Y - hh)), clampL(std::ceil(c.X + hw)),
                  clampL(std::ceil(c.Y + hh)));
    // Both ends are computed once, on the page. GetPoint, GetNearest and JoinTo use these stored
    // points, so they must be set after the matrix is complete.
    m_start = ToPage(LocalAt(m_a0));
    m_end = ToPage(LocalAt(m_a1));
}

Gdiplus::PointF wqCircle::LocalAt(double a) const
{
    return Gdiplus::PointF((float)(m_centre.X + m_radius * std::sin(a)), (float)(m_centre.Y - m_radius * std::cos(a)));
}

Gdiplus::PointF wqCircle::ToPage(Gdiplus::PointF p) const
{
    m_matrix.TransformPoints(&p, 1);
    return p;
}

Gdiplus::PointF wqCircle::ToLocal(Gdiplus::PointF p) const
{
    m_inverse.TransformPoints(&p, 1);
    return p;
}

// ------------------------------------------------------------------------ angles and params

double wqCircle::AngleAt(double t) const
{
    if (m_dir)
    {
        if (m_a0 < m_a1) return m_a0 + (m_a1 - m_a0) * t;
        // A growing arc that passes straight up, or a full circle: the end is raised by a turn,
        // then the result is wrapped back. From 5 to 1 the sweep is 2.283; t = 0.5 gives 6.142,
        // and t = 1 gives 7.283, which wraps to 1.
        const double a = m_a0 + (m_a1 + kTwoPi - m_a0) * t;
        return a > kTwoPi ? a - kTwoPi : a;
    }
    if (m_a0 > m_a1) return m_a0 + (m_a1 - m_a0) * t;
    // A falling arc that passes straight up: here the start is raised instead. From 1 down to 5 it
    // runs from 7.283 to 5.
    const double b = m_a0 + kTwoPi;
    const double a = b + (m_a1 - b) * t;
    return a > kTwoPi ? a - kTwoPi : a;
}

double wqCircle::ParamOfAngle(double a) const
{
    double s = 0, e = 0;
    if (m_dir)
    {
        s = m_a0;
        e = m_a1;
        // Equal angles also take this step, which gives the full circle a sweep of one turn and
        // keeps the divisor below from being zero.
        if (!(s < e)) e += kTwoPi;
    }
    else
    {
        s = m_a0 > m_a1 ? m_a0 : m_a0 + kTwoPi;
        e = m_a1;
    }
    // The angle is raised by a turn when it lies more than half a turn below the arc's middle. For
    // the arc from 5 to 7.283 the angle 0.5 becomes 6.783, so its parameter is 0.78. On a falling
    // arc e − s is negative and t still grows from start to end.
    const double angle = (s + e) / 2 - a > EP_PI ? a + kTwoPi : a;
    return (angle - s) / (e - s);
}

double wqCircle::ParamOfPoint(Gdiplus::PointF p, int onPage) const
{
    if (onPage) p = ToLocal(p);
    return ParamOfAngle(GetAngle_y(m_centre, p));
}

double wqCircle::ParamOfPointSnapped(Gdiplus::PointF p, int onPage) const
{
    if (onPage) p = ToLocal(p);
    const Gdiplus::PointF s = LocalAt(m_a0), e = LocalAt(m_a1);
    const double ds = Dist2(p, s), de = Dist2(p, e);
    // The distance is squared and in local units, so the reach is about 4.5. On a tie the result
    // is 1; a full circle, whose ends coincide, therefore gives 1 near its start point and not 0.
    if (std::min(ds, de) < 20) return ds < de ? 0 : 1;
    return ParamOfPoint(p, 0);
}

int wqCircle::ClampNear(double* t, double lo, double hi)
{
    // For the range 0 to 1, the value 1.005 becomes 1 and is accepted, while 1.02 is refused and
    // left unchanged.
    if (*t < lo)
    {
        if (lo - *t > 0.01) return 0;
        *t = lo;
    }
    else if (*t > hi)
    {
        if (*t - hi > 0.01) return 0;
        *t = hi;
    }
    return 1;
}

// ------------------------------------------------------------------------------ slot operations

int wqCircle::GetSubPoints(const wqPtt* from, Gdiplus::PointF* out) const
{
    // The last point has no successor and stands in for it, so all three output points then fall
    // on the same parameter. Otherwise the middle one is halfway in t: 0.2 and 0.6 give 0.4.
    const wqPtt* to = from->m_pNext ? from->m_pNext : from;
    out[0] = Gdiplus::PointF(from->X, from->Y);
    GetPoint(&out[1], (from->m_t + to->m_t) / 2);
    out[2] = Gdiplus::PointF(to->X, to->Y);
    return 3;
}

void wqCircle::Intersect(wqLBC* other)
{
    if (!other) return;
    switch (other->GetKind())
    {
    case WQ_KIND_LINE:
        IntersectLine(static_cast<wqLine*>(other));
        return;
    case WQ_KIND_BEZIER:
        IntersectBezier(static_cast<wqBezier*>(other));
        return;
    case WQ_KIND_CIRCLE:
        IntersectCircle(static_cast<wqCircle*>(other));
        return;
    default:
        return;
    }
}

void wqCircle::IntersectLine(wqLine* line)
{
    // The line is brought into the local frame, where even an ellipse is a true circle. An affine
    // map keeps the proportions along a line, so the line parameter found here also holds on the
    // page.
    const Gdiplus::PointF a = ToLocal(line->m_p1), b = ToLocal(line->m_p2);
    const double dx = (double)b.X - a.X, dy = (double)b.Y - a.Y;
    Gdiplus::PointF foot = esGraph::GetVertFoot(a, b, m_centre);
    const double e = std::sqrt(Dist2(foot, m_centre));
    // A line that passes within 4 units of the rim, inside or outside, is taken as touching it and
    // yields at most one crossing.
    if (std::fabs(e - m_radius) <= 4)
    {
        // A tangent (in local units): one crossing at the foot of the perpendicular.
        double g = 0;
        // Dividing by the larger component avoids a quotient of two tiny numbers. A line without
        // length keeps g = 0.
        if (dx != 0 || dy != 0) g = std::fabs(dx) > std::fabs(dy) ? (foot.X - a.X) / dx : (foot.Y - a.Y) / dy;
        if (g < 0)
        {
            // The foot lies before the line's start. It counts only when it is near that start,
            // and is then moved onto it so that the crossing and the line's end are one point.
            if (!PointsNear(&a, &foot)) return;
            g = 0;
            foot = a;
        }
        else if (g > 1)
        {
            if (!PointsNear(&b, &foot)) return;
            g = 1;
            foot = b;
        }
        const double m = ParamOfPointSnapped(foot, 0);
        if (m >= 0 && m <= 1) AddCrossing(line, ToPage(foot), m, g);
        return;
    }
    if (e >= m_radius) return;
    const double sx = (double)a.X - m_centre.X, sy = (double)a.Y - m_centre.Y;
    esResolver roots;
    // Putting a + u·d into the circle's equation gives this quadratic in u. A line from −20 to 20
    // through the centre of a circle of radius 10 has the coefficients 1600, −1600 and 300, and
    // the roots 0.25 and 0.75.
    roots.GetRoots(dx * dx + dy * dy, 2 * (sx * dx + sy * dy), sx * sx + sy * sy - m_radius * m_radius);
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        double u = roots.GetRoot(i);
        // The window is a little wider than the line, so that a root just past an end can still be
        // snapped to it below. A root outside 0 to 1 that is not near the end is dropped there.
        if (!(u > -0.05 && u < 1.05)) continue;
        Gdiplus::PointF w((float)(a.X + u * dx), (float)(a.Y + u * dy));
        if (u < 0.05 && PointsNear(&w, &a))
        {
            w = a;
            u = 0;
        }
        else if (u < 0)
            continue;
        if (u > 0.95 && PointsNear(&w, &b))
        {
            w = b;
            u = 1;
        }
        else if (u > 1)
            continue;
        const double m = ParamOfPointSnapped(w, 0);
        if (m >= 0 && m <= 1) AddCrossing(line, ToPage(w), m, u);
    }
}

void wqCircle::IntersectCircle(wqCircle* o)
{
    // O's frame carried into this one.
    const es_matrix toMine(&o->m_matrix, &m_inverse);
    const double s = toMine.CheckScale();
    const Gdiplus::PointF myCentre = ToPage(m_centre), theirCentre = o->ToPage(o->m_centre);
    const int centresNear = PointsNear(&myCentre, &theirCentre);
    // A scale that is not near zero means that the other circle is still a circle in this frame.
    // The plain circle formula then serves, with the other centre carried over and its radius
    // multiplied by s.
    if (std::fabs(s) >= 1e-5 && !centresNear)
    {
        Gdiplus::PointF oc = o->m_centre;
        toMine.TransformPoint(oc);
        esEntersect cut(2);
        cut.CircleWithCircle(m_centre.X, m_centre.Y, m_radius, oc.X, oc.Y, o->m_radius * s);
        for (unsigned i = 0; i < cut.GetCount(); i++)
        {
            const Gdiplus::PointF p = cut.GetResult(i);
            double t1 = ParamOfPointSnapped(p, 0);
            if (!ClampNear(&t1, 0, 1)) continue;
            const Gdiplus::PointF q = ToPage(p);
            double t2 = o->ParamOfPointSnapped(q, 1);
            if (ClampNear(&t2, 0, 1)) AddCrossing(o, q, t1, t2);
        }
        return;
    }
    if (std::fabs(s) >= 1e-5 && std::fabs(m_radius - o->m_radius * s) < 4)
    {
        // One circle: two arcs of it overlap; their crossings are the ends of the overlap.
        double mine[4] = {0, 1, 0, 0}, theirs[4] = {0, 0, 0, 1};
        for (int i = 0; i < 2; i++)
        {
            Gdiplus::PointF p;
            GetPoint(&p, i);
            const double u = o->ParamOfPointSnapped(p, 1);
            theirs[i] = u;
            if (u >= 0 && u <= 1) AddCrossing(o, p, i, u);
        }
        for (int i = 0; i < 2; i++)
        {
            Gdiplus::PointF p;
            o->GetPoint(&p, i);
            const double t = ParamOfPointSnapped(p, 1);
            mine[2 + i] = t;
            if (t >= 0 && t <= 1) AddCrossing(o, p, t, i);
        }
        std::sort(mine, mine + 4);
        std::sort(theirs, theirs + 4);
        for (int i = 0; i + 1 < 4; i++)
        {
            const double a = mine[i], b = mine[i + 1];
            // Stretches beyond this arc's ends and empty ones are skipped. For the rest, the
            // middle decides whether the stretch also lies on the other arc.
            if (a < 0 || b > 1 || a == b) continue;
            Gdiplus::PointF mid;
            GetPoint(&mid, (a + b) / 2);
            double u = o->ParamOfPoint(mid, 1);
            if (!ClampNear(&u, 0, 1)) continue;
            for (int j = 0; j + 1 < 4; j++)
            {
                double c = theirs[j], d = theirs[j + 1];
                // Finds the matching stretch on the other arc. For growing arcs from 0 to 2 and
                // from 1 to 3 radians, the stretch 0.5 to 1 has its middle at u = 0.25, inside 0
                // to 0.5, so the crossings are (0.5, 0) and (1, 0.5).
                if (!(c < u && u < d)) continue;
                // Arcs of opposite direction meet the shared stretch from opposite ends, so the
                // start of mine pairs with the end of theirs.
                if (m_dir != o->m_dir) std::swap(c, d);
                Gdiplus::PointF pa, pb;
                GetPoint(&pa, a);
                GetPoint(&pb, b);
                AddCrossing(o, pa, a, c);
                AddCrossing(o, pb, b, d);
                break;
            }
        }
        return;
    }
    // Ellipses against each other, or concentric circles of other radii. The frame the conics
    // are solved in is the first circle's; a plain circle is the better one.
    esEntersect cut(2);
    if (o->m_matrix.IsIdentity())
        cut.EllipseWithEllipse(o->m_centre, o->m_radius, o->m_matrix, m_centre, m_radius, m_matrix);
    else
        cut.EllipseWithEllipse(m_centre, m_radius, m_matrix, o->m_centre, o->m_radius, o->m_matrix);
    for (unsigned i = 0; i < cut.GetCount(); i++)
    {
        const Gdiplus::PointF p = cut.GetResult(i);
        double t1 = ParamOfPointSnapped(p, 1), t2 = o->ParamOfPointSnapped(p, 1);
        if (ClampNear(&t1, 0, 1) && ClampNear(&t2, 0, 1)) AddCrossing(o, p, t1, t2);
    }
}

void wqCircle::IntersectBezier(wqBezier* z)
{
    // The ends of both pieces are tested against the other piece before the search for crossings
    // in between.
    TouchEnds(z);
    z->TouchEnds(this);
    Gdiplus::PointF local[4];
    for (int i = 0; i < 4; i++) local[i] = ToLocal(z->m_pts[i]);
    const esBezier3 cubic(local);
    auto xy = [&](double t, double& x, double& y) {
        x = ((cubic.m_x3 * t + cubic.m_x2) * t + cubic.m_x1) * t + cubic.m_x0;
        y = ((cubic.m_y3 * t + cubic.m_y2) * t + cubic.m_y1) * t + cubic.m_y0;
    };
    // Negative inside the circle, positive outside and zero on it. The Bézier is taken in local
    // coordinates, and its parameter is the same as on the page.
    auto f = [&](double t) {
        double x = 0, y = 0;
        xy(t, x, y);
        return (x - m_centre.X) * (x - m_centre.X) + (y - m_centre.Y) * (y - m_centre.Y) - m_radius * m_radius;
    };
    std::vector<double> hits;
    int sign = 0;
    double prev = 0;
    for (int i = 0; i <= 20; i++)
    {
        const double t = i * 0.05;
        const double v = f(t);
        if (v == 0)
        {
            // A sample exactly on the circle is a hit by itself. Clearing the sign keeps the next
            // interval from being halved towards the same root again.
            hits.push_back(t);
            sign = 0;
            prev = t;
            continue;
        }
        // Opposite signs at two neighbouring samples enclose a crossing, which is then narrowed by
        // halving. The lower bound keeps the sign of the earlier sample, so the change of sign
        // stays between lo and hi.
        if (i > 0 && sign != 0 && SignOf(v) == -sign)
        {
            double lo = prev, hi = t, mid = (lo + hi) / 2;
            // At large coordinates the distance may never come within 0.001 of the radius:
            // after 64 halvings the last middle stands.
            for (int step = 0; step < 64; step++)
            {
                mid = (lo + hi) / 2;
                double x = 0, y = 0;
                xy(mid, x, y);
                const double d = std::sqrt((x - m_centre.X) * (x - m_centre.X) + (y - m_centre.Y) * (y - m_centre.Y)) -
                                 m_radius;
                if (hi - lo < 1e-6 && std::fabs(d) < 0.001) break;
                if (SignOf(f(mid)) == sign)
                    lo = mid;
                else
                    hi = mid;
            }
            hits.push_back(mid);
        }
        sign = SignOf(v);
        prev = t;
    }
    for (double tz : hits)
    {
        double x = 0, y = 0;
        xy(tz, x, y);
        const Gdiplus::PointF w((float)x, (float)y);
        const double m = ParamOfPointSnapped(w, 0);
        if (m >= 0 && m <= 1) AddCrossing(z, ToPage(w), m, tz);
    }
}

void wqCircle::TouchEnds(wqLBC* other)
{
    // A full circle has no free ends that could touch another piece.
    if (m_a0 == m_a1) return;
    const Gdiplus::PointF ends[2] = {ToPage(LocalAt(m_a0)), ToPage(LocalAt(m_a1))};
    TouchEndsAt(other, ends);
}

void wqCircle::AddScanCrossings(wqScanList* scan)
{
    double k[6];
    // The circle's equation is rewritten through the inverse matrix as a conic in page
    // coordinates, because the scanline y = probe.y is given on the page.
    esEntersect::CircleConic(es_matrix(&m_inverse), m_centre.X, m_centre.Y, m_radius, k);
    esEntersect cut(2);
    cut.LineWithEllipse(0, 1, -(double)scan->m_probe.y, k[0], k[1], k[2], k[3], k[4], k[5]);
    // Parameters are handed over without a range test, so those of points off the arc reach the
    // scan list as well.
    for (unsigned i = 0; i < cut.GetCount(); i++) scan->AddCrossing(ParamOfPoint(cut.GetResult(i), 1));
}

int wqCircle::IsSameEdge(const wqPtt* mine, const wqPtt* theirs) const
{
    // An edge runs from a point to its successor, so the last point of a piece starts none.
    if (!mine || !theirs || !mine->m_pNext || !theirs->m_pNext || !theirs->m_pPiece) return 0;
    const wqLBC* piece = theirs->m_pPiece;
    if (piece->GetKind() == WQ_KIND_LINE) return 0;
    const int same = PointsNear(mine, theirs) && PointsNear(mine->m_pNext, theirs->m_pNext);
    const int opposite = PointsNear(mine, theirs->m_pNext) && PointsNear(mine->m_pNext, theirs);
    if (!same && !opposite) return 0;
    if (piece->GetKind() == WQ_KIND_CIRCLE)
    {
        const wqCircle* o = static_cast<const wqCircle*>(piece);
        // Common ends alone are not enough: two arcs about one centre with the same ends but
        // opposite directions are the two complementary parts of the circle.
        if (same)
            return o == this || (m_dir == o->m_dir && PointsNear(&m_centre, &o->m_centre));
        // With swapped ends the directions must differ. Two edges of the same piece with swapped
        // ends are the two parts of one circle, hence the test for another piece.
        return o != this && m_dir != o->m_dir && PointsNear(&m_centre, &o->m_centre);
    }
    // A Bézier: compared at the middle, the quarter and the three-quarter of both stretches.
    auto at = [](const wqPtt* p, double f) {
        Gdiplus::PointF q;
        p->m_pPiece->GetPoint(&q, p->m_t + (p->m_pNext->m_t - p->m_t) * f);
        return q;
    };
    const Gdiplus::PointF m1 = at(mine, 0.5), q1 = at(mine, 0.25), r1 = at(mine, 0.75);
    const Gdiplus::PointF m2 = at(theirs, 0.5), q2 = at(theirs, 0.25), r2 = at(theirs, 0.75);
    if (!PointsNear(&m1, &m2)) return 0;
    if (same) return PointsNear(&q1, &q2) && PointsNear(&r1, &r2);
    // The edges run against each other, so the quarter of one is compared with the three-quarter
    // of the other.
    return PointsNear(&q1, &r2) && PointsNear(&r1, &q2);
}

int wqCircle::IsFlatAt(double t) const
{
    Gdiplus::PointF p;
    GetPoint(&p, t);
    const Gdiplus::PointF c = ToPage(m_centre);
    // On a plain circle this gives 1 at the top, where the offset from the centre is (0, −R), and
    // 0 at the side, where it is (R, 0).
    return std::fabs(p.X - c.X) < std::fabs(p.Y - c.Y);
}

void wqCircle::CountCrossings(POINT* outEnd, const wqPtt*, const POINT* probe, const POINT* start, int* countA,
                              int* countB, int horizontal)
{
    GetEndPoint(outEnd);
    auto chord = [&](const POINT& s, const POINT& e) { CountChord(probe, s, e, countA, countB, horizontal); };
    const Gdiplus::PointF local = ToLocal(Gdiplus::PointF((Gdiplus::REAL)probe->x, (Gdiplus::REAL)probe->y));
    const double b = std::sqrt(Dist2(local, m_centre));
    if (start->x == outEnd->x && start->y == outEnd->y)
    {
        // A closed circle: the probe inside crosses it once whichever way the ray runs.
        if (b < m_radius)
        {
            (*countA)++;
            (*countB)++;
        }
        return;
    }
    // The area between an arc and its chord lies inside the circle. A probe this far outside
    // cannot be in it, so the chord separates the same sides as the arc and the conic need not be
    // solved.
    if (b > m_radius + 10)
    {
        chord(*start, *outEnd);
        return;
    }
    double k[6];
    esEntersect::CircleConic(es_matrix(&m_inverse), m_centre.X, m_centre.Y, m_radius, k);
    esEntersect cut(2);
    if (horizontal)
        cut.LineWithEllipse(0, 1, -(double)probe->y, k[0], k[1], k[2], k[3], k[4], k[5]);
    else
        cut.LineWithEllipse(1, 0, -(double)probe->x, k[0], k[1], k[2], k[3], k[4], k[5]);
    // Without two clear cuts the arc is replaced by two chords by way of the centre.
    if (cut.GetCount() != 2)
    {
        const POINT c = ptftopt(ToPage(m_centre));
        chord(*start, c);
        chord(c, *outEnd);
        return;
    }
    for (unsigned i = 0; i < 2; i++)
    {
        const double t = ParamOfPoint(cut.GetResult(i), 1);
        if (!(t > -0.03 && t < 1.03)) continue;
        Gdiplus::PointF p;
        // Close to an end the computed cut is not used. A short chord from the caller's integer
        // start to the point at 0.05 is counted instead, so the rounded joint decides; the far end
        // does the same from 0.95.
        if (t < 0.03)
        {
            GetPoint(&p, 0.05);
            chord(*start, ptftopt(p));
        }
        else if (t > 0.97f)
        {
            GetPoint(&p, 0.95);
            chord(ptftopt(p), *outEnd);
        }
        else
        {
            GetPoint(&p, t);
            const POINT r = ptftopt(p);
            // Only cuts on the side of smaller x, or of smaller y for the vertical ray, count.
            if (horizontal ? r.x < probe->x : r.y < probe->y)
            {
                (*countA)++;
                (*countB)++;
            }
        }
    }
}

esSeg* wqCircle::CreateSeg(double t1, double t2, Gdiplus::PointF, Gdiplus::PointF, int reversed)
{
    const double span = std::fabs(t1 - t2);
    const int whole = (m_flags & (WQ_FIGURE_FIRST | WQ_FIGURE_LAST)) == (WQ_FIGURE_FIRST | WQ_FIGURE_LAST);
    // This must come before the test for an empty stretch, because a full circle may arrive with a
    // span of 0.
    if (whole && m_a0 == m_a1 && (span == 0 || span == 1))
    {
        esSegArc* arc = new esSegArc(m_centre, (float)m_radius, (float)AngleAt(t1), &m_matrix);
        if (m_pOwner && (m_pOwner->type() == 0x4306 || m_pOwner->type() == 0x42C1)) arc->SetArcCode(0x4306);
        return arc;
    }
    // An empty stretch would read as the full circle.
    if (span < 1e-5) return nullptr;
    // The angles are given in the order t1, t2, so a reversed stretch has to sweep the other way
    // round.
    return new esSegArc(m_centre, (float)m_radius, (float)AngleAt(t1), (float)AngleAt(t2), &m_matrix,
                        reversed ? !m_dir : m_dir);
}

void wqCircle::GetPoint(Gdiplus::PointF* out, double t) const
{
    *out = EndOrInterior(t, m_start, m_end, [this](double u) { return ToPage(LocalAt(AngleAt(u))); });
}

void wqCircle::GetPointAtRadius(Gdiplus::PointF* out, double cx, double cy, double radius, double tFrom,
                                double tToward) const
{
    const Gdiplus::PointF c = ToLocal(Gdiplus::PointF((float)cx, (float)cy));
    // The radius is carried into the local frame by the length of its image along x. That length
    // is the same for every direction only when the matrix scales evenly.
    const Gdiplus::PointF q = ToLocal(Gdiplus::PointF((float)(cx + radius), (float)cy));
    const double r = std::sqrt(Dist2(c, q));
    esEntersect cut(2);
    cut.CircleWithCircle(m_centre.X, m_centre.Y, m_radius, c.X, c.Y, r);
    const double lo = std::min(tFrom, tToward), hi = std::max(tFrom, tToward);
    for (unsigned i = 0; i < cut.GetCount(); i++)
    {
        const Gdiplus::PointF p = cut.GetResult(i);
        const double t = ParamOfPointSnapped(p, 0);
        // The first cut between the two parameters is taken. Snapping lets a cut near an end of
        // the arc count as that end.
        if (t >= lo && t <= hi)
        {
            *out = ToPage(p);
            return;
        }
    }
    GetPoint(out, tToward);
}

double wqCircle::GetNearest(float x, float y, wqPoint* out) const
{
    const Gdiplus::PointF p(x, y);
    double t = -1;
    // A scale near zero marks an ellipse, where the direction from the centre does not lead to the
    // nearest point. For a true circle it does, so the angle of p is enough. If no foot is found,
    // t stays −1 and the ends decide.
    if (std::fabs(es_matrix(&m_inverse).CheckScale()) < 1e-5)
    {
        // An ellipse on the page: the foot of the perpendicular nearest the point.
        esEntersect feet(2);
        if (feet.GetQPointForCC(p, m_centre.X, m_centre.Y, m_radius, &m_matrix, nullptr))
            t = ParamOfPoint(feet.GetNearestPoint(p, &m_matrix), 1);
    }
    else
        t = ParamOfPoint(p, 1);
    if (t >= 0 && t <= 1)
    {
        Gdiplus::PointF q;
        GetPoint(&q, t);
        out->SetPoint(q);
        out->m_t = t;
        return Dist2(p, q);
    }
    // The nearest place on the whole curve is off the arc, so the nearer end is taken, or the end
    // at t = 1 on a tie. Like the branch above, this returns the squared distance.
    const double ds = Dist2(p, m_start), de = Dist2(p, m_end);
    out->SetPoint(ds < de ? m_start : m_end);
    out->m_t = ds < de ? 0 : 1;
    return std::min(ds, de);
}

void wqCircle::JoinTo(wqLBC* prev)
{
    if (!prev) return;
    if (prev->GetKind() == WQ_KIND_BEZIER)
    {
        wqBezier* z = static_cast<wqBezier*>(prev);
        z->m_pts[3] = m_start;
        // Its coefficients follow the moved end.
        z->Recalc();
    }
    else if (prev->GetKind() == WQ_KIND_LINE)
    {
        wqLine* line = static_cast<wqLine*>(prev);
        line->m_p2 = m_start;
        line->Recalc();
    }
}

// Nothing is left to derive: the constructor has set the matrices, box and ends, and JoinTo moves
// the neighbour instead of the circle.
void wqCircle::Recalc() {}
