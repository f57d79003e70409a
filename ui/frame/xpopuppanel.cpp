// Popup panels: stacked placement, click on release, closing, and the command menu's choice.
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopupmenu.h"

// ---------------------------------------------------------------- xBasePopupPanel

xBasePopupPanel::xBasePopupPanel()
{
    SetMargin(0, 0);
}

xToolbarButton* xBasePopupPanel::GetPressedButton() const
{
    return m_pActiveButton;
}

zSize xBasePopupPanel::AdjustLocation(int x, int y, panel_mode mode)
{
    m_rect.left = x;
    m_rect.top = y;
    // The first pass stacks the items at their own sizes and finds the widest; the second
    // stretches them all to one right edge. From (2, 2) without margins, items of 80 by 20 and 120
    // by 20 land at y 2 and 22, both 120 wide, and the result is 120 by 41. A panel with no items
    // gives 0 by 1.
    int next = y + m_nTop;
    int widest = 0;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
    {
        zSize size = b->CalcButtonSize(mode);
        b->SetRect(x, next, size.cx, size.cy);
        next += size.cy;
        if (size.cx > widest) widest = size.cx;
    }
    // The items start at x: the left margin only widens the panel.
    const int right = x + widest + m_nLeft + m_nRight;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext())
    {
        zRect r = b->GetButtonRect();
        b->SetRect(r.left, r.top, right - r.left, r.Height());
    }
    m_rect.right = right;
    m_rect.bottom = next + 1 + m_nBottom;
    return zSize(m_rect.Width(), m_rect.Height());
}

BOOL xBasePopupPanel::OnLButtonDown(UINT, CPoint)
{
    // A press chooses nothing; the choice is made in OnLButtonUp.
    m_hit_manager.InvalidateRect();
    return TRUE;
}

BOOL xBasePopupPanel::OnLButtonUp(UINT, CPoint)
{
    if (!m_pOwner || !m_pDockSite || !::IsWindow(m_pDockSite->GetSafeHwnd())) return FALSE;
    if (m_hit_manager.GetHitCode() != 7) return FALSE;
    // The hit manager is shared between panels, so what it holds may be no button at all or a
    // button of another panel. The cast and HasButton rule out both.
    auto* button = dynamic_cast<xToolbarButton*>(m_hit_manager.GetHitObj());
    // A submenu item opens on hover; a click on it does nothing.
    if (!button || !HasButton(button) || button->IsSeparator() ||
        button->isKindOf(xToolbarPopupMenuButton::ID()))
        return FALSE;
    OnButtonClicked(button);
    m_hit_manager.Clear(TRUE);
    return TRUE;
}

void xBasePopupPanel::Close(BOOL all)
{
    // Both branches post the message, because the caller is usually a mouse handler of this very
    // panel, which has to return before the window, and perhaps the panel with it, is destroyed.
    if (!m_pDockSite) return;
    if (auto* menu = DYNAMIC_DOWNCAST(xPopupMenu, m_pDockSite); menu && all)
        menu->GetMainMenu()->PostMessage(WM_CLOSE);
    else
        m_pDockSite->PostMessage(WM_CLOSE);
}

LONG xBasePopupPanel::OnIdleUpdateCmdUI(UINT wParam, LONG)
{
    if (m_pDockSite && ::IsWindow(m_pDockSite->GetSafeHwnd()) && m_pDockSite->IsWindowVisible() && m_pOwner)
        OnUpdateCmdUI(m_pOwner, (BOOL)wParam);
    return 0;
}

// ---------------------------------------------------------------- xPopupMenuPanel

ZOBJECT_IDENTITY(xPopupMenuPanel, xToolbarPanel)

xPopupMenuPanel::xPopupMenuPanel(CWnd* owner, BOOL autoDelete)
{
    SetOwner(owner);
    SetAsAutoDelete(autoDelete);
}

void xPopupMenuPanel::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    zRect r = m_rect;
    xVisualManager* vm = xVisualManager::GetInstance();
    // The menu background (fill kind 12) in the manager's menu colour.
    dc->FillSolidRect(&r, vm->clrMenuBack);
    // The base class draws the buttons, so it has to follow the fill.
    xToolbarPanel::DoPaint(dc, clip, flags);
}

xToolbarButton* xPopupMenuPanel::add_button(xBtnInfo* info, DWORD style, int minCx, int minCy)
{
    return xToolbarPanel::add_button(info, style | 0x80, minCx, minCy);
}

BOOL xPopupMenuPanel::OnButtonClicked(xToolbarButton* button)
{
    // The choice is only recorded here. The menu calls OnSubmit once its window has gone, and that
    // issues the command.
    m_pRecentInfo = button->OnButtonClickedOnPopupMenu();
    m_hit_manager.Clear(TRUE);
    Close(TRUE);
    return TRUE;
}

void xPopupMenuPanel::OnInitialize()
{
    // OnSubmit runs however the menu closes, so a choice left from an earlier showing would be
    // issued again when the user picks nothing.
    m_pRecentInfo = nullptr;
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pOwner))
        for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNext()) b->ResetAccelText(frame);
}

void xPopupMenuPanel::OnSubmit()
{
    // Closing without a choice, or choosing an entry whose id is 0, issues no command.
    if (!m_pRecentInfo || !m_pRecentInfo->m_nID || !m_pOwner) return;
    // A drop-down button that shows the command last chosen from it.
    if (!(m_pRecentInfo->m_reserved & 0x1) && m_pParentButton && (m_pParentButton->GetFlags() & 0x20000))
        m_pParentButton->SetButtonInfo(m_pRecentInfo);
    // Posted, so the handler starts only after the menu has finished tearing itself down.
    m_pOwner->PostMessage(WM_COMMAND, m_pRecentInfo->m_nID, 0);
}

void xPopupMenuPanel::AddCommands(const std::vector<UINT>& ids)
{
    for (UINT id : ids)
    {
        if (id == 0)
            InsertSeparator();
        else
            AddButton(id, 0);
    }
}

xBtnInfo* xPopupMenuPanel::SetRecentInfo(UINT id)
{
    // With no description found there is no recorded choice, and OnSubmit then does nothing.
    m_pRecentInfo = xBtnInfoList::Find(id);
    return m_pRecentInfo;
}
