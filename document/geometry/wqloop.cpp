// Region loops: edges pushed by the loop searches, the winding of a loop at a point, how loops
// lie against each other, the tree of outlines and holes, and the paths made of it.
#include "document/geometry/wqloop.h"

#include <algorithm>
#include <utility>
#include <vector>
#include "base/zchain.h"
#include "document/core/epgeometry.h"
#include "document/geometry/wqlbc.h"
#include "document/geometry/wqpoint.h"
#include "document/geometry/wqrun.h"
#include "document/geometry/wqscan.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
// Every child of loop (with its siblings), last first, so that the stack pops them in order.
void PushChildren(std::vector<wqLoop*>& stack, const wqLoop* loop)
{
    const size_t at = stack.size();
    for (wqLoop* c = loop->m_pChild; c; c = c->m_pSibling) stack.push_back(c);
    std::reverse(stack.begin() + (std::ptrdiff_t)at, stack.end());
}
} // namespace

wqPtt* wqLoopEdge::Start() const
{
    return m_reversed ? m_pPtt->m_pNext : m_pPtt;
}

wqPtt* wqLoopEdge::End() const
{
    return m_reversed ? m_pPtt : m_pPtt->m_pNext;
}

WORD wqLoopEdge::Side() const
{
    return (WORD)(m_pPtt->m_flags & 0x30);
}

wqLoop::~wqLoop()
{
    FreeEdges();
    // The nested loops are taken apart here, level by level, so that deleting one never runs
    // into its own children.
    std::vector<wqLoop*> pending;
    for (wqLoop* c = m_pChild; c; c = c->m_pSibling) pending.push_back(c);
    m_pChild = nullptr;
    while (!pending.empty())
    {
        wqLoop* l = pending.back();
        pending.pop_back();
        for (wqLoop* c = l->m_pChild; c; c = c->m_pSibling) pending.push_back(c);
        l->m_pChild = nullptr;
        delete l;
    }
}

void wqLoop::FreeEdges()
{
    zDeleteChain(m_pHead, &wqLoopEdge::m_pNext);
    m_pTail = nullptr;
}

// ------------------------------------------------------------------------------- edges

void wqLoop::AddEdge(wqPtt* p, WORD state, int reversed)
{
    if (state) p->SetEdgeState(state);
    wqLoopEdge* e = new wqLoopEdge(p, reversed);
    e->m_pNext = m_pHead;
    m_pHead = e;
    if (!m_pTail) m_pTail = e;
}

void wqLoop::FilterEdges(WORD side)
{
    wqLoopEdge* e = m_pHead;
    m_pHead = m_pTail = nullptr;
    while (e)
    {
        wqLoopEdge* next = e->m_pNext;
        // Read before the state changes: an edge may come round twice.
        if (e->Side() == side)
        {
            e->m_pPtt->SetEdgeState(0x80);
            delete e;
        }
        else
        {
            e->m_pPtt->SetEdgeState(0x10);
            e->m_pNext = nullptr;
            (m_pTail ? m_pTail->m_pNext : m_pHead) = e;
            m_pTail = e;
        }
        e = next;
    }
}

void wqLoop::TakeEdges(wqLoop& l)
{
    if (&l == this || !l.m_pHead) return;
    (m_pTail ? m_pTail->m_pNext : m_pHead) = l.m_pHead;
    m_pTail = l.m_pTail;
    l.m_pHead = l.m_pTail = nullptr;
}

int wqLoop::GetEdgeCount() const
{
    int n = 0;
    for (const wqLoopEdge* e = m_pHead; e; e = e->m_pNext) n++;
    return n;
}

// ------------------------------------------------------------------------------- tests

int wqLoop::WindingAt(POINT pt, WORD skipSide)
{
    return Winding(pt, &skipSide);
}

int wqLoop::WindingAt(POINT pt)
{
    return Winding(pt, nullptr);
}

int wqLoop::Winding(POINT pt, const WORD* skipSide)
{
    POINT counter = {0, 0};
    for (const wqLoopEdge* e = m_pHead; e; e = e->m_pNext)
        if (!skipSide || e->Side() != *skipSide) CountEdgeAt(e, pt, &counter);
    return ParityOf(&counter);
}

void wqLoop::CountEdgeAt(const wqLoopEdge* e, POINT pt, POINT* counter)
{
    wqPtt* p = e->m_pPtt;
    if (!p->m_pNext || !p->m_pPiece) return;
    // Each piece keeps the scan list of the last point asked for, so the edges of one piece
    // share it.
    if (const wqScanList* scan = p->m_pPiece->GetScanList(pt)) scan->CountEdge(counter, p, p->m_pNext);
}

int wqLoop::EdgePosition(const wqLoopEdge* e)
{
    const wqPtt* start = e->Start();
    for (const wqLoopEdge* mine = m_pHead; mine; mine = mine->m_pNext)
    {
        if (mine->Start() == start) return 0;
        const wqLBC* piece = mine->m_pPtt->m_pPiece;
        if (piece && piece->IsSameEdge(mine->m_pPtt, e->m_pPtt)) return 0;
    }
    Gdiplus::PointF mid;
    e->m_pPtt->EdgeMidPoint(&mid);
    const int w = WindingAt(ptftopt(mid));
    return w < 0 ? -1 : (w ? 1 : 2);
}

int wqLoop::ContainsLoop(wqLoop& l)
{
    for (const wqLoopEdge* e = l.m_pHead; e; e = e->m_pNext)
    {
        const int p = EdgePosition(e);
        if (p > 0) return p == 1 ? 1 : 0;
    }
    return 0;
}

int wqLoop::Crosses(wqLoop& l)
{
    int in = 0, out = 0;
    for (const wqLoopEdge* e = l.m_pHead; e && !(in && out); e = e->m_pNext)
    {
        const int p = EdgePosition(e);
        in |= p == 1;
        out |= p == 2;
    }
    return in && out ? 1 : 0;
}

int wqLoop::Compare(wqLoop& l)
{
    // 3 for loops of one operand; else a shape loop (kind 0) answers -1, a knife loop 1.
    const int a = m_kind == l.m_kind ? 3 : (m_kind == 0 ? -1 : 1);
    int outside = 0;
    int passed = 0;
    for (const wqLoopEdge* e = l.m_pHead; e; e = e->m_pNext)
    {
        const int p = EdgePosition(e);
        if (p == 1 && a != 1) return 1;
        if (p == 2)
        {
            outside = 1;
            break;
        }
        passed++;
    }
    if (a == -1) return 2;
    if (!outside && passed == GetEdgeCount()) return 0;
    for (const wqLoopEdge* e = m_pHead; e; e = e->m_pNext)
    {
        const int p = l.EdgePosition(e);
        if (p == 1) return -1;
        if (p == 2)
        {
            if (outside) return 2;
            if (a != 1) return 1;
        }
    }
    return m_kind == 1 && l.m_kind == 1 ? -1 : 2;
}

// ------------------------------------------------------------------------------- the tree

void wqLoop::Insert(wqLoop* l)
{
    if (!l) return;
    l->m_pSibling = nullptr;
    wqLoop* parent = this;
    for (;;)
    {
        wqLoop** link = &parent->m_pChild;
        wqLoop* holder = nullptr;
        while (wqLoop* c = *link)
        {
            const int r = c->Compare(*l);
            if (r == 1)
            {
                holder = c;
                break;
            }
            if (r == 2)
            {
                link = &c->m_pSibling;
                continue;
            }
            // c lies inside l (or is the same loop). Its former siblings are apart from it, so
            // it goes straight in front of l's children.
            *link = c->m_pSibling;
            c->m_pSibling = l->m_pChild;
            l->m_pChild = c;
        }
        if (!holder) break;
        parent = holder;
    }
    l->m_pSibling = parent->m_pChild;
    parent->m_pChild = l;
}

void wqLoop::MarkDepth(WORD state, int depth)
{
    std::vector<std::pair<wqLoop*, int>> stack{{this, depth}};
    while (!stack.empty())
    {
        auto [loop, d] = stack.back();
        stack.pop_back();
        for (wqLoopEdge* e = loop->m_pHead; e; e = e->m_pNext) e->m_pPtt->SetEdgeState(d < 1 ? 0x80 : state);
        for (wqLoop* c = loop->m_pChild; c; c = c->m_pSibling) stack.emplace_back(c, d - 1);
    }
}

void wqLoop::AddRuns(esShapePath* path, int withChildren)
{
    std::vector<wqLoop*> stack{this};
    while (!stack.empty())
    {
        wqLoop* loop = stack.back();
        stack.pop_back();
        wqRunBuilder runs;
        for (const wqLoopEdge* e = loop->m_pHead; e; e = e->m_pNext)
            if (esSegList* list = runs.AddRun(e->Start(), e->End(), 1)) path->AddSegListEx(list);
        if (esSegList* list = runs.Finish(1)) path->AddSegListEx(list);
        loop->FreeEdges();
        if (withChildren) PushChildren(stack, loop);
    }
}

void wqLoop::BuildPaths(esContainer* out)
{
    std::vector<wqLoop*> stack{this};
    while (!stack.empty())
    {
        wqLoop* loop = stack.back();
        stack.pop_back();
        if (loop->m_pHead)
        {
            esShapePath* path = new esShapePath();
            out->add_path(path, 0);
            // The holes' edges go with the outline; the children are left to build what lies
            // inside them.
            loop->AddRuns(path, 0);
            for (wqLoop* c = loop->m_pChild; c; c = c->m_pSibling) c->AddRuns(path, 0);
            path->ConnectClose();
        }
        PushChildren(stack, loop);
    }
}
