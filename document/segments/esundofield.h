#pragma once
// The undo step of one plain field, written once for the Undo overrides of segments and shapes.
#include <cmath>
#include <type_traits>

#include "base/zarchive.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"
#include "document/style/esfields.h"

// esSwapFieldValue (esfields.h) for a float that must stay a number: a stored value that is none
// leaves it as it is.
inline void esSwapUndoFinite(WORD code, zArchive& out, zArchive& in, float& field)
{
    out << code << field;
    const float back = in.ReadFloat();
    if (std::isfinite(back)) field = back;
}

// One field an undo code names; `finite` keeps a float's non-number out.
template <class T> struct esUndoSlot
{
    WORD code;
    T& field;
    bool finite;
};
template <class T> esUndoSlot<T> esSlot(WORD code, T& field)
{
    return {code, field, false};
}
inline esUndoSlot<float> esFiniteSlot(WORD code, float& field)
{
    return {code, field, true};
}

template <class T> bool esSwapUndoSlot(WORD code, zArchive& out, zArchive& in, const esUndoSlot<T>& slot)
{
    if (slot.code != code) return false;
    if constexpr (std::is_same_v<T, float>)
    {
        if (slot.finite)
        {
            esSwapUndoFinite(code, out, in, slot.field);
            return true;
        }
    }
    esSwapFieldValue(code, out, in, slot.field);
    return true;
}

// The undo step of an object whose codes each name one field: swaps the field of the first slot
// with CODE; false when no slot has it (the base's code then).
template <class... T> bool esSwapUndoSlots(WORD code, zArchive& out, zArchive& in, const esUndoSlot<T>&... slots)
{
    return (esSwapUndoSlot(code, out, in, slots) || ...);
}

// The undo step of a segment whose own codes each name one field: the slot's field swapped and
// the segment marked changed, or any other code handed to the step of its base class Base.
template <class Base, class Seg, class... T>
void esSegUndoSlots(Seg* seg, WORD code, zArchive& out, zArchive& in, const esUndoSlot<T>&... slots)
{
    if (esSwapUndoSlots(code, out, in, slots...))
        seg->SetModifiedFlags(0);
    else
        seg->Base::Undo(code, out, in);
}

// A drag's bracket (unMPSave) of one slot's field: storing writes the field; loading reads the
// value it had before the drag and, when the drag changed it (and the value is a number, for a
// finite slot), records that value under the slot's code, or with no history to keep the move
// takes it back. True when the drag had changed the field.
template <class T> bool esMoveUndoSlot(esObject* obj, zArchive& ar, const esUndoSlot<T>& slot)
{
    if (ar.IsStoring())
    {
        ar << slot.field;
        return false;
    }
    T before{};
    ar >> before;
    if (before == slot.field) return false;
    if constexpr (std::is_same_v<T, float>)
    {
        if (slot.finite && !std::isfinite(before)) return false;
    }
    if (esUndo* undo = esObject::GetUndo())
        undo->Write(obj, slot.code, [&](zArchive& a) { a << before; });
    else
        slot.field = before;
    return true;
}
