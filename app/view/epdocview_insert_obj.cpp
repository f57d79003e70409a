// A function name (34316), a written-out calculation (34501) and a matrix (33884-33886) from their
// dialogs at the caret, each one
// undo step (502); Cancel opens no step.
#include "app/view/epdocview.h"

#include <algorithm>

#include "app/dialogs/function/epdlgformula.h"
#include "app/dialogs/function/epdlgfunction.h"
#include "app/dialogs/function/epdlgmatrixex.h"
#include "app/shell/epmainframe.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"

namespace
{
constexpr int kUndoInsertObject = 502;
constexpr UINT kMatrixFirst = 33884, kMatrixLast = 33886;
constexpr UINT kChemFirstDialog = 34273, kChemLastDialog = 34278;
} // namespace

void epDocView::OnInsertFunction()
{
    if (!m_agent.GetTUI(ES_TUI_ANY)) return;
    epDlgFunction dialog(m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK || dialog.GetName().IsEmpty()) return;
    // The dialog may have moved the focus: the controller is asked again.
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || !m_agent.OnBeginModify(kUndoInsertObject)) return;
    ui->AddFunction(dialog.GetName().GetString(), dialog.GetZoom(), dialog.GetFlags());
    if (m_agent.OnEndModify(1, 0)) m_agent.UpdateCaret(1, 0);
}

void epDocView::OnInsertArithmetic()
{
    if (!m_agent.GetTUI(ES_TUI_ANY)) return;
    epDlgFormula dialog(m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || !m_agent.OnBeginModify(kUndoInsertObject)) return;
    ui->InsertVerticalFormula(&dialog.GetOperands(), dialog.GetOperator(), dialog.GetOptions());
    if (m_agent.OnEndModify(1, 0)) m_agent.UpdateCaret(1, 0);
}

int epDocView::InsertStructureByDialog(int id, int flag)
{
    if (!m_agent.GetTUI(ES_TUI_ANY)) return 0;
    if ((UINT)id >= kChemFirstDialog && (UINT)id <= kChemLastDialog) return InsertChemByDialog(id, flag);
    if ((UINT)id < kMatrixFirst || (UINT)id > kMatrixLast) return 0;
    epDlgMatrixEx dialog(id - (int)kMatrixFirst, m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || !m_agent.OnBeginModify(kUndoInsertObject)) return 0;
    // As the agent's formula inserts: a positive flag is the length of typed text before the caret.
    const int from = flag > 0 ? std::max(ui->caret().Pos() - flag, 0) : -1;
    const int done = ui->AddMatrix(dialog.GetMatrixCode(), dialog.m_byTypes, dialog.m_byColLines,
                                   dialog.m_byRowLines, from);
    if (!m_agent.OnEndModify(1, 0)) return 0;
    m_agent.UpdateCaret(1, 0);
    return done;
}
