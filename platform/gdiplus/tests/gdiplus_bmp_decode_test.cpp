// The BMP reader over hand-made files: the small and the 40-byte headers, bottom-up and top-down
// rows, palettes, run-length rows (unset pixels clear), 16-bit masks implied or given, the
// fourth byte of a plain 32-bit file read as alpha only when some pixel sets it, the resolution,
// and files it refuses (short rows, unknown depths, headers that do not fit).
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace Gdiplus;
using namespace Gdiplus::detail;

namespace
{
// Writes the low bytes of x, least significant first, so Put(v, 10, 54, 4) stores 36 00 00 00 in
// hex. bytes must be 1 to 4, since a larger count would shift a 32-bit value too far.
void Put(std::vector<BYTE>& v, size_t at, uint32_t x, int bytes)
{
    // Grows the vector when the field runs past its end and fills any gap with zeros, so fields
    // that are skipped read as zero and passing v.size() as the offset appends.
    if (v.size() < at + bytes) v.resize(at + bytes);
    for (int i = 0; i < bytes; i++) v[at + i] = (BYTE)(x >> (8 * i));
}

// The tests fill this by position, so changing the order of the fields changes the meaning of
// every table entry below.
struct Bmp
{
    int header = 40; // 12: the small header
    // A negative height means the top row comes first; it is stored as its two's complement bits.
    int width = 2, height = 2, bpp = 24;
    uint32_t compression = BI_RGB, clrUsed = 0, ppm = 0;
    std::vector<uint32_t> masks;    // bit fields after the header
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    // Rows as they stand in the file, padding included: two 24-bit pixels take 6 bytes and are
    // padded to 8.
    std::vector<BYTE> bits;

    // Lays out the 14-byte file header, the info header, the masks, the palette and the rows, in
    // that order. Nothing is checked, so a test can describe a file that does not hold together.
    std::vector<BYTE> Bytes() const
    {
        std::vector<BYTE> v{'B', 'M'};
        const size_t entry = header == 12 ? 3 : 4;
        // With a 40-byte header and two palette colours this is 14 + 40 + 0 + 2 * 4 = 62.
        const size_t off = 14 + header + masks.size() * 4 + palette.size() * entry;
        Put(v, 2, (uint32_t)(off + bits.size()), 4);
        Put(v, 10, (uint32_t)off, 4);
        Put(v, 14, (uint32_t)header, 4);
        // The small header keeps width and height in two bytes each and has no room for
        // compression, resolution or colour count, so those fields are ignored here.
        if (header == 12)
        {
            Put(v, 18, (uint32_t)width, 2);
            Put(v, 20, (uint32_t)height, 2);
            Put(v, 22, 1, 2);
            Put(v, 24, (uint32_t)bpp, 2);
        }
        else
        {
            Put(v, 18, (uint32_t)width, 4);
            Put(v, 22, (uint32_t)height, 4);
            Put(v, 26, 1, 2);
            Put(v, 28, (uint32_t)bpp, 2);
            Put(v, 30, compression, 4);
            Put(v, 38, ppm, 4);
            Put(v, 42, ppm, 4);
            Put(v, 46, clrUsed, 4);
            // The fields above end at byte 50. Touching the header's last byte, 53, stretches the
            // vector to 54, so the masks and palette appended next start right after the header.
            Put(v, 14 + header - 1, 0, 1);
        }
        for (uint32_t m : masks) Put(v, v.size(), m, 4);
        // Low byte first turns 0x00RRGGBB into blue, green, red, plus a zero byte when entries are
        // four bytes long.
        for (uint32_t c : palette) Put(v, v.size(), c, (int)entry);
        v.insert(v.end(), bits.begin(), bits.end());
        return v;
    }
};

// A space follows each pixel, the last one too, so the expected strings must end in a space.
std::string Hex(const std::vector<ARGB>& px)
{
    std::string s;
    char buf[12];
    for (ARGB c : px)
    {
        snprintf(buf, sizeof buf, "%08X ", (unsigned)c);
        s += buf;
    }
    return s;
}

struct Case
{
    const char* name;
    Bmp bmp;
    // The format the decoder reports, which can differ from the stored depth: run-length rows come
    // out as 32-bit ARGB because unset pixels need alpha.
    PixelFormat format;
    const char* pixels; // top row first
};
} // namespace

TEST(GdiplusBmpDecoder, ReadsEachFormOfRowsIntoTheSamePixels)
{
    // In the first case the bytes 3, 2, 1 are blue, green, red of the bottom-left pixel, so
    // FF010203 comes third. In the run-length 8 case, 2 1 2 0 gives two green and two red pixels,
    // 0 0 ends the row, and 0 3 1 0 1 0 gives three literal pixels and a pad byte; the fourth
    // stays 00000000.
    const Case cases[] = {
        {"small header, 24 bits, bottom row first",
         {12, 2, 2, 24, BI_RGB, 0, 0, {}, {}, {3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0}},
         PixelFormat24bppRGB, "FF070809 FF0A0B0C FF010203 FF040506 "},
        {"8 bits indexed, top row first, two colours",
         {40, 3, -2, 8, BI_RGB, 2, 0, {}, {0xFF0000, 0x0000FF}, {0, 1, 0, 0, 1, 1, 0, 0}},
         PixelFormat8bppIndexed, "FFFF0000 FF0000FF FFFF0000 FF0000FF FF0000FF FFFF0000 "},
        {"1 bit, an index past the palette is black",
         {40, 3, 1, 1, BI_RGB, 1, 0, {}, {0x00FF00}, {0x40, 0, 0, 0}},
         PixelFormat1bppIndexed, "FF00FF00 FF000000 FF00FF00 "},
        {"4 bits",
         {40, 3, 1, 4, BI_RGB, 3, 0, {}, {0x000000, 0x111111, 0x222222}, {0x21, 0x00, 0, 0}},
         PixelFormat4bppIndexed, "FF222222 FF111111 FF000000 "},
        {"run-length 8: runs, a line end, absolute pixels, the end; unset stays clear",
         {40, 4, 2, 8, BI_RLE8, 2, 0, {}, {0xFF0000, 0x00FF00},
          {2, 1, 2, 0, 0, 0, 0, 3, 1, 0, 1, 0, 0, 1}},
         PixelFormat32bppARGB, "FF00FF00 FFFF0000 FF00FF00 00000000 FF00FF00 FF00FF00 FFFF0000 FFFF0000 "},
        {"run-length 4: a run alternates its two nibbles; a move skips pixels",
         {40, 4, 1, 4, BI_RLE4, 3, 0, {}, {0x000000, 0xFF0000, 0x0000FF}, {0, 2, 1, 0, 2, 0x12, 0, 1}},
         PixelFormat32bppARGB, "00000000 FFFF0000 FF0000FF 00000000 "},
        {"16 bits with 5-6-5 masks",
         {40, 2, 1, 16, BI_BITFIELDS, 0, 0, {0xF800, 0x07E0, 0x001F}, {}, {0x00, 0xF8, 0xE0, 0x07}},
         PixelFormat16bppRGB565, "FFFF0000 FF00FF00 "},
        {"16 bits without masks are 5-5-5",
         {40, 2, 1, 16, BI_RGB, 0, 0, {}, {}, {0x00, 0x7C, 0x1F, 0x00}},
         PixelFormat16bppRGB555, "FFFF0000 FF0000FF "},
        {"32 bits whose fourth bytes are all zero are opaque",
         {40, 2, 1, 32, BI_RGB, 0, 0, {}, {}, {0x33, 0x22, 0x11, 0, 0x66, 0x55, 0x44, 0}},
         PixelFormat32bppRGB, "FF112233 FF445566 "},
        {"32 bits with a fourth byte set carry alpha",
         {40, 2, 1, 32, BI_RGB, 0, 0, {}, {}, {0x33, 0x22, 0x11, 0xFF, 0x66, 0x55, 0x44, 0}},
         PixelFormat32bppARGB, "FF112233 00000000 "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> file = c.bmp.Bytes();
        std::unique_ptr<ImageData> d = codec::DecodeBmp(file.data(), file.size());
        // A null result ends the whole test here, before d is used, so later cases do not run.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(c.bmp.width, d->width);
        EXPECT_EQ(c.bmp.height < 0 ? -c.bmp.height : c.bmp.height, d->height);
        EXPECT_EQ(c.format, d->format);
        EXPECT_EQ(c.pixels, Hex(codec::Pixels(*d)));
    }
}

TEST(GdiplusBmpDecoder, KeepsThePaletteAndTheResolution)
{
    // 3780 pixels per metre times 0.0254 is about 96.01 per inch, hence the tolerance below.
    Bmp bmp{40, 2, 1, 8, BI_RGB, 2, 3780, {}, {0x102030, 0x405060}, {0, 1, 0, 0}};
    const std::vector<BYTE> file = bmp.Bytes();
    std::unique_ptr<ImageData> d = codec::DecodeBmp(file.data(), file.size());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(2u, d->palette.size());
    EXPECT_EQ(0xFF102030u, d->palette[0]);
    EXPECT_EQ(0xFF405060u, d->palette[1]);
    EXPECT_NEAR(96.0, d->dpiX, 0.1);
    EXPECT_NEAR(96.0, d->dpiY, 0.1);
    EXPECT_TRUE(d->flags & ImageFlagsHasRealDPI);

    // A resolution of zero counts as none given, so the flag must be off.
    bmp.ppm = 0;
    const std::vector<BYTE> plain = bmp.Bytes();
    d = codec::DecodeBmp(plain.data(), plain.size());
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->flags & ImageFlagsHasRealDPI);
}

TEST(GdiplusBmpDecoder, RefusesFilesItCannotRead)
{
    // Two rows of 8 bytes after 54 bytes of headers: a 70-byte file.
    const Bmp good{40, 2, 2, 24, BI_RGB, 0, 0, {}, {}, std::vector<BYTE>(16, 0x7F)};
    {
        // The unspoiled file must decode, or the refusals below would prove nothing about the one
        // change each makes.
        const std::vector<BYTE> file = good.Bytes();
        ASSERT_TRUE(codec::DecodeBmp(file.data(), file.size()) != nullptr);
    }
    struct Broken
    {
        const char* name;
        void (*spoil)(std::vector<BYTE>&);
    };
    // Offsets count from the start of the file: 10 is where the rows start, 14 the header size, 18
    // the width, 22 the height, 28 the depth, 30 the compression. The height 0x80000000 is the one
    // negative int whose sign cannot be flipped within 32 bits.
    const Broken broken[] = {
        {"rows cut short", [](std::vector<BYTE>& v) { v.resize(v.size() - 1); }},
        {"two bits a pixel", [](std::vector<BYTE>& v) { Put(v, 28, 2, 2); }},
        {"no width", [](std::vector<BYTE>& v) { Put(v, 18, 0, 4); }},
        {"an unknown compression", [](std::vector<BYTE>& v) { Put(v, 30, 4, 4); }},
        {"a header between the two sizes", [](std::vector<BYTE>& v) { Put(v, 14, 20, 4); }},
        {"a header longer than the file", [](std::vector<BYTE>& v) { Put(v, 14, 4000, 4); }},
        {"rows that start past the end", [](std::vector<BYTE>& v) { Put(v, 10, (uint32_t)v.size(), 4); }},
        {"the lowest height", [](std::vector<BYTE>& v) { Put(v, 22, 0x80000000u, 4); }},
        {"shorter than the headers", [](std::vector<BYTE>& v) { v.resize(20); }},
    };
    for (const Broken& b : broken)
    {
        SCOPED_TRACE(b.name);
        // A fresh copy for each case keeps one change from leaking into the next.
        std::vector<BYTE> file = good.Bytes();
        b.spoil(file);
        EXPECT_TRUE(codec::DecodeBmp(file.data(), file.size()) == nullptr);
    }
}
