// The chemistry dialogs at the caret: the structure (34273), the electron formula (34277) and
// the mapping frame (34278) through the controller's chemistry insertion in one undo step
// (502); the electron transfer (34275) and the benzene ring without labels (34274) as formula
// codes through the agent, which opens its own step. Cancel or a refused diagram changes
// nothing.
#include "app/view/epdocview.h"

#include <algorithm>

#include "app/dialogs/function/epdlgben.h"
#include "app/dialogs/function/epdlgdzs.h"
#include "app/dialogs/function/epdlgdzzy.h"
#include "app/dialogs/function/epdlghxx.h"
#include "app/dialogs/function/epdlgmappg.h"
#include "app/shell/epmainframe.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"

namespace
{
constexpr int kUndoInsertChem = 502;
constexpr WORD kChemStructureKind = 0x1000;
constexpr WORD kChemBenzeneKind = 0x2000, kChemDotsKind = 0x5000, kChemMappingKind = 0x6000;
constexpr int kChemStructureId = 34273, kChemBenzeneId = 34274, kChemTransferId = 34275, kChemDotsId = 34277, kChemMappingId = 34278;
} // namespace

// The controller's chemistry insertion of the words in one step; a positive flag is the
// length of typed text before the caret that the diagram replaces.
int epDocView::AddChemByDialog(WORD kind, const WORD* data, WORD extra, int flag)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || !data || !m_agent.OnBeginModify(kUndoInsertChem)) return 0;
    const int from = flag > 0 ? std::max(ui->caret().Pos() - flag, 0) : -1;
    const int done = ui->AddChemObj(kind, data, extra, from);
    if (!m_agent.OnEndModify(1, 0)) return 0;
    m_agent.UpdateCaret(1, 0);
    return done;
}

int epDocView::InsertChemByDialog(int id, int flag)
{
    if (id == kChemStructureId) return InsertChemStructure(flag);
    if (id == kChemBenzeneId)
    {
        epDlgBen dialog(m_agent.GetMainFrame());
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
        // Without labelled bonds the ring is one private character of the formula insertion.
        if (!dialog.GetKind()) return m_agent.InsertFormula(dialog.GetCode(), flag);
        const WORD word = (WORD)dialog.GetCode();
        return AddChemByDialog(kChemBenzeneKind, &word, dialog.GetKind(), flag);
    }
    if (id == kChemTransferId)
    {
        epDlgDzzy dialog(m_agent.GetMainFrame());
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
        return m_agent.InsertFormula(dialog.GetCode(), flag);
    }
    if (id == kChemDotsId)
    {
        epDlgDzs dialog(m_agent.GetMainFrame());
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
        return AddChemByDialog(kChemDotsKind, dialog.GetData().data(), dialog.GetBaseLine(), flag);
    }
    if (id == kChemMappingId)
    {
        epDlgMappg dialog(m_agent.GetMainFrame());
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
        // A diagram of the first column alone has no words: the template reads none.
        static const WORD kNoWords = 0;
        const WORD* words = dialog.GetData().empty() ? &kNoWords : dialog.GetData().data();
        return AddChemByDialog(kChemMappingKind, words, dialog.GetCode(), flag);
    }
    return 0;
}

int epDocView::InsertChemStructure(int flag)
{
    epDlgHxx dialog(m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
    // The baseline row, relative to the structure's first row, rides in the request's low bits.
    return AddChemByDialog(kChemStructureKind, dialog.GetData().data(), dialog.GetBaseLine(), flag);
}
