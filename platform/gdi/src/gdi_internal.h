#pragma once
// GDI objects behind the handles, and the pixel plumbing shared by the drawing functions.
#include "wintypes.h"
#include "winerror.h"
#include "wingdi.h"
#include "wingdi_devmode.h"

#include "gdi_surface.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define GDI_LEAK_CHECKED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GDI_LEAK_CHECKED
#endif
#ifdef GDI_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace gdi
{

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// ---------------------------------------------------------------- colours

// ARGB32 words keep blue in the low byte, COLORREF keeps red there.
inline uint32_t ArgbFromColorref(COLORREF c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF ColorrefFromArgb(uint32_t p)
{
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}
// Colours drawn on a monochrome bitmap become black or white by their brightness.
inline bool IsLightColor(uint32_t argb)
{
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r * 299 + g * 587 + b * 114 >= 128000;
}
inline uint32_t MonoPixel(uint32_t argb)
{
    return IsLightColor(argb) ? 0xFFFFFFFFu : 0xFF000000u;
}

// ---------------------------------------------------------------- regions

// An owned cairo region (null means "no region") with value semantics.
class Rgn
{
public:
    Rgn() = default;
    explicit Rgn(cairo_region_t* r) : r_(r) {}
    Rgn(const Rgn& o) : r_(o.r_ ? cairo_region_copy(o.r_) : nullptr) {}
    Rgn& operator=(const Rgn& o)
    {
        if (this != &o)
        {
            reset(o.r_ ? cairo_region_copy(o.r_) : nullptr);
        }
        return *this;
    }
    ~Rgn() { reset(nullptr); }
    void reset(cairo_region_t* r)
    {
        if (r_)
        {
            cairo_region_destroy(r_);
        }
        r_ = r;
    }
    cairo_region_t* get() const { return r_; }
    explicit operator bool() const { return r_ != nullptr; }

private:
    cairo_region_t* r_ = nullptr;
};

int RegionType(const cairo_region_t* r);
cairo_region_t* RectRegion(int left, int top, int right, int bottom);

// ---------------------------------------------------------------- DIB pixel formats

// The layout of DIB rows: what a BITMAPINFO describes, or a device-dependent bitmap's bits.
struct DibFormat
{
    int width = 0;
    int height = 0; // rows, always positive
    bool topDown = false;
    int bpp = 0;
    DWORD compression = BI_RGB;
    DWORD masks[3]{}; // red, green, blue for 16 and 32 bits a pixel
    std::vector<RGBQUAD> colors;
    size_t stride = 0;

    // FALSE for what this stand-in cannot read (RLE, JPEG, PNG, palette indices).
    bool Parse(const BITMAPINFO* info, UINT usage, bool readColors = true);
    // Device-dependent layout: top-down rows padded to 2 bytes.
    void InitDdb(int w, int h, int bitsPixel, bool mono);
    void SetDefaultColors(bool mono);
    // Plain 32-bit rows whose bytes are the surface's own.
    bool Raw32() const;
    void ReadRow(const BYTE* src, uint32_t* dst, int count) const;
    void WriteRow(const uint32_t* src, BYTE* dst, int count) const;
    size_t ImageSize() const { return stride * static_cast<size_t>(height); }
};

// ---------------------------------------------------------------- objects

struct Object
{
    explicit Object(DWORD t) : type(t) {}
    virtual ~Object() = default;
    DWORD type;
    bool stock = false;
    HGDIOBJ handle = nullptr;
};

struct Bitmap : Object
{
    Bitmap() : Object(OBJ_BITMAP) {}
    ~Bitmap() override;

    int width = 0;
    int height = 0;
    int bitsPixel = 32; // as GetObject reports it
    bool mono = false;
    bool opaque = false; // device-dependent: alpha stays 255
    cairo_surface_t* surface = nullptr;

    // DIB section: the caller-visible memory. `direct` when the surface draws on it.
    bool dib = false;
    bool direct = false;
    BITMAPINFOHEADER header{};
    DibFormat format;
    BYTE* bits = nullptr;

    HDC selectedIn = nullptr;
    int access = 0;
    bool dirty = false;
    // A new compatible bitmap is opaque black, but its memory is left unwritten until the first
    // access needs it: most are filled whole by their first drawing, which then writes every
    // pixel once instead of twice. While this is set the surface's bytes are undefined, except
    // in `written`.
    bool unwritten = false;
    // The pixels of an unwritten large bitmap that drawings have written already (null for
    // none): its pending black is written round them. A narrow copy into a large surface (a
    // cell of an atlas) does not have the whole surface written black first.
    cairo_region_t* written = nullptr;

    // Starts an access to the pixels (nested accesses count). `overwriting` is for a caller
    // that fills the pixels itself and asks for the black only when it does not cover them all
    // (EnsureWritten); every other access gets the black first.
    void Begin(bool overwriting = false);
    void End(bool modified);
    // Writes the pending black of an unwritten bitmap.
    void WriteBlack();
    uint32_t* Row(int y) const
    {
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                           static_cast<size_t>(y) * cairo_image_surface_get_stride(surface));
    }
};

struct Pen : Object
{
    Pen() : Object(OBJ_PEN) {}
    UINT style = PS_SOLID;
    int width = 0;
    COLORREF color = 0;
    bool dcPen = false;
};

struct Brush : Object
{
    Brush() : Object(OBJ_BRUSH) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    HBITMAP patternHandle = nullptr; // what GetObject reports
    std::shared_ptr<Bitmap> pattern; // a private copy of the pattern bitmap
    bool dcBrush = false;
};

struct Font : Object
{
    Font() : Object(OBJ_FONT) {}
    LOGFONTW lf{};
};

struct Palette : Object
{
    Palette() : Object(OBJ_PAL) {}
};

struct Region : Object
{
    Region() : Object(OBJ_REGION) {}
    Rgn rgn;
};

enum class DcKind
{
    Screen,
    Memory,
    Surface,
};

struct DcState
{
    int mapMode = MM_TEXT;
    POINT wndOrg{0, 0};
    SIZE wndExt{1, 1};
    POINT vpOrg{0, 0};
    SIZE vpExt{1, 1};
    int graphicsMode = GM_COMPATIBLE;
    XFORM world{1, 0, 0, 1, 0, 0};

    COLORREF bkColor = 0xFFFFFF;
    COLORREF textColor = 0;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    UINT textAlign = 0;
    POINT brushOrg{0, 0};
    POINT curPos{0, 0};
    COLORREF dcBrushColor = 0xFFFFFF;
    COLORREF dcPenColor = 0;

    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Bitmap> bitmap; // memory device contexts only
    std::shared_ptr<Palette> palette;

    Rgn clip; // device coordinates; none means the whole surface
};

struct MetaRecorder;
struct PrintJob;

struct Dc : Object
{
    explicit Dc(DcKind k) : Object(k == DcKind::Screen ? OBJ_DC : OBJ_MEMDC), kind(k) {}
    ~Dc() override;
    DcKind kind;
    DcState st;
    std::vector<DcState> saved;
    cairo_surface_t* external = nullptr; // Surface kind
    HWND hwnd = nullptr;                 // a window device context from the provider
    int surfaceAccess = 0;
    // The path: logical points with their PT_ types; recording between BeginPath and EndPath.
    std::vector<POINT> pathPoints;
    std::vector<BYTE> pathTypes;
    int pathState = 0; // 0 none, 1 recording, 2 closed
    // Metafile device contexts (OBJ_ENHMETADC, OBJ_METADC): the records kept so far.
    std::shared_ptr<MetaRecorder> meta;
    // Device contexts of the PDF printer (gdi_printer.cpp): the page and the open job.
    std::shared_ptr<PrintJob> printer;
    // GdiSetDeviceCapsSource: the device whose measures GetDeviceCaps answers (borrowed).
    HDC capsSource = nullptr;
};

// ---------------------------------------------------------------- the PDF printer

// A device context of the printer named device with the device mode's paper (may be null), or
// null for any other name.
HDC CreatePrinterDC(LPCWSTR device, const DEVMODEW* mode);
// A device capability of a printer device context (true), or false when it is none.
bool PrinterDeviceCaps(const Dc& dc, int index, int& value);
// GDI is about to draw on (or read) a printer's page picture, and has drawn on it.
void PrinterBeforePixels(Dc& dc);
void PrinterPixelsDrawn(Dc& dc);
// Where a printer's text is drawn so that it stays text: the page's recording, with GDI's drawing
// on the pixels so far recorded first. Null outside a page.
cairo_surface_t* PrinterTextSurface(Dc& dc);
// Drawing on PrinterTextSurface's surface is done: the page picture no longer shows it.
void PrinterVectorDrawn(Dc& dc);

// ---------------------------------------------------------------- handle table

HGDIOBJ Register(std::shared_ptr<Object> object);
bool Unregister(const void* handle);
std::shared_ptr<Object> Lookup(const void* handle);
template <class T> std::shared_ptr<T> LookupAs(const void* handle, DWORD type)
{
    auto o = Lookup(handle);
    if (!o || o->type != type)
    {
        return nullptr;
    }
    return std::static_pointer_cast<T>(std::move(o));
}
std::shared_ptr<Dc> LookupDc(HDC hdc);
std::shared_ptr<Bitmap> LookupBitmap(const void* h);
std::shared_ptr<Brush> LookupBrush(const void* h);
std::shared_ptr<Object> StockObject(int index);
// The stock 1 x 1 monochrome bitmap of new memory device contexts.
std::shared_ptr<Bitmap> StockBitmap();

// ---------------------------------------------------------------- bitmaps

std::shared_ptr<Bitmap> NewBitmap(int width, int height, bool mono, int bitsPixel, bool opaque);
// An opaque black bitmap whose black is written on first access (Bitmap::unwritten).
std::shared_ptr<Bitmap> NewUnwrittenBitmap(int width, int height, bool mono);
// A private top-down copy of DIB rows, for drawing them.
std::shared_ptr<Bitmap> BitmapFromDib(const BITMAPINFO* info, const void* bits, UINT usage);
// Colour bitmaps are colour unless the device context draws on a monochrome bitmap.
bool DcIsMono(const Dc& dc);
cairo_surface_t* ScreenSurface();
// The screen surface, refreshed from the display back end's reader when there is one.
cairo_surface_t* ReadScreenSurface();

// ---------------------------------------------------------------- mapping

cairo_matrix_t DeviceMatrix(const DcState& st);
// Caller coordinates near INT_MIN or INT_MAX must not wrap to the other side. Where a width or a
// far edge is formed, edges are held within kCoordReach (the difference of two then fits an
// int, and no surface reaches that far), or the sum is formed in 64 bits and saturated.
constexpr int kCoordReach = INT32_MAX / 2;
inline int HeldCoord(int v)
{
    return std::clamp(v, -kCoordReach, kCoordReach);
}
inline int SaturatedInt(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
inline LONG RoundCoord(double v)
{
    return static_cast<LONG>(v >= 0 ? static_cast<int64_t>(v + 0.5) : -static_cast<int64_t>(-v + 0.5));
}
// True when the matrix keeps rectangles axis-aligned.
inline bool AxisAligned(const cairo_matrix_t& m)
{
    return m.xy == 0 && m.yx == 0;
}
// The device rectangle of a logical rectangle (axis-aligned mapping: corners rounded and
// sorted; otherwise the bounds of the mapped corners).
RECT DeviceRect(const DcState& st, int left, int top, int right, int bottom);

// While the device context records a path, adds the typed points to it and answers true (the
// figure is then not drawn).
bool PathAppend(HDC hdc, const POINT* points, const BYTE* types, int count);
// Adds the outlines of glyphs placed in device pixels to the recording path, mapped back to
// logical coordinates through the inverse of m.
// The face fontconfig matches for a logical font (face name, weight, italic), with the program's
// own faces joined first; without a match the request itself. The caller destroys the pattern.
FcPattern* MatchFontPattern(const LOGFONTW& lf);
// The cairo face of a match (the caller destroys it); slanted (oblique) or emboldened when the
// logical font asks for italic or bold and the matched face is neither, as GDI simulates styles.
cairo_font_face_t* CreateFaceForMatch(const LOGFONTW& lf, FcPattern* match);
// Whether cairo made the face from a fontconfig pattern (whose subpixel order it may follow).
bool FaceFromPattern(cairo_font_face_t* face);
void PathAddGlyphs(Dc& dc, cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count,
                   const cairo_matrix_t& m);

// Held while fontconfig takes something it keeps for the process: the configuration and the face
// files added to it. fontconfig stores the pointers inside its patterns and character sets as
// offsets, which the leak checker cannot follow, so that all it keeps would be counted as
// leaked; blocks made in this scope are left out of the check. Without the checker, nothing.
class FontconfigKeeps
{
public:
    FontconfigKeeps() {}
    ~FontconfigKeeps() {}
    FontconfigKeeps(const FontconfigKeeps&) = delete;
    FontconfigKeeps& operator=(const FontconfigKeeps&) = delete;

private:
#ifdef GDI_LEAK_CHECKED
    __lsan::ScopedDisabler m_unchecked;
#endif
};

// ---------------------------------------------------------------- pixel access

struct Target
{
    std::shared_ptr<Dc> dc;
    std::shared_ptr<Bitmap> bitmap; // null for the screen and for surface device contexts
    cairo_surface_t* surface = nullptr;
    uint8_t* data = nullptr;
    int stride = 0; // bytes
    int width = 0;
    int height = 0;
    bool mono = false;
    bool opaque = false;
    bool readOnly = false;

    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride); }
};

// count pixels of one value from p on. A store per pixel is far slower than the library's block
// copies: a few pixels are written, then copied onto the rest in doubling blocks.
inline void FillPixels(uint32_t* p, size_t count, uint32_t value)
{
    const size_t seed = std::min<size_t>(count, 16);
    for (size_t i = 0; i < seed; ++i)
    {
        p[i] = value;
    }
    for (size_t done = seed; done < count;)
    {
        const size_t n = std::min(done, count - done);
        std::memcpy(p + done, p, n * sizeof(uint32_t));
        done += n;
    }
}

// A narrow rectangle of a wide surface (a cell of an atlas, a buffer's column) puts each row on
// another page, where the processor's own prefetching does not follow: its rows are asked for a
// few rows ahead of their use. Rows that fill most of their surface's width follow each other in
// memory, where the processor's prefetching keeps up and asking costs the copy a quarter.
constexpr int kPrefetchRows = 4;
inline bool RowsWantPrefetch(int count, int strideBytes)
{
    return static_cast<size_t>(count) * sizeof(uint32_t) * 2 <= static_cast<size_t>(strideBytes);
}
inline void PrefetchRow(const uint32_t* p, int count, bool forWriting)
{
    const char* bytes = reinterpret_cast<const char*>(p);
    const size_t size = static_cast<size_t>(count) * sizeof(uint32_t);
    for (size_t b = 0; b < size; b += 64)
    {
        if (forWriting)
        {
            __builtin_prefetch(bytes + b, 1);
        }
        else
        {
            __builtin_prefetch(bytes + b, 0);
        }
    }
}

// The rectangle [left, right) x [top, bottom) of evenly spaced rows (row(y) answers a row's first
// pixel) in one value: the first row filled, the others copied from it.
template <class RowOf> void FillRows(RowOf row, int left, int top, int right, int bottom, uint32_t value)
{
    if (left >= right || top >= bottom)
    {
        return;
    }
    const size_t count = static_cast<size_t>(right - left);
    const uint32_t* first = row(top) + left;
    const auto stride = bottom - top > 1 ? reinterpret_cast<const char*>(row(top + 1)) -
                                               reinterpret_cast<const char*>(row(top))
                                         : 0;
    if (stride == static_cast<std::ptrdiff_t>(count * sizeof(uint32_t)))
    {
        // Whole rows that follow each other in memory: one run of pixels.
        FillPixels(row(top) + left, count * static_cast<size_t>(bottom - top), value);
        return;
    }
    FillPixels(row(top) + left, count, value);
    const bool prefetch = RowsWantPrefetch(static_cast<int>(count), static_cast<int>(std::abs(stride)));
    for (int y = top + 1; y < bottom; ++y)
    {
        if (prefetch && y + kPrefetchRows < bottom)
        {
            PrefetchRow(row(y + kPrefetchRows) + left, static_cast<int>(count), true);
        }
        std::memcpy(row(y) + left, first, count * sizeof(uint32_t));
    }
}

// Makes the device context's pixels readable and writable; every successful Acquire is
// followed by one Release. With `overwriting` a new bitmap's black may still be unwritten
// afterwards: the caller either writes every pixel or calls EnsureWritten before drawing.
bool Acquire(const std::shared_ptr<Dc>& dc, Target& t, bool overwriting = false);
// Writes the black that an overwriting Acquire left pending, before a drawing that does not
// cover the whole surface.
void EnsureWritten(Target& t);
// Lays the opaque colour (0xFFRRGGBB) over width x height 32-bit pixels through 8-bit coverage,
// giving the pixels of pixman's OVER of a solid colour through an a8 mask; false (nothing done)
// where the processor lacks the vectors it is written for.
bool OverSolidThroughCoverage(uint32_t* dest, int destStride, const uint8_t* mask, int maskStride, int width,
                              int height, uint32_t colour);
// Before a drawing that writes every pixel of area (device pixels) and no other: a large
// unwritten bitmap keeps the black of its other pixels pending; any other gets its black now.
void EnsureWrittenBeside(Target& t, const cairo_region_t* area);
void Release(Target& t, bool modified);
// The device pixels drawing may touch: the clip within the surface (a new region).
cairo_region_t* DrawRegion(const Dc& dc, int width, int height);
void SurfaceBounds(const Dc& dc, int& width, int& height);

// Brush colour at a device pixel; false where a hatch leaves the background untouched.
class BrushSampler
{
public:
    BrushSampler(const Dc& dc, const Brush* brush, bool destMono);
    bool Null() const { return null_; }
    bool Sample(int x, int y, uint32_t& argb) const;
    // The one colour of a solid brush.
    bool Solid(uint32_t& argb) const
    {
        argb = color_;
        return !null_ && style_ == BS_SOLID;
    }
    // How many rows the brush repeats after when it writes every pixel (0: solid, or a hatch
    // that leaves its gaps alone).
    int ColumnPeriod() const
    {
        if (null_)
        {
            return 0;
        }
        return style_ == BS_PATTERN ? pattern_->height : (style_ == BS_HATCHED && !transparentBack_) ? 8 : 0;
    }
    // How many pixels along a row the brush repeats after (0: solid, no repeat to use).
    int RowPeriod() const
    {
        if (null_)
        {
            return 0;
        }
        return style_ == BS_HATCHED ? 8 : style_ == BS_PATTERN ? pattern_->width : 0;
    }

private:
    bool null_ = true;
    int style_ = BS_SOLID;
    uint32_t color_ = 0;
    uint32_t back_ = 0;
    bool transparentBack_ = false;
    int hatch_ = 0;
    POINT org_{0, 0};
    const Bitmap* pattern_ = nullptr;
    const uint8_t* patternData_ = nullptr; // the pattern's rows, read once
    int patternStride_ = 0;
    uint32_t patZero_ = 0, patOne_ = 0; // monochrome pattern colours
    bool destMono_ = false;
};

uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d);
uint32_t Rop2(int rop2, uint32_t p, uint32_t d);

// Fills the device rectangles of `area` (clipped by the caller) with the brush through a
// ternary raster operation that uses no source.
void PatternFill(Target& t, const Dc& dc, const cairo_region_t* area, DWORD rop);

// The points of one cubic Bezier segment after its start point, as short chords (curves and paths
// flatten alike).
void FlattenBezier(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3, std::vector<POINT>& out);

} // namespace gdi
