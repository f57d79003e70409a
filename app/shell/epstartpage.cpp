// The start page's life in the main frame, the backstage menu view and the frame's file
// commands.
//
// The start page fills the client area in show mode 6 from start-up until a document view is
// active: the idle update drops it then, and opening a file leaves it first. The file button
// (247) turns the whole window into the backstage menu view (show mode 5); its return arrow
// (248) gives the documents back. Ctrl+N and Ctrl+O run the application's New and Open; the
// backstage's own new-document and recent-file pages come with the start panels, so until then
// they do so in the menu view too (New and Open leave the menu view before their dialogs).
#include "app/shell/epstartpage.h"

#include "app/shell/epdoc.h"
#include "app/shell/epmainframe.h"
#include "base/zui.h"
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

namespace
{
// The file commands of the left menu, under its return arrow.
constexpr UINT kMenuBarCommands[] = {1857, 1858, 57603, 57604, 34897, 34909, 34922,
                                     57607, 57609, 34490, 1454,  34786, 934};
constexpr UINT kMenuBarId = 20101;
} // namespace

int epMainFrame::BuildMenuBar()
{
    if (m_wndMenuBar.GetOwner()) return 1;
    if (!m_wndMenuBar.Create(this, 0x40000000, kMenuBarId)) return -1;
    xLeftMenuPanel* left = m_wndMenuBar.GetLeftMenuPanel();
    left->AddReturnButton(EP_ID_FILEPANEL_CLOSE);
    for (UINT id : kMenuBarCommands) left->AddButton(id, 0);
    // Later titles come with the frame's title updates.
    WCHAR title[512] = {};
    ::GetWindowTextW(m_hWnd, title, 512);
    m_wndMenuBar.SetDocumentTitle(title);
    return 1;
}

void epMainFrame::OnFilePanelRecent()
{
    xMenuBar* bar = GetMainMenuBar();
    if (!bar) return;
    bar->DeleteRightPanel();
    bar->SetVisible(TRUE);
    bar->OnUpdateCmdUI(this, FALSE);
    bar->RecalcLayout();
    SetShowMode(SHOWMODE_FILEPANEL);
    zUI::UpdateCommandUI(1);
}

void epMainFrame::OnUpdateFilePanelRecent(CCmdUI* ui)
{
    CMDIChildWnd* child = MDIGetActive();
    if (!child)
    {
        ui->Enable(TRUE);
        return;
    }
    auto* doc = dynamic_cast<epDoc*>(child->GetActiveDocument());
    ui->Enable(doc && !doc->IsEmbedded());
}

void epMainFrame::OnFilePanelClose()
{
    if (IsStartPageShown()) return;
    xMenuBar* bar = GetMainMenuBar();
    if (!bar) return;
    bar->DeleteRightPanel();
    bar->SetVisible(0);
    SetShowMode(SHOWMODE_LASTNORMAL);
}

void epMainFrame::OnFilePanelNew()
{
    SendMessage(WM_COMMAND, EP_ID_APP_FILE_NEW, 0);
}

void epMainFrame::OnFilePanelOpen()
{
    SendMessage(WM_COMMAND, EP_ID_APP_FILE_OPEN, 0);
}

void epMainFrame::OnUpdateFilePanelKeys(CCmdUI* ui)
{
    ui->Enable(m_nShowMode != SHOWMODE_COMPACT);
}
