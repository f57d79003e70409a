/*
 * Draws with the drawing helpers onto small in-memory surfaces and reads single pixels back to
 * check where each helper painted and where it did not. A Canvas starts out white, so an untouched
 * pixel reads as WHITE unless the test fills it first. The pen and GDI+ bitmap tests inspect the
 * created objects instead. Tests that select a stock pen or brush keep the old object and select
 * it back before their canvas goes away.
 */
#include <gtest/gtest.h>
#include "document/core/epdraw.h"
#include "testsupport/testsupport.h"

namespace
{
const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF MAGENTA = RGB(255, 0, 255);

struct Canvas
{
    // Must stay declared before dc: members are built in this order, and dc is made from the
    // surface's device context.
    testsupport::DibSurface surface;
    GDC dc;
    explicit Canvas(int w = 40, int h = 40) : surface(w, h), dc(surface.dc()) { surface.Fill(0xFFFFFFFF); }
    COLORREF At(int x, int y) { return ::GetPixel(surface.dc(), x, y); }
};

// A 4 x 4 magenta source with a 2 x 2 black block at (1, 1) and one red pixel at (3, 0).
void PaintSource(Canvas& src)
{
    epFillRect(src.surface.dc(), 0, 0, 4, 4, MAGENTA);
    epFillRect(src.surface.dc(), 1, 1, 3, 3, RGB(0, 0, 0));
    ::SetPixel(src.surface.dc(), 3, 0, RGB(255, 0, 0));
}
} // namespace

TEST(DrawUtilities, TransparentBlitSkipsTheKeyColour)
{
    Canvas src(4, 4), dst(10, 10);
    PaintSource(src);
    epFillRect(dst.surface.dc(), 0, 0, 10, 10, RGB(0, 0, 255));
    // Source pixel (x, y) lands at (x + 2, y + 2). The magenta corners (0, 0) and (3, 3) therefore
    // leave blue at (2, 2) and (5, 5), while black (1, 1) and red (3, 0) are copied.
    epTransBitBlt(dst.surface.dc(), 2, 2, 4, 4, src.surface.dc(), 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(RGB(0, 0, 255), dst.At(2, 2));
    EXPECT_EQ(RGB(0, 0, 0), dst.At(3, 3));
    EXPECT_EQ(RGB(255, 0, 0), dst.At(5, 2));
    EXPECT_EQ(RGB(0, 0, 255), dst.At(5, 5));
}

TEST(DrawUtilities, SilhouetteBlitPaintsOpaquePixelsInOneColour)
{
    Canvas src(4, 4), dst(10, 10);
    PaintSource(src);
    // A paint colour of 0 comes out as RGB(5, 5, 5), not as pure black.
    epTransBitBltEx(dst.surface.dc(), 0, 0, 4, 4, src.surface.dc(), 0, 0, 0xFFFFFFFF, 0);
    EXPECT_EQ(RGB(5, 5, 5), dst.At(1, 1)); // black in the source is opaque too
    EXPECT_EQ(RGB(5, 5, 5), dst.At(3, 0));
    EXPECT_EQ(WHITE, dst.At(0, 0));
    epTransBitBltEx(dst.surface.dc(), 5, 5, 4, 4, src.surface.dc(), 0, 0, MAGENTA, RGB(0, 200, 0));
    EXPECT_EQ(RGB(0, 200, 0), dst.At(6, 6));
    EXPECT_EQ(WHITE, dst.At(5, 5));
}

TEST(DrawUtilities, PensByWidth)
{
    Canvas c;
    GPen none, thin, wide;
    CreatePen(&none, 0, RGB(255, 0, 0), PS_DASH);
    EXPECT_EQ(::GetStockObject(NULL_PEN), none.GetSafeHandle());
    // The GPen holds a shared stock pen here, so the handle is taken out before the GPen is
    // destroyed.
    none.Detach();
    CreatePen(&thin, 1, RGB(255, 0, 0), PS_DASH);
    LOGPEN lp{};
    ASSERT_TRUE(::GetObjectW(thin.GetSafeHandle(), sizeof(lp), &lp));
    EXPECT_EQ(0, lp.lopnWidth.x);
    EXPECT_EQ((UINT)PS_DASH, lp.lopnStyle);
    CreatePen(&wide, 5, RGB(255, 0, 0), PS_SOLID);
    ASSERT_TRUE(::GetObjectW(wide.GetSafeHandle(), sizeof(lp), &lp));
    EXPECT_EQ(5, lp.lopnWidth.x);
    // This form returns a bare handle that no GPen owns, so the test has to delete it.
    HPEN ext = CreateExtPen(4, RGB(1, 2, 3));
    ASSERT_TRUE(::GetObjectW(ext, sizeof(lp), &lp));
    EXPECT_EQ(0x11100u, lp.lopnStyle);
    EXPECT_EQ(RGB(1, 2, 3), lp.lopnColor);
    ::DeleteObject(ext);
}

TEST(DrawUtilities, EdgeLinesRightAndBottomInside)
{
    Canvas c;
    HGDIOBJ old = ::SelectObject(c.surface.dc(), ::GetStockObject(BLACK_PEN));
    RECT rc{5, 5, 15, 15};
    MyDrawRect(&c.dc, &rc, EP_EDGE_LEFT | EP_EDGE_TOP | EP_EDGE_RIGHT | EP_EDGE_BOTTOM);
    EXPECT_EQ(RGB(0, 0, 0), c.At(10, 5));   // top on rc
    EXPECT_EQ(RGB(0, 0, 0), c.At(5, 10));   // left on rc
    EXPECT_EQ(RGB(0, 0, 0), c.At(14, 10));  // right one inside
    EXPECT_EQ(RGB(0, 0, 0), c.At(10, 14));  // bottom one inside
    EXPECT_EQ(WHITE, c.At(15, 10));
    EXPECT_EQ(WHITE, c.At(10, 15));
    EXPECT_EQ(WHITE, c.At(10, 10));
    // The coloured form restores the pen it found.
    MyDrawRect(&c.dc, &rc, EP_EDGE_TOP, RGB(255, 0, 0), 1);
    EXPECT_EQ(::GetStockObject(BLACK_PEN), ::GetCurrentObject(c.surface.dc(), OBJ_PEN));
    // This pixel was black after the first call, so red proves that the second call drew with its
    // own pen.
    EXPECT_EQ(RGB(255, 0, 0), c.At(10, 5));
    ::SelectObject(c.surface.dc(), old);
}

TEST(DrawUtilities, ChessboardCellsFromTheBrushOrigin)
{
    Canvas c;
    RECT rc{0, 0, 24, 24};
    // A cell index is (x - 2) / 4 rounded down, and likewise for y; an even sum of the two gives
    // the second colour. (6, 2) is cell (1, 0), odd and white; (1, 1) is cell (-1, -1), even and
    // black.
    epFillChessboard(&c.dc, &rc, 4, RGB(255, 255, 255), RGB(0, 0, 0), 2, 2);
    EXPECT_EQ(RGB(0, 0, 0), c.At(2, 2));
    EXPECT_EQ(RGB(0, 0, 0), c.At(5, 5));
    EXPECT_EQ(WHITE, c.At(6, 2));
    EXPECT_EQ(RGB(0, 0, 0), c.At(6, 6));
    EXPECT_EQ(WHITE, c.At(2, 6));
    EXPECT_EQ(RGB(0, 0, 0), c.At(1, 1)); // the pattern repeats before the origin
}

TEST(DrawUtilities, PieOfAMirroredRectangleMatchesTheNormalisedOne)
{
    Canvas a(60, 60), b(60, 60);
    HGDIOBJ oldA = ::SelectObject(a.surface.dc(), ::GetStockObject(BLACK_BRUSH));
    HGDIOBJ oldB = ::SelectObject(b.surface.dc(), ::GetStockObject(BLACK_BRUSH));
    POINT normal[4] = {{10, 10}, {50, 50}, {50, 30}, {30, 10}};
    // Mirroring the rectangle reverses the sweep, so the two end points are exchanged as well.
    // Both calls then mean the upper right quarter; with the end points left in order the pie
    // would cover the other three quarters.
    POINT mirrored[4] = {{50, 10}, {10, 50}, {30, 10}, {50, 30}};
    DrawGraph(&a.dc, 7, normal, 4);
    DrawGraph(&b.dc, 7, mirrored, 4);
    EXPECT_EQ(RGB(0, 0, 0), a.At(40, 20));
    EXPECT_EQ(WHITE, a.At(20, 40));
    for (int y = 0; y < 60; y += 3)
        for (int x = 0; x < 60; x += 3) EXPECT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
    ::SelectObject(a.surface.dc(), oldA);
    ::SelectObject(b.surface.dc(), oldB);
}

TEST(DrawUtilities, FiguresAndPixelEffects)
{
    Canvas c(60, 60);
    // The curve's midpoint is (5 + 3 * 15 + 3 * 45 + 55) / 8 = 30 across and (30 + 3 * 5 + 3 * 5 +
    // 30) / 8 = 11.25 down, hence the check at (30, 11).
    POINT bez[4] = {{5, 30}, {15, 5}, {45, 5}, {55, 30}};
    DrawGraph(&c.dc, 4, bez, 4);
    EXPECT_NE(WHITE, c.At(30, 11)); // the curve's top
    EXPECT_NE(WHITE, c.At(30, 30)); // the closing chord
    POINT none[2] = {{0, 0}, {59, 59}};
    DrawGraph(&c.dc, 9, none, 2);
    EXPECT_EQ(WHITE, c.At(30, 40));

    Canvas x(10, 10);
    // The figure is drawn in white, so it needs a black ground to show up.
    epFillRect(x.surface.dc(), 0, 0, 10, 10, 0);
    RECT rc{0, 0, 6, 6};
    DrawXiangqi(&x.dc, &rc);
    EXPECT_EQ(RGB(0, 0, 0), x.At(0, 0));
    EXPECT_EQ(RGB(0, 0, 0), x.At(1, 1));
    EXPECT_EQ(WHITE, x.At(1, 2));
    EXPECT_EQ(WHITE, x.At(2, 1));
    EXPECT_EQ(RGB(0, 0, 0), x.At(5, 2));

    Canvas s(40, 40);
    epPathShadow(&s.dc, zRect(10, 10, 30, 30));
    // The shadow lies inside the rectangle's lower edge and fades outwards, from 190 in row 26 to
    // 245 in row 29, the last row before the bottom at 30.
    EXPECT_EQ(RGB(190, 190, 190), s.At(20, 26));
    EXPECT_EQ(RGB(245, 245, 245), s.At(20, 29));
    EXPECT_EQ(RGB(190, 190, 190), s.At(26, 26));
    EXPECT_EQ(WHITE, s.At(20, 20));
    // The band starts six in from the rectangle's left, next to the corner pixels.
    EXPECT_EQ(WHITE, s.At(5, 26));
    EXPECT_EQ(RGB(190, 190, 190), s.At(16, 26));
}

TEST(DrawUtilities, GdiplusBitmaps)
{
    Gdiplus::Bitmap* bmp = epCreateBitmat(8, 6, 0x26200A);
    ASSERT_NE(nullptr, bmp);
    EXPECT_EQ(8u, bmp->GetWidth());
    delete bmp;
    Gdiplus::Rect cell(0, 0, 10, 10);
    Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 1);
    Gdiplus::Bitmap* strokes = CreateBmp(cell, &pen);
    ASSERT_NE(nullptr, strokes);
    // A default Gdiplus::Color is opaque black, so the alpha check below fails if GetPixel does
    // not fill it in.
    Gdiplus::Color c;
    strokes->GetPixel(8, 9, &c);
    EXPECT_EQ(0, c.GetA());
    delete strokes;
}
