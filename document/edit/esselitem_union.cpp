// Merging two selection items: a merge that leaves the item's owner asks the selector for the
// common owner of the new ends and an item of the kind that owner takes.
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"
#include "document/tables/essite.h"
#include "document/text/escaret.h"

esSelItem* esSelItem::Union(esSelItem* other)
{
    if (!other || !m_pOwner || !other->m_pOwner) return nullptr;
    if (ePos::CompreEx(m_site1, other->m_site2) > 0 || ePos::CompreEx(m_site2, other->m_site1) < 0) return nullptr;
    const esSite start = ePos::CompreEx(other->m_site1, m_site1) < 0 ? other->m_site1 : m_site1;
    const esSite end = ePos::CompreEx(other->m_site2, m_site2) > 0 ? other->m_site2 : m_site2;
    esObject* common = esSelector::find_common_container(start, end);
    if (common == m_pOwner)
    {
        m_site1 = start;
        m_site2 = end;
        return this;
    }
    // A merge that leaves this item's owner needs an item of the kind the common owner takes; the
    // caller replaces this item by it. When none can be made this item stays as it was rather
    // than hold ends outside its owner.
    esSelItem* made = common ? esSelector::MakeSel(common, start, end, 0) : nullptr;
    if (made && made->Update()) return made;
    delete made;
    return this;
}
