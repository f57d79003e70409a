// BitBlt, StretchBlt, AlphaBlend and the raster operations.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"
#include "testsupport/testsupport.h"

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

TEST(GdiBlit, TernaryRopsFollowTheirTruthTables)
{
    // With pattern F0, source CC and destination AA in every channel, each operation gives its
    // own code byte.
    struct Case
    {
        const char* name;
        DWORD rop;
    };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY},         {"SRCPAINT", SRCPAINT},     {"SRCAND", SRCAND},
        {"SRCINVERT", SRCINVERT},     {"SRCERASE", SRCERASE},     {"NOTSRCCOPY", NOTSRCCOPY},
        {"NOTSRCERASE", NOTSRCERASE}, {"MERGECOPY", MERGECOPY},   {"MERGEPAINT", MERGEPAINT},
        {"PATCOPY", PATCOPY},         {"PATPAINT", PATPAINT},     {"PATINVERT", PATINVERT},
        {"DSTINVERT", DSTINVERT},     {"BLACKNESS", BLACKNESS},   {"WHITENESS", WHITENESS},
        {"0x00B8074A", 0x00B8074A},   {"0x00E20746", 0x00E20746}, {"0x00960169", 0x00960169},
    };
    MemDc src(4, 4), dst(4, 4);
    src.Fill(RGB(0xCC, 0xCC, 0xCC));
    HBRUSH pattern = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    SelectObject(dst.dc, pattern);
    for (const Case& c : cases)
    {
        dst.Fill(RGB(0xAA, 0xAA, 0xAA));
        ASSERT_TRUE(BitBlt(dst.dc, 1, 1, 2, 2, src.dc, 0, 0, c.rop)) << c.name;
        const BYTE code = static_cast<BYTE>(c.rop >> 16);
        EXPECT_EQ(dst.At(1, 1), RGB(code, code, code)) << c.name;
        EXPECT_EQ(dst.At(2, 2), RGB(code, code, code)) << c.name;
        EXPECT_EQ(dst.At(0, 0), RGB(0xAA, 0xAA, 0xAA)) << c.name;
        EXPECT_EQ(dst.At(3, 3), RGB(0xAA, 0xAA, 0xAA)) << c.name;
    }
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pattern);
}

TEST(GdiBlit, SourceRopsNeedASource)
{
    MemDc dst(2, 2);
    EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
    EXPECT_EQ(dst.At(1, 1), kBlack);
    EXPECT_FALSE(PatBlt(dst.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_TRUE(PatBlt(dst.dc, 0, 0, 2, 2, DSTINVERT));
    EXPECT_EQ(dst.At(0, 0), kWhite);
}

TEST(GdiBlit, ColourToMonochromeUsesTheSourceBackground)
{
    MemDc src(3, 1), mono(3, 1, true);
    SetPixel(src.dc, 0, 0, kRed);
    SetPixel(src.dc, 1, 0, kWhite);
    SetPixel(src.dc, 2, 0, kBlue);
    SetBkColor(src.dc, kRed);
    ASSERT_TRUE(BitBlt(mono.dc, 0, 0, 3, 1, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(mono.At(0, 0), kWhite);
    EXPECT_EQ(mono.At(1, 0), kBlack); // white is not the background colour here
    EXPECT_EQ(mono.At(2, 0), kBlack);
}

TEST(GdiBlit, MonochromeToColourUsesTheDestinationColours)
{
    // Rows of 16-bit words: 1010 0000...
    const BYTE bits[2] = {0xA0, 0x00};
    HBITMAP maskBitmap = CreateBitmap(4, 1, 1, 1, bits);
    HDC maskDc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(maskDc, maskBitmap);
    MemDc dst(4, 1);
    SetTextColor(dst.dc, kBlue);
    SetBkColor(dst.dc, kRed);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 1, maskDc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), kRed);  // 1: background colour
    EXPECT_EQ(dst.At(1, 0), kBlue); // 0: text colour
    EXPECT_EQ(dst.At(2, 0), kRed);
    EXPECT_EQ(dst.At(3, 0), kBlue);
    SelectObject(maskDc, old);
    DeleteObject(maskBitmap);
    DeleteDC(maskDc);
}

TEST(GdiBlit, MaskedCopyLeavesKeyPixelsUntouched)
{
    // The transparent-copy recipe: a mask where the source has the key colour, its inverse,
    // destination AND mask, source AND inverse, the two combined by XOR, one final copy.
    const int w = 4, h = 2;
    const COLORREF key = RGB(255, 0, 255);
    MemDc src(w, h), dst(w, h);
    src.Fill(key);
    SetPixel(src.dc, 1, 0, kRed);
    SetPixel(src.dc, 2, 1, kBlack);
    dst.Fill(kBlue);

    MemDc mask(w, h, true), inverse(w, h, true), dstPart(w, h), srcPart(w, h);
    const COLORREF oldBk = SetBkColor(src.dc, key);
    BitBlt(mask.dc, 0, 0, w, h, src.dc, 0, 0, SRCCOPY);
    SetBkColor(src.dc, oldBk);
    BitBlt(inverse.dc, 0, 0, w, h, mask.dc, 0, 0, NOTSRCCOPY);
    BitBlt(dstPart.dc, 0, 0, w, h, dst.dc, 0, 0, SRCCOPY);
    BitBlt(dstPart.dc, 0, 0, w, h, mask.dc, 0, 0, SRCAND);
    BitBlt(srcPart.dc, 0, 0, w, h, src.dc, 0, 0, SRCCOPY);
    BitBlt(srcPart.dc, 0, 0, w, h, inverse.dc, 0, 0, SRCAND);
    BitBlt(dstPart.dc, 0, 0, w, h, srcPart.dc, 0, 0, SRCINVERT);
    BitBlt(dst.dc, 0, 0, w, h, dstPart.dc, 0, 0, SRCCOPY);

    EXPECT_EQ(dst.At(1, 0), kRed);
    EXPECT_EQ(dst.At(2, 1), kBlack); // black that is not the key is copied too
    EXPECT_EQ(dst.Count(kBlue, 0, 0, w, h), w * h - 2);
}

TEST(GdiBlit, StretchScalesAndMirrors)
{
    MemDc src(2, 2), dst(8, 4);
    const COLORREF c[4] = {kRed, kBlue, RGB(0, 255, 0), kBlack};
    SetPixel(src.dc, 0, 0, c[0]);
    SetPixel(src.dc, 1, 0, c[1]);
    SetPixel(src.dc, 0, 1, c[2]);
    SetPixel(src.dc, 1, 1, c[3]);
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), c[0]);
    EXPECT_EQ(dst.At(1, 1), c[0]);
    EXPECT_EQ(dst.At(2, 0), c[1]);
    EXPECT_EQ(dst.At(3, 1), c[1]);
    EXPECT_EQ(dst.At(1, 2), c[2]);
    EXPECT_EQ(dst.At(3, 3), c[3]);
    EXPECT_EQ(dst.At(4, 0), kWhite);
    // A negative destination width mirrors: the rectangle runs leftwards from x = 8.
    ASSERT_TRUE(StretchBlt(dst.dc, 8, 0, -4, 4, src.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dst.At(7, 0), c[0]);
    EXPECT_EQ(dst.At(4, 0), c[1]);
    EXPECT_EQ(dst.At(7, 3), c[2]);
    EXPECT_EQ(dst.At(4, 3), c[3]);
    // Shrinking takes the pixel under each destination pixel's centre.
    MemDc big(4, 4), small(2, 2);
    for (int i = 0; i < 4; ++i)
    {
        SetPixel(big.dc, i, i, kRed);
    }
    ASSERT_TRUE(StretchBlt(small.dc, 0, 0, 2, 2, big.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(small.At(0, 0), kRed);
    EXPECT_EQ(small.At(1, 1), kRed);
    EXPECT_EQ(small.At(1, 0), kWhite);
}

TEST(GdiBlit, BitBltHonoursTheSourceMapping)
{
    MemDc src(8, 8), dst(8, 8);
    SetPixel(src.dc, 6, 6, kRed);
    // A source origin moved by (4, 4): logical (2, 2) is device (6, 6).
    SetViewportOrgEx(src.dc, 4, 4, nullptr);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.At(2, 2), kRed);
    EXPECT_EQ(dst.Count(kRed, 0, 0, 8, 8), 1);
}

TEST(GdiBlit, OverlappingCopyWithinOneBitmap)
{
    MemDc m(6, 1);
    for (int x = 0; x < 6; ++x)
    {
        SetPixel(m.dc, x, 0, RGB(x * 40, 0, 0));
    }
    ASSERT_TRUE(BitBlt(m.dc, 1, 0, 5, 1, m.dc, 0, 0, SRCCOPY));
    for (int x = 1; x < 6; ++x)
    {
        EXPECT_EQ(m.At(x, 0), RGB((x - 1) * 40, 0, 0)) << x;
    }
}

TEST(GdiBlit, ClipLimitsTransfersAndPixelReads)
{
    MemDc src(10, 10), dst(10, 10);
    src.Fill(kRed);
    HRGN clip = CreateRectRgn(2, 2, 5, 5);
    EXPECT_EQ(SelectClipRgn(dst.dc, clip), SIMPLEREGION);
    DeleteObject(clip); // the device context keeps its own copy
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 10, 10, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.Count(kRed, 0, 0, 10, 10), 9);
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dst.dc, 3, 3), kRed);
    EXPECT_EQ(SetPixel(dst.dc, 0, 0, kBlue), CLR_INVALID);
    EXPECT_EQ(GetPixel(dst.dc, 10, 3), CLR_INVALID);
    EXPECT_FALSE(PtVisible(dst.dc, 1, 1));
    EXPECT_TRUE(PtVisible(dst.dc, 4, 4));
    RECT r{4, 4, 8, 8};
    EXPECT_TRUE(RectVisible(dst.dc, &r));
    RECT far{6, 6, 8, 8};
    EXPECT_FALSE(RectVisible(dst.dc, &far));
}

TEST(GdiBlit, AlphaBlendWithConstantAlpha)
{
    MemDc src(2, 2), dst(2, 2);
    src.Fill(kRed);
    dst.Fill(kBlue);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 128, 0};
    ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, 2, 2, bf));
    EXPECT_EQ(dst.At(0, 0), RGB(128, 0, 127));
    bf.SourceConstantAlpha = 0;
    ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, 2, 2, bf));
    EXPECT_EQ(dst.At(1, 1), RGB(128, 0, 127));
    bf.SourceConstantAlpha = 255;
    ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, 2, 2, bf));
    EXPECT_EQ(dst.At(1, 1), kRed);
}

// Every premultiplied source over every destination gives the blend's own per-channel rounding,
// whatever the row's length (pairs of pixels and a last one alone) and the constant alpha.
TEST(GdiBlit, AlphaBlendOfPremultipliedRowsMatchesThePerChannelFormula)
{
    const int w = 37, h = 9;
    testsupport::DibSurface src(w, h), dst(w, h), keep(w, h);
    unsigned seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < w * h; ++i)
    {
        const uint32_t a = next() & 0xFF;
        auto channel = [&] { return a ? next() % (a + 1) : 0u; };
        src.Words()[i] = a << 24 | channel() << 16 | channel() << 8 | channel();
        const uint32_t da = next() & 0xFF;
        auto dchannel = [&] { return da ? next() % (da + 1) : 0u; };
        keep.Words()[i] = da << 24 | dchannel() << 16 | dchannel() << 8 | dchannel();
    }
    auto mul = [](uint32_t a, uint32_t b) {
        const uint32_t t = a * b + 128;
        return (t + (t >> 8)) >> 8;
    };
    for (int sca : {0, 1, 77, 128, 254})
    {
        std::memcpy(dst.Words(), keep.Words(), sizeof(DWORD) * w * h);
        BLENDFUNCTION bf{AC_SRC_OVER, 0, (BYTE)sca, AC_SRC_ALPHA};
        ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, w, h, src.dc(), 0, 0, w, h, bf));
        for (int i = 0; i < w * h; ++i)
        {
            const uint32_t s = src.Words()[i], d = keep.Words()[i];
            const uint32_t sa = mul(s >> 24, (uint32_t)sca);
            uint32_t want = 0;
            for (int shift = 0; shift < 32; shift += 8)
            {
                const uint32_t sc = shift == 24 ? sa : mul((s >> shift) & 0xFF, (uint32_t)sca);
                want |= std::min<uint32_t>(255, sc + mul((d >> shift) & 0xFF, 255 - sa)) << shift;
            }
            ASSERT_EQ(dst.Words()[i], want) << "pixel " << i << " at constant alpha " << sca;
        }
    }
}

TEST(GdiBlit, AlphaBlendWithPremultipliedSourcePixels)
{
    testsupport::DibSurface src(2, 1);
    ASSERT_NE(src.Words(), nullptr);
    src.Words()[0] = 0x80800000u; // half-transparent red, premultiplied
    src.Words()[1] = 0x00000000u; // fully transparent
    MemDc dst(2, 1);
    dst.Fill(kBlue);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 2, 1, src.dc(), 0, 0, 2, 1, bf));
    EXPECT_EQ(dst.At(0, 0), RGB(128, 0, 127));
    EXPECT_EQ(dst.At(1, 0), kBlue);
    // Constant and per-pixel alpha together: the source is scaled by 128 / 255 first.
    dst.Fill(kBlue);
    bf.SourceConstantAlpha = 128;
    ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 2, 1, src.dc(), 0, 0, 2, 1, bf));
    EXPECT_EQ(dst.At(0, 0), RGB(64, 0, 191));
    // Blending into a 32-bit section keeps a real alpha channel.
    testsupport::DibSurface layer(1, 1);
    layer.Words()[0] = 0;
    bf.SourceConstantAlpha = 255;
    ASSERT_TRUE(AlphaBlend(layer.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, bf));
    EXPECT_EQ(layer.Words()[0], 0x80800000u);
}

TEST(GdiBlit, AlphaBlendRefusesBadRectangles)
{
    MemDc src(4, 4), dst(4, 4);
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, 0};
    EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 4, 4, src.dc, 1, 0, 4, 4, bf)); // past the source's edge
    EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, -4, 4, src.dc, 0, 0, 4, 4, bf));
    EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 4, -4, bf));
    const BLENDFUNCTION badOp{1, 0, 255, 0};
    EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 4, 4, badOp));
    EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 4, 4, nullptr, 0, 0, 4, 4, bf));
    EXPECT_TRUE(AlphaBlend(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, 4, 4, bf)); // stretching is fine
}

TEST(GdiBlit, AlphaBlendOfABottomUpSectionPutsTheFirstRowAtTheBottom)
{
    testsupport::DibSurface src(2, 3, false);
    std::memset(src.Words(), 0, 2 * 3 * 4);
    src.Words()[0] = 0xFFFF0000u; // first row in memory
    src.Words()[1] = 0xFFFF0000u;
    GdiFlush();
    MemDc dst(2, 3);
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(dst.dc, 0, 0, 2, 3, src.dc(), 0, 0, 2, 3, bf));
    EXPECT_EQ(dst.At(0, 2), kRed);
    EXPECT_EQ(dst.At(1, 2), kRed);
    EXPECT_EQ(dst.At(0, 0), kWhite);
}

TEST(GdiBlit, TransparentBltSkipsTheKeyColour)
{
    const COLORREF key = RGB(255, 0, 255);
    MemDc src(3, 1), dst(6, 2);
    src.Fill(key);
    SetPixel(src.dc, 1, 0, kRed);
    dst.Fill(kBlue);
    ASSERT_TRUE(TransparentBlt(dst.dc, 0, 0, 6, 2, src.dc, 0, 0, 3, 1, key));
    EXPECT_EQ(dst.Count(kRed, 0, 0, 6, 2), 4);
    EXPECT_EQ(dst.Count(kBlue, 0, 0, 6, 2), 8);
}

TEST(GdiBlit, PatBltWithHatchAndPatternBrushes)
{
    MemDc m(16, 8);
    HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, kRed);
    SelectObject(m.dc, hatch);
    SetBkColor(m.dc, kBlue);
    ASSERT_TRUE(PatBlt(m.dc, 0, 0, 16, 8, PATCOPY));
    // One column in eight is the hatch colour, the others the background colour.
    EXPECT_EQ(m.Count(kRed, 0, 0, 16, 8), 16);
    EXPECT_EQ(m.Count(kBlue, 0, 0, 16, 8), 112);
    SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(hatch);

    // A monochrome pattern takes the text and background colours.
    const BYTE bits[16] = {0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0};
    HBITMAP patternBitmap = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH pattern = CreatePatternBrush(patternBitmap);
    DeleteObject(patternBitmap); // the brush keeps its own copy
    SelectObject(m.dc, pattern);
    SetTextColor(m.dc, kBlack);
    SetBkColor(m.dc, kRed);
    ASSERT_TRUE(PatBlt(m.dc, 0, 0, 16, 8, PATCOPY));
    EXPECT_EQ(m.At(0, 0), kRed);
    EXPECT_EQ(m.At(8, 3), kRed);
    EXPECT_EQ(m.At(1, 0), kBlack);
    EXPECT_EQ(m.Count(kRed, 0, 0, 16, 8), 16);
    SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pattern);
}

TEST(GdiBlit, StretchDIBitsReadsBottomUpRows)
{
    // 2 x 2, 24 bits a pixel, bottom-up: the first row in memory is the bottom one.
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 2;
    bi.bmiHeader.biHeight = 2;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    const BYTE bits[16] = {0,   0, 255, 0,   0, 255, 0, 0,  // bottom row: red, red, padding
                           255, 0, 0,   255, 0, 0,   0, 0}; // top row: blue, blue, padding
    MemDc m(4, 4);
    EXPECT_EQ(StretchDIBits(m.dc, 0, 0, 4, 4, 0, 0, 2, 2, bits, &bi, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(m.At(0, 0), kBlue);
    EXPECT_EQ(m.At(3, 3), kRed);
    // The source rectangle counts rows from the bottom too: row 0 is the red one.
    m.Fill(kWhite);
    StretchDIBits(m.dc, 0, 0, 2, 1, 0, 0, 2, 1, bits, &bi, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(m.At(0, 0), kRed);
    EXPECT_EQ(m.At(0, 1), kWhite);
}

TEST(GdiBlit, CopiesKeepOrDropAlphaByDestination)
{
    testsupport::DibSurface src(3, 1), layer(3, 1);
    src.Words()[0] = 0x80800000u;
    src.Words()[1] = 0x00000000u;
    src.Words()[2] = 0xFF0000FFu;
    // Section to section: the bytes as they are, alpha included.
    ASSERT_TRUE(BitBlt(layer.dc(), 0, 0, 3, 1, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(layer.Words()[0], 0x80800000u);
    EXPECT_EQ(layer.Words()[1], 0x00000000u);
    // Stretched, the same.
    testsupport::DibSurface wide(6, 1);
    ASSERT_TRUE(StretchBlt(wide.dc(), 0, 0, 6, 1, src.dc(), 0, 0, 3, 1, SRCCOPY));
    EXPECT_EQ(wide.Words()[1], 0x80800000u);
    EXPECT_EQ(wide.Words()[5], 0xFF0000FFu);
    // Into a device bitmap: opaque.
    MemDc dst(3, 1);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 3, 1, src.dc(), 0, 0, SRCCOPY));
    cairo_surface_t* s = GdiAcquireSurface(dst.dc);
    cairo_surface_flush(s);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    EXPECT_EQ(row[0], 0xFF800000u);
    EXPECT_EQ(row[1], 0xFF000000u);
    GdiReleaseSurface(dst.dc, FALSE);
}

// A device bitmap copied into another is copied byte for byte (it is opaque already); the result
// is the one a section with the same colours gives through the road that makes each pixel
// opaque, and every pixel stays opaque.
TEST(GdiBlit, ADeviceBitmapCopiesIntoAnotherAsASectionOfTheSameColoursDoes)
{
    constexpr int kW = 23, kH = 11;
    testsupport::DibSurface section(kW, kH);
    MemDc device(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
        {
            const COLORREF c = RGB(11 * x, 20 * y, (x * y) & 0xFF);
            SetPixel(device.dc, x, y, c);
            // The section's alpha bytes are left 0: the copy must not carry them.
            section.Words()[y * kW + x] = (uint32_t)((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
        }
    MemDc fromDevice(kW + 4, kH + 4), fromSection(kW + 4, kH + 4);
    ASSERT_TRUE(BitBlt(fromDevice.dc, 2, 3, kW, kH, device.dc, 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(fromSection.dc, 2, 3, kW, kH, section.dc(), 0, 0, SRCCOPY));
    for (int y = 0; y < kH + 4; ++y)
        for (int x = 0; x < kW + 4; ++x) ASSERT_EQ(fromDevice.At(x, y), fromSection.At(x, y)) << x << ", " << y;
    EXPECT_EQ(fromDevice.At(2 + 5, 3 + 4), RGB(55, 80, 20));
    cairo_surface_t* s = GdiAcquireSurface(fromDevice.dc);
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    int notOpaque = 0;
    for (int y = 0; y < kH + 4; ++y)
        for (int x = 0; x < kW + 4; ++x)
            notOpaque += (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) != 0xFF;
    GdiReleaseSurface(fromDevice.dc, FALSE);
    EXPECT_EQ(notOpaque, 0);
}

TEST(GdiBlit, PixelsOutsideTheSourceLeaveTheDestination)
{
    MemDc src(2, 2), dst(4, 4);
    src.Fill(kRed);
    dst.Fill(kBlue);
    // Plain copy and stretched copy alike.
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 4, src.dc, -1, -1, SRCCOPY));
    EXPECT_EQ(dst.Count(kRed, 0, 0, 4, 4), 4);
    EXPECT_EQ(dst.At(1, 1), kRed);
    EXPECT_EQ(dst.At(0, 0), kBlue);
    dst.Fill(kBlue);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, NOTSRCCOPY));
    EXPECT_EQ(dst.Count(RGB(0, 255, 255), 0, 0, 4, 4), 4);
    EXPECT_EQ(dst.At(3, 3), kBlue);
}

// Caller rectangles at the int limits: each call draws what of it lies on the surface, and no
// edge or offset wraps round to the other side. The table gives the red pixels each call
// leaves on a blue 4x4 destination, copying from a red source or with a red brush.
TEST(GdiBlit, RectanglesAtTheIntLimitsClipWithoutWrapping)
{
    MemDc src(4, 4), dst(4, 4);
    src.Fill(kRed);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(dst.dc, red);
    const int lo = INT_MIN, hi = INT_MAX;
    const RECT fromLow{lo, 0, 4, 4}, toHigh{0, 0, hi, hi};
    struct Case
    {
        const char* name;
        std::function<BOOL()> draw;
        int red;
    };
    const Case cases[] = {
        {"a copy from a source at INT_MAX",
         [&] { return BitBlt(dst.dc, 0, 0, 4, 4, src.dc, hi - 1, 0, SRCCOPY); }, 0},
        {"a copy to INT_MIN from INT_MAX",
         [&] { return BitBlt(dst.dc, lo, 0, 4, 4, src.dc, hi, 0, SRCCOPY); }, 0},
        {"a copy from a source at INT_MIN",
         [&] { return BitBlt(dst.dc, 0, 0, 4, 4, src.dc, lo, lo, SRCCOPY); }, 0},
        {"a copy left of the surface from INT_MAX",
         [&] { return BitBlt(dst.dc, -3, 0, 4, 4, src.dc, hi - 1, 0, SRCCOPY); }, 0},
        {"a copy right of the surface from INT_MIN",
         [&] { return BitBlt(dst.dc, 2, 2, 4, 4, src.dc, lo + 1, 0, SRCCOPY); }, 0},
        {"a stretch onto the whole int range",
         [&] { return StretchBlt(dst.dc, lo, lo, hi, hi, src.dc, 0, 0, 4, 4, SRCCOPY); }, 0},
        {"a pattern from left of the surface to INT_MAX",
         [&] { return PatBlt(dst.dc, -4, -4, hi, hi, PATCOPY); }, 16},
        {"a fill from INT_MIN", [&] { return BOOL(FillRect(dst.dc, &fromLow, red)); }, 16},
        {"a fill to INT_MAX", [&] { return BOOL(FillRect(dst.dc, &toHigh, red)); }, 16},
    };
    for (const Case& c : cases)
    {
        dst.Fill(kBlue);
        EXPECT_TRUE(c.draw()) << c.name;
        EXPECT_EQ(dst.Count(kRed, 0, 0, 4, 4), c.red) << c.name;
    }
    // Inverting the whole int range inverts every pixel of the surface.
    dst.Fill(kBlue);
    const RECT all{lo, lo, hi, hi};
    EXPECT_TRUE(InvertRect(dst.dc, &all));
    EXPECT_EQ(dst.Count(RGB(255, 255, 0), 0, 0, 4, 4), 16);
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

// A metafile records blits at the int limits with bounds on the side they were drawn: a far
// edge past INT_MAX does not wrap round to the left.
TEST(GdiBlit, AMetafileRecordsBlitsAtTheIntLimits)
{
    MemDc src(4, 4);
    HDC meta = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(meta, nullptr);
    const int hi = INT_MAX;
    EXPECT_TRUE(BitBlt(meta, hi - 1, 0, 4, 4, src.dc, 0, 0, SRCCOPY));
    EXPECT_TRUE(StretchBlt(meta, hi - 1, 0, 4, 4, src.dc, hi - 1, 0, 4, 4, SRCCOPY));
    EXPECT_TRUE(PatBlt(meta, hi - 1, 0, 4, 4, PATCOPY));
    HENHMETAFILE emf = CloseEnhMetaFile(meta);
    ASSERT_NE(emf, nullptr);
    ENHMETAHEADER header{};
    ASSERT_NE(GetEnhMetaFileHeader(emf, sizeof header, &header), 0u);
    EXPECT_GT(header.rclBounds.left, 0);
    EXPECT_GE(header.rclBounds.right, header.rclBounds.left);
    DeleteEnhMetaFile(emf);
}

// A blend at the source's own size gives every pixel the general road gives it: the same
// source stretched twice as large (which takes the general road) shows each of those pixels as a
// 2 x 2 block, wherever the source rectangle starts and whatever the viewport's origin.
TEST(GdiBlit, AnAlphaBlendAtItsOwnSizeHasTheStretchedBlendsPixels)
{
    testsupport::DibSurface src(9, 6);
    ASSERT_NE(src.Words(), nullptr);
    for (int i = 0; i < 9 * 6; ++i)
    {
        const uint32_t a = (uint32_t)(i * 37 % 256);
        const uint32_t r = a * (uint32_t)(i % 5) / 4, g = a * (uint32_t)(i % 3) / 2, b = a * (uint32_t)(i % 7) / 6;
        src.Words()[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    // Opaque and transparent pixels among them.
    src.Words()[10] = 0xFF2040A0u;
    src.Words()[11] = 0xFFFFFFFFu;
    src.Words()[12] = 0;
    src.Words()[20] = 0xFF000000u;
    const BLENDFUNCTION bfs[] = {{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}, {AC_SRC_OVER, 0, 100, AC_SRC_ALPHA}};
    for (const BLENDFUNCTION& bf : bfs)
    {
        MemDc own(20, 12), stretched(16, 10);
        own.Fill(RGB(30, 160, 220));
        stretched.Fill(RGB(30, 160, 220));
        SetViewportOrgEx(own.dc, 3, 2, nullptr);
        ASSERT_TRUE(AlphaBlend(own.dc, 4, 3, 8, 5, src.dc(), 1, 1, 8, 5, bf));
        SetViewportOrgEx(own.dc, 0, 0, nullptr);
        ASSERT_TRUE(AlphaBlend(stretched.dc, 0, 0, 16, 10, src.dc(), 1, 1, 8, 5, bf));
        int differ = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 16; ++x)
                differ += own.At(7 + x / 2, 5 + y / 2) != stretched.At(x, y) ? 1 : 0;
        EXPECT_EQ(differ, 0) << (int)bf.SourceConstantAlpha;
        // Nothing beside the destination rectangle.
        EXPECT_EQ(own.Count(RGB(30, 160, 220), 0, 0, 20, 5), 20 * 5);
        EXPECT_EQ(own.Count(RGB(30, 160, 220), 15, 0, 20, 12), 5 * 12);
    }
}

// Copies of whole rows between bitmaps of one width go as one block: each case gives the rows
// the row-by-row copy gives, and no pixel outside the destination band or the clip changes.
TEST(GdiBlit, WholeRowCopiesMoveExactlyTheirRows)
{
    constexpr int kW = 16, kH = 9;
    auto colour = [](int x, int y) { return RGB(13 * x, 25 * y, (x * 7 + y * 3) & 0xFF); };
    const COLORREF kBack = RGB(0, 0, 255);
    struct Case
    {
        const char* name;
        bool self;          // source and destination are one bitmap
        int y, h, sy;       // destination rows y..y+h from source rows sy..
        int clipTop, clipBottom; // a full-width clip band, or -1
    };
    const Case cases[] = {
        {"whole bitmap", false, 0, kH, 0, -1, -1},
        {"a band moved down", false, 2, 4, 5, -1, -1},
        {"past the source's last row", false, 3, 6, 5, -1, -1},
        {"within one bitmap, scrolled up", true, 0, kH - 3, 3, -1, -1},
        {"within one bitmap, scrolled down", true, 2, kH - 2, 0, -1, -1},
        {"a clip band of rows", false, 0, kH, 0, 3, 7},
    };
    for (const Case& c : cases)
    {
        MemDc src(kW, kH), dst(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) SetPixel(src.dc, x, y, colour(x, y));
        MemDc& target = c.self ? src : dst;
        if (!c.self) dst.Fill(kBack);
        if (c.clipTop >= 0)
        {
            HRGN clip = CreateRectRgn(0, c.clipTop, kW, c.clipBottom);
            SelectClipRgn(target.dc, clip);
            DeleteObject(clip);
        }
        ASSERT_TRUE(BitBlt(target.dc, 0, c.y, kW, c.h, src.dc, 0, c.sy, SRCCOPY)) << c.name;
        SelectClipRgn(target.dc, nullptr);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                const int from = y - c.y + c.sy;
                const bool inBand = y >= c.y && y < c.y + c.h && from < kH;
                const bool inClip = c.clipTop < 0 || (y >= c.clipTop && y < c.clipBottom);
                const COLORREF before = c.self ? colour(x, y) : kBack;
                const COLORREF want = inBand && inClip ? colour(x, from) : before;
                ASSERT_EQ(target.At(x, y), want) << c.name << " at " << x << ", " << y;
            }
    }
}
