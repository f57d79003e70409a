#pragma once
// The outline of one operand of a path operation: a chain of curve pieces (wqLine, wqBezier,
// wqCircle) grouped into figures. Segments fill it figure by figure (ResetFigure, the Add
// calls, EndFigure); the passes of the operation then run on it: crossing the pieces, marking
// duplicate edges, classifying each edge (the stretch between two intersection points) as kept
// or dropped, and walking the kept edges back into segment lists.
//
// The list owns its pieces and deletes them first to last (those it made, it destroys in
// place). The intersection points belong to the operation's pool (wqPttPool), which a plain
// list borrows and wqLbcListEx owns; two lists that are crossed with each other share one
// pool, so that their points ring together.
//
// Crossing tests only pairs whose boxes touch: the boxes are put into a uniform grid of cells
// about their size (or, when they are inverted or reach too far, swept by their left edges),
// and the pairs found are then handled in list order, as a test of every pair would handle
// them, so that points and rings come out the same.
#include <windows.h>
#include <gdiplus.h>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/geometry/wqblocks.h"

class esGraphObject;
class esSeg;
class esSegList;
class esShapePath;
class wqLBC;
class wqPtt;
class wqPttPool;

class wqLbcList
{
public:
    wqLbcList() = default;
    // The pool is borrowed: it must outlive the list.
    explicit wqLbcList(wqPttPool* pool) : m_pPool(pool) {}
    virtual ~wqLbcList();
    Z_NO_COPY(wqLbcList);

    // ------------------------------------------------ filling
    // A line from a to b, mapped by m when given; nothing when the ends coincide.
    void AddLine(esSeg* owner, POINT a, POINT b, const Gdiplus::Matrix* m = nullptr);
    // The cubic Bézier of the four points, mapped by m when given.
    void AddBezier(esGraphObject* owner, const POINT* four, const Gdiplus::Matrix* m = nullptr);
    // The whole ellipse of radii rx, ry about centre; nothing when a radius is 0.
    void AddEllipse(esGraphObject* owner, Gdiplus::PointF centre, float rx, float ry);
    // The arc of radius r from a0 to a1 (growing angles when dir is set); nothing for r 0.
    void AddCircle(esGraphObject* owner, Gdiplus::PointF centre, float r, float a0, float a1, int dir);
    // Takes piece (owned from now on) into the open figure, or starts a figure with it.
    void Append(wqLBC* piece);
    // The next piece starts a new figure.
    void ResetFigure() { m_pFigStart = nullptr; }
    // Ends the open figure: figure bits, ends joined, end points added, and the figure made a
    // ring when close is set. Nothing when no figure is open.
    void EndFigure(int close);
    // Every figure's last piece marks it closed with the figure's first piece.
    void CloseFigures();

    // ------------------------------------------------ pool and points
    // The pool's ring joining: sets it and answers the previous setting; 1 without a pool.
    int SetJoinRings(int join);
    // Hands a new intersection point to the pool, which owns it from then on; 0 (the point stays
    // the caller's) without a pool.
    int RegisterPoint(wqPtt* p);
    wqPttPool* GetPool() const { return m_pPool; }
    // A piece of the list took something its destructor frees (scan lists, points of its own).
    void NoteHolding() { m_nHolding++; }

    // ------------------------------------------------ queries and passes
    // The piece nearest pt whose squared distance is below limit squared, with the parameter of
    // the nearest point in *t; null when none is that near.
    wqLBC* FindNearest(Gdiplus::PointF pt, double* t, double limit) const;
    // Every piece against every later one whose box touches it (a Bézier first against itself).
    void IntersectSelf();
    // Every piece against every piece of other whose box touches it.
    void IntersectWith(wqLbcList& other);
    // IntersectSelf and MarkOverlapsSelf of this list, then of other, then IntersectWith(other),
    // with the touching pairs of all three found in one pass over both lists' boxes.
    void IntersectBoth(wqLbcList& other);
    // Copies of an edge within this operand, and edges shared with the other one.
    void MarkOverlapsSelf();
    void MarkOverlapsOther();
    // The ray crossings of this list's figures from the middle of the edge that starts at edge
    // (odd: the edge lies inside this outline); 0 when edge has no next point.
    int CountInside(const wqPtt* edge) const;
    // Each edge of this list gets 0x10 (kept) or 0x80 (dropped): an edge shared with other is
    // kept when its duplicate mark is sharedMode, any other when its lying inside other agrees
    // with inside. Bit 1 when any edge was kept, bit 2 when any was dropped.
    short Classify(wqLbcList& other, int inside, int sharedMode);
    // Walks the kept edges, one chain from every point that a kept edge leaves or reaches, into
    // closed runs; sink receives (and owns) every segment list a run completes. 0 as soon as a
    // walk leaves a run unclosed.
    int WalkKeptRuns(const std::function<void(esSegList*)>& sink);
    // The kept edges of each piece (and what the walk reaches of its figure) as open runs, each
    // piece's pending run finished at its end; sink receives (and owns) every segment list.
    void WalkKeptStretches(const std::function<void(esSegList*)>& sink);
    // The kept edges as closed figures of path; 0 when a walk leaves a run unclosed.
    int BuildRuns(esShapePath* path);
    // The parts of this list outside cutter as a new path of open figures (the caller owns it):
    // null when nothing lies inside the cutter (unchanged), an empty path when everything does.
    esShapePath* CutToPath(wqLbcList& cutter);
    // 1 unless every edge of this list lies outside cutter.
    int IsCutBy(wqLbcList& cutter);

    wqLBC* GetFirst() const { return m_pFirst; }
    wqLBC* GetLast() const { return m_pLast; }
    short GetFigureCount() const { return m_nFigures; }
    // The pieces appended: a count of the chain without walking it.
    size_t GetPieceCount() const { return m_nPieces; }

protected:
    // A piece of type T made in the list's blocks (marked so, destroyed with the list).
    template <class T, class... Args> T* MakePiece(Args&&... args);

    wqLBC* m_pFirst = nullptr;
    wqLBC* m_pLast = nullptr;
    // First piece of the figure being filled; null between figures.
    wqLBC* m_pFigStart = nullptr;
    short m_nFigures = 0;
    size_t m_nPieces = 0;
    // Borrowed, except in wqLbcListEx.
    wqPttPool* m_pPool = nullptr;
    // Pieces that may need their destructor: not straight pieces of the blocks, or holding
    // something. Without any, the list frees its blocks without walking its pieces.
    size_t m_nHolding = 0;

private:
    // The pieces the list makes itself lie in blocks freed together: an operand of an ink
    // stroke or a long outline holds tens of thousands of them.
    std::vector<void*> m_blocks;
    size_t m_blockUsed = 0;
    // Inline: every piece of every figure is made here.
    void* AllocatePiece(size_t size)
    {
        // Every piece starts on a boundary fit for any of its members.
        const size_t step = (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
        if (m_blocks.empty() || m_blockUsed + step > wqBlocks::kBytes) TakePieceBlock();
        void* at = static_cast<unsigned char*>(m_blocks.back()) + m_blockUsed;
        m_blockUsed += step;
        return at;
    }
    void TakePieceBlock();
};

// A list with a pool of its own, which it deletes (and every point with it) before its pieces.
class wqLbcListEx : public wqLbcList
{
public:
    wqLbcListEx();
    ~wqLbcListEx() override;

    // The paint bucket: the closed region of the list's outlines around pt as a new path (the
    // caller owns it) without an outline of its own (pen colour 0, width 40); null without
    // pieces or when no outline encloses pt. The list is crossed with itself on the way.
    esShapePath* FillRegion(POINT pt);
};

// The crossings, counted into two counters, of a ray from the middle of the edge that starts
// at edge, over every figure of the chain of pieces that begins at first (a figure's first
// piece counted last, from the end of its last one). The smaller count; 0 without an edge.
int CountInsideFrom(const wqLBC* first, const wqPtt* edge);
// The same for an integer probe and a ray towards smaller x (horizontal) or smaller y; the
// pieces of owner's piece are not counted (none with a null owner).
int CountCrossingsAt(const wqLBC* first, const wqPtt* owner, POINT probe, int horizontal);

// The pieces of a chain (as CountCrossingsAt walks it) sorted once into bands across each ray
// direction, so that a ray count reads only the straight pieces of the probe's band (and every
// curved piece) instead of the whole chain; the counts are those of CountCrossingsAt.
class wqRayIndex
{
public:
    // The pieces' positions are read once: they must not change while the index is used.
    explicit wqRayIndex(const wqLBC* first) : wqRayIndex(first, 0) {}
    // The same with the chain's length when known (its entries made room for at once); 0, the
    // chain walked for it.
    wqRayIndex(const wqLBC* first, size_t pieces);

    // CountCrossingsAt(first, owner, probe, horizontal).
    int CountAt(const wqPtt* owner, POINT probe, int horizontal) const;
    // CountInsideFrom(first, edge).
    int CountInside(const wqPtt* edge) const;
    // Prepares IsClear: the cells that the counted chords, widened by 2, touch. False, and IsClear
    // answers 0, when a curved piece is counted or a chord strays from its piece's box.
    bool PrepareClearance();
    // 1 when no counted chord comes within 2 units of the box: every probe in it counts the
    // parity of its side of the chords' outline, the same for any two joined by a way inside it.
    int IsClear(long long x0, long long y0, long long x1, long long y1) const;

private:
    // A piece and the piece whose end it is counted from.
    struct Entry
    {
        wqLBC* piece;
        const wqLBC* from;
        // The piece's box and whether it is straight, read here beside the other entries.
        zRect box;
        bool line;
        // A straight piece's chord as the count takes it: from's rounded end to its own.
        POINT start, end;
    };
    // The straight pieces by band of equal height along one axis, each band's entries at
    // m_items[m_starts[k]] up to m_items[m_starts[k + 1]].
    // A straight piece's reach across the ray and its entry.
    struct Reach
    {
        long long lo, hi;
        int entry;
    };
    struct Bands
    {
        long long low = 0, high = -1, height = 1;
        int shift = 0;
        bool built = false;
        // Built coarse first (about a band per eight pieces: a long outline's classification
        // counts few rays), fine once the counts outnumber a sixteenth of the pieces.
        bool coarse = false;
        size_t counts = 0;
        std::vector<int> starts, items;
        void Build(const std::vector<Entry>& entries, int horizontal, bool coarser);
        // The band of the coordinate; -1 outside every band.
        long long BandOf(long long v) const;
    };

    std::vector<Entry> m_entries;
    // The cells of IsClear, row by row from (m_clearX0, m_clearY0), 2^m_clearShift wide.
    std::vector<unsigned char> m_clearCells;
    // Marks the cells for the grid set up; false when that would mark more than most.
    bool MarkClearance(long long most);
    long long m_clearX0 = 0, m_clearY0 = 0, m_clearX = 0, m_clearY = 0;
    int m_clearShift = 0;
    // Curved pieces: counted for every ray.
    std::vector<int> m_curved;
    // Built on first use; an index is used on one thread.
    mutable Bands m_rows, m_columns;
};

// Inline: the classification asks it for nearly every edge.
inline int wqRayIndex::IsClear(long long x0, long long y0, long long x1, long long y1) const
{
    if (m_clearCells.empty()) return 0;
    // Wholly beside the grid: no chord there.
    if (x1 < m_clearX0 || y1 < m_clearY0 || x0 >= m_clearX0 + (m_clearX << m_clearShift) || y0 >= m_clearY0 + (m_clearY << m_clearShift))
        return 1;
    auto cell = [this](long long v, long long origin, long long count) {
        return std::clamp<long long>((v - origin) >> m_clearShift, 0, count - 1);
    };
    const long long cx0 = cell(x0, m_clearX0, m_clearX), cx1 = cell(x1, m_clearX0, m_clearX);
    const long long cy0 = cell(y0, m_clearY0, m_clearY), cy1 = cell(y1, m_clearY0, m_clearY);
    for (long long cy = cy0; cy <= cy1; cy++)
        for (long long cx = cx0; cx <= cx1; cx++)
            if (m_clearCells[(size_t)(cy * m_clearX + cx)]) return 0;
    return 1;
}
