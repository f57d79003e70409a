/*
 * Keeps one view's items for the nodes of a shared tree, and handles selection, deletion, the
 * spinner and layout for them. Items are made on demand by safeItem, held in m_itemMap with one
 * reference each, and found again through a one-entry cache inside the node that all views share.
 * Changes set the modified flag and dirty marks; Update then lays out this view and any other
 * modified view of the tree. A deletion reaches the view as OnDeleteItem, which moves the
 * selection before the item leaves the map.
 */
#include "ui/controls/xtreeview.h"

#include <algorithm>
#include "base/zsystem.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"

void xTreeItemRef::Set(xTreeItem* item)
{
    if (item == m_pItem) return;
    if (item) item->AddRef();
    xTreeItem* old = m_pItem;
    m_pItem = item;
    // m_pItem already holds the new item here, so code reached through the old item's release does
    // not find the old pointer.
    if (old) old->Release();
}

int xTreeView::Indent()
{
    return zPixel(2) + zPixel(16);
}

int xTreeView::RowHeight()
{
    return xVisualManager::CalcTextSize(u"A", 0, zPixel(13)).cy + 2 * zPixel(2);
}

xTreeView::xTreeView(xTree* tree) : m_pTree(tree)
{
    if (m_pTree) m_pTree->Register(this);
}

xTreeView::~xTreeView()
{
    if (m_pTree) m_pTree->Unregister(this);
    m_pTree = nullptr;
    delete m_pIconPainter;
    m_pIconPainter = nullptr;
    ForgetItems();
}

void xTreeView::ForgetItems()
{
    std::unordered_map<xItem*, xTreeItem*> map;
    // Emptied before the releases, so code they reach finds no half-released entries in m_itemMap.
    map.swap(m_itemMap);
    for (auto& entry : map)
    {
        // The node can outlive this view, and get_item trusts the cached pair without looking in
        // the map. The nodes must still exist at this point.
        if (entry.first->m_pCachedView == this)
            entry.first->m_pCachedView = nullptr, entry.first->m_pCachedItem = nullptr;
        entry.second->Release();
    }
    m_spinner.Set(nullptr);
    m_hot.Set(nullptr);
    m_dropTarget.Set(nullptr);
    m_selected.Set(nullptr);
}

void xTreeView::OnDestory()
{
    if (m_pTree) m_pTree->Unregister(this);
    // The items and the selection stay until the destructor; the null pointer keeps it from
    // unregistering a second time.
    m_pTree = nullptr;
}

int xTreeView::OnEvent(const zqTreeMsg&)
{
    return 1;
}

void xTreeView::GetViewRect(RECT* rect)
{
    if (rect) *rect = RECT{0, 0, m_size.cx, m_size.cy};
}

xTreeItem* xTreeView::safeItem(xItem* node)
{
    if (!node) return nullptr;
    if (xTreeItem* item = get_item(node)) return item;
    auto* item = new xTreeItem(node);
    item->m_pView = this;
    // This is the map's own reference; ForgetItems or OnDeleteItem gives it back.
    item->AddRef();
    m_itemMap.emplace(node, item);
    node->m_pCachedView = this;
    node->m_pCachedItem = item;
    return item;
}

// Returns null for a node this view has no item for, and adds no reference. A map hit takes the
// node's cache over from whichever view held it.
xTreeItem* xTreeView::get_item(xItem* node) const
{
    if (!node) return nullptr;
    if (node->m_pCachedView == this) return node->m_pCachedItem;
    auto it = m_itemMap.find(node);
    if (it == m_itemMap.end()) return nullptr;
    node->m_pCachedView = const_cast<xTreeView*>(this);
    node->m_pCachedItem = it->second;
    return it->second;
}

// Leaves the map's reference to the caller, who must release it.
void xTreeView::Unmap(xItem* node)
{
    m_itemMap.erase(node);
    if (node->m_pCachedView == this)
    {
        node->m_pCachedView = nullptr;
        node->m_pCachedItem = nullptr;
    }
}

xTreeItem* xTreeView::Insert(xTreeItem* root)
{
    if (!root || !m_pTree) return nullptr;
    root->m_pView = this;
    m_pTree->Insert(root->m_pNode);
    // If the view already has an item for this node, that one stays and is returned instead of
    // root, so callers should go on with the return value.
    if (!get_item(root->m_pNode))
    {
        root->AddRef();
        m_itemMap[root->m_pNode] = root;
    }
    get_item(root->m_pNode);
    SetModifiedFlags();
    return get_item(root->m_pNode);
}

xTreeItem* xTreeView::InsertItem(xTreeItem* item, xTreeItem* parent)
{
    if (!item) return nullptr;
    return parent ? parent->Insert(item) : Insert(item);
}

xTreeItem* xTreeView::GetItem(const xTreePath& path)
{
    return m_pTree ? safeItem(m_pTree->GetItem(path)) : nullptr;
}

int xTreeView::GetSelectedMode(const xTreeItem* item) const
{
    // While a drop target is set it takes the highlight (1) and the selected item falls back to 2;
    // without one the selected item has 1.
    if (m_dropTarget) return item == m_dropTarget.Get() ? 1 : item == m_selected.Get() ? 2 : 0;
    return item == m_selected.Get() ? 1 : 0;
}

int xTreeView::SelectDropTarget(xTreeItem* item)
{
    if (item == m_dropTarget.Get()) return 0;
    m_dropTarget.Set(item);
    return 1;
}

void xTreeView::CancelAllActive()
{
    m_spinner.Set(nullptr);
    m_hot.Set(nullptr);
    m_selected.Set(nullptr);
    m_dropTarget.Set(nullptr);
}

int xTreeView::SetCuttingItem(xTreeItem* item)
{
    if (!m_pTree) return 0;
    return m_pTree->SetCuttingItem(item ? item->m_pNode : nullptr);
}

int xTreeView::Sort()
{
    if (!m_pTree || m_pTree->m_roots.size() < 2) return 0;
    std::vector<xItem*> sorted(m_pTree->m_roots);
    std::qsort(sorted.data(), sorted.size(), sizeof(xItem*), &xItem::comprator);
    if (sorted == m_pTree->m_roots) return 0;
    m_pTree->m_roots.swap(sorted);
    SetModifiedFlags();
    return 1;
}

int xTreeView::Sort(xTreeItem* parent)
{
    return parent ? parent->Sort() : Sort();
}

int xTreeView::DeleteChild(xTreeItem* root)
{
    if (!root || !m_pTree) return 0;
    CancelAllActive();
    xItem* node = root->m_pNode;
    std::vector<xItem*>& roots = m_pTree->m_roots;
    if (std::find(roots.begin(), roots.end(), node) == roots.end()) return 0;
    xTree* tree = m_pTree;
    node->EnumAllChildren([tree](xItem* n) { tree->OnDeleteItem(n, nullptr); });
    // Looked up again because the notices for the descendants may have changed the roots.
    auto it = std::find(roots.begin(), roots.end(), node);
    if (it == roots.end()) return 0;
    // The following root, else the one before: of A, B, C, deleting B gives C, deleting C gives B,
    // and deleting a sole root gives null.
    xItem* next = (it + 1) != roots.end() ? *(it + 1) : it != roots.begin() ? *(it - 1) : nullptr;
    roots.erase(it);
    // Kept alive through the notices, which release this view's item.
    node->AddRef();
    tree->OnDeleteItem(node, next);
    node->ReleaseEx();
    node->Release();
    return 1;
}

int xTreeView::DeleteItem(xTreeItem* item)
{
    if (!item) return 0;
    // The caller's item outlives the notices that take it out of the map.
    item->AddRef();
    xItem* node = item->m_pNode;
    const int deleted = node->m_pParent ? node->m_pParent->DeleteChild(node) : DeleteChild(item);
    if (deleted)
    {
        if (m_selected.Get() == item) m_selected.Set(nullptr);
        if (m_dropTarget.Get() == item) m_dropTarget.Set(nullptr);
        Update();
    }
    item->Release();
    return deleted;
}

// Takes ownership of the painter. Passing the current one again must do nothing, or it would be
// deleted while still in use.
void xTreeView::SetIconPainter(esIconPainter* painter)
{
    if (painter == m_pIconPainter) return;
    delete m_pIconPainter;
    m_pIconPainter = painter;
}

void xTreeView::DrawIcon(HDC dc, RECT* rect, int image, int enabled)
{
    if (m_pIconPainter) m_pIconPainter->DrawIcon(dc, rect, image, enabled);
}

void xTreeView::SetModiedFlags(xItem* node)
{
    SetModifiedFlags();
    if (xTreeItem* item = get_item(node)) item->m_bNeedMeasure = 1;
    MarkDirty(node);
}

void xTreeView::MarkDirty(xItem* node)
{
    if (!node)
    {
        for (auto& entry : m_itemMap)
            entry.second->m_bDirtyBelow = 1;
        return;
    }
    // The ancestors need the mark as well: a clean collapsed one keeps its block, and layout would
    // stop there before reaching this node.
    for (xItem* n = node; n; n = n->m_pParent)
        if (xTreeItem* item = get_item(n)) item->m_bDirtyBelow = 1;
}

void xTreeView::OnDeleteItem(xItem* deleted, xItem* next)
{
    xTreeItem* item = get_item(deleted);
    if (!item) return;
    if (item == m_selected.Get())
    {
        xTreeItem* target = get_item(next);
        if (target && !target->IsVisible()) target = nullptr;
        // A deletion cannot be refused: a veto would leave the selection on a deleted item.
        if (!SelectItem(target, 0) && m_selected.Get() == item)
        {
            m_selected.Set(target);
            RedrawView(nullptr);
            SendEvent(zqTreeMsg::Selected, target, item, 0);
        }
    }
    item->AddRef();
    if (deleted->m_pParent) MarkDirty(deleted->m_pParent);
    Unmap(deleted);
    m_dropTarget.Set(nullptr);
    m_hot.Set(nullptr);
    m_spinner.Set(nullptr);
    // Two releases: one for the map's reference, one for the AddRef above that kept the item alive
    // while the other references were cleared.
    item->Release();
    item->Release();
    SetModifiedFlags();
}

// ---------------------------------------------------------------- the spinner

void xTreeView::SetCycloneItem(xTreeItem* item)
{
    // With null only the frame is reset to -1; the next GetCyclone call drops the item reference.
    m_nSpinnerFrame = -1;
    if (item)
    {
        m_spinner.Set(item);
        m_nSpinnerFrame = 0;
    }
}

int xTreeView::GetCyclone(int advance)
{
    if (m_nSpinnerFrame < 0)
        m_spinner.Set(nullptr);
    else if (advance)
        ++m_nSpinnerFrame;
    return m_nSpinnerFrame;
}

xTreeItem* xTreeView::GetCycloneItem() const
{
    // An item hidden in a collapsed branch shows its spinner on the nearest visible ancestor.
    for (xTreeItem* item = m_spinner.Get(); item; item = item->GetParent())
        if (item->IsVisible()) return item;
    return nullptr;
}

// ---------------------------------------------------------------- layout

void xTreeView::CalcRelayout()
{
    m_bModified = 0;
    SetBoders(zPixel(2), zPixel(2), zPixel(2), zPixel(2));
    int y = 0, maxRight = 0;
    // One screen context with the interface font for every label (what CalcTextSize measures
    // with), instead of one per label.
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ oldFont = screen && globalData.uiFont.GetSafeHandle()
                          ? ::SelectObject(screen, globalData.uiFont.GetSafeHandle())
                          : nullptr;
    // Goes over a copy of the roots, so a change to the list during layout does not upset the
    // loop.
    if (m_pTree)
        for (xItem* root : std::vector<xItem*>(m_pTree->m_roots))
            y = safeItem(root)->CalcRelayout(screen, 0, y, maxRight);
    if (oldFont) ::SelectObject(screen, oldFont);
    if (screen) ::ReleaseDC(nullptr, screen);
    // With maxRight 92, y 80 and borders of 2, the size is 114 by 102. The owner hears of it only
    // when it differs from the last one.
    const zSize size(maxRight + m_nLeftBorder + 20, y + m_nTopBorder + 20);
    if (size.cx != m_size.cx || size.cy != m_size.cy)
    {
        m_size = size;
        OnContentSizeChanged();
    }
}

void xTreeView::Update()
{
    if (!m_pTree) return;
    const std::vector<xTreeView*> views(m_pTree->GetViews());
    // This view is laid out in any case, the others only when modified.
    for (xTreeView* view : views)
        if (view == this || view->IsModified())
        {
            view->CalcRelayout();
            view->InvalidateView(nullptr);
        }
}

BOOL xTreeView::GetItemRect(xTreeItem* item, RECT* rect)
{
    if (!item || !rect || item->GetOwner() != this || !item->IsVisible()) return FALSE;
    if (IsModified()) CalcRelayout();
    *rect = item->GetItemRect();
    return TRUE;
}
