// The symbol dialog: the recent list and its file, the block table against the Unicode block
// list, the grid's sizes, a font without characters, choosing a character in choice mode,
// the font presets, insert mode's message to its frame, and its picture.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgsymbol.h"
#include "app/dialogs/text/eprecentchars.h"
#include "app/dialogs/text/epsymbollistctrl.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/eptext.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"

namespace
{
// Greek small alpha lies outside the Latin letters, so a test reaches it through the subset list
// first, and a face may lack it. In the recent file it is the byte pair B1 03.
constexpr WCHAR kAlpha = 0x03B1;

// The recent list empty before and after a test.
struct CleanRecent
{
    // The list is one instance for the whole process, so entries left by one test would shift the
    // positions and counts that the next one checks. The destructor clears it even when an
    // assertion ends the test early.
    CleanRecent() { epRecentChars::Instance().Clear(); }
    ~CleanRecent() { epRecentChars::Instance().Clear(); }
};

// Copies the list from the front, so one comparison with a literal vector checks order, fonts and
// count together.
std::vector<epRecentChar> Entries()
{
    std::vector<epRecentChar> all;
    for (int i = 0; i < epRecentChars::Instance().GetCount(); ++i) all.push_back(epRecentChars::Instance().At(i));
    return all;
}

// The texts of the dialog, and a font list of two faces besides the program's own: one most
// machines have, whose characters come from the face fontconfig gives for the name, and another.
class SymbolHost : public paratest::TextHost
{
public:
    // 2387 is the format of the code label: the letter Q, 0x51, is shown as U+0051.
    SymbolHost() : TextHost({{2386, u"Symbols"}, {2387, u"U+%04X"}, {2435, u"&Insert"}, {2436, u"&Close"}}) {}
    void OnEnumFonts(esFontList* list) override
    {
        // SetUp looks these two names up again, and the recent file test counts their letters, 11
        // and 10, so a renamed face has to change in all three places.
        for (const WCHAR* name : {u"DejaVu Sans", u"Other Face"}) list->AddFont(name, u"", DEFAULT_CHARSET, 0, TRUETYPE_FONTTYPE);
    }
};

// Puts a font list of its own behind the global pointer for the length of a test and drives the
// dialog's page through its windows.
class SymbolDialogTest : public ::testing::Test
{
protected:
    // The old pointer is taken here and not in SetUp, because TearDown also runs after a skipped
    // SetUp and must then still have the right value to put back.
    SymbolDialogTest() : m_saved(esSetting::m_pFontList) {}
    void SetUp() override
    {
        globalData.UpdateFonts();
        // The cell size is static and outlives a dialog, so it is set before and after each test.
        // Otherwise the size test, which expects 12 by 5 on opening, would depend on the tests run
        // before it.
        epSymbolListCtrl::SetLargeCells(TRUE);
        if (!m_list.Initialize()) GTEST_SKIP() << "the program's faces cannot be installed here";
        esSetting::m_pFontList = &m_list;
        dejavu = m_list.GetFontID(u"DejaVu Sans", nullptr);
        other = m_list.GetFontID(u"Other Face", nullptr);
        // 0xFFFF stands for no font here and is also what both members start with, so a failed
        // lookup stops the test before any dialog opens.
        ASSERT_NE(dejavu, 0xFFFF);
        ASSERT_NE(other, 0xFFFF);
    }
    void TearDown() override
    {
        // This has to happen before the fixture is destroyed, since m_list is a member and the
        // global pointer would outlive it.
        esSetting::m_pFontList = m_saved;
        epSymbolListCtrl::SetLargeCells(TRUE);
        // MFC normally drops its temporary window objects in idle processing. Doing it here keeps
        // wrappers for one test's handles from reaching the next test.
        CWnd::DeleteTempMap();
    }

    // Clicks a character's cell of the grid; false when it is not shown.
    bool ClickChar(epTabSymbol& page, WCHAR c, bool twice = false)
    {
        // The scroll bar's arrows bring it into view, a row a click.
        HWND bar = ::GetWindow(page.m_grid.m_hWnd, GW_CHILD);
        // Without a scroll bar the rectangle stays empty and the loop below does not run, so only
        // a character already in view can be clicked.
        RECT r{};
        if (bar) ::GetClientRect(bar, &r);
        // Stops as soon as the character has a visible cell, and does not start when the font
        // lacks it, where IndexOf is negative. The limit of 200 clicks keeps a grid that does not
        // scroll from hanging the test.
        for (int step = 0; bar && step < 200 && page.m_grid.CellOf(c) < 0 && page.m_grid.IndexOf(c) >= 0; ++step)
        {
            // The index divided by the columns is the character's row. With 12 columns, index 30
            // is in row 2; if the top row is 5, the character lies above and the upper arrow is
            // clicked.
            const bool up = page.m_grid.IndexOf(c) / page.m_grid.GetColumns() < page.m_grid.GetTopRow();
            // Three pixels in from either end of the bar falls on its arrow button.
            session.Click(bar, POINT{r.right / 2, up ? 3 : r.bottom - 3});
        }
        // IndexOf is a place among the characters, CellOf a place among the cells in view, so the
        // cell is asked for only after the scrolling is done.
        const int cell = page.m_grid.CellOf(c);
        if (cell < 0) return false;
        const RECT box = page.m_grid.CellRect(cell);
        const POINT at{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        if (twice)
            session.DoubleClick(page.m_grid.m_hWnd, at);
        else
            session.Click(page.m_grid.m_hWnd, at);
        return true;
    }
    // Brings a character's block into view through the subset list, as the user does.
    void ChooseBlockOf(epTabSymbol& page, WCHAR c)
    {
        // The entries carry their block number as item data. The position in the list cannot stand
        // in for it, since the list depends on the font and is empty for one without characters.
        const int block = GetUnicodeSubsetIndex(c);
        for (int i = 0; i < page.m_subset.GetCount(); ++i)
            if ((int)page.m_subset.GetItemData(i) == block)
            {
                // When no entry carries the block, nothing is chosen and the view stays where it
                // was; the caller learns of it from ClickChar's result.
                paratest::ChooseEntry(session, page.m_subset.m_hWnd, i);
            }
    }

    // Declared before the session, so it is built first and destroyed after it.
    SymbolHost host;
    ui::Session session;
    CleanRecent recent;
    esFontList m_list;
    esFontList* m_saved;
    WORD dejavu = 0xFFFF, other = 0xFFFF;
};
} // namespace

TEST(RecentChars, FrontMovesTheOldestDropsAndFontsStayApart)
{
    CleanRecent clean;
    epRecentChars& list = epRecentChars::Instance();
    list.Push(u'a', 1);
    list.Push(u'b', 1);
    list.Push(u'a', 1); // again: moves to the front, no second entry
    EXPECT_EQ(Entries(), (std::vector<epRecentChar>{{u'a', 1}, {u'b', 1}}));
    list.Push(u'a', 2); // the same character in another font is another entry
    EXPECT_EQ(Entries(), (std::vector<epRecentChar>{{u'a', 2}, {u'a', 1}, {u'b', 1}}));
    // A tab is 9 and the space is 32, so the push changes neither the order nor the count.
    list.Push(u'\t', 1); // below the space: refused
    EXPECT_EQ(list.GetCount(), 3);
    list.Clear();
    // Pushes A to K, eleven characters into a list that holds ten. Afterwards K is at 0, J at 1
    // and so on down to B at 9.
    for (WCHAR c = u'A'; c < u'A' + 11; ++c) list.Push(c, 1);
    ASSERT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list.At(0).ch, u'K') << "the eleventh in front";
    EXPECT_EQ(list.At(9).ch, u'B') << "the oldest (A) dropped";
    // E stood at position 6. Only the six entries before it move back by one, so B keeps the last
    // place and the count stays at ten.
    list.Push(u'E', 1); // from the middle to the front
    EXPECT_EQ(list.At(0).ch, u'E');
    EXPECT_EQ(list.At(9).ch, u'B');
    EXPECT_EQ(list.GetCount(), 10);
}

TEST_F(SymbolDialogTest, TheRecentFileHoldsTheCountThenEachCharacterAndItsFace)
{
    // The character pushed last is written first, so the file is expected to start with alpha and
    // end with x.
    epRecentChars::Instance().Push(u'x', other);
    epRecentChars::Instance().Push(kAlpha, dejavu);
    const std::string path = testing::TempDir() + "recechrs-test.lst";
    // Widens the path one char at a time, which holds for a path of plain ASCII characters.
    ASSERT_TRUE(epSaveRecentCharsTo((const WCHAR*)std::u16string(path.begin(), path.end()).c_str()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are already in memory, so the file goes before the comparison and a failure leaves
    // nothing behind.
    std::remove(path.c_str());
    // Four bytes of count, low byte first, then the character in two bytes and its face as a
    // string whose length byte counts characters, not bytes. The name of 11 letters takes 22
    // bytes, and the whole file 4 + 28 + 26 = 58.
    std::vector<unsigned char> expected{2, 0, 0, 0, 0xB1, 0x03, 0xFF, 0xFE, 0xFF, 11};
    for (char c : std::string("DejaVu Sans")) expected.insert(expected.end(), {(unsigned char)c, 0});
    expected.insert(expected.end(), {u'x', 0, 0xFF, 0xFE, 0xFF, 10});
    for (char c : std::string("Other Face")) expected.insert(expected.end(), {(unsigned char)c, 0});
    EXPECT_EQ(bytes, expected);
    EXPECT_FALSE(epSaveRecentCharsTo(u"")) << "no path, no file";
}

TEST(SymbolBlocks, EveryRangeIsAUnicodeBlockInOrderWithItsName)
{
    int count = 0;
    // The two calls give parallel tables: entry i of the first is where a block starts, entry i of
    // the second where it ends, both included.
    const WORD* first = GetCharSetRange(&count);
    const WORD* last = GetCharSubsetRange(nullptr);
    ASSERT_EQ(count, epSymbolListCtrl::kBlockCount);
    std::ifstream in("/usr/share/unicode/Blocks.txt");
    if (!in) GTEST_SKIP() << "the Unicode block list (unicode-data) is not installed";
    struct Block
    {
        unsigned first, last;
        std::string name;
    };
    std::vector<Block> blocks;
    // Comment lines and blank lines of the list do not match and are passed over.
    const std::regex line("^([0-9A-F]+)\\.\\.([0-9A-F]+); (.+)$");
    for (std::string text; std::getline(in, text);)
    {
        std::smatch m;
        if (std::regex_match(text, m, line)) blocks.push_back({(unsigned)std::stoul(m[1], nullptr, 16), (unsigned)std::stoul(m[2], nullptr, 16), m[3]});
    }
    // The Unicode names are the names of an English interface.
    const LANGID kept = ::GetThreadUILanguage();
    ::SetThreadUILanguage(LANGID_ENGLISH_US);
    // The search only moves forward. Unicode blocks that the table leaves out are skipped, but a
    // range standing too early or too late in the table is not found again and fails.
    size_t at = 0;
    for (int i = 0; i < count; ++i)
    {
        // The table starts its first range at 0x20 while the Unicode block starts at 0, so entry 0
        // is compared as if it began at 0. The check after the loop pins the real start.
        const unsigned from = i == 0 ? 0 : first[i]; // the first block is shown from the space
        while (at < blocks.size() && !(blocks[at].first == from && blocks[at].last == last[i])) ++at;
        ASSERT_LT(at, blocks.size()) << "range " << i << " is no block, or out of order";
        // BlockName follows the thread's interface language. The English names are ASCII, so the
        // narrowing in the comparison loses nothing.
        const std::u16string name = (const char16_t*)epSymbolListCtrl::BlockName(i);
        EXPECT_EQ(std::string(name.begin(), name.end()), blocks[at].name) << i;
    }
    ::SetThreadUILanguage(kept);
    EXPECT_EQ(first[0], 0x20);
}

TEST(SymbolBlocks, TheChineseNamesOfKannadaBrailleAndKanbun)
{
    const LANGID kept = ::GetThreadUILanguage();
    ::SetThreadUILanguage(LANGID_CHINESE_SIMPLIFIED);
    // The numbers are positions in the block table, so a block added or removed before them shifts
    // these expectations.
    EXPECT_EQ(std::u16string((const char16_t*)epSymbolListCtrl::BlockName(22)), u"卡纳达文");
    EXPECT_EQ(std::u16string((const char16_t*)epSymbolListCtrl::BlockName(67)), u"盲文点字");
    EXPECT_EQ(std::u16string((const char16_t*)epSymbolListCtrl::BlockName(80)), u"汉文训读");
    EXPECT_EQ(std::u16string((const char16_t*)epSymbolListCtrl::BlockName(epSymbolListCtrl::kPrivateBlock)), u"专用区");
    ::SetThreadUILanguage(kept);
}

TEST_F(SymbolDialogTest, LargeCellsAreTwelveByFiveAndSmallOnesTwentyFourByTen)
{
    // The first argument is the mode: with 0 the dialog hands one character back from DoModal,
    // with 1 it sends characters to the window given as the second.
    epDlgSymbol d(0, nullptr);
    d.SetFontID(dejavu);
    struct Case
    {
        int button, columns, rows;
    } cases[] = {{IDC_SYMBOL_SMALL, 24, 10}, {IDC_SYMBOL_LARGE, 12, 5}};
    std::vector<std::pair<int, int>> seen;
    session.OnModal(IDD_SYMBOL,
                    [&](HWND)
                    {
                        epTabSymbol* page = d.GetPage();
                        ASSERT_NE(page, nullptr);
                        // Read before any click, so the first pair is the size the dialog opens
                        // with, the large one set by SetUp.
                        seen.push_back({page->m_grid.GetColumns(), page->m_grid.GetVisibleRows()});
                        for (const Case& c : cases)
                        {
                            session.Click(::GetDlgItem(page->m_hWnd, c.button), POINT{3, 3});
                            seen.push_back({page->m_grid.GetColumns(), page->m_grid.GetVisibleRows()});
                        }
                        // The buttons are children of the page and not of the dialog, so they are
                        // looked up on the page.
                        session.Click(::GetDlgItem(page->m_hWnd, IDCANCEL), POINT{3, 3});
                    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    // The pairs are for opening, after Small and after Large, which shows that the switch works in
    // both directions on an open grid.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{12, 5}, {24, 10}, {12, 5}}));
}

TEST_F(SymbolDialogTest, AFontWithoutCharactersShowsAnEmptyGridAndNoInsert)
{
    epDlgSymbol d(0, nullptr);
    d.SetFontID(0xFFF0); // no such face: no characters
    // The starting values are the opposite of what is expected, so a handler that never ran cannot
    // pass.
    int chars = -1, subsets = -1;
    bool insert = true;
    session.OnModal(IDD_SYMBOL,
                    [&](HWND)
                    {
                        epTabSymbol* page = d.GetPage();
                        ASSERT_NE(page, nullptr);
                        chars = page->m_grid.GetCharCount();
                        subsets = page->m_subset.GetCount();
                        insert = ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, IDOK)) != FALSE;
                        // A click on the empty grid chooses nothing.
                        session.Click(page->m_grid.m_hWnd, POINT{10, 10});
                        // 0 means that no character is chosen, the same value GetSelChar gives
                        // after Cancel.
                        EXPECT_EQ(page->m_grid.GetChosen(), 0);
                        session.Click(::GetDlgItem(page->m_hWnd, IDCANCEL), POINT{3, 3});
                    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(chars, 0);
    EXPECT_EQ(subsets, 0);
    EXPECT_FALSE(insert);
    EXPECT_EQ(d.GetSelChar(), 0);
}

TEST_F(SymbolDialogTest, AChosenCharacterIsHandedBackWithItsFaceAndGoesInFront)
{
    epDlgSymbol d(0, nullptr);
    // A face given by name leaves the font list enabled, while one given by SetFontID locks it.
    d.SetFontName(u"DejaVu Sans");
    bool fontFree = false, insertBefore = true, shown = false;
    session.OnModal(IDD_SYMBOL,
                    [&](HWND)
                    {
                        epTabSymbol* page = d.GetPage();
                        ASSERT_NE(page, nullptr);
                        fontFree = ::IsWindowEnabled(page->m_fonts.m_hWnd) != FALSE;
                        insertBefore = ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, IDOK)) != FALSE;
                        ChooseBlockOf(*page, kAlpha);
                        shown = ClickChar(*page, kAlpha);
                        // The handler has to close the dialog on this path too, or DoModal would
                        // not return and the skip below would never be reached.
                        if (!shown)
                        {
                            session.Click(::GetDlgItem(page->m_hWnd, IDCANCEL), POINT{3, 3});
                            return;
                        }
                        EXPECT_EQ(page->m_grid.GetChosen(), kAlpha);
                        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page->m_hWnd, IDOK)));
                        session.Click(::GetDlgItem(page->m_hWnd, IDOK), POINT{3, 3});
                    });
    const INT_PTR answer = d.DoModal();
    session.ExpectModalsDone();
    EXPECT_TRUE(fontFree) << "a face preset by name can be changed";
    EXPECT_FALSE(insertBefore) << "nothing chosen yet";
    // Placed after the checks that need no Greek letter, so those still count where the face lacks
    // it.
    if (!shown) GTEST_SKIP() << "the face given for DejaVu Sans has no Greek here";
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(d.GetSelChar(), kAlpha);
    EXPECT_EQ(std::u16string((const char16_t*)d.GetFontName().GetString()), u"DejaVu Sans");
    EXPECT_EQ(epDlgSymbol::GetLastSymbolFont(), dejavu) << "a free font is remembered";
}

TEST_F(SymbolDialogTest, AFontPresetByIdIsFixed)
{
    epDlgSymbol d(0, nullptr);
    // The second face is used, so a grid that simply loaded the first one would be noticed.
    d.SetFontID(other);
    bool enabled = true;
    WORD loaded = 0;
    session.OnModal(IDD_SYMBOL,
                    [&](HWND)
                    {
                        epTabSymbol* page = d.GetPage();
                        ASSERT_NE(page, nullptr);
                        enabled = ::IsWindowEnabled(page->m_fonts.m_hWnd) != FALSE;
                        loaded = page->m_grid.GetFontId();
                        session.Click(::GetDlgItem(page->m_hWnd, IDCANCEL), POINT{3, 3});
                    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_FALSE(enabled);
    EXPECT_EQ(loaded, other);
}

TEST_F(SymbolDialogTest, InsertModeSendsEachCharacterToItsFrameAndStaysOpen)
{
    // A window standing in for the main frame records what reaches it.
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200),
                               nullptr, 0));
    auto* d = new epDlgSymbol(1, &frame);
    d->SetFontID(dejavu);
    // In insert mode the dialog is created modeless and the test goes on beside it, so there is no
    // handler, and the messages are pumped by the session.
    ASSERT_TRUE(d->Create(&frame));
    d->ShowWindow(SW_SHOWNOACTIVATE);
    session.PumpUntilIdle();
    epTabSymbol* page = d->GetPage();
    ASSERT_NE(page, nullptr);
    // Listening starts only once the dialog is up, so nothing sent while it was created is
    // recorded.
    ui::Spy spy(frame.m_hWnd);
    ChooseBlockOf(*page, kAlpha);
    const bool shown = ClickChar(*page, kAlpha, true);
    // Taken before the strip is used: this holds the grid's message alone, while the later count
    // covers both double clicks and is therefore 2.
    const std::vector<ui::Spied> sent = spy.Filtered({EPM_SYMBOL_INSERTCHAR});
    const bool visible = ::IsWindowVisible(d->m_hWnd) != FALSE;
    const epRecentChar front = epRecentChars::Instance().At(0);
    // The recent strip's entry inserts again with a double click.
    const RECT entry = page->m_recent.EntryRect(0);
    session.DoubleClick(page->m_recent.m_hWnd, POINT{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2});
    const size_t after = spy.Filtered({EPM_SYMBOL_INSERTCHAR}).size();
    // The dialog goes before the frame that it was given as its target, and its object is deleted
    // by the test that allocated it.
    d->DestroyWindow();
    delete d;
    frame.DestroyWindow();
    if (!shown) GTEST_SKIP() << "the face given for DejaVu Sans has no Greek here";
    // A double click contains two presses but must insert the character once.
    ASSERT_EQ(sent.size(), 1u);
    // The message carries the character in wParam and the font's id in lParam.
    EXPECT_EQ(sent[0].wParam, (WPARAM)kAlpha);
    EXPECT_EQ(sent[0].lParam, (LPARAM)dejavu);
    EXPECT_TRUE(visible) << "the tool window stays";
    EXPECT_EQ(front.ch, kAlpha);
    EXPECT_EQ(front.font, dejavu);
    EXPECT_EQ(after, 2u);
    EXPECT_EQ(epRecentChars::Instance().GetCount(), 1) << "the strip's entry stays one entry";
}

TEST_F(SymbolDialogTest, ThePictureWithAChosenCharacter)
{
    paratest::DocumentColours colours;
    epRecentChars::Instance().Push(u'A', dejavu);
    epRecentChars::Instance().Push(u'+', dejavu);
    epDlgSymbol d(0, nullptr);
    d.SetFontID(dejavu);
    // Created modeless although its mode is 0, so the picture can be taken without a modal
    // handler.
    ASSERT_TRUE(d.Create(nullptr));
    d.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    epTabSymbol* page = d.GetPage();
    ASSERT_NE(page, nullptr);
    ChooseBlockOf(*page, kAlpha);
    // The result is not needed: when the face has no Greek letter the picture is still taken, only
    // without the chosen character.
    ClickChar(*page, kAlpha);
    ui::Image image = session.Snapshot(d.m_hWnd);
    ASSERT_TRUE(image.valid());
    EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("symbol.png")));
    // The grid shows ink: the characters and its lines.
    RECT grid{}, window{};
    ::GetWindowRect(page->m_grid.m_hWnd, &grid);
    ::GetWindowRect(d.m_hWnd, &window);
    // Both rectangles are in screen coordinates and the picture starts at the window's corner, so
    // the window's origin is subtracted to find the grid inside the picture.
    const RECT area{grid.left - window.left, grid.top - window.top, grid.right - window.left, grid.bottom - window.top};
    EXPECT_GT(image.InkApart(area, 200), 200);
    d.DestroyWindow();
}

TEST_F(SymbolDialogTest, AnotherFontKeepsTheLastClickedCharacterWhenItHasIt)
{
    epDlgSymbol d(0, nullptr);
    // Given by name, because a font given by id could not be changed in the dialog.
    d.SetFontName(u"DejaVu Sans");
    WCHAR before = 0, after = 0;
    WORD afterFont = 0;
    session.OnModal(IDD_SYMBOL,
                    [&](HWND)
                    {
                        epTabSymbol* page = d.GetPage();
                        ASSERT_NE(page, nullptr);
                        ClickChar(*page, u'B');
                        before = page->m_grid.GetChosen();
                        // The other face (fontconfig's face for its name has Latin letters too).
                        page->m_fonts.SelectFontID(other);
                        // Selecting an entry from code sends no CBN_SELCHANGE, so the notification
                        // that a user's choice would cause is sent by hand.
                        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SYMBOL_FONT, CBN_SELCHANGE), (LPARAM)page->m_fonts.m_hWnd);
                        session.PumpUntilIdle();
                        after = page->m_grid.GetChosen();
                        afterFont = page->m_grid.GetChosenFont();
                        session.Click(::GetDlgItem(page->m_hWnd, IDCANCEL), POINT{3, 3});
                    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(before, u'B');
    EXPECT_EQ(after, u'B');
    EXPECT_EQ(afterFont, other) << "the character is chosen in the new font";
    EXPECT_EQ(d.GetSelChar(), 0) << "Cancel hands nothing back";
}

TEST_F(SymbolDialogTest, TheStripPreviewsTheHoveredEntryAndChoosesTheClickedOne)
{
    // R is pushed last and takes position 0, which leaves Q at position 1, the entry used below.
    epRecentChars::Instance().Push(u'Q', dejavu);
    epRecentChars::Instance().Push(u'R', dejavu);
    epDlgSymbol d(0, nullptr);
    d.SetFontID(dejavu);
    // leftAgain starts at 1 because 0 is the value expected of it.
    WCHAR hovered = 0, leftAgain = 1, chosen = 0;
    std::u16string code;
    bool insert = false;
    session.OnModal(IDD_SYMBOL,
                    [&](HWND)
                    {
                        epTabSymbol* page = d.GetPage();
                        ASSERT_NE(page, nullptr);
                        const RECT second = page->m_recent.EntryRect(1);
                        const POINT over{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
                        // Moving without a click changes the preview and the code label only.
                        session.MoveTo(page->m_recent.m_hWnd, over);
                        WORD font = 0;
                        hovered = page->GetPreviewChar(font);
                        code = paratest::Text(::GetDlgItem(page->m_hWnd, IDC_SYMBOL_CODE));
                        // Away from the strip: the chosen character (none) is previewed again.
                        session.MoveTo(page->m_hWnd, POINT{2, 2});
                        leftAgain = page->GetPreviewChar(font);
                        // One click on the strip chooses the character in the grid as a click on
                        // its cell would, which also enables the insert button.
                        session.Click(page->m_recent.m_hWnd, over);
                        chosen = page->m_grid.GetChosen();
                        insert = ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, IDOK)) != FALSE;
                        session.Click(::GetDlgItem(page->m_hWnd, IDOK), POINT{3, 3});
                    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(hovered, u'Q') << "the second entry is the older one";
    EXPECT_EQ(code, u"U+0051");
    EXPECT_EQ(leftAgain, 0);
    EXPECT_EQ(chosen, u'Q');
    EXPECT_TRUE(insert);
    EXPECT_EQ(d.GetSelChar(), u'Q');
}
