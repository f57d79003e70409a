// The tool box's picked symbol, fetched as a data block by the views and agents.
#include "app/panes/eptoolboxselection.h"

#include <memory>

#include "app/panes/epsymbollist.h"
#include "base/zmemory.h"

CWnd* epToolBoxSelection::owner = nullptr;
int epToolBoxSelection::groupIndex = -1;
epSymbolList* epToolBoxSelection::list = nullptr;
epSbGrap* epToolBoxSelection::symbol = nullptr;

namespace
{
HGLOBAL g_symbolData = nullptr;
} // namespace

void epToolBoxSelection::SetSelection(CWnd* newOwner, int newIndex, epSymbolList* newList, epSbGrap* newSymbol)
{
    owner = newOwner;
    groupIndex = newIndex;
    list = newList;
    symbol = newSymbol;
}

int epToolBoxSelection::IsEmpty()
{
    return !owner || groupIndex < 0 || !list || !symbol ? 1 : 0;
}

HGLOBAL epToolBoxSelection::GetSymbolData(int request)
{
    if (IsEmpty())
    {
        // A whole block stands for a graphic symbol of no list.
        if (request != -1 || !g_symbolData) return nullptr;
        std::unique_ptr<zSharedMemory> copy(zSharedMemory::CopyFrom(g_symbolData));
        return copy ? (HGLOBAL)copy->Detach() : nullptr;
    }
    const int wantsGraphic = request == -1 ? 1 : 0;
    if (symbol->IsGraphic() != wantsGraphic) return nullptr;
    HGLOBAL block = list->MakeSymbolData(symbol);
    if (!block || wantsGraphic || request <= 0) return block;
    // The text as loading leaves it, written again.
    zSharedMemory memory(block);
    std::unique_ptr<epSymbolList> loaded(epSymbolList::FromSymbolData(&memory));
    if (!loaded || !loaded->selected) return nullptr;
    return loaded->MakeSymbolData(loaded->selected);
}

void epToolBoxSelection::SetSymbolData(HGLOBAL data)
{
    if (data == g_symbolData) return;
    if (g_symbolData) ::GlobalFree(g_symbolData);
    g_symbolData = data;
}
