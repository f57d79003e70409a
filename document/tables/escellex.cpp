// A page cell's own stored forms: its tab step and column settings after the cell's record and
// after the property block that travels in selection streams.
#include "base/zarchive.h"
#include "document/layout/escolumninfo.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"

namespace
{
// Files before this version balanced every multi-column cell.
const DWORD kColumnModeVersion = 0x01060509;
} // namespace

namespace
{
// The count byte and the rest of the settings; a count of 0 stands for none (and reading it
// removes the settings the cell had).
void SerializeColumns(esCellEx& cell, zArchive& ar, esStyleSheet* sheet, WORD flags, esColumnInfo*& info)
{
    if (ar.IsStoring())
    {
        if (!info || !info->GetCount())
        {
            ar.WriteByte(0);
            return;
        }
        info->Serialize(ar, sheet, flags);
        return;
    }
    const BYTE count = ar.ReadByte();
    if (!count)
    {
        cell.ResetColumnInfo(nullptr);
        return;
    }
    esColumnInfo* read = info ? info : new esColumnInfo();
    try
    {
        read->SetCount(count);
        read->Serialize(ar, sheet, flags);
    }
    catch (...)
    {
        if (read != info) delete read;
        throw;
    }
    if (esStyleSheet::version(sheet) < kColumnModeVersion)
        read->SetModeFlags((BYTE)(read->GetModeFlags() | esColumnInfo::MODE_OLD_FILE));
    if (read != info) cell.ResetColumnInfo(read);
}
} // namespace

void esCellEx::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esCell::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
        ar.WriteWord(m_wTabStep);
    else
        m_wTabStep = ar.ReadWord();
    SerializeColumns(*this, ar, sheet, flags, m_pColumnInfo);
}

void esCellEx::SerializeProperty(zArchive& ar, esStyleSheet* sheet)
{
    esCell::SerializeProperty(ar, sheet);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wTabStep);
        const esTable* table = GetOwnTable();
        WORD height = 0;
        if (table && !table->IsTableMode()) height = (WORD)(table->GetRowHeight(m_wRow0) & 0xFFFF);
        ar.WriteWord(height);
    }
    else
    {
        m_wTabStep = ar.ReadWord();
        m_wRow0 = ar.ReadWord();
    }
    SerializeColumns(*this, ar, sheet, 0, m_pColumnInfo);
}

int esCellEx::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esCell::IsEqual(other, sheet) || !other->isKindOf(esCellEx::ID())) return 0;
    const auto* o = static_cast<const esCellEx*>(other);
    if ((short)o->m_wTabStep != (short)m_wTabStep) return 0;
    if (!m_pColumnInfo || !o->m_pColumnInfo) return !m_pColumnInfo && !o->m_pColumnInfo ? 1 : 0;
    return m_pColumnInfo->IsEqual(o->m_pColumnInfo);
}

void esCellEx::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esCell::CopyFrom(other, exchanger);
    if (!other || other == this || !other->isKindOf(esCellEx::ID())) return;
    const auto* o = static_cast<const esCellEx*>(other);
    m_wTabStep = o->m_wTabStep;
    // A source without settings leaves the cell's own.
    if (o->m_pColumnInfo) ResetColumnInfo(o->m_pColumnInfo->Clone());
}
