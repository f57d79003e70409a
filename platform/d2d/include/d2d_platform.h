#pragma once
// Our own extensions to the Direct2D / DirectWrite stand-in (not platform calls): failure
// injection for the paths a real system reaches only when its graphics stack misbehaves, and a
// look at a target's pixels for tests.
#include "d2d1.h"

#include <cairo.h>

// While set, D2D1CreateFactory (d2d) or DWriteCreateFactory (dwrite) fails with E_FAIL.
void PlatformD2DFailFactories(BOOL d2d, BOOL dwrite);
// The target's next EndDraw reports D2DERR_RECREATE_TARGET (after copying its pixels out, as a
// lost device would not; the caller must bind a new target). FALSE for a target of another kind.
BOOL PlatformD2DLoseTarget(ID2D1RenderTarget* target);
// The target's own surface (owned by the target; valid until it is rebound or released).
cairo_surface_t* PlatformD2DTargetSurface(ID2D1RenderTarget* target);

struct ID3D11Device;
// The device is removed as a driver reset would remove it: from now on its
// GetDeviceRemovedReason, the Present1 and ResizeBuffers of its swap chains and the creation of
// new swap chains on it report DXGI_ERROR_DEVICE_REMOVED. FALSE for another object.
BOOL PlatformD2DRemoveDevice(ID3D11Device* device);
