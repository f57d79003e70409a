/*
 * Forwards drawing, mapping, state and text calls to GDI on one held device context, and manages
 * the lifetime of that context and of pens, brushes, fonts, bitmaps and regions. The ownership
 * flag decides whether the context's destructor deletes the handle, while the object wrappers
 * delete whatever non-null handle they hold. Creation calls on the objects replace the handle held
 * before, so a wrapper can be reused. GDI's own results are mostly passed straight back, so
 * callers must check them. Bitmap resources come through a loader the host registers beforehand.
 */
#include "graphics/render/gdc.h"

#include <cstdlib>

namespace eg_gui
{
namespace
{
// n * num / den rounded half away from zero, in 64 bits (-1 for a zero denominator).
int MulDiv(int n, int num, int den)
{
    if (den == 0)
    {
        return -1;
    }
    const long long p = static_cast<long long>(n) * num;
    // Half the denominator, added with the product's sign, turns truncating division into
    // rounding: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 * 1 / 2 gives (-7 - 1) / 2 = -4.
    const long long half = std::llabs(static_cast<long long>(den)) / 2;
    return static_cast<int>((p + (p >= 0 ? half : -half)) / den);
}

// What a call that answers through its last argument (a point or a size) leaves there, zero when
// it writes nothing.
template <class Out, class Call, class... Args> Out Answer(Call call, HDC dc, Args... args)
{
    // The call's own success result is dropped, so a failed call and a genuine zero answer look
    // the same to the caller.
    Out out{};
    call(dc, args..., &out);
    return out;
}
} // namespace

// ---------------------------------------------------------------- lifetime

GDC::GDC(HDC hdc) : m_hDC(hdc), m_bOwner(hdc ? 0 : 1) {}

GDC::~GDC()
{
    // A context that was merely wrapped is left alone; its giver still has to release it.
    if (m_bOwner && m_hDC)
    {
        ::DeleteDC(m_hDC);
    }
}

int GDC::Attach(HDC hdc)
{
    // Attaching the handle already held must not delete it, hence the comparison. A wrapped
    // context that is not owned is dropped without being deleted.
    if (m_bOwner && m_hDC && m_hDC != hdc)
    {
        ::DeleteDC(m_hDC);
    }
    m_hDC = hdc;
    // Even an object that began as a plain wrapper is responsible for its context from here on.
    m_bOwner = 1;
    return hdc ? 1 : 0;
}

HDC GDC::Detach()
{
    HDC hdc = m_hDC;
    // With the handle null the destructor has nothing to delete, so the flag can stay as it is.
    m_hDC = nullptr;
    return hdc;
}

// A new memory context starts with a 1 by 1 monochrome bitmap selected, so a bitmap has to be
// selected into it before drawing shows anything useful.
int GDC::CreateCompatibleDC(GDC* ref)
{
    m_hDC = ::CreateCompatibleDC(ref ? ref->m_hDC : nullptr);
    m_bOwner = 1;
    return m_hDC ? 1 : 0;
}

BOOL GDC::DeleteDC()
{
    const BOOL ok = m_hDC ? ::DeleteDC(m_hDC) : FALSE;
    m_hDC = nullptr;
    m_bOwner = 1;
    return ok;
}

// ---------------------------------------------------------------- mapping

int GDC::GetMapMode() const
{
    return ::GetMapMode(m_hDC);
}
int GDC::SetMapMode(int mode)
{
    return ::SetMapMode(m_hDC, mode);
}
POINT GDC::GetViewportOrg() const
{
    return Answer<POINT>(::GetViewportOrgEx, m_hDC);
}
POINT GDC::SetViewportOrg(int x, int y)
{
    return Answer<POINT>(::SetViewportOrgEx, m_hDC, x, y);
}
POINT GDC::OffsetViewportOrg(int dx, int dy)
{
    return Answer<POINT>(::OffsetViewportOrgEx, m_hDC, dx, dy);
}
SIZE GDC::GetViewportExt() const
{
    return Answer<SIZE>(::GetViewportExtEx, m_hDC);
}
// Returns the previous extents. GDI ignores new extents in the fixed mapping modes; they count in
// MM_ISOTROPIC and MM_ANISOTROPIC. In MM_ISOTROPIC set the window extents first, because GDI
// adjusts the viewport to keep both axes equal in scale.
SIZE GDC::SetViewportExt(int cx, int cy)
{
    return Answer<SIZE>(::SetViewportExtEx, m_hDC, cx, cy);
}
POINT GDC::GetWindowOrg() const
{
    return Answer<POINT>(::GetWindowOrgEx, m_hDC);
}
POINT GDC::SetWindowOrg(int x, int y)
{
    return Answer<POINT>(::SetWindowOrgEx, m_hDC, x, y);
}
POINT GDC::OffsetWindowOrg(int dx, int dy)
{
    return Answer<POINT>(::OffsetWindowOrgEx, m_hDC, dx, dy);
}
SIZE GDC::GetWindowExt() const
{
    return Answer<SIZE>(::GetWindowExtEx, m_hDC);
}
SIZE GDC::SetWindowExt(int cx, int cy)
{
    return Answer<SIZE>(::SetWindowExtEx, m_hDC, cx, cy);
}

BOOL GDC::DPtoLP(POINT* points, int count) const
{
    return ::DPtoLP(m_hDC, points, count);
}
BOOL GDC::LPtoDP(POINT* points, int count) const
{
    return ::LPtoDP(m_hDC, points, count);
}
BOOL GDC::DPtoLP(RECT* rect) const
{
    // RECT is four LONGs in the order left, top, right, bottom, so it reads as two adjacent
    // POINTs. The corners are not reordered afterwards: on a flipped axis top can end up greater
    // than bottom.
    return ::DPtoLP(m_hDC, reinterpret_cast<POINT*>(rect), 2);
}
BOOL GDC::LPtoDP(RECT* rect) const
{
    return ::LPtoDP(m_hDC, reinterpret_cast<POINT*>(rect), 2);
}
// Scales by window over viewport extent: with a window of 100 and a viewport of 200, 50 device
// units become 50 * 100 / 200 = 25. Absolute extents keep a flipped axis from negating the size.
// If the extents cannot be read they are zero, and both members become -1. The world transform is
// not taken into account.
void GDC::DPtoLP(SIZE* size) const
{
    const SIZE window = GetWindowExt(), viewport = GetViewportExt();
    size->cx = MulDiv(size->cx, std::abs(window.cx), std::abs(viewport.cx));
    size->cy = MulDiv(size->cy, std::abs(window.cy), std::abs(viewport.cy));
}
// The inverse ratio: with a window of 100 and a viewport of 200, 25 logical units become 25 * 200
// / 100 = 50. Rounding means a round trip need not restore the exact size.
void GDC::LPtoDP(SIZE* size) const
{
    const SIZE window = GetWindowExt(), viewport = GetViewportExt();
    size->cx = MulDiv(size->cx, std::abs(viewport.cx), std::abs(window.cx));
    size->cy = MulDiv(size->cy, std::abs(viewport.cy), std::abs(window.cy));
}

int GDC::SetGraphicsMode(int mode)
{
    return ::SetGraphicsMode(m_hDC, mode);
}
int GDC::GetGraphicsMode() const
{
    return ::GetGraphicsMode(m_hDC);
}
// GDI accepts this only after SetGraphicsMode(GM_ADVANCED), and the mode cannot go back to
// GM_COMPATIBLE until the transform is the identity again.
BOOL GDC::SetWorldTransform(const XFORM* xform)
{
    return ::SetWorldTransform(m_hDC, xform);
}
BOOL GDC::ModifyWorldTransform(const XFORM* xform, DWORD mode)
{
    return ::ModifyWorldTransform(m_hDC, xform, mode);
}
BOOL GDC::GetWorldTransform(XFORM* xform) const
{
    return ::GetWorldTransform(m_hDC, xform);
}

// ---------------------------------------------------------------- selection and state

HGDIOBJ GDC::SelectObject(GPen* pen)
{
    return pen ? ::SelectObject(m_hDC, pen->GetSafeHandle()) : nullptr;
}
HGDIOBJ GDC::SelectObject(GBrush* brush)
{
    return brush ? ::SelectObject(m_hDC, brush->GetSafeHandle()) : nullptr;
}
HGDIOBJ GDC::SelectObject(GFont* font)
{
    return font ? ::SelectObject(m_hDC, font->GetHandle()) : nullptr;
}
// GDI selects bitmaps into memory contexts only, and a bitmap into one context at a time.
HGDIOBJ GDC::SelectObject(GBitmap* bitmap)
{
    return bitmap ? ::SelectObject(m_hDC, bitmap->GetSafeHandle()) : nullptr;
}
HGDIOBJ GDC::SelectObject(void* object)
{
    return ::SelectObject(m_hDC, static_cast<HGDIOBJ>(object));
}

int GDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}
// A positive value names a state returned by SaveDC; a negative one counts back, so -1 restores
// the latest. States saved after the restored one are discarded.
BOOL GDC::RestoreDC(int saved)
{
    return ::RestoreDC(m_hDC, saved);
}
COLORREF GDC::SetBkColor(COLORREF color)
{
    return ::SetBkColor(m_hDC, color);
}
int GDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}
int GDC::SetROP2(int rop2)
{
    return ::SetROP2(m_hDC, rop2);
}
COLORREF GDC::SetTextColor(COLORREF color)
{
    return ::SetTextColor(m_hDC, color);
}
// The origin applies to the next brush selected, so call this before SelectObject.
POINT GDC::SetBrushOrg(int x, int y)
{
    return Answer<POINT>(::SetBrushOrgEx, m_hDC, x, y);
}

int GDC::GetClipBox(RECT* rect) const
{
    return ::GetClipBox(m_hDC, rect);
}
// GDI works with a copy of the region, so the wrapper may be changed or destroyed afterwards.
int GDC::SelectClipRgn(GRgn* region)
{
    return ::SelectClipRgn(m_hDC, region ? region->GetSafeHandle() : nullptr);
}

// ---------------------------------------------------------------- drawing

BOOL GDC::Rectangle(int l, int t, int r, int b)
{
    return ::Rectangle(m_hDC, l, t, r, b);
}
BOOL GDC::Rectangle(const RECT* rect)
{
    return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
BOOL GDC::Ellipse(int l, int t, int r, int b)
{
    return ::Ellipse(m_hDC, l, t, r, b);
}
BOOL GDC::Ellipse(const RECT* rect)
{
    return ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
BOOL GDC::RoundRect(int l, int t, int r, int b, int w, int h)
{
    return ::RoundRect(m_hDC, l, t, r, b, w, h);
}
BOOL GDC::RoundRect(const RECT* rect, POINT corner)
{
    return ::RoundRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
}
BOOL GDC::Polygon(const POINT* points, int count)
{
    return ::Polygon(m_hDC, points, count);
}
BOOL GDC::Polyline(const POINT* points, int count)
{
    return ::Polyline(m_hDC, points, count);
}
BOOL GDC::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
{
    return ::Pie(m_hDC, l, t, r, b, x1, y1, x2, y2);
}
BOOL GDC::Pie(const RECT* rect, POINT start, POINT end)
{
    return ::Pie(m_hDC, rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}
BOOL GDC::PolyBezier(const POINT* points, int count)
{
    // GDI takes an unsigned count, so a negative one would turn huge (-1 becomes 4294967295) and
    // is refused here.
    return count < 0 ? FALSE : ::PolyBezier(m_hDC, points, static_cast<DWORD>(count));
}
BOOL GDC::PolyDraw(const POINT* points, const BYTE* types, int count)
{
    return ::PolyDraw(m_hDC, points, types, count);
}
// Drawn by XOR: a second call with the same rectangle erases it.
BOOL GDC::DrawFocusRect(const RECT* rect)
{
    return ::DrawFocusRect(m_hDC, rect);
}
BOOL GDC::BeginPath()
{
    return ::BeginPath(m_hDC);
}
BOOL GDC::CloseFigure()
{
    return ::CloseFigure(m_hDC);
}
BOOL GDC::EndPath()
{
    return ::EndPath(m_hDC);
}
// Needs a path finished by BeginPath and EndPath; the path is gone from the context afterwards.
BOOL GDC::StrokeAndFillPath()
{
    return ::StrokeAndFillPath(m_hDC);
}
int GDC::FillRect(const RECT* rect, GBrush* brush)
{
    return ::FillRect(m_hDC, rect, brush ? brush->GetSafeHandle() : nullptr);
}

POINT GDC::MoveTo(int x, int y)
{
    return Answer<POINT>(::MoveToEx, m_hDC, x, y);
}
// Draws from the current position up to, but not including, the end point, which becomes the new
// position.
BOOL GDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}
void GDC::SetPixel(int x, int y, COLORREF color)
{
    ::SetPixel(m_hDC, x, y, color);
}
COLORREF GDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

// A null source suits raster operations that read no source, such as PATCOPY or BLACKNESS.
BOOL GDC::BitBlt(int x, int y, int w, int h, GDC* src, int sx, int sy, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
}

BOOL GDC::GetCharABCWidthsW(UINT first, UINT last, ABC* widths) const
{
    return ::GetCharABCWidthsW(m_hDC, first, last, widths);
}
BOOL GDC::TextOutW(int x, int y, const WCHAR* text, int count)
{
    return ::TextOutW(m_hDC, x, y, text, count);
}
SIZE GDC::GetTextExtent(const WCHAR* text, int count) const
{
    return Answer<SIZE>(::GetTextExtentPoint32W, m_hDC, text, count);
}
int GDC::DrawTextW(const zwstr& text, RECT* rect, UINT format)
{
    return ::DrawTextW(m_hDC, text, text.GetLength(), rect, format);
}
int GDC::DrawTextExW(const zwstr& text, RECT* rect, UINT format, DRAWTEXTPARAMS* params)
{
    // The API asks for a writable pointer because DT_MODIFYSTRING lets it alter the text; without
    // that flag it just reads, which is what the cast on a const string relies on.
    return ::DrawTextExW(m_hDC, const_cast<WCHAR*>(static_cast<const WCHAR*>(text)), text.GetLength(), rect,
                         format, params);
}

// Opaque text output with no characters paints just the rectangle in the background colour, so no
// brush has to be created or selected.
void GDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}
void GDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // A negative cx or cy puts the right or bottom edge before the left or top one; Draw3dRect
    // uses this for its far bands.
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}
// For 0, 0, 10, 6 the top band covers columns 0 to 8 of row 0 and the left band rows 0 to 4 of
// column 0. The extents of -1 run back from the far edge, so the right band fills column 9 and the
// bottom band row 5, both at full length. The top right and bottom left corners thus take
// bottomRight.
void GDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}
void GDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// ---------------------------------------------------------------- the display

GWindowDC::GWindowDC() : GDC(nullptr)
{
    // If creation fails the handle stays null, and the base destructor skips it.
    m_hDC = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    m_bOwner = 1;
}

GWindowDC::~GWindowDC() {}

// ---------------------------------------------------------------- objects

GPen::GPen(int style, int width, COLORREF color) : m_hPen(::CreatePen(style, width, color)) {}
GPen::~GPen()
{
    DeleteObject();
}
// The old pen is deleted before the new handle is stored, so a null argument simply empties the
// wrapper and returns 0.
int GPen::Attach(HPEN pen)
{
    DeleteObject();
    m_hPen = pen;
    return pen ? 1 : 0;
}
HPEN GPen::Detach()
{
    HPEN pen = m_hPen;
    m_hPen = nullptr;
    return pen;
}
BOOL GPen::DeleteObject()
{
    const BOOL ok = m_hPen ? ::DeleteObject(m_hPen) : FALSE;
    m_hPen = nullptr;
    return ok;
}
int GPen::CreatePen(int style, int width, COLORREF color)
{
    // The new pen is made before Attach deletes the old one; if creation fails, the old pen is
    // gone all the same.
    return Attach(::CreatePen(style, width, color));
}
int GPen::CreatePenIndirect(LOGPEN* pen)
{
    return Attach(::CreatePenIndirect(pen));
}

GBrush::GBrush(COLORREF color) : m_hBrush(::CreateSolidBrush(color)) {}
GBrush::~GBrush()
{
    DeleteObject();
}
int GBrush::Attach(HBRUSH brush)
{
    DeleteObject();
    m_hBrush = brush;
    return brush ? 1 : 0;
}
HBRUSH GBrush::Detach()
{
    HBRUSH brush = m_hBrush;
    m_hBrush = nullptr;
    return brush;
}
BOOL GBrush::DeleteObject()
{
    const BOOL ok = m_hBrush ? ::DeleteObject(m_hBrush) : FALSE;
    m_hBrush = nullptr;
    return ok;
}
int GBrush::CreateSolidBrush(COLORREF color)
{
    return Attach(::CreateSolidBrush(color));
}
int GBrush::CreatePatternBrush(GBitmap* bitmap)
{
    // A null bitmap, like a failed creation, leaves the brush empty and returns 0.
    return Attach(bitmap ? ::CreatePatternBrush(bitmap->GetSafeHandle()) : nullptr);
}

GFont::~GFont()
{
    DeleteObject();
}
int GFont::Attach(HFONT font)
{
    DeleteObject();
    m_hFont = font;
    return font ? 1 : 0;
}
HFONT GFont::Detach()
{
    HFONT font = m_hFont;
    m_hFont = nullptr;
    return font;
}
BOOL GFont::DeleteObject()
{
    const BOOL ok = m_hFont ? ::DeleteObject(m_hFont) : FALSE;
    m_hFont = nullptr;
    return ok;
}
int GFont::CreateFontIndirectW(const LOGFONTW* font)
{
    return Attach(::CreateFontIndirectW(font));
}

GBitmap::~GBitmap()
{
    DeleteObject();
}
int GBitmap::Attach(HBITMAP bitmap)
{
    DeleteObject();
    m_hBitmap = bitmap;
    return bitmap ? 1 : 0;
}
HBITMAP GBitmap::Detach()
{
    HBITMAP bitmap = m_hBitmap;
    m_hBitmap = nullptr;
    return bitmap;
}
BOOL GBitmap::DeleteObject()
{
    const BOOL ok = m_hBitmap ? ::DeleteObject(m_hBitmap) : FALSE;
    m_hBitmap = nullptr;
    return ok;
}
// Compatibility follows the bitmap selected in a memory context: a fresh one yields a monochrome
// bitmap, so pass a display context for colour. The old bitmap is freed before the new one is
// allocated, and is lost even on failure.
int GBitmap::CreateCompatibleBitmap(GDC* dc, int cx, int cy)
{
    DeleteObject();
    m_hBitmap = ::CreateCompatibleBitmap(dc ? dc->GetSafeHdc() : nullptr, cx, cy);
    return m_hBitmap ? 1 : 0;
}
int GBitmap::LoadBitmapW(UINT id)
{
    // Attach takes ownership of the loader's bitmap. Without a loader it receives null, which
    // still deletes the bitmap held before.
    return Attach(GBitmapLoader::LoadBitmapW(id));
}

GRgn::~GRgn()
{
    if (m_hRgn)
    {
        ::DeleteObject(m_hRgn);
    }
}
// Takes ownership of the region and deletes the one held before; null empties the wrapper, which
// is the way to free a region early.
int GRgn::Attach(HRGN region)
{
    if (m_hRgn)
    {
        ::DeleteObject(m_hRgn);
    }
    m_hRgn = region;
    return region ? 1 : 0;
}
HRGN GRgn::Detach()
{
    HRGN region = m_hRgn;
    m_hRgn = nullptr;
    return region;
}
int GRgn::CreateRectRgn(int l, int t, int r, int b)
{
    return Attach(::CreateRectRgn(l, t, r, b));
}

// ---------------------------------------------------------------- hooks

GBitmapLoader* GBitmapLoader::m_pInstace = nullptr;

// Returns a raw handle that the caller must delete or attach to a wrapper. Until the host has
// registered its loader, each call gives null.
HBITMAP GBitmapLoader::LoadBitmapW(UINT id)
{
    return m_pInstace ? m_pInstace->LoadBitmap(id) : nullptr;
}

} // namespace eg_gui
