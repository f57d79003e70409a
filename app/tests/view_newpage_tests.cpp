// The new-page command through the view: the dialog preselects the current page's kind, and
// its three choices (kind, before or after, the page number it starts on) make one section of
// one undo step; Cancel changes nothing; a kind the dialog does not know is refused.
#include <gtest/gtest.h>

#include <functional>

#include "app/dialogs/page/epdlgnewpage.h"
#include "base/zobject.h"
#include "app/tests/canvasview.h"
#include "app/view/epdocview.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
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
        ::SendMessageW(view->GetSafeHwnd(), WM_COMMAND, EP_ID_NEW_PAGE, 0);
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
