// Panel windows through the UI driver: the mouse gate between panel windows, painting that
// never erases and lands at the clip box's offset, and clicks that need a main frame.
#include <gtest/gtest.h>
#include "platform/testing/uidriver.h"
#include "base/ztime.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/tests/paneldoubles.h"

using uitest::HostWnd;
using uitest::RecordingPanel;

namespace
{
const DWORD kMagenta = 0xFFFF00FF;
const DWORD kRed = 0xFFFF0000;

// A panel in a window of its own, placed at `left` in the host.
class WindowedPanel
{
public:
    WindowedPanel(CWnd* host, int left, int width = 100, int height = 80) : wnd(&panel)
    {
        EXPECT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, nullptr, (HBRUSH)(INT_PTR)(COLOR_BTNFACE + 1)),
                                 nullptr, WS_CHILD | WS_VISIBLE, CRect(left, 0, left + width, height), host, 1));
        panel.SetRect(zRect(0, 0, width, height));
        panel.SetDockSite(&wnd);
        panel.paintBase = TRUE;
    }
    ~WindowedPanel()
    {
        if (wnd.GetSafeHwnd()) wnd.DestroyWindow();
    }
    HWND hwnd() const { return wnd.GetSafeHwnd(); }

    RecordingPanel panel;
    xPanelWnd wnd;
};

// Paints magenta everywhere and, when asked, a red square at client (30, 20)-(40, 30).
class SquarePanel : public RecordingPanel
{
public:
    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override
    {
        clips.push_back(zRect(clip));
        xBaseControlPanel::DoPaint(dc, clip, flags);
        RECT square{30, 20, 40, 30};
        if (red) dc->FillSolidRect(&square, RGB(255, 0, 0));
    }
    bool red = false;
    std::vector<zRect> clips;
};

class TestFrame : public xMDIFrameWnd
{
public:
    void PostNcDestroy() override {}
};

class TestApp : public xWinApp
{
};
} // namespace

// The first move into another panel window only makes it the active one (and clears the
// highlight); the second reaches its panel.
TEST(PanelWindow, TheFirstMoveIntoAnotherPanelWindowOnlySwitchesTheActiveOne)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open(220, 80));
    WindowedPanel a(&host, 0), b(&host, 110);
    session.PumpUntilIdle();
    xPanelWnd::m_pActive = nullptr;
    xHighlightManager& highlight = xBaseControlPanel::m_hit_manager;

    session.MoveTo(a.hwnd(), POINT{10, 10});
    EXPECT_EQ(xPanelWnd::m_pActive, (void*)&a.wnd);
    EXPECT_EQ(a.panel.Count("move"), 0);
    session.MoveTo(a.hwnd(), POINT{12, 12});
    EXPECT_EQ(a.panel.Count("move"), 1);
    EXPECT_EQ(a.panel.calls.back().point.x, 12);

    highlight.OnHit(&a.panel, zRect(0, 0, 20, 20), 2, nullptr, FALSE);
    DWORD stamp = zApiGetTickCount();
    session.Advance(30);
    session.MoveTo(b.hwnd(), POINT{10, 10});
    EXPECT_EQ(xPanelWnd::m_pActive, (void*)&b.wnd);
    EXPECT_GE(xPanelWnd::m_dwTime, stamp + 30);
    EXPECT_EQ(b.panel.Count("move"), 0);
    EXPECT_EQ(highlight.GetHitPanel(), nullptr); // the old highlight went with the switch
    session.MoveTo(b.hwnd(), POINT{11, 11});
    EXPECT_EQ(b.panel.Count("move"), 1);

    // A move that no panel handles clears the highlight; a locked one stays.
    b.panel.answer = 0;
    highlight.OnHit(&b.panel, zRect(0, 0, 20, 20), 2, nullptr, FALSE);
    highlight.Lock(TRUE);
    session.MoveTo(b.hwnd(), POINT{12, 12});
    EXPECT_EQ(highlight.GetHitPanel(), &b.panel);
    highlight.Lock(FALSE);
    session.MoveTo(b.hwnd(), POINT{13, 13});
    EXPECT_EQ(highlight.GetHitPanel(), nullptr);
    host.DestroyWindow();
}

// A panel that paints nothing of its own shows the base's magenta; the background is never
// erased, so the class brush never shows.
TEST(PanelWindow, APanelThatPaintsNothingShowsMagentaAndNothingIsErased)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    WindowedPanel w(&host, 0);
    session.PumpUntilIdle();
    ui::Image image = session.Snapshot(w.hwnd());
    ASSERT_TRUE(image.valid());
    image.SavePng(testsupport::OutputDir() + "/panelwnd_magenta.png");
    EXPECT_EQ(image.Count(kMagenta), 100 * 80);
    HDC dc = GetDC(w.hwnd());
    EXPECT_EQ(SendMessageW(w.hwnd(), WM_ERASEBKGND, (WPARAM)dc, 0), 1);
    ReleaseDC(w.hwnd(), dc);
    image = session.Snapshot(w.hwnd());
    EXPECT_EQ(image.Count(kMagenta), 100 * 80);
    host.DestroyWindow();
}

// Only the invalid area is painted, through a buffer for the clip box, with the panel drawing in
// client coordinates: the square lands where the panel drew it.
TEST(PanelWindow, DoubleBufferedPaintingLandsAtTheClipBoxOffset)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    SquarePanel panel;
    xPanelWnd wnd(&panel);
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 80), &host, 1));
    panel.SetRect(zRect(0, 0, 100, 80));
    session.PumpUntilIdle();
    ASSERT_FALSE(panel.clips.empty());
    EXPECT_EQ(panel.clips.back(), zRect(0, 0, 100, 80));

    panel.red = true;
    RECT area{25, 15, 60, 50};
    wnd.InvalidateRect(&area);
    session.PumpUntilIdle();
    EXPECT_EQ(panel.clips.back(), zRect(area));
    ui::Image image = session.Snapshot(wnd.GetSafeHwnd());
    image.SavePng(testsupport::OutputDir() + "/panelwnd_clip.png");
    EXPECT_EQ(image.Count(kRed), 100);
    EXPECT_EQ(image.Count(kRed, 30, 20, 40, 30), 100);
    EXPECT_EQ(image.Pixel(29, 25), kMagenta);
    EXPECT_EQ(image.Pixel(40, 25), kMagenta);
    EXPECT_EQ(image.Pixel(5, 5), kMagenta); // outside the clip: what was there
    wnd.DestroyWindow();
    host.DestroyWindow();
}

// Without a main frame a click is dropped; with one whose delay timer allows it, it reaches the
// panel. A double click goes to the panel for hit code 0.
TEST(PanelWindow, ClicksAreDroppedWithoutAMainFrame)
{
    ui::Session session;
    TestApp app;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    WindowedPanel w(&host, 0);
    session.PumpUntilIdle();
    xPanelWnd::m_pActive = nullptr;
    session.MoveTo(w.hwnd(), POINT{5, 5}); // takes the mouse
    session.Click(w.hwnd(), POINT{10, 10});
    EXPECT_EQ(w.panel.Count("down"), 0);
    EXPECT_EQ(w.panel.Count("up"), 0);

    TestFrame frame;
    app.m_pMainWnd = &frame;
    session.Advance(1000); // not a double click
    session.Click(w.hwnd(), POINT{10, 10});
    EXPECT_EQ(w.panel.Count("down"), 1);
    EXPECT_EQ(w.panel.Count("up"), 1);
    EXPECT_EQ(w.panel.calls.back().point.x, 10);
    session.Advance(1000);
    session.DoubleClick(w.hwnd(), POINT{10, 10});
    EXPECT_EQ(w.panel.Count("dblclk"), 1);
    session.Click(w.hwnd(), POINT{10, 10}, ui::Button::Right);
    EXPECT_EQ(w.panel.Count("rup"), 1);
    app.m_pMainWnd = nullptr;
    host.DestroyWindow();
}

// A press with no move over the panel before it (a tap) takes the hover at the press point
// first, so the button under it is hit.
TEST(PanelWindow, APressWithoutAMoveBeforeItTakesTheHoverAtThePressPoint)
{
    ui::Session session;
    TestApp app;
    TestFrame frame;
    app.m_pMainWnd = &frame;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    WindowedPanel w(&host, 0);
    session.PumpUntilIdle();
    xPanelWnd::m_pActive = &w.wnd;
    w.panel.calls.clear();
    ::SendMessageW(w.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 14));
    ::SendMessageW(w.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(12, 14));
    std::vector<std::string> seen;
    for (const auto& call : w.panel.calls)
        if (call.what != "paint") seen.push_back(call.what);
    ASSERT_EQ(seen, (std::vector<std::string>{"move", "down", "up"}));
    for (const auto& call : w.panel.calls)
    {
        if (call.what == "move")
        {
            EXPECT_EQ(call.point.x * 100 + call.point.y, 1214);
        }
    }
    app.m_pMainWnd = nullptr;
    host.DestroyWindow();
}

// A window without a bound panel paints nothing and forwards nothing.
TEST(PanelWindow, AWindowWithoutAPanelOnlyGetsTheDefaultHandling)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    xPanelWnd wnd(nullptr);
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &host, 1));
    session.PumpUntilIdle();
    session.MoveTo(wnd.GetSafeHwnd(), POINT{5, 5});
    session.Click(wnd.GetSafeHwnd(), POINT{6, 6});
    EXPECT_EQ(wnd.GetBindingPanel(), nullptr);
    wnd.DestroyWindow();
    host.DestroyWindow();
}
