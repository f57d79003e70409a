// The view's rotation mode: its command toggles edit mode 2 on the active canvas's selection
// (or, on a presentation page, on the animation's); the press on its frame is the canvas drag's.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"

void epDocView::OnRotateMode()
{
    if (m_agent.EnterRotateMode()) RefreshView();
}

void epDocView::OnUpdateRotateMode(CCmdUI* cmdUI)
{
    // In the mode the command leaves it, whatever the selection became.
    const BOOL on = m_agent.GetEditMode(2) ? TRUE : FALSE;
    cmdUI->Enable(on || m_agent.CanRotate(1));
    cmdUI->SetCheck(on);
}
