/*
 * Forwards each window operation to one borrowed MFC window. A call first asks Live(), which gives
 * the pointer only while its handle still names a window, and otherwise ends with null, 0, FALSE
 * or no effect. GetView and GetSafeHwnd skip that test and read the stored pointer, so they also
 * answer before the window is created. Painting lends the caller's function a device context that
 * exists only during the call. Scroll positions go to a separate scroll bar control when the
 * window has one.
 */
#include "app/view/epmfcwnd.h"

#include <afxframe.h>
#include <afxview.h>

#include "app/shell/epmainframe.h"
#include "app/view/epdocview.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

const WCHAR epMFCWnd::classid_epMFCWnd[] = u"epMFCWnd";
ZOBJECT_IDENTITY(epMFCWnd, epWindow)

epMFCWnd::~epMFCWnd() {}

void epMFCWnd::Invalidate()
{
    if (CWnd* wnd = Live()) wnd->Invalidate(TRUE);
}

BOOL epMFCWnd::UpdateWindow()
{
    CWnd* wnd = Live();
    // The API function is called because CWnd's own UpdateWindow returns nothing. It sends
    // WM_PAINT at once, but only when part of the window is invalid.
    return wnd ? ::UpdateWindow(wnd->GetSafeHwnd()) : FALSE;
}

CWnd* epMFCWnd::SetCapture()
{
    CWnd* wnd = Live();
    return wnd ? wnd->SetCapture() : nullptr;
}

void epMFCWnd::InvalidateRect(const RECT* rect)
{
    // A null rect invalidates the whole client area.
    if (CWnd* wnd = Live()) wnd->InvalidateRect(rect, TRUE);
}

void epMFCWnd::GetClientRect(RECT* rect)
{
    CWnd* wnd = Live();
    if (wnd && rect) wnd->GetClientRect(rect);
}

void epMFCWnd::PaintBuffered(PaintFn paint)
{
    CWnd* wnd = Live();
    if (!wnd) return;
    // CPaintDC begins a paint and validates the update region, so this belongs in a WM_PAINT
    // handler; DrawInClientDC serves drawing at other times.
    CPaintDC dc(wnd);
    CRect client;
    wnd->GetClientRect(&client);
    xMemDC mem(&dc, &client);
    const zRect bitmap = mem.GetBmpRect();
    mem.FillBack(::GetSysColor(COLOR_WINDOW));
    xVisualControl::DrawBoxBody(mem.GetSafeHdc(), bitmap, 0, 0);
    // The function paints over the finished background, in the coordinates of the memory bitmap;
    // the window sees nothing until EndPaint copies the result.
    if (paint) paint(&mem, bitmap);
    mem.EndPaint(SRCCOPY);
}

void epMFCWnd::DrawInClientDC(DrawFn draw)
{
    CWnd* wnd = Live();
    if (!wnd) return;
    CClientDC dc(wnd);
    if (draw) draw(&dc);
}

void epMFCWnd::ScreenToClient(RECT* rect)
{
    CWnd* wnd = Live();
    if (wnd && rect) wnd->ScreenToClient(rect);
}

void epMFCWnd::ScreenToClient(POINT* point)
{
    CWnd* wnd = Live();
    if (wnd && point) wnd->ScreenToClient(point);
}

void epMFCWnd::ClientToScreen(RECT* rect)
{
    CWnd* wnd = Live();
    if (wnd && rect) wnd->ClientToScreen(rect);
}

void epMFCWnd::ClientToScreen(POINT* point)
{
    CWnd* wnd = Live();
    if (wnd && point) wnd->ClientToScreen(point);
}

BOOL epMFCWnd::HasCapture()
{
    CWnd* wnd = Live();
    return wnd && ::GetCapture() == wnd->GetSafeHwnd();
}

LRESULT epMFCWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = Live();
    return wnd ? ::SendMessageW(wnd->GetSafeHwnd(), message, wParam, lParam) : 0;
}

BOOL epMFCWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = Live();
    return wnd ? ::PostMessageW(wnd->GetSafeHwnd(), message, wParam, lParam) : FALSE;
}

BOOL epMFCWnd::HasFocus()
{
    CWnd* wnd = Live();
    return wnd && ::GetFocus() == wnd->GetSafeHwnd();
}

epDocView* epMFCWnd::GetView()
{
    // A wrapper made before the view's window exists still knows the view.
    return m_pWnd ? DYNAMIC_DOWNCAST(epDocView, m_pWnd) : nullptr;
}

CWnd* epMFCWnd::SetFocus()
{
    CWnd* wnd = Live();
    return wnd ? wnd->SetFocus() : nullptr;
}

int epMFCWnd::GetScrollPos(int bar)
{
    // A splitter's pane keeps its position in the splitter's shared bar.
    CWnd* wnd = Live();
    if (!wnd) return 0;
    if (CScrollBar* control = wnd->GetScrollBarCtrl(bar)) return control->GetScrollPos();
    return wnd->GetScrollPos(bar);
}

void epMFCWnd::GetScrollRange(int bar, int* minPos, int* maxPos)
{
    CWnd* wnd = Live();
    // The range is read only when both pointers are given. With one of them null, the other still
    // gets 0, so a caller finds no uninitialised value.
    if (wnd && minPos && maxPos)
        wnd->GetScrollRange(bar, minPos, maxPos);
    else
    {
        if (minPos) *minPos = 0;
        if (maxPos) *maxPos = 0;
    }
}

void epMFCWnd::ScrollWindow(int dx, int dy, const RECT* scroll, const RECT* clip)
{
    if (CWnd* wnd = Live()) wnd->ScrollWindow(dx, dy, scroll, clip);
}

int epMFCWnd::SetScrollPos(int bar, int pos, BOOL redraw)
{
    CWnd* wnd = Live();
    if (!wnd) return 0;
    // The same choice of bar as in GetScrollPos, so that a position set here is the one read back
    // there. The result is the previous position.
    if (CScrollBar* control = wnd->GetScrollBarCtrl(bar)) return control->SetScrollPos(pos, redraw);
    return wnd->SetScrollPos(bar, pos, redraw);
}

BOOL epMFCWnd::LockUpdate()
{
    CWnd* wnd = Live();
    // Windows lets only one window be locked at a time; FALSE also comes back when another one
    // holds the lock.
    return wnd ? ::LockWindowUpdate(wnd->GetSafeHwnd()) : FALSE;
}

BOOL epMFCWnd::UnlockUpdate()
{
    // A null handle lifts the lock whichever window holds it, so call this only after a LockUpdate
    // that succeeded.
    return Live() ? ::LockWindowUpdate(nullptr) : FALSE;
}

epMainFrame* epMFCWnd::GetMainFrame()
{
    CWnd* wnd = Live();
    // The search starts at the parent frame and climbs through nested frames, so a wrapped main
    // frame does not find itself.
    for (CFrameWnd* frame = wnd ? wnd->GetParentFrame() : nullptr; frame; frame = frame->GetParentFrame())
        if (frame->IsKindOf(RUNTIME_CLASS(epMainFrame))) return static_cast<epMainFrame*>(frame);
    return nullptr;
}

HWND epMFCWnd::GetSafeHwnd()
{
    return m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
}

void epMFCWnd::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line)
{
    CWnd* wnd = Live();
    // The class test makes the cast valid; a window that is not a CScrollView ignores the call.
    if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CScrollView)))
        static_cast<CScrollView*>(wnd)->SetScrollSizes(mapMode, total, page, line);
}
