#pragma once
// Reading a target's input as a stored record: a loading archive over the bytes, where damage
// ends the read with the archive's own exception (an int).
#include "base/zarchive.h"
#include "base/zmemory.h"

#include <cstddef>

// Runs `read(ar)` on a loading archive over the bytes; TRUE when it came to its end, FALSE when
// the archive refused the bytes on the way.
template <class Read>
bool ReadArchive(const void* data, size_t size, Read&& read)
{
    zMemory bytes;
    if (size) bytes.Write(data, static_cast<unsigned>(size));
    try
    {
        zArchive ar(&bytes, 1);
        read(ar);
        return true;
    }
    catch (int)
    {
        return false;
    }
}
