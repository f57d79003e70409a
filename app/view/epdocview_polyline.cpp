// The commands that start the cutting line over the selected paths and the outline tool of a
// canvas standing in text; their presses and moves go to the agent from the mouse handlers.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"

namespace
{
const int kPolylineToolId = 953;
const int kOutlineToolId = 1082;
} // namespace

void epDocView::OnCutPaths()
{
    if (m_agent.IsProjectMode()) return;
    m_agent.BeginCutPaths();
}

void epDocView::OnUpdateCutPaths(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esShapeBase* active = canvas ? canvas->GetActive() : nullptr;
    cmdUI->Enable(active && active->IsPath());
    cmdUI->SetCheck(m_agent.GetActiveTool() == kPolylineToolId ? 1 : 0);
}

void epDocView::OnDrawOutline()
{
    if (m_agent.IsProjectMode()) return;
    m_agent.BeginDrawArea();
}

void epDocView::OnUpdateDrawOutline(CCmdUI* cmdUI)
{
    esPageList* list = m_agent.GetPageList();
    esCanvas* canvas = m_agent.GetTUI(ES_TUI_ANY) || !list ? nullptr : list->GetActiveCanvas(1);
    cmdUI->Enable(canvas && canvas->GetShapeCount() && !canvas->IsFixed() && canvas->GetAnchor());
    cmdUI->SetCheck(m_agent.GetActiveTool() == kOutlineToolId ? 1 : 0);
}
