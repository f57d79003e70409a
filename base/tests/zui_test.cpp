// Services of the user-interface thread: wait cursor, command flags, monitors.
#include "base/zui.h"
#include <gtest/gtest.h>

// The guards share a count that goes 0, 1, 2 and back. The arrow returns only when the count is 0
// again, even though the cursor was set to null in between.
TEST(UiWaitCursor, NestedGuardsRestoreTheArrowOnce)
{
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    SetCursor(arrow);
    EXPECT_EQ(0, zWaitCursor::IsWaitting());
    {
        zWaitCursor outer;
        EXPECT_EQ(wait, GetCursor());
        EXPECT_EQ(1, zWaitCursor::IsWaitting());
        {
            zWaitCursor inner;
            EXPECT_EQ(2, zWaitCursor::IsWaitting());
            // Something else changes the cursor meanwhile.
            SetCursor(nullptr);
        }
        // The inner guard leaves the cursor alone while the outer one lives.
        EXPECT_EQ(nullptr, GetCursor());
        EXPECT_NE(0, zWaitCursor::IsWaitting());
    }
    EXPECT_EQ(arrow, GetCursor());
    EXPECT_EQ(0, zWaitCursor::IsWaitting());
}

TEST(UiCommandFlag, RaiseAndLower)
{
    // The flag is static and may hold a value from earlier calls, so it is lowered first and that
    // result is ignored. Each call returns the state before it: raising twice gives 0 then 1,
    // lowering twice gives 1 then 0.
    zUI::UpdateCommandUI(0);
    EXPECT_EQ(0, zUI::UpdateCommandUI(1));
    EXPECT_EQ(1, zUI::UpdateCommandUI(1));
    EXPECT_EQ(1, zUI::UpdateCommandUI(0));
    EXPECT_EQ(0, zUI::UpdateCommandUI(0));
}

namespace
{
class UiMonitor : public ::testing::Test
{
protected:
    // The monitor table and the rectangle provider apply to the whole process. Without this reset,
    // a later test that expects the default screen would see the monitors of an earlier one.
    void TearDown() override
    {
        PlatformSetMonitors(nullptr, 0);
        PlatformSetWindowRectProvider(nullptr);
    }
};

// Stands in for the window layer: the handles 1 and 2 are plain numbers, not real windows. For
// other handles it returns FALSE and leaves rect unset.
BOOL WindowRect(HWND hwnd, RECT* rect)
{
    if (hwnd == reinterpret_cast<HWND>(1))
        *rect = {100, 100, 900, 700};
    else if (hwnd == reinterpret_cast<HWND>(2))
        *rect = {1900, 100, 2700, 700}; // mostly on the right-hand monitor
    else
        return FALSE;
    return TRUE;
}

void Expect(const RECT& expected, const RECT& actual)
{
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}
} // namespace

TEST_F(UiMonitor, DefaultIsThePrimaryScreen)
{
    zMonitor monitor;
    RECT r = {};
    ASSERT_EQ(1, monitor.GetDesktopRect(&r));
    Expect(RECT{0, 0, 1920, 1080}, r);
    ASSERT_EQ(1, monitor.GetWorkspaceRect(&r));
    Expect(RECT{0, 0, 1920, 1080}, r);
    EXPECT_EQ(1, monitor.IsPrimaryMonitor());

    // Copies carry the whole record.
    zMonitor copy = monitor;
    EXPECT_EQ(1, copy.GetDesktopRect(&r));
}

TEST_F(UiMonitor, WindowPointAndRectOnTwoMonitors)
{
    // The two work areas differ from their screens on different edges, 40 off the bottom of the
    // first and 24 off the top of the second, so mixing up the two rectangles or the two monitors
    // fails a check.
    PLATFORM_MONITOR m[2] = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96},
                             {{1920, 0, 3200, 1024}, {1920, 24, 3200, 1024}, 96}};
    PlatformSetMonitors(m, 2);
    PlatformSetWindowRectProvider(&WindowRect);

    // Window 2 spans x from 1900 to 2700: 20 units lie on the first monitor and 780 on the second,
    // so the larger overlap decides, not the left edge.
    zMonitor second(reinterpret_cast<HWND>(2));
    RECT r = {};
    EXPECT_EQ(0, second.IsPrimaryMonitor());
    ASSERT_EQ(1, second.GetDesktopRect(&r));
    Expect(RECT{1920, 0, 3200, 1024}, r);
    ASSERT_EQ(1, second.GetWorkspaceRect(&r));
    Expect(RECT{1920, 24, 3200, 1024}, r);

    zMonitor first(reinterpret_cast<HWND>(1));
    EXPECT_EQ(1, first.IsPrimaryMonitor());
    ASSERT_EQ(1, first.GetWorkspaceRect(&r));
    Expect(RECT{0, 0, 1920, 1040}, r);

    // A point off every monitor takes the nearest one.
    zMonitor nearest(POINT{3300, 500});
    EXPECT_EQ(0, nearest.IsPrimaryMonitor());
    // From x 1000 to 2000, 920 units fall on the first monitor and 80 on the second, so the
    // primary one is chosen.
    RECT area = {1000, 10, 2000, 20};
    zMonitor byRect(&area);
    EXPECT_EQ(1, byRect.IsPrimaryMonitor());

    // A window the window layer does not know falls back to the primary monitor.
    zMonitor unknown(reinterpret_cast<HWND>(7));
    EXPECT_EQ(1, unknown.IsPrimaryMonitor());
    EXPECT_EQ(1, unknown.GetDesktopRect(&r));
}

TEST_F(UiMonitor, MonitorCountIsCachedOnce)
{
    // This call has to come before the three monitors are set, so that the count is already
    // cached. The test asks only for at least 1, as an earlier call may have filled the cache.
    DWORD count = zMonitor::GetMonitorCount();
    EXPECT_GE(count, 1u);
    PLATFORM_MONITOR m[3] = {{{0, 0, 800, 600}, {0, 0, 800, 600}, 96},
                             {{800, 0, 1600, 600}, {800, 0, 1600, 600}, 96},
                             {{1600, 0, 2400, 600}, {1600, 0, 2400, 600}, 96}};
    PlatformSetMonitors(m, 3);
    EXPECT_EQ(count, zMonitor::GetMonitorCount());
}
