// The sort code, the check tree and the dialog base of the default animation dialogs.
#include "app/slideshow/epdlganimatlist.h"

#include "base/zsystem.h"
#include "graphics/render/gdc.h"

// Type words become sort codes whose top four bits choose a heading, which gives the dialogs their
// grouped order. The tree keeps two states per item, the picture shown and the number in the item
// data, and a paint pass looks for a mismatch to discover a click. It then brings the data up to
// date and calls the owning dialog, found through the parent window. The dialog base supplies the
// pictures and works out a parent's state from the stored states of its children.
WORD AnimSortCode(WORD type)
{
    int g = (type >> 12) & 0xF;
    // Owner kinds 0, 5, 6 and 7 all end in group 1 and kind 1 moves to group 0, so different types
    // can share a code: 0x0008 and 0x5008 both give 0x1009.
    if (g == 0 || g == 1)
        g = 1 - g;
    else if (g >= 8)
        g = 8;
    else if (g >= 5)
        g = 1;
    int byte = type & 0xFF;
    if (g != 8)
    {
        // The paragraph kinds in the order the list shows them.
        static const int kRenumber[16] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 10, 14, 15, 8};
        // The table is a permutation of 0 to 15, so two low bytes never fall together, and values
        // from 16 up pass unchanged. Type 0x000C gives 0x100A.
        if (byte < 16) byte = kRenumber[byte];
    }
    return (WORD)((g << 12) | (type & 0x0F00) | byte);
}

WORD AnimGroupString(int group)
{
    static const WORD kGroups[5] = {5079, 5078, 5072, 5073, 5074};
    if (group >= 0 && group < 5) return kGroups[group];
    return group == 8 ? 5080 : 0;
}

// ---------------------------------------------------------------- the tree

BEGIN_MESSAGE_MAP(epAnimTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void epAnimTreeCtrl::SetCheckState(HTREEITEM item, int state)
{
    if (!item) return;
    // Data and picture are set together, so a change made by code leaves no difference for
    // FindChanged to report as a click.
    SetItemData(item, (DWORD_PTR)state);
    SetItemState(item, INDEXTOSTATEIMAGEMASK(state == 0 ? 1 : state == 2 ? 3 : 2), TVIS_STATEIMAGEMASK);
}

int epAnimTreeCtrl::GetCheckState(HTREEITEM item) const
{
    // The state picture index sits in bits 12-15 and counts from 1; index 0 means no picture and
    // is read as unticked.
    const int image = item ? (int)(GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) : 0;
    return image > 0 ? image - 1 : 0;
}

BOOL epAnimTreeCtrl::IsExpanded(HTREEITEM item) const
{
    return item && (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) ? TRUE : FALSE;
}

HTREEITEM epAnimTreeCtrl::FindChanged(HTREEITEM item) const
{
    if (!item) return nullptr;
    if (GetStoredState(item) != GetCheckState(item)) return item;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        if (HTREEITEM found = FindChanged(child)) return found;
    return nullptr;
}

epDlgAnimatList* epAnimTreeCtrl::Owner() const
{
    return dynamic_cast<epDlgAnimatList*>(GetParent());
}

void epAnimTreeCtrl::OnCustomDraw(NMHDR*, LRESULT* result)
{
    *result = CDRF_DODEFAULT;
    if (!m_bNotify) return;
    for (HTREEITEM top = GetRootItem(); top; top = GetNextSiblingItem(top))
    {
        HTREEITEM changed = FindChanged(top);
        if (!changed) continue;
        SelectItem(changed);
        // The data is brought level before the owner is called: the owner reads stored states, and
        // a repaint during the call would otherwise report the same item again. One change is
        // handled per pass.
        SetItemData(changed, (DWORD_PTR)GetCheckState(changed));
        if (epDlgAnimatList* owner = Owner()) owner->OnItemCheckChanged(changed, true);
        return;
    }
}

void epAnimTreeCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    UINT where = 0;
    HTREEITEM hit = HitTest(point, &where);
    // The root never folds: the list would vanish behind it.
    if (hit && !GetParentItem(hit)) return;
    if (hit && hit == GetSelectedItem())
        if (epDlgAnimatList* owner = Owner()) owner->OnItemDblClick(hit);
    CTreeCtrl::OnLButtonDblClk(flags, point);
}

// ---------------------------------------------------------------- the dialog base

void epDlgAnimatList::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ANIMLIST_TREE, m_tree);
}

BOOL epDlgAnimatList::OnInitDialog()
{
    const BOOL result = xDialog::OnInitDialog();
    const bool large = zPixel(19) > 19;
    const int size = large ? 20 : 15;
    HBITMAP bitmap = eg_gui::GBitmapLoader::LoadBitmapW(large ? IDB_ANIMSTATES20 : IDB_ANIMSTATES15);
    if (bitmap && m_images.Create(size, size, ILC_COLOR4 | ILC_MASK, 3, 1))
        m_images.Add(bitmap, RGB(255, 255, 255));
    // The image list holds its own copy of the pixels, so the loaded bitmap is released here
    // whether or not the list was created.
    if (bitmap) ::DeleteObject(bitmap);
    if (m_tree.GetSafeHwnd())
    {
        if (m_images.GetSafeHandle()) m_tree.SetImageList(&m_images, TVSIL_STATE);
        m_tree.SetItemHeight((SHORT)zPixel(19));
    }
    return result;
}

void epDlgAnimatList::UpdateParentState(HTREEITEM item)
{
    for (; item; item = m_tree.GetParentItem(item))
    {
        int set = 0;
        // State plus one turns the states into bits: 0 gives 1, 1 gives 2 and 2 gives 3. Children
        // 0 and 1 combine to 3, so the parent becomes 2, partly ticked; children that are all 1
        // give 2, so the parent becomes 1.
        for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
            set |= m_tree.GetStoredState(child) + 1;
        m_tree.SetCheckState(item, set ? set - 1 : 0);
    }
}
