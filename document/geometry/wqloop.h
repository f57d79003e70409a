#pragma once
// Region loops: closed chains of edges of an intersection graph (an edge being the stretch from
// a point to its next point on one piece), collected by the loop searches of the walks. The
// paint bucket and the knife cut build regions of them: loops are tested against points and
// against each other, nested into a tree of outlines and holes, and emitted as paths.
//
// A search adds each edge it keeps at the front of the loop as it unwinds, so a loop ends up in
// the order the search walked it. An edge's side is the walk state of its first point's forward
// edge (0x10, 0x20, 0x30 or 0): a loop being traced keeps its own edges at 0x10, the edges a
// boundary search adds at 0x20, and an old stretch that a split turned round at 0x30; the side
// filters then keep one of the cycles.
//
// Loops and edges live only during one fill or cut; the edge states they write stay on the points
// until the pool is cleared. Trees of loops are walked on stacks of their own, not by recursion:
// outlines nest without bound.
#include <windows.h>
#include "base/znocopy.h"

class esContainer;
class esShapePath;
class wqPtt;

class wqLoopEdge
{
public:
    wqLoopEdge(wqPtt* p, int reversed) : m_pPtt(p), m_reversed(reversed) {}
    Z_NO_COPY(wqLoopEdge);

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
    // Deletes the edges and the nested loops; the siblings are the parent's.
    ~wqLoop();
    Z_NO_COPY(wqLoop);

    // ------------------------------------------------ edges
    // The forward edge of p at the front of the loop; a nonzero state replaces the edge's walk
    // state first.
    void AddEdge(wqPtt* p, WORD state, int reversed);
    // Keeps the order: the edges of the side get state 0x80 and are deleted, the others get 0x10.
    void FilterEdges(WORD side);
    // Appends l's edges to this loop; l is left without edges.
    void TakeEdges(wqLoop& l);
    int GetEdgeCount() const;

    // ------------------------------------------------ tests
    // The crossings of the loop's edges (those of side skipSide left out) with the leftward ray
    // from pt, counted on the pieces' scan lists for pt: 1 when both counters are odd, 0 when
    // both are even, -1 when they disagree.
    int WindingAt(POINT pt, WORD skipSide);
    int WindingAt(POINT pt);
    // Where an edge of another loop lies: 0 when this loop has the edge (an edge of it starts at
    // e's start or runs along the same curve); else by the winding at e's middle, 1 inside, 2
    // outside, -1 undecided.
    int EdgePosition(const wqLoopEdge* e);
    // The first edge of l that lies clearly in or out decides: 1 inside; 0 outside or undecided.
    int ContainsLoop(wqLoop& l);
    // 1 when l has edges both inside and outside this loop.
    int Crosses(wqLoop& l);
    // 1 l lies inside this loop, -1 this loop inside l, 0 the same loop, 2 apart. Loops of the
    // knife (kind 1) and of the shape (kind 0) are weighed differently: a knife loop never holds
    // a shape loop.
    int Compare(wqLoop& l);

    // ------------------------------------------------ the tree
    // Places l (owned from now on) in the tree of this loop's children: down into the child that
    // holds it, the children it holds moved under it, in front of the rest.
    void Insert(wqLoop* l);
    // State on every edge, 0x80 instead where depth is below 1; the children one level less.
    void MarkDepth(WORD state, int depth);
    // The edges as closed runs of path, then with withChildren every nested loop's; the edges
    // are freed.
    void AddRuns(esShapePath* path, int withChildren);
    // Every loop with edges, this one and the nested ones, becomes a closed path in out with its
    // direct children as holes.
    void BuildPaths(esContainer* out);

    // ------------------------------------------------ tracing
    // Traces the region boundary through s's forward edge round the probe (the loop empty):
    // 3 the loop encloses the probe, 2 a closed loop that does not, 0 failure (everything
    // reachable from s excluded when no loop closes).
    int TraceLoop(wqPtt* s, POINT probe);
    // The outer boundary of the component of s's forward edge; 1 when traced, 0 as TraceLoop.
    int TraceIsland(wqPtt* s);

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
    // The crossings of e with the leftward ray from pt, into the side counter.
    static void CountEdgeAt(const wqLoopEdge* e, POINT pt, POINT* counter);
    void FreeEdges();
    // One boundary search (outside for mode 0, inside for 1) from the first edge whose start is
    // not visited that meets the loop again; the loop split there. 1, 2 when part of the old
    // loop was turned round, 0 when no search met the loop.
    int FindCycle(int mode);
    // Reorders the loop after a search from e's start (its edges pushed in front of oldHead)
    // met it again at q.
    int Split(wqLoopEdge* oldHead, wqLoopEdge* e, const wqPtt* q);
    // Which of the two cycles after a split encloses the probe: bit 1 the kept cycle, bit 2 the
    // other; 0xFFFF when either count is undecided.
    WORD SideTest(int reversed, POINT probe);
    // Drops the side whose first probed edge lies as mode asks (inside or outside the rest).
    void ChooseSide(int mode);
    void ClearVisits();
};
