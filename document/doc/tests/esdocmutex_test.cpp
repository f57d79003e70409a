/*
 * Checks the document's read/write lock, first on one thread and then with threads that compete
 * for it. A lock grants every request and counts nothing until it is constructed; from then on its
 * count is positive for readers and negative for writers. Readers get in only after a first write
 * hold has ended, so the thread tests open with an empty write cycle. The guard esProduct takes
 * its hold when it is made and gives it back at the end of its scope.
 */
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocmutex.h"
#include "platform/win32/include/wintime.h"

namespace
{
// Runs a writer on its own thread; done tells when its begin_production returned.
class Writer
{
public:
    // result and done are declared before m_thread, so they hold their start values before the new
    // thread can write them. The lock is captured by reference and must outlive the Writer. result
    // is stored before done, so whoever sees done set also sees the final result.
    explicit Writer(esDocMutex& lock) : m_thread([this, &lock] {
          result = lock.begin_production(0);
          done = true;
      })
    {
    }
    ~Writer()
    {
        // Join() may have run already, and joining a thread twice throws, while destroying a
        // thread that is still joinable ends the program.
        if (m_thread.joinable()) m_thread.join();
    }
    void Join() { m_thread.join(); }
    std::atomic<int> result{-1};
    std::atomic<bool> done{false};

private:
    std::thread m_thread;
};
} // namespace

TEST(DocumentLock, AnInertLockGrantsEverythingAndEndsReportTheCount)
{
    esDocMutex lock;
    EXPECT_EQ(lock.IsLiving(), 0);
    // construction() has not been called, so the requests return 1 without taking a hold.
    EXPECT_EQ(lock.begin_production(1), 1);
    EXPECT_EQ(lock.begin_consumption(0), 1);
    EXPECT_EQ(lock.GetCount(), 0) << "an inert lock counts nothing";
    EXPECT_EQ(lock.end_production(1), 1);
    EXPECT_EQ(lock.end_consumption(0), 1);
    EXPECT_EQ(lock.is_safety(1), 0);
    EXPECT_EQ(lock.is_safety_ex(1), 1) << "no write event";
    EXPECT_EQ(lock.is_safety_ex(0), 1) << "no read event";
}

TEST(DocumentLock, ReadersWaitForTheFirstWriteAfterConstruction)
{
    esBaseDoc doc(nullptr);
    EXPECT_EQ(doc.ConstructLocker(), 1);
    EXPECT_EQ(doc.IsLiving(), 1);
    {
        esConsumpt early(&doc, 0);
        EXPECT_EQ(early.IsLocked(), 0) << "refused until the first write hold has ended";
    }
    {
        esProduct write(&doc, 3);
        EXPECT_EQ(write.IsLocked(), 1);
        EXPECT_EQ(doc.IsSafety(1), 1);
        EXPECT_EQ(doc.IsProducing(), 1);
        // This reader asks on the thread that holds the write lock. It gets a refusal instead of a
        // wait, otherwise the test would block itself.
        esConsumpt during(&doc, 0);
        EXPECT_EQ(during.IsLocked(), 0) << "a writer holds";
    }
    // The write guard's scope has ended, and with it the first write hold, so the reader below is
    // granted and the count becomes 1.
    EXPECT_EQ(doc.IsSafety(1), 0);
    esConsumpt after(&doc, 0);
    EXPECT_EQ(after.IsLocked(), 1);
    EXPECT_EQ(doc.IsSafety(0), 1);
    EXPECT_EQ(doc.IsSafetyEx(0), 1);
    EXPECT_EQ(doc.GetMutex()->GetCount(), 1);
}

TEST(DocumentLock, AReaderGuardWithoutADocumentGrantsAndReleasesNothing)
{
    esConsumpt guard(nullptr, 4);
    EXPECT_EQ(guard.IsLocked(), 1);
}

TEST(DocumentLock, WriteHoldsStampTheDocumentClock)
{
    // A manual clock turns the stamps into exact numbers that can be compared.
    PlatformClockSetManual(7000);
    esBaseDoc doc(nullptr);
    doc.ConstructLocker();
    // The clock is static and shared by all documents. Setting it back to 0 keeps a stamp left by
    // an earlier test from passing for this one's.
    esBaseDoc::LockClock();
    EXPECT_EQ(esBaseDoc::GetClock(), 0u);
    doc.BeginProduction(1);
    EXPECT_EQ(esBaseDoc::GetClock(), 7000u);
    PlatformClockAdvance(250);
    doc.EndProduction(1);
    // The end of a write hold stamps too: 7000 + 250 = 7250.
    EXPECT_EQ(esBaseDoc::GetClock(), 7250u);
    // The platform clock is global, so it goes back to real time for the tests that run later.
    PlatformClockSetReal();
}

TEST(ConcurrencyDocumentLock, WritersOnTwoThreadsNestAndReadersWaitForTheLast)
{
    esDocMutex lock;
    lock.construction();
    ASSERT_EQ(lock.begin_production(3), 1);
    ASSERT_EQ(lock.end_production(3), 1);
    ASSERT_EQ(lock.begin_production(3), 1);
    {
        Writer second(lock);
        second.Join();
        EXPECT_EQ(second.result, 1) << "granted at once while a write hold is in force";
    }
    // One hold belongs to this thread and one to the second writer, whose thread has ended without
    // releasing it. Holds are counted and not tied to a thread, so this thread can end both: -2 to
    // -1 returns 0, -1 to 0 returns 1.
    EXPECT_EQ(lock.GetCount(), -2);
    EXPECT_EQ(lock.end_production(3), 0);
    EXPECT_EQ(lock.begin_consumption(0), 0) << "the read event waits for the count to reach 0";
    EXPECT_EQ(lock.end_production(3), 1);
    EXPECT_EQ(lock.begin_consumption(0), 1);
    EXPECT_EQ(lock.end_consumption(0), 1);
}

TEST(ConcurrencyDocumentLock, AWriterWaitsUntilBothReadersHaveLeft)
{
    esDocMutex lock;
    lock.construction();
    lock.begin_production(0);
    lock.end_production(0);
    ASSERT_EQ(lock.begin_consumption(6), 1);
    ASSERT_EQ(lock.begin_consumption(6), 1);
    // Two read holds stand against this writer. Only the release that takes the count from 1 to 0
    // lets it in.
    Writer writer(lock);
    EXPECT_EQ(lock.end_consumption(6), 0) << "one reader is still inside";
    EXPECT_FALSE(writer.done) << "a writer never holds beside a reader";
    EXPECT_EQ(lock.end_consumption(6), 1);
    writer.Join();
    EXPECT_EQ(writer.result, 1);
    EXPECT_EQ(lock.GetCount(), -1);
    EXPECT_EQ(lock.end_production(0), 1);
}

TEST(ConcurrencyDocumentLock, ClosingTheDocumentReleasesAWaitingWriter)
{
    esBaseDoc doc(nullptr);
    doc.ConstructLocker();
    doc.BeginProduction(1);
    doc.EndProduction(1);
    ASSERT_EQ(doc.BeginConsumption(0), 1);
    // The thread may reach the lock before or after the document closes, so a grant and a failure
    // are both accepted. Only the start value -1 would mean that begin_production did not return.
    Writer writer(*doc.GetMutex());
    doc.OnCloseDocument();
    // The wait either fails or returns; it never stays blocked.
    writer.Join();
    EXPECT_NE(writer.result, -1);
    EXPECT_EQ(doc.IsLiving(), 0);
    esProduct later(&doc, 1);
    EXPECT_EQ(later.IsLocked(), 1) << "inert again: every request is granted";
    EXPECT_EQ(doc.BeginConsumption(0), 1);
}

TEST(ConcurrencyDocumentLock, ReadersAndWritersOnManyThreadsNeverHoldTogether)
{
    esDocMutex lock;
    lock.construction();
    lock.begin_production(0);
    lock.end_production(0);
    std::atomic<int> readers{0}, writers{0}, overlaps{0};
    auto reader = [&] {
        for (int i = 0; i < 400; i++)
        {
            // A refused request takes no hold and must skip the matching end call, or the final
            // count would not come back to 0.
            if (!lock.begin_consumption(0)) continue;
            readers++;
            // Both sides raise their own counter before they read the other one. If a reader and a
            // writer stand between the two counter steps at once, at least one of them sees the
            // other and counts an overlap.
            if (writers.load()) overlaps++;
            readers--;
            lock.end_consumption(0);
        }
    };
    auto writer = [&] {
        for (int i = 0; i < 100; i++)
        {
            if (!lock.begin_production(3)) continue;
            writers++;
            if (readers.load()) overlaps++;
            writers--;
            lock.end_production(3);
        }
    };
    std::thread r1(reader), r2(reader), w1(writer);
    r1.join();
    r2.join();
    w1.join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(lock.GetCount(), 0);
}
