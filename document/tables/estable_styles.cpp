// The styles a table uses, marked before the table is written with a style sheet: each cell's
// style and what its lines use.
#include "document/tables/estable.h"
#include "document/style/esstylesheet.h"

void esTable::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    if (!sheet) return;
    // Each cell's style, its lines (each with its text, paragraph style, question and role) and
    // its role.
    for (const esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        cell->CollectStyles(sheet, (WORD)(flags & 0x0F));
}
