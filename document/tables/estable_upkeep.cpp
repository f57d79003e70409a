// Upkeep of a table's grid: whole rows, the first cell of a row, the grid position under a
// point, the repair of tables readers fill with arbitrary indexes, and the commands that set
// sizes (single ones, automatic heights, equal rows or columns) and border lines over a range.
#include <algorithm>
#include <cstdlib>
#include <string>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/tables/escellsel.h"
#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/tables/estable.h"
#include "document/tables/estable_records.h"
#include "document/text/estextline.h"

namespace
{

// A size record: the first index, then the old values from it on.
void RecordRun(esTable* table, WORD code, int first, const std::vector<int>& old)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo) return;
    BYTE* block = establerec::NewBlock(4 + 4 * old.size());
    establerec::PutInt(block, first);
    for (size_t i = 0; i < old.size(); i++) establerec::PutInt(block + 4 + 4 * i, old[i]);
    undo->Rec_Data(table, code, block, 4 + 4 * (int)old.size());
}

// The range's block, or the whole table without one; 0 when the range is another table's.
int BlockOf(const esTable* table, const eCellRange* range, int& c1, int& c2, int& r1, int& r2)
{
    if (!range)
    {
        c1 = r1 = 0;
        c2 = table->GetColCount();
        r2 = table->GetRowCount();
        return c2 > 0 && r2 > 0;
    }
    if (range->GetTable() != table) return 0;
    range->GetCRRange(c1, c2, r1, r2);
    return c1 < c2 && r1 < r2;
}
} // namespace

int esTable::IsWholeRow(WORD row) const
{
    if (row >= m_wRows) return 0;
    EnsureGrid();
    for (int c = 0; c < m_wCols; c++)
    {
        const esCell* cell = GetGUCell(c, row);
        if (!cell || cell->m_wRow0 != row) return 0;
    }
    return 1;
}

esCell* esTable::GetFirstCell(int row) const
{
    if (row < 0 || row >= m_wRows) return nullptr;
    EnsureGrid();
    for (int c = 0; c < m_wCols;)
    {
        esCell* cell = GetGUCell(c, row);
        if (!cell) return nullptr;
        if (cell->m_wRow0 == row) return cell;
        c = std::max<int>(cell->m_wCol1, c + 1);
    }
    return nullptr;
}

void esTable::GetCellColAndRow(int x, int y, int& col, int& row) const
{
    col = 0;
    if (m_wCols && x > GetColPos(0))
    {
        if (x >= GetColPos(m_wCols)) col = m_wCols - 1;
        else
            for (int i = 0; i < m_wCols; i++)
                if (GetColPos(i) <= x && x < GetColPos(i + 1)) col = i;
    }
    row = 0;
    if (!m_wRows || y <= GetRowPos(0)) return;
    if (y >= GetRowPos(m_wRows))
    {
        row = m_wRows - 1;
        return;
    }
    row = GetStartRow(y);
    if (row >= m_wRows) row = m_wRows - 1;
}

int esTable::CheckTableIntegrity(int width, const std::vector<int>& widths, const std::vector<int>& heights)
{
    if (!m_pFirstCell) return 0;
    int lastCol = 0, lastRow = 0;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        lastCol = std::max<int>(lastCol, cell->m_wCol1);
        lastRow = std::max<int>(lastRow, cell->m_wRow1);
    }
    std::vector<char> colStarts((size_t)lastCol + 1, 0), rowStarts((size_t)lastRow + 1, 0);
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        colStarts[cell->m_wCol0] = 1;
        rowStarts[cell->m_wRow0] = 1;
    }
    // A line where no cell starts joins the next one that has a start.
    auto renumber = [](const std::vector<char>& starts) {
        std::vector<WORD> map(starts.size());
        WORD marked = 0;
        for (size_t k = 0; k < starts.size(); k++)
        {
            map[k] = marked;
            if (starts[k]) marked++;
        }
        return std::make_pair(map, marked);
    };
    auto [colMap, cols] = renumber(colStarts);
    auto [rowMap, rows] = renumber(rowStarts);
    if (!cols || !rows) return 0;
    const bool renumbered = cols != m_wCols || rows != m_wRows;
    if (renumbered)
    {
        ChangCols(colMap);
        ChangRows(rowMap);
        m_wCols = cols;
        m_wRows = rows;
    }
    std::vector<int> given = widths;
    long long sum = 0;
    for (int w : given) sum += w;
    if (width > 0 && sum != 0 && sum != width)
        for (int& w : given) w = (int)((double)w * width / (double)sum);
    // A merged column is as wide as the columns it took together, so the total stays; a merged
    // row as high as its rows. Columns no given size reaches take the default.
    auto fit = [&](const std::vector<int>& sizes, const std::vector<WORD>& map, int count, int fallback) {
        std::vector<int> out((size_t)count, fallback);
        std::vector<char> set((size_t)count, 0);
        for (size_t k = 0; k < sizes.size(); k++)
        {
            int at = (int)k;
            if (renumbered)
            {
                if (k >= map.size()) break;
                at = std::min<int>(map[k], count - 1);
            }
            if (at >= count) break;
            out[(size_t)at] = set[(size_t)at] ? out[(size_t)at] + sizes[k] : sizes[k];
            set[(size_t)at] = 1;
        }
        return out;
    };
    m_colWidths = fit(given, colMap, m_wCols, 800);
    m_rowHeights = fit(heights, rowMap, m_wRows, 0);
    FitGeometry();
    // Every position no cell covers gets an empty cell of its own.
    std::vector<char> covered((size_t)m_wCols * m_wRows, 0);
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        for (int r = cell->m_wRow0; r < std::min<int>(cell->m_wRow1, m_wRows); r++)
            for (int c = cell->m_wCol0; c < std::min<int>(cell->m_wCol1, m_wCols); c++) covered[(size_t)r * m_wCols + c] = 1;
    for (int r = 0; r < m_wRows; r++)
        for (int c = 0; c < m_wCols; c++)
        {
            if (covered[(size_t)r * m_wCols + c]) continue;
            esCell* cell = NewCell();
            cell->m_wCol0 = (WORD)c;
            cell->m_wCol1 = (WORD)(c + 1);
            cell->m_wRow0 = (WORD)r;
            cell->m_wRow1 = (WORD)(r + 1);
            cell->Append(new esPara());
            Insert(cell, GetLastCell(), 1);
        }
    ResetGUArray(1);
    return 1;
}

void esTable::SetRowSaveFromPos()
{
    m_rowHeights.resize(m_wRows, 0);
    for (int i = 0; i < m_wRows; i++) m_rowHeights[(size_t)i] = GetRowPos(i + 1) - GetRowPos(i);
}

void esTable::TightenTableHeight(const eCellRange& range)
{
    int c1, c2, r1, r2;
    if (!BlockOf(this, &range, c1, c2, r1, r2)) return;
    r2 = std::min<int>(r2, m_wRows);
    int first = -1, last = -1;
    for (int r = r1; r < r2; r++)
        if (GetRowHeight(r))
        {
            if (first < 0) first = r;
            last = r;
        }
    if (first < 0) return;
    std::vector<int> old;
    for (int r = first; r <= last; r++) old.push_back(GetRowHeight(r));
    RecordRun(this, ES_UNDO_TABLE_ROW_HEIGHTS, first, old);
    for (int r = first; r <= last; r++) SetRowHeight(r, 0);
    SetModifiedFlags(0);
}

int esTable::EqualizeCellSize(const eCellRange* range, int rows)
{
    int c1, c2, r1, r2;
    if (!BlockOf(this, range, c1, c2, r1, r2)) return 0;
    const int first = rows ? r1 : c1;
    const int end = rows ? std::min<int>(r2, m_wRows) : std::min<int>(c2, m_wCols);
    if (end - first < 2) return 0;
    std::vector<int>& sizes = rows ? m_rowHeights : m_colWidths;
    sizes.resize(rows ? m_wRows : m_wCols, rows ? 0 : GetMinColWidth());
    int common;
    if (rows)
        common = (GetRowPos(end) - GetRowPos(first)) / (end - first);
    else
    {
        long long sum = 0;
        for (int i = first; i < end; i++) sum += sizes[(size_t)i];
        common = (int)(sum / (end - first));
    }
    std::vector<int> old(sizes.begin() + first, sizes.begin() + end);
    if (std::all_of(old.begin(), old.end(), [common](int v) { return v == common; })) return 0;
    RecordRun(this, rows ? ES_UNDO_TABLE_ROW_HEIGHTS : ES_UNDO_TABLE_COL_WIDTHS, first, old);
    std::fill(sizes.begin() + first, sizes.begin() + end, common);
    SetModifiedFlags(0);
    return 1;
}

void esTable::SetTableLine(const eCellRange* range, esCellSheet* sheet, DWORD edges, BYTE kind, BYTE width, DWORD colour)
{
    int c1, c2, r1, r2;
    if (!sheet || !BlockOf(this, range, c1, c2, r1, r2)) return;
    EnsureGrid();
    const int spaced = m_wCellSpacing != 0;
    const int top = r1 ? r1 - 1 : r1;
    const int bottom = r2 == m_wRows ? r2 - 1 : r2;
    esUndo* undo = esObject::GetUndo();
    for (int r = top; r <= bottom && r < m_wRows; r++)
        for (int c = 0; c < m_wCols; c++)
        {
            esCell* cell = GetGUCell(c, r);
            // Each cell once, at its top-left position.
            if (!cell || cell->m_wCol0 != c || cell->m_wRow0 != r) continue;
            const int a = cell->m_wCol0, b = cell->m_wCol1, y0 = cell->m_wRow0, y1 = cell->m_wRow1;
            const bool inRows = y0 >= r1 && y0 < r2;
            DWORD mask = 0;
            if (edges & 0x300)
            {
                if (inRows && a < c2 && b > c1) mask = (edges & 0x100) ? 16 : 32;
            }
            else
            {
                if (inRows)
                {
                    if (a == c1 && (edges & 0x8)) mask |= 1;
                    if (b == c1 && (edges & 0x8) && !spaced) mask |= 4;
                    if (a > c1 && a < c2 && (edges & 0x10)) mask |= 1;
                    if (b == c2 && (edges & 0x2)) mask |= 4;
                    if (a == c2 && (edges & 0x2) && !spaced) mask |= 1;
                    if (b > c1 && b < c2 && (edges & 0x10)) mask |= 4;
                }
                if (a >= c1 && b <= c2)
                {
                    if (y0 == r1 && (edges & 0x4)) mask |= 2;
                    if (y1 == r1 && (edges & 0x4) && !spaced) mask |= 8;
                    if (y0 > r1 && y0 < r2 && (edges & 0x20)) mask |= 2;
                    if (y1 == r2 && (edges & 0x1)) mask |= 8;
                    if (y0 == r2 && (edges & 0x1) && !spaced) mask |= 2;
                    if (y1 > r1 && y1 < r2 && (edges & 0x20)) mask |= 8;
                }
            }
            if (!mask) continue;
            const WORD style = sheet->ModifyStyle(cell->m_wStyle, mask, kind, width, colour);
            if (style == cell->m_wStyle) continue;
            if (undo) undo->Rec_UShort(cell, ES_UNDO_CELL_STYLE, cell->m_wStyle);
            cell->m_wStyle = style;
            cell->SetModifiedFlags(0);
        }
}

WORD esTable::SetRoles(esSelCell* item, esTextLine* caretLine, esStyleSheet* sheet, const WCHAR* name)
{
    if (item)
    {
        if (!item->GetFirstCell() || item->GetFirstCell()->GetParent() != this) return 0;
        if (!name) return 6;
        const bool one = item->GetFirstCell() == item->GetLastCell();
        int counter = 0;
        item->EnumParaBoxs([&](esParaBox* box) {
            if (one)
            {
                box->SetRole(sheet, name);
                return 0;
            }
            // The name followed by the cell's number in the selection.
            zwstr numbered(name);
            const std::string digits = std::to_string(++counter);
            for (char d : digits) numbered += (WCHAR)d;
            box->SetRole(sheet, numbered);
            return 0;
        });
        return 6;
    }
    esCell* cell = caretLine ? caretLine->GetOwnCell() : nullptr;
    if (!cell || cell->GetParent() != this) return 0;
    if (name) cell->SetRole(sheet, name);
    return 6;
}
