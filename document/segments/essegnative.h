#pragma once
// The thin bases between the point segment and the concrete geometric segments:
// esSegNative (the geometric segments and the point mark), esSegGemotry (the closed figures that
// can be broken at chosen handles) and esSegLines (the pieces of a path: start and end points,
// neighbours, passing point moves on to linked neighbours).
//
// Breaking works on path shapes on a canvas: a closed figure is cut at chosen handles into open
// runs, the first staying in its path and every further run becoming a path of its own.
#include <functional>
#include "document/segments/esseg.h"

class esSegList;

// Undo record of a path piece's type code (the old WORD).
const WORD ES_UNDO_SEG_TYPE = 0xF2E8;

class esSegNative : public esSeg
{
public:
    esSegNative() = default;

    ZOBJECT_IDENTITY_DECL(esSegNative);

    int GetCtlPts(esVertexList* list, int active) override { return esSeg::GetCtlPts(list, active); }
};

class esSegGemotry : public esSegNative
{
public:
    esSegGemotry() = default;

    ZOBJECT_IDENTITY_DECL(esSegGemotry);

    // Fills first (and further lists chained after it) with the pieces of the outline between the
    // given handles; the base cuts nothing.
    virtual void GetBreakLines(esSegList*, int, int*, int) {}
    // Cuts the closed figure at the handles into open runs: the first replaces this segment's
    // list in its (opened) path, each further run becomes a new selected path after it; one undo
    // step in the active history. This segment is deleted when a run results.
    void BreakLine(int* indexes, int count) override;

protected:
    // The creation drag of a two-corner figure: vertex 1 to the snap point in the segment's space
    // (squared about vertex 0 with keys & 8), moved() after a change; the snap point then follows
    // the corner. ES_CREATE_TAKEN when the corner moved, else ES_CREATE_FOLLOW.
    int DragSecondCorner(esSnapManager* manager, UINT keys, const std::function<void()>& moved);
};

class esSegLines : public esSegGemotry
{
public:
    esSegLines() = default;

    ZOBJECT_IDENTITY_DECL(esSegLines);

    // ES_UNDO_SEG_TYPE swaps the recorded type code with the current one; others go to the base.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // An end shared with an arc neighbour (0x4307) is moved on the arc; otherwise the own point.
    void OnMovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;

    // Vertex 0 through the matrix (the first built point for an arc end piece or a single vertex).
    POINT GetStartPoint();
    // The last vertex through the matrix; for an arc end piece or a single vertex the last built
    // point (the first when the piece is closed alone).
    POINT GetEndPoint();
    int GetEndPointIndex() const { return m_nVertex - 1; }
    // Closing a path into a ring: an open line (0x4701) becomes a polyline (0x4702), an arc end
    // piece with neighbours (0x4307) an arc (0x4306); the old code is recorded with a history.
    void CheckIntoRing(esUndo* undo);
    // Breaks the path on its canvas at the given vertices of this piece: ends only open a closed
    // path or split the figure before or after the piece; inner vertices cut the piece, its first
    // and last pieces joining the runs before and after, every other piece becoming a new
    // selected path. One undo step in the active history; the piece itself may be deleted.
    void BreakLine(int* indexes, int count) override;

protected:
    // The neighbour before and after for codes with bit 0x100; a closed ring wraps around its
    // list. Null otherwise.
    esSegLines* GetBackObj() const;
    esSegLines* GetNextObj() const;
    // After an end moved: the linked neighbours follow (0x100 forward, 0x200 backward).
    void MoveLinkPoint(UINT flags, esObjCheck* check);
};
