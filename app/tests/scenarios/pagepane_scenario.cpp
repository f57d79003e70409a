// A user's pages beside the view: the page pane docks at the frame's left edge as a collapsed
// strip; a click on it opens the pane, which shows one thumbnail per page, filled by the frame's
// "PagePainter" thread. A quick click on page 2's thumbnail shows page 2 in the view, and page 3 typed
// into the page-number box below the thumbnails shows page 3; a double click on a thumbnail
// plays the show from that page.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include "app/panes/eppagebars.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/slideshow/epplayview.h"
#include "document/scene/elfpage.h"
#include "ui/controls/xtoolbarnumberbutton.h"
#include "document/doc/espagelist.h"
#include "ui/frame/xtoolbarcontainer.h"

using scenario::Scenario;

TEST_F(Scenario, PagePane)
{
    ASSERT_TRUE(Start());
    epDocument* document = NewPagedDocument(3);
    ASSERT_NE(document, nullptr);
    esPageList* list = document->get_ppl();
    session.PumpUntilIdle();

    epFrontPageBar* bar = main->GetFrontPageBar();
    ASSERT_NE(bar, nullptr);
    Shot("docked");
    epWndFrontPageList* opened = OpenPagePane(document);
    ASSERT_NE(opened, nullptr);
    epWndFrontPageList& pane = *opened;
    RECT paneRect;
    pane.GetClientRect(&paneRect);
    EXPECT_GT(paneRect.right, zPixel(100));
    EXPECT_GT(paneRect.bottom, zPixel(100));
    EXPECT_EQ(pane.m_nCount, 3);
    ui::Image paneShot = Shot("opened");
    // Each thumbnail shows white paper on the screen.
    for (int i = 0; i < 2; ++i)
    {
        const RECT item = ThumbnailOnFrame(pane, i);
        EXPECT_GT(paneShot.Count(0xFFFFFFFFu, item.left + 2, item.top + 2, item.right - 2, item.bottom - 2),
                  (item.right - item.left - 4) * (item.bottom - item.top - 4) / 2)
            << "thumbnail " << i << " shows white paper";
    }

    // A quick click on page 2's thumbnail shows page 2 in the view (a click, not a drag).
    EXPECT_EQ(list->GetActivePPage(), 0);
    const POINT onSecond = OnThumbnail(pane, 1);
    session.MoveTo(pane.GetSafeHwnd(), onSecond);
    session.Advance(500);
    QuickClick(pane.GetSafeHwnd(), onSecond);
    session.PumpUntilIdle();
    EXPECT_TRUE(WaitUntil([&] { return list->GetActivePPage() == 1; }, 5000)) << "page 2 is the active page";
    EXPECT_FALSE(pane.m_bDragging);
    session.PumpUntilIdle();
    Shot("page-2");

    // The page-number box under the thumbnails says "2 / 3"; typing 3 and Enter goes to page 3.
    xToolbarPageNumberButton* box = bar->GetPageNumberButton();
    ASSERT_NE(box, nullptr) << "the bar has its page-number box";
    HWND field = box->GetEdit().GetSafeHwnd();
    ASSERT_TRUE(field && ::IsWindowVisible(field));
    WCHAR boxText[32] = {};
    ::GetWindowTextW(field, boxText, 32);
    EXPECT_EQ(std::u16string(boxText), u"2 / 3");
    RECT fieldRect;
    ::GetClientRect(field, &fieldRect);
    const POINT inField{fieldRect.right / 4, fieldRect.bottom / 2};
    session.MoveTo(field, inField);
    session.Advance(300);
    QuickClick(field, inField);
    session.PumpUntilIdle();
    Key(VK_HOME);
    Key(VK_END, ui::kShift);
    Type(u"3");
    Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_TRUE(WaitUntil([&] { return list->GetActivePPage() == 2; }, 5000)) << "page 3 is the active page";
    session.PumpUntilIdle();
    Shot("page-3");

    // A double click on page 2's thumbnail plays the show from page 2; Escape ends it.
    const POINT onSecondNow = OnThumbnail(pane, 1);
    session.MoveTo(pane.GetSafeHwnd(), onSecondNow);
    session.Advance(500);
    // Two quick hands, no time between them: a double click.
    QuickClick(pane.GetSafeHwnd(), onSecondNow);
    QuickClick(pane.GetSafeHwnd(), onSecondNow);
    session.PumpUntilIdle();
    epPlayView* play = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            CMDIChildWnd* child = main->MDIGetActive();
            play = child ? dynamic_cast<epPlayView*>(child->GetActiveView()) : nullptr;
            elfPPage* shown = play ? play->GetActivePage() : nullptr;
            return shown && shown->GetPPage() == 1;
        },
        10000))
        << "the show plays page 2";
    Shot("show-page-2");
    if (play)
    {
        Key(VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return ActiveDocView() != nullptr; }, 10000)) << "the show ended";
        session.PumpUntilIdle();
    }

    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
