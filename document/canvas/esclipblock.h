#pragma once
// What the writers of the canvas's clipboard block share: the style sheet's pass that ends with
// its scope, also when a read raises, and the handing over of the written block.
#include <windows.h>

#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/style/esstylesheet.h"

// The sheet's read or write pass ends with the scope (nothing for null).
struct esClipSheetPass
{
    explicit esClipSheetPass(esStyleSheet* s) : sheet(s) {}
    ~esClipSheetPass()
    {
        if (sheet) sheet->EndSerilize();
    }
    Z_NO_COPY(esClipSheetPass);
    esStyleSheet* sheet;
};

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
