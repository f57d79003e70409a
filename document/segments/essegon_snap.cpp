// What a polyline offers for snapping: its outline, vertices and edge midpoints, the vertices
// behind the pointer while it is placed, and the corners of its horizontal and vertical runs
// that shapes line up with; and the polyline made of a Bézier run's anchors.
#include "document/segments/essegon.h"

#include <cstdlib>
#include <vector>
#include "document/core/epgeometry.h"
#include "document/geometry/essnapmanager.h"

namespace
{
// Edge midpoints are offered only for polylines below this many vertices.
const int kMidpointLimit = 20;
// Corner points for shape guides come only from polylines up to this many vertices.
const int kCornerLimit = 100;

void SnapMidpoint(esSnapManager* manager, POINT a, POINT b)
{
    manager->SnapPoint((long)(((LONGLONG)a.x + b.x) / 2), (long)(((LONGLONG)a.y + b.y) / 2), ES_SNAP_SIDE_MIDDLE);
}

bool IsFullSnapCode(WORD code)
{
    return code == 0x4701 || code == 0x4702 || code == 0x5004 || code == 0x4704 || code == 0x4C0E;
}
} // namespace

esSegGon* esSegGon::FromBezer(const Gdiplus::PointF* pts, int n)
{
    if (!pts || n < 1) return nullptr;
    // Every anchor that is there: a run cut short after an anchor has no point 3i beyond it.
    const int count = (n - 1) / 3 + 1;
    std::vector<POINT> anchors((size_t)count);
    for (int i = 0; i < count; i++) anchors[(size_t)i] = ptftopt(pts[3 * i]);
    return new esSegGon(anchors.data(), count, nullptr);
}

int esSegGon::DoSnap(esSnapManager* manager)
{
    if (!manager) return 0;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0) return 0;
    if (!IsFullSnapCode(m_wType))
    {
        if (manager->IsSnapable(ES_SNAP_HANDLE))
        {
            manager->SnapPoint(m_pPts[0].x, m_pPts[0].y, ES_SNAP_HANDLE);
            manager->SnapPoint(m_pPts[m_nPts - 1].x, m_pPts[m_nPts - 1].y, ES_SNAP_HANDLE);
        }
        return 0;
    }
    manager->SnapObj(m_pPts, m_pTypes, m_nPts, ES_SNAP_OUTLINE);
    if (manager->IsSnapable(ES_SNAP_HANDLE)) manager->SnapPoints(m_pPts, m_nPts, ES_SNAP_HANDLE);
    if (m_nVertex < kMidpointLimit && manager->IsSnapable(ES_SNAP_SIDE_MIDDLE))
        for (int i = 0; i + 1 < m_nPts; i++) SnapMidpoint(manager, m_pPts[i], m_pPts[i + 1]);
    return 0;
}

void esSegGon::SnapPointWhenCreate(esSnapManager* manager)
{
    if (!manager) return;
    if (!m_pPts) Build(0);
    // The point under the pointer and its two neighbours would only snap onto themselves.
    const int m = m_nPts - 3;
    if (!m_pPts || m <= 0) return;
    if (manager->IsSnapable(ES_SNAP_HANDLE)) manager->SnapPoints(m_pPts, m, ES_SNAP_HANDLE);
    if (m_wType == 0x4702 && m_nVertex < kMidpointLimit && manager->IsSnapable(ES_SNAP_SIDE_MIDDLE))
        for (int k = 1; k <= m; k++) SnapMidpoint(manager, m_pPts[k - 1], m_pPts[k]);
}

void esSegGon::SnapFarPoints(esSnapManager* manager, POINT p, int tolerance, int skip)
{
    if (!manager) return;
    if (!m_pPts) Build(0);
    if (!m_pPts) return;
    // The vertex being dragged (its index, as the shape passes it negated) guides nothing.
    const LONGLONG skipped = std::llabs((LONGLONG)skip);
    for (int i = 0; i < m_nVertex; i++)
    {
        if (i == skipped) continue;
        POINT v = m_pVertex[i];
        TransformPoints(&v, 1);
        const LONGLONG dx = (LONGLONG)v.x - p.x, dy = (LONGLONG)v.y - p.y;
        if (std::llabs(dx) <= tolerance) manager->AddSideLine(v, (long)dx, p, 0);
        if (std::llabs(dy) < tolerance) manager->AddSideLine(v, (long)dy, p, 1);
    }
}

int esSegGon::GetSnapPoints(POINT* out, zRect& rect, int closed)
{
    const int n = m_nVertex;
    if (!out || n < 2 || n > kCornerLimit) return 0;
    if (m_wType == 0x4701 || m_wType == 0x6005 || m_wType == 0x410D)
    {
        out[0] = m_pVertex[0];
        out[1] = m_pVertex[n - 1];
        TransformPoints(out, 2);
        rect = zRect(out, 2);
        return 2;
    }
    switch (m_wType)
    {
    case 0x4702: case 0x5004: case 0x4C0E: case 0x4704: case 0x4488: case 0x4705: case 0x4489: break;
    default: return 0;
    }
    std::vector<POINT> pts;
    if (m_pPts && m_nPts == n) pts.assign(m_pPts, m_pPts + n);
    else
    {
        pts.assign(m_pVertex, m_pVertex + n);
        TransformPoints(pts.data(), n);
    }
    // Runs of horizontal or vertical edges: 0 none (at the start or after a slanted edge),
    // 1 horizontal, 2 vertical.
    std::vector<POINT> corners;
    int run = 0;
    for (int i = 0; i + 1 < n; i++)
    {
        const POINT a = pts[(size_t)i], b = pts[(size_t)i + 1];
        if (IsSamePoint(a, b)) continue;
        const int dir = a.y == b.y ? 1 : a.x == b.x ? 2 : 0;
        if (!dir)
        {
            run = 0;
            continue;
        }
        if (dir == run)
            corners.back() = b;
        else
        {
            if (!run && (corners.empty() || !IsSamePoint(corners.back(), a))) corners.push_back(a);
            corners.push_back(b);
        }
        run = dir;
    }
    int count = (int)corners.size();
    if (count * 4 < n || count == 0) return 0;
    if (closed)
    {
        if (count > 1 && IsSamePoint(corners[(size_t)count - 1], corners[0])) count--;
        // A ring that starts inside an edge: the first corner lies on the edge from the last one.
        const POINT f = corners[0], s = corners[count > 1 ? 1 : 0], l = corners[(size_t)count - 1];
        if (count > 1 && ((count > 2 && f.x == s.x && f.x == l.x) || (f.y == s.y && f.y == l.y)))
        {
            corners[0] = l;
            count--;
        }
    }
    for (int i = 0; i < count; i++) out[i] = corners[(size_t)i];
    rect = zRect(out, count);
    return count;
}
