// The main frame's non-client area: the frame's own thin border in the visual manager's colours
// while the caption band replaces the system caption, the system's frame when no band is shown,
// and no border at all in the presentation mode that covers the monitor.
#include "app/tests/appfixture.h"

#include "app/shell/epmainframe.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xvisualmanager.h"

using apptest::StartFixture;
using apptest::TestApp;

namespace
{
// Starts the whole program for each test and measures its main window in two independent ways:
// LeftInset reads the window geometry, LeftBorder reads a pixel of a snapshot. Both see a new mode
// only after the non-client area has been computed and painted again, so tests switch modes
// through Mode or send the frame change themselves before measuring.
class FrameBorder : public StartFixture
{
protected:
    FrameBorder()
    {
        EXPECT_TRUE(app.InitInstance());
        // Null when the main window is of another class; a constructor cannot end the test, so
        // each test asserts the frame before using it.
        frame = dynamic_cast<epMainFrame*>(app.m_pMainWnd);
        hwnd = frame ? frame->GetSafeHwnd() : nullptr;
    }
    ~FrameBorder() override
    {
        app.ExitInstance();
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    }
    // Enters a mode and has the non-client area computed and painted again.
    void Mode(eShowMode mode)
    {
        // The size and position stay the same, so without SWP_FRAMECHANGED no WM_NCCALCSIZE would
        // be sent and the old inset would remain.
        frame->SetShowMode(mode);
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        ::RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        session.PumpUntilIdle();
    }
    // The client area's left inset inside the window.
    int LeftInset() const
    {
        RECT window, client;
        ::GetWindowRect(hwnd, &window);
        ::GetClientRect(hwnd, &client);
        ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
        // With the window's left edge at 100 and the client area starting at screen x 104, the
        // inset is 4.
        return client.left - window.left;
    }
    // The colour of the window's left border halfway down, as 0xRRGGBB.
    DWORD LeftBorder()
    {
        ui::Image shot = session.Snapshot(hwnd);
        RECT window;
        ::GetWindowRect(hwnd, &window);
        // A snapshot of the client area alone would be narrower, and column 1 would then not be
        // the border.
        EXPECT_EQ(shot.width(), window.right - window.left) << "the picture holds the non-client area";
        return shot.Pixel(1, shot.height() / 2) & 0xFFFFFF;
    }
    // COLORREF keeps red in the low byte, the snapshot's pixels keep blue there: 0x563412 becomes
    // 0x123456.
    static DWORD Rgb(COLORREF c) { return (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c); }

    TestApp app;
    epMainFrame* frame = nullptr;
    HWND hwnd = nullptr;
};
} // namespace

TEST_F(FrameBorder, TheBandsModesDrawTheFramesOwnBorderAndTheOthersTheSystems)
{
    ASSERT_TRUE(frame);
    frame->ShowWindow(SW_SHOWNORMAL);
    xVisualManager* vm = xVisualManager::GetInstance();
    ASSERT_TRUE(vm);
    const int fx = ::GetSystemMetrics(SM_CXFRAME);
    // With a frame of 4 and a padding of 4, the band's modes must show an inset of 4 and the
    // system's frame one of 8.
    const int system = fx + ::GetSystemMetrics(SM_CXPADDEDBORDER);
    const DWORD own = Rgb(vm->IsWindowActive(frame) ? vm->clrWindowBorderActive : vm->clrWindowBorderInactive);
    struct Case
    {
        eShowMode mode;
        bool band;
    } cases[] = {{SHOWMODE_NORMAL, true}, {SHOWMODE_PREVIEW, true}, {SHOWMODE_FILEPANEL, false}};
    for (const Case& c : cases)
    {
        Mode(c.mode);
        ASSERT_EQ(!!frame->CaptionBandReplacesCaption(), c.band) << c.mode;
        EXPECT_EQ(LeftInset(), c.band ? fx : system) << c.mode;
        if (c.band)
            EXPECT_EQ(LeftBorder(), own) << c.mode;
        else
            EXPECT_NE(LeftBorder(), own) << "the system's frame stays, mode " << c.mode;
    }
    // The last case left the system's frame in place, so this checks the way back to the own
    // border.
    Mode(SHOWMODE_NORMAL);
    EXPECT_EQ(LeftBorder(), own);
}

TEST_F(FrameBorder, TheBorderShowsWhetherTheFrameIsActive)
{
    ASSERT_TRUE(frame);
    frame->ShowWindow(SW_SHOWNORMAL);
    Mode(SHOWMODE_NORMAL);
    xVisualManager* vm = xVisualManager::GetInstance();
    // With equal colours the checks below could not tell the two states apart.
    ASSERT_NE(vm->clrWindowBorderActive, vm->clrWindowBorderInactive);
    ::SendMessageW(hwnd, WM_NCACTIVATE, FALSE, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(LeftBorder(), Rgb(vm->clrWindowBorderInactive));
    ::SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(LeftBorder(), Rgb(vm->clrWindowBorderActive));
    // A hidden frame is left alone.
    frame->ShowWindow(SW_HIDE);
    ::SendMessageW(hwnd, WM_NCACTIVATE, FALSE, 0);
    frame->ShowWindow(SW_SHOWNORMAL);
    session.PumpUntilIdle();
    EXPECT_EQ(LeftBorder(), Rgb(vm->clrWindowBorderActive));
}

TEST_F(FrameBorder, ThePresentationThatCoversTheMonitorHasNoBorder)
{
    ASSERT_TRUE(frame);
    frame->ShowWindow(SW_SHOWNORMAL);
    xProfile().WriteInt(u"Settings", u"PlayOptions", 0x10);
    Mode(SHOWMODE_FULLSCREEN);
    ASSERT_TRUE(frame->GetFrameImpl()->IsFullScreen());
    RECT window, client;
    ::GetWindowRect(hwnd, &window);
    ::GetClientRect(hwnd, &client);
    // The client rectangle starts at 0, so its right edge is its width; equality leaves no room
    // for a border on either side.
    EXPECT_EQ(client.right, window.right - window.left);
    EXPECT_EQ(client.bottom, window.bottom - window.top);
    EXPECT_EQ(LeftInset(), 0);
    // Mode is not used here because it would set a show mode itself and hide whether the recovery
    // worked.
    frame->CheckRecoverShowMode();
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(LeftInset(), ::GetSystemMetrics(SM_CXFRAME)) << "the border is back";
}
