// A cell within its table: the links of the table's list, the place in the grid and its undo,
// clones without content, and a chain of cells moving to another table.
#include <cstdlib>
#include "base/zarchive.h"
#include "document/animation/esrole.h"
#include "document/core/esundo.h"
#include "document/style/esfields.h"
#include "document/tables/esselitem.h"
#include "document/layout/escolumninfo.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/escaret.h"
#include "document/text/erange.h"
#include "document/text/estextsink.h"

esCell::esCell() : esCell(0, 0) {}

// Cell style 1, the sheet's solid frame.
esCell::esCell(WORD col, WORD row)
    : m_wCol0(col), m_wCol1((WORD)(col + 1)), m_wRow0(row), m_wRow1((WORD)(row + 1)), m_wStyle(1), m_pNext(nullptr)
{
    m_wType = ES_BOX_CELL;
}

esTable* esCell::GetOwnTable() const
{
    esObject* parent = GetParent();
    return parent && parent->isKindOf(esTable::ID()) ? static_cast<esTable*>(parent) : nullptr;
}

esDataTable* esCell::GetOwnDataTable() const
{
    esObject* parent = GetParent();
    return parent && parent->isKindOf(esDataTable::ID()) ? static_cast<esDataTable*>(parent) : nullptr;
}

esTopTable* esCell::GetOwnTopTable() const
{
    esObject* parent = GetParent();
    return parent && parent->isKindOf(esTopTable::ID()) ? static_cast<esTopTable*>(parent) : nullptr;
}

int esCell::GetNextObjID()
{
    return m_pNext ? m_pNext->GetID(0) : 0;
}

// The parent is cleared last because GetOwnTable finds the table through it, and the table's head
// pointer must move on while m_pNext still names the next cell. The cell is not destroyed; whoever
// detaches it has to keep or delete it.
void esCell::Detach()
{
    if (esTable* table = GetOwnTable())
        if (table->m_pFirstCell == this) table->m_pFirstCell = m_pNext;
    if (m_pBack) m_pBack->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pBack = m_pBack;
    m_pNext = nullptr;
    m_pBack = nullptr;
    SetParent(nullptr);
}

esObject* esCell::DeleteSlef(int, int keep)
{
    if (keep) return this;
    // A controller whose caret stands in this block (an undone block break or paste) moves to
    // a neighbouring block first, so it never holds a freed line.
    if (esTextSink* ui = GetTextSink())
    {
        if (HoldsObject(ui->GetCaretOwner()))
        {
            // The end of the previous cell is preferred to the start of the next. Both links are
            // read here because Detach below clears them.
            esTextLine* before = m_pBack ? m_pBack->GetLast() : nullptr;
            esTextLine* after = m_pNext ? m_pNext->GetFirst() : nullptr;
            if (before)
                ui->CancelSel(ePos(before, before->length(), ES_TRIM_NORMAL));
            else if (after)
                ui->CancelSel(ePos(after, 0, ES_TRIM_NORMAL));
        }
        if (HoldsObject(ui->GetCompositionLine())) ui->EndComposition();
    }
    // Taken off the list before it is destroyed, so neither the table nor a neighbour keeps a
    // pointer to it. No member may be used after the delete; the null result tells the caller that
    // the cell is gone.
    Detach();
    delete this;
    return nullptr;
}

esParaBox* esCell::next() const
{
    return m_pNext;
}

esParaBox* esCell::back() const
{
    return m_pBack;
}

esParaBox* esCell::nextEx() const
{
    return m_pNext;
}

esParaBox* esCell::backEx() const
{
    return m_pBack;
}

// Moves x and y from the table's origin to the cell's corner by adding to what they hold. A table
// without grid lines, or a cell outside a table, leaves them unchanged.
void esCell::OffXY(int& x, int& y) const
{
    const esTable* table = GetOwnTable();
    if (!table || table->m_colPos.empty() || table->m_rowPos.empty()) return;
    x += table->GetColPos(m_wCol0);
    y += table->GetRowPos(m_wRow0);
}

namespace
{
// Records a WORD member's old value under the code.
void RecordCellWord(esCell* cell, WORD code, WORD old)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo) return;
    WORD* data = static_cast<WORD*>(malloc(sizeof(WORD)));
    if (!data) return;
    *data = old;
    undo->Rec_Data(cell, code, data, sizeof(WORD));
}
} // namespace

void esCell::SetRow(int which, WORD value)
{
    if (which != 1 && which != 2) return;
    WORD& member = which == 1 ? m_wRow0 : m_wRow1;
    // An equal value returns before anything is recorded or marked, so it costs neither an undo
    // step nor a new layout. Whether the first row stays below the row end, and whether the cell
    // still fits its place in the table's list, is not checked here; the caller must see to both.
    if (member == value) return;
    RecordCellWord(this, which == 1 ? ES_UNDO_CELL_ROW0 : ES_UNDO_CELL_ROW1, member);
    member = value;
    SetModifiedFlags(0);
}

void esCell::SetCol(int which, WORD value)
{
    WORD& member = which == 1 ? m_wCol0 : m_wCol1;
    if (member == value) return;
    RecordCellWord(this, which == 1 ? ES_UNDO_CELL_COL0 : ES_UNDO_CELL_COL1, member);
    member = value;
    SetModifiedFlags(0);
}

esPara* esCell::AddParagraph(const esPara* model)
{
    auto* para = new esPara();
    if (model) para->CopyStylesFrom(model);
    Append(para);
    return para;
}

void esCell::AppendText(const eRange& range, esStyleExchanger* exchanger)
{
    esTextLine* start = range.GetLine1();
    esTextLine* end = range.GetLine2();
    if (!start || !start->isKindOf(esPara::ID())) return;
    // A range within one line needs both of its offsets in a single copy, so it is handled apart
    // from the loop.
    if (start == end)
    {
        auto* para = new esPara();
        Append(para);
        para->CopyFrom(start, range.GetStart(), range.GetEnd(), exchanger);
        return;
    }
    // Over three lines the copies run from the range's start to the first line's length, then the
    // whole second line, then the third up to the range's end. The loop stops after the end line,
    // or at the last line of the list if the end line does not follow.
    for (esTextLine* line = start; line; line = line->m_pNext)
    {
        auto* para = new esPara();
        Append(para);
        // -1: from the line's very start, its head included.
        para->CopyFrom(line, line == start ? range.GetStart() : -1, line == end ? range.GetEnd() : line->length(),
                       exchanger);
        if (line == end) break;
    }
}

void esCell::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    if (!sheet) return;
    sheet->m_cellSheet.CollectStyles(m_wStyle, 1);
    esLineBox::CollectStyles(sheet, flags);
}

void esCell::ColloctStyleForSel(esStyleSheet* sheet, const eRange* range)
{
    if (!sheet) return;
    esParaBox::ColloctStyleForSel(sheet, range);
    sheet->m_cellSheet.CollectStyles(m_wStyle, 1);
}

UINT esCell::RemoveSel(esStyleSheet* sheet, esSelItem* item, esCaret* caret)
{
    if (!item) return 0;
    eRange range;
    const UINT contain = item->GetSelRange(this, range);
    // One of these bits means that the selection starts or ends inside the cell, so only part of
    // its text goes. Other bits without them mean that the whole cell is selected, and 0 leaves
    // cell and caret untouched.
    if (contain & (ES_CONTAIN_START | ES_CONTAIN_END))
    {
        if (caret) *caret = range.pos1();
        DeleteSel(sheet, range, caret, 0);
    }
    else if (contain)
    {
        // The caret is emptied because the lines it could stand in are about to go; the caller has
        // to place it again once it has filled the cell.
        if (caret) *caret = ePos(nullptr, 0, ES_TRIM_NORMAL);
        Clear(1);
        // The caller fills the cell from scratch; Clear's record gives the lines back.
        RemoveAllItems();
    }
    return contain;
}

esCell* esCell::CloneBase(esStyleSheet* sheet) const
{
    esCell* clone = nullptr;
    // The type word decides the class: any type but ES_BOX_CELL is cast to esCellEx, so a new cell
    // class with its own type needs a branch here.
    if (m_wType == ES_BOX_CELL)
        clone = new esCell();
    else
    {
        auto* ex = new esCellEx();
        const auto* self = static_cast<const esCellEx*>(this);
        const esTable* table = GetOwnTable();
        // Several text columns belong to the page they were set up for.
        if (self->m_pColumnInfo && self->m_pColumnInfo->GetCount() == 1 && table && !table->IsTableMode())
            ex->m_pColumnInfo = self->m_pColumnInfo->Clone();
        clone = ex;
    }
    clone->m_wType = m_wType;
    clone->m_wFlags = m_wFlags;
    clone->m_wStyle = m_wStyle;
    clone->m_wReserved = m_wReserved;
    // The clone covers the same grid rectangle as this cell. If both are to stand in one table,
    // one of them must be given another place first.
    clone->m_wCol0 = m_wCol0;
    clone->m_wCol1 = m_wCol1;
    clone->m_wRow0 = m_wRow0;
    clone->m_wRow1 = m_wRow1;
    if (m_pRole && sheet)
    {
        // The sheet decides which role is used: the clone takes the entry at the returned index,
        // not the pointer passed in, and becomes that entry's parent. With a negative index the
        // clone has no role.
        esRole* role = m_pRole->Clone();
        const int index = sheet->m_roleSheet.GetIndex(role);
        if (index >= 0)
        {
            clone->m_pRole = sheet->m_roleSheet[index];
            clone->m_pRole->m_wIndex = (WORD)index;
            clone->m_pRole->SetParent(clone);
        }
    }
    return clone;
}

// Only the link at the cut and the one at the target's end change; the cells behind this one
// follow by their own links. Moving C out of A, B, C, D to a table holding X leaves A, B and gives
// X, C, D. Columns and rows stay as they were, so the caller has to fit them to the target's grid.
void esCell::MoveAfterItemsTo(esTable* target, esUndo* undo)
{
    esTable* source = GetOwnTable();
    if (!target || target == source) return;
    if (undo && source)
    {
        // The record is kept under this cell, the head of the chain, and names the table it
        // leaves, so it must be made while source is still the parent.
        DWORD* id = static_cast<DWORD*>(malloc(sizeof(DWORD)));
        if (id)
        {
            *id = (DWORD)source->GetID(0);
            undo->Rec_Data(this, ES_UNDO_CELL_CHAIN, id, sizeof(DWORD));
        }
    }
    // Cut the chain off the source...
    if (m_pBack)
        m_pBack->m_pNext = nullptr;
    else if (source)
        source->m_pFirstCell = nullptr;
    // ...and hang it after the target's last cell.
    esCell* last = target->GetLastCell();
    m_pBack = last;
    if (last)
        last->m_pNext = this;
    else
        target->m_pFirstCell = this;
    // A chain that had no table counts as coming from another main table, so its cells have their
    // graphics' owner checked too.
    const bool otherMain = !source || source->GetMainTable(0) != target->GetMainTable(0);
    for (esCell* cell = this; cell; cell = cell->m_pNext)
    {
        cell->SetParent(target);
        if (otherMain) cell->CheckGraphisOwner();
        cell->SetModifiedFlags(0);
    }
    target->SetModifiedFlags(0);
    if (source) source->SetModifiedFlags(0);
}

// Each record is swapped with the present state, so the same block serves undo and then redo. A
// block that is missing or too short is returned unused.
void* esCell::Undata(WORD& code, void* data, int& size)
{
    if (code == ES_UNDO_CELL_CHAIN)
    {
        if (!data || size < (int)sizeof(DWORD)) return data;
        esUndo* undo = esObject::GetUndo();
        esObject* other = undo ? undo->GetAt((int)*static_cast<DWORD*>(data)) : nullptr;
        // Read before the move, after which the parent is the other table. For a chain moved from
        // table 7 to table 9 the record holds 7; undo writes 9 into it and moves the chain back to
        // 7, and redo does the reverse.
        esTable* own = GetOwnTable();
        // A table the history no longer holds cannot take the chain back.
        if (!other || !other->isKindOf(esTable::ID()) || !own) return data;
        *static_cast<DWORD*>(data) = (DWORD)own->GetID(0);
        // No history is passed, since the swapped record already covers the way back. Appending
        // restores the old order because the chain was cut from the end of that table's list.
        MoveAfterItemsTo(static_cast<esTable*>(other), nullptr);
        return data;
    }
    WORD* member = code == ES_UNDO_CELL_COL0   ? &m_wCol0
                   : code == ES_UNDO_CELL_COL1 ? &m_wCol1
                   : code == ES_UNDO_CELL_ROW0 ? &m_wRow0
                   : code == ES_UNDO_CELL_ROW1 ? &m_wRow1
                                               : nullptr;
    // Codes that are not one of the four place words go on to the paragraph box.
    if (!member) return esParaBox::Undata(code, data, size);
    if (!data || size < (int)sizeof(WORD)) return data;
    // With a first row changed from 2 to 5 the record holds 2; the swap puts 2 back in the cell
    // and leaves 5 for redo.
    WORD* value = static_cast<WORD*>(data);
    const WORD stored = *value;
    *value = *member;
    *member = stored;
    SetModifiedFlags(0);
    return data;
}

void esCell::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Of the cell's own codes only the style is swapped through the archives; the place words and
    // the chain are handled in Undata.
    if (code != ES_UNDO_CELL_STYLE)
    {
        esParaBox::Undo(code, out, in);
        return;
    }
    esSwapFieldValue(code, out, in, m_wStyle);
    SetModifiedFlags(0);
}
