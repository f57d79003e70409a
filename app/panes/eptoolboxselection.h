#pragma once
// The symbol tool box's selection as the drawing tools read it: the serialized data of the
// selected user symbol (kind byte, document version, style part, symbol), which the symbol tool
// places. The data is outside input to whoever reads it: it comes from symbol libraries on disk.
//
// The tool box owns the block; readers borrow it for the one call they make. User-interface
// thread only.
#include <windows.h>

class epToolBoxSelection
{
public:
    // The selected symbol's data block; null without a selection. The index is the tool box's
    // entry, -1 the selected one (the only one kept).
    static HGLOBAL GetSymbolData(int index);
    // The tool box selects a symbol: the block (movable or fixed global memory) is taken over,
    // the one before freed; null clears the selection.
    static void SetSymbolData(HGLOBAL data);
};
