// Caret placement and vertical caret moves over the laid-out rows: a row places the caret at a
// point, a column finds the row above or below, a table row moves between its cell columns, and
// a page form between the columns of its page. Every hand-over moves strictly past the column or
// row it came from, so a move always ends.
#include <algorithm>
#include <cstdlib>
#include "document/core/epgeometry.h"
#include "document/text/escaret.h"
#include "document/layout/escolumn.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esframetable.h"
#include "document/layout/espageform.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/tables/estoptable_caret.h"
#include "document/text/eschrobj.h"
#include "document/text/esdrawinfo.h"
#include "document/text/eslinebox.h"

namespace escolumn_caret_detail
{
// Keeps the nearer of the candidates offered (vertical distance first); a hit ends the search.
template <class T> struct Nearest
{
    T* best = nullptr;
    zSize offset;
    // 1 when the search may stop.
    int Offer(T* candidate, zSize d)
    {
        if (!best || esColumn::IsNearer(d, offset))
        {
            best = candidate;
            offset = d;
        }
        return d.cx == 0 && d.cy == 0;
    }
};

RECT RectOf(const zRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

int IsUp(UINT key)
{
    return key == ES_VK_UP;
}

// The cell a column shows, or null.
const esCell* CellOf(const esColumn* column)
{
    return column->m_pBox && column->m_pBox->isKindOf(esCell::ID()) ? static_cast<const esCell*>(column->m_pBox)
                                                                      : nullptr;
}
} // namespace escolumn_caret_detail

using escolumn_caret_detail::Nearest;
using escolumn_caret_detail::RectOf;
using escolumn_caret_detail::IsUp;

// ================================================================ rows

int esBaseRow::ResetCaretPos(zPoint, esCaret*)
{
    return 0;
}

int esCanvasRow::ResetCaretPos(zPoint pt, esCaret* caret)
{
    esChrObj* anchor = GetAnchor();
    if (!anchor || !caret) return 0;
    esObject* parent = anchor->GetParent();
    esPara* para = parent && parent->isKindOf(esPara::ID()) ? static_cast<esPara*>(parent) : nullptr;
    caret->Preset(para, para ? anchor->Pos() + (pt.x > width() / 2 ? 1 : 0) : 0, ES_TRIM_NORMAL);
    return 1;
}

int esBaseParaRow::ResetCaretPos(zPoint pt, esCaret* caret)
{
    if (!caret || !isKindOf(esParaRow::ID())) return 0;
    const esParaRow* row = static_cast<const esParaRow*>(this);
    esPara* para = GetPara();
    // Stale records place nothing.
    if (!para || para->IsModified()) return 0;
    const tag_ZABC* rec = para->GetChrPositions();
    const int first = row->m_nFirst, end = std::min(row->m_nEnd, para->length());
    if (!rec || first < 0 || first > end) return 0;
    int last = 1;
    for (esBaseParaRow* r = m_pNextRow; r; r = r->m_pNextRow)
        if (r->isKindOf(esParaRow::ID())) last = 0;
    pt.y = std::clamp<LONG>(pt.y, 0, height());
    // The paragraph places the caret in the records' coordinates.
    para->SetCaret(zPoint(pt.x + rec[first].x, pt.y), row->GetLineAsc(), caret, first, end, last);
    return 1;
}

esColumn* esTableRow::GetColumnNearby(zPoint pt) const
{
    if (!m_pFirstColumn || !m_pFirstColumn->m_pNextInRow) return m_pFirstColumn;
    Nearest<esColumn> nearest;
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
    {
        RECT rc;
        c->GetRectByPoints(&rc, 1, 0);
        if (nearest.Offer(c, PtToRectOffset(pt, &rc))) break;
    }
    return nearest.best;
}

int esTableRow::ResetCaretPos(zPoint pt, esCaret* caret)
{
    pt.y = std::clamp<LONG>(pt.y, 0, height());
    pt.x -= m_nLeftBorder;
    pt.y -= m_nTopBorder;
    esColumn* column = GetColumnNearby(pt);
    if (!column) return 0;
    return column->ResetCaretPos(zPoint(pt.x - column->m_rcColumn.left, pt.y - column->m_rcColumn.top), caret);
}

int esTableRow::CaretVertMove(zPoint pt, esColumn* from, esCaret* caret, UINT key)
{
    const int up = IsUp(key);
    if (!from) pt.y = std::clamp<LONG>(pt.y, 0, height());
    // From a cell the move goes to a row above or below it, in the cell's own columns when a
    // cell there spans them: a taller cell beside it in the same row reaches below its text, yet
    // it is no cell below.
    const esCell* fromCell = from ? escolumn_caret_detail::CellOf(from) : nullptr;
    Nearest<esColumn> nearest;
    for (int sameColumns = fromCell ? 1 : 0; sameColumns >= 0 && !nearest.best; --sameColumns)
        for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
        {
            if (c == from || (up ? c->m_rcColumn.top >= pt.y : pt.y >= c->m_rcColumn.bottom)) continue;
            if (const esCell* cell = fromCell ? escolumn_caret_detail::CellOf(c) : nullptr)
            {
                if (up ? cell->m_wRow1 > fromCell->m_wRow0 : cell->m_wRow0 < fromCell->m_wRow1) continue;
                if (sameColumns && !(cell->m_wCol0 < fromCell->m_wCol1 && fromCell->m_wCol0 < cell->m_wCol1)) continue;
            }
            RECT rc = RectOf(c->m_rcColumn);
            if (nearest.Offer(c, PtToRectOffset(pt, &rc))) break;
        }
    if (esColumn* c = nearest.best)
        return c->CaretVertMove(zPoint(pt.x - c->m_rcColumn.left, pt.y - c->m_rcColumn.top), nullptr, caret, key);
    if (!m_pColumn) return 0;
    return m_pColumn->CaretVertMove(zPoint(pt.x + m_rcRow.left, up ? m_rcRow.top : m_rcRow.bottom), this, caret, key);
}

// ================================================================ columns

int esColumn::ResetCaretPos(zPoint pt, esCaret* caret)
{
    Nearest<esBaseRow> nearest;
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
    {
        if (row->isKindOf(esCanvasRow::ID()) || row->isKindOf(esBlankRow::ID())) continue;
        if (row->isKindOf(esBaseParaRow::ID()) && static_cast<esBaseParaRow*>(row)->IsHidden()) continue;
        if (row->isKindOf(esTableRow::ID()) && !static_cast<esTableRow*>(row)->IsInTextFlow()) continue;
        if (nearest.Offer(row, row->GetVertOffset(pt))) break;
    }
    esBaseRow* row = nearest.best;
    if (!row) return 0;
    return row->ResetCaretPos(zPoint(pt.x - row->m_rcRow.left, pt.y - row->m_rcRow.top), caret);
}

int esColumn::HitTestCaretEx(zPoint pagePt, esCaret* caret)
{
    if (!caret) return 0;
    // The column's origin on its page.
    int x = 0, y = 0;
    if (esMainColumn* main = OffXY(x, y, 1)) y += main->GetPageOffY();
    const zPoint local(pagePt.x - x, pagePt.y - y);
    Nearest<esBaseRow> nearest;
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
        if (nearest.Offer(row, row->GetVertOffset(local))) break;
    esBaseRow* row = nearest.best;
    if (!row) return 0;
    // A table finds its cell from the page point itself.
    if (row->m_pOwner && row->m_pOwner->Is(ES_TYPE_DATA_TABLE))
    {
        static_cast<esTable*>(row->m_pOwner)->HitTestCaret(pagePt.x, pagePt.y, caret, GetPgIdx(), 0);
        return caret->Owner() ? 1 : 0;
    }
    return row->ResetCaretPos(zPoint(local.x - row->m_rcRow.left, local.y - row->m_rcRow.top), caret);
}

int esColumn::CaretVertMove(zPoint pt, void* from, esCaret* caret, UINT key)
{
    const int up = IsUp(key);
    if (!from) pt.y = up ? m_rcColumn.Height() : 0;
    Nearest<esBaseRow> nearest;
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
    {
        if (row == from || !row->isKindOf(esParaRow::ID())) continue;
        if (static_cast<esParaRow*>(row)->m_dwFlags & esParaRow::ROW_WHOLE_PARA) continue;
        if (up ? row->m_rcRow.top >= pt.y : pt.y >= row->m_rcRow.bottom) continue;
        RECT rc = RectOf(row->m_rcRow);
        if (nearest.Offer(row, PtToRectOffset(pt, &rc))) break;
    }
    if (esBaseRow* row = nearest.best)
        return row->ResetCaretPos(zPoint(pt.x - row->m_rcRow.left, pt.y - row->m_rcRow.top), caret);
    if (m_pParentRow)
        return m_pParentRow->CaretVertMove(zPoint(pt.x + m_rcColumn.left, up ? m_rcColumn.top : m_rcColumn.bottom),
                                           this, caret, key);
    if (!m_pBox) return 0;
    if (!m_pBox->Is(ES_TYPE_NOTEBOX))
    {
        // A frame table's cell hands the move to the frame, in the frame's coordinates.
        esObject* parent = m_pBox->GetParent();
        if (!parent || !parent->Is(ES_TYPE_FRAMETABLE) || !parent->isKindOf(esFrameTable::ID()) ||
            !m_pBox->isKindOf(esCell::ID()))
            return 0;
        return static_cast<esFrameTable*>(parent)->CaretVertMove(
            zPoint(pt.x + m_rcColumn.left, pt.y + m_rcColumn.top), static_cast<esCell*>(m_pBox), caret, key);
    }
    // Notes follow one another: the move goes on in the next (previous) note's first (last)
    // column.
    if (!m_pBox->isKindOf(esNoteBox::ID())) return 0;
    const esNoteBox* box = static_cast<const esNoteBox*>(m_pBox);
    esNoteBox* next = up ? box->GetPrevBox() : box->GetNextBox();
    const esColumn* column = next ? (up ? next->GetLastColumn() : next->GetFirstColumn()) : nullptr;
    if (!column) return 0;
    next->HitTestCaretPos(zPoint(pt.x + m_rcColumn.left, up ? column->m_rcColumn.bottom : column->m_rcColumn.top),
                          caret, -1);
    return 1;
}

int esMainColumn::CaretVertMove(zPoint pt, void* from, esCaret* caret, UINT key)
{
    if (esColumn::CaretVertMove(pt, from, caret, key)) return 1;
    if (!m_pForm) return 0;
    return m_pForm->CaretVertMove(
        zPoint(pt.x + m_rcColumn.left, IsUp(key) ? m_rcColumn.top : m_rcColumn.bottom), this, caret, key);
}

// ================================================================ page forms

int esBaseForm::CaretVertMove(zPoint, esColumn*, esCaret*, UINT)
{
    return 0;
}

int esPageForm::CaretVertMove(zPoint pt, esColumn* from, esCaret* caret, UINT key)
{
    const int up = IsUp(key);
    const esCell* fromCell = from ? escolumn_caret_detail::CellOf(from) : nullptr;
    Nearest<esColumn> nearest;
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
    {
        if (!c->IsVisible()) continue;
        const esCell* cell = escolumn_caret_detail::CellOf(c);
        if (c != from && fromCell && cell && !(cell->m_wCol0 < fromCell->m_wCol1 && fromCell->m_wCol0 < cell->m_wCol1))
            continue;
        if (up ? c->m_rcColumn.top >= pt.y : pt.y >= c->m_rcColumn.bottom) continue;
        RECT rc = RectOf(c->m_rcColumn);
        if (nearest.Offer(c, PtToRectOffset(pt, &rc))) break;
    }
    esColumn* c = nearest.best;
    if (c) return c->CaretVertMove(zPoint(pt.x - c->m_rcColumn.left, pt.y - c->m_rcColumn.top), nullptr, caret, key);
    // Leaving the page's text: the body goes on in the next (previous) local page or section.
    esObject* table = fromCell ? fromCell->GetParent() : nullptr;
    if (!table || !table->isKindOf(esTopTable::ID())) return 0;
    return esTopTableCaretVertMove(static_cast<esTopTable*>(table), pt, m_nPageIndex + (up ? -1 : 1), caret, key);
}
