#pragma once
// Row geometry the caret and the selection items share: which laid-out row holds a position and
// where a character boundary of a row lies.
#include <windows.h>

class ePos;
class esParaRow;
struct tag_ZABC;

namespace escaret_detail
{
// The laid-out row of a paragraph that holds the position; null on other lines or while the
// paragraph's layout is stale.
esParaRow* RowOf(const ePos& pos);
// x of the left edge of character i of the row (i = end: the right edge of the last character),
// in the column's coordinates.
LONG RowCharX(esParaRow* row, const tag_ZABC* rec, int i);
} // namespace escaret_detail
