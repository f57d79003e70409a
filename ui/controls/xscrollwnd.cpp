// The scrolling window base and its embedded scroll machinery.
#include "ui/controls/xscrollwnd.h"

#include <algorithm>
#include "base/zsystem.h"

const SIZE xScrollImple::sizeDefault = {0, 0};
const SIZE xScrollImple::sizeDefScale = {1, 1};

xScrollImple::xScrollImple(xWnd* owner, DWORD style) : m_pOwner(owner), m_dwStyle(style) {}

int xScrollImple::OnCreate()
{
    const RECT r{0, 0, 1, 1};
    if ((m_dwStyle & WS_VSCROLL) && !m_vertBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, r, m_pOwner, kVertBarId))
        return 0;
    if ((m_dwStyle & WS_HSCROLL) && !m_horzBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, r, m_pOwner, kHorzBarId))
        return 0;
    return 1;
}

void xScrollImple::SetBoders(LONG left, LONG top, LONG right, LONG bottom)
{
    m_left = left, m_top = top, m_right = right, m_bottom = bottom;
}

void xScrollImple::SetScrollSizes(const SIZE& total, const SIZE& page, const SIZE& line, const SIZE& scale)
{
    m_total = total;
    m_page = page;
    m_line = line;
    m_scale = scale;
    m_total.cy = std::max<LONG>(m_total.cy, 0);
    m_page.cy = std::max<LONG>(m_page.cy, 0);
    m_line.cy = std::max<LONG>(m_line.cy, 0);
    if (m_page.cx == 0) m_page.cx = m_total.cx / 10;
    if (m_page.cy == 0) m_page.cy = m_total.cy / 10;
    if (m_line.cx == 0) m_line.cx = m_page.cx / 10;
    if (m_line.cy == 0) m_line.cy = m_page.cy / 10;
    SetScrollPos(m_devicePos);
    AdjustScrollbarPosition();
}

void xScrollImple::SetScrollPos(POINT pos)
{
    pos.x = std::clamp<LONG>(pos.x, 0, std::max<LONG>(m_total.cx, 0));
    pos.y = std::clamp<LONG>(pos.y, 0, std::max<LONG>(m_total.cy, 0));
    auto apply = [](CScrollBar& bar, int total, int page, int position) {
        if (!bar.m_hWnd) return;
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        bar.GetScrollInfo(&si, SIF_ALL);
        si.fMask = SIF_ALL;
        si.nMin = 0;
        si.nMax = total;
        si.nPage = (UINT)std::max(page, 0);
        si.nPos = position;
        si.nTrackPos = -1;
        bar.SetScrollInfo(&si, TRUE);
    };
    apply(m_horzBar, m_total.cx, m_page.cx, pos.x);
    apply(m_vertBar, m_total.cy, m_page.cy, pos.y);
}

CScrollBar* xScrollImple::GetScrollBarCtrl(int vertical)
{
    CScrollBar& bar = vertical == 1 ? m_vertBar : m_horzBar;
    return bar.m_hWnd ? &bar : nullptr;
}

CPoint xScrollImple::GetDeviceScrollPos()
{
    m_devicePos.x = m_horzBar.m_hWnd ? m_horzBar.GetScrollPos() : 0;
    m_devicePos.y = m_vertBar.m_hWnd ? m_vertBar.GetScrollPos() : 0;
    return m_devicePos;
}

void xScrollImple::GetClientRegion(RECT* rect, BOOL onlyVisibleBars)
{
    if (!rect || !m_pOwner || !m_pOwner->m_hWnd) return;
    m_pOwner->GetClientRect(rect);
    rect->left += m_left, rect->top += m_top, rect->right -= m_right, rect->bottom -= m_bottom;
    if ((m_dwStyle & WS_VSCROLL) && (!onlyVisibleBars || (m_vertBar.m_hWnd && m_vertBar.IsWindowVisible())))
        rect->right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if ((m_dwStyle & WS_HSCROLL) && (!onlyVisibleBars || (m_horzBar.m_hWnd && m_horzBar.IsWindowVisible())))
        rect->bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
}

void xScrollImple::Invalidate()
{
    if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->Invalidate(TRUE);
}

void xScrollImple::OnSize(UINT, int, int)
{
    if (m_pOwner && m_pOwner->m_hWnd) AdjustScrollbarPosition();
}

int xScrollImple::CheckVisual(CScrollBar& bar, int total, int page)
{
    const int needed = total > page ? 1 : 0;
    if (bar.m_hWnd && (bar.IsWindowVisible() ? 1 : 0) != needed) bar.ShowWindow(needed ? SW_SHOWNA : SW_HIDE);
    return needed;
}

void xScrollImple::AdjustScrollbarPosition()
{
    if (!m_pOwner || !m_pOwner->m_hWnd) return;
    RECT r;
    m_pOwner->GetClientRect(&r);
    r.left += m_left, r.top += m_top, r.right -= m_right, r.bottom -= m_bottom;
    const int horz = (m_dwStyle & WS_HSCROLL) && m_horzBar.m_hWnd && CheckVisual(m_horzBar, m_total.cx, m_page.cx);
    const int vert = (m_dwStyle & WS_VSCROLL) && m_vertBar.m_hWnd && CheckVisual(m_vertBar, m_total.cy, m_page.cy);
    const int w = ::GetSystemMetrics(SM_CXVSCROLL), h = ::GetSystemMetrics(SM_CYHSCROLL);
    if (m_horzBar.m_hWnd)
        m_horzBar.MoveWindow(r.left, r.bottom - h, (vert ? r.right - w : r.right) - r.left, h, TRUE);
    if (m_vertBar.m_hWnd)
        m_vertBar.MoveWindow(r.right - w, r.top, w, (horz ? r.bottom - h : r.bottom) - r.top, TRUE);
}

int xScrollImple::Request(int code, int pos, int current, int page, int line, int total) const
{
    const int limit = std::max(total - page, 0);
    int target = current;
    switch (code)
    {
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = limit; break;
    case SB_LINEUP: target = current - line; break;
    case SB_LINEDOWN: target = current + line; break;
    case SB_PAGEUP: target = current - page; break;
    case SB_PAGEDOWN: target = current + page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = pos; break;
    default: break;
    }
    return std::clamp(target, 0, limit);
}

void xScrollImple::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    if (!(m_dwStyle & WS_HSCROLL) || bar != &m_horzBar || !m_horzBar.m_hWnd) return;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    m_horzBar.GetScrollInfo(&si, SIF_TRACKPOS);
    OnScroll(0xFF00u | (code & 0xFF), code == SB_THUMBTRACK ? (UINT)si.nTrackPos : pos, 1);
}

void xScrollImple::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    if (!(m_dwStyle & WS_VSCROLL) || bar != &m_vertBar || !m_vertBar.m_hWnd) return;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    m_vertBar.GetScrollInfo(&si, SIF_TRACKPOS);
    OnScroll(0xFFu | ((code & 0xFF) << 8), code == SB_THUMBTRACK ? (UINT)si.nTrackPos : pos, 1);
}

BOOL xScrollImple::OnScroll(UINT codes, UINT pos, BOOL update)
{
    const CPoint now = GetDeviceScrollPos();
    int x = now.x, y = now.y;
    const UINT hcode = codes & 0xFF, vcode = (codes >> 8) & 0xFF;
    if (hcode != 0xFF && m_horzBar.m_hWnd)
        x = Request((int)hcode, (int)pos, now.x, m_page.cx, m_line.cx, m_total.cx);
    if (vcode != 0xFF && m_vertBar.m_hWnd)
        y = Request((int)vcode, (int)pos, now.y, m_page.cy, m_line.cy, m_total.cy);
    return OnScrollBy(x - now.x, y - now.y, update);
}

BOOL xScrollImple::OnScrollBy(int dx, int dy, BOOL update)
{
    const CPoint now = GetDeviceScrollPos();
    const int x = std::clamp<int>(now.x + dx, 0, std::max<int>(m_total.cx - m_page.cx, 0));
    const int y = std::clamp<int>(now.y + dy, 0, std::max<int>(m_total.cy - m_page.cy, 0));
    if (!m_horzBar.m_hWnd) dx = 0;
    else dx = x - now.x;
    if (!m_vertBar.m_hWnd) dy = 0;
    else dy = y - now.y;
    if (dx == 0 && dy == 0) return 0;
    if (dx) m_horzBar.SetScrollPos(x, TRUE);
    if (dy) m_vertBar.SetScrollPos(y, TRUE);
    m_devicePos = CPoint(now.x + dx, now.y + dy);
    if (m_pOwner && m_pOwner->m_hWnd)
    {
        const int sx = -dx * m_scale.cx, sy = -dy * m_scale.cy;
        m_pOwner->OnScrollWindow(sx, sy);
        RECT client;
        GetClientRegion(&client, TRUE);
        m_pOwner->ScrollWindow(sx, sy, &client, &client);
        if (update) m_pOwner->UpdateWindow();
    }
    return 1;
}

BOOL xScrollImple::OnMouseWheel(UINT, short delta, CPoint)
{
    if (!m_vertBar.m_hWnd || !m_vertBar.IsWindowVisible()) return 0;
    const int lines = -delta / WHEEL_DELTA * 3;
    return OnScrollBy(0, lines * std::max<int>(m_line.cy, 1), 1);
}

// ------------------------------------------------------------------------------------ window

IMPLEMENT_DYNAMIC(xScrollWnd, xWnd)

BEGIN_MESSAGE_MAP(xScrollWnd, xWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_VSCROLL, OnVScrollMsg)
ON_MESSAGE(WM_HSCROLL, OnHScrollMsg)
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

xScrollWnd::xScrollWnd(DWORD style) : m_scroll(this, style) {}

int xScrollWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (xWnd::OnCreate(cs) == -1) return -1;
    ModifyStyle(0, WS_CLIPCHILDREN);
    return m_scroll.OnCreate() ? 0 : -1;
}

LRESULT xScrollWnd::OnVScrollMsg(WPARAM wParam, LPARAM)
{
    m_scroll.OnVScroll(LOWORD(wParam), HIWORD(wParam), m_scroll.GetScrollBarCtrl(1));
    return 0;
}

LRESULT xScrollWnd::OnHScrollMsg(WPARAM wParam, LPARAM)
{
    m_scroll.OnHScroll(LOWORD(wParam), HIWORD(wParam), m_scroll.GetScrollBarCtrl(0));
    return 0;
}

void xScrollWnd::OnSize(UINT type, int cx, int cy)
{
    xWnd::OnSize(type, cx, cy);
    m_scroll.OnSize(type, cx, cy);
}

BOOL xScrollWnd::OnMouseWheel(UINT flags, short delta, CPoint p)
{
    if (m_scroll.OnMouseWheel(flags, delta, p)) return TRUE;
    return xWnd::OnMouseWheel(flags, delta, p);
}

void xScrollWnd::OnDraw(CDC* dc)
{
    RECT clip{};
    ::GetClipBox(dc->GetSafeHdc(), &clip);
    OnDraw(dc, zRect(&clip));
}

BOOL xScrollWnd::ScrollByRect(const RECT* rect)
{
    CScrollBar* bar = m_scroll.GetScrollBarCtrl(1);
    if (!rect || !bar) return 0;
    RECT client;
    GetClientRegion(&client, TRUE);
    const int margin = zPixel(20);
    const int pos = GetDeviceScrollPos().y;
    const int height = client.bottom - client.top;
    int target = pos;
    if (rect->top - margin < pos) target = rect->top - margin;
    else if (rect->bottom + margin > pos + height) target = rect->bottom + margin - height;
    return m_scroll.OnScrollBy(0, target - pos, 0);
}

zRect xScrollWnd::GetLayoutRect()
{
    RECT r;
    GetClientRect(&r);
    r.right -= ::GetSystemMetrics(SM_CXVSCROLL) / 2;
    return zRect(&r);
}
