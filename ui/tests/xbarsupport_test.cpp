// What the bars keep process-wide: the hover highlight, the button descriptions and the
// accelerator tables, and the clean-up at exit that releases them.
#include <gtest/gtest.h>
#include "ui/controls/xglobaldata.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xbasecontrolpanel.h"

TEST(BarSupport, ClearingTheHighlightForgetsItAndAsksTheWindowForItsCursor)
{
    HWND window = CreateWindowExW(0, u"Static", u"bar", WS_OVERLAPPEDWINDOW, 0, 0, 100, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    CWnd site;
    site.Attach(window);
    xBaseControlPanel panel;
    panel.SetDockSite(&site);
    xHighlightManager& manager = xBaseControlPanel::m_hit_manager;
    zObject item;
    EXPECT_FALSE(manager.Clear(FALSE)); // nothing highlighted
    manager.OnHit(&panel, zRect(10, 10, 20, 20), 1, &item, FALSE);
    manager.Lock(TRUE);
    EXPECT_FALSE(manager.Clear(FALSE));
    EXPECT_EQ(manager.GetHitObj(), &item);
    manager.Lock(FALSE);
    EXPECT_TRUE(manager.Clear(FALSE));
    EXPECT_EQ(manager.GetHitObj(), nullptr);
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, window, WM_SETCURSOR, WM_SETCURSOR, PM_REMOVE));
    EXPECT_FALSE(manager.Clear(FALSE));
    site.Detach();
    DestroyWindow(window);
}

TEST(BarSupport, TheExitCleanUpReleasesDescriptionsTablesAndFonts)
{
    xBtnInfoList::AddInfo(new xBtnInfo(100, 1));
    xBtnInfoList::AddInfo(new xBtnInfo(100, 2)); // the first stays
    xBtnInfoList::AddInfo(new xBtnInfo(200, 1));
    ASSERT_NE(xBtnInfoList::Find(100), nullptr);
    EXPECT_EQ(xBtnInfoList::Find(100)->m_context, 1);
    ACCEL accel = {FVIRTKEY, 'A', 100};
    HACCEL table = CreateAcceleratorTableW(&accel, 1);
    xKeyboardManager::m_hAccel = nullptr;
    ASSERT_TRUE(xKeyboardManager::LoadMainAccelTable(table)); // handed over by a frame
    ASSERT_NE(xKeyboardManager::m_lpAccel, nullptr);
    globalData.UpdateFonts();
    ASSERT_NE(globalData.uiFont.GetSafeHandle(), nullptr);

    xCleanUp();
    EXPECT_EQ(xBtnInfoList::Find(100), nullptr);
    EXPECT_TRUE(xBtnInfoList::m_command_map.IsEmpty());
    EXPECT_EQ(xKeyboardManager::m_lpAccel, nullptr) << "the copies are released";
    EXPECT_EQ(xKeyboardManager::m_lpAccelDefault, nullptr);
    EXPECT_TRUE(DestroyAcceleratorTable(table)) << "a handed table stays its owner's";
    xKeyboardManager::m_hAccel = nullptr;
    EXPECT_EQ(globalData.uiFont.GetSafeHandle(), nullptr);
    EXPECT_EQ(globalData.lightBrush.GetSafeHandle(), nullptr);
    EXPECT_NE(globalData.smallFont.GetSafeHandle(), nullptr); // kept until the end
    globalData.UpdateSysColors(); // the light brush back, for the tests after this one
}
