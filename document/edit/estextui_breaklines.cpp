// The break lines of the selected blocks of a page table.
#include "document/edit/estextui_breaklines.h"

#include "document/edit/estextui.h"
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escellrange.h"
#include "document/tables/estable.h"
#include "document/tables/estoptable_breaklines.h"

// Adds up what esSetBreakLineStyle reports for each selected cell range whose table is a page
// table out of table mode; other ranges are passed over. The callback's 0 keeps the walk going.
// Without a style sheet, or when the sum is 0, no modified flag is set.
int esSetSelBreakLineStyle(esTextUI& ui, int what, DWORD value)
{
    esStyleSheet* sheet = ui.GetSheet();
    if (!sheet) return 0;
    int changed = 0;
    ui.GetSelector()->EnumCellRange([&](const eCellRange& range) {
        esTable* table = range.GetTable();
        if (table && table->isKindOf(esTopTable::ID()) && !table->IsTableMode())
            changed += esSetBreakLineStyle(static_cast<esTopTable*>(table), range, &sheet->m_cellSheet, what, value);
        return 0;
    });
    if (changed) ui.SetModifiedFlags(0);
    return changed;
}
