// The view's page-play, page-transition and show-options commands: the dialog over the active
// page, what OK writes into the page (or pages, or the document) as one undo step, and Cancel
// leaving it alone.
#include "app/tests/docfixture.h"
#include "app/tests/shownchild.h"

#include <afxcmdui.h>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/slideshow/epdlgshowoption.h"
#include "app/slideshow/epdlgslidepageoption.h"
#include "app/slideshow/epdlgtransitioneffect.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"
#include "testsupport/testsupport.h"

namespace
{
// Each test opens a fresh editor, sends a command to the view as WM_COMMAND, answers the modal
// dialog from a callback, then reads the result straight from the page or document. The view,
// document and page are plain pointers that the fixture looks up in SetUp and does not release
// itself.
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
        // The answer is registered before the command goes out, because SendMessage does not
        // return until the modal dialog has closed. The offsets from the first button ids are the
        // values expected back: +3 gives skip code 3, +1 gives next mode 1.
        session.OnModal(IDD_SLIDE_PAGE_OPTION, [=, this](HWND dialog) {
            ::SendDlgItemMessageW(dialog, IDC_PAGEPLAY_NEXT_FIRST + 3, BM_CLICK, 0, 0);
            ::SendDlgItemMessageW(dialog, IDC_PAGEPLAY_SWITCH_FIRST + 1, BM_CLICK, 0, 0);
            session.Click(button);
        });
        view->SendMessage(WM_COMMAND, epcmd::kSlideOptions, 0);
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
    // The page must not already hold the values the dialog picks, or the checks after OK would
    // pass with nothing written.
    ASSERT_NE(skipBefore, 3);
    ASSERT_NE(before.GetNextMode(), 1);

    // Cancel runs first, on the untouched page, with the same picks as OK, so the closing button
    // is the only difference between the two runs.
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

    // The End Page button is pressed here too, although just the switch mode should spread; the
    // skip code check on the second page relies on that pick.
    session.OnModal(IDD_SLIDE_PAGE_OPTION, [=, this](HWND dialog) {
        ::SendDlgItemMessageW(dialog, IDC_PAGEPLAY_NEXT_FIRST + 3, BM_CLICK, 0, 0);
        ::SendDlgItemMessageW(dialog, IDC_PAGEPLAY_SWITCH_FIRST + 1, BM_CLICK, 0, 0);
        ::SendDlgItemMessageW(dialog, IDC_PAGEPLAY_APPLY_ALL, BM_CLICK, 0, 0);
        session.Click(IDOK);
    });
    view->SendMessage(WM_COMMAND, epcmd::kSlideOptions, 0);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(second->GetSwitchMode(), 1);
    EXPECT_EQ(second->GetSkipCode(), secondSkip) << "only the switch mode reaches the other pages";
    ASSERT_TRUE(doc->OnUnset(1));
    EXPECT_NE(second->GetSwitchMode(), 1) << "the same undo step takes the other pages back";
}

namespace
{
using apptest::ShownChild;

// A pick in the first tab's list, as the list reports it.
void PickTransition(HWND dialog, int entry)
{
    // LB_SETCURSEL moves the selection without notifying anyone, so LBN_SELCHANGE is sent by hand
    // to the list's direct parent. A failed assertion leaves this function alone; the calling
    // callback still goes on to click OK.
    HWND list = ShownChild(dialog, IDC_SWITCHING_LIST);
    ASSERT_NE(list, nullptr);
    ::SendMessageW(list, LB_SETCURSEL, (WPARAM)entry, 0);
    ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(IDC_SWITCHING_LIST, LBN_SELCHANGE), (LPARAM)list);
}

} // namespace

TEST_F(PagePlayCommand, TheTransitionGoesToThePageOrEveryPageInOneStep)
{
    testsupport::ManualClock clock{90000};
    esPageList* list = doc->get_ppl();
    auto* second = new esTextPage();
    second->SetFmtPage(page->GetFmtPageIndex(), 0);
    second->Initialize(doc->GetStyleSheet());
    list->Add(second);
    const tag_SLIDEINFO before = *page->GetSlideInfo(), secondBefore = *second->GetSlideInfo();
    const WORD skip = page->GetSkipCode();
    ASSERT_NE(before.wEffect & 0xFF, 1);

    // Round one gives entry 1 to the active page and leaves the second page as it was; round two
    // gives 54 to both. Each round is its own undo step, so the first undo returns the active page
    // to 1, not to its starting effect, and the second undo restores it fully.
    for (bool allPages : {false, true})
    {
        session.OnModal(IDD_TRANSITION_EFFECT, [&, allPages](HWND dialog) {
            PickTransition(dialog, allPages ? 54 : 1);
            if (allPages) ::SendDlgItemMessageW(dialog, IDC_TRANSITION_ALL_PAGES, BM_CLICK, 0, 0);
            session.Click(IDOK);
        });
        view->SendMessage(WM_COMMAND, epcmd::kTransition, 0);
        session.PumpUntilIdle();
        session.ExpectModalsDone();
        EXPECT_EQ(page->GetSlideInfo()->wEffect & 0xFF, allPages ? 54 : 1);
        EXPECT_EQ(second->GetSlideInfo()->wEffect & 0xFF, allPages ? 54 : (secondBefore.wEffect & 0xFF));
        EXPECT_EQ(page->GetSkipCode(), skip) << "the transition leaves where the show goes next";
    }
    ASSERT_TRUE(doc->OnUnset(1));
    EXPECT_EQ(second->GetSlideInfo()->wEffect, secondBefore.wEffect) << "one step for every page";
    EXPECT_EQ(page->GetSlideInfo()->wEffect & 0xFF, 1);
    ASSERT_TRUE(doc->OnUnset(1));
    EXPECT_TRUE(*page->GetSlideInfo() == before);
}

TEST_F(PagePlayCommand, TheShowOptionsResolutionChangesTheDocumentOnlyWhenItDiffers)
{
    // OK writes the player's settings: into a settings file of the test's own.
    testsupport::TempDir config("showopt");
    // Declared after the directory, so it is destroyed before it: locals go in reverse order.
    testsupport::ScopedEnv env("XDG_CONFIG_HOME", config.path().c_str());
    const PLATFORM_DISPLAYMODE modes[] = {{1024, 768, 32, 60}};
    PlatformSetDisplayModes(modes, 1);
    const epshowoptions::Values saved = epshowoptions::Values::FromSettings();
    // Zero stands for the current resolution, which the dialog shows as entry 1, after the single
    // mode listed above. The save points follow this write so that IsChanged measures just what
    // the dialog does.
    doc->SetPlayOption({0, 0});
    doc->SetSavePoint(1);
    doc->SetSavePoint(0);
    // Entry 1 has to come first: it leaves the option at 0, so the second dialog also opens on
    // entry 1 and the unchanged check is still meaningful. Entry 0 then makes the real change.
    for (int entry : {1, 0})
    {
        session.OnModal(IDD_SHOW_OPTION, [&, entry](HWND dialog) {
            HWND resolution = ShownChild(dialog, IDC_SHOWOPT_RESOLUTION);
            ASSERT_NE(resolution, nullptr);
            EXPECT_EQ(::SendMessageW(resolution, CB_GETCURSEL, 0, 0), 1) << "the document keeps the current resolution";
            ::SendMessageW(resolution, CB_SETCURSEL, (WPARAM)entry, 0);
            session.Click(IDOK);
        });
        view->SendMessage(WM_COMMAND, epcmd::kPlayOptions, 0);
        session.PumpUntilIdle();
        session.ExpectModalsDone();
        if (entry == 1)
        {
            EXPECT_EQ(doc->GetPlayOptions().dwOptions1, 0u) << "the current resolution chosen again";
            EXPECT_FALSE(doc->IsChanged(1));
        }
    }
    PlatformSetDisplayModes(nullptr, -1);
    // Written back while XDG_CONFIG_HOME still points at the test's directory.
    saved.ToSettings();
    // Width sits in the high word and height in the low one: 1024 << 16 | 768 is 0x04000300.
    EXPECT_EQ(doc->GetPlayOptions().dwOptions1, 1024u << 16 | 768u);
    EXPECT_TRUE(doc->IsChanged(1));
}
