// Walks of the intersection graph: bridge numbering, the loop searches, the port walk of faces,
// the consuming of walked edges, clearing visit marks and excluding components. Each keeps its
// own stack of frames; a frame's stage says where its recursive form would resume, so visits,
// marks and added edges come in the recursive order.
#include "document/geometry/wqpoint.h"

#include <algorithm>
#include <utility>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/geometry/wqlbc.h"
#include "document/geometry/wqloop.h"

namespace
{
// The frame of one point's visit.
struct WalkFrame
{
    wqPtt* p;
    int withRing;
    int depth;
    int stage;
    int low;
    // The next ring member to visit.
    wqPtt* ring;
};

// Calls fn for every member of p's ring other than p.
template <class Fn> void ForOtherMembers(wqPtt* p, Fn fn)
{
    for (wqPtt* r = p->m_pRing; r && r != p; r = r->m_pRing) fn(r);
}

// The loop's winding at the middle of the forward edge of p, rounded to the grid.
int WindingAtEdge(wqLoop* loop, const wqPtt* p)
{
    Gdiplus::PointF m;
    p->EdgeMidPoint(&m);
    return loop->WindingAt(ptftopt(m), 0);
}

// The first member of p's ring (p first) that holds an edge of the loop being closed: its
// forward side exactly 0x10, or its backward side exactly 0x1000.
wqPtt* RingMemberOnLoop(wqPtt* p)
{
    wqPtt* r = p;
    do
    {
        if ((r->m_flags & 0x30) == 0x10 || (r->m_flags & 0x3000) == 0x1000) return r;
        r = r->m_pRing;
    } while (r && r != p);
    return nullptr;
}

// The frame of one point's visit in a loop search, which carries its target down.
struct SearchFrame
{
    wqPtt* p;
    int withRing;
    int stage;
    wqPtt* ring;
    const wqPtt* target;
};

// The depth-first loop search the two searches share. From a point (with its ring, marked
// visited) it tries the forward edge, then the backward edge, then (with the ring) the other
// ring members, each edge it takes marked search.m_tried, until search.Arrive answers at a
// point; the edges of the way found go into the loop in state search.m_kept as the recursion
// adds them when it unwinds. Arrive may set the target where it has none.
template <class Search> auto RunLoopSearch(Search& search, wqPtt* start, int withRing, const wqPtt* target)
{
    decltype(search.Arrive(start, target)) ret{};
    std::vector<SearchFrame> stack;
    stack.push_back(SearchFrame{start, withRing, 0, nullptr, target});
    while (!stack.empty())
    {
        SearchFrame& f = stack.back();
        wqPtt* p = f.p;
        switch (f.stage)
        {
        case 0:
            if (f.withRing)
            {
                ret = search.Arrive(p, f.target);
                if (ret)
                {
                    stack.pop_back();
                    continue;
                }
                p->MarkRingVisited();
            }
            f.stage = 2;
            if (p->CanGoForward(0xF0, f.target) && search.Accepts(p))
            {
                p->SetEdgeState(search.m_tried);
                f.stage = 1;
                stack.push_back(SearchFrame{p->m_pNext, 1, 0, nullptr, f.target});
            }
            continue;
        case 1:
            if (ret)
            {
                search.m_loop->AddEdge(p, search.m_kept, 0);
                stack.pop_back();
                continue;
            }
            f.stage = 2;
            continue;
        case 2:
            f.stage = 4;
            if (p->CanGoBackward(0xF000, f.target) && search.Accepts(p->m_pPrev))
            {
                p->m_pPrev->SetEdgeState(search.m_tried);
                f.stage = 3;
                stack.push_back(SearchFrame{p->m_pPrev, 1, 0, nullptr, f.target});
            }
            continue;
        case 3:
            if (ret)
            {
                search.m_loop->AddEdge(p->m_pPrev, search.m_kept, 1);
                stack.pop_back();
                continue;
            }
            f.stage = 4;
            continue;
        case 4:
            f.ring = f.withRing ? p->m_pRing : nullptr;
            f.stage = 5;
            continue;
        case 5:
            if (f.ring && f.ring != p)
            {
                wqPtt* q = f.ring;
                f.ring = q->m_pRing;
                f.stage = 6;
                stack.push_back(SearchFrame{q, 0, 0, nullptr, f.target});
                continue;
            }
            ret = {};
            stack.pop_back();
            continue;
        default:
            if (ret)
                stack.pop_back();
            else
                f.stage = 5;
            continue;
        }
    }
    return ret;
}

// Closing a loop back into the target's ring over unused edges.
struct LoopPathSearch
{
    int Arrive(const wqPtt* p, const wqPtt*& target) const { return target && p->InRing(target); }
    int Accepts(const wqPtt*) const { return 1; }

    wqLoop* m_loop;
    WORD m_tried = 0x40;
    WORD m_kept = 0x10;
};

// Reaching an edge of the loop over edges on one side of it. A winding of -1 (undecided)
// matches neither side.
struct BoundarySearch
{
    wqPtt* Arrive(wqPtt* p, const wqPtt*& target) const
    {
        if (target) return RingMemberOnLoop(p);
        target = p;
        return nullptr;
    }
    int Accepts(const wqPtt* edge) const { return WindingAtEdge(m_loop, edge) == m_inside; }

    wqLoop* m_loop;
    int m_inside;
    WORD m_tried = 0x80;
    WORD m_kept = 0x20;
};

int SameFigure(const wqPtt* a, const wqPtt* b)
{
    const wqLBC* x = a->m_pPiece;
    const wqLBC* y = b->m_pPiece;
    // Figure numbers count per list: a ring may join pieces of two operands.
    return x && y && x->m_pList == y->m_pList && x->m_figure == y->m_figure;
}
} // namespace

int wqPtt::Number(int withRing, int depth)
{
    std::vector<WalkFrame> stack;
    stack.push_back(WalkFrame{this, withRing, depth, 0, 0, nullptr});
    int ret = 0;
    while (!stack.empty())
    {
        WalkFrame& f = stack.back();
        wqPtt* p = f.p;
        switch (f.stage)
        {
        case 0:
            if (f.withRing)
            {
                if (p->m_order)
                {
                    ret = p->m_order;
                    stack.pop_back();
                    continue;
                }
                p->m_order = f.depth;
                ForOtherMembers(p, [&f](wqPtt* r) { r->m_order = f.depth; });
            }
            f.low = p->m_order;
            if (p->CanGoForward(0xF0, nullptr))
            {
                p->m_flags |= 0x10;
                f.stage = 1;
                stack.push_back(WalkFrame{p->m_pNext, 1, f.depth + 1, 0, 0, nullptr});
                continue;
            }
            f.stage = 2;
            continue;
        case 1:
            if (f.depth < ret) p->MarkEdge(0x08);
            f.low = std::min(f.low, ret);
            f.stage = 2;
            continue;
        case 2:
            if (p->CanGoBackward(0xF000, nullptr))
            {
                p->m_flags |= 0x1000;
                f.stage = 3;
                stack.push_back(WalkFrame{p->m_pPrev, 1, f.depth + 1, 0, 0, nullptr});
                continue;
            }
            f.stage = 4;
            continue;
        case 3:
            if (f.depth < ret) p->m_pPrev->MarkEdge(0x08);
            f.low = std::min(f.low, ret);
            f.stage = 4;
            continue;
        case 4:
            f.ring = f.withRing ? p->m_pRing : nullptr;
            f.stage = 5;
            continue;
        case 5:
            if (f.ring && f.ring != p)
            {
                wqPtt* q = f.ring;
                f.ring = q->m_pRing;
                f.stage = 6;
                stack.push_back(WalkFrame{q, 0, f.depth, 0, 0, nullptr});
                continue;
            }
            ret = f.low;
            stack.pop_back();
            continue;
        default:
            f.low = std::min(f.low, ret);
            f.stage = 5;
            continue;
        }
    }
    return ret;
}

void ExcludeBridges(wqPttPool* pool)
{
    if (!pool) return;
    for (wqPtt* p = pool->m_pFirst; p; p = p->m_pPoolNext)
        if (!p->m_order) p->Number(1, 1);
    for (wqPtt* p = pool->m_pFirst; p; p = p->m_pPoolNext)
    {
        WORD f = (WORD)(p->m_flags & 0x8888);
        if (f & 0x08) f |= 0x88;
        if (f & 0x800) f |= 0x8800;
        p->m_flags = f;
    }
}

int wqPtt::TraceFrom(wqLoop* loop)
{
    if (!m_pNext || (m_flags & 0xF0) || !SetEdgeState(0x40)) return 0;
    const int found = m_pNext->FindLoopPath(loop, 1, this);
    ClearVisited(1);
    if (found) loop->AddEdge(this, 0x10, 0);
    return found;
}

int wqPtt::FindLoopPath(wqLoop* loop, int withRing, const wqPtt* target)
{
    LoopPathSearch search{loop};
    return RunLoopSearch(search, this, withRing, target);
}

wqPtt* wqPtt::FindBoundaryPath(wqLoop* loop, int inside, const wqPtt* target, int withRing)
{
    BoundarySearch search{loop, inside != 0};
    return RunLoopSearch(search, this, withRing, target);
}

int wqPtt::WalkPorts(wqLoop* loop, const wqPtt* target, WORD port)
{
    // Each step makes one call of the recursive form, which adds its edge only once the whole
    // walk has succeeded: the edges wait here, in walk order.
    std::vector<std::pair<wqPtt*, int>> taken;
    wqPtt* p = this;
    int code = port;
    while (p != target)
    {
        // The edge to take: its first point, whether it is run backwards, and where it leads.
        wqPtt* edge = nullptr;
        int reversed = 0;
        wqPtt* next = nullptr;
        if (!p->m_pPorts)
        {
            for (int tries = 0; tries < 2 && !edge; tries++)
            {
                if (!(code & 1) && p->m_pNext)
                {
                    edge = p;
                    next = p->m_pNext;
                }
                else if ((code & 1) && p->m_pPrev)
                {
                    edge = next = p->m_pPrev;
                    reversed = 1;
                }
                else
                    code = (code == 4 || code == 5) ? 9 - code : code ^ 1;
            }
            if (!edge) return 0;
        }
        else
        {
            wqPtt* q = p->TakePort(&code);
            if (!q) return 0;
            if (q == target) break;
            if (!(code & 1))
            {
                edge = q;
                next = q->m_pNext;
            }
            else
            {
                if (!q->m_pPrev) return 0;
                edge = next = q->m_pPrev;
                reversed = 1;
            }
        }
        if (!edge->HasFreeEdge()) return 0;
        taken.emplace_back(edge, reversed);
        p = next;
    }
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) loop->AddEdge(it->first, 0, it->second);
    return 1;
}

int wqPtt::HasFreeEdge()
{
    if (!m_pNext || (m_flags & 0x40)) return 0;
    const WORD side = (WORD)(m_flags & 0x30);
    if (side == 0x10 || side == 0x20) return SetEdgeState(0x40);
    if (side == 0x30) return SetEdgeState(0x20);
    return 0;
}

void wqPtt::ConsumeWalked(const std::function<void(wqPtt*, wqPtt*)>& callback)
{
    std::vector<WalkFrame> stack;
    stack.push_back(WalkFrame{this, 1, 0, 0, 0, nullptr});
    while (!stack.empty())
    {
        WalkFrame& f = stack.back();
        wqPtt* p = f.p;
        if (f.stage == 0)
        {
            f.stage = 1;
            if ((p->m_flags & 0x10) && p->m_pNext)
            {
                wqPtt* n = p->m_pNext;
                callback(p, n);
                p->m_flags &= (WORD)~0x10;
                n->m_flags &= (WORD)~0x1000;
                stack.push_back(WalkFrame{n, 1, 0, 0, 0, nullptr});
                continue;
            }
        }
        if (f.stage == 1)
        {
            f.stage = 2;
            f.ring = p->m_pRing;
            if ((p->m_flags & 0x1000) && p->m_pPrev)
            {
                wqPtt* v = p->m_pPrev;
                callback(p, v);
                p->m_flags &= (WORD)~0x1000;
                v->m_flags &= (WORD)~0x10;
                stack.push_back(WalkFrame{v, 1, 0, 0, 0, nullptr});
                continue;
            }
        }
        // The ring members of the same figure that still carry a walked edge, one at a time.
        wqPtt* next = nullptr;
        while (f.ring && f.ring != p && !next)
        {
            wqPtt* q = f.ring;
            f.ring = q->m_pRing;
            if ((q->m_flags & 0x1010) && SameFigure(p, q)) next = q;
        }
        if (next)
            stack.push_back(WalkFrame{next, 1, 0, 0, 0, nullptr});
        else
            stack.pop_back();
    }
}

void wqPtt::ConsumeWalkedChain(const std::function<void(wqPtt*, wqPtt*)>& callback)
{
    wqPtt* p = this;
    while (p)
    {
        if ((p->m_flags & 0x10) && p->m_pNext)
        {
            wqPtt* n = p->m_pNext;
            callback(p, n);
            p->m_flags &= (WORD)~0x10;
            n->m_flags &= (WORD)~0x1000;
            p = n;
            continue;
        }
        if ((p->m_flags & 0x1000) && p->m_pPrev)
        {
            wqPtt* v = p->m_pPrev;
            callback(p, v);
            p->m_flags &= (WORD)~0x1000;
            v->m_flags &= (WORD)~0x10;
            p = v;
            continue;
        }
        wqPtt* q = nullptr;
        for (wqPtt* r = p->m_pRing; r && r != p && !q; r = r->m_pRing)
            if (r->m_flags & 0x1010) q = r;
        p = q;
    }
}

void wqPtt::ClearVisited(int withRing)
{
    // Clearing is the same in any order; every ring member reached is cleared with its
    // neighbours, so that no mark of a search through the ring is left behind.
    std::vector<std::pair<wqPtt*, int>> stack{{this, withRing}};
    std::vector<wqPtt*> members;
    while (!stack.empty())
    {
        auto [p, ring] = stack.back();
        stack.pop_back();
        members.assign(1, p);
        if (ring) ForOtherMembers(p, [&members](wqPtt* r) { members.push_back(r); });
        for (wqPtt* q : members) q->m_flags &= (WORD)~0x4444;
        for (wqPtt* q : members)
        {
            if (q->m_pNext && (q->m_pNext->m_flags & 0x404)) stack.emplace_back(q->m_pNext, 1);
            if (q->m_pPrev && (q->m_pPrev->m_flags & 0x404)) stack.emplace_back(q->m_pPrev, 1);
        }
    }
}

void wqPtt::ExcludeReachable(int withRing)
{
    std::vector<WalkFrame> stack;
    stack.push_back(WalkFrame{this, withRing, 0, 0, 0, nullptr});
    while (!stack.empty())
    {
        WalkFrame& f = stack.back();
        wqPtt* p = f.p;
        if (f.stage == 0)
        {
            f.stage = 1;
            if (p->IsForwardOpen(0x80))
            {
                p->MarkEdge(0x80);
                stack.push_back(WalkFrame{p->m_pNext, 1, 0, 0, 0, nullptr});
                continue;
            }
        }
        if (f.stage == 1)
        {
            f.stage = 2;
            f.ring = f.withRing ? p->m_pRing : nullptr;
            if (p->IsBackwardOpen(0x8000))
            {
                p->m_pPrev->MarkEdge(0x80);
                stack.push_back(WalkFrame{p->m_pPrev, 1, 0, 0, 0, nullptr});
                continue;
            }
        }
        if (f.ring && f.ring != p)
        {
            wqPtt* q = f.ring;
            f.ring = q->m_pRing;
            stack.push_back(WalkFrame{q, 0, 0, 0, 0, nullptr});
            continue;
        }
        stack.pop_back();
    }
}
