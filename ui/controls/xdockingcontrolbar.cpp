// The docking control bar: hooks, the button row and the hosted window's place.
#include "ui/controls/xdockingcontrolbar.h"

#include <algorithm>

#include "ui/controls/xsimpletoolbar.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarpanel.h"

ZOBJECT_IDENTITY(xDockingControlBar, xPanelList)

xDockingControlBar::xDockingControlBar()
{
    // The pane's owner deletes it, not the container it is docked in.
    SetAsAutoDelete(FALSE);
}

xDockingControlBar::xDockingControlBar(const xDockingControlBar& other)
    : xPanelList(other), m_sizeMini(other.m_sizeMini), m_rcClient(other.m_rcClient), m_pWnd(other.m_pWnd)
{
}

xDockingControlBar& xDockingControlBar::operator=(const xDockingControlBar& other)
{
    if (this == &other) return *this;
    xPanelList::operator=(other);
    m_sizeMini = other.m_sizeMini;
    m_rcClient = other.m_rcClient;
    m_pWnd = other.m_pWnd;
    return *this;
}

xDockingControlBar::~xDockingControlBar()
{
    // A bar its owner deletes leaves the container it was docked in, which forgets it as its
    // active tab.
    if (xBaseControlPanel* parent = GetParent(); parent && parent->isKindOf(xToolbarContainer::ID()))
    {
        auto* container = static_cast<xToolbarContainer*>(parent);
        if (container->GetActivePanel(FALSE) == this) container->SetActivePanel(nullptr, FALSE);
        if (container->GetActivePanel(TRUE) == this) container->SetActivePanel(nullptr, TRUE);
    }
    Detach();
}

BOOL xDockingControlBar::OnXMessage(WORD code, DWORD a, DWORD b)
{
    switch (code)
    {
    case 1:
        if (!OnCreateControls(a & 1)) return FALSE;
        break;
    case 2:
        OnShowControls(a & 1);
        break;
    case 3:
        OnUpdateWindow();
        break;
    default:
        break;
    }
    return xPanelList::OnXMessage(code, a, b);
}

void xDockingControlBar::OnShowControls(BOOL show)
{
    if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL xDockingControlBar::OnCreateControls(BOOL)
{
    return TRUE;
}

void xDockingControlBar::OnUpdateWindow()
{
    if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->InvalidateRect(nullptr, TRUE);
}

void xDockingControlBar::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    // Hidden children too: a collapsed row still keeps its face up to date.
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        p->DoPaint(dc, clip, flags);
}

zSize xDockingControlBar::CalcSize(int cx, int cy, DWORD flags)
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        p->CalcSize(cx, cy, flags);
    m_szMin = zSize(m_sizeMini.cx + m_nLeft + m_nRight, m_sizeMini.cy + m_nTop + m_nBottom);
    return m_szMin;
}

zRect xDockingControlBar::RecalcLayout(zRect rect, DWORD flags)
{
    // The bar fills whatever its container offers.
    m_szMin = zSize(rect.Width(), rect.Height());
    const zRect rest = xBaseControlPanel::RecalcLayout(rect, flags);
    m_rcClient = GetInsiteRect();
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        if (p->isKindOf(xToolbarPanel::ID()))
            m_rcClient = p->RecalcLayout(m_rcClient, static_cast<xToolbarPanel*>(p)->GetBarAlignment());
        else
            m_rcClient = p->RecalcLayout(m_rcClient, flags);
    }
    return rest;
}

void* xDockingControlBar::Reposition(const CWnd* after, UINT flags, void* hdwp)
{
    CWnd* site = GetDockSite();
    if (!site || !site->GetSafeHwnd() || !m_pWnd || !m_pWnd->GetSafeHwnd() || !m_pWnd->IsWindowVisible())
        return hdwp;
    RECT now;
    m_pWnd->GetWindowRect(&now);
    site->ScreenToClient(&now);
    if (zRect(now) == m_rcClient) return hdwp;
    const int x = m_rcClient.left, y = m_rcClient.top;
    // An empty place still leaves a window of one pixel.
    const int w = std::max(1, (int)m_rcClient.Width()), h = std::max(1, (int)m_rcClient.Height());
    const BOOL locked = ::LockWindowUpdate(m_pWnd->GetSafeHwnd());
    const HWND insertAfter = after ? after->GetSafeHwnd() : nullptr;
    if (hdwp)
        hdwp =
            ::DeferWindowPos(static_cast<HDWP>(hdwp), m_pWnd->GetSafeHwnd(), insertAfter, x, y, w, h, flags);
    else
        m_pWnd->SetWindowPos(after, x, y, w, h, flags | SWP_NOACTIVATE);
    OnWindowPosChanged(w, h);
    m_pWnd->InvalidateRect(nullptr, TRUE);
    if (locked) ::LockWindowUpdate(nullptr);
    return hdwp;
}

void xDockingControlBar::AddButton(UINT commandId, DWORD style)
{
    void* found = nullptr;
    if (!xBtnInfoList::m_command_map.Lookup(static_cast<WORD>(commandId & 0xFFFF), found) || !found) return;
    AddButton(new xToolbarButton(static_cast<xBtnInfo*>(found), style, 0, 0));
}

void xDockingControlBar::AddButton(xToolbarButton* button)
{
    if (!button) return;
    if (!m_pToolbar)
    {
        m_pToolbar = new xSimpleToolbar((panel_mode)1);
        AddTail(m_pToolbar);
    }
    m_pToolbar->AddTail(button);
}

void xDockingControlBar::InsertSeparator()
{
    AddButton(new xToolbarButton(nullptr, 1, 0, 0));
}
