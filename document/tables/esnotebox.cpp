// Note boxes: their place in the note table's list, their number and their columns.
#include "document/tables/esnotebox.h"
#include "base/zarchive.h"
#include "document/layout/escolumn.h"
#include "document/layout/esmainlayouter.h"
#include "document/layout/estmplmark.h"
#include "document/layout/esrow.h"
#include "document/layout/esparow.h"
#include "document/core/esrender.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/para/espara.h"
#include "document/tables/esnotetable.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"
#include <string>

// Keeps a note's text as a box in its note table's doubly linked list, lays it out in columns and
// draws its number beside the first row. RecalcLayout drops the old columns, rebuilds the rows and
// takes new columns from the layouter. ResetNoteNumber turns the box's index into a label and
// needs those rows, since the label's font follows the first row's paragraph. Leaving the list
// clears number, index, links and parent together, so a detached box finds no neighbours.
const WCHAR esNoteBox::classid_esNoteBox[] = u"esNoteBox";
ZOBJECT_IDENTITY(esNoteBox, esParaBox)

esNoteBox::esNoteBox(esTmplNote* note)
    : m_pPrevBox(nullptr), m_pNextBox(nullptr), m_wIndex(0), m_wNoteNumber(0), m_pNote(note)
{
    m_wType = ES_TYPE_NOTEBOX;
}

esNoteBox::~esNoteBox()
{
    // Unlinks the box while its parent is still known, so that the table's list keeps no pointer
    // to a deleted box.
    Detach();
}

esObject* esNoteBox::CreateObject(WORD) const
{
    return new esPara();
}

void esNoteBox::Iniaizlize(esStyleSheet* sheet)
{
    auto* para = new esPara();
    if (sheet) para->m_wFont = sheet->GetNoteStyle()->GetNoteFont(sheet);
    Append(para);
}

esNoteTable* esNoteBox::GetNoteTable() const
{
    esObject* parent = GetParent();
    return parent && parent->isKindOf(esNoteTable::ID()) ? static_cast<esNoteTable*>(parent) : nullptr;
}

void esNoteBox::Detach()
{
    esNoteTable* table = GetNoteTable();
    if (!table)
    {
        Reset();
        return;
    }
    // A missing neighbour means the box stood at that end of the list, so the table's own end
    // pointer moves instead. From A, B, C, detaching B joins A and C; detaching C makes B the last
    // box.
    if (m_pNextBox)
        m_pNextBox->m_pPrevBox = m_pPrevBox;
    else
        table->m_pLastBox = m_pPrevBox;
    if (m_pPrevBox)
        m_pPrevBox->m_pNextBox = m_pNextBox;
    else
        table->m_pFirstBox = m_pNextBox;
    // The forms list this box's columns: they answer nothing until the next layout.
    table->m_forms.clear();
    // Comes last because it clears the links and the parent that the steps above read.
    Reset();
}

void esNoteBox::Reset()
{
    // Zero differs from the 1 that index 0 yields, so a box put back at the same place still gets
    // its label rebuilt.
    m_wNoteNumber = 0;
    // Not numbered in this layout: no number shows until the box is numbered again.
    m_label.Invalid(1);
    m_wIndex = 0;
    m_pPrevBox = m_pNextBox = nullptr;
    // The note table's form no longer answers for the columns.
    for (esColumn* c = esParaBox::GetFirstColumn(); c; c = c->m_pNext)
        if (c->isKindOf(esMainColumn::ID())) static_cast<esMainColumn*>(c)->m_pForm = nullptr;
    // From here GetNoteTable answers null, so a second Detach only resets again and touches no
    // list.
    SetParent(nullptr);
}

void esNoteBox::ResetNote()
{
    Detach();
}

namespace
{
// The paragraph of the box's first row, when that row is a paragraph row.
esParaRow* NoteBoxFirstParaRow(esColumn* first)
{
    esBaseRow* row = first ? first->GetFirstRow() : nullptr;
    return row && row->isKindOf(esParaRow::ID()) ? static_cast<esParaRow*>(row) : nullptr;
}
} // namespace

std::u16string esNoteBox::GetNumberLabel() const
{
    const WCHAR* text = m_label.GetText();
    return text ? std::u16string(text, (size_t)m_label.GetCharCount()) : std::u16string();
}

int esNoteBox::ResetNoteNumber(esLayouter* layouter)
{
    // The index counts from 0 and the number from 1: index 2 gives 3 and the label "3.". An
    // unchanged number returns 0 and leaves the label as it is.
    const WORD number = (WORD)(m_wIndex + 1);
    if (number == m_wNoteNumber) return 0;
    m_wNoteNumber = number;
    std::u16string text;
    for (char c : std::to_string(number)) text += (char16_t)c;
    text += u'.';
    m_label.SetText(text.data(), (int)text.size());
    esParaRow* row = NoteBoxFirstParaRow(GetFirstColumn());
    esStyleSheet* sheet = layouter ? layouter->GetStyleSheet() : nullptr;
    esPara* para = row ? row->GetPara() : nullptr;
    if (para && sheet)
    {
        // The exam style's number face at the size of the note's own text.
        esFont* font = sheet->GetGivenFont(ES_GIVEN_CHOICE_LABEL, para->m_wFont, 1.0f);
        if (font) m_label.RecalcLayout(layouter->GetDC(), sheet, font, -1, 0);
    }
    return 1;
}

void esNoteBox::DrawNoteNumber(esRender* render, int x, int y)
{
    esMainColumn* first = GetFirstColumn();
    esParaRow* row = NoteBoxFirstParaRow(first);
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    esPara* para = row ? row->GetPara() : nullptr;
    if (!para || !sheet || !m_label.IsValid()) return;
    row->OffXY(x, y);
    const esNoteStyle* style = sheet->GetNoteStyle();
    // The number stands left of the column by the note style's indent: a column left of 100 and an
    // indent of 30 add 70 to x.
    x += first->m_rcColumn.left - (style ? (int)style->m_wNumberIndent : 0);
    y += row->GetLineAsc() + first->m_rcColumn.top;
    esFont* font = sheet->GetGivenFont(ES_GIVEN_NOTE_NUMBER, para->m_wFont, 1.0f);
    if (font) m_label.Draw(render, font, x, y);
}

// Folds all columns into the first without laying out the text again. Returns 0, changing nothing,
// when there is no column or the box is modified, since its rows would then be out of date.
int esNoteBox::CheckRelayout()
{
    esMainColumn* first = GetFirstColumn();
    if (!first || m_bModified) return 0;
    if (!first->m_pNext) return 1;
    esBaseRow* last = first->GetLastRow();
    while (esColumn* column = first->m_pNext)
    {
        first->m_pNext = column->m_pNext;
        esBaseRow* row = column->m_pFirstRow;
        if (row)
        {
            // The rows continue directly under the rows already merged.
            const int dy = (last ? last->m_rcRow.bottom : first->m_rcColumn.top) - row->m_rcRow.top;
            for (esBaseRow* r = row; r; r = r->m_pNext)
            {
                r->m_rcRow.OffsetRect(0, dy);
                r->m_pColumn = first;
            }
            if (last)
                last->m_pNext = row;
            else
                first->m_pFirstRow = row;
            last = column->GetLastRow();
            // The rows now belong to the first column, so the emptied one must let go of them
            // before it is deleted.
            column->m_pFirstRow = nullptr;
        }
        delete column;
    }
    // The column and its limit only grow to take in the merged rows; they never shrink here.
    if (last && last->m_rcRow.bottom > first->m_rcColumn.bottom) first->m_rcColumn.bottom = last->m_rcRow.bottom;
    if (last && last->m_rcRow.bottom > first->m_nLimitBottom) first->m_nLimitBottom = last->m_rcRow.bottom;
    // The former last column has been deleted, so the box must not go on pointing to it.
    SetLastColumn(first);
    return 1;
}

esMainColumn* esNoteBox::GetFirstColumn() const
{
    // The cast is unchecked and holds only while the box's columns are esMainColumn objects.
    return static_cast<esMainColumn*>(esParaBox::GetFirstColumn());
}

esMainColumn* esNoteBox::GetLastColumn() const
{
    return static_cast<esMainColumn*>(esParaBox::GetLastColumn());
}

void esNoteBox::AppendColumn(esMainColumn* column)
{
    if (!column) return;
    // The predecessor is read before LinkColumn adds the new column to the box.
    column->m_pPrev = esParaBox::GetLastColumn();
    column->m_pBox = this;
    LinkColumn(column);
}

int esNoteBox::Compre(const esNoteBox* a, const esNoteBox* b)
{
    // Only the index counts, so a detached box, reset to 0, compares equal to a table's first box.
    if (a->m_wIndex == b->m_wIndex) return 0;
    return a->m_wIndex < b->m_wIndex ? -1 : 1;
}

int esNoteBox::RecalcLayout(esNoteLayouter* layouter)
{
    RemoveColumns();
    // Without a layouter the box is left with no columns, yet the answer is still 1.
    if (!layouter) return 1;
    // A note numbers its own bullets from 1.
    esNumAllocator numbers;
    m_bModified = CheckChange(layouter->GetStyleSheet(), &numbers);
    int count = 0;
    esPara* first = PrepareParas(layouter, count);
    layouter->InitSlots(count + 1);
    if (first) layouter->RebuildCellRows(first);
    TackeColumns(layouter);
    for (esColumn* c = esParaBox::GetFirstColumn(); c; c = c->m_pNext) c->m_pBox = this;
    if (m_pNote) m_pNote->EraseModifyFlags(0);
    m_bModified = 0;
    return 1;
}

void esNoteBox::SetModifiedFlags(int force)
{
    // A box already marked does not tell its note again unless forced.
    if (m_bModified && !force) return;
    m_bModified = 1;
    if (m_pNote) m_pNote->SetModifiedFlags(1);
}

void esNoteBox::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (!ar.IsStoring() && !sheet) ar.ReadWord();
    esParaBox::Serialize(ar, sheet, flags);
}

void esNoteBox::EraseModifyFlags(int upward)
{
    m_bModified = 0;
    // With upward 0 the note keeps its own mark.
    if (upward && m_pNote) m_pNote->EraseModifyFlags(upward);
}

esNoteBox* esNoteBox::nextEx() const
{
    if (m_pNextBox) return m_pNextBox;
    esNoteTable* table = GetNoteTable();
    esTopTable* top = table ? table->GetTopTable() : nullptr;
    // Past the end of its own list the search goes on through the following top tables, passing
    // over those without note boxes. A detached box has no table and gets null.
    for (top = top ? top->nextEx() : nullptr; top; top = top->nextEx())
        if (esNoteBox* box = top->GetNoteTable()->GetFirstBox()) return box;
    return nullptr;
}

esNoteBox* esNoteBox::backEx() const
{
    if (m_pPrevBox) return m_pPrevBox;
    esNoteTable* table = GetNoteTable();
    esTopTable* top = table ? table->GetTopTable() : nullptr;
    // The mirror of nextEx: it takes the last box of the nearest earlier table that has one, so
    // stepping back keeps the reading order.
    for (top = top ? top->backEx() : nullptr; top; top = top->backEx())
        if (esNoteBox* box = top->GetNoteTable()->GetLastBox()) return box;
    return nullptr;
}
