// Cell ranges: the block two sites span, containment of cells and the selected part of each.
#include "document/tables/escellrange.h"
#include "document/tables/escellrange_internal.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"

namespace escellrange_detail
{
// Whether a cell lies in the block: its columns meet [col1, col2) and its first row lies in
// [row1, row2) (a merged cell reaching in from above is outside).
int InBlock(const esCell* cell, int col1, int col2, int row1, int row2)
{
    // Both spans are half-open, so touching is not meeting: a cell over columns 2 to 4 meets a
    // block from 3 to 5, but not one that starts at 4.
    if (cell->m_wCol0 >= col2 || cell->m_wCol1 <= col1) return 0;
    return cell->m_wRow0 >= row1 && cell->m_wRow0 < row2 ? 1 : 0;
}

// True only for a page-wide cell, the one kind that Initialize lets a site cut in a page table.
int SpansAllColumns(const esCell* cell, const esTable* table)
{
    return cell->m_wCol0 == 0 && cell->m_wCol1 == table->GetColCount() ? 1 : 0;
}

// The block two cells span: rows always, columns unless in row mode.
void BlockOf(const esCell* a, const esCell* b, const esTable* table, int rowMode, WORD& col1, WORD& col2, WORD& row1,
             WORD& row2)
{
    // The smallest start and the largest end, so the two cells may come in either order: rows [1,
    // 3) and [2, 5) give [1, 5).
    row1 = a->m_wRow0 < b->m_wRow0 ? a->m_wRow0 : b->m_wRow0;
    row2 = a->m_wRow1 > b->m_wRow1 ? a->m_wRow1 : b->m_wRow1;
    if (rowMode)
    {
        col1 = 0;
        col2 = table->GetColCount();
        return;
    }
    col1 = a->m_wCol0 < b->m_wCol0 ? a->m_wCol0 : b->m_wCol0;
    col2 = a->m_wCol1 > b->m_wCol1 ? a->m_wCol1 : b->m_wCol1;
}

// The range of a cell by its containment: the start site for bit 0, the end site for bit 1, the
// cell's own ends otherwise.
eRange CellPart(esCell* cell, UINT contain, const esSite& start, const esSite& end)
{
    // Both bits may be set at once, when one cell holds both sites; the range then runs from site
    // to site.
    return eRange((contain & ES_CONTAIN_START) ? ePos(start) : cell->begin(),
                  (contain & ES_CONTAIN_END) ? ePos(end) : cell->end());
}
} // namespace escellrange_detail

using escellrange_detail::CellPart;
using escellrange_detail::InBlock;
using escellrange_detail::SpansAllColumns;

esCell* esCellOf(const esTable* table, const ePos& pos)
{
    if (!table || !pos.Owner()) return nullptr;
    esObject* child = pos.GetChildAt(table);
    return child && child->isKindOf(esCell::ID()) ? static_cast<esCell*>(child) : nullptr;
}

// ---------------------------------------------------------------- cell ranges

eCellRange::eCellRange(esTable* table)
    : m_wFlags(ES_CR_ROWMODE), m_wLastRow(0), m_wRow1(0), m_wRow2(0), m_wCol1(0), m_wCol2(0), m_pTable(table),
      m_pFirstCell(nullptr), m_pLastCell(nullptr)
{
    // Without a table the sites stay as they were made and Initialize finds no cells, so the block
    // stays zero and its cells null.
    if (table)
    {
        m_site1 = table->begin();
        m_site2 = table->end();
    }
    Initialize();
}

eCellRange::eCellRange(WORD flags, esTable* table, const esSite& site1, const esSite& site2)
    : m_wFlags(flags), m_wLastRow(0), m_wRow1(0), m_wRow2(0), m_wCol1(0), m_wCol2(0), m_pTable(table),
      m_site1(site1), m_site2(site2), m_pFirstCell(nullptr), m_pLastCell(nullptr)
{
    Initialize();
}

eCellRange eCellRange::Between(esTable* table, const esSite& site1, const esSite& site2, int rowMode)
{
    return eCellRange(rowMode ? ES_CR_ROWMODE : 0, table, site1, site2);
}

// Only the end that site marks gets a flag. The other end is the table's own beginning or end,
// where no cell is cut.
eCellRange::eCellRange(esTopTable* table, const esSite& site, int toEnd)
    : m_wFlags(toEnd ? ES_CR_START : ES_CR_END), m_wLastRow(0), m_wRow1(0), m_wRow2(0), m_wCol1(0), m_wCol2(0),
      m_pTable(table), m_pFirstCell(nullptr), m_pLastCell(nullptr)
{
    if (table)
    {
        m_site1 = toEnd ? site : esSite(table->begin());
        m_site2 = toEnd ? esSite(table->end()) : site;
    }
    Initialize();
}

// With both flags set IsBothSite holds, so Initialize looks the end cells up in the block and
// IsSelected tests the block's columns and rows too.
eCellRange::eCellRange(esTable* table, const esSite& start, const esSite& end, int rowMode)
    : m_wFlags((WORD)(ES_CR_START | ES_CR_END | (rowMode ? ES_CR_ROWMODE : 0))), m_wLastRow(0), m_wRow1(0), m_wRow2(0),
      m_wCol1(0), m_wCol2(0), m_pTable(table), m_site1(start), m_site2(end), m_pFirstCell(nullptr),
      m_pLastCell(nullptr)
{
    Initialize();
}

// Derives the block, the end cells, the last row and the full-cell flags from the table, the sites
// and the flags, so the constructors call it after setting those.
void eCellRange::Initialize()
{
    esCell* a = esCellOf(m_pTable, m_site1);
    esCell* b = esCellOf(m_pTable, m_site2);
    // A site outside the table's cells leaves the block zero and both cells null, and IsSelected
    // then answers 0 for every cell.
    if (!a || !b) return;
    escellrange_detail::BlockOf(a, b, m_pTable, (m_wFlags & ES_CR_ROWMODE) ? 1 : 0, m_wCol1, m_wCol2, m_wRow1, m_wRow2);
    if (IsBothSite())
    {
        // The sites' own cells need not be the block's first and last: with sites in row 0, column
        // 2 and row 1, column 0, the block also takes in row 0, column 0.
        m_pFirstCell = m_pTable->FindCell(m_wCol1, m_wCol2, m_wRow1, m_wRow2, 1);
        m_pLastCell = m_pTable->FindCell(m_wCol1, m_wCol2, m_wRow1, m_wRow2, 0);
        m_wLastRow = m_pTable->GetMaxRow2(m_wCol1, m_wCol2, m_wRow1, m_wRow2);
    }
    else
    {
        m_pFirstCell = a;
        m_pLastCell = b;
        if (m_wFlags & ES_CR_END)
        {
            // The lowest row edge near the end cell: earlier cells that reach below it count, up
            // to the first one overlapping the columns between the two end cells.
            m_wLastRow = b->m_wRow1;
            for (esCell* cell = b->m_pBack; cell; cell = cell->m_pBack)
            {
                // Taken before the overlap test below, so the cell that stops the walk still
                // counts: with the end cell's edge at 5, an earlier cell reaching 7 makes the last
                // row 7.
                if (cell->m_wRow1 > m_wLastRow) m_wLastRow = cell->m_wRow1;
                if (cell->m_wCol1 > b->m_wCol0 && cell->m_wCol0 < a->m_wCol1) break;
            }
        }
        else
            m_wLastRow = m_pTable->GetRowCount();
    }
    if (m_pTable->isOf(esTopTable::ID()))
    {
        // Needs the end cells found above. GetSelRange reads these bits to cut the cell at the
        // site; without them an end cell is selected whole.
        if ((m_wFlags & ES_CR_START) && a == m_pFirstCell && SpansAllColumns(a, m_pTable)) m_wFlags |= ES_CR_FULLCELL1;
        if ((m_wFlags & ES_CR_END) && b == m_pLastCell && SpansAllColumns(b, m_pTable)) m_wFlags |= ES_CR_FULLCELL2;
    }
}

int eCellRange::IsNoTextSel() const
{
    // The null test keeps a range that found no cells, whose two cells are equal too, from passing
    // as a bare insertion point.
    return m_pFirstCell && m_pFirstCell == m_pLastCell && m_site1 == m_site2 ? 1 : 0;
}

void eCellRange::GetCRRange(int& col1, int& col2, int& row1, int& row2) const
{
    col1 = m_wCol1;
    col2 = m_wCol2;
    row1 = m_wRow1;
    row2 = m_wRow2;
}

esCell* eCellRange::GetCell(const ePos& pos) const
{
    esCell* cell = esCellOf(m_pTable, pos);
    return cell && IsSelected(cell) ? cell : nullptr;
}

int eCellRange::IsSelected(const esCell* cell) const
{
    // The parent test keeps out cells of other tables, nested ones included, whose rows and
    // columns count in another grid.
    if (!cell || !m_pTable || cell->GetParent() != m_pTable || !m_pFirstCell || !m_pLastCell) return 0;
    // Table order alone would let in too much: in a block of columns 0 to 2 over two rows, a cell
    // of the first row at column 5 also sorts between the first and last cells.
    if (IsBothSite() && !InBlock(cell, m_wCol1, m_wCol2, m_wRow1, m_wRow2)) return 0;
    return esTable::Compre(cell, m_pFirstCell) >= 0 && esTable::Compre(cell, m_pLastCell) <= 0 ? 1 : 0;
}

int eCellRange::IsRectSel() const
{
    if (!m_pTable) return 0;
    switch (m_wFlags & (ES_CR_START | ES_CR_END))
    {
    case 0: return 1;
    case ES_CR_START | ES_CR_END: return m_pTable->IsRectSel(m_wCol1, m_wCol2, m_wRow1, m_wRow2);
    // One end is open here, so there is no block to hand over; null stands for the open end.
    case ES_CR_START: return m_pTable->IsRectSel(m_pFirstCell, nullptr);
    default: return m_pTable->IsRectSel(nullptr, m_pLastCell);
    }
}

// Leaves range untouched when it answers 0, so callers must test the result before using it.
UINT eCellRange::GetSelRange(const esCell* cell, eRange& range) const
{
    if (!IsSelected(cell)) return 0;
    UINT contain = 0;
    if (cell == m_pFirstCell && (m_wFlags & ES_CR_FULLCELL1)) contain |= ES_CONTAIN_START;
    if (cell == m_pLastCell && (m_wFlags & ES_CR_FULLCELL2)) contain |= ES_CONTAIN_END;
    // Set only when neither end is cut; CellPart then sees neither of its bits and takes the
    // cell's own begin and end.
    if (!contain) contain = ES_CONTAIN_WHOLE;
    range = CellPart(const_cast<esCell*>(cell), contain, m_site1, m_site2);
    return contain;
}
