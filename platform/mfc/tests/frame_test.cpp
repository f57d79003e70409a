// Frames on the toy program: command routing through view, document, child frame, application
// and main frame; command states at idle through the active view; MDI activation and titles.
#include "platform/mfc/tests/toyfixture.h"

using namespace toy;

namespace
{

// A window of the main frame that shows command 1002's state as the frame's route gives it at
// idle time, as a toolbar button would.
class CStateBar : public CWnd
{
public:
    int m_check = -1;
    int m_updates = 0;

protected:
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        CCmdUI ui;
        ui.m_nID = kStateCommand;
        ui.DoUpdate(GetParentFrame(), FALSE);
        m_check = ui.m_nCheck;
        m_updates++;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStateBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

} // namespace

TEST_F(ToyProgram, CommandsRouteThroughViewDocumentChildApplicationAndMainFrameInThatOrder)
{
    m_app.OnFileNew();
    ASSERT_EQ(1u, Documents().size());
    CMDIFrameWnd* main = m_app.Main();
    // Each step takes the first target away: the command reaches the next one.
    const Target order[] = {kView, kDocument, kChildFrame, kApplication, kMainFrame};
    for (Target t : order)
    {
        Route().commands.clear();
        Route().updates.clear();
        main->SendMessage(WM_COMMAND, kRouteCommand);
        Route().updates.clear(); // the command asked whether it is enabled first
        CCmdUI ui;
        ui.m_nID = kRouteCommand;
        EXPECT_TRUE(ui.DoUpdate(main, FALSE));
        ASSERT_EQ(1u, Route().commands.size()) << t;
        EXPECT_EQ(t, Route().commands[0]);
        ASSERT_EQ(1u, Route().updates.size()) << t;
        EXPECT_EQ(t, Route().updates[0]);
        Route().enabled[t] = false;
    }
    Route().commands.clear();
    main->SendMessage(WM_COMMAND, kRouteCommand);
    EXPECT_TRUE(Route().commands.empty());
}

TEST_F(ToyProgram, IdleStatesFollowTheActiveChildsDocument)
{
    m_app.OnFileNew();
    m_app.OnFileNew();
    std::vector<CDocument*> docs = Documents();
    ASSERT_EQ(2u, docs.size());
    static_cast<CToyDoc*>(docs[0])->m_state = 1;
    static_cast<CToyDoc*>(docs[1])->m_state = 2;
    CStateBar bar;
    ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_app.Main(), 0x100));

    // The newest window is active: its document speaks.
    EXPECT_EQ(FrameOf(docs[1]), m_app.Main()->MDIGetActive());
    m_session.PumpUntilIdle();
    EXPECT_EQ(2, bar.m_check);
    m_app.Main()->MDIActivate(FrameOf(docs[0]));
    m_session.PumpUntilIdle();
    EXPECT_EQ(FrameOf(docs[0]), m_app.Main()->MDIGetActive());
    EXPECT_EQ(1, bar.m_check);
    m_app.Main()->MDINext();
    m_session.PumpUntilIdle();
    EXPECT_EQ(2, bar.m_check);
    EXPECT_GT(bar.m_updates, 0);
    bar.DestroyWindow();
}

TEST_F(ToyProgram, ChildFramesShowTheirDocumentAndTheMainTitleTheMaximisedOne)
{
    m_app.OnFileNew();
    CDocument* doc = Documents().front();
    CString text;
    FrameOf(doc)->GetWindowText(text);
    EXPECT_EQ(CString(u"Toy1"), text);
    // The child frame keeps the caption its text is drawn on, above the view.
    EXPECT_EQ(FrameOf(doc)->GetStyle() & WS_CAPTION, (DWORD)WS_CAPTION);
    CRect frame, view;
    FrameOf(doc)->GetWindowRect(frame);
    ViewOf(doc)->GetWindowRect(view);
    EXPECT_GE(view.top - frame.top, GetSystemMetrics(SM_CYCAPTION));
    m_app.Main()->GetWindowText(text);
    EXPECT_EQ(CString(u"Toy Editor"), text);

    m_app.Main()->MDIMaximize(FrameOf(doc));
    BOOL maximized = FALSE;
    EXPECT_EQ(FrameOf(doc), m_app.Main()->MDIGetActive(&maximized));
    EXPECT_TRUE(maximized);
    m_app.Main()->OnUpdateFrameTitle(TRUE);
    m_app.Main()->GetWindowText(text);
    EXPECT_EQ(CString(u"Toy Editor - [Toy1]"), text);
    // A second window on a maximised client comes maximised too, and fills the client.
    m_app.OnFileNew();
    CMDIChildWnd* second = FrameOf(Documents()[1]);
    EXPECT_EQ(second, m_app.Main()->MDIGetActive(&maximized));
    EXPECT_TRUE(maximized);
    CRect client, child;
    ::GetClientRect(m_app.Main()->m_hWndMDIClient, client);
    second->GetWindowRect(child);
    EXPECT_EQ(client.Size(), child.Size());
}

TEST_F(ToyProgram, ClosingTheActiveChildActivatesTheNextAndTheViewGetsTheFocus)
{
    m_app.OnFileNew();
    m_app.OnFileNew();
    std::vector<CDocument*> docs = Documents();
    CMDIChildWnd* first = FrameOf(docs[0]);
    EXPECT_EQ(::GetFocus(), ViewOf(docs[1])->m_hWnd);
    FrameOf(docs[1])->SendMessage(WM_CLOSE);
    m_session.PumpUntilIdle();
    ASSERT_EQ(1u, Documents().size()); // an unmodified document closes with its only frame
    EXPECT_EQ(first, m_app.Main()->MDIGetActive());
    EXPECT_EQ(::GetFocus(), ViewOf(docs[0])->m_hWnd);
    EXPECT_EQ(ViewOf(docs[0]), first->GetActiveView());
}

TEST_F(ToyProgram, ClosingTheLastChildTakesItsNameOutOfTheMainTitleAtOnce)
{
    m_app.OnFileNew();
    CDocument* doc = Documents().front();
    m_app.Main()->MDIMaximize(FrameOf(doc));
    m_app.Main()->OnUpdateFrameTitle(TRUE);
    CString text;
    m_app.Main()->GetWindowText(text);
    ASSERT_EQ(CString(u"Toy Editor - [Toy1]"), text);
    // No idle pass in between: a frame whose idle update leaves the title alone shows it so.
    doc->OnCloseDocument();
    EXPECT_EQ(nullptr, m_app.Main()->MDIGetActive());
    m_app.Main()->GetWindowText(text);
    EXPECT_EQ(CString(u"Toy Editor"), text);
}

// Files dropped on the main frame open as documents, in the order dropped; a drop of nothing
// opens nothing. The drop is freed by the frame (the sanitizer's leak check sees it).
TEST_F(ToyProgram, FilesDroppedOnTheMainFrameOpenAsDocuments)
{
    std::u16string first = CopyTestData(m_files.path(), "first.toy");
    std::u16string second = CopyTestData(m_files.path(), "second.toy");
    CMDIFrameWnd* main = m_app.Main();
    main->SendMessage(WM_DROPFILES, (WPARAM)PlatformCreateDrop({}, POINT{5, 5}, TRUE), 0);
    EXPECT_TRUE(Documents().empty());
    main->SendMessage(WM_DROPFILES, (WPARAM)PlatformCreateDrop({first, second}, POINT{5, 5}, TRUE), 0);
    std::vector<CDocument*> docs = Documents();
    ASSERT_EQ(2u, docs.size());
    EXPECT_EQ(CString(u"first document"), static_cast<CToyDoc*>(docs[0])->m_text);
    EXPECT_EQ(CString(u"second.toy"), docs[1]->GetTitle());
    EXPECT_EQ(FrameOf(docs[1]), main->MDIGetActive());
}
