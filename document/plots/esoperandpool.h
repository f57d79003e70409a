#pragma once
// Storage for esOperand nodes. A formula read from a megabyte of text allocates and frees a
// million of them one by one, and through malloc that was a fifth of the reading. Each thread
// carves nodes out of 16 KB slabs it owns; a freed node goes on its slab's free list and is
// handed out again; a slab whose last node is freed goes back to the heap (a few empty ones are
// kept for the next formula). A node may be freed on any thread: one freed away from its slab's
// owner, or after the owner ended, is handed back under a lock.
#include <cstddef>

namespace esOperandPool
{
// Bytes of one node: esOperand's size, which its class-level operator new checks.
constexpr size_t NodeBytes = 48;

// A node of NodeBytes (throws std::bad_alloc when no slab can be had).
void* Allocate();
// Takes back a node from Allocate, from any thread.
void Free(void* node) noexcept;

// The calling thread's pool, for tests: nodes handed out from its slabs and not freed yet, the
// slabs it holds, and of those the empty ones kept for reuse.
struct Stats
{
    size_t live = 0;
    size_t slabs = 0;
    size_t empty = 0;
};
Stats ThisThread();
// Empty slabs a thread keeps rather than giving back.
constexpr size_t KeptEmptySlabs = 4;
} // namespace esOperandPool
