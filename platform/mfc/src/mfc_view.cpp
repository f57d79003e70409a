// Views: joining the document, painting through OnDraw, activation within the frame, command
// routing to the document; the scrolling view.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/mfc/src/mfc_doc_internal.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    // The document is told to drop this view before the object goes away, so it isn't left with a
    // pointer to it.
    if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by a derived view or the caller is kept; the default one redraws fully on
    // resizing and reports double clicks.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                                           (HBRUSH)(INT_PTR)(COLOR_WINDOW + 1));
    // A bordered view gets the sunken edge instead of the flat line.
    if (cs.style & WS_BORDER)
    {
        cs.style &= ~WS_BORDER;
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return TRUE;
}

// The creation parameter carries the context naming the document to join. Without a context or a
// document the window is still created, just not attached here; -1 from the base stops the
// creation.
int CView::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1) return -1;
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* frame = GetParentFrame();
    // The frame must let go of this view while its window still exists, or it would go on treating
    // a destroyed view as the active one.
    if (frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    {
        CDC dc;
        dc.Attach(hdc);
        // Mapping and origin are set before drawing, so OnDraw can work in logical coordinates
        // whatever the scroll position.
        OnPrepareDC(&dc);
        OnDraw(&dc);
        // BeginPaint's context belongs to EndPaint. Detaching it keeps the CDC destructor from
        // deleting it at the end of this block.
        dc.Detach();
    }
    ::EndPaint(m_hWnd, &ps);
}

// Acts only while printing with print info. A maximum page of 0xFFFF counts as unknown and lets
// only page 1 go on; any other maximum sets the flag to continue.
void CView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // Printing stops after the last page when the page count is known.
    if (info && dc && dc->IsPrinting()) info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1;
}

void CView::OnInitialUpdate()
{
    // No sender is named, so the default OnUpdate repaints this view as well.
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* sender, LPARAM, CObject*)
{
    // The view that sent the change is skipped; a null sender repaints the view unconditionally.
    if (sender != this) Invalidate(TRUE);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnActivateView(BOOL activate, CView* activateView, CView*)
{
    if (activate && activateView == this && m_hWnd)
    {
        // The focus follows the active view, unless it is already inside it.
        HWND focus = ::GetFocus();
        if (focus != m_hWnd && !::IsChild(m_hWnd, focus)) ::SetFocus(m_hWnd);
    }
}

int CView::OnMouseActivate(CWnd* top, UINT hitTest, UINT message)
{
    int result = CWnd::OnMouseActivate(top, hitTest, message);
    // Clicking a view makes it the frame's active one. The check avoids activating again a view
    // that is already active, and the base class's answer is returned unchanged.
    if (CFrameWnd* frame = GetParentFrame())
        if (frame->GetActiveView() != this) frame->SetActiveView(this);
    return result;
}

// The view and its window class get the command first and the document only if they leave it, so a
// handler in the view hides one in the document.
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, handlerInfo)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, handlerInfo);
}

// Gives the parent only if it is a splitter with a permanent object. Unless anyState is set, a
// splitter without the dynamic style is treated as none.
CSplitterWnd* CView::GetParentSplitter(BOOL anyState) const
{
    auto* splitter = dynamic_cast<CSplitterWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (!splitter) return nullptr;
    if (!anyState && (splitter->GetStyle() & SPLS_DYNAMIC_SPLIT) == 0) return nullptr;
    return splitter;
}

// ---------------------------------------------------------------- CScrollView

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
END_MESSAGE_MAP()

bool CScrollView::IsScaledMode() const
{
    // In these modes Convert hands points back unchanged, so logical and device units are taken as
    // equal.
    return m_nMapMode != MM_TEXT && m_nMapMode != MM_ANISOTROPIC && m_nMapMode != 0;
}

CPoint CScrollView::Convert(CPoint p, bool toDevice) const
{
    if (!IsScaledMode()) return p;
    // The screen's mapping for the mode; the scroll position counts downwards from 0.
    HDC dc = ::GetDC(nullptr);
    ::SetMapMode(dc, m_nMapMode);
    if (toDevice)
        ::LPtoDP(dc, &p, 1);
    else
        ::DPtoLP(dc, &p, 1);
    ::ReleaseDC(nullptr, dc);
    return p;
}

// Metric and English modes have y growing upwards, so a converted height comes out negative; the
// absolute values make it usable as an extent.
CSize CScrollView::ToDevice(SIZE logical) const
{
    CPoint p = Convert(CPoint(logical.cx, logical.cy), true);
    return CSize(std::abs(p.x), std::abs(p.y));
}

// Keeps the total in logical units and all three sizes in device pixels, which is what the bars
// work in. It may be called before the window exists; the bars are then set up later, by OnSize.
void CScrollView::SetScrollSizes(int mapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = mapMode;
    m_totalLog = sizeTotal;
    m_totalDev = ToDevice(sizeTotal);
    m_pageDev = ToDevice(sizePage);
    m_lineDev = ToDevice(sizeLine);
    // A page is a tenth of the whole and a line a hundredth, unless given.
    if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0) m_lineDev.cx = m_totalDev.cx / 100;
    if (m_lineDev.cy == 0) m_lineDev.cy = m_totalDev.cy / 100;
    if (m_hWnd)
    {
        UpdateBars();
        Invalidate(TRUE);
    }
}

// The drawing is stretched to the client area, so there is nothing to scroll: the device sizes are
// zero and UpdateBars empties both ranges. The logical total is kept for OnPrepareDC to scale
// from.
void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = MM_ANISOTROPIC;
    m_totalLog = sizeTotal;
    m_totalDev = CSize(0, 0);
    m_pageDev = m_lineDev = CSize(0, 0);
    if (m_hWnd)
    {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::UpdateBars()
{
    // Setting a bar can change the client size and so bring OnSize back here; the flag cuts off
    // that recursion.
    if (m_bInsideUpdate || !m_hWnd) return;
    m_bInsideUpdate = TRUE;
    // Showing one bar takes room that may call for the other: settle in two rounds.
    for (int round = 0; round < 2; round++)
    {
        // Measured afresh in each round, since the bars set in the first may have shrunk the
        // client area.
        CRect client;
        GetClientRect(client);
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        CPoint pos = GetDeviceScrollPosition();
        int extents[2] = {client.Width(), client.Height()};
        int totals[2] = {m_totalDev.cx, m_totalDev.cy};
        int positions[2] = {pos.x, pos.y};
        for (int bar = SB_HORZ; bar <= SB_VERT; bar++)
        {
            si.nMin = 0;
            bool need = m_nMapMode != MM_ANISOTROPIC && totals[bar] > extents[bar];
            // The range's upper end is inclusive. With a total of 500 and a client extent of 200
            // the range is 0 to 499, the page 200 and the highest position 300. Without need the
            // range is 0 to 0, which marks the bar as having nothing to scroll.
            si.nMax = need ? totals[bar] - 1 : 0;
            si.nPage = need ? (UINT)extents[bar] : 0;
            si.nPos = need ? std::clamp(positions[bar], 0, totals[bar] - extents[bar]) : 0;
            CWnd::SetScrollInfo(bar, &si, TRUE);
            // A shared bar stays where it is and is only enabled while it has a range.
            if (CScrollBar* control = GetScrollBarCtrl(bar); control && control->m_hWnd)
                ::EnableWindow(control->m_hWnd, need ? TRUE : FALSE);
        }
    }
    m_bInsideUpdate = FALSE;
}

// The bars themselves hold the scroll position; no copy is kept in the view, so every reader sees
// what the bars accepted.
CPoint CScrollView::GetDeviceScrollPosition() const
{
    const mfc_internal::ScrollBarRef h = mfc_internal::ScrollBarOf(this, SB_HORZ), v = mfc_internal::ScrollBarOf(this, SB_VERT);
    return CPoint(::GetScrollPos(h.hwnd, h.bar), ::GetScrollPos(v.hwnd, v.bar));
}

// In modes whose y axis points up, the y returned is zero or negative; ScrollToPosition takes the
// absolute value, so the result can be passed back to it.
CPoint CScrollView::GetScrollPosition() const
{
    return Convert(GetDeviceScrollPosition(), false);
}

void CScrollView::ScrollToDevicePosition(POINT device)
{
    CPoint old = GetDeviceScrollPosition();
    const mfc_internal::ScrollBarRef h = mfc_internal::ScrollBarOf(this, SB_HORZ), v = mfc_internal::ScrollBarOf(this, SB_VERT);
    ::SetScrollPos(h.hwnd, h.bar, device.x, TRUE);
    ::SetScrollPos(v.hwnd, v.bar, device.y, TRUE);
    // The bars may clamp: the content moves by what they took.
    CPoint now = GetDeviceScrollPosition();
    // Moving from 100 down to 130 shifts the content by -30, and the strip uncovered is left to be
    // painted. If the bars didn't move, nothing is shifted.
    if (old != now) ::ScrollWindow(m_hWnd, old.x - now.x, old.y - now.y, nullptr, nullptr);
}

void CScrollView::ScrollToPosition(POINT logical)
{
    CPoint p = Convert(CPoint(logical), true);
    p.y = std::abs(p.y);
    ScrollToDevicePosition(p);
}

void CScrollView::CenterOnPoint(CPoint center)
{
    CRect client;
    GetClientRect(client);
    CPoint dev = Convert(center, true);
    dev.y = std::abs(dev.y);
    // Half the client size is taken off so the point lands in the middle: x = 500 in a client 200
    // wide asks for position 400. Near an edge the bars limit the result.
    ScrollToDevicePosition(CPoint(dev.x - client.Width() / 2, dev.y - client.Height() / 2));
}

void CScrollView::GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const
{
    mapMode = m_nMapMode;
    total = m_totalDev;
    page = m_pageDev;
    line = m_lineDev;
}

CPoint CScrollView::CenterOffset() const
{
    CRect client;
    GetClientRect(client);
    CPoint offset;
    // Each axis is centred on its own and only when the content is smaller than the client: 100
    // pixels in 300 start at 100.
    if (m_bCenter && m_totalDev.cx < client.Width()) offset.x = (client.Width() - m_totalDev.cx) / 2;
    if (m_bCenter && m_totalDev.cy < client.Height()) offset.y = (client.Height() - m_totalDev.cy) / 2;
    return offset;
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // The mode must be set first, because window and viewport extents have no effect in the fixed
    // modes. A mode of 0, meaning no sizes set yet, draws as MM_TEXT.
    dc->SetMapMode(m_nMapMode ? m_nMapMode : MM_TEXT);
    if (m_nMapMode == MM_ANISOTROPIC)
    {
        CRect client;
        GetClientRect(client);
        // The whole logical size maps onto the whole client area, with each axis scaled
        // separately.
        dc->SetWindowExt(m_totalLog.cx, m_totalLog.cy);
        dc->SetViewportExt(client.Width(), client.Height());
    }
    else if (!dc->IsPrinting())
    {
        CPoint pos = GetDeviceScrollPosition();
        CPoint center = CenterOffset();
        // The viewport origin is in device units, as the bars are, so scrolling works alike in
        // every mode. Printed pages skip this and don't depend on where the screen is scrolled.
        dc->SetViewportOrg(center.x - pos.x, center.y - pos.y);
    }
    CView::OnPrepareDC(dc, info);
}

// Moves by device pixels, limited to the bars' ranges, and tells whether the position would
// change. With doScroll off it only tests; with both deltas ending at the limits it returns FALSE.
BOOL CScrollView::OnScrollBy(CSize by, BOOL doScroll)
{
    CPoint pos = GetDeviceScrollPosition();
    CPoint to = pos;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    int bars[2] = {SB_HORZ, SB_VERT};
    LONG* coords[2] = {&to.x, &to.y};
    int deltas[2] = {by.cx, by.cy};
    for (int i = 0; i < 2; i++)
    {
        // An axis with no movement, or whose bar gives no information, keeps its position.
        if (!deltas[i] || !CWnd::GetScrollInfo(bars[i], &si)) continue;
        // The last position still shows a full page: a maximum of 499 and a page of 200 give 300,
        // matching the limit in UpdateBars.
        int limit = std::max(0, si.nMax - std::max((int)si.nPage - 1, 0));
        *coords[i] = std::clamp(*coords[i] + deltas[i], si.nMin, limit);
    }
    if (to == pos) return FALSE;
    if (doScroll) ScrollToDevicePosition(to);
    return TRUE;
}

BOOL CScrollView::OnScroll(UINT scrollCode, UINT pos, BOOL doScroll)
{
    // The low byte is the horizontal bar's code, the high byte the vertical's (0xFF: none).
    CPoint now = GetDeviceScrollPosition();
    CSize by;
    CRect client;
    GetClientRect(client);
    // Turns a bar code into a relative move in pixels. Codes with no move of their own, including
    // the 0xFF filler, give 0, so one call can scroll one axis or both.
    auto step = [&](BYTE code, int line, int page, int current, int thumb) -> int
    {
        switch (code)
        {
        case SB_LINEUP:
            return -line;
        case SB_LINEDOWN:
            return line;
        case SB_PAGEUP:
            return -page;
        case SB_PAGEDOWN:
            return page;
        case SB_TOP:
            return -current;
        case SB_BOTTOM:
            // A move larger than any expected range; OnScrollBy cuts it back to the end.
            return 0x3FFFFFFF;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // A thumb position is absolute, so the current position is taken off to make it a
            // move.
            return thumb - current;
        default:
            return 0;
        }
    };
    by.cx = step(LOBYTE(scrollCode), m_lineDev.cx, m_pageDev.cx, now.x, (int)pos);
    by.cy = step(HIBYTE(scrollCode), m_lineDev.cy, m_pageDev.cy, now.y, (int)pos);
    return OnScrollBy(by, doScroll);
}

LRESULT CScrollView::OnHScrollMessage(WPARAM wParam, LPARAM)
{
    // The vertical byte is filled with 0xFF so that only the horizontal axis moves.
    OnScroll(MAKEWORD(LOWORD(wParam), 0xFF), HIWORD(wParam));
    return 0;
}

LRESULT CScrollView::OnVScrollMessage(WPARAM wParam, LPARAM)
{
    OnScroll(MAKEWORD(0xFF, LOWORD(wParam)), HIWORD(wParam));
    return 0;
}

BOOL CScrollView::OnMouseWheel(UINT, short delta, CPoint)
{
    // Three lines a notch stands if the system setting can't be read.
    UINT lines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    // The vertical bar counts only if there is something beyond its page; otherwise the wheel
    // scrolls sideways.
    bool vertical = CWnd::GetScrollInfo(SB_VERT, &si) && si.nMax > 0 && (int)si.nPage <= si.nMax;
    int notchLines = -(int)delta * (int)lines;
    // Multiplying before dividing keeps partial notches from fine wheels. A delta of 120 with 3
    // lines of 20 pixels gives -360 * 20 / 120 = -60, so turning the wheel forward scrolls up.
    if (vertical) return OnScrollBy(CSize(0, notchLines * m_lineDev.cy / WHEEL_DELTA));
    return OnScrollBy(CSize(notchLines * m_lineDev.cx / WHEEL_DELTA, 0));
}

void CScrollView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // In the stretched mode the scale follows the client size, so everything must be redrawn; in
    // the others only the page sizes and the need for bars change.
    if (m_nMapMode == MM_ANISOTROPIC)
        Invalidate(TRUE);
    else
        UpdateBars();
}
