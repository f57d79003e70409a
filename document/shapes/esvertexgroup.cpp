// The selected vertices of one segment.
#include "document/shapes/esvertexgroup.h"

#include <algorithm>
#include <cstdlib>
#include <gdiplus.h>

#include "base/zarchive.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/segments/essegnative.h"
#include "document/segments/essegon.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esjunctor.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esvertexlist.h"

namespace
{
// Type codes tested with Is(): InitializeMutplay lets the control points of a segment of the first
// kind follow their anchor, and Mutplay passes the matrix of a segment of the second kind on to
// its owner.
const WORD kGroupBezier = 0x4703;
const WORD kGroupRectSeg = 0xB001;
// Hit kind of a selected vertex.
const int kHitAcme = 4;
// Grab distance of a drag.
const int kAcmeNear = 50;
// The stored index's flag: the vertex belongs to another object than the group's segment.
const WORD kAcmeOtherOwner = 0x8000;
// What GetPointInfo answers for a vertex at which a line can be broken.
const WORD kAcmeBreakable = 1;
// Path flags: closed, cyclic.
const DWORD kAcmeClosed = 0x1000;
// Both bits together, 0x1000 | 0x8000. CheckConnectedAcmes takes either bit as joining the
// figure's two ends, while InitializeMutplay asks for kAcmeClosed alone.
const DWORD kAcmeClosedOrCyclic = 0x9000;

// The segment list when seg is a piece of a path's figure, with the path's closed and cyclic
// bits in flags; null otherwise.
esSegList* AcmePathList(esSeg* seg, DWORD* flags)
{
    // flags is written only on success, so a caller that reads it after a null result must have
    // set it beforehand.
    esObject* parent = seg ? seg->GetParent() : nullptr;
    if (!parent || !parent->Is(ES_SEG_LIST)) return nullptr;
    esObject* path = parent->GetParent();
    if (!path || !path->Is(ES_TYPE_SHAPE_PATH)) return nullptr;
    if (flags) *flags = static_cast<esShapeBase*>(path)->m_dwFlags & kAcmeClosedOrCyclic;
    return static_cast<esSegList*>(parent);
}

// Null also for a segment of another class, so a neighbour that is not an esSegLines is treated by
// the callers like no neighbour at all.
esSegLines* AcmeLines(esSeg* seg)
{
    return seg && seg->isKindOf(esSegLines::ID()) ? static_cast<esSegLines*>(seg) : nullptr;
}

// The piece before seg in its figure; in a closed one the first piece's is the last.
esSegLines* AcmePrevPiece(esSeg* seg, esSegList* list, int closed)
{
    // A closed figure of one piece yields seg itself here and in AcmeNextPiece. The callers
    // therefore compare the result with m_pSeg and then use their own group.
    if (seg != list->GetFirst()) return AcmeLines(seg->GetPrev());
    return closed ? AcmeLines(list->GetLast()) : nullptr;
}

esSegLines* AcmeNextPiece(esSeg* seg, esSegList* list, int closed)
{
    if (seg != list->GetLast()) return AcmeLines(seg->GetNext());
    return closed ? AcmeLines(list->GetFirst()) : nullptr;
}

// The point unchanged when m is null. Otherwise it passes through single-precision floats, which
// cannot hold every integer beyond 16777216, and comes back as whole units.
POINT AcmeMap(const Gdiplus::Matrix* m, POINT p)
{
    if (!m) return p;
    Gdiplus::PointF f((Gdiplus::REAL)p.x, (Gdiplus::REAL)p.y);
    m->TransformPoints(&f, 1);
    return ptftopt(f);
}

esSegBase* AcmeSegBase(esObject* obj)
{
    return obj && obj->isKindOf(esSegBase::ID()) ? static_cast<esSegBase*>(obj) : nullptr;
}
} // namespace

// Index and state share one DWORD: index 5 with state 1 is stored as 5 << 2 | 1 = 21, and 21 >> 2
// gives 5 again. For a vertex already present nothing changes, neither its state nor its points,
// so adding a temporary vertex as selected does not promote it.
int esVertexGroup::Add(esSegBase* seg, UINT index, zPoint pt, UINT state)
{
    for (const tag_EPACME& e : m_items)
        if (e.seg == seg && (UINT)e.GetIndex() == index) return 0;
    if (m_items.empty()) m_items.reserve(10);
    const POINT p{pt.x, pt.y};
    m_items.push_back(tag_EPACME{seg, (DWORD)index << 2 | (state & 3), p, p, 0});
    m_wFlags = state ? 0 : (WORD)(m_wFlags & ES_ACME_SINGLE);
    return 1;
}

// The position is a placeholder until UpdatePoints reads the real one from the segment's handles.
int esVertexGroup::AddAcme(int index, UINT state)
{
    return Add(m_pSeg, (UINT)index, zPoint(0, 0), state);
}

// The pointer goes into m_items, so a later Add, which may reallocate the vector, or a removal can
// invalidate it.
tag_EPACME* esVertexGroup::Find(esSegBase* seg, int index)
{
    const int wanted = std::abs(index);
    for (tag_EPACME& e : m_items)
        if (e.seg == seg && e.GetIndex() == wanted) return &e;
    return nullptr;
}

POINT esVertexGroup::GetPoint(int i) const
{
    return i >= 0 && i < GetCount() ? m_items[(size_t)i].current : POINT{0, 0};
}

int esVertexGroup::IsOneBezierPoint() const
{
    // Temporaries count as well: once the control points of a selected anchor have joined for a
    // transform, the answer is 0.
    return m_pSeg && m_pSeg->isKindOf(esSegBezier::ID()) && m_items.size() == 1 ? 1 : 0;
}

int esVertexGroup::HitTest(esHitTest* test)
{
    if (!test) return 0;
    // Tests the stored current points, not the segment, so they must have been refreshed by
    // UpdatePoints after the segment last changed.
    for (const tag_EPACME& e : m_items)
        if (e.IsSelected() && test->HitTestPoint(e.current))
        {
            test->SetSelInfo(kHitAcme, e.seg, e.GetIndex());
            test->set_return_point(e.current);
            return 1;
        }
    return 0;
}

int esVertexGroup::GetFirstAcmeInfo(esHitTest* test)
{
    if (!test) return 0;
    for (const tag_EPACME& e : m_items)
        if (e.IsSelected())
        {
            test->SetSelInfo(kHitAcme, e.seg, e.GetIndex());
            test->set_return_point(e.current);
            return 1;
        }
    return 0;
}

void esVertexGroup::UpdatePoints(int initial)
{
    if (m_items.empty() || !m_pSeg) return;
    esVertexList handles(ES_VERTEX_SELECT);
    // One list of handles serves every entry. Those of other owners are looked up in it too, by
    // their own seg and index.
    m_pSeg->GetCtlPts(&handles, -1);
    for (tag_EPACME& e : m_items)
    {
        e.current = handles.FindPoint(e.seg, e.GetIndex());
        // Mutplay maps initial anew at every step, so it must stay fixed during a drag. With a
        // start at 10, a step of 5 gives 15 and a following matrix of 8 gives 18; had initial been
        // moved to 15, the result would be 23.
        if (initial) e.initial = e.current;
    }
}

void esVertexGroup::UnionRect(RECT* rect, const Gdiplus::Matrix* m) const
{
    if (!rect) return;
    zRect r;
    r.SetRect(rect->left, rect->top, rect->right, rect->bottom);
    for (const tag_EPACME& e : m_items)
        if (e.IsSelected()) r.UnionPoint(AcmeMap(m, e.current));
    *rect = r;
}

int esVertexGroup::RemoveByPoint(zPoint pt, int tolerance)
{
    const size_t before = m_items.size();
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [&](const tag_EPACME& e) {
                                     // Temporaries go wherever they are, so a result of 1 need not
                                     // mean that a selected vertex was hit. With pt (100, 100) and
                                     // tolerance 5, an entry at (104, 95) goes and one at (104,
                                     // 106) stays. The difference is taken in 64 bits because two
                                     // far-apart 32-bit coordinates could overflow.
                                     return !e.IsSelected() || (std::abs((INT64)e.current.x - pt.x) <= tolerance &&
                                                                std::abs((INT64)e.current.y - pt.y) <= tolerance);
                                 }),
                  m_items.end());
    if (m_items.size() == before) return 0;
    m_wFlags = 0;
    return 1;
}

void esVertexGroup::RemoveTemporaries()
{
    // The flags are left alone here, unlike in RemoveByPoint.
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [](const tag_EPACME& e) { return !e.IsSelected(); }),
                  m_items.end());
}

void esVertexGroup::CheckConnectedAcmes(esAcmeList* list)
{
    if (!list || !m_pSeg || m_items.empty()) return;
    DWORD flags = 0;
    esSegList* figure = (m_pSeg->type() & 0x100) ? AcmePathList(m_pSeg, &flags) : nullptr;
    if (figure)
    {
        // Where pieces A and B meet, the end of A and the start of B are the same vertex. The
        // start is the copy that survives, whichever of the two groups is checked first: B's check
        // demotes A's end through prev, A's check demotes its own end through next. Neighbouring
        // groups are looked up with 0 and may be missing, hence the null tests.
        const int closed = (flags & kAcmeClosedOrCyclic) ? 1 : 0;
        // The end of the previous piece is this piece's start: it stays selected here.
        if (esSegLines* prev = AcmePrevPiece(m_pSeg, figure, closed); prev && Find(m_pSeg, 0))
            if (esVertexGroup* other = prev == m_pSeg ? this : list->GetNodes(prev, 0))
                if (tag_EPACME* e = other->Find(prev, prev->GetEndPointIndex())) e->number &= ~(DWORD)3;
        esSegLines* self = AcmeLines(m_pSeg);
        if (esSegLines* next = AcmeNextPiece(m_pSeg, figure, closed); next && self)
        {
            tag_EPACME* end = Find(m_pSeg, self->GetEndPointIndex());
            esVertexGroup* other = next == m_pSeg ? this : list->GetNodes(next, 0);
            if (end && end->IsSelected() && other && other->Find(next, 0)) end->number &= ~(DWORD)3;
        }
        return;
    }
    // Outside a path figure the shared vertex lies within one segment: its closing vertex
    // coincides with vertex 0, which keeps the selection.
    esShapeBase* owner = m_pSeg->GetOwner();
    if (!owner || !owner->IsCyclic()) return;
    int closing = 0;
    switch (m_pSeg->type())
    {
    case 0x4488:
    case 0x4489:
    case 0x4C0E:
    case 0x5004:
        // With five vertices, 0 to 4, vertex 4 is the closing one.
        closing = m_pSeg->GetVertexCount() - 1;
        break;
    case 0x480F:
    case 0x6009:
        closing = 2;
        break;
    default:
        break;
    }
    // 0 means a type without a closing vertex, or a segment of one vertex. In the latter case Find
    // would return vertex 0 for both copies and it would lose its own selection.
    if (closing <= 0) return;
    tag_EPACME* last = Find(m_pSeg, closing);
    if (last && last->IsSelected() && Find(m_pSeg, 0)) last->number &= ~(DWORD)3;
}

void esVertexGroup::AddNeighbour(esSegBase* seg, int index, POINT pt)
{
    // A group that moves whole needs no single vertices, and Add would clear ES_ACME_WHOLE, since
    // a temporary keeps only ES_ACME_SINGLE. An existing entry stays as it is, so a selected
    // vertex is never turned into a temporary.
    if ((m_wFlags & ES_ACME_WHOLE) || Find(seg, index)) return;
    Add(seg, (UINT)index, zPoint(pt.x, pt.y), 0);
}

void esVertexGroup::InitializeMutplay(esAcmeList* list)
{
    // Drops the whole and others flags of the previous transform; both are decided again below.
    m_wFlags = (WORD)((m_wFlags & ES_ACME_SINGLE) | ES_ACME_PREPARED);
    m_dwEditFlags = list ? list->GetEditFlags() : 0;
    // Counted before any neighbour joins, so the loop over the control points visits just the
    // entries that were there at the start.
    const int n = GetCount();
    if (n == 0 || !m_pSeg || !list) return;
    DWORD flags = 0;
    esSegList* figure = AcmePathList(m_pSeg, &flags);
    const int closed = (flags & kAcmeClosed) ? 1 : 0;
    esSegLines* self = AcmeLines(m_pSeg);
    // Lookup with 1 must yield a group, since the result is used without a test.
    auto groupOf = [&](esSegLines* piece) { return piece == m_pSeg ? this : list->GetNodes(piece, 1); };
    if (figure)
    {
        // The shared ends of the neighbouring pieces move along.
        if (esSegLines* prev = AcmePrevPiece(m_pSeg, figure, closed); prev && Find(m_pSeg, 0))
            groupOf(prev)->AddNeighbour(prev, prev->GetEndPointIndex(), prev->GetEndPoint());
        if (esSegLines* next = AcmeNextPiece(m_pSeg, figure, closed); next && self && Find(m_pSeg, self->GetEndPointIndex()))
            groupOf(next)->AddNeighbour(next, 0, next->GetStartPoint());
        if (m_pSeg->Is(kGroupBezier))
        {
            // The control points move with their anchor.
            const int count = m_pSeg->GetVertexCount();
            // By position, not by iterator: AddNeighbour appends to the same vector and may
            // reallocate it.
            for (int i = 0; i < n; i++)
            {
                const int a = m_items[(size_t)i].GetIndex();
                // Indexes divisible by 3 are anchors. Of seven vertices, anchor 3 brings 2 and 4,
                // anchor 0 brings only 1 and anchor 6 only 5.
                if (a % 3 != 0) continue;
                if (a > 1) AddNeighbour(m_pSeg, a - 1, m_pSeg->GetAcmePoint(a - 1));
                if (a + 1 < count) AddNeighbour(m_pSeg, a + 1, m_pSeg->GetAcmePoint(a + 1));
            }
        }
    }
    for (const tag_EPACME& e : m_items)
        if (e.seg != m_pSeg)
        {
            m_wFlags |= ES_ACME_OTHERS;
            return;
        }
    // The null point array makes this a question: a nonzero answer means the segment will move its
    // vertices itself in Mutplay, zero that the group has to move whole.
    if (m_pSeg->MoveAcmePoints(this, nullptr, n)) return;
    m_wFlags |= ES_ACME_WHOLE;
    if (!figure) return;
    // Now both ends of the segment move, selected or not, so the adjoining ends of both neighbours
    // must follow or the figure would come apart. A piece that is its own neighbour already moves
    // with itself.
    if (esSegLines* prev = AcmePrevPiece(m_pSeg, figure, closed); prev && prev != m_pSeg)
        groupOf(prev)->AddNeighbour(prev, prev->GetEndPointIndex(), prev->GetEndPoint());
    if (esSegLines* next = AcmeNextPiece(m_pSeg, figure, closed); next && next != m_pSeg)
        groupOf(next)->AddNeighbour(next, 0, next->GetStartPoint());
}

void esVertexGroup::OnPreMovePoint(esGraphWorker* worker, POINT pt)
{
    if (m_pSeg) m_pSeg->OnPreMovePoint(worker, -1);
    // Decided once, at the start of the drag, and read by each later Mutplay step. It compares
    // current, so the points must have been updated before.
    for (tag_EPACME& e : m_items) e.near = distance(zPoint(e.current.x, e.current.y), zPoint(pt.x, pt.y)) < kAcmeNear ? 1 : 0;
}

void esVertexGroup::Mutplay(const Gdiplus::Matrix* m, POINT& pt, UINT flags)
{
    const int n = GetCount();
    if (n == 0 || !m_pSeg || !m) return;
    // The cases are tried in a fixed order: group rectangle, whole segment, single point, foreign
    // owners, and last the segment moving its own vertices. The first that fits handles the step.
    if (m_pSeg->Is(kGroupRectSeg))
    {
        // A group's rectangle moves the whole group.
        if (esShapeBase* group = m_pSeg->GetOwner()) group->AppendMatrix(m, nullptr);
        return;
    }
    if (m_wFlags & ES_ACME_WHOLE)
    {
        m_pSeg->AppendMatrix(m, nullptr);
        return;
    }
    if (m_wFlags & ES_ACME_SINGLE)
    {
        for (const tag_EPACME& e : m_items)
        {
            if (!e.IsSelected()) continue;
            const POINT to = AcmeMap(m, e.initial);
            esObjCheck cascade;
            m_pSeg->OnMovePoint(zPoint(to.x, to.y), e.GetIndex(), flags | 0x300, &cascade);
            // The segment may place the vertex elsewhere than asked, so pt is read back from it.
            pt = m_pSeg->GetAcmePoint(e.GetIndex());
        }
        m_pSeg->SetModifiedFlags(0);
        return;
    }
    if (m_wFlags & ES_ACME_OTHERS)
    {
        // Temporaries move here too, each through its own owner; the single-point case skips them.
        for (const tag_EPACME& e : m_items)
        {
            if (!e.seg) continue;
            const POINT to = AcmeMap(m, e.initial);
            e.seg->OnMovePoint(zPoint(to.x, to.y), e.GetIndex(), 0, nullptr);
        }
        m_pSeg->SetModifiedFlags(0);
        return;
    }
    // The segment moves the vertices itself, in its own coordinates.
    Gdiplus::Matrix inverse;
    // The elements are copied because Invert works in place and a Gdiplus::Matrix cannot be copied
    // directly; the segment's own matrix must stay unchanged.
    float e6[6];
    m_pSeg->GetMatrix()->GetElements(e6);
    inverse.SetElements(e6[0], e6[1], e6[2], e6[3], e6[4], e6[5]);
    // A matrix that flattens the segment, such as one with a zero scale, has no inverse; the step
    // then leaves the vertices where they are.
    if (inverse.Invert() != Gdiplus::Ok) return;
    std::vector<POINT> copies((size_t)n);
    for (int i = 0; i < n; i++)
    {
        const tag_EPACME& e = m_items[(size_t)i];
        if (e.near && !(flags & 0x20))
            // The vertices under the pointer follow it exactly.
            copies[(size_t)i] = m_pSeg->Invert(pt);
        else
            copies[(size_t)i] = AcmeMap(&inverse, AcmeMap(m, e.initial));
    }
    // Set just for the duration of the call, since m belongs to the caller and must not be kept
    // after it.
    m_pMatrix = m;
    m_pSeg->MoveAcmePoints(this, copies.data(), n);
    m_pMatrix = nullptr;
    m_pSeg->SetModifiedFlags(0);
}

void esVertexGroup::TestLink(esJunctor* pathJunctor, esJunctor* lineJunctor)
{
    if (!m_pSeg) return;
    esObject* owner = m_pSeg->GetParent();
    if (!owner) return;
    auto report = [&](esJunctor* junctor) {
        if (!junctor) return;
        for (const tag_EPACME& e : m_items)
            if (e.IsSelected() && e.seg == m_pSeg) junctor->Test(m_pSeg, e.GetIndex());
    };
    if (owner->Is(ES_SEG_LIST))
    {
        const WORD code = m_pSeg->type();
        // Type 0x4703 has 0x700 under the mask and no 0x800 bit, so it goes to the path junctor.
        // 0x4488 (0x400) and 0x4C0E (bit 0x800) go on to the line test with the list's parent as
        // owner.
        if ((code & 0xF00) != 0x400 && !(code & 0x800))
        {
            report(pathJunctor);
            return;
        }
        owner = owner->GetParent();
    }
    if (owner && owner->isKindOf(esShapeLine::ID()) && static_cast<esShapeBase*>(owner)->GetSeg()) report(lineJunctor);
}

void esVertexGroup::BreakLines()
{
    if (m_items.empty() || !m_pSeg || !m_pSeg->GetOwner()) return;
    std::vector<int> indexes;
    for (const tag_EPACME& e : m_items)
        if (e.IsSelected() && m_pSeg->GetPointInfo(e.GetIndex()) == kAcmeBreakable) indexes.push_back(e.GetIndex());
    if (indexes.empty()) return;
    // The entries are in insertion order: vertices selected as 7, then 2 are handed over as 2, 7.
    std::sort(indexes.begin(), indexes.end());
    m_pSeg->BreakLine(indexes.data(), (int)indexes.size());
}

void esVertexGroup::ClearForLoad()
{
    // The links to the neighbouring groups are not touched, so the group keeps its place in its
    // list.
    m_items.clear();
    m_wFlags = 0;
    m_dwEditFlags = 0;
    m_pSeg = nullptr;
    m_pMatrix = nullptr;
}

void esVertexGroup::Serialize(zArchive& ar, esUndo* undo)
{
    if (ar.IsStoring())
    {
        WORD count = 0;
        for (const tag_EPACME& e : m_items)
            if (e.IsSelected()) count++;
        ar << count;
        // An empty selection is just the zero count, without an identifier; the reading side stops
        // at the same place.
        if (!count) return;
        ar << (m_pSeg ? m_pSeg->GetID(0) : 0);
        for (const tag_EPACME& e : m_items)
        {
            if (!e.IsSelected()) continue;
            const bool other = e.seg != m_pSeg;
            // Bit 15 is the flag, which leaves 15 bits for the index: vertex 5 of another owner is
            // written as 0x8005. The state is not stored, and every entry read back gets state 1.
            ar << (WORD)((e.GetIndex() & 0x7FFF) | (other ? kAcmeOtherOwner : 0));
            if (other) ar << (e.seg ? e.seg->GetID(0) : 0);
        }
        return;
    }
    ClearForLoad();
    const WORD count = ar.ReadWord();
    if (!count) return;
    const int id = ar.ReadInt32();
    // Without an undo object no identifier can be resolved, and the group stays empty although its
    // data is consumed.
    esObject* found = undo ? undo->GetAt(id) : nullptr;
    esSeg* seg = found && found->isKindOf(esSeg::ID()) ? static_cast<esSeg*>(found) : nullptr;
    if (seg)
    {
        m_pSeg = seg;
        if (esShapeBase* shape = seg->GetOwner()) shape->m_nObjKey = 1;
    }
    // The entries are read even when the segment is gone: the next group starts behind them.
    for (WORD i = 0; i < count; i++)
    {
        const WORD index = ar.ReadWord();
        esSegBase* owner = m_pSeg;
        if (index & kAcmeOtherOwner)
        {
            const int ownerId = ar.ReadInt32();
            owner = AcmeSegBase(undo ? undo->GetAt(ownerId) : nullptr);
        }
        // An entry whose owner is gone would move nothing and cannot be kept.
        if (m_pSeg && owner) Add(owner, index & 0x7FFF, zPoint(0, 0), 1);
    }
}

void esVertexGroup::Draw(esRender* render)
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(1) : nullptr;
    if (!g) return;
    std::vector<Gdiplus::Point> pts;
    for (const tag_EPACME& e : m_items)
        if (e.IsSelected()) pts.emplace_back(e.current.x, e.current.y);
    if (pts.empty()) return;
    // Positions are converted to page units first and the transform is reset afterwards, so the
    // squares keep their size at any zoom or rotation.
    g->WorldToPage(pts.data(), (int)pts.size());
    Gdiplus::Graphics* gpp = g->GetGpp();
    if (!gpp) return;
    const Gdiplus::GraphicsState state = gpp->Save();
    gpp->ResetTransform();
    // A point size of 4 gives a side of 5; starting 5 / 2 = 2 units before the point centres the
    // square on it.
    const int side = 2 * render->GetPointSize() - 3;
    Gdiplus::SolidBrush brush(Gdiplus::Color((m_wFlags & ES_ACME_SINGLE) ? 0xFF009F00 : 0xFFFF0000));
    for (const Gdiplus::Point& p : pts) gpp->FillRectangle(&brush, p.X - side / 2, p.Y - side / 2, side, side);
    // Undoes the transform reset before the Graphics is given back, so later drawing finds its
    // former state.
    gpp->Restore(state);
    g->ReleaseGpp(gpp);
}
