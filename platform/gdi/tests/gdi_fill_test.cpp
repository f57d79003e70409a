// Gradient fills, state drawing of bitmaps, the system colours' brushes and pattern brushes from
// one-bit DIBs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/tests/gdi_test_util.h"
#include "wingdi_fill.h"
#include "winsyscolor.h"

namespace
{
TRIVERTEX Vertex(LONG x, LONG y, COLORREF c)
{
    return TRIVERTEX{x, y, (COLOR16)(GetRValue(c) << 8), (COLOR16)(GetGValue(c) << 8), (COLOR16)(GetBValue(c) << 8), 0};
}
} // namespace

TEST(GradientFill, RectanglesRunAcrossOrDownAndRefuseBadIndices)
{
    MemDc dc(64, 64);
    TRIVERTEX v[2] = {Vertex(0, 0, RGB(0, 0, 0)), Vertex(64, 64, RGB(255, 128, 0))};
    GRADIENT_RECT r = {0, 1};
    ASSERT_TRUE(GradientFill(dc.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_V));
    EXPECT_EQ(dc.At(10, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.At(10, 32), RGB(127, 64, 0));
    EXPECT_EQ(dc.At(50, 32), RGB(127, 64, 0)); // one colour across a row
    ASSERT_TRUE(GradientFill(dc.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(dc.At(32, 10), RGB(127, 64, 0));
    EXPECT_EQ(dc.At(32, 60), RGB(127, 64, 0));
    GRADIENT_RECT bad = {0, 2};
    EXPECT_FALSE(GradientFill(dc.dc, v, 2, &bad, 1, GRADIENT_FILL_RECT_V));
    EXPECT_FALSE(GradientFill(dc.dc, v, 2, &r, 1, 7));
    EXPECT_FALSE(GradientFill(nullptr, v, 2, &r, 1, GRADIENT_FILL_RECT_V));
}

TEST(GradientFill, TrianglesShadeBetweenTheirVerticesAndLeaveTheRest)
{
    MemDc dc(40, 40);
    TRIVERTEX v[3] = {Vertex(0, 0, RGB(255, 0, 0)), Vertex(40, 0, RGB(0, 255, 0)), Vertex(0, 40, RGB(0, 0, 255))};
    GRADIENT_TRIANGLE t = {0, 1, 2};
    ASSERT_TRUE(GradientFill(dc.dc, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
    COLORREF corner = dc.At(0, 0);
    EXPECT_GT(GetRValue(corner), 240);
    EXPECT_LT(GetGValue(corner), 15);
    EXPECT_EQ(dc.At(35, 35), RGB(255, 255, 255)); // outside the triangle
    COLORREF middle = dc.At(13, 13);
    EXPECT_NEAR(GetRValue(middle), 85, 8);
    EXPECT_NEAR(GetGValue(middle), 85, 8);
    EXPECT_NEAR(GetBValue(middle), 85, 8);
}

TEST(DrawState, ABitmapIsCopiedAtItsOwnSizeOrTheGivenOne)
{
    MemDc source(4, 4);
    source.Fill(RGB(10, 20, 30));
    SelectObject(source.dc, source.old); // the bitmap may be selected elsewhere now
    MemDc dc(10, 10);
    ASSERT_TRUE(DrawStateW(dc.dc, nullptr, nullptr, (LPARAM)source.bitmap, 0, 2, 3, 0, 0, DST_BITMAP | DSS_NORMAL));
    EXPECT_EQ(dc.At(2, 3), RGB(10, 20, 30));
    EXPECT_EQ(dc.At(5, 6), RGB(10, 20, 30));
    EXPECT_EQ(dc.At(6, 7), RGB(255, 255, 255));
    ASSERT_TRUE(DrawStateW(dc.dc, nullptr, nullptr, (LPARAM)source.bitmap, 0, 7, 0, 2, 1, DST_BITMAP));
    EXPECT_EQ(dc.At(8, 0), RGB(10, 20, 30));
    EXPECT_EQ(dc.At(9, 0), RGB(255, 255, 255));
    EXPECT_FALSE(DrawStateW(dc.dc, nullptr, nullptr, (LPARAM)source.bitmap, 0, 0, 0, 0, 0, DST_BITMAP | DSS_DISABLED));
    SelectObject(source.dc, source.bitmap);
}

TEST(SystemBrushes, EachColourHasOneBrushThatSurvivesDeletion)
{
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    DeleteObject(face);
    MemDc dc(4, 4);
    RECT r = {0, 0, 4, 4};
    EXPECT_TRUE(FillRect(dc.dc, &r, face));
    EXPECT_EQ(dc.At(1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(COLOR_MENUBAR + 1), nullptr);
}

TEST(PatternBrush, AOneBitDibPaintsItsTwoTableColours)
{
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 8;
    info.header.biHeight = 8;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.colors[0] = RGBQUAD{10, 20, 30, 0};
    info.colors[1] = RGBQUAD{200, 150, 100, 0};
    BYTE rows[8 * 4] = {};
    for (int i = 0; i < 8; ++i)
        rows[i * 4] = (i % 2) ? 0x55 : 0xAA;
    MemDc dc(8, 8);
    HBITMAP bitmap = CreateDIBitmap(dc.dc, &info.header, CBM_INIT, rows, reinterpret_cast<BITMAPINFO*>(&info),
                                    DIB_RGB_COLORS);
    ASSERT_NE(bitmap, nullptr);
    HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    RECT r = {0, 0, 8, 8};
    FillRect(dc.dc, &r, brush);
    DeleteObject(brush);
    // Row 0 of the bottom-up DIB is the bottom row: 0xAA starts with a set bit.
    EXPECT_EQ(dc.At(0, 7), RGB(100, 150, 200));
    EXPECT_EQ(dc.At(1, 7), RGB(30, 20, 10));
    EXPECT_EQ(dc.At(0, 6), RGB(30, 20, 10));
    EXPECT_EQ(dc.At(1, 6), RGB(100, 150, 200));
}

// A wide fill repeats the brush along each row; filling the same area one column at a time
// samples every pixel on its own, so both must give the same picture.
TEST(PatternBrush, WideFillsMatchColumnByColumnFills)
{
    MemDc tileDc(3, 2);
    SetPixel(tileDc.dc, 0, 0, RGB(200, 0, 0));
    SetPixel(tileDc.dc, 1, 0, RGB(0, 200, 0));
    SetPixel(tileDc.dc, 2, 1, RGB(0, 0, 200));
    HBITMAP tile = CreateCompatibleBitmap(tileDc.dc, 3, 2);
    {
        HDC copy = CreateCompatibleDC(tileDc.dc);
        HGDIOBJ old = SelectObject(copy, tile);
        BitBlt(copy, 0, 0, 3, 2, tileDc.dc, 0, 0, SRCCOPY);
        SelectObject(copy, old);
        DeleteDC(copy);
    }
    struct Case
    {
        const char* name;
        HBRUSH brush;
        bool transparent;
    } cases[] = {
        {"pattern", CreatePatternBrush(tile), false},
        {"opaque hatch", CreateHatchBrush(HS_DIAGCROSS, RGB(0, 120, 0)), false},
        {"transparent hatch", CreateHatchBrush(HS_CROSS, RGB(120, 0, 0)), true},
    };
    const RECT areas[] = {{3, 1, 40, 9}, {0, 0, 9, 3}, {5, 4, 14, 12}};
    for (const Case& c : cases)
    {
        MemDc wide(44, 14), narrow(44, 14);
        for (HDC dc : {wide.dc, narrow.dc})
        {
            SetBrushOrgEx(dc, 2, 5, nullptr);
            SetBkColor(dc, RGB(250, 240, 10));
            SetBkMode(dc, c.transparent ? TRANSPARENT : OPAQUE);
        }
        for (const RECT& a : areas)
        {
            FillRect(wide.dc, &a, c.brush);
            for (int x = a.left; x < a.right; ++x)
            {
                const RECT column{x, a.top, x + 1, a.bottom};
                FillRect(narrow.dc, &column, c.brush);
            }
        }
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 44; ++x)
                ASSERT_EQ(wide.At(x, y), narrow.At(x, y)) << c.name << " at " << x << "," << y;
        DeleteObject(c.brush);
    }
    DeleteObject(tile);
}

namespace
{
// One solid fill drawn on a fresh 40 x 30 bitmap: the mapping, the clip and the kind of bitmap.
struct SolidFillCase
{
    const char* what;
    int mapMode; // MM_TEXT or MM_ANISOTROPIC with the extents below
    SIZE windowExt, viewportExt;
    POINT viewportOrg;
    bool clipped; // a clip rectangle of (6, 4)-(30, 22) device pixels
    bool mono;
    bool fresh; // a new bitmap whose black is not yet written
    bool dcBrush;
    RECT rect;
};

// Fills the case's rectangle; with `general` the clip gets a second, far pixel (at 39, 29, which
// no case's fill reaches) so that the fill must take the road through regions.
std::vector<COLORREF> SolidFillPixels(const SolidFillCase& c, bool general)
{
    MemDc m(40, 30, c.mono, !c.fresh);
    HDC dc = m.dc;
    HRGN clip = c.clipped ? CreateRectRgn(6, 4, 30, 22) : CreateRectRgn(0, 0, 40, 30);
    if (general)
    {
        // Without a clip: all but the far pixel, which still makes several rectangles.
        HRGN far = CreateRectRgn(39, 29, 40, 30);
        CombineRgn(clip, clip, far, c.clipped ? RGN_OR : RGN_DIFF);
        DeleteObject(far);
    }
    if (c.clipped || general) SelectClipRgn(dc, clip);
    DeleteObject(clip);
    SetMapMode(dc, c.mapMode);
    if (c.mapMode == MM_ANISOTROPIC)
    {
        SetWindowExtEx(dc, c.windowExt.cx, c.windowExt.cy, nullptr);
        SetViewportExtEx(dc, c.viewportExt.cx, c.viewportExt.cy, nullptr);
    }
    SetViewportOrgEx(dc, c.viewportOrg.x, c.viewportOrg.y, nullptr);
    HBRUSH brush = c.dcBrush ? static_cast<HBRUSH>(GetStockObject(DC_BRUSH)) : CreateSolidBrush(RGB(30, 90, 200));
    if (c.dcBrush) SetDCBrushColor(dc, RGB(200, 40, 40));
    FillRect(dc, &c.rect, brush);
    if (!c.dcBrush) DeleteObject(brush);
    return m.Pixels();
}
} // namespace

// Solid fills have a short road (one clip rectangle or none, an axis-aligned mapping); every
// case gives the pixels of the general road, which the far clip pixel forces.
TEST(SolidFill, TheShortRoadGivesThePixelsOfTheGeneralOne)
{
    const SolidFillCase cases[] = {
        {"plain", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, false, false, false, false, {3, 2, 20, 15}},
        {"clipped", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, true, false, false, false, {0, 0, 38, 28}},
        {"reversed corners", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, false, false, false, false, {20, 15, 3, 2}},
        {"partly off the bitmap", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, false, false, false, false, {-10, -5, 12, 9}},
        {"moved origin", MM_TEXT, {1, 1}, {1, 1}, {5, 7}, true, false, false, false, {0, 0, 10, 10}},
        {"scaled twice", MM_ANISOTROPIC, {1, 1}, {2, 2}, {1, 1}, false, false, false, false, {1, 1, 9, 7}},
        {"scaled by 3/2, rounded", MM_ANISOTROPIC, {2, 2}, {3, 3}, {0, 0}, true, false, false, false, {3, 1, 17, 13}},
        {"y up", MM_ANISOTROPIC, {1, -1}, {1, 1}, {0, 25}, false, false, false, false, {2, 2, 30, 20}},
        {"monochrome", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, false, true, false, false, {4, 4, 25, 20}},
        {"new bitmap, part filled", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, false, false, true, false, {4, 4, 25, 20}},
        {"new bitmap, clipped", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, true, false, true, false, {0, 0, 38, 28}},
        {"the DC brush", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, false, false, false, true, {2, 3, 30, 25}},
        {"empty", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, false, false, true, false, {5, 5, 5, 20}},
    };
    for (const SolidFillCase& c : cases)
    {
        const std::vector<COLORREF> shortRoad = SolidFillPixels(c, false), general = SolidFillPixels(c, true);
        ASSERT_EQ(shortRoad.size(), general.size());
        int differing = 0, first = -1;
        for (size_t i = 0; i < shortRoad.size(); ++i)
            if (shortRoad[i] != general[i] && differing++ == 0) first = (int)i;
        EXPECT_EQ(differing, 0) << c.what << ": first at (" << first % 40 << ", " << first / 40 << ")";
        // The fill did something where it should: the middle of its area, or nothing at all.
        const COLORREF filled = c.mono ? RGB(0, 0, 0) : c.dcBrush ? RGB(200, 40, 40) : RGB(30, 90, 200);
        const long drawn = std::count(shortRoad.begin(), shortRoad.end(), filled);
        if (std::string(c.what) != "empty")
        {
            EXPECT_GT(drawn, 20) << c.what;
        }
    }
}

// A new bitmap filled whole is the fill's colour everywhere (its pending black is never shown);
// filled in part, the rest is black.
TEST(SolidFill, ANewBitmapIsBlackOnlyWhereNoFillCovered)
{
    const SolidFillCase whole{"whole", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, false, false, true, false, {-2, -2, 50, 40}};
    const std::vector<COLORREF> all = SolidFillPixels(whole, false);
    EXPECT_EQ(std::count(all.begin(), all.end(), RGB(30, 90, 200)), 40 * 30);
    const SolidFillCase part{"part", MM_TEXT, {1, 1}, {1, 1}, {0, 0}, false, false, true, false, {0, 0, 40, 10}};
    const std::vector<COLORREF> some = SolidFillPixels(part, false);
    EXPECT_EQ(std::count(some.begin(), some.end(), RGB(30, 90, 200)), 40 * 10);
    EXPECT_EQ(std::count(some.begin(), some.end(), RGB(0, 0, 0)), 40 * 20);
}

namespace
{
// A 3 x 5 colour pattern: every pixel a colour of its own, so that any misplaced row or column
// shows.
HBITMAP ColourPattern()
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 5);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) SetPixel(dc, x, y, RGB(40 * x + 10, 30 * y + 20, 200 - 20 * x - 10 * y));
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// The pixels of a 37 x 29 bitmap (white, or black when fresh) after the brush fills `rect`:
// in one call, or (byPixel) one call for each pixel, which never repeats rows or columns.
std::vector<COLORREF> BrushFillPixels(HBRUSH brush, const RECT& rect, POINT origin, bool byPixel, bool mono,
                                      int bkMode)
{
    MemDc m(37, 29, mono);
    HDC dc = m.dc;
    SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    SetBkMode(dc, bkMode);
    SetBkColor(dc, RGB(0, 200, 0));
    SetTextColor(dc, RGB(0, 0, 180));
    if (!byPixel)
    {
        FillRect(dc, &rect, brush);
    }
    else
    {
        for (int y = rect.top; y < rect.bottom; ++y)
        {
            for (int x = rect.left; x < rect.right; ++x)
            {
                const RECT one{x, y, x + 1, y + 1};
                FillRect(dc, &one, brush);
            }
        }
    }
    return m.Pixels();
}
} // namespace

// A repeating brush is worked out for one period and then repeated along the row and, when it
// writes every pixel, down the rows: the same pixels as filling pixel by pixel, whatever the
// brush origin and however narrow or short the rectangle.
TEST(PatternFill, RepeatedPeriodsGiveThePixelsOfPixelByPixelFills)
{
    HBITMAP colours = ColourPattern();
    static const WORD checker[8] = {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33};
    HBITMAP monoBits = CreateBitmap(8, 8, 1, 1, checker);
    HBRUSH pattern = CreatePatternBrush(colours), monoPattern = CreatePatternBrush(monoBits);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(180, 0, 0));
    const struct
    {
        const char* what;
        HBRUSH brush;
        RECT rect;
        POINT origin;
        bool mono;
        int bkMode;
    } cases[] = {
        {"colour pattern, large", pattern, {2, 1, 33, 27}, {0, 0}, false, OPAQUE},
        {"colour pattern, moved origin", pattern, {2, 1, 33, 27}, {-7, 4}, false, OPAQUE},
        {"colour pattern, narrower than a period", pattern, {5, 3, 7, 26}, {1, 2}, false, OPAQUE},
        {"colour pattern, shorter than a period", pattern, {1, 8, 36, 10}, {0, 0}, false, OPAQUE},
        {"colour pattern onto monochrome", pattern, {0, 0, 37, 29}, {2, 2}, true, OPAQUE},
        {"one-bit pattern", monoPattern, {3, 3, 30, 25}, {5, -3}, false, OPAQUE},
        {"opaque hatch", hatch, {0, 2, 35, 28}, {3, 1}, false, OPAQUE},
        {"transparent hatch keeps its gaps", hatch, {0, 2, 35, 28}, {3, 1}, false, TRANSPARENT},
    };
    for (const auto& c : cases)
    {
        const auto once = BrushFillPixels(c.brush, c.rect, c.origin, false, c.mono, c.bkMode);
        const auto pixelwise = BrushFillPixels(c.brush, c.rect, c.origin, true, c.mono, c.bkMode);
        int differing = 0, first = -1;
        for (size_t i = 0; i < once.size(); ++i)
            if (once[i] != pixelwise[i] && differing++ == 0) first = (int)i;
        EXPECT_EQ(differing, 0) << c.what << ": first at (" << first % 37 << ", " << first / 37 << ")";
        EXPECT_LT(std::count(once.begin(), once.end(), RGB(255, 255, 255)), (long)once.size()) << c.what;
    }
    DeleteObject(pattern);
    DeleteObject(monoPattern);
    DeleteObject(hatch);
    DeleteObject(colours);
    DeleteObject(monoBits);
}

// Solid fills of whole rows go as one run of pixels: each band, clipped to the bitmap or not,
// fills exactly its rows, and partial rows beside them take the row-by-row road unchanged.
TEST(GdiFill, SolidFillsOfWholeRowsFillExactlyTheirRows)
{
    constexpr int kW = 12, kH = 10;
    const struct
    {
        const char* name;
        RECT r;
        int top, bottom, left, right; // the pixels that must change
    } cases[] = {
        {"one band", {0, 3, kW, 6}, 3, 6, 0, kW},
        {"wider than the bitmap", {-5, 2, kW + 9, 4}, 2, 4, 0, kW},
        {"past the last row", {0, 7, kW, kH + 4}, 7, kH, 0, kW},
        {"one row", {0, 0, kW, 1}, 0, 1, 0, kW},
        {"all but the first column", {1, 2, kW, 8}, 2, 8, 1, kW},
    };
    const COLORREF kInk = RGB(10, 200, 30);
    HBRUSH ink = CreateSolidBrush(kInk);
    for (const auto& c : cases)
    {
        MemDc m(kW, kH);
        FillRect(m.dc, &c.r, ink);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                const bool in = y >= c.top && y < c.bottom && x >= c.left && x < c.right;
                ASSERT_EQ(m.At(x, y), in ? kInk : RGB(255, 255, 255)) << c.name << " at " << x << "," << y;
            }
    }
    DeleteObject(ink);
}
