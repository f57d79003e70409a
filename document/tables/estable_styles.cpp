// The styles a table uses, marked before the table is written with a style sheet: each cell's
// style and what its lines use.
#include "document/tables/estable.h"
#include "document/style/esstylesheet.h"
#include "document/text/eslinebox.h"

void esTable::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    if (!sheet) return;
    for (const esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        sheet->m_cellSheet.CollectStyles(cell->m_wStyle, 1);
        // The box's lines (each with its text, paragraph style, question and role), then its role.
        cell->esLineBox::CollectStyles(sheet, (WORD)(flags & 0x0F));
    }
}
