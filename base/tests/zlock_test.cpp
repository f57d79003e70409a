// Sections, mutexes and their guards under concurrent use.
#include "base/zlock.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Shows the lock object and the count, which the lazy creation and recursion rules fix.
struct SectionProbe : zSection
{
    CRITICAL_SECTION* Lock() const { return m_pSection.load(); }
    int Count() const { return m_nEnterCount; }
};

// Runs fn on a fresh thread and returns its result.
template <class F> int OnOtherThread(F fn)
{
    // The thread has to be a new one: these locks are recursive, so the calling thread would get
    // in again. The start value -1 differs from the 0 and 1 the lock calls return, and the join
    // comes before the result is read.
    int result = -1;
    std::thread t([&] { result = fn(); });
    t.join();
    return result;
}

// Whether another thread takes the lock at once; a lock taken is given back.
template <class Try, class Leave> int FreeOnOtherThread(Try tryEnter, Leave leave)
{
    return OnOtherThread(
        [&]
        {
            const int r = tryEnter();
            // The thread that took the lock must also give it back, since a leave by any other
            // thread changes nothing and the lock would stay held.
            if (r) leave();
            return r;
        });
}

// What a turn begun on another thread answers while this thread dissolves the society.
int TurnBegunAcrossDissolution(zSociety& s, int (zSociety::*begin)())
{
    std::atomic<bool> waiting{false};
    int result = -1;
    std::thread other(
        [&]
        {
            waiting = true;
            result = (s.*begin)();
        });
    while (!waiting)
        std::this_thread::yield();
    // The flag shows only that the other thread is about to call begin. Dissolution may come
    // before that call or while it waits, and the callers expect 0 in both cases.
    s.dissolution();
    other.join();
    return result;
}
} // namespace

TEST(ConcurrencySection, LockObjectIsCreatedOnFirstEntry)
{
    SectionProbe s;
    EXPECT_EQ(s.IsValid(), 0);
    EXPECT_EQ(s.GetOwnThreadID(), 0u);
    // Leaving a section that was never entered does nothing and does not create the lock object
    // either.
    s.Leave();
    EXPECT_EQ(s.IsValid(), 0);
    s.Enter();
    EXPECT_EQ(s.IsValid(), 1);
    EXPECT_EQ(s.IsEntered(), 1);
    EXPECT_EQ(s.GetOwnThreadID(), PlatformCurrentThreadId());
    s.Leave();
    // The last Leave() ends the entry but keeps the lock object for the next one.
    EXPECT_EQ(s.IsValid(), 1);
    EXPECT_EQ(s.IsEntered(), 0);
}

TEST(ConcurrencySection, RecursionNeedsAsManyLeaves)
{
    SectionProbe s;
    s.Enter();
    s.Enter();
    s.Enter();
    EXPECT_EQ(s.Count(), 3);
    // With 3, 2 and 1 entries left the section stays closed to others and owned by this thread.
    // Only the third Leave() clears the owner.
    for (int left = 3; left > 0; left--)
    {
        EXPECT_EQ(OnOtherThread([&] { return s.TryEnter(); }), 0) << left;
        EXPECT_EQ(s.GetOwnThreadID(), PlatformCurrentThreadId()) << left;
        s.Leave();
    }
    EXPECT_EQ(s.GetOwnThreadID(), 0u);
    EXPECT_EQ(FreeOnOtherThread([&] { return s.TryEnter(); }, [&] { s.Leave(); }), 1);
}

// A successful TryEnter() counts like Enter(), so the owner's second try succeeds and needs a
// Leave() of its own.
TEST(ConcurrencySection, TryEnterByOwnerRaisesCount)
{
    SectionProbe s;
    EXPECT_EQ(s.TryEnter(), 1);
    EXPECT_EQ(s.TryEnter(), 1);
    EXPECT_EQ(s.Count(), 2);
    s.Leave();
    EXPECT_EQ(s.IsEntered(), 1);
    s.Leave();
    EXPECT_EQ(s.IsEntered(), 0);
}

TEST(ConcurrencySection, LeaveByOtherThreadChangesNothing)
{
    SectionProbe s;
    s.Enter();
    OnOtherThread(
        [&]
        {
            // If this call counted, the count would drop to 0 and the section would open while its
            // owner still works inside.
            s.Leave();
            return 0;
        });
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.GetOwnThreadID(), PlatformCurrentThreadId());
    EXPECT_EQ(OnOtherThread([&] { return s.TryEnter(); }), 0);
    s.Leave();
}

TEST(ConcurrencySection, LazyCreationRaceMakesOneLockObject)
{
    const int threads = 8;
    for (int round = 0; round < 30; round++)
    {
        // The lock object is created once per section, so each round needs a new section to run
        // the race again. The rounds repeat it because the outcome depends on timing.
        SectionProbe s;
        std::atomic<int> ready{0};
        std::vector<CRITICAL_SECTION*> seen(threads, nullptr);
        int inside = 0;
        int maxInside = 0;
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; t++)
            pool.emplace_back(
                [&, t]
                {
                    ready++;
                    // Holds each thread until all eight have started, so that their first Enter()
                    // calls fall close together.
                    while (ready.load() < threads)
                        std::this_thread::yield();
                    s.Enter();
                    seen[t] = s.Lock();
                    // Plain ints will do because the section itself guards them. If two threads
                    // were inside at once, maxInside could reach 2.
                    inside++;
                    maxInside = std::max(maxInside, inside);
                    inside--;
                    s.Leave();
                });
        for (auto& th : pool)
            th.join();
        // Each thread wrote only its own slot, and the slots are read after the joins. A differing
        // pointer would mean that a thread had locked an object the others do not share.
        for (int t = 0; t < threads; t++)
            EXPECT_EQ(seen[t], s.Lock()) << round;
        EXPECT_EQ(maxInside, 1);
    }
}

TEST(ConcurrencySection, MutualExclusionUnderLoad)
{
    zSection s;
    long counter = 0;
    std::vector<std::thread> pool;
    for (int t = 0; t < 4; t++)
        pool.emplace_back(
            [&]
            {
                for (int i = 0; i < 2000; i++)
                {
                    // The second guard enters again on the same thread. Both leave at the end of
                    // the pass, which frees the section for the other threads.
                    zSectionLocker outer(&s);
                    zSectionLocker inner(&s);
                    counter++;
                }
            });
    for (auto& th : pool)
        th.join();
    // The counter is not atomic, so 4 * 2000 = 8000 is reached reliably only if no two increments
    // overlap.
    EXPECT_EQ(counter, 8000);
    EXPECT_EQ(s.GetOwnThreadID(), 0u);
}

TEST(ConcurrencySection, LockerUnlockLeavesOnce)
{
    SectionProbe s;
    // This entry by hand keeps the count at 1 under the guard. Were the second Unlock() or the
    // guard's destructor to leave again, the count would fall to 0 and show it.
    s.Enter();
    {
        zSectionLocker lock(&s);
        EXPECT_EQ(s.Count(), 2);
        lock.Unlock();
        EXPECT_EQ(s.Count(), 1);
        lock.Unlock();
        EXPECT_EQ(s.Count(), 1);
    }
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.IsEntered(), 1);
    s.Leave();
    // A guard without a section must accept construction, Unlock() and destruction.
    zSectionLocker none(nullptr);
    none.Unlock();
}

TEST(ConcurrencySection, CopyIsAnIndependentUnenteredSection)
{
    SectionProbe a;
    a.Enter();
    // Copying an entered section takes over neither its lock object nor its owner or count, so
    // another thread can enter the copy while the original is held.
    SectionProbe b(a);
    EXPECT_EQ(b.IsValid(), 0);
    EXPECT_EQ(b.GetOwnThreadID(), 0u);
    EXPECT_EQ(FreeOnOtherThread([&] { return b.TryEnter(); }, [&] { b.Leave(); }), 1);
    // Assignment follows the same rule: a is entered once at this point, yet b stays at 0.
    b = a;
    EXPECT_EQ(b.Count(), 0);
    a.Leave();
}

TEST(ConcurrencyMutex, TimeOutIsReported)
{
    zMutex m;
    EXPECT_EQ(m.Enter(), 1);
    EXPECT_EQ(m.Enter(0), 1); // recursive for the owner
    // A wait of 0 and a short wait must both end with 0 here, as this thread holds the mutex
    // throughout.
    EXPECT_EQ(OnOtherThread([&] { return m.Enter(0); }), 0);
    EXPECT_EQ(OnOtherThread([&] { return m.Enter(5); }), 0);
    m.Leave();
    m.Leave();
    EXPECT_EQ(FreeOnOtherThread([&] { return m.Enter(0); }, [&] { m.Leave(); }), 1);
}

TEST(ConcurrencyMutex, LeaveWithoutOwnershipIsHarmless)
{
    zMutex m;
    // A leave before any entry must not upset the mutex: the next Enter(0) still succeeds.
    m.Leave();
    EXPECT_EQ(m.Enter(0), 1);
    OnOtherThread(
        [&]
        {
            m.Leave();
            return 0;
        });
    EXPECT_EQ(OnOtherThread([&] { return m.Enter(0); }), 0);
    m.Leave();
}

TEST(ConcurrencyMutexHandle, RecursiveOpaqueLock)
{
    zMutexHandle h = zApiCreateMutex();
    ASSERT_NE(h, nullptr);
    zApiEnterMutex(h);
    EXPECT_EQ(zApiTryEnterMutex(h), 1);
    EXPECT_EQ(OnOtherThread([&] { return zApiTryEnterMutex(h); }), 0);
    // One of the two entries is left, so other threads are still shut out until the second leave.
    zApiLeaveMutex(h);
    EXPECT_EQ(OnOtherThread([&] { return zApiTryEnterMutex(h); }), 0);
    zApiLeaveMutex(h);
    EXPECT_EQ(FreeOnOtherThread([&] { return zApiTryEnterMutex(h); }, [&] { zApiLeaveMutex(h); }), 1);
    zApiCloseMutex(h);
    // A null handle is ignored.
    zApiEnterMutex(nullptr);
    EXPECT_EQ(zApiTryEnterMutex(nullptr), 0);
    zApiLeaveMutex(nullptr);
    zApiCloseMutex(nullptr);
}

TEST(ConcurrencySociety, DissolvedSocietyRefusesAtOnce)
{
    zSociety s;
    EXPECT_EQ(s.is_dissolutioned(), 1);
    // A new society starts out dissolved, and begin calls then answer 0 instead of waiting for a
    // turn.
    EXPECT_EQ(s.begin_production(), 0);
    EXPECT_EQ(s.begin_consumption(), 0);
    s.construction();
    EXPECT_EQ(s.is_dissolutioned(), 0);
    EXPECT_EQ(s.begin_production(), 1);
    s.dissolution();
    EXPECT_EQ(s.is_dissolutioned(), 1);
    EXPECT_EQ(s.begin_production(), 0);
    s.dissolution();
    EXPECT_EQ(s.is_dissolutioned(), 1);
}

TEST(ConcurrencySociety, TurnsAlternateProductionFirstUntilDissolution)
{
    const int rounds = 200;
    zSociety s;
    s.construction();
    // Both threads append without a lock. That works because the turns alternate, so only one of
    // them is between begin and end at a time.
    std::string log;
    int lastConsumer = -1;
    std::thread consumer(
        [&]
        {
            for (;;)
            {
                // A refusal is the consumer's only way out of its loop, so the producer has to
                // dissolve the society or the join below would never return.
                if (!s.begin_consumption())
                {
                    lastConsumer = 0;
                    return;
                }
                log += 'C';
                s.end_consumption();
            }
        });
    std::thread producer(
        [&]
        {
            for (int i = 0; i < rounds; i++)
            {
                ASSERT_EQ(s.begin_production(), 1);
                log += 'P';
                s.end_production();
            }
            // The consumer's last turn ends before the producer's next one begins.
            ASSERT_EQ(s.begin_production(), 1);
            // Dissolving takes place inside a producer's turn. The consumer can then only be
            // refused, so the log gets no further 'C'.
            s.dissolution();
        });
    producer.join();
    consumer.join();
    std::string expected;
    for (int i = 0; i < rounds; i++)
        expected += "PC";
    EXPECT_EQ(log, expected);
    EXPECT_EQ(lastConsumer, 0);
    EXPECT_EQ(s.begin_production(), 0);
}

TEST(ConcurrencySociety, DissolutionReleasesWaitingConsumer)
{
    zSociety s;
    s.construction();
    // Nothing has been produced, so the consumer has no turn to take and must be released by the
    // dissolution.
    EXPECT_EQ(TurnBegunAcrossDissolution(s, &zSociety::begin_consumption), 0);
}

TEST(ConcurrencySociety, ConstructionWhileFormedDoesNotRearm)
{
    zSociety s;
    s.construction();
    ASSERT_EQ(s.begin_production(), 1);
    // The producer's turn is open. If this call formed the society anew, the other thread could
    // begin a production and would answer 1 instead of 0.
    s.construction();
    EXPECT_EQ(TurnBegunAcrossDissolution(s, &zSociety::begin_production), 0);
}

TEST(ConcurrencySociety, ReformedSocietyStartsWithProducer)
{
    zSociety s;
    s.construction();
    ASSERT_EQ(s.begin_production(), 1);
    // The next turn now belongs to the consumer. All turns here run on one thread, so a begin out
    // of order would have nobody to release it.
    EXPECT_EQ(s.end_production(), 1);
    s.dissolution();
    s.construction();
    // The consumer's pending turn was dropped; the producer goes first again.
    EXPECT_EQ(s.begin_production(), 1);
    EXPECT_EQ(s.end_production(), 1);
    EXPECT_EQ(s.begin_consumption(), 1);
    EXPECT_EQ(s.end_consumption(), 1);
    s.dissolution();
}
