// Bitmaps and DIB sections: creation, pixel access and conversions.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"
#include "gdi_dib.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace
{

// BITMAPINFO declares room for a single colour entry. This gives it 256, which is enough for the
// full table of an 8-bit image, and everything starts at zero. The same space behind the header
// also holds the three channel masks of a BI_BITFIELDS image.
struct Info
{
    BITMAPINFOHEADER header{};
    RGBQUAD colors[256]{};
};

// The sign of the height picks the row order: positive means the bottom row comes first in memory,
// negative the top row. biSizeImage and biClrUsed stay zero, which BI_RGB allows; a zero biClrUsed
// means the full table for the bit depth.
Info MakeInfo(int width, int height, int bpp)
{
    Info i;
    i.header.biSize = sizeof(BITMAPINFOHEADER);
    i.header.biWidth = width;
    i.header.biHeight = height;
    i.header.biPlanes = 1;
    i.header.biBitCount = static_cast<WORD>(bpp);
    i.header.biCompression = BI_RGB;
    return i;
}

// The cast works because the header sits at offset 0 and the colour table follows it directly, as
// in BITMAPINFO. The result points into the caller's object, so a call that fills in the header or
// the table changes that object, which must outlive the use of the pointer.
BITMAPINFO* AsInfo(Info& i)
{
    return reinterpret_cast<BITMAPINFO*>(&i);
}

} // namespace

TEST(GdiBitmap, TopDownSectionSharesItsMemory)
{
    Info info = MakeInfo(3, -2, 32);
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    ASSERT_NE(bits, nullptr);
    auto* px = static_cast<uint32_t*>(bits);
    EXPECT_EQ(px[0], 0u); // sections start zeroed
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    // A 32-bit row needs no padding, so a row is exactly 3 pixels long and this is index 5. No GDI
    // call comes between this write and the read through the device context, so the two must share
    // the memory.
    px[1 * 3 + 2] = 0xFF00FF00u; // row 1, column 2
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 255, 0));
    SetPixel(dc, 0, 0, kRed);
    // A COLORREF keeps red in its lowest byte, while the section's pixel keeps it in bits 16 to
    // 23. The top byte is expected to be 0xFF after drawing, although the section started with
    // zero there.
    EXPECT_EQ(px[0], 0xFFFF0000u);

    DIBSECTION ds{};
    ASSERT_EQ(GetObject(bm, sizeof(ds), &ds), static_cast<int>(sizeof(DIBSECTION)));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(ds.dsBmih.biHeight, -2);
    // The request left this field zero, so the value has to be worked out: 2 rows of 3 * 4 = 12
    // bytes make 24.
    EXPECT_EQ(ds.dsBmih.biSizeImage, 24u);
    BITMAP plain{};
    // The buffer size decides what GetObject returns for a section: with room only for a BITMAP it
    // gives that part alone. The height there is the plain row count 2, while biHeight above keeps
    // its sign.
    EXPECT_EQ(GetObject(bm, sizeof(plain), &plain), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(plain.bmHeight, 2);
    // GDI does not delete a bitmap that is still selected into a device context, so the old object
    // goes back in first. The other tests keep the same order.
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
}

TEST(GdiBitmap, BottomUpAnd24BitSectionsKeepTheirRowOrder)
{
    for (int bpp : {32, 24})
    {
        Info info = MakeInfo(2, 3, bpp);
        void* bits = nullptr;
        HBITMAP bm = CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bm, nullptr) << bpp;
        const size_t stride = bpp == 32 ? 8 : 8; // 6 bytes padded to 8 for 24 bits
        auto* mem = static_cast<BYTE*>(bits);
        // Red into the last row in memory, which is the picture's top row.
        BYTE* top = mem + 2 * stride;
        top[2] = 255;
        // Pixels are stored blue, green, red, so red is at offset 2 within each. For the second
        // pixel that is byte 6 at 32 bits and byte 5 at 24 bits.
        top[bpp / 8 + 2] = 255;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bm);
        EXPECT_EQ(GetPixel(dc, 0, 0), kRed) << bpp;
        EXPECT_EQ(GetPixel(dc, 1, 0), kRed) << bpp;
        EXPECT_EQ(GetPixel(dc, 0, 2), kBlack) << bpp;
        // Drawing lands in memory in the section's own layout.
        HBRUSH blue = CreateSolidBrush(kBlue);
        // The right and bottom edges of a RECT are exclusive, so this covers both pixels of
        // picture row 2 and nothing else. In a bottom-up section that row is the first one in
        // memory, which is why the checks below look at mem[0] and mem[2].
        RECT bottom{0, 2, 2, 3};
        FillRect(dc, &bottom, blue);
        DeleteObject(blue);
        EXPECT_EQ(mem[0], 255) << bpp; // blue byte of the first pixel of the bottom row
        EXPECT_EQ(mem[2], 0) << bpp;
        EXPECT_EQ(top[2], 255) << bpp; // the top row kept its red
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
}

TEST(GdiBitmap, PaletteSectionsUseTheirColourTable)
{
    Info info = MakeInfo(8, -1, 1);
    // RGBQUAD lists its members as blue, green, red, reserved, the reverse of the argument order
    // of RGB().
    info.colors[0] = RGBQUAD{255, 0, 0, 0};   // blue
    info.colors[1] = RGBQUAD{0, 255, 255, 0}; // yellow
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    // The highest bit is the leftmost pixel. 0x81 is 1000 0001 in binary, so pixels 0 and 7 use
    // entry 1 and the six between them use entry 0.
    static_cast<BYTE*>(bits)[0] = 0x81;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), kBlue);
    EXPECT_EQ(GetPixel(dc, 7, 0), RGB(255, 255, 0));
    SetPixel(dc, 1, 0, RGB(250, 250, 10)); // nearest table entry: yellow
    // Pixel 1 is bit 6, so choosing entry 1 for it turns 0x81 into 0x81 | 0x40 = 0xC1. The
    // neighbouring pixels in the same byte must keep their bits.
    EXPECT_EQ(static_cast<BYTE*>(bits)[0], 0xC1);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
}

TEST(GdiBitmap, UnsupportedSectionsAreRefused)
{
    // Starts as a non-null value, so that the null check after the first refused call proves the
    // output pointer was cleared and not merely left alone.
    void* bits = reinterpret_cast<void*>(1);
    Info rle = MakeInfo(4, 4, 8);
    rle.header.biCompression = BI_RLE8;
    EXPECT_EQ(CreateDIBSection(nullptr, AsInfo(rle), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    Info odd = MakeInfo(4, 4, 7);
    EXPECT_EQ(CreateDIBSection(nullptr, AsInfo(odd), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    Info zero = MakeInfo(0, 4, 32);
    EXPECT_EQ(CreateDIBSection(nullptr, AsInfo(zero), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    // This would need 100000 * 100000 * 4 = 40,000,000,000 bytes, which does not fit in 32 bits. A
    // size computed in 32-bit arithmetic would wrap round to a smaller number and could let the
    // request through.
    Info huge = MakeInfo(100000, 100000, 32);
    EXPECT_EQ(CreateDIBSection(nullptr, AsInfo(huge), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    // The header is acceptable this time, so the refusal can only come from DIB_PAL_COLORS.
    Info ok = MakeInfo(4, 4, 32);
    EXPECT_EQ(CreateDIBSection(nullptr, AsInfo(ok), DIB_PAL_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(GdiBitmap, BitfieldSections)
{
    Info info = MakeInfo(1, -1, 16);
    info.header.biCompression = BI_BITFIELDS;
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F}; // 5-6-5
    // With BI_BITFIELDS the red, green and blue masks stand where the colour table would begin.
    // Three DWORDs take up the first three RGBQUAD slots, 12 bytes in all.
    std::memcpy(info.colors, masks, sizeof(masks));
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, AsInfo(info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    WORD v = 0;
    std::memcpy(&v, bits, 2);
    // Full red fills the five bits under the red mask: 31 << 11 = 0xF800. Green and blue add
    // nothing.
    EXPECT_EQ(v, 0xF800);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
}

TEST(GdiBitmap, DIBitsRoundTripThroughADeviceBitmap)
{
    MemDc m(3, 2);
    SetPixel(m.dc, 0, 0, kRed);
    SetPixel(m.dc, 2, 1, kBlue);
    SelectObject(m.dc, m.old); // GetDIBits wants the bitmap out of the device context

    Info info{};
    // Only biSize is set. With a zero bit count and no pixel buffer, GetDIBits copies no pixels
    // and fills in the header to describe the bitmap.
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    ASSERT_NE(GetDIBits(nullptr, m.bitmap, 0, 0, nullptr, AsInfo(info), DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.header.biWidth, 3);
    EXPECT_EQ(info.header.biHeight, 2);
    EXPECT_EQ(info.header.biBitCount, 32);

    // 24 bits a pixel, bottom-up: rows of 9 bytes padded to 12.
    info = MakeInfo(3, 2, 24);
    // Filled with a value that is neither 0 nor 255, so the zeros checked below must have been
    // written by GetDIBits.
    std::vector<BYTE> bits(24, 0xEE);
    ASSERT_EQ(GetDIBits(nullptr, m.bitmap, 0, 2, bits.data(), AsInfo(info), DIB_RGB_COLORS), 2);
    EXPECT_EQ(info.header.biSizeImage, 24u);
    // Bottom row first: (2, 1) is blue.
    EXPECT_EQ(bits[6], 255);
    // The third pixel of a row starts at byte 2 * 3 = 6, so byte 6 is its blue and byte 8 its red.
    EXPECT_EQ(bits[8], 0);
    // Top row: (0, 0) is red.
    EXPECT_EQ(bits[12 + 2], 255);
    EXPECT_EQ(bits[12 + 0], 0);

    // Back in, one row shifted: only scan line 1 (the top row) is written.
    std::vector<BYTE> green(12, 0);
    green[1] = 255;
    EXPECT_EQ(SetDIBits(nullptr, m.bitmap, 1, 1, green.data(), AsInfo(info), DIB_RGB_COLORS), 1);
    SelectObject(m.dc, m.bitmap);
    EXPECT_EQ(m.At(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(m.At(1, 0), kBlack);
    EXPECT_EQ(m.At(2, 1), kBlue);
}

TEST(GdiBitmap, MonochromeDIBitsUseBlackAndWhite)
{
    // CreateBitmap takes rows padded to 16 bits, so each row is two bytes here. 0xC0 sets both
    // pixels of the first row, and 0x40 only the right pixel of the second.
    const BYTE rows[4] = {0xC0, 0x00, 0x40, 0x00};
    HBITMAP mono = CreateBitmap(2, 2, 1, 1, rows);
    Info info = MakeInfo(2, -2, 1);
    // DIB rows are padded to 32 bits, so the same two rows need 8 bytes and the second starts at
    // byte 4. GetBitmapBits below keeps the 16-bit padding, and there the second row starts at
    // byte 2.
    std::vector<BYTE> bits(8, 0);
    ASSERT_EQ(GetDIBits(nullptr, mono, 0, 2, bits.data(), AsInfo(info), DIB_RGB_COLORS), 2);
    // The table was all zero going in, so the white in entry 1 shows that GetDIBits wrote it.
    EXPECT_EQ(info.colors[0].rgbRed, 0);
    EXPECT_EQ(info.colors[1].rgbRed, 255);
    EXPECT_EQ(bits[0], 0xC0);
    EXPECT_EQ(bits[4], 0x40);
    std::vector<BYTE> raw(4, 0);
    EXPECT_EQ(GetBitmapBits(mono, 4, raw.data()), 4);
    EXPECT_EQ(raw[0], 0xC0);
    EXPECT_EQ(raw[2], 0x40);
    DeleteObject(mono);
}

TEST(GdiBitmap, CreateBitmapWithColourBits)
{
    const uint32_t px[2] = {0x00FF0000u, 0x000000FFu}; // red, blue
    HBITMAP bm = CreateBitmap(2, 1, 1, 32, px);
    ASSERT_NE(bm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    EXPECT_EQ(GetPixel(dc, 1, 0), kBlue);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    // These three are refused for a second colour plane, a depth of 3 bits and a negative width,
    // in that order.
    EXPECT_EQ(CreateBitmap(2, 2, 2, 1, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(2, 2, 1, 3, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(-2, 2, 1, 1, nullptr), nullptr);
}

TEST(GdiBitmap, CreateDIBitmapIsCompatibleWithTheDc)
{
    Info info = MakeInfo(1, 1, 24);
    const BYTE px[4] = {0, 0, 255, 0};
    HDC screen = GetDC(nullptr);
    // The first header gives the size of the new bitmap, while the second describes the layout of
    // px; CBM_INIT is what causes px to be copied in. The format follows the device context and
    // not the 24-bit source, hence the 32 bits checked below, and there is no section memory to
    // report in bmBits.
    HBITMAP bm = CreateDIBitmap(screen, &info.header, CBM_INIT, px, AsInfo(info), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(bm, nullptr);
    BITMAP b{};
    GetObject(bm, sizeof(b), &b);
    EXPECT_EQ(b.bmBitsPixel, 32);
    EXPECT_EQ(b.bmBits, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
}

// A new compatible bitmap is black until drawn on, whatever the first access: a fill that covers
// it whole, one that covers only part of it (by its rectangle, the clip or the mapping), brushes
// that leave pixels alone, and the other ways in. Its memory is reused from a block filled with
// another colour first, so that a pixel left unwritten shows.
TEST(GdiBitmap, NewCompatibleBitmapsAreBlackUnderAnyFirstDrawing)
{
    constexpr int kW = 6, kH = 4;
    // Takes over the brush and deletes it after the fill, so callers pass a newly created one and
    // never a stock or shared brush.
    const auto fill = [](HDC dc, RECT r, HBRUSH brush)
    {
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    };
    // Each case draws into a new bitmap and gives the picture expected afterwards: four groups of
    // six letters, one group per row, with one space between groups.
    struct Case
    {
        const char* name;
        std::function<void(HDC dc, HBITMAP bm)> first;
        // Row by row: k black, w white, r red.
        const char* expect;
    } cases[] = {
        {"read", [](HDC dc, HBITMAP) { GetPixel(dc, 2, 2); }, "kkkkkk kkkkkk kkkkkk kkkkkk"},
        {"whole fill", [&](HDC dc, HBITMAP) { fill(dc, {0, 0, kW, kH}, CreateSolidBrush(kWhite)); },
         "wwwwww wwwwww wwwwww wwwwww"},
        {"fill past the edges", [&](HDC dc, HBITMAP) { fill(dc, {-5, -5, 50, 50}, CreateSolidBrush(kWhite)); },
         "wwwwww wwwwww wwwwww wwwwww"},
        {"part fill", [&](HDC dc, HBITMAP) { fill(dc, {1, 1, 3, 3}, CreateSolidBrush(kWhite)); },
         "kkkkkk kwwkkk kwwkkk kkkkkk"},
        {"clipped fill",
         [&](HDC dc, HBITMAP)
         {
             ExcludeClipRect(dc, 0, 0, 2, 1);
             fill(dc, {0, 0, kW, kH}, CreateSolidBrush(kWhite));
         },
         "kkwwww wwwwww wwwwww wwwwww"},
        {"shifted fill",
         [&](HDC dc, HBITMAP)
         {
             // The fill's columns 0 to 5 land on device columns 2 to 7 and are cut at 6. Columns 0
             // and 1 stay unwritten, although the rectangle matches the bitmap's size in logical
             // units.
             SetViewportOrgEx(dc, 2, 0, nullptr);
             fill(dc, {0, 0, kW, kH}, CreateSolidBrush(kWhite));
         },
         "kkwwww kkwwww kkwwww kkwwww"},
        {"hatch on a transparent background",
         [&](HDC dc, HBITMAP)
         {
             // In transparent mode the gaps between hatch lines are not painted, so those pixels
             // must already be black. The line itself falls one column to the right per row.
             SetBkMode(dc, TRANSPARENT);
             fill(dc, {0, 0, kW, kH}, CreateHatchBrush(HS_FDIAGONAL, kRed));
         },
         "rkkkkk krkkkk kkrkkk kkkrkk"},
        {"null brush",
         [](HDC dc, HBITMAP)
         {
             RECT r{0, 0, kW, kH};
             FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
         },
         "kkkkkk kkkkkk kkkkkk kkkkkk"},
        {"sheared fill",
         [&](HDC dc, HBITMAP)
         {
             SetGraphicsMode(dc, GM_ADVANCED);
             // This maps x to x + y / 2, while a world transform is accepted only in advanced
             // mode. Taken at pixel centres, row 1 is shifted by 0.75 and spans 0.75 to 2.75,
             // which covers the centres 1.5 and 2.5 and so columns 1 and 2. Row 3 is shifted by
             // 1.75 and gets columns 2 and 3.
             const XFORM shear{1, 0, 0.5f, 1, 0, 0};
             SetWorldTransform(dc, &shear);
             fill(dc, {0, 0, 2, kH}, CreateSolidBrush(kWhite));
         },
         "wwkkkk kwwkkk kwwkkk kkwwkk"},
        {"region fill",
         [](HDC dc, HBITMAP)
         {
             HRGN rgn = CreateRectRgn(0, 0, 3, 2);
             HBRUSH red = CreateSolidBrush(kRed);
             FillRgn(dc, rgn, red);
             DeleteObject(red);
             DeleteObject(rgn);
         },
         "rrrkkk rrrkkk kkkkkk kkkkkk"},
        {"pattern blit", [](HDC dc, HBITMAP) { PatBlt(dc, 4, 2, 2, 2, WHITENESS); }, "kkkkkk kkkkkk kkkkww kkkkww"},
        {"pixel", [](HDC dc, HBITMAP) { SetPixel(dc, 5, 3, kRed); }, "kkkkkk kkkkkk kkkkkk kkkkkr"},
        {"pattern brush made of it", [](HDC, HBITMAP bm) { DeleteObject(CreatePatternBrush(bm)); },
         "kkkkkk kkkkkk kkkkkk kkkkkk"},
        {"surface handed out",
         [](HDC dc, HBITMAP)
         {
             GdiAcquireSurface(dc);
             GdiReleaseSurface(dc, FALSE);
         },
         "kkkkkk kkkkkk kkkkkk kkkkkk"},
    };
    HDC screen = GetDC(nullptr);
    for (const Case& c : cases)
    {
        // The block has the byte size of the bitmap's pixels, 6 * 4 * 4 = 96, and is freed just
        // before the bitmap is made, so that the allocator is likely to hand it out again. The
        // fill value differs from all three expected pixel values.
        auto* stale = static_cast<uint32_t*>(std::malloc(kW * kH * 4));
        ASSERT_NE(stale, nullptr);
        std::fill_n(stale, kW * kH, 0x80123456u);
        // Without this the compiler may drop the fill, since nothing reads the block before it is
        // freed.
        asm volatile("" : : "r"(stale) : "memory"); // the writes happen before the block is freed
        std::free(stale);
        HBITMAP bm = CreateCompatibleBitmap(screen, kW, kH);
        ASSERT_NE(bm, nullptr) << c.name;
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, bm);
        c.first(dc, bm);
        SelectObject(dc, old);
        DeleteDC(dc);
        cairo_surface_t* s = GdiAcquireBitmapSurface(bm);
        ASSERT_NE(s, nullptr) << c.name;
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        const char* e = c.expect;
        // The inner loop steps over the six letters of a row, and the extra step here skips the
        // space after them.
        for (int y = 0; y < kH; ++y, ++e)
        {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < kW; ++x, ++e)
            {
                const uint32_t p = row[x];
                // Whole 32-bit pixels are compared, so a pixel of the right colour without a 0xFF
                // alpha byte also fails.
                const uint32_t want = *e == 'w' ? 0xFFFFFFFFu : *e == 'r' ? 0xFFFF0000u : 0xFF000000u;
                EXPECT_EQ(want, p) << c.name << " at " << x << "," << y << ": " << std::hex << p;
            }
        }
        GdiReleaseBitmapSurface(bm, FALSE);
        DeleteObject(bm);
    }
    ReleaseDC(nullptr, screen);

    // Compatible with a fresh memory context means monochrome: black there too.
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateCompatibleBitmap(mem, kW, kH);
    HGDIOBJ old = SelectObject(mem, mono);
    RECT part{0, 0, 3, kH};
    FillRect(mem, &part, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Columns 2 and 3 lie on either side of the fill's exclusive right edge, so they are the last
    // painted and the first untouched column.
    EXPECT_EQ(GetPixel(mem, 2, 0), kWhite);
    EXPECT_EQ(GetPixel(mem, 3, 0), kBlack);
    SelectObject(mem, old);
    DeleteObject(mono);
    DeleteDC(mem);
}

// Large bitmaps of two sizes that come and go in turn (a back buffer beside an atlas) take the
// memory of earlier ones again: each is still black under a first read, every pixel of it
// writable to its last row, and a third size beside them gets memory of its own.
TEST(GdiBitmap, LargeBitmapsTakenAgainFromReusedMemoryAreBlackAndWholeToTheLastRow)
{
    const SIZE sizes[] = {{1100, 1000}, {700, 400}, {300, 1200}};
    HDC screen = GetDC(nullptr);
    for (int round = 0; round < 3; ++round)
    {
        // The bitmaps stay alive until the end of the round, so the sizes exist side by side and
        // their memory becomes free only for the next round. The third size joins in the last
        // round, when blocks from the earlier ones may be waiting for reuse.
        std::vector<HBITMAP> made;
        for (int i = 0; i < (round == 2 ? 3 : 2); ++i)
        {
            const SIZE sz = sizes[i];
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << sz.cx << " x " << sz.cy);
            HBITMAP bm = CreateCompatibleBitmap(screen, sz.cx, sz.cy);
            ASSERT_NE(bm, nullptr);
            HDC dc = CreateCompatibleDC(screen);
            HGDIOBJ old = SelectObject(dc, bm);
            EXPECT_EQ(GetPixel(dc, sz.cx / 2, sz.cy / 2), kBlack);
            cairo_surface_t* s = GdiAcquireBitmapSurface(bm);
            ASSERT_NE(s, nullptr);
            const unsigned char* data = cairo_image_surface_get_data(s);
            const int stride = cairo_image_surface_get_stride(s);
            // Differences are counted and checked once, since a check per pixel could print over a
            // million failures for the largest size.
            int notBlack = 0;
            for (int y = 0; y < sz.cy; ++y)
            {
                const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
                for (int x = 0; x < sz.cx; ++x)
                    notBlack += row[x] != 0xFF000000u ? 1 : 0;
            }
            GdiReleaseBitmapSurface(bm, FALSE);
            EXPECT_EQ(0, notBlack);
            // Left in a colour of its own for the next bitmap that takes the memory.
            const RECT all{0, 0, sz.cx, sz.cy};
            HBRUSH brush = CreateSolidBrush(i == 0 ? kRed : kWhite);
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            // The far corner and the start of the last row are both checked, so memory that is too
            // short, or a fill that stops early, shows at the end of the bitmap.
            SetPixel(dc, sz.cx - 1, sz.cy - 1, kBlue);
            EXPECT_EQ(GetPixel(dc, sz.cx - 1, sz.cy - 1), kBlue);
            EXPECT_EQ(GetPixel(dc, 0, sz.cy - 1), i == 0 ? kRed : kWhite);
            SelectObject(dc, old);
            DeleteDC(dc);
            made.push_back(bm);
        }
        for (HBITMAP bm : made)
            DeleteObject(bm);
    }
    ReleaseDC(nullptr, screen);
}

// A large new bitmap written in parts by plain copies and solid fills keeps the black of its
// other pixels pending; whatever comes next (a read, a drawing of another kind, more parts than
// are worth keeping apart) finds them black and the parts as they were written. Its memory is
// taken from a bitmap of the same size left in another colour, so that a pixel left unwritten
// shows.
TEST(GdiBitmap, ALargeBitmapWrittenInPartsIsBlackEverywhereElse)
{
    // These are static because std::min takes its arguments by reference, and a member function of
    // the local Model may bind a reference to a local constant of the test only if that has static
    // storage.
    static constexpr int kW = 1024, kH = 512;
    static constexpr uint32_t kBlackPixel = 0xFF000000u, kRedPixel = 0xFFFF0000u, kWhitePixel = 0xFFFFFFFFu;
    HDC screen = GetDC(nullptr);
    HDC source = CreateCompatibleDC(screen);
    // At 128 x 128 this is larger than the biggest piece copied below, 100 x 100, so a copy from
    // its corner never reads past its edge.
    HBITMAP red = CreateCompatibleBitmap(screen, 128, 128);
    HGDIOBJ oldSource = SelectObject(source, red);
    const RECT redAll{0, 0, 128, 128};
    HBRUSH redBrush = CreateSolidBrush(kRed);
    FillRect(source, &redAll, redBrush);
    DeleteObject(redBrush);

    // The expected picture, kept in plain memory apart from GDI. It starts opaque black and
    // repeats each drawing in the same order, so where parts overlap the later one wins in both.
    struct Model
    {
        std::vector<uint32_t> px = std::vector<uint32_t>(static_cast<size_t>(kW) * kH, kBlackPixel);
        // Right and bottom are exclusive, and the rectangle is cut to the bitmap as GDI cuts it.
        // The copy at (1000, 500) of 100 x 100 changes only columns 1000 to 1023 and rows 500 to
        // 511.
        void Put(int l, int t, int r, int b, uint32_t v)
        {
            for (int y = std::max(t, 0); y < std::min(b, kH); ++y)
                for (int x = std::max(l, 0); x < std::min(r, kW); ++x)
                    px[static_cast<size_t>(y) * kW + x] = v;
        }
    };
    const auto copy = [&](HDC dc, Model& m, int x, int y, int w, int h)
    {
        BitBlt(dc, x, y, w, h, source, 0, 0, SRCCOPY);
        m.Put(x, y, x + w, y + h, kRedPixel);
    };
    const auto fill = [](HDC dc, Model& m, int l, int t, int r, int b)
    {
        const RECT rc{l, t, r, b};
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        m.Put(l, t, r, b, kWhitePixel);
    };
    // The parts overlap on purpose, so their order matters. The second copy shares columns 90 to
    // 109 and rows 60 to 69 with the first, and the small white fill lies inside the second copy
    // and must stay on top of both.
    const auto parts = [&](HDC dc, Model& m)
    {
        copy(dc, m, 10, 20, 100, 50);
        copy(dc, m, 90, 60, 30, 30);
        fill(dc, m, 500, 300, 600, 400);
        fill(dc, m, 95, 65, 105, 75);
        copy(dc, m, 1000, 500, 100, 100); // cut by the edges
    };
    struct Case
    {
        const char* name;
        std::function<void(HDC, Model&)> draw;
    } cases[] = {
        {"parts, then a read", parts},
        {"parts, then a drawing of another kind",
         [&](HDC dc, Model& m)
         {
             parts(dc, m);
             PatBlt(dc, 200, 100, 20, 10, WHITENESS);
             m.Put(200, 100, 220, 110, kWhitePixel);
             // Overlaps the lower right of the white block, so red must replace white in columns
             // 205 to 219 and rows 105 to 109.
             copy(dc, m, 205, 105, 40, 40);
         }},
        {"more parts than are kept apart",
         [&](HDC dc, Model& m)
         {
             for (int i = 0; i < 400; ++i)
                 copy(dc, m, (i * 37) % kW, (i * 11) % kH, 1 + i % 3, 1);
             fill(dc, m, 0, 0, 3, kH);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HBITMAP stale = CreateCompatibleBitmap(screen, kW, kH);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, stale);
        const RECT all{0, 0, kW, kH};
        HBRUSH brush = CreateSolidBrush(RGB(18, 52, 86));
        // In memory this is 0xFF123456, which is none of the three values the model uses, so any
        // leftover pixel counts as wrong.
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        SelectObject(dc, old);
        DeleteObject(stale);

        HBITMAP bm = CreateCompatibleBitmap(screen, kW, kH);
        ASSERT_NE(bm, nullptr);
        old = SelectObject(dc, bm);
        Model model;
        c.draw(dc, model);
        SelectObject(dc, old);
        DeleteDC(dc);
        // In the first case nothing has read the bitmap before this call, so this is the read its
        // name speaks of.
        cairo_surface_t* s = GdiAcquireBitmapSurface(bm);
        ASSERT_NE(s, nullptr);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
        {
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < kW; ++x)
                wrong += row[x] != model.px[static_cast<size_t>(y) * kW + x] ? 1 : 0;
        }
        GdiReleaseBitmapSurface(bm, FALSE);
        EXPECT_EQ(0, wrong);
        DeleteObject(bm);
    }
    SelectObject(source, oldSource);
    DeleteObject(red);
    DeleteDC(source);
    ReleaseDC(nullptr, screen);
}

TEST(GdiBitmap, Dib32HelperMakesTopDownOrBottomUpSections)
{
    void* bits = nullptr;
    HBITMAP top = GdiCreateDib32(3, 2, &bits);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bits, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, top);
    static_cast<uint32_t*>(bits)[2] = 0xFF00FF00u; // first row in memory: the top row
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 255, 0));
    DIBSECTION ds{};
    ASSERT_EQ(GetObject(top, sizeof(ds), &ds), static_cast<int>(sizeof(DIBSECTION)));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(ds.dsBmih.biHeight, -2);

    // Passing FALSE as the last argument asks for the bottom-up order. From here on bits points to
    // the second section's memory and no longer to the first's.
    HBITMAP bottom = GdiCreateDib32(3, 2, &bits, dc, FALSE);
    ASSERT_NE(bottom, nullptr);
    SelectObject(dc, bottom);
    static_cast<uint32_t*>(bits)[2] = 0xFF00FF00u; // first row in memory: the bottom row
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteObject(top);
    DeleteObject(bottom);
    DeleteDC(dc);

    const BITMAPINFO info = GdiInfo32(5, 4);
    EXPECT_EQ(info.bmiHeader.biHeight, -4);
    EXPECT_EQ(info.bmiHeader.biBitCount, 32);
    EXPECT_EQ(info.bmiHeader.biCompression, static_cast<DWORD>(BI_RGB));
    int marker = 0;
    // Points at a real object beforehand, so that a null afterwards shows the refused call reset
    // it.
    bits = &marker;
    EXPECT_EQ(GdiCreateDib32(0, 4, &bits), nullptr);
    EXPECT_EQ(bits, nullptr) << "no memory is handed out for a refused size";
}
