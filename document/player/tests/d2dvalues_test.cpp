/*
 * Checks that the value wrappers for colours, rectangles, points, sizes, ellipses and rounded
 * rectangles fill the fields of their Direct2D structures as expected. Each test builds wrappers
 * from integers, floats, plain structures or null pointers and reads the inherited fields back.
 * Two helpers flatten a colour or a rectangle into a vector, so that one exact comparison covers
 * four fields. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>
#include <vector>
#include "document/player/direct2d/d2dvalues.h"

namespace
{
// Takes the plain structure, so wrappers and raw Direct2D colours go through the same comparison.
// The order r, g, b, a is the one the expected lists use.
std::vector<float> Channels(const D2D1_COLOR_F& c)
{
    return {c.r, c.g, c.b, c.a};
}

std::vector<float> Sides(const D2D_RECT_F& r)
{
    return {r.left, r.top, r.right, r.bottom};
}
} // namespace

// Every colour source reaches the same four floats: the channel order of each integer form and
// the single-precision division by 255.
TEST(PlayColour, EachIntegerFormGivesItsChannels)
{
    // Channels are compared exactly, so fractions are written as the same float division, not as
    // rounded decimals. In 0x80FF0000 the top byte 0x80 is 128, giving alpha 128/255; an alpha of
    // 0x1FF keeps only 0xFF and gives 1, while the unsigned channel 510 stays whole and gives 2.
    const struct
    {
        const char* what;
        D2DColorF colour;
        std::vector<float> want;
    } cases[] = {
        {"ARGB, alpha on top", D2DColorF(0x80FF0000u), {1, 0, 0, 128.0f / 255.0f}},
        {"ARGB channel order", D2DColorF(0xFF102030u), {16.0f / 255, 32.0f / 255, 48.0f / 255, 1}},
        {"COLORREF red in the low byte, alpha's low byte only", D2DColorF((COLORREF)0xFF, 0x1FFu), {1, 0, 0, 1}},
        {"COLORREF blue in the third byte", D2DColorF((COLORREF)0x00FF0000, 0u), {0, 0, 1, 0}},
        {"unsigned channels are not masked", D2DColorF(510u, 0u, 255u), {2, 0, 1, 1}},
        {"floats as given", D2DColorF(0.25f, 0.5f, 0.75f, 0.125f), {0.25f, 0.5f, 0.75f, 0.125f}},
        {"Direct2D's ColorF", D2DColorF(D2D1::ColorF(0.5f, 0, 1)), {0.5f, 0, 1, 1}},
        {"default", D2DColorF(), {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.want, Channels(c.colour)) << c.what;

    // Starts at 0.5 in each channel, a value absent from the expected result, so a channel the
    // assignment left alone would show.
    D2DColorF assigned(0.5f, 0.5f, 0.5f, 0.5f);
    assigned = 0xFF00FF00u;
    EXPECT_EQ((std::vector<float>{0, 1, 0, 1}), Channels(assigned));
    const D2D1_COLOR_F plain{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(Channels(plain), Channels(D2DColorF(plain)));
}

TEST(PlayRect, FloatRectanglesConvertMoveAndDeflateWithoutTurningInsideOut)
{
    // The negative left side shows that the sign survives conversion: the width is 10 - (-3) = 13.
    const RECT r{-3, 4, 10, 20};
    const D2DRectF f(&r);
    EXPECT_EQ((std::vector<float>{-3, 4, 10, 20}), Sides(f));
    EXPECT_FLOAT_EQ(13, f.Width());
    EXPECT_FLOAT_EQ(16, f.Height());
    D2DRectF set;
    set.SetRect(&r);
    EXPECT_EQ(Sides(f), Sides(set));
    // The cast selects the overload, since a bare nullptr would also fit the RECT pointer.
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), Sides(D2DRectF(static_cast<const D2D_RECT_F*>(nullptr))));
    const D2D_RECT_F plain{1, 2, 3, 4};
    EXPECT_EQ(Sides(plain), Sides(D2DRectF(&plain)));

    D2DRectF moved(0, 0, 10, 10);
    moved.Offset(2, -3);
    EXPECT_EQ((std::vector<float>{2, -3, 12, 7}), Sides(moved));
    // The corners are listed in the same order as the rows of expected coordinates, because the
    // loop pairs them by index.
    const D2D_POINT_2F corners[] = {moved.GetLeftTop(), moved.GetRightTop(), moved.GetLeftBottom(), moved.GetRightBottom()};
    const float want[][2] = {{2, -3}, {12, -3}, {2, 7}, {12, 7}};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_FLOAT_EQ(want[i][0], corners[i].x) << i;
        EXPECT_FLOAT_EQ(want[i][1], corners[i].y) << i;
    }

    // A side that would cross its opposite meets it at the middle.
    const struct
    {
        D2DRectF rect;
        float dx, dy;
        std::vector<float> want;
    } deflations[] = {
        {{0, 0, 10, 10}, 6, 0, {5, 0, 5, 10}},
        {{0, 0, 10, 10}, 2, 3, {2, 3, 8, 7}},
        {{0, 0, 10, 4}, 1, 5, {1, 2, 9, 2}},
        {{0, 0, 10, 10}, -1, -1, {-1, -1, 11, 11}},
    };
    for (const auto& d : deflations)
    {
        // Works on a copy because DeflateRect changes the rectangle in place. Deflating a width of
        // 10 by 6 would put left at 6 and right at 4, so both become 5; negative amounts enlarge
        // the rectangle.
        D2DRectF rect = d.rect;
        rect.DeflateRect(d.dx, d.dy);
        EXPECT_EQ(d.want, Sides(rect)) << d.dx << ", " << d.dy;
    }
}

TEST(PlayRect, UnsignedRectanglesCopyTheBitsOfSignedOnes)
{
    const D2DRectU u(zRect(-1, 2, 30, 40));
    EXPECT_EQ(0xFFFFFFFFu, u.left);
    EXPECT_EQ(2u, u.top);
    EXPECT_EQ(28u, D2DRectU(2, 0, 30, 50).Width());
    EXPECT_EQ(50u, D2DRectU(2, 0, 30, 50).Height());
    // 30 - 0xFFFFFFFF modulo 2^32 is 31, the same width as the signed 30 - (-1).
    EXPECT_EQ(31u, u.Width()) << "unsigned arithmetic wraps as the bits say";
    const D2DRectU none(static_cast<const D2D_RECT_U*>(nullptr));
    EXPECT_EQ(0u, none.left + none.top + none.right + none.bottom);
    const D2D_RECT_U plain{1, 2, 3, 4};
    EXPECT_EQ(4u, D2DRectU(&plain).bottom);
}

TEST(PlayPointAndSize, ConvertFromIntegersAndFromNullPointers)
{
    // Conversion drops the fraction towards zero: flooring would give -2 for -1.7, and rounding
    // would give 3 for 2.9.
    const zPoint truncated = D2DPointF(-1.7f, 2.9f);
    EXPECT_EQ(-1, truncated.x);
    EXPECT_EQ(2, truncated.y);

    const D2DSizeF sf(zSize(7, -8));
    EXPECT_FLOAT_EQ(7, sf.width);
    EXPECT_FLOAT_EQ(-8, sf.height);
    EXPECT_FLOAT_EQ(0, D2DSizeF(static_cast<const D2D_SIZE_F*>(nullptr)).height);
    const D2D_SIZE_F sfPlain{1.5f, 2.5f};
    EXPECT_FLOAT_EQ(2.5f, D2DSizeF(&sfPlain).height);

    const D2DSizeU su(zSize(-2, 3));
    EXPECT_EQ(0xFFFFFFFEu, su.width) << "bit for bit";
    EXPECT_EQ(3u, su.height);
    EXPECT_EQ(0u, D2DSizeU(static_cast<const D2D_SIZE_U*>(nullptr)).width);
    const D2D_SIZE_U suPlain{5, 6};
    EXPECT_EQ(6u, D2DSizeU(&suPlain).height);

    const D2DPointU pu(POINT{-1, 9});
    EXPECT_EQ(0xFFFFFFFFu, pu.x);
    EXPECT_EQ(9u, pu.y);
    EXPECT_EQ(0u, D2DPointU(static_cast<const D2D_POINT_2U*>(nullptr)).y);
    const D2D_POINT_2U puPlain{3, 4};
    EXPECT_EQ(4u, D2DPointU(&puPlain).y);
}

TEST(PlayShapes, EllipsesAndRoundedRectanglesTakeTheirRadii)
{
    // The centre is the midpoint of the sides, (10 + 30) / 2 and (20 + 60) / 2, and the radii are
    // half the width of 20 and half the height of 40.
    const D2DEllipse inscribed(D2DRectF(10, 20, 30, 60));
    EXPECT_FLOAT_EQ(20, inscribed.point.x);
    EXPECT_FLOAT_EQ(40, inscribed.point.y);
    EXPECT_FLOAT_EQ(10, inscribed.radiusX);
    EXPECT_FLOAT_EQ(20, inscribed.radiusY);
    // Here the size holds the radii themselves, not diameters, so 4 is not halved.
    const D2DEllipse centred(D2DPointF(1, 2), D2DSizeF(3, 4));
    EXPECT_FLOAT_EQ(2, centred.point.y);
    EXPECT_FLOAT_EQ(4, centred.radiusY);
    const D2DEllipse none(static_cast<const D2D1_ELLIPSE*>(nullptr));
    EXPECT_FLOAT_EQ(0, none.point.x + none.point.y + none.radiusX + none.radiusY);
    const D2D1_ELLIPSE plain{{5, 6}, 7, 8};
    EXPECT_FLOAT_EQ(8, D2DEllipse(&plain).radiusY);

    const D2DRoundedRect rounded(D2DRectF(0, 0, 10, 20), D2DSizeF(2, 3));
    EXPECT_EQ((std::vector<float>{0, 0, 10, 20}), Sides(rounded.rect));
    EXPECT_FLOAT_EQ(2, rounded.radiusX);
    EXPECT_FLOAT_EQ(3, rounded.radiusY);
    const D2DRoundedRect copied(&rounded);
    EXPECT_FLOAT_EQ(3, copied.radiusY);
    EXPECT_EQ((std::vector<float>{0, 0, 10, 20}), Sides(copied.rect));
    // A null source gives all zeros rather than an unset value (the sanitizer build reads it).
    const D2DRoundedRect zero(static_cast<const D2D1_ROUNDED_RECT*>(nullptr));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), Sides(zero.rect));
    EXPECT_FLOAT_EQ(0, zero.radiusX + zero.radiusY);
}

// The values are their Direct2D structures: an array of them passes to Direct2D unchanged.
TEST(PlayValues, ArraysHaveTheStructuresLayout)
{
    const D2DPointF points[2] = {D2DPointF(1, 2), D2DPointF(3, 4)};
    // Indexing through the base pointer steps by the size of the plain structure. The second x
    // reads as 3 only while the wrapper adds no data member or virtual function.
    const D2D_POINT_2F* plain = points;
    EXPECT_FLOAT_EQ(3, plain[1].x);
    const D2DColorF colours[2] = {D2DColorF(0xFF000000u), D2DColorF(0x80FFFFFFu)};
    const D2D1_COLOR_F* plainColours = colours;
    EXPECT_FLOAT_EQ(128.0f / 255.0f, plainColours[1].a);
}
