// The program's own hatch patterns: the tile unit of each scale, the pattern records, and tiles
// painted from them (segments with their wrapped copies, the figures, transparent grounds).
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <string>
#include <vector>

#include "document/brushes/eshatchpattern.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kInk = 0xFF000000;
const DWORD kPaper = 0xFFFFFFFF;

// The green channel of a pixel: 0 is ink, 255 paper.
int Green(Gdiplus::Bitmap& tile, int x, int y)
{
    Gdiplus::Color c;
    tile.GetPixel(x, y, &c);
    return c.GetG();
}

Gdiplus::ARGB Argb(Gdiplus::Bitmap& tile, int x, int y)
{
    Gdiplus::Color c;
    tile.GetPixel(x, y, &c);
    return c.GetValue();
}
} // namespace

TEST(HatchPatterns, TheTileUnitGrowsWithTheScale)
{
    const int expected[8] = {4, 6, 8, 10, 12, 14, 16, 20};
    for (int scale = 0; scale < 8; scale++)
        EXPECT_EQ(expected[scale], epGetHatchScale(scale)) << scale;
}

TEST(HatchPatterns, RecordsCarryTheirPointsFlagsAndSizeFactor)
{
    EXPECT_EQ(nullptr, epGetHatchPattern(-1));
    EXPECT_EQ(nullptr, epGetHatchPattern(ES_HATCHEX_COUNT));
    struct Case
    {
        int pattern, count, flags, factor;
        POINT first;
    } cases[] = {
        {0, 2, 0x00A1, 1, {80, -40}},  {4, 4, 0x00AB, 1, {0, 0}},    {15, 3, 0x1005, 1, {0, 25}},
        {16, 6, 0x00A1, 2, {80, -40}}, {29, 36, 0x0001, 2, {0, 0}},  {34, 10, 0x1001, 1, {20, 0}},
        {37, 2, 0x1002, 1, {10, 10}},  {39, 3, 0x1004, 1, {20, 10}},
    };
    for (const Case& c : cases)
    {
        const esHatchPattern* record = epGetHatchPattern(c.pattern);
        ASSERT_NE(nullptr, record) << c.pattern;
        EXPECT_EQ(c.count, record->nCount) << c.pattern;
        EXPECT_EQ(c.flags, record->Flags()) << c.pattern;
        EXPECT_EQ(c.factor, record->SizeFactor()) << c.pattern;
        EXPECT_EQ(c.first.x, record->pPoints[0].x) << c.pattern;
        EXPECT_EQ(c.first.y, record->pPoints[0].y) << c.pattern;
    }
    // Pattern 29's last point, the table's longest record.
    EXPECT_EQ(40, epGetHatchPattern(29)->pPoints[35].x);
    EXPECT_EQ(35, epGetHatchPattern(29)->pPoints[35].y);
}

// Tiles of 40 pixels, one pattern unit a pixel, with a pen 2 wide: where the ink must fall and
// where the paper must stay.
TEST(HatchPatterns, TilesPutTheInkWhereThePatternsLinesRun)
{
    struct Probe
    {
        int x, y;
        bool ink;
    };
    struct Case
    {
        int pattern;
        std::vector<Probe> probes;
    } cases[] = {
        // A horizontal line at the top and its copy one cell down, at the bottom.
        {2, {{20, 0, true}, {20, 39, true}, {20, 20, false}, {5, 10, false}}},
        // A vertical line and its copies left and right.
        {3, {{0, 20, true}, {39, 20, true}, {20, 20, false}}},
        // The rising diagonal x + y = 40 and its copy one cell left, through the corner (0, 0).
        {0, {{20, 20, true}, {0, 0, true}, {10, 10, false}, {30, 30, false}}},
        // The cross of both diagonals, drawn once.
        {5, {{20, 20, true}, {10, 10, true}, {30, 10, true}, {20, 5, false}}},
        // The ellipse in (10, 10, 20, 20).
        {37, {{20, 10, true}, {10, 20, true}, {20, 20, false}, {2, 2, false}}},
        // The closed triangle (20, 30) (10, 10) (30, 10): its top edge is drawn too.
        {38, {{20, 10, true}, {15, 20, true}, {20, 18, false}, {35, 35, false}}},
        // Four ticks and the ellipse in (5, 5, 30, 30).
        {34, {{20, 2, true}, {38, 20, true}, {20, 5, true}, {20, 20, false}}},
        // The open zigzag (0, 25) (20, 15) (40, 25): not closed back along y = 25.
        {15, {{20, 15, true}, {10, 20, true}, {20, 25, false}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pattern);
        Gdiplus::Bitmap tile(40, 40, Gdiplus::PixelFormat32bppARGB);
        epDrawHatchTile(&tile, 40.0f, c.pattern, 2.0f, kInk, kPaper);
        for (const Probe& p : c.probes)
            if (p.ink)
                EXPECT_LT(Green(tile, p.x, p.y), 128) << p.x << "," << p.y;
            else
                EXPECT_EQ(255, Green(tile, p.x, p.y)) << p.x << "," << p.y;
    }
}

TEST(HatchPatterns, GroundsAndEmptyColours)
{
    Gdiplus::Bitmap tile(40, 40, Gdiplus::PixelFormat32bppARGB);
    // No colours at all: a wholly transparent tile, whatever was there.
    epDrawHatchTile(&tile, 40.0f, 2, 2.0f, 0xFF00FF00, 0xFF0000FF);
    epDrawHatchTile(&tile, 40.0f, 2, 2.0f, 0, 0);
    for (int y = 0; y < 40; y += 13)
        for (int x = 0; x < 40; x += 13)
            EXPECT_EQ(0u, Argb(tile, x, y)) << x << "," << y;
    // Background 0: the lines on a transparent ground.
    epDrawHatchTile(&tile, 40.0f, 2, 2.0f, 0xFF0000FF, 0);
    EXPECT_EQ(0u, Argb(tile, 20, 20) >> 24);
    EXPECT_EQ(0xFF0000FFu, Argb(tile, 20, 0));
    // A pattern outside the table paints the ground only.
    epDrawHatchTile(&tile, 40.0f, 40, 2.0f, kInk, 0xFF336699);
    EXPECT_EQ(0xFF336699u, Argb(tile, 0, 0));
    EXPECT_EQ(0xFF336699u, Argb(tile, 20, 20));
}

// Every pattern draws ink; the sheet of all 40 is kept for a person to look at.
TEST(HatchPatterns, EveryPatternDrawsOnItsTile)
{
    testsupport::DibSurface sheet(10 * 48, 4 * 48);
    sheet.Fill(kPaper);
    Gdiplus::Graphics graphics(sheet.dc());
    for (int pattern = 0; pattern < ES_HATCHEX_COUNT; pattern++)
    {
        Gdiplus::Bitmap tile(40, 40, Gdiplus::PixelFormat32bppARGB);
        epDrawHatchTile(&tile, 40.0f, pattern, 2.0f, kInk, kPaper);
        int ink = 0;
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++)
                ink += Green(tile, x, y) < 128 ? 1 : 0;
        EXPECT_GT(ink, 20) << pattern;
        EXPECT_LT(ink, 40 * 40) << pattern;
        graphics.DrawImage(&tile, 4 + (pattern % 10) * 48, 4 + (pattern / 10) * 48);
    }
    sheet.SavePng(testsupport::OutputDir() + "/hatch-patterns.png");
}
