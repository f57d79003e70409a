#pragma once
// The drawing tests' surfaces: white, and drawn on at 20 units a pixel, so that a template's
// coordinates read as pixels by dividing by 20.
#include "document/testing/layout_canvas.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace formulatest
{
// Fills the surface white and maps 20 units onto each of its w x h pixels.
inline void WhiteAtTwentyUnitsAPixel(testsupport::DibSurface& surface, eg_gui::GDC& dc, int w = 200, int h = 200)
{
    surface.Fill(0xFFFFFFFF);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(w * 20, h * 20);
    dc.SetViewportExt(w, h);
}

// A white surface of w x h pixels and a device context drawing on it at 20 units a pixel.
struct Canvas : layouttest::LogicalCanvas
{
    Canvas(int w, int h) : LogicalCanvas(w, h, w * 20, h * 20) {}
};
} // namespace formulatest
