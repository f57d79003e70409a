// A cell's stored forms: the document form (and the compact one of older files), the property
// block of selection streams and the clipboard record. Stored cells are outside input: a span of
// 0 or a line count beyond the bytes left raises the memory exception.
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/para/espara.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/estextline.h"

namespace
{
// Sheets before this version wrote files with the compact form.
const DWORD kCellFullFormVersion = 0x01060509;
// Flags of the compact form: which fields differ from the defaults and follow.
const BYTE kCompactColSpan = 0x01;
const BYTE kCompactRowSpan = 0x02;
const BYTE kCompactReserved = 0x10;
const BYTE kCompactStyle = 0x20;

bool UsesCompactForm(const esStyleSheet* sheet)
{
    return sheet && sheet->version() < kCellFullFormVersion && sheet->IsFileMode();
}

// A span read from the compact form; 0 is damage.
WORD ReadSpan(zArchive& ar)
{
    const WORD span = ar.ReadWord();
    if (!span) zApiThrowMemoryException();
    return span;
}
} // namespace

void esCell::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esParaBox::Serialize(ar, sheet, flags);
    const WORD defaultStyle = m_wType == ES_BOX_CELL ? 1 : 0;
    if (ar.IsStoring())
    {
        if (UsesCompactForm(sheet))
        {
            const WORD cols = (WORD)(m_wCol1 - m_wCol0);
            const WORD rows = (WORD)(m_wRow1 - m_wRow0);
            BYTE bits = 0;
            if (cols != 1) bits |= kCompactColSpan;
            if (rows != 1) bits |= kCompactRowSpan;
            if (m_wReserved) bits |= kCompactReserved;
            if (m_wStyle != defaultStyle) bits |= kCompactStyle;
            ar.WriteByte(bits);
            if (bits & kCompactColSpan) ar.WriteWord(cols);
            if (bits & kCompactRowSpan) ar.WriteWord(rows);
            if (bits & kCompactReserved) ar.WriteWord(m_wReserved);
            if (bits & kCompactStyle) ar.WriteWord(m_wStyle);
            return;
        }
        ar.WriteWord(m_wReserved);
        ar.WriteWord(m_wCol0);
        ar.WriteWord(m_wRow0);
        ar.WriteWord(m_wCol1);
        ar.WriteWord(m_wRow1);
        ar.WriteWord(m_wStyle);
        return;
    }
    if (UsesCompactForm(sheet))
    {
        // The table's reader places the cell afterwards.
        const BYTE bits = ar.ReadByte();
        m_wCol0 = 0;
        m_wRow0 = 0;
        m_wCol1 = (bits & kCompactColSpan) ? ReadSpan(ar) : 1;
        m_wRow1 = (bits & kCompactRowSpan) ? ReadSpan(ar) : 1;
        m_wReserved = (bits & kCompactReserved) ? ar.ReadWord() : 0;
        m_wStyle = (bits & kCompactStyle) ? ar.ReadWord() : defaultStyle;
    }
    else
    {
        m_wReserved = ar.ReadWord();
        m_wCol0 = ar.ReadWord();
        m_wRow0 = ar.ReadWord();
        m_wCol1 = ar.ReadWord();
        m_wRow1 = ar.ReadWord();
        m_wStyle = ar.ReadWord();
    }
    if (sheet) sheet->m_cellSheet.Update(m_wStyle);
}

void esCell::SerializeProperty(zArchive& ar, esStyleSheet* sheet)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wType);
        ar.WriteWord(m_wStyle);
        ar.WriteWord(m_wFlags);
        ar.WriteWord(m_wReserved);
        return;
    }
    m_wStyle = ar.ReadWord();
    m_wFlags = ar.ReadWord();
    m_wReserved = ar.ReadWord();
    if (sheet) sheet->m_cellSheet.Update(m_wStyle);
}

void esCell::Store(zArchive& ar, esStyleSheet* sheet, const eRange& range) const
{
    if (range.IsInvalid(nullptr)) return;
    ar.WriteWord(m_wRow0);
    ar.WriteWord(m_wRow1);
    ar.WriteWord(m_wCol0);
    ar.WriteWord(m_wCol1);
    ar.WriteWord(m_wFlags);
    ar.WriteWord(m_wStyle);
    ar.WriteWord(m_wReserved);
    const int count = range.GetLineCount();
    ar.WriteInt32(count);
    if (count) range.StremLines(ar, sheet);
}

BYTE esCell::LoadFromData(zArchive& ar, esStyleSheet* sheet, WORD, int bounds, int)
{
    if (bounds)
    {
        // The reading sheet renumbers the style; without it the record cannot be placed.
        if (!sheet) zApiThrowMemoryException();
        m_wRow0 = ar.ReadWord();
        m_wRow1 = ar.ReadWord();
        m_wCol0 = ar.ReadWord();
        m_wCol1 = ar.ReadWord();
        m_wFlags = ar.ReadWord();
        m_wStyle = ar.ReadWord();
        m_wReserved = ar.ReadWord();
        sheet->m_cellSheet.Update(m_wStyle);
    }
    else
        for (int i = 0; i < 7; i++) ar.ReadWord();
    const DWORD count = ar.ReadDWord();
    // Every stored line holds at least its type code.
    if (count > (DWORD)esArchiveBytesLeft(ar) / 2) zApiThrowMemoryException();
    BYTE result = 0;
    for (DWORD i = 0; i < count; i++)
    {
        auto* para = new esPara();
        Append(para);
        ar.ReadWord();
        para->ReadText(ar, sheet);
        result |= para->ReadStyle(ar, sheet);
    }
    return result;
}

int esCell::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!other || !other->isKindOf(esCell::ID()) || !esParaBox::IsEqual(other, sheet)) return 0;
    const auto* cell = static_cast<const esCell*>(other);
    return cell->m_wReserved == m_wReserved && cell->m_wCol0 == m_wCol0 && cell->m_wRow0 == m_wRow0 &&
           cell->m_wCol1 == m_wCol1 && cell->m_wRow1 == m_wRow1 && cell->m_wStyle == m_wStyle;
}

void esCell::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esParaBox::CopyFrom(other, exchanger);
    if (!other || !other->isKindOf(esCell::ID())) return;
    const auto* cell = static_cast<const esCell*>(other);
    m_wReserved = cell->m_wReserved;
    m_wCol0 = cell->m_wCol0;
    m_wCol1 = cell->m_wCol1;
    m_wRow0 = cell->m_wRow0;
    m_wRow1 = cell->m_wRow1;
    m_wStyle = exchanger ? exchanger->GetCellIdx(cell->m_wStyle) : cell->m_wStyle;
}
