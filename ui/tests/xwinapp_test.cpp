// The application base: the numbered log file, the bars' registry path and closing frames.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include "ui/controls/xwinapp.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/tests/uifixture.h"

namespace
{
class TestApp : public xWinApp
{
public:
    int closedDocuments = 0;
    void CloseAllDocuments(BOOL) override { ++closedDocuments; }
};

// The tests own their frames (a frame of the program deletes itself with its window).
class Frame : public xMDIFrameWnd
{
public:
    void PostNcDestroy() override {}
    int preClose = 0;
    void OnPreCloseWindow() override { ++preClose; }
    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0);
    }
};

// Resets the log's line counter between tests by reading the file only through the writer.
class LogTest : public ::testing::Test
{
protected:
    uitest::UserFolders folders;
    std::string Log() const { return uitest::ReadFile(folders.EState() + "/logfile.txt"); }
};

bool QuitPosted()
{
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}
} // namespace

// The writer keeps its counter for the process, so one test walks a whole run.
TEST_F(LogTest, ARunReplacesTheOldFileNumbersItsLinesAndSkipsTooLongOnes)
{
    mkdir(folders.EState().c_str(), 0700);
    // A directory where the file should be: the first open fails and no number is used.
    ASSERT_EQ(mkdir((folders.EState() + "/logfile.txt").c_str(), 0700), 0);
    xWinApp::WriteLogFile("lost");
    rmdir((folders.EState() + "/logfile.txt").c_str());
    {
        FILE* f = fopen((folders.EState() + "/logfile.txt").c_str(), "wb");
        fputs("left by the previous run\r\n", f);
        fclose(f);
    }

    xWinApp::WriteLogFile("abc");
    EXPECT_EQ(Log(), std::string("\x30\x31\x3A\x20\x61\x62\x63\x20\x0D\x0A"));
    struct stat st;
    ASSERT_EQ(stat((folders.EState() + "/logfile.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    xWinApp::WriteLogFile("def");
    EXPECT_EQ(Log(), "01: abc \r\n02: def \r\n");

    xWinApp::WriteLogFile(std::string(1020, 'x').c_str()); // line 03 would pass 1023 bytes
    EXPECT_EQ(Log(), "01: abc \r\n02: def \r\n");
    for (int i = 4; i <= 100; ++i)
        xWinApp::WriteLogFile("n");
    std::string log = Log();
    EXPECT_EQ(log.find("03: "), std::string::npos);
    EXPECT_NE(log.find("\r\n04: n \r\n"), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - 9), "100: n \r\n");
}

TEST(AppBase, RegistrySectionPathEndsInTheSectionAndTheOptionalSub)
{
    TestApp app;
    app.SetRegistryKey(u"Tessaly");
    const std::u16string profile = app.m_pszProfileName ? app.m_pszProfileName : u"";
    const std::u16string base = u"Software\\Tessaly\\" + profile + u"\\Workspace\\";
    EXPECT_EQ(std::u16string(xWinApp::GetRegSectionPath(nullptr)), base);
    EXPECT_EQ(std::u16string(xWinApp::GetRegSectionPath(u"")), base);
    EXPECT_EQ(std::u16string(xWinApp::GetRegSectionPath(u"Bar1")), base + u"Bar1\\");
    EXPECT_EQ(xWinApp::g_app, &app);
    EXPECT_EQ(AfxGetApp(), static_cast<CWinApp*>(&app));
}

TEST(AppBase, ClosingTheLastFrameQuitsOnlyWhenOleLetsTheApplicationGo)
{
    TestApp app;
    // Each row: whether an OLE client holds the application; then what closing the last frame does.
    struct Row
    {
        bool held;
        bool quits;
    } rows[] = {{false, true}, {true, false}};
    for (const Row& row : rows)
    {
        Frame* frame = new Frame;
        ASSERT_TRUE(frame->Open());
        app.m_pMainWnd = frame;
        AfxOleSetUserCtrl(TRUE);
        if (row.held) AfxOleLockApp();
        int closed = app.closedDocuments;
        HWND hwnd = frame->GetSafeHwnd();
        app.CloseFrame(frame);
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(frame->preClose, 1);
        EXPECT_EQ(app.closedDocuments, closed + 1);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_EQ(QuitPosted(), row.quits) << row.held;
        EXPECT_EQ(AfxOleGetUserCtrl(), row.held ? FALSE : TRUE);
        if (row.held) AfxOleUnlockApp();
        delete frame;
    }
}

TEST(AppBase, AFrameWhoseWindowIsGoneOrNullIsLeftAlone)
{
    TestApp app;
    Frame frame;
    ASSERT_TRUE(frame.Open());
    frame.DestroyWindow();
    app.CloseFrame(&frame);
    app.CloseFrame(nullptr);
    EXPECT_EQ(frame.preClose, 0);
    EXPECT_EQ(app.closedDocuments, 0);
    EXPECT_FALSE(QuitPosted());
}

TEST(AppBase, TheFramePreparesBeforeItsWindowGoes)
{
    TestApp app;
    struct Checked : Frame
    {
        bool windowAlive = false;
        void OnPreCloseWindow() override { windowAlive = IsWindow(GetSafeHwnd()) != FALSE; }
    } frame;
    ASSERT_TRUE(frame.Open());
    Frame other; // still open: the application goes on
    ASSERT_TRUE(other.Open());
    app.m_pMainWnd = &other;
    app.CloseFrame(&frame);
    EXPECT_TRUE(frame.windowAlive);
    EXPECT_FALSE(QuitPosted());
    other.DestroyWindow();
    app.m_pMainWnd = nullptr;
}
