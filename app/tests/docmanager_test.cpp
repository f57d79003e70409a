// The document manager's opening: quoted paths, an open path brought forward, every file to the
// program's template, silent missing files, the message when no template takes a file; and the
// templates' untitled counter.
#include "app/tests/docfixture.h"

#include <fstream>

#include "app/shell/ephandover.h"
#include "base/zmemory.h"

using doctest::DocFixture;

namespace
{
// Checks how a path becomes a document, which template claims it and how the untitled counter
// moves. The fixture writes lesson.qrd into the private folder and takes the application's own
// manager; Open goes through that manager and pumps until idle, so a change of the active child is
// done before a test looks at it. The results are read from the document counts, the frame's
// active document and the message numbers. Counts are compared with a value taken earlier in the
// same test, so documents already there do not matter. The saving test runs on bare documents
// without the application.
class DocManager : public DocFixture
{
protected:
    DocManager()
    {
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before a test opens it.
        std::ofstream(dir.Native("lesson.qrd"), std::ios::binary) << doctest::SavedDocumentBytes();
        manager = dynamic_cast<epDocManager*>(app.m_pDocManager);
        // This cannot stop the test from a constructor, so the tests that use manager assert it
        // again.
        EXPECT_NE(manager, nullptr);
    }
    CDocument* Open(const std::u16string& path)
    {
        CDocument* doc = manager->OpenDocumentFile(path.c_str());
        session.PumpUntilIdle();
        return doc;
    }

    epDocManager* manager = nullptr;
};
} // namespace

TEST_F(DocManager, AQuotedPathOpensWithoutItsQuotesAndAnOpenPathIsBroughtForward)
{
    ASSERT_TRUE(manager);
    const std::u16string path = Path("lesson.qrd");
    auto* doc = dynamic_cast<epDoc*>(Open(u"\"" + path + u"\""));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(std::u16string((LPCWSTR)doc->GetPathName()), path);
    EXPECT_EQ(doc->GetDocTemplate(), manager->GetFirstTemplate()) << "the program's template opens it";
    // Taken after the first opening, so count + 1 below stands for the other document alone.
    const int count = AllDocuments();

    // Another document comes forward; naming the first again (quoted at the front only)
    // activates it and reads nothing.
    epDoc* other = NewProgramDocument();
    ASSERT_NE(other, nullptr);
    // Gives the last check its meaning: doc must really have lost the front before it can be
    // brought back.
    ASSERT_EQ(frame->MDIGetActive()->GetActiveDocument(), other);
    EXPECT_EQ(Open(u"\"" + path), doc);
    EXPECT_EQ(AllDocuments(), count + 1);
    EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument(), doc);
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(DocManager, AMissingFileIsNullWithoutAMessageAndNoTemplateGivesTheFailedToOpenMessage)
{
    ASSERT_TRUE(manager);
    const int count = AllDocuments();
    EXPECT_EQ(Open(Path("gone.qrd")), nullptr);
    EXPECT_EQ(Open(u"\"" + Path("gone.qrd") + u"\""), nullptr);
    EXPECT_EQ(AllDocuments(), count);
    EXPECT_TRUE(Numbers().empty());
    // A null path throws; the test deletes what it catches, as a handler must.
    bool thrown = false;
    try
    {
        manager->OpenDocumentFile(nullptr);
    }
    catch (CInvalidArgException* e)
    {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);

    // Only the embeddable object's template: an existing file is told, a missing one is not.
    epDocManager alone;
    // The test's own manager holds just this template, so the program's template cannot take the
    // file. Its messages still arrive in the fixture's list.
    alone.AddDocTemplate(
        new epDocTemplate(105, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd), nullptr));
    EXPECT_EQ(alone.OpenDocumentFile(Path("lesson.qrd").c_str()), nullptr);
    EXPECT_EQ(Numbers(), std::vector<WORD>({61697}));
    EXPECT_EQ(alone.OpenDocumentFile(Path("gone.qrd").c_str()), nullptr);
    // The list is not cleared in between, so the same single entry shows that the missing file
    // added no message.
    EXPECT_EQ(Numbers(), std::vector<WORD>({61697}));
}

TEST_F(DocManager, TheProgramsTemplateTakesEveryExtensionAndAnOpenPathAnswersItsDocument)
{
    // Never added to the application; it is only asked for its confidence.
    epDocTemplate object(105, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd), nullptr);
    struct Case
    {
        const char16_t* path;
        CDocTemplate::Confidence program, embedded;
    } cases[] = {
        {u"/tmp/a.qrd", CDocTemplate::yesAttemptNative, CDocTemplate::noAttempt},
        {u"/tmp/a.txt", CDocTemplate::yesAttemptNative, CDocTemplate::noAttempt},
        {u"/tmp/no-extension", CDocTemplate::yesAttemptNative, CDocTemplate::noAttempt},
    };
    for (const Case& c : cases)
    {
        // Starts as a non-null marker that is never dereferenced, so the null check below proves
        // that MatchDocType wrote to it.
        CDocument* match = reinterpret_cast<CDocument*>(1);
        EXPECT_EQ(docs->MatchDocType(c.path, match), c.program) << testsupport::U8(c.path);
        EXPECT_EQ(match, nullptr);
        EXPECT_EQ(object.MatchDocType(c.path, match), c.embedded) << testsupport::U8(c.path);
    }
    // Opened through docs, because a template looks for an open path among its own documents only.
    epDoc* doc = OpenFile("lesson.qrd");
    ASSERT_NE(doc, nullptr);
    CDocument* match = nullptr;
    EXPECT_EQ(docs->MatchDocType(Path("lesson.qrd").c_str(), match), CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(match, doc);
}

TEST_F(DocManager, TheUntitledCounterCountsInTheTitleAndAfterTheNewDocument)
{
    // The counter runs on from here: starting at 0 it would read 1 after the title, 3 after the
    // new document and 5 after the hidden one.
    const UINT before = docs->m_nUntitledCount;
    CDocument scratch;
    docs->SetDefaultTitle(&scratch);
    EXPECT_EQ(docs->m_nUntitledCount, before + 1);
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(docs->m_nUntitledCount, before + 3) << "one in the title, one after the new document";
    EXPECT_FALSE(doc->m_bEmbedded);

    // An invisible new document is an embedded one.
    auto* hidden = dynamic_cast<epDoc*>(docs->OpenDocumentFile(nullptr, FALSE));
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->m_bEmbedded);
    EXPECT_EQ(docs->m_nUntitledCount, before + 5);
    // The document deletes itself on closing, so hidden must not be used after this.
    hidden->OnCloseDocument();
}

namespace
{
// A document that answers the save question as told and counts the questions.
class AnsweringDoc : public CDocument
{
public:
    BOOL SaveModified() override
    {
        // Counted before the answer is given, so a refusal counts as a question too.
        ++asked;
        return answer;
    }
    BOOL answer = TRUE;
    int asked = 0;
};
} // namespace

TEST(DocTemplateSaving, SavingAllStopsAtTheFirstDocumentThatRefuses)
{
    // No frame or view class is needed, as the documents are added by hand and no window is made.
    epDocTemplate tmpl(104, RUNTIME_CLASS(CDocument), nullptr, nullptr);
    AnsweringDoc a, b, c;
    // The order of adding is the order of asking, which the counts after the refusal depend on.
    for (AnsweringDoc* d : {&a, &b, &c})
        tmpl.AddDocument(d);
    EXPECT_TRUE(tmpl.SaveAllModified());
    EXPECT_EQ(a.asked + b.asked + c.asked, 3);
    // The first pass asked each document once. The second asks a and b, stops at b's refusal and
    // leaves c at 1.
    b.answer = FALSE;
    EXPECT_FALSE(tmpl.SaveAllModified());
    EXPECT_EQ(a.asked, 2);
    EXPECT_EQ(b.asked, 2);
    EXPECT_EQ(c.asked, 1) << "the one after the refusal is not asked";
    // The documents are locals, so they are taken out of the template before they go out of scope.
    for (AnsweringDoc* d : {&a, &b, &c})
        tmpl.RemoveDocument(d);
}

TEST_F(DocManager, ASecondStartNamingAnOpenFileBringsItsWindowForwardInTheRunningProgram)
{
    ASSERT_TRUE(manager);
    const std::u16string path = Path("lesson.qrd");
    CDocument* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    epDoc* other = NewProgramDocument();
    ASSERT_NE(other, nullptr);
    // Taken with both documents open, so a second copy of the file would show as count + 1.
    const int count = AllDocuments();

    // What a second start of "plumera <file>" hands over.
    CCommandLineInfo second;
    second.m_nShellCommand = CCommandLineInfo::FileOpen;
    second.m_strFileName = path.c_str();
    zBuffer record;
    epApp::SerializeCommandLine(second, record);
    // The structure only points into record, which must live until the message is handled;
    // SendMessageW returns after that, so a local is enough.
    COPYDATASTRUCT cds{EP_COPYDATA_COMMANDLINE, (DWORD)record.length(), const_cast<BYTE*>(record.buffer())};
    EXPECT_EQ(::SendMessageW(hwnd, WM_COPYDATA, 0, (LPARAM)&cds), 0) << "taken over";
    session.PumpUntilIdle();
    EXPECT_EQ(AllDocuments(), count) << "no second copy";
    EXPECT_EQ(app.GetMainFrameCount(), 1) << "no second main window";
    // The other document was opened last, so finding doc active here shows that the message
    // changed the front window.
    EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument(), doc);
    EXPECT_TRUE(Numbers().empty());
}
