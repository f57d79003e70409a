#pragma once
// The pieces the default animation dialogs share: the sort code that groups default animations
// by kind, a tree of three-state check boxes that tells its owner which box the user clicked,
// and the dialog base that owns such a tree and its state pictures.
//
// Check states: 0 unticked, 1 ticked, 2 partly ticked, shown as the state pictures 1, 2 and 3.
// Every item's data holds the state its owner last saw: a click moves the picture by itself, and
// the custom-draw pass that follows the repaint finds the item whose picture and data differ.
#include <afxcmn.h>

#include "ui/controls/xdialog.h"

constexpr UINT IDB_ANIMSTATES20 = 2173, IDB_ANIMSTATES15 = 2174;
constexpr int IDC_ANIMLIST_TREE = 828;

// The sort key of a default animation's type word: the owner kind regrouped (0 and 1 swap,
// 5-7 join 1, 8 and above are 8) in bits 12-15, the level bits kept, and, except for object
// kinds, the paragraph kinds renumbered into display order. Its bits 12-15 name the group.
WORD AnimSortCode(WORD type);
// The string number of a group's heading (groups 0-4 and 8); 0 for any other.
WORD AnimGroupString(int group);

class epDlgAnimatList;

class epAnimTreeCtrl : public CTreeCtrl
{
public:
    epAnimTreeCtrl() = default;

    // Off while the owner fills the tree: no check change is reported.
    void SetNotify(bool on) { m_bNotify = on; }
    bool IsNotify() const { return m_bNotify; }
    // Records the state as the item's data and shows it.
    void SetCheckState(HTREEITEM item, int state);
    // The state the tree shows (state picture less one).
    int GetCheckState(HTREEITEM item) const;
    // The state the owner saw last (the item's data).
    int GetStoredState(HTREEITEM item) const { return item ? (int)GetItemData(item) : 0; }
    BOOL IsExpanded(HTREEITEM item) const;
    // Depth first from the item (the item, then its children in order): the first whose shown
    // state differs from its data; null when none.
    HTREEITEM FindChanged(HTREEITEM item) const;

protected:
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    epDlgAnimatList* Owner() const;

    bool m_bNotify = false;
};

class epDlgAnimatList : public xDialog
{
public:
    epDlgAnimatList(UINT templateId, CWnd* parent) : xDialog(templateId, parent) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // A tree item's check state changed; fromUser when the user clicked it.
    virtual void OnItemCheckChanged(HTREEITEM, bool) {}
    // The user double-clicked the selected item (never the root).
    virtual void OnItemDblClick(HTREEITEM) {}

    // The item's state follows its children (none: unticked), and so on up to the root.
    void UpdateParentState(HTREEITEM item);

    epAnimTreeCtrl& GetTree() { return m_tree; }
    HTREEITEM GetRootItem() const { return m_hRoot; }

protected:
    CImageList m_images;
    HTREEITEM m_hRoot = nullptr;
    epAnimTreeCtrl m_tree;
};
