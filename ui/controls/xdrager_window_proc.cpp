// The drag window's replacement procedure and the drag's end.
#include "ui/controls/xdrager.h"

#include "ui/controls/xdialog.h"
#include "ui/controls/xscrollview.h"

namespace
{
// A new position from a mouse message's signed words: stored, and a move when it differs.
void TakePoint(zPoint& point, int& moved, LPARAM lParam)
{
    const zPoint at((short)LOWORD(lParam), (short)HIWORD(lParam));
    if (at.x == point.x && at.y == point.y) return;
    point = at;
    moved = 1;
}
}  // namespace

LRESULT CALLBACK xDrager::window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
        case WM_MOUSEMOVE:
            TakePoint(m_point, m_bMoved, lParam);
            if (!(wParam & m_uButton)) ReleaseWnd();
            return 0;
        case WM_MOUSEWHEEL:
        {
            if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd))
                if (wnd->IsKindOf(RUNTIME_CLASS(xScrollView)))
                    static_cast<xScrollView*>(wnd)->DoMouseWheel((UINT)wParam, (LONG)lParam);
            // The wheel's point is on the screen; the drag's is in the client area.
            POINT at{(short)LOWORD(lParam), (short)HIWORD(lParam)};
            ::ScreenToClient(hwnd, &at);
            TakePoint(m_point, m_bMoved, MAKELPARAM(at.x, at.y));
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if ((message == WM_LBUTTONUP) == (m_uButton == 1))
            {
                m_point = zPoint((short)LOWORD(lParam), (short)HIWORD(lParam));
                ReleaseWnd();
            }
            return 0;
        default:
            if (message >= 0x200 && message <= 0x20E) return 0;
            break;
    }
    if (WNDPROC old = m_lpfnOldProc) return ::CallWindowProcW(old, hwnd, message, wParam, lParam);
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void xDrager::ReleaseWnd()
{
    if (!m_hWnd) return;
    const HWND hwnd = m_hWnd;
    OnActive(0);
    // Cleared first: the capture's end reaches window_proc, which must not end the drag twice.
    m_hWnd = nullptr;
    if (::GetCapture() == hwnd) ::ReleaseCapture();
    if (m_lpfnOldProc)
    {
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)m_lpfnOldProc);
        m_lpfnOldProc = nullptr;
    }
}

void xDrager::OnActive(int active)
{
    CWnd* wnd = CWnd::FromHandlePermanent(m_hWnd);
    if (!wnd || !wnd->IsKindOf(RUNTIME_CLASS(xDialog)))
    {
        const HWND parent = ::GetParent(m_hWnd);
        wnd = parent ? CWnd::FromHandlePermanent(parent) : nullptr;
        if (wnd && !wnd->IsKindOf(RUNTIME_CLASS(xDialog))) wnd = nullptr;
    }
    if (wnd) static_cast<xDialog*>(wnd)->EnableBkEraser(!active);
}
