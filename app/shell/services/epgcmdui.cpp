/*
 * Passes each decision of a library rule straight on to the borrowed command-update object.
 */
#include "app/shell/services/epgcmdui.h"

epGCmdUI::epGCmdUI(CCmdUI* cmdUI) : m_pCmdUI(cmdUI)
{
    m_nID = cmdUI->m_nID;
}

void epGCmdUI::Enable(int on)
{
    m_pCmdUI->Enable(on);
}

void epGCmdUI::SetCheck(int check)
{
    m_pCmdUI->SetCheck(check);
}
