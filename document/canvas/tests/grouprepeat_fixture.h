#pragma once
// A laid-out group made a repeat group as the group command leaves it.
#include "document/canvas/esshapegroup.h"
#include "document/segments/esseggrouprect.h"

// Repeat kind and gaps, fitted to its members, then given its column and row counts.
inline void MakeRepeat(esShapeGroup& group, DWORD kind, short gapX, short gapY, WORD cols, WORD rows)
{
    group.InitGroupInfo(kind, gapX, gapY);
    group.Regroup(0, 0);
    group.GetGroupInfo()->m_wCols = cols;
    group.GetGroupInfo()->m_wRows = rows;
    group.GetRectObject()->Normalize(0);
}
