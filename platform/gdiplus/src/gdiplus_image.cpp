// Images and bitmaps: pixels live in a cairo image surface (premultiplied ARGB32, or RGB24 for
// formats without alpha); other pixel formats are converted at LockBits and at the codecs. A 32-bit
// ARGB bitmap written pixel by pixel also keeps the straight-alpha pixels, which premultiplying
// would round.
#include "platform/gdiplus/src/gdiplus_internal.h"
#include <gdi_dib.h>

#include <gdi_surface.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace Gdiplus
{

using namespace detail;

// ---------------------------------------------------------------- surfaces and pixel formats

cairo_surface_t* detail::NewSurface(int width, int height, cairo_format_t format)
{
    // Both sides may be at most 131068 and the area at most 268435456 pixels, which is 1 GiB at
    // four bytes a pixel. The product is taken in long long because 131068 * 131068 does not fit
    // an int. So 20000 x 20000 is refused although each side is in range.
    if (width <= 0 || height <= 0 || width > 32767 * 4 || height > 32767 * 4 ||
        (long long)width * height > 256LL * 1024 * 1024)
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(format, width, height);
    // On failure cairo hands back a surface in an error state, not a null pointer, so the status
    // has to be asked. Turning that into nullptr lets callers test the pointer alone.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

bool detail::SurfaceOk(cairo_surface_t* s)
{
    return s && cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
}

// Returns the colour with straight alpha. The coordinates are not checked here: GetPixel tests
// them before it calls.
ARGB detail::ReadPixel(cairo_surface_t* s, int x, int y)
{
    // Drawing that cairo still holds back must reach memory before the pixels are read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    uint32_t p = reinterpret_cast<const uint32_t*>(data + (size_t)y * stride)[x];
    // The top byte of an RGB24 pixel is unused and may hold anything, so the colour is returned as
    // opaque without looking at it.
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) return p | 0xff000000;
    return Unpremultiply(p);
}

// Writes to the surface alone. A bitmap that has a straight-alpha copy must have that copy written
// as well, as SetPixel does, or the two disagree.
void detail::WritePixel(cairo_surface_t* s, int x, int y, ARGB argb)
{
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // An opaque surface takes the colour unscaled and drops the alpha: 0x80ff0000 is stored as
    // 0xffff0000 in RGB24, but as 0x80800000 in ARGB32.
    uint32_t v =
        cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 ? (argb | 0xff000000) : Premultiply(argb);
    reinterpret_cast<uint32_t*>(data + (size_t)y * stride)[x] = v;
    // Tells cairo that memory changed behind its back, so that it does not go on using anything it
    // has cached for this pixel.
    cairo_surface_mark_dirty_rectangle(s, x, y, 1, 1);
}

// These are the formats that ConvertToCairo and ConvertFromCairo have a case for. One added here
// needs a case in both: without it the first yields transparent pixels and the second leaves the
// destination unwritten.
bool detail::FormatSupported(PixelFormat format)
{
    switch (format)
    {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed:
    case PixelFormat16bppGrayScale:
    case PixelFormat16bppRGB555:
    case PixelFormat16bppRGB565:
    case PixelFormat16bppARGB1555:
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
    case PixelFormat48bppRGB:
    case PixelFormat64bppARGB:
    case PixelFormat64bppPARGB:
    case PixelFormat32bppCMYK:
        return true;
    default:
        return false;
    }
}

INT detail::StrideFor(PixelFormat format, INT width)
{
    // A row is rounded up to whole 32-bit words. Five pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 words, so 16 bytes. The bit count is long long so that a wide row cannot overflow
    // before the division.
    long long bits = (long long)GetPixelFormatSize(format) * width;
    return (INT)(((bits + 31) / 32) * 4);
}

namespace detail
{
namespace
{

uint32_t FromArgb(ARGB c)
{
    return Premultiply(c);
}

// Finds the palette entry with the smallest sum of squared differences over the four channels,
// alpha included. Grey 0x80 against black and white gives 3 * 128 * 128 = 49152 and 3 * 127 * 127
// = 48387, so white wins. On a tie the lower index stays, and an empty palette gives 0. The count
// keeps the index within what the pixel format can store.
BYTE NearestIndex(const std::vector<ARGB>& palette, ARGB c, int count)
{
    int best = 0;
    // Minus one means that no entry has been measured yet; zero would not do, as it is the
    // distance of an exact match.
    long long bestD = -1;
    int n = std::min<int>(count, (int)palette.size());
    for (int i = 0; i < n; ++i)
    {
        ARGB p = palette[i];
        long long d = 0;
        for (int shift = 0; shift < 32; shift += 8)
        {
            int a = (int)((p >> shift) & 0xff) - (int)((c >> shift) & 0xff);
            d += (long long)a * a;
        }
        if (bestD < 0 || d < bestD)
        {
            bestD = d;
            best = i;
        }
    }
    return (BYTE)best;
}

// Puts the value together from bytes, low byte first, so the pointer needs no 16-bit alignment.
uint16_t Rd16(const BYTE* p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

void Wr16(BYTE* p, uint16_t v)
{
    p[0] = (BYTE)v;
    p[1] = (BYTE)(v >> 8);
}

} // namespace
} // namespace detail

// Reads rows of any supported format and writes premultiplied ARGB32 words. Both strides are in
// bytes, although dst is a pointer to 32-bit words. The source stride may be negative, with src at
// the top row and later rows below it in memory. The caller flushes the surface before the call
// and marks it dirty afterwards.
void detail::ConvertToCairo(const BYTE* src, INT srcStride, PixelFormat format,
                            const std::vector<ARGB>& palette, uint32_t* dst, INT dstStride, INT width,
                            INT height)
{
    if (format == PixelFormat32bppARGB)
    {
        // The common case on its own: whole bitmaps locked to be coloured pixel by pixel.
        for (INT y = 0; y < height; ++y)
        {
            const BYTE* s = src + (ptrdiff_t)y * srcStride;
            uint32_t* d = reinterpret_cast<uint32_t*>(reinterpret_cast<BYTE*>(dst) + (ptrdiff_t)y * dstStride);
            for (INT x = 0; x < width; ++x)
            {
                // Premultiply without branches or divisions, so that the loop vectorises:
                // (t + 1 + (t >> 8)) >> 8 is t / 255 for every t below 65535, and a = 255 or 0
                // give the colour itself or 0 as the rounded form does.
                const uint32_t a = s[4 * x + 3];
                uint32_t out = a << 24;
                for (int k = 0; k < 3; k++)
                {
                    // Adding 127 makes the division by 255 round to nearest. A channel of 200 at
                    // alpha 128 gives t = 25727, and (25727 + 1 + 100) >> 8 = 100. The largest t
                    // is 255 * 255 + 127 = 65152, which is within the range the shortcut needs.
                    const uint32_t t = s[4 * x + k] * a + 127;
                    out |= ((t + 1 + (t >> 8)) >> 8) << (8 * k);
                }
                d[x] = out;
            }
        }
        return;
    }
    for (INT y = 0; y < height; ++y)
    {
        const BYTE* s = src + (ptrdiff_t)y * srcStride;
        uint32_t* d = reinterpret_cast<uint32_t*>(reinterpret_cast<BYTE*>(dst) + (ptrdiff_t)y * dstStride);
        for (INT x = 0; x < width; ++x)
        {
            ARGB c = 0;
            switch (format)
            {
            case PixelFormat1bppIndexed:
            {
                // The leftmost pixel is the highest bit of its byte: x = 10 reads bit 5 of byte 1.
                // An index that the palette does not reach falls back to black for 0 and white for
                // 1.
                int idx = (s[x >> 3] >> (7 - (x & 7))) & 1;
                c = idx < (int)palette.size() ? palette[idx] : (idx ? 0xffffffff : 0xff000000);
                break;
            }
            case PixelFormat4bppIndexed:
            {
                // Two pixels share a byte, the even one in the high half and the odd one in the
                // low half.
                int idx = (x & 1) ? (s[x >> 1] & 0x0f) : (s[x >> 1] >> 4);
                c = idx < (int)palette.size() ? palette[idx] : 0xff000000;
                break;
            }
            case PixelFormat8bppIndexed:
            {
                int idx = s[x];
                c = idx < (int)palette.size() ? palette[idx] : 0xff000000;
                break;
            }
            case PixelFormat16bppGrayScale:
            {
                // Only the high byte of the 16-bit grey is kept, as the surface has eight bits a
                // channel.
                BYTE g = (BYTE)(Rd16(s + 2 * x) >> 8);
                c = 0xff000000 | (g << 16) | (g << 8) | g;
                break;
            }
            case PixelFormat16bppRGB555:
            case PixelFormat16bppARGB1555:
            {
                uint16_t v = Rd16(s + 2 * x);
                // Multiplying by 255 / 31 spreads five bits over the full range, so that 31
                // becomes 255 exactly and 16 becomes 131. A plain shift would leave white at 248.
                BYTE r = (BYTE)(((v >> 10) & 31) * 255 / 31), g = (BYTE)(((v >> 5) & 31) * 255 / 31),
                     b = (BYTE)((v & 31) * 255 / 31);
                // The top bit is the alpha in ARGB1555 and is ignored in RGB555. A clear bit makes
                // the pixel wholly transparent, and premultiplying then wipes its colour too.
                BYTE a = (format == PixelFormat16bppARGB1555 && !(v & 0x8000)) ? 0 : 255;
                c = Color::MakeARGB(a, r, g, b);
                break;
            }
            case PixelFormat16bppRGB565:
            {
                uint16_t v = Rd16(s + 2 * x);
                c = Color::MakeARGB(255, (BYTE)(((v >> 11) & 31) * 255 / 31),
                                    (BYTE)(((v >> 5) & 63) * 255 / 63), (BYTE)((v & 31) * 255 / 31));
                break;
            }
            case PixelFormat24bppRGB:
                c = Color::MakeARGB(255, s[3 * x + 2], s[3 * x + 1], s[3 * x]);
                break;
            case PixelFormat32bppRGB:
                c = Color::MakeARGB(255, s[4 * x + 2], s[4 * x + 1], s[4 * x]);
                break;
            case PixelFormat32bppARGB:
                c = Color::MakeARGB(s[4 * x + 3], s[4 * x + 2], s[4 * x + 1], s[4 * x]);
                break;
            case PixelFormat32bppPARGB:
                // The pixel is premultiplied already, so it goes to the surface as it is. The
                // continue matters: falling through to the end of the loop would premultiply a
                // second time.
                d[x] = (uint32_t)s[4 * x] | ((uint32_t)s[4 * x + 1] << 8) | ((uint32_t)s[4 * x + 2] << 16) |
                       ((uint32_t)s[4 * x + 3] << 24);
                continue;
            case PixelFormat48bppRGB:
                // Channels are 16 bits, low byte first, in the order blue, green, red. The odd
                // offsets pick the high byte of each.
                c = Color::MakeARGB(255, s[6 * x + 5], s[6 * x + 3], s[6 * x + 1]);
                break;
            case PixelFormat64bppARGB:
                c = Color::MakeARGB(s[8 * x + 7], s[8 * x + 5], s[8 * x + 3], s[8 * x + 1]);
                break;
            case PixelFormat64bppPARGB:
                d[x] = ((uint32_t)s[8 * x + 1]) | ((uint32_t)s[8 * x + 3] << 8) |
                       ((uint32_t)s[8 * x + 5] << 16) | ((uint32_t)s[8 * x + 7] << 24);
                continue;
            case PixelFormat32bppCMYK:
            {
                // The bytes lie in the order cyan, magenta, yellow, black. Each ink darkens its
                // own channel and black darkens the three together: 0, 128, 255, 51 gives red 255
                // * 204 / 255 = 204, green 127 * 204 / 255 = 101 and blue 0.
                int cc = s[4 * x], m = s[4 * x + 1], yy = s[4 * x + 2], k = s[4 * x + 3];
                c = Color::MakeARGB(255, (BYTE)((255 - cc) * (255 - k) / 255),
                                    (BYTE)((255 - m) * (255 - k) / 255),
                                    (BYTE)((255 - yy) * (255 - k) / 255));
                break;
            }
            default:
                break;
            }
            d[x] = FromArgb(c);
        }
    }
}

// The way back from ConvertToCairo: takes premultiplied words and writes rows in the wanted
// format. Formats without alpha get the straight colour, not the darkened one, so 0x80800000
// becomes pure red in 24 bits. Strides are in bytes and the destination stride may be negative.
void detail::ConvertFromCairo(const uint32_t* src, INT srcStride, BYTE* dst, INT dstStride,
                              PixelFormat format, const std::vector<ARGB>& palette, INT width, INT height)
{
    if (format == PixelFormat32bppARGB)
    {
        for (INT y = 0; y < height; ++y)
        {
            const uint32_t* s =
                reinterpret_cast<const uint32_t*>(reinterpret_cast<const BYTE*>(src) + (ptrdiff_t)y * srcStride);
            BYTE* d = dst + (ptrdiff_t)y * dstStride;
            for (INT x = 0; x < width; ++x)
            {
                const uint32_t c = Unpremultiply(s[x]);
                // The destination can be a caller's buffer with no known alignment, hence memcpy
                // and not a 32-bit store.
                std::memcpy(d + 4 * x, &c, 4);
            }
        }
        return;
    }
    for (INT y = 0; y < height; ++y)
    {
        const uint32_t* s =
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const BYTE*>(src) + (ptrdiff_t)y * srcStride);
        BYTE* d = dst + (ptrdiff_t)y * dstStride;
        // Pixels smaller than a byte are set with OR below, so old bits in the row would show
        // through unless it is cleared first. The length is the smaller of the packed row and the
        // caller's stride, to keep the clearing from running into the next row.
        if (format == PixelFormat1bppIndexed || format == PixelFormat4bppIndexed)
            std::memset(d, 0,
                        (size_t)StrideFor(format, width) < (size_t)std::abs(dstStride)
                            ? (size_t)StrideFor(format, width)
                            : (size_t)std::abs(dstStride));
        for (INT x = 0; x < width; ++x)
        {
            uint32_t p = s[x];
            ARGB c = Unpremultiply(p);
            BYTE a = (BYTE)(c >> 24), r = (BYTE)(c >> 16), g = (BYTE)(c >> 8), b = (BYTE)c;
            switch (format)
            {
            case PixelFormat1bppIndexed:
                // Without a palette the bit means black or white. A nonzero index sets the pixel's
                // bit, highest bit first, to match the reading side.
                if (NearestIndex(palette.empty() ? std::vector<ARGB>{0xff000000, 0xffffffff} : palette, c, 2))
                    d[x >> 3] |= (BYTE)(0x80 >> (x & 7));
                break;
            case PixelFormat4bppIndexed:
            {
                BYTE idx = NearestIndex(palette, c, 16);
                // The even pixel goes into the high half: index 9 at x = 0 adds 0x90 to the byte.
                d[x >> 1] |= (x & 1) ? idx : (BYTE)(idx << 4);
                break;
            }
            case PixelFormat8bppIndexed:
                d[x] = NearestIndex(palette, c, 256);
                break;
            case PixelFormat16bppGrayScale:
            {
                // The weights add up to 1000, so white stays 255. Multiplying by 257 then repeats
                // the byte in both halves, 0xAB to 0xABAB, which takes 255 to 65535 and gives the
                // same value back when the high byte is read.
                int l = (r * 299 + g * 587 + b * 114) / 1000;
                Wr16(d + 2 * x, (uint16_t)(l * 257));
                break;
            }
            case PixelFormat16bppRGB555:
                // The low bits are cut off, not rounded. A red of 132 is stored as 16 and reads
                // back as 131.
                Wr16(d + 2 * x, (uint16_t)(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)));
                break;
            case PixelFormat16bppARGB1555:
                // One bit of alpha is all there is, so 128 and above count as opaque and anything
                // less as transparent.
                Wr16(d + 2 * x,
                     (uint16_t)((a >= 128 ? 0x8000 : 0) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)));
                break;
            case PixelFormat16bppRGB565:
                Wr16(d + 2 * x, (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)));
                break;
            case PixelFormat24bppRGB:
                d[3 * x] = b;
                d[3 * x + 1] = g;
                d[3 * x + 2] = r;
                break;
            case PixelFormat32bppRGB:
                d[4 * x] = b;
                d[4 * x + 1] = g;
                d[4 * x + 2] = r;
                d[4 * x + 3] = 0xff;
                break;
            case PixelFormat32bppARGB:
                d[4 * x] = b;
                d[4 * x + 1] = g;
                d[4 * x + 2] = r;
                d[4 * x + 3] = a;
                break;
            case PixelFormat32bppPARGB:
                // Taken from the surface's own word p and not from c, which avoids the rounding of
                // going to straight alpha and back.
                d[4 * x] = (BYTE)p;
                d[4 * x + 1] = (BYTE)(p >> 8);
                d[4 * x + 2] = (BYTE)(p >> 16);
                d[4 * x + 3] = (BYTE)(p >> 24);
                break;
            case PixelFormat48bppRGB:
                Wr16(d + 6 * x, (uint16_t)(b * 257));
                Wr16(d + 6 * x + 2, (uint16_t)(g * 257));
                Wr16(d + 6 * x + 4, (uint16_t)(r * 257));
                break;
            case PixelFormat64bppARGB:
                Wr16(d + 8 * x, (uint16_t)(b * 257));
                Wr16(d + 8 * x + 2, (uint16_t)(g * 257));
                Wr16(d + 8 * x + 4, (uint16_t)(r * 257));
                Wr16(d + 8 * x + 6, (uint16_t)(a * 257));
                break;
            case PixelFormat64bppPARGB:
                Wr16(d + 8 * x, (uint16_t)((p & 0xff) * 257));
                Wr16(d + 8 * x + 2, (uint16_t)(((p >> 8) & 0xff) * 257));
                Wr16(d + 8 * x + 4, (uint16_t)(((p >> 16) & 0xff) * 257));
                Wr16(d + 8 * x + 6, (uint16_t)((p >> 24) * 257));
                break;
            case PixelFormat32bppCMYK:
            {
                // Black takes the darkness that the three channels share, and the inks are scaled
                // to what remains. Red 204, green 102, blue 0 gives k = 51, cyan 0, magenta 102 *
                // 255 / 204 = 127 and yellow 255. For pure black k is 255 and the divisor would be
                // zero, so the inks are set to 0.
                int k = 255 - std::max({(int)r, (int)g, (int)b});
                int cc = k == 255 ? 0 : (255 - r - k) * 255 / (255 - k);
                int m = k == 255 ? 0 : (255 - g - k) * 255 / (255 - k);
                int yy = k == 255 ? 0 : (255 - b - k) * 255 / (255 - k);
                d[4 * x] = (BYTE)cc;
                d[4 * x + 1] = (BYTE)m;
                d[4 * x + 2] = (BYTE)yy;
                d[4 * x + 3] = (BYTE)k;
                break;
            }
            default:
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- ImageData

ImageData::~ImageData()
{
    // The surface and the frame list hold separate references, even where the active frame is the
    // surface, so both are released. The caller's memory behind userScan0 is not owned and is left
    // alone.
    if (surface) cairo_surface_destroy(surface);
    for (cairo_surface_t* f : frames)
        cairo_surface_destroy(f);
}

// Gives the surface to read from. Where the pixels live in caller memory that cairo cannot draw
// on, the whole picture is converted again on each call, since the caller may have changed it in
// between. Anything drawn on the surface without a Commit is therefore overwritten by the next
// call.
cairo_surface_t* ImageData::Source()
{
    if (!surface) return nullptr;
    if (userScan0 && !directUser)
    {
        cairo_surface_flush(surface);
        ConvertToCairo(userScan0, userStride, format, palette,
                       reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
                       cairo_image_surface_get_stride(surface), width, height);
        cairo_surface_mark_dirty(surface);
    }
    return surface;
}

// Gives the surface to draw on. Drawing would leave the straight-alpha copy out of date, so that
// goes first. Commit must follow once the drawing is done.
cairo_surface_t* ImageData::Target()
{
    DropStraight();
    return Source();
}

// Ends what Target began: the flush completes the drawing, and the result is converted back into
// the caller's memory where the surface is just a working copy. That writes the whole picture, not
// merely the part that was drawn.
void ImageData::Commit()
{
    if (!surface) return;
    DropStraight();
    cairo_surface_flush(surface);
    if (userScan0 && !directUser)
        ConvertFromCairo(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
                         cairo_image_surface_get_stride(surface), userScan0, userStride, format, palette,
                         width, height);
}

// A separate copy makes sense just for 32-bit straight ARGB on an alpha surface; other formats
// have no straight alpha of that precision to lose.
bool ImageData::KeepsStraight() const
{
    return type == ImageTypeBitmap && format == PixelFormat32bppARGB && surface &&
           cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
}

// Returns the top row of the straight-alpha pixels, or null if there are none. With make false a
// copy is returned if it exists but is not built, so plain reading costs no extra memory. The
// stride is set only when a pointer is returned.
BYTE* ImageData::StraightBits(INT* stride, bool make)
{
    if (!KeepsStraight()) return nullptr;
    // The caller's memory is in this very format, so it serves as the straight copy itself. Its
    // stride may be negative.
    if (userScan0 && !directUser)
    {
        *stride = userStride;
        return userScan0;
    }
    const size_t count = (size_t)width * height;
    // The copy counts only if it was made for the current surface and size. Code that swaps the
    // surface is thereby kept from reading the pixels of the old one.
    if (straightOf != surface || straight.size() != count)
    {
        if (!make) return nullptr;
        try
        {
            straight.resize(count);
        }
        catch (const std::bad_alloc&)
        {
            // Running out of memory is not an error here: callers take null as a cue to work on
            // the premultiplied surface instead.
            DropStraight();
            return nullptr;
        }
        cairo_surface_flush(surface);
        const BYTE* base = cairo_image_surface_get_data(surface);
        const int ss = cairo_image_surface_get_stride(surface);
        // The copy starts from what the surface holds, already rounded. Exact values are kept from
        // the first write onwards.
        for (INT y = 0; y < height; ++y)
        {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(base + (size_t)y * ss);
            for (INT x = 0; x < width; ++x)
                straight[(size_t)y * width + x] = Unpremultiply(row[x]);
        }
        straightOf = surface;
    }
    *stride = width * 4;
    return reinterpret_cast<BYTE*>(straight.data());
}

void ImageData::DropStraight()
{
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<ARGB>().swap(straight);
    straightOf = nullptr;
}

namespace detail
{
namespace
{

// Copies straight-alpha rows of one picture into a new picture's own copy.
void CopyStraight(ImageData& from, INT x, INT y, ImageData& to)
{
    INT stride = 0;
    const BYTE* src = from.StraightBits(&stride, false);
    // Nothing is copied unless the source has straight pixels, the target can keep them and the
    // region lies inside the source. The target then simply goes on with its surface alone, which
    // the caller has filled already.
    if (!src || !to.KeepsStraight() || x + to.width > from.width || y + to.height > from.height) return;
    try
    {
        to.straight.resize((size_t)to.width * to.height);
    }
    catch (const std::bad_alloc&)
    {
        to.DropStraight();
        return;
    }
    for (INT r = 0; r < to.height; ++r)
        std::memcpy(&to.straight[(size_t)r * to.width], src + (ptrdiff_t)(y + r) * stride + 4 * (ptrdiff_t)x,
                    (size_t)to.width * 4);
    // Set last, once the rows are in place, because this is what makes StraightBits accept the
    // copy.
    to.straightOf = to.surface;
}

cairo_surface_t* CopySurface(cairo_surface_t* src)
{
    if (!src) return nullptr;
    cairo_surface_flush(src);
    cairo_surface_t* s = NewSurface(cairo_image_surface_get_width(src), cairo_image_surface_get_height(src),
                                    cairo_image_surface_get_format(src));
    if (!s) return nullptr;
    cairo_t* cr = cairo_create(s);
    // SOURCE carries the alpha over as it is instead of blending with what is in the target.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// Makes a frame of a maker's the active one. What was drawn on the active frame stays while it is
// selected, and goes when another is: its pixels are written over unless something else holds them.
Status SelectMadeFrame(ImageData& d, UINT index)
{
    // Selecting the frame that is already active must not paint it again, or drawing done on it
    // would be lost.
    if (index == d.activeFrame && d.surface) return Ok;
    FrameMaker& maker = *d.frameMaker;
    INT w = maker.Width(), h = maker.Height();
    cairo_surface_t* s = d.surface;
    // The old surface may be painted over only if nobody else refers to it and it has the right
    // size and format. A second reference means that someone still relies on its pixels.
    bool reuse = s && cairo_surface_get_reference_count(s) == 1 &&
                 cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 && d.width == w && d.height == h;
    if (!reuse && !(s = NewSurface(w, h))) return OutOfMemory;
    // The size and index below change only after the frame has been painted. With a fresh surface,
    // a failure leaves the old picture as it was.
    Status status = maker.Paint(index, s);
    // Done even when painting failed, since the reused surface may have been partly written and
    // the straight copy no longer matches it.
    if (reuse) d.DropStraight();
    if (status != Ok)
    {
        if (!reuse) cairo_surface_destroy(s);
        return status;
    }
    if (!reuse)
    {
        if (d.surface) cairo_surface_destroy(d.surface);
        d.surface = s;
    }
    d.width = w;
    d.height = h;
    d.activeFrame = index;
    return Ok;
}

cairo_format_t SurfaceFormatFor(PixelFormat format)
{
    // Indexed formats get alpha as well, because palette entries are ARGB and may be transparent.
    if (IsAlphaPixelFormat(format) || IsIndexedPixelFormat(format)) return CAIRO_FORMAT_ARGB32;
    return CAIRO_FORMAT_RGB24;
}

} // namespace
} // namespace detail

// Makes a copy that owns its pixels. The caller's memory and the lock state are not carried over,
// so a bitmap built on caller memory becomes an ordinary one.
std::unique_ptr<ImageData> ImageData::CloneData() const
{
    auto d = std::make_unique<ImageData>();
    d->type = type;
    d->status = status;
    d->width = width;
    d->height = height;
    d->format = format;
    d->rawFormat = rawFormat;
    d->dpiX = dpiX;
    d->dpiY = dpiY;
    d->flags = flags;
    d->palette = palette;
    d->frameDimension = frameDimension;
    d->activeFrame = activeFrame;
    d->meta = CloneMetaPicture(meta);
    if (surface)
    {
        // Source() may have to refresh the surface from the caller's memory, which is a change to
        // an object that is const here.
        ImageData* self = const_cast<ImageData*>(this);
        d->surface = CopySurface(self->Source());
        if (!d->surface) d->status = OutOfMemory;
    }
    // If the active frame is also the surface, the copy keeps that sharing by taking a reference.
    // Otherwise drawing on the clone would be missing when the same frame is selected again, and
    // RotateFlip would not find the frame to replace.
    for (cairo_surface_t* f : frames)
        d->frames.push_back(f == surface ? cairo_surface_reference(d->surface) : CopySurface(f));
    if (frameMaker) d->frameMaker = frameMaker->Clone();
    // Comes last because it checks the clone's type, format, size and surface, which have to be
    // set by then.
    if (d->surface) CopyStraight(*const_cast<ImageData*>(this), 0, 0, *d);
    return d;
}

// ---------------------------------------------------------------- Image

Image::Image() : data_(std::make_unique<ImageData>()) {}

// Even null data leaves a usable object, so other methods can follow data_ without a test. The
// decoder's status becomes the last result.
Image::Image(std::unique_ptr<ImageData> data) : data_(std::move(data))
{
    if (!data_) data_ = std::make_unique<ImageData>();
    lastResult_ = data_->status;
}

Image::Image(const WCHAR* filename, BOOL) : data_(std::make_unique<ImageData>())
{
    std::vector<BYTE> bytes;
    if (!filename || !ReadWholeFile(filename, bytes))
    {
        // A missing name and an unreadable file are told apart: InvalidParameter for the first,
        // FileNotFound for the second.
        data_->status = filename ? FileNotFound : InvalidParameter;
        lastResult_ = data_->status;
        return;
    }
    Status why = Ok;
    // On failure the blank data made in the initialiser stays and takes the decoder's reason.
    std::unique_ptr<ImageData> d = DecodeImage(bytes.data(), bytes.size(), &why);
    if (d)
        data_ = std::move(d);
    else
        data_->status = why;
    lastResult_ = data_->status;
}

Image::~Image() = default;

GDIPLUS_LAST_STATUS(Image)

Image* Image::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement)
{
    // The temporary does the loading and then gives up its data. The result is not null when
    // loading fails: the new object carries the failed status, and the caller has to ask for it.
    Image probe(filename, useEmbeddedColorManagement);
    return new Bitmap(std::move(probe.data_));
}

Image* Image::FromMemory(const BYTE* data, size_t size)
{
    // This is what null or empty input reports, as the decoder is not called for it.
    Status why = UnknownImageFormat;
    std::unique_ptr<ImageData> d = data && size ? DecodeImage(data, size, &why) : nullptr;
    if (!d)
    {
        d = std::make_unique<ImageData>();
        d->status = why;
    }
    return new Bitmap(std::move(d));
}

Image* Image::Clone()
{
    // While locked, written pixels are still in the lock buffer and would be missing from a copy.
    if (data_->locked)
    {
        SetStatus(WrongState);
        return nullptr;
    }
    return new Bitmap(data_->CloneData());
}

Status Image::Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* encoderParams)
{
    if (!filename || !clsidEncoder) return SetStatus(InvalidParameter);
    if (data_->status != Ok) return SetStatus(data_->status);
    if (data_->locked) return SetStatus(WrongState);
    // The picture is encoded in memory first and the file is written only when that has succeeded,
    // so an encoder error does not touch an existing file.
    std::vector<BYTE> out;
    Status s = EncodeImage(*data_, *clsidEncoder, encoderParams, out);
    if (s != Ok) return SetStatus(s);
    if (!WriteWholeFile(filename, out)) return SetStatus(Win32Error);
    return Ok;
}

ImageType Image::GetType() const
{
    return data_->status == Ok ? data_->type : ImageTypeUnknown;
}

UINT Image::GetWidth()
{
    return (UINT)data_->width;
}

UINT Image::GetHeight()
{
    return (UINT)data_->height;
}

REAL Image::GetHorizontalResolution()
{
    return data_->dpiX;
}

REAL Image::GetVerticalResolution()
{
    return data_->dpiY;
}

UINT Image::GetFlags()
{
    // Worked out in a local on each call and not stored, so the alpha and colour space bits follow
    // the pixel format.
    UINT f = data_->flags;
    if (data_->type == ImageTypeBitmap)
    {
        if (IsAlphaPixelFormat(data_->format)) f |= ImageFlagsHasAlpha;
        const UINT spaces = ImageFlagsColorSpaceRGB | ImageFlagsColorSpaceCMYK | ImageFlagsColorSpaceGRAY |
                            ImageFlagsColorSpaceYCBCR | ImageFlagsColorSpaceYCCK;
        // A decoder that knows the stored colour space has said so; others follow the pixels.
        if (!(f & spaces))
        {
            if (data_->format == PixelFormat32bppCMYK)
                f |= ImageFlagsColorSpaceCMYK;
            else if (data_->format == PixelFormat16bppGrayScale)
                f |= ImageFlagsColorSpaceGRAY;
            else
                f |= ImageFlagsColorSpaceRGB;
        }
    }
    return f;
}

PixelFormat Image::GetPixelFormat()
{
    return data_->format;
}

Status Image::GetRawFormat(GUID* format)
{
    if (!format) return SetStatus(InvalidParameter);
    *format = data_->rawFormat;
    return Ok;
}

Status Image::GetBounds(RectF* srcRect, Unit* srcUnit)
{
    if (!srcRect || !srcUnit) return SetStatus(InvalidParameter);
    *srcRect = RectF(0, 0, (REAL)data_->width, (REAL)data_->height);
    *srcUnit = UnitPixel;
    return Ok;
}

Status Image::GetPhysicalDimension(SizeF* size)
{
    if (!size) return SetStatus(InvalidParameter);
    // The size is given in pixels, the same as GetBounds; the resolution plays no part.
    size->Width = (REAL)data_->width;
    size->Height = (REAL)data_->height;
    return Ok;
}

INT Image::GetPaletteSize()
{
    size_t n = data_->palette.size();
    // The structure already has room for one entry, so n entries need n - 1 more. With 256 colours
    // that is 255 * 4 = 1020 bytes on top of the structure; none and one need just the structure.
    return (INT)(sizeof(ColorPalette) + (n > 1 ? (n - 1) * sizeof(ARGB) : 0));
}

Status Image::GetPalette(ColorPalette* palette, INT size)
{
    // The caller's size must cover the whole palette, as the loop below writes past the declared
    // end of the structure.
    if (!palette || size < GetPaletteSize()) return SetStatus(InvalidParameter);
    palette->Flags = 0;
    palette->Count = (UINT)data_->palette.size();
    for (size_t i = 0; i < data_->palette.size(); ++i)
    {
        palette->Entries[i] = data_->palette[i];
        if ((data_->palette[i] >> 24) != 0xff) palette->Flags |= PaletteFlagsHasAlpha;
    }
    return Ok;
}

Status Image::SetPalette(const ColorPalette* palette)
{
    // An index is one byte at most, so no format can use more than 256 entries.
    if (!palette || palette->Count > 256) return SetStatus(InvalidParameter);
    data_->palette.assign(palette->Entries, palette->Entries + palette->Count);
    return Ok;
}

Status Image::RotateFlip(RotateFlipType rotateFlipType)
{
    ImageData& d = *data_;
    if (d.type != ImageTypeBitmap || !d.surface)
        return SetStatus(d.status != Ok ? d.status : InvalidParameter);
    if (d.locked) return SetStatus(WrongState);
    // The low two bits count clockwise quarter turns and bit 4 asks for a horizontal flip. A
    // vertical flip has no bit of its own: RotateNoneFlipY is 6, a half turn followed by a
    // horizontal flip.
    int rot = rotateFlipType & 3;
    bool flipX = (rotateFlipType & 4) != 0;
    int w = d.width, h = d.height;
    int nw = (rot & 1) ? h : w, nh = (rot & 1) ? w : h;
    cairo_surface_t* src = d.Source();
    cairo_surface_t* dst = NewSurface(nw, nh, cairo_image_surface_get_format(src));
    if (!dst) return SetStatus(OutOfMemory);
    cairo_t* cr = cairo_create(dst);
    cairo_matrix_t m;
    // Rotation (clockwise) first, then the horizontal flip.
    switch (rot)
    {
    case 1:
        // Maps (x, y) to (h - y, x), so the top left corner goes to the top right. The offsets in
        // these matrices shift the turned picture back to non-negative coordinates.
        cairo_matrix_init(&m, 0, 1, -1, 0, h, 0);
        break;
    case 2:
        cairo_matrix_init(&m, -1, 0, 0, -1, w, h);
        break;
    case 3:
        cairo_matrix_init(&m, 0, -1, 1, 0, 0, w);
        break;
    default:
        cairo_matrix_init_identity(&m);
        break;
    }
    if (flipX)
    {
        cairo_matrix_t f;
        // The mirror uses the new width, because it acts on the picture after the turn.
        cairo_matrix_init(&f, -1, 0, 0, 1, nw, 0);
        m = Then(m, f);
    }
    cairo_set_matrix(cr, &m);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, src, 0, 0);
    // Pixels land exactly on pixels here, so nearest sampling moves them without blending
    // neighbours.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dst);
    // The straight copy still has the old layout.
    d.DropStraight();
    if (d.userScan0)
    {
        // Caller memory keeps its size: the bitmap takes pixels of its own from now on.
        d.userScan0 = nullptr;
        d.directUser = false;
    }
    // The frame list must get the turned picture as well, or selecting this frame again would
    // bring back the old one. The comparison needs the old d.surface, so the loop runs before that
    // is released. The list takes a reference of its own, and d.surface keeps the one from
    // creation.
    for (cairo_surface_t*& f : d.frames)
        if (f == d.surface)
        {
            cairo_surface_destroy(f);
            f = cairo_surface_reference(dst);
        }
    cairo_surface_destroy(d.surface);
    d.surface = dst;
    d.width = nw;
    d.height = nh;
    // After a quarter turn the horizontal resolution belongs to the vertical side. A half turn
    // changes nothing.
    if (rot & 1) std::swap(d.dpiX, d.dpiY);
    return Ok;
}

UINT Image::GetFrameDimensionsCount()
{
    return data_->type == ImageTypeBitmap ? 1 : 0;
}

Status Image::GetFrameDimensionsList(GUID* dimensionIDs, UINT count)
{
    if (!dimensionIDs || count < 1 || data_->type != ImageTypeBitmap) return SetStatus(InvalidParameter);
    dimensionIDs[0] = data_->FrameCount() == 0 ? FrameDimensionPage : data_->frameDimension;
    return Ok;
}

UINT Image::GetFrameCount(const GUID* dimensionID)
{
    if (!dimensionID || data_->type != ImageTypeBitmap) return 0;
    UINT count = data_->FrameCount();
    // A bitmap without a frame list counts as one page. GetFrameDimensionsList names the dimension
    // by the same rule, and the two must stay in step, because an ID that does not match gets a
    // count of 0.
    GUID dim = count == 0 ? FrameDimensionPage : data_->frameDimension;
    if (*dimensionID != dim) return 0;
    return count == 0 ? 1 : count;
}

Status Image::SelectActiveFrame(const GUID* dimensionID, UINT frameIndex)
{
    // A wrong dimension gives a count of 0, so this one comparison rejects both a bad ID and an
    // index that is too high.
    if (!dimensionID || GetFrameCount(dimensionID) <= frameIndex) return SetStatus(InvalidParameter);
    if (data_->frameMaker) return SetStatus(SelectMadeFrame(*data_, frameIndex));
    // A picture with one frame has just index 0 to select, and it is active already.
    if (data_->frames.empty()) return Ok;
    cairo_surface_t* f = data_->frames[frameIndex];
    data_->DropStraight();
    // Releasing before taking the new reference works even if the frame is already the surface,
    // since the list holds a reference too. The surface is shared with the list and not copied, so
    // drawing on such a frame is still there after switching away and back.
    if (data_->surface) cairo_surface_destroy(data_->surface);
    data_->surface = cairo_surface_reference(f);
    data_->width = cairo_image_surface_get_width(f);
    data_->height = cairo_image_surface_get_height(f);
    data_->activeFrame = frameIndex;
    return Ok;
}

Image* Image::GetThumbnailImage(UINT thumbWidth, UINT thumbHeight, GetThumbnailImageAbort, VOID*)
{
    // Two zeros ask for the default of 120 x 120. A single zero is an error, as the other side is
    // not worked out from the picture's proportions.
    if (thumbWidth == 0 && thumbHeight == 0) thumbWidth = thumbHeight = 120;
    if (thumbWidth == 0 || thumbHeight == 0)
    {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    Bitmap* b = new Bitmap((INT)thumbWidth, (INT)thumbHeight, PixelFormat32bppARGB);
    Graphics g(b);
    g.SetInterpolationMode(InterpolationModeHighQualityBilinear);
    g.DrawImage(this, 0, 0, (INT)thumbWidth, (INT)thumbHeight);
    return b;
}

// ---------------------------------------------------------------- Bitmap

Bitmap::Bitmap(std::unique_ptr<ImageData> data) : Image(std::move(data)) {}

Bitmap::Bitmap(const WCHAR* filename, BOOL useEmbeddedColorManagement)
    : Image(filename, useEmbeddedColorManagement)
{
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format) : Image()
{
    // Constructors cannot return a status, so a failure is left in both data_ and the last result
    // for the caller to check.
    if (width <= 0 || height <= 0 || !FormatSupported(format))
    {
        data_->status = InvalidParameter;
        lastResult_ = InvalidParameter;
        return;
    }
    data_->type = ImageTypeBitmap;
    data_->width = width;
    data_->height = height;
    data_->format = format;
    data_->rawFormat = ImageFormatMemoryBMP;
    data_->surface = NewSurface(width, height, SurfaceFormatFor(format));
    if (IsIndexedPixelFormat(format))
    {
        // Greys (or black and white) until a palette is set.
        int n = 1 << GetPixelFormatSize(format);
        // Spreads the entries evenly from black to white: with 16 colours entry 5 is 5 * 255 / 15
        // = 85, and with 256 each entry is its own index.
        for (int i = 0; i < n; ++i)
        {
            BYTE v = (BYTE)(n == 2 ? (i ? 255 : 0) : i * 255 / (n - 1));
            data_->palette.push_back(Color::MakeARGB(255, v, v, v));
        }
    }
    if (!data_->surface)
    {
        data_->status = OutOfMemory;
        lastResult_ = OutOfMemory;
    }
}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0)
    : Bitmap(width, height, format)
{
    // Without memory from the caller this is an ordinary bitmap, and the stride is not looked at.
    if (data_->status != Ok || !scan0) return;
    INT minStride = StrideFor(format, width);
    // The stride may be negative for rows stored bottom up, so its size is compared without the
    // sign. It must hold a full row and be a multiple of 4.
    if (std::abs(stride) < minStride || (stride % 4) != 0)
    {
        data_->status = InvalidParameter;
        lastResult_ = InvalidParameter;
        return;
    }
    // The memory stays the caller's and is read and written for as long as it is attached, so it
    // must outlive that use.
    data_->userScan0 = scan0;
    data_->userStride = stride;
    // With a negative stride the bitmap goes the other way: the surface made above stays as a
    // working copy, filled by Source() and written back by Commit().
    if ((format == PixelFormat32bppPARGB || format == PixelFormat32bppRGB) && stride > 0)
    {
        // The caller's memory is cairo's own layout: draw on it directly.
        cairo_surface_t* s = cairo_image_surface_create_for_data(
            scan0, format == PixelFormat32bppPARGB ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height,
            stride);
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(data_->surface);
            data_->surface = s;
            data_->directUser = true;
            return;
        }
        cairo_surface_destroy(s);
    }
}

Bitmap::Bitmap(INT width, INT height, Graphics* target) : Bitmap(width, height, PixelFormat32bppARGB)
{
    // Only the resolution is taken from the target. The new bitmap starts empty, in 32-bit ARGB.
    if (target && data_->status == Ok)
    {
        data_->dpiX = target->GetDpiX();
        data_->dpiY = target->GetDpiY();
    }
}

Bitmap::Bitmap(HBITMAP hbm, HPALETTE) : Image()
{
    BITMAP bm{};
    if (!hbm || !GetObjectW(hbm, sizeof(bm), &bm))
    {
        data_->status = InvalidParameter;
        lastResult_ = InvalidParameter;
        return;
    }
    cairo_surface_t* src = GdiAcquireBitmapSurface(hbm);
    if (!src)
    {
        data_->status = InvalidParameter;
        lastResult_ = InvalidParameter;
        return;
    }
    data_->type = ImageTypeBitmap;
    data_->width = cairo_image_surface_get_width(src);
    data_->height = cairo_image_surface_get_height(src);
    // The bitmap's pixels as opaque colour, as from any device bitmap.
    data_->format = PixelFormat32bppRGB;
    data_->rawFormat = ImageFormatMemoryBMP;
    data_->surface = NewSurface(data_->width, data_->height, CAIRO_FORMAT_RGB24);
    if (data_->surface)
    {
        cairo_surface_flush(src);
        const BYTE* sp = cairo_image_surface_get_data(src);
        int ss = cairo_image_surface_get_stride(src);
        BYTE* dp = cairo_image_surface_get_data(data_->surface);
        int ds = cairo_image_surface_get_stride(data_->surface);
        for (int y = 0; y < data_->height; ++y)
        {
            const uint32_t* s = reinterpret_cast<const uint32_t*>(sp + (size_t)y * ss);
            uint32_t* d = reinterpret_cast<uint32_t*>(dp + (size_t)y * ds);
            // Division by the alpha brings back the full colour before it is made opaque; setting
            // the top byte alone would leave half-transparent pixels too dark.
            for (int x = 0; x < data_->width; ++x)
                d[x] = Unpremultiply(s[x]) | 0xff000000;
        }
        cairo_surface_mark_dirty(data_->surface);
    }
    else
    {
        data_->status = OutOfMemory;
        lastResult_ = OutOfMemory;
    }
    // Also reached when the surface could not be made, so that each successful acquire is matched
    // by a release.
    GdiReleaseBitmapSurface(hbm, FALSE);
}

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement)
{
    // A failed load gives an object with an error status, not null.
    return new Bitmap(filename, useEmbeddedColorManagement);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP hbm, HPALETTE hpal)
{
    return new Bitmap(hbm, hpal);
}

Bitmap* Bitmap::Clone(const Rect& rect, PixelFormat format)
{
    // The integers pass through REAL and back without loss: a float is exact up to 16777216, far
    // above the largest side a bitmap can have.
    return Clone((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height, format);
}

Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format)
{
    return Clone((REAL)x, (REAL)y, (REAL)width, (REAL)height, format);
}

Bitmap* Bitmap::Clone(const RectF& rect, PixelFormat format)
{
    return Clone(rect.X, rect.Y, rect.Width, rect.Height, format);
}

Bitmap* Bitmap::Clone(REAL x, REAL y, REAL width, REAL height, PixelFormat format)
{
    ImageData& d = *data_;
    // Fractions are cut off towards zero, so x = 1.9 starts at column 1 and a width of 2.9 gives 2
    // columns.
    INT ix = (INT)x, iy = (INT)y, iw = (INT)width, ih = (INT)height;
    // The region must lie wholly inside the bitmap. It is not clipped to fit.
    if (d.type != ImageTypeBitmap || !d.surface || ix < 0 || iy < 0 || iw <= 0 || ih <= 0 ||
        ix + iw > d.width || iy + ih > d.height)
    {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    if (format == PixelFormatDontCare) format = d.format;
    Bitmap* b = new Bitmap(iw, ih, format);
    if (b->data_->status != Ok)
    {
        SetStatus(b->data_->status);
        delete b;
        return nullptr;
    }
    // The source's palette is used only between indexed formats. Going from true colour to indexed
    // keeps the greys that the constructor made.
    b->data_->palette =
        IsIndexedPixelFormat(format) && IsIndexedPixelFormat(d.format) ? d.palette : b->data_->palette;
    b->data_->dpiX = d.dpiX;
    b->data_->dpiY = d.dpiY;
    cairo_t* cr = cairo_create(b->data_->surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The negative offset brings the source pixel (ix, iy) to the origin of the copy.
    cairo_set_source_surface(cr, d.Source(), -ix, -iy);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(b->data_->surface);
    if (IsIndexedPixelFormat(format))
    {
        // Snap to the palette as the indexed pixels would store them.
        std::vector<BYTE> tmp((size_t)StrideFor(format, iw) * ih);
        cairo_surface_t* s = b->data_->surface;
        ConvertFromCairo(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)),
                         cairo_image_surface_get_stride(s), tmp.data(), StrideFor(format, iw), format,
                         b->data_->palette, iw, ih);
        ConvertToCairo(tmp.data(), StrideFor(format, iw), format, b->data_->palette,
                       reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)),
                       cairo_image_surface_get_stride(s), iw, ih);
        cairo_surface_mark_dirty(s);
    }
    // Painting took the premultiplied pixels, so the exact ones are copied separately. Does
    // nothing unless both bitmaps keep straight alpha.
    CopyStraight(d, ix, iy, *b->data_);
    return b;
}

namespace
{
// One spare lock buffer per thread. A picture coloured on every paint locks the same large
// bitmap again and again: reusing the pages spares mapping and faulting in fresh ones each time.
constexpr size_t kSpareLockLimit = 128u << 20;
std::vector<BYTE>& SpareLockBuffer()
{
    thread_local std::vector<BYTE> spare;
    return spare;
}
} // namespace

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData)
{
    ImageData& d = *data_;
    if (!lockedBitmapData || d.type != ImageTypeBitmap || !d.surface || !FormatSupported(format))
        return SetStatus(InvalidParameter);
    // One lock at a time: there is a single buffer and a single set of lock details for each
    // bitmap.
    if (d.locked) return SetStatus(WrongState);
    Rect r = rect ? *rect : Rect(0, 0, d.width, d.height);
    if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || r.X + r.Width > d.width ||
        r.Y + r.Height > d.height)
        return SetStatus(InvalidParameter);
    // The rows are as long as the locked rectangle needs, not as long as the bitmap's own.
    INT stride = StrideFor(format, r.Width);
    BYTE* scan0;
    bool user = (flags & ImageLockModeUserInputBuf) != 0;
    if (user)
    {
        // The caller's stride may be negative, but its rows have to be long enough for the
        // rectangle in the requested format.
        if (!lockedBitmapData->Scan0 || std::abs(lockedBitmapData->Stride) < stride)
            return SetStatus(InvalidParameter);
        scan0 = static_cast<BYTE*>(lockedBitmapData->Scan0);
        stride = lockedBitmapData->Stride;
    }
    else
    {
        const size_t need = (size_t)stride * r.Height;
        // The spare is taken if it is large enough and no more than about twice the need. A lock
        // of 10 MB accepts one of up to 20 MB, while a small lock does not tie up a huge buffer.
        if (SpareLockBuffer().size() >= need && SpareLockBuffer().size() / 2 <= need)
            d.lockBuffer.swap(SpareLockBuffer());
        else
            d.lockBuffer.assign(need, 0);
        // A buffer to be written only starts out zero, as a fresh one did.
        if (!(flags & ImageLockModeRead)) std::memset(d.lockBuffer.data(), 0, need);
        scan0 = d.lockBuffer.data();
    }
    INT straightStride = 0;
    // If exact pixels exist they are handed out as they are, so what was written comes back
    // unchanged. A read does not create them.
    const BYTE* straight = format == PixelFormat32bppARGB ? d.StraightBits(&straightStride, false) : nullptr;
    if ((flags & ImageLockModeRead) && straight)
    {
        for (INT y = 0; y < r.Height; ++y)
            std::memcpy(scan0 + (ptrdiff_t)y * stride, straight + (ptrdiff_t)(r.Y + y) * straightStride + 4 * r.X,
                        (size_t)r.Width * 4);
    }
    else if (flags & ImageLockModeRead)
    {
        cairo_surface_t* s = d.Source();
        const BYTE* base = cairo_image_surface_get_data(s);
        int ss = cairo_image_surface_get_stride(s);
        // Points at the first pixel of the rectangle; the stride stays that of the full surface,
        // which skips the rest of each row.
        const uint32_t* src = reinterpret_cast<const uint32_t*>(base + (size_t)r.Y * ss) + r.X;
        ConvertFromCairo(src, ss, scan0, stride, format, d.palette, r.Width, r.Height);
        if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 && IsAlphaPixelFormat(format))
        {
            // Opaque pixels read as opaque whatever the unused byte holds.
            for (INT y = 0; y < r.Height; ++y)
                for (INT x = 0; x < r.Width; ++x)
                {
                    if (format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB)
                        scan0[(ptrdiff_t)y * stride + 4 * x + 3] = 0xff;
                }
        }
    }
    // The rectangle, flags and format are remembered here, and UnlockBits goes by these. It does
    // take Scan0 and Stride from the structure the caller passes back, so those must still be the
    // ones given out.
    d.locked = true;
    d.lockRect = r;
    d.lockFlags = flags;
    d.lockFormat = format;
    d.lockUserBuffer = user;
    lockedBitmapData->Width = (UINT)r.Width;
    lockedBitmapData->Height = (UINT)r.Height;
    lockedBitmapData->Stride = stride;
    lockedBitmapData->PixelFormat = format;
    lockedBitmapData->Scan0 = scan0;
    lockedBitmapData->Reserved = 0;
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* lockedBitmapData)
{
    ImageData& d = *data_;
    if (!lockedBitmapData) return SetStatus(InvalidParameter);
    if (!d.locked) return SetStatus(WrongState);
    INT straightStride = 0;
    // A write lock on a 32-bit ARGB bitmap builds the straight copy if there is none. A read-only
    // lock leaves this null and writes nothing back.
    BYTE* straight = (d.lockFlags & ImageLockModeWrite) ? d.StraightBits(&straightStride, true) : nullptr;
    if (straight)
    {
        // The straight rows take what was written; the surface's rows are made from them.
        const Rect& r = d.lockRect;
        const BYTE* from = static_cast<const BYTE*>(lockedBitmapData->Scan0);
        cairo_surface_flush(d.surface);
        BYTE* base = cairo_image_surface_get_data(d.surface);
        const int ss = cairo_image_surface_get_stride(d.surface);
        uint32_t* dst = reinterpret_cast<uint32_t*>(base + (size_t)r.Y * ss) + r.X;
        // For a bitmap on the caller's own ARGB memory these rows are that memory, so this path
        // needs no Commit.
        BYTE* rows = straight + (ptrdiff_t)r.Y * straightStride + 4 * r.X;
        // The same format is copied bit for bit. On the surface alone a channel of 200 at alpha 3
        // would be stored as 2 and come back as about 170.
        if (d.lockFormat == PixelFormat32bppARGB)
        {
            for (INT y = 0; y < r.Height; ++y)
                std::memcpy(rows + (ptrdiff_t)y * straightStride, from + (ptrdiff_t)y * lockedBitmapData->Stride,
                            (size_t)r.Width * 4);
        }
        else
        {
            // For other formats the surface rows serve as a workplace: they take the converted
            // pixels, from which the straight ones are derived.
            ConvertToCairo(from, lockedBitmapData->Stride, d.lockFormat, d.palette, dst, ss, r.Width, r.Height);
            for (INT y = 0; y < r.Height; ++y)
            {
                const uint32_t* p = reinterpret_cast<const uint32_t*>(reinterpret_cast<BYTE*>(dst) + (size_t)y * ss);
                uint32_t* q = reinterpret_cast<uint32_t*>(rows + (ptrdiff_t)y * straightStride);
                for (INT x = 0; x < r.Width; ++x)
                    q[x] = Unpremultiply(p[x]);
            }
        }
        ConvertToCairo(rows, straightStride, PixelFormat32bppARGB, d.palette, dst, ss, r.Width, r.Height);
        cairo_surface_mark_dirty(d.surface);
    }
    else if (d.lockFlags & ImageLockModeWrite)
    {
        // Target() first refreshes the whole surface from the caller's memory. This matters for a
        // partial lock, since Commit() writes the whole picture back and would otherwise restore
        // old pixels outside the rectangle.
        cairo_surface_t* s = d.Target();
        cairo_surface_flush(s);
        BYTE* base = cairo_image_surface_get_data(s);
        int ss = cairo_image_surface_get_stride(s);
        uint32_t* dst = reinterpret_cast<uint32_t*>(base + (size_t)d.lockRect.Y * ss) + d.lockRect.X;
        ConvertToCairo(static_cast<const BYTE*>(lockedBitmapData->Scan0), lockedBitmapData->Stride,
                       d.lockFormat, d.palette, dst, ss, d.lockRect.Width, d.lockRect.Height);
        if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24)
        {
            // An opaque bitmap keeps colours only: semi-transparent writes become opaque.
            for (INT y = 0; y < d.lockRect.Height; ++y)
            {
                uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<BYTE*>(dst) + (size_t)y * ss);
                for (INT x = 0; x < d.lockRect.Width; ++x)
                    row[x] = Unpremultiply(row[x]) | 0xff000000;
            }
        }
        cairo_surface_mark_dirty(s);
        // Carries the new pixels on to the caller's memory where the surface is a working copy.
        d.Commit();
    }
    d.locked = false;
    // The larger of the two buffers becomes the spare, unless it is over 128 MiB, and the other is
    // freed on the next line. After a lock on the caller's buffer lockBuffer is empty, so the
    // spare stays.
    if (d.lockBuffer.size() > SpareLockBuffer().size() && d.lockBuffer.size() <= kSpareLockLimit)
        d.lockBuffer.swap(SpareLockBuffer());
    std::vector<BYTE>().swap(d.lockBuffer);
    return Ok;
}

Status Bitmap::GetPixel(INT x, INT y, Color* color)
{
    ImageData& d = *data_;
    if (!color || d.type != ImageTypeBitmap || !d.surface || x < 0 || y < 0 || x >= d.width || y >= d.height)
        return SetStatus(InvalidParameter);
    if (d.locked) return SetStatus(WrongState);
    INT stride = 0;
    // The exact value is preferred, as the surface may have rounded the colour of a transparent
    // pixel.
    if (const BYTE* straight = d.StraightBits(&stride, false))
        *color = Color(reinterpret_cast<const uint32_t*>(straight + (ptrdiff_t)y * stride)[x]);
    else
        *color = Color(ReadPixel(d.Source(), x, y));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color)
{
    ImageData& d = *data_;
    // Indexed bitmaps are refused: a pixel there is a palette index, and an arbitrary colour may
    // have no entry.
    if (d.type != ImageTypeBitmap || !d.surface || x < 0 || y < 0 || x >= d.width || y >= d.height ||
        IsIndexedPixelFormat(d.format))
        return SetStatus(InvalidParameter);
    if (d.locked) return SetStatus(WrongState);
    INT stride = 0;
    // Both copies are written, the straight one for exact reading and the surface for drawing. The
    // first call builds the whole straight copy; later calls change one pixel in each.
    if (BYTE* straight = d.StraightBits(&stride, true))
    {
        reinterpret_cast<uint32_t*>(straight + (ptrdiff_t)y * stride)[x] = color.GetValue();
        WritePixel(d.surface, x, y, color.GetValue());
        return Ok;
    }
    // Without a straight copy the pixel takes the normal drawing route. For caller memory that
    // needs converting, this converts the whole picture in and out for a single pixel.
    WritePixel(d.Target(), x, y, color.GetValue());
    d.Commit();
    return Ok;
}

Status Bitmap::SetResolution(REAL xdpi, REAL ydpi)
{
    // Written as a negated comparison so that NaN is rejected too. The resolution is just
    // recorded; no pixel changes.
    if (!(xdpi > 0) || !(ydpi > 0)) return SetStatus(InvalidParameter);
    data_->dpiX = xdpi;
    data_->dpiY = ydpi;
    return Ok;
}

namespace
{
// A premultiplied pixel over a premultiplied background, keeping its alpha: an opaque pixel
// comes out as it is and a transparent one as the background.
uint32_t OverBackground(uint32_t p, uint32_t bgp)
{
    // The alpha is the top byte, so a word of at least 0xff000000 has an alpha of 255.
    if (p >= 0xff000000u) return p;
    if (p == 0) return bgp;
    const uint32_t a = p >> 24;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        // Half-transparent red 0x80800000 over white has a = 128. Each white channel contributes
        // (255 * 127 + 127) / 255 = 127, so red is 128 + 127 = 255, green and blue are 127, and
        // the result is 0xffff7f7f. The cap at 255 keeps rounding from spilling into the next
        // channel.
        const uint32_t sc = (p >> shift) & 0xff, bc = (bgp >> shift) & 0xff;
        out |= std::min<uint32_t>(255, sc + (bc * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

// One row into the DIB, 8 pixels to a vector: a block wholly opaque is copied as it is, any
// other goes pixel by pixel.
void CompositeOverBackground(const uint32_t* src, uint32_t* dst, int width, bool opaque, uint32_t bgp)
{
    typedef uint32_t Pixels8 __attribute__((vector_size(32)));
    constexpr int kBlock = 8;
    int x = 0;
    if (opaque)
    {
        for (; x + kBlock <= width; x += kBlock)
        {
            // Copying in and out with memcpy means that the rows need no 32-byte alignment.
            Pixels8 v;
            std::memcpy(&v, src + x, sizeof v);
            v |= 0xff000000u;
            std::memcpy(dst + x, &v, sizeof v);
        }
        for (; x < width; ++x)
            dst[x] = src[x] | 0xff000000u;
        return;
    }
    while (x < width)
    {
        // After a mixed block x moves on by a single pixel and the test is made again, so an
        // opaque run is picked up wherever it begins, not just at multiples of 8. The last few
        // pixels of a row take the single path.
        if (x + kBlock <= width)
        {
            Pixels8 v;
            std::memcpy(&v, src + x, sizeof v);
            // All eight opaque: the smallest alpha of the block is 255.
            uint32_t all = v[0];
            // ANDing the words leaves 0xff in the top byte only if each of the eight has it; one
            // alpha of 0xfe is enough to clear a bit.
            for (int k = 1; k < kBlock; ++k)
                all &= v[k];
            if (all >= 0xff000000u)
            {
                std::memcpy(dst + x, &v, sizeof v);
                x += kBlock;
                continue;
            }
        }
        dst[x] = OverBackground(src[x], bgp);
        ++x;
    }
}
} // namespace

Status Bitmap::GetHBITMAP(const Color& colorBackground, HBITMAP* hbmReturn)
{
    ImageData& d = *data_;
    if (!hbmReturn || d.type != ImageTypeBitmap || !d.surface) return SetStatus(InvalidParameter);
    void* bits = nullptr;
    HBITMAP hbm = GdiCreateDib32(d.width, d.height, &bits);
    if (!hbm || !bits) return SetStatus(OutOfMemory);
    cairo_surface_t* s = d.Source();
    cairo_surface_flush(s);
    const BYTE* base = cairo_image_surface_get_data(s);
    int ss = cairo_image_surface_get_stride(s);
    bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    // The blend works on premultiplied values on both sides, so the background is converted once
    // here.
    const uint32_t bgp = Premultiply(colorBackground.GetValue());
    // The DIB has 32 bits a pixel and needs no padding, so row y begins y * width words in.
    for (int y = 0; y < d.height; ++y)
        CompositeOverBackground(reinterpret_cast<const uint32_t*>(base + (size_t)y * ss),
                                static_cast<uint32_t*>(bits) + (size_t)y * d.width, d.width, opaque, bgp);
    *hbmReturn = hbm;
    return Ok;
}

// ---------------------------------------------------------------- copies for brushes

Bitmap* detail::CopyImageRegion(Image& image, const RectF* src, const ImageAttributes* attributes)
{
    ImageData& d = image.Data();
    if (d.status != Ok) return nullptr;
    RectF r = src ? *src : RectF(0, 0, (REAL)d.width, (REAL)d.height);
    // The size is rounded to the nearest pixel but kept to at least 1, so a region 0.4 wide still
    // gives a bitmap.
    INT w = std::max(1, (INT)std::lround(r.Width)), h = std::max(1, (INT)std::lround(r.Height));
    Bitmap* b = new Bitmap(w, h, PixelFormat32bppARGB);
    if (b->Data().status != Ok)
    {
        delete b;
        return nullptr;
    }
    cairo_surface_t* dst = b->Data().surface;
    cairo_surface_t* s = d.Source();
    // An image may be valid and still have no pixel surface; there is nothing to copy then.
    if (!s)
    {
        delete b;
        return nullptr;
    }
    cairo_t* cr = cairo_create(dst);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Unlike Bitmap::Clone, the region may reach outside the image: cairo supplies transparent
    // pixels there.
    cairo_set_source_surface(cr, s, -r.X, -r.Y);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dst);
    // Attributes that change nothing are skipped, which saves the work and the rounding of a trip
    // through straight alpha.
    if (attributes && !attributes->IsIdentity())
    {
        BYTE* base = cairo_image_surface_get_data(dst);
        int ss = cairo_image_surface_get_stride(dst);
        for (int y = 0; y < h; ++y)
        {
            uint32_t* row = reinterpret_cast<uint32_t*>(base + (size_t)y * ss);
            // Apply() expects straight alpha, hence the conversion before and after.
            for (int x = 0; x < w; ++x)
                row[x] = Premultiply(attributes->Apply(Unpremultiply(row[x])));
        }
        cairo_surface_mark_dirty(dst);
    }
    b->Data().dpiX = d.dpiX;
    b->Data().dpiY = d.dpiY;
    return b;
}

// ---------------------------------------------------------------- ImageAttributes

ImageAttributes::ImageAttributes() : matrix_{} {}

ImageAttributes::~ImageAttributes() = default;

ImageAttributes* ImageAttributes::Clone() const
{
    // The settings are copied but the last error is not, so the copy starts with a status of its
    // own.
    ImageAttributes* a = new ImageAttributes();
    a->hasMatrix_ = hasMatrix_;
    a->matrix_ = matrix_;
    a->matrixFlags_ = matrixFlags_;
    a->hasKey_ = hasKey_;
    a->keyLow_ = keyLow_;
    a->keyHigh_ = keyHigh_;
    a->wrapMode_ = wrapMode_;
    return a;
}

Status ImageAttributes::SetToIdentity(ColorAdjustType)
{
    // Only the matrix is dropped; a colour key and the wrap mode stay. Reset clears those too. The
    // adjust type is ignored throughout, as there is one group of settings for all kinds of
    // drawing.
    hasMatrix_ = false;
    return Ok;
}

Status ImageAttributes::Reset(ColorAdjustType)
{
    hasMatrix_ = false;
    hasKey_ = false;
    wrapMode_ = WrapModeClamp;
    return Ok;
}

Status ImageAttributes::SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode, ColorAdjustType)
{
    // A null matrix is refused before anything changes, so an earlier one stays in force.
    if (!colorMatrix)
    {
        lastResult_ = InvalidParameter;
        return InvalidParameter;
    }
    matrix_ = *colorMatrix;
    matrixFlags_ = mode;
    hasMatrix_ = true;
    return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType)
{
    hasMatrix_ = false;
    return Ok;
}

Status ImageAttributes::SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType)
{
    // The alpha of both colours is stored but plays no part: Apply() compares red, green and blue
    // only.
    keyLow_ = colorLow.GetValue();
    keyHigh_ = colorHigh.GetValue();
    hasKey_ = true;
    return Ok;
}

Status ImageAttributes::ClearColorKey(ColorAdjustType)
{
    hasKey_ = false;
    return Ok;
}

Status ImageAttributes::SetWrapMode(WrapMode wrap, const Color&, BOOL)
{
    if (wrap < WrapModeTile || wrap > WrapModeClamp)
    {
        lastResult_ = InvalidParameter;
        return InvalidParameter;
    }
    wrapMode_ = wrap;
    return Ok;
}

Status ImageAttributes::GetLastStatus() const
{
    Status s = lastResult_;
    // Reading the status clears it, so an error is reported once.
    lastResult_ = Ok;
    return s;
}

BOOL ImageAttributes::IsIdentity() const
{
    // A colour key can make pixels transparent whatever the matrix is, so with one set this is not
    // the identity.
    if (hasKey_) return FALSE;
    if (!hasMatrix_) return TRUE;
    // The comparison is exact and takes in the fifth column, which Apply() does not use. A matrix
    // that differs only there is run through pixel by pixel and changes nothing.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (matrix_.m[i][j] != (i == j ? 1.0f : 0.0f)) return FALSE;
    return TRUE;
}

ARGB ImageAttributes::Apply(ARGB argb) const
{
    BYTE a = (BYTE)(argb >> 24), r = (BYTE)(argb >> 16), g = (BYTE)(argb >> 8), b = (BYTE)argb;
    if (hasKey_)
    {
        BYTE lr = (BYTE)(keyLow_ >> 16), lg = (BYTE)(keyLow_ >> 8), lb = (BYTE)keyLow_;
        BYTE hr = (BYTE)(keyHigh_ >> 16), hg = (BYTE)(keyHigh_ >> 8), hb = (BYTE)keyHigh_;
        // The range includes both ends, and the three channels must all lie within it. The test
        // comes before the matrix, so it sees the original colour. If low is above high in some
        // channel, no pixel matches.
        if (r >= lr && r <= hr && g >= lg && g <= hg && b >= lb && b <= hb) return 0;
    }
    if (!hasMatrix_) return argb;
    bool grey = r == g && g == b;
    // Grey means equal red, green and blue, whatever the alpha. Such pixels are left alone in this
    // mode; with another flag they go through the matrix like the rest.
    if (grey && matrixFlags_ == ColorMatrixFlagsSkipGrays) return argb;
    // Row vector (r, g, b, a, 1) times the matrix, channels as fractions of 255.
    double in[5] = {r / 255.0, g / 255.0, b / 255.0, a / 255.0, 1.0};
    double out[4];
    // Column j of the matrix gives output channel j, and row 4 adds a constant because its input
    // is 1. With 0.5 in the alpha diagonal an alpha of 200 becomes 100, and 0.2 in m[4][0] adds 51
    // to the red.
    for (int j = 0; j < 4; ++j)
    {
        double v = 0;
        for (int i = 0; i < 5; ++i)
            v += in[i] * matrix_.m[i][j];
        // The limits keep strong matrices from wrapping round when the value is turned into a
        // byte.
        out[j] = std::clamp(v, 0.0, 1.0);
    }
    auto to8 = [](double v) { return (BYTE)std::lround(v * 255.0); };
    return Color::MakeARGB(to8(out[3]), to8(out[0]), to8(out[1]), to8(out[2]));
}

} // namespace Gdiplus
