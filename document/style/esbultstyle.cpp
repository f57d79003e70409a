// The bullet style's copies and equality.
#include "document/style/esbultstyle.h"
#include "document/style/esstylelist.h"

esBultStyle::esBultStyle(WCHAR code) : m_wCode(code) {}

esBultStyle* esBultStyle::Clone() const
{
    return esCopyOutOfList(*this);
}

int esBultStyle::IsEqual(const esBultStyle* other) const
{
    if (!other || m_wCode != other->m_wCode) return 0;
    if (m_wCode == u' ') return 1;
    return m_wFont == other->m_wFont && m_strPrefix == (const WCHAR*)other->m_strPrefix &&
           m_strSuffix == (const WCHAR*)other->m_strSuffix && m_byFlags == other->m_byFlags &&
           m_byLeading == other->m_byLeading && m_wStart == other->m_wStart && m_wEdge == other->m_wEdge;
}
