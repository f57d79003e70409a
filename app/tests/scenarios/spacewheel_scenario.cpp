// The 3-D space of a drawing: on a drawing page holding a rectangle, the drawing tab's 3-D Space
// button puts the perspective frame behind the page's
// drawing (its grey frame, its red marker cube, the blue and green axes), the
// wheel over it turns it (the first notch of a direction is swallowed, the second turns it by
// five degrees and the screen changes), and the button again takes it away.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cmath>

#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/plots/es3dspace.h"

using scenario::Scenario;

namespace
{
constexpr UINT kDrawingPage = 9824;

int MarkerRed(const ui::Image& shot, const RECT& area)
{
    return scenario::PixelsWhere(shot, area,
                                 [](DWORD p) { return ((p >> 16) & 0xFF) >= 0x90 && ((p >> 8) & 0xFF) < 0x70 && (p & 0xFF) < 0x70; });
}
} // namespace

TEST_F(Scenario, SpaceWheel)
{
    ASSERT_NE(StartWithNewDocument(), nullptr);
    HWND viewWnd = ActiveView();
    ASSERT_NE(ActiveDocView(), nullptr);
    esCanvas* canvas = OpenDrawingPage();
    ASSERT_NE(canvas, nullptr);
    // The page's drawing shows once it holds a shape: a small rectangle in a corner.
    RECT client;
    ::GetClientRect(viewWnd, &client);
    DrawWithTool(viewWnd, epcmd::kRectangle, POINT{client.right / 10, client.bottom / 10},
                 POINT{client.right / 6, client.bottom / 6});
    session.PumpUntilIdle();
    ASSERT_NE(canvas->GetFirstChild(), nullptr) << "no rectangle was drawn";
    ASSERT_TRUE(ShowMainToolPage(kDrawingPage));
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::k3DSpace) != nullptr; }, 3000))
        << "the drawing tab shows no 3-D Space button";
    // Down by a page of the scroll bar: the middle of the page, where the space stands.
    ::SendMessageW(viewWnd, WM_VSCROLL, SB_PAGEDOWN, 0);
    session.Advance(400);
    session.PumpUntilIdle();
    const RECT view = ViewOnFrame();
    const ui::Image plain = Shot("space-before");
    const int redBefore = MarkerRed(plain, view);

    ASSERT_TRUE(ClickMainToolButton(epcmd::k3DSpace));
    session.Advance(400);
    session.PumpUntilIdle();
    es3DSpace* space = canvas->Get3DSpace();
    ASSERT_NE(space, nullptr) << "the button made no 3-D space";
    const ui::Image shown = Shot("space-shown");
    EXPECT_GT(MarkerRed(shown, view), redBefore + 50) << "the red marker cube is not on the screen";
    EXPECT_GT(ChangedPixels(plain, shown, view), 2000) << "the frame is not on the screen";

    // The wheel over the page: the first notch is swallowed, the second turns the first angle.
    const POINT mid{client.right / 2, client.bottom / 2};
    const double before = space->GetAngle(0);
    session.Wheel(viewWnd, mid, WHEEL_DELTA);
    session.PumpUntilIdle();
    EXPECT_DOUBLE_EQ(space->GetAngle(0), before) << "the first notch turned the space";
    session.Wheel(viewWnd, mid, WHEEL_DELTA);
    session.Advance(400);
    session.PumpUntilIdle();
    EXPECT_NEAR(space->GetAngle(0), before + 5.0 * 3.14159265358979 / 180.0, 1e-6);
    const ui::Image turned = Shot("space-turned");
    EXPECT_GT(ChangedPixels(shown, turned, view), 100) << "the turned frame looks as before";

    // The button again takes the space away.
    ASSERT_TRUE(ClickMainToolButton(epcmd::k3DSpace));
    session.Advance(400);
    session.PumpUntilIdle();
    EXPECT_EQ(canvas->Get3DSpace(), nullptr);
    EXPECT_EQ(MarkerRed(Shot("space-gone"), view), redBefore);
    ASSERT_TRUE(SaveAs(UserFile("space.qrd")));
    EXPECT_EQ(Finish(), 0);
}
