// The table tab's insertion, line, alignment, colour and width commands, and the update rules
// the table commands share. Each command is one undo step on the active table of the text.
#include "app/view/epdocview.h"
#include "document/doc/esbasedoc.h"

#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epgcmdui.h"
#include "document/core/esprop.h"
#include "document/doc/esdocument.h"
#include "document/doc/esheader.h"
#include "document/edit/estextui.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/text/estextsink.h"

namespace
{
constexpr UINT kTableTextMask = ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX;
constexpr UINT kCellTextMask = ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX | ES_TUI_NOTES;
constexpr int kUndoInsertRC = 564;
constexpr int kUndoTableLines = 561;
constexpr int kUndoCellAlignment = 644;
constexpr int kUndoTableProps = 633;
constexpr int kUndoTightenRows = 649;
// The toolbar values and their defaults.
constexpr DWORD kValueTableColour = 11, kValueLineColour = 12, kValueLineStyle = 13, kValueLineWidth = 14;
constexpr DWORD kDefaultLineColour = 0xFF01;
// The table property group, its items and the family that reads them.
constexpr WORD kGroupTable = 0x5700;
constexpr WORD kItemAutoWidth = 0x570A, kItemPlacement = 0x5710, kItemWrapping = 0x5711, kItemColour = 0x5713;
constexpr DWORD kFamilyTable = 256;
// Colours from here on are no colour: the table takes them with the top byte set.
constexpr DWORD kFirstNoColour = 0x1000000;
// The break-line commands that the table rule also decides.
constexpr UINT kBreakLinesFirst = 33242, kBreakLineWidth = 33244, kBreakLineColour = 33246;
constexpr int kToolDrawTable = 637, kToolEraser = 636;
// The selection flags of a selection over the page body's blocks.
constexpr DWORD kSelBlockFlags = 0xE000;

// The table line commands' edge masks, from 34200 on.
constexpr DWORD kLineMasks[] = {63, 48, 32, 16, 2, 8, 4, 1, 15, 53, 37, 26, 5, 10, 256, 512, 63};
// The cell alignment commands' codes, from 33254 on.
constexpr int kAlignCodes[] = {1, 2, 3, 17, 18, 19, 33, 34, 35};

int ControllerRule(esTextUI* ui, CCmdUI* cmdUI, UINT code)
{
    epGCmdUI element(cmdUI);
    return ui->UpdateCommandUI(&element, code);
}

// The table rule's table-mode answers: the controller code, 0 for plainly enabled.
UINT TableModeCode(UINT id)
{
    switch (id)
    {
    case epcmd::kSplitCells:
        return 3;
    case epcmd::kInsertLeft:
    case epcmd::kInsertRight:
        return 27;
    case epcmd::kInsertAbove:
    case epcmd::kInsertBelow:
        return 26;
    case epcmd::kDeleteCells:
    case epcmd::kDeleteColumns:
    case epcmd::kDeleteRows:
        return 10;
    case epcmd::kClearCells:
        return 11;
    case epcmd::kDrawTable:
    case epcmd::kEraser:
        return 23;
    case EP_ID_EQUAL_ROW_HEIGHTS:
    case EP_ID_EQUAL_COLUMN_WIDTHS:
        return 9;
    case epcmd::kDeleteTableParts:
        return 12;
    default:
        return 0;
    }
}
} // namespace

DWORD epDocView::TableLineMask(UINT id)
{
    if (id < EP_ID_TABLE_LINES_FIRST || id > epcmd::kNoBorders) return 0;
    return kLineMasks[id - EP_ID_TABLE_LINES_FIRST];
}

int epDocView::CellAlignmentCode(UINT id)
{
    if (id < EP_ID_CELL_ALIGN_FIRST || id > EP_ID_CELL_ALIGN_LAST) return -1;
    return kAlignCodes[id - EP_ID_CELL_ALIGN_FIRST];
}

int epDocView::OwnFrameTable(esTextUI* ui)
{
    if (!ui || ui->GetOwnerType() != ES_UI_FRAMETABLE) return 0;
    // The frame's own table (a header's, a footer's or a canvas's), not a table inside its cells.
    esTable* table = ui->GetActiveTable();
    esObject* parent = table && table == ui->GetFT() ? table->GetParent() : nullptr;
    return parent && table->IsTableMode() ? 1 : 0;
}

esTextUI* epDocView::TableCommandTarget(int inFrames)
{
    esTextUI* ui = m_agent.GetTUI(kTableTextMask);
    if (!ui) return nullptr;
    const WORD owner = ui->GetOwnerType();
    esTable* table = ui->GetActiveTable();
    if (owner == ES_UI_FRAMETABLE) return inFrames && OwnFrameTable(ui) ? ui : nullptr;
    // A text box's tables are data tables standing in its paragraphs, as the body's are.
    if (!table || !(table->isKindOf(esTopTable::ID()) || table->isKindOf(esDataTable::ID()))) return nullptr;
    return ui;
}

// ---------------------------------------------------------------- update rules

void epDocView::OnUpdateTableRule(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    const UINT id = cmdUI->m_nID;
    esTextUI* ui = m_agent.GetTUI(kTableTextMask);
    if (!ui)
    {
        cmdUI->Enable(id == epcmd::kDrawTable);
        return;
    }
    if (id == epcmd::kMergeCells)
    {
        ControllerRule(ui, cmdUI, 2);
        return;
    }
    // A frame's table takes every table command but the drawing tools, whose strokes go
    // through the page body.
    const int inFrames = id != epcmd::kDrawTable && id != epcmd::kEraser;
    if (!TableCommandTarget(inFrames))
    {
        cmdUI->Enable(FALSE);
        return;
    }
    esTable* table = ui->GetActiveTable();
    if (table->IsTableMode())
    {
        const UINT code = TableModeCode(id);
        if (code)
            ControllerRule(ui, cmdUI, code);
        else
            cmdUI->Enable(TRUE);
        if (id == epcmd::kDrawTable || id == epcmd::kEraser)
            cmdUI->SetCheck(m_agent.GetActiveTool() ==
                            (id == epcmd::kDrawTable ? kToolDrawTable : kToolEraser));
        return;
    }
    // The page body out of table mode: a flowing text of blocks.
    if (id == kBreakLinesFirst)
        cmdUI->Enable(TRUE);
    else if (id == epcmd::kInsertAbove || id == epcmd::kInsertBelow)
        ControllerRule(ui, cmdUI, 26);
    else if (id == epcmd::kTightenRows)
        ControllerRule(ui, cmdUI, 32);
    else if (id >= kBreakLineWidth && id <= kBreakLineColour)
        cmdUI->Enable((ui->GetSelFlags() & kSelBlockFlags) != 0);
    else
        cmdUI->Enable(FALSE);
}

void epDocView::OnUpdateCellAlignment(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esTextUI* ui = m_agent.GetTUI(kCellTextMask);
    const WORD owner = ui ? ui->GetOwnerType() : 0;
    if (!ui || (owner == ES_UI_FRAMETABLE && !OwnFrameTable(ui)))
    {
        cmdUI->Enable(FALSE);
        return;
    }
    const int alignment = ui->GetCellAlignment();
    cmdUI->Enable(alignment >= 0);
    cmdUI->SetCheck(alignment == CellAlignmentCode(cmdUI->m_nID));
}

void epDocView::OnUpdateTableWidth(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esTextUI* ui = TableCommandTarget();
    esTable* table = ui ? ui->GetActiveTable() : nullptr;
    if (!table || table->type() != ES_TYPE_DATA_TABLE || !table->isKindOf(esDataTable::ID()))
    {
        cmdUI->Enable(FALSE);
        return;
    }
    cmdUI->Enable(TRUE);
    if (cmdUI->m_nID == epcmd::kAutomaticWidth)
        cmdUI->SetCheck(static_cast<esDataTable*>(table)->IsAutoWidthMode());
}

// ---------------------------------------------------------------- commands

void epDocView::OnInsertTableRC(UINT id)
{
    esTextUI* ui = TableCommandTarget(1);
    if (!ui) return;
    epViewModify step(&m_agent, kUndoInsertRC);
    if (!step) return;
    const int columns = id <= epcmd::kInsertRight ? 1 : 0;
    const int after = (id - epcmd::kInsertLeft) % 2;
    ui->InsertTableRC(columns, after, 0);
    step.End(1, 0);
    m_agent.UpdateCaret(1, 0);
}

void epDocView::OnTableLines(UINT id)
{
    epMainFrame* frame = m_agent.GetMainFrame();
    if (!frame) return;
    BYTE style = 0, width = 0;
    DWORD colour = 0;
    // The last command takes every line away, whatever the bar shows.
    if (id != epcmd::kNoBorders)
    {
        style = (BYTE)frame->GetValue(kValueLineStyle, 1);
        width = (BYTE)frame->GetValue(kValueLineWidth, 1);
        colour = frame->GetValue(kValueLineColour, kDefaultLineColour);
    }
    esTextUI* ui = TableCommandTarget(1);
    if (!ui) return;
    epViewModify step(&m_agent, kUndoTableLines);
    if (!step) return;
    ui->SetTableLineStyle(TableLineMask(id), style, width, colour);
    step.End(1, 0);
}

void epDocView::OnCellAlignment(UINT id)
{
    esTextUI* ui = TableCommandTarget();
    if (!ui) return;
    epViewModify step(&m_agent, kUndoCellAlignment);
    if (!step) return;
    ui->SetCellAlignment(CellAlignmentCode(id));
    if (!step.End(0, 0)) return;
    ui->UpdateSelInfo(1, 1);
    // Every view of the document shows the cells' new places.
    if (esDocument* doc = m_agent.GetDocument()) doc->UpdateAllViews();
    m_agent.UpdateCaret(1, 0);
}

void epDocView::OnTableColour()
{
    epMainFrame* frame = m_agent.GetMainFrame();
    esTextUI* ui = TableCommandTarget();
    if (!frame || !ui) return;
    DWORD colour = frame->GetValue(kValueTableColour, 0);
    if (colour >= kFirstNoColour) colour |= 0xFF000000;
    esTable* table = ui->GetActiveTable();
    epViewModify step(&m_agent, kUndoTableProps);
    if (!step) return;
    esPropManager bag(m_agent.GetStyleSheet());
    bag.GetPropGroup(kGroupTable, nullptr)->UpdateItem(kItemColour, colour, 1);
    table->SaveProp(&bag, kFamilyTable);
    step.End(1, 0);
}

void epDocView::OnTableWidth(UINT id)
{
    if (m_agent.IsProjectMode()) return;
    esTextUI* ui = TableCommandTarget();
    esTable* active = ui ? ui->GetActiveTable() : nullptr;
    if (!active || !active->isKindOf(esDataTable::ID())) return;
    auto* table = static_cast<esDataTable*>(active);
    epViewModify step(&m_agent, kUndoTableProps);
    if (!step) return;
    esPropManager bag(m_agent.GetStyleSheet());
    esPropGroup* group = bag.GetPropGroup(kGroupTable, nullptr);
    if (id == epcmd::kAutomaticWidth)
        group->UpdateItem(kItemAutoWidth, (DWORD)(table->IsAutoWidthMode() ? 0 : 1), 1);
    else
    {
        // 34321-34324 inline, 34325-34328 wrapping; left, centre, right, then none.
        const UINT index = id - EP_ID_TABLE_PLACE_FIRST;
        group->UpdateItem(kItemWrapping, (DWORD)(index / 4), 1);
        group->UpdateItem(kItemPlacement, (DWORD)((index + 1) % 4), 1);
    }
    table->SaveProp(&bag, kFamilyTable);
    step.End(1, 0);
}

void epDocView::OnTightenRows()
{
    esTextUI* ui = TableCommandTarget();
    if (!ui) return;
    epViewModify step(&m_agent, kUndoTightenRows);
    if (!step) return;
    ui->TightenTableHeight();
    step.End(1, 0);
}
