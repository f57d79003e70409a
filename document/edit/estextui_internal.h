#pragma once
// Constants and helpers the controller's sources share (they are built as one unit).
#include <windows.h>

class esObject;
class esTable;
class esTextLine;
class esTmplBox;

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

// The bag part of a framed box's own format.
const DWORD kTmplBoxPart = 4;

// The object as a framed box; null for any other object.
esTmplBox* AsTmplBox(esObject* obj);
// The framed box whose box holds the line; null elsewhere.
esTmplBox* OwningTmplBox(const esTextLine* line);

// The nearest table above the line (a table anchor answers its table); null outside tables.
esTable* OwnTableOf(esTextLine* line);
} // namespace estextui
