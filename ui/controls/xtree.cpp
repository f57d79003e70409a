#include "ui/controls/xtree.h"

#include <algorithm>
#include <atomic>
#include "base/zarchive.h"

const WCHAR xItemData::class_name[] = u"xItemData";
ZOBJECT_IDENTITY(xItemData, zObject)

int xItemData::Compare(const xItemData*) const
{
    return 0;
}

namespace
{
// Identities are never reused while the process lives.
std::atomic<int> g_nextId{1};
} // namespace

xTreeItem::xTreeItem(const zwstr& text) : m_nID(g_nextId++), m_strText(text) {}

xTreeItem::~xTreeItem()
{
    // Children first, then the data, so a data destructor may still look at its item.
    m_children.clear();
    m_pData.reset();
}

void xTreeItem::SetData(xItemData* data)
{
    m_pData.reset(data);
    if (data) data->m_pOwner = this;
}

xTreeItem* xTreeItem::GetParent() const
{
    // The hidden root of the tree is nobody's parent as far as callers are concerned.
    if (!m_pParent || (m_pOwner && m_pParent == &m_pOwner->m_root)) return nullptr;
    return m_pParent;
}

xTreeItem* xTreeItem::GetRoot()
{
    xTreeItem* item = this;
    while (xTreeItem* parent = item->GetParent())
        item = parent;
    return item;
}

xTreeItem* xTreeItem::GetChild(int index) const
{
    if (index < 0 || index >= (int)m_children.size()) return nullptr;
    return m_children[(size_t)index].get();
}

int xTreeItem::IndexOf(const xTreeItem* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return (int)i;
    return -1;
}

xTreeItem* xTreeItem::GetNextItem() const
{
    if (!m_pParent) return nullptr;
    const int index = m_pParent->IndexOf(this);
    return index < 0 ? nullptr : m_pParent->GetChild(index + 1);
}

xTreeItem* xTreeItem::GetPreviousItem() const
{
    if (!m_pParent) return nullptr;
    const int index = m_pParent->IndexOf(this);
    return index <= 0 ? nullptr : m_pParent->GetChild(index - 1);
}

void xTreeItem::SetOwner(xTreeItem* parent, xTree* owner)
{
    m_pParent = parent;
    m_pOwner = owner;
    for (auto& child : m_children)
        child->SetOwner(this, owner);
}

xTreeItem* xTreeItem::InsertItem(xTreeItem* child)
{
    if (!child) return nullptr;
    child->SetOwner(this, m_pOwner);
    m_children.emplace_back(child);
    return child;
}

int xTreeItem::DeleteChild(xTreeItem* child)
{
    const int index = IndexOf(child);
    if (index < 0) return 0;
    m_children.erase(m_children.begin() + index);
    return 1;
}

void xTreeItem::Reset()
{
    m_children.clear();
    m_bLoaded = 0;
}

void xTreeItem::Sort()
{
    std::stable_sort(m_children.begin(), m_children.end(), [](const auto& a, const auto& b) {
        const xItemData* da = a->GetItemData();
        const xItemData* db = b->GetItemData();
        if (da && db)
        {
            const int c = da->Compare(db);
            if (c != 0) return c < 0;
        }
        if (a->m_nImage1 != b->m_nImage1) return a->m_nImage1 < b->m_nImage1;
        return a->m_strText.CompareNoCase(b->m_strText.GetString()) < 0;
    });
}

xTreeItem* xTreeItem::FindById(int id) const
{
    for (const auto& child : m_children)
    {
        if (child->m_nID == id) return child.get();
        if (xTreeItem* found = child->FindById(id)) return found;
    }
    return nullptr;
}

void xTreeItem::GetPath(std::vector<int>& ids) const
{
    ids.clear();
    for (const xTreeItem* item = this; item; item = item->GetParent())
        ids.push_back(item->m_nID);
    std::reverse(ids.begin(), ids.end());
}

void xTreeItem::CollectVisible(std::vector<xTreeItem*>& out, int depth, std::vector<int>* depths)
{
    for (auto& child : m_children)
    {
        out.push_back(child.get());
        if (depths) depths->push_back(depth);
        if (child->m_bExpanded) child->CollectVisible(out, depth + 1, depths);
    }
}

xTree::xTree()
{
    m_root.m_pOwner = this;
    m_root.m_bLoaded = 1;
}

xTree::~xTree()
{
    m_root.m_children.clear();
}

int xTree::DeleteItem(xTreeItem* item)
{
    if (!item || item->GetOwner() != this || !item->m_pParent) return 0;
    return item->m_pParent->DeleteChild(item);
}

xTreeItem* xTree::GetItem(const xTreePath& path) const
{
    const xTreeItem* item = &m_root;
    for (int id : path.GetIds())
    {
        xTreeItem* next = nullptr;
        for (int i = 0; i < item->GetChildCount() && !next; ++i)
            if (item->GetChild(i)->id() == id) next = item->GetChild(i);
        if (!next) return nullptr;
        item = next;
    }
    return item == &m_root ? nullptr : const_cast<xTreeItem*>(item);
}

zwstr xTreePath::m_app_id;

xTreePath::xTreePath(const xTreeItem* item, int cut) : m_bCut(cut ? 1 : 0)
{
    if (item) item->GetPath(m_ids);
}

xTreePath::xTreePath(const void* data, size_t size)
{
    if (!data || size == 0 || size > 0x7FFFFFFF) return;
    zMemory copy;
    copy.CopyFrom(data, (unsigned)size);
    try
    {
        zArchive ar(&copy, 1);
        zwstr app;
        ar >> app;
        if (app.Compare(m_app_id.GetString()) != 0) return;
        const DWORD count = ar.ReadDWord();
        // Each identity takes four bytes, and the cut mark four more.
        const LONG left = copy.GetLength() - copy.GetPosition();
        if (count == 0 || left < 4 || count > (DWORD)(left - 4) / 4) return;
        std::vector<int> ids(count);
        for (DWORD i = 0; i < count; ++i)
            ids[i] = ar.ReadInt32();
        const int cut = ar.ReadInt32();
        m_ids = std::move(ids);
        m_bCut = cut ? 1 : 0;
    }
    catch (int)
    {
        m_ids.clear();
        m_bCut = 0;
    }
}

zMemory xTreePath::GetData() const
{
    zMemory block;
    zArchive ar(&block, 0);
    ar << m_app_id;
    ar.WriteDWord((DWORD)m_ids.size());
    for (int id : m_ids)
        ar.WriteInt32(id);
    ar.WriteInt32(m_bCut);
    return block;
}
