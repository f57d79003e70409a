#pragma once
// Region loops: closed chains of edges of an intersection graph (an edge being the stretch from
// a point to its next point on one piece), collected by the loop searches of the walks. The
// paint bucket and the knife cut build regions of them.
//
// A search adds each edge it keeps at the front of the loop as it unwinds, so a loop ends up in
// the order the search walked it. An edge's side is the walk state of its first point's forward
// edge (0x10, 0x20, 0x30 or 0).
#include <windows.h>

class wqPtt;

class wqLoopEdge
{
public:
    wqLoopEdge(wqPtt* p, int reversed) : m_pPtt(p), m_reversed(reversed) {}
    wqLoopEdge(const wqLoopEdge&) = delete;
    wqLoopEdge& operator=(const wqLoopEdge&) = delete;

    // Where the loop enters and leaves the edge: the point or its next one, as the edge is used.
    wqPtt* Start() const;
    wqPtt* End() const;
    WORD Side() const;

    // Scratch mark of the side filters.
    WORD m_mark = 0;
    wqLoopEdge* m_pNext = nullptr;
    // Borrowed: the point whose forward edge this is.
    wqPtt* m_pPtt;
    // Nonzero: the loop runs the edge from its end to its start.
    int m_reversed;
};

class wqLoop
{
public:
    wqLoop() = default;
    // Deletes the edges and the nested loops.
    ~wqLoop();
    wqLoop(const wqLoop&) = delete;
    wqLoop& operator=(const wqLoop&) = delete;

    // The forward edge of p at the front of the loop; a nonzero state replaces the edge's walk
    // state first.
    void AddEdge(wqPtt* p, WORD state, int reversed);
    // The crossings of the loop's edges (those of side skipSide left out) with the leftward ray
    // from pt, counted on the pieces' scan lists for pt: 1 when both counters are odd, 0 when
    // both are even, -1 when they disagree.
    int WindingAt(POINT pt, WORD skipSide);
    int WindingAt(POINT pt);
    int GetEdgeCount() const;

    // 0 or 1: which operand's edges start the loop.
    WORD m_kind = 0;
    // Owned.
    wqLoopEdge* m_pHead = nullptr;
    wqLoopEdge* m_pTail = nullptr;
    // Next loop at the same level.
    wqLoop* m_pSibling = nullptr;
    // First nested loop, owned with its siblings.
    wqLoop* m_pChild = nullptr;

private:
    int Winding(POINT pt, const WORD* skipSide);
};
