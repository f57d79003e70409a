// The ellipse's snap points and targets, its intersection piece, and cutting it into arcs.
#include <cmath>

#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/geometry/essnapcircel.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/wqlbclist.h"
#include "document/segments/esbreakmask.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegellipse.h"
#include "document/shapes/esseglist.h"

int esSegEllipse::DoSnap(esSnapManager* manager)
{
    if (!manager || m_nVertex != 2) return 0;
    if (!m_pPts) Build(0);
    const POINT a = m_pVertex[0], b = m_pVertex[1];
    const float fx = (float)(((double)a.x + b.x) / 2), fy = (float)(((double)a.y + b.y) / 2);
    const POINT c{zFtoL(fx), zFtoL(fy)};
    const float rx = (float)(std::fabs((double)b.x - a.x) / 2), ry = (float)(std::fabs((double)b.y - a.y) / 2);
    const int taken = m_pPts ? manager->SnapObj(m_pPts, m_pTypes, m_nPts, 0x4000) : 0;
    const int level = manager->Multiply(&m_matrix);
    if (manager->IsSnapable(ES_SNAP_CENTRE))
    {
        manager->SnapPoint(zPoint(c), ES_SNAP_CENTRE);
        if (m_bFoci)
            for (const POINT& f : m_ptFoci) manager->SnapPoint(zPoint(f), ES_SNAP_CENTRE);
    }
    if (manager->IsSnapable(ES_SNAP_HANDLE))
        for (const POINT& q : {POINT{a.x, c.y}, POINT{b.x, c.y}, POINT{c.x, a.y}, POINT{c.x, b.y}})
            manager->SnapPoint(zPoint(q), ES_SNAP_HANDLE);
    if (taken && rx > 0 && ry > 0)
    {
        Gdiplus::Matrix total;
        manager->GetTotalMatrix(total);
        manager->AddObjectLine(new esSnapCircel((float)c.x, (float)c.y, rx, ry, &total, 0, 0));
    }
    manager->Restore(level);
    if (manager->IsSnapable(256) && rx > 0 && ry > 0)
    {
        esSnapCircel ends((float)c.x, (float)c.y, rx, ry, &m_matrix, 0, 0);
        Gdiplus::PointF out[4];
        if (ends.GetBoundPoints(out))
            for (const Gdiplus::PointF& p : out) manager->SnapPoint(p, 256);
    }
    return 0;
}

void esSegEllipse::GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int)
{
    if (!list || m_nVertex != 2) return;
    Gdiplus::PointF two[2] = {Gdiplus::PointF((float)m_pVertex[0].x, (float)m_pVertex[0].y),
                              Gdiplus::PointF((float)m_pVertex[1].x, (float)m_pVertex[1].y)};
    if (m) m->TransformPoints(two, 2);
    const float rx = std::fabs(two[1].X - two[0].X) / 2, ry = std::fabs(two[1].Y - two[0].Y) / 2;
    list->AddEllipse(this, Gdiplus::PointF((two[0].X + two[1].X) / 2, (two[0].Y + two[1].Y) / 2), rx, ry);
}

void esSegEllipse::GetBreakLines(esSegList* first, int, int* indexes, int count)
{
    if (!first || !indexes || m_nVertex != 2) return;
    int start = -1;
    const int mask = esBreakMask(indexes, count, 7, start);
    if (start < 0) return;
    const POINT a = m_pVertex[0], b = m_pVertex[1];
    const float rx = (float)(std::fabs((double)b.x - a.x) / 2), ry = (float)(std::fabs((double)b.y - a.y) / 2);
    const Gdiplus::PointF c((float)(((double)a.x + b.x) / 2), (float)(((double)a.y + b.y) / 2));
    Gdiplus::Matrix squeeze(m_matrix);
    if (std::fabs(rx - ry) >= 0.00001f)
    {
        // Circular arcs of the larger half-axis, squeezed about the centre onto the ellipse.
        squeeze.Translate(c.X, c.Y);
        if (rx > ry)
            squeeze.Scale(1, ry / rx);
        else
            squeeze.Scale(rx / ry, 1);
        squeeze.Translate(-c.X, -c.Y);
    }
    const float r = std::max(rx, ry);
    // Quarter points in the walk's order (left, top, right, bottom) and their arc angles.
    const int order[4] = {0, 1, 3, 2};
    const float angle[4] = {(float)(3 * EP_PI_2), 0, (float)EP_PI_2, (float)EP_PI};
    int at = 0;
    while (at < 4 && order[at] != start) at++;
    if (at == 4)
    {
        // A mark beyond the quarter points: one arc over the whole turn from the top.
        auto* arc = new esSegArc(c, r, 0, 0, &squeeze, 1);
        arc->SetArcCode(0x4307);
        first->AddSegObject(arc, 1);
        return;
    }
    esSegList* list = first;
    int from = at;
    for (int k = 1; k <= 4; k++)
    {
        const int pos = (at + k) % 4;
        if (!(mask & (1 << order[pos]))) continue;
        auto* arc = new esSegArc(c, r, angle[from], angle[pos], &squeeze, 1);
        arc->SetArcCode(0x4307);
        list->AddSegObject(arc, 1);
        if (pos == at) break;
        list = list->ChainNewList();
        from = pos;
    }
}
