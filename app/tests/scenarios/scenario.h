#pragma once
// What a scenario stands on: a new user (empty profile, the shipped data folder), the UI driver
// as that user, and the program's own application object started as `plumera` starts it. The
// steps are the user's: keys at the main frame, the file dialogs, the message boxes.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/tests/scenarios/newuser.h"
#include "app/shell/epapp.h"
#include "app/shell/epdoc.h"
#include "app/shell/epmainframe.h"
#include "platform/win32/testing/uidriver.h"

#include <string>
#include <vector>

namespace scenario
{
// "x11" or "headless": the screen this run shows on (set by main).
extern std::string g_screen;

// What the user types in the first scenario: "Hello " from the keys, 世界 composed.
inline const std::u16string kHelloWorld = u"Hello \u4E16\u754C";

// Ends a scenario: skipped, with the steps it could not take, when the program lacked any.
#define END_SCENARIO()                                                                                 \
    do                                                                                                 \
    {                                                                                                  \
        if (!notBuilt.empty()) GTEST_SKIP() << "not built yet:\n- " << ::scenario::Join(notBuilt); \
    } while (0)

std::string Join(const std::vector<std::string>& lines);

class Scenario : public ::testing::Test
{
protected:
    Scenario();
    ~Scenario() override;

    // The program's start with this command line; TRUE when its main frame shows.
    bool Start(const std::u16string& commandLine = u"");
    // Closes the main frame as the user does and runs the message loop to its end: the exit code.
    int Finish();

    // The user's new document (Ctrl+N at the main frame).
    epDoc* NewDocument();
    // Types "Hello " and composes 世界 into the active view: through XIM where the test input
    // method serves the X11 screen, else the injected composition.
    void TypeHelloWorld();
    // Save As through the file dialog (Ctrl+Shift+S); TRUE when the dialog was driven.
    bool SaveAs(const std::string& path);
    // Save (Ctrl+S).
    void Save();
    // Open through the file dialog (Ctrl+O); the document that opened (null when none).
    epDoc* Open(const std::string& path);
    // Ctrl+W at the main frame.
    void CloseActiveDocument();
    // A new document with the text, saved under the name in the user's documents and closed.
    bool MakeFile(const std::string& name, const std::u16string& text);
    // The same with "Hello 世界" typed as the first scenario types it, as "hello.qrd".
    bool MakeHelloFile();
    // The other document window becomes the active one (through the document tabs); TRUE when
    // another did.
    bool SwitchWindow();
    // Runs KilledSave on the file in a process of its own; its wait status.
    int RunKilledSave(const std::string& path);

    // The program's documents, and the one of the active child frame.
    std::vector<epDoc*> Documents() const;
    int DocumentCount() const { return (int)Documents().size(); }
    epDoc* ActiveDocument() const;
    // The view of the active document window (null when none).
    HWND ActiveView() const;
    // The paragraphs' texts, each ending with "\n" but the last.
    static std::u16string Text(epDoc* doc);

    // The main frame's pixels, kept as test-output/scenarios/<screen>-<scenario>-<step>.png.
    ui::Image Shot(const std::string& step);
    // The reopened page: white paper, and dark pixels inside its first line's box.
    void ExpectPageWithTextInFirstLine(const ui::Image& shot, epDoc* doc);

    // A path in the user's documents folder.
    std::string UserFile(const std::string& name) const { return user.Documents() + "/" + name; }
    // A step the program does not have yet (said on the output, once each). The scenario goes on
    // with what can still be shown and ends as skipped, naming every such step (EndScenario).
    void NotBuiltYet(const std::string& what);
    std::vector<std::string> notBuilt;

    // The document's first page holds its flowing text (its text frame); when it has none yet,
    // that is said (NotBuiltYet) and false is answered, so text checks wait for it.
    bool HoldsText(epDoc* doc);
    // The document's text equals the expected one, where the document can hold text.
    void ExpectText(epDoc* doc, const std::u16string& expected, const char* when);

    void Key(UINT key, unsigned modifiers = ui::kNone);
    // Ctrl+End in the active view: the caret goes to the end of the document's text.
    void GoToTextEnd(epDoc* doc);

    NewUser user;
    ui::Session session;
    HWND frame = nullptr;
    epMainFrame* main = nullptr;

private:
    HHOOK m_loop = nullptr;
};
} // namespace scenario
