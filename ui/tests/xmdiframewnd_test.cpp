// The main frame base through the UI driver: its window class, the placement kept in the
// registry, the show modes, idle command updates, the messages it answers itself, closing, the
// stack of modal dialogs, and the delay timer it carries.
#include <gtest/gtest.h>
#include <vector>
#include "base/zui.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xregistry.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/tests/paneldoubles.h"
#include "ui/tests/uifixture.h"

namespace
{
// One number for both the icon and the string. LoadFrame takes that single id, finds the title
// with it and keeps it as the help id.
constexpr UINT kFrameId = 930;
// The template's id, and also the key under which session.OnModal files its handlers.
constexpr int kDialog = 931;

// Low byte first, as resources are stored: 1 becomes 01 00.
void Put16(std::vector<BYTE>& b, int v)
{
    b.push_back((BYTE)v);
    b.push_back((BYTE)(v >> 8));
}
// Low byte first: 0x00FFFFFF becomes FF FF FF 00.
void Put32(std::vector<BYTE>& b, DWORD v)
{
    for (int i = 0; i < 4; ++i) b.push_back((BYTE)(v >> (8 * i)));
}

// A 2 x 2 icon of one bit a pixel, in the stored form.
const std::vector<BYTE>& Icon()
{
    // Built once and kept for the whole run, because the resource table holds a pointer to these
    // bytes after RegisterResources has returned.
    static const std::vector<BYTE> icon = []
    {
        std::vector<BYTE> b;
        Put32(b, 40);
        Put32(b, 2);
        // The height in an icon's header counts the colour rows and the mask rows together, so a
        // picture 2 high says 4.
        Put32(b, 4);
        Put16(b, 1);
        Put16(b, 1);
        // The remaining six fields of the 40-byte header, all zero: 12 + 4 + 24 = 40.
        for (int i = 0; i < 6; ++i) Put32(b, 0);
        Put32(b, 0x000000);
        Put32(b, 0xFFFFFF);
        // A row takes up four bytes however few pixels it has. The highest bit is the leftmost
        // pixel, so 0x80 sets the left one and 0x40 the right one.
        for (BYTE row : {0x80, 0x40}) b.insert(b.end(), {row, 0, 0, 0});
        // The mask, two rows of four bytes; zero bits make every pixel opaque.
        b.insert(b.end(), 8, 0);
        return b;
    }();
    return icon;
}

#include "ui/tests/xmdiframewnd_test.dlg.h"

// SetUp calls this before each test. The tables are static so that the pointers handed to the
// platform stay valid.
void RegisterResources()
{
    static const PlatformResource kResources[] = {
        {RT_ICON, MAKEINTRESOURCEW(kFrameId), Icon().data(), (DWORD)Icon().size()},
        {RT_DIALOG, MAKEINTRESOURCEW(kDialog), &kTemplate, sizeof kTemplate},
    };
    PlatformRegisterResources(nullptr, kResources, 2);
    // The part before the line break becomes the frame's title, "Studio".
    static const PlatformString kStrings[] = {{kFrameId, u"Studio\nDocument"}};
    PlatformRegisterStrings(nullptr, 0, kStrings, 1);
}

// A frame that outlives its window. The base class deletes itself when the window is gone; this
// override only sets a flag, so a Frame can live on the stack and be examined after DestroyWindow.
class Frame : public xMDIFrameWnd
{
public:
    // Creates the window directly, without LoadFrame. A stored placement is still applied during
    // creation, so rect is what remains when nothing usable is stored.
    BOOL Open(CRect rect = CRect(100, 100, 500, 400))
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0);
    }
    void PostNcDestroy() override { destroyed = true; }
    bool destroyed = false;
};

// Stands in for the application's question whether to save before closing: it counts the questions
// and gives the answer a test has set. FALSE refuses the close.
class App : public xWinApp
{
public:
    BOOL SaveModified(xMDIFrameWnd*) override
    {
        ++asked;
        return answer;
    }
    int asked = 0;
    BOOL answer = TRUE;
};

// Counts the idle updates it is given.
class IdlePanel : public uitest::RecordingPanel
{
public:
    LONG OnIdleUpdateCmdUI(UINT, LONG) override
    {
        ++updates;
        return 0;
    }
    // The call through which a hover delay reports that it has run out. The items are recorded as
    // addresses only, so a test can pass the address of any variable.
    void OnMouseover(void* item, POINT pt, int value) override
    {
        hovered.push_back(item);
        (void)pt;
        (void)value;
    }
    int updates = 0;
    std::vector<void*> hovered;
};

class FrameBase : public ::testing::Test
{
protected:
    void SetUp() override { RegisterResources(); }
    // Both calls clear state that does not belong to one frame, so that nothing of a finished test
    // is met by the next. They run while the fixture's session and app still exist.
    void TearDown() override
    {
        xKeyboardManager::CleanUp();
        CWnd::DeleteTempMap();
    }
    zRect StoredRect(const WCHAR* name)
    {
        xRegistry reg(FALSE, TRUE);
        // Starts at -1 on all sides, so a value that was never written can be told from a stored
        // rectangle of zeros.
        zRect r(-1, -1, -1, -1);
        if (reg.Open(xWinApp::GetRegSectionPath(u"WindowPlacement"))) reg.Read(name, r);
        return r;
    }
    int StoredInt(const WCHAR* name)
    {
        xRegistry reg(FALSE, TRUE);
        int v = -1;
        if (reg.Open(xWinApp::GetRegSectionPath(u"WindowPlacement"))) reg.Read(name, v);
        return v;
    }
    // Puts a placement in the registry as a former run would have left it. It must be called
    // before the frame is created, since creation is when it is read.
    void Store(const zRect& rect, int showCmd, const zRect& origin)
    {
        xRegistry reg(FALSE, TRUE);
        // The key object starts out read-only, so this has to come before the key is created and
        // written.
        reg.SetReadOnly(FALSE);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(reg.CreateKey(xWinApp::GetRegSectionPath(u"WindowPlacement")));
        reg.Write(u"MainWindowRect", rect);
        reg.Write(u"Flags", 0);
        reg.Write(u"ShowCmd", showCmd);
        reg.Write(u"MonitorLeftTop", origin);
    }
    zRect WindowRect(CWnd& wnd)
    {
        zRect r;
        wnd.GetWindowRect(&r);
        return r;
    }

    // Declared first, so the test's own user folders are in place before the session and the app
    // are built and are removed after them.
    uitest::UserFolders folders;
    ui::Session session;
    App app;
};
} // namespace

TEST_F(FrameBase, LoadingRegistersTheNamedClassAndTakesTheTitle)
{
    // On the heap, because the plain base class deletes itself with its window.
    auto* frame = new xMDIFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(kFrameId));
    WCHAR name[64] = {};
    ::GetClassNameW(frame->GetSafeHwnd(), name, 64);
    EXPECT_EQ(std::u16string(name), u"varnica_studio");
    EXPECT_EQ(std::u16string(frame->GetTitle()), u"Studio");
    EXPECT_EQ(frame->m_nIDHelp, kFrameId);
    ASSERT_NE(frame->GetClientWindow(), nullptr);
    EXPECT_FALSE(frame->GetClientWindow()->GetExStyle() & WS_EX_CLIENTEDGE);
    frame->DestroyWindow(); // deletes the frame

    // A second frame reuses the registered class.
    frame = new xMDIFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(kFrameId));
    frame->DestroyWindow();
}

TEST_F(FrameBase, ThePlacementIsWrittenOnCloseAndRestoredShiftedByTheWorkAreaOrigin)
{
    {
        Frame frame;
        ASSERT_TRUE(frame.Open());
        // Called directly, so the placement is written while the window still exists to compare
        // with.
        frame.OnPreCloseWindow();
        EXPECT_EQ(StoredRect(u"MainWindowRect"), WindowRect(frame));
        EXPECT_EQ(StoredInt(u"Flags"), 0);
        EXPECT_EQ(StoredInt(u"ShowCmd"), SW_SHOWNORMAL);
        EXPECT_EQ(StoredRect(u"MonitorLeftTop"), zRect(0, 0, 0, 0)); // one display
        frame.DestroyWindow();
    }
    // Saved on a monitor whose work area started at (-100, -50): moved onto this one's.
    Store(zRect(-50, 0, 250, 200), SW_SHOWMAXIMIZED, zRect(-100, -50, 0, 0));
    // An ordinary show command, which the stored one may replace.
    app.m_nCmdShow = SW_SHOW;
    Frame frame;
    // A creation rectangle unlike the stored one, so the result can only come from the registry.
    ASSERT_TRUE(frame.Open(CRect(0, 0, 10, 10)));
    // The old work area began at (-100, -50) and this one begins at (0, 0), so everything moves by
    // (100, 50): left -50 becomes 50, top 0 becomes 50, right 250 becomes 350 and bottom 200
    // becomes 250.
    EXPECT_EQ(WindowRect(frame), zRect(50, 50, 350, 250));
    EXPECT_EQ(app.m_nCmdShow, SW_SHOWMAXIMIZED);
    frame.DestroyWindow();
}

// The stored show command, and which of the application's own show commands it replaces.
TEST_F(FrameBase, TheStoredShowCommandReplacesOnlyOrdinaryShowCommands)
{
    // A stored minimised state never comes back as such; it turns into SW_SHOWNORMAL. When the
    // application's own command already asks for minimised or maximised, it wins over whatever is
    // stored.
    struct Case
    {
        int stored;
        int own;
        int expected;
    } cases[] = {
        {SW_SHOWMINIMIZED, SW_SHOW, SW_SHOWNORMAL},
        {SW_SHOWMAXIMIZED, SW_SHOWNORMAL, SW_SHOWMAXIMIZED},
        {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMINIMIZED},
        {SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED},
        {SW_SHOWMAXIMIZED, SW_MINIMIZE, SW_MINIMIZE},
        {SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE},
    };
    for (const Case& c : cases)
    {
        Store(zRect(10, 10, 300, 200), c.stored, zRect(0, 0, 0, 0));
        // Set again in each round, since opening a frame may have changed it in the round before.
        app.m_nCmdShow = c.own;
        Frame frame;
        ASSERT_TRUE(frame.Open());
        EXPECT_EQ(app.m_nCmdShow, c.expected) << c.stored << " " << c.own;
        frame.DestroyWindow();
    }
}

// Stored rectangles are outside input: damaged ones are ignored like missing ones.
TEST_F(FrameBase, ADamagedOrOffScreenStoredRectangleLeavesTheCreationRectangle)
{
    // In turn: right and bottom smaller than left and top, a side far too large, a side far too
    // small, and a well-formed rectangle that lies wholly outside the 1920 x 1080 screen.
    const zRect damaged[] = {zRect(300, 300, 100, 100), zRect(0, 0, 40000, 300), zRect(-40000, 0, 100, 100),
                             zRect(5000, 5000, 5300, 5200)};
    for (const zRect& r : damaged)
    {
        Store(r, SW_SHOWNORMAL, zRect(0, 0, 0, 0));
        Frame frame;
        ASSERT_TRUE(frame.Open(CRect(20, 30, 220, 230)));
        EXPECT_EQ(WindowRect(frame), zRect(20, 30, 220, 230));
        frame.DestroyWindow();
    }
}

TEST_F(FrameBase, ShowModesMaximiseCoverTheMonitorAndReturn)
{
    Frame frame;
    ASSERT_TRUE(frame.Open());
    zRect normal = WindowRect(frame);
    // With this value a presentation only maximises the window; with 0x10 further down it covers
    // the whole monitor without WS_MAXIMIZE. The option counts when the mode is entered, so it is
    // written before the switch.
    xProfile().WriteInt(u"Settings", u"PlayOptions", 0x3);
    EXPECT_FALSE(frame.SetShowMode(eShowNormal));
    // Gives the frame a mode other than the one it began with, so the later checks show that it
    // returns to the mode before the presentation and not simply to the first one.
    EXPECT_TRUE(frame.SetShowMode(eShowNormal2));
    EXPECT_TRUE(frame.SetShowMode(eShowPresentation));
    EXPECT_TRUE(frame.GetStyle() & WS_MAXIMIZE);
    EXPECT_FALSE(frame.GetFrameImpl()->IsFullScreen());
    // eShowRestore is a request and not a state: afterwards the frame reports the mode it went
    // back to.
    EXPECT_TRUE(frame.SetShowMode(eShowRestore));
    EXPECT_EQ(frame.GetShowMode(), eShowNormal2);
    EXPECT_FALSE(frame.GetStyle() & WS_MAXIMIZE);
    EXPECT_EQ(WindowRect(frame), normal);

    xProfile().WriteInt(u"Settings", u"PlayOptions", 0x10);
    EXPECT_TRUE(frame.SetShowMode(eShowPresentation));
    EXPECT_TRUE(frame.GetFrameImpl()->IsFullScreen());
    EXPECT_FALSE(frame.GetStyle() & WS_MAXIMIZE);
    EXPECT_EQ(WindowRect(frame), zRect(0, 0, 1920, 1080));
    frame.CheckRecoverShowMode();
    EXPECT_EQ(frame.GetShowMode(), eShowNormal2);
    EXPECT_FALSE(frame.GetFrameImpl()->IsFullScreen());
    EXPECT_EQ(WindowRect(frame), normal);

    EXPECT_TRUE(frame.SetShowMode(eShowMaximized));
    EXPECT_TRUE(frame.GetStyle() & WS_MAXIMIZE);
    frame.OnSetPreviewMode(TRUE, nullptr);
    EXPECT_EQ(frame.GetShowMode(), eShowPreview);
    frame.OnSetPreviewMode(FALSE, nullptr);
    // Preview was entered from eShowMaximized, yet ending it leads to eShowNormal2.
    EXPECT_EQ(frame.GetShowMode(), eShowNormal2);
    frame.DestroyWindow();
}

TEST_F(FrameBase, IdleUpdatesReachTheBarsOnlyAfterARefreshWasAsked)
{
    Frame frame;
    ASSERT_TRUE(frame.Open());
    auto* bar = new IdlePanel;
    bar->SetAsAutoDelete(TRUE); // the dock manager deletes it
    ASSERT_TRUE(frame.AddControlBar(bar, TRUE));
    // A bar that has already been added is refused, so it cannot be listed twice.
    EXPECT_FALSE(frame.AddControlBar(bar, TRUE));
    EXPECT_EQ(bar->GetDockSite(), &frame);
    // Drops a request that opening the frame or adding the bar may have left, so the first idle
    // message must find none.
    zUI::UpdateCommandUI(FALSE);
    frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar->updates, 0);
    zUI::UpdateCommandUI(TRUE);
    frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar->updates, 1);
    // The request was used up by the message before, so the count stays at 1: one refresh for each
    // request.
    frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar->updates, 1);
    // A command asks for the next refresh.
    frame.SendMessage(WM_COMMAND, 57600, 0);
    frame.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar->updates, 2);
    EXPECT_EQ(frame.SendMessage(0xAE, 1, 1), 0);
    frame.DestroyWindow();
}

TEST_F(FrameBase, ARefusedCloseBlocksTheNextCloseUntilAllowedAgain)
{
    // On the heap but not self-deleting, because Frame overrides PostNcDestroy; the test deletes
    // it at the end, after reading its flag.
    auto* frame = new Frame;
    ASSERT_TRUE(frame->Open());
    app.m_pMainWnd = frame;
    app.answer = FALSE;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.asked, 1);
    EXPECT_FALSE(frame->CanDestory());
    // The refusal is remembered, so this close ends before the application is asked again and
    // asked stays at 1.
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.asked, 1);
    ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd()));

    app.answer = TRUE;
    // Lifts the block. Without it the new answer would never be asked for.
    frame->SetCanClose(TRUE);
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.asked, 2);
    EXPECT_TRUE(frame->destroyed);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    delete frame;
}

TEST_F(FrameBase, ADialogIsPoppedByNameAndCancellingEndsNestedDialogsInnermostFirst)
{
    Frame frame;
    ASSERT_TRUE(frame.Open());
    // Made-up addresses: the stack only compares and returns these pointers, so they must be
    // popped again before anything is called on a real dialog.
    CDialog* first = reinterpret_cast<CDialog*>(0x10);
    CDialog* second = reinterpret_cast<CDialog*>(0x20);
    frame.PushDialog(first);
    frame.PushDialog(second);
    frame.PopupDialog(first); // the entry asked for, not the top one
    EXPECT_EQ(frame.GetTopDialog(), second);
    frame.PopupDialog(first); // no longer there: nothing happens
    EXPECT_EQ(frame.GetDialogCount(), 1);
    frame.PopupDialog(second);
    EXPECT_FALSE(frame.IsModalDlgOpened());
    // The stack is empty by now; a null entry and a cancel of all dialogs must both pass without
    // effect.
    frame.PopupDialog(nullptr);
    frame.CancelCloseAllDialogs();

    xDialog outer(kDialog, &frame), inner(kDialog, &frame);
    std::vector<int> ended;
    INT_PTR innerResult = 0;
    // The handler runs inside outer.DoModal(), so it is set up beforehand. It sets up the next
    // handler and opens the inner dialog, whose handler then cancels both from the deepest level.
    // Inner.DoModal() returns first and records 1; only then can the outer one return, and 2
    // follows.
    session.OnModal(kDialog,
                    [&](HWND)
                    {
                        session.OnModal(kDialog,
                                        [&](HWND)
                                        {
                                            EXPECT_EQ(frame.GetDialogCount(), 2);
                                            EXPECT_EQ(frame.GetTopDialog(), &inner);
                                            frame.CancelCloseAllDialogs();
                                            // The stack is emptied at once, before either DoModal
                                            // has returned.
                                            EXPECT_EQ(frame.GetDialogCount(), 0);
                                        });
                        innerResult = inner.DoModal();
                        ended.push_back(1);
                    });
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    ended.push_back(2);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
    // Fails if a handler that was set up never ran, which would mean that a dialog did not open.
    session.ExpectModalsDone();
    frame.DestroyWindow();
}

// ---------------------------------------------------------------- the delay timer

TEST_F(FrameBase, AClickRightAfterAFiredActionIsRefusedAndLaterAllowed)
{
    Frame frame;
    ASSERT_TRUE(frame.Open());
    IdlePanel panel;
    int item = 0;
    xDelayCallback* delay = frame.GetDelayCallback();
    // Due after 100 ms: nothing has happened at 60, and the action has run by 120. The item it ran
    // for is then the forbidden one.
    delay->Startup(&panel, &item, xDelayCallback::kHover, POINT{1, 2}, 0, 100);
    session.Advance(60);
    EXPECT_TRUE(panel.hovered.empty());
    session.Advance(60);
    ASSERT_EQ(panel.hovered.size(), 1u);
    EXPECT_EQ(delay->GetForbidden(), &item);
    session.Advance(30); // 50 ms or so after the action
    EXPECT_FALSE(delay->IsClickable());
    // By now some 150 ms have passed since the action, and clicks are accepted again. Asking twice
    // shows that the answer does not use anything up.
    session.Advance(100);
    EXPECT_TRUE(delay->IsClickable());
    EXPECT_TRUE(delay->IsClickable());
    frame.DestroyWindow();
}

TEST_F(FrameBase, AHoverWhoseCursorMovedNeverFiresAndADelayOfZeroFiresAtOnce)
{
    Frame frame;
    ASSERT_TRUE(frame.Open());
    IdlePanel panel;
    int a = 0, b = 0;
    xDelayCallback* delay = frame.GetDelayCallback();
    // Parks the cursor outside the frame at a known place before the delay starts.
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{700, 700}, 0);
    session.PumpUntilIdle();
    delay->Startup(&panel, &a, xDelayCallback::kHover, POINT{0, 0}, 0, 100);
    // Two pixels are enough to call the hover off. The point passed to Startup is not what is
    // compared, since it is (0, 0) here.
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{702, 700}, 0);
    session.Advance(300);
    EXPECT_TRUE(panel.hovered.empty());

    // With a delay of 0 the panel is called inside Startup; no time is advanced before the check.
    delay->Startup(&panel, &a, xDelayCallback::kHover, POINT{0, 0}, 0, 0);
    ASSERT_EQ(panel.hovered.size(), 1u);
    EXPECT_EQ(delay->GetForbidden(), &a);
    delay->Startup(&panel, &a, xDelayCallback::kHover, POINT{0, 0}, 0, 0); // forbidden: ignored
    EXPECT_EQ(panel.hovered.size(), 1u);
    // Hitting the forbidden item again keeps it forbidden. Only a hit on another item, as with b
    // below, lifts the ban, and then a can fire a second time.
    delay->OnObjHit(&a);
    EXPECT_EQ(delay->GetForbidden(), &a);
    delay->OnObjHit(&b);
    EXPECT_EQ(delay->GetForbidden(), nullptr);
    delay->Startup(&panel, &a, xDelayCallback::kHover, POINT{0, 0}, 0, 0);
    EXPECT_EQ(panel.hovered.size(), 2u);

    // Without a panel a pending action is cancelled.
    delay->Startup(&panel, &b, xDelayCallback::kHover, POINT{0, 0}, 0, 50);
    delay->Startup(nullptr, nullptr, 0, POINT{0, 0}, 0, 0);
    session.Advance(100);
    EXPECT_EQ(panel.hovered.size(), 2u);
    frame.DestroyWindow();
}
