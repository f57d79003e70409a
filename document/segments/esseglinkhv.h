#pragma once
// The orthogonal connector (0x9404): a connector whose path the user draws as a chain of
// horizontal and vertical runs between its ends. Corners are placed while creating it and can
// be inserted, deleted and dragged; a drag shifts the whole run a vertex lies on. A vertex in
// the middle of a straight run, more than 400 units from both neighbours, is drawn as a
// semicircular hop over whatever it crosses.
//
// Handles: 0 the start, 1 the end, from 2 the middle vertices in order (handle i is vertex
// i - 1). Stored form and equality are the straight connector's with a vertex count of at
// least 2; fewer is damaged data and raises the memory exception.
#include "document/segments/esseglinkline.h"

class esSegLinkHVLine : public esSegLinkLine
{
public:
    esSegLinkHVLine();
    explicit esSegLinkHVLine(zPoint pt);

    ZOBJECT_IDENTITY_DECL(esSegLinkHVLine);

    // Hop radius and Bézier handle (0.5525 of the radius).
    static const int kHopRadius = 400;
    static const int kHopHandle = 221;

    // A vertex within tolerance of pt (canvas coordinates) answers 1; else the first run within
    // tolerance takes its foot point as a new vertex (unless testOnly), recorded: 1; else 0.
    int AddPoint(zPoint pt, int testOnly, int tolerance) override;
    // Handle number of a middle vertex on a straight run, with more than three vertices: 1.
    int DeletePoint(int number, int testOnly) override;
    // Handles 0 and 1 move an end; a middle handle shifts its runs where both sides absorb it.
    void MovePoint(zPoint pt, int number, UINT flags, esObjCheck* check) override;
    // An end to pt keeping the runs orthogonal.
    void MovePointEx(zPoint pt, int end) override;
    // Creation by clicks: 1 go on, 2 finished, 3 a vertex was removed.
    int SetPointPos(esSnapManager* manager, int index, UINT keys, Gdiplus::Matrix* m) override;
    int GetCtlPts(esVertexList* list, int) override;
    // Inserted and deleted vertices (62191, 62190) swap into each other.
    void* Undata(WORD& code, void* data, int& size) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

    // 1 for a vertical hop at middle vertex k, 2 for a horizontal one, 0 for a corner.
    int HopKind(int k) const;
    int SetPointPos_Sub(zPoint pt, int index);

protected:
    void Build(int) override;
    // From vertex from towards to: a run that absorbs a shift along x (a horizontal run) or y.
    int IsCanMove(int alongX, int from, int to) const;
    // Shifts vertex index and the middle vertices of its run by delta along x or y.
    void OffsetXY(int alongX, int index, int delta);
    void InsertPoint(int index, zPoint pt);
    void DelPoint(int index);
};
