// The splitter: a grid of view panes with bars between them, shared scroll bars per row and
// column, dynamic splitting into the same document, and dragging the bars.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/mfc/src/mfc_doc_internal.h"

#include <algorithm>

// Divides one window into a grid of panes, each a child window whose control id encodes its row
// and column, so the grid is looked up through the ids and no pane pointers are stored. Create
// makes a dynamic splitter that starts with one view and grows through Split; CreateStatic fixes
// the grid and leaves filling it to the caller. RecalcLayout turns the ideal sizes into places,
// which painting and HitTest then read. A mouse drag runs from OnLButtonDown through OnMouseMove
// to StopTracking, which resizes, splits or removes and ends in a new layout.
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_HSCROLL, OnScrollMessage)
ON_MESSAGE(WM_VSCROLL, OnScrollMessage)
END_MESSAGE_MAP()

namespace
{
// IsChildPane decodes a pane id as row times 16 plus column, so a larger grid would make the ids
// of neighbouring rows collide.
constexpr int kMaxPanes = 16; // rows and columns a splitter may have
}

CSplitterWnd::CSplitterWnd() = default;

// The panes are windows and are not freed here; only the two size arrays are.
CSplitterWnd::~CSplitterWnd()
{
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
}

// Shared by both ways of creating the splitter. The caller sets m_nMaxRows and m_nMaxCols first,
// because the arrays are sized from them. Returns FALSE without a parent or when the window
// already exists.
BOOL CSplitterWnd::CreateCommon(CWnd* parent, SIZE sizeMin, DWORD style, UINT id)
{
    if (!parent || m_hWnd) return FALSE;
    m_sizeMin = sizeMin;
    delete[] m_pRowInfo;
    delete[] m_pColInfo;
    // Allocated for the maximum, not the current count, so Split can fill the next entry without
    // reallocating. They must exist before CreateEx, since a size message during creation leads to
    // RecalcLayout.
    m_pRowInfo = new CRowColInfo[(size_t)m_nMaxRows];
    m_pColInfo = new CRowColInfo[(size_t)m_nMaxCols];
    // Every row begins with the same minimum and with no ideal or current size; the columns below
    // likewise.
    for (int i = 0; i < m_nMaxRows; i++)
        m_pRowInfo[i] = {sizeMin.cy, 0, 0};
    for (int i = 0; i < m_nMaxCols; i++)
        m_pColInfo[i] = {sizeMin.cx, 0, 0};
    // The shared bars are the splitter's children, not the window's own bars.
    m_bHasHScroll = (style & WS_HSCROLL) != 0;
    m_bHasVScroll = (style & WS_VSCROLL) != 0;
    // The scroll bits are taken out so that Windows gives the splitter no scroll bars of its own.
    // The two splitter bits are private flags, kept away from window creation; the dynamic one is
    // put back afterwards, where StopTracking reads it through GetStyle.
    DWORD windowStyle = (style & ~(WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT | SPLS_INVERT_TRACKER)) |
                        WS_CHILD | WS_CLIPCHILDREN;
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW),
                                      (HBRUSH)(INT_PTR)(COLOR_BTNFACE + 1));
    CRect rect;
    parent->GetClientRect(rect);
    if (!CreateEx(0, cls, nullptr, windowStyle, rect, parent, id)) return FALSE;
    // The splitter keeps its own style bits for GetStyle queries of the dynamic flag.
    ::SetWindowLongW(m_hWnd, GWL_STYLE, (LONG)(windowStyle | (style & SPLS_DYNAMIC_SPLIT)));
    return TRUE;
}

// Makes a splitter the user can divide at run time, with one pane to begin with and at most two
// rows and two columns. The context must name a view class, as that class is used again for each
// pane a later split adds.
BOOL CSplitterWnd::Create(CWnd* parent, int maxRows, int maxCols, SIZE sizeMin, CCreateContext* context, DWORD style,
                          UINT id)
{
    if (!context || !context->m_pNewViewClass || maxRows < 1 || maxCols < 1 || maxRows > 2 || maxCols > 2)
        return FALSE;
    m_nMaxRows = maxRows;
    m_nMaxCols = maxCols;
    m_nRows = m_nCols = 1;
    if (!CreateCommon(parent, sizeMin, style | SPLS_DYNAMIC_SPLIT, id)) return FALSE;
    // Also marks the splitter as able to split: Split refuses while this is null, as it is after
    // CreateStatic alone.
    m_pDynamicViewClass = context->m_pNewViewClass;
    if (m_bHasVScroll && !CreateScrollBarCtrl(SBS_VERT, AFX_IDW_VSCROLL_FIRST)) return FALSE;
    if (m_bHasHScroll && !CreateScrollBarCtrl(SBS_HORZ, AFX_IDW_HSCROLL_FIRST)) return FALSE;
    // Without its first view the splitter is of no use, so the window just made is destroyed
    // again.
    if (!CreateView(0, 0, m_pDynamicViewClass, CSize(0, 0), context))
    {
        DestroyWindow();
        return FALSE;
    }
    m_pColInfo[0].nIdealSize = m_pRowInfo[0].nIdealSize = 0;
    RecalcLayout();
    return TRUE;
}

// Makes a grid whose row and column counts are set from the start. No panes are created and no
// layout is run here; the caller puts a view in the cells with CreateView, and the minimum sizes
// are 0.
BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id)
{
    if (rows < 1 || cols < 1 || rows > kMaxPanes || cols > kMaxPanes) return FALSE;
    m_nMaxRows = m_nRows = rows;
    m_nMaxCols = m_nCols = cols;
    if (!CreateCommon(parent, CSize(0, 0), style & ~SPLS_DYNAMIC_SPLIT, id)) return FALSE;
    for (int r = 0; m_bHasVScroll && r < rows; r++)
        if (!CreateScrollBarCtrl(SBS_VERT, AFX_IDW_VSCROLL_FIRST + r)) return FALSE;
    for (int c = 0; m_bHasHScroll && c < cols; c++)
        if (!CreateScrollBarCtrl(SBS_HORZ, AFX_IDW_HSCROLL_FIRST + c)) return FALSE;
    return TRUE;
}

// The bar is made 1 by 1 at the origin; RecalcLayout finds it by its id and gives it its real
// place.
BOOL CSplitterWnd::CreateScrollBarCtrl(DWORD style, UINT id)
{
    return ::CreateWindowExW(0, u"ScrollBar", nullptr, style | WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, m_hWnd,
                             (HMENU)(UINT_PTR)id, AfxGetInstanceHandle(), nullptr) != nullptr;
}

// Fills one empty cell. The bounds are the maxima rather than the current counts, because Split
// creates the panes of a new row before counting it. An occupied cell is refused, since two panes
// would share one id. The pane is created with an empty rectangle and gets its size at the next
// RecalcLayout.
BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* viewClass, SIZE sizeInit, CCreateContext* context)
{
    if (row < 0 || col < 0 || row >= m_nMaxRows || col >= m_nMaxCols || GetPane(row, col) || !viewClass)
        return FALSE;
    // Without a context the new pane shows the document of the pane it splits from.
    CCreateContext local;
    // Set only when the context is built here. A caller that brings its own context also keeps the
    // task of sending WM_INITIALUPDATE.
    BOOL initialUpdate = FALSE;
    if (!context)
    {
        // The active pane may be a window that is not a view, in which case the first cell
        // supplies the document.
        CView* from = dynamic_cast<CView*>(GetActivePane());
        if (!from) from = dynamic_cast<CView*>(GetPane(0, 0));
        local.m_pLastView = from;
        local.m_pCurrentDoc = from ? from->GetDocument() : nullptr;
        local.m_pNewDocTemplate = local.m_pCurrentDoc ? local.m_pCurrentDoc->GetDocTemplate() : nullptr;
        local.m_pCurrentFrame = GetParentFrame();
        context = &local;
        initialUpdate = TRUE;
    }
    CObject* object = viewClass->CreateObject();
    // A class that creates something other than a window, or nothing, ends here; deleting a null
    // object is harmless.
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view)
    {
        delete object;
        return FALSE;
    }
    // A zero size leaves the ideal size as it was, which is how Split keeps control of the sizes
    // itself.
    if (sizeInit.cx > 0) m_pColInfo[col].nIdealSize = sizeInit.cx;
    if (sizeInit.cy > 0) m_pRowInfo[row].nIdealSize = sizeInit.cy;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, (UINT)IdFromRowCol(row, col),
                      context))
        return FALSE;
    if (initialUpdate) view->SendMessage(WM_INITIALUPDATE);
    return TRUE;
}

// Destroys one pane, leaving counts and sizes to the caller. The active view is replaced first.
// Removing row 0 of a 2 by 2 grid shows the effect: deleting (0,0) activates (0,1), then deleting
// (0,1) activates (1,0). With no other view left, the frame is given null.
void CSplitterWnd::DeleteView(int row, int col)
{
    CWnd* pane = GetPane(row, col);
    if (!pane) return;
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->GetActiveView() == pane)
    {
        // The focus and the routing move to another pane before this one goes.
        CView* other = nullptr;
        for (int r = 0; r < m_nRows && !other; r++)
            for (int c = 0; c < m_nCols && !other; c++)
                if ((r != row || c != col))
                    if (auto* v = dynamic_cast<CView*>(GetPane(r, c))) other = v;
        frame->SetActiveView(other);
    }
    pane->DestroyWindow();
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (!m_hWnd) return nullptr;
    // Only a window that already has a lasting CWnd object is returned, so an empty cell and a
    // foreign window both give null.
    return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

// Accepts direct children only; a window nested inside a pane does not count. On FALSE the outputs
// are untouched, and either pointer may be null.
BOOL CSplitterWnd::IsChildPane(CWnd* wnd, int* row, int* col)
{
    if (!wnd || !wnd->m_hWnd || ::GetParent(wnd->m_hWnd) != m_hWnd) return FALSE;
    // Reverses the id scheme: an offset of 35 is row 2, column 3.
    int id = wnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    if (id < 0 || id >= 16 * 16) return FALSE;
    if (row) *row = id / 16;
    if (col) *col = id % 16;
    return TRUE;
}

// The frame's active view wins when it is one of the panes. Otherwise the focused window is tried,
// which covers panes that are not views; if neither is a pane the result is null.
CWnd* CSplitterWnd::GetActivePane(int* row, int* col)
{
    CFrameWnd* frame = GetParentFrame();
    CWnd* view = frame ? static_cast<CWnd*>(frame->GetActiveView()) : nullptr;
    if (!view || !IsChildPane(view, row, col))
    {
        CWnd* focus = CWnd::FromHandlePermanent(::GetFocus());
        if (!focus || !IsChildPane(focus, row, col)) return nullptr;
        return focus;
    }
    return view;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* wnd)
{
    // A window passed in takes precedence, and row and column are then ignored.
    CWnd* pane = wnd ? wnd : GetPane(row, col);
    if (!pane) return;
    CFrameWnd* frame = GetParentFrame();
    // A view is activated through the frame so that the frame's notion of the active view follows;
    // other panes just take the focus.
    if (auto* view = dynamic_cast<CView*>(pane); view && frame)
        frame->SetActiveView(view);
    else
        pane->SetFocus();
}

// An index outside the maxima yields 0 for both values instead of reading past the array.
void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = row >= 0 && row < m_nMaxRows ? m_pRowInfo[row].nCurSize : 0;
    cyMin = row >= 0 && row < m_nMaxRows ? m_pRowInfo[row].nMinSize : 0;
}

// Stores the sizes without moving anything; they show after the next RecalcLayout.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= m_nMaxRows) return;
    m_pRowInfo[row].nIdealSize = cyIdeal;
    m_pRowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = col >= 0 && col < m_nMaxCols ? m_pColInfo[col].nCurSize : 0;
    cxMin = col >= 0 && col < m_nMaxCols ? m_pColInfo[col].nMinSize : 0;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nMaxCols) return;
    m_pColInfo[col].nIdealSize = cxIdeal;
    m_pColInfo[col].nMinSize = cxMin;
}

DWORD CSplitterWnd::GetScrollStyle() const
{
    return (m_bHasHScroll ? WS_HSCROLL : 0) | (m_bHasVScroll ? WS_VSCROLL : 0);
}

// Creates or destroys one shared bar per current row and column to match the style. The panes are
// not moved here: GetInsideRect reads the new flags at the next RecalcLayout, and fresh bars stay
// 1 by 1 until then.
void CSplitterWnd::SetScrollStyle(DWORD style)
{
    BOOL h = (style & WS_HSCROLL) != 0, v = (style & WS_VSCROLL) != 0;
    for (int c = 0; c < m_nCols; c++)
    {
        HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + c);
        if (h && !bar) CreateScrollBarCtrl(SBS_HORZ, AFX_IDW_HSCROLL_FIRST + c);
        if (!h && bar) ::DestroyWindow(bar);
    }
    for (int r = 0; r < m_nRows; r++)
    {
        HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + r);
        if (v && !bar) CreateScrollBarCtrl(SBS_VERT, AFX_IDW_VSCROLL_FIRST + r);
        if (!v && bar) ::DestroyWindow(bar);
    }
    m_bHasHScroll = h;
    m_bHasVScroll = v;
}

// The area left for panes and the gaps between them: the client area less the border and the
// strips for the shared bars. A window too small for these gives an empty rectangle, never a
// negative one.
void CSplitterWnd::GetInsideRect(CRect& rect) const
{
    GetClientRect(rect);
    rect.InflateRect(-m_cxBorder, -m_cyBorder);
    if (m_bHasVScroll) rect.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (m_bHasHScroll) rect.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    if (rect.right < rect.left) rect.right = rect.left;
    if (rect.bottom < rect.top) rect.bottom = rect.top;
}

// Places panes along one axis and records each size in nCurSize. With start 0, extent 300, gap 7
// and a first ideal of 100, two panes land at 0 with size 100 and at 107 with size 193. A first
// ideal of 400 is cut to 300, and the last pane gets 0.
void CSplitterWnd::Layout(CRowColInfo* info, int count, int start, int extent, int gap,
                          std::vector<std::pair<int, int>>& out) const
{
    out.clear();
    int at = start, end = start + extent;
    for (int i = 0; i < count; i++)
    {
        // Every pane but the last takes its ideal size (what is left, at least nothing); the
        // last takes the rest.
        int size = i + 1 == count ? end - at : std::min(std::max(info[i].nIdealSize, 0), std::max(end - at, 0));
        if (size < 0) size = 0;
        info[i].nCurSize = size;
        out.emplace_back(at, size);
        at += size + gap;
    }
}

void CSplitterWnd::RecalcLayout()
{
    // Size messages can arrive while the window is still being created, so the window and both
    // arrays are checked first. Cells without a pane are skipped further down.
    if (!m_hWnd || !m_pRowInfo || !m_pColInfo) return;
    CRect inside;
    GetInsideRect(inside);
    Layout(m_pRowInfo, m_nRows, inside.top, inside.Height(), m_cySplitterGap, m_rowPlaces);
    Layout(m_pColInfo, m_nCols, inside.left, inside.Width(), m_cxSplitterGap, m_colPlaces);
    for (int r = 0; r < m_nRows; r++)
        for (int c = 0; c < m_nCols; c++)
            if (CWnd* pane = GetPane(r, c))
                pane->MoveWindow(m_colPlaces[(size_t)c].first, m_rowPlaces[(size_t)r].first,
                                 m_colPlaces[(size_t)c].second, m_rowPlaces[(size_t)r].second, TRUE);
    // The shared bars sit just outside the inside rectangle, in the strips GetInsideRect kept
    // free, and each spans its own row or column.
    int cxBar = GetSystemMetrics(SM_CXVSCROLL), cyBar = GetSystemMetrics(SM_CYHSCROLL);
    for (int r = 0; r < m_nRows; r++)
        if (HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_VSCROLL_FIRST + r))
            ::MoveWindow(bar, inside.right, m_rowPlaces[(size_t)r].first, cxBar, m_rowPlaces[(size_t)r].second, TRUE);
    for (int c = 0; c < m_nCols; c++)
        if (HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_HSCROLL_FIRST + c))
            ::MoveWindow(bar, m_colPlaces[(size_t)c].first, inside.bottom, m_colPlaces[(size_t)c].second, cyBar, TRUE);
    Invalidate(TRUE);
}

// Only the id changes; the window itself moves when the layout is next run.
void CSplitterWnd::MovePane(int row, int col, int newRow, int newCol)
{
    if (CWnd* pane = GetPane(row, col)) ::SetWindowLongW(pane->m_hWnd, GWL_ID, IdFromRowCol(newRow, newCol));
}

// Adds a row or column after the last one; the references and arrays chosen here let one body
// serve both directions. Fails when the maximum is reached or no view class was kept.
BOOL CSplitterWnd::Split(bool rows, int before)
{
    int& count = rows ? m_nRows : m_nCols;
    int across = rows ? m_nCols : m_nRows;
    CRowColInfo* info = rows ? m_pRowInfo : m_pColInfo;
    int gap = rows ? m_cySplitterGap : m_cxSplitterGap;
    if (count >= (rows ? m_nMaxRows : m_nMaxCols) || !m_pDynamicViewClass) return FALSE;
    CRect inside;
    GetInsideRect(inside);
    int total = rows ? inside.Height() : inside.Width();
    // Keeps the bar inside the area: with 300 available and a gap of 7, the position is held to 0
    // through 293.
    before = std::clamp(before, 0, std::max(total - gap, 0));
    // The count is raised only after all new views exist. If one fails, those already made are
    // deleted and the grid is as before.
    int added = count;
    // The new row (or column) gets a view of the splitter's class for each pane across it.
    for (int k = 0; k < across; k++)
    {
        int row = rows ? added : k, col = rows ? k : added;
        if (!CreateView(row, col, m_pDynamicViewClass, CSize(0, 0), nullptr))
        {
            for (int j = 0; j < k; j++)
                DeleteView(rows ? added : j, rows ? j : added);
            return FALSE;
        }
    }
    if (rows ? m_bHasVScroll : m_bHasHScroll)
        CreateScrollBarCtrl(rows ? SBS_VERT : SBS_HORZ, (rows ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST) + added);
    count++;
    // The old last pane shrinks to the requested size and the new one gets the remainder: 120 out
    // of 300 with a gap of 7 leaves 173.
    info[added - 1].nIdealSize = before;
    info[added].nIdealSize = total - before - gap;
    RecalcLayout();
    return TRUE;
}

BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    return Split(true, cyBefore);
}

BOOL CSplitterWnd::SplitColumn(int cxBefore)
{
    return Split(false, cxBefore);
}

// Deletes the panes of one row or column and closes the hole. The last remaining one is never
// removed, and a bad index is ignored.
void CSplitterWnd::Remove(bool rows, int index)
{
    int& count = rows ? m_nRows : m_nCols;
    int across = rows ? m_nCols : m_nRows;
    CRowColInfo* info = rows ? m_pRowInfo : m_pColInfo;
    if (count <= 1 || index < 0 || index >= count) return;
    for (int k = 0; k < across; k++)
        DeleteView(rows ? index : k, rows ? k : index);
    // The ones after it move up, so that the ids stay in a block from 0.
    for (int i = index + 1; i < count; i++)
    {
        // Going upward in order means the target ids have just been vacated, so no two panes hold
        // the same id at once.
        for (int k = 0; k < across; k++)
            rows ? MovePane(i, k, i - 1, k) : MovePane(k, i, k, i - 1);
        info[i - 1] = info[i];
    }
    count--;
    // Shared bars are tied to a position and not to a pane, so the one with the highest index goes
    // whichever row or column was removed.
    if (HWND bar = ::GetDlgItem(m_hWnd, (rows ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST) + count))
        ::DestroyWindow(bar);
    info[count].nIdealSize = 0;
    RecalcLayout();
}

void CSplitterWnd::DeleteRow(int row)
{
    Remove(true, row);
}

void CSplitterWnd::DeleteColumn(int col)
{
    Remove(false, col);
}

// Returns 0 off the bars, 101 plus the row above a horizontal bar, or 201 plus the column left of
// a vertical one. Rows are tested first, so where two bars cross the horizontal one is taken.
int CSplitterWnd::HitTest(CPoint pt) const
{
    for (int r = 0; r + 1 < m_nRows && r + 1 < (int)m_rowPlaces.size(); r++)
    {
        int top = m_rowPlaces[(size_t)r].first + m_rowPlaces[(size_t)r].second;
        if (pt.y >= top && pt.y < top + m_cySplitterGap) return 101 + r;
    }
    for (int c = 0; c + 1 < m_nCols && c + 1 < (int)m_colPlaces.size(); c++)
    {
        int left = m_colPlaces[(size_t)c].first + m_colPlaces[(size_t)c].second;
        if (pt.x >= left && pt.x < left + m_cxSplitterGap) return 201 + c;
    }
    return 0;
}

// Without a device context the rectangle is invalidated, to be painted later, instead of being
// drawn now.
void CSplitterWnd::OnDrawSplitter(CDC* dc, ESplitType type, const CRect& rect)
{
    if (!dc)
    {
        InvalidateRect(rect);
        return;
    }
    dc->FillSolidRect(rect, ::GetSysColor(COLOR_BTNFACE));
    if (type == splitBorder)
    {
        CRect r = rect;
        ::FrameRect(dc->m_hDC, r, ::GetSysColorBrush(COLOR_BTNSHADOW));
    }
}

// Works from the places of the last layout. There is one bar fewer than panes, as nothing follows
// the last pane.
void CSplitterWnd::DrawAllSplitBars(CDC* dc, int, int)
{
    CRect client;
    GetClientRect(client);
    for (int r = 0; r + 1 < (int)m_rowPlaces.size(); r++)
    {
        int top = m_rowPlaces[(size_t)r].first + m_rowPlaces[(size_t)r].second;
        OnDrawSplitter(dc, splitBar, CRect(client.left, top, client.right, top + m_cySplitterGap));
    }
    for (int c = 0; c + 1 < (int)m_colPlaces.size(); c++)
    {
        int left = m_colPlaces[(size_t)c].first + m_colPlaces[(size_t)c].second;
        OnDrawSplitter(dc, splitBar, CRect(left, client.top, left + m_cxSplitterGap, client.bottom));
    }
}

void CSplitterWnd::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(client);
    OnDrawSplitter(dc, splitBorder, client);
    DrawAllSplitBars(dc, client.Width(), client.Height());
}

void CSplitterWnd::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    {
        // The context belongs to BeginPaint and EndPaint, so it is detached before the wrapper is
        // destroyed; the wrapper's destructor would otherwise delete it.
        CDC dc;
        dc.Attach(hdc);
        OnDraw(&dc);
        dc.Detach();
    }
    ::EndPaint(m_hWnd, &ps);
}

void CSplitterWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CSplitterWnd::StartTracking(int hit)
{
    // The split boxes (1 rows, 2 columns) drag a new bar out as the bars drag themselves.
    if (hit != 1 && hit != 2 && hit <= 100) return;
    // The code is split into a direction and an index: 101 gives row 0, 202 gives column 1, and
    // the split boxes give -1 because no bar exists yet. Capture keeps the mouse messages coming
    // when the pointer leaves the splitter.
    m_htTrack = hit;
    m_trackRow = hit == 1 || (hit > 100 && hit < 200);
    m_trackIndex = hit < 100 ? -1 : m_trackRow ? hit - 101 : hit - 201;
    m_bTracking = TRUE;
    SetCapture();
}

// Where a pane starts in the splitter's client area: a derived layout places the panes itself.
static CPoint PaneOrigin(const CSplitterWnd* splitter, int row, int col, CPoint fallback)
{
    CWnd* pane = splitter->GetPane(row, col);
    if (!pane) return fallback;
    CRect r;
    pane->GetWindowRect(r);
    POINT p{r.left, r.top};
    ::ScreenToClient(splitter->m_hWnd, &p);
    return CPoint(p.x, p.y);
}

// Turns a bar position into the ideal size of the row above it, measured from where its first pane
// really stands. With the pane at 40 and y at 190 the size is 150; if the minimum were 200 it
// becomes 0, which StopTracking reads as a wish to remove the row.
void CSplitterWnd::TrackRowSize(int y, int row)
{
    if (row < 0 || row >= m_nRows) return;
    const int fallback = row < (int)m_rowPlaces.size() ? m_rowPlaces[(size_t)row].first : 0;
    m_pRowInfo[row].nIdealSize = std::max(y - PaneOrigin(this, row, 0, CPoint(0, fallback)).y, 0);
    if (m_pRowInfo[row].nIdealSize < m_pRowInfo[row].nMinSize) m_pRowInfo[row].nIdealSize = 0;
}

void CSplitterWnd::TrackColumnSize(int x, int col)
{
    if (col < 0 || col >= m_nCols) return;
    const int fallback = col < (int)m_colPlaces.size() ? m_colPlaces[(size_t)col].first : 0;
    m_pColInfo[col].nIdealSize = std::max(x - PaneOrigin(this, 0, col, CPoint(fallback, 0)).x, 0);
    if (m_pColInfo[col].nIdealSize < m_pColInfo[col].nMinSize) m_pColInfo[col].nIdealSize = 0;
}

void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    InvalidateRect(rect);
}

// Ends a drag; with accept FALSE the sizes stay untouched. The tracking flag is cleared before the
// capture is released, so messages arising from the release find no drag in progress.
void CSplitterWnd::StopTracking(BOOL accept)
{
    if (!m_bTracking) return;
    m_bTracking = FALSE;
    ::ReleaseCapture();
    if (!accept) return;
    if (m_htTrack == 1 || m_htTrack == 2)
    {
        // SplitRow and SplitColumn run the layout themselves, hence the early return; the
        // deletions below do the same.
        m_htTrack == 1 ? SplitRow(m_rectTracker.top) : SplitColumn(m_rectTracker.left);
        return;
    }
    if (m_trackRow)
    {
        TrackRowSize(m_rectTracker.top, m_trackIndex);
        // A row dragged below its minimum goes, in a dynamic splitter.
        if (m_pRowInfo[m_trackIndex].nIdealSize == 0 && (GetStyle() & SPLS_DYNAMIC_SPLIT))
        {
            DeleteRow(m_trackIndex);
            return;
        }
    }
    else
    {
        TrackColumnSize(m_rectTracker.left, m_trackIndex);
        if (m_pColInfo[m_trackIndex].nIdealSize == 0 && (GetStyle() & SPLS_DYNAMIC_SPLIT))
        {
            DeleteColumn(m_trackIndex);
            return;
        }
    }
    // A static splitter also arrives here with a size of 0: the pane is collapsed but kept.
    RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint p)
{
    int hit = HitTest(p);
    if (hit == 0) return;
    CRect client;
    GetClientRect(client);
    const bool row = hit == 1 || (hit > 100 && hit < 200);
    // The tracker begins at the pointer, and its top or left edge is what StopTracking takes as
    // the new position.
    m_rectTracker = row ? CRect(client.left, p.y, client.right, p.y + m_cySplitter)
                        : CRect(p.x, client.top, p.x + m_cxSplitter, client.bottom);
    StartTracking(hit);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint p)
{
    if (!m_bTracking) return;
    // The old rectangle is handed over before it changes and the new one after, so that both areas
    // are repainted.
    OnInvertTracker(m_rectTracker);
    if (m_trackRow)
        m_rectTracker.SetRect(m_rectTracker.left, p.y, m_rectTracker.right, p.y + m_cySplitter);
    else
        m_rectTracker.SetRect(p.x, m_rectTracker.top, p.x + m_cxSplitter, m_rectTracker.bottom);
    OnInvertTracker(m_rectTracker);
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint)
{
    StopTracking(TRUE);
}

// One handler serves both scroll messages, so the direction is read from the message last sent. A
// message without a bar handle gets id 0 and the bar's position code is otherwise passed on
// unchanged to the matching panes.
LRESULT CSplitterWnd::OnScrollMessage(WPARAM wParam, LPARAM lParam)
{
    // A shared bar scrolls every pane of its row (vertical) or column (horizontal).
    HWND bar = (HWND)lParam;
    int id = bar ? ::GetDlgCtrlID(bar) : 0;
    const MSG& msg = mfc_internal::State().lastSent;
    bool vertical = msg.message == WM_VSCROLL;
    for (int r = 0; r < m_nRows; r++)
        for (int c = 0; c < m_nCols; c++)
        {
            bool hit = vertical ? id == AFX_IDW_VSCROLL_FIRST + r : id == AFX_IDW_HSCROLL_FIRST + c;
            if (CWnd* pane = hit ? GetPane(r, c) : nullptr) pane->SendMessage(msg.message, wParam, lParam);
        }
    return 0;
}
