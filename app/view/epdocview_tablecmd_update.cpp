// The update rules of the table commands: offered while a page-body table holds the caret, as
// the controller's condition of each command decides; a flowing page body out of table mode
// takes only the cell colour.
#include "app/view/epdocview.h"

#include "app/shell/services/epgcmdui.h"
#include "document/edit/estextui.h"
#include "document/tables/estable.h"

namespace
{
// The controller's conditions: a split, equal sizes, deletes, a clear and the table's delete.
constexpr UINT kCodeSplit = 3;
constexpr UINT kCodeEqualize = 9;
constexpr UINT kCodeDelete = 10;
constexpr UINT kCodeClear = 11;
constexpr UINT kCodeDeleteTable = 12;

// The condition of the command in table mode; 0 for one that is always enabled.
UINT TableModeCode(UINT id)
{
    switch (id)
    {
    case EP_ID_SPLIT_CELLS: return kCodeSplit;
    case EP_ID_DELETE_CELLS:
    case EP_ID_DELETE_TABLE_ROWS:
    case EP_ID_DELETE_TABLE_COLUMNS: return kCodeDelete;
    case EP_ID_CLEAR_CELLS: return kCodeClear;
    case EP_ID_EQUAL_ROW_HEIGHTS:
    case EP_ID_EQUAL_COLUMN_WIDTHS: return kCodeEqualize;
    case EP_ID_DELETE_TABLE: return kCodeDeleteTable;
    default: return 0;
    }
}
} // namespace

void epDocView::OnUpdateTableCommand(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esTextUI* ui = GetTableCmdTarget(cmdUI);
    if (!ui) return;
    esTable* table = ui->GetActiveTable();
    if (!table)
    {
        cmdUI->Enable(FALSE);
        return;
    }
    if (!table->IsTableMode())
    {
        cmdUI->Enable(cmdUI->m_nID == EP_ID_CELL_COLOUR);
        return;
    }
    const UINT code = TableModeCode(cmdUI->m_nID);
    if (!code)
    {
        cmdUI->Enable(TRUE);
        return;
    }
    epGCmdUI element(cmdUI);
    ui->UpdateCommandUI(&element, code);
}

void epDocView::OnUpdateTableProperties(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esTextUI* ui = GetTableCmdTarget(cmdUI);
    if (!ui) return;
    esTable* table = ui->GetActiveTable();
    cmdUI->Enable(table && table->IsTableMode());
}
