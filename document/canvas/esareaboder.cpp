// The outline tool's scratch border: placing, moving and snapping its points, and the not-xor
// rubber band that drawing twice erases.
#include "document/canvas/esareaboder.h"

#include <cstdlib>
#include <cstring>

#include "document/core/epdraw.h"
#include "graphics/render/gdc.h"

namespace
{
// Grey 159, as a COLORREF.
constexpr COLORREF kBorderGrey = 0x9F9F9F;
// Red 255, green 127: the polygon's rubber band.
constexpr COLORREF kRubberBand = 0x007FFF;
} // namespace

void esAreaBoder::Clear()
{
    delete[] m_pPoints;
    m_pPoints = nullptr;
    m_nCount = 0;
    m_nKind = 0;
    m_nLast = 0;
}

void esAreaBoder::SetInfo(POINT* points, int count, int kind)
{
    if (points == m_pPoints)
    {
        m_nCount = points ? count : 0;
        m_nKind = kind;
        return;
    }
    delete[] m_pPoints;
    m_pPoints = points;
    m_nCount = points && count > 0 ? count : 0;
    m_nKind = kind;
}

template <class Fn> void esAreaBoder::WithPen(eg_gui::GDC* gdc, int dotted, Fn draw)
{
    eg_gui::GPen pen;
    if (dotted)
        // A cosmetic dotted pen: a width of 0 would give the null pen and no band at all.
        CreatePen(&pen, 1, kRubberBand, PS_DOT);
    else
        pen.CreatePen(PS_SOLID, 2, kBorderGrey);
    HGDIOBJ oldPen = gdc->SelectObject(&pen);
    const int oldRop = gdc->SetROP2(R2_NOTXORPEN);
    draw();
    gdc->SetROP2(oldRop);
    gdc->SelectObject(oldPen);
}

void esAreaBoder::Draw(eg_gui::GDC* gdc, int open)
{
    if (!gdc || !m_pPoints || m_nCount <= 0) return;
    m_pPoints[m_nCount] = m_pPoints[0];
    gdc->Polyline(m_pPoints, open ? m_nCount : m_nCount + 1);
}

int esAreaBoder::AddNewPoint(zPoint p, int tolerance, int query)
{
    if (m_nCount > 3)
    {
        const double dx = (double)p.x - m_pPoints[0].x;
        const double dy = (double)p.y - m_pPoints[0].y;
        if (dx * dx + dy * dy <= (double)tolerance * tolerance) return 1;
    }
    if (query) return 0;
    if (!m_pPoints)
    {
        // The fixed first point and the end that follows the pointer.
        m_pPoints = new POINT[3]{p, p, p};
        m_nCount = 2;
    }
    else
    {
        auto* grown = new POINT[(size_t)m_nCount + 2];
        std::memcpy(grown, m_pPoints, sizeof(POINT) * (size_t)m_nCount);
        grown[m_nCount] = p;
        grown[m_nCount + 1] = p;
        delete[] m_pPoints;
        m_pPoints = grown;
        m_nCount++;
    }
    m_nLast = -2;
    return 0;
}

void esAreaBoder::MoveLastPoint(eg_gui::GDC* gdc, zPoint p, int markSize)
{
    if (!gdc || !m_pPoints || m_nCount <= 0) return;
    WithPen(gdc, 1, [&] {
        if (m_nKind == 2)
            Draw(gdc, 1);
        else
            m_nKind = 2;
        m_pPoints[m_nCount - 1] = p;
        Draw(gdc, 1);
    });
    // The marker keeps its size on the screen whatever the zoom: drawn in pixels.
    POINT first = m_pPoints[0];
    gdc->LPtoDP(&first, 1);
    gdc->SetMapMode(MM_TEXT);
    gdc->SetViewportOrg(0, 0);
    gdc->Rectangle(first.x - markSize, first.y - markSize, first.x + markSize, first.y + markSize);
}

void esAreaBoder::DelLastPoint()
{
    if (m_nCount > 0) m_nCount--;
}

void esAreaBoder::MovePointsAndDraw(eg_gui::GDC* gdc, int dx, int dy, DWORD flags)
{
    if (!gdc || !m_pPoints) return;
    WithPen(gdc, 0, [&] {
        if (flags & 0x2) Draw(gdc, 0);
        for (int i = 0; i < m_nCount; i++)
        {
            m_pPoints[i].x += dx;
            m_pPoints[i].y += dy;
        }
        if (flags & 0x1) Draw(gdc, 0);
    });
    m_nLast = -1;
}

void esAreaBoder::SetPointAndDraw(eg_gui::GDC* gdc, int handle, zPoint p, DWORD flags)
{
    if (!gdc || !m_pPoints) return;
    WithPen(gdc, 0, [&] {
        if (flags & 0x2) Draw(gdc, 0);
        POINT* q = m_pPoints;
        if (m_nKind == 2)
        {
            if (handle >= 0 && handle < m_nCount) q[handle] = p;
        }
        else if (m_nCount >= 4 && handle >= 0 && handle < 8)
        {
            // The corners whose x and whose y each handle moves (-1 none): a corner drags its two
            // neighbours along so the corners stay square, a side moves its two corners.
            static const int kMoves[8][4] = {{0, 1, 0, 3},   {1, 0, 1, 2},   {2, 3, 2, 1},   {3, 2, 3, 0},
                                             {0, 1, -1, -1}, {-1, -1, 1, 2}, {2, 3, -1, -1}, {-1, -1, 3, 0}};
            const int* moves = kMoves[handle];
            for (int k = 0; k < 2; k++)
            {
                if (moves[k] >= 0) q[moves[k]].x = p.x;
                if (moves[k + 2] >= 0) q[moves[k + 2]].y = p.y;
            }
        }
        if (flags & 0x1) Draw(gdc, 0);
    });
    m_nLast = handle;
}

POINT esAreaBoder::AlignmentPoint(zPoint p, int index, int range) const
{
    if (index < 0) index = m_nCount - 1;
    if (!m_pPoints || index < 0 || index >= m_nCount) return p;
    POINT around[2];
    if (range < 0)
    {
        range = -range;
        if (m_nCount < 2) return p;
        around[0] = m_pPoints[index > 0 ? index - 1 : m_nCount - 1];
        around[1] = m_pPoints[0];
    }
    else
    {
        if (m_nCount < 4) return p;
        around[0] = m_pPoints[index > 0 ? index - 1 : m_nCount - 1];
        around[1] = m_pPoints[index + 1 < m_nCount ? index + 1 : 0];
    }
    POINT out = p;
    long bestX = range, bestY = range;
    for (const POINT& n : around)
    {
        const long dx = std::labs((long)n.x - p.x);
        const long dy = std::labs((long)n.y - p.y);
        if (dx < bestX)
        {
            bestX = dx;
            out.x = n.x;
        }
        if (dy < bestY)
        {
            bestY = dy;
            out.y = n.y;
        }
    }
    return out;
}
