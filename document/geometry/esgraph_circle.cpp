// Circles from geometric conditions: through three points, touching three lines, touching three
// snap targets, and of a given radius touching two. The snap manager builds the tangent circle
// tools on these.
#include "document/geometry/esgraph.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "base/zarray.h"
#include "document/geometry/esentersect.h"
#include "document/geometry/essnapbezier3.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapitem.h"
#include "document/geometry/essnapobj.h"

using Gdiplus::PointF;

namespace
{
// Finds circle centres and radii from points, lines or snap targets, and hands the crossings of
// two targets to a callback. The three-target solver alternates between fitting a circle through
// three points and asking each target for a fresh contact point. The two-target solver crosses the
// targets' offsets through GetIntersect_, or refines step by step when a target has no offsets.
// The line solver and the two-target solver also read the incoming centre, which selects the side
// or the solution. Solvers return 1 or 0, and the iterative ones may have moved the centre even
// when they return 0.
double CircleDist(PointF a, PointF b)
{
    return std::hypot((double)a.X - b.X, (double)a.Y - b.Y);
}

PointF CircleMiddle(PointF a, PointF b)
{
    return PointF((float)(((double)a.X + b.X) / 2), (float)(((double)a.Y + b.Y) / 2));
}

// A line through its two points, normalised: a·x + b·y + k is the signed distance.
struct CircleLine
{
    double a, b, k;
    double At(double x, double y) const { return a * x + b * y + k; }
};

// The crossings of the two targets' offsets at distance r, in the order found.
void CircleOffsetCrossings(esSnapObj* a, esSnapObj* b, float r, std::vector<PointF>& out, bool& offsets)
{
    zTypedPtrArray<esSnapObj> la, lb;
    // False means that a target cannot supply offsets, which differs from offsets that never meet:
    // Get2QCircle_ refines only in the first case.
    offsets = a->GetWidenGraphs(la, r) && b->GetWidenGraphs(lb, r);
    if (!offsets) return;
    // A point at distance r from both targets is the centre of a circle of radius r touching both,
    // so each pair of offsets is crossed.
    for (unsigned i = 0; i < la.GetCount(); i++)
        for (unsigned j = 0; j < lb.GetCount(); j++)
            esGraph::GetIntersect_(la[i], lb[j], [&out](const esEntersect& cut) {
                // The points are copied out because the engine object lives only during the
                // callback.
                for (unsigned k = 0; k < cut.GetCount(); k++) out.push_back(cut.GetResult(k));
            });
}

// The two-target refinement: each contact point is moved r toward the centre and the centre
// takes both corrections. A contact point on the centre itself gives no direction: no circle.
int CircleRefineTwo(esSnapObjs* s, PointF& c, float r)
{
    PointF q[3];
    // The stored points seed q because a target may read its output point as a hint: the Bézier
    // target tries the candidate nearest to it first.
    s->GetPts(q);
    int stall = 0;
    double previous = 0;
    for (int step = 0; step < 50; step++)
    {
        double worst = 0;
        for (int m = 0; m < 2; m++)
        {
            esSnapObj* obj = s->GetObj(m);
            if (!obj || !obj->GetContactPoint(c, q[m], nullptr)) return 0;
            const double d = CircleDist(c, q[m]);
            // A NaN has to stop here: std::max would keep the old worst value and the round would
            // look converged.
            if (d == 0 || !std::isfinite(d)) return 0;
            worst = std::max(worst, std::fabs(d - r));
            // This is the centre that would suit target m alone. With contact (0,0), centre (0,8)
            // and r = 10 it is (0,10).
            q[m] = PointF((float)(q[m].X + ((double)c.X - q[m].X) * r / d),
                          (float)(q[m].Y + ((double)c.Y - q[m].Y) * r / d));
        }
        if (worst < 0.1) return 1;
        // Progress means at least a tenth off the worst miss. The first round compares with 0 and
        // sets the count to 1, so two poor rounds in a row bring it to 3 and end the search.
        if (worst < 0.9 * previous)
            stall = 1;
        else if (++stall >= 3)
            return 0;
        previous = worst;
        // The same as c + (q[0] − c) + (q[1] − c), the sum of both corrections.
        c = PointF((float)((double)q[0].X + q[1].X - c.X), (float)((double)q[0].Y + q[1].Y - c.Y));
    }
    return 0;
}
} // namespace

int esGraph::GetCircleOrg_For3P(const PointF* p, PointF& c)
{
    // Equal distances to p[0] and p[1], and to p[0] and p[2], give two linear equations once the
    // squares cancel. Their determinant is eight times the signed triangle area, so it vanishes
    // for points on one line.
    const double g = 2.0 * ((double)p[1].X - p[0].X), m = 2.0 * ((double)p[1].Y - p[0].Y);
    const double l = 2.0 * ((double)p[2].X - p[0].X), h = 2.0 * ((double)p[2].Y - p[0].Y);
    const double o = g * h - l * m;
    auto same = [](PointF a, PointF b) { return a.X == b.X && a.Y == b.Y; };
    if (std::fabs(o) < 1e-7)
    {
        // Two coinciding points: the distinct two are the ends of a diameter.
        if (same(p[0], p[1]))
            c = CircleMiddle(p[0], p[2]);
        else if (same(p[1], p[2]))
            c = CircleMiddle(p[0], p[1]);
        else if (same(p[0], p[2]))
            c = CircleMiddle(p[1], p[2]);
        else
            return 0;
        return 1;
    }
    const double sq0 = (double)p[0].X * p[0].X + (double)p[0].Y * p[0].Y;
    const double F = (double)p[1].X * p[1].X + (double)p[1].Y * p[1].Y - sq0;
    const double G = (double)p[2].X * p[2].X + (double)p[2].Y * p[2].Y - sq0;
    // Cramer's rule. For (0,0), (10,0), (0,10): g = h = 20, m = l = 0, o = 400, F = G = 100, and
    // the centre is (5,5).
    c = PointF((float)((h * F - m * G) / o), (float)((g * G - l * F) / o));
    return 1;
}

// l holds six points, two per line. The centre on entry must lie on the wanted side of each line;
// c and r are written only on success.
int esGraph::GetCircle_Fro3Line(const PointF* l, PointF& c, float& r)
{
    CircleLine lines[3];
    for (int i = 0; i < 3; i++)
    {
        const PointF p1 = l[2 * i], p2 = l[2 * i + 1];
        const double len = CircleDist(p1, p2);
        if (len == 0) return 0;
        CircleLine& e = lines[i];
        // The direction turned by a quarter and scaled to length 1. From (0,0) to (10,0) it gives
        // a = 0, b = −1, so (3,5) lies at −5 until the sign flip below.
        e.a = ((double)p2.Y - p1.Y) / len;
        e.b = ((double)p1.X - p2.X) / len;
        e.k = -(e.a * p1.X + e.b * p1.Y);
        // The incoming centre lies on the positive side of every line.
        if (e.At(c.X, c.Y) < 0) e = CircleLine{-e.a, -e.b, -e.k};
    }
    // e1 = e2 and e1 = e3: two linear equations in the centre.
    const double a1 = lines[0].a - lines[1].a, b1 = lines[0].b - lines[1].b, k1 = lines[1].k - lines[0].k;
    const double a2 = lines[0].a - lines[2].a, b2 = lines[0].b - lines[2].b, k2 = lines[2].k - lines[0].k;
    const double det = a1 * b2 - a2 * b1;
    // Happens when two lines have the same normal after the flips: they are parallel with the
    // centre on the same side of both.
    if (std::fabs(det) < 1e-5) return 0;
    const double x = (k1 * b2 - k2 * b1) / det, y = (a1 * k2 - a2 * k1) / det;
    // The equations also accept three equal negative distances, which would put the centre on the
    // far side of the lines.
    for (const CircleLine& e : lines)
        if (e.At(x, y) < 0) return 0;
    const double radius = lines[0].At(x, y);
    if (std::fabs(radius) < 10) return 0;
    c = PointF((float)x, (float)y);
    r = (float)std::fabs(radius);
    return 1;
}

int esGraph::Get3QCircle(esSnapObjs* s, PointF& c, float& r)
{
    if (!s || s->GetCount() != 3) return 0;
    PointF q[3];
    s->GetPts(q);
    for (int step = 0; step < 101; step++)
    {
        // This overwrites c at once, so the search starts from the targets' stored points and not
        // from the caller's centre.
        if (!GetCircleOrg_For3P(q, c)) return 0;
        double d[3];
        for (int k = 0; k < 3; k++)
        {
            esSnapObj* obj = s->GetObj(k);
            if (!obj || !obj->GetContactPoint(c, q[k], nullptr)) return 0;
            d[k] = CircleDist(c, q[k]);
        }
        // The contacts are handed back to the targets only when the three distances agree within
        // 0.1; the radius is their mean.
        if (std::max({d[0], d[1], d[2]}) - std::min({d[0], d[1], d[2]}) < 0.1)
        {
            s->ResetPoints(q);
            r = (float)((d[0] + d[1] + d[2]) / 3);
            return 1;
        }
    }
    return 0;
}

int esGraph::Get2QCircle_(esSnapObjs* s, PointF& c, float r)
{
    if (!s || s->GetCount() != 2 || !s->GetObj(0) || !s->GetObj(1)) return 0;
    std::vector<PointF> found;
    bool offsets = false;
    CircleOffsetCrossings(s->GetObj(0), s->GetObj(1), r, found, offsets);
    if (!offsets) return CircleRefineTwo(s, c, r);
    if (found.empty()) return 0;
    // Several circles can fit, and the one nearest the incoming centre wins. On a tie the first
    // found stays.
    PointF best = found[0];
    for (const PointF& p : found)
        if (CircleDist(p, c) < CircleDist(best, c)) best = p;
    c = best;
    return 1;
}

void esGraph::GetIntersect_(esSnapObj* a, esSnapObj* b, const std::function<void(const esEntersect&)>& f)
{
    if (!a || !b || !f) return;
    // Ordering by kind lets each mixed pair be handled once, with the line as a. The callback is
    // not told about the swap.
    if (b->type() < a->type()) std::swap(a, b);
    esEntersect cut(2.0);
    const WORD ka = a->type(), kb = b->type();
    int found = 0;
    if (ka == ES_SNAP_KIND_LINE)
    {
        const PointF* p = static_cast<esSnapLine*>(a)->pts;
        if (!p) return;
        if (kb == ES_SNAP_KIND_LINE)
        {
            const PointF* q = static_cast<esSnapLine*>(b)->pts;
            if (q) found = cut.LineWithLine(p, q);
        }
        else if (kb == ES_SNAP_KIND_CIRCLE)
        {
            // A·x + B·y + C = 0 through both points. Only the equation is passed on, so crossings
            // may lie beyond the two points.
            const double A = (double)p[1].Y - p[0].Y, B = (double)p[0].X - p[1].X, C = -A * p[0].X - B * p[0].Y;
            const double* e = static_cast<esSnapCircel*>(b)->conic;
            found = cut.LineWithEllipse(A, B, C, e[0], e[1], e[2], e[3], e[4], e[5]);
        }
        else if (kb == ES_SNAP_KIND_BEZIER)
        {
            // The target keeps the cubic's terms highest first; the engine takes them rising.
            const double* k = static_cast<esSnapBezier3*>(b)->coef;
            found = cut.LineWithBezier(p[0].X, p[0].Y, p[1].X, p[1].Y, k[3], k[2], k[1], k[0], k[7], k[6], k[5], k[4]);
        }
    }
    else if (ka == ES_SNAP_KIND_CIRCLE && kb == ES_SNAP_KIND_CIRCLE)
    {
        const double* e = static_cast<esSnapCircel*>(a)->conic;
        const double* g = static_cast<esSnapCircel*>(b)->conic;
        found = cut.EllipseWithEllipse(e[0], e[1], e[2], e[3], e[4], e[5], g[0], g[1], g[2], g[3], g[4], g[5]);
    }
    // Pairs without a branch above, such as a circle with a Bézier, leave found at 0 and the
    // callback is not called.
    if (found > 0 && cut.GetCount() > 0) f(cut);
}
