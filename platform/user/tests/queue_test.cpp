// Message queues: retrieval order, filters, the posted-message limit, WM_QUIT, translation of
// keys, nested loops, and the pump the program runs to hand out pending messages.
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

using spy::Entry;

namespace
{
class Queues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        spy::Log().clear();
        spy::Answers().clear();
        PlatformClockSetManual(50000);
    }
    void TearDown() override
    {
        spy::Answers().clear();
        for (HWND w : made)
            if (IsWindow(w)) DestroyWindow(w);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            if (m.message != WM_QUIT) DispatchMessageW(&m);
        PlatformClockSetReal();
    }
    HWND Visible(int cx = 60, int cy = 40)
    {
        HWND w = spy::Create(WS_POPUP | WS_VISIBLE, 0, 0, cx, cy);
        made.push_back(w);
        spy::Pump(); // the first paint
        spy::Log().clear();
        return w;
    }
    std::vector<HWND> made;
};
} // namespace

// Posted, input, WM_QUIT, WM_PAINT, WM_TIMER, each one pending: they come in that order, and a
// send from another thread is served before any of them.
TEST_F(Queues, PeekReturnsMessagesInWin32Order)
{
    HWND w = Visible();
    SetFocus(w);
    std::atomic<bool> served{false};
    spy::Answers()[WM_USER + 7] = [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT
    {
        served = true;
        return 5;
    };

    SetTimer(w, 1, 100, nullptr);
    PlatformClockAdvance(100);
    InvalidateRect(w, nullptr, TRUE);
    PostQuitMessage(3);
    ASSERT_TRUE(PlatformInjectKey(WM_KEYDOWN, 'Q', 0));
    ASSERT_TRUE(PostMessageW(w, WM_USER + 1, 0, 0));
    LRESULT answer = 0;
    std::thread sender([&] { answer = SendMessageW(w, WM_USER + 7, 0, 0); });
    while (!(GetQueueStatus(QS_SENDMESSAGE) & (QS_SENDMESSAGE << 16)))
        std::this_thread::yield();

    std::vector<UINT> order;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
    {
        if (order.empty())
        {
            EXPECT_TRUE(served.load()) << "the send is served first";
        }
        order.push_back(m.message);
        if (m.message == WM_QUIT)
            EXPECT_EQ(3u, m.wParam);
        else
            DispatchMessageW(&m); // WM_PAINT is validated by the default procedure
    }
    sender.join();
    EXPECT_EQ(5, answer);
    std::vector<UINT> expected = {WM_USER + 1, WM_KEYDOWN, WM_QUIT, WM_PAINT, WM_TIMER};
    EXPECT_EQ(expected, order);
    KillTimer(w, 1);
}

TEST_F(Queues, FiltersLeaveOtherMessagesWaiting)
{
    HWND a = Visible();
    HWND b = Visible();
    PostMessageW(a, WM_USER + 1, 0, 0);
    PostMessageW(b, WM_USER + 2, 0, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_USER + 3, 0, 0);
    PostMessageW(a, WM_USER + 4, 0, 0);

    MSG m;
    // By window, by range, thread messages only, and peeking without removing.
    ASSERT_TRUE(PeekMessageW(&m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ((UINT)WM_USER + 2, m.message);
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 4, WM_USER + 4, PM_NOREMOVE));
    EXPECT_EQ(a, m.hwnd);
    ASSERT_TRUE(PeekMessageW(&m, (HWND)-1, 0, 0, PM_REMOVE));
    EXPECT_EQ((UINT)WM_USER + 3, m.message);
    EXPECT_EQ(nullptr, m.hwnd);
    EXPECT_FALSE(PeekMessageW(&m, (HWND)-1, 0, 0, PM_REMOVE));
    std::vector<UINT> rest;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        rest.push_back(m.message);
    EXPECT_EQ((std::vector<UINT>{WM_USER + 1, WM_USER + 4}), rest);

    SetLastError(0);
    DestroyWindow(b);
    EXPECT_FALSE(PeekMessageW(&m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ((DWORD)ERROR_INVALID_WINDOW_HANDLE, GetLastError());
    EXPECT_EQ(-1, GetMessageW(&m, b, 0, 0));
}

TEST_F(Queues, PostedQueueHoldsAtMostTenThousand)
{
    HWND w = Visible();
    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE(PostMessageW(w, WM_USER, (WPARAM)i, 0)) << i;
    SetLastError(0);
    EXPECT_FALSE(PostMessageW(w, WM_USER, 0, 0));
    EXPECT_EQ((DWORD)ERROR_NOT_ENOUGH_QUOTA, GetLastError());
    EXPECT_FALSE(PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0));
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(0u, m.wParam);
    EXPECT_TRUE(PostMessageW(w, WM_USER, 0, 0));
}

// The program's own pump: remove, translate and dispatch until nothing is pending.
TEST_F(Queues, PumpEmptiesTheQueue)
{
    HWND w = Visible();
    SetFocus(w);
    for (int i = 0; i < 50; ++i)
        PostMessageW(w, WM_USER, (WPARAM)i, 0);
    InvalidateRect(w, nullptr, FALSE);
    PlatformInjectKey(WM_KEYDOWN, 'X', u'x');
    EXPECT_EQ(53, spy::Pump()); // 50 posted, the key, its character, the paint
    EXPECT_EQ(0u, GetQueueStatus(QS_ALLINPUT) >> 16);
    std::vector<Entry> user = spy::Filtered({WM_USER});
    ASSERT_EQ(50u, user.size());
    for (size_t i = 0; i < user.size(); ++i)
        EXPECT_EQ(i, user[i].wParam);
}

// Typing: the character a key makes is posted, so it comes before the next key's input.
TEST_F(Queues, TranslatedCharacterComesBeforeTheNextKey)
{
    HWND w = Visible();
    SetFocus(w);
    PlatformInjectKey(WM_KEYDOWN, 'A', u'a');
    PlatformInjectKey(WM_KEYUP, 'A', 0);
    PlatformInjectKey(WM_KEYDOWN, 'B', u'b');
    spy::Pump();
    std::vector<Entry> typed = {{w, WM_KEYDOWN}, {w, WM_CHAR}, {w, WM_KEYUP}, {w, WM_KEYDOWN}, {w, WM_CHAR}};
    EXPECT_EQ(typed, spy::Filtered({WM_KEYDOWN, WM_KEYUP, WM_CHAR}));
    EXPECT_EQ((WPARAM)u'a', spy::Filtered({WM_CHAR})[0].wParam);
}

// A procedure runs its own loop (a modal one) and the outer loop goes on afterwards.
TEST_F(Queues, NestedLoopsInAProcedure)
{
    HWND w = Visible();
    std::vector<UINT> inner;
    spy::Answers()[WM_USER + 1] = [&](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT
    {
        PostMessageW(hwnd, WM_USER + 2, 0, 0);
        PostMessageW(hwnd, WM_USER + 3, 0, 0);
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0))
        {
            inner.push_back(m.message);
            DispatchMessageW(&m);
            if (m.message == WM_USER + 3) break;
        }
        return 0;
    };
    PostMessageW(w, WM_USER + 1, 0, 0);
    PostMessageW(w, WM_USER + 4, 0, 0);
    spy::Pump();
    // The inner loop took the outer loop's next message too, in queue order.
    EXPECT_EQ((std::vector<UINT>{WM_USER + 4, WM_USER + 2, WM_USER + 3}), inner);
    std::vector<Entry> all = {{w, WM_USER + 1}, {w, WM_USER + 4}, {w, WM_USER + 2}, {w, WM_USER + 3}};
    EXPECT_EQ(all, spy::Filtered({WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4}));

    // A quit inside the inner loop ends it; the outer loop sees it once re-posted.
    spy::Answers()[WM_USER + 5] = [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT
    {
        PostQuitMessage(8);
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0))
            DispatchMessageW(&m);
        PostQuitMessage((int)m.wParam);
        return 0;
    };
    PostMessageW(w, WM_USER + 5, 0, 0);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0))
        DispatchMessageW(&m);
    EXPECT_EQ(8u, m.wParam);
}

TEST_F(Queues, BroadcastReachesEveryTopLevelWindowOfTheProcess)
{
    HWND a = Visible();
    HWND b = Visible();
    HWND child = spy::Create(WS_CHILD, 0, 0, 5, 5, a);
    ASSERT_TRUE(PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0));
    spy::Pump();
    std::vector<Entry> got = spy::Filtered({WM_FONTCHANGE});
    EXPECT_EQ(2u, got.size());
    for (const Entry& e : got)
        EXPECT_TRUE(e.hwnd == a || e.hwnd == b);
    (void)child;
}

// Waiting on the queue: a message of the asked kinds ends the wait at once; other kinds do not;
// with nothing there the manual clock moves on by the time-out. Handles are not waited for here.
TEST_F(Queues, WaitingForInputEndsOnAMessageOfTheAskedKindsOrAfterTheTimeOut)
{
    HWND w = Visible();
    DWORD start = GetTickCount();
    EXPECT_EQ(WAIT_TIMEOUT, MsgWaitForMultipleObjects(0, nullptr, FALSE, 40, QS_MOUSE));
    EXPECT_EQ(start + 40, GetTickCount());
    PostMessageW(w, WM_USER, 0, 0);
    EXPECT_EQ(WAIT_TIMEOUT, MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_MOUSE));
    EXPECT_EQ((DWORD)WAIT_OBJECT_0, MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_POSTMESSAGE));
    EXPECT_EQ(start + 50, GetTickCount());
    SetTimer(w, 3, 12, nullptr);
    EXPECT_EQ((DWORD)WAIT_OBJECT_0, MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_TIMER));
    EXPECT_EQ(start + 62, GetTickCount()); // the timer came due on the way
    KillTimer(w, 3);
    HANDLE none = nullptr;
    EXPECT_EQ(WAIT_FAILED, MsgWaitForMultipleObjects(1, &none, FALSE, 10, QS_ALLINPUT));
}
