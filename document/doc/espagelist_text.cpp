// The page list's plain text.
#include <climits>
#include "base/zarchive.h"
#include "document/canvas/escanvas.h"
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

int esPageList::EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& visitor, DWORD flags)
{
    // The visitors may ask where a paragraph was laid out.
    EnsureLaidOut(INT_MAX);
    for (esDocPage* page = m_pFirst; page; page = page->GetNext())
    {
        // A writing page's text frame first (unless 0x200), then its canvases (unless 0x400).
        if (page->type() == 0x2001 && !(flags & 0x200))
            if (esTopTable* table = static_cast<esTextPage*>(page)->GetTopTable())
                if (table->EnumParagraphs(sheet, visitor, flags)) return 1;
        if (flags & 0x400) continue;
        for (esCanvas* canvas = page->GetCanvasList()->GetFirst(); canvas; canvas = canvas->GetNext())
            if (canvas->EnumParagraphs(sheet, visitor, flags)) return 1;
    }
    return 0;
}
