// The framework's process-wide tables exist once: classes registered by the library are found
// from the program's side, windows made on one side are known on the other, and both sides see
// the same application.
#include <gtest/gtest.h>
#include "ui/controls/xwinapp.h"
#include "ui/frame/xmdiframewnd.h"

// A class of the program's side, registered from the test executable.
class ProgramFrame : public xMDIFrameWnd
{
    DECLARE_DYNAMIC(ProgramFrame)
    // The test owns the frame (a frame of the program deletes itself with its window).
    void PostNcDestroy() override {}
};
IMPLEMENT_DYNAMIC(ProgramFrame, xMDIFrameWnd)

namespace
{
class ProgramApp : public xWinApp
{
};
} // namespace

TEST(OneCopy, TheRuntimeClassRegistryHandleMapAndApplicationAreShared)
{
    // Registered by the library, looked up from here, and the other way round.
    EXPECT_EQ(CRuntimeClass::FromName(u"xWinApp"), RUNTIME_CLASS(xWinApp));
    EXPECT_EQ(CRuntimeClass::FromName(u"xMDIFrameWnd"), RUNTIME_CLASS(xMDIFrameWnd));
    ASSERT_NE(CRuntimeClass::FromName(u"ProgramFrame"), nullptr);
    EXPECT_TRUE(CRuntimeClass::FromName(u"ProgramFrame")->IsDerivedFrom(RUNTIME_CLASS(xMDIFrameWnd)));

    ProgramApp app;
    EXPECT_EQ(AfxGetApp(), static_cast<CWinApp*>(&app));
    EXPECT_EQ(xWinApp::g_app, &app);

    // A window made here is found through the library's handle lookups.
    ProgramFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 80),
                               nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), u"child", WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    EXPECT_EQ(xMDIFrameWnd::GetMainFrame(&child), &frame);
    EXPECT_EQ(CWnd::FromHandlePermanent(frame.GetSafeHwnd()), &frame);
    app.m_pMainWnd = &frame;
    EXPECT_EQ(xMDIFrameWnd::GetMainFrame(nullptr), &frame);
    app.m_pMainWnd = nullptr;
    EXPECT_EQ(xMDIFrameWnd::GetMainFrame(nullptr), nullptr);
    child.DestroyWindow();
    frame.DestroyWindow();
}

TEST(OneCopy, TheFrameKeepsItsModalDialogsAsAStack)
{
    xMDIFrameWnd frame;
    CDialog* first = reinterpret_cast<CDialog*>(0x10);
    CDialog* second = reinterpret_cast<CDialog*>(0x20);
    EXPECT_EQ(frame.PushDialog(first), 1);
    EXPECT_EQ(frame.PushDialog(second), 1);
    EXPECT_EQ(frame.GetTopDialog(), second);
    frame.PopupDialog(second); // each dialog removes its own entry
    EXPECT_EQ(frame.GetTopDialog(), first);
    frame.PopupDialog(nullptr); // not on the stack: nothing goes
    EXPECT_EQ(frame.GetDialogCount(), 1);
    frame.PopupDialog(first);
    EXPECT_EQ(frame.GetDialogCount(), 0);
}
