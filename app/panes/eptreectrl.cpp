// The resource tree's base: kinds, paths, lazy reading of library files, sorting and names.
#include "app/panes/eptreectrl.h"

#include <ole2.h>

#include "app/panes/epstorage.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"

// Shows the resource roots, their library files and the folders and items inside them as one tree,
// reading the compound files only as far as they are opened. LoadRoots builds the top two levels
// and gives a library with elements a placeholder child; expanding an item runs Populate, which
// swaps the placeholder for the real elements and sorts them. Kinds come from an item's image and
// storage paths from the texts of its parents, so both are state the code depends on. Item data
// differs by level: the root record, the library entry, or the item's own handle.
IMPLEMENT_DYNAMIC(epTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(epTreeCtrl, CTreeCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDINGW, OnItemExpanding)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDW, OnItemExpanded)
END_MESSAGE_MAP()

namespace
{
// Image 0 marks a parent as unread: Populate looks for kind 0 in the first child, so no real
// element may use this image.
const int kPlaceholderImage = 0;
const int kLibraryImage = 5;
const int kFolderImage = 7;
const WCHAR kPlaceholderText[] = u"x";

// What the sort callback needs: the tree, and whether the children are libraries (whose item
// data is their entry, not their handle).
struct SortContext
{
    const epTreeCtrl* tree;
    bool libraries;
};

// Gives the open and closed form of a library or folder the same rank, so expanding one does not
// change its place at the next sort. Image 6 counts as 5 and 8 as 7, which still puts folders
// before the items at 9 to 11.
int SortRank(int image)
{
    return image == 6 ? 5 : image == 8 ? 7 : image;
}

int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM context)
{
    const auto* sort = reinterpret_cast<const SortContext*>(context);
    // The item data of a library is its entry, which holds the handle; elsewhere the data is the
    // handle itself. The data of all siblings must therefore be set before they are sorted.
    HTREEITEM x = sort->libraries ? reinterpret_cast<epLibFile*>(a)->item : reinterpret_cast<HTREEITEM>(a);
    HTREEITEM y = sort->libraries ? reinterpret_cast<epLibFile*>(b)->item : reinterpret_cast<HTREEITEM>(b);
    int ix = 0, iy = 0, sx = 0, sy = 0;
    sort->tree->GetItemImage(x, ix, sx);
    sort->tree->GetItemImage(y, iy, sy);
    if (SortRank(ix) != SortRank(iy)) return SortRank(ix) < SortRank(iy) ? -1 : 1;
    const CString tx = sort->tree->GetItemText(x), ty = sort->tree->GetItemText(y);
    return zwstr((LPCWSTR)tx).CompareNoCase((LPCWSTR)ty);
}

zwstr Text(const CString& s)
{
    return zwstr((LPCWSTR)s);
}
} // namespace

int epTreeCtrl::OnCreate(LPCREATESTRUCT cs)
{
    cs->style |= TVS_EDITLABELS | TVS_SHOWSELALWAYS;
    // The window already exists when WM_CREATE arrives, so changing the create structure alone
    // would not alter its style.
    SetWindowLongW(m_hWnd, GWL_STYLE, (LONG)(GetStyle() | TVS_EDITLABELS | TVS_SHOWSELALWAYS));
    return CTreeCtrl::OnCreate(cs) == -1 ? -1 : 0;
}

void epTreeCtrl::OnItemExpanding(NMHDR* header, LRESULT* result)
{
    // Runs before the children appear, so the user sees the elements and not the placeholder.
    // Collapsing sends the same notification, but an item that was read has no placeholder left
    // and Populate returns at once.
    Populate(reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem);
    *result = 0;
}

void epTreeCtrl::OnItemExpanded(NMHDR* header, LRESULT* result)
{
    UpdateFolderImage(reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem);
    *result = 0;
}

// Folds the image variants into kinds: 1 to 4 give 1 (root), 5 and 6 give 2 (library), 7 and 8
// give 3 (folder), and 9 to 11 give 4 to 6, so a text item with image 10 is kind 5.
int epTreeCtrl::GetItemKind(HTREEITEM item) const
{
    if (!item) return -1;
    int image = 0, selected = 0;
    if (!GetItemImage(item, image, selected)) return -1;
    if (image >= 1 && image <= 4) return 1;
    if (image == 5 || image == 6) return 2;
    if (image == 7 || image == 8) return 3;
    if (image >= 9 && image <= 11) return image - 5;
    return 0;
}

int epTreeCtrl::GetImageOfKind(int dataKind)
{
    // Only the low six bits choose the image: 0x45 is masked to 5 and gives image 10, just as 21
    // and 37 do.
    switch (dataKind & 0x3F)
    {
    case 2: return 5;
    case 3: return 7;
    case 4: return 9;
    case 5:
    case 21:
    case 37: return 10;
    case 6: return 11;
    default: return -1;
    }
}

zwstr epTreeCtrl::GetKindName(int kind)
{
    // Indexed by kind; entry 0 only fills the place that the range test below rejects.
    static const WORD strings[7] = {0, 2233, 2235, 2236, 2238, 2237, 2239};
    if (kind < 1 || kind > 6) return zwstr();
    const WCHAR* text = esHelper::LoadAppString(strings[kind]);
    return text ? zwstr(text) : zwstr();
}

HTREEITEM epTreeCtrl::GetRootOf(HTREEITEM item) const
{
    if (!item) return nullptr;
    for (HTREEITEM parent = GetParentItem(item); parent; parent = GetParentItem(item)) item = parent;
    return item;
}

HTREEITEM epTreeCtrl::GetLibraryItem(HTREEITEM item) const
{
    // The walk starts with the item itself, so a library returns itself, while a root ends in
    // null.
    for (; item; item = GetParentItem(item))
        if (GetItemKind(item) == 2) return item;
    return nullptr;
}

epLibFile* epTreeCtrl::GetLibraryEntry(HTREEITEM item) const
{
    HTREEITEM library = GetLibraryItem(item);
    return library ? reinterpret_cast<epLibFile*>(GetItemData(library)) : nullptr;
}

HTREEITEM epTreeCtrl::GetItemPath(zWstrList& names, HTREEITEM item) const
{
    names.RemoveAll();
    HTREEITEM level1 = nullptr;
    // Stops below the root, which has no counterpart in the file. For Root, Lib, Folder, Item the
    // names become Lib, Folder, Item and the result is the Lib item; a root leaves the list empty.
    for (; item && GetParentItem(item); item = GetParentItem(item))
    {
        names.AddHead(Text(GetItemText(item)));
        level1 = item;
    }
    return level1;
}

zwstr epTreeCtrl::GetTreePath(HTREEITEM item) const
{
    zwstr path;
    if (!item) return path;
    if (GetItemKind(item) > 3) item = GetParentItem(item);
    // Each parent goes in front of what is there: Folder\, then Lib\Folder\, then
    // Root\Lib\Folder\.
    for (; item; item = GetParentItem(item)) path = Text(GetItemText(item)) + u"\\" + path;
    return path;
}

// Finds the file through the library's entry and the storage through the chain of item texts, the
// library's own name being the first storage opened inside the file. The callers here keep the
// epStorage object alive while they use the result and do not release the result themselves.
IStorage* epTreeCtrl::OpenItemStorage(HTREEITEM item, epStorage& storage, BOOL parentOnly) const
{
    zWstrList names;
    HTREEITEM library = GetItemPath(names, item);
    if (!library) return nullptr;
    // Lib, Folder, Item becomes Lib, Folder: the storage that holds the item. The list has at
    // least one name here, because a library was found.
    if (parentOnly) names.RemoveTail();
    auto* entry = reinterpret_cast<epLibFile*>(GetItemData(library));
    if (!entry || !storage.SetPath(entry->path)) return nullptr;
    return storage.OpenChain(names);
}

HTREEITEM epTreeCtrl::AddPlaceholder(HTREEITEM parent)
{
    HTREEITEM placeholder = InsertItem(kPlaceholderText, kPlaceholderImage, kPlaceholderImage, parent, TVI_LAST);
    if (placeholder) SetItemData(placeholder, 0);
    return placeholder;
}

HTREEITEM epTreeCtrl::InsertLibrary(const zwstr& path, HTREEITEM parent, HTREEITEM after)
{
    IStorage* root = epStorage::OpenLibraryRoot(path, STGM_READ);
    if (!root) return nullptr;
    HTREEITEM item = nullptr;
    IEnumSTATSTG* elements = nullptr;
    if (SUCCEEDED(root->EnumElements(0, nullptr, 0, &elements)))
    {
        STATSTG stat;
        ULONG got = 0;
        // Only the first element of the file's root is looked at. It must be a storage, and its
        // name becomes the item's text, by which OpenItemStorage later opens it.
        if (elements->Next(1, &stat, &got) == S_OK && got == 1)
        {
            if (stat.type == STGTY_STORAGE)
            {
                item = InsertItem(stat.pwcsName, kLibraryImage, kLibraryImage, parent, after);
                epStorage storage;
                IMalloc* malloc = nullptr;
                CoGetMalloc(1, &malloc);
                // The placeholder makes the library expandable without reading its elements yet.
                if (item && storage.HasElements(root, stat.pwcsName, malloc)) AddPlaceholder(item);
                if (malloc) malloc->Release();
            }
            // The enumerator allocates the name for its caller, so it is freed whatever the
            // element's type.
            CoTaskMemFree(stat.pwcsName);
        }
        elements->Release();
    }
    root->Release();
    return item;
}

void epTreeCtrl::LoadRoots()
{
    roots.Load();
    for (epResRoot* root = roots.first; root; root = root->next)
    {
        if (root->kind == 0) continue;
        // The root's kind serves as its image too, so it must lie in 1 to 4 for GetItemKind to
        // recognise a root.
        root->item = InsertItem(root->name, root->kind, root->kind, TVI_ROOT, TVI_LAST);
        if (!root->item) continue;
        SetItemData(root->item, reinterpret_cast<DWORD_PTR>(root));
        if (root->kind == 1) readOnlyRoot = root->item;
        for (epLibFile* library = root->first; library;)
        {
            // Read first, because the entry may be removed from the list before the loop moves on.
            epLibFile* next = library->next;
            library->item = InsertLibrary(library->path, root->item, TVI_LAST);
            if (!library->item) root->RemoveLibrary(library);
            else SetItemData(library->item, reinterpret_cast<DWORD_PTR>(library));
            library = next;
        }
    }
}

// Reads one level on demand, with the placeholder as the only sign that this is still to be done.
// If the storage cannot be opened the placeholder stays, so a later expansion tries again; the
// result is TRUE in that case too.
BOOL epTreeCtrl::Populate(HTREEITEM item)
{
    HTREEITEM first = item ? GetChildItem(item) : nullptr;
    if (!first || GetItemKind(first) != 0) return FALSE;
    epStorage storage;
    IStorage* folder = OpenItemStorage(item, storage, FALSE);
    if (folder)
    {
        // Removed before the elements go in, so it is never compared with them in the sort: its
        // item data of 0 is no handle.
        DeleteItem(first);
        IEnumSTATSTG* elements = nullptr;
        IMalloc* malloc = nullptr;
        CoGetMalloc(1, &malloc);
        if (SUCCEEDED(folder->EnumElements(0, nullptr, 0, &elements)))
        {
            STATSTG stat;
            ULONG got = 0;
            while (elements->Next(1, &stat, &got) == S_OK && got == 1)
            {
                int image = -1;
                if (stat.type == STGTY_STORAGE) image = kFolderImage;
                else if (IStream* stream = storage.OpenStream(folder, stat.pwcsName, STGM_READ))
                {
                    epStreamInfo info;
                    info.SkipHeader(stream);
                    BYTE kind = 0;
                    ULONG read = 0;
                    // The kind is the first byte after the stream's header. If it cannot be read
                    // the image stays -1 and the stream is not listed.
                    if (SUCCEEDED(stream->Read(&kind, 1, &read)) && read == 1) image = GetImageOfKind(kind);
                    stream->Release();
                }
                // A stream of a kind without an image stays in the file but is not shown: shown
                // with image -1 it would pass for the placeholder.
                if (image >= 0)
                {
                    HTREEITEM child = InsertItem(stat.pwcsName, image, image, item, TVI_LAST);
                    if (child)
                    {
                        SetItemData(child, reinterpret_cast<DWORD_PTR>(child));
                        if (image == kFolderImage && storage.HasElements(folder, stat.pwcsName, malloc))
                            AddPlaceholder(child);
                    }
                }
                if (malloc) malloc->Free(stat.pwcsName);
                else CoTaskMemFree(stat.pwcsName);
            }
            elements->Release();
        }
        if (malloc) malloc->Release();
    }
    // Closed before sorting, which needs only the tree, so the file is not held longer than the
    // reading takes.
    storage.Close();
    SortChildren(item);
    return TRUE;
}

void epTreeCtrl::UpdateFolderImage(HTREEITEM item)
{
    const int kind = GetItemKind(item);
    if (kind != 2 && kind != 3) return;
    // The open image is the closed one plus 1: 5 becomes 6 and 7 becomes 8. An item without
    // children gets the closed image even if its expanded state is still set.
    const int expanded = ItemHasChildren(item) && (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) ? 1 : 0;
    const int image = (kind == 2 ? kLibraryImage : kFolderImage) + expanded;
    SetItemImage(item, image, image);
}

void epTreeCtrl::SortChildren(HTREEITEM item)
{
    if (!item) return;
    // The context can live on the stack, since SortChildrenCB makes all its comparisons before it
    // returns. The children of a root are libraries, hence the test for kind 1.
    SortContext context{this, GetItemKind(item) == 1};
    TVSORTCB sort{item, &CompareItems, reinterpret_cast<LPARAM>(&context)};
    SortChildrenCB(&sort);
}

BOOL epTreeCtrl::ChildNameExists(const WCHAR* name, HTREEITEM parent)
{
    // An unread parent has only its placeholder, so its elements are read first; otherwise a name
    // present in the file would seem free. A null parent means the top level.
    if (parent) Populate(parent);
    for (HTREEITEM child = parent ? GetChildItem(parent) : GetRootItem(); child; child = GetNextSiblingItem(child))
        if (Text(GetItemText(child)).CompareNoCase(name) == 0) return TRUE;
    return FALSE;
}

// Tries the plain name, then the numbers from 1 up. A taken name of 30 characters is cut to 27
// before "(1)" and to 26 before "(10)". When all numbers up to 99999 are taken, the plain name is
// returned.
template <class Taken> zwstr epTreeCtrl::Unique(const WCHAR* name, Taken taken)
{
    zwstr base(name);
    if (!taken(base)) return base;
    for (int n = 1; n < 100000; n++)
    {
        zwstr suffix;
        suffix.Format(u"(%d)", n);
        // The name with its number must still be a valid name.
        zwstr cut = base.GetLength() + suffix.GetLength() > kMaxName
                        ? base.Left((unsigned)(kMaxName - suffix.GetLength()))
                        : base;
        zwstr candidate;
        candidate.Format(u"%s%s", (const WCHAR*)cut, (const WCHAR*)suffix);
        if (!taken(candidate)) return candidate;
    }
    return base;
}

zwstr epTreeCtrl::MakeUniqueName(const WCHAR* name, HTREEITEM parent)
{
    return Unique(name, [&](const zwstr& candidate) { return ChildNameExists(candidate, parent) != FALSE; });
}

zwstr epTreeCtrl::MakeDefaultName(UINT stringId, HTREEITEM parent)
{
    const WCHAR* text = esHelper::LoadAppString((WORD)stringId);
    zwstr name(text ? text : u"");
    const int feed = name.Find(u'\n');
    // With "Tip\nFolder" the feed is at 3, so six characters from position 4 are kept: "Folder".
    if (feed >= 0) name = name.Mid((unsigned)feed + 1, (unsigned)(name.GetLength() - feed - 1));
    return MakeUniqueName(name, parent);
}

// Asks the storage itself and not the tree. A name is tried as a storage and then as a stream,
// because both share one set of names within their parent. Without a parent the given name comes
// back unchanged.
zwstr epTreeCtrl::MakeUniqueElementName(IStorage* parent, const WCHAR* name)
{
    return Unique(name, [parent](const zwstr& candidate) {
        if (!parent) return false;
        const DWORD mode = STGM_READ | STGM_SHARE_EXCLUSIVE;
        IStorage* storage = nullptr;
        IStream* stream = nullptr;
        if (SUCCEEDED(parent->OpenStorage(candidate, nullptr, mode, nullptr, 0, &storage)))
        {
            storage->Release();
            return true;
        }
        if (SUCCEEDED(parent->OpenStream(candidate, nullptr, mode, 0, &stream)))
        {
            stream->Release();
            return true;
        }
        return false;
    });
}

// Looks only at children already in the tree; unlike ChildNameExists it does not read an unread
// parent.
HTREEITEM epTreeCtrl::FindChild(HTREEITEM parent, const WCHAR* name) const
{
    for (HTREEITEM child = parent ? GetChildItem(parent) : nullptr; child; child = GetNextSiblingItem(child))
        if (Text(GetItemText(child)).Compare(name) == 0) return child;
    return nullptr;
}

BOOL epTreeCtrl::IsReadOnly(HTREEITEM item) const
{
    if (!item) return TRUE;
    if (readOnlyRoot && GetRootOf(item) == readOnlyRoot) return TRUE;
    // Other roots are not tied to one library file, so no file is checked. Below them the
    // library's file decides for all its folders and items alike.
    if (GetItemKind(item) == 1) return FALSE;
    epLibFile* entry = GetLibraryEntry(item);
    // A missing file cannot be changed either.
    if (!entry || !epFileExist(entry->path, 0)) return TRUE;
    return epFileReadOnly(entry->path, 0) ? TRUE : FALSE;
}

BOOL epTreeCtrl::CanDelete(HTREEITEM item) const
{
    if (!item || (readOnlyRoot && GetRootOf(item) == readOnlyRoot)) return FALSE;
    const int kind = GetItemKind(item);
    // For roots and libraries the state of the file is not asked; folders and items live inside
    // the file, so it must be writable.
    if (kind == 1 || kind == 2) return TRUE;
    return !IsReadOnly(item);
}

int epTreeCtrl::GetItemStatistics(HTREEITEM item, int& folders, int& items, std::time_t& time)
{
    folders = items = 0;
    time = 0;
    const int kind = GetItemKind(item);
    if (kind == 1) return 0;
    int result = -1;
    epStorage storage;
    if (kind == 2 || kind == 3)
    {
        IStorage* folder = OpenItemStorage(item, storage, FALSE);
        if (!folder) return -1;
        STATSTG stat;
        if (SUCCEEDED(folder->Stat(&stat, STATFLAG_NONAME)))
        {
            // A creation time that cannot be converted gives no time.
            SYSTEMTIME system;
            if ((stat.ctime.dwLowDateTime || stat.ctime.dwHighDateTime) && FileTimeToSystemTime(&stat.ctime, &system))
            {
                // File times count 100-nanosecond ticks from 1601. Dividing by 10000000 gives
                // seconds, and 11644473600 seconds lie between 1601 and 1970, so
                // 116444736000000000 ticks give time 0.
                const unsigned long long ticks = (unsigned long long)stat.ctime.dwHighDateTime << 32 |
                                                 stat.ctime.dwLowDateTime;
                time = (std::time_t)(ticks / 10000000ull) - (std::time_t)11644473600ll;
            }
        }
        result = 0;
        storage.CountElements(folder, folders, items, result);
        return result;
    }
    if (kind >= 4 && kind <= 6)
    {
        IStorage* parent = OpenItemStorage(item, storage, TRUE);
        IStream* stream = parent ? storage.OpenStream(parent, Text(GetItemText(item)), STGM_READ) : nullptr;
        if (!stream) return -1;
        epStreamInfo info;
        if (info.ReadHeader(stream))
        {
            // The size comes from the stream's header; if the header cannot be read the result
            // stays -1 and the time 0.
            result = (int)info.size;
            std::time_t stamped = 0;
            if (info.GetTime(stamped)) time = stamped;
        }
        stream->Release();
    }
    return result;
}
