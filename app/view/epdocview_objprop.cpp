// The view's commands of the object property dialog: the agent does the work.
#include "app/view/epdocview.h"

#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"

// Each command hands its work straight to the agent without any test of its own. The two update
// handlers first let RefuseEdit answer and otherwise decide by the agent's active canvas.
void epDocView::OnObjectProperties()
{
    m_agent.EditObjectStyle();
}

void epDocView::OnUpdateObjectProperties(CCmdUI* cmdUI)
{
    if (RefuseEdit(cmdUI)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    cmdUI->Enable(canvas && canvas->GetActive());
}

void epDocView::OnCanvasProperties()
{
    m_agent.EditCanvasProperties();
}

void epDocView::OnUpdateCanvasProperties(CCmdUI* cmdUI)
{
    if (RefuseEdit(cmdUI)) return;
    esDocument* doc = m_agent.GetDocument();
    esCanvas* canvas = m_agent.GetActiveCanvas();
    // Stays grey in a single-page document, and for a canvas that is not a hosted box.
    cmdUI->Enable(doc && !doc->IsSinglePageMode() && canvas && canvas->IsHostedBox());
}

void epDocView::OnFormulaBoxStyle()
{
    m_agent.EditFormulaBoxStyle();
}
