// Worker threads: zThread, zThreadManager and zTaskManager.
#include <gtest/gtest.h>
#include <windows.h>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>
#include "base/zthread.h"

namespace
{
// Spins (yielding) until the condition holds or ten seconds pass.
template <class F> bool Eventually(F condition)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

// Exposes the worker's handle and pending mask for checks.
class OpenThread : public zThread
{
public:
    using zThread::zThread;
    HANDLE Handle() const { return m_hThread; }
    bool Exiting() const { return __atomic_load_n(&m_hExit, __ATOMIC_ACQUIRE) != INVALID_HANDLE_VALUE; }
    DWORD Pending() const { return m_dwPendingAffinity; }
};

struct Sleeper
{
    zThread* self = nullptr;
    std::atomic<int> passes{0};
    std::atomic<int> lastSleep{-1};
    std::atomic<bool> finished{false};
    static DWORD Proc(void* p)
    {
        auto* s = static_cast<Sleeper*>(p);
        s->passes++;
        int r = s->self->TakeSleep(INFINITE);
        s->lastSleep = r;
        if (!s->self->IsContinue()) s->finished = true;
        return 0;
    }
};
} // namespace

TEST(ConcurrencyThread, FunctionThatEndsAtOnceLeavesTheThreadIdle)
{
    static std::atomic<int> calls{0};
    calls = 0;
    zThread t(
        [](void*) -> DWORD
        {
            calls++;
            return 1;
        },
        nullptr);
    EXPECT_EQ(t.IsValid(), 0);
    t.Run();
    ASSERT_TRUE(Eventually([&] { return calls == 1 && t.IsValid() == 0; }));
    t.Run();
    ASSERT_TRUE(Eventually([&] { return calls == 2 && t.IsValid() == 0; }));
}

TEST(ConcurrencyThread, ExitReleasesASleepingWorker)
{
    Sleeper s;
    zThread t(Sleeper::Proc, &s);
    s.self = &t;
    t.Run();
    ASSERT_TRUE(Eventually([&] { return s.passes == 1; }));
    // A Run on a running worker only wakes it for another pass.
    t.Run();
    ASSERT_TRUE(Eventually([&] { return s.passes == 2; }));
    EXPECT_EQ(s.lastSleep, 1);
    t.Exit();
    EXPECT_EQ(t.IsValid(), 0);
    EXPECT_EQ(s.lastSleep, 1) << "the sleep ended by Exit reports a wake";
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(s.passes, 2);
}

TEST(ConcurrencyThread, ExitWhileIdleOrAlreadyExitingReturnsAtOnce)
{
    zThread idle([](void*) -> DWORD { return 0; }, nullptr);
    idle.Exit();

    static std::atomic<bool> gate{false};
    static std::atomic<bool> inside{false};
    gate = false;
    inside = false;
    OpenThread t(
        [](void*) -> DWORD
        {
            inside = true;
            while (!gate)
                std::this_thread::yield();
            return 0;
        },
        nullptr);
    t.Run();
    ASSERT_TRUE(Eventually([&] { return inside.load(); }));
    auto first = std::async(std::launch::async, [&] { t.Exit(); });
    // Once the first Exit is under way, a second one must not wait.
    ASSERT_TRUE(Eventually([&] { return t.Exiting(); }));
    t.Exit();
    EXPECT_EQ(t.IsValid(), 1) << "the worker is still in its pass";
    gate = true;
    first.get();
    EXPECT_EQ(t.IsValid(), 0);
}

TEST(ConcurrencyThread, DestructorStopsAndJoinsARunningWorker)
{
    Sleeper s;
    {
        zThread t(Sleeper::Proc, &s);
        s.self = &t;
        t.Run();
        ASSERT_TRUE(Eventually([&] { return s.passes == 1; }));
    }
    EXPECT_TRUE(s.finished);
}

TEST(ConcurrencyThread, ExitFromTheWorkerEndsTheLoopAfterThePass)
{
    static std::atomic<int> passes{0};
    passes = 0;
    zThread t(nullptr, nullptr);
    t.ResetThreadParameter(
        [](void* p) -> DWORD
        {
            passes++;
            static_cast<zThread*>(p)->Exit();
            return 0;
        },
        &t);
    t.Run();
    ASSERT_TRUE(Eventually([&] { return t.IsValid() == 0; }));
    EXPECT_EQ(passes, 1);
}

TEST(ConcurrencyThread, ParametersAndRunWithoutFunction)
{
    zThread t(nullptr, nullptr);
    t.Run();
    EXPECT_EQ(t.IsValid(), 0);
    int a = 0, b = 0;
    EXPECT_EQ(t.ResetThreadParameter(nullptr), 0);
    EXPECT_EQ(t.ResetThreadParameter(&a), 1);
    EXPECT_EQ(t.ResetThreadParameter(&a), 0);
    zThreadProc fn = [](void*) -> DWORD { return 1; };
    EXPECT_EQ(t.ResetThreadParameter(fn, &b), 1);
    EXPECT_EQ(t.ResetThreadParameter(fn, &b), 0);
    EXPECT_EQ(t.WakeUp(), 0);
    EXPECT_EQ(t.TakeSleep(0), 0);
    EXPECT_EQ(t.IsContinue(), 0);
}

TEST(ConcurrencyThread, AffinityAndPriority)
{
    PlatformSetProcessAffinityMaskForTest(0x6);
    Sleeper s;
    OpenThread t(Sleeper::Proc, &s);
    s.self = &t;
    EXPECT_EQ(t.SetAffinityMask(0), 0u);
    EXPECT_EQ(t.Pending(), 0x2u) << "the lowest processor of the process";
    t.SetPriority(-1);
    t.Run();
    ASSERT_TRUE(Eventually([&] { return s.passes == 1; }));
    EXPECT_EQ(t.Pending(), 0u);
    EXPECT_EQ(GetThreadPriority(t.Handle()), THREAD_PRIORITY_NORMAL) << "-1 means not set";
    t.SetPriority(THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(GetThreadPriority(t.Handle()), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(t.SetAffinityMask(0x4), 0x2u) << "the previous mask";
    t.Exit();
    PlatformSetProcessAffinityMaskForTest(0);
}

// ---------------------------------------------------------------- zThreadManager

namespace
{
std::atomic<int> g_itemsAlive{0};

class Item : public zBaseData
{
public:
    explicit Item(unsigned slot, std::atomic<bool>* gate = nullptr) : zBaseData(slot), gate(gate)
    {
        g_itemsAlive++;
    }
    ~Item() override { g_itemsAlive--; }
    void DoWork() override
    {
        while (gate && !*gate)
            std::this_thread::yield();
        work++;
    }
    std::atomic<int> work{0};
    std::atomic<bool>* gate;
};

class Completion : public zProcessComplete
{
public:
    explicit Completion(std::atomic<int>* calls) : calls(calls) {}
    void OnAllComplete() override { (*calls)++; }
    std::atomic<int>* calls;
};
} // namespace

TEST(ConcurrencyThreadManager, SlotsAndOwnership)
{
    zThreadManager m;
    EXPECT_EQ(m.Initialize(0), 0);
    EXPECT_EQ(m.Initialize(2), 1);
    EXPECT_EQ(m.Initialize(3), 0);
    EXPECT_EQ(m.GetThreadCount(), 2u);
    Item outside(2);
    m.CreateThread(&outside);
    EXPECT_EQ(m.GetThreadAt(2), nullptr);
    EXPECT_EQ(outside.m_hThread, INVALID_HANDLE_VALUE) << "not taken";
    auto* item = new Item(1);
    m.CreateThread(item);
    EXPECT_EQ(m.GetThreadAt(1), item);
    EXPECT_EQ(m.GetThreadAt(0), nullptr);
    // A second item for the same slot replaces (and deletes) the first.
    int before = g_itemsAlive;
    m.CreateThread(new Item(1));
    EXPECT_EQ(g_itemsAlive, before);
    m.CleanAll();
    EXPECT_EQ(m.GetThreadCount(), 0u);
    EXPECT_EQ(g_itemsAlive, 1) << "only the one never taken";
}

TEST(ConcurrencyThreadManager, ManySlotsCompleteTogether)
{
    const unsigned n = 100; // more than one operating-system wait could take on Windows
    std::atomic<int> completions{0};
    zThreadManager m;
    ASSERT_EQ(m.Initialize(n), 1);
    m.SetCompleteProcessor(new Completion(&completions));
    std::vector<Item*> items;
    for (unsigned i = 0; i < n; i++)
    {
        items.push_back(new Item(i));
        m.CreateThread(items.back());
    }
    m.WaitForAllComplete(INFINITE);
    EXPECT_EQ(completions, 1);
    for (int pass = 1; pass <= 3; pass++)
    {
        m.RunsAll();
        m.WaitForAllComplete(INFINITE);
        EXPECT_EQ(completions, 1 + pass);
        for (Item* item : items)
            EXPECT_EQ(item->work, pass);
    }
}

TEST(ConcurrencyThreadManager, CallbackOnlyWhenEverySlotCompleted)
{
    std::atomic<bool> gate{false};
    std::atomic<int> completions{0};
    zThreadManager m;
    m.Initialize(3);
    m.SetCompleteProcessor(new Completion(&completions));
    m.CreateThread(new Item(0));
    m.CreateThread(new Item(1, &gate));
    m.CreateThread(new Item(2));
    m.WaitForAllComplete(INFINITE);
    ASSERT_EQ(completions, 1);
    m.RunsAll();
    m.WaitForAllComplete(0);
    EXPECT_EQ(completions, 1) << "slot 1 is still at work";
    gate = true;
    m.WaitForAllComplete(INFINITE);
    EXPECT_EQ(completions, 2) << "the signals of the slots that had finished were kept";
    // Replacing the processor deletes the old one.
    std::atomic<int> other{0};
    m.SetCompleteProcessor(new Completion(&other));
    EXPECT_NE(m.GetCompleteProcessor(), nullptr);
}

// ---------------------------------------------------------------- zTaskManager

TEST(ConcurrencyTaskManager, WaitingAllJoinsEveryTask)
{
    zTaskManager tasks;
    // On the manual clock, so that a loaded machine cannot stretch the empty wait.
    PlatformClockSetManual(1000);
    EXPECT_EQ(tasks.WaitingAll(nullptr), 0);
    PlatformClockSetReal();
    EXPECT_EQ(tasks.GetCount(), 0u);
    std::atomic<int> done{0};
    for (int batch = 0; batch < 2; batch++)
    {
        for (int i = 0; i < 8; i++)
            tasks.Add(new std::thread([&] { done++; }));
        tasks.Add(nullptr);
        tasks.WaitingAll(u"batch");
        EXPECT_EQ(done, 8 * (batch + 1));
        EXPECT_EQ(tasks.GetCount(), 0u);
    }
    tasks.Add(new std::thread([&] { done++; }));
    // The destructor joins what is left.
}

TEST(ConcurrencyThreadApi, TerminateWaitsAndNeverKills)
{
    static std::atomic<bool> release{false};
    release = false;
    HANDLE quick = zApiCreateThread([](void*) -> DWORD { return 0; }, nullptr);
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(zApiTerminateThread(quick, INFINITE), 1);
    HANDLE slow = zApiCreateThread(
        [](void*) -> DWORD
        {
            while (!release)
                std::this_thread::yield();
            return 0;
        },
        nullptr);
    EXPECT_EQ(zApiTerminateThread(slow, 0), 0) << "reported, left running";
    release = true;
}
