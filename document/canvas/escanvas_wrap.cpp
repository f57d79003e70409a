// How a canvas floating beside the text pushes the text aside: its outline and wrap region.
#include <vector>
#include "document/canvas/escanvas.h"
#include "document/layout/esregion.h"

const zRect& esCanvas::GetOutlineRect()
{
    if (m_bModified) RecalcLayout();
    return m_rcOutline;
}

esRgn* esCanvas::MakeRgn(int x, int y)
{
    const WORD mode = (WORD)(m_dwFlags & 7);
    if (mode > 4) return nullptr;
    const zRect outline = GetOutlineRect();
    const int dx = x - outline.left;
    const int dy = y - outline.top;
    if (GetFrameType() == 2 && !m_customPts.empty())
    {
        // The custom points stand around the solid rectangle's centre.
        const LONG cx = (outline.left + outline.right) / 2;
        const LONG cy = (outline.top + outline.bottom) / 2;
        std::vector<POINT> pts;
        pts.reserve(m_customPts.size());
        for (const POINT& p : m_customPts) pts.push_back(POINT{p.x + cx + dx, p.y + cy + dy});
        return new esRgn(pts.data(), (int)pts.size(), mode);
    }
    return new esRgn(outline.left + dx, outline.top + dy, outline.right + dx, outline.bottom + dy, mode);
}
