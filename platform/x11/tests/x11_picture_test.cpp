// Pictures crossing the clipboard bridge as other programs' files: a BMP becomes a PNG and back
// with its pixels, and bytes that are no picture, or a picture too large, give nothing.
#include "platform/x11/src/x11_picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
void Put32(std::vector<BYTE>& b, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b[at + (size_t)i] = (BYTE)(v >> (8 * i));
}

// A 32-bit BMP file of w x h whose pixel (x, y) is colour(x, y) as 0x00RRGGBB, top row first.
template <class F> std::vector<BYTE> Bmp(int w, int h, F colour)
{
    std::vector<BYTE> b(14 + 40 + (size_t)w * h * 4, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, (DWORD)b.size());
    Put32(b, 10, 14 + 40);
    Put32(b, 14, 40);
    Put32(b, 18, (DWORD)w);
    Put32(b, 22, (DWORD)-h); // top-down
    b[26] = 1;
    b[28] = 32;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Put32(b, 54 + ((size_t)y * w + x) * 4, colour(x, y));
    return b;
}

// The colour of pixel (x, y) of a BMP file of 24 or 32 bits per pixel, either row order.
DWORD PixelOf(const std::vector<BYTE>& bmp, int x, int y)
{
    auto le = [&](size_t at) {
        return (DWORD)bmp[at] | (DWORD)bmp[at + 1] << 8 | (DWORD)bmp[at + 2] << 16 | (DWORD)bmp[at + 3] << 24;
    };
    const DWORD offset = le(10);
    const int w = (int)le(18), h = (int)le(22);
    const int bpp = bmp[28];
    const size_t stride = (((size_t)w * bpp + 31) / 32) * 4;
    const int row = h < 0 ? y : h - 1 - y;
    const size_t at = offset + (size_t)row * stride + (size_t)x * (bpp / 8);
    return (DWORD)bmp[at] | (DWORD)bmp[at + 1] << 8 | (DWORD)bmp[at + 2] << 16;
}

TEST(X11Pictures, ABmpBecomesAPngAndComesBackWithItsPixels)
{
    const std::vector<BYTE> bmp =
        Bmp(3, 2,
            [](int x, int y) {
                return (DWORD)(x == 0 ? 0xFF0000 : x == 1 ? 0x00FF00 : 0x0000FF) ^ (y ? 0xFFFFFF : 0);
            });
    const std::vector<BYTE> png = x11::ReencodePicture(bmp, u"image/png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG", 4), 0);
    const std::vector<BYTE> back = x11::ReencodePicture(png, u"image/bmp");
    ASSERT_GT(back.size(), 54u);
    ASSERT_EQ(back[0], 'B');
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelOf(back, x, y), PixelOf(bmp, x, y)) << x << "," << y;
}

TEST(X11Pictures, BytesThatAreNoPictureOrTooLargeGiveNothing)
{
    // What the table proves: each refusal is an empty result, never a crash or a huge block.
    std::vector<BYTE> huge = Bmp(1, 1, [](int, int) { return 0u; });
    Put32(huge, 18, 20000); // wider than a side may be; the pixels are not there either
    std::vector<BYTE> truncated =
        x11::ReencodePicture(Bmp(8, 8, [](int, int) { return 0x123456u; }), u"image/png");
    truncated.resize(truncated.size() / 2);
    const struct
    {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"nothing", {}},
        {"text", std::vector<BYTE>{'h', 'e', 'l', 'l', 'o'}},
        {"a BMP claiming 20000 pixels a row", huge},
        {"a PNG cut in half", truncated},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(x11::ReencodePicture(c.bytes, u"image/png").empty()) << c.what;
    EXPECT_TRUE(x11::ReencodePicture(Bmp(2, 2, [](int, int) { return 0u; }), u"image/unknown").empty())
        << "a type without an encoder";
}
} // namespace
