// The chemical structure (34273) from its dialog at the caret, one undo step (502); Cancel or a
// refused diagram changes nothing.
#include "app/view/epdocview.h"

#include <algorithm>

#include "app/dialogs/function/epdlghxx.h"
#include "app/shell/epmainframe.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"

namespace
{
constexpr int kUndoInsertChem = 502;
constexpr WORD kChemStructureKind = 0x1000;
} // namespace

int epDocView::InsertChemStructure(int flag)
{
    epDlgHxx dialog(m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || !m_agent.OnBeginModify(kUndoInsertChem)) return 0;
    const int from = flag > 0 ? std::max(ui->caret().Pos() - flag, 0) : -1;
    const std::vector<WORD> data = dialog.GetData();
    const int done = ui->AddChemObj(kChemStructureKind, data.data(), dialog.GetCount(), from);
    if (!m_agent.OnEndModify(1, 0)) return 0;
    m_agent.UpdateCaret(1, 0);
    return done;
}
