#pragma once
// The undo step of one plain field of a segment, written once for the segments' Undo switches.
#include <cmath>

#include "base/zarchive.h"

// Writes the code and the field as it is now, then takes the value the record holds.
template <class T> void esSwapUndoField(WORD code, zArchive& out, zArchive& in, T& field)
{
    out << code << field;
    in >> field;
}

// The same for a float that must stay a number: a stored value that is none leaves it as it is.
inline void esSwapUndoFinite(WORD code, zArchive& out, zArchive& in, float& field)
{
    out << code << field;
    const float back = in.ReadFloat();
    if (std::isfinite(back)) field = back;
}
