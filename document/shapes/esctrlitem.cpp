// The bindings of a drag controller and their list: stored forms, copies and undo.
#include "document/shapes/esctrlitem.h"

#include <cstring>
#include <memory>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/canvas/esshapegroup.h"
#include "base/zlinks.h"
#include "document/core/eslistlinks.h"
#include "document/core/esundo.h"
#include "document/segments/esseg.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esptrexchanger.h"
#include "document/shapes/esshapebase.h"
#include "document/style/esstylesheet.h"

// Moves a controller's bindings between live pointers and two stored forms, and keeps them in a
// doubly linked list that owns its items. On the exchange route, storing or copying first notes
// each target's number in its item; the reading or copied items have no target until IndexToPtr
// resolves those numbers, so that pass must come before any drive. On the undo route targets
// travel as undo identifiers and are looked up while the item is read. List edits rely on an
// item's parent pointer, because Detach reaches the head and tail through it.
const WCHAR esCtrlItem::classid_esCtrlItem[] = u"esCtrlItem";
const WCHAR esCtrlList::classid_esCtrlList[] = u"esCtrlList";

ZOBJECT_IDENTITY(esCtrlItem, esObject)
ZOBJECT_IDENTITY(esCtrlList, esObject)

namespace
{
// The arc whose vertices 1 and 2 changed places in files of 1.7.1.14.
const WORD kArcCode = 0x4307;
// Packed one byte per version part, so versions compare as plain numbers: 0x01, 0x07, 0x01, 0x0E
// is 1.7.1.14.
const DWORD kArcSwapVersion = 0x0107010E;
const WORD kControlShape = 0x3A08;
// Selects the exchange form in Serialize. It is a bit mask, so other flags may be set beside it.
const WORD kFlagExchange = 2;

int GroupMemberCount(esShapeGroup* group)
{
    int n = 0;
    for (esShapeBase* s = group->GetFirstMember(); s; s = s->GetNext()) n++;
    return n;
}

} // namespace

// ---------------------------------------------------------------- esCtrlItem

esCtrlItem::esCtrlItem(esGraphObject* target, int index, WORD role) : m_pTarget(target), m_nIndex(index), m_wRole(role), m_wExIndex(0)
{
}

// The one test of target against index, shared by resolving, undo reading and DropUnfit. It reads
// the target's kind and vertex or member count, so a non-null pointer must still be alive.
int esCtrlItem::TargetFits(esGraphObject* target, int index)
{
    if (!target) return 0;
    // The kind is tested before the cast and the vertex count. A segment of 4 vertices takes 0 to
    // 3.
    if (index >= 0) return target->isKindOf(esSeg::ID()) && index < static_cast<esSeg*>(target)->GetVertexCount() ? 1 : 0;
    if (index == -1) return target->isKindOf(esShapeBase::ID()) ? 1 : 0;
    // Widening to 64 bits before negating keeps the lowest int from overflowing. With 3 members,
    // -2, -3 and -4 give 0, 1 and 2 and fit; -5 gives 3 and does not.
    if (!target->isKindOf(esShapeGroup::ID())) return 0;
    // Handle 2 onwards names the controllers of the members in order.
    return (INT64)-index - 2 < GroupMemberCount(static_cast<esShapeGroup*>(target)) ? 1 : 0;
}

int esCtrlItem::GetCompValue() const
{
    if (!m_pTarget) return 0;
    if (m_nIndex < 0) return 1;
    esObject* parent = m_pTarget->GetParent();
    return parent && parent->Is(kControlShape) ? 3 : 2;
}

POINT esCtrlItem::GetCurObjPostion() const
{
    if (!m_pTarget) return POINT{0, 0};
    if (m_nIndex >= 0) return m_pTarget->isKindOf(esSegBase::ID()) ? static_cast<esSegBase*>(m_pTarget)->GetAcmePoint(m_nIndex) : POINT{0, 0};
    if (m_pTarget->isKindOf(esShapeGroup::ID()) && m_nIndex <= -2) return static_cast<esShapeGroup*>(m_pTarget)->GetGroupHandel(-m_nIndex);
    // A whole shape answers with the middle of its rectangle; the sum is taken in 64 bits so that
    // far-out edges cannot overflow it.
    const zRect& r = m_pTarget->GetSolidRect(1);
    return POINT{(LONG)(((INT64)r.left + r.right) / 2), (LONG)(((INT64)r.top + r.bottom) / 2)};
}

// Run before a drag starts: esCtrlXYAny::MoveCtrlPoint later adds the drag's offset to the
// m_ptLocal stored here, so a stale value would misplace the target.
void esCtrlItem::OnBeginEdit(Gdiplus::Matrix* m)
{
    if (!m_pTarget) return;
    POINT p{0, 0};
    if (m_nIndex >= 0)
        p = GetCurObjPostion();
    else if (m_nIndex == -1)
    {
        // A whole shape is followed by its segment's point -1, not by the rectangle centre
        // GetCurObjPostion gives. Without a segment the point stays (0, 0) and is still mapped.
        esSeg* seg = m_pTarget->isKindOf(esShapeBase::ID()) ? static_cast<esShapeBase*>(m_pTarget)->GetSeg() : nullptr;
        if (seg) p = seg->GetAcmePoint(-1);
    }
    else if (m_pTarget->isKindOf(esShapeGroup::ID()))
        p = static_cast<esShapeGroup*>(m_pTarget)->GetGroupHandel(-m_nIndex);
    if (m)
    {
        Gdiplus::PointF f((float)p.x, (float)p.y);
        m->TransformPoints(&f, 1);
        p = POINT{zFtoL(f.X), zFtoL(f.Y)};
    }
    m_ptLocal = p;
}

int esCtrlItem::IndexToPtr(esPtrExchanger* exchanger, esStyleSheet* sheet)
{
    // 0xFFFF marks an item that never got a number, so it is not looked up.
    m_pTarget = exchanger && m_wExIndex != 0xFFFF ? exchanger->GetObj(m_wExIndex) : nullptr;
    // The swap is done on the item itself, so a second call for the same old sheet would turn 2
    // back into 1. Without a sheet the index is taken as current.
    if (m_pTarget && sheet && sheet->version() < kArcSwapVersion && m_pTarget->Is(kArcCode))
    {
        if (m_nIndex == 1)
            m_nIndex = 2;
        else if (m_nIndex == 2)
            m_nIndex = 1;
    }
    if (TargetFits(m_pTarget, m_nIndex)) return 1;
    // A target that fails the test is cleared, so a caller that keeps the item still sees it as
    // unbound.
    m_pTarget = nullptr;
    return 0;
}

// Shapes and segments are numbered in different fields, and the sign of the index tells which one
// applies. The container must have numbered its objects before this is read.
WORD esCtrlItem::TargetNumber() const
{
    if (!m_pTarget) return 0xFFFF;
    if (m_nIndex < 0) return m_pTarget->isKindOf(esShapeBase::ID()) ? static_cast<esShapeBase*>(m_pTarget)->m_wObjIndex : (WORD)0xFFFF;
    return m_pTarget->isKindOf(esSeg::ID()) ? static_cast<esSeg*>(m_pTarget)->m_wExtra : (WORD)0xFFFF;
}

void esCtrlItem::Detach()
{
    // The list is reached through the parent, so the parent must be cleared last. Head and tail
    // change only if they point at this item, which leaves the list intact when the item was never
    // linked.
    auto* list = m_pParent && m_pParent->isKindOf(esCtrlList::ID()) ? static_cast<esCtrlList*>(m_pParent) : nullptr;
    if (m_pPrev)
        m_pPrev->m_pNext = m_pNext;
    else if (list && list->m_pHead == this)
        list->m_pHead = m_pNext;
    if (m_pNext)
        m_pNext->m_pPrev = m_pPrev;
    else if (list && list->m_pTail == this)
        list->m_pTail = m_pPrev;
    m_pNext = m_pPrev = nullptr;
    m_pParent = nullptr;
}

int esCtrlItem::GetNextObjID()
{
    return m_pNext ? m_pNext->GetID(0) : 0;
}

// Two items without targets are equal if index and role agree. An identifier of 0 counts as no
// identity, so two different targets that both give 0 do not match.
int esCtrlItem::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esObject::IsEqual(other, sheet) || !other->isKindOf(esCtrlItem::ID())) return 0;
    const esCtrlItem* o = static_cast<const esCtrlItem*>(other);
    // Targets as the stored form names them: the items of a copy or of a record read back point
    // at other objects with the same numbers.
    const bool sameTarget = o->m_pTarget == m_pTarget ||
                            (o->m_pTarget && m_pTarget && m_pTarget->GetID(1) != 0 &&
                             o->m_pTarget->GetID(1) == m_pTarget->GetID(1));
    return o->m_nIndex == m_nIndex && o->m_wRole == m_wRole && sameTarget;
}

void esCtrlItem::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (flags & kFlagExchange)
    {
        if (ar.IsStoring())
            ar << m_nIndex << m_wRole << m_wExIndex;
        else
        {
            m_nIndex = ar.ReadInt32();
            m_wRole = ar.ReadWord();
            m_wExIndex = ar.ReadWord();
            // Only the number is known at this point; esCtrlList::IndexToPtr supplies the pointer.
            m_pTarget = nullptr;
        }
    }
    else if (ar.IsStoring())
    {
        const int id = m_pTarget ? m_pTarget->GetID(0) : 0;
        // The type code goes first and is consumed by the list's reader, not by the loading branch
        // below, which starts at the identifier.
        ar << m_wType << id << m_nIndex << m_wRole;
    }
    else
    {
        const int id = ar.ReadInt32();
        m_nIndex = ar.ReadInt32();
        m_wRole = ar.ReadWord();
        // An identifier of 0, an unknown one or one of another kind of object leaves the target
        // null, and the list then drops the item.
        esObject* obj = id > 0 && m_pUndo ? m_pUndo->GetAt(id) : nullptr;
        m_pTarget = obj && obj->isKindOf(esGraphObject::ID()) ? static_cast<esGraphObject*>(obj) : nullptr;
    }
    esObject::Serialize(ar, sheet, flags);
}

// The target pointer is deliberately left alone: it belongs to the source's objects, and the
// copied number leads to the counterpart once IndexToPtr runs.
void esCtrlItem::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esObject::CopyFrom(other, exchanger);
    if (!other || other == this || !other->isKindOf(esCtrlItem::ID())) return;
    const esCtrlItem* o = static_cast<const esCtrlItem*>(other);
    m_nIndex = o->m_nIndex;
    m_wRole = o->m_wRole;
    m_wExIndex = o->m_wExIndex;
}

// The block holds the identifier in bytes 0 to 3 and the index in bytes 4 to 7. The old pair is
// written over the new one, so the same block and code serve undo and redo in turn.
void* esCtrlItem::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_CTRL_TARGET) return esObject::Undata(code, data, size);
    if (!data || size < 8) return data;
    BYTE* bytes = static_cast<BYTE*>(data);
    const int id = esRecordField<int>(bytes, 0);
    const int index = esRecordField<int>(bytes, 4);
    esObject* obj = id > 0 && m_pUndo ? m_pUndo->GetAt(id) : nullptr;
    esGraphObject* target = obj && obj->isKindOf(esGraphObject::ID()) ? static_cast<esGraphObject*>(obj) : nullptr;
    // Read before m_pTarget changes, or the block would receive the new target and the step could
    // not be reversed.
    const int oldId = m_pTarget ? m_pTarget->GetID(0) : 0;
    std::memcpy(bytes, &oldId, 4);
    std::memcpy(bytes + 4, &m_nIndex, 4);
    m_pTarget = target;
    m_nIndex = index;
    return data;
}

void esCtrlItem::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (!esSwapUndoSlots(code, out, in, esSlot(ES_UNDO_CTRL_ROLE, m_wRole))) esObject::Undo(code, out, in);
}

// ---------------------------------------------------------------- esCtrlList

esCtrlList::~esCtrlList()
{
    RemoveAllItems();
}

int esCtrlList::GetCount() const
{
    int n = 0;
    for (esCtrlItem* i = m_pHead; i; i = i->m_pNext) n++;
    return n;
}

// The helper works on the list's own head and tail, so its edits take effect here directly.
zLinks<esCtrlItem> esCtrlList::Links()
{
    return {&esCtrlItem::m_pNext, &esCtrlItem::m_pPrev, m_pHead, m_pTail};
}

void esCtrlList::AddNewItem(esCtrlItem* item)
{
    if (!item) return;
    // The parent must be set, as Detach could not correct the head or tail without it.
    item->SetParent(this);
    Links().AtTail(item);
}

void esCtrlList::Insert(esObject* obj, esObject* other, int after)
{
    if (!obj || !obj->isKindOf(esCtrlItem::ID())) return;
    auto* item = static_cast<esCtrlItem*>(obj);
    // A neighbour from another list counts as none, so the links of two lists are never joined.
    auto* at = other && other->isKindOf(esCtrlItem::ID()) && other->GetParent() == this ? static_cast<esCtrlItem*>(other) : nullptr;
    item->SetParent(this);
    Links().Insert(at, item, after != 0);
}

void esCtrlList::RemoveAt(esCtrlItem* item)
{
    // The pointer is only compared until it is found, so an item that is not in this list is
    // neither read nor deleted.
    for (esCtrlItem* i = m_pHead; i; i = i->m_pNext)
        if (i == item)
        {
            item->Detach();
            delete item;
            return;
        }
}

void esCtrlList::RemoveAllItems()
{
    esDeleteOwnedList(Links());
}

esCtrlItem* esCtrlList::Find(esGraphObject* target, int index) const
{
    for (esCtrlItem* i = m_pHead; i; i = i->m_pNext)
        if (i->m_pTarget == target && i->m_nIndex == index) return i;
    return nullptr;
}

void esCtrlList::OnPreMovePoint(esGraphWorker* worker)
{
    for (esCtrlItem* i = m_pHead; i; i = i->m_pNext)
    {
        if (!i->m_pTarget) continue;
        if (i->m_nIndex < 0)
        {
            if (i->m_pTarget->isKindOf(esShapeBase::ID())) static_cast<esShapeBase*>(i->m_pTarget)->LoadLines(worker, 1);
        }
        else if (i->m_pTarget->isKindOf(esSeg::ID()))
            static_cast<esSeg*>(i->m_pTarget)->OnPreMovePoint(worker, i->m_nIndex);
    }
}

void esCtrlList::IndexToPtr(esPtrExchanger* exchanger, esStyleSheet* sheet)
{
    for (esCtrlItem* i = m_pHead; i;)
    {
        // Taken before the call, since RemoveAt may delete the item that holds the link.
        esCtrlItem* next = i->m_pNext;
        if (!i->IndexToPtr(exchanger, sheet)) RemoveAt(i);
        i = next;
    }
}

// For targets that changed after binding: an item on vertex 5 goes once its segment has 5 vertices
// or fewer.
void esCtrlList::DropUnfit()
{
    for (esCtrlItem* i = m_pHead; i;)
    {
        esCtrlItem* next = i->m_pNext;
        if (!esCtrlItem::TargetFits(i->m_pTarget, i->m_nIndex)) RemoveAt(i);
        i = next;
    }
}

esObject* esCtrlList::CreateObject(WORD) const
{
    return new esCtrlItem();
}

void* esCtrlList::GetLinkInfo(int& size)
{
    // The history frees its blocks with the C run-time's free.
    return esStoreToBlock([this](zArchive& ar) { Serialize(ar, nullptr, 0); }, size);
}

void esCtrlList::SetLinkInfo(BYTE* data, int size)
{
    RemoveAllItems();
    zMemory block(4096);
    if (data && size > 0) block.CopyFrom(data, (unsigned)size);
    zArchive ar(&block, 1);
    Serialize(ar, nullptr, 0);
    ar.Close();
}

int esCtrlList::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esObject::IsEqual(other, sheet) || !other->isKindOf(esCtrlList::ID())) return 0;
    const esCtrlList* o = static_cast<const esCtrlList*>(other);
    esCtrlItem* a = m_pHead;
    esCtrlItem* b = o->m_pHead;
    for (; a && b; a = a->m_pNext, b = b->m_pNext)
        if (!a->IsEqual(b, sheet)) return 0;
    // Both must run out together; otherwise a list would equal a longer one that begins with the
    // same items.
    return !a && !b;
}

void esCtrlList::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esObject::Serialize(ar, sheet, flags);
    const bool exchange = (flags & kFlagExchange) != 0;
    if (ar.IsStoring())
    {
        WORD count = 0;
        for (esCtrlItem* i = m_pHead; i; i = i->m_pNext)
        {
            // Numbers are refreshed in the counting pass, and the writing pass applies the same
            // condition. The two must stay alike, or the count would not match the items that
            // follow.
            if (exchange && i->m_pTarget) i->m_wExIndex = i->TargetNumber();
            if (!exchange || (i->m_pTarget && i->m_wExIndex != 0xFFFF)) count++;
        }
        ar << count;
        for (esCtrlItem* i = m_pHead; i; i = i->m_pNext)
            if (!exchange || (i->m_pTarget && i->m_wExIndex != 0xFFFF)) i->Serialize(ar, sheet, flags);
        return;
    }
    // Undo data replaces the items, while an exchange read appends to those present.
    if (!exchange) RemoveAllItems();
    const WORD count = ar.ReadWord();
    // Item by item: a count the stream cannot fill raises on the first short read.
    for (WORD n = 0; n < count; n++)
    {
        // Skips the type code the item wrote ahead of itself; one kind of item is made here
        // whatever it says.
        if (!exchange) ar.ReadWord();
        // Held by the smart pointer until it is linked, so a read that raises or an item that is
        // dropped does not leak it.
        std::unique_ptr<esCtrlItem> item(new esCtrlItem());
        item->Serialize(ar, sheet, flags);
        // Tested after the item is read in full, so the stream already stands at the next one.
        // Exchange items cannot be tested yet, as their targets are still null.
        if (!exchange && !esCtrlItem::TargetFits(item->m_pTarget, item->m_nIndex)) continue;
        AddNewItem(item.release());
    }
}

void esCtrlList::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esObject::CopyFrom(other, exchanger);
    if (!other || other == this || !other->isKindOf(esCtrlList::ID())) return;
    const esCtrlList* o = static_cast<const esCtrlList*>(other);
    for (esCtrlItem* i = o->m_pHead; i; i = i->m_pNext)
    {
        if (!i->m_pTarget) continue;
        // Writes the fresh number into the source item, from which the copy then takes it.
        // Unnumbered targets are passed over, since the copy could never resolve them.
        i->m_wExIndex = i->TargetNumber();
        if (i->m_wExIndex == 0xFFFF) continue;
        auto* copy = new esCtrlItem();
        AddNewItem(copy);
        copy->CopyFrom(i, exchanger);
    }
}

void* esCtrlList::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case ES_UNDO_CTRL_LINKS_OUT:
    {
        // The items must be stored before they are deleted. The code then flips to IN, so the next
        // run of the record puts them back.
        void* block = GetLinkInfo(size);
        RemoveAllItems();
        code = ES_UNDO_CTRL_LINKS_IN;
        return block;
    }
    case ES_UNDO_CTRL_LINKS_IN:
        // The items are live again, so no block is kept; the following OUT run stores them afresh.
        SetLinkInfo(static_cast<BYTE*>(data), size);
        size = 0;
        code = ES_UNDO_CTRL_LINKS_OUT;
        return nullptr;
    case ES_UNDO_CTRL_LINKS_SWAP:
    {
        int present = 0;
        // The present items are saved before SetLinkInfo deletes them. The code stays the same, so
        // each run exchanges list and block.
        void* block = GetLinkInfo(present);
        SetLinkInfo(static_cast<BYTE*>(data), size);
        size = present;
        return block;
    }
    default: return esObject::Undata(code, data, size);
    }
}
