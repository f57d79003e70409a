// The BMP codec, our own: 1- to 32-bit pictures read, uncompressed, run-length coded or with
// bit-field masks; written indexed with their palette, 24-bit, or 32-bit with alpha.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <algorithm>
#include <cstring>

namespace Gdiplus::detail::codec
{

namespace
{

// Turns BMP bytes into an ImageData and back. DecodeBmp checks the headers first, then fills one
// BmpHeader that the later steps share: the palette, the channel masks, the pixel format and
// finally the row or run-length decoder all work from it. The masks must be settled before the
// format is chosen, because the fourth mask decides whether the picture has alpha. Pixels are
// written straight into the cairo surface, premultiplied where it can hold alpha. EncodeBmp goes
// the other way, from unpremultiplied pixels to a header, an optional palette and bottom-up rows.
int MaskShift(uint32_t mask)
{
    int s = 0;
    if (!mask) return 0;
    while (!(mask & 1))
        mask >>= 1, ++s;
    return s;
}

// Counts the set bits: 0x07E0 gives 6, 0x7C00 gives 5.
int MaskBits(uint32_t mask)
{
    int n = 0;
    while (mask)
        n += mask & 1, mask >>= 1;
    return n;
}

// Scales one masked field to 0..255. Five bits holding 16 give 16 * 255 / 31 = 131, and a full 31
// gives 255; a field of eight bits or more keeps its top eight. An absent mask yields 0.
BYTE Channel(uint32_t v, uint32_t mask)
{
    if (!mask) return 0;
    uint32_t c = (v & mask) >> MaskShift(mask);
    int bits = MaskBits(mask);
    if (bits >= 8) return (BYTE)(c >> (bits - 8));
    uint32_t max = (1u << bits) - 1;
    return (BYTE)(c * 255 / max);
}

// What the file and info headers say about the picture.
struct BmpHeader
{
    uint32_t offBits = 0;
    uint32_t hsize = 0;
    int32_t width = 0, height = 0;
    // Row count without the sign; the sign of height survives only as topDown.
    int absH = 0;
    bool topDown = false;
    int bpp = 0;
    uint32_t compression = 0, clrUsed = 0;
    // Red, green, blue, alpha, in that order; a zero alpha mask means the picture is opaque.
    uint32_t masks[4] = {0, 0, 0, 0};
    int xppm = 0, yppm = 0;
    // Bytes in one colour table entry: 3 after the 12-byte header, otherwise 4.
    size_t paletteEntry = 4;
};

// False when the headers are short, the size is out of range or the form is not one we read.
bool ReadBmpHeader(const BYTE* data, size_t size, BmpHeader& b)
{
    if (size < 14 + 12) return false;
    b.offBits = Get32(data + 10);
    const BYTE* h = data + 14;
    b.hsize = Get32(h);
    // The whole info header must be present, so the field reads below need no checks of their own.
    if (b.hsize < 12 || 14 + (size_t)b.hsize > size) return false;
    if (b.hsize == 12)
    {
        b.width = Get16(h + 4);
        // The short header holds 16-bit sizes; the cast keeps a negative height, which marks a
        // top-down picture.
        b.height = (int16_t)Get16(h + 6);
        b.bpp = Get16(h + 10);
        b.paletteEntry = 3;
    }
    else
    {
        if (b.hsize < 40) return false;
        b.width = (int32_t)Get32(h + 4);
        b.height = (int32_t)Get32(h + 8);
        b.bpp = Get16(h + 14);
        b.compression = Get32(h + 16);
        b.xppm = (int32_t)Get32(h + 24);
        b.yppm = (int32_t)Get32(h + 28);
        b.clrUsed = Get32(h + 32);
        if (b.compression == BI_BITFIELDS)
        {
            // The three colour masks sit at byte 54, either right after a 40-byte header or as the
            // first fields of a longer one, so one offset serves both.
            const size_t mpos = 14 + 40;
            if (mpos + 12 > size) return false;
            b.masks[0] = Get32(data + mpos);
            b.masks[1] = Get32(data + mpos + 4);
            b.masks[2] = Get32(data + mpos + 8);
            if (b.hsize >= 56 && mpos + 16 <= size) b.masks[3] = Get32(data + mpos + 12);
        }
    }
    b.topDown = b.height < 0;
    // INT32_MIN has no positive counterpart, so it is refused before the negation below could
    // overflow.
    if (b.height == INT32_MIN) return false;
    b.absH = b.topDown ? -b.height : b.height;
    if (b.width <= 0 || b.absH <= 0 || TooLarge((uint64_t)b.width, (uint64_t)b.absH)) return false;
    const int bpp = b.bpp;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    const uint32_t c = b.compression;
    return c == BI_RGB || c == BI_BITFIELDS || c == BI_RLE8 || c == BI_RLE4;
}

// The colour table of an indexed picture, as much of it as the file holds.
std::vector<ARGB> ReadBmpPalette(const BYTE* data, size_t size, const BmpHeader& b)
{
    std::vector<ARGB> palette;
    if (b.bpp > 8) return palette;
    // A zero count stands for the full table, such as 16 entries at 4 bits. The cap of 256 bounds
    // whatever count the file claims.
    size_t count = b.clrUsed ? b.clrUsed : (1u << b.bpp);
    count = std::min<size_t>(count, 256);
    // With a 40-byte header the bit-field masks push the table from byte 54 to 66; longer headers
    // already include them in their size.
    size_t ppos = 14 + b.hsize + (b.compression == BI_BITFIELDS && b.hsize == 40 ? 12 : 0);
    for (size_t i = 0; i < count && ppos + (i + 1) * b.paletteEntry <= size; ++i)
    {
        const BYTE* e = data + ppos + i * b.paletteEntry;
        // Entries are stored blue, green, red.
        palette.push_back(Color::MakeARGB(255, e[2], e[1], e[0]));
    }
    return palette;
}

// The masks a file without bit fields implies for 16 and 32 bits.
void DefaultBmpMasks(const BYTE* data, size_t size, BmpHeader& b)
{
    if (b.compression == BI_BITFIELDS) return;
    uint32_t* masks = b.masks;
    if (b.bpp == 16)
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    else if (b.bpp == 32)
    {
        masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
        // A plain 32-bit file carries alpha in its fourth byte when any of them is set;
        // all zero means the byte is unused padding.
        size_t stride32 = (size_t)b.width * 4;
        size_t rows = (size_t)b.absH;
        const uint32_t off = b.offBits;
        // Dividing the remaining bytes by the row size avoids an overflowing product and proves
        // that the scan stays inside the file. If the rows do not fit, the alpha mask stays zero.
        if (b.compression == BI_RGB && off < size && rows <= (size - off) / std::max<size_t>(stride32, 1))
            for (size_t i = off + 3; i < off + stride32 * rows; i += 4)
                if (data[i])
                {
                    masks[3] = 0xFF000000;
                    break;
                }
    }
}

PixelFormat BmpPixelFormat(const BmpHeader& b, bool alpha)
{
    switch (b.bpp)
    {
    case 1:
        return PixelFormat1bppIndexed;
    case 4:
        return PixelFormat4bppIndexed;
    case 8:
        return PixelFormat8bppIndexed;
    case 16:
        // Six green bits tell 565 from 555. This only picks the format's name; BmpPixel decodes
        // with the actual masks.
        return b.masks[1] == 0x07E0 ? PixelFormat16bppRGB565 : PixelFormat16bppRGB555;
    case 24:
        return PixelFormat24bppRGB;
    default:
        return alpha ? PixelFormat32bppARGB : PixelFormat32bppRGB;
    }
}

ARGB PaletteColor(const std::vector<ARGB>& palette, int idx)
{
    // A table may be shorter than the indices used, so a missing entry shows as opaque black.
    // Callers must not pass a negative index.
    return idx < (int)palette.size() ? palette[idx] : 0xff000000;
}

// Run-length rows, counted from the bottom; unset pixels stay transparent.
void DecodeBmpRle(ImageData& d, const BmpHeader& b, const BYTE* bits, size_t avail)
{
    const int width = b.width, absH = b.absH;
    const bool rle8 = b.compression == BI_RLE8;
    // One palette index per pixel, with row 0 at the bottom; -1 marks a pixel that no run has
    // touched.
    std::vector<int> idx((size_t)width * absH, -1);
    int x = 0, y = 0;
    size_t p = 0;
    while (p + 1 < avail && y < absH)
    {
        BYTE n = bits[p], v = bits[p + 1];
        p += 2;
        if (n > 0)
        {
            // A run is clipped at the row's end and never wraps. In the 4-bit form the two halves
            // of the byte alternate, high first: n = 3 with v = 0x12 writes 1, 2, 1.
            for (int k = 0; k < n && x < width; ++k, ++x)
                idx[(size_t)y * width + x] = rle8 ? v : ((k & 1) ? (v & 0x0F) : (v >> 4));
        }
        else if (v == 0)
            x = 0, ++y;
        else if (v == 1)
            break;
        else if (v == 2)
        {
            // A jump moves right and up without painting. Landing past the width makes later runs
            // write nothing until the row ends; landing past the last row ends the loop.
            if (p + 1 >= avail) break;
            x += bits[p];
            y += bits[p + 1];
            p += 2;
        }
        else
        {
            int count = v;
            // Literal pixels: five 4-bit ones take (5 + 1) / 2 = 3 bytes.
            size_t bytes = rle8 ? count : (count + 1) / 2;
            if (p + bytes > avail) break;
            for (int k = 0; k < count && x < width; ++k, ++x)
            {
                int val = rle8 ? bits[p + k] : ((k & 1) ? (bits[p + k / 2] & 0x0F) : (bits[p + k / 2] >> 4));
                idx[(size_t)y * width + x] = val;
            }
            // Literal data is padded to an even length, so 3 bytes advance by 4. The full length
            // is skipped even when the pixels were clipped.
            p += (bytes + 1) & ~(size_t)1;
        }
    }
    // Untouched pixels need transparency, so the picture stops being described as indexed.
    d.format = PixelFormat32bppARGB;
    cairo_surface_t* s = d.surface;
    for (int row = 0; row < absH; ++row)
    {
        uint32_t* out = Row(s, absH - 1 - row);
        for (int col = 0; col < width; ++col)
        {
            int i = idx[(size_t)row * width + col];
            out[col] = i < 0 ? 0 : Premultiply(PaletteColor(d.palette, i));
        }
    }
    // cairo must be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(s);
}

ARGB BmpPixel(const BmpHeader& b, const std::vector<ARGB>& palette, bool alpha, const BYTE* in, int x)
{
    const uint32_t* masks = b.masks;
    switch (b.bpp)
    {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
        return PaletteColor(palette, (in[x >> 3] >> (7 - (x & 7))) & 1);
    case 4:
        return PaletteColor(palette, (x & 1) ? (in[x >> 1] & 0x0F) : (in[x >> 1] >> 4));
    case 8:
        return PaletteColor(palette, in[x]);
    case 16:
    {
        uint32_t v = Get16(in + 2 * x);
        return Color::MakeARGB(255, Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2]));
    }
    case 24:
        return Color::MakeARGB(255, in[3 * x + 2], in[3 * x + 1], in[3 * x]);
    default:
    {
        uint32_t v = Get32(in + 4 * x);
        return Color::MakeARGB(alpha ? Channel(v, masks[3]) : 255, Channel(v, masks[0]), Channel(v, masks[1]),
                               Channel(v, masks[2]));
    }
    }
}

// Uncompressed or bit-field rows; false when the file is shorter than its rows.
bool DecodeBmpRows(ImageData& d, const BmpHeader& b, bool alpha, const BYTE* bits, size_t avail)
{
    const int width = b.width, absH = b.absH;
    // Rows are padded to four bytes: 5 pixels at 24 bits need 15 bytes and take ((120 + 31) / 32)
    // * 4 = 16.
    size_t stride = (((size_t)width * b.bpp + 31) / 32) * 4;
    if (stride * absH > avail) return false;
    cairo_surface_t* s = d.surface;
    const bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    for (int row = 0; row < absH; ++row)
    {
        const BYTE* in = bits + stride * row;
        uint32_t* out = Row(s, b.topDown ? row : absH - 1 - row);
        for (int x = 0; x < width; ++x)
        {
            const ARGB c = BmpPixel(b, d.palette, alpha, in, x);
            // An RGB24 surface has no alpha, so its unused top byte is simply filled; otherwise
            // cairo expects premultiplied colour.
            out[x] = opaque ? (c | 0xff000000) : Premultiply(c);
        }
    }
    cairo_surface_mark_dirty(s);
    return true;
}

} // namespace

std::unique_ptr<ImageData> DecodeBmp(const BYTE* data, size_t size)
{
    BmpHeader b;
    if (!ReadBmpHeader(data, size, b)) return nullptr;
    std::vector<ARGB> palette = ReadBmpPalette(data, size, b);
    DefaultBmpMasks(data, size, b);
    // Relies on DefaultBmpMasks having run, since for a plain file the alpha mask comes from its
    // scan.
    const bool alpha = b.bpp == 32 && b.masks[3] != 0;
    auto d = NewBitmapData(b.width, b.absH, BmpPixelFormat(b, alpha), ImageFormatBMP);
    if (!d) return nullptr;
    d->palette = palette;
    if (b.xppm > 0 && b.yppm > 0)
    {
        // Pixels per metre to pixels per inch: 2835 becomes about 72.
        d->dpiX = (REAL)(b.xppm * 0.0254);
        d->dpiY = (REAL)(b.yppm * 0.0254);
        d->flags |= ImageFlagsHasRealDPI;
    }
    // Must come before the subtraction below, which would wrap for an offset past the end.
    if (b.offBits >= size) return nullptr;
    const BYTE* bits = data + b.offBits;
    const size_t avail = size - b.offBits;
    if (b.compression == BI_RLE8 || b.compression == BI_RLE4)
    {
        // A run-length stream that ends early still gives a picture, with the rest transparent,
        // whereas short uncompressed rows are refused.
        DecodeBmpRle(*d, b, bits, avail);
        return d;
    }
    if (!DecodeBmpRows(*d, b, alpha, bits, avail)) return nullptr;
    return d;
}

Status EncodeBmp(ImageData& d, std::vector<BYTE>& out)
{
    std::vector<ARGB> px = Pixels(d);
    if (px.empty()) return InvalidParameter;
    // An indexed format without a palette is written as true colour instead.
    bool indexed = IsIndexedPixelFormat(d.format) && !d.palette.empty();
    bool alpha = !indexed && IsAlphaPixelFormat(d.format);
    int bpp = indexed ? (int)GetPixelFormatSize(d.format) : (alpha ? 32 : 24);
    // Alpha travels as the fourth byte of a plain 32-bit file with the 40-byte header, which
    // readers that look for it (ours, the PDF image writer) take as alpha.
    uint32_t headerSize = 40;
    size_t stride = (((size_t)d.width * bpp + 31) / 32) * 4;
    size_t paletteBytes = indexed ? d.palette.size() * 4 : 0;
    size_t imageBytes = stride * d.height;
    // With 256 palette entries the pixels start at 14 + 40 + 1024 = 1078.
    uint32_t offBits = (uint32_t)(14 + headerSize + paletteBytes);
    out.clear();
    out.push_back('B');
    out.push_back('M');
    Put32(out, (uint32_t)(offBits + imageBytes));
    Put32(out, 0);
    Put32(out, offBits);
    Put32(out, headerSize);
    Put32(out, (uint32_t)d.width);
    // A positive height declares bottom-up rows, so the loop writing them must run from the last
    // row to the first.
    Put32(out, (uint32_t)d.height);
    Put16(out, 1);
    Put16(out, (uint16_t)bpp);
    Put32(out, BI_RGB);
    Put32(out, (uint32_t)imageBytes);
    // 96 dpi is stored as 3780 pixels per metre.
    Put32(out, (uint32_t)std::lround(d.dpiX / 0.0254));
    Put32(out, (uint32_t)std::lround(d.dpiY / 0.0254));
    // The real entry count is needed because a zero would make a reader expect the full table.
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
        // The buffer is reused, so clearing it keeps the padding bytes zero.
        std::fill(row.begin(), row.end(), 0);
        const ARGB* in = &px[(size_t)y * d.width];
        if (indexed)
        {
            // Pixels back to palette indices through the pixel-format converter.
            std::vector<uint32_t> pre(d.width);
            for (int x = 0; x < d.width; ++x)
                pre[x] = Premultiply(in[x]);
            // Called for a single row at a time, so that the result lands in the padded row
            // buffer.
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
