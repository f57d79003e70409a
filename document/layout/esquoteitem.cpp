/*
 * Refreshes the stored locating position when there is a paragraph.
 */
#include "document/layout/esquoteitem.h"

void esQuoteItem::UpdateLocationgValue()
{
    if (m_pPara) m_pPara->GetLocatingPos(m_location);
}
