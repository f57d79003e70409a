// Moving a table's column lines after a drag, and how far a column may shrink to fit its
// content (the double click on a column line).
#include <algorithm>
#include <climits>
#include <cstdlib>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esgridlines.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace
{
// A found line this near the moved position is taken instead of a new one.
const int kFitLineTolerance = 300;
// The content width a fitted column keeps at least, and what the fit leaves spare.
const int kFitLeastContent = 800;
const int kFitReserve = 100;

void FitPutInt(BYTE* at, int value)
{
    const DWORD v = (DWORD)value;
    for (int k = 0; k < 4; k++)
        at[k] = (BYTE)(v >> (8 * k));
}

// Records the widths of columns first and first + 1 as one size record (undo swaps them back).
void FitRecordTwoWidths(esTable* table, int first)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo) return;
    // The history frees its blocks with free().
    auto* block = static_cast<BYTE*>(std::malloc(12));
    if (!block) zApiThrowMemoryException();
    FitPutInt(block, first);
    FitPutInt(block + 4, table->GetColWidth(first));
    FitPutInt(block + 8, table->GetColWidth(first + 1));
    undo->Rec_Data(table, ES_UNDO_TABLE_COL_WIDTHS, block, 12);
}

// The narrowest laid-out width among the cells beside line i: those ending at it (left) or
// starting at it (right); INT_MAX when none.
int FitNarrowestBeside(const esTable* table, int i, bool left)
{
    int narrowest = INT_MAX;
    const int col = left ? i - 1 : i;
    for (int r = 0; r < table->GetRowCount();)
    {
        esCell* cell = table->GetGUCell(col, r);
        if (!cell) break;
        if (left ? cell->m_wCol1 == i : cell->m_wCol0 == i)
            narrowest = std::min(narrowest, table->GetColPos(cell->m_wCol1) - table->GetColPos(cell->m_wCol0));
        r = std::max<int>(cell->m_wRow1, r + 1);
    }
    return narrowest;
}
// The lowest laid-out height among the cells beside row line i: those ending at it (above) or
// starting at it (below); INT_MAX when none.
int FitLowestBeside(const esTable* table, int i, bool above)
{
    int lowest = INT_MAX;
    const int row = above ? i - 1 : i;
    for (int c = 0; c < table->GetColCount();)
    {
        esCell* cell = table->GetGUCell(c, row);
        if (!cell) break;
        if (above ? cell->m_wRow1 == i : cell->m_wRow0 == i)
            lowest = std::min(lowest, table->GetRowPos(cell->m_wRow1) - table->GetRowPos(cell->m_wRow0));
        c = std::max<int>(cell->m_wCol1, c + 1);
    }
    return lowest;
}

// Records the heights of rows first and first + 1 as one size record.
void FitRecordTwoHeights(esTable* table, int first)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo) return;
    auto* block = static_cast<BYTE*>(std::malloc(12));
    if (!block) zApiThrowMemoryException();
    FitPutInt(block, first);
    FitPutInt(block + 4, table->GetRowHeight(first));
    FitPutInt(block + 8, table->GetRowHeight(first + 1));
    undo->Rec_Data(table, ES_UNDO_TABLE_ROW_HEIGHTS, block, 12);
}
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

void esTable::SetColOrRowPos(tag_TABLELINE* line, esSelCell* sel, int page, int distance)
{
    if (!line || !distance || sel) return;
    EnsureGrid();
    const int i = line->nIndex;
    if (line->nKind)
    {
        if (i <= 0 || i > m_wRows) return;
        if (i == m_wRows)
            SetLastColOrRow(1, page, distance);
        else if (distance < 0)
            MoveRow_Up(sel, i, distance, line->nMove);
        else
            MoveRow_Down(sel, i, distance, line->nMove);
        return;
    }
    if (i <= 0 || i > m_wCols || m_colPos.size() != m_wCols + 1u) return;
    if (i == m_wCols)
    {
        SetLastColOrRow(0, page, distance);
        return;
    }
    if (distance < 0)
        MoveCol_Left(sel, i, distance, line->nMove);
    else
        MoveCol_Right(sel, i, distance, line->nMove);
}

int esTable::MoveCol_Left(esSelCell* sel, int i, int d, int mode)
{
    if (sel || d >= 0 || i <= 0 || i >= m_wCols || m_colPos.size() != m_wCols + 1u) return 0;
    EnsureGrid();
    const int least = m_wLeftMargin + m_wRightMargin + kFitLeastContent;
    const int narrowest = FitNarrowestBeside(this, i, true);
    if (narrowest != INT_MAX) d = std::max(d, -(narrowest - least));
    if (d >= 0) return 0;
    const int p = GetColPos(i) + d;
    esGridLineList lines(this, 1, 0);
    const WORD before = lines.GetColumnLineCount();
    const WORD found = lines.FindOrAddColumnLine(p, kFitLineTolerance);
    if (found == ES_GRID_NO_LINE || found == i) return 0;
    // A line of another row lies there: joining it is the re-attaching move, not built.
    if (found <= before || p <= GetColPos(i - 1)) return 0;
    const int laid = std::max(GetColPos(i) - GetColPos(i - 1) + d, least);
    const int width = (int)zFtoL((double)laid * GetColScale());
    if (mode)
    {
        FitRecordTwoWidths(this, i - 1);
        SetColWidth(i, GetColWidth(i) + GetColWidth(i - 1) - width);
        SetColWidth(i - 1, width);
    }
    else if (!SetColSave(i - 1, width))
        return 0;
    SetModifiedFlags(0);
    return 1;
}

int esTable::MoveCol_Right(esSelCell* sel, int i, int d, int mode)
{
    if (sel || d <= 0 || i <= 0 || i >= m_wCols || m_colPos.size() != m_wCols + 1u) return 0;
    EnsureGrid();
    if (!mode)
    {
        // The column before the line widens by the distance; everything right of it shifts.
        if (!SetColSave(i - 1, GetColPos(i) - GetColPos(i - 1) + d)) return 0;
        SetModifiedFlags(0);
        return 1;
    }
    const int least = m_wLeftMargin + m_wRightMargin + kFitLeastContent;
    const int narrowest = FitNarrowestBeside(this, i, false);
    if (narrowest != INT_MAX) d = std::min(d, narrowest - least);
    if (d < 1) return 0;
    const int p = GetColPos(i) + d;
    esGridLineList lines(this, 1, 0);
    const WORD before = lines.GetColumnLineCount();
    const WORD found = lines.FindOrAddColumnLine(p, kFitLineTolerance);
    if (found == ES_GRID_NO_LINE || found == i) return 0;
    if (found <= before || p >= GetColPos(i + 1)) return 0;
    const int laid = std::max(GetColPos(i + 1) - p, least);
    const int width = (int)zFtoL((double)laid * GetColScale());
    FitRecordTwoWidths(this, i - 1);
    SetColWidth(i - 1, GetColWidth(i - 1) + GetColWidth(i) - width);
    SetColWidth(i, width);
    SetModifiedFlags(0);
    return 1;
}

int esTable::MoveRow_Down(esSelCell* sel, int i, int d, int mode)
{
    if (sel || d <= 0 || i <= 0 || i >= m_wRows) return 0;
    if (!IsTableMode())
    {
        if (!SetRowSave(i - 1, std::max(GetRowHeight(i - 1) + d, 0))) return 0;
        SetModifiedFlags(0);
        return 1;
    }
    if (m_rowPos.size() != m_wRows + 1u) return 0;
    EnsureGrid();
    if (!mode)
    {
        if (!SetRowSave(i - 1, GetRowPos(i) - GetRowPos(i - 1) + d)) return 0;
        SetModifiedFlags(0);
        return 1;
    }
    const int least = m_wTopMargin + m_wBottomMargin;
    const int lowest = FitLowestBeside(this, i, false);
    if (lowest != INT_MAX) d = std::min(d, lowest - least);
    if (d < 1) return 0;
    const int p = GetRowPos(i) + d;
    esGridLineList lines(this, 0, 1);
    const WORD before = lines.GetRowLineCount();
    const WORD found = lines.FindOrAddRowLine(p, kFitLineTolerance);
    if (found == ES_GRID_NO_LINE || found == i) return 0;
    // Joining a line of another column is the re-attaching move, not built.
    if (found <= before || p >= GetRowPos(i + 1)) return 0;
    const int height = std::max(GetRowPos(i + 1) - GetRowPos(i) - d, least);
    FitRecordTwoHeights(this, i - 1);
    SetRowHeight(i - 1, GetRowHeight(i - 1) + GetRowHeight(i) - height);
    SetRowHeight(i, height);
    SetModifiedFlags(0);
    return 1;
}

int esTable::MoveRow_Up(esSelCell* sel, int i, int d, int mode)
{
    if (sel || d >= 0 || i <= 0 || i >= m_wRows) return 0;
    if (!IsTableMode())
    {
        if (!SetRowSave(i - 1, std::max(GetRowHeight(i - 1) + d, 0))) return 0;
        SetModifiedFlags(0);
        return 1;
    }
    if (m_rowPos.size() != m_wRows + 1u) return 0;
    EnsureGrid();
    const int least = m_wTopMargin + m_wBottomMargin;
    const int lowest = FitLowestBeside(this, i, true);
    if (lowest != INT_MAX) d = std::max(d, -(lowest - least));
    if (d >= 0) return 0;
    const int p = GetRowPos(i) + d;
    esGridLineList lines(this, 0, 1);
    const WORD before = lines.GetRowLineCount();
    const WORD found = lines.FindOrAddRowLine(p, kFitLineTolerance);
    if (found == ES_GRID_NO_LINE || found <= before || p <= GetRowPos(i - 1)) return 0;
    const int laid = GetRowPos(i) - GetRowPos(i - 1);
    // A data table's row whose text needs more than its stored height keeps it.
    if (m_wType == ES_TYPE_DATA_TABLE && GetRowHeight(i - 1) < laid) return 0;
    int height = laid + d;
    if (mode)
    {
        height = std::max(height, least);
        FitRecordTwoHeights(this, i - 1);
        SetRowHeight(i, GetRowHeight(i) + GetRowHeight(i - 1) - height);
        SetRowHeight(i - 1, height);
    }
    else if (!SetRowSave(i - 1, height))
        return 0;
    SetModifiedFlags(0);
    return 1;
}
