// Documents on the toy program: opening (an open path only activates its frame), the
// ask-to-save boxes when the program closes, saving, damaged files, the recent list, and the
// shell commands of the command line.
#include "platform/mfc/tests/toyfixture.h"

#include <filesystem>

using namespace toy;

namespace
{

std::string Bytes(const CString& text)
{
    std::string out = "\xFF\xFE\xFF";
    out += (char)text.GetLength();
    for (int i = 0; i < text.GetLength(); i++)
    {
        out += (char)(text[i] & 0xFF);
        out += (char)(text[i] >> 8);
    }
    return out;
}

int ChildCount(CMDIFrameWnd* main)
{
    int n = 0;
    for (HWND h = ::GetWindow(main->m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        n++;
    return n;
}

} // namespace

TEST_F(ToyProgram, OpeningAPathAgainOnlyActivatesItsFrame)
{
    std::u16string first = CopyTestData(m_files.path(), "first.toy");
    std::u16string second = CopyTestData(m_files.path(), "second.toy");
    CDocument* a = m_app.OpenDocumentFile(first.c_str());
    CDocument* b = m_app.OpenDocumentFile(second.c_str());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(CString(u"first document"), static_cast<CToyDoc*>(a)->m_text);
    EXPECT_EQ(CString(u"first.toy"), a->GetTitle());
    EXPECT_EQ(FrameOf(b), m_app.Main()->MDIGetActive());

    // The same file again, spelt with other letter case: no new frame, no second read.
    static_cast<CToyDoc*>(a)->m_text = u"changed in memory";
    std::u16string upper = first;
    upper.replace(upper.size() - 9, 9, u"FIRST.TOY");
    EXPECT_EQ(a, m_app.OpenDocumentFile(upper.c_str()));
    EXPECT_EQ(2, ChildCount(m_app.Main()));
    EXPECT_EQ(FrameOf(a), m_app.Main()->MDIGetActive());
    EXPECT_EQ(CString(u"changed in memory"), static_cast<CToyDoc*>(a)->m_text);
}

TEST_F(ToyProgram, ClosingTheProgramAsksForEachModifiedDocumentAndSavesOnlyWhatTheUserSaid)
{
    std::u16string first = CopyTestData(m_files.path(), "first.toy");
    std::u16string second = CopyTestData(m_files.path(), "second.toy");
    std::string secondBefore = m_files.Read("second.toy");
    auto* a = static_cast<CToyDoc*>(m_app.OpenDocumentFile(first.c_str()));
    auto* b = static_cast<CToyDoc*>(m_app.OpenDocumentFile(second.c_str()));
    ASSERT_TRUE(a && b);
    a->m_text = u"first, edited";
    a->SetModifiedFlag();
    b->m_text = u"second, edited";
    b->SetModifiedFlag();

    // Cancel at the first box keeps everything open and unsaved.
    m_session.AnswerMessageBox(IDCANCEL);
    m_app.Main()->SendMessage(WM_CLOSE);
    m_session.PumpUntilIdle();
    ASSERT_EQ(1u, m_session.MessageBoxTexts().size());
    EXPECT_EQ(2u, Documents().size());
    ASSERT_TRUE(m_app.m_pMainWnd);
    EXPECT_EQ(Bytes(u"first document"), m_files.Read("first.toy"));

    // Yes for the first, No for the second; the program then ends.
    m_session.AnswerMessageBox(IDYES);
    m_session.AnswerMessageBox(IDNO);
    m_app.Main()->PostMessage(WM_CLOSE);
    m_app.Run();
    std::vector<std::u16string> texts = m_session.MessageBoxTexts();
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ(u"Save the changes to first.toy?", texts[1]);
    EXPECT_EQ(u"Save the changes to second.toy?", texts[2]);
    EXPECT_EQ(Bytes(u"first, edited"), m_files.Read("first.toy"));
    EXPECT_EQ(secondBefore, m_files.Read("second.toy"));
    EXPECT_EQ(nullptr, m_app.m_pMainWnd);
    EXPECT_EQ(0u, Documents().size());

    // Both paths are in the recent list, the one saved last first, and in the profile.
    ASSERT_TRUE(m_app.m_pRecentFileList);
    EXPECT_EQ(CString(first.c_str()), (*m_app.m_pRecentFileList)[0]);
    EXPECT_EQ(CString(second.c_str()), (*m_app.m_pRecentFileList)[1]);
    EXPECT_EQ(CString(second.c_str()), m_app.GetProfileString(u"Recent File List", u"File2"));
}

TEST_F(ToyProgram, SavingWritesTheWholeNewFileAndLeavesNoTemporaryFiles)
{
    std::u16string first = CopyTestData(m_files.path(), "first.toy");
    auto* a = static_cast<CToyDoc*>(m_app.OpenDocumentFile(first.c_str()));
    ASSERT_TRUE(a);
    a->m_text = u"x";
    a->SetModifiedFlag();
    EXPECT_TRUE(a->DoFileSave());
    EXPECT_FALSE(a->IsModified());
    EXPECT_EQ(Bytes(u"x"), m_files.Read("first.toy"));
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(m_files.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(1, files);
}

TEST_F(ToyProgram, ADamagedFileIsReportedAndLeavesNoWindowOrDocument)
{
    m_files.Write("broken.toy", std::string("\xFF\xFE\xFF\x40\x61", 5)); // 64 units promised, one given
    m_session.AnswerMessageBox(IDOK);
    EXPECT_EQ(nullptr, m_app.OpenDocumentFile(m_files.Path("broken.toy").c_str()));
    EXPECT_EQ(1u, m_session.MessageBoxTexts().size());
    EXPECT_EQ(0u, Documents().size());
    EXPECT_EQ(0, ChildCount(m_app.Main()));
    // A file that is not there is reported the same way.
    EXPECT_EQ(nullptr, m_app.OpenDocumentFile(m_files.Path("missing.toy").c_str()));
    EXPECT_EQ(2u, m_session.MessageBoxTexts().size());
    EXPECT_EQ(0, ChildCount(m_app.Main()));
}

TEST_F(ToyProgram, ShellCommandsNewOpenRegisterAndUnregister)
{
    std::u16string first = CopyTestData(m_files.path(), "first.toy");
    struct Case
    {
        std::u16string line;
        BOOL result;
        size_t documents;
    } cases[] = {
        {u"", TRUE, 1},                        // New
        {u"\"" + first + u"\"", TRUE, 2},      // Open
        {u"/Register", FALSE, 2},              // the file types, then nothing else
    };
    for (Case& c : cases)
    {
        m_app.m_lpCmdLine = c.line.data();
        CCommandLineInfo info;
        m_app.ParseCommandLine(info);
        EXPECT_EQ(c.result, m_app.ProcessShellCommand(info)) << testsupport::U8(c.line);
        EXPECT_EQ(c.documents, Documents().size()) << testsupport::U8(c.line);
    }
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Toy.Document\\shell\\open\\command", 0, KEY_READ, &key));
    RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CLASSES_ROOT, u".toy", 0, KEY_READ, &key));
    RegCloseKey(key);

    std::u16string line = u"/Unregister";
    m_app.m_lpCmdLine = line.data();
    CCommandLineInfo info;
    m_app.ParseCommandLine(info);
    EXPECT_FALSE(m_app.ProcessShellCommand(info));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Toy.Document", 0, KEY_READ, &key));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CLASSES_ROOT, u".toy", 0, KEY_READ, &key));
}

// Save As starts where the user looks for the file: a new document's in the documents folder
// until a dialog has ended somewhere, then there; a document with a file in that file's folder.
TEST_F(ToyProgram, SaveAsStartsInTheDocumentsFolderTheLastFolderOrTheDocumentsOwnFolder)
{
    testsupport::TempDir documents, other;
    testsupport::ScopedEnv env("XDG_DOCUMENTS_DIR", documents.path().c_str());
    std::u16string opened = CopyTestData(m_files.path(), "first.toy");
    std::u16string shown;
    auto saveAs = [&](CDocument* doc, const std::u16string& choose)
    {
        shown.clear();
        m_session.AnswerFileDialog(
            [&](HWND dialog)
            {
                WCHAR folder[512]{};
                SendMessageW(dialog, CDM_GETFOLDERPATH, 512, (LPARAM)folder);
                shown = folder;
                if (choose.empty())
                    m_session.Click(IDCANCEL);
                else
                    m_session.FileDialogChoose(dialog, choose);
            });
        EXPECT_EQ(!choose.empty(), doc->DoSave(nullptr) != FALSE);
        m_session.ExpectModalsDone();
        return testsupport::U8(shown);
    };
    m_app.OnFileNew();
    EXPECT_EQ(documents.path(), saveAs(Documents().back(), u""));
    EXPECT_EQ(documents.path(), saveAs(Documents().back(), other.Path("named")));
    CDocument* old = m_app.OpenDocumentFile(opened.c_str());
    ASSERT_TRUE(old);
    EXPECT_EQ(m_files.path(), saveAs(old, u""));
    m_app.OnFileNew();
    EXPECT_EQ(other.path(), saveAs(Documents().back(), u""));
}

TEST_F(ToyProgram, SaveAsAsksForANameThroughTheFileDialog)
{
    m_app.OnFileNew();
    auto* doc = static_cast<CToyDoc*>(Documents().front());
    std::u16string target = m_files.Path("named");
    m_session.AnswerFileDialog([&](HWND dialog) { m_session.FileDialogChoose(dialog, target); });
    EXPECT_TRUE(doc->DoSave(nullptr));
    m_session.ExpectModalsDone();
    // The template's extension is added to a bare name.
    EXPECT_EQ(CString((target + u".toy").c_str()), doc->GetPathName());
    EXPECT_EQ(Bytes(u"new"), m_files.Read("named.toy"));
    EXPECT_EQ(CString(u"named.toy"), doc->GetTitle());
}
