// Boolean combination, trimming at a point and cutting on the two operands of a path operation.
#include "document/geometry/wqtwins.h"

#include <cmath>
#include <functional>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>
#include "document/geometry/wqface.h"
#include "document/geometry/wqlbc.h"
#include "document/geometry/wqrun.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
template <class Fn> void ForEachTwinPoint(const wqLbcList& list, Fn fn)
{
    for (wqLBC* piece = list.GetFirst(); piece; piece = piece->m_pNext)
        for (wqPtt* p = piece->m_pFirstPtt; p; p = p->m_pNext) fn(p);
}

int TwinRingSize(const wqPtt* p)
{
    int n = 1;
    for (const wqPtt* r = p->m_pRing; r && r != p; r = r->m_pRing) n++;
    return n;
}

size_t TwinPointCount(const wqLbcList& list)
{
    size_t n = 0;
    ForEachTwinPoint(list, [&n](wqPtt*) { n++; });
    return n;
}

size_t TwinPieceCount(const wqLbcList& list)
{
    size_t n = 0;
    for (wqLBC* piece = list.GetFirst(); piece; piece = piece->m_pNext) n++;
    return n;
}

// The classification of each operand per mode: A's inside and shared values, then B's.
struct CombineRule
{
    int insideA, sharedA, insideB, sharedB;
};
const CombineRule kCombineRules[4] = {
    {1, 1, 1, 0},
    {0, 1, 0, 0},
    {0, 2, 1, 0},
    {1, 0, 0, 2},
};

void AddTwinList(esShapePath* path, esSegList* list)
{
    if (list) path->AddSegListEx(list);
}

// The kept edges (0x10) that meet p's ring, counted at its members.
int KeptAtRing(const wqPtt* p)
{
    int n = 0;
    const wqPtt* r = p;
    do
    {
        n += ((r->m_flags & 0x10) ? 1 : 0) + ((r->m_flags & 0x1000) ? 1 : 0);
        r = r->m_pRing;
    } while (r && r != p);
    return n;
}

// 1 when p is the member of its ring that stands for it (the lowest address) and the ring meets
// an odd number of kept edges; both found on one walk of the ring.
bool LeadsOddRing(const wqPtt* p)
{
    auto kept = [](const wqPtt* r) { return ((r->m_flags & 0x10) ? 1 : 0) + ((r->m_flags & 0x1000) ? 1 : 0); };
    bool leads = true;
    int n = kept(p);
    for (const wqPtt* r = p->m_pRing; r && r != p && leads; r = r->m_pRing)
    {
        leads = r > p;
        n += kept(r);
    }
    return leads && n % 2;
}

// The rings of both operands as the vertices of a graph whose edges are the edges of the pieces
// (an edge shrunk into one ring left out), each weighed by its length.
struct TwinRingGraph
{
    struct Link
    {
        int to;
        double length;
        wqPtt* edge;
    };
    std::unordered_map<const wqPtt*, int> ringOf;
    std::vector<std::vector<Link>> links;
    std::vector<char> odd;
    // The searches' distances (-1 not reached), ways back, and the rings they reached.
    std::vector<double> dist;
    std::vector<std::pair<int, wqPtt*>> came;
    std::vector<int> touched;

    int RingIndex(const wqPtt* p)
    {
        auto found = ringOf.find(p);
        if (found != ringOf.end()) return found->second;
        const int index = (int)links.size();
        links.emplace_back();
        odd.push_back(KeptAtRing(p) % 2 ? 1 : 0);
        const wqPtt* r = p;
        do
        {
            ringOf.emplace(r, index);
            r = r->m_pRing;
        } while (r && r != p);
        return index;
    }

    TwinRingGraph(const wqLbcList& a, const wqLbcList& b)
    {
        for (const wqLbcList* list : {&a, &b})
            for (wqLBC* piece = list->GetFirst(); piece; piece = piece->m_pNext)
                for (wqPtt* p = piece->m_pFirstPtt; p && p->m_pNext; p = p->m_pNext)
                {
                    const int from = RingIndex(p), to = RingIndex(p->m_pNext);
                    if (from == to) continue;
                    const double length = std::hypot((double)p->X - p->m_pNext->X, (double)p->Y - p->m_pNext->Y);
                    links[(size_t)from].push_back(Link{to, length, p});
                    links[(size_t)to].push_back(Link{from, length, p});
                }
    }

    // The edges of the shortest way from ring s to the nearest other odd ring, which goes into
    // *reached; empty when none is reached.
    std::vector<wqPtt*> WayToOdd(int s, int* reached)
    {
        // Kept from search to search, each search undoing only what it reached: odd rings are
        // mostly near each other, and a search reaches few rings of a long outline.
        dist.resize(links.size(), -1);
        came.resize(links.size(), {-1, nullptr});
        for (int v : touched) dist[(size_t)v] = -1;
        touched.clear();
        using Entry = std::pair<double, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
        dist[(size_t)s] = 0;
        touched.push_back(s);
        queue.push({0, s});
        while (!queue.empty())
        {
            const auto [d, v] = queue.top();
            queue.pop();
            if (d > dist[(size_t)v]) continue;
            if (v != s && odd[(size_t)v])
            {
                std::vector<wqPtt*> way;
                for (int u = v; u != s; u = came[(size_t)u].first) way.push_back(came[(size_t)u].second);
                *reached = v;
                return way;
            }
            for (const Link& l : links[(size_t)v])
            {
                const double nd = d + l.length;
                if (dist[(size_t)l.to] >= 0 && dist[(size_t)l.to] <= nd) continue;
                if (dist[(size_t)l.to] < 0) touched.push_back(l.to);
                dist[(size_t)l.to] = nd;
                came[(size_t)l.to] = {v, l.edge};
                queue.push({nd, l.to});
            }
        }
        return {};
    }
};

bool KeptLine(const wqPtt* p)
{
    return (p->m_flags & 0x10) && p->m_pNext && p->m_pPiece->GetKind() == WQ_KIND_LINE;
}

// The start of another kept straight edge that joins the rings of p and of p's next point; null
// when there is none.
wqPtt* TwinLineEdge(const wqPtt* p)
{
    const wqPtt* n = p->m_pNext;
    const wqPtt* r = p;
    do
    {
        // r's forward edge, and the backward edge that ends at r.
        if (r != p && KeptLine(r) && n->InRing(r->m_pNext)) return const_cast<wqPtt*>(r);
        if (r->m_pPrev && r->m_pPrev != p && KeptLine(r->m_pPrev) && n->InRing(r->m_pPrev)) return r->m_pPrev;
        r = r->m_pRing;
    } while (r && r != p);
    return nullptr;
}

// Two kept straight edges between the same two rings lie within the nearness rule of each other
// all along: the figure they would make bounds no area. Both are dropped, which leaves every
// ring's count of kept edges as even as it was. With dropped, the edges dropped go into it and
// the answer is whether any ring meets an odd number of kept edges, found on the same pass over
// the points (the drops change no ring's parity); without, 0.
bool DropKeptLinePairs(wqLbcList& a, wqLbcList& b, std::vector<wqPtt*>* dropped)
{
    bool odd = false;
    for (wqLbcList* list : {&a, &b})
        for (wqLBC* piece = list->GetFirst(); piece; piece = piece->m_pNext)
        {
            const bool line = piece->GetKind() == WQ_KIND_LINE;
            if (!line && !dropped) continue;
            for (wqPtt* p = piece->m_pFirstPtt; p; p = p->m_pNext)
            {
                if (dropped && !odd) odd = LeadsOddRing(p);
                if (!line || !p->m_pNext || !(p->m_flags & 0x10)) continue;
                if (wqPtt* twin = TwinLineEdge(p))
                {
                    p->SetEdgeState(0x80);
                    twin->SetEdgeState(0x80);
                    if (dropped) dropped->insert(dropped->end(), {p, twin});
                }
            }
        }
    return odd;
}

// Where the outlines cross at shallow angles within the nearness rule, the ray tests of
// neighbouring short edges may disagree, and a ring then meets an odd number of kept edges,
// which no closed run can take. The odd rings are paired along the shortest ways of edges
// between them, and every edge of such a way changes between kept and dropped: every ring becomes
// even, and the result changes only along those short ways. 1 when any edge changed.
int EvenOutKeptEdges(wqLbcList& a, wqLbcList& b)
{
    TwinRingGraph graph(a, b);
    int changed = 0;
    for (int s = 0; s < (int)graph.odd.size(); s++)
    {
        if (!graph.odd[(size_t)s]) continue;
        int reached = -1;
        const std::vector<wqPtt*> way = graph.WayToOdd(s, &reached);
        if (way.empty()) continue;
        for (wqPtt* edge : way) edge->SetEdgeState((edge->m_flags & 0x10) ? 0x80 : 0x10);
        graph.odd[(size_t)s] = 0;
        graph.odd[(size_t)reached] = 0;
        changed = 1;
    }
    return changed;
}
} // namespace

wqTwinsLineList::wqTwinsLineList() : m_listA(&m_pool), m_listB(&m_pool) {}

wqTwinsLineList::~wqTwinsLineList()
{
    m_pool.Clear();
}

// ------------------------------------------------------------------------------- combination

esShapePath* wqTwinsLineList::Combine(unsigned mode)
{
    if (mode > 3) return nullptr;
    m_listA.IntersectBoth(m_listB);
    m_listA.MarkOverlapsOther();
    const CombineRule& rule = kCombineRules[mode];
    short keptA = m_listA.Classify(m_listB, rule.insideA, rule.sharedA);
    short keptB = m_listB.Classify(m_listA, rule.insideB, rule.sharedB);
    if (keptA == 0 && keptB == 0) return nullptr;
    // The twin lines are dropped on the pass that looks for odd rings. Odd rings are evened out
    // before any drop: the drops are undone (each edge was kept), and done again after.
    std::vector<wqPtt*> dropped;
    if (DropKeptLinePairs(m_listA, m_listB, &dropped))
    {
        for (wqPtt* edge : dropped) edge->SetEdgeState(0x10);
        // An operand without kept edges walks none: both may walk once edges changed.
        if (EvenOutKeptEdges(m_listA, m_listB)) keptA |= 1, keptB |= 1;
        DropKeptLinePairs(m_listA, m_listB, nullptr);
    }
    esShapePath* path = new esShapePath();
    const int okA = (keptA & 1) ? m_listA.BuildRuns(path) : 1;
    const int okB = okA && (keptB & 1) ? m_listB.BuildRuns(path) : okA;
    if (!okA || !okB)
    {
        delete path;
        return nullptr;
    }
    if (!path->IsEmpty()) path->ConnectClose();
    return path;
}

// ------------------------------------------------------------------------- trimming at a point

int wqTwinsLineList::IsCutPoint(const wqPtt* p, int closed, int selfCut) const
{
    if (!selfCut)
    {
        if (p->RingSpansLists()) return 1;
        if (closed) return 0;
        return (p == m_listA.GetFirst()->m_pFirstPtt || p == m_listA.GetLast()->m_pLastPtt) ? 1 : 0;
    }
    if (TwinRingSize(p) > 2) return 1;
    const wqLBC* piece = p->m_pPiece;
    const int first = p == piece->m_pFirstPtt, last = p == piece->m_pLastPtt;
    if (!first && !last) return p->m_pRing ? 1 : 0;
    // A piece end is a cut unless its ring only ties it to the neighbouring piece's end.
    const wqLBC* neighbour = first ? (piece->m_pPrev ? piece->m_pPrev : (closed ? m_listA.GetLast() : nullptr))
                                   : (piece->m_pNext ? piece->m_pNext : (closed ? m_listA.GetFirst() : nullptr));
    if (!neighbour) return p->m_pRing ? 1 : 0;
    return (p->m_pRing && p->m_pRing->m_pPiece == neighbour) ? 0 : 1;
}

int wqTwinsLineList::FindCutEnds(wqLBC* piece, double t, int closed, int selfCut, wqPtt** start, wqPtt** end)
{
    wqPtt* s0 = nullptr;
    for (wqPtt* p = piece->m_pFirstPtt; p && !s0; p = p->m_pNext)
        if (p->m_t > t) s0 = p;
    if (!s0) s0 = piece->m_pLastPtt;
    if (!s0) return 0;
    auto prev = [&](const wqPtt* p) -> wqPtt* {
        if (p->m_pPrev) return p->m_pPrev;
        const wqLBC* k = p->m_pPiece->m_pPrev ? p->m_pPiece->m_pPrev : (closed ? m_listA.GetLast() : nullptr);
        return k ? k->m_pLastPtt : nullptr;
    };
    auto next = [&](const wqPtt* p) -> wqPtt* {
        if (p->m_pNext) return p->m_pNext;
        const wqLBC* k = p->m_pPiece->m_pNext ? p->m_pPiece->m_pNext : (closed ? m_listA.GetFirst() : nullptr);
        return k ? k->m_pFirstPtt : nullptr;
    };
    // Every point is passed at most once before a walk is back where it began.
    const size_t steps = TwinPointCount(m_listA) + 2;
    wqPtt* s = nullptr;
    wqPtt* e = nullptr;
    int around = 0;
    wqPtt* cur = s0;
    for (size_t n = 0; n < steps && !s && !around; n++)
    {
        wqPtt* q = prev(cur);
        if (!q)
            s = cur;
        else if ((cur = q) == s0)
            around = 1;
        else if (IsCutPoint(cur, closed, selfCut))
            s = cur;
    }
    cur = s0;
    for (size_t n = 0; n < steps && !e && !around; n++)
    {
        if (IsCutPoint(cur, closed, selfCut))
        {
            e = cur;
            break;
        }
        wqPtt* q = next(cur);
        if (!q)
            e = cur;
        else if ((cur = q) == s0)
            around = 1;
    }
    // A walk round the whole outline, or ends that are both the outline's own, found no
    // crossing: there is nothing between cut points to trim.
    if (around || !s || !e) return 0;
    auto crossing = [&](const wqPtt* p) { return selfCut ? IsCutPoint(p, closed, 1) : p->RingSpansLists(); };
    if (!crossing(s) && !crossing(e)) return 0;
    *start = s;
    *end = e;
    return 1;
}

void wqTwinsLineList::AddPart(esContainer* out, wqPtt* x, wqPtt* y, int closed)
{
    esShapePath* path = new esShapePath();
    out->add_path(path, 0);
    wqRunBuilder runs;
    const size_t pieces = TwinPieceCount(m_listA) + 2;
    wqPtt* p = x;
    for (size_t n = 0; p && n < pieces; n++)
    {
        wqLBC* piece = p->m_pPiece;
        const bool here = y->m_pPiece == piece && y->m_t >= p->m_t;
        const wqPtt* stop = here ? y : piece->m_pLastPtt;
        for (wqPtt* q = p; q && q != stop; q = q->m_pNext) AddTwinList(path, runs.AddRun(q, q->m_pNext, 0));
        if (here) break;
        wqLBC* following = piece->m_pNext;
        if (!following)
        {
            // An open outline's part does not run on across its two ends.
            if (!closed) AddTwinList(path, runs.Finish(0));
            following = m_listA.GetFirst();
        }
        p = following->m_pFirstPtt;
    }
    AddTwinList(path, runs.Finish(closed));
}

int wqTwinsLineList::CutAtPoint(esContainer* out, POINT pt, int limit, int closed, int selfCut)
{
    if (!out || !m_listA.GetFirst()) return 0;
    double t = 0;
    wqLBC* piece = m_listA.FindNearest(Gdiplus::PointF((Gdiplus::REAL)pt.x, (Gdiplus::REAL)pt.y), &t, limit);
    if (!piece) return 0;
    if (selfCut) m_listA.IntersectSelf();
    m_listA.IntersectWith(m_listB);
    m_listA.MarkOverlapsOther();
    wqPtt* s = nullptr;
    wqPtt* e = nullptr;
    if (!FindCutEnds(piece, t, closed, selfCut, &s, &e) || s == e) return 0;
    AddPart(out, s, e, 1);
    AddPart(out, e, s, closed);
    return 1;
}

// ------------------------------------------------------------------------------------ cutting

esShapePath* wqTwinsLineList::CollectPiece(wqPtt* p, int forward)
{
    esShapePath* path = new esShapePath();
    wqRunBuilder runs;
    const size_t steps = TwinPointCount(m_listA) + 2;
    wqPtt* cur = p;
    for (size_t n = 0; cur && n < steps; n++)
    {
        wqPtt* to = forward ? cur->m_pNext : cur->m_pPrev;
        if (!to || (cur->m_flags & (forward ? 0x0080 : 0x8000))) break;
        (forward ? cur : to)->MarkEdge(0x80);
        AddTwinList(path, runs.AddRun(cur, to, path->IsClosed()));
        if (to->RingSpansLists()) break;
        cur = forward ? wqPtt::NextOnRing(to, 1) : wqPtt::PrevOnRing(to, 1);
    }
    AddTwinList(path, runs.Finish(path->IsClosed()));
    if (!path->IsEmpty()) return path;
    delete path;
    return nullptr;
}

int wqTwinsLineList::CutOpen(esContainer* out, int)
{
    if (!out) return 0;
    m_listA.IntersectWith(m_listB);
    m_listA.MarkOverlapsOther();
    int cuts = 0;
    ForEachTwinPoint(m_listA, [&cuts](wqPtt* p) { cuts += p->RingSpansLists(); });
    if (!cuts) return 0;
    int order = 0;
    ForEachTwinPoint(m_listA, [&order](wqPtt* p) {
        p->m_order = order++;
        p->SetEdgeState(0x10);
    });
    ForEachTwinPoint(m_listA, [&](wqPtt* p) {
        if (!p->RingSpansLists()) return;
        if (p->m_pNext && !(p->m_flags & 0x00C0))
            if (esShapePath* piece = CollectPiece(p, 1)) out->add_path(piece, 0);
        if (p->m_pPrev && !(p->m_flags & 0xC000))
            if (esShapePath* piece = CollectPiece(p, 0)) out->add_path(piece, 1);
    });
    if (!out->GetFirstChild()) return 0;
    // What no cut point reaches: figures the knife does not touch.
    esShapePath* rest = new esShapePath();
    wqRunBuilder runs;
    const size_t steps = TwinPointCount(m_listA) + 2;
    ForEachTwinPoint(m_listA, [&](wqPtt* p) {
        wqPtt* cur = p;
        for (size_t n = 0; cur && n < steps; n++)
        {
            if (!cur->m_pNext || (cur->m_flags & 0x80)) break;
            wqPtt* to = cur->m_pNext;
            cur->MarkEdge(0x80);
            AddTwinList(rest, runs.AddRun(cur, to, 0));
            cur = wqPtt::NextOnRing(to, 1);
        }
    });
    AddTwinList(rest, runs.Finish(0));
    if (rest->IsEmpty())
        delete rest;
    else
        out->add_path(rest, 0);
    return 1;
}

int wqTwinsLineList::CutClosed(esContainer* out)
{
    if (!out) return 0;
    m_listA.IntersectBoth(m_listB);
    m_listA.MarkOverlapsOther();
    int order = 1;
    ForEachTwinPoint(m_listA, [&order](wqPtt* p) {
        p->m_order = order++;
        p->SetEdgeState(0x10);
    });
    // The knife's edges inside the shape bound faces on both sides; a border it shares with the
    // shape is the shape's, and what lies outside takes no part.
    int reaches = 0;
    const wqRayIndex shape(m_listA.GetFirst());
    ForEachTwinPoint(m_listB, [&](wqPtt* p) {
        p->m_order = order++;
        if (p->RingSpansLists()) reaches = 1;
        if (!p->m_pNext) return;
        const int inside = !(p->m_flags & 0x03) && shape.CountInside(p) % 2 == 1;
        p->SetEdgeState(inside ? 0x30 : 0x80);
        reaches |= inside;
    });
    if (!reaches) return 0;
    int ok = 1;
    ForEachTwinPoint(m_listB, [&ok](wqPtt* p) {
        if (ok && p->m_pRing && !p->m_pPorts) ok = p->BuildFan();
    });
    ForEachTwinPoint(m_listA, [&ok](wqPtt* p) {
        if (ok && p->m_pRing && !p->m_pPorts && !p->RingSpansLists()) ok = p->BuildPlainPorts();
    });
    if (!ok) return 0;
    wqFaceSet faces(&m_listA, &m_listB);
    return faces.BuildFaces(out);
}
