// Formula boxes one after another on a drawing page: the formula-box tool's key (Alt+C) arms it,
// a click places a box whose text opens at once for typing; a click beside the box leaves the
// text and takes the tool up again, so the next click places the next box, typed in the same way.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>

#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/segments/essegformulabox.h"

using scenario::Scenario;

namespace
{
constexpr int kFormulaBoxTool = 0x8000000 | 0xA002;

int Boxes(esCanvas* canvas)
{
    int n = 0;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->type() == ES_SEG_FORMULABOX) ++n;
    return n;
}
} // namespace

TEST_F(Scenario, FormulaBoxAgain)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::OwnPage));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    esSegFormulaBox::m_wDefStyle &= (WORD)~0x8000u;
    ASSERT_NE(esSegFormulaBox::m_wDefStyle & 0x100, 0) << "new boxes do not open their text";

    const POINT first{client.right / 4, client.bottom / 3};
    const POINT beside{client.right * 3 / 4, client.bottom * 3 / 4};
    const POINT second{client.right / 2, client.bottom / 3};

    const ui::Image empty = Shot("no-boxes");
    ::SetFocus(viewWnd);
    Key('C', ui::kAlt);
    ASSERT_EQ(agent->GetActiveTool(), kFormulaBoxTool) << "Alt+C armed no formula box";
    session.Advance(1000);
    QuickClick(viewWnd, first);
    session.Advance(700);
    session.PumpUntilIdle();
    ASSERT_EQ(Boxes(canvas), 1) << "the click placed no box";
    esTextUI* ui = agent->GetTUI(ES_TUI_ANY);
    ASSERT_NE(ui, nullptr) << "the new box's text is not open";
    EXPECT_TRUE(ui->IsFloattingUI());
    Type(u"x+1");
    session.Advance(400);

    // Beside the box: the text closes and the tool is back.
    session.Advance(1000);
    QuickClick(viewWnd, beside);
    session.Advance(700);
    session.PumpUntilIdle();
    EXPECT_EQ(agent->GetActiveTool(), kFormulaBoxTool) << "the tool was not taken up again";
    EXPECT_EQ(Boxes(canvas), 1);
    session.Advance(1000);
    QuickClick(viewWnd, second);
    session.Advance(700);
    session.PumpUntilIdle();
    EXPECT_EQ(Boxes(canvas), 2) << "the next click placed no second box";
    Type(u"y");
    session.Advance(400);
    session.PumpUntilIdle();
    // Both boxes show their text where they were placed.
    const ui::Image boxes = Shot("two-boxes");
    const RECT onFrame = ViewOnFrame();
    auto around = [&](POINT p) {
        return RECT{onFrame.left + p.x - 10, onFrame.top + p.y - 20, onFrame.left + p.x + 60, onFrame.top + p.y + 20};
    };
    EXPECT_GT(ChangedPixels(empty, boxes, around(first)), 20) << "the first box's text does not show";
    EXPECT_GT(ChangedPixels(empty, boxes, around(second)), 10) << "the second box's text does not show";
    ASSERT_TRUE(SaveAs(UserFile("boxes.qrd")));
    EXPECT_EQ(Finish(), 0);
}
