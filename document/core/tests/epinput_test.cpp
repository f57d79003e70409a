// Input polling and timing on the manual program clock: nothing waits for real time.
#include <gtest/gtest.h>
#include <windows.h>
#include "document/core/epinput.h"
#include "document/testing/clockwindow_fixture.h"
#include "platform/user/include/user_backend.h"

namespace
{
// Global because a window procedure is a plain function without access to the fixture. It keeps
// its value between tests, so each test that uses it sets it to 0 first.
int g_dispatched = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_APP) ++g_dispatched;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class InputPolling : public doctesting::ClockWindowTest
{
protected:
    InputPolling() : ClockWindowTest(50000, u"InputPollingWindow", CountingProc) {}
    // Key state outlives the window, so every key the tests press is released here, even when a
    // test stopped half-way. It runs before the base class takes its own part down.
    void TearDown() override
    {
        const BYTE keys[] = {VK_SHIFT, VK_CONTROL, VK_MENU, 'M'};
        for (BYTE vk : keys)
            keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
        ClockWindowTest::TearDown();
    }
    // Counts by removing: a second call over the same range gives 0. Tests therefore use it both
    // to check the queue and to empty it for the next step.
    static int Waiting(UINT first, UINT last)
    {
        int n = 0;
        MSG m;
        while (PeekMessageW(&m, nullptr, first, last, PM_REMOVE))
            ++n;
        return n;
    }
};
} // namespace

// The switch is process-wide and never goes off, so both sides are seen in one test.
TEST_F(InputPolling, TheEventPumpRunsOnlyAfterItIsSwitchedOn)
{
    // Must run before anything else in the process switches the pump on, or the first expectation
    // fails. The call with 1 only sets the switch and leaves the message waiting; the next call
    // with 0 delivers it.
    g_dispatched = 0;
    PostMessageW(w, WM_APP, 0, 0);
    EXPECT_EQ(epDoEvent(0), 0);
    EXPECT_EQ(g_dispatched, 0);
    EXPECT_EQ(epDoEvent(1), 1);
    EXPECT_EQ(g_dispatched, 0);
    EXPECT_EQ(epDoEvent(0), 1);
    EXPECT_EQ(g_dispatched, 1);
    PostMessageW(w, WM_APP, 0, 0);
    PostMessageW(w, WM_APP, 0, 0);
    // Both waiting messages are delivered in this one call, taking the count from 1 to 3.
    EXPECT_EQ(epDoEvent(-1), 1);
    EXPECT_EQ(g_dispatched, 3);
}

// A nested pump must leave the quit request for the main loop, with its exit code.
TEST_F(InputPolling, TheEventPumpLeavesAQuitForTheMainLoop)
{
    epDoEvent(1);
    g_dispatched = 0;
    PostMessageW(w, WM_APP, 0, 0);
    PostQuitMessage(7);
    EXPECT_EQ(epDoEvent(-1), 1);
    EXPECT_EQ(g_dispatched, 1);
    MSG m{};
    bool quit = false;
    // Reading the whole queue stands in for the main loop. PeekMessageW reports a quit like other
    // messages, so it is recognised by its number, and its wParam carries the exit code.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message == WM_QUIT)
        {
            quit = true;
            EXPECT_EQ(m.wParam, 7u);
        }
    EXPECT_TRUE(quit);
}

TEST_F(InputPolling, MouseMessagesAreFoundAndLeftInTheQueue)
{
    EXPECT_EQ(epPeekMouseMessage(0, 0), 0);
    EXPECT_EQ(epPeekMouseMessageEx(0), 0u);
    PostMessageW(w, WM_MOUSEMOVE, 0, 0);
    // A move is a mouse message but no button message.
    EXPECT_EQ(epPeekMouseMessage(0, 0), 0);
    // The extended call answers with the number of the message found, so a bare move is visible
    // here although the yes-or-no call ignores it.
    EXPECT_EQ(epPeekMouseMessageEx(0), (UINT)WM_MOUSEMOVE);
    PostMessageW(w, WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(epPeekMouseMessage(0, 0), 1);
    // With 1 as second argument the pending release of the right button is not counted; the press
    // in the window frame posted next is.
    EXPECT_EQ(epPeekMouseMessage(0, 1), 0);
    PostMessageW(w, 0x00A1 /* WM_NCLBUTTONDOWN */, 0, 0);
    EXPECT_EQ(epPeekMouseMessage(0, 1), 1);
    epRemoveMouseMessage();
    // The counted range leaves out the frame message, so these two are the move and the button
    // release, both still queued.
    EXPECT_EQ(Waiting(WM_MOUSEFIRST, WM_MOUSELAST), 2);
}

// Each kind looks only at its own messages; a pending one answers at once.
TEST_F(InputPolling, PointerPollsAnswerAtOnceForTheirOwnKind)
{
    const struct
    {
        int kind;
        UINT message;
    } cases[] = {{0, WM_LBUTTONDOWN}, {0, WM_LBUTTONDBLCLK}, {1, 0x0240 /* WM_TOUCH */}, {2, 0x0246}, {2, 0x0247}};
    for (const auto& c : cases)
    {
        PostMessageW(w, c.message, 0, 0);
        EXPECT_EQ(epPeekPointerMessage(c.kind), 1) << c.kind << " " << c.message;
        // Shows that the poll left the message in place, and clears it so that it cannot answer
        // for the next row.
        EXPECT_EQ(Waiting(c.message, c.message), 1);
    }
}

TEST_F(InputPolling, MonitoringTheMouseReportsMovesStillnessAndRelease)
{
    const UINT vk = 'M';
    keybd_event((BYTE)vk, 0, 0, 0);
    // A call with key 0 serves here to forget the stored mouse position, so the following call
    // starts afresh.
    EXPECT_EQ(epMonitorMouseState(0, 0), 2u);
    // The stored position was forgotten, so the unmoved mouse counts as moved once.
    EXPECT_EQ(epMonitorMouseState(vk, 0), 1u);
    DWORD before = GetTickCount();
    // 2 means the key is held and the mouse did not move. That answer comes after a wait of 20 ms,
    // which the manual clock makes exact.
    EXPECT_EQ(epMonitorMouseState(vk, 0), 2u);
    EXPECT_EQ(GetTickCount() - before, 20u);
    POINT p;
    GetCursorPos(&p);
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{p.x + 3, p.y + 4}, 0);
    // Lets the injected move be handled before the next poll compares positions.
    Drain();
    EXPECT_EQ(epMonitorMouseState(vk, 0), 1u);
    EXPECT_EQ(epMonitorMouseState(vk, 0), 2u);

    keybd_event((BYTE)vk, 0, KEYEVENTF_KEYUP, 0);
    PostMessageW(w, WM_MOUSEMOVE, 0, 0);
    PostMessageW(w, WM_LBUTTONUP, 0, 0);
    // Once the key is up the answer is 0, and one of the two posted mouse messages is consumed.
    EXPECT_EQ(epMonitorMouseState(vk, 0), 0u);
    // One mouse message was taken away.
    EXPECT_EQ(Waiting(WM_MOUSEFIRST, WM_MOUSELAST), 1);
}

// Each row presses some modifiers; the flags are the drag-and-drop key-state bits.
TEST_F(InputPolling, ModifierKeysGiveTheirKeyStateBits)
{
    const struct
    {
        // Left and right variants count as the same modifier: right Shift and left Alt give 4 +
        // 0x20 = 0x24, and all three kinds give 4 + 8 + 0x20 = 0x2C.
        std::vector<BYTE> keys;
        UINT flags;
    } cases[] = {
        {{}, 0}, {{VK_SHIFT}, 4}, {{VK_CONTROL}, 8}, {{VK_MENU}, 0x20}, {{VK_RSHIFT, VK_LMENU}, 0x24},
        {{VK_SHIFT, VK_CONTROL, VK_MENU}, 0x2C},
    };
    for (const auto& c : cases)
    {
        for (BYTE k : c.keys)
            keybd_event(k, 0, 0, 0);
        EXPECT_EQ(GetMouseFlags(), c.flags);
        for (BYTE k : c.keys)
            keybd_event(k, 0, KEYEVENTF_KEYUP, 0);
        EXPECT_EQ(GetMouseFlags(), 0u);
    }
    keybd_event('M', 0, 0, 0);
    // The result is the bare down bit, not 1, so it should be tested for nonzero.
    EXPECT_EQ(IsKeyDown('M'), 0x8000);
    keybd_event('M', 0, KEYEVENTF_KEYUP, 0);
    EXPECT_EQ(IsKeyDown('M'), 0);
}

TEST_F(InputPolling, NextFocusSendsATabPressToTheFocusWindowUnlessShiftIsDown)
{
    SetFocus(w);
    ASSERT_EQ(GetFocus(), w);
    Drain();
    NextFocus();
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, w, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(m.wParam, (WPARAM)VK_TAB);
    // The low word is a repeat count of 1 and 0x0F is the scan code of Tab. The release adds the
    // two top bits, for a key that was down and is now going up.
    EXPECT_EQ((DWORD)m.lParam, 0x000F0001u);
    ASSERT_TRUE(PeekMessageW(&m, w, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_KEYUP);
    EXPECT_EQ(m.wParam, (WPARAM)VK_TAB);
    EXPECT_EQ((DWORD)m.lParam, 0xC00F0001u);

    keybd_event(VK_SHIFT, 0, 0, 0);
    // Pressing Shift may queue key messages of its own; they are cleared so that the count covers
    // only what NextFocus sends.
    Drain();
    NextFocus();
    EXPECT_EQ(Waiting(WM_KEYFIRST, WM_KEYLAST), 0);
}

TEST_F(InputPolling, TheDropDownButtonIsThreeWiderThanTheScrollThumb)
{
    EXPECT_EQ(epGetComboBoxWidth(), GetSystemMetrics(SM_CYVTHUMB) + 3);
}

TEST_F(InputPolling, DelaysSleepAllButTheLastMillisecondOnTheCounter)
{
    // The counter runs at 1e9 ticks per second, so a moment in seconds is the count divided by
    // 1e9.
    const INT64 ms = 1000000; // counter ticks per millisecond
    INT64 start = epGetCurQuadPart();
    EXPECT_DOUBLE_EQ(epGetCurrentMoment(), (double)start / 1e9);
    // Half a second from now: 499 ms are slept.
    EXPECT_EQ(epDelay(0.5, 0) - start, 499 * ms);
    // Already past the target: no sleep.
    INT64 now = epGetCurQuadPart();
    // The target lies 200 ms after a start 300 ms ago, so it passed 100 ms ago and the current
    // count comes back unchanged.
    EXPECT_EQ(epDelay(0.2, now - 300 * ms), now);
    EXPECT_EQ(epDelay(0.000001, now - 300 * ms), now);
    // 10.4 ms left: 9 ms slept.
    EXPECT_EQ(epDelay(0.1, now - 89600000) - now, 9 * ms);
    EXPECT_EQ(epGetCurQuadPart() - now, 9 * ms);
    // 0.35 s past start with frames of 0.1 s: frame 3 is running.
    PlatformClockAdvance(350);
    now = epGetCurQuadPart();
    // Frame 2 was asked for, but 350 / 100 = 3.5 puts the clock inside frame 3, so the call
    // reports that one.
    EXPECT_EQ(epDelayFrame(0.1, now - 350 * ms, 2), 3);
}

TEST(Easing, CurvesMatchTheirFormulas)
{
    // Fits 1 - (1 - t)³: at one half that is 1 - 0.125.
    EXPECT_FLOAT_EQ(epQuickToSlow(0.5f), 0.875f);
    EXPECT_FLOAT_EQ(epQuickToSlow(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(epQuickToSlow(1.0f), 1.0f);
    const struct
    {
        // The first rows fit a cubic in two halves: 4·0.25³ = 0.0625, and its mirror image 1 -
        // 0.0625 = 0.9375. Times outside 0 to 1 are held at the ends for both curves.
        float t;
        int cosine;
        float expected;
    } cases[] = {
        {0.5f, 0, 0.5f}, {0.25f, 0, 0.0625f}, {0.75f, 0, 0.9375f}, {-1.0f, 0, 0.0f},
        {2.0f, 1, 1.0f}, {0.5f, 1, 0.5f},     {-3.0f, 1, 0.0f},    {1.0f, 0, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(epSlowQuickSlow(c.t, c.cosine), c.expected, 1e-6) << c.t << " " << c.cosine;
    // Half-way, both samples equal half the difference of the first two arguments: (30 - 10) / 2 =
    // 10 and (14 - 10) / 2 = 2.
    EXPECT_FLOAT_EQ(epGetJumpScale(10, 30, 0.5f), 10.0f);
    EXPECT_FLOAT_EQ(epGetJumpScale(10, 14, 0.5f), 2.0f);
    EXPECT_NEAR(epGetJumpScale(10, 30, 0.0f), 0.0f, 1e-6);
}

// Ties go toward zero; a zero step and huge quotients do not overflow.
TEST(Rounding, QuotientsRoundToTheNearestStepWithTiesTowardZero)
{
    const struct
    {
        // The result is the number of steps, not the rounded value: 8 / 5 = 1.6 gives 2. A step of
        // 0 gives 0, and a quotient too large for an int is held at the largest one.
        double v, step;
        int expected;
    } cases[] = {
        {2.5, 1, 2}, {-2.5, 1, -2}, {2.6, 1, 3}, {-2.6, 1, -3}, {7, 5, 1}, {8, 5, 2},
        {-8, 5, -2}, {8, -5, -2},   {0, 3, 0},   {5, 0, 0},     {1e300, 1, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epRound(c.v, c.step), c.expected) << c.v << " / " << c.step;
}

TEST(Calendar, MonthLengthsAndWeekDays)
{
    const struct
    {
        // 1900 is no leap year because it divides by 100 but not by 400, unlike 2000. A month
        // outside 1 to 12 or a year outside 1 to 9999 gives 0 days.
        int year, month, days;
    } months[] = {
        {1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2023, 2, 28}, {2024, 8, 31}, {2024, 9, 30}, {2024, 7, 31},
        {2024, 6, 30}, {2024, 12, 31}, {2024, 11, 30}, {2024, 1, 31}, {2024, 13, 0}, {2024, 0, 0}, {0, 1, 0},
        {9999, 12, 31}, {10000, 1, 0},
    };
    for (const auto& m : months)
        EXPECT_EQ(epMonthDays(m.year, m.month), m.days) << m.year << "-" << m.month;
    const struct
    {
        // Weekdays count from Sunday as 1, so Monday 1 January 2024 is 2 and Saturday 1 January
        // 2000 is 7. 0 marks a date that does not exist, such as 30 February.
        int year, month, day, weekday;
    } days[] = {
        {2024, 1, 1, 2}, {2024, 2, 29, 5}, {2000, 1, 1, 7}, {2026, 12, 14, 2}, {1970, 1, 1, 5},
        {2024, 2, 30, 0}, {2024, 1, 0, 0}, {2024, 13, 1, 0},
    };
    for (const auto& d : days)
        EXPECT_EQ(epWeekDay(d.year, d.month, d.day), d.weekday) << d.year << "-" << d.month << "-" << d.day;
}
