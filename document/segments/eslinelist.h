#pragma once
// Flat lists of typed point runs: shapes and segments unload their outlines into an esLineList
// for bounds, path building and repetition. A run (esSegObj) is a plain record of points with
// their GDI+ path point types (0 begins a figure, 1 a line to the point, 3 a Bézier point) and
// two flags saying whether it begins and ends a figure.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/esmatrix.h"

class esShapePath;

// Flags of a run.
enum : WORD
{
    ES_SEGOBJ_ENDS_FIGURE = 0x1,
    ES_SEGOBJ_BEGINS_FIGURE = 0x2,
};

class esSegObj
{
public:
    // Adopts both arrays (new[]). Without types, count types are made: 0 for the first point
    // and 1 for every other.
    esSegObj(POINT* pts, BYTE* types, int count);
    // Frees both arrays.
    ~esSegObj();
    Z_NO_COPY(esSegObj);

    // A new run with its own copies of the points (moved by dx, dy) and types, flagged as
    // beginning and ending a figure; null for a run without points.
    esSegObj* Colon(int dx, int dy) const;
    // Maps the run's own points in place.
    void TransformPoints(const Gdiplus::Matrix* m);
    // The run as segment lists of path: a figure start (type 0) ends the list being filled; line
    // points extend a polyline, Bézier points (in threes) a Bézier run. A piece the run cannot
    // complete is dropped; lists left without segments are deleted.
    void GetSegLines(esShapePath* path) const;

    // The next run of the list; not owned by the run.
    esSegObj* m_pNext;
    POINT* m_pPts;
    BYTE* m_pTypes;
    int m_nCount;
    WORD m_wFlags;
};

// Runs collected under the list's current transform (pushed and restored by the caller), one
// figure open at a time.
class esLineList : public esTransfromStack
{
public:
    esLineList() : m_pHead(nullptr), m_pTail(nullptr), m_ptStart{0, 0}, m_bOpen(0) {}
    // Deletes every run.
    ~esLineList() override;
    Z_NO_COPY(esLineList);

    // Takes the run over: linked at the tail, mapped by the current transform, and when no
    // figure is open and it has points, it begins one.
    void Add(esSegObj* run);
    // The four corners from (left, top) clockwise as one run.
    void AddRectangle(const RECT* r);
    // Ends the open figure at the last run; the argument does not change the outcome.
    void EndOnePts(int);
    // A copy of every run of src moved by dx, dy (runs without points are skipped).
    void LoadLineList(const esLineList* src, int dx, int dy);
    void RemoveAllItems();
    // Every run, in order, becomes segment lists of path (esSegObj::GetSegLines).
    void GetShape(esShapePath* path) const;
    // The bounds of every run, Bézier pieces by their curves; empty for an empty list. With m
    // given, the runs' own points are first mapped through its inverse (the list changes).
    zRect GetRect(const Gdiplus::Matrix* m);

    // A list filled only for its rectangle: a repeat group gives the lines of its corner cells
    // alone, whose rectangle is the whole grid's.
    void SetBoundsOnly(int on) { m_bBoundsOnly = on; }
    int IsBoundsOnly() const { return m_bBoundsOnly; }

    esSegObj* GetHead() const { return m_pHead; }
    esSegObj* GetTail() const { return m_pTail; }
    int IsOpen() const { return m_bOpen; }
    POINT GetStart() const { return m_ptStart; }

private:
    // Owned.
    esSegObj* m_pHead;
    esSegObj* m_pTail;
    POINT m_ptStart;
    int m_bOpen;
    int m_bBoundsOnly = 0;
};
