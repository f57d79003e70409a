// Handle and hit sizes at a zoom.
#include "document/geometry/eshittest.h"

#include "base/zsystem.h"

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
