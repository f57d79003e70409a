// Contour tracing of monochrome bitmaps, the swept brush area and the pen-width table.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/core/esdrawfuctions.h"
#include "document/core/essegitem.h"
#include "document/core/esstaticfunctions.h"

namespace
{
// A 1-bpp bitmap from rows of '#' (painted) and '.' (background), rows WORD-aligned.
HBITMAP MakeMono(const std::vector<std::string>& rows)
{
    const int w = (int)rows[0].size(), h = (int)rows.size();
    const int stride = ((w + 15) / 16) * 2;
    std::vector<BYTE> bits((size_t)stride * h, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (rows[y][x] == '#') bits[(size_t)y * stride + x / 8] |= (BYTE)(0x80 >> (x % 8));
    return CreateBitmap(w, h, 1, 1, bits.data());
}

// A filled rectangle of '#' at [x0, x1) × [y0, y1) in a w × h field.
std::vector<std::string> Field(int w, int h)
{
    return std::vector<std::string>((size_t)h, std::string((size_t)w, '.'));
}
void Paint(std::vector<std::string>& f, int x0, int y0, int x1, int y1, char c = '#')
{
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) f[y][x] = c;
}

std::vector<esSegItem*> Items(const esSegItems& items)
{
    std::vector<esSegItem*> out;
    for (esSegItem* it = items.GetHead(); it; it = it->m_pNext) out.push_back(it);
    return out;
}

// The pixels of a rectangle's edge, shifted by (−2, −2) as the tracer reports them.
std::set<std::pair<long, long>> EdgeOf(int x0, int y0, int x1, int y1)
{
    std::set<std::pair<long, long>> edge;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            if (x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1) edge.insert({x - 2, y - 2});
    return edge;
}

std::set<std::pair<long, long>> PointsOf(const esSegItem* item)
{
    std::set<std::pair<long, long>> pts;
    for (int i = 0; i < item->m_nCount; i++) pts.insert({item->m_pPoints[i].x, item->m_pPoints[i].y});
    return pts;
}

void Trace(HBITMAP bitmap, esSegItems& items)
{
    HDC dc = CreateCompatibleDC(nullptr);
    esStaticFunctions::LoadPts(dc, bitmap, &items);
    DeleteDC(dc);
}
} // namespace

TEST(PenWidthTable, TheNearestStandardWidthWinsAndTiesTakeTheLowerIndex)
{
    const int cases[][2] = {{300, 15}, {12, 1}, {0, 0}, {-50, 0}, {45, 6}, {1, 0}, {5, 0}, {6, 1}, {100000, 15}};
    for (const auto& c : cases) EXPECT_EQ(esDrawFuctions::GetPenWidthIndex(c[0]), c[1]) << c[0];
    for (int i = 0; i < esDrawFuctions::PEN_WIDTH_COUNT; i++)
        EXPECT_EQ(esDrawFuctions::GetPenWidthIndex(esDrawFuctions::GetPenWidth(i)), i);
}

// One painted region: one outline, beginning (and ending) at its top-left pixel, running over
// exactly the region's edge pixels. A single pixel, and any outline under 10 points, is dropped.
TEST(ContourTracing, ARegionGivesItsEdgeAndTinyOnesAreDropped)
{
    struct Case
    {
        const char* what;
        int x0, y0, x1, y1;
        size_t outlines;
    };
    const Case cases[] = {
        {"one pixel", 5, 5, 6, 6, 0},
        {"a two-pixel bar", 5, 5, 7, 6, 0},
        {"a square", 4, 3, 10, 9, 1},
        {"a wide bar", 3, 6, 17, 8, 1},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> f = Field(20, 14);
        Paint(f, c.x0, c.y0, c.x1, c.y1);
        HBITMAP bm = MakeMono(f);
        ASSERT_NE(bm, nullptr);
        esSegItems items;
        Trace(bm, items);
        const std::vector<esSegItem*> got = Items(items);
        ASSERT_EQ(got.size(), c.outlines) << c.what;
        if (!got.empty())
        {
            const esSegItem* o = got[0];
            ASSERT_GE(o->m_nCount, 10) << c.what;
            EXPECT_EQ(o->m_pPoints[0].x, c.x0 - 2) << c.what;
            EXPECT_EQ(o->m_pPoints[0].y, c.y0 - 2) << c.what;
            EXPECT_EQ(o->m_pPoints[o->m_nCount - 1].x, c.x0 - 2) << c.what;
            EXPECT_EQ(o->m_pPoints[o->m_nCount - 1].y, c.y0 - 2) << c.what;
            EXPECT_EQ(PointsOf(o), EdgeOf(c.x0, c.y0, c.x1, c.y1)) << c.what;
        }
        DeleteObject(bm);
    }
}

// A ring: the outer edge first, then the hole's edge (the background pixels around the hole).
TEST(ContourTracing, ARingGivesItsOuterEdgeAndItsHole)
{
    std::vector<std::string> f = Field(24, 20);
    Paint(f, 3, 3, 15, 15);
    Paint(f, 6, 6, 11, 12, '.');
    // A second region lower right, found after the first.
    Paint(f, 17, 10, 22, 17);
    HBITMAP bm = MakeMono(f);
    esSegItems items;
    Trace(bm, items);
    const std::vector<esSegItem*> got = Items(items);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(PointsOf(got[0]), EdgeOf(3, 3, 15, 15));
    EXPECT_EQ(PointsOf(got[1]), EdgeOf(17, 10, 22, 17));
    EXPECT_EQ(PointsOf(got[2]), EdgeOf(6, 6, 11, 12));
    EXPECT_EQ(got[2]->m_pPoints[0].x, 6 - 2);
    EXPECT_EQ(got[2]->m_pPoints[0].y, 6 - 2);
    // Once outlines were found the regions and the holes were filled: every pixel is painted.
    BYTE after[20 * 4] = {};
    ASSERT_EQ(GetBitmapBits(bm, sizeof(after), after), (LONG)sizeof(after));
    for (int y = 0; y < 20; y++)
        for (int b = 0; b < 3; b++) EXPECT_EQ(after[y * 4 + b], 0xFF) << y << " " << b;
    DeleteObject(bm);
}

// Regions in the partial last byte of a row, and touching the bitmap's edges, are found and
// traced with everything outside the bitmap counted as background.
TEST(ContourTracing, EdgesAndThePartialLastByteAreHandled)
{
    struct Case
    {
        const char* what;
        int w, h, x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"in the partial last byte", 13, 10, 9, 2, 13, 8},
        {"touching the top left corner", 12, 10, 0, 0, 5, 5},
        {"filling the bitmap", 7, 6, 0, 0, 7, 6},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> f = Field(c.w, c.h);
        Paint(f, c.x0, c.y0, c.x1, c.y1);
        HBITMAP bm = MakeMono(f);
        esSegItems items;
        Trace(bm, items);
        const std::vector<esSegItem*> got = Items(items);
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_EQ(PointsOf(got[0]), EdgeOf(c.x0, c.y0, c.x1, c.y1)) << c.what;
        DeleteObject(bm);
    }
}

// What cannot be traced gives nothing and leaves the bitmap as it was.
TEST(ContourTracing, BitmapsThatCannotBeTracedGiveNothing)
{
    esSegItems items;
    const DWORD px[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    HBITMAP colour = CreateBitmap(2, 2, 1, 32, px);
    ASSERT_NE(colour, nullptr);
    Trace(colour, items);
    EXPECT_EQ(items.GetHead(), nullptr);
    DWORD after[4] = {};
    GetBitmapBits(colour, sizeof(after), after);
    for (DWORD v : after) EXPECT_EQ(v & 0xFFFFFF, 0xFFFFFFu);
    DeleteObject(colour);

    // A handle that is gone: its bits cannot be read and the tracer does not wait for them.
    std::vector<std::string> f = Field(20, 20);
    Paint(f, 4, 4, 12, 12);
    HBITMAP gone = MakeMono(f);
    DeleteObject(gone);
    Trace(gone, items);
    EXPECT_EQ(items.GetHead(), nullptr);

    // An empty field: nothing, and unchanged.
    HBITMAP empty = MakeMono(Field(16, 4));
    Trace(empty, items);
    EXPECT_EQ(items.GetHead(), nullptr);
    BYTE bits[8] = {};
    EXPECT_EQ(GetBitmapBits(empty, sizeof(bits), bits), 8);
    for (BYTE b : bits) EXPECT_EQ(b, 0);
    DeleteObject(empty);
}

// The swept brush: with p1 = p2 exactly the brush rectangle; along a slope, the hexagon joining
// the brush at both ends.
TEST(ContourTracing, TheSweptBrushAreaIsFilledWhite)
{
    struct Case
    {
        const char* what;
        zPoint p1, p2;
        int dx, dy;
        std::vector<POINT> inside, outside;
    };
    const Case cases[] = {
        {"still", zPoint(10, 8), zPoint(10, 8), 3, 2,
         {{7, 6}, {13, 6}, {7, 10}, {13, 10}, {10, 8}},
         {{6, 8}, {14, 8}, {10, 5}, {10, 11}}},
        {"down the slope", zPoint(4, 4), zPoint(24, 14), 2, 2,
         {{2, 2}, {6, 6}, {14, 9}, {26, 16}, {22, 12}},
         {{1, 4}, {27, 14}, {24, 4}, {4, 14}}},
        {"up the slope, reversed", zPoint(24, 4), zPoint(4, 14), 2, 2,
         {{2, 12}, {6, 16}, {14, 9}, {26, 2}, {22, 6}},
         {{1, 14}, {27, 4}, {24, 14}, {4, 4}}},
    };
    for (const Case& c : cases)
    {
        const int w = 32, h = 20;
        std::vector<DWORD> black((size_t)w * h, 0xFF000000);
        HBITMAP bm = CreateBitmap(w, h, 1, 32, black.data());
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ oldBitmap = SelectObject(dc, bm);
        HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
        esStaticFunctions::DrawWLine(dc, c.p1, c.p2, c.dx, c.dy);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush) << c.what;
        SelectObject(dc, oldBitmap);
        DeleteDC(dc);
        std::vector<DWORD> px((size_t)w * h);
        GetBitmapBits(bm, (LONG)(px.size() * 4), px.data());
        for (const POINT& p : c.inside)
            EXPECT_EQ(px[(size_t)p.y * w + p.x] & 0xFFFFFF, 0xFFFFFFu) << c.what << " " << p.x << "," << p.y;
        for (const POINT& p : c.outside)
            EXPECT_EQ(px[(size_t)p.y * w + p.x] & 0xFFFFFF, 0u) << c.what << " " << p.x << "," << p.y;
        DeleteObject(bm);
    }
}
