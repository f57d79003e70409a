// A move of the selected shapes that turns into a drag-and-drop of them: Shift held at the
// first move, or the pointer leaving the window while it moves. The shapes stay where they
// were and no undo step is recorded; the drag-and-drop loop runs instead.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/agents/epuiviewagent.h"
#include "app/tests/canvasview.h"
#include "document/canvas/escanvas.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/esshapepath.h"
#include "platform/testing/uidriver.h"

namespace
{
// The drag-and-drop loops that ran; each ends at once with the button's release.
int g_dragLoops = 0;
BOOL EndDragLoop(HWND window, void*)
{
    g_dragLoops++;
    ::PostMessageW(window, WM_LBUTTONUP, 0, 0);
    return TRUE;
}

class MoveDrag : public viewtest::CanvasView
{
protected:
    void SetUp() override
    {
        ASSERT_NE(view, nullptr);
        square = AddSquare(1000, 1000, 2000);
        Canvas()->SetSelObj(square, 3);
        ShowCanvasAround(POINT{2000, 2000});
        g_dragLoops = 0;
        old = PlatformSetModalIdleHook(&EndDragLoop, nullptr);
    }
    void TearDown() override { PlatformSetModalIdleHook(old, nullptr); }
    RECT Bounds()
    {
        const zRect& r = square->GetSolidRect(1);
        return RECT{r.left, r.top, r.right, r.bottom};
    }

    esShapePath* square = nullptr;
    PLATFORM_MODAL_IDLE_PROC old = nullptr;
};

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(MoveDrag, AMoveWithoutShiftMovesAsOneStep)
{
    const RECT before = Bounds();
    const int undo = agent->CanUndo(1);
    ASSERT_EQ(agent->PressCanvasObject(Doc(POINT{1000, 2000})), 1);
    agent->ModifyMouseMove(Doc(POINT{1500, 2400}));
    EXPECT_EQ(agent->ModifyMouseUp(1), 1);
    EXPECT_FALSE(Same(Bounds(), before)) << "moved";
    EXPECT_EQ(g_dragLoops, 0);
    EXPECT_NE(agent->CanUndo(1), 0);
    (void)undo;
}

TEST_F(MoveDrag, ShiftAtTheFirstMoveOrThePointerOutOfTheWindowDragsTheSelectionOut)
{
    const RECT before = Bounds();
    ASSERT_EQ(agent->CanUndo(1), 0);
    ASSERT_EQ(agent->PressCanvasObject(Doc(POINT{1000, 2000})), 1);
    session.KeyDown(VK_SHIFT);
    agent->ModifyMouseMove(Doc(POINT{1500, 2400}));
    session.KeyUp(VK_SHIFT);
    EXPECT_EQ(g_dragLoops, 1) << "Shift at the first move: a drag-and-drop";
    EXPECT_EQ(agent->ModifyMouseUp(1), 0) << "no move left to end";
    EXPECT_TRUE(Same(Bounds(), before));
    EXPECT_EQ(agent->CanUndo(1), 0);

    // Moving, then out of the window: the move is taken back and the shapes leave as a drag.
    RECT client{0, 0, 0, 0};
    agent->GetClientRect(&client);
    ASSERT_EQ(agent->PressCanvasObject(Doc(POINT{1000, 2000})), 1);
    agent->ModifyMouseMove(Doc(POINT{1300, 2300}));
    EXPECT_FALSE(Same(Bounds(), before)) << "moving inside the window";
    agent->ModifyMouseMove(agent->ClientToDoc(POINT{client.right + 40, client.bottom / 2}, -1));
    EXPECT_EQ(g_dragLoops, 2);
    EXPECT_TRUE(Same(Bounds(), before)) << "the move is taken back";
    EXPECT_EQ(agent->ModifyMouseUp(1), 0);
    EXPECT_EQ(agent->CanUndo(1), 0) << "nothing recorded";
}
} // namespace

namespace
{
// A press on a frame handle of the canvas follows the pointer with the frame's outline and
// scales the canvas at the release as one step; a cancelled drag and a collapsed frame record
// nothing.
TEST_F(MoveDrag, AFrameHandleDragScalesTheCanvasAsOneStep)
{
    esCanvas* canvas = Canvas();
    canvas->SetActive();
    ASSERT_EQ(agent->GetEditCanvas(), canvas);
    const zRect& solid = canvas->GetSolidRect(1);
    const RECT start{solid.left, solid.top, solid.right, solid.bottom};
    ASSERT_GT(start.right - start.left, 0);
    auto press = [&](int handle) {
        esHitTest test;
        test.SetSelInfo(51, canvas, handle);
        return agent->BeginFrameScale(&test);
    };
    ASSERT_EQ(press(6), 1) << "the right edge";
    const LONG wider = start.right + (start.right - start.left) / 2;
    agent->ModifyMouseMove(POINT{wider, start.top});
    EXPECT_EQ(agent->GetScaledFrame().right, wider);
    EXPECT_EQ(agent->ModifyMouseUp(0), 1) << "cancelled";
    EXPECT_EQ(agent->CanUndo(1), 0);

    ASSERT_EQ(press(4), 1) << "the left edge, dragged past the right one";
    agent->ModifyMouseMove(POINT{start.right + 5000, start.top});
    EXPECT_EQ(agent->GetScaledFrame().left, start.right);
    EXPECT_EQ(agent->ModifyMouseUp(1), 1);
    EXPECT_EQ(agent->CanUndo(1), 0) << "a collapsed frame records nothing";

    ASSERT_EQ(press(6), 1);
    agent->ModifyMouseMove(POINT{wider, start.top});
    EXPECT_EQ(agent->ModifyMouseUp(1), 1);
    EXPECT_NE(agent->CanUndo(1), 0) << "one step";
    EXPECT_EQ(agent->ModifyMouseUp(1), 0) << "nothing left to end";

    esHitTest other;
    other.SetSelInfo(1, canvas, 0);
    EXPECT_EQ(agent->BeginFrameScale(&other), 0) << "no frame handle";
}
} // namespace
