// The resource tree: its context menu, keys and commands, and the window that holds it.
#include "app/panes/eprestreectrl.h"

#include <afxcmdui.h>
#include <afxdlgs.h>
#include <gdiplus.h>
#include <ole2.h>
#include <shellapi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgrename.h"
#include "app/panes/epdlgdelitem.h"
#include "app/panes/epdlgtreeprop.h"
#include "app/panes/epstorage.h"
#include "app/shell/services/epimagestrip.h"
#include "base/zfile.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xzfile.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"

// Runs the resource tree's menus, keys, label editing and commands, and the window that holds the
// tree. Items are told apart by kind: 1 is a root, 2 a library file, 3 a folder inside one and 6 a
// group. A root's item data points to its epResRoot and a library's to its epLibFile, both owned
// by the roots list, which is saved after each change to it. Folders and groups live in the
// library's storage, so a command changes the storage first, then the tree, and a rename or
// deletion is also reported to the toolbox.
IMPLEMENT_DYNAMIC(epResTreeCtrl, epTreeCtrl)
IMPLEMENT_DYNAMIC(epResourceWnd, CStatic)

namespace
{
// Posted by the tree to itself to reopen a label edit whose name was refused.
const UINT kRtEditAgain = WM_USER + 0x257;
// RenameItem refuses this length itself, so the longest accepted name has 30 characters.
const int kRtMaxName = 31;
const WORD kRtNameTooLong = 2069;
const WORD kRtNameEmpty = 2070;
const WORD kRtNameTaken = 2191;
const WORD kRtFixedRoot = 2198;
const WORD kRtConfirmDelete = 2338;
const WORD kRtCannotDestroy = 2049;
const WORD kRtAlreadyShown = 2352;
const WORD kRtNoLibrary = 2054;
const WORD kRtContents = 2240;
const WORD kRtCompacted = 2199;
const WORD kRtFileMissing = 2533;
const WORD kRtCannotTrash = 3820;
const WORD kRtRootName = 2470;
const WORD kRtLibraryName = 2469;
const WORD kRtFolderName = 2189;
const WORD kRtGroupName = 2182;
const WORD kRtOpenFilter = 2232;
// The file window's argument and the trash path are limited; a longer path is refused.
const int kRtMaxShowArgument = 323;
// Leaves room for the terminating null within MAX_PATH.
const int kRtMaxTrashPath = MAX_PATH - 1;
// Written unchanged as the stream of each new group by CreateElement.
const BYTE kRtEmptyGroup[] = {0x06, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x41};

// Gives an empty string when the table has no text for the number, so callers need no null test.
zwstr RtString(WORD number)
{
    const WCHAR* text = esHelper::LoadAppString(number);
    // A copy: the loader's buffer is shared.
    return text ? zwstr(text) : zwstr();
}

// The table text with its %s, %d (and %u, %ld) replaced by the arguments in turn; the text is
// never handed to a printf-style formatter.
zwstr RtFill(WORD number, const std::vector<zwstr>& args)
{
    const zwstr format = RtString(number);
    zwstr out;
    // Counts the placeholders met, not the arguments used, so surplus placeholders simply vanish
    // from the text.
    size_t next = 0;
    const int n = format.GetLength();
    for (int i = 0; i < n; ++i)
    {
        // With the argument "40", the text "Saved %d%%" becomes "Saved 40%": %d takes the argument
        // and %% gives a single percent sign.
        const WCHAR c = format[(unsigned)i];
        if (c == u'%' && i + 1 < n)
        {
            int j = i + 1;
            if (format[(unsigned)j] == u'%')
            {
                out += u'%';
                i = j;
                continue;
            }
            if (format[(unsigned)j] == u'l' && j + 1 < n) ++j;
            const WCHAR k = format[(unsigned)j];
            if (k == u's' || k == u'd' || k == u'u' || k == u'i')
            {
                if (next < args.size()) out += args[next];
                ++next;
                i = j;
                continue;
            }
        }
        // Unknown sequences such as "%x", and a percent sign at the very end, are copied as they
        // stand.
        out += c;
    }
    return out;
}

zwstr RtNumber(long long v)
{
    const std::string digits = std::to_string(v);
    zwstr out;
    for (char c : digits) out += (WCHAR)c;
    return out;
}

int RtBox(WORD number, const std::vector<zwstr>& args, UINT type)
{
    return esMsgBox(RtFill(number, args), type);
}

zwstr RtItemText(const CTreeCtrl& tree, HTREEITEM item)
{
    return zwstr((LPCWSTR)tree.GetItemText(item));
}

// Returns -1 when the file cannot be opened, which OnCompact must keep apart from a real size.
LONG RtFileSize(const zwstr& path)
{
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return -1;
    return file.GetLength();
}

// The folder of a path, with its final separator.
zwstr RtFolderOf(const zwstr& path)
{
    int cut = -1;
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (path[(unsigned)i] == u'\\' || path[(unsigned)i] == u'/')
        {
            cut = i;
            break;
        }
    // "/a/b.sds" is cut at index 2 and gives "/a/"; a bare file name gives an empty string.
    return cut < 0 ? zwstr() : path.Left((unsigned)cut + 1);
}

BOOL RtStart(const WCHAR* program, const std::vector<std::u16string>& args, HWND owner)
{
    // Kept in a local variable because the structure below holds only a pointer into it during the
    // call.
    const std::u16string line = PlatformJoinCommandLine(args);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = owner;
    info.lpVerb = u"open";
    info.lpFile = program;
    info.lpParameters = line.c_str();
    info.nShow = SW_SHOW;
    // Tells whether the program could be started, not whether it did its work.
    return ShellExecuteExW(&info);
}

std::u16string RtFileUri(const zwstr& path)
{
    const std::string native = PlatformNativePath(path);
    static const char hex[] = "0123456789ABCDEF";
    std::u16string uri = u"file://";
    for (unsigned char c : native)
    {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            uri += (char16_t)c;
        else
        {
            uri += u'%';
            uri += (char16_t)hex[c >> 4];
            uri += (char16_t)hex[c & 15];
        }
    }
    return uri;
}
} // namespace

namespace
{
// The pointer left the non-client area (where a platform tells of it; the covers also watch for
// the pointer leaving them).
constexpr UINT kNcMouseLeave = 0x02A2;
} // namespace

// Tree notifications are reflected, so the tree handles them itself and its parent needs no
// entries. The scroll messages use ON_MESSAGE, as their handlers need no parameters and pass the
// message on with Default. One update handler serves all the commands and tells them apart by id.
BEGIN_MESSAGE_MAP(epResTreeCtrl, epTreeCtrl)
ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITW, OnBeginLabelEdit)
ON_NOTIFY_REFLECT(TVN_ENDLABELEDITW, OnEndLabelEdit)
ON_NOTIFY_REFLECT(TVN_KEYDOWN, OnKeyDownNotify)
ON_NOTIFY_REFLECT(NM_RCLICK, OnRightClick)
ON_WM_CONTEXTMENU()
ON_MESSAGE(kRtEditAgain, OnEditAgain)
ON_COMMAND(EP_ID_RES_NEWROOT, OnNewRoot)
ON_COMMAND(EP_ID_RES_NEWLIBRARY, OnNewLibrary)
ON_COMMAND(EP_ID_RES_ADDLIBRARY, OnAddLibrary)
ON_COMMAND(EP_ID_RES_NEWFOLDER, OnNewFolder)
ON_COMMAND(EP_ID_RES_NEWGROUP, OnNewGroup)
ON_COMMAND(EP_ID_RES_RENAME, OnRename)
ON_COMMAND(EP_ID_RES_DELETE, OnDelete)
ON_COMMAND(EP_ID_RES_SORT, OnSort)
ON_COMMAND(EP_ID_RES_COMPACT, OnCompact)
ON_COMMAND(EP_ID_RES_SHOWFILE, OnShowFile)
ON_COMMAND(EP_ID_RES_REPLACE, OnReplace)
ON_COMMAND(EP_ID_RES_COPY, OnCopy)
ON_COMMAND(EP_ID_RES_TOTOOLBOX, OnToToolBox)
ON_COMMAND(EP_ID_RES_PROPERTIES, OnProperties)
ON_COMMAND(EP_ID_RES_PASTE, OnPaste)
ON_COMMAND(EP_ID_RES_DROPCOPY, OnDropCopy)
ON_COMMAND(EP_ID_RES_DROPMOVE, OnDropMove)
ON_MESSAGE(EP_WM_DRAGENTER, OnDragEnterMsg)
ON_MESSAGE(EP_WM_DRAGOVER, OnDragOverMsg)
ON_MESSAGE(EP_WM_DROPEX, OnDropMsg)
ON_MESSAGE(EP_WM_DRAGLEAVE, OnDragLeaveMsg)
ON_NOTIFY_REFLECT(TVN_BEGINDRAGW, OnBeginDrag)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDoubleClick)
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
ON_WM_NCHITTEST()
ON_MESSAGE(kNcMouseLeave, OnMouseLeft)
ON_UPDATE_COMMAND_UI(EP_ID_RES_NEWROOT, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_NEWLIBRARY, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_ADDLIBRARY, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_NEWFOLDER, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_NEWGROUP, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_RENAME, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_DELETE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_SORT, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_COMPACT, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_SHOWFILE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_TOTOOLBOX, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_PROPERTIES, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_NOTHING, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_COPY, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_PASTE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_REPLACE, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_DROPCOPY, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(EP_ID_RES_DROPMOVE, OnUpdateCommand)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- references and names

BOOL epResTreeCtrl::GetItemRef(HTREEITEM item, epResItemRef& ref) const
{
    // A missing item may have a negative kind, which would wrap when narrowed to BYTE; it is
    // raised to 0. The reference is reset even when FALSE is returned.
    ref.Reset((BYTE)std::max(0, GetItemKind(item)));
    if (!item || ref.kind <= 1) return FALSE;
    ref.name = RtItemText(*this, item);
    if (epLibFile* library = GetLibraryEntry(item)) ref.file = library->path;
    const zwstr path = GetTreePath(item);
    // The folder starts at the first backslash and includes it: "A\B" gives "\B", while a path
    // without a backslash gives an empty folder.
    const int slash = path.Find(u'\\');
    ref.folder = slash < 0 ? zwstr() : path.Mid((unsigned)slash, (unsigned)(path.GetLength() - slash));
    return TRUE;
}

// Shared by the label edit and the rename dialog. A refused name is reported here; the label edit
// then starts over on FALSE, while the dialog path just ends.
BOOL epResTreeCtrl::RenameItem(HTREEITEM item, const zwstr& name)
{
    if (!item) return FALSE;
    if (name.GetLength() >= kRtMaxName)
    {
        esMsgBox(kRtNameTooLong, MB_ICONINFORMATION);
        return FALSE;
    }
    if (name.IsEmpty())
    {
        esMsgBox(kRtNameEmpty, MB_ICONINFORMATION);
        return FALSE;
    }
    const int kind = GetItemKind(item);
    // Libraries under one root may share a name; the other kinds must be unique among their
    // siblings.
    if (kind != 2 && ChildNameExists(name, GetParentItem(item)))
    {
        esMsgBox(kRtNameTaken, MB_ICONINFORMATION);
        return FALSE;
    }
    // A root has no storage, so its name changes only in the saved list and the tree.
    if (kind == 1)
    {
        auto* root = reinterpret_cast<epResRoot*>(GetItemData(item));
        if (!root) return FALSE;
        root->name = name;
        roots.Save();
        SetItemText(item, name);
        return TRUE;
    }
    // The old name and reference are taken before anything changes: RenameElement needs the name,
    // and the toolbox finds its entries by the old reference.
    const zwstr old = RtItemText(*this, item);
    epResItemRef oldRef;
    GetItemRef(item, oldRef);
    BOOL renamed = FALSE;
    {
        // The inner block destroys the storage object before the toolbox is told, so the library
        // is no longer held by this method then.
        epStorage storage;
        storage.SetAccessMode(STGM_READWRITE);
        // TRUE asks for the storage that contains the item, since an element is renamed through
        // its parent. The pointer is not released here.
        IStorage* parent = OpenItemStorage(item, storage, TRUE);
        renamed = parent && SUCCEEDED(parent->RenameElement(old, name));
    }
    // The tree text has not been touched yet, so after a failure it still matches the library.
    if (!renamed) return FALSE;
    SetItemText(item, name);
    epResItemRef newRef;
    if (GetItemRef(item, newRef))
    {
        // A library's new name is the head of its groups' folder paths.
        if (kind == 2) oldRef.kind = newRef.kind = 3;
        NotifyToolBox(oldRef, &newRef);
    }
    return TRUE;
}

// Shows an element that the caller has already written to the library.
HTREEITEM epResTreeCtrl::InsertChildItem(HTREEITEM parent, int kind, const zwstr& name, BOOL withPlaceholder)
{
    HTREEITEM result = nullptr;
    // When this call fills the parent from the library, the new element is among the children
    // read, so it is looked up; inserting it as well would show it twice.
    if (Populate(parent))
        result = FindChild(parent, name);
    else
    {
        const int image = GetImageOfKind(kind);
        result = InsertItem(name, image, image, parent, TVI_LAST);
        if (result)
        {
            // Folders and groups carry their own handle as item data, unlike roots and libraries,
            // which carry pointers.
            SetItemData(result, reinterpret_cast<DWORD_PTR>(result));
            // A dummy child gives the item its expand button before its real children are read.
            if (withPlaceholder) InsertItem(u"x", 0, 0, result, TVI_LAST);
        }
        UpdateFolderImage(parent);
    }
    if (result)
    {
        SelectItem(result);
        Expand(parent, TVE_EXPAND);
    }
    return result;
}

// ---------------------------------------------------------------- the context menu

std::vector<UINT> epResTreeCtrl::GetContextCommands(BOOL afterDrop) const
{
    // A 0 in the list stands for a separator. Commands that do not apply are still listed;
    // IsCommandEnabled decides which can be chosen.
    std::vector<UINT> ids;
    if (afterDrop) ids = {EP_ID_RES_DROPMOVE, EP_ID_RES_DROPCOPY, 0};
    HTREEITEM selection = GetSelectedItem();
    const int kind = GetItemKind(selection);
    if (kind == 1)
        ids.insert(ids.end(), {EP_ID_RES_ADDLIBRARY, 0});
    else if (kind == 2)
        ids.insert(ids.end(), {EP_ID_RES_SHOWFILE, 0});
    else if (kind == 6)
        ids.insert(ids.end(), {EP_ID_RES_TOTOOLBOX, 0});
    for (UINT id : std::initializer_list<UINT>{EP_ID_RES_NEWROOT, EP_ID_RES_NEWLIBRARY, EP_ID_RES_NEWFOLDER, EP_ID_RES_NEWGROUP, 0u, EP_ID_RES_COPY,
                    EP_ID_RES_PASTE, EP_ID_RES_REPLACE, EP_ID_RES_DELETE, 0u, EP_ID_RES_RENAME, EP_ID_RES_SORT,
                    EP_ID_RES_COMPACT, EP_ID_RES_NOTHING, 0u, EP_ID_RES_PROPERTIES})
        ids.push_back(id);
    return ids;
}

void epResTreeCtrl::ShowContextMenu(CPoint screen, BOOL afterDrop)
{
    HideTip();
    auto* panel = new xPopupMenuPanel(this, TRUE);
    for (UINT id : GetContextCommands(afterDrop))
    {
        if (id == 0)
            panel->InsertSeparator();
        else
            panel->AddButton(id, 0);
    }
    xPopupMenu::OpenAt(this, panel, zPoint(screen.x, screen.y));
}

void epResTreeCtrl::OnRightClick(NMHDR*, LRESULT* result)
{
    // The window layer does not turn the click into the menu request by itself.
    CPoint screen;
    ::GetCursorPos(&screen);
    // Sent with screen coordinates, as WM_CONTEXTMENU requires, so a click and a menu request end
    // in the same handler.
    SendMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(screen.x, screen.y));
    *result = 1;
}

void epResTreeCtrl::OnContextMenu(CWnd*, CPoint point)
{
    // Coordinates of -1, -1 mean that the request came from the keyboard, and the selection stays.
    // Otherwise the item under the pointer is selected first, because the commands act on the
    // selection; a click beside the items changes nothing.
    if (point.x != -1 || point.y != -1)
    {
        CPoint client = point;
        ScreenToClient(&client);
        UINT flags = 0;
        if (HTREEITEM hit = HitTest(client, &flags)) SelectItem(hit);
    }
    ShowContextMenu(point);
}

BOOL epResTreeCtrl::IsCommandEnabled(UINT id) const
{
    HTREEITEM selection = GetSelectedItem();
    const int kind = GetItemKind(selection);
    // No selection counts as read-only, so the cases below that test this flag need no null check.
    const BOOL readOnly = !selection || IsReadOnly(selection);
    switch (id)
    {
    case EP_ID_RES_NEWROOT:
    case EP_ID_RES_SHOWFILE:
    case EP_ID_RES_NOTHING:
        return TRUE;
    case EP_ID_RES_NEWLIBRARY:
        return selection != nullptr;
    case EP_ID_RES_ADDLIBRARY:
        return kind == 1 && !readOnly;
    case EP_ID_RES_NEWFOLDER:
    case EP_ID_RES_NEWGROUP:
        return (kind == 2 || kind == 3) && !readOnly;
    case EP_ID_RES_RENAME:
        return !readOnly;
    case EP_ID_RES_DELETE:
        return CanDelete(selection);
    case EP_ID_RES_SORT:
        return selection && ItemHasChildren(selection);
    case EP_ID_RES_COMPACT:
        return kind == 2 && !readOnly;
    case EP_ID_RES_REPLACE:
        return IsReplaceOffered(selection);
    case EP_ID_RES_COPY:
        // Nothing selected copies nothing: the command is not offered.
        return selection && kind != 3;
    case EP_ID_RES_PROPERTIES:
        return kind >= 2;
    case EP_ID_RES_TOTOOLBOX:
        return kind == 6 && toolBox != nullptr;
    case EP_ID_RES_PASTE:
        // A root accepts only files from the clipboard; libraries and folders accept the program's
        // own formats below.
        if (kind == 1 && !readOnly) return ::IsClipboardFormatAvailable(CF_HDROP);
        if ((kind != 2 && kind != 3) || readOnly) return FALSE;
        // A format number of 0 is skipped, as it names no clipboard format.
        for (UINT format : {esSetting::YGK_Text, esSetting::YGK_Grap, esSetting::YGK_Symbols, esSetting::YGK_Folder})
            if (format && ::IsClipboardFormatAvailable(format)) return TRUE;
        return FALSE;
    case EP_ID_RES_DROPCOPY:
        return TRUE;
    case EP_ID_RES_DROPMOVE:
        // Moving needs both ends of a drag begun in this tree, a source that may be deleted, and a
        // drop rule of exactly 2; copying after a drop is offered regardless.
        return dragSource && dropItem && CanDelete(dragSource) && GetDropRule(dragSource, dropItem) == 2;
    default:
        return FALSE;
    }
}

void epResTreeCtrl::OnUpdateCommand(CCmdUI* ui)
{
    ui->Enable(IsCommandEnabled(ui->m_nID));
}

// ---------------------------------------------------------------- label editing and keys

void epResTreeCtrl::OnBeginLabelEdit(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
    // TRUE as the result tells the tree view to cancel the edit before it opens.
    if (IsReadOnly(info->item.hItem))
    {
        *result = TRUE;
        return;
    }
    HideTip();
    // Tips stay off during the edit. OnEndLabelEdit turns them on again after a cancel or an
    // accepted name, but not after a refused one, because the edit then reopens.
    tipsEnabled = 0;
    *result = FALSE;
}

void epResTreeCtrl::OnEndLabelEdit(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
    HTREEITEM item = info->item.hItem;
    *result = FALSE;
    // Cancelled, or ended with the text unchanged: nothing to rename.
    if (!info->item.pszText || RtItemText(*this, item).Compare(info->item.pszText) == 0)
    {
        tipsEnabled = 1;
        return;
    }
    // TRUE lets the control keep the typed text. A refused name leaves the result FALSE, so the
    // old text returns.
    if (RenameItem(item, zwstr(info->item.pszText)))
    {
        *result = TRUE;
        tipsEnabled = 1;
        return;
    }
    // The edit starts again once this one has ended.
    PostMessage(kRtEditAgain, 0, reinterpret_cast<LPARAM>(item));
}

LRESULT epResTreeCtrl::OnEditAgain(WPARAM, LPARAM lParam)
{
    // Runs from the message queue, outside the end-edit notification, where the control can open a
    // new edit.
    EditLabel(reinterpret_cast<HTREEITEM>(lParam));
    return 0;
}

BOOL epResTreeCtrl::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
    {
        // Null unless a label is being edited.
        HWND edit = reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL, 0, 0));
        // Keys typed into the label edit, and F2 or Delete on the tree, are dispatched at once so
        // that the base class cannot use them as shortcuts. Delete in an open edit thus removes a
        // character, not the item. Alt combinations fail both tests and go to the base class.
        const bool ownKey = msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN &&
                            (msg->wParam == VK_F2 || msg->wParam == VK_DELETE);
        if ((edit && msg->hwnd == edit && msg->message == WM_KEYDOWN) || ownKey)
        {
            ::TranslateMessage(msg);
            ::DispatchMessageW(msg);
            return TRUE;
        }
    }
    return epTreeCtrl::PreTranslateMessage(msg);
}

void epResTreeCtrl::OnKeyDownNotify(NMHDR* header, LRESULT* result)
{
    const auto* key = reinterpret_cast<NMTVKEYDOWN*>(header);
    *result = 0;
    // The same test as for the menu, so the key cannot delete what the menu would refuse.
    if (key->wVKey == VK_DELETE && IsCommandEnabled(EP_ID_RES_DELETE)) OnDelete();
}

// ---------------------------------------------------------------- roots and libraries

HTREEITEM epResTreeCtrl::RootInsertAfter() const
{
    HTREEITEM root = GetRootOf(GetSelectedItem());
    // With nothing selected the new root goes to the end.
    if (!root) return TVI_LAST;
    const int kind = GetItemKind(root);
    auto* entry = reinterpret_cast<epResRoot*>(GetItemData(root));
    // The kind stored in the root's entry differs from the item's kind, which is 1 for every root;
    // it is used only when the entry is missing.
    const int rootKind = entry ? entry->kind : kind;
    // A root of kind 1 stays behind the new one: the new root follows the one before it, or comes
    // first if there is none.
    if (rootKind == 1)
    {
        HTREEITEM previous = GetPrevSiblingItem(root);
        return previous ? previous : TVI_FIRST;
    }
    if (rootKind == 2)
    {
        // The new root goes after the sibling that follows a root of kind 2, or directly after
        // that root when it is the last.
        HTREEITEM next = GetNextSiblingItem(root);
        return next ? next : root;
    }
    return root;
}

void epResTreeCtrl::OnNewRoot()
{
    const zwstr name = MakeDefaultName(kRtRootName, nullptr);
    HTREEITEM item = InsertItem(name, 4, 4, TVI_ROOT, RootInsertAfter());
    if (!item) return;
    auto* root = new epResRoot;
    // Kinds below 4 are refused by DeleteRoot, so a root made here can be deleted again.
    root->kind = 4;
    root->name = name;
    root->item = item;
    SetItemData(item, reinterpret_cast<DWORD_PTR>(root));
    roots.Insert(root);
    // Saved under the default name before the label edit opens, so cancelling the edit still
    // leaves a stored root.
    roots.Save();
    SelectItem(item);
    SetFocus();
    EditLabel(item);
}

void epResTreeCtrl::OnNewLibrary()
{
    HTREEITEM selection = GetSelectedItem();
    if (!selection) return;
    // The default name is chosen with the children of the selected root in view, since the library
    // will appear there.
    const zwstr name = MakeDefaultName(kRtLibraryName, GetRootOf(selection));
    if (epGetDataPath(u"Data", 0).IsEmpty()) return;
    const zwstr path = epStorage::NewLibraryPath();
    if (path.IsEmpty()) return;
    // A file that cannot be made is reported, and nothing is added.
    if (!epStorage::CreateLibrary(path, name))
    {
        RtBox(kRtNoLibrary, {path}, MB_ICONINFORMATION);
        return;
    }
    AddLibraryToSelectedRoot(path);
}

// Works on the root above the selection, so callers choose the place by selecting first. The file
// must already exist as a library.
BOOL epResTreeCtrl::AddLibraryToSelectedRoot(const zwstr& path)
{
    HTREEITEM selection = GetSelectedItem();
    HTREEITEM root = GetRootOf(selection);
    if (!root) return FALSE;
    auto* entry = reinterpret_cast<epResRoot*>(GetItemData(root));
    if (!entry) return FALSE;
    HTREEITEM library = GetLibraryItem(selection);
    // The library goes right behind the selected one, or to the end when the root itself is
    // selected.
    HTREEITEM item = InsertLibrary(path, root, selection == root || !library ? TVI_LAST : library);
    if (!item) return FALSE;
    // The entry is made only once the tree item exists, so a failed insertion leaves the saved
    // list unchanged.
    epLibFile* file = entry->NewLibrary(path, item);
    SetItemData(item, reinterpret_cast<DWORD_PTR>(file));
    roots.Save();
    Expand(root, TVE_EXPAND);
    SelectItem(item);
    SetFocus();
    EditLabel(item);
    return TRUE;
}

void epResTreeCtrl::OnAddLibrary()
{
    static BOOL chosenBefore = FALSE;
    const zwstr filter = RtString(kRtOpenFilter);
    CFileDialog dialog(TRUE, u"sds", nullptr, OFN_READONLY | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       (const WCHAR*)filter, this);
    const zwstr start = epGetDataPath(u"Data", 1);
    // Only the first dialogs open in the data folder; once a file has been chosen, the dialog
    // picks its own starting folder. The string must live until DoModal returns, since only its
    // address is stored.
    if (!chosenBefore) dialog.GetOFN().lpstrInitialDir = start;
    if (dialog.DoModal() != IDOK) return;
    // Set after an accepted choice, so a cancelled dialog does not count.
    chosenBefore = TRUE;
    const zwstr path((LPCWSTR)dialog.GetPathName());
    // A file may appear only once in the whole tree. If it is already under some root, that item
    // is selected instead.
    if (HTREEITEM shown = roots.FindLibrary(path, nullptr))
    {
        RtBox(kRtAlreadyShown, {path}, MB_ICONINFORMATION);
        Expand(GetRootOf(shown), TVE_EXPAND);
        SelectItem(shown);
        return;
    }
    // An empty name means the file cannot be read as a library; it is refused before the tree or
    // list changes.
    if (epStorage::GetLibraryName(path).IsEmpty())
    {
        RtBox(kRtNoLibrary, {path}, MB_ICONINFORMATION);
        return;
    }
    // Selecting the root makes AddLibraryToSelectedRoot append the library behind its siblings.
    SelectItem(GetRootOf(GetSelectedItem()));
    AddLibraryToSelectedRoot(path);
}

// ---------------------------------------------------------------- folders and groups

void epResTreeCtrl::CreateElement(BOOL folder)
{
    HTREEITEM selection = GetSelectedItem();
    const int kind = GetItemKind(selection);
    // Only a library or a folder can contain new elements.
    if (kind != 2 && kind != 3) return;
    zwstr name;
    BOOL made = FALSE;
    {
        epStorage storage;
        storage.SetAccessMode(STGM_READWRITE);
        // FALSE opens the selection's own storage, where the new element belongs; renaming and
        // deleting pass TRUE for the one above.
        IStorage* parent = OpenItemStorage(selection, storage, FALSE);
        if (!parent) return;
        // The default name is adjusted against the names in the storage itself, which also covers
        // children the tree has not read yet.
        name = MakeUniqueElementName(parent, RtString(folder ? kRtFolderName : kRtGroupName));
        const DWORD flags = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
        if (folder)
        {
            IStorage* created = nullptr;
            made = SUCCEEDED(parent->CreateStorage(name, flags, 0, 0, &created));
            // The new folder only has to exist, so its interface is released at once.
            if (created) created->Release();
        }
        else
        {
            zSharedMemory payload(const_cast<BYTE*>(kRtEmptyGroup), (unsigned)sizeof kRtEmptyGroup);
            made = storage.WriteNewStream(parent, name, &payload);
        }
    }
    // Nothing is shown for an element that could not be written.
    if (!made) return;
    // A new element is empty, so it gets no placeholder. The storage has been destroyed by now, so
    // Populate may open the library again.
    if (HTREEITEM item = InsertChildItem(selection, folder ? 3 : 6, name, FALSE))
    {
        SetFocus();
        EditLabel(item);
    }
}

void epResTreeCtrl::OnNewFolder()
{
    CreateElement(TRUE);
}

void epResTreeCtrl::OnNewGroup()
{
    CreateElement(FALSE);
}

void epResTreeCtrl::OnRename()
{
    HTREEITEM selection = GetSelectedItem();
    if (!selection || IsReadOnly(selection)) return;
    const zwstr current = RtItemText(*this, selection);
    epDlgRename dialog(current, this);
    // An unchanged name is not an error here, though RenameItem would find it taken by the item
    // itself.
    if (dialog.DoModal() != IDOK || !dialog.IsChanged(current)) return;
    RenameItem(selection, dialog.GetName());
}

void epResTreeCtrl::OnSort()
{
    if (HTREEITEM selection = GetSelectedItem()) SortChildren(selection);
}

// ---------------------------------------------------------------- delete

void epResTreeCtrl::DeleteRoot(HTREEITEM item, const epResItemRef&)
{
    auto* root = reinterpret_cast<epResRoot*>(GetItemData(item));
    if (!root) return;
    // Roots with a stored kind below 4 belong to the tree and can be neither confirmed away nor
    // emptied here.
    if (root->kind < 4)
    {
        esMsgBox(kRtFixedRoot, MB_ICONINFORMATION);
        return;
    }
    int choice = 0;
    // A root without libraries needs a plain confirmation; otherwise the dialog also asks what
    // happens to the files. Choice 1 sends them to the recycle bin, any other leaves them on disk.
    if (!root->first)
    {
        if (esMsgBox(kRtConfirmDelete, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
    }
    else
    {
        epDlgDelItem dialog(this);
        if (dialog.DoModal() != IDOK) return;
        choice = dialog.choice;
    }
    if (choice == 1)
    {
        BOOL removedAny = FALSE;
        for (epLibFile* library = root->first; library;)
        {
            // Read first, because RemoveLibrary frees the current entry.
            epLibFile* next = library->next;
            if (library->item)
            {
                if (!DeleteFileToRecycleBin(library->path, FALSE))
                {
                    // A file that cannot be trashed stops the deletion: the root and the remaining
                    // libraries stay, and what has already gone is saved.
                    if (removedAny) roots.Save();
                    return;
                }
                removedAny = TRUE;
                DeleteItem(library->item);
                root->RemoveLibrary(library);
            }
            library = next;
        }
    }
    // Remove also frees the libraries still listed, so their pointers must not be used after this.
    roots.Remove(root);
    roots.Save();
    DeleteItem(item);
    SetFocus();
}

// Drops the library from the list and, with choice 1, its file from disk. The tree item is left to
// OnDelete, which removes it when this returns TRUE.
BOOL epResTreeCtrl::DeleteLibrary(HTREEITEM item)
{
    epDlgDelItem dialog(this);
    if (dialog.DoModal() != IDOK) return FALSE;
    epLibFile* library = GetLibraryEntry(item);
    auto* root = reinterpret_cast<epResRoot*>(GetItemData(GetRootOf(item)));
    if (!library || !root) return FALSE;
    // The file goes first, so if it cannot be trashed the library stays listed.
    if (dialog.choice == 1 && !DeleteFileToRecycleBin(library->path, FALSE)) return FALSE;
    // Filled before RemoveLibrary, as the file path comes from the entry that call deletes.
    epResItemRef ref;
    GetItemRef(item, ref);
    root->RemoveLibrary(library);
    roots.Save();
    NotifyToolBox(ref, nullptr);
    return TRUE;
}

BOOL epResTreeCtrl::DeleteElement(HTREEITEM item)
{
    if (esMsgBox(kRtConfirmDelete, MB_OKCANCEL) != IDOK) return FALSE;
    const zwstr name = RtItemText(*this, item);
    epResItemRef ref;
    // Taken while the item is still in the tree, because its folder is derived from its tree
    // position.
    GetItemRef(item, ref);
    {
        epStorage storage;
        storage.SetAccessMode(STGM_READWRITE);
        IStorage* parent = OpenItemStorage(item, storage, TRUE);
        // A library that cannot be opened loses only the tree item: it shows again when read anew.
        if (parent && FAILED(parent->DestroyElement(name)))
        {
            // Closed before the message box, so the library is not held open while the box waits
            // for an answer.
            storage.Close();
            RtBox(kRtCannotDestroy, {name}, MB_ICONSTOP);
            return FALSE;
        }
    }
    NotifyToolBox(ref, nullptr);
    return TRUE;
}

void epResTreeCtrl::OnDelete()
{
    HTREEITEM selection = GetSelectedItem();
    if (!selection || !CanDelete(selection)) return;
    HideTip();
    epResItemRef ref;
    GetItemRef(selection, ref);
    const int kind = GetItemKind(selection);
    // DeleteRoot removes its own tree item, so the shared ending below must not run for a root.
    if (kind == 1)
    {
        DeleteRoot(selection, ref);
        return;
    }
    if (kind == 2 ? !DeleteLibrary(selection) : !DeleteElement(selection)) return;
    // Must be read before the item is deleted; its image may change once the last child is gone.
    HTREEITEM parent = GetParentItem(selection);
    DeleteItem(selection);
    UpdateFolderImage(parent);
    SetFocus();
}

BOOL epResTreeCtrl::DeleteFileToRecycleBin(const zwstr& path, BOOL confirm)
{
    // A file that is already gone counts as deleted, so its entry can still be removed from the
    // tree.
    if (!epFileExist(path, 0)) return TRUE;
    if (path.GetLength() > kRtMaxTrashPath)
    {
        RtBox(kRtFileMissing, {path}, MB_ICONINFORMATION);
        return FALSE;
    }
    std::u16string from((const WCHAR*)path);
    // The shell expects a list of paths ended by two nulls; c_str supplies one and this adds the
    // other.
    from.push_back(u'\0');
    SHFILEOPSTRUCTW op{};
    op.hwnd = m_hWnd;
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // FOF_ALLOWUNDO asks for the recycle bin instead of a permanent deletion.
    op.fFlags = FOF_ALLOWUNDO | (confirm ? 0 : FOF_NOCONFIRMATION);
    if (SHFileOperationW(&op) != 0)
    {
        RtBox(kRtCannotTrash, {path}, MB_ICONSTOP);
        return FALSE;
    }
    // An operation broken off by the user can also report success, so the file itself is checked.
    return !epFileExist(path, 0);
}

// ---------------------------------------------------------------- compact, file window

zwstr epResTreeCtrl::CompactCopy(const zwstr& libraryPath)
{
    // The copy is made beside the original, so the later replacement is a rename within one
    // folder.
    const zwstr folder = RtFolderOf(libraryPath);
    if (folder.IsEmpty()) return zwstr();
    zwstr copy;
    for (int n = 1; n < 100000; ++n)
    {
        copy = folder + u"MyData" + RtNumber(n) + u".sdf";
        if (!epFileExist(copy, 0)) break;
    }
    IStorage* target = nullptr;
    if (FAILED(StgCreateDocfile(copy, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, &target))) return zwstr();
    IStorage* source = nullptr;
    // CopyTo transfers only the elements in use, so space left by deleted ones stays behind in the
    // old file.
    BOOL copied = SUCCEEDED(StgOpenStorage(libraryPath, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &source)) &&
                  SUCCEEDED(source->CopyTo(0, nullptr, nullptr, target));
    if (source) source->Release();
    // Commit stands on the left so that it runs even after a failed copy; both must succeed.
    copied = SUCCEEDED(target->Commit(0)) && copied;
    // Releasing the target closes the new file, which has to happen before it is deleted here or
    // moved by the caller.
    target->Release();
    if (copied) return copy;
    if (epFileExist(copy, 0)) ::DeleteFileW(copy);
    return zwstr();
}

void epResTreeCtrl::OnCompact()
{
    HTREEITEM selection = GetSelectedItem();
    epLibFile* library = GetItemKind(selection) == 2 ? GetLibraryEntry(selection) : nullptr;
    if (!library || !xzFileExist(library->path, 1)) return;
    // Measured before the replacement, for the comparison in the closing message.
    const LONG before = RtFileSize(library->path);
    const zwstr copy = CompactCopy(library->path);
    if (copy.IsEmpty()) return;
    // The copy replaces the file in one step: a failure leaves the old file as it was.
    if (!::MoveFileExW(copy, library->path, MOVEFILE_REPLACE_EXISTING))
    {
        ::DeleteFileW(copy);
        RtBox(kRtNoLibrary, {library->path}, MB_ICONINFORMATION);
        return;
    }
    const LONG after = RtFileSize(library->path);
    // Going from 1000 to 250 bytes gives (1 - 0.25) * 100 = 75 percent. The test avoids dividing
    // by zero and covers a size of -1 from a file that could not be opened.
    const int saved = before > 0 ? (int)((1.0 - (double)after / (double)before) * 100.0) : 0;
    RtBox(kRtCompacted, {RtNumber(before), RtNumber(after), RtNumber(saved)}, MB_ICONINFORMATION);
}

void epResTreeCtrl::OnShowFile()
{
    HTREEITEM selection = GetSelectedItem();
    epLibFile* library = GetItemKind(selection) == 2 ? GetLibraryEntry(selection) : nullptr;
    if (!library || !xzFileExist(library->path, 1))
    {
        SetFocus();
        return;
    }
    const zwstr& path = library->path;
    // A path of 309 characters still passes, as 309 + 14 is 323; one more is refused.
    if (path.GetLength() + 14 > kRtMaxShowArgument)
    {
        RtBox(kRtFileMissing, {path}, MB_ICONINFORMATION);
        return;
    }
    const std::u16string uri = RtFileUri(path);
    // The file manager's own call selects the file; without one the folder opens.
    if (RtStart(u"dbus-send",
                {u"--session", u"--dest=org.freedesktop.FileManager1", u"--type=method_call",
                 u"/org/freedesktop/FileManager1", u"org.freedesktop.FileManager1.ShowItems", u"array:string:" + uri,
                 u"string:"},
                m_hWnd))
        return;
    // Reached only when the first program could not be started. A path without a folder part is
    // opened itself.
    const zwstr folder = RtFolderOf(path);
    RtStart(u"xdg-open", {std::u16string((const WCHAR*)(folder.IsEmpty() ? path : folder))}, m_hWnd);
}

void epResTreeCtrl::OnProperties()
{
    HTREEITEM selection = GetSelectedItem();
    const int kind = GetItemKind(selection);
    // Roots have no library file, so they take the early way out along with missing files.
    epLibFile* library = kind >= 2 ? GetLibraryEntry(selection) : nullptr;
    if (!library || !xzFileExist(library->path, 1))
    {
        SetFocus();
        return;
    }
    int folders = 0, items = 0;
    std::time_t time = 0;
    // A negative size means that the library could not be read; zero is a valid result for an
    // empty item.
    const int bytes = GetItemStatistics(selection, folders, items, time);
    if (bytes < 0)
    {
        RtBox(kRtNoLibrary, {library->path}, MB_ICONINFORMATION);
        SetFocus();
        return;
    }
    HideTip();
    epDlgTreeProp dialog(this, this);
    dialog.title = RtItemText(*this, selection);
    dialog.location = GetLocationText(selection);
    dialog.type = GetKindName(kind);
    dialog.libraryFile = library->path;
    dialog.size = bytes;
    dialog.time = time;
    // Only libraries and folders contain other elements, so the line stays empty for groups.
    if (kind == 2 || kind == 3) dialog.contents = RtFill(kRtContents, {RtNumber(folders), RtNumber(items)});
    int image = 0, selectedImage = 0;
    GetItemImage(selection, image, selectedImage);
    dialog.image = image;
    // The dialog borrows the image list of the parent window; with another parent it simply has
    // none.
    if (auto* wnd = dynamic_cast<epResourceWnd*>(GetParent())) dialog.images = wnd->images.m_hImageList;
    dialog.DoModal();
    SetFocus();
}

BOOL epResTreeCtrl::CanShowFileProperties()
{
    // The file manager's properties window comes over the session bus.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A variable that is set but empty counts as no bus.
    return bus && bus[0] ? TRUE : FALSE;
}

BOOL epResTreeCtrl::ShowFileProperties(const zwstr& path, HWND owner)
{
    if (!CanShowFileProperties()) return FALSE;
    return RtStart(u"dbus-send",
                   {u"--session", u"--dest=org.freedesktop.FileManager1", u"--type=method_call",
                    u"/org/freedesktop/FileManager1", u"org.freedesktop.FileManager1.ShowItemProperties",
                    u"array:string:" + RtFileUri(path), u"string:"},
                   owner);
}

zwstr epResTreeCtrl::GetLocationText(HTREEITEM item) const
{
    HTREEITEM parent = item ? GetParentItem(item) : nullptr;
    if (!parent) return zwstr();
    zwstr path;
    // The walk goes upwards, so each name is put in front of the text collected so far.
    for (HTREEITEM p = parent; p; p = GetParentItem(p)) path = RtItemText(*this, p) + u"\\" + path;
    // "Root\Lib\F\" becomes "[Root]\Lib\F".
    path = path.Left((unsigned)path.GetLength() - 1);
    const int slash = path.Find(u'\\');
    // A library directly under a root has just one name above it, giving "[Root]".
    if (slash < 0) return u"[" + path + u"]";
    return u"[" + path.Left((unsigned)slash) + u"]" + path.Mid((unsigned)slash, (unsigned)(path.GetLength() - slash));
}

// ---------------------------------------------------------------- the scroll-bar covers

int epResTreeCtrl::OnCreate(LPCREATESTRUCT cs)
{
    // The base class comes first, since the covers and the drop target need a finished tree
    // window.
    if (epTreeCtrl::OnCreate(cs) == -1) return -1;
    vScrollOverlay.Attach(this, SB_VERT);
    hScrollOverlay.Attach(this, SB_HORZ);
    dropTarget.Register(this);
    return 0;
}

void epResTreeCtrl::OnPaint()
{
    // The tree draws first and the covers are redrawn at once after it, or its own scroll bars
    // could show through.
    Default();
    for (epMiniScrollBar* overlay : {&vScrollOverlay, &hScrollOverlay})
        if (overlay->GetSafeHwnd())
            overlay->RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

void epResTreeCtrl::OnSize(UINT type, int cx, int cy)
{
    epTreeCtrl::OnSize(type, cx, cy);
    // A new size can move, show or hide either bar, so both covers are laid out again.
    for (epMiniScrollBar* overlay : {&vScrollOverlay, &hScrollOverlay}) overlay->Place();
}

LRESULT epResTreeCtrl::OnVScrollMessage(WPARAM, LPARAM)
{
    // The tree scrolls first; the cover then repaints with the new thumb position.
    const LRESULT result = Default();
    if (vScrollOverlay.GetSafeHwnd()) vScrollOverlay.Invalidate();
    return result;
}

LRESULT epResTreeCtrl::OnHScrollMessage(WPARAM, LPARAM)
{
    // The same order as for vertical scrolling: the position must be up to date before the cover
    // is drawn.
    const LRESULT result = Default();
    if (hScrollOverlay.GetSafeHwnd()) hScrollOverlay.Invalidate();
    return result;
}

LRESULT epResTreeCtrl::OnNcHitTest(CPoint)
{
    // Hit tests arrive as the mouse moves, also over the scroll bars outside the client area, so
    // they serve to track the part under the cursor. The tree's own answer is returned unchanged.
    for (epMiniScrollBar* overlay : {&vScrollOverlay, &hScrollOverlay}) overlay->UpdateHotPart(FALSE);
    return Default();
}

LRESULT epResTreeCtrl::OnMouseLeft(WPARAM, LPARAM)
{
    // Both covers are cleared, as the message does not tell which bar the pointer was on.
    for (epMiniScrollBar* overlay : {&vScrollOverlay, &hScrollOverlay}) overlay->UpdateHotPart(TRUE);
    return Default();
}

// ---------------------------------------------------------------- the resource window

BEGIN_MESSAGE_MAP(epResourceWnd, CStatic)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

epResourceWnd::~epResourceWnd()
{
    // The tree's window is destroyed here, while the tree object and the image list it uses are
    // still whole members.
    if (tree.GetSafeHwnd()) tree.DestroyWindow();
}

int epResourceWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CStatic::OnCreate(cs) == -1) return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS;
    // Returning -1 makes the creation of this window fail too, so it never exists without its
    // tree.
    if (!tree.Create(style, CRect(0, 0, 1, 1), this, kTreeId)) return -1;
    // The images are set before the roots are loaded, so the first items can already be drawn with
    // them.
    MakeImages();
    tree.LoadRoots();
    return 0;
}

void epResourceWnd::MakeImages()
{
    // If the strip cannot be loaded, the tree works on without images.
    if (epLoadImageStrip(images, u"Images/ResTree.png", 12, RGB(255, 0, 0))) tree.SetImageList(&images, TVSIL_NORMAL);
}

// Only validates the area; without that, Windows would keep sending WM_PAINT. The tree, which
// fills the window, does the drawing.
void epResourceWnd::OnPaint()
{
    ::ValidateRect(m_hWnd, nullptr);
}

BOOL epResourceWnd::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as erased, which avoids flicker beneath the tree.
    return TRUE;
}

void epResourceWnd::OnSize(UINT type, int cx, int cy)
{
    CStatic::OnSize(type, cx, cy);
    // The scroll bar covers are siblings of the tree in this window, so the tree is kept at the
    // bottom to leave them on top. The check is needed because a size message can arrive before
    // the tree has been created.
    if (tree.GetSafeHwnd()) ::SetWindowPos(tree.GetSafeHwnd(), HWND_BOTTOM, 0, 0, cx, cy, SWP_NOACTIVATE);
}
