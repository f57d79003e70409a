// The outline pane: its window services for the library's outline view, painting, presses,
// the page commands and its bar.
#include "app/panes/epwndoutlineview.h"

#include <algorithm>

#include "app/panes/eppageview.h"
#include "app/panes/epsidepanes.h"
#include "app/slideshow/epplayview.h"
#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "document/core/eshelper.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/scene/elfpage.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/controls/xtoolbarnumberbutton.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xframebuttons.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xtoolbarbutton.h"

// ------------------------------------------------------------------------------------ the agent

epOutlineWindowAgent::epOutlineWindowAgent(epWndOutlineView* wnd) : m_pWnd(wnd)
{
    // This runs while the window is still being constructed, so m_pWnd may be stored here but not
    // used. The overrides below test GetSafeHwnd for the same reason: the outline view can call
    // them before the window is created.
    m_view.SetTopBoder(0);
}

void epOutlineWindowAgent::Invalidate(const RECT* rect)
{
    if (m_pWnd->GetSafeHwnd()) m_pWnd->InvalidateRect(rect, TRUE);
}

void epOutlineWindowAgent::OnContentSize()
{
    if (m_pWnd->GetSafeHwnd()) m_pWnd->UpdateScrollSizes();
}

void epOutlineWindowAgent::RedrawNow(const RECT* rect)
{
    if (m_pWnd->GetSafeHwnd()) m_pWnd->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void epOutlineWindowAgent::GetClientRect(RECT* rect)
{
    // Without a window the caller's rectangle stays as it was. PaintContent therefore starts from
    // a zeroed one, which intersects nothing.
    if (m_pWnd->GetSafeHwnd()) m_pWnd->GetClientRegion(rect, 1);
}

void epOutlineWindowAgent::ShowSelection()
{
    if (!m_pWnd->GetSafeHwnd()) return;
    m_pWnd->InvalidateRect(nullptr, TRUE);
    zRect r;
    if (m_view.GetSelEntryRect(r)) m_pWnd->ScrollByRect(&r);
}

int epOutlineWindowAgent::OnEvent(const zqEntryMsg& m)
{
    // With a window the event counts as handled even when NavigateToEntry declines it. The base
    // class gets it only while there is no window.
    if (!m_pWnd->GetSafeHwnd()) return esOutlineWindowAgant::OnEvent(m);
    m_pWnd->NavigateToEntry(m);
    return 1;
}

// ------------------------------------------------------------------------------------ the window

BEGIN_MESSAGE_MAP(epWndOutlineView, xScrollWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

epWndOutlineView::epWndOutlineView() : xScrollWnd(WS_VSCROLL), m_agent(this) {}

CView* epWndOutlineView::GetActiveMDIView()
{
    // A docked or floating pane can sit several frames deep, so the climb goes on until a frame is
    // the MDI one. A pane without a window gives null.
    for (CFrameWnd* frame = m_hWnd ? GetParentFrame() : nullptr; frame; frame = frame->GetParentFrame())
        if (auto* mdi = dynamic_cast<xMDIFrameWnd*>(frame))
        {
            CMDIChildWnd* child = mdi->MDIGetActive();
            return child ? child->GetActiveView() : nullptr;
        }
    return nullptr;
}

epWndOutlineView::ActiveView epWndOutlineView::ReadActiveView()
{
    ActiveView active;
    CView* view = GetActiveMDIView();
    // doc can stay null while docView or playView is set, for example in a slideshow with no
    // active page. Callers test the member they need and not just one of them.
    if (auto* docView = dynamic_cast<epPageView*>(view))
    {
        active.docView = docView;
        active.doc = docView->GetPageViewDocument();
    }
    else if (auto* play = dynamic_cast<epPlayView*>(view))
    {
        active.playView = play;
        if (elfPage* page = play->GetActivePage())
            if (esPageList* list = page->GetPPL()) active.doc = list->GetDocument();
    }
    return active;
}

int epWndOutlineView::CheckActiveDocument()
{
    return m_agent.CheckOutlineChange(ReadActiveView().doc);
}

LRESULT epWndOutlineView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The order of the tests matters: a hidden pane does not follow the active document, and the
    // page number is refreshed here only when the outline reports a change.
    if (IsWindowVisible() && CheckActiveDocument() && m_pBar) m_pBar->UpdatePageNumber();
    return 0;
}

void epWndOutlineView::UpdateScrollSizes()
{
    if (!GetSafeHwnd()) return;
    RECT client{};
    CWnd::GetClientRect(&client);
    const SIZE page{client.right - client.left, client.bottom - client.top};
    SetScrollSizes(m_agent.GetView()->GetSize(), page, SIZE{20, 20});
    InvalidateRect(nullptr, TRUE);
}

void epWndOutlineView::DetachDocument(esBaseDoc* doc)
{
    // The null test matters when the outline is already empty: a null doc would otherwise equal
    // the current document.
    if (doc && doc == m_agent.GetCurDocument()) m_agent.CheckOutlineChange(nullptr);
}

void epWndOutlineView::OnSize(UINT type, int cx, int cy)
{
    xScrollWnd::OnSize(type, cx, cy);
    // The agent learns the new size before UpdateScrollSizes asks the outline for its extent. In
    // the reverse order the scroll range would be read from the old layout.
    m_agent.OnSize(cx, cy);
    UpdateScrollSizes();
}

void epWndOutlineView::MouseEvent(int msg, CPoint p, UINT flags)
{
    const CPoint scroll = GetDeviceScrollPos();
    // Client coordinates become outline coordinates by adding the scroll offset: a press at y = 30
    // with the pane scrolled by 200 is looked up at 230. PaintContent applies the opposite shift.
    m_agent.OnMouseEvent(msg, POINT{p.x + scroll.x, p.y + scroll.y}, flags);
}

void epWndOutlineView::OnLButtonDown(UINT flags, CPoint p)
{
    MouseEvent(ZQ_LBUTTONDOWN, p, flags);
    // Passes the message being handled straight to the default window procedure, without calling a
    // base class handler.
    Default();
}

void epWndOutlineView::OnLButtonDblClk(UINT flags, CPoint p)
{
    MouseEvent(ZQ_LBUTTONDBLCLK, p, flags);
    Default();
}

int epWndOutlineView::NavigateToEntry(const zqEntryMsg& m)
{
    if (m.code != zqEntryMsg::PRESSED || !m.entry || m.hitCode == ENTRY_HIT_BUTTON) return 0;
    esPara* para = m.entry->GetPara();
    // A paragraph without a first row has no laid out position that a view could scroll to.
    if (!para || para->IsHidden() || !para->GetFirstRow()) return 0;
    const ActiveView active = ReadActiveView();
    if (active.docView)
        active.docView->ShowParagraphFromPane(para);
    else if (active.playView && active.playView->GetStage())
        active.playView->GotoActivePara(para);
    else
        return 0;
    return 1;
}

// ------------------------------------------------------------------------------------ page commands

BOOL epWndOutlineView::IsCommandEnabled(UINT id)
{
    if (!m_agent.GetCurDocument()) return 0;
    switch (id)
    {
    case ID_GOTO_TYPED_PAGE_GO:
        return m_pBar && m_pBar->GetTypedPageIndex(0) >= 0;
    case ID_GOTO_TYPED_PAGE:
    case ID_GOTO_FIRST_PAGE:
        return 1;
    default:
        return 0;
    }
}

void epWndOutlineView::RunCommand(UINT id)
{
    esBaseDoc* doc = m_agent.GetCurDocument();
    // OnCmdMsg runs a command without looking at its button state, so the enabling rules are
    // checked again here.
    if (!doc || !IsCommandEnabled(id)) return;
    // The first page is index 0 and ignores the number field. Other ids take the typed number, and
    // without a bar the -1 is turned away by the test below.
    const int paper = id == ID_GOTO_FIRST_PAGE ? 0 : (m_pBar ? m_pBar->GetTypedPageIndex(1) : -1);
    const ActiveView active = ReadActiveView();
    // Only a document view showing the outline's document goes to the page.
    if (paper < 0 || !active.docView || active.doc != doc) return;
    active.docView->ShowPaperPageFromPane(paper);
}

BOOL epWndOutlineView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    const bool ours = id == ID_OUTLINE_PREV || id == ID_OUTLINE_NEXT || id == ID_GOTO_TYPED_PAGE ||
                      id == ID_GOTO_TYPED_PAGE_GO || id == ID_GOTO_FIRST_PAGE;
    // A non-null handlerInfo means that MFC only asks whether a handler exists. Such a query must
    // not run the command, so it goes to the base class.
    if (ours && !handlerInfo)
    {
        if (code == (int)CN_UPDATE_COMMAND_UI)
        {
            // Calling Enable, even with 0, also tells MFC that the state was set, so its automatic
            // disabling of commands without a handler leaves this one alone.
            static_cast<CCmdUI*>(extra)->Enable(IsCommandEnabled(id));
            return 1;
        }
        if (code == CN_COMMAND)
        {
            // The command counts as handled even when RunCommand does nothing, which keeps it from
            // being routed on to other targets.
            RunCommand(id);
            return 1;
        }
    }
    return xScrollWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

// ------------------------------------------------------------------------------------ painting

void epWndOutlineView::OnDraw(CDC* dc, zRect paint)
{
    if (paint.IsRectEmpty()) return;
    xMemDC mem(dc, &paint);
    if (!mem.GetSafeHdc()) return;
    // The buffer covers only the paint area, with its origin at that area's corner. WM_ERASEBKGND
    // is answered without erasing, so PaintContent has to fill every pixel of it.
    PaintContent(&mem, paint);
    mem.EndPaint(SRCCOPY);
}

void epWndOutlineView::PaintContent(CDC* dc, const zRect& paint)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    esOutlineView* view = m_agent.GetView();
    if (vm && view->CheckVisualStyle(esVisualManager::GetVisualStyle()))
    {
        view->SetColor(2, xVisualManager::ToARGB(vm->GetColor(11), 255));
        view->SetColor(1, xVisualManager::ToARGB(vm->GetColor(7), 255));
        view->SetColor(3, xVisualManager::ToARGB(vm->GetColor(38), 255));
        view->SetColor(5, xVisualManager::ToARGB(vm->GetColor(39), 255));
    }
    RECT whole{0, 0, paint.Width(), paint.Height()};
    // Filled before any early return, so that the parts outside the client region and an outline
    // without headings still get a background.
    dc->FillSolidRect(&whole, vm ? vm->GetColor(0) : RGB(255, 255, 255));
    RECT client{};
    m_agent.GetClientRect(&client);
    zRect area;
    if (!area.IntersectRect(&client, &paint)) return;
    // The clip is set in buffer coordinates and must come before the viewport shift, because GDI
    // converts it with the mapping in force at the call. The restore undoes both, as the hint
    // below is placed in buffer coordinates.
    const int saved = dc->SaveDC();
    ::IntersectClipRect(dc->GetSafeHdc(), area.left - paint.left, area.top - paint.top, area.right - paint.left,
                        area.bottom - paint.top);
    const CPoint scroll = GetDeviceScrollPos();
    // Maps outline coordinates to the buffer: with scroll.y = 200 and paint.top = 50, a heading at
    // y = 260 lands on buffer row 10, which is row 60 of the client.
    dc->SetViewportOrg(-(scroll.x + paint.left), -(scroll.y + paint.top));
    const int drawn = view->OnDraw([&] {
        // The GDC wrapper lives only inside the callback, so it is gone before RestoreDC changes
        // the state of the same device context.
        eg_gui::GDC gdc(dc->GetSafeHdc());
        m_agent.Draw(&gdc);
    });
    dc->RestoreDC(saved);
    if (drawn) return;
    // No headings: the hint in the middle of the pane, unless the pane is too small for it.
    if (client.right - client.left <= zPixel(50) || client.bottom - client.top <= zPixel(50)) return;
    // Measured from the whole client and not from the paint area, so a partial repaint puts the
    // text in the same place. The scroll offset is left out because the hint does not scroll.
    RECT inset{client.left + zPixel(20) - paint.left, client.top + zPixel(20) - paint.top,
               client.right - zPixel(20) - paint.left, client.bottom - zPixel(20) - paint.top};
    const eString text(kIdsNoHeadings);
    if (!vm || text.GetLength() == 0) return;
    // The message's own format keeps wrapped lines at the top: the block is centred here.
    RECT calc = inset;
    vm->DrawString(dc, text.GetString(), &calc, DT_CALCRECT | DT_WORDBREAK | DT_CENTER, 0xFFFFFFFF);
    // A text 40 high in a room of 300 moves down by 130. Capping the height at the room keeps the
    // shift from going negative, so a text too tall starts at the top edge.
    const int room = inset.bottom - inset.top, high = std::min<int>(calc.bottom - calc.top, room);
    inset.top += (room - high) / 2;
    inset.bottom = inset.top + high;
    vm->DrawString(dc, text.GetString(), &inset, DT_WORDBREAK | DT_CENTER | DT_END_ELLIPSIS, 0xFFFFFFFF);
}

// ------------------------------------------------------------------------------------ the bar

epWndOutlineBar::epWndOutlineBar()
{
    m_wndView.SetBar(this);
}

epWndOutlineBar::~epWndOutlineBar()
{
    // Cleared before the window is destroyed, so that a message arriving during the teardown finds
    // no bar to call. The view tests m_pBar before each use.
    m_wndView.SetBar(nullptr);
    if (m_wndView.GetSafeHwnd()) m_wndView.DestroyWindow();
}

BOOL epWndOutlineBar::OnCreateControls(BOOL show)
{
    CWnd* parent = GetParentWnd();
    if (!parent || !parent->GetSafeHwnd()) return 0;
    // This can run again on a bar that already has its controls: the view and the bottom bar are
    // each created once, while the hosting at the end is repeated with the current rectangle.
    if (!m_wndView.GetSafeHwnd())
    {
        if (!epCreatePaneWindow(m_wndView, parent, kPaneId, show)) return 0;
        if (xBtnInfo* info = xBtnInfoList::Find(epWndOutlineView::ID_GOTO_FIRST_PAGE))
            AddButton(new xWideButton(info));
        // With the view as owner, the toolbar's commands reach its OnCmdMsg.
        if (m_pToolbar) m_pToolbar->SetOwner(&m_wndView);
    }
    if (!m_pBottomBar)
    {
        m_pBottomBar = new xSimpleToolbar((panel_mode)1);
        m_pBottomBar->SetBarAlignment(0x8000);
        AddTail(m_pBottomBar);
        m_pPageNumber = epFillPageToolbar(m_pBottomBar, {epWndOutlineView::ID_OUTLINE_PREV, epWndOutlineView::ID_OUTLINE_NEXT},
                                          epWndOutlineView::ID_GOTO_TYPED_PAGE, epWndOutlineView::ID_GOTO_TYPED_PAGE_GO,
                                          &m_wndView);
    }
    epHostPane(*this, m_wndView, m_rect);
    return 1;
}

void epWndOutlineBar::OnUpdateWindow()
{
    if (m_wndView.GetSafeHwnd()) m_wndView.InvalidateRect(nullptr, TRUE);
}

UINT epWndOutlineBar::OnUpdateCmdUI(CWnd*, BOOL disableIfNoHandler)
{
    UpdatePageNumber();
    // The target passed in is ignored: the view stands in for it, since its OnCmdMsg decides which
    // page commands are enabled.
    return xPanelList::OnUpdateCmdUI(&m_wndView, disableIfNoHandler);
}

void epWndOutlineBar::OnDocumentClosed(esBaseDoc* doc)
{
    epSidePane::OnDocumentClosed(doc);
    m_wndView.DetachDocument(doc);
}

void epWndOutlineBar::UpdatePageNumber()
{
    // The number belongs to the active view's document, which can differ from the outline's until
    // the next idle check. RunCommand compares the two before it goes to a page.
    esBaseDoc* doc = m_wndView.ReadActiveView().doc;
    epShowPageNumber(m_pPageNumber, m_pBottomBar, GetMainFrame(), doc ? doc->get_ppl() : nullptr);
}

int epWndOutlineBar::GetTypedPageIndex(int validate)
{
    esBaseDoc* doc = m_wndView.ReadActiveView().doc;
    return epTypedPageIndex(m_pPageNumber, doc ? doc->get_ppl() : nullptr, validate);
}
