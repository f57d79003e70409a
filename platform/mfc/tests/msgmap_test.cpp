// Message maps and command routing: table order, ranges, base maps, reflected notifications,
// command-UI updates, and handlers of the wrong type refused by the compiler.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "platform/testing/uidriver.h"

#include <string>
#include <vector>

namespace
{

// Handlers append a short text to the shared g_calls, so a test reads from it which handlers ran
// and in what order. The routing tests call OnCmdMsg and DoUpdate on plain targets, with no
// window. The notification and colour tests open a ui::Session, create real windows and send them
// messages synchronously. The log outlives each test, so it has to be cleared before every step
// whose calls are compared.
std::vector<std::string> g_calls;

// Id 500 is mapped only here and 600 here and in the derived class, so one shows the fall back to
// the base map and the other the derived entry winning.
class CBaseTarget : public CCmdTarget
{
public:
    void OnBase500() { g_calls.push_back("base 500"); }
    void OnBase600() { g_calls.push_back("base 600"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
ON_COMMAND(500, OnBase500)
ON_COMMAND(600, OnBase600)
END_MESSAGE_MAP()

class CRouted : public CBaseTarget
{
public:
    void OnSingle() { g_calls.push_back("single"); }
    void OnRange(UINT id) { g_calls.push_back("range " + std::to_string(id)); }
    // The range 1500 to 1693 stands before the single entry for 1637, so 1637 logs "second range
    // 1637" and OnLate stays silent.
    void OnSecondRange(UINT id) { g_calls.push_back("second range " + std::to_string(id)); }
    void OnLate() { g_calls.push_back("late"); }
    void OnDerived600() { g_calls.push_back("derived 600"); }
    BOOL OnEx(UINT id)
    {
        g_calls.push_back("ex " + std::to_string(id));
        return m_exAnswer;
    }
    void OnUpdate100(CCmdUI* ui) { ui->Enable(FALSE); }
    // The body is empty because DoUpdate only needs to find that a command handler for 200 exists.
    void OnCmd200() {}
    BOOL m_exAnswer = TRUE;
    DECLARE_MESSAGE_MAP()
};
// The order of entries is itself under test: 34809 stands ahead of the range that contains it,
// 1637 behind its range. Sorting the table would change the expected calls.
BEGIN_MESSAGE_MAP(CRouted, CBaseTarget)
ON_COMMAND(34809, OnSingle)
ON_COMMAND_RANGE(34799, 34825, OnRange)
ON_COMMAND_RANGE(1500, 1693, OnSecondRange)
ON_COMMAND(1637, OnLate)
ON_COMMAND(600, OnDerived600)
ON_COMMAND_EX(700, OnEx)
ON_UPDATE_COMMAND_UI(100, OnUpdate100)
ON_COMMAND(200, OnCmd200)
END_MESSAGE_MAP()

std::vector<std::string> Route(CCmdTarget& t, UINT id)
{
    // Clearing first makes the result this one command's calls; an id without an entry gives an
    // empty vector.
    g_calls.clear();
    t.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    return g_calls;
}

// A handler with the wrong parameters for its message does not compile.
class CWrongSize : public CWnd
{
public:
    void OnSize(int) {}
};
// A cast that does not fit makes the concept false instead of stopping the build, which lets a
// static_assert demand the failure.
template <typename T>
concept SizeHandlerFits = requires
{
    static_cast<AFX_PMSGW_uii_W>(&T::OnSize);
};
static_assert(!SizeHandlerFits<CWrongSize>);
class CRightSize : public CWnd
{
public:
    void OnSize(UINT, int, int) {}
};
// The fitting signature must pass too; otherwise a concept that is false for every type would
// satisfy the check above.
static_assert(SizeHandlerFits<CRightSize>);
template <typename T>
concept CommandHandlerFits = requires
{
    static_cast<AFX_PMSG_v>(&T::OnRange);
};
static_assert(!CommandHandlerFits<CRouted>); // a range handler takes the id

} // namespace

// First match in table order wins; the base map answers only what the derived one does not.
TEST(MessageMaps, TableOrderRangesAndBaseMaps)
{
    CRouted t;
    // Both ends of a range belong to it: 34799 and 1693 are answered, while 34826, one past 34825,
    // calls nothing.
    struct Case
    {
        UINT id;
        std::vector<std::string> calls;
    } cases[] = {
        {34809, {"single"}},           {34810, {"range 34810"}},
        {34799, {"range 34799"}},      {1637, {"second range 1637"}},
        {1693, {"second range 1693"}}, {600, {"derived 600"}},
        {500, {"base 500"}},           {34826, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.calls, Route(t, c.id)) << c.id;

    // The _EX form's answer is the routing's.
    EXPECT_TRUE(t.OnCmdMsg(700, CN_COMMAND, nullptr, nullptr));
    t.m_exAnswer = FALSE;
    EXPECT_FALSE(t.OnCmdMsg(700, CN_COMMAND, nullptr, nullptr));

    // Asking for the handler does not call it.
    g_calls.clear();
    // With an info structure passed, routing fills in the target instead of calling. The entry for
    // 500 comes from the base map, yet the target is the object asked.
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    EXPECT_TRUE(t.OnCmdMsg(500, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(&t, info.pTarget);
    EXPECT_TRUE(g_calls.empty());
}

// DoUpdate: an update handler's state stands; without one, a command handler enables and no
// handler disables, unless disabling was not asked for.
TEST(CommandUpdates, DoUpdateTable)
{
    CRouted t;
    struct Case
    {
        UINT id;
        BOOL disableIfNoHandler;
        BOOL enabledAfter;
        BOOL changed;
    } cases[] = {
        {100, TRUE, FALSE, TRUE}, // the update handler disabled it
        {200, TRUE, TRUE, TRUE},  // command handler only
        {300, TRUE, FALSE, TRUE}, // neither
        {300, FALSE, 2, FALSE},   // neither, not asked to disable: unchanged
    };
    for (const Case& c : cases)
    {
        CCmdUI ui;
        ui.m_nID = c.id;
        // Starting from 2 separates "left alone" from "set to TRUE or FALSE": the last row expects
        // the 2 to survive.
        ui.m_bEnabled = 2; // not a state Enable sets
        ui.DoUpdate(&t, c.disableIfNoHandler);
        EXPECT_EQ(c.enabledAfter, ui.m_bEnabled) << c.id;
        EXPECT_EQ(c.changed, ui.m_bEnableChanged) << c.id;
        EXPECT_EQ(nullptr, ui.m_pMenu);
    }
}

namespace
{

// The id is known only at run time, so the map takes this variable through ON_REGISTERED_MESSAGE.
UINT g_registered = RegisterWindowMessageW(u"MapsTestMessage");
const UINT kCode = 0xFFF0; // a notification code

class CNotifyChild : public CWnd
{
public:
    // The result is left unwritten, so when the answer is TRUE the sender gets 0.
    BOOL OnReflectEx(NMHDR*, LRESULT*)
    {
        g_calls.push_back("child ex");
        return m_answer;
    }
    BOOL m_answer = FALSE;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNotifyChild, CWnd)
ON_NOTIFY_REFLECT_EX(kCode, OnReflectEx)
END_MESSAGE_MAP()

class CPlainReflectChild : public CWnd
{
public:
    void OnReflect(NMHDR*, LRESULT* result)
    {
        g_calls.push_back("child plain");
        *result = 5;
    }
    void OnClickedReflect() { g_calls.push_back("child clicked"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPlainReflectChild, CWnd)
ON_NOTIFY_REFLECT(kCode, OnReflect)
ON_CONTROL_REFLECT(BN_CLICKED, OnClickedReflect)
END_MESSAGE_MAP()

class CNotifyParent : public CWnd
{
public:
    void OnChildNotifyCode(NMHDR* header, LRESULT* result)
    {
        g_calls.push_back("parent " + std::to_string(header->idFrom));
        *result = 9;
    }
    void OnChildClicked() { g_calls.push_back("parent clicked"); }
    // Each of these two handlers computes from one parameter, so the reply shows that it arrived
    // and that the result went back: 7 gives 8, and 21 gives 42 below.
    LRESULT OnRegistered(WPARAM w, LPARAM) { return (LRESULT)w + 1; }
    LRESULT OnPrivate(WPARAM, LPARAM l) { return l * 2; }
    DECLARE_MESSAGE_MAP()
};
// The parent has entries for the plain child's notification and click as well, so their absence
// from the log means the child kept them, not that nobody was listening.
BEGIN_MESSAGE_MAP(CNotifyParent, CWnd)
ON_NOTIFY(kCode, 1, OnChildNotifyCode)
ON_NOTIFY(kCode, 2, OnChildNotifyCode)
ON_BN_CLICKED(2, OnChildClicked)
ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
ON_MESSAGE(WM_APP + 7, OnPrivate)
END_MESSAGE_MAP()

} // namespace

TEST(MessageMaps, ChildNotificationsReachTheChildFirst)
{
    ui::Session session;
    CNotifyParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    CNotifyChild exChild;
    CPlainReflectChild plainChild;
    ASSERT_TRUE(exChild.Create(nullptr, u"ex", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));
    ASSERT_TRUE(plainChild.Create(nullptr, u"plain", WS_VISIBLE, CRect(10, 0, 20, 10), &parent, 2));

    struct Case
    {
        CWnd* child;
        BOOL exAnswer;
        std::vector<std::string> calls;
        LRESULT result;
    } cases[] = {
        {&exChild, FALSE, {"child ex", "parent 1"}, 9}, // _EX answering FALSE passes it on
        {&exChild, TRUE, {"child ex"}, 0},
        {&plainChild, FALSE, {"child plain"}, 5}, // plain reflection keeps it
    };
    for (const Case& c : cases)
    {
        exChild.m_answer = c.exAnswer;
        g_calls.clear();
        // The header carries the child's window and id as a control's own notification would; the
        // id, 1 or 2, also selects the parent's entry.
        NMHDR header{c.child->m_hWnd, (UINT_PTR)c.child->GetDlgCtrlID(), kCode};
        LRESULT result = parent.SendMessage(WM_NOTIFY, header.idFrom, (LPARAM)&header);
        EXPECT_EQ(c.calls, g_calls);
        EXPECT_EQ(c.result, result);
    }

    g_calls.clear();
    // The low word is the control id, the high word the notification code, and lParam the child's
    // window.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), (LPARAM)plainChild.m_hWnd);
    EXPECT_EQ(std::vector<std::string>{"child clicked"}, g_calls);

    EXPECT_EQ(8, parent.SendMessage(g_registered, 7, 0));
    EXPECT_EQ(42, parent.SendMessage(WM_APP + 7, 0, 21));
    // The child windows go with the parent while all three C++ objects still exist.
    parent.DestroyWindow();
}

namespace
{
// Handlers whose arguments come from a device context and a child window.
class CColorWnd : public CWnd
{
public:
    HDC seenDC = nullptr;
    HWND seenChild = nullptr;
    // CTLCOLOR_MSGBOX is 0, so starting from zero would let the first row pass without the handler
    // running; 99 is no kind at all.
    UINT seenKind = 99;
    UINT seenHit = 0;
    HBRUSH brush = (HBRUSH)::GetStockObject(WHITE_BRUSH);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc)
    {
        seenDC = dc->GetSafeHdc();
        // Any nonzero value means erased; 7 rather than TRUE shows that the handler's own value
        // reaches the sender.
        return 7;
    }
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT nCtlColor)
    {
        seenDC = dc->GetSafeHdc();
        seenChild = control ? control->GetSafeHwnd() : nullptr;
        seenKind = nCtlColor;
        return brush;
    }
    afx_msg void OnNcLButtonDblClk(UINT hitTest, CPoint) { seenHit = hitTest; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CColorWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_NCLBUTTONDBLCLK()
END_MESSAGE_MAP()
} // namespace

// Every WM_CTLCOLOR... message reaches the one colour handler with its kind; the context stays
// the sender's.
TEST(MessageMaps, ColourAndEraseHandlersGetTheContextAndTheKind)
{
    ui::Session session;
    CColorWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"colours", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // Created through the API, the edit window has no CWnd of its own, so the handler gets a
    // temporary one.
    HWND child = CreateWindowExW(0, u"Edit", u"", WS_CHILD, 0, 0, 10, 10, wnd.GetSafeHwnd(), nullptr, nullptr,
                                 nullptr);
    HDC dc = GetDC(wnd.GetSafeHwnd());
    struct Row
    {
        UINT message;
        UINT kind;
    } rows[] = {{WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX}, {WM_CTLCOLOREDIT, CTLCOLOR_EDIT},
                {WM_CTLCOLORBTN, CTLCOLOR_BTN}, {WM_CTLCOLORSTATIC, CTLCOLOR_STATIC}};
    for (const Row& row : rows)
    {
        LRESULT result = wnd.SendMessage(row.message, (WPARAM)dc, (LPARAM)child);
        EXPECT_EQ((HBRUSH)result, wnd.brush);
        EXPECT_EQ(wnd.seenKind, row.kind);
        EXPECT_EQ(wnd.seenChild, child);
        EXPECT_EQ(wnd.seenDC, dc);
    }
    // The loop left this same context here, so without the reset the erase check would pass even
    // if the handler never ran.
    wnd.seenDC = nullptr;
    EXPECT_EQ(wnd.SendMessage(WM_ERASEBKGND, (WPARAM)dc), 7);
    EXPECT_EQ(wnd.seenDC, dc);
    ReleaseDC(wnd.GetSafeHwnd(), dc);
    wnd.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_EQ(wnd.seenHit, (UINT)HTCAPTION);
    wnd.DestroyWindow();
    CWnd::DeleteTempMap(); // the child's temporary object, made for the handler
}
