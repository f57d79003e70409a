// The stored record of a table in text: the table's own record, then its placement in the text;
// a copy takes the same placement.
#include "document/tables/esdatatable.h"
#include "base/zarchive.h"
#include "document/animation/esrole.h"
#include "document/animation/esrolecopy.h"

namespace
{
// Before this version the x offset word was absolute and only a wrapping table had a y offset.
const DWORD kRelativeOffsetVersion = 0x01070210;
// From this version on the role field follows the outer distances.
const DWORD kRoleVersion = 0x0106070B;
}  // namespace

void esDataTable::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTable::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteInt32((int)m_nX);
        ar.WriteInt32((int)m_nY);
        ar.WriteByte((BYTE)m_wTopRows);
        ar.WriteDWord(m_dwFlags);
        ar.WriteWord((WORD)m_nLeftDist);
        ar.WriteWord((WORD)m_nTopDist);
        ar.WriteWord((WORD)m_nRightDist);
        ar.WriteWord((WORD)m_nBottomDist);
        esRole::Write(m_pRole, ar, sheet);
        return;
    }
    m_nX = ar.ReadInt32();
    m_nY = ar.ReadInt32();
    m_wTopRows = ar.ReadByte();
    m_dwFlags = ar.ReadDWord();
    m_nLeftDist = ar.ReadWord();
    m_nTopDist = ar.ReadWord();
    m_nRightDist = ar.ReadWord();
    m_nBottomDist = ar.ReadWord();
    if (sheet && sheet->version() < kRelativeOffsetVersion)
    {
        m_nX &= ~3;
        if (!(m_dwFlags & 0x4000)) m_nY = 0;
    }
    AttachRole(esRole::Read(this, ar, sheet, kRoleVersion));
}

void esDataTable::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    if (!other || other == this) return;
    esTable::CopyFrom(other, exchanger);
    if (!other->isKindOf(esDataTable::ID())) return;
    const auto* src = static_cast<const esDataTable*>(other);
    m_nX = src->m_nX;
    m_nY = src->m_nY;
    m_wTopRows = src->m_wTopRows;
    m_dwFlags = src->m_dwFlags;
    m_nLeftDist = src->m_nLeftDist;
    m_nTopDist = src->m_nTopDist;
    m_nRightDist = src->m_nRightDist;
    m_nBottomDist = src->m_nBottomDist;
    SetModifiedFlags(0);
    // A source without a role leaves the present one.
    esRole* held = nullptr;
    if (esCopyRoleToSheet(exchanger, src->m_pRole, held)) AttachRole(held);
}
