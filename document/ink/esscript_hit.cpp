// The hit test of a script being edited: it needs the plane geometry, which stands above the
// script's own folder.
#include "document/brushes/esscript.h"

#include "document/geometry/esgraph.h"

#include <algorithm>

int esScript::HitTest(POINT p, int tolerance) const
{
    if (m_nKind < 6 || m_nKind > 13 || m_points.empty()) return 0;
    const UINT count = (UINT)m_points.size();
    if (IsBezier())
    {
        for (UINT i = 0; i < (count - 1) / 3; i++)
            if (esGraph::TestPtOnBezier(m_points.data() + 3 * i, p, tolerance)) return 1;
        return 0;
    }
    const int n = m_nKind == 7 ? (int)std::min(count, 2u) : (int)count;
    return esGraph::TestPtOnGon(p, m_points.data(), n, (double)tolerance) ? 1 : 0;
}
