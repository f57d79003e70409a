// The leave tracker remembers the one window it asked for last.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/testing/uidriver.h"
#include "ui/controls/xmousetracker.h"

TEST(MouseTracker, TheTrackerRemembersTheLastWindowOnly)
{
    ui::Session session;
    HWND first = ::CreateWindowExW(0, u"Static", u"a", WS_POPUP | WS_VISIBLE, 100, 80, 300, 200, nullptr, nullptr,
                                   nullptr, nullptr);
    HWND second = ::CreateWindowExW(0, u"Static", u"b", WS_POPUP | WS_VISIBLE, 450, 80, 300, 200, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    xMouseTracker::StartTrack(first);
    EXPECT_TRUE(xMouseTracker::IsActive(first));
    // The system tracks a window only while the pointer is over it.
    POINT over{20, 20};
    ::ClientToScreen(second, &over);
    ::SetCursorPos(over.x, over.y);
    xMouseTracker::StartTrack(second);
    EXPECT_FALSE(xMouseTracker::IsActive(first)) << "forgotten";
    EXPECT_TRUE(xMouseTracker::IsActive(second));
    TRACKMOUSEEVENT query{};
    query.cbSize = sizeof(query);
    query.dwFlags = TME_QUERY;
    ASSERT_TRUE(::TrackMouseEvent(&query));
    EXPECT_EQ(query.hwndTrack, second) << "the leave is asked for the second";
    xMouseTracker::EndTrack(first);
    EXPECT_TRUE(xMouseTracker::IsActive(second)) << "ending the first changes nothing";
    xMouseTracker::EndTrack(second);
    EXPECT_FALSE(xMouseTracker::IsActive(second));
    ::DestroyWindow(first);
    ::DestroyWindow(second);
}
