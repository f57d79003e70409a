// Joins of the selected end points of line shapes.
#include "document/shapes/esjunctor.h"

#include "document/core/esundo.h"
#include "document/segments/esseg.h"
#include "document/segments/essegnative.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"

namespace
{
// What GetPointInfo answers for a vertex.
const WORD kJunctorBreakable = 1;
const WORD kJunctorStart = 3;
const WORD kJunctorEnd = 5;

// The shape above the segment, through its segment list; null when it is not a shape.
esShapeBase* JunctorOwner(esSeg* seg)
{
    esObject* owner = seg->GetParent();
    if (owner && owner->Is(ES_SEG_LIST)) owner = owner->GetParent();
    return owner && owner->isKindOf(esShapeBase::ID()) ? static_cast<esShapeBase*>(owner) : nullptr;
}

// One reported vertex: a breakable one sets ES_JUNCTOR_BREAK; a free start (end 0) or end (1)
// answers true, and meeting the other end under the same key in the list sets ES_JUNCTOR_CLOSE.
template <class End, class Key>
bool JunctorReport(esSeg* seg, int index, const std::vector<End>& ends, Key End::*key, Key value, WORD& state,
                   WORD& end)
{
    const WORD kind = seg->GetPointInfo(index);
    if (kind == kJunctorBreakable) state |= ES_JUNCTOR_BREAK;
    if (kind != kJunctorStart && kind != kJunctorEnd) return false;
    end = kind == kJunctorStart ? 0 : 1;
    for (const End& e : ends)
        if (e.*key == value && e.end != end) state |= ES_JUNCTOR_CLOSE;
    return true;
}
} // namespace

void esExJunctor::Test(esSeg* seg, int index)
{
    if (!seg || index < 0) return;
    WORD end = 0;
    if (JunctorReport(seg, index, m_nodes, &JUNNODE::seg, seg, m_wState, end))
        m_nodes.push_back(JUNNODE{seg, end});
}

int esExJunctor::GetLink(esUndo* undo)
{
    int linked = 0;
    for (size_t j = 0; j < m_nodes.size(); j++)
    {
        esSeg* seg = m_nodes[j].seg;
        esShapeBase* owner = JunctorOwner(seg);
        // A shape reached again is cyclic after the first time and passed over.
        if (!owner || owner->IsCyclic()) continue;
        for (size_t k = 0; k < m_nodes.size(); k++)
        {
            if (k == j || m_nodes[k].seg != seg || m_nodes[k].end == m_nodes[j].end) continue;
            if (undo) undo->Rec_DWord(owner, ES_UNDO_SHAPE_FLAGS, owner->m_dwFlags);
            owner->m_dwFlags |= ES_SHAPE_CYCLIC;
            seg->SetModifiedFlags(0);
            linked = 1;
            break;
        }
    }
    return linked;
}

namespace
{
// The path that holds a run; null for a run outside a path.
esShapePath* LinkerPath(esSegList* list)
{
    esObject* owner = list ? list->GetParent() : nullptr;
    return owner && owner->isKindOf(esShapePath::ID()) ? static_cast<esShapePath*>(owner) : nullptr;
}

esCanvas* LinkerCanvas(esShapePath* path)
{
    return dynamic_cast<esCanvas*>(path->GetParent());
}

esSegLines* LinkerLines(esSeg* seg)
{
    return seg && seg->isKindOf(esSegLines::ID()) ? static_cast<esSegLines*>(seg) : nullptr;
}

// Ends that do not meet get a straight piece between them: merging polylines drops the
// appended run's first point as if it were the shared one.
void BridgeRuns(esSegList* to, esSegList* from)
{
    esSegLines* tail = LinkerLines(to->GetLast());
    esSegLines* head = LinkerLines(from->GetFirst());
    if (!tail || !head) return;
    POINT line[2] = {tail->GetEndPoint(), head->GetStartPoint()};
    if (line[0].x == line[1].x && line[0].y == line[1].y) return;
    to->AddPts(line, 2);
}
} // namespace

int esPointLinker::RunPointCount(const esSegList* list)
{
    if (!list || !list->GetFirst()) return -1;
    int count = 0;
    for (const esSeg* seg = list->GetFirst(); seg; seg = seg->GetNext())
    {
        switch (seg->type())
        {
        case 0x4701:
        case 0x4702:
        case 0x4704:
        case 0x4705:
        case 0x4708:
            count += seg->GetVertexCount() - 1;
            break;
        default:
            count += 4;
            break;
        }
    }
    return count;
}

WORD esPointLinker::GetState()
{
    WORD state = 0;
    if (m_pFromList && m_pToList && m_nFromEnd >= 0 && m_nToEnd >= 0) state |= ES_JUNCTOR_CLOSE;
    if (m_nInnerCount != 0) state |= ES_JUNCTOR_BREAK;
    return state;
}

void esPointLinker::Test(esSeg* seg, int index)
{
    if (!seg || index < 0) return;
    esObject* parent = seg->GetParent();
    if (!parent || !parent->Is(ES_SEG_LIST)) return;
    esSegList* list = static_cast<esSegList*>(parent);
    const WORD kind = seg->GetPointInfo(index);
    if (kind == kJunctorBreakable)
    {
        m_nInnerCount++;
        return;
    }
    if (kind != kJunctorStart && kind != kJunctorEnd) return;
    const int end = kind == kJunctorStart ? 0 : 1;
    if (!m_pFromList)
    {
        m_nFromEnd = end;
        m_nToEnd = -1;
        m_pFromList = list;
        return;
    }
    if (m_pToList)
    {
        // More than two ends: nothing can be joined.
        m_nFromEnd = m_nToEnd = -1;
        return;
    }
    m_nToEnd = end;
    if (list == m_pFromList && (end == m_nFromEnd || RunPointCount(list) < 2)) return;
    m_pToList = list;
}

int esPointLinker::GetLink(esUndo* undo)
{
    if (!(GetState() & ES_JUNCTOR_CLOSE) || !LinkerPath(m_pToList) || !LinkerPath(m_pFromList)) return 0;
    const int linked = m_pFromList == m_pToList ? CloseRun(undo) : MergeRuns(undo);
    // A merged run is gone: the ends are used up either way.
    if (linked)
    {
        m_nFromEnd = m_nToEnd = -1;
        m_pFromList = m_pToList = nullptr;
    }
    return linked;
}

int esPointLinker::CloseRun(esUndo* undo)
{
    esSegList* run = m_pToList;
    esShapePath* path = LinkerPath(run);
    const int alone = !run->GetPrevList() && !run->GetNextList();
    // Outside a container a run beside others has nowhere to go.
    if (!alone && !path->GetParent()) return 0;
    // Closing may move the last vertex and merging drops segments: the whole run is kept.
    if (undo) undo->Rec_Add(new esUnReset(run));
    if (alone)
    {
        if (undo) undo->Rec_DWord(path, ES_UNDO_SHAPE_FLAGS, path->m_dwFlags);
        path->CloseFigure(1);
        if (run->GetFirst() == run->GetLast()) run->GetFirst()->SetModifiedFlags(0);
    }
    else
    {
        esShapePath* split = path->MoveListToNewPath(run, undo);
        if (!split) return 0;
        split->CloseFigure(1);
        path = split;
    }
    run->LinkEqualLines(1);
    path->ResetFirstSeg();
    path->NormalRing(undo);
    path->SetModifiedFlags(0);
    return 1;
}

int esPointLinker::MergeRuns(esUndo* undo)
{
    esSegList* from = m_pFromList;
    esSegList* to = m_pToList;
    esShapePath* path = LinkerPath(to);
    esShapePath* fromPath = LinkerPath(from);
    if (esCanvas* canvas = LinkerCanvas(path))
    {
        canvas->RemoveControlAndLinkPoints(path);
        if (fromPath != path) canvas->RemoveControlAndLinkPoints(fromPath);
    }
    if (undo) undo->Rec_Add(new esUnReset(to));
    // A run that is its path's only one takes the path with it; never anything above the path.
    const int wholePath = fromPath != path && !from->GetPrevList() && !from->GetNextList();
    esObject* gone = wholePath ? static_cast<esObject*>(fromPath) : from;
    if (undo) undo->Rec_Add(new esUnDel(gone));
    if (m_nToEnd == 0) to->MirrPts();
    if (m_nFromEnd == 1) from->MirrPts();
    BridgeRuns(to, from);
    from->DropItemsTo(to);
    gone->DeleteSlef(0, 0);
    to->LinkEqualLines(0);
    to->SetModifiedFlags(0);
    path->ResetFirstSeg();
    path->NormalRing(undo);
    path->SetModifiedFlags(0);
    return 1;
}
