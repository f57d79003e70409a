// Whether a page point falls in a cell, through the columns its layout made.
#include "document/core/epgeometry.h"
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

esColumn* esCell::GetColumnNearby(zPoint pt, int top, int bottom) const
{
    esColumn* best = nullptr;
    zSize nearest(0x0FFFFFFF, 0x0FFFFFFF);
    for (esColumn* column = GetFirstColumn(); column; column = column->m_pNext)
    {
        const RECT& rc = column->m_rcColumn;
        // Columns follow each other down the cell: one running past the band ends the search.
        if (rc.top >= top && rc.bottom > bottom) break;
        if (rc.top < top || rc.bottom > bottom) continue;
        const zSize d = PtToRectOffset(pt, &rc);
        if (d.cy < nearest.cy || (d.cy == nearest.cy && d.cx < nearest.cx))
        {
            nearest = d;
            best = column;
        }
        if (d.cx == 0 && d.cy == 0) break;
    }
    return best;
}
