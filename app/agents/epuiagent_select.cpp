// Select all, and selection by similarity: the agent opens the filter dialog of the command over
// the document's text and hands what OK gives to the controller's select-similar runs; a run that
// selects nothing is reported in a message.
#include "app/agents/epuiagent.h"

#include <afxwin.h>

#include "app/agents/epuiagent_select.h"
#include "app/find/epdlgexamfinder.h"
#include "app/find/epdlgparaselector.h"
#include "app/find/epdlgtextselector.h"
#include "document/canvas/escanvas.h"
#include "document/core/eshelper.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"

namespace
{
// The texts a filter shows when nothing matched.
const WCHAR kNoText[] = u"没有找到符合指定样式的文字";
const WCHAR kNoQuestion[] = u"没有找到满足条件的试题";

// The controller of a filter command: the text of the body, a frame table, a text box or notes.
esTextUI* FilterText(epUIAgent* agent, bool unlocked)
{
    esTextUI* ui = agent->GetTUI(ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX | ES_TUI_NOTES);
    return ui && !(unlocked && ui->IsLocked()) ? ui : nullptr;
}
} // namespace

int epHasRealSelection(esTextUI* ui)
{
    if (!ui || !ui->GetSelState()) return 0;
    return ui->GetSelState() != 1 || (ui->GetSelFlags() & 0x20) ? 1 : 0;
}

void epUIAgent::SelectAll(int mode)
{
    if (esTextUI* ui = GetTUI(ES_TUI_ANY))
    {
        ui->SelAll(mode);
        Invalidate();
        return;
    }
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return;
    canvas->SetSelObj(nullptr, 0);
    Invalidate();
}

BOOL epUIAgent::CanSelectAll()
{
    if (IsProjectMode()) return FALSE;
    if (GetTUI(ES_TUI_ANY)) return TRUE;
    esCanvas* canvas = GetActiveCanvas();
    return canvas && canvas->GetShapeCount() > 0 ? TRUE : FALSE;
}

void epUIAgent::SelectTextByStyle()
{
    esTextUI* ui = FilterText(this, false);
    if (!ui) return;
    const int scope = epHasRealSelection(ui);
    const esFont* font = ui->GetSelector()->GetActiveFont(GetStyleSheet());
    if (!font) return;
    epDlgTextSelector dialog(font, scope, (CWnd*)GetMainFrame());
    if (DoModal(&dialog, FALSE) == IDOK)
    {
        DWORD mask = 0;
        int genre = -1, type = -1, level = -1;
        const int inSelection = dialog.GetCriteria(mask, genre, type, level);
        // The dialog's category is the paragraphs' position class, its type their genre.
        if (!ui->SelTextByStyle(inSelection, &dialog.GetFont(), mask, level, genre, type))
            esMsgBox(kNoText, MB_ICONINFORMATION);
    }
    Invalidate();
}

void epUIAgent::SelectParaByFeature()
{
    esTextUI* ui = FilterText(this, true);
    if (!ui || !ui->IsParaMode()) return;
    esDataTable* table = ui->IsTableSelectMode();
    esTextLine* line = ui->GetCaretOwner();
    if (table && table->GetFirstCell()) line = table->GetFirstCell()->GetFirst();
    if (!line || !line->isKindOf(esPara::ID())) return;
    esPara* para = static_cast<esPara*>(line);
    const bool sample = !table && !epHasRealSelection(ui);
    epDlgParaSelector dialog(sample ? para : nullptr, (CWnd*)GetMainFrame());
    if (!sample) dialog.SetCategory(para->GetCompos().position());
    if (DoModal(&dialog, FALSE) == IDOK)
    {
        int genre = -1, type = -1, level = -1, item = -1, inSelection = 0, sections = 0;
        dialog.GetGenre(genre, type, level, item);
        esSpider* spider = dialog.GetPatternSpider(inSelection, sections);
        if (!ui->SelParaByGenre(genre, type, level, item, spider, inSelection, sections))
            esMsgBox(kNoFeature, MB_ICONINFORMATION);
    }
    Invalidate();
}

void epUIAgent::SelectQuestions()
{
    esTextUI* ui = FilterText(this, true);
    if (!ui || !ui->IsParaMode()) return;
    epDlgExamFinder dialog((CWnd*)GetMainFrame());
    if (DoModal(&dialog, FALSE) == IDOK)
    {
        const DWORD flags = dialog.GetFlags();
        // Without a question type nothing is asked for: no selection and no message.
        if ((flags & 0xFF80) && !ui->SelExam(flags)) esMsgBox(kNoQuestion, MB_ICONINFORMATION);
    }
    Invalidate();
}

int epUIAgent::ShowPendingNotice()
{
    return esMsgBox(u"正在进行项目审批中, 哈哈！", MB_ICONINFORMATION);
}
