// The editor's view of an act's motion: the action paths drawn over the page, and whether the
// act's object may carry the role's perform bit (asked of its canvas through eaCanvasTarget).
#include "document/animation/eaact.h"

#include "document/animation/eaactslice.h"
#include "document/animation/eacanvastarget.h"
#include "document/animation/eafilm.h"
#include "document/core/esobject.h"

void eaAction::DrawPath(esRender* render, eaActor* actor, int frame, int)
{
    if (!render) return;
    const int f = frame - (GetFilm() ? GetFilm()->pos() : 0);
    // From the frame before the tween to the key: the path shows where the object goes.
    if (f < m_nPos - tweeningLenght() - 1 || f > m_nPos) return;
    m_builder.DrawPath(render, actor, GetRatio((float)(f + 1), 0), 0);
}

int eaAct::CanBePerforUnit() const
{
    auto* canvas = dynamic_cast<const eaCanvasTarget*>(GetOwnObj());
    return canvas && canvas->IsPerformableCanvas() ? 1 : 0;
}

void eaAct::DrawActionPath(esRender* render, int flag)
{
    if (auto* action = dynamic_cast<eaAction*>(GetActiveShow())) action->DrawPath(render, GetActor(), GetFrame(), flag);
    if (!IsVisible() || IsPackage()) return;
    for (eaAct* child : m_children)
        if (!child->isKindOf(eaActDiv::ID())) child->DrawActionPath(render, flag);
}
