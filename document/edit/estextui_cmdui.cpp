// The command states of text commands: the views map their command ids to condition codes and
// ask the controller, which reads its selection, caret and active table once per question.
#include "document/edit/estextui.h"

#include "document/para/espara.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"
#include "graphics/render/gdc.h"

namespace
{
// Cell selections whose nibble 0xF000 of the selection flags is 0x4000: a block of cells.
const DWORD kCellBlockMask = 0xF000;
const DWORD kCellBlock = 0x4000;
// Tables stop growing at these.
const int kMaxTableRows = 0x7FFF;
const int kMaxTableCols = 63;
const DWORD kSectionBreakQuery = 0x10;

// The check state of the indent commands: only a paragraph with a first-line value (its indent
// style's special length) is indented one way or the other; hanging tells which.
int IndentCheck(const esPara* para, esStyleSheet* sheet, int wantHanging)
{
    const esParaStyle* style = para->GetStyle(sheet);
    if (!style || !sheet) return 0;
    const esIndentStyle* indent = sheet->m_indentSheet[style->m_wIndent];
    if (!indent || indent->m_nSpecial == 0) return 0;
    return (style->IsHanging() ? 1 : 0) == wantHanging ? 1 : 0;
}
} // namespace

int esTextUI::UpdateCommandUI(eg_gui::GCmdUI* cmdUI, UINT code)
{
    const int state = GetSelState();
    const DWORD flags = GetSelFlags();
    esTextLine* line = caret().Owner();
    int enabled = 0;
    int check = 0;
    switch (code)
    {
    case 1:
    case 24:
    case 25:
        enabled = state != ES_SS_CARET;
        break;
    case 2:
        enabled = state == ES_SS_CELL && (flags & kCellBlockMask) == kCellBlock;
        break;
    case 3:
        enabled = state == ES_SS_CELL || m_selector.GetActiveBox(esCell::ID()) != nullptr;
        break;
    case 6:
        if (line)
        {
            const int mode = line->GetOffsetMode(m_pSheet);
            enabled = mode >= 0;
            if (enabled) check = mode;
        }
        break;
    case 7:
    case 8:
        if (esPara* para = caret().InParaLine())
        {
            enabled = 1;
            check = IndentCheck(para, m_pSheet, code == 8);
        }
        break;
    case 9:
    case 11:
    case 32:
        enabled = state == ES_SS_CELL || IsTableSelectMode() != nullptr;
        break;
    case 10:
        enabled = !IsTableSelectMode() && (state == ES_SS_CELL || state == ES_SS_CARET) && GetActiveTable();
        break;
    case 12:
    {
        esTable* table = GetActiveTable();
        enabled = table && table->isOf(esDataTable::ID());
        break;
    }
    case 13:
        enabled = m_selector.GetActiveBox(esCellEx::ID()) != nullptr;
        break;
    case 14:
    case 15:
    case 16:
        enabled = !IsTableSelectMode() && (state == ES_SS_CARET || state == ES_SS_TEXT) && caret().InParaLine();
        break;
    case 17:
        enabled = state == ES_SS_TEXT || (!IsTableSelectMode() && state == ES_SS_CARET);
        break;
    case 19:
    case 20:
    {
        esLineBox* box = m_selector.GetActiveBox(nullptr);
        enabled = box && box->isOf(esCellEx::ID());
        break;
    }
    case 22:
        enabled = InsertSectionBreak(kSectionBreakQuery, 0) != nullptr;
        break;
    case 23:
        enabled = state == ES_SS_CARET;
        break;
    case 26:
    {
        esTable* table = GetActiveTable();
        enabled = table && table->GetRowCount() < kMaxTableRows;
        break;
    }
    case 27:
    {
        esTable* table = GetActiveTable();
        enabled = table && table->IsTableMode() && table->GetColCount() < kMaxTableCols;
        break;
    }
    case 29:
        enabled = m_selector.CheckCalcble();
        break;
    case 31:
        enabled = IsParaMode();
        break;
    default:
        // 0, 4, 5, 18, 21, 28, 30 and every code above 32 are never possible.
        break;
    }
    enabled = enabled ? 1 : 0;
    if (cmdUI)
    {
        cmdUI->Enable(enabled);
        cmdUI->SetCheck(check);
    }
    return enabled;
}
