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
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"First page");
    AddNumberedPages(doc, 3);
    epDocument* document = doc->GetDocument();
    esPageList* list = document->get_ppl();
    document->AdjustLayoutPages(0);
    ASSERT_EQ(3, list->GetPaperCount());
    session.PumpUntilIdle();

    epFrontPageBar* bar = main->GetFrontPageBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetParent(), nullptr) << "the page pane is docked";
    auto* container = static_cast<xToolbarContainer*>(bar->GetParent());
    epWndFrontPageList& pane = bar->GetPane();
    Shot("docked");

    // The collapsed strip lists the pane; a click on its entry opens it.
    const zRect strip = container->GetRect();
    ASSERT_GT(strip.Height(), 0) << "the strip has a place";
    HWND site = container->GetDockSite()->GetSafeHwnd();
    const POINT entry{(strip.left + strip.right) / 2, strip.top + zPixel(12)};
    session.MoveTo(site, entry);
    session.MoveTo(site, entry);
    session.Advance(500);
    QuickClick(site, entry);
    session.PumpUntilIdle();
    ASSERT_TRUE(WaitUntil([&] { return pane.GetSafeHwnd() && pane.IsWindowVisible(); }, 5000))
        << "the pane opened";
    RECT paneRect;
    pane.GetClientRect(&paneRect);
    EXPECT_GT(paneRect.right, zPixel(100));
    EXPECT_GT(paneRect.bottom, zPixel(100));
    EXPECT_TRUE(WaitUntil([&] { return pane.GetDocument() == document; }, 5000))
        << "the pane follows the view";
    EXPECT_EQ(pane.m_nCount, 3);
    esBaseDoc::Clock();
    session.Advance(600);
    EXPECT_TRUE(WaitUntil([&] { return !pane.HasPagesWaiting(); }, 10000));
    session.PumpUntilIdle();
    ui::Image opened = Shot("opened");
    // Each thumbnail shows white paper on the screen.
    POINT paneOrigin{0, 0};
    ::MapWindowPoints(pane.GetSafeHwnd(), frame, &paneOrigin, 1);
    RECT frameWindow, frameClient{0, 0, 0, 0};
    ::GetWindowRect(frame, &frameWindow);
    ::MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&frameClient), 1);
    const int ox = paneOrigin.x + frameClient.left - frameWindow.left,
              oy = paneOrigin.y + frameClient.top - frameWindow.top;
    const CPoint scroll(::GetScrollPos(pane.GetSafeHwnd(), SB_HORZ),
                        ::GetScrollPos(pane.GetSafeHwnd(), SB_VERT));
    for (int i = 0; i < 2; ++i)
    {
        RECT item;
        ASSERT_TRUE(pane.GetItemRect(i, &item));
        item.left += ox - scroll.x, item.right += ox - scroll.x;
        item.top += oy - scroll.y, item.bottom += oy - scroll.y;
        EXPECT_GT(opened.Count(0xFFFFFFFFu, item.left + 2, item.top + 2, item.right - 2, item.bottom - 2),
                  (item.right - item.left - 4) * (item.bottom - item.top - 4) / 2)
            << "thumbnail " << i << " shows white paper";
    }

    // A quick click on page 2's thumbnail shows page 2 in the view (a click, not a drag).
    EXPECT_EQ(list->GetActivePPage(), 0);
    RECT second;
    ASSERT_TRUE(pane.GetItemRect(1, &second));
    const POINT onSecond{(second.left + second.right) / 2 - scroll.x,
                         (second.top + second.bottom) / 2 - scroll.y};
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
    WCHAR shown[32] = {};
    ::GetWindowTextW(field, shown, 32);
    EXPECT_EQ(std::u16string(shown), u"2 / 3");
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
    const CPoint scrolled = pane.GetDeviceScrollPos();
    ASSERT_TRUE(pane.GetItemRect(1, &second));
    const POINT onSecondNow{(second.left + second.right) / 2 - scrolled.x,
                            (second.top + second.bottom) / 2 - scrolled.y};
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
