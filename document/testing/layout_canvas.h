#pragma once
// A white DIB whose device context maps a logical extent onto its pixels, for the layout tests
// that draw through a render and then look at pixels.
#include <windows.h>
#include "base/znocopy.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace layouttest
{

struct LogicalCanvas
{
    // pixels wide x high showing units wide x high logical units.
    LogicalCanvas(int width, int height, int unitsWide, int unitsHigh) : surface(width, height), dc(surface.dc())
    {
        surface.Fill(0xFFFFFFFF);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(unitsWide, unitsHigh);
        dc.SetViewportExt(width, height);
    }
    Z_NO_COPY(LogicalCanvas);

    testsupport::DibSurface surface;
    eg_gui::GDC dc;
};

} // namespace layouttest
