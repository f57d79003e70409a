// The plain controller's bindings, their housekeeping, stored form and drag.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapecontrol.h"

namespace
{
// Keeps the bindings from a controller to the points and shapes it drives, and carries a drag
// through them. OnPreMovePoint must run first: it notes the handle's start and each target's place
// in both owner and vertex space. MovePoint then stores the new handle position and calls
// MoveCtrlPoint, which works out a destination per binding and passes it to MoveCtrlItem. Edits of
// the bindings record their undo data around the change, deletions through DeleteItem or as one
// block in SetLinkUndo.
const WORD kBindShapeGroup = 0x3008;
const WORD kBindSegList = 0x2030;
const DWORD kBindSnapHandle = 128;
} // namespace

// ---------------------------------------------------------------- helpers

POINT esCtrlPoint::ToOwner(POINT p) const
{
    TransformPoints(&p, 1);
    return p;
}

POINT esCtrlPoint::ToLocal(POINT p) const
{
    // An inverted point can lie far outside the coordinate range, so each coordinate is held
    // before it is stored or added to another.
    const POINT v = Invert(p);
    return POINT{Held(v.x), Held(v.y)};
}

LONG esCtrlPoint::Held(INT64 v)
{
    return (LONG)std::clamp<INT64>(v, -kCoordLimit, kCoordLimit);
}

LONG esCtrlPoint::HeldDistance(POINT a, POINT b)
{
    // The differences are taken in double, where they cannot overflow, and the limit is tested
    // before rounding, so the result fits a LONG. Points 3 and 4 apart give 5.
    const double d = std::hypot((double)a.x - b.x, (double)a.y - b.y);
    return d < kCoordLimit ? (LONG)std::lround(d) : kCoordLimit;
}

int esCtrlPoint::InverseMatrix(Gdiplus::Matrix& out) const
{
    out = m_matrix;
    if (out.IsInvertible() && out.Invert() == Gdiplus::Ok) return 1;
    // On failure the caller still gets a usable matrix. AddCtrlPoint looks at the result and
    // leaves the item alone; OnBeginCtrlEdit goes on with the identity.
    out.Reset();
    return 0;
}

int esCtrlPoint::InGroup() const
{
    // The whole chain of ancestors is searched, so a group several levels up counts as well.
    for (esObject* a = GetParent(); a; a = a->GetParent())
        if (a->Is(kBindShapeGroup)) return 1;
    return 0;
}

esShapeBase* esCtrlPoint::DrivenShape(const esCtrlItem* item)
{
    esGraphObject* t = item ? item->m_pTarget : nullptr;
    if (!t) return nullptr;
    // A negative index means that the target is the shape as a whole; from 0 up it is a vertex of
    // a target segment.
    if (item->m_nIndex < 0) return t->isKindOf(esShapeBase::ID()) ? static_cast<esShapeBase*>(t) : nullptr;
    esObject* parent = t->GetParent();
    // A segment may sit in a segment list within its shape, so that one level is stepped over.
    if (parent && parent->Is(kBindSegList)) parent = parent->GetParent();
    return parent && parent->isKindOf(esShapeBase::ID()) ? static_cast<esShapeBase*>(parent) : nullptr;
}

void esCtrlPoint::DeleteItem(esCtrlItem* item)
{
    // The record is made first, while the item is still in the list with its data. After the
    // deletion the pointer must not be used, which is why loops that delete fetch m_pNext
    // beforehand.
    item->SetUnDelInfo();
    item->DeleteSlef(0, 0);
}

// ---------------------------------------------------------------- bindings

WORD esCtrlPoint::GetOldCtrlType(esGraphObject* target, int index) const
{
    const esCtrlItem* item = m_ctrlList.Find(target, index);
    return item ? item->m_wRole : 0;
}

int esCtrlPoint::IsCanUSeEqTime() const
{
    switch (m_wType)
    {
    case 0x7102:
    case 0x7103:
    case 0x7104:
    case ES_CTRL_ROTATE:
    case ES_CTRL_SCROT:
    case ES_CTRL_DOT:
    case ES_CTRL_GON:
    case ES_CTRL_BEZIER: return 1;
    default: return 0;
    }
}

void esCtrlPoint::AddCtrlPoint(esGraphObject* target, int index, WORD role)
{
    if (!esCtrlItem::TargetFits(target, index)) return;
    // A target and index pair has at most one item here: binding it again changes the role in
    // place, and the old role is recorded before it is overwritten.
    if (esCtrlItem* item = m_ctrlList.Find(target, index))
    {
        if (item->m_wRole == role) return;
        if (m_pUndo) m_pUndo->Rec_UShort(item, ES_UNDO_CTRL_ROLE, item->m_wRole);
        item->m_wRole = role;
        return;
    }
    auto* item = new esCtrlItem(target, index, role);
    Gdiplus::Matrix inverse;
    if (InverseMatrix(inverse)) item->OnBeginEdit(&inverse);
    m_ctrlList.AddNewItem(item);
    // An add is recorded after the item has joined the list, the reverse of the order in
    // DeleteItem.
    item->SetUnAddInfo();
}

void esCtrlPoint::RemoveCtrlPoint(esGraphObject* target, int index)
{
    if (esCtrlItem* item = m_ctrlList.Find(target, index)) DeleteItem(item);
}

void esCtrlPoint::RemoveCtrlPointWith(esSeg* seg)
{
    for (esCtrlItem* i = m_ctrlList.GetHead(); i;)
    {
        esCtrlItem* next = i->m_pNext;
        // Only items aimed at this very segment match; a null segment removes nothing.
        if (seg && i->m_pTarget == seg) DeleteItem(i);
        i = next;
    }
}

void esCtrlPoint::RemoveCtrlPointWith(esShapeBase* shape)
{
    for (esCtrlItem* i = m_ctrlList.GetHead(); i;)
    {
        esCtrlItem* next = i->m_pNext;
        // Going through DrivenShape catches both bindings to the shape itself and bindings to
        // vertices of its segments.
        if (shape && DrivenShape(i) == shape) DeleteItem(i);
        i = next;
    }
}

void esCtrlPoint::RemoveCtrlPoints(UINT mode)
{
    esObject* holder = GetParent();
    // Unless the direct parent is a control shape, no mode removes anything, the default included.
    if (!holder || !holder->isKindOf(esShapeControl::ID())) return;
    const int holderSelected = static_cast<esShapeBase*>(holder)->m_nObjKey != 0;
    for (esCtrlItem* i = m_ctrlList.GetHead(); i;)
    {
        esCtrlItem* next = i->m_pNext;
        esShapeBase* shape = DrivenShape(i);
        // An item that drives no shape cannot follow a selection: it stays for modes 1 to 3.
        const int driven = shape && shape->m_nObjKey != 0;
        bool remove = false;
        switch (mode)
        {
        case 1: remove = shape && (holderSelected || driven); break;
        // Both values are 0 or 1, so the comparison means exactly one is selected: holder 1 and
        // shape 0 removes the binding, 1 and 1 keeps it.
        case 2: remove = shape && holderSelected != driven; break;
        case 3: remove = driven && shape->Is(kBindShapeGroup); break;
        default: remove = true; break;
        }
        if (remove) DeleteItem(i);
        i = next;
    }
}

void esCtrlPoint::OffsetCtrolPoint(esSeg* from, esSeg* to, int offset)
{
    // Nothing would change, so no undo records are made.
    if (from == to && offset == 0) return;
    for (esCtrlItem* i = m_ctrlList.GetHead(); i; i = i->m_pNext)
    {
        if (!from || i->m_pTarget != from) continue;
        if (m_pUndo)
        {
            BYTE* block = static_cast<BYTE*>(malloc(8));
            if (!block) throw std::bad_alloc();
            // The block holds the old target's id in bytes 0 to 3 and the old index in bytes 4 to
            // 7, so it must be filled before the item changes. With index 2 and offset 3 it keeps
            // 2 while the item goes to 5.
            const int id = from->GetID(0);
            std::memcpy(block, &id, 4);
            std::memcpy(block + 4, &i->m_nIndex, 4);
            m_pUndo->Rec_Data(i, ES_UNDO_CTRL_TARGET, block, 8);
        }
        i->m_pTarget = to;
        i->m_nIndex += offset;
    }
}

void esCtrlPoint::SetLinkUndo(WORD code)
{
    if (code != ES_UNDO_CTRL_LINKS_IN)
    {
        if (m_pUndo) m_pUndo->Rec_Data(&m_ctrlList, ES_UNDO_CTRL_LINKS_OUT, nullptr, 0);
        return;
    }
    // An empty list leaves no record. Otherwise the links must be packed into the block before
    // RemoveAllItems below discards them.
    if (m_pUndo && m_ctrlList.GetHead())
    {
        int size = 0;
        void* block = m_ctrlList.GetLinkInfo(size);
        m_pUndo->Rec_Data(&m_ctrlList, ES_UNDO_CTRL_LINKS_IN, block, size);
    }
    m_ctrlList.RemoveAllItems();
}

void esCtrlPoint::RemoveControlLink()
{
    SetLinkUndo(ES_UNDO_CTRL_LINKS_IN);
}

void esCtrlPoint::OnBeginCtrlEdit()
{
    Gdiplus::Matrix inverse;
    InverseMatrix(inverse);
    for (esCtrlItem* i = m_ctrlList.GetHead(); i; i = i->m_pNext) i->OnBeginEdit(&inverse);
}

void esCtrlPoint::IndexToPtr(esPtrExchanger* exchanger, esStyleSheet* sheet)
{
    m_ctrlList.IndexToPtr(exchanger, sheet);
}

// ---------------------------------------------------------------- object core

void esCtrlPoint::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSeg::CopyFrom(src, exchanger);
    // A source that is not a controller gives only its segment part, and the present bindings
    // stay.
    if (!src || src == this || !src->isKindOf(esCtrlPoint::ID())) return;
    m_ctrlList.CopyFrom(&static_cast<const esCtrlPoint*>(src)->m_ctrlList, exchanger);
}

void esCtrlPoint::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSeg::Serialize(ar, sheet, flags);
    // A coordinate that holding would change is out of range, and loading stops instead of
    // clamping it: 268435456 passes, 268435457 throws.
    if (!ar.IsStoring())
        for (int i = 0; i < m_nVertex; i++)
            if (Held(m_pVertex[i].x) != m_pVertex[i].x || Held(m_pVertex[i].y) != m_pVertex[i].y) zApiThrowMemoryException();
    // The group's handle and the link point keep bindings in undo snapshots only.
    if (sheet && Is(ES_CTRL_LINK_POINT, ES_CTRL_GROUP_MOVE)) return;
    // Storing and loading pass the same test above, so reading expects a list just where writing
    // put one.
    m_ctrlList.Serialize(ar, sheet, flags);
}

int esCtrlPoint::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esSeg::IsEqual(other, sheet) || !other->isKindOf(esCtrlPoint::ID())) return 0;
    return m_ctrlList.IsEqual(&static_cast<esCtrlPoint*>(other)->m_ctrlList, sheet);
}

// ---------------------------------------------------------------- drag

void esCtrlPoint::OnPreMovePoint(esGraphWorker* worker, int index)
{
    // A controller already registered in this drag stops here, so its starting positions are not
    // overwritten by places reached midway.
    if (!worker || !worker->Add(this, ES_PROCESS_SEGMENT, 3)) return;
    for (esCtrlItem* i = m_ctrlList.GetHead(); i; i = i->m_pNext)
    {
        if (!i->m_pTarget) continue;
        i->m_ptPos = i->GetCurObjPostion();
        i->m_ptLocal = ToLocal(i->m_ptPos);
    }
    if (m_pVertex && m_nVertex) m_ptDragStart = m_pVertex[0];
    // For a guide vertex the positions are noted, but the driven objects are not registered, since
    // moving it drives nothing.
    if (index < 0 || index >= GetCtlCount()) return;
    if (esObject* parent = GetParent())
        if (parent->isKindOf(esShapeBase::ID())) static_cast<esShapeBase*>(parent)->LoadLines(worker, 0);
    m_ctrlList.OnPreMovePoint(worker);
}

void esCtrlPoint::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (!m_pVertex || index < 0 || index >= m_nVertex) return;
    // A guide vertex is not entered in the cascade check and leaves the bindings alone.
    if (index >= GetCtlCount())
    {
        m_pVertex[index] = ToLocal(POINT{pt.x, pt.y});
        SetModifiedFlags(0);
        return;
    }
    // A handle already moved in this cascade is refused; this ends the loop when two controllers
    // drive each other.
    if (check && !check->TryAdd(this, index)) return;
    m_pVertex[index] = ToLocal(POINT{pt.x, pt.y});
    SetModifiedFlags(0);
    // The vertex must be stored by now, because MoveCtrlPoint reads the handle's position from it.
    if (Drives(flags)) MoveCtrlPoint(check);
}

void esCtrlPoint::SetEqTime(double, esObjCheck*) {}

void esCtrlPoint::MoveCtrlPoint(esObjCheck* check)
{
    if (!m_pVertex || !m_nVertex) return;
    const POINT handle = ToOwner(m_pVertex[0]);
    // The displacement is measured in vertex space from the drag's start. With a start of (100,
    // 50) and the handle at (130, 50) it is (30, 0), so a shape noted at local (400, 200) goes to
    // (430, 200) and is then mapped to the owner. Both terms lie within 2^28, so their sum fits a
    // LONG.
    const LONG dx = Held((INT64)m_pVertex[0].x - m_ptDragStart.x), dy = Held((INT64)m_pVertex[0].y - m_ptDragStart.y);
    for (esCtrlItem* i = m_ctrlList.GetHead(); i; i = i->m_pNext)
    {
        // A vertex is glued to the handle; a shape keeps its place relative to the handle, so it
        // moves by the handle's displacement instead of jumping onto it.
        const POINT p = i->m_nIndex < 0 ? ToOwner(POINT{i->m_ptLocal.x + dx, i->m_ptLocal.y + dy}) : handle;
        MoveCtrlItem(i, zPoint(p.x, p.y), check);
    }
}

void esCtrlPoint::MoveCtrlItem(esCtrlItem* item, zPoint pt, esObjCheck* check)
{
    if (!item || !item->m_pTarget) return;
    if (item->m_nIndex < 0)
    {
        if (!item->m_pTarget->isKindOf(esShapeBase::ID())) return;
        // The shift is the whole way from the place noted at the drag's start, not the step since
        // the last move: from (1000, 500) to (1030, 500) it is (30, 0). A shape has no single
        // point to place, so it is moved by a matrix.
        Gdiplus::Matrix m(1, 0, 0, 1, (float)((double)pt.x - item->m_ptPos.x), (float)((double)pt.y - item->m_ptPos.y));
        static_cast<esShapeBase*>(item->m_pTarget)->AppendMatrix(&m, nullptr);
        return;
    }
    if (!item->m_pTarget->isKindOf(esSegBase::ID())) return;
    auto* seg = static_cast<esSegBase*>(item->m_pTarget);
    if (check) check->ResetLinkEnds();
    // The same check goes along, so a controller reached through this segment belongs to the same
    // cascade and its handle moves once.
    seg->MovePoint(pt, item->m_nIndex, 0x300, check);
    seg->SetModifiedFlags(0);
}

int esCtrlPoint::DoSnap(esSnapManager* manager)
{
    if (!manager || !manager->IsSnapable(kBindSnapHandle) || !m_pVertex) return 0;
    // The code may promise more handles than there are vertices, so the smaller number bounds the
    // loop.
    const int handles = std::min(GetCtlCount(), (int)m_nVertex);
    for (int i = 0; i < handles; i++)
    {
        const POINT p = ToOwner(m_pVertex[i]);
        manager->SnapPoint(zPoint(p.x, p.y), (int)kBindSnapHandle);
    }
    // The handles are only offered to the manager as snap points, in owner space; the result is 0
    // either way.
    return 0;
}
