// Correcting the formulas of the selected lines (2162). The correction records no undo step, so
// it is offered only while the document has nothing to undo or redo: what it changes is then the
// document as opened or saved, never a step the user could expect to take back.
#include "app/view/epdocview.h"

#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"

void epDocView::OnCorrectFormulas()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    esPageList* pages = m_agent.GetPageList();
    esDocument* doc = m_agent.GetDocument();
    if (!ui || !pages || !doc || !pages->IsNoUndata()) return;
    {
        CWaitCursor wait;
        ui->CorrectionFormulas();
        // Without an undo step nothing else records the change: the document is marked changed
        // so that Save is offered and closing asks, and the corrected text is not lost.
        doc->NotifyDocumentChange(0);
        pages->RecalcLayoutPages();
    }
    Refresh();
}

void epDocView::OnUpdateCorrectFormulas(CCmdUI* cmdUI)
{
    esTextUI* ui = GetTextTarget(ES_TUI_ANY, cmdUI);
    if (!ui) return;
    esPageList* pages = m_agent.GetPageList();
    const int state = ui->GetSelState();
    cmdUI->Enable(pages && pages->IsNoUndata() && state != ES_SS_CARET && state != ES_SS_MULTI);
}
