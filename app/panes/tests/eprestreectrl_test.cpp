// The resource tree's commands over real library files: new roots, libraries, folders and
// symbol groups, renaming with its refusals, deleting, compacting, the context menu and keys.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <afxcmn.h>
#include <gdiplus.h>
#include <afxwin.h>
#include <ole2.h>

#include "app/panes/epdlgdelitem.h"
#include "app/dialogs/text/eptextdataconverter.h"
#include "app/panes/epdlgsymbolreset.h"
#include "app/panes/epdlgtreeprop.h"
#include "app/panes/eprestreectrl.h"
#include "app/panes/epresrootlist.h"
#include "app/panes/epsbgrap.h"
#include "app/panes/epstorage.h"
#include "app/panes/epsymbollist.h"
#include "app/panes/epwndrestip.h"
#include "app/panes/epwndtoolbox.h"
#include "document/testing/drawfigures_fixture.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "app/shell/services/epprogramcursor.h"
#include "app/panes/eptoolboxselection.h"
#include "base/zsystem.h"
#include <afxole.h>
#include "app/shell/ephelper.h"
#include "app/tests/appfixture.h"
#include "app/tests/globalblock.h"
#include "app/panes/tests/librarytree.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/core/essettings.h"
#include "document/shapes/esshapepath.h"
#include "document/doc/esminidoc.h"
#include "document/edit/estextui.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/text/eseqline.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "platform/user/include/user_backend.h"
#include "platform/user/include/winscrollbar.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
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

bool Exists(const std::string& native)
{
    struct stat st;
    return ::stat(native.c_str(), &st) == 0;
}

struct ResTree : panestest::LibraryTree<epResTreeCtrl>
{
    TreeTexts texts;
    apptest::RecordingDialogs dialogs;
    ui::Session session;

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

// The report's three figures: a library of 40960 bytes whose elements need 30720 (60 sectors
// of 512, the rest free sectors at its end, as a file edited elsewhere may keep them) is
// reported as 40960, 30720 and 25 per cent saved, and its contents stay.
TEST_F(ResTree, CompactingFrom40960To30720BytesReportsAQuarterSaved)
{
    const std::string lib = Lib("Res1.sds", u"Lib");
    {
        epStorage storage(zwstr(U16(lib).c_str()));
        storage.SetAccessMode(STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
        IStorage* top = storage.OpenPath(u"\\Lib\\");
        ASSERT_NE(top, nullptr);
        IStream* stream = nullptr;
        ASSERT_EQ(top->CreateStream(u"Data", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0, &stream), S_OK);
        // The header, the tables and the top storage take three sectors; 57 hold the data.
        const std::vector<BYTE> bytes(57 * 512, 7);
        ULONG written = 0;
        EXPECT_EQ(stream->Write(bytes.data(), (ULONG)bytes.size(), &written), S_OK);
        stream->Release();
        ASSERT_EQ(top->Commit(0), S_OK);
    }
    ASSERT_EQ(::truncate(lib.c_str(), 40960), 0);
    List({lib});
    Create();
    tree.SelectItem(Library());
    dialogs.shown.clear();
    tree.OnCompact();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"Was 40960 bytes, now 30720 bytes, 25% saved.");
    struct stat st;
    ASSERT_EQ(::stat(lib.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 30720);
    EXPECT_EQ(Elements(lib), u"Data ");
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

namespace
{
class TipApp : public xWinApp
{
};

// The stored bytes of a square of the side (in units), as a library item or the clipboard holds it.
std::vector<BYTE> SquareBlock(int side)
{
    epSymbolList list;
    auto* symbol = new epSbGrap;
    symbol->AddItem(shapetest::PolylinePath({{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}}, true));
    symbol->RecalcLayout();
    list.InsertAt(symbol, -1);
    return apptest::TakeBlock(list.MakeSymbolData(symbol));
}

// Elements of the library's top storage: a folder, a drawing item and a symbol group.
void StoreItems(const std::string& lib, const std::vector<BYTE>& drawing)
{
    epStorage storage(zwstr(U16(lib).c_str()));
    storage.SetAccessMode(STGM_READWRITE);
    IStorage* top = storage.OpenPath(u"\\Lib\\");
    ASSERT_NE(top, nullptr);
    IStorage* folder = nullptr;
    ASSERT_TRUE(SUCCEEDED(top->CreateStorage(u"Box", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0, &folder)));
    folder->Release();
    zSharedMemory square(const_cast<BYTE*>(drawing.data()), (unsigned)drawing.size());
    ASSERT_TRUE(storage.WriteNewStream(top, u"Square", &square));
    const BYTE group[] = {0x06, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x41};
    zSharedMemory empty(const_cast<BYTE*>(group), sizeof group);
    ASSERT_TRUE(storage.WriteNewStream(top, u"Group", &empty));
}

std::vector<BYTE> BytesOf(zSharedMemory* memory)
{
    std::vector<BYTE> out;
    if (!memory) return out;
    out.resize((size_t)memory->GetLength());
    memory->Seek(0, 0);
    if (!out.empty()) memory->Read(out.data(), (unsigned)out.size());
    return out;
}

void PutOnClipboard(HWND owner, const std::vector<std::pair<UINT, std::vector<BYTE>>>& formats)
{
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    for (const auto& f : formats)
    {
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, f.second.size());
        std::memcpy(::GlobalLock(block), f.second.data(), f.second.size());
        ::GlobalUnlock(block);
        ::SetClipboardData(f.first, block);
    }
    ::CloseClipboard();
}
} // namespace

// Resting on an item opens its preview after 600 ms, moving on to another after 200 ms; a folder
// and the selected item's label never preview, its icon does; leaving the items hides the tip.
TEST_F(ResTree, APreviewOpensWhenTheMouseRestsOnAnItem)
{
    TipApp app;
    const std::string lib = Lib("Res1.sds", u"Lib");
    StoreItems(lib, SquareBlock(2000));
    List({lib});
    Create();
    // Pictures before the names, as the resource window gives them.
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 12, 0));
    tree.SetImageList(&images, TVSIL_NORMAL);
    HTREEITEM library = Library();
    HTREEITEM folder = tree.FindChild(library, u"Box");
    HTREEITEM square = tree.FindChild(library, u"Square");
    HTREEITEM group = tree.FindChild(library, u"Group");
    ASSERT_TRUE(folder && square && group);
    EXPECT_EQ(tree.GetItemKind(square), 4);
    EXPECT_EQ(tree.GetItemKind(group), 6);
    {
        std::unique_ptr<zSharedMemory> stored(tree.ReadItemData(square));
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(BytesOf(stored.get()), SquareBlock(2000));
    }
    tree.SelectItem(library);
    session.PumpUntilIdle();
    auto label = [&](HTREEITEM item) {
        RECT r{};
        tree.GetItemRect(item, &r, TRUE);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    auto icon = [&](HTREEITEM item) {
        RECT r{};
        tree.GetItemRect(item, &r, TRUE);
        return POINT{r.left - 8, (r.top + r.bottom) / 2};
    };
    auto showing = [&](HTREEITEM item) {
        epWndResTip* tip = tree.GetTip();
        return tip && tip->GetSafeHwnd() && tip->IsWindowVisible() && tip->shown == item;
    };

    session.MoveTo(tree.GetSafeHwnd(), label(folder));
    session.Advance(1000);
    EXPECT_FALSE(showing(folder)) << "a folder shows no preview";

    session.MoveTo(tree.GetSafeHwnd(), label(square));
    session.Advance(599);
    EXPECT_FALSE(showing(square));
    session.Advance(1);
    ASSERT_TRUE(showing(square));
    EXPECT_EQ(tree.GetTip()->kind, 4);
    const ui::Image shot = session.Snapshot(tree.GetTip()->GetSafeHwnd());
    RECT client;
    tree.GetTip()->GetClientRect(&client);
    EXPECT_GT(shot.InkApart(client, 120), 20) << "the square and its size are drawn";
    std::filesystem::create_directories(testsupport::OutputDir() + "/panes");
    shot.SavePng(testsupport::OutputDir() + "/panes/restip.png");
    // 100 ms after it is placed the tip fades in over what lies beneath it.
    session.Advance(100);
    EXPECT_EQ(tree.GetTip()->lastSteps, epWndResTip::FadeSteps(TRUE));

    session.MoveTo(tree.GetSafeHwnd(), label(group));
    session.Advance(199);
    EXPECT_TRUE(showing(square));
    session.Advance(1);
    EXPECT_TRUE(showing(group));
    EXPECT_EQ(tree.GetTip()->kind, 6);

    // Below the items: nothing qualifies, the tip goes after its 100 ms.
    session.MoveTo(tree.GetSafeHwnd(), POINT{5, 370});
    session.Advance(100);
    EXPECT_FALSE(tree.GetTip()->IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);

    tree.SelectItem(square);
    session.PumpUntilIdle();
    session.MoveTo(tree.GetSafeHwnd(), label(square));
    session.Advance(1000);
    EXPECT_FALSE(showing(square)) << "the selected item's label is left for renaming";
    session.MoveTo(tree.GetSafeHwnd(), icon(square));
    session.Advance(600);
    EXPECT_TRUE(showing(square));
    EXPECT_EQ(::GetCapture(), tree.GetSafeHwnd()) << "the preview holds the mouse for the tree";
    session.MoveTo(tree.GetSafeHwnd(), POINT{5, 370});
    session.Advance(100);

    // A capture the tree took for itself (a press, a drag) is not the preview's to release.
    tree.SetCapture();
    tree.HideTip();
    EXPECT_EQ(::GetCapture(), tree.GetSafeHwnd());
    ::ReleaseCapture();
}

// Damaged or refused item bytes give no preview and never a crash.
TEST_F(ResTree, ThePreviewOfDamagedBytesIsNotShown)
{
    TipApp app;
    epWndResTip tip(nullptr);
    const std::vector<BYTE> good = SquareBlock(2000);
    std::vector<std::vector<BYTE>> cases = {
        {}, {0x44}, {0x44, 0x37, 0x08}, std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2),
        {0x06, 0x37, 0x08, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0x7F}, {0x45, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}};
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        zSharedMemory memory(cases[i].empty() ? nullptr : cases[i].data(), (unsigned)cases[i].size());
        EXPECT_FALSE(tip.LoadItem(&memory));
    }
    zSharedMemory memory(const_cast<BYTE*>(good.data()), (unsigned)good.size());
    EXPECT_TRUE(tip.LoadItem(&memory));
    const SIZE size = tip.GetTipSize();
    EXPECT_GE(size.cx, zPixel(100));
    EXPECT_GT(size.cy, 0);
    // A text item previews as a small document.
    {
        epSymbolList texts;
        auto* text = new epSbText;
        auto* line = new esEQLine;
        line->InitText(zwstr(u"E=mc"), &texts.sheet);
        text->SetLine(line);
        text->LayoutLine(&texts.sheet);
        texts.InsertAt(text, -1);
        zSharedMemory item(texts.MakeSymbolData(text));
        EXPECT_TRUE(tip.LoadItem(&item));
        EXPECT_EQ(tip.kind, 5);
        EXPECT_NE(tip.miniDoc, nullptr);
        const SIZE page = tip.GetTipSize();
        EXPECT_GE(page.cx, zPixel(40));
        EXPECT_GE(page.cy, zPixel(40));
    }
    // Beside an item in the left half: to its right; near the bottom: ending 5 pixels above it.
    const RECT work{0, 0, 1920, 1040};
    const POINT left = epWndResTip::PlaceBeside(RECT{100, 1000, 160, 1016}, SIZE{200, 100}, work);
    EXPECT_EQ(left.x, 100 + zPixel(50));
    EXPECT_EQ(left.y, 1040 - 100 - zPixel(5));
    const POINT right = epWndResTip::PlaceBeside(RECT{1500, 100, 1560, 116}, SIZE{200, 100}, work);
    EXPECT_EQ(right.x, 1500 - 200 - zPixel(20));
    EXPECT_EQ(right.y, 116);
    EXPECT_EQ(epWndResTip::ZoomFor(130000, 30000), 42);
    EXPECT_EQ(epWndResTip::ZoomFor(30000, 60000), 42);
    EXPECT_EQ(epWndResTip::ZoomFor(1000, 1000), 85);
}

// Replace: offered for a drawing while "YRK Graphics" alone is on the clipboard, for a text item
// while "YRK Text" is; the dialog compares, OK writes the clipboard's bytes, Cancel nothing.
TEST_F(ResTree, ReplacingAnItemFromTheClipboardAsksFirst)
{
    TipApp app;
    const std::string lib = Lib("Res1.sds", u"Lib");
    const std::vector<BYTE> small = SquareBlock(2000);
    StoreItems(lib, small);
    List({lib});
    Create();
    HTREEITEM library = Library();
    HTREEITEM square = tree.FindChild(library, u"Square");
    HTREEITEM group = tree.FindChild(library, u"Group");
    ASSERT_TRUE(square && group);
    esSetting::YGK_Grap = ::RegisterClipboardFormatW(u"YRK Graphics");
    esSetting::YGK_Text = ::RegisterClipboardFormatW(u"YRK Text");
    const std::vector<BYTE> big = SquareBlock(5000);
    const std::vector<BYTE> text{0x45, 0x37, 0x08, 0x00, 0x02};

    const struct
    {
        bool graphics, text;
        HTREEITEM* item;
        bool offered;
    } cases[] = {{true, false, &square, true},  {true, true, &square, false}, {false, true, &square, false},
                 {false, false, &square, false}, {true, false, &group, false}, {true, true, &library, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.graphics << c.text << tree.GetItemKind(*c.item));
        std::vector<std::pair<UINT, std::vector<BYTE>>> formats;
        if (c.graphics) formats.push_back({esSetting::YGK_Grap, big});
        if (c.text) formats.push_back({esSetting::YGK_Text, text});
        PutOnClipboard(host.GetSafeHwnd(), formats);
        tree.SelectItem(*c.item);
        EXPECT_EQ(tree.IsCommandEnabled(EP_ID_RES_REPLACE) != 0, c.offered);
    }

    PutOnClipboard(host.GetSafeHwnd(), {{esSetting::YGK_Grap, big}});
    tree.SelectItem(square);
    bool symbolMode = false;
    session.OnModal(IDD_SYMBOLRESET, [&](HWND d) {
        auto* dialog = dynamic_cast<epDlgSymbolReset*>(CWnd::FromHandle(d));
        symbolMode = dialog && dialog->IsSymbolMode() && dialog->currentList && dialog->newList;
        session.Click(IDCANCEL);
    });
    tree.SendMessage(WM_COMMAND, EP_ID_RES_REPLACE, 0);
    session.ExpectModalsDone();
    EXPECT_TRUE(symbolMode) << "a drawing is compared with the drawing";
    std::unique_ptr<zSharedMemory> kept(tree.ReadItemData(square));
    EXPECT_EQ(BytesOf(kept.get()), small);

    session.OnModal(IDD_SYMBOLRESET, [&](HWND) { session.Click(IDOK); });
    tree.SendMessage(WM_COMMAND, EP_ID_RES_REPLACE, 0);
    session.ExpectModalsDone();
    std::unique_ptr<zSharedMemory> replaced(tree.ReadItemData(square));
    EXPECT_EQ(BytesOf(replaced.get()), big);
    EXPECT_EQ(tree.ReadItemData(library), nullptr) << "a library has no stored bytes of its own";

    // A text item takes the clipboard's text even beside a drawing, compared as documents.
    {
        epStorage storage(zwstr(U16(lib).c_str()));
        storage.SetAccessMode(STGM_READWRITE);
        zSharedMemory words(const_cast<BYTE*>(text.data()), (unsigned)text.size());
        ASSERT_TRUE(storage.WriteNewStream(storage.OpenPath(u"\\Lib\\"), u"Words", &words));
    }
    HTREEITEM words = tree.InsertChildItem(library, 5, u"Words", FALSE);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(tree.GetItemKind(words), 5);
    const std::vector<BYTE> newText{0x45, 0x37, 0x08, 0x00, 0x02, 0x01};
    PutOnClipboard(host.GetSafeHwnd(), {{esSetting::YGK_Grap, big}, {esSetting::YGK_Text, newText}});
    tree.SelectItem(words);
    EXPECT_TRUE(tree.IsCommandEnabled(EP_ID_RES_REPLACE));
    symbolMode = true;
    session.OnModal(IDD_SYMBOLRESET, [&](HWND d) {
        auto* dialog = dynamic_cast<epDlgSymbolReset*>(CWnd::FromHandle(d));
        symbolMode = !dialog || dialog->IsSymbolMode();
        session.Click(IDOK);
    });
    tree.SendMessage(WM_COMMAND, EP_ID_RES_REPLACE, 0);
    session.ExpectModalsDone();
    EXPECT_FALSE(symbolMode);
    std::unique_ptr<zSharedMemory> nowText(tree.ReadItemData(tree.FindChild(library, u"Words")));
    EXPECT_EQ(BytesOf(nowText.get()), newText);
}

// The tree's own vertical bar shows once its rows do not fit; its cover lies exactly over it,
// painted in the visual manager's colours, lights the part under the pointer (first arrow, thumb,
// none once the pointer has left), and lets a click through to the bar, which scrolls the rows.
TEST_F(ResTree, TheScrollBarCoverLiesOverTheBarLightsItsPartsAndLetsClicksThrough)
{
    Create();
    // Whole inside the host's client area, so that every part of the bar can be clicked.
    tree.MoveWindow(0, 0, 280, 300);
    std::vector<HTREEITEM> rows;
    for (int i = 0; i < 60; ++i) rows.push_back(tree.InsertItem(u"item", 0, 0, TVI_ROOT, TVI_LAST));
    for (int i = 0; i < 2; ++i)
    {
        tree.UpdateWindow();
        session.PumpUntilIdle();
    }
    ASSERT_TRUE(tree.GetStyle() & WS_VSCROLL);
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(::GetScrollBarInfo(tree.GetSafeHwnd(), OBJID_VSCROLL, &bar));
    ASSERT_NE(tree.vScrollOverlay.GetSafeHwnd(), nullptr);
    CRect cover;
    tree.vScrollOverlay.GetWindowRect(&cover);
    EXPECT_EQ(CRect(bar.rcScrollBar), cover) << "the cover does not lie over the bar";
    CRect none;
    tree.hScrollOverlay.GetWindowRect(&none);
    EXPECT_TRUE(none.IsRectEmpty()) << "no horizontal bar, nothing to cover";

    const int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
    const ui::Image shot = session.Snapshot(host.GetSafeHwnd());
    CRect outer;
    host.GetWindowRect(&outer);
    const int trackY = (bar.rcScrollBar.top + bar.xyThumbBottom + bar.rcScrollBar.bottom - bar.dxyLineButton) / 2;
    const COLORREF face = xVisualManager::GetInstance()->GetColor(13);
    const DWORD p = shot.Pixel(x - outer.left, trackY - outer.top);
    EXPECT_EQ(RGB((p >> 16) & 255, (p >> 8) & 255, p & 255), face) << "the bar is not painted by the visual manager";

    const struct
    {
        const char* where;
        POINT at;
        int hot;
    } moves[] = {
        {"the first arrow", {x, bar.rcScrollBar.top + bar.dxyLineButton / 2}, 0},
        {"the thumb", {x, bar.rcScrollBar.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2}, 5},
        {"off the tree", {outer.right - 5, outer.bottom - 5}, -1},
    };
    for (const auto& move : moves)
    {
        PlatformInjectMouse(WM_MOUSEMOVE, move.at, 0);
        session.PumpUntilIdle();
        EXPECT_EQ(move.hot, tree.vScrollOverlay.GetHotPart()) << move.where;
    }

    const POINT down{x, bar.rcScrollBar.bottom - bar.dxyLineButton / 2};
    PlatformInjectMouse(WM_LBUTTONDOWN, down, 0);
    session.PumpUntilIdle();
    PlatformInjectMouse(WM_LBUTTONUP, down, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(rows[1], tree.GetFirstVisibleItem()) << "the click on the cover's arrow did not scroll the rows";
}

// ---------------------------------------------------------------- transfers

namespace
{
// Two libraries under "Mine": the first with the folder "Box" (holding "Inner"), a drawing and a
// group; the second empty; a third, read-only file under "Mine" too.
struct Transfer
{
    HTREEITEM root = nullptr, lib1 = nullptr, lib2 = nullptr, fixedLib = nullptr, system = nullptr;
    HTREEITEM box = nullptr, inner = nullptr, square = nullptr;
};

void AddInner(const std::string& lib)
{
    epStorage storage(zwstr(U16(lib).c_str()));
    storage.SetAccessMode(STGM_READWRITE);
    IStorage* box = storage.OpenPath(u"\\Lib\\Box\\");
    ASSERT_NE(box, nullptr);
    IStorage* inner = nullptr;
    ASSERT_TRUE(SUCCEEDED(box->CreateStorage(u"Inner", STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, 0, &inner)));
    inner->Release();
}

DROPEFFECT DragOver(epResTreeCtrl& tree, HTREEITEM item)
{
    CRect rect;
    tree.GetItemRect(item, &rect, TRUE);
    return tree.DragOverAt(rect.CenterPoint());
}

LRESULT Drop(epResTreeCtrl& tree, COleDataObject* data = nullptr)
{
    epOleDropInfo info{data, 0, DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, CPoint(0, 0)};
    return tree.SendMessage(EP_WM_DROPEX, (WPARAM)&info, 0);
}

void RegisterFormats()
{
    esSetting::YGK_Grap = ::RegisterClipboardFormatW(u"YRK Graphics");
    esSetting::YGK_Text = ::RegisterClipboardFormatW(u"YRK Text");
    esSetting::YGK_Symbols = ::RegisterClipboardFormatW(u"YRK Symbols");
    esSetting::YGK_Folder = ::RegisterClipboardFormatW(u"YRK Fload");
}
} // namespace

struct ResTransfer : ResTree
{
    TipApp app;
    Transfer t;
    std::string lib1, lib2, fixed;
    std::vector<BYTE> square = SquareBlock(2000);

    void Build()
    {
        RegisterFormats();
        texts.texts[2011] = u"Item";
        texts.texts[2533] = u"Missing %s";
        lib1 = Lib("Res1.sds", u"Lib");
        StoreItems(lib1, square);
        AddInner(lib1);
        lib2 = Lib("Res2.sds", u"Other");
        fixed = Lib("Res3.sds", u"Fixed");
        List({lib1, lib2, fixed});
        ::chmod(fixed.c_str(), 0444);
        Create();
        t.root = tree.GetRootItem();
        t.system = tree.GetNextSiblingItem(t.root);
        tree.Expand(t.root, TVE_EXPAND);
        t.lib1 = tree.GetChildItem(t.root);
        t.lib2 = tree.GetNextSiblingItem(t.lib1);
        t.fixedLib = tree.GetNextSiblingItem(t.lib2);
        tree.Expand(t.lib1, TVE_EXPAND);
        t.box = tree.FindChild(t.lib1, u"Box");
        tree.Expand(t.box, TVE_EXPAND);
        t.inner = tree.FindChild(t.box, u"Inner");
        t.square = tree.FindChild(t.lib1, u"Square");
        ASSERT_TRUE(t.lib2 && t.fixedLib && t.box && t.inner && t.square && t.system);
    }
    void TearDown() override
    {
        if (!fixed.empty()) ::chmod(fixed.c_str(), 0644);
        ResTree::TearDown();
    }
};

// Which pairs a drag may join and how: refused onto read-only targets, the source itself, its
// own subtree and (for libraries) its parent; copy only from read-only files or within a folder.
TEST_F(ResTransfer, TheDropRuleRefusesCopiesOrMovesByTheTable)
{
    Build();
    HTREEITEM none = nullptr;
    const struct
    {
        HTREEITEM* source;
        HTREEITEM* target;
        int rule;
    } cases[] = {
        {&t.square, &t.box, 2},      {&t.square, &t.lib2, 2},      {&t.square, &t.lib1, 1},
        {&t.square, &t.square, 0},   {&t.square, &t.fixedLib, 0},  {&t.square, &t.root, 0},
        {&t.box, &t.inner, 0},       {&t.box, &t.lib2, 2},         {&t.box, &t.lib1, 1},
        {&t.lib1, &t.root, 0},       {&t.lib1, &t.system, 0},      {&t.lib1, &t.box, 0},
        {&t.root, &t.lib1, 0},       {&none, &t.lib2, 0},          {&t.lib2, &none, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << U8(T(*c.source ? *c.source : t.root)) << " -> " << c.rule);
        EXPECT_EQ(tree.GetDropRule(*c.source, *c.target), c.rule);
    }
    // A folder of a read-only file copies only.
    tree.Expand(t.fixedLib, TVE_EXPAND);
    ::chmod(fixed.c_str(), 0644);
    HTREEITEM fixedFolder = nullptr;
    {
        tree.SelectItem(t.fixedLib);
        tree.SendMessage(WM_COMMAND, EP_ID_RES_NEWFOLDER);
        EndEdit();
        fixedFolder = tree.GetChildItem(t.fixedLib);
    }
    ::chmod(fixed.c_str(), 0444);
    ASSERT_NE(fixedFolder, nullptr);
    EXPECT_EQ(tree.GetDropRule(fixedFolder, t.lib2), 1);
}

// Dropping an item onto its own folder offers copy and stores a copy named "(1)"; a folder of a
// read-only library copied into another library leaves the source in place.
TEST_F(ResTransfer, DroppingOntoTheOwnFolderCopiesUnderANewName)
{
    Build();
    tree.dragMode = 1;
    tree.dragSource = t.square;
    EXPECT_EQ(DragOver(tree, t.lib1), (DROPEFFECT)1);
    EXPECT_EQ(Drop(tree), 1);
    EXPECT_NE(tree.FindChild(t.lib1, u"Square(1)"), nullptr);
    EXPECT_NE(tree.FindChild(t.lib1, u"Square"), nullptr);
    EXPECT_NE(Elements(lib1).find(u"Square(1)"), std::u16string::npos);

    // A move into another library takes the item out of its file.
    tree.dragMode = 1;
    tree.dragSource = tree.FindChild(t.lib1, u"Square(1)");
    tree.dropItem = nullptr;
    EXPECT_EQ(DragOver(tree, t.lib2), (DROPEFFECT)2);
    EXPECT_EQ(Drop(tree), 1);
    EXPECT_EQ(tree.FindChild(t.lib1, u"Square(1)"), nullptr);
    EXPECT_EQ(Elements(lib1).find(u"Square(1)"), std::u16string::npos);
    tree.Expand(t.lib2, TVE_EXPAND);
    EXPECT_NE(tree.FindChild(t.lib2, u"Square(1)"), nullptr);

    // A folder onto its own sub-folder is refused and changes nothing.
    tree.dragMode = 1;
    tree.dragSource = t.box;
    tree.dropItem = nullptr;
    EXPECT_EQ(DragOver(tree, t.inner), (DROPEFFECT)0);
    EXPECT_EQ(Drop(tree), 0);
    EXPECT_NE(tree.FindChild(t.lib1, u"Box"), nullptr);
    tree.dragMode = 0;
}

// A drop with the right button opens the tree's menu at the target, which first offers to move
// or copy the dragged item there; Move Here then moves it.
TEST_F(ResTransfer, ARightButtonDropOffersMoveAndCopyHere)
{
    Build();
    for (UINT id : {EP_ID_RES_DROPCOPY, EP_ID_RES_DROPMOVE})
        if (!xBtnInfoList::Find(id)) xBtnInfoList::AddInfo(new xBtnInfo(id, (WORD)(9139 + id - EP_ID_RES_DROPCOPY)));
    tree.dragMode = 2;
    tree.dragSource = t.square;
    tree.dropItem = nullptr;
    EXPECT_EQ(DragOver(tree, t.lib2), (DROPEFFECT)2);
    EXPECT_EQ(Drop(tree), 1);
    tree.dragMode = 0;
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    ASSERT_NE(menu, nullptr) << "no menu after the right-button drop";
    ASSERT_NE(menu->GetPanel(), nullptr);
    EXPECT_NE(menu->GetPanel()->FindButton(EP_ID_RES_DROPMOVE), nullptr);
    EXPECT_NE(menu->GetPanel()->FindButton(EP_ID_RES_DROPCOPY), nullptr);
    const std::vector<UINT> entries = tree.GetContextCommands(TRUE);
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(std::vector<UINT>(entries.begin(), entries.begin() + 3),
              (std::vector<UINT>{EP_ID_RES_DROPMOVE, EP_ID_RES_DROPCOPY, 0}));
    EXPECT_TRUE(tree.IsCommandEnabled(EP_ID_RES_DROPMOVE));
    menu->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();
    tree.SendMessage(WM_COMMAND, EP_ID_RES_DROPMOVE);
    EXPECT_EQ(tree.FindChild(t.lib1, u"Square"), nullptr);
    tree.Expand(t.lib2, TVE_EXPAND);
    EXPECT_NE(tree.FindChild(t.lib2, u"Square"), nullptr);
    // An ordinary menu does not offer them.
    EXPECT_EQ(tree.GetContextCommands()[0] == EP_ID_RES_DROPMOVE, false);
}

// Copying a library puts CF_HDROP with its path and the copy effect on the clipboard; a root
// whose second file is missing reports it and leaves the clipboard as it was.
TEST_F(ResTransfer, CopyingLibrariesPutsTheirFilesOnTheClipboard)
{
    Build();
    tree.SelectItem(t.lib1);
    tree.SendMessage(WM_COMMAND, EP_ID_RES_COPY);
    ASSERT_TRUE(::OpenClipboard(host.GetSafeHwnd()));
    HANDLE drop = ::GetClipboardData(CF_HDROP);
    ASSERT_NE(drop, nullptr);
    const std::u16string path = U16(lib1);
    ASSERT_EQ(::GlobalSize(drop), path.size() * 2 + 2 + 28);
    const BYTE* bytes = static_cast<const BYTE*>(::GlobalLock(drop));
    EXPECT_EQ(bytes[0], 20);
    EXPECT_EQ(bytes[16], 1);
    std::vector<zwstr> files;
    EXPECT_TRUE(epReadDropFiles(bytes, ::GlobalSize(drop), files));
    ::GlobalUnlock(drop);
    HANDLE effect = ::GetClipboardData(::RegisterClipboardFormatW(u"Preferred DropEffect"));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(*static_cast<const BYTE*>(::GlobalLock(effect)), DROPEFFECT_COPY);
    ::GlobalUnlock(effect);
    ::CloseClipboard();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(std::u16string(files[0].GetString()), std::u16string(tree.GetLibraryEntry(t.lib1)->path.GetString()));

    PutOnClipboard(host.GetSafeHwnd(), {{esSetting::YGK_Text, {1, 2, 3}}});
    ::unlink(lib2.c_str());
    tree.SelectItem(t.root);
    dialogs.shown.clear();
    tree.SendMessage(WM_COMMAND, EP_ID_RES_COPY);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.rfind(u"Missing ", 0), 0u);
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_HDROP));
    EXPECT_TRUE(::IsClipboardFormatAvailable(esSetting::YGK_Text));
}

// An item copied and pasted into a folder is stored again under its format; a block without a
// name takes string 2011 made unique.
TEST_F(ResTransfer, CopiedItemsPasteIntoFoldersUnderTheDefaultName)
{
    Build();
    tree.SelectItem(nullptr);
    EXPECT_FALSE(tree.IsCommandEnabled(EP_ID_RES_COPY)) << "Copy is offered with nothing to copy";
    tree.SelectItem(t.square);
    EXPECT_TRUE(tree.IsCommandEnabled(EP_ID_RES_COPY));
    tree.SendMessage(WM_COMMAND, EP_ID_RES_COPY);
    EXPECT_TRUE(::IsClipboardFormatAvailable(esSetting::YGK_Grap));
    tree.SelectItem(t.box);
    EXPECT_TRUE(tree.IsCommandEnabled(EP_ID_RES_PASTE));
    tree.SendMessage(WM_COMMAND, EP_ID_RES_PASTE);
    // The new item is selected; the second paste goes into the folder again.
    tree.SelectItem(t.box);
    tree.SendMessage(WM_COMMAND, EP_ID_RES_PASTE);
    EXPECT_EQ(Children(t.box), u"Inner Item Item(1) ");
    std::unique_ptr<zSharedMemory> stored(tree.ReadItemData(tree.FindChild(t.box, u"Item(1)")));
    EXPECT_EQ(BytesOf(stored.get()), square);
    // Not into a read-only file, not onto an item.
    tree.SelectItem(t.fixedLib);
    EXPECT_FALSE(tree.IsCommandEnabled(EP_ID_RES_PASTE));
    tree.SelectItem(t.square);
    EXPECT_FALSE(tree.IsCommandEnabled(EP_ID_RES_PASTE));
}

// Damaged blocks pasted or dropped store nothing: short blocks, refused versions, kinds 0 to 3
// and drawings or groups the symbol reader cannot take.
TEST_F(ResTransfer, DamagedBlocksStoreNothing)
{
    Build();
    std::vector<BYTE> cut(square.begin(), square.begin() + (long)square.size() / 2);
    std::vector<BYTE> future = square;
    future[1] = 0xFF; // a revision from far ahead
    const std::vector<std::vector<BYTE>> blocks = {
        {}, {4}, {4, 0x37, 8}, {2, 0x37, 0x08, 0x00, 0x02}, cut, future,
        {0x06, 0x37, 0x08, 0x00, 0x02, 0xFF, 0xFF, 0x04, 0x00, 0x41},
        {21, 0x37, 0x08, 0x00, 0x02, 1, 2, 3},
        {37, 0x37, 0x08, 0x00, 0x02, 0xFF},
    };
    const std::u16string before = Elements(lib1);
    for (const auto& b : blocks)
    {
        SCOPED_TRACE(testing::Message() << b.size());
        std::vector<BYTE> copy = b;
        zSharedMemory memory(256u);
        if (!copy.empty()) memory.Write(copy.data(), (unsigned)copy.size());
        EXPECT_FALSE(tree.StoreData(zwstr(), t.box, &memory, FALSE));
    }
    EXPECT_EQ(Children(t.box), u"Inner ");
    EXPECT_EQ(Elements(lib1), before);
}

// CF_HDROP blocks from other programs: only a wide list that starts inside the block and whose
// every name ends within it is read.
TEST(ResDropFiles, DamagedBlocksGiveNoNames)
{
    const std::vector<BYTE> good = epMakeDropFiles(u"/a\0/bc\0", 7);
    ASSERT_EQ(good.size(), 7u * 2 + 28);
    std::vector<zwstr> files;
    ASSERT_TRUE(epReadDropFiles(good.data(), good.size(), files));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(std::u16string(files[1].GetString()), u"/bc");

    auto with = [&](size_t at, BYTE v) {
        std::vector<BYTE> b = good;
        b[at] = v;
        return b;
    };
    // The names end, but the closing empty name lies beyond the block.
    std::vector<BYTE> unterminated(good.begin(), good.end() - 8);
    std::vector<BYTE> many(20 + (kMaxDropFiles + 1) * 4 + 2, 0);
    many[0] = 20;
    many[16] = 1;
    for (int i = 0; i <= kMaxDropFiles; ++i) many[20 + (size_t)i * 4] = 'x';
    const std::vector<std::vector<BYTE>> damaged = {
        {}, std::vector<BYTE>(19, 0), with(0, 200), with(0, 4), with(16, 0), unterminated,
        std::vector<BYTE>(good.begin(), good.begin() + 21), many,
    };
    for (const auto& b : damaged)
    {
        SCOPED_TRACE(testing::Message() << b.size());
        files.assign(1, zwstr(u"kept?"));
        EXPECT_FALSE(epReadDropFiles(b.data(), b.size(), files));
        EXPECT_TRUE(files.empty());
    }
}

// During a drag the tree scrolls when the pointer is near its edges (a tree 20 pixels high on
// every move) and opens an item after the third tick of the timer, once per item.
TEST_F(ResTransfer, DragOverScrollsAndExpandsAfterTheThirdTick)
{
    Build();
    tree.Expand(t.box, TVE_COLLAPSE);
    tree.dragMode = 1;
    tree.dragSource = t.square;
    epResTreeCtrl::lastExpanded = nullptr;
    DragOver(tree, t.box);
    for (int tick = 0; tick < 2; ++tick)
    {
        tree.OnDwellTick();
        EXPECT_FALSE(tree.GetItemState(t.box, TVIS_EXPANDED) & TVIS_EXPANDED) << tick;
    }
    tree.OnDwellTick();
    EXPECT_TRUE(tree.GetItemState(t.box, TVIS_EXPANDED) & TVIS_EXPANDED);
    // Once per item: closed again, it stays closed in the next drag.
    tree.Expand(t.box, TVE_COLLAPSE);
    tree.dropItem = nullptr;
    DragOver(tree, t.box);
    for (int tick = 0; tick < 4; ++tick) tree.OnDwellTick();
    EXPECT_FALSE(tree.GetItemState(t.box, TVIS_EXPANDED) & TVIS_EXPANDED);

    // A low tree: every drag-over scrolls up.
    tree.SetWindowPos(nullptr, 0, 0, 280, 20, SWP_NOZORDER | SWP_NOMOVE);
    for (int i = 0; i < 6; ++i) tree.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    const int top = tree.GetScrollPos(SB_VERT);
    ASSERT_GT(top, 0);
    for (int i = 0; i < 3; ++i) tree.DragOverAt(CPoint(40, 15));
    EXPECT_EQ(tree.GetScrollPos(SB_VERT), std::max(0, top - 3));
    tree.dragMode = 0;
}

// The properties of a library show its file's size; ticking "Read only" and changing the title
// in one OK sets the attribute, refuses the title with message 2534 and keeps the dialog open.
TEST_F(ResTransfer, PropertiesShowTheFileSizeAndRefuseARenameOfAReadOnlyFile)
{
    Build();
    texts.texts[2534] = u"Read only";
    tree.SelectItem(t.lib2);
    EXPECT_TRUE(tree.IsCommandEnabled(EP_ID_RES_PROPERTIES));
    struct stat st;
    ASSERT_EQ(::stat(lib2.c_str(), &st), 0);
    session.OnModal(IDD_TREEPROP, [&](HWND dialog) {
        EXPECT_EQ(session.Edit(IDC_TREEPROP_TITLE).Text(), u"Other");
        WCHAR sizeText[64] = {};
        ::GetWindowTextW(::GetDlgItem(dialog, IDC_TREEPROP_SIZE), sizeText, 64);
        EXPECT_EQ(std::u16string(sizeText), std::u16string(epDlgTreeProp::FormatSize((int)st.st_size).GetString()));
        // Library paths are kept upper-case.
        EXPECT_EQ(session.Edit(IDC_TREEPROP_FILENAME).Text(), u"RES2.SDS");
        const ui::Image shot = session.Snapshot(dialog);
        shot.SavePng(testsupport::DialogPicture("item-properties.png"));
        session.Click(IDC_TREEPROP_READONLY);
        session.Edit(IDC_TREEPROP_TITLE).Type(u"Renamed");
        dialogs.shown.clear();
        session.Click(IDOK);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, u"Read only");
        EXPECT_TRUE(::IsWindow(dialog));
        EXPECT_EQ(session.Edit(IDC_TREEPROP_TITLE).Text(), u"Other");
        session.Click(IDCANCEL);
    });
    tree.SendMessage(WM_COMMAND, EP_ID_RES_PROPERTIES);
    session.ExpectModalsDone();
    ASSERT_EQ(::stat(lib2.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(T(t.lib2), u"Other");
    ::chmod(lib2.c_str(), 0644);
}

// ---------------------------------------------------------------- the symbol tool box

namespace
{
class ToolHost : public CWnd
{
public:
    ToolHost() { CreateEx(0, AfxRegisterWndClass(0), u"tools", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 260, 460), nullptr, 0); }
    ~ToolHost() override { DestroyWindow(); }
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

bool TbEmptyRect(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}
} // namespace

struct ToolBox : ResTransfer
{
    ToolHost toolHost;
    epWndToolBox box;
    epResItemRef refs[3];

    void Groups(int symbols)
    {
        Build();
        const BYTE group[] = {0x06, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x41};
        {
            epStorage storage(zwstr(U16(lib1).c_str()));
            storage.SetAccessMode(STGM_READWRITE);
            IStorage* top = storage.OpenPath(u"\\Lib\\");
            ASSERT_NE(top, nullptr);
            for (const char16_t* name : {u"G2", u"G3"})
            {
                zSharedMemory empty(const_cast<BYTE*>(group), sizeof group);
                ASSERT_TRUE(storage.WriteNewStream(top, name, &empty));
            }
        }
        epSymbolList list;
        list.filePath = zwstr(U16(lib1).c_str());
        list.folderPath = u"\\Lib\\";
        list.streamName = u"G2";
        list.Load();
        ASSERT_FALSE(list.unavailable);
        for (int i = 0; i < symbols; ++i)
        {
            std::unique_ptr<epSymbolList> one(epSymbolList::FromBytes(square.data(), square.size()));
            ASSERT_TRUE(one && one->first);
            HGLOBAL block = one->MakeSymbolData(one->first);
            list.InsertAt(list.ReadSymbolData(block), -1);
            ::GlobalFree(block);
        }
        ASSERT_TRUE(list.Save());
        tree.DestroyWindow();
        Create();
        HTREEITEM library = Library();
        const char16_t* names[] = {u"Group", u"G2", u"G3"};
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(tree.GetItemRef(tree.FindChild(library, names[i]), refs[i]));
        ASSERT_TRUE(box.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 400),
                                 &toolHost, 101));
        for (const auto& r : refs) box.AddLibrary(r);
        box.SwitchGroup(box.groups.first->next);
        session.PumpUntilIdle();
        box.Refresh();
    }
    epSymbolGroup* G(int i)
    {
        epSymbolGroup* g = box.groups.first;
        while (i-- > 0 && g) g = g->next;
        return g;
    }
    POINT HeaderPoint(int i) { return POINT{40, (G(i)->header.top + G(i)->header.bottom) / 2}; }
    void TearDown() override
    {
        if (box.m_hWnd) box.DestroyWindow();
        ResTransfer::TearDown();
    }
};

// With three groups and the second current, the first two headers stand at the top and the
// third at the bottom; a click on the current header opens the last group, a click on another
// header opens that one. Each animated switch shows 15 frames.
TEST_F(ToolBox, HeadersStackAroundTheCurrentGroupAndClicksSwitch)
{
    Groups(3);
    const int h = box.GetHeaderHeight();
    ASSERT_EQ(box.groups.current, G(1));
    EXPECT_EQ(G(0)->header.top, 1);
    EXPECT_EQ(G(1)->header.top, 1 + h);
    EXPECT_EQ(G(2)->header.bottom, 399);
    EXPECT_FALSE(TbEmptyRect(box.groups.upArrow));

    session.Click(box.GetSafeHwnd(), HeaderPoint(1));
    EXPECT_EQ(box.groups.current, G(2));
    EXPECT_EQ(box.switchFrames, 15);
    box.SwitchGroup(G(1));
    session.Click(box.GetSafeHwnd(), HeaderPoint(2));
    EXPECT_EQ(box.groups.current, G(2));
    session.Click(box.GetSafeHwnd(), HeaderPoint(0));
    EXPECT_EQ(box.groups.current, G(0));

    // No scroll buttons in a pane of 50 pixels or less.
    box.SetWindowPos(nullptr, 0, 0, zPixel(50), 400, SWP_NOZORDER | SWP_NOMOVE);
    box.LayoutNow();
    EXPECT_TRUE(TbEmptyRect(box.groups.upArrow));
    EXPECT_TRUE(TbEmptyRect(box.groups.downArrow));
}

// A press on a symbol released within 250 ms picks it: the selection record and command 33481
// to the frame. Hovering over symbols and headers renders nothing again.
TEST_F(ToolBox, AQuickClickPicksAndHoveringRendersNothing)
{
    Groups(3);
    epSymbolList* list = G(1)->GetList();
    ASSERT_EQ(list->count, 3);
    epSbGrap* second = list->GetAt(1);
    RECT cell = second->cell;
    POINT at{box.groups.content.left + (cell.left + cell.right) / 2, box.groups.content.top + (cell.top + cell.bottom) / 2};
    const int renders = box.renders;
    session.MoveTo(box.GetSafeHwnd(), at);
    EXPECT_EQ(box.hotSymbol, second);
    session.MoveTo(box.GetSafeHwnd(), HeaderPoint(0));
    EXPECT_EQ(box.hotGroup, G(0));
    EXPECT_EQ(box.renders, renders);
    const ui::Image shot = session.Snapshot(toolHost.GetSafeHwnd());
    std::filesystem::create_directories(testsupport::OutputDir() + "/panes");
    shot.SavePng(testsupport::OutputDir() + "/panes/toolbox.png");
    EXPECT_GT(shot.InkApart(box.groups.content, 60), 3) << "the group's symbols are drawn";

    toolHost.commands.clear();
    box.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    box.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    Pump();
    EXPECT_EQ(epToolBoxSelection::symbol, second);
    EXPECT_EQ(epToolBoxSelection::groupIndex, 1);
    EXPECT_EQ(toolHost.commands, (std::vector<UINT>{33481}));

    // Held past 250 ms the press drags the symbol out, named in the drag source record.
    int draggedIndex = -1;
    session.OnModal([](HWND) { return true; },
                    [&](HWND) {
                        draggedIndex = epResDragSource::Current().index;
                        POINT screen = at;
                        ::ClientToScreen(box.GetSafeHwnd(), &screen);
                        // The release over the group itself: its own symbol is refused there.
                        PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
                    });
    box.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    session.ExpectModalsDone();
    EXPECT_EQ(draggedIndex, 1);
    EXPECT_EQ(epResDragSource::Current().index, -1) << "the record is cleared after the drag";
}

// The wheel scrolls the content's rows first and then the headers; a group refuses its own
// symbols as a drop and takes those of another group.
TEST_F(ToolBox, TheWheelScrollsRowsThenHeadersAndAGroupRefusesItsOwnSymbols)
{
    Groups(12);
    box.SetWindowPos(nullptr, 0, 0, 240, 200, SWP_NOZORDER | SWP_NOMOVE);
    box.Refresh();
    epSymbolGroup* g = box.groups.current;
    ASSERT_GT(g->maxRow, 0);
    for (int i = 0; i < g->maxRow; ++i)
    {
        box.Wheel(0);
        EXPECT_EQ(g->firstRow, i + 1);
        EXPECT_EQ(box.groups.headerScroll, 0);
    }
    box.Wheel(0);
    EXPECT_EQ(box.groups.headerScroll, 1);
    // Up: the rows come back first, then the headers.
    box.Wheel(1);
    EXPECT_EQ(box.groups.headerScroll, 1);
    EXPECT_EQ(g->firstRow, g->maxRow - 1);
    for (int i = 0; i < g->maxRow - 1; ++i) box.Wheel(1);
    EXPECT_EQ(g->firstRow, 0);
    EXPECT_EQ(box.groups.headerScroll, 1);
    box.Wheel(1);
    EXPECT_EQ(box.groups.headerScroll, 0);

    COleDataSource source;
    source.CacheGlobalData((CLIPFORMAT)esSetting::YGK_Grap, ::GlobalAlloc(GMEM_MOVEABLE, 4));
    COleDataObject data;
    data.PlatformAttachSource(&source);
    const CPoint inside((box.groups.content.left + box.groups.content.right) / 2, box.groups.content.top + 2);
    epResDragSource& record = epResDragSource::Current();
    record.file = g->filePath;
    record.folder = g->folderPath;
    record.name = g->caption;
    record.index = 0;
    EXPECT_EQ(box.DropEffectAt(&data, inside), DROPEFFECT_NONE);
    record.name = u"Group";
    EXPECT_EQ(box.DropEffectAt(&data, inside), DROPEFFECT_COPY);
    EXPECT_EQ(box.DropEffectAt(&data, CPoint(inside.x, box.groups.content.bottom + 40)), DROPEFFECT_NONE);
    epResDragSource::Clear(0);
}

namespace
{
// The pixels of the pane's last rendering.
std::vector<DWORD> RenderingOf(const epWndToolBox& box)
{
    DIBSECTION ds{};
    if (!box.cache || ::GetObjectW(box.cache->GetSafeHandle(), sizeof ds, &ds) != (int)sizeof ds || !ds.dsBm.bmBits)
        return {};
    const DWORD* bits = static_cast<const DWORD*>(ds.dsBm.bmBits);
    const int h = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
    return std::vector<DWORD>(bits, bits + (size_t)ds.dsBm.bmWidthBytes / 4 * h);
}
} // namespace

// A rendering copies the pictures the symbols left the last time they were drawn: it shows what
// drawing them again shows, for the selected one too, and a change of the view mode draws anew.
TEST_F(ToolBox, RenderingsFromKeptPicturesMatchDrawingTheSymbols)
{
    Groups(12);
    epSymbolList* list = box.groups.current->GetList();
    list->selected = nullptr;
    box.Refresh();
    const std::vector<DWORD> drawn = RenderingOf(box);
    ASSERT_FALSE(drawn.empty()) << "the rendering has no pixels to read";
    ASSERT_EQ(list->pictures.size(), (size_t)list->count) << "every symbol shown keeps its picture";
    box.Refresh();
    EXPECT_EQ(RenderingOf(box), drawn) << "the kept pictures differ from the drawing";

    // The selected symbol is drawn pressed; kept or drawn afresh it looks the same.
    list->selected = list->GetAt(4);
    box.Refresh();
    const std::vector<DWORD> selectedKept = RenderingOf(box);
    EXPECT_NE(selectedKept, drawn) << "the selection does not show";
    list->ForgetPictures();
    box.Refresh();
    EXPECT_EQ(RenderingOf(box), selectedKept);
    box.Refresh();
    EXPECT_EQ(RenderingOf(box), selectedKept);

    // Another mode forgets the pictures and lays the cells out again.
    list->SetViewMode(list->GetViewMode() == 2 ? 1 : 2);
    EXPECT_TRUE(list->pictures.empty());
    box.Refresh();
    EXPECT_NE(RenderingOf(box), selectedKept);
    const std::vector<DWORD> otherMode = RenderingOf(box);
    list->ForgetPictures();
    box.Refresh();
    EXPECT_EQ(RenderingOf(box), otherMode);
}

// A scroll button held down steps once at once and then repeats while it stays pressed; a click
// steps once. A symbol shows its cursor, a header the arrow.
TEST_F(ToolBox, ScrollButtonsRepeatWhileHeldAndTheCursorFollowsWhatIsUnderIt)
{
    Groups(40);
    epSymbolGroup* g = box.groups.current;
    ASSERT_GE(g->maxRow, 4);
    const RECT down = box.groups.downArrow;
    ASSERT_FALSE(TbEmptyRect(down));
    const POINT button{(down.left + down.right) / 2, (down.top + down.bottom) / 2};
    session.Click(box.GetSafeHwnd(), button);
    session.PumpUntilIdle();
    EXPECT_EQ(g->firstRow, 1) << "a click steps once";

    box.scrollSteps = 0;
    session.HeldDrag(box.GetSafeHwnd(), button, std::vector<POINT>(12, button));
    session.PumpUntilIdle();
    EXPECT_GT(box.scrollSteps, 1) << "the held button does not repeat";
    EXPECT_EQ(g->firstRow, std::min(g->maxRow, 1 + box.scrollSteps));
    EXPECT_NE(::GetCapture(), box.GetSafeHwnd());

    const auto cursorAt = [&](POINT p) {
        session.MoveTo(box.GetSafeHwnd(), p);
        box.SendMessage(WM_SETCURSOR, (WPARAM)box.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    };
    epSbGrap* symbol = g->GetList()->GetAt(g->firstRow * g->GetList()->columns);
    ASSERT_NE(symbol, nullptr);
    const RECT cell = symbol->cell;
    const int shift = g->firstRow * g->GetList()->rowPitch;
    const POINT onSymbol{box.groups.content.left + (cell.left + cell.right) / 2,
                         box.groups.content.top + (cell.top + cell.bottom) / 2 - shift};
    EXPECT_EQ(cursorAt(onSymbol), epLoadProgramCursor(epWndToolBox::kSymbolCursor));
    EXPECT_EQ(cursorAt(HeaderPoint(0)), ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_NE(epLoadProgramCursor(epWndToolBox::kSymbolCursor), epLoadProgramCursor(epWndToolBox::kHeaderDragCursor));
}

// A press on the free space, which shows the header-drag cursor, drags the headers: up by whole
// headers (half a header rounds up), never past the number of groups, and back down to none.
TEST_F(ToolBox, DraggingTheFreeSpaceScrollsTheHeaders)
{
    Groups(2);
    const int h = box.GetHeaderHeight();
    const POINT start{box.groups.content.left + 2, box.groups.content.bottom - 4};
    ASSERT_EQ(box.HitTest(start), &box) << "the point is not free space";
    session.MoveTo(box.GetSafeHwnd(), start);
    box.SendMessage(WM_SETCURSOR, (WPARAM)box.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), epLoadProgramCursor(epWndToolBox::kHeaderDragCursor));
    session.HeldDrag(box.GetSafeHwnd(), start, {POINT{start.x, start.y - h / 2 - 2}, POINT{start.x, start.y - h - h / 2 - 2}});
    session.PumpUntilIdle();
    EXPECT_EQ(box.groups.headerScroll, 2);
    EXPECT_EQ(box.pressed, nullptr);
    EXPECT_NE(::GetCapture(), box.GetSafeHwnd());

    // Pressed on the free space as it now stands.
    const POINT again{start.x, start.y - 2 * h};
    ASSERT_EQ(box.HitTest(again), &box);
    session.HeldDrag(box.GetSafeHwnd(), again, {POINT{again.x, again.y - 10 * h}});
    session.PumpUntilIdle();
    EXPECT_EQ(box.groups.headerScroll, box.groups.count);
    const POINT top{again.x, again.y - h};
    ASSERT_EQ(box.HitTest(top), &box);
    session.HeldDrag(box.GetSafeHwnd(), top, {POINT{top.x, top.y + 10 * h}});
    session.PumpUntilIdle();
    EXPECT_EQ(box.groups.headerScroll, 0);
}

// The preview of a group names each symbol in a tooltip, marks the one under the mouse, and a
// press held on a symbol drags it out of the tip, which hides.
TEST_F(ToolBox, TheGroupPreviewNamesItsSymbolsAndAHeldSymbolIsDraggedOut)
{
    TipApp app;
    Groups(3);
    {
        // Icons without names: the names come as tooltips.
        epSymbolList* list = G(1)->GetList();
        list->SetViewMode(1);
        ASSERT_TRUE(list->Save());
    }
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 12, 0));
    tree.SetImageList(&images, TVSIL_NORMAL);
    HTREEITEM library = Library();
    tree.Expand(library, TVE_EXPAND);
    tree.SelectItem(library);
    HTREEITEM g2 = tree.FindChild(library, u"G2");
    ASSERT_NE(g2, nullptr);
    // The tool box's window stands over the tree.
    toolHost.ShowWindow(SW_HIDE);
    session.PumpUntilIdle();
    RECT r{};
    tree.GetItemRect(g2, &r, TRUE);
    session.MoveTo(tree.GetSafeHwnd(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    session.Advance(700);
    epWndResTip* tip = tree.GetTip();
    ASSERT_TRUE(tip && tip->GetSafeHwnd() && tip->IsWindowVisible()) << "the group's preview does not open";
    ASSERT_EQ(tip->kind, 6);
    ASSERT_NE(tip->symbols, nullptr);
    EXPECT_EQ(tip->tooltip.GetToolCount(), 3) << "one tooltip per symbol";
    session.Advance(200);

    const RECT cell = tip->symbols->GetAt(1)->cell;
    const POINT at{5 + 3 + (cell.left + cell.right) / 2, 5 + 3 + (cell.top + cell.bottom) / 2};
    tip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(tip->hover, 1);
    session.OnModal([](HWND) { return true; },
                    [&](HWND) {
                        POINT screen{5, 370};
                        ::ClientToScreen(tree.GetSafeHwnd(), &screen);
                        PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
                    });
    tip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    session.ExpectModalsDone();
    EXPECT_EQ(tip->drags, 1) << "the held symbol is not dragged";
    EXPECT_FALSE(tip->IsWindowVisible());
    EXPECT_EQ(tip->symbols, nullptr);
    EXPECT_EQ(tip->tooltip.GetToolCount(), 0);
}

// A drag that rests on another group's header for the frame's button delay opens that group, so
// that a symbol of one group can be dropped into another; moving on before the delay, or leaving,
// opens nothing.
TEST_F(ToolBox, ADragRestingOnAnotherHeaderOpensItsGroup)
{
    Groups(3);
    ASSERT_EQ(box.groups.current, G(1));
    COleDataSource source;
    source.CacheGlobalData((CLIPFORMAT)esSetting::YGK_Grap, ::GlobalAlloc(GMEM_MOVEABLE, 4));
    COleDataObject data;
    data.PlatformAttachSource(&source);
    const auto over = [&](POINT p) {
        session.MoveTo(box.GetSafeHwnd(), p);
        epOleDropInfo info{&data, 0, DROPEFFECT_COPY, DROPEFFECT_COPY, CPoint(p.x, p.y)};
        box.SendMessage(EP_WM_DRAGOVER, (WPARAM)&info, 0);
    };
    const DWORD delay = xMDIFrameWnd::m_dwButtonDelay;
    over(HeaderPoint(2));
    session.Advance(delay / 2);
    over(HeaderPoint(0));
    session.Advance(delay / 2 + 1);
    EXPECT_EQ(box.groups.current, G(1)) << "a header passed over opened its group";
    session.Advance(delay);
    EXPECT_EQ(box.groups.current, G(0));

    over(HeaderPoint(2));
    box.SendMessage(EP_WM_DRAGLEAVE, 0, 0);
    session.Advance(2 * delay);
    EXPECT_EQ(box.groups.current, G(0)) << "a drag that left still opened the group";
}

// A library file renamed in the tree renames its path in "Symbols.lst"; a deleted one drops
// its groups.
TEST_F(ToolBox, ARenamedLibraryRenamesItsPathInTheGroupFile)
{
    Groups(1);
    const std::string moved = data + "/Moved.sds";
    ASSERT_EQ(::rename(lib1.c_str(), moved.c_str()), 0);
    epResItemRef old(2), now(2);
    old.file = refs[0].file;
    now.file = zwstr(U16(moved).c_str());
    box.OnLibraryChanged(old, &now);
    std::vector<epSymbolGroupEntry> entries;
    epSymbolListFile::Read(epSymbolListFile::GetPath(), entries);
    ASSERT_EQ(entries.size(), 3u);
    auto slashes = [](zwstr p) {
        std::u16string s(p.GetString());
        for (auto& c : s)
            if (c == u'\\') c = u'/';
        return zwstr(s.c_str());
    };
    for (const auto& e : entries)
        EXPECT_EQ(slashes(e.filePath).CompareNoCase(slashes(now.file)), 0) << U8(std::u16string(e.filePath.GetString()));
    ::unlink(moved.c_str());
    box.OnLibraryChanged(now, nullptr);
    EXPECT_EQ(box.groups.count, 0);
    entries.clear();
    epSymbolListFile::Read(epSymbolListFile::GetPath(), entries);
    EXPECT_TRUE(entries.empty());
}

// The opening animation steps 80, 64, 48, 32, 16, 0 and the closing one 20 to 80; a frame at
// step a shrinks the picture towards the centre and fades it by a percent.
TEST(ResTipFade, FramesShrinkAndFadeByTheirStep)
{
    EXPECT_EQ(epWndResTip::FadeSteps(TRUE), (std::vector<int>{80, 64, 48, 32, 16, 0}));
    EXPECT_EQ(epWndResTip::FadeSteps(FALSE), (std::vector<int>{20, 40, 60, 80}));
    testsupport::DibSurface target(100, 100);
    Gdiplus::Bitmap red(100, 100, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&red);
        g.Clear(Gdiplus::Color(255, 255, 0, 0));
    }
    const struct
    {
        int step;
        int inset;   // pixels left uncovered at each side
        int redMin, redMax; // the red channel over a white ground at the centre
    } cases[] = {{0, 0, 250, 255}, {50, 4, 120, 135}, {80, 8, 40, 60}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.step);
        target.Fill(0xFFFFFFFF);
        epWndResTip::DrawFadeFrame(target.dc(), RECT{0, 0, 100, 100}, &red, c.step);
        const DWORD centre = target.Pixel(50, 50);
        const int g = (centre >> 8) & 0xFF;
        // Red over white at alpha (100 - a)%: green falls with the opacity.
        EXPECT_GE(255 - g, c.redMin);
        EXPECT_LE(255 - g, c.redMax);
        if (c.inset > 0)
        {
            EXPECT_EQ(target.Pixel(c.inset - 1, 50) & 0xFFFFFF, 0xFFFFFFu);
        }
        EXPECT_NE(target.Pixel(c.inset + 1, 50) & 0xFFFFFF, 0xFFFFFFu);
    }
}

namespace
{
// A table clip as the view copies a whole table: kind 21, the version, the styles, the table.
std::vector<BYTE> TableClip()
{
    esMiniDoc doc(0xFF02);
    doc.Initialize(60000, 1600, 0);
    esStyleSheet* sheet = doc.GetStyleSheet();
    sheet->CheckMakeFont0();
    esTextUI ui(sheet);
    if (!ui.SetTextUI(doc.GetMainTable())) return {};
    ui.InsertDataTable(0x80030002);
    esDataTable* table = nullptr;
    esCell* cell = doc.GetMainTable()->GetFirstCell();
    for (esTextLine* line = cell ? cell->GetFirst() : nullptr; line; line = line->m_pNext)
        for (int i = 0; i < line->length(); ++i)
            if (esChrObj* obj = line->GetChrObj(i); obj && obj->isKindOf(esTableAnchor::ID()))
                table = static_cast<esTableAnchor*>(obj)->GetTable();
    ui.SetTextUI(nullptr);
    if (!table) return {};
    zMemory m(256);
    if (!sheet->BeginSerilize(1, esStyleSheet::kCurrentVersion)) return {};
    zMemory body(256);
    {
        zArchive inner(&body, 0);
        table->GetSelData(nullptr, sheet, inner);
        inner.Close();
    }
    {
        zArchive ar(&m, 0);
        ar.WriteByte(21);
        ar.WriteDWord(sheet->version());
        sheet->Serialize(ar, 0x10FFFF);
        ar.Write(body.GetData(), (DWORD)body.GetLength());
        ar.Close();
    }
    sheet->EndSerilize();
    return std::vector<BYTE>(m.GetData(), m.GetData() + m.GetLength());
}
} // namespace

// A table pasted into a folder ("YRK Text" of kind 21) is kept as a text item whose stream
// begins with the text kind 5.
TEST_F(ResTransfer, PastedTablesAreStoredAsText)
{
    Build();
    const std::vector<BYTE> clip = TableClip();
    ASSERT_GT(clip.size(), 5u) << "no table clip was made";
    {
        epTextDataConverter converter;
        ASSERT_TRUE(converter.Read(clip.data(), clip.size())) << "the converter reads no table";
        std::unique_ptr<zSharedMemory> text(converter.WriteText());
        ASSERT_NE(text, nullptr) << "the converter writes no text";
    }
    PutOnClipboard(host.GetSafeHwnd(), {{esSetting::YGK_Text, clip}});
    tree.SelectItem(t.box);
    tree.SendMessage(WM_COMMAND, EP_ID_RES_PASTE);
    HTREEITEM item = tree.FindChild(t.box, u"Item");
    ASSERT_NE(item, nullptr) << "the table was not stored";
    EXPECT_EQ(tree.GetItemKind(item), 5);
    std::unique_ptr<zSharedMemory> stored(tree.ReadItemData(item));
    const std::vector<BYTE> bytes = BytesOf(stored.get());
    ASSERT_GT(bytes.size(), 5u);
    EXPECT_EQ(bytes[0] & 0x3F, 5);
}

// A drawing with nothing in it previews at 100 x 40 pixels plus the tip's margins (30 across
// for the frame, 40 down for the frame and the size caption).
TEST(ResTipSize, AnEmptySymbolTakesTheSmallestPreview)
{
    TipApp app;
    epSymbolList list;
    auto* empty = new epSbGrap;
    empty->RecalcLayout();
    list.InsertAt(empty, -1);
    zSharedMemory block(list.MakeSymbolData(empty));
    epWndResTip tip(nullptr);
    ASSERT_TRUE(tip.LoadItem(&block));
    ASSERT_EQ(tip.kind, 4);
    const SIZE size = tip.GetTipSize();
    EXPECT_EQ(size.cx, zPixel(zPixel(100) + zPixel(30)));
    EXPECT_EQ(size.cy, zPixel(zPixel(40) + zPixel(40)));
}

// The tree tells the tool box what it renames and deletes: a renamed symbol group keeps its
// header under the new name, a deleted one loses it, and "Symbols.lst" follows.
TEST_F(ToolBox, TheTreesRenamesAndDeletionsReachTheGroups)
{
    Groups(1);
    tree.toolBox = &box;
    HTREEITEM library = Library();
    HTREEITEM g2 = tree.FindChild(library, u"G2");
    ASSERT_NE(g2, nullptr);
    ASSERT_TRUE(tree.RenameItem(g2, u"Shapes"));
    EXPECT_EQ(std::u16string(G(1)->caption.GetString()), u"Shapes");
    std::vector<epSymbolGroupEntry> entries;
    epSymbolListFile::Read(epSymbolListFile::GetPath(), entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(std::u16string(entries[1].caption.GetString()), u"Shapes");
    EXPECT_EQ(G(1)->GetList()->unavailable, 0) << "the renamed group still reads its stream";

    dialogs.answer = IDOK;
    tree.SelectItem(tree.FindChild(library, u"G3"));
    tree.SendMessage(WM_COMMAND, EP_ID_RES_DELETE);
    EXPECT_EQ(box.groups.count, 2);
    EXPECT_EQ(tree.FindChild(library, u"G3"), nullptr);
}
