// The BMP codec, our own: 1- to 32-bit pictures read, uncompressed, run-length coded or with
// bit-field masks; written indexed with their palette, 24-bit, or 32-bit with alpha.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <algorithm>
#include <cstring>

namespace Gdiplus::detail::codec
{

namespace
{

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

} // namespace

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
        {
            masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
            // A plain 32-bit file carries alpha in its fourth byte when any of them is set;
            // all zero means the byte is unused padding.
            size_t stride32 = (size_t)width * 4;
            size_t rows = (size_t)(height < 0 ? -(int64_t)height : height);
            if (compression == BI_RGB && offBits < size && rows <= (size - offBits) / std::max<size_t>(stride32, 1))
                for (size_t i = offBits + 3; i < offBits + stride32 * rows; i += 4)
                    if (data[i])
                    {
                        masks[3] = 0xFF000000;
                        break;
                    }
        }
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
    // Alpha travels as the fourth byte of a plain 32-bit file with the 40-byte header, which
    // readers that look for it (ours, the PDF image writer) take as alpha.
    uint32_t headerSize = 40;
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
    Put32(out, BI_RGB);
    Put32(out, (uint32_t)imageBytes);
    Put32(out, (uint32_t)std::lround(d.dpiX / 0.0254));
    Put32(out, (uint32_t)std::lround(d.dpiY / 0.0254));
    Put32(out, indexed ? (uint32_t)d.palette.size() : 0);
    Put32(out, 0);
    for (size_t i = 0; indexed && i < d.palette.size(); ++i)
    {
        ARGB c = d.palette[i];
        out.push_back((BYTE)c);
        out.push_back((BYTE)(c >> 8));
        out.push_back((BYTE)(c >> 16));
        // The fourth byte keeps the entry's alpha, so that transparent entries travel on.
        out.push_back((BYTE)(c >> 24));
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

} // namespace Gdiplus::detail::codec
