#pragma once
// The solid and bounding rectangles of a list of parts as the unions of the parts' own, for the
// containers whose layout is that of their parts (a segment list of its segments, a path of its
// lists).
#include "base/zgeometry.h"

// Walks first and the parts after it (next(part) gives the one after); the number of parts.
// solid and bounding are left as they are when there is none.
template <class Part, class Next> int esUnionRects(Part* first, Next next, zRect& solid, zRect& bounding)
{
    int n = 0;
    for (Part* part = first; part; part = next(part), n++)
    {
        const zRect& s = part->GetSolidRect(1);
        const zRect& b = part->GetBounding(1);
        if (n == 0)
        {
            solid = s;
            bounding = b;
            continue;
        }
        solid.Union(s);
        bounding.Union(b);
    }
    return n;
}
