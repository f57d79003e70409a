// Cubic Bézier pieces: splitting, crossings with lines, other Béziers and themselves, nearest
// points, scanline crossings and the segments cut out of a curve.
#include "document/geometry/wqbezier.h"

#include <algorithm>
#include <cmath>
#include "document/core/epgeometry.h"
#include "document/core/esresolver.h"
#include "document/geometry/esbezier3.h"
#include "document/geometry/wqline.h"
#include "document/geometry/wqpoint.h"
#include "document/geometry/wqscan.h"
#include "document/segments/essegon.h"

namespace
{
Gdiplus::PointF Lerp(const Gdiplus::PointF& p, const Gdiplus::PointF& q, float t)
{
    return Gdiplus::PointF(p.X + (q.X - p.X) * t, p.Y + (q.Y - p.Y) * t);
}

// Both coordinates within 1e-5.
int SameControl(const Gdiplus::PointF& a, const Gdiplus::PointF& b)
{
    return std::fabs(a.X - b.X) < 1e-5 && std::fabs(a.Y - b.Y) < 1e-5;
}

// The position the pieces count with: rounded halves away from zero.
POINT Rounded(const wqLBC* piece, double t)
{
    Gdiplus::PointF p;
    piece->GetPoint(&p, t);
    return ptftopt(p);
}
} // namespace

// Delegates to the owner form, then derives the coefficients and box, so a piece built this way is
// ready for crossings at once.
wqBezier::wqBezier(const Gdiplus::PointF* pts) : wqBezier(nullptr, pts)
{
    Recalc();
}

// Stores the four control points but derives nothing from them: Recalc must run before the
// polynomial coefficients or m_box are used.
wqBezier::wqBezier(esGraphObject* owner, const Gdiplus::PointF* pts) : wqLBC(owner)
{
    m_flags = WQ_KIND_BEZIER;
    for (int i = 0; i < 4; i++) m_pts[i] = pts[i];
}

// De Casteljau's construction, done in place: q becomes the part before t or the part after it.
// All intermediate points are computed before q is overwritten. For (0,0), (0,100), (100,100),
// (100,0) and t = 0.5, the left part is (0,0), (0,50), (25,75), (50,75).
void wqBezier::Subdivide(Gdiplus::PointF* q, double t, int keepLeft)
{
    const float f = (float)t;
    const Gdiplus::PointF a = Lerp(q[0], q[1], f), h = Lerp(q[1], q[2], f), c = Lerp(q[2], q[3], f);
    const Gdiplus::PointF ah = Lerp(a, h, f), hc = Lerp(h, c, f);
    const Gdiplus::PointF m = Lerp(ah, hc, f);
    if (keepLeft)
    {
        q[1] = a;
        q[2] = ah;
        q[3] = m;
    }
    else
    {
        q[0] = m;
        q[1] = hc;
        q[2] = c;
    }
}

void wqBezier::SplitBetween(Gdiplus::PointF* out, double a, double b) const
{
    for (int i = 0; i < 4; i++) out[i] = m_pts[i];
    // A descending range gives the same stretch run backwards: the control points are reversed and
    // both parameters mirrored, so 0.75 to 0.25 becomes 0.25 to 0.75 on the reversed curve.
    if (a > b)
    {
        std::swap(out[0], out[3]);
        std::swap(out[1], out[2]);
        a = 1 - a;
        b = 1 - b;
    }
    if (a > 0)
    {
        Subdivide(out, a, 0);
        // After the left cut, b has to be expressed on the remaining curve: 0.25 to 0.75 leaves b
        // = 0.5 / 0.75 = 2/3. Here a < 1, since a never exceeds b, so the division is defined.
        if (b < 1) b = (b - a) / (1 - a);
    }
    if (b < 1) Subdivide(out, b, 1);
}

int wqBezier::IsStraight() const
{
    // Handles lying exactly on their own ends make the curve its chord. Handles elsewhere on the
    // chord are not recognised.
    return m_pts[1].Equals(m_pts[0]) && m_pts[2].Equals(m_pts[3]);
}

// Returns how many points were written, 2 or 4, so out needs room for four. The inner two lie on
// the curve at thirds of the parameter range and are not control points: for 0.2 to 0.8 they are
// taken at 0.4 and 0.6.
int wqBezier::GetSubPoints(const wqPtt* from, Gdiplus::PointF* out) const
{
    // The last point of a piece has no successor; it then serves as both ends and the stretch has
    // no length.
    const wqPtt* to = from->m_pNext ? from->m_pNext : from;
    out[0] = Gdiplus::PointF(from->X, from->Y);
    if (IsStraight())
    {
        out[1] = Gdiplus::PointF(to->X, to->Y);
        return 2;
    }
    const double d = to->m_t - from->m_t;
    GetPoint(&out[1], from->m_t + d / 3);
    GetPoint(&out[2], from->m_t + 2 * d / 3);
    out[3] = Gdiplus::PointF(to->X, to->Y);
    return 4;
}

// ----------------------------------------------------------------------------- crossings

int wqBezier::EndMatch(const wqLine* line) const
{
    // Gives 1 when curve and line run the same way and -1 when they run opposite ways. Each handle
    // must be near its own end too, so a bulging curve with the same ends gives 0.
    if (PointsNear(&m_pts[0], &line->m_p1) && PointsNear(&m_pts[1], &line->m_p1) &&
        PointsNear(&m_pts[2], &line->m_p2) && PointsNear(&m_pts[3], &line->m_p2))
        return 1;
    if (PointsNear(&m_pts[0], &line->m_p2) && PointsNear(&m_pts[1], &line->m_p2) &&
        PointsNear(&m_pts[2], &line->m_p1) && PointsNear(&m_pts[3], &line->m_p1))
        return -1;
    return 0;
}

void wqBezier::IntersectLine(wqLine* line)
{
    const int match = EndMatch(line);
    if (match == 1)
    {
        AddCrossing(line, line->m_p1, 0, 0);
        AddCrossing(line, line->m_p2, 1, 1);
        return;
    }
    if (match == -1)
    {
        // Running opposite ways, the curve's start (parameter 0) meets the line's end (parameter
        // 1), and the other way round.
        AddCrossing(line, line->m_p2, 0, 1);
        AddCrossing(line, line->m_p1, 1, 0);
        return;
    }
    const double x1 = line->m_p1.X, y1 = line->m_p1.Y;
    double dx = (double)line->m_p2.X - x1, dy = (double)line->m_p2.Y - y1;
    // A line without length has no direction, and the divisions by len below need one.
    if (std::fabs(dx) < 1e-5 && std::fabs(dy) < 1e-5) return;
    // The cubic of the distance from the line, in units: scaled by the line's length, its
    // coefficients vanish (and the solver says so) exactly when the curve lies on the line.
    const double len = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / len, uy = dy / len;
    // The curve stays within its control polygon: control points on the line (to a hundredth
    // of a unit, what single precision leaves of a point placed there) put the curve on it.
    double off = 0;
    for (const Gdiplus::PointF& p : m_pts)
        off = std::max(off, std::fabs(((double)p.X - x1) * uy - ((double)p.Y - y1) * ux));
    esResolver roots;
    // Coefficients go from the cubic term down to the constant, which also takes in the offset of
    // the line's first point.
    roots.GetRoots(uy * m_x3 - ux * m_y3, uy * m_x2 - ux * m_y2, uy * m_x1 - ux * m_y1,
                   uy * m_x0 - ux * m_y0 + ux * y1 - uy * x1);
    if (off < 0.01 || roots.IsInfinite())
    {
        // The curve runs along the line: of the shared stretch only its ends are crossings.
        TouchEnds(line);
        line->TouchEnds(this);
        return;
    }
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        double t = roots.GetRoot(i);
        // Roots slightly past an end are kept, because rounding can push a crossing at an end
        // outside 0 to 1. The snapping and the position check below decide whether they count.
        if (t < -0.02 || t > 1.02) continue;
        // The line's parameter is measured along its longer axis, so the divisor is never close to
        // zero. On a line from (0,0) to (100,0), a crossing at x = 25 gives u = 0.25.
        double u = std::fabs(dx) > std::fabs(dy) ? (XAt(t) - x1) / dx : (YAt(t) - y1) / dy;
        if (!(u > -0.02 && u < 1.02)) continue;
        t = SnapParam(t);
        u = SnapParam(u);
        Gdiplus::PointF p1, p2;
        GetPoint(&p1, t);
        line->GetPoint(&p2, u);
        if (PointsNear(&p1, &p2)) AddCrossing(line, p1, t, u);
    }
}

void wqBezier::Intersect(wqLBC* other)
{
    if (!other) return;
    switch (other->GetKind())
    {
    case WQ_KIND_LINE:
        IntersectLine(static_cast<wqLine*>(other));
        return;
    case WQ_KIND_BEZIER:
    {
        const wqBezier* z = static_cast<const wqBezier*>(other);
        const esBezierEntersect cut(m_pts, z->m_pts);
        if (cut.GetState() == eBENone) return;
        for (unsigned i = 0; i < cut.GetEntersectCount(); i++)
        {
            const BEZIER_ENTERSECT e = cut.GetEntersect(i);
            AddCrossing(other, Gdiplus::PointF(e.x, e.y), e.t1, e.t2);
        }
        return;
    }
    default:
        // Another kind does the work with the roles exchanged. Its Intersect must handle a Bézier
        // itself; handing it back here would recurse without end.
        other->Intersect(this);
        return;
    }
}

void wqBezier::SelfIntersect()
{
    const double a = m_x2 * m_y3 - m_y2 * m_x3;
    const double b = m_x1 * m_y3 - m_y1 * m_x3;
    // Without this exit the division for k would be by zero.
    if (a == 0) return;
    // The two parameters r and h of a loop's crossing satisfy r + h = −k.
    const double k = b / a;
    esResolver roots;
    // This is the cubic x(r) - x(h) with h = -k - r put in. For a loop closing at 0.2 and 0.8, k
    // is -1 and the roots are 0.2, 0.8 and the midpoint 0.5.
    roots.GetRoots(2 * m_x3, 3 * m_x3 * k, 3 * m_x3 * k * k - 2 * m_x2 * k + 2 * m_x1,
                   m_x3 * k * k * k - m_x2 * k * k + m_x1 * k);
    double any = 0;
    if (!roots.IsRootsWithinRange(0, 1, any)) return;
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        const double r = roots.GetRoot(i);
        const double h = -k - r;
        // The root where r equals h solves the equation for every curve and is no crossing, so it
        // is dropped. Both parameters must lie on the piece.
        if (std::fabs(r - h) <= 1e-5 || r < 0 || r > 1 || h < 0 || h > 1) continue;
        AddCrossing(this, Gdiplus::PointF((float)XAt(r), (float)YAt(r)), r, h);
    }
}

void wqBezier::TouchEnds(wqLBC* other)
{
    const Gdiplus::PointF ends[2] = {m_pts[0], m_pts[3]};
    TouchEndsAt(other, ends);
}

void wqBezier::AddScanCrossings(wqScanList* scan)
{
    esResolver roots;
    // Solves for the parameters at which the curve is at the probe's height. No range check is
    // made here, so scan receives the roots as they come.
    roots.GetRoots(m_y3, m_y2, m_y1, m_y0 - scan->m_probe.y);
    for (int i = 0; i < roots.GetRootCount(); i++) scan->AddCrossing(roots.GetRoot(i));
}

int wqBezier::IsSameEdge(const wqPtt* mine, const wqPtt* theirs) const
{
    // An edge is named by its first point, so a point without a successor has no edge to compare.
    if (!mine || !theirs || !mine->m_pNext || !theirs->m_pNext || !theirs->m_pPiece) return 0;
    if (theirs->m_pPiece->GetKind() != WQ_KIND_BEZIER) return theirs->m_pPiece->IsSameEdge(theirs, mine);
    const wqBezier* z = static_cast<const wqBezier*>(theirs->m_pPiece);
    Gdiplus::PointF a[4], b[4];
    SplitBetween(a, mine->m_t, mine->m_pNext->m_t);
    z->SplitBetween(b, theirs->m_t, theirs->m_pNext->m_t);
    int same = 1, opposite = 1;
    for (int i = 0; i < 4; i++)
    {
        // Comparing the cut-out control points rather than the parameters lets stretches of
        // differently split curves match. The second test reads b backwards to catch the same
        // stretch drawn the other way.
        same = same && SameControl(a[i], b[i]);
        opposite = opposite && SameControl(a[i], b[3 - i]);
    }
    return same || opposite;
}

int wqBezier::IsFlatAt(double t) const
{
    const float f = (float)t;
    // Compares the points at t on the first and last legs of the control polygon: the result is 1
    // when they lie further apart in x than in y, and 0 on a tie.
    const Gdiplus::PointF a1 = Lerp(m_pts[0], m_pts[1], f), c1 = Lerp(m_pts[2], m_pts[3], f);
    return std::fabs(c1.X - a1.X) > std::fabs(c1.Y - a1.Y);
}

void wqBezier::CountCrossings(POINT* outEnd, const wqPtt*, const POINT* probe, const POINT* start, int* countA,
                             int* countB, int horizontal)
{
    // Set before any early return, so the caller gets the end point even when nothing is counted.
    GetEndPoint(outEnd);
    const POINT c1 = ptftopt(m_pts[1]), c2 = ptftopt(m_pts[2]);
    const POINT span[4] = {*start, *outEnd, c1, c2};
    const zRect box(span, 4);
    auto chord = [&](const POINT& s, const POINT& e) { CountChord(probe, s, e, countA, countB, horizontal); };
    esResolver roots;
    if (horizontal)
    {
        // Crossings count on the side of smaller x, so a box starting at or beyond the probe adds
        // nothing. Neither does one the ray misses or one without height.
        if (box.left >= probe->x || probe->y < box.top || probe->y > box.bottom || box.top == box.bottom) return;
        // With the whole box on the counting side, the bends need no solving and the chord from
        // start to end is counted instead.
        if (box.right < probe->x)
        {
            chord(*start, *outEnd);
            return;
        }
        roots.GetRoots(m_y3, m_y2, m_y1, m_y0 - probe->y);
    }
    else
    {
        if (box.top >= probe->y || probe->x < box.left || probe->x > box.right || box.left == box.right) return;
        if (box.bottom < probe->y)
        {
            chord(*start, *outEnd);
            return;
        }
        roots.GetRoots(m_x3, m_x2, m_x1, m_x0 - probe->x);
    }
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        const double t = roots.GetRoot(i);
        if (!(t > -0.03 && t < 1.03)) continue;
        // Near an end the crossing is counted on a chord, so that a vertex on the ray follows
        // the straight counting rule together with the neighbouring piece.
        if (t < 0.03)
            chord(*start, Rounded(this, 0.05));
        else if (t > 0.97f)
            chord(Rounded(this, 0.95), *outEnd);
        else
        {
            // Well inside the curve, each root adds one to both counts if its rounded position
            // lies strictly before the probe.
            const POINT p = Rounded(this, t);
            if ((horizontal ? p.x < probe->x : p.y < probe->y))
            {
                (*countA)++;
                (*countB)++;
            }
        }
    }
}

esSeg* wqBezier::CreateSeg(double t1, double t2, Gdiplus::PointF, Gdiplus::PointF, int)
{
    // A stretch too short to draw yields null, which callers must expect. With t1 above t2 the
    // segment runs backwards, through SplitBetween.
    if (std::fabs(t1 - t2) < 1e-5) return nullptr;
    Gdiplus::PointF q[4];
    SplitBetween(q, t1, t2);
    POINT four[4];
    for (int i = 0; i < 4; i++) four[i] = ptftopt(q[i]);
    return new esSegBezier(four, 4);
}

void wqBezier::GetPoint(Gdiplus::PointF* out, double t) const
{
    *out = EndOrInterior(t, m_pts[0], m_pts[3],
                         [this](double u) { return Gdiplus::PointF((float)XAt(u), (float)YAt(u)); });
}

// Searches for the curve point at the given distance from (cx, cy), starting at tToward and
// rescaling the offset from tFrom. It makes at most ten tries and settles for the closest one if
// none comes within 0.005.
void wqBezier::GetPointAtRadius(Gdiplus::PointF* out, double cx, double cy, double radius, double tFrom,
                                double tToward) const
{
    double t = tToward;
    Gdiplus::PointF best;
    double bestErr = -1;
    for (int i = 0; i < 10; i++)
    {
        Gdiplus::PointF p;
        GetPoint(&p, t);
        const double dx = p.X - cx, dy = p.Y - cy;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < 1e-5) break;
        const double err = std::fabs(d - radius);
        if (err < 0.005)
        {
            *out = p;
            return;
        }
        if (bestErr < 0 || err < bestErr)
        {
            best = p;
            bestErr = err;
        }
        // Treats distance as proportional to the offset from tFrom: with tFrom 0, t 1, d 100 and
        // radius 50, the next try is at 0.5.
        t = tFrom + (t - tFrom) * radius / d;
    }
    // No error was recorded because the first try already lay on the centre.
    if (bestErr < 0)
        GetPoint(out, tToward);
    else
        *out = best;
}

// The distance is left squared, which is enough for comparing; GetNearest returns it squared as
// well.
double wqBezier::DistanceAt(double x, double y, double t) const
{
    const double dx = x - XAt(t), dy = y - YAt(t);
    return dx * dx + dy * dy;
}

double wqBezier::GetNearest(float x, float y, wqPoint* out) const
{
    const double ex = (double)x - m_pts[0].X, ey = (double)y - m_pts[0].Y;
    double best = ex * ex + ey * ey, bestT = 0;
    for (int i = 1; i <= 10; i++)
    {
        const double t = i / 10.0;
        const double d = DistanceAt(x, y, t);
        if (d < best)
        {
            best = d;
            bestT = t;
        }
    }
    // Eleven samples pick the neighbourhood, so that the halving below starts near the right
    // minimum of a curve that may have several. A best sample at 0.3 gives the bracket 0.2 to 0.4,
    // cut off at the ends of the curve.
    double lo = std::max(0.0, bestT - 0.1), hi = std::min(1.0, bestT + 0.1);
    while (std::fabs(hi - lo) > 1e-4)
    {
        const double mid = (lo + hi) / 2;
        // Compares the middles of the two halves and keeps the half with the nearer one.
        if (DistanceAt(x, y, (hi + mid) / 2) > DistanceAt(x, y, (lo + mid) / 2))
            hi = mid;
        else
            lo = mid;
    }
    const double t = (lo + hi) / 2;
    out->SetPoint(Gdiplus::PointF((float)XAt(t), (float)YAt(t)));
    out->m_t = t;
    return DistanceAt(x, y, t);
}

// Moves only the start point onto the end of prev. The coefficients and m_box keep their old
// values until Recalc runs.
void wqBezier::JoinTo(wqLBC* prev)
{
    if (!prev) return;
    switch (prev->GetKind())
    {
    case WQ_KIND_BEZIER:
        m_pts[0] = static_cast<wqBezier*>(prev)->m_pts[3];
        break;
    case WQ_KIND_LINE:
        m_pts[0] = static_cast<wqLine*>(prev)->m_p2;
        break;
    default:
        prev->GetPoint(&m_pts[0], 1);
        break;
    }
}

// Must run after any change to m_pts, since crossings, scanlines and distances work from these
// values and not from the control points alone.
void wqBezier::Recalc()
{
    RECT box;
    esBezier3::MakeParams(m_pts, m_x0, m_x1, m_x2, m_x3, m_y0, m_y1, m_y2, m_y3, &box);
    m_box.SetRect(box.left, box.top, box.right, box.bottom);
}
