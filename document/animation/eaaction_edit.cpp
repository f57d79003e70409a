// The editing action's geometry under the editor's drags: its rail point, a moved rotation
// centre and a drag matrix taken into the action.
#include "document/animation/anaction.h"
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
