#pragma once
// A Direct2D target over a white square surface, inside one BeginDraw until End: the ground the
// frame and actor tests draw on.
#include <d2d1.h>
#include <windows.h>

#include "base/znocopy.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "testsupport/testsupport.h"

namespace frametest
{
struct PlayTarget
{
    testsupport::DibSurface surface;
    D2DDevice device;
    D2DDCRenderTarget target;
    bool ok = false;
    explicit PlayTarget(int side = 64) : surface(side, side)
    {
        RECT all{0, 0, side, side};
        surface.Fill(0xFFFFFFFF);
        ok = device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED) == 1 &&
             target.Create(&device) == 1 && target.BindDC(surface.dc(), &all) == 1 && target.BeginDraw() == 1;
    }
    Z_NO_COPY(PlayTarget);
    ~PlayTarget() { End(); }
    // Ends the frame (the pixels are in the surface afterwards) and lets the resources go.
    void End()
    {
        if (!ok) return;
        target.EndDraw();
        target.ReleaseAllDependents();
        ok = false;
    }
};
} // namespace frametest
