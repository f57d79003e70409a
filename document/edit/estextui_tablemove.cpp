// The controller's active data table sized and moved as a whole: the corner and move-handle
// drags of the view end here, inside the undo step the agent opened.
#include "document/edit/estextui.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"

namespace
{
// The main table that holds a table: the table itself or its nearest ancestor of that kind.
esMainTable* MainTableHolding(esObject* obj)
{
    for (; obj; obj = obj->GetParent())
        if (obj->isKindOf(esMainTable::ID())) return static_cast<esMainTable*>(obj);
    return nullptr;
}

// The main table's page for a global page: its local page for a page table (-1 when the table
// is not on that page), else 0.
int MainTableLocalPage(esMainTable* main, int page)
{
    if (main->isKindOf(esTopTable::ID())) return static_cast<esTopTable*>(main)->GetLocalPage(page);
    return 0;
}
} // namespace

esDataTable* esTextUI::GetActiveDataTable() const
{
    esTable* table = GetActiveTable();
    return table && table->isKindOf(esDataTable::ID()) ? static_cast<esDataTable*>(table) : nullptr;
}

esDataTable* esTextUI::GetActiveTableRect(int a, int page, RECT* rect)
{
    esDataTable* table = GetActiveDataTable();
    esMainTable* main = table ? MainTableHolding(table->GetParent()) : nullptr;
    if (!main || !rect) return nullptr;
    const int local = MainTableLocalPage(main, page);
    if (local == -1) return nullptr;
    // The move handle sits on the table's first slice of the page, the size handle on its last.
    if (!table->GetTableRectOnPage(a ? 0 : 1, local, rect)) return nullptr;
    rect->left += main->m_nX;
    rect->right += main->m_nX;
    rect->top += main->m_nY;
    rect->bottom += main->m_nY;
    return table;
}

void esTextUI::ResizeTable(int dx, int dy)
{
    if (!dx && !dy) return;
    esDataTable* table = GetActiveDataTable();
    if (!table) return;
    if (dx && !table->IsAutoWidthMode() && table->ResetTableWidth(table->GetWidth() + table->m_wCellSpacing + dx))
    {
        table->OffsetTable(0, 0);
        table->SetModifiedFlags(0);
    }
    if (dy) table->ResetTableHeight(table->GetGridHeight() + dy);
}

int esTextUI::MoveTable(zPoint point, int page, UINT flags)
{
    if (IsTableSelectMode() || GetSelState() == 4) return 0;
    esDataTable* table = GetActiveDataTable();
    esMainTable* main = table ? MainTableHolding(table->GetParent()) : nullptr;
    if (!main) return 0;
    const int local = MainTableLocalPage(main, page);
    if (local == -1) return 0;
    if (GetSelState()) CancelSelection();
    const POINT owner = Invert(point);
    if (!main->RepositionTable(table, zPoint(owner.x, owner.y - table->m_nVertOffset), local, flags)) return 0;
    CancelSel(table->begin());
    return 1;
}
