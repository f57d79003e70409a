// A vessel drawn on a drawing page takes a liquid through the Shape Properties button: the
// liquid dialog's level fills it to half (the liquid's surface line shows across the middle of
// the vessel, nothing above or below it changes: the liquid has no fill of its own). A double
// click in the liquid opens the same dialog for that vessel, and a higher level lifts the surface.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>

#include "app/dialogs/shape/epdlgliquid.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/brushes/esliquid.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esshapepath.h"

using scenario::Scenario;

namespace
{
constexpr UINT kDrawingPage = 9824;
} // namespace

TEST_F(Scenario, LiquidDoubleClick)
{
    ASSERT_NE(StartWithNewDocument(), nullptr);
    HWND viewWnd = ActiveView();
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    esCanvas* canvas = OpenDrawingPage();
    ASSERT_NE(canvas, nullptr);

    RECT client;
    ::GetClientRect(viewWnd, &client);
    const POINT topLeft{client.right * 30 / 100, client.bottom * 25 / 100};
    const POINT bottomRight{client.right * 60 / 100, client.bottom * 75 / 100};
    DrawWithTool(viewWnd, epcmd::kRectangle, topLeft, bottomRight);
    session.PumpUntilIdle();
    auto* vessel = dynamic_cast<esShapePath*>(canvas->GetFirstChild());
    ASSERT_NE(vessel, nullptr) << "the rectangle tool drew no path";
    // A click on its left side selects it.
    session.Advance(1000);
    QuickClick(viewWnd, POINT{topLeft.x, (topLeft.y + bottomRight.y) / 2});
    session.Advance(700);
    session.PumpUntilIdle();
    ASSERT_TRUE(canvas->IsSelected(vessel)) << "the click did not select the rectangle";

    const RECT onFrame = ViewOnFrame();
    // Bands of the vessel on the screen: above the middle, round it and below it.
    const int middle = onFrame.top + (topLeft.y + bottomRight.y) / 2;
    const RECT upper{onFrame.left + topLeft.x + 20, onFrame.top + topLeft.y + 20, onFrame.left + bottomRight.x - 20,
                     middle - 20};
    const RECT around{upper.left, middle - 20, upper.right, middle + 20};
    const RECT lower{upper.left, middle + 20, upper.right, onFrame.top + bottomRight.y - 20};
    const ui::Image empty = Shot("vessel-empty");

    // The Shape Properties button: the liquid switched on at half the vessel.
    auto answer = [&](const char16_t* level, int* opened) {
        session.OnModal(IDD_EPDLGLIQUID, [this, level, opened](HWND dialog) {
            ++*opened;
            ::CheckDlgButton(dialog, IDC_LIQUID_ON, BST_CHECKED);
            ::SetDlgItemTextW(dialog, IDC_LIQUID_LEVEL, level);
            session.Click(IDOK);
        });
    };
    int opened = 0;
    answer(u"500", &opened);
    ASSERT_TRUE(ShowMainToolPage(kDrawingPage));
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kShapeProperties) != nullptr; }, 3000));
    ASSERT_TRUE(ClickMainToolButton(epcmd::kShapeProperties));
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_EQ(opened, 1) << "the button opened no liquid dialog";
    ASSERT_NE(vessel->GetLiquid(), nullptr) << "OK put no liquid into the vessel";
    EXPECT_EQ(vessel->GetLiquid()->m_wLevel, 500);
    session.Advance(400);
    session.PumpUntilIdle();
    const ui::Image half = Shot("vessel-half");
    EXPECT_GT(ChangedPixels(empty, half, around), 150) << "the liquid's surface does not show at half the vessel";
    EXPECT_LT(ChangedPixels(empty, half, upper), 20) << "the liquid shows above its level";
    EXPECT_LT(ChangedPixels(empty, half, lower), 20) << "an unfilled liquid changed the vessel's lower part";

    // A double click in the liquid opens the dialog for the vessel again: filled higher.
    opened = 0;
    answer(u"900", &opened);
    session.Advance(1000);
    session.DoubleClick(viewWnd, POINT{(topLeft.x + bottomRight.x) / 2, bottomRight.y - (bottomRight.y - topLeft.y) / 5});
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(opened, 1) << "the double click in the liquid opened no liquid dialog";
    EXPECT_EQ(vessel->GetLiquid()->m_wLevel, 900);
    session.Advance(400);
    session.PumpUntilIdle();
    const ui::Image high = Shot("vessel-high");
    EXPECT_GT(ChangedPixels(half, high, upper), 150) << "the higher surface does not show";
    EXPECT_GT(ChangedPixels(half, high, around), 150) << "the surface did not leave the middle";
    ASSERT_TRUE(SaveAs(UserFile("vessel.qrd")));
    EXPECT_EQ(Finish(), 0);
}
