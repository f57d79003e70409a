#pragma once
// The start the canvas's region operations share (erasing, uniting): two closed outlines loaded
// into lists of one pool and crossed with each other.
#include "document/geometry/wqlbclist.h"
#include "document/shapes/esshapepath.h"

// a's figures, closed, into first and b's into second; then their crossings, and the stretches
// each shares with the other marked in both.
inline void esCrossRegions(esShapePath* a, wqLbcList& first, esShapePath* b, wqLbcList& second)
{
    a->LoadLbcLines(&first, nullptr);
    first.CloseFigures();
    b->LoadLbcLines(&second, nullptr);
    second.CloseFigures();
    first.IntersectWith(second);
    first.MarkOverlapsOther();
    second.MarkOverlapsOther();
}
