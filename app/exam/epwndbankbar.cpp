// The question-bank pane's bar.
#include "app/exam/epwndbankbar.h"

#include "base/zsystem.h"
#include "ui/controls/xsimpletoolbar.h"

const WCHAR epWndBankBar::classid_epWndBankBar[] = u"epWndBankBar";
ZOBJECT_IDENTITY(epWndBankBar, xDockingControlBar)

epWndBankBar::epWndBankBar() = default;

// The window goes while m_wndView is still a complete epWndBankView, so the view's own WM_DESTROY
// handler still runs; the member's destructor would come too late for that.
epWndBankBar::~epWndBankBar()
{
    if (m_wndView.GetSafeHwnd()) m_wndView.DestroyWindow();
}

BOOL epWndBankBar::OnCreateControls(BOOL visible)
{
    CWnd* parent = GetParentWnd();
    if (!parent || !parent->GetSafeHwnd()) return 0;
    // The view, its tree and the buttons are made once. A later call finds the window and just
    // sets it as the client again.
    if (!m_wndView.GetSafeHwnd())
    {
        const DWORD style = WS_CHILD | (visible ? WS_VISIBLE : 0);
        if (!m_wndView.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", style, CRect(0, 0, 0, 0), parent,
                                epWndBankView::kControlId))
            return 0;
        SetMiniSize(zPixel(150), zPixel(150));
        m_rect.right = m_rect.left + zPixel(80);
        m_rect.bottom = m_rect.top + zPixel(80);
        SetClientWnd(&m_wndView);
        m_wndView.FillTree();
        // Each button only when the command model knows its command.
        for (UINT id : epWndBankView::GetToolbarCommands())
        {
            // A 0 in the command list stands for a gap between groups of buttons.
            if (id == 0)
                InsertSeparator();
            else
                AddButton(id, 0);
        }
        if (m_pToolbar)
        {
            m_pToolbar->SetOwner(&m_wndView);
            m_pToolbar->SetUnderSpace(zPixel(3));
        }
    }
    SetClientWnd(&m_wndView);
    return 1;
}

void epWndBankBar::OnUpdateWindow()
{
    if (m_wndView.GetSafeHwnd()) m_wndView.InvalidateRect(nullptr, TRUE);
}

UINT epWndBankBar::OnUpdateCmdUI(CWnd*, BOOL disableIfNoHandler)
{
    // The view replaces the target the caller passed, so the button states come from its OnCmdMsg.
    return xPanelList::OnUpdateCmdUI(&m_wndView, disableIfNoHandler);
}
