// The document view's side of the symbol tool box: a picked drawing is placed through the
// agent's symbol-placing tool, and the tool box's notice ends a placement still waiting.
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
    // Text symbols go in at the caret where the text tools are built; drawings are placed.
    if (!epToolBoxSelection::symbol->IsGraphic()) return;
    if (m_agent.BeginCreateShape(kPlaceSymbolKind)) m_agent.SetCreationCommand(EP_ID_INSERT_PICKED_SYMBOL);
}
