/*
 * Keeps the automatic roles of a style sheet as a list of items, each owning one role with a name,
 * a type word and flags, and finds the role that fits an object during play. OnBeginPlay first
 * condenses the selected items into a bit mask. GetAutoRole then has SubjectWord turn the object
 * into a type word through the installed probe, and walks the items for the first one whose type
 * accepts that word. Without OnBeginPlay the mask does not reflect the current items. Loading
 * builds items aside and adds them once all have been read.
 */
#include "document/animation/esrolelist.h"
#include <memory>
#include "base/zarchive.h"
#include "document/animation/esrole.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"

esAutoRoleProbe esRoleList::m_probe;

esRoleItem::esRoleItem(esRole* role, const WCHAR* name, WORD type, WORD flags)
{
    Reset(role, name, type, flags);
}

esRoleItem::~esRoleItem()
{
    delete m_pRole;
}

void esRoleItem::Reset(esRole* role, const WCHAR* name, WORD type, WORD flags)
{
    // Passing the role already held keeps it alive; any other pointer, null included, destroys the
    // old one. The item owns what it is given from here on.
    if (role != m_pRole) delete m_pRole;
    m_pRole = role;
    if (name && *name) m_strName = name;
    else m_strName.Empty();
    m_wType = type;
    m_wFlags = flags;
}

// Bits 8 to 11 of the item's type hold a level plus one, and 0 there accepts every level. Type
// 0x8206 has 2, so it accepts 0x8106 (level 1) but not 0x8206 (level 2); type 0x8006 accepts both.
int esRoleItem::Authentication(WORD w) const
{
    if ((m_wType & 0xF0FF) != (w & 0xF0FF)) return 0;
    const int level = (m_wType >> 8) & 0xF;
    if (!level) return 1;
    return level - 1 == ((w >> 8) & 0x7) ? 1 : 0;
}

esRoleItem* esRoleItem::Clone() const
{
    esRoleItem* item = new esRoleItem();
    item->m_pRole = m_pRole ? m_pRole->Clone() : nullptr;
    item->m_strName = m_strName;
    item->m_wType = m_wType;
    item->m_wFlags = m_wFlags;
    return item;
}

int esRoleItem::UpdaetFrom(esRoleItem* other)
{
    if (!other || other == this) return 0;
    int changed = 0;
    const int same = m_pRole && other->m_pRole ? m_pRole->IsEqual(static_cast<const esRole*>(other->m_pRole))
                                               : m_pRole == other->m_pRole;
    if (!same)
    {
        // Swapping keeps each role with exactly one owner: other receives the old role and
        // destroys it with itself. Copying the pointer would lead to a double delete.
        std::swap(m_pRole, other->m_pRole);
        changed = 1;
    }
    if (!(m_strName == (const WCHAR*)other->m_strName))
    {
        m_strName = other->m_strName;
        changed = 1;
    }
    if (m_wFlags != other->m_wFlags || m_wType != other->m_wType)
    {
        m_wFlags = other->m_wFlags;
        m_wType = other->m_wType;
        changed = 1;
    }
    return changed;
}

// The top four bits choose the case: 0x9123 becomes 0x8023, 0x8118 stays, and 0x0118 and 0x0128
// become 0x010F and 0x010C.
WORD esRoleItem::ConvertOldType(WORD type)
{
    const int owner = (type >> 12) & 0xF;
    if (owner > 8) return (WORD)((type & 0xFF) | 0x8000);
    if (owner == 8) return type;
    const WORD low = (WORD)(type & 0xFF);
    if (low == 0x18) return (WORD)((type & 0xFF00) | 0x0F);
    if (low == 0x28) return (WORD)((type & 0xFF00) | 0x0C);
    return type;
}

void esRoleItem::Serialize(zArchive& ar, esStyleSheet* sheet)
{
    const WORD roleFlags = 0x00FF;
    if (ar.IsStoring())
    {
        // An item without a role still stores a role, so that the record reads back.
        esRole empty;
        empty.SetType(0x8000);
        (m_pRole ? m_pRole : &empty)->Serialize(ar, sheet, roleFlags);
        ar.WriteWord(m_wType);
        ar.WriteWord(m_wFlags);
        ar << m_strName;
        return;
    }
    // The role's stored type code is read and dropped, because esRole::Serialize loads from the
    // index on; roles of items are made with kind 0x8000.
    ar.ReadWord();
    std::unique_ptr<esRole> role(esRole::Create(0x8000));
    role->Serialize(ar, sheet, roleFlags);
    WORD type = ar.ReadWord();
    const WORD flags = ar.ReadWord();
    zwstr name;
    ar >> name;
    if (sheet && esStyleSheet::version(sheet) <= kLastOldTypeVersion) type = ConvertOldType(type);
    // Reached after every read has succeeded. An exception earlier frees the new role through its
    // unique_ptr and leaves the item as it was.
    delete m_pRole;
    m_pRole = role.release();
    m_wType = type;
    m_wFlags = flags;
    m_strName = name;
}

// ---------------------------------------------------------------- the list

void esRoleList::CopyFrom(const esRoleList& other)
{
    // Copying onto itself would empty the source first. The mask is not copied; OnBeginPlay
    // computes it.
    if (&other == this) return;
    RemoveAllItems();
    m_dwFlags = other.m_dwFlags;
    m_wOptions = other.m_wOptions;
    for (esRoleItem* item = other.GetHead(); item; item = item->Next())
        Append(item->Clone());
}

void esRoleList::OnBeginPlay()
{
    m_qwAniMask = 0;
    m_batch.Clear();
    // With option bit 0 set the mask stays 0, which makes GetAutoRole answer null for every
    // object.
    if (m_wOptions & 1) return;
    for (esRoleItem* item = GetHead(); item; item = item->Next())
        if (item->GetSelState()) m_qwAniMask |= ESCOMPOS::get_ani_mask(item->GetType());
}

namespace
{
// Being 64 bits wide, it can be shifted by 32 and 33; a plain int could not.
const uint64_t kAutoMaskBit = 1;

int RoleItemHasFilm(const esRole* role)
{
    return role && role->GetFirstFilm() ? 1 : 0;
}
} // namespace

WORD esRoleList::SubjectWord(esObject* obj) const
{
    if (!obj || !m_probe.describe) return 0xFFFF;
    esAutoRoleSubject s;
    m_probe.describe(obj, s);
    switch (s.nKind)
    {
    case esAutoRoleSubject::kCanvas:
        return (m_qwAniMask & (kAutoMaskBit << 33)) && s.bQualifies ? 0x80FF : 0xFFFF;
    case esAutoRoleSubject::kDataTable:
        return (m_qwAniMask & (kAutoMaskBit << 32)) && s.bQualifies ? 0x8080 : 0xFFFF;
    case esAutoRoleSubject::kCell:
        return (m_qwAniMask & (kAutoMaskBit << 31)) && s.bQualifies ? 0x8006 : 0xFFFF;
    case esAutoRoleSubject::kPara:
        if ((s.wExclusions & 1) || !s.bQualifies) return 0xFFFF;
        break;
    case esAutoRoleSubject::kTextItem:
        // Of the text items just 16 and 48 pass, becoming 0x8010 and 0x8030 below, the words
        // CheckAutoable gives for such boxes.
        if (!s.bQualifies || !s.pPara || (s.wWord != 16 && s.wWord != 48)) return 0xFFFF;
        if (s.wWord == 16 && (s.wExclusions & 2)) return 0xFFFF;
        if (s.wWord == 48 && (s.wExclusions & 4)) return 0xFFFF;
        s.wWord = (WORD)(s.wWord | 0x8000);
        break;
    default:
        return 0xFFFF;
    }
    // Paragraphs and the boxes in them: the kinds 0xC and 0xF fall back to kind 8 when no item
    // enables their own.
    WORD w = s.wWord;
    const DWORD mask = (DWORD)m_qwAniMask;
    DWORD m = (DWORD)ESCOMPOS::get_ani_mask(w);
    if (!(m & mask))
    {
        if ((w & 0xF) != 0xF && (w & 0xF) != 0xC) return 0xFFFF;
        // The high byte survives the fallback: 0x810F becomes 0x8108. The mask is computed anew,
        // since boxAllows must be asked about the kind finally used.
        w = (WORD)((w & 0xFF00) | 8);
        m = (DWORD)ESCOMPOS::get_ani_mask(w);
        if (!(m & mask)) return 0xFFFF;
    }
    if (!m_probe.boxAllows || !m_probe.boxAllows(s.pPara, m)) return 0xFFFF;
    return w;
}

esRole* esRoleList::GetAutoRole(esObject* obj) const
{
    if (!m_qwAniMask) return nullptr;
    const WORD w = SubjectWord(obj);
    if (w == 0xFFFF) return nullptr;
    // List order sets the priority. A matching item whose role has no films is passed over, so a
    // later one can still serve. The item keeps ownership of the role returned.
    for (esRoleItem* item = GetHead(); item; item = item->Next())
        if (item->GetSelState() && item->Authentication(w) && RoleItemHasFilm(item->GetRole())) return item->GetRole();
    return nullptr;
}

void esRoleList::Serialize(zArchive& ar, esStyleSheet* sheet)
{
    if (ar.IsStoring())
    {
        ar.WriteWord((WORD)m_dwFlags);
        ar.WriteWord(m_wOptions);
        WORD count = 0;
        // Counting stops at 65535 so that the WORD cannot wrap; the loop below writes exactly that
        // many items.
        for (esRoleItem* item = GetHead(); item && count < 0xFFFF; item = item->Next())
            count++;
        ar.WriteWord(count);
        esRoleItem* item = GetHead();
        for (WORD i = 0; i < count; i++, item = item->Next())
            item->Serialize(ar, sheet);
        return;
    }
    // Outside input: the items are read into a list of their own and join only when all read.
    esRoleList read(m_pSheet);
    const WORD kinds = ar.ReadWord();
    const WORD options = ar.ReadWord();
    const WORD count = ar.ReadWord();
    for (WORD i = 0; i < count; i++)
    {
        esRoleItem* item = new esRoleItem();
        // Appended before it is read, so the temporary list already holds the item if Serialize
        // throws.
        read.Append(item);
        item->Serialize(ar, sheet);
    }
    // The file carries the low 16 bits; the upper half keeps its value: 0xABCD0001 with kinds 3
    // gives 0xABCD0003.
    m_dwFlags = (m_dwFlags & 0xFFFF0000u) | kinds;
    m_wOptions = options;
    while (esRoleItem* item = read.GetHead())
    {
        // Detaching removes the item from the head of read, which both ends the loop eventually
        // and leaves it free to join this list.
        item->Detach();
        Append(item);
    }
}

int esRoleList::IsEqual(const esRoleList& other) const
{
    if ((WORD)m_dwFlags != (WORD)other.m_dwFlags || m_wOptions != other.m_wOptions) return 0;
    const esRoleItem* a = GetHead();
    const esRoleItem* b = other.GetHead();
    for (; a && b; a = a->Next(), b = b->Next())
    {
        if (a->GetType() != b->GetType() || a->GetFlags() != b->GetFlags()) return 0;
        if (!(zwstr(a->GetName()) == b->GetName())) return 0;
        // Exactly one missing role makes the items differ; two missing roles count as equal and
        // skip the comparison below.
        if (!a->GetRole() != !b->GetRole()) return 0;
        if (a->GetRole() && !a->GetRole()->IsEqual(static_cast<const esRole*>(b->GetRole()))) return 0;
    }
    return !a && !b;
}
