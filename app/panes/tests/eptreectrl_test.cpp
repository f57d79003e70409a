// The resource tree's base over real library files: roots and libraries loaded from the list,
// folders read on expansion and sorted, names made unique, rights and statistics.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include <afxcmn.h>
#include <afxwin.h>
#include <ole2.h>

#include "app/panes/epresrootlist.h"
#include "app/panes/epstorage.h"
#include "app/panes/eptreectrl.h"
#include "app/shell/ephelper.h"
#include "app/panes/tests/librarytree.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "platform/testing/uidriver.h"
#include "ui/tests/uifixture.h"

namespace
{
using testsupport::U16;
using testsupport::U8;
// Exclusive sharing is what compound files demand of a nested storage, so one set of flags serves
// for whole files and for folders inside them. STGM_CREATE replaces an element that already has
// the name.
const DWORD kMake = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

// Strings as the test gives them; others are none.
class TextHelper : public epHelper
{
public:
    // The pointer leads into the map's own string, so it holds until that entry is changed or the
    // helper is destroyed. An unknown number gives null, not an empty string.
    const WCHAR* OnLoadString(WORD number) override
    {
        auto it = texts.find(number);
        return it == texts.end() ? nullptr : it->second.c_str();
    }
    std::map<WORD, std::u16string> texts;
};

// Writes one stream whose first byte is the kind the tree reads back. totalBytes must be above 8:
// the subtraction is unsigned and payload[0] needs a byte to land in. A failed ASSERT here leaves
// this helper but not the test that called it.
void Item(IStorage* folder, const char16_t* name, BYTE dataKind, size_t totalBytes)
{
    // The size asked for includes eight bytes that are not payload: 100 gives a payload of 92, and
    // the statistics test expects 100 back for that item.
    std::string payload(totalBytes - 8, 'p');
    payload[0] = (char)dataKind;
    zSharedMemory memory(payload.data(), (unsigned)payload.size());
    epStorage storage;
    ASSERT_TRUE(storage.WriteNewStream(folder, name, &memory));
}

// The caller owns the returned reference. Where the folder is to stay empty, the tests release it
// in the same statement.
IStorage* Folder(IStorage* in, const char16_t* name)
{
    IStorage* folder = nullptr;
    EXPECT_EQ(in->CreateStorage(name, kMake, 0, 0, &folder), S_OK);
    return folder;
}

// Opens the library's top storage for writing; the caller releases both.
IStorage* Top(const std::string& native, IStorage*& root)
{
    EXPECT_EQ(StgOpenStorage(zwstr(U16(native).c_str()), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                             &root),
              S_OK);
    // The top storage is found by position, not by name: the first element enumerated is taken, so
    // the helper suits files whose first element is that storage.
    IEnumSTATSTG* e = nullptr;
    root->EnumElements(0, nullptr, 0, &e);
    STATSTG stat;
    ULONG got = 0;
    e->Next(1, &stat, &got);
    e->Release();
    IStorage* top = nullptr;
    EXPECT_EQ(root->OpenStorage(stat.pwcsName, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &top), S_OK);
    // Next allocated the name for the caller, so it is freed here, after OpenStorage has used it.
    CoTaskMemFree(stat.pwcsName);
    return top;
}

using TreeFixture = panestest::LibraryTree<epTreeCtrl>;
} // namespace

// A folder holding a graphics item "B", a folder "c" and a text item "A" shows c, B, A (kinds
// first, then names; a folder "a" beside an item "A" cannot be: names differ regardless of case);
// a stream of a kind without an image is not shown. Images and kinds follow the table.
TEST_F(TreeFixture, FoldersReadOnExpansionAreSortedByKindThenName)
{
    const std::string lib = Lib("Res1.sds", u"Lib");
    {
        // The file is opened for exclusive access, so folder, top and root are all released,
        // innermost first, before the tree is created and reads the same file.
        IStorage* root = nullptr;
        IStorage* top = Top(lib, root);
        IStorage* f = Folder(top, u"F");
        Item(f, u"B", 4, 20);
        Folder(f, u"c")->Release();
        Item(f, u"A", 5, 20);
        // Kind 9 is the stream that must stay hidden: it is missing from the children expected
        // below.
        Item(f, u"Q", 9, 20);
        f->Release();
        top->Release();
        root->Release();
    }
    // The first list fills the user's root, the second the read-only root, which is left empty
    // here.
    List({lib}, {});
    Create();
    HTREEITEM mine = tree.GetRootItem();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(T(mine), u"Mine");
    EXPECT_EQ(tree.GetItemKind(mine), 1);
    HTREEITEM library = tree.GetChildItem(mine);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(T(library), u"Lib");
    EXPECT_EQ(tree.GetItemKind(library), 2);
    // The tree hands out the list's own entry, the same pointer and not a copy.
    EXPECT_EQ(tree.GetLibraryEntry(library), tree.roots.first->first);
    // Unread: one placeholder.
    EXPECT_EQ(Children(library), u"x ");
    // Kind 0 sets the placeholder apart from real items. It gives an unread library a child, and
    // so an expand button, before its file has been read.
    EXPECT_EQ(tree.GetItemKind(tree.GetChildItem(library)), 0);
    ASSERT_TRUE(tree.Expand(library, TVE_EXPAND));
    // Expanding switches the library from image 5 to image 6, and collapsing at the end of the
    // test switches it back.
    int image = 0, selected = 0;
    tree.GetItemImage(library, image, selected);
    EXPECT_EQ(image, 6);
    EXPECT_EQ(Children(library), u"F ");
    HTREEITEM f = tree.GetChildItem(library);
    // FALSE says that nothing was read, so a second call cannot add the children twice.
    EXPECT_FALSE(tree.Populate(library)); // read before
    ASSERT_TRUE(tree.Expand(f, TVE_EXPAND));
    // By name alone the order would be A, B, c. Kinds 3, 4 and 5 decide first, so the folder leads
    // and graphics come before text.
    EXPECT_EQ(Children(f), u"c B A ");
    std::vector<int> kinds;
    for (HTREEITEM c = tree.GetChildItem(f); c; c = tree.GetNextSiblingItem(c)) kinds.push_back(tree.GetItemKind(c));
    EXPECT_EQ(kinds, (std::vector<int>{3, 4, 5}));
    // The empty folder has no expand button.
    EXPECT_FALSE(tree.ItemHasChildren(tree.GetChildItem(f)));
    HTREEITEM b = tree.GetNextSiblingItem(tree.GetChildItem(f));
    // An item's path stops at the folder holding it, while a folder's path includes itself; B and
    // F therefore give the same string, ending in a backslash.
    EXPECT_EQ(std::u16string(tree.GetTreePath(b).GetString()), u"Mine\\Lib\\F\\");
    EXPECT_EQ(std::u16string(tree.GetTreePath(f).GetString()), u"Mine\\Lib\\F\\");
    zWstrList names;
    // B lies four levels down, counting Mine, yet the list gets three names with B last. The
    // return value is the library's item, which is why a root gives null.
    EXPECT_EQ(tree.GetItemPath(names, b), library);
    EXPECT_EQ(names.GetCount(), 3u);
    EXPECT_EQ(std::u16string(names.GetTail().GetString()), u"B");
    EXPECT_EQ(tree.GetItemPath(names, mine), nullptr);
    EXPECT_EQ(tree.GetRootOf(b), mine);
    EXPECT_EQ(tree.GetLibraryItem(b), library);
    EXPECT_EQ(tree.GetLibraryItem(mine), nullptr);
    // Collapsing gives the closed image back.
    tree.Expand(library, TVE_COLLAPSE);
    tree.GetItemImage(library, image, selected);
    EXPECT_EQ(image, 5);
}

TEST_F(TreeFixture, LibrariesThatAreGoneOrNoLibrariesLeaveTheRoot)
{
    const std::string lib = Lib("Res1.sds", u"Lib");
    const std::string empty = Lib("Res2.sds", u"Empty");
    // This is a valid compound file with a storage inside, but it is made directly and not through
    // Lib, and the tree does not accept it as a library.
    const std::string foreign = data + "/foreign.sds";
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(zwstr(U16(foreign).c_str()), kMake, 0, &root), S_OK);
    Folder(root, u"Top")->Release();
    root->Release();
    // The two unusable files stand between the good ones, so loading has to carry on past a
    // failure to reach Empty.
    List({lib, data + "/Missing.sds", foreign, empty}, {});
    Create();
    HTREEITEM mine = tree.GetRootItem();
    EXPECT_EQ(Children(mine), u"Lib Empty ");
    // The unusable entries leave the list as well as the tree. Saving and loading into a second
    // list shows that they stay gone.
    EXPECT_EQ(tree.roots.first->GetLibraryCount(), 2);
    // An empty top storage shows no expand button.
    EXPECT_FALSE(tree.ItemHasChildren(tree.GetNextSiblingItem(tree.GetChildItem(mine))));
    tree.roots.Save();
    epResRootList again;
    again.Load();
    EXPECT_EQ(again.first->GetLibraryCount(), 2);
    EXPECT_EQ(tree.roots.FindLibrary(zwstr(U16(empty).c_str()), nullptr),
              tree.GetNextSiblingItem(tree.GetChildItem(mine)));
}

TEST_F(TreeFixture, NamesAreMadeUniqueRegardlessOfCaseWithinThirtyCharacters)
{
    const std::string lib = Lib("Res1.sds", u"Lib");
    {
        IStorage* root = nullptr;
        IStorage* top = Top(lib, root);
        // With "new" and "New(1)" both taken when case is ignored, a request for "New" has to go
        // on to "New(2)".
        Folder(top, u"new")->Release();
        Folder(top, u"New(1)")->Release();
        Folder(top, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123")->Release();
        top->Release();
        root->Release();
    }
    List({lib}, {});
    Create();
    HTREEITEM library = tree.GetChildItem(tree.GetRootItem());
    // Populated on demand by the name test itself.
    EXPECT_EQ(std::u16string(tree.MakeUniqueName(u"New", library).GetString()), u"New(2)");
    EXPECT_EQ(std::u16string(tree.MakeUniqueName(u"Other", library).GetString()), u"Other");
    // The name is already 30 characters long, so adding "(1)" would make 33. It is cut to 27
    // first, which drops "123" and keeps the "0".
    const zwstr cut = tree.MakeUniqueName(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", library);
    EXPECT_EQ(std::u16string(cut.GetString()), u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0(1)");
    EXPECT_LE(cut.GetLength(), 30);
    // The uniqueness test ignores case, but FindChild wants the exact spelling: "NEW" counts as
    // taken and yet finds no item. With a null parent the names of the roots are compared.
    EXPECT_TRUE(tree.ChildNameExists(u"NEW", library));
    EXPECT_EQ(tree.FindChild(library, u"NEW"), nullptr);
    EXPECT_NE(tree.FindChild(library, u"new"), nullptr);
    EXPECT_TRUE(tree.ChildNameExists(u"mine", nullptr));

    // The helper is not passed to the tree; that it exists is enough for the lookups below to find
    // its texts.
    TextHelper helper;
    // Where the text has a line break, the part after it is the default name. Here that is "new",
    // which then becomes "new(2)" by the same numbering; a text without a break is used whole.
    helper.texts[3001] = u"Resource library\nnew";
    helper.texts[3002] = u"Folder";
    EXPECT_EQ(std::u16string(tree.MakeDefaultName(3001, library).GetString()), u"new(2)");
    EXPECT_EQ(std::u16string(tree.MakeDefaultName(3002, library).GetString()), u"Folder");

    epStorage storage;
    IStorage* top = tree.OpenItemStorage(library, storage, FALSE);
    ASSERT_NE(top, nullptr);
    // The same rules applied to the elements of an open storage instead of tree items: "NEW"
    // clashes with "new", "NEW(1)" with "New(1)", which leaves "NEW(2)".
    EXPECT_EQ(std::u16string(epTreeCtrl::MakeUniqueElementName(top, u"NEW").GetString()), u"NEW(2)");
    EXPECT_EQ(std::u16string(epTreeCtrl::MakeUniqueElementName(top, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123").GetString()),
              u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0(1)");
}

// Who may change and delete what: roots, the read-only root's items and read-only files.
TEST_F(TreeFixture, ReadOnlyAndDeletableFollowTheRootAndTheFile)
{
    const std::string lib = Lib("Res1.sds", u"Lib");
    const std::string locked = Lib("Res2.sds", u"Locked");
    const std::string system = Lib("Res3.sds", u"System lib");
    for (const std::string& p : {lib, locked, system})
    {
        IStorage* root = nullptr;
        IStorage* top = Top(p, root);
        Folder(top, u"F")->Release();
        top->Release();
        root->Release();
    }
    // This has to follow the loop above, which opens each file for writing, and come before
    // Create, so that the tree meets the file already locked.
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    List({lib, locked}, {system});
    Create();
    HTREEITEM mine = tree.GetRootItem();
    HTREEITEM sys = tree.GetNextSiblingItem(mine);
    ASSERT_EQ(tree.readOnlyRoot, sys);
    HTREEITEM libItem = tree.GetChildItem(mine);
    HTREEITEM lockedItem = tree.GetNextSiblingItem(libItem);
    HTREEITEM sysItem = tree.GetChildItem(sys);
    // The libraries are expanded before the table is built, as GetChildItem would otherwise return
    // the placeholder and not the folder F.
    tree.Expand(libItem, TVE_EXPAND);
    tree.Expand(lockedItem, TVE_EXPAND);
    tree.Expand(sysItem, TVE_EXPAND);
    struct Case
    {
        const char* what;
        HTREEITEM item;
        BOOL readOnly, canDelete;
    };
    // The two answers are not opposites. The library of a read-only file is read-only and can
    // still be deleted, while a folder inside it can be neither changed nor deleted. Null gets the
    // most restrictive pair.
    const Case cases[] = {
        {"null", nullptr, TRUE, FALSE},
        {"user root", mine, FALSE, TRUE},
        {"read-only root", sys, TRUE, FALSE},
        {"library under the read-only root", sysItem, TRUE, FALSE},
        {"folder under the read-only root", tree.GetChildItem(sysItem), TRUE, FALSE},
        {"library", libItem, FALSE, TRUE},
        {"folder", tree.GetChildItem(libItem), FALSE, TRUE},
        {"read-only library file", lockedItem, TRUE, TRUE},
        {"folder of a read-only file", tree.GetChildItem(lockedItem), TRUE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tree.IsReadOnly(c.item), c.readOnly);
        EXPECT_EQ(tree.CanDelete(c.item), c.canDelete);
    }
    chmod(locked.c_str(), 0644);
}

TEST_F(TreeFixture, StatisticsCountWhatAFolderHolds)
{
    const std::string lib = Lib("Res1.sds", u"Lib");
    {
        IStorage* root = nullptr;
        IStorage* top = Top(lib, root);
        IStorage* f = Folder(top, u"F");
        // The sizes add up to the 150 expected for F. The empty subfolder adds one to the folder
        // count and nothing to the bytes, and F itself is not counted.
        Item(f, u"One", 4, 100);
        Item(f, u"Two", 5, 50);
        Folder(f, u"Empty")->Release();
        f->Release();
        top->Release();
        root->Release();
    }
    List({lib}, {});
    Create();
    HTREEITEM library = tree.GetChildItem(tree.GetRootItem());
    tree.Expand(library, TVE_EXPAND);
    HTREEITEM f = tree.GetChildItem(library);
    tree.Expand(f, TVE_EXPAND);
    // Starting from -1 shows that the call really writes the counts, including the zero folders of
    // a single item.
    int folders = -1, items = -1;
    std::time_t time = 0;
    EXPECT_EQ(tree.GetItemStatistics(f, folders, items, time), 150);
    EXPECT_EQ(folders, 1);
    EXPECT_EQ(items, 2);
    EXPECT_NE(time, 0);
    HTREEITEM one = tree.FindChild(f, u"One");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(tree.GetItemStatistics(one, folders, items, time), 100);
    EXPECT_EQ(folders, 0);
    EXPECT_NE(time, 0);
    // A root gives 0, which differs from the -1 for a file that cannot be read.
    EXPECT_EQ(tree.GetItemStatistics(tree.GetRootItem(), folders, items, time), 0);
    // An item whose file is gone.
    ASSERT_EQ(std::remove(lib.c_str()), 0);
    EXPECT_EQ(tree.GetItemStatistics(one, folders, items, time), -1);
    EXPECT_EQ(tree.GetItemStatistics(f, folders, items, time), -1);
}

TEST(ResourceTreeKinds, ImagesOfDataKinds)
{
    // 21, 37 and 0x46 have 5, 5 and 6 in their low four bits and share the images of kinds 5 and
    // 6. 63 has 15 there and gets -1, meaning no image.
    const std::pair<int, int> cases[] = {{2, 5}, {3, 7}, {4, 9}, {5, 10}, {21, 10}, {37, 10}, {6, 11},
                                         {0x46, 11}, {0, -1}, {1, -1}, {7, -1}, {63, -1}};
    for (auto [kind, image] : cases) EXPECT_EQ(epTreeCtrl::GetImageOfKind(kind), image) << kind;
    TextHelper helper;
    // The text numbers do not run in the order of the kinds: kind 4 is named by 2238 and kind 5 by
    // 2237, and 2234 is not used. Adding the kind to a base number would swap Graphics and Text.
    helper.texts = {{2233, u"Root"}, {2235, u"Library"}, {2236, u"Folder"},
                    {2237, u"Text"}, {2238, u"Graphics"}, {2239, u"Symbol group"}};
    // The index is the kind. Kinds 0 and 7, just outside the named range, give an empty name.
    const char16_t* names[] = {u"", u"Root", u"Library", u"Folder", u"Graphics", u"Text", u"Symbol group", u""};
    for (int kind = 0; kind < 8; kind++)
        EXPECT_EQ(std::u16string(epTreeCtrl::GetKindName(kind).GetString()), names[kind]) << kind;
}
