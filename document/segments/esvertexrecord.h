#pragma once
// One vertex put into or taken out of a segment's row, and the undo records of it, shared by
// the polygon and the right-angled connector: an insertion holds the vertex's index, a deletion
// the index and the point (three ints). Undoing either turns it into the other, after checking
// the index against the vertices the segment has, as stored records may be damaged.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "document/core/esundo.h"
#include "document/segments/essegon.h"

namespace esvertexrecord
{
// A record block of size bytes; each kind keeps its own rule for an exhausted heap.
using NewBlock = void* (*)(int size);

// pt put in at index of the row of count vertices; false (nothing changed) for an index off
// the row or a row that is full.
inline bool InsertVertex(POINT*& vertices, WORD& count, int index, POINT pt)
{
    const int n = count;
    if (index < 0 || index > n || n >= 0xFFFF) return false;
    auto* grown = new POINT[(size_t)n + 1];
    std::copy(vertices, vertices + index, grown);
    grown[index] = pt;
    std::copy(vertices + index, vertices + n, grown + index + 1);
    delete[] vertices;
    vertices = grown;
    count = (WORD)(n + 1);
    return true;
}

// The vertex at index taken out of the row; false (nothing changed) for an index off the row.
inline bool RemoveVertex(POINT*& vertices, WORD& count, int index)
{
    const int n = count;
    if (index < 0 || index >= n) return false;
    POINT* shrunk = n > 1 ? new POINT[(size_t)n - 1] : nullptr;
    std::copy(vertices, vertices + index, shrunk);
    std::copy(vertices + index + 1, vertices + n, shrunk + index);
    delete[] vertices;
    vertices = shrunk;
    count = (WORD)(n - 1);
    return true;
}

inline bool IsVertexRecord(WORD code)
{
    return code == ES_UNDO_GON_INSERTED || code == ES_UNDO_GON_DELETED;
}

// The insertion at index into the open history; nothing without one or without a block.
inline void RecordInserted(esObject* seg, int index, NewBlock newBlock)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo) return;
    void* record = newBlock(sizeof(int));
    if (!record) return;
    esPutRecordField<int>(record, 0, index);
    undo->Rec_Data(seg, ES_UNDO_GON_INSERTED, record, sizeof(int));
}

// The deletion of the vertex p at index, recorded before it goes.
inline void RecordDeleted(esObject* seg, int index, POINT p, NewBlock newBlock)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo) return;
    void* record = newBlock(3 * sizeof(int));
    if (!record) return;
    esPutRecordField<int>(record, 0, index);
    esPutRecordField<int>(record, 4, p.x);
    esPutRecordField<int>(record, 8, p.y);
    undo->Rec_Data(seg, ES_UNDO_GON_DELETED, record, 3 * sizeof(int));
}

// Undoes the vertex record (IsVertexRecord) on seg's row of count vertices, of which ends at
// each end are never taken or put, and turns it into the other kind; a record that does not fit
// the row is left as it is.
inline void* Undo(esObject* seg, POINT*& vertices, WORD& count, int ends, NewBlock newBlock, WORD& code,
                  void* data, int& size)
{
    const int n = count;
    if (code == ES_UNDO_GON_INSERTED)
    {
        if (!data || size < 4) return data;
        const int index = esRecordField<int>(data, 0);
        if (index < ends || index >= n - ends) return data;
        const POINT old = vertices[index];
        // A stored record may be just the index long: the deletion needs a block of its own then.
        void* block = size >= 12 ? data : newBlock(12);
        if (!block) return data;
        if (RemoveVertex(vertices, count, index)) seg->SetModifiedFlags(0);
        esPutRecordField<int>(block, 0, index);
        esPutRecordField<int>(block, 4, old.x);
        esPutRecordField<int>(block, 8, old.y);
        code = ES_UNDO_GON_DELETED;
        size = 12;
        return block;
    }
    if (code != ES_UNDO_GON_DELETED || !data || size < 12) return data;
    const int index = esRecordField<int>(data, 0);
    if (index < ends || index > n - ends || n >= 0xFFFF) return data;
    if (InsertVertex(vertices, count, index, POINT{esRecordField<int>(data, 4), esRecordField<int>(data, 8)}))
        seg->SetModifiedFlags(0);
    code = ES_UNDO_GON_INSERTED;
    size = 4;
    return data;
}
} // namespace esvertexrecord
