#pragma once
// The resource tree of the resource panel: the library's roots, library files, folders and items,
// with the commands of its context menu and keys (F2 renames, Delete deletes): new root, new
// library file, add an existing one, new folder, new symbol group, rename, delete, sort, compact
// and show in the file window. Every command works on the selection and opens the library file
// only for its own length; roots and libraries are saved to "RootList.lst" at once.
//
// The resource window (epResourceWnd) owns the tree and places it over its client area; the
// resource panel hosts the window in the right side bar's "Resource" tab.
#include <afxcmn.h>
#include <afxwin.h>

#include "app/panes/epminiscrollbar.h"
#include "app/panes/eptreectrl.h"
#include <memory>
#include <vector>

#include "base/zstring.h"

class epResItemRef;
class epWndResTip;
class zSharedMemory;
class CCmdUI;

// The tree's commands (context menu and toolbar).
enum : UINT
{
    EP_ID_RES_NEWROOT = 32832,
    EP_ID_RES_NEWLIBRARY = 32833,
    EP_ID_RES_NEWFOLDER = 32834,
    EP_ID_RES_NEWGROUP = 33144,
    EP_ID_RES_ADDLIBRARY = 402,
    EP_ID_RES_RENAME = 32970,
    EP_ID_RES_DELETE = 396,
    EP_ID_RES_SORT = 1101,
    EP_ID_RES_COMPACT = 401,
    EP_ID_RES_SHOWFILE = 921,
    EP_ID_RES_TOTOOLBOX = 32945,
    EP_ID_RES_PROPERTIES = 900,
    EP_ID_RES_NOTHING = 33001,
    EP_ID_RES_COPY = 902,
    EP_ID_RES_PASTE = 901,
    EP_ID_RES_REPLACE = 903,
};

class epResTreeCtrl : public epTreeCtrl
{
    DECLARE_DYNAMIC(epResTreeCtrl)
public:
    epResTreeCtrl();
    ~epResTreeCtrl() override;

    // FALSE for a root (only the kind set) and for null.
    BOOL GetItemRef(HTREEITEM item, epResItemRef& ref) const;
    // 2069 for 31 characters or more, 2070 for none, 2191 for a sibling's name (the item's own
    // in any case included, not for a library); FALSE without a message when the file refuses.
    BOOL RenameItem(HTREEITEM item, const zwstr& name);
    HTREEITEM InsertChildItem(HTREEITEM parent, int kind, const zwstr& name, BOOL withPlaceholder);
    BOOL AddLibraryToSelectedRoot(const zwstr& path);
    // The context menu's entries for the selection, separators as 0.
    std::vector<UINT> GetContextCommands() const;
    void ShowContextMenu(CPoint screen);
    // A missing file counts as removed; moves the file to the trash.
    BOOL DeleteFileToRecycleBin(const zwstr& path, BOOL confirm);
    // A compacted copy of the library beside its file; its path, or empty.
    static zwstr CompactCopy(const zwstr& libraryPath);
    // [Root]\Library\Folder: where the properties place an item (its parent's tree path).
    zwstr GetLocationText(HTREEITEM item) const;
    // What a command acts on: the selection's enabling as the update handlers give it.
    BOOL IsCommandEnabled(UINT id) const;

    // Keys for the label edit, F2 and Delete reach the tree before the frame's shortcuts.
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnNewRoot();
    void OnNewLibrary();
    void OnAddLibrary();
    void OnNewFolder();
    void OnNewGroup();
    void OnRename();
    void OnDelete();
    void OnSort();
    void OnCompact();
    void OnShowFile();
    void OnReplace();

    // The stored bytes of an item (kinds 4 to 6) after its header; null otherwise. The caller
    // deletes them.
    zSharedMemory* ReadItemData(HTREEITEM item) const;
    // Writes the bytes as the item's new content; FALSE when the file is gone or refuses.
    BOOL ReplaceItemData(HTREEITEM item, zSharedMemory* data);
    // A copy of the clipboard's data of the format, rewound; null without it.
    zSharedMemory* ReadClipboard(UINT format);

    // The hover preview: shown after the mouse rests on an item's icon (or another item's
    // label) for 600 ms, 200 ms while a preview is already up.
    void ShowTip();
    void HideTip();
    epWndResTip* GetTip() const { return tip.get(); }

    // 0 while a label is edited.
    int tipsEnabled = 1;
    UINT keyState = 0;
    HTREEITEM tipTimerItem = nullptr;
    HTREEITEM hoverItem = nullptr;

    static constexpr UINT kTipTimer = 105;
    static constexpr UINT kTipFirstMs = 600;
    static constexpr UINT kTipNextMs = 200;

protected:
    afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnKeyDownNotify(NMHDR* header, LRESULT* result);
    afx_msg void OnRightClick(NMHDR* header, LRESULT* result);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg LRESULT OnEditAgain(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateCommand(CCmdUI* ui);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnMouseLeft(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    // The painted covers of the tree's own scroll bars.
    epMiniScrollBar hScrollOverlay, vScrollOverlay;

private:
    BOOL IsReplaceOffered(HTREEITEM item) const;
    std::unique_ptr<epWndResTip> tip;
    // The tree holds the mouse for a preview it showed.
    int tipCapture = 0;
    void CreateElement(BOOL folder);
    void DeleteRoot(HTREEITEM item, const epResItemRef& ref);
    BOOL DeleteLibrary(HTREEITEM item);
    BOOL DeleteElement(HTREEITEM item);
    HTREEITEM RootInsertAfter() const;
};

// The client of the resource panel: the tree over the whole area.
class epResourceWnd : public CStatic
{
    DECLARE_DYNAMIC(epResourceWnd)
public:
    epResourceWnd() = default;
    ~epResourceWnd() override;

    epResTreeCtrl tree;
    CImageList images;

    static constexpr int kTreeId = 100;

private:
    void MakeImages();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
