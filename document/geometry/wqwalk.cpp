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

// The next other member of p's ring the frame has still to visit (its ring read before), the
// frame stepped past it; nullptr when the ring is done.
template <class Frame> wqPtt* NextRingMember(Frame& f, const wqPtt* p)
{
    if (!f.ring || f.ring == p) return nullptr;
    wqPtt* q = f.ring;
    f.ring = q->m_pRing;
    return q;
}

// The sides of a point a walk takes in turn: its forward edge (held by the point itself, stages
// 0 and 1) and its backward edge (held by the point before it, stages 2 and 3).
int SideOpen(const wqPtt* p, int backward, const wqPtt* target)
{
    return backward ? p->CanGoBackward(0xF000, target) : p->CanGoForward(0xF0, target);
}

wqPtt* EdgeHolder(wqPtt* p, int backward)
{
    return backward ? p->m_pPrev : p;
}

wqPtt* FarEnd(const wqPtt* p, int backward)
{
    return backward ? p->m_pPrev : p->m_pNext;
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

// The depth-first walk the numbering and the loop searches share. A frame visits its point
// (stage 0), takes its forward then its backward side (a side's child answers at stage 1 or 3),
// then with the ring each other ring member in turn (stages 4 to 6). The walk's hooks:
//   Visit(f): stage 0; false when the frame is done at once;
//   TakeSide(stack, backward): a side tried (stage 1 or 3 with a child pushed, else 2 or 4);
//   SideAnswered(f, backward), RingAnswered(f): a child answered; false when the frame is done;
//   RingChild(f, q): the frame for ring member q; RingDone(f): the ring is done with no answer.
template <class Walk, class Frame> void RunWalk(Walk& walk, std::vector<Frame>& stack)
{
    while (!stack.empty())
    {
        Frame& f = stack.back();
        int goOn = 1;
        switch (f.stage)
        {
        case 0:
            goOn = walk.Visit(f);
            if (goOn) walk.TakeSide(stack, 0);
            break;
        case 2: walk.TakeSide(stack, 1); break;
        case 1:
        case 3:
            goOn = walk.SideAnswered(f, f.stage == 3 ? 1 : 0);
            f.stage += 1;
            break;
        case 4:
            f.ring = f.withRing ? f.p->m_pRing : nullptr;
            f.stage = 5;
            break;
        case 5:
            if (wqPtt* q = NextRingMember(f, f.p))
            {
                f.stage = 6;
                stack.push_back(walk.RingChild(f, q));
                break;
            }
            walk.RingDone(f);
            goOn = 0;
            break;
        default:
            goOn = walk.RingAnswered(f);
            f.stage = 5;
            break;
        }
        if (!goOn) stack.pop_back();
    }
}

// The loop search the two searches share. From a point (with its ring, marked visited) it tries
// the forward edge, then the backward edge, then (with the ring) the other ring members, each
// edge it takes marked search.m_tried, until search.Arrive answers at a point; the edges of the
// way found go into the loop in state search.m_kept as the recursion adds them when it unwinds.
// Arrive may set the target where it has none.
template <class Search> struct LoopSearchWalk
{
    int Visit(SearchFrame& f)
    {
        if (!f.withRing) return 1;
        ret = search.Arrive(f.p, f.target);
        if (ret) return 0;
        f.p->MarkRingVisited();
        return 1;
    }
    // The edge taken when open and accepted, marked tried and its far end searched.
    void TakeSide(std::vector<SearchFrame>& stack, int backward)
    {
        SearchFrame& f = stack.back();
        wqPtt* p = f.p;
        f.stage = backward ? 4 : 2;
        if (!SideOpen(p, backward, f.target) || !search.Accepts(EdgeHolder(p, backward))) return;
        EdgeHolder(p, backward)->SetEdgeState(search.m_tried);
        f.stage = backward ? 3 : 1;
        stack.push_back(SearchFrame{FarEnd(p, backward), 1, 0, nullptr, f.target});
    }
    int SideAnswered(SearchFrame& f, int backward)
    {
        if (!ret) return 1;
        search.m_loop->AddEdge(EdgeHolder(f.p, backward), search.m_kept, backward);
        return 0;
    }
    SearchFrame RingChild(const SearchFrame& f, wqPtt* q) const { return SearchFrame{q, 0, 0, nullptr, f.target}; }
    void RingDone(SearchFrame&) { ret = {}; }
    int RingAnswered(SearchFrame&) const { return !ret; }

    Search& search;
    decltype(search.Arrive(nullptr, std::declval<const wqPtt*&>())) ret{};
};

template <class Search> auto RunLoopSearch(Search& search, wqPtt* start, int withRing, const wqPtt* target)
{
    LoopSearchWalk<Search> walk{search};
    std::vector<SearchFrame> stack;
    stack.push_back(SearchFrame{start, withRing, 0, nullptr, target});
    RunWalk(walk, stack);
    return walk.ret;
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

// The bridge numbering: each point gets its depth (a ring its first member's), an edge whose
// far side reaches no lower is marked 0x08, and a walk answers the lowest depth it reached.
struct NumberWalk
{
    int Visit(WalkFrame& f)
    {
        wqPtt* p = f.p;
        if (f.withRing)
        {
            if (p->m_order)
            {
                ret = p->m_order;
                return 0;
            }
            p->m_order = f.depth;
            ForOtherMembers(p, [&f](wqPtt* r) { r->m_order = f.depth; });
        }
        f.low = p->m_order;
        return 1;
    }
    // The edge marked walked and its far end numbered one deeper.
    void TakeSide(std::vector<WalkFrame>& stack, int backward)
    {
        WalkFrame& f = stack.back();
        wqPtt* p = f.p;
        f.stage = backward ? 4 : 2;
        if (!SideOpen(p, backward, nullptr)) return;
        p->m_flags |= backward ? 0x1000 : 0x10;
        f.stage = backward ? 3 : 1;
        stack.push_back(WalkFrame{FarEnd(p, backward), 1, f.depth + 1, 0, 0, nullptr});
    }
    int SideAnswered(WalkFrame& f, int backward)
    {
        if (f.depth < ret) EdgeHolder(f.p, backward)->MarkEdge(0x08);
        f.low = std::min(f.low, ret);
        return 1;
    }
    WalkFrame RingChild(const WalkFrame& f, wqPtt* q) const { return WalkFrame{q, 0, f.depth, 0, 0, nullptr}; }
    void RingDone(WalkFrame& f) { ret = f.low; }
    int RingAnswered(WalkFrame& f)
    {
        f.low = std::min(f.low, ret);
        return 1;
    }

    int ret = 0;
};

// Takes the walked edge on one side of p off both its ends (forward: p's 0x10 and the next
// point's 0x1000) and tells callback; the far end, or nullptr when that side holds none.
wqPtt* ConsumeSide(wqPtt* p, int backward, const std::function<void(wqPtt*, wqPtt*)>& callback)
{
    const WORD near = backward ? 0x1000 : 0x10;
    wqPtt* far = FarEnd(p, backward);
    if (!(p->m_flags & near) || !far) return nullptr;
    callback(p, far);
    p->m_flags &= (WORD)~near;
    far->m_flags &= (WORD)~(backward ? 0x10 : 0x1000);
    return far;
}
} // namespace

int wqPtt::Number(int withRing, int depth)
{
    NumberWalk walk;
    std::vector<WalkFrame> stack;
    stack.push_back(WalkFrame{this, withRing, depth, 0, 0, nullptr});
    RunWalk(walk, stack);
    return walk.ret;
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
        // The forward side (stage 0), the backward side (stage 1), then the ring members of the
        // same figure that still carry a walked edge, one at a time.
        wqPtt* next = nullptr;
        while (!next && f.stage < 2)
        {
            const int backward = f.stage++;
            if (backward) f.ring = p->m_pRing;
            next = ConsumeSide(p, backward, callback);
        }
        if (!next)
        {
            next = NextRingMember(f, p);
            while (next && !((next->m_flags & 0x1010) && SameFigure(p, next))) next = NextRingMember(f, p);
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
        wqPtt* far = ConsumeSide(p, 0, callback);
        if (!far) far = ConsumeSide(p, 1, callback);
        if (far)
        {
            p = far;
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
        if (wqPtt* q = NextRingMember(f, p))
        {
            stack.push_back(WalkFrame{q, 0, 0, 0, 0, nullptr});
            continue;
        }
        stack.pop_back();
    }
}
