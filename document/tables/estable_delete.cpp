// Deleting a selection of table cells: clearing the selected text of a table in table mode, and
// the merging deletion of a page table out of table mode, which removes the cells it empties and
// the grid lines no cell uses afterwards.
//
// A structural deletion is undone as one piece: the table's grid (cells, spans, text, widths,
// heights and edges) is recorded before the first change, and undo gives the table back exactly
// as it was. The records the text deletions add after it are undone first and then overwritten
// by the snapshot; the history stays open throughout, so that every destroyed object leaves the
// history's table of identifiers.
#include <algorithm>
#include <vector>
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/edit/escellsel.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/estextline.h"

namespace
{
// The cells of the grid positions, row by row; a position whose cell left the grid is null.
class CellGrid
{
public:
    CellGrid(esCell* first, int cols, int rows) : m_nCols(cols), m_nRows(rows), m_cells((size_t)cols * rows, nullptr)
    {
        for (esCell* cell = first; cell; cell = cell->m_pNext) Put(cell, cell);
    }
    esCell* At(int col, int row) const
    {
        if (col < 0 || row < 0 || col >= m_nCols || row >= m_nRows) return nullptr;
        return m_cells[(size_t)row * m_nCols + col];
    }
    // Writes to into every position of cell's rectangle.
    void Put(const esCell* cell, esCell* to) { Fill(cell->m_wCol0, cell->m_wCol1, cell->m_wRow0, cell->m_wRow1, to); }
    void Fill(int c0, int c1, int r0, int r1, esCell* to)
    {
        for (int r = std::max(r0, 0); r < std::min(r1, m_nRows); ++r)
            for (int c = std::max(c0, 0); c < std::min(c1, m_nCols); ++c) m_cells[(size_t)r * m_nCols + c] = to;
    }
    // Drops every entry that names cell (before it is destroyed).
    void Forget(const esCell* cell)
    {
        for (esCell*& entry : m_cells)
            if (entry == cell) entry = nullptr;
    }
    int IsFree(int c0, int c1, int r0, int r1) const
    {
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c)
                if (At(c, r)) return 0;
        return 1;
    }
    // The first entry inside the rectangle, row by row and left to right.
    esCell* FirstIn(const esCell* cell) const
    {
        for (int r = cell->m_wRow0; r < cell->m_wRow1; ++r)
            for (int c = cell->m_wCol0; c < cell->m_wCol1; ++c)
                if (esCell* found = At(c, r)) return found;
        return nullptr;
    }
    // Grows the cell into free strips beside it: left, right, up, down.
    void ExpandSpace(esCell* cell)
    {
        while (cell->m_wCol0 > 0 && IsFree(cell->m_wCol0 - 1, cell->m_wCol0, cell->m_wRow0, cell->m_wRow1))
        {
            --cell->m_wCol0;
            Put(cell, cell);
        }
        while (cell->m_wCol1 < m_nCols && IsFree(cell->m_wCol1, cell->m_wCol1 + 1, cell->m_wRow0, cell->m_wRow1))
        {
            ++cell->m_wCol1;
            Put(cell, cell);
        }
        while (cell->m_wRow0 > 0 && IsFree(cell->m_wCol0, cell->m_wCol1, cell->m_wRow0 - 1, cell->m_wRow0))
        {
            --cell->m_wRow0;
            Put(cell, cell);
        }
        while (cell->m_wRow1 < m_nRows && IsFree(cell->m_wCol0, cell->m_wCol1, cell->m_wRow1, cell->m_wRow1 + 1))
        {
            ++cell->m_wRow1;
            Put(cell, cell);
        }
    }

private:
    int m_nCols;
    int m_nRows;
    std::vector<esCell*> m_cells;
};

// The cells from first to last along the chain.
std::vector<esCell*> CellsBetween(esCell* first, esCell* last)
{
    std::vector<esCell*> cells;
    for (esCell* cell = first; cell; cell = cell->m_pNext)
    {
        cells.push_back(cell);
        if (cell == last) break;
    }
    return cells;
}

// The selected part of a cell: its containment (0 when not selected) and the range. A whole
// cell counts as selected even when it holds no text.
UINT PartOf(const eCellRange& range, esCell* cell, eRange& part)
{
    return range.GetSelRange(cell, part);
}

int IsPartial(UINT contain)
{
    return (contain & (ES_CR_START | ES_CR_END)) ? 1 : 0;
}
} // namespace

int esCell::Clear(int force)
{
    esTextLine* first = GetFirst();
    if (!force && first && first == GetLast() && !first->length()) return 0;
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_Add(new esUnReset(this));
    if (!first)
        AddLines(1);
    else
    {
        while (esTextLine* extra = first->m_pNext)
        {
            DetachLines(extra, extra);
            delete extra;
        }
        first->ClearAllContent(1);
    }
    SetModifiedFlags(0);
    return 1;
}

esCell* esTable::OnDelete(esStyleSheet* sheet, const eCellRange& range, esCaret* caret)
{
    if (range.GetTable() != this || !range.GetFirstCell() || !range.GetLastCell()) return nullptr;
    esCell* result = IsTableMode() ? ClearSel(sheet, range, caret) : DeleteSel(sheet, range, caret);
    SetModifiedFlags(0);
    return result;
}

esCell* esTable::ClearSel(esStyleSheet* sheet, const eCellRange& range, esCaret* caret)
{
    esCell* first = range.GetFirstCell();
    esCell* last = range.GetLastCell();
    if (first == last)
    {
        eRange part;
        if (PartOf(range, first, part) && !part.IsEmpty()) first->DeleteSel(sheet, part, caret, 0);
        return first;
    }
    // Backwards, so that no deletion moves the positions of cells still to come.
    std::vector<esCell*> cells = CellsBetween(first, last);
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
    {
        eRange part;
        const UINT contain = PartOf(range, *it, part);
        if (!contain) continue;
        if (IsPartial(contain))
        {
            if (!part.IsEmpty()) (*it)->DeleteSel(sheet, part, nullptr, 0);
        }
        else
            (*it)->Clear(1);
    }
    if (caret && caret->Owner())
    {
        esCell* at = esCellOf(this, *caret);
        if (at == last)
            caret->ResetEx(ePos(last->GetFirst(), 0, ES_TRIM_BEFORE));
        else if (at)
            caret->ResetEx(ePos(first->GetLast(), first->GetLast()->length(), ES_TRIM_NORMAL));
    }
    return first;
}

void esTable::RemoveCell(esCell* cell)
{
    if (cell->m_pBack) cell->m_pBack->m_pNext = cell->m_pNext;
    else m_pFirstCell = cell->m_pNext;
    if (cell->m_pNext) cell->m_pNext->m_pBack = cell->m_pBack;
    cell->m_pNext = cell->m_pBack = nullptr;
    delete cell;
}

void esTable::SortCellList()
{
    std::vector<esCell*> cells;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) cells.push_back(cell);
    std::stable_sort(cells.begin(), cells.end(), [](const esCell* a, const esCell* b) { return Compre(a, b) < 0; });
    esCell* back = nullptr;
    m_pFirstCell = cells.empty() ? nullptr : cells.front();
    for (esCell* cell : cells)
    {
        cell->m_pBack = back;
        if (back) back->m_pNext = cell;
        back = cell;
    }
    if (back) back->m_pNext = nullptr;
}

void esTable::CompactGrid()
{
    FitGeometry();
    auto used = [this](int edge, bool columns) {
        for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        {
            const int a = columns ? cell->m_wCol0 : cell->m_wRow0;
            const int b = columns ? cell->m_wCol1 : cell->m_wRow1;
            if (a == edge || b == edge) return true;
        }
        return false;
    };
    // From the far end, so that the lines still to test keep their numbers.
    for (int i = m_wCols - 1; i >= 1; --i)
    {
        if (used(i, true)) continue;
        m_colWidths[(size_t)i - 1] += m_colWidths[(size_t)i];
        m_colWidths.erase(m_colWidths.begin() + i);
        m_colPos.erase(m_colPos.begin() + i);
        for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        {
            if (cell->m_wCol0 > i) --cell->m_wCol0;
            if (cell->m_wCol1 > i) --cell->m_wCol1;
        }
        --m_wCols;
    }
    for (int i = m_wRows - 1; i >= 1; --i)
    {
        if (used(i, false)) continue;
        // Two fixed heights add up; an automatic one keeps the joined row automatic.
        const int a = m_rowHeights[(size_t)i - 1], b = m_rowHeights[(size_t)i];
        m_rowHeights[(size_t)i - 1] = a > 0 && b > 0 ? a + b : 0;
        m_rowHeights.erase(m_rowHeights.begin() + i);
        m_rowPos.erase(m_rowPos.begin() + i);
        for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        {
            if (cell->m_wRow0 > i) --cell->m_wRow0;
            if (cell->m_wRow1 > i) --cell->m_wRow1;
        }
        --m_wRows;
    }
}

esCell* esTable::DeleteSel(esStyleSheet* sheet, const eCellRange& range, esCaret* caret)
{
    esCell* first = range.GetFirstCell();
    esCell* last = range.GetLastCell();
    esCell* caretCell = caret && caret->Owner() ? esCellOf(this, *caret) : nullptr;
    if (!caretCell) caret = nullptr;
    if (first == last)
    {
        eRange part;
        if (!PartOf(range, first, part) || part.IsEmpty()) return nullptr;
        first->DeleteSel(sheet, part, caretCell == first ? caret : nullptr, 0);
        return first;
    }

    RecordGrid();
    int col1, col2, row1, row2;
    range.GetCRRange(col1, col2, row1, row2);
    const std::vector<esCell*> cells = CellsBetween(first, last);

    if (range.IsRectSel())
    {
        eRange firstPart, lastPart;
        const UINT firstContain = PartOf(range, first, firstPart);
        const UINT lastContain = PartOf(range, last, lastPart);
        const ePos start = (firstContain & ES_CR_START) ? firstPart.pos1() : first->begin();
        const ePos end = (lastContain & ES_CR_END) ? lastPart.pos2() : last->end();
        for (esCell* cell : cells)
        {
            if (cell == first || cell == last || !range.IsSelected(cell)) continue;
            if (caretCell == cell)
            {
                caret->ResetEx(start);
                caretCell = first;
            }
            RemoveCell(cell);
        }
        // The last cell's lines follow the first cell's; the text between the two ends goes.
        if (esTextLine* moved = last->GetFirst())
        {
            esTextLine* tail = last->GetLast();
            last->DetachLines(moved, tail);
            first->InsertTextLines(first->GetLast(), moved, tail, 1);
            UINT order = 0;
            for (esTextLine* line = first->GetFirst(); line; line = line->m_pNext) line->m_nOrder = order++;
        }
        if (caretCell == last) caretCell = first;
        RemoveCell(last);
        const eRange between(start, end);
        if (between.IsCotainConent()) first->DeleteSel(sheet, between, caretCell == first ? caret : nullptr, 0);
        // A box of plain lines may have lost them all; every cell keeps one.
        if (!first->GetFirst()) first->AddLines(1);
        if (m_wCols == 1)
        {
            // One column: the first cell keeps one row, the rows after the block move up.
            const int gone = row2 - row1 - 1;
            if (gone > 0)
            {
                FitGeometry();
                m_rowHeights.erase(m_rowHeights.begin() + row1, m_rowHeights.begin() + row2 - 1);
                m_rowPos.erase(m_rowPos.begin() + row1 + 1, m_rowPos.begin() + row2);
                for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
                    if (cell->m_wRow0 >= row2)
                    {
                        cell->m_wRow0 = (WORD)(cell->m_wRow0 - gone);
                        cell->m_wRow1 = (WORD)(cell->m_wRow1 - gone);
                    }
                m_wRows = (WORD)(m_wRows - gone);
            }
            first->m_wRow1 = (WORD)(first->m_wRow0 + 1);
        }
        else
        {
            first->m_wCol1 = (WORD)col2;
            first->m_wRow1 = (WORD)row2;
            CompactGrid();
        }
        SortCellList();
        first->SetModifiedFlags(0);
        return first;
    }

    // A reading-order selection: partly selected cells lose their selected text, whole cells
    // leave the grid, and what is left grows over the hole.
    CellGrid grid(m_pFirstCell, m_wCols, m_wRows);
    esCell* kept = nullptr;
    int band1 = row1, band2 = row2;
    if (caretCell && !range.IsSelected(caretCell)) caretCell = nullptr, caret = nullptr;
    for (esCell* cell : cells)
    {
        eRange part;
        const UINT contain = PartOf(range, cell, part);
        if (!contain) continue;
        if (IsPartial(contain))
        {
            if (part.IsEmpty()) continue;
            cell->DeleteSel(sheet, part, caretCell == cell ? caret : nullptr, 0);
            kept = cell;
        }
        else
        {
            grid.Put(cell, nullptr);
            band1 = std::min<int>(band1, cell->m_wRow0);
            band2 = std::max<int>(band2, cell->m_wRow1);
        }
    }
    // Cells reaching into the block from above end where it begins.
    for (int c = 0; c < m_wCols; ++c)
    {
        esCell* cell = grid.At(c, row1);
        if (!cell || cell == kept || cell->m_wRow0 >= row1 || cell->m_wRow1 >= row2) continue;
        grid.Fill(cell->m_wCol0, cell->m_wCol1, row1, cell->m_wRow1, nullptr);
        cell->m_wRow1 = (WORD)row1;
    }
    if (kept) grid.ExpandSpace(kept);
    esCell* before = first->m_pBack;
    for (esCell* cell : cells)
    {
        esCell* found = grid.FirstIn(cell);
        if (found == cell) continue;
        if (found)
        {
            // Its area went to another cell. The caret, when it lay here, follows below.
            grid.Forget(cell);
            RemoveCell(cell);
            continue;
        }
        cell->Clear(1);
        if (!kept) kept = cell;
        if (caretCell == cell) caret->ResetEx(cell->begin());
        grid.Put(cell, cell);
        grid.ExpandSpace(cell);
    }
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        if (!cell->GetFirst()) cell->AddLines(1);
    if (caret && kept && caretCell != kept)
        caret->ResetEx(ePos(kept->GetLast(), kept->GetLast()->length(), ES_TRIM_NORMAL));
    for (esCell* cell = before ? before : m_pFirstCell; cell; cell = cell->m_pNext)
    {
        if (cell->m_wRow1 >= band1) grid.ExpandSpace(cell);
        if (cell->m_wRow0 >= band2) break;
    }
    CompactGrid();
    SortCellList();
    return kept;
}
