#include "app/agents/epviewcaret.h"

#include <algorithm>

#include "wininput.h"

HWND epViewCaret::m_hWnd = nullptr;

void epViewCaret::Show(HWND hwnd, CDC*, const POINT points[4], int kind)
{
    if (!hwnd || !points) return;
    if (m_hWnd)
    {
        ::HideCaret(m_hWnd);
        m_hWnd = nullptr;
        ::DestroyCaret();
    }
    LONG left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < 4; i++)
    {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    const int shape = kind & 7;
    const int width = shape <= 2 ? shape : (int)(right - left);
    if (!::CreateCaret(hwnd, nullptr, width, (int)(bottom - top))) return;
    ::SetCaretPos((int)left, (int)top);
    ::ShowCaret(hwnd);
    m_hWnd = hwnd;
}

void epViewCaret::Hide(HWND hwnd)
{
    if (!hwnd || hwnd != m_hWnd) return;
    ::HideCaret(hwnd);
    m_hWnd = nullptr;
    ::DestroyCaret();
}
