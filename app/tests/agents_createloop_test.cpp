// The creation loop of the drawing tools on the manual clock: connector kinds (0x9xxx) turn on
// the snapping to connection points and no other kind does; the picture stamp is never armed
// again by the repeat; the release that ends a shape waits 50 ms and takes one queued move away,
// so that no move follows the creation's last word. Select All on an empty canvas selects nothing;
// the rotation commands need a selection in the plain or the rotation mode.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/agents/epsnapmanager.h"
#include "app/agents/epuiviewagent.h"
#include "app/tests/canvasview.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esbasedoc.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapepath.h"

namespace
{
// The snap manager's switch for connection points.
constexpr DWORD kLinkPoints = 0x10000000;

class CreateLoop : public viewtest::CanvasView
{
protected:
    CreateLoop() { ShowCanvasAround(POINT{20000, 20000}); }
    ~CreateLoop() override
    {
        POINT none{0, 0};
        if (agent->GetActiveTool()) agent->CreateShapeLoop(none, 0, 31);
        agent->SetActiveTool(0, 1);
    }
    int ShapeCount()
    {
        int n = 0;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext()) ++n;
        return n;
    }
};
} // namespace

TEST_F(CreateLoop, OnlyConnectorKindsSnapToConnectionPoints)
{
    const struct
    {
        int kind;
        bool links;
    } cases[] = {{0x9001, true}, {0x9434, true}, {0x9023, true}, {0x6001, false}, {0x4701, false}, {0x5001, false}};
    for (const auto& c : cases)
    {
        ASSERT_EQ(agent->BeginCreateShape(c.kind), 1) << std::hex << c.kind;
        EXPECT_EQ((agent->GetSnapManager()->GetFlags() & kLinkPoints) != 0, c.links) << std::hex << c.kind;
        agent->SetActiveTool(0, 1);
    }
}

TEST_F(CreateLoop, TheRepeatNeverArmsThePictureStampAgain)
{
    ASSERT_EQ(agent->BeginCreateShape(0x4701), 1);
    EXPECT_EQ(agent->BeginCreateShape(0), 1) << "an ordinary kind is armed again";
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000 | 0x4701);
    ASSERT_EQ(agent->BeginCreateShape(0xA010), 1);
    EXPECT_EQ(agent->BeginCreateShape(0), 0);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "the stamp's repeat ends the tool";
    EXPECT_EQ(agent->BeginCreateShape(0), 0) << "and forgets the stamp";
}

TEST_F(CreateLoop, TheEndingReleaseWaitsAndDropsOneQueuedMove)
{
    HWND wnd = view->GetSafeHwnd();
    ASSERT_NE(wnd, nullptr);
    const int before = ShapeCount();
    ASSERT_EQ(agent->BeginCreateShape(0x4701), 1);
    agent->OnCreateMouse(POINT{20000, 20000}, 0, WM_LBUTTONDOWN);
    agent->OnCreateMouse(POINT{24000, 23000}, 0, WM_MOUSEMOVE);
    PlatformClockAdvance(500);
    // Two moves wait in the queue when the button comes up.
    ::PostMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ::PostMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
    const DWORD start = ::GetTickCount();
    agent->OnCreateMouse(POINT{24000, 23000}, 0, WM_LBUTTONUP);
    EXPECT_GE(::GetTickCount() - start, 50u) << "the release did not wait";
    EXPECT_EQ(ShapeCount(), before + 1) << "the release made no shape";
    int moves = 0;
    MSG msg;
    while (::PeekMessageW(&msg, wnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) ++moves;
    EXPECT_EQ(moves, 1) << "one queued move is taken away, the next stays";
}

// Select All (32900) without a text: nothing on an empty canvas, where it is not offered;
// every shape once there are shapes.
TEST_F(CreateLoop, SelectAllOnAnEmptyCanvasSelectsNothingAndIsNotOffered)
{
    ASSERT_EQ(agent->GetTUI(ES_TUI_ANY), nullptr);
    ASSERT_EQ(agent->GetActiveCanvas(), Canvas());
    ASSERT_EQ(ShapeCount(), 0);
    EXPECT_EQ(agent->CanSelectAll(), FALSE);
    agent->SelectAll(0);
    EXPECT_EQ(Canvas()->GetActive(), nullptr);
    EXPECT_EQ(Canvas()->State() ? Canvas()->State()->GetCount() : 0, 0);

    esShapePath* a = AddSquare(1000, 1000, 2000);
    esShapePath* b = AddSquare(5000, 1000, 2000);
    EXPECT_EQ(agent->CanSelectAll(), TRUE);
    agent->SelectAll(0);
    EXPECT_TRUE(Canvas()->IsSelected(a));
    EXPECT_TRUE(Canvas()->IsSelected(b));
}

// The rotation commands' rule outside the presentation page: a selection in edit mode 1 or 2.
TEST_F(CreateLoop, RotationNeedsASelectionInThePlainOrTheRotationMode)
{
    esShapePath* square = AddSquare(1000, 1000, 2000);
    const struct
    {
        DWORD mode;
        bool selected;
        int expected;
    } cases[] = {{1, false, 0}, {1, true, 1}, {2, true, 1}, {2, false, 0}, {4, true, 0}, {16, true, 0}};
    for (const auto& c : cases)
    {
        Canvas()->CancelAllSelect();
        if (c.selected) Canvas()->SetSelObj(square, 3);
        agent->SetEditMode(c.mode);
        EXPECT_EQ(agent->CanRotate(0), c.expected) << "mode " << c.mode << (c.selected ? " selected" : "");
        EXPECT_EQ(agent->CanRotate(1), c.expected) << "the mode command, mode " << c.mode;
    }
    agent->SetEditMode(1);
}
