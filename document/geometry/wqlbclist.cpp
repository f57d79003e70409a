// Piece lists: filling figures, crossing the pieces by a sweep of their boxes, the inside test
// and the classification of edges.
#include "document/geometry/wqlbclist.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <cstdint>
#include <utility>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/geometry/wqbezier.h"
#include "document/geometry/wqchain.h"
#include "document/geometry/wqblocks.h"
#include "document/geometry/wqcircle.h"
#include "document/geometry/wqfan.h"
#include "document/geometry/wqline.h"
#include "document/geometry/wqpoint.h"
#include "document/geometry/wqrun.h"
#include "document/segments/esseg.h"
#include "document/shapes/esshapepath.h"

namespace
{
Gdiplus::PointF MapLbcPoint(POINT p, const Gdiplus::Matrix* m)
{
    Gdiplus::PointF f((Gdiplus::REAL)p.x, (Gdiplus::REAL)p.y);
    if (m) m->TransformPoints(&f, 1);
    return f;
}

std::vector<wqLBC*> PiecesOf(wqLBC* first, size_t count)
{
    // Room made at once from the list's count: a long outline's array would be copied a dozen
    // times on the way.
    std::vector<wqLBC*> out;
    out.reserve(count);
    for (wqLBC* p = first; p; p = p->m_pNext) out.push_back(p);
    return out;
}

// Working arrays of the pairing, kept per thread between operations: they reach megabytes for
// long outlines, and fresh ones would fault their pages in again on every combination. One that
// grew too large is given back after use (wqBlocks::TrimKept).
std::vector<std::uint64_t>& SortSpare()
{
    thread_local std::vector<std::uint64_t> spare;
    return spare;
}

// Sorts 64-bit items by their high 32 bits, stably (items of one high half keep their order),
// least significant byte first and skipping the bytes all items share: the sweep sorts tens of
// thousands of boxes per pass, where a comparison sort dominated.
void RadixSortByHigh(std::vector<std::uint64_t>& items)
{
    if (items.size() < 2) return;
    std::vector<std::uint64_t>& spare = SortSpare();
    spare.resize(items.size());
    std::vector<size_t> counts(4 * 256, 0);
    std::uint32_t all = ~0U, any = 0;
    for (std::uint64_t item : items)
    {
        const std::uint32_t k = (std::uint32_t)(item >> 32);
        all &= k;
        any |= k;
        for (int d = 0; d < 4; d++) counts[(size_t)d * 256 + ((k >> (8 * d)) & 0xFF)]++;
    }
    for (int d = 0; d < 4; d++)
    {
        if ((((all ^ any) >> (8 * d)) & 0xFF) == 0) continue;
        size_t* c = &counts[(size_t)d * 256];
        size_t sum = 0;
        for (int i = 0; i < 256; i++)
        {
            const size_t n = c[i];
            c[i] = sum;
            sum += n;
        }
        for (std::uint64_t item : items) spare[c[(item >> (32 + 8 * d)) & 0xFF]++] = item;
        items.swap(spare);
    }
    wqBlocks::TrimKept(spare);
}

// A piece's box as the sweep reads it: gathered in list order into one array, so that the
// sweep does not reach into scattered pieces.
struct SweepBox
{
    LONG left, top, right, bottom;
    int index;
};

std::vector<SweepBox> SweepBoxesOf(const std::vector<wqLBC*>& pieces)
{
    std::vector<SweepBox> boxes(pieces.size());
    for (size_t i = 0; i < pieces.size(); i++)
    {
        const zRect& box = pieces[i]->m_box;
        boxes[i] = SweepBox{box.left, box.top, box.right, box.bottom, (int)i};
    }
    return boxes;
}

// The test of wqLBC::BoxesTouch, in wide sums: boxes at most 5 apart touch.
bool SweepBoxesTouch(const SweepBox& it, const SweepBox& q)
{
    if ((long long)it.right < (long long)q.left - 5 || (long long)q.right + 5 < it.left) return false;
    if ((long long)it.bottom < (long long)q.top - 5 || (long long)q.bottom + 5 < it.top) return false;
    return true;
}

// The touching pairs (unsorted) by a sweep of the left edges.
void SweepPairs(const std::vector<SweepBox>& a, const std::vector<SweepBox>& b, bool two,
                std::vector<std::pair<int, int>>& pairs)
{
    // Sorted by the left edge of each box (either way round), then side, then index: the high
    // half is the left edge from the leftmost one and the side, and the sort keeps the order of
    // the items, which are made side by side in index order.
    long long leftmost = 0, rightmost = 0;
    bool any = false;
    for (const std::vector<SweepBox>* boxes : {&a, &b})
        for (const SweepBox& box : *boxes)
        {
            const long long left = std::min(box.left, box.right);
            leftmost = any ? std::min(leftmost, left) : left;
            rightmost = any ? std::max(rightmost, left) : left;
            any = true;
        }
    // Left edges across more than half the coordinate range do not fit the high half.
    const bool wide = rightmost - leftmost > 0x7FFFFFFFLL;
    auto leftOf = [](const SweepBox& box) { return (long long)std::min(box.left, box.right); };
    std::vector<std::uint64_t> keys;
    keys.reserve(a.size() + b.size());
    auto add = [&keys, leftmost, wide](const std::vector<SweepBox>& boxes, std::uint64_t side) {
        for (const SweepBox& box : boxes)
        {
            const std::uint64_t left = wide ? 0 : (std::uint64_t)((long long)std::min(box.left, box.right) - leftmost);
            keys.push_back((left << 1 | side) << 32 | (std::uint64_t)box.index);
        }
    };
    add(a, 0);
    add(b, 1);
    if (!wide)
        RadixSortByHigh(keys);
    else
        std::sort(keys.begin(), keys.end(), [&](std::uint64_t x, std::uint64_t y) {
            const SweepBox& bx = ((x >> 32) & 1 ? b : a)[(size_t)(x & 0xFFFFFFFF)];
            const SweepBox& by = ((y >> 32) & 1 ? b : a)[(size_t)(y & 0xFFFFFFFF)];
            if (leftOf(bx) != leftOf(by)) return leftOf(bx) < leftOf(by);
            return (x & 0x1FFFFFFFFULL) < (y & 0x1FFFFFFFFULL);
        });
    // The boxes still in reach, one list per side (one list within a).
    std::vector<SweepBox> active[2];
    for (std::uint64_t key : keys)
    {
        const int side = (int)((key >> 32) & 1);
        const SweepBox& it = (side ? b : a)[(size_t)(key & 0xFFFFFFFF)];
        const long long itLeft = leftOf(it);
        std::vector<SweepBox>& others = active[two ? 1 - side : 0];
        for (size_t k = 0; k < others.size();)
        {
            const SweepBox& q = others[k];
            // Boxes touch when they are at most 5 apart; everything left behind by more than
            // that cannot touch this box nor any later one, which all start further right.
            if ((long long)std::max(q.left, q.right) + 5 < itLeft)
            {
                others[k] = others.back();
                others.pop_back();
                continue;
            }
            k++;
            if (!SweepBoxesTouch(it, q)) continue;
            if (!two)
                pairs.emplace_back(std::min(q.index, it.index), std::max(q.index, it.index));
            else if (side == 0)
                pairs.emplace_back(it.index, q.index);
            else
                pairs.emplace_back(q.index, it.index);
        }
        active[two ? side : 0].push_back(it);
    }
}

// The cells a box's reach covers, first and last along each axis.
struct GridSpan
{
    int cx0, cy0, cx1, cy1;
};

// The touching pairs (unsorted) through a uniform grid of cells about as large as the boxes:
// each box goes into the cells its reach (5 to the right and below) covers, and a pair is
// taken in the first cell the two share. Only the cells that boxes fall in are kept, as one
// sorted list of (cell, box) entries, so the cells can be as fine as the boxes even where an
// outline crosses a wide plane and leaves most cells empty. False, nothing added, when the
// boxes are not all the right way round or would fill too many cells: the sweep takes those.
bool GridPairs(const std::vector<SweepBox>& a, const std::vector<SweepBox>& b, bool two,
               std::vector<std::pair<int, int>>& pairs)
{
    const size_t n = a.size() + b.size();
    if (n < 64) return false;
    long long x0 = 0, y0 = 0, x1 = 0, y1 = 0, extent = 0;
    bool first = true;
    for (const std::vector<SweepBox>* boxes : {&a, &b})
        for (const SweepBox& box : *boxes)
        {
            if (box.left > box.right || box.top > box.bottom) return false;
            x0 = first ? box.left : std::min<long long>(x0, box.left);
            y0 = first ? box.top : std::min<long long>(y0, box.top);
            x1 = first ? (long long)box.right + 5 : std::max<long long>(x1, (long long)box.right + 5);
            y1 = first ? (long long)box.bottom + 5 : std::max<long long>(y1, (long long)box.bottom + 5);
            extent += std::max<long long>((long long)box.right - box.left, (long long)box.bottom - box.top) + 5;
            first = false;
        }
    // Cells of a power of two: shifts, not divisions, place the boxes. The coarsest is the one
    // a dense grid of about 4 cells per box would take; the cells are numbered row by row in the
    // high half of an entry.
    int shift = 0;
    while (shift < 40 && (1LL << shift) < extent / (long long)n) shift++;
    shift++;
    int coarsest = shift;
    for (;; coarsest++)
    {
        const long long cx = ((x1 - x0) >> coarsest) + 1, cy = ((y1 - y0) >> coarsest) + 1;
        const long long most = 4 * (long long)n + 1024;
        if (cx <= most && cy <= most && cx * cy <= most) break;
    }
    while (shift < coarsest && ((((x1 - x0) >> shift) + 1) * (((y1 - y0) >> shift) + 1)) > 0xFFFFFFFFLL) shift++;
    // The per-thread stocks are borrowed into locals for the pairing: a thread-local reached
    // from a shared library costs a call each time it is named.
    thread_local std::vector<GridSpan> spanStock;
    thread_local std::vector<std::uint64_t> entryStock;
    std::vector<GridSpan> spans;
    std::vector<std::uint64_t> entries;
    spans.swap(spanStock);
    entries.swap(entryStock);
    auto giveBack = [&spans, &entries] {
        wqBlocks::TrimKept(spans);
        wqBlocks::TrimKept(entries);
        spans.swap(spanStock);
        entries.swap(entryStock);
    };
    spans.resize(n);
    long long nx = 0, covered = 0;
    // Finer cells fill more of them per box: coarser ones are taken while too many are filled.
    for (;; shift++)
    {
        nx = ((x1 - x0) >> shift) + 1;
        covered = 0;
        for (size_t i = 0; i < n && covered <= 16 * (long long)n + 4096; i++)
        {
            const SweepBox& box = i < a.size() ? a[i] : b[i - a.size()];
            const GridSpan sp{(int)((box.left - x0) >> shift), (int)((box.top - y0) >> shift),
                          (int)(((long long)box.right + 5 - x0) >> shift), (int)(((long long)box.bottom + 5 - y0) >> shift)};
            spans[i] = sp;
            covered += (long long)(sp.cx1 - sp.cx0 + 1) * (sp.cy1 - sp.cy0 + 1);
        }
        if (covered <= 16 * (long long)n + 4096) break;
        if (shift >= coarsest)
        {
            giveBack();
            return false;
        }
    }
    // One entry per box and cell, made in box order: the stable sort keeps each cell's boxes in
    // that order, a's before b's.
    entries.clear();
    entries.reserve((size_t)covered);
    for (size_t i = 0; i < n; i++)
    {
        const GridSpan& sp = spans[i];
        for (long long cy = sp.cy0; cy <= sp.cy1; cy++)
            for (long long cx = sp.cx0; cx <= sp.cx1; cx++) entries.push_back((std::uint64_t)(cy * nx + cx) << 32 | i);
    }
    RadixSortByHigh(entries);
    const int sideB = (int)a.size();
    for (size_t begin = 0; begin < entries.size();)
    {
        const std::uint64_t cell = entries[begin] >> 32;
        size_t end = begin + 1;
        while (end < entries.size() && entries[end] >> 32 == cell) end++;
        const int cx = (int)((long long)cell % nx), cy = (int)((long long)cell / nx);
        auto member = [&entries](size_t u) { return (int)(entries[u] & 0xFFFFFFFF); };
        // Across operands only a's against b's.
        size_t split = begin;
        if (two)
            while (split < end && member(split) < sideB) split++;
        for (size_t u = begin; u < (two ? split : end); u++)
        {
            const int i = member(u);
            const GridSpan& si = spans[(size_t)i];
            for (size_t v = two ? split : u + 1; v < end; v++)
            {
                const int j = member(v);
                const GridSpan& sj = spans[(size_t)j];
                if (std::max(si.cx0, sj.cx0) != cx || std::max(si.cy0, sj.cy0) != cy) continue;
                const SweepBox& bi = a[(size_t)i];
                const SweepBox& bj = j < sideB ? a[(size_t)j] : b[(size_t)(j - sideB)];
                if (!SweepBoxesTouch(bi, bj)) continue;
                pairs.emplace_back(bi.index, bj.index);
            }
        }
        begin = end;
    }
    giveBack();
    return true;
}

// The touching pairs (unsorted, the smaller index first) of one set of boxes through cells at
// least as large as every box's reach (its size and 5): each box lies in the cell of its top left
// corner only, so a box it touches lies in the same cell or in one of the eight around it, and
// each pair of cells is read once (a cell against itself, its right neighbour and the three below
// it). One entry per box, where GridPairs makes one per cell a box covers. False, nothing added,
// when a box is inverted or much larger than the mean, or the cells would not fit a 32-bit number.
// A pair (i, i + 1) whose i is set in joined is left out: the caller crosses those itself.
bool CornerPairs(const std::vector<SweepBox>& boxes, const std::vector<char>& joined, std::vector<std::pair<int, int>>& pairs)
{
    const size_t n = boxes.size();
    if (n < 64) return false;
    long long x0 = 0, y0 = 0, x1 = 0, y1 = 0, widest = 0, extent = 0;
    for (size_t i = 0; i < n; i++)
    {
        const SweepBox& b = boxes[i];
        if (b.left > b.right || b.top > b.bottom) return false;
        const long long reach = std::max<long long>((long long)b.right - b.left, (long long)b.bottom - b.top) + 5;
        x0 = i ? std::min<long long>(x0, b.left) : b.left;
        y0 = i ? std::min<long long>(y0, b.top) : b.top;
        x1 = i ? std::max<long long>(x1, b.left) : b.left;
        y1 = i ? std::max<long long>(y1, b.top) : b.top;
        widest = std::max(widest, reach);
        extent += reach;
    }
    // A few long boxes would make every cell crowded: the covering grid takes those.
    if (widest > 2 * (extent / (long long)n) + 16 || widest >= (1LL << 20)) return false;
    // Cells a unit wider than the widest reach, found by a product with the reciprocal: two
    // corners at most the reach apart lie in one cell or in neighbouring ones, the product's
    // rounding being far below the unit to spare. Cells of the next power of two were twice as
    // crowded, and every box was checked against twice as many.
    const double perCell = 1.0 / (double)(widest + 1);
    auto cellOf = [perCell](long long v) { return (long long)((double)v * perCell); };
    if (x1 - x0 >= (1LL << 40) || y1 - y0 >= (1LL << 40)) return false;
    // A column to spare on the right: the neighbours of a row's last cell are empty, not the next
    // row's first.
    const long long nx = cellOf(x1 - x0) + 2, ny = cellOf(y1 - y0) + 1;
    if (nx * ny > 0xFFFFFFFFLL) return false;
    std::vector<std::uint64_t> entries(n);
    for (size_t i = 0; i < n; i++)
    {
        const long long cell = cellOf(boxes[i].top - y0) * nx + cellOf(boxes[i].left - x0);
        entries[i] = (std::uint64_t)cell << 32 | i;
    }
    RadixSortByHigh(entries);
    // The first entry of each occupied cell, and that cell's number, in cell order.
    std::vector<std::uint64_t> cells;
    std::vector<size_t> firsts;
    for (size_t u = 0; u < n; u++)
        if (!u || entries[u] >> 32 != entries[u - 1] >> 32)
        {
            cells.push_back(entries[u] >> 32);
            firsts.push_back(u);
        }
    firsts.push_back(n);
    // Small boxes crowding cells made for larger ones: the covering grid reads fewer pairs.
    long long crowd = 0;
    for (size_t c = 0; c < cells.size(); c++) crowd += (long long)(firsts[c + 1] - firsts[c]) * (long long)(firsts[c + 1] - firsts[c]);
    if (crowd > 8 * (long long)n + 1024) return false;
    auto member = [&entries](size_t u) { return (int)(entries[u] & 0xFFFFFFFF); };
    auto check = [&](size_t u, size_t v) {
        const int i = std::min(member(u), member(v)), j = std::max(member(u), member(v));
        if (j == i + 1 && joined[(size_t)i]) return;
        if (SweepBoxesTouch(boxes[(size_t)i], boxes[(size_t)j])) pairs.emplace_back(i, j);
    };
    // The first cell of the row below that a cell reaches: the cells ascend, and so does it.
    size_t d0 = 0;
    for (size_t c = 0; c < cells.size(); c++)
    {
        const size_t begin = firsts[c], end = firsts[c + 1];
        for (size_t u = begin; u < end; u++)
            for (size_t v = u + 1; v < end; v++) check(u, v);
        // The right neighbour is the next occupied cell when occupied; the three below lie in one
        // run of cell numbers.
        if (c + 1 < cells.size() && cells[c + 1] == cells[c] + 1)
            for (size_t u = begin; u < end; u++)
                for (size_t v = firsts[c + 1]; v < firsts[c + 2]; v++) check(u, v);
        const std::uint64_t below = cells[c] + (std::uint64_t)nx - 1;
        d0 = std::max(d0, c + 1);
        while (d0 < cells.size() && cells[d0] < below) d0++;
        for (size_t d = d0; d < cells.size() && cells[d] <= below + 2; d++)
            for (size_t u = begin; u < end; u++)
                for (size_t v = firsts[d]; v < firsts[d + 1]; v++) check(u, v);
    }
    return true;
}

// The touching pairs (unsorted, the smaller index first) of one set of boxes through runs of
// kChunkRun boxes in a row: an outline's neighbouring pieces follow each other in its list, so the
// boxes of the runs are paired first and only the boxes of touching runs (and of one run) are
// tested against each other, each first against the other run's box. A long outline's runs touch
// little more than their neighbours. False, nothing added, for fewer than 512 boxes, for an
// inverted box (a run's box would not hold it), or when the runs touch too many others: the
// pairings of the boxes themselves take those. A pair (i, i + 1) whose i is set in joined is
// left out, as in CornerPairs.
constexpr size_t kChunkRun = 8;

bool ChunkPairs(const std::vector<SweepBox>& boxes, const std::vector<char>& joined, std::vector<std::pair<int, int>>& pairs)
{
    const size_t n = boxes.size();
    if (n < 512) return false;
    const size_t m = (n + kChunkRun - 1) / kChunkRun;
    std::vector<SweepBox> runs(m);
    for (size_t c = 0; c < m; c++)
    {
        const size_t begin = c * kChunkRun, end = std::min(n, begin + kChunkRun);
        SweepBox run = boxes[begin];
        for (size_t i = begin; i < end; i++)
        {
            const SweepBox& b = boxes[i];
            if (b.left > b.right || b.top > b.bottom) return false;
            run.left = std::min(run.left, b.left);
            run.top = std::min(run.top, b.top);
            run.right = std::max(run.right, b.right);
            run.bottom = std::max(run.bottom, b.bottom);
        }
        run.index = (int)c;
        runs[c] = run;
    }
    // Boxes that touch lie in runs whose boxes touch: the runs' boxes hold theirs.
    std::vector<std::pair<int, int>> runPairs;
    runPairs.reserve(2 * m + 64);
    const std::vector<char> none(m, 0);
    const std::vector<SweepBox> noB;
    if (!CornerPairs(runs, none, runPairs) && !GridPairs(runs, noB, false, runPairs)) SweepPairs(runs, noB, false, runPairs);
    if (runPairs.size() > 2 * m + 64) return false;
    auto test = [&](size_t i, size_t j) {
        if (j == i + 1 && joined[i]) return;
        if (SweepBoxesTouch(boxes[i], boxes[j])) pairs.emplace_back((int)i, (int)j);
    };
    for (size_t c = 0; c < m; c++)
    {
        const size_t end = std::min(n, (c + 1) * kChunkRun);
        for (size_t i = c * kChunkRun; i < end; i++)
            for (size_t j = i + 1; j < end; j++) test(i, j);
    }
    for (const auto& [c, d] : runPairs)
    {
        // c < d: every box of run c comes before those of run d.
        const size_t endC = std::min(n, ((size_t)c + 1) * kChunkRun), endD = std::min(n, ((size_t)d + 1) * kChunkRun);
        for (size_t i = (size_t)c * kChunkRun; i < endC; i++)
        {
            if (!SweepBoxesTouch(boxes[i], runs[(size_t)d])) continue;
            for (size_t j = (size_t)d * kChunkRun; j < endD; j++) test(i, j);
        }
    }
    return true;
}

// Pairs sorted by first index (counting), then by second within each first: list order.
std::vector<std::pair<int, int>> PairsInListOrder(const std::vector<std::pair<int, int>>& pairs, size_t firsts)
{
    // Few pairs among many pieces (an outline whose joints are crossed apart): sorted as they
    // are, without a count per piece. The pairs are distinct, so either way gives one order.
    if (pairs.size() * 16 < firsts)
    {
        std::vector<std::pair<int, int>> sorted(pairs);
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    std::vector<int> starts(firsts + 1, 0);
    for (const auto& pr : pairs) starts[(size_t)pr.first + 1]++;
    for (size_t i = 0; i < firsts; i++) starts[i + 1] += starts[i];
    std::vector<std::pair<int, int>> sorted(pairs.size());
    std::vector<int> fill(starts.begin(), starts.end() - 1);
    for (const auto& pr : pairs) sorted[(size_t)fill[(size_t)pr.first]++] = pr;
    // A piece touches few others: their few partners are put in order in place.
    for (size_t i = 0; i < firsts; i++)
    {
        const int begin = starts[i], end = starts[i + 1];
        if (end - begin > 16)
        {
            std::sort(sorted.begin() + begin, sorted.begin() + end);
            continue;
        }
        for (int u = begin + 1; u < end; u++)
            for (int v = u; v > begin && sorted[(size_t)v] < sorted[(size_t)v - 1]; v--) std::swap(sorted[(size_t)v], sorted[(size_t)v - 1]);
    }
    return sorted;
}

// The pairs of pieces whose boxes touch: between a and b (indexes into each), or, with b null,
// within a (the smaller index first). Sorted, so that they are handled in list order.
std::vector<std::pair<int, int>> TouchingPairs(const std::vector<wqLBC*>& pieceA, const std::vector<wqLBC*>* pieceB)
{
    const std::vector<SweepBox> a = SweepBoxesOf(pieceA);
    const std::vector<SweepBox> b = pieceB ? SweepBoxesOf(*pieceB) : std::vector<SweepBox>();
    const bool two = pieceB != nullptr;
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(2 * (a.size() + b.size()));
    if (!GridPairs(a, b, two, pairs)) SweepPairs(a, b, two, pairs);
    return PairsInListOrder(pairs, a.size());
}

// The touching pairs within a, within b and between a and b, each as TouchingPairs gives them,
// from one pairing of all the boxes together: the pairs are the same, found in one pass. A pair
// of two straight pieces that follow each other in a figure (every joint of an outline) is not
// listed but marked at its first piece in joinedA or joinedB: it is always the first pair of
// that piece in list order, and sorting thousands of them cost more than crossing them.
struct TouchingPairSets
{
    std::vector<std::pair<int, int>> withinA, withinB, across;
    std::vector<char> joinedA, joinedB;
};

// Marks at i when pieces i and i + 1 (of all, the first nA of a) are straight, follow each other
// in one figure of one list, and their boxes touch.
std::vector<char> JoinedLines(const std::vector<wqLBC*>& all, const std::vector<SweepBox>& boxes, size_t nA)
{
    std::vector<char> joined(all.size(), 0);
    for (size_t i = 0; i + 1 < all.size(); i++)
    {
        const wqLBC* x = all[i];
        const wqLBC* y = all[i + 1];
        joined[i] = i + 1 != nA && !(x->m_flags & WQ_FIGURE_LAST) && x->m_pNext == y && x->GetKind() == WQ_KIND_LINE &&
                    y->GetKind() == WQ_KIND_LINE && SweepBoxesTouch(boxes[i], boxes[i + 1]);
    }
    return joined;
}

TouchingPairSets AllTouchingPairs(const std::vector<wqLBC*>& pieceA, const std::vector<wqLBC*>& pieceB)
{
    std::vector<wqLBC*> both(pieceA);
    both.insert(both.end(), pieceB.begin(), pieceB.end());
    const std::vector<SweepBox> boxes = SweepBoxesOf(both);
    const std::vector<SweepBox> none;
    std::vector<char> joined = JoinedLines(both, boxes, pieceA.size());
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(3 * boxes.size());
    if (!ChunkPairs(boxes, joined, pairs) && !CornerPairs(boxes, joined, pairs) && !GridPairs(boxes, none, false, pairs))
        SweepPairs(boxes, none, false, pairs);
    // The smaller index first: a pair across has its piece of a first. One sort of them all into
    // list order: each set, taken from it in turn, is in list order as well.
    const int nA = (int)pieceA.size();
    const std::vector<std::pair<int, int>> sorted = PairsInListOrder(pairs, boxes.size());
    TouchingPairSets sets;
    size_t inA = 0, inB = 0;
    for (const auto& [i, j] : sorted)
    {
        inA += j < nA;
        inB += i >= nA;
    }
    sets.withinA.reserve(inA);
    sets.withinB.reserve(inB);
    sets.across.reserve(sorted.size() - inA - inB);
    for (const auto& [i, j] : sorted)
    {
        // The other pairings list the joints too.
        if (j == i + 1 && joined[(size_t)i]) continue;
        if (j < nA)
            sets.withinA.emplace_back(i, j);
        else if (i >= nA)
            sets.withinB.emplace_back(i - nA, j - nA);
        else
            sets.across.emplace_back(i, j - nA);
    }
    sets.joinedB.assign(joined.begin() + nA, joined.end());
    joined.resize((size_t)nA);
    sets.joinedA = std::move(joined);
    return sets;
}

// A list's crossings with itself through its touching pairs (in list order): a Bézier first
// against itself, then against the later pieces it touches; a piece marked in joined (null: none)
// against the next straight piece before the pairs, where that pair would stand in list order.
void CrossWithin(const std::vector<wqLBC*>& pieces, const std::vector<std::pair<int, int>>& pairs,
                 const std::vector<char>* joined = nullptr)
{
    size_t k = 0;
    for (int i = 0; i < (int)pieces.size(); i++)
    {
        if (pieces[(size_t)i]->GetKind() == WQ_KIND_BEZIER) static_cast<wqBezier*>(pieces[(size_t)i])->SelfIntersect();
        if (joined && (*joined)[(size_t)i]) static_cast<wqLine*>(pieces[(size_t)i])->wqLine::Intersect(pieces[(size_t)i + 1]);
        for (; k < pairs.size() && pairs[k].first == i; k++)
            pieces[(size_t)i]->Intersect(pieces[(size_t)pairs[k].second]);
    }
}
} // namespace

namespace
{
// Bytes per block of pieces: the kernel's blocks, kept between operations.
constexpr size_t kPieceBlock = wqBlocks::kBytes;
} // namespace

wqLbcList::~wqLbcList()
{
    // No piece needs its destructor: the blocks go back without a walk of every piece.
    wqLBC* p = m_nHolding ? m_pFirst : nullptr;
    m_pFirst = m_pLast = m_pFigStart = nullptr;
    while (p)
    {
        wqLBC* next = p->m_pNext;
        if (p->m_inBlock)
        {
            // A long outline's lines mostly hold nothing: no call through the table for them.
            if (!p->HoldsNothing()) p->~wqLBC();
        }
        else
            delete p;
        p = next;
    }
    for (void* block : m_blocks) wqBlocks::Give(block);
}

void wqLbcList::TakePieceBlock()
{
    m_blocks.push_back(wqBlocks::Take());
    m_blockUsed = 0;
}

template <class T, class... Args> T* wqLbcList::MakePiece(Args&&... args)
{
    static_assert(sizeof(T) <= kPieceBlock, "a piece fits a block");
    T* piece = new (AllocatePiece(sizeof(T))) T(std::forward<Args>(args)...);
    piece->m_inBlock = true;
    return piece;
}

// --------------------------------------------------------------------------------- filling

void wqLbcList::Append(wqLBC* piece)
{
    if (!piece) return;
    if (m_pFigStart)
        piece->SetFigure(m_pFigStart->m_figure);
    else
        piece->SetFigure(++m_nFigures);
    piece->SetList(this);
    if (!piece->m_inBlock || !piece->HoldsNothing()) m_nHolding++;
    ChainLinks(m_pFirst, m_pLast).AtTail(piece);
    m_nPieces++;
    if (m_pPool) piece->m_serial = m_pPool->NextSerial();
    if (!m_pFigStart) m_pFigStart = piece;
}

void wqLbcList::AddLine(esSeg* owner, POINT a, POINT b, const Gdiplus::Matrix* m)
{
    const Gdiplus::PointF p = MapLbcPoint(a, m), q = MapLbcPoint(b, m);
    if (p.X == q.X && p.Y == q.Y) return;
    Append(MakePiece<wqLine>(owner, p.X, p.Y, q.X, q.Y));
}

void wqLbcList::AddBezier(esGraphObject* owner, const POINT* four, const Gdiplus::Matrix* m)
{
    if (!four) return;
    Gdiplus::PointF pts[4];
    for (int i = 0; i < 4; i++) pts[i] = MapLbcPoint(four[i], m);
    Append(MakePiece<wqBezier>(owner, pts));
}

void wqLbcList::AddEllipse(esGraphObject* owner, Gdiplus::PointF centre, float rx, float ry)
{
    if (rx == 0 || ry == 0) return;
    Append(MakePiece<wqCircle>(owner, centre.X, centre.Y, rx, ry, 0, 0, 1));
}

void wqLbcList::AddCircle(esGraphObject* owner, Gdiplus::PointF centre, float r, float a0, float a1, int dir)
{
    if (r == 0) return;
    Append(MakePiece<wqCircle>(owner, centre.X, centre.Y, r, r, a0, a1, dir));
}

void wqLbcList::EndFigure(int close)
{
    wqLBC* start = m_pFigStart;
    if (!start) return;
    m_pFigStart = nullptr;
    wqLBC* last = m_pLast;
    start->m_flags |= WQ_FIGURE_FIRST;
    last->m_flags |= WQ_FIGURE_LAST;
    size_t pieces = 1;
    for (wqLBC* p = start->m_pNext; p && p != last->m_pNext; p = p->m_pNext)
    {
        p->JoinTo(p->m_pPrev);
        pieces++;
    }
    // Each piece adds its two end points, and crossings add more: room for some of them too,
    // or the first crossing would copy every registered point.
    if (m_pPool) m_pPool->Reserve(2 * pieces + pieces / 4 + 16);
    // A piece alone is not joined to itself: a line would collapse onto its end.
    if (close && start != last) start->JoinTo(last);
    for (wqLBC* p = start; p && p != last->m_pNext; p = p->m_pNext)
    {
        // A line's normal waits for a crossing that needs it.
        if (p->GetKind() == WQ_KIND_LINE)
        {
            static_cast<wqLine*>(p)->SetUpInFigure();
        }
        else
        {
            p->Recalc();
            p->AddEndPoints();
        }
        if (!m_pPool && p != start && p->m_pPrev->m_pLastPtt && p->m_pFirstPtt)
            p->m_pPrev->m_pLastPtt->JoinRing(p->m_pFirstPtt);
    }
    if (close)
    {
        if (!m_pPool && last->m_pLastPtt && start->m_pFirstPtt) last->m_pLastPtt->JoinRing(start->m_pFirstPtt);
        last->MarkClosed(start);
    }
}

void wqLbcList::CloseFigures()
{
    wqLBC* first = nullptr;
    for (wqLBC* p = m_pFirst; p; p = p->m_pNext)
    {
        if (p->m_flags & WQ_FIGURE_FIRST) first = p;
        if (p->m_flags & WQ_FIGURE_LAST) p->MarkClosed(first);
    }
}

// ---------------------------------------------------------------------------- pool and points

int wqLbcList::SetJoinRings(int join)
{
    if (!m_pPool) return 1;
    const int was = m_pPool->m_joinRings;
    m_pPool->m_joinRings = join;
    return was;
}

int wqLbcList::RegisterPoint(wqPtt* p)
{
    if (!m_pPool || !p) return 0;
    m_pPool->Add(p);
    return 1;
}

// ---------------------------------------------------------------------------- queries and passes

wqLBC* wqLbcList::FindNearest(Gdiplus::PointF pt, double* t, double limit) const
{
    wqLBC* best = nullptr;
    double bestDistance = limit * limit;
    for (wqLBC* p = m_pFirst; p; p = p->m_pNext)
    {
        wqPoint w;
        const double d = p->GetNearest(pt.X, pt.Y, &w);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = p;
            if (t) *t = w.m_t;
        }
    }
    return best;
}

void wqLbcList::IntersectSelf()
{
    const std::vector<wqLBC*> pieces = PiecesOf(m_pFirst, m_nPieces);
    CrossWithin(pieces, TouchingPairs(pieces, nullptr));
}

void wqLbcList::IntersectBoth(wqLbcList& other)
{
    // Crossing adds points, never pieces, and leaves every box as it is: the pairs found once
    // hold for all three passes.
    const std::vector<wqLBC*> mine = PiecesOf(m_pFirst, m_nPieces);
    const std::vector<wqLBC*> theirs = PiecesOf(other.m_pFirst, other.m_nPieces);
    const TouchingPairSets sets = AllTouchingPairs(mine, theirs);
    CrossWithin(mine, sets.withinA, &sets.joinedA);
    MarkOverlapsSelf();
    CrossWithin(theirs, sets.withinB, &sets.joinedB);
    other.MarkOverlapsSelf();
    for (const auto& [i, j] : sets.across) mine[(size_t)i]->Intersect(theirs[(size_t)j]);
}

void wqLbcList::IntersectWith(wqLbcList& other)
{
    const std::vector<wqLBC*> mine = PiecesOf(m_pFirst, m_nPieces);
    const std::vector<wqLBC*> theirs = PiecesOf(other.m_pFirst, other.m_nPieces);
    for (const auto& [i, j] : TouchingPairs(mine, &theirs)) mine[(size_t)i]->Intersect(theirs[(size_t)j]);
}

void wqLbcList::MarkOverlapsSelf()
{
    for (wqLBC* p = m_pFirst; p; p = p->m_pNext) MarkSelfDuplicates(p);
}

void wqLbcList::MarkOverlapsOther()
{
    for (wqLBC* p = m_pFirst; p; p = p->m_pNext) MarkSharedEdges(p);
}

int wqLbcList::CountInside(const wqPtt* edge) const
{
    return CountInsideFrom(m_pFirst, edge);
}

namespace
{
int EdgeProbe(const wqPtt* edge, POINT* probe, int* horizontal);

// The parities of the edges' counts, each carried over from the edge counted or carried before
// when the index proves them equal: a box clear of every chord the count reads holds both
// probes, and so the way between them, which crosses no chord. A long outline crosses the
// other one in few places, and most of its edges then need no ray. The box tried first is that
// of the two edges' straight pieces, which hold their probes: most edges are carried without
// finding their probes at all; the probes' own box is tried when that one is not clear.
class ParityCarrier
{
public:
    explicit ParityCarrier(const wqRayIndex* index) : m_index(index) {}
    // The parity of the edge that starts at p, or -1 when it must be counted; Take it after.
    int Carried(const wqPtt* p)
    {
        m_edge = p;
        m_haveProbe = 0;
        m_box = nullptr;
        if (!m_index || m_parity < 0) return -1;
        const wqLBC* k = p->m_pPiece;
        if (k && k->GetKind() == WQ_KIND_LINE && HoldsItsProbes(static_cast<const wqLine*>(k)))
        {
            m_box = &k->m_box;
            if (m_lastBox)
            {
                const zRect& a = *m_box;
                const zRect& b = *m_lastBox;
                if (m_index->IsClear((long long)std::min(a.left, b.left) - 1, (long long)std::min(a.top, b.top) - 1,
                                     (long long)std::max(a.right, b.right) + 1, (long long)std::max(a.bottom, b.bottom) + 1))
                    return m_parity;
            }
        }
        int horizontal = 0;
        if (!EdgeProbe(p, &m_probe, &horizontal)) return -1;
        m_haveProbe = 1;
        if (!m_lastHaveProbe)
        {
            if (!m_last || !EdgeProbe(m_last, &m_lastProbe, &horizontal)) return -1;
            m_lastHaveProbe = 1;
        }
        const long long x0 = (long long)std::min(m_lastProbe.x, m_probe.x) - 1, x1 = (long long)std::max(m_lastProbe.x, m_probe.x) + 1;
        const long long y0 = (long long)std::min(m_lastProbe.y, m_probe.y) - 1, y1 = (long long)std::max(m_lastProbe.y, m_probe.y) + 1;
        return m_index->IsClear(x0, y0, x1, y1) ? m_parity : -1;
    }
    void Take(int parity)
    {
        m_parity = m_index ? parity : -1;
        m_last = m_edge;
        m_lastHaveProbe = m_haveProbe;
        m_lastProbe = m_probe;
        m_lastBox = m_box;
    }

private:
    // A straight piece's box holds the probe of each of its edges: the probe lies between its
    // finite ends, and rounding keeps the order. Ends that are not finite take the probes' box.
    static bool HoldsItsProbes(const wqLine* line)
    {
        return std::isfinite(line->m_p1.X) && std::isfinite(line->m_p1.Y) && std::isfinite(line->m_p2.X) &&
               std::isfinite(line->m_p2.Y);
    }

    const wqRayIndex* m_index;
    int m_parity = -1;
    // The edge being asked about and the one taken before, each with its probe once found and
    // the box of its straight piece (null for another kind of piece).
    const wqPtt* m_edge = nullptr;
    const wqPtt* m_last = nullptr;
    int m_haveProbe = 0, m_lastHaveProbe = 0;
    POINT m_probe{0, 0}, m_lastProbe{0, 0};
    const zRect* m_box = nullptr;
    const zRect* m_lastBox = nullptr;
};
} // namespace

short wqLbcList::Classify(wqLbcList& other, int inside, int sharedMode)
{
    // Built once: a count over the whole other list per edge would make this quadratic. A few
    // edges against a long list (an eraser's footprint against its area) count along the list
    // instead: building the index would cost more than all their counts.
    // The other list's pieces are counted, and this list's edges only until they outnumber a
    // sixteenth of them: the same answer with a walk of far fewer points.
    // The other list's count, not a walk of it: only the choice of the way hangs on it.
    size_t edges = 0;
    const size_t theirs = other.m_nPieces;
    for (wqLBC* piece = m_pFirst; piece && edges * 16 <= theirs; piece = piece->m_pNext)
        for (wqPtt* p = piece->m_pFirstPtt; p && p->m_pNext && edges * 16 <= theirs; p = p->m_pNext) edges++;
    const bool direct = edges * 16 <= theirs;
    wqRayIndex index(direct ? nullptr : other.m_pFirst, other.m_nPieces);
    ParityCarrier carrier(!direct && index.PrepareClearance() ? &index : nullptr);
    short result = 0;
    for (wqLBC* piece = m_pFirst; piece; piece = piece->m_pNext)
    {
        for (wqPtt* p = piece->m_pFirstPtt; p && p->m_pNext; p = p->m_pNext)
        {
            // Both ends joined into one ring: the edge has shrunk to a point and bounds nothing.
            if (p->InRing(p->m_pNext))
            {
                p->SetEdgeState(0x80);
                continue;
            }
            const int d = p->m_flags & 0x03;
            int keep = d == sharedMode;
            if (!d)
            {
                int parity = carrier.Carried(p);
                if (parity < 0) parity = (direct ? CountInsideFrom(other.m_pFirst, p) : index.CountInside(p)) % 2;
                carrier.Take(parity);
                keep = (parity == 1) == (inside != 0);
            }
            p->SetEdgeState(keep ? 0x10 : 0x80);
            result |= keep ? 1 : 2;
        }
    }
    return result;
}

int wqLbcList::WalkKeptRuns(const std::function<void(esSegList*)>& sink)
{
    wqRunBuilder builder;
    for (wqLBC* piece = m_pFirst; piece; piece = piece->m_pNext)
    {
        for (wqPtt* p = piece->m_pFirstPtt; p; p = p->m_pNext)
        {
            if (!(p->m_flags & 0x1010)) continue;
            p->ConsumeWalkedChain([&](wqPtt* from, wqPtt* to) {
                if (esSegList* done = builder.AddRun(from, to, 1)) sink(done);
            });
            if (!builder.IsEmpty()) return 0;
        }
    }
    return 1;
}

void wqLbcList::WalkKeptStretches(const std::function<void(esSegList*)>& sink)
{
    for (wqLBC* piece = m_pFirst; piece; piece = piece->m_pNext)
    {
        wqRunBuilder builder;
        for (wqPtt* p = piece->m_pFirstPtt; p; p = p->m_pNext)
        {
            if (!(p->m_flags & 0x1010)) continue;
            p->ConsumeWalked([&](wqPtt* from, wqPtt* to) {
                if (esSegList* done = builder.AddRun(from, to, 0)) sink(done);
            });
        }
        if (esSegList* rest = builder.Finish(0)) sink(rest);
    }
}

int wqLbcList::BuildRuns(esShapePath* path)
{
    return WalkKeptRuns([path](esSegList* list) { path->AddSegListEx(list); });
}

esShapePath* wqLbcList::CutToPath(wqLbcList& cutter)
{
    IntersectWith(cutter);
    MarkOverlapsOther();
    const short kept = Classify(cutter, 0, 0);
    if (kept == 1) return nullptr;
    esShapePath* path = new esShapePath();
    if (kept & 1)
    {
        path->OpenCanvas(nullptr);
        WalkKeptStretches([path](esSegList* list) { path->AddSegListEx(list); });
    }
    return path;
}

int wqLbcList::IsCutBy(wqLbcList& cutter)
{
    IntersectWith(cutter);
    MarkOverlapsOther();
    return Classify(cutter, 0, 0) != 1 ? 1 : 0;
}

namespace
{
// The probe of the edge that starts at edge (the middle of the edge) and the direction of its
// ray; 0 without an edge.
int EdgeProbe(const wqPtt* edge, POINT* probe, int* horizontal)
{
    if (!edge || !edge->m_pNext || !edge->m_pPiece) return 0;
    const wqLBC* k = edge->m_pPiece;
    const double mid = (edge->m_t + edge->m_pNext->m_t) / 2;
    Gdiplus::PointF m;
    // A ray along a nearly horizontal edge would run inside it: such an edge is probed upwards.
    // A straight piece's answers without the calls through the table.
    if (k->GetKind() == WQ_KIND_LINE)
    {
        const wqLine* line = static_cast<const wqLine*>(k);
        line->wqLine::GetPoint(&m, mid);
        *horizontal = !line->wqLine::IsFlatAt(mid);
    }
    else
    {
        k->GetPoint(&m, mid);
        *horizontal = !k->IsFlatAt(mid);
    }
    *probe = ptftopt(m);
    return 1;
}
} // namespace

int CountInsideFrom(const wqLBC* first, const wqPtt* edge)
{
    POINT probe;
    int horizontal = 0;
    if (!first || !EdgeProbe(edge, &probe, &horizontal)) return 0;
    return CountCrossingsAt(first, edge, probe, horizontal);
}

namespace
{
// 1 when the straight piece x cannot meet the ray from probe (towards smaller x when
// horizontal, else smaller y): its box lies wholly beyond one side of the ray or wholly ahead of
// the probe, with room for the start it is counted from (the previous piece's end, ringed with
// its own start, so within a few units of it). Most pieces of a long outline are such; the box
// alone decides, without reaching for the piece's points.
int BoxMissesRay(const zRect& box, const POINT& probe, int horizontal)
{
    const long long px = horizontal ? probe.x : probe.y, py = horizontal ? probe.y : probe.x;
    const long long lo = horizontal ? box.top : box.left, hi = horizontal ? box.bottom : box.right;
    const long long ahead = horizontal ? box.left : box.top;
    return hi < py - 8 || lo > py + 8 || ahead > px + 8;
}

int LineMissesRay(const wqLBC* x, const POINT& probe, int horizontal)
{
    return x->GetKind() == WQ_KIND_LINE && BoxMissesRay(x->m_box, probe, horizontal);
}
} // namespace

int CountCrossingsAt(const wqLBC* first, const wqPtt* owner, POINT probe, int horizontal)
{
    int a = 0, b = 0;
    wqForEachRayPiece(first, [&](wqLBC* x, const wqLBC* from) {
        if (LineMissesRay(x, probe, horizontal)) return;
        // The start is the end of the piece before, read only when the piece is counted.
        POINT start, end;
        from->GetEndPoint(&start);
        x->CountCrossings(&end, owner, &probe, &start, &a, &b, horizontal);
    });
    return std::min(a, b);
}

// ------------------------------------------------------------------------------ ray index

wqRayIndex::wqRayIndex(const wqLBC* first, size_t pieces)
{
    auto add = [this](wqLBC* x, const wqLBC* from) {
        if (x->GetKind() != WQ_KIND_LINE) m_curved.push_back((int)m_entries.size());
        // Filled where it lies: an entry put together on the stack and copied in stalled on
        // reading back what was just written in parts.
        Entry& e = m_entries.emplace_back();
        e.piece = x;
        e.from = from;
        e.box = x->m_box;
        e.line = x->GetKind() == WQ_KIND_LINE;
        e.start = e.end = POINT{0, 0};
        if (e.line)
        {
            // The end points' rounded positions read here, as GetEndPoint gives them.
            auto endOf = [](const wqLBC* piece, POINT* out) {
                if (piece->m_pLastPtt)
                    *out = POINT{piece->m_pLastPtt->m_x, piece->m_pLastPtt->m_y};
                else
                    piece->GetEndPoint(out);
            };
            endOf(from, &e.start);
            endOf(x, &e.end);
        }
    };
    if (!pieces)
        for (const wqLBC* x = first; x; x = x->m_pNext) pieces++;
    m_entries.reserve(pieces);
    // The figures in the order and with the starts that CountCrossingsAt gives them.
    wqForEachRayPiece(first, add);
    // The bands are built when a count first needs them: carried parities leave most of them
    // unused.
}

void wqRayIndex::Bands::Build(const std::vector<Entry>& entries, int horizontal, bool coarser)
{
    coarse = coarser;
    // Each straight piece's reach across the ray: its box (either way round) widened by the
    // margin LineMissesRay allows, so that no piece it would count is left out of a band. The
    // reaches are kept side by side; each pass below reads only them.
    thread_local std::vector<Reach> stock;
    std::vector<Reach> reach;
    reach.swap(stock);
    reach.clear();
    reach.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); i++)
    {
        if (!entries[i].line) continue;
        const zRect& box = entries[i].box;
        const long long a = horizontal ? box.top : box.left, b = horizontal ? box.bottom : box.right;
        const Reach r{std::min(a, b) - 8, std::max(a, b) + 8, (int)i};
        low = reach.empty() ? r.lo : std::min(low, r.lo);
        high = reach.empty() ? r.hi : std::max(high, r.hi);
        reach.push_back(r);
    }
    const long long lines = (long long)reach.size();
    auto giveBack = [&reach] {
        wqBlocks::TrimKept(reach);
        reach.swap(stock);
    };
    if (!lines)
    {
        giveBack();
        return;
    }
    const long long span = high - low + 1;
    // About one band per piece (coarse: per eight), fewer when long pieces would fill too many
    // bands. Every reach is at least 17 high: bands much lower than that would only list each
    // piece many times.
    long long total = 0;
    const long long most = coarser ? std::max<long long>(1, lines / 8) : lines;
    for (long long count = std::clamp<long long>(span / 16, 1, most);; count = count / 2)
    {
        // A power of two: the bands are found by shifts, not divisions.
        const long long wanted = std::max<long long>(1, (span + count - 1) / count);
        shift = 0;
        while ((1LL << shift) < wanted) shift++;
        height = 1LL << shift;
        total = 0;
        for (const Reach& r : reach) total += ((r.hi - low) >> shift) - ((r.lo - low) >> shift) + 1;
        if (count <= 1 || total <= 8 * lines + 64) break;
    }
    const long long bands = (span + height - 1) / height;
    // Each band's count, then its end; the filling below, from each band's end backwards with
    // the reaches taken last to first, leaves its start there and its entries in entry order.
    starts.assign((size_t)bands + 1, 0);
    for (const Reach& r : reach)
        for (long long k = (r.lo - low) >> shift, k1 = (r.hi - low) >> shift; k <= k1; k++) starts[(size_t)k]++;
    for (size_t k = 1; k < (size_t)bands; k++) starts[k] += starts[k - 1];
    starts[(size_t)bands] = (int)total;
    items.resize((size_t)total);
    for (size_t u = reach.size(); u-- > 0;)
    {
        const Reach& r = reach[u];
        for (long long k = (r.lo - low) >> shift, k1 = (r.hi - low) >> shift; k <= k1; k++) items[(size_t)--starts[(size_t)k]] = r.entry;
    }
    giveBack();
}

long long wqRayIndex::Bands::BandOf(long long v) const
{
    if (high < low || v < low || v > high) return -1;
    return (v - low) >> shift;
}

int wqRayIndex::CountAt(const wqPtt* owner, POINT probe, int horizontal) const
{
    int a = 0, b = 0;
    POINT start, end;
    auto count = [&](const Entry& e) {
        // A straight piece counts its chord (wqLine::CountCrossings), from the ends read once.
        if (e.line)
        {
            if (!owner || owner->m_pPiece != e.piece) wqLBC::CountChord(&probe, e.start, e.end, &a, &b, horizontal);
            return;
        }
        e.from->GetEndPoint(&start);
        e.piece->CountCrossings(&end, owner, &probe, &start, &a, &b, horizontal);
    };
    Bands& bands = horizontal ? m_rows : m_columns;
    if (!bands.built)
    {
        bands.Build(m_entries, horizontal, true);
        bands.built = true;
    }
    else if (bands.coarse && ++bands.counts * 16 > m_entries.size())
        bands.Build(m_entries, horizontal, false);
    const long long k = bands.BandOf(horizontal ? probe.y : probe.x);
    if (k >= 0)
        for (int i = bands.starts[(size_t)k]; i < bands.starts[(size_t)k + 1]; i++)
        {
            const Entry& e = m_entries[(size_t)bands.items[(size_t)i]];
            if (!e.line || !BoxMissesRay(e.box, probe, horizontal)) count(e);
        }
    for (int i : m_curved) count(m_entries[(size_t)i]);
    return std::min(a, b);
}

int wqRayIndex::CountInside(const wqPtt* edge) const
{
    POINT probe;
    int horizontal = 0;
    if (m_entries.empty() || !EdgeProbe(edge, &probe, &horizontal)) return 0;
    return CountAt(edge, probe, horizontal);
}

bool wqRayIndex::PrepareClearance()
{
    // Only straight chords held within their pieces' boxes and the count's margin: then every
    // chord that meets a ray is counted, and the count's parity is the side of the chords'
    // closed outline that the probe lies on.
    if (!m_curved.empty() || m_entries.empty()) return false;
    long long x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    for (const Entry& e : m_entries)
    {
        const zRect& b = e.box;
        for (const POINT& q : {e.start, e.end})
            if (q.x < (long long)b.left - 8 || q.x > (long long)b.right + 8 || q.y < (long long)b.top - 8 ||
                q.y > (long long)b.bottom + 8)
                return false;
        const long long l = std::min(e.start.x, e.end.x) - 2, r = std::max(e.start.x, e.end.x) + 2;
        const long long t = std::min(e.start.y, e.end.y) - 2, d = std::max(e.start.y, e.end.y) + 2;
        x0 = x1 < x0 ? l : std::min(x0, l);
        y0 = y1 < y0 ? t : std::min(y0, t);
        x1 = std::max(x1, r);
        y1 = std::max(y1, d);
    }
    m_clearX0 = x0;
    m_clearY0 = y0;
    // Cells of a power of two, about four per chord; coarser while the chords mark too many.
    const long long n = (long long)m_entries.size();
    for (m_clearShift = 0; m_clearShift < 40; m_clearShift++)
    {
        m_clearX = ((x1 - x0) >> m_clearShift) + 1;
        m_clearY = ((y1 - y0) >> m_clearShift) + 1;
        if (m_clearX * m_clearY <= 4 * n + 1024 && MarkClearance(16 * n + 4096)) return true;
    }
    m_clearCells.clear();
    return false;
}

bool wqRayIndex::MarkClearance(long long most)
{
    m_clearCells.assign((size_t)(m_clearX * m_clearY), 0);
    long long marks = 0;
    for (const Entry& e : m_entries)
    {
        const long long cx0 = (std::min(e.start.x, e.end.x) - 2 - m_clearX0) >> m_clearShift;
        const long long cx1 = (std::max(e.start.x, e.end.x) + 2 - m_clearX0) >> m_clearShift;
        const long long cy0 = (std::min(e.start.y, e.end.y) - 2 - m_clearY0) >> m_clearShift;
        const long long cy1 = (std::max(e.start.y, e.end.y) + 2 - m_clearY0) >> m_clearShift;
        marks += (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
        if (marks > most) return false;
        for (long long cy = cy0; cy <= cy1; cy++)
            for (long long cx = cx0; cx <= cx1; cx++) m_clearCells[(size_t)(cy * m_clearX + cx)] = 1;
    }
    return true;
}

// ------------------------------------------------------------------------------ own pool

wqLbcListEx::wqLbcListEx() : wqLbcList(new wqPttPool()) {}

wqLbcListEx::~wqLbcListEx()
{
    // The points go before the pieces that link them.
    m_pPool->Clear();
    delete m_pPool;
    m_pPool = nullptr;
}
