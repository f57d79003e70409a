#pragma once
// Polyline leaders with a text label (esSegAnyBZ) on one of their segments, the line broken
// around the text when it sits on it; esSegHVBZ keeps every segment horizontal or vertical.
//
// Stored points: the polyline (two or more). Stored form after esDimBaseEx: WORD index of the
// segment that carries the label. A record with fewer than two points raises the memory
// exception; an index past the last segment is brought back onto it.
#include <windows.h>
#include <gdiplus.h>
#include "document/segments/esdimbase.h"
#include "document/segments/esownfields.h"

class esSnapManager;
class esVertexList;

// Undo code of the label's segment.
const WORD ES_UNDO_ANYBZ_TEXT_SEG = 0xF207;

class esSegAnyBZ : public esDimBaseEx
{
public:
    esSegAnyBZ();
    // Two points at pt and one label box on segment 0.
    explicit esSegAnyBZ(const zPoint& pt);

    ZOBJECT_IDENTITY_DECL(esSegAnyBZ);

    ES_SEG_STORED_OVERRIDES;
    // MovePoint: index count (one past the last point) is the label handle: the label goes to the nearest
    // segment.
    ES_DIM_MARK_OVERRIDES;

    WORD GetTextSeg() const { return m_wTextSeg; }

protected:
    void Build(int) override;
    // The segment index brought onto the polyline.
    void ClampTextSeg();

    WORD m_wTextSeg;

private:
    ES_OWN_FIELDS(s.m_wTextSeg);
};

class esSegHVBZ : public esSegAnyBZ
{
public:
    esSegHVBZ();
    explicit esSegHVBZ(const zPoint& pt);

    ZOBJECT_IDENTITY_DECL(esSegHVBZ);

    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    int SetPointPos(esSnapManager* snap, int step, UINT keys, Gdiplus::Matrix* m) override;

protected:
    // Straightens the neighbours of point i one after another, backward or forward.
    void CheckPtPos(int i, int backward);
};
