#pragma once
// Records of plain fields: each written or read in order at its own width, through the
// archive's own operators.
#include <cstddef>
#include <tuple>
#include <utility>
#include <windows.h>
#include "base/zarchive.h"

// Writes the fields in order when ar stores (1), else reads them in order (0).
template <class... T>
int esSerializeFields(zArchive& ar, T&... fields)
{
    if (ar.IsStoring())
    {
        ((ar << fields), ...);
        return 1;
    }
    ((ar >> fields), ...);
    return 0;
}

// The fields that differ from their defaults: a WORD of bits (bit i for field i) and those
// fields in order.
template <class... T, class... D>
void esStoreChangedFields(zArchive& ar, const std::tuple<T&...>& now, const std::tuple<D&...>& defaults)
{
    WORD flags = 0;
    [&]<size_t... I>(std::index_sequence<I...>)
    {
        ((flags |= std::get<I>(now) != std::get<I>(defaults) ? (WORD)(1u << I) : (WORD)0), ...);
        ar.WriteWord(flags);
        ((flags & (1u << I) ? (void)(ar << std::get<I>(now)) : void()), ...);
    }(std::index_sequence_for<T...>{});
}

// Reads what esStoreChangedFields wrote into the fields its bits name; the others are left.
template <class... T>
WORD esReadChangedFields(zArchive& ar, const std::tuple<T&...>& fields)
{
    const WORD flags = ar.ReadWord();
    [&]<size_t... I>(std::index_sequence<I...>)
    {
        ((flags & (1u << I) ? (void)(ar >> std::get<I>(fields)) : void()), ...);
    }(std::index_sequence_for<T...>{});
    return flags;
}

// An undo step that swaps a field: the code and the field's value go to out, and the value in
// takes its place.
template <class T>
void esSwapFieldValue(WORD code, zArchive& out, zArchive& in, T& field)
{
    out << code << field;
    in >> field;
}
