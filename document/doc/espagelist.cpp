// The page list's stream.
#include "document/doc/espagelist.h"
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/doc/esbasedoc.h"

esPageList::esPageList(esBaseDoc* doc) : m_wMode(0)
{
    SetParent(doc);
}

esObject* esPageList::MakeDocPage(WORD)
{
    return nullptr;
}

void esPageList::Serialize(zArchive& ar, esStyleSheet*, WORD)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wMode);
        ar.WriteWord((WORD)GetCount());
        return;
    }
    m_wMode = ar.ReadWord();
    WORD count = ar.ReadWord();
    if (count == 0) return;
    // The code of the first page: none is known yet, so the read ends here as failed.
    ar.ReadWord();
    zApiThrowMemoryException();
}

void esPageList::SerializeForInsert(zArchive&, esStyleSheet*)
{
    // Pages are inserted after the active one; a list without pages has none.
    if (!GetActivePage()) return;
}
