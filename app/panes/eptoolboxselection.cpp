// The tool box's selected symbol data, kept for the symbol tool.
#include "app/panes/eptoolboxselection.h"

namespace
{
HGLOBAL g_symbolData = nullptr;
} // namespace

HGLOBAL epToolBoxSelection::GetSymbolData(int index)
{
    return index == -1 ? g_symbolData : nullptr;
}

void epToolBoxSelection::SetSymbolData(HGLOBAL data)
{
    if (data == g_symbolData) return;
    if (g_symbolData) ::GlobalFree(g_symbolData);
    g_symbolData = data;
}
