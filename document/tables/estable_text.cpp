// A table's plain text.
#include "document/tables/estable.h"

#include "base/zarchive.h"

void esTable::GetText(zArchive& ar)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        if (cell != m_pFirstCell) ar.EndLine(1);
        cell->GetText(ar);
    }
}
