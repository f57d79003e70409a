// The vertex selection of a canvas.
#include "document/shapes/esacmelist.h"

#include <gdiplus.h>

#include "base/zarchive.h"
#include "base/zlinks.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/segments/esseg.h"
#include "document/shapes/esgraphworker.h"

namespace
{
// Side of the square within which the selection counts as small.
const int kAcmeSmall = 50;

// The first selected point of the list; 0 when no group has one.
int AcmeFirstPoint(const esAcmeList* list, POINT& out)
{
    for (esVertexGroup* g = list->GetHead(); g; g = list->GetNext(g))
        for (int i = 0; i < g->GetCount(); i++)
            if (g->GetAcmeList()[i].IsSelected())
            {
                out = g->GetAcmeList()[i].current;
                return 1;
            }
    return 0;
}
} // namespace

int esAcmeList::Clear()
{
    m_dwEditFlags = 0;
    m_wState = 0;
    const int had = m_pHead ? 1 : 0;
    zDeleteChain(m_pHead, &esVertexGroup::m_pNext);
    m_pTail = nullptr;
    return had;
}

zLinks<esVertexGroup> esAcmeList::Groups()
{
    return {&esVertexGroup::m_pNext, &esVertexGroup::m_pPrev, m_pHead, m_pTail};
}

void esAcmeList::Add(esVertexGroup* group)
{
    if (group) Groups().AtTail(group);
}

esVertexGroup* esAcmeList::GetNodes(esSeg* seg, int create)
{
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext)
        if (g->m_pSeg == seg) return g;
    if (!create) return nullptr;
    auto* group = new esVertexGroup(seg);
    Add(group);
    return group;
}

int esAcmeList::GetGroupCount() const
{
    int n = 0;
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) n++;
    return n;
}

void esAcmeList::RemoveEmptyGroups()
{
    esVertexGroup* g = m_pHead;
    while (g)
    {
        esVertexGroup* next = g->m_pNext;
        if (g->GetCount() == 0)
        {
            Groups().Unlink(g);
            delete g;
        }
        g = next;
    }
}

int esAcmeList::IsOnlyOneBezierPoint() const
{
    return m_pHead && !m_pHead->m_pNext && m_pHead->IsOneBezierPoint() ? 1 : 0;
}

int esAcmeList::GetAcmeInfo(esHitTest* test)
{
    return m_pHead ? m_pHead->GetFirstAcmeInfo(test) : 0;
}

int esAcmeList::HitTest(esHitTest* test)
{
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext)
        if (g->HitTest(test)) return 1;
    return 0;
}

zRect esAcmeList::GetSelRect(const Gdiplus::Matrix* view) const
{
    POINT first{0, 0};
    // A list whose groups lost their segments has no points to measure.
    if (!AcmeFirstPoint(this, first)) return m_rcBounds;
    Gdiplus::Matrix inverse;
    const Gdiplus::Matrix* by = nullptr;
    if (view)
    {
        float e[6];
        view->GetElements(e);
        inverse.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
        if (inverse.Invert() == Gdiplus::Ok) by = &inverse;
    }
    Gdiplus::PointF f((Gdiplus::REAL)first.x, (Gdiplus::REAL)first.y);
    if (by) by->TransformPoints(&f, 1);
    zRect r;
    const POINT start = ptftopt(f);
    r.Init(start.x, start.y);
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) g->UnionRect(&r, by);
    return r;
}

int esAcmeList::RemoveAcme(zPoint pt, int tolerance)
{
    int removed = 0;
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext)
        if (g->RemoveByPoint(pt, tolerance)) removed = 1;
    RemoveEmptyGroups();
    return removed;
}

void esAcmeList::OnEndAdd()
{
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) g->CheckConnectedAcmes(this);
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) g->RemoveTemporaries();
    RemoveEmptyGroups();
}

void esAcmeList::UpdatePoints()
{
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) g->UpdatePoints(1);
    UpdateState();
}

int esAcmeList::UpdateState()
{
    if (!m_pHead) return 0;
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) g->m_wFlags = 0;
    m_wState = 0;
    POINT first{0, 0};
    if (!AcmeFirstPoint(this, first))
    {
        m_rcBounds.SetRectEmpty();
        return 1;
    }
    m_rcBounds.Init(first.x, first.y);
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) g->UnionRect(&m_rcBounds, nullptr);
    if (m_rcBounds.Width() < kAcmeSmall && m_rcBounds.Height() < kAcmeSmall)
    {
        m_wState = ES_ACME_STATE_SMALL;
        if (!m_pHead->m_pNext && m_pHead->GetCount() == 1) m_pHead->m_wFlags |= ES_ACME_SINGLE;
    }
    return 1;
}

void esAcmeList::OnBeginMutplay(int editType, int index)
{
    m_dwEditFlags = (DWORD)(editType & 0xFFFF) + (index >= 0 ? (DWORD)index << 16 : 0);
    // A single point moves by itself.
    if (!m_pHead || (!m_pHead->m_pNext && m_pHead->GetCount() < 2)) return;
    // Preparing can add groups for neighbouring pieces, which are prepared in the next pass.
    int prepared = 0;
    do
    {
        prepared = 0;
        for (esVertexGroup* g = m_pHead; g; g = g->m_pNext)
            if (!(g->m_wFlags & ES_ACME_PREPARED))
            {
                g->InitializeMutplay(this);
                prepared++;
            }
    } while (prepared);
}

void esAcmeList::OnPreMovePoint(esGraphWorker* worker, POINT pt)
{
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) g->OnPreMovePoint(worker, pt);
}

void esAcmeList::Mutplay(const Gdiplus::Matrix* m, POINT& pt, UINT flags)
{
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext)
    {
        g->Mutplay(m, pt, flags);
        g->UpdatePoints(0);
    }
}

void esAcmeList::Offset(POINT& pt, int dx, int dy, UINT flags)
{
    const Gdiplus::Matrix m(1, 0, 0, 1, (Gdiplus::REAL)dx, (Gdiplus::REAL)dy);
    Mutplay(&m, pt, flags);
}

void esAcmeList::OnEndMutplay()
{
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext)
    {
        g->RemoveTemporaries();
        g->m_wFlags &= ES_ACME_SINGLE;
    }
    RemoveEmptyGroups();
}

void esAcmeList::MutplayEx(const Gdiplus::Matrix* m)
{
    if (!m_pHead || !m) return;
    OnBeginMutplay(0, 0);
    esGraphWorker worker;
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext)
        if (g->m_pSeg) g->m_pSeg->OnPreMovePoint(&worker, -1);
    worker.on_begin_process();
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext)
    {
        POINT pt{0, 0};
        g->Mutplay(m, pt, 0);
        g->UpdatePoints(0);
    }
    OnEndMutplay();
    UpdatePoints();
    worker.on_end_process();
}

void esAcmeList::TestLink(esJunctor* pathJunctor, esJunctor* lineJunctor)
{
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) g->TestLink(pathJunctor, lineJunctor);
}

void esAcmeList::BreakLines()
{
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) g->BreakLines();
    Clear();
}

void esAcmeList::Serialize(zArchive& ar, esUndo* undo)
{
    if (ar.IsStoring())
    {
        ar << (WORD)GetGroupCount();
        for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) g->Serialize(ar, undo);
        return;
    }
    Clear();
    const WORD count = ar.ReadWord();
    for (WORD i = 0; i < count; i++)
    {
        // Linked before it reads, so that a group cut short by damaged data is freed with the list.
        auto* group = new esVertexGroup();
        Add(group);
        group->Serialize(ar, undo);
    }
    if (count) UpdatePoints();
}

void esAcmeList::Draw(esRender* render)
{
    if (!m_pHead || !render) return;
    zRect area = m_rcBounds;
    area.InflateRect(render->GetLPM(4, 0.01f));
    if (!render->IsVisible(&area)) return;
    for (esVertexGroup* g = m_pHead; g; g = g->m_pNext) g->Draw(render);
}
