// Blocks of a page table: the rows of a stream page's body, one cell of running text each, with
// a break line between them. A block break splits a block at the caret into two.
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/text/escaret.h"

void esTopTable::AppendCell(esCellEx* cell)
{
    esCell* last = GetLastCell();
    const WORD rows = m_wRows;
    InsertRowSaves(rows, 1, nullptr);
    SetRowHeight(rows, 0);
    if (!cell)
    {
        cell = new esCellEx();
        cell->Append(new esPara());
    }
    cell->m_wCol0 = 0;
    cell->m_wCol1 = m_wCols ? m_wCols : 1;
    cell->m_wRow0 = rows;
    cell->m_wRow1 = (WORD)(rows + 1);
    cell->m_wStyle = last ? last->m_wStyle : 0;
    Insert(cell, last, 1);
    if (!m_wCols) m_wCols = 1;
    ResetGUArray(0);
    SetModifiedFlags(0);
}

esCellEx* esTopTable::DetachLastCell()
{
    esCell* last = GetLastCell();
    if (!last || last == m_pFirstCell || !last->isKindOf(esCellEx::ID())) return nullptr;
    SetPtr(last, nullptr);
    last->Detach();
    last->m_pNext = nullptr;
    last->m_pBack = nullptr;
    ReplaceSizes(1, last->m_wRow0, 0, {});
    ResetGUArray(0);
    SetModifiedFlags(0);
    return static_cast<esCellEx*>(last);
}

esCell* esTopTable::SplitRow(esCaret* caret)
{
    esTextLine* line = caret ? caret->Owner() : nullptr;
    esObject* child = line ? line->GetChildAt(this) : nullptr;
    if (!child || !child->isKindOf(esCell::ID())) return nullptr;
    auto* cell = static_cast<esCell*>(child);
    if (cell->m_wCol0 != 0 && cell->m_wCol1 != m_wCols) return nullptr;
    esObject* top = line->GetChildAt(cell);
    if (!top || !top->isKindOf(esPara::ID())) return nullptr;
    auto* para = static_cast<esPara*>(top);
    esUndo* undo = esObject::GetUndo();
    const int index = para == line ? caret->Pos() : para->length() + 1;

    // The rows below move down; the new row takes the block's former height.
    const WORD rowEnd = cell->m_wRow1;
    OffsetRows(rowEnd, 1, undo);
    InsertRowSaves(cell->m_wRow0, 1, undo);
    esCell* made = cell->CloneBase(m_pSheet);
    made->m_wRow0 = rowEnd;
    made->m_wRow1 = (WORD)(rowEnd + 1);
    Insert(made, cell, 1);
    ResetGUArray(0);
    made->SetUnAddInfo();
    // The break line's style goes with the new block.
    if (cell->m_wStyle)
    {
        if (undo) undo->Rec_UShort(cell, ES_UNDO_CELL_STYLE, cell->m_wStyle);
        cell->m_wStyle = 0;
    }

    esTextLine* start = nullptr;
    if (index > 0 || para == cell->GetFirst())
    {
        if (!para->m_pNext || index < para->length())
            start = para->BreakAt(index < para->length() ? index : para->length(), 0, undo);
        else
            start = para->m_pNext;
    }
    else
        start = para;
    if (start && start->isKindOf(esPara::ID())) static_cast<esPara*>(start)->MoveAfterItemsTo(made, undo);
    // The new block is never left without text.
    if (!made->GetFirst())
    {
        esPara* empty = made->AddParagraph(para);
        if (undo) empty->SetUnAddInfo();
    }
    *caret = ePos(made->GetFirst(), 0, ES_TRIM_BEFORE);
    RecordMarker(ES_UNDO_TABLE_FREEGRID);
    SetModifiedFlags(0);
    return made;
}
