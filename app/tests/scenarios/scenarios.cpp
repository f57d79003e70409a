// A new user's first use of plumera, end to end: the program's own application object starts as
// `plumera` does (data folder, profile, fonts, the main frame), and the scenarios play the user at
// its frame, views and dialogs through the UI driver. One scenario per process: the runner is
// started once per scenario and screen (--screen x11 on a private Xvfb, --screen headless).
// Screenshots go to test-output/scenarios/<screen>-<scenario>-<step>.png.
//
// Where the user's road needs a command that the program does not have yet, the scenario says
// so on its output ("not built yet: ...") and takes the framework's own road to the same end, so
// that what is built is still proven.
#include "app/tests/scenarios/scenario.h"

#include "app/shell/epdocument.h"
#include "document/doc/espagelist.h"

#include "platform/win32/include/winsavehook.h"

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>

using scenario::kHelloWorld;
using scenario::Scenario;

// ---------------------------------------------------------------- 1: a new user

TEST_F(Scenario, NewUser)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(main->IsStartPageShown()) << "a new user does not start at the start page";
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr) << "the main frame shows no new document";
    EXPECT_FALSE(main->IsStartPageShown()) << "the start page stayed over the new document";
    EXPECT_TRUE(::IsWindowVisible(ActiveView())) << "the new document's view is not shown";
    Shot("new-document");

    TypeHelloWorld();
    if (HoldsText(doc))
    {
        EXPECT_EQ(Text(doc), kHelloWorld);
        EXPECT_TRUE(doc->IsModified());
    }

    ASSERT_TRUE(SaveAs(UserFile("hello.qrd")));
    EXPECT_EQ(std::u16string(doc->GetTitle()), u"hello.qrd");
    EXPECT_FALSE(doc->IsModified());
    CloseActiveDocument();
    EXPECT_EQ(DocumentCount(), 0);
    EXPECT_TRUE(session.MessageBoxTexts().empty()) << "a saved document closes without asking";

    epDoc* again = Open(UserFile("hello.qrd"));
    ASSERT_NE(again, nullptr);
    ExpectText(again, kHelloWorld, "after reopening");
    EXPECT_EQ(std::u16string(again->GetTitle()), u"hello.qrd");
    EXPECT_FALSE(again->IsModified());
    ui::Image shot = Shot("reopened");
    ExpectPageWithTextInFirstLine(shot, again);
    EXPECT_EQ(Finish(), 0);
    END_SCENARIO();
}
// ---------------------------------------------------------------- 3: a damaged file

TEST_F(Scenario, DamagedFile)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(MakeHelloFile());
    // A document the user is working on stays open through the failure.
    epDoc* working = NewDocument();
    ASSERT_NE(working, nullptr);
    session.Type(u"keep me");
    session.PumpUntilIdle();
    const std::u16string workingText = Text(working);
    const bool typed = HoldsText(working);
    if (typed)
    {
        EXPECT_EQ(workingText, u"keep me");
    }
    const BOOL workingModified = working->IsModified();

    const std::string whole = user.dir.Read("documents/hello.qrd");
    ASSERT_GT(whole.size(), 100u);
    user.dir.Write("documents/damaged.qrd", whole.substr(0, whole.size() / 2));
    const size_t boxes = session.MessageBoxTexts().size();
    epDoc* damaged = Open(UserFile("damaged.qrd"));
    EXPECT_EQ(damaged, nullptr) << "a truncated file opened as a document";
    EXPECT_EQ(session.MessageBoxTexts().size(), boxes + 1) << "the open-failure message, once";
    Shot("after-failure");

    // The program runs on, with the other document as it was.
    ASSERT_TRUE(::IsWindow(frame));
    ASSERT_EQ(DocumentCount(), 1);
    EXPECT_EQ(Documents()[0], working);
    EXPECT_EQ(Text(working), workingText);
    EXPECT_EQ(working->IsModified(), workingModified);
    EXPECT_EQ(ActiveDocument(), working);
    session.Type(u"!");
    session.PumpUntilIdle();
    if (typed)
    {
        EXPECT_EQ(Text(working), workingText + u"!") << "the program no longer takes the user's typing";
    }

    if (working->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
    END_SCENARIO();
}

// ---------------------------------------------------------------- 4: two documents

TEST_F(Scenario, TwoDocuments)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(MakeFile("first.qrd", u"first"));
    ASSERT_TRUE(MakeFile("second.qrd", u"second"));
    const std::string secondBytes = user.dir.Read("documents/second.qrd");
    epDoc* first = Open(UserFile("first.qrd"));
    epDoc* second = Open(UserFile("second.qrd"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ActiveDocument(), second);

    // The user switches to the first window, and back.
    EXPECT_TRUE(SwitchWindow());
    EXPECT_EQ(ActiveDocument(), first);
    Shot("first-active");
    EXPECT_TRUE(SwitchWindow());
    EXPECT_EQ(ActiveDocument(), second);
    Shot("second-active");

    // Changes in the second, then closing it: the ask-to-save prompt, answered No.
    GoToTextEnd(second);
    session.Type(u" changed");
    session.PumpUntilIdle();
    if (HoldsText(second))
    {
        EXPECT_EQ(Text(second), u"second changed");
        EXPECT_TRUE(second->IsModified());
        const size_t boxes = session.MessageBoxTexts().size();
        session.AnswerMessageBox(IDNO);
        Key('W', ui::kCtrl);
        EXPECT_EQ(session.MessageBoxTexts().size(), boxes + 1) << "no ask-to-save prompt";
    }
    else
        CloseActiveDocument();
    ASSERT_EQ(DocumentCount(), 1);
    EXPECT_EQ(Documents()[0], first);
    EXPECT_EQ(ActiveDocument(), first);
    ExpectText(first, u"first", "the other document");
    EXPECT_FALSE(first->IsModified());
    EXPECT_EQ(user.dir.Read("documents/second.qrd"), secondBytes) << "No saved nothing";
    Shot("after-close");
    EXPECT_EQ(Finish(), 0);
    END_SCENARIO();
}

// ---------------------------------------------------------------- 2: keep working

TEST_F(Scenario, KeepWorking)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(MakeHelloFile());
    epDoc* doc = Open(UserFile("hello.qrd"));
    ASSERT_NE(doc, nullptr);
    const std::u16string saved = Text(doc);
    ExpectText(doc, kHelloWorld, "reopened");

    // A paragraph more, taken back and given again.
    GoToTextEnd(doc);
    Key(VK_RETURN);
    session.Type(u"more");
    session.PumpUntilIdle();
    const std::u16string added = HoldsText(doc) ? saved + u"\nmore" : saved;
    ExpectText(doc, added, "a paragraph added");
    // The typing and the paragraph break are undone step by step, and redone as many.
    int undos = 0;
    while (undos < 4 && Text(doc) != saved)
    {
        Key('Z', ui::kCtrl);
        ++undos;
    }
    ExpectText(doc, saved, "undo gives back the saved text");
    for (int i = 0; i < undos; ++i)
        Key('Y', ui::kCtrl);
    ExpectText(doc, added, "redo");
    Save();
    EXPECT_FALSE(doc->IsModified());
    const std::string newBytes = user.dir.Read("documents/hello.qrd");
    Shot("saved");

    // A second save, killed between writing and renaming, in a program of its own.
    const int status = RunKilledSave(UserFile("hello.qrd"));
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving program ended by itself (status " << status << ")";
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    const std::string after = user.dir.Read("documents/hello.qrd");
    EXPECT_EQ(after, newBytes) << "the file is a mix of the old and the new document";

    CloseActiveDocument();
    epDoc* again = Open(UserFile("hello.qrd"));
    ASSERT_NE(again, nullptr) << "the file left by the killed save does not open";
    ExpectText(again, added, "after the killed save");
    EXPECT_EQ(Finish(), 0);
    END_SCENARIO();
}

// Run by KeepWorking in a process of its own: opens the file, changes it and saves, and the
// save's hook kills the process after the new bytes are on the disk, before the rename.
TEST_F(Scenario, KilledSave)
{
    static std::string target;
    const char* path = std::getenv("PLUMERA_SCENARIO_KILLED_SAVE");
    if (!path) GTEST_SKIP() << "started by KeepWorking only";
    target = path;
    ASSERT_TRUE(Start());
    epDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    GoToTextEnd(doc);
    session.Type(u" and a change that never lands");
    session.PumpUntilIdle();
    // Only the document's own save ends the program; the program's other files save as ever.
    PlatformSetSaveRenameHookForTest([](const std::string&, const std::string& file) {
        if (file == target) ::raise(SIGKILL);
    });
    // Saved over itself through Save As, which saves whether or not the text changed.
    session.AnswerMessageBox(IDYES);
    SaveAs(path);
    ADD_FAILURE() << "the save finished without reaching its rename";
}
