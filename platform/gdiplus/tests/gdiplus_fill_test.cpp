// Fills and strokes on bitmaps: pixel coverage, pens (width, dashes, caps, joins, alignment),
// transforms, page units, smoothing and compositing.
#include "platform/gdiplus/tests/gp_test_util.h"

using namespace gptest;

namespace
{
} // namespace

TEST(GdiplusFill, RectangleCoversExactPixels)
{
    Canvas c;
    SolidBrush red(Color(255, 255, 0, 0));
    // The right and bottom edges are exclusive: columns 10 to 39 and rows 20 to 59 are painted, 30
    // * 40 = 1200 pixels.
    ASSERT_EQ(Ok, c.graphics->FillRectangle(&red, 10, 20, 30, 40));
    EXPECT_EQ(30 * 40, c.Count(kRed));
    EXPECT_EQ(kRed, c.At(10, 20));
    EXPECT_EQ(kRed, c.At(39, 59));
    EXPECT_EQ(kWhite, c.At(40, 59));
    EXPECT_EQ(kWhite, c.At(39, 60));
    EXPECT_EQ(kWhite, c.At(9, 20));
    // The same under the half-pixel offset mode.
    Canvas h;
    // This mode moves the sample points by half a pixel. A rectangle on whole coordinates still
    // holds the same 30 by 40 of them, so the result must not change.
    h.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    h.graphics->FillRectangle(&red, 10, 20, 30, 40);
    EXPECT_EQ(30 * 40, h.Count(kRed));
    EXPECT_EQ(kRed, h.At(10, 20));
}

TEST(GdiplusFill, EmptyAndNegativeRectanglesDrawNothing)
{
    Canvas c;
    SolidBrush red{Color(kRed)};
    // A zero or negative size counts as a successful call that paints nothing, whereas a missing
    // brush is reported as an error.
    EXPECT_EQ(Ok, c.graphics->FillRectangle(&red, 10, 10, 0, 20));
    EXPECT_EQ(Ok, c.graphics->FillRectangle(&red, 10, 10, -5, 20));
    EXPECT_EQ(100 * 100, c.Count(kWhite));
    EXPECT_EQ(InvalidParameter, c.graphics->FillRectangle(nullptr, 10, 10, 5, 5));
}

TEST(GdiplusFill, EllipseAndPolygonModes)
{
    Canvas c;
    SolidBrush blue{Color(kBlue)};
    c.graphics->FillEllipse(&blue, 0, 0, 100, 100);
    EXPECT_EQ(kBlue, c.At(50, 50));
    EXPECT_EQ(kBlue, c.At(50, 2));
    EXPECT_EQ(kWhite, c.At(3, 3));
    // Area close to pi r^2.
    int n = c.Count(kBlue);
    // The radius is 50, so the area is about 7854 pixels. The tolerance of 100 allows for whole
    // pixels along the curved edge.
    EXPECT_NEAR(3.14159 * 2500, n, 100);

    // The outline crosses itself and winds twice around the middle. Alternate counts that as even
    // and leaves a hole, while winding only asks for a count other than zero and fills it.
    PointF star[5] = {PointF(50, 0), PointF(80, 100), PointF(0, 35), PointF(100, 35), PointF(20, 100)};
    Canvas a, w;
    a.graphics->FillPolygon(&blue, star, 5, FillModeAlternate);
    w.graphics->FillPolygon(&blue, star, 5, FillModeWinding);
    EXPECT_EQ(kWhite, a.At(50, 50));
    EXPECT_EQ(kBlue, w.At(50, 50));
}

TEST(GdiplusFill, HorizontalLineOneWideOnItsRow)
{
    Canvas c;
    Pen pen(Color(kBlue), 1);
    ASSERT_EQ(Ok, c.graphics->DrawLine(&pen, 10, 50, 60, 50));
    EXPECT_EQ(kBlue, c.At(30, 50));
    EXPECT_EQ(kWhite, c.At(30, 49));
    EXPECT_EQ(kWhite, c.At(30, 51));
}

TEST(GdiplusFill, PenWidthAndHairline)
{
    Canvas c;
    Pen wide(Color(kBlue), 9);
    c.graphics->DrawLine(&wide, 10, 50, 90, 50);
    int column = 0;
    // The column at x = 50 is far from both line ends, so the number of blue pixels in it is the
    // pen's width.
    for (int y = 0; y < 100; ++y)
        column += c.At(50, y) == kBlue;
    EXPECT_EQ(9, column);

    // Width 0 and widths below a device pixel draw one pixel wide, even scaled down.
    Canvas h;
    Pen zero(Color(kBlue), 0);
    // The line shrinks to x 10 to 90 at y = 20, where a scaled pen of width zero would vanish if
    // there were no minimum width.
    h.graphics->ScaleTransform(0.1f, 0.1f);
    h.graphics->DrawLine(&zero, 100, 200, 900, 200);
    column = 0;
    for (int y = 0; y < 100; ++y)
        column += h.At(50, y) == kBlue;
    EXPECT_EQ(1, column);
}

TEST(GdiplusFill, DashStylesLeaveGaps)
{
    // Dash is 3 on and 1 off, dot 1 on and 1 off, and dash-dot 3 on, 1 off, 1 on, 1 off, which
    // gives 3/4, 1/2 and 4/6. The units are pen widths, so at width 2 the patterns repeat every 8,
    // 4 and 12 pixels, and each fits into 240 a whole number of times.
    struct Case
    {
        DashStyle style;
        double on; // fraction of the line that is drawn
    } cases[] = {
        {DashStyleSolid, 1.0}, {DashStyleDash, 0.75}, {DashStyleDot, 0.5}, {DashStyleDashDot, 4.0 / 6}};
    for (const Case& k : cases)
    {
        Canvas c(240, 20);
        Pen pen(Color(kBlue), 2);
        pen.SetDashStyle(k.style);
        c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
        c.graphics->DrawLine(&pen, 0, 10, 240, 10);
        int drawn = 0;
        for (int x = 0; x < 240; ++x)
            drawn += c.At(x, 10) == kBlue;
        EXPECT_NEAR(k.on * 240, drawn, 3) << k.style;
    }
    // A custom pattern of 2 on, 3 off at width 1.
    Canvas c(100, 10);
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    Pen pen(Color(kBlue), 1);
    REAL pattern[] = {2, 3};
    pen.SetDashPattern(pattern, 2);
    EXPECT_EQ(DashStyleCustom, pen.GetDashStyle());
    // In this offset mode y = 5.5 is the middle of row 5, so the line covers just that row. The
    // pattern paints pixels 0 and 1, skips 2 to 4 and starts again at 5.
    c.graphics->DrawLine(&pen, 0.0f, 5.5f, 100.0f, 5.5f);
    EXPECT_EQ(kBlue, c.At(0, 5));
    EXPECT_EQ(kBlue, c.At(1, 5));
    EXPECT_EQ(kWhite, c.At(2, 5));
    EXPECT_EQ(kWhite, c.At(4, 5));
    EXPECT_EQ(kBlue, c.At(5, 5));
    // An offset of one pattern unit shifts the dashes back by the pen width.
    Canvas o(100, 10);
    o.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    // The line now starts one unit into the pattern: pixel 0 is the rest of the first dash, 1 to 3
    // are the gap and the next dash begins at 4.
    pen.SetDashOffset(1);
    o.graphics->DrawLine(&pen, 0.0f, 5.5f, 100.0f, 5.5f);
    EXPECT_EQ(kBlue, o.At(0, 5));
    EXPECT_EQ(kWhite, o.At(1, 5));
    EXPECT_EQ(kBlue, o.At(4, 5));
}

TEST(GdiplusFill, CapsExtendOrNot)
{
    struct Case
    {
        LineCap cap;
        bool beyondEnd;
        bool corner; // the corner of the square extension
    } cases[] = {{LineCapFlat, false, false},
                 {LineCapSquare, true, true},
                 {LineCapRound, true, false},
                 {LineCapTriangle, true, false}};
    for (const Case& k : cases)
    {
        Canvas c;
        c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
        Pen pen(Color(kBlue), 10);
        // Only the end gets the cap under test, so x = 8, just before the start at 10, must stay
        // white for every style.
        pen.SetLineCap(LineCapFlat, k.cap, DashCapFlat);
        c.graphics->DrawLine(&pen, 10, 50, 60, 50);
        EXPECT_EQ(k.beyondEnd, c.At(62, 50) == kBlue) << k.cap;
        // The square cap keeps the full 10 pixels of height out to x = 65 and so covers this
        // point. The triangle narrows towards its tip at x = 65 and is only about 3 pixels high
        // here.
        EXPECT_EQ(k.corner, c.At(63, 46) == kBlue) << k.cap;
        EXPECT_EQ(kWhite, c.At(8, 50)) << k.cap; // the start keeps its flat cap
    }
}

TEST(GdiplusFill, JoinsAtACorner)
{
    struct Case
    {
        LineJoin join;
        bool outerCorner;
    } cases[] = {{LineJoinMiter, true}, {LineJoinBevel, false}, {LineJoinRound, false}};
    for (const Case& k : cases)
    {
        Canvas c;
        c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
        Pen pen(Color(kBlue), 10);
        pen.SetLineJoin(k.join);
        // The path runs right and then down, so the outside of the bend is at the upper right. The
        // edges of the two 10-wide strokes would meet at (55, 45), and only the miter fills the
        // pixel just inside that point.
        PointF pts[3] = {PointF(20, 50), PointF(50, 50), PointF(50, 90)};
        c.graphics->DrawLines(&pen, pts, 3);
        EXPECT_EQ(k.outerCorner, c.At(54, 45) == kBlue) << k.join;
        EXPECT_EQ(kBlue, c.At(50, 50)) << k.join;
    }
}

TEST(GdiplusFill, InsetPenStaysInsideTheShape)
{
    Canvas center, inset;
    center.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    inset.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    Pen pen(Color(kBlue), 8);
    center.graphics->DrawRectangle(&pen, 20, 20, 60, 60);
    // A centred pen of width 8 covers x 16 to 24 along the left side, while an inset one covers 20
    // to 28. Pixel 17 therefore belongs only to the first, and 29 lies past the inner edge of the
    // second.
    pen.SetAlignment(PenAlignmentInset);
    inset.graphics->DrawRectangle(&pen, 20, 20, 60, 60);
    EXPECT_EQ(kBlue, center.At(17, 50));
    EXPECT_EQ(kWhite, inset.At(17, 50));
    EXPECT_EQ(kBlue, inset.At(21, 50));
    EXPECT_EQ(kBlue, inset.At(27, 50));
    EXPECT_EQ(kWhite, inset.At(29, 50));
}

TEST(GdiplusFill, WorldTransformOrdersAndRotation)
{
    Canvas c;
    SolidBrush red{Color(kRed)};
    c.graphics->TranslateTransform(50, 0);
    // The square 0 to 10 is doubled to 0 to 20 and then moved to 50 to 70, which makes 69 the last
    // red column.
    c.graphics->ScaleTransform(2, 2); // prepend: scale first, then move
    c.graphics->FillRectangle(&red, 0, 0, 10, 10);
    EXPECT_EQ(kRed, c.At(50, 0));
    EXPECT_EQ(kRed, c.At(69, 19));
    EXPECT_EQ(kWhite, c.At(70, 5));

    Canvas a(200, 100);
    a.graphics->TranslateTransform(50, 0);
    // Here the point is moved first and then doubled, so the square lands at x 100 to 120.
    a.graphics->ScaleTransform(2, 2, MatrixOrderAppend); // the move is scaled too
    a.graphics->FillRectangle(&red, 0, 0, 10, 10);
    EXPECT_EQ(kWhite, a.At(50, 5));
    EXPECT_EQ(kRed, a.At(100, 5));
    EXPECT_EQ(kWhite, a.At(99, 5));

    Canvas r;
    r.graphics->TranslateTransform(50, 50);
    // The turn comes first and the move second, mapping (x, y) to (50 - y, 50 + x). The 40x10 bar
    // becomes x 40 to 50 and y 50 to 90. The white probe (80, 55) is where the bar would lie
    // without the turn.
    r.graphics->RotateTransform(90);
    r.graphics->FillRectangle(&red, 0, 0, 40, 10);
    EXPECT_EQ(kRed, r.At(45, 80)); // x turned onto y
    EXPECT_EQ(kWhite, r.At(80, 55));

    Matrix m;
    r.graphics->GetTransform(&m);
    REAL e[6];
    m.GetElements(e);
    // Element 4 is the horizontal offset. The rotation was put in front of the move, so the offset
    // is still 50.
    EXPECT_EQ(50.0f, e[4]);
    EXPECT_EQ(Ok, r.graphics->ResetTransform());
    r.graphics->GetTransform(&m);
    EXPECT_TRUE(m.IsIdentity());
    EXPECT_EQ(InvalidParameter, r.graphics->SetTransform(nullptr));
}

TEST(GdiplusFill, PageUnitsScaleDrawing)
{
    Canvas c(200, 200);
    c.bitmap->SetResolution(96, 96);
    // The resolution is set before this Graphics is made from the bitmap, so one inch is 96 pixels
    // and half an inch 48.
    Graphics g(c.bitmap.get());
    ASSERT_EQ(Ok, g.SetPageUnit(UnitInch));
    SolidBrush red{Color(kRed)};
    g.FillRectangle(&red, 0.0f, 0.0f, 1.0f, 0.5f);
    EXPECT_EQ(96 * 48, c.Count(kRed));
    EXPECT_EQ(InvalidParameter, g.SetPageUnit(UnitWorld));
    g.SetPageUnit(UnitPixel);
    g.SetPageScale(2);
    PointF p(10, 10);
    // The page scale of 2 takes 10 to device 20. The way back below turns device 40 into 20, and
    // since no world transform is set, page and world coordinates are the same.
    g.TransformPoints(CoordinateSpaceDevice, CoordinateSpacePage, &p, 1);
    EXPECT_FLOAT_EQ(20.0f, p.X);
    Point q(40, 40);
    g.TransformPoints(CoordinateSpaceWorld, CoordinateSpaceDevice, &q, 1);
    EXPECT_EQ(20, q.X);
}

TEST(GdiplusFill, SmoothingBlendsEdges)
{
    Canvas aliased, smooth;
    SolidBrush black{Color(0xff000000)};
    smooth.graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    EXPECT_EQ(SmoothingModeAntiAlias, smooth.graphics->GetSmoothingMode());
    aliased.graphics->FillEllipse(&black, 10.3f, 10.3f, 70.0f, 70.0f);
    smooth.graphics->FillEllipse(&black, 10.3f, 10.3f, 70.0f, 70.0f);
    // Counts the pixels that are neither pure black nor pure white. Without smoothing there must
    // be none, while with it the partly covered pixels along the edge are blended.
    auto greys = [](Canvas& c)
    {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
            {
                ARGB v = c.At(x, y);
                n += v != 0xff000000 && v != 0xffffffff;
            }
        return n;
    };
    EXPECT_EQ(0, greys(aliased));
    EXPECT_GT(greys(smooth), 50);
}

TEST(GdiplusFill, CompositingModes)
{
    Canvas over, copy;
    // Over opaque white, alpha 128 leaves 127/255 of the background, so green ends near 127 and
    // the pixel stays opaque. Source copy stores the brush's own colour instead, alpha included.
    // The tolerances allow for rounding.
    SolidBrush half(Color(128, 255, 0, 0));
    over.graphics->FillRectangle(&half, 0, 0, 10, 10);
    copy.graphics->SetCompositingMode(CompositingModeSourceCopy);
    copy.graphics->FillRectangle(&half, 0, 0, 10, 10);
    Color o(over.At(5, 5)), s(copy.At(5, 5));
    EXPECT_EQ(255, o.GetA());
    EXPECT_NEAR(127, o.GetG(), 2);
    EXPECT_NEAR(128, s.GetA(), 1);
    EXPECT_EQ(255, s.GetR());
    EXPECT_EQ(0, s.GetG());
}

TEST(GdiplusFill, ClearKeepsAlphaAndRespectsClip)
{
    Canvas c;
    // Clear replaces pixels instead of blending: drawn over the opaque canvas, a half-transparent
    // colour would have left alpha at 255.
    c.graphics->Clear(Color(0x80102030));
    EXPECT_EQ(0x80, Color(c.At(3, 3)).GetA());
    c.graphics->SetClip(Rect(0, 0, 10, 10));
    // The second Clear reaches only the 10x10 clip, so (15, 5) keeps the earlier colour.
    c.graphics->Clear(Color(kRed));
    EXPECT_EQ(kRed, c.At(5, 5));
    EXPECT_NE(kRed, c.At(15, 5));
}

TEST(GdiplusFill, ArcsPiesAndCurves)
{
    Canvas c;
    SolidBrush red{Color(kRed)};
    Pen blue(Color(kBlue), 3);
    // A quarter pie in the lower-right quadrant of a circle centred at (50, 50).
    ASSERT_EQ(Ok, c.graphics->FillPie(&red, 10.0f, 10.0f, 80.0f, 80.0f, 0.0f, 90.0f));
    EXPECT_EQ(kRed, c.At(60, 60));
    EXPECT_EQ(kWhite, c.At(40, 60));
    EXPECT_EQ(kWhite, c.At(60, 40));
    // Angles run clockwise from the positive x axis because y points down. Starting at 180 and
    // sweeping 90 goes from the left end of the circle to its top, through (10, 50) and (50, 10),
    // and leaves the right side alone.
    ASSERT_EQ(Ok, c.graphics->DrawArc(&blue, 10.0f, 10.0f, 80.0f, 80.0f, 180.0f, 90.0f));
    EXPECT_EQ(kBlue, c.At(11, 50));
    EXPECT_EQ(kBlue, c.At(50, 11));
    EXPECT_NE(kBlue, c.At(89, 50));
    PointF pts[3] = {PointF(10, 95), PointF(50, 80), PointF(90, 95)};
    // The curve passes through the points it is given, so the middle one can be probed directly. A
    // single point makes no curve and is refused, as is an arc without width.
    ASSERT_EQ(Ok, c.graphics->DrawCurve(&blue, pts, 3));
    EXPECT_EQ(kBlue, c.At(50, 80));
    EXPECT_EQ(InvalidParameter, c.graphics->DrawCurve(&blue, pts, 1));
    EXPECT_EQ(InvalidParameter, c.graphics->DrawArc(&blue, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f, 90.0f));
}

TEST(GdiplusFill, ContainersNestTransforms)
{
    Canvas c;
    SolidBrush red{Color(kRed)};
    c.graphics->TranslateTransform(40, 40);
    // The container starts with an identity transform of its own while the outer move still
    // applies beneath it. Drawing at the origin therefore lands at (40, 40), although GetTransform
    // reports identity.
    GraphicsContainer box = c.graphics->BeginContainer();
    Matrix inner;
    c.graphics->GetTransform(&inner);
    EXPECT_TRUE(inner.IsIdentity());
    c.graphics->FillRectangle(&red, 0, 0, 10, 10); // still lands at (40, 40)
    // Ending the container brings back the outer transform, which the offset of 40 read below
    // confirms.
    c.graphics->EndContainer(box);
    EXPECT_EQ(kRed, c.At(45, 45));
    EXPECT_EQ(kWhite, c.At(5, 5));
    c.graphics->GetTransform(&inner);
    EXPECT_EQ(40.0f, inner.OffsetX());
}
