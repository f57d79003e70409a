// The scrolling window base: default steps, bars shown only when the range exceeds the page,
// scrolling clamped to the range, and bringing a rectangle into view.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "platform/testing/uidriver.h"
#include "ui/controls/xscrollbar.h"
#include "ui/controls/xscrollwnd.h"

namespace
{
class Pane : public xScrollWnd
{
public:
    // Asking for WS_VSCROLL alone gives the pane a vertical bar and no horizontal one.
    Pane() : xScrollWnd(WS_VSCROLL) {}
    // The amounts add up to the negated scroll position: content moves up, by a negative dy, when
    // the position grows.
    void OnScrollWindow(int, int dy) override { scrolled += dy; }
    int scrolled = 0;
};

struct Window
{
    Window()
    {
        host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0);
        pane.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 1);
    }
    // The pane is a child, so its window goes with the host's while both objects still exist.
    ~Window() { host.DestroyWindow(); }
    ui::Session session;
    CWnd host;
    Pane pane;
};
} // namespace

TEST(ScrollWindow, ZeroStepsTakeATenthOfTheTotalAndTheBarOnlyShowsWhenNeeded)
{
    Window w;
    // The argument is the Windows bar number: 1 is SB_VERT and 0 is SB_HORZ.
    CScrollBar* bar = w.pane.GetScrollBarCtrl(1);
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(nullptr, w.pane.GetScrollBarCtrl(0)) << "no horizontal bar was asked for";
    w.pane.SetScrollSizes(SIZE{200, 100}, SIZE{200, 200});
    EXPECT_FALSE(bar->IsWindowVisible()) << "everything fits";
    // A page of 0 asks for the default, 1000 / 10 = 100. The 200-pixel client height plays no part
    // in it.
    w.pane.SetScrollSizes(SIZE{200, 1000}, SIZE{0, 0});
    EXPECT_TRUE(bar->IsWindowVisible());
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    bar->GetScrollInfo(&si, SIF_ALL);
    EXPECT_EQ(0, si.nMin);
    EXPECT_EQ(1000, si.nMax);
    EXPECT_EQ(100u, si.nPage) << "a tenth of the total";
    RECT client;
    w.pane.GetClientRegion(&client, TRUE);
    // The visible bar's width is taken off the client region.
    EXPECT_EQ(200 - ::GetSystemMetrics(SM_CXVSCROLL), client.right);
}

TEST(ScrollWindow, ScrollingIsClampedToTheRangeAndTellsTheOwner)
{
    Window w;
    w.pane.SetScrollSizes(SIZE{200, 1000}, SIZE{200, 200}, SIZE{20, 20});
    w.pane.ScrollClient(0, 5000);
    // The limit is total minus page, 1000 - 200 = 800, so the 5000 asked for is cut to that.
    EXPECT_EQ(800, w.pane.GetDeviceScrollPos().y) << "the last page";
    EXPECT_EQ(-800, w.pane.scrolled);
    w.pane.ScrollClient(0, -5000);
    EXPECT_EQ(0, w.pane.GetDeviceScrollPos().y);
    w.pane.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(20, w.pane.GetDeviceScrollPos().y);
    w.pane.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    // One line of 20 and then one page of 200 add up from 0.
    EXPECT_EQ(220, w.pane.GetDeviceScrollPos().y);
}

TEST(ScrollWindow, ARectangleOutOfViewIsBroughtInWithAMarginOfTwentyPixels)
{
    Window w;
    w.pane.SetScrollSizes(SIZE{200, 2000}, SIZE{200, 200}, SIZE{20, 20});
    const RECT below{0, 600, 100, 700};
    EXPECT_TRUE(w.pane.ScrollByRect(&below));
    // The pane scrolls just far enough: at 520 it shows 520 to 720, which holds the rectangle and
    // its margin, so a second call moves nothing and returns FALSE.
    EXPECT_EQ(700 + 20 - 200, w.pane.GetDeviceScrollPos().y) << "its bottom and the margin at the bottom";
    EXPECT_FALSE(w.pane.ScrollByRect(&below)) << "already in view";
    const RECT above{0, 100, 100, 150};
    EXPECT_TRUE(w.pane.ScrollByRect(&above));
    // Going up, the rectangle's top sets the position: 100 - 20 = 80.
    EXPECT_EQ(80, w.pane.GetDeviceScrollPos().y);
}

TEST(ScrollWindow, TheBarIsTheFrameworksOwnAndAThumbDragScrollsThePane)
{
    Window w;
    w.pane.SetScrollSizes(SIZE{200, 1000}, SIZE{200, 200}, SIZE{20, 20});
    auto* bar = dynamic_cast<xScrollBar*>(w.pane.GetScrollBarCtrl(1));
    ASSERT_NE(nullptr, bar) << "the pane's bar is painted in the visual style";
    ASSERT_TRUE(bar->UpdateDataScrollBarInfo());
    const SCROLLBARINFO geometry = *bar->GetScrollBarInfo();
    ASSERT_GT(geometry.xyThumbBottom, geometry.xyThumbTop);
    // rcScrollBar is in screen coordinates, so just its width is used. The thumb's top is already
    // relative to the bar, and two pixels more lie inside the thumb.
    const int x = (geometry.rcScrollBar.right - geometry.rcScrollBar.left) / 2, y = geometry.xyThumbTop + 2;
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    EXPECT_EQ(bar->GetPressedPart(), xScrollBar::PartThumb);
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + 40));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y + 40));
    EXPECT_GT(w.pane.GetDeviceScrollPos().y, 0) << "the drag moved the pane";
    EXPECT_EQ(w.pane.scrolled, -w.pane.GetDeviceScrollPos().y) << "the owner was told";
    // Pane and bar each keep a position, and the two must agree after the drag.
    EXPECT_EQ(bar->GetScrollPos(), w.pane.GetDeviceScrollPos().y);
}
