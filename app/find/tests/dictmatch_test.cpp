// Matching input: the typed text's row in the mapped keyword table, the file check that refuses
// damaged dictionaries whole, the mapping in the data folder with its lock and pause, the
// keyword list's layout and moves, and the pop-up's size, place and picks.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epdictmapfile.h"
#include "app/find/dict/epkeywordeditbox.h"
#include "app/find/dict/epkeywordlistbox.h"
#include "app/find/dict/epwndcontext.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/ephost.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "document/exam/esphrase.h"
#include "document/style/esfontsheet.h"
#include "document/testing/userdata_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
void PutDword(std::vector<BYTE>& b, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (BYTE)(v >> (8 * i));
}
DWORD GetDword(const std::vector<BYTE>& b, size_t at)
{
    return (DWORD)b[at] | ((DWORD)b[at + 1] << 8) | ((DWORD)b[at + 2] << 16) | ((DWORD)b[at + 3] << 24);
}

// The built-in file of a set: each dictionary a name, flags and keys.
struct DictSpec
{
    const WCHAR* name;
    WORD flags;
    std::vector<std::u16string> keys;
};
std::vector<BYTE> BuildMain(const std::vector<DictSpec>& dicts, std::vector<BYTE>* second = nullptr)
{
    esDictManager set;
    for (const DictSpec& d : dicts)
    {
        const int at = set.AddNew(d.name, 0, d.flags);
        for (const std::u16string& key : d.keys)
            set.GetAt(at)->Add(key.c_str());
    }
    std::vector<BYTE> other;
    return set.BuildFiles(1, second ? second : &other);
}

std::vector<std::u16string> Keys(epDictItemData& model)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < model.GetCount(); ++i)
        out.push_back(model.GetKey(i));
    return out;
}

// A data folder of its own with "prodata" in a temporary place; the map file lets it go first.
class DictFolder : public estest::UserDataFolder
{
public:
    DictFolder() : UserDataFolder("dictmap") {}
    ~DictFolder() { epDictMapFile::Instance().ReleaseMapping(); }
    void Put(const std::vector<BYTE>& bytes)
    {
        dir.Write("user/plumera/prodata/Dict1_Cn.sav", std::string(bytes.begin(), bytes.end()));
    }
};
} // namespace

// The typed text's row: an equal key at once, else the exact-case prefix; with a minimum of two,
// two typed characters select only an equal key.
TEST(DictMatch, TheTypedTextSelectsTheRowItsCaseMatches)
{
    const std::vector<BYTE> file =
        BuildMain({{u"one", 1, {u"abc", u"Abc", u"abd", u"zeta"}}, {u"two", 1, {u"ab"}}});
    const std::vector<BYTE> noShort = BuildMain({{u"one", 1, {u"abc", u"Abc", u"abd", u"zeta"}}});
    esFontManager fonts;
    epDictItemData with(&fonts), without(&fonts);
    ASSERT_TRUE(epDictMapFile::FeedModels(file.data(), file.size(), &with, &fonts));
    ASSERT_TRUE(epDictMapFile::FeedModels(noShort.data(), noShort.size(), &without, &fonts));
    ASSERT_EQ(Keys(without), (std::vector<std::u16string>{u"abc", u"Abc", u"abd", u"zeta"}));
    const struct
    {
        epDictItemData* model;
        const char16_t* text;
        int minLength;
        const char16_t* found; // null: no row
    } cases[] = {
        {&without, u"Ab", 0, u"Abc"},  {&without, u"ab", 0, u"abc"},   {&without, u"AB", 0, nullptr},
        {&without, u"ab", 2, nullptr}, {&with, u"ab", 2, u"ab"},       {&without, u"abd", 2, u"abd"},
        {&without, u"ze", 0, u"zeta"}, {&without, u"zet", 2, u"zeta"}, {&without, u"x", 0, nullptr},
        {&without, u"a", 2, nullptr},  {&without, u"ABC", 0, nullptr},
    };
    for (const auto& c : cases)
    {
        const int row = c.model->FindMatch(c.text, c.minLength);
        const std::u16string expected = c.found ? c.found : u"";
        const std::u16string got = row >= 0 ? std::u16string(c.model->GetKey(row)) : u"";
        EXPECT_EQ(got, expected) << testsupport::U8(c.text) << " min " << c.minLength;
    }
    epDictItemData empty(&fonts);
    EXPECT_EQ(empty.FindMatch(u"abc", 0), -1);
    EXPECT_EQ(empty.GetEntry(0), nullptr);
}

// The merged table lists the enabled dictionaries' entries in key order, the disabled one's not;
// the font table comes with it; an empty table maps with no rows.
TEST(DictMatch, TheMergedTableHoldsEveryEnabledEntryInKeyOrder)
{
    esDictManager set;
    set.AddNew(u"first", 0, 1);
    set.AddNew(u"off", 0, 0);
    set.AddNew(u"format", 1, 1);
    set.GetAt(0)->Add(u"delta");
    set.GetAt(0)->Add(u"alpha");
    set.GetAt(1)->Add(u"beta");
    esPhrase phrase(u"gamma");
    phrase.m_byFaceKind = ES_PHRASE_FACE_NAMED;
    phrase.m_strFace = u"Serif";
    zMemory block;
    {
        zArchive ar(&block, 0);
        phrase.GetData(ar, set.GetFonts()->GetFontIndex(u"Serif"));
    }
    set.GetAt(2)->Add(1, u"gam", block.GetData(), (int)block.GetLength());
    std::vector<BYTE> second;
    const std::vector<BYTE> file = set.BuildFiles(1, &second);
    esFontManager fonts;
    epDictItemData model(&fonts);
    ASSERT_TRUE(epDictMapFile::FeedModels(file.data(), file.size(), &model, &fonts));
    EXPECT_EQ(Keys(model), (std::vector<std::u16string>{u"alpha", u"delta", u"gam"}));
    ASSERT_EQ(fonts.GetCount(), 1);
    EXPECT_EQ(std::u16string(fonts.GetFont(0)), u"Serif");
    EXPECT_EQ(model.GetEntry(2)[0], 1) << "a format-text record";

    const std::vector<BYTE> none = BuildMain({{u"off", 0, {u"beta"}}});
    epDictItemData empty(&fonts);
    ASSERT_TRUE(epDictMapFile::FeedModels(none.data(), none.size(), &empty, &fonts));
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.FindMatch(u"beta", 2), -1);
}

// A damaged file is refused whole, and no check reads outside it (the sanitizer build sees each
// case as a buffer of exactly its size).
TEST(DictMatch, DamagedFilesAreRefusedWhole)
{
    const std::vector<BYTE> good = BuildMain({{u"one", 1, {u"alpha", u"beta"}}});
    ASSERT_TRUE(epDictMapFile::CheckFile(good.data(), good.size()));
    const size_t data = GetDword(good, 12), table = GetDword(good, 20);
    const DWORD first = GetDword(good, table + 4);
    const struct
    {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
    } cases[] = {
        {"short header", [](std::vector<BYTE>& b) { b.resize(43); }},
        {"non-zero first word", [](std::vector<BYTE>& b) { b[0] = 1; }},
        {"section past the end", [](std::vector<BYTE>& b) { PutDword(b, 24 + 4 * 2, (DWORD)b.size()); }},
        {"section start past the end", [](std::vector<BYTE>& b) { PutDword(b, 8, 0xFFFFFFF0u); }},
        {"n past section 4", [table](std::vector<BYTE>& b) { PutDword(b, table, 3); }},
        {"huge n", [table](std::vector<BYTE>& b) { PutDword(b, table, 0x40000000u); }},
        {"record outside section 2", [table](std::vector<BYTE>& b) { PutDword(b, table + 4, 10); }},
        {"record at the end of section 2", [table, data, &good](std::vector<BYTE>& b)
         { PutDword(b, table + 4, (DWORD)(data + GetDword(good, 32) - 2)); }},
        {"missing key terminator",
         [first](std::vector<BYTE>& b)
         {
             for (size_t i = first + 3; i < b.size() - 1; i += 2)
                 if (!b[i] && !b[i + 1])
                 {
                     b[i] = 'x';
                     break;
                 }
         }},
        {"length byte not 2L + 5", [first](std::vector<BYTE>& b) { b[first + 1] += 2; }},
        {"unknown kind", [first](std::vector<BYTE>& b) { b[first] = 9; }},
        {"block length past the end",
         [first](std::vector<BYTE>& b)
         {
             b[first] = 2;
             const size_t at = first + b[first + 1];
             b[at] = 0xFF, b[at + 1] = 0xFF;
         }},
        {"font count past the table", [](std::vector<BYTE>& b) { PutDword(b, GetDword(b, 8), 5); }},
        {"empty file", [](std::vector<BYTE>& b) { b.clear(); }},
    };
    for (const auto& c : cases)
    {
        std::vector<BYTE> bytes = good;
        c.damage(bytes);
        std::vector<BYTE> exact(bytes);
        exact.shrink_to_fit();
        esFontManager fonts;
        epDictItemData model(&fonts);
        EXPECT_FALSE(
            epDictMapFile::FeedModels(exact.empty() ? nullptr : exact.data(), exact.size(), &model, &fonts))
            << c.what;
        EXPECT_EQ(model.GetCount(), 0) << c.what;
    }
}

// The mapping: a missing file maps nothing, a saved one maps, the file held elsewhere is refused
// and the mapped file is refused to others at once; a pause releases it and hides a shown
// pop-up, and so does the last pop-up going.
TEST(DictMatch, TheDataFolderFileIsMappedUnderALockAndGivenUpForAPause)
{
    ui::Session session;
    DictFolder folder;
    epDictMapFile& map = epDictMapFile::Instance();
    esFontManager fonts;
    epDictItemData model(&fonts);
    EXPECT_FALSE(map.Load(&model, &fonts)) << "no dictionary saved yet";
    folder.Put(BuildMain({{u"one", 1, {u"alpha", u"beta"}}}));

    const std::u16string path = folder.dir.Path("user/plumera/prodata/Dict1_Cn.sav");
    const HANDLE other = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(map.Load(&model, &fonts)) << "another holder keeps the file";
    ::CloseHandle(other);

    ASSERT_TRUE(map.Load(&model, &fonts));
    EXPECT_EQ(Keys(model), (std::vector<std::u16string>{u"alpha", u"beta"}));
    const HANDLE again =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(again, INVALID_HANDLE_VALUE) << "the mapping holds the file: another open fails at once";
    EXPECT_EQ(::GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    if (again != INVALID_HANDLE_VALUE) ::CloseHandle(again);

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE,
                               CRect(0, 0, 200, 100), nullptr, 0));
    epWndContext popup;
    ASSERT_TRUE(popup.CreatePopup(&owner));
    const CRect caret(100, 100, 102, 118);
    struct Sink : epDictEntryTarget
    {
        int OnPopupChoice(const BYTE*, size_t, int) override { return 1; }
        void RunCompletion(UINT) override {}
    } sink;
    EXPECT_EQ(popup.LookupWord(nullptr, 0, u"alp"), 0);
    popup.ShowAtCaret(&sink, &caret, FALSE);
    EXPECT_TRUE(popup.IsWindowVisible());
    map.Pause(1);
    EXPECT_FALSE(map.IsMapped());
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_FALSE(map.Load(&model, &fonts)) << "paused";
    EXPECT_EQ(popup.LookupWord(nullptr, 0, u"alp"), -1);
    epWndContext refused;
    EXPECT_FALSE(refused.CreatePopup(&owner)) << "no pop-up is made while paused";
    map.Pause(0);
    EXPECT_EQ(popup.LookupWord(nullptr, 0, u"alp"), 0) << "the next lookup maps again";
    popup.DestroyWindow();
    EXPECT_FALSE(map.IsMapped()) << "the last pop-up gone, the file is free";
    const HANDLE free = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(free, INVALID_HANDLE_VALUE);
    if (free != INVALID_HANDLE_VALUE) ::CloseHandle(free);
    owner.DestroyWindow();
}

namespace
{
// A model of n rows named "k000"...
class CountedRows : public epKeywordItemData
{
public:
    explicit CountedRows(int n) { m_nCount = n; }
    const WCHAR* GetKey(int index) override
    {
        if (index < 0 || index >= m_nCount) return nullptr;
        m_key = u"k" + std::u16string(1, (char16_t)(u'0' + index / 100)) +
                (char16_t)(u'0' + index / 10 % 10) + (char16_t)(u'0' + index % 10);
        return m_key.c_str();
    }
    void DrawItem(CDC*, const RECT&, int, BOOL) override {}

private:
    std::u16string m_key;
};

class KeywordList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE,
                                   CRect(0, 0, 300, 400), nullptr, 0));
    }
    void TearDown() override
    {
        if (list.GetSafeHwnd()) list.DestroyWindow();
        owner.DestroyWindow();
    }
    // A list as a window whose rows (19 px, a 2 px top band) fit six at 96 dpi.
    void Make(epKeywordItemData* model)
    {
        ASSERT_TRUE(list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 116), &owner, 1));
        list.SetItemData(model, 19, 0, 0);
    }
    ui::Session session;
    CWnd owner;
    epKeywordListbox list;
};
} // namespace

// As many rows as fit: no scroll bar; one more: the bar with page = rows. SetCurSel(count) clears
// the selection, count + 1 selects the last row.
TEST_F(KeywordList, TheScrollBarShowsOnlyForMoreRowsThanFit)
{
    CountedRows six(6), seven(7);
    Make(&six);
    EXPECT_EQ(list.GetPage(), 6);
    EXPECT_FALSE(list.IsScrollBarVisible());
    list.SetItemData(&seven, 19, 0, 0);
    EXPECT_TRUE(list.IsScrollBarVisible());
    EXPECT_EQ(list.GetPage(), 6);
    EXPECT_EQ(list.SetCurSel(3, FALSE), 1);
    EXPECT_EQ(list.GetCurSel(), 3);
    list.SetCurSel(7, FALSE);
    EXPECT_EQ(list.GetCurSel(), -1);
    list.SetCurSel(8, FALSE);
    EXPECT_EQ(list.GetCurSel(), 6);
    EXPECT_EQ(std::u16string(list.GetSelectedKey()), u"k006");
}

// The moving keys answer 1 even when nothing moves; the table's moves.
TEST_F(KeywordList, TheMovingKeysFollowTheTable)
{
    CountedRows rows(20);
    Make(&rows);
    const struct
    {
        UINT key;
        int selection, top;
    } steps[] = {
        {VK_DOWN, 0, 0}, {VK_DOWN, 1, 0},  {VK_NEXT, 11, 6}, {VK_END, 19, 14},
        {VK_UP, 18, 14}, {VK_PRIOR, 8, 8}, {VK_HOME, 0, 0},  {VK_UP, 0, 0},
    };
    for (const auto& s : steps)
    {
        EXPECT_EQ(list.HandleNavKey(s.key), 1);
        EXPECT_EQ(list.GetCurSel(), s.selection) << "key " << s.key;
        EXPECT_EQ(list.GetTopRow(), s.top) << "key " << s.key;
    }
    EXPECT_EQ(list.HandleNavKey(VK_LEFT), 0);
    CountedRows none(0);
    list.SetItemData(&none, 19, 0, 0);
    EXPECT_EQ(list.HandleNavKey(VK_END), 1);
    EXPECT_EQ(list.GetCurSel(), -1);
}

// Holding the button one row below the list scrolls one row per 100 ms, the last visible row
// staying selected; releasing ends it.
TEST_F(KeywordList, AHeldButtonBelowTheListScrollsOneRowEvery100Ms)
{
    CountedRows rows(20);
    Make(&rows);
    session.MoveTo(list.GetSafeHwnd(), POINT{50, 12});
    ::SendMessageW(list.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 12));
    EXPECT_EQ(list.GetCurSel(), 0);
    session.MoveTo(list.GetSafeHwnd(), POINT{50, 116 + 10});
    session.Advance(100);
    EXPECT_EQ(list.GetTopRow(), 1);
    EXPECT_EQ(list.GetCurSel(), 6);
    session.Advance(100);
    EXPECT_EQ(list.GetTopRow(), 2);
    EXPECT_EQ(list.GetCurSel(), 7);
    session.Advance(50);
    EXPECT_EQ(list.GetTopRow(), 2) << "not before the next 100 ms";
    ::SendMessageW(list.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(50, 126));
    session.Advance(300);
    EXPECT_EQ(list.GetTopRow(), 2);
}

// The wheel moves the selection three rows, down for a negative turn.
TEST_F(KeywordList, TheWheelMovesTheSelectionThreeRows)
{
    CountedRows rows(10);
    Make(&rows);
    list.SetCurSel(0, FALSE);
    list.OnMouseWheel(0, -WHEEL_DELTA, CPoint(0, 0));
    EXPECT_EQ(list.GetCurSel(), 3);
    list.OnMouseWheel(0, WHEEL_DELTA, CPoint(0, 0));
    list.OnMouseWheel(0, WHEEL_DELTA, CPoint(0, 0));
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_FALSE(list.OnMouseWheel(0, 0, CPoint(0, 0)));
}

// A keyword edit with a limit of 30 refuses a 31st character but takes Backspace.
TEST_F(KeywordList, TheKeywordEditRefusesCharactersPastItsLimit)
{
    epKeywordEditBox edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &owner, 2));
    edit.SetMaxChars(30);
    edit.SetWindowText(std::u16string(30, u'a').c_str());
    edit.SetSel(30, 30);
    edit.SendMessage(WM_CHAR, u'b', 1);
    EXPECT_EQ(edit.GetWindowTextLength(), 30);
    edit.SendMessage(WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(edit.GetWindowTextLength(), 29);
    edit.SendMessage(WM_CHAR, u'c', 1);
    EXPECT_EQ(edit.GetWindowTextLength(), 30);
    edit.DestroyWindow();
}

namespace
{
struct Picks : epDictEntryTarget
{
    int OnPopupChoice(const BYTE* entry, size_t size, int position) override
    {
        choices.push_back({u"\\", position});
        if (entry)
        {
            WCHAR key[epDictItemData::kMaxKeyUnits + 1];
            epDictItemData::ReadKey(entry, key);
            choices.back().first = key;
            sizes.push_back(size);
        }
        return 1;
    }
    void RunCompletion(UINT key) override { runs.push_back(key); }
    std::vector<std::pair<std::u16string, int>> choices;
    std::vector<size_t> sizes;
    std::vector<UINT> runs;
};

class CompletionPopup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        esFontSheet::g_dwEditOption = 0x10 | 0x40 | 0x80;
        folder.Put(
            BuildMain({{u"one", 1, {u"alpha", u"alpine", u"beta", u"cd", u"gamma", u"kappa", u"lambda"}}}));
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE,
                                   CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(popup.CreatePopup(&owner));
    }
    void TearDown() override
    {
        popup.DestroyWindow();
        owner.DestroyWindow();
        esFontSheet::g_dwEditOption = saved;
    }
    CRect Shown(const RECT& caret, BOOL manual)
    {
        popup.ShowAtCaret(&picks, &caret, manual);
        CRect r;
        popup.GetWindowRect(&r);
        return r;
    }
    DWORD saved = esFontSheet::g_dwEditOption;
    ui::Session session;
    DictFolder folder;
    CWnd owner;
    epWndContext popup;
    Picks picks;
};
} // namespace

// Six rows make the automatic pop-up 120 px high, thirteen the manual one 272 px (96 dpi); near
// the right edge it ends 30 px inside the work area, near the bottom it opens above the caret
// with the input box next to it.
TEST_F(CompletionPopup, ThePopupsBandsAndPlaceAtTheCaret)
{
    ASSERT_EQ(zPixel(100), 100) << "the sizes are those of 96 dpi";
    CRect work;
    zMonitor().GetWorkspaceRect(&work);
    const CRect automatic = Shown(CRect(100, 100, 102, 118), FALSE);
    EXPECT_EQ(automatic, CRect(100, 118, 400, 238));
    EXPECT_EQ(popup.GetList()->GetPage(), 6);
    EXPECT_FALSE(popup.GetInputBox()->IsWindowVisible());
    const CRect manual = Shown(CRect(100, 100, 102, 118), TRUE);
    EXPECT_EQ(manual.Height(), 272);
    EXPECT_EQ(popup.GetList()->GetPage(), 13);
    EXPECT_TRUE(popup.GetInputBox()->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), popup.GetInputBox()->GetSafeHwnd());

    const struct
    {
        LONG caretX;
        LONG left;
    } edges[] = {
        {work.right - 270, work.right - 270}, // ends exactly 30 px past the edge: stays
        {work.right - 269, work.right - 330}, // one more: moved 30 px inside
        {work.right - 10, work.right - 330},
    };
    for (const auto& e : edges)
        EXPECT_EQ(Shown(CRect(e.caretX, 100, e.caretX + 2, 118), FALSE).left, e.left) << e.caretX;

    const CRect low(200, work.bottom - 40, 202, work.bottom - 20);
    const CRect above = Shown(low, TRUE);
    EXPECT_EQ(above.bottom, low.top);
    CRect box, list;
    popup.GetInputBox()->GetWindowRect(&box);
    popup.GetList()->GetWindowRect(&list);
    EXPECT_GT(box.top, list.top) << "the input box stands below the list";
    EXPECT_EQ(box.top - list.bottom, 1);
}

// Lookups: one character never matches, two only an equal key, longer words their longest
// matching tail; the automatic pop-up selects the match.
TEST_F(CompletionPopup, AWordMatchesByItsLongestTail)
{
    const struct
    {
        const char16_t* word;
        int position;
        const char16_t* matched;
    } cases[] = {
        {u"a", -1, u""},        {u"al", -1, u""},           {u"cd", 10, u"cd"}, {u"alp", 10, u"alp"},
        {u"xxalp", 12, u"alp"}, {u"alpine", 10, u"alpine"}, {u"qqq", -1, u""},  {u"xcd", 11, u"cd"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(popup.LookupWord(nullptr, 10, c.word), c.position) << testsupport::U8(c.word);
        if (c.position >= 0)
        {
            EXPECT_EQ(std::u16string(popup.GetMatchedText()), c.matched);
        }
    }
    int position = 20;
    const BYTE* record = popup.FindEntry(nullptr, u"zzbet", position);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(position, 22);
    ASSERT_EQ(popup.LookupWord(nullptr, 5, u"alp"), 5);
    Shown(CRect(10, 10, 12, 28), FALSE);
    EXPECT_EQ(std::u16string(popup.GetList()->GetSelectedKey()), u"alpha");
}

// Enter and Space pick only with their option bits; a click always; Esc in the input box closes
// without a pick; backslash in an empty box with no row types a backslash.
TEST_F(CompletionPopup, PicksFollowTheOptionBits)
{
    const CRect caret(10, 10, 12, 28);
    ASSERT_EQ(popup.LookupWord(nullptr, 5, u"alp"), 5);
    esFontSheet::g_dwEditOption = 0x10;
    Shown(caret, FALSE);
    EXPECT_EQ(popup.AcceptSelection(13), 0);
    EXPECT_FALSE(popup.IsWindowVisible());
    Shown(caret, FALSE);
    EXPECT_EQ(popup.AcceptSelection(32), 0);
    EXPECT_TRUE(picks.choices.empty()) << "an accepting key the options forbid only closes";
    esFontSheet::g_dwEditOption = 0x10 | 0x40;
    Shown(caret, FALSE);
    popup.OnNavigateKey(VK_DOWN);
    EXPECT_EQ(popup.AcceptSelection(13), 1);
    ASSERT_EQ(picks.choices.size(), 1u);
    EXPECT_EQ(picks.choices[0], (std::pair<std::u16string, int>{u"alpine", 5}));
    EXPECT_EQ(picks.sizes[0], 2u * 6 + 5) << "a word record is its header";
    EXPECT_EQ(popup.GetTarget(), nullptr);

    owner.SetFocus();
    Shown(caret, TRUE);
    popup.GetInputBox()->SetWindowText(u"bet");
    EXPECT_EQ(std::u16string(popup.GetList()->GetSelectedKey()), u"beta");
    popup.GetInputBox()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_EQ(picks.choices.size(), 1u) << "Esc inserts nothing";
    EXPECT_EQ(::GetFocus(), owner.GetSafeHwnd()) << "the focus went back where it was";

    Shown(caret, TRUE);
    popup.GetInputBox()->SendMessage(WM_CHAR, u'\\', 1);
    ASSERT_EQ(picks.choices.size(), 2u);
    EXPECT_EQ(picks.choices[1], (std::pair<std::u16string, int>{u"\\", 0}));
    Shown(caret, TRUE);
    popup.GetInputBox()->SendMessage(WM_CHAR, u'g', 1);
    popup.GetInputBox()->SendMessage(WM_CHAR, VK_RETURN, 1);
    ASSERT_EQ(picks.choices.size(), 3u);
    EXPECT_EQ(picks.choices[2], (std::pair<std::u16string, int>{u"gamma", -1}))
        << "at the caret, nothing replaced";
}

// The typing pause is a one-shot timer of the program clock; a cancel keeps it from running.
TEST_F(CompletionPopup, TheTypingPauseRunsOnceAfterItsDelay)
{
    popup.ScheduleLookup(&picks, 'A', 300);
    session.Advance(299);
    EXPECT_TRUE(picks.runs.empty());
    session.Advance(1);
    EXPECT_EQ(picks.runs, std::vector<UINT>{'A'});
    session.Advance(1000);
    EXPECT_EQ(picks.runs.size(), 1u) << "once";
    popup.ScheduleLookup(&picks, 'B', 200);
    session.Advance(100);
    popup.CancelLookup();
    session.Advance(500);
    EXPECT_EQ(picks.runs.size(), 1u);
    popup.ScheduleLookup(&picks, 'C', 200);
    epWndContext::ForgetTarget(&picks);
    session.Advance(500);
    EXPECT_EQ(picks.runs.size(), 1u) << "a target that goes away is never called";
}

// Each row shows its kind's icon at its left edge, a different picture per kind, on an
// off-screen surface.
TEST(DictMatch, EachRowShowsTheIconOfItsKind)
{
    ui::Session session;
    esDictManager set;
    const int at = set.AddNew(u"mixed", 0, 1);
    const BYTE code[] = {0x02, 0x01};
    const BYTE block[] = {0, 0, 0, 5, 1, 2, 3, 4};
    set.GetAt(at)->Add(u"aword");
    set.GetAt(at)->Add(1, u"bphrase", "\x18\x01x\x00\x00\x00\x00\x01\x00\x00", 10);
    set.GetAt(at)->Add(2, u"cformula", code, (int)sizeof code);
    set.GetAt(at)->Add(3, u"dblock", block, (int)sizeof block);
    std::vector<BYTE> second;
    const std::vector<BYTE> file = set.BuildFiles(1, &second);
    esFontManager fonts;
    epDictItemData model(&fonts);
    ASSERT_TRUE(epDictMapFile::FeedModels(file.data(), file.size(), &model, &fonts));
    ASSERT_EQ(model.GetCount(), 4);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP surface = ::CreateCompatibleBitmap(screen, 200, 19);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(memory, surface);
    CDC dc;
    dc.Attach(memory);
    std::vector<std::vector<COLORREF>> icons;
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(model.GetEntry(row)[0], row) << "the rows stand in kind order";
        const CRect area(0, 0, 200, 19);
        dc.FillSolidRect(&area, RGB(255, 255, 255));
        model.DrawItem(&dc, area, row, FALSE);
        std::vector<COLORREF> icon;
        int ink = 0;
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 16; ++x)
            {
                icon.push_back(::GetPixel(memory, x, y));
                ink += icon.back() != RGB(255, 255, 255);
            }
        EXPECT_GT(ink, 10) << "kind " << row << " draws its icon";
        for (const auto& other : icons)
            EXPECT_NE(icon, other) << "kind " << row << " has an icon of its own";
        icons.push_back(icon);
    }
    dc.Detach();
    ::SelectObject(memory, old);
    ::DeleteObject(surface);
    ::DeleteDC(memory);
}

// The model reads a dictionary's own buffer through its info view: rows and matches as the
// dictionary's, taken again after a change; an empty dictionary or no view empties the model.
TEST(DictMatch, TheModelTakesADictionarysEntriesFromItsInfo)
{
    esFontManager fonts;
    epDictItemData model(&fonts);
    esDict dict(u"mine", 0, 1);
    for (const char16_t* key : {u"zeta", u"abc", u"Abc", u"abd"})
        ASSERT_GE(dict.Add(key), 0);
    tag_DICTINFO info;
    dict.GetDictInfo(&info);
    model.SetDictInfo(&info);
    EXPECT_EQ(Keys(model), (std::vector<std::u16string>{u"abc", u"Abc", u"abd", u"zeta"}));
    EXPECT_EQ(model.GetEntry(1), dict.GetData(1));
    EXPECT_EQ(std::u16string(model.GetKey(model.FindMatch(u"Ab", 0))), u"Abc");
    // Adding may move the buffer: the model is given the new view.
    for (int i = 0; i < 600; ++i)
        ASSERT_GE(dict.Add(testsupport::U16("w" + std::to_string(1000 + i)).c_str()), 0);
    dict.GetDictInfo(&info);
    model.SetDictInfo(&info);
    ASSERT_EQ(model.GetCount(), 604);
    EXPECT_EQ(std::u16string(model.GetKey(603)), u"zeta");
    EXPECT_EQ(std::u16string(model.GetKey(model.FindMatch(u"w1599", 0))), u"w1599");
    model.SetDictInfo(nullptr);
    EXPECT_EQ(model.GetCount(), 0);
    EXPECT_EQ(model.GetEntry(0), nullptr);
    esDict empty(u"none", 0, 1);
    empty.GetDictInfo(&info);
    model.SetDictInfo(&info);
    EXPECT_EQ(model.GetCount(), 0);
    EXPECT_EQ(model.FindMatch(u"abc", 0), -1);
}

// A formatted phrase is drawn in its style: the same text in bold leaves more ink than plain.
TEST(DictMatch, AFormattedPhraseIsDrawnInItsStyle)
{
    ui::Session session;
    esFontManager fonts;
    esDict dict(u"phrases", 1, 1);
    // Flags, the text "wwww" (count, units, WORD 0), and for the bold one the style byte: style
    // bold (1) + 1 in the high nibble.
    const BYTE plain[] = {0x00, 4, 'w', 0, 'w', 0, 'w', 0, 'w', 0, 0, 0};
    const BYTE bold[] = {0x08, 4, 'w', 0, 'w', 0, 'w', 0, 'w', 0, 0, 0, 0x20};
    dict.Add(1, u"aa", plain, (int)sizeof plain);
    dict.Add(1, u"bb", bold, (int)sizeof bold);
    epDictItemData model(&fonts);
    tag_DICTINFO info;
    dict.GetDictInfo(&info);
    model.SetDictInfo(&info);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP surface = ::CreateCompatibleBitmap(screen, 300, 24);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(memory, surface);
    HGDIOBJ oldFont = ::SelectObject(memory, ::GetStockObject(DEFAULT_GUI_FONT));
    CDC dc;
    dc.Attach(memory);
    int ink[2] = {};
    for (int row = 0; row < 2; ++row)
    {
        const CRect area(0, 0, 300, 24);
        dc.FillSolidRect(&area, RGB(255, 255, 255));
        model.DrawItem(&dc, area, row, FALSE);
        // The phrase stands at the right, past the key.
        for (int y = 0; y < 24; ++y)
            for (int x = 150; x < 300; ++x)
                ink[row] += ::GetPixel(memory, x, y) != RGB(255, 255, 255);
    }
    dc.Detach();
    ::SelectObject(memory, oldFont);
    ::SelectObject(memory, old);
    ::DeleteObject(surface);
    ::DeleteDC(memory);
    EXPECT_GT(ink[0], 10) << "the plain phrase is drawn";
    EXPECT_GT(ink[1], ink[0]) << "the bold one has more ink";
}
