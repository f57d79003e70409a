// A table anchor hands the text model's requests for plain text and messages on to its table.
#include "document/tables/esintext.h"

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

// Only the flag: the table keeps the rows it stands in while the text around it is laid out
// again (the drag's drop is found in that layout).
void esTableAnchor::BlockLayout()
{
    if (m_pTable) m_pTable->m_bBlocked = 1;
}

void esTableAnchor::UnblockLayout()
{
    if (m_pTable) m_pTable->m_bBlocked = 0;
}
