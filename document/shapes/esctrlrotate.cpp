// The scale and rotate controllers.
#include "document/shapes/esctrlrotate.h"

#include <algorithm>
#include <cmath>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/esbezierarc.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esctrlmove.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esvertexlist.h"

namespace
{
const float kTurn = 6.2831855f;
const float kHalfTurn = 3.1415927f;
// The scale handle keeps this far right of the pivot; the turn keeps at least this radius.
const int kMinReach = 100;

double RotDegrees(double radians)
{
    // The angles here are radians, while the GDI+ rotation calls take degrees.
    return radians * 180.0 / EP_PI;
}

float IntoOneTurn(float a)
{
    // A damaged angle would never settle.
    if (!std::isfinite(a)) return 0;
    // Exactly one turn is kept and not folded to 0. Outside the range, 7 becomes about 0.717 and
    // -1 about 5.283.
    if (a >= 0 && a <= kTurn) return a;
    a = std::fmod(a, kTurn);
    if (a < 0) a += kTurn;
    return a;
}

// Sums of coordinates held inside the controllers' range.
LONG HeldSum(LONG a, double b)
{
    // Adding in double and clamping before the cast keeps a large scale ratio from overflowing a
    // LONG.
    const double v = (double)a + b;
    const double limit = 1 << 28;
    return (LONG)(v < -limit ? -limit : v > limit ? limit : v);
}

// The scale ratio a point follows about the pivot.
POINT ScaleAbout(POINT p, POINT pivot, double k)
{
    return POINT{HeldSum(pivot.x, std::round((p.x - pivot.x) * k)), HeldSum(pivot.y, std::round((p.y - pivot.y) * k))};
}
} // namespace

// ---------------------------------------------------------------- scale

void esCtrlScale::AnyMovePoint(zPoint pt, int index)
{
    // Vertex 0 is the handle and vertex 1 the pivot; both share one local y, with the handle to
    // the right. The end at index goes to pt, and the matrix is rebuilt around the page position
    // of the other.
    if (!m_pVertex || m_nVertex < 2) return;
    const int other = 1 - index;
    const POINT o = m_pVertex[other];
    const POINT q = ToOwner(o);
    const LONG d = HeldDistance(POINT{pt.x, pt.y}, q);
    m_pVertex[index] = POINT{Held(index == 0 ? (INT64)o.x + d : (INT64)o.x - d), o.y};
    // Built anew as a shift from o to q followed by a turn about q, so no earlier scale or shear
    // survives. With the pivot at (500, 500) and pt at (800, 900), the handle lies 500 right of
    // the pivot and the turn is about 53 degrees.
    m_matrix.SetElements(1, 0, 0, 1, (float)((double)q.x - o.x), (float)((double)q.y - o.y));
    double angle = RotDegrees(GetAngle_x(zPoint(q.x, q.y), pt, 0, 0));
    // Seen from the handle, the pivot lies along the negative local x axis, hence the extra half
    // turn.
    if (index == 1) angle += 180.0;
    m_matrix.RotateAt((float)angle, Gdiplus::PointF((float)q.x, (float)q.y), Gdiplus::MatrixOrderAppend);
    // The handle is the one that gives way, even when it was the pivot that moved.
    m_pVertex[0].x = std::max(m_pVertex[0].x, m_pVertex[1].x + kMinReach);
    SetModifiedFlags(0);
}

int esCtrlScale::SetPointPos(esSnapManager* manager, int step, UINT, Gdiplus::Matrix*)
{
    if (step != 1 || !manager) return ES_CREATE_DONE;
    const POINT p = manager->GetSnapPoint(0);
    AnyMovePoint(zPoint(p.x, p.y), 0);
    return ES_CREATE_TAKEN;
}

void esCtrlScale::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (!m_pVertex || m_nVertex < 2 || index < 0 || index >= m_nVertex) return;
    if (index != 0)
    {
        AnyMovePoint(pt, 1);
        return;
    }
    // A refusal by check ends the move before anything changes. The same check travels on to the
    // driven points, whose own moves may lead back to this controller.
    if (check && !check->TryAdd(this, 0)) return;
    if (!Drives(flags))
    {
        AnyMovePoint(pt, 0);
        return;
    }
    // While driving, the handle only slides along the local x axis: the y of pt is dropped and the
    // matrix stays as it is.
    m_pVertex[0].x = std::max(ToLocal(POINT{pt.x, pt.y}).x, m_pVertex[1].x + kMinReach);
    SetModifiedFlags(0);
    MoveCtrlPoint(check);
}

// Computes each target from its m_ptLocal and the whole move since m_ptDragStart, in local
// coordinates, and converts with ToOwner at the end. Move bits are handled first, then glued
// roles, then scaling, so an item takes just one of these paths.
void esCtrlScale::MoveCtrlPoint(esObjCheck* check)
{
    if (!m_pVertex || m_nVertex < 2) return;
    const POINT pivot = m_pVertex[1];
    // Holding both reaches to at least 1 avoids a division by zero. With the pivot at 0, a drag
    // from 200 to 300 gives s1 / s0 = 1.5 and dx = 100.
    const double s0 = std::max(1.0, (double)m_ptDragStart.x - pivot.x);
    const double s1 = std::max(1.0, (double)m_pVertex[0].x - pivot.x);
    const int dx = Held((INT64)m_pVertex[0].x - m_ptDragStart.x);
    for (esCtrlItem* i = m_ctrlList.GetHead(); i; i = i->m_pNext)
    {
        if (!i->m_pTarget) continue;
        const WORD role = i->m_wRole;
        const bool shape = i->m_nIndex < 0;
        if (role & 0x000F)
        {
            const POINT p = ToOwner(esCtrlXYAny::MoveByRole(i->m_ptLocal, role & 0x000F, dx, 0));
            MoveCtrlItem(i, zPoint(p.x, p.y), check);
            continue;
        }
        if (role & ES_ROLE_GLUED)
        {
            if (shape)
            {
                Gdiplus::Matrix m;
                if (!InverseMatrix(m)) m = m_matrix;
                // The appended steps apply in order: the pivot goes to the origin, x alone is
                // stretched, the pivot goes back, and m_matrix returns the result to the page.
                m.Translate((float)-pivot.x, (float)-pivot.y, Gdiplus::MatrixOrderAppend);
                m.Scale((float)(s1 / s0), 1, Gdiplus::MatrixOrderAppend);
                m.Translate((float)pivot.x, (float)pivot.y, Gdiplus::MatrixOrderAppend);
                m.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
                if (i->m_pTarget->isKindOf(esShapeBase::ID())) static_cast<esShapeBase*>(i->m_pTarget)->AppendMatrix(&m, nullptr);
                continue;
            }
            const POINT p = ToOwner(POINT{HeldSum(pivot.x, std::round((i->m_ptLocal.x - pivot.x) * s1 / s0)), i->m_ptLocal.y});
            MoveCtrlItem(i, zPoint(p.x, p.y), check);
            continue;
        }
        const bool up = (role & (ES_ROLE_SCALE_UP | ES_ROLE_SCALE_UP_SHAPE)) != 0;
        // At a ratio of 1.5, a point 100 from the pivot goes to 150 when scaling up and to 67 when
        // scaling down.
        const double k = up ? s1 / s0 : s0 / s1;
        const POINT p = ToOwner(ScaleAbout(i->m_ptLocal, pivot, k));
        if (shape && (role & (ES_ROLE_SCALE_UP_SHAPE | ES_ROLE_SCALE_DOWN_SHAPE)) && i->m_pTarget->isKindOf(esShapeBase::ID()))
        {
            // The size follows the shape bits alone, while p follows either up bit. A role with
            // ES_ROLE_SCALE_UP and ES_ROLE_SCALE_DOWN_SHAPE therefore moves outwards and shrinks.
            const double u = (role & ES_ROLE_SCALE_UP_SHAPE) ? s1 / s0 : s0 / s1;
            // m_ptPos is taken to the origin first, so it is the point of the shape that lands
            // exactly on p.
            Gdiplus::Matrix m(1, 0, 0, 1, (float)-i->m_ptPos.x, (float)-i->m_ptPos.y);
            m.Scale((float)u, (float)u, Gdiplus::MatrixOrderAppend);
            m.Translate((float)p.x, (float)p.y, Gdiplus::MatrixOrderAppend);
            static_cast<esShapeBase*>(i->m_pTarget)->AppendMatrix(&m, nullptr);
            continue;
        }
        MoveCtrlItem(i, zPoint(p.x, p.y), check);
    }
}

void esCtrlScale::DrawExtra(esRender* render)
{
    if (!render || !m_pVertex || !m_nVertex) return;
    DrawGuide(render, 0xFFFF0000);
    if (m_nVertex >= 2 && !InGroup())
    {
        const int handle = 0, pivotIndex = 1;
        const POINT h = GetCtrlPoint(handle), p = GetCtrlPoint(pivotIndex);
        const zPoint pivot(p.x, p.y);
        // Tips on the pivot: one pointing to the handle's side, one away from it.
        DrawArrow(render, zPoint(Held(2 * (INT64)p.x - h.x), Held(2 * (INT64)p.y - h.y)), pivot, 5, 1);
        DrawArrow(render, zPoint(h.x, h.y), pivot, 5, 1);
    }
    DrawHandleMark(render);
}

void esCtrlScale::Build(int flag)
{
    if (InGroup() || !m_pVertex || m_nVertex < 2)
    {
        esCtrlPoint::Build(flag);
        return;
    }
    SetPtInfo(new POINT[2]{m_pVertex[0], m_pVertex[1]}, nullptr, 2, ES_PATH_LINE, 1);
}

// ---------------------------------------------------------------- rotate

float esCtrlRotate::CheckJiao(float start, float end, float value, int flag)
{
    // Limits value to the arc running upwards from start to end and returns it within one turn.
    // Equal ends mean no limit when flag is 0; any other flag then returns start.
    if (start == end) return flag ? start : value;
    // An infinite value would keep the loops below running for ever.
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(value)) return start;
    while (end < start) end += kTurn;
    if (value >= start)
        while (value > end) value -= kTurn;
    else
        while (value < start) value += kTurn;
    if (value < start || value > end)
    {
        // The value lies in the gap, so the nearer end of the arc takes it, and a tie goes to end.
        // For start 1, end 2 and value 5, over is 3 and short_ about 2.28, so the result is 1.
        const float over = (value < start ? value + kTurn : value) - end;
        const float short_ = start - (value >= start ? value - kTurn : value);
        value = short_ < over ? start : end;
    }
    while (value > kTurn) value -= kTurn;
    while (value < 0) value += kTurn;
    return value;
}

POINT esCtrlRotate::OnCircle(double a) const
{
    // Angle 0 is the point one radius above the centre, at the smaller y; other angles turn that
    // point about the centre, in local coordinates.
    POINT out{0, 0};
    Rotate(a, zPoint(m_ptCenter.x, m_ptCenter.y), zPoint(m_ptCenter.x, Held((INT64)m_ptCenter.y - m_nRadius)), &out);
    return out;
}

void esCtrlRotate::PlaceHandle()
{
    if (!m_pVertex || !m_nVertex) return;
    m_pVertex[0] = OnCircle(m_fAngle);
    SetModifiedFlags(0);
}

int esCtrlRotate::SetPointPos(esSnapManager* manager, int step, UINT, Gdiplus::Matrix*)
{
    if (step != 1 || !manager) return ES_CREATE_DONE;
    const POINT p = ToLocal(manager->GetSnapPoint(0));
    const zPoint c(m_ptCenter.x, m_ptCenter.y);
    m_nRadius = HeldDistance(m_ptCenter, p);
    m_fAngle = (float)GetAngle_y(c, zPoint(p.x, p.y), 0, 0);
    PlaceHandle();
    // Both limits go opposite the handle. Being equal, they leave the whole turn open in
    // CheckJiao. A handle angle of 4 gives about 0.858.
    float a = m_fAngle + kHalfTurn;
    if (a > kTurn) a -= kTurn;
    m_fStartAngle = m_fEndAngle = a;
    return ES_CREATE_TAKEN;
}

void esCtrlRotate::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (!m_pVertex || !m_nVertex) return;
    const POINT p = ToLocal(POINT{pt.x, pt.y});
    const zPoint c(m_ptCenter.x, m_ptCenter.y);
    const float toward = (float)GetAngle_y(c, zPoint(p.x, p.y), 0, 0);
    switch (index)
    {
    case 0:
    {
        if (check && !check->TryAdd(this, 0)) return;
        m_fAngle = CheckJiao(m_fStartAngle, m_fEndAngle, toward, 0);
        const bool drives = Drives(flags);
        if (!drives)
        {
            // The radius follows the pointer only while the handle is not driving. The upper limit
            // is applied in double, before the cast to int.
            const double d = std::hypot((double)p.x - m_ptCenter.x, (double)p.y - m_ptCenter.y);
            m_nRadius = std::max(kMinReach, (int)std::min(d, (double)kCoordLimit));
        }
        PlaceHandle();
        if (drives) MoveCtrlPoint(check);
        return;
    }
    case 1:
        // The handle shifts along with the centre, which needs the old m_ptCenter, so the centre
        // is replaced last.
        m_pVertex[0].x = Held((INT64)m_pVertex[0].x + p.x - m_ptCenter.x);
        m_pVertex[0].y = Held((INT64)m_pVertex[0].y + p.y - m_ptCenter.y);
        m_ptCenter = p;
        break;
    case 2:
        m_fStartAngle = toward;
        // Control joins both limits and so frees the whole turn. Otherwise the start may lie only
        // from the end angle onwards round to the handle, which keeps the handle inside the arc:
        // with end 3 and handle 2, a start dragged to 2.2 stops at 2.
        if (flags & ES_KEY_CONTROL)
            m_fEndAngle = m_fStartAngle;
        else
            m_fStartAngle = CheckJiao(m_fEndAngle, m_fAngle, m_fStartAngle, 2);
        break;
    case 3:
        m_fEndAngle = toward;
        if (flags & ES_KEY_CONTROL)
            m_fStartAngle = m_fEndAngle;
        else
            m_fEndAngle = CheckJiao(m_fAngle, m_fStartAngle, m_fEndAngle, 3);
        break;
    default: return;
    }
    SetModifiedFlags(0);
}

void esCtrlRotate::MoveCtrlPoint(esObjCheck* check)
{
    if (!m_pVertex || !m_nVertex) return;
    const POINT handle = m_pVertex[0];
    const zPoint c(m_ptCenter.x, m_ptCenter.y);
    const double theta = ::GetAngle(c, zPoint(m_ptDragStart.x, m_ptDragStart.y), zPoint(handle.x, handle.y));
    for (esCtrlItem* i = m_ctrlList.GetHead(); i; i = i->m_pNext)
    {
        if (!i->m_pTarget) continue;
        const WORD role = i->m_wRole;
        POINT p;
        if (role == 1)
            p = handle;
        else if (role == ES_ROLE_EQUAL_TIME)
        {
            // Both angles are unwrapped past the start, e strictly so, which makes equal limits a
            // whole turn and keeps the divisor above zero. Start 6, end 1 and angle 0.5 give e
            // about 7.283, a about 6.783 and t about 0.61.
            float e = m_fEndAngle, a = m_fAngle;
            while (e <= m_fStartAngle) e += kTurn;
            while (a < m_fStartAngle) a += kTurn;
            const double t = std::min(1.0, (double)(a - m_fStartAngle) / (e - m_fStartAngle));
            esCtrlXYAny::PassOnTime(i, t, check);
            continue;
        }
        else if (role & (ES_ROLE_TURN | ES_ROLE_TURN_BACK))
        {
            const double angle = (role & ES_ROLE_TURN) ? theta : -theta;
            // Only a glued whole shape is turned itself; other targets just have their point
            // carried round the centre.
            if ((role & ES_ROLE_GLUED) && i->m_nIndex < 0 && i->m_pTarget->isKindOf(esShapeBase::ID()))
            {
                Gdiplus::Matrix m;
                if (!InverseMatrix(m)) m = m_matrix;
                m.RotateAt((float)RotDegrees(angle), Gdiplus::PointF((float)c.x, (float)c.y), Gdiplus::MatrixOrderAppend);
                m.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
                static_cast<esShapeBase*>(i->m_pTarget)->AppendMatrix(&m, nullptr);
                continue;
            }
            Rotate(angle, c, zPoint(i->m_ptLocal.x, i->m_ptLocal.y), &p);
        }
        else
            p = esCtrlXYAny::MoveByRole(i->m_ptLocal, role, Held((INT64)handle.x - m_ptDragStart.x), Held((INT64)handle.y - m_ptDragStart.y));
        // The branches that arrive here leave p in local coordinates.
        p = ToOwner(p);
        MoveCtrlItem(i, zPoint(p.x, p.y), check);
    }
}

// The reverse of the equal-time branch in MoveCtrlPoint: a fraction of the arc becomes an angle.
// With start 6, end 1 and t 0.5, length is about 1.283 and the angle about 0.358. Equal limits
// count as a whole turn.
void esCtrlRotate::SetEqTime(double t, esObjCheck* check)
{
    if (!m_pVertex || !m_nVertex) return;
    if (check && !check->TryAdd(this, 0)) return;
    float length = m_fEndAngle - m_fStartAngle;
    if (length <= 0) length += kTurn;
    if (length > kTurn) length -= kTurn;
    // Stored as well: an equal-time binding of this controller passes on the angle.
    m_fAngle = IntoOneTurn((float)(m_fStartAngle + length * t));
    // MoveCtrlPoint reads the handle from vertex 0, so it must be placed first.
    PlaceHandle();
    MoveCtrlPoint(check);
}

int esCtrlRotate::GetCtlPts(esVertexList* list, int active)
{
    if (!list || list->HasFlag(ES_VERTEX_HANDLES_ONLY) || !m_pVertex || !m_nVertex) return esCtrlPoint::GetCtlPts(list, active);
    POINT* pts = new POINT[4]{m_pVertex[0], m_ptCenter, OnCircle(m_fStartAngle), OnCircle(m_fEndAngle)};
    TransformPoints(pts, 4);
    // The tags 1, 2 and 3 are the numbers MovePoint uses for the centre, the start and the end, so
    // both lists must agree.
    list->AddVertexInfo(new esVertexInfo(pts, new DWORD[4]{ES_CTRL_HANDLE_TAG, 1, 2, 3}, 4, this));
    return 1;
}

void esCtrlRotate::Build(int flag)
{
    if (InGroup() || !m_pVertex || !m_nVertex)
    {
        esCtrlPoint::Build(flag);
        return;
    }
    // The minimum is stored and not just used for this arc, so later OnCircle calls work with the
    // same radius.
    m_nRadius = std::max(m_nRadius, kMinReach);
    esBezierArc arc(m_ptCenter, (double)m_fStartAngle, (double)m_fEndAngle, 1);
    const int n = arc.GetPtCount();
    POINT* pts = new POINT[(size_t)n];
    arc.GetPts(pts, n, m_nRadius, m_nRadius);
    SetPtInfo(pts, nullptr, n, 3, 1);
}

void esCtrlRotate::RecalcLayout()
{
    esCtrlPoint::RecalcLayout();
    // The centre is not on the arc, so the box from the base class is widened to take it in.
    const POINT c = ToOwner(m_ptCenter);
    m_rcBounding.left = std::min(m_rcBounding.left, c.x);
    m_rcBounding.top = std::min(m_rcBounding.top, c.y);
    m_rcBounding.right = std::max(m_rcBounding.right, c.x);
    m_rcBounding.bottom = std::max(m_rcBounding.bottom, c.y);
}

// Reading must follow the write order, with the centre before the radius. unMPSave has these two
// the other way round, so the two formats cannot be interchanged.
void esCtrlRotate::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esCtrlPoint::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar << m_fAngle << m_fStartAngle << m_fEndAngle << m_ptCenter << m_nRadius;
        return;
    }
    const float angle = ar.ReadFloat();
    const float start = ar.ReadFloat();
    const float end = ar.ReadFloat();
    POINT centre;
    ar >> centre;
    const int radius = ar.ReadInt32();
    // Checked on locals, so a value outside the range that Held allows throws before any of this
    // class's own fields change.
    if (Held(radius) != radius || Held(centre.x) != centre.x || Held(centre.y) != centre.y) zApiThrowMemoryException();
    // Damaged angles would never settle into one turn.
    m_fAngle = IntoOneTurn(angle);
    m_fStartAngle = IntoOneTurn(start);
    m_fEndAngle = IntoOneTurn(end);
    m_ptCenter = centre;
    m_nRadius = radius;
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esCtrlRotate, esCtrlPoint)

void esCtrlRotate::unMPSave(zArchive& ar)
{
    esSeg::unMPSave(ar);
    if (ar.IsStoring())
    {
        ar << m_fAngle << m_fStartAngle << m_fEndAngle << m_nRadius << m_ptCenter;
        return;
    }
    const float angle = ar.ReadFloat();
    const float start = ar.ReadFloat();
    const float end = ar.ReadFloat();
    const int radius = ar.ReadInt32();
    POINT centre;
    ar >> centre;
    esUndo* undo = esObject::GetUndo();
    // Without an undo object the values are assigned directly. With one, only fields that differ
    // are recorded, each under its own code, and the members are not written here.
    if (!undo)
    {
        m_fAngle = angle, m_fStartAngle = start, m_fEndAngle = end, m_nRadius = radius, m_ptCenter = centre;
        return;
    }
    if (angle != m_fAngle) undo->Rec_Float(this, ES_UNDO_ROT_ANGLE, angle);
    if (start != m_fStartAngle) undo->Rec_Float(this, ES_UNDO_ROT_START, start);
    if (end != m_fEndAngle) undo->Rec_Float(this, ES_UNDO_ROT_END, end);
    if (radius != m_nRadius) undo->Rec_Int(this, ES_UNDO_ROT_RADIUS, radius);
    if (centre.x != m_ptCenter.x || centre.y != m_ptCenter.y) undo->Rec_Point(this, ES_UNDO_ROT_CENTER, centre);
}

void esCtrlRotate::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Each branch writes the code and the present value to out before reading the new value from
    // in, so out holds what is needed to reverse the step. Codes not known here go to the base
    // class.
    float* angle = code == ES_UNDO_ROT_ANGLE ? &m_fAngle : code == ES_UNDO_ROT_START ? &m_fStartAngle : code == ES_UNDO_ROT_END ? &m_fEndAngle : nullptr;
    if (angle)
    {
        out.WriteWord(code);
        out.WriteFloat(*angle);
        *angle = IntoOneTurn(in.ReadFloat());
    }
    else if (code == ES_UNDO_ROT_RADIUS)
    {
        out.WriteWord(code);
        out.WriteInt32(m_nRadius);
        m_nRadius = in.ReadInt32();
    }
    else if (code == ES_UNDO_ROT_CENTER)
    {
        out.WriteWord(code);
        out << m_ptCenter;
        in >> m_ptCenter;
    }
    else
    {
        esCtrlPoint::Undo(code, out, in);
        return;
    }
    SetModifiedFlags(0);
}
