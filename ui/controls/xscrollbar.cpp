// The framework's scroll bar: its own scroll state, its geometry read from the standard
// control, painting, and the press, repeat and drag handling that sends the scroll messages.
#include "ui/controls/xscrollbar.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/xvisualmanager.h"

IMPLEMENT_DYNAMIC(xScrollBar, CScrollBar)

BEGIN_MESSAGE_MAP(xScrollBar, CScrollBar)
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace
{
constexpr int kScrollBarMinThumb = 6;
constexpr DWORD kScrollBarFirstWait = 200;
constexpr UINT kScrollBarRepeatMs = 50;
} // namespace

xScrollBar::xScrollBar()
{
    m_bar.cbSize = sizeof(SCROLLBARINFO);
    m_info.cbSize = sizeof(SCROLLINFO);
    m_info.nTrackPos = -1;
}

BOOL xScrollBar::IsVertical() const
{
    return m_hWnd && (::GetWindowLongW(m_hWnd, GWL_STYLE) & SBS_VERT) != 0;
}

int xScrollBar::GetSystemScrollSize(BOOL horizontal)
{
    return horizontal ? ::GetSystemMetrics(SM_CYHSCROLL) : ::GetSystemMetrics(SM_CXVSCROLL);
}

void xScrollBar::ClampPos()
{
    const int top = std::max(m_info.nMin, m_info.nMax - std::max((int)m_info.nPage, 1) + 1);
    m_info.nPos = std::clamp(m_info.nPos, m_info.nMin, top);
}

BOOL xScrollBar::HasThumb() const
{
    if (m_info.nMax < m_info.nMin) return FALSE;
    return (long long)m_info.nPage <= (long long)m_info.nMax - m_info.nMin + 1;
}

int xScrollBar::ThumbSize(int track) const
{
    if (track < kScrollBarMinThumb || !HasThumb()) return 0;
    const unsigned span = (unsigned)((long long)m_info.nMax - m_info.nMin + 1);
    const unsigned size = (unsigned)((unsigned long long)(unsigned)track * m_info.nPage / span);
    return std::max((int)std::min(size, (unsigned)track), kScrollBarMinThumb);
}

BOOL xScrollBar::CanMove(int part) const
{
    if (part == PartLineUp || part == PartPageUp) return m_info.nMin < m_info.nPos;
    // The last position is the clamp's (a whole page shown), not nMax, or a held button would
    // repeat for ever at the end.
    if (part == PartLineDown || part == PartPageDown)
        return m_info.nPos < std::max(m_info.nMin, m_info.nMax - std::max((int)m_info.nPage, 1) + 1);
    return FALSE;
}

LRESULT xScrollBar::PassOn(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CScrollBar::WindowProc(message, wParam, lParam);
}

LRESULT xScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_bCustomDraw) return PassOn(message, wParam, lParam);
    switch (message)
    {
    case SBM_SETPOS:
    {
        const int old = m_info.nPos;
        m_info.nPos = (int)wParam;
        ClampPos();
        if (lParam && RePaint()) return old;
        PassOn(message, (WPARAM)m_info.nPos, lParam);
        return old;
    }
    case SBM_GETPOS:
        return m_info.nPos;
    case SBM_SETRANGE:
        m_info.nMin = (int)wParam;
        m_info.nMax = (int)lParam;
        ClampPos();
        return 1;
    case SBM_GETRANGE:
        if (wParam) *reinterpret_cast<int*>(wParam) = m_info.nMin;
        if (lParam) *reinterpret_cast<int*>(lParam) = m_info.nMax;
        return 1;
    case SBM_SETRANGEREDRAW:
        m_info.nMin = (int)wParam;
        m_info.nMax = (int)lParam;
        ClampPos();
        if (RePaint()) return 1;
        return PassOn(message, wParam, lParam);
    case SBM_SETSCROLLINFO:
    {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (!info) return m_info.nPos;
        if (info->fMask & SIF_PAGE) m_info.nPage = info->nPage;
        if (info->fMask & SIF_POS) m_info.nPos = info->nPos;
        if (info->fMask & SIF_RANGE)
        {
            m_info.nMin = info->nMin;
            m_info.nMax = info->nMax;
        }
        ClampPos();
        if (wParam && RePaint()) return m_info.nPos;
        SCROLLINFO copy = m_info;
        copy.fMask = SIF_ALL;
        return PassOn(message, wParam, (LPARAM)&copy);
    }
    case SBM_GETSCROLLINFO:
    {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!info) return 0;
        if (info->fMask & SIF_PAGE) info->nPage = m_info.nPage;
        if (info->fMask & SIF_POS) info->nPos = m_info.nPos;
        if (info->fMask & SIF_TRACKPOS) info->nTrackPos = m_info.nTrackPos;
        if (info->fMask & SIF_RANGE)
        {
            info->nMin = m_info.nMin;
            info->nMax = m_info.nMax;
        }
        return 1;
    }
    case SBM_GETSCROLLBARINFO:
    {
        // The standard control takes the whole state first, so its geometry matches it.
        SCROLLINFO copy = m_info;
        copy.cbSize = sizeof copy;
        copy.fMask = SIF_ALL;
        PassOn(SBM_SETSCROLLINFO, FALSE, (LPARAM)&copy);
        return PassOn(message, wParam, lParam);
    }
    default:
        return PassOn(message, wParam, lParam);
    }
}

int xScrollBar::OnScroll(int code)
{
    if (!m_hWnd) return 0;
    int pos = m_info.nPos;
    switch (code)
    {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= (int)m_info.nPage; break;
    case SB_PAGEDOWN: pos += (int)m_info.nPage; break;
    case SB_THUMBTRACK: pos = m_info.nTrackPos; break;
    default: break;
    }
    ::SetScrollPos(m_hWnd, SB_CTL, pos, TRUE);
    return m_info.nPos;
}

void xScrollBar::SetBackroundColor(int index)
{
    if (index == m_nBackColor) return;
    m_nBackColor = index;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL xScrollBar::UpdateDataScrollBarInfo()
{
    if (!m_bCustomDraw || !m_hWnd) return FALSE;
    m_bar.cbSize = sizeof(SCROLLBARINFO);
    return (BOOL)::SendMessageW(m_hWnd, SBM_GETSCROLLBARINFO, 0, (LPARAM)&m_bar);
}

BOOL xScrollBar::RePaint()
{
    if (!UpdateDataScrollBarInfo()) return FALSE;
    CClientDC dc(this);
    OnDraw(&dc);
    return TRUE;
}

void xScrollBar::OnDraw(CDC* dc)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    vm->DrawScrollBarForCustom(dc, vm->GetColor(m_nBackColor), &m_info, &m_bar, IsVertical(), m_nPressed, m_nHot,
                               m_bControlStyle);
}

int xScrollBar::HitTest(CPoint point) const
{
    const RECT r{0, 0, m_bar.rcScrollBar.right - m_bar.rcScrollBar.left, m_bar.rcScrollBar.bottom - m_bar.rcScrollBar.top};
    if (point.x < r.left || point.y < r.top || point.x >= r.right || point.y >= r.bottom) return PartNone;
    const BOOL vertical = IsVertical();
    const int a = vertical ? point.y : point.x;
    const int length = vertical ? r.bottom : r.right;
    const int arrow = m_bar.dxyLineButton;
    if (m_bar.xyThumbBottom <= m_bar.xyThumbTop)
    {
        // Nothing to scroll: only the arrows are parts.
        if (a < arrow) return PartLineUp;
        if (a >= length - arrow) return PartLineDown;
        return PartNone;
    }
    if (a < m_bar.xyThumbTop) return a > arrow ? PartPageUp : PartLineUp;
    if (a <= m_bar.xyThumbBottom) return PartThumb;
    if (a < length - arrow) return PartPageDown;
    return PartLineDown;
}

void xScrollBar::SendScroll(UINT code, int position)
{
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    const WPARAM wp = (WPARAM)(code | ((UINT)(position & 0xFFFF) << 16));
    ::SendMessageW(parent, IsVertical() ? WM_VSCROLL : WM_HSCROLL, wp, (LPARAM)m_hWnd);
}

void xScrollBar::OnPaint()
{
    if (!UpdateDataScrollBarInfo())
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    OnDraw(&dc);
}

void xScrollBar::OnLButtonDown(UINT, CPoint point)
{
    if (!UpdateDataScrollBarInfo())
    {
        Default();
        return;
    }
    m_nPressed = HitTest(point);
    if (m_nPressed == PartNone)
    {
        m_nHot = PartNone;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        return;
    }
    SetCapture();
    m_nHot = m_nPressed;
    if (m_nPressed == PartThumb)
    {
        m_nDragX = point.x;
        m_nDragY = point.y;
        m_info.nTrackPos = m_nDragPos = m_info.nPos;
        if (!RePaint()) Default();
        return;
    }
    if (!RePaint())
    {
        Default();
        return;
    }
    HWND parent = ::GetParent(m_hWnd);
    if (!CanMove(m_nPressed) || !parent) return;
    const HWND self = m_hWnd;
    SendScroll((UINT)m_nPressed);
    if (!::IsWindow(self)) return;
    ::Sleep(kScrollBarFirstWait);
    MSG msg;
    if (::PeekMessageW(&msg, parent, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) return;
    SetTimer(kRepeatTimer, kScrollBarRepeatMs, nullptr);
}

void xScrollBar::OnTimer(UINT_PTR id)
{
    if (id != kRepeatTimer)
    {
        Default();
        return;
    }
    // Paused while the pointer is off the pressed part.
    if (m_nHot != m_nPressed) return;
    if (CanMove(m_nPressed))
    {
        SendScroll((UINT)m_nPressed);
        return;
    }
    KillTimer(kRepeatTimer);
    m_nPressed = PartNone;
    RePaint();
}

void xScrollBar::OnLButtonUp(UINT, CPoint point)
{
    const int code = UpdateDataScrollBarInfo() ? HitTest(point) : PartNone;
    if (m_nPressed != PartNone)
    {
        KillTimer(kRepeatTimer);
        m_nPressed = PartNone;
        if (!RePaint())
        {
            Default();
            return;
        }
    }
    m_nHot = code;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void xScrollBar::DragTo(CPoint point)
{
    const BOOL vertical = IsVertical();
    const int delta = vertical ? point.y - m_nDragY : point.x - m_nDragX;
    const int length = vertical ? m_bar.rcScrollBar.bottom - m_bar.rcScrollBar.top
                                : m_bar.rcScrollBar.right - m_bar.rcScrollBar.left;
    const int track = length - 2 * m_bar.dxyLineButton;
    if (!HasThumb()) return;
    const int thumb = ThumbSize(track);
    const long long positions = (long long)m_info.nMax - m_info.nMin - (long long)m_info.nPage + 1;
    int d = 0;
    if (track != thumb && track > thumb)
        d = (int)std::trunc((double)delta * (double)positions / (double)(track - thumb));
    if ((d > 0 && m_info.nPos == m_info.nMax) || (d < 0 && m_info.nPos == m_info.nMin)) return;
    long long next = (long long)m_nDragPos + d;
    // The last position a whole page still fits at, as the position clamp keeps it.
    const long long top = std::max<long long>(m_info.nMin, (long long)m_info.nMax - std::max((int)m_info.nPage, 1) + 1);
    if (next < m_info.nMin)
        next = m_info.nMin;
    else if (next > top)
        next = top;
    if ((int)next == m_info.nTrackPos) return;
    m_info.nTrackPos = (int)next;
    SendScroll(SB_THUMBTRACK, m_info.nTrackPos);
}

void xScrollBar::OnMouseMove(UINT flags, CPoint point)
{
    const BOOL geometry = UpdateDataScrollBarInfo();
    const int code = geometry ? HitTest(point) : PartNone;
    if ((flags & MK_LBUTTON) && m_nPressed == PartThumb)
    {
        m_nHot = code;
        DragTo(point);
        return;
    }
    if ((flags & MK_LBUTTON) && m_nPressed == PartNone)
    {
        m_nHot = PartNone;
        return;
    }
    if (code != m_nHot)
    {
        m_nHot = code;
        if (!RePaint()) Default();
    }
}

void xScrollBar::OnLButtonDblClk(UINT, CPoint point)
{
    KillTimer(kRepeatTimer);
    if (!UpdateDataScrollBarInfo())
    {
        Default();
        return;
    }
    const int code = HitTest(point);
    if (code >= PartLineUp && code <= PartPageDown && CanMove(code)) SendScroll((UINT)code);
}

CScrollBar* xScrollBar::CheckVisual()
{
    if (!m_hWnd) return nullptr;
    if (IsWindowEnabled() && (long long)m_info.nPage < (long long)m_info.nMax - m_info.nMin)
    {
        if (!IsWindowVisible()) ShowWindow(SW_SHOWNA);
        return this;
    }
    if (IsWindowVisible())
    {
        CClientDC dc(this);
        RECT r{};
        GetClientRect(&r);
        dc.FillSolidRect(&r, xVisualManager::GetInstance()->GetColor(m_nBackColor));
        ShowWindow(SW_HIDE);
    }
    return nullptr;
}
