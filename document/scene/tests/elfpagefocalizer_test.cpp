// Animated hand-matrix changes of a play page: what starts a run, the swelling half-way, and
// the goal reached after a second (or at once when no time has passed).
#include <gtest/gtest.h>
#include <cmath>
#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/tests/shown_page.h"
#include "document/scene/elfpagefocalizer.h"

namespace
{
// An 800 x 600 page shown at scale 80 in a 1000 x 750 view, on a manual clock.
struct Shown
{
    Shown()
    {
        PlatformClockSetManual(10000);
        scenetest::ShowPage(stage, page, lamp);
    }
    ~Shown() { PlatformClockSetReal(); }
    esStage stage;
    elfPPage page{&stage, 0};
    elfLamp lamp{&stage};
};
} // namespace

TEST(PageFocalizer, OnlyARealChangeStartsARun)
{
    Shown s;
    elfPageFocalizer* f = s.page.GetFocalizer();
    const POINT o{400, 300};
    EXPECT_EQ(f->SetupMatrix(D2DMatrix(), o, o, o), 0);
    EXPECT_FALSE(f->IsBusy());
    EXPECT_EQ(f->SetupMatrix(D2DMatrix(1, 0, 0, 1.0000001f, 0, 0), o, o, o), 1) << "the last bits differ";
    EXPECT_TRUE(f->IsBusy());
    EXPECT_EQ(f->RemoveScale(D2DMatrix(), o, o, o), 0) << "the hand matrix is the identity already";
}

TEST(PageFocalizer, AZoomSwellsHalfWayAndSettlesOnItsGoal)
{
    Shown s;
    D2DMatrix zoom;
    zoom.Scale(2, 2, 1);
    const POINT o{400, 300};
    ASSERT_EQ(s.page.SetupTransfrom(zoom, o, o, o), 1);
    ASSERT_TRUE(s.page.GetFocalizer()->IsBusy());
    EXPECT_FLOAT_EQ(s.page.GetFocalizer()->MatrixAt(1.0f).GetScale(), 2.0f) << "no swelling at the end";
    EXPECT_FLOAT_EQ(s.page.GetFocalizer()->MatrixAt(0.5f).GetScale(), 1.5f * 1.5f);
    PlatformClockAdvance(400);
    s.page.CheckFocalize();
    EXPECT_TRUE(s.page.GetFocalizer()->IsBusy());
    EXPECT_GT(s.page.GetScale(), 2.0f) << "swollen past the goal on the way";
    PlatformClockAdvance(600);
    s.page.CheckFocalize();
    EXPECT_FALSE(s.page.GetFocalizer()->IsBusy());
    EXPECT_FLOAT_EQ(s.page.GetScale(), 2.0f);
}

TEST(PageFocalizer, AnUpdateInTheTickOfTheSetupJumpsToTheEnd)
{
    Shown s;
    D2DMatrix zoom;
    zoom.Scale(3, 3, 1);
    const POINT o{0, 0};
    ASSERT_EQ(s.page.GetFocalizer()->SetupMatrix(zoom, o, o, o), 1);
    s.page.CheckFocalize();
    EXPECT_FALSE(s.page.GetFocalizer()->IsBusy());
    EXPECT_FLOAT_EQ(s.page.GetScale(), 3.0f);
}

namespace
{
float AngleOf(const D2DMatrix& m)
{
    FLOAT e[6];
    m.GetElements(e);
    return std::atan2(e[1], e[0]) * 180.0f / 3.14159265f;
}
} // namespace

// A turn of 30 degrees about the anchor is interpolated in degrees: part of the way after half
// the time, the whole turn after the second, on the manual clock.
TEST(PageFocalizer, ATurnReachesItsAngle)
{
    Shown s;
    D2DMatrix turn;
    turn.Translate(-400, -300, 1);
    turn.Rotate(30, 1);
    turn.Translate(400, 300, 1);
    const POINT o{400, 300};
    ASSERT_EQ(s.page.GetFocalizer()->SetupMatrix(turn, o, o, o), 1);
    PlatformClockAdvance(500);
    s.page.GetFocalizer()->UpdateMatrix(&s.lamp);
    EXPECT_NEAR(AngleOf(s.page.GetHandMatrix()), 30 * std::sin(0.5f * 3.14159265f / 2), 0.05f);
    PlatformClockAdvance(500);
    s.page.GetFocalizer()->UpdateMatrix(&s.lamp);
    EXPECT_FALSE(s.page.GetFocalizer()->IsBusy());
    EXPECT_NEAR(AngleOf(s.page.GetHandMatrix()), 30, 0.01f);
    // The anchor stays where it was.
    D2D_POINT_2F p{400, 300};
    s.page.GetHandMatrix().TransformPoints(&p, 1);
    EXPECT_NEAR(p.x, 400, 0.05f);
    EXPECT_NEAR(p.y, 300, 0.05f);
}

// A page already turned keeps its angle while it zooms: the turn both ends share is not lost
// half-way.
TEST(PageFocalizer, AZoomOfATurnedPageKeepsItsTurn)
{
    Shown s;
    D2DMatrix turned;
    turned.Translate(-400, -300, 1);
    turned.Rotate(30, 1);
    turned.Translate(400, 300, 1);
    s.lamp.SetHandMatrix(&s.page, turned, 1);
    ASSERT_NEAR(AngleOf(s.page.GetHandMatrix()), 30, 0.01f);
    D2DMatrix zoom;
    zoom.Translate(-400, -300, 1);
    zoom.Scale(2, 2, 1);
    zoom.Translate(400, 300, 1);
    const POINT o{400, 300};
    ASSERT_EQ(s.page.GetFocalizer()->SetupMatrix(zoom, o, o, o), 1);
    for (float a : {0.0f, 0.25f, 0.5f, 1.0f})
        EXPECT_NEAR(AngleOf(s.page.GetFocalizer()->MatrixAt(a)), 30, 0.01f) << a;
}
