// Print preview: the bar from the caller's template, the preview view that lays out one or two
// pages at the printer's proportions and has the print view draw them, and the frame's return
// to its normal panes.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/mfc/src/mfc_doc_internal.h"
#include "gdi_surface.h"

#include <algorithm>
#include <climits>
#include <numeric>

// Shows a print view's pages on screen inside the frame that normally holds the document's panes.
// CView::DoPrintPreview switches the frame to preview mode, makes a CDialogBar and a CPreviewView,
// and gives the latter the state to own; SetPrintView then obtains the printer DC and page range.
// Page rectangles are worked out on demand: a zero scale ratio marks one as stale, PageRect
// refreshes it and OnDraw maps printer pixels into it. Bar buttons send their commands to the
// frame, and closing runs CView::OnEndPrintPreview, which undoes the setup and destroys the view.
IMPLEMENT_DYNAMIC(CDialogBar, CWnd)
IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

// ---------------------------------------------------------------- CDialogBar

BEGIN_MESSAGE_MAP(CDialogBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT, UINT id)
{
    if (!parent || m_hWnd) return FALSE;
    mfc_internal::CreationScope scope(this);
    HWND hwnd = ::CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(templateId), parent->m_hWnd,
                                     &AfxDlgProc, 0);
    // The creation scope ties the new window to this object; if m_hWnd holds anything else, the
    // bar was not made.
    if (!hwnd || m_hWnd != hwnd) return FALSE;
    // A bar is a child of the frame with the bar's id, whatever the template says.
    ::SetWindowLongW(m_hWnd, GWL_STYLE, (LONG)((GetStyle() & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD | WS_VISIBLE));
    ::SetParent(m_hWnd, parent->m_hWnd);
    ::SetWindowLongW(m_hWnd, GWL_ID, (LONG)id);
    CRect r;
    GetWindowRect(r);
    // OnSizeParent takes the bar's height from this size, so it is measured before a layout can
    // stretch the bar.
    m_sizeDefault = r.Size();
    ShowWindow(SW_SHOWNA);
    return TRUE;
}

LRESULT CDialogBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!layout || !IsWindowVisible()) return 0;
    // The bar takes its height from the top of what is left.
    CRect r = layout->rect;
    // A bar 30 high with 600 left gets 30, and rect.top moves down by 30 for whatever is laid out
    // next; with 20 left it gets 20.
    int height = std::min<int>(m_sizeDefault.cy, r.Height());
    MoveWindow(r.left, r.top, r.Width(), height, TRUE);
    layout->rect.top += height;
    layout->sizeTotal.cy += height;
    return 0;
}

LRESULT CDialogBar::OnIdleUpdate(WPARAM, LPARAM)
{
    // Each button's state comes from the frame's command route.
    CFrameWnd* frame = GetParentFrame();
    if (!frame) return 0;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        CCmdUI ui;
        ui.m_nID = (UINT)::GetDlgCtrlID(child);
        ui.m_pOther = CWnd::FromHandle(child);
        ui.DoUpdate(frame, TRUE);
    }
    return 0;
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The buttons' commands belong to the frame's route, not to the bar.
    CWnd* frame = GetParentFrame();
    if (!frame) return CWnd::OnCommand(wParam, lParam);
    frame->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

// ---------------------------------------------------------------- the view's side

void CView::OnFilePrintPreview()
{
    // Not deleted here when the call fails: once given a state, DoPrintPreview frees it on its
    // failing paths, directly or through the preview view.
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), state))
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
}

BOOL CView::DoPrintPreview(UINT barTemplateId, CView* printView, CRuntimeClass* previewViewClass,
                           CPrintPreviewState* state)
{
    if (!state) return FALSE;
    // The preview takes over the main frame (or, without one, this view's frame).
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (!frame) frame = GetParentFrame();
    if (!frame || !printView || !previewViewClass)
    {
        delete state;
        return FALSE;
    }
    // In an MDI program the active frame can be a child of this one, so the view remembered here
    // may live in another frame than the preview. OnEndPrintPreview deals with both cases.
    CFrameWnd* active = frame->GetActiveFrame();
    state->pViewActiveOld = active ? active->GetActiveView() : nullptr;
    if (!state->pViewActiveOld) state->pViewActiveOld = this;
    state->hwndFocus = ::GetFocus();
    frame->OnSetPreviewMode(TRUE, state);

    // Undoes the mode switch for failures that come before the preview view owns the state.
    // OnSetPreviewMode is given the state, so the state is deleted after it.
    auto fail = [&](CWnd* made)
    {
        frame->OnSetPreviewMode(FALSE, state);
        if (made && made->m_hWnd) made->DestroyWindow();
        delete state;
        return FALSE;
    };
    auto* bar = new CDialogBar;
    if (!bar->Create(frame, barTemplateId, 0, AFX_IDW_PREVIEW_BAR))
    {
        delete bar;
        return fail(nullptr);
    }
    CObject* object = previewViewClass->CreateObject();
    auto* preview = dynamic_cast<CPreviewView*>(object);
    // The cast catches both a null object and one of another class; deleting null does nothing.
    if (!preview)
    {
        delete object;
        bar->DestroyWindow();
        delete bar;
        return fail(nullptr);
    }
    preview->m_pPreviewState = state; // the preview owns it from here
    preview->m_pToolBar = bar;
    // OnPreviewClose sends the end of the preview back to this view.
    preview->m_pOrigView = this;
    CCreateContext context;
    context.m_pCurrentFrame = frame;
    context.m_pCurrentDoc = nullptr; // the preview shows, it does not join the document
    context.m_pLastView = this;
    if (!preview->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST,
                         &context))
    {
        // A view that fails to be made has deleted itself, and the state it owned.
        frame->OnSetPreviewMode(FALSE, state);
        bar->DestroyWindow();
        delete bar;
        return FALSE;
    }
    if (!preview->SetPrintView(printView))
    {
        // View, bar and state exist by now, so the normal closing path takes them down. The
        // preview pointer is dead after this call.
        preview->OnPreviewClose();
        return FALSE;
    }
    frame->SetActiveView(preview);
    frame->RecalcLayout();
    preview->ShowWindow(SW_SHOW);
    preview->SetFocus();
    // SetPrintView has already sent this text, but before the preview was activated and laid out,
    // so the message line is set again.
    preview->OnDisplayPageNumber(preview->m_nCurrentPage, preview->m_nPages);
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT, CPreviewView* view)
{
    // Comes first, while the printer DC and the print info still exist: both are freed with the
    // preview view.
    if (info && view && view->m_pPrintView) view->m_pPrintView->OnEndPrinting(dc, info);
    auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(view->m_hWnd)));
    // The view owns the state, so whatever is read from it must be read before DestroyWindow
    // below.
    CPrintPreviewState* state = view->m_pPreviewState;
    if (!frame || !state) return;
    // The frame lets go of the preview view first, so that it does not keep a pointer to a
    // destroyed view.
    frame->SetActiveView(nullptr, FALSE);
    frame->OnSetPreviewMode(FALSE, state);
    // The view that was active before is active again, in its own frame.
    if (CView* old = state->pViewActiveOld)
    {
        CFrameWnd* own = old->GetParentFrame();
        // In another frame, SetActiveView is told not to notify and OnActivateView is called
        // directly, so the view hears of its activation even if that frame still had it as its
        // active view.
        if (own == frame)
            frame->SetActiveView(old);
        else if (own)
            own->SetActiveView(old, FALSE), old->OnActivateView(TRUE, old, old);
    }
    // The preview view's destructor does not delete the bar, so window and object are both
    // released here.
    if (view->m_pToolBar && view->m_pToolBar->m_hWnd)
    {
        view->m_pToolBar->DestroyWindow();
        delete view->m_pToolBar;
        view->m_pToolBar = nullptr;
    }
    view->DestroyWindow();
    frame->RecalcLayout();
    frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    frame->UpdateWindow();
}

// ---------------------------------------------------------------- CPreviewView

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
ON_WM_SIZE()
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- the preview's drawing context

CPreviewDC::~CPreviewDC()
{
    ReleaseOutputDC();
}

void CPreviewDC::SetOutputDC(HDC output)
{
    ReleaseOutputDC();
    m_hDC = output;
    // The link is made just when the attribute DC is already set, so SetAttribDC has to come
    // before this call. ReleaseOutputDC takes the link back.
    if (m_hDC && m_hAttribDC) ::GdiSetDeviceCapsSource(m_hDC, m_hAttribDC);
}

void CPreviewDC::ReleaseOutputDC()
{
    // The output is borrowed: it keeps living, with its own measures.
    if (m_hDC) ::GdiSetDeviceCapsSource(m_hDC, nullptr);
    m_hDC = nullptr;
}

// Copies the mapping from the output to the printer DC, the opposite direction to
// MirrorMappingMode. The map mode goes first, because setting it can reset the extents.
void CPreviewDC::SyncAttribMapping()
{
    if (!m_hDC || !m_hAttribDC) return;
    const int mode = ::GetMapMode(m_hDC);
    ::SetMapMode(m_hAttribDC, mode);
    SIZE ext{};
    // The fixed modes have extents of their own that cannot be set. For MM_ISOTROPIC the window
    // extent must be set before the viewport extent, which GDI adjusts to keep both axes equal.
    if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC)
    {
        ::GetWindowExtEx(m_hDC, &ext);
        ::SetWindowExtEx(m_hAttribDC, ext.cx, ext.cy, nullptr);
        ::GetViewportExtEx(m_hDC, &ext);
        ::SetViewportExtEx(m_hAttribDC, ext.cx, ext.cy, nullptr);
    }
    POINT org{};
    ::GetWindowOrgEx(m_hDC, &org);
    ::SetWindowOrgEx(m_hAttribDC, org.x, org.y, nullptr);
    ::GetViewportOrgEx(m_hDC, &org);
    ::SetViewportOrgEx(m_hAttribDC, org.x, org.y, nullptr);
}

void CPreviewDC::SetScaleRatio(int numerator, int denominator)
{
    // A ratio of 1 to 8 shows eight printer pixels as one. Zero and negative values leave the old
    // ratio in place, which keeps the divisor used in Scaled above zero.
    if (numerator <= 0 || denominator <= 0) return;
    m_nScaleNum = numerator;
    m_nScaleDen = denominator;
    MirrorMappingMode();
}

void CPreviewDC::SetTopLeftOffset(CSize offset)
{
    m_sizeTopLeft = offset;
    MirrorMappingMode();
}

namespace
{
// Logical units per inch of the fixed mapping modes.
int UnitsPerInch(int mode)
{
    switch (mode)
    {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
    }
}

// a * b / c rounded, in 64 bits.
LONG Scaled(LONG a, int b, int c)
{
    // Halves are rounded away from zero on both sides: 5 * 1 / 2 gives 3 and -5 * 1 / 2 gives -3.
    // The divisor c must be positive.
    const long long p = (long long)a * b;
    return (LONG)(p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c));
}
} // namespace

// Gives the output the printer's mapping, scaled and moved. Example: MM_LOENGLISH at 600 dpi with
// a ratio of 1 to 8 has a window of 100 * 8 = 800 and a viewport of 600 * 1 = 600, reduced to 4
// and 3 across and to 4 and -3 down. An inch, 100 units, then takes 75 pixels.
void CPreviewDC::MirrorMappingMode()
{
    if (!m_hDC || !m_hAttribDC) return;
    // The printer's mapping as extents: device = (logical - window origin) * viewport / window
    // + viewport origin.
    const int mode = ::GetMapMode(m_hAttribDC);
    // MM_TEXT takes neither branch below and keeps one unit per printer pixel.
    SIZE window{1, 1}, viewport{1, 1};
    if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC)
    {
        ::GetWindowExtEx(m_hAttribDC, &window);
        ::GetViewportExtEx(m_hAttribDC, &viewport);
    }
    else if (const int units = UnitsPerInch(mode))
    {
        // The fixed modes measure in the printer's inches.
        window = SIZE{units, units};
        // In the fixed modes y grows upwards, hence the negative height.
        viewport = SIZE{::GetDeviceCaps(m_hAttribDC, LOGPIXELSX), -::GetDeviceCaps(m_hAttribDC, LOGPIXELSY)};
    }
    // The window origin is in logical units and is passed on as it is; the viewport origin is in
    // printer pixels, so it is scaled before the page's offset is added.
    POINT windowOrg{}, viewportOrg{};
    ::GetWindowOrgEx(m_hAttribDC, &windowOrg);
    ::GetViewportOrgEx(m_hAttribDC, &viewportOrg);
    // On the screen every printer pixel becomes num / den pixels.
    long long wx = (long long)window.cx * m_nScaleDen, wy = (long long)window.cy * m_nScaleDen;
    long long vx = (long long)viewport.cx * m_nScaleNum, vy = (long long)viewport.cy * m_nScaleNum;
    const auto reduce = [](long long& w, long long& v)
    {
        const long long g = std::gcd(w < 0 ? -w : w, v < 0 ? -v : v);
        // Dividing by the common factor is exact. For two zeros gcd gives 0, and this test then
        // also prevents a division by zero.
        if (g > 1) w /= g, v /= g;
        // Extents are ints: halve both (the ratio barely moves) until they fit.
        while (w > INT_MAX || w < -INT_MAX || v > INT_MAX || v < -INT_MAX) w /= 2, v /= 2;
        // Extents of zero give no usable mapping, and halving or a zero input can lead to one.
        if (w == 0) w = 1;
        if (v == 0) v = 1;
    };
    reduce(wx, vx);
    reduce(wy, vy);
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(m_hDC, (int)wx, (int)wy, nullptr);
    ::SetViewportExtEx(m_hDC, (int)vx, (int)vy, nullptr);
    ::SetWindowOrgEx(m_hDC, windowOrg.x, windowOrg.y, nullptr);
    ::SetViewportOrgEx(m_hDC, Scaled(viewportOrg.x, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cx,
                       Scaled(viewportOrg.y, m_nScaleNum, m_nScaleDen) + m_sizeTopLeft.cy, nullptr);
}

void CPreviewDC::ClipToPage()
{
    if (!m_hDC || !m_hAttribDC) return;
    // The printer's printable area, from its device origin, on the output.
    const int width = ::GetDeviceCaps(m_hAttribDC, HORZRES), height = ::GetDeviceCaps(m_hAttribDC, VERTRES);
    const RECT page{m_sizeTopLeft.cx, m_sizeTopLeft.cy, m_sizeTopLeft.cx + Scaled(width, m_nScaleNum, m_nScaleDen),
                    m_sizeTopLeft.cy + Scaled(height, m_nScaleNum, m_nScaleDen)};
    // Clip regions are in device units, so the output's mapping does not affect this one. RGN_AND
    // can just narrow a clip that is already set, and GDI keeps its own copy, so the region is
    // deleted at once.
    HRGN region = ::CreateRectRgn(page.left, page.top, page.right, page.bottom);
    ::ExtSelectClipRgn(m_hDC, region, RGN_AND);
    ::DeleteObject(region);
}

// ---------------------------------------------------------------- the preview view

CPreviewView::CPreviewView()
{
    m_bCenter = TRUE;
}

CPreviewView::~CPreviewView()
{
    if (m_pPrinterDC)
    {
        // The CDC deletes the printer DC it is attached to; clearing the handle in the print
        // dialog's data keeps it from being deleted a second time with the print info.
        if (m_pPreviewInfo) m_pPreviewInfo->m_pPD->m_pd.hDC = nullptr;
        delete m_pPrinterDC;
    }
    delete m_pPreviewDC;
    delete m_pPreviewInfo;
    delete m_pPreviewState;
}

BOOL CPreviewView::SetPrintView(CView* printView)
{
    m_pPrintView = printView;
    m_pPreviewInfo = new CPrintInfo;
    // Set before OnPreparePrinting, so that the print view can tell a preview from a real print
    // job.
    m_pPreviewInfo->m_bPreview = TRUE;
    m_pPreviewInfo->m_nNumPreviewPages = 1;
    // FALSE, for instance after a cancel, leaves no printer DC attached; DoPrintPreview then
    // closes the preview.
    if (!printView->OnPreparePrinting(m_pPreviewInfo)) return FALSE;
    m_pPrinterDC = new CDC;
    m_pPrinterDC->Attach(m_pPreviewInfo->m_pPD->m_pd.hDC);
    m_pPrinterDC->m_bPrinting = TRUE;
    m_sizePrinterPPI = CSize(m_pPrinterDC->GetDeviceCaps(LOGPIXELSX), m_pPrinterDC->GetDeviceCaps(LOGPIXELSY));
    // These are the printable area in printer pixels, not the whole sheet. PositionPage and OnDraw
    // take this size as the page.
    m_sizePaper = CSize(m_pPrinterDC->GetDeviceCaps(HORZRES), m_pPrinterDC->GetDeviceCaps(VERTRES));
    if (m_sizePaper.cx <= 0 || m_sizePaper.cy <= 0) return FALSE;
    m_pPreviewDC = new CPreviewDC;
    m_pPreviewDC->SetAttribDC(m_pPrinterDC->m_hDC);
    printView->OnBeginPrinting(m_pPrinterDC, m_pPreviewInfo);
    // Read after OnBeginPrinting, which may still change the print info. A count of 0 becomes 1,
    // and a larger one is cut to m_nMaxPages.
    m_nPages = std::clamp<UINT>(m_pPreviewInfo->m_nNumPreviewPages, 1, m_nMaxPages);
    SetScrollSizes(MM_TEXT, CSize(1, 1), CSize(1, 1), CSize(1, 1)); // as zoomed out (DoZoom)
    SetCurrentPage(m_pPreviewInfo->GetFromPage(), TRUE);
    return TRUE;
}

void CPreviewView::ClearRatios()
{
    for (PAGE_INFO& info : m_pageInfoArray) info.sizeScaleRatio = CSize(0, 0);
}

void CPreviewView::SetCurrentPage(UINT page, BOOL clearRatios)
{
    UINT minPage = m_pPreviewInfo ? m_pPreviewInfo->GetMinPage() : 1;
    UINT maxPage = m_pPreviewInfo ? m_pPreviewInfo->GetMaxPage() : page;
    // std::clamp needs its upper bound to be no less than the lower one, hence the max. With pages
    // 1 to 5, a request for 9 gives 5.
    m_nCurrentPage = std::clamp(page, minPage, std::max(minPage, maxPage));
    if (m_pPreviewInfo) m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    if (clearRatios) ClearRatios();
    OnDisplayPageNumber(m_nCurrentPage, m_nPages);
    Invalidate(TRUE);
}

BOOL CPreviewView::SetPageCount(UINT pages)
{
    if (pages < 1 || pages > m_nMaxPages) return FALSE;
    m_nPages = pages;
    if (m_pPreviewInfo) m_pPreviewInfo->m_nNumPreviewPages = pages;
    ClearRatios();
    OnDisplayPageNumber(m_nCurrentPage, m_nPages);
    Invalidate(TRUE);
    return TRUE;
}

void CPreviewView::SetZoomState(UINT newState, UINT page, CPoint point)
{
    if (newState > ZOOM_IN) return;
    // PositionPage and DoZoom read the state, so it changes before the rectangles are dropped and
    // the scroll sizes set. A page of 0 keeps the current page.
    m_nZoomState = newState;
    ClearRatios();
    if (page) SetCurrentPage(page, TRUE);
    DoZoom(0, point);
    Invalidate(TRUE);
}

void CPreviewView::OnSize(UINT type, int cx, int cy)
{
    // Zoomed out, the pages fit the client: a new size lays them out again.
    if (m_nZoomState == ZOOM_OUT) ClearRatios();
    CScrollView::OnSize(type, cx, cy);
}

namespace
{
constexpr int kPreviewMargin = 8;
}

void CPreviewView::PositionPage(UINT nPage)
{
    if (nPage >= m_nMaxPages) return;
    PAGE_INFO& info = m_pPageInfo[nPage];
    // The rectangle and ratio are cleared before the early returns, so a page that does not fit
    // stays empty: OnDraw stops at it, and PageRect tries again at the next call.
    info.sizeUnscaled = m_sizePaper;
    info.rectScreen.SetRectEmpty();
    info.sizeScaleRatio = CSize(0, 0);
    if (m_sizePaper.cx <= 0 || m_sizePaper.cy <= 0) return;
    if (m_nZoomState != ZOOM_OUT && m_sizePrinterPPI.cx > 0 && m_sizePrinterPPI.cy > 0)
    {
        // Zoomed in, a page is shown at half (middle) or all of its size on a 96-dpi screen,
        // inside the scrolled area's margin.
        const int scale = m_nZoomState == ZOOM_IN ? 2 : 1;
        // A page 4800 pixels wide at 600 dpi becomes 4800 * 96 / 2 / 600 = 384 in the middle state
        // and 768 at ZOOM_IN. The product is formed in 64 bits so that it cannot overflow an int.
        const int width = (int)((long long)m_sizePaper.cx * 96 * scale / 2 / m_sizePrinterPPI.cx);
        const int height = (int)((long long)m_sizePaper.cy * 96 * scale / 2 / m_sizePrinterPPI.cy);
        if (width <= 0 || height <= 0) return;
        info.rectScreen.SetRect(kPreviewMargin, kPreviewMargin, kPreviewMargin + width, kPreviewMargin + height);
        info.sizeScaleRatio = CSize(width, m_sizePaper.cx);
        return;
    }
    // Zoomed out: the pages side by side, as large as the client holds at the paper's proportions.
    CRect client;
    GetClientRect(client);
    const UINT shown = m_nPages;
    // Example: two pages of 4800 by 6600 in a client of 1000 by 600. A cell is (1000 - 24) / 2 =
    // 488 wide and 584 high; a width of 488 would need a height of 671, so the height becomes 584
    // and the width 424. The pair takes 856, so the pages start at 72 and 504.
    const int cellWidth = (client.Width() - kPreviewMargin * (int)(shown + 1)) / (int)shown;
    const int cellHeight = client.Height() - 2 * kPreviewMargin;
    if (cellWidth <= 0 || cellHeight <= 0) return;
    int width = cellWidth, height = (int)((long long)cellWidth * m_sizePaper.cy / m_sizePaper.cx);
    if (height > cellHeight)
    {
        height = cellHeight;
        width = (int)((long long)cellHeight * m_sizePaper.cx / m_sizePaper.cy);
    }
    if (width <= 0 || height <= 0) return;
    const int total = (int)shown * width + (int)(shown - 1) * kPreviewMargin;
    const int left = (client.Width() - total) / 2 + (int)nPage * (width + kPreviewMargin);
    const int top = (client.Height() - height) / 2;
    info.rectScreen.SetRect(left, top, left + width, top + height);
    info.sizeScaleRatio = CSize(width, m_sizePaper.cx);
    info.sizeZoomOutRatio = info.sizeScaleRatio;
}

void CPreviewView::DoZoom(UINT nPage, CPoint point)
{
    if (m_nZoomState == ZOOM_OUT)
    {
        // The pages fit the client: no scrolling.
        ClearRatios();
        // A line of one pixel, so that a wheel notch is a move (which turns a page).
        SetScrollSizes(MM_TEXT, CSize(1, 1), CSize(1, 1), CSize(1, 1));
        return;
    }
    PositionPage(nPage);
    // An index out of range falls back to the first page's rectangle.
    const CRect& page = m_pPageInfo[nPage < m_nMaxPages ? nPage : 0].rectScreen;
    // The rectangle starts one margin in, and one more is added here: a page 384 wide makes an
    // area of 400. The sizes come before CenterOnPoint, which scrolls within them.
    SetScrollSizes(MM_TEXT, CSize(page.right + kPreviewMargin, page.bottom + kPreviewMargin));
    CenterOnPoint(point);
}

BOOL CPreviewView::OnScrollBy(CSize by, BOOL doScroll)
{
    if (m_nZoomState != ZOOM_OUT) return CScrollView::OnScrollBy(by, doScroll);
    // Zoomed out, scrolling turns pages: down or right goes forward, and a vertical move outranks
    // a horizontal one.
    const int move = by.cy ? by.cy : by.cx;
    if (move == 0 || !doScroll) return FALSE;
    const UINT before = m_nCurrentPage;
    // The message is sent, not posted, so the page has already changed when it is compared. At the
    // first or last page nothing changes, and the result is FALSE.
    SendMessage(WM_COMMAND, move > 0 ? AFX_ID_PREVIEW_NEXT : AFX_ID_PREVIEW_PREV);
    return m_nCurrentPage != before;
}

CPoint CPreviewView::GetPrintingOffset() const
{
    if (!m_pPrinterDC || !m_pPrinterDC->m_hDC) return CPoint(0, 0);
    return CPoint(::GetDeviceCaps(m_pPrinterDC->m_hDC, PHYSICALOFFSETX),
                  ::GetDeviceCaps(m_pPrinterDC->m_hDC, PHYSICALOFFSETY));
}

CRect CPreviewView::PageRect(UINT index)
{
    if (index >= m_nMaxPages) return CRect();
    PAGE_INFO& info = m_pPageInfo[index];
    // A zero ratio means the rectangle is stale: ClearRatios sets it, and the layout is redone
    // here at the next use.
    if (info.sizeScaleRatio.cx == 0) PositionPage(index);
    CRect r = info.rectScreen;
    if (r.IsRectEmpty() || m_nZoomState == ZOOM_OUT) return r;
    // Zoomed in the area scrolls; an area narrower (or lower) than the client is centred.
    const CPoint scrolled = GetDeviceScrollPosition();
    CPoint origin(-scrolled.x, -scrolled.y);
    CRect client;
    GetClientRect(client);
    // An area 400 wide in a client of 1000 starts at 300, so its page, one margin of 8 further in,
    // starts at 308. The scroll position does not count on an axis that is centred.
    if (m_bCenter && m_totalDev.cx < client.Width()) origin.x = (client.Width() - m_totalDev.cx) / 2;
    if (m_bCenter && m_totalDev.cy < client.Height()) origin.y = (client.Height() - m_totalDev.cy) / 2;
    r.OffsetRect(origin.x, origin.y);
    return r;
}

void CPreviewView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(client);
    // PageRect already takes scrolling into account, so an origin set for the scroll position
    // would move the pages twice.
    dc->SetViewportOrg(0, 0);
    dc->FillSolidRect(client, ::GetSysColor(COLOR_APPWORKSPACE));
    if (!m_pPrintView || !m_pPreviewInfo) return;
    UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    for (UINT i = 0; i < shown; i++)
    {
        UINT page = m_nCurrentPage + i;
        // With two pages shown and the last page current, the second place stays empty.
        if (page > m_pPreviewInfo->GetMaxPage()) break;
        CRect r = PageRect(i);
        if (r.IsRectEmpty()) break;
        dc->FillSolidRect(r, RGB(255, 255, 255));
        ::FrameRect(dc->m_hDC, r, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        // The print view draws in the printer's pixels, scaled onto the page's rectangle.
        int saved = dc->SaveDC();
        ::IntersectClipRect(dc->m_hDC, r.left, r.top, r.right, r.bottom);
        // CDC keeps this flag itself and RestoreDC does not bring it back, so it is saved by hand.
        BOOL wasPrinting = dc->m_bPrinting;
        dc->m_bPrinting = TRUE;
        m_pPreviewInfo->m_nCurPage = page;
        m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_sizePaper.cx, m_sizePaper.cy);
        m_pPrintView->OnPrepareDC(dc, m_pPreviewInfo);
        // Set after OnPrepareDC, so it replaces any mapping made there. With a paper width of 4800
        // and a rectangle 384 wide, x = 2400 lands 192 pixels from the rectangle's left edge.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(m_sizePaper.cx, m_sizePaper.cy);
        dc->SetViewportExt(r.Width(), r.Height());
        dc->SetViewportOrg(r.left, r.top);
        m_pPrintView->OnPrint(dc, m_pPreviewInfo);
        dc->m_bPrinting = wasPrinting;
        // Brings back the clip and the mapping, so that the next page's rectangle is again drawn
        // in client pixels.
        dc->RestoreDC(saved);
    }
    // The loop leaves the last drawn page's number here; the current page is put back for the
    // other users of the print info.
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

void CPreviewView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CScrollView::OnActivateView(activate, activateView, deactiveView);
}

void CPreviewView::OnDisplayPageNumber(UINT page, UINT pagesDisplayed)
{
    // "Page n" or "Pages n-m", for the frame's message line.
    CString format;
    if (!format.LoadString(AFX_IDS_PREVIEWPAGEDESC)) return;
    // The resource holds the one-page format, a newline and the two-page format. Without a newline
    // the same format serves for both.
    int nl = format.Find(u'\n');
    CString one = nl >= 0 ? format.Left(nl) : format;
    CString two = nl >= 0 ? format.Mid(nl + 1) : format;
    if (two.Right(1) == u"\n") two = two.Left(two.GetLength() - 1);
    // With 3 as the last page and two shown, page 2 gives 2 to 3; page 3 gives min(4, 3) = 3, and
    // the one-page form is used.
    UINT last = m_pPreviewInfo ? std::min(page + pagesDisplayed - 1, m_pPreviewInfo->GetMaxPage()) : page;
    CString text;
    if (pagesDisplayed <= 1 || last <= page)
        text.Format(one, page);
    else
        text.Format(two, page, last);
    m_pPreviewInfo->m_strPageDesc = text;
    CWnd* frame = ::GetParent(m_hWnd) ? CWnd::FromHandle(::GetParent(m_hWnd)) : nullptr;
    if (frame) frame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)(LPCWSTR)m_pPreviewInfo->m_strPageDesc);
}

void CPreviewView::OnPreviewClose()
{
    // Both branches destroy this view, so a caller must not use its members after this.
    if (m_pOrigView)
        m_pOrigView->OnEndPrintPreview(m_pPrinterDC, m_pPreviewInfo, CPoint(), this);
    else
        DestroyWindow();
}

void CPreviewView::OnNextPage()
{
    // Compares the last page shown with the last page there is. With 5 pages and two shown, page 4
    // is the furthest start, as 4 + 2 - 1 = 5. The step is one page even when two are shown.
    if (m_nCurrentPage + (m_nZoomState == ZOOM_OUT ? m_nPages : 1) - 1 < m_pPreviewInfo->GetMaxPage())
        SetCurrentPage(m_nCurrentPage + 1, TRUE);
}

void CPreviewView::OnPrevPage()
{
    if (m_nCurrentPage > m_pPreviewInfo->GetMinPage()) SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

void CPreviewView::OnNumPageChange()
{
    SetPageCount(m_nPages == 1 ? 2 : 1);
}

void CPreviewView::OnZoomIn()
{
    // The states are consecutive numbers from ZOOM_OUT up to ZOOM_IN, so a step is plus or minus
    // one.
    if (m_nZoomState < ZOOM_IN) SetZoomState(m_nZoomState + 1, 0, CPoint());
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState > ZOOM_OUT) SetZoomState(m_nZoomState - 1, 0, CPoint());
}

void CPreviewView::OnPreviewPrint()
{
    // Copied first, because the member is gone once the preview has closed.
    CView* view = m_pPrintView;
    OnPreviewClose(); // this view is gone after this
    if (view) view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* ui)
{
    UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    // The same condition as in OnNextPage, so the button is grey when the command would do
    // nothing.
    ui->Enable(m_pPreviewInfo && m_nCurrentPage + shown - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* ui)
{
    ui->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* ui)
{
    CString text;
    // The label names what a press will switch to, not what is shown now.
    text.LoadString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
    ui->SetText(text);
    // Zoomed in, a single page is drawn whatever the count, so the switch is offered just when
    // zoomed out.
    ui->Enable(m_nZoomState == ZOOM_OUT && m_nMaxPages > 1);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* ui)
{
    ui->Enable(m_nZoomState < ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* ui)
{
    ui->Enable(m_nZoomState > ZOOM_OUT);
}
