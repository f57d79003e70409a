// Foreground window, keyboard focus and shared input states of attached threads.
#include <gtest/gtest.h>
#include <windows.h>
#include <atomic>
#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

namespace
{
HWND Window(uintptr_t n)
{
    return reinterpret_cast<HWND>(uintptr_t(0x5F0C0000) + n);
}

// Thread ids no real thread has (ids stay below 2^22 on Linux): the owners of windows whose
// threads never run here.
constexpr DWORD kOtherThread = 0x7FFF0001;
constexpr DWORD kThirdThread = 0x7FFF0002;

// Registers windows and forgets them (and any attachment of the test thread) afterwards, so
// that every test starts without foreground or focus window.
class WinFocus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        self = GetCurrentThreadId();
        SetFocus(nullptr);
    }
    void TearDown() override
    {
        for (HWND w : windows)
            PlatformUnregisterWindow(w);
        for (DWORD t : {kOtherThread, kThirdThread})
            while (AttachThreadInput(self, t, FALSE))
            {
            }
        SetFocus(nullptr);
    }
    HWND Create(uintptr_t n, DWORD thread)
    {
        HWND w = Window(n);
        EXPECT_TRUE(PlatformRegisterWindowThread(w, thread));
        windows.push_back(w);
        return w;
    }
    DWORD self = 0;
    std::vector<HWND> windows;
};
} // namespace

TEST_F(WinFocus, ForegroundIsProcessWideAndOnlyForKnownWindows)
{
    HWND a = Create(1, self);
    HWND b = Create(2, kOtherThread);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_TRUE(SetForegroundWindow(a));
    EXPECT_EQ(GetForegroundWindow(), a);
    EXPECT_TRUE(SetForegroundWindow(b));
    EXPECT_EQ(GetForegroundWindow(), b);

    SetLastError(0);
    EXPECT_FALSE(SetForegroundWindow(Window(99)));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(SetForegroundWindow(nullptr));
    EXPECT_EQ(GetForegroundWindow(), b);

    // Destroying another window leaves the foreground alone; destroying it clears it.
    PlatformUnregisterWindow(a);
    EXPECT_EQ(GetForegroundWindow(), b);
    PlatformUnregisterWindow(b);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_FALSE(SetForegroundWindow(b));
}

TEST_F(WinFocus, WindowThreadAndProcess)
{
    HWND a = Create(1, kOtherThread);
    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(a, &pid), kOtherThread);
    EXPECT_EQ(pid, GetCurrentProcessId());
    EXPECT_EQ(GetWindowThreadProcessId(a, nullptr), kOtherThread);

    // A window re-registered by the window layer answers with its new thread.
    EXPECT_TRUE(PlatformRegisterWindowThread(a, self));
    EXPECT_EQ(GetWindowThreadProcessId(a, nullptr), self);

    pid = 12345;
    SetLastError(0);
    EXPECT_EQ(GetWindowThreadProcessId(Window(99), &pid), 0u);
    EXPECT_EQ(pid, 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(GetWindowThreadProcessId(nullptr, nullptr), 0u);

    PlatformUnregisterWindow(a);
    EXPECT_EQ(GetWindowThreadProcessId(a, nullptr), 0u);
    EXPECT_FALSE(PlatformRegisterWindowThread(nullptr, self));
    EXPECT_FALSE(PlatformRegisterWindowThread(Window(3), 0));
    EXPECT_EQ(GetWindowThreadProcessId(Window(3), nullptr), 0u);
}

TEST_F(WinFocus, SetFocusReturnsThePreviousFocus)
{
    HWND a = Create(1, self);
    HWND b = Create(2, self);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(SetFocus(b), b);
    EXPECT_EQ(GetFocus(), b);
    // Null takes the focus away.
    EXPECT_EQ(SetFocus(nullptr), b);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WinFocus, SetFocusRefusesUnknownAndForeignWindows)
{
    HWND a = Create(1, self);
    HWND foreign = Create(2, kOtherThread);
    SetFocus(a);

    SetLastError(0);
    EXPECT_EQ(SetFocus(Window(99)), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(GetFocus(), a);

    SetLastError(0);
    EXPECT_EQ(SetFocus(foreign), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(WinFocus, DestroyedWindowLosesTheFocus)
{
    HWND a = Create(1, self);
    HWND b = Create(2, self);
    SetFocus(a);
    PlatformUnregisterWindow(b);
    EXPECT_EQ(GetFocus(), a);
    PlatformUnregisterWindow(a);
    EXPECT_EQ(GetFocus(), nullptr);
    // A window that moves to another thread leaves its old thread's focus.
    HWND c = Create(3, self);
    SetFocus(c);
    EXPECT_TRUE(PlatformRegisterWindowThread(c, kOtherThread));
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WinFocus, AttachThreadInputRefusesBadPairs)
{
    struct Case
    {
        DWORD attach, to;
        BOOL fAttach;
    };
    const Case cases[] = {
        {self, self, TRUE},      {self, self, FALSE},         {0, kOtherThread, TRUE},
        {kOtherThread, 0, TRUE}, {self, kOtherThread, FALSE}, // never attached
    };
    for (const Case& c : cases)
    {
        SetLastError(0);
        EXPECT_FALSE(AttachThreadInput(c.attach, c.to, c.fAttach)) << c.attach << " " << c.to;
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    }
    // A detachment names the pair the way it was attached.
    ASSERT_TRUE(AttachThreadInput(self, kOtherThread, TRUE));
    EXPECT_FALSE(AttachThreadInput(kOtherThread, self, FALSE));
    EXPECT_TRUE(AttachThreadInput(self, kOtherThread, FALSE));
}

TEST_F(WinFocus, AttachedThreadsShareOneStateAndGetTheirOwnBack)
{
    HWND mine = Create(1, self);
    HWND theirs = Create(2, kOtherThread);
    SetFocus(mine);

    ASSERT_TRUE(AttachThreadInput(self, kOtherThread, TRUE));
    // The shared state is the other thread's, which has no focus yet.
    EXPECT_EQ(GetFocus(), nullptr);
    // Its windows can now take the focus from this thread.
    EXPECT_EQ(SetFocus(theirs), nullptr);
    EXPECT_EQ(GetFocus(), theirs);

    ASSERT_TRUE(AttachThreadInput(self, kOtherThread, FALSE));
    EXPECT_EQ(GetFocus(), mine);
    EXPECT_EQ(SetFocus(theirs), nullptr);
    EXPECT_EQ(GetFocus(), mine);

    // Attached again: the other thread still has its focus.
    ASSERT_TRUE(AttachThreadInput(self, kOtherThread, TRUE));
    EXPECT_EQ(GetFocus(), theirs);
    // Giving the focus to this thread's window takes it from the other for good.
    EXPECT_EQ(SetFocus(mine), theirs);
    ASSERT_TRUE(AttachThreadInput(self, kOtherThread, FALSE));
    EXPECT_EQ(GetFocus(), mine);
    ASSERT_TRUE(AttachThreadInput(self, kOtherThread, TRUE));
    EXPECT_EQ(GetFocus(), nullptr);
}

// What the screen's input asks: another thread's focus; and a thread that ends takes its input
// state and attachments with it.
TEST_F(WinFocus, ThreadFocusIsReadableAndForgottenWhenTheThreadEnds)
{
    HWND mine = Create(1, self);
    HWND theirs = Create(2, kOtherThread);
    SetFocus(mine);
    EXPECT_EQ(mine, PlatformGetThreadFocus(self));
    EXPECT_EQ(nullptr, PlatformGetThreadFocus(kOtherThread));
    ASSERT_TRUE(AttachThreadInput(self, kOtherThread, TRUE));
    SetFocus(theirs);
    EXPECT_EQ(theirs, PlatformGetThreadFocus(self));

    PlatformForgetThreadInput(kOtherThread);
    // The attachment is gone: there is nothing left to detach, and this thread's own state is back.
    EXPECT_FALSE(AttachThreadInput(self, kOtherThread, FALSE));
    EXPECT_EQ(nullptr, PlatformGetThreadFocus(kOtherThread));
    EXPECT_EQ(mine, GetFocus());
}

TEST_F(WinFocus, AttachmentsAreCountedAndChained)
{
    HWND mine = Create(1, self);
    HWND third = Create(3, kThirdThread);
    SetFocus(mine);

    // The other thread is attached to a third one; attaching to the other joins all three.
    ASSERT_TRUE(AttachThreadInput(kOtherThread, kThirdThread, TRUE));
    ASSERT_TRUE(AttachThreadInput(self, kOtherThread, TRUE));
    EXPECT_EQ(SetFocus(third), nullptr);
    EXPECT_EQ(GetFocus(), third);

    // A second attachment of the same pair outlives one detachment.
    ASSERT_TRUE(AttachThreadInput(self, kOtherThread, TRUE));
    ASSERT_TRUE(AttachThreadInput(self, kOtherThread, FALSE));
    EXPECT_EQ(GetFocus(), third);
    ASSERT_TRUE(AttachThreadInput(self, kOtherThread, FALSE));
    EXPECT_EQ(GetFocus(), mine);
    EXPECT_FALSE(AttachThreadInput(self, kOtherThread, FALSE));

    ASSERT_TRUE(AttachThreadInput(kOtherThread, kThirdThread, FALSE));
}

// ---------------------------------------------------------------- real threads

namespace
{
// A thread that registers a window, gives it the focus and stays alive until released.
class FocusThread
{
public:
    explicit FocusThread(HWND window) : window_(window)
    {
        thread_ = std::thread(
            [this]
            {
                id_ = GetCurrentThreadId();
                PlatformRegisterWindowThread(window_, id_);
                SetFocus(window_);
                ready_.count_down();
                release_.wait();
                PlatformUnregisterWindow(window_);
            });
        ready_.wait();
    }
    ~FocusThread()
    {
        release_.count_down();
        thread_.join();
    }
    DWORD Id() const { return id_; }

private:
    HWND window_;
    DWORD id_ = 0;
    std::latch ready_{1};
    std::latch release_{1};
    std::thread thread_;
};
} // namespace

TEST(ConcurrencyWinFocus, FocusOfAnotherThreadIsSeenOnlyWhileAttached)
{
    HWND mine = Window(10);
    HWND theirs = Window(11);
    DWORD self = GetCurrentThreadId();
    ASSERT_TRUE(PlatformRegisterWindowThread(mine, self));
    SetFocus(mine);
    {
        FocusThread other(theirs);
        EXPECT_EQ(GetWindowThreadProcessId(theirs, nullptr), other.Id());
        EXPECT_EQ(GetFocus(), mine);
        ASSERT_TRUE(AttachThreadInput(self, other.Id(), TRUE));
        EXPECT_EQ(GetFocus(), theirs);
        ASSERT_TRUE(AttachThreadInput(self, other.Id(), FALSE));
        EXPECT_EQ(GetFocus(), mine);
    }
    EXPECT_EQ(GetWindowThreadProcessId(theirs, nullptr), 0u);
    PlatformUnregisterWindow(mine);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST(ConcurrencyWinFocus, SeparateThreadsKeepTheirOwnFocus)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::atomic<int> wrong{0};
    std::latch start{kThreads + 1};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
    {
        threads.emplace_back(
            [&, i]
            {
                HWND a = Window(20 + 2 * i);
                HWND b = Window(21 + 2 * i);
                PlatformRegisterWindowThread(a, GetCurrentThreadId());
                PlatformRegisterWindowThread(b, GetCurrentThreadId());
                start.arrive_and_wait();
                HWND expected = nullptr;
                for (int r = 0; r < kRounds; ++r)
                {
                    HWND next = (r & 1) ? a : b;
                    if (SetFocus(next) != expected) ++wrong;
                    if (GetFocus() != next) ++wrong;
                    expected = next;
                    SetForegroundWindow(next);
                }
                PlatformUnregisterWindow(a);
                PlatformUnregisterWindow(b);
                if (GetFocus() != nullptr) ++wrong;
            });
    }
    start.arrive_and_wait();
    for (int r = 0; r < kRounds; ++r)
        GetForegroundWindow();
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}
