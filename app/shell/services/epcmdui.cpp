// The recording command-update object and the packed-word setter.
#include "app/shell/services/epcmdui.h"

epCmdUI::epCmdUI(UINT id, int enabled, int check) : m_nCheckState(check), m_nEnabledState(enabled)
{
    m_nID = id;
}

void epCmdUI::Enable(BOOL on)
{
    m_nEnabledState = on;
    m_bEnableChanged = TRUE;
}

void epCmdUI::SetCheck(int check)
{
    m_nCheckState = check;
}

// A word of 5 enables the command and gives check state 2; bits above the lowest three are
// ignored.
void SetCmdUIFromWord(CCmdUI* cmdUI, UINT word)
{
    cmdUI->Enable(word & 1);
    cmdUI->SetCheck((int)((word >> 1) & 3));
}
