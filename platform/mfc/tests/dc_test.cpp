// CDC's framed rectangle: one pixel inside the rectangle, top and left in one colour, right and
// bottom in the other, the inside untouched.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "testsupport/testsupport.h"

TEST(DeviceContext, Draw3dRectFramesTheInsideOfTheRectangle)
{
    testsupport::DibSurface dib(20, 20);
    dib.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(dib.dc());
    const RECT r{4, 5, 14, 15};
    dc.Draw3dRect(&r, RGB(255, 0, 0), RGB(0, 0, 255));
    dc.Detach();
    const DWORD red = 0xFFFF0000, blue = 0xFF0000FF, white = 0xFFFFFFFF;
    // Each point and the colour it must have.
    const struct
    {
        int x, y;
        DWORD colour;
    } cases[] = {
        {4, 5, red},    {12, 5, red},   {4, 13, red},   // top and left edges
        {13, 5, blue},  {13, 14, blue}, {4, 14, blue},  // the corners that belong to right and bottom
        {8, 14, blue},  {13, 9, blue},                  // bottom and right edges
        {8, 9, white},  {3, 5, white},  {14, 9, white}, // inside and outside
        {8, 4, white},  {8, 15, white},
    };
    for (const auto& k : cases)
        EXPECT_EQ(dib.Pixel(k.x, k.y), k.colour) << k.x << "," << k.y;
}

// The preview's context: the view measures the printer and draws in its pixels; the pixels land
// on the screen bitmap scaled and moved, clipped to the printable page; afterwards the bitmap's
// context answers its own measures again.
TEST(DeviceContext, APreviewContextDrawsThePrintersPageScaledOntoTheScreen)
{
    HDC printer = ::CreateDCW(nullptr, PDF_PRINTER_NAME, nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    const int dpi = ::GetDeviceCaps(printer, LOGPIXELSX);
    const int width = ::GetDeviceCaps(printer, HORZRES), height = ::GetDeviceCaps(printer, VERTRES);
    ASSERT_GT(width, 100);
    testsupport::DibSurface dib(400, 400);
    dib.Fill(0xFFFFFFFF);
    const int ownDpi = ::GetDeviceCaps(dib.dc(), LOGPIXELSX);
    ASSERT_NE(ownDpi, dpi) << "the test needs a printer of another resolution than the screen";
    {
        CPreviewDC preview;
        preview.SetAttribDC(printer);
        preview.SetOutputDC(dib.dc());
        EXPECT_EQ(preview.GetDeviceCaps(LOGPIXELSX), dpi);
        EXPECT_EQ(::GetDeviceCaps(dib.dc(), HORZRES), width);
        EXPECT_EQ(::GetDeviceCaps(dib.dc(), BITSPIXEL), 32) << "the pixels stay the bitmap's";
        // The view works in printer pixels (MM_TEXT); one screen pixel for every four of them.
        preview.SetMapMode(MM_TEXT);
        preview.SyncAttribMapping();
        preview.SetScaleRatio(1, 4);
        preview.SetTopLeftOffset(CSize(10, 20));
        preview.ClipToPage();
        // Printer pixels (40, 80)-(120, 160) become screen pixels (20, 40)-(40, 60).
        const RECT box{40, 80, 120, 160};
        preview.FillSolidRect(&box, RGB(0, 0, 255));
        // Beyond the page's right edge nothing is drawn.
        const RECT past{width - 40, 0, width + 400, 40};
        preview.FillSolidRect(&past, RGB(255, 0, 0));
        preview.ReleaseOutputDC();
    }
    EXPECT_EQ(::GetDeviceCaps(dib.dc(), LOGPIXELSX), ownDpi) << "released, the bitmap measures itself";
    EXPECT_EQ(dib.Pixel(20, 40), 0xFF0000FFu);
    EXPECT_EQ(dib.Pixel(39, 59), 0xFF0000FFu);
    EXPECT_EQ(dib.Pixel(40, 60), 0xFFFFFFFFu);
    EXPECT_EQ(dib.Pixel(19, 39), 0xFFFFFFFFu);
    const int right = 10 + width / 4; // the page's right edge on the screen
    EXPECT_EQ(dib.Pixel(right - 2, 21), 0xFFFF0000u);
    if (right + 2 < 400)
    {
        EXPECT_EQ(dib.Pixel(right + 2, 21), 0xFFFFFFFFu) << "drawn past the page";
    }
    (void)height;
    ::DeleteDC(printer);
}

// A view that maps in its own units (here half a printer pixel each, y up) keeps them in the
// preview: the printer takes the mapping and the screen gets it scaled.
TEST(DeviceContext, APreviewContextScalesTheViewsOwnMapping)
{
    HDC printer = ::CreateDCW(nullptr, PDF_PRINTER_NAME, nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    testsupport::DibSurface dib(200, 200);
    dib.Fill(0xFFFFFFFF);
    CPreviewDC preview;
    preview.SetAttribDC(printer);
    preview.SetOutputDC(dib.dc());
    preview.SetMapMode(MM_ANISOTROPIC);
    preview.SetWindowExt(2, -2);
    preview.SetViewportExt(1, 1);
    preview.SetViewportOrg(0, 400); // printer pixels
    preview.SyncAttribMapping();
    preview.SetScaleRatio(1, 4);
    preview.SetTopLeftOffset(CSize(0, 0));
    // Logical (0, 0)-(80, 80): printer pixels (0, 360)-(40, 400), screen (0, 90)-(10, 100).
    const RECT box{0, 80, 80, 0};
    preview.FillSolidRect(&box, RGB(0, 128, 0));
    CPoint corner(0, 0);
    ::LPtoDP(printer, &corner, 1);
    EXPECT_EQ(corner, CPoint(0, 400)) << "the printer has the view's mapping";
    preview.ReleaseOutputDC();
    EXPECT_EQ(dib.Pixel(0, 90), 0xFF008000u);
    EXPECT_EQ(dib.Pixel(9, 99), 0xFF008000u);
    EXPECT_EQ(dib.Pixel(10, 95), 0xFFFFFFFFu);
    EXPECT_EQ(dib.Pixel(5, 89), 0xFFFFFFFFu);
    ::DeleteDC(printer);
}

// The tracking rectangle: its frame inverted through the halftone checkerboard, nothing inside
// or outside; the same frame drawn over itself changes nothing; moved, it leaves what a fresh
// frame at the new place leaves; erased, the surface is as it was.
TEST(DeviceContext, DrawDragRectInvertsAHalftoneFrameAndErasesThePreviousOne)
{
    const DWORD white = 0xFFFFFFFF, black = 0xFF000000;
    const auto frame = [](testsupport::DibSurface& dib, const RECT& r, SIZE size, const RECT* last, SIZE sizeLast) {
        CDC dc;
        dc.Attach(dib.dc());
        dc.DrawDragRect(&r, size, last, sizeLast);
        dc.Detach();
    };
    const auto count = [&](testsupport::DibSurface& dib, const RECT& area, DWORD colour) {
        int n = 0;
        for (int y = area.top; y < area.bottom; y++)
            for (int x = area.left; x < area.right; x++) n += dib.Pixel(x, y) == colour ? 1 : 0;
        return n;
    };
    struct Case
    {
        SIZE size;
    } cases[] = {{{3, 3}}, {{5, 5}}};
    for (const Case& c : cases)
    {
        testsupport::DibSurface dib(60, 60);
        dib.Fill(0xFFFFFFFF);
        const RECT r{10, 10, 40, 40};
        frame(dib, r, c.size, nullptr, SIZE{0, 0});
        const int band = 30 * 30 - (30 - 2 * c.size.cx) * (30 - 2 * c.size.cy);
        EXPECT_EQ(count(dib, r, black), band / 2) << "half the frame's pixels, checkerboard, at " << c.size.cx;
        EXPECT_NE(dib.Pixel(10, 10), dib.Pixel(11, 10)) << "alternate pixels along a row";
        EXPECT_NE(dib.Pixel(10, 10), dib.Pixel(10, 11)) << "and down a column";
        const RECT inside{10 + (int)c.size.cx, 10 + (int)c.size.cy, 40 - (int)c.size.cx, 40 - (int)c.size.cy};
        EXPECT_EQ(count(dib, inside, white), (inside.right - inside.left) * (inside.bottom - inside.top));
        EXPECT_EQ(count(dib, RECT{0, 0, 60, 60}, black), band / 2) << "nothing outside the frame";

        // Over itself: nothing changes.
        frame(dib, r, c.size, &r, c.size);
        EXPECT_EQ(count(dib, RECT{0, 0, 60, 60}, black), band / 2);

        // Moved: the same as a fresh frame at the new place.
        const RECT moved{16, 14, 46, 44};
        frame(dib, moved, c.size, &r, c.size);
        testsupport::DibSurface fresh(60, 60);
        fresh.Fill(0xFFFFFFFF);
        frame(fresh, moved, c.size, nullptr, SIZE{0, 0});
        int differ = 0;
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 60; x++) differ += dib.Pixel(x, y) != fresh.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differ, 0) << "the previous frame was not taken back";

        // Erased with an empty rectangle.
        const RECT none{0, 0, 0, 0};
        frame(dib, none, SIZE{0, 0}, &moved, c.size);
        EXPECT_EQ(count(dib, RECT{0, 0, 60, 60}, white), 3600) << "the erase left pixels behind";
    }
}
