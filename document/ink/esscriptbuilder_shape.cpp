// The ink input's shape drags: choosing the kind when the second vertex is dragged out, moving
// handles with angle, square and page snapping, and the editing handles a new shape gains.
#include "document/ink/esscriptbuilder.h"

#include "document/core/epgeometry.h"
#include "document/scene/elftabula.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
const double kShapeDegree = 3.1415927 / 180;

// The result is an int, so tolerance tests built on it compare whole builder units.
int ShapeDistance(POINT a, POINT b)
{
    return distance(zPoint(a.x, a.y), zPoint(b.x, b.y));
}

POINT ShapeRotated(POINT centre, POINT p, double a)
{
    POINT out;
    Rotate(a, zPoint(centre.x, centre.y), zPoint(p.x, p.y), &out);
    return out;
}

// The sweep of the arc handle dragged last, in degrees: it tells which way the arc turns.
int g_nLastArcSweep = 0;

// Steps from `from` by `by` in the direction of `to`; equal values count as the positive
// direction. ShapeToward(100, 40, 25) gives 75.
LONG ShapeToward(LONG from, LONG to, LONG by)
{
    return to >= from ? from + by : from - by;
}
} // namespace

// Turns a lone first vertex into a two-vertex shape. The kind is picked only with exactly one
// vertex and flag 0x0004 set; otherwise just flag 0x0001 is raised. The row comes from m_nMode
// (values outside 1 to 4 use row 0) and the column from flag 0x0010, so mode 3 with the flag gives
// kind 11.
void esScriptBuilder::OnBeginMoveVector(POINT p)
{
    m_wFlags |= 0x0001;
    if (m_nCount != 1 || !(m_wFlags & 0x0004)) return;
    static const int kKinds[5][2] = {{5, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}};
    const int tool = m_nMode >= 1 && m_nMode <= 4 ? m_nMode : 0;
    const int kind = kKinds[tool][(m_wFlags & 0x0010) ? 1 : 0];
    m_nActive = 1;
    m_nCount = 2;
    SnapPoint(p);
    m_v[1] = p;
    m_calligraph.SetType(kind);
}

// Dispatches on the vertex count, which tells how far the shape has got: two while it is dragged
// out, three or four once it has handles. Each helper only edits m_v and its side values; the
// script is rebuilt once at the end.
void esScriptBuilder::OnTouchMoveForShape(POINT p)
{
    const int kind = m_calligraph.GetType();
    if (kind < 5 || kind > 13 || m_nActive < 0 || m_nActive >= m_nCount) return;
    if (m_nCount == 1)
    {
        SnapPoint(p);
        m_v[m_nActive] = p;
    }
    else if (m_nCount == 2)
    {
        MoveVectorFor2Pt(p);
        // The count is read again because a kind 6 drag may just have raised it to three, and then
        // vertices 0 and 1 are no longer the two ends. Ends closer than the hit radius collapse
        // onto each other.
        if (m_nCount == 2 && ShapeDistance(m_v[0], m_v[1]) < GetHitRadius()) m_v[m_nActive] = m_v[1 - m_nActive];
    }
    else if (m_nCount == 3)
        MoveVectorFor3Pt(p);
    else
        MoveVectorFor4Pt(p);
    BuildShapeScript();
}

void esScriptBuilder::MoveVectorFor2Pt(POINT p)
{
    const int kind = m_calligraph.GetType();
    const int a = m_nActive, o = 1 - a;
    POINT q = p;
    const int snapped = SnapPoint(q);
    if (kind == 11 && a == 0)
    {
        const LONG dx = q.x - m_v[0].x, dy = q.y - m_v[0].y;
        // Only the two real vertices move. m_v[2].x holds the number of sides for kind 11, so
        // shifting it along would change the polygon.
        for (int i = 0; i < m_nCount; i++)
            m_v[i] = POINT{m_v[i].x + dx, m_v[i].y + dy};
    }
    else if (kind == 11 && (m_wFlags & 0x0004))
    {
        // Up a triangle, diagonally a square, right a hexagon, down a pentagon, left an octagon.
        m_v[1] = p;
        // The unsnapped p goes in first, as the direction of the drag picks the number of sides.
        const int k = AlignToAngle(1, 0, 45);
        static const int kSides[9] = {3, 4, 6, 4, 5, 4, 8, 4, 0};
        if (k >= 0 && k < 8) m_v[2].x = kSides[k];
    }
    else if (kind == 11)
    {
        m_v[1] = q;
        // Half the angle between neighbouring corners is the step: 6 sides give 30 degrees. The
        // test for zero also guards the division.
        if (m_v[2].x != 0 && !snapped) SnapToAngle(1, 0, 180 / m_v[2].x);
    }
    else if (kind == 13)
    {
        m_v[a] = q;
        const LONG m = std::min(std::abs(m_v[1].x - m_v[0].x), std::abs(m_v[1].y - m_v[0].y));
        // The shorter extent wins and vertex 1 takes the result, whichever end is dragged: (0,0)
        // and (100,60) become (0,0) and (60,60).
        m_v[1] = POINT{ShapeToward(m_v[0].x, m_v[1].x, m), ShapeToward(m_v[0].y, m_v[1].y, m)};
    }
    else if (kind == 6)
    {
        // Kind 6 changes here from two vertices to its three-vertex layout: middle in 0, ends in 1
        // and 2. The angle snap must run before m_v[0] is overwritten, since it still holds the
        // starting end. Later moves then arrive in MoveVectorFor3Pt with vertex 2 active.
        m_v[2] = q;
        m_nCount = 3;
        if (!snapped) SnapToAngle(2, 0, 90);
        m_v[1] = m_v[0];
        m_v[0] = POINT{(m_v[1].x + m_v[2].x) / 2, (m_v[1].y + m_v[2].y) / 2};
        m_v[3].x = 0;
        m_nActive = 2;
    }
    else
    {
        m_v[a] = q;
        // A hit on the page's ink takes precedence, as an angle or square correction would pull
        // the vertex off it again.
        if (snapped) return;
        if (kind == 10)
            SnapToSquare(a, o);
        else
            SnapToAngle(a, o, 15);
    }
}

void esScriptBuilder::MoveVectorFor3Pt(POINT p)
{
    const int kind = m_calligraph.GetType();
    const int a = m_nActive;
    POINT q = p;
    const int snapped = SnapPoint(q);
    if (kind == 6)
    {
        if (a == 0)
        {
            m_v[0] = p;
            // Marks the middle as placed by hand. From then on dragging an end no longer
            // re-centres it or snaps the angle.
            m_v[3].x = 1;
            return;
        }
        m_v[a] = q;
        if (m_v[3].x == 0)
        {
            // 3 - a is the other end, as the ends are vertices 1 and 2.
            if (!snapped) SnapToAngle(a, 3 - a, 15);
            m_v[0] = POINT{(m_v[1].x + m_v[2].x) / 2, (m_v[1].y + m_v[2].y) / 2};
        }
        return;
    }
    if (kind != 12 && kind != 13) return;
    if (a == 2)
        m_v[2] = p;
    else
        m_v[a] = q;
    const LONG dx = std::abs(m_v[1].x - m_v[0].x), dy = std::abs(m_v[1].y - m_v[0].y);
    if (a == 2)
    {
        // The handle can travel only from m_v[0].y to half the height. m_v[3] then keeps the
        // distance in x and a 1 in y to say it was chosen by hand.
        const LONG lo = std::min(m_v[0].y, (m_v[0].y + m_v[1].y) / 2), hi = std::max(m_v[0].y, (m_v[0].y + m_v[1].y) / 2);
        const LONG y = std::clamp(m_v[2].y, lo, hi);
        m_v[3] = POINT{std::abs(y - m_v[0].y), 1};
    }
    else if (kind == 13)
    {
        const int o = 1 - a;
        const LONG m = std::min(dx, dy);
        m_v[a] = POINT{ShapeToward(m_v[o].x, m_v[a].x, m), ShapeToward(m_v[o].y, m_v[a].y, m)};
    }
    // Measured afresh, because squaring kind 13 may just have moved the dragged vertex.
    const LONG ndx = std::abs(m_v[1].x - m_v[0].x), ndy = std::abs(m_v[1].y - m_v[0].y);
    LONG r = std::min(ndx, ndy) / 2;
    // A chosen distance is capped at half the shorter side, otherwise a tenth of that side is
    // used. For a box of 200 by 100 the default is 50 / 5 = 10 and a chosen 30 stays 30. The cap
    // is not written back to m_v[3].x, so the chosen value returns when the box grows again.
    r = m_v[3].y == 1 ? std::min(r, m_v[3].x) : r / 5;
    m_v[2] = POINT{m_v[1].x, ShapeToward(m_v[0].y, m_v[1].y, r)};
}

void esScriptBuilder::MoveVectorFor4Pt(POINT p)
{
    const int kind = m_calligraph.GetType();
    const int a = m_nActive;
    POINT q = p;
    const int snapped = SnapPoint(q);
    if (kind == 9)
    {
        if (a <= 1)
        {
            m_v[a] = q;
            if (!snapped) SnapToAngle(a, 1 - a, 15);
        }
        else
        {
            // The second half axis: the distance of q from the first axis.
            const double ax = m_v[1].x - m_v[0].x, ay = m_v[1].y - m_v[0].y, len = std::hypot(ax, ay);
            // The cross product over the axis length is the perpendicular distance: for the axis
            // (0,0) to (100,0) and q at (50,30) it is 3000 / 100 = 30. A zero-length axis keeps
            // the old value.
            if (len > 0) m_v[4].y = (LONG)(std::fabs(ax * (q.y - m_v[0].y) - ay * (q.x - m_v[0].x)) / len);
        }
        const POINT m{(m_v[0].x + m_v[1].x) / 2, (m_v[0].y + m_v[1].y) / 2};
        // Zero in m_v[4].y means no separate second half axis: it follows half the first one.
        // Handles 2 and 3 are both derived from h, so dragging either moves the pair
        // symmetrically.
        const LONG h = m_v[4].y ? m_v[4].y : ShapeDistance(m_v[0], m_v[1]) / 2;
        const double turn = GetAngle_x(zPoint(m_v[0].x, m_v[0].y), zPoint(m_v[1].x, m_v[1].y), 0, 0);
        m_v[2] = ShapeRotated(m, POINT{m.x, m.y + h}, turn);
        m_v[3] = ShapeRotated(m, POINT{m.x, m.y - h}, turn);
        return;
    }
    if (kind == 8)
    {
        MoveArcHandle(q);
        return;
    }
    if (kind != 10) return;
    if (a == 0)
    {
        m_v[2].y = q.y;
        m_v[3].x = q.x;
        m_v[0] = q;
    }
    else if (a == 1)
    {
        m_v[2].x = q.x;
        m_v[3].y = q.y;
        m_v[1] = q;
    }
    else
    {
        m_v[a] = q;
        const int t = GetCurrentToler();
        // The place this corner has in an upright rectangle; each coordinate is pulled to it
        // separately within the tolerance.
        const POINT nx = a == 2 ? POINT{m_v[1].x, m_v[0].y} : POINT{m_v[0].x, m_v[1].y};
        if (std::abs(m_v[a].x - nx.x) < t) m_v[a].x = nx.x;
        if (std::abs(m_v[a].y - nx.y) < t) m_v[a].y = nx.y;
        const int opposite = 5 - a;
        // Keeps corners 2 and 3 symmetric about the middle of 0 and 1, which makes a
        // parallelogram. With 0 at (0,0), 1 at (100,60) and 2 left at (120,10), corner 3 lands on
        // (-20,50).
        m_v[opposite] = POINT{m_v[0].x + m_v[1].x - m_v[a].x, m_v[0].y + m_v[1].y - m_v[a].y};
    }
}

// Vertex 0 is the centre, 1 the radius handle, 2 and 3 the ends. The radius sits in m_v[4].x, the
// turning direction in m_v[4].y (0 for a full circle) and the end angles in m_dArc. Each drag
// changes some of these, and the handles are then laid out again from them.
void esScriptBuilder::MoveArcHandle(POINT q)
{
    const int a = m_nActive;
    if (a == 0)
    {
        const LONG dx = q.x - m_v[0].x, dy = q.y - m_v[0].y;
        for (int i = 0; i < 4; i++)
            m_v[i] = POINT{m_v[i].x + dx, m_v[i].y + dy};
    }
    else if (a == 1)
        m_v[4].x = ShapeDistance(q, m_v[0]);
    else
    {
        const int t = GetCurrentToler();
        if (std::abs(q.x - m_v[0].x) < t) q.x = m_v[0].x;
        if (std::abs(q.y - m_v[0].y) < t) q.y = m_v[0].y;
        m_v[a] = q;
        const double turn = GetAngle(zPoint(m_v[0].x, m_v[0].y), zPoint(m_v[2].x, m_v[2].y), zPoint(m_v[3].x, m_v[3].y));
        const int sweep = (int)std::lround(epNormalAngle180D((float)(turn / kShapeDegree)));
        double& mine = m_dArc[a - 2];
        if (sweep == 0)
        {
            // The ends meet: a full circle.
            mine = m_dArc[3 - a];
            m_v[4].y = 0;
            g_nLastArcSweep = 0;
        }
        else
        {
            // The direction flips only when the sweep changes sign near zero. Going from 10 to -5
            // degrees passes through the closed circle and flips it; going from 170 to -175 is
            // merely an arc growing past a half turn and must not.
            if (std::abs(sweep) < 80 && std::abs(g_nLastArcSweep) < 80)
            {
                if (sweep < 0 && g_nLastArcSweep >= 0) m_v[4].y = -1;
                if (sweep > 0 && g_nLastArcSweep <= 0) m_v[4].y = 1;
            }
            mine = GetAngle_x(zPoint(m_v[0].x, m_v[0].y), zPoint(m_v[a].x, m_v[a].y), 0, 0);
            g_nLastArcSweep = sweep;
        }
    }
    const LONG r = m_v[4].x;
    double end = m_dArc[1];
    // Ends at 350 and 10 degrees become 350 and 370, so the middle is 360 and not 180. For a
    // direction of zero or less the handle goes to the opposite side.
    if (end < m_dArc[0]) end += 2 * EP_PI;
    double middle = m_dArc[0] + (end - m_dArc[0]) / 2;
    if (m_v[4].y <= 0) middle -= EP_PI;
    const POINT east{m_v[0].x + r, m_v[0].y};
    m_v[1] = ShapeRotated(m_v[0], east, middle);
    // The dragged end is pulled back onto the circle, while the other end stays put. Moving the
    // centre or the radius handle places both again.
    if (a != 3) m_v[2] = ShapeRotated(m_v[0], east, m_dArc[0]);
    if (a != 2) m_v[3] = ShapeRotated(m_v[0], east, m_dArc[1]);
}

// Converts the two dragged vertices into the layout the three- and four-vertex moves expect, side
// values included. A shape shorter than the hit radius is cancelled; kinds without extra handles
// return unchanged and without a rebuild.
void esScriptBuilder::GiveHandles()
{
    const int kind = m_calligraph.GetType();
    if (ShapeDistance(m_v[0], m_v[1]) < GetHitRadius())
    {
        CancelScript(1);
        return;
    }
    switch (kind)
    {
    case 6:
        m_v[2] = m_v[1];
        m_v[1] = m_v[0];
        m_v[0] = POINT{(m_v[1].x + m_v[2].x) / 2, (m_v[1].y + m_v[2].y) / 2};
        m_v[3].x = 0;
        m_nCount = 3;
        break;
    case 8:
    {
        // The drag's length becomes the radius and both ends start at the drag's end, a full
        // circle. The angles must be taken before vertex 1 is turned to the opposite side.
        m_v[4] = POINT{ShapeDistance(m_v[0], m_v[1]), 0};
        m_v[2] = m_v[3] = m_v[1];
        m_dArc[0] = m_dArc[1] = GetAngle_x(zPoint(m_v[0].x, m_v[0].y), zPoint(m_v[1].x, m_v[1].y), 0, 0);
        m_v[1] = ShapeRotated(m_v[0], m_v[1], EP_PI);
        m_nCount = 4;
        break;
    }
    case 9:
    {
        const POINT m{(m_v[0].x + m_v[1].x) / 2, (m_v[0].y + m_v[1].y) / 2};
        m_v[2] = ShapeRotated(m, m_v[0], EP_PI_2);
        m_v[3] = ShapeRotated(m, m_v[1], EP_PI_2);
        m_v[4] = POINT{0, 0};
        m_nCount = 4;
        break;
    }
    case 10:
        m_v[2] = POINT{m_v[1].x, m_v[0].y};
        m_v[3] = POINT{m_v[0].x, m_v[1].y};
        m_nCount = 4;
        break;
    case 12:
    case 13:
    {
        const LONG r = std::min(std::abs(m_v[0].x - m_v[1].x) / 10, std::abs(m_v[0].y - m_v[1].y) / 10);
        m_v[2] = POINT{m_v[1].x, ShapeToward(m_v[0].y, m_v[1].y, r)};
        m_v[3] = POINT{0, 0};
        m_nCount = 3;
        break;
    }
    default: return;
    }
    BuildShapeScript();
}

// Tries ink boxes 0 and 1 in page units and stops at the first hit. On a hit p is replaced,
// converted back to builder units; otherwise it is untouched and 0 is returned. Flag 0x0100 or a
// held Shift key turns snapping off.
int esScriptBuilder::SnapPoint(POINT& p)
{
    if (!m_pLayer || (m_wFlags & 0x0100) || (GetKeyState(VK_SHIFT) & 0x8000)) return 0;
    POINT page = p;
    m_toPage.TransformPoints(&page, 1);
    POINT snapped = page;
    int hit = 0;
    for (int box = 0; box < 2 && !hit; box++)
        if (elfInkBox* b = m_pLayer->GetInkBox(box)) hit = b->Snap(&snapped);
    if (!hit) return 0;
    m_toBuilder.TransformPoints(&snapped, 1);
    p = snapped;
    return 1;
}

// Turns vertex i about j to the nearest multiple of step degrees, keeping its distance, but only
// if that moves it by less than half the tolerance. At step 15, 37 degrees aims at 30 and 38 at
// 45. Vertices closer than the tolerance merge even when flag 0x0100 is set.
int esScriptBuilder::SnapToAngle(int i, int j, int step)
{
    if (step <= 0) return 0;
    const int d = ShapeDistance(m_v[j], m_v[i]);
    const int t = GetCurrentToler();
    if (d < t)
    {
        m_v[i] = m_v[j];
        return 1;
    }
    if (m_wFlags & 0x0100) return 0;
    double deg = GetAngle_x(zPoint(m_v[j].x, m_v[j].y), zPoint(m_v[i].x, m_v[i].y), 0, 0) / kShapeDegree;
    deg = std::fmod(std::fmod(deg, 360.0) + 360.0, 360.0);
    const int tenths = (int)(deg * 10);
    int k = tenths / (step * 10);
    if (tenths % (step * 10) > step * 5) k++;
    const POINT c = ShapeRotated(m_v[j], POINT{m_v[j].x + d, m_v[j].y}, k * step * kShapeDegree);
    if (ShapeDistance(c, m_v[i]) >= t / 2) return 0;
    m_v[i] = c;
    return 1;
}

// Unlike SnapToAngle it turns the vertex however far it has to go, and counts from straight up.
// The returned multiple stands even when flag 0x0100 leaves the vertex unturned. It can reach a
// full turn: 350 degrees at step 45 gives 8.
int esScriptBuilder::AlignToAngle(int i, int j, int step)
{
    const int d = ShapeDistance(m_v[j], m_v[i]);
    if (d < GetCurrentToler()) m_v[i] = m_v[j];
    double deg = GetAngle_y(zPoint(m_v[j].x, m_v[j].y), zPoint(m_v[i].x, m_v[i].y), 0, 0) / kShapeDegree;
    deg = std::fmod(std::fmod(deg, 360.0) + 360.0, 360.0);
    const int hundredths = (int)(deg * 100);
    int k = hundredths / (step * 100);
    if (hundredths % (step * 100) > step * 50) k++;
    if (!(m_wFlags & 0x0100)) m_v[i] = ShapeRotated(m_v[j], POINT{m_v[j].x, m_v[j].y - d}, k * step * kShapeDegree);
    return k;
}

void esScriptBuilder::SnapToSquare(int i, int j)
{
    if (m_wFlags & 0x0100) return;
    const LONG dx = std::abs(m_v[i].x - m_v[j].x), dy = std::abs(m_v[i].y - m_v[j].y);
    // Only nearly equal sides are evened out, to the shorter one: 100 by 97 becomes 97 by 97 at a
    // tolerance of 5.
    if (std::abs(dx - dy) >= GetCurrentToler()) return;
    const LONG m = std::min(dx, dy);
    m_v[i] = POINT{ShapeToward(m_v[j].x, m_v[i].x, m), ShapeToward(m_v[j].y, m_v[i].y, m)};
}
