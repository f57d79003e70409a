#pragma once
// Handing a target's bytes to a canvas as a clipboard block, the way the clipboard targets do.
#include <cstddef>
#include <cstdint>
#include <gdiplus.h>
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"

// The bytes after the first as a clipboard block: an even first byte pastes placed copies,
// moved by (100, 50), inside an open undo step; an odd one appends them as plain graphics.
// The sheet outlives the call (the pasted shapes may keep to it). Answers how many shapes the
// canvas gained (a paste that loses shapes is a fault).
inline int PasteIntoCanvas(esCanvas* canvas, esStyleSheet& sheet, const uint8_t* data, size_t size)
{
    const int before = canvas->GetShapeCount();
    zSharedMemory memory((void*)(data + 1), (unsigned)(size - 1));
    void* handle = memory.GetData();
    if (data[0] % 2 == 0)
    {
        zArray<esObject*> table(64);
        table.Add(nullptr);
        esUndo undo;
        undo.Initialize(nullptr, &table, nullptr);
        undo.Open();
        Gdiplus::Matrix move(1, 0, 0, 1, 100, 50);
        canvas->OnPast(handle, &move, &sheet);
        undo.Close();
    }
    else
        canvas->AppendGraphics(handle, &sheet);
    return canvas->GetShapeCount() - before;
}
