// A new user inserts a symbol: "ab" typed and the caret put between the two letters; the Insert
// tab's symbol button opens the symbol window beside the document; DejaVu Sans chosen in its font
// list and "Greek and Coptic" in its subsets; the grid scrolled with its scroll bar's arrow until
// α shows, and α double-clicked. α stands at the caret ("aαb"), the window stays open with α first
// in its strip of recent characters, and the document keeps the keyboard: typing goes on there.
#include "app/tests/scenarios/scenario.h"

#include <string>

#include "app/dialogs/text/epdlgsymbol.h"
#include "app/dialogs/text/eprecentchars.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/core/eptext.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "document/testing/esline_fixture.h"

using scenario::Scenario;

namespace
{
constexpr WCHAR kAlpha = 0x03B1;
} // namespace

TEST_F(Scenario, InsertSymbol)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"ab");
    Key(VK_LEFT);
    session.Advance(500);
    esFontList* fonts = esSetting::m_pFontList;
    ASSERT_NE(fonts, nullptr);
    const WORD dejavu = fonts->GetFontID(u"DejaVu Sans", nullptr);
    if (dejavu == 0xFFFF || !fonts->IsHasChr(dejavu, kAlpha))
    {
        EXPECT_EQ(Finish(), 0);
        GTEST_SKIP() << "DejaVu Sans with Greek is not installed";
    }
    epRecentChars::Instance().Clear();

    // The symbol button of the Insert tab, or its command where it lies past the window's edge.
    if (!MainToolButton(epcmd::kSymbols)) ShowMainToolPage(eptabs::kTabInsert);
    SendUnlessClicked(ReachableMainToolButton(epcmd::kSymbols) && ClickMainToolButton(epcmd::kSymbols), epcmd::kSymbols);
    session.Advance(500);
    auto* symbol = dynamic_cast<epDlgSymbol*>(main->m_pDlgSymbol);
    ASSERT_NE(symbol, nullptr) << "855 opens the symbol window";
    ASSERT_TRUE(::IsWindowVisible(symbol->m_hWnd));
    EXPECT_EQ(symbol->GetMode(), 1);
    epTabSymbol* page = symbol->GetPage();
    ASSERT_NE(page, nullptr);

    // The face and the block, chosen in the two lists.
    page->m_fonts.SelectFontID(dejavu);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SYMBOL_FONT, CBN_SELCHANGE), (LPARAM)page->m_fonts.m_hWnd);
    session.PumpUntilIdle();
    ASSERT_EQ(page->m_grid.GetFontId(), dejavu);
    const int greek = GetUnicodeSubsetIndex(kAlpha);
    int entry = -1;
    for (int i = 0; i < page->m_subset.GetCount(); ++i)
        if ((int)page->m_subset.GetItemData(i) == greek) entry = i;
    ASSERT_GE(entry, 0) << "the face's blocks list Greek";
    page->m_subset.SetCurSel(entry);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SYMBOL_SUBSET, CBN_SELCHANGE), (LPARAM)page->m_subset.m_hWnd);
    session.PumpUntilIdle();

    // The scroll bar's lower arrow until α shows, then α double-clicked.
    HWND bar = ::GetWindow(page->m_grid.m_hWnd, GW_CHILD);
    ASSERT_NE(bar, nullptr);
    RECT barRect{};
    ::GetClientRect(bar, &barRect);
    for (int step = 0; step < 100 && page->m_grid.CellOf(kAlpha) < 0; ++step)
        session.Click(bar, POINT{barRect.right / 2, barRect.bottom - 3});
    const int cell = page->m_grid.CellOf(kAlpha);
    ASSERT_GE(cell, 0) << "α scrolled into view";
    const HWND view = ActiveView();
    const ui::Image before = session.Snapshot(symbol->m_hWnd);
    const RECT box = page->m_grid.CellRect(cell);
    session.DoubleClick(page->m_grid.m_hWnd, POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    session.Advance(1000);
    session.PumpUntilIdle();

    const std::u16string inserted = linetest::Text(*Paragraphs(doc).front());
    EXPECT_TRUE(::IsWindowVisible(symbol->m_hWnd)) << "the symbol window stays open";
    ASSERT_GE(epRecentChars::Instance().GetCount(), 1);
    EXPECT_EQ(epRecentChars::Instance().At(0).ch, kAlpha);
    EXPECT_EQ(epRecentChars::Instance().At(0).font, dejavu);
    // The strip draws α in its first cell now.
    const ui::Image after = session.Snapshot(symbol->m_hWnd);
    RECT strip{}, window{};
    ::GetWindowRect(page->m_recent.m_hWnd, &strip);
    ::GetWindowRect(symbol->m_hWnd, &window);
    const RECT first = page->m_recent.EntryRect(0);
    const RECT firstOnWindow{strip.left - window.left + first.left, strip.top - window.top + first.top,
                             strip.left - window.left + first.right, strip.top - window.top + first.bottom};
    EXPECT_GT(ChangedPixels(before, after, firstOnWindow), 20) << "α shows in the strip";
    EXPECT_TRUE(after.SavePng(PicturePath("symbol-window")));

    // The document kept the keyboard: the next letter follows α.
    EXPECT_TRUE(::GetFocus() == view || ::IsChild(view, ::GetFocus())) << "the focus stays in the document";
    // (Typed by the session itself: the frame's picture is judged once the window is away.)
    session.Type(u"c");
    session.Advance(500);
    const std::u16string typed = linetest::Text(*Paragraphs(doc).front());
    // The window's Close button puts it away; the frame's pictures are judged without it.
    session.Click(::GetDlgItem(page->m_hWnd, IDCANCEL), POINT{4, 4});
    session.Advance(500);
    EXPECT_FALSE(::IsWindowVisible(symbol->m_hWnd));
    EXPECT_EQ(inserted, std::u16string(u"a") + kAlpha + u"b") << "α at the caret";
    EXPECT_EQ(typed, std::u16string(u"a") + kAlpha + u"cb") << "typing goes on after α";
    ExpectText(doc, std::u16string(u"a") + kAlpha + u"cb", "after the symbol");
    Shot("symbol-inserted");

    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
