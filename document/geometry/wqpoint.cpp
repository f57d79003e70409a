// Intersection points, their rings and edge states, and the pool that joins them.
#include "document/geometry/wqpoint.h"

#include <algorithm>
#include <cmath>
#include "document/core/epgeometry.h"
#include "document/geometry/wqlbc.h"

int PointsNear(const Gdiplus::PointF* a, const Gdiplus::PointF* b)
{
    const float dx = a->X - b->X;
    const float dy = a->Y - b->Y;
    return (double)dx * dx + (double)dy * dy < 20;
}

Gdiplus::PointF wqPoint::SetPoint(Gdiplus::PointF p)
{
    X = p.X;
    Y = p.Y;
    return *this;
}

wqPttPorts::wqPttPorts()
{
    for (WORD i = 0; i < 4; i++) m_ports[i].m_index = i;
}

// ------------------------------------------------------------------------------------ points

wqPtt::wqPtt(wqLBC* piece, Gdiplus::PointF p, double t) : wqPoint(p, t), m_pPiece(piece)
{
    // ptftopt is zFtoL's rounding, held in range for a position that is not a number.
    const POINT r = ptftopt(p);
    m_x = r.x;
    m_y = r.y;
}

wqPtt::~wqPtt()
{
    delete m_pPorts;
}

int wqPtt::Matches(Gdiplus::PointF p, double t) const
{
    if (std::fabs(m_t - t) < 1e-5) return 1;
    if (std::fabs(t - m_t) < 0.1) return PointsNear(this, &p);
    return 0;
}

int wqPtt::InRing(const wqPtt* q) const
{
    if (q == this) return 1;
    for (const wqPtt* r = m_pRing; r && r != this; r = r->m_pRing)
        if (r == q) return 1;
    return 0;
}

void wqPtt::JoinRing(wqPtt* q)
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

int wqPtt::TryJoin(wqPtt* q)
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

void wqPtt::MarkEdge(WORD bits)
{
    m_flags |= bits;
    if (m_pNext) m_pNext->m_flags |= (WORD)(bits << 8);
}

int wqPtt::SetEdgeState(WORD bits)
{
    if (!m_pNext) return 0;
    m_flags &= (WORD)~0x00F0;
    m_pNext->m_flags &= (WORD)~0xF000;
    if (bits) MarkEdge(bits);
    return 1;
}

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

short wqPttPool::NextSerial()
{
    return m_serial++;
}

std::uint64_t wqPttPool::CellKey(std::int64_t cx, std::int64_t cy)
{
    return ((std::uint64_t)(std::uint32_t)cx << 32) | (std::uint32_t)cy;
}

void wqPttPool::Add(wqPtt* p)
{
    if (!p) return;
    // Rounded positions of two near points differ by less than 4.5 + 1 per axis, so every
    // candidate lies in the 3 x 3 cells around p's (cells of 8).
    const POINT r = ptftopt(Gdiplus::PointF(p->X, p->Y));
    const std::int64_t cx = (std::int64_t)r.x >> 3, cy = (std::int64_t)r.y >> 3;
    if (m_joinRings)
    {
        std::vector<Entry> candidates;
        for (std::int64_t dx = -1; dx <= 1; dx++)
        {
            for (std::int64_t dy = -1; dy <= 1; dy++)
            {
                auto it = m_grid.find(CellKey(cx + dx, cy + dy));
                if (it != m_grid.end()) candidates.insert(candidates.end(), it->second.begin(), it->second.end());
            }
        }
        // Chain order, newest first: the ring the whole chain's walk would have found.
        std::sort(candidates.begin(), candidates.end(), [](const Entry& a, const Entry& b) { return a.seq > b.seq; });
        for (const Entry& e : candidates)
            if (e.p->TryJoin(p)) break;
    }
    p->m_pPoolNext = m_pFirst;
    m_pFirst = p;
    m_grid[CellKey(cx, cy)].push_back(Entry{m_nAdded++, p});
}

void wqPttPool::Clear()
{
    // The chain is emptied before anything is deleted, so that a second Clear (or the
    // destructor after one) finds nothing to delete.
    wqPtt* p = m_pFirst;
    m_pFirst = nullptr;
    m_grid.clear();
    while (p)
    {
        wqPtt* next = p->m_pPoolNext;
        delete p;
        p = next;
    }
}
