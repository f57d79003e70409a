// The play page handed to the timeline from the player's thread: the thread only stores it and
// posts the window's update; the window takes it over on its own thread. Run under
// ThreadSanitizer with the concurrency suites.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <atomic>
#include <thread>

#include "app/slideshow/epwndtimeline.h"
#include "document/scene/elfpage.h"
#include "platform/testing/uidriver.h"

TEST(ConcurrencyTimeline, PlayPagesHandedOverFromAnotherThreadAreTakenOnTheWindowsThread)
{
    ui::Session session;
    elfPPage first(nullptr), second(nullptr);
    epWndTimeLine timeline;
    ASSERT_TRUE(timeline.CreateEx(0, AfxRegisterWndClass(0), u"timeline", WS_POPUP, CRect(0, 0, 300, 120), nullptr, 0));
    const HWND hwnd = timeline.GetSafeHwnd();
    std::atomic<bool> done{false};
    std::thread player([&] {
        for (int i = 0; i < 400; i++)
        {
            timeline.SetPlayPage(i % 2 ? &second : &first, i % 3 == 0);
            ::PostMessageW(hwnd, 4998, 0, 0);
        }
        timeline.SetPlayPage(&second, 1);
        ::PostMessageW(hwnd, 4998, 0, 0);
        done.store(true);
    });
    while (!done.load()) session.PumpUntilIdle();
    player.join();
    session.PumpUntilIdle();
    EXPECT_EQ(timeline.GetPlayPage(), &second);
    EXPECT_EQ(timeline.IsPlayPage(), 1) << "the last page handed over is the timeline's page";
    EXPECT_EQ(timeline.IsTimelineActive(), 1);
    // The end of the show: no page, the update sent at once.
    timeline.SetPlayPage(nullptr, 0);
    ::SendMessageW(hwnd, 4998, 0, 0);
    EXPECT_EQ(timeline.IsPlayPage(), 0);
    timeline.DestroyWindow();
}
