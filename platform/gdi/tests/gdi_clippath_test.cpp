// Clipping to a closed path: the pixels whose centres the figures hold, nested figures leaving
// a ring, the clip combined with the one in force, and mapped coordinates.
#include <gtest/gtest.h>

#include "gdi_test_util.h"

#include "wingdi_clippath.h"

namespace
{
// Records closed polygons in a path bracket, turns the path into a clip or a region, and checks
// which pixels it admits. While a bracket is open, Polygon adds a figure to the path instead of
// drawing. SelectClipPath and PathToRegion need EndPath first and use the path up. FillAll then
// paints the whole bitmap, so the pixels that change colour are the ones the clip lets through.
void Rect(HDC dc, int l, int t, int r, int b)
{
    const POINT p[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    Polygon(dc, p, 4);
}

void FillAll(const MemDc& m, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, 100, 100};
    FillRect(m.dc, &all, brush);
    DeleteObject(brush);
}
} // namespace

TEST(GdiClipPath, ARectanglesPathClipsToItsPixelsAndNestedOnesLeaveARing)
{
    MemDc m(100, 100);
    ASSERT_TRUE(BeginPath(m.dc));
    Rect(m.dc, 10, 10, 90, 90);
    Rect(m.dc, 30, 30, 70, 70);
    ASSERT_TRUE(EndPath(m.dc));
    ASSERT_TRUE(SelectClipPath(m.dc, RGN_AND));
    EXPECT_EQ(-1, GetPath(m.dc, nullptr, nullptr, 0)) << "the path is used up";
    FillAll(m, RGB(0, 0, 255));
    // A pixel belongs when its centre does: the edge at 90 admits pixel 89 (centre 89.5) but not
    // pixel 90 (centre 90.5).
    EXPECT_EQ(m.At(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(m.At(89, 89), RGB(0, 0, 255));
    EXPECT_EQ(m.At(90, 50), RGB(255, 255, 255));
    EXPECT_EQ(m.At(9, 50), RGB(255, 255, 255));
    EXPECT_EQ(m.At(50, 50), RGB(255, 255, 255)) << "the inner rectangle is a hole";
    EXPECT_EQ(m.At(29, 50), RGB(0, 0, 255));
    EXPECT_EQ(m.At(30, 50), RGB(255, 255, 255));
}

TEST(GdiClipPath, TheClipIsCombinedWithTheOneInForceAndNeedsAClosedPath)
{
    MemDc m(100, 100);
    EXPECT_FALSE(SelectClipPath(m.dc, RGN_AND)) << "no path";
    IntersectClipRect(m.dc, 0, 0, 50, 100);
    BeginPath(m.dc);
    Rect(m.dc, 20, 20, 80, 80);
    // The refusal leaves the open path intact, so EndPath can still close it for the next call.
    EXPECT_FALSE(SelectClipPath(m.dc, RGN_AND)) << "a path still open";
    EndPath(m.dc);
    ASSERT_TRUE(SelectClipPath(m.dc, RGN_AND));
    FillAll(m, RGB(255, 0, 0));
    EXPECT_EQ(m.At(30, 30), RGB(255, 0, 0));
    EXPECT_EQ(m.At(60, 30), RGB(255, 255, 255)) << "outside the clip in force";
    EXPECT_EQ(m.At(10, 30), RGB(255, 255, 255));
}

TEST(GdiClipPath, ATriangleAndAMappedPathClipByPixelCentres)
{
    MemDc m(100, 100);
    SetMapMode(m.dc, MM_ANISOTROPIC);
    // Two logical units make one device pixel, so the 200-unit legs below become 100 pixels.
    SetWindowExtEx(m.dc, 2, 2, nullptr);
    SetViewportExtEx(m.dc, 1, 1, nullptr);
    BeginPath(m.dc);
    const POINT tri[3] = {{0, 0}, {200, 0}, {0, 200}};
    Polygon(m.dc, tri, 3);
    EndPath(m.dc);
    HRGN region = PathToRegion(m.dc);
    ASSERT_NE(region, nullptr);
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 99) << "in device pixels; the corner pixels' centres lie on the slope";
    EXPECT_EQ(box.bottom, 99);
    EXPECT_TRUE(PtInRegion(region, 10, 80));
    EXPECT_FALSE(PtInRegion(region, 80, 80));
    // The slope is x + y = 100 in device pixels. Centre (49.5, 49.5) sums to 99, inside; (50.5,
    // 50.5) sums to 101, outside.
    EXPECT_TRUE(PtInRegion(region, 49, 49));
    EXPECT_FALSE(PtInRegion(region, 50, 50));
    DeleteObject(region);
}
