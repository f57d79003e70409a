#pragma once
// Helpers the selection kinds and the selector share: the state bits of the table around a
// cell, the caret-side state bits of a line, the base position key and the cell of a position.
#include <windows.h>
#include "base/znocopy.h"
#include "document/tables/esselitem.h"

class esCell;
class esObject;
class esTextLine;

namespace essel_detail
{
// Data table, page table or another kind of table; 0 for anything else.
DWORD TableKindBits(const esObject* table);
// 0x40 for a paragraph (plus 0x2000 and the table's kind inside a cell); 0x1080 for a line that
// is not a paragraph; 0 without a line.
DWORD LineBits(const esTextLine* line);
// A key of zeros with the owner's page index and depth and the start site's line and index.
ESSEL_VALUE* BaseKey(const esObject* owner, const esSite& start);
// While one lives the tree is taken to stand still: BaseKey finds an owner's page and depth once
// and reuses them for the next items of the same owner (a replace all orders thousands).
class KeyRun
{
public:
    KeyRun();
    ~KeyRun();
    Z_NO_COPY(KeyRun);

private:
    bool m_bOuter;
};
// The number of characters from a to b on one line, by their extended indexes.
int SpanOf(const ePos& a, const ePos& b);
// The cell's first and last columns and rows: 1; without a cell 0, nothing set.
int CellRange(const esCell* cell, int& col1, int& col2, int& row1, int& row2);
} // namespace essel_detail
