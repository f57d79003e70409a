// The program's print preview.
#include "app/dialogs/page/print/xprintpreview.h"

#include <algorithm>

#include "app/dialogs/page/print/epprintsource.h"
#include <afxframe.h>

#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xmdiframewnd.h"

IMPLEMENT_DYNCREATE(xPrintPreview, CPreviewView)

BEGIN_MESSAGE_MAP(xPrintPreview, CPreviewView)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnPreviewNext)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPreviewPrev)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrintKeep)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewCloseFrame)
ON_MESSAGE(WM_VSCROLL, OnVScrollPages)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL xPrintPreview::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    return CView::PreCreateWindow(cs);
}

int xPrintPreview::OnCreate(LPCREATESTRUCT cs)
{
    if (CPreviewView::OnCreate(cs) == -1) return -1;
    // The main frame is in print preview while this view lives in it (its wheel comes here);
    // other views that take the frame over the same way (the slideshow) do not count.
    if (auto* frame = dynamic_cast<xMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
    {
        m_pPreviewDocks = frame->GetDockManager();
        m_pPreviewDocks->m_bPrintPreview = TRUE;
    }
    return 0;
}

BOOL xPrintPreview::OnEraseBkgnd(CDC*)
{
    // OnDraw covers everything through its memory bitmap.
    return TRUE;
}

void xPrintPreview::OnDraw(CDC* dc)
{
    if (!dc || !dc->m_hDC) return;
    dc->SetViewportOrg(0, 0);
    CRect clip;
    dc->GetClipBox(clip);
    CRect client;
    GetClientRect(client);
    if (clip.IsRectEmpty()) clip = client;
    xMemDC mem(dc, clip);
    if (!mem.m_hDC) return;
    xVisualManager* visual = xVisualManager::GetInstance();
    mem.FillBack(visual ? visual->GetColor(0) : ::GetSysColor(COLOR_APPWORKSPACE));
    // Drawing coordinates are the view's.
    mem.SetViewportOrg(-clip.left, -clip.top);
    DrawPages(&mem, clip);
    mem.SetViewportOrg(0, 0);
    mem.EndPaint();
}

void xPrintPreview::DrawPages(CDC* dc, const CRect& clip)
{
    if (!m_pPrintView || !m_pPreviewInfo || !m_pPrinterDC || !m_pPreviewDC) return;
    dc->FillSolidRect(clip, ::GetSysColor(COLOR_BTNFACE));
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    const UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    auto* docView = dynamic_cast<epPreviewPages*>(m_pPrintView);
    CPreviewDC& preview = *m_pPreviewDC;
    // Where the target's device pixels start: the memory bitmap's shift to view coordinates.
    POINT targetOrigin{};
    ::GetViewportOrgEx(dc->m_hDC, &targetOrigin);
    for (UINT slot = 0; slot < shown; ++slot)
    {
        const UINT page = m_nCurrentPage + slot;
        const int printerState = m_pPrinterDC->SaveDC();
        const int targetState = dc->SaveDC();
        // The view starts from a printer's plain mapping, not from the bitmap's shift.
        dc->SetMapMode(MM_TEXT);
        dc->SetViewportOrg(0, 0);
        dc->SetWindowOrg(0, 0);
        preview.SetOutputDC(dc->m_hDC);
        m_pPreviewInfo->m_nCurPage = page;
        const bool inJob = page <= m_pPreviewInfo->GetMaxPage();
        if (inJob)
        {
            // The view sets its mapping as for the printer; the printer takes it as well.
            m_pPrintView->OnPrepareDC(&preview, m_pPreviewInfo);
            preview.SyncAttribMapping();
        }
        // The page in the view's logical units: the printer's whole printable area.
        CRect draw(0, 0, m_pPrinterDC->GetDeviceCaps(HORZRES), m_pPrinterDC->GetDeviceCaps(VERTRES));
        ::DPtoLP(m_pPrinterDC->m_hDC, reinterpret_cast<POINT*>(&draw), 2);
        m_pPreviewInfo->m_rectDraw = draw;
        // The page's white in the target's own pixels.
        dc->RestoreDC(targetState);
        const int pageState = dc->SaveDC();
        const CRect r = PageRect(slot);
        if (!r.IsRectEmpty()) dc->FillSolidRect(r, RGB(255, 255, 255));
        if (r.IsRectEmpty() || !m_pPreviewInfo->m_bContinuePrinting || !inJob)
        {
            dc->RestoreDC(pageState);
            preview.ReleaseOutputDC();
            m_pPrinterDC->RestoreDC(printerState);
            // A job that shrank: the first slot backs up to a page that exists.
            if (slot == 0 && m_nCurrentPage > 1 && !r.IsRectEmpty()) SetCurrentPage(m_nCurrentPage - 1, TRUE);
            break;
        }
        OnDisplayPageNumber(m_nCurrentPage, slot + 1);
        const CSize ratio = m_pPageInfo[slot].sizeScaleRatio;
        preview.SetScaleRatio(ratio.cx, ratio.cy);
        // The printer's unprintable margin in screen pixels, from one pixel inside the page's
        // frame, in the target's pixels.
        CPoint offset = GetPrintingOffset();
        if (ratio.cy > 0)
            offset = CPoint((int)((long long)offset.x * ratio.cx / ratio.cy),
                            (int)((long long)offset.y * ratio.cx / ratio.cy));
        offset.Offset(r.left + 1 + targetOrigin.x, r.top + 1 + targetOrigin.y);
        preview.SetTopLeftOffset(CSize(offset.x, offset.y));
        preview.ClipToPage();
        if (docView) docView->OnPrint(&preview, m_pPreviewInfo);
        dc->RestoreDC(pageState);
        preview.ReleaseOutputDC();
        m_pPrinterDC->RestoreDC(printerState);
        HBRUSH frame = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
        ::FrameRect(dc->m_hDC, r, frame);
        ::DeleteObject(frame);
    }
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

void xPrintPreview::SyncPageScroll()
{
    if (!m_hWnd || !m_pPreviewInfo || m_nZoomState != ZOOM_OUT) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    info.nMin = (int)m_pPreviewInfo->GetMinPage();
    info.nMax = (int)m_pPreviewInfo->GetMaxPage();
    info.nPage = 1;
    info.nPos = (int)m_nCurrentPage;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

void xPrintPreview::MoveToPage(UINT page)
{
    if (!m_pPreviewInfo) return;
    page = std::min(page, m_pPreviewInfo->GetMaxPage());
    page = std::max(page, m_pPreviewInfo->GetMinPage());
    SetCurrentPage(page, TRUE);
    // The layout is made again for the zoom state the preview is in; zoomed out the bar then
    // shows the page.
    DoZoom(0, CPoint(0, 0));
    SyncPageScroll();
    Invalidate(TRUE);
}

void xPrintPreview::OnPreviewNext()
{
    MoveToPage(m_nCurrentPage + 1);
}

void xPrintPreview::OnPreviewPrev()
{
    MoveToPage(m_nCurrentPage > 1 ? m_nCurrentPage - 1 : 1);
}

void xPrintPreview::OnPreviewPrintKeep()
{
    // The print that follows keeps the range and choices made for the preview.
    epSetPrintFromPreview();
    OnPreviewPrint();
}

void xPrintPreview::OnPreviewCloseFrame()
{
    if (auto* main = dynamic_cast<xMDIFrameWnd*>(AfxGetMainWnd())) main->CheckRecoverShowMode();
    OnPreviewClose();
}

LRESULT xPrintPreview::OnVScrollPages(WPARAM wParam, LPARAM lParam)
{
    // Zoomed in, the bar scrolls within the page.
    if (m_nZoomState != ZOOM_OUT) return OnVScrollMessage(wParam, lParam);
    const UINT code = LOWORD(wParam);
    switch (code)
    {
    case SB_THUMBTRACK: // the page follows the thumb while it is dragged
    case SB_THUMBPOSITION: MoveToPage(HIWORD(wParam)); break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: MoveToPage(m_nCurrentPage + 1); break;
    case SB_LINEUP:
    case SB_PAGEUP: MoveToPage(m_nCurrentPage > 1 ? m_nCurrentPage - 1 : 1); break;
    default: break;
    }
    return 0;
}

void xPrintPreview::HideFrameClient(CWnd* frame)
{
    auto* mdi = dynamic_cast<CMDIFrameWnd*>(frame);
    HWND client = mdi ? mdi->m_hWndMDIClient : nullptr;
    if (!client || !::IsWindowVisible(client)) return;
    // As the framework does for a frame's main pane: the client gives up the pane id, so that
    // the frame lays the preview out in its place.
    if (::GetDlgCtrlID(client) == AFX_IDW_PANE_FIRST) ::SetWindowLongW(client, GWL_ID, AFX_IDW_PANE_SAVE);
    ::ShowWindow(client, SW_HIDE);
    m_hHiddenClient = client;
    mdi->RecalcLayout();
}

void xPrintPreview::OnDestroy()
{
    if (m_pPreviewDocks) m_pPreviewDocks->m_bPrintPreview = FALSE;
    m_pPreviewDocks = nullptr;
    HWND client = m_hHiddenClient;
    m_hHiddenClient = nullptr;
    CPreviewView::OnDestroy();
    if (!client || !::IsWindow(client)) return;
    // The preview's own id goes first, so that the client is the frame's pane again.
    ::SetWindowLongW(m_hWnd, GWL_ID, 0);
    if (::GetDlgCtrlID(client) == AFX_IDW_PANE_SAVE) ::SetWindowLongW(client, GWL_ID, AFX_IDW_PANE_FIRST);
    ::ShowWindow(client, SW_SHOW);
    // The views' frames and rulers were covered as well.
    ::RedrawWindow(client, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(client)))) frame->RecalcLayout();
}
