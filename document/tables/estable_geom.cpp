// The grid geometry of tables: nominal column widths and row heights, the edges the layout
// places, the column positioning that keeps every column above its minimum, and the repaint area
// of a band of a data table's rows.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/layout/esupdaterect.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/tables/estable_records.h"

namespace
{
int EdgeAt(const std::vector<int>& edges, int i)
{
    if (edges.empty()) return 0;
    i = std::clamp(i, 0, (int)edges.size() - 1);
    return edges[(size_t)i];
}

int SaveSize(esTable* table, std::vector<int>& sizes, WORD code, int index, int value)
{
    if (index < 0 || (size_t)index >= sizes.size() || sizes[(size_t)index] == value) return 0;
    if (esUndo* undo = esObject::GetUndo())
    {
        // The history frees its blocks with free().
        auto* block = static_cast<BYTE*>(std::malloc(8));
        if (!block) zApiThrowMemoryException();
        establerec::PutInt(block, index);
        establerec::PutInt(block + 4, sizes[(size_t)index]);
        undo->Rec_Data(table, code, block, 8);
    }
    sizes[(size_t)index] = value;
    return 1;
}

// Swaps the sizes from the record's index on with its values, in place: the block then redoes.
void SwapSizes(std::vector<int>& sizes, BYTE* data, int size)
{
    if (!data || size < 4) return;
    const int index = establerec::GetInt(data);
    for (int k = 0; 4 + 4 * (k + 1) <= size; k++)
    {
        const long long at = (long long)index + k;
        if (at < 0 || at >= (long long)sizes.size()) break;
        const int old = sizes[(size_t)at];
        sizes[(size_t)at] = establerec::GetInt(data + 4 + 4 * k);
        establerec::PutInt(data + 4 + 4 * k, old);
    }
}
} // namespace

int esTable::SetColSave(int col, int width)
{
    return SaveSize(this, m_colWidths, ES_UNDO_TABLE_COL_WIDTHS, col, width);
}

int esTable::SetRowSave(int row, int height)
{
    return SaveSize(this, m_rowHeights, ES_UNDO_TABLE_ROW_HEIGHTS, row, height);
}

void esTable::UndoSizes(WORD code, void* data, int size)
{
    SwapSizes(code == ES_UNDO_TABLE_COL_WIDTHS ? m_colWidths : m_rowHeights, static_cast<BYTE*>(data), size);
}

void esTable::FitGeometry()
{
    const bool columnsChanged = m_colWidths.size() != m_wCols || m_colPos.size() != m_wCols + 1u;
    m_colWidths.resize(m_wCols, GetMinColWidth());
    m_rowHeights.resize(m_wRows, 0);
    m_rowPos.resize(m_wRows + 1u, m_rowPos.empty() ? 0 : m_rowPos.back());
    if (columnsChanged) ResetColPos(0);
}

int esTable::HasRowEdges() const
{
    return m_rowPos.size() >= 2 && m_rowPos.back() > m_rowPos.front() ? 1 : 0;
}

int esTable::GetRowPos(int i) const
{
    return EdgeAt(m_rowPos, i);
}

int esTable::GetColPos(int i) const
{
    return EdgeAt(m_colPos, i);
}

void esTable::SetRowPos(int i, int y)
{
    if (i >= 0 && (size_t)i < m_rowPos.size()) m_rowPos[(size_t)i] = y;
}

int esTable::GetColWidth(int col) const
{
    return col >= 0 && (size_t)col < m_colWidths.size() ? m_colWidths[(size_t)col] : 0;
}

void esTable::SetColWidth(int col, int width)
{
    if (col >= 0 && (size_t)col < m_colWidths.size()) m_colWidths[(size_t)col] = width;
}

int esTable::GetRowHeight(int row) const
{
    return row >= 0 && (size_t)row < m_rowHeights.size() ? m_rowHeights[(size_t)row] : 0;
}

void esTable::SetRowHeight(int row, int height)
{
    if (row >= 0 && (size_t)row < m_rowHeights.size()) m_rowHeights[(size_t)row] = height;
}

void esTable::ResetColPos(int width)
{
    m_colPos.assign(m_wCols + 1u, 0);
    if (!m_wCols) return;
    long long sum = 0;
    for (int w : m_colWidths) sum += w;
    const double scale = width && sum > 0 ? (double)width / (double)sum : 1.0;
    const int least = GetMinColWidth();
    // What narrow columns were given above their share, taken back from the next columns that
    // have room above their own minimum.
    // In 64 bits: stored widths reach the ends of the 32-bit range.
    long long deficit = 0;
    for (int i = 1; i <= m_wCols; ++i)
    {
        const long long f = (int)std::llround(GetColWidth(i - 1) * scale);
        long long given;
        if (f < least)
        {
            given = least;
            deficit += least - f;
        }
        else if (deficit <= 0)
            given = f;
        else if (deficit < f - least)
        {
            given = f - deficit;
            deficit = 0;
        }
        else
        {
            given = least;
            deficit -= f - least;
        }
        m_colPos[(size_t)i] = (int)(m_colPos[(size_t)i - 1] + given);
    }
}

WORD esTable::GetStartRow(int y) const
{
    if (m_rowPos.size() < 2) return 0;
    const int rows = (int)m_rowPos.size() - 1;
    if (y <= m_rowPos[0]) return 0;
    if (y >= m_rowPos[(size_t)rows]) return (WORD)rows;
    int lo = 0, hi = rows;
    for (;;)
    {
        const int mid = (lo + hi) / 2;
        if (mid == lo || mid == hi) break;
        if (m_rowPos[(size_t)mid] < y) lo = mid;
        else hi = mid;
    }
    return (WORD)(m_rowPos[(size_t)hi] < y ? hi : lo);
}

zRect esTopTable::GetRowsRect(int fromRow, int toRow) const
{
    const int right = GetColPos(GetColCount());
    if (!HasRowEdges()) return zRect(GetColPos(0), 0, right, GetPageCount() * GetPageHeight());
    return zRect(GetColPos(0), GetRowPos(fromRow), right, GetRowPos(toRow));
}

// ---------------------------------------------------------------- data tables

namespace
{
// The table's layout rows in flow order: the first row, then the rows of this table in the
// columns after it, up to the last row.
template <class Fn> void ForEachTableRow(const esDataTable* table, Fn fn)
{
    // A table laid out by the table layout knows its rows; rows set up by hand are found
    // through the columns.
    if (!table->GetLayoutRows().empty())
    {
        for (esTableRow* row : table->GetLayoutRows())
            if (!fn(row)) return;
        return;
    }
    esTableRow* first = table->m_pFirstRow;
    if (!first) return;
    if (!fn(first) || first == table->m_pLastRow) return;
    esBaseRow* row = first->m_pNext;
    esColumn* column = first->m_pColumn;
    for (;;)
    {
        for (; row; row = row->m_pNext)
        {
            if (!row->IsMemberOf(table) || !row->isKindOf(esTableRow::ID())) continue;
            esTableRow* tableRow = static_cast<esTableRow*>(row);
            if (!fn(tableRow) || tableRow == table->m_pLastRow) return;
        }
        column = column ? column->m_pNext : nullptr;
        if (!column) return;
        row = column->GetFirstRow();
    }
}

// Adds the part [y0, y1) of the table's band that row shows, placed by its column on its page.
void AddSlice(esTableRow* row, int y0, int y1, esUpdateRect* update)
{
    const int top = row->m_nBaseline;
    const int bottom = top + row->height() - row->m_nTopBorder - row->m_nBottomBorder;
    y0 = std::max(y0, top);
    y1 = std::min(y1, bottom);
    if (y0 >= y1 || !row->m_pColumn) return;
    const int dy = row->m_rcRow.top + row->m_nTopBorder - top;
    zRect rc(row->m_rcRow.left, y0 + dy, row->m_rcRow.right, y1 + dy);
    int ox = 0, oy = 0;
    esMainColumn* main = row->m_pColumn->OffXY(ox, oy, 1);
    rc.OffsetRect(ox, oy);
    update->UnionRect(main ? main->GetPgIdx() : 0, &rc);
}
} // namespace

void esDataTable::GetBounding(WORD fromRow, WORD toRow, esUpdateRect* update) const
{
    if (!update || m_rowPos.empty() || !m_pFirstRow) return;
    const int y0 = GetRowPos(fromRow);
    const int y1 = GetRowPos(toRow);
    // The row that holds y0 is the one before the first row that starts at or past it.
    esTableRow* holder = nullptr;
    ForEachTableRow(this, [&](esTableRow* row) {
        if (holder && row->m_nBaseline >= y0) return false;
        holder = row;
        return true;
    });
    bool adding = false;
    ForEachTableRow(this, [&](esTableRow* row) {
        if (row == holder) adding = true;
        if (!adding) return true;
        if (row != holder && row->m_nBaseline >= y1) return false;
        AddSlice(row, y0, y1, update);
        return true;
    });
}
