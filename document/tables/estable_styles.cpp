// The styles a table uses, marked before the table is written with a style sheet: each cell's
// style and what its lines use.
#include "document/tables/estable.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextline.h"

void esTable::CollectStyles(esStyleSheet* sheet, WORD) const
{
    if (!sheet) return;
    for (const esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        sheet->m_cellSheet.CollectStyles(cell->m_wStyle, 1);
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext) line->CollectStyles(sheet);
    }
}
