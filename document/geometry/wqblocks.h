#pragma once
// The blocks the kernel's piece lists and point pools make their pieces and points in. An
// operation fills megabytes of them and frees them all at its end; handed back to the system
// and asked for again, every page of them would fault anew in the next operation (an eraser
// stroke runs one per move). Each thread keeps a bounded stock of freed blocks instead.
#include <cstddef>
#include <vector>

namespace wqBlocks
{
// Every block is this large, aligned for any object.
constexpr std::size_t kBytes = 64 * 1024;
// A block from the thread's stock, or a new one.
void* Take();
// Back into the thread's stock, or freed when the stock is full.
void Give(void* block);

// Working arrays kept per thread between operations are given back above this size.
constexpr std::size_t kKeepBytes = 8u << 20;
// Frees a kept array's storage when it grew beyond kKeepBytes.
template <class T> void TrimKept(std::vector<T>& v)
{
    if (v.capacity() * sizeof(T) > kKeepBytes) std::vector<T>().swap(v);
}
} // namespace wqBlocks
