// Named edge styles and predefined headings.
#include "document/dimensions/esedgelist.h"
#include "document/dimensions/esedgestyle.h"

esEdgeItem::esEdgeItem(const WCHAR* name, esEdgeStyle* style) : m_strName(name ? name : u""), m_pStyle(style) {}

esEdgeItem::~esEdgeItem() {}

esEdgeList::~esEdgeList() {}

esEdgeItem* esEdgeList::Find(const WCHAR* name) const
{
    const zwstr wanted(name ? name : u"");
    for (const auto& item : m_items)
        if (item->GetName() == wanted) return item.get();
    return nullptr;
}

void esEdgeList::SafeAdd(esEdgeItem* item)
{
    if (!item) return;
    std::unique_ptr<esEdgeItem> owned(item);
    for (auto& held : m_items)
        if (held->GetName() == item->GetName())
        {
            held = std::move(owned);
            return;
        }
    m_items.push_back(std::move(owned));
}

int esHeadList::IsSame(const WORD* heads, UINT count) const
{
    if (count != m_heads.size()) return 0;
    for (UINT i = 0; i < count; i++)
        if (m_heads[i] != heads[i]) return 0;
    return 1;
}
