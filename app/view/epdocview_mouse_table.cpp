// The view's mouse on tables in the text: a press on a table line drags it, on a cell's corner
// selects the cell, above a first-row cell selects columns; the double click on a column line
// fits the column. Beside the rows a press selects whole rows.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/tables/estable.h"

namespace
{
// The undo step of a column fit.
const int kUndoFitColumns = 638;
// The press flags of a selection that takes whole rows, and of a press on the selection.
const UINT kPressWholeRows = 0x1000;
const UINT kPressOnSelection = 0x2000;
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
    // The hit test answers nothing over a change not laid out yet (a bookmark just added): the
    // press reads the text as it stands.
    if (ui->IsModified()) ui->RecalcLayout();
    tag_TABLELINE line{};
    // Bookmarks answer while the edit marks show them.
    const int page = m_agent.GetActiveGPage();
    const int code = ui->HitTest(zPoint(docPt.x, docPt.y), &line, page, m_agent.GetZoom(), m_agent.ShowsEditMarks());
    switch (code)
    {
    case ES_HIT_COLUMN_BORDER:
    case ES_HIT_ROW_BORDER: m_agent.DragTableLine(line, flags); return TRUE;
    case ES_HIT_CELL_CORNER:
        // The corner of a cell selects that cell.
        if (line.pCell && ui->GetSelector()->SelectTableColumns(line.pCell, line.pCell))
        {
            ui->UpdateSelInfo(1, 1);
            m_agent.InvalidateSelection(0);
        }
        return TRUE;
    case ES_HIT_MOVE_HANDLE:
    case ES_HIT_MOVE_HANDLE_LOCKED: return MoveTableByDrag(flags);
    case ES_HIT_SIZE_HANDLE: return ResizeTableByDrag(flags);
    case ES_HIT_COLUMN_SELECT: m_agent.DragSelectTableColumns(line, flags); return TRUE;
    // Beside the rows a press takes whole rows; on the selection it may drag the selection out.
    case ES_HIT_ROW_MARGIN:
    case ES_HIT_SELECTION:
        m_agent.DragSelectText(docPt.x, docPt.y,
                               (flags & 0x0F) | (code == ES_HIT_ROW_MARGIN ? kPressWholeRows : kPressOnSelection));
        return TRUE;
    case ES_HIT_BOOKMARK: EditBookMarkAt(page, docPt); return TRUE;
    case ES_HIT_OBJECT: return EditTextObjectAt(docPt) ? TRUE : FALSE;
    default: return FALSE;
    }
}
