#pragma once
// What the dialogs' own drawings paint with: the window colour a tenth darker, for guides and
// empty cells, and a one-pixel frame in a colour.
#include <windows.h>

inline COLORREF epFaintWindowColor()
{
    const COLORREF w = ::GetSysColor(COLOR_WINDOW);
    return RGB(GetRValue(w) * 9 / 10, GetGValue(w) * 9 / 10, GetBValue(w) * 9 / 10);
}

inline void epFrameIn(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH b = ::CreateSolidBrush(colour);
    ::FrameRect(dc, &r, b);
    ::DeleteObject(b);
}
