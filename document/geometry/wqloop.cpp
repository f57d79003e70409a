// Region loops: edges pushed by the loop searches, and the winding of a loop at a point.
#include "document/geometry/wqloop.h"

#include "document/geometry/wqlbc.h"
#include "document/geometry/wqpoint.h"
#include "document/geometry/wqscan.h"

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
    while (wqLoopEdge* e = m_pHead)
    {
        m_pHead = e->m_pNext;
        delete e;
    }
    m_pTail = nullptr;
    // The nested loops one level at a time: each takes its own children with it.
    while (wqLoop* c = m_pChild)
    {
        m_pChild = c->m_pSibling;
        c->m_pSibling = nullptr;
        delete c;
    }
}

void wqLoop::AddEdge(wqPtt* p, WORD state, int reversed)
{
    if (state) p->SetEdgeState(state);
    wqLoopEdge* e = new wqLoopEdge(p, reversed);
    e->m_pNext = m_pHead;
    m_pHead = e;
    if (!m_pTail) m_pTail = e;
}

int wqLoop::GetEdgeCount() const
{
    int n = 0;
    for (const wqLoopEdge* e = m_pHead; e; e = e->m_pNext) n++;
    return n;
}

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
    {
        if (skipSide && e->Side() == *skipSide) continue;
        wqPtt* p = e->m_pPtt;
        if (!p->m_pNext || !p->m_pPiece) continue;
        // Each piece keeps the scan list of the last point asked for, so the edges of one piece
        // share it.
        if (const wqScanList* scan = p->m_pPiece->GetScanList(pt)) scan->CountEdge(&counter, p, p->m_pNext);
    }
    return ParityOf(&counter);
}
