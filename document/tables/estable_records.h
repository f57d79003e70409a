#pragma once
// The little-endian fields of the table's undo payloads and the blocks that carry them (the
// history frees its blocks with free()).
#include <windows.h>
#include <algorithm>
#include <cstdlib>
#include "base/zbytes.h"
#include "base/zsystem.h"

namespace establerec
{
inline WORD GetWord(const BYTE* at)
{
    return zWordAt(at);
}

inline int GetInt(const BYTE* at)
{
    return (int)zDWordAt(at);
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
