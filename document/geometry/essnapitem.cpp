// Construction items, alignment guides and the snapshot the construction queries work on.
#include "document/geometry/essnapitem.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include "base/zsystem.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"

using Gdiplus::PointF;

// Keeps picked targets with the point where each was picked, widens alignment guides, and
// snapshots up to three picked items in an object's own coordinates. Items form a chain in which
// each one owns its target but not its successor. The snapshot owns clones of the targets, yet its
// item pointers are borrowed from the manager and hold only while the manager keeps those items.
// Its points and targets are stored separately, so moving a point leaves the cloned target where
// it was.
esSnapItem::esSnapItem(esSnapObj* obj, PointF pt) : m_pt(pt), m_pObj(obj) {}

esSnapItem::esSnapItem(const esSnapItem& other)
    : m_pNext(other.m_pNext), m_pt(other.m_pt), m_pObj(other.m_pObj ? other.m_pObj->Clone(nullptr) : nullptr)
{
}

esSnapItem& esSnapItem::operator=(const esSnapItem& other)
{
    if (this == &other) return *this;
    // Cloning comes before the delete, so the old target survives if the clone throws.
    esSnapObj* obj = other.m_pObj ? other.m_pObj->Clone(nullptr) : nullptr;
    delete m_pObj;
    m_pObj = obj;
    m_pNext = other.m_pNext;
    m_pt = other.m_pt;
    return *this;
}

esSnapItem::~esSnapItem()
{
    delete m_pObj;
}

int esSnapItem::HasEqualPointObj(PointF pt) const
{
    if (!m_pObj || !m_pObj->Is(ES_SNAP_KIND_POINT)) return 0;
    const PointF p = static_cast<esSnapPoint*>(m_pObj)->point;
    return std::fabs(p.X - pt.X) < 1e-5 && std::fabs(p.Y - pt.Y) < 1e-5 ? 1 : 0;
}

int esSnapItem::IsEqueal(esSnapItem* other) const
{
    if (!other || !m_pObj || !other->m_pObj) return 0;
    return m_pObj->IsEqual(other->m_pObj);
}

void esSnapItem::AddToLast(esSnapItem* item)
{
    // Whatever already hangs behind item comes along, as its m_pNext is left alone. Adding an item
    // that is already in this chain would close a loop, and later walks would never end.
    esSnapItem* last = this;
    while (last->m_pNext)
        last = last->m_pNext;
    last->m_pNext = item;
}

void esSnapItem::Draw(eg_graphics::egGraphics* g)
{
    if (m_pObj) m_pObj->Darw(g);
}

void esAlingLine::Extend(WORD bit, float at, float a, float b)
{
    const float lo = std::min(a, b), hi = std::max(a, b);
    // Horizontal guides run along x at y = at; vertical ones along y at x = at.
    float& p1 = bit == 1 ? m_p1.X : m_p1.Y;
    float& p2 = bit == 1 ? m_p2.X : m_p2.Y;
    // SetHorz(50, 30, 10) stores (10, 50) to (30, 50); a following SetHorz(50, 20, 80) widens that
    // to (10, 50) to (80, 50). On later calls `at` is ignored, so the guide stays at its first
    // position until Reset.
    if (!(m_flags & bit))
    {
        m_flags |= bit;
        m_p1 = m_p2 = bit == 1 ? PointF(0, at) : PointF(at, 0);
        p1 = lo;
        p2 = hi;
        return;
    }
    p1 = std::min(p1, lo);
    p2 = std::max(p2, hi);
}

void esAlingLine::GetPoint(POINT pts[2]) const
{
    pts[0] = POINT{zFtoL(m_p1.X), zFtoL(m_p1.Y)};
    pts[1] = POINT{zFtoL(m_p2.X), zFtoL(m_p2.Y)};
}

esSnapObjs::esSnapObjs(esSnapManager* mgr, Gdiplus::Matrix* m)
{
    if (m && !m->IsIdentity() && m->IsInvertible())
    {
        m_mxToOutside = *m;
        m_mxToInside = *m;
        m_mxToInside.Invert();
    }
    if (!mgr) return;
    esSnapItem* items[3] = {nullptr, nullptr, nullptr};
    int n = 0;
    if (esSnapItem* first = mgr->GetSnapItem(1))
    {
        items[n++] = first;
        if (first->m_pNext) items[n++] = first->m_pNext;
    }
    if (esSnapItem* pending = mgr->GetSnapItem(0))
    {
        // A pending line or curve takes the present snap position as its point, written into the
        // manager's own item; a point target keeps the point it was picked with.
        if (!pending->GetObj() || !pending->GetObj()->Is(ES_SNAP_KIND_POINT)) pending->SetPoint(mgr->GetSnapPointF(0));
        items[n++] = pending;
    }
    Gdiplus::Matrix* inside = m_mxToInside.IsIdentity() ? nullptr : &m_mxToInside;
    for (int i = 0; i < n; i++)
    {
        m_pItems[i] = items[i];
        m_pts[i] = items[i]->GetPoint();
        m_pObjs[i] = items[i]->GetObj() ? items[i]->GetObj()->Clone(inside) : nullptr;
    }
    m_nCount = n;
    if (n && inside) inside->TransformPoints(m_pts, n);
}

esSnapObjs::~esSnapObjs()
{
    for (esSnapObj* obj : m_pObjs)
        delete obj;
}

int esSnapObjs::GetPts(PointF* out) const
{
    std::copy(m_pts, m_pts + m_nCount, out);
    return m_nCount;
}

int esSnapObjs::ResetPoints(const PointF* in)
{
    if (!m_nCount) return 0;
    std::copy(in, in + m_nCount, m_pts);
    return 1;
}

int esSnapObjs::SetPoint(int i, const PointF& pt)
{
    if (i < 0 || i >= m_nCount) return 0;
    m_pts[i] = pt;
    return 1;
}

void esSnapObjs::ToInside(PointF* pts, int n) const
{
    if (n > 0) m_mxToInside.TransformPoints(pts, n);
}

void esSnapObjs::ToOutside(PointF* pts, int n) const
{
    if (n > 0) m_mxToOutside.TransformPoints(pts, n);
}

int esSnapObjs::AddPointObj(const PointF& pt, int toInside)
{
    // The appended slot has no source item, so GetItem gives null for it although GetObj does not.
    if (m_nCount >= 3) return 0;
    PointF p = pt;
    if (toInside) ToInside(&p, 1);
    m_pts[m_nCount] = p;
    m_pItems[m_nCount] = nullptr;
    m_pObjs[m_nCount] = new esSnapPoint(p, 0);
    m_nCount++;
    return 1;
}
