// Shapes cut on a drawing page: a rectangle (key 7) filled red and a line (key 1) drawn down
// through it; with the rectangle selected, Divide from the Combine Shapes menu and a click on the
// line below the rectangle leave two red pieces side by side and no line; Ctrl+Z gives the
// rectangle and the line back. Shift+W asks in the geometric operations dialog: Cutting chosen
// there, the same click cuts again.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/dialogs/shape/epdlgbuer.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"
#include "ui/frame/xcolorpanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Centre;
using scenario::Scenario;

namespace
{

using CutPlaced = scenario::PlacedShape;

int CutRedPixels(const ui::Image& shot, const RECT& r)
{
    return scenario::PixelsWhere(shot, r, scenario::IsFillRed);
}

// Pixels clearly darker than the paper: a thin line's, smoothed into greys.
int CutInkPixels(const ui::Image& shot, const RECT& r)
{
    return scenario::PixelsWhere(shot, r, [](DWORD p) { return scenario::ChannelSum(p) < 500; });
}
} // namespace

TEST_F(Scenario, BooleanCut)
{
    DrawingDesk desk;
    esShapeBase* rect = StartWithRedRectangle(desk, POINT{30, 35}, POINT{60, 60});
    ASSERT_NE(rect, nullptr);
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };
    // The line down through the rectangle, at a third of its width.
    esShapeBase* line = AddShapeByKey(desk, '1', epcmd::kLine, at(40, 25), at(40, 70));
    ASSERT_NE(line, nullptr) << "key 1 made no line";
    DropSelection(desk);
    const RECT frame = ViewOnFrame();
    auto onFrame = [&](const zRect& box) { return DocRectOnFrame(agent, box); };
    const RECT rectOnFrame = onFrame(rect->GetSolidRect(1));
    const RECT lineOnFrame = onFrame(line->GetSolidRect(1));
    const int lineX = (lineOnFrame.left + lineOnFrame.right) / 2;
    ASSERT_GT(lineX, rectOnFrame.left + 20) << "the line does not run through the rectangle";
    ASSERT_LT(lineX, rectOnFrame.right - 20);
    ASSERT_GT(lineOnFrame.bottom, rectOnFrame.bottom + 10) << "the line does not reach below the rectangle";
    // Where the line shows below the rectangle (above it runs across the canvas's frame); the red
    // on either side of it.
    const RECT lineBelow{lineX - 5, rectOnFrame.bottom + 4, lineX + 6, lineOnFrame.bottom - 4};
    const RECT leftPart{rectOnFrame.left + 5, rectOnFrame.top + 5, lineX - 5, rectOnFrame.bottom - 5};
    const RECT rightPart{lineX + 6, rectOnFrame.top + 5, rectOnFrame.right - 5, rectOnFrame.bottom - 5};
    const ui::Image drawn = Shot("drawn");
    ASSERT_GT(CutInkPixels(drawn, lineBelow), 0) << "the line does not show below the rectangle";
    ASSERT_GT(CutRedPixels(drawn, leftPart), 0) << "the rectangle shows no red";
    const std::vector<CutPlaced> before = scenario::ShapesOn(canvas);
    const POINT onLine{lineX - frame.left, (lineOnFrame.bottom + rectOnFrame.bottom) / 2 - frame.top};

    auto selectRect = [&]() {
        SelectAlone(desk, POINT{(leftPart.left + leftPart.right) / 2 - frame.left, (leftPart.top + leftPart.bottom) / 2 - frame.top},
                    rect, "the rectangle");
    };
    // Two red paths side by side where the rectangle was, split at the line, and no line.
    auto expectCut = [&](const std::string& step) {
        const std::vector<CutPlaced> after = scenario::ShapesOn(canvas);
        ASSERT_EQ(after.size(), 2u) << step << ": the rectangle and the line were not replaced by two pieces";
        std::vector<RECT> boxes;
        for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
        {
            EXPECT_TRUE(s->IsPath()) << step;
            EXPECT_NE(s, line) << step;
            boxes.push_back(onFrame(s->GetSolidRect(1)));
        }
        std::sort(boxes.begin(), boxes.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
        EXPECT_NEAR(boxes[0].right, lineX, 4) << step << ": the left piece does not end at the line";
        EXPECT_NEAR(boxes[1].left, lineX, 4) << step << ": the right piece does not start at the line";
        DropSelection(desk);
        const ui::Image cut = Shot(step);
        EXPECT_EQ(CutInkPixels(cut, lineBelow), 0) << step << ": the line still shows";
        EXPECT_GT(CutRedPixels(cut, leftPart) * 10, CutRedPixels(drawn, leftPart) * 9) << step;
        EXPECT_GT(CutRedPixels(cut, rightPart) * 10, CutRedPixels(drawn, rightPart) * 9) << step;
    };
    auto undo = [&](const std::string& step)
    {
        UndoOnDesk(desk);
        EXPECT_EQ(scenario::ShapesOn(canvas), before) << step << ": undo did not give the rectangle and the line back";
        EXPECT_GT(CutInkPixels(Shot(step), lineBelow), 0) << step << ": the line does not show again";
        rect = canvas->GetFirstChild();
        line = canvas->GetLastChild();
    };

    // Divide from the ribbon's Combine Shapes menu, then a click on the line.
    selectRect();
    ChooseCombineShapes(epcmd::kDivide, "Divide");
    ASSERT_EQ(agent->GetActiveTool(), EP_TOOL_PATH_OPERATION) << "Divide armed no path-operation tool";
    ApplyPathOperationAt(desk, onLine);
    expectCut("divided");
    undo("undone");

    // Shift+W asks: Cutting in the dialog, OK, and the same click.
    selectRect();
    int asked = 0;
    session.OnModal(IDD_EPDLGBUER, [&](HWND dialog) {
        asked++;
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_BUER_INTERSECTION), BST_CHECKED);
        session.Click(IDC_BUER_CUTTING);
        session.PumpUntilIdle();
        Shot("dialog", dialog);
        session.Click(IDC_BUER_OK);
    });
    ::SetFocus(viewWnd);
    Key('W', ui::kShift);
    session.ExpectModalsDone();
    ASSERT_EQ(asked, 1) << "Shift+W opened no geometric operations dialog";
    ASSERT_EQ(agent->GetActiveTool(), EP_TOOL_PATH_OPERATION) << "the dialog's Cutting armed no tool";
    ApplyPathOperationAt(desk, onLine);
    expectCut("cut-from-dialog");
    undo("undone-again");
    ASSERT_TRUE(SaveAs(UserFile("booleancut.qrd")));
    EXPECT_EQ(Finish(), 0);
}
