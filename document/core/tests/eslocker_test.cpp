#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "document/core/eslocker.h"

namespace
{
int Count(void* key)
{
    return esSafeLocker::m_manager.GetCount(key);
}

// A locker that holds nothing acquires the next key it is given (a holding one would not).
bool HoldsNothing(esSafeLocker& locker)
{
    int probe = 0;
    bool acquired = locker.Lock(&probe) == 1 && Count(&probe) == 1;
    locker.Unlock();
    return acquired;
}

// Spins (yielding) until the condition holds; the threads under test never sleep.
template <class F> void WaitUntil(F condition)
{
    while (!condition())
        std::this_thread::yield();
}
} // namespace

TEST(Lockers, TwoLockersOfOneThreadCountTwoAndTheEntryGoesAfterBothUnlock)
{
    int key = 0;
    esSafeLocker first(&key);
    EXPECT_EQ(Count(&key), 1);
    {
        esSafeLocker second(&key);
        EXPECT_EQ(Count(&key), 2);
    }
    EXPECT_EQ(Count(&key), 1);
    first.Unlock();
    EXPECT_EQ(Count(&key), 0);
    // A second Unlock has nothing left to release.
    first.Unlock();
    EXPECT_EQ(Count(&key), 0);
    EXPECT_TRUE(HoldsNothing(first));
}


TEST(Lockers, LockOnAHoldingLockerAnswersOneAndLocksNothing)
{
    int key = 0, other = 0;
    esSafeLocker locker(&key);
    EXPECT_EQ(locker.Lock(&other), 1);
    EXPECT_EQ(Count(&other), 0);
    EXPECT_EQ(Count(&key), 1);
    locker.Unlock();
    EXPECT_EQ(Count(&key), 0);
}

TEST(Lockers, ANullKeyLocksNothing)
{
    esSafeLocker byConstruction(nullptr);
    EXPECT_TRUE(HoldsNothing(byConstruction));
    esSafeLocker locker;
    EXPECT_EQ(locker.Lock(nullptr), 0);
    EXPECT_TRUE(HoldsNothing(locker));
}

TEST(Lockers, EntriesOfSeveralKeysLeaveTheListInAnyOrder)
{
    int keys[3] = {};
    auto* a = new esSafeLocker(&keys[0]);
    auto* b = new esSafeLocker(&keys[1]);
    auto* c = new esSafeLocker(&keys[2]);
    // Middle, head, then tail: every unlinking case of the list.
    delete b;
    EXPECT_EQ(Count(&keys[1]), 0);
    delete a;
    EXPECT_EQ(Count(&keys[0]), 0);
    EXPECT_EQ(Count(&keys[2]), 1);
    delete c;
    EXPECT_EQ(Count(&keys[2]), 0);
    esSafeLocker again(&keys[1]);
    EXPECT_EQ(Count(&keys[1]), 1);
}

TEST(Amulets, AfterUnregisterEnterFailsAndTheAmuletLivesOnItsLastReference)
{
    int owner = 0;
    esAmulet* amulet = esAmulet::Register(&owner);
    amulet->AddRef(); // the other thread's reference, adopted below
    esScopedAmulet held(amulet);
    EXPECT_EQ(held.GetOwner(), &owner);
    {
        esAmuletLocker locker(amulet);
        EXPECT_EQ(locker.Enter(), 1);
        EXPECT_EQ(Count(amulet), 1);
        EXPECT_EQ(locker.Enter(), 1); // already held: nothing more is taken
        EXPECT_EQ(Count(amulet), 1);
        locker.Leave();
        EXPECT_EQ(Count(amulet), 0);
    }
    amulet->Unregister();
    EXPECT_EQ(amulet->GetOwner(), nullptr);
    EXPECT_EQ(held.GetOwner(), nullptr);
    esAmuletLocker late(amulet);
    EXPECT_EQ(late.Enter(), 0);
    EXPECT_TRUE(HoldsNothing(late));
    EXPECT_EQ(Count(amulet), 0);
    // `held` releases the last reference as the test ends (the sanitizer build checks it).
}

TEST(Amulets, LockersWithoutAnAmuletHoldNothing)
{
    esAmuletLocker locker(nullptr);
    EXPECT_EQ(locker.Enter(), 0);
    esScopedAmulet scoped(nullptr);
    EXPECT_EQ(scoped.GetOwner(), nullptr);
}

TEST(ConcurrencyLockers, ASecondThreadWaitsForAHeldKeyUntilItIsReleased)
{
    int key = 0;
    std::atomic<bool> acquired{false};
    auto holder = std::make_unique<esSafeLocker>(&key);
    std::thread waiter([&] {
        esSafeLocker locker(&key);
        acquired = true;
    });
    // The waiter counts itself before it blocks on the entry.
    WaitUntil([&] { return Count(&key) == 2; });
    EXPECT_FALSE(acquired.load());
    holder.reset();
    waiter.join();
    EXPECT_TRUE(acquired.load());
    EXPECT_EQ(Count(&key), 0);
}

TEST(ConcurrencyLockers, ThreadsOnDifferentKeysDoNotWaitForEachOther)
{
    int mine = 0, theirs = 0;
    esSafeLocker locker(&mine);
    std::atomic<bool> done{false};
    std::thread other([&] {
        esSafeLocker l(&theirs);
        done = true;
    });
    other.join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(Count(&mine), 1);
}

TEST(ConcurrencyAmulets, UnregisterWaitsForTheThreadBetweenEnterAndLeave)
{
    int owner = 0;
    esAmulet* amulet = esAmulet::Register(&owner);
    amulet->AddRef();
    std::atomic<bool> entered{false}, leave{false};
    std::atomic<void*> seen{nullptr};
    std::thread user([&] {
        esScopedAmulet held(amulet);
        esAmuletLocker locker(amulet);
        if (locker.Enter())
        {
            entered = true;
            WaitUntil([&] { return leave.load(); });
            seen = held.GetOwner(); // still alive: the owner waits for Leave
            locker.Leave();
        }
    });
    WaitUntil([&] { return entered.load(); });
    std::thread owning([&] { amulet->Unregister(); });
    WaitUntil([&] { return Count(amulet) == 2; });
    EXPECT_EQ(amulet->GetOwner(), &owner);
    leave = true;
    owning.join();
    user.join();
    EXPECT_EQ(seen.load(), &owner);
    EXPECT_EQ(Count(amulet), 0);
}
