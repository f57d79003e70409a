// Intersection points, their rings and edge states, and the pool that joins them.
#include "base/znocopy.h"
#include "document/geometry/wqpoint.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <new>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/geometry/wqblocks.h"
#include "document/geometry/wqlbc.h"

Gdiplus::PointF wqPoint::SetPoint(Gdiplus::PointF p)
{
    X = p.X;
    Y = p.Y;
    return *this;
}

namespace
{
std::atomic<long> g_livePorts{0};
} // namespace

wqPttPorts::wqPttPorts()
{
    for (WORD i = 0; i < 4; i++) m_ports[i].m_index = i;
    g_livePorts.fetch_add(1, std::memory_order_relaxed);
}

wqPttPorts::~wqPttPorts()
{
    g_livePorts.fetch_sub(1, std::memory_order_relaxed);
}

long wqPttPorts::Live()
{
    return g_livePorts.load(std::memory_order_relaxed);
}

// ------------------------------------------------------------------------------------ points

wqPtt::~wqPtt()
{
    delete m_pPorts;
}

void wqPtt::RingCentroid(Gdiplus::PointF* out) const
{
    double sx = 0, sy = 0;
    int n = 0;
    const wqPtt* r = this;
    do
    {
        sx += r->X;
        sy += r->Y;
        n++;
        r = r->m_pRing;
    } while (r && r != this);
    *out = Gdiplus::PointF((float)(sx / n), (float)(sy / n));
}

int wqPtt::RingSpansLists() const
{
    const wqLbcList* mine = m_pPiece ? m_pPiece->m_pList : nullptr;
    for (const wqPtt* r = m_pRing; r && r != this; r = r->m_pRing)
    {
        const wqLbcList* theirs = r->m_pPiece ? r->m_pPiece->m_pList : nullptr;
        if (theirs != mine) return 1;
    }
    return 0;
}

void wqPtt::EdgeMidPoint(Gdiplus::PointF* out) const
{
    if (m_pNext && m_pPiece)
        m_pPiece->GetPoint(out, (m_t + m_pNext->m_t) / 2);
    else
        *out = Gdiplus::PointF(X, Y);
}

// ------------------------------------------------------------------------------- edge states

int wqPtt::IsForwardOpen(WORD bits) const
{
    return m_pNext && !(m_flags & (bits | 0x08));
}

int wqPtt::IsBackwardOpen(WORD bits) const
{
    return m_pPrev && !(m_flags & (bits | 0x0800));
}

int wqPtt::HasLiveForwardEdge() const
{
    return m_pNext && !(m_flags & 0x88);
}

int wqPtt::CanGoForward(WORD bits, const wqPtt* target) const
{
    if ((m_flags & 0x88) || !m_pNext || (m_flags & bits) || (m_pNext->m_flags & (WORD)(bits << 8))) return 0;
    return !target || target->InRing(m_pNext) || !(m_pNext->m_flags & 0x404);
}

int wqPtt::CanGoBackward(WORD bits, const wqPtt* target) const
{
    if ((m_flags & 0x8800) || !m_pPrev || (m_flags & bits) || (m_pPrev->m_flags & (bits >> 8))) return 0;
    return !target || target->InRing(m_pPrev) || !(m_pPrev->m_flags & 0x404);
}

void wqPtt::MarkRingVisited()
{
    wqPtt* r = this;
    do
    {
        r->m_flags |= 0x404;
        r = r->m_pRing;
    } while (r && r != this);
}

// ------------------------------------------------------------------------ moving along figures

namespace
{
// The first and the last piece of the figure that holds piece; null on a broken list.
wqLBC* FigureFirstPiece(wqLBC* piece)
{
    while (piece && !(piece->m_flags & WQ_FIGURE_FIRST)) piece = piece->m_pPrev;
    return piece;
}

wqLBC* FigureLastPiece(wqLBC* piece)
{
    while (piece && !(piece->m_flags & WQ_FIGURE_LAST)) piece = piece->m_pNext;
    return piece;
}

// The piece after piece in its figure: round to the first piece at the figure's end when the
// figure is closed (or closedOnly is 0); null at an open figure's end.
wqLBC* FollowingPiece(wqLBC* piece, int closedOnly)
{
    if (!(piece->m_flags & WQ_FIGURE_LAST)) return piece->m_pNext;
    if (closedOnly && !(piece->m_flags & WQ_FIGURE_CLOSED)) return nullptr;
    return FigureFirstPiece(piece);
}

wqLBC* PrecedingPiece(wqLBC* piece, int closedOnly)
{
    if (!(piece->m_flags & WQ_FIGURE_FIRST)) return piece->m_pPrev;
    if (closedOnly && !(piece->m_flags & WQ_FIGURE_CLOSED)) return nullptr;
    return FigureLastPiece(piece);
}

// One step along the outline, forwards or backwards (the mirror: previous points, the figure's
// last piece, the preceding piece).
wqPtt* StepAlong(const wqPtt* p, int forward)
{
    if (!p) return nullptr;
    auto beyond = [forward](const wqPtt* q) { return forward ? q->m_pNext : q->m_pPrev; };
    auto entry = [forward](const wqLBC* piece) { return forward ? piece->m_pFirstPtt : piece->m_pLastPtt; };
    const WORD figureEnd = forward ? WQ_FIGURE_LAST : WQ_FIGURE_FIRST;
    const wqLBC* start = p->m_pPiece;
    // Each piece is entered at most once and the figure is rounded at most once: a closed
    // figure whose pieces carry no further point ends the walk instead of circling it.
    int wrapped = 0;
    for (;;)
    {
        if (wqPtt* q = beyond(p)) return q;
        wqLBC* piece = p->m_pPiece;
        if (!piece) return nullptr;
        if ((piece->m_flags & figureEnd) && wrapped++) return nullptr;
        wqLBC* next = forward ? FollowingPiece(piece, 1) : PrecedingPiece(piece, 1);
        if (!next || !entry(next)) return nullptr;
        p = entry(next);
        if (next == start) return beyond(p);
    }
}

wqPtt* StepOnRing(const wqPtt* p, int closedOnly, int forward)
{
    if (!p) return nullptr;
    if (forward ? p->m_pNext : p->m_pPrev) return const_cast<wqPtt*>(p);
    if (!p->m_pRing || !p->m_pPiece) return nullptr;
    wqLBC* next = forward ? FollowingPiece(p->m_pPiece, closedOnly) : PrecedingPiece(p->m_pPiece, closedOnly);
    wqPtt* q = next ? (forward ? next->m_pFirstPtt : next->m_pLastPtt) : nullptr;
    return q && p->InRing(q) ? q : nullptr;
}
} // namespace

wqPtt* wqPtt::NextAlong(const wqPtt* p)
{
    return StepAlong(p, 1);
}

wqPtt* wqPtt::PrevAlong(const wqPtt* p)
{
    return StepAlong(p, 0);
}

wqPtt* wqPtt::NextOnRing(const wqPtt* p, int closedOnly)
{
    return StepOnRing(p, closedOnly, 1);
}

wqPtt* wqPtt::PrevOnRing(const wqPtt* p, int closedOnly)
{
    return StepOnRing(p, closedOnly, 0);
}

int wqPtt::IsNearRow(const POINT* probe) const
{
    return std::llabs((long long)m_y - probe->y) < 5;
}

int wqPtt::IsLeftOf(const POINT* probe) const
{
    return m_x < probe->x;
}

// -------------------------------------------------------------------------------------- pool

wqPttPool::~wqPttPool()
{
    Clear();
}

namespace
{
// The registration arrays of a finished pool, kept per thread for the next one: a long outline's
// arrays are megabytes, whose pages would fault in anew for every operation. Arrays beyond a
// few megabytes go back to the system.
thread_local bool t_sparesGone = false;
// The generation of the thread's newest cell table (see CellSlot).
thread_local std::uint32_t t_slotGeneration = 0;

struct SpareArrays
{
    SpareArrays() = default;
    Z_NO_COPY(SpareArrays);
    ~SpareArrays() { t_sparesGone = true; }
    std::vector<wqPtt*> points;
    std::vector<wqPttPool::CellEntry> cells;
    std::vector<wqPttPool::CellSlot> slots;
};

// Null once the thread's spares are gone (a pool destroyed at the thread's very end).
SpareArrays* Spares()
{
    if (t_sparesGone) return nullptr;
    thread_local SpareArrays spares;
    return &spares;
}

// The larger of an array and its spare stays as the spare, emptied unless kept whole; one too
// large is freed.
template <class T> void KeepLarger(std::vector<T>& mine, std::vector<T>& spare, bool whole = false)
{
    if (!whole) mine.clear();
    if (mine.capacity() > spare.capacity()) mine.swap(spare);
    wqBlocks::TrimKept(spare);
    std::vector<T>().swap(mine);
}
} // namespace

void wqPttPool::GrowSlots(size_t cells)
{
    size_t size = 64;
    int shift = 58;
    while (size < 2 * cells)
    {
        size *= 2;
        shift--;
    }
    if (size <= m_tableSize) return;
    std::vector<CellSlot> old;
    old.swap(m_slots);
    const size_t oldSize = m_tableSize;
    const std::uint32_t oldGeneration = m_slotGeneration;
    // A first table takes the last pool's storage as it stands: a new generation frees every
    // slot of it without a write (clearing it was a tenth of a small combination's memory
    // traffic). Should the generations wrap around, it is cleared once.
    if (!oldSize)
        if (SpareArrays* spares = Spares()) m_slots.swap(spares->slots);
    m_slotGeneration = ++t_slotGeneration;
    if (m_slotGeneration == 0)
    {
        m_slotGeneration = t_slotGeneration = 1;
        m_slots.clear();
    }
    if (m_slots.size() < size) m_slots.resize(size, CellSlot{0, 0, 0});
    // A table taken over is cleared once from end to end before its slots are read at random:
    // left since the thread's last operation it is mostly out of the caches, and a sweep brings
    // it back at a fraction of what a miss per slot read costs.
    if (!oldSize) std::fill_n(m_slots.begin(), size, CellSlot{0, 0, 0});
    m_tableSize = size;
    m_slotShift = shift;
    for (size_t i = 0; i < oldSize; i++)
    {
        CellSlot c = old[i];
        if (c.generation != oldGeneration || !c.newest) continue;
        c.generation = m_slotGeneration;
        m_slots[SlotOf(c.key)] = c;
    }
}

void wqPttPool::Reserve(size_t more)
{
    const size_t points = m_points.size() + more;
    // A first reservation takes the last pool's arrays.
    if (m_points.empty() && m_points.capacity() < points)
        if (SpareArrays* spares = Spares())
        {
            m_points.swap(spares->points);
            m_cells.swap(spares->cells);
            m_points.clear();
            m_cells.clear();
        }
    m_points.reserve(points);
    m_cells.reserve(points);
    // Cells for a quarter of them (for half with the first figure, so that a second one of about
    // its size needs no new table): a piece's start mostly stands in for the previous piece's end
    // and takes no cell of its own, and Enter grows the table as it fills. A table made for every
    // point was twice the size an outline fills, and every slot of it is read at random.
    GrowSlots(m_cellCount + (m_tableSize ? (more + 3) / 4 : (more + 1) / 2));
}

void wqPttPool::TakeBlock()
{
    m_blocks.push_back(wqBlocks::Take());
    m_blockUsed = 0;
}

void wqPttPool::Add(wqPtt* p)
{
    if (!p) return;
    m_heap.push_back(p);
    RegisterAt(p, ptftopt(Gdiplus::PointF(p->X, p->Y)));
}

void wqPttPool::RegisterFar(wqPtt* p, POINT r)
{
    p->m_pPoolNext = m_pFirst;
    m_pFirst = p;
    const int index = Enter(p, r);
    if (m_joinRings) JoinNearest(p, r, index);
}

int wqPttPool::Enter(wqPtt* p, POINT r)
{
    if (2 * (m_cellCount + 1) > m_tableSize) GrowSlots(2 * (m_cellCount + 1));
    const std::uint64_t key = CellKey((std::int64_t)r.x >> kCellShift, (std::int64_t)r.y >> kCellShift);
    CellSlot& slot = m_slots[SlotOf(key)];
    if (!IsLive(slot))
    {
        slot = CellSlot{key, 0, m_slotGeneration};
        m_cellCount++;
    }
    const int index = (int)m_points.size();
    m_cells.push_back(CellEntry{Gdiplus::PointF(p->X, p->Y), slot.newest - 1});
    slot.newest = index + 1;
    m_points.push_back(p);
    return index;
}

void wqPttPool::JoinNearest(wqPtt* p, POINT r, int own)
{
    // Rounded positions of two near points differ by at most 5 per axis, so every candidate
    // lies in p's cell or in the neighbour on the side of the cell's half that p is in.
    const std::int64_t cx = (std::int64_t)r.x >> kCellShift, cy = (std::int64_t)r.y >> kCellShift;
    const LONG size = (LONG)1 << kCellShift, mask = size - 1, ox = r.x & mask, oy = r.y & mask;
    const std::int64_t nx = cx + (ox < size / 2 ? -1 : 1), ny = cy + (oy < size / 2 ? -1 : 1);
    // A neighbour is read only when p's reach of 5 crosses into it: most points lie far
    // enough inside their cell on one axis at least.
    const bool sideX = ox < 5 || ox > mask - 5, sideY = oy < 5 || oy > mask - 5;
    // p itself heads its own cell now: the search starts below it.
    const int heads[4] = {m_cells[(size_t)own].older, sideX ? NewestIn(nx, cy) : -1, sideY ? NewestIn(cx, ny) : -1,
                          sideX && sideY ? NewestIn(nx, ny) : -1};
    // Only a near point can take p (TryJoin refuses any other and changes nothing then): the
    // near ones of each cell are gathered, then tried newest first, as the whole chain's walk
    // would meet them.
    int nearBy[16];
    size_t found = 0;
    for (int head : heads)
        for (int at = head; at >= 0; at = m_cells[(size_t)at].older)
            if (PointsNear(&m_cells[(size_t)at].position, p))
            {
                if (found == 16) return JoinNearestOf(p, heads);
                nearBy[found++] = at;
            }
    int* tried = nearBy;
    if (found > 1) std::sort(tried, tried + found, std::greater<int>());
    for (size_t i = 0; i < found; i++)
        if (m_points[(size_t)tried[i]]->TryJoin(p)) break;
}

void wqPttPool::JoinNearestOf(wqPtt* p, const int* heads)
{
    // A crowded place (more than 16 near points): all of them gathered, then tried newest first.
    std::vector<int> tried;
    for (int h = 0; h < 4; h++)
        for (int at = heads[h]; at >= 0; at = m_cells[(size_t)at].older)
            if (PointsNear(&m_cells[(size_t)at].position, p)) tried.push_back(at);
    std::sort(tried.begin(), tried.end(), std::greater<int>());
    for (int at : tried)
        if (m_points[(size_t)at]->TryJoin(p)) break;
}

void wqPttPool::Clear()
{
    // Everything is forgotten before anything is deleted, so that a second Clear (or the
    // destructor after one) finds nothing to delete.
    m_pFirst = nullptr;
    m_cellCount = 0;
    if (SpareArrays* spares = Spares())
    {
        KeepLarger(m_points, spares->points);
        KeepLarger(m_cells, spares->cells);
        // The cell table is kept with its slots: the next pool frees them by a new generation.
        KeepLarger(m_slots, spares->slots, true);
    }
    m_slots.clear();
    m_tableSize = 0;
    m_points.clear();
    m_cells.clear();
    std::vector<wqPtt*> heap;
    heap.swap(m_heap);
    std::vector<void*> blocks;
    blocks.swap(m_blocks);
    const size_t lastUsed = m_blockUsed;
    m_blockUsed = 0;
    for (wqPtt* p : heap) delete p;
    // The heap's points went first: with no ports left in the process, no point of the blocks
    // holds any, and the blocks go back unread (a Boolean combination makes no ports).
    const bool anyPorts = wqPttPorts::Live() != 0;
    for (size_t b = 0; b < blocks.size(); b++)
    {
        wqPtt* points = static_cast<wqPtt*>(blocks[b]);
        const size_t used = b + 1 == blocks.size() ? lastUsed : kPointsPerBlock;
        // Create makes plain wqPtt, whose destructor only frees the ports: points without ports
        // are left as they lie, not visited once more each.
        for (size_t i = 0; anyPorts && i < used; i++)
            if (points[i].m_pPorts) points[i].wqPtt::~wqPtt();
        wqBlocks::Give(blocks[b]);
    }
}
