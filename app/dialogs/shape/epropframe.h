#pragma once
// An unfilled one-pixel rectangle drawn with a raster operation, as the fill pages mark a crop
// or a hovered swatch (an XOR frame drawn twice leaves the picture as it was); the DC's pen,
// brush and drawing mode come back.
#include <windows.h>

inline void epRopFrame(HDC hdc, const RECT& r, int rop2, COLORREF colour)
{
    const int rop = ::SetROP2(hdc, rop2);
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    ::SetROP2(hdc, rop);
}
