// The document frames' splitter: per-row framework scroll bars, the layout that shows them only
// while there is something to scroll, and the parts painted by the visual manager.
#include "ui/controls/xsplitterwnd.h"

#include <algorithm>
#include <climits>

#include "base/zsystem.h"
#include "ui/controls/xscrollbar.h"
#include "ui/controls/xvisualmanager.h"

// Lays out and paints a splitter in which each row has scroll bars of its own, found by child id
// as the first id plus the row. CreateCommonEx makes the window and the row and column tables
// before any view exists, and splitting or deleting a row ends in RecalcLayout. That turns ideal
// sizes into current ones, places bars and panes in one batch and invalidates the parts, which
// OnDraw later paints from the same current sizes. The codes HitTest answers are the ones
// StopTracking decodes when a drag ends.
IMPLEMENT_DYNAMIC(xSplitterWnd, CSplitterWnd)

BEGIN_MESSAGE_MAP(xSplitterWnd, CSplitterWnd)
ON_WM_DESTROY()
ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace
{
// The framework's double border around client-edged windows and nested splitters.
constexpr int kDoubleBorder = 2;

// Sizes the entries along size with gap between them: every entry but the last takes its
// ideal (nothing below its minimum), the last takes the rest, and what does not fit is cut.
void DistributeRowCol(CSplitterWnd::CRowColInfo* info, int count, int size, int gap)
{
    if (count <= 0) return;
    if (size < 0) size = 0;
    for (int i = 0; i + 1 < count; i++)
        info[i].nCurSize = info[i].nIdealSize < info[i].nMinSize ? 0 : info[i].nIdealSize;
    // The last entry asks for everything, so the cut below leaves it exactly the rest. With size
    // 300, gap 6 and a first ideal of 100, the entries become 100 and 300 - 100 - 6 = 194.
    info[count - 1].nCurSize = INT_MAX;
    for (int i = 0; i < count; i++)
    {
        CSplitterWnd::CRowColInfo& e = info[i];
        if (size == 0)
        {
            e.nCurSize = 0;
            continue;
        }
        if (size < e.nMinSize && i != 0)
        {
            // Too little for this one: the one before takes it.
            e.nCurSize = 0;
            // With size 110, gap 6 and minimums of 20, a first entry of 100 leaves 10, then 4
            // after the gap. That is under 20, so the second entry gets 0 and the first becomes
            // 100 + 4 + 2 = 106.
            info[i - 1].nCurSize += size + 2;
            size = 0;
        }
        else if (e.nCurSize != 0)
        {
            if (size < e.nCurSize)
            {
                e.nCurSize = size;
                size = 0;
            }
            else
                size -= e.nCurSize;
        }
        if (i + 1 < count && size > 0)
        {
            if (size > gap)
                size -= gap;
            else
            {
                // Without room for more than the gap, the entries after this one get 0. From size
                // 104 and gap 6, an entry of 100 takes the 4 left over, then gives up gap - 2 = 4
                // and is 100 again.
                e.nCurSize += size;
                if (e.nCurSize > gap - 2) e.nCurSize -= gap - 2;
                size = 0;
            }
        }
    }
}

// Queues one window's place; thin bars get a border so that they still show as a line, and
// windows with a client edge or nested splitters grow by their double border.
void DeferPlace(HDWP& batch, CWnd* wnd, int x, int y, int w, int h)
{
    if (!wnd || !wnd->m_hWnd || !batch) return;
    if (wnd->IsKindOf(RUNTIME_CLASS(CScrollBar)))
    {
        if (w < 2 || h < 2)
            wnd->ModifyStyle(0, WS_BORDER);
        else
            wnd->ModifyStyle(WS_BORDER, 0);
    }
    CRect r(x, y, x + w, y + h);
    // The border lies outside the place asked for: a client-edged pane meant for 100 by 50 at (2,
    // 2) goes to (0, 0) with 104 by 54.
    if ((wnd->GetExStyle() & WS_EX_CLIENTEDGE) || wnd->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        r.InflateRect(kDoubleBorder, kDoubleBorder);
    CRect now;
    wnd->GetWindowRect(now);
    if (CWnd* parent = wnd->GetParent()) parent->ScreenToClient(now);
    if (now == r) return;
    // The handle may change with each call and is null after a failure, so it is stored back for
    // the caller, and later calls then do nothing.
    batch = ::DeferWindowPos(batch, wnd->m_hWnd, nullptr, r.left, r.top, r.Width(), r.Height(),
                             SWP_NOACTIVATE | SWP_NOZORDER);
}
} // namespace

int xSplitterWnd::SplitBoxOffsetV()
{
    // The static keeps the first result, so a later change of scale does not reach it; the bars,
    // the split box and the hit test stay in step.
    static const int v = zPixel(3);
    return v;
}

int xSplitterWnd::SplitBoxOffsetH()
{
    static const int h = zPixel(3);
    return h;
}

xSplitterWnd::xSplitterWnd()
{
    CheckBorderSize();
}

xSplitterWnd::~xSplitterWnd()
{
    // Destroyed here, the window still reaches this class's WM_DESTROY, which deletes the bars.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    m_lstScrollBar.RemoveAll();
}

void xSplitterWnd::CheckBorderSize()
{
    m_cxSplitter = m_cySplitter = 6;
    m_cxSplitterGap = m_cySplitterGap = 6;
    m_cxBorder = m_cyBorder = 2;
}

BOOL xSplitterWnd::Create(CWnd* parent, int maxRows, int maxCols, SIZE sizeMin, CCreateContext* context, DWORD style,
                          UINT id)
{
    if (maxRows < 1 || maxCols < 1) return FALSE;
    // The maximums are set first because CreateCommonEx sizes its tables by them.
    m_nMaxRows = maxRows;
    m_nMaxCols = maxCols;
    m_nRows = m_nCols = 1;
    if (!CreateCommonEx(parent, sizeMin, style, id)) return FALSE;
    m_pDynamicViewClass = context ? context->m_pNewViewClass : nullptr;
    if (!m_pDynamicViewClass || !CreateView(0, 0, m_pDynamicViewClass, sizeMin, context))
    {
        DestroyWindow();
        return FALSE;
    }
    m_pColInfo[0].nIdealSize = sizeMin.cx;
    m_pRowInfo[0].nIdealSize = sizeMin.cy;
    return TRUE;
}

BOOL xSplitterWnd::CreateCommonEx(CWnd* parent, SIZE sizeMin, DWORD style, UINT id)
{
    if (!parent || !parent->m_hWnd || m_hWnd) return FALSE;
    // The frame's class: double clicks, the arrow; WM_ERASEBKGND paints nothing anyway.
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(INT_PTR)(COLOR_BTNFACE + 1));
    const DWORD windowStyle =
        (style & ~(WS_HSCROLL | WS_VSCROLL | WS_BORDER | SPLS_DYNAMIC_SPLIT | SPLS_INVERT_TRACKER)) | WS_CHILD |
        WS_CLIPCHILDREN;
    // Made empty: the frame gives it its place.
    if (!CreateEx(0, cls, nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id)) return FALSE;
    // The dynamic flag stays readable through GetStyle, as the base keeps it.
    ::SetWindowLongW(m_hWnd, GWL_STYLE, (LONG)(windowStyle | (style & SPLS_DYNAMIC_SPLIT)));
    // Allocated for the maximum, so SplitRow can use the next entry without growing the table. The
    // entries hold minimum, ideal and current size, and -1 stands until a layout sets the current
    // one.
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
    m_pColInfo = new CRowColInfo[(size_t)m_nMaxCols];
    m_pRowInfo = new CRowColInfo[(size_t)m_nMaxRows];
    for (int c = 0; c < m_nMaxCols; c++)
        m_pColInfo[c] = {sizeMin.cx, sizeMin.cx, -1};
    for (int r = 0; r < m_nMaxRows; r++)
        m_pRowInfo[r] = {sizeMin.cy, sizeMin.cy, -1};
    // Cleared first, or SetScrollStyleEx could take the wanted style for the present one and
    // return without making bars.
    m_bHasHScroll = m_bHasVScroll = FALSE;
    try
    {
        SetScrollStyleEx(style);
    }
    catch (CException* e)
    {
        e->Delete();
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void xSplitterWnd::SetScrollStyleEx(DWORD style)
{
    const DWORD want = style & (WS_HSCROLL | WS_VSCROLL);
    if (want == GetScrollStyle()) return;
    m_bHasHScroll = (want & WS_HSCROLL) != 0;
    m_bHasVScroll = (want & WS_VSCROLL) != 0;
    // Once the style changes, a missing bar is made even if it stays hidden, and an existing one
    // is only shown or hidden. A failure throws, which CreateCommonEx turns into FALSE.
    for (int r = 0; r < m_nRows; r++)
    {
        const struct
        {
            UINT id;
            DWORD barStyle;
            BOOL show;
        } bars[2] = {{AFX_IDW_VSCROLL_FIRST + (UINT)r, SBS_VERT, m_bHasVScroll},
                     {AFX_IDW_HSCROLL_FIRST + (UINT)r, SBS_HORZ, m_bHasHScroll}};
        for (const auto& b : bars)
        {
            HWND bar = ::GetDlgItem(m_hWnd, (int)b.id);
            if (!bar)
            {
                if (!CreateScrollBarCtrl(b.barStyle, b.id)) AfxThrowResourceException();
                bar = ::GetDlgItem(m_hWnd, (int)b.id);
            }
            ::ShowWindow(bar, b.show ? SW_SHOWNA : SW_HIDE);
        }
    }
}

BOOL xSplitterWnd::CreateScrollBarCtrl(DWORD style, UINT id)
{
    HWND hwnd = ::CreateWindowExW(0, u"SCROLLBAR", nullptr, style | WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, m_hWnd,
                                  (HMENU)(UINT_PTR)id, AfxGetInstanceHandle(), nullptr);
    // The size box stays a plain control. For the others the list owns the wrapper; if subclassing
    // fails the wrapper is deleted, the plain control stays and the result is still TRUE.
    if (id != AFX_IDW_SIZE_BOX && hwnd && m_bCustomScrollBar)
    {
        auto* bar = new xScrollBar;
        bar->SetBackroundColor(0);
        if (bar->SubclassWindow(hwnd))
            m_lstScrollBar.AddTail(bar);
        else
            delete bar;
    }
    return hwnd != nullptr;
}

void xSplitterWnd::DelScrollBar(CWnd* bar)
{
    if (!bar) return;
    if (POSITION pos = m_lstScrollBar.Find(bar))
    {
        // An owned bar leaves the list, is detached and deleted, and its bare window goes last.
        // The handle has to come from UnsubclassWindow because the wrapper is gone by then, and
        // the caller's pointer is dead afterwards.
        m_lstScrollBar.RemoveAt(pos);
        auto* own = static_cast<xScrollBar*>(bar);
        HWND hwnd = own->UnsubclassWindow();
        delete own;
        if (hwnd) ::DestroyWindow(hwnd);
        return;
    }
    bar->DestroyWindow();
}

xScrollBar* xSplitterWnd::GetRowScrollBar(int row, BOOL vertical) const
{
    if (!m_hWnd) return nullptr;
    HWND hwnd = ::GetDlgItem(m_hWnd, (vertical ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST) + row);
    // Only a permanent wrapper counts: a plain control at this id gives null, and no temporary
    // object is made for it.
    return hwnd ? dynamic_cast<xScrollBar*>(CWnd::FromHandlePermanent(hwnd)) : nullptr;
}

BOOL xSplitterWnd::RowBarVisible(int row, BOOL vertical)
{
    if (!(vertical ? m_bHasVScroll : m_bHasHScroll)) return FALSE;
    xScrollBar* bar = GetRowScrollBar(row, vertical);
    return bar && bar->CheckVisual() ? TRUE : FALSE;
}

void xSplitterWnd::EnableSplitter(BOOL enable, CWnd* keepPane)
{
    enable = enable ? TRUE : FALSE;
    if (enable == m_bEnableSplitter) return;
    if (!enable && (m_nRows > 1 || m_nCols > 1))
    {
        int row = 0, col = 0;
        if (!IsChildPane(keepPane, &row, &col)) row = col = 0;
        // At most one column and one row go. Deleting in front of the kept pane moves it to index
        // 0: with the pane in row 1 of two, row 0 is deleted and the pane becomes row 0.
        if (col > 0)
            DeleteColumn(0);
        else if (m_nCols >= 2)
            DeleteColumn(1);
        if (row > 0)
            DeleteRow(0);
        else if (m_nRows >= 2)
            DeleteRow(1);
    }
    // The flag decides the room LayoutRowBars leaves for the split box, so a layout follows even
    // when no pane was deleted.
    m_bEnableSplitter = enable;
    RecalcLayout();
}

void xSplitterWnd::RecalcLayout()
{
    if (!m_hWnd || !m_pRowInfo || !m_pColInfo || m_nRows < 1 || m_nCols < 1) return;
    // A pane resized here may change its scroll state and ask again; the rounds are bounded so
    // that a view that fits only without its bar cannot make the bars blink for ever.
    if (m_nLayoutDepth > 0)
    {
        // A nested call only leaves its mark for the outer loop, so the tables and the batch are
        // not changed halfway through a round.
        m_bLayoutAgain = TRUE;
        return;
    }
    m_nLayoutDepth++;
    for (int round = 0; round < 3; round++)
    {
        m_bLayoutAgain = FALSE;
        CRect inside;
        GetClientRect(inside);
        inside.InflateRect(-m_cxBorder, -m_cyBorder);
        DistributeRowCol(m_pColInfo, m_nCols, inside.Width(), m_cxSplitterGap);
        DistributeRowCol(m_pRowInfo, m_nRows, inside.Height(), m_cySplitterGap);
        // The count is a first guess that the system enlarges if needed. One column and two rows
        // give 2 * 3 + 1 = 7, enough for two panes and four bars.
        HDWP batch = ::BeginDeferWindowPos((m_nCols + 1) * (m_nRows + 1) + 1);
        if (m_bHasHScroll || m_bHasVScroll) LayoutRowBars(inside, batch);
        LayoutPanes(inside, batch);
        // The windows move here, and their size messages can lead back into RecalcLayout. The mark
        // is therefore cleared before this call and read after it.
        if (batch) ::EndDeferWindowPos(batch);
        DrawAllSplitBars(nullptr, inside.right, inside.bottom);
        if (!m_bLayoutAgain) break;
    }
    m_nLayoutDepth--;
}

void xSplitterWnd::LayoutRowBars(CRect inside, HDWP& batch)
{
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const int box = m_bEnableSplitter ? m_cySplitter : 0;
    int top = inside.top;
    for (int r = 0; r < m_nRows; r++)
    {
        const int h = m_pRowInfo[r].nCurSize;
        const BOOL vVis = RowBarVisible(r, TRUE), hVis = RowBarVisible(r, FALSE);
        if (hVis)
        {
            // The bar ends at e, short of the vertical bar or at the border: never over them.
            const int e = vVis ? inside.right - cx - 1 : inside.right;
            // With the inside from 2 to 302, a vertical bar 17 wide, inset 0 and offset 3, e is
            // 284, x is 5 and the width 279. An inset past e leaves a width of 0.
            const int x = std::min(inside.left + m_nHorzBarInset, e) + SplitBoxOffsetH();
            DeferPlace(batch, GetRowScrollBar(r, FALSE), x, top + h - cy, std::max(e - x, 0), cy);
        }
        if (vVis)
        {
            // y moves down by what vh loses, so the lower end stays put. With h 200, cy 17, box 6,
            // inset 0 and offset 3, vh goes from 184 to 178 to 175, and the bar ends at top + 184
            // throughout.
            int vh = hVis ? h - cy + 1 : h;
            int y = top;
            // Row 0's bar leaves the split box its room while another row can be made.
            if (r == 0 && m_nRows < m_nMaxRows)
            {
                y += box;
                vh -= box;
            }
            const int i = m_nVertBarInset;
            if (i < vh)
            {
                y += i;
                vh -= i;
            }
            else
            {
                y += vh;
                vh = 0;
            }
            y += SplitBoxOffsetV();
            vh -= SplitBoxOffsetV();
            DeferPlace(batch, GetRowScrollBar(r, TRUE), inside.right - cx, y, cx, vh);
        }
        top += h + m_cySplitterGap;
    }
}

void xSplitterWnd::LayoutPanes(CRect inside, HDWP& batch)
{
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    int y = inside.top;
    for (int r = 0; r < m_nRows; r++)
    {
        const BOOL vVis = RowBarVisible(r, TRUE), hVis = RowBarVisible(r, FALSE);
        // The pane gives up the strip its bars stand in, decided by the same RowBarVisible test as
        // in LayoutRowBars; if the two differed, panes and bars would overlap or leave a hole.
        // Only column 0 is placed.
        const int w = m_pColInfo[0].nCurSize - (vVis ? cx : 0);
        const int h = m_pRowInfo[r].nCurSize - (hVis ? cy : 0);
        DeferPlace(batch, GetPane(r, 0), inside.left, y, w, h);
        y += m_pRowInfo[r].nCurSize + m_cySplitterGap;
    }
}

// Answers 0 for no hit, 1 and 2 for the row and column split boxes, 101 and up for the bars
// between rows, 201 and up for those between columns, and 301 + 15 * row + col where two cross.
// Row 1 with column 2 gives 318.
int xSplitterWnd::HitTest(CPoint pt) const
{
    if (!m_hWnd || !m_pRowInfo || !m_pColInfo) return 0;
    CRect client, inside;
    GetClientRect(client);
    client.InflateRect(-m_cxBorder, -m_cyBorder);
    GetInsideRect(inside);
    const int v = SplitBoxOffsetV(), h = SplitBoxOffsetH();
    if (m_bHasVScroll && m_nRows < m_nMaxRows &&
        CRect(inside.right, client.top + v, client.right, client.top + v + m_cySplitter - 1).PtInRect(pt))
        return 1;
    if (m_bHasHScroll && m_nCols < m_nMaxCols &&
        CRect(client.left + h, inside.bottom, client.left + h + m_cxSplitter - 1, client.bottom).PtInRect(pt))
        return 2;
    int col = -1, row = -1;
    // The last column has no bar after it. The steps are the layout's own: from a left edge of 2,
    // a column of 100 puts the bar at 102 to 107.
    for (int c = 0, x = client.left; c + 1 < m_nCols && col < 0; c++)
    {
        x += m_pColInfo[c].nCurSize;
        if (pt.x >= x && pt.x < x + m_cxSplitterGap) col = c;
        x += m_cxSplitterGap;
    }
    for (int r = 0, y = client.top; r + 1 < m_nRows && row < 0; r++)
    {
        y += m_pRowInfo[r].nCurSize;
        if (pt.y >= y && pt.y < y + m_cySplitterGap) row = r;
        y += m_cySplitterGap;
    }
    if (col >= 0 && row >= 0) return 301 + 15 * row + col;
    if (col >= 0) return 201 + col;
    if (row >= 0) return 101 + row;
    return 0;
}

void xSplitterWnd::OnDraw(CDC* dc)
{
    CRect client, inside;
    GetClientRect(client);
    client.InflateRect(-m_cxBorder, -m_cyBorder);
    GetInsideRect(inside);
    DrawAllSplitBars(dc, inside.right, inside.bottom);
    const int v = SplitBoxOffsetV();
    if (m_bHasVScroll && m_nRows < m_nMaxRows && RowBarVisible(0, TRUE))
        OnDrawSplitter(dc, splitBox, CRect(inside.right, client.top + v, client.right, client.top + v + m_cySplitter));
    if (m_bHasHScroll && m_nCols < m_nMaxCols && RowBarVisible(0, FALSE))
        OnDrawSplitter(dc, splitBox, CRect(client.left, inside.bottom, client.left + m_cxSplitter, client.bottom));
}

void xSplitterWnd::DrawAllSplitBars(CDC* dc, int, int cyInside)
{
    CRect client;
    GetClientRect(client);
    int top = client.top + m_cyBorder;
    for (int r = 0; r + 1 < m_nRows; r++)
    {
        top += m_pRowInfo[r].nCurSize + m_cyBorderShare;
        // A bar starting past the inside belongs to rows the layout has cut off, so it and the
        // ones after it are skipped.
        if (top > cyInside) break;
        OnDrawSplitter(dc, splitBar, CRect(client.left, top, client.right, top + m_cySplitter));
        top += m_cySplitter + m_cyBorderShare;
    }
    int y = client.top;
    for (int r = 0; r < m_nRows; r++)
    {
        const int w = m_pColInfo[0].nCurSize + 2 * m_cxBorder, h = m_pRowInfo[r].nCurSize + 2 * m_cyBorder;
        // The frame reaches one border beyond its pane. With border 2, gap 6 and a row of 100, the
        // first frame covers 0 to 104 and the next starts at 106, so both overlap the gap at 102
        // to 108 and have to be drawn after the bars.
        OnDrawSplitter(dc, splitBorder, CRect(client.left, y, client.left + w, y + h));
        y += h + m_cySplitterGap - 2 * m_cyBorder;
    }
}

void xSplitterWnd::OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect)
{
    if (type == splitBox && !m_bEnableSplitter) return;
    if (!dc)
    {
        // Panes and scroll bars are left out; only the splitter's own surface is marked for
        // painting.
        RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    xVisualManager* vm = xVisualManager::GetInstance();
    vm->OnDrawSplitter(dc, (int)type, zRect(rect.left, rect.top, rect.right, rect.bottom));
    if (type != splitBorder) return;
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const int v = SplitBoxOffsetV(), h = SplitBoxOffsetH();
    xScrollBar* vBar = m_bHasVScroll ? GetRowScrollBar(0, TRUE) : nullptr;
    xScrollBar* hBar = m_bHasHScroll ? GetRowScrollBar(0, FALSE) : nullptr;
    const BOOL vShown = vBar && vBar->IsWindowVisible(), hShown = hBar && hBar->IsWindowVisible();
    // The strips the offset bars leave free take the frame's colour.
    if (vShown && v > 0)
        dc->FillSolidRect(CRect(rect.right - m_cxBorder - cx, rect.top + m_cyBorder, rect.right - m_cxBorder,
                                rect.top + m_cyBorder + v),
                          vm->GetColor(0));
    if (hShown && h > 0)
        dc->FillSolidRect(CRect(rect.left + m_cxBorder, rect.bottom - m_cyBorder - cy, rect.left + m_cxBorder + h,
                                rect.bottom - m_cyBorder),
                          vm->GetColor(0));
    if (vShown && hShown)
        vm->OnDrawSplitter(dc, (int)splitIntersection,
                           zRect(rect.right - m_cxBorder - cx, rect.bottom - m_cyBorder - cy, rect.right - m_cxBorder,
                                 rect.bottom - m_cyBorder));
}

BOOL xSplitterWnd::SplitRow(int cyBefore)
{
    if (!m_hWnd || m_nRows >= m_nMaxRows || !m_pDynamicViewClass) return FALSE;
    // Goes from client to inside coordinates. A tracker at 102 with border 2 gives 100, and a last
    // row of 300 is then split into 100 and 300 - 100 - 6 = 194. Both parts are held against their
    // minimums before anything is made.
    cyBefore -= m_cyBorder;
    const int last = m_nRows - 1, added = m_nRows;
    const int cyNew = m_pRowInfo[last].nCurSize - cyBefore - m_cySplitter;
    if (cyBefore < m_pRowInfo[last].nMinSize || cyNew < m_pRowInfo[added].nMinSize) return FALSE;
    if (m_bHasVScroll && !CreateScrollBarCtrl(SBS_VERT, AFX_IDW_VSCROLL_FIRST + (UINT)added)) return FALSE;
    if (m_bHasHScroll && !CreateScrollBarCtrl(SBS_HORZ, AFX_IDW_HSCROLL_FIRST + (UINT)added))
    {
        DelRowScrollBars(added);
        return FALSE;
    }
    // Counted before the views are made, because the base addresses panes within the row count.
    // The failure path removes views and bars first and lowers the count last.
    m_nRows++;
    for (int c = 0; c < m_nCols; c++)
        if (!CreateView(added, c, m_pDynamicViewClass, CSize(m_pColInfo[c].nCurSize, cyNew), nullptr))
        {
            for (int k = 0; k < c; k++)
                DeleteView(added, k);
            DelRowScrollBars(added);
            m_nRows--;
            return FALSE;
        }
    m_pRowInfo[last].nIdealSize = cyBefore;
    m_pRowInfo[added].nIdealSize = cyNew;
    RecalcLayout();
    return TRUE;
}

void xSplitterWnd::DelRowScrollBars(int row)
{
    for (BOOL vertical : {TRUE, FALSE})
        if (HWND hwnd = ::GetDlgItem(m_hWnd, (vertical ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST) + row))
            DelScrollBar(CWnd::FromHandle(hwnd));
}

void xSplitterWnd::DeleteRow(int row)
{
    if (!m_hWnd || row < 0 || row >= m_nRows || m_nRows <= 1) return;
    int activeRow = -1;
    // The active pane changes before its view goes: to the row below, or to row 0 when the last
    // row is deleted.
    if (GetActivePane(&activeRow, nullptr) && activeRow == row) SetActivePane(row + 1 < m_nRows ? row + 1 : 0, 0);
    DeleteView(row, 0);
    // Taken before the ids move, so that the row's bars are not confused with the next row's.
    CWnd* vBar = CWnd::FromHandle(::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + row));
    CWnd* hBar = CWnd::FromHandle(::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + row));
    // Each later row takes the ids of the one before it. With rows 0 to 2 and row 1 deleted, row
    // 2's pane and bars get row 1's ids. The count drops only afterwards, since GetPane still has
    // to reach the last row.
    for (int r = row + 1; r < m_nRows; r++)
    {
        if (CWnd* pane = GetPane(r, 0)) ::SetWindowLongW(pane->m_hWnd, GWL_ID, IdFromRowCol(r - 1, 0));
        for (UINT first : {(UINT)AFX_IDW_VSCROLL_FIRST, (UINT)AFX_IDW_HSCROLL_FIRST})
            if (HWND bar = ::GetDlgItem(m_hWnd, (int)first + r)) ::SetWindowLongW(bar, GWL_ID, (LONG)(first + r - 1));
    }
    DelScrollBar(vBar);
    DelScrollBar(hBar);
    m_nRows--;
    RecalcLayout();
}

void xSplitterWnd::StopTracking(BOOL accept)
{
    if (!m_bTracking) return;
    ::ReleaseCapture();
    // Inverting a second time wipes the tracker from the screen, so it needs the rectangles as
    // they were drawn, before the offsets below.
    OnInvertTracker(m_rectTracker);
    if (m_bTracking2) OnInvertTracker(m_rectTracker2);
    m_bTracking = m_bTracking2 = FALSE;
    CWnd* active = GetActivePane();
    m_rectTracker.OffsetRect(-1, -1);
    m_rectTracker2.OffsetRect(-1, -1);
    if (accept)
    {
        CWnd* first = GetPane(0, 0);
        CRect window, inner;
        if (first)
        {
            first->GetWindowRect(window);
            first->GetClientRect(inner);
        }
        const int ht = m_htTrack;
        if (ht == 1 || ht == 3)
        {
            SplitRow(m_rectTracker.top);
            if (ht == 3) SplitColumn(m_rectTracker2.left);
        }
        else if (ht == 2)
            SplitColumn(m_rectTracker.left);
        else if (ht >= 101 && ht < 200)
        {
            const int r = ht - 101;
            // Adds what the first pane's window has beyond its client height, such as 4 for a
            // client edge of 2 above and below.
            TrackRowSize(m_rectTracker.top + (window.Height() - inner.Height()), r);
            // A row dragged below its minimum goes, as in the base's dynamic splitter.
            if (r < m_nRows && m_pRowInfo[r].nIdealSize == 0 && m_nRows > 1 && (GetStyle() & SPLS_DYNAMIC_SPLIT))
                DeleteRow(r);
            else
                RecalcLayout();
        }
        else if (ht >= 201 && ht < 300)
        {
            TrackColumnSize(m_rectTracker.left + (window.Width() - inner.Width()), ht - 201);
            RecalcLayout();
        }
        else if (ht >= 301 && ht <= 525)
        {
            // Undoes HitTest's sum: 318 - 301 = 17 gives row 1 and column 2. The upper limit 525
            // is row 14 with column 14.
            TrackRowSize(m_rectTracker.top, (ht - 301) / 15);
            TrackColumnSize(m_rectTracker2.left, (ht - 301) % 15);
            RecalcLayout();
        }
    }
    // The pane may have gone with a deleted row, so the old pointer is only compared until it
    // proves to be the active pane still; then it gets activation and focus back.
    if (active && active == GetActivePane())
    {
        SetActivePane(-1, -1, active);
        active->SetFocus();
    }
}

void xSplitterWnd::OnDestroy()
{
    for (POSITION pos = m_lstScrollBar.GetHeadPosition(); pos;)
    {
        // GetNext moves pos on before the wrapper is deleted. The wrappers are detached while
        // their windows still exist, and the windows then go with the splitter, their parent.
        auto* bar = static_cast<xScrollBar*>(m_lstScrollBar.GetNext(pos));
        bar->UnsubclassWindow();
        delete bar;
    }
    m_lstScrollBar.RemoveAll();
    CSplitterWnd::OnDestroy();
}

LRESULT xSplitterWnd::OnHScrollMessage(WPARAM wParam, LPARAM lParam)
{
    HWND bar = (HWND)lParam;
    const int id = bar ? ::GetDlgCtrlID(bar) : 0;
    const int row = id - AFX_IDW_HSCROLL_FIRST;
    // Horizontal bars are numbered by row here, so the message goes to that row's pane. Without a
    // bar the id is 0, the row comes out negative and the message is dropped.
    if (row >= 0 && row < m_nRows)
        if (CWnd* pane = GetPane(row, 0)) pane->SendMessage(WM_HSCROLL, wParam, lParam);
    return 0;
}

BOOL xSplitterWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without filling it, which avoids flicker; OnDraw paints the
    // splitter's own parts.
    return TRUE;
}
