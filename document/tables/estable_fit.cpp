// How far a data table's column may shrink to fit its content (the double click on a column
// line).
#include <algorithm>
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace
{
// The content width a fitted column keeps at least, and what the fit leaves spare.
const int kFitLeastContent = 800;
const int kFitReserve = 100;
} // namespace

int esDataTable::GetColSpace(int boundary, int& partial) const
{
    if (boundary <= 0 || boundary > GetColCount()) return 0;
    EnsureGrid();
    const int c = boundary - 1;
    const int width = GetColPos(boundary) - GetColPos(c);
    int free = width;
    for (int r = 0; r < GetRowCount();)
    {
        esCell* cell = GetGUCell(c, r);
        if (!cell) break;
        r = std::max<int>(cell->m_wRow1, r + 1);
        if (cell->m_wCol1 != boundary)
        {
            partial = 0;
            continue;
        }
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
        {
            if (!line->isKindOf(esPara::ID())) continue;
            const esBaseParaRow* before = nullptr;
            for (esBaseParaRow* row = static_cast<esPara*>(line)->GetFirstRow(); row; row = row->m_pNextRow)
            {
                // A later row at or below the one before it: the paragraph wraps.
                if (before && row->m_rcRow.top >= before->m_rcRow.bottom) return -1;
                before = row;
                if (row->isKindOf(esParaRow::ID()))
                {
                    const int space = static_cast<esParaRow*>(row)->m_nFreeSpace;
                    if (space >= 0) free = std::min(free, space);
                }
            }
        }
        // Nested tables and anchored canvases: rows of no paragraph.
        for (esColumn* col = cell->GetFirstColumn(); col; col = col->m_pNext)
        {
            for (esBaseRow* row = col->GetFirstRow(); row; row = row->m_pNext)
            {
                if (row->isKindOf(esBaseParaRow::ID())) continue;
                const int room = col->m_rcColumn.Width() - row->width();
                if (room < 0) return -1;
                free = std::min(free, room);
            }
            if (col == cell->GetLastColumn()) break;
        }
    }
    free -= kFitReserve;
    if (free <= 0) return free;
    if (width - (m_wLeftMargin + m_wRightMargin + m_wCellSpacing) - free < kFitLeastContent) return 0;
    return free;
}
