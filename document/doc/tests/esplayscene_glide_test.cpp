// The played page's zoom glides: Ctrl and the wheel, and a zoom onto a rectangle, start the
// page's focalizer, which moves the page over a second of the program clock, swelling on the
// way and settling on the goal, with the point that must stay where it is kept there. No
// Player thread runs here: the test steps the frames itself on a manual clock.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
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
// One paper played in a 600 x 860 window, its page active in the medium, the clock manual.
struct Glide : playtest::PlayedPage
{
    Glide() : PlayedPage(600, 860, 50000) {}
    // One frame, ms after the one before.
    void Frame(DWORD ms)
    {
        PlatformClockAdvance(ms);
        scene.CheckFocalize(page);
    }
    // The page's point under a view point, and the view point a page point is shown at.
    long Distance(POINT view, const zPoint& pagePoint) const
    {
        const zPoint shown = lamp->PtoV(POINT{pagePoint.x, pagePoint.y});
        return std::abs(shown.x - view.x) + std::abs(shown.y - view.y);
    }
};
} // namespace

// A notch with Ctrl starts a glide to 1.1 about the cursor: nothing moves before the next frame,
// the page swells past the goal on the way with the cursor's page point kept under it, further
// notches are not taken while it runs, and after the second the scale is the goal's.
TEST(PlaySceneGlide, ANotchWithCtrlGlidesToItsScaleAboutTheCursor)
{
    Glide g;
    ASSERT_NE(nullptr, g.page);
    const RECT area = g.lamp->GetPageRectOnView();
    ASSERT_GT(area.right - area.left, 100);
    const POINT cursor{area.left + (area.right - area.left) / 3, area.top + (area.bottom - area.top) / 3};
    const zPoint under = g.lamp->VtoP(cursor);

    ASSERT_EQ(1, g.scene.WheelPage(MK_CONTROL, 120, cursor));
    EXPECT_EQ(1, g.scene.IsFocalizerBusy());
    EXPECT_FLOAT_EQ(1.0f, g.page->GetScale()) << "the notch is not applied at once";
    EXPECT_EQ(0, g.scene.WheelPage(MK_CONTROL, 120, cursor)) << "no notch while the page glides";
    EXPECT_EQ(0, g.scene.WheelPage(0, 120, cursor)) << "nor a scroll";

    float largest = 0;
    for (int i = 0; i < 9; i++)
    {
        g.Frame(100);
        ASSERT_EQ(1, g.scene.IsFocalizerBusy()) << "frame " << i;
        largest = std::max(largest, g.page->GetScale());
        EXPECT_LE(g.Distance(cursor, under), 2) << "frame " << i << ": the page point left the cursor";
    }
    EXPECT_GT(largest, 1.5f) << "the page swells half-way";
    g.Frame(100);
    EXPECT_EQ(0, g.scene.IsFocalizerBusy());
    EXPECT_NEAR(1.1f, g.page->GetScale(), 0.0005f);
    EXPECT_LE(g.Distance(cursor, under), 2);

    // Back out: a notch the other way ends on scale 1, and scale 1 is the least.
    ASSERT_EQ(1, g.scene.WheelPage(MK_CONTROL, -120, cursor));
    g.Frame(400);
    EXPECT_EQ(1, g.scene.IsFocalizerBusy());
    g.Frame(600);
    EXPECT_NEAR(1.0f, g.page->GetScale(), 0.0005f);
    EXPECT_EQ(0, g.scene.WheelPage(MK_CONTROL, -120, cursor));
    EXPECT_EQ(0, g.scene.IsFocalizerBusy());
}

// The zoom onto a rectangle glides too: between the ends the scale lies above the start, and at
// the end the rectangle's centre is shown at the camera's centre.
TEST(PlaySceneGlide, AZoomOntoARectangleGlidesItsCentreToTheMiddle)
{
    Glide g;
    const RECT area = g.lamp->GetPageRectOnView();
    const LONG w = (area.right - area.left) / 4, h = (area.bottom - area.top) / 4;
    const RECT part{area.left + w, area.top + h, area.left + 2 * w, area.top + 2 * h};
    const zPoint centre = g.lamp->VtoP(POINT{(part.left + part.right) / 2, (part.top + part.bottom) / 2});
    const zPoint middle = g.lamp->CtoV(g.lamp->GetCameraRect().CenterPoint());

    ASSERT_EQ(1, g.scene.ZoomPageToArea(part));
    EXPECT_FLOAT_EQ(1.0f, g.page->GetScale()) << "the zoom is not applied at once";
    g.Frame(500);
    const float between = g.page->GetScale();
    EXPECT_GT(between, 1.5f);
    EXPECT_GT(g.Distance(middle, centre), 4) << "half-way the centre is still on its way";
    g.Frame(500);
    EXPECT_EQ(0, g.scene.IsFocalizerBusy());
    EXPECT_GT(g.page->GetScale(), 2.0f);
    EXPECT_LE(g.page->GetScale(), 10.0f);
    EXPECT_LE(g.Distance(middle, centre), 4) << "the rectangle's centre is not in the middle";
}

// Zooming a page that is zoomed already: the page is kept in the camera where the zoom leaves
// it, measured on the page as it will be shown (its zoom and the new one together, not the new
// one alone), so the rectangle's centre still comes to the middle and no gap opens at an edge.
TEST(PlaySceneGlide, AZoomOfAZoomedPageBringsTheCentreToTheMiddleAndFillsTheCamera)
{
    Glide g;
    const RECT area = g.lamp->GetPageRectOnView();
    // Zoomed twice about the page's upper left corner.
    const POINT corner{area.left + 2, area.top + 2};
    for (int notch = 0; notch < 8; notch++)
    {
        ASSERT_EQ(1, g.scene.WheelPage(MK_CONTROL, 120, corner)) << "notch " << notch;
        g.Frame(1000);
        ASSERT_EQ(0, g.scene.IsFocalizerBusy());
    }
    const float before = g.page->GetScale();
    ASSERT_GT(before, 2.0f);
    // A small rectangle near the view's right edge: the zoomed page reaches far beyond it, so
    // its centre can come to the middle.
    const zRect view = g.lamp->GetViewRect();
    const RECT part{view.right - 44, view.top + view.Height() / 2 - 20, view.right - 4, view.top + view.Height() / 2 + 10};
    const zPoint centre = g.lamp->VtoP(POINT{(part.left + part.right) / 2, (part.top + part.bottom) / 2});
    ASSERT_EQ(1, g.scene.ZoomPageToArea(part));
    g.Frame(1000);
    ASSERT_EQ(0, g.scene.IsFocalizerBusy());
    EXPECT_GT(g.page->GetScale(), before * 1.5f);
    const zPoint middle = g.lamp->CtoV(g.lamp->GetCameraRect().CenterPoint());
    EXPECT_LE(g.Distance(middle, centre), 4) << "the rectangle's centre is not in the middle";
    // The page covers the camera: its mapped corners lie outside it on every side.
    const RECT& rect = g.page->GetPageRect();
    const zPoint lt = g.lamp->PtoC(POINT{rect.left, rect.top});
    const zPoint rb = g.lamp->PtoC(POINT{rect.right, rect.bottom});
    const zRect camera = g.lamp->GetCameraRect();
    // (within the rounding of the points, a thousandth of the camera)
    const LONG slack = camera.Width() / 1000;
    EXPECT_LE(lt.x, camera.left + slack);
    EXPECT_LE(lt.y, camera.top + slack);
    EXPECT_GE(rb.x, camera.right - slack);
    EXPECT_GE(rb.y, camera.bottom - slack);
}
