// The main frame's own commands: closing and saving its document windows, the status bar's
// switch, the window size and the compact show mode, each with its update rule.
#include "app/tests/docfixture.h"

#include "app/shell/epdocument.h"
#include "app/shell/ephandover.h"
#include "app/shell/epuifunc.h"
#include "base/zmemory.h"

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
    epDoc* Modified(const char16_t* title)
    {
        epDoc* doc = NewDocument();
        if (!doc) return nullptr;
        doc->SetTitle(title);
        doc->GetDocument()->NotifyDocumentChange(0);
        doc->SetModifiedFlag(TRUE);
        return doc;
    }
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
