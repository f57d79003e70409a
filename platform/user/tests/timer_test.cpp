// Timers on the manual program clock: nothing waits for real time.
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace
{
class Timers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PlatformClockSetManual(10000);
        w = spy::Create(WS_POPUP, 0, 0, 10, 10);
    }
    void TearDown() override
    {
        DestroyWindow(w);
        PlatformClockSetReal();
    }
    // WM_TIMER messages waiting now, taken and counted.
    int Due()
    {
        int n = 0;
        MSG m;
        while (PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
        {
            ++n;
            DispatchMessageW(&m);
        }
        return n;
    }
    HWND w = nullptr;
};

int g_calls = 0;
void CALLBACK Count(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_calls;
}
} // namespace

// A 100 ms timer: one WM_TIMER when due however long the wait, none after KillTimer.
TEST_F(Timers, ManualClockTable)
{
    ASSERT_EQ(1u, SetTimer(w, 1, 100, nullptr));
    struct
    {
        ULONGLONG advance;
        int expected;
    } steps[] = {{99, 0}, {1, 1}, {0, 0}, {50, 0}, {50, 1}, {1000, 1}, {0, 0}};
    for (const auto& s : steps)
    {
        PlatformClockAdvance(s.advance);
        EXPECT_EQ(s.expected, Due()) << "after advancing " << s.advance;
    }
    ASSERT_TRUE(KillTimer(w, 1));
    PlatformClockAdvance(1000);
    EXPECT_EQ(0, Due());
    EXPECT_FALSE(KillTimer(w, 1));
}

TEST_F(Timers, ElapseIsClampedAndTimersAreReplaced)
{
    SetTimer(w, 2, 1, nullptr); // 10 ms at least
    PlatformClockAdvance(9);
    EXPECT_EQ(0, Due());
    PlatformClockAdvance(1);
    EXPECT_EQ(1, Due());
    SetTimer(w, 2, 500, nullptr); // same id: replaced, starts again
    PlatformClockAdvance(400);
    EXPECT_EQ(0, Due());
    PlatformClockAdvance(100);
    EXPECT_EQ(1, Due());
    KillTimer(w, 2);

    // A dead window's timers die with it.
    SetTimer(w, 3, 10, nullptr);
    DestroyWindow(w);
    w = spy::Create(WS_POPUP, 0, 0, 10, 10);
    PlatformClockAdvance(20);
    EXPECT_EQ(0, Due());
}

TEST_F(Timers, CallbacksAndThreadTimers)
{
    g_calls = 0;
    UINT_PTR id = SetTimer(nullptr, 0, 30, &Count);
    ASSERT_NE(0u, id);
    UINT_PTR other = SetTimer(nullptr, 0, 30, &Count);
    EXPECT_NE(id, other);
    KillTimer(nullptr, other);
    PlatformClockAdvance(30);
    EXPECT_EQ(1, Due());
    EXPECT_EQ(1, g_calls);
    KillTimer(nullptr, id);

    // A WM_TIMER posted with a callback nobody set calls nothing.
    PostMessageW(w, WM_TIMER, 5, (LPARAM)&Count);
    EXPECT_EQ(1, Due());
    EXPECT_EQ(1, g_calls);
}
