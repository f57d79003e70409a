#pragma once
// The break lines of a page table: the line under each block of running text, which the
// table's toolbar styles for the selected blocks.
#include <windows.h>

class eCellRange;
class esCellSheet;
class esTopTable;

// Every block of the range, from its first cell to its last in list order, except one in the
// table's last row (it has no break line under it), takes a cell style whose bottom line has one
// attribute set: type 0 the line's kind, 1 its width, 2 its colour, to value. A changed style is
// recorded in the open history (0xE106). The number of blocks changed.
int esSetBreakLineStyle(esTopTable* table, const eCellRange& range, esCellSheet* sheet, int type, DWORD value);
