// The shared view caret: plain system carets, drawn bitmap carets, and the pattern bitmap the
// library registers when it loads.
#include "app/agents/epviewcaret.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>

#include "wininput.h"
#include "winresource.h"
#include "wingdi_resource.h"
#include "document/core/epgeometry.h"

namespace
{
const UINT kPatternId = 383;
// Outline corners further apart than this make the caret slanted.
const int kSlant = 1;
// Colours of drawn carets (ARGB): kind 1 has its own.
const DWORD kCaretColor = 0xFFFFFFFF;
const DWORD kCaretColorKind1 = 0xFF00FFFF;

// The pattern: an 8 x 8 bitmap of 32 bits per pixel, so that drawn carets are 32-bit as well.
struct PackedPattern
{
    BITMAPINFOHEADER header;
    DWORD pixels[64];
};
constexpr PackedPattern MakePattern()
{
    PackedPattern p{};
    p.header.biSize = sizeof(BITMAPINFOHEADER);
    p.header.biWidth = 8;
    p.header.biHeight = 8;
    p.header.biPlanes = 1;
    p.header.biBitCount = 32;
    p.header.biCompression = BI_RGB;
    p.header.biSizeImage = sizeof(p.pixels);
    for (int i = 0; i < 64; i++)
        p.pixels[i] = 0x00FFFFFF;
    return p;
}
const PackedPattern kPattern = MakePattern();

// The library's module handle: the address of a byte of its own.
const char g_moduleAnchor = 0;

// The caret's state, plain data: nothing of it runs at exit, when the window layer may be gone.
struct CaretState
{
    HWND hwnd;
    HBITMAP caret;
    HBITMAP pattern;
};
CaretState g_caret{nullptr, nullptr, nullptr};

// Registers the pattern when the library loads.
struct ResourceRegistrar
{
    ResourceRegistrar()
    {
        static const PlatformResource resources[] = {
            {RT_BITMAP, MAKEINTRESOURCEW(kPatternId), &kPattern, sizeof kPattern},
        };
        PlatformRegisterResources(epViewCaret::GetModule(), resources, 1);
    }
};
const ResourceRegistrar g_registrar;

void DeleteCaretBitmap()
{
    if (g_caret.caret) ::DeleteObject(g_caret.caret);
    g_caret.caret = nullptr;
}

// The outline drawn into a bitmap of the box's size, compatible with dc and of the pattern's
// format; null when it cannot be made.
HBITMAP DrawCaret(CDC* dc, const RECT& box, const POINT points[4], int shape, int kind)
{
    const int width = box.right - box.left, height = box.bottom - box.top;
    HDC mem = ::CreateCompatibleDC(dc->GetSafeHdc());
    if (!mem) return nullptr;
    // Selected once, the pattern makes the new bitmap take its format.
    HGDIOBJ old = ::SelectObject(mem, g_caret.pattern);
    HBITMAP bitmap = ::CreateCompatibleBitmap(mem, width, height);
    if (bitmap)
    {
        ::SelectObject(mem, bitmap);
        Gdiplus::PointF local[4];
        for (int i = 0; i < 4; i++)
            local[i] = Gdiplus::PointF((Gdiplus::REAL)(points[i].x - box.left), (Gdiplus::REAL)(points[i].y - box.top));
        const Gdiplus::Color colour(kind == 1 ? kCaretColorKind1 : kCaretColor);
        {
            Gdiplus::Graphics g(mem);
            g.Clear(Gdiplus::Color(0));
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            if (shape <= 2)
            {
                Gdiplus::Pen pen(colour, 1);
                pen.SetEndCap(Gdiplus::LineCapSquare);
                g.DrawLine(&pen, local[0], local[3]);
            }
            else
            {
                Gdiplus::SolidBrush brush(colour);
                g.FillPolygon(&brush, local, 4, Gdiplus::FillModeAlternate);
            }
        }
    }
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    return bitmap;
}
} // namespace

HMODULE epViewCaret::GetModule()
{
    return reinterpret_cast<HMODULE>(const_cast<char*>(&g_moduleAnchor));
}

HWND epViewCaret::GetWindow()
{
    return g_caret.hwnd;
}

HBITMAP epViewCaret::GetCaretBitmap()
{
    return g_caret.caret;
}

void epViewCaret::Show(HWND hwnd, CDC* dc, const POINT points[4], int kind)
{
    if (!hwnd || !points) return;
    if (!g_caret.pattern)
    {
        g_caret.pattern = ::LoadBitmapW(reinterpret_cast<HINSTANCE>(GetModule()), MAKEINTRESOURCEW(kPatternId));
        if (!g_caret.pattern) return;
    }
    if (g_caret.hwnd)
    {
        ::HideCaret(g_caret.hwnd);
        g_caret.hwnd = nullptr;
        ::DestroyCaret();
    }
    DeleteCaretBitmap();
    RECT box = GetRectByPoints(points, 4);
    const int shape = kind & 7;
    const bool slanted =
        dc && (std::abs(points[0].y - points[1].y) > kSlant || std::abs(points[0].x - points[3].x) > kSlant);
    BOOL created;
    if (!slanted)
    {
        const int width = shape <= 2 ? shape : (int)(box.right - box.left);
        created = ::CreateCaret(hwnd, nullptr, width, (int)(box.bottom - box.top));
    }
    else
    {
        // One pixel of room on every side for the anti-aliased edge.
        box = RECT{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
        g_caret.caret = DrawCaret(dc, box, points, shape, kind);
        // The size is the bitmap's own.
        created = g_caret.caret && ::CreateCaret(hwnd, g_caret.caret, 1, 1);
    }
    if (!created)
    {
        DeleteCaretBitmap();
        return;
    }
    ::SetCaretPos((int)box.left, (int)box.top);
    ::ShowCaret(hwnd);
    g_caret.hwnd = hwnd;
}

void epViewCaret::Hide(HWND hwnd)
{
    if (!hwnd || hwnd != g_caret.hwnd) return;
    ::HideCaret(hwnd);
    g_caret.hwnd = nullptr;
    ::DestroyCaret();
    DeleteCaretBitmap();
}

int epViewCaret::FollowShowMode(HWND hwnd, int mode, int& suppressed)
{
    if (mode == -1)
    {
        Hide(hwnd);
        suppressed = 1;
        return 0;
    }
    if (mode == 1) suppressed = 0;
    return !suppressed;
}

void epViewCaret::Release()
{
    if (g_caret.hwnd)
    {
        ::HideCaret(g_caret.hwnd);
        ::DestroyCaret();
        g_caret.hwnd = nullptr;
    }
    DeleteCaretBitmap();
    if (g_caret.pattern) ::DeleteObject(g_caret.pattern);
    g_caret.pattern = nullptr;
}
