/*
 * Checks the geometry helpers with hand-computed results: angle folding and direction, turning and
 * rounding of points, rectangles, polygons and circles, and matrix and device-context conversions.
 * Angles are in radians except where a test works in degrees, and y grows downwards, so a positive
 * turn runs clockwise on screen. The device test builds up state on one drawing surface, so its
 * steps depend on their order. Two further tests feed values at the ends of the number ranges,
 * where the helpers must still give a defined answer.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "document/core/epgeometry.h"
#include "base/zsystem.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"


TEST(GeometryAngles, NormalisationTableHolds)
{
    // The ends of the ranges are not folded away: 360 stays 360 and -180 stays -180, while -360
    // becomes 360 and 720 becomes 0. Inside a turn the fold is plain: 190 - 360 = -170.
    struct Case
    {
        float (*fn)(float);
        float in, out;
    } cases[] = {
        {epNormalAngle360D, -360, 360}, {epNormalAngle360D, 720, 0},   {epNormalAngle360D, 360, 360},
        {epNormalAngle360D, -90, 270},  {epNormalAngle180D, 190, -170}, {epNormalAngle180D, -180, -180},
        {epNormalAngle180D, 90, 90},    {epNormalAngle180D, -190, 170},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.out, c.fn(c.in)) << c.in;
    // Two and a half half-turns less one full turn leave a quarter turn; the tolerance covers
    // float rounding of the constants.
    EXPECT_NEAR(3.1415927f / 2, epNormalAngle180P(3.1415927f * 2.5f), 1e-5);
}

// A turn between two sampled directions is folded by one turn at most: both ends of the range
// stay, and the double is rounded to float only after the fold.
TEST(GeometryAngles, FoldDegreesTakesOneTurnOffOrOn)
{
    // The value just above 180 shows why the order matters: as a float it would round to exactly
    // 180 and stay, but folded first it gives about -180. 540 loses one turn and lands on 180,
    // which is kept.
    const struct
    {
        double in;
        float out;
    } cases[] = {
        {190, -170},   {-190, 170},      {180, 180}, {-180, -180},
        {45.5, 45.5f}, {359.75, -0.25f}, {540, 180}, {180.0000001, (float)(180.0000001 - 360)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, epFoldDegrees(c.in)) << c.in;
}

TEST(GeometryAngles, ArcAnglesKeepOrSwapAndEqualMeansFullCircle)
{
    // Both angles are passed by reference and may be rewritten, so they are set again before each
    // call. With 1 the end is lifted by a turn: 0.5 becomes 0.5 + 2π and the sweep is 2π - 0.5.
    // With 0 the two are swapped, giving start 0.5, end 1.0 and sweep 0.5.
    double s = 1.0, e = 1.0;
    EXPECT_DOUBLE_EQ(EP_2PI, epNormalArcAngles(s, e, 1));
    s = 1.0, e = 0.5;
    EXPECT_NEAR(EP_2PI - 0.5, epNormalArcAngles(s, e, 1), 1e-12);
    EXPECT_NEAR(0.5 + EP_2PI, e, 1e-12);
    s = 1.0, e = 0.5;
    EXPECT_NEAR(0.5, epNormalArcAngles(s, e, 0), 1e-12);
    EXPECT_DOUBLE_EQ(0.5, s);
    EXPECT_DOUBLE_EQ(1.0, e);
}

// Angles from a damaged file (found by fuzzing): far apart, huge or not numbers at all. The
// arc still comes back at once, within one turn of its start, as the near ones always did.
TEST(GeometryAngles, ArcAnglesFarApartOrNotFiniteNormaliseAtOnce)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        // A positive sweep is the exact expected arc; -1 asks only for the general bounds. In the
        // last row the difference of the two angles overflows even a double, so it cannot simply
        // be subtracted.
        double start, end, sweep;
    } cases[] = {
        {7.2459801003788016e-07, -4.0567295087381912e+31, -1}, // -1: only within one turn
        {0.25, 1e9 * EP_2PI + 0.5, 0.25},
        {1e20, 2e20, -1},
        {0, nan, EP_2PI},
        {0, inf, EP_2PI},
        {-inf, 1.0, EP_2PI},
        {nan, nan, EP_2PI},
        {-1.7e308, 1.7e308, EP_2PI},
    };
    for (const Case& c : cases)
    {
        double s = c.start, e = c.end;
        const double d = epNormalArcAngles(s, e, 1);
        EXPECT_TRUE(std::isfinite(s) && std::isfinite(e)) << c.start << " " << c.end;
        // Equality is allowed although the sweep is positive: near 1e20 neighbouring doubles are
        // 16384 apart, so adding a turn to the start may not change it.
        EXPECT_GE(e, s) << c.start << " " << c.end;
        EXPECT_GT(d, 0) << c.start << " " << c.end;
        EXPECT_LE(d, EP_2PI) << c.start << " " << c.end;
        if (c.sweep > 0)
        {
            // At a billion turns a double resolves only about 1e-6 radians, hence the wide
            // tolerance.
            EXPECT_NEAR(d, c.sweep, 1e-5) << c.start << " " << c.end;
        }
    }
}

// Points across the whole coordinate range (found by fuzzing): their distance is taken in
// doubles, never as a 32-bit difference.
TEST(GeometryAngles, PointsAcrossTheWholeRangeGiveTheirAngles)
{
    // The x distance is 4294967295, which would wrap to -1 in 32 bits and point the angle the
    // opposite way.
    const zPoint left(INT32_MIN, 0), right(INT32_MAX, 0), low(0, INT32_MIN), high(0, INT32_MAX);
    EXPECT_DOUBLE_EQ(0, GetAngle_x(left, right, 0, 0));
    EXPECT_DOUBLE_EQ(EP_PI, GetAngle_x(right, left, 0, 0));
    EXPECT_DOUBLE_EQ(EP_PI_2, GetAngle_x(low, high, 0, 0));
    EXPECT_DOUBLE_EQ(EP_PI_2, GetAngle_y(left, right, 0, 0));
    EXPECT_DOUBLE_EQ(EP_PI, GetAngle_y(low, high, 0, 0));
    // Off both axes: the angle of the true direction, a quarter turn less an eighth.
    EXPECT_NEAR(EP_PI_2 / 2, GetAngle_x(zPoint(INT32_MIN, INT32_MIN), zPoint(INT32_MAX, INT32_MAX), 0, 0), 1e-9);
    // GetAngle_y starts at straight up, so the diagonal down to the right is a quarter turn plus
    // an eighth.
    EXPECT_NEAR(EP_PI_2 + EP_PI_2 / 2,
                GetAngle_y(zPoint(INT32_MIN, INT32_MIN), zPoint(INT32_MAX, INT32_MAX), 0, 0), 1e-9);
}

TEST(GeometryAngles, DirectedAnglesFollowScreenOrientation)
{
    // GetAngle_x counts from the positive x axis and GetAngle_y from straight up, both clockwise
    // on screen. The point (0, 10) lies below the origin, so the first gives π/2 for it.
    EXPECT_DOUBLE_EQ(0, GetAngle_x(0, 0, 10, 0));
    EXPECT_DOUBLE_EQ(EP_PI_2, GetAngle_x(0, 0, 0, 10));
    EXPECT_DOUBLE_EQ(EP_PI_3_2, GetAngle_x(0, 0, 0, -10));
    EXPECT_DOUBLE_EQ(EP_PI, GetAngle_x(0, 0, -10, 0));
    EXPECT_DOUBLE_EQ(0, GetAngle_y(0, 0, 0, -10));
    EXPECT_DOUBLE_EQ(EP_PI_2, GetAngle_y(0, 0, 10, 0));
    EXPECT_NEAR(EP_2PI - EP_PI / 4, GetAngle_x(0, 0, 10, -10), 1e-9);

    zPoint o(0, 0);
    // For coinciding points there is no direction, and the last argument selects π in place of 0.
    // For distinct points the third argument turns a zero angle into a full turn, as the (5, 0)
    // case shows.
    EXPECT_DOUBLE_EQ(0, GetAngle_x(o, o, 0, 0));
    EXPECT_DOUBLE_EQ(EP_PI, GetAngle_x(o, o, 0, 1));
    EXPECT_DOUBLE_EQ(EP_PI, GetAngle_x(o, o, 1, 1));
    EXPECT_DOUBLE_EQ(EP_2PI, GetAngle_x(o, zPoint(5, 0), 1, 0));
    EXPECT_DOUBLE_EQ(EP_PI, GetAngle_y(o, zPoint(0, 5), 0, 0));
    EXPECT_DOUBLE_EQ(EP_PI_3_2, GetAngle_y(o, zPoint(-5, 0), 0, 0));
    EXPECT_FLOAT_EQ(3.1415927f, GetAngle_y(Gdiplus::PointF(0, 0), Gdiplus::PointF(0, 4)));
}

TEST(GeometryAngles, AngleAtVertexResolvesTheHalfTurn)
{
    zPoint v(0, 0), a(10, 0), b(0, 10);
    // The angle is directed from the second point to the third, so swapping them gives the rest of
    // the turn: 2π - π/2 = 3π/2.
    EXPECT_NEAR(EP_PI_2, epGetAngle(v, a, b), 1e-9);
    EXPECT_NEAR(EP_PI_3_2, epGetAngle(v, b, a), 1e-9);
    EXPECT_NEAR(EP_PI / 4, epGetAngle(v, a, zPoint(10, 10)), 1e-9);
    EXPECT_NEAR(EP_PI_2, GetAngle(v, a, b), 1e-12);
    // The result is in tenths of a degree with the sign reversed: π is 180 degrees, hence -1800.
    EXPECT_EQ(-1800, Escapement(EP_PI));
}

TEST(GeometryAngles, MatrixRotationInDegrees)
{
    Gdiplus::Matrix m;
    EXPECT_DOUBLE_EQ(0, epCalcAngle(&m));
    m.Rotate(30);
    EXPECT_NEAR(30, epCalcAngle(&m), 1e-3);
}

TEST(GeometryPoints, RotationConvertsAsDocumented)
{
    POINT out;
    Rotate(EP_PI_2, zPoint(0, 0), zPoint(10, 0), &out);
    EXPECT_EQ(0, out.x);
    EXPECT_EQ(10, out.y);
    // 10·cos(1) = 5.403, 10·sin(1) = 8.414: truncation and rounding differ on y.
    epRotate(1.0, zPoint(0, 0), zPoint(10, 0), &out);
    EXPECT_EQ(5, out.x);
    EXPECT_EQ(8, out.y);
    Rotate(1.0, zPoint(0, 0), zPoint(10, 0), &out);
    EXPECT_EQ(8, out.y);
    Rotate(2.0, zPoint(0, 0), zPoint(10, 0), &out);
    EXPECT_EQ(-4, out.x);  // 10·cos 2 = -4.16
    // This overload turns the point in place and keeps doubles, so the result carries a tiny error
    // and is compared with a tolerance.
    tag_POINTD d{1, 0};
    Rotate(EP_PI, tag_POINTD{0, 0}, d);
    EXPECT_NEAR(-1, d.x, 1e-12);
}

TEST(GeometryPoints, RoundingDistancesAndLines)
{
    // Fits adding a half and cutting toward zero: -1.7 + 0.5 = -1.2 gives -1, and 2.5 + 0.5 gives
    // 3. epRoundCoord differs here, as it rounds halves away from zero on both sides.
    POINT r = RoundPt(tag_POINTD{-1.7, 2.5});
    EXPECT_EQ(-1, r.x);
    EXPECT_EQ(3, r.y);
    POINT a{0, 0}, b{10, 0};
    // Shortening by more than the length of 10 stops at the first point instead of running past
    // it; shortening by 4 leaves x = 6.
    POINT c = CtrurtailPoint2(a, b, 50);
    EXPECT_EQ(0, c.x);
    EXPECT_EQ(0, c.y);
    c = CtrurtailPoint2(a, b, 4);
    EXPECT_EQ(6, c.x);
    EXPECT_EQ(5, distance(zPoint(0, 0), zPoint(3, 4)));
    EXPECT_EQ(2, distance(1.5, 0.0));
    POINT e = epExtendLine(a, b, 5);
    EXPECT_EQ(15, e.x);
    // The extension follows the direction from the first point to the second, here upwards, so y
    // goes below zero.
    e = epExtendLine(POINT{0, 10}, POINT{0, 0}, 5);
    EXPECT_EQ(-5, e.y);
    // With one argument this is the document's own squaring overload, and NaN must pass through
    // it.
    EXPECT_TRUE(std::isnan(pow(std::nan(""))));
    EXPECT_DOUBLE_EQ(9, pow(-3.0));
}

TEST(GeometryRects, BoundsContainmentAndPolygon)
{
    RECT rc{0, 0, 10, 10};
    // Shared edges count as contained. In the next call the first rectangle starts at 0, left of
    // the second at 1, so it is not inside.
    EXPECT_EQ(1, RectInRect(&rc, &rc));
    RECT big{1, 0, 10, 10};
    EXPECT_EQ(0, RectInRect(&rc, &big));
    POINT sq[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case
    {
        zPoint p;
        int inside;
    } cases[] = {{zPoint(5, 5), 1}, {zPoint(15, 5), 0}, {zPoint(5, 0), 1}, {zPoint(5, 10), 0}};
    // The top edge belongs to the polygon and the bottom edge does not, so a point on a border
    // between two stacked shapes is claimed by one of them.
    for (const Case& c : cases) EXPECT_EQ(c.inside, epIsPtInGon(c.p, sq, 4)) << c.p.x << "," << c.p.y;
    POINT pts[3] = {{4, 9}, {-2, 3}, {7, -1}};
    RECT bound = GetRectByPoints(pts, 3);
    EXPECT_EQ(-2, bound.left);
    EXPECT_EQ(-1, bound.top);
    EXPECT_EQ(7, bound.right);
    EXPECT_EQ(9, bound.bottom);
    // The offset is the distance to the nearest edge on each axis and has no sign: -3 is 3 left of
    // 0, and 14 is 4 below 10.
    zSize off = PtToRectOffset(zPoint(-3, 14), &rc);
    EXPECT_EQ(3, off.cx);
    EXPECT_EQ(4, off.cy);
}

TEST(GeometryRects, EnclosingCircle)
{
    POINT two[2] = {{0, 0}, {10, 0}};
    CIRCLE c = GetFullCircle(two, 2);
    EXPECT_EQ(5, c.x);
    EXPECT_EQ(0, c.y);
    EXPECT_EQ(5, c.r);
    POINT one[1] = {{3, 4}};
    c = GetFullCircle(one, 1);
    EXPECT_EQ(3, c.x);
    EXPECT_EQ(0, c.r);
    // Three collinear points.
    POINT line[3] = {{0, 0}, {1, 0}, {10, 0}};
    // Points on one line have no circle through all three, so the widest pair decides: centre 5
    // and radius 5.
    c = GetFullCircle(line, 3);
    EXPECT_EQ(5, c.x);
    EXPECT_EQ(0, c.y);
    EXPECT_EQ(5, c.r);
    POINT tri[3] = {{0, 0}, {3, 0}, {30, 1}};
    c = GetFullCircle(tri, 3);
    // A nearly flat triangle checks only that every corner is covered, since centre and radius are
    // whole numbers.
    for (const POINT& p : tri) EXPECT_LE(distance(zPoint(c.x, c.y), zPoint(p.x, p.y)), c.r);
}

TEST(GeometryUnits, MillimetresAndMatrices)
{
    EXPECT_EQ(959, MilToPix(254, 96));
    Gdiplus::Matrix m(2, 0, 0, 2, 10, 0);
    Gdiplus::PointF p(30, 4);
    // Inverting takes off the shift and then the scale: (30 - 10) / 2 = 10. A matrix without an
    // inverse returns 0 and leaves the point as it was.
    EXPECT_EQ(1, epInvertPoints(&m, &p, 1));
    EXPECT_FLOAT_EQ(10, p.X);
    Gdiplus::Matrix singular(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(0, epInvertPoints(&singular, &p, 1));
    EXPECT_FLOAT_EQ(10, p.X);
    RECT rc{0, 0, 10, 20};
    epTransfromRect(&rc, &m);
    EXPECT_EQ(10, rc.left);
    EXPECT_EQ(30, rc.right);
    EXPECT_EQ(40, rc.bottom);
    Gdiplus::Matrix copy;
    epCloneMatrix(&copy, &m);
    EXPECT_FLOAT_EQ(10, copy.OffsetX());
    // Cloning from null resets the target to identity, so the shift copied just before must be
    // gone.
    epCloneMatrix(&copy, nullptr);
    EXPECT_TRUE(copy.IsIdentity());
}

TEST(GeometryUnits, DeviceTransformsAndScreenFactors)
{
    testsupport::DibSurface surface(20, 20);
    eg_gui::GDC dc(surface.dc());
    epResetDeviceTransform(&dc); // compatible mode: nothing to reset
    EXPECT_NE(GM_ADVANCED, ::GetGraphicsMode(surface.dc()));
    Gdiplus::Matrix m(2, 0, 0, 3, 5, 7);
    // GDI accepts a world transform only in advanced graphics mode, so the call has to switch the
    // mode first.
    epModifyDeviceTransfrom(&dc, &m);
    EXPECT_EQ(GM_ADVANCED, ::GetGraphicsMode(surface.dc()));
    Gdiplus::Matrix shift(1, 0, 0, 1, 1, 1);
    epModifyDeviceTransfrom(&dc, &shift); // on the left: the shift is scaled
    XFORM x;
    ASSERT_TRUE(::GetWorldTransform(surface.dc(), &x));
    EXPECT_FLOAT_EQ(2, x.eM11);
    EXPECT_FLOAT_EQ(3, x.eM22);
    // The shift of (1, 1) passes through the scale already set: 5 + 1·2 = 7 and 7 + 1·3 = 10.
    EXPECT_FLOAT_EQ(7, x.eDx);
    EXPECT_FLOAT_EQ(10, x.eDy);

    ::SetMapMode(surface.dc(), MM_ANISOTROPIC);
    // The returned value is the saved state of the context and must go back to RestoreDC, which
    // brings the old map mode back below.
    const int saved = epResetDevice(&dc, 4, 6);
    EXPECT_GT(saved, 0);
    ASSERT_TRUE(::GetWorldTransform(surface.dc(), &x));
    EXPECT_FLOAT_EQ(1, x.eM11);
    EXPECT_FLOAT_EQ(0, x.eDx);
    EXPECT_EQ(MM_TEXT, ::GetMapMode(surface.dc()));
    POINT org;
    ::GetViewportOrgEx(surface.dc(), &org);
    EXPECT_EQ(4, org.x);
    EXPECT_EQ(6, org.y);
    dc.RestoreDC(saved);
    EXPECT_EQ(MM_ANISOTROPIC, ::GetMapMode(surface.dc()));

    SIZE s{100, 50};
    epPixelToGDI(surface.dc(), s);
    const int hs = ::GetDeviceCaps(surface.dc(), HORZSIZE), hr = ::GetDeviceCaps(surface.dc(), HORZRES);
    const int vs = ::GetDeviceCaps(surface.dc(), VERTSIZE), vr = ::GetDeviceCaps(surface.dc(), VERTRES);
    // Device size is in millimetres, so the extra factor of 100 gives hundredths of a millimetre;
    // the integer division cuts and then one unit is added.
    EXPECT_EQ(hs * 100 * 100 / hr + 1, s.cx);
    EXPECT_EQ(vs * 50 * 100 / vr + 1, s.cy);

    EXPECT_EQ(zApiGetDIP() * 2500 / 96, epGetMaxViewScale());
    HDC screen = ::GetDC(nullptr);
    // The factor is a whole percentage, cut before it is applied: at 144 dots per inch it is 150,
    // and 96 becomes 144.
    const int factor = ::GetDeviceCaps(screen, LOGPIXELSY) * 100 / 96;
    ::ReleaseDC(nullptr, screen);
    POINT pts[2] = {{96, -48}, {7, 0}};
    epAdjustPixels(pts, 2);
    EXPECT_EQ(96 * factor / 100, pts[0].x);
    EXPECT_EQ(-48 * factor / 100, pts[0].y);
}

// Coordinates at the ends of the 32-bit range and angles no drawing has (a damaged file gives
// them): every result is defined, out-of-range conversions give 0x80000000 as x86 always did.
TEST(GeometryPoints, ExtremeValuesAreDefined)
{
    const LONG lo = INT32_MIN, hi = INT32_MAX;
    const float nan = std::nanf("");
    EXPECT_TRUE(std::isnan(epNormalAngle360D(nan)));
    // At 1e30 taking off 360 does not change a float at all, so repeated subtraction would never
    // end.
    EXPECT_TRUE(std::isfinite(epNormalAngle360D(1e30f)));
    EXPECT_TRUE(std::isfinite(epNormalAngle180P(-1e30f)));
    POINT out;
    // These two calls have no expected value; they run with coordinate differences that do not fit
    // in 32 bits.
    epRotate(EP_PI, zPoint(hi, hi), zPoint(lo, lo), &out);
    Rotate(EP_PI, zPoint(hi, hi), zPoint(lo, lo), &out);
    EXPECT_EQ(lo, RoundPt(tag_POINTD{1e30, -1e30}).x);
    EXPECT_EQ(lo, RoundPt(tag_POINTD{std::nan(""), 0}).x);
    EXPECT_EQ(lo, distance(zPoint(lo, lo), zPoint(hi, hi)));
    EXPECT_EQ(hi / 2, distance(zPoint(0, 0), zPoint(hi / 2, 0)));
    // The two ends add up to -1, so the middle is -0.5 and is cut to 0.
    POINT m = epGetMidpoint(POINT{lo, lo}, POINT{hi, hi}, 0.5);
    EXPECT_EQ(0, m.x);
    EXPECT_EQ(lo, epExtendLine(POINT{0, 0}, POINT{hi, 0}, hi).x);
    EXPECT_EQ(lo, MilToPix(hi, 600));
    EXPECT_EQ(236220, MilToPix(10000, 600));
    POINT far[3] = {{lo, lo}, {hi, lo}, {0, hi}};
    CIRCLE c = GetFullCircle(far, 3);
    EXPECT_EQ(c.x, GetFullCircle(far, 3).x);
    POINT pair[2] = {{hi, hi}, {hi - 10, hi - 10}};
    c = GetFullCircle(pair, 2);
    // The sum of the two coordinates exceeds 32 bits although their middle, hi - 5, fits.
    EXPECT_EQ(hi - 5, c.x);
    POINT square[4] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    EXPECT_EQ(1, epIsPtInGon(zPoint(0, 0), square, 4));
}

// The kernels' rounding of one coordinate: halves away from zero, either zero to 0, NaN to 0 and
// everything at or beyond the 32-bit range held at its ends.
TEST(GeometryPoints, CoordinateRoundingTable)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        // 0.49999997 lies just below a half: adding 0.5 in float arithmetic would reach 1 and give
        // the wrong side. At the top, 2147483646.5 still rounds up to the last valid value.
        double v;
        LONG want;
    } cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.49999997, 0},
        {-0.49999997, 0},
        {0.5, 1},
        {-0.5, -1},
        {1.5, 2},
        {-1.5, -2},
        {2.4999, 2},
        {-2.4999, -2},
        {1e-300, 0},
        {-1e-300, 0},
        {2147483646.4, 2147483646},
        {2147483646.5, 2147483647},
        {2147483647.0, INT32_MAX},
        {-2147483647.5, INT32_MIN},
        {-2147483648.0, INT32_MIN},
        {1e30, INT32_MAX},
        {-1e30, INT32_MIN},
        {inf, INT32_MAX},
        {-inf, INT32_MIN},
        {std::nan(""), 0},
        {-std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.want, epRoundCoord(c.v)) << c.v;
    const POINT p = ptftopt(Gdiplus::PointF(-3.5f, 7.5f));
    EXPECT_EQ(-4, p.x);
    EXPECT_EQ(8, p.y);
}
