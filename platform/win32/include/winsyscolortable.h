#pragma once
// The system colour table's own entries, for the window layer that changes them and tells the
// windows (SetSysColors).
#include "winsyscolor.h"

// Changes one entry and tells nobody; FALSE for an index outside the table.
BOOL PlatformSetSysColorEntry(int index, COLORREF colour);
// The number of entries in the table.
int PlatformSysColorCount();
