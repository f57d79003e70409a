// Thread handles: waiting for the end, exit codes, closing a running thread's handle.
#include <gtest/gtest.h>
#include <windows.h>
#include <atomic>
#include <thread>

TEST(ConcurrencyWinThread, HandleSignalsAtTheEnd)
{
    // The flag is static so that the thread procedure can read it without a capture; only a
    // captureless lambda converts to the plain function pointer CreateThread takes.
    static std::atomic<bool> go{false};
    go = false;
    DWORD id = 0;
    HANDLE h = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD
        {
            while (!go)
                std::this_thread::yield();
            return (DWORD)(UINT_PTR)p;
        },
        (LPVOID)42, 0, &id);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(GetThreadId(h), id);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(h, &code));
    EXPECT_EQ(code, (DWORD)STILL_ACTIVE);
    // A zero timeout polls: the thread is still held by the flag, so the call reports WAIT_TIMEOUT
    // at once.
    EXPECT_EQ(WaitForSingleObject(h, 0), (DWORD)WAIT_TIMEOUT);
    // The checks for a running thread must come before this store, and the INFINITE wait after it
    // would never return without it.
    go = true;
    EXPECT_EQ(WaitForSingleObject(h, INFINITE), (DWORD)WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(h, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_TRUE(CloseHandle(h));
}

TEST(ConcurrencyWinThread, ClosingTheHandleLeavesTheThreadRunning)
{
    static std::atomic<bool> go{false};
    static std::atomic<bool> ran{false};
    go = false;
    ran = false;
    HANDLE h = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD
        {
            while (!go)
                std::this_thread::yield();
            ran = true;
            return 0;
        },
        nullptr, 0, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(CloseHandle(h));
    go = true;
    // With the handle closed there is nothing to wait on, so only this flag, set by the thread
    // after the close, proves that it kept running.
    while (!ran)
        std::this_thread::yield();
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}

TEST(ConcurrencyWinThread, PriorityIsRecorded)
{
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL));
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
    EXPECT_FALSE(SetThreadPriority(GetCurrentThread(), 7));
    DWORD_PTR process = 0, system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    EXPECT_NE(process, 0u);
    // A zero mask names no processor, so the call fails with 0 instead of returning the previous
    // mask.
    EXPECT_EQ(SetThreadAffinityMask(GetCurrentThread(), 0), 0u);
}
