// The role's copies and equality.
#include "document/animation/esrole.h"

esRole* esRole::Clone() const
{
    esRole* copy = new esRole(*this);
    copy->m_wIndex = 0xFFFF;
    return copy;
}

int esRole::IsEqual(const esRole* other) const
{
    return other && m_wType == other->m_wType && m_strName == (const WCHAR*)other->m_strName;
}
