// Columns: building the row chain, geometry, queries, preparing for showing (answer-space
// stretch, alignment, paragraph backgrounds, sector lines), rollback and drawing.
#include "document/layout/escolumn.h"
#include "document/layout/esrowselection.h"
#include "document/core/epgeometry.h"
#include "document/core/eshelper.h"
#include "document/core/esrender.h"
#include "document/layout/espageform.h"
#include "document/layout/espapedge.h"
#include "document/layout/esconner.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/scene/elfpage.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/text/esdrawinfo.h"
#include "document/text/eslinebox.h"

#include <algorithm>
#include <cmath>

// Keeps a column's rows as a singly linked chain in the column's own coordinates, so moving a
// column means moving its rectangles and never its rows. While layout runs, each new row goes to
// the head of the chain, and ReverseOrder then turns the chain top first. m_rcColumn is the height
// in use, while m_nLimitTop and m_nLimitBottom bound the slot it may fill. OnPreshow runs once
// before drawing or loading: it spreads spare height and collects the edges and sector lines that
// the drawing code walks. RollbackRows takes rows out again from a given text position, so that
// layout can go on from there.
const WCHAR esColumn::classid_esColumn[] = u"esColumn";
const WCHAR esMainColumn::classid_esMainColumn[] = u"esMainColumn";
ZOBJECT_IDENTITY(esColumn, esTypedObject)
ZOBJECT_IDENTITY(esMainColumn, esColumn)

// A paragraph ends its exam question unless the next paragraph is an exam paragraph that does
// not head a question of its own.
static int ColumnIsExamTail(const esPara* para)
{
    if (!para->IsExam()) return 0;
    // Take exam paragraphs A (a question head), B (no head) and C (a head): A gives 0 because B
    // continues it, and B gives 1 because C opens another question. With no next paragraph the
    // answer is 1.
    const esPara* next = para->next();
    return next && next->IsExam() && !next->IsQueHead() ? 0 : 1;
}


// ================================================================ esSectorLine

esSectorLine::esSectorLine(esBaseParaRow* row)
    : m_pNext(nullptr), m_wExamID(0), m_byBelong(0), m_bySectorFlags(0), m_nHeadOffset(0), m_nTailOffset(0),
      m_nTop(row->m_rcRow.top), m_nBottom(row->m_rcRow.bottom)
{
    // A row without a paragraph keeps exam ID 0, and the merge below then returns at once, leaving
    // just the row's own extent.
    if (esPara* para = row->GetPara())
    {
        m_wExamID = para->examID();
        m_byBelong = (BYTE)para->GetBelong();
    }
    UniconArea(row);
}

// Widens the sector by one row. Flags are only ever added here, so a head or tail found on one row
// survives the rows merged after it.
void esSectorLine::UniconArea(esBaseParaRow* row)
{
    esPara* para = row->GetPara();
    if (!para) return;
    const int first = para->GetFirstRow() == row;
    const int last = para->GetLastRow() == row;
    // Half the row's height, capped at MAX_OFFSET, so the bracket starts and ends level with the
    // middle of a row instead of at its edge.
    const int half = std::min(row->height() / 2, MAX_OFFSET);
    if (m_wExamID)
    {
        if (first && para->IsQueHead())
        {
            m_bySectorFlags |= SECTOR_HEAD;
            m_nHeadOffset = half;
        }
        if (last && ColumnIsExamTail(para))
        {
            m_bySectorFlags |= SECTOR_TAIL;
            // Nature 11 runs the bracket down to the row's bottom edge; other tails stop half a
            // row above it.
            m_nTailOffset = para->GetNature() == 11 ? 0 : half;
        }
    }
    else
    {
        // With exam ID 0 the paragraph's own first and last rows are the ends, and the offsets
        // stay as they were.
        if (first) m_bySectorFlags |= SECTOR_HEAD;
        if (last) m_bySectorFlags |= SECTOR_TAIL;
    }
    if (m_nTop != m_nBottom) m_bySectorFlags |= SECTOR_FILLED;
    // A hidden paragraph can still set head and tail flags above, but it does not stretch the
    // bracket.
    if (!para->IsInvisiable(0))
    {
        m_nTop = std::min(m_nTop, row->m_rcRow.top);
        m_nBottom = std::max(m_nBottom, row->m_rcRow.bottom);
    }
}

// x and y are the column's top left corner, since m_nTop and m_nBottom are in column coordinates.
void esSectorLine::Draw(esRender* render, long x, long y) const
{
    if (!render || m_nTop >= m_nBottom || render->IsFuzziest()) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    const int head = (m_bySectorFlags & SECTOR_HEAD) ? m_nHeadOffset : 0;
    const int tail = (m_bySectorFlags & SECTOR_TAIL) ? m_nTailOffset : 0;
    // Points 0 to 3 are the bracket: upper arm, spine 800 to the left, lower arm. Point 4 is the
    // centre of the head's disc on the spine. With top 1000, bottom 5000 and both offsets 300 in
    // force, the spine runs from 1300 to 4700.
    Gdiplus::Point p[5] = {
        {(int)x - 200, (int)y + m_nTop + head}, {(int)x - 800, (int)y + m_nTop + head},
        {(int)x - 800, (int)y + m_nBottom - tail}, {(int)x - 200, (int)y + m_nBottom - tail},
        {(int)x - 800, (int)y + m_nTop + m_nHeadOffset},
    };
    // The bracket is a one-pixel dotted line at every zoom: drawn in device space.
    g->WorldToDevice(p, 5);
    // The points must be converted before the transform is reset; Restore at the end gives the
    // caller its transform back.
    const UINT state = g->Save();
    g->ResetTransform();
    eg_graphics::egPen pen(0xFFA0A0A0, 1.0f);
    pen.SetDashStyle(Gdiplus::DashStyleDot);
    // The line starts at the disc when there is a head, otherwise at the spine's top. The lower
    // arm is drawn only for a tail, so a question running on into another column stays open below.
    Gdiplus::Point line[3] = {(m_bySectorFlags & SECTOR_HEAD) ? p[4] : p[1], p[2], p[3]};
    const int count = (m_bySectorFlags & SECTOR_TAIL) ? 3 : 2;
    // A head whose spine has no length in pixels gets its disc but no line.
    if (!(m_bySectorFlags & SECTOR_HEAD) || p[4].Y != p[2].Y) g->DrawLines(&pen, line, count);
    if (m_bySectorFlags & SECTOR_HEAD)
    {
        const double dx = p[0].X - p[1].X, dy = p[0].Y - p[1].Y;
        // The diameter is the device length of the 600 unit upper arm, rounded down to an even
        // number so that d / 2 centres it exactly: 13.4 pixels give 12. Taking the distance
        // between the points keeps it right under rotation too.
        const int d = 2 * (int)std::floor(std::sqrt(dx * dx + dy * dy) / 2);
        const DWORD colour = m_byBelong == 3 ? 0xFFF07000 : m_byBelong == 4 ? 0xFF0070F0 : 0xFFA0A0A0;
        eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
        const Gdiplus::SmoothingMode smoothing = g->GetSmoothingMode();
        g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g->FillEllipse(&brush, p[4].X - d / 2, p[4].Y - d / 2, d, d);
        g->SetSmoothingMode(smoothing);
    }
    g->Restore(state);
}

// ================================================================ esColumn: building

esColumn::esColumn(esTableRow* row, const RECT* rect, WORD number) : esColumn(row, rect, number, ES_TYPE_COLUMN) {}

// The column starts with no height and grows as rows come in. A rectangle from 1000 to 9000 gives
// m_rcColumn 1000 to 1000 and limits 1000 to 9000; a null rectangle leaves everything at zero.
esColumn::esColumn(esTableRow* row, const RECT* rect, WORD number, WORD type)
    : m_wFlags(COL_VISIBLE | COL_CONSTRUCTED), m_nNumber((short)number), m_rcColumn(0, 0, 0, 0),
      m_rcContent(0, 0, 0, 0), m_pBox(nullptr), m_pEdges(nullptr), m_pFirstRow(nullptr), m_pNext(nullptr),
      m_pNextInRow(nullptr), m_nLimitTop(0), m_nLimitBottom(0), m_pSectors(nullptr), m_pParentRow(row),
      m_wPageIndex(0)
{
    m_wType = type;
    if (rect)
    {
        m_rcColumn = zRect(rect->left, rect->top, rect->right, rect->top);
        m_nLimitTop = rect->top;
        m_nLimitBottom = rect->bottom;
    }
}

// Deletes the edges and sector lines, which the column owns. The rows are only linked here and are
// not deleted.
esColumn::~esColumn()
{
    // Out of the table row's list, so that the row never names a deleted column.
    if (m_pParentRow)
    {
        esColumn* prev = nullptr;
        for (esColumn* c = m_pParentRow->m_pFirstColumn; c; prev = c, c = c->m_pNextInRow)
        {
            if (c != this) continue;
            (prev ? prev->m_pNextInRow : m_pParentRow->m_pFirstColumn) = m_pNextInRow;
            // When the last column goes, its predecessor becomes the last one, or null if the list
            // is now empty.
            if (m_pParentRow->m_pLastColumn == this) m_pParentRow->m_pLastColumn = prev;
            break;
        }
    }
    while (esPapEdge* e = m_pEdges)
    {
        m_pEdges = e->m_pNext;
        delete e;
    }
    while (esSectorLine* s = m_pSectors)
    {
        m_pSectors = s->m_pNext;
        delete s;
    }
}

// Puts the row at the head of the chain without changing its rectangle. With grow set, the bottom
// follows the row: column top 1000 and row bottom 450 give 1450. It never moves up, so a row that
// ends higher leaves the height alone.
void esColumn::AppendRow(esBaseRow* row, int grow)
{
    if (!row) return;
    row->m_pNext = m_pFirstRow;
    m_pFirstRow = row;
    row->m_pColumn = this;
    if (grow) m_rcColumn.bottom = std::max(m_rcColumn.bottom, m_rcColumn.top + row->m_rcRow.bottom);
}

// Stacks the row directly under the one added before it, which is the head of the chain while the
// column is being built. After a row at 0 to 300, one 200 high lands at 300 to 500. Once
// ReverseOrder has run, the head is the top row and this no longer holds.
void esColumn::AddRowEx(esBaseRow* row)
{
    if (!row) return;
    row->m_rcRow.OffsetRect(0, -row->m_rcRow.top);
    if (m_pFirstRow) row->m_rcRow.OffsetRect(0, m_pFirstRow->m_rcRow.bottom);
    AppendRow(row, 1);
}

// Measures from the highest top to the lowest bottom, so overlapping rows count once and gaps
// count in full. It works in either chain order and gives 0 for an empty column.
int esColumn::GetRowsHeight() const
{
    int high = 0, low = 0;
    for (const esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
    {
        high = row == m_pFirstRow ? (int)row->m_rcRow.top : std::min(high, (int)row->m_rcRow.top);
        low = row == m_pFirstRow ? (int)row->m_rcRow.bottom : std::max(low, (int)row->m_rcRow.bottom);
    }
    return low - high;
}

int esColumn::HoldsFloatingRows() const
{
    for (const esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
        if (row->isKindOf(esFloatingRow::ID())) return 1;
    return 0;
}

// This is the end of the chain, so it is the bottom row only after ReverseOrder; before that it is
// the row added first. An empty column gives null.
esBaseRow* esColumn::GetLastRow() const
{
    esBaseRow* row = m_pFirstRow;
    while (row && row->m_pNext) row = row->m_pNext;
    return row;
}

// Relinks the rows in place and ties the column to its box. A second call would bring back the
// building order.
void esColumn::ReverseOrder(esLineBox* box)
{
    esBaseRow* reversed = nullptr;
    while (esBaseRow* row = m_pFirstRow)
    {
        m_pFirstRow = row->m_pNext;
        row->m_pNext = reversed;
        reversed = row;
    }
    m_pFirstRow = reversed;
    m_pBox = box;
}

// ================================================================ geometry

void esColumn::Offset(int dx, int dy, int)
{
    if (m_wFlags & COL_VALIGN)
    {
        // The alignment moved the content away from the limit top; that move is taken back.
        const int applied = m_rcColumn.top - m_nLimitTop;
        if (applied) VertOffsetContents(-applied);
        // The column now stands at its limit top again, so SetVertAlign has to be called anew if
        // the alignment is still wanted.
        m_wFlags &= (WORD)~COL_VALIGN;
    }
    // The limits are vertical positions only, so dx affects just the rectangles.
    m_nLimitTop += dy;
    m_nLimitBottom += dy;
    m_rcColumn.OffsetRect(dx, dy);
    if (isKindOf(esMainColumn::ID())) static_cast<esMainColumn*>(this)->m_rcFill.OffsetRect(dx, dy);
}

// The offset starts with the way back to the limit top, so repeated calls do not add up. With
// height() 5000 and content 2000 high, 0x10 places the content 1500 below the limit top and 0x20
// places it 3000 below.
void esColumn::SetVertAlign(WORD align)
{
    int offset = m_nLimitTop - m_rcColumn.top;
    const int spare = height() - m_rcColumn.Height();
    if ((align & COL_VALIGN) == 0x10)
        offset += spare / 2;
    else if ((align & COL_VALIGN) == 0x20)
        offset += spare;
    if (offset) VertOffsetContents(offset);
    m_wFlags = (WORD)((m_wFlags & ~COL_VALIGN) | (align & COL_VALIGN));
}

// The limits stay put on purpose: Offset reads the distance between them and the rectangle to undo
// an alignment.
void esColumn::VertOffsetContents(int dy)
{
    m_rcColumn.OffsetRect(0, dy);
}

// Stands a run of neighbours with the same column ID on the given bottom, working back from the
// last, and returns the first column after the run. With bottom 9000 and heights 2000 and 3000,
// the second takes 6000 to 9000 and the first 4000 to 6000.
esColumn* esColumn::ReplcaceByBottom(int bottom)
{
    esColumn* result = m_pNextInRow;
    if (m_pNextInRow && m_pNextInRow->GetColID() == GetColID())
    {
        result = m_pNextInRow->ReplcaceByBottom(bottom);
        m_nLimitBottom = m_pNextInRow->m_nLimitTop;
    }
    else
        m_nLimitBottom = bottom;
    // The height has to be read before the bottom is overwritten, as the top is derived from it.
    const int h = m_rcColumn.Height();
    m_rcColumn.bottom = m_nLimitBottom;
    m_rcColumn.top = m_nLimitTop = m_nLimitBottom - h;
    return result;
}

// The table whose cell's text the column shows; null for other boxes.
static const esTable* ColumnCellTable(const esLineBox* box)
{
    if (!box || !box->isKindOf(esCell::ID())) return nullptr;
    esObject* parent = box->GetParent();
    return parent && parent->isKindOf(esTable::ID()) ? static_cast<const esTable*>(parent) : nullptr;
}

// Gives the slot between the limits, not just the height in use. Margins are added only when the
// column shows a table cell.
void esColumn::GetRectByPoints(RECT* rect, int margins, int onPage) const
{
    if (!rect) return;
    *rect = RECT{m_rcColumn.left, m_nLimitTop, m_rcColumn.right, m_nLimitBottom};
    if (margins)
        if (const esTable* table = ColumnCellTable(m_pBox))
        {
            // Out to the cell's grid lines: the inner margins and half the line on each side.
            const int half = table->m_wLineWidth / 2;
            rect->left -= table->m_wLeftMargin + half;
            rect->top -= table->m_wTopMargin + half;
            rect->right += table->m_wRightMargin + half;
            rect->bottom += table->m_wBottomMargin + half;
        }
    if (!onPage) return;
    // A main column needs only its form's page offset. A column inside a table row gathers the
    // offsets of the row and of the enclosing columns first.
    int x = 0, y = 0;
    if (isKindOf(esMainColumn::ID()))
        y = static_cast<const esMainColumn*>(this)->GetPageOffY();
    else if (m_pParentRow && m_pParentRow->m_pColumn)
    {
        m_pParentRow->OffXY(x, y);
        if (esMainColumn* main = m_pParentRow->m_pColumn->OffXY(x, y, 1)) y += main->GetPageOffY();
    }
    rect->left += x;
    rect->right += x;
    rect->top += y;
    rect->bottom += y;
}

// Adds this column's corner to x and y and, when climbing, those of the enclosing columns up to
// the first main column. The return value is null if that main column holds a cell, if climb is 0
// or if the parents run out, yet the offsets gathered so far remain in x and y.
esMainColumn* esColumn::OffXY(int& x, int& y, int climb)
{
    x += m_rcColumn.left;
    y += m_rcColumn.top;
    if (isKindOf(esMainColumn::ID()))
        return m_pBox && m_pBox->Is(ES_BOX_CELL) ? nullptr : static_cast<esMainColumn*>(this);
    if (climb && m_pParentRow && m_pParentRow->m_pColumn)
    {
        m_pParentRow->OffXY(x, y);
        return m_pParentRow->m_pColumn->OffXY(x, y, climb);
    }
    return nullptr;
}

// Unlike OffXY, this returns the main column even when its box is a cell.
esMainColumn* esColumn::GetMainColumn()
{
    if (isKindOf(esMainColumn::ID())) return static_cast<esMainColumn*>(this);
    return m_pParentRow && m_pParentRow->m_pColumn ? m_pParentRow->m_pColumn->GetMainColumn() : nullptr;
}

// Only a main column answers from its own m_wPageIndex. A nested column asks the one around it,
// and gives 0 when it has no box or no parent.
WORD esColumn::GetPgIdx() const
{
    if (isKindOf(esMainColumn::ID())) return m_wPageIndex;
    if (m_pBox && m_pParentRow && m_pParentRow->m_pColumn) return m_pParentRow->m_pColumn->GetPgIdx();
    return 0;
}

// ================================================================ queries

esBaseRow* esColumn::GetRowFromPoint(zPoint pt, const WCHAR* kind) const
{
    // The point is in column coordinates. Where rows overlap, the first match in chain order wins.
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
    {
        if (!row->isKindOf(kind) || !row->m_rcRow.PtInRect(pt)) continue;
        // A table counts only through an anchor that places it in the text flow.
        if (row->isKindOf(esTableRow::ID()) && !static_cast<esTableRow*>(row)->IsInTextFlow()) continue;
        return row;
    }
    return nullptr;
}

// Finds the paragraph of the lowest row that starts at or above the point; x is ignored. With tops
// 0, 400 and 800, y 500 picks the row at 400. A point above them all falls back to the first row,
// and the result is null if that row's owner is no paragraph.
esPara* esColumn::FindNearPap(zPoint pt) const
{
    esBaseRow* best = nullptr;
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
    {
        if (!row->m_pOwner || !row->m_pOwner->Is(ES_TYPE_PARA) || row->m_rcRow.top > pt.y) continue;
        if (!best || row->m_rcRow.top > best->m_rcRow.top) best = row;
        if (row->m_rcRow.top == pt.y) break;
    }
    if (!best) best = m_pFirstRow;
    esTextObj* owner = best ? best->m_pOwner : nullptr;
    return owner && owner->isKindOf(esPara::ID()) ? static_cast<esPara*>(owner) : nullptr;
}

esBaseRow* esColumn::HitTestRow(zPoint pt) const
{
    // The point is pulled into the column first. The inner max keeps the upper bound from dropping
    // below zero, which std::clamp does not allow.
    pt.x = std::clamp(pt.x, (int)0, std::max(0, m_rcColumn.Width()));
    pt.y = std::clamp(pt.y, (int)0, std::max(0, m_rcColumn.Height()));
    esBaseRow* best = nullptr;
    zSize bestOffset;
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
    {
        if (row->IsInvisiable()) continue;
        const zSize offset = row->GetVertOffset(pt);
        if (!best || IsNearer(offset, bestOffset))
        {
            best = row;
            bestOffset = offset;
            // No offset means the point is inside this row, and nothing can be nearer.
            if (offset.cx == 0 && offset.cy == 0) break;
        }
    }
    // If all rows are invisible, the first one still answers, so null comes back only for an empty
    // column.
    return best ? best : m_pFirstRow;
}

// Picks the paragraph with the lowest m_nOrder among the visible paragraph rows that overlap the
// rectangle; rows that only touch its edge do not count.
esPara* esColumn::FindFirstParaInRect(const RECT* rect) const
{
    if (!rect) return nullptr;
    esPara* found = nullptr;
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
    {
        // Stopping here relies on the bottom first order the chain has before ReverseOrder: once
        // one row ends above the rectangle, the rows after it lie higher still.
        if (row->m_rcRow.bottom <= rect->top) break;
        if (row->m_rcRow.top >= rect->bottom || !row->isKindOf(esBaseParaRow::ID()) || row->IsInvisiable()) continue;
        esPara* para = static_cast<esBaseParaRow*>(row)->GetPara();
        if (para && (!found || para->m_nOrder < found->m_nOrder)) found = para;
    }
    return found;
}

// ================================================================ showing

void esColumn::OnPreshow(esStyleSheet* sheet)
{
    // A second pass would shift the rows again and add the edges and sector lines twice.
    if (m_wFlags & COL_PREPARED) return;
    m_wFlags |= COL_PREPARED;

    // Answer space: the column's spare height is shared among its blank rows.
    int spare = 0, wanted = 0;
    const WORD blanks = m_wFlags & COL_BLANKS;
    // Aligned columns are left out, because alignment already uses the spare height. The others
    // stretch if another column follows or if all bits of COL_BLANKS are set.
    if (!(m_wFlags & COL_VALIGN) && blanks && (m_pNext || blanks == COL_BLANKS))
    {
        int placed = 0;
        for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
            if (row->isKindOf(esBlankRow::ID()) && !row->IsInvisiable())
                static_cast<esBlankRow*>(row)->GetBlanks(placed, wanted);
        // With 500 reported as placed, the column ending at 8000 and the limit at 9000, there are
        // 1500 to share out. The column then counts as filled to its limit.
        spare = placed + (m_nLimitBottom - m_rcColumn.bottom);
        m_rcColumn.bottom = m_nLimitBottom;
    }

    // Collects the growth of the blank rows passed so far. Each row moves by it before anything
    // below reads its rectangle, so edges, sectors and the content area see final positions.
    int shift = 0;
    esBaseParaRow* lastParaRow = nullptr;
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
    {
        if (shift)
        {
            row->m_rcRow.OffsetRect(0, shift);
            if (row->isKindOf(esFloatingRow::ID())) static_cast<esFloatingRow*>(row)->m_nPrepShift = shift;
        }
        // The blank row has already been moved, so its own growth affects only the rows after it.
        if (spare > 0 && row->isKindOf(esBlankRow::ID()) && !row->IsInvisiable())
            shift += static_cast<esBlankRow*>(row)->SetBlanks(spare, wanted);
        if (row->isKindOf(esParaRow::ID())) static_cast<esParaRow*>(row)->ResetHorzAlign(sheet);
        if (row->isKindOf(esBaseParaRow::ID()))
        {
            esBaseParaRow* paraRow = static_cast<esBaseParaRow*>(row);
            lastParaRow = paraRow;
            if (esPara* para = paraRow->GetPara())
            {
                if (para->IsHasEdge()) AddBackround(sheet, paraRow);
                if (para->IsExam()) AddSector(paraRow);
            }
        }
        // The first row replaces the old content area, so nothing is left over from an earlier
        // preparation.
        if (row == m_pFirstRow)
            m_rcContent = row->m_rcRow;
        else
            m_rcContent.Union(row->m_rcRow);
    }

    // Bookmarks take their places once their rows stand where they are shown.
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
        if (row->isKindOf(esParaRow::ID()) && (static_cast<esParaRow*>(row)->m_dwFlags & esConner::F_BOOKMARK))
            static_cast<esParaRow*>(row)->PlaceBookMarks(sheet);

    esPara* para = lastParaRow ? lastParaRow->GetPara() : nullptr;
    // A paragraph that runs on into another column has its last row elsewhere, so its break is not
    // marked here.
    if (para && para->GetLastRow() == lastParaRow)
        if (esParaStyle* style = para->GetStyle(sheet))
            if (const WORD breaks = style->GetBreaks()) m_wFlags |= (breaks & 0x1000) ? COL_BREAK_1000 : COL_BREAK;
}

// Joins the row's band to the newest edge or opens a new one, which needs rows to arrive top to
// bottom. In bits, 0x1 and 0x2 put the top or bottom on the text line, while 0x10 and 0x20 move it
// outwards by the extra spacing.
void esColumn::AddBackround(esStyleSheet* sheet, esBaseParaRow* row)
{
    esPara* para = row ? row->GetPara() : nullptr;
    if (!para || para->IsInvisiable(0)) return;
    esParaStyle* style = para->GetStyle(sheet);
    // Block index 0 is no block style.
    esBlockStyle* block = style && sheet && style->m_wBlock ? sheet->m_blockSheet[style->m_wBlock] : nullptr;
    const PARA_CACHE& cache = para->GetCache();

    // The band spans the column's width whatever the row's own width, and only a block style
    // changes its sides. In a column 10000 wide, indents of 800 and 200 give 800 to 9800.
    zRect band(0, row->m_rcRow.top, m_rcColumn.Width(), row->m_rcRow.bottom);
    int bits = 0;
    if (block)
    {
        if (const int outset = block->m_wInsideLR) band.InflateRect(outset, 0);
        if (block->IsWithIndent())
        {
            band.left += cache.GetLength(PARA_CACHE::LEFT_INDENT);
            band.right -= cache.GetLength(PARA_CACHE::RIGHT_INDENT);
        }
        // This applies to every row of the paragraph, not only to its first and last.
        if (block->m_byFrame & 0x80) bits |= 0x30;
    }
    const WORD cf = cache.GetFlags();
    const int firstRow = para->GetFirstRow() == row;
    const int lastRow = para->GetLastRow() == row;
    // NO_TOP_EDGE is tested first, so it wins when EDGE_OPENS is set as well. The last row treats
    // its bottom flags the same way.
    if (firstRow) bits |= (cf & PARA_CACHE::NO_TOP_EDGE) ? 0x1 : (cf & PARA_CACHE::EDGE_OPENS) ? 0x10 : 0;
    if (lastRow) bits |= (cf & PARA_CACHE::NO_BOTTOM_EDGE) ? 0x2 : (cf & PARA_CACHE::EDGE_CLOSES) ? 0x20 : 0;

    const int spacing = cache.GetLength(PARA_CACHE::EDGE_EXTRA);
    if (bits & 0x3)
    {
        const int y = esPapEdge::TextLineY(sheet, para, row->GetAscent(), row->m_rcRow.top);
        row->m_dwFlags |= esParaRow::ROW_EDGE_ALIGNED;
        if (bits & 0x1) band.top = y;
        if (bits & 0x2) band.bottom = y;
    }
    // A side already placed on the text line gets no extra spacing.
    if (!(bits & 0x1) && (bits & 0x10)) band.top -= spacing;
    if (!(bits & 0x2) && (bits & 0x20)) band.bottom += spacing;

    esPapEdge* edge = m_pEdges;
    // An edge stays open until a paragraph that closes it ends, so bordered paragraphs in between
    // share one frame.
    if (!edge || edge->IsClosed())
    {
        edge = new esPapEdge(para, band);
        edge->m_pNext = m_pEdges;
        m_pEdges = edge;
    }
    else
        edge->UnionRect(para, &band);

    if (bits & 0x11) edge->SetFlags(esPapEdge::EDGE_TOP);
    // Closing the edge makes the next bordered row start a new one. In the last branch the bottom
    // flag is removed, because an earlier row may have set it and the frame now continues below.
    if (lastRow && (cf & PARA_CACHE::EDGE_CLOSES))
        edge->SetFlags(esPapEdge::EDGE_CLOSED | esPapEdge::EDGE_BOTTOM);
    else if (bits & 0x22)
        edge->SetFlags(esPapEdge::EDGE_BOTTOM);
    else
        edge->RemoveFlags(esPapEdge::EDGE_BOTTOM);
}

void esColumn::AddSector(esBaseParaRow* row)
{
    esPara* para = row ? row->GetPara() : nullptr;
    if (!para || para->IsInvisiable(0)) return;
    // Only the newest sector is compared, so rows of one question must follow each other to share
    // a bracket. A new sector needs a paragraph that has a question.
    if (m_pSectors && m_pSectors->m_wExamID == para->examID())
        m_pSectors->UniconArea(row);
    else if (para->GetQues())
    {
        // The question the paragraph belongs to stands for its answer.
        esSectorLine* sector = new esSectorLine(row);
        sector->m_pNext = m_pSectors;
        m_pSectors = sector;
    }
}

void esColumn::DrawSectorsLines(esRender* render, int x, int y) const
{
    if (!render || !render->IsEditMode()) return;
    for (esSectorLine* s = m_pSectors; s; s = s->m_pNext) s->Draw(render, x + m_rcColumn.left, y + m_rcColumn.top);
}

// The strip lies directly under the column's height in use, in column coordinates.
void esColumn::GetBreakRect(RECT* rect) const
{
    if (!rect) return;
    *rect = RECT{0, m_rcColumn.Height(), m_rcColumn.Width(), m_rcColumn.Height() + 2 * esDrawInfo::m_break_width};
}

// x and y must be the column's corner, because the strip from GetBreakRect is relative to it. If
// both flags are set, COL_BREAK_1000 decides the kind.
void esColumn::DrawBreak(esRender* render, int x, int y, int fill)
{
    if (!render || !render->IsEditMode() || !render->IsShow(0x8000000)) return;
    const int kind = (m_wFlags & COL_BREAK_1000) ? 1 : (m_wFlags & COL_BREAK) ? 2 : 0;
    if (!kind) return;
    RECT rc;
    GetBreakRect(&rc);
    rc.left += x;
    rc.right += x;
    rc.top += y;
    rc.bottom += y;
    if (!render->IsVisible(&rc)) return;
    if (fill) render->FillSelRect(&rc, 0);
    if (esHelper* helper = esHelper::GetInstance()) helper->OnDrawBreaks(render, kind);
}

void esColumn::Draw(esRender* render, esDrawInfo* info, int x, int y)
{
    if (!render || !IsVisible()) return;
    // The preparation has to come first, since the visibility test below reads the content area it
    // computes.
    OnPreshow(render->GetStyleSheet());
    DrawColumn(render, info, x, y);
}

void esColumn::Load(elfPage* page, elfSubject* subject, int x, int y)
{
    if (!page || !IsVisible() || (!m_pEdges && !m_pFirstRow)) return;
    OnPreshow(page->GetStyleSheet());
    zRect box = m_rcColumn;
    box.OffsetRect(x, y);
    // A cell stands in the scene as one object of its table.
    if (m_pBox && m_pBox->isKindOf(esCell::ID())) subject = page->NewSubj(m_pBox, subject, &box, 1);
    // Edges and rows are relative to the column, so both get its corner as origin. The edges come
    // first, as they do when drawing.
    const int ox = box.left, oy = box.top;
    for (esPapEdge* edge = m_pEdges; edge; edge = edge->m_pNext) edge->Load(page, subject, ox, oy);
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext) row->Load(page, subject, ox, oy);
}

void esColumn::DrawColumn(esRender* render, esDrawInfo* info, int x, int y)
{
    zRect box = m_rcColumn;
    box.OffsetRect(x, y);
    zRect content = m_rcContent;
    content.OffsetRect(x + m_rcColumn.left, y + m_rcColumn.top);
    // Rows may reach outside the column's rectangle, so the column is skipped only if its content
    // area is out of sight too.
    if (!render->IsVisible(&box) && !render->IsVisible(&content)) return;
    if (DrawColumnContent(render, info, x, y) == 1) render->FillSelRect(&box, 0);
    if (info && m_pSectors) DrawSectorsLines(render, x, y);
}

// Returns 1 when the caller must paint the selection over the whole column, and 0 when nothing is
// selected or the selector handled it row by row.
int esColumn::DrawColumnContent(esRender* render, esDrawInfo* info, int x, int y)
{
    // The selector's mark for this box: without a selector nothing draws selected.
    esRowSelection* selector = info ? info->m_pSelector : nullptr;
    const UINT state = selector && m_pBox && m_pBox->isKindOf(esParaBox::ID())
                           ? selector->OnBeginDrawLines(static_cast<esParaBox*>(m_pBox))
                           : 0;
    if (m_wFlags & COL_HIDDEN)
    {
        if (info && render->IsShow(0x40000000))
            render->DrawParaHideMark(x + m_rcColumn.CenterPoint().x + 800, y + m_rcColumn.CenterPoint().y);
        if (state & 0x10000000) selector->OnEndDrawLines(state);
        return m_pBox && state == 1 ? 1 : 0;
    }
    // Rows are in the column's coordinates; paragraph rows cover the column's width.
    const int ox = x + m_rcColumn.left, oy = y + m_rcColumn.top;
    const zRect area(0, 0, m_rcColumn.Width(), m_rcColumn.Height());
    // Borders and backgrounds lie under the text.
    for (esPapEdge* edge = m_pEdges; edge; edge = edge->m_pNext) edge->Draw(render, ox, oy);
    // These two bits mean the selection is drawn within the rows. They can be set only when there
    // is a selector, which is why the code below uses it without a check.
    const UINT mode = state & 0x30000000;
    // The clip is met once for the column, not once per row: a repaint of a few rows passes
    // over the column's other rows.
    RECT bounds;
    const RECT* visible = render->GetVisibleTestBounds(&bounds) ? &bounds : nullptr;
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
    {
        if (row->isKindOf(esParaRow::ID()))
        {
            auto* para = static_cast<esParaRow*>(row);
            // Mode 0x20000000 goes to each paragraph row as it is; otherwise the selector is asked
            // whether this row has a selection.
            const UINT rowMode = mode && (mode == 0x20000000 || selector->IsHasSel(state, para)) ? mode : 0;
            para->Draw(render, area, ox, oy, info, rowMode, visible);
        }
        else if (row->isKindOf(esFloatingRow::ID()))
            static_cast<esFloatingRow*>(row)->Draw(render, ox, oy, info, mode);
        else if (row->isKindOf(esBlankRow::ID()))
            static_cast<esBlankRow*>(row)->Draw(render, ox, oy, info);
    }
    if (mode)
    {
        // Ends what OnBeginDrawLines started. Returning 0 keeps the caller from painting the
        // selection a second time.
        selector->OnEndDrawLines(state);
        if ((m_wFlags & COL_BREAKS) && m_pBox && m_pBox->isKindOf(esCell::ID())) DrawBreak(render, ox, oy, 0);
        return 0;
    }
    if (m_wFlags & COL_BREAKS) DrawBreak(render, ox, oy, 0);
    return m_pBox && state == 1 ? 1 : 0;
}

// ================================================================ relayout

// 1 when a row of paragraph p at character index i lies at or after (para, index).
static int ColumnRowFollows(const esPara* p, int i, const esPara* para, int index, int isParaRow)
{
    // Without a paragraph everything follows, so the whole chain can be dropped. Within the same
    // paragraph, index 40 drops a row starting at 40 but keeps one starting at 30, even if that
    // row runs past 40. Rows that are not esParaRow have no index and drop with their paragraph.
    if (!para) return 1;
    if (p == para) return isParaRow ? i >= index : 1;
    return p && p->m_nOrder > para->m_nOrder;
}

// Cuts the cell's slot to the part on this column's page slice. With slices of 10000 on page index
// 1 and grid lines at 8000 and 13000, the slot is 0 to 3000 before margins and half the line width
// are taken off.
void esColumn::OnEndRecalcLayout(int sliceHeight)
{
    const esTable* table = ColumnCellTable(m_pBox);
    if (!table) return;
    const esCell* cell = static_cast<const esCell*>(m_pBox);
    const int offset = sliceHeight * GetPgIdx();
    const int half = table->m_wLineWidth / 2;
    m_nLimitTop = std::max(table->GetRowPos(cell->m_wRow0) - offset, 0) + table->m_wTopMargin + half;
    m_nLimitBottom = std::min(sliceHeight, std::max(table->GetRowPos(cell->m_wRow1) - offset, 0)) -
                     table->m_wBottomMargin - half;
    // The alignment is measured from the limits, so they must be set before this call.
    SetVertAlign(cell->GetFlags() & esColumn::COL_VALIGN);
}

// Unlinks the row without deleting it and leaves its m_pNext and the column's height as they are.
// Returns 0 if the row is not in this column.
int esColumn::RemoveRow(const esBaseRow* row)
{
    for (esBaseRow** link = &m_pFirstRow; *link; link = &(*link)->m_pNext)
    {
        if (*link != row) continue;
        *link = row->m_pNext;
        return 1;
    }
    return 0;
}

esColumn::ROLLBACK esColumn::RollbackRows(esPara* para, int index, int anchored)
{
    // Only the low byte of the flags stays. Blank flags are gathered again below from the rows
    // that remain.
    m_wFlags &= 0x00FF;
    ROLLBACK kept{0, 0, nullptr};
    // Points at the link leading to the current row, so a row can be taken out without tracking
    // its predecessor. It moves on only past rows that stay.
    esBaseRow** link = &m_pFirstRow;
    while (esBaseRow* row = *link)
    {
        int drop = 0;
        if (row->isKindOf(esBaseParaRow::ID()))
        {
            esPara* p = static_cast<esBaseParaRow*>(row)->GetPara();
            const int isParaRow = row->isKindOf(esParaRow::ID());
            drop = ColumnRowFollows(p, isParaRow ? static_cast<esParaRow*>(row)->m_nFirst : 0, para, index, isParaRow);
        }
        else if (anchored && row->isKindOf(esCanvasRow::ID()))
        {
            // A floating canvas goes by the place of its anchor in the text, not by its own
            // position. Without an anchor it stays, unless everything is dropped.
            esChrObj* anchor = static_cast<esCanvasRow*>(row)->GetAnchor();
            esTextLine* line = anchor ? anchor->GetOwnLine() : nullptr;
            esPara* p = line && line->isKindOf(esPara::ID()) ? static_cast<esPara*>(line) : nullptr;
            drop = ColumnRowFollows(p, anchor ? anchor->Pos() : 0, para, index, 1);
            // The anchor must not keep pointing at a row that has left the column.
            if (drop && anchor) static_cast<esCvsAnchor*>(anchor)->SetRow(nullptr);
        }
        else if (anchored && row->isKindOf(esTableRow::ID()) && row->m_pOwner &&
                 row->m_pOwner->isKindOf(esDataTable::ID()))
        {
            esDataTable* table = static_cast<esDataTable*>(row->m_pOwner);
            esChrObj* anchor = table->GetAnchor();
            esTextLine* line = anchor ? anchor->GetOwnLine() : nullptr;
            esPara* p = line && line->isKindOf(esPara::ID()) ? static_cast<esPara*>(line) : nullptr;
            // Tables placed from kind 3 on keep their rows through the rollback.
            if (p && table->m_wPlacement < 3 && ColumnRowFollows(p, anchor->Pos(), para, index, 1))
            {
                // The table forgets all its rows, this one included, and places itself again.
                *link = row->m_pNext;
                row->m_pNext = nullptr;
                table->RemoveRow(row);
                continue;
            }
        }
        if (drop)
        {
            *link = row->m_pNext;
            row->m_pNext = nullptr;
            continue;
        }
        if (row->isKindOf(esBaseParaRow::ID()))
        {
            esBaseParaRow* paraRow = static_cast<esBaseParaRow*>(row);
            // Only paragraph rows count towards the returned bottom and line number; tables and
            // canvases that stay do not.
            kept.bottom = std::max(kept.bottom, row->m_rcRow.bottom);
            if (row->isKindOf(esParaRow::ID()))
                kept.lineNumber = std::max(kept.lineNumber, static_cast<esParaRow*>(row)->GetLineNumber());
            if (row->isKindOf(esBlankRow::ID())) m_wFlags |= (WORD)static_cast<esBlankRow*>(row)->GetBlankFlag();
            // lastRow is the lowest remaining row of the given paragraph itself, and null if none
            // of its rows stays.
            if (para && paraRow->GetPara() == para &&
                (!kept.lastRow || row->m_rcRow.bottom > kept.lastRow->m_rcRow.bottom))
                kept.lastRow = row;
        }
        link = &row->m_pNext;
    }
    // The height falls back to zero even though rows remain; the caller learns from kept.bottom
    // how far they reach.
    m_rcColumn.bottom = m_rcColumn.top;
    return kept;
}

// ================================================================ esMainColumn

esMainColumn::esMainColumn(const RECT* rect, WORD pageIndex, WORD number, WORD flags)
    : esColumn(nullptr, rect, number, ES_TYPE_MAINCOLUMN), m_rcFill(0, 0, 0, 0), m_pForm(nullptr), m_pPrev(nullptr)
{
    // The flags are added to those the base constructor set. There is no parent row, so the page
    // index has to be kept here.
    m_wFlags |= flags;
    m_wPageIndex = pageIndex;
}

void esMainColumn::Draw(esRender* render, esDrawInfo* info, int x, int y)
{
    if (!render || !IsVisible()) return;
    OnPreshow(render->GetStyleSheet());
    zRect box = m_rcColumn;
    box.OffsetRect(x, y);
    if (!render->IsVisible(&box)) return;
    if (DrawColumnContent(render, info, x, y) == 1) render->FillSelRect(&box, 0);
    // Sector lines and the ellipsis mark need at least one of these show bits. The mark tells, in
    // text mode, that the next column exists but is not visible.
    if (!info || !render->IsShow(0x38000000)) return;
    if (m_pSectors) DrawSectorsLines(render, x, y);
    if (m_pNext && !m_pNext->IsVisible() && render->IsTextMode())
        if (esHelper* helper = esHelper::GetInstance()) helper->DrawEllipsisMark(render, &box);
}

// m_rcFill is in the same coordinates as m_rcColumn, so both have to move together.
void esMainColumn::VertOffsetContents(int dy)
{
    esColumn::VertOffsetContents(dy);
    m_rcFill.OffsetRect(0, dy);
}

int esMainColumn::GetPageOffY() const
{
    return m_pForm ? m_pForm->m_nPageOffset : 0;
}

// Makes a column for the same slot with page index and number one higher. It is not linked to this
// one, and the caller receives the new object.
esMainColumn* esMainColumn::MakeNextNoteColumn() const
{
    const RECT rc{m_rcColumn.left, m_nLimitTop, m_rcColumn.right, m_nLimitBottom};
    esMainColumn* next = new esMainColumn(&rc, (WORD)(m_wPageIndex + 1), (WORD)(m_nNumber + 1), 0);
    // The constructor leaves the height at zero; copying the rectangle gives the new column this
    // one's height.
    next->m_rcColumn = m_rcColumn;
    return next;
}

// Takes over the chain from this row on in place of the column's own rows, and moves it to start
// at zero: rows at 5000 to 5400 and 5400 to 5900 become 0 to 400 and 400 to 900.
void esMainColumn::TransferNoteRow(esBaseRow* row)
{
    m_pFirstRow = row;
    if (!row) return;
    const int top = row->m_rcRow.top;
    esBaseRow* last = row;
    for (esBaseRow* r = row; r; r = r->m_pNext)
    {
        r->m_pColumn = this;
        r->m_rcRow.OffsetRect(0, -top);
        last = r;
    }
    m_nLimitBottom = last->m_rcRow.bottom;
}

// Carries the greatest height back through the previous columns to the one with ID 0, then
// stretches each on the way out. Called on the last of heights 300, 700 and 500, it makes all
// three 700; columns after the starting one are not touched.
int esMainColumn::UnifyHeight(int height)
{
    height = std::max(height, m_rcColumn.Height());
    if (m_pPrev && GetColID() != 0 && m_pPrev->isKindOf(esMainColumn::ID()))
        height = static_cast<esMainColumn*>(m_pPrev)->UnifyHeight(height);
    if (m_rcColumn.Height() < height) m_rcColumn.bottom = m_rcColumn.top + height;
    return height;
}

// Covers the column and also rows that reach outside it, moved from column coordinates to those of
// m_rcColumn.
void esMainColumn::CalcFillRect()
{
    m_rcFill = m_rcColumn;
    for (esBaseRow* row = m_pFirstRow; row; row = row->m_pNext)
    {
        zRect r = row->m_rcRow;
        r.OffsetRect(m_rcColumn.left, m_rcColumn.top);
        m_rcFill.Union(r);
    }
    // Leaves room below for the break mark, which is drawn under the column's height in use.
    if (m_wFlags & COL_BREAKS) m_rcFill.bottom += 2000;
}
