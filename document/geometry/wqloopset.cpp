// The paint bucket's region around a point, built of region loops.
#include "document/geometry/wqloopset.h"

#include "document/brushes/espeninfo.h"
#include "document/geometry/wqchain.h"
#include "document/geometry/wqfan.h"
#include "document/geometry/wqlbc.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqloop.h"
#include "document/geometry/wqpoint.h"
#include "document/geometry/wqscan.h"
#include "document/shapes/esshapepath.h"

namespace
{
// Drops the crossings at p from the probe's scan lists. The nearest crossing is asked for again
// after every trace, and a crossing at a point whose edge is used up would come back every time.
void DropCrossingsAt(wqScanList* crossings, const wqPtt* p)
{
    for (wqScanList* s = crossings; s; s = s->m_pNext)
        for (wqScanEntry* e = s->m_pHead; e;)
        {
            wqScanEntry* next = e->m_pNext;
            if (e->m_pPtt == p)
            {
                ChainUnlink(s->m_pHead, s->m_pTail, e);
                delete e;
            }
            e = next;
        }
}
} // namespace

wqLoopSet::~wqLoopSet()
{
    delete m_pOuter;
    zDeleteChain(m_pCandidates, &wqLoop::m_pSibling);
}

esShapePath* wqLoopSet::Fill(wqLbcListEx& list, POINT pt)
{
    list.IntersectSelf();
    for (wqLBC* piece = list.GetFirst(); piece; piece = piece->m_pNext) ExcludeDuplicates(piece);
    ExcludeBridges(list.GetPool());

    wqScanList* crossings = nullptr;
    for (wqLBC* piece = list.GetFirst(); piece; piece = piece->m_pNext) piece->AttachScanList(pt, &crossings);
    // Every trace uses up the edge it starts from, so the search ends.
    while (wqPtt* q = NextLeftCrossing(crossings))
    {
        if (!q->HasLiveForwardEdge())
        {
            DropCrossingsAt(crossings, q);
            continue;
        }
        wqLoop* loop = new wqLoop();
        const int traced = loop->TraceLoop(q, pt);
        if (!traced)
        {
            delete loop;
            q->ExcludeReachable(1);
            continue;
        }
        for (wqLoopEdge* e = loop->m_pHead; e; e = e->m_pNext) e->m_pPtt->ExcludeReachable(1);
        if (traced == 3)
        {
            m_pOuter = loop;
            break;
        }
        loop->m_pSibling = m_pCandidates;
        m_pCandidates = loop;
    }
    if (!m_pOuter) return nullptr;

    while (wqLoop* c = m_pCandidates)
    {
        m_pCandidates = c->m_pSibling;
        c->m_pSibling = nullptr;
        if (m_pOuter->ContainsLoop(*c))
            m_pOuter->Insert(c);
        else
            delete c;
    }
    AddIslands(list);
    m_pOuter->MarkDepth(0x10, 2);

    esShapePath* path = new esShapePath();
    m_pOuter->AddRuns(path, 1);
    path->ConnectClose();
    if (path->IsEmpty())
    {
        delete path;
        return nullptr;
    }
    return path;
}

void wqLoopSet::AddIslands(wqLbcListEx& list)
{
    for (wqLBC* piece = list.GetFirst(); piece; piece = piece->m_pNext)
        for (wqPtt* p = piece->m_pFirstPtt; p; p = p->m_pNext)
        {
            if (!p->HasLiveForwardEdge() || m_pOuter->WindingAt(POINT{p->m_x, p->m_y}, 0x30) != 1) continue;
            wqLoop* island = new wqLoop();
            if (island->TraceIsland(p) && m_pOuter->ContainsLoop(*island))
                m_pOuter->Insert(island);
            else
                delete island;
            p->ExcludeReachable(1);
        }
}

esShapePath* wqLbcListEx::FillRegion(POINT pt)
{
    if (!m_pFirst) return nullptr;
    wqLoopSet loops;
    esShapePath* path = loops.Fill(*this, pt);
    if (!path) return nullptr;
    // A filled region has no outline of its own.
    esPenInfo* pen = path->GetPenInfo();
    pen->m_crColor = 0;
    pen->m_nWidth = 40;
    return path;
}
