#pragma once
// The local decisions of the curve kernel after the pieces have been intersected: edges that run
// along other edges (a border two operands share, a stretch one outline traverses twice), and
// the pairing of the edges that meet at a junction, so that a walk arriving along one edge knows
// along which to leave.
//
// Duplicate marks (edge state bits 0x01/0x02, and 0x80 to exclude) are set once per operation,
// before the junctions are built. A plain junction (one operand) pairs each piece end with the
// next piece's start; a crossing sorts the departing edges by angle into a fan and pairs
// neighbours. The pairing is kept in the four ports of each point (wqPttPorts); a walk consumes
// a link when it follows it (wqPtt::TakePort).
//
// Ports of a fan entry by its edge bits: out 0x10 -> 1, 0x30 -> 3, 0x1000 or 0x3000 -> 2, else
// 0; in 0x10 or 0x30 -> 1, 0x1000 -> 2, else 0.
#include <functional>
#include "base/znocopy.h"
#include "document/geometry/wqpoint.h"

class wqLBC;

// 1 when the edge from p and the edge from q are the same curve (either way round).
int SameEdge(const wqPtt* p, const wqPtt* q);
// For the edge P -> n: every other member q of n's ring without any of mask whose edge runs
// between P's place and n's place: callback(q's previous point, 0) when the edge into q comes
// from P's ring, callback(q, 1) when the edge from q goes there.
void ForEachParallelEdge(wqPtt* n, WORD mask, const std::function<void(wqPtt* start, int reversed)>& callback);

// Duplicate passes over the edges of one piece. Copies of an edge in one outline: an even
// number of them disappear (mark 3), of an odd number one stays.
void MarkSelfDuplicates(wqLBC* piece);
// Copies shared with the other operand, matched one to one: mark 1 when both interiors lie on
// the same side of the border, 2 on opposite sides.
void MarkSharedEdges(wqLBC* piece);
// Every further copy of an edge is excluded (0x80); the first stays.
void ExcludeDuplicates(wqLBC* piece);

// The outline's inside count for the edge from p, modulo 2: the crossings of the outline of
// piece's chain (every figure of the pieces linked with it) by a ray from the edge's middle.
int EdgeParity(const wqLBC* piece, const wqPtt* p);

struct wqFanEntry
{
    // Borrowed: the ring member whose edge departs.
    wqPtt* m_pPtt = nullptr;
    // Degrees, in [0, 360].
    double m_angle = 0;
    // The departing edge's walk state: & 0x70 of the point's flags for its forward edge,
    // & 0x7000 for its backward edge.
    WORD m_edge = 0;
    wqFanEntry* m_pNext = nullptr;
    wqFanEntry* m_pPrev = nullptr;
};

// The edges leaving one junction. Lives only while the junction is built; owns its entries.
class wqFan
{
public:
    wqFan() = default;
    ~wqFan();
    Z_NO_COPY(wqFan);

    // At the tail, unsorted.
    void Append(wqFanEntry* e);
    // In ascending angle; equal angles (within 1e-10) are ordered by how the outlines arrive.
    void Insert(wqFanEntry* e);
    // The live edges leaving the junction of p's ring, in ascending angle, every member given
    // fresh ports; 0 (an empty fan) without a ring.
    int Fill(wqPtt* p);
    // Links neighbours' ports; 0 when the junction's states cannot be paired (the caller gives
    // up the whole operation).
    int Pair();
    int Count() const;

    static WORD OutPort(WORD edge);
    static WORD InPort(WORD edge);
    // 1 when the new entry n goes before e in the fan.
    static int TieBreak(const wqFanEntry* e, const wqFanEntry* n);

    wqFanEntry* m_pHead = nullptr;
    wqFanEntry* m_pTail = nullptr;

private:
    void Unlink(wqFanEntry* e);
    void InsertBefore(wqFanEntry* e, wqFanEntry* before);
};
