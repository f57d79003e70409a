#pragma once
// A Direct2D device and a DC render target bound to a 32-bit memory DC of the size given: where
// the player's targets draw. `ready` is false when any step failed.
#include <d2d1.h>
#include <gdi_dib.h>
#include <windows.h>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"

struct FuzzD2DTarget
{
    FuzzD2DTarget(int width, int height)
    {
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, GdiCreateDib32(width, height, nullptr, dc));
        ready = device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED) &&
                target.Create(&device);
        RECT all{0, 0, width, height};
        ready = ready && target.BindDC(dc, &all);
    }
    HDC dc;
    D2DDevice device;
    D2DDCRenderTarget target;
    bool ready = false;
};
