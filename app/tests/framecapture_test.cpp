// The main frame's options command and its screen capture: at once (Ctrl+Q) or once the
// pointer has rested (Ctrl+Shift+Q), the capture window over a copy of the screen, and the
// frame given back its show state at the end.
#include "app/tests/docfixture.h"

#include <gdiplus.h>

#include "app/dialogs/page/epdlgoptions.h"
#include "app/dialogs/page/epwndscreencaputer.h"
#include "base/ztime.h"
#include "document/core/essettings.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/frame/xmdiframewnd.h"

using doctest::DocFixture;

namespace
{
bool IsOptions(HWND dialog)
{
    WCHAR text[64] = {};
    ::GetWindowTextW(dialog, text, 64);
    return std::u16string(text) == PlatformDialogText(u"Options"); // in the interface language
}

class FrameCapture : public DocFixture
{
protected:
    void SetUp() override
    {
        kept = esSetting::m_Options;
        epMainFrame::m_dwCaptureStart = 0;
    }
    void TearDown() override
    {
        if (epWndScreenCaputer* window = CaptureWindow()) window->DestroyWindow();
        session.PumpUntilIdle();
        esSetting::m_Options = kept;
        epMainFrame::m_dwCaptureStart = 0;
    }
    // The capture window, which takes the focus when it starts; null when none is open.
    static epWndScreenCaputer* CaptureWindow()
    {
        return dynamic_cast<epWndScreenCaputer*>(CWnd::FromHandlePermanent(::GetFocus()));
    }
    void Command(UINT id)
    {
        frame->SendMessage(WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    BOOL Enabled(UINT id)
    {
        struct Probe : CCmdUI
        {
            BOOL enabled = TRUE;
            void Enable(BOOL on) override { enabled = on; }
        } probe;
        probe.m_nID = id;
        frame->OnCmdMsg(id, (int)CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.enabled;
    }
    tag_OPTIONS kept{};
};
} // namespace

// The options command runs the options dialog on the library's words: confirmed, a view mark
// cleared on the view page is the second word's; cancelled after edits on every page, the words
// and the frame's hover options are as they were. The backup switch and interval belong to the
// backup manager now and are left alone.
TEST_F(FrameCapture, TheOptionsDialogEditsTheWordsAndCancelPutsThemBack)
{
    esSetting::m_Options = {5345, 0x7C000F00, 300000};
    session.OnModal(IsOptions, [this](HWND) {
        HWND view = session.Page(IDD_OPTIONS_VIEW);
        ASSERT_NE(view, nullptr);
        ::CheckDlgButton(view, 5483, BST_UNCHECKED); // book marks
        session.Click(IDOK);
    });
    Command(934);
    EXPECT_EQ(esSetting::m_Options.Options1, 5345u);
    EXPECT_EQ(esSetting::m_Options.Options2, 0x5C000F00u);
    EXPECT_EQ(esSetting::m_Options.BackupTimeOffset, 300000u);

    const DWORD ui = xMDIFrameWnd::m_dwUIOption, tabDelay = xMDIFrameWnd::m_dwTabDelay;
    session.OnModal(IsOptions, [this](HWND) {
        ::CheckDlgButton(session.Page(IDD_OPTIONS_VIEW), 5479, BST_CHECKED);
        session.Tab(IDC_OPTIONS_TAB).Select(1);
        ::CheckDlgButton(session.Page(IDD_OPTIONS_INPUT), 5049, BST_CHECKED);
        session.Tab(IDC_OPTIONS_TAB).Select(2);
        ::CheckDlgButton(session.Page(IDD_OPTIONS_SHORTCUT), 5047, BST_CHECKED);
        session.Click(IDCANCEL);
    });
    Command(934);
    EXPECT_EQ(esSetting::m_Options.Options1, 5345u);
    EXPECT_EQ(esSetting::m_Options.Options2, 0x5C000F00u);
    EXPECT_EQ(xMDIFrameWnd::m_dwUIOption, ui);
    EXPECT_EQ(xMDIFrameWnd::m_dwTabDelay, tabDelay);
}

// Ctrl+Shift+Q waits while the pointer moves; once it has rested more than 1.5 s the capture
// window opens over the screen, and both capture commands are disabled only while it waits.
TEST_F(FrameCapture, TheDelayedCaptureStartsOnlyOnceThePointerHasRested)
{
    EXPECT_TRUE(Enabled(33384));
    Command(33385);
    const DWORD started = epMainFrame::m_dwCaptureStart;
    ASSERT_NE(started, 0u);
    EXPECT_FALSE(Enabled(33384));
    EXPECT_FALSE(Enabled(33385));
    EXPECT_EQ(epMainFrame::m_nCaptureRestore, ::IsZoomed(hwnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    Command(33385); // already waiting
    EXPECT_EQ(epMainFrame::m_dwCaptureStart, started);

    // A pointer that keeps moving never captures.
    for (int i = 0; i < 10; ++i)
    {
        session.MoveTo(hwnd, POINT{100 + 10 * i, 100});
        session.Advance(400);
    }
    EXPECT_EQ(CaptureWindow(), nullptr);
    EXPECT_GT(epMainFrame::m_dwCaptureStart, started);

    session.Advance(1400);
    EXPECT_EQ(CaptureWindow(), nullptr) << "1.5 s of rest are not over";
    session.Advance(400);
    epWndScreenCaputer* window = CaptureWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(epMainFrame::m_dwCaptureStart, 0u);
    EXPECT_TRUE(Enabled(33385));
    EXPECT_TRUE(::IsZoomed(window->GetSafeHwnd()));
    EXPECT_FALSE(window->GetStyle() & WS_CAPTION);
}

// A dragged region is cut from the screen copy at its size; Escape ends the capture and the
// frame takes the restore command.
TEST_F(FrameCapture, ARegionIsCutFromTheCopyAndTheEndRestoresTheFrame)
{
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    Command(33384);
    epWndScreenCaputer* window = CaptureWindow();
    ASSERT_NE(window, nullptr);
    HWND capture = window->GetSafeHwnd();
    session.Drag(capture, POINT{40, 30}, POINT{140, 80});
    EXPECT_EQ(window->GetSelection(), zRect(40, 30, 140, 80));
    std::unique_ptr<Gdiplus::Bitmap> picture(window->CutSelection());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 100u);
    EXPECT_EQ(picture->GetHeight(), 50u);

    // A double click inside the region takes it and ends the capture.
    session.DoubleClick(capture, POINT{60, 50});
    session.PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(capture));
    EXPECT_FALSE(::IsZoomed(hwnd)) << "restore command 0 leaves the frame";

    // The delayed capture restores the frame as it was when asked.
    ::ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    Command(33385);
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    session.Advance(1800);
    window = CaptureWindow();
    ASSERT_NE(window, nullptr);
    capture = window->GetSafeHwnd();
    session.Key(VK_ESCAPE);
    session.PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(capture));
    EXPECT_TRUE(::IsZoomed(hwnd));
}
