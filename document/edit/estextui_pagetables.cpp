// The page tables that belong to a page of the page list: its body table, a drawing or form
// page borrowing the nearer writing page's, and the notes and main table queries built on it.
#include "document/edit/estextui.h"

#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/tables/estable.h"

namespace
{
esTopTable* BodyOfWritingPage(esDocPage* page)
{
    return page && page->type() == ES_TYPE_TEXTPAGE && page->isKindOf(esTextPage::ID())
               ? static_cast<esTextPage*>(page)->GetTopTable()
               : nullptr;
}
} // namespace

esTopTable* esTextUI::GetTopTable(int page, POINT* pt) const
{
    esPageList* list = get_ppl();
    esDocPage* at = list ? list->GetPage(page < 0 ? -1 : page) : nullptr;
    if (!at) return nullptr;
    if (esTopTable* own = BodyOfWritingPage(at)) return own;
    esDocPage* prev = at->GetNearbyWritingPage(0);
    esDocPage* next = at->GetNearbyWritingPage(1);
    esDocPage* chosen = prev ? prev : next;
    if (prev && next)
    {
        // Pages between: from the one after the previous writing page up to this one, and from
        // the one after this page up to the next writing page.
        const esDocPage* afterPrev = prev->GetNext();
        const esDocPage* afterThis = at->GetNext();
        const int d1 = at->GetStartGPage() - (afterPrev ? afterPrev->GetStartGPage() : at->GetStartGPage());
        const int d2 = next->GetStartGPage() - (afterThis ? afterThis->GetStartGPage() : next->GetStartGPage());
        if (d1 < d2)
            chosen = prev;
        else if (d2 < d1)
            chosen = next;
        else if (pt)
        {
            const esMstPage* master = at->GetMstPage();
            const int half = master ? master->GetPageClientSize().cy / 2 : 0;
            chosen = pt->y > half ? next : prev;
        }
        else
            chosen = next;
    }
    return BodyOfWritingPage(chosen);
}

esNoteTable* esTextUI::GetNoteTable(int page, POINT* pt) const
{
    if (m_wOwnerType != ES_UI_NOTES) return nullptr;
    esTopTable* table = GetTopTable(page, pt);
    return table ? table->GetNoteTable() : nullptr;
}

esMainTable* esTextUI::GetMainTable(int page, POINT* pt) const
{
    if (m_wOwnerType == ES_UI_BODY) return GetTopTable(page, pt);
    if (m_wOwnerType == ES_TYPE_FRAMETABLE && m_pOwner && m_pOwner->isKindOf(esMainTable::ID()))
        return static_cast<esMainTable*>(m_pOwner);
    return nullptr;
}
