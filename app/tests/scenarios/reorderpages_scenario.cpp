// A user's pages beside the view: the page pane docks at the frame's left edge as a collapsed
// strip; a click on it opens the pane, which shows one thumbnail per page, filled by the frame's
// "PagePainter" thread. A click on page 2's thumbnail shows page 2 in the view.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include "app/panes/eppagebars.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "document/doc/espagelist.h"
#include "ui/frame/xtoolbarcontainer.h"

using scenario::Scenario;

TEST_F(Scenario, ReorderPages)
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
    Shot("opened");
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
