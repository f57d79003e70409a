#include "document/geometry/essnapmanager.h"

int esSnapManager::Clear()
{
    const int had = m_nMarks;
    m_nMarks = 0;
    return had ? 1 : 0;
}
