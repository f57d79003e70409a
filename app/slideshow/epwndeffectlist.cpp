// The effect chooser's list.
#include "app/slideshow/epwndeffectlist.h"

#include <algorithm>

#include "app/slideshow/epdlgeffect.h"
#include "app/slideshow/epeffectcatalog.h"
#include "base/zsystem.h"
#include "graphics/render/gdc.h"
#include "document/core/eshelper.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

// Shows effects in two columns under one of three kind headers and tells the parent which one was
// pressed. RecalcLayout turns the client area, the current kind and its stored scroll position
// into the header and list rectangles and the scroll bar's range. HitTestItem, GetCellRect and
// Draw work from those rectangles and the bar's position, so a layout has to come before them. An
// effect travels as one number, group * 256 + index within the group. Kind, positions and
// rectangles are static and shared by every instance, while the selection belongs to one window
// and starts at none.
IMPLEMENT_DYNAMIC(epWndEffectList, CWnd)

int epWndEffectList::m_nKind = -1;
// The first visible row of each kind. Draw writes the current kind's entry at each paint;
// RecalcLayout reads it back, or sets it to 0 when the whole list fits.
int epWndEffectList::m_nPos[3] = {0, 0, 0};
// Effects per group, indexed by kind, then by group. The hit test, the cell rectangles, the row
// count and the drawing all rely on these numbers, so they must agree with the catalogue's names.
const WORD epWndEffectList::m_counts[3][4] = {{19, 5, 12, 18}, {2, 0, 0, 0}, {19, 5, 12, 18}};
zRect epWndEffectList::m_rectKinds[3];
zRect epWndEffectList::m_rectList;

namespace
{
constexpr UINT kScrollId = 277;
constexpr UINT kKindIconsId = 1932;

void FillColour(CDC* dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc->GetSafeHdc(), &r, brush);
    ::DeleteObject(brush);
}

void Text(CDC* dc, const WCHAR* text, RECT r, COLORREF colour, UINT format)
{
    // Mode and colour are put back afterwards, so one call leaves nothing behind for the next.
    const int mode = ::SetBkMode(dc->GetSafeHdc(), TRANSPARENT);
    const COLORREF old = ::SetTextColor(dc->GetSafeHdc(), colour);
    ::DrawTextW(dc->GetSafeHdc(), text, -1, &r, format);
    ::SetTextColor(dc->GetSafeHdc(), old);
    ::SetBkMode(dc->GetSafeHdc(), mode);
}
} // namespace

BEGIN_MESSAGE_MAP(epWndEffectList, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

epWndEffectList::epWndEffectList()
{
    // Only the first list of the run finds -1 here. The kind must be set before any layout,
    // because it indexes m_nPos and m_counts.
    if (m_nKind < 0)
    {
        m_nKind = 0;
        std::fill(std::begin(m_nPos), std::end(m_nPos), 0);
    }
}

epWndEffectList::~epWndEffectList() = default;

BOOL epWndEffectList::Create(CWnd* parent, const RECT& rect, UINT id)
{
    LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    // The border is the list's own themed box (WM_NCCALCSIZE, WM_NCPAINT).
    return CreateEx(0, cls, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

int epWndEffectList::OnCreate(LPCREATESTRUCTW cs)
{
    if (CWnd::OnCreate(cs) == -1) return -1;
    // Created with an empty rectangle and placed by RecalcLayout, which moves the bar without
    // testing it and so has to run after this. Returning -1 makes the creation of the list window
    // fail.
    if (!m_scroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollId)) return -1;
    RecalcLayout();
    return 0;
}

int epWndEffectList::RowHeight() const
{
    return zPixel(20);
}

int epWndEffectList::RowsOf(int kind)
{
    if (kind < 0 || kind > 2) return 0;
    int rows = 0;
    // An odd count is rounded up to a full row. Kind 0 has 4 headings and 10 + 3 + 6 + 9 effect
    // rows, 32 in all; kind 1 has 4 + 1 = 5, since an empty group keeps its heading.
    for (int g = 0; g < kEffectGroups; g++) rows += 1 + (m_counts[kind][g] + 1) / 2;
    return rows;
}

void epWndEffectList::RecalcLayout()
{
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    const int h = RowHeight(), cxV = ::GetSystemMetrics(SM_CXVSCROLL);
    // The list gets what three headers leave. With 20-pixel rows, a client height of 300 and kind
    // 0 current, the headers lie at 0, 260 and 279 and the list runs from 20 to 260.
    const int listHeight = std::max(0, client.Height() - 3 * h);
    int y = 0;
    for (int k = 0; k < 3; k++)
    {
        m_rectKinds[k] = zRect(0, y, std::max(0, client.Width() - cxV - 1), y + h);
        // One pixel less than the header's height, so that two headers in a row share their border
        // line.
        y += h - 1;
        if (k == m_nKind)
        {
            m_rectList = zRect(0, y + 1, client.Width(), y + 1 + listHeight);
            y = m_rectList.bottom;
        }
    }
    m_scroll.MoveWindow(m_rectList.right - cxV, m_rectList.top + 1, cxV, std::max(0, m_rectList.Height() - 1), TRUE);
    // The 4 is the two-pixel inset above and below the rows. A list 240 high with 20-pixel rows
    // shows (240 - 4) / 20 = 11 whole rows.
    const int needed = RowsOf(m_nKind), fit = std::max(0, (m_rectList.Height() - 4) / h);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_DISABLENOSCROLL asks for a disabled bar rather than a hidden one when there is nothing
    // to scroll; the cells leave room for the bar in either case.
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    if (fit < needed)
    {
        info.nMax = needed;
        info.nPage = (UINT)fit;
        info.nPos = m_nPos[m_nKind];
        m_scroll.SetScrollInfo(&info, TRUE);
        m_scroll.EnableWindow(TRUE);
    }
    else
    {
        // Everything fits, so a position kept from a smaller window is forgotten. The info still
        // holds zeros, which also puts the bar itself back to 0.
        m_nPos[m_nKind] = 0;
        m_scroll.SetScrollInfo(&info, TRUE);
        m_scroll.EnableWindow(FALSE);
    }
}

void epWndEffectList::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

int epWndEffectList::HitTestKind(CPoint point) const
{
    // On the pixel row that two neighbouring headers share, the upper one wins.
    for (int k = 0; k < 3; k++)
        if (m_rectKinds[k].PtInRect(point)) return k;
    return -1;
}

int epWndEffectList::HitTestItem(CPoint point) const
{
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL);
    zRect area(m_rectList.left + 2, m_rectList.top + 2, m_rectList.right - cxV - 2, m_rectList.bottom - 2);
    if (!area.PtInRect(point)) return -1;
    // The area is one pixel narrower on each side than in GetCellRect, but the sum of its edges is
    // the same, so both methods split the columns at the same x.
    const int h = RowHeight(), mid = (area.left + area.right) / 2;
    const int pos = m_scroll.GetSafeHwnd() ? m_scroll.GetScrollPos() : 0;
    // The top of the scrolled content, which may lie far above the area: at position 3 with
    // 20-pixel rows it starts 60 pixels higher.
    int y = area.top - pos * h;
    for (int g = 0; g < kEffectGroups; g++)
    {
        y += h; // the group's heading
        // Earlier rows have been ruled out by now, so a point above y is on this group's heading.
        if (point.y < y) return -1;
        const int count = m_counts[m_nKind][g];
        for (int row = 0; row < (count + 1) / 2; row++, y += h)
        {
            if (point.y >= y + h) continue;
            // The left cell of the row. In group 2, row 3 gives 2 * 256 + 6 = 518 and its right
            // neighbour 519. With 19 effects the right half of row 9 would be index 19, which does
            // not exist, and yields -1.
            const int code = g * 256 + 2 * row;
            if (point.x < mid) return code;
            return 2 * row + 1 < count ? code + 1 : -1;
        }
    }
    return -1;
}

zRect epWndEffectList::GetCellRect(int code) const
{
    if (code < 0) return zRect();
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL);
    const zRect area(m_rectList.left + 1, m_rectList.top + 2, m_rectList.right - cxV - 1, m_rectList.bottom - 2);
    const int h = RowHeight(), mid = (area.left + area.right) / 2;
    const int pos = m_scroll.GetSafeHwnd() ? m_scroll.GetScrollPos() : 0;
    int y = area.top - pos * h;
    for (int g = 0; g < kEffectGroups; g++)
    {
        y += h;
        const int count = m_counts[m_nKind][g];
        if (g == code >> 8)
        {
            // The reverse of the code built in HitTestItem: 519 is group 2, index 7, hence row 3
            // on the right. The result is not cut to the list area; Draw's clip region does that.
            const int index = code & 0xFF;
            if (index >= count) return zRect();
            y += (index / 2) * h;
            return index % 2 ? zRect(mid, y, area.right, y + h) : zRect(area.left, y, mid, y + h);
        }
        y += (count + 1) / 2 * h;
    }
    return zRect();
}

void epWndEffectList::Notify(int kind, int code)
{
    // Under any other parent the pick is silently dropped.
    if (auto* chooser = dynamic_cast<epDlgEffect*>(GetParent())) chooser->OnEffectPicked(kind, code);
}

void epWndEffectList::OnLButtonDown(UINT flags, CPoint point)
{
    const int item = HitTestItem(point);
    // Pressing the selected effect again redraws nothing but is still reported below.
    if (item != -1 && item != m_nSelected)
    {
        m_nSelected = item;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // A press beside every cell reports no effect while the highlight stays.
    if (m_nSelected != -1) Notify(m_nKind, item);
    CWnd::OnLButtonDown(flags, point);
}

void epWndEffectList::OnLButtonUp(UINT flags, CPoint point)
{
    const int kind = HitTestKind(point);
    if (kind >= 0 && kind != m_nKind)
    {
        m_nKind = kind;
        m_nSelected = -1;
        // Must come before the redraw: Draw stores the bar's position under the current kind, and
        // until the layout has loaded the new kind's position the bar still holds the old kind's.
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Notify(kind, -1);
    }
    CWnd::OnLButtonUp(flags, point);
}

BOOL epWndEffectList::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // The message carries no position, so the pointer is asked for and converted to client
    // coordinates.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const int kind = HitTestKind(point);
    if (kind >= 0 && kind != m_nKind)
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

LRESULT epWndEffectList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL && (HWND)lParam == m_scroll.GetSafeHwnd())
    {
        m_scroll.OnScroll(LOWORD(wParam));
        InvalidateRect(&m_rectList, TRUE);
        return 0;
    }
    if (message == WM_NCCALCSIZE)
    {
        // With wParam set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the
        // proposed window; otherwise it points to a plain rectangle.
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        if (r)
        {
            // The limits keep a tiny window from turning inside out: a width of 3 gives left 2 and
            // right 2, an empty client area.
            r->left = std::min(r->left + kBorder, r->right);
            r->top = std::min(r->top + kBorder, r->bottom);
            r->right = std::max(r->right - kBorder, r->left);
            r->bottom = std::max(r->bottom - kBorder, r->top);
        }
        return 0;
    }
    if (message == WM_NCPAINT)
    {
        PaintBorder();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Reports the background as done, since Draw fills the whole client area itself.
BOOL epWndEffectList::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void epWndEffectList::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

void epWndEffectList::Draw(CDC* target)
{
    CRect client;
    GetClientRect(&client);
    xMemDC dc(target, &client);
    dc.FillBack(::GetSysColor(COLOR_WINDOW));
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    for (int k = 0; k < 3; k++)
    {
        const zRect r = m_rectKinds[k];
        FillColour(&dc, r, RGB(255, 255, 255));
        FillColour(&dc, RECT{r.left + 2, r.top + 2, r.right - 1, r.bottom - 1}, ::GetSysColor(COLOR_BTNFACE));
        HBRUSH frame = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
        ::FrameRect(dc.GetSafeHdc(), &r, frame);
        ::DeleteObject(frame);
        Text(&dc, EffectKindName(k), RECT{r.left + 22, r.top + 2, r.right, r.bottom}, ::GetSysColor(COLOR_BTNTEXT),
             DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL);
    const zRect area(m_rectList.left + 1, m_rectList.top + 2, m_rectList.right - cxV - 1, m_rectList.bottom - 2);
    // Partly scrolled rows reach beyond the list area; the clip keeps them off the headers and is
    // undone by RestoreDC.
    const int saved = ::SaveDC(dc.GetSafeHdc());
    ::IntersectClipRect(dc.GetSafeHdc(), area.left, area.top, area.right, area.bottom);
    HBITMAP icons = eg_gui::GBitmapLoader::LoadBitmapW(kKindIconsId);
    CDC iconDC;
    HGDIOBJ oldIcon = nullptr;
    if (icons)
    {
        iconDC.Attach(::CreateCompatibleDC(dc.GetSafeHdc()));
        oldIcon = ::SelectObject(iconDC.GetSafeHdc(), icons);
    }
    const int h = RowHeight(), pos = m_scroll.GetSafeHwnd() ? m_scroll.GetScrollPos() : 0;
    // The only place where scrolling is remembered for later layouts and later choosers.
    m_nPos[m_nKind] = pos;
    int y = area.top - pos * h;
    for (int g = 0; g < kEffectGroups && y < area.bottom; g++)
    {
        FillColour(&dc, RECT{area.left, y, area.right, y + h}, ::GetSysColor(COLOR_BTNFACE));
        eString heading(EffectGroupHeading(g));
        Text(&dc, heading.GetString(), RECT{area.left + 8, y, area.right, y + h}, ::GetSysColor(COLOR_BTNTEXT),
             DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        y += h;
        const int count = m_counts[m_nKind][g];
        for (int i = 0; i < count; i++)
            DrawCell(&dc, icons ? &iconDC : nullptr, g * 256 + i, GetCellRect(g * 256 + i));
        y += (count + 1) / 2 * h;
    }
    // The bitmap has to leave the context before it can be deleted, and Detach keeps iconDC's
    // destructor from deleting the context a second time.
    if (icons)
    {
        ::SelectObject(iconDC.GetSafeHdc(), oldIcon);
        ::DeleteDC(iconDC.Detach());
        ::DeleteObject(icons);
    }
    ::RestoreDC(dc.GetSafeHdc(), saved);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    dc.EndPaint();
}

void epWndEffectList::DrawCell(CDC* dc, CDC* icons, int code, const zRect& cell)
{
    if (cell.IsRectEmpty()) return;
    const BOOL selected = code == m_nSelected;
    if (selected) FillColour(dc, cell, ::GetSysColor(COLOR_HIGHLIGHT));
    if (icons)
    {
        const COLORREF key = selected ? RGB(192, 192, 192) : ::GetPixel(icons->GetSafeHdc(), 0, 0);
        zTransBitBlt(dc->GetSafeHdc(), cell.left + 4, cell.top + 2, 15, 15, icons->GetSafeHdc(), m_nKind * 14, 0, key);
    }
    Text(dc, EffectNameAt(m_nKind, code), RECT{cell.left + 20, cell.top + 1, cell.right - 4, cell.bottom},
         ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT), DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void epWndEffectList::PaintBorder()
{
    CWindowDC dc(this);
    HDC hdc = dc.GetSafeHdc();
    if (!hdc) return;
    const zRect whole = xVisualControl::ClipWindowDC(hdc, m_hWnd);
    const DWORD state = IsWindowEnabled() ? 0u : (DWORD)xVisualControl::kDisabled;
    if (xVisualControl::DrawBoxBody(hdc, whole, state)) return;
    // Without the theme: the classic sunken edge of the same width.
    RECT edge = whole;
    ::DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
}
