// The program's print preview.
#include "app/dialogs/page/print/xprintpreview.h"

#include <algorithm>

#include "app/view/epdocview.h"
#include <afxframe.h>

#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xmdiframewnd.h"

IMPLEMENT_DYNCREATE(xPrintPreview, CPreviewView)

BEGIN_MESSAGE_MAP(xPrintPreview, CPreviewView)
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
    if (!m_pPrintView || !m_pPreviewInfo || !m_pPrinterDC) return;
    dc->FillSolidRect(clip, ::GetSysColor(COLOR_BTNFACE));
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    const UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    auto* docView = dynamic_cast<epDocView*>(m_pPrintView);
    for (UINT slot = 0; slot < shown; ++slot)
    {
        const UINT page = m_nCurrentPage + slot;
        const CRect r = PageRect(slot);
        if (r.IsRectEmpty()) break;
        if (!m_pPreviewInfo->m_bContinuePrinting || page > m_pPreviewInfo->GetMaxPage())
        {
            // A job that shrank: the first slot backs up to a page that exists.
            if (slot == 0 && m_nCurrentPage > 1) SetCurrentPage(m_nCurrentPage - 1, TRUE);
            break;
        }
        dc->FillSolidRect(r, RGB(255, 255, 255));
        OnDisplayPageNumber(m_nCurrentPage, slot + 1);
        if (docView)
        {
            const int saved = dc->SaveDC();
            POINT origin{};
            ::GetViewportOrgEx(dc->m_hDC, &origin);
            ::IntersectClipRect(dc->m_hDC, r.left, r.top, r.right, r.bottom);
            // The printer's unprintable margin, in screen pixels at the slot's ratio, and one
            // pixel inside the page's frame.
            const CSize ratio = m_pPageInfo[slot].sizeScaleRatio;
            CPoint offset = GetPrintingOffset();
            if (ratio.cy > 0)
                offset = CPoint((int)((long long)offset.x * ratio.cx / ratio.cy),
                                (int)((long long)offset.y * ratio.cx / ratio.cy));
            const BOOL wasPrinting = dc->m_bPrinting;
            dc->m_bPrinting = TRUE;
            m_pPreviewInfo->m_nCurPage = page;
            m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_sizePaper.cx, m_sizePaper.cy);
            docView->OnPrepareDC(dc, m_pPreviewInfo);
            dc->SetMapMode(MM_ANISOTROPIC);
            dc->SetWindowExt(m_sizePaper.cx, m_sizePaper.cy);
            dc->SetViewportExt(r.Width(), r.Height());
            dc->SetViewportOrg(origin.x + r.left + 1 + offset.x, origin.y + r.top + 1 + offset.y);
            docView->OnPrint(dc, m_pPreviewInfo);
            dc->m_bPrinting = wasPrinting;
            dc->RestoreDC(saved);
        }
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
    epDocView::SetPrintFromPreview();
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
