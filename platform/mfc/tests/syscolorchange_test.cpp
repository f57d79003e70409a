// A change of the system colours inside the framework: the system tells the top-level windows,
// and each framework top-level window passes it on to every framework window below it, once.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "platform/testing/uidriver.h"
#include "platform/user/include/winsyscolorchange.h"

#include <map>

namespace
{

std::map<HWND, int> g_colourTold;

class ColourCounter : public CWnd
{
public:
    afx_msg LRESULT OnColours(WPARAM, LPARAM)
    {
        ++g_colourTold[m_hWnd];
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ColourCounter, CWnd)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnColours)
END_MESSAGE_MAP()

LRESULT CALLBACK PlainCounter(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SYSCOLORCHANGE) ++g_colourTold[hwnd];
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

TEST(SysColourChange, TheFrameworksTopLevelWindowsPassItToTheirOwnDescendantsOnce)
{
    ui::Session session;
    g_colourTold.clear();
    LPCWSTR cls = AfxRegisterWndClass(0);
    ColourCounter top, child, grandchild, popup;
    ASSERT_TRUE(top.CreateEx(0, cls, u"top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(child.CreateEx(0, cls, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), &top, 1));
    ASSERT_TRUE(grandchild.CreateEx(0, cls, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &child, 2));
    // An owned popup is a top-level window of its own: the system tells it, its owner does not.
    ASSERT_TRUE(popup.CreateEx(0, cls, u"popup", WS_POPUP | WS_VISIBLE, CRect(300, 0, 400, 50), &top, 0));
    WNDCLASSW wc{};
    wc.lpfnWndProc = &PlainCounter;
    wc.lpszClassName = u"PlainColourCounter";
    RegisterClassW(&wc);
    HWND plain = CreateWindowExW(0, u"PlainColourCounter", u"", WS_CHILD | WS_VISIBLE, 0, 60, 50, 20, top.GetSafeHwnd(),
                                 (HMENU)3, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    session.PumpUntilIdle();

    const INT element = COLOR_WINDOW;
    const COLORREF same = GetSysColor(COLOR_WINDOW);
    ASSERT_TRUE(SetSysColors(1, &element, &same));
    session.PumpUntilIdle();
    EXPECT_EQ(g_colourTold[top.GetSafeHwnd()], 1);
    EXPECT_EQ(g_colourTold[child.GetSafeHwnd()], 1);
    EXPECT_EQ(g_colourTold[grandchild.GetSafeHwnd()], 1);
    EXPECT_EQ(g_colourTold[popup.GetSafeHwnd()], 1);
    EXPECT_EQ(g_colourTold[plain], 0) << "a window the framework does not hold hears nothing from it";

    // A child told directly passes nothing on.
    g_colourTold.clear();
    child.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(g_colourTold[child.GetSafeHwnd()], 1);
    EXPECT_EQ(g_colourTold[grandchild.GetSafeHwnd()], 0);
    popup.DestroyWindow();
    top.DestroyWindow();
}
