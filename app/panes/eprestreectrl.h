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
#include "app/shell/services/epoledroptarget.h"
#include "app/panes/eptreectrl.h"
#include <memory>
#include <vector>

#include "base/zstring.h"

class epResItemRef;
class epWndResTip;
class epWndToolBox;
class zSharedMemory;
class zBaseBuffer;
class CCmdUI;
class COleDataObject;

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
    EP_ID_RES_DROPCOPY = 32992,
    EP_ID_RES_DROPMOVE = 32993,
};

// The one record of what is being dragged, written by whoever starts a drag of library content
// (the tree, the symbol tool box, a view) and read by the drop targets: the tree names a dropped
// item after its text, the tool box refuses a group's own symbols. User-interface thread only.
struct epResDragSource
{
    BYTE kind = 0;
    zwstr file, folder, name;
    int index = -1;
    zwstr text;

    static epResDragSource& Current();
    // A drag that names nothing (a view's content): the dropped item takes the default name.
    static void Clear(BYTE kind);
};

// The file names of a CF_HDROP block. The block is outside input: the list must start inside
// it, be wide, every name must end within the block, and at most kMaxDropFiles are taken; any
// fault gives FALSE and no names.
BOOL epReadDropFiles(const void* block, size_t size, std::vector<zwstr>& files);
// The CF_HDROP bytes for a NUL-separated list of chars characters (its last NUL counted).
std::vector<BYTE> epMakeDropFiles(const WCHAR* list, int chars);
constexpr int kMaxDropFiles = 4096;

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
    // The context menu's entries for the selection, separators as 0; after a right-button drop
    // the menu first offers to move or copy the dragged item there.
    std::vector<UINT> GetContextCommands(BOOL afterDrop = FALSE) const;
    void ShowContextMenu(CPoint screen, BOOL afterDrop = FALSE);
    // A missing file counts as removed; moves the file to the trash.
    BOOL DeleteFileToRecycleBin(const zwstr& path, BOOL confirm);
    // A compacted copy of the library beside its file; its path, or empty.
    static zwstr CompactCopy(const zwstr& libraryPath);
    // [Root]\Library\Folder: where the properties place an item (its parent's tree path).
    zwstr GetLocationText(HTREEITEM item) const;
    // The file manager's properties window for the file; FALSE where there is none to ask.
    static BOOL CanShowFileProperties();
    static BOOL ShowFileProperties(const zwstr& path, HWND owner);
    // Properties (900): the item's dialog, filled from the tree and the file.
    void OnProperties();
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
    void OnCopy();
    void OnPaste();

    // Stores data dropped or pasted into a library or folder as a new item named after name
    // (string 2011 when empty, made unique); FALSE when nothing was stored.
    BOOL StoreData(const zwstr& name, HTREEITEM folder, zSharedMemory* buffer, BOOL startEdit);
    // The files as CF_HDROP with "Preferred DropEffect" on the emptied clipboard.
    static BOOL PutFilesOnClipboard(const WCHAR* list, int chars, BOOL copy);
    // Library files of the clipboard's CF_HDROP added to a root (the file manager's copy).
    BOOL PasteFiles(HTREEITEM root);
    // 0 refused, 1 copy only, 2 move or copy.
    int GetDropRule(HTREEITEM source, HTREEITEM target) const;
    void DoDrag(HTREEITEM item, BOOL leftButton);
    void FinishDrop(BOOL copy);
    void MoveLibrary(BOOL copy);
    void MoveElement(BOOL copy);
    void DropExternalData(COleDataObject* data, UINT format);
    void InsertTextIntoView(HTREEITEM item);
    // The drag-over answer at a client point (highlight, auto-scroll, effect).
    DROPEFFECT DragOverAt(CPoint point);
    // One tick of the auto-expansion timer.
    void OnDwellTick();
    // The first of "YRK Text", "YRK Graphics", "YRK Symbols" the data object (or, for null, the
    // clipboard) offers; 0 for none.
    static UINT GetTransferFormat(COleDataObject* data);
    static UINT FormatOfKind(int kind);

    // Tells the tool box that a library, folder or symbol group was renamed, moved (now set) or
    // deleted (now null).
    void NotifyToolBox(const epResItemRef& old, const epResItemRef* now);
    // Adds the selected symbol group to the tool box (32945).
    void OnToToolBox();
    epWndToolBox* toolBox = nullptr; // borrowed: the frame's tool box pane

    int dragMode = 0;
    HTREEITEM dragSource = nullptr;
    HTREEITEM dropItem = nullptr;
    int dwellTicks = 0;
    static int dropEffect;
    static HTREEITEM lastExpanded;
    epOleDropTarget dropTarget;
    static constexpr UINT kDragTimer = 104;
    static constexpr UINT kDragTimerMs = 300;
    // How long a press waits for its release before it becomes a drag.
    static constexpr DWORD kDragWaitMs = 200;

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
    afx_msg LRESULT OnDragEnterMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragOverMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDropMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDragLeaveMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBeginDrag(NMHDR* header, LRESULT* result);
    afx_msg void OnDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnDropCopy();
    afx_msg void OnDropMove();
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
