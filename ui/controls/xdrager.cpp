// The local mouse loop of a drag.
#include "ui/controls/xdrager.h"

xDrager::xDrager(HWND hwnd, int) : m_hWnd(hwnd), m_bActive(hwnd != nullptr)
{
    if (m_hWnd) ::SetCapture(m_hWnd);
}

xDrager::~xDrager()
{
    Release();
}

void xDrager::Release()
{
    if (!m_bActive) return;
    m_bActive = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

int xDrager::GetMouseMsg()
{
    if (!m_bActive) return 0;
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
