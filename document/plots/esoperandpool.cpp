// Per-thread slabs of formula operands (see the header).
#include "document/plots/esoperandpool.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "base/zlinks.h"

namespace
{
using esOperandPool::NodeBytes;

// Small enough that the heap serves a slab from its own free memory (pages already touched)
// rather than mapping fresh ones; aligned to its size, so a node finds its slab by masking.
constexpr size_t kSlabBytes = 16 * 1024;
constexpr size_t kHeaderBytes = 128;
constexpr uint32_t kPerSlab = (uint32_t)((kSlabBytes - kHeaderBytes) / NodeBytes);

struct PoolNode
{
    PoolNode* next;
};

struct ThreadPool;

struct Slab
{
    // Null once the owning thread ended (or for the shared slab): then only under g_lock.
    std::atomic<ThreadPool*> owner;
    Slab* prev; // every slab of the owner
    Slab* next;
    Slab* roomPrev; // the owner's slabs other than its current one that have a free node
    Slab* roomNext;
    PoolNode* free;
    // Nodes freed on other threads while the owner lives; the owner takes them all at once.
    std::atomic<PoolNode*> remote;
    uint32_t live;
    uint32_t bumped; // nodes carved from the slab so far
    bool inRoom;
};
static_assert(sizeof(Slab) <= kHeaderBytes);

// Trivially destructible, so that it can still be read after the thread's exit hook ran (the
// main thread's static objects are destroyed after its thread-locals).
struct ThreadPool
{
    Slab* current;
    Slab* all;
    Slab* allTail;
    Slab* room;
    Slab* roomTail;
    size_t live;
    size_t slabs;
    size_t empty; // slabs in room with no live node
    std::atomic<bool> pending; // a node was freed elsewhere into one of the slabs
    bool ended;
};

// Initial-exec: the library is loaded with the program, never opened later, and the general
// model's lookup call on each node cost as much as the rest of the allocation.
[[gnu::tls_model("initial-exec")]] constinit thread_local ThreadPool t_pool{};
// Guards every slab without an owner, and each hand-over between threads.
constinit std::mutex g_lock;
// Serves threads whose pool has ended (static objects destroyed at exit).
Slab* g_shared = nullptr;

Slab* SlabOf(void* node)
{
    return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(node) & ~(uintptr_t)(kSlabBytes - 1));
}

Slab* NewSlab(ThreadPool* owner)
{
    void* memory = std::aligned_alloc(kSlabBytes, kSlabBytes);
    if (!memory) throw std::bad_alloc();
    Slab* slab = new (memory) Slab{};
    slab->owner.store(owner, std::memory_order_relaxed);
    return slab;
}

void ReleaseSlab(Slab* slab)
{
    slab->~Slab();
    std::free(slab);
}

void* Take(Slab* slab)
{
    if (PoolNode* node = slab->free)
    {
        slab->free = node->next;
        ++slab->live;
        return node;
    }
    if (slab->bumped == kPerSlab) return nullptr;
    ++slab->live;
    return reinterpret_cast<char*>(slab) + kHeaderBytes + (size_t)slab->bumped++ * NodeBytes;
}

// The owner's two lists of slabs: all of them, and room.
zLinks<Slab> AllLinks(ThreadPool& pool)
{
    return {&Slab::next, &Slab::prev, pool.all, pool.allTail};
}

zLinks<Slab> RoomLinks(ThreadPool& pool)
{
    return {&Slab::roomNext, &Slab::roomPrev, pool.room, pool.roomTail};
}

void LinkRoom(ThreadPool& pool, Slab* slab)
{
    RoomLinks(pool).AtEnd(slab, false);
    slab->inRoom = true;
}

void UnlinkRoom(ThreadPool& pool, Slab* slab)
{
    RoomLinks(pool).Unlink(slab);
    slab->roomPrev = slab->roomNext = nullptr;
    slab->inRoom = false;
}

void UnlinkAll(ThreadPool& pool, Slab* slab)
{
    AllLinks(pool).Unlink(slab);
    --pool.slabs;
}

void FreeOwned(ThreadPool& pool, Slab* slab, PoolNode* node)
{
    node->next = slab->free;
    slab->free = node;
    --slab->live;
    --pool.live;
    if (slab == pool.current) return;
    if (!slab->inRoom) LinkRoom(pool, slab);
    if (slab->live != 0) return;
    if (pool.empty < esOperandPool::KeptEmptySlabs)
    {
        ++pool.empty;
        return;
    }
    UnlinkRoom(pool, slab);
    UnlinkAll(pool, slab);
    ReleaseSlab(slab);
}

// Takes the nodes other threads freed into this thread's slabs.
void Collect(ThreadPool& pool)
{
    for (Slab* slab = pool.all; slab;)
    {
        Slab* following = slab->next; // the slab may be released below
        PoolNode* node = slab->remote.exchange(nullptr, std::memory_order_acquire);
        while (node)
        {
            PoolNode* after = node->next;
            FreeOwned(pool, slab, node);
            node = after;
        }
        slab = following;
    }
}

void* AllocateShared()
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_shared)
    {
        if (void* node = Take(g_shared)) return node;
        // Full: it lives on as an orphan until its last node is freed.
        g_shared = nullptr;
    }
    g_shared = NewSlab(nullptr);
    return Take(g_shared);
}

void EndThread()
{
    ThreadPool& pool = t_pool;
    std::lock_guard<std::mutex> hold(g_lock);
    if (pool.pending.exchange(false, std::memory_order_acquire)) Collect(pool);
    for (Slab* slab = pool.all; slab;)
    {
        Slab* following = slab->next;
        if (slab->live == 0)
            ReleaseSlab(slab);
        else
            slab->owner.store(nullptr, std::memory_order_relaxed);
        slab = following;
    }
    pool.current = pool.all = pool.allTail = pool.room = pool.roomTail = nullptr;
    pool.slabs = pool.empty = 0;
    pool.ended = true;
}

struct ThreadExit
{
    ~ThreadExit() { EndThread(); }
};

Slab* NewOwnedSlab(ThreadPool& pool)
{
    // Constructed with the thread's first slab, so that its end gives the slabs back.
    thread_local ThreadExit hook;
    (void)hook;
    Slab* slab = NewSlab(&pool);
    AllLinks(pool).AtEnd(slab, false);
    ++pool.slabs;
    return slab;
}

void* Refill(ThreadPool& pool)
{
    if (pool.ended) return AllocateShared();
    if (pool.pending.exchange(false, std::memory_order_acquire)) Collect(pool);
    void* node = pool.current ? Take(pool.current) : nullptr;
    if (!node)
    {
        // The full current slab is left out of room; a node freed into it links it again.
        Slab* next = pool.room;
        if (next)
        {
            UnlinkRoom(pool, next);
            if (next->live == 0) --pool.empty;
        }
        else
            next = NewOwnedSlab(pool);
        pool.current = next;
        node = Take(next);
    }
    ++pool.live;
    return node;
}
} // namespace

void* esOperandPool::Allocate()
{
    ThreadPool& pool = t_pool;
    if (Slab* slab = pool.current)
    {
        if (void* node = Take(slab))
        {
            ++pool.live;
            return node;
        }
    }
    return Refill(pool);
}

void esOperandPool::Free(void* node) noexcept
{
    if (!node) return;
    Slab* slab = SlabOf(node);
    ThreadPool& pool = t_pool;
    // Only this thread makes a slab its own or gives it up, so the test needs no lock.
    if (slab->owner.load(std::memory_order_relaxed) == &pool)
    {
        FreeOwned(pool, slab, static_cast<PoolNode*>(node));
        return;
    }
    std::lock_guard<std::mutex> hold(g_lock);
    PoolNode* freed = static_cast<PoolNode*>(node);
    if (ThreadPool* owner = slab->owner.load(std::memory_order_relaxed))
    {
        // The owner cannot end while the lock is held.
        freed->next = slab->remote.load(std::memory_order_relaxed);
        while (!slab->remote.compare_exchange_weak(freed->next, freed, std::memory_order_release,
                                                   std::memory_order_relaxed))
        {
        }
        owner->pending.store(true, std::memory_order_release);
        return;
    }
    freed->next = slab->free;
    slab->free = freed;
    if (--slab->live == 0 && slab != g_shared) ReleaseSlab(slab);
}

esOperandPool::Stats esOperandPool::ThisThread()
{
    ThreadPool& pool = t_pool;
    if (pool.pending.exchange(false, std::memory_order_acquire)) Collect(pool);
    Stats stats;
    stats.live = pool.live;
    stats.slabs = pool.slabs;
    stats.empty = pool.empty;
    return stats;
}
