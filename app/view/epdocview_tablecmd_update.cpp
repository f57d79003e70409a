// The table properties' update rule: offered while a page-body table in table mode holds the
// caret. The other table commands take the table rule (epdocview_table.cpp).
#include "app/view/epdocview.h"

#include "document/edit/estextui.h"
#include "document/tables/estable.h"

void epDocView::OnUpdateTableProperties(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esTextUI* ui = GetTableCmdTarget(cmdUI);
    if (!ui) return;
    esTable* table = ui->GetActiveTable();
    cmdUI->Enable(table && table->IsTableMode());
}
