// The view's mouse on tables in the text: a press on a table line drags it, the double click on
// a column line fits the column.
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

BOOL epDocView::PressOnTableLine(UINT flags, POINT docPt)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return FALSE;
    tag_TABLELINE line{};
    const int code = ui->HitTest(zPoint(docPt.x, docPt.y), &line, m_agent.GetActiveGPage(), m_agent.GetZoom(), 0);
    if (code != ES_HIT_COLUMN_BORDER && code != ES_HIT_ROW_BORDER) return FALSE;
    m_agent.DragTableLine(line, flags);
    return TRUE;
}
