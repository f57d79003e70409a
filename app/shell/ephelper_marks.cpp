// The editor's marks in the program's own pictures: the corner locks of a locked canvas, the
// mark of a column that runs on out of sight, the marks at paragraph ends, a table's move and
// size marks and the control points. The pictures are drawn by this project in code and
// registered as bitmaps.
#include "app/shell/ephelper.h"
#include "app/shell/services/eppackedbitmap.h"
#include "base/znocopy.h"

#include <cmath>
#include <memory>
#include <windows.h>

#include "winresource.h"
#include "document/core/epdraw.h"
#include "document/core/esrender.h"
#include "document/text/esdrawinfo.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"

#include <gdiplus.h>

namespace
{
namespace marks
{
const UINT kLockSelectedId = 807, kLockId = 887;
const UINT kEllipsisId = 1816;
const UINT kBreaksId = 383, kBreaksSmallId = 384;
const UINT kMoveId = 848, kMoveLockedId = 1787;
const int kLockW = 7, kLockH = 8;
const int kEllipsisSide = 14;
const int kBreakW = 8, kBreakH = 14, kBreaksW = 35;
const int kMoveSide = 13;
// DIB pixels are 0x00RRGGBB; the keys below are the COLORREFs the copies leave out.
const DWORD kWhite = 0x00FFFFFF;
const COLORREF kEllipsisKey = 0xFF0000; // blue
const DWORD kEllipsisKeyPixel = 0x000000FF;
// The scale below which the paragraph marks come from the smaller picture.
const float kBreaksLeastScale = 0.008f;


// A padlock: a shackle over a body with a key hole.
constexpr bool LockInk(int x, int y)
{
    if (y == 0 && x >= 2 && x <= 4) return true;
    if (y >= 1 && y <= 2 && (x == 1 || x == 5)) return true;
    if (y >= 3 && y <= 7) return !(x == 3 && (y == 4 || y == 5));
    return false;
}
constexpr auto kLockSelected =
    epPaintPacked<kLockW, kLockH>([](int x, int y) { return LockInk(x, y) ? 0x00C02020u : kWhite; });
constexpr auto kLock =
    epPaintPacked<kLockW, kLockH>([](int x, int y) { return LockInk(x, y) ? 0x00606060u : kWhite; });

// Three dots in a frame, on the key.
constexpr DWORD EllipsisPixel(int x, int y)
{
    if (x == 0 || y == 0 || x == kEllipsisSide - 1 || y == kEllipsisSide - 1) return 0x00404040;
    if (y >= 8 && y <= 9 && (x == 3 || x == 4 || x == 6 || x == 7 || x == 9 || x == 10)) return 0x00000000;
    if (x >= 1 && y >= 1 && x <= kEllipsisSide - 2 && y <= kEllipsisSide - 2) return 0x00FFFFE0;
    return kEllipsisKeyPixel;
}
constexpr auto kEllipsis = epPaintPacked<kEllipsisSide, kEllipsisSide>(EllipsisPixel);

// The paragraph marks, 8 x 14 cells at x 0, 9, 18 and 27: a paragraph end (a hooked return
// arrow), a line break (a down arrow), a section end (two bars) and a page break (a dotted bar).
constexpr bool BreakInk(int cell, int x, int y, bool small)
{
    switch (cell)
    {
    case 0:
        if (x == 6 && y >= 4 && y <= 10) return true;
        if (y == 10 && x >= 1 && x <= 6) return true;
        return !small && ((x == 2 && (y == 9 || y == 11)) || (x == 3 && (y == 8 || y == 12)));
    case 1:
        if (x == 3 && y >= 3 && y <= 11) return true;
        return !small && y >= 9 && y <= 11 && (x == 3 - (11 - y) || x == 3 + (11 - y));
    case 2: return (y == 8 || (!small && y == 11)) && x <= 6;
    case 3: return (y == 10 || y == 11) && x % 2 == 0;
    default: return false;
    }
}
template <bool Small>
constexpr DWORD BreakPixel(int x, int y)
{
    const int cell = x / 9, cx = x % 9;
    return cx < kBreakW && BreakInk(cell, cx, y, Small) ? 0x00000000u : kWhite;
}
constexpr auto kBreaks = epPaintPacked<kBreaksW, kBreakH>(BreakPixel<false>);
constexpr auto kBreaksSmall = epPaintPacked<kBreaksW, kBreakH>(BreakPixel<true>);

// A four-way arrow in a box; the locked table's box is shaded.
template <bool Locked>
constexpr DWORD MovePixel(int x, int y)
{
    if (x == 0 || y == 0 || x == kMoveSide - 1 || y == kMoveSide - 1) return 0x00505050;
    const int dx = x - 6 < 0 ? 6 - x : x - 6, dy = y - 6 < 0 ? 6 - y : y - 6;
    if ((x == 6 && y >= 2 && y <= 10) || (y == 6 && x >= 2 && x <= 10)) return 0x00000000;
    if ((dx == 1 && (y == 3 || y == 9)) || (dy == 1 && (x == 3 || x == 9))) return 0x00000000;
    return Locked ? 0x00D8D8D8u : kWhite;
}
constexpr auto kMove = epPaintPacked<kMoveSide, kMoveSide>(MovePixel<false>);
constexpr auto kMoveLocked = epPaintPacked<kMoveSide, kMoveSide>(MovePixel<true>);

// The controllers' role pictures: 13 x 13 cells side by side on white (left out when drawn), a
// picture drawn at build time beside the program (the bitmap loader's drawn pictures).
const UINT kControlPointsId = 1756;
const int kPointCell = 13;

void RegisterMarkBitmaps()
{
    static const bool registered = [] {
        static const PlatformResource resources[] = {
            {RT_BITMAP, MAKEINTRESOURCEW(kLockSelectedId), &kLockSelected, sizeof kLockSelected},
            {RT_BITMAP, MAKEINTRESOURCEW(kLockId), &kLock, sizeof kLock},
            {RT_BITMAP, MAKEINTRESOURCEW(kEllipsisId), &kEllipsis, sizeof kEllipsis},
            {RT_BITMAP, MAKEINTRESOURCEW(kBreaksId), &kBreaks, sizeof kBreaks},
            {RT_BITMAP, MAKEINTRESOURCEW(kBreaksSmallId), &kBreaksSmall, sizeof kBreaksSmall},
            {RT_BITMAP, MAKEINTRESOURCEW(kMoveId), &kMove, sizeof kMove},
            {RT_BITMAP, MAKEINTRESOURCEW(kMoveLockedId), &kMoveLocked, sizeof kMoveLocked},
        };
        return PlatformRegisterResources(nullptr, resources, (int)(sizeof resources / sizeof resources[0])) != FALSE;
    }();
    (void)registered;
}

// The render's graphics and its device context for one drawing; empty when either is missing.
class DeviceOfRender
{
public:
    explicit DeviceOfRender(esRender* render)
        : m_g(render ? render->GetGraphics(1) : nullptr), m_hdc(m_g ? m_g->GetHDC() : nullptr)
    {
    }
    ~DeviceOfRender()
    {
        if (m_hdc) m_g->ReleaseHDC(m_hdc);
    }
    Z_NO_COPY(DeviceOfRender);
    HDC hdc() const { return m_hdc; }
    eg_graphics::egGraphics* graphics() const { return m_g; }
    // The device pixel of a point, rounded with a small bias: the world transform's offset
    // differs by float noise between a full and a partial repaint, and a mark whose place
    // falls on a half pixel would otherwise jump a pixel from one paint to the next.
    POINT Device(POINT p) const
    {
        Gdiplus::Matrix world;
        if (!m_g->GetTransform(&world))
        {
            Gdiplus::Point d(p.x, p.y);
            m_g->WorldToPage(&d, 1);
            return POINT{d.X, d.Y};
        }
        Gdiplus::PointF f((Gdiplus::REAL)p.x, (Gdiplus::REAL)p.y);
        world.TransformPoints(&f, 1);
        return POINT{(LONG)std::floor(f.X + 0.51), (LONG)std::floor(f.Y + 0.51)};
    }

private:
    eg_graphics::egGraphics* m_g;
    HDC m_hdc;
};

// Copies part of a bitmap onto the device; transparent: the key COLORREF, or CLR_INVALID for
// a plain copy.
void CopyBitmap(HDC hdc, HBITMAP bitmap, int x, int y, int w, int h, int sx, int sy, COLORREF transparent)
{
    if (!bitmap) return;
    HDC mem = ::CreateCompatibleDC(hdc);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    if (transparent == CLR_INVALID)
        ::BitBlt(hdc, x, y, w, h, mem, sx, sy, SRCCOPY);
    else
        epTransBitBlt(hdc, x, y, w, h, mem, sx, sy, transparent);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
}

// The one bitmap of the paragraph marks the process holds, released at exit.
struct BreaksSlot
{
    ~BreaksSlot() { Release(); }
    void Release()
    {
        if (bitmap) ::DeleteObject(bitmap);
        bitmap = nullptr;
    }
    HBITMAP Load(UINT id)
    {
        Release();
        bitmap = eg_gui::GBitmapLoader::LoadBitmapW(id);
        return bitmap;
    }
    HBITMAP bitmap = nullptr;
};
BreaksSlot g_breaksSlot;

// The cell of the kind, or -1 while the render does not show that kind's marks.
int BreakCell(esRender* render, DWORD kind)
{
    switch (kind)
    {
    case 0x1000: return render->IsShow(0x8000000) ? 0 : -1;
    case 0x2000: return render->IsShow(0x10000000) ? 18 : -1;
    case 0x4000: return render->IsShow(0x20000000) ? 9 : -1;
    case 0x8000: return render->IsShow(0x4000000) ? 27 : -1;
    default: return 0;
    }
}

COLORREF ColourRefOfArgb(DWORD argb)
{
    return (COLORREF)(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
}
} // namespace marks
} // namespace

void epRegisterMarkBitmaps()
{
    marks::RegisterMarkBitmaps();
}

void epHelper::DrawLockMark(esRender* render, RECT* rect, int mode)
{
    using namespace marks;
    if (!rect) return;
    RegisterMarkBitmaps();
    DeviceOfRender device(render);
    if (!device.hdc()) return;
    const POINT a = device.Device(POINT{rect->left, rect->top});
    const POINT b = device.Device(POINT{rect->right, rect->bottom});
    HBITMAP lock = eg_gui::GBitmapLoader::LoadBitmapW(mode ? kLockSelectedId : kLockId);
    if (!lock) return;
    const POINT corners[4] = {{a.x, a.y}, {b.x - 8, a.y}, {a.x, b.y - 8}, {b.x - 8, b.y - 8}};
    for (const POINT& c : corners)
        CopyBitmap(device.hdc(), lock, c.x, c.y, kLockW, kLockH, 0, 0, CLR_INVALID);
    ::DeleteObject(lock);
}

void epHelper::DrawEllipsisMark(esRender* render, RECT* rect)
{
    using namespace marks;
    if (!rect) return;
    RegisterMarkBitmaps();
    DeviceOfRender device(render);
    if (!device.hdc()) return;
    const POINT corner = device.Device(POINT{rect->right, rect->bottom});
    HBITMAP mark = eg_gui::GBitmapLoader::LoadBitmapW(kEllipsisId);
    CopyBitmap(device.hdc(), mark, corner.x - kEllipsisSide, corner.y - kEllipsisSide, kEllipsisSide, kEllipsisSide, 0,
               0, kEllipsisKey);
    if (mark) ::DeleteObject(mark);
}

void epHelper::DrawBreaks(esRender* render, POINT at, DWORD kind)
{
    using namespace marks;
    if (!render) return;
    const int cell = BreakCell(render, kind);
    if (cell < 0) return;
    RegisterMarkBitmaps();
    DeviceOfRender device(render);
    if (!device.hdc()) return;
    HBITMAP strip = g_breaksSlot.Load(render->GetScaleX() >= kBreaksLeastScale ? kBreaksId : kBreaksSmallId);
    if (!strip) return;
    const POINT p = device.Device(at);
    const COLORREF ink = ColourRefOfArgb(render->GetColor(render->GetCanvas() ? 0xFF04 : 0xFF01));
    HDC mem = ::CreateCompatibleDC(device.hdc());
    HGDIOBJ old = ::SelectObject(mem, strip);
    epTransBitBltEx(device.hdc(), p.x, p.y - 10, kBreakW, kBreakH, mem, cell, 0, 0xFFFFFF, ink);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
}

void epHelper::DrawTableMarks(esRender* render, esDrawInfo* info)
{
    using namespace marks;
    if (!render || !info) return;
    RegisterMarkBitmaps();
    const POINT a = info->m_ptTableTopLeft, b = info->m_ptTableBottomRight;
    if (info->m_dwFlags & 3)
    {
        const int s = render->GetLPM(kMoveSide, 0.01f);
        RECT area{a.x - s, a.y - s, a.x, a.y};
        if (render->IsVisible(&area))
        {
            DeviceOfRender device(render);
            if (device.hdc())
            {
                HBITMAP mark = eg_gui::GBitmapLoader::LoadBitmapW((info->m_dwFlags & 2) ? kMoveLockedId : kMoveId);
                const POINT p = device.Device(a);
                CopyBitmap(device.hdc(), mark, p.x - kMoveSide, p.y - kMoveSide, kMoveSide, kMoveSide, 0, 0,
                           CLR_INVALID);
                if (mark) ::DeleteObject(mark);
            }
        }
    }
    if (info->m_dwFlags & 4)
    {
        const int side = render->GetLPM(7, 0.01f);
        RECT area{b.x, b.y, b.x + side, b.y + side};
        eg_graphics::egGraphics* g = render->GetGraphics(1);
        if (g && render->IsVisible(&area))
        {
            eg_graphics::egSolidBrush yellow(Gdiplus::Color(0xFFFFFF00));
            eg_graphics::egPen pen(0xFF000000, (float)render->GetLPM(1, 0.01f));
            g->FillRectangle(&yellow, b.x, b.y, side, side);
            g->DrawRectangle(&pen, b.x, b.y, side, side);
        }
    }
}

void epHelper::DrawControlPoint(esRender* render, int index, RECT* rect)
{
    using namespace marks;
    if (!render || !rect || index < 0) return;
    RegisterMarkBitmaps();
    eg_graphics::egGraphics* g = render->GetGraphics(1);
    HBITMAP strip = g ? eg_gui::GBitmapLoader::LoadBitmapW(kControlPointsId) : nullptr;
    if (!strip) return;
    std::unique_ptr<Gdiplus::Bitmap> all(Gdiplus::Bitmap::FromHBITMAP(strip, nullptr));
    ::DeleteObject(strip);
    if (!all || (UINT)((index + 1) * kPointCell) > all->GetWidth() || all->GetHeight() < (UINT)kPointCell) return;
    // The cell with its white left out, so the page shows round the mark.
    Gdiplus::Bitmap cell(kPointCell, kPointCell, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < kPointCell; y++)
        for (int x = 0; x < kPointCell; x++)
        {
            Gdiplus::Color c;
            all->GetPixel(index * kPointCell + x, y, &c);
            const bool key = (c.GetValue() & 0xFFFFFF) == (kWhite & 0xFFFFFF);
            cell.SetPixel(x, y, key ? Gdiplus::Color(0, 0, 0, 0) : Gdiplus::Color(255, c.GetR(), c.GetG(), c.GetB()));
        }
    eg_graphics::egImage image(&cell);
    const UINT state = g->Save();
    g->SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g->DrawImage(&image, Gdiplus::Rect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top), 0, 0,
                 kPointCell, kPointCell, 255);
    g->Restore(state);
}
