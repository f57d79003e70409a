// Critical sections, events, mutexes, waits and interlocked operations.
#include <windows.h>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Runs the callable on a new thread and joins it before returning, so the caller gets that
// thread's result and the thread has already ended. Critical sections and mutexes belong to a
// thread, so a second owner can't be imitated from the calling thread. The mutex test also needs
// the thread's end itself, which abandons what the thread still owned.
template <class F> DWORD OnOtherThread(F fn)
{
    DWORD result = 0;
    std::thread t([&] { result = fn(); });
    t.join();
    return result;
}

// Returns once a thread is blocked in a wait on the object.
void UntilWaitedOn(PlatformKernelObject* object)
{
    for (;;)
    {
        // The count is read under the wait lock, which is dropped again before the yield, so the
        // loop doesn't hold the lock while it spins. There is no time limit: if no thread ever
        // waits on the object, this never returns.
        PlatformWaitLockEnter();
        const int waiting = object->waiters;
        PlatformWaitLockLeave();
        if (waiting) return;
        std::this_thread::yield();
    }
}
} // namespace

TEST(ConcurrencyWinCriticalSection, RecursiveAndExclusive)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    // The owner may enter again, which makes the section two deep. Both leaves below are needed
    // before the pool threads can get in.
    EXPECT_TRUE(TryEnterCriticalSection(&cs));
    // A try on a section owned by another thread returns 0 at once instead of blocking; a blocking
    // enter here would hang the join in OnOtherThread.
    EXPECT_EQ(OnOtherThread([&] { return (DWORD)TryEnterCriticalSection(&cs); }), 0u);
    LeaveCriticalSection(&cs);
    LeaveCriticalSection(&cs);
    // A plain long, so the critical section alone keeps the increments apart. Four threads adding
    // 1000 each must give 4000, and a lost update would show as a smaller total.
    long counter = 0;
    std::vector<std::thread> pool;
    for (int t = 0; t < 4; t++)
        pool.emplace_back(
            [&]
            {
                for (int i = 0; i < 1000; i++)
                {
                    EnterCriticalSection(&cs);
                    counter++;
                    LeaveCriticalSection(&cs);
                }
            });
    for (auto& th : pool)
        th.join();
    EXPECT_EQ(counter, 4000);
    DeleteCriticalSection(&cs);
}

TEST(ConcurrencyWinEvent, AutoResetReleasesOneWait)
{
    // The two flags are manual reset and initial state: this event resets itself and starts
    // unsignalled.
    HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(e));
    // The successful wait consumes the signal, so the same wait repeated on the next line times
    // out.
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_TIMEOUT);
    SetEvent(e);
    EXPECT_TRUE(ResetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(e));
}

TEST(ConcurrencyWinEvent, ManualResetStaysSignalled)
{
    // Manual reset and signalled from the start. Waits don't consume this signal, so two in a row
    // succeed and it takes ResetEvent to end it.
    HANDLE e = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_OBJECT_0);
    ResetEvent(e);
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_TIMEOUT);
    CloseHandle(e);
}

TEST(ConcurrencyWinEvent, SetWakesWaiterOnAnotherThread)
{
    HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    DWORD result = 0;
    std::thread waiter([&] { result = WaitForSingleObject(e, INFINITE); });
    // No need to know whether the waiter is blocked yet: an auto-reset event stays signalled until
    // a wait takes it, so a set that comes first is still found. The waiter uses up the signal,
    // hence the time-out after the join.
    SetEvent(e);
    waiter.join();
    EXPECT_EQ(result, (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_TIMEOUT);
    CloseHandle(e);
}

TEST(ConcurrencyWinEvent, PulseWithoutWaitersLeavesItUnsignalled)
{
    // Starts signalled, so the time-out below proves that a pulse ends by resetting the event even
    // when nobody was waiting.
    HANDLE e = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    EXPECT_TRUE(PulseEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_TIMEOUT);
    CloseHandle(e);
}

TEST(ConcurrencyWinEvent, PulseReleasesTheWaitingThread)
{
    HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // The object behind the handle is looked up because its waiter count shows when the other
    // thread has really blocked.
    PlatformKernelObject* object = PlatformKernelObjectFromHandle(e);
    ASSERT_NE(object, nullptr);
    DWORD result = 0;
    std::thread waiter([&] { result = WaitForSingleObject(e, INFINITE); });
    // Pulse only once the waiter is blocked, or the pulse would find nobody.
    UntilWaitedOn(object);
    PulseEvent(e);
    waiter.join();
    EXPECT_EQ(result, (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, 0), (DWORD)WAIT_TIMEOUT);
    CloseHandle(e);
}

TEST(ConcurrencyWinMutex, OwnershipRecursionAndAbandonment)
{
    // The second argument makes the creating thread the owner at once. The wait that follows is
    // therefore a recursive one, and the mutex is then owned two deep.
    HANDLE m = CreateMutexW(nullptr, TRUE, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(WaitForSingleObject(m, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(m, 0); }), (DWORD)WAIT_TIMEOUT);
    // A release from a thread that isn't the owner fails and leaves the ownership as it was; the
    // two releases below still succeed.
    EXPECT_EQ(OnOtherThread([&] { return (DWORD)ReleaseMutex(m); }), 0u);
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_TRUE(ReleaseMutex(m));
    // Creation and one wait gave two levels of ownership, so the third release finds none left and
    // reports ERROR_NOT_OWNER.
    EXPECT_FALSE(ReleaseMutex(m));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_OWNER);

    // A thread that ends while owning the mutex abandons it.
    EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(m, 0); }), (DWORD)WAIT_OBJECT_0);
    // WAIT_ABANDONED still grants ownership, and it is reported once: the next wait is an ordinary
    // recursive one. Together they make two levels, so two releases follow.
    EXPECT_EQ(WaitForSingleObject(m, 0), (DWORD)WAIT_ABANDONED);
    EXPECT_EQ(WaitForSingleObject(m, 0), (DWORD)WAIT_OBJECT_0);
    ReleaseMutex(m);
    ReleaseMutex(m);
    CloseHandle(m);
}

TEST(ConcurrencyWinWait, AnyAndAll)
{
    // The first event is manual-reset and the second auto-reset. A successful wait leaves the
    // first signalled but uses up the second, and the results below depend on that difference.
    HANDLE a = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE b = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE both[2] = {a, b};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), (DWORD)WAIT_TIMEOUT);
    SetEvent(b);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), (DWORD)WAIT_TIMEOUT);
    // A failed wait-all takes nothing.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), (DWORD)WAIT_OBJECT_0 + 1);
    SetEvent(a);
    SetEvent(b);
    // With both signalled, wait-any reports the lowest index, 0, and leaves the auto-reset event
    // at index 1 untouched. The wait-all on the next line can therefore still succeed, and that
    // one does consume it.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), (DWORD)WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(b, 0), (DWORD)WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(a, 0), (DWORD)WAIT_OBJECT_0);

    // The manual-reset event is still signalled, so the wait-all lacks just the other one. It
    // succeeds whether the setter runs before or during the wait.
    std::thread setter([&] { SetEvent(b); });
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, INFINITE), (DWORD)WAIT_OBJECT_0);
    setter.join();
    CloseHandle(a);
    CloseHandle(b);
}

TEST(ConcurrencyWinWait, BadArguments)
{
    HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // The same handle twice is refused for wait-all but accepted for wait-any, which merely times
    // out here because the event is unsignalled. A count of zero fails as well.
    HANDLE twice[2] = {e, e};
    EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), (DWORD)WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(e));
    // The variable still holds the old value, but it no longer names an object, so waiting,
    // setting and closing again all fail.
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CloseHandle(e));
    EXPECT_FALSE(CloseHandle(nullptr));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(SetEvent(e));
}

// Closing a handle that another thread waits on closes only the handle: the wait keeps the
// object to the end, woken by its other objects or its time-out, as on the real platform.
TEST(ConcurrencyWinWait, ClosingAHandleLeavesTheObjectToItsWaiters)
{
    struct Case
    {
        const char* name;
        BOOL manual;
        DWORD milliseconds;
        DWORD expected;
    };
    // The second event ends the wait on both; the single wait ends by its time-out (the closed
    // event can no longer be set), which other events' changes wake several times before.
    const Case cases[] = {
        {"auto-reset, waiting on both", FALSE, INFINITE, WAIT_OBJECT_0 + 1},
        {"manual-reset, waiting on both", TRUE, INFINITE, WAIT_OBJECT_0 + 1},
        {"auto-reset, waiting on it alone", FALSE, 200, WAIT_TIMEOUT},
    };
    for (const Case& c : cases)
    {
        HANDLE closed = CreateEventW(nullptr, c.manual, FALSE, nullptr);
        HANDLE other = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        PlatformKernelObject* object = PlatformKernelObjectFromHandle(closed);
        ASSERT_NE(object, nullptr) << c.name;
        // The finite time-out marks the case that waits on the closed event by itself. It passes a
        // count of 1, so the second array entry is ignored.
        const bool alone = c.milliseconds != INFINITE;
        HANDLE both[2] = {closed, other};
        DWORD result = 0;
        std::thread waiter([&]
                           { result = WaitForMultipleObjects(alone ? 1 : 2, both, FALSE, c.milliseconds); });
        // The close must come after the wait has begun; a waiter that started later would be
        // handed a closed handle and fail at once.
        UntilWaitedOn(object);
        EXPECT_TRUE(CloseHandle(closed)) << c.name;
        EXPECT_EQ(WaitForSingleObject(closed, 0), WAIT_FAILED) << c.name << ": the handle is closed";
        EXPECT_FALSE(SetEvent(closed)) << c.name;
        EXPECT_FALSE(CloseHandle(closed)) << c.name << ": closed once";
        if (alone)
        {
            // Changes of another event wake the waiter to look at its closed object again.
            for (int i = 0; i < 3; i++)
                ResetEvent(other);
        }
        else
            SetEvent(other);
        // The join comes before the result is read, and before the locals that the thread captured
        // by reference go out of scope.
        waiter.join();
        EXPECT_EQ(result, c.expected) << c.name;
        CloseHandle(other);
    }
}

TEST(ConcurrencyWinWait, FiniteTimeOutExpires)
{
    HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // Nothing sets this event, so the wait can end only by its 3 ms limit.
    EXPECT_EQ(WaitForSingleObject(e, 3), (DWORD)WAIT_TIMEOUT);
    CloseHandle(e);
}

TEST(WinInterlocked, ReturnsWhatWin32Returns)
{
    // Increment and decrement return the new value, while the exchange calls return the old one.
    // The variable goes 5, 6, 5, 9, 12.
    LONG v = 5;
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchange(&v, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&v, 3), 9);
    EXPECT_EQ(v, 12);
    // The arguments are destination, new value, comparand. Here 12 differs from the comparand 0,
    // so nothing is stored; two lines on, the comparand 12 matches and 1 is stored. Both calls
    // return the old 12.
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 0), 12);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 12), 12);
    EXPECT_EQ(v, 1);
    int x = 0, y = 0;
    PVOID p = &x;
    EXPECT_EQ(InterlockedCompareExchangePointer(&p, &y, &x), &x);
    EXPECT_EQ(p, &y);
    EXPECT_EQ(InterlockedExchangePointer(&p, nullptr), &y);
}

TEST(ConcurrencyWinInterlocked, CountsFromManyThreads)
{
    // A plain LONG, made exact by the interlocked increment without a lock: 4 threads times 5000
    // gives 20000.
    LONG counter = 0;
    std::vector<std::thread> pool;
    for (int t = 0; t < 4; t++)
        pool.emplace_back(
            [&]
            {
                for (int i = 0; i < 5000; i++)
                    InterlockedIncrement(&counter);
            });
    for (auto& th : pool)
        th.join();
    EXPECT_EQ(counter, 20000);
}
