// The page-number format's fields and record.
#include "document/doc/espagenumber.h"
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/style/esstylesheet.h"

esPageNumber::esPageNumber()
    : m_wFlags(0x1 | 0x2 | (1 << 2) | (1 << 5)), m_wFont(0), m_nVertDistance(50), m_nHorzDistance(50),
      m_strFormat(u"·#n·")
{
}

void esPageNumber::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wFlags);
        ar.WriteWord(m_wFont);
        ar.WriteShort(m_nVertDistance);
        ar.WriteShort(m_nHorzDistance);
        ar << m_strFormat;
        return;
    }
    m_wFlags = ar.ReadWord();
    m_wFont = ar.ReadWord();
    m_nVertDistance = ar.ReadInt16();
    m_nHorzDistance = ar.ReadInt16();
    ar >> m_strFormat;
    if (sheet && sheet->IsLocked()) sheet->esFontSheet::Update(m_wFont);
}

void esPageNumber::CollectStyles(esStyleSheet* sheet) const
{
    if (sheet) sheet->esFontSheet::CollectStyles(m_wFont, 1);
}

int esPageNumber::IsEqual(const esPageNumber* other, esStyleSheet*) const
{
    return other && m_wFlags == other->m_wFlags && m_wFont == other->m_wFont &&
           m_nVertDistance == other->m_nVertDistance && m_nHorzDistance == other->m_nHorzDistance &&
           m_strFormat == (const WCHAR*)other->m_strFormat;
}

void esPageNumber::LoadDefault(esStyleSheet*)
{
    *this = esPageNumber();
}

void esPageNumber::Record(esUndo* undo, esObject* owner) const
{
    if (!undo || !owner) return;
    esPageNumber copy(*this);
    undo->Write(owner, ES_UN_PAGENUMBER, [&copy](zArchive& ar) { copy.Serialize(ar, nullptr, 0); });
}

int esPageNumber::Undata(WORD code, zArchive& out, zArchive& in)
{
    if (code != ES_UN_PAGENUMBER) return 0;
    out << code;
    Serialize(out, nullptr, 0);
    Serialize(in, nullptr, 0);
    return 1;
}
