#pragma once
// The two operands of a path operation: the shape operated on (A) and the other shape, cutter or
// knife (B), each a piece list, sharing one intersection pool so that their crossings meet in the
// same coincidence rings. The caller fills both lists, runs one operation and destroys the
// object; the paths an operation makes belong to the caller (returned, or added to a container).
#include <windows.h>

#include "base/znocopy.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqpoint.h"

class esContainer;
class esShapePath;

class wqTwinsLineList
{
public:
    wqTwinsLineList();
    // The points go first: the pieces of both lists link them.
    virtual ~wqTwinsLineList();
    Z_NO_COPY(wqTwinsLineList);

    // Intersection (0), union (1), A minus B (2) or B minus A (3) as a new closed path, which may
    // be empty; null for any other mode, when neither operand keeps an edge, or when the kept
    // edges do not close into runs.
    esShapePath* Combine(unsigned mode);
    // Trims A at pt (nearer than limit): the stretch between the cut points on either side of pt
    // and then the rest of A go into out as two paths; 0 (out untouched) when pt is not on A or
    // the two cut points are not found. closed: A is a closed outline; selfCut: A's crossings
    // with itself cut it too.
    int CutAtPoint(esContainer* out, POINT pt, int limit, int closed, int selfCut);
    // A cut as lines at its crossings with B, each piece a path of out; 0 when B misses A.
    int CutOpen(esContainer* out, int unused);
    // A cut by B into closed faces, one path of out per face; 0 when B does not reach into A or
    // a junction or face cannot be built.
    int CutClosed(esContainer* out);

    // Declared in this order: the pool is destroyed first, then B, then A.
    wqLbcList m_listA;
    wqLbcList m_listB;
    wqPttPool m_pool;

private:
    // The cut ends on either side of the picked parameter t of piece; 0 when either is missing.
    int FindCutEnds(wqLBC* piece, double t, int closed, int selfCut, wqPtt** start, wqPtt** end);
    int IsCutPoint(const wqPtt* p, int closed, int selfCut) const;
    // The outline from x to y along A as the figures of a new path of out.
    void AddPart(esContainer* out, wqPtt* x, wqPtt* y, int closed);
    // One piece of an open cut from the cut point p, forwards or backwards; null when empty.
    esShapePath* CollectPiece(wqPtt* p, int forward);
};
