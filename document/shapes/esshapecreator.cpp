#include "document/shapes/esshapecreator.h"

WORD esShapeCreator::GetCreateType() const
{
    return m_wCreateType;
}
