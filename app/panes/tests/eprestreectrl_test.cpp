// The resource tree's commands over real library files: new roots, libraries, folders and
// symbol groups, renaming with its refusals, deleting, compacting, the context menu and keys.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <afxcmn.h>
#include <afxwin.h>
#include <ole2.h>

#include "app/panes/epdlgdelitem.h"
#include "app/panes/eprestreectrl.h"
#include "app/panes/epresrootlist.h"
#include "app/panes/epstorage.h"
#include "app/panes/epsymbollist.h"
#include "app/shell/ephelper.h"
#include "app/tests/appfixture.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "platform/testing/uidriver.h"
#include "ui/tests/uifixture.h"

namespace
{
using testsupport::U16;
using testsupport::U8;

class TreeTexts : public epHelper
{
public:
    const WCHAR* OnLoadString(WORD number) override
    {
        auto it = texts.find(number);
        return it == texts.end() ? nullptr : it->second.c_str();
    }
    std::map<WORD, std::u16string> texts{{2470, u"Resource library\nNew root"},
                                         {2469, u"Library"},
                                         {2189, u"Folder"},
                                         {2182, u"Symbols"},
                                         {2199, u"Was %d bytes, now %d bytes, %d%% saved."},
                                         {2049, u"Cannot delete %s."}};
};

class Host : public CWnd
{
public:
    Host() { CreateEx(0, AfxRegisterWndClass(0), u"tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0); }
    ~Host() override { DestroyWindow(); }
};

bool Exists(const std::string& native)
{
    struct stat st;
    return ::stat(native.c_str(), &st) == 0;
}

struct ResTree : ::testing::Test
{
    uitest::UserFolders folders;
    TreeTexts texts;
    apptest::RecordingDialogs dialogs;
    ui::Session session;
    std::string data;
    Host host;
    epResTreeCtrl tree;

    void SetUp() override
    {
        data = U8(std::u16string(epGetDataPath(u"Data", 1).GetString()));
        ASSERT_FALSE(data.empty());
        if (data.back() == '/') data.pop_back();
    }
    void TearDown() override
    {
        if (tree.m_hWnd) tree.DestroyWindow();
    }
    std::string Lib(const std::string& file, const char16_t* name)
    {
        const std::string path = data + "/" + file;
        EXPECT_TRUE(epStorage::CreateLibrary(zwstr(U16(path).c_str()), name));
        return path;
    }
    // A user root "Mine" with the libraries, and the read-only root "System" last.
    void List(const std::vector<std::string>& mine)
    {
        epResRootList list;
        auto* user = new epResRoot;
        user->kind = 4;
        user->name = u"Mine";
        for (const auto& p : mine) user->NewLibrary(zwstr(U16(p).c_str()), nullptr);
        list.Insert(user);
        auto* fixed = new epResRoot;
        fixed->kind = 1;
        fixed->name = u"System";
        list.Insert(fixed);
        list.Save();
    }
    void Create()
    {
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 280, 380), &host, 100));
        tree.LoadRoots();
    }
    std::u16string T(HTREEITEM item) { return std::u16string((LPCWSTR)tree.GetItemText(item)); }
    std::u16string Children(HTREEITEM parent)
    {
        std::u16string out;
        for (HTREEITEM c = tree.GetChildItem(parent); c; c = tree.GetNextSiblingItem(c)) out += T(c) + u" ";
        return out;
    }
    HTREEITEM Library()
    {
        HTREEITEM library = tree.GetChildItem(tree.GetRootItem());
        tree.Expand(library, TVE_EXPAND);
        return library;
    }
    // Ends a label edit that a command started, keeping the text.
    void EndEdit() { tree.SendMessage(TVM_ENDEDITLABELNOW, TRUE, 0); }
    // The names of the library's top storage.
    std::u16string Elements(const std::string& lib)
    {
        epStorage storage(zwstr(U16(lib).c_str()));
        IStorage* top = storage.OpenPath(u"\\Lib\\");
        std::u16string out;
        if (!top) return out;
        IEnumSTATSTG* e = nullptr;
        top->EnumElements(0, nullptr, 0, &e);
        STATSTG stat;
        ULONG got = 0;
        while (e && e->Next(1, &stat, &got) == S_OK && got == 1)
        {
            out += std::u16string(stat.pwcsName) + u" ";
            CoTaskMemFree(stat.pwcsName);
        }
        if (e) e->Release();
        return out;
    }
};
} // namespace

// Names refused before anything changes: 31 characters, none, a sibling's in other case, the
// item's own; a good name renames the element in the file.
TEST_F(ResTree, RenamingRefusesLongEmptyAndTakenNames)
{
    const std::string lib = Lib("Res1.sds", u"Lib");
    List({lib});
    Create();
    HTREEITEM library = Library();
    tree.SelectItem(library);
    tree.OnNewFolder();
    EndEdit();
    tree.SelectItem(library);
    tree.OnNewFolder();
    EndEdit();
    EXPECT_EQ(Children(library), u"Folder Folder(1) ");
    HTREEITEM second = tree.GetNextSiblingItem(tree.GetChildItem(library));
    const struct
    {
        const char* what;
        std::u16string name;
        WORD message;
    } refused[] = {
        {"31 characters", std::u16string(31, u'n'), 2069},
        {"empty", u"", 2070},
        {"a sibling's name in other case", u"FOLDER", 2191},
        {"its own name", u"Folder(1)", 2191},
        {"its own name in other case", u"folder(1)", 2191},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        EXPECT_FALSE(tree.RenameItem(second, zwstr(c.name.c_str())));
        EXPECT_EQ(dialogs.Numbers(), (std::vector<WORD>{c.message}));
    }
    EXPECT_EQ(Elements(lib), u"Folder Folder(1) ");
    dialogs.shown.clear();
    EXPECT_TRUE(tree.RenameItem(second, std::u16string(30, u'x').c_str()));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(Elements(lib), u"Folder " + std::u16string(30, u'x') + u" ");
    // A library renames its top storage; the file keeps its path.
    EXPECT_TRUE(tree.RenameItem(library, u"Renamed"));
    EXPECT_EQ(std::u16string(epStorage::GetLibraryName(zwstr(U16(lib).c_str())).GetString()), u"Renamed");
    // A root saves the list.
    EXPECT_TRUE(tree.RenameItem(tree.GetRootItem(), u"Ours"));
    epResRootList again;
    again.Load();
    EXPECT_EQ(std::u16string(again.first->name.GetString()), u"Ours");
}

// New root with nothing selected goes to the end of the tree and before the read-only root in
// the list; a new library file lands in the data folder under the selection's root; a new symbol
// group is exactly the empty group's bytes and reads as an empty list in mode 4.
TEST_F(ResTree, NewRootLibraryFolderAndGroupAreMadeInTheFiles)
{
    List({});
    Create();
    tree.SelectItem(nullptr);
    tree.OnNewRoot();
    EndEdit();
    HTREEITEM last = tree.GetRootItem();
    while (tree.GetNextSiblingItem(last)) last = tree.GetNextSiblingItem(last);
    EXPECT_EQ(T(last), u"New root");
    EXPECT_EQ(tree.GetItemKind(last), 1);
    {
        epResRootList list;
        list.Load();
        std::vector<std::u16string> names;
        for (epResRoot* r = list.first; r; r = r->next) names.push_back(std::u16string(r->name.GetString()));
        EXPECT_EQ(names, (std::vector<std::u16string>{u"Mine", u"New root", u"System"}));
    }
    HTREEITEM mine = tree.GetRootItem();
    tree.SelectItem(mine);
    EXPECT_TRUE(tree.IsCommandEnabled(EP_ID_RES_NEWLIBRARY));
    EXPECT_FALSE(tree.IsCommandEnabled(EP_ID_RES_NEWFOLDER));
    tree.OnNewLibrary();
    EndEdit();
    HTREEITEM library = tree.GetChildItem(mine);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(T(library), u"Library");
    EXPECT_TRUE(Exists(data + "/Res1.sds"));
    tree.SelectItem(library);
    EXPECT_TRUE(tree.IsCommandEnabled(EP_ID_RES_NEWGROUP));
    tree.OnNewGroup();
    EndEdit();
    HTREEITEM group = tree.GetChildItem(library);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(T(group), u"Symbols");
    EXPECT_EQ(tree.GetItemKind(group), 6);
    epResItemRef ref;
    ASSERT_TRUE(tree.GetItemRef(group, ref));
    EXPECT_EQ(ref.kind, 6);
    EXPECT_EQ(std::u16string(ref.folder.GetString()), u"\\Library\\");
    epSymbolList list;
    list.filePath = ref.file;
    list.folderPath = ref.folder;
    list.streamName = ref.name;
    list.Load();
    EXPECT_EQ(list.unavailable, 0);
    EXPECT_EQ(list.GetViewMode(), 4);
    {
        epStorage storage(ref.file);
        IStorage* top = storage.OpenPath(ref.folder);
        ASSERT_NE(top, nullptr);
        IStream* stream = storage.OpenStream(top, u"Symbols", STGM_READ);
        ASSERT_NE(stream, nullptr);
        std::unique_ptr<zSharedMemory> payload(storage.ReadStream(stream));
        stream->Release();
        ASSERT_NE(payload, nullptr);
        std::vector<BYTE> bytes((size_t)payload->GetLength());
        payload->Seek(0, 0);
        payload->Read(bytes.data(), (unsigned)bytes.size());
        EXPECT_EQ(bytes, (std::vector<BYTE>{0x06, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x41}));
    }
    // The properties' location of a folder in a folder: [root]\library\folder.
    tree.SelectItem(library);
    tree.OnNewFolder();
    EndEdit();
    HTREEITEM f1 = tree.FindChild(library, u"Folder");
    ASSERT_NE(f1, nullptr);
    tree.SelectItem(f1);
    tree.OnNewFolder();
    EndEdit();
    HTREEITEM f2 = tree.GetChildItem(f1);
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(std::u16string(tree.GetLocationText(f2).GetString()), u"[Mine]\\Library\\Folder");
    EXPECT_EQ(std::u16string(tree.GetLocationText(library).GetString()), u"[Mine]");
}

// Deleting: a fixed root is refused with 2198; a folder goes after 2338 is answered OK; a user
// root whose libraries are kept leaves the files on disk; with the file choice they go to the
// trash.
TEST_F(ResTree, DeletingKeepsOrTrashesFilesAsChosen)
{
    const std::string kept = Lib("Res1.sds", u"Lib");
    List({kept});
    Create();
    HTREEITEM system = tree.GetNextSiblingItem(tree.GetRootItem());
    tree.SelectItem(system);
    EXPECT_FALSE(tree.IsCommandEnabled(EP_ID_RES_DELETE));
    dialogs.shown.clear();
    tree.OnDelete();
    EXPECT_NE(tree.GetNextSiblingItem(tree.GetRootItem()), nullptr);

    HTREEITEM library = Library();
    tree.SelectItem(library);
    tree.OnNewFolder();
    EndEdit();
    HTREEITEM folder = tree.GetChildItem(library);
    tree.SelectItem(folder);
    dialogs.answer = IDCANCEL;
    tree.OnDelete();
    EXPECT_EQ(Elements(kept), u"Folder ");
    dialogs.answer = IDOK;
    dialogs.shown.clear();
    tree.OnDelete();
    EXPECT_EQ(dialogs.Numbers(), (std::vector<WORD>{2338}));
    EXPECT_EQ(Elements(kept), u"");
    EXPECT_EQ(Children(library), u"");

    // The user root, keeping the files.
    tree.SelectItem(tree.GetRootItem());
    session.OnModal(IDD_DELITEM, [&](HWND) { session.Click(IDOK); });
    tree.OnDelete();
    session.ExpectModalsDone();
    EXPECT_TRUE(Exists(kept));
    EXPECT_EQ(T(tree.GetRootItem()), u"System");
    {
        epResRootList list;
        list.Load();
        EXPECT_EQ(list.GetCount(), 1);
    }

    // A new root with a library, deleted with its file: the file moves into the trash.
    tree.SelectItem(tree.GetRootItem());
    tree.OnNewRoot();
    EndEdit();
    HTREEITEM root = tree.GetRootItem();
    ASSERT_EQ(T(root), u"New root");
    tree.SelectItem(root);
    tree.OnNewLibrary();
    EndEdit();
    const std::string made = data + "/Res2.sds";
    ASSERT_TRUE(Exists(made));
    tree.SelectItem(root);
    session.OnModal(IDD_DELITEM, [&](HWND) {
        session.Click(IDC_DELITEM_DELETEFILE);
        session.Click(IDOK);
    });
    tree.OnDelete();
    session.ExpectModalsDone();
    EXPECT_FALSE(Exists(made));
    const char* home = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(Exists(std::string(home) + "/Trash/files/Res2.sds"));
    EXPECT_TRUE(Exists(std::string(home) + "/Trash/info/Res2.sds.trashinfo"));
    EXPECT_EQ(T(tree.GetRootItem()), u"System");
}

// Compacting replaces the library by its compacted copy and reports both sizes and the saving.
TEST_F(ResTree, CompactingReplacesTheFileAndReportsTheSizes)
{
    const std::string lib = Lib("Res1.sds", u"Lib");
    List({lib});
    Create();
    HTREEITEM library = Library();
    tree.SelectItem(library);
    tree.OnNewGroup();
    EndEdit();
    const off_t before = [&] {
        struct stat st;
        ::stat(lib.c_str(), &st);
        return st.st_size;
    }();
    tree.SelectItem(library);
    ASSERT_TRUE(tree.IsCommandEnabled(EP_ID_RES_COMPACT));
    dialogs.shown.clear();
    tree.OnCompact();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    struct stat st;
    ASSERT_EQ(::stat(lib.c_str(), &st), 0);
    const std::u16string expected = u"Was " + U16(std::to_string(before)) + u" bytes, now " +
                                    U16(std::to_string(st.st_size)) + u" bytes, " +
                                    U16(std::to_string((int)((1.0 - (double)st.st_size / before) * 100))) + u"% saved.";
    EXPECT_EQ(dialogs.shown[0].text, expected);
    // No copy is left beside it, and the library reads as before.
    EXPECT_FALSE(Exists(data + "/MyData1.sdf"));
    EXPECT_EQ(Elements(lib), u"Symbols ");
}

// The context menu: the first entry follows the selection's kind; F2 edits the label, typing
// and Enter rename; Delete asks and deletes.
TEST_F(ResTree, TheContextMenuAndTheKeysReachTheCommands)
{
    const std::string lib = Lib("Res1.sds", u"Lib");
    List({lib});
    Create();
    tree.SelectItem(tree.GetRootItem());
    std::vector<UINT> menu = tree.GetContextCommands();
    ASSERT_GE(menu.size(), 2u);
    EXPECT_EQ(menu[0], EP_ID_RES_ADDLIBRARY);
    HTREEITEM library = Library();
    tree.SelectItem(library);
    EXPECT_EQ(tree.GetContextCommands()[0], EP_ID_RES_SHOWFILE);
    EXPECT_EQ(tree.GetContextCommands().back(), EP_ID_RES_PROPERTIES);
    tree.OnNewFolder();
    EndEdit();
    HTREEITEM folder = tree.GetChildItem(library);
    EXPECT_EQ(tree.GetContextCommands()[0], EP_ID_RES_NEWROOT);

    tree.SelectItem(folder);
    tree.SetFocus();
    session.Key(VK_F2);
    session.PumpUntilIdle();
    HWND edit = ::GetFocus();
    ASSERT_NE(edit, tree.GetSafeHwnd());
    session.Type(u"Arrows");
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_EQ(T(folder), u"Arrows");
    EXPECT_EQ(Elements(lib), u"Arrows ");

    // A refused name starts the edit again.
    tree.SelectItem(library);
    tree.OnNewFolder();
    EndEdit();
    HTREEITEM other = tree.FindChild(library, u"Folder");
    ASSERT_NE(other, nullptr);
    tree.SelectItem(other);
    tree.SetFocus();
    dialogs.shown.clear();
    session.Key(VK_F2);
    session.Type(u"ARROWS");
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_EQ(dialogs.Numbers(), (std::vector<WORD>{2191}));
    EXPECT_NE(::GetFocus(), tree.GetSafeHwnd());
    session.Key(VK_ESCAPE);
    session.PumpUntilIdle();
    EXPECT_EQ(T(other), u"Folder");

    tree.SelectItem(other);
    tree.SetFocus();
    dialogs.answer = IDOK;
    session.Key(VK_DELETE);
    session.PumpUntilIdle();
    EXPECT_EQ(Elements(lib), u"Arrows ");
}

// The resource window: the tree over its whole client, with the kinds' pictures drawn before the
// names (a picture of the tree is left for a person to look at).
TEST_F(ResTree, TheResourceWindowShowsTheTreeWithItsPictures)
{
    const std::string lib = Lib("Res1.sds", u"Shapes");
    List({lib});
    epResourceWnd wnd;
    ASSERT_TRUE(wnd.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 300), &host, 0xFFFF));
    session.PumpUntilIdle();
    epResTreeCtrl& t = wnd.tree;
    ASSERT_NE(t.GetSafeHwnd(), nullptr);
    EXPECT_EQ(t.GetDlgCtrlID(), 100);
    CRect client;
    t.GetClientRect(&client);
    EXPECT_EQ(client.Width() > 200, true);
    HTREEITEM mine = t.GetRootItem();
    HTREEITEM library = t.GetChildItem(mine);
    t.Expand(mine, TVE_EXPAND);
    t.SelectItem(library);
    t.OnNewGroup();
    t.SendMessage(TVM_ENDEDITLABELNOW, TRUE, 0);
    t.SelectItem(library);
    t.OnNewFolder();
    t.SendMessage(TVM_ENDEDITLABELNOW, TRUE, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(wnd.images.GetImageCount(), 12) << "the tree's pictures were not drawn at build time";
    const ui::Image shot = session.Snapshot(host.GetSafeHwnd());
    std::filesystem::create_directories(testsupport::OutputDir() + "/panes");
    shot.SavePng(testsupport::OutputDir() + "/panes/resource-tree.png");
    // Left of the library's name stands its picture: coloured pixels, not only the background.
    RECT text{};
    t.GetItemRect(library, &text, TRUE);
    // The picture is the host window's, caption included.
    ::MapWindowPoints(t.GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&text), 2);
    RECT outer;
    ::GetWindowRect(host.GetSafeHwnd(), &outer);
    text.left -= outer.left, text.right -= outer.left, text.top -= outer.top, text.bottom -= outer.top;
    int coloured = 0;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = std::max<int>(0, text.left - 18); x < text.left; ++x)
        {
            const DWORD p = shot.Pixel(x, y);
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (std::abs(r - b) > 60 || std::abs(g - b) > 60) coloured++;
        }
    EXPECT_GT(coloured, 20);
    wnd.DestroyWindow();
}
