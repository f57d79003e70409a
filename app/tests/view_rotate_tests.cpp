// The rotation mode through the UI driver: its command toggles edit mode 2 on a selection, and
// in the mode a press on the selection's frame turns, scales or moves the shape by the handle
// it meets, one undo step; out of the mode the same press turns nothing.
#include "app/tests/canvasview.h"

#include <gdiplus.h>

#include <cmath>
#include <vector>

#include "document/shapes/esselstate.h"
#include "document/shapes/esshapepath.h"

namespace
{
const UINT kRotateMode = 34381;

// The page's own canvas, active and focused, with one square of 1000 units in its middle.
class RotateMouse : public viewtest::CanvasView
{
protected:
    RotateMouse()
    {
        std::vector<POINT> pts{{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}, {1000, 1000}};
        std::vector<BYTE> types{0, 1, 1, 1, 0x81};
        square = new esShapePath(pts.data(), types.data(), (int)pts.size());
        Canvas()->AddItem(square, 1);
        Canvas()->SetActive();
        Canvas()->SetFocus();
        agent->LayoutPages();
        hwnd = view->GetSafeHwnd();
        const POINT mid = Doc(POINT{1500, 1500});
        agent->ScrollToDocPoint(mid.x, mid.y, 1);
        session.PumpUntilIdle();
    }
    POINT Doc(POINT internal)
    {
        Gdiplus::Point p(internal.x, internal.y);
        Canvas()->ToExternal(&p, 1);
        return POINT{p.X, p.Y};
    }
    POINT Screen(POINT internal)
    {
        POINT client = agent->DocToClient(Doc(internal), -1);
        ::ClientToScreen(hwnd, &client);
        return client;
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
    HWND hwnd = nullptr;
};

TEST_F(RotateMouse, TheCommandTogglesTheModeOnlyWithASelection)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(agent->GetEditMode(0xFF), 1u);
    Command(kRotateMode);
    EXPECT_EQ(agent->GetEditMode(0xFF), 1u) << "nothing selected: nothing to turn";
    Canvas()->SetSelObj(square, 3);
    agent->SetActiveTool(1504, 1);
    Command(kRotateMode);
    EXPECT_EQ(agent->GetEditMode(0xFF), 2u);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "the mode ends the tool";
    // The origin of the turn starts at the selection's centre.
    const POINT origin = Canvas()->State()->GetRotateOrigin();
    EXPECT_NEAR(origin.x, 1500, 1);
    EXPECT_NEAR(origin.y, 1500, 1);
    Command(kRotateMode);
    EXPECT_EQ(agent->GetEditMode(0xFF), 1u) << "the command again leaves the mode";
}

TEST_F(RotateMouse, InTheModeTheFramesHandlesTurnScaleAndMoveTheSelectionAsOneStep)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(agent->GetTUI(31), nullptr);
    // Table: in the mode or not; the press as a handle of the frame (-1 a point inside the square) and
    // the drag's end; the size and the left edge after (in the canvas's units).
    enum
    {
        kOuterTopLeft = 0,
        kInnerBottomRight = 12,
        kMiddle = -1
    };
    const struct
    {
        bool mode;
        int handle;
        POINT to;
        int width, left;
    } cases[] = {
        // A corner outside the selection turns it about its centre: 45 degrees, its bounds
        // grow by the square root of two.
        {true, kOuterTopLeft, {1500, 600}, 1414, 793},
        // An inner corner scales it from the opposite one.
        {true, kInnerBottomRight, {2500, 2500}, 1500, 1000},
        // Inside the frame (away from the origin of the turn) the press moves it.
        {true, kMiddle, {1600, 1300}, 1000, 1300},
        // Out of the mode the place of the frame's corner turns nothing.
        {false, kOuterTopLeft, {1500, 600}, 1000, 1000},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        const auto& c = cases[i];
        session.Advance(1000);
        Canvas()->CancelAllSelect();
        Canvas()->SetSelObj(square, 3);
        if (c.mode) Command(kRotateMode);
        ASSERT_EQ(agent->GetEditMode(2) != 0, c.mode) << i;
        POINT from{1300, 1300};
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
        EXPECT_NEAR(after.Width(), c.width, 30) << i;
        EXPECT_NEAR(after.Height(), c.width, 30) << i;
        EXPECT_NEAR(after.left, c.left, 30) << i;
        EXPECT_EQ(::GetCapture(), nullptr) << i;
        if (c.width != 1000 || c.left != 1000)
        {
            ASSERT_NE(agent->CanUndo(1), undoBefore) << i;
            agent->UndoRedo(1);
            EXPECT_EQ(Bounds(), zRect(1000, 1000, 2000, 2000)) << "one undo takes the shape back " << i;
        }
        if (agent->GetEditMode(2)) Command(kRotateMode);
    }
}
} // namespace
