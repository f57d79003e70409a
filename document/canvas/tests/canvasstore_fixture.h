#pragma once
// Set-up shared by the canvas storage tests: a style sheet reading a file of a given version, and
// a drawing page that owns a canvas list.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"
#include "document/testing/drawingpage_fixture.h"
#include "document/testing/esstore_fixture.h"

// A style sheet in load mode for a file of that version.
struct CanvasStoreSheet
{
    explicit CanvasStoreSheet(DWORD version) : sheet(nullptr) { sheet.BeginSerilize(4, version); }
    ~CanvasStoreSheet() { sheet.EndSerilize(); }
    esStyleSheet sheet;
};

// A drawing page: its list is of the drawing kind and has its page canvas.
using CanvasStoreOwner = estest::DrawingPageOwner;

// What obj writes into block through the sheet in a save pass, as a file would hold it.
inline void WriteThroughSheet(esObject& obj, esStyleSheet& sheet, zMemory& block)
{
    ASSERT_EQ(sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    zArchive ar(&block, 0);
    obj.Serialize(ar, &sheet, 0);
    ar.Close();
    sheet.EndSerilize();
}

// The canvas's stored bytes, as a file would hold them.
inline std::vector<BYTE> Stored(esCanvas& canvas)
{
    return estest::StoreBytes(canvas);
}

// The type codes of the canvas's shapes, in order.
inline std::vector<WORD> ShapeCodes(const esCanvas& canvas)
{
    std::vector<WORD> codes;
    for (esShapeBase* s = canvas.GetFirstChild(); s; s = s->GetNext()) codes.push_back(s->GetShapeType());
    return codes;
}

// Undoes the open set newest first, then redoes it; the stored bytes after each way.
struct Replay
{
    std::vector<BYTE> undone, redone;
};
inline Replay UndoRedo(esUndo& undo, esCanvas& canvas)
{
    std::vector<esUnBase*> records;
    for (esUnBase* r = undo.GetCurRec()->GetFirst(); r; r = r->m_pNext) records.push_back(r);
    std::vector<std::unique_ptr<esUnBase>> reverses;
    for (esUnBase* r : records) reverses.emplace_back(r->Undo(&undo));
    Replay out;
    out.undone = Stored(canvas);
    std::vector<std::unique_ptr<esUnBase>> again;
    for (auto it = reverses.rbegin(); it != reverses.rend(); ++it)
        if (*it) again.emplace_back((*it)->Undo(&undo));
    out.redone = Stored(canvas);
    return out;
}

// Takes the bytes the change left, then expects one undo of the open set to give back `before`
// and one redo those bytes.
inline void ExpectReplayedToTheBytes(esUndo& undo, esCanvas& canvas, const std::vector<BYTE>& before)
{
    const std::vector<BYTE> after = Stored(canvas);
    const Replay replay = UndoRedo(undo, canvas);
    EXPECT_EQ(replay.undone, before);
    EXPECT_EQ(replay.redone, after);
}
