/*
 * Checks the transform that places content on the screen, the zoom step worked out between two
 * such transforms, and the blending of topic colours. Most transform tests compare built matrices
 * or mapped points and not just fields, because different pivots and centres can describe the same
 * picture. The transition tests take a start and a target, build steps at chosen fractions and
 * compare scale, angle, centre, alpha and shown region. The list tests cover the ownership of
 * linked steps. The colour tests use a hue circle of 240 and allow small rounding differences.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "document/animation/estransform.h"
#include "document/core/epcolor.h"

using Gdiplus::Matrix;
using Gdiplus::PointF;

namespace
{
// Takes the point by value because TransformPoints overwrites it in place.
PointF Map(const TTransform& t, PointF p)
{
    Matrix m;
    t.BuildMatrix(&m);
    m.TransformPoints(&p, 1);
    return p;
}

std::vector<float> Elements(const TTransform& t)
{
    Matrix m;
    t.BuildMatrix(&m);
    return std::vector<float>(m.Elements(), m.Elements() + 6);
}

void ExpectSameMatrix(const std::vector<float>& want, const TTransform& t)
{
    const std::vector<float> got = Elements(t);
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(want[i], got[i], 1e-3) << "element " << i;
}

// Pivot, centre, scale and angle all differ from their defaults, so leaving out a part or
// composing in the wrong order changes the matrix.
TTransform Turned()
{
    TTransform t;
    t.m_ptPivot = PointF(10, 20);
    t.m_ptCenter = PointF(300, 200);
    t.m_fScale = 2;
    t.m_fAngle = 30;
    return t;
}

int HueOf(DWORD argb)
{
    // Only the hue is kept; it runs on a circle of 240, not 360.
    int h, s, l;
    epRGB2HSV((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, &h, &s, &l);
    return h;
}
} // namespace

TEST(ViewTransform, InitCentresOnTheRectOrZeroes)
{
    TTransform t;
    EXPECT_EQ(1, t.m_fScale);
    EXPECT_EQ(0, t.m_fAngle);
    EXPECT_EQ(0u, t.m_dwColor);
    EXPECT_TRUE(t.m_rect.IsRectEmpty());
    // The odd width shows that the centre is kept as a fraction: 101 / 2 gives 50.5, not 50.
    const RECT r{0, 0, 101, 50};
    t.Init(&r);
    EXPECT_FLOAT_EQ(50.5f, t.m_ptPivot.X);
    EXPECT_FLOAT_EQ(25, t.m_ptCenter.Y);
    EXPECT_EQ(zRect(r), t.m_rect);
    // A null rectangle is ignored and the one set by Init stays.
    t.SetRect(nullptr);
    EXPECT_EQ(zRect(r), t.m_rect);
}

// The pivot lands on the centre; the content turns and scales about it.
TEST(ViewTransform, BuildMatrixMapsThePivotOntoTheCentre)
{
    const TTransform t = Turned();
    const PointF pivot = Map(t, t.m_ptPivot);
    EXPECT_NEAR(300, pivot.X, 1e-3);
    EXPECT_NEAR(200, pivot.Y, 1e-3);
    // One unit right of the pivot becomes two units at 30 degrees, so the point lands at about
    // (301.73, 201). Y grows downwards, so a positive sine means a clockwise turn.
    const PointF right = Map(t, PointF(11, 20));
    const double r = 30 * 3.14159265358979 / 180;
    EXPECT_NEAR(300 + 2 * std::cos(r), right.X, 1e-3);
    EXPECT_NEAR(200 + 2 * std::sin(r), right.Y, 1e-3) << "clockwise on the screen";
}

// Moving the anchor (pivot or centre) never moves the picture.
TEST(ViewTransform, SetPivotAndRecenterKeepTheMatrix)
{
    TTransform t = Turned();
    const std::vector<float> before = Elements(t);
    // A new pivot alone would shift the content, so SetPivot has to move the centre along with it.
    t.SetPivot(-40, 75);
    EXPECT_FLOAT_EQ(-40, t.m_ptPivot.X);
    ExpectSameMatrix(before, t);

    // The middle of this rectangle is (200, 140). Recenter puts the centre there and must shift
    // the pivot to make up for it.
    const RECT r{100, 100, 300, 180};
    t.Recenter(&r);
    EXPECT_FLOAT_EQ(200, t.m_ptCenter.X);
    EXPECT_FLOAT_EQ(140, t.m_ptCenter.Y);
    ExpectSameMatrix(before, t);

    // A flat transform cannot be re-anchored: nothing changes.
    TTransform flat = Turned();
    // Finding the matching pivot means undoing the matrix, which cannot be done at scale 0.
    flat.m_fScale = 0;
    flat.Recenter(&r);
    EXPECT_FLOAT_EQ(300, flat.m_ptCenter.X);
}

TEST(ViewTransform, FitRectAndViewCentre)
{
    TTransform t;
    t.m_rect = zRect(0, 0, 100, 60);
    t.m_fScale = 4;
    const RECT view{0, 0, 1000, 600};
    // At scale 4 the 1000 by 600 view shows 250 by 150 content units. Around the old middle (50,
    // 30) that gives -75 to 175 and -45 to 105.
    t.FitRect(&view);
    EXPECT_EQ(zRect(-75, -45, 175, 105), t.m_rect);

    TTransform moved;
    moved.m_rect = zRect(0, 0, 10, 20);
    moved.m_ptCenter = PointF(100, 100);
    // The rectangle's middle (5, 10) goes through the transform: pivot (0, 0) lands on (100, 100)
    // at scale 1, so the result is (105, 110).
    const PointF c = moved.GetViewCenter();
    EXPECT_FLOAT_EQ(105, c.X);
    EXPECT_FLOAT_EQ(110, c.Y);
}

// A zoom step between two transforms, at the start, half-way and the end.
TEST(ViewTransition, InterpolatesEasedWithASwellingScaleAndTheShortTurn)
{
    TTransInfo from;
    from.m_fScale = 1;
    from.m_fAngle = 350;
    from.m_ptPivot = PointF(0, 0);
    from.m_ptCenter = PointF(0, 0);
    from.m_rect = zRect(0, 0, 100, 100);
    from.m_dwColor = 0xC8FF0000;
    TTransInfo to;
    to.m_fScale = 3;
    to.m_fAngle = 10;
    to.m_ptPivot = PointF(500, 500);
    to.m_ptCenter = PointF(100, 50);
    to.m_rect = zRect(0, 0, 100, 100);
    to.m_dwColor = 0x640000FF;
    // The view points the step passes between; at fraction 0 the region is centred on what p0
    // shows, at 1 on what p1 shows.
    const PointF p0(50, 50), p1(250, 150);

    const TTransInfo start(&from, &to, p0, p1, 0);
    EXPECT_FLOAT_EQ(1, start.m_fScale);
    EXPECT_NEAR(350, start.m_fAngle, 1e-3);
    EXPECT_FLOAT_EQ(500, start.m_ptPivot.X) << "the pivot is the target's";
    EXPECT_FLOAT_EQ(0, start.m_ptCenter.X);
    EXPECT_EQ(0xC8u, start.m_dwColor >> 24);

    const TTransInfo half(&from, &to, p0, p1, 0.5f);
    EXPECT_NEAR(4, half.m_fScale, 1e-4) << "twice the straight 2 half-way";
    // The remainder is the distance to the nearest full turn, so 0 and 360 both pass while a turn
    // the long way, through 180, does not.
    EXPECT_NEAR(0, std::remainder(half.m_fAngle, 360.0f), 1e-3) << "350 to 10 goes through 0";
    EXPECT_FLOAT_EQ(50, half.m_ptCenter.X);
    EXPECT_FLOAT_EQ(25, half.m_ptCenter.Y);
    EXPECT_EQ(nullptr, half.next);

    const TTransInfo end(&from, &to, p0, p1, 1);
    EXPECT_NEAR(3, end.m_fScale, 1e-4);
    EXPECT_NEAR(10, end.m_fAngle, 1e-3);
    EXPECT_EQ(0x64u, end.m_dwColor >> 24);

    // The shown region is centred on the content point that the moving view point shows, with
    // the half extents brought to the new scale.
    const struct
    {
        const TTransInfo* step;
        PointF view;
        LONG halfWidth;
    } regions[] = {{&start, p0, 50}, {&end, p1, 50}};
    for (const auto& c : regions)
    {
        const PointF centre((c.step->m_rect.left + c.step->m_rect.right) / 2.0f,
                            (c.step->m_rect.top + c.step->m_rect.bottom) / 2.0f);
        const PointF shown = Map(*c.step, centre);
        // The rectangle has whole coordinates, so its middle may be off by a fraction of a unit,
        // which the scale enlarges on the screen. The tolerance grows with the scale for that
        // reason.
        EXPECT_NEAR(c.view.X, shown.X, 2 * c.step->m_fScale);
        EXPECT_NEAR(c.view.Y, shown.Y, 2 * c.step->m_fScale);
        EXPECT_NEAR(2 * c.halfWidth, c.step->m_rect.right - c.step->m_rect.left, 2);
    }
}

TEST(ViewTransition, ListsOwnTheirMembersAndCopiesStartAlone)
{
    TTransInfo* head = new TTransInfo;
    TTransInfo* tail = head;
    // With this many links a destructor that called itself for each next member could exhaust the
    // stack, so the list has to be freed in a loop.
    for (int i = 0; i < 100000; i++)
    {
        tail->next = new TTransInfo;
        tail = tail->next;
    }
    head->m_fScale = 7;
    const TTransInfo copy(*head);
    // A copied link would make both lists own the same members and delete them twice.
    EXPECT_EQ(nullptr, copy.next);
    EXPECT_FLOAT_EQ(7, copy.m_fScale);
    delete head; // the sanitizer build checks that every member went with it, without deep recursion
}

TEST(ViewTransition, CopyFromTakesEveryFieldButTheListLink)
{
    TTransInfo source;
    const RECT r = {10, 20, 110, 220};
    source.Init(&r);
    source.SetPivot(3, 4);
    source.m_fAngle = 30;
    source.m_fScale = 2;
    source.m_dwColor = 0x80FF0000;
    TTransInfo target;
    // Owned by target through next and freed with it. Had CopyFrom overwritten the link, this
    // member would be lost.
    TTransInfo* link = new TTransInfo;
    target.next = link;
    target.CopyFrom(&source);
    EXPECT_EQ(link, target.next);
    EXPECT_FLOAT_EQ(source.m_ptPivot.X, target.m_ptPivot.X);
    EXPECT_FLOAT_EQ(source.m_ptPivot.Y, target.m_ptPivot.Y);
    EXPECT_FLOAT_EQ(source.m_ptCenter.X, target.m_ptCenter.X);
    EXPECT_FLOAT_EQ(source.m_ptCenter.Y, target.m_ptCenter.Y);
    EXPECT_FLOAT_EQ(30, target.m_fAngle);
    EXPECT_FLOAT_EQ(2, target.m_fScale);
    EXPECT_TRUE(source.m_rect == target.m_rect);
    EXPECT_EQ(0x80FF0000u, target.m_dwColor);
    // A null source is ignored and the earlier values stay.
    target.CopyFrom(nullptr);
    EXPECT_FLOAT_EQ(2, target.m_fScale);
}

// Hue blends take the shorter way round the circle of 240.
TEST(TopicColour, HuesBlendTheShortWayRound)
{
    const DWORD hue230 = 0xFFFF0040, hue10 = 0xFFFF4000, hue110 = 0xFF00FFBF;
    ASSERT_NEAR(230, HueOf(hue230), 1);
    ASSERT_NEAR(10, HueOf(hue10), 1);
    ASSERT_NEAR(110, HueOf(hue110), 2);
    // Hues 230 and 10 are 20 apart across the seam, so the middle is 240, the same as 0, in either
    // order. Hues 10 and 110 do not cross it and meet at 60.
    const struct
    {
        DWORD a, b;
        int hue;
    } blends[] = {{hue230, hue10, 240}, {hue10, hue230, 240}, {hue10, hue110, 60}};
    for (const auto& c : blends)
    {
        const int h = HueOf(BlendTopicColor(c.a, c.b, 0.5f));
        // Measures distance on the circle: hue 1 against 240 differs by 239, and 240 - 239 gives
        // the true distance of 1.
        const int apart = std::abs(h - c.hue) % 240;
        EXPECT_LE(std::min(apart, 240 - apart), 3) << std::hex << c.a << " to " << c.b << ": hue " << std::dec << h;
    }
    const DWORD red = BlendTopicColor(hue230, hue10, 0.5f);
    EXPECT_GT((red >> 16) & 0xFF, 200u) << "through red, not green";
    EXPECT_LT((red >> 8) & 0xFF, 40u);
}

// The ends keep their alphas; half-way the overlay is half as opaque as the straight blend.
TEST(TopicColour, AlphaDipsToHalfAtTheMidpoint)
{
    const DWORD a = 0xC8336699, b = 0x64336699;
    EXPECT_EQ(0xC8u, BlendTopicColor(a, b, 0) >> 24);
    EXPECT_EQ(0x64u, BlendTopicColor(a, b, 1) >> 24);
    // The alphas are 200 and 100; their mean 150 is halved to 75.
    EXPECT_EQ(75u, BlendTopicColor(a, b, 0.5f) >> 24);
    EXPECT_EQ(0u, BlendTopicColor(0, 0, 0.5f) >> 24);
}
