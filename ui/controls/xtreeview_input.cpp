/*
 * Turns mouse and key events into selection, expansion, hover and drag of tree items, and tells
 * OnEvent about them through SendEvent. Mouse points are resolved by HitTest, which lays a
 * modified tree out again before it looks for an item. A zero answer to Selecting, Expanding or
 * Click stops that action; the answers to Selected, Expanded and Collapsed are not looked at.
 * Toggles made with the mouse end in ExpandItemEx, which throttles them.
 */
#include "document/core/epinput.h"
#include "ui/controls/xtreeview.h"

namespace
{
// The last accepted toggle, shared by every tree view of the process; none before the first.
DWORD g_treeLastToggle = 0;
// A flag of its own, since 0 is also a valid tick count.
int g_treeToggled = 0;
} // namespace

void xTreeView::ForgetLastToggle()
{
    g_treeToggled = 0;
}

int xTreeView::SendEvent(int code, xTreeItem* item, xTreeItem* previous, int hit)
{
    zqTreeMsg msg;
    msg.code = code;
    msg.item = item;
    msg.previous = previous;
    msg.hitCode = hit;
    return OnEvent(msg);
}

// y is a logical coordinate, as toLpY gives it in HitTest; the first root that answers with an
// item wins.
xTreeItem* xTreeView::GetAt(int y)
{
    if (!m_pTree) return nullptr;
    for (xItem* root : std::vector<xItem*>(m_pTree->m_roots))
        if (xTreeItem* hit = safeItem(root)->GetAt(y)) return hit;
    return nullptr;
}

tree_hitcode xTreeView::HitTest(POINT pt, xTreeItem** result)
{
    if (result) *result = nullptr;
    if (IsModified()) CalcRelayout();
    xTreeItem* item = GetAt(toLpY(pt.y));
    if (!item) return HitNone;
    if (result) *result = item;
    return item->GetHitCode(toLpX(pt.x));
}

tree_hitcode xTreeView::OnHitTest(POINT pt)
{
    return HitTest(pt, nullptr);
}

xTreeItem* xTreeView::HitTestItem(POINT pt)
{
    xTreeItem* item = nullptr;
    const int hit = HitTest(pt, &item);
    return hit == HitIcon || hit == HitText ? item : nullptr;
}

int xTreeView::SelectItem(xTreeItem* item, tree_hitcode hit)
{
    xTreeItem* old = m_selected.Get();
    if (item == old) return 0;
    xTreeItemRef keep;
    // keep refers to the old item until the Selected message has gone out, since m_selected moves
    // on before that.
    keep.Set(old);
    if (!SendEvent(zqTreeMsg::Selecting, item, old, hit)) return 0;
    m_selected.Set(item);
    RedrawView(nullptr);
    epDoEvent(-1);
    SendEvent(zqTreeMsg::Selected, item, old, hit);
    return 1;
}

int xTreeView::ExpandItem(xTreeItem* item, int expand)
{
    return ExpandItemEx(item, expand, 1);
}

int xTreeView::Expand(xTreeItem* item)
{
    return ExpandItemEx(item, 1, 0);
}

void xTreeView::Collapse(xTreeItem* item)
{
    ExpandItemEx(item, 0, 0);
}

int xTreeView::ExpandItemEx(xTreeItem* item, int expand, int throttle)
{
    if (!item) return 0;
    if (item->IsLoaded() && !item->IsHasChildren())
    {
        item->m_bExpanded = 0;
        return 0;
    }
    if (item->IsExpanded() == (expand != 0)) return 0;
    if (throttle)
    {
        const DWORD now = GetTickCount();
        // The unsigned difference survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        if (g_treeToggled && now - g_treeLastToggle < (DWORD)kToggleThrottleMs) return 0;
        g_treeLastToggle = now;
        g_treeToggled = 1;
    }
    xTreeItemRef keep;
    keep.Set(item);
    if (!expand)
    {
        item->m_bExpanded = 0;
        SetModifiedFlags();
        SendEvent(zqTreeMsg::Collapsed, item, item, 0);
    }
    else
    {
        // An item not loaded yet is Reset before Expanding is sent; a zero answer then leaves it
        // collapsed.
        if (!item->IsLoaded()) item->Reset();
        if (!SendEvent(zqTreeMsg::Expanding, item, item, 0)) return 0;
        item->m_bExpanded = 1;
        SetModifiedFlags();
        if (m_selected && item->IsContainItem(m_selected)) m_selected.Set(nullptr);
        SendEvent(zqTreeMsg::Expanded, item, item, 0);
    }
    CalcRelayout();
    return 1;
}

// A click works in steps: select, send Click, wait for a drag, toggle. Only a link hit, or a hit
// of HitIcon or above on the item that is now selected, gets past the selection, so a refused
// selection ends a click on the text there. A first click on an item's text sets changed and
// returns before the toggle; a second one toggles the item.
void xTreeView::OnLeftButtonDown(POINT pt, UINT)
{
    xTreeItem* item = nullptr;
    const int hit = HitTest(pt, &item);
    if (!item || hit == HitNone) return;
    xTreeItemRef keep;
    keep.Set(item);
    int changed = 0;
    if (item != m_selected.Get() && (hit == HitIcon || hit == HitText || CheckStyle(kStyleRowSelect)))
        changed = SelectItem(item, hit);
    if (hit != HitLink && !(item == m_selected.Get() && hit >= HitIcon)) return;
    if (!SendEvent(zqTreeMsg::Click, item, nullptr, hit)) return;
    // The click is complete once the button is up or another button message waits; a button
    // still held after the wait starts a drag. (The selection's repaint pumps messages, so the
    // release itself may be gone from the queue already.)
    if (IsKeyDown(VK_LBUTTON) && !epPeekMouseMessage(kDragWaitMs, 0))
    {
        SendEvent(zqTreeMsg::BeginDrag, item, nullptr, hit);
        return;
    }
    if (changed) return;
    ExpandItem(item, !item->IsExpanded());
}

// Shares the throttle with the single click, so a toggle that follows the click's own within
// kToggleThrottleMs is dropped.
void xTreeView::OnLeftButtonDbClick(POINT pt, UINT)
{
    xTreeItem* item = nullptr;
    const int hit = HitTest(pt, &item);
    if (!item || hit == HitNone) return;
    if (item == m_selected.Get() && hit >= HitIcon) ExpandItem(item, !item->IsExpanded());
}

int xTreeView::OnMouseMove(POINT pt, UINT)
{
    RECT view{0, 0, 0, 0};
    GetViewRect(&view);
    xTreeItem* item = nullptr;
    int hit = HitNone;
    if (pt.x >= view.left && pt.x < view.right && pt.y >= view.top && pt.y < view.bottom)
        hit = HitTest(pt, &item);
    if (!item) hit = HitNone;
    xTreeItem* old = m_hot.Get();
    if (!item && !old) return 0;
    if (item == old && hit == m_nHotHitCode) return 0;
    // The mouse is captured while an item is hot, so that moves outside the view still arrive and
    // can end the hover.
    if (!old && item) CaptureMouse();
    if (old && !item) ReleaseMouse();
    xTreeItemRef keep;
    keep.Set(old);
    m_hot.Set(item);
    m_nHotHitCode = hit;
    return SendEvent(zqTreeMsg::Hover, item, old, hit);
}

void xTreeView::OnKeyDown(UINT key)
{
    xTreeItem* selected = m_selected.Get();
    if (!selected) return;
    switch (key)
    {
    case VK_DOWN:
        if (xTreeItem* next = selected->GetNextItemEx()) SelectItem(next, 0);
        break;
    case VK_UP:
        if (xTreeItem* prev = selected->GetPreviousItemEx()) SelectItem(prev, 0);
        break;
    case VK_RETURN:
        selected->Expand(!selected->IsExpanded());
        break;
    default:
        break;
    }
}

int xTreeView::OnMouseEvent(int kind, POINT pt, UINT flags)
{
    int result = 0;
    switch (kind)
    {
    case 0:
        OnLeftButtonDown(pt, flags);
        break;
    case 5:
        OnLeftButtonDbClick(pt, flags);
        break;
    case 6:
        result = OnMouseMove(pt, flags);
        break;
    default:
        return 0;
    }
    if (IsModified()) InvalidateView(nullptr);
    return result;
}

// Kind 8 is accepted without a key action; kinds other than 7 and 8 answer 0.
int xTreeView::OnKeyEvent(int kind, UINT key)
{
    if (kind == 7)
        OnKeyDown(key);
    else if (kind != 8)
        return 0;
    if (IsModified()) InvalidateView(nullptr);
    return 1;
}
