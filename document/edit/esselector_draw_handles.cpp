// The handles of a data table show while the selection or the caret is in it: when a selection
// change moves them from one table to another (or away), both tables' handles are repainted.
#include "document/edit/esselector.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/text/estextline.h"

namespace
{
// The item's owner when that is a data table, else the owner's parent when that is one.
esDataTable* ItemTable(const esSelItem* item)
{
    esObject* owner = item->GetOwner();
    if (!owner) return nullptr;
    if (owner->isKindOf(esDataTable::ID())) return static_cast<esDataTable*>(owner);
    esObject* parent = owner->GetParent();
    return parent && parent->isKindOf(esDataTable::ID()) ? static_cast<esDataTable*>(parent) : nullptr;
}
} // namespace

esDataTable* esSelector::ActiveDataTableOf(const esSelItem* chain, const esCaret& caret)
{
    if (chain)
    {
        esDataTable* table = ItemTable(chain);
        for (const esSelItem* item = chain->next(); item; item = item->next())
            if (ItemTable(item) != table) return nullptr;
        return table;
    }
    esTextLine* line = caret.Owner();
    esObject* cell = line ? line->GetParent() : nullptr;
    if (!cell || !cell->isKindOf(esCell::ID())) return nullptr;
    esObject* table = cell->GetParent();
    // Only a data table itself, not a kind derived from it.
    return table && table->isOf(esDataTable::ID()) ? static_cast<esDataTable*>(table) : nullptr;
}

int esSelector::UnionChangedHandles(esUpdateRect* rect, int scale) const
{
    esDataTable* now = ActiveDataTableOf(m_pFirst, m_caret);
    esDataTable* before = ActiveDataTableOf(m_pBackup, m_prevCaret);
    if (now == before) return 0;
    int added = 0;
    if (now && now->UnionHandleRect(rect, scale)) added = 1;
    if (before && before->UnionHandleRect(rect, scale)) added = 1;
    return added;
}
