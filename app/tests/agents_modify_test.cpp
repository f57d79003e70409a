// A press on a canvas object decided on the program clock: a release within 200 ms with no move
// between is a click, a move or a later release a drag; a drag held still past 500 ms on a vertex
// edits the selected points; every drag that changes something is one undo step named by its
// edit type. The vertex delete tool records nothing for a point its segment keeps.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/tests/canvasview.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esshapepath.h"
#include "platform/testing/uidriver.h"

namespace
{
class ModifyPress : public viewtest::CanvasView
{
protected:
    void SetUp() override
    {
        ASSERT_NE(view, nullptr);
        square = AddSquare(1000, 1000, 2000);
        other = AddSquare(5000, 1000, 1000);
        ShowCanvasAround(POINT{3000, 2000});
    }
    void SelectBoth()
    {
        Canvas()->SetSelObj(square, 3);
        Canvas()->SetSelObj(other, 2);
        Canvas()->InvalidateState();
    }
    RECT Bounds(esShapeBase* shape)
    {
        const zRect& r = shape->GetSolidRect(1);
        return RECT{r.left, r.top, r.right, r.bottom};
    }
    int LastCommand()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo && undo->GetCurActiveRec() ? undo->GetCurActiveRec()->GetCommand() : 0;
    }
    // A press at a canvas point, the clock moved on, then a move to another point (when given)
    // and the release.
    void PressWaitRelease(POINT at, DWORD waitMs, const POINT* moveTo = nullptr)
    {
        ASSERT_EQ(agent->PressCanvasObject(Doc(at)), 1);
        PlatformClockAdvance(waitMs);
        if (moveTo) agent->ModifyMouseMove(Doc(*moveTo));
        agent->ModifyMouseUp(1);
    }

    esShapePath* square = nullptr;
    esShapePath* other = nullptr;
};

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// With two shapes selected, a press on the left edge of one: how long until the release, and
// whether a move came, decide between a click and a drag.
TEST_F(ModifyPress, TheTimeToTheReleaseOrAMoveTellsAClickFromADrag)
{
    const struct
    {
        DWORD waitMs;
        bool move;
        bool squareSelected;
        bool otherSelected;
        const char* what;
    } cases[] = {
        {0, false, true, false, "released at once: a click selects the shape alone"},
        {100, false, true, false, "released after 100 ms: a click"},
        {200, false, true, false, "released after exactly 200 ms: still a click"},
        {300, false, false, true, "released after 300 ms unmoved: a drag that moved nothing lets the shape go"},
        {0, true, true, true, "moved at once: the selection moves"},
        {700, true, true, true, "moved after a still hold: a body has no points to edit, it moves"},
    };
    const POINT edge{1000, 2000}, moved{1600, 2500};
    for (const auto& c : cases)
    {
        SelectBoth();
        const RECT before = Bounds(square), otherBefore = Bounds(other);
        const int step = LastCommand();
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        const void* top = undo ? undo->GetCurActiveRec() : nullptr;
        PressWaitRelease(edge, c.waitMs, c.move ? &moved : nullptr);
        EXPECT_EQ(Canvas()->IsSelected(square) != 0, c.squareSelected) << c.what;
        EXPECT_EQ(Canvas()->IsSelected(other) != 0, c.otherSelected) << c.what;
        EXPECT_EQ(agent->GetModifyState(), 0) << c.what << ": nothing left under way";
        if (!c.move)
        {
            EXPECT_TRUE(Same(Bounds(square), before)) << c.what;
            EXPECT_EQ(undo ? undo->GetCurActiveRec() : nullptr, top) << c.what << ": no step";
            EXPECT_EQ(LastCommand(), step) << c.what;
            continue;
        }
        EXPECT_EQ(Bounds(square).left, before.left + 600) << c.what;
        EXPECT_EQ(Bounds(other).left, otherBefore.left + 600) << c.what << ": the whole selection moves";
        EXPECT_EQ(LastCommand(), 1106) << c.what << ": one step named by the move";
        agent->UndoRedo(1);
        EXPECT_TRUE(Same(Bounds(square), before)) << c.what << ": one undo takes the whole move back";
        EXPECT_TRUE(Same(Bounds(other), otherBefore)) << c.what;
    }
}

// Shift or Ctrl held at a quick click on a selected shape deselects it; the other stays.
TEST_F(ModifyPress, AClickWithShiftOrCtrlLetsTheShapeGo)
{
    for (UINT key : {VK_SHIFT, VK_CONTROL})
    {
        SelectBoth();
        session.KeyDown(key);
        PressWaitRelease(POINT{1000, 2000}, 50);
        session.KeyUp(key);
        EXPECT_FALSE(Canvas()->IsSelected(square)) << key;
        EXPECT_TRUE(Canvas()->IsSelected(other)) << key;
    }
}

// A press on a shape that is not selected selects it alone at once; a drag then moves only it,
// and a drag that moves nothing leaves it selected.
TEST_F(ModifyPress, APressOnAShapeNotSelectedSelectsItAndADragMovesIt)
{
    Canvas()->SetSelObj(square, 3);
    Canvas()->InvalidateState();
    const RECT before = Bounds(other), squareBefore = Bounds(square);
    const POINT edge{5000, 1500}, to{5400, 1900};
    PressWaitRelease(edge, 0, &to);
    EXPECT_TRUE(Canvas()->IsSelected(other));
    EXPECT_FALSE(Canvas()->IsSelected(square));
    EXPECT_EQ(Bounds(other).left, before.left + 400);
    EXPECT_TRUE(Same(Bounds(square), squareBefore)) << "the shape selected before stays";
    EXPECT_EQ(LastCommand(), 1106);

    // A quick click on the middle handle of a shape not selected only selects the shape: no
    // point of it is picked.
    Canvas()->SetSelObj(square, 3);
    Canvas()->InvalidateState();
    const zRect& now = other->GetSolidRect(1);
    Gdiplus::Point mid(now.left, (now.top + now.bottom) / 2);
    Canvas()->ToInternal(&mid, 1);
    PressWaitRelease(POINT{mid.X, mid.Y}, 50);
    EXPECT_TRUE(Canvas()->IsSelected(other));
    esAcmeList* acmes = Canvas()->GetAcmeList();
    EXPECT_TRUE(!acmes || acmes->IsEmpty()) << "the click picked a point as well";

    Canvas()->SetSelObj(square, 3);
    Canvas()->InvalidateState();
    const POINT moved{5400, 1500};
    PressWaitRelease(moved, 400);
    EXPECT_TRUE(Canvas()->IsSelected(other)) << "held and released unmoved: still selected";
}

// A press on a vertex handle of the selected square held still: past 500 ms (without Ctrl) the
// drag becomes the editing of the selected points, with its cursor; the step is named by the
// edit type the drag ended as.
TEST_F(ModifyPress, AVertexHeldStillPastHalfASecondEditsTheSelectedPoints)
{
    const struct
    {
        DWORD waitMs;
        UINT key;
        bool points;
        bool stepOfState;
        const char* what;
    } cases[] = {
        {300, 0, false, true, "moved after 300 ms: the vertex itself"},
        {501, 0, true, false, "moved after 501 ms: the selected points"},
        {800, VK_CONTROL, false, false, "Ctrl held: the vertex drag stays one"},
    };
    const POINT corner{3000, 3000};
    for (const auto& c : cases)
    {
        Canvas()->SetSelObj(square, 3);
        Canvas()->InvalidateState();
        agent->ShowCursorId(0);
        if (c.key) session.KeyDown(c.key);
        ASSERT_EQ(agent->PressCanvasObject(Doc(corner)), 1) << c.what;
        const int pressed = agent->GetModifyState();
        EXPECT_GE(pressed, 8001) << c.what << ": a vertex state";
        EXPECT_LE(pressed, 8003) << c.what;
        PlatformClockAdvance(c.waitMs);
        agent->ModifyMouseMove(Doc(POINT{corner.x + 500, corner.y + 300}));
        if (c.key) session.KeyUp(c.key);
        EXPECT_EQ(agent->GetModifyState() == 1104, c.points) << c.what;
        EXPECT_EQ(agent->GetLastCursorId() == 1140, c.points) << c.what;
        const int state = agent->GetModifyState();
        agent->ModifyMouseUp(1);
        if (c.stepOfState)
        {
            EXPECT_EQ(LastCommand(), state) << c.what << ": one step named by the edit type";
        }
        if (LastCommand()) agent->UndoRedo(1);
    }
}

// The delete-point tool on a vertex whose segment keeps it: the tool's cursor, no step.
TEST_F(ModifyPress, ARefusedVertexDeleteShowsTheToolCursorAndRecordsNothing)
{
    // A closed triangle keeps its three corners.
    esShapePath* triangle = AddLine({{1000, 5000}, {3000, 5000}, {1000, 7000}, {1000, 5000}}, true);
    Canvas()->SetSelObj(triangle, 3);
    Canvas()->InvalidateState();
    ASSERT_EQ(agent->SetActiveTool(959, 1), 1);
    ASSERT_EQ(agent->CanUndo(1), 0);
    const RECT before = Bounds(triangle);
    for (int query : {1, 0})
    {
        agent->ShowCursorId(0);
        EXPECT_EQ(agent->EditAcme(Doc(POINT{3000, 5000}), query), 0) << query;
        EXPECT_EQ(agent->GetLastCursorId(), 817) << query;
        EXPECT_EQ(agent->CanUndo(1), 0) << query;
        EXPECT_TRUE(Same(Bounds(triangle), before)) << query;
    }
    // The square's corner can go: one step named by the tool.
    Canvas()->SetSelObj(square, 3);
    EXPECT_EQ(agent->EditAcme(Doc(POINT{3000, 3000}), 0), 1);
    EXPECT_EQ(LastCommand(), 959);
    EXPECT_EQ(agent->GetLastCursorId(), 817) << "the tool's cursor stays";
}

// Hovering with a vertex tool shows what a click there would do: a point can be added on a
// selected shape's outline or not elsewhere; a corner its segment lets go can be deleted, the
// tool's own cursor over a kept one or nothing. The hover records nothing.
TEST_F(ModifyPress, HoveringWithAVertexToolShowsWhatAClickWouldDo)
{
    esShapePath* triangle = AddLine({{1000, 5000}, {3000, 5000}, {1000, 7000}, {1000, 5000}}, true);
    const struct
    {
        int tool;
        esShapePath* selected;
        POINT at;
        int cursor;
        const char* what;
    } cases[] = {
        {960, nullptr, {2000, 1000}, 805, "the square's top edge"},
        {960, nullptr, {8000, 8000}, 806, "nothing under the pointer"},
        {959, nullptr, {3000, 3000}, 816, "the square's corner"},
        {959, triangle, {3000, 5000}, 817, "the triangle's kept corner"},
        {959, nullptr, {8000, 8000}, 817, "nothing under the pointer"},
    };
    for (const auto& c : cases)
    {
        Canvas()->SetSelObj(c.selected ? c.selected : square, 3);
        Canvas()->InvalidateState();
        ASSERT_EQ(agent->SetActiveTool(c.tool, 1), 1) << c.what;
        agent->ShowCursorId(0);
        EXPECT_EQ(agent->ChooseCursor(agent->DocToClient(Doc(c.at), -1)), -1) << c.what << ": the tool shows it";
        EXPECT_EQ(agent->GetLastCursorId(), c.cursor) << c.tool << ": " << c.what;
        EXPECT_EQ(agent->CanUndo(1), 0) << c.what;
    }
}
} // namespace

namespace
{
// A move on the focused canvas draws its frames from the back buffer of the still page; the
// buffers go with the drag, which ends as one step.
TEST_F(ModifyPress, ADragOnTheFocusedCanvasDrawsFromABackBufferThatGoesWithIt)
{
    Canvas()->SetSelObj(square, 3);
    Canvas()->InvalidateState();
    session.PumpUntilIdle();
    ASSERT_EQ(agent->PressCanvasObject(Doc(POINT{1000, 1500})), 1);
    agent->ModifyMouseMove(Doc(POINT{1800, 1500}));
    ASSERT_EQ(agent->IsDrawingFromBackBuffer(), 1) << "the drag repaints the view instead";
    agent->ModifyMouseMove(Doc(POINT{2000, 1500}));
    EXPECT_GT(Bounds(square).left, 1500) << "the drag did not move the square";
    agent->ModifyMouseUp(1);
    EXPECT_EQ(agent->IsDrawingFromBackBuffer(), 0) << "the buffers outlive the drag";
    EXPECT_EQ(LastCommand(), 1106);
}
} // namespace
