// The anchor mark of an anchored canvas: a 17 x 16 picture centred on the mark's rectangle,
// from a strip of two cells (free, locked) drawn by this project and registered as bitmap 862.
#include "app/shell/ephelper.h"
#include "app/shell/services/eppackedbitmap.h"

#include <windows.h>

#include "winresource.h"
#include "document/core/esrender.h"

namespace
{
const UINT kAnchorBitmapId = 862;
const int kCellW = 17, kCellH = 16;
// The top-left pixel is the key colour the copy leaves out.
const DWORD kKey = 0x00FFFFFF;
const DWORD kFreeInk = 0x00204080;
const DWORD kLockedInk = 0x00A02020;

// An anchor: a ring on top, a shaft with a cross bar and two arms curving up at the bottom.
constexpr bool Inked(int x, int y)
{
    const int dx = x - 8;
    if (y >= 1 && y <= 3 && (dx == -1 || dx == 1)) return true;
    if ((y == 0 || y == 4) && dx == 0) return true;
    if (y >= 4 && y <= 13 && dx == 0) return true;
    if (y == 6 && dx >= -3 && dx <= 3) return true;
    if (y == 13 && dx >= -3 && dx <= 3) return true;
    if (y == 12 && (dx == -4 || dx == 4)) return true;
    if (y == 11 && (dx == -5 || dx == 5)) return true;
    if (y == 10 && (dx == -6 || dx == 6)) return true;
    return false;
}

constexpr DWORD AnchorPixel(int x, int y)
{
    const int cell = x / kCellW;
    return Inked(x % kCellW, y) ? (cell ? kLockedInk : kFreeInk) : kKey;
}
const auto kAnchor = epPaintPacked<2 * kCellW, kCellH>(AnchorPixel);

void RegisterAnchorBitmap()
{
    static const bool registered = [] {
        static const PlatformResource resources[] = {
            {RT_BITMAP, MAKEINTRESOURCEW(kAnchorBitmapId), &kAnchor, sizeof kAnchor},
        };
        return PlatformRegisterResources(nullptr, resources, 1) != FALSE;
    }();
    (void)registered;
}
} // namespace

void epHelper::DrawAnchor(esRender* render, RECT* rect, int locked)
{
    if (!render || !rect) return;
    RegisterAnchorBitmap();
    const zPoint centre((rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2);
    render->DrawBitmap(kAnchorBitmapId, centre, -8, -8, locked ? kCellW : 0, 0, kCellW, kCellH, 0xFFFFFFFF);
}
