// A writer uses the box where the rulers meet: while typing, the top ruler measures the text and a
// click on the box switches it from centimetres to inches (its numbers change on the screen), its
// right click offers the units and Pixels is chosen;
// on a drawing page a press on the box pulled out onto the page drops the origin of the rulers
// there (the top ruler counts from it), Ctrl+Z puts it back; a press let go on the box opens the
// coordinate system, where the lower left corner is chosen.
#include "app/tests/scenarios/scenario.h"

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/coord/epdlgorgsystem.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "app/view/epruler.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

TEST_F(Scenario, RulerCorner)
{
    epDoc* doc = nullptr;
    epUIViewAgent* agent = StartTypedUnderRulers(u"Measured in inches", doc);
    ASSERT_NE(agent, nullptr);
    HWND viewWnd = ActiveView();
    epRuler* ruler = agent->GetRuler();
    session.PumpUntilIdle();
    ASSERT_EQ(ruler->Update(), 1);
    ASSERT_NE(ruler->GetMetrics(), nullptr) << "typing, the top ruler measures the text";
    ASSERT_EQ(ruler->GetUnit(), EP_RULER_CM);

    const int w = epRuler::GetWidth();
    const RECT onFrame = ViewOnFrame();
    const RECT topStrip{onFrame.left, onFrame.top - w, onFrame.right, onFrame.top};
    const POINT corner{-w / 2, -w / 2};
    const ui::Image centimetres = Shot("corner-centimetres");
    session.Advance(1000);
    session.HeldDrag(viewWnd, corner, {});
    session.PumpUntilIdle();
    EXPECT_EQ(ruler->GetUnit(), EP_RULER_INCH) << "a click on the corner: the next unit";
    const ui::Image inches = Shot("corner-inches");
    EXPECT_GT(ChangedPixels(centimetres, inches, topStrip), 20) << "the top ruler's numbers changed";

    // A right click on the corner offers the units; Pixels is chosen with the mouse.
    session.Advance(1000);
    session.Click(viewWnd, corner, ui::Button::Right);
    session.PumpUntilIdle();
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) << "the units' menu";
    xToolbarButton* pixels = xPopupMenu::GetActiveMenu()->GetPanel()->FindButton(EP_ID_RULER_UNIT_LAST);
    ASSERT_NE(pixels, nullptr) << "the menu offers Pixels";
    PopupShot("corner-units-menu");
    ASSERT_TRUE(ClickInPopup(scenario::Centre(pixels->GetButtonRect())));
    ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000)) << "choosing closed the menu";
    session.PumpUntilIdle();
    EXPECT_EQ(ruler->GetUnit(), EP_RULER_PIXEL);
    EXPECT_GT(ChangedPixels(inches, Shot("corner-pixels"), topStrip), 20) << "the top ruler counts pixels";

    // A drawing page of its own: no text edited, the page ruler.
    ASSERT_NE(OpenDrawingPage(), nullptr);
    ASSERT_EQ(agent->GetTUI(31), nullptr) << "no text edited";
    esRefLine* lines = agent->GetPageList()->GetRefLine();
    ASSERT_NE(lines, nullptr);
    tag_REFLINE_OPTION was;
    lines->GetRefLine(was);
    RECT client;
    ::GetClientRect(viewWnd, &client);
    RECT page;
    agent->GetVolume()->GetPageRect(-1, &page, 0);
    const RECT pageOnClient = agent->DocRectToClient(page, -1);
    const POINT drop{(pageOnClient.left + pageOnClient.right) / 2, std::min<LONG>(client.bottom / 2, pageOnClient.bottom - 20)};
    const ui::Image before = Shot("corner-before-cross");
    session.Advance(1000);
    session.HeldDrag(viewWnd, corner, {POINT{10, 10}, POINT{drop.x / 2, drop.y / 2}, drop});
    session.PumpUntilIdle();
    tag_REFLINE_OPTION moved;
    lines->GetRefLine(moved);
    EXPECT_EQ(moved.dwFlags & ES_REFLINE_ORIGIN_KIND, ES_REFLINE_ORG_CUSTOM) << "the origin where it was dropped";
    ASSERT_EQ(ruler->Update(), 1);
    EXPECT_NEAR(ruler->GetOrigin().X, drop.x, 12) << "the page ruler counts from the drop";
    const ui::Image crossed = Shot("corner-origin-moved");
    EXPECT_GT(ChangedPixels(before, crossed, topStrip), 20) << "the top ruler renumbered";

    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    tag_REFLINE_OPTION undone;
    lines->GetRefLine(undone);
    EXPECT_EQ(undone.dwFlags, was.dwFlags) << "Ctrl+Z put the origin back";
    EXPECT_FLOAT_EQ(undone.xOrigin, was.xOrigin);
    EXPECT_FLOAT_EQ(undone.yOrigin, was.yOrigin);

    // Let go on the corner: the coordinate system, set to the lower left corner.
    bool asked = false;
    session.OnModal(IDD_ORGSYSTEM, [&](HWND) {
        asked = true;
        session.Click(IDC_ORG_KIND_FIRST + 2);
        session.Click(IDC_ORG_OK);
    });
    session.Advance(1000);
    session.HeldDrag(viewWnd, corner, {});
    session.PumpUntilIdle();
    EXPECT_TRUE(asked) << "the coordinate system opened";
    EXPECT_EQ(lines->GetRefLine() & ES_REFLINE_ORIGIN_KIND, ES_REFLINE_ORG_BOTTOMLEFT);
    ASSERT_EQ(ruler->Update(), 1);
    EXPECT_NEAR(ruler->GetOrigin().Y, agent->DocToClient(POINT{page.left, page.bottom}, -1).y, 1)
        << "the left ruler counts from the page's foot";
    Shot("corner-lower-left");
    // Kept, so that closing asks nothing.
    ASSERT_TRUE(SaveAs(UserFile("corner.qrd")));
    EXPECT_EQ(Finish(), 0);
}
