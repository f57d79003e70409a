// A reader zooms and pages through a long document: Ctrl with the wheel zooms in two steps and
// the first line's text grows on the screen, the zoom command 200 % doubles it, zoom to fit shows
// the whole paper; each Page Down moves the picture up by the view's page, Ctrl+Page Down shows
// the next paper, and "=" outside the text zooms in one step.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/longdocument.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "app/view/epview.h"
#include "document/doc/espagelist.h"

using scenario::Scenario;

namespace
{
const int kPages = 20;
const UINT kZoom200 = EP_ID_ZOOM_FIRST + 6;
} // namespace

TEST_F(Scenario, ZoomAndPage)
{
    const std::string path = UserFile("zoom.qrd");
    ASSERT_GT(scenario::WriteLongDocument(path, kPages,
                                          u"The body text of a long lesson, a paragraph of a few rows that wraps on the "
                                          u"page, with more words after it so that every row is full of letters."),
              0);
    ASSERT_TRUE(StartWithFile(path));
    HWND viewWnd = ActiveView();
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    epDoc* doc = ActiveDocument();
    RECT client;
    ::GetClientRect(viewWnd, &client);
    const POINT centre{client.right / 2, client.bottom / 2};
    const RECT onFrame = ViewOnFrame();

    // Ctrl with the wheel: three notches a second apart, two steps in (the first notch of a
    // direction only takes the direction).
    ::SendMessageW(viewWnd, WM_COMMAND, epcmd::kZoom100, 0);
    session.PumpUntilIdle();
    const int natural = agent->GetZoom();
    const scenario::Ink before = InkIn(Shot("natural"), FirstLineOnFrame(doc));
    ASSERT_GT(before.dark, 0) << "no text on the first line";
    session.KeyDown(VK_CONTROL);
    for (int i = 0; i < 3; i++)
    {
        session.Advance(1000);
        session.Wheel(viewWnd, centre, WHEEL_DELTA);
    }
    session.KeyUp(VK_CONTROL);
    session.PumpUntilIdle();
    EXPECT_EQ(agent->GetZoom(), natural + 10);
    const scenario::Ink wheeled = InkIn(Shot("ctrl-wheel"), FirstLineOnFrame(doc));
    EXPECT_GT(wheeled.width(), before.width()) << "the first line did not grow";

    // The zoom command 200 %: the line's text is about twice as high (its start scrolled into
    // view).
    ::SendMessageW(viewWnd, WM_COMMAND, kZoom200, 0);
    session.PumpUntilIdle();
    ::SendMessageW(viewWnd, WM_VSCROLL, SB_TOP, 0);
    ::SendMessageW(viewWnd, WM_HSCROLL, SB_LEFT, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(agent->GetZoom(), 2 * natural);
    const scenario::Ink doubled = InkIn(Shot("zoom-200"), FirstLineOnFrame(doc));
    EXPECT_GE(doubled.height(), before.height() * 3 / 2) << "the text did not double";

    // Zoom to fit: the whole paper in the client.
    ::SendMessageW(viewWnd, WM_COMMAND, epcmd::kFitWindow, 0);
    session.PumpUntilIdle();
    ::GetClientRect(viewWnd, &client);
    const tag_EPPAPER* first = agent->GetVolume()->GetPaperPage(0);
    ASSERT_NE(first, nullptr);
    const RECT paper = agent->DocRectToClient(first->rcPaper, 0);
    EXPECT_GE(paper.top, -1);
    EXPECT_LE(paper.bottom, client.bottom + 1);
    EXPECT_LT(agent->GetZoom(), natural);
    Shot("fit");

    // Page Down moves the picture up by the view's page, and Page Up brings the same picture
    // back.
    ::SendMessageW(viewWnd, WM_COMMAND, epcmd::kZoom100, 0);
    session.PumpUntilIdle();
    ::GetClientRect(viewWnd, &client);
    int mapMode = 0;
    SIZE total{}, page{}, line{};
    view->GetDeviceScrollSizes(mapMode, total, page, line);
    ASSERT_GT(page.cy, 0);
    ASSERT_LE(page.cy, client.bottom);
    for (int i = 0; i < 2; i++)
    {
        const int from = view->GetDeviceScrollPosition().y;
        session.Key(VK_NEXT);
        session.PumpUntilIdle();
        EXPECT_EQ(view->GetDeviceScrollPosition().y - from, page.cy) << "Page Down " << i;
    }
    ui::Image paged = Shot("page-down");
    const int from = view->GetDeviceScrollPosition().y;
    session.Key(VK_NEXT);
    session.PumpUntilIdle();
    const int d = view->GetDeviceScrollPosition().y - from;
    EXPECT_EQ(d, page.cy);
    ui::Image later = Shot("page-down-again");
    // The rows that stay on the screen are the earlier rows moved up by the page.
    long differing = 0, compared = 0;
    for (int y = onFrame.top; y < onFrame.top + (client.bottom - d); y += 2)
        for (int x = onFrame.left; x < onFrame.left + client.right; x += 3)
        {
            ++compared;
            differing += later.Pixel(x, y) != paged.Pixel(x, y + d);
        }
    EXPECT_LE(differing, compared / 100) << "of " << compared << " pixels";
    session.Key(VK_PRIOR);
    session.PumpUntilIdle();
    ui::Image back = Shot("page-up");
    differing = compared = 0;
    for (int y = onFrame.top; y < onFrame.bottom; y += 2)
        for (int x = onFrame.left; x < onFrame.right; x += 3)
        {
            ++compared;
            differing += back.Pixel(x, y) != paged.Pixel(x, y);
        }
    EXPECT_LE(differing, compared / 100) << "Page Up did not bring the picture back";

    // Ctrl+Page Down shows the next paper.
    const int active = agent->GetVolume()->GetActiveVPage() & esVolume::INDEX_MASK;
    session.Key(VK_NEXT, ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(agent->GetVolume()->GetActiveVPage() & esVolume::INDEX_MASK, active + 1);
    const tag_EPPAPER* next = agent->GetVolume()->GetPaperPage(active + 1);
    ASSERT_NE(next, nullptr);
    const POINT nextTop = agent->DocToClient(POINT{(next->rcPaper.left + next->rcPaper.right) / 2, next->rcPaper.top}, active + 1);
    EXPECT_GE(nextTop.y, 0);
    EXPECT_LT(nextTop.y, client.bottom / 2) << "the next paper's top is not shown";
    Shot("next-paper");

    // "=" outside the text: one step in.
    if (!agent->GetTUI(ES_TUI_ANY))
    {
        const int zoom = agent->GetZoom();
        session.Key(187);
        session.PumpUntilIdle();
        EXPECT_GT(agent->GetZoom(), zoom);
    }
    EXPECT_EQ(Finish(), 0);
}
