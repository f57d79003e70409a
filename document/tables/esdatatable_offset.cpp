// Where a data table lies on its page, through its first layout row.
#include "document/tables/esdatatable.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/core/esundo.h"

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

int esDataTable::ResetOffset(int x, int y, int width)
{
    esUndo* undo = esObject::GetUndo();
    int changed = 0;
    // Measured from the nearest bound of the band, as the layout reads it.
    const int word = MakeTableOffX(x, width);
    if (word != m_nX)
    {
        if (undo) undo->Rec_Int(this, ES_UNDO_TABLE_OFFX, (int)m_nX);
        m_nX = word;
        changed = 1;
    }
    if (IsWarpping() && y != m_nY)
    {
        if (undo) undo->Rec_Int(this, ES_UNDO_TABLE_OFFY, (int)m_nY);
        m_nY = y;
        changed = 1;
    }
    if (changed) SetModifiedFlags(0);
    return changed;
}
