// The document's identity, object table and host.
#include "document/doc/esbasedoc.h"

const WCHAR esBaseDoc::classid_esBaseDoc[] = u"esBaseDoc";

int esBaseDoc::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esBaseDoc::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esObject::isKindOf(name);
}

// The document's type code.
static const WORD kTypeDocument = 1;

esBaseDoc::esBaseDoc(zOleDoc* host) : m_sheet(this), m_pOleDoc(host), m_idManager(64)
{
    m_wType = kTypeDocument;
    m_idManager.Add(nullptr);
}

esBaseDoc::~esBaseDoc() {}

esObject* esBaseDoc::SearchUp(UINT level)
{
    if (level == ES_LEVEL_DOCUMENT) return this;
    return esObject::SearchUp(level);
}
