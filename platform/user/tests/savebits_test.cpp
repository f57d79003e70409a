// Windows of a CS_SAVEBITS class keep the screen under them from the moment they are shown:
// on the headless screen the windows below stacked over the desktop, never the window's own
// pixels or those of windows above it; dropped when the window is hidden, moved or destroyed.
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/user/include/user_backend.h"

#include <vector>

namespace
{
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 220);

// A class whose windows erase to one colour.
LPCWSTR ColourClass(LPCWSTR name, COLORREF colour, UINT style)
{
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = name;
    wc.hbrBackground = CreateSolidBrush(colour);
    RegisterClassW(&wc);
    return name;
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

class SavedBits : public spy::Fixture
{
protected:
    HWND Make(LPCWSTR cls, RECT r, bool show = true)
    {
        HWND w = CreateWindowExW(0, cls, nullptr, WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                 nullptr, nullptr, nullptr, nullptr);
        made.push_back(w);
        if (show)
        {
            ShowWindow(w, SW_SHOWNOACTIVATE);
            UpdateWindow(w);
        }
        return w;
    }
    LPCWSTR red = ColourClass(u"SaveBitsRed", kRed, 0);
    LPCWSTR green = ColourClass(u"SaveBitsGreen", kGreen, 0);
    LPCWSTR pop = ColourClass(u"SaveBitsPop", kBlue, CS_SAVEBITS);
    LPCWSTR plainPop = ColourClass(u"SaveBitsPlainPop", kBlue, 0);
};

TEST_F(SavedBits, APopUpKeepsTheWindowsBelowAsTheyWereWhenItWasShown)
{
    Make(red, {0, 0, 200, 200});
    Make(green, {100, 0, 300, 200});
    HWND popup = Make(pop, {60, 40, 160, 120});
    spy::Pump();
    const RECT under = {60, 40, 160, 120};
    HBITMAP bits = PlatformCopySavedBits(popup, &under);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(PixelOf(bits, 10, 10), kRed) << "left of the green window the red one shows";
    EXPECT_EQ(PixelOf(bits, 60, 10), kGreen) << "the green window lies above the red one";
    DeleteObject(bits);

    // A part of it, in screen coordinates; what lay outside the window is not known.
    const RECT part = {100, 50, 120, 60};
    bits = PlatformCopySavedBits(popup, &part);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(PixelOf(bits, 0, 0), kGreen);
    DeleteObject(bits);
    const RECT wider = {50, 40, 160, 120};
    EXPECT_EQ(PlatformCopySavedBits(popup, &wider), nullptr);

    // A window shown above it later is no part of what lies under it.
    Make(red, {0, 0, 300, 200});
    spy::Pump();
    bits = PlatformCopySavedBits(popup, &under);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(PixelOf(bits, 60, 10), kGreen);
    DeleteObject(bits);
}

TEST_F(SavedBits, OnlyASaveBitsClassKeepsThemAndOnlyWhileItStaysInPlace)
{
    Make(red, {0, 0, 300, 200});
    const RECT under = {20, 20, 80, 80};
    HWND plain = Make(plainPop, under);
    EXPECT_EQ(PlatformCopySavedBits(plain, &under), nullptr) << "a class without CS_SAVEBITS";

    HWND popup = Make(pop, under);
    HBITMAP bits = PlatformCopySavedBits(popup, &under);
    ASSERT_NE(bits, nullptr);
    DeleteObject(bits);
    SetWindowPos(popup, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(PlatformCopySavedBits(popup, &under), nullptr) << "moved: the old bits lie elsewhere";

    ShowWindow(popup, SW_HIDE);
    const RECT moved = {30, 20, 90, 80};
    EXPECT_EQ(PlatformCopySavedBits(popup, &moved), nullptr) << "hidden";
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    bits = PlatformCopySavedBits(popup, &moved);
    ASSERT_NE(bits, nullptr) << "shown again, taken again";
    EXPECT_EQ(PixelOf(bits, 5, 5), kBlue) << "the plain pop-up below it";
    EXPECT_EQ(PixelOf(bits, 55, 5), kRed) << "past the plain pop-up the red window";
    DeleteObject(bits);

    DestroyWindow(popup);
    EXPECT_EQ(PlatformCopySavedBits(popup, &moved), nullptr) << "destroyed";
    EXPECT_EQ(PlatformCopySavedBits(nullptr, &moved), nullptr);
    EXPECT_EQ(PlatformCopySavedBits(popup, nullptr), nullptr);
}
} // namespace
