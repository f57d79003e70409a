// The visible-cell walk the table drawing and scene loading share.
#include "document/tables/escellwalk.h"
#include "document/tables/estable.h"

// Finds the cells of a table that meet an area and hands them out one by one. Start must come
// first: it sets the area, the origin and the first grid row, while Restart rewinds only the
// position. Next runs across the columns of that row, then along the cell list, and leaves each
// cell's rectangle for CellRect. A null or empty table, or an area below its rows, keeps the start
// row at -1, and Next then answers null at once.
void esCellWalk::Start(const esTable* table, const RECT* area, int x, int y)
{
    m_pTable = table;
    m_area = area ? zRect(*area) : zRect(0, 0, 0, 0);
    m_x = x;
    m_y = y;
    m_nHalfSpacing = 0;
    m_nStartRow = -1;
    if (table && table->GetRowCount() && table->GetColCount())
    {
        const int row = table->GetStartRow(m_area.top - y);
        if (row < table->GetRowCount())
        {
            m_nStartRow = row;
            if (const int spacing = table->m_wCellSpacing)
            {
                m_area.DeflateRect(spacing, spacing);
                m_nHalfSpacing = spacing / 2;
            }
        }
    }
    Restart();
}

void esCellWalk::Restart()
{
    m_nColumn = 0;
    m_pCurrent = nullptr;
}

esCell* esCellWalk::Next(RECT* out, int bottomStrip)
{
    if (m_nStartRow < 0 || !m_pTable) return nullptr;
    for (;;)
    {
        esCell* candidate = nullptr;
        while (!candidate && m_nColumn < m_pTable->GetColCount())
        {
            candidate = m_pTable->GetGUCell(m_nColumn, m_nStartRow);
            if (!candidate)
            {
                ++m_nColumn;
                continue;
            }
            // Jumps past the cell's last column, so a cell over columns 1 to 4 comes once and the
            // search goes on at 4.
            m_nColumn = candidate->m_wCol1;
            // Keeps the cell that starts lowest, the rightmost on a tie, as the list goes on from
            // it. A merged cell begun in row 2 must not replace one begun in row 5, or cells
            // already given would come again.
            if (!m_pCurrent || candidate->m_wRow0 >= m_pCurrent->m_wRow0) m_pCurrent = candidate;
        }
        if (!candidate)
        {
            // The start row is done: the rest of the list.
            if (!m_pCurrent) return nullptr;
            m_pCurrent = m_pCurrent->m_pNext;
            candidate = m_pCurrent;
        }
        if (!candidate) return nullptr;
        // The list is in row order: nothing after a cell that starts below the area meets it.
        if (m_pTable->GetRowPos(candidate->m_wRow0) + m_y >= m_area.bottom) return nullptr;
        m_rcCell.SetRect(m_pTable->GetColPos(candidate->m_wCol0), m_pTable->GetRowPos(candidate->m_wRow0),
                         m_pTable->GetColPos(candidate->m_wCol1), m_pTable->GetRowPos(candidate->m_wRow1));
        m_rcCell.DeflateRect(m_nHalfSpacing, m_nHalfSpacing);
        m_rcCell.OffsetRect(m_x, m_y);
        if (!out) return candidate;
        if (!bottomStrip)
        {
            zRect meet;
            if (meet.IntersectRect(&m_rcCell, &m_area))
            {
                *out = meet;
                return candidate;
            }
            continue;
        }
        const int b = m_rcCell.bottom;
        // The strip starts 400 above b, so with the area's bottom at 1000 a b of 1300 still shows
        // from 900, while 1400 would start outside.
        if (m_area.top < b && b < m_area.bottom + 400)
        {
            *out = RECT{m_rcCell.left, b - 400, m_rcCell.right, b};
            return candidate;
        }
    }
}

BYTE esCellWalk::EdgeMask(const esCell* cell, const RECT* rc) const
{
    if (!cell || !rc || !m_pTable) return 0;
    BYTE mask = m_area.top - rc->top > 400 ? 0x10 : 0;
    if (m_pTable->m_wCellSpacing) return (BYTE)(mask | 0x0F);
    mask |= 0x03;
    if (cell->m_wCol1 >= m_pTable->GetColCount() || rc->right >= m_area.right) mask |= 0x04;
    if (cell->m_wRow1 >= m_pTable->GetRowCount() || rc->bottom >= m_area.bottom) mask |= 0x08;
    return mask;
}
