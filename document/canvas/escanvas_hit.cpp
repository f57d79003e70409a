// Hit tests of a canvas on its page: which host embeds it and whether a point lies inside its
// outline.
#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/tables/esintext.h"

esChrObj* esCanvas::GetEmbedder() const
{
    return m_pHost && !m_pHost->isKindOf(esCvsAnchor::ID()) ? m_pHost : nullptr;
}

int esCanvas::ToInternal(Gdiplus::PointF* pts, int n) const
{
    Gdiplus::Matrix m;
    GetMatrix(&m);
    return epInvertPoints(&m, pts, n);
}

esObject* esCanvas::SearchUp(UINT level)
{
    return level == 11 ? this : esContainer::SearchUp(level);
}

int esCanvas::IsPointInsideOutlines(zPoint pt)
{
    const zRect outline = GetOutlineRect();
    if (GetFrameType() != 2 || m_customPts.size() < 3) return outline.PtInRect(pt) ? 1 : 0;
    // The custom points stand around the outline's centre; even-odd rule.
    const double cx = (outline.left + outline.right) / 2, cy = (outline.top + outline.bottom) / 2;
    const double x = pt.x - cx, y = pt.y - cy;
    int inside = 0;
    for (size_t i = 0, j = m_customPts.size() - 1; i < m_customPts.size(); j = i++)
    {
        const POINT& a = m_customPts[i];
        const POINT& b = m_customPts[j];
        if ((a.y > y) != (b.y > y) && x < (double)(b.x - a.x) * (y - a.y) / (double)(b.y - a.y) + a.x) inside ^= 1;
    }
    return inside;
}
