// The least table family: identity, the anchor of a table in text, page sections of the body table.
#include "document/tables/estable.h"
#include "document/doc/esdocpage.h"
#include "document/tables/esintext.h"

const WCHAR esTable::classid_esTable[] = u"esTable";
ZOBJECT_IDENTITY(esTable, esTextObj)
const WCHAR esDataTable::classid_esDataTable[] = u"esDataTable";
ZOBJECT_IDENTITY(esDataTable, esTable)
const WCHAR esTopTable::classid_esTopTable[] = u"esTopTable";
ZOBJECT_IDENTITY(esTopTable, esTable)

esTableAnchor* esDataTable::GetAnchor() const
{
    esObject* parent = GetParent();
    return parent && parent->isKindOf(esTableAnchor::ID()) ? static_cast<esTableAnchor*>(parent) : nullptr;
}

int esTopTable::GetLocalPage(int globalPage) const
{
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esDocPage::ID())) return -1;
    const int local = globalPage - static_cast<esDocPage*>(parent)->GetStartGPage();
    return local >= 0 && local < m_nPageCount ? local : -1;
}
