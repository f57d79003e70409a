#pragma once
// The controller's share of the break-line commands of the page table's toolbar.
#include <windows.h>

class esTextUI;

// Every cell range of the selection whose table is a page table out of table mode has the
// break lines of its blocks set (what 0 the line's kind, 1 its width, 2 its colour, to value),
// in the open history. The number of blocks changed.
int esSetSelBreakLineStyle(esTextUI& ui, int what, DWORD value);
