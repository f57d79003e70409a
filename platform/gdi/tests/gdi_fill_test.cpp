// Gradient fills, state drawing of bitmaps, the system colours' brushes and pattern brushes from
// one-bit DIBs.
#include <gtest/gtest.h>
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
