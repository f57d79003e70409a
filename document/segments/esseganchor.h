#pragma once
// What the segments anchored at their first vertex share (the formula box and the label): the
// anchor on the page, the bound that holds it, and the undone move of the box about it.
#include <windows.h>
#include <algorithm>
#include "base/zgeometry.h"
#include "document/core/esundo.h"
#include "document/segments/esseg.h"

// The first vertex through the segment's matrix; (0, 0) for a segment without vertices.
inline POINT esAnchorOnPage(const esSeg& seg)
{
    POINT p{0, 0};
    if (seg.GetVertexCount() < 1 || !seg.GetVertex(0, p)) return p;
    seg.TransformPoints(&p, 1);
    return p;
}

// r widened on each side to hold p (r may start inverted).
inline void esWidenToHold(zRect& r, POINT p)
{
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
}

// The undo codes of an anchored box's two offsets and its placement byte.
struct esAnchorCodes
{
    WORD x, y, place;
};

// Sets the box's offsets and placement about its anchor, recording each one that changes.
inline void esMoveAnchored(esSeg* seg, const esAnchorCodes& codes, float& x, float& y, BYTE& place, float nx,
                           float ny, BYTE nplace)
{
    if (esUndo* undo = esObject::GetUndo())
    {
        if (nx != x) undo->Rec_Float(seg, codes.x, x);
        if (ny != y) undo->Rec_Float(seg, codes.y, y);
        if (nplace != place) undo->Rec_Byte(seg, codes.place, place);
    }
    x = nx;
    y = ny;
    place = nplace;
}
