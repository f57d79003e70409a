// The view's mouse on tables in the text: the double click on a column line fits the column.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/tables/estable.h"

namespace
{
// The undo step of a column fit.
const int kUndoFitColumns = 638;
} // namespace

BOOL epDocView::FitColumnsAtLine(tag_TABLELINE& line)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || !line.pCell || !m_agent.OnBeginModify(kUndoFitColumns)) return FALSE;
    ui->AutosetColWidth(&line);
    m_agent.OnEndModify(1, 0);
    return TRUE;
}
