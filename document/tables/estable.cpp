// The least table family: identity and the page sections of the body table.
#include "document/tables/estable.h"
#include "document/doc/esdocpage.h"

const WCHAR esTable::classid_esTable[] = u"esTable";
ZOBJECT_IDENTITY(esTable, esTextObj)
const WCHAR esTopTable::classid_esTopTable[] = u"esTopTable";
ZOBJECT_IDENTITY(esTopTable, esTable)

int esTopTable::GetLocalPage(int globalPage) const
{
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esDocPage::ID())) return -1;
    const int local = globalPage - static_cast<esDocPage*>(parent)->GetStartGPage();
    return local >= 0 && local < m_nPageCount ? local : -1;
}
