// Handle groups and the list the vertex editor collects them in.
#include "document/shapes/esvertexlist.h"

#include "document/geometry/eshittest.h"

esVertexInfo::esVertexInfo(POINT* pts, DWORD* ids, int n, esObject* owner)
    : m_pPts(pts), m_pIds(ids), m_nCount(pts && n > 0 ? n : 0), m_pOwner(owner)
{
}

esVertexInfo::~esVertexInfo()
{
    delete[] m_pPts;
    delete[] m_pIds;
}

esVertexList::~esVertexList()
{
    while (m_pHead)
    {
        esVertexInfo* next = m_pHead->m_pNext;
        delete m_pHead;
        m_pHead = next;
    }
}

void esVertexList::AddVertexInfo(esVertexInfo* info)
{
    if (!info) return;
    if (!IsIdentity())
        for (int i = 0; i < info->m_nCount; i++)
            info->m_pPts[i] = get_safe_point(zPoint(info->m_pPts[i].x, info->m_pPts[i].y));
    if (m_pTail)
        m_pTail->m_pNext = info;
    else
        m_pHead = info;
    m_pTail = info;
}

void esVertexList::AddLineVertex(int x1, int y1, int x2, int y2, esObject* owner)
{
    POINT* pts = new POINT[2]{{x1, y1}, {x2, y2}};
    AddVertexInfo(new esVertexInfo(pts, nullptr, 2, owner));
}

int esVertexList::HitTest(esHitTest* test)
{
    if (!test) return 0;
    for (esVertexInfo* info = m_pHead; info; info = info->m_pNext)
        for (int i = 0; i < info->m_nCount; i++)
            if (test->HitTestPoint(info->m_pPts[i]))
            {
                test->SetSelInfo(16, info->m_pOwner, (int)(info->GetId(i) & 0xFFFF));
                return 1;
            }
    return 0;
}

int esVertexList::GetObjPoint(POINT* out, esObject* obj, int index) const
{
    for (esVertexInfo* info = m_pHead; info; info = info->m_pNext)
    {
        if (info->m_pOwner != obj) continue;
        for (int i = 0; i < info->m_nCount; i++)
            if ((int)(info->GetId(i) & 0xFFFF) == index)
            {
                if (out) *out = info->m_pPts[i];
                return 1;
            }
    }
    return 0;
}

int esVertexList::GetGroupCount() const
{
    int n = 0;
    for (esVertexInfo* info = m_pHead; info; info = info->m_pNext) n++;
    return n;
}
