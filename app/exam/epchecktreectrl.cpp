// The tree of three-state check boxes.
#include "app/exam/epchecktreectrl.h"

#include "base/zsystem.h"
#include "graphics/render/gdc.h"

// Works on the difference between two states of an item: the one recorded in m_states and the
// picture the tree shows. A click or key changes only the picture; the next custom-draw
// notification finds that item and passes it to CheckItem, which records the state, pushes it down
// the subtree and recomputes the ancestors. InitCheckStates belongs after the tree is filled,
// since until then clicks are not picked up and changes do not spread.
BEGIN_MESSAGE_MAP(epCheckTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT_EX(TVN_DELETEITEMW, OnDeleteItem)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int epCheckTreeCtrl::UseSmallImages()
{
    return zPixel(19) <= 19 ? 1 : 0;
}

int epCheckTreeCtrl::InitCheckImages(CImageList& list)
{
    const int small = UseSmallImages(), size = small ? 15 : 20;
    HBITMAP bitmap = eg_gui::GBitmapLoader::LoadBitmapW(small ? IDB_CHECKSTATES15 : IDB_CHECKSTATES20);
    int added = -1;
    // White becomes the transparent colour. The list copies the pixels, so the bitmap can be
    // deleted on success and failure alike.
    if (bitmap && list.Create(size, size, ILC_COLOR4 | ILC_MASK, 3, 1)) added = list.Add(bitmap, RGB(255, 255, 255));
    if (bitmap) ::DeleteObject(bitmap);
    if (added < 0) return 0;
    if (GetSafeHwnd())
    {
        SetImageList(&list, TVSIL_STATE);
        SetItemHeight((SHORT)zPixel(19));
    }
    return 1;
}

int epCheckTreeCtrl::GetShownState(HTREEITEM item) const
{
    // Bits 12 to 15 hold the picture's number: 0x3000 gives 3, hence state 2. An item without a
    // picture counts as unticked, matching the 0 recorded for an item never set.
    const int image = (int)(GetItemState(item, TVIS_STATEIMAGEMASK) >> 12);
    return image > 0 ? image - 1 : 0;
}

void epCheckTreeCtrl::SetCheckState(HTREEITEM item, int state)
{
    if (!item) return;
    m_states.SetAt(item, state);
    SetItemState(item, INDEXTOSTATEIMAGEMASK(state == 0 ? 1 : state == 2 ? 3 : 2), TVIS_STATEIMAGEMASK);
}

void epCheckTreeCtrl::CheckItem(HTREEITEM item, int state)
{
    SetCheckState(item, state);
    if (!m_bSync) return;
    SetChildrenCheck(item, state);
    UpdateParentChecks(item);
}

int epCheckTreeCtrl::ChildrenMask(HTREEITEM parent) const
{
    int mask = 0;
    // State plus one turns the states into bits. An unticked and a ticked child give 1 | 2 = 3, so
    // the parent becomes 3 - 1 = 2, partly ticked; two ticked ones give 2, so 1. No children give
    // 0.
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child))
        mask |= GetCheckState(child) + 1;
    return mask;
}

void epCheckTreeCtrl::UpdateParentChecks(HTREEITEM item)
{
    for (HTREEITEM parent = item ? GetParentItem(item) : nullptr; parent; parent = GetParentItem(parent))
    {
        const int mask = ChildrenMask(parent);
        if (mask && mask != GetCheckState(parent) + 1) SetCheckState(parent, mask - 1);
    }
}

void epCheckTreeCtrl::SetChildrenCheck(HTREEITEM item, int state)
{
    if (!item) return;
    if (state != 2)
    {
        for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        {
            // The descent goes on even where the child already matches, as items below it may
            // differ.
            if (GetCheckState(child) != state) SetCheckState(child, state);
            SetChildrenCheck(child, state);
        }
        return;
    }
    HTREEITEM child = GetChildItem(item);
    if (!child)
    {
        // A lone grouping item and a partly ticked leaf are unticked.
        if (!GetItemData(item) || GetCheckState(item) == 2) SetCheckState(item, 0);
        return;
    }
    int mask = 0;
    for (; child; child = GetNextSiblingItem(child))
    {
        SetChildrenCheck(child, 2);
        mask |= GetCheckState(child) + 1;
    }
    if (mask != GetCheckState(item) + 1) SetCheckState(item, mask - 1);
}

void epCheckTreeCtrl::DeleteCheckItem(HTREEITEM item)
{
    if (!item) return;
    // Read before the deletion, after which the handle no longer leads to a parent.
    HTREEITEM parent = GetParentItem(item);
    DeleteItem(item);
    if (!parent || !m_bSync) return;
    // A parent left without children keeps its mark.
    const int mask = ChildrenMask(parent);
    if (mask && mask != GetCheckState(parent) + 1) SetCheckState(parent, mask - 1);
    UpdateParentChecks(parent);
}

void epCheckTreeCtrl::InitCheckStates(BOOL expand)
{
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root))
    {
        SetChildrenCheck(root, 2);
        if (expand) Expand(root, TVE_EXPAND);
    }
    // Switched on last, so that OnCustomDraw ignores repaints while the states are still being
    // derived.
    m_bSync = 1;
}

void epCheckTreeCtrl::EnumLeaves(HTREEITEM parent, const std::function<void(HTREEITEM)>& visit)
{
    HTREEITEM child = parent ? GetChildItem(parent) : GetRootItem();
    // An item with data is not descended into. The visitor must leave the child in the tree, as
    // its next sibling is read afterwards.
    for (; child; child = GetNextSiblingItem(child))
        if (GetItemData(child))
            visit(child);
        else
            EnumLeaves(child, visit);
}

HTREEITEM epCheckTreeCtrl::FindChangedBelow(HTREEITEM first)
{
    for (HTREEITEM item = first; item; item = GetNextSiblingItem(item))
    {
        if (GetShownState(item) != GetCheckState(item)) return item;
        if (HTREEITEM found = FindChangedBelow(GetChildItem(item))) return found;
    }
    return nullptr;
}

HTREEITEM epCheckTreeCtrl::FindChangedItem(HTREEITEM item)
{
    if (!item) return FindChangedBelow(GetRootItem());
    if (GetShownState(item) != GetCheckState(item)) return item;
    return FindChangedBelow(GetChildItem(item));
}

void epCheckTreeCtrl::OnCustomDraw(NMHDR*, LRESULT* result)
{
    *result = CDRF_DODEFAULT;
    if (!m_bSync) return;
    HTREEITEM changed = FindChangedItem(nullptr);
    if (!changed) return;
    SelectItem(changed);
    // A ticked box moved on by one picture shows 2, which is taken as unticked; 0 and 1 are taken
    // as they are. CheckItem then makes picture and record agree again.
    const int shown = GetShownState(changed);
    CheckItem(changed, shown == 2 ? 0 : shown);
}

BOOL epCheckTreeCtrl::OnDeleteItem(NMHDR* header, LRESULT* result)
{
    // The entry goes with its item, so that no lookup ever meets a dead one.
    const auto* tree = reinterpret_cast<const NMTREEVIEWW*>(header);
    m_states.RemoveKey(tree->itemOld.hItem);
    *result = 0;
    return FALSE; // the dialog hears of it too
}

void epCheckTreeCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    UINT where = 0;
    HTREEITEM hit = HitTest(point, &where);
    if (hit && GetParentItem(hit) && hit == GetSelectedItem())
        if (auto* dialog = dynamic_cast<epDlgForTree*>(GetParent())) dialog->OnEditItem(hit);
    CTreeCtrl::OnLButtonDblClk(flags, point);
}
