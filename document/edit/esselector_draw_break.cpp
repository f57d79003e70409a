// Whether the marks drawn between the rows of a cell (a paragraph's break) and below a cell (the
// border line of a stream page's cell) lie inside the selection, so that they draw highlighted
// with the text around them.
#include "document/edit/esselector.h"
#include "document/edit/escrosspagesel.h"
#include "document/layout/esparow.h"
#include "document/tables/escell.h"
#include "document/tables/escellsel.h"
#include "document/tables/estable.h"

namespace
{
esTable* TableOf(const esCell* cell)
{
    esObject* parent = cell ? cell->GetParent() : nullptr;
    return parent && parent->isKindOf(esTable::ID()) ? static_cast<esTable*>(parent) : nullptr;
}

// A cross-page run that reaches into the cell; null for other items.
const esSelCross* CrossOver(const esSelItem* item, esCell* cell)
{
    if (!item->isKindOf(esSelCross::ID())) return nullptr;
    const esSelCross* cross = static_cast<const esSelCross*>(item);
    return cross->IsContainBox(cell) ? cross : nullptr;
}
} // namespace

int esSelector::IsBreakSelected(esCell* cell, esParaRow* row) const
{
    if (!cell || !row) return 0;
    esTable* table = TableOf(cell);
    const INT64 key = row->GetPosValue2();
    for (const esSelItem* item = m_pFirst; item; item = item->next())
    {
        if (item->GetOwner() == cell)
        {
            if (item->GetSite1().Value() <= key && key < item->GetSite2().Value()) return 1;
            continue;
        }
        // A table in table mode highlights its cells whole: no break draws on its own.
        if (table && item->GetOwner() == table && table->IsTableMode()) return 0;
        // Runs across pages are owned by the page list, not by the cell's table.
        if (const esSelCross* cross = CrossOver(item, cell))
        {
            if (cross->GetFirstCell() == cell && item->GetSite1().Value() <= key) return 1;
            if (cross->GetLastCell() == cell && key < item->GetSite2().Value()) return 1;
        }
    }
    return 0;
}

int esSelector::IsCoteLineSelected(esCell* cell) const
{
    esTable* table = TableOf(cell);
    if (!m_pFirst || !table || table->IsTableMode()) return 0;
    const WORD bottom = cell->m_wRow1;
    for (const esSelItem* item = m_pFirst; item; item = item->next())
    {
        if (item->isKindOf(esSelCell::ID()) && item->GetOwner() == table)
        {
            const esSelCell* block = static_cast<const esSelCell*>(item);
            if (block->row1() < bottom && bottom < block->row2()) return 1;
            continue;
        }
        if (const esSelCross* cross = CrossOver(item, cell))
            if (cross->GetLastCell() != cell) return 1;
    }
    return 0;
}
