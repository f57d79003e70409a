// A new user's first use of plumera, end to end: the program's own application object starts as
// `plumera` does (data folder, profile, fonts, the main frame), and the scenarios play the user at
// its frame, views and dialogs through the UI driver. One scenario per process: the runner is
// started once per scenario and screen (--screen x11 on a private Xvfb, --screen headless).
// Screenshots go to test-output/scenarios/<screen>-<scenario>-<step>.png.
//
// On the X11 screen every key, character and click goes through the X server (XTest) and every
// picture and pixel check is read back from it; headless, the UI driver injects them. A step the
// program cannot take fails.
#include "app/tests/scenarios/scenario.h"

#include "app/shell/epdocument.h"
#include "document/doc/espagelist.h"

#include "platform/win32/include/winsavehook.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>


using scenario::kHelloWorld;
using scenario::Scenario;

// ---------------------------------------------------------------- 1: a new user

TEST_F(Scenario, NewUser)
{
    meetStartPage = true;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(main->IsStartPageShown()) << "a new user does not start at the start page";
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr) << "the main frame shows no new document";
    EXPECT_FALSE(main->IsStartPageShown()) << "the start page stayed over the new document";
    EXPECT_TRUE(::IsWindowVisible(ActiveView())) << "the new document's view is not shown";
    Shot("new-document");

    TypeHelloWorld();
    EXPECT_EQ(Text(doc), kHelloWorld);
    EXPECT_TRUE(doc->IsModified());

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
}
// ---------------------------------------------------------------- 3: a damaged file

TEST_F(Scenario, DamagedFile)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(MakeHelloFile());
    // A document the user is working on stays open through the failure.
    epDoc* working = NewDocument();
    ASSERT_NE(working, nullptr);
    Type(u"keep me");
    const std::u16string workingText = Text(working);
    EXPECT_EQ(workingText, u"keep me");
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
    Type(u"!");
    EXPECT_EQ(Text(working), workingText + u"!") << "the program no longer takes the user's typing";

    if (working->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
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
    Type(u" changed");
    EXPECT_EQ(Text(second), u"second changed");
    EXPECT_TRUE(second->IsModified());
    const size_t boxes = session.MessageBoxTexts().size();
    session.AnswerMessageBox(IDNO);
    Key('W', ui::kCtrl);
    EXPECT_EQ(session.MessageBoxTexts().size(), boxes + 1) << "no ask-to-save prompt";
    ASSERT_EQ(DocumentCount(), 1);
    EXPECT_EQ(Documents()[0], first);
    EXPECT_EQ(ActiveDocument(), first);
    ExpectText(first, u"first", "the other document");
    EXPECT_FALSE(first->IsModified());
    EXPECT_EQ(user.dir.Read("documents/second.qrd"), secondBytes) << "No saved nothing";
    Shot("after-close");
    EXPECT_EQ(Finish(), 0);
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
    Type(u"more");
    const std::u16string added = saved + u"\nmore";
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
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving program ended by itself (status " << status
                                     << "): its own output says which step failed";
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    const std::string after = user.dir.Read("documents/hello.qrd");
    EXPECT_EQ(after, newBytes) << "the file is a mix of the old and the new document";

    CloseActiveDocument();
    epDoc* again = Open(UserFile("hello.qrd"));
    ASSERT_NE(again, nullptr) << "the file left by the killed save does not open";
    ExpectText(again, added, "after the killed save");
    EXPECT_EQ(Finish(), 0);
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
    Type(u" and a change that never lands");
    // Only the document's own save ends the program; the program's other files save as ever.
    PlatformSetSaveRenameHookForTest([](const std::string&, const std::string& file) {
        if (file == target) ::raise(SIGKILL);
    });
    // A step that failed before the save ends this program by itself, which KeepWorking reports.
    ASSERT_FALSE(HasFailure()) << "the steps before the killed save failed";
    // Saved over itself through Save As, which saves whether or not the text changed.
    session.AnswerMessageBox(IDYES);
    SaveAs(path);
    ADD_FAILURE() << "the save finished without reaching its rename";
}

// ---------------------------------------------------------------- 5: seen on the screen

// On the X11 screen only: what the user typed is on the X server's screen, with the caret, and
// the saved file shows its text again when the program is started with it as its own process.
TEST_F(Scenario, SeenOnScreen)
{
    ASSERT_NE(session.Road(), nullptr) << "runs on the X11 screen (--screen x11)";
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    const std::u16string line = u"Quod erat demonstrandum 12345";
    Type(line);
    EXPECT_EQ(Text(doc), line);
    // The user reads what they typed: the program's timers run meanwhile.
    session.Advance(3000);
    ui::Image typed = Shot("typed");
    ExpectPageWithTextInFirstLine(typed, doc);

    // The caret: what the server shows changes where the caret stands when it is hidden.
    HWND view = ActiveView();
    POINT caret{};
    ASSERT_TRUE(::GetCaretPos(&caret));
    const RECT lineBox = FirstLineOnFrame(doc);
    const RECT client = ViewOnFrame();
    const RECT around{client.left + caret.x - 3, lineBox.top, client.left + caret.x + 4, lineBox.bottom};
    ::HideCaret(view);
    ui::Image hidden = session.Snapshot(frame);
    ::ShowCaret(view);
    ui::Image shown = session.Snapshot(frame);
    int caretPixels = 0;
    for (int y = around.top; y < around.bottom; ++y)
        for (int x = around.left; x < around.right; ++x)
            caretPixels += (hidden.Pixel(x, y) & 0xFFFFFF) != (shown.Pixel(x, y) & 0xFFFFFF);
    EXPECT_GT(caretPixels, 4) << "no caret on the screen after the typed line";

    // Ctrl+S on a new document asks where to save it.
    const std::string path = UserFile("seen.qrd");
    bool asked = false;
    session.AnswerFileDialog([&](HWND dialog) {
        asked = true;
        session.FileDialogChoose(dialog, testsupport::U16(path));
    });
    Key('S', ui::kCtrl);
    EXPECT_TRUE(asked) << "Ctrl+S on a new document showed no file dialog";
    ASSERT_FALSE(user.dir.Read("documents/seen.qrd").empty()) << "Ctrl+S wrote nothing";
    EXPECT_EQ(Finish(), 0);

    // The program again, as the user starts it with the file.
    const std::string program = std::string(VARNICA_BUILD_DIR) + "/app/plumera";
    const pid_t child = testsupport::Spawn({program, path});
    ASSERT_NE(child, 0) << program;
    RECT where{};
    ui::Image seen;
    scenario::Ink ink;
    // A sanitized start on a loaded machine takes several seconds; the loop ends at the first
    // whole line.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The line stands where this program showed it, give or take the frame's own place.
    const RECT expected{lineBox.left - 40, lineBox.top - 40, lineBox.right + 40, lineBox.bottom + 40};
    while (std::chrono::steady_clock::now() < end)
    {
        if (road.FindWindowNamed("seen.qrd", where))
        {
            seen = ui::Image(road.ReadScreen(where));
            ink = InkIn(seen, expected);
            if (ink.dark > 20 && ink.width() > 5 * ink.height()) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(seen.valid()) << "the program started with the file showed no window named after it within 30 s";
    EXPECT_TRUE(seen.SavePng(PicturePath("started-with-file")));
    EXPECT_GT(ink.dark, 20) << "the page shows no text where the line stands";
    EXPECT_GT(ink.width(), 5 * ink.height()) << "the text shown is not the whole line";
}
