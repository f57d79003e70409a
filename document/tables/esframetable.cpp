// The frame table of headers and footers: its record and its set-up.
#include "document/tables/esframetable.h"
#include <algorithm>
#include "base/zarchive.h"
#include "document/style/esstylesheet.h"

const WCHAR esFrameTable::classid_esFrameTable[] = u"esFrameTable";

int esFrameTable::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esFrameTable::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, esFrameTable::ID()) || esObject::isKindOf(name);
}

void esFrameTable::Initialize(esStyleSheet*, LONG width, LONG height)
{
    m_nWidth = std::max<LONG>(width, 1000);
    m_nHeight = std::max<LONG>(height, 1000);
    SetModifiedFlags(0);
}

void esFrameTable::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        ar.WriteInt32(m_nX);
        ar.WriteInt32(m_nY);
        ar.WriteInt32(m_nWidth);
        ar.WriteInt32(m_nHeight);
        ar.WriteWord(m_wCellStyle);
    }
    else
    {
        m_nX = ar.ReadInt32();
        m_nY = ar.ReadInt32();
        m_nWidth = ar.ReadInt32();
        m_nHeight = ar.ReadInt32();
        m_wCellStyle = ar.ReadWord();
        if (sheet) sheet->m_cellSheet.Update(m_wCellStyle);
    }
    esObject::Serialize(ar, sheet, flags);
}

int esFrameTable::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esObject::IsEqual(other, sheet) || !other->isKindOf(ID())) return 0;
    const esFrameTable* o = static_cast<const esFrameTable*>(other);
    return m_nX == o->m_nX && m_nY == o->m_nY && m_nWidth == o->m_nWidth && m_nHeight == o->m_nHeight &&
           m_wCellStyle == o->m_wCellStyle;
}

void esFrameTable::CollectStyles(esStyleSheet* sheet, WORD mark) const
{
    if (sheet) sheet->m_cellSheet.CollectStyles(m_wCellStyle, mark);
}
