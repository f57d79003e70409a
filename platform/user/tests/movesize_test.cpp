// Moving and sizing a top-level window that draws its own caption, on a screen without a window
// manager: a band across the top of the window hands its presses to the window as
// WM_NCLBUTTONDOWN with HTCAPTION (the middle) or HTTOP (its top edge), and the window follows
// the pointer until the release, Escape (back where it was) or the loss of the capture.
#include "platform/testing/captionband.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/winsyscmd.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace
{

// The band's top rows size the window from its top edge; the rest of it moves the window.
const int kTopEdge = 3;

// A caption band as a drawn caption is: it takes its own button messages and hands the press
// on to its top-level window in screen coordinates. The release and moves end here too, so
// nothing but the window layer's own tracking can see them.
LRESULT CALLBACK BandProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_LBUTTONDOWN:
        return uitest::HandCaptionPressOn(hwnd, lParam, kTopEdge);
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK:
        return 0;
    case WM_KEYDOWN:
        // Counts the keys that reach it.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, GetWindowLongPtrW(hwnd, GWLP_USERDATA) + 1);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LPCWSTR BandClass()
{
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &BandProc;
        wc.lpszClassName = u"MoveSizeBand";
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        RegisterClassExW(&wc);
        registered = true;
    }
    return u"MoveSizeBand";
}

// The frame's size limits, for the sizing cases.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_GETMINMAXINFO)
    {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        mmi->ptMinTrackSize = POINT{200, 150};
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LPCWSTR FrameClass()
{
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &FrameProc;
        wc.lpszClassName = u"MoveSizeFrame";
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        RegisterClassExW(&wc);
        registered = true;
    }
    return u"MoveSizeFrame";
}

RECT RectOf(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

::testing::AssertionResult SameRect(const RECT& a, const RECT& b)
{
    if (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "{" << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom << "} is not {" << b.left
           << ", " << b.top << ", " << b.right << ", " << b.bottom << "}";
}

class MoveSize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No caption and no border of the system's: the band is the caption.
        frame = CreateWindowExW(0, FrameClass(), u"frame",
                                WS_POPUP | WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_SYSMENU, 300, 200, 500, 320,
                                nullptr, nullptr, nullptr, nullptr);
        band = CreateWindowExW(0, BandClass(), nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 500, 30, frame, nullptr,
                               nullptr, nullptr);
        ShowWindow(frame, SW_SHOW);
        session.PumpUntilIdle();
        start = RectOf(frame);
    }
    void TearDown() override
    {
        if (IsWindow(frame)) DestroyWindow(frame);
        session.PumpUntilIdle();
        PlatformResetInput();
    }
    // A screen point of the band: its middle, or its top edge.
    POINT Caption() const { return POINT{start.left + 200, start.top + 15}; }
    POINT TopEdge() const { return POINT{start.left + 200, start.top + 1}; }
    // A press at `from`, then moves by each offset in turn, the screen pumped after each.
    void PressAndMove(POINT from, const std::vector<POINT>& offsets)
    {
        session.MoveTo(GetDesktopWindow(), from);
        PlatformInjectMouse(WM_LBUTTONDOWN, from, 0);
        session.PumpUntilIdle();
        for (POINT d : offsets)
        {
            PlatformInjectMouse(WM_MOUSEMOVE, POINT{from.x + d.x, from.y + d.y}, MK_LBUTTON);
            session.PumpUntilIdle();
        }
    }
    void Release(POINT at)
    {
        PlatformInjectMouse(WM_LBUTTONUP, at, 0);
        session.PumpUntilIdle();
    }
    ui::Session session;
    HWND frame = nullptr;
    HWND band = nullptr;
    RECT start{};
};

} // namespace

// A drag that starts on the band moves the window by the drag, one from its top edge moves only
// that edge (kept to the smallest height the window allows), and the release leaves it there.
TEST_F(MoveSize, ADragFromTheBandMovesOrSizesTheWindowUntilTheRelease)
{
    struct Case
    {
        const char* what;
        bool top;
        POINT drag;
        RECT expected; // as offsets from the start rectangle's edges
    };
    const Case cases[] = {
        {"moving", false, {70, 40}, {70, 40, 70, 40}},
        {"moving up and left", false, {-120, -90}, {-120, -90, -120, -90}},
        {"sizing taller from the top", true, {25, -60}, {0, -60, 0, 0}},
        {"sizing shorter from the top", true, {0, 50}, {0, 50, 0, 0}},
        {"sizing from the top to the smallest height", true, {0, 400}, {0, 320 - 150, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetWindowPos(frame, nullptr, start.left, start.top, start.right - start.left,
                     start.bottom - start.top, SWP_NOZORDER | SWP_NOACTIVATE);
        session.PumpUntilIdle();
        const POINT from = c.top ? TopEdge() : Caption();
        PressAndMove(from, {{c.drag.x / 2, c.drag.y / 2}, c.drag});
        const RECT expected{start.left + c.expected.left, start.top + c.expected.top,
                            start.right + c.expected.right, start.bottom + c.expected.bottom};
        EXPECT_TRUE(SameRect(RectOf(frame), expected)) << "while the button is held";
        EXPECT_EQ(frame, GetCapture());
        const POINT end{from.x + c.drag.x, from.y + c.drag.y};
        Release(end);
        EXPECT_TRUE(SameRect(RectOf(frame), expected)) << "after the release";
        EXPECT_EQ(nullptr, GetCapture());
        // The pointer moves on without the button: the window stays.
        PlatformInjectMouse(WM_MOUSEMOVE, POINT{end.x + 33, end.y + 21}, 0);
        session.PumpUntilIdle();
        EXPECT_TRUE(SameRect(RectOf(frame), expected)) << "after the release and a move";
    }
}

// Escape during a move or a size puts the window back where it was and ends the tracking: the
// moves and the release that follow leave it there, and the key does not reach the window.
TEST_F(MoveSize, EscapePutsTheWindowBackAndEndsTheDrag)
{
    for (bool top : {false, true})
    {
        SCOPED_TRACE(top ? "sizing" : "moving");
        const POINT from = top ? TopEdge() : Caption();
        PressAndMove(from, {{40, -30}, {80, -60}});
        ASSERT_FALSE(SameRect(RectOf(frame), start)) << "the drag changed the window";
        SetFocus(band);
        SetWindowLongPtrW(band, GWLP_USERDATA, 0);
        session.Key(VK_ESCAPE);
        EXPECT_TRUE(SameRect(RectOf(frame), start));
        EXPECT_EQ(0, GetWindowLongPtrW(band, GWLP_USERDATA)) << "the drag took the key";
        EXPECT_EQ(nullptr, GetCapture());
        PlatformInjectMouse(WM_MOUSEMOVE, POINT{from.x + 150, from.y + 100}, MK_LBUTTON);
        session.PumpUntilIdle();
        Release(POINT{from.x + 150, from.y + 100});
        EXPECT_TRUE(SameRect(RectOf(frame), start)) << "after the moves and the release that follow";
    }
}

// When the capture goes elsewhere mid-drag the window stays where the drag had put it, and the
// pointer's further moves do not move it, even after the window takes the capture again.
TEST_F(MoveSize, LosingTheCaptureEndsTheDragWhereItStands)
{
    const POINT from = Caption();
    PressAndMove(from, {{30, 20}});
    const RECT moved = RectOf(frame);
    ASSERT_TRUE(SameRect(moved, RECT{start.left + 30, start.top + 20, start.right + 30, start.bottom + 20}));
    SetCapture(band);
    session.PumpUntilIdle();
    SetCapture(frame); // a capture of the window's own, not the drag's
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{from.x + 90, from.y + 90}, MK_LBUTTON);
    session.PumpUntilIdle();
    EXPECT_TRUE(SameRect(RectOf(frame), moved));
    ReleaseCapture();
    Release(POINT{from.x + 90, from.y + 90});
    EXPECT_TRUE(SameRect(RectOf(frame), moved));
}

// A click on the band that is over before the window hears of it (press and release handled
// together) moves nothing, then or with the pointer's next moves.
TEST_F(MoveSize, AClickAlreadyOverMovesNothing)
{
    const POINT from = Caption();
    session.MoveTo(GetDesktopWindow(), from);
    PlatformInjectMouse(WM_LBUTTONDOWN, from, 0);
    PlatformInjectMouse(WM_LBUTTONUP, from, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(nullptr, GetCapture());
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{from.x + 60, from.y + 45}, 0);
    session.PumpUntilIdle();
    EXPECT_TRUE(SameRect(RectOf(frame), start));
}

// The default procedure's double click on the caption maximises a normal window and restores a
// maximised one, whoever sends it.
TEST_F(MoveSize, ADoubleClickOnTheCaptionMaximisesAndRestores)
{
    const POINT at = Caption();
    SendMessageW(frame, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(at.x, at.y));
    session.PumpUntilIdle();
    EXPECT_TRUE(IsZoomed(frame));
    SendMessageW(frame, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(at.x, at.y));
    session.PumpUntilIdle();
    EXPECT_FALSE(IsZoomed(frame));
    EXPECT_TRUE(SameRect(RectOf(frame), start));
}
