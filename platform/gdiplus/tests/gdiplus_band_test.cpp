// What the visual manager's painters ask of GDI+: a horizontal band with five interpolation
// colours fading to transparent at both ends, a three-stop vertical gradient at 90 degrees, and
// rounded figures from arcs and Beziers (an arc of no size adds nothing and leaves the figure
// whole).
#include "platform/gdiplus/tests/gp_test_util.h"

#include <vector>

using namespace gptest;

TEST(GdiplusBand, FiveStopsPeakInTheMiddleAndFadeToNothingAtBothEnds)
{
    Canvas c(100, 4);
    const Color clear(0x00ff0000), peak(0xffff0000);
    LinearGradientBrush band(RectF(0, 0, 100, 4), clear, clear, LinearGradientModeHorizontal);
    const Color colours[5] = {clear, clear, peak, clear, clear};
    const REAL positions[5] = {0.0f, 0.2f, 0.5f, 0.8f, 1.0f};
    ASSERT_EQ(Ok, band.SetInterpolationColors(colours, positions, 5));
    EXPECT_EQ(5, band.GetInterpolationColorCount());
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    c.graphics->FillRectangle(&band, 0, 0, 100, 4);
    // White where the band is transparent, pure red at its peak, pink between.
    for (int x : {0, 10, 19, 81, 90, 99}) EXPECT_EQ(c.At(x, 1), kWhite) << x;
    EXPECT_GT(Channel(c.At(50, 1), 16), 250);
    EXPECT_LT(Channel(c.At(50, 1), 8), 8);
    const int quarter = Channel(c.At(35, 1), 8);
    EXPECT_GT(quarter, 80);
    EXPECT_LT(quarter, 180);
    EXPECT_NEAR(Channel(c.At(35, 1), 8), Channel(c.At(64, 1), 8), 4); // pixel centres 35.5 and 64.5
}

TEST(GdiplusBand, ThreeStopVerticalGradientAtNinetyDegrees)
{
    Canvas c(4, 100);
    LinearGradientBrush brush(RectF(0, 0, 4, 100), Color(kRed), Color(kBlue), 90.0f, FALSE);
    const Color colours[3] = {Color(kRed), Color(0xff00ff00), Color(kBlue)};
    const REAL positions[3] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(Ok, brush.SetInterpolationColors(colours, positions, 3));
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    c.graphics->FillRectangle(&brush, 0, 0, 4, 100);
    EXPECT_GT(Channel(c.At(1, 0), 16), 240);
    EXPECT_GT(Channel(c.At(1, 50), 8), 240);
    EXPECT_GT(Channel(c.At(1, 99), 0), 240);
}

TEST(GdiplusBand, RoundedFiguresFromArcsAndBeziers)
{
    GraphicsPath path;
    ASSERT_EQ(Ok, path.AddArc(0, 0, 8, 8, 180.0f, 90.0f));
    path.AddLine(4, 0, 16, 0);
    path.CloseFigure();
    std::vector<PointF> points(path.GetPointCount());
    ASSERT_EQ(Ok, path.GetPathPoints(points.data(), (INT)points.size()));
    ASSERT_GE(points.size(), 5u);
    // The arc from 180 degrees runs from the box's left middle to its top middle.
    EXPECT_NEAR(points[0].X, 0, 0.01);
    EXPECT_NEAR(points[0].Y, 4, 0.01);
    EXPECT_NEAR(points[3].X, 4, 0.01);
    EXPECT_NEAR(points[3].Y, 0, 0.01);
    EXPECT_NEAR(points.back().X, 16, 0.01);

    // An arc of no size adds no point; the next figure is still drawn whole.
    GraphicsPath empty;
    EXPECT_NE(Ok, empty.AddArc(5, 5, 0, 0, 0.0f, 90.0f));
    EXPECT_EQ(0, empty.GetPointCount());

    GraphicsPath tab;
    tab.AddLine(0, 40, 0, 5);
    tab.AddBezier(0, 5, 0, 2, 2, 0, 5, 0);
    tab.AddLine(5, 0, 35, 0);
    const INT n = tab.GetPointCount();
    std::vector<PointF> tp(n);
    tab.GetPathPoints(tp.data(), n);
    EXPECT_NEAR(tp[0].Y, 40, 0.01);
    EXPECT_NEAR(tp[n - 1].X, 35, 0.01);
    Canvas c(40, 44);
    Pen pen(Color(kBlack), 1.0f);
    ASSERT_EQ(Ok, c.graphics->DrawPath(&pen, &tab));
    EXPECT_NE(c.At(0, 30), kWhite);
    EXPECT_NE(c.At(20, 0), kWhite);
}
