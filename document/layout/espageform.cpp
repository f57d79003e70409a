// Page forms: the columns of one page and the hit tests over them.
#include "document/layout/espageform.h"
#include "document/core/epgeometry.h"
#include "document/layout/escolumn.h"

esBaseForm::esBaseForm(int pageIndex, int pageOffset)
    : m_nPageOffset(pageOffset), m_nPageIndex(pageIndex), m_pFirstColumn(nullptr), m_pLastColumn(nullptr)
{
}

void esBaseForm::AddColumn(esMainColumn* column)
{
    if (!column) return;
    column->m_pNextInRow = nullptr;
    if (m_pLastColumn)
        m_pLastColumn->m_pNextInRow = column;
    else
        m_pFirstColumn = column;
    m_pLastColumn = column;
    column->m_pForm = this;
    column->CalcFillRect();
}

esBaseRow* esPageForm::GetRowFromPoint(zPoint pt, const WCHAR* kind) const
{
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
    {
        const esMainColumn* main = static_cast<const esMainColumn*>(c);
        if (!main->m_rcFill.PtInRect(pt)) continue;
        if (esBaseRow* row = c->GetRowFromPoint(zPoint(pt.x - c->m_rcColumn.left, pt.y - c->m_rcColumn.top), kind))
            return row;
    }
    return nullptr;
}

esColumn* esPageForm::GetColumnFromPoint(zPoint pt) const
{
    if (!m_pFirstColumn || !m_pFirstColumn->m_pNextInRow) return m_pFirstColumn;
    esColumn* best = nullptr;
    zSize bestOffset;
    for (esColumn* c = m_pFirstColumn; c; c = c->m_pNextInRow)
    {
        if (!c->IsVisible()) continue;
        RECT rc;
        c->GetRectByPoints(&rc, 1, 0);
        const zSize d = PtToRectOffset(pt, &rc);
        if (!best || esColumn::IsNearer(d, bestOffset))
        {
            best = c;
            bestOffset = d;
            if (d.cx == 0 && d.cy == 0) break;
        }
    }
    return best ? best : m_pFirstColumn;
}
