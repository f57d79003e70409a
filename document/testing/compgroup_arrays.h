#pragma once
// Composition attribute and clause arrays as the input method hands them over: new[] blocks that
// the composition group takes and frees. Shared by the group's and the row drawing's tests.
#include <windows.h>

#include <algorithm>
#include <initializer_list>

inline BYTE* Bytes(std::initializer_list<BYTE> v)
{
    BYTE* p = new BYTE[v.size()];
    std::copy(v.begin(), v.end(), p);
    return p;
}

inline DWORD* Offsets(std::initializer_list<DWORD> v)
{
    DWORD* p = new DWORD[v.size()];
    std::copy(v.begin(), v.end(), p);
    return p;
}
