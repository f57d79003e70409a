/*
 * Turns C++ calls into Windows messages or ImageList_ API calls, so items, selection, range and
 * tips live in the control and the window classes declare no data of their own. A window must
 * exist before its messages mean anything, so Create comes first, then the calls that fill or
 * query the control. Simple requests are sent inline, while those that must fill a structure are
 * often only declared here. CImageList meets the tab, tree and list controls in their SetImageList
 * methods, which pass its raw handle and record nothing about who owns it.
 */
#pragma once
// The common controls as framework objects: tab, tree-view, list-view, progress and tooltip
// windows (thin CWnd classes over their messages) and CImageList, which owns an image list.
#include <afxwin.h>

// Owns its image list (destroyed with the object) unless Detach gives it away.
class CImageList : public CObject
{
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    // Deletes whatever handle is still held, so a control that is using the list must be finished
    // with it by then, or Detach must have been called first.
    ~CImageList() override { DeleteImageList(); }
    // Copying is barred because two objects holding one handle would each destroy it.
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // The SetImageList methods of the controls read this field directly. Assigning to it by hand
    // bypasses the deletion of the list held before.
    HIMAGELIST m_hImageList = nullptr;
    // Lends the handle to API calls; the object remains its owner, so the receiver must not
    // destroy it.
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    // Replaces the list this object owns; FALSE when it could not be made.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL Attach(HIMAGELIST list);
    // After this the caller has to destroy the returned list, since the destructor no longer will.
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    // The new image's index, or -1.
    int Add(HBITMAP image, HBITMAP mask) { return ImageList_Add(m_hImageList, image, mask); }
    // Pixels of maskColor become the transparent part of the image. The bitmap is copied into the
    // list, so the caller still has to delete its own.
    int Add(HBITMAP image, COLORREF maskColor) { return ImageList_AddMasked(m_hImageList, image, maskColor); }
    // Later images move down by one, so indices stored in items beyond the removed one then show a
    // different picture. An index of -1 removes every image.
    BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
    BOOL Draw(HDC dc, int index, POINT at, UINT style)
    {
        return ImageList_Draw(m_hImageList, index, dc, at.x, at.y, style);
    }
    // Returns the former colour. CLR_NONE makes images draw transparently through their masks.
    COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
    BOOL GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }
};

class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_TABCONTROLW, nullptr, style, rect, parent, id);
    }
    // The mask names just the text, so the zeros passed for image and param are placeholders that
    // the control is not asked to apply.
    LONG InsertItem(int index, LPCWSTR text) { return InsertItem(TCIF_TEXT, index, text, 0, 0); }
    LONG InsertItem(int index, LPCWSTR text, int image) { return InsertItem(TCIF_TEXT | TCIF_IMAGE, index, text, image, 0); }
    LONG InsertItem(UINT mask, int index, LPCWSTR text, int image, LPARAM param);
    LONG InsertItem(int index, TCITEMW* item) { return (LONG)SendMessage(TCM_INSERTITEMW, (WPARAM)index, (LPARAM)item); }
    // The caller sets item->mask first, and for text also pszText and cchTextMax, because the
    // control writes into the caller's buffer.
    BOOL GetItem(int index, TCITEMW* item) const { return (BOOL)SendMessage(TCM_GETITEMW, (WPARAM)index, (LPARAM)item); }
    BOOL SetItem(int index, TCITEMW* item) { return (BOOL)SendMessage(TCM_SETITEMW, (WPARAM)index, (LPARAM)item); }
    BOOL DeleteItem(int index) { return (BOOL)SendMessage(TCM_DELETEITEM, (WPARAM)index); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(TCM_DELETEALLITEMS); }
    int GetItemCount() const { return (int)SendMessage(TCM_GETITEMCOUNT); }
    int GetCurSel() const { return (int)SendMessage(TCM_GETCURSEL); }
    // Returns the previously selected index, or -1. The control sends no TCN_SELCHANGING or
    // TCN_SELCHANGE for this message, so the caller must switch the page shown itself.
    int SetCurSel(int index) { return (int)SendMessage(TCM_SETCURSEL, (WPARAM)index); }
    int GetCurFocus() const { return (int)SendMessage(TCM_GETCURFOCUS); }
    // With TCS_BUTTONS the focus can move without the selection. Otherwise this selects the tab
    // too and, unlike SetCurSel, sends the selection notifications.
    void SetCurFocus(int index) { SendMessage(TCM_SETCURFOCUS, (WPARAM)index); }
    BOOL GetItemRect(int index, LPRECT rect) const
    {
        return (BOOL)SendMessage(TCM_GETITEMRECT, (WPARAM)index, (LPARAM)rect);
    }
    // larger: from a display rectangle to the window's; else from the window's to the display's.
    void AdjustRect(BOOL larger, LPRECT rect) { SendMessage(TCM_ADJUSTRECT, larger, (LPARAM)rect); }
    // info->pt goes in as client coordinates and info->flags comes back filled; the result is -1
    // when no tab is hit.
    int HitTest(TCHITTESTINFO* info) const { return (int)SendMessage(TCM_HITTEST, 0, (LPARAM)info); }
    // Null removes the list. The result is the previous handle. A tab control does not destroy its
    // image list, so the CImageList has to outlive its use here.
    HIMAGELIST SetImageList(CImageList* images)
    {
        return (HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)(images ? images->m_hImageList : nullptr));
    }
    HIMAGELIST GetImageList() const { return (HIMAGELIST)SendMessage(TCM_GETIMAGELIST); }
};

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_TREEVIEWW, nullptr, style, rect, parent, id);
    }
    HTREEITEM InsertItem(TVINSERTSTRUCTW* insert)
    {
        return (HTREEITEM)SendMessage(TVM_INSERTITEMW, 0, (LPARAM)insert);
    }
    HTREEITEM InsertItem(LPCWSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(LPCWSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    // Takes the item's whole subtree with it, so handles kept to any descendant become invalid as
    // well.
    BOOL DeleteItem(HTREEITEM item) { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)item); }
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    BOOL Expand(HTREEITEM item, UINT code) { return (BOOL)SendMessage(TVM_EXPAND, code, (LPARAM)item); }
    UINT GetCount() const { return (UINT)SendMessage(TVM_GETCOUNT); }
    // The navigation methods below all come through here with a TVGN_ code; null means there is no
    // such item.
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const
    {
        return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, code, (LPARAM)item);
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    // Looks for a child actually inserted. An item given an expand button through cChildren, but
    // not yet filled, therefore answers FALSE.
    BOOL ItemHasChildren(HTREEITEM item) const { return GetChildItem(item) != nullptr; }
    BOOL SelectItem(HTREEITEM item) { return (BOOL)SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)item); }
    // Changes just the drop highlight and leaves the selection alone; null clears it, as is needed
    // when a drag ends.
    BOOL SelectDropTarget(HTREEITEM item) { return (BOOL)SendMessage(TVM_SELECTITEM, TVGN_DROPHILITE, (LPARAM)item); }
    BOOL GetItem(TVITEMW* item) const { return (BOOL)SendMessage(TVM_GETITEMW, 0, (LPARAM)item); }
    BOOL SetItem(TVITEMW* item) { return (BOOL)SendMessage(TVM_SETITEMW, 0, (LPARAM)item); }
    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, LPCWSTR text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    // The state image: 1 unchecked, 2 checked (TVS_CHECKBOXES).
    BOOL GetCheck(HTREEITEM item) const { return (GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) == 2; }
    // The state image index sits in bits 12 to 15: checked is 2 << 12 = 0x2000, unchecked 0x1000.
    // The mask covers the whole field, so the old index is replaced rather than combined. GetCheck
    // shifts 0x2000 back to 2; an item with no state image yields 0 and reads as unchecked.
    BOOL SetCheck(HTREEITEM item, BOOL check = TRUE)
    {
        return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
    }
    // The item's row (or, textOnly, its label) in client coordinates; FALSE when not shown.
    BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
    HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* info) const { return (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)info); }
    // which is TVSIL_NORMAL for item pictures or TVSIL_STATE for state images. The tree does not
    // destroy the list, so its owner must keep it alive.
    HIMAGELIST SetImageList(CImageList* images, int which)
    {
        return (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, (WPARAM)which, (LPARAM)(images ? images->m_hImageList : nullptr));
    }
    // The height of every row in pixels (-1: the default); the old height.
    SHORT SetItemHeight(SHORT height) { return (SHORT)SendMessage(TVM_SETITEMHEIGHT, (WPARAM)(WORD)height); }
    SHORT GetItemHeight() const { return (SHORT)SendMessage(TVM_GETITEMHEIGHT); }
    // Starts editing the label; the edit control, or null.
    CEdit* EditLabel(HTREEITEM item);
    CEdit* GetEditControl() const;
    BOOL EndEditLabelNow(BOOL cancel) { return (BOOL)SendMessage(TVM_ENDEDITLABELNOW, cancel); }
    // Sorts the direct children of sort->hParent, not deeper levels. The callback compares the
    // items' lParam values, so those must be set beforehand.
    BOOL SortChildrenCB(LPTVSORTCB sort) { return (BOOL)SendMessage(TVM_SORTCHILDRENCB, 0, (LPARAM)sort); }
};

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(WC_LISTVIEWW, nullptr, style, rect, parent, id);
    }
    int InsertColumn(int column, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column) { return (BOOL)SendMessage(LVM_DELETECOLUMN, (WPARAM)column); }
    int GetColumnWidth(int column) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)column); }
    BOOL SetColumnWidth(int column, int width)
    {
        return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)column, MAKELPARAM(width, 0));
    }
    // Returns the row's real index, or -1. In a list with a sorting style it can differ from
    // item->iItem, so use the result for later calls on the row.
    int InsertItem(const LVITEMW* item) { return (int)SendMessage(LVM_INSERTITEMW, 0, (LPARAM)item); }
    int InsertItem(int index, LPCWSTR text);
    int InsertItem(int index, LPCWSTR text, int image);
    // Rows below move up by one; a loop deleting several rows should run from the highest index
    // down.
    BOOL DeleteItem(int index) { return (BOOL)SendMessage(LVM_DELETEITEM, (WPARAM)index); }
    BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
    int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }
    BOOL GetItem(LVITEMW* item) const { return (BOOL)SendMessage(LVM_GETITEMW, 0, (LPARAM)item); }
    BOOL SetItem(const LVITEMW* item) { return (BOOL)SendMessage(LVM_SETITEMW, 0, (LPARAM)item); }
    CString GetItemText(int index, int subItem) const;
    BOOL SetItemText(int index, int subItem, LPCWSTR text);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    UINT GetItemState(int index, UINT mask) const
    {
        return (UINT)SendMessage(LVM_GETITEMSTATE, (WPARAM)index, (LPARAM)mask);
    }
    BOOL SetItemState(int index, UINT state, UINT mask);
    // The state image: 1 unchecked, 2 checked (LVS_EX_CHECKBOXES).
    BOOL GetCheck(int index) const { return (GetItemState(index, LVIS_STATEIMAGEMASK) >> 12) == 2; }
    // The same encoding as in the tree: TRUE sends 2 << 12 = 0x2000, FALSE 0x1000, under a mask
    // that clears the former index.
    BOOL SetCheck(int index, BOOL check = TRUE)
    {
        return SetItemState(index, (UINT)(check ? 2 : 1) << 12, LVIS_STATEIMAGEMASK);
    }
    // The search starts after start, which is itself excluded; -1 includes row 0. The result is -1
    // when no row matches the LVNI_ flags.
    int GetNextItem(int start, int flags) const { return (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)start, flags); }
    UINT GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT); }
    // Walks the selected rows: pos is the row + 1, null after the last.
    POSITION GetFirstSelectedItemPosition() const;
    // Because of the offset, row 0 is position 1 and stays distinct from the null that ends the
    // walk.
    int GetNextSelectedItem(POSITION& pos) const;
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE); }
    // The zero mask makes style replace the entire extended style. To add one bit, combine it with
    // GetExtendedStyle() first, or the others are switched off.
    DWORD SetExtendedStyle(DWORD style) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style); }
    BOOL EnsureVisible(int index, BOOL partialOK) { return (BOOL)SendMessage(LVM_ENSUREVISIBLE, (WPARAM)index, partialOK); }
    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    int HitTest(LVHITTESTINFO* info) const { return (int)SendMessage(LVM_HITTEST, 0, (LPARAM)info); }
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    // A list view destroys its image lists along with itself unless it has LVS_SHAREIMAGELISTS, so
    // a list that a CImageList continues to own needs that style to avoid being destroyed twice.
    HIMAGELIST SetImageList(CImageList* images, int which)
    {
        return (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, (WPARAM)which, (LPARAM)(images ? images->m_hImageList : nullptr));
    }
};

class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(PROGRESS_CLASSW, nullptr, style, rect, parent, id);
    }
    // Both limits are packed into one 32-bit value: 0 and 100 travel as 0x00640000. Limits beyond
    // a short need SetRange32.
    void SetRange(short low, short high) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(low, high)); }
    void SetRange32(int low, int high) { SendMessage(PBM_SETRANGE32, (WPARAM)low, (LPARAM)high); }
    // Both limits come back through the structure, so the message's own result, a single limit, is
    // ignored.
    void GetRange(int& low, int& high) const
    {
        PBRANGE range{};
        SendMessage(PBM_GETRANGE, 0, (LPARAM)&range);
        low = range.iLow;
        high = range.iHigh;
    }
    int GetPos() const { return (int)SendMessage(PBM_GETPOS); }
    int SetPos(int pos) { return (int)SendMessage(PBM_SETPOS, (WPARAM)pos); }
    int OffsetPos(int delta) { return (int)SendMessage(PBM_DELTAPOS, (WPARAM)delta); }
    int SetStep(int step) { return (int)SendMessage(PBM_SETSTEP, (WPARAM)step); }
    // Advances by the SetStep amount and returns the old position. On passing the maximum, the bar
    // starts over from the beginning instead of stopping there.
    int StepIt() { return (int)SendMessage(PBM_STEPIT); }
    COLORREF SetBarColor(COLORREF color) { return (COLORREF)SendMessage(PBM_SETBARCOLOR, 0, (LPARAM)color); }
};

class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    // A top-level tooltip window owned by the parent.
    BOOL Create(CWnd* parent, DWORD style = 0);
    // A tool over the window's rectangle (id != 0) or over the whole window (id 0).
    BOOL AddTool(CWnd* wnd, LPCWSTR text = LPSTR_TEXTCALLBACKW, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(LPCWSTR text, CWnd* wnd, UINT_PTR id = 0);
    void SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect);
    // FALSE keeps tips from appearing but leaves the tools registered, so TRUE brings them back
    // without adding them again.
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
    // Sets all three times from one value in milliseconds: the tip stays for ten times the delay
    // and reappears after a fifth of it. A delay of 500 gives 5000 and 100.
    void SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, (LPARAM)delay); }
    // Sets one time, chosen by a TTDT_ code. The delay occupies just the low word of the
    // parameter, so it has to fit there.
    void SetDelayTime(DWORD which, int delay) { SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(delay, 0)); }
    int GetDelayTime(DWORD which) const { return (int)SendMessage(TTM_GETDELAYTIME, which); }
    // Setting a width also allows a tip to break into several lines; -1 removes the limit. Returns
    // the former width.
    int SetMaxTipWidth(int width) { return (int)SendMessage(TTM_SETMAXTIPWIDTH, 0, (LPARAM)width); }
    int GetToolCount() const { return (int)SendMessage(TTM_GETTOOLCOUNT); }
    // For tools whose window the tooltip does not subclass: the message loop passes mouse messages
    // here before dispatching them, or the tip never learns of the pointer.
    void RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)msg); }
    void Pop() { SendMessage(TTM_POP); }

private:
    // The tooltip control identifies a tool by its window and id together, so a later call must
    // give the same pair that AddTool was given.
    TTTOOLINFOW ToolInfo(CWnd* wnd, UINT_PTR id) const;
};
