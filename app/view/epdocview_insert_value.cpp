// The value of the arithmetic before the caret (or selected) typed after it as one undo step; a
// failure with a reason shows the reason and changes nothing.
#include "app/view/epdocview.h"
#include "document/doc/esbasedoc.h"

#include "app/shell/services/epgcmdui.h"
#include "document/core/eshelper.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"

namespace
{
constexpr int kUndoInsertValue = 506;
// The controller's rule: the selection can be calculated.
constexpr int kCalculableCode = 29;
} // namespace

void epDocView::OnInsertValue()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    zwstr result;
    if (!ui->GetExpressionResult(result))
    {
        if (!result.IsEmpty()) esMsgBox(result, MB_ICONERROR);
        return;
    }
    if (!m_agent.OnBeginModify(kUndoInsertValue)) return;
    // The value follows the expression, never replaces a selected one.
    ui->GetSelector()->CancelSel(nullptr, 0, ES_TRIM_NORMAL);
    ui->InsertText(result.GetString(), (UINT)result.GetLength(), 0);
    ui->EndCharEx(nullptr);
    m_agent.OnEndModify(1, 0);
}

void epDocView::OnUpdateInsertValue(CCmdUI* cmdUI)
{
    esTextUI* ui = GetTextTarget(ES_TUI_ANY, cmdUI);
    if (!ui) return;
    epGCmdUI adapter(cmdUI);
    ui->UpdateCommandUI(&adapter, kCalculableCode);
}
