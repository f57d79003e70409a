// Icons and cursors on GDI: made from bitmaps, handed back as bitmaps, drawn into a device
// context. The pictures themselves live in the icon table (winicon.h).
#include "platform/user/src/user_internal.h"
#include "gdi_dib.h"
#include "wingdi.h"
#include "winicon.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace user
{

namespace
{

DWORD Straight(DWORD premultiplied)
{
    DWORD a = premultiplied >> 24;
    if (a == 0) return 0;
    auto un = [a](DWORD c) { return std::min<DWORD>(255, (c * 255 + a / 2) / a); };
    return a << 24 | un((premultiplied >> 16) & 0xFF) << 16 | un((premultiplied >> 8) & 0xFF) << 8 |
           un(premultiplied & 0xFF);
}

} // namespace

std::vector<DWORD> PixelsOf(HBITMAP bitmap, int& width, int& height)
{
    BITMAP bm{};
    if (!bitmap || !GetObjectW(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return {};
    width = bm.bmWidth;
    height = bm.bmHeight;
    BITMAPINFO info = GdiInfo32(width, height);
    std::vector<DWORD> pixels((size_t)width * height);
    HDC screen = GetDC(nullptr);
    int rows = GetDIBits(screen, bitmap, 0, (UINT)height, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height) return {};
    return pixels;
}

HBITMAP DibOf(const DWORD* pixels, int width, int height)
{
    void* bits = nullptr;
    HBITMAP dib = GdiCreateDib32(width, height, &bits);
    if (dib && bits) memcpy(bits, pixels, (size_t)width * height * 4);
    return dib;
}

} // namespace user

HICON WINAPI CreateIconIndirect(PICONINFO info)
{
    using namespace user;
    if (!info || !info->hbmMask)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    int mw = 0, mh = 0, cw = 0, ch = 0;
    std::vector<DWORD> mask = PixelsOf(info->hbmMask, mw, mh);
    if (mask.empty()) return nullptr;
    std::vector<DWORD> colour;
    int width = mw, height = mh, maskTop = 0;
    if (info->hbmColor)
    {
        colour = PixelsOf(info->hbmColor, cw, ch);
        if (colour.empty() || cw != mw || ch != mh) return nullptr;
    }
    else
    {
        // One monochrome bitmap: the AND rows above the image rows.
        if (mh % 2) return nullptr;
        height = mh / 2;
        colour.assign(mask.begin() + (std::ptrdiff_t)width * height, mask.end());
        for (DWORD& px : colour)
            px |= 0xFF000000u;
        maskTop = 0;
    }
    bool anyAlpha = false;
    if (info->hbmColor)
    {
        BITMAP bm{};
        GetObjectW(info->hbmColor, sizeof bm, &bm);
        if (bm.bmBitsPixel == 32)
            for (DWORD px : colour)
                anyAlpha = anyAlpha || (px >> 24) != 0;
    }
    std::vector<DWORD> argb((size_t)width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            DWORD c = colour[(size_t)y * width + x];
            bool shows = (mask[(size_t)(y + maskTop) * width + x] & 0xFFFFFF) == 0; // black: shows
            DWORD a = anyAlpha ? c >> 24 : shows ? 255 : 0;
            auto m = [a](DWORD v) { return (v * a + 127) / 255; };
            argb[(size_t)y * width + x] =
                a << 24 | m((c >> 16) & 0xFF) << 16 | m((c >> 8) & 0xFF) << 8 | m(c & 0xFF);
        }
    POINT hot = info->fIcon ? POINT{width / 2, height / 2} : POINT{(LONG)info->xHotspot, (LONG)info->yHotspot};
    return PlatformCreateIconFromPixels(info->fIcon, width, height, hot, argb.data());
}

BOOL WINAPI GetIconInfo(HICON icon, PICONINFO info)
{
    using namespace user;
    PLATFORM_ICON_PIXELS p{};
    if (!info || !PlatformGetIconPixels(icon, &p))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<DWORD> straight((size_t)p.width * p.height);
    std::vector<BYTE> mask((size_t)(p.width + 15) / 16 * 2 * p.height, 0);
    size_t maskStride = (size_t)(p.width + 15) / 16 * 2;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
        {
            DWORD px = p.argb[(size_t)y * p.width + x];
            straight[(size_t)y * p.width + x] = Straight(px);
            if ((px >> 24) == 0) mask[(size_t)y * maskStride + x / 8] |= (BYTE)(0x80 >> (x % 8));
        }
    info->fIcon = p.icon;
    info->xHotspot = (DWORD)p.hotspot.x;
    info->yHotspot = (DWORD)p.hotspot.y;
    info->hbmColor = DibOf(straight.data(), p.width, p.height);
    info->hbmMask = CreateBitmap(p.width, p.height, 1, 1, mask.data());
    return info->hbmColor && info->hbmMask;
}

BOOL WINAPI DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH background, UINT flags)
{
    using namespace user;
    PLATFORM_ICON_PIXELS p{};
    if (!hdc || !PlatformGetIconPixels(icon, &p) || !(flags & DI_NORMAL))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? 32 : p.width;
    if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? 32 : p.height;
    if (background)
    {
        RECT area{x, y, x + cx, y + cy};
        FillRect(hdc, &area, background);
    }
    std::vector<DWORD> pixels(p.argb, p.argb + (size_t)p.width * p.height);
    if ((flags & DI_NORMAL) == DI_MASK)
        for (DWORD& px : pixels)
            px = (px >> 24) ? 0xFF000000u : 0xFFFFFFFFu; // black where the picture shows
    else if ((flags & DI_NORMAL) == DI_IMAGE)
        for (DWORD& px : pixels)
            px |= 0xFF000000u; // the colours alone, as they are stored
    HBITMAP dib = DibOf(pixels.data(), p.width, p.height);
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, dib);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    BOOL ok = AlphaBlend(hdc, x, y, cx, cy, memory, 0, 0, p.width, p.height, blend);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(dib);
    return ok;
}

BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
