#pragma once
// A record's payload as the history holds it: a block of its own from malloc, which the history
// (or the test) frees.
#include <windows.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace undotest
{
// A malloc'd copy of the bytes; an empty payload still gets a block, so that it is never null.
inline void* Block(const std::vector<BYTE>& bytes)
{
    void* block = std::malloc(std::max<size_t>(bytes.size(), 1));
    if (block && !bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    return block;
}
} // namespace undotest
