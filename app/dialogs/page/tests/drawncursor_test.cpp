// A cursor drawn in code reads back through the platform as the picture it was drawn from, with
// its hot spot, from the stored form a module's RT_CURSOR resource takes.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/shell/services/epdrawncursor.h"

namespace
{
// Opaque black on a diagonal band, opaque white beside it, clear elsewhere.
DWORD Band(int x, int y)
{
    const int d = x - y;
    return d == 0 ? 0xFF000000 : (d == 1 || d == -1) ? 0xFFFFFFFF : 0;
}
} // namespace

TEST(DrawnCursor, TheStoredFormReadsBackAsTheDrawnPictureAndHotSpot)
{
    const epDrawnCursor drawn = epDrawCursor(5, 9, Band);
    // The hot spot, the header, the colour rows and the one-bit mask, with nothing between.
    ASSERT_EQ(sizeof drawn, 4 + sizeof(BITMAPINFOHEADER) + 32 * 32 * 4 + 32 * 32 / 8);
    EXPECT_EQ(drawn.header.biWidth, 32);
    EXPECT_EQ(drawn.header.biHeight, 64) << "the colour rows and the mask";
    EXPECT_EQ(drawn.header.biBitCount, 32);
    EXPECT_EQ(drawn.pixels[31 * 32 + 1], 0xFFFFFFFFu) << "the top row is stored last";
    EXPECT_EQ(drawn.mask[31 * 4] & 0x80, 0) << "an opaque pixel shows";
    EXPECT_NE(drawn.mask[31 * 4] & 0x20, 0) << "a clear pixel is masked";

    HICON cursor = CreateIconFromResourceEx(reinterpret_cast<const BYTE*>(&drawn), (DWORD)sizeof drawn, FALSE,
                                            0x00030000, 0, 0, 0);
    ASSERT_NE(cursor, nullptr);
    PLATFORM_ICON_PIXELS read{};
    ASSERT_TRUE(PlatformGetIconPixels(cursor, &read));
    EXPECT_FALSE(read.icon);
    ASSERT_EQ(read.width, 32);
    ASSERT_EQ(read.height, 32);
    EXPECT_EQ(read.hotspot.x, 5);
    EXPECT_EQ(read.hotspot.y, 9);
    int wrong = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) wrong += read.argb[y * 32 + x] != Band(x, y);
    EXPECT_EQ(wrong, 0);
    DestroyCursor(cursor);
}
