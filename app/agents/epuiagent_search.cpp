// Find and replace from the find dialog: the agent checks that the text can be searched, runs
// the controller's driver with a callback that counts progress in the spider and lets pending
// events run (so that Stop reaches the spider), brackets a replace as one undo step, and moves
// the caret to what was found.
#include "app/agents/epuiagent.h"
#include "app/agents/epuiviewagent.h"
#include <afxwin.h>
#include "app/agents/epuiagent_select.h"
#include "app/find/epdlgcutsel.h"
#include "app/find/epdlgsearchprogress.h"
#include "document/core/eshelper.h"
#include <functional>
#include <vector>
#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/core/epinput.h"
#include "document/edit/esfinder.h"
#include "document/edit/esselmanager.h"
#include "document/edit/esspider.h"
#include "document/edit/estextui.h"

namespace
{
// The controller of the document's text that a search may run on; null when none may.
esTextUI* SearchableText(epUIAgent* agent)
{
    if (agent->IsProjectMode()) return nullptr;
    esTextUI* ui = agent->GetTUI(ES_TUI_ANY);
    return ui && !ui->IsLocked() ? ui : nullptr;
}

// The terms of a run into the manager one after another; ends early once the spider is stopped.
// With allTerms a term that finds nothing clears the manager and ends the run (every term must
// be found).
int RunTerms(CWnd* frame, esTextUI* ui, esSpider* spider, esSelManager* manager, int count,
             const std::function<void(int)>& setTerm, bool allTerms = false)
{
    spider->InitProgress(ui, count);
    // Hidden unless the run lasts past a second; its Stop reaches the spider while we pump.
    epDlgSearchProgress progress(spider);
    if (progress.CreateHidden(frame)) progress.StartTimer();
    int found = 0;
    for (int i = 0; i < count; i++)
    {
        manager->StartNewSearch();
        spider->StartProgress(i);
        epDoEvent(-1);
        if (spider->IsStopped()) break;
        if (setTerm) setTerm(i);
        const int hit = ui->OnSearch(spider, manager);
        found |= hit;
        if (!hit && allTerms)
        {
            manager->RemoveAllItems();
            found = 0;
            break;
        }
        if (spider->IsStopped()) break;
    }
    if (!spider->IsStopped())
    {
        spider->StartProgress(count);
        progress.Redraw();
        epDoEvent(-1);
    }
    progress.EndProgress();
    return found;
}

// A view can bring the caret into view only on its active page: a hit on another page makes
// that page active first.
void ActivateCaretPage(epUIAgent* agent, esTextUI* ui)
{
    auto* view = dynamic_cast<epUIViewAgent*>(agent);
    esPageList* list = agent->GetPageList();
    if (!view || !list || ui->IsFloattingUI()) return;
    ui->RecalcLayout();
    if (ui->IsCaretOnPage(agent->GetActiveGPage(), list->GetPageMode())) return;
    const int g = ui->GetCaretGPage();
    if (g >= 0) view->SetActivePage(list->GPageToPPage(g), 0);
}
} // namespace

int epUIAgent::SearchNormal(esSpider* spider)
{
    esTextUI* ui = spider ? SearchableText(this) : nullptr;
    if (!ui) return 0;
    auto search = [&](esSelManager* manager) {
        if (!manager) return ui->OnSearch(spider, nullptr);
        return RunTerms((CWnd*)GetMainFrame(), ui, spider, manager, 1, nullptr);
    };
    if (spider->IsFindOnly())
    {
        const int step = spider->m_nOperation == 0 || spider->m_nOperation == 1;
        if (ui->OnSearchForNormal(spider, search) && ui->GetSelCount())
        {
            ActivateCaretPage(this, ui);
            UpdateCaret(1, step ? 1 : 0);
        }
    }
    else if (OnBeginModify(505))
    {
        const int done = ui->OnReplaceForNormal(spider, search);
        OnEndModify(0, 0);
        if (done)
        {
            ActivateCaretPage(this, ui);
            UpdateCaret(1, 0);
        }
    }
    Invalidate();
    return 1;
}

int epUIAgent::SearchMulti(esSpider* spider, const std::vector<esSearchItem>& items)
{
    esTextUI* ui = spider ? SearchableText(this) : nullptr;
    if (!ui) return 0;
    spider->m_nRefused = 0;
    ui->OnSearchForMulti(spider, [&](esSelManager* manager) {
        return RunTerms((CWnd*)GetMainFrame(), ui, spider, manager, (int)items.size(), [&](int i) {
            const esSearchItem& item = items[(size_t)i];
            spider->m_dwOptions = item.GetOption();
            // A term whose pattern does not compile would find nothing: it is skipped and counted
            // (the run goes on with the next term).
            zwstr text = item.GetSearchString();
            if ((item.GetOption() & ES_FIND_REGEX) && !esSpider::CheckSearchText(text, item.GetOption()))
            {
                spider->m_nRefused++;
                spider->ResetSearch(zwstr());
            }
            else
                spider->ResetSearch(item.GetSearchString());
        });
    });
    ActivateCaretPage(this, ui);
    UpdateCaret(1, 0);
    Invalidate();
    return 1;
}

void epUIAgent::SelectBetween()
{
    esTextUI* ui = GetTUI(ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX | ES_TUI_NOTES);
    if (!ui || ui->IsLocked()) return;
    epDlgCutSel dialog(epHasRealSelection(ui), (CWnd*)GetMainFrame());
    if (DoModal(&dialog, FALSE) != IDOK) return;
    esSpider spider;
    spider.m_dwOptions = epDlgCutSel::GetOptions();
    spider.m_nOperation = 2;
    spider.m_nRange = dialog.m_bInSelection ? 3 : 0;
    spider.m_bForward = 1;
    spider.ResetSearch(dialog.m_strHead);
    spider.OnPreSearch(ui);
    const zwstr terms[2] = {dialog.m_strHead, dialog.m_strTail};
    const int result = ui->OnSearchForBetween(&spider, dialog.m_strMiddle, [&](esSelManager* manager) {
        return RunTerms((CWnd*)GetMainFrame(), ui, &spider, manager, 2, [&](int i) { spider.ResetSearch(terms[i]); }, true);
    });
    Invalidate();
    if (!result) esMsgBox(kNoFeature, MB_ICONINFORMATION);
}
