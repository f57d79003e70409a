// The page-number format's fields and record.
#include "document/doc/espagenumber.h"
#include "base/zarchive.h"

esPageNumber::esPageNumber()
    : m_wFlags(0x1 | 0x2 | (1 << 2) | (1 << 5)), m_wFont(0), m_nVertDistance(50), m_nHorzDistance(50),
      m_strFormat(u"·#n·")
{
}

void esPageNumber::Serialize(zArchive& ar, esStyleSheet*, WORD)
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
}

int esPageNumber::IsEqual(const esPageNumber* other, esStyleSheet*) const
{
    return other && m_wFlags == other->m_wFlags && m_wFont == other->m_wFont &&
           m_nVertDistance == other->m_nVertDistance && m_nHorzDistance == other->m_nHorzDistance &&
           m_strFormat == (const WCHAR*)other->m_strFormat;
}
