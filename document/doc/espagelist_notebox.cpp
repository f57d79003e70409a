// Hit tests of the page list: which of a writing page's two text tables a point falls in (the
// notes at the page's foot or the body text), and which page mode a point asks for (the header
// or footer band above or below the client area, or the client area itself).
#include "document/doc/espagelist.h"

#include "base/zgeometry.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/tables/esframetable.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"

esObject* esPageList::HitTestNoteBox(POINT pt, int g)
{
    esDocPage* page = GetPage(g);
    if (!page || page->type() != ES_TYPE_TEXTPAGE || !page->isKindOf(esTextPage::ID())) return nullptr;
    const int local = g - page->GetStartGPage();
    // GetPage answers the last page for a G page past the end: that page does not own it.
    if (local < 0 || local >= page->GetPageCount()) return nullptr;
    esTopTable* body = static_cast<esTextPage*>(page)->GetTopTable();
    if (!body) return nullptr;
    esNoteTable* notes = body->GetNoteTable();
    const esNoteForm* form = notes ? notes->GetForm(local, 0) : nullptr;
    if (form && form->HitTestNotes(pt.x, pt.y)) return notes;
    return body;
}

namespace
{
// The band of the header or footer where the page draws it (the same sizing and placement as
// the page's own drawing); false without one.
bool PageListBandContains(esDocPage* page, int g, int isHeader, const zPoint& pt)
{
    esFrameTable* frame = isHeader ? page->GetHeader(g) : page->GetFooter(g);
    if (!frame) return false;
    page->SetHeaderFotterSize(frame, isHeader);
    page->AdjustLayoutHF(frame, isHeader);
    const RECT bounds = frame->GetBounds();
    return pt.x >= bounds.left && pt.x < bounds.right && pt.y >= bounds.top && pt.y < bounds.bottom;
}
} // namespace

int esPageList::HitTestPageMode(zPoint pt)
{
    if (m_nPageMode >= 4) return 0;
    esDocPage* page = GetActivePage();
    if (!page) return 0;
    if (m_nPageMode == 2 || m_nPageMode == 3)
    {
        esMstPage* master = page->GetMstPage();
        if (master && pt.y >= 0 && pt.y <= master->GetPageClientSize().cy) return SetPageMode(0);
    }
    if (PageListBandContains(page, m_nActiveGPage, 1, pt)) return SetPageMode(2);
    if (PageListBandContains(page, m_nActiveGPage, 0, pt)) return SetPageMode(3);
    return 0;
}
