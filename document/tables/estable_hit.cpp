// Table geometry for the pointer: the cell nearest a point by the laid-out grid lines, the caret
// on the nearest laid-out row of a box's paragraphs, and a data table's area and handles from
// its layout rows.
//
// Everything here reads what the layout wrote and changes nothing: before the layout has placed
// the grid lines or rows, the hit tests find nothing rather than guess.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include "document/text/escaret.h"
#include "document/layout/escolumn.h"
#include "document/layout/espageform.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/text/eschrobj.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"

namespace
{
// Per axis the distance from p to the rectangle, 0 inside.
zSize Distance(const zRect& rc, zPoint p)
{
    const int dx = p.x < rc.left ? rc.left - p.x : (p.x >= rc.right ? p.x - rc.right + 1 : 0);
    const int dy = p.y < rc.top ? rc.top - p.y : (p.y >= rc.bottom ? p.y - rc.bottom + 1 : 0);
    return zSize(dx, dy);
}

// The grid index whose interval [pos[i], pos[i + 1]) holds v, clamped into the grid.
int IndexOf(const std::vector<int>& pos, int v)
{
    const int count = (int)pos.size() - 1;
    int i = (int)(std::upper_bound(pos.begin(), pos.end(), v) - pos.begin()) - 1;
    return std::clamp(i, 0, count - 1);
}

// A layout row's rectangle on its page and the index of that page; -1 without a column.
int RowOnPage(const esBaseRow* row, zRect& rect)
{
    if (!row->m_pColumn) return -1;
    rect = row->m_rcRow;
    int x = 0, y = 0;
    esMainColumn* main = row->m_pColumn->OffXY(x, y, 1);
    rect.OffsetRect(x, y);
    return main ? main->m_wPageIndex : 0;
}

// The column a point belongs to: the one that holds it, else the nearest by the height outside
// its vertical range or the distance beside it (ties go to the later column); null without one.
const esColumn* NearestColumnOf(const esColumn* first, zPoint pt)
{
    const esColumn* best = nullptr;
    int bestDistance = 0;
    for (const esColumn* column = first; column; column = column->m_pNext)
    {
        RECT rect;
        column->GetRectByPoints(&rect, 1, 1);
        int distance = 0;
        if (pt.y < rect.top)
            distance = rect.top - pt.y;
        else if (pt.y > rect.bottom)
            distance = pt.y - rect.bottom;
        else if (pt.x < rect.left)
            distance = rect.left - pt.x;
        else if (pt.x > rect.right)
            distance = pt.x - rect.right;
        else
            return column;
        if (!best || distance <= bestDistance)
        {
            best = column;
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace

// ---------------------------------------------------------------- the caret in a box

namespace
{
// The nearest visible laid-out paragraph row so far, by height first: a point beside the text
// belongs to the row at its height.
struct NearestRow
{
    esParaRow* row = nullptr;
    zRect rect;
    zSize dist{INT_MAX, INT_MAX};
    // Set once the point lay on a table of the text: its cell's rows alone are candidates.
    bool inTable = false;

    void Offer(esLineBox* box, zPoint pt, int localPage)
    {
        if (inTable) return;
        for (esTextLine* line = box->GetFirst(); line; line = line->m_pNext)
        {
            if (!line->isKindOf(esPara::ID())) continue;
            if (esCell* cell = CellOfTableAt(line, pt, localPage))
            {
                // A point on a table in the flow belongs to the cell under it, not to the
                // nearest row of the text around the table.
                NearestRow inner;
                inner.Offer(cell, pt, localPage);
                *this = inner;
                inTable = true;
                return;
            }
            for (esBaseParaRow* r = static_cast<esPara*>(line)->GetFirstRow(); r; r = r->m_pNextRow)
            {
                if (!r->isKindOf(esParaRow::ID()) || r->IsHidden()) continue;
                esParaRow* candidate = static_cast<esParaRow*>(r);
                zRect rc;
                esMainColumn* main = candidate->GetRectOnPage(rc, 0);
                if (!main || (localPage >= 0 && main->m_wPageIndex != localPage)) continue;
                const zSize d = Distance(rc, pt);
                if (d.cy < dist.cy || (d.cy == dist.cy && d.cx < dist.cx))
                {
                    row = candidate;
                    rect = rc;
                    dist = d;
                }
            }
        }
    }
    // The cell under the point of a table in the line's flow that is laid out on the page.
    static esCell* CellOfTableAt(esTextLine* line, zPoint pt, int localPage)
    {
        for (int i = 0; i < line->length(); i++)
        {
            esDataTable* table = line->IsTable(i);
            if (!table) continue;
            for (esTableRow* tableRow : {table->m_pFirstRow, table->m_pLastRow})
            {
                zRect area;
                if (!tableRow) continue;
                const int at = RowOnPage(tableRow, area);
                if (at < 0 || (localPage >= 0 && at != localPage) || !area.IsPtInRect(pt.x, pt.y)) continue;
                const zPoint tablePt(pt.x - area.left - tableRow->m_nLeftBorder,
                                     pt.y - (area.top - tableRow->m_nBaseline) - tableRow->m_nTopBorder);
                if (esCell* cell = table->FindNearCellFromPt(tablePt)) return cell;
            }
        }
        return nullptr;
    }
    int Place(zPoint pt, esCaret* caret) const
    {
        return row ? row->ResetCaretPos(zPoint(pt.x - rect.left, pt.y - rect.top), caret) : 0;
    }
};
} // namespace

int esParaBox::HitTestCaretPos(zPoint pt, esCaret* caret, int localPage)
{
    NearestRow nearest;
    nearest.Offer(this, pt, localPage);
    return nearest.Place(pt, caret);
}

tag_CELLINFO* esParaBox::HitTestTable(zPoint pt, int tolerance, int& zone)
{
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext)
    {
        for (int i = 0; i < line->length(); i++)
        {
            esDataTable* table = line->IsTable(i);
            if (!table) continue;
            for (esTableRow* row : {table->m_pFirstRow, table->m_pLastRow})
            {
                zRect rect;
                if (!row || RowOnPage(row, rect) < 0) continue;
                zRect reach(rect);
                reach.InflateRect(tolerance, tolerance);
                if (pt.y < reach.top || pt.y > reach.bottom) continue;
                // Left of the table beside its rows: the margin that selects a whole row.
                if (pt.x < reach.left + row->m_nLeftBorder && (!table->IsWarpping() || pt.x >= rect.left)) zone = 2;
                if (!reach.IsPtInRect(pt.x, pt.y)) continue;
                zone = 0;
                const zPoint tablePt(pt.x - rect.left - row->m_nLeftBorder,
                                     pt.y - (rect.top - row->m_nBaseline) - row->m_nTopBorder);
                if (tag_CELLINFO* info = table->HitTestCell(pt, tablePt, tolerance, zone)) return info;
            }
        }
    }
    // No table here: a point left of the column it belongs to is in the box's left margin.
    if (const esColumn* column = NearestColumnOf(m_pFirstColumn, pt))
    {
        RECT rect;
        column->GetRectByPoints(&rect, 0, 1);
        if (pt.x < rect.left) zone = 1;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the grid

esObject* esCell::m_pActiveCell = nullptr;

esCell::~esCell()
{
    if (esCell::m_pActiveCell == this) esCell::m_pActiveCell = nullptr;
}


esCell* esTable::FindNearCellFromPt(zPoint p) const
{
    if (m_colPos.size() != (size_t)m_wCols + 1 || m_rowPos.size() != (size_t)m_wRows + 1 || !m_wCols || !m_wRows)
        return nullptr;
    if (!HasRowEdges()) return nullptr;
    return GetCellByCR(IndexOf(m_colPos, p.x), IndexOf(m_rowPos, p.y), FALSE);
}

RECT esTable::GetCellRect(const esCell* cell) const
{
    RECT rc{0, 0, 0, 0};
    if (!cell || m_colPos.size() != (size_t)m_wCols + 1 || m_rowPos.size() != (size_t)m_wRows + 1) return rc;
    if (cell->m_wCol1 > m_wCols || cell->m_wRow1 > m_wRows) return rc;
    rc.left = m_colPos[cell->m_wCol0];
    rc.top = m_rowPos[cell->m_wRow0];
    rc.right = m_colPos[cell->m_wCol1];
    rc.bottom = m_rowPos[cell->m_wRow1];
    return rc;
}

RECT esTable::GetBounds() const
{
    RECT rc{m_nX, m_nY, m_nX, m_nY};
    if (m_colPos.size() >= 2 && m_rowPos.size() >= 2)
    {
        rc.left += m_colPos.front();
        rc.right += m_colPos.back();
        rc.top += m_rowPos.front();
        rc.bottom += m_rowPos.back();
    }
    return rc;
}

tag_CELLINFO* esTable::HitTestTable(int x, int y, int tolerance, int localPage, int& zone)
{
    // A page table's rows run on across its local pages: a point of a later page lies below
    // the rows of the pages before it.
    const int pageY = localPage > 0 && isKindOf(esTopTable::ID())
                          ? localPage * static_cast<const esTopTable*>(this)->GetPageHeight()
                          : 0;
    const zPoint p(x - m_nX, y - m_nY + pageY);
    esCell* cell = FindNearCellFromPt(p);
    if (!cell) return nullptr;
    int nested = 0;
    const RECT rc = GetCellRect(cell);
    // Tables in the cell's text come first: their rows are laid out where the point is.
    if (rc.top < p.y + tolerance && p.y - tolerance < rc.bottom)
    {
        if (tag_CELLINFO* info = cell->HitTestTable(zPoint(x, y), tolerance, nested))
        {
            zone = nested;
            return info;
        }
    }
    // Left of the grid beside a row: the margin from which a whole row is selected.
    zone = p.x < m_colPos.front() && p.y >= m_rowPos.front() && p.y < m_rowPos.back() ? 2 : nested;
    tag_CELLINFO* info = new tag_CELLINFO;
    info->pCell = cell;
    info->rc = GetCellRect(cell);
    info->rc.left += m_nX;
    info->rc.right += m_nX;
    info->rc.top += m_nY - pageY;
    info->rc.bottom += m_nY - pageY;
    return info;
}

esCaret* esTable::HitTestCaret(int x, int y, esCaret* caret, int localPage, int)
{
    if (!caret) caret = new esCaret();
    NearestRow nearest;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) nearest.Offer(cell, zPoint(x, y), localPage);
    nearest.Place(zPoint(x, y), caret);
    return caret;
}

// ---------------------------------------------------------------- a page table's local pages

namespace
{
// The block of the page table whose column shows the row; null for a row of another column.
esCell* BlockOfRow(const esTopTable* table, const esBaseRow* row)
{
    esLineBox* box = row->m_pColumn ? row->m_pColumn->m_pBox : nullptr;
    if (!box || box->GetParent() != table || !box->isKindOf(esCell::ID())) return nullptr;
    return static_cast<esCell*>(box);
}

// The cell of the data table whose slice on the page holds pt (page coordinates).
tag_CELLINFO* CellOfSlice(esBaseRow* row, zPoint pt, int tolerance, int& zone)
{
    zRect rect;
    if (!row->m_pOwner || !row->m_pOwner->isKindOf(esDataTable::ID()) || RowOnPage(row, rect) < 0) return nullptr;
    const auto* slice = static_cast<const esTableRow*>(row);
    const zPoint tablePt(pt.x - rect.left - slice->m_nLeftBorder,
                         pt.y - (rect.top - slice->m_nBaseline) - slice->m_nTopBorder);
    return static_cast<esDataTable*>(row->m_pOwner)->HitTestCell(pt, tablePt, tolerance, zone);
}

// The lowest bottom of the table's laid-out rows on the form's page (page coordinates); INT_MIN
// when none of its blocks shows there. The table's own height spans a flowing section's pages
// unevenly, so the page's rows say where its text ends.
int TextBottomOnPage(const esTopTable* table, const esPageForm* form)
{
    int bottom = INT_MIN;
    for (const esColumn* column = form->GetFirstColumn(); column; column = column->m_pNextInRow)
    {
        if (!column->m_pBox || column->m_pBox->GetParent() != table) continue;
        bottom = std::max(bottom, (int)column->m_rcColumn.top);
        for (const esBaseRow* row = column->GetFirstRow(); row; row = row->m_pNext)
            bottom = std::max(bottom, (int)(column->m_rcColumn.top + row->m_rcRow.bottom));
    }
    return bottom;
}
} // namespace

tag_CELLINFO* esTopTable::HitTestTable(int x, int y, int tolerance, int local, int& zone)
{
    // A table no layout of its own has run over has no forms: its laid-out grid answers.
    if (!HasPageForms()) return esTable::HitTestTable(x, y, tolerance, local, zone);
    const esPageForm* form = GetPageForm(local, 0);
    if (!form) return nullptr;
    const zPoint pt(x, y);
    // The rows run on in one strip: the page shows the part from local x page height on.
    const int pageY = local * m_nPageHeight;
    const zPoint p(x - m_nX, y - m_nY + pageY);
    esCell* cell = nullptr;
    if (esBaseRow* row = form->GetRowFromPoint(pt, esTableRow::ID()))
    {
        // A data table of the page's text at the point: its slice there finds the cell.
        if (tag_CELLINFO* info = CellOfSlice(row, pt, tolerance, zone)) return info;
        cell = BlockOfRow(this, row);
    }
    else if ((cell = FindNearCellFromPt(p)) != nullptr)
    {
        const RECT rc = GetCellRect(cell);
        if (rc.top < p.y + tolerance && p.y - tolerance < rc.bottom)
            if (tag_CELLINFO* info = cell->HitTestTable(pt, tolerance, zone)) return info;
    }
    if (!cell) return nullptr;
    auto* info = new tag_CELLINFO;
    info->pCell = cell;
    info->rc = GetCellRect(cell);
    if (p.x < info->rc.left) zone = 1;
    info->rc.left += m_nX;
    info->rc.right += m_nX;
    info->rc.top += m_nY - pageY;
    info->rc.bottom += m_nY - pageY;
    return info;
}

esCaret* esTopTable::HitTestCaret(int x, int y, esCaret* caret, int local, int flag)
{
    if (!caret) caret = new esCaret();
    if (IsModified()) return caret;
    // No page given (the pointer outside every page): the nearest row of any page takes it.
    if (local == -1) return esTable::HitTestCaret(x, y, caret, -1, 0);
    if (local < 0 || local >= GetPageCount()) return caret;
    caret->Reset(nullptr, 0, ES_TRIM_NORMAL);
    const esPageForm* form = HasPageForms() ? GetPageForm(local, 0) : nullptr;
    if (flag && form && !IsTableMode() && local == GetPageCount() - 1)
    {
        // Below the end of the section's text: the next section's start, or this one's end.
        const int bottom = TextBottomOnPage(this, form);
        if (bottom != INT_MIN && y > bottom + m_wBottomMargin)
        {
            esTopTable* following = next();
            esCell* first = following ? following->GetFirstCell() : nullptr;
            if (first && first->GetFirst())
                caret->Reset(first->GetFirst(), 0, ES_TRIM_NORMAL);
            else if (esCell* last = GetLastCell())
                caret->Reset(last->GetLast(), -1, ES_TRIM_AFTER);
            return caret;
        }
    }
    if (!HasPageForms())
        esTable::HitTestCaret(x, y, caret, local, 0);
    else if (form)
        form->HitTestCaret(zPoint(x, y), caret);
    caret->AdjustForInsertPos();
    return caret;
}

// ---------------------------------------------------------------- data tables

int esDataTable::GetTableRect(zPoint pt, int page, RECT* out) const
{
    for (esTableRow* row : {m_pFirstRow, m_pLastRow})
    {
        if (!row) continue;
        zRect rect;
        const int at = RowOnPage(row, rect);
        if (at < 0 || at != page || !rect.IsPtInRect(pt.x, pt.y)) continue;
        out->left = rect.left + row->m_nLeftBorder;
        out->top = rect.top + row->m_nTopBorder;
        out->right = rect.right - row->m_nRightBorder;
        out->bottom = rect.bottom - row->m_nBottomBorder;
        return 1;
    }
    return 0;
}

tag_CELLINFO* esDataTable::HitTestCell(zPoint pt, zPoint tablePt, int tolerance, int& zone)
{
    esCell* cell = FindNearCellFromPt(tablePt);
    if (!cell) return nullptr;
    zRect rc;
    const RECT grid = GetCellRect(cell);
    rc.SetRect(grid.left, grid.top, grid.right, grid.bottom);
    zRect reach(rc);
    reach.InflateRect(2 * tolerance, tolerance);
    if (reach.IsPtInRect(tablePt.x, tablePt.y))
        if (tag_CELLINFO* info = cell->HitTestTable(pt, tolerance, zone)) return info;
    tag_CELLINFO* info = new tag_CELLINFO;
    info->pCell = cell;
    rc.OffsetRect(pt.x - tablePt.x, pt.y - tablePt.y);
    info->rc = rc;
    return info;
}

int esDataTable::HitTestHandel(zPoint pt, int page, int unit) const
{
    if (!m_pFirstRow || !m_pLastRow) return 0;
    zRect rect;
    int at = RowOnPage(m_pFirstRow, rect);
    if (at < 0) return 0;
    if (at == page)
    {
        // The handle's bottom-right corner is the table's own top-left corner.
        const int right = rect.left + m_pFirstRow->m_nLeftBorder;
        const int bottom = rect.top + m_pFirstRow->m_nTopBorder;
        const zRect handle(right - 13 * unit, bottom - 13 * unit, right, bottom);
        if (handle.IsPtInRect(pt.x, pt.y)) return IsLocked() ? 4 : 3;
    }
    at = RowOnPage(m_pLastRow, rect);
    if (at < 0) return 0;
    if (at == page)
    {
        const int left = rect.right - m_pLastRow->m_nRightBorder;
        const int top = rect.bottom - m_pLastRow->m_nBottomBorder;
        const zRect handle(left, top, left + 7 * unit, top + 7 * unit);
        if (handle.IsPtInRect(pt.x, pt.y)) return 5;
    }
    return 0;
}
