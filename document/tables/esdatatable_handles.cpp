// The repaint area of a data table's two handles: the move handle up and left of the table's
// top-left corner, the size handle down and right of its bottom-right corner, each on the page
// of the layout row it stands at. They are drawn at a fixed screen size, so their side in
// document units grows as the view zooms out.
#include "document/tables/esdatatable.h"
#include "base/zsystem.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/layout/esupdaterect.h"

namespace
{
// The row's rectangle moved onto its page, and the page; -1 without a column.
int RowOnItsPage(const esBaseRow* row, zRect& rect)
{
    if (!row || !row->m_pColumn) return -1;
    rect = row->m_rcRow;
    int x = 0, y = 0;
    esMainColumn* main = row->m_pColumn->OffXY(x, y, 1);
    rect.OffsetRect(x, y);
    return main ? main->GetPgIdx() : 0;
}

// A handle's side of `pixels` screen pixels at the view scale; 0 for a scale that cannot be one.
int HandleSide(int pixels, int scale)
{
    if (scale <= 0) return 0;
    return (int)((long long)zPixel(pixels) * 10000 / scale);
}
} // namespace

int esDataTable::UnionHandleRect(esUpdateRect* update, int scale)
{
    if (!update || !m_pFirstRow) return 0;
    zRect rect;
    const int firstPage = RowOnItsPage(m_pFirstRow, rect);
    if (firstPage < 0) return 0;
    int added = 0;
    const int moveSide = HandleSide(20, scale);
    if (moveSide > 0)
    {
        const int right = rect.left + m_pFirstRow->m_nLeftBorder;
        const int bottom = rect.top + m_pFirstRow->m_nTopBorder;
        const RECT handle{right - moveSide, bottom - moveSide, right, bottom};
        update->UnionRect(firstPage, &handle);
        added = 1;
    }
    const esTableRow* lastRow = m_pLastRow ? m_pLastRow : m_pFirstRow;
    const int lastPage = RowOnItsPage(lastRow, rect);
    const int sizeSide = HandleSide(10, scale);
    if (lastPage >= 0 && sizeSide > 0)
    {
        const int left = rect.right - lastRow->m_nRightBorder;
        const int top = rect.bottom - lastRow->m_nBottomBorder;
        const RECT handle{left, top, left + sizeSide, top + sizeSide};
        update->UnionRect(lastPage, &handle);
        added = 1;
    }
    return added;
}
