#pragma once
// The undo record of one brush field as a data block: made from the value the field held, and
// swapped with the field when it is undone or redone. The brushes' Undata overrides share it.
#include <cstdlib>
#include <cstring>

#include "base/zsystem.h"
#include "document/core/esundo.h"

// A new record of the old value under code (the history frees it); nothing without a history.
template <class T> void esRecordOld(esUndo* undo, esObject* owner, WORD code, T value)
{
    if (!undo) return;
    void* block = malloc(sizeof(T));
    if (!block) zApiThrowMemoryException();
    std::memcpy(block, &value, sizeof(T));
    undo->Rec_Data(owner, code, block, (int)sizeof(T));
}

// Swaps the value stored in a record with the field; the record then holds the value replaced.
// A record too short for the field is not ours: null.
template <class T> void* esSwapStored(void* data, int size, T& field)
{
    if (!data || size < (int)sizeof(T)) return nullptr;
    T stored;
    std::memcpy(&stored, data, sizeof(T));
    std::memcpy(data, &field, sizeof(T));
    field = stored;
    return data;
}
