#include "app/view/epview.h"

#include "app/shell/epmainframe.h"

IMPLEMENT_DYNCREATE(epView, epBaseView)

BEGIN_MESSAGE_MAP(epView, epBaseView)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace
{
int g_touchPoints = 1;
}

epView::epView() = default;

epView::~epView() = default;

void epView::ShowCoordinates(int, int, int, int, UINT) {}
void epView::UpdatePageStatus() {}
void epView::UpdateCaretStatus() {}

BOOL epView::OnDocLButtonDown(UINT, POINT, POINT)
{
    return FALSE;
}
BOOL epView::OnDocLButtonUp(UINT, POINT, POINT)
{
    return FALSE;
}
BOOL epView::OnDocLButtonDblClk(UINT, POINT, POINT)
{
    return FALSE;
}
BOOL epView::OnDocRButtonDown(UINT, POINT, POINT)
{
    return FALSE;
}
BOOL epView::OnDocRButtonUp(UINT, POINT, POINT)
{
    return FALSE;
}
BOOL epView::OnDocMouseMove(UINT, POINT, POINT)
{
    return FALSE;
}

void epView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CView::OnActivateView(activate, activateView, deactiveView);
}

epMainFrame* epView::FindMainFrame() const
{
    for (CFrameWnd* frame = GetParentFrame(); frame; frame = frame->GetParentFrame())
        if (frame->IsKindOf(RUNTIME_CLASS(epMainFrame))) return static_cast<epMainFrame*>(frame);
    return nullptr;
}

void epView::RefreshView()
{
    m_agent.Invalidate();
}

CWnd* epView::GetTimeLineWnd(int)
{
    return nullptr;
}

BOOL epView::IsMouseInput()
{
    return TRUE;
}

int epView::SetViewType(int, int)
{
    return 0;
}

int epView::GetTouchPointCount()
{
    return g_touchPoints;
}

void epView::SetTouchPointCount(int count)
{
    g_touchPoints = count;
}

int epView::OnCreate(LPCREATESTRUCT cs)
{
    return CView::OnCreate(cs);
}

void epView::OnPaint()
{
    CPaintDC dc(this);
}

BOOL epView::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void epView::OnSize(UINT, int, int) {}
void epView::OnClose()
{
    Default();
}
void epView::OnSetFocus(CWnd*) {}
void epView::OnKillFocus(CWnd*)
{
    Default();
}
LRESULT epView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    return 1;
}
void epView::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void epView::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void epView::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void epView::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void epView::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void epView::OnMouseMove(UINT, CPoint)
{
    Default();
}
void epView::OnMButtonDown(UINT, CPoint)
{
    Default();
}
void epView::OnMButtonUp(UINT, CPoint)
{
    Default();
}
BOOL epView::OnMouseWheel(UINT, short, CPoint)
{
    return TRUE;
}
void epView::OnMouseLeave()
{
    Default();
}
void epView::OnEditUndo() {}
void epView::OnEditRedo() {}
void epView::OnUpdateEditUndo(CCmdUI*) {}
void epView::OnUpdateEditRedo(CCmdUI*) {}
void epView::OnTempPan() {}
void epView::OnTempZoomDrag() {}
void epView::OnTempZoomRect() {}
void epView::OnUpdateTempPan(CCmdUI*) {}
void epView::OnUpdateTempZoomDrag(CCmdUI*) {}
void epView::OnUpdateTempZoomRect(CCmdUI*) {}
void epView::OnZoomCommand(UINT) {}
void epView::OnUpdateZoomCommand(CCmdUI*) {}
void epView::OnFineHit() {}
void epView::OnUpdateFineHit(CCmdUI*) {}
void epView::OnShowRulers() {}
void epView::OnUpdateShowRulers(CCmdUI*) {}
