// The phrase dictionaries from the view: the selected text (a text selection or a table's
// cells) or the selected shapes added as an entry through the add dialog (34773), and the
// dictionary manager (34386). Neither changes the document.
#include "app/view/epdocview.h"

#include <afxcmdui.h>
#include <winmem.h>

#include "app/find/dict/epdlgdictmanager.h"
#include "app/find/epdlgdictionary.h"
#include "app/shell/epmainframe.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"

namespace
{
// The text selection a dictionary entry is taken from: a selection state of 1 with a table's
// cells selected or a selection on one line.
bool SelectionMakesEntry(esTextUI* ui)
{
    return ui && ui->GetSelState() == ES_SS_TEXT &&
           (ui->IsTableSelectMode() || (ui->GetSelFlags() & ES_SELS_ONELINE));
}
} // namespace

void epDocView::OnAddToDict()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    void* data = nullptr;
    zwstr text;
    if (SelectionMakesEntry(ui))
    {
        data = ui->GetSelData();
        text = ui->GetSngleSelString();
    }
    else if (esCanvas* canvas = m_agent.GetActiveCanvas(); canvas && canvas->GetFirstChild())
    {
        data = canvas->GetCurrentData(m_agent.GetStyleSheet());
    }
    if (!data) return;
    m_agent.EndComposition(TRUE);
    {
        epDlgAddTextToDict dialog(static_cast<HGLOBAL>(data), text, m_agent.GetMainFrame());
        m_agent.DoModal(&dialog, FALSE);
    }
    ::GlobalFree(static_cast<HGLOBAL>(data));
}

void epDocView::OnUpdateAddToDict(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui)
    {
        esCanvas* canvas = m_agent.GetActiveCanvas();
        cmdUI->Enable(canvas && canvas->GetFirstChild());
        return;
    }
    cmdUI->Enable(SelectionMakesEntry(ui));
}

void epDocView::OnDictManager()
{
    m_agent.EndComposition(TRUE);
    epDlgDictManager dialog(m_agent.GetMainFrame());
    m_agent.DoModal(&dialog, FALSE);
}
