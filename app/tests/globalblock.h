#pragma once
// The bytes of a global memory block a clipboard or drag source hands over, for tests that read
// what the program put there. Not product code.
#include <windows.h>

#include <vector>

namespace apptest
{
// The block's bytes; the block is freed. Empty for a null block.
inline std::vector<BYTE> TakeBlock(HGLOBAL block)
{
    std::vector<BYTE> bytes;
    if (!block) return bytes;
    const BYTE* p = static_cast<const BYTE*>(::GlobalLock(block));
    if (p) bytes.assign(p, p + ::GlobalSize(block));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    return bytes;
}
} // namespace apptest
