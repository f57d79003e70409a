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
