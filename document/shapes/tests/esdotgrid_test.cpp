// The background grid: when a tile exists, its pitch and subdivisions by zoom, the dot alpha,
// tiles built once for the same values, and the fill that repeats the tile from the origin.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <string>
#include <vector>

#include "document/core/esmatrix.h"
#include "document/shapes/esdotgrid.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kGrey = 0xFF336699;

BYTE AlphaAt(Gdiplus::Bitmap* image, int x, int y)
{
    Gdiplus::Color c;
    image->GetPixel(x, y, &c);
    return c.GetA();
}

// The alphas along the tile's row 5 (off the top edge, so the vertical lines show alone).
std::vector<int> ColumnsWithAlpha(Gdiplus::Bitmap* image, int row)
{
    std::vector<int> xs;
    for (UINT x = 0; x < image->GetWidth(); x++)
        if (AlphaAt(image, (int)x, row) > 0) xs.push_back((int)x);
    return xs;
}
} // namespace

// No tile below zoom 50 or without a kind; 50 to 99 use the tiles of twice the zoom.
TEST(DotGrid, NoTileBelowZoomFiftyOrWithoutAKindAndLowZoomsUseTwice)
{
    esDotGrid grid;
    EXPECT_EQ(grid.InitImage(kGrey, kGrey, 1, 0, 1000, 40), 0);
    EXPECT_EQ(grid.InitImage(kGrey, kGrey, 0, 0, 1000, 100), 0);
    EXPECT_EQ(grid.GetLineImage(), nullptr);
    ASSERT_NE(grid.InitImage(kGrey, kGrey, 1, 0, 1000, 75), 0);
    EXPECT_EQ(grid.GetZoom(), 150);
    // Pitch 15 pixels, the line tile ten pitches square.
    ASSERT_NE(grid.GetLineImage(), nullptr);
    EXPECT_EQ(grid.GetLineImage()->GetWidth(), 150u);
    EXPECT_EQ(grid.GetLineImage()->GetHeight(), 150u);
    EXPECT_EQ(grid.GetDotImage(), nullptr) << "dots only for kind 3";
}

// The tile count comes closest to whole pixels.
TEST(DotGrid, TheTileCountMakesAWholeNumberOfPixels)
{
    const struct
    {
        double pitch;
        int count;
    } cases[] = {{10.0, 1}, {12.5, 2}, {13.25, 4}, {15.0, 1}};
    for (const auto& c : cases) EXPECT_EQ(esDotGrid::GetRectCount(c.pitch), c.count) << c.pitch;
}

// Same values twice build the tiles once; any changed value builds them again.
TEST(DotGrid, TheSameValuesBuildTheTilesOnce)
{
    esDotGrid grid;
    grid.InitImage(kGrey, kGrey, 3, 0, 400, 100);
    grid.InitImage(kGrey, kGrey, 3, 0, 400, 100);
    EXPECT_EQ(grid.GetBuildCount(), 1);
    grid.InitImage(kGrey, kGrey, 3, 0, 400, 120);
    EXPECT_EQ(grid.GetBuildCount(), 2);
}

// Kind 2 divides each major cell in five below zoom 200 and in ten from 200 on, the fifth line in
// the middle pen (alpha 0x20), the others in the minor pen (0x13); the top and left edges are
// major (0x40).
TEST(DotGrid, KindTwoSubdividesByZoom)
{
    esDotGrid grid;
    ASSERT_NE(grid.InitImage(kGrey, kGrey, 2, 0, 1000, 150), 0);
    // Pitch 15: a 150-pixel tile with minor lines every 3 pixels, the major one at x 0.
    std::vector<int> xs = ColumnsWithAlpha(grid.GetLineImage(), 1);
    ASSERT_GE(xs.size(), 5u);
    EXPECT_EQ(AlphaAt(grid.GetLineImage(), 0, 1), 0x40);
    EXPECT_EQ(AlphaAt(grid.GetLineImage(), 150 * 2 / 5, 1), 0x13);
    EXPECT_EQ(AlphaAt(grid.GetLineImage(), 150 / 5 - 1, 1), 0) << "between the subdivisions";

    ASSERT_NE(grid.InitImage(kGrey, kGrey, 2, 0, 1000, 250), 0);
    const int w = (int)grid.GetLineImage()->GetWidth();
    EXPECT_EQ(w, 250);
    EXPECT_EQ(AlphaAt(grid.GetLineImage(), w * 5 / 10, 1), 0x20) << "the middle line";
    EXPECT_EQ(AlphaAt(grid.GetLineImage(), w * 3 / 10, 1), 0x13);
}

// The dots of kind 3 carry an alpha that grows with the zoom: 53 at 100, 255 from 1000.
TEST(DotGrid, TheDotAlphaGrowsWithTheZoom)
{
    const struct
    {
        int zoom;
        int alpha;
    } cases[] = {{100, 53}, {1000, 255}, {2000, 255}};
    for (const auto& c : cases)
    {
        esDotGrid grid;
        ASSERT_NE(grid.InitImage(kGrey, kGrey, 3, 0, 1000, c.zoom), 0);
        ASSERT_NE(grid.GetDotImage(), nullptr);
        EXPECT_EQ(AlphaAt(grid.GetDotImage(), 0, 0), c.alpha) << c.zoom;
        Gdiplus::Color dot;
        grid.GetDotImage()->GetPixel(0, 0, &dot);
        // The colour's RGB, within what a translucent pixel's storage rounds.
        EXPECT_NEAR(dot.GetR(), 0x33, 3);
        EXPECT_NEAR(dot.GetG(), 0x66, 3);
        EXPECT_NEAR(dot.GetB(), 0x99, 3);
    }
}

// Drawn over a white surface the lattice lines stand at the pitch counted from the origin, over
// the whole area, and nowhere outside it.
TEST(DotGrid, TheFillRepeatsTheLatticeFromTheOrigin)
{
    esDotGrid grid;
    ASSERT_NE(grid.InitImage(0xFF000000, 0xFF000000, 1, 0, 1000, 100), 0);
    testsupport::DibSurface s(300, 200);
    s.Fill(0xFFFFFFFF);
    {
        Gdiplus::Graphics g(s.dc());
        RECT area{0, 0, 250, 200};
        grid.OnDraw(&g, &area, zPoint(7, 3));
    }
    s.SavePng(testsupport::OutputDir() + "/dotgrid_lines.png");
    // Pitch 10 pixels: major lines every 100 from x 7, subdivisions every 50.
    auto dark = [&](int x, int y) { return (s.Pixel(x, y) & 0xFF) < 0xF8; };
    for (int x : {7, 57, 107, 157, 207}) EXPECT_TRUE(dark(x, 60)) << x;
    for (int x : {6, 8, 32, 82}) EXPECT_FALSE(dark(x, 60)) << x;
    EXPECT_TRUE(dark(120, 3)) << "a major row at the origin's y";
    EXPECT_FALSE(dark(257, 60)) << "outside the area";
    EXPECT_EQ(s.Count(0xFFFFFFFF, 252, 0, 300, 200), 48 * 200);
}

// Nothing is drawn without a tile.
TEST(DotGrid, WithoutATileNothingIsDrawn)
{
    esDotGrid grid;
    grid.InitImage(0xFF000000, 0xFF000000, 1, 0, 1000, 30);
    testsupport::DibSurface s(60, 60);
    s.Fill(0xFFFFFFFF);
    Gdiplus::Graphics g(s.dc());
    RECT area{0, 0, 60, 60};
    grid.OnDraw(&g, &area, zPoint(0, 0));
    EXPECT_EQ(s.CountNot(0xFFFFFFFF), 0);
}
