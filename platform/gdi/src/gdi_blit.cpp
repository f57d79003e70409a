// Block transfers (BitBlt, StretchBlt, PatBlt, AlphaBlend, TransparentBlt, StretchDIBits) and
// single pixels.
//
// Every transfer walks the destination's device pixels inside the clip, maps each pixel centre
// back through the destination's logical space to the source's, and samples the source pixel
// there. That one rule covers plain copies, stretching, mirroring and any map mode or world
// transform on either side.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_metafile_internal.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

using namespace gdi;

namespace
{

struct SrcView
{
    const uint8_t* data = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
    bool mono = false;
    bool opaque = false; // every pixel's alpha is 255 already
    cairo_matrix_t m; // logical to device
    bool hasBk = false;
    uint32_t bkRgb = 0; // the source's background colour, for colour to monochrome
};

enum class Op
{
    Rop,
    Alpha,
    Transparent,
};

struct Params
{
    Op op = Op::Rop;
    uint8_t rop = 0xCC;
    BLENDFUNCTION blend{};
    uint32_t keyRgb = 0;
};

inline bool RopUsesSource(uint8_t code)
{
    return ((code >> 2) ^ code) & 0x33;
}

inline bool RopUsesPattern(uint8_t code)
{
    return ((code >> 4) ^ code) & 0x0F;
}

// a * b / 255 rounded to the nearest integer, without a division.
inline uint32_t Mul255(uint32_t a, uint32_t b)
{
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

uint32_t BlendPixel(uint32_t s, uint32_t d, const BLENDFUNCTION& bf)
{
    const uint32_t sca = bf.SourceConstantAlpha;
    uint32_t out = 0;
    if (bf.AlphaFormat & AC_SRC_ALPHA)
    {
        // Premultiplied source: scale it by the constant alpha, then lay it over.
        const uint32_t sa = Mul255(s >> 24, sca);
        for (int shift = 0; shift < 32; shift += 8)
        {
            const uint32_t sc = shift == 24 ? sa : Mul255((s >> shift) & 0xFF, sca);
            const uint32_t v = std::min<uint32_t>(255, sc + Mul255((d >> shift) & 0xFF, 255 - sa));
            out |= v << shift;
        }
        return out;
    }
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t v = Mul255((s >> shift) & 0xFF, sca) + Mul255((d >> shift) & 0xFF, 255 - sca);
        out |= std::min<uint32_t>(255, v) << shift;
    }
    return out;
}

// a x b / 255 rounded, in each 16-bit lane (the same rounding as Mul255).
inline __m128i Mul255x8(__m128i a, __m128i b)
{
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// One row of BlendPixel with a premultiplied source, two pixels at a time: the same results,
// at the speed a whole page faded in a slideshow needs.
void BlendRowPremultiplied(uint32_t* out, const uint32_t* in, int n, uint32_t sca, bool opaque)
{
    const __m128i zero = _mm_setzero_si128(), constant = _mm_set1_epi16((short)sca), full = _mm_set1_epi16(255);
    const __m128i opaqueBits = _mm_set1_epi32(opaque ? (int)0xFF000000u : 0);
    int k = 0;
    for (; k + 2 <= n; k += 2)
    {
        const __m128i s = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + k)), zero);
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + k)), zero);
        // Each pixel's source scaled by the constant alpha; its alpha lane spread over the pixel.
        const __m128i scaled = Mul255x8(s, constant);
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(scaled, 0xFF), 0xFF);
        const __m128i v = _mm_add_epi16(scaled, Mul255x8(d, _mm_sub_epi16(full, alpha)));
        const __m128i packed = _mm_or_si128(_mm_packus_epi16(v, zero), opaqueBits);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), packed);
    }
    BLENDFUNCTION blend{AC_SRC_OVER, 0, (BYTE)sca, AC_SRC_ALPHA};
    for (; k < n; ++k)
    {
        const uint32_t blended = BlendPixel(in[k], out[k], blend);
        out[k] = opaque ? (blended | 0xFF000000u) : blended;
    }
}

// The destination's device rectangle (clipped) of a logical rectangle, as a region.
cairo_region_t* DestArea(const Dc& dc, const Target& t, const cairo_matrix_t& m, double x, double y, double w,
                         double h)
{
    double xs[4] = {x, x + w, x, x + w};
    double ys[4] = {y, y, y + h, y + h};
    for (int i = 0; i < 4; ++i)
    {
        cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
    }
    const auto [x0, x1] = std::minmax_element(xs, xs + 4);
    const auto [y0, y1] = std::minmax_element(ys, ys + 4);
    auto clampInt = [](double v)
    { return static_cast<int>(std::clamp<double>(v, -kCoordReach, kCoordReach)); };
    cairo_region_t* area = RectRegion(clampInt(std::floor(*x0)), clampInt(std::floor(*y0)),
                                      clampInt(std::ceil(*x1)), clampInt(std::ceil(*y1)));
    cairo_region_t* draw = DrawRegion(dc, t.width, t.height);
    cairo_region_intersect(area, draw);
    cairo_region_destroy(draw);
    return area;
}

bool IntegerTranslation(const cairo_matrix_t& m)
{
    return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) &&
           m.y0 == std::floor(m.y0);
}

// A plain copy between equal scales: whole rows at once. This is every double-buffered paint.
bool TryPlainCopy(Dc& dc, Target& t, const cairo_matrix_t& dm, double x, double y, double w, double h,
                  const SrcView* src, double sx, double sy, double sw, double sh, const Params& p)
{
    if (!src || p.op != Op::Rop || p.rop != 0xCC || src->mono != t.mono || w != sw || h != sh || w < 0 ||
        h < 0 || !IntegerTranslation(dm) || !IntegerTranslation(src->m) || x != std::floor(x) ||
        y != std::floor(y) || sx != std::floor(sx) || sy != std::floor(sy))
    {
        return false;
    }
    // The source's offset from the destination in device pixels, in double: caller coordinates
    // near the int limits must not wrap. Beyond kCoordReach no source pixel meets the surface.
    const double dOffX = (sx + src->m.x0) - (x + dm.x0), dOffY = (sy + src->m.y0) - (y + dm.y0);
    if (!(std::fabs(dOffX) < kCoordReach && std::fabs(dOffY) < kCoordReach))
    {
        return true;
    }
    const int offX = static_cast<int>(dOffX), offY = static_cast<int>(dOffY);
    cairo_region_t* area = DestArea(dc, t, dm, x, y, w, h);
    // Only where the source has pixels.
    cairo_region_t* source = RectRegion(-offX, -offY, src->width - offX, src->height - offY);
    cairo_region_intersect(area, source);
    cairo_region_destroy(source);
    // A new bitmap's pending black is skipped when the copy replaces every pixel.
    const cairo_rectangle_int_t whole{0, 0, t.width, t.height};
    const bool replacesAll = cairo_region_contains_rectangle(area, &whole) == CAIRO_REGION_OVERLAP_IN;
    if (!replacesAll)
    {
        EnsureWrittenBeside(t, area);
    }
    const int n = cairo_region_num_rectangles(area);
    for (int i = 0; i < n; ++i)
    {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(area, i, &r);
        const bool prefetch = RowsWantPrefetch(r.width, std::max(t.stride, src->stride));
        const bool makeOpaque = t.opaque && !src->opaque;
        if (!makeOpaque && r.x == 0 && offX == 0 && t.stride == src->stride &&
            static_cast<size_t>(r.width) * 4 == static_cast<size_t>(t.stride))
        {
            // Whole rows of two surfaces of one layout follow each other: one block copy, which
            // the library makes with stores that skip reading the destination first.
            std::memcpy(t.Row(r.y), src->data + static_cast<size_t>(r.y + offY) * src->stride,
                        static_cast<size_t>(r.height) * t.stride);
            continue;
        }
        for (int py = r.y; py < r.y + r.height; ++py)
        {
            uint32_t* __restrict out = t.Row(py) + r.x;
            const uint32_t* __restrict in =
                reinterpret_cast<const uint32_t*>(src->data + static_cast<size_t>(py + offY) * src->stride) +
                (r.x + offX);
            if (prefetch && py + kPrefetchRows < r.y + r.height)
            {
                PrefetchRow(out + static_cast<size_t>(kPrefetchRows) * (t.stride / 4), r.width, true);
                PrefetchRow(in + static_cast<size_t>(kPrefetchRows) * (src->stride / 4), r.width, false);
            }
            if (makeOpaque)
            {
                // Copied and made opaque in one pass over the row, in vectors of the baseline
                // instruction set (wider ones are split through memory).
                typedef uint32_t Pixels4 __attribute__((vector_size(16)));
                int k = 0;
                for (; k + 8 <= r.width; k += 8)
                {
                    Pixels4 a, b;
                    std::memcpy(&a, in + k, sizeof a);
                    std::memcpy(&b, in + k + 4, sizeof b);
                    a |= 0xFF000000u;
                    b |= 0xFF000000u;
                    std::memcpy(out + k, &a, sizeof a);
                    std::memcpy(out + k + 4, &b, sizeof b);
                }
                for (; k < r.width; ++k)
                {
                    out[k] = in[k] | 0xFF000000u;
                }
            }
            else
            {
                std::memcpy(out, in, static_cast<size_t>(r.width) * 4);
            }
        }
    }
    if (t.bitmap && replacesAll)
    {
        t.bitmap->unwritten = false;
    }
    cairo_region_destroy(area);
    return true;
}

// An alpha blend between equal scales (every icon drawn at its own size): the general loop's
// pixels, without its per-pixel mapping.
bool TryPlainBlend(Dc& dc, Target& t, const cairo_matrix_t& dm, double x, double y, double w, double h,
                   const SrcView* src, double sx, double sy, double sw, double sh, const Params& p)
{
    if (!src || p.op != Op::Alpha || src->mono || t.mono || w != sw || h != sh || w < 0 || h < 0 ||
        !IntegerTranslation(dm) || !IntegerTranslation(src->m) || x != std::floor(x) || y != std::floor(y) ||
        sx != std::floor(sx) || sy != std::floor(sy))
    {
        return false;
    }
    const double dOffX = (sx + src->m.x0) - (x + dm.x0), dOffY = (sy + src->m.y0) - (y + dm.y0);
    if (!(std::fabs(dOffX) < kCoordReach && std::fabs(dOffY) < kCoordReach))
    {
        return true;
    }
    EnsureWritten(t);
    const int offX = static_cast<int>(dOffX), offY = static_cast<int>(dOffY);
    cairo_region_t* area = DestArea(dc, t, dm, x, y, w, h);
    cairo_region_t* source = RectRegion(-offX, -offY, src->width - offX, src->height - offY);
    cairo_region_intersect(area, source);
    cairo_region_destroy(source);
    const bool plainOver = (p.blend.AlphaFormat & AC_SRC_ALPHA) && p.blend.SourceConstantAlpha == 255;
    const int n = cairo_region_num_rectangles(area);
    for (int i = 0; i < n; ++i)
    {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(area, i, &r);
        for (int py = r.y; py < r.y + r.height; ++py)
        {
            uint32_t* out = t.Row(py) + r.x;
            const uint32_t* in =
                reinterpret_cast<const uint32_t*>(src->data + static_cast<size_t>(py + offY) * src->stride) +
                (r.x + offX);
            if ((p.blend.AlphaFormat & AC_SRC_ALPHA) && !plainOver)
            {
                BlendRowPremultiplied(out, in, r.width, p.blend.SourceConstantAlpha, t.opaque);
                continue;
            }
            for (int k = 0; k < r.width; ++k)
            {
                // Laid over at full strength, a transparent pixel leaves the destination and an
                // opaque one replaces it: most of an icon's pixels are one or the other.
                const uint32_t s = in[k];
                const uint32_t blended = plainOver && s == 0             ? out[k]
                                         : plainOver && (s >> 24) == 0xFF ? s
                                                                           : BlendPixel(s, out[k], p.blend);
                out[k] = t.opaque ? (blended | 0xFF000000u) : blended;
            }
        }
    }
    cairo_region_destroy(area);
    return true;
}

bool Transfer(Dc& dc, Target& t, double x, double y, double w, double h, const SrcView* src, double sx,
              double sy, double sw, double sh, const Params& p)
{
    if (w == 0 || h == 0 || t.readOnly)
    {
        return true;
    }
    const cairo_matrix_t dm = DeviceMatrix(dc.st);
    if (TryPlainCopy(dc, t, dm, x, y, w, h, src, sx, sy, sw, sh, p))
    {
        return true;
    }
    if (TryPlainBlend(dc, t, dm, x, y, w, h, src, sx, sy, sw, sh, p))
    {
        return true;
    }
    EnsureWritten(t);
    cairo_matrix_t inv = dm;
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS)
    {
        return false;
    }
    const bool usePattern = p.op == Op::Rop && RopUsesPattern(p.rop);
    const bool useSource = src && (p.op != Op::Rop || RopUsesSource(p.rop));
    BrushSampler brush(dc, dc.st.brush.get(), t.mono);
    if (usePattern && brush.Null())
    {
        return true; // a null brush paints nothing
    }
    const uint32_t destBk = ArgbFromColorref(dc.st.bkColor);
    const uint32_t destText = ArgbFromColorref(dc.st.textColor);

    // Steps per destination pixel along a row.
    const double du = inv.xx / w, dv = inv.yx / h;
    double dsx = du * sw, dsy = dv * sh;
    if (useSource)
    {
        cairo_matrix_transform_distance(&src->m, &dsx, &dsy);
    }

    cairo_region_t* area = DestArea(dc, t, dm, x, y, w, h);
    // The operation is fixed for the whole transfer: one loop body per kind.
    auto rows = [&](auto kind)
    {
        constexpr Op kOp = decltype(kind)::value;
        const int n = cairo_region_num_rectangles(area);
        for (int i = 0; i < n; ++i)
        {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(area, i, &r);
            for (int py = r.y; py < r.y + r.height; ++py)
            {
                uint32_t* row = t.Row(py);
                // Position of the row's first pixel centre in the destination rectangle (u, v in
                // 0..1) and in the source's device space; both advance by fixed steps along the row.
                double lx = r.x + 0.5, ly = py + 0.5;
                cairo_matrix_transform_point(&inv, &lx, &ly);
                double u = (lx - x) / w, v = (ly - y) / h;
                double sdx = sx + u * sw, sdy = sy + v * sh;
                if (useSource)
                {
                    cairo_matrix_transform_point(&src->m, &sdx, &sdy);
                }
                for (int px = r.x; px < r.x + r.width; ++px, u += du, v += dv, sdx += dsx, sdy += dsy)
                {
                    if (!(u >= 0 && u < 1 && v >= 0 && v < 1))
                    {
                        continue;
                    }
                    uint32_t s = 0;
                    if (useSource)
                    {
                        if (!(sdx >= 0 && sdy >= 0 && sdx < src->width && sdy < src->height))
                        {
                            continue;
                        }
                        const size_t fx = static_cast<size_t>(sdx), fy = static_cast<size_t>(sdy);
                        s = reinterpret_cast<const uint32_t*>(src->data + fy * src->stride)[fx];
                        if (src->mono && !t.mono)
                        {
                            // Monochrome to colour: 0 is the text colour, 1 the background colour.
                            s = (s & 0xFFFFFFu) ? destBk : destText;
                        }
                        else if (!src->mono && t.mono)
                        {
                            // Colour to monochrome: the source's background colour becomes 1.
                            const bool one = src->hasBk ? (s & 0xFFFFFFu) == src->bkRgb : IsLightColor(s);
                            s = one ? 0xFFFFFFFFu : 0xFF000000u;
                        }
                    }
                    uint32_t out = 0;
                    if constexpr (kOp == Op::Rop)
                    {
                        uint32_t pat = 0;
                        if (usePattern && !brush.Sample(px, py, pat))
                        {
                            continue;
                        }
                        const uint32_t alpha = (!t.opaque && p.rop == 0xCC) ? (s & 0xFF000000u) : 0xFF000000u;
                        out = (Rop3(p.rop, pat, s, row[px]) & 0xFFFFFFu) | alpha;
                    }
                    else if constexpr (kOp == Op::Alpha)
                    {
                        out = BlendPixel(s, row[px], p.blend);
                    }
                    else
                    {
                        if ((s & 0xFFFFFFu) == p.keyRgb)
                        {
                            continue;
                        }
                        out = s;
                    }
                    if (t.opaque)
                    {
                        out |= 0xFF000000u;
                    }
                    row[px] = t.mono ? MonoPixel(out) : out;
                }
            }
        }
    };
    switch (p.op)
    {
    case Op::Rop:
        rows(std::integral_constant<Op, Op::Rop>{});
        break;
    case Op::Alpha:
        rows(std::integral_constant<Op, Op::Alpha>{});
        break;
    case Op::Transparent:
        rows(std::integral_constant<Op, Op::Transparent>{});
        break;
    }
    cairo_region_destroy(area);
    return true;
}

// Runs a transfer from one device context to another; the source is copied first when both
// draw on the same pixels.
bool DcTransfer(HDC dest, double x, double y, double w, double h, HDC source, double sx, double sy, double sw,
                double sh, const Params& p, bool needSource)
{
    auto dd = LookupDc(dest);
    if (!dd)
    {
        return false;
    }
    std::shared_ptr<Dc> sd;
    if (needSource)
    {
        sd = LookupDc(source);
        if (!sd)
        {
            return false;
        }
    }
    Target dt;
    if (!Acquire(dd, dt, true)) // Transfer writes a new bitmap's black unless it covers it
    {
        return false;
    }
    Target st;
    SrcView view;
    std::vector<uint8_t> copy;
    if (sd)
    {
        if (!Acquire(sd, st))
        {
            Release(dt, false);
            return false;
        }
        view.data = st.data;
        view.stride = st.stride;
        view.width = st.width;
        view.height = st.height;
        view.mono = st.mono;
        // A device-dependent bitmap keeps alpha 255 in its memory (the screen's pixels come from
        // the display and are not counted on).
        view.opaque = st.bitmap && st.opaque;
        view.m = DeviceMatrix(sd->st);
        view.hasBk = true;
        view.bkRgb = ArgbFromColorref(sd->st.bkColor) & 0xFFFFFFu;
        if (st.surface == dt.surface && st.data)
        {
            copy.assign(st.data, st.data + static_cast<size_t>(st.stride) * st.height);
            view.data = copy.data();
        }
    }
    const bool ok = Transfer(*dd, dt, x, y, w, h, sd ? &view : nullptr, sx, sy, sw, sh, p);
    if (sd)
    {
        Release(st, false);
    }
    Release(dt, ok);
    return ok;
}

} // namespace

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop)
{
    if (MetaBlt(dest, EMR_BITBLT, x, y, width, height, src, xSrc, ySrc, width, height, rop))
    {
        return TRUE;
    }
    return StretchBlt(dest, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL WINAPI StretchBlt(HDC dest, int xDest, int yDest, int destWidth, int destHeight, HDC src, int xSrc,
                       int ySrc, int srcWidth, int srcHeight, DWORD rop)
{
    if (MetaBlt(dest, EMR_STRETCHBLT, xDest, yDest, destWidth, destHeight, src, xSrc, ySrc, srcWidth, srcHeight,
                rop))
    {
        return TRUE;
    }
    Params p;
    p.op = Op::Rop;
    p.rop = static_cast<uint8_t>(rop >> 16);
    const bool needSource = RopUsesSource(p.rop);
    return DcTransfer(dest, xDest, yDest, destWidth, destHeight, src, xSrc, ySrc, srcWidth, srcHeight, p,
                      needSource)
               ? TRUE
               : FALSE;
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    Params p;
    p.op = Op::Rop;
    p.rop = static_cast<uint8_t>(rop >> 16);
    if (RopUsesSource(p.rop))
    {
        return FALSE;
    }
    if (MetaBlt(hdc, EMR_BITBLT, x, y, width, height, nullptr, 0, 0, 0, 0, rop))
    {
        return TRUE;
    }
    return DcTransfer(hdc, x, y, width, height, nullptr, 0, 0, 0, 0, p, false) ? TRUE : FALSE;
}

BOOL WINAPI AlphaBlend(HDC dest, int xDest, int yDest, int destWidth, int destHeight, HDC src, int xSrc,
                       int ySrc, int srcWidth, int srcHeight, BLENDFUNCTION blend)
{
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 || destWidth < 0 || destHeight < 0 ||
        srcWidth < 0 || srcHeight < 0)
    {
        return FALSE;
    }
    auto sd = LookupDc(src);
    if (!sd || !LookupDc(dest))
    {
        return FALSE;
    }
    // The source rectangle must lie within the source surface.
    int sw = 0, sh = 0;
    SurfaceBounds(*sd, sw, sh);
    const cairo_matrix_t m = DeviceMatrix(sd->st);
    double x0 = xSrc, y0 = ySrc, x1 = double(xSrc) + srcWidth, y1 = double(ySrc) + srcHeight;
    cairo_matrix_transform_point(&m, &x0, &y0);
    cairo_matrix_transform_point(&m, &x1, &y1);
    if (RoundCoord(std::min(x0, x1)) < 0 || RoundCoord(std::min(y0, y1)) < 0 ||
        RoundCoord(std::max(x0, x1)) > sw || RoundCoord(std::max(y0, y1)) > sh)
    {
        return FALSE;
    }
    const DWORD packed = blend.BlendOp | blend.BlendFlags << 8 | blend.SourceConstantAlpha << 16 |
                         static_cast<DWORD>(blend.AlphaFormat) << 24;
    if (MetaBlt(dest, EMR_ALPHABLEND, xDest, yDest, destWidth, destHeight, src, xSrc, ySrc, srcWidth, srcHeight,
                packed))
    {
        return TRUE;
    }
    Params p;
    p.op = Op::Alpha;
    p.blend = blend;
    return DcTransfer(dest, xDest, yDest, destWidth, destHeight, src, xSrc, ySrc, srcWidth, srcHeight, p,
                      true)
               ? TRUE
               : FALSE;
}

BOOL WINAPI TransparentBlt(HDC dest, int xDest, int yDest, int destWidth, int destHeight, HDC src, int xSrc,
                           int ySrc, int srcWidth, int srcHeight, UINT transparent)
{
    if (destWidth < 0 || destHeight < 0 || srcWidth < 0 || srcHeight < 0)
    {
        return FALSE;
    }
    if (MetaBlt(dest, EMR_TRANSPARENTBLT, xDest, yDest, destWidth, destHeight, src, xSrc, ySrc, srcWidth,
                srcHeight, transparent))
    {
        return TRUE;
    }
    Params p;
    p.op = Op::Transparent;
    p.keyRgb = ArgbFromColorref(transparent) & 0xFFFFFFu;
    return DcTransfer(dest, xDest, yDest, destWidth, destHeight, src, xSrc, ySrc, srcWidth, srcHeight, p,
                      true)
               ? TRUE
               : FALSE;
}

int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                         int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                         DWORD rop)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return 0;
    }
    if (MetaDib(hdc, xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth, srcHeight, bits, info, usage, rop))
    {
        return srcHeight == INT32_MIN ? INT32_MAX : std::abs(srcHeight);
    }
    Params p;
    p.op = Op::Rop;
    p.rop = static_cast<uint8_t>(rop >> 16);
    std::shared_ptr<Bitmap> bm;
    SrcView view;
    double sy = ySrc;
    if (RopUsesSource(p.rop))
    {
        bm = BitmapFromDib(info, bits, usage);
        if (!bm)
        {
            return 0;
        }
        view.data = cairo_image_surface_get_data(bm->surface);
        view.stride = cairo_image_surface_get_stride(bm->surface);
        view.width = bm->width;
        view.height = bm->height;
        cairo_matrix_init_identity(&view.m);
        // A bottom-up DIB counts its source rows from the bottom.
        if (info->bmiHeader.biHeight > 0)
        {
            sy = double(bm->height) - ySrc - srcHeight;
        }
    }
    Target t;
    if (!Acquire(dc, t))
    {
        return 0;
    }
    const bool ok = Transfer(*dc, t, xDest, yDest, destWidth, destHeight, bm ? &view : nullptr, xSrc, sy,
                             srcWidth, srcHeight, p);
    Release(t, ok);
    return ok ? (srcHeight == INT32_MIN ? INT32_MAX : std::abs(srcHeight)) : 0;
}

namespace
{
// The pixel at the logical point when the DC's drawing region holds it: visit(t, row, x) reads or
// writes it and gives the colour it answers (CLR_INVALID for none); the surface is kept changed
// when changes says so and a colour was answered.
template <class Visit> COLORREF AtPixel(HDC hdc, int x, int y, bool changes, Visit&& visit)
{
    auto dc = LookupDc(hdc);
    Target t;
    if (!Acquire(dc, t))
    {
        return CLR_INVALID;
    }
    POINT p{x, y};
    LPtoDP(hdc, &p, 1);
    COLORREF result = CLR_INVALID;
    cairo_region_t* area = DrawRegion(*dc, t.width, t.height);
    if (cairo_region_contains_point(area, p.x, p.y))
    {
        result = visit(t, t.Row(p.y)[p.x]);
    }
    cairo_region_destroy(area);
    Release(t, changes && result != CLR_INVALID);
    return result;
}
} // namespace

COLORREF WINAPI GetPixel(HDC hdc, int x, int y)
{
    return AtPixel(hdc, x, y, false,
                   [](Target&, uint32_t& pixel) -> COLORREF { return ColorrefFromArgb(pixel); });
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    if (MetaPixel(hdc, x, y, color))
    {
        return color & 0xFFFFFFu;
    }
    return AtPixel(hdc, x, y, true, [color](Target& t, uint32_t& pixel) -> COLORREF {
        if (t.readOnly)
        {
            return CLR_INVALID;
        }
        uint32_t v = ArgbFromColorref(color);
        if (t.mono)
        {
            v = MonoPixel(v);
        }
        pixel = v;
        return ColorrefFromArgb(v);
    });
}

BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color)
{
    return SetPixel(hdc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}
