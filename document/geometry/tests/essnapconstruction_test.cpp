// The construction tools' steps driven through the snap manager: each click runs a snap cycle
// over the given line and circle, saves what the step saves, and the last step asks the query
// for the constructed end. The picture shows the given figures with the constructed lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/core/epgeometry.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapitem.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"
#include "document/geometry/tests/snapprobe_fixture.h"
#include "testsupport/testsupport.h"

using Gdiplus::PointF;
using snaptest::ExpectNear;

namespace
{
// Both ends stay in floating page coordinates. The picture test rounds them with ptftopt when it
// draws the line and again when it reads the end pixels, so both steps land on the same pixel.
struct Built
{
    PointF a, b;
};

// The figures on the page and a manager that reads them at every pointer position.
class ConstructionTest : public ::testing::Test
{
protected:
    // The option word and the parameter are static, so they outlive a test's manager. Two tests
    // set the parameter to 100 and 4500, and without the reset in TearDown those values would leak
    // into whatever runs next.
    void SetUp() override
    {
        esSnapManager::SetSnapOption(0x0FFFFFFE);
        esSnapManager::SetParam(4000);
    }
    void TearDown() override { esSnapManager::SetParam(4000); }

    // One pointer event: the cycle, the lines reported, the circle offered when near its rim.
    void Move(PointF at)
    {
        // The manager takes whole coordinates, so a fractional position is rounded first. View
        // mode 0 and pitch 0 keep projection and grid out of the results.
        mgr.Initialize(nullptr, nullptr, zPoint((LONG)std::lround(at.X), (LONG)std::lround(at.Y)), 0, PointF(), 0);
        mgr.OnBeginSnap(8);
        for (const auto& l : lines)
            mgr.SnapLines(l.data(), 2, 0x1000);
        // The limit of 8 equals the range given to OnBeginSnap. With radius 100 about the origin,
        // (90, -45) is about 100.6 from the centre and gets the circle, while (0, -200) is 100 off
        // the rim and does not.
        if (hasCircle && std::fabs(std::hypot(at.X - circleCentre.X, at.Y - circleCentre.Y) - circleR) < 8)
            mgr.AddObjectLine(new esSnapCircel(circleCentre, circleR, nullptr));
        mgr.OnEndSnap(zRect(), 0, nullptr);
    }
    // Returned by value, so a start kept by a test survives the next Move.
    PointF Pointer() const { return mgr.GetSnapPointF(0); }

    // Move passes each entry with a fixed count of 2, so an entry must hold at least two points.
    std::vector<std::vector<POINT>> lines;
    bool hasCircle = false;
    PointF circleCentre;
    float circleR = 0;
    esSnapManager mgr;
};
} // namespace

TEST_F(ConstructionTest, APerpendicularFromAPointEndsAtItsFootOnTheLine)
{
    lines = {{{0, 100}, {200, 100}}};
    mgr.InitSnap(1, 0);
    // The line is 100 away, far outside the range of 8, so the start stays exactly where the
    // pointer is.
    Move(PointF(50, 0));
    const PointF start = Pointer();
    ASSERT_TRUE(mgr.SetSnapType(0x10, ES_SAVE_NONE));
    Move(PointF(150, 101));
    PointF p = Pointer();
    // The second argument is read and overwritten: the start's x and the line's y give the foot
    // (50, 100), wherever along the line the pointer was.
    ASSERT_EQ(mgr.GetVerticalPoint(start, p, nullptr), 1);
    ExpectNear(start, PointF(50, 0), 0);
    ExpectNear(p, PointF(50, 100), 1e-4);
}

TEST_F(ConstructionTest, APerpendicularBisectorStartsAtTheMidpointOfTheTwoClicks)
{
    mgr.InitSnap(1, 0);
    Move(PointF(0, 0));
    // Saving at the front puts the newest click first: after both clicks item 1 is (100, 0) and
    // its next is (0, 0). The midpoint does not depend on that order, but the perpendicular at the
    // second point does.
    ASSERT_TRUE(mgr.SetSnapType(1, ES_SAVE_FRONT));
    Move(PointF(100, 0));
    ASSERT_TRUE(mgr.SetSnapType(1, ES_SAVE_FRONT));
    const PointF mid = center(mgr.GetSnapItem(1)->GetPoint(), mgr.GetSnapItem(1)->m_pNext->GetPoint());
    ExpectNear(mid, PointF(50, 0), 0);
    Move(PointF(80, 60));
    PointF p = Pointer();
    // The pointer (80, 60) is carried onto the bisector x = 50 and keeps its own y, which gives
    // (50, 60).
    ASSERT_EQ(mgr.GetCVertPoint(p, nullptr), 1);
    ExpectNear(p, PointF(50, 60), 1e-4);

    // The perpendicular at the second point, from the same clicks.
    Move(PointF(130, 80));
    p = Pointer();
    ASSERT_EQ(mgr.GetVLinePoint(p, nullptr), 1);
    ExpectNear(mgr.GetSnapItem(1)->GetPoint(), PointF(100, 0), 0);
    ExpectNear(p, PointF(100, 80), 1e-4);
}

TEST_F(ConstructionTest, ParallelsThroughAPointAndAtADistance)
{
    lines = {{{0, 100}, {200, 100}}};
    mgr.InitSnap(0x10, 0);
    // Two units off the line is within range, so the line becomes the pending target that the next
    // step saves.
    Move(PointF(120, 102));
    ASSERT_TRUE(mgr.IsSnapped(0x10));
    ASSERT_TRUE(mgr.SetSnapType(1, ES_SAVE_FRONT));
    Move(PointF(50, 300));
    const PointF through = Pointer();
    // The point is not saved but kept in a local and handed to the query, so the line is still the
    // item the query finds.
    ASSERT_TRUE(mgr.SetSnapType(1, ES_SAVE_NONE));
    Move(PointF(170, 320));
    PointF p = Pointer();
    ASSERT_EQ(mgr.GetPingPoint(through, p, nullptr), 1);
    ExpectNear(through, PointF(50, 300), 0);
    ExpectNear(p, PointF(170, 300), 1e-3);

    lines = {{{0, 0}, {1000, 0}}};
    mgr.InitSnap(0x10, 0);
    // The parameter is the distance here. The pointer (500, 300) lies on the side of larger y, so
    // the parallel runs at y = 100, and each end is pulled in by 100, to x = 100 and x = 900.
    esSnapManager::SetParam(100);
    Move(PointF(400, 3));
    ASSERT_TRUE(mgr.SetSnapType(0, ES_SAVE_FRONT));
    Move(PointF(500, 300));
    PointF a = Pointer(), b = a;
    ASSERT_EQ(mgr.GetPingLine(a, b, nullptr), 1);
    ExpectNear(a, PointF(100, 100), 1e-3);
    ExpectNear(b, PointF(900, 100), 1e-3);
}

TEST_F(ConstructionTest, AnAngleLineAndAnAngleBisector)
{
    mgr.InitSnap(1, 0);
    esSnapManager::SetParam(4500);
    Move(PointF(100, 0));
    ASSERT_TRUE(mgr.SetSnapType(1, ES_SAVE_FRONT));
    Move(PointF(0, 0));
    ASSERT_TRUE(mgr.SetSnapType(1, ES_SAVE_FRONT));
    Move(PointF(0, 100));
    PointF p = Pointer();
    // The clicks give the leg towards (100, 0) and then the vertex (0, 0). The end keeps the
    // pointer's distance of 100 from the vertex at 45 degrees, so 70.7 on each axis rounds to 71.
    ASSERT_EQ(mgr.GetAnglePoint(p, nullptr), 1);
    EXPECT_EQ(ptftopt(p), (POINT{71, 71}));

    lines = {{{0, 0}, {1000, 0}}, {{0, 0}, {0, 1000}}};
    mgr.InitSnap(0x10, 0);
    Move(PointF(600, 2));
    ASSERT_TRUE(mgr.IsSnapped(0x10));
    ASSERT_TRUE(mgr.SetSnapType(0x10, ES_SAVE_FRONT));
    Move(PointF(2, 600));
    // Asked while the second line is still pending and the first is already saved, since the
    // answer concerns that pair.
    ASSERT_TRUE(mgr.IsLineInersction());
    ASSERT_TRUE(mgr.SetSnapType(0, ES_SAVE_FRONT));
    PointF a, b;
    // (300, 400) is 500 from the corner, and the bisector keeps that length. A plain projection
    // onto the diagonal would end at (350, 350), only about 495 away, and fail the length check.
    ASSERT_EQ(mgr.GetMeanLine(PointF(300, 400), a, b, nullptr), 1);
    EXPECT_NEAR(a.X, a.Y, 1e-3);
    EXPECT_NEAR(std::hypot(a.X - b.X, a.Y - b.Y), 500, 1e-2);
    ExpectNear(b, PointF(0, 0), 1e-3);
}

TEST_F(ConstructionTest, TangentsFromOutsideTheCircleAndFromAPointOnIt)
{
    hasCircle = true;
    circleR = 100;
    mgr.InitSnap(1, 0);
    Move(PointF(0, -200));
    const PointF start = Pointer();
    ASSERT_TRUE(mgr.SetSnapType(0x20, ES_SAVE_NONE));
    Move(PointF(90, -45));
    ASSERT_TRUE(mgr.IsSnapped(0x20));
    PointF p = Pointer();
    ASSERT_EQ(mgr.GetTangentPoint(start, p), 1);
    // The start is two radii from the centre, so the touching points lie 60 degrees either side of
    // its direction, at (±86.6, -50). The pointer on the right selects the positive one.
    ExpectNear(p, PointF(86.6f, -50), 1);

    // From a start on the circle the touching point is the start: the line is centred on it.
    mgr.InitSnap(1, 0);
    Move(PointF(100, 0));
    const PointF onRim = Pointer();
    ASSERT_TRUE(mgr.SetSnapType(0x20, ES_SAVE_NONE));
    Move(PointF(99, 30));
    p = Pointer();
    // The result -1 tells the caller that p is one end of a line centred on the start, not a
    // touching point. The other end has to be mirrored through the start, as done below.
    ASSERT_EQ(mgr.GetTangentPoint(onRim, p), -1);
    const PointF other(2 * onRim.X - p.X, 2 * onRim.Y - p.Y);
    EXPECT_NEAR(p.X, 100, 1e-2);
    EXPECT_NEAR(other.X, 100, 1e-2);
    EXPECT_NEAR((p.Y + other.Y) / 2, 0, 1e-2);
    EXPECT_GT(std::fabs(p.Y), 100);
}

// The given line and circle in grey, the constructed lines in blue, checked at their ends.
TEST_F(ConstructionTest, ThePictureShowsTheConstructedLinesAtTheirEnds)
{
    std::vector<Built> built;
    lines = {{{0, 100}, {200, 100}}};
    hasCircle = true;
    circleCentre = PointF(300, 250);
    circleR = 60;

    mgr.InitSnap(1, 0);
    Move(PointF(50, 10));
    const PointF start = Pointer();
    mgr.SetSnapType(0x10, ES_SAVE_NONE);
    Move(PointF(150, 101));
    PointF p = Pointer();
    ASSERT_EQ(mgr.GetVerticalPoint(start, p, nullptr), 1);
    built.push_back({start, p});

    mgr.InitSnap(1, 0);
    Move(PointF(300, 20));
    const PointF from = Pointer();
    mgr.SetSnapType(0x20, ES_SAVE_NONE);
    Move(PointF(360, 252));
    p = Pointer();
    ASSERT_EQ(mgr.GetTangentPoint(from, p), 1);
    built.push_back({from, p});

    testsupport::DibSurface dib(400, 340);
    dib.Fill(0xFFFFFFFF);
    HDC dc = dib.dc();
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(dc, grey);
    // Without the empty brush the ellipse would be filled and could paint over what is already
    // drawn.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    MoveToEx(dc, 0, 100, nullptr);
    LineTo(dc, 200, 100);
    // The right and bottom bounds are exclusive, so 361 and 311 give a circle from 240 to 360 and
    // 190 to 310, centred on (300, 250).
    Ellipse(dc, 240, 190, 361, 311);
    SelectObject(dc, blue);
    for (const Built& l : built)
    {
        const POINT a = ptftopt(l.a), b = ptftopt(l.b);
        MoveToEx(dc, a.x, a.y, nullptr);
        LineTo(dc, b.x, b.y);
        // LineTo leaves out its last pixel, and the end pixel is one of those checked below.
        SetPixel(dc, b.x, b.y, RGB(0, 0, 255));
    }
    // The pens must be out of the device context before they are deleted, and this comes before
    // the next ASSERT because a failing one returns at once and would leak them.
    SelectObject(dc, old);
    DeleteObject(grey);
    DeleteObject(blue);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/construction-lines.png"));

    for (const Built& l : built)
        for (PointF end : {l.a, l.b})
        {
            const POINT e = ptftopt(end);
            // Pixel reads as red, green, blue from the high byte down, so blue is 0x0000FF here
            // although RGB(0, 0, 255) stores it in the third byte. The mask drops the top byte.
            EXPECT_EQ(dib.Pixel(e.x, e.y) & 0xFFFFFF, 0x0000FFu) << e.x << "," << e.y;
        }
    // The perpendicular meets the line at (50, 100); the tangent touches the circle there.
    ExpectNear(built[0].b, PointF(50, 100), 1e-3);
    const PointF t = built[1].b;
    EXPECT_NEAR(std::hypot(t.X - 300, t.Y - 250), 60, 0.5);
    // The dot product of the radius and the tangent is zero when they are perpendicular. With
    // lengths near 60 and 222, a tolerance of 60 allows about a quarter of a degree.
    EXPECT_NEAR((t.X - 300) * (t.X - 300) + (t.Y - 250) * (t.Y - 20), 0, 60);
    EXPECT_EQ(dib.Pixel(100, 100) & 0xFFFFFF, 0x808080u);
}
