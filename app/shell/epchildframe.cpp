// The document windows' frame.
#include "app/shell/epchildframe.h"

#include "app/shell/epdoc.h"
#include "app/shell/epmainframe.h"
#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "app/slideshow/eptimlinepanel.h"
#include "app/view/epbaseview.h"
#include "app/view/epdocview.h"
#include "base/zsystem.h"
#include "document/core/epinput.h"
#include "document/doc/esdocument.h"
#include "ui/controls/xvisualmanager.h"

#include <algorithm>

namespace
{
constexpr UINT kTimelineEdgeDblClkCommand = 34832;
constexpr UINT kShowActivePageCommand = 32914;
constexpr UINT kEdgeCursorLeftRight = 456;
constexpr UINT kEdgeCursorUpDown = 457;

// The bar collapses at this extent or below; one program-wide value from the screen's dpi at
// start.
int TimelineCollapseExtent()
{
    static const int extent = zPixel(50);
    return extent;
}

HCURSOR EdgeCursor(DWORD side)
{
    const bool across = side == 0x1000 || side == 0x4000;
    HCURSOR cursor = AfxGetApp() ? AfxGetApp()->LoadCursor(across ? kEdgeCursorLeftRight : kEdgeCursorUpDown) : nullptr;
    return cursor ? cursor : ::LoadCursorW(nullptr, across ? IDC_SIZEWE : IDC_SIZENS);
}
} // namespace

IMPLEMENT_DYNCREATE(epChildFrame, xChildWnd)

BEGIN_MESSAGE_MAP(epChildFrame, xChildWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

epChildFrame::~epChildFrame()
{
    delete m_pTimeLineBar;
}

int epChildFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (xChildWnd::OnCreate(cs) == -1) return -1;
    auto* main = dynamic_cast<epMainFrame*>(GetMDIFrame());
    if (!main || !CreateTimeLineBar()) return -1;
    main->AddDocTab(this);
    return 0;
}

BOOL epChildFrame::CreateTimeLineBar()
{
    if (m_pTimeLineBar) return FALSE;
    auto* bar = new epTimlinePanel;
    if (!bar->Create(this))
    {
        delete bar;
        return FALSE;
    }
    bar->SetOwner(GetMDIFrame());
    m_pTimeLineBar = bar;
    return TRUE;
}

void epChildFrame::OnDestroy()
{
    if (auto* main = dynamic_cast<epMainFrame*>(GetMDIFrame())) main->RemoveDocTab(this);
    xChildWnd::OnDestroy();
}

BOOL epChildFrame::PreTranslateMessage(MSG* msg)
{
    if (IsKeyDown(VK_SPACE)) return FALSE;
    return xChildWnd::PreTranslateMessage(msg);
}

void epChildFrame::ActivateFrame(int nCmdShow)
{
    CWnd* main = AfxGetMainWnd();
    const BOOL locked = main && main->GetSafeHwnd() && ::LockWindowUpdate(main->GetSafeHwnd());
    CView* view = GetActiveView();
    auto* doc = view ? dynamic_cast<epDoc*>(view->GetDocument()) : nullptr;
    if (doc && m_pTimeLineBar) m_pTimeLineBar->GetTimeLine()->SetDocument(doc->GetDocument());
    if (nCmdShow == -1) nCmdShow = SW_SHOWMAXIMIZED;
    xChildWnd::ActivateFrame(nCmdShow);
    if (locked) ::LockWindowUpdate(nullptr);
}

void epChildFrame::OnUpdateFrameTitle(BOOL addToTitle)
{
    // The framework asks at every idle update; the tabs are laid out again only for a changed
    // text, or each layout would bring the next idle update, and so on forever.
    zwstr title;
    GetDocumentTitle(title);
    if (title != m_strTabText)
    {
        m_strTabText = title;
        if (auto* main = dynamic_cast<epMainFrame*>(GetMDIFrame())) main->UpdateDocTabs();
    }
    xChildWnd::OnUpdateFrameTitle(addToTitle);
}

void epChildFrame::GetDocumentTitle(zwstr& out)
{
    out.Empty();
    CView* view = GetActiveView();
    auto* doc = view ? dynamic_cast<epDoc*>(view->GetDocument()) : nullptr;
    if (doc) doc->GetCaptionText(out);
}

COLORREF epChildFrame::GetDocTabColor()
{
    CView* view = GetActiveView();
    auto* doc = view && view->IsKindOf(RUNTIME_CLASS(epBaseView)) ? dynamic_cast<epDoc*>(view->GetDocument()) : nullptr;
    const bool single = doc && doc->GetDocument() && doc->GetDocument()->IsSinglePageMode();
    return xVisualManager::GetInstance()->GetColor(single ? 1 : 34);
}

COLORREF epChildFrame::GetDocTabTextColor(BOOL active)
{
    return xVisualManager::GetInstance()->GetColor(active ? 11 : 28);
}

void epChildFrame::OnAboutDocTab(UINT)
{
    if (CWnd* main = GetMDIFrame()) main->SendMessage(WM_COMMAND, EP_ID_ABOUT_DOC_TAB, 0);
}

BOOL epChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    if (!context || !context->m_pNewViewClass) return TRUE;
    return m_wndSplitter.Create(this, 2, 1, CSize(50, 50), context,
                                WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                                AFX_IDW_PANE_FIRST);
}

BOOL epChildFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_CLOSE)
        if (auto* play = dynamic_cast<epPlayView*>(GetActiveView())) play->ExitPlay();
    return xChildWnd::OnWndMsg(message, wParam, lParam, result);
}

void epChildFrame::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    if (preview)
        m_nPreviewState = 1;
    else
    {
        if ((m_nPreviewState & 2) && m_pTimeLineBar) m_pTimeLineBar->ShowBar(TRUE, 1);
        m_nPreviewState = 0;
    }
    xChildWnd::OnSetPreviewMode(preview, state);
}

void epChildFrame::OnUserInterfaceChange()
{
    xChildWnd::OnUserInterfaceChange();
    if (m_pTimeLineBar) m_pTimeLineBar->OnXMessage(3, 0, 0);
    if (CWnd* client = GetClientWindow()) client->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void epChildFrame::OnUpdateCommandUI(UINT wParam, LONG lParam)
{
    if (m_pTimeLineBar) m_pTimeLineBar->OnIdleUpdateCmdUI(wParam, lParam);
}

// ---------------------------------------------------------------- the timeline bar

void epChildFrame::ShowTimeLineBar(BOOL show, BOOL collapse)
{
    epTimlinePanel* bar = m_pTimeLineBar;
    if (!bar) return;
    bar->ShowBar(show, 1);
    if (bar->IsBarVisible())
    {
        if (collapse)
            bar->m_nExtent = 0;
        else if (bar->m_nExtent <= 0)
        {
            CRect client;
            GetClientRect(&client);
            if (bar->IsHorizontal())
                bar->m_nExtent = client.Height() / 4;
            else
            {
                bar->m_nExtent = client.Width() * 2 / 5;
                const int smaller = std::min(bar->m_nExtent, zPixel(500));
                if (smaller > zPixel(50)) bar->m_nExtent = smaller;
            }
        }
    }
    RecalcLayout(TRUE);
}

void epChildFrame::UpdateTimeLineBar(BOOL show)
{
    if (!m_pTimeLineBar || !dynamic_cast<epDocView*>(GetActiveView())) return;
    if (!m_pTimeLineBar->IsBarVisible() != !show)
    {
        ShowTimeLineBar(show, TRUE);
        InvalidateDocTab();
        return;
    }
    if (!show) return;
    if (!m_pTimeLineBar->GetTimeLine()->IsTimelineActive() == !m_bTimeLineActive) return;
    Invalidate(TRUE);
    InvalidateDocTab();
}

void epChildFrame::InvalidateDocTab()
{
    if (m_pDocTab) m_pDocTab->Invalidata();
}

zRect epChildFrame::ClientWindowRect()
{
    CWnd* client = GetClientWindow();
    if (!client) return zRect(0, 0, 0, 0);
    zRect r;
    client->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
}

void epChildFrame::AdjustClientArea()
{
    CView* active = GetActiveView();
    auto* play = dynamic_cast<epPlayView*>(active);
    if (!dynamic_cast<epDocView*>(active) && (!play || play->IsTopMost()))
    {
        // Any other view gets the plain layout, and print preview puts the bar away until it
        // ends.
        if ((m_nPreviewState & 1) && m_pTimeLineBar && m_pTimeLineBar->IsBarVisible())
        {
            m_pTimeLineBar->ShowBar(FALSE, 1);
            m_nPreviewState |= 2;
        }
        xChildWnd::AdjustClientArea();
        return;
    }
    CWnd* client = GetClientWindow();
    if (!client) return;
    const BOOL locked = ::LockWindowUpdate(m_hWnd);
    CRect area;
    GetClientRect(&area);
    zRect rect(area);
    xPanelWnd* barWnd = m_pTimeLineBar ? m_pTimeLineBar->GetPanelWnd() : nullptr;
    if (barWnd && ::IsWindow(barWnd->GetSafeHwnd()))
    {
        rect.left += 1;
        rect.right -= 1;
        rect = m_pTimeLineBar->RecalcLayout(rect, m_pTimeLineBar->GetAlignment());
        rect.left -= 1;
        rect.right += 1;
        const zRect place = barWnd->GetPlaceRect();
        ::SetWindowPos(barWnd->GetSafeHwnd(), HWND_TOP, place.left, place.top, place.Width(), place.Height(), SWP_NOACTIVATE);
        m_pTimeLineBar->Reposition(nullptr, SWP_NOZORDER, nullptr);
    }
    ::SetWindowPos(client->GetSafeHwnd(), HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    const BOOL splitter = client->IsKindOf(RUNTIME_CLASS(CSplitterWnd));
    client->ModifyStyle(0, splitter ? WS_CLIPSIBLINGS : WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (locked) ::LockWindowUpdate(nullptr);
    InvalidateDocTab();
}

DWORD epChildFrame::HitTestEdge(CPoint point)
{
    if (!m_pTimeLineBar || !m_pTimeLineBar->IsBarVisible() || !GetClientWindow()) return 0;
    CRect area;
    GetClientRect(&area);
    if (!area.PtInRect(point)) return 0;
    const int m = zPixel(5);
    zRect inner = ClientWindowRect();
    inner.DeflateRect(m, m);
    zRect outer = inner;
    outer.InflateRect(2 * m, 2 * m);
    // Right and bottom edges are outside a rectangle, as everywhere in window coordinates.
    auto inside = [&point](const zRect& r)
    { return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom; };
    if (inside(inner) || !inside(outer)) return 0;
    if (point.y <= inner.top) return 0x2000;
    if (point.y >= inner.bottom) return 0x8000;
    if (point.x <= inner.left) return 0x1000;
    return 0x4000;
}

void epChildFrame::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bTrackingEdge) return;
    if (const DWORD side = HitTestEdge(point))
    {
        if (::GetCapture() != m_hWnd) SetCapture();
        ::SetCursor(EdgeCursor(side));
    }
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    xChildWnd::OnMouseMove(flags, point);
}

void epChildFrame::OnLButtonDown(UINT flags, CPoint point)
{
    const DWORD side = HitTestEdge(point);
    if (!side)
    {
        xChildWnd::OnLButtonDown(flags, point);
        return;
    }
    // The frame keeps the mouse while the edge moves, so the view under it sees no hover.
    m_bTrackingEdge = TRUE;
    const int changed = m_pTimeLineBar->TrackSize(side);
    m_bTrackingEdge = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (!changed) return;
    const BOOL locked = ::LockWindowUpdate(m_hWnd);
    if (m_pTimeLineBar->m_nExtent <= TimelineCollapseExtent())
    {
        m_pTimeLineBar->m_nExtent = 0;
        RecalcLayout(TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    if (CView* view = GetActiveView()) view->PostMessage(WM_COMMAND, kShowActivePageCommand, 0);
    if (locked) ::LockWindowUpdate(nullptr);
}

void epChildFrame::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!HitTestEdge(point))
    {
        xChildWnd::OnLButtonDblClk(flags, point);
        return;
    }
    m_pTimeLineBar->ResetTimeline();
    if (CFrameWnd* parent = GetParentFrame()) parent->SendMessage(WM_COMMAND, kTimelineEdgeDblClkCommand, 0);
}

BOOL epChildFrame::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (const DWORD side = HitTestEdge(point))
    {
        ::SetCursor(EdgeCursor(side));
        return TRUE;
    }
    return xChildWnd::OnSetCursor(wnd, hitTest, message);
}

void epChildFrame::OnPaint()
{
    CPaintDC dc(this);
    CWnd* client = GetClientWindow();
    if (!m_pTimeLineBar || !m_pTimeLineBar->IsBarVisible() || !client) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    COLORREF colour = GetDocTabColor();
    m_bTimeLineActive = FALSE;
    if (dynamic_cast<epDocView*>(GetActiveView()))
        m_bTimeLineActive = m_pTimeLineBar->GetTimeLine()->IsTimelineActive() ? TRUE : FALSE;
    else
        colour = vm->GetColor(1);
    CRect area;
    GetClientRect(&area);
    dc.FillSolidRect(&area, vm->GetColor(4)); // the splitter's face under the edges
    CRect inner = area;
    inner.DeflateRect(1, 0);
    dc.FillSolidRect(&inner, colour);
    if (!m_bTimeLineActive) return;
    HBRUSH ring = ::CreateSolidBrush(vm->GetTBColor(14));
    zRect r = ClientWindowRect();
    for (int i = 0; i < zPixel(3); ++i)
    {
        r.InflateRect(1, 1);
        ::FrameRect(dc.GetSafeHdc(), &r, ring);
    }
    ::DeleteObject(ring);
}

// ---------------------------------------------------------------- epEmbedFrame

IMPLEMENT_DYNCREATE(epEmbedFrame, epChildFrame)

BEGIN_MESSAGE_MAP(epEmbedFrame, epChildFrame)
ON_WM_CLOSE()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL epEmbedFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    if (!context || !context->m_pNewViewClass) return TRUE;
    return m_wndSplitter.Create(this, 1, 1, CSize(50, 50), context, WS_CHILD | WS_VISIBLE | SPLS_DYNAMIC_SPLIT,
                                AFX_IDW_PANE_FIRST);
}

COLORREF epEmbedFrame::GetDocTabColor()
{
    return xVisualManager::GetInstance()->GetColor(1);
}

void epEmbedFrame::AdjustClientArea()
{
    CWnd* client = GetClientWindow();
    if (!client) return;
    const BOOL locked = ::LockWindowUpdate(m_hWnd);
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(zPixel(8), zPixel(8));
    ::SetWindowPos(client->GetSafeHwnd(), HWND_BOTTOM, rect.left, rect.top, std::max(0, rect.Width()),
                   std::max(0, rect.Height()), SWP_NOACTIVATE);
    const BOOL splitter = client->IsKindOf(RUNTIME_CLASS(CSplitterWnd));
    client->ModifyStyle(0, splitter ? WS_CLIPSIBLINGS : WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (locked) ::LockWindowUpdate(nullptr);
    InvalidateDocTab();
}

void epEmbedFrame::OnPaint()
{
    CPaintDC dc(this);
    CWnd* client = GetClientWindow();
    if (!client) return;
    CRect area;
    GetClientRect(&area);
    const zRect inner = ClientWindowRect();
    const COLORREF colour = GetDocTabColor();
    // The four bands around the object, then its ring.
    dc.FillSolidRect(CRect(area.left, area.top, area.right, inner.top), colour);
    dc.FillSolidRect(CRect(area.left, inner.bottom, area.right, area.bottom), colour);
    dc.FillSolidRect(CRect(area.left, inner.top, inner.left, inner.bottom), colour);
    dc.FillSolidRect(CRect(inner.right, inner.top, area.right, inner.bottom), colour);
    zRect ring = inner;
    ring.InflateRect(1, 1);
    HBRUSH brush = ::CreateSolidBrush(xVisualManager::GetInstance()->GetColor(17));
    ::FrameRect(dc.GetSafeHdc(), &ring, brush);
    ::DeleteObject(brush);
}

void epEmbedFrame::OnClose()
{
    // The last object frame closing leaves a main window without documents: it is minimized
    // instead.
    auto* main = dynamic_cast<epMainFrame*>(GetMDIFrame());
    if (main && main->MDIGetActive() == this)
    {
        const BOOL others = main->EnumAllChildren([this](CFrameWnd* child) { return child != this; });
        if (!others) main->ShowWindow(SW_MINIMIZE);
    }
    epChildFrame::OnClose();
}
