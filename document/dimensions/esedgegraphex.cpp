// Working copies of an edge style's drawing: copies, stretching, offsets and drawing.
#include "document/dimensions/esedgegraphex.h"
#include "document/brushes/esbrush.h"

namespace
{
// Sums stay inside int: a damaged style may ask for any stretch.
LONG EdgeExAdd(LONG v, long long d)
{
    // The sum is formed in 64 bits, so two large ints cannot wrap before the test. 0x3FFFFFF0 plus
    // 0x20 is held at 0x3FFFFFFF, and even the difference of two held values, at most 0x7FFFFFFE,
    // still fits a LONG.
    const long long r = (long long)v + d;
    if (r > 0x3FFFFFFF) return 0x3FFFFFFF;
    if (r < -0x3FFFFFFF) return -0x3FFFFFFF;
    return (LONG)r;
}
} // namespace

// ---------------------------------------------------------------- shapes

etShapeEx::etShapeEx(etShape* owner) : etGraphEx(owner)
{
    // Without an owner the copy keeps no points and a null brush; Reset, Draw and CutinSpace then
    // return early.
    if (!owner) return;
    m_pBrush = owner->CloneFill();
    m_points.assign(owner->GetPoints(), owner->GetPoints() + owner->GetCount());
}

etShapeEx::~etShapeEx()
{
    delete m_pBrush;
}

void etShapeEx::Reset()
{
    etShape* shape = Shape();
    if (!shape) return;
    m_points.assign(shape->GetPoints(), shape->GetPoints() + shape->GetCount());
    // The fill is renewed only while the owner has a brush; otherwise the copy held so far stays.
    if (shape->GetBrush())
    {
        delete m_pBrush;
        m_pBrush = shape->CloneFill();
    }
}

void etShapeEx::Draw(esRender* render)
{
    etShape* shape = Shape();
    // The point types stay with the owner and pair with the points by index, so a copy whose count
    // no longer matches draws nothing until Reset.
    if (shape && (int)m_points.size() == shape->GetCount()) shape->DrawWith(render, m_points.data(), m_pBrush);
}

void etShapeEx::Offset(int dx)
{
    for (POINT& p : m_points)
        p.x = EdgeExAdd(p.x, dx);
}

void etShapeEx::UpdateFillRect()
{
    etShape* shape = Shape();
    // The kind test must come before the cast: only an esBrushEx has a fill rectangle to refit to
    // the moved points.
    if (!shape || !m_pBrush || !m_pBrush->isKindOf(esBrushEx::ID())) return;
    static_cast<esBrushEx*>(m_pBrush)
        ->UpdateFillRect(m_points.data(), const_cast<BYTE*>(shape->GetTypes()), (int)m_points.size());
}

void etShapeEx::CutinSpace(const int* offsets)
{
    etShape* shape = Shape();
    if (!shape || !offsets) return;
    const std::vector<BYTE>& cutin = shape->GetCutinArray();
    // The array holds one interval per point; with any other size the indexes would not pair, so
    // nothing moves.
    if (cutin.size() != m_points.size()) return;
    // Interval 0 stays put. With offsets {0, 50, 80}, a point of interval 2 at x 300 goes to 380.
    // The shift adds to the held points, so a second stretch without Reset in between would add
    // up.
    for (size_t i = 0; i < m_points.size(); i++)
        if (const int k = cutin[i]) m_points[i].x = EdgeExAdd(m_points[i].x, offsets[k]);
}

zRect etShapeEx::RecalcRect()
{
    return etBoundOf(m_points);
}

// ---------------------------------------------------------------- groups

etGroupEx::etGroupEx(etGroup* owner) : etGraphEx(owner)
{
    if (owner) LoadFrom(owner);
}

etGroupEx::~etGroupEx()
{
    RemoveAllGraphics();
}

void etGroupEx::AddGraphics(etGraphEx* graphic)
{
    etChainAppend(m_pHead, m_pTail, graphic);
}

void etGroupEx::RemoveAllGraphics()
{
    etChainDelete(m_pHead, m_pTail);
}

void etGroupEx::LoadFrom(etGroup* group)
{
    if (!group) return;
    for (etGraph* g = group->GetHead(); g; g = g->m_pNext)
    {
        if (etGroup* child = g->IsGroup())
        {
            // The constructor calls LoadFrom for the child, so nested groups are copied to any
            // depth. The child's rectangle is computed here; the outermost group's is left to its
            // caller.
            auto* copy = new etGroupEx(child);
            copy->RecalcRect();
            AddGraphics(copy);
        }
        else if (etShape* shape = g->IsShape())
            AddGraphics(new etShapeEx(shape));
    }
}

// Only the points and fills go back; GetRect follows them after the next RecalcRect.
void etGroupEx::Reset()
{
    for (etGraphEx* g = m_pHead; g; g = g->m_pNext)
        g->Reset();
}

void etGroupEx::Draw(esRender* render)
{
    for (etGraphEx* g = m_pHead; g; g = g->m_pNext)
        g->Draw(render);
}

void etGroupEx::Offset(int dx)
{
    for (etGraphEx* g = m_pHead; g; g = g->m_pNext)
        g->Offset(dx);
    m_rcBound.left = EdgeExAdd(m_rcBound.left, dx);
    m_rcBound.right = EdgeExAdd(m_rcBound.right, dx);
}

void etGroupEx::UpdateFillRect()
{
    for (etGraphEx* g = m_pHead; g; g = g->m_pNext)
        g->UpdateFillRect();
}

void etGroupEx::CutinSpace(const int* offsets)
{
    etGroup* owner = m_pOwner ? m_pOwner->IsGroup() : nullptr;
    if (!owner || !offsets) return;
    // The children's own intervals are not asked, so the group keeps its inner shape while it
    // moves.
    const int k = owner->GetCutinIndex();
    if (k && offsets[k])
        for (etGraphEx* g = m_pHead; g; g = g->m_pNext)
            g->Offset(offsets[k]);
}

// Unlike CutinSpace, this lets shapes stretch point by point, while nested groups still move
// whole. The rectangle needs RecalcRect afterwards.
void etGroupEx::CutinChildren(const int* offsets)
{
    for (etGraphEx* g = m_pHead; g; g = g->m_pNext)
        g->CutinSpace(offsets);
}

zRect etGroupEx::RecalcRect()
{
    // A shape copy without points adds nothing.
    const zRect box = etChainBound(m_pHead,
                                   [](etGraphEx* g)
                                   {
                                       // The cast gives null for a nested group, so a group is not
                                       // left out here, even an empty one.
                                       auto* shape = dynamic_cast<etShapeEx*>(g);
                                       return shape && shape->GetPoints().empty();
                                   });
    m_rcBound = box;
    return box;
}
