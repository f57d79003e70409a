// The table commands over what the editor's selector holds: the selector stands with the
// controller, the range forms the commands work by with the table.
#include "document/edit/esselector.h"
#include "document/tables/escellrange.h"
#include "document/tables/escellsel.h"
#include "document/tables/estable.h"
#include "document/text/escaret.h"

namespace
{
// The block of what the selector holds in the table, or the whole table without one.
int BlockOf(esTable* table, esSelector* selector, int& c1, int& c2, int& r1, int& r2)
{
    if (!selector)
    {
        c1 = r1 = 0;
        c2 = table->GetColCount();
        r2 = table->GetRowCount();
        return c2 > 0 && r2 > 0;
    }
    return selector->GetCellRange(table, c1, c2, r1, r2) && c1 < c2 && r1 < r2;
}

// A range of the block for the range forms: its table and its edges.
class BlockRange : public eCellRange
{
public:
    BlockRange(esTable* table, int c1, int c2, int r1, int r2) : eCellRange(table)
    {
        m_wCol1 = (WORD)c1;
        m_wCol2 = (WORD)c2;
        m_wRow1 = (WORD)r1;
        m_wRow2 = (WORD)r2;
    }
};
} // namespace

int esTable::EqualizeCellSize(esSelector* selector, int rows)
{
    int c1, c2, r1, r2;
    if (!BlockOf(this, selector, c1, c2, r1, r2)) return 0;
    const BlockRange range(this, c1, c2, r1, r2);
    return EqualizeCellSize(&range, rows);
}

void esTable::SetTableLine(esSelector* selector, esCellSheet* sheet, DWORD edges, BYTE kind, BYTE width, DWORD colour)
{
    int c1, c2, r1, r2;
    if (!BlockOf(this, selector, c1, c2, r1, r2)) return;
    const BlockRange range(this, c1, c2, r1, r2);
    SetTableLine(&range, sheet, edges, kind, width, colour);
}

WORD esTable::SetRoles(esSelector* selector, esStyleSheet* sheet, const WCHAR* name)
{
    if (!selector) return 0;
    esSelItem* item = selector->first();
    if (!item) return SetRoles(nullptr, selector->caret().Owner(), sheet, name);
    if (item != selector->last() || !item->isKindOf(esSelCell::ID())) return 0;
    return SetRoles(static_cast<esSelCell*>(item), nullptr, sheet, name);
}
