// The page list's plain text.
#include "base/zarchive.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/tables/estable.h"

void esPageList::GetText(zArchive& ar)
{
    for (esDocPage* page = m_pFirst; page; page = page->GetNext())
    {
        if (page->type() != 0x2001) continue;
        if (esTopTable* table = static_cast<esTextPage*>(page)->GetTopTable()) table->GetText(ar);
        ar.EndLine(1);
    }
}
