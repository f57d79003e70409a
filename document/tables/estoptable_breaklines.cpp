// The break lines of a page table's blocks.
#include "document/tables/estoptable_breaklines.h"

#include "document/core/esundo.h"
#include "document/style/escellstyle.h"
#include "document/tables/escell.h"
#include "document/tables/escellrange.h"
#include "document/tables/estable.h"

int esSetBreakLineStyle(esTopTable* table, const eCellRange& range, esCellSheet* sheet, int type, DWORD value)
{
    if (!table || !sheet || type < 0 || type > 2 || range.GetTable() != table) return 0;
    esCell* last = range.GetLastCell();
    esUndo* undo = esObject::GetUndo();
    int changed = 0;
    for (esCell* cell = range.GetFirstCell(); cell; cell = cell->m_pNext)
    {
        // m_wRow1 is one past the block's last row: of 3 rows, the block in row 1 has 2 and is
        // styled, the one in row 2 has 3 and is skipped.
        if (cell->m_wRow1 < table->GetRowCount())
        {
            // Kind and width keep only the low byte of value, so 0x102 arrives as 2; colour passes
            // whole.
            const WORD style = sheet->ModifyBootmLineStyle(type, cell->m_wStyle, type == 0 ? (BYTE)value : 0,
                                                           type == 1 ? (BYTE)value : 0, type == 2 ? value : 0);
            if (style != cell->m_wStyle)
            {
                // Recorded before the assignment, while the cell still holds its old style.
                if (undo) undo->Rec_UShort(cell, ES_UNDO_CELL_STYLE, cell->m_wStyle);
                cell->m_wStyle = style;
                cell->SetModifiedFlags(0);
                changed++;
            }
        }
        // Tested after the work so that the last cell is styled too; a null last lets the walk run
        // to the list's end.
        if (cell == last) break;
    }
    if (changed) table->SetModifiedFlags(0);
    return changed;
}
