// The whole played page dragged by the fingers: it follows the gesture from where it stood when
// the gesture began, and once let go a page that is not zoomed in settles back into its place
// over half a second; a zoomed page stays where it was let go. No Player thread runs here: the
// test steps the frames itself on a manual clock.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

#include "document/doc/esplayscene.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfpagefocalizer.h"
#include "document/scene/sgmedia.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/playwindow_fixture.h"
#include "document/testing/playedpage_fixture.h"
#include "document/testing/stage_fixture.h"

namespace
{
// One paper played in a 900 x 500 window, its page active in the medium, the clock manual.
struct Dragged : playtest::PlayedPage
{
    Dragged() : PlayedPage(900, 500, 70000) {}
    // The view row the page's top edge is shown at.
    LONG Top() const { return lamp->GetPageRectOnView().top; }
    // A vertical gesture of dy view pixels from the gesture's start.
    int Drag(float dy)
    {
        const float m[6] = {1, 0, 0, 1, 0, dy};
        return scene.DragPage(m);
    }
    // Ctrl and the wheel about the page's middle, one notch a second of the clock.
    void ZoomIn(int notches)
    {
        const zRect area = lamp->GetPageRectOnView();
        const POINT middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        for (int notch = 0; notch < notches; notch++)
        {
            ASSERT_EQ(1, scene.WheelPage(MK_CONTROL, 120, middle));
            PlatformClockAdvance(1000);
            scene.CheckFocalize(page);
        }
    }
};
} // namespace

// The text page is taller than the 900 x 500 camera shows: shown from its top, it scrolls up
// and down with the finger, and settles back only when let go beyond its top or its bottom.
TEST(PlaySceneDrag, ThePageFollowsTheFingersAndSettlesBackWithinItsEnds)
{
    Dragged d;
    ASSERT_GT(d.lamp->GetPageRectOnView().Height(), d.lamp->GetViewRect().Height());
    const LONG home = d.Top();
    EXPECT_EQ(0, d.Drag(40)) << "no gesture has begun on this page";
    d.scene.BeginPageDrag();
    ASSERT_EQ(1, d.Drag(40));
    EXPECT_NEAR(home + 40, d.Top(), 1) << "the page moved with the finger, view pixel for pixel";
    ASSERT_EQ(1, d.Drag(25));
    EXPECT_NEAR(home + 25, d.Top(), 1) << "measured from the gesture's start, not added up";
    // The fingers change: the next gesture starts from where the page is.
    d.scene.BeginPageDrag();
    ASSERT_EQ(1, d.Drag(10));
    EXPECT_NEAR(home + 35, d.Top(), 1);

    // Let go below its top: back up over half a second.
    ASSERT_EQ(1, d.scene.ReleasePageDrag(0, 0));
    PlatformClockAdvance(100);
    ASSERT_EQ(1, d.scene.AnimatePageDrag());
    const LONG between = d.Top();
    EXPECT_LT(between, home + 35) << "on its way back";
    EXPECT_GT(between, home);
    PlatformClockAdvance(400);
    ASSERT_EQ(1, d.scene.AnimatePageDrag());
    EXPECT_EQ(home, d.Top()) << "back at its top";
    EXPECT_EQ(0, d.scene.AnimatePageDrag()) << "and done";
    EXPECT_FLOAT_EQ(1.0f, d.page->GetScale());

    // Scrolled up within its ends it stays there.
    d.scene.BeginPageDrag();
    ASSERT_EQ(1, d.Drag(-60));
    EXPECT_EQ(0, d.scene.ReleasePageDrag(0, 0));
    EXPECT_NEAR(home - 60, d.Top(), 1);

    // Pulled far past its bottom: back until its bottom meets the camera's.
    d.scene.BeginPageDrag();
    ASSERT_EQ(1, d.Drag(-3000));
    ASSERT_EQ(1, d.scene.ReleasePageDrag(0, 0));
    PlatformClockAdvance(500);
    ASSERT_EQ(1, d.scene.AnimatePageDrag());
    const LONG bottom = d.lamp->CtoV(POINT{0, d.lamp->GetCameraRect().bottom}).y;
    EXPECT_NEAR(bottom, d.lamp->GetPageRectOnView().bottom, 2);
}

TEST(PlaySceneDrag, AZoomedPageStaysWhereItIsLetGo)
{
    Dragged d;
    ASSERT_NO_FATAL_FAILURE(d.ZoomIn(8));
    ASSERT_GT(d.page->GetScale(), 1.5f);
    d.scene.BeginPageDrag();
    ASSERT_EQ(1, d.Drag(30));
    const LONG top = d.Top();
    EXPECT_EQ(0, d.scene.ReleasePageDrag(0, 0));
    PlatformClockAdvance(600);
    EXPECT_EQ(0, d.scene.AnimatePageDrag());
    EXPECT_EQ(top, d.Top());
}

// Zoomed a little (below 1.5) and dragged down: let go, the page settles back at scale 1,
// filling the camera from its top to its bottom edge.
TEST(PlaySceneDrag, ALittleZoomedPageSettlesBackAtScaleOne)
{
    Dragged d;
    const zRect area = d.lamp->GetPageRectOnView();
    ASSERT_NO_FATAL_FAILURE(d.ZoomIn(2));
    ASSERT_NEAR(1.21f, d.page->GetScale(), 0.001f);
    d.scene.BeginPageDrag();
    ASSERT_EQ(1, d.Drag(80));
    ASSERT_EQ(1, d.scene.ReleasePageDrag(0, 0));
    PlatformClockAdvance(500);
    ASSERT_EQ(1, d.scene.AnimatePageDrag());
    EXPECT_FLOAT_EQ(1.0f, d.page->GetScale());
    const zRect shown = d.lamp->GetPageRectOnView();
    const zRect view = d.lamp->GetViewRect();
    EXPECT_LE(shown.top, view.top + 1) << "a gap above the page";
    EXPECT_GE(shown.bottom, view.bottom - 1) << "a gap below the page";
    EXPECT_NEAR(area.Width(), shown.Width(), 2) << "not back at scale 1";
    // Pulled down past where its top can go: back at its top, where the show began.
    EXPECT_NEAR(area.top, shown.top, 2);
}

// A flick carries the page on: a zoomed page by the flick's distance over its time, kept in
// the camera; a page within its ends as far, and no further than its ends.
TEST(PlaySceneDrag, AFlickCarriesThePageOn)
{
    Dragged d;
    const LONG home = d.Top();
    d.scene.BeginPageDrag();
    ASSERT_EQ(1, d.Drag(-40));
    ASSERT_EQ(1, d.scene.ReleasePageDrag(-100, 300));
    PlatformClockAdvance(150);
    ASSERT_EQ(1, d.scene.AnimatePageDrag());
    EXPECT_LT(d.Top(), home - 40) << "on its way";
    EXPECT_GT(d.Top(), home - 140);
    PlatformClockAdvance(350);
    ASSERT_EQ(1, d.scene.AnimatePageDrag());
    EXPECT_NEAR(home - 140, d.Top(), 1) << "carried as far as the flick";
    // Flicked far down past its top: no further than its top.
    d.scene.BeginPageDrag();
    ASSERT_EQ(1, d.scene.ReleasePageDrag(3000, 800));
    PlatformClockAdvance(800);
    ASSERT_EQ(1, d.scene.AnimatePageDrag());
    EXPECT_EQ(home, d.Top());

    // Zoomed in: flicked up, it coasts up by as much.
    ASSERT_NO_FATAL_FAILURE(d.ZoomIn(8));
    ASSERT_GT(d.page->GetScale(), 1.5f);
    const LONG zoomed = d.Top();
    d.scene.BeginPageDrag();
    ASSERT_EQ(1, d.scene.ReleasePageDrag(-90, 400));
    PlatformClockAdvance(400);
    ASSERT_EQ(1, d.scene.AnimatePageDrag());
    EXPECT_NEAR(zoomed - 90, d.Top(), 1);
    EXPECT_GT(d.page->GetScale(), 1.5f) << "the zoom stays";
    // Far past its top: it stops where its top meets the camera's.
    d.scene.BeginPageDrag();
    ASSERT_EQ(1, d.scene.ReleasePageDrag(100000, 800));
    PlatformClockAdvance(800);
    ASSERT_EQ(1, d.scene.AnimatePageDrag());
    const LONG cameraTop = d.lamp->CtoV(POINT{0, d.lamp->GetCameraRect().top}).y;
    EXPECT_NEAR(cameraTop, d.Top(), 2) << "a gap opened above the page";
}

TEST(PlaySceneDrag, AnotherPageShownStopsTheSettling)
{
    Dragged d;
    d.scene.BeginPageDrag();
    ASSERT_EQ(1, d.Drag(40));
    ASSERT_EQ(1, d.scene.ReleasePageDrag(0, 0));
    d.scene.ClearActivePage();
    PlatformClockAdvance(100);
    EXPECT_EQ(0, d.scene.AnimatePageDrag());
    EXPECT_EQ(0, d.Drag(10));
}
