// The table tools: the table box draws a table segment on the canvas with the mouse; the table
// tool does the same, but over a table in table mode it becomes the table pencil.
#include "app/view/epdocview.h"

#include "app/shell/epcommandids.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/segments/essegholder.h"
#include "document/tables/estable.h"

namespace
{
constexpr int kToolTablePencil = 637;
} // namespace

int epDocView::BeginTableSegment()
{
    if (!m_agent.BeginCreateShape(ES_SEG_HOLDER_TABLE)) return 0;
    // Both buttons record the table tool, so it shows checked while the segment is drawn.
    m_agent.SetCreationCommand(epcmd::kDrawTable);
    return 1;
}

void epDocView::OnTableSegmentTool()
{
    BeginTableSegment();
}

void epDocView::OnTableTool()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX);
    esTable* table = ui ? ui->GetActiveTable() : nullptr;
    if (table && table->IsTableMode())
    {
        m_agent.SetActiveTool(kToolTablePencil, 0);
        return;
    }
    BeginTableSegment();
}

void epDocView::OnTableEraser()
{
    m_agent.ToggleTableEraser();
}
