// Joins of the selected end points of line shapes.
#include "document/shapes/esjunctor.h"

#include "document/core/esundo.h"
#include "document/segments/esseg.h"
#include "document/shapes/esshapebase.h"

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
    if (JunctorReport(seg, index, m_nodes, &JUNNODE::seg, seg, m_wState, end)) m_nodes.push_back(JUNNODE{seg, end});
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

void esPointLinker::Test(esSeg* seg, int index)
{
    if (!seg || index < 0) return;
    esObject* path = seg->GetParent();
    if (!path || !path->Is(ES_SEG_LIST)) return;
    WORD end = 0;
    if (JunctorReport(seg, index, m_ends, &PathEnd::path, path, m_wState, end)) m_ends.push_back(PathEnd{path, seg, end});
}

int esPointLinker::GetLink(esUndo* undo)
{
    int linked = 0;
    for (size_t j = 0; j < m_ends.size(); j++)
    {
        esShapeBase* owner = JunctorOwner(m_ends[j].seg);
        if (!owner || owner->IsClosed()) continue;
        for (size_t k = 0; k < m_ends.size(); k++)
        {
            if (m_ends[k].path != m_ends[j].path || m_ends[k].end == m_ends[j].end) continue;
            if (undo) undo->Rec_DWord(owner, ES_UNDO_SHAPE_FLAGS, owner->m_dwFlags);
            owner->m_dwFlags |= ES_SHAPE_CLOSED;
            m_ends[j].seg->SetModifiedFlags(0);
            linked = 1;
            break;
        }
    }
    return linked;
}
