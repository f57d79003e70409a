// A user reads the status bar while writing: typing onto the second page of a new document turns
// pane 0 into " 2/2 - " and the page's kind, drawn the same whenever that text returns; the caret
// pane names the character after the caret as it moves; the pointer over a drawing page shows
// its millimetres; the input-mode pane names the mode of the text. A bookmark added at the caret
// from the Insert tab's Bookmarks is gone to again from the text's start.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/text/epdlgbookmark.h"
#include "app/find/dict/epwndcontext.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "app/view/epview.h"
#include "document/core/eshelper.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "document/para/espara.h"
#include "document/style/esfontsheet.h"
#include "document/text/eschrobj.h"
#include "ui/frame/xstatusbar.h"

using scenario::Scenario;

namespace
{
std::u16string U(const zwstr& s)
{
    return s.Str() ? std::u16string(s.Str(), (size_t)s.GetLength()) : std::u16string();
}

std::string U8(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) out += c < 128 ? (char)c : '?';
    return out;
}
} // namespace

namespace
{
// The type code of a fraction template.
const WORD kFractionType = 17;
// A formula dictionary's entry whose code (group 1, entry 2) inserts a fraction.
const BYTE kFractionCode[] = {0x02, 0x01};
// Automatic matching in every input mode, Enter picks, a pause of 200 ms (index 1).
const DWORD kCompletionOptions = 0x1F | 0x40 | 0x1000;

// The fraction objects of the paragraphs.
int Fractions(const std::vector<esPara*>& paras)
{
    int n = 0;
    for (esPara* para : paras)
        for (int i = 0; i < para->length(); ++i)
            if (esChrObj* obj = para->GetAt(i) == 8 ? para->GetChrObj(i) : nullptr; obj && obj->type() == kFractionType)
                ++n;
    return n;
}
} // namespace

TEST_F(Scenario, StatusAndCompletion)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    auto* bar = dynamic_cast<xStatusBar*>(main->GetStatusBar());
    ASSERT_NE(bar, nullptr);
    HWND barWnd = bar->GetPanelWnd()->GetSafeHwnd();
    ASSERT_NE(barWnd, nullptr);
    esPageList* list = view->GetAgent()->GetPageList();
    ASSERT_NE(list, nullptr);
    auto pane = [&](int index) { return U(bar->GetPaneText(index)); };
    auto paneOnFrame = [&](int index) { return scenario::OnFrame(frame, barWnd, bar->get_pane_ptr(index)->rect); };

    // The first page: pane 0 names it.
    Type(u"First page");
    session.PumpUntilIdle();
    EXPECT_TRUE(WaitUntil([&] { return pane(0).rfind(u" 1/1 - ", 0) == 0; }, 3000)) << U8(pane(0));
    const ui::Image first = Shot("page-1");

    // Enter until the text flows onto a second page, then words there.
    TypeOnPages(doc, {u" and more", u"Second page"});
    ASSERT_EQ(list->GetPaperCount(), 2);
    esDocPage* page = list->GetPage(-1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetPageType(), 0x2001) << "a new document writes on a text page";
    const WCHAR* loaded = esHelper::LoadAppString(3107);
    ASSERT_NE(loaded, nullptr);
    const std::u16string kind(loaded);
    const std::u16string expected = u" 2/2 - " + kind;
    EXPECT_TRUE(WaitUntil([&] { return pane(0) == expected; }, 3000)) << U8(pane(0));
    const ui::Image second = Shot("page-2");
    const RECT pagePane = paneOnFrame(0);
    EXPECT_GT(ChangedPixels(first, second, pagePane), 0) << "pane 0 was not drawn again";
    EXPECT_GT(second.InkApart(pagePane, 200), 20) << "pane 0 shows no text";
    // Back on the first page the pane reads " 1/2 - " and draws differently; on the second
    // again it draws exactly what it drew for that text before.
    Key(VK_HOME, ui::kCtrl);
    EXPECT_TRUE(WaitUntil([&] { return pane(0) == u" 1/2 - " + kind; }, 3000)) << U8(pane(0));
    const ui::Image back = Shot("page-1-of-2");
    EXPECT_GT(ChangedPixels(second, back, pagePane), 0) << "pane 0 did not follow the caret to page 1";
    Key(VK_END, ui::kCtrl);
    EXPECT_TRUE(WaitUntil([&] { return pane(0) == expected; }, 3000)) << U8(pane(0));
    const ui::Image again = Shot("page-2-again");
    EXPECT_EQ(ChangedPixels(second, again, pagePane), 0) << "pane 0 drew \" 2/2 - \" and the kind differently";

    // The caret pane: the first letter of the line, then the next.
    Key(VK_HOME);
    session.PumpUntilIdle();
    EXPECT_TRUE(WaitUntil([&] { return pane(1).find(u"  (U+0053)") != std::u16string::npos; }, 3000)) << U8(pane(1));
    const ui::Image home = Shot("caret-home");
    Key(VK_RIGHT);
    session.PumpUntilIdle();
    EXPECT_TRUE(WaitUntil([&] { return pane(1).find(u"  (U+0065)") != std::u16string::npos; }, 3000)) << U8(pane(1));
    const ui::Image next = Shot("caret-next");
    EXPECT_GT(ChangedPixels(home, next, paneOnFrame(1)), 0) << "pane 1 did not follow the caret";
    const std::u16string mode = pane(2);
    EXPECT_FALSE(mode.empty()) << "the input-mode pane names the text's mode";
    EXPECT_NE(mode, std::u16string(esHelper::LoadAppString(2459)));

    // Completion at the end of the second page's line: a backslash, "fr" and a pause open the
    // pop-up on the formula dictionary's "fr", and Enter puts a fraction in place of the word.
    auto completeFraction = [&] {
        {
            esDictManager set;
            const int at = set.AddNew(u"formulas", 2, 1);
            set.GetAt(at)->Add(2, u"fr", kFractionCode, (int)sizeof kFractionCode);
            // Written as the dictionary dialogs write: the mapping is given up meanwhile.
        main->PauseDictWorker(1);
        const int written = set.Write(1, nullptr);
        main->PauseDictWorker(0);
        ASSERT_EQ(written, 1) << "the formula dictionary is saved to the profile's data folder";
        }
        const DWORD saved = esFontSheet::g_dwEditOption;
        esFontSheet::g_dwEditOption = kCompletionOptions;
        Key(VK_END);
        const int before = Fractions(Paragraphs(doc));
        Type(u" \\fr");
        session.PumpUntilIdle();
        session.Advance(300);
        session.PumpUntilIdle();
        auto* popup = DYNAMIC_DOWNCAST(epWndContext, main->GetContextWindow(0));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return popup->IsWindowVisible() != FALSE; }, 3000)) << "the pause opened the pop-up";
        if (popup->IsWindowVisible())
        {
            const WCHAR* selected = popup->GetList()->GetSelectedKey();
            EXPECT_TRUE(selected && std::u16string(selected) == u"fr");
            Shot("fraction-popup", popup->GetSafeHwnd());
            session.Advance(500);
            // The pop-up covers part of the frame: Enter goes without the frame's screen check.
            session.Key(VK_RETURN);
            session.PumpUntilIdle();
            EXPECT_FALSE(popup->IsWindowVisible());
            EXPECT_EQ(Fractions(Paragraphs(doc)), before + 1) << "Enter inserted a fraction";
            Shot("fraction-inserted");
            // The caret stands in the fraction's box; Ctrl+Z takes the fraction out again and
            // puts the caret back behind the typed word, in the paragraph.
            Key('Z', ui::kCtrl);
            EXPECT_EQ(Fractions(Paragraphs(doc)), before) << "Ctrl+Z undid the completion";
        }
        esFontSheet::g_dwEditOption = saved;
    };
    completeFraction();

    // A bookmark from the Insert tab at the caret on page 2; from the text's start, the
    // dialog's Goto brings page 2 and the bookmark back into view.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabInsert));
    ASSERT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kBookmarks) != nullptr; }, 3000));
    bool added = false;
    session.OnModal(IDD_BOOKMARKS, [&](HWND dialog) {
        added = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_BOOKMARK_ADD)) != FALSE;
        session.Edit(IDC_BOOKMARK_NAME).Type(u"Second");
        session.Click(IDC_BOOKMARK_ADD);
    });
    ASSERT_TRUE(ClickMainToolButton(epcmd::kBookmarks));
    session.ExpectModalsDone();
    EXPECT_TRUE(added) << "Add was offered at the caret";
    ASSERT_NE(list->GetBookMark(u"Second"), nullptr) << "no bookmark was added";
    ::SetFocus(ActiveView());
    Key(VK_HOME, ui::kCtrl);
    EXPECT_TRUE(WaitUntil([&] { return pane(0).rfind(u" 1/2 - ", 0) == 0; }, 3000)) << U8(pane(0));
    RECT viewClient{};
    ::GetClientRect(ActiveView(), &viewClient);
    auto markY = [&] {
        POINT at{};
        const int global = list->GetMarkPosition(u"Second", at);
        return global < 0 ? INT_MIN : view->GetAgent()->DocToClient(at, view->GetAgent()->GetVolume()->GPageToVPage(global)).y;
    };
    const int away = markY();
    EXPECT_TRUE(away < 0 || away >= viewClient.bottom) << "the bookmark is out of view at the start: " << away;
    const ui::Image atStart = Shot("bookmark-away");
    bool went = false;
    session.OnModal(IDD_BOOKMARKS, [&](HWND dialog) {
        session.Edit(IDC_BOOKMARK_NAME).Type(u"second");
        went = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_BOOKMARK_GOTO)) != FALSE;
        session.Click(IDC_BOOKMARK_GOTO);
    });
    ASSERT_TRUE(ClickMainToolButton(epcmd::kBookmarks));
    session.ExpectModalsDone();
    EXPECT_TRUE(went) << "the name in another case offered Goto";
    const int returned = markY();
    EXPECT_TRUE(returned >= 0 && returned < viewClient.bottom) << "Goto brought the bookmark into view: " << returned;
    const ui::Image atMark = Shot("bookmark-back");
    EXPECT_GT(ChangedPixels(atStart, atMark, ViewOnFrame()), 0) << "the view did not scroll";
    ::SetFocus(ActiveView());

    // A drawing page of its own: pane 0 names it, and the pointer over the view shows where it
    // is in millimetres.
    ASSERT_NE(AddDrawingSection(), nullptr);
    const std::u16string drawing(esHelper::LoadAppString(3109)); // "Drawing page"
    EXPECT_TRUE(WaitUntil([&] { return pane(0) == u" 3/3 - " + drawing; }, 3000)) << U8(pane(0));
    HWND viewWnd = ActiveView();
    RECT client{};
    ::GetClientRect(viewWnd, &client);
    const ui::Image before = Shot("pointer-before");
    session.MoveTo(viewWnd, POINT{client.right / 2, client.bottom / 3});
    session.MoveTo(viewWnd, POINT{client.right / 2 + 20, client.bottom / 3 + 10});
    session.PumpUntilIdle();
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::u16string t = pane(1);
            return t.rfind(u" x:", 0) == 0 && t.find(u"  y:") != std::u16string::npos &&
                   t.size() > 6 && t.compare(t.size() - 6, 6, u"  (mm)") == 0;
        },
        3000))
        << U8(pane(1));
    const ui::Image pointer = Shot("pointer");
    EXPECT_GT(ChangedPixels(before, pointer, paneOnFrame(1)), 0) << "pane 1 did not show the pointer";
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
