// The role's copies and equality.
#include "document/animation/esrole.h"
#include "document/style/esstylelist.h"

esRole* esRole::Clone() const
{
    return esCopyOutOfList(*this);
}

int esRole::IsEqual(const esRole* other) const
{
    return other && m_wType == other->m_wType && m_strName == (const WCHAR*)other->m_strName;
}
