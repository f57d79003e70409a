// Plane geometry: lines, segments, polygons and cubic Béziers.
#include "document/geometry/esgraph.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include "base/zsystem.h"
#include "document/geometry/esentersect.h"
#include "document/geometry/wqbezier.h"
#include "document/geometry/wqpoint.h"

using Gdiplus::PointF;

namespace esgraph_detail
{
// One reading of the three point types.
inline double X(const POINT& p) { return p.x; }
inline double Y(const POINT& p) { return p.y; }
inline double X(const PointF& p) { return p.X; }
inline double Y(const PointF& p) { return p.Y; }
inline double X(const tag_POINTD& p) { return p.x; }
inline double Y(const tag_POINTD& p) { return p.y; }

// The foot of (px, py) on the line through a and b by the kernel's rule (the slope form for a
// sloped line); sloped says which case answered.
void Foot(double ax, double ay, double bx, double by, double px, double py, double& x, double& y, bool& sloped)
{
    // An extent below 1e-5 on an axis counts as none, which keeps the slope and its inverse below
    // from dividing by almost zero. With neither extent the segment is a point, and a itself is
    // the foot.
    const bool hasX = std::fabs(ax - bx) >= 1e-5, hasY = std::fabs(ay - by) >= 1e-5;
    sloped = hasX && hasY;
    if (!hasX && !hasY)
        x = ax, y = ay;
    else if (!hasY)
        x = px, y = ay;
    else if (!hasX)
        x = ax, y = py;
    else
    {
        // The perpendicular through p has slope -1/k; setting it equal to y = k·x + m and solving
        // for x gives the next line. For a = (0, 0), b = (2, 2), p = (2, 0): k = 1, m = 0, x = -2
        // / -2 = 1, y = 1.
        const double k = (ay - by) / (ax - bx), m = ay - k * ax;
        x = (m - py - px / k) / (-1 / k - k);
        y = k * x + m;
    }
}

// The parameter of the nearest point of segment a-b to p (unclamped), by the extents rule; with
// mean set a sloped segment takes the mean of the per-axis parameters (the click rule).
double SegmentParameter(double ax, double ay, double bx, double by, double px, double py, bool mean)
{
    const double dx = bx - ax, dy = by - ay;
    const bool hasX = std::fabs(dx) >= 1e-5, hasY = std::fabs(dy) >= 1e-5;
    // A segment without length answers 0, which SegmentPoint turns into a.
    if (!hasX && !hasY) return 0;
    if (!hasX) return (py - ay) / dy;
    if (!hasY) return (px - ax) / dx;
    // The two rules agree on a point of the line and drift apart away from it: for a = (0, 0), b =
    // (10, 1), p = (5, 1) the mean is (0.5 + 1) / 2 = 0.75, while the projection below gives 51 /
    // 101, about 0.505.
    if (mean) return ((px - ax) / dx + (py - ay) / dy) / 2;
    return ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
}

// The nearest point of segment a-b at parameter t (the end beyond either side).
void SegmentPoint(double ax, double ay, double bx, double by, double t, double& x, double& y)
{
    if (t < 0)
        x = ax, y = ay;
    else if (t > 1)
        x = bx, y = by;
    else
        x = ax + t * (bx - ax), y = ay + t * (by - ay);
}

// IsLineJiaoLineEx over doubles; degenerate is decided by the caller.
template <class P> int CrossEx(const P& a, const P& b, const P& c, const P& d)
{
    auto cross = [](double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; };
    const double bax = (double)b.x - a.x, bay = (double)b.y - a.y;
    // h and l place c and d against the line a-b. The coordinates are widened before they are
    // subtracted, so differences of 32-bit points do not overflow.
    const int h = esGraph::GetFuhao(cross((double)c.x - a.x, (double)c.y - a.y, bax, bay));
    const int l = esGraph::GetFuhao(cross((double)d.x - a.x, (double)d.y - a.y, bax, bay));
    // With h or l non-zero the four points are not on one line, and each segment has to straddle
    // or touch the line of the other. A product of 0 passes, so a mere touch answers 1.
    if (h || l)
    {
        const double dcx = (double)d.x - c.x, dcy = (double)d.y - c.y;
        const int e = esGraph::GetFuhao(cross((double)a.x - c.x, (double)a.y - c.y, dcx, dcy));
        const int f = esGraph::GetFuhao(cross((double)b.x - c.x, (double)b.y - c.y, dcx, dcy));
        return h * l <= 0 && e * f <= 0 ? 1 : -1;
    }
    auto apart = [](double a1, double a2, double c1, double c2) {
        return (c1 < a1 && c1 < a2 && c2 < a1 && c2 < a2) || (a1 < c1 && a1 < c2 && a2 < c1 && a2 < c2);
    };
    // Here all four points lie on one line, so comparing extents decides: -1 when they are apart
    // on either axis, 0 when they overlap or just meet. The comparisons are strict, so a shared
    // end is not apart.
    if (apart(a.x, b.x, c.x, d.x) || apart(a.y, b.y, c.y, d.y)) return -1;
    return 0;
}

// Tells whether two point lists describe the same path in either direction: a pair matches up to a
// distance of 10, and one whole reading, forward or reversed, must match. A null or empty list
// answers 0.
template <class P> int XinangTong(const P* a, const P* b, int n)
{
    auto near = [](const P& p, const P& q) {
        const double dx = (double)p.x - q.x, dy = (double)p.y - q.y;
        return dx * dx + dy * dy <= 100;
    };
    if (!a || !b || n <= 0) return 0;
    int i = 0;
    while (i < n && near(a[i], b[i])) i++;
    // A partial forward match is worth nothing; the reversed reading starts again from the first
    // point, a[0] against b[n - 1].
    if (i == n) return 1;
    for (i = 0; i < n; i++)
        if (!near(a[i], b[n - 1 - i])) return 0;
    return 1;
}

// Compares bounding boxes and not the outlines, so 1 means the polygons are near enough to meet,
// not that their edges cross.
template <class P> int GonJiaoGon(const P* a, int na, const P* b, int nb)
{
    if (!a || !b || na <= 0 || nb <= 0) return 0;
    auto box = [](const P* p, int n, double* r) {
        r[0] = r[2] = p[0].x, r[1] = r[3] = p[0].y;
        for (int i = 1; i < n; i++)
        {
            r[0] = std::min(r[0], (double)p[i].x), r[2] = std::max(r[2], (double)p[i].x);
            r[1] = std::min(r[1], (double)p[i].y), r[3] = std::max(r[3], (double)p[i].y);
        }
        // Both boxes grow by 5 on every side, so a gap of up to 10 still counts: right edge 100
        // and left edge 110 both become 105, and the comparison includes equality.
        r[0] -= 5, r[1] -= 5, r[2] += 5, r[3] += 5;
    };
    double ra[4], rb[4];
    box(a, na, ra);
    box(b, nb, rb);
    return ra[0] <= rb[2] && rb[0] <= ra[2] && ra[1] <= rb[3] && rb[1] <= ra[3] ? 1 : 0;
}

// The even-odd polygon test of the kernel's edge and vertex rules; cut narrows X as the point
// type does.
template <class P, class Cut> int PtInGon(const P& p, const P* pts, int n, Cut cut)
{
    // The test counts the edges crossed by a ray running from p towards larger x; an odd count is
    // inside.
    if (!pts || n <= 0) return 0;
    const double px = X(p), py = Y(p);
    int count = 0;
    for (int j = 0; j < n; j++)
    {
        const P& a = pts[j];
        // The last point is joined to the first, so the caller need not repeat it; a repeated one
        // adds an edge of no height, which adds nothing to the count.
        const P& b = pts[j + 1 < n ? j + 1 : 0];
        const double ax = X(a), ay = Y(a), bx = X(b), by = Y(b);
        if (py < std::min(ay, by) || py > std::max(ay, by)) continue;
        // A ray through a vertex counts an edge only at the edge's end of smaller y, so an outline
        // passing through is counted once, and a peak twice or not at all. In the square (0, 0) to
        // (10, 10) the point (5, 0) is therefore inside and (5, 10) outside.
        if (py == ay)
        {
            if (ay < by && ax >= px) count++;
        }
        else if (py == by)
        {
            if (by < ay && bx >= px) count++;
        }
        else if (ax == bx)
        {
            if (px < ax) count++;
        }
        else
        {
            // k cannot be 0 here: py lies strictly between ay and by, so they differ. The
            // comparison is strict, so a point exactly on a sloped edge does not count that edge.
            const double k = (ay - by) / (ax - bx);
            if (px < cut((py - (ay - ax * k)) / k)) count++;
        }
    }
    return count & 1;
}

// The box of the four control points.
void ControlBox(const tag_POINTD* q, double& l, double& t, double& r, double& b)
{
    // A cubic stays within the hull of its control points, so this box holds the whole curve,
    // though it can be larger than the curve.
    l = r = q[0].x, t = b = q[0].y;
    for (int i = 1; i < 4; i++)
    {
        l = std::min(l, q[i].x), r = std::max(r, q[i].x);
        t = std::min(t, q[i].y), b = std::max(b, q[i].y);
    }
}

int TestPtOnBezier(const tag_POINTD* bz, tag_POINTD p, int width, int depth)
{
    // The test is written as a negated "inside", so a coordinate that is not a number is rejected
    // too. A hit means p is within width of a box on each axis, not within a round distance of the
    // curve.
    double l, t, r, b;
    ControlBox(bz, l, t, r, b);
    if (!(p.x >= l - width && p.x <= r + width && p.y >= t - width && p.y <= b + width)) return 0;
    // Every halving halves the box; the depth only guards against a box that never shrinks
    // (coordinates of no finite size).
    if (r - l < 1 || b - t < 1 || depth > 64) return 1;
    // The seven points hold two cubics that share half[3]: the first starts at half[0], the second
    // at half[3].
    tag_POINTD half[7];
    ClipingBezier(bz, half);
    return TestPtOnBezier(half, p, width, depth + 1) || TestPtOnBezier(half + 3, p, width, depth + 1) ? 1 : 0;
}

} // namespace esgraph_detail

using namespace esgraph_detail;

// ---------------------------------------------------------------------- lines and points

int esGraph::GetLineEquation(PointF a, PointF b, double& A, double& B, double& C)
{
    // (A, B) comes out with unit length, so A·x + B·y + C is the signed distance from the line.
    // For a = (0, 0), b = (10, 0) it is A = 0, B = -1, C = 0, and (3, 4) gives -4. On a return of
    // 0 the outputs are left as they were.
    const double dx = (double)b.X - a.X, dy = (double)b.Y - a.Y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-5) return 0;
    A = dy / len;
    B = -dx / len;
    C = -A * a.X - B * a.Y;
    return 1;
}

int esGraph::GetVertEquation(const PointF& p, const PointF& a, const PointF& b, double& A, double& B, double& C)
{
    const double dx = (double)b.X - a.X, dy = (double)b.Y - a.Y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-5) return 0;
    // The unit direction of a-b serves as the normal, which makes the line perpendicular to a-b; C
    // is then chosen so that p satisfies the equation.
    A = dx / len;
    B = dy / len;
    C = -A * p.X - B * p.Y;
    return 1;
}

tag_POINTD esGraph::GetPtForLine(POINT a, POINT b, double t)
{
    // The point is not rounded and t is not clamped, so values outside [0, 1] run on beyond the
    // ends.
    return tag_POINTD{a.x + ((double)b.x - a.x) * t, a.y + ((double)b.y - a.y) * t};
}

tag_POINTD esGraph::GetPtForLine(tag_POINTD a, tag_POINTD b, double t)
{
    // Unlike the POINT overload, this one cuts the result toward zero: from (0, 0) to (5, -5) at
    // 0.5 it gives (2, -2).
    return tag_POINTD{std::trunc(a.x + (b.x - a.x) * t), std::trunc(a.y + (b.y - a.y) * t)};
}

tag_POINTD esGraph::GetVertFoot(const tag_POINTD& a, const tag_POINTD& b, const tag_POINTD& p)
{
    tag_POINTD f;
    bool sloped;
    Foot(a.x, a.y, b.x, b.y, p.x, p.y, f.x, f.y, sloped);
    return f;
}

POINT esGraph::GetVertFoot(const POINT& a, const POINT& b, const POINT& p)
{
    double x, y;
    bool sloped;
    Foot(a.x, a.y, b.x, b.y, p.x, p.y, x, y, sloped);
    // Without a slope both coordinates are copies of input integers, so the cast is exact;
    // fractions arise in the sloped case alone, which goes through zFtoL.
    if (!sloped) return POINT{(LONG)x, (LONG)y};
    return POINT{zFtoL(x), zFtoL(y)};
}

PointF esGraph::GetVertFoot(const PointF& a, const PointF& b, const PointF& p)
{
    double x, y;
    bool sloped;
    Foot(a.X, a.Y, b.X, b.Y, p.X, p.Y, x, y, sloped);
    return PointF((float)x, (float)y);
}

PointF esGraph::GetVertFoot(double A, double B, double C, double x, double y)
{
    // Projects along the normal, dividing by its squared length, so A and B need not be
    // normalised. For x - 5 = 0 and the point (9, 3) the foot is (5, 3). With A and B both 0 there
    // is no line and the point itself comes back.
    const double N = A * A + B * B;
    if (N == 0) return PointF((float)x, (float)y);
    return PointF((float)((B * B * x - A * B * y - A * C) / N), (float)((A * A * y - A * B * x - B * C) / N));
}

PointF esGraph::GetVertFoot(double u, double v, PointF q, PointF p)
{
    // The line through q with direction (u, v) has the normal (v, -u), and the constant makes q
    // satisfy it.
    return GetVertFoot(v, -u, u * q.Y - v * q.X, p.X, p.Y);
}

int esGraph::ptFootOnLine(PointF a, PointF b, double x, double y)
{
    const PointF f = GetVertFoot(a, b, PointF((float)x, (float)y));
    double t;
    // The parameter is read on the axis with the larger extent, where the division loses least.
    // When a and b coincide it is 0 / 0 below, which fails every comparison and so answers 0.
    if (std::fabs(b.X - a.X) > std::fabs(b.Y - a.Y))
    {
        t = ((double)f.X - a.X) / ((double)b.X - a.X);
        return t >= 0 && t <= 1 ? 1 : 0;
    }
    t = ((double)f.Y - a.Y) / ((double)b.Y - a.Y);
    return std::fabs(t) < 1e-5 || std::fabs(t - 1) < 1e-5 || (t >= 0 && t <= 1) ? 1 : 0;
}

// ------------------------------------------------------------------- distances and clicks

double esGraph::GetPtToLineDistance(POINT p, POINT a, POINT b, POINT* foot)
{
    const double t = SegmentParameter(a.x, a.y, b.x, b.y, p.x, p.y, false);
    double x, y;
    SegmentPoint(a.x, a.y, b.x, b.y, t, x, y);
    // Beyond an end the foot is that end exactly. The distance returned below is measured to the
    // unrounded point, so it can differ slightly from the distance to foot.
    if (foot) *foot = t < 0 ? a : t > 1 ? b : POINT{zFtoL(x), zFtoL(y)};
    return std::hypot(p.x - x, p.y - y);
}

double esGraph::GetPtToLineDistance(const PointF& p, const PointF& a, const PointF& b)
{
    const double t = SegmentParameter(a.X, a.Y, b.X, b.Y, p.X, p.Y, false);
    double x, y;
    SegmentPoint(a.X, a.Y, b.X, b.Y, t, x, y);
    return std::hypot(p.X - x, p.Y - y);
}

int esGraph::TestLineClick(POINT a, POINT b, POINT p, double& t, int width)
{
    // t is written on a miss as well, clamped to [0, 1] below. The hit test is strict, so a width
    // of 0 hits nothing.
    t = SegmentParameter(a.x, a.y, b.x, b.y, p.x, p.y, true);
    double x, y;
    SegmentPoint(a.x, a.y, b.x, b.y, t, x, y);
    t = std::clamp(t, 0.0, 1.0);
    return width > std::hypot(p.x - x, p.y - y) ? 1 : 0;
}

int esGraph::TestPtOnGon(POINT p, const POINT* pts, int n, double width)
{
    if (!pts) return 0;
    // Tests the n - 1 segments between consecutive points; the last point is not joined to the
    // first, so a closed outline has to repeat it.
    for (int i = 1; i < n; i++)
    {
        const double t = SegmentParameter(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, p.x, p.y, true);
        double x, y;
        SegmentPoint(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, t, x, y);
        if (width > std::hypot(p.x - x, p.y - y)) return 1;
    }
    return 0;
}

int esGraph::GetCross(POINT a, POINT b, POINT c)
{
    // Differences of 32-bit coordinates take 33 bits, their products 66.
    const __int128 v = (__int128)((INT64)a.x - b.x) * ((INT64)c.y - b.y) - (__int128)((INT64)a.y - b.y) * ((INT64)c.x - b.x);
    // Clamping keeps the sign, which is what the segment tests read: a = (100000, 0), b = (0, 0),
    // c = (0, 100000) gives 10,000,000,000 and is returned as INT_MAX, where a plain cast could
    // flip it.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
}

float esGraph::GetCross(PointF a, PointF b, PointF c)
{
    return (a.X - b.X) * (c.Y - b.Y) - (a.Y - b.Y) * (c.X - b.X);
}

// -------------------------------------------------------------- segments against segments

int esGraph::IsLineJiaoLine(POINT a, POINT b, POINT c, POINT d)
{
    // Each segment must have its ends strictly on opposite sides of the other, so touching ends
    // and collinear overlaps answer 0. With a = (0, 0), b = (10, 0), c = (5, 0), d = (5, 5) this
    // gives 0, where IsLineJiaoLineEx gives 1.
    const int h = GetFuhao(GetCross(c, a, b)), l = GetFuhao(GetCross(d, a, b));
    const int e = GetFuhao(GetCross(a, c, d)), f = GetFuhao(GetCross(b, c, d));
    return h * l < 0 && e * f < 0 ? 1 : 0;
}

int esGraph::IsLineJiaoLineEx(POINT a, POINT b, POINT c, POINT d)
{
    // Only a-b is checked for length. A c-d without length works out in CrossEx: off the line it
    // gives -1, on the line the extents decide.
    if (a.x == b.x && a.y == b.y) return -1;
    return CrossEx(a, b, c, d);
}

int esGraph::IsLineJiaoLineEx(tag_POINTD a, tag_POINTD b, tag_POINTD c, tag_POINTD d)
{
    if (std::fabs(b.x - a.x) < 1e-5 && std::fabs(b.y - a.y) < 1e-5) return -1;
    return CrossEx(a, b, c, d);
}

int esGraph::Jiao_LineLine(const POINT* ab, const POINT* cd, tag_POINTD& p)
{
    double t = 0;
    // t is the parameter on a-b, so the crossing is computed there in double and not rounded; p
    // keeps its value when the segments do not meet.
    if (!esSegmentsMeet(ab[0], ab[1], cd[0], cd[1], t)) return 0;
    p = GetPtForLine(ab[0], ab[1], t);
    return 1;
}

int esGraph::IntersectLineAndLineF(const PointF& a, const PointF& b, const PointF& c, const PointF& d, PointF& p)
{
    // Works on the infinite lines through the pairs, so the crossing may lie outside both
    // segments. It fails for parallel lines or when either pair is closer than 1e-5.
    double A1, B1, C1, A2, B2, C2;
    if (!GetLineEquation(a, b, A1, B1, C1) || !GetLineEquation(c, d, A2, B2, C2)) return 0;
    esEntersect cut(2.0);
    if (!cut.LineWithLine(A1, B1, C1, A2, B2, C2)) return 0;
    p = cut.GetResult(0);
    return 1;
}

int esGraph::IntersectLineAndLine(POINT a, POINT b, POINT c, POINT d, POINT& p)
{
    PointF q;
    // The coordinates pass through float, which holds integers exactly up to 16,777,216; larger
    // ones may shift by some units.
    if (!IntersectLineAndLineF(pttoptf(a), pttoptf(b), pttoptf(c), pttoptf(d), q)) return 0;
    p = ptftopt(q);
    return 1;
}

// -------------------------------------------------------------- polygons and point sets

int esGraph::IsPtInGon(POINT p, const POINT* pts, int n)
{
    // X is truncated toward zero before the comparison, held to the int range.
    return PtInGon(p, pts, n, [](double X) { return std::isnan(X) ? 0.0 : std::trunc(std::clamp(X, -4e9, 4e9)); });
}

int esGraph::IsPtInGon(PointF p, const PointF* pts, int n)
{
    // The crossing is narrowed to float like the vertices, so one that rounds to p's own X is not
    // taken as lying to its right.
    return PtInGon(p, pts, n, [](double X) { return (double)(float)X; });
}

int esGraph::GetLeftJiaoCount_LINE(double x1, double y1, double x2, double y2, tag_POINTD p)
{
    // A crossing at p's own abscissa does not count: a point on an outline's right edge stays
    // inside, as the fill hit tests of shapes have always found it.
    if ((x1 > p.x && x2 > p.x) || y1 == y2) return 0;
    // At an end level with p the segment counts only when its other end has the larger y, so two
    // segments meeting there and running on through count once. Horizontal segments were dropped
    // above.
    if (p.y == y2) return x2 < p.x && y1 > p.y ? 1 : 0;
    if (p.y == y1) return x1 < p.x && y2 > p.y ? 1 : 0;
    // For (0, 0)-(10, 10) the crossing at height 5 is x = 5: p = (8, 5) counts it, p = (5, 5) does
    // not.
    if ((p.y > y1 && p.y < y2) || (p.y < y1 && p.y > y2)) return p.x > x1 + (x2 - x1) * (p.y - y1) / (y2 - y1) ? 1 : 0;
    return 0;
}

int esGraph::GetLeftJiaoCount_LINES(const POINT* pts, int n, tag_POINTD p)
{
    if (!pts) return 0;
    int count = 0;
    // The outline must repeat its first point at the end if an odd total is to mean inside; no
    // closing segment is added here.
    for (int i = 1; i < n; i++) count += GetLeftJiaoCount_LINE(pts[i].x, pts[i].y, pts[i - 1].x, pts[i - 1].y, p);
    return count;
}

int esGraph::GetLeftJiaoCount_BEZIER(const POINT* bz, tag_POINTD p)
{
    if (!bz) return 0;
    double l = bz[0].x, t = bz[0].y, r = l, b = t;
    for (int i = 1; i < 4; i++)
    {
        l = std::min(l, (double)bz[i].x), r = std::max(r, (double)bz[i].x);
        t = std::min(t, (double)bz[i].y), b = std::max(b, (double)bz[i].y);
    }
    // The curve lies within the box of its control points, so a point above, below or left of it
    // has no crossing on its left.
    if (p.y < t || p.y > b || p.x < l) return 0;
    // Power form, as the outline test has always flattened it: 20 chords.
    auto at = [bz](double u, double P0, double P1, double P2, double P3) {
        return P0 + u * (3 * (P1 - P0) + u * (3 * P0 - 6 * P1 + 3 * P2 + u * (3 * P1 - 3 * P2 + P3 - P0)));
    };
    int count = 0;
    tag_POINTD prev{(double)bz[0].x, (double)bz[0].y};
    double u = 0;
    // Nineteen chords reach u = 0.95, each starting where the previous one ended.
    for (int i = 1; i < 20; i++)
    {
        u += 0.05;
        const tag_POINTD next{at(u, bz[0].x, bz[1].x, bz[2].x, bz[3].x), at(u, bz[0].y, bz[1].y, bz[2].y, bz[3].y)};
        count += GetLeftJiaoCount_LINE(prev.x, prev.y, next.x, next.y, p);
        prev = next;
    }
    // The last chord ends on bz[3] itself and not on a computed point. The vertex rule compares y
    // for equality, so a rounded end could make the joint with the next piece count twice or not
    // at all.
    return count + GetLeftJiaoCount_LINE(prev.x, prev.y, bz[3].x, bz[3].y, p);
}

int esGraph::IsGonJiaoGon(const POINT* a, int na, const POINT* b, int nb)
{
    return GonJiaoGon(a, na, b, nb);
}

int esGraph::IsGonJiaoGon(const tag_POINTD* a, int na, const tag_POINTD* b, int nb)
{
    return GonJiaoGon(a, na, b, nb);
}

int esGraph::IsLineJiaoGon(tag_POINTD a, tag_POINTD b, const tag_POINTD* q, double w)
{
    if (!q) return 0;
    double X0, Y0, X1, Y1;
    // The segment is tested against the control box widened by w, not against the curve, so 1 can
    // also mean a near pass.
    ControlBox(q, X0, Y0, X1, Y1);
    X0 -= w, Y0 -= w, X1 += w, Y1 += w;
    if ((a.x < X0 && b.x < X0) || (a.y < Y0 && b.y < Y0) || (a.x > X1 && b.x > X1) || (a.y > Y1 && b.y > Y1)) return 0;
    const double corners[4][2] = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}};
    int above = 0, below = 0;
    for (const auto& c : corners)
    {
        // The sign of s tells on which side of the line a-b a corner lies. All four on one side,
        // zeros included, is a miss, so grazing a corner or running along an edge answers 0, as
        // does a segment without length (s = 0 everywhere).
        const double s = (c[0] - a.x) * (b.y - a.y) - (c[1] - a.y) * (b.x - a.x);
        above += s >= 0;
        below += s <= 0;
    }
    return above == 4 || below == 4 ? 0 : 1;
}

int esGraph::CheckXinangTong(const POINT* a, const POINT* b, int n)
{
    return XinangTong(a, b, n);
}

int esGraph::CheckXinangTong(const tag_POINTD* a, const tag_POINTD* b, int n)
{
    return XinangTong(a, b, n);
}

int esGraph::GetLineFormRect(PointF a, PointF b, Gdiplus::RectF r, PointF& p1, PointF& p2)
{
    const float L = r.X, T = r.Y, R = r.X + r.Width, Bm = r.Y + r.Height;
    // Clips the infinite line through a and b, not the segment. Vertical and horizontal lines are
    // handled first, as the slope k or its inverse would divide by zero.
    if (a.X == b.X)
    {
        if (a.X < L || a.X > R) return 0;
        p1 = PointF(a.X, T), p2 = PointF(a.X, Bm);
        return 1;
    }
    if (a.Y == b.Y)
    {
        if (a.Y < T || a.Y > Bm) return 0;
        p1 = PointF(L, a.Y), p2 = PointF(R, a.Y);
        return 1;
    }
    const float k = (a.Y - b.Y) / (a.X - b.X), m = a.Y - k * a.X, yL = k * L + m, yR = k * R + m;
    // The end on the edge y = edge, or on the side it leaves the rectangle by.
    auto end = [&](float edge, PointF& p) {
        // For the rectangle (0, 0)-(10, 10) and the line y = x + 5, the top edge is reached at x =
        // -5, left of L, so p1 moves to the left side at (0, 5); the bottom edge is reached at x =
        // 5, so p2 = (5, 10).
        const float x = (edge - m) / k;
        if (x < L)
        {
            p = PointF(L, yL);
            return yL >= T && yL <= Bm;
        }
        if (x > R)
        {
            p = PointF(R, yR);
            return yR >= T && yR <= Bm;
        }
        p = PointF(x, edge);
        return true;
    };
    // p1 and p2 may already be overwritten when this answers 0, so they count only after a 1.
    if (!end(T, p1) || !end(Bm, p2)) return 0;
    return 1;
}

// ---------------------------------------------------------------------------- Béziers

tag_POINTD esGraph::GetPtForBezier(const POINT* q, double t)
{
    const tag_POINTD d[4] = {{(double)q[0].x, (double)q[0].y},
                             {(double)q[1].x, (double)q[1].y},
                             {(double)q[2].x, (double)q[2].y},
                             {(double)q[3].x, (double)q[3].y}};
    return GetPtForBezier(d, t);
}

PointF esGraph::GetPtForBezier(const PointF* q, double t)
{
    const tag_POINTD d[4] = {{q[0].X, q[0].Y}, {q[1].X, q[1].Y}, {q[2].X, q[2].Y}, {q[3].X, q[3].Y}};
    const tag_POINTD p = GetPtForBezier(d, t);
    return PointF((float)p.x, (float)p.y);
}

tag_POINTD esGraph::GetPtForBezier(const tag_POINTD* q, double t)
{
    double x[4], y[4];
    for (int i = 0; i < 4; i++) x[i] = q[i].x, y[i] = q[i].y;
    // Repeated interpolation in place: x[i + 1] still holds the previous level when x[i] is
    // replaced, so i must ascend. Controls 0, 0, 10, 10 at t = 0.5 become 0, 5, 10, then 2.5, 7.5,
    // then 5.
    for (int level = 3; level > 0; level--)
        for (int i = 0; i < level; i++)
        {
            x[i] += (x[i + 1] - x[i]) * t;
            y[i] += (y[i + 1] - y[i]) * t;
        }
    return tag_POINTD{x[0], y[0]};
}

POINT esGraph::GetBezierCenter(const POINT* bz)
{
    const tag_POINTD c = GetPtForBezier(bz, 0.5);
    return POINT{(LONG)c.x, (LONG)c.y};
}

namespace esgraph_detail
{
void Split(const tag_POINTD* x, double t, tag_POINTD* seven)
{
    auto mid = [t](tag_POINTD a, tag_POINTD b) { return tag_POINTD{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    const tag_POINTD a1 = mid(x[0], x[1]), b1 = mid(x[1], x[2]), c1 = mid(x[2], x[3]);
    const tag_POINTD a2 = mid(a1, b1), b2 = mid(b1, c1);
    // Entries 0 to 3 are the part before t and 3 to 6 the part after it, sharing the curve point
    // at t. Everything is computed before the copy, so seven may overlap x.
    const tag_POINTD all[7] = {x[0], a1, a2, mid(a2, b2), b2, c1, x[3]};
    std::copy(all, all + 7, seven);
}
} // namespace esgraph_detail

void esGraph::SplitBezier(const tag_POINTD* bz, tag_POINTD* out)
{
    ClipingBezier(bz, out);
}

tag_POINTD* esGraph::SegmentBezier(const tag_POINTD* bz, double t)
{
    // The caller owns the seven points and frees them with delete[]; the other two overloads hand
    // over their arrays the same way.
    tag_POINTD* out = new tag_POINTD[7];
    Split(bz, t, out);
    return out;
}

POINT* esGraph::SegmentBezier(const POINT* q, double t)
{
    // Each level truncated before the next one reads it, as the integer halves were always cut.
    auto cut = [](double v) { return (LONG)std::trunc(v); };
    POINT* out = new POINT[7];
    out[0] = q[0];
    out[6] = q[3];
    out[1] = POINT{q[0].x + cut(t * ((double)q[1].x - q[0].x)), q[0].y + cut(t * ((double)q[1].y - q[0].y))};
    out[5] = POINT{q[2].x + cut(t * ((double)q[3].x - q[2].x)), q[2].y + cut(t * ((double)q[3].y - q[2].y))};
    // This inner point is not part of the result, so it keeps its fraction for the two points that
    // depend on it.
    const double p12x = q[1].x + t * ((double)q[2].x - q[1].x), p12y = q[1].y + t * ((double)q[2].y - q[1].y);
    out[2] = POINT{out[1].x + cut(t * (p12x - out[1].x)), out[1].y + cut(t * (p12y - out[1].y))};
    out[4] = POINT{cut(p12x + t * (out[5].x - p12x)), cut(p12y + t * (out[5].y - p12y))};
    // Built from the truncated neighbours, so it can fall short of the true curve point: x
    // controls 0, 1, 2, 3 at t = 0.5 give out[2] = 0, out[4] = 1 and out[3] = 0, while the curve
    // is at 1.5.
    out[3] = POINT{out[2].x + cut(t * ((double)out[4].x - out[2].x)), out[2].y + cut(t * ((double)out[4].y - out[2].y))};
    return out;
}

PointF* esGraph::SegmentBezier(const PointF* q, float t)
{
    tag_POINTD x[4], half[7];
    for (int i = 0; i < 4; i++) x[i] = tag_POINTD{(double)q[i].X, (double)q[i].Y};
    // The split runs in double and is narrowed to float once, at the end, so rounding does not
    // build up between levels.
    Split(x, t, half);
    PointF* out = new PointF[7];
    for (int i = 0; i < 7; i++) out[i] = PointF((float)half[i].x, (float)half[i].y);
    return out;
}

void esGraph::GetCenterBezier(const POINT* bz, POINT* out)
{
    // Handles lying on their ends mean a straight piece: all three outputs become its midpoint,
    // leaving the new node without handles. The sums are 64-bit because two 32-bit coordinates can
    // overflow when added.
    if (bz[1].x == bz[0].x && bz[1].y == bz[0].y && bz[2].x == bz[3].x && bz[2].y == bz[3].y)
    {
        const POINT m{(LONG)(((INT64)bz[0].x + bz[3].x) / 2), (LONG)(((INT64)bz[0].y + bz[3].y) / 2)};
        out[0] = out[1] = out[2] = m;
        return;
    }
    tag_POINTD d[4], half[7];
    for (int i = 0; i < 4; i++) d[i] = tag_POINTD{(double)bz[i].x, (double)bz[i].y};
    Split(d, 0.5, half);
    out[0] = POINT{(LONG)half[2].x, (LONG)half[2].y};
    out[2] = POINT{(LONG)half[4].x, (LONG)half[4].y};
    // The node is taken halfway between the truncated handles and not from half[3], so it stays
    // between them to within the integer rounding.
    out[1] = POINT{(LONG)(out[0].x + ((INT64)out[2].x - out[0].x) / 2), (LONG)(out[0].y + ((INT64)out[2].y - out[0].y) / 2)};
}

void esGraph::GetAfterBezier(POINT* bz, double t)
{
    // Keeps the part of the curve after t, in place. At or below 0 nothing changes; at or above 1
    // the curve collapses onto its end.
    if (t <= 0) return;
    if (t >= 1)
    {
        bz[0] = bz[1] = bz[2] = bz[3];
        return;
    }
    tag_POINTD d[4], half[7];
    for (int i = 0; i < 4; i++) d[i] = tag_POINTD{(double)bz[i].x, (double)bz[i].y};
    Split(d, t, half);
    // bz[3] is left alone, so the end point stays exact; the casts cut the three new points toward
    // zero.
    for (int i = 0; i < 3; i++) bz[i] = POINT{(LONG)half[3 + i].x, (LONG)half[3 + i].y};
}

int esGraph::TestPtOnBezier(const tag_POINTD* bz, tag_POINTD p, int width)
{
    if (!bz) return 0;
    return esgraph_detail::TestPtOnBezier(bz, p, width, 0);
}

int esGraph::TestPtOnBezier(const POINT* bz, POINT p, int width)
{
    if (!bz) return 0;
    tag_POINTD d[4];
    for (int i = 0; i < 4; i++) d[i] = tag_POINTD{(double)bz[i].x, (double)bz[i].y};
    return esgraph_detail::TestPtOnBezier(d, tag_POINTD{(double)p.x, (double)p.y}, width, 0);
}

int esGraph::IsPtOnBezier(POINT p, const POINT* bz, double& t, POINT* split, int width)
{
    zRect box(const_cast<POINT*>(bz), 4);
    box.InflateRect(width, width);
    if (!box.PtInRect(p)) return 0;
    PointF f[4];
    for (int i = 0; i < 4; i++) f[i] = pttoptf(bz[i]);
    const wqBezier curve(f);
    wqPoint nearest;
    // The result is compared with width squared, so it is read as a squared distance: a width of 5
    // accepts up to 25. t and split are written only after this test passes.
    if (curve.GetNearest((float)p.x, (float)p.y, &nearest) > (double)width * width) return 0;
    t = nearest.m_t;
    if (split)
    {
        // split receives the five inner points of the cut curve, with the curve point at t in
        // split[2]; the unchanged ends bz[0] and bz[3] are left out. Each level is rounded before
        // the next one uses it, so q, split[0] and split[4] must come first.
        const POINT q = RoundPt(GetPtForLine(bz[1], bz[2], t));
        split[0] = RoundPt(GetPtForLine(bz[0], bz[1], t));
        split[4] = RoundPt(GetPtForLine(bz[2], bz[3], t));
        split[1] = RoundPt(GetPtForLine(split[0], q, t));
        split[3] = RoundPt(GetPtForLine(q, split[4], t));
        split[2] = RoundPt(GetPtForLine(split[1], split[3], t));
    }
    return 1;
}

namespace esgraph_detail
{
int CheckPtOnBezier(POINT p, const double* cx, const double* cy, POINT a, POINT b, double ta, double tb, int depth)
{
    const double tm = (ta + tb) / 2;
    // cx and cy hold the power coefficients, constant term first. a and b are expected to be the
    // curve points at ta and tb, since they steer the choice of half below.
    const POINT m{zTruncL(((cx[3] * tm + cx[2]) * tm + cx[1]) * tm + cx[0]), zTruncL(((cy[3] * tm + cy[2]) * tm + cy[1]) * tm + cy[0])};
    auto d2 = [](POINT u, POINT v) {
        const double dx = (double)u.x - v.x, dy = (double)u.y - v.y;
        return dx * dx + dy * dy;
    };
    // Squared distances: 40000 accepts p within 200 of the sampled point, and the 10000 below
    // gives up once a and b are closer than 100.
    if (d2(m, p) < 40000) return 1;
    if (std::fabs(tm - 1) < 1e-5 || std::fabs(tm) < 1e-5) return 0;
    // The depth only guards against coefficients of no finite size, which never come closer.
    if (d2(a, b) < 10000 || depth > 64) return 0;
    const POINT ma{(LONG)(((INT64)a.x + m.x) / 2), (LONG)(((INT64)a.y + m.y) / 2)};
    const POINT mb{(LONG)(((INT64)b.x + m.x) / 2), (LONG)(((INT64)b.y + m.y) / 2)};
    // Follows one half only, the one whose chord midpoint is nearer to p, with ties going to the
    // second. The other half is not revisited, so the cost grows with the depth and not with the
    // number of pieces.
    if (d2(p, ma) < d2(p, mb)) return CheckPtOnBezier(p, cx, cy, a, m, ta, tm, depth + 1);
    return CheckPtOnBezier(p, cx, cy, m, b, tm, tb, depth + 1);
}
} // namespace esgraph_detail

int esGraph::CheckPtOnBezier(POINT p, const double* cx, const double* cy, POINT a, POINT b, double ta, double tb)
{
    if (!cx || !cy) return 0;
    return esgraph_detail::CheckPtOnBezier(p, cx, cy, a, b, ta, tb, 0);
}

int esGraph::CheckBezierCongHe(const tag_POINTD* a, const tag_POINTD* b)
{
    double t = 0;
    // Five points of a, at 0, 0.25, 0.5, 0.75 and 1 (exact in binary, so the end itself is
    // tested), must each lie on b within 5. The check runs one way: b may extend beyond a and
    // still pass.
    for (int i = 0; i < 5; i++, t += 0.25)
        if (!TestPtOnBezier(b, GetPtForBezier(a, t), 5)) return 0;
    return 1;
}

