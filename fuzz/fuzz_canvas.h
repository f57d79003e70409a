#pragma once
// What the canvas targets share: the page a canvas hangs from, a canvas stored and read back,
// and a target's bytes handed to a canvas as a clipboard block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <gdiplus.h>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"

// The page a canvas list hangs from while a target runs.
struct DrawingPage : esObject
{
    DrawingPage() { m_wType = 0x2002; }
};

// Stores the canvas and reads the record back into back; a wrong type code is a fault.
inline void ReadBackCanvas(esCanvas* canvas, esCanvas& back)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        canvas->Serialize(ar, nullptr, 0);
    }
    zArchive ar(&block, 1);
    if (ar.ReadWord() != 0x2020) std::abort();
    back.Serialize(ar, nullptr, 0);
}

// The bytes of a clipboard block; empty for none.
inline std::vector<BYTE> ClipboardBytes(void* handle)
{
    std::vector<BYTE> out;
    if (!handle) return out;
    zSharedMemory memory(handle);
    if (void* p = memory.Lock())
    {
        out.assign(static_cast<BYTE*>(p), static_cast<BYTE*>(p) + memory.GetLength());
        memory.Unlock();
    }
    return out;
}

// Two seeds, name0 and name1: the first byte 0 (a placed paste) or 1 (a plain one), then the block.
inline void WriteModeSeeds(const std::string& folder, const std::string& name, const std::vector<BYTE>& block)
{
    for (BYTE mode : {0, 1})
    {
        std::vector<BYTE> seed{mode};
        seed.insert(seed.end(), block.begin(), block.end());
        WriteWholeFile(folder + "/" + name + std::to_string(mode), seed.data(), seed.size());
    }
}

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
