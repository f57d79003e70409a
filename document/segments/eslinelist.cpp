// Runs of typed points and the list that collects them.
#include "document/segments/eslinelist.h"

#include <cstring>
#include "document/geometry/esgraph.h"
#include "document/segments/estranspoints.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

esSegObj::esSegObj(POINT* pts, BYTE* types, int count)
    : m_pNext(nullptr), m_pPts(pts), m_pTypes(types), m_nCount(count), m_wFlags(0)
{
    if (!m_pTypes && count > 0)
    {
        m_pTypes = new BYTE[(size_t)count];
        m_pTypes[0] = ES_PATH_MOVE;
        if (count > 1) std::memset(m_pTypes + 1, ES_PATH_LINE, (size_t)count - 1);
    }
}

esSegObj::~esSegObj()
{
    delete[] m_pPts;
    delete[] m_pTypes;
}

esSegObj* esSegObj::Colon(int dx, int dy) const
{
    if (!m_pPts || m_nCount <= 0) return nullptr;
    POINT* pts = new POINT[(size_t)m_nCount];
    for (int i = 0; i < m_nCount; i++)
        pts[i] = POINT{m_pPts[i].x + dx, m_pPts[i].y + dy};
    BYTE* types = nullptr;
    if (m_pTypes)
    {
        types = new BYTE[(size_t)m_nCount];
        std::memcpy(types, m_pTypes, (size_t)m_nCount);
    }
    esSegObj* run = new esSegObj(pts, types, m_nCount);
    run->m_wFlags = ES_SEGOBJ_ENDS_FIGURE | ES_SEGOBJ_BEGINS_FIGURE;
    return run;
}

void esSegObj::TransformPoints(const Gdiplus::Matrix* m)
{
    if (m_pPts && m_nCount > 0) epTransformPoints(m, m_pPts, m_nCount);
}

// ---------------------------------------------------------------- esLineList

esLineList::~esLineList()
{
    RemoveAllItems();
}

void esLineList::Add(esSegObj* run)
{
    if (!run) return;
    run->m_pNext = nullptr;
    if (m_pTail)
        m_pTail->m_pNext = run;
    else
        m_pHead = run;
    m_pTail = run;
    if (!IsIdentity()) run->TransformPoints(GetTransfrom());
    if (!m_bOpen && run->m_pPts && run->m_nCount >= 1)
    {
        run->m_wFlags |= ES_SEGOBJ_BEGINS_FIGURE;
        m_bOpen = 1;
        m_ptStart = run->m_pPts[0];
    }
}

void esLineList::AddRectangle(const RECT* r)
{
    if (!r) return;
    POINT* pts = new POINT[4]{{r->left, r->top}, {r->right, r->top}, {r->right, r->bottom}, {r->left, r->bottom}};
    Add(new esSegObj(pts, nullptr, 4));
}

void esSegObj::GetSegLines(esShapePath* path) const
{
    if (!path || !m_pPts || m_nCount < 2) return;
    esSegList* list = nullptr;
    auto finish = [&]() {
        if (list && !list->GetParent()) path->AddSegListEx(list);
        list = nullptr;
    };
    for (int i = 0; i < m_nCount; i++)
    {
        const int type = m_pTypes ? (m_pTypes[i] & 3) : (i == 0 ? 0 : 1);
        if (type == 0 || i == 0)
        {
            finish();
            continue;
        }
        if (!list) list = new esSegList();
        if (type == 3)
        {
            // A piece takes its start and three more points; one the run cannot complete is lost.
            if (i + 2 >= m_nCount) break;
            list->AddPts(m_pPts + i - 1, 4);
            i += 2;
        }
        else
            list->AddPts(m_pPts + i - 1, 2);
    }
    finish();
}

void esLineList::GetShape(esShapePath* path) const
{
    for (esSegObj* run = m_pHead; run; run = run->m_pNext) run->GetSegLines(path);
}

void esLineList::EndOnePts(int)
{
    if (m_pTail) m_pTail->m_wFlags |= ES_SEGOBJ_ENDS_FIGURE;
    m_bOpen = 0;
}

void esLineList::LoadLineList(const esLineList* src, int dx, int dy)
{
    if (!src) return;
    for (const esSegObj* run = src->m_pHead; run; run = run->m_pNext)
        if (esSegObj* copy = run->Colon(dx, dy)) Add(copy);
}

void esLineList::RemoveAllItems()
{
    while (m_pHead)
    {
        esSegObj* next = m_pHead->m_pNext;
        delete m_pHead;
        m_pHead = next;
    }
    m_pTail = nullptr;
}

namespace
{
// The bounds of one run, piece by piece: a Bézier piece by its curve, a line piece by its ends.
zRect RunBounds(POINT* pts, BYTE* types, int count)
{
    zRect bounds(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    int i = 0;
    while (i + 1 < count)
    {
        const bool bezier = types && (types[i + 1] & 0x7) == ES_PATH_BEZIER && i + 3 < count;
        const int n = bezier ? 4 : 2;
        zRect piece;
        esGraph::GetPathBounds(pts + i, types ? types + i : nullptr, n, piece);
        bounds.Union(piece);
        i += n - 1;
    }
    return bounds;
}
} // namespace

zRect esLineList::GetRect(const Gdiplus::Matrix* m)
{
    Gdiplus::Matrix inverse;
    if (m && m->IsInvertible())
    {
        inverse = *m;
        inverse.Invert();
    }
    zRect result;
    bool first = true;
    for (esSegObj* run = m_pHead; run; run = run->m_pNext)
    {
        if (m) run->TransformPoints(&inverse);
        if (!run->m_pPts || run->m_nCount <= 0) continue;
        zRect bounds = RunBounds(run->m_pPts, run->m_pTypes, run->m_nCount);
        if (first)
            result = bounds;
        else
            result.Union(bounds);
        first = false;
    }
    return result;
}
