#pragma once
// The little-endian fields of the table's undo payloads and the blocks that carry them (the
// history frees its blocks with free()).
#include <windows.h>
#include <algorithm>
#include <cstdlib>
#include "base/zsystem.h"

namespace establerec
{
inline WORD GetWord(const BYTE* at)
{
    return (WORD)(at[0] | at[1] << 8);
}

inline int GetInt(const BYTE* at)
{
    return (int)((DWORD)at[0] | (DWORD)at[1] << 8 | (DWORD)at[2] << 16 | (DWORD)at[3] << 24);
}

inline void PutWord(BYTE* at, WORD v)
{
    at[0] = (BYTE)(v & 0xFF);
    at[1] = (BYTE)(v >> 8);
}

inline void PutInt(BYTE* at, int v)
{
    const DWORD u = (DWORD)v;
    for (int i = 0; i < 4; i++) at[i] = (BYTE)(u >> (8 * i));
}

inline BYTE* NewBlock(size_t size)
{
    auto* block = static_cast<BYTE*>(std::malloc(std::max<size_t>(size, 1)));
    if (!block) zApiThrowMemoryException();
    return block;
}
} // namespace establerec
