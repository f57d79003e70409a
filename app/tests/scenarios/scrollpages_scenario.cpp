// A reader scrolls a long document: a 20-page document given on the command line opens, the
// wheel turns three notches and what stayed on the screen moved up by the scrolled distance while
// the uncovered strip shows page text and the left ruler's scale moved with the pages; turning on
// brings the second page's top into view, and a press of the middle button there shows its
// margin marks. At 200 % the splitter's two bars show and a drag on the vertical thumb moves
// the page; a one-page document zoomed to the whole page loses both bars and its view takes
// their room.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/longdocument.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "app/view/epruler.h"
#include "app/view/epview.h"
#include "document/doc/espagelist.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xscrollbar.h"
#include "ui/controls/xsplitterwnd.h"

using scenario::Scenario;

namespace
{
const int kPages = 20;

// Writes a writing document whose body text runs over about kPages papers; false when it was
// not written.
bool WriteTwentyPages(const std::string& path)
{
    return scenario::WriteLongDocument(
               path, kPages,
               u"The body text of a long lesson, a paragraph of a few rows that wraps on the page, with more "
               u"words after it so that every row is full of letters.") > 0;
}

const UINT kZoom200 = EP_ID_ZOOM_FIRST + 6;

RECT BarOnFrame(HWND frame, xScrollBar* bar)
{
    RECT client;
    ::GetClientRect(bar->m_hWnd, &client);
    return scenario::OnFrame(frame, bar->m_hWnd, client);
}

int BarArea(xScrollBar* bar)
{
    RECT r;
    ::GetClientRect(bar->m_hWnd, &r);
    return (r.right - r.left) * (r.bottom - r.top);
}

// The bar's pixels in the picture of the frame that differ by more than 16 levels from what
// the bar paints of itself off the screen.
int DifferingFromOwnPaint(const ui::Image& shot, HWND frame, xScrollBar* bar)
{
    const RECT on = BarOnFrame(frame, bar);
    const int w = on.right - on.left, h = on.bottom - on.top;
    testsupport::DibSurface own(w, h);
    CDC dc;
    dc.Attach(own.dc());
    bar->OnDraw(&dc);
    dc.Detach();
    int n = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            const DWORD a = shot.Pixel(on.left + x, on.top + y), b = own.Pixel(x, y);
            for (int shift : {0, 8, 16})
                if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > 16)
                {
                    n++;
                    break;
                }
        }
    return n;
}

bool Dark(DWORD pixel)
{
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r + g + b < 3 * 128;
}
} // namespace

TEST_F(Scenario, ScrollPages)
{
    const std::string path = UserFile("twenty.qrd");
    ASSERT_TRUE(WriteTwentyPages(path));
    ASSERT_TRUE(StartWithFile(path));
    HWND viewWnd = ActiveView();
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    esPageList* list = agent->GetPageList();
    ASSERT_NE(list, nullptr);

    RECT client;
    ::GetClientRect(viewWnd, &client);
    const POINT centre{client.right / 2, client.bottom / 2};
    const RECT onFrame = ViewOnFrame();
    ui::Image before = Shot("opened");
    const int from = view->GetDeviceScrollPosition().y;
    for (int i = 0; i < 3; i++)
        session.Wheel(viewWnd, centre, -WHEEL_DELTA);
    session.PumpUntilIdle();
    const int to = view->GetDeviceScrollPosition().y;
    const int d = to - from;
    ASSERT_GT(d, 0) << "the thumb did not move";
    ASSERT_LT(d, client.bottom / 2);
    ui::Image after = Shot("three-notches");

    // The rows still on the screen are the earlier rows moved up by d.
    long differing = 0, compared = 0;
    for (int y = onFrame.top; y < onFrame.bottom - d; y += 2)
        for (int x = onFrame.left; x < onFrame.right; x += 3)
        {
            ++compared;
            differing += after.Pixel(x, y) != before.Pixel(x, y + d);
        }
    EXPECT_LE(differing, compared / 200) << "of " << compared << " pixels compared";

    // The strip uncovered at the bottom shows page text.
    int ink = 0;
    for (int y = onFrame.bottom - d; y < onFrame.bottom; y++)
        for (int x = onFrame.left; x < onFrame.right; x++)
            ink += Dark(after.Pixel(x, y));
    EXPECT_GT(ink, 20) << "no text in the uncovered strip";

    // The rulers stand in the strips above and left of the pages: the top one carries its
    // centimetre labels, and the left one's scale moved up with the pages by d (below the top
    // label's height: a label whose tick went above the strip is not drawn).
    const int w = epRuler::GetWidth();
    int labels = 0;
    for (int y = onFrame.top - w; y < onFrame.top; y++)
        for (int x = onFrame.left; x < onFrame.right; x++)
            labels += Dark(after.Pixel(x, y));
    EXPECT_GT(labels, 30) << "no labels on the top ruler";
    long rulerDiffering = 0, rulerMarks = 0;
    for (int y = onFrame.top + w; y < onFrame.bottom - d; y++)
        for (int x = onFrame.left - w; x < onFrame.left; x++)
        {
            rulerMarks += Dark(after.Pixel(x, y));
            rulerDiffering += after.Pixel(x, y) != before.Pixel(x, y + d);
        }
    EXPECT_GT(rulerMarks, 30) << "no scale on the left ruler";
    EXPECT_LE(rulerDiffering, rulerMarks / 10) << "the left ruler's scale did not follow the pages";

    // Turning on brings the second paper's top into the view: the gap between the papers above
    // it, the paper below it.
    const esVolume* volume = agent->GetVolume();
    ASSERT_GE(volume->GetCount(), 2);
    const tag_EPPAPER* second = volume->GetPaperPage(1);
    ASSERT_NE(second, nullptr);
    auto secondTop = [&]() {
        return agent->DocToClient(POINT{(second->rcPaper.left + second->rcPaper.right) / 2, second->rcPaper.top}, 1);
    };
    for (int turns = 0; turns < 400 && secondTop().y > client.bottom * 2 / 3; turns++)
        session.Wheel(viewWnd, centre, -WHEEL_DELTA);
    session.PumpUntilIdle();
    const POINT top = secondTop();
    ASSERT_GT(top.y, 4);
    ASSERT_LT(top.y, client.bottom - 4) << "the second page's top never came into view";
    ui::Image shown = Shot("second-page");
    const int x = onFrame.left + top.x, y = onFrame.top + top.y;
    EXPECT_NE(shown.Pixel(x, y - 3) & 0xFFFFFF, shown.Pixel(x, y + 3) & 0xFFFFFF)
        << "the gap and the paper look alike at the second page's top";
    const DWORD paper = shown.Pixel(x, y + 3);
    EXPECT_TRUE(((paper >> 16) & 0xFF) >= 0xF0 && ((paper >> 8) & 0xFF) >= 0xF0 && (paper & 0xFF) >= 0xF0)
        << "light paper below the second page's top";

    // The wheel only scrolls: the first page stays the active one, and the margin marks, drawn
    // over the active page alone, wait for a press of the middle button on the second page.
    EXPECT_EQ(volume->GetActiveVPage(), 0) << "the wheel changed the active page";
    auto secondCorner = [&]() { return agent->DocToClient(POINT{0, 0}, 1); };
    for (int turns = 0; turns < 100 && secondCorner().y > client.bottom - 12; turns++)
        session.Wheel(viewWnd, centre, -WHEEL_DELTA);
    session.PumpUntilIdle();
    const POINT corner = secondCorner();
    ASSERT_LT(corner.y, client.bottom - 12) << "the second page's text corner never came into view";
    ASSERT_GT(corner.y, 2);
    ASSERT_GT(corner.x, 8);
    const POINT onSecond{corner.x + 20, std::min<int>(corner.y + 8, client.bottom - 2)};
    session.Click(viewWnd, onSecond, ui::Button::Middle);
    session.PumpUntilIdle();
    EXPECT_EQ(volume->GetActiveVPage(), 1) << "the middle button did not activate the second page";
    ui::Image marked = Shot("second-page-active");
    // The mark left of the text corner along its top edge differs from the paper around it.
    const int cx = onFrame.left + corner.x, cy = onFrame.top + corner.y;
    const DWORD around = marked.Pixel(cx - 6, cy + 6) & 0xFFFFFF;
    int mark = 0;
    for (int yy = cy - 1; yy <= cy + 1; yy++)
        for (int xx = cx - 7; xx <= cx - 2; xx++)
            mark += (marked.Pixel(xx, yy) & 0xFFFFFF) != around;
    EXPECT_GT(mark, 0) << "no margin mark at the second page's top";

    // At 200 % the page is wider and longer than the view: both of the splitter's bars show,
    // on the screen as they paint themselves.
    auto* splitter = dynamic_cast<xSplitterWnd*>(CWnd::FromHandlePermanent(::GetParent(viewWnd)));
    ASSERT_NE(splitter, nullptr) << "the view is not a pane of the frame's splitter";
    xScrollBar* vBar = splitter->GetRowScrollBar(0, TRUE);
    xScrollBar* hBar = splitter->GetRowScrollBar(0, FALSE);
    ASSERT_TRUE(vBar && hBar) << "the row has no framework bars";
    ::SendMessageW(viewWnd, WM_COMMAND, kZoom200, 0);
    session.PumpUntilIdle();
    ASSERT_TRUE(vBar->IsWindowVisible()) << "no vertical bar at 200 %";
    ASSERT_TRUE(hBar->IsWindowVisible()) << "no horizontal bar at 200 %";
    RECT zoomedClient;
    ::GetClientRect(viewWnd, &zoomedClient);
    const ui::Image zoomed = Shot("zoom-200-bars");
    for (xScrollBar* bar : {vBar, hBar})
        EXPECT_LE(DifferingFromOwnPaint(zoomed, frame, bar), BarArea(bar) / 50) << "the bar does not show as it paints";

    // A drag on the vertical thumb scrolls the page: the server's pixels move.
    ASSERT_TRUE(vBar->UpdateDataScrollBarInfo());
    const SCROLLBARINFO geometry = *vBar->GetScrollBarInfo();
    ASSERT_GT(geometry.xyThumbBottom, geometry.xyThumbTop) << "no thumb to drag";
    const int barX = (geometry.rcScrollBar.right - geometry.rcScrollBar.left) / 2;
    const POINT grip{barX, geometry.xyThumbTop + 2};
    const int before200 = view->GetDeviceScrollPosition().y;
    HeldDrag(vBar->m_hWnd, grip, {POINT{barX, grip.y + 20}, POINT{barX, grip.y + 40}}, 0);
    session.PumpUntilIdle();
    EXPECT_GT(view->GetDeviceScrollPosition().y, before200) << "the thumb drag did not scroll";
    const ui::Image dragged = Shot("thumb-dragged");
    const RECT pageArea = ViewOnFrame();
    EXPECT_GT(ChangedPixels(zoomed, dragged, pageArea), (pageArea.right - pageArea.left) * 10)
        << "the page did not move on the screen";

    // A one-page document zoomed to the whole page has nothing to scroll: at 200 % its bars
    // show, zoomed out they go and its view takes their room, and no bar pixels remain.
    ASSERT_NE(NewPagedDocument(1), nullptr);
    HWND pageWnd = ActiveView();
    ASSERT_NE(pageWnd, viewWnd);
    auto* pageSplitter = dynamic_cast<xSplitterWnd*>(CWnd::FromHandlePermanent(::GetParent(pageWnd)));
    ASSERT_NE(pageSplitter, nullptr);
    xScrollBar* pageV = pageSplitter->GetRowScrollBar(0, TRUE);
    xScrollBar* pageH = pageSplitter->GetRowScrollBar(0, FALSE);
    ASSERT_TRUE(pageV && pageH);
    ::SendMessageW(pageWnd, WM_COMMAND, kZoom200, 0);
    session.PumpUntilIdle();
    ASSERT_TRUE(pageV->IsWindowVisible() && pageH->IsWindowVisible()) << "a page at 200 % scrolls both ways";
    RECT pageZoomed;
    ::GetClientRect(pageWnd, &pageZoomed);
    // The vertical bar's place below the top ruler's strip: its arrows and thumb stand apart.
    RECT vPlace = BarOnFrame(frame, pageV);
    vPlace.top += epRuler::GetWidth();
    EXPECT_GT(Shot("one-page-200").InkApart(vPlace, 60), 40) << "the bar does not show";
    ::SendMessageW(pageWnd, WM_COMMAND, epcmd::kFitWindow, 0);
    session.PumpUntilIdle();
    EXPECT_FALSE(pageV->IsWindowVisible());
    EXPECT_FALSE(pageH->IsWindowVisible());
    RECT pageFit;
    ::GetClientRect(pageWnd, &pageFit);
    EXPECT_EQ(pageFit.right, pageZoomed.right + ::GetSystemMetrics(SM_CXVSCROLL)) << "the view did not widen";
    EXPECT_EQ(pageFit.bottom, pageZoomed.bottom + ::GetSystemMetrics(SM_CYHSCROLL)) << "the view did not grow";
    EXPECT_LE(vPlace.right, ViewOnFrame().right) << "the view does not cover the bar's place";
    EXPECT_LE(Shot("whole-page").InkApart(vPlace, 60), 2) << "the bar's pixels stayed";
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
