// The table family's grid and cell look-up, the blocks of cells selections take, and the page
// table's sections and joins across pages.
#include "document/tables/estable.h"
#include "document/layout/eslinkedrun.h"
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/text/escaret.h"
#include "document/para/espara.h"
#include "document/text/erange.h"
#include "document/text/estextline.h"

const WCHAR esCell::classid_esCell[] = u"esCell";
ZOBJECT_IDENTITY(esCell, esParaBox)
const WCHAR esCellEx::classid_esCellEx[] = u"esCellEx";
ZOBJECT_IDENTITY(esCellEx, esCell)
const WCHAR esTable::classid_esTable[] = u"esTable";
ZOBJECT_IDENTITY(esTable, esTextObj)
const WCHAR esTopTable::classid_esTopTable[] = u"esTopTable";
ZOBJECT_IDENTITY(esTopTable, esMainTable)

esTable::esTable() : m_wCols(0), m_wRows(0), m_pFirstCell(nullptr) {}

// The table owns its cells; they are deleted along with it.
esTable::~esTable()
{
    RemoveAllCells();
}

// Widths, heights and positions are cleared together with the cells, since they describe the grid
// that is going away.
void esTable::RemoveAllCells()
{
    esDeleteRun(m_pFirstCell, &esCell::m_pNext);
    m_wCols = m_wRows = 0;
    m_colWidths.clear();
    m_rowHeights.clear();
    m_colPos.clear();
    m_rowPos.clear();
    m_guArray.clear();
}

// Replaces the whole grid, so pointers to earlier cells and positions inside them become invalid.
// A zero count for either direction leaves an empty table.
void esTable::SetGrid(WORD columns, WORD rows)
{
    RemoveAllCells();
    if (!columns || !rows) return;
    // Points at the link to fill next, first the table's head and then each cell's m_pNext, so the
    // first cell needs no special case.
    esCell** link = &m_pFirstCell;
    esCell* back = nullptr;
    for (WORD r = 0; r < rows; ++r)
        for (WORD c = 0; c < columns; ++c)
        {
            esCell* cell = NewCell();
            cell->m_pBack = back;
            back = cell;
            // Column and row bounds are half-open. In a grid of 3 columns the fifth cell gets
            // columns 1 to 2 and rows 1 to 2, so it covers only position (1, 1). Cells are chained
            // row by row, the order Compre describes.
            cell->m_wCol0 = c;
            cell->m_wCol1 = (WORD)(c + 1);
            cell->m_wRow0 = r;
            cell->m_wRow1 = (WORD)(r + 1);
            cell->SetParent(this);
            cell->AddLines(1);
            *link = cell;
            link = &cell->m_pNext;
        }
    // Until here both counts are zero, so GetCellByCR answers null while the chain is being built.
    m_wCols = columns;
    m_wRows = rows;
    FitGeometry();
}

// Positions outside the grid are clamped, not refused: with 5 columns, column 9 gives column 4,
// and a one-based 0 gives the first column. Callers that must tell an outside position apart have
// to check the bounds themselves.
esCell* esTable::GetCellByCR(int col, int row, BOOL oneBased) const
{
    if (!m_pFirstCell || !m_wCols || !m_wRows) return nullptr;
    if (oneBased)
    {
        --col;
        --row;
    }
    col = col < 0 ? 0 : (col >= m_wCols ? m_wCols - 1 : col);
    row = row < 0 ? 0 : (row >= m_wRows ? m_wRows - 1 : row);
    // A cell spanning several columns or rows is found from each position it covers.
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        if (col >= cell->m_wCol0 && col < cell->m_wCol1 && row >= cell->m_wRow0 && row < cell->m_wRow1)
            return cell;
    return nullptr;
}

esCell* esTable::GetLastCell() const
{
    esCell* cell = m_pFirstCell;
    while (cell && cell->m_pNext) cell = cell->m_pNext;
    return cell;
}


ePos esTable::begin() const
{
    // An empty table answers a default position here and in end.
    return m_pFirstCell ? m_pFirstCell->begin() : ePos();
}

ePos esTable::end() const
{
    esCell* last = GetLastCell();
    return last ? last->end() : ePos();
}

// ---------------------------------------------------------------- blocks of cells

int esTable::Compre(const esCell* a, const esCell* b)
{
    // Orders cells by their upper left corner, row first: a cell at row 0, column 4 comes before
    // one at row 1, column 0. Neither pointer may be null.
    if (a->m_wRow0 != b->m_wRow0) return a->m_wRow0 < b->m_wRow0 ? -1 : 1;
    if (a->m_wCol0 != b->m_wCol0) return a->m_wCol0 < b->m_wCol0 ? -1 : 1;
    return 0;
}

esCell* esTable::FindCell(int col1, int col2, WORD row1, WORD row2, int first) const
{
    // An empty block, or one that starts below the table, has no cell. The check is needed because
    // GetCellByCR would otherwise clamp the row to the last one.
    if (row1 >= m_wRows || row1 >= row2) return nullptr;
    if (first)
    {
        // The cells of a row come in column order: the first starting in row1 from col1 on.
        for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
            if (cell->m_wRow0 == row1 && cell->m_wCol1 > col1 && cell->m_wCol0 < col2) return cell;
        return nullptr;
    }
    // Over the block's last row, right to left: the cell that starts lowest (below row2) wins; on
    // a tie the rightmost stays, the last in table order.
    const int lastRow = (row2 > m_wRows ? m_wRows : row2) - 1;
    esCell* best = nullptr;
    for (int c = col2 - 1; c >= col1; --c)
    {
        esCell* cell = GetCellByCR(c, lastRow, FALSE);
        if (!cell || cell->m_wRow0 >= row2) continue;
        // The strict comparison keeps the rightmost cell on a tie. If column 1 has a cell starting
        // in row 2 and column 0 one spanning down from row 0, the cell in column 1 stays. A cell
        // starting above row1 can also be the answer, as that edge is not tested.
        if (!best || cell->m_wRow0 > best->m_wRow0) best = cell;
    }
    return best;
}

// Extends the block's lower edge over cells that start inside it and reach further down. For rows
// 1 to 3, a cell over rows 2 to 5 raises the result to 5, while one over rows 0 to 4 is ignored
// because it starts above the block. Only the original last row is looked at, so cells reached
// through the extension are not followed in turn.
WORD esTable::GetMaxRow2(int col1, int col2, WORD row1, WORD row2) const
{
    if (!row2 || !m_wRows) return row2;
    const int lastRow = (row2 > m_wRows ? m_wRows : row2) - 1;
    WORD result = row2;
    for (int c = col1; c < col2; ++c)
    {
        esCell* cell = GetCellByCR(c, lastRow, FALSE);
        if (cell && cell->m_wRow0 >= row1 && cell->m_wRow1 > result) result = cell->m_wRow1;
    }
    return result;
}

int esTable::IsRectSel(int col1, int col2, int row1, int row2) const
{
    if (m_wCols <= 1 || m_wRows <= 1) return 1;
    // A cell that the block's edges cut lies partly inside and partly outside.
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        const int inCols = cell->m_wCol0 < col2 && cell->m_wCol1 > col1;
        const int inRows = cell->m_wRow0 < row2 && cell->m_wRow1 > row1;
        // Cells entirely outside the block do not matter, so an empty block passes.
        if (!inCols || !inRows) continue;
        // For columns 1 to 3, a cell over columns 0 to 2 overlaps the block but starts left of it,
        // so the block is no clean rectangle.
        if (cell->m_wCol0 < col1 || cell->m_wCol1 > col2 || cell->m_wRow0 < row1 || cell->m_wRow1 > row2) return 0;
    }
    return 1;
}

// Tests a run of whole rows, not a block of columns. Either cell may be null, which leaves that
// side open; with both given, both conditions must hold.
int esTable::IsRectSel(const esCell* first, const esCell* last) const
{
    if (m_wCols <= 1 || m_wRows <= 1) return 1;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        // From first to the end: first opens its row and no earlier cell reaches into it.
        if (first && (first->m_wCol0 != 0 || (Compre(cell, first) < 0 && cell->m_wRow1 > first->m_wRow0))) return 0;
        // Up to last: last closes its row and no later cell starts above its lower edge, nor an
        // earlier one reaches below it.
        if (last)
        {
            if (last->m_wCol1 != m_wCols) return 0;
            const int order = Compre(cell, last);
            if (order <= 0 && cell->m_wRow1 > last->m_wRow1) return 0;
            if (order > 0 && cell->m_wRow0 < last->m_wRow1) return 0;
        }
    }
    return 1;
}

// ---------------------------------------------------------------- the page table

esTopTable::esTopTable()
{
    m_wType = ES_TYPE_TOP_TABLE;
}

int esTopTable::GetLocalPage(int globalPage) const
{
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esDocPage::ID())) return -1;
    // A table starting on global page 5 with 3 local pages maps 7 to 2, while 4 and 8 give -1.
    // Callers must check for -1 before using the result as an index.
    const int local = globalPage - static_cast<esDocPage*>(parent)->GetStartGPage();
    return local >= 0 && local < m_nPageCount ? local : -1;
}

esObject* esTopTable::SearchUp(UINT level)
{
    // The page table answers for its own level and leaves the others to the base class.
    return level == ES_SEARCH_TOPTABLE ? this : esMainTable::SearchUp(level);
}

esTopTable* esTopTable::backEx() const
{
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esDocPage::ID())) return nullptr;
    for (esDocPage* page = static_cast<esDocPage*>(parent)->GetPrev(); page; page = page->GetPrev())
        if (page->isKindOf(esTextPage::ID())) return static_cast<esTextPage*>(page)->GetTopTable();
    return nullptr;
}

esTopTable* esTopTable::nextEx() const
{
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esDocPage::ID())) return nullptr;
    for (esDocPage* page = static_cast<esDocPage*>(parent)->GetNext(); page; page = page->GetNext())
        if (page->isKindOf(esTextPage::ID())) return static_cast<esTextPage*>(page)->GetTopTable();
    return nullptr;
}

esTopTable* esTopTable::EndOf(const esPageList* pages, int forward)
{
    for (esDocPage* page = forward ? pages->GetFirstPage() : pages->GetLastPage(); page;
         page = forward ? page->GetNext() : page->GetPrev())
    {
        esTopTable* table =
            page->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(page)->GetTopTable() : nullptr;
        // Unlike backEx and nextEx, a text page without a table is passed over, so null means that
        // no page in the list has one. The list itself must not be null.
        if (table) return table;
    }
    return nullptr;
}
