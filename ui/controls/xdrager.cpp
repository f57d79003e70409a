// The local mouse loop of a drag.
#include "ui/controls/xdrager.h"

xDrager* xDrager::s_pActive = nullptr;

xDrager::xDrager(HWND hwnd, int) : m_hWnd(hwnd), m_bActive(hwnd != nullptr)
{
    if (!m_hWnd) return;
    ::SetCapture(m_hWnd);
    m_pOuter = s_pActive;
    s_pActive = this;
}

xDrager::~xDrager()
{
    Release();
}

void xDrager::Release()
{
    if (!m_bActive) return;
    m_bActive = FALSE;
    if (s_pActive == this) s_pActive = m_pOuter;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void xDrager::SetMouseMoveFlags()
{
    xDrager* drag = s_pActive;
    if (!drag) return;
    POINT pt;
    if (!::GetCursorPos(&pt)) return;
    ::ScreenToClient(drag->m_hWnd, &pt);
    drag->m_pt = pt;
    drag->m_bMoved = TRUE;
}

int xDrager::GetMouseMsg()
{
    if (!m_bActive) return 0;
    // A scroll under the resting pointer moved it over the content.
    if (m_bMoved)
    {
        m_bMoved = FALSE;
        // Mouse input already queued comes first: the pointer's own moves and the release
        // supersede the position read after the scroll.
        MSG pending;
        if (!::PeekMessageW(&pending, m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) return 1;
    }
    MSG msg;
    for (;;)
    {
        if (::GetCapture() != m_hWnd)
        {
            Release();
            return 0;
        }
        if (!::GetMessageW(&msg, nullptr, 0, 0))
        {
            // The quit stays for the main loop.
            ::PostQuitMessage((int)msg.wParam);
            Release();
            return 0;
        }
        switch (msg.message)
        {
            case WM_MOUSEMOVE:
                if (msg.hwnd != m_hWnd) break;
                m_pt = POINT{(short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam)};
                return 1;
            case WM_LBUTTONUP:
                if (msg.hwnd == m_hWnd) m_pt = POINT{(short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam)};
                Release();
                return 0;
            case WM_KEYDOWN:
                if (msg.wParam != VK_ESCAPE) break;
                Release();
                return 0;
            case WM_RBUTTONDOWN:
                Release();
                return 0;
            default: break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
