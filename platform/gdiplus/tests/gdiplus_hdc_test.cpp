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
                for (uint32_t px : RawPixels(dc))
                    ASSERT_TRUE(px == 0xff000000u || px == 0xffffffffu) << std::hex << px;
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
