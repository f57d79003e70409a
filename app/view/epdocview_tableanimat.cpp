// The table's text menu lets a data table take the default animation, or no longer: the
// automatic role assignment then may give it a role.
#include "app/view/epdocview.h"

#include <afxcmdui.h>

#include "document/edit/estextui.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"

namespace
{
// The undo step of the table's properties.
constexpr int kUndoTableAnimat = 633;

esDataTable* ActiveDataTable(esTextUI* ui)
{
    esTable* table = ui ? ui->GetActiveTable() : nullptr;
    return table && table->type() == ES_TYPE_DATA_TABLE && table->isKindOf(esDataTable::ID())
               ? static_cast<esDataTable*>(table)
               : nullptr;
}
} // namespace

void epDocView::OnUpdateTableDefAnimat(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esDataTable* table = ActiveDataTable(TableCommandTarget());
    cmdUI->Enable(table ? TRUE : FALSE);
    cmdUI->SetCheck(table && table->IsAllowDefAnimat() ? 1 : 0);
}

void epDocView::OnTableDefAnimat()
{
    if (m_agent.IsProjectMode()) return;
    esDataTable* table = ActiveDataTable(TableCommandTarget());
    if (!table) return;
    epViewModify step(&m_agent, kUndoTableAnimat);
    if (!step) return;
    table->OnAllowDefAnimat();
    table->SetModifiedFlags(0);
    step.End(1, 0);
}
