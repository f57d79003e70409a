// Panel lists, dock panels with their own window, and the toolbar panel base.
#include "ui/frame/xpanellist.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xpopupmenu.h"

#include <algorithm>

#include "base/zlinks.h"

// ---------------------------------------------------------------- xPanelList

namespace
{
using Panel = xBaseControlPanel;
} // namespace

ZOBJECT_IDENTITY(xPanelList, xBaseControlPanel)

xPanelList::~xPanelList()
{
    RemoveAllPanel();
}

void xPanelList::AddTail(xBaseControlPanel* panel)
{
    if (!panel) return;
    zLinks<Panel>{&Panel::m_pNext, &Panel::m_pPrev, m_pHead, m_pTail}.AtTail(panel);
    OnAddin(panel);
}

void xPanelList::AddToHead(xBaseControlPanel* panel)
{
    if (!panel) return;
    zLinks<Panel>{&Panel::m_pNext, &Panel::m_pPrev, m_pHead, m_pTail}.AtEnd(panel, false);
    OnAddin(panel);
}

void xPanelList::Insert(xBaseControlPanel* panel, xBaseControlPanel* anchor, BOOL after)
{
    if (!panel) return;
    if (!anchor)
    {
        after ? AddTail(panel) : AddToHead(panel);
        return;
    }
    zLinks<Panel>{&Panel::m_pNext, &Panel::m_pPrev, m_pHead, m_pTail}.Beside(anchor, panel, after != FALSE);
    OnAddin(panel);
}

int xPanelList::GetCount() const
{
    int count = 0;
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        ++count;
    return count;
}

void xPanelList::RemoveAllPanel()
{
    xBaseControlPanel* p = m_pHead;
    m_pHead = m_pTail = nullptr;
    while (p)
    {
        xBaseControlPanel* next = p->m_pNext;
        if (p->CanbeDelete())
            delete p;
        else
        {
            // A kept child must not point at deleted siblings or at a list that may go next.
            p->m_pNext = p->m_pPrev = nullptr;
            p->m_pParent = nullptr;
        }
        p = next;
    }
}

void xPanelList::EnumTabPanel(UINT commandId, std::function<void(xBaseControlPanel*)> fn)
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
    {
        xTabObj* tab = p->GetTabObj();
        if (tab && tab->GetInfo() && tab->GetID() == commandId)
            fn(p);
        else if (p->isKindOf(xPanelList::ID()))
            static_cast<xPanelList*>(p)->EnumTabPanel(commandId, fn);
    }
}

BOOL xPanelList::OnAddin(xBaseControlPanel* child)
{
    child->m_pParent = this;
    child->m_pDockSite = GetFaceWindow();
    child->m_pOwner = m_pOwner;
    return 1;
}

void xPanelList::SaveState(zArray<XSTATE>& states)
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        p->SaveState(states);
}

void xPanelList::LoadState(zTypedMap<UINT, LONG>& states)
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        p->LoadState(states);
}

void xPanelList::DestoryWindow()
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        p->DestoryWindow();
}

void xPanelList::OnKillFocus()
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        p->OnKillFocus();
}

void xPanelList::OnWindowPosChanged(int cx, int cy)
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        p->OnWindowPosChanged(cx, cy);
}

UINT xPanelList::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        p->OnUpdateCmdUI(target, disableIfNoHandler);
    return 0;
}

xToolbarButton* xPanelList::FindButton(UINT id)
{
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        if (xToolbarButton* button = p->FindButton(id)) return button;
    return nullptr;
}

BOOL xPanelList::OnXMessage(WORD code, DWORD a, DWORD b)
{
    if (code == 3)
    {
        xPanelWnd* wnd = GetPanelWnd();
        if (wnd && wnd->GetSafeHwnd()) wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        if (!p->OnXMessage(code, a, b)) return 0;
    return 1;
}

void* xPanelList::Reposition(const CWnd* after, UINT flags, void* hdwp)
{
    hdwp = xBaseControlPanel::Reposition(after, flags, hdwp);
    // Children with their own windows move at once.
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        p->Reposition(nullptr, flags, nullptr);
    return hdwp;
}

BOOL xPanelList::OnMouseMove(UINT flags, CPoint point)
{
    CPoint local(ToLocalPoint(point));
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        if (p->IsBarVisible() && !p->GetPanelWnd() && p->OnMouseMove(flags, local)) return 1;
    return 0;
}

BOOL xPanelList::OnLButtonDown(UINT flags, CPoint point)
{
    CPoint local(ToLocalPoint(point));
    for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
        if (p->IsBarVisible() && !p->GetPanelWnd() && p->OnLButtonDown(flags, local)) return 1;
    return 0;
}

void xPanelList::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    const DWORD texture = xVisualManager::GetInstance()->GetVisualFlags() & 0x30;
    auto paint = [&](DWORD passFlags) {
        for (xBaseControlPanel* p = m_pHead; p; p = p->m_pNext)
            if (p->IsBarVisible()) p->DoPaint(dc, clip, passFlags);
    };
    if (texture && (isKindOf(u"xDockBar") || isKindOf(u"xCaptionDockBar")))
    {
        if (texture == 0x20) flags |= 0x40000000;
        paint(flags | 0x10000000);
        OnDrawBackroundPattern(dc, clip, flags);
        paint(flags | 0x20000000);
        return;
    }
    paint(flags | 0x10000000 | 0x20000000);
}

// ---------------------------------------------------------------- xBaseDockPanel

ZOBJECT_IDENTITY(xBaseDockPanel, xPanelList)

xBaseDockPanel::~xBaseDockPanel()
{
    if (IsValid()) m_wndPanel.DestroyWindow();
}

void xBaseDockPanel::ShowWindow(BOOL show)
{
    if (IsValid()) m_wndPanel.ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL xBaseDockPanel::CreateEx(CWnd* parent, DWORD style, UINT id)
{
    SetPanelID(id);
    LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                              (HBRUSH)(INT_PTR)(COLOR_BTNFACE + 1), nullptr);
    if (!m_wndPanel.CreateEx(0, windowClass, nullptr, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                             parent, id))
        return 0;
    m_pOwner = parent;
    m_pDockSite = parent;
    return 1;
}

zSize xBaseDockPanel::CalcSize(int cx, int cy, DWORD mode)
{
    zSize size(0, 0);
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
    {
        zSize child = p->CalcSize(cx, cy, mode);
        size.cx += child.cx;
        size.cy = std::max(size.cy, child.cy);
    }
    size.cx += m_nLeft + m_nRight;
    size.cy += m_nTop + m_nBottom;
    m_szMin = size;
    return m_szMin;
}

BOOL xBaseDockPanel::OnMouseMove(UINT flags, CPoint point)
{
    if (xPopupMenu::GetActiveMenu())
    {
        m_hit_manager.Clear(TRUE);
        return 1;
    }
    if (m_hit_manager.IsLocked()) return 0;
    return xPanelList::OnMouseMove(flags, point);
}

BOOL xBaseDockPanel::OnLButtonDown(UINT flags, CPoint point)
{
    if (xPopupMenu::GetActiveMenu())
    {
        m_hit_manager.Clear(TRUE);
        return 1;
    }
    if (m_hit_manager.IsLocked()) return 0;
    xPanelList::OnMouseMove(flags, point); // refreshes the hit
    CPoint local(ToLocalPoint(point));
    xBaseControlPanel* hit = m_hit_manager.GetHitPanel();
    if (hit && hit->IsBarVisible())
    {
        if (hit != this) hit->OnLButtonDown(flags, local);
        return 1;
    }
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (p->IsBarVisible() && CRect(p->GetRect()).PtInRect(local))
        {
            p->OnLButtonDown(flags, local);
            return 1;
        }
    return 0;
}

int xBaseDockPanel::PreButtonUp(CPoint& point)
{
    point = CPoint(ToLocalPoint(point));
    if (m_hit_manager.IsLocked() || !CRect(m_rect).PtInRect(point)) return 0;
    return -1;
}

BOOL xBaseDockPanel::ButtonUp(UINT flags, CPoint point, BOOL (xBaseControlPanel::*handler)(UINT, CPoint))
{
    if (int done = PreButtonUp(point); done >= 0) return done;
    if (xBaseControlPanel* hit = m_hit_manager.GetHitPanel())
    {
        if (hit->GetDockSite() != &m_wndPanel) return 0;
        (hit->*handler)(flags, point);
        return 1;
    }
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (!p->GetPanelWnd() && (p->*handler)(flags, point)) return 1;
    return 0;
}

BOOL xBaseDockPanel::OnLButtonUp(UINT flags, CPoint point)
{
    if (xPopupMenu::GetActiveMenu()) return 1;
    return ButtonUp(flags, point, &xBaseControlPanel::OnLButtonUp);
}

BOOL xBaseDockPanel::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (xPopupMenu::GetActiveMenu()) return 1;
    if (int done = PreButtonUp(point); done >= 0) return done;
    if (xBaseControlPanel* hit = m_hit_manager.GetHitPanel())
    {
        int code = m_hit_manager.GetHitCode();
        if (hit->GetDockSite() != &m_wndPanel || (code != 4 && code != 5)) return 0;
        return hit->OnLButtonDblClk(flags, point);
    }
    for (xBaseControlPanel* p = m_pHead; p; p = p->GetNext())
        if (p->OnLButtonDblClk(flags, point)) return 1;
    return 0;
}

BOOL xBaseDockPanel::OnRButtonUp(UINT flags, CPoint point)
{
    return ButtonUp(flags, point, &xBaseControlPanel::OnRButtonUp);
}

// ---------------------------------------------------------------- xControlBarPanel

ZOBJECT_IDENTITY(xControlBarPanel, xBaseControlPanel)

BOOL xControlBarPanel::OnXMessage(WORD code, DWORD a, DWORD)
{
    if (code == 1) return OnCreateControls(a & 1);
    if (code == 2) OnShowControls(a & 1);
    return 1;
}
