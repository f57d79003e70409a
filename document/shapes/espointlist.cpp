// The polyline collector's growth, merging of short steps and its rubber band.
#include "document/shapes/espointlist.h"

#include <cmath>
#include <cstring>

#include "graphics/render/gdc.h"

namespace
{
const int kPointBlock = 512;
} // namespace

void esPointList::AddPoint(zPoint pt, int newFigure)
{
    const BYTE type = newFigure ? 0 : 1;
    // The step measured is the one between the last two stored points; pt itself is not measured.
    // With a tolerance of 5 and points (0,0), (3,0) of equal type, adding (10,0) turns (3,0) into
    // (10,0), and the next point is appended because the step is now 10 long.
    if (m_nCount >= 2 && m_pTypes[m_nCount - 1] == type)
    {
        const POINT& a = m_pPoints[m_nCount - 2];
        const POINT& b = m_pPoints[m_nCount - 1];
        if (std::hypot((double)b.x - a.x, (double)b.y - a.y) < m_dWuca)
        {
            // The step on the screen still ends where it was drawn.
            m_ptLastDrawn = b;
            m_bLastDrawn = 1;
            m_pPoints[m_nCount - 1] = POINT{pt.x, pt.y};
            return;
        }
    }
    if (m_nCount > 0 && m_pPoints[m_nCount - 1].x == pt.x && m_pPoints[m_nCount - 1].y == pt.y) return;
    if (m_nCount == m_nCapacity)
    {
        const int capacity = m_nCapacity + kPointBlock;
        auto* points = new POINT[capacity];
        auto* types = new BYTE[capacity];
        if (m_nCount)
        {
            std::memcpy(points, m_pPoints, sizeof(POINT) * m_nCount);
            std::memcpy(types, m_pTypes, m_nCount);
        }
        // Growth replaces both arrays, so pointers taken earlier from GetPts or GetPtType end
        // here.
        delete[] m_pPoints;
        delete[] m_pTypes;
        m_pPoints = points;
        m_pTypes = types;
        m_nCapacity = capacity;
    }
    m_pPoints[m_nCount] = POINT{pt.x, pt.y};
    m_pTypes[m_nCount] = type;
    m_nCount++;
}

void esPointList::DrawLastLine(eg_gui::GDC* dc)
{
    if (!dc || m_nCount < 2) return;
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    const POINT from = m_pPoints[m_nCount - 2];
    // After a moved step this line covers what is still on the screen.
    if (m_bLastDrawn)
    {
        dc->MoveTo(from);
        dc->LineTo(m_ptLastDrawn);
    }
    m_ptLastDrawn = m_pPoints[m_nCount - 1];
    dc->MoveTo(from);
    dc->LineTo(m_ptLastDrawn);
    m_bLastDrawn = 1;
    dc->SetROP2(oldRop);
}

// Nothing is remembered here: to erase the line the caller must repeat the same pt before AddPoint
// changes the last point.
void esPointList::DrawTmpLine(eg_gui::GDC* dc, zPoint pt)
{
    if (!dc || m_nCount < 1) return;
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    dc->MoveTo(m_pPoints[m_nCount - 1]);
    dc->LineTo(pt.x, pt.y);
    dc->SetROP2(oldRop);
}

void esPointList::RemoveAllItems()
{
    delete[] m_pPoints;
    delete[] m_pTypes;
    m_pPoints = nullptr;
    m_pTypes = nullptr;
    // Zero capacity makes the next AddPoint allocate again; the tolerance is kept.
    m_nCapacity = 0;
    m_nCount = 0;
    m_bLastDrawn = 0;
}
