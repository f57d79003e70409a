// The main frame's options command and its screen capture: at once (Ctrl+Q) or once the
// pointer has rested (Ctrl+Shift+Q), the capture window over a copy of the screen, and the
// frame given back its show state at the end.
#include "app/tests/docfixture.h"

#include <gdiplus.h>

#include "app/dialogs/page/epdlgoptions.h"
#include "app/dialogs/page/epwndscreencaputer.h"
#include "app/view/epdocview.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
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

// A dragged region (a move beyond 10 pixels starts it) is what a double click hands over; the
// end gives the frame back its show state, and the delayed capture restores the frame as it
// was when asked.
TEST_F(FrameCapture, ADraggedRegionIsHandedOverAndTheEndRestoresTheFrame)
{
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    Command(33384);
    epWndScreenCaputer* window = CaptureWindow();
    ASSERT_NE(window, nullptr);
    HWND capture = window->GetSafeHwnd();
    CRect client;
    window->GetClientRect(&client);
    EXPECT_EQ(window->GetSelection(), zRect(client.left, client.top, client.right, client.bottom))
        << "the whole screen is marked at the start";
    session.Drag(capture, POINT{40, 30}, POINT{140, 80});
    EXPECT_EQ(window->GetSelection(), zRect(40, 30, 140, 80));
    session.DoubleClick(capture, POINT{60, 50});
    session.PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(capture));
    EXPECT_EQ(::GetCapture(), nullptr) << "the pointer is free again";
    EXPECT_FALSE(::IsZoomed(hwnd)) << "restore command 0 leaves the frame";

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

namespace
{
// A capture window over a copy of the screen, handing its pictures to `taken`.
class CaptureWindowTest : public FrameCapture
{
protected:
    void SetUp() override
    {
        FrameCapture::SetUp();
        Open();
    }
    void Open()
    {
        window = new epWndScreenCaputer;
        ASSERT_TRUE(window->Create(frame, WS_POPUP, CRect(0, 0, 0, 0)));
        window->ShowWindow(SW_SHOWMAXIMIZED);
        capture = window->GetSafeHwnd();
        window->Start(frame, CaptureScreenBitmap(), 0,
                      [this](Gdiplus::Bitmap* picture) { taken.emplace_back(picture); });
        session.PumpUntilIdle();
    }
    void TearDown() override
    {
        if (::IsWindow(capture)) ::DestroyWindow(capture);
        FrameCapture::TearDown();
    }
    void Send(UINT message, int x, int y, WPARAM keys = MK_LBUTTON)
    {
        ::SendMessageW(capture, message, keys, MAKELPARAM(x, y));
    }
    void DragTo(int fromX, int fromY, int toX, int toY)
    {
        Send(WM_LBUTTONDOWN, fromX, fromY);
        Send(WM_MOUSEMOVE, toX, toY);
        Send(WM_LBUTTONUP, toX, toY, 0);
    }
    epWndScreenCaputer* window = nullptr;
    HWND capture = nullptr;
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> taken;
};
} // namespace

// The edge test compares one coordinate within zPixel(4), left, top, right, bottom in turn.
TEST_F(CaptureWindowTest, TheEdgeUnderAPointIsFoundByOneCoordinate)
{
    DragTo(100, 100, 300, 200);
    ASSERT_EQ(window->GetSelection(), zRect(100, 100, 300, 200));
    const int t = zPixel(4);
    const struct
    {
        int x, y, edge;
    } cases[] = {{100, 150, 0}, {100 + t - 1, 150, 0}, {100 + t, 150, -1}, {102, 900, 0}, {200, 101, 1},
                 {900, 100, 1}, {299, 150, 2},         {200, 198, 3},      {200, 150, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(window->HitTestEdge(c.x, c.y), c.edge) << c.x << "," << c.y;
    EXPECT_EQ(window->CursorFor(100, 150), IDC_SIZEWE);
    EXPECT_EQ(window->CursorFor(200, 100), IDC_SIZENS);
    EXPECT_EQ(window->CursorFor(200, 150), IDC_ARROW);
}

// A press away from the edges that moves 10 pixels starts nothing, 11 a new rectangle from
// the press; a press 2 pixels inside the left edge moves only that edge.
TEST_F(CaptureWindowTest, TenPixelsStartNothingElevenANewRectangleAndAnEdgeMoves)
{
    const zRect whole = window->GetSelection();
    Send(WM_LBUTTONDOWN, 500, 400);
    Send(WM_MOUSEMOVE, 510, 410);
    EXPECT_EQ(window->GetDragMode(), epWndScreenCaputer::kDragIdle);
    EXPECT_EQ(window->GetSelection(), whole);
    Send(WM_MOUSEMOVE, 511, 400);
    EXPECT_EQ(window->GetDragMode(), epWndScreenCaputer::kDragNew);
    EXPECT_EQ(window->GetSelection(), zRect(500, 400, 511, 400));
    EXPECT_EQ(::GetCapture(), capture);
    Send(WM_MOUSEMOVE, 700, 600);
    Send(WM_LBUTTONUP, 700, 600, 0);
    EXPECT_EQ(window->GetSelection(), zRect(500, 400, 700, 600));
    EXPECT_EQ(::GetCapture(), nullptr);

    Send(WM_LBUTTONDOWN, 502, 450);
    EXPECT_EQ(window->GetDragMode(), epWndScreenCaputer::kDragLeft);
    Send(WM_MOUSEMOVE, 450, 460);
    Send(WM_LBUTTONUP, 450, 460, 0);
    EXPECT_EQ(window->GetSelection(), zRect(450, 400, 700, 600)) << "only the left edge moved";
}

// A drag from the lower right to the upper left is handed over as the normal rectangle, as a
// 32-bit ARGB picture; a double click before any drag hands over the whole screen.
TEST_F(CaptureWindowTest, AReversedDragIsNormalisedAndADoubleClickAtOnceTakesAll)
{
    DragTo(300, 250, 100, 150);
    EXPECT_EQ(window->GetSelection(), zRect(300, 250, 100, 150)) << "stored as dragged";
    Send(WM_LBUTTONDBLCLK, 200, 200);
    session.PumpUntilIdle();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]->GetWidth(), 200u);
    EXPECT_EQ(taken[0]->GetHeight(), 100u);
    EXPECT_EQ(taken[0]->GetPixelFormat(), Gdiplus::PixelFormat32bppARGB);
    EXPECT_FALSE(::IsWindow(capture));

    Open();
    Send(WM_LBUTTONDBLCLK, 200, 200, 0);
    session.PumpUntilIdle();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ((int)taken[1]->GetWidth(), ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ((int)taken[1]->GetHeight(), ::GetSystemMetrics(SM_CYSCREEN));
}

// A right click, Escape and the focus going elsewhere each end the capture with nothing
// handed over and the pointer capture released, even in the middle of a drag; the frame
// comes back to the front.
TEST_F(CaptureWindowTest, RightClickEscapeAndFocusLossEndWithNothing)
{
    for (int way = 0; way < 3; ++way)
    {
        if (way) Open();
        Send(WM_LBUTTONDOWN, 500, 400);
        Send(WM_MOUSEMOVE, 600, 500);
        ASSERT_EQ(::GetCapture(), capture);
        if (way == 0)
            Send(WM_RBUTTONUP, 600, 500, 0);
        else if (way == 1)
            session.Key(VK_ESCAPE);
        else
            ::SetFocus(hwnd);
        session.PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(capture)) << way;
        EXPECT_EQ(::GetCapture(), nullptr) << way;
        EXPECT_EQ(::GetForegroundWindow(), hwnd) << way;
    }
    EXPECT_TRUE(taken.empty());
}

// The picture a capture hands the main frame goes into the active editor at its caret, one
// undo step.
TEST_F(FrameCapture, TheCapturedPictureGoesIntoTheActiveEditor)
{
    epDocView* view = NewProgramEditor();
    ASSERT_NE(view, nullptr);
    esPageList* pages = view->GetAgent()->GetPageList();
    ASSERT_NE(pages, nullptr);
    esUnRecoder* before = pages->GetUndoObj()->GetCurActiveRec();
    Command(33384);
    epWndScreenCaputer* window = CaptureWindow();
    ASSERT_NE(window, nullptr);
    session.Drag(window->GetSafeHwnd(), POINT{40, 30}, POINT{140, 80});
    session.DoubleClick(window->GetSafeHwnd(), POINT{60, 50});
    session.PumpUntilIdle();
    EXPECT_NE(pages->GetUndoObj()->GetCurActiveRec(), before) << "the picture went in as one step";
}
