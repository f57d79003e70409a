#pragma once
// The leave tracker's one remembered window, checked on two visible windows side by side (the
// pointer is moved over the second).
#include <gtest/gtest.h>
#include <windows.h>
#include "ui/controls/xmousetracker.h"

namespace uitest
{
// Tracking the second forgets the first; the system's leave request follows the second; ending
// the first changes nothing and ending the second ends tracking.
inline void ExpectTrackerRemembersTheLastWindowOnly(HWND first, HWND second)
{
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
}
} // namespace uitest
