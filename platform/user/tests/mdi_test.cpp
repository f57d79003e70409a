// The MDI client: children made through WM_MDICREATE, activation and its messages, cycling,
// maximised children, the next child after a close, and the keyboard's Ctrl+F6 / Ctrl+F4.
#include "platform/testing/uidriver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace
{

// One WM_MDIACTIVATE as a child received it: the window that got the message, then its wParam and
// lParam. A switch between two children therefore leaves two records with the same losing and
// gaining windows.
struct Activation
{
    HWND child, losing, gaining;
};
std::vector<Activation> g_activations;
std::vector<LPARAM> g_created;
std::vector<HWND> g_closed;

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_CREATE:
    {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // For an MDI child lpCreateParams points to the MDICREATESTRUCTW, not to the caller's
        // value, which sits one step further in its lParam. A window of this class must therefore
        // be created through the client.
        g_created.push_back(static_cast<MDICREATESTRUCTW*>(cs->lpCreateParams)->lParam);
        break;
    }
    case WM_MDIACTIVATE:
        g_activations.push_back({hwnd, (HWND)wParam, (HWND)lParam});
        break;
    case WM_CLOSE:
        g_closed.push_back(hwnd);
        // Returning here keeps DefMDIChildProcW from destroying the child, so g_closed records the
        // request and the window lives on.
        return 0;
    default:
        break;
    }
    // Recorded messages still go on to the default procedure, which does the MDI work for the
    // child.
    return DefMDIChildProcW(hwnd, msg, wParam, lParam);
}

// DefFrameProcW needs the client's handle with each message, and a plain window procedure can't
// reach the fixture, so SetUp leaves it here.
HWND g_client = nullptr;
LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProcW(hwnd, g_client, msg, wParam, lParam);
}

class Mdi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The records are globals and outlive a fixture, so entries from an earlier test would
        // upset the exact comparisons below.
        g_activations.clear();
        g_created.clear();
        g_closed.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ChildProc;
        wc.lpszClassName = u"MdiTestChild";
        RegisterClassW(&wc);
        wc.lpfnWndProc = &FrameProc;
        wc.lpszClassName = u"MdiTestFrame";
        RegisterClassW(&wc);
        m_frame = CreateWindowExW(0, u"MdiTestFrame", u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                                  nullptr, nullptr, nullptr, nullptr);
        // Children get control ids counting up from 0xFF00 in order of creation: the first is
        // 0xFF00, the second 0xFF01.
        CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
        g_client = m_client = CreateWindowExW(0, WC_MDICLIENTW, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                              0, 0, m_frame, nullptr, nullptr, &ccs);
        // A fatal failure in SetUp skips the test body, so no test runs without a client.
        ASSERT_TRUE(m_client);
        // The client was created with no size. This goes through FrameProc to DefFrameProcW, so
        // g_client must be set before it is sent.
        SendMessageW(m_frame, WM_SIZE, 0, 0);
    }
    // Sends WM_MDICREATE synchronously: by the time it returns, ChildProc has seen WM_CREATE and
    // appended data to g_created.
    HWND Make(LPARAM data, DWORD style = 0)
    {
        MDICREATESTRUCTW mcs{u"MdiTestChild", u"Child", nullptr, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, style, data};
        return (HWND)SendMessageW(m_client, WM_MDICREATE, 0, (LPARAM)&mcs);
    }
    // The message returns the active child and, when lParam isn't null, also writes whether that
    // child is maximised.
    HWND Active(BOOL* maximized = nullptr) { return (HWND)SendMessageW(m_client, WM_MDIGETACTIVE, 0, (LPARAM)maximized); }

    ui::Session m_session;
    HWND m_frame = nullptr;
    HWND m_client = nullptr;
};

} // namespace

TEST_F(Mdi, ChildrenAreMadeThroughTheClientAndTheNewestIsActive)
{
    HWND a = Make(11);
    HWND b = Make(22);
    ASSERT_TRUE(a && b);
    EXPECT_EQ((std::vector<LPARAM>{11, 22}), g_created);
    EXPECT_EQ(0xFF00, GetDlgCtrlID(a));
    EXPECT_EQ(0xFF01, GetDlgCtrlID(b));
    EXPECT_EQ(m_client, GetParent(a));
    EXPECT_TRUE(GetWindowLongW(a, GWL_EXSTYLE) & WS_EX_MDICHILD);
    EXPECT_EQ(b, Active());
    // b's arrival: a is told it loses, b that it gains (wParam the loser, lParam the gainer).
    ASSERT_GE(g_activations.size(), 3u);
    const Activation& lose = g_activations[g_activations.size() - 2];
    const Activation& gain = g_activations.back();
    EXPECT_EQ(a, lose.child);
    EXPECT_EQ(a, lose.losing);
    EXPECT_EQ(b, lose.gaining);
    EXPECT_EQ(b, gain.child);
    EXPECT_EQ(b, gain.gaining);
    EXPECT_EQ(b, GetFocus());
}

TEST_F(Mdi, NextVisitsEveryChildOnceAndPreviousGoesBack)
{
    HWND a = Make(1), b = Make(2), c = Make(3);
    // The newest child starts active, so the list opens with c; three steps then visit b and a and
    // wrap round to c.
    std::vector<HWND> seen{Active()};
    for (int i = 0; i < 3; i++)
    {
        SendMessageW(m_client, WM_MDINEXT, 0, 0);
        seen.push_back(Active());
    }
    EXPECT_EQ((std::vector<HWND>{c, b, a, c}), seen);
    // A nonzero lParam reverses the direction, so the step from c returns to a, the child visited
    // just before it.
    SendMessageW(m_client, WM_MDINEXT, 0, 1);
    EXPECT_EQ(a, Active());
}

TEST_F(Mdi, MaximisedChildrenStayMaximisedAndFillTheClient)
{
    HWND a = Make(1);
    SendMessageW(m_client, WM_MDIMAXIMIZE, (WPARAM)a, 0);
    BOOL maximized = FALSE;
    EXPECT_EQ(a, Active(&maximized));
    EXPECT_TRUE(maximized);
    // Made without any maximise style: b takes the state over from a, which was active and
    // maximised.
    HWND b = Make(2);
    EXPECT_EQ(b, Active(&maximized));
    EXPECT_TRUE(maximized);
    RECT client{}, child{};
    GetClientRect(m_client, &client);
    GetWindowRect(b, &child);
    // The client rectangle starts at zero, so its right and bottom are sizes; the child's
    // rectangle is in screen coordinates and needs the subtraction.
    EXPECT_EQ(client.right, child.right - child.left);
    EXPECT_EQ(client.bottom, child.bottom - child.top);
    EXPECT_FALSE(GetWindowLongW(a, GWL_STYLE) & WS_MAXIMIZE); // the one behind is restored
    // The client grows: the maximised child follows.
    MoveWindow(m_frame, 0, 0, 800, 600, TRUE);
    GetClientRect(m_client, &client);
    GetWindowRect(b, &child);
    EXPECT_EQ(client.right, child.right - child.left);
    SendMessageW(m_client, WM_MDIRESTORE, (WPARAM)b, 0);
    Active(&maximized);
    EXPECT_FALSE(maximized);
}

TEST_F(Mdi, DestroyingTheActiveChildActivatesTheOneActiveBeforeIt)
{
    HWND a = Make(1), b = Make(2), c = Make(3);
    // Creation leaves c active with b before it. Activating a and then c again makes a the
    // previous one, so the result differs from plain creation order.
    SendMessageW(m_client, WM_MDIACTIVATE, (WPARAM)a, 0);
    SendMessageW(m_client, WM_MDIACTIVATE, (WPARAM)c, 0);
    SendMessageW(m_client, WM_MDIDESTROY, (WPARAM)c, 0);
    EXPECT_FALSE(IsWindow(c));
    EXPECT_EQ(a, Active());
    // Destroyed directly this time, not through WM_MDIDESTROY; the client must choose a successor
    // either way.
    DestroyWindow(a);
    EXPECT_EQ(b, Active());
    DestroyWindow(b);
    // With no child left there is nothing to activate, and the query gives null.
    EXPECT_EQ(nullptr, Active());
}

TEST_F(Mdi, CtrlF6MovesToTheNextChildAndCtrlF4ClosesTheActiveOne)
{
    HWND a = Make(1), b = Make(2);
    // The message is filled in by hand and never queued; the Ctrl state comes from the session's
    // keyboard, not from the message.
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F6;
    EXPECT_FALSE(TranslateMDISysAccel(m_client, &msg)); // Ctrl is up
    m_session.KeyDown(VK_CONTROL);
    EXPECT_TRUE(TranslateMDISysAccel(m_client, &msg));
    EXPECT_EQ(a, Active());
    msg.wParam = VK_F4;
    EXPECT_TRUE(TranslateMDISysAccel(m_client, &msg));
    m_session.KeyUp(VK_CONTROL);
    // Ctrl+F6 had already moved from b to a, so a alone is asked to close. ChildProc swallows the
    // request, which leaves just this record of it.
    EXPECT_EQ((std::vector<HWND>{a}), g_closed);
    (void)b;
}
