#pragma once
// The off-screen surface the animation drawing tests paint on, and their tolerant colour test.
#include <windows.h>

#include "document/core/epcolor.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace animtest
{
// A 200 x 200 DIB whose DC maps 1000 logical units to 200 pixels.
struct Surface
{
    testsupport::DibSurface dib{200, 200};
    eg_gui::GDC dc{dib.dc()};
    Surface()
    {
        dib.Fill(0xFFFFFFFF);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1000, 1000);
        dc.SetViewportExt(200, 200);
    }
};

// Whether pixel, taken as opaque, is within tolerance of rgb.
inline bool Near(DWORD pixel, COLORREF rgb, int tolerance = 24)
{
    return testsupport::NearColor(pixel | 0xFF000000, epRgbToArgb(rgb, 0xFF), tolerance);
}

// The rectangle's outline, one pixel wide in the colour, its right and bottom edges inside it.
template <class Rect> void DrawOutline(HDC dc, const Rect& b, COLORREF colour)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    const POINT outline[5] = {{b.left, b.top},
                              {b.right - 1, b.top},
                              {b.right - 1, b.bottom - 1},
                              {b.left, b.bottom - 1},
                              {b.left, b.top}};
    Polyline(dc, outline, 5);
    SelectObject(dc, old);
    DeleteObject(pen);
}
} // namespace animtest
