// The straight connector: its link record, gluing and following, storage, copies and undo.
#include "document/segments/esseglinkline.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esptrexchanger.h"
#include "document/shapes/esvertexlist.h"

// Keeps the two ends of a connector glued to link points of shape groups, moves the end vertices
// after those groups, and carries the links through undo, storage and copies. SetLinkInfo is the
// usual way to change a link: it signs the connector off at the old group and on at the new one,
// so the pointer and the group's list stay in step. Reading with exchange numbers and copying take
// two stages, first the numbers, then IndexToPtr once the groups exist. For undo the old link is
// recorded before it changes, and Undata exchanges record and present link, so one record serves
// both directions.
const WCHAR esSegLinkLine::classid_esSegLinkLine[] = u"esSegLinkLine";
ZOBJECT_IDENTITY(esSegLinkLine, esSeg)

namespace
{
const WORD kLinkLineCode = 0x9001;

// The group with that undo id in the active history's table; null for 0, without a history or
// for an id that names something else.
esShapeGroup* GroupById(int id)
{
    esUndo* undo = esObject::GetUndo();
    if (id <= 0 || !undo) return nullptr;
    esObject* obj = undo->GetAt(id);
    return obj && obj->isKindOf(esShapeGroup::ID()) ? static_cast<esShapeGroup*>(obj) : nullptr;
}

// Packs a link as two ints, undo id then index, the layout Undata reads back. The block comes from
// malloc and belongs to the undo record once handed over, so the caller must not free it.
void* NewLinkRecord(int id, int index)
{
    auto* block = static_cast<int*>(malloc(2 * sizeof(int)));
    if (!block) throw std::bad_alloc();
    block[0] = id;
    block[1] = index;
    return block;
}
} // namespace

esSegLinkLine::esSegLinkLine() : esSegLinkLine(kLinkLineCode) {}

esSegLinkLine::esSegLinkLine(WORD code)
{
    m_wType = code;
}

esSegLinkLine::esSegLinkLine(zPoint pt) : esSegLinkLine(kLinkLineCode)
{
    // Two equal vertices from the start, because SetPointPos moves vertex 1 and leaves a segment
    // with fewer than two vertices alone.
    const POINT two[2] = {pt, pt};
    AddLines(two, 2);
}

esSegLinkLine::~esSegLinkLine()
{
    // A group that goes away first has to clear these pointers through ReleaseLink, or the calls
    // here would reach a destroyed object.
    if (m_pStartGroup) m_pStartGroup->RemoveLinkPoint(this, 0);
    if (m_pEndGroup) m_pEndGroup->RemoveLinkPoint(this, 1);
}

// ---------------------------------------------------------------- gluing

int esSegLinkLine::SetLinkInfo(int end, esShapeGroup* group, int index, int)
{
    if (end != 0 && end != 1) return 0;
    if (index < 0)
    {
        // A negative index means free; group and index are cleared together so that a freed end
        // carries index 0.
        group = nullptr;
        index = 0;
    }
    const WORD idx = (WORD)index;
    // A refusal keeps the end's former link: with the start on point 3 of a group, gluing the end
    // to point 3 of the same group returns 0 and changes nothing.
    const int other = 1 - end;
    // Both ends may not share one link point.
    if (group && group == Group(other) && idx == Index(other)) return 0;
    // Repeating the present link is no change, so AddLinkPoint is not called a second time for it.
    if (group == Group(end) && idx == Index(end)) return 0;
    // The old group is told while the pointer to it is still held.
    if (Group(end)) Group(end)->RemoveLinkPoint(this, (WORD)end);
    Group(end) = group;
    Index(end) = idx;
    if (group) group->AddLinkPoint(this, (WORD)end);
    return 1;
}

int esSegLinkLine::SetLinkInfo(int end, esObject* target, int index, int reset)
{
    esShapeGroup* group = target && target->isKindOf(esShapeGroup::ID()) ? static_cast<esShapeGroup*>(target) : nullptr;
    return SetLinkInfo(end, group, group ? index : -1, reset);
}

int esSegLinkLine::IsLinked(int flag) const
{
    // The flag runs against the end numbers used elsewhere: IsLinked(1) asks about the start,
    // while GetLinkGroup(1) returns the group of the end.
    return (flag ? m_pStartGroup : m_pEndGroup) ? 1 : 0;
}

void esSegLinkLine::SaveLinkInfo(esObject* owner, esShapeGroup* group, WORD index, WORD end)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo || end > 1) return;
    // Id 0 stands for no group. GroupById turns it back into null, and Undata then frees the end.
    const int id = group ? group->GetID(0) : 0;
    undo->Rec_Data(owner, end ? ES_UNDO_LINK_END : ES_UNDO_LINK_START, NewLinkRecord(id, index), 2 * (int)sizeof(int));
}

void esSegLinkLine::SaveLinkInfo(esUndo* undo)
{
    if (!undo) return;
    // No data is needed because the end had no former link; Undata builds the block for the way
    // back from the link it finds at that time.
    if (m_pStartGroup) undo->Rec_Data(this, ES_UNDO_LINK_START_FREE, nullptr, 0);
    if (m_pEndGroup) undo->Rec_Data(this, ES_UNDO_LINK_END_FREE, nullptr, 0);
}

void esSegLinkLine::RemoveLinkInfo(WORD end)
{
    if (end > 1 || !Group(end)) return;
    // Recorded first, since SetLinkInfo clears the group and index that the record needs.
    SaveLinkInfo(Group(end), Index(end), end);
    // The cast picks the overload; a bare nullptr would fit both esShapeGroup* and esObject*.
    SetLinkInfo(end, (esShapeGroup*)nullptr, -1, 0);
}

void esSegLinkLine::ReleaseLink(WORD end)
{
    if (end > 1) return;
    Group(end) = nullptr;
    Index(end) = 0;
    // The exchange number goes too, or a later IndexToPtr could glue the end again.
    ExIndex(end) = 0xFFFF;
}

void esSegLinkLine::CheckRomoveLink(int selected)
{
    for (WORD end = 0; end < 2; end++)
        if (Group(end) && Group(end)->m_nObjKey == selected) RemoveLinkInfo(end);
}

int esSegLinkLine::CanLoadDotline() const
{
    return (m_pStartGroup && m_pStartGroup->m_nObjKey) || (m_pEndGroup && m_pEndGroup->m_nObjKey) ? 1 : 0;
}

// ---------------------------------------------------------------- following

void esSegLinkLine::MovePointEx(zPoint pt, int end)
{
    if (end != 0 && end != 1) return;
    const int i = end ? m_nVertex - 1 : 0;
    // Without vertices, end 1 gives -1 and end 0 gives 0, which is not below the count either;
    // both stop here. The modified flags are left to the caller.
    if (i < 0 || i >= m_nVertex) return;
    m_pVertex[i] = pt;
}

int esSegLinkLine::CheckLinkPoint(int checkStart, int checkEnd)
{
    const int checks[2] = {checkStart, checkEnd};
    for (int end = 0; end < 2; end++)
    {
        esShapeGroup* group = Group(end);
        if (!group || !checks[end] || !m_nVertex) continue;
        group->CheckRectModify();
        // The link point is brought into the connector's own coordinates, the ones its vertices
        // are kept in.
        const POINT at = Invert(group->GetLinkPoint(Index(end)));
        const POINT& vertex = m_pVertex[end ? m_nVertex - 1 : 0];
        // An end already in place is skipped, so a group that did not move leaves the connector
        // unmodified.
        if (IsSamePoint(at, vertex)) continue;
        MovePointEx(at, end);
        SetModifiedFlags(0);
    }
    // This also reports a modification made before the call, not just a vertex moved here.
    return IsModified();
}

void esSegLinkLine::CheckLinkPointEx()
{
    const int start = m_pStartGroup && m_pStartGroup->m_nObjKey ? 1 : 0;
    const int end = m_pEndGroup && m_pEndGroup->m_nObjKey ? 1 : 0;
    if (!start && !end) return;
    // The state is stored before the ends move and read back afterwards, because the reading side
    // of unMPSave is where a difference from the snapshot becomes an undo record. Storing after
    // CheckLinkPoint would leave no difference to record.
    zMemory block(4096);
    {
        zArchive out(&block, 0);
        unMPSave(out);
        out.Close();
    }
    CheckLinkPoint(start, end);
    zArchive in(&block, 1);
    unMPSave(in);
}

void esSegLinkLine::IndexToPtr(esPtrExchanger* exchanger)
{
    for (int end = 0; end < 2; end++)
    {
        if (ExIndex(end) == 0xFFFF) continue;
        esGraphObject* obj = exchanger ? exchanger->GetObj(ExIndex(end)) : nullptr;
        if (!obj || !obj->isKindOf(esShapeGroup::ID())) continue;
        auto* group = static_cast<esShapeGroup*>(obj);
        // A link point the group does not offer would glue the end to nowhere: it stays free.
        const int points = group->GetUserLinkCount() ? group->GetUserLinkCount() : 16;
        // A group without user link points counts as having 16, so index 15 is accepted and 16 is
        // not.
        if (Index(end) >= points) continue;
        if (Group(end) == group) continue;
        if (Group(end)) Group(end)->RemoveLinkPoint(this, (WORD)end);
        Group(end) = group;
        group->AddLinkPoint(this, (WORD)end);
    }
}

// ---------------------------------------------------------------- move state

void esSegLinkLine::unMPSave(zArchive& ar)
{
    esSeg::unMPSave(ar);
    if (ar.IsStoring())
    {
        // Memory only: a snapshot never outlives the edit that took it.
        for (int end = 0; end < 2; end++)
        {
            ar.WriteInt64((INT64)(intptr_t)Group(end));
            ar.WriteWord(Index(end));
        }
        return;
    }
    // Both ends are read before either is handled, so the archive is consumed in full whichever
    // path an end takes below.
    esShapeGroup* saved[2];
    WORD index[2];
    for (int end = 0; end < 2; end++)
    {
        INT64 raw = 0;
        ar.ReadInt64(raw);
        saved[end] = reinterpret_cast<esShapeGroup*>((intptr_t)raw);
        index[end] = ar.ReadWord();
    }
    for (WORD end = 0; end < 2; end++)
    {
        if (saved[end] == Group(end) && index[end] == Index(end)) continue;
        if (esObject::GetUndo())
        {
            // With a history the present link stays and the old one is recorded. If the end was on
            // point 2 of one group and is now on point 0 of another, the record holds the first
            // group's id and 2, and undo glues it back there.
            if (saved[end])
                SaveLinkInfo(saved[end], index[end], end);
            else
                esObject::GetUndo()->Rec_Data(this, end ? ES_UNDO_LINK_END_FREE : ES_UNDO_LINK_START_FREE, nullptr, 0);
            continue;
        }
        // Without a history the old link comes back, registered once with its group.
        SetLinkInfo(end, saved[end], saved[end] ? (int)index[end] : -1, 0);
    }
}

// ---------------------------------------------------------------- undo

void* esSegLinkLine::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case ES_UNDO_LINK_START:
    case ES_UNDO_LINK_END:
    {
        if (!data || size < (int)(2 * sizeof(int))) return data;
        const WORD end = code == ES_UNDO_LINK_END ? 1 : 0;
        int* record = static_cast<int*>(data);
        const int id = record[0];
        const int index = record[1];
        // The record takes the present link before the recorded one is applied. With the end on
        // group 12, point 3, and a record of {7, 1}, the end goes to group 7, point 1, and the
        // record becomes {12, 3}, ready for the opposite step.
        record[0] = Group(end) ? Group(end)->GetID(0) : 0;
        record[1] = Index(end);
        esShapeGroup* group = GroupById(id);
        SetLinkInfo(end, group, group ? index : -1, 0);
        return data;
    }
    case ES_UNDO_LINK_START_FREE:
    case ES_UNDO_LINK_END_FREE:
    {
        const WORD end = code == ES_UNDO_LINK_END_FREE ? 1 : 0;
        if (!Group(end)) return data;
        // The old block (none is recorded) stays its record's to free.
        void* record = NewLinkRecord(Group(end)->GetID(0), Index(end));
        // code and size are references: the record changes from "was free" to one that holds a
        // link, so the next run glues the end again.
        code = end ? ES_UNDO_LINK_END : ES_UNDO_LINK_START;
        size = 2 * (int)sizeof(int);
        SetLinkInfo(end, (esShapeGroup*)nullptr, -1, 0);
        return record;
    }
    default:
        return esSeg::Undata(code, data, size);
    }
}

// ---------------------------------------------------------------- storage and copies

void esSegLinkLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSeg::Serialize(ar, sheet, flags);
    const bool exchange = (flags & 2) != 0;
    if (ar.IsStoring())
    {
        for (int end = 0; end < 2; end++)
        {
            if (exchange)
            {
                // This stores the number the group carries now, so the groups must be numbered
                // before their connectors are stored.
                ExIndex(end) = Group(end) ? Group(end)->m_wObjIndex : 0xFFFF;
                ar.WriteWord(ExIndex(end));
            }
            else
                ar.WriteInt32(Group(end) ? Group(end)->GetID(0) : 0);
            ar.WriteWord(Index(end));
        }
        return;
    }
    if (exchange)
    {
        WORD words[4];
        for (WORD& w : words) w = ar.ReadWord();
        for (int end = 0; end < 2; end++)
        {
            // Just numbers so far; the group pointers are left alone until IndexToPtr has the
            // exchanger to resolve them.
            ExIndex(end) = words[2 * end];
            Index(end) = words[2 * end + 1];
        }
        return;
    }
    int ids[2];
    WORD index[2];
    for (int end = 0; end < 2; end++)
    {
        ids[end] = ar.ReadInt32();
        index[end] = ar.ReadWord();
    }
    for (int end = 0; end < 2; end++)
    {
        Index(end) = index[end];
        if (ids[end] <= 0) continue;
        // An id the active history does not hold as a group leaves that end free.
        esShapeGroup* group = GroupById(ids[end]);
        if (Group(end) == group) continue;
        // Done as in SetLinkInfo: off the old group's list before the pointer changes, then onto
        // the new one, so the add and remove calls stay paired.
        if (Group(end)) Group(end)->RemoveLinkPoint(this, (WORD)end);
        Group(end) = group;
        if (group) group->AddLinkPoint(this, (WORD)end);
    }
}

void esSegLinkLine::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSeg::CopyFrom(src, exchanger);
    if (!src || !src->isKindOf(esSegLinkLine::ID())) return;
    const auto* from = static_cast<const esSegLinkLine*>(src);
    // The numbers the copying operation just gave the source's groups: the ones kept from the
    // source's last save may name other shapes by now.
    m_wStartExIndex = from->m_pStartGroup ? from->m_pStartGroup->m_wObjIndex : (WORD)0xFFFF;
    m_wEndExIndex = from->m_pEndGroup ? from->m_pEndGroup->m_wObjIndex : (WORD)0xFFFF;
    m_wStartIndex = from->m_wStartIndex;
    m_wEndIndex = from->m_wEndIndex;
}

int esSegLinkLine::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esSeg::IsEqual(other, sheet) || !other->isKindOf(esSegLinkLine::ID())) return 0;
    auto* o = static_cast<esSegLinkLine*>(other);
    if (o->m_wStartIndex != m_wStartIndex || o->m_wEndIndex != m_wEndIndex) return 0;
    for (int end = 0; end < 2; end++)
    {
        esShapeGroup* a = Group(end);
        esShapeGroup* b = o->Group(end);
        // The negations reduce the pointers to glued or free, so this catches one end glued while
        // its counterpart is free.
        if (!a != !b) return 0;
        // Two connectors on the very same group need no comparison of its contents.
        if (a && a != b && !a->IsEqual(b, sheet)) return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- creation and handles

int esSegLinkLine::SetPointPos(esSnapManager* manager, int step, UINT, Gdiplus::Matrix*)
{
    if (step != 1) return 2;
    if (!manager || m_nVertex < 2) return 1;
    m_pVertex[1] = Invert(manager->GetSnapPoint(0));
    SetModifiedFlags(0);
    return 1;
}

int esSegLinkLine::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 2) return 1;
    auto* pts = new POINT[2]{m_pVertex[0], m_pVertex[m_nVertex - 1]};
    TransformPoints(pts, 2);
    auto* tags = new DWORD[2];
    // The low word is the end number: a glued end 1 gives 0x74520001, a free start 0x64420000.
    for (int end = 0; end < 2; end++) tags[end] = (Group(end) ? ES_LINK_TAG_GLUED : ES_LINK_TAG_FREE) | (DWORD)end;
    list->AddVertexInfo(new esVertexInfo(pts, tags, 2, this));
    return 1;
}
