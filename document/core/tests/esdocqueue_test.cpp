// Work other threads leave for the documents' thread: it waits until that thread runs the queue,
// runs there in its order, and is dropped, with a diagnostic line, when its document goes first.
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "document/core/esdocqueue.h"
#include "testsupport/testsupport.h"

namespace
{
// Spins (yielding) until the condition holds; the threads under test never sleep.
template <class F> void WaitUntil(F condition)
{
    while (!condition())
        std::this_thread::yield();
}

// The wake-ups the queue asked for, by thread id.
std::atomic<int> g_wakes{0};
std::atomic<DWORD> g_wokenThread{0};
void SpyWake(DWORD thread)
{
    g_wokenThread = thread;
    g_wakes++;
}
} // namespace

TEST(ConcurrencyDocQueue, JobsFromOtherThreadsRunOnlyWhenTheDocumentsThreadRunsTheQueueInTheirOrder)
{
    esDocQueue::SetDocThread(&SpyWake);
    g_wakes = 0;
    const DWORD self = GetCurrentThreadId();
    int keyA = 0, keyB = 0;
    // Touched by the jobs only: a job run on a poster would race with the other poster's.
    std::vector<std::pair<int, int>> ran;
    std::vector<DWORD> where;
    auto poster = [&](int* key, int tag) {
        for (int i = 0; i < 50; i++)
            esDocQueue::Post(
                key,
                [&, tag, i] {
                    ran.emplace_back(tag, i);
                    where.push_back(GetCurrentThreadId());
                },
                "a test job");
        EXPECT_EQ(esDocQueue::RunPending(), 0) << "a poster never runs the queue";
    };
    std::thread a(poster, &keyA, 1), b(poster, &keyB, 2);
    a.join();
    b.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(esDocQueue::GetPending(&keyA), 50);
    EXPECT_EQ(esDocQueue::GetPending(), 100);
    EXPECT_EQ(g_wakes.load(), 100) << "each job wakes the documents' thread";
    EXPECT_EQ(g_wokenThread.load(), self);

    EXPECT_EQ(esDocQueue::RunPending(), 100);
    EXPECT_EQ(esDocQueue::GetPending(), 0);
    ASSERT_EQ(ran.size(), 100u);
    int next[3] = {0, 0, 0};
    for (const auto& [tag, i] : ran)
        EXPECT_EQ(i, next[tag]++) << "each poster's jobs run in the order it posted them";
    for (DWORD t : where)
        EXPECT_EQ(t, self);
    esDocQueue::SetDocThread(nullptr);
}

TEST(ConcurrencyDocQueue, ADocumentThatGoesDropsItsJobsWithADiagnosticLineAndKeepsTheOthers)
{
    testsupport::DiagnosticCapture lines;
    int gone = 0, kept = 0;
    int ranGone = 0, ranKept = 0;
    std::thread poster([&] {
        esDocQueue::Post(&gone, [&] { ranGone++; }, "the ink of page 1 (2 scripts)");
        esDocQueue::Post(&kept, [&] { ranKept++; }, "the ink of page 2 (1 scripts)");
        esDocQueue::Post(&gone, [&] { ranGone++; }, "the ink of page 3 (4 scripts)");
    });
    poster.join();
    int dropped = -1;
    std::thread closer([&] { dropped = esDocQueue::Forget(&gone); });
    closer.join();
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(lines.Take(), "document: the ink of page 1 (2 scripts) was dropped: its document went before it ran\n"
                            "document: the ink of page 3 (4 scripts) was dropped: its document went before it ran\n");
    EXPECT_EQ(esDocQueue::RunPending(), 1);
    EXPECT_EQ(ranGone, 0);
    EXPECT_EQ(ranKept, 1);
    EXPECT_EQ(esDocQueue::Forget(&gone), 0) << "nothing left to drop";
}

TEST(ConcurrencyDocQueue, ADocumentThatGoesWaitsForItsJobThatIsRunning)
{
    int key = 0;
    int written = 0; // plain: only the wait orders the job's write before the closer's read
    int seen = -1;
    std::atomic<bool> closing{false};
    std::thread closer;
    esDocQueue::Post(
        &key,
        [&] {
            closer = std::thread([&] {
                closing = true;
                esDocQueue::Forget(&key);
                seen = written;
            });
            WaitUntil([&] { return closing.load(); });
            for (int i = 0; i < 1000; i++)
                std::this_thread::yield();
            written = 1;
        },
        "a test job");
    EXPECT_EQ(esDocQueue::RunPending(), 1);
    closer.join();
    EXPECT_EQ(seen, 1) << "the document went only after its job had finished";
}

TEST(DocQueue, AThrowingJobIsReportedAndTheRestRunWhileANestedRunAndBadPostsDoNothing)
{
    testsupport::DiagnosticCapture lines;
    int key = 0;
    std::vector<int> order;
    esDocQueue::Post(&key, [&] { throw 1; }, "a broken job");
    esDocQueue::Post(
        &key,
        [&] {
            order.push_back(1);
            // Posted from inside a job: it waits for the next round.
            esDocQueue::Post(&key, [&] { order.push_back(3); }, "a later job");
            EXPECT_EQ(esDocQueue::RunPending(), 0) << "no run inside a run";
        },
        "a job");
    esDocQueue::Post(&key, [&] { order.push_back(2); }, "another job");
    EXPECT_EQ(esDocQueue::Post(nullptr, [] {}, "no document"), 0);
    EXPECT_EQ(esDocQueue::Post(&key, nullptr, "no work"), 0);

    EXPECT_EQ(esDocQueue::RunPending(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(lines.Take(), "document: a broken job failed on the documents' thread\n");
    EXPECT_EQ(esDocQueue::RunPending(), 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
