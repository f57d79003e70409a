#pragma once
// What the cell selections share with the cell ranges: the block of two cells and the part of a
// cell a selection covers.
#include <windows.h>

class eRange;
class esCell;
class esSite;
class esTable;

namespace escellrange_detail
{
// Whether a cell lies in the block: its columns meet [col1, col2) and its first row lies in
// [row1, row2) (a merged cell reaching in from above is outside).
int InBlock(const esCell* cell, int col1, int col2, int row1, int row2);

int SpansAllColumns(const esCell* cell, const esTable* table);

// The block two cells span: rows always, columns unless in row mode.
void BlockOf(const esCell* a, const esCell* b, const esTable* table, int rowMode, WORD& col1, WORD& col2, WORD& row1,
             WORD& row2);

// The range of a cell by its containment: the start site for bit 0, the end site for bit 1, the
// cell's own ends otherwise.
eRange CellPart(esCell* cell, UINT contain, const esSite& start, const esSite& end);
} // namespace escellrange_detail
