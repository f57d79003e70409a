// The geometric bases: identities, path pieces' ends and neighbours.
#include "document/segments/essegnative.h"

#include <algorithm>
#include <cstdlib>
#include <vector>
#include "base/zarchive.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
// The ends of a segment with this code are read from its built points, those of the other codes
// from their vertices. GetStartPoint, GetEndPoint and OnMovePoint branch on it.
const WORD kArcEnd = 0x4307;
const WORD kArc = 0x4306;
const WORD kOpenLine = 0x4701;
const WORD kPolyline = 0x4702;

// The line segment beside seg one way (toward: GetPrev or GetNext), round to the other end of
// a closed path in a segment list (away: the other way); null for none, seg itself or another kind.
esSegLines* LinesNeighbour(const esSegLines* seg, esSeg* (esSeg::*toward)() const,
                           esSeg* (esSeg::*away)() const)
{
    // Codes without bit 0x100 get no neighbour. The four codes above all carry it.
    if (!(seg->type() & 0x100)) return nullptr;
    esSeg* beside = (seg->*toward)();
    if (!beside && seg->IsClosed(0) && seg->GetParent() && seg->GetParent()->Is(ES_SEG_LIST))
    {
        // The walk goes the other way to the far end. In a closed list A, B, C, asking for the one
        // before A steps through B to C. A lone segment arrives at itself, which the return turns
        // into null.
        beside = const_cast<esSegLines*>(seg);
        while ((beside->*away)())
            beside = (beside->*away)();
    }
    return beside && beside != seg && beside->isKindOf(esSegLines::ID()) ? static_cast<esSegLines*>(beside)
                                                                         : nullptr;
}
} // namespace

const WCHAR esSegNative::classid_esSegNative[] = u"esSegNative";
const WCHAR esSegGemotry::classid_esSegGemotry[] = u"esSegGemotry";
const WCHAR esSegLines::classid_esSegLines[] = u"esSegLines";
ZOBJECT_IDENTITY(esSegNative, esSeg)
ZOBJECT_IDENTITY(esSegGemotry, esSegNative)
ZOBJECT_IDENTITY(esSegLines, esSegGemotry)

int esSegGemotry::DragSecondCorner(esSnapManager* manager, UINT keys, const std::function<void()>& moved)
{
    // Vertices are kept in local coordinates, so the snap point is inverted first. Vertices 0 and
    // 1 must already exist.
    POINT p = Invert(manager->GetSnapPoint(0));
    const POINT first = m_pVertex[0];
    if (keys & 8)
    {
        // Makes the box square on its longer side, keeping the drag's direction: from (100, 100)
        // to (400, -50) d is 300 and the corner becomes (400, -200). The 64-bit difference cannot
        // overflow, and the clamp brings the result back into range.
        const INT64 d = std::max(std::llabs((INT64)p.x - first.x), std::llabs((INT64)p.y - first.y));
        p.x = esClampToInt(first.x < p.x ? first.x + d : first.x - d);
        p.y = esClampToInt(first.y < p.y ? first.y + d : first.y - d);
    }
    int answer = ES_CREATE_FOLLOW;
    if (m_pVertex[1].x != p.x || m_pVertex[1].y != p.y)
    {
        // Stored before moved runs, so the callback sees the new corner. An unchanged corner skips
        // both the callback and the modified flag.
        m_pVertex[1] = p;
        if (moved) moved();
        SetModifiedFlags(0);
        answer = ES_CREATE_TAKEN;
    }
    // The manager gets back the corner actually used, which squaring may have moved away from the
    // snapped point.
    POINT corner = m_pVertex[1];
    TransformPoints(&corner, 1);
    manager->ResetSnapPointPos(corner);
    return answer;
}

// GetBreakLines fills first and chains further runs behind it. The first replaces the old list,
// and each other non-empty run becomes a new path with copied properties. A successful break
// deletes this segment, so the caller must not use it afterwards.
void esSegGemotry::BreakLine(int* indexes, int count)
{
    esShapeBase* shape = OnBreakLine(1);
    if (!shape || !shape->IsPath() || GetParent() == nullptr || !GetParent()->Is(ES_SEG_LIST)) return;
    esShapePath* path = static_cast<esShapePath*>(shape);
    esSegList* old = static_cast<esSegList*>(GetParent());
    esSegList* first = new esSegList();
    GetBreakLines(first, 1, indexes, count);
    esSegList* further = first->GetNextList();
    // No replacement came out, so the chained lists are freed, each successor being read before
    // its predecessor goes, and the old list stays in place.
    if (!first->GetFirst())
    {
        while (further)
        {
            esSegList* next = further->GetNextList();
            delete further;
            further = next;
        }
        delete first;
        SetModifiedFlags(0);
        return;
    }
    // The runs leave their chain: each goes to a path of its own.
    std::vector<esSegList*> runs;
    // The chain is collected before any list is detached, so that detaching one cannot lose the
    // way to the next.
    for (esSegList* l = further; l; l = l->GetNextList()) runs.push_back(l);
    for (esSegList* l : runs) l->Detach();
    first->Detach();
    path->Insert(first, path->GetFirstList(), 1);
    first->SetUnAddInfo();
    // The removal is recorded while the old list is still in its path, and its replacement is
    // already inserted.
    old->SetUnDelInfo();
    old->Detach();
    delete old; // and this segment with it: nothing below touches this
    path->SetModifiedFlags(0);
    esObject* canvas = path->GetParent();
    for (esSegList* l : runs)
    {
        if (!l->GetFirst() || !canvas)
        {
            delete l;
            continue;
        }
        esShapePath* split = new esShapePath();
        split->AddSegList(l);
        split->CopyPropFrom(nullptr, path, 0);
        canvas->Insert(split, path, 1);
        split->m_nObjKey = 1;
        split->SetUnAddInfo();
    }
}

// A break at an inner vertex cuts this segment into runs and deletes it. A break at an end vertex
// only separates it from its neighbour, and the segment lives on.
void esSegLines::BreakLine(int* indexes, int count)
{
    esObject* parent = GetParent();
    if (!indexes || count <= 0 || !parent || !parent->Is(ES_SEG_LIST)) return;
    esSegList* list = static_cast<esSegList*>(parent);
    esObject* owner = list->GetParent();
    if (!owner || !owner->Is(ES_TYPE_SHAPE_PATH)) return;
    esShapePath* path = static_cast<esShapePath*>(owner);
    esObject* canvas = path->GetParent();
    if (!canvas || !canvas->isKindOf(esContainer::ID())) return;
    const int closed = path->IsClosed();
    if (closed && !m_pPrev && !m_pNext)
    {
        esSegGemotry::BreakLine(indexes, count);
        return;
    }
    // Indexes outside the vertices count for nothing. With five vertices, the indexes 0, 2 and 4
    // give inner = 1 and ends = 3.
    const int last = m_nVertex - 1;
    int inner = 0;
    int ends = 0;
    for (int i = 0; i < count; i++)
    {
        if (indexes[i] > 0 && indexes[i] < last)
            inner++;
        else if (indexes[i] == 0)
            ends |= 1;
        else if (indexes[i] == last)
            ends |= 2;
    }
    if (!inner)
    {
        if (!ends) return;
        // A free end of an open path has nothing to come apart from.
        if (!closed && (!(ends & 1) || !m_pPrev) && (!(ends & 2) || !m_pNext)) return;
    }
    esUndo* undo = esObject::GetUndo();
    // Only this segment's list is to come apart, so a list sharing its path is first moved to one
    // of its own. From here path means that one, while closed keeps the earlier answer.
    if (path->GetListCount() > 1) path = path->MoveListToNewPath(list, undo);
    if (!inner)
    {
        if (closed) path->OpenCanvas(undo);
        if (!m_pPrev && !m_pNext) return;
        path->SetModifiedFlags(0);
        if (closed)
        {
            // One cut only opens a ring, which stays a single path; the list is reordered so that
            // the cut falls between its last and first item. For A, B, C cut at the start of B, B
            // becomes the first item, and for a cut at the end of B, C does.
            if (ends == 1)
            {
                list->SetFirstItem(this, undo);
                return;
            }
            if (ends == 2)
            {
                list->SetFirstItem(m_pNext ? m_pNext : list->GetFirst(), undo);
                return;
            }
            if (m_pPrev && m_pNext) list->SetFirstItem(this, undo);
        }
        if ((ends & 1) && m_pPrev) list->Relist(list->GetFirst(), this, 0);
        if ((ends & 2) && m_pNext) list->Relist(m_pNext, nullptr, 1);
        return;
    }

    esSegList* cut = new esSegList();
    GetBreakLines(cut, closed, indexes, count);
    if (!cut->GetFirst())
    {
        delete cut;
        return;
    }
    // The runs that come apart are open: none of them keeps the closed flag.
    if (closed) path->OpenCanvas(undo);
    if (m_pPrev || m_pNext)
    {
        // With this segment first in the opened ring, the others all follow it, so they go into
        // after and before stays null.
        if (closed) list->SetFirstItem(this, undo);
        esShapePath* before = m_pPrev ? list->Relist(list->GetFirst(), this, 0) : nullptr;
        esShapePath* after = m_pNext ? list->Relist(m_pNext, nullptr, 1) : nullptr;
        // Around a closed figure the runs meet again: the head continues the tail.
        esShapePath* headTo = before ? before : (closed ? after : nullptr);
        esShapePath* tailTo = after ? after : (closed ? before : nullptr);
        // The head run goes behind the path it touches, the tail run in front of its own. In an
        // open A, B, C with B cut into b1 and b2, this leaves A, b1 and b2, C; in a closed one,
        // the single path b2, C, A, b1. A break at an end vertex keeps that run apart.
        if (!(ends & 1) && headTo && cut->GetFirst())
        {
            esSeg* piece = cut->GetFirst();
            piece->Detach();
            headTo->GetLastList()->AddSegObject(piece, 1);
            piece->SetUnAddInfo();
        }
        if (!(ends & 2) && tailTo && cut->GetLast())
        {
            esSeg* piece = cut->GetLast();
            piece->Detach();
            tailTo->AddSegObject(piece, 0);
            piece->SetUnAddInfo();
        }
    }
    // Left over are runs between two cuts and end runs with no path to join. Detaching takes each
    // out of cut, which is what ends the loop.
    while (esSeg* piece = cut->GetFirst())
    {
        piece->Detach();
        esShapePath* split = new esShapePath();
        split->CopyPropFrom(nullptr, path, 0);
        split->AddSegObject(piece, 1);
        canvas->Insert(split, path, 1);
        split->m_nObjKey = 1;
        split->SetUnAddInfo();
    }
    delete cut;
    // The path now holds only this piece, which the runs have replaced.
    path->SetUnDelInfo();
    path->Detach();
    delete path; // and this piece with it: nothing below touches this
}

void esSegLines::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != ES_UNDO_SEG_TYPE)
    {
        esSegGemotry::Undo(code, out, in);
        return;
    }
    // The current type is written before the recorded one is read, so the same swap works for undo
    // and redo.
    out << code << m_wType;
    m_wType = in.ReadWord();
    SetModifiedFlags(0);
}

POINT esSegLines::GetStartPoint()
{
    if (!m_pPts) Build(0);
    // Built points are used as they are, whereas vertices are local and must pass through the
    // matrix. Without either, the answer is (0, 0).
    if (m_wType == kArcEnd || m_nVertex < 2) return m_pPts ? m_pPts[0] : POINT{0, 0};
    POINT p = m_pVertex[0];
    TransformPoints(&p, 1);
    return p;
}

POINT esSegLines::GetEndPoint()
{
    if (!m_pPts) Build(0);
    if (m_wType != kArcEnd && m_nVertex >= 2)
    {
        POINT p = m_pVertex[m_nVertex - 1];
        TransformPoints(&p, 1);
        return p;
    }
    if (!m_pPts || m_nPts <= 0) return POINT{0, 0};
    // A closed outline ends where it starts.
    return IsClosed(1) ? m_pPts[0] : m_pPts[m_nPts - 1];
}

void esSegLines::CheckIntoRing(esUndo* undo)
{
    WORD code = m_wType;
    // An open line changes its code in any case, an arc end only when it has a neighbour. The old
    // code is recorded before it is overwritten.
    if (m_wType == kOpenLine)
        code = kPolyline;
    else if (m_wType == kArcEnd && (m_pPrev || m_pNext))
        code = kArc;
    if (code == m_wType) return;
    if (undo) undo->Rec_UShort(this, ES_UNDO_SEG_TYPE, m_wType);
    m_wType = code;
    SetModifiedFlags(0);
}

esSegLines* esSegLines::GetBackObj() const
{
    return LinesNeighbour(this, &esSeg::GetPrev, &esSeg::GetNext);
}

esSegLines* esSegLines::GetNextObj() const
{
    return LinesNeighbour(this, &esSeg::GetNext, &esSeg::GetPrev);
}

void esSegLines::OnMovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    // The pointers are equal for a lone segment, both being null, and it then moves its own
    // vertex. Otherwise dragging a joint shared with an arc end moves the arc's vertex instead of
    // this one.
    if (m_pPrev != m_pNext && m_wType != kArcEnd)
    {
        if (index == 0 && m_pPrev && m_pPrev->Is(kArcEnd))
        {
            m_pPrev->MovePoint(pt, m_pPrev->GetVertexCount() - 1, flags, check);
            m_pPrev->SetModifiedFlags(0);
            return;
        }
        if (index == m_nVertex - 1 && m_pNext && m_pNext->Is(kArcEnd))
        {
            m_pNext->MovePoint(pt, 0, flags, check);
            m_pNext->SetModifiedFlags(0);
            return;
        }
    }
    esSegGemotry::OnMovePoint(pt, index, flags, check);
}

void esSegLines::MoveLinkPoint(UINT flags, esObjCheck* check)
{
    if (!check || !(flags & 0x300)) return;
    if (flags & 0x100)
    {
        esSegLines* next = GetNextObj();
        // The first call runs even without a neighbour; the second needs one. Both must answer 1
        // before anything moves, and ends that already meet are left alone.
        if (check->TryLink(1, this, 0) == 1 && next && check->TryLink(1, next, 1) == 1)
        {
            const POINT end = GetEndPoint();
            if (!IsSamePoint(end, next->GetStartPoint()))
            {
                // The neighbour gets only the bit for its own side, not the held keys, so with
                // 0x300 next receives 0x100 and back 0x200.
                next->MovePoint(zPoint(end.x, end.y), 0, 0x100, check);
                next->SetModifiedFlags(0);
            }
        }
    }
    // The mirror of the block above: this start pulls the end of the segment before it. Both
    // blocks run when both bits are set.
    if (flags & 0x200)
    {
        esSegLines* back = GetBackObj();
        if (check->TryLink(0, this, 1) == 1 && back && check->TryLink(0, back, 0) == 1)
        {
            const POINT start = GetStartPoint();
            if (!IsSamePoint(start, back->GetEndPoint()))
            {
                back->MovePoint(zPoint(start.x, start.y), back->GetEndPointIndex(), 0x200, check);
                back->SetModifiedFlags(0);
            }
        }
    }
}
