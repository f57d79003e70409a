// The drag loop's move after a scroll: the view scrolled under a resting pointer tells the
// running drag, whose next message is a move to where the pointer now is over the content.
#include <gtest/gtest.h>

#include <windows.h>

#include "ui/controls/xdrager.h"

TEST(Drager, AScrollUnderTheRestingPointerIsTheDragsNextMove)
{
    HWND window = ::CreateWindowExW(0, u"Static", u"drag", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 300, 200,
                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Without a drag nothing is told.
    EXPECT_FALSE(xDrager::IsActive());
    xDrager::SetMouseMoveFlags();
    POINT inside{40, 30};
    ::ClientToScreen(window, &inside);
    ::SetCursorPos(inside.x, inside.y);
    {
        xDrager drag(window, 1);
        EXPECT_TRUE(xDrager::IsActive());
        xDrager::SetMouseMoveFlags();
        EXPECT_EQ(drag.GetMouseMsg(), 1) << "a move without a mouse message";
        EXPECT_EQ(drag.GetPoint().x, 40);
        EXPECT_EQ(drag.GetPoint().y, 30);
        drag.Release();
        EXPECT_FALSE(xDrager::IsActive());
        EXPECT_EQ(drag.GetMouseMsg(), 0) << "ended";
    }
    ::DestroyWindow(window);
}

// The pointer's own input already queued comes before the position read after a scroll: a queued
// release ends the drag at its own point instead of one more move being reported first.
TEST(Drager, QueuedMouseInputComesBeforeTheScrolledMove)
{
    HWND window = ::CreateWindowExW(0, u"Static", u"drag", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 300, 200,
                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    POINT inside{40, 30};
    ::ClientToScreen(window, &inside);
    ::SetCursorPos(inside.x, inside.y);
    {
        xDrager drag(window, 1);
        ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(70, 90));
        ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(75, 95));
        xDrager::SetMouseMoveFlags();
        EXPECT_EQ(drag.GetMouseMsg(), 1);
        EXPECT_EQ(drag.GetPoint().x, 70) << "the queued move, not the resting pointer";
        EXPECT_EQ(drag.GetPoint().y, 90);
        EXPECT_EQ(drag.GetMouseMsg(), 0) << "the release ends it";
        EXPECT_EQ(drag.GetPoint().x, 75);
    }
    ::DestroyWindow(window);
}
