// Lines, shapes, pens and brushes drawn on memory device contexts.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gdi/tests/gdi_test_util.h"

TEST(GdiDraw, FillRectExcludesRightAndBottomEdges)
{
    MemDc m(10, 10);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT r{2, 3, 6, 5};
    EXPECT_EQ(FillRect(m.dc, &r, red), 1);
    EXPECT_EQ(m.Count(kRed, 0, 0, 10, 10), 8);
    EXPECT_EQ(m.At(2, 3), kRed);
    EXPECT_EQ(m.At(5, 4), kRed);
    EXPECT_EQ(m.At(6, 4), kWhite);
    EXPECT_EQ(m.At(5, 5), kWhite);
    // Reversed corners fill the same rectangle.
    m.Fill(kWhite);
    RECT reversed{6, 5, 2, 3};
    FillRect(m.dc, &reversed, red);
    EXPECT_EQ(m.Count(kRed, 0, 0, 10, 10), 8);
    // FillRect ignores the binary raster operation.
    SetROP2(m.dc, R2_NOP);
    m.Fill(kWhite);
    FillRect(m.dc, &r, red);
    EXPECT_EQ(m.Count(kRed, 0, 0, 10, 10), 8);
    EXPECT_EQ(FillRect(m.dc, &r, nullptr), 0);
    DeleteObject(red);
    // The DC brush takes the colour set on the device context.
    m.Fill(kWhite);
    SetDCBrushColor(m.dc, kBlue);
    FillRect(m.dc, &r, reinterpret_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    EXPECT_EQ(m.At(3, 3), kBlue);
}

TEST(GdiDraw, FrameAndInvertRect)
{
    MemDc m(10, 10);
    RECT r{1, 1, 6, 5};
    FrameRect(m.dc, &r, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(m.Count(kBlack, 0, 0, 10, 10), 5 * 2 + 2 * 2);
    EXPECT_EQ(m.At(3, 3), kWhite);
    EXPECT_EQ(m.At(5, 4), kBlack);
    InvertRect(m.dc, &r);
    EXPECT_EQ(m.At(3, 3), kBlack);
    EXPECT_EQ(m.At(1, 1), kWhite);
}

TEST(GdiDraw, LineToLeavesOutTheLastPoint)
{
    MemDc m(10, 10);
    MoveToEx(m.dc, 1, 2, nullptr);
    ASSERT_TRUE(LineTo(m.dc, 6, 2));
    EXPECT_EQ(m.Count(kBlack, 0, 0, 10, 10), 5);
    EXPECT_EQ(m.At(1, 2), kBlack);
    EXPECT_EQ(m.At(5, 2), kBlack);
    EXPECT_EQ(m.At(6, 2), kWhite);
    POINT cp{};
    GetCurrentPositionEx(m.dc, &cp);
    EXPECT_EQ(cp.x, 6);
    // A diagonal continues from the current position.
    LineTo(m.dc, 9, 5);
    EXPECT_EQ(m.At(7, 3), kBlack);
    EXPECT_EQ(m.At(8, 4), kBlack);
    EXPECT_EQ(m.At(9, 5), kWhite);
}

namespace
{
// A 10x10 picture red on its left half and white on its right.
void PaintLeftHalfRed(MemDc& m)
{
    HBRUSH red = CreateSolidBrush(kRed);
    RECT r{0, 0, 5, 10};
    FillRect(m.dc, &r, red);
    DeleteObject(red);
}

// A line across the picture's row 5 with the selected pen.
void StrokeRowFive(MemDc& m)
{
    MoveToEx(m.dc, 0, 5, nullptr);
    LineTo(m.dc, 10, 5);
}

// A pen of the colour in the mix mode, stroked twice over the half-red picture: the line shows on
// white and on colour, and the second stroke gives back the exact bytes underneath.
void ExpectASecondStrokeRestoresThePicture(int rop, COLORREF penColor)
{
    MemDc m(10, 10);
    PaintLeftHalfRed(m);
    HPEN pen = CreatePen(PS_SOLID, 1, penColor);
    SelectObject(m.dc, pen);
    EXPECT_EQ(SetROP2(m.dc, rop), R2_COPYPEN);
    StrokeRowFive(m);
    EXPECT_EQ(m.At(2, 5), RGB(0, 255, 255));
    EXPECT_EQ(m.At(7, 5), kBlack);
    EXPECT_EQ(m.At(7, 4), kWhite) << "only the line's row changes";
    StrokeRowFive(m);
    EXPECT_EQ(m.At(2, 5), kRed);
    EXPECT_EQ(m.At(7, 5), kWhite);
    SelectObject(m.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}
} // namespace

TEST(GdiDraw, XorPenDrawnTwiceRestoresThePicture)
{
    ExpectASecondStrokeRestoresThePicture(R2_XORPEN, kWhite);
}

// The insertion marks of the panes.
TEST(GdiDraw, NotXorPenDrawnTwiceRestoresThePicture)
{
    ExpectASecondStrokeRestoresThePicture(R2_NOTXORPEN, kBlack);
}

TEST(GdiDraw, DashedPensLeaveGapsOrFillThemWithTheBackground)
{
    MemDc m(40, 4);
    HPEN dot = CreatePen(PS_DOT, 0, kBlack);
    SelectObject(m.dc, dot);
    SetBkMode(m.dc, TRANSPARENT);
    MoveToEx(m.dc, 0, 1, nullptr);
    LineTo(m.dc, 12, 1);
    EXPECT_EQ(m.Count(kBlack, 0, 0, 40, 4), 6); // 3 on, 3 off
    EXPECT_EQ(m.At(3, 1), kWhite);
    SetBkMode(m.dc, OPAQUE);
    SetBkColor(m.dc, kRed);
    MoveToEx(m.dc, 0, 2, nullptr);
    LineTo(m.dc, 12, 2);
    EXPECT_EQ(m.At(3, 2), kRed);
    EXPECT_EQ(m.At(6, 2), kBlack);
    SelectObject(m.dc, GetStockObject(BLACK_PEN));
    DeleteObject(dot);
}

TEST(GdiDraw, RectangleOutlineAndInterior)
{
    MemDc m(12, 12);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(m.dc, red);
    ASSERT_TRUE(Rectangle(m.dc, 1, 1, 7, 5));
    // Outline on the outermost pixels of 1..6 x 1..4, interior 2..5 x 2..3.
    EXPECT_EQ(m.At(1, 1), kBlack);
    EXPECT_EQ(m.At(6, 4), kBlack);
    EXPECT_EQ(m.At(6, 2), kBlack);
    EXPECT_EQ(m.At(7, 4), kWhite);
    EXPECT_EQ(m.At(2, 2), kRed);
    EXPECT_EQ(m.At(5, 3), kRed);
    EXPECT_EQ(m.Count(kBlack, 0, 0, 12, 12), 16);
    EXPECT_EQ(m.Count(kRed, 0, 0, 12, 12), 8);
    // Without a pen the filled area is one pixel smaller than the rectangle.
    m.Fill(kWhite);
    SelectObject(m.dc, GetStockObject(NULL_PEN));
    Rectangle(m.dc, 1, 1, 7, 5);
    EXPECT_EQ(m.Count(kRed, 0, 0, 12, 12), 5 * 3);
    // A null brush leaves the inside alone.
    m.Fill(kWhite);
    SelectObject(m.dc, GetStockObject(BLACK_PEN));
    SelectObject(m.dc, GetStockObject(NULL_BRUSH));
    Rectangle(m.dc, 1, 1, 7, 5);
    EXPECT_EQ(m.Count(kWhite, 2, 2, 6, 4), 8);
    SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(GdiDraw, WidePenScalesWithTheMapping)
{
    MemDc m(40, 40);
    HPEN pen = CreatePen(PS_SOLID, 4, kBlack);
    SelectObject(m.dc, pen);
    MoveToEx(m.dc, 5, 20, nullptr);
    LineTo(m.dc, 35, 20);
    // The line's thickness: its pixels down column 20.
    EXPECT_EQ(m.Count(kBlack, 20, 10, 21, 30), 4);
    m.Fill(kWhite);
    SetMapMode(m.dc, MM_ANISOTROPIC);
    SetWindowExtEx(m.dc, 1, 1, nullptr);
    SetViewportExtEx(m.dc, 2, 2, nullptr);
    MoveToEx(m.dc, 2, 10, nullptr);
    LineTo(m.dc, 18, 10);
    EXPECT_EQ(m.Count(kBlack, 20, 10, 21, 30), 8);
    SelectObject(m.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(GdiDraw, EllipseStaysInsideItsBox)
{
    MemDc m(30, 30);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(m.dc, red);
    ASSERT_TRUE(Ellipse(m.dc, 5, 5, 25, 21));
    EXPECT_EQ(m.At(15, 13), kRed);
    EXPECT_EQ(m.At(5, 5), kWhite); // corners stay
    EXPECT_EQ(m.At(24, 20), kWhite);
    EXPECT_EQ(m.At(5, 13), kBlack);  // the pen on the left-most column
    EXPECT_EQ(m.At(24, 13), kBlack); // and the right-most one
    EXPECT_EQ(m.Count(kBlack, 25, 0, 30, 30), 0);
    EXPECT_EQ(m.Count(kBlack, 0, 21, 30, 30), 0);
    EXPECT_EQ(m.Count(kRed, 0, 0, 5, 30), 0);
    SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(GdiDraw, PolygonFillModes)
{
    MemDc m(20, 20);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(m.dc, red);
    SelectObject(m.dc, GetStockObject(NULL_PEN));
    // A square traced twice: the even-odd rule leaves it empty, winding fills it.
    const POINT twice[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}, {12, 2}, {12, 12}, {2, 12}};
    SetPolyFillMode(m.dc, ALTERNATE);
    Polygon(m.dc, twice, 8);
    EXPECT_EQ(m.At(7, 7), kWhite);
    SetPolyFillMode(m.dc, WINDING);
    Polygon(m.dc, twice, 8);
    EXPECT_EQ(m.At(7, 7), kRed);
    EXPECT_EQ(m.Count(kRed, 0, 0, 20, 20), 100);
    SelectObject(m.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(m.dc, GetStockObject(BLACK_PEN));
    DeleteObject(red);
}

TEST(GdiDraw, DrawingOnMonochromeBitmapsIsBlackAndWhite)
{
    MemDc m(8, 8, true);
    HBRUSH light = CreateSolidBrush(RGB(200, 220, 180));
    HBRUSH dark = CreateSolidBrush(RGB(90, 20, 40));
    RECT left{0, 0, 4, 8}, right{4, 0, 8, 8};
    FillRect(m.dc, &left, light);
    FillRect(m.dc, &right, dark);
    EXPECT_EQ(m.At(1, 1), kWhite);
    EXPECT_EQ(m.At(6, 1), kBlack);
    EXPECT_EQ(SetPixel(m.dc, 0, 0, RGB(10, 10, 10)), kBlack);
    DeleteObject(light);
    DeleteObject(dark);
}

TEST(GdiDraw, RegionsCombineAndFill)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(r, a, b, RGN_AND), SIMPLEREGION);
    RECT box{};
    GetRgnBox(r, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(CombineRgn(r, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(r, 12, 12));
    EXPECT_FALSE(PtInRegion(r, 12, 2));
    EXPECT_EQ(CombineRgn(r, a, b, RGN_XOR), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(r, 7, 7));
    EXPECT_EQ(CombineRgn(r, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(r, 2, 7));
    EXPECT_FALSE(PtInRegion(r, 7, 7));
    EXPECT_EQ(CombineRgn(r, a, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(r, a));
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), SIMPLEREGION); // in place
    EXPECT_EQ(OffsetRgn(a, -5, -5), SIMPLEREGION);
    GetRgnBox(a, &box);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(CombineRgn(r, a, b, 9), ERROR);
    RECT inside{1, 1, 2, 2};
    EXPECT_TRUE(RectInRegion(a, &inside));

    MemDc m(20, 20);
    ASSERT_TRUE(FillRgn(m.dc, b, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(m.Count(kBlack, 0, 0, 20, 20), 100);
    // A clip made of two pieces.
    HRGN clip = CreateRectRgn(5, 5, 7, 7);
    HRGN more = CreateRectRgn(18, 18, 20, 20);
    CombineRgn(clip, clip, more, RGN_OR);
    EXPECT_EQ(SelectClipRgn(m.dc, clip), COMPLEXREGION);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(m.dc, copy), 1);
    EXPECT_TRUE(EqualRgn(copy, clip));
    PatBlt(m.dc, 0, 0, 20, 20, PATCOPY); // white brush
    EXPECT_EQ(m.Count(kBlack, 0, 0, 20, 20), 96);
    EXPECT_EQ(SelectClipRgn(m.dc, nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(m.dc, copy), 0);
    for (HRGN h : {a, b, r, clip, more, copy})
    {
        DeleteObject(h);
    }
}

namespace
{
// The pixels of a 40 x 30 white bitmap after a one-pixel pen draws the lines (each a pair of
// points) and a rectangle's outline. With `general` the clip gets a far pixel (39, 29) that no
// line reaches, so the lines take the road that tests every pixel against the clip region.
std::vector<COLORREF> CosmeticPixels(const std::vector<std::pair<POINT, POINT>>& lines, const RECT& outline,
                                     bool clipped, bool general, bool mono, int rop2, int penStyle)
{
    MemDc m(40, 30, mono);
    HDC dc = m.dc;
    HRGN clip = clipped ? CreateRectRgn(4, 3, 33, 24) : CreateRectRgn(0, 0, 40, 30);
    if (general)
    {
        HRGN far = CreateRectRgn(39, 29, 40, 30);
        CombineRgn(clip, clip, far, clipped ? RGN_OR : RGN_DIFF);
        DeleteObject(far);
    }
    if (clipped || general) SelectClipRgn(dc, clip);
    DeleteObject(clip);
    SetROP2(dc, rop2);
    HPEN pen = CreatePen(penStyle, 1, RGB(20, 60, 160));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    for (const auto& [from, to] : lines)
    {
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, to.x, to.y);
    }
    Rectangle(dc, outline.left, outline.top, outline.right, outline.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    return m.Pixels();
}
} // namespace

// Solid one-pixel lines along a row or a column are copied in as runs when the clip is one
// rectangle; they give the pixels of the pixel-by-pixel road in every direction, clipped or
// not, off the bitmap's edges, and in the outline of a rectangle.
TEST(GdiDraw, StraightCosmeticRunsGiveThePixelsOfThePixelByPixelRoad)
{
    const std::vector<std::pair<POINT, POINT>> lines = {
        {{2, 2}, {30, 2}},   {{30, 5}, {2, 5}},    {{6, 1}, {6, 28}},   {{9, 28}, {9, 1}},
        {{-5, 12}, {50, 12}}, {{14, -4}, {14, 40}}, {{20, 20}, {20, 20}}, {{3, 26}, {25, 18}},
    };
    const RECT outline{8, 7, 28, 22};
    const struct
    {
        const char* what;
        bool clipped, mono;
        int rop2, style;
    } cases[] = {
        {"plain", false, false, R2_COPYPEN, PS_SOLID},
        {"clipped", true, false, R2_COPYPEN, PS_SOLID},
        {"monochrome", false, true, R2_COPYPEN, PS_SOLID},
        {"inverting", true, false, R2_NOT, PS_SOLID},
        {"dotted", false, false, R2_COPYPEN, PS_DOT},
    };
    for (const auto& c : cases)
    {
        const auto runs = CosmeticPixels(lines, outline, c.clipped, false, c.mono, c.rop2, c.style);
        const auto pixels = CosmeticPixels(lines, outline, c.clipped, true, c.mono, c.rop2, c.style);
        int differing = 0, first = -1;
        for (size_t i = 0; i < runs.size(); ++i)
            if (runs[i] != pixels[i] && differing++ == 0) first = (int)i;
        EXPECT_EQ(differing, 0) << c.what << ": first at (" << first % 40 << ", " << first / 40 << ")";
        EXPECT_GT(std::count_if(runs.begin(), runs.end(), [](COLORREF p) { return p != RGB(255, 255, 255); }), 60)
            << c.what;
    }
}

// A shape far into a large surface has the pixels it has at the corner of a small one: the
// coverage mask is rendered over the shape's own box, not over the whole drawable area.
TEST(GdiDraw, AShapeFarIntoALargeSurfaceHasTheSamePixelsAsOnASmallOne)
{
    struct Case
    {
        const char* what;
        int penWidth;
        BOOL (*draw)(HDC dc, int dx, int dy);
    };
    const Case cases[] = {
        {"ellipse", 1, [](HDC dc, int dx, int dy) { return Ellipse(dc, dx + 3, dy + 4, dx + 27, dy + 19); }},
        {"ellipse, wide pen", 5, [](HDC dc, int dx, int dy) { return Ellipse(dc, dx + 4, dy + 4, dx + 26, dy + 26); }},
        {"round rectangle", 1, [](HDC dc, int dx, int dy) { return RoundRect(dc, dx + 2, dy + 3, dx + 28, dy + 22, 9, 7); }},
        {"rectangle, wide pen", 3, [](HDC dc, int dx, int dy) { return Rectangle(dc, dx + 2, dy + 2, dx + 20, dy + 25); }},
        {"polygon", 1,
         [](HDC dc, int dx, int dy)
         {
             const POINT p[] = {{dx + 2, dy + 27}, {dx + 15, dy + 1}, {dx + 28, dy + 27}};
             return Polygon(dc, p, 3);
         }},
    };
    for (const Case& c : cases)
    {
        MemDc small(30, 30), large(700, 400);
        HBRUSH red = CreateSolidBrush(kRed);
        HPEN pen = CreatePen(PS_SOLID, c.penWidth, RGB(0, 0, 255));
        for (HDC dc : {small.dc, large.dc})
        {
            SelectObject(dc, red);
            SelectObject(dc, pen);
        }
        ASSERT_TRUE(c.draw(small.dc, 0, 0)) << c.what;
        ASSERT_TRUE(c.draw(large.dc, 611, 333)) << c.what;
        int differ = 0, inked = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
            {
                differ += small.At(x, y) != large.At(611 + x, 333 + y) ? 1 : 0;
                inked += small.At(x, y) != kWhite ? 1 : 0;
            }
        EXPECT_EQ(differ, 0) << c.what;
        EXPECT_GT(inked, 40) << c.what;
        // Nothing above or left of the shape's place.
        EXPECT_EQ(large.Count(kWhite, 580, 300, 700, 333), 120 * 33) << c.what;
        EXPECT_EQ(large.Count(kWhite, 580, 333, 611, 400), 31 * 67) << c.what;
        for (HDC dc : {small.dc, large.dc})
        {
            SelectObject(dc, GetStockObject(WHITE_BRUSH));
            SelectObject(dc, GetStockObject(BLACK_PEN));
        }
        DeleteObject(red);
        DeleteObject(pen);
    }
}
