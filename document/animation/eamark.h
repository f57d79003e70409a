#pragma once
// Small solid marks the animation editor paints in page pixels straight on a device context.
#include <windows.h>

// The box [l, r) x [t, b) filled with c.
inline void eaFillBox(HDC hdc, LONG l, LONG t, LONG r, LONG b, COLORREF c)
{
    HBRUSH brush = ::CreateSolidBrush(c);
    const RECT rc{l, t, r, b};
    ::FillRect(hdc, &rc, brush);
    ::DeleteObject(brush);
}

// A centre: a 3 x 3 dot of core inside a white plus, on c.
inline void eaCentreMark(HDC hdc, POINT c, COLORREF core)
{
    eaFillBox(hdc, c.x - 2, c.y - 1, c.x + 3, c.y + 2, RGB(255, 255, 255));
    eaFillBox(hdc, c.x - 1, c.y - 2, c.x + 2, c.y + 3, RGB(255, 255, 255));
    eaFillBox(hdc, c.x - 1, c.y - 1, c.x + 2, c.y + 2, core);
}
