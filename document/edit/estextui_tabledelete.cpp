// The table tab's deletes on the controller: cells by the kinds the table offers, the whole
// table through its anchor character, cleared contents and tightened rows. The caller brackets
// each in its own undo step.
#include "document/edit/estextui.h"

#include "document/edit/esselector.h"
#include "document/tables/escellrange.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/esselitem.h"
#include "document/tables/essite.h"
#include "document/tables/estable.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"

namespace
{
// DoDeleteCells' answer that the kind leaves no cell: the table goes.
const int kDeleteWholeTable = -1;
const int kTableDeleteAsk = -1;

// The anchor's character index in its line; -1 when the line does not hold it.
int TableAnchorIndex(const esTextLine* line, const esChrObj* anchor)
{
    for (int i = 0; line && i < line->length(); i++)
        if (line->GetChrObj(i) == anchor) return i;
    return -1;
}
} // namespace

// Each cell range of the selection in table, the caret's cell without a selection; a non-zero
// answer stops.
int esTextUI::EnumActiveCellRanges(esTable* table, const std::function<int(const eCellRange&)>& fn)
{
    if (!m_selector.first())
    {
        const esSite site(caret());
        return fn(eCellRange(table, site, site, 0));
    }
    return m_selector.EnumCellRange([&](const eCellRange& range)
                                    { return range.GetTable() == table ? fn(range) : 0; });
}

int esTextUI::DeleteCells(int mode)
{
    const int state = GetSelState();
    if ((state != 0 && state != 2) || IsTableSelectMode()) return 0;
    esTable* table = GetActiveTable();
    if (!table) return 0;
    esCaret copy(caret());
    int result = 0;
    EnumActiveCellRanges(table, [&](const eCellRange& range) {
        result = table->DoDeleteCells(range, mode, &copy);
        return 0;
    });
    // The query answers the kinds allowed, nothing changed and the caret where it was.
    if (mode == kTableDeleteAsk) return result;
    m_selector.CancelSel(copy);
    if (result == 1)
    {
        SetModifiedFlags(0);
        return 1;
    }
    if (result == kDeleteWholeTable) return DeleteTable() ? 1 : 0;
    return 0;
}

void esTextUI::ClearCells()
{
    // The selected cells keep their places; only what they hold goes.
    if (DeleteSel(0, 0)) SetModifiedFlags(0);
}

int esTextUI::DeleteTable()
{
    if (IsTableSelectMode()) return DeleteSel(0, 1);
    esTable* table = GetActiveTable();
    if (!table || !table->isOf(esDataTable::ID())) return 0;
    esTableAnchor* anchor = static_cast<esDataTable*>(table)->GetAnchor();
    esObject* parent = anchor ? anchor->GetParent() : nullptr;
    esTextLine* line = parent && parent->isKindOf(esTextLine::ID()) ? static_cast<esTextLine*>(parent) : nullptr;
    const int index = TableAnchorIndex(line, anchor);
    if (index < 0) return 0;
    m_selector.Select(line, index, index + 1);
    DeleteSel(0, 1);
    SetModifiedFlags(0);
    return 1;
}

void esTextUI::TightenTableHeight()
{
    if (esDataTable* selected = IsTableSelectMode())
    {
        selected->TightenTableHeight(eCellRange(selected));
        SetModifiedFlags(0);
        return;
    }
    for (esSelItem* item = m_selector.first(); item; item = item->next())
        item->EnumCellRange([](const eCellRange& range) {
            if (esTable* table = range.GetTable()) table->TightenTableHeight(range);
            return 0;
        });
    SetModifiedFlags(0);
}
