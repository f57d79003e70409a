// Graphics on device contexts of the GDI stand-in, device contexts handed out by a graphics,
// and bitmaps exchanged with GDI.
#include "platform/gdiplus/tests/gp_test_util.h"
#include "testsupport/testsupport.h"

#include <gdi_surface.h>

#include <vector>

using namespace gptest;

TEST(GdiplusHdc, DrawsIntoTheSelectedBitmap)
{
    testsupport::DibSurface m(50, 40);
    m.Fill(0xffffffff);
    ASSERT_TRUE(m.bits());
    Graphics g(m.dc());
    ASSERT_EQ(Ok, g.GetLastStatus());
    EXPECT_EQ(96.0f, g.GetDpiX());
    SolidBrush red{Color(kRed)};
    ASSERT_EQ(Ok, g.FillRectangle(&red, 10, 10, 5, 5));
    EXPECT_EQ(0xffff0000u, m.Pixel(12, 12));
    EXPECT_EQ(0xffffffffu, m.Pixel(9, 12));
    Rect vis;
    g.GetVisibleClipBounds(&vis);
    EXPECT_TRUE(vis.Equals(Rect(0, 0, 50, 40)));
}

TEST(GdiplusHdc, FollowsTheDeviceContextsOriginAndClip)
{
    testsupport::DibSurface m(50, 40);
    m.Fill(0xffffffff);
    SetViewportOrgEx(m.dc(), 20, 0, nullptr);
    IntersectClipRect(m.dc(), -20, 0, 5, 40); // device 0..25
    Graphics g(m.dc());
    SolidBrush red{Color(kRed)};
    g.FillRectangle(&red, 0, 0, 10, 10);
    EXPECT_EQ(0xffff0000u, m.Pixel(22, 5));
    EXPECT_EQ(0xffffffffu, m.Pixel(27, 5)); // outside the device context's clip
    EXPECT_EQ(0xffffffffu, m.Pixel(2, 5));
    EXPECT_FALSE(g.IsVisibleClipEmpty());
}

TEST(GdiplusHdc, NullDeviceContextFails)
{
    GpGraphics* g = nullptr;
    EXPECT_NE(Ok, GdipCreateFromHDC(nullptr, &g));
    EXPECT_EQ(nullptr, g);
    Graphics bad((HDC) nullptr);
    EXPECT_NE(Ok, bad.GetLastStatus());
    SolidBrush red{Color(kRed)};
    EXPECT_NE(Ok, bad.FillRectangle(&red, 0, 0, 5, 5));
}

TEST(GdiplusHdc, HandedOutDeviceContextDrawsOnTheImage)
{
    Canvas c(20, 20);
    HDC dc = c.graphics->GetHDC();
    ASSERT_NE(nullptr, dc);
    SolidBrush red{Color(kRed)};
    EXPECT_EQ(ObjectBusy, c.graphics->FillRectangle(&red, 0, 0, 5, 5)); // not while handed out
    RECT r = {2, 2, 6, 6};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &r, blue);
    DeleteObject(blue);
    c.graphics->ReleaseHDC(dc);
    EXPECT_EQ(0xff0000ffu, c.At(3, 3));
    EXPECT_EQ(0xffffffffu, c.At(7, 7));
    EXPECT_EQ(Ok, c.graphics->FillRectangle(&red, 0, 0, 2, 2));

    // An opaque picture gets its pixels back too.
    Bitmap rgb(10, 10, PixelFormat24bppRGB);
    Graphics g(&rgb);
    HDC dc2 = g.GetHDC();
    ASSERT_NE(nullptr, dc2);
    RECT all = {0, 0, 10, 10};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc2, &all, green);
    DeleteObject(green);
    g.ReleaseHDC(dc2);
    Color px;
    rgb.GetPixel(5, 5, &px);
    EXPECT_EQ(0xff00ff00u, px.GetValue());
}

TEST(GdiplusHdc, BitmapsToAndFromGdi)
{
    Bitmap b(6, 4, PixelFormat32bppARGB);
    b.SetPixel(1, 1, Color(kRed));
    b.SetPixel(2, 1, Color(0x00000000));
    HBITMAP hbm = nullptr;
    ASSERT_EQ(Ok, b.GetHBITMAP(Color(0xff00ff00), &hbm));
    ASSERT_NE(nullptr, hbm);
    Bitmap back(hbm, nullptr);
    ASSERT_EQ(Ok, back.GetLastStatus());
    EXPECT_EQ(6u, back.GetWidth());
    Color c;
    back.GetPixel(1, 1, &c);
    EXPECT_EQ(kRed, c.GetValue());
    back.GetPixel(2, 1, &c); // transparent pixels show the background
    EXPECT_EQ(0xff00ff00u, c.GetValue());
    EXPECT_EQ(PixelFormat32bppRGB, back.GetPixelFormat());
    DeleteObject(hbm);
}

// Runs of opaque and transparent pixels around translucent ones, in a row wider than a few
// pixels: each comes out as the source over the background, wherever it stands in the row.
TEST(GdiplusHdc, EveryPixelOfARowIsItsSourceOverTheBackground)
{
    const ARGB row[] = {kRed, kRed, 0x00000000, 0x800000ff, kRed, 0x00000000, 0x00000000, 0x40ff0000, 0xff0000ff, 0xff0000ff};
    // Blue at half alpha over green: green kept at 127/255, blue 128; a quarter red: 64 red over 191 green.
    const ARGB expected[] = {kRed, kRed, 0xff00ff00, 0xff007f80, kRed, 0xff00ff00, 0xff00ff00, 0xff40bf00, 0xff0000ff, 0xff0000ff};
    const int n = (int)(sizeof row / sizeof row[0]);
    Bitmap b(n, 3, PixelFormat32bppARGB);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < n; ++x)
            b.SetPixel((x + y) % n, y, Color(row[x]));
    HBITMAP hbm = nullptr;
    ASSERT_EQ(Ok, b.GetHBITMAP(Color(0xff00ff00), &hbm));
    Bitmap back(hbm, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < n; ++x)
        {
            Color c;
            back.GetPixel((x + y) % n, y, &c);
            const ARGB want = expected[x], got = c.GetValue();
            for (int shift = 0; shift < 24; shift += 8)
                EXPECT_NEAR((int)((got >> shift) & 0xff), (int)((want >> shift) & 0xff), 1)
                    << "pixel " << x << " of row " << y << " channel " << shift / 8;
        }
    DeleteObject(hbm);
}

namespace
{
// Pixels of the device context's surface as stored (premultiplied, alpha included).
std::vector<uint32_t> RawPixels(HDC dc)
{
    std::vector<uint32_t> out;
    cairo_surface_t* s = GdiAcquireSurface(dc);
    if (!s) return out;
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(reinterpret_cast<const uint32_t*>(data + (size_t)y * stride)[x]);
    GdiReleaseSurface(dc, FALSE);
    return out;
}
} // namespace

TEST(GdiplusHdc, OpaqueAndMonochromeBitmapsKeepTheirKindWhateverIsDrawn)
{
    // Translucent drawing in every compositing mode, a clear and a gradient region: an opaque
    // bitmap stays opaque everywhere, a monochrome one black and white.
    HDC screen = GetDC(nullptr);
    for (bool mono : {false, true})
    {
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bm = mono ? CreateBitmap(40, 30, 1, 1, nullptr) : CreateCompatibleBitmap(screen, 40, 30);
        HGDIOBJ old = SelectObject(dc, bm);
        {
            Graphics g(dc);
            SolidBrush glass{Color(0x80ff0000)};
            ASSERT_EQ(Ok, g.FillRectangle(&glass, 2, 2, 20, 10));
            g.SetCompositingMode(CompositingModeSourceCopy);
            ASSERT_EQ(Ok, g.FillRectangle(&glass, 20, 5, 10, 10));
            g.SetCompositingMode(CompositingModeSourceOver);
            GraphicsPath path;
            path.AddEllipse(5, 12, 30, 16);
            PathGradientBrush shade(&path);
            shade.SetCenterColor(Color(0x40ffff00));
            Region region(&path);
            ASSERT_EQ(Ok, g.FillRegion(&shade, &region));
            for (uint32_t px : RawPixels(dc))
                ASSERT_EQ(0xffu, px >> 24) << (mono ? "monochrome" : "opaque");
            if (mono)
            {
                for (uint32_t px : RawPixels(dc))
                    ASSERT_TRUE(px == 0xff000000u || px == 0xffffffffu) << std::hex << px;
            }
            ASSERT_EQ(Ok, g.Clear(Color(0x20a0a0a0)));
            for (uint32_t px : RawPixels(dc))
                ASSERT_EQ(0xffu, px >> 24) << "after a translucent clear";
        }
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    ReleaseDC(nullptr, screen);
}

TEST(GdiplusHdc, ANewCompatibleBitmapIsBlackUnlessAClearCoversAllOfIt)
{
    // A new compatible bitmap's black is only written when something needs it: a graphics made
    // on it and a clear over all of it leave no trace of that, a clear limited by the device
    // context's or the graphics' clip leaves black around it, and a bitmap whose memory comes
    // back from a deleted one of the same size is black again.
    HDC screen = GetDC(nullptr);
    struct Case
    {
        const char* name;
        int clip; // 0 none, 1 the device context's, 2 the graphics'
        ARGB colour;
    };
    const Case cases[] = {{"whole", 0, 0xff3060c0}, {"dc clip", 1, 0xff3060c0}, {"graphics clip", 2, 0xff3060c0},
                          {"see-through", 0, 0x80ffffff}};
    for (const Case& c : cases)
    {
        // Large enough for the memory of a deleted bitmap to be taken again.
        const int w = 700, h = 500;
        for (int round = 0; round < 2; ++round)
        {
            HDC mem = CreateCompatibleDC(screen);
            HBITMAP bm = CreateCompatibleBitmap(screen, w, h);
            HGDIOBJ old = SelectObject(mem, bm);
            if (c.clip == 1) IntersectClipRect(mem, 100, 100, 200, 200);
            {
                Graphics g(mem);
                ASSERT_EQ(Ok, g.GetLastStatus());
                if (c.clip == 2) g.SetClip(Rect(100, 100, 100, 100));
                ASSERT_EQ(Ok, g.Clear(Color(c.colour)));
            }
            SelectClipRgn(mem, nullptr); // GetPixel reads only inside the clip
            const COLORREF inside = GetPixel(mem, 150, 150), outside = GetPixel(mem, 10, 10);
            const COLORREF corner = GetPixel(mem, w - 1, h - 1);
            if (c.colour >> 24 == 0xff)
                EXPECT_EQ(inside, RGB(0x30, 0x60, 0xc0)) << c.name;
            else
                EXPECT_EQ(inside, RGB(0x80, 0x80, 0x80)) << c.name << ": half white over black";
            EXPECT_EQ(outside, c.clip ? RGB(0, 0, 0) : inside) << c.name;
            EXPECT_EQ(corner, c.clip ? RGB(0, 0, 0) : inside) << c.name;
            SelectObject(mem, old);
            DeleteObject(bm);
            DeleteDC(mem);
        }
        // A bitmap of the same size after the others were drawn and deleted: black, whatever
        // its memory held.
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bm = CreateCompatibleBitmap(screen, w, h);
        HGDIOBJ old = SelectObject(mem, bm);
        {
            Graphics g(mem);
            ASSERT_EQ(Ok, g.GetLastStatus());
        }
        EXPECT_EQ(GetPixel(mem, 150, 150), RGB(0, 0, 0)) << c.name;
        EXPECT_EQ(GetPixel(mem, w - 1, h - 1), RGB(0, 0, 0)) << c.name;
        SelectObject(mem, old);
        DeleteObject(bm);
        DeleteDC(mem);
    }
    ReleaseDC(nullptr, screen);
}
