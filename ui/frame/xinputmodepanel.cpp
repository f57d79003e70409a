// The input-mode panel's checked entry.
#include "ui/frame/xinputmodepanel.h"

#include "ui/frame/xbtninfo.h"

void xInputModePanel::CheckDimenMode(xBtnInfo* entry)
{
    if (!entry || entry->m_nID < m_nFirst || entry->m_nID > m_nLast) return;
    m_pChecked = entry;
}
