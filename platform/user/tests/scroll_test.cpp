// Scrolling a window's pixels: what moves, what stays, what is uncovered and becomes due for
// painting, and what goes along (painting still due, child windows, the caret). Every pixel of a
// test window starts with its own coordinates as its colour, so a moved pixel tells where it
// came from.
#include "platform/testing/uidriver.h"
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/user/include/user_backend.h"

#include <cairo.h>

#include <algorithm>
#include <string>

namespace
{

const int kSide = 100;

DWORD Mark(int x, int y)
{
    return 0xFF000000u | ((DWORD)x << 8) | (DWORD)y;
}

bool In(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::string Text(const RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

class Scrolling : public ::testing::Test
{
protected:
    void SetUp() override
    {
        spy::Log().clear();
        spy::Answers().clear();
        top = spy::Create(WS_POPUP | WS_VISIBLE, 0, 0, kSide, kSide);
        session.PumpUntilIdle();
        surface = PlatformWindowSurface(top);
        ASSERT_NE(nullptr, surface);
        Stamp(top);
        PlatformHeadlessTakePresented(top);
    }
    void TearDown() override
    {
        spy::Answers().clear();
        if (IsWindow(top)) DestroyWindow(top);
    }
    // Gives every pixel of the window's client area its own client coordinates as colour.
    void Stamp(HWND hwnd)
    {
        POINT at{0, 0};
        MapWindowPoints(hwnd, top, &at, 1);
        RECT client;
        GetClientRect(hwnd, &client);
        cairo_surface_flush(surface);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                Row(at.y + y)[at.x + x] = Mark(x, y);
        cairo_surface_mark_dirty(surface);
    }
    uint32_t* Row(int y)
    {
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                           (size_t)y * cairo_image_surface_get_stride(surface));
    }
    DWORD Pixel(int x, int y)
    {
        cairo_surface_flush(surface);
        return Row(y)[x];
    }
    // Whether painting is due at the point of the window's client area.
    static bool Due(HWND hwnd, int x, int y)
    {
        HRGN due = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(hwnd, due, FALSE);
        const bool in = PtInRegion(due, x, y) != FALSE;
        DeleteObject(due);
        return in;
    }
    ui::Session session;
    HWND top = nullptr;
    cairo_surface_t* surface = nullptr;
};

std::string At(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace

// Each row scrolls a fresh window once. A pixel inside the clip rectangle whose source lies in
// the scroll rectangle shows that source; every other pixel keeps its colour; the uncovered
// region (due for painting, and returned as region, rectangle and kind) is exactly the part of
// the scroll rectangle inside the clip rectangle that no pixel reached.
TEST_F(Scrolling, MovedPixelsComeFromTheScrollRectangleAndOnlyTheUncoveredPartIsDue)
{
    const RECT none{-1, -1, -1, -1};
    struct Case
    {
        const char* what;
        int dx, dy;
        RECT scroll, clip; // `none`: null
        int kind;
    } cases[] = {
        {"down by 20", 0, 20, none, none, SIMPLEREGION},
        {"up by 20", 0, -20, none, none, SIMPLEREGION},
        {"left and down", -15, 10, none, none, COMPLEXREGION},
        {"a scroll rectangle without clip moves pixels out of it", 0, 20, {10, 10, 90, 90}, none, SIMPLEREGION},
        {"scroll and clip rectangles the same", 0, -20, {10, 10, 90, 90}, {10, 10, 90, 90}, SIMPLEREGION},
        {"a clip rectangle takes pixels from outside it", 0, 20, none, {0, 0, 100, 50}, SIMPLEREGION},
        {"a clip rectangle off the scrolled area changes nothing", 0, 10, {0, 0, 50, 50}, {60, 60, 100, 100},
         NULLREGION},
        {"further than the height", 0, 150, none, none, SIMPLEREGION},
        {"not at all", 0, 0, none, none, NULLREGION},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Stamp(top);
        ValidateRect(top, nullptr);
        PlatformHeadlessTakePresented(top);
        const bool hasScroll = c.scroll.left >= 0, hasClip = c.clip.left >= 0;
        const RECT client{0, 0, kSide, kSide};
        const RECT area = hasScroll ? c.scroll : client;
        const RECT bounds = hasClip ? c.clip : client;
        HRGN returned = CreateRectRgn(0, 0, 0, 0);
        RECT box{-7, -7, -7, -7};
        EXPECT_EQ(c.kind, ScrollWindowEx(top, c.dx, c.dy, hasScroll ? &c.scroll : nullptr,
                                         hasClip ? &c.clip : nullptr, returned, &box, SW_INVALIDATE));
        HRGN due = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(top, due, FALSE);
        RECT expectedBox{kSide, kSide, 0, 0};
        int wrong = 0;
        for (int y = 0; y < kSide && wrong < 5; ++y)
            for (int x = 0; x < kSide && wrong < 5; ++x)
            {
                const bool moved = In(bounds, x, y) && In(area, x - c.dx, y - c.dy);
                const bool uncovered = In(bounds, x, y) && In(area, x, y) && !moved;
                const DWORD want = moved ? Mark(x - c.dx, y - c.dy) : Mark(x, y);
                if (Pixel(x, y) != want) ++wrong, ADD_FAILURE() << "pixel " << At(x, y);
                if (!!PtInRegion(due, x, y) != uncovered) ++wrong, ADD_FAILURE() << "due " << At(x, y);
                if (!!PtInRegion(returned, x, y) != uncovered) ++wrong, ADD_FAILURE() << "returned " << At(x, y);
                if (uncovered)
                    expectedBox = {std::min(expectedBox.left, (LONG)x), std::min(expectedBox.top, (LONG)y),
                                   std::max(expectedBox.right, (LONG)x + 1), std::max(expectedBox.bottom, (LONG)y + 1)};
            }
        if (c.kind == NULLREGION) expectedBox = {0, 0, 0, 0};
        EXPECT_EQ(Text(expectedBox), Text(box));
        DeleteObject(returned);
        DeleteObject(due);
    }
}

// The old entry point moves pixels too: a wheel's worth of scrolling paints only the strip.
TEST_F(Scrolling, ScrollWindowMovesPixelsAndPaintsOnlyTheStrip)
{
    RECT painted{};
    spy::Answers()[WM_PAINT] = [&](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT
    {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        painted = ps.rcPaint;
        EndPaint(hwnd, &ps);
        return 0;
    };
    ASSERT_TRUE(ScrollWindow(top, 0, -20, nullptr, nullptr));
    EXPECT_EQ(Mark(30, 60), Pixel(30, 40));
    EXPECT_EQ(Mark(99, 99), Pixel(99, 79));
    const RECT presented = PlatformHeadlessTakePresented(top);
    const RECT movedArea{0, 0, kSide, kSide - 20};
    EXPECT_EQ(Text(movedArea), Text(presented)) << "the screen hears of the moved pixels";
    UpdateWindow(top);
    const RECT strip{0, kSide - 20, kSide, kSide};
    EXPECT_EQ(Text(strip), Text(painted));
}

// Painting still due moves with the content; without SW_INVALIDATE the uncovered part is only
// reported, and SW_ERASE decides whether the paint erases the background first.
TEST_F(Scrolling, PaintingStillDueMovesWithTheContent)
{
    const RECT pending{10, 50, 20, 60};
    InvalidateRect(top, &pending, FALSE);
    RECT box{};
    EXPECT_EQ(SIMPLEREGION, ScrollWindowEx(top, 0, 30, nullptr, nullptr, nullptr, &box, 0));
    const RECT strip{0, 0, kSide, 30};
    EXPECT_EQ(Text(strip), Text(box));
    HRGN due = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(top, due, FALSE);
    RECT dueBox{};
    EXPECT_EQ(SIMPLEREGION, GetRgnBox(due, &dueBox)) << "the strip is not due without SW_INVALIDATE";
    const RECT movedPending{10, 80, 20, 90};
    EXPECT_EQ(Text(movedPending), Text(dueBox));

    // Content moved over a due place makes it valid; content moved out of the window takes its
    // due part with it.
    EXPECT_EQ(SIMPLEREGION, ScrollWindowEx(top, 0, 30, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE));
    GetUpdateRgn(top, due, FALSE);
    EXPECT_EQ(SIMPLEREGION, GetRgnBox(due, &dueBox));
    EXPECT_EQ(Text(strip), Text(dueBox));
    DeleteObject(due);

    for (UINT erase : {0u, (UINT)SW_ERASE})
    {
        ValidateRect(top, nullptr);
        spy::Log().clear();
        ScrollWindowEx(top, 0, 5, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | erase);
        UpdateWindow(top);
        EXPECT_EQ(erase ? 1u : 0u, spy::Filtered({WM_ERASEBKGND}).size()) << "SW_ERASE " << erase;
    }
}

// Children that stay keep their pixels and nothing lands on them; with SW_SCROLLCHILDREN (as
// ScrollWindow without a scroll rectangle) they move with the content.
TEST_F(Scrolling, ChildrenStayUnlessTheyScrollWithTheContent)
{
    HWND child = spy::Create(WS_CHILD | WS_VISIBLE, 40, 40, 20, 20, top);
    session.PumpUntilIdle();
    Stamp(top);
    ScrollWindowEx(top, 0, 10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    EXPECT_EQ(Mark(45, 45), Pixel(45, 45)) << "the child's pixels stay";
    EXPECT_EQ(Mark(45, 65), Pixel(45, 65)) << "nor did they land below it";
    EXPECT_EQ(Mark(45, 25), Pixel(45, 35)) << "the parent's own pixels moved";
    EXPECT_TRUE(Due(top, 45, 65)) << "where the child's pixels would have landed";
    EXPECT_FALSE(Due(top, 45, 45)) << "the child is not uncovered";

    RECT r;
    ASSERT_TRUE(ScrollWindow(top, 5, 10, nullptr, nullptr));
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, top, (LPPOINT)&r, 2);
    EXPECT_EQ(45, r.left);
    EXPECT_EQ(50, r.top);
    const RECT away{0, 0, 10, 10};
    ASSERT_TRUE(ScrollWindow(top, 0, 10, &away, &away));
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, top, (LPPOINT)&r, 2);
    EXPECT_EQ(50, r.top) << "a child outside the scroll rectangle stays";
}

// A child scrolled under a sibling stacked above it moves none of the sibling's pixels, and what
// the sibling hid of it comes back as uncovered.
TEST_F(Scrolling, ASiblingAboveKeepsItsPixels)
{
    HWND below = spy::Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    HWND above = spy::Create(WS_CHILD | WS_VISIBLE, 40, 30, 40, 40, top);
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    session.PumpUntilIdle();
    Stamp(top);
    ScrollWindowEx(below, 0, -10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    EXPECT_EQ(Mark(50, 35), Pixel(50, 35)) << "the sibling's pixel";
    EXPECT_EQ(Mark(50, 20), Pixel(50, 10)) << "the scrolled child's own pixel moved (top-level place)";
    EXPECT_EQ(Mark(5, 5), Pixel(5, 5)) << "the parent outside the child";
    EXPECT_TRUE(Due(below, 35, 10)) << "its pixels were under the sibling: due";
    EXPECT_FALSE(Due(below, 5, 5));
    EXPECT_TRUE(Due(below, 5, 45)) << "the strip";
}

// The caret is off while the pixels move (no inverted trace travels with them) and moves with
// the content.
TEST_F(Scrolling, TheCaretLeavesNoTraceAndMovesWithTheContent)
{
    ASSERT_TRUE(CreateCaret(top, nullptr, 2, 10));
    ASSERT_TRUE(SetCaretPos(20, 40));
    ASSERT_TRUE(ShowCaret(top));
    ASSERT_EQ(Mark(20, 40) ^ 0x00FFFFFFu, Pixel(20, 40)) << "drawn";
    ScrollWindowEx(top, 0, -20, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    POINT p{};
    GetCaretPos(&p);
    EXPECT_EQ(20, p.x);
    EXPECT_EQ(20, p.y);
    EXPECT_EQ(Mark(20, 40) ^ 0x00FFFFFFu, Pixel(20, 20)) << "drawn again over the moved pixels";
    EXPECT_EQ(Mark(21, 49) ^ 0x00FFFFFFu, Pixel(21, 29));
    EXPECT_EQ(Mark(20, 60), Pixel(20, 40)) << "no trace where it was";
    DestroyCaret();
    EXPECT_EQ(Mark(20, 40), Pixel(20, 20));
}

TEST_F(Scrolling, ADeadWindowIsAnError)
{
    HWND gone = spy::Create(WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(gone);
    EXPECT_EQ(ERROR, ScrollWindowEx(gone, 0, 1, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE));
    EXPECT_FALSE(ScrollWindow(gone, 0, 1, nullptr, nullptr));
}
