// One cubic (coefficients, box, point tests, bounds), the meeting of two cubics, and the
// parameter intervals near a point or near another curve.
#include "document/geometry/esbezier3.h"

#include <cmath>
#include "base/zchain.h"
#include "base/zsystem.h"
#include "document/core/esresolver.h"
#include "document/geometry/esgraph.h"

namespace
{
// Where a null curve is handed in: a point at the origin, which meets nothing.
const Gdiplus::PointF kNoCurve[4] = {};

// Parameters this close to an end are that end, so that the ends of both curves line up.
double SnapEnd(double t)
{
    // Values below 0 and above 1 are pulled in too, not just near misses: -0.008, which the end
    // test lets through, becomes 0. The exact 0 and 1 let later code compare parameters with the
    // ends directly.
    if (t < 1e-5) return 0;
    if (t > 1 || std::fabs(t - 1) < 1e-5) return 1;
    return t;
}

struct DBox
{
    double minX, minY, maxX, maxY;
};

DBox BoxOf(const tag_POINTD* p)
{
    // Plain comparisons: the halving spends most of its time here.
    DBox b{p[0].x, p[0].y, p[0].x, p[0].y};
    // A cubic stays inside the hull of its control points, so this box encloses the piece. Two
    // disjoint boxes therefore prove that the pieces don't meet; overlapping ones prove nothing
    // yet.
    for (int i = 1; i < 4; i++)
    {
        const double x = p[i].x, y = p[i].y;
        b.minX = x < b.minX ? x : b.minX;
        b.maxX = x > b.maxX ? x : b.maxX;
        b.minY = y < b.minY ? y : b.minY;
        b.maxY = y > b.maxY ? y : b.maxY;
    }
    return b;
}

int BoxesMeet(const DBox& a, const DBox& b)
{
    // Touching boxes count as meeting. A straight horizontal or vertical piece has a box of zero
    // height or width, and a strict test would lose it.
    return !(a.minX > b.maxX || b.minX > a.maxX || a.minY > b.maxY || b.minY > a.maxY);
}

void ToDouble(const Gdiplus::PointF* in, tag_POINTD* out)
{
    for (int i = 0; i < 4; i++) out[i] = tag_POINTD{in[i].X, in[i].Y};
}
} // namespace

// ------------------------------------------------------------------------------ one cubic

esBezier3::esBezier3(const Gdiplus::PointF* pts4)
{
    for (int i = 0; i < 4; i++) m_pts[i] = pts4[i];
    m_fMinX = m_fMaxX = m_pts[0].X;
    m_fMinY = m_fMaxY = m_pts[0].Y;
    for (int i = 1; i < 4; i++)
    {
        if (m_pts[i].X < m_fMinX)
            m_fMinX = m_pts[i].X;
        else if (m_pts[i].X > m_fMaxX)
            m_fMaxX = m_pts[i].X;
        if (m_pts[i].Y < m_fMinY)
            m_fMinY = m_pts[i].Y;
        else if (m_pts[i].Y > m_fMaxY)
            m_fMaxY = m_pts[i].Y;
    }
    // The padding keeps quick rejection loose: two curves up to 10 units apart still get past the
    // box test of esBezierEntersect, whose coincidence test accepts gaps of a few units.
    m_fMinX -= 5, m_fMinY -= 5;
    m_fMaxX += 5, m_fMaxY += 5;
    // The null rectangle makes MakeParams stop after the coefficients, so no extremes are solved
    // here.
    MakeParams(m_pts, m_x0, m_x1, m_x2, m_x3, m_y0, m_y1, m_y2, m_y3, nullptr);
}

Gdiplus::PointF esBezier3::GetPoint(double t) const
{
    return Gdiplus::PointF((float)(((m_x3 * t + m_x2) * t + m_x1) * t + m_x0),
                           (float)(((m_y3 * t + m_y2) * t + m_y1) * t + m_y0));
}

int esBezier3::CheckEntersect(const esBezier3& other) const
{
    // The test is one-sided: quadrilaterals can cross with no control point of either inside the
    // other, and containment shows from one side only. The caller therefore asks both ways round.
    for (int i = 0; i < 4; i++)
        if (esGraph::IsPtInGon(other.m_pts[i], m_pts, 4)) return 1;
    return 0;
}

void esBezier3::SolveBounds(double a3, double a2, double a1, double a0, const std::function<void(float)>& f)
{
    esResolver roots;
    // The extremes are where the derivative 3·a3·t² + 2·a2·t + a1 is zero.
    roots.GetRoots(3 * a3, 2 * a2, a1);
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        const double t = roots.GetRoot(i);
        // The ends are excluded because the callers have already counted them. For control values
        // 0, 3, -2, 1 the coefficients are a3 = 16, a2 = -24, a1 = 9; the roots 1/4 and 3/4 give 1
        // and 0, so this curve never leaves 0..1 although its control points do.
        if (t > 0 && t < 1) f((float)(a3 * t * t * t + a2 * t * t + a1 * t + a0));
    }
}

void esBezier3::MakeParams(const Gdiplus::PointF* p, double& x0, double& x1, double& x2, double& x3, double& y0,
                           double& y1, double& y2, double& y3, RECT* rect)
{
    x0 = p[0].X;
    x1 = 3.0 * (double)(p[1].X - p[0].X);
    x2 = 3.0 * ((double)p[2].X - 2.0 * p[1].X + p[0].X);
    x3 = (double)p[3].X - 3.0 * p[2].X + 3.0 * p[1].X - p[0].X;
    y0 = p[0].Y;
    y1 = 3.0 * (double)(p[1].Y - p[0].Y);
    y2 = 3.0 * ((double)p[2].Y - 2.0 * p[1].Y + p[0].Y);
    y3 = (double)p[3].Y - 3.0 * p[2].Y + 3.0 * p[1].Y - p[0].Y;
    if (!rect) return;
    // The ends bound the curve unless a control point lies outside them.
    auto range = [](float e0, float c1, float c2, float e3, double a3, double a2, double a1, double a0, double& lo,
                    double& hi) {
        // With both control points between the ends, the hull already confines the curve and no
        // equation has to be solved.
        lo = std::fmin(e0, e3), hi = std::fmax(e0, e3);
        if (c1 < lo || c1 > hi || c2 < lo || c2 > hi)
            SolveBounds(a3, a2, a1, a0, [&](float v) {
                if (v < lo)
                    lo = v;
                else if (v > hi)
                    hi = v;
            });
    };
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    range(p[0].X, p[1].X, p[2].X, p[3].X, x3, x2, x1, x0, minX, maxX);
    range(p[0].Y, p[1].Y, p[2].Y, p[3].Y, y3, y2, y1, y0, minY, maxY);
    rect->left = zFtoL(minX);
    rect->top = zFtoL(minY);
    rect->right = zFtoL(maxX);
    rect->bottom = zFtoL(maxY);
}

void esBezier3::UnionBounds(const POINT* pts, int n, zRect& rc)
{
    // A null or empty path leaves rc as it was. Each value moves at most one side of rc, so rc
    // must hold a real rectangle on entry, with left <= right and top <= bottom.
    if (!pts || n < 1) return;
    auto growX = [&](LONG x) {
        if (x < rc.left)
            rc.left = x;
        else if (x > rc.right)
            rc.right = x;
    };
    auto growY = [&](LONG y) {
        if (y < rc.top)
            rc.top = y;
        else if (y > rc.bottom)
            rc.bottom = y;
    };
    growX(pts[0].x);
    growY(pts[0].y);
    // Only whole curves: a path cut short after a control point ends at its last end.
    for (int k = 0; k + 3 < n; k += 3)
    {
        // Neighbouring curves share a point: with n = 7 they start at 0 and 3, with n = 6 only the
        // first is taken and points 4 and 5 are ignored. The start needs no growing, being pts[0]
        // or the previous curve's end.
        const POINT s = pts[k], c1 = pts[k + 1], c2 = pts[k + 2], e = pts[k + 3];
        growX(e.x);
        growY(e.y);
        auto extremes = [&](double q0, double q1, double q2, double q3, LONG lo, LONG hi, auto grow) {
            // Both ends are in rc by now, so control points within rc keep the whole curve within
            // it. This depends on growing by e before the call; rc may also be large enough from
            // earlier curves.
            if (q1 >= lo && q1 <= hi && q2 >= lo && q2 <= hi) return;
            SolveBounds(q3 - 3 * q2 + 3 * q1 - q0, 3 * (q2 - 2 * q1 + q0), 3 * (q1 - q0), q0,
                        [&](float v) { grow(zFtoL(v)); });
        };
        extremes(s.x, c1.x, c2.x, e.x, rc.left, rc.right, growX);
        extremes(s.y, c1.y, c2.y, e.y, rc.top, rc.bottom, growY);
    }
}

int esBezier3::IsPtInLine(Gdiplus::PointF p, double& t, double tol) const
{
    // The box is already padded by 5, so this rejects just the points that are clearly too far
    // away.
    if (p.X < m_fMinX - tol || p.X > m_fMaxX + tol || p.Y < m_fMinY - tol || p.Y > m_fMaxY + tol) return 0;
    const double tol2 = tol * tol;
    auto endDist = [&](const Gdiplus::PointF& q) {
        const float dx = p.X - q.X, dy = p.Y - q.Y;
        return (double)(dx * dx + dy * dy);
    };
    auto at = [&](double s) {
        const double dx = p.X - (((m_x3 * s + m_x2) * s + m_x1) * s + m_x0);
        const double dy = p.Y - (((m_y3 * s + m_y2) * s + m_y1) * s + m_y0);
        return dx * dx + dy * dy;
    };
    double dA = endDist(m_pts[0]), tA = 0, dB = endDist(m_pts[3]), tB = 1;
    // The nearer end wins if it is within tol, even when an inner point lies closer, and t is then
    // exactly 0 or 1; check_coincidence relies on that. On equal distances the end at 1 is taken.
    // The comparison is strict, so a tol of 0 finds nothing, and t is left untouched on failure.
    if (dB > dA)
    {
        if (dA < tol2) return t = 0, 1;
    }
    else if (dB < tol2)
        return t = 1, 1;
    for (int i = 1; i <= 9; i++)
    {
        const double s = i / 10.0, d = at(s);
        // Each sample can replace only the worse of the two kept points. If the distance grows
        // evenly away from t = 0.33, the search finishes with tB = 0.3 and tA = 0.4; the pair may
        // be in either order, hence the fabs in the loop below.
        if (dA > dB)
        {
            if (d < dA) dA = d, tA = s;
        }
        else if (d < dB)
            dB = d, tB = s;
    }
    // The worse end moves to the middle whether or not it improves, so the bracket halves.
    do
    {
        const double m = (tA + tB) / 2, d = at(m);
        if (dA > dB)
            dA = d, tA = m;
        else
            dB = d, tB = m;
    } while (std::fabs(tB - tA) >= 1e-4);
    if (dB > dA)
    {
        if (dA < tol2) return t = tA, 1;
        return 0;
    }
    if (dB < tol2) return t = tB, 1;
    return 0;
}

// ------------------------------------------------------------------------------ two cubics

esBezierEntersect::esBezierEntersect(const Gdiplus::PointF* a, const Gdiplus::PointF* b)
    : m_bz1(a && b ? a : kNoCurve), m_bz2(a && b ? b : kNoCurve)
{
    // One null pointer turns both curves into the point at the origin; the state stays eBENone and
    // the results stay empty.
    if (!a || !b) return;
    // A curve with a coordinate that is no number meets nothing (every box test would pass).
    for (int i = 0; i < 4; i++)
        if (!std::isfinite(a[i].X) || !std::isfinite(a[i].Y) || !std::isfinite(b[i].X) || !std::isfinite(b[i].Y)) return;
    if (m_bz1.m_fMinX > m_bz2.m_fMaxX || m_bz2.m_fMinX > m_bz1.m_fMaxX || m_bz1.m_fMinY > m_bz2.m_fMaxY ||
        m_bz2.m_fMinY > m_bz1.m_fMaxY)
        return;
    if (!m_bz1.CheckEntersect(m_bz2) && !m_bz2.CheckEntersect(m_bz1))
        check_coincidence();
    else
    {
        // Curved copies and shared pieces also have control points inside each other's
        // quadrilateral; halving them would report a crossing every few pieces along the
        // stretch. Only a found coincidence is kept; ends inside come from the end tests.
        check_coincidence();
        // check_coincidence can leave single end contacts without setting a state. They are
        // dropped here, before the halving fills the list afresh.
        if (m_eState == eBENone) m_arResults.SetCount(0);
    }
    // A coincidence is final: crossing curves that run together would add spurious entries to the
    // two that mark its ends.
    if (m_eState != eBENone) return;
    calc_entersect();
    if (m_arResults.GetCount()) m_eState = eBEIntersect;
}

BEZIER_ENTERSECT esBezierEntersect::GetEntersect(unsigned i) const
{
    if (i >= m_arResults.GetCount()) return BEZIER_ENTERSECT{0, 0, 0, 0, 0};
    return m_arResults[i];
}

void esBezierEntersect::check_coincidence()
{
    const Gdiplus::PointF* P = m_bz1.m_pts;
    const Gdiplus::PointF* Q = m_bz2.m_pts;
    auto match = [](const Gdiplus::PointF& p, const Gdiplus::PointF& q) {
        const double dx = (double)p.X - q.X, dy = (double)p.Y - q.Y;
        // The limit is on the squared distance, so matching control points may be about 4.47 units
        // apart.
        return dx * dx + dy * dy < 20;
    };
    if (match(P[0], Q[0]) && match(P[1], Q[1]) && match(P[2], Q[2]) && match(P[3], Q[3]))
    {
        m_eState = eBESame;
        add_entersect(P[0].X, P[0].Y, 0, 0, 0);
        add_entersect(P[3].X, P[3].Y, 1, 1, 0);
        return;
    }
    if (match(P[0], Q[3]) && match(P[1], Q[2]) && match(P[2], Q[1]) && match(P[3], Q[0]))
    {
        m_eState = eBEReverse;
        // The first curve's start is the second one's end, so the parameters pair up as 0 with 1.
        add_entersect(P[0].X, P[0].Y, 0, 1, 0);
        add_entersect(P[3].X, P[3].Y, 1, 0, 0);
        return;
    }
    struct Candidate
    {
        Gdiplus::PointF p;
        double t1, t2;
    };
    Candidate c[2];
    int n = 0;
    double s = 0;
    // Exact comparison works because IsPtInLine returns precisely 0 or 1 at an end. When Q[0] lies
    // on P[0], it yields t1 = 0 again and isn't entered twice.
    auto hasT1 = [&](double v) { return (n > 0 && c[0].t1 == v) || (n > 1 && c[1].t1 == v); };
    // The ends of the first curve are tried before those of the second, which fill only the places
    // left; the n < 2 guards keep c from overflowing.
    if (m_bz2.IsPtInLine(P[0], s, 2)) c[n++] = Candidate{P[0], 0, s};
    if (m_bz2.IsPtInLine(P[3], s, 2) && !(n > 0 && c[0].t2 == s)) c[n++] = Candidate{P[3], 1, s};
    if (n < 2 && m_bz1.IsPtInLine(Q[0], s, 2) && !hasT1(s)) c[n++] = Candidate{Q[0], s, 0};
    if (n < 2 && m_bz1.IsPtInLine(Q[3], s, 2) && !hasT1(s)) c[n++] = Candidate{Q[3], s, 1};
    if (!n) return;
    // Two contacts bound a shared piece only if they differ on both curves. Three points between
    // them must then lie within 2 units of the second curve: t1 values of 1 and 0.2 are sampled at
    // 0.8, 0.6 and 0.4.
    if (n == 2 && c[0].t1 != c[1].t1 && c[0].t2 != c[1].t2)
    {
        int along = 1;
        for (int k = 1; k <= 3 && along; k++)
            along = m_bz2.IsPtInLine(m_bz1.GetPoint(c[0].t1 + k * (c[1].t1 - c[0].t1) / 4), s, 2);
        if (along)
        {
            m_eState = eBEOverlap;
            for (int k = 0; k < 2; k++) add_entersect(c[k].p.X, c[k].p.Y, c[k].t1, c[k].t2, 0);
            return;
        }
    }
    // Contacts of an end with an end are passed over here and left to the end tests. Those kept
    // carry distance 0, so no later hit close to them can replace them.
    for (int k = 0; k < n; k++)
        if ((c[k].t1 > 0 && c[k].t1 < 1) || (c[k].t2 > 0 && c[k].t2 < 1))
            add_entersect(c[k].p.X, c[k].p.Y, c[k].t1, c[k].t2, 0);
}

void esBezierEntersect::calc_entersect()
{
    tag_POINTD a[4], b[4];
    ToDouble(m_bz1.m_pts, a);
    ToDouble(m_bz2.m_pts, b);
    // The order of the five calls decides little, since add_entersect merges repeated finds by
    // distance. In the end tests the first argument names the curve whose end is tried, and the
    // array must belong to that curve.
    get_entersect(a, b, 0, 0, 1);
    get_entersect(1, b, 0);
    get_entersect(1, b, 1);
    get_entersect(0, a, 0);
    get_entersect(0, a, 1);
}

void esBezierEntersect::get_entersect(const tag_POINTD* a, const tag_POINTD* b, int i, int j, int n)
{
    const DBox ba = BoxOf(a), bb = BoxOf(b);
    if (!BoxesMeet(ba, bb)) return;
    // A piece's size is the longer side of its box. Up to n = 64 pieces are halved whatever their
    // size, from 128 on only while one of the two measures 1 or more. Evenly spread straight
    // curves of 300 units stop at n = 512, where a piece is about 0.59.
    const double wA = ba.maxX - ba.minX, hA = ba.maxY - ba.minY, wB = bb.maxX - bb.minX, hB = bb.maxY - bb.minY;
    const double sa = wA > hA ? wA : hA, sb = wB > hB ? wB : hB;
    // Never beyond 1024 pieces a curve: n runs through the powers of two.
    if (n <= 100 || (n <= 1000 && (sa >= 1 || sb >= 1)))
    {
        // Seven points hold both halves, 0..3 and 3..6, sharing the middle one. Both curves are
        // halved together, so a single n describes the pieces of each, and piece i becomes 2i and
        // 2i + 1.
        tag_POINTD ha[7], hb[7];
        esGraph::SplitBezier(a, ha);
        esGraph::SplitBezier(b, hb);
        get_entersect(ha, hb, 2 * i, 2 * j, 2 * n);
        get_entersect(ha + 3, hb, 2 * i + 1, 2 * j, 2 * n);
        get_entersect(ha, hb + 3, 2 * i, 2 * j + 1, 2 * n);
        get_entersect(ha + 3, hb + 3, 2 * i + 1, 2 * j + 1, 2 * n);
        return;
    }
    // Small enough to count as straight: cross the chords.
    const tag_POINTD da{a[3].x - a[0].x, a[3].y - a[0].y}, db{b[3].x - b[0].x, b[3].y - b[0].y};
    const double den = db.x * da.y - db.y * da.x;
    // Parallel chords, or one of no length, have no single crossing.
    if (std::fabs(den) < 1e-10) return;
    // The small slack keeps a crossing at the joint of two pieces from being lost to rounding on
    // both sides; if both pieces report it, add_entersect merges the two.
    auto onChord = [](double& s) {
        if (s > -1e-10 && s < 0)
            s = 0;
        else if (s > 1 && s < 1.0000000001)
            s = 1;
        return s >= 0 && s <= 1;
    };
    // s runs along a's chord and u along b's. For a from (0,0) to (4,4) and b from (0,4) to (4,0),
    // den is 32 and both come to 16 / 32 = 0.5.
    double s = (b[0].y * db.x - b[0].x * db.y + a[0].x * db.y - a[0].y * db.x) / den;
    if (!onChord(s)) return;
    double u = (a[0].x * da.y - a[0].y * da.x + b[0].y * da.x - b[0].x * da.y) / den;
    if (!onChord(u)) return;
    // The place within the piece becomes a parameter of the whole curve: piece 3 of 128 with s =
    // 0.5 gives 3.5 / 128, about 0.0273.
    const double t1 = (i + s) / n, t2 = (j + u) / n;
    // The chords yield only the parameters. The position is taken from the curves themselves,
    // midway between their two points, and half the gap between those serves as the measure of
    // quality.
    const Gdiplus::PointF pa = m_bz1.GetPoint(t1), pb = m_bz2.GetPoint(t2);
    add_entersect((pa.X + pb.X) / 2, (pa.Y + pb.Y) / 2, t1, t2,
                  (std::fabs(pa.X - pb.X) + std::fabs(pa.Y - pb.Y)) / 2);
}

void esBezierEntersect::get_entersect(int which, const tag_POINTD* pts, double tEnd)
{
    const esBezier3& other = which ? m_bz1 : m_bz2;
    const int first = tEnd < 0.5;
    const tag_POINTD S = first ? pts[0] : pts[3];
    // The tangent at the end: the first control point that differs from it in both coordinates.
    const int order[2][3] = {{2, 1, 0}, {1, 2, 3}};
    tag_POINTD D{0, 0};
    int found = 0;
    // The search starts at the control point next to the end and moves away from it, so a control
    // point lying on the end is passed over.
    for (int k : order[first])
        if (std::fabs(pts[k].x - S.x) >= 1e-5 && std::fabs(pts[k].y - S.y) >= 1e-5)
        {
            D = tag_POINTD{pts[k].x - S.x, pts[k].y - S.y};
            found = 1;
            break;
        }
    if (!found) return;
    esResolver roots;
    // Putting the other curve into the line through S along D gives a cubic in its parameter; its
    // roots are where that curve crosses the tangent line.
    roots.GetRoots(other.m_x3 * D.y - other.m_y3 * D.x, other.m_x2 * D.y - other.m_y2 * D.x,
                   other.m_x1 * D.y - other.m_y1 * D.x,
                   other.m_x0 * D.y - other.m_y0 * D.x - (S.x * D.y - S.y * D.x));
    const Gdiplus::PointF end((float)S.x, (float)S.y);
    for (int r = 0; r < roots.GetRootCount(); r++)
    {
        double m = roots.GetRoot(r);
        // Roots slightly outside the curve are let through, because rounding can push a hit at an
        // end past it; SnapEnd brings them back below.
        if (m < -0.01 || m > 1.01) continue;
        const Gdiplus::PointF hit = other.GetPoint(m);
        // Dividing by the larger component of D keeps the quotient accurate. Both components are
        // at least 1e-5 in size, so neither division is by zero.
        const double along = std::fabs(D.x) > std::fabs(D.y) ? (hit.X - S.x) / D.x : (hit.Y - S.y) / D.y;
        // Only a hit at the end itself, within 1 % of the control-point distance.
        if (!(std::fabs(along) < 0.01)) continue;
        m = SnapEnd(m);
        // Snapping may have moved m, so the point is computed again before its distance is judged.
        const Gdiplus::PointF on = other.GetPoint(m);
        const double d = distance(on, end);
        // The parameters must go in as first curve, then second, whichever curve the end belongs
        // to.
        if (d < 4)
            add_entersect((float)((on.X + S.x) / 2), (float)((on.Y + S.y) / 2), which ? m : tEnd, which ? tEnd : m, d);
    }
}

void esBezierEntersect::add_entersect(float x, float y, double t1, double t2, double dist)
{
    t1 = SnapEnd(t1);
    t2 = SnapEnd(t2);
    for (unsigned i = 0; i < m_arResults.GetCount(); i++)
    {
        BEZIER_ENTERSECT* e = m_arResults.GetPointer(i);
        // Both parameters must be close: (0.30, 0.70) and (0.33, 0.72) are one meeting, while
        // (0.30, 0.70) and (0.30, 0.80) stay two, as when a curve passes the same place twice. On
        // equal distance the earlier entry stays.
        if (std::fabs(e->t1 - t1) < 0.05 && std::fabs(e->t2 - t2) < 0.05)
        {
            if (dist < e->dist) *e = BEZIER_ENTERSECT{x, y, t1, t2, dist};
            return;
        }
    }
    m_arResults.Add(BEZIER_ENTERSECT{x, y, t1, t2, dist});
}

// ------------------------------------------------------------------------------ intervals

namespace esgeom
{
esBezierBox::~esBezierBox()
{
    zDeleteChain(m_pHead, &esLittleBezier::m_pNext);
}

int esBezierBox::CreateMiniBeziers(const Gdiplus::PointF* pts, Gdiplus::PointF p, double tol)
{
    // A null curve adds nothing, but the result still reports records left by earlier calls.
    if (!pts) return m_pHead != nullptr;
    tag_POINTD q[4];
    ToDouble(pts, q);
    CreateMiniBezierList(q, 0, 1, p.X, p.Y, tol);
    return m_pHead != nullptr;
}

int esBezierBox::CreateMiniBeziers(const Gdiplus::PointF* a, const Gdiplus::PointF* b)
{
    if (!a || !b) return m_pHead != nullptr;
    tag_POINTD qa[4], qb[4];
    ToDouble(a, qa);
    ToDouble(b, qb);
    CreateMiniBezierList(qa, 0, 1, qb, 0, 1);
    return m_pHead != nullptr;
}

void esBezierBox::CreateMiniBezierList(const tag_POINTD* pts, double t0, double t1, double x, double y, double tol)
{
    const DBox box = BoxOf(pts);
    if (x < box.minX - tol || x > box.maxX + tol || y < box.minY - tol || y > box.maxY + tol) return;
    // The width halves from 1 through 0.0625, which is still too wide, to 0.03125, where the
    // recursion ends.
    if (t1 - t0 < 0.05)
    {
        auto* record = new esLittleBezier(t0, t1, 0, 0);
        // The lower half is visited first and records go in at the head, so the intervals of one
        // call are listed from high t to low.
        record->m_pNext = m_pHead;
        m_pHead = record;
        return;
    }
    tag_POINTD h[7];
    ClipingBezier(pts, h);
    const double m = (t0 + t1) / 2;
    CreateMiniBezierList(h, t0, m, x, y, tol);
    CreateMiniBezierList(h + 3, m, t1, x, y, tol);
}

void esBezierBox::CreateMiniBezierList(const tag_POINTD* a, double t0, double t1, const tag_POINTD* b, double u0,
                                       double u1)
{
    if (!IsTBoxInTBox(a, b)) return;
    // Both intervals are halved in step and start with width 1, so testing the first one's width
    // covers the second. Without the box test there would be 32 x 32 pairs.
    if (t1 - t0 < 0.05)
    {
        auto* record = new esLittleBezier(t0, t1, u0, u1);
        record->m_pNext = m_pHead;
        m_pHead = record;
        return;
    }
    tag_POINTD ha[7], hb[7];
    ClipingBezier(a, ha);
    ClipingBezier(b, hb);
    const double tm = (t0 + t1) / 2, um = (u0 + u1) / 2;
    CreateMiniBezierList(ha, t0, tm, hb, u0, um);
    CreateMiniBezierList(ha, t0, tm, hb + 3, um, u1);
    CreateMiniBezierList(ha + 3, tm, t1, hb, u0, um);
    CreateMiniBezierList(ha + 3, tm, t1, hb + 3, um, u1);
}

int esBezierBox::IsTBoxInTBox(const tag_POINTD* a, const tag_POINTD* b)
{
    return BoxesMeet(BoxOf(a), BoxOf(b));
}
} // namespace esgeom
