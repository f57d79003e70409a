// Whether a page point falls in a cell, through the columns its layout made.
#include "document/layout/escolumn.h"
#include "document/tables/estable.h"

int esCell::PtInCell(zPoint pt, int page, int bounds) const
{
    for (esColumn* column = GetFirstColumn(); column; column = column->m_pNext)
    {
        int x = 0, y = 0;
        esMainColumn* main = column->OffXY(x, y, 1);
        if (!main || main->GetPgIdx() != page) continue;
        RECT rc;
        if (bounds) column->GetRectByPoints(&rc, 1, 0);
        else rc = column->m_rcColumn;
        // The column's own offset is in (x, y) already: place its rectangle there.
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        x += rc.left - column->m_rcColumn.left;
        y += rc.top - column->m_rcColumn.top;
        return pt.x >= x && pt.x < x + w && pt.y >= y && pt.y < y + h ? 1 : 0;
    }
    return 0;
}
