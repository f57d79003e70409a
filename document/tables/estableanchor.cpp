// A table anchor hands the text model's requests for plain text and messages on to its table.
#include "document/tables/esintext.h"

#include "document/layout/esrow.h"
#include "document/tables/esdatatable.h"

void esTableAnchor::GetText(zArchive& ar)
{
    if (m_pTable) m_pTable->GetText(ar);
}

int esTableAnchor::OnMessage(esMessage* msg, DWORD pass)
{
    if (m_pTable && m_pTable->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esObject::OnMessage(msg, pass);
}

// The table keeps the rows it stands in while the text around it is laid out again (the drag's
// drop is found in that layout), so it is not marked for layout here. Its first row gives back
// the shift the column's preparation gave it: that preparation runs again on the kept row.
void esTableAnchor::BlockLayout()
{
    if (!m_pTable) return;
    m_pTable->m_bBlocked = 1;
    esTableRow* first = m_pTable->m_pFirstRow;
    if (first && first->m_nPrepShift)
    {
        first->m_rcRow.OffsetRect(0, -first->m_nPrepShift);
        first->m_nPrepShift = 0;
    }
}

void esTableAnchor::UnblockLayout()
{
    if (m_pTable) m_pTable->m_bBlocked = 0;
}
