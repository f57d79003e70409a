// Tools of the drawing tab on a page's canvas: the table box button and clicks at two corners on
// the page make a table of one cell there, whose grid lines the X server's pixels show; a double
// click in its cell takes the typing, which the pixels show inside the grid.
#include "app/tests/scenarios/scenario.h"

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/segments/essegtable.h"
#include "document/shapes/esshapebase.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/text/estextline.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
// The table box armed: a creation tool (bit 27) of the table segment's code.
constexpr int kTableBoxTool = 0x8000000 | 0xA001;

esSegTable* OnlyTable(esCanvas* canvas, int& count)
{
    esSegTable* found = nullptr;
    count = 0;
    for (esShapeBase* shape = canvas ? canvas->GetFirstChild() : nullptr; shape; shape = shape->GetNext())
        if (shape->GetSeg() && shape->GetSeg()->isOf(esSegTable::ID()))
        {
            found = static_cast<esSegTable*>(shape->GetSeg());
            count++;
        }
    return found;
}
} // namespace

TEST_F(Scenario, CanvasTools)
{
    ASSERT_NE(StartWithNewDocument(), nullptr);
    HWND viewWnd = ActiveView();
    esCanvas* canvas = ActiveCanvas();
    ASSERT_NE(canvas, nullptr) << "the new document's page has no canvas";
    // The button stands in the drawing tab's group of labels and boxes, which opens with its
    // large button when the window is too narrow to show the group's small buttons.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabDrawing)) << "the ribbon shows the drawing tab";
    if (!ReachableMainToolButton(epcmd::kTableBox) && ReachableMainToolButton(epcmd::kLabelsAndBoxes))
    {
        EXPECT_TRUE(ClickMainToolButton(epcmd::kLabelsAndBoxes)) << "the group's large button";
        session.PumpUntilIdle();
    }
    const bool clicked = ReachableMainToolButton(epcmd::kTableBox) && ClickMainToolButton(epcmd::kTableBox);
    SendUnlessClicked(clicked, epcmd::kTableBox);
    session.PumpUntilIdle();
    EXPECT_EQ(ActiveDocView()->GetAgent()->GetActiveTool(), kTableBoxTool) << "the table box is armed";

    RECT client{};
    ::GetClientRect(viewWnd, &client);
    const POINT at{client.right * 35 / 100, client.bottom * 35 / 100};
    const POINT far{client.right * 55 / 100, client.bottom * 45 / 100};
    const RECT onFrame = ViewOnFrame();
    // The box from the first click to the second, a little larger for the lines' width.
    const RECT around{onFrame.left + at.x - 4, onFrame.top + at.y - 4, onFrame.left + far.x + 4, onFrame.top + far.y + 4};
    const scenario::Ink before = InkIn(Shot("before-table"), around);

    // A click sets the box's first corner; a box takes its far corner from the next click, as
    // every box does when the mouse did not drag.
    session.Click(viewWnd, at);
    session.Advance(400);
    session.PumpUntilIdle();
    if (ActiveDocView()->GetAgent()->GetActiveTool() != 0)
    {
        session.Click(viewWnd, far);
        session.Advance(400);
        session.PumpUntilIdle();
    }
    EXPECT_EQ(ActiveDocView()->GetAgent()->GetActiveTool(), 0) << "the tool ended with the table";
    int count = 0;
    esSegTable* table = OnlyTable(canvas, count);
    ASSERT_EQ(count, 1) << "the clicks made one table";
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTable()->GetColCount(), 1);
    EXPECT_EQ(table->GetTable()->GetRowCount(), 1);
    EXPECT_GE(table->GetTable()->GetWidth(), 1000) << "a table keeps at least 1000";
    ActiveDocView()->GetAgent()->RedrawNow();
    session.PumpUntilIdle();
    const scenario::Ink drawn = InkIn(Shot("table-at-click"), around);
    EXPECT_GT(drawn.dark, before.dark + 20) << "the table's grid lines show at the click";
    EXPECT_GT(drawn.width(), (far.x - at.x) / 2) << "a line across";
    EXPECT_GT(drawn.height(), 8) << "a line down";

    // The drawn table's cell takes the typing: a press beside the table leaves it, a double click
    // in the cell puts the caret there, and the typed word shows inside the grid.
    esTextUI* ui = ActiveDocView()->GetAgent()->GetDocument()->GetTextUI();
    ASSERT_NE(ui, nullptr);
    const POINT beside{at.x, std::min<LONG>(far.y + 80, client.bottom - 10)};
    HeldDrag(viewWnd, beside, {beside}, 100);
    session.Advance(400);
    session.PumpUntilIdle();
    EXPECT_NE(ui->GetFT(), table->GetTable()) << "a press beside the table leaves it";
    const POINT inCell{(at.x + far.x) / 2, (at.y + far.y) / 2};
    session.DoubleClick(viewWnd, inCell);
    session.Advance(400);
    session.PumpUntilIdle();
    ASSERT_EQ(ui->GetFT(), table->GetTable()) << "the double click put the caret in the table's cell";
    const RECT inside{around.left + 8, around.top + 8, around.right - 8, around.bottom - 8};
    const scenario::Ink empty = InkIn(Shot("table-cell-empty"), inside);
    Type(u"Sum");
    session.PumpUntilIdle();
    esTextLine* line = table->GetTable()->GetCellByCR(0, 0, 0)->GetFirst();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->length(), 3) << "the word went into the cell";
    ActiveDocView()->GetAgent()->RedrawNow();
    session.PumpUntilIdle();
    const scenario::Ink typed = InkIn(Shot("table-cell-typed"), inside);
    EXPECT_GT(typed.dark, empty.dark + 20) << "the typed word shows inside the table";
}
