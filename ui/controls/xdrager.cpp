// The drag's start, polling and end.
#include "ui/controls/xdrager.h"

#include "document/core/epinput.h"

namespace
{
// The program's pump; before it is switched on, the drag window's own messages are still
// handled, or the drag could never see its button come up. Without a drag nothing is pumped:
// what is queued (a double click's second press) is the caller's, after its loop has ended.
void Pump(HWND hwnd)
{
    if (!hwnd || epDoEvent(-1)) return;
    MSG msg;
    while (::IsWindow(hwnd) && ::PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
}  // namespace

UINT xDrager::m_uButton = 1;
HWND xDrager::m_hWnd = nullptr;
WNDPROC xDrager::m_lpfnOldProc = nullptr;
zPoint xDrager::m_point;
int xDrager::m_bMoved = 0;

xDrager::xDrager(HWND hwnd, int left)
{
    m_uButton = left ? 1 : 2;
    // A drag on the active drag's window only changes the button.
    if (hwnd && hwnd == m_hWnd) return;
    if (m_hWnd) ReleaseWnd();
    if (!hwnd) return;
    m_lpfnOldProc = (WNDPROC)::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)&xDrager::window_proc);
    if (m_lpfnOldProc)
    {
        m_hWnd = hwnd;
        OnActive(1);
        if (::GetAsyncKeyState((int)m_uButton) < 0)
            ::SetCapture(hwnd);
        else
            ReleaseWnd();
    }
    POINT pt{0, 0};
    ::GetCursorPos(&pt);
    ::ScreenToClient(hwnd, &pt);
    m_point = pt;
    ::Sleep(50);
    MSG msg;
    ::PeekMessageW(&msg, hwnd, WM_MOUSEMOVE, WM_MOUSEWHEEL, PM_REMOVE);
    Pump(m_hWnd);
    m_bMoved = 0;
}

xDrager::~xDrager()
{
    if (m_hWnd) ReleaseWnd();
}

void xDrager::Release()
{
    if (m_hWnd) ReleaseWnd();
}

void xDrager::SetMouseMoveFlags()
{
    if (!m_hWnd) return;
    POINT pt;
    if (!::GetCursorPos(&pt)) return;
    ::ScreenToClient(m_hWnd, &pt);
    m_point = pt;
    m_bMoved = 1;
}

UINT xDrager::GetMouseMsg()
{
    Pump(m_hWnd);
    if (m_bMoved)
    {
        m_bMoved = 0;
        return 1;
    }
    if (!m_hWnd) return 0;
    // The capture went elsewhere and the button came up there: its release never reaches us.
    if (::GetCapture() != m_hWnd && ::GetAsyncKeyState((int)m_uButton) >= 0)
    {
        ReleaseWnd();
        return 0;
    }
    ::Sleep(20);
    return 2;
}
