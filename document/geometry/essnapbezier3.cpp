// The Bézier snap target: feet, nearest points, tangents and crossings of one cubic piece.
#include "document/geometry/essnapbezier3.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>
#include "document/core/esresolver.h"
#include "document/geometry/esbezier3.h"
#include "document/geometry/esentersect.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "graphics/render/eggraphics.h"

using eg_graphics::egGraphics;

namespace
{
// Treats one cubic Bézier as a snap target: contact points, nearest points, tangent points, and
// crossings with lines, other curves and itself. The control points and the coefficients describe
// the same curve, so one must not change without the other. The crossing methods collect into a
// shared buffer, which SnapIntersection and SnapOnLine empty first and then report to the snap
// manager. GetContactPoint and GetTangentPoint also read their output point on entry to choose
// between solutions, so callers have to set it beforehand.
double BezierDist2(double ax, double ay, double bx, double by)
{
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

double BezierDist2(Gdiplus::PointF a, Gdiplus::PointF b)
{
    return BezierDist2(a.X, a.Y, b.X, b.Y);
}

Gdiplus::PointF BezierLerp(Gdiplus::PointF a, Gdiplus::PointF b, double t)
{
    return Gdiplus::PointF((float)(a.X + (b.X - a.X) * t), (float)(a.Y + (b.Y - a.Y) * t));
}

// The pieces of a curve near a point: halves whose control boxes, grown by the tolerance, hold
// the point are halved again until they are small, so only the stretches near the point cost.
struct CurvePiece
{
    // The piece's own control points; t0 and t1 are its stretch of the whole curve's parameter.
    // When CollectNear joins neighbours it extends only t1, so a collected piece's x and y cover
    // just its first part and only the parameters may be used.
    double x[4];
    double y[4];
    double t0;
    double t1;
};

void CollectNear(const CurvePiece& c, Gdiplus::PointF p, double tol, int depth, std::vector<CurvePiece>& out)
{
    const double l = std::min({c.x[0], c.x[1], c.x[2], c.x[3]}),
                 r = std::max({c.x[0], c.x[1], c.x[2], c.x[3]});
    const double t = std::min({c.y[0], c.y[1], c.y[2], c.y[3]}),
                 b = std::max({c.y[0], c.y[1], c.y[2], c.y[3]});
    // A Bézier piece lies within the box of its control points, so a point outside the grown box
    // cannot be near any part of it.
    if (p.X < l - tol || p.X > r + tol || p.Y < t - tol || p.Y > b + tol) return;
    // With the tolerance of 2 used by NearestParam, halving ends at boxes of 0.5 units. The depth
    // limit bounds the recursion when a box does not shrink, as with very large coordinates.
    if (std::max(r - l, b - t) <= tol / 4 || depth >= 30)
    {
        // Neighbouring pieces are one stretch.
        if (!out.empty() && out.back().t1 == c.t0)
            out.back().t1 = c.t1;
        else
            out.push_back(c);
        return;
    }
    CurvePiece left, right;
    esHalveBezier(c, left, right);
    // The left half goes first so that the pieces arrive in rising parameter order; joining
    // neighbours compares only with the last piece collected.
    CollectNear(left, p, tol, depth + 1, out);
    CollectNear(right, p, tol, depth + 1, out);
}
} // namespace

// The tangential offset f at one parameter: its size and its sign class (0 when below 1 unit).
// Where the tangent direction vanishes there is no offset to take: `none` is set.
struct esSnapBezier3::Offset
{
    // Positive when the curve point lies ahead of the perpendicular's foot in the direction of
    // rising t, negative when it lies behind.
    double f = 0;
    int cls = 0;
    int none = 0;
};

esSnapBezier3::esSnapBezier3(const Gdiplus::PointF p[4], Gdiplus::Matrix* m) : esSnapLine(0x2000)
{
    pts = new Gdiplus::PointF[4]{p[0], p[1], p[2], p[3]};
    // The points are mapped before Init, because the coefficients are computed from them.
    if (m && !m->IsIdentity()) m->TransformPoints(pts, 4);
    Init();
}

esSnapBezier3::esSnapBezier3(const POINT p[4], Gdiplus::Matrix* m) : esSnapLine(0x2000)
{
    pts = new Gdiplus::PointF[4];
    for (int i = 0; i < 4; i++)
        pts[i] = Gdiplus::PointF((float)p[i].x, (float)p[i].y);
    if (m && !m->IsIdentity()) m->TransformPoints(pts, 4);
    Init();
}

void esSnapBezier3::Init()
{
    kind = ES_SNAP_KIND_BEZIER;
    // Two different cubic curves cross in at most nine points; AddCrossPoint stops at the same
    // number.
    crosses = new Gdiplus::PointF[9];
    // The coefficients are stored highest power first, x in 0 to 3 and y in 4 to 7, while
    // MakeParams hands them out rising, hence the reversed order.
    esBezier3::MakeParams(pts, coef[3], coef[2], coef[1], coef[0], coef[7], coef[6], coef[5], coef[4],
                          nullptr);
}

esSnapBezier3::~esSnapBezier3()
{
    delete[] crosses;
}

// t is not limited to 0..1: beyond the ends this follows the cubic's continuation, which
// GetOnLinePoint and the tangent roots just outside an end rely on.
Gdiplus::PointF esSnapBezier3::GetCurvePoint(double t) const
{
    const double x = ((coef[0] * t + coef[1]) * t + coef[2]) * t + coef[3];
    const double y = ((coef[4] * t + coef[5]) * t + coef[6]) * t + coef[7];
    return Gdiplus::PointF((float)x, (float)y);
}

void esSnapBezier3::GetParams(double& ax, double& bx, double& cx, double& dx, double& ay, double& by,
                              double& cy, double& dy) const
{
    ax = coef[0], bx = coef[1], cx = coef[2], dx = coef[3];
    ay = coef[4], by = coef[5], cy = coef[6], dy = coef[7];
}

void esSnapBezier3::OnDraw(egGraphics* g)
{
    if (!g) return;
    const UINT state = g->Save();
    Gdiplus::GraphicsPath path;
    path.AddBezier(Gdiplus::Point((INT)pts[0].X, (INT)pts[0].Y), Gdiplus::Point((INT)pts[1].X, (INT)pts[1].Y),
                   Gdiplus::Point((INT)pts[2].X, (INT)pts[2].Y),
                   Gdiplus::Point((INT)pts[3].X, (INT)pts[3].Y));
    DrawFeedbackPath(g, &path);
    g->Restore(state);
}

int esSnapBezier3::IsEqual(esSnapObj* other) const
{
    if (!other || other->kind != kind) return 0;
    const Gdiplus::PointF* o = static_cast<const esSnapBezier3*>(other)->pts;
    auto same = [](const Gdiplus::PointF& a, const Gdiplus::PointF& b)
    { return std::fabs(a.X - b.X) < 1e-5 && std::fabs(a.Y - b.Y) < 1e-5; };
    // The same curve drawn from its other end also counts as equal, so the points are compared in
    // both orders.
    int forward = 1, backward = 1;
    for (int i = 0; i < 4; i++)
    {
        forward &= same(pts[i], o[i]);
        backward &= same(pts[i], o[3 - i]);
    }
    return forward || backward;
}

esSnapObj* esSnapBezier3::Clone(Gdiplus::Matrix* m) const
{
    // The copy gets its own points and coefficients, computed after m is applied, and an empty set
    // of crossings. The caller receives a new object.
    return new esSnapBezier3(pts, m);
}

int esSnapBezier3::GetWidenGraphs(zTypedPtrArray<esSnapObj>&, float)
{
    // The offset of a cubic is in general not a cubic, so none is offered. The 0 sends
    // esGraph::Get2QCircle_ to its step-by-step refinement, which uses GetContactPoint instead.
    return 0;
}

// ------------------------------------------------------------------------------ contact point

int esSnapBezier3::IsStraight() const
{
    return std::fabs(esGraph::GetCross(pts[1], pts[0], pts[3])) < 1e-5 &&
           std::fabs(esGraph::GetCross(pts[2], pts[0], pts[3])) < 1e-5;
}

esSnapBezier3::Offset esSnapBezier3::OffsetAt(Gdiplus::PointF pt, double t) const
{
    const Gdiplus::PointF a = BezierLerp(pts[0], pts[1], t), b = BezierLerp(pts[1], pts[2], t),
                          c = BezierLerp(pts[2], pts[3], t);
    // Repeated interpolation: q0 and q1 span the tangent at t, and the curve point lies between
    // them.
    const Gdiplus::PointF q0 = BezierLerp(a, b, t), q1 = BezierLerp(b, c, t), at = BezierLerp(q0, q1, t);
    Offset o;
    const double dx = (double)q1.X - q0.X, dy = (double)q1.Y - q0.Y;
    if (dx == 0 && dy == 0)
    {
        o.none = 1;
        return o;
    }
    // The perpendicular from pt meets the curve at a right angle where its foot on the tangent
    // falls on the curve point. With a tangent along x, curve point (10,0) and pt (4,7), the foot
    // is (4,0) and the offset is +6.
    const Gdiplus::PointF foot = esGraph::GetVertFoot(q0, q1, pt);
    o.f = std::sqrt(BezierDist2(at, foot));
    // Dividing by the larger component avoids a zero or tiny divisor; only the sign of the result
    // is used.
    const double along =
        std::fabs(dx) > std::fabs(dy) ? ((double)at.X - foot.X) / dx : ((double)at.Y - foot.Y) / dy;
    if (along <= 0) o.f = -o.f;
    o.cls = std::fabs(o.f) < 1 ? 0 : (o.f > 0 ? 1 : -1);
    return o;
}

int esSnapBezier3::GetContactPoint(Gdiplus::PointF pt, Gdiplus::PointF& out, Gdiplus::Matrix* m) const
{
    if (IsStraight()) return GetLineFoot(pts[0], pts[3], pt, &out, m);
    // Scan for changes of the offset's sign class.
    std::vector<double> candidates;
    // Marks a start where the tangent vanishes, as when the first two control points coincide.
    // Without it the first real class would look like a change.
    const int unknown = INT_MIN;
    auto classAt = [&](double t, int previous)
    {
        const Offset o = OffsetAt(pt, std::min(t, 1.0));
        // Where the tangent vanishes the class stays what it was: no crossing is recorded there.
        return o.none ? previous : o.cls;
    };
    double t = 0;
    int prev = classAt(0, unknown), prevRecorded = 0;
    if (prev == 0)
    {
        candidates.push_back(0);
        prevRecorded = 1;
    }
    while (t < 1)
    {
        // Steps of 0.05 add up with rounding errors, so t may pass 1 slightly; classAt and the
        // recorded candidate limit it.
        t += 0.05;
        const int cls = classAt(t, prev);
        // A contact that lands on a sample shows two changes, for example 1, 0, −1. The second is
        // skipped because the first has just been recorded.
        if (prev != unknown && cls != prev && !prevRecorded)
        {
            candidates.push_back(std::min(t, 1.0));
            prevRecorded = 1;
        }
        else
            prevRecorded = 0;
        prev = cls;
    }
    while (!candidates.empty())
    {
        // Candidates are tried from the nearest to the incoming out. It is written only just
        // before a successful return, so the hint stays intact while candidates fail.
        size_t pick = 0;
        for (size_t i = 1; i < candidates.size(); i++)
            if (BezierDist2(GetCurvePoint(candidates[i]), out) <
                BezierDist2(GetCurvePoint(candidates[pick]), out))
                pick = i;
        const double c = candidates[pick];
        candidates.erase(candidates.begin() + (long)pick);
        // A candidate is the right end of the scan step in which the class changed, so the
        // crossing is sought in the 0.05 before it.
        double lo = std::max(c - 0.05, 0.0), hi = std::min(c, 1.0);
        Offset olo = OffsetAt(pt, lo), ohi = OffsetAt(pt, hi);
        if (olo.none || ohi.none) continue;
        // An end within one unit of contact is good enough; when both are, the lower one is taken.
        if (olo.cls == 0 || ohi.cls == 0)
        {
            out = GetCurvePoint(olo.cls != 0 ? hi : lo);
            return 1;
        }
        // Without opposite signs there is no crossing to close in on, and the next candidate gets
        // its turn.
        if (olo.cls == ohi.cls) continue;
        for (int step = 0; step < 10; step++)
        {
            // Both ends have an offset of at least 1 here, so the divisor cannot be zero. With
            // offsets 3 at 0.40 and −1 at 0.45 the new parameter is 0.4375, three quarters of the
            // way.
            const double mid = lo + (hi - lo) * std::fabs(olo.f) / (std::fabs(olo.f) + std::fabs(ohi.f));
            const Offset om = OffsetAt(pt, mid);
            if (om.none) break;
            if (om.cls == 0)
            {
                out = GetCurvePoint(mid);
                return 1;
            }
            // False position: the end of the mid's class moves, while that brings the offset down.
            Offset& end = om.cls == olo.cls ? olo : ohi;
            // An offset that no longer shrinks gives this candidate up; the outer loop goes on
            // with the next.
            if (std::fabs(om.f) >= std::fabs(end.f)) break;
            (om.cls == olo.cls ? lo : hi) = mid;
            // end refers to olo or ohi, so the stored offset stays in step with the parameter just
            // moved.
            end = om;
        }
    }
    return 0;
}

// ------------------------------------------------------------------------------ nearest point

int esSnapBezier3::GetOnLinePoint(Gdiplus::PointF& pt)
{
    // The middle of the curve is the first result to beat, so there is an answer even when no
    // sample is nearer.
    Gdiplus::PointF best = GetCurvePoint(0.5);
    double m = BezierDist2(best, pt), w = std::sqrt(m);
    double lo = 0, hi = 1;
    int n = 20;
    // Each pass comes at least a unit nearer; the cap bounds the walk along the cubic past an end
    // towards a far point, and non-finite input.
    for (int pass = 0; pass < 200; pass++)
    {
        const double step = (hi - lo) / n;
        double bestD = m, v = 0;
        int improved = 0;
        // The upper end of the range is not sampled; later, finer ranges approach it.
        for (int i = 0; i < n; i++)
        {
            const double s = lo + i * step;
            const double d = BezierDist2(GetCurvePoint(s), pt);
            if (d < bestD)
            {
                bestD = d;
                v = s;
                improved = 1;
            }
        }
        if (!improved) break;
        best = GetCurvePoint(v);
        const double nw = std::sqrt(bestD);
        // The better point has already been taken; only the next pass is dropped when the gain was
        // below one unit.
        if (w - nw < 1) break;
        m = bestD;
        w = nw;
        // The next range reaches one step to either side of the best sample. A hit at 0.30 with
        // step 0.05 gives 0.25 to 0.35, sampled in steps of 0.01.
        lo = v - step;
        hi = v + step;
        n = 10;
    }
    pt = best;
    return 1;
}

// ----------------------------------------------------------------------------------- tangent

int esSnapBezier3::GetTangentPoint(Gdiplus::PointF pt, Gdiplus::PointF& out)
{
    const esBezier3 curve(pts);
    double t = 0;
    // Within 5 units pt counts as lying on the curve, and t receives its parameter there.
    if (curve.IsPtInLine(pt, t, 5.0))
    {
        // On the curve: the tangent there, through the split's nearest control point that lies
        // clearly away from the split point.
        const std::unique_ptr<Gdiplus::PointF[]> half(esGraph::SegmentBezier(pts, (float)t));
        // The split gives seven points, two cubics that share point 3.
        const Gdiplus::PointF s = half[3];
        double dA = 0, dB = 0;
        int hasA = 0, hasB = 0;
        Gdiplus::PointF a, b;
        // Goes outwards from the split point and passes over control points within 5 units (25
        // squared), whose direction would be unreliable. At t = 0 the whole first half collapses
        // onto the split point and gives none.
        for (int i : {2, 1, 0})
            if (BezierDist2(half[i], s) > 25)
            {
                a = half[i], dA = BezierDist2(half[i], s), hasA = 1;
                break;
            }
        for (int i : {4, 5, 6})
            if (BezierDist2(half[i], s) > 25)
            {
                b = half[i], dB = BezierDist2(half[i], s), hasB = 1;
                break;
            }
        Gdiplus::PointF chosen;
        // Of the two sides the farther control point is used, as it fixes the direction better.
        if (hasA && (!hasB || dA > dB))
            chosen = a;
        else if (hasB)
            chosen = b;
        else
            return 0;
        if (std::fabs(chosen.X - pt.X) < 1e-5 && std::fabs(chosen.Y - pt.Y) < 1e-5) return 0;
        double la = 0, lb = 0, lc = 0;
        if (!esGraph::GetLineEquation(pt, chosen, la, lb, lc)) return 0;
        esEntersect cut(2.0);
        // A circle about pt cuts the tangent once on either side of pt. The incoming out decides
        // which side is returned.
        if (cut.LineWithCircle(la, lb, lc, pt.X, pt.Y, 10000) != 2) return 0;
        const Gdiplus::PointF p0 = cut.GetResult(0), p1 = cut.GetResult(1);
        out = BezierDist2(p1, out) <= BezierDist2(p0, out) ? p1 : p0;
        return 1;
    }
    // Off the curve: the parameters where the tangent passes through pt solve a quartic.
    const double U[2] = {-coef[0], -coef[4]}, V[2] = {-2 * coef[1] / 3, -2 * coef[5] / 3},
                 W[2] = {-coef[2] / 3, -coef[6] / 3};
    // D, E and F are the terms of pt minus the point q1 of OffsetAt, which also lies on the
    // tangent. The tangent passes through pt when the cross product of this with the derivative is
    // zero. Both factors are quadratic in t, hence a quartic.
    const double D[2] = {(double)pt.X - pts[1].X, (double)pt.Y - pts[1].Y};
    const double E[2] = {2.0 * ((double)pts[1].X - pts[2].X), 2.0 * ((double)pts[1].Y - pts[2].Y)};
    const double F[2] = {2.0 * pts[2].X - pts[3].X - pts[1].X, 2.0 * pts[2].Y - pts[3].Y - pts[1].Y};
    const double c4 = U[0] * F[1] - U[1] * F[0];
    const double c3 = U[0] * E[1] + V[0] * F[1] - V[1] * F[0] - U[1] * E[0];
    const double c2 = V[0] * E[1] + U[0] * D[1] + W[0] * F[1] - W[1] * F[0] - V[1] * E[0] - U[1] * D[0];
    const double c1 = V[0] * D[1] + W[0] * E[1] - W[1] * E[0] - V[1] * D[0];
    const double c0 = W[0] * D[1] - W[1] * D[0];
    esResolver roots;
    if (!roots.GetRoots(c4, c3, c2, c1, c0)) return 0;
    // A touching parameter just outside an end counts, unless that end has no tangent of its own.
    const double lo = (pts[0].X == pts[1].X && pts[0].Y == pts[1].Y) ? 0.00001 : -0.00001;
    const double hi = (pts[2].X == pts[3].X && pts[2].Y == pts[3].Y) ? 0.99999 : 1.00001;
    int found = 0;
    Gdiplus::PointF best;
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        const double r = roots.GetRoot(i);
        // Without its own tangent an end makes the derivative zero and so always solves the
        // quartic; the narrowed limits keep that false root out.
        if (r < lo || r > hi) continue;
        const Gdiplus::PointF p = GetCurvePoint(r);
        if (!found || BezierDist2(p, out) < BezierDist2(best, out)) best = p, found = 1;
    }
    if (!found) return 0;
    // Assigned after the loop, because the loop still compares each point with the incoming out.
    out = best;
    return 1;
}

// -------------------------------------------------------------------------------- crossings

void esSnapBezier3::AddCrossPoint(float x, float y)
{
    // Crossings beyond the buffer's nine places are dropped.
    if (count >= 9) return;
    // Only exactly equal coordinates count as a repeat; two results that differ by rounding are
    // both kept.
    for (int i = 0; i < count; i++)
        if (crosses[i].X == x && crosses[i].Y == y) return;
    crosses[count++] = Gdiplus::PointF(x, y);
}

void esSnapBezier3::IntersectLine(const Gdiplus::PointF* ends)
{
    if (!ends) return;
    esEntersect cut(2.0);
    const int n = cut.LineWithBezier(ends[0].X, ends[0].Y, ends[1].X, ends[1].Y, coef[3], coef[2], coef[1],
                                     coef[0], coef[7], coef[6], coef[5], coef[4]);
    // The kernel cuts the segment's whole line; a crossing past the segment's ends is none, as
    // for the line and circle targets.
    const double dx = (double)ends[1].X - ends[0].X, dy = (double)ends[1].Y - ends[0].Y;
    for (int i = 0; i < n; i++)
    {
        const Gdiplus::PointF q = cut.GetResult(i);
        // The position along the segment, 0 at the first end and 1 at the second, measured on the
        // longer axis. The margin of 1e-4 is 0.1 units on a segment of 1000. A segment of no
        // length gives no finite position and so no crossing.
        const double along = std::fabs(dx) > std::fabs(dy) ? (q.X - ends[0].X) / dx : (q.Y - ends[0].Y) / dy;
        if (along > -1e-4 && along < 1.0001) AddCrossPoint(q.X, q.Y);
    }
}

void esSnapBezier3::SelfIntersect()
{
    const double ax = coef[0], bx = coef[1], cx = coef[2], ay = coef[4], by = coef[5], cy = coef[6];
    // For a crossing, x(s) = x(u) and y(s) = y(u) with s ≠ u. Dividing both by s − u and
    // eliminating the cubic terms leaves p·(s + u) + q = 0.
    const double p = bx * ay - by * ax, q = cx * ay - cy * ax;
    // With the cubic and quadratic parts parallel the sum s + u is not determined, and no crossing
    // is reported.
    if (std::fabs(p) < 1e-5) return;
    // The two parameters s and u of the crossing sum to −k.
    const double k = q / p;
    esResolver roots;
    // This is x(s) = x(u) with u = −k − s put in. One of its roots is the trivial s = u = −k/2,
    // which the 1e-4 test below discards.
    roots.GetRoots(2 * ax, 3 * ax * k, 3 * ax * k * k - 2 * bx * k + 2 * cx,
                   ax * k * k * k - bx * k * k + cx * k);
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        const double s = roots.GetRoot(i), u = -k - s;
        if (std::fabs(s - u) > 1e-4 && s >= 0 && s <= 1 && u >= 0 && u <= 1)
        {
            const Gdiplus::PointF c = GetCurvePoint(s);
            AddCrossPoint(c.X, c.Y);
            // s and u are both roots and name the same point, so the first that fits is enough.
            return;
        }
    }
}

void esSnapBezier3::IntersectLineEquation(esSnapBezier3* into, double e, double a, double b) const
{
    esResolver roots;
    // The line is b·x − a·y = e with direction (a, b); putting in this curve's cubic leaves a
    // cubic in t. For direction (1,0) through (3,5), e is −5 and the roots are where y = 5.
    roots.GetRoots(b * coef[0] - a * coef[4], b * coef[1] - a * coef[5], b * coef[2] - a * coef[6],
                   b * coef[3] - a * coef[7] - e);
    for (int i = 0; i < roots.GetRootCount(); i++)
    {
        const double t = roots.GetRoot(i);
        if (t < 0 || t > 1) continue;
        const Gdiplus::PointF p = GetCurvePoint(t);
        // The points go to the target that will report them, which may not be the curve being
        // solved.
        into->AddCrossPoint(p.X, p.Y);
    }
}

int esSnapBezier3::NearestParam(Gdiplus::PointF p, double& t) const
{
    CurvePiece whole;
    for (int i = 0; i < 4; i++)
        whole.x[i] = pts[i].X, whole.y[i] = pts[i].Y;
    whole.t0 = 0, whole.t1 = 1;
    std::vector<CurvePiece> near;
    CollectNear(whole, p, 2.0, 0, near);
    // t stays as it was when no part of the curve is near; IntersectBezier relies on this for its
    // preset markers.
    if (near.empty()) return 0;
    double bestD = -1, bestT = 0;
    for (const CurvePiece& piece : near)
    {
        double lo = piece.t0, hi = piece.t1;
        // From here lo is the nearer end, not the lower one, so it can be the larger parameter.
        if (BezierDist2(GetCurvePoint(hi), p) < BezierDist2(GetCurvePoint(lo), p)) std::swap(lo, hi);
        double d = BezierDist2(GetCurvePoint(lo), p);
        // Each round halves the stretch towards the nearer end, and lo keeps the best parameter so
        // far.
        for (int step = 0; step < 20; step++)
        {
            const double mid = (lo + hi) / 2, dm = BezierDist2(GetCurvePoint(mid), p);
            if (dm < d)
            {
                lo = mid;
                d = dm;
            }
            else
                hi = mid;
        }
        if (bestD < 0 || d < bestD) bestD = d, bestT = lo;
    }
    t = bestT;
    return 1;
}

namespace
{
// The direction of a straight curve: the first of its coefficient vectors (cubic, quadratic,
// linear) that is not null, when all three are parallel. 0 for a curve that bends, or one that
// is a single point.
int StraightDirection(const double* c, double& a, double& b)
{
    const double v[3][2] = {{c[0], c[4]}, {c[1], c[5]}, {c[2], c[6]}};
    for (int i = 0; i < 3; i++)
        for (int j = i + 1; j < 3; j++)
            if (v[i][0] * v[j][1] - v[i][1] * v[j][0] != 0) return 0;
    // For (0,0), (10,0), (20,0), (30,0) the cubic and quadratic vectors are null and the linear
    // one gives the direction (30,0).
    for (int i = 0; i < 3; i++)
        if (v[i][0] != 0 || v[i][1] != 0)
        {
            a = v[i][0], b = v[i][1];
            return 1;
        }
    return 0;
}
} // namespace

void esSnapBezier3::IntersectBezier(const esSnapBezier3* other)
{
    const double* o = other->coef;
    // A straight curve is its line: the other curve's parameter is solved on it. Its direction is
    // taken from whichever coefficient carries it, since a straight curve with evenly spaced
    // control points has no cubic or quadratic part.
    double a = 0, b = 0;
    if (StraightDirection(o, a, b))
    {
        IntersectLineEquation(this, o[3] * b - o[7] * a, a, b);
        return;
    }
    if (StraightDirection(coef, a, b))
    {
        // The other curve's parameter is solved here, but the crossings are still collected in
        // this target, the one that reports.
        other->IntersectLineEquation(this, coef[3] * b - coef[7] * a, a, b);
        return;
    }
    // Coincidence: when one curve lies on the other between two common points, they overlap
    // there and have no crossings.
    double pT0 = -1, pT1 = -1, pO0 = -1, pO1 = -1, t = 0;
    const int start = other->NearestParam(pts[0], t);
    if (start) pO0 = t, pT0 = 0;
    const int finish = other->NearestParam(pts[3], t);
    if (finish) pO1 = t, pT1 = 1;
    // Neither end of this curve lies on the other, but the other may lie within this one, so its
    // ends are tried instead.
    if (!start && !finish)
    {
        if (NearestParam(other->pts[0], t)) pT0 = t, pO0 = 0;
        if (NearestParam(other->pts[3], t)) pT1 = t, pO1 = 1;
    }
    else if (!start)
    {
        // The marker 2 lies above any parameter, so an end that is not found loses the comparison.
        // With 0.3 for the first end and no last end, pT0 becomes 0.3.
        double first = 2, last = 2;
        NearestParam(other->pts[0], first);
        NearestParam(other->pts[3], last);
        // The end farther from the known finish is taken, and one that falls on the finish itself
        // is refused, as it would give no stretch.
        if (last > first && first != pT1)
            pT0 = first, pO0 = 0;
        else if (last < first && last != pT1)
            pT0 = last, pO0 = 1;
    }
    else if (!finish)
    {
        // The mirror case: −1 lies below any parameter, and the larger one is taken.
        double first = -1, last = -1;
        NearestParam(other->pts[0], first);
        NearestParam(other->pts[3], last);
        if (first > last && first != pT0)
            pT1 = first, pO1 = 0;
        else if (first < last && last != pT0)
            pT1 = last, pO1 = 1;
    }
    // Equal values of −1 mean that no common points were found, and the search goes on to the
    // chords.
    if (pO0 != pO1)
    {
        if (pT0 >= 0 && pT1 >= 0 && pT0 != pT1)
        {
            int all = 1;
            // Nine points inside the shared stretch must lie near the other curve. Between 0.3 and
            // 1 they are 0.37, 0.44 and so on to 0.93. A single miss means the curves part there,
            // so crossings are searched.
            for (int i = 1; i <= 9 && all; i++)
                all = other->NearestParam(GetCurvePoint(pT0 + i * (pT1 - pT0) / 10), t);
            if (all) return;
        }
    }
    else if (pO0 >= 0)
        return;
    // Chords: the other curve's crossings with each of fifty chords of this one.
    Gdiplus::PointF from = pts[0];
    for (int j = 1; j <= 50; j++)
    {
        const Gdiplus::PointF to = GetCurvePoint(0.02 * j);
        const double dx = (double)to.X - from.X, dy = (double)to.Y - from.Y;
        // A chord without length has no direction, and its equation would be zero throughout.
        if (dx != 0 || dy != 0)
        {
            esResolver roots;
            // The chord's line is x·dy − y·dx = from.X·dy − from.Y·dx, solved for the other
            // curve's parameter.
            roots.GetRoots(o[0] * dy - o[4] * dx, o[1] * dy - o[5] * dx, o[2] * dy - o[6] * dx,
                           o[3] * dy - o[7] * dx - (from.X * dy - from.Y * dx));
            for (int i = 0; i < roots.GetRootCount(); i++)
            {
                const double s = roots.GetRoot(i);
                if (s < 0 || s > 1) continue;
                const Gdiplus::PointF q = other->GetCurvePoint(s);
                const double along =
                    std::fabs(dx) > std::fabs(dy) ? ((double)q.X - from.X) / dx : ((double)q.Y - from.Y) / dy;
                // The point lies on the other curve but only on a chord of this one, so it is
                // close to the true crossing rather than exact. Both chord ends count, so a
                // crossing at a joint is not lost between two chords.
                if (along >= 0 && along <= 1) AddCrossPoint(q.X, q.Y);
            }
        }
        from = to;
    }
}

void esSnapBezier3::Report(esSnapManager* mgr, int flag) const
{
    for (int i = 0; i < count; i++)
        mgr->SnapPoint(crosses[i], flag);
}

void esSnapBezier3::SnapIntersection(esSnapObj* other, esSnapManager* mgr)
{
    // Emptied before any return, so crossings of an earlier call cannot be reported again.
    count = 0;
    if (!mgr) return;
    if (!other)
    {
        // No other target means the curve's crossing with itself. Each pairing has its own snap
        // option, checked before the costly work.
        if (!mgr->IsSnapable(0x800000)) return;
        SelfIntersect();
    }
    else if (other->kind == ES_SNAP_KIND_CIRCLE)
    {
        // The circle finds its crossings with a curve itself.
        if (mgr->IsSnapable(0x200000)) static_cast<esSnapLine*>(other)->SnapIntersection(this, mgr);
        // The circle was given the manager and this buffer is empty, so there is nothing to report
        // here.
        return;
    }
    else if (other->kind == ES_SNAP_KIND_LINE)
    {
        if (!mgr->IsSnapable(0x40000)) return;
        IntersectLine(static_cast<esSnapLine*>(other)->pts);
    }
    else if (other->kind == ES_SNAP_KIND_BEZIER)
    {
        if (!mgr->IsSnapable(0x400000)) return;
        IntersectBezier(static_cast<esSnapBezier3*>(other));
    }
    else
        return;
    // Crossings asked for as such are reported with 32, those from SnapOnLine with 512.
    Report(mgr, 32);
}

void esSnapBezier3::SnapOnLine(esSnapLine* line, esSnapManager* mgr)
{
    count = 0;
    if (!line || !mgr) return;
    // No snap option is checked on this path, unlike in SnapIntersection.
    IntersectLine(line->pts);
    Report(mgr, 512);
}
