// The cairo surface behind a device context, as other stand-ins reach it.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"

TEST(GdiSurface, CairoDrawingShowsThroughGdi)
{
    // The rectangle covers pixels 2 to 4 each way, so (3, 3) lies inside it and (5, 5) is the
    // first one diagonally outside.
    MemDc m(10, 10);
    cairo_surface_t* s = GdiAcquireSurface(m.dc);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(s), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(cairo_image_surface_get_width(s), 10);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 2, 2, 3, 3);
    cairo_fill(cr);
    cairo_destroy(cr);
    // TRUE reports that the surface was drawn on. The cairo context is destroyed first, so no
    // drawing is pending on the surface.
    GdiReleaseSurface(m.dc, TRUE);
    EXPECT_EQ(m.At(3, 3), kRed);
    EXPECT_EQ(m.At(5, 5), kWhite);
}

TEST(GdiSurface, OpaqueBitmapsStayOpaque)
{
    MemDc m(4, 4);
    cairo_surface_t* s = GdiAcquireSurface(m.dc);
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    GdiReleaseSurface(m.dc, TRUE);
    s = GdiAcquireSurface(m.dc);
    // Cairo asks for a flush before the pixel data is read directly.
    cairo_surface_flush(s);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    EXPECT_EQ(row[0], 0xFF000000u); // cleared to transparent means black on a device bitmap
    // Nothing was drawn this time, so the surface goes back as unchanged.
    GdiReleaseSurface(m.dc, FALSE);

    // With the changed area given, only that area is looked at.
    s = GdiAcquireSurface(m.dc);
    cr = cairo_create(s);
    // SOURCE stores the half alpha in the pixels, where the default operator would blend it away,
    // so the release has something to make opaque.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
    cairo_rectangle(cr, 0, 0, 2, 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    const RECT changed{0, 0, 2, 2};
    GdiReleaseSurface(m.dc, TRUE, &changed);
    EXPECT_EQ(m.At(1, 1), RGB(128, 0, 0)); // half red over black
    EXPECT_EQ(m.At(2, 2), kBlack);
    EXPECT_FALSE(GdiIsMonochrome(m.dc));
    MemDc mono(2, 2, true);
    EXPECT_TRUE(GdiIsMonochrome(mono.dc));
}

TEST(GdiSurface, BottomUpSectionsAreWrittenBack)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 2;
    // A positive height makes the section bottom-up: px[0] and px[1] are the lower row, px[2] and
    // px[3] the upper, while cairo counts its rows from the top.
    bi.bmiHeader.biHeight = 2;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    cairo_surface_t* s = GdiAcquireSurface(dc);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
    cairo_rectangle(cr, 0, 0, 2, 1); // the top row
    cairo_fill(cr);
    cairo_destroy(cr);
    GdiReleaseSurface(dc, TRUE);
    const auto* px = static_cast<const uint32_t*>(bits);
    EXPECT_EQ(px[0], 0u);          // bottom row untouched
    EXPECT_EQ(px[2] >> 24, 0x80u); // premultiplied half-transparent blue
    EXPECT_EQ(px[2] & 0xFFu, 0x80u);
    SelectObject(dc, old);
    // The bitmap alone, as GDI+ reaches an HBITMAP.
    cairo_surface_t* bs = GdiAcquireBitmapSurface(bm);
    ASSERT_NE(bs, nullptr);
    EXPECT_EQ(cairo_image_surface_get_height(bs), 2);
    GdiReleaseBitmapSurface(bm, FALSE);
    DeleteObject(bm);
    DeleteDC(dc);
}

TEST(GdiSurface, MatrixAndClipOfTheDc)
{
    MemDc m(100, 50);
    // The window and viewport extents take effect only in a mode such as this one. 100 units onto
    // 50 pixels halve x, and the negative extent halves and flips y.
    SetMapMode(m.dc, MM_ANISOTROPIC);
    SetWindowExtEx(m.dc, 100, 100, nullptr);
    SetViewportExtEx(m.dc, 50, -50, nullptr);
    SetViewportOrgEx(m.dc, 10, 40, nullptr);
    // SetWorldTransform fails unless the advanced mode is set first.
    SetGraphicsMode(m.dc, GM_ADVANCED);
    const XFORM shift{1, 0, 0, 1, 20, 0};
    SetWorldTransform(m.dc, &shift);
    cairo_matrix_t mat;
    ASSERT_TRUE(GdiGetDeviceMatrix(m.dc, &mat));
    double x = 0, y = 20;
    cairo_matrix_transform_point(&mat, &x, &y);
    EXPECT_DOUBLE_EQ(x, 20); // (0 + 20) / 2 + 10
    EXPECT_DOUBLE_EQ(y, 30); // 40 - 20 / 2
    // GDI's own mapping has to agree with the cairo matrix for the same point.
    POINT p{0, 20};
    LPtoDP(m.dc, &p, 1);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 30);

    cairo_region_t* r = GdiCopyClipRegion(m.dc);
    ASSERT_NE(r, nullptr);
    cairo_rectangle_int_t e;
    cairo_region_get_extents(r, &e);
    // With no clip selected the region is the whole bitmap.
    EXPECT_EQ(e.width, 100);
    EXPECT_EQ(e.height, 50);
    cairo_region_destroy(r);

    HRGN clip = CreateRectRgn(5, 5, 15, 15);
    SelectClipRgn(m.dc, clip);
    // SelectClipRgn works with a copy, so the region can be deleted at once.
    DeleteObject(clip);
    cairo_surface_t* s = GdiAcquireSurface(m.dc);
    cairo_t* cr = cairo_create(s);
    cairo_set_matrix(cr, &mat);
    ASSERT_TRUE(GdiClipCairo(m.dc, cr));
    cairo_matrix_t after;
    cairo_get_matrix(cr, &after);
    EXPECT_DOUBLE_EQ(after.xx, mat.xx); // the caller's matrix is kept
    // Cairo keeps its clip in device space, so dropping the matrix doesn't move it.
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    GdiReleaseSurface(m.dc, TRUE);
    // Right and bottom edges are exclusive, so 5 to 15 each way makes 10 by 10, or 100 pixels.
    EXPECT_EQ(m.Count(kBlack, 0, 0, 100, 50), 100);
    EXPECT_EQ(GdiAcquireSurface(nullptr), nullptr);
    EXPECT_FALSE(GdiGetDeviceMatrix(nullptr, &mat));
}

TEST(GdiSurface, ScreenDcDrawsOnTheScreen)
{
    HDC a = GetDC(nullptr);
    HDC b = GetDC(nullptr);
    // The far corner of a 1920 by 1080 screen, written through one handle and read through the
    // other, so both must reach the same pixels.
    SetPixel(a, 1919, 1079, kRed);
    EXPECT_EQ(GetPixel(b, 1919, 1079), kRed);
    // The screen outlives these handles, so the pixel is painted white again.
    SetPixel(a, 1919, 1079, kWhite);
    EXPECT_EQ(GetPixel(b, 1920, 0), CLR_INVALID);
    ReleaseDC(nullptr, a);
    ReleaseDC(nullptr, b);
}
