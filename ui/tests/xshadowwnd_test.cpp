// The shadowed popup: the strips it adds to its size, the shadow they show, taken from the
// screen beneath at each showing and read back from the window's pixels, and its modal loop's
// endings (a click outside, EndModal, WM_CLOSE, WM_QUIT).
#include <gtest/gtest.h>
#include <afxwin.h>

#include "platform/testing/uidriver.h"
#include "ui/controls/xshadowwnd.h"

namespace
{
// A plain top-level window of one colour that the shadow falls on.
class Backdrop : public CWnd
{
public:
    Backdrop(COLORREF colour, const RECT& where)
    {
        brush = ::CreateSolidBrush(colour);
        CreateEx(0, AfxRegisterWndClass(0, nullptr, brush), u"", WS_POPUP | WS_VISIBLE, where, nullptr, 0);
    }
    ~Backdrop() override
    {
        if (m_hWnd) DestroyWindow();
        ::DeleteObject(brush);
    }
    void Repaint(COLORREF colour)
    {
        HBRUSH old = brush;
        brush = ::CreateSolidBrush(colour);
        ::SetClassLongPtrW(m_hWnd, GCLP_HBRBACKGROUND, (LONG_PTR)brush);
        ::DeleteObject(old);
        RedrawWindow();
    }
    HBRUSH brush;
};

// Paints its body white, so that only the strips show the shadow.
class Shadowed : public xShadowWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
        {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(m_hWnd, &ps);
            RECT r;
            ::GetClientRect(m_hWnd, &r);
            HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
            ::FillRect(dc, &r, white);
            ::DeleteObject(white);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        return xShadowWnd::WindowProc(message, wParam, lParam);
    }
};

// Red, green and blue of a pixel.
int Red(DWORD argb) { return (int)((argb >> 16) & 0xFF); }
int Green(DWORD argb) { return (int)((argb >> 8) & 0xFF); }
int Blue(DWORD argb) { return (int)(argb & 0xFF); }
} // namespace

TEST(ShadowWnd, TheWindowGrowsByTheStripsAndKeepsTheAskedSizeAsItsClientArea)
{
    ui::Session session;
    Shadowed wnd;
    ASSERT_TRUE(wnd.Create(nullptr));
    EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(wnd.GetStyle() & WS_POPUP);
    EXPECT_FALSE(wnd.IsWindowVisible());
    wnd.MoveWindow(200, 150, 100, 50, TRUE);
    CRect window, client;
    wnd.GetWindowRect(&window);
    wnd.GetClientRect(&client);
    EXPECT_EQ(CRect(200, 150, 304, 204), window);
    EXPECT_EQ(100, client.Width());
    EXPECT_EQ(50, client.Height());
    // A move alone keeps the size.
    wnd.SetWindowPos(nullptr, 220, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    wnd.GetWindowRect(&window);
    EXPECT_EQ(CRect(220, 160, 324, 214), window);
    wnd.DestroyWindow();
}

TEST(ShadowWnd, TheStripsShowTheScreenBeneathDarkenedAndEachShowingCopiesItAnew)
{
    ui::Session session;
    Backdrop back(RGB(0, 200, 0), RECT{100, 100, 500, 400});
    session.PumpUntilIdle(); // the backdrop shows before the popup comes
    Shadowed wnd;
    ASSERT_TRUE(wnd.Create(nullptr));
    wnd.MoveWindow(150, 150, 100, 60, TRUE);
    wnd.ShowWindow(SW_SHOWNA);
    ui::Image shot = session.SurfaceSnapshot(wnd.GetSafeHwnd());
    ASSERT_EQ(104, shot.width());
    ASSERT_EQ(64, shot.height());
    EXPECT_EQ(0xFFFFFFFFu, shot.Pixel(50, 30) | 0xFF000000u) << "the body is the window's own";
    // Right and bottom strips: the green beneath, darker; never the red of a failed copy.
    for (POINT p : {POINT{101, 30}, POINT{50, 61}, POINT{103, 30}})
    {
        const DWORD px = shot.Pixel(p.x, p.y);
        EXPECT_EQ(0, Red(px)) << p.x << "," << p.y;
        EXPECT_EQ(0, Blue(px)) << p.x << "," << p.y;
        EXPECT_LT(Green(px), 200) << p.x << "," << p.y;
        EXPECT_GT(Green(px), 100) << p.x << "," << p.y;
    }
    // The strip's top, beside the body's first rows, is not darkened: the shadow starts lower.
    EXPECT_EQ(200, Green(shot.Pixel(101, 1)));
    ASSERT_NE(wnd.GetBackground(), nullptr);
    EXPECT_EQ(CRect(150, 150, 254, 214), CRect(wnd.GetCopyRect()));

    // Hidden, the backdrop turns blue; shown again, the strips follow it.
    wnd.ShowWindow(SW_HIDE);
    back.Repaint(RGB(0, 0, 200));
    session.PumpUntilIdle();
    wnd.ShowWindow(SW_SHOWNA);
    shot = session.SurfaceSnapshot(wnd.GetSafeHwnd());
    const DWORD px = shot.Pixel(50, 61);
    EXPECT_EQ(0, Green(px));
    EXPECT_LT(Blue(px), 200);
    EXPECT_GT(Blue(px), 100);

    // Moved while shown, it keeps the copy of its former place.
    wnd.SetWindowPos(nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    session.PumpUntilIdle();
    EXPECT_EQ(CRect(150, 150, 254, 214), CRect(wnd.GetCopyRect()));
    wnd.DestroyWindow();
}

namespace
{
// Takes the focus when its loop starts, as the popups built on it do.
class FocusedShadow : public Shadowed
{
public:
    BOOL OnInitWindow() override
    {
        MoveWindow(120, 120, 80, 40, FALSE);
        return allowLoop;
    }
    BOOL allowLoop = TRUE;
};

bool IsShadowed(HWND hwnd, HWND* seen)
{
    if (!dynamic_cast<xShadowWnd*>(CWnd::FromHandlePermanent(hwnd))) return false;
    *seen = hwnd;
    return true;
}
} // namespace

TEST(ShadowWnd, AClickOutsideTheModalWindowEndsItsLoopWithCancel)
{
    ui::Session session;
    Backdrop back(RGB(0, 0, 200), RECT{400, 300, 700, 500});
    session.PumpUntilIdle();
    FocusedShadow wnd;
    HWND seen = nullptr;
    bool wasModal = false;
    session.OnModal([&](HWND hwnd) { return IsShadowed(hwnd, &seen); },
                    [&](HWND hwnd) {
                        wasModal = wnd.IsInModalLoop() && ::IsWindowVisible(hwnd);
                        ::SetFocus(hwnd);
                        session.PumpUntilIdle();
                        session.Click(back.GetSafeHwnd(), POINT{50, 50});
                    });
    EXPECT_EQ(wnd.DoModal(nullptr), IDCANCEL);
    EXPECT_NE(seen, nullptr) << "the loop ran";
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(wnd.IsInModalLoop());
    EXPECT_EQ(wnd.GetSafeHwnd(), nullptr) << "destroyed when its loop ends";
}

TEST(ShadowWnd, TheModalLoopEndsWithTheResultGivenOrMinusOneAtQuit)
{
    ui::Session session;
    const struct
    {
        int how; // 0 EndModal(7), 1 WM_CLOSE, 2 WM_QUIT
        int result;
    } table[] = {{0, 7}, {1, IDCANCEL}, {2, -1}};
    for (const auto& row : table)
    {
        FocusedShadow wnd;
        HWND seen = nullptr;
        session.OnModal([&](HWND hwnd) { return IsShadowed(hwnd, &seen); },
                        [&](HWND hwnd) {
                            if (row.how == 0) wnd.EndModal(7);
                            if (row.how == 1) ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
                            if (row.how == 2) ::PostQuitMessage(3);
                        });
        EXPECT_EQ(wnd.DoModal(nullptr), row.result) << row.how;
        EXPECT_NE(seen, nullptr) << row.how;
        if (row.how == 2)
        {
            // The quit is posted again for the outer loop.
            MSG msg;
            ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
            EXPECT_EQ(msg.wParam, 3u);
        }
    }
    // A window whose set-up refuses runs no loop and answers IDCANCEL.
    FocusedShadow refused;
    refused.allowLoop = FALSE;
    EXPECT_EQ(refused.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(refused.GetSafeHwnd(), nullptr);
}
