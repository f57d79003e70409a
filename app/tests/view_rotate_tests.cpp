// The rotation mode through the UI driver: its command toggles edit mode 2 on a selection, and
// in the mode a press on the selection's frame turns, scales or moves the shape by the handle
// it meets, one undo step; out of the mode the same press turns nothing.
#include "app/shell/epcommandids.h"
#include "app/tests/canvasview.h"

#include <gdiplus.h>

#include <cmath>
#include <vector>

#include "document/shapes/esselstate.h"
#include "document/shapes/esshapepath.h"

namespace
{
// The page's own canvas, active and focused, with one square of 4000 units in it.
class RotateMouse : public viewtest::CanvasView
{
protected:
    RotateMouse()
    {
        square = AddSquare(1000, 1000, 4000);
        ShowCanvasAround(POINT{3000, 3000});
    }
    // Press, two moves and the release, queued together as a quick hand gives them.
    void Drag(POINT from, POINT to)
    {
        const POINT a = Screen(from), b = Screen(to);
        PlatformInjectMouse(WM_MOUSEMOVE, a, 0);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONDOWN, a, MK_LBUTTON);
        PlatformInjectMouse(WM_MOUSEMOVE, POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}, MK_LBUTTON);
        PlatformInjectMouse(WM_MOUSEMOVE, b, MK_LBUTTON);
        PlatformInjectMouse(WM_LBUTTONUP, b, 0);
        session.PumpUntilIdle();
    }
    void Command(UINT id)
    {
        ::SendMessageW(hwnd, WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    zRect Bounds() { return square->GetBounding(1); }

    esShapePath* square = nullptr;
};

TEST_F(RotateMouse, TheCommandTogglesTheModeOnlyWithASelection)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(agent->GetEditMode(0xFF), 1u);
    Command(epcmd::kRotate);
    EXPECT_EQ(agent->GetEditMode(0xFF), 1u) << "nothing selected: nothing to turn";
    Canvas()->SetSelObj(square, 3);
    agent->SetActiveTool(1504, 1);
    Command(epcmd::kRotate);
    EXPECT_EQ(agent->GetEditMode(0xFF), 2u);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "the mode ends the tool";
    // The origin of the turn starts at the selection's centre.
    const POINT origin = Canvas()->State()->GetRotateOrigin();
    EXPECT_NEAR(origin.x, 3000, 1);
    EXPECT_NEAR(origin.y, 3000, 1);
    Command(epcmd::kRotate);
    EXPECT_EQ(agent->GetEditMode(0xFF), 1u) << "the command again leaves the mode";
}

TEST_F(RotateMouse, InTheModeTheFramesHandlesTurnScaleAndMoveTheSelectionAsOneStep)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(agent->GetTUI(31), nullptr);
    // Table: in the mode or not; the press as a handle of the frame (-1 a point inside the
    // square) and the drag's end; how the size and the left edge change (in the canvas's units).
    enum
    {
        kOuterTopLeft = 0,
        kInnerBottomRight = 12,
        kInside = -1
    };
    const struct
    {
        bool mode;
        int handle;
        POINT to;
        int grown, shifted;
    } cases[] = {
        // A corner outside the selection turns it about its centre: 45 degrees, its bounds
        // grow by the square root of two.
        {true, kOuterTopLeft, {3000, 200}, 1657, -828},
        // An inner corner scales it from the opposite one.
        {true, kInnerBottomRight, {7000, 7000}, 2000, 0},
        // Inside the frame (away from the origin of the turn) the press moves it.
        {true, kInside, {2600, 2000}, 0, 600},
        // Out of the mode the place of the frame's corner turns nothing.
        {false, kOuterTopLeft, {3000, 200}, 0, 0},
    };
    const zRect upright = Bounds();
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        const auto& c = cases[i];
        session.Advance(1000);
        Canvas()->CancelAllSelect();
        Canvas()->SetSelObj(square, 3);
        if (c.mode) Command(epcmd::kRotate);
        ASSERT_EQ(agent->GetEditMode(2) != 0, c.mode) << i;
        POINT from{2000, 2000};
        if (c.handle >= 0)
        {
            // The frame stands as the view draws it: its handles from the selection state.
            esSelState* state = Canvas()->State();
            ASSERT_TRUE(state->SetExSelBound(agent->DeviceToDoc(10, 10).cx, 0)) << i;
            from = state->GetBoundPts()[c.handle];
        }
        const int undoBefore = agent->CanUndo(1);
        Drag(from, c.to);
        const zRect after = Bounds();
        EXPECT_NEAR(after.Width() - upright.Width(), c.grown, 40) << i;
        EXPECT_NEAR(after.Height() - upright.Height(), c.grown, 40) << i;
        EXPECT_NEAR(after.left - upright.left, c.shifted, 40) << i;
        EXPECT_EQ(::GetCapture(), nullptr) << i;
        if (c.grown || c.shifted)
        {
            ASSERT_NE(agent->CanUndo(1), undoBefore) << i;
            agent->UndoRedo(1);
            EXPECT_TRUE(Bounds() == upright) << "one undo takes the shape back " << i;
        }
        if (agent->GetEditMode(2)) Command(epcmd::kRotate);
    }
}
} // namespace

namespace
{
// A presentation page's frame handles start the drags their place gives: the corners and edge
// middles scale by themselves, the ring turns, the shear handles count from the left edge, the
// inside moves; anything else starts nothing.
TEST(ViewTransformHandles, EachHandleStartsItsDrag)
{
    const struct
    {
        int handle, kind, dragHandle;
    } cases[] = {{0, 3, 0}, {5, 3, 5}, {7, 3, 7}, {8, 4, 0},  {9, 5, 0},
                 {10, 5, 1}, {12, 5, 3}, {13, 2, 0}, {14, -1, 14}};
    for (const auto& c : cases)
    {
        int kind = 0, dragHandle = 0;
        epDocView::TransformDragOf(c.handle, kind, dragHandle);
        EXPECT_EQ(kind, c.kind) << c.handle;
        EXPECT_EQ(dragHandle, c.dragHandle) << c.handle;
    }
}

TEST(ViewTransformHandles, TheirReachShrinksWithTheZoom)
{
    const struct
    {
        int zoom, reach;
    } cases[] = {{100, 800}, {200, 400}, {400, 200}, {50, 1600}};
    for (const auto& c : cases) EXPECT_EQ(epDocView::ProjectHandleTolerance(c.zoom), c.reach) << c.zoom;
}
} // namespace
