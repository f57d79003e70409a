#pragma once
// Helpers shared by the style records' readers.
#include <windows.h>
#include "base/zarchive.h"

// The bytes the archive's store holds after its position: stored counts are checked against it
// before anything is allocated.
inline LONG esArchiveBytesLeft(const zArchive& ar)
{
    const LONG left = (LONG)ar.GetBufferSize() - ar.GetPosition();
    return left > 0 ? left : 0;
}
