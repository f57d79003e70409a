// What a subclass of a standard button hears: the button sends itself its press and check
// changes, so a procedure put in front of it sees each one. Also a client DC answering
// CLR_INVALID beside its window, and a window-procedure hook of one thread.
#include "platform/testing/uidriver.h"
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <thread>
#include <vector>

namespace
{
struct Sent
{
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
};
std::vector<Sent>* g_sent = nullptr;
WNDPROC g_buttonProc = nullptr;

LRESULT CALLBACK Listening(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_sent && (msg == BM_SETSTATE || msg == BM_SETCHECK)) g_sent->push_back(Sent{hwnd, msg, wParam});
    return CallWindowProcW(g_buttonProc, hwnd, msg, wParam, lParam);
}

class ButtonSubclass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        spy::Answers().clear();
        parent = spy::Shown(100, 100, 400, 300);
        g_sent = &sent;
    }
    void TearDown() override
    {
        g_sent = nullptr;
        DestroyWindow(parent);
        spy::Answers().clear();
    }
    HWND Listened(DWORD style, int id, int y)
    {
        HWND b = CreateWindowExW(0, WC_BUTTONW, u"B", WS_CHILD | WS_VISIBLE | style, 10, y, 100, 20, parent,
                                 (HMENU)(INT_PTR)id, nullptr, nullptr);
        WNDPROC old = (WNDPROC)SetWindowLongPtrW(b, GWLP_WNDPROC, (LONG_PTR)&Listening);
        if (!g_buttonProc) g_buttonProc = old;
        EXPECT_EQ(old, g_buttonProc);
        session.PumpUntilIdle();
        return b;
    }
    std::vector<Sent> sent;
    HWND parent = nullptr;
    ui::Session session;
};
} // namespace

TEST_F(ButtonSubclass, AClickSendsThePressAndTheNewCheckThroughTheSubclass)
{
    struct Case
    {
        DWORD style;
        LRESULT checkBefore;
        WPARAM checkSent; // ~0: no BM_SETCHECK
    } cases[] = {
        {BS_PUSHBUTTON, 0, ~(WPARAM)0},
        {BS_CHECKBOX, 0, ~(WPARAM)0},
        {BS_AUTOCHECKBOX, BST_UNCHECKED, BST_CHECKED},
        {BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
        {BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE},
        {BS_AUTORADIOBUTTON, BST_UNCHECKED, BST_CHECKED},
    };
    int id = 10;
    for (const Case& c : cases)
    {
        HWND b = Listened(c.style | WS_GROUP, ++id, 10);
        SendMessageW(b, BM_SETCHECK, c.checkBefore, 0);
        sent.clear();
        session.Click(b, POINT{50, 10});
        session.PumpUntilIdle();
        std::vector<Sent> want = {{b, BM_SETSTATE, TRUE}, {b, BM_SETSTATE, FALSE}};
        if (c.checkSent != ~(WPARAM)0) want.push_back(Sent{b, BM_SETCHECK, c.checkSent});
        ASSERT_EQ(sent.size(), want.size()) << c.style;
        for (size_t i = 0; i < want.size(); ++i)
        {
            EXPECT_EQ(sent[i].msg, want[i].msg) << c.style << " " << i;
            EXPECT_EQ(sent[i].wParam, want[i].wParam) << c.style << " " << i;
        }
        EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
        DestroyWindow(b);
    }
}

TEST_F(ButtonSubclass, SpaceAndAChosenRadioButtonsNeighbourAreHeardToo)
{
    HWND first = Listened(BS_AUTORADIOBUTTON | WS_GROUP, 21, 10);
    HWND second = Listened(BS_AUTORADIOBUTTON, 22, 40);
    SendMessageW(first, BM_SETCHECK, BST_CHECKED, 0);
    SetFocus(second);
    sent.clear();
    session.Key(VK_SPACE);
    session.PumpUntilIdle();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].msg, (UINT)BM_SETSTATE);
    EXPECT_EQ(sent[1].msg, (UINT)BM_SETSTATE);
    EXPECT_EQ(sent[1].wParam, (WPARAM)FALSE);
    EXPECT_EQ(sent[2].hwnd, second);
    EXPECT_EQ(sent[2].wParam, (WPARAM)BST_CHECKED);
    EXPECT_EQ(sent[3].hwnd, first);
    EXPECT_EQ(sent[3].wParam, (WPARAM)BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(ClientDC, PixelsBesideTheWindowAreInvalid)
{
    ui::Session session;
    HWND parent = spy::Shown(100, 100, 300, 200);
    HWND child = CreateWindowExW(0, WC_STATICW, u"", WS_CHILD | WS_VISIBLE, 20, 20, 80, 30, parent, nullptr, nullptr,
                                 nullptr);
    session.PumpUntilIdle();
    HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    EXPECT_NE(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_NE(GetPixel(dc, 79, 29), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 81, 30), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 80, 0), CLR_INVALID);
    ReleaseDC(child, dc);
    DestroyWindow(parent);
}

namespace
{
std::vector<HWND>* g_created = nullptr;
HHOOK g_threadHook = nullptr;
LRESULT CALLBACK SeesCreation(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* c = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code >= 0 && g_created && c->message == WM_CREATE) g_created->push_back(c->hwnd);
    return CallNextHookEx(g_threadHook, code, wParam, lParam);
}
} // namespace

TEST(ThreadHook, AWindowProcedureHookOfOneThreadSeesOnlyItsWindowsCreated)
{
    ui::Session session;
    std::vector<HWND> created;
    g_created = &created;
    g_threadHook = SetWindowsHookExW(WH_CALLWNDPROC, &SeesCreation, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_threadHook, nullptr);
    HWND own = CreateWindowExW(0, WC_STATICW, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND other = nullptr;
    std::thread([&] {
        other = CreateWindowExW(0, WC_STATICW, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        DestroyWindow(other);
    }).join();
    EXPECT_TRUE(UnhookWindowsHookEx(g_threadHook));
    g_created = nullptr;
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0], own);
    DestroyWindow(own);
}
