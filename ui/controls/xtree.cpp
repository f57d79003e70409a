#include "ui/controls/xtree.h"

#include <algorithm>
#include <cstdlib>
#include "ui/controls/xtreeview.h"

const WCHAR xItemData::class_name[] = u"xItemData";
ZOBJECT_IDENTITY(xItemData, zObject)

int xItemData::Compare(const xItemData*) const
{
    return 0;
}

// ---------------------------------------------------------------- nodes

unsigned xItem::m_next_item_id = 1;

xItem::xItem(const WCHAR* text) : m_nItemId(m_next_item_id++), m_strText(text ? text : u"") {}

xItem::~xItem()
{
    delete m_pData;
    m_pData = nullptr;
    std::vector<xItem*> children;
    children.swap(m_children);
    for (xItem* child : children)
        child->ReleaseEx();
}

zwstr xItem::name() const
{
    zwstr s;
    s.Format(u"%d", (int)m_nItemId);
    return s;
}

xItem* xItem::GetRoot()
{
    xItem* node = this;
    while (node->m_pParent)
        node = node->m_pParent;
    return node;
}

xItem* xItem::GetChildAt(int index) const
{
    if (index < 0 || index >= (int)m_children.size()) return nullptr;
    return m_children[(size_t)index];
}

int xItem::IsContainItem(const xItem* other) const
{
    if (!other) return 0;
    for (const xItem* p = other->m_pParent; p; p = p->m_pParent)
        if (p == this) return 1;
    return 0;
}

int xItem::IsContainedBy(const xItem* other) const
{
    return other && other != this && other->IsContainItem(this);
}

int xItem::GetPath(xTreePath& path) const
{
    path.Clear();
    std::vector<int> ids;
    for (const xItem* node = this; node; node = node->m_pParent)
        ids.push_back((int)node->m_nItemId);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        path.Add(*it);
    return 1;
}

namespace
{
xItem* TreeNextIn(const std::vector<xItem*>& list, const xItem* after)
{
    if (!after) return list.empty() ? nullptr : list.front();
    auto it = std::find(list.begin(), list.end(), after);
    if (it == list.end() || ++it == list.end()) return nullptr;
    return *it;
}

xItem* TreePrevIn(const std::vector<xItem*>& list, const xItem* before)
{
    if (!before) return list.empty() ? nullptr : list.back();
    auto it = std::find(list.begin(), list.end(), before);
    if (it == list.end() || it == list.begin()) return nullptr;
    return *(it - 1);
}
} // namespace

xItem* xItem::GetNextChildren(const xItem* after) const
{
    return TreeNextIn(m_children, after);
}

xItem* xItem::GetPrevChildren(const xItem* before) const
{
    return TreePrevIn(m_children, before);
}

void xItem::EnumChildren(const std::function<int(xItem*)>& callback)
{
    for (xItem* child = GetNextChildren(nullptr); child;)
    {
        xItem* next = GetNextChildren(child);
        if (callback(child) == 1) return;
        child = next;
    }
}

void xItem::EnumAllChildren(const std::function<void(xItem*)>& callback)
{
    for (xItem* child = GetNextChildren(nullptr); child;)
    {
        xItem* next = GetNextChildren(child);
        callback(child);
        child->EnumAllChildren(callback);
        child = next;
    }
}

void xItem::EnumAllItemData(const std::function<void(xItemData*)>& callback)
{
    if (m_pData) callback(m_pData);
    for (xItem* child = GetNextChildren(nullptr); child;)
    {
        xItem* next = GetNextChildren(child);
        child->EnumAllItemData(callback);
        child = next;
    }
}

void xItem::SetOwner(xItem* parent, xTree* owner)
{
    m_pParent = parent;
    m_pOwner = owner;
    for (xItem* child : m_children)
        child->SetOwner(this, owner);
}

void xItem::ClearOwnerBelow()
{
    for (xItem* child : m_children)
    {
        child->m_pOwner = nullptr;
        child->ClearOwnerBelow();
    }
}

void xItem::SetModifiedFlags()
{
    if (m_pOwner) m_pOwner->SetModifiedFlags(this);
}

void xItem::ReleaseEx()
{
    m_pParent = nullptr;
    m_pOwner = nullptr;
    // The whole subtree leaves the tree: a descendant kept alive by a view item must not call
    // back into a tree that may be gone.
    ClearOwnerBelow();
    Release();
}

void xItem::Insert(xItem* child)
{
    if (!child) return;
    m_children.push_back(child);
    child->AddRef();
    child->SetOwner(this, m_pOwner);
    SetModifiedFlags();
}

int xItem::DeleteChild(xItem* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (!child || it == m_children.end()) return 0;
    if (xTree* owner = m_pOwner)
    {
        child->EnumAllChildren([owner](xItem* node) { owner->OnDeleteItem(node, nullptr); });
        xItem* next = GetNextChildren(child);
        if (!next) next = GetPrevChildren(child);
        if (!next) next = this;
        owner->OnDeleteItem(child, next);
        it = std::find(m_children.begin(), m_children.end(), child);
        if (it == m_children.end()) return 1;
    }
    m_children.erase(it);
    child->ReleaseEx();
    return 1;
}

int xItem::RemoveAllChildrenItems()
{
    if (m_children.empty()) return 0;
    std::vector<xItem*> children;
    children.swap(m_children);
    for (xItem* child : children)
        child->ReleaseEx();
    SetModifiedFlags();
    return 1;
}

void xItem::Reset()
{
    m_bLoaded = 0;
    xTree* owner = m_pOwner;
    if (!owner) return;
    EnumAllChildren([owner](xItem* node) { owner->OnDeleteItem(node, nullptr); });
    RemoveAllChildrenItems();
    owner->SetModifiedFlags(this);
}

int xItem::MoveTo(xItem* target)
{
    if (!target || target == this || target == m_pParent || !m_pOwner || target->m_pOwner != m_pOwner ||
        IsContainItem(target))
        return 0;
    xTree* owner = m_pOwner;
    owner->SetModifiedFlags(m_pParent);
    std::vector<xItem*>& list = m_pParent ? m_pParent->m_children : owner->m_roots;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return 0;
    list.erase(it);
    // The list's reference moves with the node.
    target->m_children.push_back(this);
    m_pParent = target;
    owner->SetModifiedFlags(target);
    return 1;
}

int xItem::comprator(const void* a, const void* b)
{
    const xItem* x = *static_cast<xItem* const*>(a);
    const xItem* y = *static_cast<xItem* const*>(b);
    if (x->m_pData && y->m_pData)
    {
        const int c = x->m_pData->Compare(y->m_pData);
        if (c != 0) return c;
    }
    if (x->m_nImage1 != y->m_nImage1) return x->m_nImage1 - y->m_nImage1;
    return x->m_strText.CompareNoCase(y->m_strText.GetString());
}

namespace
{
int TreeSortList(std::vector<xItem*>& list)
{
    if (list.size() < 2) return 0;
    std::vector<xItem*> sorted(list);
    std::qsort(sorted.data(), sorted.size(), sizeof(xItem*), &xItem::comprator);
    if (sorted == list) return 0;
    list.swap(sorted);
    return 1;
}
} // namespace

int xItem::Sort()
{
    if (!TreeSortList(m_children)) return 0;
    SetModifiedFlags();
    return 1;
}

// ---------------------------------------------------------------- the tree

xTree::xTree()
{
    m_views.reserve(64);
}

xTree::~xTree()
{
    RemoveAllChildrenItems();
}

void xTree::Insert(xItem* root)
{
    if (!root) return;
    m_roots.push_back(root);
    root->AddRef();
    root->SetOwner(nullptr, this);
}

void xTree::RemoveAllChildrenItems()
{
    std::vector<xItem*> roots;
    roots.swap(m_roots);
    m_pCuttingItem = nullptr;
    for (xItem* root : roots)
        root->ReleaseEx();
}

xItem* xTree::GetRootAt(int index) const
{
    if (index < 0 || index >= (int)m_roots.size()) return nullptr;
    return m_roots[(size_t)index];
}

xItem* xTree::GetItem(const xTreePath& path) const
{
    if (!path.IsValid()) return nullptr;
    const std::vector<xItem*>* list = &m_roots;
    xItem* found = nullptr;
    for (int id : path.GetIds())
    {
        found = nullptr;
        for (xItem* node : *list)
            if (node->id() == (unsigned)id)
            {
                found = node;
                break;
            }
        if (!found) return nullptr;
        list = &found->m_children;
    }
    return found;
}

xItem* xTree::GetNextChildren(const xItem* after) const
{
    return TreeNextIn(m_roots, after);
}

xItem* xTree::GetPrevChildren(const xItem* before) const
{
    return TreePrevIn(m_roots, before);
}

int xTree::SetCuttingItem(xItem* item)
{
    if (item == m_pCuttingItem) return 0;
    xItem* old = m_pCuttingItem;
    // Stored first: the notices below clear a cutting node they reach.
    m_pCuttingItem = nullptr;
    if (old) SetModifiedFlags(old);
    if (item) SetModifiedFlags(item);
    m_pCuttingItem = item;
    return 1;
}

void xTree::SetModifiedFlags(xItem* item)
{
    for (xTreeView* view : m_views)
        view->SetModiedFlags(item);
    xItem* cut = m_pCuttingItem;
    if (item && cut && (item == cut || item->IsContainItem(cut) || cut->IsContainItem(item)))
        m_pCuttingItem = nullptr;
}

void xTree::Register(xTreeView* view)
{
    m_views.push_back(view);
}

void xTree::Unregister(xTreeView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it != m_views.end()) m_views.erase(it);
}

void xTree::Update()
{
    const std::vector<xTreeView*> views(m_views);
    for (xTreeView* view : views)
        view->Update();
}

void xTree::OnDeleteItem(xItem* deleted, xItem* next)
{
    const std::vector<xTreeView*> views(m_views);
    for (xTreeView* view : views)
        view->OnDeleteItem(deleted, next);
    if (deleted && (deleted == m_pCuttingItem || deleted->IsContainItem(m_pCuttingItem)))
        m_pCuttingItem = nullptr;
}
