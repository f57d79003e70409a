#pragma once
// The laid-out row the caret and the selection items share; the row itself answers every
// geometry question (x of a position, character and range rectangles, selection hit test).
#include <windows.h>

class ePos;
class esDocPage;
class esParaRow;
class esTopTable;

namespace escaret_detail
{
// The laid-out row of a paragraph that holds the position; null on other lines or while the
// paragraph's layout is stale.
esParaRow* RowOf(const ePos& pos);
// The page table of a text page; null for other pages.
esTopTable* TopTableOf(esDocPage* page);
} // namespace escaret_detail
