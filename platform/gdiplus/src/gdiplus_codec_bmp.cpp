// Picture codecs: BMP (our own), PNG (libpng), JPEG (libjpeg-turbo), GIF (giflib) and TIFF (libtiff),
// chosen by the encoder's class id; decoders are chosen by the bytes' signature.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <map>

namespace Gdiplus
{

namespace
{

// Encoder class ids, one per format.
const CLSID kClsidBmp = {0x557cf400, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const CLSID kClsidJpeg = {0x557cf401, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const CLSID kClsidGif = {0x557cf402, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const CLSID kClsidTiff = {0x557cf405, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const CLSID kClsidPng = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

struct CodecEntry
{
    const CLSID* clsid;
    const GUID* format;
    const char16_t* name;
    const char16_t* description;
    const char16_t* extensions;
    const char16_t* mime;
    bool encoder;
};

const CodecEntry kCodecs[] = {
    {&kClsidBmp, &ImageFormatBMP, u"Built-in BMP Codec", u"BMP", u"*.BMP;*.DIB;*.RLE", u"image/bmp", true},
    {&kClsidJpeg, &ImageFormatJPEG, u"Built-in JPEG Codec", u"JPEG", u"*.JPG;*.JPEG;*.JPE;*.JFIF",
     u"image/jpeg", true},
    {&kClsidGif, &ImageFormatGIF, u"Built-in GIF Codec", u"GIF", u"*.GIF", u"image/gif", true},
    {&kClsidTiff, &ImageFormatTIFF, u"Built-in TIFF Codec", u"TIFF", u"*.TIF;*.TIFF", u"image/tiff", true},
    {&kClsidPng, &ImageFormatPNG, u"Built-in PNG Codec", u"PNG", u"*.PNG", u"image/png", true},
};

size_t Len16(const char16_t* s)
{
    size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

void ListSize(bool encoders, UINT* num, UINT* size)
{
    UINT n = 0, bytes = 0;
    for (const CodecEntry& c : kCodecs)
    {
        if (encoders && !c.encoder) continue;
        ++n;
        bytes += sizeof(ImageCodecInfo);
        for (const char16_t* s : {c.name, c.description, c.extensions, c.mime})
            bytes += (UINT)((Len16(s) + 1) * sizeof(WCHAR));
    }
    *num = n;
    *size = bytes;
}

Status FillList(bool encoders, UINT num, UINT size, ImageCodecInfo* out)
{
    UINT n, bytes;
    ListSize(encoders, &n, &bytes);
    if (!out || num != n || size < bytes) return InvalidParameter;
    // Strings follow the array in the caller's block.
    WCHAR* strings = reinterpret_cast<WCHAR*>(reinterpret_cast<BYTE*>(out) + n * sizeof(ImageCodecInfo));
    auto put = [&](const char16_t* s)
    {
        WCHAR* start = strings;
        size_t len = Len16(s);
        std::memcpy(strings, s, (len + 1) * sizeof(WCHAR));
        strings += len + 1;
        return (const WCHAR*)start;
    };
    UINT i = 0;
    for (const CodecEntry& c : kCodecs)
    {
        if (encoders && !c.encoder) continue;
        ImageCodecInfo& info = out[i++];
        std::memset(&info, 0, sizeof(info));
        info.Clsid = *c.clsid;
        info.FormatID = *c.format;
        info.CodecName = put(c.name);
        info.DllName = nullptr;
        info.FormatDescription = put(c.description);
        info.FilenameExtension = put(c.extensions);
        info.MimeType = put(c.mime);
        info.Flags = ImageCodecFlagsBuiltin | ImageCodecFlagsDecoder | ImageCodecFlagsSupportBitmap |
                     (c.encoder ? ImageCodecFlagsEncoder : 0);
        info.Version = 1;
    }
    return Ok;
}

// ---------------------------------------------------------------- shared helpers

// Pictures beyond this many pixels are refused before anything is allocated for them: a damaged
// header must not make the reader claim gigabytes.
bool TooLarge(uint64_t width, uint64_t height)
{
    return width == 0 || height == 0 || width > 65535 || height > 65535 ||
           width * height > 64ull * 1024 * 1024;
}

std::unique_ptr<ImageData> NewBitmapData(int width, int height, PixelFormat format, const GUID& raw)
{
    auto d = std::make_unique<ImageData>();
    d->type = ImageTypeBitmap;
    d->width = width;
    d->height = height;
    d->format = format;
    d->rawFormat = raw;
    d->flags = ImageFlagsReadOnly;
    d->surface =
        NewSurface(width, height,
                   (IsAlphaPixelFormat(format) || IsIndexedPixelFormat(format)) ? CAIRO_FORMAT_ARGB32
                                                                                : CAIRO_FORMAT_RGB24);
    if (!d->surface) return nullptr;
    return d;
}

uint32_t* Row(cairo_surface_t* s, int y)
{
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                       (size_t)y * cairo_image_surface_get_stride(s));
}

// Non-premultiplied ARGB rows of the picture.
std::vector<ARGB> Pixels(ImageData& d)
{
    std::vector<ARGB> out((size_t)d.width * d.height);
    cairo_surface_t* s = d.Source();
    if (!s) return {};
    cairo_surface_flush(s);
    bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    for (int y = 0; y < d.height; ++y)
    {
        const uint32_t* r = Row(s, y);
        for (int x = 0; x < d.width; ++x)
            out[(size_t)y * d.width + x] = opaque ? (r[x] | 0xff000000) : Unpremultiply(r[x]);
    }
    return out;
}

bool HasAlpha(const std::vector<ARGB>& px)
{
    for (ARGB c : px)
        if ((c >> 24) != 0xff) return true;
    return false;
}

void Put16(std::vector<BYTE>& v, uint16_t x)
{
    v.push_back((BYTE)x);
    v.push_back((BYTE)(x >> 8));
}

void Put32(std::vector<BYTE>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back((BYTE)(x >> (8 * i)));
}

uint32_t Get32(const BYTE* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

uint16_t Get16(const BYTE* p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

const EncoderParameter* FindParam(const EncoderParameters* params, const GUID& id)
{
    if (!params) return nullptr;
    for (UINT i = 0; i < params->Count; ++i)
        if (params->Parameter[i].Guid == id && params->Parameter[i].NumberOfValues >= 1 &&
            params->Parameter[i].Value)
            return &params->Parameter[i];
    return nullptr;
}

// ---------------------------------------------------------------- BMP

int MaskShift(uint32_t mask)
{
    int s = 0;
    if (!mask) return 0;
    while (!(mask & 1))
        mask >>= 1, ++s;
    return s;
}

int MaskBits(uint32_t mask)
{
    int n = 0;
    while (mask)
        n += mask & 1, mask >>= 1;
    return n;
}

BYTE Channel(uint32_t v, uint32_t mask)
{
    if (!mask) return 0;
    uint32_t c = (v & mask) >> MaskShift(mask);
    int bits = MaskBits(mask);
    if (bits >= 8) return (BYTE)(c >> (bits - 8));
    uint32_t max = (1u << bits) - 1;
    return (BYTE)(c * 255 / max);
}

std::unique_ptr<ImageData> DecodeBmp(const BYTE* data, size_t size)
{
    if (size < 14 + 12) return nullptr;
    uint32_t offBits = Get32(data + 10);
    const BYTE* h = data + 14;
    uint32_t hsize = Get32(h);
    if (hsize < 12 || 14 + (size_t)hsize > size) return nullptr;
    int32_t width, height;
    int bpp;
    uint32_t compression = 0, clrUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0};
    int xppm = 0, yppm = 0;
    size_t paletteEntry = 4;
    if (hsize == 12)
    {
        width = Get16(h + 4);
        height = (int16_t)Get16(h + 6);
        bpp = Get16(h + 10);
        paletteEntry = 3;
    }
    else
    {
        if (hsize < 40) return nullptr;
        width = (int32_t)Get32(h + 4);
        height = (int32_t)Get32(h + 8);
        bpp = Get16(h + 14);
        compression = Get32(h + 16);
        xppm = (int32_t)Get32(h + 24);
        yppm = (int32_t)Get32(h + 28);
        clrUsed = Get32(h + 32);
        if (compression == BI_BITFIELDS)
        {
            size_t mpos = 14 + 40;
            if (hsize >= 52) mpos = 14 + 40;
            if (mpos + 12 > size) return nullptr;
            masks[0] = Get32(data + mpos);
            masks[1] = Get32(data + mpos + 4);
            masks[2] = Get32(data + mpos + 8);
            if (hsize >= 56 && mpos + 16 <= size) masks[3] = Get32(data + mpos + 12);
        }
    }
    bool topDown = height < 0;
    if (height == INT32_MIN) return nullptr;
    int absH = topDown ? -height : height;
    if (width <= 0 || absH <= 0 || TooLarge((uint64_t)width, (uint64_t)absH)) return nullptr;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;
    if (compression != BI_RGB && compression != BI_BITFIELDS && compression != BI_RLE8 &&
        compression != BI_RLE4)
        return nullptr;

    std::vector<ARGB> palette;
    if (bpp <= 8)
    {
        size_t count = clrUsed ? clrUsed : (1u << bpp);
        count = std::min<size_t>(count, 256);
        size_t ppos = 14 + hsize + (compression == BI_BITFIELDS && hsize == 40 ? 12 : 0);
        for (size_t i = 0; i < count && ppos + (i + 1) * paletteEntry <= size; ++i)
        {
            const BYTE* e = data + ppos + i * paletteEntry;
            palette.push_back(Color::MakeARGB(255, e[2], e[1], e[0]));
        }
    }
    if (compression != BI_BITFIELDS)
    {
        if (bpp == 16)
            masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
        else if (bpp == 32)
            masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
    }
    bool alpha = bpp == 32 && masks[3] != 0;
    PixelFormat fmt = bpp == 1    ? PixelFormat1bppIndexed
                      : bpp == 4  ? PixelFormat4bppIndexed
                      : bpp == 8  ? PixelFormat8bppIndexed
                      : bpp == 16 ? (masks[1] == 0x07E0 ? PixelFormat16bppRGB565 : PixelFormat16bppRGB555)
                      : bpp == 24 ? PixelFormat24bppRGB
                      : alpha     ? PixelFormat32bppARGB
                                  : PixelFormat32bppRGB;
    auto d = NewBitmapData(width, absH, fmt, ImageFormatBMP);
    if (!d) return nullptr;
    d->palette = palette;
    if (xppm > 0 && yppm > 0)
    {
        d->dpiX = (REAL)(xppm * 0.0254);
        d->dpiY = (REAL)(yppm * 0.0254);
        d->flags |= ImageFlagsHasRealDPI;
    }
    cairo_surface_t* s = d->surface;
    auto color = [&](int idx) { return idx < (int)palette.size() ? palette[idx] : 0xff000000; };
    if (offBits >= size) return nullptr;
    const BYTE* bits = data + offBits;
    size_t avail = size - offBits;

    if (compression == BI_RLE8 || compression == BI_RLE4)
    {
        // Run-length rows, counted from the bottom; unset pixels stay transparent.
        std::vector<int> idx((size_t)width * absH, -1);
        int x = 0, y = 0;
        size_t p = 0;
        while (p + 1 < avail && y < absH)
        {
            BYTE n = bits[p], v = bits[p + 1];
            p += 2;
            if (n > 0)
            {
                for (int k = 0; k < n && x < width; ++k, ++x)
                    idx[(size_t)y * width + x] =
                        compression == BI_RLE8 ? v : ((k & 1) ? (v & 0x0F) : (v >> 4));
            }
            else if (v == 0)
                x = 0, ++y;
            else if (v == 1)
                break;
            else if (v == 2)
            {
                if (p + 1 >= avail) break;
                x += bits[p];
                y += bits[p + 1];
                p += 2;
            }
            else
            {
                int count = v;
                size_t bytes = compression == BI_RLE8 ? count : (count + 1) / 2;
                if (p + bytes > avail) break;
                for (int k = 0; k < count && x < width; ++k, ++x)
                {
                    int val = compression == BI_RLE8
                                  ? bits[p + k]
                                  : ((k & 1) ? (bits[p + k / 2] & 0x0F) : (bits[p + k / 2] >> 4));
                    idx[(size_t)y * width + x] = val;
                }
                p += (bytes + 1) & ~(size_t)1;
            }
        }
        d->format = PixelFormat32bppARGB;
        for (int row = 0; row < absH; ++row)
        {
            uint32_t* out = Row(s, absH - 1 - row);
            for (int col = 0; col < width; ++col)
            {
                int i = idx[(size_t)row * width + col];
                out[col] = i < 0 ? 0 : Premultiply(color(i));
            }
        }
        cairo_surface_mark_dirty(s);
        return d;
    }

    size_t stride = (((size_t)width * bpp + 31) / 32) * 4;
    if (stride * absH > avail) return nullptr;
    for (int row = 0; row < absH; ++row)
    {
        const BYTE* in = bits + stride * row;
        uint32_t* out = Row(s, topDown ? row : absH - 1 - row);
        for (int x = 0; x < width; ++x)
        {
            ARGB c;
            switch (bpp)
            {
            case 1:
                c = color((in[x >> 3] >> (7 - (x & 7))) & 1);
                break;
            case 4:
                c = color((x & 1) ? (in[x >> 1] & 0x0F) : (in[x >> 1] >> 4));
                break;
            case 8:
                c = color(in[x]);
                break;
            case 16:
            {
                uint32_t v = Get16(in + 2 * x);
                c = Color::MakeARGB(255, Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2]));
                break;
            }
            case 24:
                c = Color::MakeARGB(255, in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                break;
            default:
            {
                uint32_t v = Get32(in + 4 * x);
                c = Color::MakeARGB(alpha ? Channel(v, masks[3]) : 255, Channel(v, masks[0]),
                                    Channel(v, masks[1]), Channel(v, masks[2]));
                break;
            }
            }
            out[x] =
                cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 ? (c | 0xff000000) : Premultiply(c);
        }
    }
    cairo_surface_mark_dirty(s);
    return d;
}

Status EncodeBmp(ImageData& d, std::vector<BYTE>& out)
{
    std::vector<ARGB> px = Pixels(d);
    if (px.empty()) return InvalidParameter;
    bool indexed = IsIndexedPixelFormat(d.format) && !d.palette.empty();
    bool alpha = !indexed && IsAlphaPixelFormat(d.format);
    int bpp = indexed ? (int)GetPixelFormatSize(d.format) : (alpha ? 32 : 24);
    // Alpha travels in a version 4 header with bit-field masks, which readers honour.
    uint32_t headerSize = alpha ? 108 : 40;
    size_t stride = (((size_t)d.width * bpp + 31) / 32) * 4;
    size_t paletteBytes = indexed ? d.palette.size() * 4 : 0;
    size_t imageBytes = stride * d.height;
    uint32_t offBits = (uint32_t)(14 + headerSize + paletteBytes);
    out.clear();
    out.push_back('B');
    out.push_back('M');
    Put32(out, (uint32_t)(offBits + imageBytes));
    Put32(out, 0);
    Put32(out, offBits);
    Put32(out, headerSize);
    Put32(out, (uint32_t)d.width);
    Put32(out, (uint32_t)d.height);
    Put16(out, 1);
    Put16(out, (uint16_t)bpp);
    Put32(out, alpha ? BI_BITFIELDS : BI_RGB);
    Put32(out, (uint32_t)imageBytes);
    Put32(out, (uint32_t)std::lround(d.dpiX / 0.0254));
    Put32(out, (uint32_t)std::lround(d.dpiY / 0.0254));
    Put32(out, indexed ? (uint32_t)d.palette.size() : 0);
    Put32(out, 0);
    if (alpha)
    {
        Put32(out, 0x00FF0000);
        Put32(out, 0x0000FF00);
        Put32(out, 0x000000FF);
        Put32(out, 0xFF000000);
        Put32(out, 0x73524742); // 'sRGB'
        for (int i = 0; i < 12; ++i)
            Put32(out, 0); // end points and gamma, unused with sRGB
    }
    for (size_t i = 0; indexed && i < d.palette.size(); ++i)
    {
        ARGB c = d.palette[i];
        out.push_back((BYTE)c);
        out.push_back((BYTE)(c >> 8));
        out.push_back((BYTE)(c >> 16));
        out.push_back(0);
    }
    std::vector<BYTE> row(stride);
    for (int y = d.height - 1; y >= 0; --y)
    {
        std::fill(row.begin(), row.end(), 0);
        const ARGB* in = &px[(size_t)y * d.width];
        if (indexed)
        {
            // Pixels back to palette indices through the pixel-format converter.
            std::vector<uint32_t> pre(d.width);
            for (int x = 0; x < d.width; ++x)
                pre[x] = Premultiply(in[x]);
            ConvertFromCairo(pre.data(), d.width * 4, row.data(), (INT)stride, d.format, d.palette, d.width,
                             1);
        }
        else
            for (int x = 0; x < d.width; ++x)
            {
                ARGB c = in[x];
                BYTE* o = &row[(size_t)x * (bpp / 8)];
                o[0] = (BYTE)c;
                o[1] = (BYTE)(c >> 8);
                o[2] = (BYTE)(c >> 16);
                if (bpp == 32) o[3] = (BYTE)(c >> 24);
            }
        out.insert(out.end(), row.begin(), row.end());
    }
    return Ok;
}

// ---------------------------------------------------------------- PNG

struct PngReader
{
    const BYTE* data;
    size_t size;
    size_t pos;
};

void PngRead(png_structp png, png_bytep out, png_size_t len)
{
    PngReader* r = static_cast<PngReader*>(png_get_io_ptr(png));
    if (r->pos + len > r->size) png_error(png, "truncated");
    std::memcpy(out, r->data + r->pos, len);
    r->pos += len;
}

void PngWrite(png_structp png, png_bytep in, png_size_t len)
{
    std::vector<BYTE>* v = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    v->insert(v->end(), in, in + len);
}

void PngFlush(png_structp) {}

void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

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
    png_set_user_limits(png, 65535, 65535);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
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
        fmt = depth == 1   ? PixelFormat1bppIndexed
              : depth <= 4 ? PixelFormat4bppIndexed
                           : PixelFormat8bppIndexed;
        png_colorp pal = nullptr;
        int n = 0;
        png_get_PLTE(png, info, &pal, &n);
        png_bytep alphas = nullptr;
        int na = 0;
        if (trns) png_get_tRNS(png, info, &alphas, &na, nullptr);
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
    if (fmt == PixelFormat8bppIndexed && palette.empty())
        for (int i = 0; i < 256; ++i)
            palette.push_back(Color::MakeARGB(255, (BYTE)i, (BYTE)i, (BYTE)i));

    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (trns) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    pixels.resize((size_t)w * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = &pixels[(size_t)y * w * 4];
    png_read_image(png, rows.data());
    png_uint_32 resX = 0, resY = 0;
    int unit = 0;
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
    for (png_uint_32 y = 0; y < h; ++y)
    {
        uint32_t* out = Row(d->surface, (int)y);
        const BYTE* in = rows[y];
        for (png_uint_32 x = 0; x < w; ++x)
        {
            ARGB c = Color::MakeARGB(in[4 * x + 3], in[4 * x], in[4 * x + 1], in[4 * x + 2]);
            out[x] = opaque ? (c | 0xff000000) : Premultiply(c);
        }
    }
    cairo_surface_mark_dirty(d->surface);
    return d;
}

Status EncodePng(ImageData& d, std::vector<BYTE>& out)
{
    std::vector<ARGB> px = Pixels(d);
    if (px.empty()) return InvalidParameter;
    volatile bool alpha = IsAlphaPixelFormat(d.format) || (IsIndexedPixelFormat(d.format) && HasAlpha(px));
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return OutOfMemory;
    png_infop info = png_create_info_struct(png);
    std::vector<BYTE> row((size_t)d.width * 4);
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return GenericError;
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, (png_uint_32)d.width, (png_uint_32)d.height, 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, (png_uint_32)std::lround(d.dpiX / 0.0254),
                 (png_uint_32)std::lround(d.dpiY / 0.0254), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < d.height; ++y)
    {
        const ARGB* in = &px[(size_t)y * d.width];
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

// ---------------------------------------------------------------- JPEG

struct JpegError
{
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo)
{
    JpegError* e = reinterpret_cast<JpegError*>(cinfo->err);
    longjmp(e->jump, 1);
}

void JpegSilence(j_common_ptr, int) {}

std::unique_ptr<ImageData> DecodeJpeg(const BYTE* data, size_t size)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegSilence;
    std::unique_ptr<ImageData> d;
    std::vector<BYTE> line;
    if (setjmp(err.jump))
    {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, (unsigned long)size);
    jpeg_read_header(&cinfo, TRUE);
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    cinfo.out_color_space = cmyk ? JCS_CMYK : (gray ? JCS_GRAYSCALE : JCS_RGB);
    if (TooLarge(cinfo.image_width, cinfo.image_height))
    {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    jpeg_start_decompress(&cinfo);
    PixelFormat fmt = cmyk ? PixelFormat32bppCMYK : (gray ? PixelFormat8bppIndexed : PixelFormat24bppRGB);
    d = NewBitmapData((int)cinfo.output_width, (int)cinfo.output_height, fmt, ImageFormatJPEG);
    if (!d)
    {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    if (gray)
        for (int i = 0; i < 256; ++i)
            d->palette.push_back(Color::MakeARGB(255, (BYTE)i, (BYTE)i, (BYTE)i));
    if (cmyk) d->flags |= ImageFlagsColorSpaceCMYK;
    bool adobe = cinfo.saw_Adobe_marker;
    if (cinfo.density_unit == 1 && cinfo.X_density && cinfo.Y_density)
    {
        d->dpiX = cinfo.X_density;
        d->dpiY = cinfo.Y_density;
        d->flags |= ImageFlagsHasRealDPI;
    }
    else if (cinfo.density_unit == 2 && cinfo.X_density && cinfo.Y_density)
    {
        d->dpiX = (REAL)(cinfo.X_density * 2.54);
        d->dpiY = (REAL)(cinfo.Y_density * 2.54);
        d->flags |= ImageFlagsHasRealDPI;
    }
    line.resize((size_t)cinfo.output_width * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        JSAMPROW rowp = line.data();
        int y = (int)cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &rowp, 1);
        uint32_t* out = Row(d->surface, y);
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x)
        {
            ARGB c;
            if (cmyk)
            {
                // Adobe files store inverted ink amounts.
                int C = line[4 * x], M = line[4 * x + 1], Y = line[4 * x + 2], K = line[4 * x + 3];
                if (!adobe) C = 255 - C, M = 255 - M, Y = 255 - Y, K = 255 - K;
                c = Color::MakeARGB(255, (BYTE)(C * K / 255), (BYTE)(M * K / 255), (BYTE)(Y * K / 255));
            }
            else if (gray)
                c = Color::MakeARGB(255, line[x], line[x], line[x]);
            else
                c = Color::MakeARGB(255, line[3 * x], line[3 * x + 1], line[3 * x + 2]);
            out[x] = cairo_image_surface_get_format(d->surface) == CAIRO_FORMAT_RGB24 ? c : Premultiply(c);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    cairo_surface_mark_dirty(d->surface);
    return d;
}

Status EncodeJpeg(ImageData& d, const EncoderParameters* params, std::vector<BYTE>& out)
{
    std::vector<ARGB> px = Pixels(d);
    if (px.empty()) return InvalidParameter;
    volatile int quality = 75;
    if (const EncoderParameter* q = FindParam(params, EncoderQuality))
    {
        if (q->Type == EncoderParameterValueTypeLong)
            quality = (int)*static_cast<const ULONG*>(q->Value);
        else if (q->Type == EncoderParameterValueTypeByte)
            quality = *static_cast<const BYTE*>(q->Value);
        if (quality < 0 || quality > 100) return InvalidParameter;
    }
    bool cmyk = d.format == PixelFormat32bppCMYK;
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegSilence;
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    std::vector<BYTE> line((size_t)d.width * 4);
    if (setjmp(err.jump))
    {
        jpeg_destroy_compress(&cinfo);
        free(buffer);
        return GenericError;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &bufferSize);
    cinfo.image_width = (JDIMENSION)d.width;
    cinfo.image_height = (JDIMENSION)d.height;
    cinfo.input_components = cmyk ? 4 : 3;
    cinfo.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;
    cinfo.X_density = (UINT16)std::lround(d.dpiX);
    cinfo.Y_density = (UINT16)std::lround(d.dpiY);
    if (cmyk) cinfo.write_Adobe_marker = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        const ARGB* in = &px[(size_t)cinfo.next_scanline * d.width];
        for (int x = 0; x < d.width; ++x)
        {
            // Transparent pixels are written over white.
            ARGB c = in[x];
            int a = c >> 24;
            int r = ((c >> 16) & 0xff) * a / 255 + (255 - a);
            int g = ((c >> 8) & 0xff) * a / 255 + (255 - a);
            int b = (c & 0xff) * a / 255 + (255 - a);
            if (cmyk)
            {
                int k = 255 - std::max({r, g, b});
                int cc = k == 255 ? 0 : (255 - r - k) * 255 / (255 - k);
                int m = k == 255 ? 0 : (255 - g - k) * 255 / (255 - k);
                int yy = k == 255 ? 0 : (255 - b - k) * 255 / (255 - k);
                // Adobe convention: inverted ink amounts.
                line[4 * x] = (BYTE)(255 - cc);
                line[4 * x + 1] = (BYTE)(255 - m);
                line[4 * x + 2] = (BYTE)(255 - yy);
                line[4 * x + 3] = (BYTE)(255 - k);
            }
            else
            {
                line[3 * x] = (BYTE)r;
                line[3 * x + 1] = (BYTE)g;
                line[3 * x + 2] = (BYTE)b;
            }
        }
        JSAMPROW rowp = line.data();
        jpeg_write_scanlines(&cinfo, &rowp, 1);
    }
    jpeg_finish_compress(&cinfo);
    out.assign(buffer, buffer + bufferSize);
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return Ok;
}

// ---------------------------------------------------------------- GIF

struct GifReader
{
    const BYTE* data;
    size_t size;
    size_t pos;
};

int GifRead(GifFileType* gif, GifByteType* out, int len)
{
    GifReader* r = static_cast<GifReader*>(gif->UserData);
    size_t n = std::min<size_t>((size_t)len, r->size - r->pos);
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
    return (int)n;
}

int GifWrite(GifFileType* gif, const GifByteType* in, int len)
{
    std::vector<BYTE>* v = static_cast<std::vector<BYTE>*>(gif->UserData);
    v->insert(v->end(), in, in + len);
    return len;
}

std::unique_ptr<ImageData> DecodeGif(const BYTE* data, size_t size)
{
    GifReader reader{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, GifRead, &error);
    if (!gif) return nullptr;
    int w = gif->SWidth, h = gif->SHeight;
    std::unique_ptr<ImageData> d;
    if (!TooLarge((uint64_t)std::max(w, 0), (uint64_t)std::max(h, 0)))
        d = NewBitmapData(w, h, PixelFormat8bppIndexed, ImageFormatGIF);
    if (!d)
    {
        DGifCloseFile(gif, &error);
        return nullptr;
    }
    // The canvas the frames build on, composed as an animation shows them; records are read one by
    // one so that every frame's size is checked before its pixels are.
    std::vector<ARGB> canvas((size_t)w * h, 0);
    GraphicsControlBlock gcb;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    bool ok = true;
    GifRecordType type;
    while (ok && DGifGetRecordType(gif, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE)
    {
        if (type == EXTENSION_RECORD_TYPE)
        {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) != GIF_OK) break;
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4)
                DGifExtensionToGCB(ext[0], ext + 1, &gcb);
            while (ext)
                if (DGifGetExtensionNext(gif, &ext) != GIF_OK)
                {
                    ok = false;
                    break;
                }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) != GIF_OK) break;
        int left = gif->Image.Left, top = gif->Image.Top, iw = gif->Image.Width, ih = gif->Image.Height;
        if (iw <= 0 || ih <= 0 || TooLarge((uint64_t)iw, (uint64_t)ih)) break;
        std::vector<GifByteType> raster((size_t)iw * ih);
        if (gif->Image.Interlace)
        {
            static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4 && ok; ++pass)
                for (int y = start[pass]; y < ih && ok; y += step[pass])
                    ok = DGifGetLine(gif, &raster[(size_t)y * iw], iw) == GIF_OK;
        }
        else
            for (int y = 0; y < ih && ok; ++y)
                ok = DGifGetLine(gif, &raster[(size_t)y * iw], iw) == GIF_OK;
        if (!ok) break;
        ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
        if (d->frames.empty() && map)
            for (int i = 0; i < map->ColorCount; ++i)
                d->palette.push_back(Color::MakeARGB(i == gcb.TransparentColor ? 0 : 255, map->Colors[i].Red,
                                                     map->Colors[i].Green, map->Colors[i].Blue));
        std::vector<ARGB> before = canvas;
        for (int y = 0; y < ih; ++y)
            for (int x = 0; x < iw; ++x)
            {
                int cx = left + x, cy = top + y;
                if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
                int idx = raster[(size_t)y * iw + x];
                if (idx == gcb.TransparentColor || !map || idx >= map->ColorCount) continue;
                canvas[(size_t)cy * w + cx] =
                    Color::MakeARGB(255, map->Colors[idx].Red, map->Colors[idx].Green, map->Colors[idx].Blue);
            }
        cairo_surface_t* frame = NewSurface(w, h);
        if (!frame) break;
        for (int y = 0; y < h; ++y)
        {
            uint32_t* out = Row(frame, y);
            for (int x = 0; x < w; ++x)
                out[x] = Premultiply(canvas[(size_t)y * w + x]);
        }
        cairo_surface_mark_dirty(frame);
        d->frames.push_back(frame);
        if (gcb.DisposalMode == DISPOSE_BACKGROUND)
        {
            for (int y = 0; y < ih; ++y)
                for (int x = 0; x < iw; ++x)
                {
                    int cx = left + x, cy = top + y;
                    if (cx >= 0 && cy >= 0 && cx < w && cy < h) canvas[(size_t)cy * w + cx] = 0;
                }
        }
        else if (gcb.DisposalMode == DISPOSE_PREVIOUS)
            canvas = before;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    }
    DGifCloseFile(gif, &error);
    if (d->frames.empty()) return nullptr;
    cairo_surface_destroy(d->surface);
    d->surface = cairo_surface_reference(d->frames[0]);
    d->frameDimension = FrameDimensionTime;
    return d;
}

Status EncodeGif(ImageData& d, std::vector<BYTE>& out)
{
    std::vector<ARGB> px = Pixels(d);
    if (px.empty()) return InvalidParameter;
    // An exact palette when the picture has few colours, else a 6 x 7 x 6 colour cube.
    std::map<ARGB, int> exact;
    bool transparent = false;
    for (ARGB c : px)
    {
        if ((c >> 24) < 128)
        {
            transparent = true;
            continue;
        }
        if (exact.size() <= 256) exact.emplace(c | 0xff000000, 0);
    }
    int limit = transparent ? 255 : 256;
    std::vector<GifColorType> colors;
    bool useExact = (int)exact.size() <= limit;
    if (useExact)
    {
        int i = 0;
        for (auto& e : exact)
        {
            e.second = i++;
            colors.push_back(
                {(GifByteType)(e.first >> 16), (GifByteType)(e.first >> 8), (GifByteType)e.first});
        }
    }
    else
    {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    colors.push_back(
                        {(GifByteType)(r * 51), (GifByteType)(g * 255 / 6), (GifByteType)(b * 51)});
    }
    int transIndex = -1;
    if (transparent)
    {
        transIndex = (int)colors.size();
        colors.push_back({0, 0, 0});
    }
    int mapSize = 2;
    while (mapSize < (int)colors.size())
        mapSize *= 2;
    colors.resize(mapSize, GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(mapSize, colors.data());
    if (!map) return OutOfMemory;
    std::vector<GifByteType> raster(px.size());
    for (size_t i = 0; i < px.size(); ++i)
    {
        ARGB c = px[i];
        if ((c >> 24) < 128)
            raster[i] = (GifByteType)transIndex;
        else if (useExact)
            raster[i] = (GifByteType)exact[c | 0xff000000];
        else
        {
            int r = (((c >> 16) & 0xff) * 5 + 127) / 255, g = (((c >> 8) & 0xff) * 6 + 127) / 255,
                b = ((c & 0xff) * 5 + 127) / 255;
            raster[i] = (GifByteType)(r * 42 + g * 6 + b);
        }
    }
    out.clear();
    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    if (!gif)
    {
        GifFreeMapObject(map);
        return GenericError;
    }
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, d.width, d.height, 8, 0, map) == GIF_OK;
    if (ok && transIndex >= 0)
    {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transIndex;
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, (int)len, ext) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, d.width, d.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < d.height; ++y)
        ok = EGifPutLine(gif, &raster[(size_t)y * d.width], d.width) == GIF_OK;
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return ok ? Ok : GenericError;
}

// ---------------------------------------------------------------- TIFF

struct TiffBuffer
{
    const BYTE* rdata = nullptr;
    std::vector<BYTE>* wdata = nullptr;
    size_t size = 0;
    toff_t pos = 0;
};

tsize_t TiffRead(thandle_t h, tdata_t buf, tsize_t size)
{
    TiffBuffer* b = static_cast<TiffBuffer*>(h);
    if (!b->rdata && b->wdata)
    {
        size_t n = b->pos < b->wdata->size() ? std::min<size_t>((size_t)size, b->wdata->size() - b->pos) : 0;
        std::memcpy(buf, b->wdata->data() + b->pos, n);
        b->pos += n;
        return (tsize_t)n;
    }
    size_t n = b->pos < b->size ? std::min<size_t>((size_t)size, b->size - b->pos) : 0;
    std::memcpy(buf, b->rdata + b->pos, n);
    b->pos += n;
    return (tsize_t)n;
}

tsize_t TiffWrite(thandle_t h, tdata_t buf, tsize_t size)
{
    TiffBuffer* b = static_cast<TiffBuffer*>(h);
    if (!b->wdata) return 0;
    if (b->pos + size > b->wdata->size()) b->wdata->resize(b->pos + size);
    std::memcpy(b->wdata->data() + b->pos, buf, (size_t)size);
    b->pos += size;
    return size;
}

toff_t TiffSeek(thandle_t h, toff_t off, int whence)
{
    TiffBuffer* b = static_cast<TiffBuffer*>(h);
    size_t len = b->wdata ? b->wdata->size() : b->size;
    toff_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? b->pos : len;
    b->pos = base + off;
    return b->pos;
}

int TiffClose(thandle_t)
{
    return 0;
}

toff_t TiffSize(thandle_t h)
{
    TiffBuffer* b = static_cast<TiffBuffer*>(h);
    return b->wdata ? b->wdata->size() : b->size;
}

int TiffMap(thandle_t, tdata_t*, toff_t*)
{
    return 0;
}

void TiffUnmap(thandle_t, tdata_t, toff_t) {}

void TiffQuiet(const char*, const char*, va_list) {}

std::unique_ptr<ImageData> DecodeTiff(const BYTE* data, size_t size)
{
    TIFFSetErrorHandler(TiffQuiet);
    TIFFSetWarningHandler(TiffQuiet);
    TiffBuffer buf;
    buf.rdata = data;
    buf.size = size;
    TIFF* tif = TIFFClientOpen("memory", "rm", &buf, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize,
                               TiffMap, TiffUnmap);
    if (!tif) return nullptr;
    std::unique_ptr<ImageData> d;
    do
    {
        uint32_t w = 0, h = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
        if (TooLarge(w, h)) break;
        std::vector<uint32_t> raster((size_t)w * h);
        if (!TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) break;
        if (!d)
        {
            uint16_t spp = 3, bps = 8, photometric = PHOTOMETRIC_RGB, extra = 0;
            uint16_t* extraTypes = nullptr;
            TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
            TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
            TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
            TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
            PixelFormat fmt = extra > 0                              ? PixelFormat32bppARGB
                              : photometric == PHOTOMETRIC_PALETTE   ? PixelFormat8bppIndexed
                              : photometric == PHOTOMETRIC_SEPARATED ? PixelFormat32bppCMYK
                              : (bps == 1 && spp == 1)               ? PixelFormat1bppIndexed
                              : spp == 1                             ? PixelFormat8bppIndexed
                                                                     : PixelFormat24bppRGB;
            d = NewBitmapData((int)w, (int)h, fmt, ImageFormatTIFF);
            if (!d) break;
            if (IsIndexedPixelFormat(fmt))
            {
                int n = 1 << std::min<int>(GetPixelFormatSize(fmt), 8);
                for (int i = 0; i < n; ++i)
                {
                    BYTE v = (BYTE)(i * 255 / (n - 1));
                    d->palette.push_back(Color::MakeARGB(255, v, v, v));
                }
            }
            float xr = 0, yr = 0;
            uint16_t unit = RESUNIT_INCH;
            if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xr) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yr) &&
                xr > 0 && yr > 0)
            {
                TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
                double f = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
                d->dpiX = (REAL)(xr * f);
                d->dpiY = (REAL)(yr * f);
                d->flags |= ImageFlagsHasRealDPI;
            }
            cairo_surface_destroy(d->surface);
            d->surface = nullptr;
        }
        cairo_surface_t* frame = NewSurface((int)w, (int)h);
        if (!frame) break;
        for (uint32_t y = 0; y < h; ++y)
        {
            uint32_t* out = Row(frame, (int)y);
            for (uint32_t x = 0; x < w; ++x)
            {
                // The RGBA reader hands out premultiplied pixels, as cairo keeps them.
                uint32_t p = raster[(size_t)y * w + x];
                out[x] = Color::MakeARGB((BYTE)TIFFGetA(p), (BYTE)TIFFGetR(p), (BYTE)TIFFGetG(p),
                                         (BYTE)TIFFGetB(p));
            }
        }
        cairo_surface_mark_dirty(frame);
        d->frames.push_back(frame);
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    if (!d || d->frames.empty()) return nullptr;
    d->surface = cairo_surface_reference(d->frames[0]);
    d->width = cairo_image_surface_get_width(d->surface);
    d->height = cairo_image_surface_get_height(d->surface);
    d->frameDimension = FrameDimensionPage;
    return d;
}

Status EncodeTiff(ImageData& d, const EncoderParameters* params, std::vector<BYTE>& out)
{
    std::vector<ARGB> px = Pixels(d);
    if (px.empty()) return InvalidParameter;
    uint16_t compression = COMPRESSION_LZW;
    if (const EncoderParameter* c = FindParam(params, EncoderCompression))
    {
        ULONG v = *static_cast<const ULONG*>(c->Value);
        if (v == EncoderValueCompressionNone)
            compression = COMPRESSION_NONE;
        else if (v == EncoderValueCompressionRle)
            compression = COMPRESSION_PACKBITS;
        else if (v == EncoderValueCompressionLZW)
            compression = COMPRESSION_LZW;
        else if (v == EncoderValueCompressionCCITT3 || v == EncoderValueCompressionCCITT4)
            compression = COMPRESSION_LZW; // fax codings need 1-bit pictures; colour keeps LZW
        else
            return InvalidParameter;
    }
    bool alpha = IsAlphaPixelFormat(d.format) || HasAlpha(px);
    TIFFSetErrorHandler(TiffQuiet);
    TIFFSetWarningHandler(TiffQuiet);
    out.clear();
    TiffBuffer buf;
    buf.wdata = &out;
    TIFF* tif = TIFFClientOpen("memory", "w", &buf, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize,
                               TiffMap, TiffUnmap);
    if (!tif) return GenericError;
    int spp = alpha ? 4 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, (uint32_t)d.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, (uint32_t)d.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spp);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, (float)d.dpiX);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, (float)d.dpiY);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    if (alpha)
    {
        uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    std::vector<BYTE> line((size_t)d.width * spp);
    bool ok = true;
    for (int y = 0; ok && y < d.height; ++y)
    {
        const ARGB* in = &px[(size_t)y * d.width];
        for (int x = 0; x < d.width; ++x)
        {
            BYTE* o = &line[(size_t)x * spp];
            o[0] = (BYTE)(in[x] >> 16);
            o[1] = (BYTE)(in[x] >> 8);
            o[2] = (BYTE)in[x];
            if (alpha) o[3] = (BYTE)(in[x] >> 24);
        }
        ok = TIFFWriteScanline(tif, line.data(), (uint32_t)y, 0) >= 0;
    }
    TIFFClose(tif);
    return ok ? Ok : GenericError;
}

} // namespace

// ---------------------------------------------------------------- entry points

std::unique_ptr<ImageData> DecodeImage(const BYTE* data, size_t size)
{
    if (!data || size < 4) return nullptr;
    if (data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size);
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) return DecodePng(data, size);
    if (data[0] == 0xFF && data[1] == 0xD8) return DecodeJpeg(data, size);
    if (std::memcmp(data, "GIF8", 4) == 0) return DecodeGif(data, size);
    if ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
        (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42))
        return DecodeTiff(data, size);
    return nullptr;
}

Status EncodeImage(ImageData& image, const CLSID& clsid, const EncoderParameters* params,
                   std::vector<BYTE>& out)
{
    if (image.type != ImageTypeBitmap) return InvalidParameter;
    if (clsid == kClsidBmp) return EncodeBmp(image, out);
    if (clsid == kClsidPng) return EncodePng(image, out);
    if (clsid == kClsidJpeg) return EncodeJpeg(image, params, out);
    if (clsid == kClsidGif) return EncodeGif(image, out);
    if (clsid == kClsidTiff) return EncodeTiff(image, params, out);
    return FileNotFound;
}

Status GetImageEncodersSize(UINT* numEncoders, UINT* size)
{
    if (!numEncoders || !size) return InvalidParameter;
    ListSize(true, numEncoders, size);
    return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders)
{
    return FillList(true, numEncoders, size, encoders);
}

Status GetImageDecodersSize(UINT* numDecoders, UINT* size)
{
    if (!numDecoders || !size) return InvalidParameter;
    ListSize(false, numDecoders, size);
    return Ok;
}

Status GetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders)
{
    return FillList(false, numDecoders, size, decoders);
}

} // namespace Gdiplus
