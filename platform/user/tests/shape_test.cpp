// Shaped windows (SetWindowRgn) and the confined pointer (ClipCursor): a shape limits where a
// window paints and where it is hit; a confined pointer never leaves its rectangle, whichever
// road its positions take.
#include "platform/testing/uidriver.h"
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/user/include/user_backend.h"

#include <cairo.h>

#include <vector>

namespace
{
DWORD Pixel(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

void Fill(HWND hwnd, COLORREF color)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT big = {-50, -50, 500, 500};
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &big, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
}

class Shapes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        spy::Log().clear();
        spy::Answers().clear();
    }
    void TearDown() override
    {
        spy::Answers().clear();
        ClipCursor(nullptr);
        for (HWND w : made)
            if (IsWindow(w)) DestroyWindow(w);
    }
    HWND Made(HWND w)
    {
        made.push_back(w);
        return w;
    }
    std::vector<HWND> made;
    ui::Session session;
};
} // namespace

TEST_F(Shapes, AShapedChildPaintsAndIsHitOnlyInsideItsShape)
{
    HWND top = Made(spy::Create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 300, 200, 200, 160));
    HWND child = spy::Create(WS_CHILD | WS_VISIBLE, 20, 20, 100, 80, top);
    // The child's rectangle less a hole at (40, 30)-(70, 60) of its window.
    HRGN shape = CreateRectRgn(0, 0, 100, 80);
    HRGN hole = CreateRectRgn(40, 30, 70, 60);
    CombineRgn(shape, shape, hole, RGN_DIFF);
    DeleteObject(hole);
    ASSERT_TRUE(SetWindowRgn(child, shape, TRUE));
    spy::Answers()[WM_PAINT] = [&](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT
    {
        Fill(hwnd, hwnd == top ? RGB(0, 200, 0) : RGB(255, 0, 0));
        return 0;
    };
    InvalidateRect(top, nullptr, FALSE);
    InvalidateRect(child, nullptr, FALSE);
    UpdateWindow(top);
    UpdateWindow(child);
    cairo_surface_t* s = PlatformWindowSurface(top);
    ASSERT_NE(nullptr, s);
    const DWORD green = 0xFF00C800, red = 0xFFFF0000;
    // Each point in top's coordinates: what shows and which window is hit there.
    const struct
    {
        int x, y;
        DWORD color;
        bool child;
    } cases[] = {
        {25, 25, red, true},      // the child inside its shape
        {20 + 50, 20 + 40, green, false}, // the hole shows the parent and hits it
        {20 + 40, 20 + 30, green, false}, // the hole's first pixel
        {20 + 39, 20 + 30, red, true},    // just left of the hole
        {20 + 70, 20 + 45, red, true},    // just right of it (right edge excluded)
        {150, 120, green, false},         // outside the child
    };
    for (const auto& k : cases)
    {
        EXPECT_EQ(k.color, Pixel(s, k.x, k.y)) << k.x << "," << k.y;
        EXPECT_EQ(WindowFromPoint(POINT{300 + k.x, 200 + k.y}), k.child ? child : top) << k.x << "," << k.y;
    }
    // The shape reads back; null gives the whole rectangle again.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(child, copy), ERROR);
    EXPECT_FALSE(PtInRegion(copy, 50, 40));
    EXPECT_TRUE(PtInRegion(copy, 10, 10));
    DeleteObject(copy);
    ASSERT_TRUE(SetWindowRgn(child, nullptr, FALSE));
    EXPECT_EQ(WindowFromPoint(POINT{300 + 70, 200 + 60}), child);
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(child, none), ERROR);
    DeleteObject(none);
}

TEST_F(Shapes, AConfinedPointerStaysInsideOnEveryRoad)
{
    const RECT box{100, 50, 300, 250};
    ASSERT_TRUE(ClipCursor(&box));
    RECT got{};
    ASSERT_TRUE(GetClipCursor(&got));
    EXPECT_TRUE(got.left == box.left && got.top == box.top && got.right == box.right && got.bottom == box.bottom);
    // Positions as the X server or the driver deliver them, and SetCursorPos: clamped, the right
    // and bottom edges excluded.
    const struct
    {
        POINT in, out;
    } cases[] = {
        {{150, 100}, {150, 100}}, {{10, 10}, {100, 50}},   {{500, 100}, {299, 100}},
        {{150, 900}, {150, 249}}, {{300, 250}, {299, 249}}, {{-40, 260}, {100, 249}},
    };
    for (const auto& k : cases)
    {
        PlatformInjectMouse(WM_MOUSEMOVE, k.in, 0);
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(p.x, k.out.x) << k.in.x << "," << k.in.y;
        EXPECT_EQ(p.y, k.out.y) << k.in.x << "," << k.in.y;
        SetCursorPos(k.in.x, k.in.y);
        GetCursorPos(&p);
        EXPECT_EQ(p.x, k.out.x);
        EXPECT_EQ(p.y, k.out.y);
    }
    // Freed: the pointer goes anywhere, and the whole screen is the rectangle.
    ClipCursor(nullptr);
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{500, 600}, 0);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 500);
    EXPECT_EQ(p.y, 600);
    GetClipCursor(&got);
    EXPECT_EQ(got.left, 0);
    EXPECT_EQ(got.right, GetSystemMetrics(SM_CXSCREEN));
    // Confining moves a pointer that is outside at once.
    ASSERT_TRUE(ClipCursor(&box));
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 299);
    EXPECT_EQ(p.y, 249);
    session.PumpUntilIdle();
}
