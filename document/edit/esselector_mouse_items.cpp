// The selection put back in order after an edit changed the text under it: items whose text went
// are dropped, nothing waits for repaint, and the caret and anchor meet at the given place.
#include "document/edit/esselector.h"

void esSelector::UpdateSelItems(const esCaret& c)
{
    RemoveInvalidItems();
    RemoveBackupItems();
    m_caret = c;
    m_caret.NormalPos();
    m_caret.UpdateXY(0);
    m_prevCaret.Preset(nullptr, 0, ES_TRIM_NORMAL);
    m_anchor = m_caret;
    m_dwModified |= ES_SELM_ALL;
}
