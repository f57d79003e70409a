// Dragging a table's column and row lines: the stretch of the line that moves beside a cell
// selection, how far it may travel, and the finished move, which resizes the table or trades
// size with the neighbour, snaps to a nearby line and splits a partial line off.
#include <algorithm>
#include <climits>
#include "document/core/esundo.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/tables/escell.h"
#include "document/tables/escellsel.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esframetable.h"
#include "document/tables/esgridlines.h"
#include "document/tables/estable.h"
#include "document/tables/estable_records.h"

namespace
{
// A line this near the moved position is taken instead of a new one.
const int kMoveSnap = 300;
// The content width a moved column keeps at least besides its margins.
const int kMoveLeastContent = 800;
// The travel flags of GetCRMoveRange.
const int kMoveTowardLower = 0x1;
const int kMoveTowardUpper = 0x2;

// The cell beside line i at place k along it: before the line (column i - 1 of a vertical line,
// row i - 1 of a horizontal one) or after it.
esCell* MoveCellBeside(const esTable* t, int i, int k, bool before, bool vertical)
{
    const int across = before ? i - 1 : i;
    return vertical ? t->GetGUCell(across, k) : t->GetGUCell(k, across);
}
// A cell's first and end index along the line, and across it.
int MoveAlong0(const esCell* c, bool v) { return v ? c->m_wRow0 : c->m_wCol0; }
int MoveAlong1(const esCell* c, bool v) { return v ? c->m_wRow1 : c->m_wCol1; }
int MoveAcross0(const esCell* c, bool v) { return v ? c->m_wCol0 : c->m_wRow0; }
int MoveAcross1(const esCell* c, bool v) { return v ? c->m_wCol1 : c->m_wRow1; }

// From place k along line i, walks outward to where the cells on both sides start together
// (toward the line's start) or end together (toward its end); -1 where a side has no cell.
int MoveCommonEdge(const esTable* t, int i, int k, bool v, bool toEnd)
{
    for (;;)
    {
        esCell* a = MoveCellBeside(t, i, k, true, v);
        esCell* b = MoveCellBeside(t, i, k, false, v);
        if (!a || !b) return -1;
        const int ea = toEnd ? MoveAlong1(a, v) : MoveAlong0(a, v);
        const int eb = toEnd ? MoveAlong1(b, v) : MoveAlong0(b, v);
        if (ea == eb) return ea;
        k = toEnd ? std::max(ea, eb) - 1 : std::min(ea, eb);
    }
}

// The cell beside line i at place k whose edge lies on the line moves that edge to line found:
// its end edge before the line, its first edge after it.
void MoveReattachCell(const esTable* t, int i, int k, bool before, bool v, WORD found)
{
    esCell* c = MoveCellBeside(t, i, k, before, v);
    if (!c || (before ? MoveAcross1(c, v) : MoveAcross0(c, v)) != i) return;
    const int edge = before ? 2 : 1;
    if (v)
        c->SetCol(edge, found);
    else
        c->SetRow(edge, found);
}

// Calls visit once for each cell on one side of line i along [s, e).
template <class Visit> void MoveEachBeside(const esTable* t, int i, int s, int e, bool before, bool vertical, Visit visit)
{
    for (int k = s; k < e;)
    {
        esCell* c = MoveCellBeside(t, i, k, before, vertical);
        if (!c) break;
        visit(c);
        k = std::max(MoveAlong1(c, vertical), k + 1);
    }
}

// Records the sizes at first and first + 1 as one record (undo swaps them back).
void MoveRecordTwo(esTable* t, WORD code, int first, int a, int b)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo) return;
    BYTE* block = establerec::NewBlock(12);
    establerec::PutInt(block, first);
    establerec::PutInt(block + 4, a);
    establerec::PutInt(block + 8, b);
    undo->Rec_Data(t, code, block, 12);
}

// Columns (v) or rows i - 1 and i trade size, recorded as one undo record: the one before the
// line takes before, the one after it after.
void MoveTrade(esTable* t, int i, bool v, int before, int after)
{
    const auto size = v ? &esTable::GetColWidth : &esTable::GetRowHeight;
    const auto resize = v ? &esTable::SetColWidth : &esTable::SetRowHeight;
    MoveRecordTwo(t, v ? ES_UNDO_TABLE_COL_WIDTHS : ES_UNDO_TABLE_ROW_HEIGHTS, i - 1, (t->*size)(i - 1), (t->*size)(i));
    (t->*resize)(i - 1, before);
    (t->*resize)(i, after);
}

// Out of table mode a row line only changes the stored height of the row above it.
int MoveRowOutsideTableMode(esTable* t, int i, int d)
{
    if (!t->SetRowSave(i - 1, std::max(t->GetRowHeight(i - 1) + d, 0))) return 0;
    t->SetModifiedFlags(0);
    return 1;
}

// The room a cell's laid-out columns on the (local) page leave below their content within
// their allotted heights; INT_MAX before a layout or without a column there.
int MoveFreeHeight(const esCell* cell, int page)
{
    int free = INT_MAX;
    for (esColumn* col = cell->GetFirstColumn(); col; col = col->m_pNext)
    {
        if (col->GetPgIdx() == page)
        {
            int top = INT_MAX, bottom = INT_MIN;
            for (esBaseRow* row = col->GetFirstRow(); row; row = row->m_pNext)
            {
                top = std::min<int>(top, row->m_rcRow.top);
                bottom = std::max<int>(bottom, row->m_rcRow.bottom);
            }
            const int content = bottom > top ? bottom - top : 0;
            free = std::min(free, std::max(col->height() - content, 0));
        }
        if (col == cell->GetLastColumn()) break;
    }
    return free;
}

// What rows i - 1 and i hold together when they trade height. A row that fits its text stores
// less than it shows (0 for none): its laid-out height counts, so no row is left a negative or
// too small height and the pair keeps its size.
int MoveTradedHeights(const esTable* t, int i)
{
    const int above = std::max(t->GetRowHeight(i - 1), t->GetRowPos(i) - t->GetRowPos(i - 1));
    const int below = std::max(t->GetRowHeight(i), t->GetRowPos(i + 1) - t->GetRowPos(i));
    return above + below;
}

bool MoveGridReady(const esTable* t)
{
    return t->IsValid() && t->m_colPos.size() == t->GetColCount() + 1u && t->m_rowPos.size() == t->GetRowCount() + 1u;
}

int MovePos(const esTable* t, int i, bool v) { return v ? t->GetColPos(i) : t->GetRowPos(i); }

// Lays out the grid and finds the stretch [s, e) of line i that moves; whole is GetCRMovePart's
// answer. False while the grid is not ready.
bool MoveBegin(const esTable* t, esSelCell* sel, int i, int& s, int& e, bool v, int& whole)
{
    t->EnsureGrid();
    if (!MoveGridReady(t)) return false;
    s = e = 0;
    whole = t->GetCRMovePart(sel, i, s, e, v ? 1 : 0);
    return true;
}

// Shortens the travel d of line i (negative toward the lower side) so that no cell bordering it
// on the side it moves into keeps less than least; false when no travel is left.
bool MoveClampTravel(const esTable* t, int i, int s, int e, int least, bool v, int& d)
{
    const bool before = d < 0;
    int narrowest = INT_MAX;
    MoveEachBeside(t, i, s, e, before, v, [&](esCell* c) {
        if ((before ? MoveAcross1(c, v) : MoveAcross0(c, v)) == i)
            narrowest = std::min(narrowest, MovePos(t, MoveAcross1(c, v), v) - MovePos(t, MoveAcross0(c, v), v));
    });
    if (narrowest != INT_MAX) d = before ? std::max(d, -(narrowest - least)) : std::min(d, narrowest - least);
    return before ? d < 0 : d > 0;
}

// Where a moved line lands: its position, the line there (ES_GRID_NO_LINE when it may not move:
// no travel is left, no line is found, or it is the moved line itself) and the line count before
// a new one was added.
struct MoveLanding
{
    int p;
    WORD found;
    WORD count;
};
MoveLanding MoveLand(const esTable* t, esGridLineList& lines, int i, int s, int e, int least, bool v, int& d)
{
    if (!MoveClampTravel(t, i, s, e, least, v, d)) return {0, ES_GRID_NO_LINE, 0};
    const int p = MovePos(t, i, v) + d;
    const WORD count = v ? lines.GetColumnLineCount() : lines.GetRowLineCount();
    const WORD found = v ? lines.FindOrAddColumnLine(p, kMoveSnap) : lines.FindOrAddRowLine(p, kMoveSnap);
    return {p, found == i ? ES_GRID_NO_LINE : found, count};
}
} // namespace

int esTable::GetCRMovePart(esSelCell* sel, int i, int& start, int& end, int vertical) const
{
    const bool v = vertical != 0;
    const int along = v ? m_wRows : m_wCols;
    const int across = v ? m_wCols : m_wRows;
    start = 0;
    end = along;
    int c1 = 0, c2 = 0, r1 = 0, r2 = 0;
    if (!sel || i <= 0 || i >= across || !sel->GetCellRange(const_cast<esTable*>(this), c1, c2, r1, r2)) return 1;
    EnsureGrid();
    if (!IsValid()) return 1;
    // The selection's ends are line numbers: the line borders it from its first to its end.
    if (i < (v ? c1 : r1) || i > (v ? c2 : r2)) return 1;
    const int first = v ? r1 : c1;
    const int last = (v ? r2 : c2) - 1;
    if (first < 0 || last >= along || first > last) return 1;
    // Up to where the cells on both sides start together, down to where they end together.
    const int s = MoveCommonEdge(this, i, first, v, false);
    const int e = MoveCommonEdge(this, i, last, v, true);
    if (s < 0 || e < 0) return 1;
    if (s == 0 && e == along) return 1;
    // Inside a merged cell there is no line to move.
    bool real = false;
    MoveEachBeside(this, i, s, e, false, v, [&](esCell* c) { real = real || MoveAcross0(c, v) == i; });
    if (!real) return 1;
    start = s;
    end = e;
    return 0;
}

int esTable::GetCRMoveRange(esSelCell* sel, int page, int i, int& lower, int& upper, int vertical)
{
    lower = upper = 0;
    EnsureGrid();
    if (!MoveGridReady(this)) return 0;
    const bool v = vertical != 0;
    const int across = v ? m_wCols : m_wRows;
    if (i < 0 || i > across) return 0;
    int s = 0, e = 0;
    GetCRMovePart(sel, i, s, e, vertical);
    int flags = 0;
    if (v)
    {
        const int m = GetMinColWidth();
        if (i > 0)
        {
            int f = -1;
            MoveEachBeside(this, i, s, e, true, true, [&](esCell* c) {
                if (c->m_wCol1 == i) f = std::max<int>(f, c->m_wCol0);
            });
            if (f >= 0 && f < i)
            {
                flags |= kMoveTowardLower;
                lower = GetColPos(i) - GetColPos(f) - m;
            }
        }
        if (i < m_wCols)
        {
            int g = INT_MAX;
            MoveEachBeside(this, i, s, e, false, true, [&](esCell* c) {
                if (c->m_wCol0 == i) g = std::min<int>(g, c->m_wCol1);
            });
            g = std::min<int>(g, m_wCols);
            if (i < g)
            {
                flags |= kMoveTowardUpper;
                upper = GetColPos(g) - GetColPos(i) - m;
            }
        }
    }
    else
    {
        // The cells on one side that end (above) or start (below) at the line: their columns
        // within the stretch, the nearest other row line, and the room their content leaves.
        const auto side = [&](bool above, int& reach) {
            int from = INT_MAX, to = INT_MIN, row = above ? -1 : INT_MAX, free = INT_MAX;
            MoveEachBeside(this, i, s, e, above, false, [&](esCell* c) {
                if ((above ? c->m_wRow1 : c->m_wRow0) != i) return;
                from = std::min<int>(from, std::max<int>(c->m_wCol0, s));
                to = std::max<int>(to, std::min<int>(c->m_wCol1, e));
                row = above ? std::max<int>(row, c->m_wRow0) : std::min<int>(row, c->m_wRow1);
                free = std::min(free, MoveFreeHeight(c, page));
            });
            const bool open = from < to && (above ? row >= 0 && row < i : row != INT_MAX && i < row);
            reach = open ? std::min(above ? GetRowPos(i) - GetRowPos(row) : GetRowPos(row) - GetRowPos(i), free) : 0;
            return open;
        };
        flags |= kMoveTowardLower;
        if (i > 0) side(true, lower);
        if (i < m_wRows && side(false, upper)) flags |= kMoveTowardUpper;
    }
    lower = std::max(lower, 0);
    upper = std::max(upper, 0);
    return flags;
}

void esTable::SetColOrRowPos(tag_TABLELINE* line, esSelCell* sel, int page, int distance)
{
    if (!line || !distance) return;
    EnsureGrid();
    const int i = line->nIndex;
    esUndo* undo = esObject::GetUndo();
    const int before = undo && undo->GetCurRec() ? undo->GetCurRec()->GetCount() : 0;
    if (i > 0 && line->nKind)
    {
        if (i > m_wRows) return;
        if (i == m_wRows)
            SetLastColOrRow(1, page, distance);
        else if (distance < 1)
            MoveRow_Up(sel, i, distance, line->nMove);
        else
            MoveRow_Down(sel, i, distance, line->nMove);
    }
    else if (i > 0)
    {
        if (i > m_wCols || m_colPos.size() != m_wCols + 1u) return;
        if (i == m_wCols)
            SetLastColOrRow(0, page, distance);
        else if (distance < 0)
            MoveCol_Left(sel, i, distance, line->nMove);
        else
            MoveCol_Right(sel, i, distance, line->nMove);
        // A data table places itself again once the move changed it.
        const int after = undo && undo->GetCurRec() ? undo->GetCurRec()->GetCount() : 0;
        if (after != before && isKindOf(esDataTable::ID())) static_cast<esDataTable*>(this)->OffsetTable(0, 0);
    }
    // The first edge moves only a data table's first line, which that table does itself.
    else if (i == 0 && isKindOf(esDataTable::ID()))
        static_cast<esDataTable*>(this)->SetFirstColOrRow(line->nKind, distance, line->nMove);
    else
        return;
    if (sel) sel->UpdateSelRange(this);
}

void esTable::ReattachLine(esGridLineList& lines, int i, int start, int end, WORD found, int vertical)
{
    const bool v = vertical != 0;
    for (int k = start; k < end; k++)
    {
        MoveReattachCell(this, i, k, true, v, found);
        MoveReattachCell(this, i, k, false, v, found);
    }
    esUndo* undo = esObject::GetUndo();
    if (v)
        lines.CompactColumns(undo);
    else
        lines.CompactRows(undo);
    ResetGUArray(v ? 0 : 1);
    RecordMarker(ES_UNDO_TABLE_REGRID);
}

int esTable::MoveCol_Left(esSelCell* sel, int i, int d, int mode)
{
    int s = 0, e = 0, whole = 0;
    if (d >= 0 || i <= 0 || i >= m_wCols || !MoveBegin(this, sel, i, s, e, true, whole)) return 0;
    if (whole && !sel && !mode && isKindOf(esFrameTable::ID()) && static_cast<esFrameTable*>(this)->OnMoveCol(i, d))
        return 1;
    const int least = m_wLeftMargin + m_wRightMargin + kMoveLeastContent;
    esGridLineList lines(this, 1, 0);
    const MoveLanding at = MoveLand(this, lines, i, s, e, least, true, d);
    if (at.found == ES_GRID_NO_LINE) return 0;
    if (at.found > at.count && at.p > GetColPos(i - 1) && whole)
    {
        const int laid = std::max(GetColPos(i) - GetColPos(i - 1) + d, least);
        const int width = (int)zFtoL((double)laid * GetColScale());
        if (sel || mode)
            MoveTrade(this, i, true, width, GetColWidth(i) + GetColWidth(i - 1) - width);
        else if (!SetColSave(i - 1, width))
            return 0;
    }
    else
        ReattachLine(lines, i, s, e, at.found, 1);
    SetModifiedFlags(0);
    return 1;
}

int esTable::MoveCol_Right(esSelCell* sel, int i, int d, int mode)
{
    int s = 0, e = 0, whole = 0;
    if (d <= 0 || i <= 0 || i >= m_wCols || !MoveBegin(this, sel, i, s, e, true, whole)) return 0;
    if (whole && !sel && !mode)
    {
        if (isKindOf(esFrameTable::ID()) && static_cast<esFrameTable*>(this)->OnMoveCol(i, d)) return 1;
        // The column before the line widens by the distance; everything right of it shifts. A
        // frame table keeps its widths in its frame's scale: an unscaled width could narrow the
        // column the line was dragged away from.
        int width = GetColPos(i) - GetColPos(i - 1) + d;
        if (isKindOf(esFrameTable::ID())) width = (int)zFtoL((double)width * GetColScale());
        if (!SetColSave(i - 1, width)) return 0;
        SetModifiedFlags(0);
        return 1;
    }
    const int least = m_wLeftMargin + m_wRightMargin + kMoveLeastContent;
    esGridLineList lines(this, 1, 0);
    const MoveLanding at = MoveLand(this, lines, i, s, e, least, true, d);
    if (at.found == ES_GRID_NO_LINE) return 0;
    if (at.found > at.count && at.p < GetColPos(i + 1) && whole)
    {
        const int laid = std::max(GetColPos(i + 1) - at.p, least);
        const int width = (int)zFtoL((double)laid * GetColScale());
        MoveTrade(this, i, true, GetColWidth(i - 1) + GetColWidth(i) - width, width);
    }
    else
        ReattachLine(lines, i, s, e, at.found, 1);
    SetModifiedFlags(0);
    return 1;
}

int esTable::MoveRow_Down(esSelCell* sel, int i, int d, int mode)
{
    if (d <= 0 || i <= 0 || i >= m_wRows) return 0;
    if (!IsTableMode()) return MoveRowOutsideTableMode(this, i, d);
    int s = 0, e = 0, whole = 0;
    if (!MoveBegin(this, sel, i, s, e, false, whole)) return 0;
    if (whole && !sel && !mode)
    {
        if (!SetRowSave(i - 1, GetRowPos(i) - GetRowPos(i - 1) + d)) return 0;
        SetModifiedFlags(0);
        return 1;
    }
    const int least = m_wTopMargin + m_wBottomMargin;
    esGridLineList lines(this, 0, 1);
    const MoveLanding at = MoveLand(this, lines, i, s, e, least, false, d);
    if (at.found == ES_GRID_NO_LINE) return 0;
    if (at.found > at.count && at.p < GetRowPos(i + 1) && whole)
    {
        const int height = std::max(GetRowPos(i + 1) - GetRowPos(i) - d, least);
        const int pair = MoveTradedHeights(this, i);
        MoveTrade(this, i, false, pair - height, height);
    }
    else
        ReattachLine(lines, i, s, e, at.found, 0);
    SetModifiedFlags(0);
    return 1;
}

int esTable::MoveRow_Up(esSelCell* sel, int i, int d, int mode)
{
    if (d >= 0 || i <= 0 || i >= m_wRows) return 0;
    if (!IsTableMode()) return MoveRowOutsideTableMode(this, i, d);
    int s = 0, e = 0, whole = 0;
    if (!MoveBegin(this, sel, i, s, e, false, whole)) return 0;
    const int least = m_wTopMargin + m_wBottomMargin;
    esGridLineList lines(this, 0, 1);
    const MoveLanding at = MoveLand(this, lines, i, s, e, least, false, d);
    if (at.found == ES_GRID_NO_LINE) return 0;
    if (at.found > at.count && at.p > GetRowPos(i - 1) && whole)
    {
        const int laid = GetRowPos(i) - GetRowPos(i - 1);
        // A data table's row whose text needs more than its stored height keeps it.
        if (m_wType == ES_TYPE_DATA_TABLE && GetRowHeight(i - 1) < laid) return 0;
        int height = laid + d;
        if (sel || mode)
        {
            height = std::max(height, least);
            const int pair = MoveTradedHeights(this, i);
            MoveTrade(this, i, false, height, pair - height);
        }
        else if (!SetRowSave(i - 1, height))
            return 0;
    }
    else
        ReattachLine(lines, i, s, e, at.found, 0);
    SetModifiedFlags(0);
    return 1;
}
