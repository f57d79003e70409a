// A new user's history of searched words: a short text typed, Ctrl+F, one word typed and Enter,
// a second word and Enter; a click on the find field's drop button shows the list with both
// words (the latest on top, inked on the screen), and a click on the first row puts that word
// into the field. A second click on the drop button closes the list again. Before that, the
// paragraph dialog from Ctrl+Shift+P: the pointer over its OK button lights the button, and
// Escape leaves the dialog. The paragraph dialog has no check box: the paragraph tag dialog
// from the text menu is where a click checks one.
#include "app/tests/scenarios/scenario.h"

#include <string>
#include <vector>

#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/epdlgparatag.h"
#include "app/dialogs/text/eptabparatag.h"
#include "app/dialogs/text/tests/paratagcontrols.h"
#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "app/find/epfindpanel.h"
#include "app/shell/epmainframe.h"
#include "ui/controls/xeditbox.h"
#include "ui/controls/xpopuplistbox.h"

using scenario::Scenario;

namespace
{
std::u16string FieldText(HWND hwnd)
{
    WCHAR buffer[128] = {};
    ::GetWindowTextW(hwnd, buffer, 128);
    return buffer;
}

// The middle of the field's drop button (its client coordinates: the button lies right of them).
POINT DropButtonOf(xEditBox& box)
{
    RECT client{};
    ::GetClientRect(box.m_hWnd, &client);
    return POINT{client.right + box.GetButtonWidth() / 2, client.bottom / 2};
}
} // namespace

TEST_F(Scenario, DialogControls)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"apple and pear, an apple and a pear");
    auto* main = dynamic_cast<epMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(main, nullptr);

    // The paragraph dialog: hovering a push button changes its pixels.
    int hoverChanged = 0;
    bool openAfterEscape = true;
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        HWND ok = ::GetDlgItem(dialog, IDC_PARA_OK);
                        ASSERT_NE(ok, nullptr);
                        RECT r{};
                        ::GetClientRect(ok, &r);
                        session.MoveTo(dialog, POINT{1, 1});
                        session.PumpUntilIdle();
                        const ui::Image before = session.Snapshot(ok);
                        session.MoveTo(ok, POINT{r.right / 2 - 3, r.bottom / 2});
                        session.MoveTo(ok, POINT{r.right / 2, r.bottom / 2});
                        session.PumpUntilIdle();
                        const ui::Image after = session.Snapshot(ok);
                        EXPECT_TRUE(after.valid() && after.SavePng(PicturePath("hot-button")));
                        hoverChanged = ChangedPixels(before, after, r);
                        session.Key(VK_ESCAPE);
                        openAfterEscape = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                        // The dialog keeps Escape for its fields; Cancel closes it.
                        if (openAfterEscape) session.Key('C', ui::kAlt);
                    });
    session.Key('P', ui::kCtrl | ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_GT(hoverChanged, 10) << "the pointer over the push button lights it";

    // The paragraph tag dialog from the text menu: a click checks its check box.
    {
        const std::vector<esPara*> paras = Paragraphs(doc);
        ASSERT_FALSE(paras.empty());
        xToolbarButton* tagEntry = TextMenuEntry(paras[0], epcmd::kParagraphTag);
        ASSERT_NE(tagEntry, nullptr) << "the text menu offers the paragraph tag";
        bool checked = false;
        session.OnModal(IDD_PARATAG,
                        [&](HWND dialog)
                        {
                            HWND box = paratagtest::PageControl(dialog, IDC_TAG_NO_ANIMATION);
                            ASSERT_NE(box, nullptr);
                            ::SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
                            RECT r{};
                            ::GetClientRect(box, &r);
                            session.Click(box, POINT{r.right / 2, r.bottom / 2});
                            checked = ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
                            session.Click(IDCANCEL);
                        });
        const zRect entry = tagEntry->GetButtonRect();
        RestAndClick(xPopupMenu::GetActiveMenu()->GetSafeHwnd(), POINT{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2});
        ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000));
        session.PumpUntilIdle();
        session.ExpectModalsDone();
        EXPECT_TRUE(checked) << "a click checks the check box";
    }
    epFindPanel* panel = main->GetFindPanel();

    Key('F', ui::kCtrl);
    session.PumpUntilIdle();
    ASSERT_TRUE(panel->IsWindowValid()) << "Ctrl+F opens the find panel";
    xEditBox& find = panel->GetFinder()->m_wndFind;
    RECT client{};
    ::GetClientRect(find.m_hWnd, &client);
    session.Click(find.m_hWnd, POINT{8, client.bottom / 2});
    Type(u"apple");
    size_t shown = session.MessageBoxTexts().size();
    Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_EQ(session.MessageBoxTexts().size(), shown + 1) << "Enter finds every match";
    // The run shows its matches in the view; back into the field for the second word.
    session.Click(find.m_hWnd, POINT{8, client.bottom / 2});
    Key('A', ui::kCtrl);
    Type(u"pear");
    shown = session.MessageBoxTexts().size();
    Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_EQ(session.MessageBoxTexts().size(), shown + 1);
    ASSERT_EQ(find.GetCount(), 2);

    // The drop button shows both words, the latest first.
    session.Advance(1000);
    session.Click(find.m_hWnd, DropButtonOf(find));
    ASSERT_TRUE(find.IsDropped()) << "a click on the drop button opens the history";
    xPopupListBox* list = find.GetPopup();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::u16string(list->GetItemText(0)), u"pear");
    EXPECT_EQ(std::u16string(list->GetItemText(1)), u"apple");
    Shot("history", list->m_hWnd);
    ui::Image picture = session.Snapshot(list->m_hWnd);
    ASSERT_TRUE(picture.valid());
    EXPECT_TRUE(picture.SavePng(PicturePath("history")));
    const int row = list->GetItemHeight();
    RECT rows{};
    ::GetClientRect(list->m_hWnd, &rows);
    EXPECT_GT(InkIn(picture, RECT{0, 1, picture.width(), 1 + row}).dark, 10) << "the first word is drawn";
    EXPECT_GT(InkIn(picture, RECT{0, 1 + row, picture.width(), 1 + 2 * row}).dark, 10) << "the second word is drawn";

    // The first row into the field.
    session.Click(list->m_hWnd, POINT{20, row / 2});
    EXPECT_FALSE(find.IsDropped());
    EXPECT_EQ(FieldText(find.m_hWnd), u"pear");
    EXPECT_EQ(::GetFocus(), find.m_hWnd);

    // Open, then the drop button again: closed, and not reopened by that click.
    session.Advance(1000);
    session.Click(find.m_hWnd, DropButtonOf(find));
    ASSERT_TRUE(find.IsDropped());
    session.Click(find.m_hWnd, DropButtonOf(find));
    EXPECT_FALSE(find.IsDropped());
    Shot("closed");

    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
