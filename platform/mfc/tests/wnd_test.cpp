// Windows and the application: subclassing, handle maps, pre-translation, the idle work of the
// message loop and of the UI driver.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <afxctrls.h>
#include "platform/mfc/src/mfc_internal.h"
#include "platform/testing/uidriver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Records every message its WindowProc sees.
class CRecorder : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_seen.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool Saw(UINT message) const { return std::find(m_seen.begin(), m_seen.end(), message) != m_seen.end(); }
    int Count(UINT message) const { return (int)std::count(m_seen.begin(), m_seen.end(), message); }
    std::vector<UINT> m_seen;
};

// Pre-translates by name into a shared log, stopping when told to.
class CTranslator : public CRecorder
{
public:
    CTranslator(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN) m_log.push_back(m_name);
        return m_stop;
    }
    std::vector<std::string>& m_log;
    const char* m_name;
    BOOL m_stop = FALSE;
};

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp(u"TestApp") {}
    BOOL OnIdle(LONG count) override
    {
        m_events.push_back("idle " + std::to_string(count));
        if (count == 1 && m_quitAtIdle) PostQuitMessage(3);
        return CWinApp::OnIdle(count);
    }
    std::vector<std::string> m_events;
    bool m_quitAtIdle = false;
};

class CPosted : public CWnd
{
public:
    explicit CPosted(CTestApp& app) : m_app(app) {}
    LRESULT OnPosted(WPARAM w, LPARAM)
    {
        m_app.m_events.push_back("message " + std::to_string(w));
        return 0;
    }
    CTestApp& m_app;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPosted, CWnd)
ON_MESSAGE(WM_APP + 1, OnPosted)
END_MESSAGE_MAP()

LPCWSTR PlainClass()
{
    static const ATOM atom = []
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &DefWindowProcW;
        wc.lpszClassName = u"MfcPlainWindow";
        return RegisterClassW(&wc);
    }();
    (void)atom;
    return u"MfcPlainWindow";
}

} // namespace

// A window made elsewhere and subclassed sees sent, posted, input and synthesised messages, and
// its old procedure still gets them (the text is set by the default procedure behind it).
TEST(Windows, ASubclassedWindowSeesEveryMessage)
{
    ui::Session session;
    HWND hwnd = CreateWindowExW(0, PlainClass(), u"plain", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwnd);
    session.PumpUntilIdle();
    SetFocus(hwnd);
    CRecorder w;
    ASSERT_TRUE(w.SubclassWindow(hwnd));
    EXPECT_FALSE(CRecorder().SubclassWindow(hwnd)); // one owner per window
    EXPECT_EQ(&w, CWnd::FromHandlePermanent(hwnd));

    w.SendMessage(WM_USER + 1);
    w.SetWindowText(u"sent");
    w.PostMessage(WM_USER + 2);
    session.Key('A');
    w.Invalidate(FALSE);
    w.SetTimer(9, 100);
    session.Advance(100);
    w.KillTimer(9);

    for (UINT msg : {(UINT)WM_USER + 1, (UINT)WM_SETTEXT, (UINT)WM_USER + 2, (UINT)WM_KEYDOWN, (UINT)WM_CHAR,
                     (UINT)WM_PAINT, (UINT)WM_TIMER})
        EXPECT_TRUE(w.Saw(msg)) << msg;
    CString text;
    w.GetWindowText(text);
    EXPECT_EQ(CString(u"sent"), text);

    // Unsubclassed, the window has its own procedure back and the object sees nothing more.
    EXPECT_EQ(hwnd, w.UnsubclassWindow());
    EXPECT_EQ((LONG_PTR)&DefWindowProcW, GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    w.m_seen.clear();
    SendMessageW(hwnd, WM_USER + 3, 0, 0);
    EXPECT_TRUE(w.m_seen.empty());
    DestroyWindow(hwnd);
}

// A window created through CWnd is attached before its first message and detached after its
// last; a temporary object for a foreign window lives until the idle time.
TEST(Windows, HandleMapsAttachAtCreationAndFreeTemporariesAtIdle)
{
    ui::Session session;
    CTestApp app;
    CRecorder w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, u"made", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_FALSE(w.m_seen.empty());
    EXPECT_EQ((UINT)WM_GETMINMAXINFO, w.m_seen.front());
    EXPECT_TRUE(w.Saw(WM_NCCREATE));
    EXPECT_TRUE(w.Saw(WM_CREATE));
    HWND hwnd = w.m_hWnd;
    EXPECT_EQ(&w, CWnd::FromHandle(hwnd));

    HWND foreign = CreateWindowExW(0, PlainClass(), u"foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr);
    CWnd* temp = CWnd::FromHandle(foreign);
    ASSERT_NE(nullptr, temp);
    EXPECT_EQ(foreign, temp->m_hWnd);
    EXPECT_EQ(temp, CWnd::FromHandle(foreign));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(foreign));
    EXPECT_EQ(1u, mfc_internal::State().temporary.size());
    session.PumpUntilIdle(); // runs the application's idle work
    EXPECT_TRUE(mfc_internal::State().temporary.empty());

    w.DestroyWindow();
    EXPECT_EQ(nullptr, w.m_hWnd);
    EXPECT_EQ((UINT)WM_NCDESTROY, w.m_seen.back());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
    DestroyWindow(foreign);
}

// A scroll bar nobody owns, as a splitter's shared bar, is reached through a CScrollBar object
// whose calls reach the bar; other windows stay plain CWnd objects.
TEST(Windows, AnUnownedScrollBarIsReachedAsAScrollBar)
{
    ui::Session session;
    CTestApp app;
    HWND parent = CreateWindowExW(0, PlainClass(), u"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND bar = CreateWindowExW(0, u"ScrollBar", nullptr, WS_CHILD | SBS_VERT, 0, 0, 16, 80, parent, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    CScrollBar* control = dynamic_cast<CScrollBar*>(CWnd::FromHandle(bar));
    ASSERT_NE(control, nullptr);
    control->SetScrollRange(0, 50, FALSE);
    control->SetScrollPos(20, FALSE);
    EXPECT_EQ(::GetScrollPos(bar, SB_CTL), 20);
    EXPECT_EQ(dynamic_cast<CScrollBar*>(CWnd::FromHandle(parent)), nullptr);
    session.PumpUntilIdle();
    DestroyWindow(parent);
}

// An edit nobody owns, as a tree's label editor, is reached through a CEdit object whose calls
// reach the edit.
TEST(Windows, AnUnownedEditIsReachedAsAnEdit)
{
    ui::Session session;
    CTestApp app;
    HWND parent = CreateWindowExW(0, PlainClass(), u"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND edit = CreateWindowExW(0, u"Edit", nullptr, WS_CHILD, 0, 0, 80, 20, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    CEdit* control = dynamic_cast<CEdit*>(CWnd::FromHandle(edit));
    ASSERT_NE(control, nullptr);
    control->SetWindowText(u"label");
    WCHAR text[16] = {};
    ::GetWindowTextW(edit, text, 16);
    EXPECT_EQ(std::u16string(text), u"label");
    EXPECT_EQ(dynamic_cast<CEdit*>(CWnd::FromHandle(parent)), nullptr);
    session.PumpUntilIdle();
    DestroyWindow(parent);
}

// A key in a grandchild is offered to the grandchild, the child and the frame, in that order;
// an answer of TRUE ends the walk and the message is not dispatched.
TEST(Windows, PreTranslationWalksUpToTheMainWindow)
{
    ui::Session session;
    CTestApp app;
    std::vector<std::string> log;
    CTranslator frame(log, "frame"), child(log, "child"), grandchild(log, "grandchild");
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300,
                               nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, u"child", WS_VISIBLE, CRect(0, 0, 200, 200), &frame, 1));
    ASSERT_TRUE(grandchild.Create(nullptr, u"grandchild", WS_VISIBLE, CRect(0, 0, 100, 100), &child, 2));
    app.m_pMainWnd = &frame;
    session.PumpUntilIdle();

    struct Case
    {
        BOOL childStops;
        std::vector<std::string> walk;
        int dispatched;
    } cases[] = {
        {FALSE, {"grandchild", "child", "frame"}, 1},
        {TRUE, {"grandchild", "child"}, 0},
    };
    for (const Case& c : cases)
    {
        session.PumpUntilIdle(); // the character the last key made
        child.m_stop = c.childStops;
        log.clear();
        grandchild.m_seen.clear();
        grandchild.PostMessage(WM_KEYDOWN, 'K', 1);
        ASSERT_TRUE(app.PumpMessage());
        EXPECT_EQ(c.walk, log);
        EXPECT_EQ(c.dispatched, grandchild.Count(WM_KEYDOWN));
    }
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

// Run: the posted messages are handled before the idle work starts at 0; the main window and
// each descendant with an object get one command-update message a pass.
TEST(Application, IdleWorkRunsAfterThePostedMessagesOncePerPass)
{
    ui::Session session;
    CTestApp app;
    CPosted main(app);
    CRecorder child, grandchild;
    HWND plain = nullptr;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                              nullptr));
    ASSERT_TRUE(child.Create(nullptr, u"child", WS_VISIBLE, CRect(0, 0, 200, 200), &main, 1));
    ASSERT_TRUE(grandchild.Create(nullptr, u"grandchild", WS_VISIBLE, CRect(0, 0, 100, 100), &child, 2));
    plain = CreateWindowExW(0, PlainClass(), u"plain", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, child.m_hWnd,
                            nullptr, nullptr, nullptr);
    session.PumpUntilIdle();
    app.m_pMainWnd = &main;
    app.m_events.clear();
    child.m_seen.clear();
    grandchild.m_seen.clear();

    for (int i = 1; i <= 3; i++)
        main.PostMessage(WM_APP + 1, i);
    app.m_quitAtIdle = true;
    EXPECT_EQ(3, app.Run());
    const std::vector<std::string> expected = {"message 1", "message 2", "message 3", "idle 0", "idle 1"};
    EXPECT_EQ(expected, app.m_events);
    EXPECT_EQ(1, child.Count(WM_IDLEUPDATECMDUI));
    EXPECT_EQ(1, grandchild.Count(WM_IDLEUPDATECMDUI));

    app.m_pMainWnd = nullptr;
    DestroyWindow(plain);
    main.DestroyWindow();
}

namespace
{
// A view that counts its idle updates in a count that outlives it (views delete themselves).
class CCountingView : public CView
{
public:
    explicit CCountingView(int& updates) : m_updates(updates) {}
    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_IDLEUPDATECMDUI) ++m_updates;
        return CView::WindowProc(message, wParam, lParam);
    }
    int& m_updates;
};
} // namespace

// A view in a top-level window of its own owned by a window inside the main one (a show over the
// whole screen, owned by its document's frame) gets the idle update as the main window's views
// do; a top-level view of another owner, a hidden one and an owned window that is no view get none.
TEST(Application, AViewInATopLevelWindowOwnedInsideTheMainWindowGetsTheIdleUpdate)
{
    ui::Session session;
    CTestApp app;
    CRecorder main, inner, other, popup;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                              nullptr));
    ASSERT_TRUE(inner.Create(nullptr, u"inner", WS_VISIBLE, CRect(0, 0, 200, 200), &main, 1));
    ASSERT_TRUE(other.CreateEx(0, nullptr, u"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 0, 300, 300, nullptr,
                               nullptr));
    const struct
    {
        const char* what;
        CWnd* owner;
        DWORD visible;
        int expected;
    } cases[] = {
        {"owned by a window inside the main one", &inner, WS_VISIBLE, 1},
        {"owned by the main window", &main, WS_VISIBLE, 1},
        {"owned by another top-level window", &other, WS_VISIBLE, 0},
        {"hidden", &inner, 0, 0},
    };
    std::vector<int> updates(std::size(cases), 0);
    std::vector<HWND> views;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        auto* view = new CCountingView(updates[i]);
        ASSERT_TRUE(view->CreateEx(0, nullptr, u"view", WS_POPUP | cases[i].visible, 0, 0, 50, 50,
                                   cases[i].owner->m_hWnd, nullptr));
        ::SetWindowLongPtrW(view->m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)cases[i].owner->m_hWnd);
        views.push_back(view->m_hWnd);
    }
    ASSERT_TRUE(popup.CreateEx(0, nullptr, u"popup", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, inner.m_hWnd, nullptr));
    session.PumpUntilIdle();
    app.m_pMainWnd = &main;
    popup.m_seen.clear();
    for (int& n : updates)
        n = 0;

    app.m_quitAtIdle = true;
    EXPECT_EQ(3, app.Run());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].expected, updates[i]) << cases[i].what;
    EXPECT_EQ(0, popup.Count(WM_IDLEUPDATECMDUI)) << "an owned window that is no view";

    app.m_pMainWnd = nullptr;
    for (HWND v : views)
        ::DestroyWindow(v);
    popup.DestroyWindow();
    other.DestroyWindow();
    main.DestroyWindow();
}

// Which messages restart the idle count: a move to the same point does not.
TEST(Application, OnlyNewInputRestartsTheIdleCount)
{
    CTestApp app;
    struct Case
    {
        UINT message;
        POINT pt;
        BOOL restarts;
    } cases[] = {
        {WM_MOUSEMOVE, {5, 5}, TRUE},  {WM_MOUSEMOVE, {5, 5}, FALSE}, {WM_MOUSEMOVE, {6, 5}, TRUE},
        {WM_PAINT, {6, 5}, FALSE},     {WM_SYSTIMER, {6, 5}, FALSE},  {WM_KEYDOWN, {6, 5}, TRUE},
        {WM_MOUSEMOVE, {6, 5}, FALSE},
    };
    for (const Case& c : cases)
    {
        MSG m{nullptr, c.message, 0, 0, 0, c.pt, 0};
        EXPECT_EQ(c.restarts, app.IsIdleMessage(&m)) << c.message << " at " << c.pt.x;
    }
}

// The driver's pump runs the application's idle work until it answers FALSE.
TEST(Application, TheDriverRunsTheIdleWorkToTheEnd)
{
    ui::Session session;
    CTestApp app;
    session.PumpUntilIdle();
    EXPECT_EQ((std::vector<std::string>{"idle 0", "idle 1"}), app.m_events);
}
