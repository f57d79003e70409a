#pragma once
// The bookkeeping of one interactive edit (a drag): the objects the edit touches register with
// the worker before it starts, each with a kind and processing flags; when it starts the worker
// takes a snapshot (segments store their vertices, shapes and segments save their matrices);
// when it ends the snapshot is replayed so that every changed object records its own undo item
// (or, without an open history, puts its old state back); a cancel tells every object to
// restore itself.
//
// Snapshot bytes: the int32 edit type, then what each segment registered for its vertices
// wrote through unMPSave, newest item first. A worker lives for one edit and is not copyable.
#include <windows.h>
#include "base/zmemory.h"
#include "base/znocopy.h"

class esObject;

// What an item is.
enum process_obj_type : int
{
    // Makes the worker non-empty and is never processed.
    ES_PROCESS_NONE = 0,
    ES_PROCESS_SHAPE = 1,
    ES_PROCESS_SEGMENT = 2,
};

// Processing flags of an item.
enum : WORD
{
    // The object follows the edit through MatrixProc.
    ES_PROCESS_MATRIX = 0x0001,
    // With ES_PROCESS_MATRIX on a segment: its vertices go into the snapshot (unMPSave).
    ES_PROCESS_POINTS = 0x0002,
    // A connector re-routed after every change of the edit.
    ES_PROCESS_LINK = 0x0004,
    // The edit's matrix is applied on every pointer move.
    ES_PROCESS_TRANSFORM = 0x0008,
};

class esGraphWorker
{
public:
    esGraphWorker() = default;
    virtual ~esGraphWorker();
    Z_NO_COPY(esGraphWorker);

    // Registers obj (borrowed: it must outlive the edit). Already registered: its flags become
    // the union and its kind stays, answer 0; otherwise a new item goes to the front, answer 1.
    int Add(esObject* obj, process_obj_type type, WORD flags);
    // Takes the snapshot; nothing without items.
    void on_begin_process();
    // Replays the snapshot when there is one (every changed object records its undo), then
    // clears the worker.
    void on_end_process();
    // Tells the items the code: items whose low flag bits are exactly ES_PROCESS_MATRIX get
    // MatrixProc(code), and, unless matrixOnly is set, segments registered for their vertices
    // too. A cancel (ES_MATRIX_CANCEL) also gives those segments their snapshot vertices back,
    // so a cancelled point drag leaves nothing moved.
    void on_notify(UINT code, int matrixOnly);

    int GetEditType() const { return m_nEditType; }
    int GetCount() const;
    int IsEmpty() const { return m_pHead ? 0 : 1; }
    // The snapshot's bytes and length; null and 0 when none was taken.
    const BYTE* GetSnapshot(int& length) const;

    // One registered object, newest first from GetFirstItem.
    struct PROCITEM
    {
        PROCITEM* next;
        esObject* obj;
        WORD flags;
        process_obj_type type;
        // For the items there when the snapshot was taken, 1 + their low flag bits then: only
        // they have state in it, and flags gained meanwhile must not change how it is read.
        int begun;
    };
    const PROCITEM* GetFirstItem() const { return m_pHead; }

protected:
    // Frees the items and the snapshot; the objects are not touched.
    void clear();

    // The kind of edit; derived workers set it before the snapshot is taken.
    int m_nEditType = 0;

private:
    // Every item that wrote vertices into the snapshot reads them back (unMPSave): with an open
    // history a change is recorded, without one the old vertices return.
    void ReplayVertices();

    PROCITEM* m_pHead = nullptr;
    // Empty until on_begin_process.
    zMemory m_snapshot;
};
