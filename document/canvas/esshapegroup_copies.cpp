// How much drawing a group's repeat grids ask for, and the bound a stored group is held to.
#include "document/canvas/esshapegroup.h"

#include "base/zsystem.h"
#include "document/segments/esseggrouprect.h"

unsigned long long esShapeGroup::DrawnCopies(unsigned long long cap) const
{
    unsigned long long cells = 1;
    if (m_pRepeater)
        cells = (unsigned long long)(m_pRepeater->m_wCols ? m_pRepeater->m_wCols : 1) *
                (m_pRepeater->m_wRows ? m_pRepeater->m_wRows : 1);
    if (cells > cap) return cap + 1;
    // Each cell draws every member: the members' sum may be at most cap / cells.
    const unsigned long long room = cap / cells;
    unsigned long long members = 0;
    for (const esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
    {
        members += s->Is(ES_TYPE_SHAPE_GROUP) ? static_cast<const esShapeGroup*>(s)->DrawnCopies(room - members) : 1;
        if (members > room) return cap + 1;
    }
    return cells * (members ? members : 1);
}

int esShapeGroup::RepeatsCells() const
{
    if (m_pRepeater && (m_pRepeater->m_wCols > 1 || m_pRepeater->m_wRows > 1)) return 1;
    for (const esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        if (s->Is(ES_TYPE_SHAPE_GROUP) && static_cast<const esShapeGroup*>(s)->RepeatsCells()) return 1;
    return 0;
}

void esShapeGroup::CheckDrawnCopies() const
{
    if (DrawnCopies(kMaxDrawnCopies) > kMaxDrawnCopies && RepeatsCells()) zApiThrowMemoryException();
}
