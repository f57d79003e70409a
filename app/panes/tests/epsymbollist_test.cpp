// Symbol groups: the list stream's exact bytes, loading from library files, editing, the symbol
// data blocks against damage, "Symbols.lst" paths, and the view modes' layouts and drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <afxcmn.h>
#include <afxwin.h>
#include <gdiplus.h>
#include <ole2.h>

#include "app/panes/epdlgsymbolreset.h"
#include "app/panes/epstorage.h"
#include "app/panes/epsymbollist.h"
#include "app/panes/eptoolboxselection.h"
#include "app/shell/ephelper.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/essettings.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/text/eseqline.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/tests/uifixture.h"

namespace
{
using testsupport::U16;
using testsupport::U8;

class SymbolTexts : public epHelper
{
public:
    const WCHAR* OnLoadString(WORD number) override
    {
        auto it = texts.find(number);
        return it == texts.end() ? nullptr : it->second.c_str();
    }
    std::map<WORD, std::u16string> texts{{2059, u"Symbol"}, {2245, u"Not shown"}};
};

std::vector<BYTE> Bytes(zMemory& memory)
{
    return std::vector<BYTE>(memory.GetData(), memory.GetData() + memory.GetLength());
}

std::vector<BYTE> Bytes(HGLOBAL block, size_t size)
{
    std::vector<BYTE> out(size);
    const BYTE* p = static_cast<const BYTE*>(::GlobalLock(block));
    std::memcpy(out.data(), p, size);
    ::GlobalUnlock(block);
    return out;
}

// A square drawing from (x, y), 2000 units wide.
epSbGrap* Square(int x, int y, const char16_t* name)
{
    auto* symbol = new epSbGrap;
    symbol->AddItem(
        shapetest::PolylinePath({{x, y}, {x + 2000, y}, {x + 2000, y + 2000}, {x, y + 2000}, {x, y}}, true));
    symbol->RecalcLayout();
    if (name) symbol->name = name;
    return symbol;
}

epSbText* TextSymbol(epSymbolList& list, const char16_t* text, const char16_t* name)
{
    auto* symbol = new epSbText;
    auto* line = new esEQLine;
    line->InitText(zwstr(text), &list.sheet);
    symbol->SetLine(line);
    symbol->LayoutLine(&list.sheet);
    if (name) symbol->name = name;
    return symbol;
}

Gdiplus::Bitmap* Icon(DWORD argb)
{
    auto* icon = new Gdiplus::Bitmap(18, 18, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) icon->SetPixel(x, y, Gdiplus::Color(argb));
    return icon;
}

std::vector<std::u16string> Names(const epSymbolList& list)
{
    std::vector<std::u16string> out;
    for (epSbGrap* s = list.first; s; s = s->next) out.push_back(std::u16string(s->name.GetString()));
    return out;
}

struct SymbolFixture : ::testing::Test
{
    uitest::UserFolders folders;
    SymbolTexts texts;
    std::string data;

    void SetUp() override
    {
        data = U8(std::u16string(epGetDataPath(u"Data", 1).GetString()));
        ASSERT_FALSE(data.empty());
        if (data.back() == '/') data.pop_back();
    }
    // A library "Lib" whose top storage holds a stream with the payload.
    zwstr Library(const std::vector<BYTE>& payload, const char16_t* stream = u"Group")
    {
        const zwstr path(U16(data + "/Res1.sds").c_str());
        EXPECT_TRUE(epStorage::CreateLibrary(path, u"Lib"));
        epStorage storage(path);
        storage.SetAccessMode(STGM_READWRITE);
        IStorage* top = storage.OpenPath(u"\\Lib\\");
        EXPECT_NE(top, nullptr);
        zSharedMemory memory(const_cast<BYTE*>(payload.data()), (unsigned)payload.size());
        EXPECT_TRUE(storage.WriteNewStream(top, stream, &memory));
        return path;
    }
    void Point(epSymbolList& list, const zwstr& path)
    {
        list.filePath = path;
        list.folderPath = u"\\Lib\\";
        list.streamName = u"Group";
    }
};
} // namespace

// The empty list's stream is its five fields and no sheet; a stored empty list and the new
// symbol group of the library both read back as available empty lists in their mode.
TEST_F(SymbolFixture, AnEmptyListIsStoredAsItsFiveFieldsAndReadsBackInItsMode)
{
    epSymbolList list;
    list.SetViewMode(2);
    zMemory memory(256);
    {
        zArchive ar(&memory, 0);
        list.Serialize(ar, epSymbolList::kListVersion);
        ar.Close();
    }
    const std::vector<BYTE> empty{0x06, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x21};
    EXPECT_EQ(Bytes(memory), empty);

    const struct
    {
        const char* what;
        std::vector<BYTE> payload;
        int mode;
    } cases[] = {
        {"a stored empty list", empty, 2},
        {"the library's new symbol group", {0x06, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x41}, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const zwstr path = Library(c.payload);
        epSymbolList read;
        Point(read, path);
        read.Load();
        EXPECT_EQ(read.unavailable, 0);
        EXPECT_EQ(read.count, 0);
        EXPECT_EQ(read.GetViewMode(), c.mode);
        ::DeleteFileW(path);
    }
}

// What a load refuses leaves the list empty and unavailable.
TEST_F(SymbolFixture, ARefusedStreamLeavesTheListUnavailable)
{
    const struct
    {
        const char* what;
        std::vector<BYTE> payload;
        const char16_t* stream;
    } cases[] = {
        {"a first byte other than 6", {0x05, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x41}, u"Group"},
        {"a version from a newer revision", {0x06, 0x38, 0x08, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x41}, u"Group"},
        {"a count the bytes cannot hold", {0x06, 0x37, 0x08, 0x00, 0x02, 0xFF, 0xFF, 0x01, 0x00, 0x41}, u"Group"},
        {"a cut stream", {0x06, 0x37, 0x08}, u"Group"},
        {"no such stream", {0x06, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x41}, u"Other"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const zwstr path = Library(c.payload, c.stream);
        epSymbolList list;
        list.InsertAt(Square(0, 0, u"old"), -1);
        Point(list, path);
        list.Load();
        EXPECT_EQ(list.unavailable, 1);
        EXPECT_EQ(list.count, 0);
        EXPECT_EQ(list.first, nullptr);
        ::DeleteFileW(path);
    }
    epSymbolList missing;
    missing.filePath = zwstr(U16(data + "/none.sds").c_str());
    missing.Load();
    EXPECT_EQ(missing.unavailable, 1);
    EXPECT_EQ(missing.Save(), 0);
}

// Positions: 0 puts the symbol first, -1 and past the end append; the new one is selected.
TEST(SymbolListEditing, InsertAtAndRemoveKeepTheChainCountAndSelection)
{
    epSymbolList list;
    list.InsertAt(Square(0, 0, u"a"), -1);
    list.InsertAt(Square(0, 0, u"b"), 5);
    list.InsertAt(Square(0, 0, u"c"), 0);
    list.InsertAt(Square(0, 0, u"d"), 2);
    list.InsertAt(Square(0, 0, u"e"), -1);
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"c", u"a", u"d", u"b", u"e"}));
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.GetSelIndex(), 4);
    EXPECT_TRUE(list.SelectAt(2));
    EXPECT_FALSE(list.SelectAt(5));
    EXPECT_EQ(list.GetSelIndex(), 2);
    // Removing the selected symbol clears the selection.
    list.Remove(list.GetAt(2));
    EXPECT_EQ(list.GetSelIndex(), -1);
    EXPECT_EQ(list.count, 4);
    // A symbol of no list changes nothing.
    std::unique_ptr<epSbGrap> stranger(Square(0, 0, u"x"));
    list.Remove(stranger.get());
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"c", u"a", u"b", u"e"}));
    list.Remove(list.first);
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"a", u"b", u"e"}));
    list.SetViewMode(9);
    EXPECT_EQ(list.modeByte, 0x41);
    list.SetViewMode(5);
    EXPECT_EQ(list.modeByte, 0x51);
}

// The kind byte of a data block: 4 or 5, plus 0x40 with a name and 0x80 with an icon.
TEST_F(SymbolFixture, ADataBlocksKindByteSaysGraphicOrTextNameAndIcon)
{
    epSymbolList list;
    epSbGrap* bare = Square(0, 0, nullptr);
    epSbGrap* named = Square(0, 0, u"named");
    epSbGrap* icon = Square(0, 0, u"icon");
    icon->SetIcon(Icon(0xFF102030));
    epSbText* text = TextSymbol(list, u"ab", nullptr);
    epSbText* textIcon = TextSymbol(list, u"cd", u"t");
    textIcon->SetIcon(Icon(0xFF405060));
    for (epSbGrap* s : std::vector<epSbGrap*>{bare, named, icon, text, textIcon}) list.InsertAt(s, -1);
    const struct
    {
        epSbGrap* symbol;
        BYTE kind;
    } cases[] = {{bare, 4}, {named, 0x44}, {icon, 0xC4}, {text, 5}, {textIcon, 0xC5}};
    for (const auto& c : cases)
    {
        HGLOBAL block = list.MakeSymbolData(c.symbol);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(Bytes(block, 5), (std::vector<BYTE>{c.kind, 0x37, 0x08, 0x00, 0x02}));
        ::GlobalFree(block);
    }
    std::unique_ptr<epSbGrap> stranger(Square(0, 0, u"x"));
    EXPECT_EQ(list.MakeSymbolData(stranger.get()), nullptr);
    EXPECT_EQ(list.MakeSymbolData(nullptr), nullptr);
}

// A block read into a list of its own: the drawing moves to the origin, a nameless symbol takes
// string 2059, a named one keeps its name, the icon's pixels come back, the text comes back.
TEST_F(SymbolFixture, FromSymbolDataMovesTheDrawingToTheOriginAndNamesANamelessSymbol)
{
    epSymbolList list;
    epSbGrap* moved = Square(12, 7, nullptr);
    EXPECT_EQ(moved->GetSolidRect(1).left, 12);
    EXPECT_EQ(moved->GetSolidRect(1).top, 7);
    list.InsertAt(moved, -1);
    epSbGrap* pictured = Square(0, 0, u"With icon");
    pictured->SetIcon(Icon(0xFF00FF00));
    list.InsertAt(pictured, -1);
    epSbText* text = TextSymbol(list, u"x+y", u"Sum");
    list.InsertAt(text, -1);

    auto read = [&](epSbGrap* s) {
        HGLOBAL block = list.MakeSymbolData(s);
        zSharedMemory memory(block);
        epSymbolList* one = epSymbolList::FromSymbolData(&memory);
        return std::unique_ptr<epSymbolList>(one);
    };
    auto first = read(moved);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->selected, nullptr);
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(first->selected->GetSolidRect(1).left, 0);
    EXPECT_EQ(first->selected->GetSolidRect(1).top, 0);
    EXPECT_EQ(first->selected->GetSolidRect(1).right, 2000);
    EXPECT_EQ(std::u16string(first->selected->name.GetString()), u"Symbol");
    EXPECT_TRUE(first->selected->IsGraphic());

    auto second = read(pictured);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::u16string(second->selected->name.GetString()), u"With icon");
    ASSERT_NE(second->selected->GetIcon(), nullptr);
    Gdiplus::Color pixel;
    second->selected->GetIcon()->GetPixel(17, 17, &pixel);
    EXPECT_EQ(pixel.GetValue(), 0xFF00FF00u);

    auto third = read(text);
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->selected->IsGraphic());
    auto* line = static_cast<epSbText*>(third->selected)->GetLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->length(), 3);
    EXPECT_EQ(line->GetAt(1), u'+');
    EXPECT_GT(third->selected->GetSolidRect(1).right, 0);
}

// Damaged blocks: every cut of a good block, and blocks whose counts run past their bytes, give
// null (or, for the list's own reader of a cut block, at most a partly read symbol), never a crash.
TEST_F(SymbolFixture, TruncatedAndOversizedBlocksReadAsNull)
{
    epSymbolList list;
    epSbGrap* s = Square(0, 0, u"name");
    s->SetIcon(Icon(0xFF112233));
    list.InsertAt(s, -1);
    // The block as written, without the slack a global block may carry.
    zMemory whole(256);
    {
        zArchive ar(&whole, 0);
        list.SerializeSymbol(ar, s, epSymbolList::kListVersion);
        ar.Close();
    }
    const std::vector<BYTE> good = Bytes(whole);
    HGLOBAL block = list.MakeSymbolData(s);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Bytes(block, good.size()), good);
    ASSERT_GT(good.size(), 1296u);
    {
        std::unique_ptr<epSymbolList> back(epSymbolList::FromBytes(good.data(), good.size()));
        ASSERT_NE(back, nullptr);
    }
    // Every length short of the whole.
    for (size_t n = 1; n < good.size(); n += (n < 64 ? 1 : 37))
    {
        SCOPED_TRACE(n);
        std::unique_ptr<epSymbolList> cut(epSymbolList::FromBytes(good.data(), n));
        EXPECT_EQ(cut, nullptr);
    }
    const struct
    {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"kind and a refused version", {0x04, 0x38, 0x08, 0x00, 0x02, 0x00}},
        {"a child count far past the bytes",
         {0x04, 0x37, 0x08, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"a text block with a huge line count",
         {0x05, 0x37, 0x08, 0x00, 0x02, 0, 0, 0, 0, 0x05, 0x00, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"kind only", {0x44}},
        // Found by the fuzz target: a drawing whose rectangle starts at the smallest coordinate.
        {"a drawing at the far edge of the coordinates",
         {
          0x44, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x02, 0x00, 0xD0, 0x07, 0x00, 0x00, 0xD0, 0x07, 0x00, 0x00, 0x01, 0x00, 0x00,
          0x00, 0x0F, 0x33, 0xCF, 0x10, 0x07, 0x04, 0xFF, 0xFF, 0x01, 0xFF, 0x00, 0x01, 0x00, 0x00, 0x00,
          0x00, 0x50, 0x00, 0x00, 0x00, 0x02, 0x02, 0x47, 0x2A, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0xD0, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x07, 0x00, 0x00,
          0xD0, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x64, 0xFF, 0xFE, 0xFF, 0x04, 0x53, 0x25, 0x00, 0x65, 0x00, 0x65, 0x00, 0x64,
          0x00, 0x00, 0x00, 0x47, 0x00, 0x04, 0x00, 0x00, 0xD0, 0x07, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<epSymbolList> bad(epSymbolList::FromBytes(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(bad, nullptr);
    }
    // An unknown kind is refused by the list's own reader.
    std::vector<BYTE> unknown = good;
    unknown[0] = 0x47;
    HGLOBAL other = ::GlobalAlloc(GMEM_MOVEABLE, unknown.size());
    std::memcpy(::GlobalLock(other), unknown.data(), unknown.size());
    ::GlobalUnlock(other);
    EXPECT_EQ(list.ReadSymbolData(other), nullptr);
    ::GlobalFree(other);
    std::unique_ptr<epSbGrap> again(list.ReadSymbolData(block));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::u16string(again->name.GetString()), u"name");
    EXPECT_NE(again->GetIcon(), nullptr);
    ::GlobalFree(block);
}

// A whole group saved into its stream and loaded again: order, kinds, names, icons, extras.
TEST_F(SymbolFixture, AGroupSavedIntoItsStreamLoadsBackWhole)
{
    const zwstr path = Library({0x06, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x41});
    epSymbolList list;
    Point(list, path);
    list.Load();
    ASSERT_EQ(list.unavailable, 0);
    epSbGrap* a = Square(0, 0, u"Square");
    a->flags = 2;
    a->extra1 = 7;
    a->extra2 = -9;
    a->SetIcon(Icon(0xFFAA0000));
    list.InsertAt(a, -1);
    list.InsertAt(TextSymbol(list, u"H2O", u"Water"), -1);
    list.InsertAt(Square(500, 500, u"Second"), -1);
    list.SetViewMode(1);
    ASSERT_EQ(list.Save(), 1);

    epSymbolList back;
    Point(back, path);
    back.Load();
    ASSERT_EQ(back.unavailable, 0);
    EXPECT_EQ(back.count, 3);
    EXPECT_EQ(back.GetViewMode(), 1);
    EXPECT_EQ(back.selected, nullptr);
    EXPECT_EQ(Names(back), (std::vector<std::u16string>{u"Square", u"Water", u"Second"}));
    epSbGrap* first = back.GetAt(0);
    EXPECT_TRUE(first->IsGraphic());
    EXPECT_EQ(first->extra1, 7);
    EXPECT_EQ(first->extra2, -9);
    EXPECT_EQ(first->flags, 3);
    ASSERT_NE(first->GetIcon(), nullptr);
    EXPECT_FALSE(back.GetAt(1)->IsGraphic());
    EXPECT_EQ(static_cast<epSbText*>(back.GetAt(1))->GetLine()->length(), 3);
    EXPECT_EQ(back.GetAt(2)->GetIcon(), nullptr);
    EXPECT_EQ(back.GetAt(2)->extra1, 0);
    EXPECT_EQ(back.GetAt(2)->GetChildCount(), 1);

    // A shorter list leaves no old tail: the stream is cut to its new length.
    back.Remove(back.GetAt(0));
    back.Remove(back.GetAt(0));
    ASSERT_EQ(back.Save(), 1);
    epSymbolList shorter;
    Point(shorter, path);
    shorter.Load();
    EXPECT_EQ(Names(shorter), (std::vector<std::u16string>{u"Second"}));
}

// Replacing from the clipboard keeps the old name, and the old icon where the new symbol has
// none; the replacement is selected and saved.
TEST_F(SymbolFixture, ReplacingFromTheClipboardKeepsTheNameAndIconAndSelectsTheNewSymbol)
{
    const zwstr path = Library({0x06, 0x37, 0x08, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x41});
    epSymbolList list;
    Point(list, path);
    list.Load();
    epSbGrap* old = Square(0, 0, u"Old name");
    old->SetIcon(Icon(0xFF0000AA));
    list.InsertAt(old, -1);
    list.InsertAt(Square(0, 0, u"Other"), -1);
    ASSERT_EQ(list.Save(), 1);

    // The clipboard holds a bigger square named "New".
    epSymbolList source;
    epSbGrap* incoming = Square(0, 0, u"New");
    incoming->AddItem(shapetest::PolylinePath({{0, 0}, {4000, 4000}}));
    incoming->RecalcLayout();
    source.InsertAt(incoming, -1);
    HGLOBAL block = source.MakeSymbolData(incoming);
    ASSERT_NE(block, nullptr);
    ui::Session session;
    CWnd owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0);
    esSetting::YGK_Grap = ::RegisterClipboardFormatW(u"YRK Graphics");
    esSetting::YGK_Text = ::RegisterClipboardFormatW(u"YRK Text");
    ASSERT_TRUE(::OpenClipboard(owner.GetSafeHwnd()));
    ::EmptyClipboard();
    ::SetClipboardData(esSetting::YGK_Grap, block);
    ::CloseClipboard();

    session.OnModal(IDD_SYMBOLRESET, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(list.ReplaceFromClipboard(&owner, 0), 0);
    session.ExpectModalsDone();
    EXPECT_EQ(list.first, old);

    session.OnModal(IDD_SYMBOLRESET, [&](HWND) { session.Click(IDOK); });
    EXPECT_EQ(list.ReplaceFromClipboard(&owner, 0), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(list.GetSelIndex(), 0);
    EXPECT_EQ(list.count, 2);
    epSbGrap* made = list.first;
    EXPECT_EQ(std::u16string(made->name.GetString()), u"Old name");
    ASSERT_NE(made->GetIcon(), nullptr);
    EXPECT_EQ(made->GetChildCount(), 2);

    epSymbolList back;
    Point(back, path);
    back.Load();
    EXPECT_EQ(Names(back), (std::vector<std::u16string>{u"Old name", u"Other"}));
    EXPECT_EQ(back.first->GetChildCount(), 2);
    owner.DestroyWindow();
}

// "Symbols.lst": a library inside the data folder is stored from the backslash after the folder,
// one outside whole and upper-cased; reading puts the folder back.
TEST_F(SymbolFixture, SymbolListFilePathsAreStoredRelativeToTheDataFolder)
{
    EXPECT_EQ(std::u16string(epSymbolListFile::StorePath(u"c:\\prog\\data\\res1.sds", u"C:\\PROG\\DATA").GetString()),
              u"\\RES1.SDS");
    EXPECT_EQ(std::u16string(epSymbolListFile::StorePath(u"d:\\mine\\lib.sds", u"C:\\PROG\\DATA").GetString()),
              u"D:\\MINE\\LIB.SDS");
    EXPECT_EQ(std::u16string(epSymbolListFile::StorePath(u"c:\\prog\\database\\x.sds", u"C:\\PROG\\DATA").GetString()),
              u"C:\\PROG\\DATABASE\\X.SDS");
    EXPECT_EQ(std::u16string(epSymbolListFile::LoadPath(u"\\res1.sds", u"C:\\PROG\\DATA").GetString()),
              u"C:\\PROG\\DATA\\RES1.SDS");
    EXPECT_EQ(std::u16string(epSymbolListFile::LoadPath(u"", u"C:\\PROG\\DATA").GetString()), u"");

    const zwstr file = epSymbolListFile::GetPath();
    ASSERT_FALSE(file.IsEmpty());
    zwstr inside = epGetDataPath(u"Data", 1) + u"res1.sds";
    std::vector<epSymbolGroupEntry> groups{{u"Arrows", inside, u"\\Lib\\"}, {u"Other", u"/tmp/other.sds", u"\\L\\F\\"}};
    ASSERT_EQ(epSymbolListFile::Write(file, groups), 1);
    std::vector<epSymbolGroupEntry> back;
    ASSERT_EQ(epSymbolListFile::Read(file, back), 1);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(std::u16string(back[0].caption.GetString()), u"Arrows");
    zwstr upper = inside;
    upper.MakeUpper();
    upper.Replace(u'\\', u'/');
    back[0].filePath.Replace(u'\\', u'/');
    EXPECT_EQ(std::u16string(back[0].filePath.GetString()), std::u16string(upper.GetString()));
    EXPECT_EQ(std::u16string(back[1].filePath.GetString()), u"/TMP/OTHER.SDS");
    EXPECT_EQ(std::u16string(back[1].folderPath.GetString()), u"\\L\\F\\");
}

// ---------------------------------------------------------------- view modes

namespace
{
struct ModeList
{
    epSymbolList list;
    explicit ModeList(int n, int mode)
    {
        list.SetViewMode(mode);
        for (int i = 0; i < n; ++i) list.InsertAt(Square(0, 0, u"s"), -1);
    }
};
} // namespace

// The tool box's layouts: mode 0 at width 100 gives 4 columns and margin 1; mode 4 fills
// columns of the rows needed offers; mode 5 is one column as wide as the content.
TEST(SymbolListModes, ToolBoxLayoutsFollowTheModesCellsAndGaps)
{
    zApiSetDIP(96);
    ModeList small(9, 0);
    EXPECT_EQ(small.list.Layout(100, 300, 200), 0);
    EXPECT_EQ(small.list.columns, 4);
    EXPECT_EQ(small.list.GetAt(0)->cell, zRect(1, 0, 24, 23));
    EXPECT_EQ(small.list.GetAt(5)->cell, zRect(1 + 25, 25, 1 + 25 + 23, 25 + 23));
    EXPECT_EQ(small.list.rowPitch, 25);
    EXPECT_EQ(small.list.rows, 3);

    ModeList names(7, 4);
    names.list.Layout(240, 300, 5 * 20);
    EXPECT_EQ(names.list.columns, 2);
    EXPECT_EQ(names.list.rows, 5);
    for (int k = 0; k < 7; ++k)
    {
        SCOPED_TRACE(k);
        const zRect& cell = names.list.GetAt(k)->cell;
        EXPECT_EQ(cell.left, k < 5 ? 0 : 120);
        EXPECT_EQ(cell.top, (k % 5) * 20);
        EXPECT_EQ(cell.right - cell.left, 120);
    }

    ModeList wide(3, 5);
    wide.list.Layout(170, 300, 500);
    EXPECT_EQ(wide.list.columns, 1);
    EXPECT_EQ(wide.list.GetAt(2)->cell, zRect(0, 2 * 34, 170, 3 * 34));

    // Rows beyond the visible height are reported hidden.
    ModeList many(40, 2);
    const int hidden = many.list.Layout(144, 300, 120);
    EXPECT_EQ(many.list.columns, 2);
    EXPECT_EQ(many.list.visibleHeight, 200);
    EXPECT_EQ(hidden, 20 - (200 + 12) / 72);
}

// The tip grid: at most five columns, cells overlapping by one pixel, the grid's size; hits
// shift by 3 pixels and skip rows that show less than half.
TEST(SymbolListModes, TheTipGridHasAtMostFiveOverlappingColumns)
{
    zApiSetDIP(96);
    ModeList grid(12, 1);
    const SIZE size = grid.list.LayoutGrid();
    EXPECT_EQ(grid.list.columns, 5);
    EXPECT_EQ(grid.list.rows, 3);
    EXPECT_EQ(size.cx, 5 * 45 + 2);
    EXPECT_EQ(size.cy, 3 * 45 + 2);
    EXPECT_EQ(grid.list.GetAt(1)->cell, zRect(45, 0, 91, 46));
    EXPECT_EQ(grid.list.GetAt(0)->cell.right, grid.list.GetAt(1)->cell.left + 1);
    EXPECT_EQ(grid.list.HitTestGrid(POINT{50, 10}, RECT{0, 0, 300, 300}), 1);
    EXPECT_EQ(grid.list.HitTestGrid(POINT{50, 100}, RECT{0, 0, 300, 300}), 11);
    // The third row's top (90) lies below 100 - 45 / 2: not offered.
    EXPECT_EQ(grid.list.HitTestGrid(POINT{50, 100}, RECT{0, 0, 300, 100}), -1);
    epSymbolList none;
    EXPECT_EQ(none.HitTestGrid(POINT{5, 5}, RECT{0, 0, 300, 300}), -1);

    ModeList names(3, 5);
    names.list.LayoutGrid();
    EXPECT_EQ(names.list.columns, std::max(1, std::min(5, 500 / (10 * xVisualControl::GetButtonHeight(0)))));

    ModeList scrolled(9, 0);
    scrolled.list.Layout(100, 300, 200);
    RECT cell;
    EXPECT_EQ(scrolled.list.HitTest(1, POINT{30, 3}, &cell), scrolled.list.GetAt(5));
    EXPECT_EQ(cell.top, 0);
    EXPECT_EQ(scrolled.list.HitTest(0, POINT{0, 3}, &cell), nullptr);
}

// Tooltips: one per symbol with its cell, none in the modes that show names.
TEST(SymbolListModes, NoTooltipsInTheModesThatShowNames)
{
    zApiSetDIP(96);
    ui::Session session;
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), u"tips", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, 0);
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&host, 0));
    for (int mode = 0; mode < 6; ++mode)
    {
        SCOPED_TRACE(mode);
        ModeList m(4, mode);
        m.list.Layout(200, 300, 200);
        m.list.SetTooltips(&host, &tips);
        EXPECT_EQ(tips.GetToolCount(), mode == 3 || mode == 4 ? 0 : 4);
    }
    tips.DestroyWindow();
    host.DestroyWindow();
}

// Drawing: an icon centred at 96 dpi and stretched at 144; a cell partly outside the clip is
// not drawn at all; an unavailable list draws its notice.
TEST(SymbolListModes, IconsScaleAbove130DpiAndCutCellsAreNotDrawn)
{
    for (int dpi : {96, 144})
    {
        SCOPED_TRACE(dpi);
        zApiSetDIP(dpi);
        testsupport::DibSurface surface(60, 60);
        surface.Fill(0xFFFFFFFF);
        epSbGrap symbol;
        symbol.SetIcon(Icon(0xFFFF0000));
        CDC dc;
        dc.Attach(surface.dc());
        symbol.DrawIcon(&dc, RECT{0, 0, 40, 40});
        dc.Detach();
        // Centred: 11..29; stretched: the whole 40.
        EXPECT_EQ(surface.Pixel(2, 2) & 0xFFFFFF, dpi > 130 ? 0xFF0000u : 0xFFFFFFu);
        EXPECT_EQ(surface.Pixel(20, 20) & 0xFFFFFF, 0xFF0000u);
    }
    zApiSetDIP(96);
    ModeList m(2, 0);
    m.list.unavailable = 0;
    for (epSbGrap* s = m.list.first; s; s = s->next) s->SetIcon(Icon(0xFF0000FF));
    m.list.Layout(100, 300, 200);
    testsupport::DibSurface surface(100, 40);
    surface.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(surface.dc());
    // The second cell (26..49) is cut by the clip's right edge at 40.
    m.list.Draw(&dc, RECT{0, 0, 40, 40}, 0, 0);
    dc.Detach();
    EXPECT_EQ(surface.Pixel(12, 11) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(surface.Pixel(37, 11) & 0xFFFFFF, 0xFFFFFFu);
}

// ---------------------------------------------------------------- the replace dialog

namespace
{
// The arrow's colour: how many of its pixels lie in the rectangle of the dialog's picture.
int ArrowPixels(const ui::Image& shot, const RECT& r)
{
    return shot.Count(0xFF404040u, r.left, r.top, r.right, r.bottom);
}

RECT ChildRect(HWND dialog, int id)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
} // namespace

// Two symbols stand side by side with the arrow right between them; two documents stand one
// above the other, the dialog grows and the arrow points down; an item that is no text item
// shows string 2245 and OK is still offered.
TEST_F(SymbolFixture, TheReplaceDialogShowsListsSideBySideAndDocumentsStacked)
{
    ui::Session session;
    CWnd owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 400), nullptr, 0);
    epSymbolList current, replacement;
    current.InsertAt(Square(0, 0, u"a"), -1);
    replacement.InsertAt(Square(0, 0, u"b"), -1);
    RECT sideFirst{}, sideSecond{};
    int arrowBetween = 0, arrowBelow = 0, symbolHeight = 0;
    {
        epDlgSymbolReset dialog(&owner);
        dialog.SetLists(&current, &replacement);
        session.OnModal(IDD_SYMBOLRESET, [&](HWND d) {
            session.PumpUntilIdle();
            sideFirst = ChildRect(d, IDC_SYMBOLRESET_CURRENT);
            sideSecond = ChildRect(d, IDC_SYMBOLRESET_NEW);
            RECT window;
            ::GetWindowRect(d, &window);
            symbolHeight = window.bottom - window.top;
            const ui::Image shot = session.Snapshot(d);
            shot.SavePng(testsupport::DialogPicture("symbol-replace.png"));
            arrowBetween = ArrowPixels(shot, RECT{sideFirst.right, sideFirst.top, sideSecond.left, sideFirst.bottom});
            session.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        session.ExpectModalsDone();
    }
    EXPECT_EQ(sideFirst.top, sideSecond.top);
    EXPECT_LT(sideFirst.right, sideSecond.left);
    EXPECT_GT(arrowBetween, 200) << "the arrow between the symbols";
    const std::vector<POINT> right = epDlgSymbolReset::MakeArrow(RECT{0, 0, 100, 80}, RECT{140, 0, 240, 80}, 0);
    EXPECT_EQ(right[3].x, 120 + 16) << "its tip points right";

    // Documents: a text item and a graphic one, which shows the "no preview" text.
    epSymbolList texts;
    epSbText* text = TextSymbol(texts, u"E=mc", u"t");
    texts.InsertAt(text, -1);
    HGLOBAL block = texts.MakeSymbolData(text);
    ASSERT_NE(block, nullptr);
    zSharedMemory textItem(block);
    HGLOBAL graphic = replacement.MakeSymbolData(replacement.first);
    zSharedMemory graphicItem(graphic);
    RECT stackFirst{}, stackSecond{};
    int stackedHeight = 0;
    bool okEnabled = false;
    {
        epDlgSymbolReset dialog(&owner);
        dialog.SetDocuments(&textItem, &graphicItem);
        EXPECT_EQ(dialog.newDoc, nullptr) << "a graphic item has no document preview";
        session.OnModal(IDD_SYMBOLRESET, [&](HWND d) {
            session.PumpUntilIdle();
            stackFirst = ChildRect(d, IDC_SYMBOLRESET_CURRENT);
            stackSecond = ChildRect(d, IDC_SYMBOLRESET_NEW);
            RECT window;
            ::GetWindowRect(d, &window);
            stackedHeight = window.bottom - window.top;
            okEnabled = ::IsWindowEnabled(::GetDlgItem(d, IDOK));
            const ui::Image shot = session.Snapshot(d);
            shot.SavePng(testsupport::DialogPicture("symbol-replace-documents.png"));
            const int cx = (stackFirst.left + stackSecond.right) / 2, cy = (stackFirst.bottom + stackSecond.top) / 2;
            // The picture is the whole window's: the client area starts below the caption.
            POINT origin{0, 0};
            ::ClientToScreen(d, &origin);
            RECT outer;
            ::GetWindowRect(d, &outer);
            const int dx = origin.x - outer.left;
            const int dy = origin.y - outer.top;
            arrowBelow = ArrowPixels(shot, RECT{cx - 16 + dx, cy - 16 + dy, cx + 17 + dx, cy + 17 + dy});
            // The edge made on the first paint stays for the dialog's life.
            auto* self = dynamic_cast<epDlgSymbolReset*>(CWnd::FromHandlePermanent(d));
            ASSERT_NE(self, nullptr);
            const std::vector<POINT> edge = self->currentEdge;
            ASSERT_FALSE(edge.empty());
            ::InvalidateRect(d, nullptr, TRUE);
            ::UpdateWindow(d);
            EXPECT_EQ(self->currentEdge.size(), edge.size());
            EXPECT_EQ(self->currentEdge[5].y, edge[5].y);
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        session.ExpectModalsDone();
    }
    EXPECT_EQ(stackFirst.left, stackSecond.left);
    EXPECT_EQ(stackFirst.right, stackSecond.right);
    EXPECT_GT(stackSecond.top, stackFirst.bottom);
    EXPECT_GT(stackedHeight, symbolHeight) << "the dialog grows for the stacked previews";
    EXPECT_TRUE(okEnabled);
    EXPECT_GT(arrowBelow, 200) << "the arrow between the documents";
    // The torn edge keeps within the last ten pixels of the preview.
    const std::vector<POINT> edge = epDlgSymbolReset::MakeEdge(RECT{0, 0, 50, 40});
    ASSERT_EQ(edge.size(), 53u);
    for (size_t i = 0; i < 50; ++i)
    {
        EXPECT_GE(edge[i].y, 30);
        EXPECT_LE(edge[i].y, 40);
    }
    owner.DestroyWindow();
}

// A text symbol with an empty line (as a damaged or old block may leave it) writes a block that
// reads back.
TEST_F(SymbolFixture, AnEmptyTextSymbolRoundTrips)
{
    epSymbolList list;
    auto* empty = new epSbText;
    empty->SetLine(new esEQLine);
    list.InsertAt(empty, -1);
    auto* none = new epSbText;
    list.InsertAt(none, -1);
    for (epSbGrap* s : {static_cast<epSbGrap*>(empty), static_cast<epSbGrap*>(none)})
    {
        HGLOBAL block = list.MakeSymbolData(s);
        ASSERT_NE(block, nullptr);
        zSharedMemory memory(block);
        std::unique_ptr<epSymbolList> back(epSymbolList::FromSymbolData(&memory));
        EXPECT_NE(back, nullptr);
    }
}

// The picked symbol as the views fetch it: nothing for an empty record or a symbol of the other
// kind; a graphic block for -1; a text block laid out again for a font size.
TEST_F(SymbolFixture, ThePickedSymbolIsFetchedOnlyInItsOwnKind)
{
    epSymbolList list;
    epSbGrap* drawing = Square(12, 7, u"d");
    epSbText* text = TextSymbol(list, u"xy", u"t");
    list.InsertAt(drawing, -1);
    list.InsertAt(text, -1);
    CWnd owner;
    epToolBoxSelection::SetSelection(nullptr, -1, nullptr, nullptr);
    EXPECT_TRUE(epToolBoxSelection::IsEmpty());
    EXPECT_EQ(epToolBoxSelection::GetSymbolData(-1), nullptr);
    epToolBoxSelection::SetSelection(&owner, -1, &list, drawing);
    EXPECT_TRUE(epToolBoxSelection::IsEmpty()) << "a negative group index";
    const struct
    {
        epSbGrap* symbol;
        int request;
        bool block;
        BYTE kind;
    } cases[] = {{drawing, -1, true, 0x44}, {drawing, 12, false, 0}, {drawing, 0, false, 0},
                 {text, -1, false, 0},      {text, 0, true, 0x45},   {text, 12, true, 0x45}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.request);
        epToolBoxSelection::SetSelection(&owner, 0, &list, c.symbol);
        HGLOBAL block = epToolBoxSelection::GetSymbolData(c.request);
        EXPECT_EQ(block != nullptr, c.block);
        if (!block) continue;
        EXPECT_EQ(Bytes(block, 1)[0], c.kind);
        zSharedMemory memory(block);
        std::unique_ptr<epSymbolList> back(epSymbolList::FromSymbolData(&memory));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->selected->GetSolidRect(1).left, 0);
    }
    epToolBoxSelection::SetSelection(nullptr, -1, nullptr, nullptr);
}
