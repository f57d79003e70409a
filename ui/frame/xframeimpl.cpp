// The frame's input hooks and its stored placement.
#include "ui/frame/xframeimpl.h"
#include "ui/frame/xcaptionbar.h"
#include <algorithm>
#include "base/zui.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xregistrysp.h"

namespace
{
const WCHAR kPlacement[] = u"WindowPlacement";

// A live menu window that the hooks may act on.
bool IsLiveMenu(xPopupMenu* menu)
{
    return menu && !menu->m_bInMouse && ::IsWindow(menu->GetSafeHwnd());
}

POINT ToScreen(int x, int y, HWND target)
{
    POINT pt{x, y};
    ::ClientToScreen(target, &pt);
    return pt;
}

// Stored rectangles are outside input: nothing of negative size or beyond the 16-bit range a
// screen coordinate can take is used.
bool IsSaneRect(const zRect& r)
{
    const LONG limit = 32767;
    for (LONG v : {r.left, r.top, r.right, r.bottom})
        if (v < -limit || v > limit) return false;
    return r.Width() >= 0 && r.Height() >= 0;
}

DWORD DisplayDeviceCount()
{
    DISPLAY_DEVICEW device{};
    device.cb = sizeof(device);
    DWORD n = 0;
    while (::EnumDisplayDevicesW(nullptr, n, &device, 0)) ++n;
    return n;
}
} // namespace

void xFrameImpl::SaveWindowPlacement()
{
    xMDIFrameWnd* frame = m_pOwner;
    if (!frame || !::IsWindow(frame->GetSafeHwnd()) || !frame->IsWindowVisible()) return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (!::GetWindowPlacement(frame->GetSafeHwnd(), &wp)) return;
    zRect monitor;
    if (DisplayDeviceCount() > 1) zMonitor(frame->GetSafeHwnd()).GetWorkspaceRect(&monitor);
    xRegistrySP sp;
    xRegistry& reg = sp.Create(FALSE, FALSE);
    if (!reg.CreateKey(xWinApp::GetRegSectionPath(kPlacement))) return;
    reg.Write(u"MonitorLeftTop", monitor);
    reg.Write(u"MainWindowRect", zRect(&wp.rcNormalPosition));
    reg.Write(u"Flags", (int)wp.flags);
    reg.Write(u"ShowCmd", wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    // The quick-access toolbar's shown and hidden buttons go with the placement.
    if (xBaseDockPanel* caption = frame->GetCaptionBar(); caption && caption->isKindOf(xBaseDockingBar::ID()))
        static_cast<xBaseDockingBar*>(caption)->SaveButtonState();
}

void xFrameImpl::RestoreWindowPlacement(CREATESTRUCT& cs)
{
    xRegistrySP sp;
    xRegistry& reg = sp.Create(FALSE, TRUE);
    if (!reg.Open(xWinApp::GetRegSectionPath(kPlacement))) return;
    zRect rect, origin;
    int flags = 0, showCmd = 0;
    if (!reg.Read(u"MainWindowRect", rect) || !reg.Read(u"Flags", flags) || !reg.Read(u"ShowCmd", showCmd) ||
        !reg.Read(u"MonitorLeftTop", origin))
        return;
    if (!IsSaneRect(rect) || !IsSaneRect(origin)) return;
    if (showCmd != SW_SHOWMAXIMIZED) showCmd = SW_SHOWNORMAL;
    if (CWinApp* app = AfxGetApp())
    {
        int own = app->m_nCmdShow;
        // An application started minimised or maximised keeps its own show command.
        if (own != SW_SHOWMINIMIZED && own != SW_SHOWMAXIMIZED && own != SW_MINIMIZE && own != SW_SHOWMINNOACTIVE)
            app->m_nCmdShow = showCmd;
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    zMonitor monitor(cursor);
    zRect work, whole;
    monitor.GetWorkspaceRect(&work);
    monitor.GetDesktopRect(&whole);
    rect.OffsetRect(work.left - origin.left, work.top - origin.top);
    zRect shown(std::max(rect.left, whole.left), std::max(rect.top, whole.top), std::min(rect.right, whole.right),
                std::min(rect.bottom, whole.bottom));
    if (shown.left >= shown.right || shown.top >= shown.bottom) return;
    cs.x = shown.left;
    cs.y = shown.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
}

void xFrameImpl::OnClientMouseMove(int x, int y)
{
    POINT pt = ToScreen(x, y, m_pOwner->GetSafeHwnd());
    OnScreenMouseMove(pt.x, pt.y);
}

BOOL xFrameImpl::OnKeyHook(UINT, BOOL* goOn)
{
    if (goOn) *goOn = TRUE;
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    if (IsLiveMenu(menu))
    {
        menu->PostMessage(WM_CLOSE);
        return TRUE;
    }
    return (m_pOwner->GetStyle() & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL xFrameImpl::OnMouseMoveHook(int x, int y, HWND target)
{
    xBaseControlPanel::m_hit_manager.CheckMouseLeave();
    if (!xPopupMenu::GetActiveMenu() && m_pDockManager && ::IsWindow(target))
        m_pDockManager->CheckCloseAutoPanel(ToScreen(x, y, target));
    return FALSE;
}

BOOL xFrameImpl::OnButtonHook(UINT message, int x, int y, HWND target)
{
    if (message == WM_LBUTTONUP || !::IsWindow(target)) return FALSE;
    // A non-client press carries screen coordinates already.
    const bool nonClient = message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK;
    POINT pt = nonClient ? POINT{x, y} : ToScreen(x, y, target);
    if (xPopupMenu* active = xPopupMenu::GetActiveMenu())
    {
        // Non-client presses are left to their windows.
        if (message < WM_LBUTTONDOWN || message > 0x20D) return FALSE;
        for (xPopupMenu* menu = active; menu; menu = menu->GetSubMenu())
        {
            if (!IsLiveMenu(menu)) continue;
            CRect rect;
            menu->GetWindowRect(&rect);
            if (rect.PtInRect(pt)) return FALSE;
        }
        if (IsLiveMenu(active)) active->PostMessage(WM_CLOSE);
        return TRUE;
    }
    if (m_pDockManager && m_pDockManager->CloseTopmostBarFromPoint(CPoint(pt))) return message != WM_LBUTTONDOWN;
    return FALSE;
}
