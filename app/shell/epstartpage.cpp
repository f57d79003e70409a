// The start page's life in the main frame and the frame's file commands.
//
// The start page fills the client area in show mode 6 from start-up until a document view is
// active: the idle update drops it then, and opening a file leaves it first. Ctrl+N and Ctrl+O
// outside the backstage file panel (show mode 5) run the application's New and Open; inside it
// they would show the panel's new-document or recent-file page, which needs the backstage menu
// bar (the frame has none yet, so those roads change nothing).
#include "app/shell/epstartpage.h"

#include "app/shell/epmainframe.h"
#include "ui/controls/xwinapp.h"

BOOL epMainFrame::PlaceStartPage(int showCmd)
{
    if (!dynamic_cast<xWinApp*>(AfxGetApp()) || !::IsWindow(m_hWnd)) return 0;
    if (showCmd == 0)
    {
        // Set directly: leaving the start page is no show-mode change the bars react to. The
        // frame's own bars still follow the mode, else the document tabs would stay hidden.
        if (IsStartPageShown())
        {
            m_nShowMode = SHOWMODE_NORMAL;
            ShowCaptionBar();
            ShowStatusBar();
            ShowDocTabPanel();
        }
        RecalcLayout(TRUE);
        return 1;
    }
    if (!IsStartPageShown())
    {
        m_nShowMode = SHOWMODE_STARTPAGE;
        // (The frame carries no window menu on this platform, so there is none to take away.)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        RecalcLayout(FALSE);
    }
    ShowWindow(showCmd);
    UpdateWindow();
    return 1;
}

BOOL epMainFrame::IsStartPageShown() const
{
    return m_nShowMode == SHOWMODE_STARTPAGE;
}

void epMainFrame::LeaveStartPage()
{
    if (IsStartPageShown()) ShowStartPage(0);
}

BOOL epMainFrame::DropStartPage()
{
    CMDIChildWnd* child = MDIGetActive();
    CView* view = child ? child->GetActiveView() : nullptr;
    if (!view || !::IsWindow(view->GetSafeHwnd())) return 0;
    const BOOL locked = ::LockWindowUpdate(m_hWnd);
    ShowStartPage(0);
    if (locked) ::LockWindowUpdate(nullptr);
    return 1;
}

LRESULT epMainFrame::OnStartPageIdleUpdate(WPARAM wParam, LPARAM lParam)
{
    if (::IsWindow(m_hWnd) && IsWindowVisible() && IsStartPageShown()) DropStartPage();
    return xMDIFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

void epMainFrame::OnFilePanelNew()
{
    if (m_nShowMode != SHOWMODE_FILEPANEL)
    {
        SendMessage(WM_COMMAND, EP_ID_APP_FILE_NEW, 0);
        return;
    }
    // In the backstage the new-document page replaces the panel's page; it needs the menu bar.
}

void epMainFrame::OnFilePanelOpen()
{
    // In the backstage with a menu bar the recent page would come first; otherwise Open.
    if (m_nShowMode == SHOWMODE_FILEPANEL && GetMainMenuBar()) return;
    SendMessage(WM_COMMAND, EP_ID_APP_FILE_OPEN, 0);
}

void epMainFrame::OnUpdateFilePanelKeys(CCmdUI* ui)
{
    ui->Enable(m_nShowMode != SHOWMODE_COMPACT);
}
