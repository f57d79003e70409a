// The view's mini table command: forwarded to the agent while the picker's parameter waits.
#include "app/view/epdocview.h"

#include "app/shell/epcommandids.h"
#include "ui/frame/xbuttonvalue.h"

void epDocView::OnInsertMiniTable()
{
    // Sent without the picker (a key, a menu) the command has no grid to make.
    if (xCommandParameters::m_nCmdID != epcmd::kMiniTable) return;
    m_agent.InsertMiniTable();
}
