// The editing marks of the view: one toggle of the agent's view flag, which lets the marks the
// options choose (spaces, tabs, breaks, anchors, bookmarks) into the render.
#include "app/view/epdocview.h"

#include <afxwin.h>

void epDocView::OnShowMarks()
{
    if (m_agent.GetViewFlags() & EP_VF_EDITMARKS)
        m_agent.ClearViewFlags(EP_VF_EDITMARKS);
    else
        m_agent.SetViewFlags(EP_VF_EDITMARKS);
    RefreshView();
}

void epDocView::OnUpdateShowMarks(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    cmdUI->SetCheck((m_agent.GetViewFlags() & EP_VF_EDITMARKS) ? 1 : 0);
}
