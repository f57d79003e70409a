// New sections from the view: the enabling test and the insertion after the current page.
#include "app/agents/epuiviewagent.h"

#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"

// Tests whether a section may be inserted at the active page, and performs the insertion, after
// which the view moves to the new section's first page. The insertion path does not repeat the
// page mode and position tests made here.
int epUIViewAgent::CanInsertSection()
{
    esPageList* list = GetPageList();
    if (IsDetached() || !list || IsEmbedded() || IsInPlaceActive() || m_pDocument->IsHomeWork(0)) return 0;
    if (list->GetPageMode() != 0) return 0;
    esDocPage* page = list->GetPage(-1);
    if (!page) return 0;
    const int a = list->GetActiveGPage();
    const int start = page->GetStartGPage();
    const int count = page->GetPageCount();
    // A section with a count of 0 always fails here.
    if (a < start || a >= start + count) return 0;
    // With start 4 and count 3, pages 4 and 6 pass outright, while page 5 needs a non-null
    // GetTUI(1).
    return (a == start || a == start + count - 1 || m_pDocument->GetTUI(1)) ? 1 : 0;
}

void epUIViewAgent::InsertSection(WORD type)
{
    // InsertNewSection refuses embedded, in-place and homework documents itself.
    esPageList* list = GetPageList();
    if (IsDetached() || !list || !list->GetPage(-1)) return;
    // The result is dropped, so a refusal goes unreported.
    InsertNewSection(type, 1, 0);
}

esDocPage* epUIViewAgent::InsertNewSection(WORD type, int place, int option)
{
    if (IsDetached() || IsEmbedded() || IsInPlaceActive() || m_pDocument->IsHomeWork(0)) return nullptr;
    esDocPage* page = m_pDocument->InsertNewSection(nullptr, type, place, option);
    if (!page) return nullptr;
    m_pDocument->AdjustLayoutPages(1);
    esPageList* list = GetPageList();
    // Read after AdjustLayoutPages, so a start page moved by the layout is the one shown.
    const int start = page->GetStartGPage();
    if (m_pDocument->IsSinglePageMode())
        SetActivePage(list->GPageToPPage(start), 1);
    else
        ShowVPage(m_volume.GPageToVPage(start));
    Invalidate();
    RedrawScrollBars();
    return page;
}
