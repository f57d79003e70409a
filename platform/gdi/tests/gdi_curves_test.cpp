// Pies, Bézier curves, PolyDraw sequences and the focus rectangle.
#include <gtest/gtest.h>

#include "gdi_test_util.h"

// Draws curved and dotted shapes on small white bitmaps and reads single pixels or counts black
// ones to check where the ink went. Each test has its own bitmap, so none depends on another. The
// refused calls are checked by their return value, and for PolyDraw also by the bitmap staying
// blank.
TEST(GdiCurves, PieFillsOnlyItsQuarter)
{
    MemDc m(40, 40);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(m.dc, brush);
    // From the right radial counter-clockwise to the top one: the upper right quarter.
    ASSERT_TRUE(Pie(m.dc, 0, 0, 40, 40, 40, 20, 20, 0));
    EXPECT_EQ(RGB(255, 0, 0), m.At(28, 12));
    EXPECT_EQ(RGB(255, 255, 255), m.At(12, 12));
    EXPECT_EQ(RGB(255, 255, 255), m.At(28, 28));
    EXPECT_EQ(RGB(255, 255, 255), m.At(12, 28));
    SelectObject(m.dc, old);
    DeleteObject(brush);
}

TEST(GdiCurves, BezierPassesThroughItsEndsAndBendsTowardItsControls)
{
    MemDc m(50, 50);
    // At the midpoint the curve's y is (40 + 3 * 5 + 3 * 5 + 40) / 8 = 13.75, well short of the
    // controls at y = 5.
    const POINT pts[4]{{5, 40}, {5, 5}, {45, 5}, {45, 40}};
    ASSERT_TRUE(PolyBezier(m.dc, pts, 4));
    EXPECT_EQ(RGB(0, 0, 0), m.At(5, 40));
    EXPECT_GT(m.Count(RGB(0, 0, 0), 20, 10, 30, 16), 0); // the apex at y = 13.75
    EXPECT_EQ(0, m.Count(RGB(0, 0, 0), 20, 20, 30, 40));
    // A Bézier run needs a start point plus three for each segment, so three points are refused.
    EXPECT_FALSE(PolyBezier(m.dc, pts, 3));
}

TEST(GdiCurves, PolyDrawRefusesMalformedSequencesAndClosesFigures)
{
    MemDc m(30, 30);
    const POINT pts[3]{{5, 5}, {25, 5}, {25, 25}};
    // PT_BEZIERTO entries must come in threes; a lone one makes the whole call fail before even
    // the valid part draws.
    const BYTE bad[3]{PT_MOVETO, PT_BEZIERTO, PT_LINETO};
    EXPECT_FALSE(PolyDraw(m.dc, pts, bad, 3));
    EXPECT_EQ(0, m.Count(RGB(0, 0, 0), 0, 0, 30, 30));
    const BYTE good[3]{PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    ASSERT_TRUE(PolyDraw(m.dc, pts, good, 3));
    EXPECT_EQ(RGB(0, 0, 0), m.At(15, 5));
    EXPECT_EQ(RGB(0, 0, 0), m.At(25, 15));
    EXPECT_EQ(RGB(0, 0, 0), m.At(15, 15)); // the closing diagonal
}

TEST(GdiCurves, FocusRectangleIsDottedAndUndoesItself)
{
    MemDc m(20, 20);
    const RECT r{2, 2, 12, 8};
    ASSERT_TRUE(DrawFocusRect(m.dc, &r));
    EXPECT_EQ(RGB(0, 0, 0), m.At(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), m.At(3, 2));
    EXPECT_EQ(RGB(255, 255, 255), m.At(5, 5));
    EXPECT_GT(m.Count(RGB(0, 0, 0), 0, 0, 20, 20), 8);
    // The dots are combined by XOR, so the same rectangle drawn again restores the pixels.
    DrawFocusRect(m.dc, &r);
    EXPECT_EQ(0, m.Count(RGB(0, 0, 0), 0, 0, 20, 20));
}
