// The elbow and curved connectors: routing around glued groups, the stored route, its handles,
// storage, copies and undo.
#include "document/segments/esseglinkelbow.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/shapes/esvertexlist.h"

// Computes the right-angled route of a connector between two ends, either of which may be glued to
// a group, and keeps that route for handles, storage and undo. Build asks MakeRoute, which runs
// the routers while m_btRoute is 0 and otherwise rebuilds the route from m_btRoute and m_pRouteXY.
// The routers store their result, so a route stays as it is until moved ends or changed links set
// m_btRoute back to 0. Dragging a middle run edits the stored coordinates instead. The curved
// connector shares all of this and turns the finished route into Bezier points.
const WCHAR esSegElbowLinkiLine::classid_esSegElbowLinkiLine[] = u"esSegElbowLinkiLine";
ZOBJECT_IDENTITY(esSegElbowLinkiLine, esSegLinkLine)
const WCHAR esSegBezierLink::classid_esSegBezierLink[] = u"esSegBezierLink";
ZOBJECT_IDENTITY(esSegBezierLink, esSegElbowLinkiLine)

namespace
{
const WORD kElbowCode = 0x9002;
const WORD kCurvedCode = 0x9003;
// Four 4-byte coordinates, the route byte at offset 16 and three bytes left zero.
const int kRouteRecordSize = 20;
// The most points a router makes.
const int kMaxRoute = 6;

// Middle run j (from 1) of a route is vertical: the runs alternate from the first one.
bool RunVertical(bool firstVertical, int j)
{
    // With a horizontal first run, run 1 is vertical, run 2 horizontal and run 3 vertical.
    // StoreRoute, the rebuild and MovePoint must agree on this order.
    return firstVertical ? (j % 2 == 0) : (j % 2 == 1);
}

POINT* NewRoute()
{
    return new POINT[kMaxRoute]();
}

// Integer half of a sum, truncated towards zero.
LONG Half(long long a, long long b)
{
    // Summed in 64 bits, so two large coordinates do not overflow: Half(3, 6) is 4 and Half(-3, 0)
    // is -1.
    return (LONG)((a + b) / 2);
}

// The bends of a route from (x1, y1) out of r's left side (low) or right side (high) to a
// point at height y2, into route from index 1; the route's point count. beyond: the bends lie right of r
// rather than left of it. m is the margin, h the clearance.
int SideBends(POINT* route, LONG x1, LONG y1, LONG y2, const zRect& r, bool low, bool high, bool beyond, int h, int m)
{
    const LONG X = beyond ? esClampToInt((long long)r.right + h) : esClampToInt((long long)r.left - h);
    // The free point already lies on the open side, so one corner is enough. With r.left at 100, a
    // route from (40, 0) to (100, 50) turns at (40, 50).
    if ((low && x1 < r.left) || (high && x1 > r.right))
    {
        if (y1 == y2) return 2;
        route[1] = {x1, y2};
        return 3;
    }
    // The horizontal run at y1 goes out past the side and comes back at y2. With r from (100, 0)
    // to (200, 80) and h = 20, a route from (150, -100) to (200, 40) on the right side bends at
    // (220, -100) and (220, 40).
    if (y1 < esClampToInt((long long)r.top - m) || y1 > esClampToInt((long long)r.bottom + m) ||
        (high && x1 >= esClampToInt((long long)r.left - m)) || (low && x1 <= esClampToInt((long long)r.right + m)))
    {
        route[1] = {X, y1};
        route[2] = {X, y2};
        return 4;
    }
    // The point is behind r and level with it, so a straight run to X would cut through. The
    // detour goes over the top when the mean of the two heights is above r's middle, otherwise
    // under the bottom.
    const LONG Y = (long long)y1 + y2 < (long long)r.top + r.bottom ? esClampToInt((long long)r.top - h)
                                                                  : esClampToInt((long long)r.bottom + h);
    route[1] = {x1, Y};
    route[2] = {X, Y};
    route[3] = {X, y2};
    return 5;
}

zRect Union(const zRect& a, const zRect& b)
{
    return zRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
}
} // namespace

// ---------------------------------------------------------------- construction

esSegElbowLinkiLine::esSegElbowLinkiLine() : esSegElbowLinkiLine(kElbowCode) {}

// The four coordinates start at zero and belong to this object, which frees them in its
// destructor.
esSegElbowLinkiLine::esSegElbowLinkiLine(WORD code) : esSegLinkLine(code), m_pRouteXY(new int[4]()) {}

esSegElbowLinkiLine::esSegElbowLinkiLine(zPoint pt) : esSegElbowLinkiLine(kElbowCode)
{
    const POINT two[2] = {pt, pt};
    AddLines(two, 2);
}

esSegElbowLinkiLine::~esSegElbowLinkiLine()
{
    delete[] m_pRouteXY;
}

esSegElbowLinkiLine& esSegElbowLinkiLine::operator=(const esSegElbowLinkiLine& other)
{
    if (this == &other) return *this;
    esSegLinkLine::CopyFrom(&other, nullptr);
    m_btRoute = other.m_btRoute;
    // The values are copied, not the pointer: each connector deletes its own array.
    std::memcpy(m_pRouteXY, other.m_pRouteXY, 4 * sizeof(int));
    return *this;
}

esSegBezierLink::esSegBezierLink() : esSegElbowLinkiLine(kCurvedCode) {}

esSegBezierLink::esSegBezierLink(zPoint pt) : esSegElbowLinkiLine(kCurvedCode)
{
    const POINT two[2] = {pt, pt};
    AddLines(two, 2);
}

// ---------------------------------------------------------------- frames and turns

int esSegElbowLinkiLine::NearestSide(const zRect& r, zPoint p)
{
    // Sides are numbered 1 right, 2 top, 3 left, 4 bottom. The comparisons are strict, so a tie
    // keeps the earlier side: a point on the top right corner counts as right.
    int side = 1;
    long long d = std::llabs((long long)r.right - p.x);
    const long long top = std::llabs((long long)r.top - p.y);
    if (top < d)
    {
        side = 2;
        d = top;
    }
    const long long left = std::llabs((long long)r.left - p.x);
    if (left < d)
    {
        side = 3;
        d = left;
    }
    if (std::llabs((long long)r.bottom - p.y) < d) side = 4;
    return side;
}

zRect esSegElbowLinkiLine::GetGroupRect(esShapeGroup* group, zPoint p, int& side) const
{
    side = 0;
    // Side 0 with an empty frame at p stands for a free end, and the routers are chosen by that.
    // Without an invertible matrix the corners cannot be brought into this space, so the end is
    // treated as free too.
    const zRect none(p.x, p.y, p.x, p.y);
    if (!group || !m_matrix.IsInvertible()) return none;
    std::unique_ptr<POINT[]> corners(group->GetRectPoints());
    if (!corners) return none;
    // The routers work in the connector's own space. A turned group is therefore represented by an
    // upright frame around its four corners.
    for (int i = 0; i < 4; i++) corners[i] = Invert(corners[i]);
    const zRect r(corners.get(), 4);
    side = NearestSide(r, p);
    return r;
}

POINT esSegElbowLinkiLine::Rotate(int side, zPoint p) const
{
    // The turn is about the first vertex, and the result is relative to it. With the vertex at
    // (10, 10), side 2 sends (10, -20), 30 above it, to (30, 0), 30 to the right. So the side that
    // was given ends up on the right, the one start side SetMePoints_Sub1 handles.
    const POINT o = m_nVertex ? m_pVertex[0] : POINT{0, 0};
    switch (side)
    {
    case 2:
        return POINT{esClampToInt((long long)o.y - p.y), esClampToInt((long long)p.x - o.x)};
    case 3:
        return POINT{esClampToInt((long long)o.x - p.x), esClampToInt((long long)o.y - p.y)};
    case 4:
        return POINT{esClampToInt((long long)p.y - o.y), esClampToInt((long long)o.x - p.x)};
    default:
        return p;
    }
}

zRect esSegElbowLinkiLine::Rotate(int side, zRect r) const
{
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    // Picks the two corners that become left-top and right-bottom after the turn. Turning left-top
    // and right-bottom directly would give a frame with swapped edges, and the routers'
    // comparisons would fail.
    switch (side)
    {
    case 2:
        a = {r.left, r.bottom};
        b = {r.right, r.top};
        break;
    case 3:
        a = {r.right, r.bottom};
        b = {r.left, r.top};
        break;
    case 4:
        a = {r.right, r.top};
        b = {r.left, r.bottom};
        break;
    default:
        return r;
    }
    const POINT lt = Rotate(side, zPoint(a)), rb = Rotate(side, zPoint(b));
    return zRect(lt.x, lt.y, rb.x, rb.y);
}

POINT esSegElbowLinkiLine::UnRotate(int side, zPoint p) const
{
    // Exact inverse of Rotate for the same side as long as nothing is clamped: side 2 takes (30,
    // 0) back to (10, -20). Vertex 0 must not change between the two calls.
    const POINT o = m_nVertex ? m_pVertex[0] : POINT{0, 0};
    switch (side)
    {
    case 2:
        return POINT{esClampToInt((long long)p.y + o.x), esClampToInt((long long)o.y - p.x)};
    case 3:
        return POINT{esClampToInt((long long)o.x - p.x), esClampToInt((long long)o.y - p.y)};
    case 4:
        return POINT{esClampToInt((long long)o.x - p.y), esClampToInt((long long)p.x + o.y)};
    default:
        return p;
    }
}

// ---------------------------------------------------------------- routers

POINT* esSegElbowLinkiLine::SetMePoints_Sub0(zPoint f, zPoint g, zRect r, int side, int h, int& n)
{
    const int m = kMargin;
    POINT* route = NewRoute();
    const LONG x1 = f.x, y1 = f.y, x2 = g.x, y2 = g.y;
    n = 2;
    // Coinciding ends give two equal points, so the route is not empty.
    if (x1 == x2 && y1 == y2)
        ;
    else if (side == 0)
    {
        // Ends that share a row or column are joined by the straight line, and n stays 2.
        if (x1 != x2 && y1 != y2)
        {
            // The middle run crosses the longer distance at its half: (0, 0) to (100, 40) bends at
            // (50, 0) and (50, 40).
            if (std::llabs((long long)y2 - y1) < std::llabs((long long)x2 - x1))
            {
                const LONG xm = Half(x1, x2);
                route[1] = {xm, y1};
                route[2] = {xm, y2};
            }
            else
            {
                const LONG ym = Half(y1, y2);
                route[1] = {x1, ym};
                route[2] = {x2, ym};
            }
            n = 4;
        }
    }
    else if (side == 1 || side == 3)
        n = SideBends(route, x1, y1, y2, r, side == 3, side == 1, side == 1, h, m);
    else
    {
        // Up (2) or down (4): the left or right side's bends with x and y swapped.
        const zRect swapped(r.top, r.left, r.bottom, r.right);
        // In the swapped picture the top plays the left side and the bottom the right, so one set
        // of rules serves four directions.
        n = SideBends(route, y1, x1, x2, swapped, side == 2, side == 4, side != 2, h, m);
        // Just the bends are swapped back; the ends are written below from f and g, which were
        // never swapped.
        for (int i = 1; i < n - 1; i++) route[i] = POINT{route[i].y, route[i].x};
    }
    route[0] = f;
    route[n - 1] = g;
    return route;
}

POINT* esSegElbowLinkiLine::SetMePoints_Sub1(zPoint p, zPoint q, zRect a, zRect b, int t, int h, int& n)
{
    const int m = kMargin;
    POINT* route = NewRoute();
    const LONG x1 = p.x, y1 = p.y, x2 = q.x, y2 = q.y;
    // Runs that must clear both frames are measured from this rectangle. The start leaves a on its
    // right, and t is the side of b after the same turn.
    const zRect u = Union(a, b);
    n = 2;
    if (x1 == x2 && y1 == y2)
        ;
    else if (t == 1)
    {
        if (b.right < a.left && esClampToInt((long long)a.top - m) < y2 &&
            y2 < esClampToInt((long long)a.bottom + m))
        {
            const LONG Y = std::llabs((long long)y1 + y2) < std::llabs((long long)u.top + u.bottom)
                               ? esClampToInt((long long)a.top - h)
                               : esClampToInt((long long)a.bottom + h);
            // The run back to b goes down the gap between the frames, since a lies between b and
            // the run on the right.
            const LONG xm = Half(a.left, b.right);
            route[1] = {esClampToInt((long long)u.right + h), y1};
            route[2] = {esClampToInt((long long)u.right + h), Y};
            route[3] = {xm, Y};
            route[4] = {xm, y2};
            n = 6;
        }
        else if (a.right < b.left && esClampToInt((long long)b.top - m) <= y1 &&
                 y1 <= esClampToInt((long long)b.bottom + m))
        {
            // The start faces b, which must be passed to reach its far side. The route turns in
            // the gap, with a.right = 100 and b.left = 160 at x = 130, then goes round b.
            const LONG xm = Half(b.left, a.right);
            // Takes the nearer edge of b: with b from 0 to 100, a start at height 30 passes above
            // it, as 30 is less than 70.
            const LONG Y = std::llabs((long long)y1 - b.top) < std::llabs((long long)y1 - b.bottom)
                               ? esClampToInt((long long)b.top - h)
                               : esClampToInt((long long)b.bottom + h);
            route[1] = {xm, y1};
            route[2] = {xm, Y};
            route[3] = {esClampToInt((long long)b.right + h), Y};
            route[4] = {esClampToInt((long long)b.right + h), y2};
            n = 6;
        }
        else
        {
            // Neither frame is in the way, so one vertical run to the right of both joins the two
            // ends.
            route[1] = {esClampToInt((long long)u.right + h), y1};
            route[2] = {esClampToInt((long long)u.right + h), y2};
            n = 4;
        }
    }
    else if (t == 2 || t == 4)
    {
        // The end enters from the top (2) or the bottom (4): the same steps mirrored in y.
        const bool top = t == 2;
        // Entering b from above or below needs a last vertical run of length h outside b; uedge is
        // the same line drawn clear of both frames.
        const LONG edge = top ? esClampToInt((long long)b.top - h) : esClampToInt((long long)b.bottom + h);
        const LONG uedge = top ? esClampToInt((long long)u.top - h) : esClampToInt((long long)u.bottom + h);
        if (x1 < x2 && (top ? y1 < y2 : y2 < y1))
        {
            // The end lies ahead and on the entry side, so one corner does: (100, 50) to (200,
            // 120) from the top turns at (200, 50).
            route[1] = {x2, y1};
            n = 3;
        }
        else if (b.left >= a.right)
        {
            // The frames have a gap side by side; the vertical run uses it to reach the height at
            // which b is entered.
            const LONG xm = Half(a.right, b.left);
            route[1] = {xm, y1};
            route[2] = {xm, edge};
            route[3] = {x2, edge};
            n = 5;
        }
        else if (top ? a.bottom < esClampToInt((long long)b.top - m)
                     : esClampToInt((long long)b.bottom + m) < a.top)
        {
            // The frames lie one beyond the other with more than the margin between them, so the
            // crossing run fits in the middle of that gap.
            const LONG ym = top ? Half(a.bottom, b.top) : Half(a.top, b.bottom);
            route[1] = {esClampToInt((long long)a.right + h), y1};
            route[2] = {esClampToInt((long long)a.right + h), ym};
            route[3] = {x2, ym};
            n = 5;
        }
        else
        {
            // No gap can be used, so the route passes outside both frames. For a top entry, a
            // start well above the end leaves b below the rising run, and clearing a is enough;
            // otherwise the run has to clear both.
            const LONG X = (top ? y1 < esClampToInt((long long)y2 - m) : esClampToInt((long long)y2 + m) < y1)
                               ? esClampToInt((long long)a.right + h)
                               : esClampToInt((long long)u.right + h);
            route[1] = {X, y1};
            route[2] = {X, uedge};
            route[3] = {x2, uedge};
            n = 5;
        }
    }
    else if (t == 3)
    {
        if (b.left >= a.right)
        {
            // The sides face each other: equal heights give a straight line, other heights an S
            // with its step halfway.
            if (y1 != y2)
            {
                const LONG xm = Half(x1, x2);
                route[1] = {xm, y1};
                route[2] = {xm, y2};
                n = 4;
            }
        }
        else
        {
            LONG Y, X;
            if (a.bottom < b.top || b.bottom < a.top)
            {
                Y = a.bottom < esClampToInt((long long)b.top - m) ? Half(a.bottom, b.top)
                                                                  : Half(a.top, b.bottom);
                X = esClampToInt((long long)b.left - h);
            }
            else
            {
                // The frames overlap in height, so the route goes round both of them, on the side
                // of u's middle where the mean of the two ends lies.
                Y = (long long)y1 + y2 < (long long)u.top + u.bottom ? esClampToInt((long long)u.top - h)
                                                                     : esClampToInt((long long)u.bottom + h);
                X = esClampToInt((long long)u.left - h);
            }
            route[1] = {esClampToInt((long long)a.right + h), y1};
            route[2] = {esClampToInt((long long)a.right + h), Y};
            route[3] = {X, Y};
            route[4] = {X, y2};
            n = 6;
        }
    }
    // The ends are written last because the place of the second depends on the final n.
    route[0] = p;
    route[n - 1] = q;
    return route;
}

POINT* esSegElbowLinkiLine::SetMePoints_Sub(int& n)
{
    n = 0;
    if (m_nVertex < 2) return nullptr;
    const zPoint s(m_pVertex[0]), e(m_pVertex[m_nVertex - 1]);
    int sa = 0, sb = 0;
    const zRect a = GetGroupRect(m_pStartGroup, s, sa);
    const zRect b = GetGroupRect(m_pEndGroup, e, sb);
    POINT* route = nullptr;
    if (sa == 0)
        route = SetMePoints_Sub0(s, e, b, sb, kClearance, n);
    else if (sb == 0)
    {
        // The router for one glued end expects the free end first. The call starts from the far
        // end and the points are reversed, so the route still runs from the start to the end.
        route = SetMePoints_Sub0(e, s, a, sa, kClearance, n);
        std::reverse(route, route + n);
    }
    else if (sa == 1)
        route = SetMePoints_Sub1(s, e, a, b, sb, kClearance, n);
    else
    {
        // The side of the end as seen after the start's side has been turned to the right. From
        // the bottom (4) to the right side (1): 1 - 4 + 1 = -2, plus 4 gives 2, an entry from the
        // top. The lowest value is -2, so adding 4 once is enough.
        int t = sb - sa + 1;
        if (t < 1) t += 4;
        route = SetMePoints_Sub1(zPoint(Rotate(sa, s)), zPoint(Rotate(sa, e)), Rotate(sa, a), Rotate(sa, b), t, kClearance, n);
        // StoreRoute below must see the connector's own coordinates, so the turn is undone first.
        for (int i = 0; i < n; i++) route[i] = UnRotate(sa, zPoint(route[i]));
    }
    StoreRoute(route, n);
    return route;
}

void esSegElbowLinkiLine::StoreRoute(const POINT* route, int n)
{
    const int k = n - 3;
    if (k < 1)
    {
        // No middle run to store, just the direction of the first run. Either bit makes the byte
        // differ from 0, which would mean that the route is still to be computed.
        m_btRoute = n >= 2 && route[0].x == route[1].x ? 0x80 : 0x40;
        return;
    }
    // Runs of zero length say nothing about direction, so the first run with a length decides. Odd
    // runs share the direction of run 1: a horizontal run 2 means that run 1 was vertical.
    bool firstVertical = false;
    for (int i = 1; i < n; i++)
    {
        if (route[i - 1].x != route[i].x)
        {
            firstVertical = i % 2 == 0;
            break;
        }
        if (route[i - 1].y != route[i].y)
        {
            firstVertical = i % 2 == 1;
            break;
        }
    }
    m_btRoute = (BYTE)(k | (firstVertical ? 0x10 : 0));
    // A vertical run is described by its x and a horizontal one by its y. The route (0, 0), (50,
    // 0), (50, 40), (100, 40) has one middle run and a horizontal start, giving byte 0x01 and
    // coordinate 50.
    for (int j = 1; j <= k && j <= 4; j++) m_pRouteXY[j - 1] = RunVertical(firstVertical, j) ? route[j].x : route[j].y;
}

POINT* esSegElbowLinkiLine::SetMePoints_FormXYInfo(int& n) const
{
    n = 0;
    if (m_nVertex < 2) return nullptr;
    // The ends are read from the vertices and not stored with the route, so the first and last
    // runs stretch when an end has moved.
    const POINT s = m_pVertex[0], e = m_pVertex[m_nVertex - 1];
    // The reader refuses more, so this only guards a route set in memory.
    const int k = std::min(m_btRoute & 0x0F, 4);
    n = k + 3;
    auto* route = new POINT[(size_t)n]();
    route[0] = s;
    route[n - 1] = e;
    if (k == 0)
    {
        // A straight route comes back with three points: for (5, 0) to (5, 9) the byte is 0x80 and
        // the corner (5, 9) coincides with the end.
        route[1] = (m_btRoute & 0x80) ? POINT{s.x, e.y} : POINT{e.x, s.y};
        return route;
    }
    const bool firstVertical = (m_btRoute & 0x10) != 0;
    if (firstVertical)
        route[1].x = s.x;
    else
        route[1].y = s.y;
    // Each middle run fixes the coordinate its two points share; the neighbouring runs supply the
    // other one. Byte 0x01 with 50, between (0, 0) and (100, 70), gives the bends (50, 0) and (50,
    // 70).
    for (int j = 1; j <= k; j++)
    {
        if (RunVertical(firstVertical, j))
            route[j].x = route[j + 1].x = m_pRouteXY[j - 1];
        else
            route[j].y = route[j + 1].y = m_pRouteXY[j - 1];
    }
    // The last bend still lacks the coordinate it shares with the end.
    if (RunVertical(firstVertical, k + 1))
        route[n - 2].x = e.x;
    else
        route[n - 2].y = e.y;
    return route;
}

POINT* esSegElbowLinkiLine::MakeRoute(int& n)
{
    // Running the routers also sets m_btRoute, so the next call takes the stored branch.
    return m_btRoute ? SetMePoints_FormXYInfo(n) : SetMePoints_Sub(n);
}

void esSegElbowLinkiLine::Build(int)
{
    int n = 0;
    POINT* route = MakeRoute(n);
    // The last argument is 1 because the route is still in the connector's own space;
    // esSegLine::BuildEx passes 0 for points already transformed.
    SetPtInfo(route, nullptr, n, ES_PATH_LINE, 1);
}

// ---------------------------------------------------------------- the curved path

POINT esSegBezierLink::GetBezierPt(zPoint a, zPoint b)
{
    // The point 55 percent of the way from a to b: from 0 to 100 that is 55.
    return POINT{step((int)a.x, (int)b.x, 0.55f), step((int)a.y, (int)b.y, 0.55f)};
}

POINT* esSegBezierLink::CurvePoints(const POINT* route, int n, int& out)
{
    out = 0;
    if (!route || n < 2) return nullptr;
    if (n == 2)
    {
        out = 2;
        return new POINT[2]{route[0], route[1]};
    }
    // One cubic piece per bend, n - 2 in all, with three points each and one to begin: four route
    // points give seven curve points.
    out = 3 * n - 5;
    auto* pts = new POINT[(size_t)out];
    pts[0] = route[0];
    pts[1] = GetBezierPt(zPoint(route[0]), zPoint(route[1]));
    for (int i = 1; i <= n - 3; i++)
    {
        // Pieces join at the middle of a middle run. The control points before and after the joint
        // lie on that run, so the curve passes through without a kink; it rounds the corners and
        // does not touch them.
        const zPoint mid(Half(route[i].x, route[i + 1].x), Half(route[i].y, route[i + 1].y));
        pts[3 * i - 1] = GetBezierPt(mid, zPoint(route[i]));
        pts[3 * i] = mid;
        pts[3 * i + 1] = GetBezierPt(mid, zPoint(route[i + 1]));
    }
    pts[3 * n - 7] = GetBezierPt(zPoint(route[n - 1]), zPoint(route[n - 2]));
    pts[3 * n - 6] = route[n - 1];
    return pts;
}

void esSegBezierLink::Build(int)
{
    int n = 0;
    // Freed here, because CurvePoints returns an array of its own and that one goes to SetPtInfo.
    std::unique_ptr<POINT[]> route(MakeRoute(n));
    int count = 0;
    POINT* pts = CurvePoints(route.get(), n, count);
    // Two points cannot form a cubic piece, so a straight route is passed on as a line.
    SetPtInfo(pts, nullptr, count, count == 2 ? ES_PATH_LINE : ES_PATH_BEZIER, 1);
}

// ---------------------------------------------------------------- editing

int esSegElbowLinkiLine::SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m)
{
    // Cleared before the base class moves the ends, so that the route is computed anew while the
    // connector is being drawn.
    m_btRoute = 0;
    return esSegLinkLine::SetPointPos(manager, step, keys, m);
}

int esSegElbowLinkiLine::SetLinkInfo(int end, esShapeGroup* group, int index, int reset)
{
    const int changed = esSegLinkLine::SetLinkInfo(end, group, index, reset);
    // The route is given up only if the link really changed and the caller asked for it; with
    // reset at 0 the stored bends survive.
    if (changed == 1 && reset)
    {
        m_btRoute = 0;
        SetModifiedFlags(0);
    }
    return changed;
}

int esSegElbowLinkiLine::CheckLinkPoint(int checkStart, int checkEnd)
{
    if (!esSegLinkLine::CheckLinkPoint(checkStart, checkEnd)) return 0;
    // A stored route would no longer fit the frames after the glued ends have shifted, so the
    // routers must run again.
    m_btRoute = 0;
    return 1;
}

void esSegElbowLinkiLine::MovePoint(zPoint pt, int index, UINT, esObjCheck*)
{
    if (m_nVertex < 2 || index < 0) return;
    const POINT p = Invert(POINT{pt.x, pt.y});
    if (index <= 1)
    {
        // Handle 1 is the last vertex, whatever the number of vertices.
        m_pVertex[index ? m_nVertex - 1 : 0] = p;
        m_btRoute = 0;
        return;
    }
    const int j = index - 2;
    // A handle the stored route does not have moves nothing.
    if (j >= std::min(m_btRoute & 0x0F, 4)) return;
    const bool firstVertical = (m_btRoute & 0x10) != 0;
    // A run moves only across its own direction, and the other coordinate of the drag is ignored.
    // With a horizontal first run, handle 2 (j = 0) is the vertical run 1 and takes p.x; handle 3
    // takes p.y.
    m_pRouteXY[j] = (j % 2 == 0) == firstVertical ? p.y : p.x;
}

POINT esSegElbowLinkiLine::HandlePoint(int i) const
{
    // Handle i sits in the middle of the run between built points i - 1 and i, so handle 2 marks
    // middle run 1, as MovePoint expects.
    if (i < 1 || i >= m_nPts) return POINT{0, 0};
    return POINT{Half(m_pPts[i - 1].x, m_pPts[i].x), Half(m_pPts[i - 1].y, m_pPts[i].y)};
}

POINT esSegBezierLink::HandlePoint(int i) const
{
    // CurvePoints puts the middle of run j at index 3 * j, and handle i belongs to run i - 1:
    // handle 2 is point 3.
    const int at = 3 * (i - 1);
    return at >= 0 && at < m_nPts ? m_pPts[at] : POINT{0, 0};
}

int esSegElbowLinkiLine::GetCtlPts(esVertexList* list, int flag)
{
    if (!list) return 1;
    // Must come before m_btRoute is read: building a connector without a route also stores one,
    // and the number of handles depends on it.
    if (!m_pPts) Build(0);
    if (list->HasFlag(0x90) || !m_pPts || m_nPts < 2) return esSegLinkLine::GetCtlPts(list, flag);
    const int k = std::min(m_btRoute & 0x0F, 4);
    const int count = k + 2;
    auto* pts = new POINT[(size_t)count];
    auto* tags = new DWORD[(size_t)count];
    pts[0] = m_pPts[0];
    pts[1] = m_pPts[m_nPts - 1];
    // The handle number is kept in the low bits of the tag, below the bits that tell glued, free
    // and route handles apart.
    for (int end = 0; end < 2; end++) tags[end] = (GetLinkGroup(end) ? ES_LINK_TAG_GLUED : ES_LINK_TAG_FREE) | (DWORD)end;
    for (int i = 2; i < count; i++)
    {
        pts[i] = HandlePoint(i);
        tags[i] = ES_LINK_TAG_ROUTE | (DWORD)i;
    }
    // Both arrays go to the new esVertexInfo and are not deleted here.
    list->AddVertexInfo(new esVertexInfo(pts, tags, count, this));
    return 1;
}

// ---------------------------------------------------------------- storage, copies and undo

void esSegElbowLinkiLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegLinkLine::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        const int k = std::min(m_btRoute & 0x0F, 4);
        // The count is limited before it is written, so the byte agrees with the number of
        // coordinates that follow: 0x12 is followed by two.
        ar.WriteByte((BYTE)((m_btRoute & 0xF0) | k));
        for (int j = 0; j < k; j++) ar.WriteInt32(m_pRouteXY[j]);
        return;
    }
    // The route runs between exactly two vertices.
    if (m_nVertex != 2) zApiThrowMemoryException();
    const BYTE route = ar.ReadByte();
    const int k = route & 0x0F;
    // The store holds four: a larger count would read past it.
    if (k > 4) zApiThrowMemoryException();
    // Read into a local first, so a read that throws leaves the connector's route as it was;
    // coordinates beyond k become zero.
    int xy[4] = {0, 0, 0, 0};
    for (int j = 0; j < k; j++) xy[j] = ar.ReadInt32();
    m_btRoute = route;
    std::memcpy(m_pRouteXY, xy, sizeof(xy));
    SetModifiedFlags(0);
}

void esSegElbowLinkiLine::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSegLinkLine::CopyFrom(src, exchanger);
    if (!src || !src->isKindOf(esSegElbowLinkiLine::ID())) return;
    const auto* from = static_cast<const esSegElbowLinkiLine*>(src);
    m_btRoute = from->m_btRoute;
    // Coordinates beyond the count in the byte have no meaning, so they are not copied.
    const int k = std::min(m_btRoute & 0x0F, 4);
    std::memcpy(m_pRouteXY, from->m_pRouteXY, (size_t)k * sizeof(int));
}

int esSegElbowLinkiLine::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esSegLinkLine::IsEqual(other, sheet) || !other->isKindOf(esSegElbowLinkiLine::ID())) return 0;
    return static_cast<esSegElbowLinkiLine*>(other)->m_btRoute == m_btRoute ? 1 : 0;
}

void esSegElbowLinkiLine::unMPSave(zArchive& ar)
{
    esSegLinkLine::unMPSave(ar);
    if (ar.IsStoring())
    {
        ar.WriteByte(m_btRoute);
        // The four coordinates are written whatever the count, so the record has a fixed length
        // and the reading side need not inspect the byte first.
        for (int j = 0; j < 4; j++) ar.WriteInt32(m_pRouteXY[j]);
        return;
    }
    esUndo* undo = esObject::GetUndo();
    // The route the edit left behind is computed now, so that it is what undo swaps against.
    if (undo && !m_pPts) Build(0);
    const BYTE saved = ar.ReadByte();
    int xy[4];
    for (int& v : xy) v = ar.ReadInt32();
    // Without an undo list the saved route is simply taken over; with one it goes into a record
    // below, to be swapped in by Undata.
    if (!undo)
    {
        m_btRoute = saved;
        std::memcpy(m_pRouteXY, xy, sizeof(xy));
        return;
    }
    const int k = std::min(saved & 0x0F, 4);
    // An unchanged route makes no record. Only the k coordinates in use are compared, since the
    // others may differ without changing the route.
    if (saved == m_btRoute && (k == 0 || std::memcmp(xy, m_pRouteXY, (size_t)k * sizeof(int)) == 0)) return;
    // Zeroed, so the bytes after the route byte have a defined value. The layout has to match the
    // one Undata reads.
    auto* record = static_cast<BYTE*>(std::calloc(1, kRouteRecordSize));
    if (!record) throw std::bad_alloc();
    std::memcpy(record, xy, sizeof(xy));
    record[16] = saved;
    undo->Rec_Data(this, ES_UNDO_LINK_ROUTE, record, kRouteRecordSize);
}

void* esSegElbowLinkiLine::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_LINK_ROUTE) return esSegLinkLine::Undata(code, data, size);
    // 17 bytes are the least that holds the four coordinates and the route byte at offset 16; a
    // shorter record is returned unused.
    if (!data || size < 17) return data;
    // Swapped in place: the record then holds the route it replaced, for redo.
    auto* record = static_cast<BYTE*>(data);
    int xy[4];
    std::memcpy(xy, record, sizeof(xy));
    const BYTE route = record[16];
    // The current route goes into the record before it is overwritten, so calling this twice with
    // the same record restores the first state.
    std::memcpy(record, m_pRouteXY, sizeof(xy));
    record[16] = m_btRoute;
    std::memcpy(m_pRouteXY, xy, sizeof(xy));
    m_btRoute = route;
    SetModifiedFlags(0);
    return data;
}
