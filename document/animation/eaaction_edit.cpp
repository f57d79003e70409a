// The editing action's geometry under the editor's drags: its rail point, a moved rotation
// centre and a drag matrix taken into the action.
#include "document/animation/anaction.h"
#include "base/zgeometry.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/core/esmatrix.h"
#include "document/core/esobject.h"

POINT eaAction::GetRailPoint() const
{
    return m_pAction ? m_pAction->GetCorePoint(GetCenterPoint()) : POINT{0, 0};
}

void eaAction::ResetCorePoint(POINT p)
{
    eaActor* actor = GetActor();
    if (!m_pAction || !actor) return;
    Gdiplus::Matrix total;
    if (!actor->GetTotalMatrix(total, 43) || !total.IsInvertible()) return;
    total.Invert();
    Gdiplus::Point q(p.x, p.y);
    total.TransformPoints(&q, 1);
    m_pAction->ResetCorePoint(GetCenterPoint(), POINT{q.X, q.Y});
}

void eaAction::Multiply(const Gdiplus::Matrix* m)
{
    eaActor* actor = GetActor();
    if (!actor || !m_pAction) return;
    if (m)
    {
        Gdiplus::Matrix total;
        if (!actor->GetTotalMatrix(total, 41)) return;
        // The drag in the role's own space, after what the action already does about its core.
        esMatrix a;
        if (!a.to_inside(&total, m)) return;
        const POINT core = m_pAction->GetCorePoint(GetCenterPoint());
        esMatrix stored;
        stored.SetAs(&m_pAction->GetMatrix());
        stored.RelativeTo(core);
        a.Multiply(&stored, Gdiplus::MatrixOrderPrepend);
        anAction::RelativeMatrix(a, core, POINT{0, 0});
        m_builder.ResetMatrix(&a);
    }
    if (esObject::GetUndo()) m_pAction->ResetMatrix(nullptr, &m_builder.GetMatrix());
}

namespace
{
// What a path-point drag keeps from its beginning: the inverted total transform, the builder's
// matrix and its last path point. Per thread, so that drags on two windows' threads stay apart.
struct PathDrag
{
    Gdiplus::Matrix inverse;
    Gdiplus::Matrix matrix;
    POINT last{0, 0};
};
thread_local PathDrag g_pathDrag;

int IsLastPlaced(const eaActionBuilder& b, int index)
{
    return b.GetPlacedCount() > 1 && index == b.GetPlacedCount() - 1 ? 1 : 0;
}
} // namespace

int eaAction::MovePathPoint(int op, int index, POINT p, UINT a, int b)
{
    eaActor* actor = GetActor();
    PathDrag& drag = g_pathDrag;
    if (op == 0)
    {
        if (index == 0 || !actor) return 0;
        if (!actor->GetTotalMatrix(drag.inverse, 33) || !drag.inverse.IsInvertible()) return 0;
        drag.inverse.Invert();
        drag.last = m_builder.GetLastPoint();
        const Gdiplus::REAL* e = m_builder.GetMatrix().Elements();
        drag.matrix.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
        return 1;
    }
    if (op == 1)
    {
        Gdiplus::Point q(p.x, p.y);
        drag.inverse.TransformPoints(&q, 1);
        m_builder.OnMovePathPoint(index, zPoint(q.X, q.Y), a, b);
        if (IsLastPlaced(m_builder, index))
        {
            esMatrix moved;
            moved.SetAs(&drag.matrix);
            moved.Translate((Gdiplus::REAL)(q.X - drag.last.x), (Gdiplus::REAL)(q.Y - drag.last.y),
                            Gdiplus::MatrixOrderAppend);
            m_builder.ResetMatrix(&moved);
        }
        return 1;
    }
    if (op != 2) return 0;
    const int last = IsLastPlaced(m_builder, index);
    m_builder.OnEndMovePathPoint(this);
    Gdiplus::Matrix total;
    if (last && actor && actor->GetTotalMatrix(total, 33))
    {
        Gdiplus::Point kept(drag.last.x, drag.last.y);
        total.TransformPoints(&kept, 1);
        const LONG dx = p.x - kept.X, dy = p.y - kept.Y;
        if (dx || dy)
        {
            const esMatrix shift((float)dx, (float)dy);
            Multiply(&shift);
        }
    }
    return 1;
}
