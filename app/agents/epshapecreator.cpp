// The agent's side of one creation step: feeding the library's creator inside the snap
// manager's read guard, handing finished shapes back, and the preview in the view.
#include "app/agents/epshapecreator.h"

#include "app/agents/epuiviewagent.h"
#include "base/zgeometry.h"
#include "document/core/esrender.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esshapebase.h"

esShapeBase* epShapeCreator::SetPoint(esSnapManager* manager, int flags, int message)
{
    int result = 0;
    if (m_pSymbolPlacer)
        result = m_pSymbolPlacer->usymbol_process(manager, (UINT)flags, message);
    else if (m_pCreator)
    {
        const int level = manager->begin_read();
        result = m_pCreator->SetPointPos(manager, (UINT)flags, message);
        manager->end_read(level);
    }
    if (result == 1) RedrawCreating(manager);
    if (result != 2) return nullptr;
    esShapeBase* shape = m_pSymbolPlacer ? m_pSymbolPlacer->GetActiveShape() : (m_pCreator ? m_pCreator->Detach() : nullptr);
    ClearCreateInfo();
    return shape;
}

int epShapeCreator::RedrawCreating(esSnapManager*)
{
    // The view paints the preview over the active page with every paint; a creation step only
    // asks for one.
    if (m_pAgent) m_pAgent->InvalidateRect(nullptr);
    return 1;
}

void epShapeCreator::Draw(esRender* render, esSnapManager* manager)
{
    // The agent's own manager draws the snap feedback around the figure.
    epSnapManager* marks = m_pAgent && manager == m_pAgent->GetSnapManager() ? m_pAgent->GetSnapManager() : nullptr;
    eg_graphics::egGraphics* g = render ? render->GetGraphics(0) : nullptr;
    if (!m_pSymbolPlacer && marks && g) marks->DrawSnapItems(g);
    if (m_pSymbolPlacer)
    {
        if (m_pSymbolPlacer->GetEditType() > 0) m_pSymbolPlacer->DrawObjects(render);
    }
    else if (m_pCreator)
        m_pCreator->Draw(render, manager);
    if (marks && g) marks->DrawSnapMarks(g, 1);
}

int epShapeCreator::OnPreSnap(esSnapManager* manager, POINT pt, UINT& flags, int tolerance)
{
    return m_pCreator ? m_pCreator->OnPreSnap(manager, pt, flags, tolerance) : 1;
}

void epShapeCreator::SnapPointWhenCreate(esSnapManager* manager)
{
    if (m_pCreator) m_pCreator->SnapPointWhenCreate(manager);
}

void epShapeCreator::SnapFarPoints(esSnapManager* manager, zRect& rect, int n)
{
    if (m_pCreator) m_pCreator->SnapFarPoints(manager, rect.CenterPoint(), n);
}
