// Tracing region boundaries. A loop starts as the first cycle closed through a start edge; then
// boundary searches from its points look for ways that leave it and meet it again (outside while
// the loop does not yet hold the probe, inside once it does). Each way found splits the chain
// into two cycles sharing the way, and the side filters keep the cycle the region lies in, until
// no search finds a way.
#include "document/geometry/wqloop.h"

#include <vector>
#include "document/core/epgeometry.h"
#include "document/geometry/wqpoint.h"
#include "document/geometry/wqscan.h"

namespace
{
// The loop's edge groups that ChooseSide probes once each: the kept side, and the others but
// the way just found.
enum SideGroup
{
    GROUP_KEPT = 1,
    GROUP_OTHER = 2,
};
} // namespace

int wqLoop::TraceLoop(wqPtt* s, POINT probe)
{
    if (!s->TraceFrom(this))
    {
        s->ExcludeReachable(1);
        return 0;
    }
    // Outside the probe's region: the loop grows outward until one of its cycles holds the probe.
    if (WindingAt(probe) != 1)
    {
        for (int enclosing = 0; !enclosing;)
        {
            const int c = FindCycle(0);
            if (!c) return 2;
            switch (SideTest(c == 2, probe))
            {
            case 0xFFFF:
                return 0;
            case 1:
                FilterEdges(0x30);
                enclosing = 1;
                break;
            case 2:
                FilterEdges(0x10);
                enclosing = 1;
                break;
            case 3:
                ChooseSide(3);
                enclosing = 1;
                break;
            default:
                if (c == 1)
                    FilterEdges(0);
                else
                    ChooseSide(0);
                break;
            }
        }
    }
    // Holding the probe: every way through the inside narrows the loop to the probe's side.
    for (;;)
    {
        const int c = FindCycle(1);
        if (!c) return 3;
        const WORD t = SideTest(c == 2, probe);
        if (t == 0xFFFF)
            FilterEdges(0x20);
        else if (c == 2)
            FilterEdges(t == 1 ? 0x30 : 0x10);
        else
            FilterEdges(t == 1 ? 0 : 0x10);
    }
}

int wqLoop::TraceIsland(wqPtt* s)
{
    if (!s->TraceFrom(this))
    {
        s->ExcludeReachable(1);
        return 0;
    }
    while (const int c = FindCycle(0))
    {
        if (c == 1)
            FilterEdges(0);
        else
            ChooseSide(0);
    }
    return 1;
}

int wqLoop::FindCycle(int mode)
{
    wqLoopEdge* oldHead = m_pHead;
    int result = 0;
    int met = 0;
    for (wqLoopEdge* e = oldHead; e; e = e->m_pNext)
    {
        wqPtt* s = e->Start();
        // A failed search marks the points it went through: a start among them reaches nothing
        // new.
        if (s->m_flags & 0x404) continue;
        if (const wqPtt* q = s->FindBoundaryPath(this, mode, nullptr, 1))
        {
            met = 1;
            result = Split(oldHead, e, q);
            break;
        }
    }
    ClearVisits();
    // A way whose ends the loop cannot be split at is dropped again.
    if (met && !result) FilterEdges(0x20);
    return result;
}

void wqLoop::ClearVisits()
{
    for (wqLoopEdge* e = m_pHead; e; e = e->m_pNext)
        for (wqPtt* p : {e->Start(), e->End()})
            if (p->m_flags & 0x404) p->ClearVisited(1);
}

int wqLoop::Split(wqLoopEdge* oldHead, wqLoopEdge* e, const wqPtt* q)
{
    // The edges the search found are in front of oldHead; B is the last of them.
    wqLoopEdge* b = m_pHead;
    while (b && b->m_pNext != oldHead) b = b->m_pNext;
    if (!b) return 0;

    std::vector<wqLoopEdge*> old;
    size_t ie = 0;
    for (wqLoopEdge* x = oldHead; x; x = x->m_pNext)
    {
        if (x == e) ie = old.size();
        old.push_back(x);
    }
    const size_t n = old.size();
    if (!n || old[ie] != e) return 0;

    // From e round the old chain to where it meets q: that stretch and the way found join the
    // same two points, so the loop now holds two cycles.
    const int reversing = !e->Start()->InRing(q);
    size_t split = ie;
    for (size_t i = ie;;)
    {
        if (old[i]->Start()->InRing(q))
        {
            split = i;
            break;
        }
        if (old[i]->End()->InRing(q))
        {
            split = (i + 1) % n;
            break;
        }
        i = (i + 1) % n;
        if (i == ie) return 0;
    }

    // The new order: the stretch turned round (side 0x30), the way (0x20), then the rest of the
    // old loop from the split round to e (0x10). Each cycle then reads as a walk in chain order,
    // whichever side the filters keep, also where the stretch wraps past the old tail; the
    // searches and splits that follow rely on that.
    std::vector<wqLoopEdge*> chain;
    if (reversing)
    {
        size_t i = split;
        do
        {
            i = (i + n - 1) % n;
            old[i]->m_pPtt->SetEdgeState(0x30);
            old[i]->m_reversed = !old[i]->m_reversed;
            chain.push_back(old[i]);
        } while (i != ie);
    }
    for (wqLoopEdge* x = m_pHead; x != oldHead; x = x->m_pNext) chain.push_back(x);
    if (!reversing || split != ie)
    {
        size_t i = split;
        do
        {
            chain.push_back(old[i]);
            i = (i + 1) % n;
        } while (i != ie);
    }

    m_pHead = chain.front();
    for (size_t i = 0; i + 1 < chain.size(); i++) chain[i]->m_pNext = chain[i + 1];
    m_pTail = chain.back();
    m_pTail->m_pNext = nullptr;
    return reversing ? 2 : 1;
}

WORD wqLoop::SideTest(int reversed, POINT probe)
{
    // P is the cycle of the kept edges (with the way when part was turned round), Q the other.
    POINT p = {0, 0};
    POINT q = {0, 0};
    for (const wqLoopEdge* e = m_pHead; e; e = e->m_pNext)
    {
        const WORD side = e->Side();
        if (side == 0x10 || (reversed && side == 0x20)) CountEdgeAt(e, probe, &p);
        if (reversed ? (side == 0x30 || side == 0x20) : side == 0x20) CountEdgeAt(e, probe, &q);
    }
    const int rp = ParityOf(&p);
    const int rq = ParityOf(&q);
    if (rp < 0 || rq < 0) return 0xFFFF;
    return (WORD)((rp ? 1 : 0) | (rq ? 2 : 0));
}

void wqLoop::ChooseSide(int mode)
{
    int probed = 0;
    int probes = 0;
    int chosen = -1;
    int undecided = -1;
    for (wqLoopEdge* e = m_pHead; e; e = e->m_pNext)
    {
        e->m_mark = 0;
        const WORD side = e->Side();
        if (side == 0x20) continue;
        const int group = side == 0x10 ? GROUP_KEPT : GROUP_OTHER;
        if (probed & group) continue;
        Gdiplus::PointF mid;
        e->m_pPtt->EdgeMidPoint(&mid);
        const int w = WindingAt(ptftopt(mid), side);
        if (w < 0)
        {
            undecided = side;
            continue;
        }
        probed |= group;
        probes++;
        const bool in = w == 1;
        bool choose;
        if (mode == 1)
            choose = side == 0x10 ? in : !in;
        else if (mode == 2)
            choose = side == 0x30 ? in : !in;
        else if (mode == 0)
            choose = in;
        else
            choose = !in;
        if (choose)
        {
            chosen = side;
            break;
        }
    }
    if (chosen < 0 && undecided >= 0 && probes > 0)
        FilterEdges((WORD)undecided);
    else
        FilterEdges((WORD)(chosen < 0 ? 0 : chosen));
}
