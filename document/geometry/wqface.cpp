// Faces of a knife cut, traced through the junction ports and nested into outlines and holes.
#include "document/geometry/wqface.h"

#include "base/zchain.h"
#include "document/geometry/wqlbc.h"
#include "document/geometry/wqlbclist.h"
#include "document/geometry/wqloop.h"
#include "document/geometry/wqpoint.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapepath.h"

wqFaceSet::~wqFaceSet()
{
    Clear();
}

void wqFaceSet::Clear()
{
    zDeleteChain(m_pFirst, &wqLoop::m_pSibling);
    // Append writes through m_pLast when it is set, so it must not keep pointing at a deleted
    // loop.
    m_pLast = nullptr;
}

void wqFaceSet::Append(wqLoop* loop)
{
    // A link left over from another chain would otherwise become part of this one. The set owns
    // the loop from here on.
    loop->m_pSibling = nullptr;
    (m_pLast ? m_pLast->m_pSibling : m_pFirst) = loop;
    m_pLast = loop;
}

int wqFaceSet::TraceFaces()
{
    return TraceList(m_pShape, 0) && TraceList(m_pKnife, 1) ? 1 : 0;
}

int wqFaceSet::TraceList(wqLbcList* list, WORD kind)
{
    // A missing list counts as traced.
    if (!list) return 1;
    for (wqLBC* piece = list->GetFirst(); piece; piece = piece->m_pNext)
        for (wqPtt* p = piece->m_pFirstPtt; p; p = p->m_pNext)
            // An edge used from both sides starts two faces.
            while (p->HasFreeEdge())
            {
                // The while loop ends only when p has no free edge left, so each traced face has
                // to use one up.
                wqLoop* loop = new wqLoop();
                loop->m_kind = kind;
                if (!p->m_pNext->WalkPorts(loop, p, 4))
                {
                    delete loop;
                    // Faces appended earlier stay in the set; BuildFaces clears them when tracing
                    // fails.
                    return 0;
                }
                loop->AddEdge(p, 0, 0);
                Append(loop);
            }
    return 1;
}

void wqFaceSet::MergeCrossing()
{
    wqLoop* prev = nullptr;
    for (wqLoop* l = m_pFirst; l;)
    {
        wqLoop* next = l->m_pSibling;
        wqLoop* into = nullptr;
        if (l->m_kind == 0)
            for (wqLoop* later = next; later && !into; later = later->m_pSibling)
                if (later->m_kind == 0 && l->Crosses(*later)) into = later;
        if (!into)
        {
            prev = l;
            l = next;
            continue;
        }
        into->TakeEdges(*l);
        (prev ? prev->m_pSibling : m_pFirst) = next;
        if (m_pLast == l) m_pLast = prev;
        delete l;
        l = next;
    }
}

int wqFaceSet::BuildFaces(esContainer* out)
{
    if (!TraceFaces())
    {
        Clear();
        return 0;
    }
    MergeCrossing();
    wqLoop root;
    while (wqLoop* l = m_pFirst)
    {
        // The loop leaves the set's chain before Insert receives it, so that it does not belong to
        // both.
        m_pFirst = l->m_pSibling;
        root.Insert(l);
    }
    m_pLast = nullptr;
    root.BuildPaths(out);
    // A path that was already in the container also gives 1.
    for (esShapeBase* s = out->GetFirstChild(); s; s = s->GetNext())
        if (s->isKindOf(esShapePath::ID())) return 1;
    return 0;
}
