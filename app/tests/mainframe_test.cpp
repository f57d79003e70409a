// The main frame after start-up: its guarded destruction, the close road (print preview, the
// save questions of modified documents), the bars of each show mode and the clipboard viewer
// chain.
#include "app/tests/appfixture.h"

#include "app/shell/epmainframe.h"

#include <afxprint.h>

#include <cstring>
#include <sys/stat.h>

#include "app/dialogs/page/print/xprintpreview.h"
#include "app/slideshow/epplayview.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "platform/user/include/winsyscmd.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xstartpanels.h"

#include <memory>

using apptest::StartFixture;
using apptest::TestApp;

// A named namespace: the runtime-class macro declares members no test calls, which an anonymous
// one would report as unused.
namespace mainframe_test
{
// A document that only says whether it was changed.
class FrameDoc : public CDocument
{
    DECLARE_DYNCREATE(FrameDoc)
};
IMPLEMENT_DYNCREATE(FrameDoc, CDocument)

// A view that can print and preview one blank page.
class FrameView : public CView
{
    DECLARE_DYNCREATE(FrameView)
public:
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        info->SetMaxPage(1);
        return DoPreparePrinting(info);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(FrameView, CView)
BEGIN_MESSAGE_MAP(FrameView, CView)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

// A slideshow that notes, when its view goes, whether its show was still running.
class ClosingPlayView : public epPlayView
{
    DECLARE_DYNCREATE(ClosingPlayView)
public:
    ~ClosingPlayView() override
    {
        stillPlayingAtEnd.push_back(GetStage() && GetStage()->IsPlayerRunning() ? TRUE : FALSE);
    }
    static std::vector<BOOL> stillPlayingAtEnd;
};
IMPLEMENT_DYNCREATE(ClosingPlayView, epPlayView)
std::vector<BOOL> ClosingPlayView::stillPlayingAtEnd;

class Frame : public StartFixture
{
protected:
    Frame()
    {
        EXPECT_TRUE(app.InitInstance());
        frame = dynamic_cast<epMainFrame*>(app.m_pMainWnd);
        EXPECT_NE(frame, nullptr);
        hwnd = frame ? frame->GetSafeHwnd() : nullptr;
    }
    ~Frame() override
    {
        app.ExitInstance();
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    }

    // A document of the test template shown in a child of the main frame.
    FrameDoc* OpenDocument(const char16_t* title)
    {
        if (!m_template)
        {
            m_template = new CMultiDocTemplate(104, RUNTIME_CLASS(FrameDoc), RUNTIME_CLASS(CMDIChildWnd),
                                               RUNTIME_CLASS(FrameView));
            app.AddDocTemplate(m_template);
        }
        auto* doc = dynamic_cast<FrameDoc*>(m_template->OpenDocumentFile(nullptr));
        if (doc) doc->SetTitle(title);
        session.PumpUntilIdle();
        return doc;
    }
    // A running slideshow in a child of the main frame.
    ClosingPlayView* OpenSlideshow()
    {
        if (!m_shows)
        {
            m_shows = new CMultiDocTemplate(104, RUNTIME_CLASS(FrameDoc), RUNTIME_CLASS(CMDIChildWnd),
                                            RUNTIME_CLASS(ClosingPlayView));
            app.AddDocTemplate(m_shows);
        }
        CDocument* doc = m_shows->OpenDocumentFile(nullptr);
        session.PumpUntilIdle();
        CMDIChildWnd* child = doc ? frame->MDIGetActive() : nullptr;
        auto* view = child ? dynamic_cast<ClosingPlayView*>(child->GetActiveView()) : nullptr;
        if (view)
        {
            // Each show plays a document of its own, which outlives the view.
            m_played.push_back(std::make_unique<esDocument>(nullptr));
            m_played.back()->InitFirstPage(ES_KIND_WRITING);
            m_played.back()->get_ppl()->RecalcLayoutPages();
            view->Attach(m_played.back().get(), 0);
            view->StartPlay(0);
        }
        return view;
    }
    int DocumentCount() const
    {
        int n = 0;
        for (POSITION p = m_template ? m_template->GetFirstDocPosition() : nullptr; p; ++n)
            m_template->GetNextDoc(p);
        return n;
    }
    void Close()
    {
        ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
        session.PumpUntilIdle();
    }

    TestApp app;
    epMainFrame* frame = nullptr;
    HWND hwnd = nullptr;

private:
    CMultiDocTemplate* m_template = nullptr;
    CMultiDocTemplate* m_shows = nullptr;
    std::vector<std::unique_ptr<esDocument>> m_played;
};
} // namespace mainframe_test
using namespace mainframe_test;

// Running slideshows are stopped before the frame closes, after one question for all of them;
// any answer but Yes keeps the frame and every show running.
TEST_F(Frame, ClosingAsksOnceToStopTheSlideshowsAndNoKeepsThemRunning)
{
    ASSERT_TRUE(frame);
    frame->SetShowMode(SHOWMODE_NORMAL);
    ClosingPlayView* first = OpenSlideshow();
    ClosingPlayView* second = OpenSlideshow();
    ASSERT_TRUE(first && second);

    dialogs.answer = IDNO;
    Close();
    EXPECT_EQ(dialogs.Numbers(), std::vector<WORD>{2700});
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_TRUE(first->GetStage()->IsPlayerRunning());
    EXPECT_TRUE(second->GetStage()->IsPlayerRunning());

    ClosingPlayView::stillPlayingAtEnd.clear();
    dialogs.answer = IDYES;
    Close();
    EXPECT_EQ(dialogs.Numbers(), (std::vector<WORD>{2700, 2700})) << "one question for both shows";
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(ClosingPlayView::stillPlayingAtEnd, (std::vector<BOOL>{FALSE, FALSE}));
}

TEST_F(Frame, DestroyWindowBeforeAnyCloseDoesNothing)
{
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->CanDestory());
    EXPECT_EQ(frame->DestroyWindow(), 0);
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(app.m_pMainWnd, frame);
}

TEST_F(Frame, TwoModifiedDocumentsAreAskedInTurnAndCancelKeepsBoth)
{
    ASSERT_TRUE(frame);
    frame->SetShowMode(SHOWMODE_NORMAL);
    FrameDoc* first = OpenDocument(u"First");
    FrameDoc* second = OpenDocument(u"Second");
    ASSERT_TRUE(first && second);
    first->SetModifiedFlag(TRUE);
    second->SetModifiedFlag(TRUE);

    session.AnswerMessageBox(IDNO);
    session.AnswerMessageBox(IDCANCEL);
    Close();
    ASSERT_EQ(session.MessageBoxTexts().size(), 2u);
    EXPECT_NE(session.MessageBoxTexts()[0].find(u"First"), std::u16string::npos);
    EXPECT_NE(session.MessageBoxTexts()[1].find(u"Second"), std::u16string::npos);
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(DocumentCount(), 2);
    EXPECT_FALSE(frame->CanDestory());
    EXPECT_EQ(frame->DestroyWindow(), 0);

    // A later close asks again, from the first.
    session.AnswerMessageBox(IDCANCEL);
    Close();
    ASSERT_EQ(session.MessageBoxTexts().size(), 3u);
    EXPECT_NE(session.MessageBoxTexts()[2].find(u"First"), std::u16string::npos);
    EXPECT_EQ(DocumentCount(), 2);
    EXPECT_TRUE(::IsWindow(hwnd));
}

TEST_F(Frame, ClosingInPrintPreviewOnlyEndsThePreview)
{
    ASSERT_TRUE(frame);
    frame->SetShowMode(SHOWMODE_NORMAL);
    ASSERT_TRUE(OpenDocument(u"Preview"));
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    CView* view = child->GetActiveView();
    ASSERT_NE(view, nullptr);
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    session.PumpUntilIdle();
    ASSERT_NE(frame->GetActiveView(), nullptr);
    ASSERT_TRUE(frame->GetActiveView()->IsKindOf(RUNTIME_CLASS(CPreviewView)));
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_PREVIEW);

    Close();
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_TRUE(session.MessageBoxTexts().empty());
    CView* active = frame->GetActiveView();
    EXPECT_TRUE(!active || !active->IsKindOf(RUNTIME_CLASS(CPreviewView)));
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_NORMAL);
    EXPECT_EQ(DocumentCount(), 1);
}

TEST_F(Frame, InPrintPreviewTheWheelOfAnyWindowScrollsThePreview)
{
    ASSERT_TRUE(frame);
    frame->SetShowMode(SHOWMODE_NORMAL);
    ASSERT_TRUE(OpenDocument(u"Wheel"));
    CView* view = frame->MDIGetActive() ? frame->MDIGetActive()->GetActiveView() : nullptr;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, view, RUNTIME_CLASS(xPrintPreview),
                                     new CPrintPreviewState));
    session.PumpUntilIdle();
    auto* preview = dynamic_cast<xPrintPreview*>(frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(frame->IsPrintPreviewMode());
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
    session.PumpUntilIdle();
    const CPoint before = preview->GetDeviceScrollPosition();
    // The wheel over the preview's bar (a button there may hold the focus) reaches the frame,
    // which hands it to the preview.
    ASSERT_NE(preview->m_pToolBar, nullptr);
    HWND button = ::GetWindow(preview->m_pToolBar->m_hWnd, GW_CHILD);
    ASSERT_NE(button, nullptr);
    const LRESULT eaten = ::SendMessageW(button, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0);
    EXPECT_EQ(eaten, 0);
    EXPECT_GT(preview->GetDeviceScrollPosition().y, before.y) << "the preview did not scroll";
    // Sent to the frame itself it is eaten too.
    const CPoint after = preview->GetDeviceScrollPosition();
    frame->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)WHEEL_DELTA), 0);
    EXPECT_LT(preview->GetDeviceScrollPosition().y, after.y);
    preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    session.PumpUntilIdle();
    EXPECT_FALSE(frame->IsPrintPreviewMode()) << "the frame left preview mode";
}

TEST_F(Frame, TheFramesOwnCaptionReplacesTheSystemCaptionAndPrintPreviewHasItsOwn)
{
    ASSERT_TRUE(frame);
    // The frame's caption as it shows once the start page a start shows gave way.
    frame->ShowStartPage(0);
    EXPECT_NE(frame->GetStyle() & WS_CAPTION, (DWORD)WS_CAPTION) << "the window keeps a system caption";
    EXPECT_TRUE(frame->GetStyle() & WS_THICKFRAME) << "it still sizes by its border";
    ASSERT_TRUE(frame->m_wndCaptionBar.IsValid());
    ASSERT_TRUE(frame->m_wndPreviewCaptionBar.IsValid());
    EXPECT_EQ(std::u16string(frame->m_wndCaptionBar.GetDocumentTitle()), u"Varnica");
    // The editing caption: logo, quick-access toolbar, title and the three window buttons.
    auto* bar = dynamic_cast<xCaptionBar*>(frame->m_wndCaptionBar.GetHead());
    ASSERT_TRUE(bar);
    std::vector<std::u16string> kinds;
    for (xBaseControlPanel* p = bar->GetHead(); p; p = p->GetNext()) kinds.push_back(p->isOf(xLogPanel::ID()) ? u"logo"
                                                                                        : p->isOf(xTopToolbar::ID()) ? u"quick"
                                                                                        : p->isOf(xTitlePanel::ID()) ? u"title"
                                                                                        : p->isOf(xSysButtonPanel::ID()) ? u"buttons"
                                                                                                                          : u"?");
    EXPECT_EQ(kinds, (std::vector<std::u16string>{u"logo", u"quick", u"title", u"buttons"}));
    xBaseControlPanel* quick = bar->GetHead()->GetNext();
    for (UINT id : {57600u, 57601u, 57603u, 34922u, 57609u, 57607u, 34778u, 33029u, 33031u, 34830u, 809u})
        EXPECT_TRUE(quick->FindButton(id)) << "no quick-access button " << id;
    for (UINT id : {(UINT)SC_MINIMIZE, (UINT)SC_MAXIMIZE, (UINT)SC_CLOSE})
        EXPECT_TRUE(bar->GetTail()->FindButton(id)) << "no window button " << id;
    auto* preview = dynamic_cast<xCaptionBar*>(frame->m_wndPreviewCaptionBar.GetHead());
    ASSERT_TRUE(preview);
    for (UINT id : {58116u, 58113u, 58115u, 58114u, 58117u, 58118u, 58112u})
        EXPECT_TRUE(preview->GetHead()->GetNext()->FindButton(id)) << "no preview button " << id;
    // The layout is given the band of the mode.
    frame->SetShowMode(SHOWMODE_NORMAL);
    EXPECT_EQ(frame->GetCaptionBar(), &frame->m_wndCaptionBar);
    frame->SetShowMode(SHOWMODE_PREVIEW);
    EXPECT_EQ(frame->GetCaptionBar(), &frame->m_wndPreviewCaptionBar);
    EXPECT_FALSE(frame->m_wndCaptionBar.IsBarVisible());
    frame->SetShowMode(SHOWMODE_FILEPANEL);
    EXPECT_EQ(frame->GetCaptionBar(), nullptr);
    frame->SetShowMode(SHOWMODE_NORMAL);
    EXPECT_TRUE(frame->m_wndCaptionBar.IsBarVisible());
    // The caption as a new user sees it, for a person to look at; the logo's blue mark inks its
    // panel.
    session.PumpUntilIdle();
    ui::Image shot = session.Snapshot(frame->m_wndCaptionBar.GetPanelWnd()->GetSafeHwnd());
    ASSERT_TRUE(shot.valid());
    const std::string folder = testsupport::OutputDir() + "/frame";
    ::mkdir(folder.c_str(), 0755);
    EXPECT_TRUE(shot.SavePng(folder + "/caption-bar.png"));
    const zRect logo = bar->GetHead()->GetRect();
    int blue = 0;
    for (int y = logo.top; y < logo.bottom; ++y)
        for (int x = logo.left; x < logo.right; ++x)
        {
            const DWORD p = shot.Pixel(x, y);
            blue += (int)(p & 0xFF) > (int)((p >> 16) & 0xFF) + 60;
        }
    EXPECT_GT(blue, 100) << "no logo";
}

TEST_F(Frame, EachShowModeShowsItsBars)
{
    ASSERT_TRUE(frame);
    // Stand-ins for the bars the UI build makes: plain child windows of the frame.
    CWnd caption, preview, status, tabs;
    const struct
    {
        CWnd* bar;
        CWnd** member;
    } bars[] = {{&caption, &frame->m_pCaptionBar},
                {&preview, &frame->m_pPreviewCaptionBar},
                {&status, &frame->m_pStatusBar},
                {&tabs, &frame->m_pDocTabs}};
    int id = 1;
    for (const auto& b : bars)
    {
        ASSERT_TRUE(b.bar->Create(u"Static", u"", WS_CHILD, CRect(0, 0, 10, 10), frame, id++));
        *b.member = b.bar;
    }
    // Each row: the mode, then whether the caption, preview caption, status bar and tabs show.
    // The start page a start shows brings its own caption bar, which stands for the frame's.
    const struct
    {
        eShowMode mode;
        bool shown[4];
    } cases[] = {
        {SHOWMODE_NORMAL, {true, false, true, true}},     {SHOWMODE_COMPACT, {true, false, false, false}},
        {SHOWMODE_PREVIEW, {false, true, false, false}},  {SHOWMODE_FILEPANEL, {false, false, false, false}},
        {SHOWMODE_STARTPAGE, {false, false, false, false}}, {SHOWMODE_FULLSCREEN, {true, false, false, false}},
    };
    for (const auto& c : cases)
    {
        frame->SetShowMode(c.mode);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(::IsWindowVisible(bars[i].bar->GetSafeHwnd()) != 0, c.shown[i]) << c.mode << " bar " << i;
    }
    // The status bar's own switch hides it in the normal mode too.
    frame->m_bStatusBarOn = FALSE;
    frame->SetShowMode(SHOWMODE_COMPACT);
    frame->SetShowMode(SHOWMODE_NORMAL);
    EXPECT_FALSE(::IsWindowVisible(status.GetSafeHwnd()));
    EXPECT_EQ(frame->ShowStatusBar(), nullptr);
    // Mode 7 goes back to the last normal mode.
    frame->SetShowMode(SHOWMODE_COMPACT);
    frame->SetShowMode(SHOWMODE_STARTPAGE);
    frame->SetShowMode(SHOWMODE_LASTNORMAL);
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_COMPACT);
    for (const auto& b : bars)
        *b.member = nullptr;
}

namespace
{
// A window that counts the clipboard viewer messages it gets.
class Viewer : public CWnd
{
public:
    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"viewer", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    int draws = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DRAWCLIPBOARD) ++draws;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

// Puts text on the clipboard, which tells the viewer chain.
void ChangeClipboard(HWND owner)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), u"x", 4);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

TEST_F(Frame, TheClipboardChainPassesChangesOnOnlyWithANextViewer)
{
    ASSERT_TRUE(frame);
    EXPECT_EQ(::GetClipboardViewer(), hwnd);
    EXPECT_EQ(frame->GetNextClipboardViewer(), nullptr);
    Viewer next;
    ASSERT_TRUE(next.Make());
    ui::Spy spy(next.GetSafeHwnd());

    // The frame is the last viewer: a change goes nowhere else.
    ChangeClipboard(hwnd);
    session.PumpUntilIdle();
    EXPECT_EQ(next.draws, 0);

    // Another window of the chain leaving it changes nothing for the frame.
    ::SendMessageW(hwnd, WM_CHANGECBCHAIN, (WPARAM)next.GetSafeHwnd(), 0);
    EXPECT_EQ(frame->GetNextClipboardViewer(), nullptr);

    // The window after the frame is replaced by another: the frame passes changes on to it.
    ::SendMessageW(hwnd, WM_CHANGECBCHAIN, 0, (LPARAM)next.GetSafeHwnd());
    EXPECT_EQ(frame->GetNextClipboardViewer(), next.GetSafeHwnd());
    ChangeClipboard(hwnd);
    session.PumpUntilIdle();
    EXPECT_EQ(next.draws, 1);

    // Leaving the chain with its window, the frame hands its place to the next viewer.
    frame->SetCanClose(TRUE);
    frame->DestroyWindow();
    EXPECT_EQ(::GetClipboardViewer(), next.GetSafeHwnd());
    next.DestroyWindow();
}

TEST_F(Frame, ClosingWithoutDocumentsEndsTheProgram)
{
    ASSERT_TRUE(frame);
    frame->SetShowMode(SHOWMODE_NORMAL);
    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(::IsWindow(hwnd));
}
