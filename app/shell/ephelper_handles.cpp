// The handles of the active shape's frame in the rotation mode: a dashed frame, eight squares
// that scale and icons that turn (the corners), shear (the edge middles) and carry the turning
// centre; and the presentation transform's frame with its scaling icons. The icons come from a
// strip drawn by this project and registered as bitmap 496.
#include "app/shell/ephelper.h"
#include "app/shell/services/eppackedbitmap.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "winresource.h"
#include "document/core/epdraw.h"
#include "document/core/esrender.h"
#include "graphics/render/gdc.h"
#include "graphics/render/eggraphics.h"

namespace
{
namespace handles
{
const UINT kHandlesBitmapId = 496;
// Cells of 16 x 16 at x = 1 + 17 k in the row at y = 1, and the presentation frame's in the
// row at y = 18 (cells 0, 1 and 3 only).
const int kIconCell = 16, kStripW = 120, kStripH = 35;
const int kFrameRowY = 18;
const int kCornerX = 1, kCentreX = 103;
// The edge middles' icons in handle mode 0: the sides (points 1, 5), top and bottom (3, 7).
const int kEdgeSideX = 52, kEdgeTopX = 18;
const DWORD kIconKey = 0x00000000;
const DWORD kIconInk = 0x00106010;
const DWORD kIconHalo = 0x00FFFFFF;
// The squares: half-size in pixels, outline and fill (COLORREF), the frame's dashed pen (ARGB).
const int kHalf = 3;
const COLORREF kSquarePen = 0x008000;
const COLORREF kSquareFill = 0x80FF80;
const DWORD kFrameArgb = 0x7F007F00;
const int kDashOn = 4, kDashOff = 3;
// The presentation frame: its line (solid when hosted, else dotted on white) and squares.
const COLORREF kPointsPen = 0x808000;
const COLORREF kPointsDots = 0x7F7F00;
const COLORREF kPointsFill = 0xFFFF80;
const int kFrameCornerX = 1, kFrameSideX = 52, kFrameTopX = 18;

// One icon's ink at (x, y) of its cell: 0 none, 1 ink, 2 halo around the ink.
constexpr int Corner(int x, int y)
{
    // A quarter ring round the cell's bottom-right with an arrow head at each end.
    const int dx = x - 14, dy = y - 14;
    const int d = dx * dx + dy * dy;
    if (d >= 81 && d <= 121 && dx <= 0 && dy <= 0) return 1;
    if ((y == 3 && x >= 12 && x <= 14) || (y == 5 && x == 13) || (y >= 2 && y <= 6 && x == 12 + (y == 4)))
        return 1;
    if ((x == 3 && y >= 12 && y <= 14) || (x == 5 && y == 13) || (x >= 2 && x <= 6 && y == 12 + (x == 4)))
        return 1;
    return 0;
}
constexpr int Arrow(int x, int y, bool across)
{
    // A double-headed arrow, along x (across) or along y.
    const int a = across ? x : y, b = across ? y : x;
    if (b == 8 && a >= 2 && a <= 13) return 1;
    const int head = a <= 7 ? a - 2 : 13 - a;
    if (head >= 0 && head <= 3 && (b == 8 - head || b == 8 + head)) return 1;
    return 0;
}
constexpr int Centre(int x, int y)
{
    // A ring with a cross through it.
    const int dx = x - 7, dy = y - 8;
    const int d = dx * dx + dy * dy;
    if (d >= 9 && d <= 16) return 1;
    if ((dx == 0 && dy >= -6 && dy <= 6) || (dy == 0 && dx >= -6 && dx <= 6)) return 1;
    return 0;
}
constexpr int IconInk(int k, int x, int y)
{
    switch (k)
    {
    case 0: return Corner(x, y);
    case 1: return Arrow(x, y, true); // 18: top and bottom shear along x
    case 2: return Arrow(x, y, true) || (x == 8 && y >= 5 && y <= 10);
    case 3: return Arrow(x, y, false); // 52: the sides shear along y
    case 4: return Arrow(x, y, false) || (y == 8 && x >= 5 && x <= 10);
    case 5: return Arrow(x, y, true) || Arrow(x, y, false);
    case 6: return Centre(x, y);
    default: return 0;
    }
}

// The presentation frame's icons: a corner scales both ways (a cross of diagonal arrows), the
// top and bottom middles scale up and down, the sides left and right.
constexpr int FrameIconInk(int k, int x, int y)
{
    switch (k)
    {
    case 0:
        if (x >= 3 && x <= 12 && (x == y || x == 15 - y)) return 1;
        return (y == 3 || y == 12) && (x <= 5 || x >= 10) && x >= 3 && x <= 12 ? 1
               : (x == 3 || x == 12) && (y <= 5 || y >= 10) && y >= 3 && y <= 12 ? 1
                                                                                    : 0;
    case 1: return Arrow(x, y, false);
    case 3: return Arrow(x, y, true);
    default: return 0;
    }
}

constexpr DWORD StripPixel(int x, int y)
{
    DWORD c = kIconKey;
    const bool frameRow = y >= kFrameRowY;
    const int k = (x - 1) / 17, cx = (x - 1) % 17, cy = y - (frameRow ? kFrameRowY : 1);
    auto ink = [&](int ix, int iy) { return frameRow ? FrameIconInk(k, ix, iy) : IconInk(k, ix, iy); };
    if (x >= 1 && k < 7 && cx < kIconCell && cy >= 0 && cy < kIconCell)
    {
        if (ink(cx, cy))
            c = kIconInk;
        else
            // A light edge keeps the icon readable on dark pages.
            for (int oy = -1; oy <= 1 && c == kIconKey; oy++)
                for (int ox = -1; ox <= 1 && c == kIconKey; ox++)
                    if (cx + ox >= 0 && cx + ox < kIconCell && cy + oy >= 0 && cy + oy < kIconCell &&
                        ink(cx + ox, cy + oy))
                        c = kIconHalo;
    }
    return c;
}
const auto kStrip = epPaintPacked<kStripW, kStripH>(StripPixel);

void RegisterHandlesBitmap()
{
    static const bool registered = [] {
        static const PlatformResource resources[] = {
            {RT_BITMAP, MAKEINTRESOURCEW(kHandlesBitmapId), &kStrip, sizeof kStrip},
        };
        return PlatformRegisterResources(nullptr, resources, 1) != FALSE;
    }();
    (void)registered;
}

// A dashed one-pixel segment from a to b; step carries the dash pattern across segments.
void DashedSegment(HDC hdc, Gdiplus::Point a, Gdiplus::Point b, int& step)
{
    const int dx = b.X - a.X, dy = b.Y - a.Y;
    const int n = std::max(std::abs(dx), std::abs(dy));
    const DWORD alpha = kFrameArgb >> 24;
    const DWORD ink[3] = {(kFrameArgb >> 16) & 0xFF, (kFrameArgb >> 8) & 0xFF, kFrameArgb & 0xFF};
    for (int k = 0; k < n; k++, step++)
    {
        if (step % (kDashOn + kDashOff) >= kDashOn) continue;
        const int x = a.X + (n ? dx * k / n : 0), y = a.Y + (n ? dy * k / n : 0);
        const COLORREF under = ::GetPixel(hdc, x, y);
        if (under == CLR_INVALID) continue;
        const DWORD was[3] = {GetRValue(under), GetGValue(under), GetBValue(under)};
        DWORD c[3];
        for (int j = 0; j < 3; j++) c[j] = (ink[j] * alpha + was[j] * (255 - alpha)) / 255;
        ::SetPixel(hdc, x, y, RGB(c[0], c[1], c[2]));
    }
}
// The presentation frame's squares (on each corner and half way to the next) and its icons
// outside the box p0 (top-left), p1, p2, p3; h is the squares' half-size.
void DrawFrameHandles(HDC hdc, const POINT* p, int h)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, kPointsPen);
    HBRUSH fill = ::CreateSolidBrush(kPointsFill);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, fill);
    for (int i = 0; i < 4; i++)
    {
        const POINT half{p[i].x + (p[i + 1].x - p[i].x) / 2, p[i].y + (p[i + 1].y - p[i].y) / 2};
        for (const POINT& c : {p[i], half})
            ::Rectangle(hdc, c.x - h, c.y - h, c.x + h + 1, c.y + h + 1);
    }
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(fill);
    ::DeleteObject(pen);
    HBITMAP strip = eg_gui::GBitmapLoader::LoadBitmapW(kHandlesBitmapId);
    if (!strip) return;
    HDC mem = ::CreateCompatibleDC(hdc);
    HGDIOBJ old = ::SelectObject(mem, strip);
    auto icon = [&](int x, int y, int cellX) {
        epTransBitBlt(hdc, x, y, kIconCell, kIconCell, mem, cellX, kFrameRowY, kIconKey);
    };
    icon(p[0].x - 17, p[1].y - 17, kFrameCornerX);
    icon(p[1].x, p[1].y - 17, kFrameCornerX);
    icon(p[2].x, p[2].y, kFrameCornerX);
    icon(p[0].x - 17, p[3].y, kFrameCornerX);
    const int m = (p[0].y + p[3].y) / 2 - 8, n = (p[0].x + p[1].x) / 2 - 8;
    icon(p[0].x - 17, m, kFrameSideX);
    icon(p[1].x, m, kFrameSideX);
    icon(n, p[1].y - 17, kFrameTopX);
    icon(n, p[3].y, kFrameTopX);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::DeleteObject(strip);
}
} // namespace handles
} // namespace

void epHelper::DrawHandles(esRender* render, POINT centre, POINT* points, int hollow)
{
    using namespace handles;
    if (!render || !points) return;
    RegisterHandlesBitmap();
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    // Points 0-15, the frame's closing point and the centre in device pixels.
    Gdiplus::Point device[18];
    for (int i = 0; i < 17; i++)
        device[i] = Gdiplus::Point(points[i].x, points[i].y);
    device[17] = Gdiplus::Point(centre.x, centre.y);
    g->WorldToPage(device, 18);
    HDC hdc = g->GetHDC();
    if (!hdc) return;
    // The frame through the square handles, one pixel wide, dashes of 4 and gaps of 3, its
    // half-transparent green laid over what is there.
    int step = 0;
    for (int i = 8; i < 16; i++)
        DashedSegment(hdc, device[i], device[i + 1], step);
    HPEN pen = ::CreatePen(PS_SOLID, 1, kSquarePen);
    HBRUSH fill = hollow ? nullptr : ::CreateSolidBrush(kSquareFill);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, fill ? (HGDIOBJ)fill : ::GetStockObject(NULL_BRUSH));
    for (int i = 8; i < 16; i++)
        ::Rectangle(hdc, device[i].X - kHalf, device[i].Y - kHalf, device[i].X + kHalf + 1, device[i].Y + kHalf + 1);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    if (fill) ::DeleteObject(fill);
    ::DeleteObject(pen);
    HBITMAP strip = eg_gui::GBitmapLoader::LoadBitmapW(kHandlesBitmapId);
    if (strip)
    {
        HDC mem = ::CreateCompatibleDC(hdc);
        HGDIOBJ old = ::SelectObject(mem, strip);
        auto icon = [&](const Gdiplus::Point& at, int cellX, int dx) {
            epTransBitBlt(hdc, at.X + dx, at.Y - 8, kIconCell, kIconCell, mem, cellX, 1, kIconKey);
        };
        for (int i = 0; i < 8; i += 2)
            icon(device[i], kCornerX, -8);
        // The render keeps no handle mode of its own: mode 0's icons.
        icon(device[1], kEdgeSideX, -8);
        icon(device[5], kEdgeSideX, -8);
        icon(device[3], kEdgeTopX, -8);
        icon(device[7], kEdgeTopX, -8);
        icon(device[17], kCentreX, -7);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
        ::DeleteObject(strip);
    }
    g->ReleaseHDC(hdc);
}

void epHelper::DrawPoints(esRender* render, POINT* points, int hosted)
{
    using namespace handles;
    if (!render || !points) return;
    RegisterHandlesBitmap();
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    if (!g) return;
    Gdiplus::Point device[5];
    for (int i = 0; i < 5; i++)
        device[i] = Gdiplus::Point(points[i].x, points[i].y);
    g->WorldToPage(device, 5);
    HDC hdc = g->GetHDC();
    if (!hdc) return;
    POINT line[5];
    for (int i = 0; i < 5; i++)
        line[i] = POINT{device[i].X, device[i].Y};
    HPEN pen = ::CreatePen(hosted ? PS_SOLID : PS_DOT, 1, hosted ? kPointsPen : kPointsDots);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    const int oldMode = ::SetBkMode(hdc, OPAQUE);
    const COLORREF oldBack = ::SetBkColor(hdc, 0xFFFFFF);
    ::Polyline(hdc, line, 5);
    ::SetBkColor(hdc, oldBack);
    ::SetBkMode(hdc, oldMode);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    if (!hosted) DrawFrameHandles(hdc, line, render->GetPointSize());
    g->ReleaseHDC(hdc);
}
