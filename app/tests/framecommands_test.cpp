// The main frame's own commands: closing and saving its document windows, the status bar's
// switch, the window size and the compact show mode, each with its update rule; help, the home
// page and the add-in library; closing with embedded documents.
#include "app/tests/docfixture.h"
#include "app/tests/editeddoc.h"

#include "app/shell/epdocument.h"
#include "app/shell/ephandover.h"
#include "app/shell/services/epuifunc.h"
#include "app/shell/epdlgoleclose.h"
#include "app/shell/epdocmanager.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "ui/controls/xprofile.h"

#include <shellapi.h>

#include <cstdio>
#include <fstream>

using doctest::DocFixture;

namespace
{
// What an update handler said.
class RecordingCmdUI : public CCmdUI
{
public:
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int check) override { checked = check; }
    bool enabled = true;
    int checked = -1;
};

class FrameCommands : public DocFixture
{
protected:
    void Command(UINT id)
    {
        frame->SendMessage(WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    struct State
    {
        bool enabled;
        int checked;
    };
    State Update(UINT id)
    {
        RecordingCmdUI ui(id);
        ui.DoUpdate(frame, FALSE);
        return {ui.enabled, ui.checked};
    }
    epDoc* Modified(const char16_t* title) { return apptest::MarkEdited(NewDocument(), title); }
};
} // namespace

TEST_F(FrameCommands, CloseTheActiveWindowOrAllDocuments)
{
    ASSERT_TRUE(NewDocument());
    ASSERT_TRUE(NewDocument());
    EXPECT_TRUE(Update(5323).enabled);
    Command(5323);
    EXPECT_EQ(DocumentCount(), 1);
    EXPECT_TRUE(::IsWindow(hwnd));
    Command(554);
    EXPECT_EQ(DocumentCount(), 0);
    EXPECT_TRUE(::IsWindow(hwnd));
    // Without a document window the frame itself is the active one.
    EXPECT_TRUE(Update(554).enabled);
}

TEST_F(FrameCommands, ClosingTheOthersStopsAtTheFirstWindowTheUserKeeps)
{
    ASSERT_TRUE(Modified(u"One"));
    ASSERT_TRUE(Modified(u"Two"));
    epDoc* kept = NewDocument(); // the active one
    ASSERT_TRUE(kept);
    session.AnswerMessageBox(IDCANCEL);
    Command(34971);
    EXPECT_EQ(session.MessageBoxTexts().size(), 1u); // one question, then the command stopped
    EXPECT_EQ(DocumentCount(), 3);

    // Unchanged, the others close without a question and the active one stays.
    for (POSITION p = docs->GetFirstDocPosition(); p;)
    {
        auto* doc = static_cast<epDoc*>(docs->GetNextDoc(p));
        doc->GetDocument()->SetSavePoint(1);
        doc->GetDocument()->SetSavePoint(0);
        doc->SetModifiedFlag(FALSE);
    }
    Command(34971);
    EXPECT_EQ(session.MessageBoxTexts().size(), 1u);
    ASSERT_EQ(DocumentCount(), 1);
    POSITION p = docs->GetFirstDocPosition();
    EXPECT_EQ(docs->GetNextDoc(p), kept);
}

TEST_F(FrameCommands, SaveAllSavesTheModifiedDocumentsOfThisFrame)
{
    EXPECT_FALSE(Update(32977).enabled);
    epDoc* first = Modified(u"First");
    epDoc* second = Modified(u"Second");
    ASSERT_TRUE(first && second);
    first->SetPathName(Path("first.qrd").c_str(), FALSE);
    second->SetPathName(Path("second.qrd").c_str(), FALSE);
    EXPECT_TRUE(Update(32977).enabled);
    Command(32977);
    EXPECT_FALSE(first->IsModified());
    EXPECT_FALSE(second->IsModified());
    EXPECT_EQ(epGetFileKind(Path("first.qrd").c_str()), 1);
    EXPECT_EQ(epGetFileKind(Path("second.qrd").c_str()), 1);
    EXPECT_FALSE(Update(32977).enabled);
}

TEST_F(FrameCommands, StatusBarWindowSizeAndCompactMode)
{
    EXPECT_EQ(Update(1184).checked, 1);
    Command(1184);
    EXPECT_FALSE(frame->m_bStatusBarOn);
    EXPECT_EQ(Update(1184).checked, 0);
    Command(1184);
    EXPECT_TRUE(frame->m_bStatusBarOn);

    Command(57649);
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 1366, 768));

    // F4 toggles the two editing modes and is off elsewhere.
    ASSERT_EQ(frame->GetShowMode(), SHOWMODE_NORMAL);
    EXPECT_TRUE(Update(34830).enabled);
    Command(34830);
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_COMPACT);
    Command(34830);
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_NORMAL);
    frame->SetShowMode(SHOWMODE_STARTPAGE);
    EXPECT_FALSE(Update(34830).enabled);
    Command(34830);
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_STARTPAGE);
}

TEST_F(FrameCommands, ClosingOneOfTwoMainFramesClosesOnlyItsDocuments)
{
    epDoc* first = Modified(u"First");
    ASSERT_TRUE(first);
    // A plain second start opens another main frame, which becomes the main window.
    CCommandLineInfo plain;
    zBuffer record;
    epApp::SerializeCommandLine(plain, record);
    COPYDATASTRUCT cds{EP_COPYDATA_COMMANDLINE, (DWORD)record.length(), record.buffer()};
    ASSERT_EQ(::SendMessageW(hwnd, WM_COPYDATA, 0, (LPARAM)&cds), 0);
    auto* second = dynamic_cast<epMainFrame*>(app.m_pMainWnd);
    ASSERT_TRUE(second && second != frame);
    second->SetShowMode(SHOWMODE_NORMAL);
    epDoc* other = Modified(u"Other");
    ASSERT_TRUE(other);
    ASSERT_TRUE(epGetActiveView(second));

    // Only the first frame's document is asked about and closed; the program goes on.
    session.AnswerMessageBox(IDNO);
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    session.PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(hwnd));
    ASSERT_EQ(session.MessageBoxTexts().size(), 1u);
    EXPECT_NE(session.MessageBoxTexts()[0].find(u"First"), std::u16string::npos);
    EXPECT_EQ(DocumentCount(), 1);
    EXPECT_EQ(app.m_pMainWnd, second);
    EXPECT_EQ(app.GetMainFrameCount(), 1);
    MSG quit;
    EXPECT_FALSE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    other->SetModifiedFlag(FALSE);
    other->GetDocument()->SetSavePoint(1);
    hwnd = second->GetSafeHwnd();
}

TEST_F(FrameCommands, FittingTheViewLaysOutThenAsksForTheFitZoom)
{
    ui::Spy spy(hwnd);
    frame->OnFitView();
    const auto commands = spy.Filtered({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), 32914);
    // The window is not left locked.
    EXPECT_TRUE(::LockWindowUpdate(hwnd));
    ::LockWindowUpdate(nullptr);
}

namespace
{
struct OpenRequest
{
    HWND owner;
    std::u16string verb, file, folder;
};

BOOL RecordOpen(const SHELLEXECUTEINFOW* info, void* context)
{
    static_cast<std::vector<OpenRequest>*>(context)->push_back(
        {info->hwnd, info->lpVerb ? info->lpVerb : u"", info->lpFile ? info->lpFile : u"",
         info->lpDirectory ? info->lpDirectory : u""});
    return TRUE;
}
} // namespace

// Help opens the help file beside the program, owned by the frame; the home page is the
// program's own README beside it unless the profile names a web address, and nothing else the
// profile holds is handed to the desktop. All go to the desktop, which starts nothing else.
TEST_F(FrameCommands, HelpAndTheHomePageAreOpenedByTheDesktop)
{
    const std::u16string programFolder((const WCHAR*)epGetAppPath());
    const struct
    {
        const WCHAR* profile; // nullptr: no address in the profile
        const WCHAR* file;
        const WCHAR* folder;
    } homePages[] = {
        {nullptr, u"README.md", programFolder.c_str()},
        {u"https://example.org/help/", u"https://example.org/help/", u""},
        {u"http://intranet.school/", u"http://intranet.school/", u""},
        {u"/usr/bin/xterm", u"README.md", programFolder.c_str()},
        {u"file:///bin/sh", u"README.md", programFolder.c_str()},
    };
    for (const auto& homePage : homePages)
    {
        SCOPED_TRACE(testsupport::U8(homePage.profile ? homePage.profile : u"(none)"));
        xProfile().WriteString(u"Settings", u"HomePage", homePage.profile ? homePage.profile : u"");
        std::vector<OpenRequest> opened;
        PLATFORM_SHELLEXECUTE_PROC old = PlatformSetShellExecuteHandler(&RecordOpen, &opened);
        Command(33004);
        Command(34500);
        PlatformSetShellExecuteHandler(old, nullptr);
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[0].owner, hwnd);
        EXPECT_EQ(opened[0].verb, u"open");
        EXPECT_EQ(opened[0].file, u"Quintrel.CHM");
        EXPECT_EQ(opened[0].folder, programFolder);
        EXPECT_EQ(opened[1].owner, nullptr);
        EXPECT_EQ(opened[1].verb, u"open");
        EXPECT_EQ(opened[1].file, homePage.file);
        EXPECT_EQ(opened[1].folder, homePage.folder);
    }
    xProfile().WriteString(u"Settings", u"HomePage", u"");
}

// The add-in library beside the program: missing, the path is named (2585); without the rights,
// only the rights message; a library that loads but has no entry point is a failure of the
// registration; a file that is no library ends the command silently.
TEST_F(FrameCommands, TheAddinLibraryIsRegisteredOnlyWhenItIsThereWithTheRights)
{
    const std::string library = testsupport::U8((const WCHAR*)epGetAppPath()) + "Bramblet.dll";
    std::remove(library.c_str());
    Command(802);
    // Message 2585 names the path.
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find(u"Bramblet.dll"), std::u16string::npos);

    struct Removed
    {
        std::string path;
        ~Removed() { std::remove(path.c_str()); }
    } removed{library};
    auto texts = [this]
    {
        std::vector<std::u16string> out = Texts();
        dialogs.shown.clear();
        return out;
    };
    texts();
    // A loadable library without the registration entry points.
    {
        std::ifstream in("/lib/x86_64-linux-gnu/libm.so.6", std::ios::binary);
        ASSERT_TRUE(in);
        std::ofstream(library, std::ios::binary) << in.rdbuf();
    }
    Command(802);
    Command(803);
    if (IsAdminMode())
        EXPECT_EQ(texts(), std::vector<std::u16string>({u"未知错误,注册失败!", u"未知错误,卸载失败!"}));
    else
        EXPECT_EQ(texts(), std::vector<std::u16string>(2, u"此操作需要以管理员身份运行Varnica"));

    std::ofstream(library, std::ios::binary | std::ios::trunc) << "not a library";
    Command(802);
    if (IsAdminMode())
        EXPECT_TRUE(texts().empty());
    else
        EXPECT_EQ(texts(), std::vector<std::u16string>({u"此操作需要以管理员身份运行Varnica"}));
}

// Closing while documents are embedded elsewhere: one question for all of them (or the remembered
// answer), each embedded document window closes, and the program keeps running minimised for
// its container when only the documents are to close.
TEST_F(FrameCommands, ClosingWithEmbeddedDocumentsClosesThemAndKeepsTheProgramMinimised)
{
    auto embedded = [this]
    {
        epDoc* doc = NewDocument();
        if (doc) doc->m_bEmbedded = TRUE;
        return doc;
    };
    // Remembered: no question.
    xProfile().WriteInt(u"Settings", u"OleCloseDialog", 0);
    xProfile().WriteInt(u"Settings", u"OleCloseDocOnly", 1);
    ASSERT_TRUE(embedded());
    ASSERT_TRUE(embedded());
    ASSERT_TRUE(NewDocument()); // not embedded: it stays
    frame->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_TRUE(::IsIconic(hwnd));
    EXPECT_FALSE(frame->CanDestory());
    EXPECT_EQ(DocumentCount(), 1);
    ::ShowWindow(hwnd, SW_RESTORE);

    // Asked once for two documents; the default answer closes the documents only, and nothing is
    // remembered unless asked to.
    xProfile().WriteInt(u"Settings", u"OleCloseDialog", 1);
    ASSERT_TRUE(embedded());
    ASSERT_TRUE(embedded());
    int questions = 0;
    auto answer = [&](HWND dialog)
    {
        ++questions;
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_OLECLOSE_DOCONLY), BST_CHECKED);
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    };
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_OLECLOSE_REMEMBER) != nullptr; }, answer);
    frame->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(::IsIconic(hwnd));
    EXPECT_EQ(DocumentCount(), 1);
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"OleCloseDialog", 1), 1u);
}

// The manager's saving of one frame's documents, in template and document order: it stops at
// the first that is still modified after its save and answers whether one was saved before;
// closing them leaves a document without views open.
TEST_F(FrameCommands, SavingAFramesDocumentsStopsAtTheFirstStillModifiedAndClosingKeepsViewlessOnes)
{
    epDocManager* manager = epGetDocManager();
    ASSERT_TRUE(manager);
    epDoc* a = Modified(u"A");
    epDoc* b = Modified(u"B");
    ASSERT_TRUE(a && b);
    b->SetPathName(Path("b.qrd").c_str(), FALSE);
    EXPECT_TRUE(DocumentHasViewInFrame(a, frame));
    EXPECT_FALSE(DocumentHasViewInFrame(a, nullptr));
    auto cancelSaveAs = [this] {
        session.AnswerFileDialog([](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    };
    // The first has no path and its Save As is cancelled: nothing saved, the walk ends there.
    cancelSaveAs();
    EXPECT_FALSE(manager->SaveDocumentsInFrame(frame, FALSE));
    session.ExpectModalsDone();
    EXPECT_TRUE(a->IsModified());
    EXPECT_TRUE(b->IsModified()) << "not reached";
    // Once the first saves, the value so far comes back at the next refusal.
    a->SetPathName(Path("a.qrd").c_str(), FALSE);
    epDoc* c = Modified(u"C");
    ASSERT_TRUE(c);
    cancelSaveAs();
    EXPECT_TRUE(manager->SaveDocumentsInFrame(frame, FALSE));
    session.ExpectModalsDone();
    EXPECT_FALSE(a->IsModified());
    EXPECT_FALSE(b->IsModified());
    EXPECT_TRUE(c->IsModified());
    EXPECT_TRUE(manager->SaveDocumentsInFrame(frame, TRUE)) << "one is modified";
    c->SetModifiedFlag(FALSE);
    c->GetDocument()->SetSavePoint(1);
    EXPECT_FALSE(manager->SaveDocumentsInFrame(frame, TRUE));
    EXPECT_FALSE(manager->SaveDocumentsInFrame(frame, FALSE)) << "nothing to save";
    EXPECT_TRUE(manager->SaveModifiedInFrame(frame)) << "nothing to ask about";

    CDocTemplate* tmpl = manager->GetFirstTemplate();
    ASSERT_TRUE(tmpl);
    CDocument* viewless = tmpl->CreateNewDocument();
    ASSERT_TRUE(viewless);
    const int before = DocumentCount();
    manager->CloseDocumentsInFrame(frame);
    session.PumpUntilIdle();
    EXPECT_EQ(DocumentCount(), before - 3);
    bool kept = false;
    for (POSITION p = tmpl->GetFirstDocPosition(); p;) kept |= tmpl->GetNextDoc(p) == viewless;
    EXPECT_TRUE(kept);
    viewless->OnCloseDocument();
}
