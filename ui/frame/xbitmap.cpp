// Command images: re-gridding, the three renderings, drawing, and the list of sets.
#include "ui/frame/xbitmap.h"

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
    m_pSource = CopyArgb(other.m_pSource);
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
}

void xBitmap::Reset()
{
    for (HBITMAP* rendering : {&m_hNormal, &m_hGray, &m_hHilight})
        if (*rendering)
        {
            ::DeleteObject(*rendering);
            *rendering = nullptr;
        }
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
    m_size.SetSize(size, size);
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
    const int b = cw - 3;
    for (int m = 0; m < m_nRows; ++m)
        for (int n = 0; n < m_nCols; ++n)
        {
            // An icon smaller than the pitch is centred; a larger one gives its centre square.
            int sx, sy, dx, dy, w;
            if (b < p)
            {
                int o = (p - b) / 2;
                sx = n * cw + 2, sy = m * ch + 2, dx = p * n + o, dy = p * m + o, w = b;
            }
            else
            {
                int o = (b - p) / 2 + 2;
                sx = n * cw + o, sy = m * ch + o, dx = p * n, dy = p * m, w = p;
            }
            // Square blocks of a cell wider than high reach below it: never past the source.
            int cols = std::min(w, srcWidth - sx), rows = std::min(w, srcHeight - sy);
            for (int y = 0; y < rows; ++y)
                std::memcpy(static_cast<BYTE*>(to.Scan0) + (size_t)(dy + y) * to.Stride + (size_t)dx * 4,
                            static_cast<const BYTE*>(from.Scan0) + (size_t)(sy + y) * from.Stride +
                                (size_t)sx * 4,
                            (size_t)std::max(cols, 0) * 4);
        }
    grid->UnlockBits(&to);
    source->UnlockBits(&from);
    return grid;
}

// ---------------------------------------------------------------- renderings

HBITMAP xBitmap::GetImage(DWORD state)
{
    if (!m_pSource) return nullptr;
    if (state & XIMAGE_STATE_DISABLED) return m_hGray ? m_hGray : (m_hGray = CreateGrayBitmap());
    if (state & XIMAGE_STATE_HILIGHT) return m_hHilight ? m_hHilight : (m_hHilight = CreateHilightBitmap());
    return m_hNormal ? m_hNormal : (m_hNormal = CreateNormalBitmap());
}

Gdiplus::Bitmap* xBitmap::ColonBitmap(BOOL shadow)
{
    if (!m_pSource) return nullptr;
    Gdiplus::Bitmap* copy = CopyArgb(m_pSource);
    if (!copy || !shadow) return copy;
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
    Gdiplus::Graphics graphics(copy);
    graphics.DrawImage(m_pSource, Gdiplus::Rect(0, 0, (INT)copy->GetWidth(), (INT)copy->GetHeight()), 0, 0,
                       (INT)copy->GetWidth(), (INT)copy->GetHeight(), Gdiplus::UnitPixel);
    return copy;
}

HBITMAP xBitmap::CreateNormalBitmap()
{
    const xImageStyle style = GetStyle();
    const BOOL dialog = m_bDlgMode;
    return RenderCopy(ColonBitmap((style.flags & 4) ? TRUE : FALSE),
                      [&](ARGB& p) { p = dialog ? DialogColour(p) : NormalColour(p, style); });
}

HBITMAP xBitmap::CreateGrayBitmap()
{
    const xImageStyle style = GetStyle();
    const BOOL dialog = m_bDlgMode;
    return RenderCopy(ColonBitmap(FALSE), [&](ARGB& p) { p = GreyColour(p, style, dialog); });
}

HBITMAP xBitmap::CreateHilightBitmap()
{
    const xImageStyle style = GetStyle();
    const BOOL dialog = m_bDlgMode;
    return RenderCopy(ColonBitmap(FALSE),
                      [&](ARGB& p) { p = dialog ? DialogColour(p) : HilightColour(p, style); });
}

// ---------------------------------------------------------------- drawing

void xBitmap::Blend(CDC* cdc, int index, int x, int y, int cx, int cy, DWORD state)
{
    if (!cdc || !cdc->GetSafeHdc() || index < 0 || index >= m_nCount) return;
    HBITMAP image = GetImage(state);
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
