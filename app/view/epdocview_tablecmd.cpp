// The table commands on the cells of the caret's table: each gets the controller of a page-body
// text or of a frame's own table (a header's, a footer's, a canvas's), opens its own undo step,
// lets the controller edit and closes the step with a redraw.
// The dialogs run with the main frame as parent and only OK goes on.
#include "app/view/epdocview.h"

#include "app/dialogs/page/epdlgdelcells.h"
#include "app/dialogs/page/epdlgsplit.h"
#include "app/dialogs/page/epdlgtableprop.h"
#include "app/shell/epmainframe.h"
#include "document/core/esprop.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/tables/estable.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
// The undo steps of the commands.
constexpr int kUndoSplitCells = 551;
constexpr int kUndoCellColour = 560;
constexpr int kUndoEqualWidths = 562;
constexpr int kUndoEqualHeights = 563;
constexpr int kUndoDeleteCells = 566;
constexpr int kUndoDeleteTable = 567;
constexpr int kUndoTablePropsDialog = 568;
// The controller's delete options: 0 as the table decides, 5 whole rows, 6 whole columns; the
// query, and its answer that no choice is needed.
constexpr int kDeleteAsTableDecides = 0;
constexpr int kDeleteRows = 5;
constexpr int kDeleteColumns = 6;
constexpr int kDeleteQuery = -1;
constexpr int kDeleteNoChoice = 0x10000;
// The toolbar's cell colour, its default, and the colours that mean none.
constexpr eValID kValueCellColour = 10;
constexpr DWORD kDefaultCellColour = 0xFF01;
constexpr DWORD kFirstNoCellColour = 0x1000000;
constexpr DWORD kNoColourBits = 0xFF000000;
// The table's own properties in the controller's bag.
constexpr DWORD kTablePropKind = 256;

} // namespace

esTextUI* epDocView::GetTableCmdTarget(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX);
    // A frame's own table takes them too, and a data table in a text box.
    if (ui && !ui->CheckUIType(ES_TUI_BODY) && !OwnFrameTable(ui) && !TableCommandTarget()) ui = nullptr;
    if (!ui && cmdUI) cmdUI->Enable(FALSE);
    return ui;
}

void epDocView::RunTableEdit(int undo, int (*edit)(esTextUI* ui, int arg), int arg)
{
    esTextUI* ui = GetTableCmdTarget();
    if (!ui || !m_agent.OnBeginModify(undo)) return;
    edit(ui, arg);
    m_agent.OnEndModify(1, 0);
}

void epDocView::OnSplitCells()
{
    if (!GetTableCmdTarget()) return;
    epDlgSplit dialog(m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    const int packed = (dialog.GetColumns() << 16) | dialog.GetRows();
    RunTableEdit(kUndoSplitCells, [](esTextUI* ui, int counts) { return ui->SplitCells(counts >> 16, counts & 0xFFFF); },
                 packed);
}

void epDocView::OnEqualRowHeights()
{
    RunTableEdit(kUndoEqualHeights, [](esTextUI* ui, int rows) { return ui->EqualizeCellSize(rows); }, 1);
}

void epDocView::OnEqualColumnWidths()
{
    RunTableEdit(kUndoEqualWidths, [](esTextUI* ui, int rows) { return ui->EqualizeCellSize(rows); }, 0);
}

void epDocView::OnDeleteCells()
{
    esTextUI* ui = GetTableCmdTarget();
    if (!ui) return;
    const int answer = ui->DeleteCells(kDeleteQuery);
    if (answer < 0) return;
    int option = kDeleteAsTableDecides;
    if (answer != kDeleteNoChoice)
    {
        epDlgDelCells dialog(m_agent.GetMainFrame());
        dialog.SetDeleteMask(answer);
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
        option = dialog.GetChoice() + 1;
    }
    RunTableEdit(kUndoDeleteCells, [](esTextUI* ui, int mode) { return ui->DeleteCells(mode); }, option);
}

void epDocView::OnDeleteTableRows()
{
    RunTableEdit(kUndoDeleteCells, [](esTextUI* ui, int mode) { return ui->DeleteCells(mode); }, kDeleteRows);
}

void epDocView::OnDeleteTableColumns()
{
    RunTableEdit(kUndoDeleteCells, [](esTextUI* ui, int mode) { return ui->DeleteCells(mode); }, kDeleteColumns);
}

void epDocView::OnDeleteTable()
{
    RunTableEdit(kUndoDeleteTable, [](esTextUI* ui, int) { return ui->DeleteTable(); }, 0);
}

void epDocView::OnClearCells()
{
    RunTableEdit(
        kUndoDeleteTable,
        [](esTextUI* ui, int) {
            ui->ClearCells();
            return 1;
        },
        0);
}

void epDocView::OnCellBkColor()
{
    epMainFrame* frame = m_agent.GetMainFrame();
    xButtonValue* value = frame ? frame->GetButtonValue(kValueCellColour, kDefaultCellColour) : nullptr;
    if (!value) return;
    DWORD colour = value->GetValue();
    if (colour >= kFirstNoCellColour) colour |= kNoColourBits;
    RunTableEdit(
        kUndoCellColour,
        [](esTextUI* ui, int c) {
            ui->SetCellBkColor((DWORD)c);
            return 1;
        },
        (int)colour);
}

void epDocView::OnTableProperties()
{
    esTextUI* ui = GetTableCmdTarget();
    if (!ui || !ui->GetActiveTable()) return;
    esPropManager bag(m_agent.GetStyleSheet());
    ui->LoadProp(&bag, kTablePropKind);
    if (bag.IsEmpety()) return;
    epDlgTableProp dialog(&bag, m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    if (!m_agent.OnBeginModify(kUndoTablePropsDialog)) return;
    ui->SaveProp(&bag, kTablePropKind);
    m_agent.OnEndModify(1, 0);
}
