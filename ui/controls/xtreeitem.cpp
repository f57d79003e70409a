#include "base/zsystem.h"
#include "ui/controls/xtreeview.h"

xTreeItem::xTreeItem(xItem* node) : m_pNode(node)
{
    if (m_pNode) m_pNode->AddRef();
}

xTreeItem::xTreeItem(const WCHAR* text) : m_pNode(new xItem(text))
{
    m_pNode->AddRef();
}

xTreeItem::~xTreeItem()
{
    if (m_pNode) m_pNode->Release();
}

void xTreeItem::SetText(const WCHAR* text)
{
    m_pNode->m_strText = text ? text : u"";
    m_pNode->SetModifiedFlags();
}

xItemData* xTreeItem::GetData(const WCHAR* kind) const
{
    xItemData* data = m_pNode->GetItemData();
    if (!kind || !data) return data;
    return data->isKindOf(kind) ? data : nullptr;
}

void xTreeItem::SetData(xItemData* data)
{
    if (!data || data == m_pNode->m_pData) return;
    data->m_pOwner = m_pNode;
    delete m_pNode->m_pData;
    m_pNode->m_pData = data;
}

int xTreeItem::GetImageIndex() const
{
    return m_pNode->m_nImage2 && m_bExpanded ? m_pNode->m_nImage2 : m_pNode->m_nImage1;
}

int xTreeItem::IsContainItem(const xTreeItem* other) const
{
    return other ? m_pNode->IsContainItem(other->m_pNode) : 0;
}

int xTreeItem::IsContainedBy(const xTreeItem* other) const
{
    return other ? m_pNode->IsContainedBy(other->m_pNode) : 0;
}

int xTreeItem::IsCuttingItem() const
{
    return m_pNode && m_pView && m_pView->GetTree() && m_pView->GetTree()->IsCuttingItem(m_pNode);
}

int xTreeItem::MoveTo(xTreeItem* target)
{
    return target ? m_pNode->MoveTo(target->m_pNode) : 0;
}

void xTreeItem::SetModifyFlags()
{
    if (m_pNode) m_pNode->SetModifiedFlags();
}

void xTreeItem::Reset()
{
    m_pNode->Reset();
    m_bExpanded = 0;
}

xTreeItem* xTreeItem::Insert(xTreeItem* child)
{
    if (!child) return nullptr;
    child->m_pView = m_pView;
    m_pNode->Insert(child->m_pNode);
    // The view's map holds the item; without a view the caller keeps it.
    if (m_pView && !m_pView->get_item(child->m_pNode))
    {
        child->AddRef();
        m_pView->m_itemMap[child->m_pNode] = child;
        child->m_pNode->m_pCachedView = m_pView;
        child->m_pNode->m_pCachedItem = child;
    }
    return m_pView ? m_pView->get_item(child->m_pNode) : child;
}

int xTreeItem::Delete()
{
    AddRef();
    int deleted = 0;
    if (m_pNode->m_pParent)
        deleted = m_pNode->m_pParent->DeleteChild(m_pNode);
    else if (m_pView)
        deleted = m_pView->DeleteChild(this);
    Release();
    return deleted;
}

void xTreeItem::Expand(int expand)
{
    if (m_pView) m_pView->ExpandItem(this, expand);
}

int xTreeItem::IsVisible() const
{
    if (!m_pNode->m_pOwner) return 0;
    for (xItem* p = m_pNode->m_pParent; p; p = p->m_pParent)
    {
        xTreeItem* item = m_pView ? m_pView->safeItem(p) : nullptr;
        if (!item || !item->IsExpanded()) return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- navigation

xTreeItem* xTreeItem::GetParent() const
{
    return m_pView && m_pNode->m_pParent ? m_pView->safeItem(m_pNode->m_pParent) : nullptr;
}

xTreeItem* xTreeItem::GetRoot() const
{
    return m_pView ? m_pView->safeItem(m_pNode->GetRoot()) : nullptr;
}

xTreeItem* xTreeItem::FindChild(int id) const
{
    if (id == 0 || !m_pView) return nullptr;
    for (xItem* child : m_pNode->m_children)
        if (child->id() == (unsigned)id) return m_pView->safeItem(child);
    return nullptr;
}

xTreeItem* xTreeItem::GetChild(int index) const
{
    return m_pView ? m_pView->safeItem(m_pNode->GetChildAt(index)) : nullptr;
}

int xTreeItem::IndexOf(const xTreeItem* child) const
{
    if (!child) return -1;
    for (size_t i = 0; i < m_pNode->m_children.size(); ++i)
        if (m_pNode->m_children[i] == child->m_pNode) return (int)i;
    return -1;
}

xTreeItem* xTreeItem::GetNextItem() const
{
    if (!m_pView || !m_pNode->m_pOwner) return nullptr;
    xItem* next = m_pNode->m_pParent ? m_pNode->m_pParent->GetNextChildren(m_pNode)
                                     : m_pNode->m_pOwner->GetNextChildren(m_pNode);
    return m_pView->safeItem(next);
}

xTreeItem* xTreeItem::GetPreviousItem() const
{
    if (!m_pView || !m_pNode->m_pOwner) return nullptr;
    xItem* prev = m_pNode->m_pParent ? m_pNode->m_pParent->GetPrevChildren(m_pNode)
                                     : m_pNode->m_pOwner->GetPrevChildren(m_pNode);
    return m_pView->safeItem(prev);
}

xTreeItem* xTreeItem::GetNextItemEx() const
{
    if (!m_pView) return nullptr;
    if (IsExpanded() && IsHasChildren()) return m_pView->safeItem(m_pNode->m_children.front());
    for (const xTreeItem* item = this; item; item = item->GetParent())
        if (xTreeItem* next = item->GetNextItem()) return next;
    return nullptr;
}

xTreeItem* xTreeItem::GetPreviousItemEx() const
{
    if (!m_pView) return nullptr;
    xTreeItem* candidate = GetPreviousItem();
    // Only a preceding sibling (or root) leads down to its last visible descendant; the parent
    // itself is the row above a first child.
    if (!candidate) return GetParent();
    while (candidate->IsExpanded() && candidate->IsHasChildren())
        candidate = m_pView->safeItem(candidate->m_pNode->m_children.back());
    return candidate;
}

xTreeItem* xTreeItem::GetAt(int y)
{
    if (m_nPosY < y && y < m_nPosY + m_nRowHeight) return this;
    if (!IsExpanded() || !m_pView) return nullptr;
    for (xItem* child : m_pNode->m_children)
    {
        xTreeItem* item = m_pView->get_item(child);
        if (!item) break;
        if (xTreeItem* hit = item->GetAt(y - m_nPosY)) return hit;
    }
    return nullptr;
}

void xTreeItem::EnumChildren(const std::function<int(xTreeItem*)>& callback)
{
    xTreeView* view = m_pView;
    m_pNode->EnumChildren([&](xItem* node) { return view ? callback(view->safeItem(node)) : 0; });
}

void xTreeItem::EnumAllChildren(const std::function<void(xTreeItem*)>& callback)
{
    xTreeView* view = m_pView;
    m_pNode->EnumAllChildren(
        [&](xItem* node)
        {
            if (view) callback(view->safeItem(node));
        });
}

void xTreeItem::EnumAllItemData(const std::function<void(xItemData*)>& callback)
{
    m_pNode->EnumAllItemData(callback);
}

// ---------------------------------------------------------------- geometry

zRect xTreeItem::GetRect() const
{
    return zRect(0, 0, m_nWidth, m_nRowHeight);
}

zRect xTreeItem::GetBounding() const
{
    return zRect(m_nPosX, m_nPosY, m_nPosX + m_nWidth, m_nPosY + m_nBlockHeight);
}

zRect xTreeItem::GetLinkRect() const
{
    return zRect(m_nPosX, m_nPosY, m_nPosX + zPixel(16) + zPixel(2), m_nPosY + m_nRowHeight);
}

zRect xTreeItem::GetImageRect() const
{
    int left = m_nPosX + zPixel(2);
    if (!m_pNode->m_bCaption) left += zPixel(16) + zPixel(2);
    const int w = m_pNode->m_nImage1 ? zPixel(16) : 0;
    const int top = m_nPosY + (m_nRowHeight - zPixel(16)) / 2;
    return zRect(left, top, left + w, top + zPixel(16));
}

int xTreeItem::AbsoluteTop() const
{
    int top = m_nPosY;
    if (m_pView)
        for (xItem* p = m_pNode->m_pParent; p; p = p->m_pParent)
            if (xTreeItem* item = m_pView->get_item(p)) top += item->m_nPosY;
    return top;
}

zRect xTreeItem::GetItemRect() const
{
    const int left = m_nPosX + (m_pView ? m_pView->GetLeftBoder() : 0);
    const int top = AbsoluteTop() + (m_pView ? m_pView->GetTopBoder() : 0);
    return zRect(left, top, left + m_nWidth, top + m_nRowHeight);
}

zRect xTreeItem::GetCycloneRect() const
{
    const zRect row = GetItemRect();
    const int left = row.right + 1;
    return zRect(left, row.top, left + m_nRowHeight, row.bottom);
}

tree_hitcode xTreeItem::GetHitCode(int x) const
{
    const zRect link = GetLinkRect();
    if (x < link.left) return 1;
    if (x <= link.right) return 2;
    if (m_pNode->m_nImage1 && x <= GetImageRect().right) return 3;
    if (x < m_nPosX + m_nWidth) return 4;
    return 5;
}
