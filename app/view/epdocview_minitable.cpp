// The view's mini table command: forwarded to the agent while the picker's parameter waits.
#include "app/view/epdocview.h"

#include "ui/frame/xbuttonvalue.h"

void epDocView::OnInsertMiniTable()
{
    // Sent without the picker (a key, a menu) the command has no grid to make.
    if (xCommandParameters::m_nCmdID != EP_ID_INSERT_MINITABLE) return;
    m_agent.InsertMiniTable();
}
