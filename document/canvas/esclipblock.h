#pragma once
// What the writers of the canvas's clipboard block share: the handing over of the written block.
#include <windows.h>

#include "base/zmemory.h"

// The written block as a moveable global block the caller owns, cut to the bytes written: the
// receiver sizes it by GlobalSize, so the growth steps' slack must not reach it.
inline void* esDetachClipBlock(zSharedMemory& memory)
{
    const LONG written = memory.GetPosition();
    void* handle = memory.Detach();
    if (handle && written > 0)
        if (void* exact = GlobalReAlloc(handle, (SIZE_T)written, GMEM_MOVEABLE)) handle = exact;
    return handle;
}
