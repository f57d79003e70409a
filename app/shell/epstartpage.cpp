// The start page's life in the main frame, the backstage menu view and the frame's file
// commands.
//
// The start page fills the client area in show mode 6 from start-up until a document view is
// active: the idle update drops it then, and opening a file leaves it first. Its two columns are
// the recent documents and the new-document buttons with the template folders (epstartpanels).
// The file button (247) turns the whole window into the backstage menu view (show mode 5) with
// the recent documents on its right; its return arrow (248) gives the documents back. Ctrl+N and
// Ctrl+O there show the new-document and the recent panel, and run New and Open elsewhere (Open
// also when the recent panel is already shown).
#include "app/shell/epstartpage.h"

#include <utility>
#include <vector>

#include "app/shell/epdoc.h"
#include "app/shell/epdoctemplmanager.h"
#include "app/shell/epmainframe.h"
#include "app/shell/epstartpanels.h"
#include "ui/frame/xmenubar.h"
#include "ui/frame/xstartpanels.h"
#include "ui/controls/xform.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "ui/controls/xwinapp.h"

namespace
{
// Start pages that went, with their frames, until they are freed.
std::vector<std::pair<const epMainFrame*, xBeginingPanel*>>& RetiredStartPages()
{
    static std::vector<std::pair<const epMainFrame*, xBeginingPanel*>> retired;
    return retired;
}
} // namespace

void epMainFrame::FreeRetiredStartPages()
{
    auto& retired = RetiredStartPages();
    for (auto it = retired.begin(); it != retired.end();)
    {
        if (it->first != this)
        {
            ++it;
            continue;
        }
        xBeginingPanel* page = it->second;
        it = retired.erase(it);
        if (CWnd* wnd = page->GetPanelWnd(); wnd && ::IsWindow(wnd->GetSafeHwnd())) wnd->DestroyWindow();
        delete page;
    }
}

BOOL epMainFrame::PlaceStartPage(int showCmd)
{
    if (!dynamic_cast<xWinApp*>(AfxGetApp()) || !::IsWindow(m_hWnd)) return 0;
    if (showCmd == 0)
    {
        // Set directly: leaving the start page is no show-mode change the bars react to. The
        // frame's own bars still follow the mode, else the document tabs would stay hidden.
        if (m_pBeginingPanel)
        {
            auto* page = static_cast<xBeginingPanel*>(m_pBeginingPanel);
            m_pBeginingPanel = nullptr;
            // A button of the page may have asked for this from its own handler: hide it now,
            // free it once that handler has returned.
            if (CWnd* wnd = page->GetPanelWnd(); wnd && ::IsWindow(wnd->GetSafeHwnd())) wnd->ShowWindow(SW_HIDE);
            for (xPanelList* column : {page->GetLeftPanel(), page->GetRightPanel()})
                for (xBaseControlPanel* p = column ? column->GetHead() : nullptr; p; p = p->GetNext())
                    if (auto* scroll = dynamic_cast<xxScrollPanel*>(p))
                        if (CWnd* wnd = scroll->GetScrollWnd(); wnd && ::IsWindow(wnd->GetSafeHwnd()))
                            wnd->ShowWindow(SW_HIDE);
            RetiredStartPages().push_back({this, page});
        }
        if (IsStartPageShown())
        {
            m_nShowMode = SHOWMODE_NORMAL;
            ShowCaptionBar();
            ShowStatusBar();
            ShowDocTabPanel();
            // The caption band takes the frame's caption again: the border is measured anew, else
            // the client keeps the start page's size and a first document fits into less room.
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        }
        RecalcLayout(TRUE);
        return 1;
    }
    // A hidden page that went earlier is no longer running any handler of its own.
    FreeRetiredStartPages();
    if (!m_pBeginingPanel && !BuildStartPanel()) return 0;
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

BOOL epMainFrame::BuildStartPanel()
{
    auto* page = new xBeginingPanel;
    if (!page->Create(this, WS_CHILD | WS_VISIBLE, EP_ID_START_PAGE))
    {
        delete page;
        return FALSE;
    }
    m_pBeginingPanel = page;
    const int pad = zPixel(10);
    auto* recent = new xxRecentFilePanel(1);
    recent->SetMargin(0, 4 * pad, 1, 0);
    page->SetLeftPanel(recent);
    FillRecentFilePanel(recent);
    auto* fresh = new xxNewFilePanel(1);
    fresh->SetMargin(0, 4 * pad, 1, 0);
    page->SetRightPanel(fresh);
    FillNewFilePanel(fresh);
    epDocTemplManager::Instance().SetNotifyWindow(m_hWnd);
    return TRUE;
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
    // New template pictures: the shown new-document panel lays its buttons out again.
    if (epDocTemplManager::Instance().TakePicturesReady())
    {
        xPanelList* right = nullptr;
        if (auto* page = dynamic_cast<xBeginingPanel*>(m_pBeginingPanel))
            right = page->GetRightPanel();
        else if (xMenuBar* bar = GetMainMenuBar())
            right = bar->GetRightPanel();
        if (auto* panel = dynamic_cast<xxNewFilePanel*>(right)) panel->OnRelayout();
    }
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
    InstallFilePanel(FALSE);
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
    xMenuBar* bar = GetMainMenuBar();
    if (m_nShowMode != SHOWMODE_FILEPANEL || !bar)
    {
        SendMessage(WM_COMMAND, EP_ID_APP_FILE_NEW, 0);
        return;
    }
    if (!dynamic_cast<xxNewFilePanel*>(bar->GetRightPanel())) InstallFilePanel(TRUE);
}

void epMainFrame::OnFilePanelOpen()
{
    xMenuBar* bar = GetMainMenuBar();
    if (m_nShowMode == SHOWMODE_FILEPANEL && bar && !dynamic_cast<xxRecentFilePanel*>(bar->GetRightPanel()))
    {
        InstallFilePanel(FALSE);
        return;
    }
    SendMessage(WM_COMMAND, EP_ID_APP_FILE_OPEN, 0);
}

void epMainFrame::OnUpdateFilePanelKeys(CCmdUI* ui)
{
    ui->Enable(m_nShowMode != SHOWMODE_COMPACT);
}
