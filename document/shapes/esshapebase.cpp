// The shape base: identity, chain, segment and role, storage, copies, equality, properties and
// undo. Layout, drawing, hit tests and the other geometry services are in esshapebase_geom.cpp.
#include "document/shapes/esshapebase.h"

#include <cstdlib>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/segments/esseg.h"
#include "document/shapes/escontainer.h"
#include "document/animation/esrolecopy.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextobj.h"

// A shape holds a segment, which gives its geometry, and an optional role, and most services here
// combine the two with the flag word. Paths are the exception: wherever IsPath answers yes,
// storing, copying, comparing and property exchange leave the segment alone. Changes of flags and
// role can be recorded in the undo history under their own codes, and Undo and Undata take those
// codes back and pass other ones to esObject. Loading and copying both install the segment through
// Insert, which keeps ownership in one place.
const WCHAR esShapeBase::classid_esShapeBase[] = u"esShapeBase";

ZOBJECT_IDENTITY(esShapeBase, esGraphObject)

namespace
{
// The first file version whose shapes store their role index.
const DWORD kVerShapeRole = 0x0106060A;
// The level SearchUp answers with the shape.
const UINT kSearchShape = 12;
// The option items of the group-property page and the flag bits they carry.
struct ShapeOption
{
    WORD item;
    DWORD bit;
};
// LoadProp and SaveProp both walk this table, so a new option needs just one entry here to be
// shown and taken back.
const ShapeOption kShapeOptions[] = {
    {3851, ES_SHAPE_GROUP_OUTLINE},
    {3852, ES_SHAPE_NO_CTRL_OUTLINE},
    {3857, ES_SHAPE_HIDDEN_TOOL},
};
// Kept out of the table because only groups offer it.
const ShapeOption kGroupRatioOption = {3858, ES_SHAPE_LOCK_RATIO};
// Request bits of LoadProp and SaveProp the base reads.
const DWORD kPropWithSegment = 0x01000000;
const DWORD kPropOptions = 0x04000000;

DWORD ShapeWithBit(DWORD flags, DWORD bit, int on)
{
    return on ? (flags | bit) : (flags & ~bit);
}
} // namespace

esShapeBase::~esShapeBase()
{
    AttachRole(nullptr);
    delete m_pSeg;
}

// ---------------------------------------------------------------- chain and tree

void esShapeBase::AttachRole(esRole* role)
{
    esRole::Bind(m_pRole, role, this);
}

int esShapeBase::GetNextObjID()
{
    return m_pNext ? m_pNext->GetID(0) : 0;
}

void esShapeBase::Detach()
{
    esObject* owner = GetParent();
    if (!owner) return;
    SetModifiedFlags(0);
    // The sibling links and the parent are still set while the owner unlinks the shape; they are
    // cleared only at the end.
    if (owner->isKindOf(esContainer::ID())) static_cast<esContainer*>(owner)->Unlink(this);
    else if (owner->isKindOf(esShapeGroup::ID())) static_cast<esShapeGroup*>(owner)->Unlink(this);
    // A canvas must not keep leading with a shape it no longer holds.
    if (owner->isKindOf(esCanvas::ID()))
    {
        auto* canvas = static_cast<esCanvas*>(owner);
        if (canvas->GetActive() == this) canvas->SetActive(nullptr);
        canvas->InvalidateState();
    }
    m_pNext = m_pPrev = nullptr;
    SetParent(nullptr);
}

esObject* esShapeBase::DeleteSlef(int wholeParent, int keep)
{
    esObject* owner = GetParent();
    // An only child passes the deletion up, so that its owner does not stay behind empty; a shape
    // with a sibling is dealt with here.
    if (wholeParent && owner && !m_pNext && !m_pPrev) return owner->DeleteSlef(1, keep);
    if (keep) return this;
    Detach();
    // The object is gone after this line, and null tells the caller to drop its pointer; with keep
    // the caller gets the living shape instead.
    delete this;
    return nullptr;
}

void esShapeBase::Insert(esObject* obj, esObject*, int)
{
    // Inserting the segment already held must do nothing, or the delete below would destroy the
    // very object being kept. A refused object is not deleted and stays with the caller.
    if (!obj || obj == m_pSeg || !obj->isKindOf(esSeg::ID())) return;
    // A plain shape owns exactly one segment.
    if (!IsPath()) delete m_pSeg;
    m_pSeg = static_cast<esSeg*>(obj);
    m_pSeg->SetParent(this);
}

esObject* esShapeBase::SearchUp(UINT level)
{
    return level == kSearchShape ? this : esObject::SearchUp(level);
}

esObject* esShapeBase::CreateObject(WORD code) const
{
    return esSeg::Create(code);
}

int esShapeBase::OnMessage(esMessage* msg, DWORD pass)
{
    // Segment and role both see the message, whatever the other answers; a nonzero answer from
    // either marks the shape modified.
    if (m_pSeg && m_pSeg->OnMessage(msg, pass)) SetModifiedFlags(0);
    if (m_pRole && m_pRole->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esObject::OnMessage(msg, pass);
}

void esShapeBase::CollectStyles(esStyleSheet* sheet) const
{
    if (m_pSeg && !IsPath()) m_pSeg->CollectStyles(sheet);
    if (m_pRole) m_pRole->CollectStyles(sheet);
}

// ---------------------------------------------------------------- creation and state

void esShapeBase::OnCreate(esStyleSheet* sheet)
{
    if (!m_pSeg) return;
    m_pSeg->OnCreate(sheet);
    m_pSeg->SetModifiedFlags(0);
}

void esShapeBase::OnItemModified()
{
    if (m_pSeg) m_pSeg->SetModifiedFlags(0);
}

void esShapeBase::BreakCyclic(esUndo* undo)
{
    if (!(m_dwFlags & ES_SHAPE_CYCLIC)) return;
    // The old flags are recorded before the bit is cleared, so undoing restores it. A shape that
    // was not cyclic leaves no record.
    if (undo) undo->Rec_DWord(this, ES_UNDO_SHAPE_FLAGS, m_dwFlags);
    m_dwFlags &= ~ES_SHAPE_CYCLIC;
}

// ---------------------------------------------------------------- queries

WORD esShapeBase::GetShapeType() const
{
    if (Is(ES_TYPE_SHAPE_GROUP)) return 0;
    // 0xFFFF stands for a missing segment, while 0 is the answer for a group.
    return m_pSeg ? m_pSeg->type() : 0xFFFF;
}

int esShapeBase::IsPlaceHolder() const
{
    // A holder counts as a place-holder only while its segment has code 0xAFFF; with another
    // segment, or none, the answer is 0.
    return Is(ES_TYPE_SHAPE_HOLDER) && m_pSeg && m_pSeg->Is(0xAFFF) ? 1 : 0;
}

int esShapeBase::IsLoadable() const
{
    if (Is(ES_TYPE_SHAPE_CONTROL)) return 0;
    // A holder without a segment is not loadable, and yet no place-holder either.
    if (Is(ES_TYPE_SHAPE_HOLDER)) return m_pSeg && !m_pSeg->Is(0xAFFF) ? 1 : 0;
    return 1;
}

int esShapeBase::IsContainLBCLines() const
{
    if (IsPath()) return 1;
    if (!m_pSeg) return 0;
    const WORD code = m_pSeg->type();
    if (code == 0x480F || code == 0x4A8A || code == 0x4C0E) return 1;
    // Both ranges include their ends: 0x5003 and 0x5006 give 1, 0x5007 gives 0.
    return (code >= 0x5001 && code <= 0x5006) || (code >= 0x6002 && code <= 0x6005) ? 1 : 0;
}

// ---------------------------------------------------------------- roles

WORD esShapeBase::SetRole(esStyleSheet* sheet, const WCHAR* name)
{
    // An existing role is never replaced; 0 reports the refusal, as it does when no role can be
    // created.
    if (m_pRole) return 0;
    if (!name)
    {
        // Without a name no role is made and only a type code is answered. A holder without a text
        // object falls through to the path code.
        if (Is(ES_TYPE_SHAPE_HOLDER))
            if (const esTextObj* text = GetTextObj()) return text->type();
        return Is(ES_TYPE_SHAPE_GROUP) ? ES_TYPE_SHAPE_GROUP : ES_TYPE_SHAPE_PATH;
    }
    esRole* role = esRole::CreateRole(this, sheet, 1);
    if (!role) return 0;
    role->SetName(name);
    AttachRole(role);
    return m_wType;
}

void esRecordRoleIndex(esObject* obj, WORD index)
{
    esUndo* undo = esObject::GetUndo();
    // Without an active history there is nothing to record, and the role change simply cannot be
    // undone.
    if (!undo) return;
    WORD* data = static_cast<WORD*>(malloc(sizeof(WORD)));
    if (!data) zApiThrowMemoryException();
    *data = index;
    undo->Rec_Data(obj, ES_UNDO_SHAPE_ROLE, data, sizeof(WORD));
}

int esShapeBase::DeleteRole()
{
    if (!m_pRole) return 0;
    // The index has to be read and recorded before the role is detached, since the role may not
    // outlive the next line.
    esRecordRoleIndex(this, m_pRole->m_wIndex);
    AttachRole(nullptr);
    return 1;
}

void* esShapeBase::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_SHAPE_ROLE) return esObject::Undata(code, data, size);
    esUndo* undo = GetUndo();
    esRole* role = nullptr;
    // The role is touched only when the swap succeeds; if it succeeds with role still null, the
    // shape ends without one. The buffer passed in goes back as the opposite record.
    if (esSwapRoleIndex(data, size, m_pRole, undo ? undo->GetStyleSheet() : nullptr, role)) AttachRole(role);
    return data;
}

// ---------------------------------------------------------------- storage, copies, equality

void esShapeBase::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        // Without its segment a plain shape has no record a reader could take back.
        if (!IsPath() && !m_pSeg) zApiThrowMemoryException();
        // The type code is written here but not read in the loading branch: the reader must have
        // consumed it already to know which shape to create.
        ar.WriteWord(m_wType);
        ar.WriteDWord(m_dwFlags);
        esRole::Write(m_pRole, ar, sheet);
        if (!IsPath()) m_pSeg->Serialize(ar, sheet, flags);
        esObject::Serialize(ar, sheet, flags);
        return;
    }
    m_dwFlags = ar.ReadDWord();
    // The read order mirrors the writing one: flags, role, segment, object part. A change on one
    // side needs the same change on the other.
    AttachRole(esRole::Read(this, ar, sheet, kVerShapeRole));
    if (!IsPath())
    {
        // Owned from the start, so that a record that breaks off inside it leaves nothing behind.
        // A kind's factory may answer null, or a non-segment, for a code it does not hold there.
        esObject* made = CreateObject(ar.ReadWord());
        if (!made || !made->isKindOf(esSeg::ID()))
        {
            // Insert would ignore a non-segment and leave it without an owner, so it is deleted
            // here before the exception.
            delete made;
            zApiThrowMemoryException();
        }
        // Any earlier segment is destroyed by this call, so loading into a shape already in use
        // does not leak it.
        Insert(made, nullptr, 0);
        m_pSeg->Serialize(ar, sheet, flags);
    }
    esObject::Serialize(ar, sheet, flags);
}

void esShapeBase::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    if (!src || src == this || !src->isKindOf(esShapeBase::ID())) return;
    const esShapeBase* source = static_cast<const esShapeBase*>(src);
    m_dwFlags = source->m_dwFlags;
    // A source without a segment leaves the present one in place.
    if (!IsPath() && source->m_pSeg)
    {
        // A fresh segment of the source's type replaces the old one, so the copy below runs
        // between two segments of the same kind.
        Insert(CreateObject(source->m_pSeg->type()), nullptr, 0);
        m_pSeg->CopyFrom(source->m_pSeg, exchanger);
    }
    esRole* held = nullptr;
    if (esCopyRoleToSheet(exchanger, source->m_pRole, held)) AttachRole(held);
}

int esShapeBase::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esObject::IsEqual(other, sheet) || !other->isKindOf(esShapeBase::ID())) return 0;
    esShapeBase* o = static_cast<esShapeBase*>(other);
    if (m_dwFlags != o->m_dwFlags) return 0;
    // The negations reduce both pointers to present or absent; a role on one side only makes the
    // shapes unequal.
    if (!m_pRole != !o->m_pRole) return 0;
    if (m_pRole && !m_pRole->IsEqual(static_cast<const esRole*>(o->m_pRole))) return 0;
    // For paths the answer covers only the object part, flags and role; their segments are not
    // compared here.
    if (IsPath()) return 1;
    // Two missing segments are equal, one missing is not.
    if (!m_pSeg || !o->m_pSeg) return m_pSeg == o->m_pSeg ? 1 : 0;
    return m_pSeg->IsEqual(o->m_pSeg, sheet);
}

// ---------------------------------------------------------------- properties and undo

void esShapeBase::LoadProp(esPropManager* manager, DWORD request)
{
    if (!manager) return;
    if ((request & kPropWithSegment) && !IsPath() && m_pSeg) m_pSeg->LoadProp(manager, 0);
    esPropGroup* group = nullptr;
    auto add = [&](WORD item, DWORD bit) {
        // The group is fetched with the first item, so a shape that offers nothing does not ask
        // for one.
        if (!group) group = manager->GetPropGroup(ES_PROP_SHAPE_GROUP, this);
        group->AddItem(item, (m_dwFlags & bit) ? 1 : 0);
    };
    // Bits 16 to 23 of the request meet the low eight flag bits, which say what the shape offers;
    // the value shown is the flag 16 bits higher. Request 0x00050000 with flags 0x00010005 offers
    // bits 0 and 2: items ES_PROP_SHAPE_GROUP + 1 with value 1 and + 3 with value 0.
    const DWORD offered = (request >> 16) & m_dwFlags & 0xFF;
    for (int i = 0; i < 8; i++)
        if (offered & (1u << i)) add((WORD)(ES_PROP_SHAPE_GROUP + 1 + i), 0x10000u << i);
    if ((request & kPropOptions) && !Is(ES_TYPE_SHAPE_CONTROL))
    {
        for (const ShapeOption& o : kShapeOptions) add(o.item, o.bit);
        if (Is(ES_TYPE_SHAPE_GROUP)) add(kGroupRatioOption.item, kGroupRatioOption.bit);
    }
}

void esShapeBase::SaveProp(esPropManager* manager, DWORD request)
{
    if (!manager) return;
    if ((request & kPropWithSegment) && !IsPath() && m_pSeg) m_pSeg->SaveProp(manager, 0);
    esPropGroup* group = manager->FindGroup(ES_PROP_SHAPE_GROUP);
    if (!group) return;
    // Changes gather in a copy, so that m_dwFlags still holds the old value for a single undo
    // record covering all of them.
    DWORD flags = m_dwFlags;
    auto take = [&](WORD id, DWORD bit) {
        esPropItem* item = group->Find(id);
        // An item that is absent or was not edited leaves its bit as it is.
        if (item && item->IsModified()) flags = ShapeWithBit(flags, bit, item->GetIntValue());
    };
    const DWORD offered = (request >> 16) & m_dwFlags & 0xFF;
    for (int i = 0; i < 8; i++)
        if (offered & (1u << i)) take((WORD)(ES_PROP_SHAPE_GROUP + 1 + i), 0x10000u << i);
    if ((request & kPropOptions) && !Is(ES_TYPE_SHAPE_CONTROL))
    {
        for (const ShapeOption& o : kShapeOptions) take(o.item, o.bit);
        if (Is(ES_TYPE_SHAPE_GROUP)) take(kGroupRatioOption.item, kGroupRatioOption.bit);
    }
    // Unchanged flags end here, which keeps empty steps out of the undo history.
    if (flags == m_dwFlags) return;
    if (esUndo* undo = GetUndo()) undo->Rec_DWord(this, ES_UNDO_SHAPE_FLAGS, m_dwFlags);
    m_dwFlags = flags;
}

void esShapeBase::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != ES_UNDO_SHAPE_FLAGS)
    {
        esObject::Undo(code, out, in);
        return;
    }
    out.WriteWord(code);
    // The present flags go out before the recorded ones come in, so the record written is the
    // exact reverse of the one read. The code is written but not read, so in must already stand
    // behind it.
    out.WriteDWord(m_dwFlags);
    const DWORD flags = in.ReadDWord();
    // Closing or opening the figure changes the outline the segment builds.
    if (((flags ^ m_dwFlags) & (ES_SHAPE_CLOSED | ES_SHAPE_CYCLIC)) && m_pSeg) m_pSeg->SetModifiedFlags(0);
    // Assigned last, because the test above needs old and new flags side by side: the XOR leaves
    // just the bits that differ.
    m_dwFlags = flags;
}
