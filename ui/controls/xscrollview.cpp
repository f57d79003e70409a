#include "ui/controls/xscrollview.h"

IMPLEMENT_DYNCREATE(xScrollView, CScrollView)

void xScrollView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, CSize(100, 100), CScrollView::sizeDefault, CScrollView::sizeDefault);
}

int xScrollView::DoMouseWheel(UINT, LONG)
{
    return 0;
}
