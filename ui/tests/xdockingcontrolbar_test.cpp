// The docking control bar: its hooks from the container's messages, the button row, and where
// the hosted window goes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xdockingcontrolbar.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/tests/uifixture.h"

namespace
{
// A pane that makes its window in the create hook, as the program's panes do, and records the
// hooks it hears.
class Pane : public xDockingControlBar
{
public:
    BOOL OnCreateControls(BOOL visible) override
    {
        calls.push_back(visible ? 11 : 10);
        if (refuse) return FALSE;
        CWnd* site = GetParentWnd();
        if (!window.GetSafeHwnd())
            window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | (visible ? WS_VISIBLE : 0),
                            CRect(0, 0, 1, 1), site, 0xFFFF);
        SetClientWnd(&window);
        SetMiniSize(150, 150);
        return TRUE;
    }
    void OnShowControls(BOOL show) override
    {
        calls.push_back(show ? 21 : 20);
        xDockingControlBar::OnShowControls(show);
    }
    void OnUpdateWindow() override
    {
        calls.push_back(3);
        xDockingControlBar::OnUpdateWindow();
    }
    // The hosted window's place in the site's client coordinates.
    zRect Placed()
    {
        RECT r;
        window.GetWindowRect(&r);
        GetDockSite()->ScreenToClient(&r);
        return zRect(r);
    }

    CWnd window;
    std::vector<int> calls;
    bool refuse = false;
};

class App : public xWinApp
{
};

class DockingControlBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        for (UINT id = 100; id < 104; ++id)
            xBtnInfoList::AddInfo(new xBtnInfo(id, (WORD)id));
        ASSERT_TRUE(site.CreateEx(0, AfxRegisterWndClass(0), u"site", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(0, 0, 600, 500), nullptr, 0));
        pane.SetDockSite(&site);
    }
    void TearDown() override
    {
        if (pane.window.GetSafeHwnd()) pane.window.DestroyWindow();
        site.DestroyWindow();
        xBtnInfoList::CleanUp();
    }

    uitest::UserFolders folders;
    ui::Session session;
    App app;
    CWnd site;
    Pane pane;
};
} // namespace

TEST_F(DockingControlBar, IsAPanelListItsOwnerDeletes)
{
    EXPECT_TRUE(pane.isKindOf(u"xDockingControlBar"));
    EXPECT_TRUE(pane.isKindOf(u"xPanelList"));
    EXPECT_FALSE(pane.isOf(u"xPanelList"));
    EXPECT_STREQ(reinterpret_cast<const char*>(xDockingControlBar().className()),
                 reinterpret_cast<const char*>(xPanelList::ID()));
    EXPECT_FALSE(pane.IsAutoDelete()) << "a container only unlinks it";
}

// Message 1 creates (its bit says visible), a refusing hook stops the answer; 2 shows or hides
// the window; 3 repaints it. Without a window, 2 and 3 do nothing.
TEST_F(DockingControlBar, TheContainersMessagesBecomeTheThreeHooks)
{
    EXPECT_TRUE(pane.OnXMessage(2, 1, 0));
    EXPECT_TRUE(pane.OnXMessage(3, 0, 0));
    pane.refuse = true;
    EXPECT_FALSE(pane.OnXMessage(1, 1, 0));
    pane.refuse = false;
    EXPECT_TRUE(pane.OnXMessage(1, 0, 0));
    EXPECT_FALSE(pane.window.IsWindowVisible()) << "created hidden as asked";
    EXPECT_TRUE(pane.OnXMessage(2, 1, 0));
    EXPECT_TRUE(pane.window.IsWindowVisible());
    EXPECT_TRUE(pane.OnXMessage(2, 0, 0));
    EXPECT_FALSE(pane.window.IsWindowVisible());
    EXPECT_TRUE(pane.OnXMessage(3, 0, 0));
    EXPECT_EQ(pane.calls, (std::vector<int>{21, 3, 11, 10, 21, 20, 3}));
}

// Without buttons the whole inside goes to the window; a row at the top pushes it down; a
// command the map does not know makes no row.
TEST_F(DockingControlBar, TheButtonRowTakesItsPartAndTheWindowTheRest)
{
    ASSERT_TRUE(pane.OnXMessage(1, 1, 0));
    pane.SetMargin(2, 3, 4, 5);
    const zSize asked = pane.CalcSize(0, 0, 0);
    EXPECT_EQ(asked, zSize(150 + 2 + 4, 150 + 3 + 5)) << "the minimum plus the margins";
    pane.RecalcLayout(zRect(10, 20, 310, 420), 0);
    EXPECT_EQ(pane.GetClientRect(), zRect(12, 23, 306, 415));
    pane.Reposition(nullptr, SWP_NOZORDER, nullptr);
    EXPECT_EQ(pane.Placed(), zRect(12, 23, 306, 415));

    pane.AddButton(999u, 0);
    EXPECT_EQ(pane.GetToolbar(), nullptr) << "an unknown command adds nothing";
    pane.AddButton(100u, 0);
    pane.InsertSeparator();
    pane.AddButton(101u, 0);
    ASSERT_NE(pane.GetToolbar(), nullptr);
    EXPECT_EQ(pane.GetHead(), pane.GetToolbar()) << "the row is the bar's first child";
    pane.GetToolbar()->SetBarAlignment(0x2000);
    pane.CalcSize(0, 0, 0);
    const int rowHeight = pane.GetToolbar()->GetMinSize().cy;
    ASSERT_GT(rowHeight, 0);
    pane.RecalcLayout(zRect(10, 20, 310, 420), 0);
    EXPECT_EQ(pane.GetClientRect(), zRect(12, 23 + rowHeight, 306, 415)) << "the window starts under the row";
    EXPECT_EQ(pane.GetToolbar()->GetRect().top, 23);
}

// A hidden window stays where it was until it shows again; an empty place gives it 1 x 1.
TEST_F(DockingControlBar, AHiddenWindowWaitsAndAnEmptyPlaceLeavesOnePixel)
{
    ASSERT_TRUE(pane.OnXMessage(1, 1, 0));
    pane.SetMargin(0, 0);
    pane.RecalcLayout(zRect(0, 0, 200, 300), 0);
    pane.Reposition(nullptr, SWP_NOZORDER, nullptr);
    EXPECT_EQ(pane.Placed(), zRect(0, 0, 200, 300));
    pane.OnXMessage(2, 0, 0);
    pane.RecalcLayout(zRect(5, 5, 105, 105), 0);
    pane.Reposition(nullptr, SWP_NOZORDER, nullptr);
    EXPECT_EQ(pane.Placed(), zRect(0, 0, 200, 300)) << "hidden: not moved";
    pane.OnXMessage(2, 1, 0);
    pane.Reposition(nullptr, SWP_NOZORDER, nullptr);
    EXPECT_EQ(pane.Placed(), zRect(5, 5, 105, 105));
    pane.RecalcLayout(zRect(40, 50, 40, 50), 0);
    pane.Reposition(nullptr, SWP_NOZORDER, nullptr);
    EXPECT_EQ(pane.Placed(), zRect(40, 50, 41, 51));
}
