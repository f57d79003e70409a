// Animated hand-matrix changes of a play page: what starts a run, the swelling half-way, and
// the goal reached after a second (or at once when no time has passed).
#include <gtest/gtest.h>
#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfpagefocalizer.h"

namespace
{
// An 800 x 600 page shown at scale 80 in a 1000 x 750 view, on a manual clock.
struct Shown
{
    Shown()
    {
        PlatformClockSetManual(10000);
        RECT r{0, 0, 800, 600};
        page.OnLoadPage(&r);
        stage.SetCurLamp(&lamp);
        lamp.SetActivePage(&page);
        const RECT client{0, 0, 1000 + zPixel(2), 750 + zPixel(2)};
        lamp.RecalcLayout(&client);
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
