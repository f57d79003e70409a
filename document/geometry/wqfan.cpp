// Overlapping edges and junction fans: duplicate marks, departure probes, plain junctions,
// fans sorted by angle, their pairing and the ports the walks follow.
#include "document/geometry/wqfan.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/geometry/wqchain.h"
#include "document/geometry/wqcircle.h"
#include "document/geometry/wqlbc.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqscan.h"

// -------------------------------------------------------------------------- same edges

int SameEdge(const wqPtt* p, const wqPtt* q)
{
    // An edge is never reported as a copy of itself, and a point without a piece has no edge to
    // compare.
    if (!p || !q || p == q || !p->m_pPiece || !q->m_pPiece) return 0;
    // Two straight edges are taken as equal without looking at coordinates, so the caller must
    // already know that their ends coincide. VisitParallelEdges ensures this by matching the rings
    // at both ends.
    if (p->m_pPiece->GetKind() == WQ_KIND_LINE && q->m_pPiece->GetKind() == WQ_KIND_LINE) return 1;
    Gdiplus::PointF a[4], b[4];
    const int na = p->m_pPiece->GetSubPoints(p, a);
    const int nb = q->m_pPiece->GetSubPoints(q, b);
    if (na == 2 && nb == 2) return 1;
    // Curves can share both ends and still bulge differently, so matching ends, in either
    // direction, are just the first condition.
    const int same = PointsNear(&a[0], &b[0]) && PointsNear(&a[na - 1], &b[nb - 1]);
    const int opposite = PointsNear(&a[0], &b[nb - 1]) && PointsNear(&a[na - 1], &b[0]);
    if (!same && !opposite) return 0;
    if (na == 3 && nb == 3) return PointsNear(&a[1], &b[1]);
    // Run the other way round, a four-point curve has its inner points swapped: a[1] must meet
    // b[2] and a[2] must meet b[1].
    if (na == 4 && nb == 4)
        return (same && PointsNear(&a[1], &b[1]) && PointsNear(&a[2], &b[2])) ||
               (opposite && PointsNear(&a[1], &b[2]) && PointsNear(&a[2], &b[1]));
    // The point counts differ here, so the inner points have no counterparts and the middles of
    // the two edges decide.
    Gdiplus::PointF mp, mq;
    p->EdgeMidPoint(&mp);
    q->EdgeMidPoint(&mq);
    return PointsNear(&mp, &mq);
}

namespace
{
// ForEachParallelEdge for any callable: the marking passes call it for every edge, and a
// std::function of their lambdas would be made (and allocated) for each.
template <class Fn> void VisitParallelEdges(wqPtt* n, WORD mask, Fn&& callback)
{
    if (!n || !n->m_pPrev) return;
    const wqPtt* p = n->m_pPrev;
    // Starting at the ring's next member keeps n's own edge out of the visit; a point without a
    // ring gives no callbacks.
    for (wqPtt* q = n->m_pRing; q && q != n; q = q->m_pRing)
    {
        if (q->m_flags & mask) continue;
        if (q->m_pPrev && p->InRing(q->m_pPrev)) callback(q->m_pPrev, 0);
        if (q->m_pNext && p->InRing(q->m_pNext)) callback(q, 1);
    }
}
} // namespace

void ForEachParallelEdge(wqPtt* n, WORD mask, const std::function<void(wqPtt* start, int reversed)>& callback)
{
    VisitParallelEdges(n, mask, callback);
}

namespace
{
// Covers the marks 1, 2 and 3 together, so testing against it finds an edge that already carries
// one of them.
const WORD kDuplicate = 0x03;
const WORD kExcluded = 0x80;

// Pieces of one operand share a list, which tells an outline's own copies from those of the other
// operand.
int SameList(const wqPtt* a, const wqPtt* b)
{
    return a->m_pPiece && b->m_pPiece && a->m_pPiece->m_pList == b->m_pPiece->m_pList;
}
} // namespace

void MarkSelfDuplicates(wqLBC* piece)
{
    if (!piece) return;
    for (wqPtt* p = piece->m_pFirstPtt; p && p->m_pNext; p = p->m_pNext)
    {
        if (p->m_flags & kDuplicate) continue;
        // Copies are gathered first and marked after the visit, because the visit filters on the
        // same flag bits that MarkEdge sets.
        std::vector<wqPtt*> copies;
        VisitParallelEdges(p->m_pNext, kDuplicate, [&](wqPtt* start, int) {
            if (SameList(p, start) && SameEdge(p, start)) copies.push_back(start);
        });
        // The vector leaves p out, so an odd size means an even total. With one copy, both edges
        // are marked; with two copies, both of those are marked and p stays as the survivor.
        if (copies.size() % 2) p->MarkEdge(kDuplicate);
        for (wqPtt* c : copies) c->MarkEdge(kDuplicate);
    }
}

void MarkSharedEdges(wqLBC* piece)
{
    if (!piece) return;
    for (wqPtt* p = piece->m_pFirstPtt; p && p->m_pNext; p = p->m_pNext)
    {
        if (p->m_flags & kDuplicate) continue;
        std::vector<wqPtt*> mine, theirs;
        VisitParallelEdges(p->m_pNext, kDuplicate, [&](wqPtt* start, int) {
            if (!SameEdge(p, start)) return;
            (SameList(p, start) ? mine : theirs).push_back(start);
        });
        if (theirs.empty()) continue;
        // p stands for one copy of its own side, hence mine.size() + 1. With two of theirs and no
        // other of mine, n is 1: p and theirs[0] are marked, and theirs[1] is left for a later
        // pass over its own edge.
        const size_t n = std::min(theirs.size(), mine.size() + 1);
        // One mark serves all the matched pairs: it comes from comparing p with theirs[0] alone.
        const WORD mark = EdgeParity(piece, p) == EdgeParity(theirs[0]->m_pPiece, theirs[0]) ? 1 : 2;
        p->MarkEdge(mark);
        for (size_t i = 0; i < n; i++) theirs[i]->MarkEdge(mark);
        // p has used up the first place, so n pairs need n - 1 entries of mine.
        for (size_t i = 0; i + 1 < n; i++) mine[i]->MarkEdge(mark);
    }
}

void ExcludeDuplicates(wqLBC* piece)
{
    if (!piece) return;
    for (wqPtt* p = piece->m_pFirstPtt; p && p->m_pNext; p = p->m_pNext)
    {
        if (p->m_flags & kExcluded) continue;
        // There is no test of the lists here, so copies in either operand are excluded. The
        // survivor is the first one met, since copies it marks are skipped when their own turn
        // comes.
        VisitParallelEdges(p->m_pNext, kExcluded, [&](wqPtt* start, int) {
            if (SameEdge(p, start)) start->MarkEdge(kExcluded);
        });
    }
}

int EdgeParity(const wqLBC* piece, const wqPtt* p)
{
    if (!piece) return 0;
    // The list's first piece is the chain's (pieces are only appended): a walk back along a
    // long outline for every shared edge showed in the profile.
    const wqLBC* first = piece->m_pList && piece->m_pList->GetFirst() ? piece->m_pList->GetFirst() : piece;
    while (first->m_pPrev) first = first->m_pPrev;
    return CountInsideFrom(first, p) % 2;
}

// ------------------------------------------------------------------------- departure probes

double wqPtt::QuarterParam(int backward) const
{
    // A quarter of the way to the neighbour in parameter, not in length: between points at 0.2 and
    // 0.6, the forward probe from 0.2 is at 0.3 and the backward one from 0.6 at 0.5. Without a
    // neighbour it is the point's own parameter.
    if (backward) return m_pPrev ? m_t - (m_t - m_pPrev->m_t) / 4 : m_t;
    return m_pNext ? m_t + (m_pNext->m_t - m_t) / 4 : m_t;
}

double wqPtt::DepartureLength(int backward) const
{
    if (!m_pPiece) return 0;
    Gdiplus::PointF q;
    m_pPiece->GetPoint(&q, QuarterParam(backward));
    // The straight distance to the quarter point, not the length along the curve, because Fill
    // compares it with the radius of a circle.
    const double dx = (double)q.X - X, dy = (double)q.Y - Y;
    return std::sqrt(dx * dx + dy * dy);
}

void wqPtt::DeparturePoint(Gdiplus::PointF* out, double cx, double cy, double r, int backward) const
{
    if (!m_pPiece)
    {
        *out = Gdiplus::PointF(X, Y);
        return;
    }
    m_pPiece->GetPointAtRadius(out, cx, cy, r, m_t, QuarterParam(backward));
}

double wqPtt::ProbeStep() const
{
    // A parameter step along the forward edge; a point that ends its piece has no such edge and
    // gives 0.
    const double d = m_pNext ? m_pNext->m_t - m_t : 0;
    if (!m_pPiece) return d;
    switch (m_pPiece->GetKind())
    {
    case WQ_KIND_LINE:
        return d / 2;
    case WQ_KIND_CIRCLE:
    {
        const double r = static_cast<const wqCircle*>(m_pPiece)->m_radius;
        // On larger radii the step is capped at 10 / r, so it shrinks as the radius grows: with
        // radius 400, an edge spanning 0.25 is probed at 0.025.
        return r > 10 ? std::min(d, 10 / r) : d;
    }
    default:
        return d / 50;
    }
}

// ------------------------------------------------------------------------------------ fans

namespace
{
// Must run before anything calls PortOf, which uses m_pPorts unchecked. Replacing the ports of the
// whole ring also drops old links, so none is left pointing into a rebuilt junction.
void FreshPorts(wqPtt* p)
{
    wqPtt* r = p;
    do
    {
        delete r->m_pPorts;
        r->m_pPorts = new wqPttPorts();
        r = r->m_pRing;
    } while (r && r != p);
}

wqPttPort& PortOf(const wqFanEntry* e, WORD index)
{
    return e->m_pPtt->m_pPorts->m_ports[index];
}

// The out port of e and the in port of pred, linked to each other.
void LinkPorts(const wqFanEntry* e, const wqFanEntry* pred)
{
    // The link is written at both ends because TakePort refuses one that is not mutual. An entry
    // 0x10 following a pred 0x1000 joins port 1 of its point to port 2 of pred's.
    const WORD out = wqFan::OutPort(e->m_edge), in = wqFan::InPort(pred->m_edge);
    wqPttPort& o = PortOf(e, out);
    wqPttPort& i = PortOf(pred, in);
    o.m_pPartner = pred->m_pPtt;
    o.m_partnerPort = in;
    i.m_pPartner = e->m_pPtt;
    i.m_partnerPort = out;
}

int IsForwardEdge(WORD edge)
{
    return (edge & 0x00FF) != 0;
}

// The point on the edge just walked, one probe step from the point the walk came from.
Gdiplus::PointF WalkProbe(const wqPtt* w, int forwardEntry)
{
    Gdiplus::PointF out(w->X, w->Y);
    if (forwardEntry)
    {
        // The walk went backwards to w, so the edge just walked starts at w and the probe lies
        // just short of its far end. On a line from 0.2 to 0.6 the step is 0.2 and the probe is at
        // 0.4.
        if (w->m_pNext) w->m_pPiece->GetPoint(&out, w->m_pNext->m_t - w->ProbeStep());
    }
    else if (w->m_pPrev)
        w->m_pPiece->GetPoint(&out, w->m_pPrev->m_t + w->m_pPrev->ProbeStep());
    return out;
}
} // namespace

wqFan::~wqFan()
{
    zDeleteChain(m_pHead, &wqFanEntry::m_pNext);
}

WORD wqFan::OutPort(WORD edge)
{
    // The states are compared whole, not bit by bit. 0x10 and 0x1000 get the same port here as in
    // InPort, so such an edge can hold one link; 0x30 (out 3, in 1) and 0x3000 (out 2, in 0) get
    // two different ports and can link to both neighbours.
    if (edge == 0x10) return 1;
    if (edge == 0x30) return 3;
    if (edge == 0x1000 || edge == 0x3000) return 2;
    return 0;
}

WORD wqFan::InPort(WORD edge)
{
    if (edge == 0x10 || edge == 0x30) return 1;
    if (edge == 0x1000) return 2;
    return 0;
}

int wqFan::Count() const
{
    int n = 0;
    for (const wqFanEntry* e = m_pHead; e; e = e->m_pNext) n++;
    return n;
}

void wqFan::Append(wqFanEntry* e)
{
    InsertBefore(e, nullptr);
}

void wqFan::InsertBefore(wqFanEntry* e, wqFanEntry* before)
{
    ChainInsertBefore(m_pHead, m_pTail, e, before);
}

void wqFan::Unlink(wqFanEntry* e)
{
    ChainUnlink(m_pHead, m_pTail, e);
}

void wqFan::Insert(wqFanEntry* n)
{
    for (wqFanEntry* e = m_pHead; e; e = e->m_pNext)
    {
        if (std::fabs(e->m_angle - n->m_angle) < 1e-10)
        {
            if (TieBreak(e, n))
            {
                InsertBefore(n, e);
                return;
            }
            // The new entry belongs after e, but a further entry at the same angle may still have
            // to follow it, so the search goes on.
            continue;
        }
        if (e->m_angle > n->m_angle)
        {
            InsertBefore(n, e);
            return;
        }
    }
    InsertBefore(n, nullptr);
}

int wqFan::TieBreak(const wqFanEntry* e, const wqFanEntry* n)
{
    // Pair takes entries with these bits out of the fan, so no outline is walked for them and the
    // new entry goes first.
    if ((e->m_edge | n->m_edge) & 0x4040) return 1;
    // Each entry walks its outline back from the junction, against its departing edge; the
    // side on which the arriving outlines lie decides.
    const int fe = IsForwardEdge(e->m_edge), fn = IsForwardEdge(n->m_edge);
    const wqPtt* we = e->m_pPtt;
    const wqPtt* wn = n->m_pPtt;
    Gdiplus::PointF r((e->m_pPtt->X + n->m_pPtt->X) / 2, (e->m_pPtt->Y + n->m_pPtt->Y) / 2);
    for (;;)
    {
        we = fe ? wqPtt::PrevAlong(we) : wqPtt::NextAlong(we);
        wn = fn ? wqPtt::PrevAlong(wn) : wqPtt::NextAlong(wn);
        // An outline that ends, or comes back to its junction point, has shown no difference; the
        // new entry then goes first.
        if (!we || !wn || we == e->m_pPtt || wn == n->m_pPtt) return 1;
        const Gdiplus::PointF f = WalkProbe(we, fe), g = WalkProbe(wn, fn);
        // The sign tells on which side of f, seen from r, g lies. With r (0, 0), f (1, 0) and g
        // (0, 1) it is -1, so n goes before e; with f and g exchanged it is 1 and n goes after.
        const float cross = (g.X - r.X) * (f.Y - r.Y) - (g.Y - r.Y) * (f.X - r.X);
        if (std::fabs(cross) >= 1e-5) return cross < 0;
        // Both probes lie in one line with r, so the outlines still run together: the next edges
        // are compared from the middle of the two probes.
        r = Gdiplus::PointF((f.X + g.X) / 2, (f.Y + g.Y) / 2);
    }
}

int wqFan::Pair()
{
    // A single edge has no neighbour to pair with, so it fails the junction just as an empty fan
    // does.
    if (!m_pHead || m_pHead == m_pTail) return 0;
    int removed = 0;
    wqFanEntry* afterRemoved = nullptr;
    int lastWasRemoved = 0;
    for (wqFanEntry* e = m_pHead; e;)
    {
        wqFanEntry* next = e->m_pNext;
        if (e->m_edge & 0x4040)
        {
            Unlink(e);
            delete e;
            removed++;
            lastWasRemoved = 1;
        }
        else
        {
            // Remembers the first kept entry behind a removed run. If the run reaches the tail,
            // none is found and the head, its successor around the circle, takes that part below.
            if (lastWasRemoved && !afterRemoved) afterRemoved = e;
            lastWasRemoved = 0;
        }
        e = next;
    }
    // Pairing in turn depends on where it starts. An entry with a 0x2020 bit fixes the start;
    // failing that, the gap left by a removal does; with neither the junction is given up.
    wqFanEntry* k = nullptr;
    for (wqFanEntry* e = m_pHead; e && !k; e = e->m_pNext)
        if (e->m_edge & 0x2020) k = e;
    if (!k)
    {
        if (!removed) return 0;
        if (!m_pHead) return 1;
        k = afterRemoved ? afterRemoved : m_pHead;
    }
    // K becomes the last entry: the entries after it come first.
    while (m_pTail != k)
    {
        wqFanEntry* first = m_pHead;
        Unlink(first);
        InsertBefore(first, nullptr);
    }
    if (k->m_edge & 0x2020)
    {
        // Edges usable from both sides are linked first, to both neighbours. In A B K with K 0x30
        // and the others 0x10, A joins K's port 1 and K's port 3 joins B. With A and K alone, A's
        // one port would be needed twice, which gives 0.
        for (wqFanEntry* e = m_pHead; e; e = e->m_pNext)
        {
            wqFanEntry* pred = e->m_pPrev ? e->m_pPrev : m_pTail;
            if (!((e->m_edge | pred->m_edge) & 0x2020)) continue;
            if (PortOf(e, OutPort(e->m_edge)).m_pPartner || PortOf(pred, InPort(pred->m_edge)).m_pPartner) return 0;
            LinkPorts(e, pred);
        }
    }
    // The rest pair off in turn. Of four one-port entries A B C D, A links to D, B finds A taken,
    // and C links to B: 1. Of three, A links to C, B is passed over, and C finds B free but its
    // own port used: 0.
    for (wqFanEntry* e = m_pHead; e; e = e->m_pNext)
    {
        wqFanEntry* pred = e->m_pPrev ? e->m_pPrev : m_pTail;
        const int inFree = !PortOf(pred, InPort(pred->m_edge)).m_pPartner;
        const int outFree = !PortOf(e, OutPort(e->m_edge)).m_pPartner;
        if (inFree && outFree)
            LinkPorts(e, pred);
        else if (inFree && pred != m_pTail)
            return 0;
        else if (!inFree && e == m_pTail && outFree)
            return 0;
    }
    return 1;
}

// ------------------------------------------------------------------------------- junctions

int wqPtt::BuildPlainPorts()
{
    if (!m_pRing) return 1;
    FreshPorts(this);
    wqFan fan;
    wqPtt* r = this;
    do
    {
        // Order and angle do not matter here, since partners are found by their point; that is why
        // the entries are appended with angle 0.
        if (r->m_flags & 0x10) fan.Append(new wqFanEntry{r, 0, (WORD)(r->m_flags & 0x70), nullptr, nullptr});
        if (r->m_flags & 0x1000) fan.Append(new wqFanEntry{r, 0, (WORD)(r->m_flags & 0x7000), nullptr, nullptr});
        r = r->m_pRing;
    } while (r && r != this);
    int ok = 1;
    for (wqFanEntry* e = fan.m_pHead; e; e = e->m_pNext)
    {
        // Links are mutual, so an entry may already have been served as another's twin.
        if (!(e->m_edge & 0x3030) || PortOf(e, wqFan::OutPort(e->m_edge)).m_pPartner) continue;
        const int forward = (e->m_edge & 0x0010) != 0;
        // A forward edge needs a backward one as its twin and the reverse, looked up on the ring
        // neighbour in the matching direction.
        const wqPtt* twinPoint = forward ? PrevOnRing(e->m_pPtt, 1) : NextOnRing(e->m_pPtt, 1);
        const WORD want = forward ? 0x1000 : 0x10;
        wqFanEntry* twin = nullptr;
        for (wqFanEntry* f = fan.m_pHead; f && twinPoint; f = f->m_pNext)
            if (f->m_pPtt == twinPoint && (f->m_edge & want)) twin = f;
        if (!twin || PortOf(twin, wqFan::InPort(twin->m_edge)).m_pPartner)
        {
            // The failure is remembered, but the remaining entries are still linked.
            ok = 0;
            continue;
        }
        LinkPorts(e, twin);
    }
    return ok;
}

int wqFan::Fill(wqPtt* p)
{
    if (!p || !p->m_pRing) return 0;
    // The probe circle: half the shortest quarter-edge that leaves the junction.
    double shortest = -1;
    // With quarter distances of 8 and 20 the radius is 4. If no edge is live, shortest stays -1,
    // but the second loop tests the same conditions and so never uses the radius.
    wqPtt* r = p;
    do
    {
        for (int backward = 0; backward < 2; backward++)
        {
            const int live = backward ? (r->m_pPrev && (r->m_flags & 0x7000)) : (r->m_pNext && (r->m_flags & 0x70));
            if (!live) continue;
            const double d = r->DepartureLength(backward);
            if (shortest < 0 || d < shortest) shortest = d;
        }
        r = r->m_pRing;
    } while (r && r != p);
    const double radius = shortest / 2;
    Gdiplus::PointF c;
    // One centre for the whole ring makes the angles comparable even where the members' positions
    // differ slightly.
    p->RingCentroid(&c);
    FreshPorts(p);
    r = p;
    do
    {
        for (int backward = 0; backward < 2; backward++)
        {
            const WORD edge = (WORD)(r->m_flags & (backward ? 0x7000 : 0x70));
            if (!edge || !(backward ? r->m_pPrev : r->m_pNext)) continue;
            Gdiplus::PointF d;
            r->DeparturePoint(&d, c.X, c.Y, radius, backward);
            double a = GetAngle_x(c, d, 0, 0);
            while (a < 0) a += EP_2PI;
            while (a > EP_2PI) a -= EP_2PI;
            Insert(new wqFanEntry{r, a * 180 / 3.14159265358979, edge, nullptr, nullptr});
        }
        r = r->m_pRing;
    } while (r && r != p);
    return 1;
}

int wqPtt::BuildFan()
{
    if (!m_pRing) return 1;
    wqFan fan;
    fan.Fill(this);
    // The links live in the points' ports, so they outlast the fan, which is destroyed on return.
    return fan.Pair();
}

wqPtt* wqPtt::TakePort(int* portCode)
{
    if (!portCode || !m_pPorts) return nullptr;
    int index = *portCode;
    // Codes 4 and 5 leave the choice to the junction: 4 takes port 0 if it is linked, else 2; 5
    // takes port 1 if it is linked, else 3.
    if (index == 4) index = m_pPorts->m_ports[0].m_pPartner ? 0 : 2;
    if (index == 5) index = m_pPorts->m_ports[1].m_pPartner ? 1 : 3;
    if (index < 0 || index > 3) return nullptr;
    wqPttPort& mine = m_pPorts->m_ports[index];
    wqPtt* partner = mine.m_pPartner;
    if (!partner || !partner->m_pPorts || mine.m_partnerPort > 3) return nullptr;
    wqPttPort& theirs = partner->m_pPorts->m_ports[mine.m_partnerPort];
    if (theirs.m_pPartner != this || theirs.m_partnerPort != index) return nullptr;
    // Kept before the link is cleared, because the caller's next code is 3 minus it: arriving at
    // port 1 gives 2, at port 0 gives 3. On failure the caller's code is left unchanged.
    const WORD partnerIndex = mine.m_partnerPort;
    // Both ends are cleared, so the link cannot be followed again from either side.
    mine.m_pPartner = nullptr;
    mine.m_partnerPort = 0;
    theirs.m_pPartner = nullptr;
    theirs.m_partnerPort = 0;
    *portCode = 3 - partnerIndex;
    return partner;
}
