// A table's border marks on the text ruler's strips: which movable border a point hits, and the
// shifted copy of the borders the strips show while the agent drags one.
#include "app/view/epruler.h"

#include <afxwin.h>

#include <cstdlib>

#include "app/agents/epuiviewagent.h"
#include "base/zsystem.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"

namespace
{
// Tables of this kind carry larger marks and widen the hit band.
const int kRulerWideTableKind = 896;

bool IsFixedWidthDataTable(esTable* table)
{
    return table->isKindOf(esDataTable::ID()) && !static_cast<esDataTable*>(table)->IsAutoWidthMode();
}

// Borders are numbered from 0 to the column count. With three columns, 1 and 2 can be moved; a
// data table of fixed width also lets go of its outer borders 0 and 3.
bool ColumnBorderMovable(esTable* table, int i)
{
    const int count = table->GetColCount();
    if (IsFixedWidthDataTable(table)) return i >= 0 && i <= count;
    return i >= 1 && i <= count - 1;
}

// The top border stays put, and the bottom one moves only for table types with bit 128 set.
bool RowBorderMovable(esTable* table, int i)
{
    return i > 0 && ((table->type() & 128) || i < table->GetRowCount());
}
} // namespace

int epRuler::GetShownColPos(int i) const
{
    const esTable* table = GetTable();
    // Kind 0 is also the idle state; the empty copy then fails the size test and the table's own
    // positions are used.
    if (m_nCopyKind == 0 && i >= 0 && i < (int)m_tableCopy.size()) return m_tableCopy[i];
    return table ? table->GetColPos(i) : 0;
}

int epRuler::GetShownRowPos(int i) const
{
    const esTable* table = GetTable();
    // The row copy starts at the first row shown, not at row 0, so the border number has to be
    // shifted before it indexes the copy.
    const int k = i - m_nCopyFirst;
    if (m_nCopyKind == 1 && k >= 0 && k < (int)m_tableCopy.size()) return m_tableCopy[k];
    return table ? table->GetRowPos(i) : 0;
}

// Returns 1 on a hit, also with a null out, which allows a plain test. Metrics are not checked
// separately, because GetTable() gives no table without them.
int epRuler::HitTestTableLine(POINT pt, int horizontal, tag_TABLELINE* out) const
{
    const tag_UIMETRICS* m = m_pMetrics;
    esTable* table = GetTable();
    if (m_nSuspended || IsTableDragging() || !table) return 0;
    const int s = zPixel(4), w = m_nWidth;
    const int t = table->type() == kRulerWideTableKind ? zPixel(4) : zPixel(3);
    RECT client;
    m_pAgent->GetClientRect(&client);
    // The strip's band across (outer edge to inner edge, widened by 1) and along it.
    const int across = horizontal ? pt.y : pt.x, along = horizontal ? pt.x : pt.y;
    if (across < s - w - 1 || across > -s + 1) return 0;
    // The strip is cut to the visible client area, then widened by the hit tolerance so that a
    // border right on its end can still be caught.
    const int lo = std::max<int>(horizontal ? m_rcArea.left : m_rcArea.top, 0) - t;
    const int hi = std::min<int>(horizontal ? m_rcArea.right : m_rcArea.bottom, horizontal ? client.right : client.bottom) + t;
    if (along < lo || along > hi) return 0;

    const int row = m->nCellRow;
    int index = -1;
    esCell* cell = nullptr;
    if (horizontal)
    {
        // The caret row's offset adds its horizontal share under the page transform, the same
        // shift DrawTableMarks applies, so hits follow the drawn marks.
        const int zero = zFtoL(m_option.xOrigin) + epMatrixScaleX(&m_matrix, table->GetRowPos(row));
        const int p = epMatrixUnlengthX(&m_matrix, along - zero);
        const int tolerance = epMatrixUnlengthX(&m_matrix, t);
        // The borders of the caret row's cells, along their spans.
        for (int c = 0; c < table->GetColCount() && index < 0;)
        {
            esCell* at = table->GetCellByCR(c, row, FALSE);
            if (!at) break;
            // Only the ends of cells in the caret's row count. If a merged cell there runs from
            // border 1 to border 3, border 2 can't be hit.
            const int ends[2] = {at->m_wCol0, at->m_wCol1};
            for (int e = 0; e < 2 && index < 0; e++)
                if (ColumnBorderMovable(table, ends[e]) && std::abs(table->GetColPos(ends[e]) - p) <= tolerance)
                    index = ends[e], cell = at;
            // Goes on at the cell's right border but by at least one column, so the loop ends even
            // for a cell without a span.
            c = std::max<int>(at->m_wCol1, c + 1);
        }
    }
    else
    {
        const int first = m->nFirstRow, last = std::min<int>(m->nLastRow, table->GetRowCount());
        if (first >= last) return 0;
        // The vertical strip begins at the first row shown, so that row's offset is added to get a
        // position within the table.
        const int p = epMatrixUnlengthY(&m_matrix, along - zFtoL(m_option.yOrigin)) + table->GetRowPos(first);
        const int tolerance = epMatrixUnlengthY(&m_matrix, t);
        for (int r = first; r <= last && index < 0; r++)
            if (RowBorderMovable(table, r) && std::abs(table->GetRowPos(r) - p) <= tolerance)
            {
                index = r;
                // The cell below the border, the one above it for the last.
                cell = table->GetCellByCR(m->nCellCol, std::min<int>(r, table->GetRowCount() - 1), FALSE);
            }
    }
    if (index < 0 || !cell) return 0;
    // The cell after a column border, the one before the last.
    if (horizontal) cell = table->GetCellByCR(std::min<int>(index, table->GetColCount() - 1), row, FALSE);
    if (!cell) return 0;
    if (!out) return 1;
    // The table's top-left corner in document units; the positions handed out below are all
    // relative to it.
    const int tx = m->ptOffset.x + m->nTableX, ty = m->ptOffset.y + m->nTableY - m->nPageOffY;
    const POINT cellOrigin = GetCellOrigin();
    *out = tag_TABLELINE{};
    out->nKind = horizontal ? 0 : 1;
    out->nIndex = index;
    out->x = horizontal ? tx + table->GetColPos(index) : cellOrigin.x;
    out->y = horizontal ? cellOrigin.y : ty + table->GetRowPos(index);
    out->rcCell = RECT{tx + table->GetColPos(cell->m_wCol0), ty + table->GetRowPos(cell->m_wRow0),
                       tx + table->GetColPos(cell->m_wCol1), ty + table->GetRowPos(cell->m_wRow1)};
    out->pCell = cell;
    return 1;
}

// x and y are the border's wanted position in document units. A line whose cell no longer belongs
// to the current table is ignored.
void epRuler::UpdateTableDrag(const tag_TABLELINE& line, int x, int y, int singlePage)
{
    const tag_UIMETRICS* m = m_pMetrics;
    esTable* table = GetTable();
    esObject* parent = line.pCell ? line.pCell->GetParent() : nullptr;
    if (!m || !table || parent != table) return;
    const int kind = line.nKind ? 1 : 0;
    const int d = line.nIndex;
    if (kind)
    {
        const int first = m->nFirstRow, last = std::min<int>(m->nLastRow, table->GetRowCount());
        if (d < first || d > last) return;
        // Filled on the first move only. Later moves overwrite entries from the table's unchanged
        // positions, so shifts don't add up from move to move.
        if (m_tableCopy.empty())
            for (int i = first; i <= last; i++) m_tableCopy.push_back(table->GetRowPos(i));
        m_nCopyKind = 1;
        m_nCopyFirst = first;
        // The distance moved: for y 5000, a table top at 1000 and a border at 3500 it is 500,
        // which puts the border at 4000 and, unless it moves alone, the later ones 500 further
        // down.
        const int base = y - (m->ptOffset.y + m->nTableY - m->nPageOffY) - table->GetRowPos(d);
        const int end = line.nMove ? d : last;
        for (int i = d; i <= end; i++) m_tableCopy[i - first] = base + table->GetRowPos(i);
    }
    else
    {
        const int count = table->GetColCount();
        if (d < 0 || d > count) return;
        if (m_tableCopy.empty())
            for (int i = 0; i <= count; i++) m_tableCopy.push_back(table->GetColPos(i));
        m_nCopyKind = 0;
        m_nCopyFirst = 0;
        const int base = x - (m->ptOffset.x + m->nTableX) - table->GetColPos(d);
        // A single border alone (its neighbours take the change), else the whole rest.
        const int end = line.nMove ? d : count;
        for (int i = d; i <= end; i++) m_tableCopy[i] = base + table->GetColPos(i);
        if (((table->type() & 128) && !line.nMove) || d == count)
        {
            // The table's width changes: the area reaches its new right edge.
            const int right = zFtoL(m_option.xOrigin) + epMatrixLengthX(&m_matrix, m_tableCopy[count]);
            // Kept at or right of the left edge, so the area can't turn inside out.
            m_rcArea.right = std::max<int>(m_rcArea.left, right);
            m_rcExtent.Union(m_rcArea);
        }
    }
    Draw(singlePage, !kind, kind, 0);
}

// Must follow the drag: a copy left behind would still be shown by the strips, and the next drag
// would start from it instead of from the table.
void epRuler::EndTableDrag()
{
    m_tableCopy.clear();
    m_nCopyKind = 0;
    m_nCopyFirst = 0;
}
