// The snap manager's construction queries: each reads the items a construction picked (the
// saved ones in pick order and the one picked in this cycle) and answers the constrained point,
// line, circle or angle mark. A query that needs a pending item of some kind and finds another
// drops it (it was picked wrongly), except the ones that only read the saved items.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>
#include "document/core/epgeometry.h"
#include "base/zarray.h"
#include "document/geometry/esentersect.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapbezier3.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapitem.h"
#include "document/geometry/essnapmath.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"

using Gdiplus::PointF;

namespace snapquery
{
// A null item is answered with null, so the helpers built on this one can be handed an empty item
// list or an empty pending slot directly.
esSnapObj* ObjOf(const esSnapItem* item)
{
    return item ? item->GetObj() : nullptr;
}

bool IsKind(const esSnapItem* item, WORD kind)
{
    return ObjOf(item) && ObjOf(item)->Is(kind);
}

// The kind must match exactly: side, reference and object lines derive from esSnapLine but carry
// other kinds, so they are refused here. A non-null result always has its end points, which is why
// the callers read pts[0] and pts[1] without a test.
esSnapLine* LineOf(const esSnapItem* item)
{
    return IsKind(item, ES_SNAP_KIND_LINE) && static_cast<esSnapLine*>(ObjOf(item))->pts
               ? static_cast<esSnapLine*>(ObjOf(item))
               : nullptr;
}

esSnapCircel* CircleOf(const esSnapItem* item)
{
    return IsKind(item, ES_SNAP_KIND_CIRCLE) ? static_cast<esSnapCircel*>(ObjOf(item)) : nullptr;
}

double Dist(PointF a, PointF b)
{
    return std::hypot((double)a.X - b.X, (double)a.Y - b.Y);
}

// The crossing of the lines through a[0..1] and b[0..1], without a range test; false when their
// directions are parallel.
bool CrossLines(const PointF* a, const PointF* b, PointF& out)
{
    // Solves a[0] + s·d1 = b[0] + t·d2 for s by cross products. For a from (0,0) to (10,0) and b
    // from (5,-5) to (5,5), cross is 100 and s is 0.5, which gives (5,0).
    const double d1x = (double)a[1].X - a[0].X, d1y = (double)a[1].Y - a[0].Y;
    const double d2x = (double)b[1].X - b[0].X, d2y = (double)b[1].Y - b[0].Y;
    const double cross = d1x * d2y - d1y * d2x;
    // The directions are not normalised, so cross grows with both lengths. A segment of length 0
    // gives cross 0 and is refused here too, which keeps the division below defined.
    if (std::fabs(cross) < 1e-5) return false;
    const double s = (((double)b[0].X - a[0].X) * d2y - ((double)b[0].Y - a[0].Y) * d2x) / cross;
    out = PointF((float)(a[0].X + s * d1x), (float)(a[0].Y + s * d1y));
    return true;
}

// The remembered circles belong to the user-interface thread; another thread would race on them.
void CheckOneThread()
{
#ifndef NDEBUG
    // The thread of the first call is taken as the owner, and each later call is compared with it.
    // With NDEBUG defined the function is empty.
    static const std::thread::id owner = std::this_thread::get_id();
    assert(owner == std::this_thread::get_id());
#endif
}

// The results the circle queries fall back on; one for the whole program, as the tools expect.
PointF g_lastCentre2(0, 0);
// Centre and radius are written together after a success, so a fallback gets a matching pair.
// Before the first success they describe a circle of radius 0 at the origin.
PointF g_lastCentre3(0, 0);
float g_lastRadius3 = 0;
} // namespace snapquery

using namespace snapquery;
using snapmath::InverseOf;
using snapmath::Map;

// Foot of pt on the pending line. A pending item that is no plain line is dropped, but a refusal
// by GetContactPoint (for instance pt within 10 units of the line) keeps it, so a later pointer
// position can still succeed.
int esSnapManager::GetVerticalPoint(PointF pt, PointF& out, Gdiplus::Matrix* m)
{
    esSnapLine* line = LineOf(m_pPendingItem);
    if (!line)
    {
        DeletePending();
        return 0;
    }
    if (!line->GetContactPoint(pt, out, m)) return 0;
    line->AddExtendLine(this, out);
    return 1;
}

int esSnapManager::GetTangentPoint(PointF pt, PointF& out)
{
    esSnapCircel* circle = CircleOf(m_pPendingItem);
    if (!circle)
    {
        DeletePending();
        return 0;
    }
    return circle->GetTangentPoint(pt, out);
}

int esSnapManager::GetCurveTangentPoint(PointF pt, PointF& out)
{
    if (!IsKind(m_pPendingItem, ES_SNAP_KIND_BEZIER))
    {
        DeletePending();
        return 0;
    }
    return static_cast<esSnapBezier3*>(ObjOf(m_pPendingItem))->GetTangentPoint(pt, out) ? 1 : 0;
}

// Midpoint of the pending line. A line whose ends coincide is treated like a wrong pick and
// dropped.
int esSnapManager::GetLineCenterPos(PointF& out)
{
    esSnapLine* line = LineOf(m_pPendingItem);
    if (!line || (line->pts[0].X == line->pts[1].X && line->pts[0].Y == line->pts[1].Y))
    {
        DeletePending();
        return 0;
    }
    out = center(line->pts[0], line->pts[1]);
    return 1;
}

// Shared step of GetCVertPoint and GetVLinePoint: io is constrained by the direction q1-q2 and the
// point p. On 0 io keeps the pointer position it came with.
int esSnapManager::GetVertical_Sub(PointF p, PointF q1, PointF q2, PointF& io, Gdiplus::Matrix* m)
{
    Gdiplus::Matrix inv;
    if (!InverseOf(m, inv)) return 0;
    PointF q[4] = {p, q1, q2, io};
    // All four points go through the inverse together, because a matrix with shear or unequal
    // scales does not keep right angles; the perpendicular has to be built in the space before m
    // and mapped back afterwards.
    inv.TransformPoints(q, 4);
    // Coincident points give no direction to be perpendicular to.
    if (q[1].X == q[2].X && q[1].Y == q[2].Y) return 0;
    PointF f = esGraph::GetVertFoot((double)q[2].Y - q[1].Y, -((double)q[2].X - q[1].X), q[0], q[3]);
    Map(m, &f);
    const double dx = (double)f.X - q[0].X, dy = (double)f.Y - q[0].Y;
    if (dx * dx + dy * dy <= 100) return 0;
    io = f;
    return 1;
}

// Passes the midpoint of the first two saved points as the fixed point; GetVLinePoint differs only
// in passing the first saved point itself.
int esSnapManager::GetCVertPoint(PointF& io, Gdiplus::Matrix* m)
{
    if (!m_pItems || !m_pItems->m_pNext) return 0;
    const PointF a = m_pItems->GetPoint(), b = m_pItems->m_pNext->GetPoint();
    return GetVertical_Sub(center(a, b), a, b, io, m);
}

int esSnapManager::GetVLinePoint(PointF& io, Gdiplus::Matrix* m)
{
    if (!m_pItems || !m_pItems->m_pNext) return 0;
    const PointF a = m_pItems->GetPoint(), b = m_pItems->m_pNext->GetPoint();
    return GetVertical_Sub(a, a, b, io, m);
}

// Tells only whether the first saved line and the pending one have different directions.
// CrossLines has no range test, so the crossing may lie beyond both segments. Parallel lines
// answer 0 but leave the pending item in place.
int esSnapManager::IsLineInersction()
{
    esSnapLine* pending = LineOf(m_pPendingItem);
    esSnapLine* first = LineOf(m_pItems);
    if (!pending || !first)
    {
        DeletePending();
        return 0;
    }
    PointF cross;
    return CrossLines(first->pts, pending->pts, cross) ? 1 : 0;
}

int esSnapManager::GetPingPoint(PointF pt, PointF& out, Gdiplus::Matrix* m)
{
    esSnapLine* first = LineOf(m_pItems);
    return first ? first->GetPingPoint(pt, out, m) : 0;
}

// m_lParam is the distance of the parallel; the side is chosen by the incoming a.
int esSnapManager::GetPingLine(PointF& a, PointF& b, Gdiplus::Matrix* m)
{
    esSnapLine* first = LineOf(m_pItems);
    return first ? first->GetPingLine((double)m_lParam, a, b, m) : 0;
}

// Tangent to the pending circle, constrained by the first saved target. Without such a circle the
// result is always 0, but a may still have been moved to the contact point of b on the first
// target, with a guide line when that is a plain line.
int esSnapManager::GetVTangent(PointF& a, PointF& b, Gdiplus::Matrix* m)
{
    esSnapObj* first = ObjOf(m_pItems);
    if (!first) return 0;
    if (esSnapCircel* circle = CircleOf(m_pPendingItem)) return circle->GetVTangent(first, a, b, m) ? 1 : 0;
    DeletePending();
    if (first->GetContactPoint(b, a, m) && first->Is(ES_SNAP_KIND_LINE))
        static_cast<esSnapLine*>(first)->AddExtendLine(this, a);
    return 0;
}

int esSnapManager::GetHTangent(PointF& a, PointF& b, Gdiplus::Matrix* m)
{
    esSnapObj* first = ObjOf(m_pItems);
    if (!first) return 0;
    if (esSnapCircel* circle = CircleOf(m_pPendingItem)) return circle->GetHTangent(first, a, b, m) ? 1 : 0;
    // In this mode both targets are already saved, so a missing circle answers 0 without dropping
    // the pending item.
    if (m_nSnapType == 1)
    {
        // The circle was saved second; without it there is nothing to be tangent to.
        esSnapCircel* circle = m_pItems->m_pNext ? CircleOf(m_pItems->m_pNext) : nullptr;
        return circle && circle->GetHTangent(first, a, b, m) ? 1 : 0;
    }
    DeletePending();
    return 0;
}

// Needs a fixed pick order: the click point first, the circle it belongs to second, the other
// circle pending. Any other combination drops the pending item.
int esSnapManager::GetGongQieLine(PointF& a, PointF& b)
{
    esSnapCircel* pending = CircleOf(m_pPendingItem);
    esSnapCircel* second = m_pItems ? CircleOf(m_pItems->m_pNext) : nullptr;
    if (!pending || !second || !IsKind(m_pItems, ES_SNAP_KIND_POINT))
    {
        DeletePending();
        return 0;
    }
    // The click on the first circle says which of the tangents is meant: the one touching that
    // circle nearest the click. The pointer lies on the other circle and tells nothing of it.
    a = b = m_pItems->GetPoint();
    return pending->GetGongQieLine(second, a, b) ? 1 : 0;
}

// Circle through one constraint: centre from the first pick, pt on the circumference. The outputs
// may be written even when the answer is 0.
int esSnapManager::Get1QCircle(PointF& centre, PointF& pt, Gdiplus::Matrix* m)
{
    esSnapObjs objs(this, m);
    PointF p = GetSnapPointF(0);
    // The pointer is brought into the space of objs, so the contact calls below pass no matrix.
    objs.ToInside(&p, 1);
    const int n = objs.GetCount();
    if (n == 0)
    {
        centre = pt = p;
        return 1;
    }
    const PointF c = objs.GetPoint(0);
    if (n == 1)
    {
        centre = c;
        pt = p;
        // A radius of 10 units or less is refused; the pending item is then dropped below.
        if (Dist(p, c) > 10) return 1;
    }
    else if (n == 2 && objs.GetObj(1))
    {
        centre = c;
        PointF on = p;
        // The second pick fixes the radius: pt becomes its contact point as seen from the centre,
        // not from the pointer.
        if (objs.GetObj(1)->GetContactPoint(c, on, nullptr))
        {
            pt = on;
            if (Dist(on, c) > 10) return 1;
        }
    }
    DeletePending();
    return 0;
}

// Circle of given radius r touching up to two picks. centre is written on every path, also on
// failure, so the caller has something to show; the answer says whether the picks hold.
int esSnapManager::Get2QCircle_(PointF& centre, float& r, Gdiplus::Matrix* m)
{
    CheckOneThread();
    esSnapObjs objs(this, m);
    PointF c = GetSnapPointF(0);
    objs.ToInside(&c, 1);
    const int n = objs.GetCount();
    if (n == 0)
    {
        centre = c;
        return 1;
    }
    // c goes in as the pointer position and comes back as the solved centre. When this fails or r
    // is not positive, the code below falls back on the first pick alone.
    if (n == 2 && r > 0 && esGraph::Get2QCircle_(&objs, c, r))
    {
        g_lastCentre2 = centre = c;
        return 1;
    }
    esSnapObj* first = objs.GetObj(0);
    PointF touch = c;
    if (n > 2 || !first || !first->GetContactPoint(c, touch, nullptr))
    {
        centre = g_lastCentre2;
        DeletePending();
        return 0;
    }
    // The centre is put at distance r from the touching point, on the ray through the pointer.
    // With touch (0,0), pointer (30,40) and r 100, d is 50 and the centre becomes (60,80). A
    // pointer on the touching point gives no direction, so the last centre is used.
    const double d = Dist(c, touch);
    if (d < 1e-5)
        c = g_lastCentre2;
    else
        c = PointF((float)(touch.X + (c.X - touch.X) * r / d), (float)(touch.Y + (c.Y - touch.Y) * r / d));
    g_lastCentre2 = centre = c;
    // One pick is a valid intermediate state. With two, arriving here means that no circle
    // touching both was found, so the pending one is dropped although centre was set.
    if (n == 1) return 1;
    DeletePending();
    return 0;
}

// Circle through or touching three picks. With no pick only centre is set and r stays as it came
// in.
int esSnapManager::Get3QCircle(PointF& centre, float& r, Gdiplus::Matrix* m)
{
    CheckOneThread();
    esSnapObjs objs(this, m);
    PointF p = GetSnapPointF(0);
    objs.ToInside(&p, 1);
    int n = objs.GetCount();
    if (n == 0)
    {
        centre = p;
        return 1;
    }
    // With two picks the pointer stands in as the third point, so the circle follows it.
    if (n == 2 && objs.AddPointObj(p, 0)) n = 3;
    if (n == 3)
    {
        PointF c;
        float radius = 0;
        if (esGraph::Get3QCircle(&objs, c, radius))
        {
            g_lastCentre3 = centre = c;
            g_lastRadius3 = r = radius;
            return 1;
        }
        centre = g_lastCentre3;
        r = g_lastRadius3;
    }
    else if (n == 1)
    {
        PointF touch = p;
        if (objs.GetObj(0) && objs.GetObj(0)->GetContactPoint(p, touch, nullptr))
        {
            // With one pick the circle has the stretch from the pointer to the contact point as
            // its diameter. The contact point is also stored back into objs as its first point.
            objs.SetPoint(0, touch);
            g_lastCentre3 = centre = center(p, touch);
            g_lastRadius3 = r = (float)Dist(centre, touch);
            return 1;
        }
        if (!m_pPendingItem)
        {
            centre = g_lastCentre3;
            r = g_lastRadius3;
        }
    }
    DeletePending();
    return 0;
}

// Turns the ray from the first saved point through the second by m_lParam and puts io on it, at
// the pointer's distance from the first point. On 0 io is unchanged.
int esSnapManager::GetAnglePoint(PointF& io, Gdiplus::Matrix* m)
{
    if (!m_pItems || !m_pItems->m_pNext) return 0;
    Gdiplus::Matrix inv;
    if (!InverseOf(m, inv)) return 0;
    // The angle is in hundredths of a degree: 3000 is 30 degrees. Values above a half turn are
    // folded, so 27000 becomes 9000; the side comes from the pointer, not from the value.
    long a = m_lParam;
    if (a > 18000) a = 36000 - a;
    const double angle = a / 18000.0 * EP_PI;
    PointF q[3] = {m_pItems->GetPoint(), m_pItems->m_pNext->GetPoint(), io};
    inv.TransformPoints(q, 3);
    double A, B, C;
    if (!esGraph::GetLineEquation(q[0], q[1], A, B, C)) return 0;
    const double h = GetAngle_x(q[0], q[1], 0, 0);
    // The sign of the line equation at the pointer says on which side of the base line it lies,
    // and so which way to turn.
    const double ray = A * q[2].X + B * q[2].Y + C >= 0 ? h - angle : h + angle;
    const double d = Dist(q[0], q[2]);
    // Closer than 100 units to the vertex no point is given.
    if (d < 100) return 0;
    PointF out((float)(q[0].X + d), q[0].Y);
    Rotate(ray, q[0], out);
    Map(m, &out);
    io = out;
    return 1;
}

// Gives the two arm ends and, between them, the vertex of an angle mark, as an array the caller
// must free with delete[]. The points are in the space before m. The first saved item is the click
// that chooses the arm on the second saved item, a line; pt chooses the arm on the pending line.
PointF* esSnapManager::GetAnglePts(PointF pt, Gdiplus::Matrix* m)
{
    esSnapLine* l2 = LineOf(m_pPendingItem);
    esSnapLine* l1 = m_pItems ? LineOf(m_pItems->m_pNext) : nullptr;
    Gdiplus::Matrix inv;
    if (m_lParam < 400 || !l2 || !l1 || !m_pItems || !InverseOf(m, inv))
    {
        DeletePending();
        return nullptr;
    }
    PointF q[6] = {l1->pts[0], l1->pts[1], l2->pts[0], l2->pts[1], m_pItems->GetPoint(), pt};
    inv.TransformPoints(q, 6);
    PointF v;
    if (!CrossLines(q, q + 2, v))
    {
        DeletePending();
        return nullptr;
    }
    const double radius = (double)m_lParam;
    // The two crossings of a line with the circle about v, the one nearest `toward`.
    auto onCircle = [&](const PointF* line, PointF toward) {
        // len cannot be 0 here, since CrossLines has already refused segments without length.
        const double dx = (double)line[1].X - line[0].X, dy = (double)line[1].Y - line[0].Y, len = std::hypot(dx, dy);
        const PointF a((float)(v.X + dx / len * radius), (float)(v.Y + dy / len * radius));
        const PointF b((float)(v.X - dx / len * radius), (float)(v.Y - dy / len * radius));
        return Dist(a, toward) <= Dist(b, toward) ? a : b;
    };
    PointF m1 = onCircle(q, q[4]), m2 = onCircle(q + 2, q[5]);
    PointF w[2] = {m1, m2};
    // The segments are stored in world units, so the arm ends are mapped by m for this test only;
    // m1 and m2 stay unmapped for the result. An arm end that misses its segment rejects the mark.
    Map(m, w, 2);
    if (!l1->IsInSegment(w[0]) || !l2->IsInSegment(w[1]))
    {
        DeletePending();
        return nullptr;
    }
    return new PointF[3]{m1, v, m2};
}

int esSnapManager::GetVertAngle(PointF pt, POINT out[3], Gdiplus::Matrix* m)
{
    std::unique_ptr<PointF[]> pts(GetAnglePts(pt, m));
    if (!pts) return 0;
    // Fourth corner of the rhombus spanned by the two arms: with the vertex at (0,0) and arm ends
    // (500,0) and (0,500) it is (500,500). The vertex itself is not returned.
    const PointF corner(pts[0].X + pts[2].X - pts[1].X, pts[0].Y + pts[2].Y - pts[1].Y);
    out[0] = ptftopt(pts[0]);
    out[1] = ptftopt(corner);
    out[2] = ptftopt(pts[2]);
    return 1;
}

int esSnapManager::GetArcAngle(PointF pt, PointF& centre, float& a1, float& a2, Gdiplus::Matrix* m)
{
    std::unique_ptr<PointF[]> pts(GetAnglePts(pt, m));
    if (!pts) return 0;
    centre = pts[1];
    // For an angle of a half turn or more the arms change places, so that the arc runs through the
    // smaller angle between them.
    const bool reflex = GetAngle(pts[1], pts[0], pts[2]) >= EP_PI;
    a1 = GetAngle_y(pts[1], reflex ? pts[2] : pts[0]);
    a2 = GetAngle_y(pts[1], reflex ? pts[0] : pts[2]);
    return 1;
}

int esSnapManager::GetArcRound(PointF pt, PointF& centre, float& a1, float& a2, Gdiplus::Matrix* m)
{
    esSnapLine* pending = LineOf(m_pPendingItem);
    esSnapLine* first = LineOf(m_pItems);
    if (!pending || !first)
    {
        DeletePending();
        return 0;
    }
    return first->GetArcRound(pending, (double)m_lParam, pt, centre, a1, a2, m);
}

// IsObj lets through lines, Bezier curves and circles, all derived from esSnapLine, so the cast
// holds and the virtual call reaches the curve's own version. Alignment and grid lines are
// refused.
int esSnapManager::GetPointOfOnLine(PointF& io)
{
    esSnapObj* first = ObjOf(m_pItems);
    if (!first || !first->IsObj()) return 0;
    return static_cast<esSnapLine*>(first)->GetOnLinePoint(io);
}

// With m_lParam 1, b is reflected through a. From 2 on, io moves to the nearest of the n-1 points
// that divide the stretch into n equal parts. For n 3, b (0,0) and a (300,0) the candidates are at
// 100 and 200, and a pointer at (160,0) takes 200. The ends are no candidates, and a tie keeps the
// point nearer b.
int esSnapManager::GetFDPoint(PointF& io)
{
    if (!m_pItems || !m_pItems->m_pNext) return 0;
    const long n = m_lParam;
    const PointF a = m_pItems->GetPoint(), b = m_pItems->m_pNext->GetPoint();
    if (n == 1)
    {
        io = PointF(2 * a.X - b.X, 2 * a.Y - b.Y);
        return 1;
    }
    if (n < 2) return 0;
    PointF best;
    double bestDist = -1;
    for (long i = 1; i < n; i++)
    {
        const double t = (double)i / n;
        const PointF p((float)(b.X + t * ((double)a.X - b.X)), (float)(b.Y + t * ((double)a.Y - b.Y)));
        const double d = Dist(p, io);
        if (bestDist < 0 || d < bestDist) best = p, bestDist = d;
    }
    io = best;
    return 1;
}

// Mirrors the first saved point in the pending line: the foot f is the middle between point and
// image, hence 2f - p.
int esSnapManager::GetMirrPoint(PointF& out)
{
    esSnapLine* line = LineOf(m_pPendingItem);
    if (!line || !IsKind(m_pItems, ES_SNAP_KIND_POINT))
    {
        DeletePending();
        return 0;
    }
    double a, b, c;
    if (!esGraph::GetLineEquation(line->pts[0], line->pts[1], a, b, c)) return 0;
    const PointF p = m_pItems->GetPoint();
    const PointF f = esGraph::GetVertFoot(a, b, c, p.X, p.Y);
    out = PointF(2 * f.X - p.X, 2 * f.Y - p.Y);
    return 1;
}

// Bisector of the first two saved lines in the sector where pt lies. a is at the pointer's
// distance from the crossing; b is the crossing itself or, when that is far off both segments, a
// point near their ends.
int esSnapManager::GetMeanLine(PointF pt, PointF& a, PointF& b, Gdiplus::Matrix* m)
{
    esSnapLine* l1 = LineOf(m_pItems);
    esSnapLine* l2 = m_pItems ? LineOf(m_pItems->m_pNext) : nullptr;
    Gdiplus::Matrix inv;
    if (!l1 || !l2 || !InverseOf(m, inv)) return 0;
    PointF q[5] = {l1->pts[0], l1->pts[1], l2->pts[0], l2->pts[1], pt};
    inv.TransformPoints(q, 5);
    const PointF p1 = q[0], p2 = q[1], q1 = q[2], q2 = q[3], p = q[4];
    const double d1x = (double)p2.X - p1.X, d1y = (double)p2.Y - p1.Y;
    const double d2x = (double)q2.X - q1.X, d2y = (double)q2.Y - q1.Y;
    const double A = d2x * d1y - d2y * d1x;
    if (A == 0) return 0;
    const double ex = (double)q1.X - p1.X, ey = (double)q1.Y - p1.Y;
    // s and u place the crossing along each segment, 0 at its start and 1 at its end. Only when
    // both are off by more than a tenth of the length does it count as far; s -0.5 with u 0.4 does
    // not.
    const double s = (d2x * ey - d2y * ex) / A, u = (d1x * ey - d1y * ex) / A;
    const bool far = (s < -0.1 || s > 1.1) && (u < -0.1 || u > 1.1);
    const PointF I((float)(p1.X + s * d1x), (float)(p1.Y + s * d1y));
    const double W = Dist(p, I);
    if (W < 10) return 0;
    const double len1 = std::hypot(d1x, d1y), len2 = std::hypot(d2x, d2y);
    const double c1 = ((double)p.X - p1.X) * d1y - ((double)p.Y - p1.Y) * d1x;
    const double c2 = ((double)p.X - q1.X) * d2y - ((double)p.Y - q1.Y) * d2x;
    // A1 and B1 lie on the two lines at distance W from the crossing, on the arms chosen by the
    // side of each line pt is on. Reversing a segment flips both the sign and the direction, so
    // for pt off the lines its drawing order does not matter.
    const double k1 = (c1 < 0 ? 1 : -1) * W / len1, k2 = (c2 > 0 ? 1 : -1) * W / len2;
    const PointF A1((float)(I.X + k1 * d1x), (float)(I.Y + k1 * d1y));
    const PointF B1((float)(I.X + k2 * d2x), (float)(I.Y + k2 * d2y));
    Gdiplus::Matrix turn;
    // Half the angle from A1 to B1, in degrees: pi/2 · 90 / pi is 45. Only ends[0] is turned;
    // ends[1] stays on the crossing.
    turn.RotateAt((float)(GetAngle(I, A1, B1) * 90 / EP_PI), I, Gdiplus::MatrixOrderAppend);
    PointF ends[2] = {A1, I};
    turn.TransformPoints(ends, 1);
    if (far)
    {
        // The four connections between an end of one segment and an end of the other are crossed
        // with the bisector, and the crossing farthest from a becomes b. Connections parallel to
        // the bisector are passed over; if all were, b would stay on the far crossing.
        const PointF pairs[4][2] = {{p1, q1}, {p1, q2}, {p2, q1}, {p2, q2}};
        double farthest = -1;
        for (const auto& pair : pairs)
        {
            PointF cross;
            if (!CrossLines(ends, pair, cross)) continue;
            const double d = Dist(cross, ends[0]);
            if (d > farthest) farthest = d, ends[1] = cross;
        }
    }
    Map(m, ends, 2);
    a = ends[0];
    b = ends[1];
    return 1;
}
