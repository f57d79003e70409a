// Deleting from a table: the delete command with its shift modes, whole rows and columns, the
// whole table's content, the stored sizes of removed rows and columns, and a selection's
// deletion: clearing the selected text of a table in table mode, and the merging deletion of a
// page table out of table mode, which removes the cells it empties and the grid lines no cell
// uses afterwards.
//
// Every change writes its own undo record (cells deleted and cleared, places, shifts, sizes, the
// grid lines' renumbering) and the edit closes with a marker whose undo has the grid rebuilt.
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/text/escaret.h"
#include "document/tables/escellrange.h"
#include "document/tables/esgridlines.h"
#include "document/tables/estable.h"
#include "document/tables/estable_records.h"
#include "document/text/erange.h"
#include "document/text/estextline.h"

namespace
{


// The cells from first to last along the chain.
std::vector<esCell*> CellsBetween(esCell* first, esCell* last)
{
    // Both ends are included, and a null first gives an empty list. Should last not follow first,
    // the walk runs to the end of the chain. The list is a snapshot, so callers can delete cells
    // while they go through it.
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

// Tells a cell in which the selection starts or ends from one it covers whole. The callers cut
// text out of the former and clear or remove the latter.
int IsPartial(UINT contain)
{
    return (contain & (ES_CR_START | ES_CR_END)) ? 1 : 0;
}
} // namespace

// Reduces the cell to one empty line and returns 1. Without force, a cell that already is one
// empty line is left alone and 0 comes back, with no undo record written; DeleteAllCells depends
// on that difference.
int esCell::Clear(int force)
{
    esTextLine* first = GetFirst();
    if (!force && first && first == GetLast() && !first->length()) return 0;
    // The record has to be made before the lines and the cell's ends change, because undo restores
    // the cell from it.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_Add(new esUnReset(this));
    if (!first)
        AddLines(1);
    else
    {
        // Each pass takes the line right behind the first, so detaching it is what moves the loop
        // on. The first line itself stays and is emptied below.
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

// Unlinks and destroys a cell without an undo record and without touching the grid, unlike
// DeleteCell. Without a back neighbour the cell is the head, so the table's own pointer moves on.
void esTable::RemoveCell(esCell* cell)
{
    if (cell->m_pBack) cell->m_pBack->m_pNext = cell->m_pNext;
    else m_pFirstCell = cell->m_pNext;
    if (cell->m_pNext) cell->m_pNext->m_pBack = cell->m_pBack;
    cell->m_pNext = cell->m_pBack = nullptr;
    delete cell;
}

// The recorded way to delete a cell. The cell also leaves the chain, which the loops over
// first->m_pNext need in order to end; a caller walking the chain must read m_pNext before
// calling.
void esTable::DeleteCell(esCell* cell)
{
    // The grid must not keep a destroyed cell.
    for (esCell*& entry : m_guArray)
        if (entry == cell) entry = nullptr;
    // The undo information is taken while the cell still exists and has its neighbours, so it must
    // precede the deletion.
    cell->SetUnDelInfo();
    cell->DeleteSlef(0, 0);
}

// Rebuilds the chain in the order given by Compre. Cells that compare equal keep their relative
// order, and the cell objects stay where they are, so pointers to them remain valid.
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
    // The cell now last may still point to one that has moved ahead of it; without this the chain
    // would run in a circle.
    if (back) back->m_pNext = nullptr;
}

// ---------------------------------------------------------------- stored sizes

void esTable::DeleteSizeSaves(int rows, int first, int end, esUndo* undo)
{
    // The range is half-open, first up to but not including end, and a range that is empty or out
    // of bounds changes nothing. The row or column count must still be the old one here, since the
    // size of the tail is worked out from it.
    const int n = rows ? m_wRows : m_wCols;
    if (first < 0 || end > n || first >= end) return;
    if (undo)
    {
        // The undo block holds the start, the number of sizes behind the gap, then each removed
        // size. Removing rows 2 to 4 of 6 gives 4 + 4 * 2 = 12 bytes: the words 2 and 2, then the
        // heights of rows 2 and 3.
        const int removed = end - first;
        auto* block = static_cast<BYTE*>(std::malloc(4 + 4 * (size_t)removed));
        if (!block) zApiThrowMemoryException();
        establerec::PutWord(block, (WORD)first);
        establerec::PutWord(block + 2, (WORD)(n - end));
        for (int i = 0; i < removed; i++)
            establerec::PutInt(block + 4 + 4 * i, rows ? GetRowHeight(first + i) : GetColWidth(first + i));
        undo->Rec_Data(this, rows ? ES_UNDO_GRID_HEIGHTS : ES_UNDO_GRID_WIDTHS, block, 4 + 4 * removed);
    }
    // Keeps the first sizes in front and n - end at the back, with an empty list between them.
    // This happens with or without undo.
    ReplaceSizes(rows, first, n - end, {});
}

void esTable::DeleteRowSaves(int first, int end, esUndo* undo)
{
    DeleteSizeSaves(1, first, end, undo);
}

void esTable::DeleteColSaves(int first, int end, esUndo* undo)
{
    DeleteSizeSaves(0, first, end, undo);
}

// ---------------------------------------------------------------- the delete command

namespace
{
// Which shifts the neighbours of a block allow (see DoDeleteCells).
int ShiftMask(const esTable& table, int c1, int c2, int r1, int r2)
{
    // A block that is not a clean rectangle allows no shift at all. Otherwise 0x10000 is set, and
    // each side adds two bits, one for each corner where the neighbour's edge lines up with the
    // block's.
    if (!table.IsRectSel(c1, c2, r1, r2)) return 0;
    int mask = 0x10000;
    auto at = [&](int c, int r) { return table.GetGUCell(c, r); };
    const int cols = table.GetColCount(), rows = table.GetRowCount();
    // Both bits of a side together mean that no neighbour there sticks out past the block. For
    // columns 1 to 3, a cell above that starts at 1 gives 0x1 and one that ends at 3 gives 0x2; a
    // cell above covering columns 0 to 2 leaves 0x1 unset.
    if (r1 > 0)
    {
        if (const esCell* cell = at(c1, r1 - 1); cell && cell->m_wCol0 == c1) mask |= 0x1;
        if (const esCell* cell = at(c2 - 1, r1 - 1); cell && cell->m_wCol1 == c2) mask |= 0x2;
    }
    if (r2 < rows)
    {
        if (const esCell* cell = at(c1, r2); cell && cell->m_wCol0 == c1) mask |= 0x10;
        if (const esCell* cell = at(c2 - 1, r2); cell && cell->m_wCol1 == c2) mask |= 0x20;
    }
    if (c1 > 0)
    {
        if (const esCell* cell = at(c1 - 1, r1); cell && cell->m_wRow0 == r1) mask |= 0x100;
        if (const esCell* cell = at(c1 - 1, r2 - 1); cell && cell->m_wRow1 == r2) mask |= 0x200;
    }
    if (c2 < cols)
    {
        if (const esCell* cell = at(c2, r1); cell && cell->m_wRow0 == r1) mask |= 0x1000;
        if (const esCell* cell = at(c2, r2 - 1); cell && cell->m_wRow1 == r2) mask |= 0x2000;
    }
    return mask;
}

// Used after a deletion, when the caret's old cell may be gone. A missing caret, a missing cell or
// a cell without lines leaves the caret as it is.
void CaretToCell(esCaret* caret, esCell* cell)
{
    if (caret && cell && cell->GetFirst()) caret->ResetEx(ePos(cell->GetFirst(), 0, ES_TRIM_NORMAL));
}
} // namespace

// Mode -1 changes nothing and returns the mask of possible shifts. Otherwise 1 means done, 0 means
// the mode is unknown or the neighbours do not allow it, and -1 means the range belongs elsewhere,
// the table has no cells, or a data table would lose its whole content.
int esTable::DoDeleteCells(const eCellRange& range, int mode, esCaret* caret)
{
    if (range.GetTable() != this || !m_pFirstCell) return -1;
    int c1, c2, r1, r2;
    range.GetCRRange(c1, c2, r1, r2);
    EnsureGrid();
    const int mask = c1 < c2 && r1 < r2 ? ShiftMask(*this, c1, c2, r1, r2) : 0;
    if (mode == -1) return mask;
    if (mode == 0 && m_wType == ES_TYPE_DATA_TABLE) return -1;
    // Modes beyond the six have no meaning: nothing is done and nothing recorded.
    if (mode < 0 || mode > 6) return 0;
    const bool whole = c1 == 0 && c2 == m_wCols && r1 == 0 && r2 == m_wRows;
    // A block covering the whole table has no neighbours, so its mask is just 0x10000 and any mode
    // turns into clearing everything. Taking all rows or all columns does the same, as DeleteBand
    // refuses a full band.
    if (mask == 0x10000 && whole) mode = 0;
    if (mode == 5 && r1 == 0 && r2 == m_wRows) mode = 0;
    if (mode == 6 && c1 == 0 && c2 == m_wCols) mode = 0;
    // Tested again because modes 1 to 6 may have become 0 just above.
    if (mode == 0 && m_wType == ES_TYPE_DATA_TABLE) return -1;
    // Indexed by mode: both bits of the side that is to fill the hole must be set. Mode 3 needs
    // 0x300, so a mask of 0x10100 is refused.
    static const int kNeeds[] = {0, 0x3, 0x30, 0x300, 0x3000};
    if (mode >= 1 && mode <= 4 && (mask & kNeeds[mode]) != kNeeds[mode]) return 0;
    switch (mode)
    {
    case 0:
        // A lone cell is cleared in place. The grid does not change, so this path returns before
        // the closing marker.
        if (!m_pFirstCell->m_pNext)
        {
            m_pFirstCell->Clear(0);
            CaretToCell(caret, m_pFirstCell);
            return 1;
        }
        DeleteAllCells();
        CaretToCell(caret, m_pFirstCell);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        CaretToCell(caret, DeleteCells(mode - 1, c1, c2, r1, r2));
        break;
    case 5:
        DeleteRows((WORD)r1, (WORD)r2);
        // The rows behind the band have moved up to r1. When the band was at the bottom there are
        // none, and the last remaining row is used instead.
        CaretToCell(caret, GetGUCell(0, std::min<int>(r1, m_wRows - 1)));
        break;
    case 6:
        DeleteCols(c1, c2);
        CaretToCell(caret, GetGUCell(std::min<int>(c1, m_wCols - 1), 0));
        break;
    default:
        break;
    }
    RecordMarker(ES_UNDO_TABLE_REGRID);
    return 1;
}

// Removes the block and stretches the neighbours on one side over the hole: shift 0 takes those
// above, 1 below, 2 left, 3 right. The neighbours must line up with the block, which DoDeleteCells
// checks through the mask. The neighbour at the block's first row or column is returned for the
// caret.
esCell* esTable::DeleteCells(int shift, int c1, int c2, int r1, int r2)
{
    EnsureGrid();
    esCell* returned = shift == 0 ? GetGUCell(c1, r1 - 1)
                       : shift == 1 ? GetGUCell(c1, r2)
                       : shift == 2 ? GetGUCell(c1 - 1, r1)
                                    : GetGUCell(c2, r1);
    // The band beside the hole, read before any cell goes.
    std::vector<esCell*> band;
    // A neighbour spanning several columns or rows shows up in several grid places; taking it
    // where it starts puts it in the band once.
    if (shift <= 1)
    {
        const int row = shift == 0 ? r1 - 1 : r2;
        for (int c = c1; c < c2; c++)
            if (esCell* cell = GetGUCell(c, row); cell && cell->m_wCol0 == c) band.push_back(cell);
    }
    else
    {
        const int col = shift == 2 ? c1 - 1 : c2;
        for (int r = r1; r < r2; r++)
            if (esCell* cell = GetGUCell(col, r); cell && cell->m_wRow0 == r) band.push_back(cell);
    }
    // The next cell is read before the current one can be destroyed. The walk meets cells beside
    // the block too, so each is checked for lying fully inside, and it stops at the first cell
    // starting at or below r2.
    for (esCell* cell = GetGUCell(c1, r1); cell && cell->m_wRow0 < r2;)
    {
        esCell* next = cell->m_pNext;
        if (cell->m_wRow1 <= r2 && cell->m_wCol0 >= c1 && cell->m_wCol1 <= c2 && cell->m_wRow0 >= r1) DeleteCell(cell);
        cell = next;
    }
    // In SetRow and SetCol, 1 sets the start and 2 the end. With rows 1 to 3 deleted and shift 0,
    // a cell above at rows 0 to 1 becomes 0 to 3.
    for (esCell* cell : band)
    {
        if (shift == 0) cell->SetRow(2, (WORD)r2);
        else if (shift == 1) cell->SetRow(1, (WORD)r1);
        else if (shift == 2) cell->SetCol(2, (WORD)c2);
        else cell->SetCol(1, (WORD)c1);
    }
    CompactLines(1, 1, 1);
    ResetGUArray(shift == 1);
    SetModifiedFlags(0);
    return returned;
}

void esTable::DeleteRows(WORD r1, WORD r2)
{
    DeleteBand(r1, r2, true);
}

void esTable::DeleteCols(int c1, int c2)
{
    DeleteBand(c1, c2, false);
}

// Removes the rows or columns from first up to end. An empty band and one covering the whole table
// are ignored, so at least one row or column remains. Cells inside go; cells that overlap it are
// kept but lose their text.
void esTable::DeleteBand(int first, int end, bool rows)
{
    if (first >= end || (first == 0 && end >= (rows ? m_wRows : m_wCols))) return;
    esUndo* undo = esObject::GetUndo();
    const auto start = [rows](const esCell* c) -> int { return rows ? c->m_wRow0 : c->m_wCol0; };
    const auto stop = [rows](const esCell* c) -> int { return rows ? c->m_wRow1 : c->m_wCol1; };
    const auto move = [rows](esCell* c, int which, int value)
    {
        if (rows)
            c->SetRow(which, (WORD)value);
        else
            c->SetCol(which, (WORD)value);
    };
    // DeleteCell takes cells out of the chain, so the loop runs over a copy.
    std::vector<esCell*> cells;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) cells.push_back(cell);
    for (esCell* cell : cells)
    {
        // Cells that merely touch the band at either edge are not affected.
        if (stop(cell) <= first || start(cell) >= end) continue;
        if (stop(cell) <= end)
        {
            if (start(cell) >= first) DeleteCell(cell);
            else
            {
                cell->Clear(0);
                move(cell, 2, first);
            }
            continue;
        }
        // It reaches past the band: it stays, without its text.
        cell->Clear(0);
        // With band 2 to 4, a cell at 3 to 6 now starts at 4, while one at 1 to 6 keeps its ends.
        // The shift below then makes them 2 to 4 and 1 to 4.
        if (start(cell) >= first) move(cell, 1, end);
    }
    if (rows)
    {
        // By now no cell starts or ends strictly inside the band, so everything from end onwards
        // can move back by its width without cells overlapping.
        OffsetRows(end, -(end - first), undo);
        DeleteRowSaves(first, end, undo);
        if (m_wCols > 1) CompactLines(1, 1, 0);
    }
    else
    {
        OffsetCols(end, -(end - first), undo);
        DeleteColSaves(first, end, undo);
        CompactLines(1, 0, 1);
    }
    ResetGUArray(rows ? 1 : 0);
    SetModifiedFlags(0);
}

// Keeps the first cell, emptied and spread over the whole grid, and deletes the others. The inner
// grid lines then bound no cell and are left to CompactLines.
void esTable::DeleteAllCells()
{
    esCell* first = m_pFirstCell;
    if (!first) return;
    if (first->Clear(0))
    {
        // The reset record of the clearing restores the ends.
        first->m_wCol1 = m_wCols;
        first->m_wRow1 = m_wRows;
    }
    else
    {
        // Clear had nothing to do and wrote no record, so the new ends go through the setters.
        first->SetRow(2, m_wRows);
        first->SetCol(2, m_wCols);
    }
    while (esCell* other = first->m_pNext) DeleteCell(other);
    CompactLines(1, 1, 1);
    ResetGUArray(0);
    SetModifiedFlags(0);
}

// Shrinks the table to a single empty cell of one row and one column. Unlike DeleteAllCells it
// drops the stored sizes from index 1 on, so the first column's width and the first row's height
// are the ones that stay.
void esTable::SetEmpty()
{
    esCell* first = m_pFirstCell;
    if (!first) return;
    first->Clear(0);
    first->SetCol(2, 1);
    first->SetRow(2, 1);
    if (first->m_pNext)
    {
        esUndo* undo = esObject::GetUndo();
        while (esCell* other = first->m_pNext) DeleteCell(other);
        if (m_wCols > 1) DeleteColSaves(1, m_wCols, undo);
        if (m_wRows > 1) DeleteRowSaves(1, m_wRows, undo);
        ResetGUArray(0);
        RecordMarker(ES_UNDO_TABLE_FREEGRID);
    }
    first->SetModifiedFlags(0);
}

// ---------------------------------------------------------------- deleting a selection

esCell* esTable::OnDelete(esStyleSheet* sheet, const eCellRange& range, esCaret* caret)
{
    // Null tells the caller that nothing was deleted. In table mode the cells all stay and lose
    // text; otherwise DeleteSel may merge or remove them, and the returned cell is the one that
    // was kept.
    if (range.GetTable() != this || !range.GetFirstCell() || !range.GetLastCell()) return nullptr;
    if (!IsTableMode()) return DeleteSel(sheet, range, caret);
    ClearSel(sheet, range, caret);
    SetModifiedFlags(0);
    return range.GetFirstCell();
}

esCell* esTable::ClearSel(esStyleSheet* sheet, const eCellRange& range, esCaret* caret)
{
    esCell* first = range.GetFirstCell();
    esCell* last = range.GetLastCell();
    if (first == last)
    {
        eRange part;
        // An empty part is skipped, but the cell is still returned.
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
        // The caret is not handed to these deletions; it is placed once, after the loop.
        if (IsPartial(contain))
        {
            if (!part.IsEmpty()) (*it)->DeleteSel(sheet, part, nullptr, 0);
        }
        else
            (*it)->Clear(1);
    }
    if (caret && caret->Owner())
    {
        // A caret in the last cell goes to that cell's start, one in another cell of this table
        // goes to the end of the first cell, and a caret outside the table stays.
        esCell* at = esCellOf(this, *caret);
        if (at == last)
            caret->ResetEx(ePos(last->GetFirst(), 0, ES_TRIM_BEFORE));
        else if (at)
            caret->ResetEx(ePos(first->GetLast(), first->GetLast()->length(), ES_TRIM_NORMAL));
    }
    return first;
}

namespace
{
// A cell that lost every line gets one back, recorded.
void KeepALine(esCell* cell)
{
    // Called after deletions that can take a cell's last line. The undo information is set on the
    // new line, so it has to follow AddLines.
    if (cell->GetFirst()) return;
    cell->AddLines(1);
    if (esObject::GetUndo() && cell->GetFirst()) cell->GetFirst()->SetUnAddInfo();
}
} // namespace

// Grows the cell over empty grid places, left, right, up and then down, one line at a time. A step
// needs the whole strip to be free, so the cell stays a rectangle, and each later direction is
// tested with the extent already gained.
void esTable::ExpandSpace(esCell* cell)
{
    auto free = [this](int c0, int c1, int r0, int r1) {
        for (int r = r0; r < r1; r++)
            for (int c = c0; c < c1; c++)
                if (GetGUCell(c, r)) return false;
        return true;
    };
    int c0 = cell->m_wCol0, c1 = cell->m_wCol1, r0 = cell->m_wRow0, r1 = cell->m_wRow1;
    while (c0 > 0 && free(c0 - 1, c0, r0, r1))
    {
        SetPtr(c0 - 1, c0, r0, r1, cell);
        --c0;
    }
    // The grid is filled step by step, but the cell's own edge is set once per side, after the
    // loop, and not at all if nothing was gained.
    if (c0 != cell->m_wCol0) cell->SetCol(1, (WORD)c0);
    while (c1 < m_wCols && free(c1, c1 + 1, r0, r1))
    {
        SetPtr(c1, c1 + 1, r0, r1, cell);
        ++c1;
    }
    if (c1 != cell->m_wCol1) cell->SetCol(2, (WORD)c1);
    while (r0 > 0 && free(c0, c1, r0 - 1, r0))
    {
        SetPtr(c0, c1, r0 - 1, r0, cell);
        --r0;
    }
    if (r0 != cell->m_wRow0) cell->SetRow(1, (WORD)r0);
    while (r1 < m_wRows && free(c0, c1, r1, r1 + 1))
    {
        SetPtr(c0, c1, r1, r1 + 1, cell);
        ++r1;
    }
    if (r1 != cell->m_wRow1) cell->SetRow(2, (WORD)r1);
}

esCell* esTable::DeleteSel(esStyleSheet* sheet, const eCellRange& range, esCaret* caret)
{
    esCell* first = range.GetFirstCell();
    esCell* last = range.GetLastCell();
    // A caret outside this table is dropped here, so nothing below moves it.
    esCell* caretCell = caret && caret->Owner() ? esCellOf(this, *caret) : nullptr;
    if (!caretCell) caret = nullptr;
    if (first == last)
    {
        eRange part;
        if (!PartOf(range, first, part) || part.IsEmpty()) return nullptr;
        first->DeleteSel(sheet, part, caretCell == first ? caret : nullptr, 0);
        return first;
    }

    esUndo* undo = esObject::GetUndo();
    int col1, col2, row1, row2;
    range.GetCRRange(col1, col2, row1, row2);
    const std::vector<esCell*> cells = CellsBetween(first, last);
    EnsureGrid();

    // For a rectangular block the first cell takes in the last cell's lines, the cells between are
    // deleted, and one deletion then removes the text from start to end. Text before the selection
    // in the first cell and after it in the last one survives.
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
            // The caret has to leave before its cell is destroyed.
            if (caretCell == cell)
            {
                caret->ResetEx(start);
                caretCell = first;
            }
            DeleteCell(cell);
        }
        // The last cell's paragraphs follow the first cell's; the text between the two ends goes.
        if (esTextLine* moved = last->GetFirst())
        {
            if (moved->isKindOf(esPara::ID()))
                static_cast<esPara*>(moved)->MoveAfterItemsTo(first, undo);
            else
            {
                esTextLine* tail = last->GetLast();
                last->DetachLines(moved, tail);
                first->InsertTextLines(first->GetLast(), moved, tail, 1);
            }
        }
        // The lines were moved, not copied, so a caret in them now lies in the first cell, and end
        // is still a valid position there.
        if (caretCell == last) caretCell = first;
        DeleteCell(last);
        const eRange between(start, end);
        if (between.IsCotainConent()) first->DeleteSel(sheet, between, caretCell == first ? caret : nullptr, 0);
        KeepALine(first);
        if (m_wCols == 1)
        {
            // One column: the first cell keeps one row, which takes the last row's height.
            OffsetRows(row2, row1 + 1 - row2, undo);
            // With rows 2 to 5 selected, the lines from 5 on move back by 2, the heights of rows 2
            // and 3 go, and row 4's height stays for the merged cell.
            DeleteRowSaves(row1, row2 - 1, undo);
            first->SetRow(2, (WORD)(first->m_wRow0 + 1));
        }
        else
        {
            first->SetCol(2, (WORD)col2);
            first->SetRow(2, (WORD)row2);
            CompactLines(0, 1, 1);
        }
        ResetGUArray(0);
        RecordMarker(ES_UNDO_TABLE_FREEGRID);
        first->SetModifiedFlags(0);
        return first;
    }

    // A reading-order selection: partly selected cells lose their selected text, whole cells
    // leave the grid, and what is left grows over the hole.
    esCell* kept = nullptr;
    // Rows touched by cells leaving the grid; a tall cell can widen them beyond the selection.
    // They limit the final growing pass.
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
            // The cell leaves the grid but stays in the chain; the second pass decides whether it
            // is deleted or put back empty.
            SetPtr(cell, nullptr);
            band1 = std::min<int>(band1, cell->m_wRow0);
            band2 = std::max<int>(band2, cell->m_wRow1);
        }
    }
    // Cells reaching into the block from above end where it begins.
    for (int c = 0; c < m_wCols; ++c)
    {
        esCell* cell = GetGUCell(c, row1);
        if (!cell || cell == kept || cell->m_wRow0 >= row1 || cell->m_wRow1 >= row2) continue;
        // For a block of rows 2 to 5, a cell at rows 0 to 4 ends at 2 and frees rows 2 and 3. Its
        // freed places read as empty, so the loop does not handle it again in its other columns.
        SetPtr(cell->m_wCol0, cell->m_wCol1, row1, cell->m_wRow1, nullptr);
        cell->SetRow(2, (WORD)row1);
    }
    // The last cell that lost part of its text gets the first chance at the freed space.
    if (kept) ExpandSpace(kept);
    // Read now because the first cell may be deleted below; the one before it is outside the
    // selection and survives.
    esCell* before = first->m_pBack;
    for (esCell* cell : cells)
    {
        esCell* found = nullptr;
        // Looks for whoever now holds the cell's old area. Finding the cell itself means it never
        // left the grid.
        for (int r = cell->m_wRow0; r < cell->m_wRow1 && !found; ++r)
            for (int c = cell->m_wCol0; c < cell->m_wCol1 && !found; ++c) found = GetGUCell(c, r);
        if (found == cell) continue;
        if (found)
        {
            // Its area went to another cell. The caret, when it lay here, follows below.
            DeleteCell(cell);
            continue;
        }
        // Nobody took the area, so the cell returns to its place, empty, and grows. When no cell
        // was partly selected, the first one put back becomes the kept cell and may cover the
        // others, which are then deleted.
        cell->Clear(1);
        if (!kept) kept = cell;
        if (caretCell == cell) caret->ResetEx(cell->begin());
        SetPtr(cell, cell);
        ExpandSpace(cell);
    }
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) KeepALine(cell);
    // Unless the caret was already in the kept cell, it goes to the end of that cell, as its own
    // may be gone.
    if (caret && kept && caretCell != kept)
        caret->ResetEx(ePos(kept->GetLast(), kept->GetLast()->length(), ES_TRIM_NORMAL));
    for (esCell* cell = before ? before : m_pFirstCell; cell; cell = cell->m_pNext)
    {
        // Holes that remain are filled by the cells around them. Cells ending above the band are
        // passed over, and the first one starting at or below its end still gets its turn before
        // the loop stops.
        if (cell->m_wRow1 >= band1) ExpandSpace(cell);
        if (cell->m_wRow0 >= band2) break;
    }
    CompactLines(1, 1, 1);
    ResetGUArray(1);
    RecordMarker(ES_UNDO_TABLE_REGRID);
    return kept;
}
