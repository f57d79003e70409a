// Pixel access for the drawing functions and for the other stand-ins, raster operations
// and brush sampling.
#include "platform/gdi/src/gdi_internal.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gdi
{

namespace
{

// The surface the device context draws on and what its pixels must keep; a memory device
// context without a bitmap has no surface.
void AimAt(const std::shared_ptr<Dc>& dc, Target& t)
{
    // Fields that do not apply to the kind are left as they were, so callers pass a fresh Target.
    t.dc = dc;
    switch (dc->kind)
    {
    case DcKind::Memory:
        t.bitmap = dc->st.bitmap;
        t.surface = t.bitmap ? t.bitmap->surface : nullptr;
        t.mono = t.bitmap && t.bitmap->mono;
        t.opaque = t.bitmap && t.bitmap->opaque;
        // Stock bitmaps are shared, so drawing on them is dropped: PatternFill and Release both
        // test this flag.
        t.readOnly = t.bitmap && t.bitmap->stock;
        break;
    case DcKind::Screen:
        t.surface = ReadScreenSurface();
        t.opaque = true;
        break;
    case DcKind::Surface:
        t.surface = dc->external;
        break;
    }
}

} // namespace

// Opens pixel access and fills t. A true result must be matched by Release, which calls End for
// the Begin made here. With overwriting set, the caller promises to write every pixel, so a new
// bitmap's pending black may stay unwritten.
bool Acquire(const std::shared_ptr<Dc>& dc, Target& t, bool overwriting)
{
    if (!dc)
    {
        return false;
    }
    if (dc->kind == DcKind::Memory)
    {
        if (!dc->st.bitmap)
        {
            return false;
        }
        dc->st.bitmap->Begin(overwriting);
    }
    t = Target{};
    AimAt(dc, t);
    if (dc->kind == DcKind::Surface && dc->printer)
    {
        PrinterBeforePixels(*dc);
    }
    // cairo must finish its own pending drawing before the pixel memory is touched directly.
    cairo_surface_flush(t.surface);
    t.data = cairo_image_surface_get_data(t.surface);
    t.stride = cairo_image_surface_get_stride(t.surface);
    // A surface without readable pixels reports 0 by 0, so a region limited to that size comes out
    // empty and no row is touched.
    t.width = t.data ? cairo_image_surface_get_width(t.surface) : 0;
    t.height = t.data ? cairo_image_surface_get_height(t.surface) : 0;
    return true;
}

void EnsureWritten(Target& t)
{
    // A new bitmap is meant to be black, but the writing is put off while unwritten is set. This
    // must run before pixels are read or only partly replaced.
    if (t.bitmap && t.bitmap->unwritten)
    {
        t.bitmap->WriteBlack();
    }
}

// For a caller about to replace every pixel of area: it notes the area as written rather than
// blackening a large bitmap first.
void EnsureWrittenBeside(Target& t, const cairo_region_t* area)
{
    Bitmap* bm = t.bitmap.get();
    if (!bm || !bm->unwritten)
    {
        return;
    }
    // Small surfaces are written black at once; a region past a few hundred rectangles costs more
    // to keep than the black it spares.
    constexpr size_t kLargeSurface = size_t(1) << 20;
    constexpr int kMostRectangles = 256;
    // The size is in bytes. At 4 bytes a pixel, 500 by 500 is 1,000,000 and is blackened at once,
    // while 512 by 512 is 1,048,576 and is tracked.
    if (static_cast<size_t>(t.stride) * static_cast<size_t>(t.height) < kLargeSurface)
    {
        bm->WriteBlack();
        return;
    }
    if (!bm->written)
    {
        bm->written = cairo_region_create();
    }
    cairo_region_union(bm->written, area);
    if (cairo_region_num_rectangles(bm->written) > kMostRectangles)
    {
        bm->WriteBlack();
    }
}

void Release(Target& t, bool modified)
{
    if (!t.surface)
    {
        return;
    }
    if (modified && !t.readOnly)
    {
        // cairo has to be told of pixels changed behind its back, or it may go on using stale
        // copies.
        cairo_surface_mark_dirty(t.surface);
        if (t.dc && t.dc->printer)
        {
            PrinterPixelsDrawn(*t.dc);
        }
    }
    if (t.bitmap)
    {
        // End runs even when nothing changed, to balance Begin; changes to a read-only target are
        // reported as none.
        t.bitmap->End(modified && !t.readOnly);
    }
    // Emptying the target makes a second Release return at the surface test.
    t = Target{};
}

// The surface rectangle cut down by the clip, if there is one. The caller owns the result and must
// destroy it.
cairo_region_t* DrawRegion(const Dc& dc, int width, int height)
{
    cairo_region_t* r = RectRegion(0, 0, width, height);
    if (dc.st.clip)
    {
        cairo_region_intersect(r, dc.st.clip.get());
    }
    return r;
}

// ---------------------------------------------------------------- raster operations

uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d)
{
    // The listed codes are shortcuts that give the same result as the loop below. The operation
    // covers all 32 bits, alpha included, so PatternFill sets alpha again afterwards.
    switch (code)
    {
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFFFFu;
    case 0xCC:
        return s;
    case 0x33:
        return ~s;
    case 0xF0:
        return p;
    case 0x0F:
        return ~p;
    case 0xAA:
        return d;
    case 0x55:
        return ~d;
    case 0x88:
        return s & d;
    case 0xEE:
        return s | d;
    case 0x66:
        return s ^ d;
    case 0x44:
        return s & ~d;
    case 0x11:
        return ~(s | d);
    case 0xC0:
        return p & s;
    case 0xBB:
        return ~s | d;
    case 0x5A:
        return p ^ d;
    case 0xFB:
        return p | ~s | d;
    case 0xB8:
        // Where a source bit is 1 the destination stays, and where it is 0 the pattern shows; the
        // next case picks pattern for 1 and destination for 0.
        return ((p ^ d) & s) ^ p;
    case 0xE2:
        return ((p ^ d) & s) ^ d;
    default:
        break;
    }
    // Bit i of the code is the result for pattern bit (i >> 2), source bit (i >> 1) & 1 and
    // destination bit i & 1.
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i)
    {
        if (code & (1u << i))
        {
            // Each set bit adds the positions where the three inputs match its index. Code 0x80
            // has only bit 7 set, which gives p & s & d.
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
    }
    return r;
}

uint32_t Rop2(int rop2, uint32_t p, uint32_t d)
{
    switch (rop2)
    {
    case R2_COPYPEN:
        return p;
    case R2_XORPEN:
        return p ^ d;
    case R2_NOT:
        return ~d;
    case R2_NOP:
        return d;
    default:
        break;
    }
    // rop2 - 1 is a truth table: bit (pen bit * 2 + destination bit).
    const unsigned code = static_cast<unsigned>(rop2 - 1);
    uint32_t r = 0;
    // R2_MASKPEN is 9, so its table is 8: only bit 3 is set, the case of pen 1 and destination 1,
    // which gives p & d.
    for (int i = 0; i < 4; ++i)
    {
        if (code & (1u << i))
        {
            r |= ((i & 2) ? p : ~p) & ((i & 1) ? d : ~d);
        }
    }
    return r;
}

// ---------------------------------------------------------------- brushes

BrushSampler::BrushSampler(const Dc& dc, const Brush* brush, bool destMono) : destMono_(destMono)
{
    if (!brush || brush->style == BS_NULL)
    {
        return;
    }
    null_ = false;
    style_ = static_cast<int>(brush->style);
    // Origin, colours and background mode are copied from the device context here, so later
    // changes to it do not reach this sampler.
    org_ = dc.st.brushOrg;
    // Colours are reduced to black or white once for a monochrome destination, which spares Sample
    // the work for each pixel.
    auto fit = [destMono](uint32_t c) { return destMono ? MonoPixel(c) : c; };
    color_ = fit(ArgbFromColorref(brush->dcBrush ? dc.st.dcBrushColor : brush->color));
    back_ = fit(ArgbFromColorref(dc.st.bkColor));
    transparentBack_ = dc.st.bkMode == TRANSPARENT;
    hatch_ = brush->hatch;
    if (style_ == BS_PATTERN)
    {
        // This is a plain pointer, and patternData_ points into the bitmap's surface, so the
        // brush's pattern must outlive the sampler.
        pattern_ = brush->pattern.get();
        // A monochrome pattern has no colours of its own: its zero pixels take the text colour and
        // its one pixels the background colour.
        patZero_ = fit(ArgbFromColorref(dc.st.textColor));
        patOne_ = fit(ArgbFromColorref(dc.st.bkColor));
        if (!pattern_ || pattern_->width <= 0 || pattern_->height <= 0 || !pattern_->surface)
        {
            null_ = true;
        }
        else
        {
            patternData_ = cairo_image_surface_get_data(pattern_->surface);
            patternStride_ = cairo_image_surface_get_stride(pattern_->surface);
            null_ = patternData_ == nullptr;
        }
    }
    else if (style_ != BS_HATCHED)
    {
        style_ = BS_SOLID;
    }
}

namespace
{

inline int Mod(int v, int m)
{
    // The remainder takes the sign of v in C++, so coordinates left of or above the brush origin
    // need shifting: -3 % 8 is -3, which becomes 5.
    const int r = v % m;
    return r < 0 ? r + m : r;
}

} // namespace

// Gives the brush colour at a device pixel. False means the brush leaves that pixel alone, as
// between hatch lines with a transparent background, and argb is not set.
bool BrushSampler::Sample(int x, int y, uint32_t& argb) const
{
    switch (style_)
    {
    case BS_HATCHED:
    {
        // Hatches repeat in 8 by 8 cells counted from the brush origin, so neighbouring fills line
        // up.
        const int rx = Mod(x - org_.x, 8), ry = Mod(y - org_.y, 8);
        bool on = false;
        const bool h = ry == 7, v = rx == 7, f = rx == ry, b = rx + ry == 7;
        switch (hatch_)
        {
        case HS_HORIZONTAL:
            on = h;
            break;
        case HS_VERTICAL:
            on = v;
            break;
        case HS_FDIAGONAL:
            on = f;
            break;
        case HS_BDIAGONAL:
            on = b;
            break;
        case HS_CROSS:
            on = h || v;
            break;
        case HS_DIAGCROSS:
            on = f || b;
            break;
        }
        if (on)
        {
            argb = color_;
            return true;
        }
        if (transparentBack_)
        {
            return false;
        }
        argb = back_;
        return true;
    }
    case BS_PATTERN:
    {
        // The stride is in bytes, so the row is found on the byte pointer before it is read as
        // 32-bit pixels.
        const uint32_t p = reinterpret_cast<const uint32_t*>(
            patternData_ + static_cast<size_t>(Mod(y - org_.y, pattern_->height)) * patternStride_)[Mod(x - org_.x, pattern_->width)];
        if (pattern_->mono)
        {
            argb = (p & 0xFFFFFFu) ? patOne_ : patZero_;
        }
        else
        {
            argb = destMono_ ? MonoPixel(p) : (p | 0xFF000000u);
        }
        return true;
    }
    default:
        argb = color_;
        return true;
    }
}

// Fills area with the device context's brush under a raster operation that has no source. The rows
// are written without bounds checks, so area must already lie within the target, as a region from
// DrawRegion does.
void PatternFill(Target& t, const Dc& dc, const cairo_region_t* area, DWORD rop)
{
    if (t.readOnly)
    {
        return;
    }
    const uint8_t code = static_cast<uint8_t>(rop >> 16);
    // The high four bits of the code are the results for pattern 1, the low four for pattern 0; if
    // they match, the brush has no effect. 0x5A gives 5 against A and needs the brush, 0x55 does
    // not.
    const bool usesPattern = ((code >> 4) ^ code) & 0x0F;
    BrushSampler brush(dc, dc.st.brush.get(), t.mono);
    if (usesPattern && brush.Null())
    {
        return;
    }
    const int n = cairo_region_num_rectangles(area);
    uint32_t solid = 0;
    // Code 0xF0 copies the pattern, so with a solid brush the old pixels need not be read.
    const bool plainFill = code == 0xF0 && brush.Solid(solid);
    // A new bitmap's pending black is skipped when this fill replaces every pixel.
    const cairo_rectangle_int_t whole{0, 0, t.width, t.height};
    const bool replacesAll =
        plainFill && cairo_region_contains_rectangle(area, &whole) == CAIRO_REGION_OVERLAP_IN;
    if (!replacesAll)
    {
        EnsureWritten(t);
    }
    const int period = code == 0xF0 ? brush.RowPeriod() : 0;
    const bool patternCopy = period > 0;
    const int rowsPeriod = patternCopy ? brush.ColumnPeriod() : 0;
    // Remembers for each column of one period whether the brush wrote it, since a hatch may leave
    // gaps.
    std::vector<char> on(patternCopy ? period : 0);
    for (int i = 0; i < n; ++i)
    {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(area, i, &r);
        for (int y = r.y; y < r.y + r.height; ++y)
        {
            uint32_t* row = t.Row(y);
            if (plainFill)
            {
                std::fill_n(row + r.x, r.width, solid | 0xFF000000u);
                continue;
            }
            // Only rows already filled in this rectangle can be copied. With r.y = 10 and a period
            // of 8, rows 10 to 17 are worked out and row 18 copies row 10.
            if (patternCopy && rowsPeriod > 0 && y >= r.y + rowsPeriod)
            {
                // A brush that writes every pixel repeats down the rectangle as well.
                std::memcpy(row + r.x, t.Row(y - rowsPeriod) + r.x, static_cast<size_t>(r.width) * 4);
                continue;
            }
            if (patternCopy)
            {
                // A copy of a repeating brush: work out one period (or the row, when it is
                // shorter), then repeat it along the row.
                for (int x = r.x; x < r.x + std::min(period, r.width); ++x)
                {
                    uint32_t p = 0;
                    on[x - r.x] = brush.Sample(x, y, p);
                    if (on[x - r.x])
                    {
                        const uint32_t v = (p & 0xFFFFFFu) | 0xFF000000u;
                        row[x] = t.mono ? MonoPixel(v) : v;
                    }
                }
                // Runs left to right so that the pixel one period back is already final. With r.x
                // = 4 and a period of 8, column 12 copies column 4. Gaps are skipped and keep the
                // destination's own pixels.
                for (int x = r.x + period, k = 0; x < r.x + r.width; ++x, ++k)
                {
                    if (k == period)
                    {
                        k = 0;
                    }
                    if (on[k])
                    {
                        row[x] = row[x - period];
                    }
                }
                continue;
            }
            for (int x = r.x; x < r.x + r.width; ++x)
            {
                uint32_t p = 0;
                if (usesPattern && !brush.Sample(x, y, p))
                {
                    continue;
                }
                // The source operand is passed as 0, and alpha is forced to 255 whatever the
                // operation did to it.
                uint32_t v = (Rop3(code, p, 0, row[x]) & 0xFFFFFFu) | 0xFF000000u;
                row[x] = t.mono ? MonoPixel(v) : v;
            }
        }
    }
    if (t.bitmap && replacesAll)
    {
        // The pending black is cancelled only after the fill has replaced the whole bitmap;
        // otherwise EnsureWritten has dealt with it above.
        t.bitmap->unwritten = false;
    }
}

} // namespace gdi

using namespace gdi;

// ---------------------------------------------------------------- the surface interface

namespace
{

// Keeps what GdiReleaseSurface owes the surface: opaque bitmaps stay opaque, monochrome ones
// black and white.
void Normalize(cairo_surface_t* s, bool mono, bool opaque, const RECT* changed = nullptr)
{
    if (!mono && !opaque)
    {
        return;
    }
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    if (!data)
    {
        return;
    }
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (changed)
    {
        // Swapped edges are accepted and the rectangle is cut to the surface: left 50 and right
        // -10 on a width of 40 become 0 to 40. Without a rectangle the whole surface is processed.
        x0 = std::clamp<int>(std::min(changed->left, changed->right), 0, w);
        x1 = std::clamp<int>(std::max(changed->left, changed->right), 0, w);
        y0 = std::clamp<int>(std::min(changed->top, changed->bottom), 0, h);
        y1 = std::clamp<int>(std::max(changed->top, changed->bottom), 0, h);
    }
    for (int y = y0; y < y1; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = x0; x < x1; ++x)
        {
            // Premultiplied colour over black: the colour bytes stay, alpha becomes 255.
            const uint32_t v = row[x] | 0xFF000000u;
            row[x] = mono ? MonoPixel(v) : v;
        }
    }
    cairo_surface_mark_dirty(s);
}

} // namespace

cairo_surface_t* GdiAcquireSurface(HDC hdc)
{
    auto dc = LookupDc(hdc);
    Target t;
    if (!Acquire(dc, t))
    {
        return nullptr;
    }
    // The local target is dropped without Release, so the bitmap's Begin stays open until
    // GdiReleaseSurface. The counter lets that function ignore a call with no matching acquire.
    ++dc->surfaceAccess;
    return t.surface;
}

cairo_surface_t* GdiAcquireSurfaceToOverwrite(HDC hdc)
{
    auto dc = LookupDc(hdc);
    Target t;
    // The caller must write every pixel: the pending black is left unwritten, and
    // GdiReleaseSurface then marks the bitmap as written.
    if (!Acquire(dc, t, true))
    {
        return nullptr;
    }
    ++dc->surfaceAccess;
    return t.surface;
}

BOOL GdiGetSurfaceSize(HDC hdc, int* width, int* height)
{
    auto dc = LookupDc(hdc);
    if (!dc || (dc->kind == DcKind::Memory && !dc->st.bitmap))
    {
        return FALSE;
    }
    int w = 0, h = 0;
    // Only the size is looked up; no access is opened, so there is nothing to release. Either
    // output pointer may be null.
    SurfaceBounds(*dc, w, h);
    if (width) *width = w;
    if (height) *height = h;
    return TRUE;
}

void GdiReleaseSurface(HDC hdc, BOOL modified, const RECT* changed)
{
    auto dc = LookupDc(hdc);
    if (!dc || dc->surfaceAccess <= 0)
    {
        return;
    }
    --dc->surfaceAccess;
    Target t;
    // The target is worked out again from the device context, so the bitmap selected at the
    // acquire must still be selected here for Begin and End to meet on the same one.
    AimAt(dc, t);
    if (!t.surface)
    {
        return;
    }
    if (modified && !t.readOnly)
    {
        // The pixel rules are restored before Release reports the change, so what follows sees
        // corrected pixels.
        Normalize(t.surface, t.mono, t.opaque, changed);
        // Only an access to overwrite leaves the black pending this long: the caller wrote
        // every pixel.
        if (t.bitmap)
        {
            t.bitmap->unwritten = false;
        }
    }
    Release(t, modified != FALSE);
}

BOOL GdiIsMonochrome(HDC hdc)
{
    auto dc = LookupDc(hdc);
    return dc && DcIsMono(*dc) ? TRUE : FALSE;
}

cairo_surface_t* GdiAcquireBitmapSurface(HBITMAP bitmap)
{
    auto bm = LookupBitmap(bitmap);
    if (!bm)
    {
        return nullptr;
    }
    // Must be paired with GdiReleaseBitmapSurface, which calls End. The surface still belongs to
    // the bitmap, so the caller must not destroy it.
    bm->Begin();
    cairo_surface_flush(bm->surface);
    return bm->surface;
}

void GdiReleaseBitmapSurface(HBITMAP bitmap, BOOL modified)
{
    auto bm = LookupBitmap(bitmap);
    // A release without an open access is ignored, except on a stock bitmap, where End still runs
    // but any change is reported as none.
    if (!bm || (bm->access <= 0 && !bm->stock))
    {
        return;
    }
    const bool write = modified && !bm->stock;
    if (write)
    {
        Normalize(bm->surface, bm->mono, bm->opaque);
    }
    bm->End(write);
}

cairo_region_t* GdiCopyClipRegion(HDC hdc)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return nullptr;
    }
    int w = 0, h = 0;
    SurfaceBounds(*dc, w, h);
    // The caller owns the returned region and must destroy it.
    return DrawRegion(*dc, w, h);
}

BOOL GdiClipCairo(HDC hdc, cairo_t* cr)
{
    cairo_region_t* r = GdiCopyClipRegion(hdc);
    if (!r || !cr)
    {
        if (r)
        {
            cairo_region_destroy(r);
        }
        return FALSE;
    }
    // The region's rectangles never overlap, so the fill rule does not matter.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The region is in device pixels, so the rectangles are added under the identity matrix and
    // the caller's matrix is put back afterwards. The caller's current path is lost.
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    const int n = cairo_region_num_rectangles(r);
    for (int i = 0; i < n; ++i)
    {
        cairo_rectangle_int_t rect;
        cairo_region_get_rectangle(r, i, &rect);
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    }
    cairo_region_destroy(r);
    // This narrows whatever clip cr already has. An empty region leaves an empty path, which clips
    // everything away.
    cairo_clip(cr);
    cairo_set_matrix(cr, &m);
    return TRUE;
}
