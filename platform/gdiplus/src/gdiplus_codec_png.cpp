// The PNG codec over libpng.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <png.h>
#include <csetjmp>
#include <algorithm>
#include <cstring>

namespace Gdiplus::detail::codec
{

namespace
{

// Decodes PNG bytes into a bitmap and encodes a bitmap as PNG, with callbacks that read from a
// bounded memory cursor or append to the caller's vector. Whatever the file's layout, libpng is
// asked for 8-bit RGBA rows, which are collected whole and then written to the surface. The format
// and palette given to the picture describe the file, not those rows. Where premultiplying would
// lose colour, the straight pixels are stored as well. Errors from libpng and from the read
// callback return through the setjmp point of the running function.
struct PngReader
{
    // Borrowed from the caller and not copied.
    const BYTE* data;
    size_t size;
    size_t pos;
};

// libpng gives this callback no way to report a short read, so a request past the end has to raise
// an error, and png_error does not return. With size 100 and pos 90, a request for 10 bytes passes
// and one for 11 fails.
void PngRead(png_structp png, png_bytep out, png_size_t len)
{
    PngReader* r = static_cast<PngReader*>(png_get_io_ptr(png));
    if (r->pos + len > r->size) png_error(png, "truncated");
    std::memcpy(out, r->data + r->pos, len);
    r->pos += len;
}

// Here the io pointer is the output vector, as set by png_set_write_fn, and not a PngReader.
void PngWrite(png_structp png, png_bytep in, png_size_t len)
{
    std::vector<BYTE>* v = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    v->insert(v->end(), in, in + len);
}

// Nothing is held back, so there is nothing to flush. Passing null instead would make libpng use
// its default, which treats the io pointer as a FILE.
void PngFlush(png_structp) {}

// libpng's error handler must not return, so control goes to the png_jmpbuf of this png object and
// the message is dropped.
void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

} // namespace

// The first half calls libpng under the setjmp point. Once the read structure is destroyed, the
// second half builds the picture from plain memory and can simply return.
std::unique_ptr<ImageData> DecodePng(const BYTE* data, size_t size)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    // libpng keeps only the address of this object, so it has to live as long as the reading.
    PngReader reader{data, size, 0};
    std::unique_ptr<ImageData> d;
    std::vector<BYTE> pixels;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, &reader, PngRead);
    // The same limit per side as in TooLarge, enforced while the header is read. The limit on the
    // area is left to TooLarge.
    png_set_user_limits(png, 65535, 65535);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Type and depth are taken now, because png_read_update_info changes info to describe the
    // converted rows.
    int colorType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (TooLarge(w, h))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    PixelFormat fmt;
    std::vector<ARGB> palette;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
    {
        // A 2-bit palette has no format of its own here and is reported as 4 bits per pixel.
        fmt = depth == 1   ? PixelFormat1bppIndexed
              : depth <= 4 ? PixelFormat4bppIndexed
                           : PixelFormat8bppIndexed;
        png_colorp pal = nullptr;
        int n = 0;
        png_get_PLTE(png, info, &pal, &n);
        png_bytep alphas = nullptr;
        int na = 0;
        if (trns) png_get_tRNS(png, info, &alphas, &na, nullptr);
        // The transparency chunk may be shorter than the palette. With 3 alphas for 16 colours,
        // entries 3 to 15 become opaque.
        for (int i = 0; i < n; ++i)
            palette.push_back(
                Color::MakeARGB(i < na ? alphas[i] : 255, pal[i].red, pal[i].green, pal[i].blue));
    }
    else if (colorType & PNG_COLOR_MASK_ALPHA || trns)
        fmt = depth == 16 ? PixelFormat64bppARGB : PixelFormat32bppARGB;
    else if (colorType == PNG_COLOR_TYPE_GRAY)
        fmt = depth == 16 ? PixelFormat16bppGrayScale : PixelFormat8bppIndexed;
    else
        fmt = depth == 16 ? PixelFormat48bppRGB : PixelFormat24bppRGB;
    // Gray files of up to 8 bits are reported as indexed, so they need a gray ramp. Palette files
    // have filled theirs above.
    if (fmt == PixelFormat8bppIndexed && palette.empty())
        for (int i = 0; i < 256; ++i)
            palette.push_back(Color::MakeARGB(255, (BYTE)i, (BYTE)i, (BYTE)i));

    // These calls only record conversions, which libpng applies as it reads. Together they bring
    // each colour type to four bytes per pixel, and they must come before png_read_update_info.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (trns) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adds an opaque fourth byte to rows without alpha. Rows that already have alpha keep theirs.
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The whole picture is held at once, because an interlaced file fills its rows over several
    // passes and the rows are needed again for the straight copy.
    pixels.resize((size_t)w * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = &pixels[(size_t)y * w * 4];
    png_read_image(png, rows.data());
    png_uint_32 resX = 0, resY = 0;
    int unit = 0;
    // Without the metre unit the chunk gives only an aspect ratio. In metres, 11811 dots come to
    // about 300 per inch.
    bool hasDpi =
        png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER && resX && resY;
    png_destroy_read_struct(&png, &info, nullptr);

    d = NewBitmapData((int)w, (int)h, fmt, ImageFormatPNG);
    if (!d) return nullptr;
    d->palette = palette;
    if (hasDpi)
    {
        d->dpiX = (REAL)(resX * 0.0254);
        d->dpiY = (REAL)(resY * 0.0254);
        d->flags |= ImageFlagsHasRealDPI;
    }
    bool opaque = cairo_image_surface_get_format(d->surface) == CAIRO_FORMAT_RGB24;
    bool rounded = false; // some pixel whose colour premultiplying changes
    for (png_uint_32 y = 0; y < h; ++y)
    {
        uint32_t* out = Row(d->surface, (int)y);
        const BYTE* in = rows[y];
        for (png_uint_32 x = 0; x < w; ++x)
        {
            ARGB c = Color::MakeARGB(in[4 * x + 3], in[4 * x], in[4 * x + 1], in[4 * x + 2]);
            out[x] = opaque ? (c | 0xff000000) : Premultiply(c);
            // Tests whether the colour survives the round trip. At alpha 1 a premultiplied channel
            // can only be 0 or 1, so a value such as 100 cannot be recovered.
            rounded = rounded || (!opaque && Unpremultiply(out[x]) != c);
        }
    }
    cairo_surface_mark_dirty(d->surface);
    if (rounded)
    {
        // The file's translucent colours are kept as stored.
        INT stride = 0;
        // If no straight buffer is returned, the picture keeps just its premultiplied pixels.
        if (BYTE* straight = d->StraightBits(&stride, true))
            for (png_uint_32 y = 0; y < h; ++y)
            {
                const BYTE* in = rows[y];
                uint32_t* q = reinterpret_cast<uint32_t*>(straight + (ptrdiff_t)y * stride);
                for (png_uint_32 x = 0; x < w; ++x)
                    q[x] = Color::MakeARGB(in[4 * x + 3], in[4 * x], in[4 * x + 1], in[4 * x + 2]);
            }
    }
    return d;
}

Status EncodePng(ImageData& d, std::vector<BYTE>& out)
{
    std::vector<ARGB> px = Pixels(d);
    if (px.empty()) return InvalidParameter;
    // Alpha formats keep the channel even when fully opaque, while indexed pictures get one only
    // if some pixel needs it.
    volatile bool alpha = IsAlphaPixelFormat(d.format) || (IsIndexedPixelFormat(d.format) && HasAlpha(px));
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return OutOfMemory;
    png_infop info = png_create_info_struct(png);
    std::vector<BYTE> row((size_t)d.width * 4);
    // A missing info short-circuits the test before setjmp, so both failures share one cleanup.
    if (!info || setjmp(png_jmpbuf(png)))
    {
        // Bytes already appended stay in out, so its content counts only when the result is Ok.
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return GenericError;
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, (png_uint_32)d.width, (png_uint_32)d.height, 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // PNG stores dots per metre: 96 per inch is 3779.5, written as 3780.
    png_set_pHYs(png, info, (png_uint_32)std::lround(d.dpiX / 0.0254),
                 (png_uint_32)std::lround(d.dpiY / 0.0254), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < d.height; ++y)
    {
        const ARGB* in = &px[(size_t)y * d.width];
        // Advances by 3 or 4 per pixel, so the row is packed. Without alpha its last quarter goes
        // unused.
        size_t k = 0;
        for (int x = 0; x < d.width; ++x)
        {
            row[k++] = (BYTE)(in[x] >> 16);
            row[k++] = (BYTE)(in[x] >> 8);
            row[k++] = (BYTE)in[x];
            if (alpha) row[k++] = (BYTE)(in[x] >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return Ok;
}

} // namespace Gdiplus::detail::codec
