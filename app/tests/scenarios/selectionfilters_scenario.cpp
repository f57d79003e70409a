// A teacher selects by kind, by format and between marks, from the Home tab's Select menu: a
// lesson of two headings and three body paragraphs; "Paragraph Filter" with the headings
// category shows exactly the two headings selected; "Text Style Filter" from the caret in a bold
// word selects only that word; "Head and Tail Selection" with "[" and "]" selects the two
// bracketed stretches; "Question Filter" finds no question and says so. Each selection is read
// from the screen against the picture before it.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/find/epdlgcutsel.h"
#include "app/find/epdlgexamfinder.h"
#include "app/find/epdlgparaselector.h"
#include "app/find/epdlgtextselector.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "platform/user/include/user_dlgtext.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const std::u16string kLines[] = {
    u"Rivers of the plain",
    u"Every river begins [high in the hills] and runs down.",
    u"Water carries a bold load of sand to the sea.",
    u"Rivers in the city",
    u"Bridges cross the water [at narrow places] in town.",
};
constexpr int kBoldFrom = 16, kBoldTo = 20; // "bold" in the third line
// The paragraph-kind change the scenario makes as its setup, under the view's undo.
constexpr int kSetupStep = 650;

int Area(const RECT& r)
{
    return (int)((r.right - r.left) * (r.bottom - r.top));
}
} // namespace

TEST_F(Scenario, SelectionFilters)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    for (size_t i = 0; i < std::size(kLines); ++i)
    {
        if (i) Key(VK_RETURN);
        Type(kLines[i]);
    }
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 5u) << "two headings and three body paragraphs";
    esTextUI* ui = view->GetAgent()->GetTUI(31);
    ASSERT_NE(ui, nullptr);

    // Setup: the first and fourth paragraphs become headings (position class 1, first-level
    // heading), as the paragraph dialog's kind would make them.
    {
        esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
        epViewModify step(view->GetAgent(), kSetupStep);
        ASSERT_TRUE(step);
        for (int i : {0, 3})
        {
            ESCOMPOS word = paras[(size_t)i]->GetCompos();
            word.set_nature(2), word.set_genre(2), word.set_examhead(0), word.set_position(1), word.set_follower(0);
            paras[(size_t)i]->OnComposChange(word, sheet, step.GetUndo(), 0);
        }
        ui->SetModifiedFlags(0);
    }
    session.PumpUntilIdle();
    paras = Paragraphs(doc);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(paras[(size_t)i]->GetCompos().position(), i == 0 || i == 3 ? 1 : 0) << "paragraph " << i;

    // The caret in the bold word's line, the word made bold with Ctrl+B over a Shift+Right run.
    QuickClick(ActiveView(), ClientAtChar(view, paras[2], kBoldFrom));
    for (int i = kBoldFrom; i < kBoldTo; ++i) Key(VK_RIGHT, ui::kShift);
    Key('B', ui::kCtrl);
    Key(VK_LEFT);
    // Where the texts stand on the frame: each line's letters, the bold word, and what lies
    // between each pair of marks.
    const RECT onFrame = ViewOnFrame();
    const auto span = [&](int line, int from, int to) {
        const POINT a = ClientAtChar(view, paras[(size_t)line], from), b = ClientAtChar(view, paras[(size_t)line], to);
        const RECT row = LineOnFrame(paras[(size_t)line]);
        return RECT{a.x + onFrame.left, row.top + 1, b.x + onFrame.left, row.bottom - 1};
    };
    RECT lines[5];
    for (int i = 0; i < 5; ++i)
    {
        lines[i] = span(i, 1, (int)kLines[i].size() - 1);
        ASSERT_LT(lines[i].top, lines[i].bottom) << "line " << i << " is shown";
        ASSERT_LT(lines[i].left + 40, lines[i].right) << "line " << i << " is shown";
    }
    const RECT word = span(2, kBoldFrom, kBoldTo);
    const RECT beforeWord{lines[2].left, lines[2].top, word.left - 4, lines[2].bottom};
    const RECT afterWord{word.right + 4, lines[2].top, lines[2].right, lines[2].bottom};
    RECT inside[5] = {}, outside[5] = {};
    for (int l : {1, 4})
    {
        const int open = (int)kLines[l].find(u'['), close = (int)kLines[l].find(u']');
        inside[l] = span(l, open + 2, close - 1);
        outside[l] = RECT{lines[l].left, lines[l].top, span(l, open, open).left - 4, lines[l].bottom};
    }
    // Back to the first heading's start; the reference picture with nothing selected.
    Key(VK_HOME, ui::kCtrl);
    session.Advance(1000);
    session.PumpUntilIdle();
    const ui::Image plain = Shot("nothing-selected");

    // The Home tab's Select menu: the entry of the command, chosen with the mouse.
    const auto choose = [&](UINT command) {
        ASSERT_TRUE(ShowMainToolPage(9820)) << "the Home tab";
        bool clicked = ClickMainToolCornerButton(epcmd::kSelect);
        if (clicked)
        {
            xPopupMenu* menu = xPopupMenu::GetActiveMenu();
            xToolbarButton* item = menu && menu->GetPanel() ? menu->GetPanel()->FindButton(command) : nullptr;
            clicked = item != nullptr;
            if (item)
            {
                WaitUntil([&] { return !(item->GetFlags() & 0x4); }, 3000);
                const zRect r = item->GetButtonRect();
                RestAndClick(menu->GetSafeHwnd(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000);
            }
        }
        SendUnlessClicked(clicked, command);
        session.ExpectModalsDone();
        session.PumpUntilIdle();
        session.Advance(600);
        session.PumpUntilIdle();
    };
    const auto selectedItems = [&] {
        int n = 0;
        for (esSelItem* i = ui->GetSelector()->first(); i; i = i->next()) ++n;
        return n;
    };

    // Paragraph Filter from the caret in the first heading: the headings category, any type;
    // OK selects the two headings and nothing else.
    session.OnModal(IDD_PARASELECTOR, [&](HWND dialog) {
        EXPECT_EQ(::SendDlgItemMessageW(dialog, IDC_PARASEL_CATEGORY, CB_GETCURSEL, 0, 0), 0)
            << "started from the caret's heading";
        ::SendDlgItemMessageW(dialog, IDC_PARASEL_TYPE, CB_SETCURSEL, 0, 0);
        session.Snapshot(dialog).SavePng(PicturePath("paragraph-filter-dialog"));
        session.Click(IDOK);
    });
    choose(epcmd::kParagraphFilter);
    EXPECT_EQ(selectedItems(), 2) << "one selected range for each heading";
    const ui::Image headings = Shot("headings-selected");
    for (int l = 0; l < 5; ++l)
    {
        const int changed = ChangedPixels(plain, headings, lines[l]);
        if (l == 0 || l == 3)
            EXPECT_GT(changed, Area(lines[l]) / 3) << "heading line " << l << " shows selected";
        else
            EXPECT_LT(changed, Area(lines[l]) / 50) << "body line " << l << " shows unselected";
    }

    // Text Style Filter from the caret in the bold word: the caret's format, the face left out
    // of the comparison; only the bold word is selected.
    QuickClick(ActiveView(), ClientAtChar(view, paras[2], kBoldFrom + 1));
    session.PumpUntilIdle();
    session.OnModal(IDD_TEXTSELECTOR, [&](HWND dialog) {
        EXPECT_EQ(::SendDlgItemMessageW(dialog, IDC_TEXTSEL_STYLE, CB_GETCURSEL, 0, 0), 1) << "bold at the caret";
        if (::SendDlgItemMessageW(dialog, IDC_TEXTSEL_USEFACE, BM_GETCHECK, 0, 0) == BST_CHECKED)
            session.Click(IDC_TEXTSEL_USEFACE);
        session.Snapshot(dialog).SavePng(PicturePath("text-style-filter-dialog"));
        session.Click(IDOK);
    });
    choose(epcmd::kTextStyleFilter);
    EXPECT_EQ(selectedItems(), 1) << "the bold word alone";
    const ui::Image bold = Shot("bold-selected");
    EXPECT_GT(ChangedPixels(plain, bold, word), Area(word) / 3) << "the bold word shows selected";
    EXPECT_LT(ChangedPixels(plain, bold, beforeWord), Area(beforeWord) / 50) << "the text before it does not";
    EXPECT_LT(ChangedPixels(plain, bold, afterWord), Area(afterWord) / 50) << "the text after it does not";
    for (int l : {0, 1, 3, 4}) EXPECT_LT(ChangedPixels(plain, bold, lines[l]), Area(lines[l]) / 50) << "line " << l;

    // Head and Tail Selection between "[" and "]": the two bracketed stretches.
    Key(VK_HOME, ui::kCtrl);
    session.OnModal(IDD_CUTSEL, [&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_CUTSEL_HEAD, u"[");
        ::SetDlgItemTextW(dialog, IDC_CUTSEL_TAIL, u"]");
        // The clear buttons beside the fields stand ready.
        for (int id : {IDC_CUTSEL_CLEARHEAD, IDC_CUTSEL_CLEARTAIL, IDC_CUTSEL_CLEARMIDDLE})
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, id))) << id;
        session.Snapshot(dialog).SavePng(PicturePath("head-and-tail-dialog"));
        session.Click(IDOK);
    });
    choose(epcmd::kHeadAndTailSelection);
    EXPECT_EQ(selectedItems(), 2) << "one stretch in each bracketed line";
    const ui::Image between = Shot("brackets-selected");
    for (int l : {1, 4})
    {
        EXPECT_GT(ChangedPixels(plain, between, inside[l]), Area(inside[l]) / 3) << "line " << l << " between the marks";
        EXPECT_LT(ChangedPixels(plain, between, outside[l]), Area(outside[l]) / 50 + 1) << "line " << l << " before the mark";
    }
    for (int l : {0, 2, 3}) EXPECT_LT(ChangedPixels(plain, between, lines[l]), Area(lines[l]) / 50) << "line " << l;

    // Question Filter, every type: the lesson has no questions, and the message says so.
    Key(VK_HOME, ui::kCtrl);
    const size_t boxes = session.MessageBoxTexts().size();
    session.OnModal(IDD_EXAMFINDER, [&](HWND) {
        session.Click(IDC_EXAMFIND_ALLTYPES);
        session.Click(IDOK);
    });
    choose(epcmd::kQuestionFilter);
    ASSERT_EQ(session.MessageBoxTexts().size(), boxes + 1) << "one message";
    const std::u16string said = session.MessageBoxTexts().back();
    EXPECT_NE(said.find(PlatformDialogText(u"没有找到满足条件的试题")), std::u16string::npos) << "in the interface language";
}
