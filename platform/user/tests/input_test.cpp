// Keyboard and mouse input through the driver: key states, lParam bits, translation into
// UTF-16 characters, system keys, clicks and double clicks, capture and leaving, the wheel,
// activation on a press, focus messages and disabled windows.
#include "platform/testing/uidriver.h"
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <mutex>
#include <vector>

using spy::Entry;

namespace
{

// A spy class whose windows take double clicks.
LPCWSTR DblClass()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       WNDCLASSW wc{};
                       wc.style = CS_DBLCLKS;
                       wc.lpfnWndProc = &spy::Proc;
                       wc.lpszClassName = u"SpyDbl";
                       wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
                       RegisterClassW(&wc);
                   });
    return u"SpyDbl";
}

class Input : public ::testing::Test
{
protected:
    void SetUp() override
    {
        spy::Log().clear();
        spy::Answers().clear();
    }
    void TearDown() override { spy::Answers().clear(); }
    HWND Shown(int x = 100, int y = 100, int cx = 200, int cy = 100, LPCWSTR cls = nullptr)
    {
        return spy::Shown(x, y, cx, cy, cls);
    }
    std::vector<WPARAM> Params(UINT msg)
    {
        std::vector<WPARAM> out;
        for (const Entry& e : spy::Filtered({msg}))
            out.push_back(e.wParam);
        return out;
    }
    ui::Session session;
};

} // namespace

// The asynchronous state changes as the key is injected; the thread's state only once it has
// retrieved the key's message, so the 'A' handler sees Shift down.
TEST_F(Input, ShiftIsDownAsyncAtOnceAndForTheThreadFromItsMessageOn)
{
    HWND w = Shown();
    ASSERT_EQ(w, GetFocus());
    SHORT inHandler = 0;
    spy::Answers()[WM_KEYDOWN] = [&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT
    {
        if (wp == 'A') inHandler = GetKeyState(VK_SHIFT);
        return DefWindowProcW(h, m, wp, lp);
    };
    ASSERT_TRUE(PlatformInjectKey(WM_KEYDOWN, VK_SHIFT, 0));
    EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    EXPECT_TRUE(GetAsyncKeyState(VK_LSHIFT) & 0x8000);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "not retrieved yet";
    ASSERT_TRUE(PlatformInjectKey(WM_KEYDOWN, 'A', 0));
    session.PumpUntilIdle();
    EXPECT_LT(inHandler, 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
    BYTE keys[256];
    ASSERT_TRUE(GetKeyboardState(keys));
    EXPECT_EQ(0x80, keys[VK_SHIFT] & 0x80);
    EXPECT_EQ(std::vector<WPARAM>{u'A'}, Params(WM_CHAR)) << "Shift and 'A' make a capital";

    session.KeyUp('A');
    session.KeyUp(VK_SHIFT);
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(Input, TypeGivesUtf16UnitsAsCharacters)
{
    Shown();
    session.Type(u"a中😀");
    std::vector<WPARAM> units = {0x61, 0x4E2D, 0xD83D, 0xDE00};
    EXPECT_EQ(units, Params(WM_CHAR));
    // The layout's characters come with their keys, the others as VK_PACKET.
    std::vector<WPARAM> downs = {'A', VK_PACKET, VK_PACKET, VK_PACKET};
    EXPECT_EQ(downs, Params(WM_KEYDOWN));
}

TEST_F(Input, AltAndAKeyAreSystemKeysWithASystemCharacter)
{
    HWND w = Shown();
    session.Key('F', ui::kAlt);
    std::vector<Entry> sys = {{w, WM_SYSKEYDOWN}, {w, WM_SYSKEYDOWN}, {w, WM_SYSCHAR}, {w, WM_SYSKEYUP}, {w, WM_SYSKEYUP}};
    EXPECT_EQ(sys, spy::Filtered({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR}));
    std::vector<Entry> log = spy::Filtered({WM_SYSKEYDOWN, WM_SYSCHAR});
    ASSERT_EQ(3u, log.size());
    EXPECT_EQ((WPARAM)VK_MENU, log[0].wParam);
    EXPECT_EQ((WPARAM)'F', log[1].wParam);
    EXPECT_TRUE(log[1].lParam & (1 << 29)) << "the context bit: Alt is held";
    EXPECT_EQ((WPARAM)u'f', log[2].wParam);
}

// Repeat count, scan code, previous state and transition bits, as Win32 sets them.
TEST_F(Input, KeyMessagesCarryWin32LParamBits)
{
    Shown();
    session.KeyDown(VK_ESCAPE);
    session.KeyDown(VK_ESCAPE); // held: a repeat
    session.KeyUp(VK_ESCAPE);
    session.Key(VK_LEFT);
    std::vector<Entry> keys = spy::Filtered({WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(5u, keys.size());
    EXPECT_EQ((LPARAM)0x00010001, keys[0].lParam);
    EXPECT_EQ((LPARAM)0x40010001, keys[1].lParam);
    EXPECT_EQ((LPARAM)0xC0010001u, keys[2].lParam);
    EXPECT_EQ((LPARAM)0x014B0001, keys[3].lParam) << "an extended key";
    EXPECT_EQ((std::vector<WPARAM>{0x1B, 0x1B}), Params(WM_CHAR)) << "a held key repeats its character";
}

// Without a focus window, keys go to the active window as system keys.
TEST_F(Input, WithoutFocusTheActiveWindowGetsSystemKeys)
{
    HWND w = Shown();
    SetFocus(nullptr);
    session.Key('B');
    std::vector<Entry> sys = {{w, WM_SYSKEYDOWN}, {w, WM_SYSCHAR}, {w, WM_SYSKEYUP}};
    EXPECT_EQ(sys, spy::Filtered({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR}));
}

TEST_F(Input, SendInputAndKeybdEventFeedTheSameEntry)
{
    Shown();
    keybd_event(VK_CONTROL, 0, 0, 0);
    EXPECT_EQ((SHORT)0x8001, GetAsyncKeyState(VK_CONTROL)) << "down, and pressed since the last call";
    EXPECT_EQ((SHORT)0x8000, GetAsyncKeyState(VK_CONTROL)) << "the press is reported once";
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);

    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = 0x00E9;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.wScan = 0x00E9;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    EXPECT_EQ(2u, SendInput(2, in, sizeof(INPUT)));
    EXPECT_EQ(0u, SendInput(2, in, sizeof(INPUT) - 1));
    session.PumpUntilIdle();
    EXPECT_EQ(std::vector<WPARAM>{0xE9}, Params(WM_CHAR));

    POINT before;
    GetCursorPos(&before);
    mouse_event(MOUSEEVENTF_MOVE, 5, 7, 0, 0);
    POINT after;
    GetCursorPos(&after);
    EXPECT_EQ(before.x + 5, after.x);
    EXPECT_EQ(before.y + 7, after.y);
}

// Two presses make a double click only close in time and place, on a class that asks for it;
// the press after a double click starts over.
TEST_F(Input, ClicksBecomeDoubleClicksOnlyWithinTimeAndBox)
{
    struct Case
    {
        DWORD gap;
        int dx;
        bool dblclks;
        std::vector<UINT> expected;
    };
    const std::vector<UINT> dbl = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    const std::vector<UINT> two = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
    const Case cases[] = {
        {300, 1, true, dbl},
        {600, 1, true, two},
        {300, 5, true, two},
        {300, 1, false, two},
    };
    for (const Case& c : cases)
    {
        HWND w = Shown(100, 100, 200, 100, c.dblclks ? DblClass() : nullptr);
        session.Click(w, POINT{20, 20});
        session.Advance(c.gap);
        session.Click(w, POINT{20 + c.dx, 20});
        std::vector<UINT> got;
        for (const Entry& e : spy::Filtered({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}))
            got.push_back(e.msg);
        EXPECT_EQ(c.expected, got) << "gap " << c.gap << " dx " << c.dx << " dblclks " << c.dblclks;
        if (c.expected == dbl)
        {
            spy::Log().clear();
            session.Click(w, POINT{21, 20});
            EXPECT_EQ(1u, spy::Filtered({WM_LBUTTONDOWN}).size()) << "a third press is a down";
        }
        DestroyWindow(w);
        session.Advance(1000);
    }
}

TEST_F(Input, MouseMessagesCarryClientPointsAndKeys)
{
    HWND w = Shown(100, 100, 200, 100);
    session.Click(w, POINT{30, 40}, ui::Button::Left, ui::kShift);
    std::vector<Entry> down = spy::Filtered({WM_LBUTTONDOWN});
    ASSERT_EQ(1u, down.size());
    EXPECT_EQ(MAKELPARAM(30, 40), down[0].lParam);
    EXPECT_EQ((WPARAM)(MK_LBUTTON | MK_SHIFT), down[0].wParam);
    std::vector<Entry> up = spy::Filtered({WM_LBUTTONUP});
    ASSERT_EQ(1u, up.size());
    EXPECT_EQ(0u, up[0].wParam & MK_LBUTTON);
    // Before each message the window was asked where the point is and for a cursor.
    std::vector<UINT> order;
    for (const Entry& e : spy::Filtered({WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONDOWN, WM_LBUTTONUP}))
        order.push_back(e.msg);
    std::vector<UINT> expected = {WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONDOWN, WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONUP};
    ASSERT_GE(order.size(), expected.size());
    EXPECT_EQ(expected, std::vector<UINT>(order.end() - expected.size(), order.end()));
    std::vector<Entry> cursor = spy::Filtered({WM_SETCURSOR});
    EXPECT_EQ((WPARAM)w, cursor.back().wParam);
    EXPECT_EQ(MAKELPARAM(HTCLIENT, WM_LBUTTONUP), cursor.back().lParam);
}

// A move waiting in the queue is replaced by the next one.
TEST_F(Input, WaitingMovesCoalesce)
{
    HWND w = Shown(100, 100, 200, 100);
    for (int x = 0; x < 5; ++x)
        PlatformInjectMouse(WM_MOUSEMOVE, POINT{110 + x, 110}, 0);
    session.PumpUntilIdle();
    std::vector<Entry> moves = spy::Filtered({WM_MOUSEMOVE});
    ASSERT_EQ(1u, moves.size());
    EXPECT_EQ(MAKELPARAM(14, 10), moves[0].lParam);
    (void)w;
}

TEST_F(Input, CaptureDeliversOutsideMovesAndLeavingIsReportedOnce)
{
    HWND w = Shown(100, 100, 200, 100);
    session.MoveTo(w, POINT{10, 10});
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, w, 0};
    ASSERT_TRUE(TrackMouseEvent(&track));
    SetCapture(w);
    spy::Log().clear();
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{90, 95}, 0);
    session.PumpUntilIdle();
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{80, 90}, 0);
    session.PumpUntilIdle();
    std::vector<Entry> moves = spy::Filtered({WM_MOUSEMOVE});
    ASSERT_EQ(2u, moves.size());
    EXPECT_EQ(-10, GET_X_LPARAM(moves[0].lParam));
    EXPECT_EQ(-5, GET_Y_LPARAM(moves[0].lParam));
    EXPECT_EQ(1u, spy::Filtered({WM_MOUSELEAVE}).size());
    EXPECT_TRUE(spy::Filtered({WM_NCHITTEST}).empty()) << "captured input is not hit-tested";
    ReleaseCapture();
}

// The window a mouse message goes to is chosen as it is taken from the queue, so a capture let
// go or taken by the message before it decides where the next one goes.
TEST_F(Input, QueuedMouseInputFollowsTheCaptureAsTheMessagesBeforeItLeftIt)
{
    HWND holder = Shown(100, 100, 200, 100);
    HWND other = Shown(400, 100, 200, 100);
    SetCapture(holder);
    spy::Answers()[WM_MOUSEMOVE] = [](HWND h, UINT, WPARAM, LPARAM) -> LRESULT
    {
        if (GetCapture() == h) ReleaseCapture();
        return 0;
    };
    spy::Log().clear();
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{450, 150}, 0);
    PlatformInjectMouse(WM_LBUTTONDOWN, POINT{450, 150}, MK_LBUTTON);
    PlatformInjectMouse(WM_LBUTTONUP, POINT{450, 150}, 0);
    // Looking at the queue (as an idle loop does) aims nothing behind the head.
    MSG look{};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(PeekMessageW(&look, nullptr, 0, 0, PM_NOREMOVE));
    session.PumpUntilIdle();
    const std::vector<Entry> released = spy::Filtered({WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_EQ(released, (std::vector<Entry>{{other, WM_LBUTTONDOWN}, {other, WM_LBUTTONUP}}));
    EXPECT_EQ(GetCapture(), nullptr);

    // A press that takes the capture draws the moves queued behind it, wherever they are.
    spy::Answers().clear();
    spy::Answers()[WM_LBUTTONDOWN] = [](HWND h, UINT, WPARAM, LPARAM) -> LRESULT
    {
        SetCapture(h);
        return 0;
    };
    spy::Log().clear();
    PlatformInjectMouse(WM_LBUTTONDOWN, POINT{150, 150}, MK_LBUTTON);
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{460, 150}, MK_LBUTTON);
    session.PumpUntilIdle();
    const std::vector<Entry> taken = spy::Filtered({WM_LBUTTONDOWN, WM_MOUSEMOVE});
    EXPECT_EQ(taken, (std::vector<Entry>{{holder, WM_LBUTTONDOWN}, {holder, WM_MOUSEMOVE}}));
    ReleaseCapture();
}

// The wheel goes to the focus window; the default procedure passes it to the parent.
TEST_F(Input, WheelGoesToTheFocusAndUpToTheParent)
{
    HWND top = Shown(100, 100, 200, 100);
    HWND child = spy::Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    SetFocus(child);
    session.PumpUntilIdle();
    spy::Log().clear();
    session.Wheel(top, POINT{150, 80}, -WHEEL_DELTA);
    std::vector<Entry> wheel = spy::Filtered({WM_MOUSEWHEEL});
    std::vector<Entry> expected = {{child, WM_MOUSEWHEEL}, {top, WM_MOUSEWHEEL}};
    EXPECT_EQ(expected, wheel);
    ASSERT_FALSE(wheel.empty());
    EXPECT_EQ(-WHEEL_DELTA, GET_WHEEL_DELTA_WPARAM(wheel[0].wParam));
    EXPECT_EQ(MAKELPARAM(250, 180), wheel[0].lParam) << "screen coordinates";
}

// A press on an inactive window activates it: the active one hears first.
TEST_F(Input, PressActivatesAndMovesTheFocus)
{
    HWND a = Shown(0, 0, 100, 100);
    HWND b = Shown(300, 0, 100, 100);
    SetActiveWindow(a);
    session.PumpUntilIdle();
    ASSERT_EQ(a, GetActiveWindow());
    ASSERT_EQ(a, GetFocus());
    spy::Log().clear();
    session.Click(b, POINT{5, 5});
    EXPECT_EQ(b, GetActiveWindow());
    EXPECT_EQ(b, GetFocus());
    EXPECT_EQ(b, GetForegroundWindow());
    std::vector<Entry> order = {{b, WM_MOUSEACTIVATE}, {a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {a, WM_KILLFOCUS},
                                {b, WM_NCACTIVATE},    {b, WM_ACTIVATE},  {b, WM_SETFOCUS},  {b, WM_LBUTTONDOWN}};
    EXPECT_EQ(order, spy::Filtered({WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS,
                                    WM_LBUTTONDOWN}));
    std::vector<Entry> activate = spy::Filtered({WM_ACTIVATE});
    ASSERT_EQ(2u, activate.size());
    EXPECT_EQ(WA_INACTIVE, LOWORD(activate[0].wParam));
    EXPECT_EQ(WA_CLICKACTIVE, LOWORD(activate[1].wParam));
    EXPECT_EQ((LPARAM)a, activate[1].lParam);

    // Answering MA_NOACTIVATEANDEAT keeps the activation and drops the press.
    spy::Answers()[WM_MOUSEACTIVATE] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return MA_NOACTIVATEANDEAT; };
    spy::Log().clear();
    session.Click(a, POINT{5, 5});
    EXPECT_EQ(b, GetActiveWindow());
    EXPECT_TRUE(spy::Filtered({WM_LBUTTONDOWN}).empty());
}

TEST_F(Input, FocusMessagesNameTheOtherWindow)
{
    HWND top = Shown();
    HWND c1 = spy::Create(WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top);
    HWND c2 = spy::Create(WS_CHILD | WS_VISIBLE, 30, 0, 20, 20, top);
    SetFocus(c1);
    spy::Log().clear();
    EXPECT_EQ(c1, SetFocus(c2));
    std::vector<Entry> log = spy::Filtered({WM_KILLFOCUS, WM_SETFOCUS});
    std::vector<Entry> expected = {{c1, WM_KILLFOCUS}, {c2, WM_SETFOCUS}};
    ASSERT_EQ(expected, log);
    EXPECT_EQ((WPARAM)c2, log[0].wParam);
    EXPECT_EQ((WPARAM)c1, log[1].wParam);
    spy::Log().clear();
    SetFocus(c2);
    EXPECT_TRUE(spy::Filtered({WM_KILLFOCUS, WM_SETFOCUS}).empty()) << "no change, no messages";
}

TEST_F(Input, DisabledWindowsGetNoInput)
{
    HWND w = Shown();
    EnableWindow(w, FALSE);
    EXPECT_EQ(nullptr, GetFocus()) << "disabling takes the focus away";
    spy::Log().clear();
    session.Click(w, POINT{10, 10});
    session.Key('A');
    EXPECT_TRUE(spy::Filtered({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR}).empty());
    EnableWindow(w, TRUE);
}

// Outside the client area a press is a non-client message at the screen point; over a child the
// parent has the first say about the cursor.
TEST_F(Input, NonClientPressesAndTheParentsCursor)
{
    HWND top = CreateWindowExW(0, spy::ClassName(), u"framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
    HWND child = spy::Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    session.PumpUntilIdle();
    RECT r;
    GetWindowRect(top, &r);
    POINT caption{r.left + 100, r.top + GetSystemMetrics(SM_CYFRAME) + 5};
    spy::Log().clear();
    PlatformInjectMouse(WM_LBUTTONDOWN, caption, 0);
    PlatformInjectMouse(WM_LBUTTONUP, caption, 0);
    session.PumpUntilIdle();
    std::vector<Entry> nc = spy::Filtered({WM_NCLBUTTONDOWN, WM_LBUTTONDOWN});
    ASSERT_EQ(1u, nc.size());
    EXPECT_EQ((UINT)WM_NCLBUTTONDOWN, nc[0].msg);
    EXPECT_EQ((WPARAM)HTCAPTION, nc[0].wParam);
    EXPECT_EQ(MAKELPARAM(caption.x, caption.y), nc[0].lParam);

    spy::Log().clear();
    session.Click(child, POINT{5, 5});
    std::vector<Entry> cursor = spy::Filtered({WM_SETCURSOR});
    ASSERT_GE(cursor.size(), 2u);
    EXPECT_EQ(child, cursor[0].hwnd);
    EXPECT_EQ(top, cursor[1].hwnd) << "the child's default asks the parent";
    EXPECT_EQ((WPARAM)child, cursor[1].wParam);
    EXPECT_EQ(1u, spy::Filtered({WM_LBUTTONDOWN}).size());
    EXPECT_EQ(child, spy::Filtered({WM_LBUTTONDOWN})[0].hwnd);
    DestroyWindow(top);
}

// Hovering is timed on the program clock; a move out of the hover box starts it over.
TEST_F(Input, HoverComesOnceThePointerHasRested)
{
    HWND w = Shown(100, 100, 200, 100);
    session.MoveTo(w, POINT{10, 10});
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER, w, 100};
    ASSERT_TRUE(TrackMouseEvent(&track));
    spy::Log().clear();
    session.Advance(60);
    session.MoveTo(w, POINT{11, 10}); // within the box
    session.Advance(39);
    EXPECT_TRUE(spy::Filtered({WM_MOUSEHOVER}).empty());
    session.Advance(1);
    std::vector<Entry> hover = spy::Filtered({WM_MOUSEHOVER});
    ASSERT_EQ(1u, hover.size());
    EXPECT_EQ(MAKELPARAM(10, 10), hover[0].lParam);

    ASSERT_TRUE(TrackMouseEvent(&track));
    spy::Log().clear();
    session.Advance(50);
    session.MoveTo(w, POINT{30, 10}); // out of the box: the time starts again
    session.Advance(60);
    EXPECT_TRUE(spy::Filtered({WM_MOUSEHOVER}).empty());
    session.Advance(40);
    session.Advance(500);
    hover = spy::Filtered({WM_MOUSEHOVER});
    ASSERT_EQ(1u, hover.size()) << "one per request";
    EXPECT_EQ(MAKELPARAM(30, 10), hover[0].lParam);
}
