// The segment root: built points, the transform walk, point-array helpers and the visited set.
#include "document/segments/essegbase.h"

#include <algorithm>
#include <cstring>
#include "document/canvas/escanvas.h"
#include "document/segments/esseg.h"
#include "document/segments/estranspoints.h"
#include "document/shapes/escontainer.h"

// Builds a segment's points on demand, gathers the transforms above it and keeps track of what a
// point move has already touched. Readers call get_safe_points, which runs Build when no points
// exist and maps them if a matrix asks for it. During a move, esObjCheck remembers visited pairs
// in a linked list and the two ends of the walk, so that a cascade through linked objects ends.
const WCHAR esSegBase::classid_esSegBase[] = u"esSegBase";
ZOBJECT_IDENTITY(esSegBase, esGraphObject)

esSegBase::~esSegBase()
{
    delete[] m_pPts;
}

void esSegBase::OnMovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    MovePoint(pt, index, flags, check);
    SetModifiedFlags(0);
}

void esSegBase::SnapFarPoints(esSnapManager*, POINT, int, int) {}

int esSegBase::SetPointPos(esSnapManager*, int, UINT, Gdiplus::Matrix*)
{
    return ES_CREATE_DONE;
}

POINT* esSegBase::get_safe_points(const Gdiplus::Matrix* m)
{
    // The base Build does nothing, so the points may still be null after this call.
    if (!m_pPts) Build(0);
    if (!m || m->IsIdentity()) return m_pPts;
    return GetTransPoints(m_pPts, m_nPts, m);
}

esObject* esSegBase::GetPtsObj()
{
    switch (m_wType)
    {
    case ES_SEG_HLINE:
    case ES_SEG_MAIN_HLINE:
        return GetAboveObject(ES_SEG_HDIM);
    case ES_SEG_VLINE:
    case ES_SEG_MAIN_VLINE:
        return GetAboveObject(ES_SEG_VDIM);
    default:
        return this;
    }
}

int esSegBase::GetTotalMatrix(Gdiplus::Matrix* m, int withOwn, int withCanvas)
{
    // Parts of a larger object take the transforms of the whole they belong to.
    esObject* obj = this;
    // A vertical leader line, 0x2001, is below 0x4000 and passes to its parent, while a dimension
    // such as 0x8002 stops the climb at once.
    while (obj->type() < ES_SEG_FIRST_WHOLE)
    {
        obj = obj->GetParent();
        if (!obj) return 0;
    }
    int result = 0;
    if (withOwn && m && obj->isKindOf(esSeg::ID()))
    {
        m->Multiply(static_cast<esSeg*>(obj)->GetMatrix(), Gdiplus::MatrixOrderAppend);
        result = 1;
    }
    esObject* owner = obj->GetParent();
    // A segment inside a list has the shape one level higher, so the list is stepped over.
    if (owner && owner->Is(ES_SEG_LIST)) owner = owner->GetParent();
    if (!owner || !owner->isKindOf(esShapeBase::ID())) return 0;
    // The shape's part of the walk (its groups and canvas) is the shape's to append.
    esShapeBase* shape = static_cast<esShapeBase*>(owner);
    if (m && shape->GetTotalMatrix_(*m, shape->m_pSeg != obj ? 1 : 0, withCanvas)) result = 1;
    return result;
}

esCanvas* esSegBase::GetTotalMatrixEx(Gdiplus::Matrix*)
{
    for (esObject* p = GetParent(); p; p = p->GetParent())
        if (p->isKindOf(esCanvas::ID())) return static_cast<esCanvas*>(p);
    return nullptr;
}

POINT* esSegBase::realloc_points(POINT* p, int oldCount, int newCount)
{
    if (oldCount == newCount) return p;
    POINT* fresh = nullptr;
    if (newCount > 0)
    {
        fresh = new POINT[(size_t)newCount];
        // Going from 5 points to 3 keeps 3; going from 3 to 5 copies 3 and zeroes the last 2.
        const int keep = p ? std::clamp(oldCount, 0, newCount) : 0;
        if (keep) std::memcpy(fresh, p, sizeof(POINT) * (size_t)keep);
        if (keep < newCount) std::memset(fresh + keep, 0, sizeof(POINT) * (size_t)(newCount - keep));
    }
    delete[] p;
    return fresh;
}

void esSegBase::get_line_by_ratio(POINT& a, POINT& b, float r)
{
    // Truncated toward zero, as the callers' goldens expect; far points stay in range.
    const double dx = (double)r * ((double)b.x - a.x);
    const double dy = (double)r * ((double)b.y - a.y);
    // Converting a double outside the LONG range is undefined in C++, so it is clamped first.
    auto cut = [](double v) { return (LONG)std::clamp(v, -2147483648.0, 2147483647.0); };
    // With a = (0,0) and b = (100,50), a ratio of 0.5 moves b to (50,25). With -0.5 the difference
    // is (-50,-25) and a moves to (50,25) instead.
    if (r >= 0)
    {
        b.x = cut(a.x + dx);
        b.y = cut(a.y + dy);
    }
    else
    {
        a.x = cut(b.x + dx);
        a.y = cut(b.y + dy);
    }
}

// ---------------------------------------------------------------- esObjCheck

esObjCheck::~esObjCheck()
{
    while (m_pHead)
    {
        Node* next = m_pHead->next;
        delete m_pHead;
        m_pHead = next;
    }
}

int esObjCheck::TryAdd(esObject* obj, int index)
{
    // The index counts as well as the object, so two points of one object are separate entries.
    for (Node* n = m_pHead; n; n = n->next)
        if (n->obj == obj && n->index == index) return 0;
    Node* node = new Node{obj, index, nullptr};
    if (m_pTail)
        m_pTail->next = node;
    else
        m_pHead = node;
    m_pTail = node;
    return 1;
}

int esObjCheck::TryLink(int forward, esSegLines* piece, int index)
{
    // The first step sets both ends to the same piece, giving each direction something to meet.
    if (!m_pBackObj || !m_pNextObj)
    {
        m_pBackObj = m_pNextObj = piece;
        m_nBackIndex = m_nNextIndex = index;
        return 1;
    }
    if (forward)
    {
        // Around a closed ring to where the backward walk stands.
        if (piece == m_pBackObj && index == m_nBackIndex) return 0;
        m_pNextObj = piece;
        m_nNextIndex = index;
        return 1;
    }
    // The backward walk stops where the forward one stands; piece and index must both match, and
    // the ends stay unchanged.
    if (piece == m_pNextObj && index == m_nNextIndex) return 0;
    m_pBackObj = piece;
    m_nBackIndex = index;
    return 1;
}
