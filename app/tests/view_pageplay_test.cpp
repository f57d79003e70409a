// The view's page-play command: the dialog over the active page, what OK writes into the page
// as one undo step, and Cancel leaving it alone.
#include "app/tests/docfixture.h"

#include <afxcmdui.h>

#include "app/agents/epuiviewagent.h"
#include "app/slideshow/epdlgslidepageoption.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "platform/testing/uidriver.h"

namespace
{
class PagePlayCommand : public doctest::DocFixture
{
protected:
    void SetUp() override
    {
        view = NewProgramEditor();
        ASSERT_NE(view, nullptr);
        doc = view->GetAgent()->GetDocument();
        ASSERT_NE(doc, nullptr);
        page = doc->get_ppl()->GetActivePage();
        ASSERT_NE(page, nullptr);
    }
    // The next dialog picks End Page and the second switch mode, then presses the button.
    void Answer(int button)
    {
        session.OnModal(IDD_SLIDE_PAGE_OPTION, [=, this](HWND dialog) {
            ::SendDlgItemMessageW(dialog, IDC_PAGEPLAY_NEXT_FIRST + 3, BM_CLICK, 0, 0);
            ::SendDlgItemMessageW(dialog, IDC_PAGEPLAY_SWITCH_FIRST + 1, BM_CLICK, 0, 0);
            session.Click(button);
        });
        view->SendMessage(WM_COMMAND, EP_ID_SLIDE_PAGE_OPTION, 0);
        session.PumpUntilIdle();
        session.ExpectModalsDone();
    }

    epDocView* view = nullptr;
    esDocument* doc = nullptr;
    esDocPage* page = nullptr;
};
} // namespace

TEST_F(PagePlayCommand, OkWritesThePageInOneStepAndCancelLeavesIt)
{
    const tag_SLIDEINFO before = *page->GetSlideInfo();
    const WORD skipBefore = page->GetSkipCode();
    ASSERT_NE(skipBefore, 3);
    ASSERT_NE(before.GetNextMode(), 1);

    Answer(IDCANCEL);
    EXPECT_TRUE(*page->GetSlideInfo() == before);
    EXPECT_EQ(page->GetSkipCode(), skipBefore);

    Answer(IDOK);
    EXPECT_EQ(page->GetSkipCode(), 3);
    EXPECT_EQ(page->GetSlideInfo()->GetNextMode(), 1);
    EXPECT_EQ(page->GetSlideInfo()->wEffect, before.wEffect);

    ASSERT_TRUE(doc->OnUnset(1));
    EXPECT_TRUE(*page->GetSlideInfo() == before) << "one undo step takes the whole change back";
    EXPECT_EQ(page->GetSkipCode(), skipBefore);
}

TEST_F(PagePlayCommand, ApplyToAllGivesEveryPageTheSwitchModeAlone)
{
    esPageList* list = doc->get_ppl();
    auto* second = new esTextPage();
    second->SetFmtPage(page->GetFmtPageIndex(), 0);
    second->Initialize(doc->GetStyleSheet());
    list->Add(second);
    const WORD secondSkip = second->GetSkipCode();
    ASSERT_NE(second->GetSwitchMode(), 1);

    session.OnModal(IDD_SLIDE_PAGE_OPTION, [=, this](HWND dialog) {
        ::SendDlgItemMessageW(dialog, IDC_PAGEPLAY_NEXT_FIRST + 3, BM_CLICK, 0, 0);
        ::SendDlgItemMessageW(dialog, IDC_PAGEPLAY_SWITCH_FIRST + 1, BM_CLICK, 0, 0);
        ::SendDlgItemMessageW(dialog, IDC_PAGEPLAY_APPLY_ALL, BM_CLICK, 0, 0);
        session.Click(IDOK);
    });
    view->SendMessage(WM_COMMAND, EP_ID_SLIDE_PAGE_OPTION, 0);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(second->GetSwitchMode(), 1);
    EXPECT_EQ(second->GetSkipCode(), secondSkip) << "only the switch mode reaches the other pages";
    ASSERT_TRUE(doc->OnUnset(1));
    EXPECT_NE(second->GetSwitchMode(), 1) << "the same undo step takes the other pages back";
}
