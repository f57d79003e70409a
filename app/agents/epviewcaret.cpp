#include "app/agents/epviewcaret.h"

#include <algorithm>

#include "wininput.h"
#include "document/core/epgeometry.h"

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
    const RECT box = GetRectByPoints(points, 4);
    const int shape = kind & 7;
    const int width = shape <= 2 ? shape : (int)(box.right - box.left);
    if (!::CreateCaret(hwnd, nullptr, width, (int)(box.bottom - box.top))) return;
    ::SetCaretPos((int)box.left, (int)box.top);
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
