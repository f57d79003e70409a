#pragma once
// The touch log: UTF-16 lines in memory, each closed by CR LF, written out when the show closes.
#include <windows.h>

#include "base/zmemory.h"

class esDebugWriter : public zMemory
{
public:
    esDebugWriter() : zMemory(4096) {}
    // The text and CR LF; an empty line adds nothing.
    void WriteLine(const WCHAR* text);
    // The number of UTF-16 units held.
    LONG GetUnitCount() const { return GetLength() / 2; }
};
