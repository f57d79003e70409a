// Transform by points from the drawing tab: on a drawing page a rectangle is drawn and selected
// whole (Ctrl+A), the window fills the screen so that the tab's move-and-rotate menu is inside
// it, Move is chosen with the mouse from that menu, and two clicks (the old place, then the new
// one) move the rectangle by their difference; Ctrl+Z puts it back.
#include "app/tests/scenarios/scenario.h"

#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esshapebase.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xstartpanels.h"

using scenario::Scenario;

namespace
{
constexpr WORD kMovedRectangleCode = 0x4281;
constexpr int kPointsTool = 1125;

esShapeBase* RectangleIn(esCanvas* canvas)
{
    return scenario::FirstShapeOfKind(canvas, kMovedRectangleCode);
}
} // namespace

TEST_F(Scenario, MoveByPoints)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::OwnPage));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };

    DrawWithTool(viewWnd, epcmd::kRectangle, at(30, 30), at(45, 45));
    esShapeBase* rectangle = RectangleIn(canvas);
    ASSERT_NE(rectangle, nullptr);
    const zRect drawn = rectangle->GetSolidRect(1);
    Gdiplus::Point edge(drawn.left, (drawn.top + drawn.bottom) / 2);
    canvas->ToExternal(&edge, 1);
    session.Click(viewWnd, agent->DocToClient(POINT{edge.X, edge.Y}, -1));
    session.Advance(400);
    ASSERT_TRUE(canvas->IsSelected(rectangle)) << "a click on the rectangle's edge did not select it";
    auto vertices = [&] { esAcmeList* a = canvas->GetAcmeList(); return a && !a->IsEmpty(); };
    // The click on the edge picks the edge's vertices too; Ctrl+A takes the shapes whole.
    ::SetFocus(viewWnd);
    Key('A', ui::kCtrl);
    session.PumpUntilIdle();
    ASSERT_FALSE(vertices()) << "Ctrl+A left vertices selected";
    ASSERT_TRUE(canvas->IsSelected(rectangle));
    Shot("selected");

    if (!ReachableMainToolButton(epcmd::kMoveAndRotate)) ShowMainToolPage(eptabs::kTabDrawing);
    ASSERT_NE(MainToolButton(epcmd::kMoveAndRotate), nullptr) << "no move-and-rotate menu on the drawing tab";
    // The drawing tab is wider than the window the program opens with: the user fills the screen
    // with a double click on the caption, clear of the title and the window buttons.
    if (!ReachableMainToolButton(epcmd::kMoveAndRotate))
    {
        ASSERT_TRUE(FillScreenByCaption()) << "the caption's double click";
    }
    ASSERT_TRUE(ReachableMainToolButton(epcmd::kMoveAndRotate)) << "the move-and-rotate menu is past the window";
    ASSERT_TRUE(ChooseInMainToolMenu(epcmd::kMoveAndRotate, epcmd::kMove)) << "Move was not chosen in its menu";
    ASSERT_EQ(agent->GetActiveTool(), kPointsTool) << "Move started no point tool";
    EXPECT_EQ(epUIViewAgent::GetTransformMode(), 1) << "Move is the first mode";
    ASSERT_TRUE(canvas->IsSelected(rectangle));

    // From the rectangle's top-left corner to a place 2 cm right and 1 cm down.
    Gdiplus::Point corner(drawn.left, drawn.top);
    canvas->ToExternal(&corner, 1);
    // The larger view may have scrolled the rectangle away: the wheel brings it back.
    RECT shown{};
    ::GetClientRect(viewWnd, &shown);
    auto cornerAt = [&] { return agent->DocToClient(POINT{corner.X, corner.Y}, -1); };
    const POINT middle{shown.right / 2, shown.bottom / 2};
    for (int notch = 0; notch < 40 && cornerAt().y < shown.bottom / 4; ++notch)
    {
        session.Wheel(viewWnd, middle, 120);
        session.PumpUntilIdle();
    }
    for (int notch = 0; notch < 40 && cornerAt().y > shown.bottom / 2; ++notch)
    {
        session.Wheel(viewWnd, middle, -120);
        session.PumpUntilIdle();
    }
    const POINT from = cornerAt();
    const POINT to = agent->DocToClient(POINT{corner.X + 8000, corner.Y + 4000}, -1);
    auto inside = [&](POINT p) { return p.x >= 0 && p.y >= 0 && p.x < shown.right && p.y < shown.bottom; };
    ASSERT_TRUE(inside(from) && inside(to)) << "the rectangle is not in the view";
    session.Click(viewWnd, from);
    session.Advance(1000);
    EXPECT_EQ(rectangle->GetSolidRect(1), drawn) << "one point moved it";
    session.Click(viewWnd, to);
    session.Advance(1000);
    const zRect moved = rectangle->GetSolidRect(1);
    // The clicks snap to what lies near them: within a few pixels of the clicked places.
    EXPECT_NEAR(moved.left - drawn.left, 8000, 800) << "the rectangle did not move by the two points";
    EXPECT_NEAR(moved.top - drawn.top, 4000, 800);
    EXPECT_EQ(moved.right - moved.left, drawn.right - drawn.left) << "the move changed its size";
    Shot("moved");

    Key(VK_ESCAPE);
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    EXPECT_EQ(rectangle->GetSolidRect(1), drawn) << "Ctrl+Z did not put it back";
    Shot("undone");
    ASSERT_TRUE(SaveAs(UserFile("moved.qrd")));
    EXPECT_EQ(Finish(), 0);
}
