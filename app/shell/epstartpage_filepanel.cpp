// The backstage menu view's right side: a fresh recent-document or new-document panel.
#include "app/shell/epdoctemplmanager.h"
#include "app/shell/epmainframe.h"
#include "app/shell/epstartpanels.h"
#include "base/zsystem.h"
#include "ui/frame/xmenubar.h"

void epMainFrame::InstallFilePanel(BOOL newDocuments)
{
    xMenuBar* bar = GetMainMenuBar();
    if (!bar) return;
    const int pad = zPixel(10);
    if (newDocuments)
    {
        auto* fresh = new xxNewFilePanel(0);
        fresh->SetMargin(pad, 4 * pad, 1, pad);
        bar->SetRightPanel(fresh);
        FillNewFilePanel(fresh);
        epDocTemplManager::Instance().SetNotifyWindow(m_hWnd);
    }
    else
    {
        auto* recent = new xxRecentFilePanel(0);
        recent->SetMargin(pad, 4 * pad, 1, pad);
        bar->SetRightPanel(recent);
        FillRecentFilePanel(recent);
    }
    bar->SetVisible(TRUE);
    bar->OnUpdateCmdUI(this, FALSE);
    bar->RecalcLayout();
}
