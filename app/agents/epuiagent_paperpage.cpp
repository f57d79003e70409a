// Showing a paper by its number (the page pane's page-number box) and a document rectangle on
// a page (a bookmark, a text position): the page becomes the active one and the rectangle comes
// into view, its top a little below the client's top edge when it is small.
#include "app/agents/epuiviewagent.h"

#include <algorithm>

#include "app/shell/epdocument.h"
#include "document/doc/espagelist.h"

void epUIViewAgent::ShowPaperPage(int physicalPage)
{
    esPageList* list = GetPageList();
    if (IsDetached() || !list || physicalPage < 0 || physicalPage >= list->GetPaperCount()) return;
    const int global = list->PPageToGPage(physicalPage);
    if (global < 0) return;
    // The paper's top edge: a zero-height rectangle.
    RECT rect = list->GetPaperRect(physicalPage);
    rect.bottom = rect.top;
    ShowDocRect(global, &rect);
}

void epUIViewAgent::ShowDocRect(int globalPage, const RECT* rect)
{
    esPageList* list = GetPageList();
    if (IsDetached() || !list || !rect || globalPage < 0) return;
    list->ResetPageRotation();
    if (globalPage != list->GetActiveGPage())
    {
        if (m_pDocument->IsSinglePageMode())
            SetActivePage(list->GPageToPPage(globalPage), 0);
        else
            SetActiveVPage(m_volume.GPageToVPage(globalPage), 0);
    }
    // Never zoomed in further than the fit shows the page.
    const int fit = ComputeFitZoom(1, 0);
    if (fit > 0 && fit < m_nZoom)
    {
        SetZoomValue(fit);
        LayoutPages();
    }
    RECT client;
    GetClientRect(&client);
    POINT target{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
    // A small rectangle's top goes h units above the client's centre, near the top edge.
    const int h = (int)((long long)(client.bottom - client.top) * 4500 / std::max(m_nZoom, 1));
    if ((rect->bottom - rect->top) / 2 < h) target.y = rect->top + h;
    ScrollToDocPoint(target.x, target.y, 1);
    Invalidate();
}
