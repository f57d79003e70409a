#pragma once
// What the segment-record targets share: reading a segment's stored bytes back the way its owner
// does, a hit test at the origin, its points asked for, and the first byte that picks the matrix
// and one of two kinds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include "document/geometry/eshittest.h"
#include "document/segments/esseg.h"
#include "fuzz_archive.h"
#include "fuzz_corpus.h"
#include "fuzz_object.h"

// Reads seg's stored bytes into back (the type code stays with the owner; without the stored
// matrix back takes seg's, as its owner gives it) and aborts unless back stores the same bytes.
inline std::string RereadSeg(esSeg& seg, esSeg& back, WORD flags)
{
    const std::string once = StoredObject(seg, flags);
    ReadStored(once, 2, back, flags);
    if (flags & 1) back.SetMatrixElements(seg.GetMatrix()->Elements());
    if (StoredObject(back, flags) != once) std::abort();
    return once;
}

// Lays the segment out and hit-tests it at the origin within 100 units, in each pass asked.
inline void LayOutAndHit(esSeg& seg, std::initializer_list<int> passes = {0})
{
    seg.RecalcLayout();
    esHitTest test;
    test.Initialize(POINT{0, 0}, 0, 100, 0);
    for (int pass : passes) seg.HitTest(&test, pass);
}

// Asks the segment for its points and their types, and frees them.
inline void AskPoints(esSeg& seg)
{
    POINT* pts = nullptr;
    BYTE* types = nullptr;
    seg.GetPts(pts, types);
    delete[] pts;
    delete[] types;
}

// Seeds the segment's record (without its type code) with and without the matrix: the first
// byte is the kind's bit with the matrix bit.
inline void WriteSegSeeds(const std::string& folder, int& n, esSeg& seg, char kind = 0)
{
    for (WORD flags : {0, 1})
    {
        WriteSeed(folder, n, (char)(kind | flags), StoredObject(seg, flags).substr(2));
    }
}

// One byte: bit 0 leaves the matrix out, bit 1 reads the second kind (make(1)); then the record,
// read into a fresh segment and handed to check(seg, kind, flags).
template <class Make, class Check>
int ReadOneOfTwoSegs(const uint8_t* data, size_t size, Make&& make, Check&& check)
{
    if (size < 2 || size > (1u << 20)) return 0;
    const WORD flags = data[0] & 1;
    const int kind = (data[0] >> 1) & 1;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        std::unique_ptr<esSeg> seg = make(kind);
        seg->Serialize(ar, nullptr, flags);
        check(*seg, kind, flags);
    });
    return 0;
}

// One byte: bit 0 of it the matrix flag; then the record, read into a fresh SEG and handed to
// check(seg, flags).
template <class SEG, class Check> int ReadOneSeg(const uint8_t* data, size_t size, Check&& check)
{
    const WORD flags = data[0] & 1;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        SEG seg;
        seg.Serialize(ar, nullptr, flags);
        check(seg, flags);
    });
    return 0;
}
