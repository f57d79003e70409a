// The canvas's own undo snapshots and data records of its custom outline: the whole outline
// (points, outline rect, margins) and the removal and re-insertion of one outline point.
#include <gdiplus.h>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zbytes.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/escanvas_shared.h"
#include "document/canvas/esshapegroup.h"
#include "document/text/eschrobj.h"
#include "document/segments/esseggrouprect.h"
#include "document/core/esundo.h"

namespace
{
// Record codes understood by UndataEdit. Except for the whole outline, they come in pairs:
// applying one turns the record into its partner.
enum : WORD
{
    kUnOutline = 521,
    kUnPointRemove = 522,
    kUnPointInsert = 523,
    kUnUngroup = 61445,
    kUnRegroup = 61446,
};
} // namespace

// Layout: a WORD count, 8 bytes for each point, then two rectangles of 16 bytes.
// SetOutlineUndoInfo reads it by fixed offsets, so both must change together.
void* esCanvas::GetOutlineUndoInfo(int& size)
{
    return esStoreToBlock(
        [this](zArchive& ar) {
            ar.WriteWord((WORD)m_customPts.size());
            for (const POINT& p : m_customPts) ar << p;
            ar << (const RECT&)m_rcOutline;
            ar << (const RECT&)m_rcBorder;
        },
        size);
}

// Swaps the outline with the snapshot and returns the former outline as a new block, with its
// length in size. A refused snapshot returns null and leaves both the outline and size alone.
void* esCanvas::SetOutlineUndoInfo(void* data, int& size)
{
    // The snapshot is read whole before anything changes: one cut short or longer than its count
    // says is refused.
    if (!data || size < 2) return nullptr;
    const BYTE* b = static_cast<const BYTE*>(data);
    const WORD count = zWordAt(b);
    // Four points need 2 + 32 + 32 = 66 bytes.
    const size_t need = 2 + (size_t)count * 8 + 2 * 16;
    if ((size_t)size != need) return nullptr;
    int oldSize = 0;
    // Must be taken before the members are overwritten, as it is what reverses this step.
    void* old = GetOutlineUndoInfo(oldSize);
    // The archive wrote them little-endian.
    const auto readInt = [&](size_t at) { return (LONG)zDWordAt(b + at); };
    std::vector<POINT> pts(count);
    size_t at = 2;
    for (POINT& p : pts)
    {
        p.x = readInt(at);
        p.y = readInt(at + 4);
        at += 8;
    }
    zRect outline(readInt(at), readInt(at + 4), readInt(at + 8), readInt(at + 12));
    at += 16;
    zRect margins(readInt(at), readInt(at + 4), readInt(at + 8), readInt(at + 12));
    m_customPts.swap(pts);
    m_rcOutline = outline;
    m_rcBorder = margins;
    size = oldSize;
    return old;
}

// On success code, data and size are replaced by the record that reverses the step, so the same
// call serves undo and redo. A known code returns 1 even when its record is refused, and the
// arguments then stay as they were; 0 means the code is not handled here.
int esCanvas::UndataEdit(WORD& code, void*& data, int& size)
{
    switch (code)
    {
    case kUnOutline:
    {
        int length = size;
        void* previous = SetOutlineUndoInfo(data, length);
        if (!previous) return 1;
        data = previous;
        size = length;
        SetModifiedFlags(0);
        if (m_pHost) m_pHost->SetModifiedFlags(0);
        return 1;
    }
    case kUnPointRemove:
    {
        // A record naming no point of the outline changes nothing.
        if (!data || size < 4) return 1;
        int32_t index;
        std::memcpy(&index, data, sizeof index);
        // With at least four points and a valid index RemoveBorderPoint cannot refuse, so the
        // reverse record matches what happened.
        if (index < 0 || (size_t)index >= m_customPts.size() || m_customPts.size() < 4) return 1;
        // Copied before the removal, because the reverse record needs the coordinates.
        const POINT p = m_customPts[(size_t)index];
        RemoveBorderPoint(index);
        data = esIntUndoBlock({index, (int32_t)p.x, (int32_t)p.y}, size);
        code = kUnPointInsert;
        SetModifiedFlags(0);
        return 1;
    }
    case kUnPointInsert:
    {
        if (!data || size < 12) return 1;
        int32_t r[3];
        std::memcpy(r, data, sizeof r);
        // An index equal to the size is valid and appends. The upper limit keeps the count within
        // the WORD of the snapshot.
        if (r[0] < 0 || (size_t)r[0] > m_customPts.size() || m_customPts.size() >= 0xFFFF) return 1;
        InsertBorderPoint(r[0], zPoint(r[1], r[2]));
        data = esIntUndoBlock({r[0]}, size);
        code = kUnPointRemove;
        SetModifiedFlags(0);
        return 1;
    }
    case kUnUngroup:
    {
        void* back = UndoUngroup(data, size);
        if (!back) return 1;
        data = back;
        code = kUnRegroup;
        return 1;
    }
    case kUnRegroup:
    {
        void* back = UndoRegroup(data, size);
        if (!back) return 1;
        data = back;
        code = kUnUngroup;
        return 1;
    }
    default:
        return 0;
    }
}

// The ID is looked up in the undo object, then the result is compared by address with the direct
// children of this canvas. An object inside a group or in another canvas therefore gives null, as
// do ID 0 and a missing undo.
esShapeBase* esCanvas::OwnShapeByID(int id) const
{
    esUndo* undo = esObject::m_pUndo;
    esObject* obj = undo && id ? undo->GetAt(id) : nullptr;
    for (esShapeBase* s = GetFirstChild(); s && obj; s = s->GetNext())
        if (s == obj) return s;
    return nullptr;
}

void* esCanvas::UndoUngroup(void* data, int& size)
{
    // The group, then for each member the object it goes before.
    if (!data || size < 4 || size % 4) return nullptr;
    const auto* ids = static_cast<const int32_t*>(data);
    esShapeBase* shape = OwnShapeByID(ids[0]);
    if (!shape || !shape->isKindOf(esShapeGroup::ID())) return nullptr;
    auto* group = static_cast<esShapeGroup*>(shape);
    // Collected first, since unlinking a member would break a walk along GetNext.
    std::vector<esShapeBase*> members;
    for (esShapeBase* m = group->GetFirstMember(); m; m = m->GetNext()) members.push_back(m);
    // The record is the group's own: one place for each member.
    if ((size_t)size / 4 - 1 != members.size()) return nullptr;
    int length = 0;
    // Describes the group while its members are still inside; this becomes the regroup record.
    void* back = group->GetUnGroupInfo(length);
    // The group is deleted below and must not remain the active shape.
    if (group == m_pActiveShape) SetActive(nullptr);
    Unlink(group);
    // From the last member back, so that a member's place may be the member after it.
    for (size_t i = members.size(); i-- > 0;)
    {
        // ids[0] is the group, so member i finds its place at i + 1. For members 11, 12, 13 and a
        // record of 7, 12, 13, 0, shape 13 goes in first, then 12 before it, then 11 before 12.
        esShapeBase* m = members[i];
        group->Unlink(m);
        esUndo* undo = esObject::m_pUndo;
        esObject* before = undo && ids[i + 1] ? undo->GetAt(ids[i + 1]) : nullptr;
        // Only a direct child of this canvas can serve as the insertion place.
        if (before && before->GetParent() != this) before = nullptr;
        Insert(m, before, 0);
        if (m->Is(ES_TYPE_SHAPE_CONTROL)) m->OnItemModified();
    }
    // The members have all left by now, so only the empty group goes.
    delete group;
    InvalidateState();
    SetModifiedFlags(0);
    size = length;
    return back;
}

void* esCanvas::UndoRegroup(void* data, int& size)
{
    // The fixed part is three 32-bit IDs and a WORD count: 14 bytes.
    if (!data || size < 14) return nullptr;
    zMemory block;
    block.CopyFrom(static_cast<const BYTE*>(data), (unsigned)size);
    std::vector<esShapeBase*> members;
    std::vector<int32_t> places;
    int32_t groupID = 0, frameID = 0, nextID = 0;
    // Owned here until the canvas takes it, so a refused record or an exception frees the
    // half-built group. Up to that point the canvas is untouched.
    std::unique_ptr<esShapeGroup> group;
    try
    {
        zArchive ar(&block, 1);
        groupID = ar.ReadInt32();
        frameID = ar.ReadInt32();
        nextID = ar.ReadInt32();
        const WORD n = ar.ReadWord();
        // The member IDs must fit in what follows the fixed part: ten members need 40 more bytes.
        if ((LONG)n * 4 > (LONG)size - 14) return nullptr;
        for (WORD i = 0; i < n; i++)
        {
            esShapeBase* m = OwnShapeByID(ar.ReadInt32());
            // Every member must still stand in this canvas, once.
            if (!m || std::find(members.begin(), members.end(), m) != members.end()) return nullptr;
            members.push_back(m);
        }
        group = std::make_unique<esShapeGroup>();
        group->SetGroupInfo(ar);
    }
    catch (...)
    {
        return nullptr;
    }
    if (members.empty()) return nullptr;
    // The group gets its former ID back, so records that name it can find it through the undo
    // object again.
    group->SetID(groupID);
    if (esSegGroupRect* frame = group->GetRectObject()) frame->SetID(frameID);
    for (esShapeBase* m : members)
    {
        // Read just before the member leaves. For a, b, c followed by d the places are b, c, d,
        // which UndoUngroup can restore because it works from the last member back.
        places.push_back(m->GetNextObjID());
        if (m == m_pActiveShape) SetActive(nullptr);
        Unlink(m);
        group->Append(m);
        if (m->Is(ES_TYPE_SHAPE_CONTROL)) m->OnItemModified();
    }
    esUndo* undo = esObject::m_pUndo;
    esObject* before = undo && nextID ? undo->GetAt(nextID) : nullptr;
    if (before && before->GetParent() != this) before = nullptr;
    esShapeGroup* made = group.release();
    Insert(made, before, 0);
    made->CreateUserLinkPoints();
    made->CheckRectModify();
    InvalidateState();
    SetModifiedFlags(0);
    // The group ID plus one place for each member, the size UndoUngroup checks: three members give
    // 16 bytes.
    size = (int)(4 + 4 * places.size());
    auto* back = static_cast<int32_t*>(std::malloc((size_t)size));
    back[0] = groupID;
    for (size_t i = 0; i < places.size(); i++) back[i + 1] = places[i];
    return back;
}
