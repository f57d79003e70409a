// The eraser's area: the outline its footprint sweeps between pen positions, united into one
// path in page units and shown through the shared stroke.
#include "document/ink/esscriptbuilder.h"

#include "document/core/epgeometry.h"
#include "document/geometry/esconvexhull.h"
#include "document/ink/esinkcutter.h"
#include "document/scene/elftabula.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
esShapePath* EraserPiece(const std::vector<POINT>& closed)
{
    auto* path = new esShapePath();
    path->AddSegObject(new esSegGon(closed.data(), (int)closed.size(), nullptr), 1);
    return path;
}

// The 12-gon of the sweeper about p, closed by its first point.
std::vector<POINT> SweeperGon(POINT p, int r)
{
    std::vector<POINT> gon(13);
    for (int i = 0; i < 12; i++)
        Rotate(i * EP_PI / 6, zPoint(p.x, p.y), zPoint(p.x, p.y - r), &gon[(size_t)i]);
    gon[12] = gon[0];
    return gon;
}

// The closed convex hull of both footprints (each closed by its first point).
std::vector<POINT> SweptPiece(const std::vector<POINT>& before, const std::vector<POINT>& now)
{
    std::vector<POINT> corners(now.begin(), now.end() - 1);
    corners.insert(corners.end(), before.begin(), before.end() - 1);
    std::vector<POINT> piece = esConvexHull(std::move(corners));
    // The hull comes back closed; only fewer than three distinct points need closing here.
    if (!piece.empty() && piece.size() < 3) piece.push_back(piece.front());
    return piece;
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
        piece = SweptPiece(std::vector<POINT>(before, before + 5), piece);
    }
    m_toPage.TransformPoints(piece.data(), (int)piece.size());
    if (!m_pArea)
    {
        m_pArea.reset(EraserPiece(piece));
        m_areaForm.TakePolygon(piece);
    }
    else
    {
        // The area's polygons are kept from move to move: only the stretch near the new piece
        // goes through the kernel.
        esShapePath* united = m_areaForm.Unite(piece);
        if (!united) return 0;
        m_pArea.reset(united);
    }
    m_calligraph.SetEraserArea(p, m_pArea.get());
    return 1;
}

int esScriptBuilder::OnSweep(POINT p)
{
    if (!m_pLayer || m_pLayer->IsEmpty()) return 0;
    m_track.push_back(p);
    const int r = m_calligraph.GetLineWidth();
    std::vector<POINT> piece = SweeperGon(p, r);
    if (m_track.size() > 1) piece = SweptPiece(SweeperGon(m_track[m_track.size() - 2], r), piece);
    m_toPage.TransformPoints(piece.data(), (int)piece.size());
    std::unique_ptr<esShapePath> path(EraserPiece(piece));
    path->RecalcLayout();
    const int swept = m_pLayer->EraseStrokes(path.get());
    if (swept) ClearWorkingScript();
    return swept;
}

void esScriptBuilder::EraseArea()
{
    if (!m_pArea || !m_pLayer) return;
    const UINT w = m_pHost ? m_pHost->GetPenWidth(m_nMode) / 10 : 0;
    if (w > 1)
    {
        // The width is in builder units and the area in page units: the tolerance is mapped, or
        // a page coarser than the builder would see its area thinned away.
        const int tolerance = std::max(1, (int)std::lround(std::fabs(m_toPage.TransformSize((float)w))));
        m_pArea->EnumSegments([tolerance](esSeg* seg, int&) {
            if (seg->type() == 0x4702) static_cast<esSegGon*>(seg)->FitLines(tolerance, 0);
        });
    }
    m_pArea->RecalcLayout();
    m_pLayer->EraseArea(m_pArea.get());
}

void esScriptBuilder::OnTouchUpForEraser(POINT, DWORD)
{
    if (m_pArea)
    {
        ClearWorkingScript();
        EraseArea();
        m_pArea.reset();
    }
    else if (m_nMode == 8 && m_pLayer)
        m_pLayer->EraseStrokes(nullptr);
    m_track.clear();
}

void esScriptBuilder::StartMiniSweep(float x, float y)
{
    zSectionLocker hold(this);
    if (!m_pLayer) return;
    m_dwDown = GetTickCount();
    m_downX = x;
    m_downY = y;
    m_nCount = 0;
    m_wFlags = 0;
    m_nMode = 8;
    m_calligraph.Initialize(8, 0, 400);
    m_pArea.reset();
    m_track.clear();
    m_pLayer->BeginStep(0);
    OnSweep(DPtoLP(x, y));
}
