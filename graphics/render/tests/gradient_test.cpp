// Software gradients: the linear row painter, the path gradient's colour table and its
// radial, conic and side-distance painters, tiling, and the painting entry points.
#include <gtest/gtest.h>

#include "graphics/render/egbitmapdata.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/tests/gravlin_test_util.h"

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using namespace eg_gi;
using gravlin_test::blue;
using gravlin_test::green;
using gravlin_test::kBlack;
using gravlin_test::kBlue;
using gravlin_test::kRed;
using gravlin_test::kWhite;
using gravlin_test::read_pixel;
using gravlin_test::red;

namespace
{

// Every pixel starts at 0x12345678, a colour these tests do not expect, so a pixel the painter
// skips shows up as a mismatch instead of passing as black or zero. The buffer is packed, width *
// 4 bytes a row, which is the layout fill_buffer is given here since it takes no stride.
std::vector<DWORD> linear_row(eg_linear_brush& brush, UINT width, UINT height = 1)
{
    std::vector<DWORD> pixels((size_t)width * height, 0x12345678);
    brush.fill_buffer(width, height, (BYTE*)pixels.data());
    return pixels;
}

// A path gradient painted whole into a W x H block; pixels as ARGB words.
struct Painted
{
    std::vector<DWORD> pixels;
    UINT width = 0, height = 0;
    // Row-major lookup without a bounds check: x must stay below width and y below height. The
    // cast to size_t comes before the multiplication.
    DWORD at(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

// Paints through get_bitmap rather than fill_buffer, so the result goes through the block's stride
// and row direction. A refused paint is reported but does not stop the caller, which then compares
// against zeroed pixels.
Painted paint_bitmap(eg_gradient_brush& brush, UINT width, UINT height)
{
    Painted p;
    p.width = width;
    p.height = height;
    // The vector must have its final size before its address goes into the block, because the
    // block paints straight into this memory. The last argument, 0, makes row 0 the top row, which
    // Painted::at relies on.
    p.pixels.assign((size_t)width * height, 0);
    eg_bitmap_data block(width, height, width * 4, (BYTE*)p.pixels.data(), 0);
    EXPECT_EQ(1, brush.get_bitmap(&block));
    return p;
}

// The edge colour sits at stop position 0 and the centre colour at position 1. The colour table
// runs the other way: index 0 is the centre and index 1024 the edge. With the default colours, red
// therefore rises with the distance from the centre, and many tests below use the red channel as a
// measure of distance.
eg_gradient_brush two_stop(egGradientMode mode, Gdiplus::RectF rect, DWORD edge = kRed, DWORD centre = kBlue)
{
    ES_GRADIENT_STOP stops[2] = {{0.0f, edge}, {1.0f, centre}};
    return eg_gradient_brush(stops, 2, mode, rect);
}
} // namespace

// ---------------------------------------------------------------------------------------------

TEST(GravlinLinearGradient, TenPixelRowBlackToWhite)
{
    eg_linear_brush brush(kBlack, kWhite, 0.0f, Gdiplus::RectF(0, 0, 10, 1));
    std::vector<DWORD> row = linear_row(brush, 10);
    // The step is 255 * 256 / 11 = 5934 in 8-bit fixed point.
    EXPECT_EQ(kBlack, row[0]);
    // The width is divided by 11, not 10, so the row stops one step short of white: pixel 9 is 9 *
    // 5934 / 256 = 208, and the full end colour is not reached inside the row.
    for (int k = 0; k < 10; k++)
    {
        // Integer division drops the fraction as the painter does: k = 1 gives 5934 / 256 = 23 and
        // k = 2 gives 11868 / 256 = 46.
        int expected = k * 5934 / 256;
        EXPECT_EQ(expected, red(row[k])) << k;
        EXPECT_EQ(expected, green(row[k])) << k;
        EXPECT_EQ(expected, blue(row[k])) << k;
        EXPECT_EQ(255, gravlin_test::alpha(row[k])) << k;
        EXPECT_NE(kWhite, row[k]);
    }
    EXPECT_EQ(208, red(row[9]));
}

// With 20 pixels the stops at 0.25, 0.5 and 0.75 fall on pixels 5, 10 and 15. Pixels before the
// first stop hold its colour, and those from the last stop on hold the last colour.
TEST(GravlinLinearGradient, EndsTakeTheOuterStopColoursAndRowsAreCopied)
{
    ES_GRADIENT_STOP stops[3] = {{0.25f, kRed}, {0.5f, kWhite}, {0.75f, kBlue}};
    eg_linear_brush brush(Gdiplus::RectF(0, 0, 20, 3), stops, 3);
    std::vector<DWORD> px = linear_row(brush, 20, 3);
    for (int x = 0; x < 5; x++)
        EXPECT_EQ(kRed, px[x]) << x;
    // Pixels 5..9 run from red toward white; pixel 10 starts the next segment at white.
    EXPECT_EQ(kRed, px[5]);
    EXPECT_EQ(kWhite, px[10]);
    for (int x = 15; x < 20; x++)
        EXPECT_EQ(kBlue, px[x]) << x;
    // The gradient varies only across the row, so rows 1 and 2 must equal row 0 pixel for pixel.
    for (int y = 1; y < 3; y++)
        for (int x = 0; x < 20; x++)
            EXPECT_EQ(px[x], px[(size_t)y * 20 + x]);
}

// The linear painter writes stop colours as they are, whatever the brush settings say. The path
// gradient differs: its table turns the same 0x80FF8000 into 0x80804000 once premultiplying is on.
TEST(GravlinLinearGradient, StopColoursAreWrittenWithoutTransparencyOrPremultiplying)
{
    eg_linear_brush brush(0x80FF8000, 0x80FF8000, 0.0f, Gdiplus::RectF(0, 0, 4, 1));
    brush.set_transparency(10);
    brush.setas_premultiplelied(1);
    for (DWORD c : linear_row(brush, 4))
        EXPECT_EQ(0x80FF8000u, c);
}

TEST(GravlinLinearGradient, BlendFactorsBetweenEndColours)
{
    eg_linear_brush brush(kBlack, kWhite, 0.0f, Gdiplus::RectF(0, 0, 100, 10));
    const float factors[3] = {0.0f, 0.5f, 1.0f}, positions[3] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(1, brush.set_bolend(factors, positions, 3));
    ASSERT_EQ(3, brush.get_stop_count());
    // A factor of 0.5 between 0 and 255 gives 127.5, which is cut to 0x7F, not rounded up to 0x80.
    // Alpha is 255 at both ends and stays there.
    EXPECT_EQ(0xFF7F7F7Fu, brush.get_stops()[1].color);
    EXPECT_EQ(0.5f, brush.get_stops()[1].position);
    // One entry is too few for a gradient. Both setters answer 0 for it and must leave the three
    // earlier stops in place, which the count at the end confirms.
    EXPECT_EQ(0, brush.set_bolend(factors, positions, 1));
    const DWORD colors[1] = {kRed};
    EXPECT_EQ(0, brush.set_interpolation_colors(colors, positions, 1));
    EXPECT_EQ(3, brush.get_stop_count());
}

TEST(GravlinLinearGradient, LineEndPointsAndTransformByAngle)
{
    eg_linear_brush flat(kBlack, kWhite, 0.0f, Gdiplus::RectF(10, 20, 200, 100));
    Gdiplus::PointF s, e;
    // At 0 degrees the line crosses the rectangle at half its height: x runs from 10 to 10 + 200 =
    // 210, and y is 20 + 100 / 2 = 70 at both ends.
    flat.get_start_end_point(&s, &e);
    EXPECT_FLOAT_EQ(10, s.X);
    EXPECT_FLOAT_EQ(70, s.Y);
    EXPECT_FLOAT_EQ(210, e.X);
    EXPECT_FLOAT_EQ(70, e.Y);
    EXPECT_TRUE(flat.get_transform_matrix()->IsIdentity());

    eg_linear_brush turned(kBlack, kWhite, 90.0f, Gdiplus::RectF(0, 0, 200, 100));
    turned.get_start_end_point(&s, &e);
    // Half extent along the direction is 50: the line runs from the top middle to the bottom.
    EXPECT_NEAR(100, s.X, 1e-3);
    EXPECT_NEAR(0, s.Y, 1e-3);
    EXPECT_NEAR(100, e.X, 1e-3);
    EXPECT_NEAR(100, e.Y, 1e-3);
    // Rotated by 90 degrees about the centre and scaled by 50 / 100.
    Gdiplus::REAL m[6];
    turned.get_transform_matrix()->GetElements(m);
    EXPECT_NEAR(0, m[0], 1e-5);
    EXPECT_NEAR(0.5, m[1], 1e-5);
    EXPECT_NEAR(-0.5, m[2], 1e-5);
    EXPECT_NEAR(0, m[3], 1e-5);
    // The matrix must keep the rectangle's centre fixed, so its offsets have to undo what rotation
    // and scaling do to that point. Here 50 * -0.5 moves x to -25, and an offset of 125 brings it
    // back to 100.
    Gdiplus::PointF centre(100, 50);
    turned.get_transform_matrix()->TransformPoints(&centre, 1);
    EXPECT_NEAR(100, centre.X, 1e-3);
    EXPECT_NEAR(50, centre.Y, 1e-3);
}

// Clone is not the same as copying: it carries over what defines the gradient and starts with
// default transparency (255) and no premultiplying.
TEST(GravlinLinearGradient, CloneKeepsStopsTransformWrapButNotTransparency)
{
    eg_linear_brush brush(kRed, kBlue, 30.0f, Gdiplus::RectF(0, 0, 50, 20));
    const DWORD colors[3] = {kRed, kWhite, kBlue};
    const float positions[3] = {0, 0.3f, 1};
    brush.set_interpolation_colors(colors, positions, 3);
    brush.set_wrapmode(2);
    brush.set_transparency(77);
    brush.setas_premultiplelied(1);
    Gdiplus::Matrix m(2, 0, 0, 3, 4, 5);
    // Set after construction, this matrix takes the place of the one the 30 degree angle produced,
    // and the clone must carry this one.
    brush.set_transfrom(&m);
    // The caller owns what Clone returns, so it goes straight into a unique_ptr.
    std::unique_ptr<eg_brush> clone(brush.Clone());
    auto* c = static_cast<eg_linear_brush*>(clone.get());
    EXPECT_EQ(egBrushLinearGradient, c->get_brush_type());
    EXPECT_EQ(3, c->get_stop_count());
    EXPECT_EQ(kWhite, c->get_stops()[1].color);
    EXPECT_EQ(2, c->get_wrapmode());
    EXPECT_EQ(255, c->get_transparency());
    EXPECT_EQ(0, c->is_premultiplied());
    EXPECT_TRUE(c->get_transform_matrix()->Equals(&m));
}

// ---------------------------------------------------------------------------------------------

TEST(GravlinPathGradient, ColourTableRunsFromCentreToEdge)
{
    // The table has 1025 entries, 0 to 1024 inclusive, so both end colours have an exact place.
    // Loops over it must use <= 1024.
    eg_gradient_brush brush = two_stop(egGradientRadial, Gdiplus::RectF(0, 0, 10, 10));
    const DWORD* table = brush.get_color_table();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(kBlue, table[0]);
    EXPECT_EQ(kRed, table[1024]);
    // Red rises and blue falls monotonically from the centre outwards.
    for (int i = 1; i <= 1024; i++)
    {
        EXPECT_GE(red(table[i]), red(table[i - 1])) << i;
        EXPECT_LE(blue(table[i]), blue(table[i - 1])) << i;
    }
    // Halfway through the table the red channel is about 255 / 2; the tolerance of 1 leaves the
    // rounding of the interpolation open.
    EXPECT_NEAR(128, red(table[512]), 1);
}

// A single stop has no second colour to blend with, so its position (0.4) has no effect and the
// table is one flat colour.
TEST(GravlinPathGradient, OneStopFillsTheWholeTable)
{
    ES_GRADIENT_STOP stop = {0.4f, 0xFF123456};
    eg_gradient_brush brush(&stop, 1, egGradientRadial, Gdiplus::RectF(0, 0, 10, 10));
    const DWORD* table = brush.get_color_table();
    ASSERT_NE(nullptr, table);
    for (int i = 0; i <= 1024; i++)
        EXPECT_EQ(0xFF123456u, table[i]) << i;
}

TEST(GravlinPathGradient, TableIsPremultipliedOnRequestAndRebuiltWhenStopsChange)
{
    eg_gradient_brush brush =
        two_stop(egGradientRadial, Gdiplus::RectF(0, 0, 10, 10), 0x80FF8000, 0x80FF8000);
    brush.setas_premultiplelied(1);
    // Premultiplying scales each colour channel by alpha 128 / 255: 0xFF becomes 0x80, 0x80
    // becomes 0x40, and alpha stays 0x80. Both stops are equal, so any index would do. Reading the
    // table here also makes sure it exists before the stops change.
    EXPECT_EQ(0x80804000u, brush.get_color_table()[500]);
    const DWORD colors[2] = {kWhite, kWhite};
    const float positions[2] = {0, 1};
    // The table fetched above now belongs to old colours. Changing the stops must cause it to be
    // rebuilt, or index 500 would still show the premultiplied orange.
    brush.set_interpolation_colors(colors, positions, 2);
    EXPECT_EQ(kWhite, brush.get_color_table()[500]);
}

TEST(GravlinPathGradient, StopPositionsOutsideRangeOrDecreasingAreHeld)
{
    // Positions are forced into 0..1 and may not fall below the one before: -3 becomes 0, 0.2 is
    // raised to 0.8, and 7 becomes 1. Two stops then share 0.8, which gives a hard change of
    // colour and a segment of zero length that must not cause a division by zero.
    ES_GRADIENT_STOP stops[4] = {{-3.0f, kRed}, {0.8f, kWhite}, {0.2f, kBlack}, {7.0f, kBlue}};
    eg_gradient_brush brush(stops, 4, egGradientRectangle, Gdiplus::RectF(0, 0, 40, 40));
    const DWORD* table = brush.get_color_table();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(kBlue, table[0]);
    EXPECT_EQ(kRed, table[1024]);
    Painted p = paint_bitmap(brush, 40, 40);
    // The corner lies a full 1024 units from the centre, so the rectangle mode reads the last
    // table entry, the colour of the first stop.
    EXPECT_EQ(table[1024], p.at(0, 0));

    // Held to 0, 0.8, 0.8, 1: red to white over eight pixels, then black toward blue.
    eg_linear_brush linear(Gdiplus::RectF(0, 0, 10, 1), stops, 4);
    std::vector<DWORD> row = linear_row(linear, 10);
    EXPECT_EQ(kRed, row[0]);
    EXPECT_EQ(kBlack, row[8]);
    // The last segment covers pixels 8 and 9, so its step is 255 * 256 / 3 = 21760, and one step
    // from black gives blue 21760 / 256 = 85, or 0x55.
    EXPECT_EQ(0xFF000055u, row[9]);
}

TEST(GravlinPathGradient, WithoutStopsNothingIsPainted)
{
    eg_gradient_brush brush(egGradientRadial, Gdiplus::RectF(0, 0, 8, 8));
    EXPECT_EQ(nullptr, brush.get_color_table());
    // The fill value is neither zero nor a gradient colour, so an untouched buffer can be told
    // from one that was cleared.
    std::vector<DWORD> pixels(64, 0xDEADBEEF);
    brush.fill_buffer(8, 8, (BYTE*)pixels.data());
    for (DWORD c : pixels)
        EXPECT_EQ(0xDEADBEEFu, c);
    eg_bitmap_data block(8, 8, 32, (BYTE*)pixels.data(), 0);
    // fill_buffer has no result to report failure with, while get_bitmap and get_gradient_map
    // answer 0 when there is no table to paint from.
    EXPECT_EQ(0, brush.get_bitmap(&block));
    Gdiplus::Matrix identity;
    EXPECT_EQ(0, brush.get_gradient_map(identity, &block));
}

TEST(GravlinPathGradient, CenteredRadialMatchesTheFixedPointWalk)
{
    eg_gradient_brush brush = two_stop(egGradientRadial, Gdiplus::RectF(0, 0, 64, 64));
    const DWORD* table = brush.get_color_table();
    Painted p = paint_bitmap(brush, 64, 64);
    // Unit space is 32 units a pixel; the row walk steps (992 + 1024) * 256 / 64 per pixel, so
    // pixel 32 of row 32 lands 16 units left of the centre.
    EXPECT_EQ(table[16], p.at(32, 32));
    // The radial painter's last index is 1023, not 1024. The corner is about 1448 units from the
    // centre, beyond the circle's radius of 1024, and is held at that index.
    EXPECT_EQ(table[1023], p.at(0, 0));
    EXPECT_EQ(table[1023], p.at(63, 63));
    // On the inscribed circle's edge at the middle of the left side.
    EXPECT_EQ(table[1023], p.at(0, 32));
}

TEST(GravlinPathGradient, EnlargedRadialReachesTheEdgeColourOnlyAtCorners)
{
    eg_gradient_brush inscribed = two_stop(egGradientRadial, Gdiplus::RectF(0, 0, 64, 64));
    eg_gradient_brush enlarged = two_stop(egGradientRadialEnlarged, Gdiplus::RectF(0, 0, 64, 64));
    // Both brushes have the same two stops, so one table serves for checking either picture.
    const DWORD* table = enlarged.get_color_table();
    Painted a = paint_bitmap(inscribed, 64, 64), b = paint_bitmap(enlarged, 64, 64);
    // Pixel (2, 2) lies at (-961, -960), about 1358 units out. That is past the inscribed radius
    // of 1024, but on the enlarged radius of 1448 it gives index 960 and still a mixed colour.
    EXPECT_EQ(table[1023], a.at(2, 2));
    EXPECT_NE(table[1023], b.at(2, 2));
    EXPECT_EQ(table[1023], b.at(0, 0));
    EXPECT_NE(table[1023], b.at(0, 32));
    // 16 units from the centre: index 16 * 1024 / 1448.
    EXPECT_EQ(table[11], b.at(32, 32));
}

TEST(GravlinPathGradient, OffCentreRadialIsCentreColourAtTheCentrePoint)
{
    eg_gradient_brush brush = two_stop(egGradientRadial, Gdiplus::RectF(0, 0, 64, 64));
    // Moving the centre point does not move the circle, which stays inscribed in the rectangle.
    // Colours are spread from the new point to the circle, so they change faster on the side where
    // the circle is closer.
    brush.set_center_point(Gdiplus::PointF(16.5f, 16.5f));
    const DWORD* table = brush.get_color_table();
    Painted p = paint_bitmap(brush, 64, 64);
    // The centre colour is nearest at the centre point.
    int bestX = -1, bestY = -1, best = 256;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
            if (red(p.at(x, y)) < best)
            {
                best = red(p.at(x, y));
                bestX = x;
                bestY = y;
            }
    EXPECT_NEAR(16, bestX, 1);
    EXPECT_NEAR(16, bestY, 1);
    EXPECT_LT(best, 8);
    // Colours grow toward the circle, which lies nearer on the centre point's side.
    EXPECT_LT(red(p.at(30, 16)), red(p.at(60, 16)));
    EXPECT_GT(red(p.at(2, 16)), red(p.at(30, 16)));
    EXPECT_EQ(table[1023], p.at(63, 63));
}

// The whole-rectangle walk of a 64 x 64 block over a 64 x 64 rectangle: rows land exactly on
// multiples of 32 units, columns step (992 + 1024) * 256 / 64 fixed-point units.
namespace
{
// Pixel column to gradient units, with the centre at 0. The step is 8064 / 256 = 31.5 units:
// column 0 gives -1024, column 32 gives -16 and column 63 gives 960. The division cuts toward
// zero, so column 1 (-992.5) becomes -992, and the painter's results are compared with exactly
// this rounding.
int unit_x(int i)
{
    return (int)((-1024LL * 256 + 8064LL * i) / 256);
}
// Row to gradient units: row 0 gives -1024, row 32 gives 0 and row 63 gives 992. Unlike the
// columns, the rows hit the centre exactly.
int unit_y(int r)
{
    return 32 * r - 1024;
}
} // namespace

TEST(GravlinPathGradient, ShapeIndexesFollowTheSideDistances)
{
    struct Case
    {
        egGradientMode mode;
        // Expected table index from the two distances, each between 0 and 1024. The formulas stay
        // within 0..1024 for such input. At column 3, row 5 the distances are 929 and 864:
        // rectangle gives 929, cross 864, difference 65, diamond 1793 / 2 = 896 and product 783.
        int (*index)(int nx, int ny);
    } cases[] = {
        {egGradientRectangle, [](int nx, int ny) { return std::max(nx, ny); }},
        {egGradientCross, [](int nx, int ny) { return std::min(nx, ny); }},
        {egGradientDiamond, [](int nx, int ny) { return (nx + ny) * 1024 / 2048; }},
        {egGradientProduct, [](int nx, int ny) { return nx * ny / 1024; }},
        {egGradientDifference, [](int nx, int ny) { return std::abs(nx - ny); }},
        {egGradientSquares, [](int nx, int ny) { return (nx * nx + ny * ny) / 1024 * 1024 / 2048; }},
    };
    for (const Case& c : cases)
    {
        eg_gradient_brush brush = two_stop(c.mode, Gdiplus::RectF(0, 0, 64, 64));
        const DWORD* table = brush.get_color_table();
        Painted p = paint_bitmap(brush, 64, 64);
        // Steps of 5 and 3 sample all four quadrants without visiting every pixel.
        for (int r = 0; r < 64; r += 5)
            for (int i = 0; i < 64; i += 3)
            {
                // Sides of 1024 units: normalised distances equal the unit offsets.
                int nx = std::abs(unit_x(i)), ny = std::abs(unit_y(r));
                // ASSERT leaves the test at the first wrong pixel, so one bad formula does not
                // produce hundreds of messages.
                ASSERT_EQ(table[c.index(nx, ny)], p.at(i, r)) << c.mode << " at " << i << "," << r;
            }
    }
}

TEST(GravlinPathGradient, RectangleModePaintsConcentricSquares)
{
    eg_gradient_brush brush = two_stop(egGradientRectangle, Gdiplus::RectF(0, 0, 64, 64));
    Painted p = paint_bitmap(brush, 64, 64);
    // Along row 8 (768 units above the centre) every pixel within 768 units across shares
    // one colour: the top edge of a square ring.
    for (int i = 0; i < 64; i++)
    {
        // On row 8 the larger of the two distances is 768 as long as the column is no further out
        // than that, so the index does not change. Columns beyond it follow their own distance and
        // are left out.
        if (std::abs(unit_x(i)) <= 768)
        {
            EXPECT_EQ(p.at(32, 8), p.at(i, 8)) << i;
        }
    }
    // Index 142 at (28, 28) against 646 at (12, 12): red grows outwards along the diagonal.
    EXPECT_LT(red(p.at(28, 28)), red(p.at(12, 12)));
}

TEST(GravlinPathGradient, CrossModeKeepsTheCentreColourAlongTheAxes)
{
    eg_gradient_brush brush = two_stop(egGradientCross, Gdiplus::RectF(0, 0, 64, 64));
    const DWORD* table = brush.get_color_table();
    Painted p = paint_bitmap(brush, 64, 64);
    // Row 32 has a vertical distance of exactly 0, and the cross mode takes the smaller distance,
    // so the whole row reads index 0. At the corner both distances are 1024, which gives the last
    // entry.
    for (int x = 0; x < 64; x += 7)
        EXPECT_EQ(table[0], p.at(x, 32)) << x;
    EXPECT_EQ(table[1024], p.at(0, 0));
}

TEST(GravlinPathGradient, ConicSweepStartsAtPositiveXAndTurnsTowardPositiveY)
{
    // Because the table runs from the last stop to the first, index 0 is black here and index 1024
    // white. The red channel then reads directly as the share of a full turn: a quarter is about
    // 64, a half 128 and three quarters 191.
    ES_GRADIENT_STOP stops[2] = {{0.0f, 0xFFFFFFFF}, {1.0f, 0xFF000000}};
    eg_gradient_brush brush(stops, 2, egGradientConic, Gdiplus::RectF(0, 0, 64, 64));
    Painted p = paint_bitmap(brush, 64, 64);
    // Index grows with the angle, so red grows: +x < +y < -x < -y.
    int east = red(p.at(60, 32)), south = red(p.at(33, 60)), west = red(p.at(4, 32)),
        north = red(p.at(33, 4));
    EXPECT_LT(east, 10);
    EXPECT_NEAR(64, south, 3);
    EXPECT_NEAR(128, west, 3);
    EXPECT_NEAR(191, north, 3);
}

TEST(GravlinPathGradient, ShapeModesTouchTheirTableEnds)
{
    // The modes are given as plain numbers so that values without a shape of their own, 0 and 40,
    // can be tried as well.
    for (int mode : {4, 5, 8, 9, 10, 11, 12, 14, 15, 0, 40})
    {
        eg_gradient_brush brush = two_stop((egGradientMode)mode, Gdiplus::RectF(0, 0, 32, 32));
        const DWORD* table = brush.get_color_table();
        Painted p = paint_bitmap(brush, 32, 32);
        for (DWORD c : p.pixels)
        {
            // Every pixel is a colour of the table.
            bool found = false;
            // Searching the whole table shows only that each pixel came from a valid entry, not
            // that it is the right one. An index outside 0..1024 would most likely bring up a
            // colour that is not found.
            for (int i = 0; i <= 1024 && !found; i++)
                found = table[i] == c;
            ASSERT_TRUE(found) << mode;
        }
        if (mode == 0 || mode == 40)
        {
            EXPECT_EQ(table[0], p.at(5, 9)) << mode;
        }
    }
}

TEST(GravlinPathGradient, WrapModeMirrorsOrRepeatsBeyondTheRectangle)
{
    // A 32 x 32 gradient whose centre point sits in its upper quarter, shown three tiles high:
    // rows step exactly 64 units, so tile edges fall on rows 32 and 64.
    auto paint = [](int wrap)
    {
        eg_gradient_brush brush = two_stop(egGradientRectangle, Gdiplus::RectF(0, 0, 32, 32));
        // The centre point is moved off the middle row on purpose. With it at row 16 a tile and
        // its mirror image would look nearly alike, and repeating could hardly be told from
        // mirroring.
        brush.set_center_point(Gdiplus::PointF(16, 8));
        brush.set_wrapmode((BYTE)wrap);
        auto block = std::make_unique<eg_bitmap_data>();
        block->initialize(32, 96);
        // A default matrix is the identity, so block pixels and gradient coordinates coincide and
        // the 96 rows cover three tiles of 32.
        Gdiplus::Matrix world;
        EXPECT_EQ(1, brush.get_gradient_map(world, block.get()));
        return block;
    };
    auto at = [](const eg_bitmap_data& d, int x, int y) { return read_pixel(d.pixels, d.stride, x, y); };
    // As the checks below show, wrap 0 repeats, 1 mirrors across and 2 mirrors down. Mirroring
    // across leaves the rows repeating, so flipX must match just like repeat.
    auto repeat = paint(0), flipY = paint(2), flipX = paint(1);
    for (int y : {3, 8, 20})
    {
        EXPECT_EQ(at(*repeat, 16, y), at(*repeat, 16, y + 32)) << y;
        // Mirrored at the edge row 32: row 32 + k shows row 32 - k.
        EXPECT_EQ(at(*flipY, 16, 32 - y), at(*flipY, 16, 32 + y)) << y;
        EXPECT_EQ(at(*flipX, 16, y), at(*flipX, 16, y + 32)) << y;
    }
    // When repeated, row 40 would equal row 8. Mirrored, it shows row 24 instead, which lies much
    // further from the centre point at row 8.
    EXPECT_NE(at(*flipY, 16, 8), at(*flipY, 16, 40));

    // Across: a conic sweep jumps at a repeated edge and runs on smoothly at a mirrored one.
    auto sweep = [](int wrap)
    {
        ES_GRADIENT_STOP stops[2] = {{0.0f, 0xFFFFFFFF}, {1.0f, 0xFF000000}};
        eg_gradient_brush brush(stops, 2, egGradientConic, Gdiplus::RectF(0, 0, 32, 32));
        // The centre point is near the left side, so column 30 lies to its right while column 2,
        // which a repeated tile shows at column 34, lies to its left. The sweep angles there are
        // far apart.
        brush.set_center_point(Gdiplus::PointF(8, 16));
        brush.set_wrapmode((BYTE)wrap);
        auto block = std::make_unique<eg_bitmap_data>();
        block->initialize(96, 32);
        Gdiplus::Matrix world;
        EXPECT_EQ(1, brush.get_gradient_map(world, block.get()));
        return block;
    };
    auto tiles = sweep(0), mirrored = sweep(1);
    // Columns 30 and 34 straddle the tile edge at 32. Row 10 is above the centre point's row 16,
    // so the sweep's own seam along positive x does not come between them.
    int jump = std::abs(red(at(*tiles, 30, 10)) - red(at(*tiles, 34, 10)));
    int smooth = std::abs(red(at(*mirrored, 30, 10)) - red(at(*mirrored, 34, 10)));
    EXPECT_GT(jump, 60);
    EXPECT_LT(smooth, 12);
}

TEST(GravlinPathGradient, GradientMapFollowsTheWorldTransformAndBlockPosition)
{
    eg_gradient_brush brush = two_stop(egGradientRadial, Gdiplus::RectF(0, 0, 32, 32));
    const DWORD* table = brush.get_color_table();
    Gdiplus::Matrix world;
    world.Translate(100, 50);
    RECT clip{0, 0, 1000, 1000}, bounds{100, 50, 132, 82};
    eg_bitmap_data block;
    // The block is passed in empty. fill_to_bitmap gives it its position and size from the bounds
    // within the clip, then paints it. The world matrix moves the gradient by the same (100, 50),
    // so gradient and block line up.
    ASSERT_EQ(1, brush.fill_to_bitmap(&clip, &bounds, world, &block));
    EXPECT_EQ(100, block.x);
    EXPECT_EQ(50, block.y);
    EXPECT_EQ(32u, block.width);
    // The centre of the gradient is the middle of the block.
    EXPECT_LT(red(read_pixel(block.pixels, block.stride, 16, 16)), 40);
    EXPECT_EQ(table[1023], read_pixel(block.pixels, block.stride, 0, 0));

    // Already holding pixels: refused, untouched.
    BYTE* before = block.pixels;
    // The block must come in without pixels. Since a filled one is refused, drawing a second time
    // needs a fresh block.
    EXPECT_EQ(0, brush.fill_to_bitmap(&clip, &bounds, world, &block));
    EXPECT_EQ(before, block.pixels);

    // Clip and bounds apart: nothing.
    eg_bitmap_data other;
    RECT far{500, 500, 600, 600};
    EXPECT_EQ(0, brush.fill_to_bitmap(&far, &bounds, world, &other));
    EXPECT_EQ(nullptr, other.pixels);
}

TEST(GravlinPathGradient, GradientMapRefusesBadBlocksRectanglesAndTransforms)
{
    eg_gradient_brush brush = two_stop(egGradientRadial, Gdiplus::RectF(0, 0, 32, 32));
    Gdiplus::Matrix identity;
    std::vector<DWORD> pixels(64);
    // A row of 8 pixels takes 32 bytes, so a stride of 40 is refused. The refusal must come before
    // any writing, because eight rows of 40 bytes would run past the 256 bytes held here.
    eg_bitmap_data odd(8, 8, 40, (BYTE*)pixels.data(), 0);
    EXPECT_EQ(0, brush.get_gradient_map(identity, &odd));
    eg_bitmap_data good(8, 8, 32, (BYTE*)pixels.data(), 0);
    // With m22 = 0 the matrix squashes everything onto a line and has no inverse, so block pixels
    // cannot be traced back to gradient coordinates.
    Gdiplus::Matrix flat(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(0, brush.get_gradient_map(flat, &good));
    // A rectangle of zero width leaves no side length to scale distances by.
    eg_gradient_brush empty = two_stop(egGradientRadial, Gdiplus::RectF(0, 0, 0, 32));
    EXPECT_EQ(0, empty.get_gradient_map(identity, &good));
    eg_bitmap_data none;
    EXPECT_EQ(0, brush.get_bitmap(&none));
}

TEST(GravlinPathGradient, BottomUpBlocksAreWalkedFromTheirLastRow)
{
    eg_gradient_brush brush = two_stop(egGradientRectangle, Gdiplus::RectF(0, 0, 16, 16));
    // The centre point at row 3 makes top and bottom clearly different, so a painter that ignored
    // the row direction would be caught.
    brush.set_center_point(Gdiplus::PointF(8, 3));
    std::vector<DWORD> top(256), bottom(256);
    // The final argument is the row direction: 1 means the last row in memory is the top of the
    // picture, so row y of one buffer must equal row 15 - y of the other.
    eg_bitmap_data a(16, 16, 64, (BYTE*)top.data(), 0), b(16, 16, 64, (BYTE*)bottom.data(), 1);
    ASSERT_EQ(1, brush.get_bitmap(&a));
    ASSERT_EQ(1, brush.get_bitmap(&b));
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            EXPECT_EQ(top[(size_t)y * 16 + x], bottom[(size_t)(15 - y) * 16 + x]);
}

TEST(GravlinPathGradient, FillToBitmapFromPolygonUsesItsBox)
{
    eg_gradient_brush brush = two_stop(egGradientRadial, Gdiplus::RectF(0, 0, 40, 40));
    Gdiplus::PointF pts[3] = {{10.7f, 20.2f}, {30.1f, 20.9f}, {20.5f, 40.0f}};
    RECT clip{0, 0, 100, 100};
    Gdiplus::Matrix identity;
    eg_bitmap_data block;
    // The box is widened by a pixel: the least values are cut and lowered by 1 (10.7 to 9, 20.2 to
    // 19), the greatest cut and raised by 1 (30.1 to 31, 40.0 to 41). That gives 31 - 9 = 22 by 41
    // - 19 = 22.
    ASSERT_EQ(1, brush.fill_to_bitmap(&clip, pts, 3, identity, &block));
    EXPECT_EQ(9, block.x);
    EXPECT_EQ(19, block.y);
    EXPECT_EQ(22u, block.width);
    EXPECT_EQ(22u, block.height);
    eg_bitmap_data two;
    // Two points enclose no area and are refused.
    EXPECT_EQ(0, brush.fill_to_bitmap(&clip, pts, 2, identity, &two));
}

TEST(GravlinPathGradient, CentreColourCloneAndCopy)
{
    eg_gradient_brush brush = two_stop(egGradientConic, Gdiplus::RectF(1, 2, 30, 40));
    // The answer is the colour of the first stop, which two_stop uses for the edge, with the
    // brush's transparency applied: alpha 255 at transparency 128 becomes 0x80. A brush without
    // stops answers opaque black.
    EXPECT_EQ(kRed, brush.get_center_color());
    brush.set_transparency(128);
    EXPECT_EQ(0x80FF0000u, brush.get_center_color());
    eg_gradient_brush single(egGradientRadial);
    EXPECT_EQ(0xFF000000u, single.get_center_color());

    brush.set_center_point(Gdiplus::PointF(5, 6));
    brush.set_wrapmode(3);
    brush.set_gamma(1);
    std::unique_ptr<eg_brush> clone(brush.Clone());
    auto* c = static_cast<eg_gradient_brush*>(clone.get());
    EXPECT_EQ(egGradientConic, c->get_mode());
    EXPECT_EQ(2, c->get_stop_count());
    EXPECT_EQ(5, c->get_center_point().X);
    EXPECT_EQ(3, c->get_wrapmode());
    EXPECT_EQ(1, c->get_gamma());
    EXPECT_EQ(255, c->get_transparency());

    // The copy constructor keeps the transparency that Clone resets, but the copy starts without a
    // device instance.
    eg_gradient_brush copy(brush);
    EXPECT_EQ(128, copy.get_transparency());
    EXPECT_EQ(nullptr, copy.get_instance());
    EXPECT_EQ(brush.get_color_table()[700], copy.get_color_table()[700]);
}

TEST(ConcurrencyConicTable, FirstConicPaintsOnTwoThreadsAgree)
{
    // Each thread has its own brush, block and buffer, so the only state they can share is what
    // the conic painter itself keeps between calls.
    auto paint = [](std::vector<DWORD>* out)
    {
        ES_GRADIENT_STOP stops[2] = {{0.0f, 0xFFFFFFFF}, {1.0f, 0xFF000000}};
        eg_gradient_brush brush(stops, 2, egGradientConic, Gdiplus::RectF(0, 0, 48, 48));
        out->assign(48 * 48, 0);
        eg_bitmap_data block(48, 48, 48 * 4, (BYTE*)out->data(), 0);
        brush.get_bitmap(&block);
    };
    std::vector<DWORD> a, b;
    std::thread t1(paint, &a), t2(paint, &b);
    // Both threads write through pointers to a and b, so they must be joined before the vectors
    // are compared or destroyed.
    t1.join();
    t2.join();
    EXPECT_EQ(a, b);
}
