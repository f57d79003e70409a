// Handle and hit sizes at a zoom.
#include "document/geometry/eshittest.h"

#include <cstdlib>
#include "base/zsystem.h"
#include "document/geometry/esgraph.h"

int esHitTest::GetPointSize(int mode, int zoom, int fine)
{
    int base;
    if (fine)
        base = zoom < 100 ? 30 : 40;
    else if (zoom < 75)
        base = 35;
    else if (zoom < 100)
        base = 40;
    else
        base = zoom / 20 + 40;
    if (mode == 0) return base / 10;
    // A zoom of 0 would divide by zero: treat it as the smallest zoom there is.
    const double scale = (zoom > 0 ? zoom : 1) / 100.0;
    return zFtoL(base * 10.0 / scale);
}

int esHitTest::GetHittingWidth(int zoom, int fine)
{
    const int z = zoom > 0 ? zoom : 1;
    if (fine) return 20000 / z;
    const int width = 50000 / z;
    return width < 60 ? 60 : width;
}

void esHitTest::Initialize(POINT pt, int page, int zoom, int sizeFlag)
{
    m_ptPage = pt;
    m_ptLocal = pt;
    m_nPointSize = GetHitTestPointSize(zoom, sizeFlag);
    m_nHitWidth = GetHittingWidth(zoom, sizeFlag);
    m_dwViewKind = 0;
    m_dwViewMode = 0;
    m_nSelValue = 0;
    m_nSelType = 0;
    m_dwFlags = 0;
    m_bChanged = 0;
    m_nPage = page;
    m_dScale = (zoom > 0 ? zoom : 1) / 100.0;
}

int esHitTest::CheckRectP(const RECT* r) const
{
    if (!r) return 0;
    const POINT p = m_ptLocal;
    return p.x >= r->left - m_nPointSize && p.x < r->right + m_nPointSize && p.y >= r->top - m_nPointSize &&
                   p.y < r->bottom + m_nPointSize
               ? 1
               : 0;
}

int esHitTest::HitTest(POINT* pts, BYTE* types, int n)
{
    if (!pts || n < 2) return 0;
    const POINT* q = get_safe_points(pts, n);
    for (int i = 0; i + 1 < n; i++)
    {
        if (types && (types[i + 1] & 0x7) == 3 && i + 3 < n)
        {
            if (esGraph::TestPtOnBezier(q + i, m_ptLocal, m_nHitWidth)) return 1;
            i += 2;
            continue;
        }
        if (esGraph::GetPtToLineDistance(m_ptLocal, q[i], q[i + 1], nullptr) < m_nHitWidth) return 1;
    }
    return 0;
}

int esHitTest::HitTestLines(POINT* pts, int n)
{
    return HitTest(pts, nullptr, n);
}

int esHitTest::IsPtInGon(POINT* pts, int n)
{
    if (!pts || n < 3) return 0;
    const POINT* q = get_safe_points(pts, n);
    const tag_POINTD p{(double)m_ptLocal.x, (double)m_ptLocal.y};
    int crossings = 0;
    for (int i = 0; i < n; i++)
    {
        const POINT& a = q[i];
        const POINT& b = q[(i + 1) % n];
        crossings += esGraph::GetLeftJiaoCount_LINE(a.x, a.y, b.x, b.y, p);
    }
    return crossings & 1;
}

int esHitTest::HitTestPoint(POINT pt) const
{
    return std::abs((INT64)pt.x - m_ptLocal.x) <= m_nPointSize && std::abs((INT64)pt.y - m_ptLocal.y) <= m_nPointSize ? 1 : 0;
}
