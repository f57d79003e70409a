// The view's press on a data table's handles: the corner sizes the table, the move handle moves
// it; a click on the move handle selects the whole table instead.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"
#include "document/core/epinput.h"
#include "document/edit/estextui.h"

namespace
{
// A further button message within this time makes the press a click.
const DWORD kHandleClickMs = 200;
// The controller kinds whose tables have the handles: page body, frame, text box.
const UINT kHandleControllers = 7;
} // namespace

BOOL epDocView::ResizeTableByDrag(UINT)
{
    if (!m_agent.GetTUI(kHandleControllers)) return FALSE;
    if (epPeekMouseMessage(kHandleClickMs, 0)) return TRUE;
    m_agent.ResizeTableByDrag();
    return TRUE;
}

BOOL epDocView::MoveTableByDrag(UINT flags)
{
    esTextUI* ui = m_agent.GetTUI(kHandleControllers);
    if (!ui || !ui->GetActiveDataTable()) return FALSE;
    if (epPeekMouseMessage(kHandleClickMs, 0))
    {
        if (ui->SelAll(1))
        {
            Refresh();
            m_agent.UpdateCaret(1, 0);
        }
        return TRUE;
    }
    m_agent.MoveTableByDrag(flags);
    return TRUE;
}
