// The layout side of tables in text: a data table lays itself out through a table layouter in
// the flow around it and keeps the layout rows it was cut into; a cell lays its paragraphs out
// in the table layouter's units and keeps the columns they filled.
#include <algorithm>
#include "document/layout/escolumn.h"
#include "document/layout/eslinkedrun.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/establelayouter.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"

// ---------------------------------------------------------------- boxes and their columns

esParaBox::~esParaBox()
{
    RemoveColumns();
}

void esParaBox::RemoveColumns()
{
    while (esColumn* c = m_pFirstColumn)
    {
        m_pFirstColumn = c->m_pNext;
        delete c;
    }
    m_pLastColumn = nullptr;
}

void esParaBox::RemoveParaRows()
{
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
    {
        if (!line->isKindOf(esPara::ID())) continue;
        esPara* para = static_cast<esPara*>(line);
        para->RemoveAllRows();
        // Only a character object can be an anchor or a table: a text without one has none.
        if (para->GetObjCount() == 0) continue;
        for (int i = 0; i < para->length(); i++)
        {
            if (para->GetAt(i) == ES_CHR_CANVAS_ANCHOR)
            {
                if (auto* anchor = dynamic_cast<esCvsAnchor*>(para->GetChrObj(i))) anchor->SetRow(nullptr);
            }
            else if (esDataTable* table = para->IsTable(i))
                table->RemoveAllRows();
        }
    }
}

esColumn* esParaBox::TackeColumns(esLayouter* layouter)
{
    if (layouter) TackeColumns(layouter->GetFirstItem(), nullptr);
    return m_pLastColumn;
}

int esParaBox::TackeColumns(esColumnItem* from, esColumnItem* stop)
{
    int taken = 0;
    for (esColumnItem* item = from; item && item != stop; item = item->m_pNext)
    {
        esColumn* column = item->TakeColumn(0);
        if (!column) continue;
        column->ReverseOrder(this);
        // The columns of one page find each other backwards when they are made equally tall.
        if (column->isKindOf(esMainColumn::ID())) static_cast<esMainColumn*>(column)->m_pPrev = m_pLastColumn;
        LinkColumn(column);
        taken++;
    }
    return taken;
}

int esParaBox::OnPrelayout(eg_gui::GDC* gdc, esStyleSheet* sheet)
{
    int count = 0;
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
        line->m_nOrder = (UINT)count++;
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
        if (line->isKindOf(esPara::ID())) static_cast<esPara*>(line)->OnPreLayout(gdc, sheet);
    return count;
}

esPara* esParaBox::PrepareParas(esLayouter* layouter, int& count)
{
    count = OnPrelayout(layouter->GetMeasureDC(), layouter->GetStyleSheet());
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
        if (line->isKindOf(esPara::ID())) return static_cast<esPara*>(line);
    return nullptr;
}

// ---------------------------------------------------------------- cells

void esCell::RecalcLayout(esTableLayouter* layouter, esNumAllocator* allocator)
{
    if (!layouter) return;
    // Heads and numbers first: a cell whose paragraphs now show other numbers changed too.
    m_bModified = CheckChange(layouter->GetStyleSheet(), allocator);
    // A cell whose text did not change since its last layout keeps its columns where they fit.
    if (!IsModified() && layouter->ReuseCellColumns(this)) return;
    RemoveColumns();
    int count = 0;
    esPara* first = PrepareParas(layouter, count);
    layouter->InitSlots(count + 1);
    layouter->OpenCellArea(this);
    if (first) layouter->RebuildCellRows(first);
    TackeColumns(layouter);
    layouter->FitCellRows(GetFirstColumn(), GetLastColumn());
    // The paragraphs were prepared above: a later change marks the cell again.
    m_bModified = 0;
}

// ---------------------------------------------------------------- data tables

WORD esDataTable::GetWrapMode() const
{
    if (IsInline()) return 1;
    return IsWarpping() ? m_wWrapMode : 5;
}

void esDataTable::RemoveAllRows()
{
    m_kept.ParkRows(m_rows);
    m_pFirstRow = m_pLastRow = nullptr;
    m_nFirstRowIndex = 0;
}

void esDataTable::SetModifiedFlags(int force)
{
    // Called for every cell that turns modified, whatever the table's own flag was.
    ++m_kept.m_nChanges;
    esTable::SetModifiedFlags(force);
}

void esDataTable::RemoveRow(esBaseRow* removed)
{
    for (esTableRow* row : m_rows)
        if (row && row != removed && row->m_pColumn) row->m_pColumn->RemoveRow(row);
    RemoveAllRows();
}

int esDataTable::RecalcLayout(esLayouter* outer)
{
    RemoveAllRows();
    if (!outer || !GetColCount() || !GetRowCount())
    {
        m_kept.DropParked();
        return 0;
    }
    esColumnItem* item = outer->GetCurItem();
    ResetColPos(IsAutoWidthMode() && item ? item->width() : 0);
    UINT first = 0;
    int count = 0;
    {
        esTableLayouter layouter(outer, this);
        layouter.LayoutCells(item, &m_wFirstBackRow, &m_wLastBackRow);
        esTableRow** rows = layouter.PlaceRows(outer, &first, &count);
        for (int i = 0; i < count; i++)
            if (rows[i]) m_rows.push_back(rows[i]);
        delete[] rows;
    }
    m_nFirstRowIndex = first;
    m_pFirstRow = m_rows.empty() ? nullptr : m_rows.front();
    m_pLastRow = m_rows.empty() ? nullptr : m_rows.back();
    m_bModified = 0;
    if (esObject* owner = GetParent()) owner->EraseModifyFlags(0);
    return 0;
}

void esParaBox::LinkColumn(esColumn* column)
{
    if (!column) return;
    esLinkAppend(m_pFirstColumn, m_pLastColumn, column, &esColumn::m_pNext);
}

void esParaBox::SetLastColumn(esColumn* column)
{
    if (!column) return;
    column->m_pNext = nullptr;
    m_pLastColumn = column;
}
