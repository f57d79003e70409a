// The extended hatch's device-context fill, as the fill dialogs' swatches and previews use it:
// every pattern paints ink and ground inside the rectangle only, repeats with its tile, starts
// at the rectangle's corner, grows with the scale index and leaves a transparent ground alone.
#include <gtest/gtest.h>

#include <windows.h>

#include "document/brushes/esbrush.h"
#include "document/brushes/eshatchpattern.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kInk = 0xFF000000;
const DWORD kPaper = 0xFFFFFFFF;
const DWORD kSurface = 0xFF3080C0;

bool IsInk(DWORD pixel)
{
    return testsupport::NearColor(pixel, kInk, 8);
}

int Tile(int pattern, int scale)
{
    return epGetHatchScale(scale) * epGetHatchPattern(pattern)->SizeFactor();
}

void Fill(testsupport::DibSurface& surface, int pattern, RECT rect, DWORD fore, DWORD back, BYTE scale)
{
    eg_gui::GDC dc(surface.dc());
    esHatchBrushEx::FillRectangle(&dc, pattern, &rect, fore, back, scale);
}
} // namespace

TEST(HatchBrushExFill, TheDialogsOfferFortyPatterns)
{
    EXPECT_EQ(40, esHatchBrushEx::m_nHatchExCount);
    EXPECT_NE(nullptr, epGetHatchPattern(esHatchBrushEx::m_nHatchExCount - 1));
}

TEST(HatchBrushExFill, EveryPatternPaintsInkOverItsGroundInsideTheRectangleOnly)
{
    for (int pattern = 0; pattern < esHatchBrushEx::m_nHatchExCount; pattern++)
    {
        SCOPED_TRACE(pattern);
        testsupport::DibSurface surface(100, 100);
        surface.Fill(kSurface);
        const RECT rect{10, 12, 90, 86};
        Fill(surface, pattern, rect, kInk, kPaper, 2);
        // Outside: untouched.
        const int inside = (rect.right - rect.left) * (rect.bottom - rect.top);
        EXPECT_EQ(100 * 100 - inside, surface.Count(kSurface, 0, 0, 100, 100));
        EXPECT_EQ(0, surface.Count(kSurface, rect.left, rect.top, rect.right, rect.bottom));
        // Inside: both ink and ground show.
        int ink = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                ink += IsInk(surface.Pixel(x, y)) ? 1 : 0;
        EXPECT_GT(ink, 0);
        EXPECT_LT(ink, inside);
        EXPECT_GT(surface.Count(kPaper, rect.left, rect.top, rect.right, rect.bottom), 0);
    }
}

TEST(HatchBrushExFill, TheTileRepeatsFromTheRectanglesCorner)
{
    // Two rectangles at different offsets show the same picture relative to their corners, and
    // each repeats with the tile edge.
    for (int pattern : {0, 5, 16, 29, 34, 39})
    {
        SCOPED_TRACE(pattern);
        const int t = Tile(pattern, 2);
        testsupport::DibSurface a(120, 120), b(120, 120);
        a.Fill(kSurface);
        b.Fill(kSurface);
        Fill(a, pattern, RECT{0, 0, 3 * t, 3 * t}, kInk, kPaper, 2);
        Fill(b, pattern, RECT{7, 3, 7 + 3 * t, 3 + 3 * t}, kInk, kPaper, 2);
        int differ = 0, unlike = 0;
        for (int y = 0; y < 2 * t; y++)
            for (int x = 0; x < 2 * t; x++)
            {
                differ += IsInk(a.Pixel(x, y)) != IsInk(b.Pixel(x + 7, y + 3)) ? 1 : 0;
                unlike += IsInk(a.Pixel(x, y)) != IsInk(a.Pixel(x + t, y + t)) ? 1 : 0;
            }
        EXPECT_EQ(0, differ);
        EXPECT_EQ(0, unlike);
    }
}

TEST(HatchBrushExFill, TheScaleIndexGrowsTheTile)
{
    // Pattern 5 (two diagonals of the cell) crosses the top row at its two ends: the ink of the
    // first row marks the tile edge.
    struct Case
    {
        BYTE scale;
        int edge;
    } cases[] = {{0, 4}, {2, 8}, {7, 20}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(c.edge, Tile(5, c.scale));
        testsupport::DibSurface surface(80, 80);
        surface.Fill(kSurface);
        Fill(surface, 5, RECT{0, 0, 80, 80}, kInk, kPaper, c.scale);
        // The pattern repeats after one edge, and not after a shorter shift.
        int unlike = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++)
                unlike += IsInk(surface.Pixel(x, y)) != IsInk(surface.Pixel(x + c.edge, y)) ? 1 : 0;
        EXPECT_EQ(0, unlike);
        int shifted = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++)
                shifted += IsInk(surface.Pixel(x, y)) != IsInk(surface.Pixel(x + c.edge / 2 + 1, y)) ? 1 : 0;
        EXPECT_GT(shifted, 0);
    }
}

TEST(HatchBrushExFill, ATransparentGroundLeavesWhatLiesBelow)
{
    testsupport::DibSurface surface(60, 60);
    surface.Fill(kSurface);
    Fill(surface, 0, RECT{0, 0, 60, 60}, kInk, 0, 2);
    int ink = 0;
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 60; x++)
            ink += IsInk(surface.Pixel(x, y)) ? 1 : 0;
    EXPECT_GT(ink, 0);
    // No pixel is the white a ground would have given, and most keep the surface colour.
    EXPECT_EQ(0, surface.Count(kPaper, 0, 0, 60, 60));
    EXPECT_GT(surface.Count(kSurface, 0, 0, 60, 60), 60 * 60 / 2);
}

TEST(HatchBrushExFill, NothingIsDrawnForAnUnknownPatternOrAnEmptyRectangle)
{
    testsupport::DibSurface surface(20, 20);
    surface.Fill(kSurface);
    Fill(surface, -1, RECT{0, 0, 20, 20}, kInk, kPaper, 2);
    Fill(surface, 40, RECT{0, 0, 20, 20}, kInk, kPaper, 2);
    Fill(surface, 0, RECT{10, 10, 10, 20}, kInk, kPaper, 2);
    esHatchBrushEx::FillRectangle(nullptr, 0, nullptr, kInk, kPaper, 2);
    EXPECT_EQ(400, surface.Count(kSurface, 0, 0, 20, 20));
}
