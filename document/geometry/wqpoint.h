#pragma once
// Intersection points of the curve kernel. Outlines are cut into pieces (wqLBC); every place
// where a piece is cut carries a wqPtt, kept in the piece's chain of points in parameter order.
// Points at one place on different pieces are tied into a coincidence ring (m_pRing, a cycle; a
// point alone has a null link), so the chains are the edges and the rings the vertices of the
// graph that the Boolean operations, the cutter and the paint bucket walk.
//
// The state of an edge (from a point to its next point on the same piece) is kept twice: in the
// low byte of the edge's first point and in the high byte of its last point. Low-byte bits:
// 0x01/0x02 duplicate marks, 0x04 visited, 0x08 bridge, 0x10 walked or kept, 0x20 boundary,
// 0x40 on the current loop search, 0x80 excluded. 0xF0 is the walk state, 0x88 unusable.
//
// Every point belongs to the pool of its operation (wqPttPool), which deletes them all at once;
// pieces and rings only link them. A piece whose list has no pool keeps and deletes its own.
#include <windows.h>
#include <gdiplus.h>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "base/znocopy.h"
#include "document/core/epgeometry.h"
#include "document/geometry/wqblocks.h"

class wqLBC;
class wqLoop;
class wqPtt;

// Two positions are one point when their squared distance is below 20 units; the differences
// are taken in single precision, as the positions are stored.
// Inline: the pool and the crossings test it for nearly every point they place.
inline int PointsNear(const Gdiplus::PointF* a, const Gdiplus::PointF* b)
{
    const float dx = a->X - b->X;
    const float dy = a->Y - b->Y;
    return (double)dx * dx + (double)dy * dy < 20;
}

class wqPoint : public Gdiplus::PointF
{
public:
    wqPoint() = default;
    wqPoint(Gdiplus::PointF p, double t) : Gdiplus::PointF(p), m_t(t) {}
    // Not virtual: no point is deleted as a wqPoint, and a table pointer would add a word to
    // each of an operation's tens of thousands of points.
    ~wqPoint() = default;
    wqPoint(const wqPoint&) = default;
    wqPoint& operator=(const wqPoint&) = default;

    Gdiplus::PointF SetPoint(Gdiplus::PointF p);

    // Parameter on the piece: 0 at its start, 1 at its end.
    double m_t = 0;
};

// One of a point's four junction ports: the point (and its port) it is paired with at a junction.
struct wqPttPort
{
    wqPtt* m_pPartner = nullptr;
    WORD m_index = 0;
    WORD m_partnerPort = 0;
};

// The four ports of a junction point, created on demand and owned by the point.
class wqPttPorts
{
public:
    wqPttPorts();
    ~wqPttPorts();
    Z_NO_COPY(wqPttPorts);

    // How many exist in the process: with none, no point anywhere has ports to free, and a pool
    // frees its blocks without visiting every point.
    static long Live();

    wqPttPort m_ports[4];
};

class wqPtt : public wqPoint
{
public:
    // Alone, unlinked, flags and order 0; m_x and m_y are p rounded.
    wqPtt(wqLBC* piece, Gdiplus::PointF p, double t) : wqPtt(piece, p, t, ptftopt(p)) {}
    // The same with p rounded already.
    wqPtt(wqLBC* piece, Gdiplus::PointF p, double t, POINT rounded) : wqPoint(p, t), m_x(rounded.x), m_y(rounded.y), m_pPiece(piece)
    {
    }
    ~wqPtt();
    Z_NO_COPY(wqPtt);

    // 1 when (p, t) is this point: the same parameter within 1e-5, or within 0.1 and near.
    int Matches(Gdiplus::PointF p, double t) const;
    // 1 when q is this point or one of its ring.
    int InRing(const wqPtt* q) const;
    // Splices q's ring (or q alone) into this one; q takes this point's rounded position.
    // Nothing when q is already in the ring.
    void JoinRing(wqPtt* q);
    // Joins q only when every member of this ring is near q; 0 for q itself.
    int TryJoin(wqPtt* q);
    // The mean of the ring's float positions.
    void RingCentroid(Gdiplus::PointF* out) const;
    // 1 when a ring member lies on a piece of another list than this point's.
    int RingSpansLists() const;
    // The piece's point halfway (in parameter) to the next point; this position without one.
    void EdgeMidPoint(Gdiplus::PointF* out) const;

    // Edge state of the forward edge (P this, N the next point, V the previous one).
    void MarkEdge(WORD bits);
    // Replaces the walk state (0xF0) of the forward edge with bits; 0 without a next point.
    int SetEdgeState(WORD bits);
    int IsForwardOpen(WORD bits) const;
    // bits in the high byte.
    int IsBackwardOpen(WORD bits) const;
    int HasLiveForwardEdge() const;
    // The forward edge is usable, free of bits at both ends, and leads to a point not yet
    // visited, or into target's ring (any point when target is null).
    int CanGoForward(WORD bits, const wqPtt* target) const;
    // The mirror for the backward edge; bits in the high byte.
    int CanGoBackward(WORD bits, const wqPtt* target) const;
    void MarkRingVisited();

    // The next point along the outline, across piece ends and round a closed figure (skipping
    // the start point that repeats the previous piece's end); null at the end of an open figure
    // or when the figure carries no further point.
    static wqPtt* NextAlong(const wqPtt* p);
    static wqPtt* PrevAlong(const wqPtt* p);
    // p when it has a next point; else the first point of the following piece of the figure
    // when it is in p's ring (null for an open figure's end when closedOnly is set).
    static wqPtt* NextOnRing(const wqPtt* p, int closedOnly);
    static wqPtt* PrevOnRing(const wqPtt* p, int closedOnly);

    // Scanline tests against an integer probe: the row within 5 units, left of the probe.
    int IsNearRow(const POINT* probe) const;
    int IsLeftOf(const POINT* probe) const;

    // Probes of the sub-piece next to the point (backward: towards the previous point): the
    // parameter a quarter of the way along, the distance to the point there, and the point of
    // that stretch at distance r from (cx, cy).
    double QuarterParam(int backward) const;
    double DepartureLength(int backward) const;
    void DeparturePoint(Gdiplus::PointF* out, double cx, double cy, double r, int backward) const;
    // The parameter step with which ties between departing edges are probed along this edge.
    double ProbeStep() const;

    // Junction building for the point's ring. A junction of one operand pairs each piece's end
    // with the next piece's start; 0 when an edge finds no free twin.
    int BuildPlainPorts();
    // A crossing: the departing edges sorted by angle into a fan and paired; 0 when the
    // pairing fails.
    int BuildFan();
    // Follows a port (code 4: port 0 when linked, else 2; 5: port 1 when linked, else 3; 0 to 3
    // that port): the partner point, both ports unlinked, and the code set to the partner
    // port's opposite; null when the port is free or its partner does not link back.
    wqPtt* TakePort(int* portCode);

    // Walks of the intersection graph (rings the vertices, edges the sub-pieces). Each runs on a
    // stack of its own, not the program's: an eraser stroke or a freehand outline gives chains of
    // hundreds of thousands of edges. The order of visits and the marks left are those of a
    // depth-first recursion, one level per edge.
    //
    // Low numbers of the depth-first search over rings (bridge finding): numbers this point's
    // ring (with withRing) at depth, walks the unwalked edges (0x10 forward, 0x1000 backward on
    // the walking point), marks an edge whose far side cannot reach above depth a bridge (0x08);
    // the lowest number reached.
    int Number(int withRing, int depth);
    // One use of the forward edge: 0 without one or when it is in use (0x40); a one-sided edge
    // (walk side 0x10 or 0x20) becomes in use, a two-sided one (0x30) gives up one side (0x20).
    int HasFreeEdge();
    // Closes a loop through the forward edge: a search from the next point back into this
    // point's ring (FindLoopPath), visit marks cleared after it; on success the loop holds the
    // edges in walk order, this point's first, each in state 0x10. 0 without a next point, when
    // the edge already has a walk state, or when no way back is found.
    int TraceFrom(wqLoop* loop);
    // The search of TraceFrom from this point (and with withRing its ring, marked visited) into
    // target's ring over unused edges: each edge tried is put in use (0x40) and kept there when
    // it leads nowhere; the edges of the way found are added to loop. 1 when found.
    int FindLoopPath(wqLoop* loop, int withRing, const wqPtt* target);
    // The same search over edges whose middle lies inside loop (inside set) or outside it (0),
    // each edge tried excluded (0x80), until a ring holds an edge of side 0x10 (forward) or 0x1000
    // (backward): that ring's first such point is answered and the edges of the way are added to
    // loop in state 0x20. A null target makes this point the target. Null when none is reached.
    wqPtt* FindBoundaryPath(wqLoop* loop, int inside, const wqPtt* target, int withRing);
    // Traces a face through the junction ports from here to target, taking one use of each edge
    // (HasFreeEdge): port's parity gives the direction (even forward, odd backward; 4 and 5 as
    // TakePort reads them); a point without ports goes on along its own piece, turning round
    // once when the edge that way is missing. On success the edges are added to loop in walk
    // order without a state change and 1 is answered; 0 adds nothing.
    int WalkPorts(wqLoop* loop, const wqPtt* target, WORD port);
    // Hands every walked edge reachable from here to callback(from, to) once, clearing its
    // walked marks; rings are crossed only within the point's figure.
    void ConsumeWalked(const std::function<void(wqPtt*, wqPtt*)>& callback);
    // The same along one chain: only the first walked edge (forward, backward, then through a
    // ring member of any figure) is followed from each point.
    void ConsumeWalkedChain(const std::function<void(wqPtt*, wqPtt*)>& callback);
    // Clears the visit and in-use marks (0x4444) of this point (and its ring) and of every point
    // reachable through points that carry a visit mark.
    void ClearVisited(int withRing);
    // Excludes (0x80) every edge reachable from here that is neither excluded nor a bridge.
    void ExcludeReachable(int withRing);

    // Rounded position; a ring join gives the joined point the ring's.
    LONG m_x = 0;
    LONG m_y = 0;
    WORD m_flags = 0;
    // Depth-first number of the ring; 0 until numbered. Wider than a word: a chain may be
    // deeper than 65535 edges, and a number that wrapped would read as unnumbered.
    int m_order = 0;
    // Borrowed: the piece the point lies on.
    wqLBC* m_pPiece = nullptr;
    wqPtt* m_pNext = nullptr;
    wqPtt* m_pPrev = nullptr;
    wqPtt* m_pRing = nullptr;
    wqPtt* m_pPoolNext = nullptr;
    // Owned.
    wqPttPorts* m_pPorts = nullptr;
};

// The intersection points of one operation. A new point is joined into the first ring, in chain
// order (newest first), all of whose members are near it. Only such a ring can hold a point near
// the new one, so the candidates are found through a grid of square cells keyed by the rounded
// position, in the same order: ink strokes register thousands of crossings, and a walk of the
// whole chain per point would be quadratic. A registered point's position must not move.
//
// The points a pool makes itself (Create) lie in blocks of many, freed together: an operation
// makes tens of thousands of points and frees them all at once.
class wqPttPool
{
public:
    wqPttPool() = default;
    ~wqPttPool();
    Z_NO_COPY(wqPttPool);

    // The counter before it is incremented.
    short NextSerial() { return m_serial++; }
    // A new point, alone and unregistered, that the pool owns from now on; Register it.
    wqPtt* Create(wqLBC* piece, Gdiplus::PointF p, double t) { return Create(piece, p, t, ptftopt(p)); }
    // The same with p rounded already: the caller registers the point with that position, not
    // with the one just stored in the point (read back at once, it waits for the stores).
    wqPtt* Create(wqLBC* piece, Gdiplus::PointF p, double t, POINT rounded);
    // Takes p, made with new (the pool owns it from now on), and registers it.
    void Add(wqPtt* p);
    // Registers a point of Create, not joined nor moved since, joining it to a ring when
    // m_joinRings is set.
    void Register(wqPtt* p)
    {
        // A point of Create still has the rounded position it was made with.
        if (p) RegisterAt(p, POINT{p->m_x, p->m_y});
    }
    // The same for a point made with the rounded position given.
    void Register(wqPtt* p, POINT rounded)
    {
        if (p) RegisterAt(p, rounded);
    }
    // Room for more points without growing on the way.
    void Reserve(size_t more);
    // Deletes every point.
    void Clear();

    short m_serial = 0;
    int m_joinRings = 1;
    wqPtt* m_pFirst = nullptr;

    // A registered point's position and the point registered before it in its cell (-1 none).
    struct CellEntry
    {
        Gdiplus::PointF position;
        int older;
    };

    // A cell of the grid: its key, its newest point (one more than its index into m_points) and
    // the table's generation when it was filled; a slot of another generation is free. The
    // thread's next pool takes the table without clearing it: only a new generation.
    struct CellSlot
    {
        std::uint64_t key;
        int newest;
        std::uint32_t generation;
    };

private:
    // The grid's cells of 16 units (crossings of ink strokes lie a few units apart) under their
    // keys in an open-addressed table, a power of two long and at most half full: only the
    // cells an outline reaches take room.
    static constexpr int kCellShift = 4;
    static std::uint64_t CellKey(std::int64_t cx, std::int64_t cy)
    {
        return ((std::uint64_t)(std::uint32_t)cx << 32) | (std::uint32_t)cy;
    }
    // The slot of key: its own, or the free one where it would go. The product's top bits mix
    // all of the key's: neighbouring cells do not crowd one run of slots.
    size_t SlotOf(std::uint64_t key) const
    {
        const size_t mask = m_tableSize - 1;
        size_t i = (size_t)((key * 0x9E3779B97F4A7C15ULL) >> m_slotShift);
        while (IsLive(m_slots[i]) && m_slots[i].key != key) i = (i + 1) & mask;
        return i;
    }
    bool IsLive(const CellSlot& slot) const { return slot.generation == m_slotGeneration && slot.newest; }
    // Room for cells in the table, at most half full.
    void GrowSlots(size_t cells);
    // The newest point in cell (cx, cy); -1 when none.
    int NewestIn(std::int64_t cx, std::int64_t cy) const
    {
        if (!m_tableSize) return -1;
        const CellSlot& slot = m_slots[SlotOf(CellKey(cx, cy))];
        return IsLive(slot) ? slot.newest - 1 : -1;
    }
    // Register with p's rounded position r: inline the join of the newest point (a piece's
    // start on the previous piece's end), out of line the search of the grid.
    void RegisterAt(wqPtt* p, POINT r);
    void RegisterFar(wqPtt* p, POINT r);
    // A new block for Create.
    void TakeBlock();
    // Enters p into its cell; p's index.
    int Enter(wqPtt* p, POINT r);
    // Joins p, entered as own, to the first ring near it among the older points.
    void JoinNearest(wqPtt* p, POINT r, int own);
    // The same over the four cells' chains from heads, for a place of many near points.
    void JoinNearestOf(wqPtt* p, const int* heads);

    // The table is the first m_tableSize slots: a table taken over may be longer.
    std::vector<CellSlot> m_slots;
    size_t m_tableSize = 0;
    std::uint32_t m_slotGeneration = 0;
    int m_slotShift = 64;
    size_t m_cellCount = 0;
    // Registration order; m_cells[i] holds m_points[i]'s position and the point before it in
    // its cell (-1 none), side by side for the walk along a cell.
    std::vector<wqPtt*> m_points;
    std::vector<CellEntry> m_cells;
    // Points of Add, deleted one by one; blocks of Create's, destroyed together.
    std::vector<wqPtt*> m_heap;
    std::vector<void*> m_blocks;
    size_t m_blockUsed = 0;
    static constexpr size_t kPointsPerBlock = wqBlocks::kBytes / sizeof(wqPtt);
};

// Inline: two points for every piece of every figure.
inline wqPtt* wqPttPool::Create(wqLBC* piece, Gdiplus::PointF p, double t, POINT rounded)
{
    if (m_blocks.empty() || m_blockUsed == kPointsPerBlock) TakeBlock();
    void* at = static_cast<unsigned char*>(m_blocks.back()) + sizeof(wqPtt) * m_blockUsed;
    m_blockUsed++;
    return new (at) wqPtt(piece, p, t, rounded);
}

inline void wqPttPool::RegisterAt(wqPtt* p, POINT r)
{
    // The newest point of all comes first in the order of the search: when it takes p (as a
    // piece's start takes the previous piece's end), the search would end there too.
    if (m_joinRings && !m_points.empty() && PointsNear(&m_cells.back().position, p) && m_points.back()->TryJoin(p))
    {
        // At the very same place p stands in for the newest point: a later search meets the two
        // side by side and tries p first, and the newest after it fails as p did (one ring, the
        // same nearness). Half the points of an outline are such piece starts.
        const Gdiplus::PointF& newest = m_cells.back().position;
        if (newest.X == p->X && newest.Y == p->Y)
        {
            p->m_pPoolNext = m_pFirst;
            m_pFirst = p;
            m_points.back() = p;
            return;
        }
        p->m_pPoolNext = m_pFirst;
        m_pFirst = p;
        Enter(p, r);
        return;
    }
    RegisterFar(p, r);
}

// Numbers every point of the pool not numbered yet; then bridges become excluded (0x08 gives
// 0x80, in both bytes) and every other walk state is cleared: the flags keep only 0x8888.
void ExcludeBridges(wqPttPool* pool);

// Inline: the pool and the crossings call these for nearly every point they place.
inline int wqPtt::Matches(Gdiplus::PointF p, double t) const
{
    if (std::fabs(m_t - t) < 1e-5) return 1;
    if (std::fabs(t - m_t) < 0.1) return PointsNear(this, &p);
    return 0;
}

inline int wqPtt::InRing(const wqPtt* q) const
{
    if (q == this) return 1;
    for (const wqPtt* r = m_pRing; r && r != this; r = r->m_pRing)
        if (r == q) return 1;
    return 0;
}

inline void wqPtt::JoinRing(wqPtt* q)
{
    if (!q || InRing(q)) return;
    q->m_x = m_x;
    q->m_y = m_y;
    // Exchanging the successors splices two cycles into one; a point alone is its own successor.
    wqPtt* mine = m_pRing ? m_pRing : this;
    wqPtt* theirs = q->m_pRing ? q->m_pRing : q;
    m_pRing = theirs;
    q->m_pRing = mine;
}

inline int wqPtt::TryJoin(wqPtt* q)
{
    if (!q || q == this) return 0;
    const wqPtt* r = this;
    do
    {
        if (!PointsNear(r, q)) return 0;
        r = r->m_pRing;
    } while (r && r != this);
    JoinRing(q);
    return 1;
}

inline void wqPtt::MarkEdge(WORD bits)
{
    m_flags |= bits;
    if (m_pNext) m_pNext->m_flags |= (WORD)(bits << 8);
}

inline int wqPtt::SetEdgeState(WORD bits)
{
    if (!m_pNext) return 0;
    m_flags &= (WORD)~0x00F0;
    m_pNext->m_flags &= (WORD)~0xF000;
    if (bits) MarkEdge(bits);
    return 1;
}
