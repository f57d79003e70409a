// The document view's side of the symbol tool box: a picked drawing is placed through the
// agent's symbol-placing tool, a picked text goes in at the caret, and the tool box's notice
// ends a placement still waiting.
#include "app/view/epdocview.h"

#include "app/panes/epsbgrap.h"
#include "app/panes/eptoolboxselection.h"

namespace
{
// The placing tool: kind 0xB002 with the creating bit.
constexpr int kPlaceSymbolTool = 0x800B002;
constexpr int kPlaceSymbolKind = 0xB002;
} // namespace

LRESULT epDocView::OnViewNotify(WPARAM, LPARAM)
{
    if (m_agent.GetActiveTool() == kPlaceSymbolTool)
    {
        m_agent.SetActiveTool(0, 0);
        Invalidate(FALSE);
    }
    return 1;
}

void epDocView::OnInsertPickedSymbol()
{
    if (epToolBoxSelection::IsEmpty() || m_agent.IsHomeWork(1))
    {
        m_agent.SetActiveTool(0, 0);
        return;
    }
    // A text symbol goes in at the caret at once; a drawing is placed with the placing tool.
    if (epToolBoxSelection::symbol && !epToolBoxSelection::symbol->IsGraphic())
    {
        m_agent.SetActiveTool(0, 0);
        // Any positive request gives the text with its fonts reset to the sheet's.
        HGLOBAL block = epToolBoxSelection::GetSymbolData(1);
        if (!block) return;
        m_agent.PasteClipHandle(block, ::GetKeyState(VK_SHIFT) < 0 ? 1 : 0);
        ::GlobalFree(block);
        Invalidate(FALSE);
        return;
    }
    if (m_agent.BeginCreateShape(kPlaceSymbolKind)) m_agent.SetCreationCommand(EP_ID_INSERT_PICKED_SYMBOL);
}
