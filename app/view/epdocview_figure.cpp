// The figure-layout commands of the active canvas in the text: beside the text on either side,
// in a paragraph of its own before or after it, and the frame toggled; the agent does the work.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"

void epDocView::OnFigureLayout(UINT id)
{
    if (RefuseEdit()) return;
    m_agent.SetFigureLayout(id - EP_ID_FIGURE_LAYOUT_FIRST);
    RefreshView();
}

void epDocView::OnUpdateFigureLayout(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    cmdUI->Enable(m_agent.CanSetFigureLayout(cmdUI->m_nID - EP_ID_FIGURE_LAYOUT_FIRST));
}
