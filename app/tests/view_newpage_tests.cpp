// The new-page command through the view: the dialog preselects the current page's kind, and
// its three choices (kind, before or after, the page number it starts on) make one section of
// one undo step; Cancel changes nothing; a kind the dialog does not know is refused. While the
// page text is edited the new page can go at the caret, between the two halves of the text.
#include <gtest/gtest.h>

#include <functional>

#include "app/dialogs/page/epdlgnewpage.h"
#include "app/shell/epcommandids.h"
#include "base/zobject.h"
#include "app/tests/canvasview.h"
#include "app/tests/textview.h"
#include "app/view/epdocview.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/testing/esobject_fixture.h"
#include "platform/testing/uidriver.h"

namespace
{
class NewPageCommand : public viewtest::CanvasView
{
protected:
    // Sends the command; the dialog is checked for the preselected kind, then the given
    // boxes are checked and the button pressed.
    void Run(int expectedKindBox, std::vector<int> boxes, int button = IDOK)
    {
        session.OnModal(IDD_NEWSECTIONPAGE, [=, this](HWND dialog) {
            EXPECT_EQ(::IsDlgButtonChecked(dialog, expectedKindBox), (UINT)BST_CHECKED) << "the current kind";
            EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_NEWSECTION_AFTER), (UINT)BST_CHECKED) << "after, by default";
            EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_NEWSECTION_ANY), (UINT)BST_CHECKED);
            for (int box : boxes)
                ::SendMessageW(::GetDlgItem(dialog, box), BM_CLICK, 0, 0);
            session.Click(button);
        });
        ::SendMessageW(view->GetSafeHwnd(), WM_COMMAND, epcmd::kSection, 0);
        session.ExpectModalsDone();
    }
    esPageList* List() { return doc->get_ppl(); }
    esUnRecoder* TopStep() { return List()->GetUndoObj()->GetCurActiveRec(); }
    int IndexOf(esDocPage* p)
    {
        int i = 0;
        for (esDocPage* q = List()->GetFirstPage(); q; q = q->GetNext(), i++)
            if (q == p) return i;
        return -1;
    }
};

TEST_F(NewPageCommand, TheChoicesMakeOneSectionOfThatKindInOneStep)
{
    const struct
    {
        std::vector<int> boxes;
        WORD kind;
        int after;
        UINT sectionType;
    } cases[] = {
        {{}, 0x2002, 1, 0},
        {{IDC_NEWSECTION_FLOWING, IDC_NEWSECTION_BEFORE, IDC_NEWSECTION_ODD}, 0x2001, 0, 1},
        {{IDC_NEWSECTION_DRAWING, IDC_NEWSECTION_EVEN}, 0x2010, 1, 2},
    };
    for (const auto& c : cases)
    {
        // The fixture's page of separate pages stays current: its neighbours tell where the new one went.
        List()->SetActiveGPage(page->GetStartGPage(), 0);
        ASSERT_EQ(List()->GetPage(-1), page);
        const int pages = List()->GetCount(), at = IndexOf(page);
        esUnRecoder* before = TopStep();
        Run(IDC_NEWSECTION_SEPARATE, c.boxes);
        ASSERT_EQ(List()->GetCount(), pages + 1) << c.kind;
        esDocPage* made = c.after ? page->GetNext() : page->GetPrev();
        ASSERT_NE(made, nullptr) << c.kind;
        EXPECT_EQ(made->GetPageType(), c.kind);
        EXPECT_EQ(made->GetSectionType(), c.sectionType) << c.kind;
        EXPECT_EQ(IndexOf(page), at + (c.after ? 0 : 1)) << c.kind;
        EXPECT_NE(TopStep(), before) << "one undo step";
    }
}

TEST_F(NewPageCommand, CancelAddsNothing)
{
    const int pages = List()->GetCount();
    esUnRecoder* before = TopStep();
    Run(IDC_NEWSECTION_SEPARATE, {IDC_NEWSECTION_DRAWING}, IDCANCEL);
    EXPECT_EQ(List()->GetCount(), pages);
    EXPECT_EQ(TopStep(), before);
}

TEST_F(NewPageCommand, AFlowingTextPagePreselectsItsKind)
{
    esDocPage* flowing = agent->InsertNewSection(0x2001, 1, 0);
    ASSERT_NE(flowing, nullptr);
    ASSERT_EQ(List()->GetPage(-1), flowing);
    Run(IDC_NEWSECTION_FLOWING, {});
    ASSERT_NE(flowing->GetNext(), nullptr);
    EXPECT_EQ(flowing->GetNext()->GetPageType(), 0x2001);
}

// Only the three kinds open the dialog, each preselecting itself.
TEST(NewPageDialog, InitAcceptsOnlyTheThreeKinds)
{
    const struct
    {
        WORD type;
        int accepted;
        int choice;
    } cases[] = {{0x2001, 1, 0}, {0x2002, 1, 1}, {0x2010, 1, 2}, {0x2040, 0, 0}, {0, 0, 0}, {0x2003, 0, 0}};
    for (const auto& c : cases)
    {
        epDlgNewPage dialog(nullptr);
        EXPECT_EQ(dialog.SetPageType(c.type, TRUE), c.accepted) << std::hex << c.type;
        EXPECT_EQ(dialog.GetChoice(), c.choice) << std::hex << c.type;
        if (c.accepted)
        {
            EXPECT_EQ(dialog.GetPageType(), c.type);
        }
    }
}

TEST(NewPageDialog, RefusedWithoutAView)
{
    epUIViewAgent detached;
    EXPECT_EQ(detached.InsertPageByDialog(), 0);
}
} // namespace

namespace
{
// The dialog run on its own for a section kind and the caret flag; the handler sees it open.
void RunNewPageDialog(epDlgNewPage& dialog, ui::Session& session, std::function<void(HWND)> handler)
{
    session.OnModal(IDD_NEWSECTIONPAGE, std::move(handler));
    dialog.DoModal();
    session.ExpectModalsDone();
}
} // namespace

// A slide is a writing page: there is no slide code of its own.
TEST(NewPageDialog, ASlideIsAWritingPage)
{
    ui::Session session;
    epDlgNewPage dialog(nullptr);
    ASSERT_EQ(dialog.SetPageType(0x2010, FALSE), 1);
    RunNewPageDialog(dialog, session, [&](HWND d) {
        EXPECT_EQ(::IsDlgButtonChecked(d, IDC_NEWSECTION_DRAWING), (UINT)BST_CHECKED);
        ::SendMessageW(::GetDlgItem(d, IDC_NEWSECTION_SLIDE), BM_CLICK, 0, 0);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.GetChoice(), 3);
    EXPECT_EQ(dialog.GetPageType(), 0x2001);
}

// The Chinese dialog offers no slide; the other languages do.
TEST(NewPageDialog, OnlyTheChineseDialogLacksTheSlide)
{
    const enmLG kept = zAppLange::GetLanguage();
    for (enmLG language : {enmLG_Chinese, enmLG_English, enmLG_Korean})
    {
        zAppLange::SetLanguage(language);
        ui::Session session;
        epDlgNewPage dialog(nullptr);
        ASSERT_EQ(dialog.SetPageType(0x2001, FALSE), 1);
        RunNewPageDialog(dialog, session, [&](HWND d) {
            EXPECT_EQ(::IsWindowVisible(::GetDlgItem(d, IDC_NEWSECTION_SLIDE)) != FALSE, language != enmLG_Chinese)
                << (int)language;
            session.Click(IDCANCEL);
        });
    }
    zAppLange::SetLanguage(kept);
}

// Without an edit controller the place at the caret is greyed and "after" preselected; with
// one it is offered and preselected.
TEST(NewPageDialog, ThePlaceAtTheCaretNeedsAnEditController)
{
    for (BOOL caret : {FALSE, TRUE})
    {
        ui::Session session;
        epDlgNewPage dialog(nullptr);
        ASSERT_EQ(dialog.SetPageType(0x2001, caret), 1);
        RunNewPageDialog(dialog, session, [&](HWND d) {
            EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(d, IDC_NEWSECTION_CARET)) != FALSE, caret != FALSE);
            const int preselected = caret ? IDC_NEWSECTION_CARET : IDC_NEWSECTION_AFTER;
            EXPECT_EQ(::IsDlgButtonChecked(d, preselected), (UINT)BST_CHECKED) << caret;
            session.Click(IDOK);
        });
        EXPECT_EQ(dialog.GetPlace(), caret ? 2 : 1);
    }
}

namespace
{
class NewPageInText : public textview::TextView
{
};
} // namespace

// While the page text is edited the dialog offers and preselects the place at the caret: OK
// moves the text from the caret on to a page of its own and puts the new page between the
// halves, one undo step that undoes to the stored bytes.
TEST_F(NewPageInText, ThePlaceAtTheCaretSplitsTheTextAroundTheNewPage)
{
    ASSERT_NE(view, nullptr);
    ui->CancelSel(ePos(paras[2], 5, ES_TRIM_NORMAL));
    esPageList* list = doc->get_ppl();
    const std::vector<BYTE> before = estest::StoreBytes(*list, doc->GetStyleSheet());
    bool offered = false;
    session.OnModal(IDD_NEWSECTIONPAGE, [&](HWND dialog) {
        offered = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_NEWSECTION_CARET)) &&
                  ::IsDlgButtonChecked(dialog, IDC_NEWSECTION_CARET) == BST_CHECKED;
        ::SendMessageW(::GetDlgItem(dialog, IDC_NEWSECTION_DRAWING), BM_CLICK, 0, 0);
        session.Click(IDOK);
    });
    view->SendMessage(WM_COMMAND, epcmd::kSection, 0);
    session.ExpectModalsDone();
    EXPECT_TRUE(offered) << "the place at the caret, preselected";
    ASSERT_EQ(list->GetCount(), 3);
    esDocPage* made = page->GetNext();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetPageType(), 0x2010);
    ASSERT_NE(made->GetNext(), nullptr);
    ASSERT_TRUE(made->GetNext()->isKindOf(esTextPage::ID()));
    esTopTable* moved = static_cast<esTextPage*>(made->GetNext())->GetTopTable();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(linetest::Text(*paras[2]), std::u16string(textview::kLine).substr(0, 5));
    EXPECT_EQ(linetest::Text(*moved->GetFirstCell()->GetFirst()), std::u16string(textview::kLine).substr(5));
    int lines = 0;
    for (esTextLine* l = moved->GetFirstCell()->GetFirst(); l; l = l->m_pNext) lines++;
    EXPECT_EQ(lines, 4) << "the rest of the third paragraph and the three after it";

    view->SendMessage(WM_COMMAND, EP_ID_EDIT_UNDO_STEP, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(estest::StoreBytes(*list, doc->GetStyleSheet()), before) << "one step undoes it";
}
