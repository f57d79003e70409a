#include <gtest/gtest.h>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#include "document/plots/esoperandpool.h"

namespace
{
// Nodes handed from one thread to another, in batches.
struct Handover
{
    std::mutex lock;
    std::condition_variable ready;
    std::deque<std::vector<void*>> batches;
    bool done = false;

    void Put(std::vector<void*> batch)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            batches.push_back(std::move(batch));
        }
        ready.notify_one();
    }
    void Finish()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            done = true;
        }
        ready.notify_one();
    }
    // False once finished and empty.
    bool Get(std::vector<void*>& batch)
    {
        std::unique_lock<std::mutex> hold(lock);
        ready.wait(hold, [&] { return done || !batches.empty(); });
        if (batches.empty()) return false;
        batch = std::move(batches.front());
        batches.pop_front();
        return true;
    }
};

void Stamp(void* node, uint64_t tag)
{
    for (size_t i = 0; i < esOperandPool::NodeBytes / sizeof(uint64_t); ++i)
        std::memcpy(static_cast<char*>(node) + i * sizeof(uint64_t), &tag, sizeof tag);
}

bool Stamped(const void* node, uint64_t tag)
{
    for (size_t i = 0; i < esOperandPool::NodeBytes / sizeof(uint64_t); ++i)
    {
        uint64_t word;
        std::memcpy(&word, static_cast<const char*>(node) + i * sizeof(uint64_t), sizeof word);
        if (word != tag) return false;
    }
    return true;
}
} // namespace

// One thread allocates and frees nodes of its own while handing others to a second thread,
// which frees them while the first goes on: no node is handed out twice or changed while held,
// and every node comes back to its owner. The first thread then ends with nodes still held
// by the second, which frees them afterwards.
TEST(ConcurrencyOperandPool, NodesFreedOnAnotherThreadComeBackToTheirOwner)
{
    Handover handover;
    std::vector<void*> keptPastTheEnd;
    std::atomic<int> corrupted{0};
    std::thread freer([&] {
        std::vector<void*> batch;
        while (handover.Get(batch))
        {
            for (void* node : batch)
            {
                if (!Stamped(node, reinterpret_cast<uintptr_t>(node))) ++corrupted;
                esOperandPool::Free(node);
            }
        }
    });
    std::thread owner([&] {
        std::vector<void*> own;
        for (int round = 0; round < 200; ++round)
        {
            std::vector<void*> batch;
            for (int i = 0; i < 500; ++i)
            {
                void* node = esOperandPool::Allocate();
                Stamp(node, reinterpret_cast<uintptr_t>(node));
                (i % 3 ? batch : own).push_back(node);
            }
            handover.Put(std::move(batch));
            // Own nodes freed every other round, the rest checked after.
            if (round % 2)
            {
                for (void* node : own)
                {
                    if (!Stamped(node, reinterpret_cast<uintptr_t>(node))) ++corrupted;
                    esOperandPool::Free(node);
                }
                own.clear();
            }
        }
        for (void* node : own)
            esOperandPool::Free(node);
        handover.Finish();
        // Wait for the freer: then everything is back, and the kept empty slabs only remain.
        freer.join();
        const esOperandPool::Stats back = esOperandPool::ThisThread();
        EXPECT_EQ(back.live, 0u);
        EXPECT_LE(back.slabs, esOperandPool::KeptEmptySlabs + 1);
        for (int i = 0; i < 1000; ++i)
        {
            keptPastTheEnd.push_back(esOperandPool::Allocate());
            Stamp(keptPastTheEnd.back(), 7);
        }
    });
    owner.join();
    EXPECT_EQ(corrupted.load(), 0);
    // The owner has ended: its nodes are freed here, the last of each slab giving it back.
    for (void* node : keptPastTheEnd)
    {
        EXPECT_TRUE(Stamped(node, 7));
        esOperandPool::Free(node);
    }
}

// Threads that allocate and free only their own nodes do so side by side, each pool alone.
TEST(ConcurrencyOperandPool, ThreadsUseTheirOwnSlabsSideBySide)
{
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&wrong, t] {
            std::vector<void*> held;
            for (int round = 0; round < 50; ++round)
            {
                for (int i = 0; i < 1000; ++i)
                {
                    held.push_back(esOperandPool::Allocate());
                    Stamp(held.back(), (uint64_t)t << 32 | (uint64_t)held.size());
                }
                for (size_t i = 0; i < held.size(); ++i)
                    if (!Stamped(held[i], (uint64_t)t << 32 | (uint64_t)(i + 1))) ++wrong;
                for (void* node : held)
                    esOperandPool::Free(node);
                held.clear();
            }
            if (esOperandPool::ThisThread().live != 0) ++wrong;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
