// The frame's non-client size, hit test, activation and border.
#include "base/zsystem.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xframeimpl.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanelwnd.h"

xBaseDockingBar* xFrameImpl::GetCaptionBar() const
{
    if (!m_pOwner) return nullptr;
    xBaseDockPanel* bar = m_pOwner->GetCaptionBar();
    return bar && bar->isKindOf(xBaseDockingBar::ID()) ? static_cast<xBaseDockingBar*>(bar) : nullptr;
}

BOOL xFrameImpl::OnNcCalcSize(NCCALCSIZE_PARAMS* params)
{
    if (!params) AfxThrowInvalidArgException();
    // Full screen: the whole window is client area.
    if (m_bFullScreen) return TRUE;
    RECT& r = params->rgrc[0];
    const DWORD style = m_pOwner ? (DWORD)m_pOwner->GetStyle() : 0;
    if (style & WS_MAXIMIZE)
    {
        // Raised so that the default processing takes its caption out of nothing visible.
        if ((style & WS_CAPTION) != 0) r.top -= ::GetSystemMetrics(SM_CYCAPTION);
        return FALSE;
    }
    const int cx = ::GetSystemMetrics(SM_CXFRAME), cy = ::GetSystemMetrics(SM_CYFRAME);
    r.left += cx;
    r.right -= cx;
    r.top += cy;
    r.bottom -= cy;
    return TRUE;
}

UINT xFrameImpl::NcHitTest(POINT screen)
{
    xBaseDockingBar* caption = GetCaptionBar();
    if (!caption || !caption->IsReplaceFrameCaption() || !m_pOwner) return 0;
    const HWND hwnd = m_pOwner->GetSafeHwnd();
    POINT p = screen;
    ::ScreenToClient(hwnd, &p);
    RECT r;
    ::GetClientRect(hwnd, &r);
    // As the system's rectangles: the right and bottom edges lie outside.
    auto inside = [&p](const RECT& q) { return p.x >= q.left && p.x < q.right && p.y >= q.top && p.y < q.bottom; };
    if (!inside(r)) return 0;
    const int fx = ::GetSystemMetrics(SM_CXFRAME), fy = ::GetSystemMetrics(SM_CYFRAME);
    r = RECT{r.left + fx, r.top + fy, r.right - fx, r.bottom - fy};
    if (inside(r)) return 0;
    const int c = zPixel(12);
    auto corner = [&](UINT left, UINT right, UINT middle)
    { return p.x < r.left + c ? left : p.x > r.right - c ? right : middle; };
    if (p.y < r.top + c) return corner(HTTOPLEFT, HTTOPRIGHT, HTTOP);
    if (p.y > r.bottom - c) return corner(HTBOTTOMLEFT, HTBOTTOMRIGHT, HTBOTTOM);
    return p.x < (r.left + r.right) / 2 ? HTLEFT : HTRIGHT;
}

BOOL xFrameImpl::OnNcActivate(BOOL active)
{
    if (!m_pOwner || !m_pOwner->IsWindowVisible()) return FALSE;
    xVisualManager* vm = xVisualManager::GetInstance();
    return vm ? vm->OnNcActive(m_pOwner, active) : FALSE;
}

void xFrameImpl::DrawBorder(BOOL redrawCaption)
{
    if (!m_pOwner) return;
    if (xVisualManager* vm = xVisualManager::GetInstance()) vm->OnDrawWindowBoder(m_pOwner);
    if (!redrawCaption) return;
    xBaseDockingBar* caption = GetCaptionBar();
    if (!caption || !caption->IsBarVisible() || !caption->IsReplaceFrameCaption()) return;
    if (xPanelWnd* wnd = caption->GetPanelWnd(); wnd && ::IsWindow(wnd->GetSafeHwnd()))
        ::RedrawWindow(wnd->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
