// Where a data table lies on its page, through its first layout row.
#include "document/tables/esdatatable.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"

esMainColumn* esDataTable::GetOffset(int& x, int& y) const
{
    esTableRow* row = nullptr;
    for (esTableRow* r : m_rows)
    {
        if (r)
        {
            row = r;
            break;
        }
    }
    if (!row) return nullptr;
    row->OffXY(x, y);
    // The row shows the table from its slice start down.
    y -= row->m_nBaseline;
    return row->m_pColumn ? row->m_pColumn->OffXY(x, y, 1) : nullptr;
}
