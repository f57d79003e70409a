// Threads and queues (run under ThreadSanitizer): sends between threads, workers posting and
// invalidating while a thread pumps, and threads that end with sends and windows pending.
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace
{
// Waits, without sleeping, until a send to the calling thread is queued.
void AwaitIncomingSend()
{
    while (!(GetQueueStatus(QS_SENDMESSAGE) & (QS_SENDMESSAGE << 16)))
        std::this_thread::yield();
}

const UINT kAsk = WM_USER + 10;
const UINT kDone = WM_USER + 11;
} // namespace

// Two threads send to each other's window at the same time, many times: each serves the
// other's send while it waits for its own answer, so neither deadlocks.
TEST(ConcurrencySend, MutualSendsBetweenTwoThreadsFinish)
{
    const int kRounds = 300;
    std::atomic<HWND> windows[2] = {};
    std::latch ready(2);
    std::atomic<int> wrong{0};
    auto run = [&](int self)
    {
        spy::Answers()[kAsk] = [](HWND, UINT, WPARAM w, LPARAM) -> LRESULT { return (LRESULT)w * 2; };
        bool otherDone = false;
        spy::Answers()[kDone] = [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT
        {
            otherDone = true;
            return 0;
        };
        windows[self] = spy::Create(WS_POPUP, 0, 0, 10, 10);
        ready.arrive_and_wait();
        HWND other = windows[1 - self];
        for (int i = 0; i < kRounds; ++i)
            if (SendMessageW(other, kAsk, (WPARAM)i, 0) != i * 2) ++wrong;
        PostMessageW(other, kDone, 0, 0);
        MSG m;
        while (!otherDone && GetMessageW(&m, nullptr, 0, 0))
            DispatchMessageW(&m);
        DestroyWindow(windows[self]);
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    EXPECT_EQ(0, wrong.load());
}

// A send from another thread whose handler sends back to the sender: the sender serves it
// while it waits.
TEST(ConcurrencySend, HandlerMaySendBackToTheWaitingSender)
{
    HWND mine = spy::Create(WS_POPUP, 0, 0, 10, 10);
    spy::Answers()[kAsk] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 11; };
    std::atomic<HWND> theirs{nullptr};
    std::atomic<bool> stop{false};
    std::thread worker(
        [&]
        {
            spy::Answers()[kAsk] = [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT
            { return SendMessageW(mine, kAsk, 0, 0) + 1; };
            theirs = spy::Create(WS_POPUP, 0, 0, 10, 10);
            MSG m;
            while (!stop)
                if (GetMessageW(&m, nullptr, 0, 0)) DispatchMessageW(&m);
        });
    while (!theirs.load())
        std::this_thread::yield();
    EXPECT_EQ(12, SendMessageW(theirs, kAsk, 0, 0));
    stop = true;
    PostMessageW(theirs, WM_NULL, 0, 0);
    worker.join();
    DestroyWindow(mine);
}

// A worker posts and invalidates while this thread pumps: every posted message arrives once and
// in order, and painting keeps up.
TEST(ConcurrencyPump, WorkerPostsAndInvalidatesDuringAPump)
{
    const int kPosts = 5000;
    HWND w = spy::Create(WS_POPUP | WS_VISIBLE, 0, 0, 64, 64);
    spy::Pump();
    spy::Log().clear();
    std::thread worker(
        [&]
        {
            for (int i = 0; i < kPosts; ++i)
            {
                while (!PostMessageW(w, WM_USER, (WPARAM)i, 0))
                    std::this_thread::yield(); // the queue is full for a moment
                if (i % 100 == 0)
                {
                    RECT r = {i % 60, 0, i % 60 + 4, 4};
                    InvalidateRect(w, &r, FALSE);
                }
            }
            PostMessageW(w, kDone, 0, 0);
        });
    MSG m;
    bool done = false;
    while (!done && GetMessageW(&m, nullptr, 0, 0))
    {
        done = m.message == kDone;
        DispatchMessageW(&m);
    }
    worker.join();
    spy::Pump();
    std::vector<spy::Entry> posted = spy::Filtered({WM_USER});
    ASSERT_EQ((size_t)kPosts, posted.size());
    for (int i = 0; i < kPosts; ++i)
        ASSERT_EQ((WPARAM)i, posted[(size_t)i].wParam);
    EXPECT_FALSE(spy::Filtered({WM_PAINT}).empty());
    RECT left;
    EXPECT_FALSE(GetUpdateRect(w, &left, FALSE));
    DestroyWindow(w);
}

// The receiving thread ends before it answers: the send gives 0, and the thread's windows and
// queue are gone with it.
TEST(ConcurrencyThreadEnd, ReceiverEndingDuringASendGivesZero)
{
    std::atomic<HWND> theirs{nullptr};
    std::atomic<DWORD> tid{0};
    std::thread receiver(
        [&]
        {
            HWND w = spy::Create(WS_POPUP, 0, 0, 10, 10);
            spy::Create(WS_CHILD, 0, 0, 5, 5, w);
            SetTimer(w, 1, 100, nullptr);
            tid = GetCurrentThreadId();
            theirs = w;
            AwaitIncomingSend(); // then end without serving it
        });
    while (!theirs.load())
        std::this_thread::yield();
    HWND w = theirs;
    EXPECT_EQ(0, SendMessageW(w, kAsk, 0, 0));
    receiver.join();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(PostMessageW(w, WM_USER, 0, 0));
    EXPECT_FALSE(PostThreadMessageW(tid, WM_USER, 0, 0));
    EXPECT_EQ(0, SendMessageW(w, kAsk, 0, 0));
}

// A window of one thread, sent to, posted to and invalidated from many threads at once.
TEST(ConcurrencyPump, ManyThreadsSendPostAndInvalidate)
{
    HWND w = spy::Create(WS_POPUP | WS_VISIBLE, 0, 0, 32, 32);
    spy::Pump();
    spy::Log().clear();
    spy::Answers()[kAsk] = [](HWND, UINT, WPARAM w, LPARAM) -> LRESULT { return (LRESULT)w + 1; };
    const int kThreads = 4, kEach = 200;
    std::atomic<int> finished{0}, wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kEach; ++i)
                {
                    if (SendMessageW(w, kAsk, (WPARAM)i, 0) != i + 1) ++wrong;
                    PostMessageW(w, WM_USER, (WPARAM)t, 0);
                    RECT r = {t, t, t + 2, t + 2};
                    InvalidateRect(w, &r, FALSE);
                }
                ++finished;
                PostMessageW(w, WM_NULL, 0, 0);
            });
    MSG m;
    while (finished.load() < kThreads && GetMessageW(&m, nullptr, 0, 0))
        DispatchMessageW(&m);
    for (auto& t : threads)
        t.join();
    spy::Pump();
    EXPECT_EQ(0, wrong.load());
    EXPECT_EQ((size_t)(kThreads * kEach), spy::Filtered({WM_USER}).size());
    EXPECT_EQ((size_t)(kThreads * kEach), spy::Filtered({kAsk}).size());
    DestroyWindow(w);
}

// GetMessage with only a future timer waits for the manual clock to move, never for real time.
TEST(ConcurrencyClock, GetMessageWakesWhenTheClockMoves)
{
    PlatformClockSetManual(7000);
    HWND w = spy::Create(WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 4, 200, nullptr);
    std::thread clock([] { PlatformClockAdvance(200); });
    MSG m;
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ((UINT)WM_TIMER, m.message);
    EXPECT_EQ(4u, m.wParam);
    clock.join();
    DestroyWindow(w);
    PlatformClockSetReal();
}

TEST(ConcurrencyClock, WaitingForInputWakesWhenAnotherThreadPosts)
{
    HWND w = spy::Create(WS_POPUP, 0, 0, 10, 10);
    std::thread poster([w] { PostMessageW(w, WM_MOUSEMOVE, 0, 0); });
    EXPECT_EQ((DWORD)WAIT_OBJECT_0, MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT));
    poster.join();
    MSG m;
    EXPECT_TRUE(PeekMessageW(&m, w, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT));
    DestroyWindow(w);
}
