// The keyword list: layout that fills the window with whole rows, the scroll state, painting
// through a memory buffer, keys, wheel and the held button's timed follow.
#include "app/find/dict/epkeywordlistbox.h"

#include <algorithm>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epwndcontext.h"
#include "base/zsystem.h"
#include "document/style/esfontsheet.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
const DWORD kOptionSpacePicks = 0x80;
const int kBackColor = 21;
const int kWheelRows = 3;

COLORREF SeparatorColor(COLORREF back)
{
    // The background's value, a little darker on light backgrounds and lighter on dark ones.
    const int r = GetRValue(back), g = GetGValue(back), b = GetBValue(back);
    // The brightest channel decides for all three, so they shift the same way: white (255) gives
    // 249, a grey of 50 gives 51.
    const int value = std::max({r, g, b});
    auto scale = [&](int c) { return std::clamp(value < 121 ? c * 100 / 98 : c * 98 / 100, 0, 255); };
    return RGB(scale(r), scale(g), scale(b));
}

COLORREF VisualColor(int index)
{
    xVisualManager* visual = xVisualManager::GetInstance();
    return visual ? visual->GetColor(index) : ::GetSysColor(COLOR_WINDOW);
}
} // namespace

BEGIN_MESSAGE_MAP(epKeywordListbox, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
ON_WM_CAPTURECHANGED()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCodeMessage)
END_MESSAGE_MAP()

void epKeywordListbox::SetItemData(epKeywordItemData* model, int rowHeight, int headerHeight,
                                   int footerHeight)
{
    m_pModel = model;
    // FitHeight and HitTest divide by the row height, so it is kept at 1 or more.
    m_nRowHeight = std::max(1, zPixel(rowHeight));
    // The two extra pixels make up for OnPaint, which deflates the header's rectangle by one on
    // each side before drawing.
    m_nHeader = zPixel(headerHeight + 2);
    m_nFooter = zPixel(footerHeight);
    RecalcLayout();
}

int epKeywordListbox::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1) return -1;
    m_margin = CRect(0, 0, 0, 0);
    return 0;
}

int epKeywordListbox::FitHeight(int height)
{
    const int room = height - m_margin.top - m_nHeader - m_nFooter - m_margin.bottom;
    int rows = room > 0 ? room / m_nRowHeight : 0;
    // With 19-pixel rows and no margins, header or footer, 200 pixels leave 10 after ten rows,
    // more than 9.5, so the page is 11 and the result 209; 199 pixels leave 9, so the page is 10
    // and the result 190.
    if (room > 0 && room % m_nRowHeight > m_nRowHeight / 2.0) ++rows;
    m_nPage = std::max(rows, 1);
    return m_margin.top + m_nHeader + m_nPage * m_nRowHeight + m_nFooter + m_margin.bottom;
}

void epKeywordListbox::RecalcLayout()
{
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    const int ideal = FitHeight(client.Height());
    // When the rows were rounded up the window grows by the difference; otherwise the spare pixels
    // go to the footer. Either way the row area ends on a row boundary, and a second run at the
    // same height changes nothing.
    if (ideal > client.Height())
    {
        CRect own;
        GetWindowRect(&own);
        if (CWnd* parent = GetParent()) parent->ScreenToClient(&own);
        own.bottom += ideal - client.Height();
        MoveWindow(&own, TRUE);
    }
    else
        m_nFooter += client.Height() - ideal;
    PlaceScrollBar();
    UpdateScrollBar();
}

void epKeywordListbox::PlaceScrollBar()
{
    if (!GetSafeHwnd()) return;
    // Clipping children keeps the list's own painting from covering the scroll bar.
    ModifyStyle(0, WS_CLIPCHILDREN);
    CRect client;
    GetClientRect(&client);
    if (!m_scroll.GetSafeHwnd())
        m_scroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 1, 1), this, kScrollBarId);
    const int width = xScrollBar::GetSystemScrollSize(0);
    const int top = client.top + m_margin.top + m_nHeader;
    const int bottom = client.bottom - m_margin.bottom - m_nFooter;
    if (bottom - top > 0 && m_scroll.GetSafeHwnd())
        m_scroll.MoveWindow(client.right - m_margin.right - width, top, width, bottom - top, FALSE);
}

void epKeywordListbox::UpdateScrollBar()
{
    const int count = m_pModel ? m_pModel->GetCount() : 0;
    // A model that shrank may leave the selection past its end: it moves to the last row, or to -1
    // when there are no rows.
    if (m_nCurSel >= count) m_nCurSel = count - 1;
    if (m_scroll.GetSafeHwnd())
    {
        if (count > m_nPage)
        {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            // By the SCROLLINFO rules the highest position is nMax - nPage + 1, so 30 rows with a
            // page of 10 stop at top row 20 and the last page is full.
            info.nMax = count - 1;
            info.nPage = (UINT)m_nPage;
            info.nPos = std::clamp(m_scroll.GetScrollPos(), 0, count - 1);
            m_scroll.SetScrollInfo(&info, TRUE);
            m_scroll.ShowWindow(SW_SHOW);
        }
        else
        {
            m_scroll.SetScrollPos(0, FALSE);
            m_scroll.ShowWindow(SW_HIDE);
        }
    }
    if (GetSafeHwnd()) Invalidate(FALSE);
}

BOOL epKeywordListbox::IsScrollBarVisible() const
{
    // The bar's own style bit is read, so the answer holds even while a parent window is still
    // hidden.
    return m_scroll.GetSafeHwnd() && (m_scroll.GetStyle() & WS_VISIBLE);
}

int epKeywordListbox::GetTopRow() const
{
    return IsScrollBarVisible() ? m_scroll.GetScrollPos() : 0;
}

void epKeywordListbox::SetTopRow(int row)
{
    if (!m_scroll.GetSafeHwnd()) return;
    m_scroll.SetScrollPos(std::max(row, 0), TRUE);
}

CRect epKeywordListbox::RowArea() const
{
    CRect client;
    GetClientRect(&client);
    CRect area(client.left + m_margin.left, client.top + m_margin.top + m_nHeader,
               client.right - m_margin.right, client.bottom - m_margin.bottom - m_nFooter);
    return area;
}

int epKeywordListbox::SetCurSel(int index, BOOL center)
{
    if (!m_pModel)
    {
        m_nCurSel = -1;
        return 0;
    }
    const int count = m_pModel->GetCount();
    if (index > count) index = count - 1;
    if (index >= 0 && index < count)
    {
        m_nCurSel = index;
        // Page 10 and index 25 give top row 20. Without centring the scroll position stays, so the
        // row may be out of sight until EnsureVisible runs.
        if (center && m_scroll.GetSafeHwnd()) SetTopRow(std::max(0, index - m_nPage / 2));
    }
    else
    {
        m_nCurSel = -1;
        SetTopRow(0);
    }
    if (GetSafeHwnd()) Invalidate(FALSE);
    return 1;
}

const WCHAR* epKeywordListbox::GetSelectedKey()
{
    return m_pModel && m_nCurSel >= 0 ? m_pModel->GetKey(m_nCurSel) : nullptr;
}

void epKeywordListbox::EnsureVisible()
{
    if (!m_pModel || m_pModel->GetCount() <= 0 || m_nCurSel < 0) return;
    const int top = GetTopRow();
    // Scrolls by the least that shows the row: with top 5 and page 10, row 15 brings the top to 6.
    if (m_nCurSel < top)
        SetTopRow(m_nCurSel);
    else if (m_nCurSel >= top + m_nPage)
        SetTopRow(m_nCurSel - m_nPage + 1);
    if (GetSafeHwnd()) Invalidate(FALSE);
}

int epKeywordListbox::HitTest(int y) const
{
    const int count = m_pModel ? m_pModel->GetCount() : 0;
    if (count <= 0) return -1;
    const int offset = y - m_margin.top - m_nHeader;
    // Plain division would put an offset of -1 in row 0. This rounds downward: with 19-pixel rows,
    // -1 to -19 give row -1 and -20 gives -2, which lets a pointer above the rows scroll the list
    // up.
    const int row = offset >= 0 ? offset / m_nRowHeight : -((m_nRowHeight - 1 - offset) / m_nRowHeight);
    return std::clamp(GetTopRow() + row, 0, count - 1);
}

int epKeywordListbox::HandleNavKey(UINT key)
{
    if (key != VK_PRIOR && key != VK_NEXT && key != VK_END && key != VK_HOME && key != VK_UP &&
        key != VK_DOWN)
        return 0;
    const int count = m_pModel ? m_pModel->GetCount() : 0;
    // Page Up, Page Down, Home and End act while the bar is visible; in a list that fits whole
    // they are taken without effect.
    const bool paging = count > 0 && IsScrollBarVisible();
    const int top = GetTopRow();
    switch (key)
    {
    case VK_PRIOR:
        if (paging) m_nCurSel = std::max(0, top - m_nPage), SetTopRow(m_nCurSel);
        break;
    case VK_NEXT:
        if (paging)
        {
            // The page stops at the last full one: top 12, page 10 and 25 rows give top 15, and
            // the selection lands on row 24.
            const int p = std::max(0, std::min(top + m_nPage, count - m_nPage));
            SetTopRow(p);
            m_nCurSel = p + m_nPage - 1;
        }
        break;
    case VK_END:
        if (paging) m_nCurSel = count - 1, SetTopRow(count - m_nPage);
        break;
    case VK_HOME:
        if (paging) m_nCurSel = 0, SetTopRow(0);
        break;
    case VK_UP:
        if (m_nCurSel > 0) --m_nCurSel;
        EnsureVisible();
        break;
    default:
        // From no selection (-1) Down selects row 0; an empty list stays at -1.
        if (m_nCurSel < count - 1) ++m_nCurSel;
        EnsureVisible();
        break;
    }
    if (GetSafeHwnd()) Invalidate(FALSE);
    return 1;
}

void epKeywordListbox::NotifyPopup(UINT ch)
{
    if (auto* popup = DYNAMIC_DOWNCAST(epWndContext, GetParent())) popup->AcceptSelection((int)ch);
}

void epKeywordListbox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (m_pModel && HandleNavKey(key)) return;
    if (key == VK_SPACE && (esFontSheet::g_dwEditOption & kOptionSpacePicks) &&
        DYNAMIC_DOWNCAST(epWndContext, GetParent()))
    {
        NotifyPopup(u' ');
        return;
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

BOOL epKeywordListbox::OnMouseWheel(UINT, short delta, CPoint)
{
    if (!m_pModel || !delta) return FALSE;
    const int count = m_pModel->GetCount();
    if (count <= 0) return TRUE;
    // Three rows a message, whatever the size of delta. From no selection, a turn down goes to row
    // 2 and a turn up to row 0.
    const int to = std::clamp(m_nCurSel + (delta < 0 ? kWheelRows : -kWheelRows), 0, count - 1);
    if (to != m_nCurSel)
    {
        m_nCurSel = to;
        EnsureVisible();
        if (GetSafeHwnd()) UpdateWindow();
    }
    return TRUE;
}

void epKeywordListbox::OnLButtonDown(UINT flags, CPoint point)
{
    CRect area = RowArea();
    if (IsScrollBarVisible()) area.right -= zPixel(20);
    if (m_pModel && m_pModel->GetCount() > 0 && area.PtInRect(point))
    {
        // Capture brings the button's release here even when the pointer has left the list. The
        // first step is taken at once, and the timer repeats it while the pointer rests.
        SetCapture();
        m_bHolding = TRUE;
        FollowPointer();
        SetTimer(kHoldTimer, kHoldMs);
    }
    Default();
    (void)flags;
}

void epKeywordListbox::FollowPointer()
{
    // Asked from the system because timer ticks carry no point. A pointer resting outside the rows
    // keeps scrolling, faster the farther it is: 40 pixels above 19-pixel rows means up to three
    // rows a tick.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const int row = HitTest(cursor.y);
    if (row < 0) return;
    const int before = m_nCurSel, top = GetTopRow();
    m_nCurSel = row;
    if (IsScrollBarVisible())
    {
        if (row < top)
            SetTopRow(row);
        else if (row >= top + m_nPage)
            SetTopRow(row - m_nPage + 1);
    }
    if (before != m_nCurSel || top != GetTopRow())
    {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void epKeywordListbox::OnTimer(UINT_PTR id)
{
    if (id != kHoldTimer)
    {
        CWnd::OnTimer(id);
        return;
    }
    if (!m_bHolding)
    {
        KillTimer(kHoldTimer);
        return;
    }
    FollowPointer();
}

void epKeywordListbox::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bHolding)
    {
        // Cleared before the capture is released, because ReleaseCapture calls OnCaptureChanged at
        // once, which then finds no hold to end. The pop-up is told last, after the timer and the
        // capture are gone.
        m_bHolding = FALSE;
        KillTimer(kHoldTimer);
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        if (m_nCurSel >= 0) NotifyPopup(0);
    }
    Default();
    (void)flags, (void)point;
}

void epKeywordListbox::OnCaptureChanged(CWnd* wnd)
{
    if (m_bHolding && (!wnd || wnd->GetSafeHwnd() != m_hWnd))
    {
        m_bHolding = FALSE;
        KillTimer(kHoldTimer);
    }
    CWnd::OnCaptureChanged(wnd);
}

LRESULT epKeywordListbox::OnVScrollMessage(WPARAM wParam, LPARAM lParam)
{
    if ((HWND)lParam == m_scroll.GetSafeHwnd())
    {
        m_scroll.OnScroll(LOWORD(wParam));
        Invalidate(FALSE);
        UpdateWindow();
    }
    return Default();
}

LRESULT epKeywordListbox::OnGetDlgCodeMessage(WPARAM, LPARAM)
{
    // Without this flag a dialog would take the arrow keys to move the focus between its controls.
    return Default() | DLGC_WANTARROWS;
}

void epKeywordListbox::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // The page isn't worked out again here, for RecalcLayout may resize the window itself; a new
    // height takes effect on the page when that is called.
    PlaceScrollBar();
}

BOOL epKeywordListbox::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void epKeywordListbox::PaintRows(CDC* dc, const CRect& area)
{
    const COLORREF back = VisualColor(kBackColor);
    dc->FillSolidRect(&area, back);
    const COLORREF line = SeparatorColor(back);
    const int count = m_pModel->GetCount();
    const int top = GetTopRow();
    for (int i = 0; i < m_nPage; ++i)
    {
        const int index = top + i < count ? top + i : -1;
        CRect row(area.left, area.top + i * m_nRowHeight, area.right, area.top + (i + 1) * m_nRowHeight);
        if (index >= 0 && index != m_nCurSel)
        {
            const CRect separator(row.left, row.bottom - 1, row.right, row.bottom);
            dc->FillSolidRect(&separator, line);
        }
        // Rows past the model's end are passed as index -1, and the test for it keeps them from
        // counting as selected when m_nCurSel is also -1.
        m_pModel->DrawItem(dc, row, index, index >= 0 && index == m_nCurSel);
    }
}

void epKeywordListbox::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    xMemDC dc(&paint, &client);
    if (m_margin.top == 0)
        dc.FillSolidRect(&client, VisualColor(kBackColor));
    else
    {
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
        dc.Draw3dRect(&client, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    if (m_nHeader > 0)
    {
        CRect header(client.left + m_margin.left, client.top + m_margin.top, client.right - m_margin.right,
                     client.top + m_margin.top + m_nHeader);
        header.DeflateRect(1, 1);
        if (m_pModel && header.Height() > 0) m_pModel->DrawHeader(&dc, header);
    }
    // A disabled list shows its background and header but no rows.
    if (m_pModel && IsWindowEnabled())
    {
        CRect area = RowArea();
        area.left += zPixel(4);
        area.right -= IsScrollBarVisible() ? zPixel(20) : zPixel(4);
        // PaintRows counts from the area's top, so the insets and the clip trim the picture
        // without moving a row, and HitTest still agrees with what is seen.
        area.bottom -= 2;
        if (area.Width() > 0 && area.Height() > 0)
        {
            ::IntersectClipRect(dc.m_hDC, area.left, area.top, area.right, area.bottom);
            PaintRows(&dc, area);
            dc.SelectClipRgn(nullptr);
        }
    }
    dc.EndPaint();
}
