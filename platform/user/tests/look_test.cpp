// The plain look the window layer draws itself: the caption bar with the window's text, and
// the marks of check boxes. Checked by the pixels of the window's own picture.
#include "platform/testing/uidriver.h"
#include "platform/user/include/winsyscmd.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace
{

DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c);
}

// The stretch of the caption bar for the text of a captioned window in window coordinates: below the
// top border, above the client area, left of the caption's buttons.
RECT CaptionBar(HWND hwnd)
{
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    int border = origin.x - window.left;
    RECT buttons[3];
    LONG_PTR hits[3];
    const int n = PlatformCaptionButtons((DWORD)GetWindowLongW(hwnd, GWL_STYLE), (DWORD)GetWindowLongW(hwnd, GWL_EXSTYLE),
                                         window.right - window.left, buttons, hits);
    return RECT{border, border, n ? buttons[n - 1].left : window.right - window.left - border, origin.y - window.top};
}

// A plain window class that paints nothing of its own on white.
LPCWSTR PlainClass()
{
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &DefWindowProcW;
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = u"LookPlain";
        RegisterClassW(&wc);
        registered = true;
    }
    return u"LookPlain";
}

// The caption bar's plain colour.
const DWORD kBar = 0xFF99B4D1u;

// Pixels the caption text inked on the bar (anything not of the bar's colour).
int TextPixels(const ui::Image& image, const RECT& bar, int left = -1)
{
    left = left < 0 ? bar.left : left;
    return (bar.right - left) * (bar.bottom - bar.top) - image.Count(kBar, left, bar.top, bar.right, bar.bottom);
}

TEST(Look, TheCaptionShowsTheWindowTextInTheCaptionFont)
{
    ui::Session session;
    HWND top = CreateWindowExW(0, PlainClass(), u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 320, 160, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    RECT bar = CaptionBar(top);
    ASSERT_GT(bar.bottom - bar.top, 10);
    ui::Image empty = session.Snapshot(top);
    EXPECT_EQ(TextPixels(empty, bar), 0) << "no text, no ink";

    // Setting the text draws it at once, at the left of the bar, within its height.
    SetWindowTextW(top, u"Lesson 1 - Fractions");
    ui::Image titled = session.Snapshot(top);
    titled.SavePng(testsupport::OutputDir() + "/caption_text.png");
    int ink = TextPixels(titled, bar);
    EXPECT_GT(ink, 60);
    EXPECT_EQ(TextPixels(titled, bar, bar.left + 200), 0) << "the text starts at the left";
    RECT client{};
    GetClientRect(top, &client);
    EXPECT_EQ(titled.Count(0xFFFFFFFFu, bar.left, bar.bottom, bar.left + client.right, bar.bottom + client.bottom),
              client.right * client.bottom)
        << "the client area stays blank";

    // It is the caption font's text: the same string drawn in that font inks as many pixels.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    testsupport::DibSurface probe(320, bar.bottom - bar.top);
    RECT all{0, 0, 320, bar.bottom - bar.top};
    HBRUSH white = (HBRUSH)GetStockObject(WHITE_BRUSH);
    FillRect(probe.dc(), &all, white);
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HGDIOBJ old = SelectObject(probe.dc(), font);
    SetBkMode(probe.dc(), TRANSPARENT);
    DrawTextW(probe.dc(), u"Lesson 1 - Fractions", -1, &all, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(probe.dc(), old);
    DeleteObject(font);
    int expected = 0;
    for (int y = 0; y < all.bottom; ++y)
        for (int x = 0; x < 320; ++x)
            expected += (probe.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_EQ(ink, expected);

    // A text too long for the bar stays on it, cut with an ellipsis.
    SetWindowTextW(top, u"A very long caption that cannot fit on the bar of a window this narrow at all");
    SetWindowPos(top, nullptr, 0, 0, 160, 160, SWP_NOMOVE | SWP_NOZORDER);
    bar = CaptionBar(top);
    ui::Image cut = session.Snapshot(top);
    EXPECT_GT(TextPixels(cut, bar), 0);
    EXPECT_EQ(TextPixels(cut, bar, bar.right - 4), 0);
    DestroyWindow(top);
}

// The mark inside the 13-pixel box of a check box: a tick for checked, greyed for the mixed
// state, nothing unchecked; a radio button keeps its dot.
TEST(Look, CheckBoxesShowATickNotABlock)
{
    ui::Session session;
    HWND parent = CreateWindowExW(0, PlainClass(), nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND box = CreateWindowExW(0, u"Button", u"", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, 10, 10, 100, 13, parent,
                               (HMENU)1, nullptr, nullptr);
    HWND radio = CreateWindowExW(0, u"Button", u"", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 40, 100, 13,
                                 parent, (HMENU)2, nullptr, nullptr);
    const DWORD ink = Argb(GetSysColor(COLOR_WINDOWTEXT)), grey = Argb(GetSysColor(COLOR_GRAYTEXT)),
                paper = Argb(GetSysColor(COLOR_WINDOW));
    struct
    {
        UINT check;
        DWORD colour;
        int marked;
    } rows[] = {{BST_UNCHECKED, ink, 0}, {BST_CHECKED, ink, 21}, {BST_INDETERMINATE, grey, 21}};
    for (const auto& row : rows)
    {
        SendMessageW(box, BM_SETCHECK, row.check, 0);
        ui::Image image = session.Snapshot(box);
        // Inside the box's frame, only the mark differs from the paper.
        EXPECT_EQ(image.Count(row.colour, 1, 1, 12, 12), row.marked) << row.check;
        EXPECT_EQ(image.Count(paper, 1, 1, 12, 12), 121 - row.marked) << row.check;
        if (row.marked)
        {
            // A tick, not a block: its corners are paper, its stroke runs down then up.
            EXPECT_EQ(image.Pixel(3, 3), paper);
            EXPECT_EQ(image.Pixel(9, 9), paper);
            EXPECT_EQ(image.Pixel(3, 6), row.colour);
            EXPECT_EQ(image.Pixel(5, 8), row.colour);
            EXPECT_EQ(image.Pixel(9, 4), row.colour);
            if (row.check == BST_CHECKED) image.SavePng(testsupport::OutputDir() + "/check_box.png");
        }
    }
    SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
    ui::Image dot = session.Snapshot(radio);
    EXPECT_EQ(dot.Count(ink, 3, 3, 10, 10), 49);
    DestroyWindow(parent);
}

} // namespace
