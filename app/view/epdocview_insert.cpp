// A number or a date from its dialog inserted at the caret as one undo step; an empty text
// inserts nothing and opens no step.
#include "app/view/epdocview.h"

#include <ctime>
#include <vector>

#include "app/dialogs/text/epdlginsert.h"
#include "app/shell/epdateformatter.h"
#include "app/shell/epmainframe.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"

namespace
{
// The undo steps of a number and of a date.
constexpr int kUndoInsertNumber = 506;
constexpr int kUndoInsertDate = 507;
// The date forms the dialog offers, in the formatter's codes.
constexpr const WCHAR* kDateForms[] = {u"n-u-r",       u"n/y/r",  u"n年y月r日", u"N年Y月R日",
                                       u"n年y月r日 W", u"E r, n", u"w, E r, n"};
} // namespace

std::vector<zwstr> epDocView::DateForms(INT64 time)
{
    epDateFormatter formatter;
    std::vector<zwstr> forms;
    for (const WCHAR* pattern : kDateForms)
        forms.push_back(formatter.FormatTime(time, pattern, FALSE));
    return forms;
}

void epDocView::InsertTextAsStep(const zwstr& text, int command)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || text.IsEmpty() || !m_agent.OnBeginModify(command)) return;
    // A copy: the controller may keep what it is given while the dialog's text goes away.
    const zwstr copy(text.GetString(), text.GetLength());
    ui->InsertText(copy.GetString(), (UINT)copy.GetLength(), 0);
    esUpdateRect rect(m_agent.GetActiveGPage(), m_agent.GetZoom());
    ui->EndCharEx(&rect);
    const int result = m_agent.OnEndModify(0, 0);
    m_agent.Update(&rect, result);
}

void epDocView::OnInsertNumber()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    epDlgInNumber dialog(ui->GetSngleSelString(), m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    InsertTextAsStep(dialog.GetText(), kUndoInsertNumber);
}

void epDocView::OnInsertDate()
{
    if (!m_agent.GetTUI(ES_TUI_ANY)) return;
    epDlgInDate dialog(DateForms((INT64)::time(nullptr)), m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    InsertTextAsStep(dialog.GetText(), kUndoInsertDate);
}
