// The view's cursor: the agent decides it from the tool, the edit mode and what lies under the
// pointer; what it leaves gets the window's default.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"

BOOL epDocView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (hitTest == HTCLIENT && m_agent.OnSetCursor(hitTest, message)) return TRUE;
    return epView::OnSetCursor(wnd, hitTest, message);
}
