// Segment lists: the chain of a path's figure, its building, figure operations and stored form.
#include "document/shapes/esseglist.h"
#include "document/shapes/esunionrects.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esfigure.h"
#include "document/core/eslistlinks.h"
#include "document/core/esundo.h"
#include "document/geometry/esbezier3.h"
#include "document/segments/esseg.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegon.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextline.h"

// Keeps an owned, doubly linked chain of segments that forms one run of a path, and links the run
// itself to its sibling runs. Points and segments arrive through AddPts and Append, which extend
// the last segment where the kinds allow it and otherwise link a new one. LinkBefore and Unlink
// keep neighbours, list ends and parent pointers in step. The figure operations close, merge,
// reverse or rotate the chain; the merging ones make the owning path reset its first segment,
// since that may be the one deleted. Loading replaces the whole chain from stored type codes.
const WCHAR esSegList::classid_esSegList[] = u"esSegList";
ZOBJECT_IDENTITY(esSegList, esGraphObject)

namespace
{
// Sheets before this version store a role word behind the segments.
const DWORD kVerNoListRole = 0x01070612;
// The oldest sheets store no role word at all.
const DWORD kVerListRole = 0x0106070B;

// A straight line or a horizontal-vertical polyline as a plain polyline with its matrix folded
// into the points; null for every other kind, which keeps its matrix.
esSeg* NormalizedGon(esSeg* seg)
{
    if (!seg->Is(0x4701, 0x4704)) return nullptr;
    const int n = seg->GetVertexCount();
    std::vector<POINT> pts((size_t)n);
    for (int i = 0; i < n; i++) seg->GetVertex((WORD)i, pts[(size_t)i]);
    seg->TransformPoints(pts.data(), n);
    // The polyline is new and belongs to the caller, which still has to delete seg.
    return new esSegGon(pts.data(), n, nullptr);
}
} // namespace

esSegList::esSegList()
{
    m_wType = ES_SEG_LIST;
}

esSegList::esSegList(const POINT* pts, const BYTE* types, int count, int tolerance)
{
    m_wType = ES_SEG_LIST;
    if (!pts || !types || count < 2) return;
    // The fitting may hand back longer arrays, so it works on copies of its own.
    POINT* work = new POINT[count];
    BYTE* kinds = new BYTE[count];
    std::memcpy(work, pts, sizeof(POINT) * (size_t)count);
    std::memcpy(kinds, types, (size_t)count);
    int m = esBezier3::FitToBezierOrLine(work, kinds, count, tolerance, 1);
    // A lone point still reads the second entry, which the fitting left as it was given.
    if (m == 1)
    {
        work[1] = pts[1];
        kinds[1] = types[1];
        m = 2;
    }
    // Each piece starts at the point before i, so neighbours share it. With kinds 0, 1, 3, 3, 3
    // and m = 5, i = 1 adds the line over points 0 and 1, i = 2 adds the Bézier over points 1 to
    // 4, and i = 5 ends the loop. A 3 with fewer than two entries behind it becomes a straight
    // step.
    for (int i = 1; i < m;)
    {
        if (kinds[i] == 3 && i + 2 < m)
        {
            AddPts(&work[i - 1], 4);
            i += 3;
        }
        else
        {
            AddPts(&work[i - 1], 2);
            i += 1;
        }
    }
    delete[] work;
    delete[] kinds;
}

esSegList::~esSegList()
{
    RemoveAllItems();
}

void esSegList::RemoveAllItems()
{
    esDeleteOwnedList(Links());
}

esSegList* esSegList::Clone()
{
    esSegList* copy = new esSegList();
    CloneObject(copy, nullptr, ES_SEG_LIST);
    return copy;
}

void esSegList::DropItemsTo(esSegList* other)
{
    if (!other || other == this) return;
    // Taking the first segment and appending it keeps the order, and Unlink moves m_pFirst on,
    // which ends the loop. Nothing is merged here; a caller that wants that runs LinkEqualLines
    // afterwards.
    while (esSeg* seg = m_pFirst)
    {
        Unlink(seg);
        seg->Recycle();
        other->AddSegObject(seg, 1);
    }
}

int esSegList::GetCount() const
{
    int n = 0;
    for (const esSeg* s = m_pFirst; s; s = s->m_pNext) n++;
    return n;
}

// ------------------------------------------------------------------------------- linking

void esSegList::Unlink(esSeg* seg)
{
    // The list ends and neighbours are corrected while seg still knows its own links. Afterwards
    // seg belongs to the caller, which must link it elsewhere or delete it.
    if (m_pFirst == seg) m_pFirst = seg->m_pNext;
    if (m_pLast == seg) m_pLast = seg->m_pPrev;
    if (seg->m_pPrev) seg->m_pPrev->m_pNext = seg->m_pNext;
    if (seg->m_pNext) seg->m_pNext->m_pPrev = seg->m_pPrev;
    seg->m_pPrev = seg->m_pNext = nullptr;
    seg->SetParent(nullptr);
}

// Describes the chain to the shared link helpers: the two link fields of a segment and this list's
// ends, which they update in place.
zLinks<esSeg> esSegList::Links()
{
    return {&esSeg::m_pNext, &esSeg::m_pPrev, m_pFirst, m_pLast};
}

// A null before puts seg at the end of the chain.
void esSegList::LinkBefore(esSeg* seg, esSeg* before)
{
    seg->SetParent(this);
    Links().Before(before, seg);
}

// Links seg as it is, without merging it into a neighbour. The old links are overwritten, not
// unhooked, so seg must already be out of any other chain.
void esSegList::AddSegObject(esSeg* seg, int atEnd)
{
    if (!seg) return;
    seg->m_pNext = seg->m_pPrev = nullptr;
    LinkBefore(seg, atEnd ? nullptr : m_pFirst);
}

void esSegList::Insert(esObject* obj, esObject* ref, int after)
{
    if (!obj || !obj->isKindOf(esSeg::ID())) return;
    esSeg* seg = static_cast<esSeg*>(obj);
    // A reference that is not a segment of this very list counts as none.
    esSeg* at = ref && ref->isKindOf(esSeg::ID()) && ref->GetParent() == this ? static_cast<esSeg*>(ref) : nullptr;
    seg->m_pNext = seg->m_pPrev = nullptr;
    seg->SetParent(this);
    Links().Insert(at, seg, after != 0);
}

// ------------------------------------------------------------------------------- building

void esSegList::Append(esSeg* seg)
{
    if (!seg) return;
    if (seg->isKindOf(esSegGon::ID()))
    {
        if (esSeg* plain = NormalizedGon(seg))
        {
            delete seg;
            seg = plain;
        }
    }
    // The list takes seg over in either case: absorbed by the last segment it is deleted,
    // otherwise it is linked. A caller must not use its pointer afterwards, as even a linked
    // segment may be the plain copy made above.
    if (m_pLast && m_pLast->Append(seg))
    {
        delete seg;
        return;
    }
    AddSegObject(seg, 1);
}

// pts[0] is taken as the point where the run already ends: extending the last segment skips it. On
// a polyline ending at (10,0), the points (10,0), (10,5) add only (10,5). Extending a Bézier run
// reads pts[1] to pts[3], so any n but 2 has to bring four points.
void esSegList::AddPts(POINT* pts, int n)
{
    if (!pts || n < 2) return;
    if (n == 2)
    {
        if (m_pLast && m_pLast->Is(0x4702))
            m_pLast->AddLines(&pts[1], 1);
        else
            AddSegObject(new esSegGon(zPoint(pts[0]), zPoint(pts[1])), 1);
    }
    else if (m_pLast && m_pLast->Is(0x4703))
        m_pLast->AddLines(&pts[1], 3);
    else
        AddSegObject(new esSegBezier(pts, n), 1);
    SetModifiedFlags(0);
}

void esSegList::Replace(esSeg* seg, POINT* pts, int n)
{
    if (!seg || seg->GetParent() != this) return;
    esSeg* z = esSeg::Create(0x4703);
    z->AddLines(pts, n);
    // Read before Unlink clears the links; null when seg was the last, which puts the new segment
    // at the end too.
    esSeg* before = seg->m_pNext;
    Unlink(seg);
    delete seg;
    z->m_pNext = z->m_pPrev = nullptr;
    LinkBefore(z, before);
    SetModifiedFlags(0);
}

// ------------------------------------------------------------------------------- figures

void esSegList::CloseFigure()
{
    if (!m_pFirst) return;
    // Line-like kinds only: arcs close along their circle, not with a chord.
    if (!(m_pFirst->type() & 0x0100) || m_pFirst->Is(0x4306, 0x4307)) return;
    if (!m_pFirst->isKindOf(esSegLines::ID()) || !m_pLast->isKindOf(esSegLines::ID())) return;
    // The order matters, since AddPts continues from the last segment. For a run (0,0), (10,0),
    // (10,10) the piece goes from (10,10) back to (0,0).
    POINT ends[2] = {static_cast<esSegLines*>(m_pLast)->GetEndPoint(),
                     static_cast<esSegLines*>(m_pFirst)->GetStartPoint()};
    // A run that already meets itself gets no piece without length.
    if (ends[0].x == ends[1].x && ends[0].y == ends[1].y) return;
    AddPts(ends, 2);
}

namespace
{
// Polylines, Bézier runs and horizontal-vertical lines of one code join through LinkTo.
int JoinableRuns(const esSeg* a, const esSeg* b)
{
    return a->type() == b->type() && a->Is(0x4702, 0x4703, 0x4704) && a->isKindOf(esSegGon::ID()) &&
           b->isKindOf(esSegGon::ID());
}

// Deletes seg, which list has just unlinked: the path holding the list takes the list's new
// first segment as its entry, which may have been seg.
void DeleteUnlinked(esSegList* list, esSeg* seg)
{
    delete seg;
    esObject* parent = list->GetParent();
    if (parent && parent->isKindOf(esShapePath::ID())) static_cast<esShapePath*>(parent)->ResetFirstSeg();
}
} // namespace

// Joins the last segment with the first where both are of one kind, adding no chord. The answer is
// 0 only for an empty run; 1 does not tell whether anything was joined.
int esSegList::ConnectClose()
{
    esSeg* first = m_pFirst;
    esSeg* last = m_pLast;
    if (!first) return 0;
    if (first == last)
    {
        if (first->Is(0x4703) && first->isKindOf(esSegBezier::ID()))
            static_cast<esSegBezier*>(first)->CheckFirstLastLink(2.0);
        else if (first->Is(0x4702, 0x4704) && first->isKindOf(esSegGon::ID()))
            static_cast<esSegGon*>(first)->CheckFirstLastLink(1.0);
        return 1;
    }
    // Points kept under different matrices cannot share one segment.
    if (first->type() != last->type() || !first->GetMatrix()->Equals(last->GetMatrix())) return 1;
    int joined = 0;
    // The first segment's points go behind the last one's, so the run then starts at its former
    // second segment: A, B, C becomes B, C+A.
    if (first->Is(0x4702, 0x4703, 0x4704))
        joined = last->Append(first);
    else if (first->Is(0x4306, 0x4307) && first->isKindOf(esSegArc::ID()) && last->isKindOf(esSegArc::ID()))
        joined = static_cast<esSegArc*>(last)->Connect(static_cast<esSegArc*>(first));
    if (joined)
    {
        // Through the list, not the segment's own deletion: the list's first link must move on.
        Unlink(first);
        DeleteUnlinked(this, first);
        SetModifiedFlags(0);
    }
    return 1;
}

// Merges neighbouring segments of one kind, and with closeToo the first into the last as well; 1
// when anything was merged.
int esSegList::LinkEqualLines(int closeToo)
{
    if (!m_pFirst || !m_pFirst->m_pNext) return 0;
    // JoinableRuns wants equal type codes, so single lines first take the polyline code. They keep
    // it even when the holder test below ends the call.
    for (esSeg* seg = m_pFirst; seg; seg = seg->m_pNext)
        if (seg->Is(0x4701)) seg->m_wType = 0x4702;
    // Paths outside a container (a group's members) keep their segments; a list without a
    // path, or a path not placed yet, is merged like any figure.
    const esObject* path = GetParent();
    const esObject* holder = path ? path->GetParent() : nullptr;
    if (holder && holder->type() != ES_TYPE_CONTAINER) return 0;
    int merged = 0;
    esSeg* prev = m_pFirst;
    for (esSeg* seg = prev->m_pNext; seg;)
    {
        esSeg* next = seg->m_pNext;
        // seg's points go into prev, which stays in place to take the next one too: three joinable
        // lines A, B, C end up as A alone.
        if (JoinableRuns(prev, seg) && static_cast<esSegGon*>(seg)->LinkTo(static_cast<esSegGon*>(prev)))
        {
            Unlink(seg);
            DeleteUnlinked(this, seg);
            merged = 1;
        }
        else
            prev = seg;
        seg = next;
    }
    // The loop may have left a single segment, which must not be linked to itself. On success the
    // last segment survives and the run starts at the former second one.
    if (closeToo && m_pFirst != m_pLast && JoinableRuns(m_pFirst, m_pLast) &&
        static_cast<esSegGon*>(m_pFirst)->LinkTo(static_cast<esSegGon*>(m_pLast)))
    {
        esSeg* first = m_pFirst;
        Unlink(first);
        DeleteUnlinked(this, first);
        merged = 1;
    }
    if (merged) SetModifiedFlags(0);
    return merged;
}

void esSegList::MirrPts()
{
    for (esSeg* seg = m_pFirst; seg;)
    {
        // After the swap m_pNext leads backwards, so the way on is saved first. Chain A, B, C
        // becomes C, B, A, each with its own points reversed.
        esSeg* next = seg->m_pNext;
        seg->MirrPts();
        std::swap(seg->m_pNext, seg->m_pPrev);
        seg = next;
    }
    std::swap(m_pFirst, m_pLast);
    SetModifiedFlags(0);
}

void esSegList::SetFirstItem(esSeg* seg, esUndo* undo)
{
    // The parent test also guarantees that the rotation below ends, because seg is certain to come
    // to the front.
    if (!seg || seg == m_pFirst || seg->GetParent() != this) return;
    if (undo)
    {
        // The number of the old first segment is enough for undo: rotating back to it restores the
        // whole order.
        const int id = m_pFirst->GetID(0);
        void* data = std::malloc(4);
        std::memcpy(data, &id, 4);
        undo->Rec_Data(this, ES_UNDO_SEGLIST_FIRST, data, 4);
    }
    // Leading segments move to the end one by one: with C chosen, A, B, C, D becomes C, D, A, B.
    while (m_pFirst != seg)
    {
        esSeg* first = m_pFirst;
        Unlink(first);
        LinkBefore(first, nullptr);
    }
    SetModifiedFlags(0);
}

void* esSegList::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_SEGLIST_FIRST) return esGraphObject::Undata(code, data, size);
    esUndo* history = esObject::GetUndo();
    // Data that does not fit goes back unchanged and the chain is left alone.
    if (!data || size != 4 || !history || !m_pFirst) return data;
    int id = 0;
    std::memcpy(&id, data, 4);
    esObject* obj = history->GetAt(id);
    if (!obj || obj->GetParent() != this || !obj->isKindOf(esSeg::ID())) return data;
    // Taken before the rotation and written into the same buffer, so that the next call with it
    // turns the step round again.
    const int was = m_pFirst->GetID(0);
    SetFirstItem(static_cast<esSeg*>(obj), nullptr);
    std::memcpy(data, &was, 4);
    return data;
}

int esSegList::GetNextObjID()
{
    return m_pNextList ? m_pNextList->GetID(0) : 0;
}

// Puts an empty list right behind this one and returns it. Neither its parent nor the path's
// m_pLastList is set here.
esSegList* esSegList::ChainNewList()
{
    esSegList* next = new esSegList();
    next->m_pNextList = m_pNextList;
    next->m_pPrevList = this;
    if (m_pNextList) m_pNextList->m_pPrevList = next;
    m_pNextList = next;
    return next;
}

void esSegList::Detach()
{
    esObject* parent = GetParent();
    esShapePath* path = parent && parent->isKindOf(esShapePath::ID()) ? static_cast<esShapePath*>(parent) : nullptr;
    if (path)
    {
        // The path's ends move on while this list still knows its neighbours.
        if (path->m_pFirstList == this) path->m_pFirstList = m_pNextList;
        if (path->m_pLastList == this) path->m_pLastList = m_pPrevList;
    }
    if (m_pPrevList) m_pPrevList->m_pNextList = m_pNextList;
    if (m_pNextList) m_pNextList->m_pPrevList = m_pPrevList;
    m_pPrevList = m_pNextList = nullptr;
    // Only now, with the chain already without this list, can the path choose its first segment
    // anew.
    if (path) path->ResetFirstSeg();
    SetParent(nullptr);
}

// With wholeParent a list without siblings hands the deletion to its parent. Otherwise keep leaves
// everything as it is and returns the list; without keep the list is deleted and null returned, so
// the caller must drop its pointer.
esObject* esSegList::DeleteSlef(int wholeParent, int keep)
{
    // Detach clears the parent, which is still needed afterwards to be marked modified.
    esObject* parent = GetParent();
    if (wholeParent && parent && !m_pPrevList && !m_pNextList) return parent->DeleteSlef(1, keep);
    if (keep) return this;
    Detach();
    if (parent) parent->SetModifiedFlags(0);
    delete this;
    return nullptr;
}

// ------------------------------------------------------------------------------- runs and outlines

esShapePath* esSegList::Relist(esSeg* from, esSeg* stop, int pos)
{
    // Moves the segments from from up to, but not including, stop into a new path; a null stop
    // means up to the end. Of A, B, C, D with from B and stop D, B and C move. Null is returned,
    // with nothing changed, unless the list's path stands directly in a container.
    esObject* owner = GetParent();
    if (!from || from->GetParent() != this || !owner || !owner->Is(ES_TYPE_SHAPE_PATH)) return nullptr;
    esObject* container = owner->GetParent();
    if (!container || !container->Is(ES_TYPE_CONTAINER)) return nullptr;
    esShapePath* old = static_cast<esShapePath*>(owner);
    esShapePath* split = new esShapePath();
    split->CopyPropFrom(nullptr, old, 0);
    container->Insert(split, old, pos);
    split->m_nObjKey = 1;
    split->SetUnAddInfo();
    esUndo* history = esObject::GetUndo();
    for (esSeg* seg = from; seg && seg != stop;)
    {
        esSeg* next = seg->m_pNext;
        // Recorded before Detach, while the segment still has its old place.
        if (history) history->Rec_Add(new esUnMove(seg));
        seg->Detach();
        split->AddSegObject(seg, 1);
        seg = next;
    }
    // The old path's first segment may be among those moved.
    old->ResetFirstSeg();
    SetModifiedFlags(0);
    return split;
}

// part selects how much of the run is added: 1 or -1 all of it, a value between 0 and 1 that share
// from the start, one between -1 and 0 that share from the end. Zero and values beyond 1 in size
// add nothing.
void esSegList::LoadPath(esMoldPath* path, float part, Gdiplus::Matrix* m)
{
    if (!path) return;
    if (std::fabs(std::fabs(part) - 1.0f) <= 1e-5f)
        for (esSeg* seg = m_pFirst; seg; seg = seg->m_pNext) seg->LoadPath(path);
    else if (part > 0 && part < 1)
    {
        int total = 0;
        for (esSeg* seg = m_pFirst; seg; seg = seg->m_pNext) total += seg->GetLineLength();
        // With lengths 60 and 40 and part 0.75, left is 75: the first segment goes in whole, and
        // the second adds its first 15.
        int left = (int)(total * part);
        for (esSeg* seg = m_pFirst; seg && left > 0; seg = seg->m_pNext)
        {
            const int length = seg->GetLineLength();
            if (length <= left)
                seg->LoadPath(path);
            else
                seg->AddPartPath(path, left, 0);
            left -= length;
        }
    }
    else if (part < 0 && part > -1)
    {
        int total = 0;
        for (esSeg* seg = m_pFirst; seg; seg = seg->m_pNext) total += seg->GetLineLength();
        // The tail starts at this distance from the figure's start.
        int skip = total - (int)(total * -part);
        for (esSeg* seg = m_pFirst; seg; seg = seg->m_pNext)
        {
            const int length = seg->GetLineLength();
            if (skip <= 0)
                seg->LoadPath(path);
            else if (skip < length)
                seg->AddPartPath(path, skip, 1);
            skip -= length;
        }
    }
    // The transformation covers everything in path, including what it held before this call.
    if (m && !m->IsIdentity()) path->Transform(m);
}

void esSegList::LoadVertext(esVertexList* list)
{
    for (esSeg* seg = m_pFirst; seg; seg = seg->m_pNext) seg->GetCtlPts(list, -1);
}

int esSegList::SnapPoint(esSnapManager* manager)
{
    for (esSeg* seg = m_pFirst; seg; seg = seg->m_pNext)
        if (seg->SnapPoint(manager)) return 1;
    return 0;
}

// ------------------------------------------------------------------------------- queries

int esSegList::IsInvalidate()
{
    if (!m_pFirst) return 1;
    const zRect& r = GetSolidRect(1);
    return r.Width() <= 9 && r.Height() <= 9 ? 1 : 0;
}

void esSegList::ExecuteCommand(int cmd)
{
    if (cmd == 1 || cmd == -1) MirrPts();
}

int esSegList::OnMessage(esMessage* msg, DWORD pass)
{
    for (esSeg* seg = m_pFirst; seg; seg = seg->m_pNext)
        if (seg->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esGraphObject::OnMessage(msg, pass);
}

int esSegList::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esGraphObject::IsEqual(other, sheet) || !other->isKindOf(esSegList::ID())) return 0;
    const esSegList* list = static_cast<const esSegList*>(other);
    esSeg* a = m_pFirst;
    esSeg* b = list->m_pFirst;
    for (; a && b; a = a->m_pNext, b = b->m_pNext)
        if (!a->IsEqual(b, sheet)) return 0;
    // Both chains must end together, or one is just the beginning of the other.
    return !a && !b;
}

void esSegList::CopyFrom(const esObject* src, esStyleExchanger* ex)
{
    if (!src || src == this || !src->isKindOf(esSegList::ID())) return;
    // The copies go behind whatever this list already holds; nothing is removed first.
    for (esSeg* s = static_cast<const esSegList*>(src)->m_pFirst; s; s = s->m_pNext)
    {
        esSeg* copy = static_cast<esSeg*>(CreateObject(s->type()));
        AddSegObject(copy, 1);
        copy->CopyFrom(s, ex);
    }
}

esObject* esSegList::CreateObject(WORD type) const
{
    return esSeg::Create(type);
}

void esSegList::RecalcLayout()
{
    zRect solid, bounding;
    esUnionRects(
        m_pFirst, [](esSeg* seg) { return seg->m_pNext; }, solid, bounding);
    SetSolidRect(&solid);
    if (m_pFirst)
        SetBoundingRect(&bounding);
    else
        m_rcBounding.SetRectEmpty();
}

// ------------------------------------------------------------------------------- storage

void esSegList::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        // Reading below starts at the count, so whoever creates the list must have consumed this
        // code already.
        if (!sheet) ar << (WORD)ES_SEG_LIST;
        ar << (DWORD)GetCount();
        for (esSeg* seg = m_pFirst; seg; seg = seg->m_pNext) seg->Serialize(ar, sheet, flags & 1);
        esGraphObject::Serialize(ar, sheet, flags);
        return;
    }
    RemoveAllItems();
    const DWORD count = ar.ReadDWord();
    // Every segment record holds at least its type code: a count beyond what is left is damage,
    // refused before anything is made.
    if (count > (DWORD)esArchiveBytesLeft(ar) / 2) zApiThrowMemoryException();
    for (DWORD i = 0; i < count; i++)
    {
        const WORD code = ar.ReadWord();
        esSeg* seg = static_cast<esSeg*>(CreateObject(code));
        // Linked before it is read, so the list already owns the segment if reading throws.
        AddSegObject(seg, 1);
        seg->Serialize(ar, sheet, flags & 1);
    }
    // Sheets from 0x0106070B up to, but not including, 0x01070612 hold the extra word. Reading it
    // for others, or leaving it, would shift the base data that follows.
    const DWORD version = esStyleSheet::version(sheet);
    // The old role record of a list is read and dropped: lists no longer carry roles.
    if (version < kVerNoListRole && version >= kVerListRole) ar.ReadWord();
    // RemoveAllItems deleted the segments the shape may have pointed to, so it takes the new first
    // one, or null for an empty list.
    esObject* owner = GetParent();
    if (owner && owner->isKindOf(esShapeBase::ID())) static_cast<esShapeBase*>(owner)->m_pSeg = m_pFirst;
    esGraphObject::Serialize(ar, sheet, flags);
}
