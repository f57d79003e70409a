#include <gtest/gtest.h>

#include <d2d1.h>
#include <d2d1_1.h>
#include <png.h>
#include <windows.h>

#include "document/player/direct2d/d2dbitmap.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/testing/playwindow_fixture.h"
#include "document/player/tests/boundtarget.h"
#include "testsupport/testsupport.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using testsupport::DibSurface;

namespace
{
const std::string kPictures = std::string(VARNICA_TESTDATA) + "/pictures/";

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's pixels as libpng reads them: RGBA rows.
std::vector<unsigned char> LibpngPixels(const std::string& path, unsigned* w, unsigned* h)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> rgba;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return rgba;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) rgba.clear();
    *w = image.width;
    *h = image.height;
    return rgba;
}

class BitmapTest : public BoundTargetTest
{
protected:
    BitmapTest() : BoundTargetTest(800, 600, false) {}
    // Draws the bitmap at the origin, 1:1, over black.
    void DrawOverBlack(ID2D1Bitmap* bitmap)
    {
        ASSERT_EQ(1, boss.BeginDraw());
        boss.Clear(D2DColorF(0, 0, 0, 1));
        const D2D_SIZE_U px = bitmap->GetPixelSize();
        const RECT r{0, 0, (LONG)px.width, (LONG)px.height};
        boss.DrawBitmap(bitmap, &r, &r, 1.0f);
        boss.EndDraw();
    }
    DWORD Rgb(int x, int y) const { return surface.Pixel(x, y) & 0xFFFFFF; }
};
} // namespace

TEST(D2DBitmapFormat, ConstructorChoosesFormatAndAlpha)
{
    struct Case
    {
        int alphaOnly, premultiplied;
        DXGI_FORMAT format;
        D2D1_ALPHA_MODE alpha;
    } cases[] = {
        {1, 0, DXGI_FORMAT_A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED},
        {1, 1, DXGI_FORMAT_A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED},
        {0, 1, DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED},
        {0, 0, DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE},
    };
    for (const Case& c : cases)
    {
        D2DBitmap bitmap(c.alphaOnly, c.premultiplied);
        EXPECT_EQ(c.format, bitmap.GetProperties().pixelFormat.format) << c.alphaOnly << c.premultiplied;
        EXPECT_EQ(c.alpha, bitmap.GetProperties().pixelFormat.alphaMode) << c.alphaOnly << c.premultiplied;
        EXPECT_EQ(0.0f, bitmap.GetProperties().dpiX);
        EXPECT_EQ(0.0f, bitmap.GetProperties().dpiY);
        EXPECT_EQ(nullptr, bitmap.GetBitmap());
    }
}

TEST_F(BitmapTest, EmptyWrappersRefuseCopiesAndMaps)
{
    D2DBitmap bitmap(0, 1);
    const DWORD pixels[4] = {};
    EXPECT_EQ(0, bitmap.CopyfromMemory(2, 2, pixels, 8));
    EXPECT_EQ(0.0f, bitmap.GetSize().width);
    EXPECT_EQ(0, bitmap.IsValid(&boss));

    D2DBitmap1 one;
    D2D1_MAPPED_RECT mapped{};
    EXPECT_EQ(0, one.Map(D2D1_MAP_OPTIONS_READ, &mapped));
    one.Unmap();
    EXPECT_EQ(0, one.CopyImageFrom(&boss));
    EXPECT_EQ(0, one.IsValid(&boss));
    EXPECT_EQ(0.0f, one.GetSize().width);
}

TEST_F(BitmapTest, PixelsCopiedIntoTheBitmapAreDrawn)
{
    D2DBitmap bitmap(0, 1);
    const DWORD red[4] = {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    ASSERT_EQ(1, bitmap.Create(&boss, 2, 2, red, 8));
    EXPECT_EQ(1, bitmap.IsValid(&boss));
    const DWORD green[2] = {0xFF00FF00, 0xFF00FF00};
    EXPECT_EQ(1, bitmap.CopyfromMemory(2, 1, green, 8));
    // A rectangle larger than the bitmap is refused, not written past its end.
    EXPECT_EQ(0, bitmap.CopyfromMemory(3, 3, red, 12));
    DrawOverBlack(bitmap);
    EXPECT_EQ(0x00FF00u, Rgb(0, 0));
    EXPECT_EQ(0x00FF00u, Rgb(1, 0));
    EXPECT_EQ(0xFF0000u, Rgb(0, 1));
    EXPECT_EQ(0xFF0000u, Rgb(1, 1));
}

TEST_F(BitmapTest, ZeroSideTakesTheBossSizeTimesItsMapScale)
{
    // SetMapScale keeps to [0.25, 1]; a boss scaled past that is set directly.
    struct ScaledBoss : D2DDCRenderTarget
    {
        void Force(float scale) { m_fMapScale = scale; }
    };
    DibSurface pixels(800, 600);
    ScaledBoss scaled;
    ASSERT_EQ(1, scaled.Create(&device));
    RECT all{0, 0, 800, 600};
    ASSERT_EQ(1, scaled.BindDC(pixels.dc(), &all));
    struct Case
    {
        float scale;
        UINT32 w, h;
    } cases[] = {{1.5f, 1200, 900}, {0.5f, 400, 300}, {0.3f, 240, 180}};
    for (const Case& c : cases)
    {
        scaled.Force(c.scale);
        D2DBitmap1 bitmap;
        ASSERT_EQ(1, bitmap.Create(&scaled, D2DSizeU(0, 300), 1)) << c.scale;
        EXPECT_EQ(1, bitmap.IsValid(&scaled));
        ASSERT_NE(nullptr, bitmap.GetBitmap());
        EXPECT_EQ(c.w, bitmap.GetBitmap()->GetPixelSize().width) << c.scale;
        EXPECT_EQ(c.h, bitmap.GetBitmap()->GetPixelSize().height) << c.scale;
    }

    D2DBitmap1 given;
    ASSERT_EQ(1, given.Create(&boss, D2DSizeU(40, 30), 0));
    EXPECT_EQ(40u, given.GetBitmap()->GetPixelSize().width);
    EXPECT_EQ(30u, given.GetBitmap()->GetPixelSize().height);
}

TEST_F(BitmapTest, CopyImageFromCopiesTheGivenRectangle)
{
    ASSERT_EQ(1, boss.BeginDraw());
    boss.Clear(D2DColorF(1, 1, 1, 1));
    ID2D1SolidColorBrush* red = boss.CreateSolidBrush(D2DColorF(1, 0, 0, 1));
    ASSERT_NE(nullptr, red);
    const D2D_RECT_F square{30, 20, 40, 30};
    boss.FillRectangle(red, &square);
    boss.EndDraw();
    red->Release();

    D2DBitmap1 bitmap;
    ASSERT_EQ(1, bitmap.Create(&boss, D2DSizeU(10, 10), 1));
    RECT from{30, 20, 40, 30};
    ASSERT_EQ(1, bitmap.CopyImageFrom(&boss, &from));
    RECT inverted{30, 20, 10, 10};
    EXPECT_EQ(0, bitmap.CopyImageFrom(&boss, &inverted));
    DrawOverBlack(bitmap);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++) ASSERT_EQ(0xFF0000u, Rgb(x, y)) << x << "," << y;
    EXPECT_EQ(0x000000u, Rgb(10, 0));

    // The whole-size copy takes the target's top-left corner, now black.
    ASSERT_EQ(1, bitmap.CopyImageFrom(&boss));
    D2DBitmap1 other;
    ASSERT_EQ(1, other.Create(&boss, D2DSizeU(10, 10), 1));
    ASSERT_EQ(1, other.CopyImageFrom(bitmap.GetBitmap()));
    DrawOverBlack(other);
    EXPECT_EQ(0xFF0000u, Rgb(5, 5));
}

TEST_F(BitmapTest, AttachAndDetachHandTheReferenceOver)
{
    D2DBitmap1 source;
    ASSERT_EQ(1, source.Create(&boss, D2DSizeU(4, 4), 1));
    ID2D1Bitmap1* held = source.Detach();
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(nullptr, source.GetBitmap());
    D2DBitmap1 taker(held);
    EXPECT_EQ(4.0f, taker.GetSize().width);
    EXPECT_EQ(0, taker.IsValid(&boss)); // unregistered
    taker.Attach(nullptr);
    EXPECT_EQ(nullptr, taker.GetBitmap());
}

TEST_F(BitmapTest, PngDecodesToTheLibpngPixelsByBothRoads)
{
    const std::string path = kPictures + "scene-5x3-rgba.png";
    unsigned w = 0, h = 0;
    const std::vector<unsigned char> rgba = LibpngPixels(path, &w, &h);
    ASSERT_EQ(5u * 3u * 4u, rgba.size());
    std::vector<unsigned char> bytes = ReadFile(path);
    ASSERT_FALSE(bytes.empty());
    const std::u16string wide(path.begin(), path.end());

    D2DBitmap fromMemory(0, 1), fromFile(0, 1);
    ASSERT_EQ(1, fromMemory.Create(&boss, bytes.data(), (unsigned)bytes.size()));
    ASSERT_EQ(1, fromFile.Create(&boss, wide.c_str()));
    for (D2DBitmap* bitmap : {&fromMemory, &fromFile})
    {
        EXPECT_EQ(5.0f, bitmap->GetSize().width);
        EXPECT_EQ(3.0f, bitmap->GetSize().height);
        DrawOverBlack(*bitmap);
        for (unsigned y = 0; y < h; y++)
            for (unsigned x = 0; x < w; x++)
            {
                const unsigned char* p = &rgba[(y * w + x) * 4];
                const DWORD got = Rgb((int)x, (int)y);
                // Over black the drawn colour is the premultiplied one.
                for (int c = 0; c < 3; c++)
                {
                    const int want = (p[c] * p[3] + 127) / 255;
                    const int have = (int)((got >> (16 - 8 * c)) & 0xFF);
                    EXPECT_NEAR(want, have, 1) << x << "," << y << " channel " << c;
                }
            }
    }
}

TEST_F(BitmapTest, DamagedOrHugePicturesMakeNoBitmap)
{
    const std::vector<unsigned char> good = ReadFile(kPictures + "scene-5x3-rgba.png");
    ASSERT_GT(good.size(), 40u);
    auto header = [&](unsigned w, unsigned h) {
        std::vector<unsigned char> b = good;
        for (size_t i = 0; i < 4 && b.size() >= 24; i++)
        {
            b.at(16 + i) = (unsigned char)(w >> (24 - 8 * i));
            b.at(20 + i) = (unsigned char)(h >> (24 - 8 * i));
        }
        return b;
    };
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"cut PNG", std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2)},
        {"0 x 0 header", header(0, 0)},
        {"100000 x 100000 header", header(100000, 100000)},
        {"cut JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00}},
        {"cut BMP", {'B', 'M', 0x36, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00}},
        {"no picture", {'h', 'e', 'l', 'l', 'o'}},
        {"wider than the largest bitmap", ReadFile(kPictures + "scene-20000x10-wide.png")},
    };
    for (Case& c : cases)
    {
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        D2DBitmap bitmap(0, 1);
        EXPECT_EQ(0, bitmap.Create(&boss, c.bytes.data(), (unsigned)c.bytes.size())) << c.name;
        EXPECT_EQ(nullptr, bitmap.GetBitmap()) << c.name;
        EXPECT_EQ(0, bitmap.IsValid(&boss)) << c.name;
    }
    D2DBitmap none(0, 1);
    EXPECT_EQ(0, none.Create(&boss, nullptr, 0u));
    EXPECT_EQ(0, none.Create(&boss, u"/nonexistent/picture.png"));
}

// The context's readable bitmap: pixels copied in come back through Map, once per Unmap.
TEST(D2DBitmap1Context, CreateExMapsWhatWasCopiedIn)
{
    HWND hwnd = playtest::PlayWindow(40, 30);
    D2DDeviceContext dc;
    ASSERT_EQ(1, dc.Create(hwnd, 96));
    D2DBitmap1 bitmap;
    ASSERT_EQ(1, bitmap.CreateEx(&dc, D2DSizeU(4, 3)));
    EXPECT_EQ(1, bitmap.IsValid(&dc));
    EXPECT_EQ(4.0f, bitmap.GetSize().width);
    DWORD row[2] = {0xFF102030, 0x80402010};
    EXPECT_EQ(1, bitmap.CopyFromMemory(D2D_RECT_U{1, 2, 3, 3}, row, 8));
    EXPECT_EQ(0, bitmap.CopyFromMemory(D2D_RECT_U{3, 2, 5, 3}, row, 8)) << "past the right edge";
    D2D1_MAPPED_RECT mapped{};
    ASSERT_EQ(1, bitmap.Map(D2D1_MAP_OPTIONS_READ, &mapped));
    ASSERT_NE(nullptr, mapped.bits);
    ASSERT_GE(mapped.pitch, 16u);
    DWORD got[2];
    std::memcpy(got, mapped.bits + 2 * mapped.pitch + 4, 8);
    EXPECT_EQ(row[0], got[0]);
    EXPECT_EQ(row[1], got[1]);
    D2D1_MAPPED_RECT again{};
    EXPECT_EQ(0, bitmap.Map(D2D1_MAP_OPTIONS_READ, &again)) << "already mapped";
    bitmap.Unmap();
    EXPECT_EQ(1, bitmap.Map(D2D1_MAP_OPTIONS_READ, &again));
    bitmap.Unmap();
    bitmap.Destroy();
    EXPECT_EQ(0, bitmap.IsValid(&dc));
    EXPECT_EQ(nullptr, bitmap.GetBitmap());
    DestroyWindow(hwnd);
}
