// The eraser's area: the outline its footprint sweeps between pen positions, united into one
// path in page units and shown through the shared stroke.
#include "document/ink/esscriptbuilder.h"

#include "document/core/epgeometry.h"
#include "document/geometry/wqtwins.h"
#include "document/scene/elftabula.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

#include <algorithm>
#include <cstdlib>

namespace
{
long long EraserCross(POINT o, POINT a, POINT b)
{
    return (long long)(a.x - o.x) * (b.y - o.y) - (long long)(a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, closed by its first point.
std::vector<POINT> EraserHull(std::vector<POINT> pts)
{
    std::sort(pts.begin(), pts.end(), [](POINT a, POINT b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    pts.erase(std::unique(pts.begin(), pts.end(), [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; }), pts.end());
    if (pts.size() < 3) return pts;
    std::vector<POINT> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); i++)
    {
        while (k >= 2 && EraserCross(hull[k - 2], hull[k - 1], pts[i]) <= 0) k--;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; i--)
    {
        while (k >= t && EraserCross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) k--;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k);
    return hull;
}

esShapePath* EraserPiece(const std::vector<POINT>& closed)
{
    auto* path = new esShapePath();
    path->AddSegObject(new esSegGon(closed.data(), (int)closed.size(), nullptr), 1);
    return path;
}

void EraserLoad(wqLbcList& list, const esShapePath& path)
{
    for (esSegList* l = path.GetFirstList(); l; l = l->GetNextList())
    {
        std::vector<POINT> pts;
        for (esSeg* seg = l->GetFirst(); seg; seg = seg->GetNext())
        {
            int n = 0;
            if (POINT* p = seg->GetPoints(n); p && n > 0) pts.insert(pts.end(), p, p + n);
        }
        if (pts.size() < 3) continue;
        list.ResetFigure();
        for (size_t i = 0; i + 1 < pts.size(); i++)
            list.AddLine(nullptr, pts[i], pts[i + 1]);
        if (pts.back().x != pts.front().x || pts.back().y != pts.front().y) list.AddLine(nullptr, pts.back(), pts.front());
        list.EndFigure(1);
    }
}
} // namespace

void esScriptBuilder::GetEreaserRect(POINT p, int size, POINT* out)
{
    const int a = size * 2 / 3;
    POINT u, v;
    Rotate(-EP_PI / 4, zPoint(0, 0), zPoint(0, -size), &u);
    Rotate(EP_PI / 4, zPoint(0, 0), zPoint(0, -a), &v);
    out[0] = POINT{p.x + u.x + v.x, p.y + u.y + v.y};
    out[1] = POINT{p.x - u.x + v.x, p.y - u.y + v.y};
    out[2] = POINT{p.x - u.x - v.x, p.y - u.y - v.y};
    out[3] = POINT{p.x + u.x - v.x, p.y + u.y - v.y};
    out[4] = out[0];
}

int esScriptBuilder::UpdateEraserArea(POINT p)
{
    if (!m_pLayer || m_pLayer->IsEmpty()) return 0;
    for (const POINT& t : m_track)
        if (std::abs(t.x - p.x) < 10 && std::abs(t.y - p.y) < 10) return 0;
    m_track.push_back(p);
    const int size = m_calligraph.GetLineWidth();
    POINT now[5], before[5];
    GetEreaserRect(p, size, now);
    std::vector<POINT> piece(now, now + 5);
    if (m_track.size() > 1)
    {
        GetEreaserRect(m_track[m_track.size() - 2], size, before);
        std::vector<POINT> corners(now, now + 4);
        corners.insert(corners.end(), before, before + 4);
        piece = EraserHull(std::move(corners));
        if (!piece.empty()) piece.push_back(piece.front());
    }
    m_toPage.TransformPoints(piece.data(), (int)piece.size());
    std::unique_ptr<esShapePath> added(EraserPiece(piece));
    if (!m_pArea)
        m_pArea = std::move(added);
    else
    {
        wqTwinsLineList twins;
        EraserLoad(twins.m_listA, *m_pArea);
        EraserLoad(twins.m_listB, *added);
        esShapePath* united = twins.Combine(1);
        if (!united) return 0;
        m_pArea.reset(united);
    }
    m_calligraph.SetEraserArea(p, m_pArea.get());
    return 1;
}
