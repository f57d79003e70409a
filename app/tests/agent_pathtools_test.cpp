// The Boolean-operation buttons and the mouse tools of the canvas: with anything but paths
// selected only the message shows (1002 when paths are among them, else 1001) and the selection
// stays; with paths alone the path-operation tool is armed; a tool chosen again switches off; a
// click of the path-operation tool on nothing it can use changes nothing and leaves no step.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/dialogs/shape/epdlgbuer.h"
#include "app/tests/canvasview.h"
#include "document/exam/esdialog.h"
#include "document/segments/essegon.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/dialogmanager_fixture.h"

namespace
{
// The messages shown, by their string numbers.
class PathTools : public viewtest::CanvasView
{
protected:
    PathTools()
    {
        square = AddSquare(1000, 1000, 4000);
        other = AddSquare(3000, 3000, 4000);
        line = new esShapeLine();
        line->SetSeg(new esSegGon(zPoint(9000, 1000), zPoint(12000, 1000)));
        Canvas()->AddItem(line, 1);
        line->RecalcLayout();
    }
    esShapePath* square = nullptr;
    esShapePath* other = nullptr;
    esShapeLine* line = nullptr;
    estest::RecordingMessages messages;
};
} // namespace

TEST_F(PathTools, NotOnlyPathsSelectedShowsTheMessageAndKeepsTheSelection)
{
    const struct
    {
        bool withPath;
        WORD message;
    } cases[] = {{true, 1002}, {false, 1001}};
    for (const auto& c : cases)
    {
        Canvas()->SetSelObj(line, 3);
        if (c.withPath) Canvas()->SetSelObj(square, 2);
        messages.shown.clear();
        EXPECT_EQ(agent->InsertBuer(1), 0);
        EXPECT_EQ(messages.Numbers(), std::vector<WORD>{c.message}) << "with path " << c.withPath;
        EXPECT_TRUE(Canvas()->IsSelected(line)) << "the selection changed";
        EXPECT_EQ(Canvas()->IsSelected(square) ? 1 : 0, c.withPath ? 1 : 0);
        EXPECT_NE(agent->GetActiveTool(), 952) << "the tool was armed";
    }
}

TEST_F(PathTools, PathsAloneArmTheToolAndChoosingItAgainSwitchesItOff)
{
    Canvas()->SetSelObj(square, 3);
    Canvas()->SetSelObj(other, 2);
    EXPECT_EQ(agent->InsertBuer(1), 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(agent->GetActiveTool(), 952);
    EXPECT_EQ(agent->GetToolParam() & 0x0F, 1) << "the union is the operation";
    EXPECT_EQ(epDlgBuer::GetCurrentOperation(), 1);
    agent->SelectTool(952, 0);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "the active tool chosen again stays on";
    agent->SelectTool(957, 0);
    EXPECT_EQ(agent->GetActiveTool(), 957);
    agent->SelectTool(957, 0);
    EXPECT_EQ(agent->GetActiveTool(), 0);
}

TEST_F(PathTools, AClickOnNothingUsableChangesNothing)
{
    Canvas()->SetSelObj(square, 3);
    ASSERT_EQ(agent->InsertBuer(1), 1);
    // Far from every shape: nothing to combine with.
    const POINT far = Doc(POINT{30000, 30000});
    EXPECT_EQ(agent->ApplyPathOperation(far, 1, 0), 0);
    EXPECT_EQ(agent->ApplyPathOperation(far, 0, 0), 0);
    EXPECT_EQ(agent->CanUndo(1), 0) << "a refused operation left a step";
    EXPECT_EQ(Canvas()->GetShapeCount(), 3);
    // With a line active the tool has nothing to work on.
    Canvas()->SetSelObj(line, 3);
    EXPECT_EQ(agent->ApplyPathOperation(Doc(POINT{2000, 1000}), 0, 0), 0);
    EXPECT_EQ(agent->CanUndo(1), 0);
}

// The cutting tools' pointer says whether a click there would cut: cursor 935 over what the tool
// can use, 558 elsewhere.
TEST_F(PathTools, TheCuttingToolsPointerShowsWhereAClickCuts)
{
    ShowCanvasAround(POINT{4000, 4000});
    Canvas()->SetSelObj(square, 3);
    ASSERT_EQ(agent->InsertBuer(1), 1);
    const struct
    {
        int tool;
        POINT at;
        int cursor;
    } cases[] = {
        {952, POINT{3000, 6000}, 935}, // the union with the other square, on its edge
        {952, POINT{8000, 8000}, 558},
        {957, POINT{3000, 4000}, 935}, // the scissors on the other square, cut by the selected one
        {957, POINT{8000, 8000}, 558},
    };
    for (const auto& c : cases)
    {
        if (agent->GetActiveTool() != c.tool) agent->SelectTool(c.tool, 0);
        ASSERT_EQ(agent->GetActiveTool(), c.tool);
        EXPECT_EQ(agent->ChooseCursor(agent->DocToClient(Doc(c.at), -1)), c.cursor)
            << c.tool << " at " << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(agent->CanUndo(1), 0) << "asking what a click would do changed the drawing";
    EXPECT_EQ(Canvas()->GetShapeCount(), 3);
}
