// Saving the program's document: the atomic replacement of the target (no temporary file left,
// links and permissions kept, the old bytes kept on any failure), read-only targets, one save at
// a time, the Save command's update rule, the name DoSave proposes, the plain-text export and a
// user's round trip through the file dialogs.
#include "app/tests/docfixture.h"
#include "base/znocopy.h"

#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

#include <afxres.h>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using doctest::DocFixture;

namespace
{
// The names in a folder, sorted.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str()))
    {
        // readdir promises no order, so the names are sorted before they are compared. A folder
        // that can't be opened gives an empty list, just as an empty folder does.
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The permission bits of a file, with the set-id and sticky bits, or 0 when stat fails. stat
// follows links, so the mode of a link is that of its target.
unsigned Mode(const std::string& path)
{
    struct stat st{};
    return stat(path.c_str(), &st) == 0 ? (unsigned)(st.st_mode & 07777) : 0u;
}

// What an update handler set.
class RecordingUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = -1;
};

// Moves the program clock on from another thread while the test's thread waits: a second save
// waiting for the first sees time pass while nothing else happens.
class ClockTicker
{
public:
    explicit ClockTicker(DWORD step)
        : m_thread([this, step] {
              // Each round sleeps one real millisecond and moves the program clock on by step.
              // With a step of 50, five seconds of program time take 100 rounds, a fraction of a
              // real second.
              while (!m_stop.load())
              {
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  PlatformClockAdvance(step);
              }
          })
    {
    }
    ~ClockTicker()
    {
        // The flag must be set before the join, or the loop would run on and join would never
        // return. Destroying a thread that is still joinable would end the program.
        m_stop = true;
        m_thread.join();
    }
    // The running thread holds this object's address, so the object has to stay where it was
    // built.
    Z_NO_COPY(ClockTicker);

private:
    // Declared before m_thread because members are built in this order: the thread reads the flag
    // as soon as it starts.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class Saving : public DocFixture
{
protected:
    // A saved document at the path, opened.
    epDoc* SavedAt(const std::string& name)
    {
        // The ASSERT macros return without a value and so can't be used in a function that returns
        // one. The null check is therefore made by hand, and the caller asserts the result. A
        // failed save is recorded, but the document is still returned.
        epDoc* doc = NewDocument();
        EXPECT_NE(doc, nullptr);
        if (doc)
        {
            EXPECT_TRUE(doc->OnSaveDocument(Path(name).c_str()));
        }
        return doc;
    }
};
} // namespace

TEST_F(Saving, SavingOverAFileReplacesItWholeAndLeavesNoTemporaryFile)
{
    dir.Write("lesson.qrd", "old content");
    ::chmod(dir.Native("lesson.qrd").c_str(), 0640);
    // The link's target is relative and so is looked up in the link's own folder. The save below
    // goes through the link: replacing the file under the link's name would turn the link into a
    // plain file and leave lesson.qrd old.
    ASSERT_EQ(::symlink("lesson.qrd", dir.Native("link.qrd").c_str()), 0);
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);

    EXPECT_TRUE(doc->OnSaveDocument(Path("link.qrd").c_str()));
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>({"lesson.qrd", "link.qrd"}));
    struct stat st{};
    // lstat looks at the link itself, where stat would report on the target.
    ASSERT_EQ(::lstat(dir.Native("link.qrd").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_EQ(Mode(dir.Native("lesson.qrd")), 0640u);
    // The length 8 is needed because the signature starts with a null byte. Without it the
    // expected string would end there and be empty.
    EXPECT_EQ(dir.Read("lesson.qrd").substr(0, 8), std::string("\0QUARTZO", 8));
    EXPECT_EQ(epGetFileKind(Path("lesson.qrd").c_str()), 1);
    // A save with code 1 leaves the document clean under its new path and title.
    EXPECT_FALSE(doc->IsModified());
    // The document keeps the name it was given, not the file the link leads to.
    EXPECT_EQ(std::u16string(doc->GetPathName()), Path("link.qrd"));
    EXPECT_EQ(std::u16string(doc->GetTitle()), u"link.qrd");
    EXPECT_FALSE(doc->GetDocument()->IsChanged(0));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Saving, AWriteThatFailsMidwayKeepsTheOldBytesAndSaysSoOnce)
{
    // Far longer than the 64-byte limit set below, so a target that was cut short or written over
    // in place would differ from it.
    const std::string old(4096, 'k');
    dir.Write("lesson.qrd", old);
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    const CString title = doc->GetTitle();

    // The file-size limit cuts the write short, as a full disk would.
    struct rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
    // error, which the save can handle.
    void (*oldHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, since an ordinary process may raise it again up to the hard
    // limit. It holds for the whole process, so the result is kept in a variable and the limit is
    // restored before anything is checked.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    BOOL saved_ok = doc->OnSaveDocument(Path("lesson.qrd").c_str());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(dir.Read("lesson.qrd"), old);
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>({"lesson.qrd"}));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(doc->GetPathName().IsEmpty()) << "a failed save changes nothing of the document";
    EXPECT_EQ(doc->GetTitle(), title);
    // Code 0 means that no save is running, so the failed one has not blocked the next.
    EXPECT_EQ(doc->GetDocument()->GetSaveCode(), 0);
}

TEST_F(Saving, AReadOnlyTargetIsRefusedAndOnlyABackupKeepsQuiet)
{
    dir.Write("locked.qrd", "locked");
    ::chmod(dir.Native("locked.qrd").c_str(), 0444);
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);

    EXPECT_FALSE(doc->SaveWithCode(Path("locked.qrd").c_str(), 1));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].substr(0, 5), u"#2534");
    dialogs.shown.clear();
    // The same refusal with code 4, the backup's, shows no message.
    EXPECT_FALSE(doc->SaveWithCode(Path("locked.qrd").c_str(), 4));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(dir.Read("locked.qrd"), "locked");
}

TEST_F(Saving, ASecondSaveGivesUpAfterFiveSecondsOfWaiting)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // Takes the save slot by hand; the result 1 says it was free. The code stays 4 until the test
    // clears it, so the save below can only wait.
    ASSERT_EQ(doc->GetDocument()->SetSaveCode(4), 1); // a backup is running
    DWORD start = GetTickCount();
    BOOL saved;
    {
        ClockTicker ticker(50);
        saved = doc->SaveWithCode(Path("second.qrd").c_str(), 1);
    }
    // Read after the ticker's block has ended and its thread is joined, so the clock is no longer
    // being pushed on. The ticks between giving up and the join still count, which is why the
    // upper bound is wide.
    DWORD waited = GetTickCount() - start;
    EXPECT_FALSE(saved);
    EXPECT_GE(waited, 5000u);
    EXPECT_LT(waited, 60000u) << "it gives up instead of waiting on";
    EXPECT_EQ(doc->GetDocument()->GetSaveCode(), 4) << "the running save keeps its code";
    EXPECT_EQ(epGetFileKind(Path("second.qrd").c_str()), -1);
    doc->GetDocument()->SetSaveCode(0);
}

TEST_F(Saving, SaveIsOfferedOnlyWhenThereIsSomethingToSave)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    RecordingUI ui;
    doc->OnUpdateFileSave(&ui);
    EXPECT_TRUE(ui.enabled) << "a document without a file";

    ASSERT_TRUE(doc->OnSaveDocument(Path("clean.qrd").c_str()));
    doc->OnUpdateFileSave(&ui);
    EXPECT_FALSE(ui.enabled) << "a clean document with its file";

    frame->SetShowMode(SHOWMODE_FILEPANEL);
    doc->OnUpdateFileSave(&ui);
    EXPECT_TRUE(ui.enabled) << "the backstage file panel always offers it";
    // Back to normal before the next step, or the panel's rule would hide whether the change alone
    // enables the command.
    frame->SetShowMode(SHOWMODE_NORMAL);

    doc->GetDocument()->NotifyDocumentChange(0);
    doc->OnUpdateFileSave(&ui);
    EXPECT_TRUE(ui.enabled) << "a changed document";

    // The document is still changed here, so being embedded outweighs having something to save.
    doc->m_bEmbedded = TRUE;
    doc->OnUpdateFileSave(&ui);
    EXPECT_FALSE(ui.enabled) << "an embedded document is saved by its container";
    doc->OnUpdateFileSaveAs(&ui);
    EXPECT_FALSE(ui.enabled);
    doc->m_bEmbedded = FALSE;
}

TEST_F(Saving, AnUnchangedDocumentClosesWithoutAsking)
{
    epDoc* doc = SavedAt("kept.qrd");
    ASSERT_NE(doc, nullptr);
    // TRUE lets the closing go on. The empty list of message boxes shows that this was not the
    // answer to a question.
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(session.MessageBoxTexts().empty());
}

TEST_F(Saving, ANewDocumentProposesANameFromWhatItKnows)
{
    CString saveAs, saveCopy;
    saveAs.LoadString(AFX_IDS_SAVEFILE);
    saveCopy.LoadString(AFX_IDS_SAVEFILECOPY);
    // What the document knows, and the name the dialog proposes.
    const struct
    {
        const char* opened; // the file it came from, in the test folder ("" none)
        const char16_t* ownTitle;
        const char16_t* expected; // in the test folder when it came from a file
        BOOL replace;
    } cases[] = {
        {"notes.txt", u"", u"notes.qrd", TRUE},
        {"draft.v2.txt", u"Algebra", u"draft.v2.qrd", FALSE},
        {"", u"Algebra", u"Algebra.qrd", TRUE},
    };
    // The file name goes before the document's own title, and only its last extension is replaced:
    // draft.v2.txt with the title Algebra gives draft.v2.qrd. The replace flag decides only
    // between the two dialog titles.
    for (const auto& c : cases)
    {
        epDoc* doc = NewDocument();
        ASSERT_NE(doc, nullptr);
        // Only the path is noted; no such file is written to the folder.
        if (*c.opened) doc->m_strOpenedPath = Path(c.opened).c_str();
        if (*c.ownTitle) doc->GetDocument()->SetTitle(c.ownTitle);
        std::u16string proposed, title;
        session.AnswerFileDialog([&](HWND dialog) {
            proposed = doctest::DialogFileName(dialog);
            title = doctest::DialogTitle(dialog);
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_FALSE(doc->DoSave(nullptr, c.replace));
        std::u16string expected = *c.opened ? Path(testsupport::U8(c.expected)) : std::u16string(c.expected);
        // A document that came from a file must propose that file's folder too. Otherwise only the
        // part after the last separator is compared; with no separator, npos + 1 wraps to 0 and
        // the whole text is taken.
        if (*c.opened)
            EXPECT_EQ(proposed, expected) << c.opened;
        else
            EXPECT_EQ(proposed.substr(proposed.find_last_of(u"/\\") + 1), expected);
        EXPECT_EQ(title, std::u16string(c.replace ? (LPCWSTR)saveAs : (LPCWSTR)saveCopy));
    }

    // Without a title of its own, the window's title names the file.
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetTitle(u"Lesson 4");
    std::u16string proposed;
    session.AnswerFileDialog([&](HWND dialog) {
        proposed = doctest::DialogFileName(dialog);
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(doc->DoSave(nullptr));
    EXPECT_EQ(proposed.substr(proposed.find_last_of(u"/\\") + 1), u"Lesson 4.qrd");
}

TEST_F(Saving, PlainTextIsWrittenInTheAnsiCodePageOnlyAfterTheUserAgrees)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    auto* page = static_cast<esTextPage*>(doc->GetDocument()->get_ppl()->GetFirstPage());
    ASSERT_NE(page, nullptr);
    // Confirms the kind of page that the cast above took for granted, before a table is put on it.
    ASSERT_EQ(page->type(), 0x2001);
    auto* table = new esTopTable();
    table->SetGrid(1, 2);
    linetest::Fill(*table->GetFirstCell()->GetFirst(), u"第一");
    linetest::Fill(*table->GetFirstCell()->m_pNext->GetFirst(), u"two");
    page->SetTopTable(table);
    doc->SetModifiedFlag(TRUE);

    dialogs.answer = IDNO;
    EXPECT_FALSE(doc->ExportPlainText(Path("out.txt").c_str()));
    EXPECT_EQ(Numbers(), std::vector<WORD>({2361}));
    EXPECT_EQ(epGetFileKind(Path("out.txt").c_str()), -1);
    // The question comes before any writing, so a refusal leaves not even a temporary file.
    EXPECT_TRUE(Listing(dir.path()).empty());

    dialogs.answer = IDYES;
    EXPECT_TRUE(doc->ExportPlainText(Path("out.txt").c_str()));
    // The first four bytes are the two Chinese characters at two bytes each. The text of each cell
    // ends with its own line break.
    EXPECT_EQ(dir.Read("out.txt"), "\xB5\xDA\xD2\xBB\r\ntwo\r\n") << "GBK, no byte-order mark";
    EXPECT_TRUE(doc->IsModified()) << "no document was saved: closing must still ask";
}

TEST_F(Saving, AUsersDocumentSurvivesSaveAsCloseAndOpen)
{
    // A static member, read for new documents, so it is set before NewDocument.
    epDoc::m_nNewDocKind = 1; // paged text
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    esPageList* pages = doc->GetDocument()->get_ppl();
    for (int i = 0; i < 2; ++i)
        pages->Add(esPageList::MakeDocPage(0x2002));
    doc->SetModifiedFlag(TRUE);
    const int count = pages->GetCount();
    // The new document brings one page and the loop adds two.
    ASSERT_EQ(count, 3);

    // The answer is set up first because the dialog is modal: OnFileSaveAs does not return until
    // it is closed.
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, Path("three.qrd")); });
    doc->OnFileSaveAs();
    session.PumpUntilIdle();
    EXPECT_EQ(std::u16string(doc->GetPathName()), Path("three.qrd"));
    EXPECT_FALSE(doc->IsModified());
    ::SendMessageW(frame->MDIGetActive()->GetSafeHwnd(), WM_CLOSE, 0, 0);
    // Lets the closing finish before the documents are counted.
    session.PumpUntilIdle();
    EXPECT_EQ(DocumentCount(), 0);
    EXPECT_TRUE(session.MessageBoxTexts().empty()) << "a saved document closes without asking";

    epDoc* again = OpenFile("three.qrd");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetDocument()->get_ppl()->GetCount(), 3);
    EXPECT_EQ(std::u16string(again->GetTitle()), u"three.qrd");
    EXPECT_FALSE(again->IsModified());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Saving, TheSecondFileTypeOfTheSaveDialogExportsPlainText)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(TRUE);
    dialogs.answer = IDYES;
    session.AnswerFileDialog([&](HWND dialog) {
        // The index counts from 0, so 1 is the second type in the list.
        doctest::ChooseFileType(dialog, 1);
        session.FileDialogChoose(dialog, Path("export.txt"));
    });
    // The export counts as a success of DoSave, though the document keeps its empty path and its
    // changed state.
    EXPECT_TRUE(doc->DoSave(nullptr));
    EXPECT_EQ(Numbers(), std::vector<WORD>({2361}));
    EXPECT_EQ(dir.Read("export.txt"), "\r\n") << "one empty text page";
    EXPECT_TRUE(doc->GetPathName().IsEmpty()) << "the document itself was not saved";
    EXPECT_TRUE(doc->IsModified());
}
