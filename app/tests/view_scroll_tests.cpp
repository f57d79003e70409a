// The view agent's layout, scrolling and page navigation on a document of twenty writing pages:
// the layout margin by zoom, the centred small document, the scroll state that changes only when
// something did, scrolling at the ends of the range, at the window's edge and with Ctrl, the page
// under a point, activating and showing pages, the caret kept in view and the invalidation of
// several pages at once.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewcaret.h"
#include "app/shell/epdocument.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "app/view/epruler.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/testing/canvaspage_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// The view's window interface, counting what reaches the scroll bars.
class CountingWnd : public epMFCWnd
{
public:
    explicit CountingWnd(CWnd* wnd, int* sizes) : epMFCWnd(wnd), m_sizes(sizes) {}
    void SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line) override
    {
        ++*m_sizes;
        epMFCWnd::SetScrollSizes(mapMode, total, page, line);
    }

private:
    int* m_sizes;
};

// One editor view on a document of writing pages, laid out at zoom 100.
class ViewScrolling : public ::testing::Test, protected viewtest::AgentOnView
{
protected:
    explicit ViewScrolling(int pages = 20)
    {
        ShowWritingPages(pages);
        AttachAgent(100, new CountingWnd(view, &scrollSizes));
    }
    ~ViewScrolling() override
    {
        PlatformSetMonitors(nullptr, 0);
        epViewCaret::Release();
    }

    int Pos(int bar) { return ::GetScrollPos(view->GetSafeHwnd(), bar); }
    // Where the volume page lies on the surface (document units).
    RECT SurfaceRect(int vpage)
    {
        RECT r;
        agent.GetVolume()->GetPageRect(vpage, &r, 1);
        const SIZE o = agent.GetVolume()->GetPageOffset(vpage);
        return RECT{r.left + o.cx, r.top + o.cy, r.right + o.cx, r.bottom + o.cy};
    }
    // A surface point as a point of the active page.
    POINT OnActive(POINT surface)
    {
        const SIZE o = agent.GetVolume()->GetPageOffset(-1);
        return POINT{surface.x - o.cx, surface.y - o.cy};
    }
    // The client rectangle deflated as the edge scrolling deflates it, on the screen.
    RECT InnerOnScreen()
    {
        RECT r{client.left + 20, client.top + 20, client.right - 20, client.bottom - 20};
        ::ClientToScreen(view->GetSafeHwnd(), reinterpret_cast<POINT*>(&r.left));
        ::ClientToScreen(view->GetSafeHwnd(), reinterpret_cast<POINT*>(&r.right));
        return r;
    }
    // One monitor whose work area ends `below` pixels under the inner rectangle and `right`
    // pixels right of it, and a second monitor below and right of it, so that the cursor can
    // stand beyond the work area.
    void SetWorkArea(int right, int below)
    {
        const RECT inner = InnerOnScreen();
        PLATFORM_MONITOR m[2]{};
        m[0].rcMonitor = RECT{0, 0, 1920, 1080};
        m[0].rcWork = RECT{0, 0, inner.right + right, inner.bottom + below};
        m[0].dpi = 96;
        m[1].rcMonitor = RECT{1920, 0, 5760, 3240};
        m[1].rcWork = m[1].rcMonitor;
        m[1].dpi = 96;
        PlatformSetMonitors(m, 2);
    }
    // Scrolled vertically by the edge scrolling with the cursor at the screen point.
    int EdgeScrollAt(POINT screen, int bar)
    {
        ::SetScrollPos(view->GetSafeHwnd(), bar, 0, FALSE);
        ::SetCursorPos(screen.x, screen.y);
        const int before = Pos(bar);
        agent.AutoScrollAtEdge(0);
        return Pos(bar) - before;
    }

    int scrollSizes = 0;
};

class SmallDocument : public ViewScrolling
{
protected:
    SmallDocument() : ViewScrolling(1) {}
};
} // namespace

// The gap between the papers and around them is 20 pixels from zoom 100 up, and 2000 units
// (fewer pixels) below it.
TEST_F(ViewScrolling, PapersLieAMarginApartThatKeepsTwentyPixelsFromZoomHundredUp)
{
    ASSERT_EQ(agent.GetVolume()->GetCount(), 20);
    struct Case
    {
        int zoom;
        int margin;
    };
    for (const Case& c : {Case{100, 2000}, Case{200, 1000}, Case{50, 2000}})
    {
        SCOPED_TRACE(c.zoom);
        Layout(c.zoom);
        const esVolume* volume = agent.GetVolume();
        const stg_PAGEPOS* first = volume->GetPosition(0);
        const stg_PAGEPOS* second = volume->GetPosition(1);
        ASSERT_TRUE(first && second);
        const RECT paper = first->pPaper->rcPaper;
        if (second->nOffY > first->nOffY)
            EXPECT_EQ(second->nOffY - first->nOffY - (paper.bottom - paper.top), c.margin) << "one paper a row";
        else
            EXPECT_EQ(second->nOffX - first->nOffX - (paper.right - paper.left), c.margin) << "papers side by side";
        EXPECT_EQ(first->nOffY + paper.top, c.margin) << "the margin above the first row";
    }
}

// A document smaller than the client is centred; the scroll state is pushed to the bars once and
// a second call with the same extent changes nothing and does not touch them.
TEST_F(SmallDocument, ASmallDocumentIsCentredAndAnUnchangedExtentIsNoScrollBarCall)
{
    Layout(30);
    const SIZE extent = agent.GetDocExtent();
    const SIZE device = agent.DocToDevice(extent.cx, extent.cy);
    ASSERT_LT(device.cx, client.right);
    ASSERT_LT(device.cy, client.bottom);
    EXPECT_EQ(agent.GetViewOrigin().x, (client.right - device.cx) / 2);
    EXPECT_EQ(agent.GetViewOrigin().y, (client.bottom - device.cy) / 2);
    EXPECT_GE(agent.GetViewOrigin().x, 0);

    EXPECT_EQ(agent.SetScrollExtent(extent.cx + 1000, extent.cy), 1);
    const int calls = scrollSizes;
    EXPECT_EQ(agent.SetScrollExtent(extent.cx + 1000, extent.cy), 0) << "nothing changed";
    EXPECT_EQ(scrollSizes, calls) << "no scroll-bar call";
    EXPECT_EQ(agent.LayoutPages(), 1) << "the layout's own extent again";
    EXPECT_EQ(agent.LayoutPages(), 0);

    // An extent far beyond 32 bits of pixels at the zoom still gives a scroll range.
    Layout(2500);
    EXPECT_EQ(agent.SetScrollExtent(2000000000, 2000000000), 1);
    int low = 0, high = 0;
    ::GetScrollRange(view->GetSafeHwnd(), SB_VERT, &low, &high);
    EXPECT_GT(high, 1000000) << "not wrapped negative";
}

// At the end of the range a scroll reports that it did nothing.
TEST_F(ViewScrolling, ScrollingAtTheEndOfTheRangeReportsNothingDone)
{
    int dx = 0, dy = 100000000;
    ASSERT_EQ(agent.ScrollBy(&dx, &dy, 0), 1);
    EXPECT_GT(dy, 0);
    EXPECT_EQ(Pos(SB_VERT), agent.GetScrollLimit(SB_VERT));
    dx = 0;
    dy = 20;
    EXPECT_EQ(agent.ScrollBy(&dx, &dy, 0), 0);
    EXPECT_EQ(dy, 0);
    dy = -20;
    EXPECT_EQ(agent.ScrollBy(&dx, &dy, 1), 1);
    EXPECT_EQ(dy, -20);
    // No horizontal bar where the papers fit across: a horizontal delta becomes 0.
    Layout(30);
    ASSERT_EQ(agent.GetScrollLimit(SB_HORZ), 0);
    dx = 40;
    dy = 0;
    EXPECT_EQ(agent.ScrollBy(&dx, &dy, 0), 0);
    EXPECT_EQ(dx, 0);
}

// Below the window the speed grows from 1 pixel at the inner rectangle to about 500 at the
// edge of the work area; a cursor beyond the work area (on another monitor) scrolls at the
// edge's speed, the right way.
TEST_F(ViewScrolling, EdgeScrollingGrowsTowardsTheWorkAreaEdgeAndNeverTurnsBack)
{
    SetWorkArea(500, 500);
    const RECT inner = InnerOnScreen();
    const int x = (inner.left + inner.right) / 2;
    struct Case
    {
        int beyond;
        int expected;
    };
    // e = beyond / 500: 1 + trunc(500 e sin(pi e / 2)).
    for (const Case& c : {Case{1, 1}, Case{250, 177}, Case{500, 501}})
        EXPECT_EQ(EdgeScrollAt(POINT{x, inner.bottom - 1 + c.beyond}, SB_VERT), c.expected) << c.beyond;
    for (int beyond : {700, 1000, 1500})
    {
        const int moved = EdgeScrollAt(POINT{x, inner.bottom - 1 + beyond}, SB_VERT);
        EXPECT_GT(moved, 0) << beyond;
        EXPECT_LE(moved, 501) << beyond;
    }
    // Inside the inner rectangle nothing scrolls.
    ::SetCursorPos(x, inner.bottom - 5);
    EXPECT_EQ(agent.AutoScrollAtEdge(0), 0);

    // The same on the right, with a horizontal bar at a high zoom.
    Layout(400);
    ::GetClientRect(view->GetSafeHwnd(), &client);
    SetWorkArea(500, 500);
    const RECT wide = InnerOnScreen();
    const int y = (wide.top + wide.bottom) / 2;
    EXPECT_EQ(EdgeScrollAt(POINT{wide.right - 1 + 250, y}, SB_HORZ), 177);
    const int moved = EdgeScrollAt(POINT{wide.right - 1 + 1500, y}, SB_HORZ);
    EXPECT_GT(moved, 0);
    EXPECT_LE(moved, 501);
}

// Ctrl pressed with the cursor inside and then held at an edge scrolls 55 pixels across or 50
// down per repeat; pressed with the cursor already outside, holding it scrolls nothing.
TEST_F(ViewScrolling, HoldingCtrlAtTheEdgeScrollsOnlyWhenPressedInside)
{
    Layout(400);
    ::GetClientRect(view->GetSafeHwnd(), &client);
    HWND hwnd = view->GetSafeHwnd();
    auto at = [hwnd](int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(hwnd, &p);
        ::SetCursorPos(p.x, p.y);
    };
    const POINT centre{client.right / 2, client.bottom / 2};
    at(centre.x, centre.y);
    EXPECT_EQ(agent.ScrollOnCtrlKey(0), 0);
    at(centre.x, client.bottom - 2);
    int before = Pos(SB_VERT);
    EXPECT_EQ(agent.ScrollOnCtrlKey(1), 1);
    EXPECT_EQ(Pos(SB_VERT) - before, 50);
    at(client.right - 2, centre.y);
    before = Pos(SB_HORZ);
    EXPECT_EQ(agent.ScrollOnCtrlKey(1), 1);
    EXPECT_EQ(Pos(SB_HORZ) - before, 55);
    // Back at the top edge: up again.
    at(centre.x, 1);
    before = Pos(SB_VERT);
    EXPECT_EQ(agent.ScrollOnCtrlKey(1), 1);
    EXPECT_EQ(Pos(SB_VERT) - before, -50);

    at(centre.x, client.bottom - 2);
    EXPECT_EQ(agent.ScrollOnCtrlKey(0), 0);
    before = Pos(SB_VERT);
    EXPECT_EQ(agent.ScrollOnCtrlKey(1), 0) << "pressed outside";
    EXPECT_EQ(Pos(SB_VERT), before);
}

// Between two papers the nearer page is found, and exactly half-way the first one.
TEST_F(ViewScrolling, APointBetweenPapersFindsTheNearerPageAndTheFirstOnATie)
{
    ASSERT_EQ(agent.GetVolume()->GetActiveVPage(), 0);
    const RECT a = SurfaceRect(3), b = SurfaceRect(4);
    ASSERT_LT(a.bottom, b.top) << "one paper a row";
    const int x = (a.left + a.right) / 2;
    EXPECT_EQ(agent.GetVPageAtPoint(OnActive(POINT{x, a.bottom + 10})), 3);
    EXPECT_EQ(agent.GetVPageAtPoint(OnActive(POINT{x, b.top - 10})), 4);
    EXPECT_EQ(agent.GetVPageAtPoint(OnActive(POINT{x, (a.bottom + b.top) / 2})), (b.top - a.bottom) % 2 ? 4 : 3);
    EXPECT_EQ(agent.GetVPageAtPoint(OnActive(POINT{x, (a.top + a.bottom) / 2})), 3) << "on the paper";
    EXPECT_EQ(agent.GetVPageAtPoint(OnActive(POINT{x, b.bottom + 100000000})), 19) << "far below: the last";

    // The point becomes a point of the page found.
    POINT p = OnActive(POINT{x, (b.top + b.bottom) / 2});
    EXPECT_EQ(agent.MapPointToVPage(p), 4);
    const SIZE o = agent.GetVolume()->GetPageOffset(4);
    EXPECT_EQ(p.y, (b.top + b.bottom) / 2 - o.cy);
}

// Activating the active page changes nothing; another page becomes active, the view's page
// under a point too.
TEST_F(ViewScrolling, ActivatingPagesAndGoingToAPage)
{
    EXPECT_EQ(agent.SetActiveVPage(0, 1), 0) << "already active";
    EXPECT_EQ(agent.SetActiveVPage(5, 0), 1);
    EXPECT_EQ(agent.GetVolume()->GetActiveVPage(), 5);
    EXPECT_EQ(doc->get_ppl()->GetActiveGPage(), 5);
    const RECT r = SurfaceRect(7);
    EXPECT_EQ(agent.ActivatePageAt(OnActive(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}).x,
                                   OnActive(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}).y, 1),
              1);
    EXPECT_EQ(agent.GetVolume()->GetActiveVPage(), 7);

    // Going to the page shown resets its rotation all the same.
    esPageRotation* rotation = doc->get_ppl()->GetPageRotation();
    ASSERT_NE(rotation, nullptr);
    rotation->SetRotate(30.0f, zPoint(1000, 1000), zPoint(1000, 1000));
    ASSERT_FALSE(rotation->IsIdentity());
    EXPECT_EQ(agent.GotoPage(7), 1);
    EXPECT_TRUE(rotation->IsIdentity());
    EXPECT_EQ(agent.GetVolume()->GetActiveVPage(), 7);

    // A detached agent does nothing.
    epUIViewAgent detached;
    EXPECT_EQ(detached.GotoPage(1), 0);
    EXPECT_EQ(detached.LayoutPages(), 0);
    EXPECT_EQ(detached.SetScrollExtent(100, 100), 0);
    int dx = 5, dy = 5;
    EXPECT_EQ(detached.ScrollBy(&dx, &dy, 1), 0);
    EXPECT_EQ(dx + dy, 0);
    EXPECT_EQ(detached.AutoScrollAtEdge(1), 0);
    EXPECT_EQ(detached.GetVPageAtPoint(POINT{0, 0}), 0);
}

// An update over two pages invalidates one rectangle: the union of the pages on the client.
TEST_F(ViewScrolling, AnUpdateOverTwoPagesInvalidatesTheirUnionOnce)
{
    HWND hwnd = view->GetSafeHwnd();
    Layout(30);
    session.PumpUntilIdle();
    ::ValidateRect(hwnd, nullptr);
    esUpdateRect update(1, 30);
    update.UnionPage(1); // after the offset: G page 2
    ASSERT_EQ(update.GetStartGPage(), 1);
    ASSERT_EQ(update.GetEndGPage(), 2);
    EXPECT_EQ(agent.InvalidateUpdateRect(&update), 1);
    HRGN due = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetUpdateRgn(hwnd, due, FALSE), SIMPLEREGION) << "one rectangle";
    RECT box;
    ::GetRgnBox(due, &box);
    ::DeleteObject(due);
    RECT p1, p2;
    agent.GetVolume()->GetPageRect(1, &p1, 0);
    agent.GetVolume()->GetPageRect(2, &p2, 0);
    const RECT c1 = agent.DocRectToClient(p1, 1), c2 = agent.DocRectToClient(p2, 2);
    EXPECT_LE(box.top, std::max<LONG>(c1.top, 0) + 1);
    EXPECT_GE(box.bottom, std::min<LONG>(c2.bottom, client.bottom) - 1);
    ::ValidateRect(hwnd, nullptr);
}

namespace
{
// A view at zoom 400 on a document whose body text is being edited.
class CaretInView : public ::testing::Test
{
protected:
    CaretInView()
    {
        body.LayOutIn(doc, column);
        view = viewtest::MakeView(0);
        agent.Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        agent.SetZoom(400);
        agent.LayoutPages();
        session.PumpUntilIdle();
        ::GetClientRect(view->GetSafeHwnd(), &client);
        ui = doc->GetTextUI();
        ui->SetTextUI(&body);
        ui->EraseModifyFlags(0);
    }
    ~CaretInView() override
    {
        doc->GetTextUI()->SetTextUI(nullptr);
        epViewCaret::Release();
    }
    // The caret's bounding box on the client.
    RECT CaretOnClient() { return viewtest::CaretOnClient(ui, agent); }

    ui::Session session;
    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    viewtest::BodyTable body{u"abc", u"second"};
    layouttest::LineColumn column{400000};
    epDocView* view = nullptr;
    RECT client{};
    esTextUI* ui = nullptr;
    epUIViewAgent agent;
};
} // namespace

// A caret scrolled out of the view comes back 22 pixels inside the edge it left by; one inside
// the view stays where it is.
TEST_F(CaretInView, TheCaretComesBackTwentyTwoPixelsInside)
{
    ASSERT_GT(agent.GetScrollLimit(SB_VERT), 0) << "the page is taller than the view";
    int dx = 0, dy = 1000000;
    agent.ScrollBy(&dx, &dy, 0);
    RECT caret = CaretOnClient();
    ASSERT_LT(caret.bottom, 0) << "scrolled out above";
    EXPECT_EQ(agent.UpdateCaret(1, 0), 1);
    caret = CaretOnClient();
    EXPECT_EQ(caret.top, 22);

    // Inside the view: no scroll.
    const int pos = ::GetScrollPos(view->GetSafeHwnd(), SB_VERT);
    EXPECT_EQ(agent.UpdateCaret(1, 0), 1);
    EXPECT_EQ(::GetScrollPos(view->GetSafeHwnd(), SB_VERT), pos);

    // Above the view again, brought to the opposite edge: 22 pixels above the bottom.
    dy = 1000000;
    agent.ScrollBy(&dx, &dy, 0);
    ASSERT_LT(CaretOnClient().bottom, 0);
    EXPECT_EQ(agent.UpdateCaret(1, 1), 1);
    caret = CaretOnClient();
    EXPECT_EQ(caret.bottom, client.bottom - 22) << "to the opposite edge";
}

// A selection changed by Shift+Right repaints what it changed (here, where the body lies on no
// page, the selector knows no rectangle: the whole view); with nothing changed nothing is
// invalidated.
TEST_F(CaretInView, AChangedSelectionRepaintsWhatItChangedAndAnUnchangedOneNothing)
{
    HWND hwnd = view->GetSafeHwnd();
    session.PumpUntilIdle();
    ::ValidateRect(hwnd, nullptr);
    EXPECT_EQ(agent.InvalidateSelection(0), 0) << "nothing changed";
    RECT due;
    EXPECT_FALSE(::GetUpdateRect(hwnd, &due, FALSE));
    ASSERT_NE(ui->OnKeyDown(VK_RIGHT, 4), 0) << "Shift+Right selects a character";
    EXPECT_EQ(agent.InvalidateSelection(0), 1);
    ASSERT_TRUE(::GetUpdateRect(hwnd, &due, FALSE));
    // The caret beside the selected character lies inside what is due, as far as it shows.
    const RECT caret = CaretOnClient();
    EXPECT_LE(due.left, std::max(caret.left, client.left));
    EXPECT_GE(due.right, std::min(caret.right, client.right));
    EXPECT_LE(due.top, std::max(caret.top, client.top));
    EXPECT_GE(due.bottom, std::min(caret.bottom, client.bottom));
    ::ValidateRect(hwnd, nullptr);
}

// A page shown by number comes into view: centred where the whole paper shows, else with its top
// 20 pixels below the client's top; before the view's first erase nothing is brought into view.
TEST_F(ViewScrolling, AShownPageComesIntoView)
{
    auto centreOf = [&](int vpage) {
        const RECT r = agent.GetVolume()->GetPaperPage(vpage)->rcPaper;
        return agent.DocToClient(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, vpage);
    };
    auto topOf = [&](int vpage) {
        RECT r;
        agent.GetVolume()->GetPageRect(vpage, &r, 1);
        return agent.DocToClient(POINT{(r.left + r.right) / 2, r.top}, vpage);
    };
    agent.SetFirstErased(0);
    const int before = Pos(SB_VERT);
    agent.ShowVPage(12);
    EXPECT_EQ(agent.GetVolume()->GetActiveVPage(), 12) << "activated all the same";
    EXPECT_EQ(Pos(SB_VERT), before) << "not brought into view before the first erase";

    agent.SetFirstErased(1);
    ASSERT_TRUE(agent.IsEntirePageMode());
    agent.ScrollPageIntoView(1);
    EXPECT_NEAR(topOf(12).y, 20, 1) << "taller than the view: its top shown";
    EXPECT_NEAR(centreOf(12).x, client.right / 2, 1);
    EXPECT_EQ(agent.GotoPage(15), 1);
    EXPECT_EQ(agent.GetVolume()->GetActiveVPage(), 15);
    EXPECT_NEAR(topOf(15).y, 20, 1);

    // The page is brought into view at the zoom that fits it, but outside single-page mode
    // never below the natural size: from zoom 30 the paper, taller than the client at 100, shows
    // its top.
    Layout(30);
    agent.ScrollPageIntoView(1);
    EXPECT_EQ(agent.GetZoom(), zPixel(100));
    EXPECT_NEAR(topOf(15).y, 20, 1);
    // Centred in the client as the bars now leave it.
    ::GetClientRect(view->GetSafeHwnd(), &client);
    agent.SetActiveVPage(3, 0);
    agent.CenterActivePage(1);
    EXPECT_NEAR(centreOf(3).y, client.bottom / 2, 1);
}

// A page taller than the view is scrolled to the same place whether the client's height is odd
// or even: the view is scrolled by its centre pixel, and the page's place is reckoned from that
// same pixel.
TEST_F(ViewScrolling, APageComesToTheSamePlaceForAnOddAndAnEvenViewHeight)
{
    RECT frame;
    ::GetWindowRect(view->GetSafeHwnd(), &frame);
    RECT inside;
    ::GetClientRect(view->GetSafeHwnd(), &inside);
    const int width = frame.right - frame.left;
    const int extra = (frame.bottom - frame.top) - (inside.bottom - inside.top);
    for (int page : {0, 3, 12})
    {
        int tops[2] = {};
        const int heights[2] = {324, 305};
        for (int i = 0; i < 2; ++i)
        {
            ::SetWindowPos(view->GetSafeHwnd(), nullptr, 0, 0, width, heights[i] + extra,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            Layout(100);
            agent.SetFirstErased(1);
            agent.ShowVPage(page);
            agent.ScrollPageIntoView(1);
            RECT r;
            agent.GetVolume()->GetPageRect(page, &r, 1);
            tops[i] = agent.DocToClient(POINT{(r.left + r.right) / 2, r.top}, page).y;
        }
        EXPECT_EQ(tops[0], tops[1]) << "page " << page;
    }
}

// A press that activates another page repaints the whole view (the overlays move with the
// active page); a press on the active page invalidates nothing.
TEST_F(ViewScrolling, ActivatingThePageUnderAPointRepaintsTheViewOnlyWhenItChanged)
{
    HWND hwnd = view->GetSafeHwnd();
    Layout(30);
    session.PumpUntilIdle();
    // The scroll bars follow the smaller extent.
    ::GetClientRect(hwnd, &client);
    RECT p0, p1;
    agent.GetVolume()->GetPageRect(0, &p0, 1);
    agent.GetVolume()->GetPageRect(1, &p1, 1);
    const RECT c0 = agent.DocRectToClient(p0, 0), c1 = agent.DocRectToClient(p1, 1);
    ASSERT_GE(c0.top + 10, 0);
    ASSERT_LT(c1.top + 10, client.bottom) << "the second paper on the screen";
    ::ValidateRect(hwnd, nullptr);
    EXPECT_EQ(agent.ActivatePageAtPoint(POINT{(c0.left + c0.right) / 2, c0.top + 10}), 0);
    RECT due;
    EXPECT_FALSE(::GetUpdateRect(hwnd, &due, FALSE)) << "the active page stayed";
    EXPECT_NE(agent.ActivatePageAtPoint(POINT{(c1.left + c1.right) / 2, c1.top + 10}), 0);
    EXPECT_EQ(agent.GetVolume()->GetActiveVPage(), 1);
    ASSERT_TRUE(::GetUpdateRect(hwnd, &due, FALSE));
    EXPECT_EQ(due.left, client.left);
    EXPECT_EQ(due.top, client.top);
    EXPECT_EQ(due.right, client.right);
    EXPECT_EQ(due.bottom, client.bottom);
    ::ValidateRect(hwnd, nullptr);
}

// A document rectangle shown on another page: the page becomes active, the page rotation is
// reset, the zoom is lowered to the fit zoom when that is smaller, and the rectangle comes into
// view: a low one with its top h = client height x 0.45 above the client's centre, a tall one
// centred.
TEST_F(ViewScrolling, ADocumentRectangleOnAnotherPageIsActivatedAndScrolledIntoView)
{
    agent.SetFirstErased(1);
    const struct
    {
        int zoom, page;
        RECT rect;
        bool tall;
    } cases[] = {
        {100, 5, {2000, 3000, 6000, 3000}, false},
        {100, 12, {1000, 20000, 9000, 20400}, false},
        {400, 8, {1000, 1000, 9000, 70000}, true},
    };
    for (const auto& c : cases)
    {
        Layout(c.zoom);
        esPageRotation* rotation = doc->get_ppl()->GetPageRotation();
        rotation->SetRotate(20.0f, zPoint(1000, 1000), zPoint(1000, 1000));
        agent.ShowDocRect(c.page, &c.rect);
        EXPECT_TRUE(rotation->IsIdentity()) << c.page;
        EXPECT_EQ(agent.GetVolume()->GetActiveVPage(), c.page);
        EXPECT_EQ(doc->get_ppl()->GetActiveGPage(), c.page);
        const int zoom = agent.GetZoom();
        EXPECT_LE(zoom, c.zoom);
        ::GetClientRect(view->GetSafeHwnd(), &client);
        const POINT centre = agent.DocToClient(POINT{(c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2}, -1);
        const int h = (int)((long long)client.bottom * 4500 / zoom);
        ASSERT_EQ((c.rect.bottom - c.rect.top) / 2 >= h, c.tall) << "the case's shape at zoom " << zoom;
        if (c.tall)
            EXPECT_NEAR(centre.y, client.bottom / 2, 1) << "a tall rectangle centred";
        else
        {
            const POINT top = agent.DocToClient(POINT{c.rect.left, c.rect.top}, -1);
            EXPECT_NEAR(top.y, client.bottom / 2 - (long long)h * zoom / 10000, 2) << c.page;
        }
    }
    // A paper shown by number goes the same way, its top edge a low rectangle.
    Layout(100);
    agent.ShowPaperPage(3);
    EXPECT_EQ(agent.GetVolume()->GetActiveVPage(), 3);
    const RECT paper = doc->get_ppl()->GetPaperRect(3);
    EXPECT_NEAR(agent.DocToClient(POINT{paper.left, paper.top}, -1).y, client.bottom / 20, 2);
}

// The view's usable client rectangle is its client area: the window's own bars lie outside it,
// so a hidden bar leaves its width to the pages.
TEST_F(ViewScrolling, TheUsableClientRectIsTheClientAreaAndGrowsWhenABarHides)
{
    HWND hwnd = view->GetSafeHwnd();
    ASSERT_TRUE(::GetWindowLongW(hwnd, GWL_STYLE) & WS_VSCROLL) << "twenty pages need the bar";
    RECT usable, own;
    agent.GetViewClientRect(&usable);
    ::GetClientRect(hwnd, &own);
    EXPECT_EQ(usable.right, own.right);
    EXPECT_EQ(usable.bottom, own.bottom);
    ::ShowScrollBar(hwnd, SB_VERT, FALSE);
    RECT wider;
    agent.GetViewClientRect(&wider);
    EXPECT_EQ(wider.right - usable.right, ::GetSystemMetrics(SM_CXVSCROLL)) << "the hidden bar's width";
    ::GetClientRect(hwnd, &own);
    EXPECT_EQ(wider.right, own.right);
}

namespace
{
// The twenty pages and a drawing page whose free canvas is active.
class CanvasSelection : public ViewScrolling
{
protected:
    CanvasSelection()
    {
        doc->get_ppl()->Add(page);
        page->canvases.Append(box);
        doc->AdjustLayoutPages(1);
        doc->get_ppl()->SetActiveGPage(page->GetStartGPage(), 0);
        agent.LayoutPages();
        session.PumpUntilIdle();
    }
    canvastest::CanvasPage* page = new canvastest::CanvasPage;
    esCanvas* box = new esCanvas(4000, 3000);
};
} // namespace

// Cancelling the canvas selection: the canvas's own operations end whatever else happens;
// without an active canvas nothing is cancelled (0); with one, dropping everything leaves no
// active canvas (1); dropping only the selection of a canvas with nothing selected refuses.
TEST_F(CanvasSelection, CancellingTheCanvasSelectionReportsWhetherAnythingWasDropped)
{
    agent.SetEditMode(2);
    EXPECT_EQ(agent.CancelCanvasSelection(1, 0), 0) << "no active canvas";
    EXPECT_EQ(agent.GetEditMode(0xFF), 1u) << "the canvas operation ended all the same";

    box->SetActive();
    ASSERT_EQ(agent.GetActiveCanvas(), box);
    EXPECT_EQ(agent.CancelCanvasSelection(0, 0), 0) << "nothing selected in it";
    EXPECT_EQ(agent.GetActiveCanvas(), box);
    EXPECT_EQ(agent.CancelCanvasSelection(1, 0), 1);
    EXPECT_NE(agent.GetActiveCanvas(), box);
    EXPECT_EQ(agent.CancelCanvasSelection(1, 0), 0) << "already dropped";

    // Activating another page drops it too.
    box->SetActive();
    ASSERT_EQ(agent.GetActiveCanvas(), box);
    EXPECT_EQ(agent.SetActiveVPage(2, 0), 1);
    EXPECT_NE(agent.GetActiveCanvas(), box);
    EXPECT_EQ(agent.EndXPageMode(), 0) << "no presentation page shown";
}

// The page ruler on the strip above the pages: at zoom 100 a centimetre is 40 pixels, with a
// tick every millimetre (4 pixels) and the longer ones at each centimetre and half centimetre
// (every 20 pixels); at zoom 30 the labels step by 4 centimetres (48 pixels), the long ticks
// every 24 pixels.
TEST_F(ViewScrolling, TheTopRulerMarksCentimetresAndMillimetresByZoom)
{
    HWND hwnd = view->GetSafeHwnd();
    ASSERT_TRUE(agent.GetViewFlags() & EP_VF_RULER);
    const int w = epRuler::GetWidth();
    const COLORREF scale = xVisualManager::GetInstance()->GetColor(5);
    const DWORD ink = 0xFF000000u | (DWORD)GetRValue(scale) << 16 | (DWORD)GetGValue(scale) << 8 | GetBValue(scale);
    // The columns of the ruler's ink along a row of the strip, from the client's left edge on.
    auto columns = [&](const ui::Image& image, int row) {
        std::vector<int> xs;
        for (int x = w; x < image.width(); x++)
            if (image.Pixel(x, row) == ink) xs.push_back(x);
        return xs;
    };
    // The most frequent gap between neighbouring columns.
    auto step = [](const std::vector<int>& xs) {
        std::map<int, int> gaps;
        for (size_t i = 1; i < xs.size(); i++) gaps[xs[i] - xs[i - 1]]++;
        int best = 0, count = 0;
        for (auto [gap, n] : gaps)
        {
            if (n > count) best = gap, count = n;
        }
        return best;
    };
    const struct
    {
        int zoom, longStep, shortStep;
    } cases[] = {{100, 20, 4}, {30, 24, 0}};
    for (const auto& c : cases)
    {
        Layout(c.zoom);
        // The view's own paint first (its own agent stands apart from this one), then this
        // agent's rulers over its strips.
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        agent.UpdateRuler(1, 1, 1);
        const ui::Image image = session.Snapshot(hwnd);
        image.SavePng(testsupport::OutputDir() + "/view_ruler_" + std::to_string(c.zoom) + ".png");
        // The long ticks reach zPixel(6) up from the strip's inner edge, the short ones zPixel(2).
        EXPECT_EQ(step(columns(image, w - zPixel(6) + 1)), c.longStep) << "zoom " << c.zoom;
        if (c.shortStep)
        {
            EXPECT_EQ(step(columns(image, w - 1)), c.shortStep) << "zoom " << c.zoom;
        }
    }
}
