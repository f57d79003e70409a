#pragma once
// The fields of the text's undo payloads, read and written at byte offsets in the host's order,
// as the text builds them; memcpy, because a field may stand at any offset.
#include <windows.h>
#include <cstring>

namespace estextrec
{
inline int IntAt(const void* block, int offset)
{
    int v;
    memcpy(&v, static_cast<const BYTE*>(block) + offset, sizeof(v));
    return v;
}

inline WORD WordAt(const void* block, int offset)
{
    WORD v;
    memcpy(&v, static_cast<const BYTE*>(block) + offset, sizeof(v));
    return v;
}

inline void PutWord(void* block, int offset, WORD v)
{
    memcpy(static_cast<BYTE*>(block) + offset, &v, sizeof(v));
}
} // namespace estextrec
