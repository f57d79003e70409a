#pragma once
// The faces of a knife cut: once the shape (its edges kept, 0x10) and the knife (its edges inside
// the shape usable from both sides, 0x30) are crossed and every junction has its ports, each free
// edge starts a face traced through the ports back to itself. Faces of the shape that cross each
// other are one face; the faces are then nested, so that a face lying inside another is its hole,
// and each outline becomes a path with its holes.
#include <windows.h>
#include "base/znocopy.h"

class esContainer;
class wqLbcList;
class wqLoop;

class wqFaceSet
{
public:
    // Both lists are borrowed: they must outlive the set.
    wqFaceSet(wqLbcList* shape, wqLbcList* knife) : m_pShape(shape), m_pKnife(knife) {}
    // Deletes the loops.
    ~wqFaceSet();
    Z_NO_COPY(wqFaceSet);

    // Traces, merges and nests the faces, and adds one path per outline to out (the container
    // owns them). 1 when out holds a path; 0 when a face cannot be traced, out untouched then.
    int BuildFaces(esContainer* out);

    // Traces a face from every free edge, the shape's (kind 0) first, then the knife's (kind 1);
    // 0 when a walk fails.
    int TraceFaces();
    // Each face of the shape that a later one crosses gives that later face its edges and goes.
    void MergeCrossing();

    wqLbcList* m_pShape;
    wqLbcList* m_pKnife;
    // The faces found, in order, chained through m_pSibling. Owned.
    wqLoop* m_pFirst = nullptr;
    wqLoop* m_pLast = nullptr;

private:
    int TraceList(wqLbcList* list, WORD kind);
    void Append(wqLoop* loop);
    void Clear();
};
