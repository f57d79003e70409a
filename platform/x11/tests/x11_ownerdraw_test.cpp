// An owner-drawn combo box on a real X server: the window's procedure draws each item as a bar
// whose length tells the item, on the highlight colour when selected; the dropped list and the
// selection field are read back from the server's screen and saved for a person to look at.
// Runs under X11Server.SuitesUnderXvfb; elsewhere it skips.
#include "platform/testing/uidriver.h"
#include "platform/x11/include/x11_backend.h"
#include "testsupport/testsupport.h"

#include <windows.h>

// Before Xlib, whose None and Bool macros would meet gtest's names.
#include <gtest/gtest.h>

#include <cairo.h>

namespace
{

#define NEED_SERVER()                                                                                        \
    if (!getenv("VARNICA_XVFB") || !PlatformUseDisplay())                                                    \
    GTEST_SKIP() << "needs the private Xvfb of X11Server.SuitesUnderXvfb"

constexpr int kRow = 22;
constexpr COLORREF kGround = RGB(255, 255, 255);
constexpr COLORREF kHighlight = RGB(255, 200, 0);
constexpr COLORREF kBar = RGB(0, 0, 0);

// Item i is a bar 10 (i + 1) pixels long, 4 rows high, from 5 pixels in, centred in its row.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_MEASUREITEM)
    {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRow;
        return TRUE;
    }
    if (msg == WM_DRAWITEM)
    {
        auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        HBRUSH back = CreateSolidBrush((di->itemState & ODS_SELECTED) ? kHighlight : kGround);
        FillRect(di->hDC, &di->rcItem, back);
        DeleteObject(back);
        if ((int)di->itemID >= 0)
        {
            const int mid = (di->rcItem.top + di->rcItem.bottom) / 2;
            RECT bar{di->rcItem.left + 5, mid - 2, di->rcItem.left + 5 + 10 * ((int)di->itemID + 1), mid + 2};
            HBRUSH ink = CreateSolidBrush(kBar);
            FillRect(di->hDC, &bar, ink);
            DeleteObject(ink);
        }
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

DWORD Rgb(COLORREF c)
{
    return (DWORD)(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}

// The length of the bar on the row through y, counted from x = 5.
int BarLength(cairo_surface_t* s, int y)
{
    cairo_surface_flush(s);
    const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                       (size_t)y * cairo_image_surface_get_stride(s));
    int n = 0;
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
        n += (px[x] & 0xFFFFFF) == Rgb(kBar);
    return n;
}

DWORD At(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                             (size_t)y * cairo_image_surface_get_stride(s))[x] &
           0xFFFFFF;
}

// The window's client area as the server shows it; the caller owns the picture.
cairo_surface_t* ReadClient(HWND hwnd)
{
    RECT inner{};
    GetClientRect(hwnd, &inner);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return PlatformX11ReadScreen(RECT{origin.x, origin.y, origin.x + inner.right, origin.y + inner.bottom});
}

} // namespace

TEST(X11ServerOwnerDrawnCombo, TheServerShowsTheRowsAndTheFieldAsTheParentDrewThem)
{
    NEED_SERVER();
    ui::Session session;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &OwnerProc;
    wc.lpszClassName = u"X11OwnerDrawnCombo";
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassW(&wc); // fails harmlessly when the class is there from an earlier run
    HWND top = CreateWindowExW(0, wc.lpszClassName, u"Owner-drawn", WS_POPUP | WS_CAPTION, 60, 60, 260, 260, nullptr,
                               nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExW(0, WC_COMBOBOXW, u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                 CBS_HASSTRINGS, 10, 10, 200, 200, top, (HMENU)(INT_PTR)70, nullptr, nullptr);
    for (LPCWSTR s : {u"0", u"1", u"2", u"3", u"4"})
        SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)s);
    SendMessageW(combo, CB_SETCURSEL, 3, 0);
    ShowWindow(top, SW_SHOW);
    SetFocus(combo);
    session.PumpUntilIdle();
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    session.PumpUntilIdle();
    PlatformX11Sync();
    HWND list = session.Find(WC_COMBOLBOXW);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(IsWindowVisible(list));

    cairo_surface_t* shown = ReadClient(list);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(cairo_surface_write_to_png(shown, (testsupport::OutputDir() + "/ownerdraw-combo-x11.png").c_str()),
              CAIRO_STATUS_SUCCESS);
    for (int i = 0; i < 5; ++i)
    {
        const int mid = i * kRow + kRow / 2;
        EXPECT_EQ(BarLength(shown, mid), 10 * (i + 1)) << "row " << i;
        EXPECT_EQ(At(shown, 150, mid), Rgb(i == 3 ? kHighlight : kGround)) << "row " << i;
    }
    cairo_surface_destroy(shown);

    // Closed again with the focus on it: the field shows the selected item on the highlight.
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    session.PumpUntilIdle();
    PlatformX11Sync();
    RECT field{};
    GetClientRect(combo, &field);
    cairo_surface_t* box = ReadClient(combo);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BarLength(box, field.bottom / 2), 40);
    EXPECT_EQ(At(box, 100, field.bottom / 2), Rgb(kHighlight));
    cairo_surface_destroy(box);
    DestroyWindow(top);
}
