// Open arcs and sectors: handles, moves of whole circles and three-point arcs, group moves,
// creation, snapping, and the sector's pieces.
#include "document/segments/essegarc.h"

#include <cmath>
#include <memory>

#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/wqlbclist.h"
#include "document/segments/esbreakmask.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esvertexgroup.h"
#include "document/shapes/esvertexlist.h"

namespace
{
// Answers the pointer for arcs and sectors: it lists their handles, turns a dragged handle into
// new geometry, carries out creation steps and offers snap points. Vertices 0 and 2 are the two
// ends and vertex 1 the middle; centre, radius and angles describe the same curve, so a move has
// to update both sets. A closed circle keeps vertices 0 and 2 equal. Handle numbers given out by
// GetCtlPts come back as the index in MovePoint, which picks the routine by closedness and type
// code. Stored vertices are local to m_matrix, so handles are transformed on the way out and
// pointer positions inverted on the way in.
const DWORD kFociId = 0xE4880000;
// Added to the number of an end handle that has no neighbouring segment, so end 2 goes out as
// 0x700002.
const DWORD kFreeEnd = 0x700000;

// Subtracts in double, because the difference of two far-apart LONG coordinates may not fit in 32
// bits.
double ArcSpan(POINT a, POINT b)
{
    const double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Turns by half a circle and stays within one turn for input from 0 up to 2 pi: a quarter turn
// becomes three quarters, and three quarters become a quarter.
float ArcOpposite(float a)
{
    return a >= (float)EP_PI ? a - (float)EP_PI : a + (float)EP_PI;
}

// Adds in double before halving, so two large coordinates of the same sign don't overflow.
POINT ArcMiddleOf(POINT a, POINT b)
{
    return POINT{zFtoL(((double)a.x + b.x) / 2), zFtoL(((double)a.y + b.y) / 2)};
}

// The snap circle of an arc, its angles in growing order (both 0 for the full circle).
esSnapCircel* ArcTarget(const esSegArcBase& arc, Gdiplus::Matrix* total)
{
    // The start and end are swapped for a counter-clockwise arc, so the pair runs in the same
    // direction whichever way the arc was drawn.
    float a = arc.m_bClockwise ? arc.m_fStart : arc.m_fEnd, b = arc.m_bClockwise ? arc.m_fEnd : arc.m_fStart;
    // Equal angles stand for a closed circle. The tolerance catches ends that differ by float
    // rounding alone, which would otherwise give a sliver instead of the whole circle.
    if (std::fabs(a - b) < 1e-5) a = b = 0;
    return new esSnapCircel((float)arc.m_ptCenter.x, (float)arc.m_ptCenter.y, arc.m_fRadius, arc.m_fRadius, total, a,
                            b);
}
} // namespace

const WCHAR esSegArc90::classid_esSegArc90[] = u"esSegArc90";
ZOBJECT_IDENTITY(esSegArc90, esSegArcBase)

// ---------------------------------------------------------------- esSegArc

void esSegArc::Build(int flag)
{
    esSegArcBase::Build(flag);
    // Cleared before the early returns, so an arc that was a circle and has since been opened
    // doesn't keep the old pair of points.
    m_bFoci = 0;
    if (flag || m_fRadius <= 0 || !IsClosed(1)) return;
    // The circle is built with the arc's own matrix, so its diameter points come out in
    // transformed coordinates. Invert brings them back to local ones for storage, and GetCtlPts
    // transforms them again for display.
    esSnapCircel snap((float)m_ptCenter.x, (float)m_ptCenter.y, m_fRadius, m_fRadius, &m_matrix, 0, 0);
    Gdiplus::PointF a, b;
    if (!snap.GetDiameterPoints(a, b)) return;
    m_bFoci = 1;
    m_ptFoci[0] = Invert(a);
    m_ptFoci[1] = Invert(b);
}

// Fills the list with copies of the points, transformed in place, so the stored vertices stay
// local. The numbers attached here must agree with the indexes the move routines expect.
int esSegArc::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 3) return 1;
    if (m_bFoci)
    {
        // These two points go in as a separate entry with no owning segment, while the entries
        // below pass this arc as owner.
        POINT* foci = new POINT[2]{m_ptFoci[0], m_ptFoci[1]};
        TransformPoints(foci, 2);
        list->AddVertexInfo(new esVertexInfo(foci, new DWORD[2]{kFociId, kFociId}, 2, nullptr));
    }
    const POINT* v = m_pVertex;
    const int ring = m_wType == 0x4306 || m_wType == 0x42C1;
    if (IsClosed(1))
    {
        // The centre takes the slot its move routine tests for: 2 for a ring, whose vertices 0 and
        // 1 are opposite ends of a diameter, and 1 for the other circles. Changing the order here
        // would make a centre drag resize the circle.
        POINT* pts = ring ? new POINT[3]{v[0], v[1], m_ptCenter} : new POINT[3]{v[0], m_ptCenter, v[2]};
        DWORD* ids = ring ? new DWORD[3]{0, 1, 0xEB660002} : new DWORD[3]{0, 0xEB660001, 2};
        TransformPoints(pts, 3);
        list->AddVertexInfo(new esVertexInfo(pts, ids, 3, this));
        return 1;
    }
    const int free = !IsClosed(0);
    if (m_wType == 0x4306)
    {
        POINT* pts = new POINT[3]{v[0], v[1], v[2]};
        TransformPoints(pts, 3);
        auto* info = new esVertexInfo(pts, nullptr, 3, this);
        // Flag 1 marks a free start and flag 2 a free end. This entry has no number array, so the
        // marks can't be added to the numbers as is done for the four-point case.
        if (free && !m_pPrev) info->SetFlags(1);
        if (free && !m_pNext) info->SetFlags(2);
        list->AddVertexInfo(info);
        return 1;
    }
    // Both ends come first, then the middle and the centre, but the numbers remain the vertex
    // numbers. Slot 1 therefore holds vertex 2, and the free mark for the end goes on ids[1].
    POINT* pts = new POINT[4]{v[0], v[2], v[1], m_ptCenter};
    DWORD* ids = new DWORD[4]{0, 2, 1, m_wType == 0x4307 ? 0xEB660003 : 3};
    if (free && !m_pPrev) ids[0] += kFreeEnd;
    if (free && !m_pNext) ids[1] += kFreeEnd;
    TransformPoints(pts, 4);
    list->AddVertexInfo(new esVertexInfo(pts, ids, 4, this));
    return 1;
}

// Circles receive a point already inverted into local coordinates. MovePoint_3Points gets the raw
// point because it inverts it itself; inverting here as well would apply the matrix twice.
void esSegArc::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (m_nVertex < 3) return;
    if (IsClosed(1))
    {
        const POINT p = Invert(POINT{pt.x, pt.y});
        if (m_wType == 0x4306 || m_wType == 0x42C1)
            MovePoint_Ring(p, index, flags, check);
        else
            MovePoint_Cricel(p, index, flags, check);
        return;
    }
    if (m_wType == 0x4306)
    {
        MovePoint_3Points(pt, index, flags, check);
        // Start and end have separate flag bits, 0x200 and 0x100, for taking the neighbour along.
        // The middle point has no neighbour to move.
        if (index == 0) MoveLinkPoint(flags & 0x200, check);
        if (index == 2) MoveLinkPoint(flags & 0x100, check);
        return;
    }
    MovePoint_4Points(pt, index, flags, check);
    // Next and previous are equal when both are null, so an arc that stands alone skips the link
    // move.
    if (m_pNext != m_pPrev && (flags & 0x300)) MoveLinkPoint(flags & 0x300, check);
}

// Moves a circle held by a diameter: index 2 is the centre, 0 and 1 are the two ends. Vertex 2 has
// to follow vertex 0, since equal ends are what make the circle closed. The point p is local.
void esSegArc::MovePoint_Ring(POINT p, int index, UINT flags, esObjCheck*)
{
    POINT* v = m_pVertex;
    m_bClockwise = 1;
    if (index == 2)
    {
        // The offset is taken in 64 bits, as the difference of two LONG values can exceed 32 bits.
        // It must be computed before the centre is overwritten, or the shift would be zero.
        ShiftVertices((long long)p.x - m_ptCenter.x, (long long)p.y - m_ptCenter.y);
        m_ptCenter = p;
        SetModifiedFlags(0);
        return;
    }
    if (flags & ES_KEY_CONTROL)
    {
        // The diameter turns about the fixed centre so that the dragged end points at p.
        float a = (float)AngleFrom(m_ptCenter, p);
        // The start angle belongs to end 0. When end 1 is dragged, its direction is half a turn
        // away: pulling it to angle 0 gives a start of pi and a middle of 0.
        if (index == 1) a = epNormalAngle360P(a + (float)EP_PI);
        m_fStart = m_fEnd = a;
        m_fMidAngle = ArcOpposite(a);
        v[2] = GetPointFromAngle(a);
        v[0] = v[2];
        v[1] = GetPointFromAngle(m_fMidAngle);
    }
    else if (index == 0)
    {
        // The opposite end stays put and the circle is refitted between the two. With vertex 1 at
        // (0,0) and p at (100,0), the centre becomes (50,0) and the radius 50.
        v[2] = v[0] = p;
        m_ptCenter = ArcMiddleOf(p, v[1]);
        m_fStart = m_fEnd = (float)AngleFrom(m_ptCenter, p);
        m_fMidAngle = ArcOpposite(m_fStart);
    }
    else
    {
        v[1] = p;
        m_ptCenter = ArcMiddleOf(p, v[0]);
        m_fMidAngle = (float)AngleFrom(m_ptCenter, p);
        m_fStart = m_fEnd = ArcOpposite(m_fMidAngle);
    }
    m_fRadius = HeldRadius(ArcSpan(m_ptCenter, p));
    SetModifiedFlags(0);
}

// Moves a circle held by its centre: index 1 shifts everything, while any other index keeps the
// centre and makes the circle pass through p.
void esSegArc::MovePoint_Cricel(POINT p, int index, UINT, esObjCheck*)
{
    POINT* v = m_pVertex;
    m_bClockwise = 1;
    if (index == 1)
    {
        ShiftVertices((long long)p.x - m_ptCenter.x, (long long)p.y - m_ptCenter.y);
        m_ptCenter = p;
    }
    else
    {
        v[2] = v[0] = p;
        m_fRadius = HeldRadius(ArcSpan(m_ptCenter, p));
        // With a zero radius p lies on the centre and has no direction, so the angle is set to 0.
        m_fStart = m_fEnd = m_fRadius > 0 ? (float)AngleFrom(m_ptCenter, p) : 0;
        m_fMidAngle = ArcOpposite(m_fStart);
        // Mirrors vertex 0 through the centre. For a centre of (100,100) and vertex 0 at (130,140)
        // this gives (70,60). The 64-bit product keeps the doubling from overflowing before
        // HeldCoord.
        v[1] = POINT{HeldCoord(2LL * m_ptCenter.x - v[0].x), HeldCoord(2LL * m_ptCenter.y - v[0].y)};
    }
    SetModifiedFlags(0);
}

void esSegArc::MovePoint_3Points(zPoint pt, int index, UINT flags, esObjCheck*)
{
    if (index < 0 || index > 2) return;
    const POINT p = Invert(POINT{pt.x, pt.y});
    POINT* v = m_pVertex;
    // A vertex counts as tied when a neighbour depends on it. Tied points ignore the Control key
    // and go through CheckCenterPoint, which refits the arc to the moved vertex.
    const int tied = (index == 0 && m_pPrev) || (index == 2 && m_pNext) || (index == 1 && m_pNext != m_pPrev);
    if (!(flags & ES_KEY_CONTROL) || tied)
    {
        v[index] = p;
        CheckCenterPoint(index);
        return;
    }
    // A zero radius means the three points have no circle. The angle fields then hold the
    // coordinates of vertex 0 instead of angles, so they must be rewritten whenever vertex 0
    // moves.
    if (m_fRadius == 0)
    {
        if (index == 1)
        {
            // Shifts the whole figure so that vertex 1 lands on p; the centre is copied from it
            // afterwards, because in this state the two coincide.
            ShiftVertices((long long)p.x - v[1].x, (long long)p.y - v[1].y);
            m_ptCenter = v[1];
            m_fStart = (float)v[0].x;
            m_fEnd = (float)v[0].y;
        }
        else
        {
            v[index] = p;
            if (index == 0) m_fStart = (float)p.x, m_fEnd = (float)p.y;
            // Halves a 64-bit sum: ends (0,0) and (101,40) give (50,20), the fraction being
            // dropped.
            m_ptCenter = v[1] = POINT{(LONG)(((long long)v[0].x + v[2].x) / 2), (LONG)(((long long)v[0].y + v[2].y) / 2)};
        }
    }
    else if (m_fRadius > 0)
    {
        if (index == 1)
        {
            // Onto the centre the radius would vanish and the angles be read as a point.
            const double d = ArcSpan(m_ptCenter, p);
            // Leaves before anything is written, so the arc stays as it was and is not flagged as
            // modified.
            if (d < 1e-5) return;
            m_fRadius = HeldRadius(d);
            InitPoints();
        }
        else
        {
            // A reference, so the new angle goes straight into the member that CheckArcDirection
            // and GetMidAngle work with.
            float& angle = index == 0 ? m_fStart : m_fEnd;
            angle = (float)AngleFrom(m_ptCenter, p);
            CheckArcDirection(0, index == 2);
            // The pointer gives the direction and the radius stays, so the end slides along its
            // circle and may not lie under the pointer. The middle is computed last because it
            // depends on both angles.
            v[index] = GetPointFromAngle(angle);
            v[1] = GetPointFromAngle(GetMidAngle());
        }
    }
    SetModifiedFlags(0);
}

// Sets the radius first and then the angle, handing over the old radius so SetEndAngle can tell
// whether the other end has to move too. The floor of 10 keeps an end dragged onto the centre from
// collapsing the arc.
void esSegArc::MoveEndTo(POINT p, int index, float radius)
{
    const float before = m_fRadius;
    m_fRadius = HeldRadius(std::max((double)radius, 10.0));
    SetEndAngle(p, index, before);
}

// Expects index 0 or 2, so that 2 - index names the opposite end, and expects m_fRadius to hold
// the new radius already.
void esSegArcBase::SetEndAngle(POINT p, int index, float before)
{
    if (index == 0)
    {
        m_fStart = (float)AngleFrom(m_ptCenter, p);
        CheckArcDirection(0, 0);
    }
    else
    {
        m_fEnd = (float)AngleFrom(m_ptCenter, p);
        CheckArcDirection(0, 1);
    }
    m_pVertex[index] = GetPointFromAngle(index == 0 ? m_fStart : m_fEnd);
    // With an unchanged radius the other end is left alone, which avoids moving it by rounding.
    // With a new one it must be placed again, or it would remain on the old circle.
    if (m_fRadius != before) m_pVertex[2 - index] = GetPointFromAngle(index == 0 ? m_fEnd : m_fStart);
    m_pVertex[1] = GetPointFromAngle(GetMidAngle());
}

// Handles one selected point. For a ring, null pts works as a question: it returns 1 without
// moving anything.
int esSegArc::MoveAcmePoints(esVertexGroup* group, POINT* pts, int count)
{
    if (count != 1 || !group || !group->GetAcmeList() || m_nVertex < 3) return 0;
    // The vertex index is stored above the two lowest bits, so a number of 9 gives index 2.
    const int index = (int)(group->GetAcmeList()[0].number >> 2);
    const int closed = IsClosed(1);
    if (closed && (m_wType == 0x4306 || m_wType == 0x42C1))
    {
        if (pts) MovePoint_Ring(pts[0], index, 0, nullptr);
        return 1;
    }
    if (!pts) return 0;
    if (closed)
    {
        if (m_wType == 0x4307) MovePoint_Cricel(pts[0], index, 0, nullptr);
        return 0;
    }
    if (m_wType == 0x4306)
    {
        // The middle vertex is refused here, so just the two ends can be moved this way.
        if (index == 1 || index < 0 || index > 2) return 0;
        m_pVertex[index] = pts[0];
        CheckCenterPoint(index);
        return 1;
    }
    if (index != 0 && index != 2) return 0;
    // The radius follows the distance to the fixed centre, so the dragged end reaches its target.
    // With the centre at (0,0) and a target of (30,40) both ends move to radius 50; a target 4
    // away gives 10.
    MoveEndTo(pts[0], index, HeldRadius(ArcSpan(m_ptCenter, pts[0])));
    SetModifiedFlags(0);
    return 1;
}

// Creates an arc from something already in the drawing. Step 1 waits for a snap of kind 16
// together with flag 0x10 before advancing; later steps search again on each call, which gives a
// live preview until the flag arrives.
int esSegArc::SetPointPosForRadius(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m)
{
    if (step == 1)
    {
        if (!(snap->IsSnapped(16) && (flags & 0x10))) return ES_CREATE_TAKEN;
        if (m_wType == 0xE402 && !snap->SetSnapType(1, 1)) return ES_CREATE_TAKEN;
        return snap->SetSnapType(16, 1) ? ES_CREATE_TAKEN_ADVANCE : ES_CREATE_TAKEN;
    }
    Gdiplus::PointF c;
    const Gdiplus::PointF p = snap->GetSnapPointF(0);
    const int found = m_wType == 0xE401 ? snap->GetArcRound(p, c, m_fStart, m_fEnd, m)
                                        : snap->GetArcAngle(p, c, m_fStart, m_fEnd, m);
    if (!found)
    {
        // A failed search leaves radius 0 and keeps the step open, so the next pointer position
        // can try again.
        m_fRadius = 0;
        return ES_CREATE_TAKEN;
    }
    m_ptCenter = ptftopt(c);
    m_fRadius = HeldRadius((double)esSnapManager::Getparam());
    InitPoints();
    if (!(flags & 0x10)) return ES_CREATE_TAKEN;
    // The creation code is replaced by a lasting arc type, so SetPointPos no longer sends this
    // segment here.
    m_wType = 0x4307;
    return ES_CREATE_DONE;
}

int esSegArc::SetPointPos(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m)
{
    if (!snap || m_nVertex < 3) return ES_CREATE_DONE;
    if (m_wType == 0xE401 || m_wType == 0xE402) return SetPointPosForRadius(snap, step, flags, m);
    if (m_wType == 0x4306)
    {
        if (step != 1) return ES_CREATE_DONE;
        const POINT p = Invert(snap->GetSnapPoint(0));
        // An unmoved pointer is answered without refitting the circle.
        if (m_pVertex[2].x == p.x && m_pVertex[2].y == p.y) return ES_CREATE_FOLLOW;
        m_pVertex[2] = p;
        CheckCenterPoint(2);
        return ES_CREATE_TAKEN;
    }
    if (m_wType == 0x42C1)
    {
        if (step != 1) return ES_CREATE_DONE;
        m_pVertex[1] = Invert(snap->GetSnapPoint(0));
        // Vertex 0 is the fixed first point and vertex 1 follows the pointer, so the centre is
        // always halfway between them.
        m_ptCenter = ArcMiddleOf(m_pVertex[0], m_pVertex[1]);
        m_fRadius = HeldRadius(ArcSpan(m_ptCenter, m_pVertex[0]));
        m_fStart = m_fEnd = (float)AngleFrom(m_ptCenter, m_pVertex[1]);
        m_fMidAngle = GetMidAngle();
        SetModifiedFlags(0);
        return ES_CREATE_TAKEN;
    }
    return esSegArcBase::SetPointPos(snap, step, flags, m);
}

int esSegArc::DoSnap(esSnapManager* snap)
{
    if (!snap || m_nVertex < 3) return 0;
    if (!m_pPts) Build(0);
    const int level = snap->Multiply(&m_matrix);
    // A circle this small offers its centre and nothing else.
    if (m_fRadius <= 10)
    {
        snap->SnapPoint(zPoint(m_ptCenter), ES_SNAP_CENTRE);
        snap->Restore(level);
        return 0;
    }
    // The outline is offered without m_matrix, whereas the centre and vertices below are local and
    // need it. That is why the matrix is taken off here and multiplied in again afterwards.
    snap->Restore(level);
    const int taken = m_pPts ? snap->SnapObj(m_pPts, m_pTypes, m_nPts, 0x4000) : 0;
    const int closed = IsClosed(1);
    const int inner = snap->Multiply(&m_matrix);
    snap->SnapPoint(zPoint(m_ptCenter), ES_SNAP_CENTRE);
    if (m_bFoci)
        for (const POINT& f : m_ptFoci) snap->SnapPoint(zPoint(f), ES_SNAP_CENTRE);
    snap->SnapPoint(zPoint(m_pVertex[0]), ES_SNAP_HANDLE);
    // On a closed circle vertex 2 repeats vertex 0, so the opposite point, vertex 1, is offered
    // instead.
    snap->SnapPoint(zPoint(m_pVertex[closed ? 1 : 2]), ES_SNAP_HANDLE);
    if (!closed) snap->SnapPoint(zPoint(m_pVertex[1]), 16);
    if (taken)
    {
        Gdiplus::Matrix total;
        // Must be read before Restore, while the total still includes the arc's own matrix.
        snap->GetTotalMatrix(total);
        snap->AddObjectLine(ArcTarget(*this, &total));
    }
    snap->Restore(inner);
    if (closed && snap->IsSnapable(256))
    {
        // Runs after Restore because this circle already carries m_matrix; with the manager's copy
        // still in place it would be applied twice.
        esSnapCircel ends((float)m_ptCenter.x, (float)m_ptCenter.y, m_fRadius, m_fRadius, &m_matrix, 0, 0);
        Gdiplus::PointF out[4];
        if (ends.GetBoundPoints(out))
            for (const Gdiplus::PointF& p : out) snap->SnapPoint(p, 256);
    }
    return 0;
}

// ---------------------------------------------------------------- esSegArc90

int esSegArc90::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 3) return 1;
    // No number array is passed; the array order itself is vertices 0 to 2 followed by the centre
    // at 3.
    POINT* pts = new POINT[4]{m_pVertex[0], m_pVertex[1], m_pVertex[2], m_ptCenter};
    TransformPoints(pts, 4);
    list->AddVertexInfo(new esVertexInfo(pts, nullptr, 4, this));
    return 1;
}

void esSegArc90::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    MovePoint_4Points(pt, index, flags, check);
}

void esSegArc90::GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int close)
{
    if (!list) return;
    if (!m_pPts) Build(0);
    if (!m_pPts) return;
    esSegArcBase::GetLbcLines(list, m, close);
    // The base call has handled the curve. Type 0x4282 also ends in straight edges, held in the
    // last two outline points.
    if (m_wType != 0x4282 || m_nPts <= 3) return;
    // Works on a copy, since transforming m_pPts in place would distort the stored outline.
    std::unique_ptr<POINT[]> pts(new POINT[(size_t)m_nPts]);
    for (int i = 0; i < m_nPts; i++) pts[(size_t)i] = m_pPts[i];
    if (m)
        for (int i = 0; i < m_nPts; i++)
        {
            Gdiplus::PointF f((float)pts[(size_t)i].x, (float)pts[(size_t)i].y);
            m->TransformPoints(&f, 1);
            pts[(size_t)i] = ptftopt(f);
        }
    for (int i = m_nPts - 2; i < m_nPts; i++)
        if ((m_pTypes[i] & 3) == ES_PATH_LINE) list->AddLine(this, pts[(size_t)i - 1], pts[(size_t)i]);
}

int esSegArc90::DoSnap(esSnapManager* snap)
{
    if (!snap || m_nVertex < 3) return 0;
    if (!m_pPts) Build(0);
    const int taken = m_fRadius > 0 && m_pPts ? snap->SnapObj(m_pPts, m_pTypes, m_nPts, 0x4000) : 0;
    const int level = snap->Multiply(&m_matrix);
    snap->SnapPoint(zPoint(m_ptCenter), ES_SNAP_CENTRE);
    if (m_fRadius <= 0)
    {
        snap->Restore(level);
        return 0;
    }
    const POINT ends[2] = {m_pVertex[0], m_pVertex[2]};
    snap->SnapPoints(ends, 2, ES_SNAP_HANDLE);
    snap->SnapPoint(zPoint(m_pVertex[1]), 16);
    if (taken)
    {
        Gdiplus::Matrix total;
        snap->GetTotalMatrix(total);
        snap->AddObjectLine(ArcTarget(*this, &total));
    }
    snap->Restore(level);
    if (m_pPts) snap->SnapObj(m_pPts, m_pTypes, m_nPts, ES_SNAP_OUTLINE);
    return 0;
}

// Cuts the sector's outline into arcs and polylines. Positions run round it as 0 start, 1 middle
// of the arc, 2 end and 3 centre, and mask has one bit for each.
void esSegArc90::GetBreakLines(esSegList* first, int, int* indexes, int count)
{
    if (!first || !indexes || m_nVertex < 3) return;
    int start = -1;
    const int mask = esBreakMask(indexes, count, 3, start);
    // Start stays -1 when no usable index was given, and then nothing is produced.
    if (start < 0) return;
    const Gdiplus::PointF c((float)m_ptCenter.x, (float)m_ptCenter.y);
    const float mid = GetMidAngle();
    auto arc = [&](float a, float b) {
        auto* piece = new esSegArc(c, m_fRadius, a, b, &m_matrix, m_bClockwise);
        piece->SetArcCode(0x4307);
        return piece;
    };
    esSegList* list = first;
    int pos = start;
    // Goes round once from start. Positions 1 and 3 are visited just when marked; otherwise one
    // piece spans them. A single break at 1 gives middle to end, then end over centre to start,
    // then start to middle, all in one list.
    do
    {
        int next;
        esSeg* piece;
        if (pos == 0)
        {
            next = (mask & 2) ? 1 : 2;
            piece = arc(m_fStart, next == 1 ? mid : m_fEnd);
        }
        else if (pos == 1)
        {
            next = 2;
            piece = arc(mid, m_fEnd);
        }
        else if (pos == 2)
        {
            next = (mask & 8) ? 3 : 0;
            const POINT two[2] = {m_pVertex[2], m_ptCenter};
            const POINT three[3] = {m_pVertex[2], m_ptCenter, m_pVertex[0]};
            piece = next == 3 ? new esSegGon(two, 2, &m_matrix) : new esSegGon(three, 3, &m_matrix);
        }
        else
        {
            next = 0;
            const POINT two[2] = {m_ptCenter, m_pVertex[0]};
            piece = new esSegGon(two, 2, &m_matrix);
        }
        list->AddSegObject(piece, 1);
        pos = next;
        // A marked position opens a new list, an unmarked one continues the current. With marks at
        // 0 and 2 and start 0, the arc goes in the first list and the two radii in a second.
        if (pos != start && (mask & (1 << pos))) list = list->ChainNewList();
    } while (pos != start);
}
