#pragma once
// The walk over the cells of a table that meet an area: the cells covering the first grid row the
// area reaches, left to right (a merged cell once), then the rest of the cell list, until a cell
// starts below the area. Each cell's rectangle is the table's grid lines (less half the cell
// spacing on every side) moved by where the table's origin lands. A value on the stack.
#include <windows.h>
#include "base/zgeometry.h"

class esCell;
class esTable;

class esCellWalk
{
public:
    // Takes the area (deflated by the whole cell spacing when there is one) and the origin.
    void Start(const esTable* table, const RECT* area, int x, int y);
    // From the first cell again.
    void Restart();
    // The next cell, or null at the end. With out: only a cell whose rectangle meets the area,
    // out becoming their intersection; with bottomStrip, only a cell whose bottom b lies within
    // (area top, area bottom + 400), out becoming the 400-high strip above b.
    esCell* Next(RECT* out, int bottomStrip = 0);
    // The whole rectangle of the last cell Next gave (not cut to the area).
    const zRect& CellRect() const { return m_rcCell; }
    const zRect& Area() const { return m_area; }
    // Which edges the grid lines draw for a cell of rectangle rc: 1 left, 2 top, 4 right, 8
    // bottom, 16 the cell begins more than 400 above the area. With a cell spacing every edge;
    // else left and top always, right and bottom at the table's last column or row or the
    // area's edge, so that a line two cells share is drawn once.
    BYTE EdgeMask(const esCell* cell, const RECT* rc) const;

private:
    const esTable* m_pTable = nullptr;
    zRect m_area;
    esCell* m_pCurrent = nullptr;
    // The first grid row the area reaches; -1 when it lies below the table.
    int m_nStartRow = -1;
    int m_x = 0;
    int m_y = 0;
    int m_nHalfSpacing = 0;
    int m_nColumn = 0;
    zRect m_rcCell;
};
