// The view's Find and Replace: the main frame's one find panel opens at this view and searches
// through it.
#include "app/view/epdocview.h"

#include <afxres.h>

#include "app/find/epfindpanel.h"
#include "app/shell/epmainframe.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"

void epDocView::OnEditFind()
{
    ShowFindPanel(0);
}

void epDocView::OnEditReplace()
{
    ShowFindPanel(1);
}

void epDocView::ShowFindPanel(int replaceMode)
{
    auto* main = dynamic_cast<epMainFrame*>(xMDIFrameWnd::GetMainFrame(this));
    epFindPanel* panel = main ? main->GetFindPanel() : nullptr;
    if (!panel) return;
    panel->ShowPanel(this, replaceMode);
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    // A selection inside one line is the text to find; a wider one (its text empty) the range.
    const int selected = ui->GetSelState() != 0;
    panel->SetFindText(selected ? ui->GetSngleSelString() : zwstr(), selected);
}

void epDocView::OnSelectFilter(UINT id)
{
    switch (id)
    {
    case 5068: m_agent.SelectParaByFeature(); break;
    case 5069: m_agent.SelectTextByStyle(); break;
    case 5070: m_agent.SelectQuestions(); break;
    case 5071: m_agent.SelectBetween(); break;
    default: m_agent.ShowPendingNotice(); break;
    }
}

BOOL epDocView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    const bool takesFrame = nID == 34778 || nID == 34779 || nID == ID_FILE_PRINT_PREVIEW;
    if (nCode == CN_COMMAND && !handlerInfo && takesFrame)
    {
        auto* main = dynamic_cast<epMainFrame*>(xMDIFrameWnd::GetMainFrame(this));
        epFindPanel* panel = main ? main->GetFindPanel() : nullptr;
        // Only a command that something will run closes the panel.
        AFX_CMDHANDLERINFO probe{};
        if (panel && main->OnCmdMsg(nID, CN_COMMAND, nullptr, &probe)) panel->ClosePanel(this);
    }
    return epView::OnCmdMsg(nID, nCode, pExtra, handlerInfo);
}

esTextUI* epDocView::GetFindText()
{
    return m_agent.GetTUI(ES_TUI_ANY);
}

int epDocView::RunSearch(esSpider* spider)
{
    return m_agent.SearchNormal(spider);
}

int epDocView::RunSearchMulti(esSpider* spider, const std::vector<esSearchItem>& items)
{
    return m_agent.SearchMulti(spider, items);
}
