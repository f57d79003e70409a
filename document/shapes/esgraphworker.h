#pragma once
// The objects a point move or a transform touches, bracketed so that the whole move becomes one
// undo step: when the move begins each registered segment stores its state (unMPSave) into the
// worker's memory, and when it ends each loads it back, which records the undo of the move or,
// without an open history, puts the old state back.
//
// This share registers objects and runs the bracket; the moves themselves (lines, matrices of
// shapes) join with the shape family.
#include <windows.h>
#include "base/zmemory.h"

class esObject;

// What an entry is.
enum process_obj_type : int
{
    ES_PROCESS_SHAPE = 1,
    ES_PROCESS_SEGMENT = 2,
};

class esGraphWorker
{
public:
    esGraphWorker() = default;
    ~esGraphWorker();
    esGraphWorker(const esGraphWorker&) = delete;
    esGraphWorker& operator=(const esGraphWorker&) = delete;

    // Registers obj (borrowed: it must outlive the move). Already registered: its flags gain
    // flags and the answer is 0; otherwise a new entry goes to the front and the answer is 1.
    int Add(esObject* obj, process_obj_type kind, WORD flags);
    // Stores every segment entry whose flags have bits 0 and 1 (its vertices and matrix), and
    // begins the matrix move of every entry whose low flag bits are exactly 1.
    void on_begin_process();
    // Loads back what on_begin_process stored, in the same order, then clears the list.
    void on_end_process();
    int GetCount() const;

private:
    struct Entry
    {
        esObject* obj;
        process_obj_type kind;
        WORD flags;
        Entry* next;
        // For the entries there when the move began, 1 + their low flag bits then: only they
        // have state stored, and flags gained meanwhile must not change how it is read back.
        int begun;
    };
    void RemoveAll();
    Entry* m_pHead = nullptr;
    // The stored states between the two halves of the bracket.
    zMemory m_block;
    int m_bBegun = 0;
};
