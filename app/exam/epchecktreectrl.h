#pragma once
// The tree of three-state check boxes of the exam dialogs, and their dialog base. States: 0
// unticked, 1 ticked, 2 partly ticked, shown as the state pictures 1 to 3. Once InitCheckStates
// switched synchronisation on, a state set on an item reaches all its descendants and every
// ancestor follows its children. Items with item data stand for something (leaves); items with
// none group them.
//
// A click on a box (or Space) moves the tree's state picture by itself; the control finds the
// item whose shown state differs from the one it applied when it hears NM_CUSTOMDRAW after the
// repaint, and checks it: unticked becomes ticked, ticked or partly ticked becomes unticked.
#include <afxcmn.h>

#include <functional>

#include "base/ztypedmap.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDB_CHECKSTATES20 = 2173, IDB_CHECKSTATES15 = 2174;
constexpr int IDC_CHECKTREE = 828;

class epCheckTreeCtrl : public CTreeCtrl
{
public:
    epCheckTreeCtrl() = default;

    // The 15-pixel pictures while zPixel(19) is at most 19, else the 20-pixel ones.
    static int UseSmallImages();
    // Builds the state pictures into the list (owned by the dialog) and installs them; the row
    // height becomes zPixel(19). 0 when the pictures could not be loaded (the tree's own boxes
    // stay).
    int InitCheckImages(CImageList& list);

    // Records and shows the state of this item only.
    void SetCheckState(HTREEITEM item, int state);
    // Sets the state and, when synchronising, brings the subtree and the ancestors along.
    void CheckItem(HTREEITEM item, int state);
    // Deletes the item and brings its former ancestors' marks up to date.
    void DeleteCheckItem(HTREEITEM item);
    // Derives every grouping item's state from its leaves, expands the roots when asked, and
    // switches synchronisation on.
    void InitCheckStates(BOOL expand);
    void UpdateParentChecks(HTREEITEM item);
    // State 0 or 1 forces the subtree; 2 derives each item's state from below.
    void SetChildrenCheck(HTREEITEM item, int state);
    // Every item with item data below the parent (the roots for null), descending into the
    // grouping items.
    void EnumLeaves(HTREEITEM parent, const std::function<void(HTREEITEM)>& visit);
    // The first item, depth first from the item (the roots for null), whose shown state
    // differs from the recorded one; null when none.
    HTREEITEM FindChangedItem(HTREEITEM item);

    // The state the tree shows (its state picture less one).
    int GetShownState(HTREEITEM item) const;
    // The state the control applied last (0 for an item it never set).
    int GetCheckState(HTREEITEM item) const { return m_states.Find(item, 0); }
    BOOL IsSynchronising() const { return m_bSync; }
    // Whether the map still holds the item (a deleted item's entry is erased).
    BOOL IsRecorded(HTREEITEM item) const { return m_states.IsContain(item); }

protected:
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnDeleteItem(NMHDR* header, LRESULT* result);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int ChildrenMask(HTREEITEM parent) const;
    HTREEITEM FindChangedBelow(HTREEITEM first);

    zTypedMap<HTREEITEM, int> m_states;
    BOOL m_bSync = 0;
};

// The base of the dialogs that hold a check tree: a double click on a selected item below a
// root asks the dialog to edit what the item stands for.
class epDlgForTree : public epModalDialog
{
public:
    epDlgForTree(UINT templateId, CWnd* parent) : epModalDialog(templateId, parent) {}
    virtual void OnEditItem(HTREEITEM) {}
};
