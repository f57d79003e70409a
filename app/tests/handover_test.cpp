// The single-instance hand-over: the command-line record's bytes, the second start that hands
// its command line to a running main window, and the running frame's answers to what arrives.
#include "app/tests/appfixture.h"
#include "app/tests/editeddoc.h"

#include "app/shell/ephandover.h"
#include "app/shell/epmainframe.h"
#include "base/zmemory.h"
#include "base/ztime.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

using apptest::StartFixture;
using apptest::TestApp;

namespace
{
std::vector<BYTE> Record(const CCommandLineInfo& info)
{
    zBuffer out;
    epApp::SerializeCommandLine(info, out);
    return std::vector<BYTE>(out.buffer(), out.buffer() + out.length());
}

} // namespace

TEST(HandOverRecord, StoresTheFourNumbersThenTheFiveStringsInTheArchiveForm)
{
    CCommandLineInfo info;
    info.m_bRunEmbedded = FALSE;
    info.m_bRunAutomated = TRUE;
    info.m_bRegisterPerUser = FALSE;
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    info.m_strFileName = u"a.qrd";
    const std::vector<BYTE> expected = {
        0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,       // embedded, automated, per user, FileOpen
        0xFF, 0xFE, 0xFF, 5, 'a', 0, '.', 0, 'q', 0, 'r', 0, 'd', 0, // the file name in UTF-16
        0xFF, 0xFE, 0xFF, 0, 0xFF, 0xFE, 0xFF, 0, 0xFF, 0xFE, 0xFF, 0, 0xFF, 0xFE, 0xFF, 0, // four empty
    };
    EXPECT_EQ(Record(info), expected);
}

TEST(HandOverRecord, RoundTripsEveryFieldAndALongNameTakesTheWordLength)
{
    CCommandLineInfo info;
    info.m_bRunEmbedded = TRUE;
    info.m_bRegisterPerUser = TRUE;
    info.m_nShellCommand = CCommandLineInfo::AppUnregister;
    info.m_strFileName = CString(std::u16string(300, u'文').c_str());
    info.m_strPrinterName = u"printer";
    info.m_strDriverName = u"driver";
    info.m_strPortName = u"port";
    info.m_strRestartIdentifier = u"restart";
    const std::vector<BYTE> bytes = Record(info);
    // 300 units: the byte 0xFF, then the 16-bit length.
    const BYTE longForm[] = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};
    ASSERT_GT(bytes.size(), 22u);
    EXPECT_EQ(std::memcmp(bytes.data() + 16, longForm, sizeof longForm), 0);

    CCommandLineInfo back;
    ASSERT_TRUE(ReadCommandLine(bytes.data(), (DWORD)bytes.size(), back));
    EXPECT_TRUE(back.m_bRunEmbedded);
    EXPECT_FALSE(back.m_bRunAutomated);
    EXPECT_TRUE(back.m_bRegisterPerUser);
    EXPECT_EQ(back.m_nShellCommand, CCommandLineInfo::AppUnregister);
    EXPECT_EQ(back.m_strFileName, info.m_strFileName);
    EXPECT_EQ(back.m_strPrinterName, info.m_strPrinterName);
    EXPECT_EQ(back.m_strDriverName, info.m_strDriverName);
    EXPECT_EQ(back.m_strPortName, info.m_strPortName);
    EXPECT_EQ(back.m_strRestartIdentifier, info.m_strRestartIdentifier);
}

TEST(HandOverRecord, TheReaderTakesNarrowStringsAndRefusesEveryTruncation)
{
    // A record whose file name is stored in the narrow form: a length, then ANSI bytes.
    std::vector<BYTE> narrow = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 3, 'x', '.', 'b'};
    for (int i = 0; i < 4; ++i)
        narrow.push_back(0);
    CCommandLineInfo info;
    ASSERT_TRUE(ReadCommandLine(narrow.data(), (DWORD)narrow.size(), info));
    EXPECT_EQ(info.m_strFileName, CString(u"x.b"));
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);

    CCommandLineInfo full;
    full.m_strFileName = u"lesson.qrd";
    const std::vector<BYTE> bytes = Record(full);
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        CCommandLineInfo cut;
        EXPECT_FALSE(ReadCommandLine(bytes.data(), (DWORD)n, cut)) << n << " bytes";
    }
    // A length that claims more text than the message holds.
    std::vector<BYTE> lying = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                               0xFF, 0xFF, 0x7F};
    CCommandLineInfo info2;
    EXPECT_FALSE(ReadCommandLine(lying.data(), (DWORD)lying.size(), info2));
}

namespace
{
// An application whose document opening only records what it was asked to open.
class OpeningApp : public TestApp
{
public:
    using TestApp::OpenDocumentFile;
    CDocument* OpenDocumentFile(LPCWSTR path) override
    {
        opened.push_back(path ? path : u"");
        return opens ? &m_doc : nullptr;
    }
    std::vector<std::u16string> opened;
    bool opens = true;

private:
    CDocument m_doc;
};

class HandOver : public StartFixture
{
protected:
    HandOver()
    {
        EXPECT_TRUE(app.InitInstance());
        frame = dynamic_cast<epMainFrame*>(app.m_pMainWnd);
        EXPECT_NE(frame, nullptr);
        hwnd = frame ? frame->GetSafeHwnd() : nullptr;
    }
    ~HandOver() override
    {
        app.ExitInstance();
        for (HWND h : apptest::MainFrames())
            ::DestroyWindow(h);
    }

    LRESULT Send(ULONG_PTR code, const void* data, DWORD size)
    {
        COPYDATASTRUCT cds{code, size, const_cast<void*>(data)};
        return ::SendMessageW(hwnd, WM_COPYDATA, 0, (LPARAM)&cds);
    }
    LRESULT SendPath(const std::u16string& path, DWORD extraBytes = 0)
    {
        return Send(EP_COPYDATA_PATH, path.data(), (DWORD)(path.size() * 2 + extraBytes));
    }

    // Only this process's windows: no other instance of the user is ever asked.
    testsupport::ScopedEnv noRuntime{"XDG_RUNTIME_DIR", nullptr};
    OpeningApp app;
    epMainFrame* frame = nullptr;
    HWND hwnd = nullptr;
};
} // namespace

TEST_F(HandOver, APathFromAnotherProgramIsOpenedAndTheFrameComesForward)
{
    ASSERT_TRUE(frame);
    HWND other = ::CreateWindowExW(0, u"Static", u"other", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr);
    ::SetForegroundWindow(other);
    ASSERT_EQ(::GetForegroundWindow(), other);

    EXPECT_EQ(SendPath(u"/tmp/lesson.qrd"), 0);
    ASSERT_EQ(app.opened.size(), 1u);
    EXPECT_EQ(app.opened[0], u"/tmp/lesson.qrd");
    EXPECT_EQ(::GetForegroundWindow(), hwnd);
    EXPECT_FALSE(::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    ::DestroyWindow(other);

    // An odd count drops the last byte; no character at all is no request.
    EXPECT_EQ(SendPath(u"/tmp/b.qrd", 1), 0);
    ASSERT_EQ(app.opened.size(), 2u);
    EXPECT_EQ(app.opened[1], u"/tmp/b.qrd");
    const char16_t one = u'x';
    Send(EP_COPYDATA_PATH, &one, 1);
    Send(EP_COPYDATA_PATH, nullptr, 0);
    Send(4788, &one, 2);
    EXPECT_EQ(app.opened.size(), 2u);

    // A failed opening is still taken over: the sender ends, the opening told the user.
    app.opens = false;
    EXPECT_EQ(SendPath(u"/tmp/missing.qrd"), 0);
    EXPECT_EQ(app.opened.size(), 3u);
    // A path longer than any this platform can open is declined, not opened.
    EXPECT_EQ(SendPath(std::u16string(AFX_MAX_FULLPATH, u'a')), 1);
    EXPECT_EQ(app.opened.size(), 3u);
}

TEST_F(HandOver, APlainSecondStartOpensAnotherMainWindow)
{
    ASSERT_TRUE(frame);
    CCommandLineInfo plain;
    const std::vector<BYTE> record = Record(plain);
    EXPECT_EQ(Send(EP_COPYDATA_COMMANDLINE, record.data(), (DWORD)record.size()), 0);
    ASSERT_EQ(apptest::MainFrames().size(), 2u);
    EXPECT_EQ(app.GetMainFrameCount(), 2);
    auto* second = dynamic_cast<epMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, frame);
    EXPECT_TRUE(::IsWindowVisible(second->GetSafeHwnd()));
    EXPECT_EQ(second->GetShowMode(), SHOWMODE_STARTPAGE);
    EXPECT_EQ(::GetForegroundWindow(), second->GetSafeHwnd());
    EXPECT_TRUE(app.opened.empty());

    // A backup pass starts the interval again for both frames' timers.
    session.Advance(1000);
    app.BackupDocuments(0);
    EXPECT_EQ(frame->m_dwLastBackupTime, zApiGetTickCount());
    EXPECT_EQ(second->m_dwLastBackupTime, zApiGetTickCount());
}

TEST_F(HandOver, AFileNamedByASecondStartOpensHere)
{
    ASSERT_TRUE(frame);
    CCommandLineInfo open;
    open.m_nShellCommand = CCommandLineInfo::FileOpen;
    open.m_strFileName = u"/tmp/Lesson 3.qrd";
    const std::vector<BYTE> record = Record(open);
    EXPECT_EQ(Send(EP_COPYDATA_COMMANDLINE, record.data(), (DWORD)record.size()), 0);
    ASSERT_EQ(app.opened.size(), 1u);
    EXPECT_EQ(app.opened[0], u"/tmp/Lesson 3.qrd");
    EXPECT_EQ(apptest::MainFrames().size(), 1u);
}

TEST_F(HandOver, TheRunningInstanceDeclinesWhatItCannotTake)
{
    ASSERT_TRUE(frame);
    CCommandLineInfo open;
    open.m_nShellCommand = CCommandLineInfo::FileOpen;
    open.m_strFileName = u"/tmp/a.qrd";
    std::vector<BYTE> record = Record(open);

    // A damaged record: its sender starts by itself.
    std::vector<BYTE> cut(record.begin(), record.end() - 3);
    EXPECT_EQ(Send(EP_COPYDATA_COMMANDLINE, cut.data(), (DWORD)cut.size()), 1);
    // An instance started for embedding, or one waiting to restart with other rights.
    app.m_bEmbedded = 1;
    EXPECT_EQ(Send(EP_COPYDATA_COMMANDLINE, record.data(), (DWORD)record.size()), 1);
    EXPECT_EQ(SendPath(u"/tmp/a.qrd"), 1);
    app.m_bEmbedded = 0;
    app.m_nAdminChoice = -1;
    EXPECT_EQ(Send(EP_COPYDATA_COMMANDLINE, record.data(), (DWORD)record.size()), 1);
    app.m_nAdminChoice = 0;
    EXPECT_TRUE(app.opened.empty());
    EXPECT_EQ(apptest::MainFrames().size(), 1u);
}

namespace
{
// A running instance's main window as a second start finds it: it keeps what it receives and
// gives the answer it is told.
class Receiver : public CWnd
{
public:
    BOOL Make()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = kMainFrameClass;
        ::RegisterClassW(&wc);
        return CreateEx(0, kMainFrameClass, u"running", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    std::vector<BYTE> received;
    ULONG_PTR code = 0;
    LRESULT answer = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COPYDATA)
        {
            const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            code = cds->dwData;
            const auto* p = static_cast<const BYTE*>(cds->lpData);
            received.assign(p, p + cds->cbData);
            return answer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class SecondStart : public StartFixture
{
};
} // namespace

TEST_F(SecondStart, ASecondStartHandsItsCommandLineOverAndEndsWhenTakenOver)
{
    testsupport::ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
    Receiver running;
    ASSERT_TRUE(running.Make());
    {
        TestApp second(u"\"/tmp/notes.qrd\"");
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(running.code, EP_COPYDATA_COMMANDLINE);
        CCommandLineInfo got;
        ASSERT_TRUE(ReadCommandLine(running.received.data(), (DWORD)running.received.size(), got));
        EXPECT_EQ(got.m_nShellCommand, CCommandLineInfo::FileOpen);
        EXPECT_EQ(got.m_strFileName, CString(u"/tmp/notes.qrd"));
        EXPECT_EQ(apptest::MainFrames().size(), 1u); // only the running one
        second.ExitInstance();
    }
    // Declined: the second start goes on with its own main window.
    running.answer = 1;
    running.received.clear();
    {
        TestApp second;
        EXPECT_TRUE(second.InitInstance());
        EXPECT_FALSE(running.received.empty());
        EXPECT_EQ(apptest::MainFrames().size(), 2u);
        second.ExitInstance();
    }
    // An embedding start never looks for a running instance.
    running.received.clear();
    {
        TestApp embedded(u"/Embedding");
        EXPECT_TRUE(embedded.InitInstance());
        EXPECT_TRUE(running.received.empty());
        embedded.ExitInstance();
    }
    running.DestroyWindow();
    for (HWND h : apptest::MainFrames())
        ::DestroyWindow(h);
}

TEST_F(SecondStart, TheFirstStartAnswersTheNextForAsLongAsItHasAMainWindow)
{
    // The user's runtime folder, where no instance runs yet: this start is the first.
    testsupport::TempDir runtime("varnica-handover");
    testsupport::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().c_str());
    const std::string socket = runtime.path() + "/plumera/" + testsupport::U8(kMainFrameClass);
    TestApp first;
    ASSERT_TRUE(first.InitInstance());
    HWND firstFrame = first.m_pMainWnd ? first.m_pMainWnd->GetSafeHwnd() : nullptr;
    ASSERT_NE(firstFrame, nullptr);
    struct stat st
    {
    };
    ASSERT_EQ(stat(socket.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));

    // A plain second start opens another main window here; the first one closing leaves the
    // instance answering through the other.
    const std::vector<BYTE> record = Record(CCommandLineInfo());
    COPYDATASTRUCT cds{EP_COPYDATA_COMMANDLINE, (DWORD)record.size(), const_cast<BYTE*>(record.data())};
    EXPECT_EQ(::SendMessageW(firstFrame, WM_COPYDATA, 0, (LPARAM)&cds), 0);
    ASSERT_EQ(apptest::MainFrames().size(), 2u);
    ::DestroyWindow(firstFrame);
    EXPECT_EQ(stat(socket.c_str(), &st), 0) << "the other main window listens now";

    first.ExitInstance();
    for (HWND h : apptest::MainFrames())
        ::DestroyWindow(h);
    EXPECT_NE(stat(socket.c_str(), &st), 0) << "the socket goes with the last main window";
}
