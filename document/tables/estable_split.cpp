// Splitting along a line drawn freehand across a table: the cells the snapped line crosses are
// cut in two, the new part taking the drawn line as its edge, and a horizontal cut moves the
// text below the stroke into the lower cell.
#include <vector>

#include "document/core/esundo.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/tables/escell.h"
#include "document/tables/esgridlines.h"
#include "document/tables/estable.h"

namespace
{
// The new part's edge toward the drawn line and the cut cell's edge toward it.
const DWORD kSplitEdgeTop = 2, kSplitEdgeBottom = 8, kSplitEdgeLeft = 1, kSplitEdgeRight = 4;
// How near an existing grid line the drawn one snaps to it.
const int kSplitSnap = 300;

// The row the split starts at: on the page, the paragraph row whose middle lies below pt and
// nearest to it; else the last paragraph row of the first column on a later page.
esParaRow* FindSplitRow(const esCell* cell, zPoint pt, int page)
{
    esParaRow* best = nullptr;
    int bestMid = 0;
    esColumn* later = nullptr;
    for (esColumn* column = cell->GetFirstColumn(); column; column = column->m_pNext)
    {
        if (!column->IsVisible() || column->GetColID() != 0) continue;
        const int at = column->GetPgIdx();
        if (at > page && !later) later = column;
        if (at != page) continue;
        int ox = 0, oy = 0;
        column->OffXY(ox, oy, 1);
        const int y = pt.y - oy;
        for (esBaseRow* row = column->GetFirstRow(); row; row = row->m_pNext)
        {
            if (!row->isKindOf(esParaRow::ID())) continue;
            const int mid = (row->m_rcRow.top + row->m_rcRow.bottom) / 2;
            if (mid > y && (!best || mid < bestMid))
            {
                best = static_cast<esParaRow*>(row);
                bestMid = mid;
            }
        }
    }
    if (best || !later) return best;
    esParaRow* last = nullptr;
    for (esBaseRow* row = later->GetFirstRow(); row; row = row->m_pNext)
        if (row->isKindOf(esParaRow::ID())) last = static_cast<esParaRow*>(row);
    return last;
}
} // namespace

void esCell::SplitPapText(esCell* lower, zPoint pt, int page)
{
    if (!lower || lower == this) return;
    esUndo* undo = esObject::GetUndo();
    esStyleSheet* sheet = undo ? undo->GetStyleSheet() : nullptr;
    esTextLine* firstLine = GetFirst();
    esPara* first = firstLine && firstLine->isKindOf(esPara::ID()) ? static_cast<esPara*>(firstLine) : nullptr;
    esParaRow* row = FindSplitRow(this, pt, page);
    esPara* para = row ? row->GetPara() : nullptr;
    if (!para || para->GetParent() != this)
    {
        esTextLine* target = lower->GetFirst();
        if (first && target && target->isKindOf(esPara::ID())) first->CopyPropTo(static_cast<esPara*>(target), sheet, 3, nullptr);
        return;
    }
    if (para->GetFirstRow() == row)
    {
        if (para == first)
        {
            // All text moves down; this cell keeps an empty paragraph like the one the lower
            // cell was made with.
            esTextLine* empty = lower->GetFirst();
            if (empty && empty->isKindOf(esPara::ID()))
            {
                lower->DetachLines(empty, empty);
                Insert(empty, GetFirst(), 0);
                empty->SetUnAddInfo();
                para->CopyPropTo(static_cast<esPara*>(empty), sheet, 3, nullptr);
            }
        }
    }
    else if (row->m_nFirst > 0)
    {
        esTextLine* second = para->BreakAt(row->m_nFirst, 0, undo);
        if (!second || !second->isKindOf(esPara::ID())) return;
        para = static_cast<esPara*>(second);
    }
    else
        para->BreakAtFirst(0, undo);
    lower->RemoveAllItems();
    para->MoveAfterItemsTo(lower, undo);
}

void esTable::SplitEx(int mode, tag_SELCELL* rec, esCellSheet* sheet, BYTE kind, BYTE width, DWORD colour)
{
    if ((mode != 1 && mode != 2) || !rec || !rec->cell || rec->cell->GetParent() != this) return;
    EnsureGrid();
    FitGeometry();
    const int lastHeight = m_wRows ? GetRowHeight(m_wRows - 1) : 0;
    if (m_wType == ES_TYPE_TOP_TABLE) kind = width = 0;
    esUndo* undo = esObject::GetUndo();
    esGridLineList lines(this, 1, 1);
    const esCell* start = rec->cell;
    const auto restyle = [&](esCell* cell, DWORD edge)
    {
        const WORD style = sheet ? sheet->ModifyStyle(cell->m_wStyle, edge, kind, width, colour) : cell->m_wStyle;
        if (style == cell->m_wStyle) return;
        if (undo) undo->Rec_UShort(cell, ES_UNDO_CELL_STYLE, cell->m_wStyle);
        cell->m_wStyle = style;
    };
    if (mode == 1)
    {
        const int y = rec->start.y + GetRowPos(start->m_wRow0) - rec->cellY;
        const WORD line = lines.FindOrAddRowLine(y, kSplitSnap);
        if (line == ES_GRID_NO_LINE) return;
        // A line past the grid's own is new and sits where it was asked for.
        const int pos = line <= m_wRows ? GetRowPos(line) : y;
        for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        {
            if (cell->m_wRow0 <= m_wRows && GetRowPos(cell->m_wRow0) > pos) break;
            if (cell->m_wRow1 > m_wRows || !(GetRowPos(cell->m_wRow0) < pos && GetRowPos(cell->m_wRow1) > pos)) continue;
            if (cell->m_wCol0 < rec->first || cell->m_wCol1 > rec->last) continue;
            if (line == cell->m_wRow0 || line == cell->m_wRow1) continue;
            cell->SetModifiedFlags(0);
            esCell* part = AddNewCell(cell, cell->m_wCol0, cell->m_wCol1, line, cell->m_wRow1);
            if (!part) continue;
            const WORD style = cell->m_wStyle;
            if (sheet) part->m_wStyle = sheet->ModifyStyle(style, kSplitEdgeTop, kind, width, colour);
            restyle(cell, kSplitEdgeBottom);
            part->SetUnAddInfo();
            cell->SetRow(2, line);
            cell->SplitPapText(part, zPoint(rec->start.x, rec->start.y), rec->page);
            cell = part;
        }
    }
    else
    {
        const int x = rec->start.x + GetColPos(start->m_wCol0) - rec->cellX;
        const WORD line = lines.FindOrAddColumnLine(x, kSplitSnap);
        if (line == ES_GRID_NO_LINE) return;
        const int pos = line <= m_wCols ? GetColPos(line) : x;
        for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        {
            if (cell->m_wRow0 >= rec->last) break;
            if (cell->m_wCol1 > m_wCols || !(GetColPos(cell->m_wCol0) < pos && GetColPos(cell->m_wCol1) > pos)) continue;
            if (cell->m_wRow0 < rec->first || cell->m_wRow1 > rec->last) continue;
            if (line == cell->m_wCol0 || line == cell->m_wCol1) continue;
            cell->SetModifiedFlags(0);
            esCell* part = AddNewCell(cell, line, cell->m_wCol1, cell->m_wRow0, cell->m_wRow1);
            if (!part) continue;
            const WORD style = cell->m_wStyle;
            if (sheet) part->m_wStyle = sheet->ModifyStyle(style, kSplitEdgeLeft, kind, width, colour);
            restyle(cell, kSplitEdgeRight);
            part->SetUnAddInfo();
            cell->SetCol(2, line);
            cell = part;
        }
    }
    lines.CompactColumns(undo);
    lines.CompactRows(undo);
    if (mode == 1 && !IsDataTable(0) && m_wRows && GetRowHeight(m_wRows - 1) > lastHeight) SetRowSave(m_wRows - 1, lastHeight);
    ResetGUArray(1);
    RecordMarker(ES_UNDO_TABLE_REGRID);
    SetModifiedFlags(0);
}
