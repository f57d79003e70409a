// Section breaks of a page table: the text from the caret on, and the blocks below it, go to a
// new text page after this one. Every structural change is recorded in the open history after
// the new page's addition, so that undo takes the text back first and the page last.
#include <algorithm>
#include <vector>
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/text/escaret.h"

namespace
{
// The split-off text a new section's cell starts with; null when none can be split off.
esTextLine* SectionStartLine(esCell* cell, esTextLine* line, int index, esUndo* undo)
{
    // The caret's own paragraph in the cell (the caret may stand deeper, in an object of it).
    esObject* top = line->GetChildAt(cell);
    if (!top || !top->isKindOf(esTextLine::ID())) return nullptr;
    auto* para = static_cast<esTextLine*>(top);
    // Deeper than the cell's own paragraphs: the split falls behind that paragraph.
    if (para != line) index = para->length() + 1;
    if (index <= 0)
    {
        // The cell keeps one paragraph.
        if (para == cell->GetFirst() && !para->BreakAtFirst(0x4000, undo)) return nullptr;
        return para;
    }
    if (index <= para->length() || !para->m_pNext) return para->BreakAt(std::min(index, para->length()), 0x4000, undo);
    return para->m_pNext;
}

// The cell's text from line on moves to the end of target.
int MoveSectionText(esTextLine* line, esCell* target, esUndo* undo)
{
    if (!line || !line->isKindOf(esPara::ID())) return 0;
    static_cast<esPara*>(line)->MoveAfterItemsTo(target, undo);
    return 1;
}
} // namespace

void esTopTable::PowerMoveCells(esCellEx* cell, std::vector<esCell*>& rowCells)
{
    esTopTable* source = cell ? cell->GetOwnTopTable() : nullptr;
    if (!source) return;
    esUndo* undo = esObject::GetUndo();
    source->EnsureGrid();
    if (!source->IsValid()) source->ResetGUArray(1);
    RemoveAllCells();
    m_crBack = source->m_crBack;
    m_wLeftMargin = source->m_wLeftMargin;
    m_wTopMargin = source->m_wTopMargin;
    m_wRightMargin = source->m_wRightMargin;
    m_wBottomMargin = source->m_wBottomMargin;

    const int r = cell->m_wRow0;
    const int cols = source->GetColCount(), rows = source->GetRowCount();
    esCell* noted = nullptr;
    for (int c = 0; c < cols;)
    {
        esCell* x = source->GetGUCell(c, r);
        if (!x) break;
        // Numbered as this table's rows from the start: the table stays whole at every step,
        // as an undo snapshot of it may be taken at any of them.
        esCell* clone = x->CloneBase(m_pSheet);
        clone->m_wRow0 = 0;
        clone->m_wRow1 = (WORD)(x->m_wRow1 - r);
        AppendCell(clone, 1);
        x->SetRow(2, (WORD)(r + 1));
        rowCells.push_back(x);
        if (x->m_wRow0 == r) noted = x;
        c = x->m_wCol1 > c ? x->m_wCol1 : c + 1;
    }
    m_wCols = (WORD)cols;
    m_colWidths.assign(source->m_colWidths.begin(), source->m_colWidths.end());
    m_colWidths.resize((size_t)cols, GetMinColWidth());
    m_wRows = (WORD)(rows - r);
    m_rowHeights.assign((size_t)(rows - r), 0);
    for (int i = r; i < rows; i++) m_rowHeights[(size_t)(i - r)] = source->GetRowHeight(i);
    m_rowPos.clear();
    // The text width is read from the column edges before the first layout.
    ResetColPos(0);
    if (noted && (noted->m_pNext || cols > 1))
    {
        if (esCell* below = noted->m_pNext)
        {
            source->OffsetRows(r + 1, -r, undo);
            below->MoveAfterItemsTo(this, undo);
        }
        if (cols > 1)
        {
            ResetColPos(m_nWidth);
            CompactLines(0, 1, 0);
        }
    }
    ResetGUArray(1);
}

esTopTable* esTopTable::SeparatePageSection(esCaret* caret, DWORD sectionType)
{
    esTextLine* line = caret ? caret->Owner() : nullptr;
    esObject* child = line ? line->GetChildAt(this) : nullptr;
    if (!child || !child->isKindOf(esCellEx::ID())) return nullptr;
    auto* cell = static_cast<esCellEx*>(child);
    const int index = caret->PosEx();
    esDocPage* page = GetOwnPage();
    esPageList* list = get_ppl();
    if (!page || !list || !page->isKindOf(esTextPage::ID())) return nullptr;
    esTextPage* made = static_cast<esTextPage*>(esPageList::CreatePage(page->type()));
    if (!made) return nullptr;
    esUndo* undo = esObject::GetUndo();
    esTopTable* table = made->GetTopTable();
    {
        // The new page's first state is its addition's: nothing of it is recorded on its own.
        esUndo* held = esObject::SetActiveUndo(nullptr);
        if (!IsTableMode()) made->InitAsStreamPage();
        table->Initialize(m_pSheet, m_nWidth, 1000);
        list->Insert(made, page, 1);
        page->CopyPageStyleTo(made);
        made->SetSectionType(sectionType, nullptr);
        made->Register();
        esObject::SetActiveUndo(held);
    }
    made->SetUnAddInfo();

    std::vector<esCell*> rowCells;
    const int rows = m_wRows;
    const int r = cell->m_wRow0;
    table->PowerMoveCells(cell, rowCells);

    // Each cell of the caret's row hands its clone the text that goes.
    esCell* target = table->GetFirstCell();
    bool following = false;
    for (esCell* c : rowCells)
    {
        if (!target) return nullptr;
        esTextLine* moving = nullptr;
        if (c == cell)
        {
            moving = SectionStartLine(c, line, index, undo);
            following = index <= 0;
        }
        else if (following && c->m_wRow0 == r && c->GetFirst())
        {
            // At the start of the caret's line the row's later cells go whole.
            moving = c->GetFirst();
            if (!moving->BreakAtFirst(0x4000, undo)) moving = nullptr;
        }
        else
        {
            following = false;
            esTextLine* last = c->GetLast();
            moving = last ? last->BreakAt(last->length(), 0x4000, undo) : nullptr;
        }
        if (!MoveSectionText(moving, target, undo)) return nullptr;
        target = target->m_pNext;
    }

    if (rows > r + 1)
    {
        DeleteRowSaves(r + 1, rows, undo);
        if (m_wCols > 1) CompactLines(0, 1, 0);
    }
    RecordMarker(ES_UNDO_TABLE_FREEGRID);
    ResetGUArray(1);
    SetRowSave(m_wRows - 1, 0);
    SetModifiedFlags(0);
    table->RecordMarker(ES_UNDO_TABLE_FREEGRID);
    table->SetModifiedFlags(0);
    return table;
}

int esTopTable::MergeIntoPrevious(esStyleSheet* sheet, WORD mode, esCaret* caret)
{
    // Only a flowing one-column section joins a flowing one-column text page right before it.
    esTopTable* prev = back();
    esDocPage* page = GetOwnPage();
    if (!prev || !page || IsTableMode() || m_wCols != 1 || prev->IsTableMode() || prev->GetColCount() != 1)
        return 0;
    esCell* first = m_pFirstCell;
    esCell* into = prev->GetLastCell();
    if (!first || !into) return 0;
    esUndo* undo = esObject::GetUndo();
    const std::vector<int> heights = m_rowHeights;
    const int rows = m_wRows;
    auto heightOf = [&](int row) { return row >= 0 && row < (int)heights.size() ? heights[(size_t)row] : 0; };

    if (mode)
    {
        esTextLine* moved = first->GetFirst();
        if (moved && moved->isKindOf(esPara::ID()))
        {
            static_cast<esPara*>(moved)->MoveAfterItemsTo(into, undo);
            if (mode & 2) moved->LinkToBackLine(sheet, caret);
        }
    }
    else if (caret && caret->Owner() && caret->Owner()->GetChildAt(this) == first)
        *caret = prev->end();
    first->SetUnDelInfo();
    RemoveCell(first);

    if (esCell* rest = m_pFirstCell)
    {
        const int b = prev->GetRowCount();
        const int c = rest->m_wRow0;
        OffsetRows(c, b - c, undo);
        rest->MoveAfterItemsTo(prev, undo);
        prev->SetRowSave(b - 1, heightOf(0));
        prev->InsertRowSaves(b, rows - c, undo);
        for (int k = 0; k < rows - c; k++) prev->SetRowSave(b + k, heightOf(c + k));
        prev->RecordMarker(ES_UNDO_TABLE_FREEGRID);
        prev->ResetGUArray(1);
    }
    prev->SetModifiedFlags(0);
    // The page goes with this table: nothing of it is used after.
    page->SetUnDelInfo();
    page->DeleteSlef(0, 0);
    return 1;
}
