#pragma once
// The paint bucket's region: the closed region of a set of outlines around a picked point. The
// outlines are crossed with each other; then, from the crossings of the probe's row left of the
// point, nearest first, loops are traced until one encloses the point. The loops passed on the
// way that lie inside it are its holes, and every further component inside it is traced as an
// island. The enclosing loop with what it holds becomes one closed path.
#include <windows.h>
#include "base/znocopy.h"

class esShapePath;
class wqLbcListEx;
class wqLoop;

class wqLoopSet
{
public:
    wqLoopSet() = default;
    // Deletes the loops.
    ~wqLoopSet();
    Z_NO_COPY(wqLoopSet);

    // The region of list's outlines around pt as a new path (the caller owns it), figures for
    // the outline and each hole and island; null when no loop encloses pt. The list's points
    // keep the edge states of the search.
    esShapePath* Fill(wqLbcListEx& list, POINT pt);

    // The loop that encloses the point, with its holes and islands nested under it. Owned.
    wqLoop* m_pOuter = nullptr;
    // Closed loops passed on the way, the latest first, chained through m_pSibling. Owned.
    wqLoop* m_pCandidates = nullptr;

private:
    // Every piece point with a live edge inside the enclosing loop starts an island.
    void AddIslands(wqLbcListEx& list);
};
