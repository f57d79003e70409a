#pragma once
// Constants and helpers the controller's sources share (they are built as one unit).
#include <windows.h>

class esTable;
class esTextLine;

namespace estextui
{
// The page list's type code: body and note tables are edited through it.
const WORD kPageListType = 2;
// The type code a frame table's parent has when a table segment holds it on a canvas.
const WORD kSegTableType = 0xA001;
// Option bits of options1: typing starts in the automatic input mode; Space may end the math
// input mode.
const DWORD kOptionAutoMode = 0x10000;
const DWORD kOptionSpaceEndsMath = 0x80;
// After punctuation and after leaving the math input mode the typed space stays.
const DWORD kOptionAutoSpace = 0x800;

// The nearest table above the line (a table anchor answers its table); null outside tables.
esTable* OwnTableOf(esTextLine* line);
} // namespace estextui
