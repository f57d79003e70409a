#pragma once
// Small constructions for the controller tests: polylines in line shapes, controllers in control
// shapes at a point, a shape box to hold them, and stored bytes of one object.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegon.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esctrldot.h"
#include "document/shapes/esctrlmove.h"
#include "document/shapes/esctrlrotate.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esptrexchanger.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/esstore_fixture.h"

namespace ctrltest
{
// The box's shapes numbered and their stored numbers exchanged for pointers through ex, as
// reading a file leaves them.
inline void Resolve(esShapeBox& box, esPtrExchanger& ex)
{
    esPtrExchanger::SetObjNumber(box.GetFirstChild());
    for (esShapeBase* s = box.GetFirstChild(); s; s = s->GetNext()) ex.Add(s);
    ex.SwapIndexToPtr(nullptr, nullptr);
}

// A line shape holding one polyline through pts.
inline esShapeLine* Polyline(std::vector<POINT> pts)
{
    auto* line = new esShapeLine();
    line->Insert(new esSegGon(pts.data(), (int)pts.size(), nullptr), nullptr, 0);
    return line;
}

// A control shape holding the controller of code at p.
inline esShapeControl* Control(WORD code, POINT p)
{
    esSnapManager snap;
    snap.PlatformBeginSnap(p, 10, 0);
    return new esShapeControl(&snap, code);
}

inline esSeg* SegOf(esShapeBase* s)
{
    return s->GetSeg();
}

inline POINT Vertex(esSeg* seg, int i)
{
    POINT p{-1, -1};
    seg->GetVertex((WORD)i, p);
    return p;
}

// Vertex 0 in the owner's space.
inline POINT Handle(esCtrlPoint* ctrl, int i = 0)
{
    return ctrl->GetCtrlPoint(i);
}

// The drag start of every controller in the list, then one move of handle index to p.
inline void Drag(esCtrlPoint* ctrl, POINT p, UINT flags = 0, int index = 0)
{
    esGraphWorker worker;
    ctrl->OnPreMovePoint(&worker, index);
    esObjCheck check;
    ctrl->MovePoint(zPoint(p.x, p.y), index, flags, &check);
}

// The object's bytes in the form of the flags (no sheet unless given).
inline std::vector<BYTE> Bytes(esObject& obj, WORD flags, esStyleSheet* sheet = nullptr)
{
    return estest::StoreBytes(obj, sheet, flags);
}

// Reads bytes into obj; false when the reader raised the memory exception.
inline bool Load(esObject& obj, const std::vector<BYTE>& bytes, WORD flags, WORD skipCode = 0, esStyleSheet* sheet = nullptr)
{
    zMemory block;
    if (!bytes.empty()) block.Write(bytes.data(), (unsigned)bytes.size());
    try
    {
        zArchive ar(&block, 1);
        if (skipCode) ar.ReadWord();
        obj.Serialize(ar, sheet, flags);
    }
    catch (int)
    {
        return false;
    }
    return true;
}

inline POINT Centre(esGraphObject* obj)
{
    obj->SetModifiedFlags(0);
    const zRect& r = obj->GetSolidRect(1);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
// A point as a comparable, printable pair.
inline std::pair<LONG, LONG> XY(POINT p)
{
    return {p.x, p.y};
}
inline std::pair<LONG, LONG> XY(LONG x, LONG y)
{
    return {x, y};
}
} // namespace ctrltest
