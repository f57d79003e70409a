#pragma once
// The blocks the kernel's piece lists and point pools make their pieces and points in. An
// operation fills megabytes of them and frees them all at its end; handed back to the system
// and asked for again, every page of them would fault anew in the next operation (an eraser
// stroke runs one per move). Each thread keeps a bounded stock of freed blocks instead.
#include <cstddef>

namespace wqBlocks
{
// Every block is this large, aligned for any object.
constexpr std::size_t kBytes = 64 * 1024;
// A block from the thread's stock, or a new one.
void* Take();
// Back into the thread's stock, or freed when the stock is full.
void Give(void* block);
} // namespace wqBlocks
