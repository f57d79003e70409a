// What every outline piece shares: boxes, parameter snapping, inserting crossings, end points,
// and the scan lists of the inside tests.
#include "document/geometry/wqlbc.h"

#include <cmath>
#include <memory>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/geometry/wqchain.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqline.h"
#include "document/geometry/wqpoint.h"
#include "document/geometry/wqscan.h"

wqLBC::~wqLBC()
{
    delete m_pScan;
    delete m_pScanCache;
    // The vector exists just for points that no pool took; a pool's points are left to the pool.
    if (m_ownPtts)
        for (wqPtt* p : *m_ownPtts) delete p;
}

int wqLBC::IsValid()
{
    return 1;
}

void wqLBC::GetEndPoint(POINT* out) const
{
    if (m_pLastPtt)
    {
        out->x = m_pLastPtt->m_x;
        out->y = m_pLastPtt->m_y;
        return;
    }
    // Before the end points are added the piece's own end stands in.
    Gdiplus::PointF end;
    GetPoint(&end, 1);
    *out = ptftopt(end);
}

int wqLBC::BoxesTouch(const wqLBC* other) const
{
    // Wide sums: a box at the edge of the coordinate range must not wrap.
    const long long l = m_box.left, t = m_box.top, r = m_box.right, b = m_box.bottom;
    // A gap of exactly 5 still touches: a right edge at 100 meets a left edge at 105, but not one
    // at 106.
    if (other->m_box.right < l - 5 || r + 5 < other->m_box.left) return 0;
    if (other->m_box.bottom < t - 5 || b + 5 < other->m_box.top) return 0;
    return 1;
}

int wqLBC::IsNearBox(Gdiplus::PointF p) const
{
    const POINT r = ptftopt(p);
    if (r.x < (long long)m_box.left - 5 || r.x > (long long)m_box.right + 5) return 0;
    if (r.y < (long long)m_box.top - 5 || r.y > (long long)m_box.bottom + 5) return 0;
    return 1;
}

int wqLBC::IsNearPiece(Gdiplus::PointF p, wqPoint* out) const
{
    // The cheap box test comes first, and when it fails out is not written. The limit of 20 is a
    // squared distance, so about 4.47 units.
    return IsNearBox(p) && GetNearest(p.X, p.Y, out) < 20;
}

int wqLBC::IsRingedJoint(const wqLBC* ending, const wqLBC* starting)
{
    const wqPtt* last = ending->m_pLastPtt;
    const wqPtt* first = starting->m_pFirstPtt;
    if (!last || !first || last->m_t != 1 || first->m_t != 0) return 0;
    if (last->m_pPrev && last->m_pPrev->m_t > 0.8) return 0;
    return last->InRing(first);
}

int wqLBC::AddCrossing(wqLBC* other, Gdiplus::PointF p, double tThis, double tOther)
{
    // Snapping comes first because the joint tests below, and IsRingedJoint, compare with 0 and 1
    // exactly.
    const double a = SnapParam(tThis), b = SnapParam(tOther);
    if (a == 1 && b == 0 && IsRingedJoint(this, other)) return 1;
    if (a == 0 && b == 1 && IsRingedJoint(other, this)) return 1;
    wqPtt* mine = InsertPoint(p, a);
    wqPtt* theirs = other->InsertPoint(p, b);
    // The ring is what later lets a walk pass from one piece to the other at this place.
    mine->JoinRing(theirs);
    return 1;
}

wqPtt* wqLBC::InsertPoint(Gdiplus::PointF p, double t)
{
    wqPtt* before = nullptr;
    for (wqPtt* q = m_pFirstPtt; q; q = q->m_pNext)
    {
        // Returning the existing point keeps a crossing that is found twice from cutting the piece
        // twice. The match is tried before the order test, so a point slightly beyond t can still
        // be the answer.
        if (q->Matches(p, t)) return q;
        if (q->m_t > t)
        {
            before = q;
            break;
        }
    }
    wqPttPool* pool = m_pList ? m_pList->GetPool() : nullptr;
    const POINT rounded = ptftopt(p);
    wqPtt* n = pool ? pool->Create(this, p, t, rounded) : new wqPtt(this, p, t, rounded);
    if (before)
    {
        // The new point splits the edge that ends at `before`: both halves keep its states.
        const WORD b = (WORD)(before->m_flags & 0xFF00);
        // The high byte of a point describes the edge arriving at it, the low byte the one
        // leaving. With 0x1000 on `before`, the new point gets 0x1010, so the two halves carry the
        // same state.
        if (b) n->m_flags = (WORD)(b | (b >> 8));
    }
    ChainInsertBefore(m_pFirstPtt, m_pLastPtt, n, before);
    if (pool)
        pool->Register(n, rounded);
    else
    {
        if (!m_ownPtts) m_ownPtts = std::make_unique<std::vector<wqPtt*>>();
        m_ownPtts->push_back(n);
        // The piece now has something to free, so HoldsNothing no longer holds and its destructor
        // must run; the list is told.
        if (m_pList) m_pList->NoteHolding();
    }
    return n;
}

void wqLBC::AddEndPoints()
{
    if (!m_pList) return;
    Gdiplus::PointF p, q;
    if (GetKind() == WQ_KIND_LINE)
    {
        // GetPoint's answers at 0 and 1, without the two calls through the table.
        p = static_cast<const wqLine*>(this)->m_p1;
        q = static_cast<const wqLine*>(this)->m_p2;
    }
    else
    {
        GetPoint(&p, 0);
        GetPoint(&q, 1);
    }
    AddEndPointsAt(p, ptftopt(p), q, ptftopt(q));
}

void wqLBC::AddEndPointsAt(Gdiplus::PointF p, POINT rp, Gdiplus::PointF q, POINT rq)
{
    if (!m_pList) return;
    wqPttPool* pool = m_pList->GetPool();
    // With points already present, InsertPoint is needed to find matching ends and keep the order;
    // without a pool, it makes the piece the owner.
    if (m_pFirstPtt || !pool)
    {
        InsertPoint(p, 0);
        InsertPoint(q, 1);
        return;
    }
    // A piece without points takes both at once, as InsertPoint would place them: the end
    // matches no start (their parameters lie a whole apart). Every piece of a figure comes here.
    wqPtt* start = pool->Create(this, p, 0, rp);
    wqPtt* end = pool->Create(this, q, 1, rq);
    start->m_pNext = end;
    end->m_pPrev = start;
    m_pFirstPtt = start;
    m_pLastPtt = end;
    pool->Register(start, rp);
    pool->Register(end, rq);
}

wqLBC* wqLBC::MarkClosed(wqLBC* first)
{
    // A figure of one piece passes itself as first and so gets all three marks. With a null first,
    // only this piece is marked.
    m_flags |= WQ_FIGURE_LAST | WQ_FIGURE_CLOSED;
    if (first) first->m_flags |= WQ_FIGURE_FIRST | WQ_FIGURE_CLOSED;
    return first;
}

void wqLBC::TouchEndsAt(wqLBC* other, const Gdiplus::PointF* ends)
{
    if (!other) return;
    for (int i = 0; i < 2; i++)
    {
        wqPoint w;
        // The index doubles as the parameter: ends[0] is the position at 0 and ends[1] the one at
        // 1.
        if (other->IsNearPiece(ends[i], &w)) AddCrossing(other, ends[i], i, w.m_t);
    }
}

void wqLBC::CountChord(const POINT* probe, const POINT& s, const POINT& e, int* countA, int* countB, int horizontal)
{
    if (horizontal)
        CountRow(*probe, s, e, *countA, *countB);
    else
        CountColumn(*probe, s, e, *countA, *countB);
}

int wqLBC::IsFlatAtEdge(const wqPtt* p, double t)
{
    return p && p->m_pPiece ? p->m_pPiece->IsFlatAt(t) : 0;
}

// ------------------------------------------------------------------------------- scan lists

wqPtt* wqLBC::FindEdgeAt(double t) const
{
    // The last point starts no edge, so the search begins one before it. The nearest point at or
    // before t decides alone: with points at 0, 0.4 and 1, t = 0.7 asks the one at 0.4, and if
    // that has a walk state the answer is null, not the point at 0.
    for (wqPtt* q = m_pLastPtt ? m_pLastPtt->m_pPrev : nullptr; q; q = q->m_pPrev)
        if (q->m_t <= t) return (q->m_flags & 0xF0) ? nullptr : q;
    return nullptr;
}

int wqLBC::MayScan(POINT probe) const
{
    // A piece without height runs along a row and does not cross it.
    if (m_box.top == m_box.bottom) return 0;
    if ((long long)probe.y < (long long)m_box.top - 10) return 0;
    if ((long long)probe.y > (long long)m_box.bottom + 10 && (long long)probe.x < (long long)m_box.left - 10) return 0;
    return 1;
}

wqScanList* wqLBC::GetScanList(POINT probe)
{
    // An empty list is cached too, so asking again for a probe without crossings costs no new
    // scan.
    if (m_pScanCache && m_pScanCache->HasProbe(probe))
        return m_pScanCache->m_pHead ? m_pScanCache : nullptr;
    // A list returned for an earlier probe dies here, so callers must not keep it across a call
    // with another probe.
    delete m_pScanCache;
    m_pScanCache = nullptr;
    if (!MayScan(probe)) return nullptr;
    m_pScanCache = new wqScanList(this, probe);
    if (m_pList) m_pList->NoteHolding();
    AddScanCrossings(m_pScanCache);
    return m_pScanCache->Classify() ? m_pScanCache : nullptr;
}

void wqLBC::AttachScanList(POINT probe, wqScanList** collection)
{
    // A list left from an earlier probe would count that probe's crossings.
    delete m_pScan;
    m_pScan = nullptr;
    if (!MayScan(probe)) return;
    wqScanList* scan = new wqScanList(this, probe);
    AddScanCrossings(scan);
    if (!scan->Classify())
    {
        delete scan;
        return;
    }
    // The piece owns the list and the collection merely chains it, so the collection must not
    // delete it. It is separate from m_pScanCache, so GetScanList calls for other probes leave it
    // alone.
    m_pScan = scan;
    if (m_pList) m_pList->NoteHolding();
    scan->m_pNext = *collection;
    *collection = scan;
}

void wqLBC::CountEdgeScan(POINT* counter, const wqPtt* p1, const wqPtt* p2) const
{
    // A piece the probe does not cross has no list and leaves the counter as it was.
    if (m_pScan) m_pScan->CountEdge(counter, p1, p2);
}
