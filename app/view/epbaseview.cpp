#include "app/view/epbaseview.h"

IMPLEMENT_DYNCREATE(epBaseView, xScrollView)

BEGIN_MESSAGE_MAP(epBaseView, xScrollView)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, OnNcPaint)
    ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
    ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
END_MESSAGE_MAP()

epBaseView::epBaseView() = default;

epBaseView::~epBaseView() = default;

void epBaseView::OnInitialUpdate()
{
    xScrollView::OnInitialUpdate();
}

CScrollBar* epBaseView::GetScrollBarCtrl(int) const
{
    return nullptr;
}

BOOL epBaseView::OnScroll(UINT scrollCode, UINT pos, BOOL doScroll)
{
    return xScrollView::OnScroll(scrollCode, pos, doScroll);
}

void epBaseView::ShowCoordinates(int, int, int, int, UINT) {}

int epBaseView::DisableInProjectMode(CCmdUI*)
{
    return 0;
}

void epBaseView::ShowPointerPosition(POINT, UINT) {}

void epBaseView::DrawRulerMarks(int, int, UINT) {}

BOOL epBaseView::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

LRESULT epBaseView::OnNcCalcSize(WPARAM, LPARAM)
{
    return Default();
}

LRESULT epBaseView::OnNcPaint(WPARAM, LPARAM)
{
    return 0;
}

LRESULT epBaseView::OnHScrollMessage(WPARAM, LPARAM)
{
    return Default();
}

LRESULT epBaseView::OnVScrollMessage(WPARAM, LPARAM)
{
    return Default();
}
