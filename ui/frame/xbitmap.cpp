// Command images: re-gridding, the three renderings, drawing, and the list of sets.
#include "ui/frame/xbitmap.h"
#include <gdi_dib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "document/core/escolorset.h"

namespace xbitmap_detail
{
using Gdiplus::ARGB;

// Locks the whole bitmap as non-premultiplied 32-bit ARGB and calls fn(pixel) on every
// pixel, row by row from the top. False (nothing called) when the bitmap cannot be locked.
template <class F> bool ForEachPixel(Gdiplus::Bitmap* bitmap, F fn)
{
    if (!bitmap) return false;
    Gdiplus::Rect all(0, 0, (INT)bitmap->GetWidth(), (INT)bitmap->GetHeight());
    Gdiplus::BitmapData data{};
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                         Gdiplus::PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return false;
    for (UINT y = 0; y < data.Height; ++y)
    {
        ARGB* row = reinterpret_cast<ARGB*>(static_cast<BYTE*>(data.Scan0) + (size_t)y * data.Stride);
        for (UINT x = 0; x < data.Width; ++x)
            fn(row[x]);
    }
    bitmap->UnlockBits(&data);
    return true;
}

void ToHsl(ARGB p, int& h, int& s, int& l)
{
    esColorSet::RGBtoHSV((int)((p >> 16) & 0xFF), (int)((p >> 8) & 0xFF), (int)(p & 0xFF), &h, &s, &l);
}

// The colour (h, s, l) with the pixel's own alpha.
ARGB FromHsl(ARGB p, int h, int s, int l)
{
    return (p & 0xFF000000) | (esColorSet::HSVtoARGB(h, s, l) & 0x00FFFFFF);
}

ARGB WithGrey(ARGB p, int v)
{
    return (p & 0xFF000000) | ((ARGB)v << 16) | ((ARGB)v << 8) | (ARGB)v;
}

// The luminance grey, in floating point, truncated.
int GreyOf(ARGB p)
{
    return (int)(0.3 * (double)((p >> 16) & 0xFF) + 0.59 * (double)((p >> 8) & 0xFF) +
                 0.11 * (double)(p & 0xFF));
}

// Dialog sets: no colour is darker than 5, and weakly saturated colours become nearly grey.
ARGB DialogColour(ARGB p)
{
    int h, s, l;
    ToHsl(p, h, s, l);
    if (l < 5) l = 5;
    return FromHsl(p, h, s <= 60 ? 10 : s, l);
}

// The transparent-bar case: a style below 2 whose texture option is 0x20.
bool IsTransparentBar(const xImageStyle& style)
{
    return style.style < 2 && (style.flags & 0x30) == 0x20;
}

// The normal rendering's colour: darkened (option 1) and tinted (option 2) by the style.
ARGB NormalColour(ARGB p, const xImageStyle& style)
{
    const int darken = (style.flags & 1) ? (style.style == 2 ? 20 : 30) : 0;
    const int tint = (style.flags & 2) ? (style.style + 1) * 10 : 0;
    int h, s, l;
    ToHsl(p, h, s, l);
    if (darken) l = ((l * darken / 240) + 240 - darken) * l / 240;
    if (style.style == 2)
    {
        if (tint) return FromHsl(p, 142, 20, std::clamp(l, 66, 210));
        if (l > 230) l = 230;
        if (l < 66)
        {
            l = 66;
            h = 142;
            if (s < 19) s = 19;
        }
        return FromHsl(p, h, s, l);
    }
    if (tint)
    {
        int floor = IsTransparentBar(style) ? 80 : 100;
        return FromHsl(p, 140, tint, l >= 240 ? 240 : (l < floor ? floor : l));
    }
    return FromHsl(p, h, s, l);
}

// The grey rendering's colour from the luminance; near-white becomes transparent.
ARGB GreyColour(ARGB p, const xImageStyle& style, BOOL dialog)
{
    int g = GreyOf(p);
    if (g > 240) return 0;
    if (dialog)
    {
        int v = g * 120 / 255 + 120;
        return WithGrey(p, v < 190 ? 190 : v);
    }
    if (style.style == 2) return FromHsl(p, 142, 15, std::clamp(g * 120 / 255 + 40, 65, 120));
    return FromHsl(p, style.hue, style.style * 10, g * 70 / 255 + (IsTransparentBar(style) ? 130 : 150));
}

// The highlighted rendering's colour: more saturated; greys lean to the frame's blue.
ARGB HilightColour(ARGB p, const xImageStyle& style)
{
    int h, s, l;
    ToHsl(p, h, s, l);
    if (style.style == 2)
    {
        l = std::clamp(l, 60, 240);
        s = std::min(s * 3 / 2, 240);
    }
    else
    {
        if (s < 20) h = 140;
        s = std::min(s * 4 / 3, 240);
    }
    return FromHsl(p, h, s, l);
}

// A premultiplied GDI copy, ready for AlphaBlend; null when it cannot be made.
HBITMAP ToHbitmap(Gdiplus::Bitmap* bitmap)
{
    HBITMAP result = nullptr;
    if (!bitmap || bitmap->GetHBITMAP(Gdiplus::Color((ARGB)0), &result) != Gdiplus::Ok) return nullptr;
    return result;
}

// Recolours every pixel of work, which it takes, into a GDI rendering; null when work is null
// or cannot be locked. Every recolouring keeps the pixel's alpha, and a fully transparent pixel
// is stored as nothing whatever its colour, so those (most of a strip) are left as they are.
template <class F> HBITMAP RenderCopy(Gdiplus::Bitmap* work, F recolour)
{
    if (!work) return nullptr;
    HBITMAP result = ForEachPixel(work,
                                  [&](ARGB& p)
                                  {
                                      if (p >> 24) recolour(p);
                                  })
                         ? ToHbitmap(work)
                         : nullptr;
    delete work;
    return result;
}

// A fresh transparent 32-bit ARGB bitmap; null when it cannot be made. A new bitmap's pixels
// are all transparent black already.
Gdiplus::Bitmap* NewTransparent(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    auto* bitmap = new Gdiplus::Bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
    {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

// A 32-bit ARGB copy of the whole bitmap; null when it fails.
Gdiplus::Bitmap* CopyArgb(Gdiplus::Bitmap* source)
{
    if (!source || !source->GetWidth() || !source->GetHeight()) return nullptr;
    return source->Clone(0, 0, (INT)source->GetWidth(), (INT)source->GetHeight(),
                         Gdiplus::PixelFormat32bppARGB);
}

std::function<xImageStyle()>& StyleSource()
{
    static std::function<xImageStyle()> source;
    return source;
}
} // namespace xbitmap_detail

using namespace xbitmap_detail;

// ---------------------------------------------------------------- the style inputs

void xBitmap::SetStyleSource(std::function<xImageStyle()> source)
{
    StyleSource() = std::move(source);
}

xImageStyle xBitmap::GetStyle()
{
    if (StyleSource()) return StyleSource()();
    int style = esVisualManager::GetVisualStyle();
    return xImageStyle{style, 16, style == 2 ? 142 : 137};
}

// ---------------------------------------------------------------- construction and copies

xBitmap::xBitmap(Gdiplus::Bitmap* source, zSize cellSize, BOOL large, BOOL dialogMode)
    : m_bLarge(large), m_bDlgMode(dialogMode), m_size(cellSize), m_nCount(0), m_nCols(0), m_nRows(0),
      m_pSource(source), m_hNormal(nullptr), m_hGray(nullptr), m_hHilight(nullptr)
{
    UpdateImageInformation();
}

xBitmap::xBitmap(Gdiplus::Bitmap* source, zSize cellSize, BOOL large, BOOL dialogMode, CellFiller fill)
    : m_bLarge(large), m_bDlgMode(dialogMode), m_size(cellSize), m_nCount(0), m_nCols(0), m_nRows(0),
      m_pSource(source), m_hNormal(nullptr), m_hGray(nullptr), m_hHilight(nullptr), m_fill(std::move(fill))
{
    UpdateImageInformation();
}

xBitmap::xBitmap(const xBitmap& other)
    : m_pSource(nullptr), m_hNormal(nullptr), m_hGray(nullptr), m_hHilight(nullptr)
{
    CopyFrom(other);
}

xBitmap& xBitmap::operator=(const xBitmap& other)
{
    if (this != &other)
    {
        Release();
        CopyFrom(other);
    }
    return *this;
}

xBitmap::~xBitmap()
{
    Release();
}

void xBitmap::CopyFrom(const xBitmap& other)
{
    m_bLarge = other.m_bLarge;
    m_bDlgMode = other.m_bDlgMode;
    m_size = other.m_size;
    // The copy has no filler: it takes the grid with every cell filled.
    m_pSource = CopyArgb(const_cast<xBitmap&>(other).GetSource());
    m_cells.assign(m_pSource ? (size_t)other.m_nCount : 0, kCellFilled);
    // A copy that could not be made draws nothing rather than another's pixels.
    m_nCount = m_pSource ? other.m_nCount : 0;
    m_nCols = other.m_nCols;
    m_nRows = other.m_nRows;
}

void xBitmap::Release()
{
    Reset();
    delete m_pSource;
    m_pSource = nullptr;
    delete m_pRaw;
    m_pRaw = nullptr;
    m_fill = nullptr;
    m_cells.clear();
    m_rawDrawn.clear();
}

void xBitmap::Reset()
{
    for (HBITMAP* rendering : {&m_hNormal, &m_hGray, &m_hHilight})
        if (*rendering)
        {
            ::DeleteObject(*rendering);
            *rendering = nullptr;
        }
    for (BYTE& cell : m_cells)
        cell &= kCellFilled;
}

Gdiplus::Bitmap* xBitmap::GetSource()
{
    for (int i = 0; i < m_nCount; ++i)
        FillCell(i);
    return m_pSource;
}

BOOL xBitmap::IsCellFilled(int index) const
{
    return index >= 0 && index < (int)m_cells.size() && (m_cells[(size_t)index] & kCellFilled) ? TRUE : FALSE;
}

// ---------------------------------------------------------------- re-gridding

void xBitmap::UpdateImageInformation()
{
    m_nCols = m_nRows = m_nCount = 0;
    // Cells below 4 pixels hold no icon (the icon is the cell less 3); a cell larger than the
    // source gives no column or row.
    if (!m_pSource || m_size.cx < 4 || m_size.cy < 4) return;
    m_nCols = (int)m_pSource->GetWidth() / m_size.cx;
    m_nRows = (int)m_pSource->GetHeight() / m_size.cy;
    m_nCount = m_nCols * m_nRows;
    if (m_nCount <= 0)
    {
        m_nCols = m_nRows = m_nCount = 0;
        return;
    }
    int target = zPixel(m_bLarge ? 32 : 16);
    ResetBitmap(target < 16 ? 16 : target);
}

void xBitmap::ResetBitmap(int size)
{
    if (m_fill && zApiGetDIP() > 240)
    {
        // Scaled cells read the pixels beside their own: the source is drawn whole first.
        for (int i = 0; i < m_nCount; ++i)
            m_fill(i, m_pSource);
        m_fill = nullptr;
    }
    if (m_fill)
    {
        // The grid starts empty; each cell is copied in when it is first needed.
        Gdiplus::Bitmap* grid = NewTransparent((size + 1) * m_nCols, (size + 1) * m_nRows);
        if (!grid)
        {
            m_nCount = 0;
            m_fill = nullptr;
        }
        else
        {
            m_pRaw = m_pSource;
            m_rawSize = m_size;
            m_pSource = grid;
            m_cells.assign((size_t)m_nCount, 0);
            m_rawDrawn.assign((size_t)m_nCount, false);
        }
        m_size.SetSize(size, size);
        return;
    }
    Gdiplus::Bitmap* grid = ResizeBitmap(m_pSource, size);
    if (grid)
    {
        delete m_pSource;
        m_pSource = grid;
    }
    else
    {
        // The old grid does not have the new pitch: drawing from it would read the wrong cells.
        m_nCount = 0;
    }
    m_cells.assign((size_t)m_nCount, kCellFilled);
    m_size.SetSize(size, size);
}

xBitmap::CellCopy xBitmap::CellPlace(int n, int m, int cw, int ch, int p, int srcWidth, int srcHeight) const
{
    // An icon smaller than the pitch is centred; a larger one gives its centre square.
    const int b = cw - 3;
    CellCopy c{};
    int w;
    if (b < p)
    {
        const int o = (p - b) / 2;
        c.sx = n * cw + 2, c.sy = m * ch + 2, c.dx = p * n + o, c.dy = p * m + o, w = b;
    }
    else
    {
        const int o = (b - p) / 2 + 2;
        c.sx = n * cw + o, c.sy = m * ch + o, c.dx = p * n, c.dy = p * m, w = p;
    }
    // Square blocks of a cell wider than high reach below it: never past the source.
    c.cols = std::max(std::min(w, srcWidth - c.sx), 0);
    c.rows = std::max(std::min(w, srcHeight - c.sy), 0);
    return c;
}

void xBitmap::FillCell(int index)
{
    if (index < 0 || index >= (int)m_cells.size() || (m_cells[(size_t)index] & kCellFilled)) return;
    m_cells[(size_t)index] |= kCellFilled;
    if (!m_pRaw || !m_pSource) return;
    const int cw = m_rawSize.cx, ch = m_rawSize.cy, p = m_size.cx + 1;
    const CellCopy c = CellPlace(index % m_nCols, index / m_nCols, cw, ch, p, (int)m_pRaw->GetWidth(),
                                 (int)m_pRaw->GetHeight());
    if (c.cols <= 0 || c.rows <= 0) return;
    // Every cell of the source as given that the block reads is drawn first.
    for (int m = c.sy / ch; m <= (c.sy + c.rows - 1) / ch && m < m_nRows; ++m)
        for (int n = c.sx / cw; n <= (c.sx + c.cols - 1) / cw && n < m_nCols; ++n)
        {
            const size_t raw = (size_t)(m * m_nCols + n);
            if (m_rawDrawn[raw]) continue;
            m_rawDrawn[raw] = true;
            if (m_fill) m_fill((int)raw, m_pRaw);
        }
    Gdiplus::Rect fromRect(c.sx, c.sy, c.cols, c.rows), toRect(c.dx, c.dy, c.cols, c.rows);
    Gdiplus::BitmapData from{}, to{};
    if (m_pRaw->LockBits(&fromRect, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &from) != Gdiplus::Ok)
        return;
    if (m_pSource->LockBits(&toRect, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppARGB, &to) != Gdiplus::Ok)
    {
        m_pRaw->UnlockBits(&from);
        return;
    }
    for (int y = 0; y < c.rows; ++y)
        std::memcpy(static_cast<BYTE*>(to.Scan0) + (size_t)y * to.Stride,
                    static_cast<const BYTE*>(from.Scan0) + (size_t)y * from.Stride, (size_t)c.cols * 4);
    m_pSource->UnlockBits(&to);
    m_pRaw->UnlockBits(&from);
}

Gdiplus::Bitmap* xBitmap::ResizeBitmap(Gdiplus::Bitmap* source, int size)
{
    if (!source || m_nCols <= 0 || m_nRows <= 0) return nullptr;
    const int p = size + 1;
    Gdiplus::Bitmap* grid = NewTransparent(p * m_nCols, p * m_nRows);
    if (!grid) return nullptr;
    const int cw = m_size.cx, ch = m_size.cy;
    const int srcWidth = (int)source->GetWidth(), srcHeight = (int)source->GetHeight();

    if (zApiGetDIP() > 240)
    {
        Gdiplus::Graphics graphics(grid);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        for (int m = 0; m < m_nRows; ++m)
            for (int n = 0; n < m_nCols; ++n)
                graphics.DrawImage(source, Gdiplus::Rect(p * n, p * m, p, p), n * cw + 2, m * ch + 2, cw - 3,
                                   ch - 3, Gdiplus::UnitPixel);
        if (graphics.GetLastStatus() != Gdiplus::Ok)
        {
            delete grid;
            return nullptr;
        }
        return grid;
    }

    Gdiplus::Rect all(0, 0, srcWidth, srcHeight);
    Gdiplus::BitmapData from{};
    if (source->LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &from) !=
        Gdiplus::Ok)
    {
        delete grid;
        return nullptr;
    }
    Gdiplus::Rect gridAll(0, 0, p * m_nCols, p * m_nRows);
    Gdiplus::BitmapData to{};
    if (grid->LockBits(&gridAll, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppARGB, &to) !=
        Gdiplus::Ok)
    {
        source->UnlockBits(&from);
        delete grid;
        return nullptr;
    }
    for (int m = 0; m < m_nRows; ++m)
        for (int n = 0; n < m_nCols; ++n)
        {
            const CellCopy c = CellPlace(n, m, cw, ch, p, srcWidth, srcHeight);
            for (int y = 0; y < c.rows; ++y)
                std::memcpy(static_cast<BYTE*>(to.Scan0) + (size_t)(c.dy + y) * to.Stride + (size_t)c.dx * 4,
                            static_cast<const BYTE*>(from.Scan0) + (size_t)(c.sy + y) * from.Stride +
                                (size_t)c.sx * 4,
                            (size_t)c.cols * 4);
        }
    grid->UnlockBits(&to);
    source->UnlockBits(&from);
    return grid;
}

// ---------------------------------------------------------------- renderings

HBITMAP xBitmap::GetImage(DWORD state, int index)
{
    if (!m_pSource) return nullptr;
    HBITMAP* slot = &m_hNormal;
    BYTE kind = kCellNormal;
    int which = 0;
    if (state & XIMAGE_STATE_DISABLED)
        slot = &m_hGray, kind = kCellGray, which = 1;
    else if (state & XIMAGE_STATE_HILIGHT)
        slot = &m_hHilight, kind = kCellHilight, which = 2;
    if (!*slot)
    {
        // An empty rendering, made cell by cell in the style it begins in.
        *slot = GdiCreateDib32((int)m_pSource->GetWidth(), (int)m_pSource->GetHeight());
        if (!*slot) return nullptr;
        m_styles[which] = GetStyle();
        for (BYTE& cell : m_cells)
            cell &= (BYTE)~kind;
    }
    const int first = index < 0 ? 0 : index, last = index < 0 ? m_nCount - 1 : std::min(index, m_nCount - 1);
    for (int i = first; i <= last; ++i)
        if (!(m_cells[(size_t)i] & kind))
        {
            m_cells[(size_t)i] |= kind;
            RenderCell(*slot, kind, m_styles[which], i);
        }
    return *slot;
}

Gdiplus::Rect xBitmap::CellRect(int index) const
{
    const int p = m_size.cx + 1;
    const int x = (index % m_nCols) * p, y = (index / m_nCols) * p;
    return Gdiplus::Rect(x, y, std::min(p, (int)m_pSource->GetWidth() - x), std::min(p, (int)m_pSource->GetHeight() - y));
}

void xBitmap::RenderCell(HBITMAP image, BYTE kind, const xImageStyle& style, int index)
{
    FillCell(index);
    const BOOL shadow = kind == kCellNormal && (style.flags & 4) ? TRUE : FALSE;
    if (shadow)
    {
        // The shadow of the cells above and left of it may fall on its first row and column.
        const int n = index % m_nCols, m = index / m_nCols;
        if (n > 0) FillCell(index - 1);
        if (m > 0) FillCell(index - m_nCols);
        if (n > 0 && m > 0) FillCell(index - m_nCols - 1);
    }
    const Gdiplus::Rect cell = CellRect(index);
    if (cell.Width <= 0 || cell.Height <= 0) return;
    const BOOL dialog = m_bDlgMode;
    Gdiplus::Bitmap* work = ColonBitmap(shadow, cell);
    HBITMAP part = nullptr;
    if (kind == kCellGray)
        part = RenderCopy(work, [&](ARGB& p) { p = GreyColour(p, style, dialog); });
    else if (kind == kCellHilight)
        part = RenderCopy(work, [&](ARGB& p) { p = dialog ? DialogColour(p) : HilightColour(p, style); });
    else
        part = RenderCopy(work, [&](ARGB& p) { p = dialog ? DialogColour(p) : NormalColour(p, style); });
    if (!part) return;
    HDC to = ::CreateCompatibleDC(nullptr);
    HDC from = ::CreateCompatibleDC(nullptr);
    if (to && from)
    {
        HGDIOBJ oldTo = ::SelectObject(to, image);
        HGDIOBJ oldFrom = ::SelectObject(from, part);
        ::BitBlt(to, cell.X, cell.Y, cell.Width, cell.Height, from, 0, 0, SRCCOPY);
        ::SelectObject(from, oldFrom);
        ::SelectObject(to, oldTo);
    }
    if (from) ::DeleteDC(from);
    if (to) ::DeleteDC(to);
    ::DeleteObject(part);
}

Gdiplus::Bitmap* xBitmap::ColonBitmap(BOOL shadow)
{
    if (!m_pSource) return nullptr;
    return ColonBitmap(shadow, Gdiplus::Rect(0, 0, (INT)m_pSource->GetWidth(), (INT)m_pSource->GetHeight()));
}

Gdiplus::Bitmap* xBitmap::ColonBitmap(BOOL shadow, const Gdiplus::Rect& area)
{
    if (!m_pSource || area.Width <= 0 || area.Height <= 0) return nullptr;
    if (!shadow) return m_pSource->Clone(area.X, area.Y, area.Width, area.Height, Gdiplus::PixelFormat32bppARGB);
    // One pixel more on each side within the source: the pixel above and left casts the shadow
    // on the area's first row and column, and the area's last row and column cast theirs as they
    // do in the whole copy, where only the source's last row and column cast none.
    const int width = (int)m_pSource->GetWidth(), height = (int)m_pSource->GetHeight();
    const int x0 = std::max(area.X - 1, 0), y0 = std::max(area.Y - 1, 0);
    const int x1 = std::min(area.X + area.Width + 1, width), y1 = std::min(area.Y + area.Height + 1, height);
    Gdiplus::Bitmap* copy = m_pSource->Clone(x0, y0, x1 - x0, y1 - y0, Gdiplus::PixelFormat32bppARGB);
    if (!copy) return nullptr;
    Gdiplus::Rect all(0, 0, (INT)copy->GetWidth(), (INT)copy->GetHeight());
    Gdiplus::BitmapData data{};
    if (copy->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                       Gdiplus::PixelFormat32bppARGB, &data) != Gdiplus::Ok)
    {
        delete copy;
        return nullptr;
    }
    auto at = [&data](int x, int y) -> ARGB&
    { return reinterpret_cast<ARGB*>(static_cast<BYTE*>(data.Scan0) + (size_t)y * data.Stride)[x]; };
    // From the bottom-right up, so that each shadow lands on a pixel already visited; the last
    // row and column cast none.
    for (int y = (int)data.Height - 2; y >= 0; --y)
        for (int x = (int)data.Width - 2; x >= 0; --x)
        {
            ARGB p = at(x, y);
            ARGB alpha = p >> 24;
            if (!alpha)
            {
                at(x, y) = 0;
                continue;
            }
            int g = std::clamp(GreyOf(p), 150, 240);
            at(x + 1, y + 1) = ((alpha * 80 / 255) << 24) | ((ARGB)g << 16) | ((ARGB)g << 8) | (ARGB)g;
        }
    copy->UnlockBits(&data);
    {
        Gdiplus::Graphics graphics(copy);
        graphics.DrawImage(m_pSource, Gdiplus::Rect(0, 0, (INT)copy->GetWidth(), (INT)copy->GetHeight()), x0, y0,
                           (INT)copy->GetWidth(), (INT)copy->GetHeight(), Gdiplus::UnitPixel);
    }
    if (x0 == area.X && y0 == area.Y && (int)copy->GetWidth() == area.Width && (int)copy->GetHeight() == area.Height)
        return copy;
    Gdiplus::Bitmap* part = copy->Clone(area.X - x0, area.Y - y0, area.Width, area.Height, Gdiplus::PixelFormat32bppARGB);
    delete copy;
    return part;
}

HBITMAP xBitmap::CreateNormalBitmap()
{
    return GetImage(0);
}

HBITMAP xBitmap::CreateGrayBitmap()
{
    return GetImage(XIMAGE_STATE_DISABLED);
}

HBITMAP xBitmap::CreateHilightBitmap()
{
    return GetImage(XIMAGE_STATE_HILIGHT);
}

// ---------------------------------------------------------------- drawing

void xBitmap::Blend(CDC* cdc, int index, int x, int y, int cx, int cy, DWORD state)
{
    if (!cdc || !cdc->GetSafeHdc() || index < 0 || index >= m_nCount) return;
    HBITMAP image = GetImage(state, index);
    if (!image) return;
    HDC memory = ::CreateCompatibleDC(cdc->GetSafeHdc());
    if (!memory) return;
    HGDIOBJ old = ::SelectObject(memory, image);
    const int column = index % m_nCols, row = index / m_nCols;
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(cdc->GetSafeHdc(), x, y, cx, cy, memory, column * (m_size.cx + 1), row * (m_size.cy + 1),
                 m_size.cx, m_size.cy, blend);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

void xBitmap::DrawImage(CDC* cdc, int index, RECT* rect, DWORD state)
{
    if (!rect) return;
    Blend(cdc, index, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, state);
}

void xBitmap::DrawImageEx(CDC* cdc, int index, RECT* rect, DWORD state)
{
    if (!rect) return;
    int left = rect->left + (rect->right - rect->left - m_size.cx) / 2;
    int top = rect->top + (rect->bottom - rect->top - m_size.cy) / 2;
    Blend(cdc, index, left, top, m_size.cx, m_size.cy, state);
}

// ---------------------------------------------------------------- conversions

Gdiplus::Bitmap* xBitmap::BmpToImage(HBITMAP hbitmap)
{
    Gdiplus::Bitmap* device = Gdiplus::Bitmap::FromHBITMAP(hbitmap, nullptr);
    if (!device) return nullptr;
    Gdiplus::Bitmap* copy = device->GetLastStatus() == Gdiplus::Ok ? CopyArgb(device) : nullptr;
    delete device;
    if (!copy) return nullptr;
    ARGB key = 0;
    bool first = true;
    bool locked = ForEachPixel(copy,
                               [&](ARGB& p)
                               {
                                   if (first) key = p, first = false;
                                   if (p == key) p = 0;
                               });
    if (!locked)
    {
        delete copy;
        return nullptr;
    }
    return copy;
}

void xBitmap::AdjustBitmap(Gdiplus::Bitmap* bitmap, DWORD options)
{
    ForEachPixel(bitmap,
                 [options](ARGB& p)
                 {
                     int h, s, l;
                     ToHsl(p, h, s, l);
                     double f = (240 - s) / 240.0;
                     if ((options & 1) && l < 200 && f > 0.2)
                     {
                         f -= 0.2;
                         l -= (int)(60 * std::sin(l / 200.0 * std::numbers::pi) *
                                    std::sin(f * std::numbers::pi / 2));
                     }
                     int floor = (int)(80 * f);
                     if (options & 2)
                     {
                         s = 0;
                         l = 240 - l;
                     }
                     if (l < floor) l = floor;
                     p = FromHsl(p, h, s, l);
                 });
}

// ---------------------------------------------------------------- the sets

xBaseImage::~xBaseImage()
{
    delete m_pBitmap;
}

void xBaseImage::Reset()
{
    if (m_pBitmap) m_pBitmap->Reset();
}

xImageList::~xImageList()
{
    RemoveAllImages();
}

int xImageList::Add(xBaseImage* image)
{
    zSectionLocker lock(&m_lock);
    auto** items = new xBaseImage*[(size_t)m_nCount + 1];
    for (int i = 0; i < m_nCount; ++i)
        items[i] = m_items[i];
    items[m_nCount] = image;
    delete[] m_items;
    m_items = items;
    return m_nCount++;
}

xBaseImage* xImageList::GetImage(int index) const
{
    return index >= 0 && index < m_nCount ? m_items[index] : nullptr;
}

xBaseImage* xImageList::GetImageFormID(int imageId) const
{
    if (imageId < 0) return nullptr;
    return GetImage(imageId >> 16);
}

void xImageList::DrawImage(CDC* cdc, int imageId, zRect rect, DWORD state)
{
    xBaseImage* set = GetImageFormID(imageId);
    xBitmap* bitmap = set ? set->GetBitmap() : nullptr;
    if (bitmap) bitmap->DrawImage(cdc, imageId & 0xFFF, &rect, state);
}

void xImageList::Reset()
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_items[i]) m_items[i]->Reset();
}

void xImageList::RemoveAllImages()
{
    zSectionLocker lock(&m_lock);
    for (int i = 0; i < m_nCount; ++i)
        delete m_items[i];
    delete[] m_items;
    m_items = nullptr;
    m_nCount = 0;
}
