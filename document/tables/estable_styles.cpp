// The styles a table uses, marked before the table is written with a style sheet: each cell's
// style and what its lines use.
#include "document/tables/estable.h"
#include "document/style/esstylesheet.h"

namespace
{
void CollectCellStylesOfTable(const esCell* cell, esStyleSheet* sheet, WORD)
{
    sheet->m_cellSheet.CollectStyles(cell->m_wStyle, 1);
    for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext) line->CollectStyles(sheet);
}
} // namespace

void esTable::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    if (!sheet) return;
    for (const esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) CollectCellStylesOfTable(cell, sheet, (WORD)(flags & 0xF));
}
