#pragma once
// The symbol the user picked in the symbol tool box, as the views and agents fetch it: one
// process-wide record of the tool box window, the group's index, the group's list and the symbol
// (empty: null, -1, null, null). GetSymbolData writes the recorded symbol's data block afresh for
// each caller, who frees it.
//
// A block handed over whole (SetSymbolData) stands for a record without a list: readers get a
// copy of it. The data is outside input to whoever reads it: it comes from libraries on disk.
// User-interface thread only.
#include <windows.h>

class CWnd;
class epSymbolList;
class epSbGrap;

class epToolBoxSelection
{
public:
    // Only stores the four values.
    static void SetSelection(CWnd* owner, int groupIndex, epSymbolList* list, epSbGrap* symbol);
    // 1 when the owner is null, the group index negative, or the list or symbol null.
    static int IsEmpty();
    // A request of -1 asks for a graphic symbol, any other for a text symbol (null when the
    // recorded one is of the other kind); a positive request (a font size) gives the text symbol
    // as loading leaves it: fonts reset, laid out, moved to the origin. The caller frees the block.
    static HGLOBAL GetSymbolData(int request);
    // Takes the block over (the one before freed); null clears it.
    static void SetSymbolData(HGLOBAL data);

    static CWnd* owner;
    static int groupIndex;
    static epSymbolList* list;
    static epSbGrap* symbol;
};
