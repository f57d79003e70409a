// The drag loop: its button, the replaced window procedure, nested drags, the wheel, the program
// clock, and the leave tracker's one remembered window.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "document/core/epinput.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"
#include "ui/controls/xdrager.h"
#include "ui/controls/xmousetracker.h"
#include "ui/tests/trackerchecks.h"

namespace
{
// Every message the window's own procedure saw.
std::vector<UINT> g_seen;

// Messages are recorded before the default handling. Whatever the drag's replacement procedure
// swallows never gets here, so a count of zero in g_seen is how the tests show that a message was
// eaten.
LRESULT CALLBACK SpyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_seen.push_back(message);
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// The class is registered once per process, because a second registration under the same name
// would fail. WS_POPUP gives no caption or border, so the client area starts at x, y: with the
// defaults, client (40, 30) is screen (140, 110).
HWND MakeSpyWindow(int x = 100, int y = 80)
{
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &SpyProc;
        wc.lpszClassName = u"DragSpy";
        ::RegisterClassW(&wc);
        registered = true;
    }
    return ::CreateWindowExW(0, u"DragSpy", u"drag", WS_POPUP | WS_VISIBLE, x, y, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
}

// The point is taken by value, so the caller's client coordinates stay as they were.
POINT ToScreen(HWND hwnd, POINT client)
{
    ::ClientToScreen(hwnd, &client);
    return client;
}

// The user holds the button down over the window (the press itself is left in the queue).
void Press(HWND hwnd, POINT client, UINT message)
{
    // The cursor is moved as well as the press injected, so that the pointer's position and the
    // message agree. Any message but WM_LBUTTONDOWN is injected with the right button's flag.
    const POINT screen = ToScreen(hwnd, client);
    ::SetCursorPos(screen.x, screen.y);
    ::PlatformInjectMouse(message, screen, message == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON);
}

int Seen(UINT message)
{
    int n = 0;
    for (UINT m : g_seen) n += m == message;
    return n;
}

class Drager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        epDoEvent(1);  // the program's pump is on
        // The list is global and would otherwise still hold the messages of the test before.
        g_seen.clear();
    }
    // A test may end with its button still held down; the reset keeps that from reaching the next
    // one.
    void TearDown() override { ::PlatformResetInput(); }
    ui::Session session;
};
}  // namespace

TEST_F(Drager, WithTheButtonAlreadyUpTheFirstPollEndsIt)
{
    HWND window = MakeSpyWindow();
    // Read before the drag starts, since a running drag has its own procedure in this place.
    const WNDPROC own = (WNDPROC)::GetWindowLongPtrW(window, GWLP_WNDPROC);
    xDrager drag(window, 1);
    EXPECT_FALSE(xDrager::IsActive());
    // The polls answer with three codes in these tests: 0 when the drag is over, 1 for a move, 2
    // when nothing happened.
    EXPECT_EQ(drag.GetMouseMsg(), 0u);
    EXPECT_EQ((WNDPROC)::GetWindowLongPtrW(window, GWLP_WNDPROC), own) << "the procedure is back";
    EXPECT_EQ(::GetCapture(), nullptr);
}

// A press whose release is already queued behind it starts no drag, and its caller's loop must
// not run what follows the release (a double click's second press) while the loop's state is
// still in place: those messages stay queued for the caller's own pump.
TEST_F(Drager, WithTheButtonAlreadyUpNothingQueuedIsPumped)
{
    HWND window = MakeSpyWindow();
    // The start takes the release away with the press's other mouse messages.
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(40, 30));
    ::PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 30));
    ::PostMessageW(window, WM_APP, 0, 0);
    // Creating the window has already put messages in the list; only what arrives during the drag
    // may count below.
    g_seen.clear();
    {
        xDrager drag(window, 1);
        EXPECT_FALSE(xDrager::IsActive());
        EXPECT_EQ(drag.GetMouseMsg(), 0u);
    }
    EXPECT_EQ(Seen(WM_LBUTTONDBLCLK) + Seen(WM_APP), 0);
    // The equal lower and upper bounds make each peek look for one message only. Finding both
    // shows that they were left in the queue, not just kept from the window's procedure.
    MSG msg{};
    EXPECT_TRUE(::PeekMessageW(&msg, window, WM_LBUTTONDBLCLK, WM_LBUTTONDBLCLK, PM_REMOVE));
    EXPECT_TRUE(::PeekMessageW(&msg, window, WM_APP, WM_APP, PM_REMOVE));
}

TEST_F(Drager, TheStartAndTheWaitRunOnTheProgramClock)
{
    HWND window = MakeSpyWindow();
    Press(window, {40, 30}, WM_LBUTTONDOWN);
    // Taken after the press and before the constructor, which itself uses 50 ticks. The idle poll
    // adds 20 more, hence 70 in all. The exact comparisons hold only while the clock does not run
    // on between the calls.
    const DWORD start = ::GetTickCount();
    xDrager drag(window, 1);
    EXPECT_EQ(::GetTickCount() - start, 50u);
    ASSERT_TRUE(xDrager::IsActive());
    EXPECT_EQ(::GetCapture(), window);
    EXPECT_EQ(drag.GetMouseMsg(), 2u) << "nothing happened";
    EXPECT_EQ(::GetTickCount() - start, 70u);
}

TEST_F(Drager, ARightDragEndsOnItsOwnReleaseAndEatsTheLeftOne)
{
    HWND window = MakeSpyWindow();
    const WNDPROC own = (WNDPROC)::GetWindowLongPtrW(window, GWLP_WNDPROC);
    Press(window, {40, 30}, WM_RBUTTONDOWN);
    // The second argument picks the button whose release ends the drag: 0 the right one, 1 the
    // left one.
    xDrager drag(window, 0);
    ASSERT_TRUE(xDrager::IsActive());
    EXPECT_NE((WNDPROC)::GetWindowLongPtrW(window, GWLP_WNDPROC), own) << "replaced while it lasts";
    g_seen.clear();
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(drag.GetMouseMsg(), 2u);
    EXPECT_TRUE(xDrager::IsActive()) << "the left release is not the drag's";
    ::PostMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(61, 72));
    // With no move pending, the release is answered with 0 in the same poll, and its point, (61,
    // 72), is still taken.
    EXPECT_EQ(drag.GetMouseMsg(), 0u);
    EXPECT_FALSE(xDrager::IsActive());
    EXPECT_EQ(drag.GetPoint().x, 61);
    EXPECT_EQ(drag.GetPoint().y, 72);
    EXPECT_EQ(Seen(WM_LBUTTONUP) + Seen(WM_RBUTTONUP), 0) << "both releases eaten";
    EXPECT_EQ((WNDPROC)::GetWindowLongPtrW(window, GWLP_WNDPROC), own);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(Drager, AFailedReplacementLeavesNoDragButThePointerPosition)
{
    HWND gone = MakeSpyWindow();
    ::DestroyWindow(gone);
    ::SetCursorPos(123, 145);
    // The expected point goes through the same conversion with the same dead handle, so the test
    // does not depend on what that conversion does with it.
    POINT expected{123, 145};
    ::ScreenToClient(gone, &expected);
    xDrager drag(gone, 1);
    EXPECT_FALSE(xDrager::IsActive());
    EXPECT_EQ(drag.GetPoint().x, expected.x);
    EXPECT_EQ(drag.GetPoint().y, expected.y);
    EXPECT_EQ(drag.GetMouseMsg(), 0u);
}

TEST_F(Drager, AWheelTurnAtANewPlaceIsAMoveInClientCoordinates)
{
    HWND window = MakeSpyWindow();
    Press(window, {40, 30}, WM_LBUTTONDOWN);
    xDrager drag(window, 1);
    ASSERT_TRUE(xDrager::IsActive());
    // The wheel's message carries the screen point.
    const POINT at = ToScreen(window, {55, 66});
    ::PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    // The window stands at (100, 80), so the message carries (155, 146) and the drag must turn
    // that back into (55, 66). It is a move because the press was at (40, 30).
    EXPECT_EQ(drag.GetMouseMsg(), 1u);
    EXPECT_EQ(drag.GetPoint().x, 55);
    EXPECT_EQ(drag.GetPoint().y, 66);
    ::PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    EXPECT_EQ(drag.GetMouseMsg(), 2u) << "the same place is no move";
}

TEST_F(Drager, TheWindowsMouseMessagesAreEatenAndTheRestPassOn)
{
    HWND window = MakeSpyWindow();
    Press(window, {40, 30}, WM_LBUTTONDOWN);
    xDrager drag(window, 1);
    ASSERT_TRUE(xDrager::IsActive());
    g_seen.clear();
    // WM_LBUTTONUP is not in the list, because it would end this left drag.
    const UINT mouse[] = {WM_MOUSEMOVE,     WM_LBUTTONDOWN,  WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                          WM_RBUTTONUP,     WM_RBUTTONDBLCLK, WM_MBUTTONDOWN,  WM_MBUTTONUP,
                          WM_MBUTTONDBLCLK, WM_MOUSEWHEEL,   0x20B,            0x20C,
                          0x20D,            0x20E};
    for (UINT message : mouse)
    {
        ::PostMessageW(window, message, MK_LBUTTON, MAKELPARAM(40, 30));
        // The held-button flag in each message keeps the drag alive. Only "not over" is checked,
        // as the answers can differ: the wheel's point is read as a screen point, so its (40, 30)
        // becomes client (-60, -50), a new place.
        EXPECT_NE(drag.GetMouseMsg(), 0u) << std::hex << message;
        EXPECT_TRUE(xDrager::IsActive()) << std::hex << message;
    }
    ::PostMessageW(window, WM_USER + 5, 0, 0);
    drag.GetMouseMsg();
    for (UINT message : mouse) EXPECT_EQ(Seen(message), 0) << std::hex << message;
    EXPECT_EQ(Seen(WM_USER + 5), 1) << "other messages reach the window";
}

TEST_F(Drager, AMoveWithoutTheButtonEndsIt)
{
    HWND window = MakeSpyWindow();
    Press(window, {40, 30}, WM_LBUTTONDOWN);
    xDrager drag(window, 1);
    ASSERT_TRUE(xDrager::IsActive());
    ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 30));
    EXPECT_EQ(drag.GetMouseMsg(), 1u);
    ::PostMessageW(window, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(52, 30));
    // The flags name only the right button, so this left drag is finished, but the poll first
    // reports the move and the end shows in the next one.
    EXPECT_EQ(drag.GetMouseMsg(), 1u) << "its point is still taken";
    EXPECT_EQ(drag.GetPoint().x, 52);
    EXPECT_EQ(drag.GetMouseMsg(), 0u);
}

TEST_F(Drager, ASecondDragOnTheSameWindowOnlyChangesTheButton)
{
    HWND window = MakeSpyWindow();
    Press(window, {40, 30}, WM_LBUTTONDOWN);
    xDrager outer(window, 1);
    ASSERT_TRUE(xDrager::IsActive());
    // Set before the second drag starts, to show that starting it on the same window does not
    // clear the pending move.
    xDrager::SetMouseMoveFlags();
    {
        xDrager inner(window, 0);
        EXPECT_TRUE(xDrager::IsActive());
        EXPECT_EQ(::GetCapture(), window);
        EXPECT_EQ(inner.GetMouseMsg(), 1u) << "the moved flag stays";
        ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(40, 30));
        EXPECT_EQ(inner.GetMouseMsg(), 2u) << "now a right drag";
        ::PostMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(40, 30));
        EXPECT_EQ(inner.GetMouseMsg(), 0u);
    }
    // Both objects work on one shared drag, so the right release that ended the inner one has
    // ended the outer one too.
    EXPECT_EQ(outer.GetMouseMsg(), 0u);
}

TEST_F(Drager, ADragOnAnotherWindowEndsTheFirst)
{
    HWND first = MakeSpyWindow();
    // The first window covers x from 100 to 400, so the one at 450 does not overlap it.
    HWND second = MakeSpyWindow(450, 80);
    const WNDPROC own = (WNDPROC)::GetWindowLongPtrW(first, GWLP_WNDPROC);
    Press(first, {40, 30}, WM_LBUTTONDOWN);
    xDrager outer(first, 1);
    ASSERT_TRUE(xDrager::IsActive());
    xDrager inner(second, 1);
    EXPECT_EQ((WNDPROC)::GetWindowLongPtrW(first, GWLP_WNDPROC), own) << "the first window is itself again";
    EXPECT_TRUE(xDrager::IsActive());
    EXPECT_EQ(::GetCapture(), second);
    g_seen.clear();
    ::PostMessageW(first, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // Polled only to pump the queue; the answer does not matter here.
    inner.GetMouseMsg();
    EXPECT_EQ(Seen(WM_LBUTTONUP), 1) << "the first window's release reaches it";
    // The release was of the drag's own button but went to the other window, so it does not end
    // this drag.
    EXPECT_TRUE(xDrager::IsActive());
}

TEST_F(Drager, AScrollUnderTheRestingPointerIsTheDragsNextMove)
{
    HWND window = MakeSpyWindow();
    // Without a drag nothing is told.
    EXPECT_FALSE(xDrager::IsActive());
    xDrager::SetMouseMoveFlags();
    Press(window, {40, 30}, WM_LBUTTONDOWN);
    {
        xDrager drag(window, 1);
        EXPECT_TRUE(xDrager::IsActive());
        xDrager::SetMouseMoveFlags();
        EXPECT_EQ(drag.GetMouseMsg(), 1u) << "a move without a mouse message";
        // No message brought this point: it is the pointer's resting place, where the press put
        // it.
        EXPECT_EQ(drag.GetPoint().x, 40);
        EXPECT_EQ(drag.GetPoint().y, 30);
        // Ends the drag ahead of the destructor, which then runs on a drag that is already over.
        drag.Release();
        EXPECT_FALSE(xDrager::IsActive());
        EXPECT_EQ(drag.GetMouseMsg(), 0u) << "ended";
    }
}

// The pointer's own input already queued supersedes the position read after a scroll: the drag
// ends at the release's point, and the resting pointer's position is never reported.
TEST_F(Drager, QueuedMouseInputComesBeforeTheScrolledMove)
{
    HWND window = MakeSpyWindow();
    Press(window, {40, 30}, WM_LBUTTONDOWN);
    {
        xDrager drag(window, 1);
        ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(70, 90));
        ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(75, 95));
        xDrager::SetMouseMoveFlags();
        // One poll takes both queued messages. The move to (70, 90) makes the answer 1, the
        // release behind it leaves the later point (75, 95), and the end is held back for the next
        // poll.
        EXPECT_EQ(drag.GetMouseMsg(), 1u);
        EXPECT_EQ(drag.GetPoint().x, 75) << "the queued input, not the resting pointer";
        EXPECT_EQ(drag.GetPoint().y, 95);
        EXPECT_EQ(drag.GetMouseMsg(), 0u) << "the release ends it";
    }
}

TEST_F(Drager, TheTrackerRemembersTheLastWindowOnly)
{
    HWND first = MakeSpyWindow();
    HWND second = MakeSpyWindow(450, 80);
    // A fatal failure inside the helper only returns from the helper; the macro stops this test as
    // well.
    ASSERT_NO_FATAL_FAILURE(uitest::ExpectTrackerRemembersTheLastWindowOnly(first, second));
    // A null window is remembered like any other. The tracker's state is static, so it is ended
    // again below and does not outlast the test.
    xMouseTracker::StartTrack(nullptr);
    EXPECT_TRUE(xMouseTracker::IsActive(nullptr));
    xMouseTracker::EndTrack(nullptr);
}
