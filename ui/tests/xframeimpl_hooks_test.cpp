// The frame's button hook: a press outside an open popup menu closes it and is swallowed (its
// release never is); without a menu, a press outside a popped-out auto-hidden panel closes the
// panel, swallowed for every button but the left one.
#include <gtest/gtest.h>

#include "platform/testing/uidriver.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockunit.h"
#include "ui/frame/xframeimpl.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/tests/framefixture.h"
#include "ui/tests/uifixture.h"

namespace
{
class FrameHooks : public ::testing::Test
{
protected:
    void SetUp() override { uitest::OpenMainFrame(frame, app, session, uitest::IdRange(100, 103)); }
    void TearDown() override
    {
        uitest::CloseMainFrame(frame, app, session);
        xBaseControlPanel::m_hit_manager.Clear(FALSE);
        xBtnInfoList::CleanUp();
    }
    // A panel docked on the side bar 20002, in a unit of its own, and the frame laid out.
    void DockSidePanel(xPanelList*& pane, xDockUnit*& unit)
    {
        ASSERT_TRUE(frame.EnableDocking(0xF000));
        frame.AllowLayout();
        pane = new xPanelList;
        xToolbarContainer* container = frame.DockControlBar(pane, 20002);
        ASSERT_NE(container, nullptr);
        unit = static_cast<xDockUnit*>(container->GetParent());
        frame.RecalcLayout(TRUE);
        session.PumpUntilIdle();
    }
    BOOL Hook(UINT message, HWND target, POINT client)
    {
        return frame.GetFrameImpl()->OnButtonHook(message, client.x, client.y, target);
    }

    uitest::UserFolders folders;
    ui::Session session;
    uitest::TestApp app;
    uitest::LayoutFrame frame;
};
}  // namespace

TEST_F(FrameHooks, ALeftPressOnAToolbarClosesTheMenuAndIsSwallowedItsReleaseIsNot)
{
    // A toolbar's window along the frame's top, away from the menu.
    HWND toolbar = ::CreateWindowExW(0, u"Static", u"bar", WS_CHILD | WS_VISIBLE, 0, 0, 900, 40, frame.GetSafeHwnd(),
                                     nullptr, nullptr, nullptr);
    ASSERT_NE(toolbar, nullptr);
    xPopupMenuPanel root(&frame, FALSE);
    root.AddButton(100, 0)->SetButtonSize(80, 20);
    auto* menu = new xPopupMenu;
    ASSERT_TRUE(menu->Create(&frame, &root, zPoint(300, 300)));
    session.PumpUntilIdle();
    const HWND menuWnd = menu->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(menuWnd));

    EXPECT_FALSE(Hook(WM_LBUTTONUP, toolbar, {10, 10})) << "a release is never swallowed";
    // A press inside the menu goes on to it.
    EXPECT_FALSE(Hook(WM_LBUTTONDOWN, menuWnd, {5, 5}));
    // Non-client presses are left alone.
    EXPECT_FALSE(Hook(WM_NCLBUTTONDOWN, toolbar, {10, 10}));
    session.PumpUntilIdle();
    ASSERT_TRUE(::IsWindow(menuWnd));

    EXPECT_TRUE(Hook(WM_LBUTTONDOWN, toolbar, {10, 10}));
    EXPECT_FALSE(Hook(WM_LBUTTONUP, toolbar, {10, 10}));
    session.PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(menuWnd)) << "closed";
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
    ::DestroyWindow(toolbar);
}

TEST_F(FrameHooks, AClickOutsideAPoppedOutPanelClosesItSwallowedUnlessLeft)
{
    xPanelList* pane = nullptr;
    xDockUnit* unit = nullptr;
    ASSERT_NO_FATAL_FAILURE(DockSidePanel(pane, unit));
    zRect client;
    frame.GetClientRect(&client);
    const POINT far{client.right - 40, client.bottom - 40};
    // Each row: the press, whether the hook swallows it once it closed the panel.
    const struct
    {
        UINT message;
        BOOL swallowed;
    } cases[] = {{WM_RBUTTONDOWN, TRUE}, {WM_LBUTTONDOWN, FALSE}, {WM_MBUTTONDOWN, TRUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.message);
        ASSERT_TRUE(unit->CheckExpandState(pane, nullptr));
        ASSERT_TRUE(unit->IsHideMode());
        session.PumpUntilIdle();
        ASSERT_FALSE(unit->IsUnexpainded());
        EXPECT_EQ(Hook(c.message, frame.GetSafeHwnd(), far), c.swallowed);
        EXPECT_TRUE(unit->IsUnexpainded()) << "closed";
        session.PumpUntilIdle();
    }
    // With nothing popped out, nothing is swallowed.
    EXPECT_FALSE(Hook(WM_RBUTTONDOWN, frame.GetSafeHwnd(), far));
}

// A non-client press (a child's own scroll bar) inside the popped-out panel carries screen
// coordinates: it is not taken for a press far outside, so the panel stays and the press goes on.
TEST_F(FrameHooks, ANonClientPressInsideAPoppedOutPanelLeavesItOpen)
{
    // Away from the screen's corner: a point taken for client coordinates lands far off.
    frame.SetWindowPos(nullptr, 500, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    xPanelList* pane = nullptr;
    xDockUnit* unit = nullptr;
    ASSERT_NO_FATAL_FAILURE(DockSidePanel(pane, unit));
    ASSERT_TRUE(unit->CheckExpandState(pane, nullptr));
    ASSERT_TRUE(unit->IsHideMode());
    session.PumpUntilIdle();
    ASSERT_FALSE(unit->IsUnexpainded());
    CWnd* site = unit->GetDockSite();
    ASSERT_NE(site, nullptr);
    const zRect shown = unit->GetRect();
    ASSERT_GT(shown.Width(), 0);
    POINT inside{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
    site->ClientToScreen(&inside);
    for (UINT message : {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN})
    {
        EXPECT_FALSE(Hook(message, site->GetSafeHwnd(), inside)) << std::hex << message;
        EXPECT_FALSE(unit->IsUnexpainded()) << "the panel closed under its own press " << std::hex << message;
    }
}
