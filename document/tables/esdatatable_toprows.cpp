// The title rows a data table repeats at the top of each continuation.
#include "document/tables/esdatatable.h"

int esDataTable::GetTopRowCount() const
{
    // Repeating every row would leave no room for the rest on a continuation.
    if (m_wTopRows == 0 || m_wTopRows >= GetRowCount() || !IsDataTable(1)) return 0;
    // A cell merged across the line below the title would be cut: fewer rows repeat.
    for (WORD k = m_wTopRows; k >= 1; k--)
        if (IsWholeRow(k)) return k;
    return 0;
}
