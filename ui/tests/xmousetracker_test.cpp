// The leave tracker remembers the one window it asked for last.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/testing/uidriver.h"
#include "ui/controls/xmousetracker.h"
#include "ui/tests/trackerchecks.h"

TEST(MouseTracker, TheTrackerRemembersTheLastWindowOnly)
{
    ui::Session session;
    HWND first = ::CreateWindowExW(0, u"Static", u"a", WS_POPUP | WS_VISIBLE, 100, 80, 300, 200, nullptr, nullptr,
                                   nullptr, nullptr);
    HWND second = ::CreateWindowExW(0, u"Static", u"b", WS_POPUP | WS_VISIBLE, 450, 80, 300, 200, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NO_FATAL_FAILURE(uitest::ExpectTrackerRemembersTheLastWindowOnly(first, second));
    ::DestroyWindow(first);
    ::DestroyWindow(second);
}
