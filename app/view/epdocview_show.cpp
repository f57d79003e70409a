// The view's slideshows: a show of the document over the whole screen (34778 from the first
// page, 34779 from the current one) or in the frame beside the timeline (34901), and the return
// to the page last played when the view is active again; and the page operations the page panes
// ask of the view.
#include "app/view/epdocview.h"

#include <afxole.h>

#include "app/find/epfindpanel.h"
#include "app/shell/epmainframe.h"
#include "app/slideshow/epplayview.h"
#include "document/core/epinput.h"
#include "document/core/esdocqueue.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/esstage.h"
#include "ui/frame/xmdiframewnd.h"

namespace
{
// Asks whether to keep the ink a show left on the pages.
constexpr WORD kIdsKeepShowInk = 4501;

// A document of another program, or one edited in place, plays no show here.
bool IsHosted(CDocument* doc)
{
    auto* server = dynamic_cast<COleServerDoc*>(doc);
    return server && (server->IsEmbedded() || server->IsInPlaceActive());
}
} // namespace

int epDocView::StartShow(int topMost, int start)
{
    if (!D2DDevice::IsUsable())
    {
        esMsgBox(u"您的系统缺少KB2670838补丁，无法使用演示功能！", MB_ICONINFORMATION);
        return 0;
    }
    esDocument* doc = GetAgent()->GetDocument();
    if (!doc || doc->IsPlaying() || IsHosted(CView::GetDocument())) return 0;
    if (CDocument* owner = CView::GetDocument())
    {
        const CString path = owner->GetPathName();
        doc->SetFilePath(zwstr(path.GetString()));
    }
    auto* play = new epPlayView;
    play->Attach(doc, topMost);
    if (!topMost)
        if (auto* main = dynamic_cast<epMainFrame*>(xMDIFrameWnd::GetMainFrame(this)))
            if (epFindPanel* panel = main->GetFindPanel()) panel->ClosePanel(this);
    if (!AttachPlayView(play)) return 0;
    play->StartPlay(start);
    return 1;
}

int epDocView::AttachPlayView(epPlayView* play)
{
    CFrameWnd* frame = GetParentFrame();
    if (!frame) frame = xMDIFrameWnd::GetMainFrame(this);
    // A frame lent by a container for in-place editing plays no show, and says nothing.
    if (!frame || frame->GetActiveFrame()->IsKindOf(RUNTIME_CLASS(COleIPFrameWnd)))
    {
        delete play;
        return 0;
    }
    CCreateContext context;
    context.m_pCurrentFrame = frame;
    context.m_pCurrentDoc = CView::GetDocument();
    context.m_pLastView = this;
    CPrintPreviewState* state = play->GetPreviewState();
    state->pViewActiveOld = frame->GetActiveView();
    if (!state->pViewActiveOld) state->pViewActiveOld = this;
    frame->OnSetPreviewMode(TRUE, state);
    // A view that fails to be made deletes itself with its state: the frame is given back from a
    // copy.
    const CPrintPreviewState saved = *state;
    // A full-screen show plays in a window of its own over the frame's monitor; a preview is the
    // frame's pane.
    const BOOL made = play->IsTopMost() ? play->CreateOnScreen(frame, &context)
                                        : play->Create(nullptr, nullptr, 0x50800000, CRect(0, 0, 0, 0), frame,
                                                       AFX_IDW_PANE_FIRST, &context);
    if (!made)
    {
        CPrintPreviewState back = saved;
        frame->OnSetPreviewMode(FALSE, &back);
        return 0;
    }
    frame->SetActiveView(play);
    play->OnInitialUpdate();
    if (play->IsTopMost())
    {
        if (xMDIFrameWnd* main = xMDIFrameWnd::GetMainFrame(frame)) main->SetShowMode(eShowPresentation);
        // Over the frame once the frame has taken the show mode (which brings the frame forward).
        play->ShowOnScreen();
    }
    else
        play->LinkTimeline(GetTimeLineWnd(0));
    frame->RecalcLayout();
    frame->UpdateWindow();
    epDoEvent(-1);
    return 1;
}

void epDocView::OnPlayFromFirst()
{
    StartShow(1, 0);
}

void epDocView::OnPlayFromCurrent()
{
    StartShow(1, -1);
}

void epDocView::OnPreviewPlay()
{
    StartShow(0, -1);
}

void epDocView::OnUpdatePlay(CCmdUI* cmdUI)
{
    esDocument* doc = GetAgent()->GetDocument();
    if (!doc || !cmdUI) return;
    cmdUI->Enable(!doc->IsPlaying() && D2DDevice::IsUsable() && !IsHosted(CView::GetDocument()));
}

void epDocView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    epView::OnActivateView(activate, activateView, deactiveView);
    if (!activate) return;
    if (activateView == this) ReturnFromShow();
    GetAgent()->OnViewActivated();
}

void epDocView::ReturnFromShow()
{
    esDocument* doc = GetAgent()->GetDocument();
    esPageList* list = doc ? doc->get_ppl() : nullptr;
    if (!list || list != esStage::m_pLastPPL) return;
    const int page = esStage::m_nLastPPage;
    esStage::m_pLastPPL = nullptr;
    esStage::m_nLastPPage = -1;
    if (page >= 0 && page < list->GetPaperCount())
    {
        // The page becomes the active one first: in a flowing text the agent shows the active page.
        const int g = list->PPageToGPage(page);
        list->SetActiveGPage(g, 0);
        GetAgent()->GotoPage(g);
    }
    // Ink the show left on the pages: kept or cleared as the show's options remember, else the
    // user is asked whether to keep it. The player's thread queued the ink of its last page for
    // this thread: it lands first, or the question would not know of it.
    esDocQueue::RunPending();
    if (!list->IsHasInkTrance()) return;
    const DWORD remembered = esSetting::m_play_option & 0x3000000;
    if (remembered ? remembered != 0x2000000 : esMsgBox(kIdsKeepShowInk, MB_YESNO | MB_ICONINFORMATION) != IDNO) return;
    if (list->ClearAllInkTraces()) GetAgent()->Invalidate();
}

esDocument* epDocView::GetPageViewDocument()
{
    return m_agent.GetDocument();
}

esPageList* epDocView::GetPageViewList()
{
    return m_agent.GetPageList();
}

void epDocView::ScrollActivePageIntoView(int keepTop)
{
    m_agent.ScrollPageIntoView(keepTop);
}

void epDocView::ShowPaperPageFromPane(int physicalPage)
{
    m_agent.ShowPaperPage(physicalPage);
}

void epDocView::ShowParagraphFromPane(esPara* para)
{
    m_agent.ShowParagraph(para, 0);
}

void epDocView::InsertSectionFromPane(WORD type)
{
    m_agent.InsertSection(type);
}

void epDocView::ZoomToFitFromPane()
{
    m_agent.ZoomToFit();
}
