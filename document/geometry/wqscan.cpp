// Ray-crossing counters and scan lists.
#include "document/geometry/wqscan.h"

#include <cmath>
#include "base/zsystem.h"
#include "document/geometry/wqchain.h"
#include "document/geometry/wqlbc.h"
#include "document/geometry/wqpoint.h"

// Counts the edge s-e against the ray from p towards smaller x, in two tallies: a for edges that
// continue to larger y from the row, b for those that continue to smaller y. With p (10,5), s
// (0,0) and e (4,10) the crossing is at x 2, so both go up and 3 is returned.
int CountRow(const POINT& p, const POINT& s, const POINT& e, int& a, int& b)
{
    const POINT& lo = s.y >= e.y ? e : s;
    const POINT& hi = s.y >= e.y ? s : e;
    // A horizontal edge adds nothing; the edges that meet its ends count there.
    if (p.y < lo.y || hi.y < p.y || lo.y == hi.y) return 0;
    // An end on the row feeds one tally only. Two edges passing through a shared vertex give 1 and
    // 1, while a peak that merely touches gives 2 and 0: both even, so no crossing.
    if (p.y == lo.y)
    {
        if (lo.x >= p.x) return 0;
        a++;
        return 1;
    }
    if (p.y == hi.y)
    {
        if (hi.x >= p.x) return 0;
        b++;
        return 2;
    }
    // Wide differences: far coordinates must not wrap.
    const double u = ((double)p.y - s.y) / ((double)e.y - s.y);
    const LONG x = zFtoL(s.x + ((double)e.x - s.x) * u);
    if (x >= p.x) return 0;
    const LONG y = zFtoL(s.y + ((double)e.y - s.y) * u);
    if (y == lo.y)
    {
        a++;
        return 1;
    }
    if (y == hi.y)
    {
        b++;
        return 2;
    }
    a++;
    b++;
    return 3;
}

int CountColumn(const POINT& p, const POINT& s, const POINT& e, int& a, int& b)
{
    // Swapping x and y turns the ray into one along the column, towards smaller y.
    const POINT tp = {p.y, p.x}, ts = {s.y, s.x}, te = {e.y, e.x};
    return CountRow(tp, ts, te, a, b);
}

void AddSide(POINT* counter, short side)
{
    if (side & 1)
        counter->x++;
    else if (side & 2)
        counter->y++;
}

int ParityOf(const POINT* counter)
{
    const int a = counter->x % 2;
    const int b = counter->y % 2;
    // The two tallies must agree on odd or even; -1 says they do not.
    return a == b ? a : -1;
}

// -------------------------------------------------------------------------------- scan lists

namespace
{
// Where q lies against the entry's row: 1 below it (larger y), 2 above, 0 on it.
short ScanSideOf(const Gdiplus::PointF& q, const wqScanEntry* e)
{
    if (q.Y > e->m_pos.Y) return 1;
    if (q.Y < e->m_pos.Y) return 2;
    return 0;
}

// A float's integer part, held in the int range.
long long ScanTrunc(float v)
{
    // NaN and values beyond int are caught first, since converting them would be undefined.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return 2147483647LL;
    if (v <= -2147483648.0f) return -2147483648LL;
    return (long long)v;
}
} // namespace

wqScanList::wqScanList(wqLBC* piece, POINT probe) : m_pPiece(piece), m_probe(probe)
{
    // The chain's parameter order makes the entries sorted, which AddCrossing and Classify rely
    // on.
    for (wqPtt* q = piece ? piece->m_pFirstPtt : nullptr; q; q = q->m_pNext)
    {
        if (!q->IsNearRow(&probe)) continue;
        wqScanEntry* e = new wqScanEntry;
        e->m_t = q->m_t;
        e->m_pos = Gdiplus::PointF(q->X, q->Y);
        e->m_pPtt = q;
        ChainLinks(m_pHead, m_pTail).AtTail(e);
    }
}

wqScanList::~wqScanList()
{
    Clear();
}

int wqScanList::HasProbe(POINT p) const
{
    return p.x == m_probe.x && p.y == m_probe.y;
}

void wqScanList::AddCrossing(double t)
{
    // Written as a negation so that NaN is dropped along with the piece's ends.
    if (!(t > 0 && t < 1)) return;
    wqScanEntry* e = new wqScanEntry;
    e->m_t = t;
    m_pPiece->GetPoint(&e->m_pos, t);
    wqScanEntry* at = m_pHead;
    while (at && at->m_t <= t) at = at->m_pNext;
    ChainInsertBefore(m_pHead, m_pTail, e, at);
}

void wqScanList::Remove(wqScanEntry* e)
{
    ChainUnlink(m_pHead, m_pTail, e);
    delete e;
}

int wqScanList::AtFirstPoint(const wqScanEntry* e) const
{
    // The null test keeps a computed crossing from matching a piece without points.
    return e->m_pPtt && e->m_pPtt == m_pPiece->m_pFirstPtt;
}

int wqScanList::AtLastPoint(const wqScanEntry* e) const
{
    return e->m_pPtt && e->m_pPtt == m_pPiece->m_pLastPtt;
}

// Runs once the crossings are in: merges duplicates, sets the sides, then drops what is not left
// of the probe. The drop comes last because sides are measured between neighbours, including those
// on the right.
int wqScanList::Classify()
{
    // Two neighbours between which the piece stays within their rows describe one crossing:
    // the computed one gives way to the intersection point.
    for (wqScanEntry* e = m_pHead; e && e->m_pNext;)
    {
        wqScanEntry* n = e->m_pNext;
        Gdiplus::PointF m;
        m_pPiece->GetPoint(&m, (e->m_t + n->m_t) / 2);
        const float lo = std::fmin(e->m_pos.Y, n->m_pos.Y), hi = std::fmax(e->m_pos.Y, n->m_pos.Y);
        if (m.Y >= lo && m.Y <= hi)
        {
            // A point at Y 100 and a computed crossing at Y 102 with the middle at 101 are one
            // crossing, so the computed one goes. Staying on e lets it absorb further ones; two
            // intersection points both stay.
            if (!n->m_pPtt)
            {
                Remove(n);
                continue;
            }
            if (!e->m_pPtt) Remove(e);
        }
        e = n;
    }

    for (wqScanEntry* e = m_pHead; e; e = e->m_pNext)
    {
        if (!AtFirstPoint(e) && !e->m_pPrev)
        {
            Gdiplus::PointF start;
            m_pPiece->GetPoint(&start, 0);
            e->m_sideBefore = ScanSideOf(start, e);
        }
        if (AtLastPoint(e)) continue;
        if (wqScanEntry* n = e->m_pNext)
        {
            Gdiplus::PointF m;
            m_pPiece->GetPoint(&m, (e->m_t + n->m_t) / 2);
            const float lo = std::fmin(e->m_pos.Y, n->m_pos.Y), hi = std::fmax(e->m_pos.Y, n->m_pos.Y);
            // The middle must lie beyond both rows to give a side; between them it is 0 and adds
            // to neither tally.
            const short c = m.Y > hi ? 1 : (m.Y < lo ? 2 : 0);
            if (!AtFirstPoint(n)) n->m_sideBefore = c;
            e->m_sideAfter = c;
        }
        else
        {
            Gdiplus::PointF end;
            m_pPiece->GetPoint(&end, 1);
            e->m_sideAfter = ScanSideOf(end, e);
        }
    }

    for (wqScanEntry* e = m_pHead; e;)
    {
        wqScanEntry* n = e->m_pNext;
        const int left = e->m_pPtt ? e->m_pPtt->IsLeftOf(&m_probe) : zFtoL(e->m_pos.X) < m_probe.x;
        if (!left) Remove(e);
        e = n;
    }
    return m_pHead != nullptr;
}

// Needs the sides from Classify. An end of the edge counts only its side facing into the edge; an
// entry strictly inside counts both, so sides 2 and 1 add one to each tally.
void wqScanList::CountEdge(POINT* counter, const wqPtt* p1, const wqPtt* p2) const
{
    if (p1->m_t > p2->m_t)
    {
        const wqPtt* t = p1;
        p1 = p2;
        p2 = t;
    }
    for (const wqScanEntry* e = m_pHead; e; e = e->m_pNext)
    {
        if (e->m_pPtt == p1)
            AddSide(counter, e->m_sideAfter);
        else if (e->m_pPtt == p2)
            AddSide(counter, e->m_sideBefore);
        else if (e->m_t > p1->m_t && e->m_t < p2->m_t)
        {
            AddSide(counter, e->m_sideAfter);
            AddSide(counter, e->m_sideBefore);
        }
    }
}

wqPtt* wqScanList::NearestLeft(int* best) const
{
    wqPtt* result = nullptr;
    for (const wqScanEntry* e = m_pHead; e; e = e->m_pNext)
    {
        // Taken in 64 bits, as the difference of two int positions can exceed an int.
        const long long d = (long long)m_probe.x - ScanTrunc(e->m_pos.X);
        // A negative best means nothing found yet; on equal distance the earlier entry stays.
        if (d <= 0 || (*best >= 0 && d >= *best)) continue;
        wqPtt* q = e->m_pPtt ? e->m_pPtt : m_pPiece->FindEdgeAt(e->m_t);
        if (!q) continue;
        result = q;
        // Below the previous best, which is an int.
        *best = (int)(d > 2147483647LL ? 2147483647LL : d);
    }
    return result;
}

void wqScanList::Clear()
{
    zDeleteChain(m_pHead, &wqScanEntry::m_pNext);
    m_pTail = nullptr;
}

wqPtt* NextLeftCrossing(wqScanList* collection)
{
    int best = -1;
    wqPtt* result = nullptr;
    // best is shared by the lists, so a later list answers only with something strictly nearer and
    // may overwrite the result.
    for (wqScanList* s = collection; s; s = s->m_pNext)
        if (wqPtt* q = s->NearestLeft(&best)) result = q;
    return result;
}
