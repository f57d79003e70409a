#include "base/znocopy.h"
#include "document/core/epdraw.h"

#include "document/core/eptext.h"

#include <cstdlib>
#include <new>

namespace
{
// Selects a pen and a brush for the scope and puts back what was selected before.
class Selection
{
public:
    Selection(HDC dc, HGDIOBJ pen, HGDIOBJ brush) : m_dc(dc)
    {
        if (pen) m_oldPen = ::SelectObject(dc, pen);
        if (brush) m_oldBrush = ::SelectObject(dc, brush);
    }
    ~Selection()
    {
        if (m_oldPen) ::SelectObject(m_dc, m_oldPen);
        if (m_oldBrush) ::SelectObject(m_dc, m_oldBrush);
    }
    Z_NO_COPY(Selection);

private:
    HDC m_dc;
    HGDIOBJ m_oldPen = nullptr;
    HGDIOBJ m_oldBrush = nullptr;
};

// A pen and a solid brush made for one call, deleted at the end of it.
template <class Draw> void WithPenAndBrush(HDC dc, int style, int width, DWORD pen, HBRUSH brush, Draw draw)
{
    HPEN p = ::CreatePen(style, width, pen);
    {
        Selection s(dc, p, brush);
        draw();
    }
    ::DeleteObject(p);
    ::DeleteObject(brush);
}

void EdgeLines(HDC dc, const RECT* rc, UINT sides)
{
    if (sides & EP_EDGE_TOP)
    {
        ::MoveToEx(dc, rc->left, rc->top, nullptr);
        ::LineTo(dc, rc->right, rc->top);
    }
    if (sides & EP_EDGE_RIGHT)
    {
        ::MoveToEx(dc, rc->right - 1, rc->top, nullptr);
        ::LineTo(dc, rc->right - 1, rc->bottom);
    }
    if (sides & EP_EDGE_BOTTOM)
    {
        ::MoveToEx(dc, rc->left, rc->bottom - 1, nullptr);
        ::LineTo(dc, rc->right, rc->bottom - 1);
    }
    if (sides & EP_EDGE_LEFT)
    {
        ::MoveToEx(dc, rc->left, rc->top, nullptr);
        ::LineTo(dc, rc->left, rc->bottom);
    }
}

// A memory DC with a new bitmap selected; both released by the destructor.
struct ScratchDC
{
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    ScratchDC(HDC ref, int w, int h, bool mono)
    {
        dc = ::CreateCompatibleDC(ref);
        bitmap = mono ? ::CreateBitmap(w, h, 1, 1, nullptr) : ::CreateCompatibleBitmap(ref, w, h);
        if (dc && bitmap) old = ::SelectObject(dc, bitmap);
    }
    ~ScratchDC()
    {
        if (old) ::SelectObject(dc, old);
        if (bitmap) ::DeleteObject(bitmap);
        if (dc) ::DeleteDC(dc);
    }
    Z_NO_COPY(ScratchDC);
    bool ok() const { return old != nullptr; }
};

// The monochrome mask of the block: 1 (white) where src has the transparent colour.
void MakeMask(ScratchDC& mask, HDC src, int sx, int sy, int w, int h, COLORREF transparent)
{
    COLORREF oldBk = ::SetBkColor(src, transparent);
    ::BitBlt(mask.dc, 0, 0, w, h, src, sx, sy, SRCCOPY);
    ::SetBkColor(src, oldBk);
}

// The key colour; 0xFFFFFFFF asks for the source's pixel (0, 0).
COLORREF PixelKey(HDC src, DWORD transparent)
{
    return transparent == 0xFFFFFFFF ? ::GetPixel(src, 0, 0) : transparent;
}
} // namespace

void epRectangle(GDC* dc, RECT* rc, int style, int width, DWORD pen, DWORD fill)
{
    HDC h = dc->GetSafeHdc();
    WithPenAndBrush(h, style, width, pen, ::CreateSolidBrush(fill), [&] { ::Rectangle(h, rc->left, rc->top, rc->right, rc->bottom); });
}

void epRectangle(HDC dc, RECT* rc, DWORD pen, DWORD fill, int width)
{
    WithPenAndBrush(dc, PS_SOLID, width, pen, ::CreateSolidBrush(fill), [&] { ::Rectangle(dc, rc->left, rc->top, rc->right, rc->bottom); });
}

void DrawAndFillRect(GDC* dc, RECT* rc, DWORD pen, DWORD fill)
{
    epRectangle(dc->GetSafeHdc(), rc, pen, fill, 1);
}

void epPathEllipse(GDC* dc, RECT* rc, DWORD pen, DWORD fill, int width)
{
    HDC h = dc->GetSafeHdc();
    WithPenAndBrush(h, PS_SOLID, width, pen, ::CreateSolidBrush(fill), [&] { ::Ellipse(h, rc->left, rc->top, rc->right, rc->bottom); });
}

void DrawRectangle(GDC* dc, RECT* rc, DWORD pen, int width)
{
    DrawRectangle(dc->GetSafeHdc(), rc, pen, width);
}

void DrawRectangle(HDC dc, RECT* rc, DWORD pen, int width)
{
    HPEN p = ::CreatePen(PS_SOLID, width, pen);
    {
        Selection s(dc, p, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, rc->left, rc->top, rc->right, rc->bottom);
    }
    ::DeleteObject(p);
}

void MyDrawRect(GDC* dc, RECT* rc, UINT sides)
{
    EdgeLines(dc->GetSafeHdc(), rc, sides);
}

void MyDrawRect(GDC* dc, RECT* rc, UINT sides, DWORD pen, int width)
{
    HDC h = dc->GetSafeHdc();
    HPEN p = ::CreatePen(PS_SOLID, width, pen);
    {
        Selection s(h, p, nullptr);
        EdgeLines(h, rc, sides);
    }
    ::DeleteObject(p);
}

void epPathLine(GDC* dc, int x1, int y1, int x2, int y2, DWORD pen)
{
    HDC h = dc->GetSafeHdc();
    HPEN p = ::CreatePen(PS_SOLID, 1, pen);
    {
        Selection s(h, p, nullptr);
        ::MoveToEx(h, x1, y1, nullptr);
        ::LineTo(h, x2, y2);
    }
    ::DeleteObject(p);
}

void epFillRect(GDC* dc, RECT* rc, DWORD colour)
{
    epFillRect(dc->GetSafeHdc(), rc->left, rc->top, rc->right, rc->bottom, colour);
}

void epFillRect(HDC dc, int l, int t, int r, int b, DWORD colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    RECT rc{l, t, r, b};
    ::FillRect(dc, &rc, brush);
    ::DeleteObject(brush);
}

void MyDrawTextEx(GDC* dc, RECT* rc, const WCHAR* text, UINT format)
{
    HDC h = dc->GetSafeHdc();
    LOGFONTW lf{};
    GetDefLogFont(&lf, 0);
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ old = ::SelectObject(h, font);
    int mode = ::SetBkMode(h, TRANSPARENT);
    ::DrawTextW(h, text, -1, rc, format | 0x8024);
    ::SetBkMode(h, mode);
    ::SelectObject(h, old);
    ::DeleteObject(font);
}

void CreatePen(GPen* pen, int width, DWORD colour, UINT style)
{
    if (width == 0)
    {
        pen->Attach(static_cast<HPEN>(::GetStockObject(NULL_PEN)));
        return;
    }
    if (width == 1)
    {
        LOGPEN lp{style, POINT{0, 0}, colour};
        pen->CreatePenIndirect(&lp);
        return;
    }
    pen->CreatePen((int)style, width, colour);
}

HPEN CreateExtPen(int width, DWORD colour)
{
    LOGBRUSH lb{BS_SOLID, colour, 0};
    return ::ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, (DWORD)width, &lb, 0, nullptr);
}

void DrawGraph(GDC* dc, int kind, POINT* pts, int n)
{
    HDC h = dc->GetSafeHdc();
    const RECT rc{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    switch (kind)
    {
    case 0:
        ::MoveToEx(h, pts[0].x, pts[0].y, nullptr);
        ::LineTo(h, pts[1].x, pts[1].y);
        break;
    case 1: ::Rectangle(h, rc.left, rc.top, rc.right, rc.bottom); break;
    case 2: ::Ellipse(h, rc.left, rc.top, rc.right, rc.bottom); break;
    case 3: ::PolyBezier(h, pts, (DWORD)n); break;
    case 4:
        ::BeginPath(h);
        ::PolyBezier(h, pts, (DWORD)n);
        ::EndPath(h);
        ::StrokeAndFillPath(h);
        break;
    case 5:
        ::RoundRect(h, rc.left, rc.top, rc.right, rc.bottom, 2 * std::abs((int)(pts[3].x - pts[2].x)),
                    2 * std::abs((int)(pts[3].y - pts[2].y)));
        break;
    case 6: ::Polygon(h, pts, n); break;
    case 7:
    {
        POINT a = pts[2], b = pts[3];
        if ((rc.right < rc.left) != (rc.bottom < rc.top)) std::swap(a, b);
        ::Pie(h, rc.left, rc.top, rc.right, rc.bottom, a.x, a.y, b.x, b.y);
        break;
    }
    default: break;
    }
}

void DrawXiangqi(GDC* dc, RECT* rc)
{
    HDC h = dc->GetSafeHdc();
    int s = 0;
    for (int x = rc->left + 1; x <= rc->right - 2; x++)
    {
        for (int y = rc->top + 1; y <= rc->bottom - 2; y++)
            if (y % 2 == s) ::SetPixel(h, x, y, RGB(255, 255, 255));
        s = !s;
    }
}

void epFillChessboard(GDC* dc, RECT* rc, int cell, DWORD back, DWORD fore, int orgX, int orgY)
{
    HDC h = dc->GetSafeHdc();
    HBRUSH brush = nullptr;
    {
        ScratchDC pattern(h, 2 * cell, 2 * cell, false);
        if (!pattern.ok()) return;
        epFillRect(pattern.dc, 0, 0, 2 * cell, 2 * cell, back);
        epFillRect(pattern.dc, 0, 0, cell, cell, fore);
        epFillRect(pattern.dc, cell, cell, 2 * cell, 2 * cell, fore);
        ::SelectObject(pattern.dc, pattern.old);
        pattern.old = nullptr;
        brush = ::CreatePatternBrush(pattern.bitmap);
        ::DeleteDC(pattern.dc);
        pattern.dc = nullptr;
    }
    POINT oldOrg;
    ::SetBrushOrgEx(h, orgX, orgY, &oldOrg);
    ::FillRect(h, rc, brush);
    ::SetBrushOrgEx(h, oldOrg.x, oldOrg.y, nullptr);
    ::DeleteObject(brush);
}

void epPathShadow(GDC* dc, zRect rc)
{
    static const int edge[4] = {190, 205, 230, 245};
    static const int corner[7] = {190, 220, 230, 240, 240, 250, 255};
    HDC h = dc->GetSafeHdc();
    auto darken = [h](int x, int y, int f) {
        COLORREF c = ::GetPixel(h, x, y);
        ::SetPixel(h, x, y, RGB(GetRValue(c) * f / 255, GetGValue(c) * f / 255, GetBValue(c) * f / 255));
    };
    for (int k = 0; k < 4; k++)
    {
        for (int x = rc.left + 6; x <= rc.right - 5; x++) darken(x, rc.bottom - 4 + k, edge[k]);
        for (int y = rc.top + 6; y <= rc.bottom - 5; y++) darken(rc.right - 4 + k, y, edge[k]);
    }
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
        {
            darken(rc.right - 4 + i, rc.bottom - 4 + j, corner[i + j]);
            darken(rc.right - 4 + i, rc.top + 5 - j, corner[i + j]);
            darken(rc.left + 5 - i, rc.bottom - 4 + j, corner[i + j]);
        }
}

void epTransBitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD transparent)
{
    COLORREF key = PixelKey(src, transparent);
    ScratchDC mask(dst, w, h, true), inverse(dst, w, h, true);
    ScratchDC back(dst, w, h, false), fore(dst, w, h, false);
    if (!mask.ok() || !inverse.ok() || !back.ok() || !fore.ok()) return;
    MakeMask(mask, src, sx, sy, w, h, key);
    ::BitBlt(inverse.dc, 0, 0, w, h, mask.dc, 0, 0, NOTSRCCOPY);
    ::BitBlt(back.dc, 0, 0, w, h, dst, x, y, SRCCOPY);
    ::BitBlt(back.dc, 0, 0, w, h, mask.dc, 0, 0, SRCAND);
    ::BitBlt(fore.dc, 0, 0, w, h, src, sx, sy, SRCCOPY);
    ::BitBlt(fore.dc, 0, 0, w, h, inverse.dc, 0, 0, SRCAND);
    ::BitBlt(back.dc, 0, 0, w, h, fore.dc, 0, 0, SRCINVERT);
    ::BitBlt(dst, x, y, w, h, back.dc, 0, 0, SRCCOPY);
}

void epTransBitBltEx(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD transparent,
                     DWORD fill)
{
    COLORREF key = PixelKey(src, transparent);
    ScratchDC mask(dst, w, h, true), inverse(dst, w, h, true), block(dst, w, h, false);
    if (!mask.ok() || !inverse.ok() || !block.ok()) return;
    MakeMask(mask, src, sx, sy, w, h, key);
    ::BitBlt(inverse.dc, 0, 0, w, h, mask.dc, 0, 0, NOTSRCCOPY);
    // Near-black by default: black is the key of the second blit.
    epFillRect(block.dc, 0, 0, w, h, fill ? fill : 0x050505);
    ::BitBlt(block.dc, 0, 0, w, h, inverse.dc, 0, 0, SRCAND);
    epTransBitBlt(dst, x, y, w, h, block.dc, 0, 0, 0);
}

HBITMAP epGetScreenBitmap(const RECT* rc)
{
    HDC screen = ::GetDC(nullptr);
    if (!screen) return nullptr;
    HBITMAP result = nullptr;
    HDC mem = ::CreateCompatibleDC(screen);
    if (mem)
    {
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, rc->right - rc->left, rc->bottom - rc->top);
        if (bitmap)
        {
            HGDIOBJ old = ::SelectObject(mem, bitmap);
            ::BitBlt(mem, 0, 0, rc->right - rc->left, rc->bottom - rc->top, screen, rc->left, rc->top, SRCCOPY);
            ::SelectObject(mem, old);
            result = bitmap;
        }
        ::DeleteDC(mem);
    }
    ::ReleaseDC(nullptr, screen);
    return result;
}

Gdiplus::Bitmap* epCreateBitmat(int w, int h, int format)
{
    return new (std::nothrow) Gdiplus::Bitmap(w, h, (Gdiplus::PixelFormat)format);
}

Gdiplus::Bitmap* epCreateBitmat(int w, int h, int stride, int format, BYTE* bits)
{
    return new (std::nothrow) Gdiplus::Bitmap(w, h, stride, (Gdiplus::PixelFormat)format, bits);
}

Gdiplus::Bitmap* CreateBmp(Gdiplus::Rect& rc, Gdiplus::Pen* pen)
{
    Gdiplus::Bitmap* bmp = epCreateBitmat(rc.Width, rc.Height, 0x26200A);
    if (!bmp) return nullptr;
    Gdiplus::Graphics g(bmp);
    const int w = rc.Width, h = rc.Height, half = w / 2;
    g.DrawLine(pen, 0, 0, half, 0);
    g.DrawLine(pen, half, half, w, half);
    g.DrawLine(pen, 0, h, half, h);
    return bmp;
}
