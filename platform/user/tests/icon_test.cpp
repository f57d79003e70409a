// Icons on GDI: drawing with and without alpha, the mask and image parts, scaling and the
// background fill; icons made from bitmaps and handed back as bitmaps.
#include "testsupport/testsupport.h"
#include <gdi_dib.h>

#include <gtest/gtest.h>
#include <windows.h>

namespace
{

// Draws tiny icons onto in-memory surfaces and compares single pixels, and reads icon pixels back
// directly where no drawing is needed. Both drawing tests start from the same four-pixel picture
// and destroy their icon at the end. Pixels the icon covers are compared with a small tolerance,
// while untouched background must match exactly. The bitmap test goes from bitmaps to a cursor,
// back to bitmaps and to a second cursor, then compares the pixels of the two.
const DWORD kGrey = 0xFF808080;

// A 2 x 2 picture: opaque red, clear, half-transparent white, opaque blue (premultiplied).
HICON Quad()
{
    // Rows run from the top: red and clear above, half-transparent white and blue below.
    const DWORD argb[] = {0xFFFF0000, 0x00000000, 0x80808080, 0xFF0000FF};
    return PlatformCreateIconFromPixels(TRUE, 2, 2, POINT{0, 0}, argb);
}

TEST(IconDrawing, EachPartOfTheFlagsDrawsWhatItSays)
{
    HICON icon = Quad();
    struct Case
    {
        const char* what;
        UINT flags;
        // Worked for half under DI_NORMAL: the premultiplied 0x80 is added to the grey scaled by
        // the remaining alpha, 128 + 128 * 127 / 255, about 192 or 0xC0. DI_IMAGE ignores alpha,
        // so the stored 0x80 stays.
        DWORD red, clear, half, blue; // the four pixels after drawing over grey
    } cases[] = {
        {"normal blends", DI_NORMAL, 0xFFFF0000, kGrey, 0xFFC0C0C0, 0xFF0000FF},
        {"the mask is black where the picture shows", DI_MASK, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000},
        {"the image alone is opaque", DI_IMAGE, 0xFFFF0000, 0xFF000000, 0xFF808080, 0xFF0000FF},
    };
    for (const Case& c : cases)
    {
        testsupport::DibSurface s(4, 4);
        s.Fill(kGrey);
        // Zero width and height without DI_DEFAULTSIZE mean the icon's own size, so it covers x
        // and y 1 to 2.
        ASSERT_TRUE(DrawIconEx(s.dc(), 1, 1, icon, 0, 0, 0, nullptr, c.flags)) << c.what;
        EXPECT_TRUE(testsupport::NearColor(s.Pixel(1, 1), c.red, 2)) << c.what;
        EXPECT_TRUE(testsupport::NearColor(s.Pixel(2, 1), c.clear, 2)) << c.what;
        EXPECT_TRUE(testsupport::NearColor(s.Pixel(1, 2), c.half, 2)) << c.what << std::hex << s.Pixel(1, 2);
        EXPECT_TRUE(testsupport::NearColor(s.Pixel(2, 2), c.blue, 2)) << c.what;
        EXPECT_EQ(s.Pixel(0, 0), kGrey) << c.what << ": nothing outside";
    }
    testsupport::DibSurface s(4, 4);
    EXPECT_FALSE(DrawIconEx(s.dc(), 0, 0, icon, 0, 0, 0, nullptr, 0)) << "no part asked for";
    EXPECT_FALSE(DrawIconEx(s.dc(), 0, 0, nullptr, 0, 0, 0, nullptr, DI_NORMAL));
    DestroyIcon(icon);
}

TEST(IconDrawing, ScalingAndTheBackgroundFillCoverTheGivenArea)
{
    HICON icon = Quad();
    testsupport::DibSurface s(10, 10);
    s.Fill(kGrey);
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    // Each source pixel becomes a 3 x 3 block: the left and top ones span 2 to 4, the others 5 to
    // 7, so (8, 8) is the first point outside.
    ASSERT_TRUE(DrawIconEx(s.dc(), 2, 2, icon, 6, 6, 0, green, DI_NORMAL));
    DeleteObject(green);
    EXPECT_TRUE(testsupport::NearColor(s.Pixel(2, 2), 0xFFFF0000, 2)) << "red, three times as large";
    EXPECT_TRUE(testsupport::NearColor(s.Pixel(4, 4), 0xFFFF0000, 2));
    EXPECT_TRUE(testsupport::NearColor(s.Pixel(6, 3), 0xFF00C800, 2)) << "the clear quarter shows the fill";
    EXPECT_TRUE(testsupport::NearColor(s.Pixel(7, 7), 0xFF0000FF, 2));
    EXPECT_EQ(s.Pixel(1, 1), kGrey);
    EXPECT_EQ(s.Pixel(8, 8), kGrey);
    DestroyIcon(icon);

    // The system icons at their size, for a person to look at.
    testsupport::DibSurface row(5 * 36, 36);
    row.Fill(0xFFFFFFFF);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(DrawIcon(row.dc(), 2 + 36 * i, 2, LoadIconW(nullptr, MAKEINTRESOURCEW(32512 + i))));
    EXPECT_GT(row.CountNot(0xFFFFFFFF), 5 * 200);
    row.SavePng(testsupport::OutputDir() + "/system_icons.png");
}

TEST(IconDrawing, IconsFromBitmapsRoundTripThroughTheirBitmaps)
{
    // A 2 x 2 colour bitmap without alpha; the mask hides the top-right pixel.
    const DWORD colours[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    void* bits = nullptr;
    HBITMAP colour = GdiCreateDib32(2, 2, &bits);
    memcpy(bits, colours, sizeof colours);
    // The highest bit is the leftmost pixel, so 0b01 in the first row masks x = 1.
    const BYTE maskRows[] = {0b01000000, 0, 0, 0}; // rows padded to 16 bits
    HBITMAP mask = CreateBitmap(2, 2, 1, 1, maskRows);

    ICONINFO made{FALSE, 1, 1, mask, colour};
    HCURSOR cursor = CreateIconIndirect(&made);
    ASSERT_NE(cursor, nullptr);
    PLATFORM_ICON_PIXELS p{};
    ASSERT_TRUE(PlatformGetIconPixels(cursor, &p));
    EXPECT_FALSE(p.icon);
    EXPECT_EQ(p.hotspot.x, 1);
    // The colour bitmap's alpha bytes are all zero, so opacity comes from the mask.
    EXPECT_EQ(p.argb[0], 0xFFFF0000u);
    EXPECT_EQ(p.argb[1], 0u) << "masked";
    EXPECT_EQ(p.argb[2], 0xFF0000FFu);
    EXPECT_EQ(p.argb[3], 0xFFFFFFFFu);

    ICONINFO back{};
    ASSERT_TRUE(GetIconInfo(cursor, &back));
    EXPECT_FALSE(back.fIcon);
    EXPECT_EQ(back.xHotspot, 1u);
    HICON again = CreateIconIndirect(&back);
    PLATFORM_ICON_PIXELS q{};
    ASSERT_TRUE(PlatformGetIconPixels(again, &q));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(q.argb[k], p.argb[k]) << k;
    // GetIconInfo creates new bitmaps that the caller must delete.
    DeleteObject(back.hbmColor);
    DeleteObject(back.hbmMask);

    // A mask is required even when a colour bitmap is given.
    ICONINFO noMask{TRUE, 0, 0, nullptr, colour};
    EXPECT_EQ(CreateIconIndirect(&noMask), nullptr);
    DestroyIcon(again);
    DestroyCursor(cursor);
    DeleteObject(colour);
    DeleteObject(mask);
}

} // namespace
