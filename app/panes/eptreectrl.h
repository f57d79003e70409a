#pragma once
// The tree under the resource tree: the roots of "RootList.lst" at the top, their library files
// below, and, read from the compound files when their parent is first expanded, the folders
// and items of each library. The image of an item is its kind (0 placeholder, 1-4 root, 5-6
// library, 7-8 folder, 9 graphics, 10 text, 11 symbol group); an item whose elements are not
// read yet holds one placeholder child "x". The tree only reads library files, each for the
// length of one call.
#include <ctime>

#include <afxcmn.h>
#include <afxwin.h>

#include "app/panes/epresrootlist.h"
#include "base/zlist.h"
#include "base/zstring.h"

class epStorage;
struct IStorage;

class epTreeCtrl : public CTreeCtrl
{
    DECLARE_DYNAMIC(epTreeCtrl)
public:
    epTreeCtrl() = default;
    ~epTreeCtrl() override = default;

    // The kind from the image table; -1 for null.
    int GetItemKind(HTREEITEM item) const;
    // The image of an item whose first payload byte is the data kind; -1 for none.
    static int GetImageOfKind(int dataKind);
    static zwstr GetKindName(int kind);
    HTREEITEM GetRootOf(HTREEITEM item) const;
    HTREEITEM GetLibraryItem(HTREEITEM item) const;
    epLibFile* GetLibraryEntry(HTREEITEM item) const;
    // The texts from the library down to the item; the library item, or null for a root.
    HTREEITEM GetItemPath(zWstrList& names, HTREEITEM item) const;
    // Root\Library\Folder\ (for an item: up to its folder).
    zwstr GetTreePath(HTREEITEM item) const;
    // The item's storage (or its parent's) opened in storage, with the storage's mode.
    IStorage* OpenItemStorage(HTREEITEM item, epStorage& storage, BOOL parentOnly) const;
    // The library's item under parent, or null for a file that is no library.
    HTREEITEM InsertLibrary(const zwstr& path, HTREEITEM parent, HTREEITEM after);
    void LoadRoots();
    // Reads the item's elements in place of its placeholder; FALSE when read before.
    BOOL Populate(HTREEITEM item);
    void UpdateFolderImage(HTREEITEM item);
    void SortChildren(HTREEITEM item);
    BOOL ChildNameExists(const WCHAR* name, HTREEITEM parent);
    // The name, or the first free "name(n)"; the base is shortened so that the result keeps
    // within kMaxName characters.
    zwstr MakeUniqueName(const WCHAR* name, HTREEITEM parent);
    // The string (only what follows its first line feed), made unique under parent.
    zwstr MakeDefaultName(UINT stringId, HTREEITEM parent);
    static zwstr MakeUniqueElementName(IStorage* parent, const WCHAR* name);
    // Case-sensitive.
    HTREEITEM FindChild(HTREEITEM parent, const WCHAR* name) const;
    BOOL IsReadOnly(HTREEITEM item) const;
    BOOL CanDelete(HTREEITEM item) const;
    // Bytes (the stream's size for an item), or -1 when nothing could be opened; time is 0
    // when none is known.
    int GetItemStatistics(HTREEITEM item, int& folders, int& items, std::time_t& time);

    static constexpr int kMaxName = 30;

    HTREEITEM readOnlyRoot = nullptr;
    epResRootList roots;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnItemExpanding(NMHDR* header, LRESULT* result);
    afx_msg void OnItemExpanded(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM AddPlaceholder(HTREEITEM parent);
    // The text unique under the test, with the base cut to fit.
    template <class Taken> static zwstr Unique(const WCHAR* name, Taken taken);
};
