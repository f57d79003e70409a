// Editing arcs: direction keeping, three-point fitting, handle moves of centre-based arcs,
// creation, alignment guides, intersection pieces, breaking and tweening.
#include "document/segments/essegarc.h"

#include <cmath>
#include <cstdlib>

#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/wqlbclist.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"

namespace
{
double ArcFoldedGap(double x, double y)
{
    double d = std::fmod(std::fabs(x - y), EP_2PI);
    return d > EP_PI ? EP_2PI - d : d;
}

// The opposite angle. An input within one turn stays within it: 1 becomes 4.14 and 5 becomes 1.86.
float ArcTurned(float a)
{
    return a >= (float)EP_PI ? a - (float)EP_PI : a + (float)EP_PI;
}

double ArcDistance(POINT a, POINT b)
{
    // Widening to double before subtracting keeps coordinates at opposite ends of the range from
    // overflowing.
    const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

LONG ArcHalf(LONG a, LONG b)
{
    // The sum needs 64 bits, while the half fits a LONG again. Division rounds towards zero, so −3
    // and 0 give −1.
    return (LONG)(((long long)a + b) / 2);
}

// The circle through three points; 0 when they lie on one line.
int ArcCircumcircle(const double* x, const double* y, double& cx, double& cy)
{
    // This is four times the signed area of the triangle, so it vanishes when the points are in
    // line or two coincide; cx and cy are then left unwritten. For (0,0), (100,−100), (200,0) it
    // is 40000 and the centre comes out as (100,0).
    const double d = 2 * (x[0] * (y[1] - y[2]) + x[1] * (y[2] - y[0]) + x[2] * (y[0] - y[1]));
    if (std::fabs(d) < 1e-9) return 0;
    const double s0 = x[0] * x[0] + y[0] * y[0], s1 = x[1] * x[1] + y[1] * y[1], s2 = x[2] * x[2] + y[2] * y[2];
    cx = (s0 * (y[1] - y[2]) + s1 * (y[2] - y[0]) + s2 * (y[0] - y[1])) / d;
    cy = (s0 * (x[2] - x[1]) + s1 * (x[0] - x[2]) + s2 * (x[1] - x[0])) / d;
    return 1;
}
} // namespace

double esSegArcBase::AngleFrom(POINT c, POINT p)
{
    return GetAngle_y((double)c.x, (double)c.y, (double)p.x, (double)p.y);
}

// Takes the radius as given, sign included, and has no fallback to the centre, unlike
// GetPointFromAngle.
POINT esSegArcBase::PointAt(double a, double r) const
{
    return POINT{zFtoL(m_ptCenter.x + r * std::sin(a)), zFtoL(m_ptCenter.y - r * std::cos(a))};
}

void esSegArcBase::Get3Points(POINT* out) const
{
    // Missing vertices are filled with the centre, so the caller gets three points even from an
    // arc without any.
    for (int i = 0; i < 3; i++) out[i] = i < m_nVertex ? m_pVertex[i] : m_ptCenter;
}

int esSegArcBase::GetDefaultPtOrg(POINT* p)
{
    if (!p) return 0;
    *p = GetCenterPoint();
    return 1;
}

void esSegArcBase::MirrPts()
{
    // Direction, angles and end vertices must change together to describe the same curve. The
    // middle vertex and m_fMidAngle need no update, since the halfway point is the same from
    // either end.
    m_bClockwise = m_bClockwise ? 0 : 1;
    std::swap(m_fStart, m_fEnd);
    if (m_nVertex >= 3) std::swap(m_pVertex[0], m_pVertex[2]);
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- direction and fitting

void esSegArcBase::CheckArcDirection(int flip, int endMoved)
{
    if (m_fStart != m_fEnd)
    {
        // m_fMidAngle still holds the middle from before the change. If the fresh middle is nearer
        // to it than the opposite point, the arc has stayed on its side.
        const float m = GetMidAngle(), other = ArcTurned(m);
        if (ArcFoldedGap(m_fMidAngle, m) < ArcFoldedGap(m_fMidAngle, other))
        {
            m_fMidAngle = m;
            return;
        }
        // The moved end has passed the other one. Clockwise 0 to 0.2 has its middle at 0.1; with
        // the end dragged to 6.2 the new middle is 3.1 and the opposite one 6.24, which is nearer,
        // so the arc becomes anticlockwise.
        if (flip)
        {
            m_bClockwise = m_bClockwise ? 0 : 1;
            m_fMidAngle = other;
            return;
        }
        // Without flip, the end that was dragged too far stops at the one that stayed put.
        if (endMoved)
            m_fEnd = m_fStart;
        else
            m_fStart = m_fEnd;
    }
    if (flip)
    {
        // With both ends at one angle there is no side yet, so the next change is judged from the
        // start angle.
        m_fMidAngle = m_fStart;
        return;
    }
    m_fRadius = std::fabs(m_fRadius);
    // Equal angles can mean a full circle or nothing at all, and the previous middle decides. With
    // the ends at 1, a middle at 1.2 means the arc has shrunk away; a middle at 4 means it has
    // closed round.
    if (ArcFoldedGap(m_fMidAngle, m_fStart) < EP_PI_2)
    {
        // Collapsed near its end: the zero-length arc.
        m_fRadius = -m_fRadius;
        m_fMidAngle = m_fStart;
    }
    else
        m_fMidAngle = ArcTurned(m_fStart);
}

void esSegArcBase::CheckCenterPoint(int index)
{
    if (m_nVertex < 3) return;
    POINT* v = m_pVertex;
    // Coinciding ends mean a full circle, which has no chord to fit against.
    const int ring = v[0].x == v[2].x && v[0].y == v[2].y;
    const double r = std::fabs(m_fRadius);
    if (index != 1 && ring)
    {
        // An end of a full circle moved: the radius stays, and the centre is set level with or
        // straight above or below the vertex, along the longer of the two old offsets. Vertex
        // (0,0), old centre (80,30) and radius 85 give centre (85,0).
        const long long dx = (long long)m_ptCenter.x - v[0].x, dy = (long long)m_ptCenter.y - v[0].y;
        const long long R = zFtoL(r);
        if (std::llabs(dy) < std::llabs(dx))
            m_ptCenter = POINT{HeldCoord(dx < 0 ? v[0].x - R : v[0].x + R), v[0].y};
        else
            m_ptCenter = POINT{v[0].x, HeldCoord(dy < 0 ? v[0].y - R : v[0].y + R)};
        m_fStart = m_fEnd = (float)AngleFrom(m_ptCenter, v[0]);
        v[1] = GetPointFromAngle(GetMidAngle());
    }
    else if (index != 1 && r > 10 && r < 50000 && [&] {
                 // The sweep is worked out as in BuildArc, and the branch is taken above three
                 // quarters of a turn.
                 double sweep = std::fmod(m_bClockwise ? (double)m_fEnd - m_fStart : (double)m_fStart - m_fEnd, EP_2PI);
                 if (sweep <= 0) sweep += EP_2PI;
                 return sweep > 3 * EP_PI_2;
             }())
    {
        // Long arcs keep their radius while an end is dragged.
        const double g = GetAngle_x((double)v[0].x, (double)v[0].y, (double)v[2].x, (double)v[2].y);
        const tag_POINTD origin{(double)v[0].x, (double)v[0].y};
        const double h = ArcDistance(v[0], v[2]) / 2;
        // k is the distance from the chord to the centre: radius 500 and half chord 300 give 400.
        // A chord longer than the diameter would need the root of a negative number, so the centre
        // is put on the chord.
        const double k = h > r ? 0 : (double)zFtoL(std::sqrt(r * r - h * h));
        tag_POINTD old{(double)m_ptCenter.x, (double)m_ptCenter.y};
        ::Rotate(-g, origin, old);
        // With the chord turned level, the side of the old centre is kept, so the arc does not
        // jump across while an end moves.
        const int above = old.y < origin.y;
        tag_POINTD c{origin.x + zFtoL(h), above ? origin.y - k : origin.y + k};
        ::Rotate(g, origin, c);
        m_ptCenter = POINT{zFtoL(c.x), zFtoL(c.y)};
        // The long way round passes on the centre's side of the chord, so a centre above it means
        // clockwise travel from the first vertex to the last.
        m_bClockwise = above ? 1 : 0;
        m_fStart = (float)AngleFrom(m_ptCenter, v[0]);
        m_fEnd = (float)AngleFrom(m_ptCenter, v[2]);
        v[1] = GetPointFromAngle(GetMidAngle());
    }
    else
    {
        // GetCircleOrg expects the middle on the perpendicular bisector of the ends, so it is slid
        // along the chord to the halfway point and keeps its distance from it. Level and upright
        // chords need one coordinate changed and avoid the rounding of a turn.
        if (!ring)
        {
            if (v[0].y == v[2].y)
                v[1].x = ArcHalf(v[0].x, v[2].x);
            else if (v[0].x == v[2].x)
                v[1].y = ArcHalf(v[0].y, v[2].y);
            else
            {
                const double g = GetAngle_x((double)v[0].x, (double)v[0].y, (double)v[2].x, (double)v[2].y);
                const tag_POINTD origin{(double)v[0].x, (double)v[0].y};
                tag_POINTD mid{(double)v[1].x, (double)v[1].y}, end{(double)v[2].x, (double)v[2].y};
                ::Rotate(-g, origin, mid);
                ::Rotate(-g, origin, end);
                mid.x = (origin.x + end.x) / 2;
                ::Rotate(g, origin, mid);
                v[1] = POINT{zFtoL(mid.x), zFtoL(mid.y)};
            }
        }
        POINT c;
        // Starts from the present direction because GetCircleOrg does not set one when the ends
        // coincide.
        int clockwise = m_bClockwise;
        if (!GetCircleOrg(v, &c, clockwise))
        {
            // The straight form keeps vertex 0 in the angle fields.
            m_fRadius = 0;
            // InitPoints recovers the last vertex by mirroring the first through this point.
            m_ptCenter = v[1];
            m_fStart = (float)v[0].x;
            m_fEnd = (float)v[0].y;
        }
        else
        {
            m_ptCenter = c;
            m_bClockwise = clockwise;
            // The radius is rounded to a whole number, so the truncation in BuildArc does not
            // shorten it.
            m_fRadius = HeldRadius(std::round(ArcDistance(c, v[0])));
            m_fStart = (float)AngleFrom(c, v[0]);
            m_fEnd = (float)AngleFrom(c, v[2]);
        }
    }
    // In the straight form the angle fields hold coordinates, whose mean would be no angle, so
    // GetMidAngle is skipped.
    m_fMidAngle = m_fRadius > 0 ? GetMidAngle() : m_fStart;
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- centre-based handles

void esSegArcBase::MovePoint_4Points(zPoint pt, int index, UINT flags, esObjCheck*)
{
    if (m_nVertex < 3 || index < 0 || index > 3) return;
    // Centre, radius and angles live in the space before the segment's matrix, so the pointer is
    // brought back there first.
    POINT p = Invert(POINT{pt.x, pt.y});
    if (index == 3)
    {
        // The shift is measured from the old centre and must come before the centre is
        // overwritten. Radius and angles do not change.
        ShiftVertices((long long)p.x - m_ptCenter.x, (long long)p.y - m_ptCenter.y);
        m_ptCenter = p;
        SetModifiedFlags(0);
        return;
    }
    const double d = ArcDistance(m_ptCenter, p);
    if (index == 1)
    {
        if (flags & ES_KEY_CONTROL)
        {
            // Both ends turn by what the pointer gained on the last middle: from 1.0 to 1.5 adds
            // 0.5 to each. The sums may leave one turn, which BuildArc allows for.
            const float turn = (float)AngleFrom(m_ptCenter, p) - m_fMidAngle;
            m_fStart += turn;
            m_fEnd += turn;
        }
        else
            m_fRadius = HeldRadius(std::max(10.0, std::round(d)));
        InitPoints();
        // Keeps the pointer's own angle, so the next turn is measured from where this one stopped.
        m_fMidAngle = (float)AngleFrom(m_ptCenter, p);
        return;
    }
    // Saved before the radius may change, because SetEndAngle needs it to tell whether the other
    // end must follow.
    const float before = m_fRadius;
    if (flags & ES_KEY_CONTROL)
        m_fRadius = HeldRadius(std::max(10.0, d));
    else if (m_fRadius > 0 && d > 0)
        // Radially onto the circle.
        p = PointAt(AngleFrom(m_ptCenter, p), m_fRadius);
    SetEndAngle(p, index, before);
    SetModifiedFlags(0);
}

int esSegArcBase::SetPointPos(esSnapManager* snap, int step, UINT, Gdiplus::Matrix*)
{
    if (!snap) return ES_CREATE_DONE;
    const POINT p = Invert(snap->GetSnapPointF(0));
    int answer = ES_CREATE_DONE;
    if (step == 1)
    {
        // All three angles start out equal, so in the next step the side to which the pointer
        // leaves settles the direction.
        m_fStart = m_fEnd = m_fMidAngle = (float)AngleFrom(m_ptCenter, p);
        m_fRadius = HeldRadius(ArcDistance(m_ptCenter, p));
        answer = ES_CREATE_TAKEN;
    }
    else if (step == 2)
    {
        m_fEnd = (float)AngleFrom(m_ptCenter, p);
        // Flipping is allowed here: while the arc is being drawn, pulling the end back past the
        // start reverses it.
        CheckArcDirection(1, 1);
        answer = ES_CREATE_TAKEN;
    }
    if (answer == ES_CREATE_TAKEN) InitPoints();
    // The radius is fixed by the first step, so the pointer may be off the circle; the snap
    // position is moved to the arc's actual end.
    POINT at = GetPointFromAngle(m_fEnd);
    TransformPoints(&at, 1);
    snap->ResetSnapPointPos(at);
    return answer;
}

// ---------------------------------------------------------------- guides, pieces, tweening

void esSegArcBase::SnapFarPoints(esSnapManager* snap, POINT pt, int dist, int index)
{
    if (!snap || m_nVertex < 3) return;
    if (!m_pPts) Build(0);
    if (!m_pPts) return;
    POINT ref;
    switch (m_wType)
    {
    case 0x42C1:
        // For this type vertices 0 and 1 are each other's reference.
        if (index == 2) return;
        ref = m_pVertex[index == 0 ? 1 : 0];
        TransformPoints(&ref, 1);
        break;
    case 0x4306:
        // The two ends of a three-point arc are aligned with each other; the middle has no guide.
        if (index == 1) return;
        ref = m_pVertex[index == 0 ? 2 : 0];
        TransformPoints(&ref, 1);
        break;
    case 0x4282:
    case 0x4307:
    case 0x5005:
    case 0x6003:
        if (index == 3) return;
        // Centre-based types align their handles with the centre, which cannot serve as its own
        // reference.
        ref = GetCenterPoint();
        break;
    default: return;
    }
    // Formed in 64 bits, since the difference of two coordinates can exceed 32.
    const long long dx = (long long)ref.x - pt.x, dy = (long long)ref.y - pt.y;
    if (std::llabs(dx) <= dist) snap->AddSideLine(ref, (long)dx, pt, 0);
    if (std::llabs(dy) < dist) snap->AddSideLine(ref, (long)dy, pt, 1);
}

void esSegArcBase::GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int)
{
    if (!list) return;
    if (m_fRadius > 0)
    {
        Gdiplus::PointF c((float)m_ptCenter.x, (float)m_ptCenter.y);
        if (m) m->TransformPoints(&c, 1);
        list->AddCircle(this, c, m_fRadius, m_fStart, m_fEnd, m_bClockwise);
        return;
    }
    if (m_wType != 0x4306 || m_nVertex < 2) return;
    // First and middle vertex in one place leave no length, so no line is added.
    if (m_pVertex[0].x == m_pVertex[1].x && m_pVertex[0].y == m_pVertex[1].y) return;
    // The segment's own matrix applies first and the caller's is appended after it.
    esMatrix both(&m_matrix);
    if (m) both.Multiply(m, Gdiplus::MatrixOrderAppend);
    list->AddLine(nullptr, m_pVertex[0], m_pVertex[m_nVertex - 1], &both);
}

void esSegArcBase::GetBreakLines(esSegList* list, int whole, int* indexes, int count)
{
    if (!list || !indexes) return;
    // Bit 1 stands for a cut at either end, bit 2 for one at the middle. Other indexes are
    // ignored.
    int mask = 0;
    for (int i = 0; i < count; i++)
    {
        if (indexes[i] == 0 || indexes[i] == 2) mask |= 1;
        if (indexes[i] == 1) mask |= 2;
    }
    const int needsMiddle = m_wType == 0x4306 || m_wType == 0x4307;
    // Types 0x4306 and 0x4307 are left alone unless the middle is cut; for the rest any recorded
    // cut will do.
    if (needsMiddle ? !(mask & 2) : !mask) return;
    if (m_wType == 0x4306 && std::fabs(m_fRadius) < 1e-5)
    {
        // The straight form is rebuilt from its fields as in InitPoints and split at the centre
        // into two lines.
        const POINT a{zTruncL(m_fStart), zTruncL(m_fEnd)};
        const POINT b{HeldCoord(2LL * m_ptCenter.x - a.x), HeldCoord(2LL * m_ptCenter.y - a.y)};
        const POINT first[2] = {a, m_ptCenter}, second[2] = {m_ptCenter, b};
        list->AddSegObject(new esSegGon(first, 2, &m_matrix), 1);
        list->AddSegObject(new esSegGon(second, 2, &m_matrix), 1);
        return;
    }
    const WORD code = m_wType == 0x4307 ? 0x4307 : 0x4306;
    const Gdiplus::PointF c((float)m_ptCenter.x, (float)m_ptCenter.y);
    const float m = GetMidAngle();
    auto add = [&](float a, float b) {
        auto* arc = new esSegArc(c, m_fRadius, a, b, &m_matrix, m_bClockwise);
        arc->SetArcCode(code);
        list->AddSegObject(arc, 1);
    };
    // Equal links mean that no separate neighbours hang on the two ends. Passing one angle twice
    // to add then makes a full circle starting at the cut.
    if (whole && m_pNext == m_pPrev && (mask == 2 || mask == 1))
    {
        // The circle opened at its middle or at its start.
        const float at = mask == 2 ? m : m_fStart;
        add(at, at);
        return;
    }
    // Both halves keep centre, radius and direction: clockwise 5 to 1 becomes 5 to 6.14 and 6.14
    // to 1.
    add(m_fStart, m);
    add(m, m_fEnd);
}

void esSegArcBase::BuildEx(esSeg* from, float t)
{
    // Blending needs a source of the same type with its three vertices; without one, or once t
    // reaches 1, the arc's own outline is built.
    if (!from || from == this || from->type() != m_wType || t >= 1 || !from->isKindOf(esSegArcBase::ID()) ||
        m_nVertex < 3 || from->GetVertexCount() < 3)
    {
        Build(0);
        return;
    }
    const auto* other = static_cast<const esSegArcBase*>(from);
    if (m_wType == 0x4307 || m_wType == 0x4282)
    {
        // A source running the other way is read from its far end, so that matching ends are
        // blended with each other.
        const int same = (other->m_bClockwise != 0) == (m_bClockwise != 0);
        const float s0 = same ? other->m_fStart : other->m_fEnd, e0 = same ? other->m_fEnd : other->m_fStart;
        BuildArc(step(zPoint(other->m_ptCenter), zPoint(m_ptCenter), t), step(other->m_fRadius, m_fRadius, t),
                 step(s0, m_fStart, t), step(e0, m_fEnd, t), m_bClockwise);
        return;
    }
    // The other types blend their vertices and fit a new circle, so the ends travel in straight
    // lines instead of swinging with blended angles.
    double x[3], y[3];
    for (int i = 0; i < 3; i++)
    {
        const zPoint p = step(zPoint(other->m_pVertex[i]), zPoint(m_pVertex[i]), t);
        x[i] = p.x;
        y[i] = p.y;
    }
    double cx = 0, cy = 0;
    if (ArcCircumcircle(x, y, cx, cy))
    {
        const double a0 = GetAngle_y(cx, cy, x[0], y[0]), a1 = GetAngle_y(cx, cy, x[1], y[1]),
                     a2 = GetAngle_y(cx, cy, x[2], y[2]);
        // Clockwise means that the middle is met between start and end as the angle grows. When
        // the end angle is the smaller one the arc runs through 0: for 5, 6.1 and 1 the middle
        // lies past the start, so it is clockwise.
        const int clockwise = a2 > a0 ? (a0 < a1 && a1 < a2) : (a1 > a0 || a1 < a2);
        const float r = (float)std::sqrt((x[0] - cx) * (x[0] - cx) + (y[0] - cy) * (y[0] - cy));
        BuildArc(zPoint(zFtoL(cx), zFtoL(cy)), r, (float)a0, (float)a2, clockwise);
        return;
    }
    // The blended points lie in line and no circle fits, so a three-point arc becomes the line
    // between its ends.
    if (m_wType == 0x4306)
    {
        POINT* pts = new POINT[2]{{(LONG)x[0], (LONG)y[0]}, {(LONG)x[2], (LONG)y[2]}};
        SetPtInfo(pts, new BYTE[2]{ES_PATH_MOVE, ES_PATH_LINE}, 2, ES_PATH_LINE, 1);
        return;
    }
    // The sum of two ints may pass an int; its half never does.
    POINT* pts = new POINT[1]{{(LONG)((long long)(x[0] + x[2]) / 2), (LONG)((long long)(y[0] + y[2]) / 2)}};
    SetPtInfo(pts, new BYTE[1]{ES_PATH_MOVE}, 1, ES_PATH_LINE, 1);
}
