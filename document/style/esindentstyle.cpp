// Indent and tab-stop records: copies and equality.
#include "document/style/esindentstyle.h"
#include <cstring>
#include "document/style/esstylelist.h"

esIndentStyle* esIndentStyle::Clone() const
{
    return esCopyOutOfList(*this);
}

int esIndentStyle::IsEqual(const esIndentStyle* other) const
{
    return other && m_nSpecial == other->m_nSpecial && m_nLeft == other->m_nLeft && m_nRight == other->m_nRight &&
           m_nBefore == other->m_nBefore && m_nAfter == other->m_nAfter && m_nRegion == other->m_nRegion;
}

esTabStyle::esTabStyle(const DWORD* stops, int n)
{
    if (!stops || n <= 0) return;
    m_byCount = (BYTE)(n % 256);
    if (m_byCount == 0) return;
    m_pStops = new DWORD[m_byCount];
    std::memcpy(m_pStops, stops, m_byCount * sizeof(DWORD));
}

esTabStyle* esTabStyle::Clone() const
{
    return new esTabStyle(m_pStops, m_byCount);
}

int esTabStyle::IsEqual(const esTabStyle* other) const
{
    if (!other || m_byCount != other->m_byCount) return 0;
    return m_byCount == 0 || std::memcmp(m_pStops, other->m_pStops, m_byCount * sizeof(DWORD)) == 0;
}
