// Input arriving from another thread (as the screen's events do) while the window's thread
// pumps (run under ThreadSanitizer).
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <thread>

// A worker types and moves the pointer while the owner pumps: every key arrives, in order, with
// its character, and the pointer's moves end where the worker left it.
TEST(ConcurrencyInput, KeysAndMovesFromAnotherThreadArriveInOrder)
{
    const int kKeys = 200;
    spy::Log().clear();
    HWND w = spy::Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    ASSERT_NE(nullptr, w);
    spy::Pump();
    ASSERT_EQ(w, GetFocus());
    spy::Log().clear();
    std::thread worker(
        [&]
        {
            for (int i = 0; i < kKeys; ++i)
            {
                WCHAR ch = (WCHAR)(u'a' + i % 26);
                PlatformInjectKey(WM_KEYDOWN, 'A' + i % 26, ch);
                PlatformInjectKey(WM_KEYUP, 'A' + i % 26, 0);
                PlatformInjectMouse(WM_MOUSEMOVE, POINT{i % 100, 50}, 0);
            }
        });
    size_t typed = 0;
    while (typed < (size_t)kKeys)
    {
        WaitMessage();
        spy::Pump();
        typed = spy::Filtered({WM_CHAR}).size();
    }
    worker.join();
    spy::Pump();
    std::vector<spy::Entry> chars = spy::Filtered({WM_CHAR});
    ASSERT_EQ((size_t)kKeys, chars.size());
    for (int i = 0; i < kKeys; ++i)
        EXPECT_EQ((WPARAM)(u'a' + i % 26), chars[i].wParam) << i;
    std::vector<spy::Entry> moves = spy::Filtered({WM_MOUSEMOVE});
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(MAKELPARAM((kKeys - 1) % 100, 50), moves.back().lParam);
    DestroyWindow(w);
    spy::Pump();
}
