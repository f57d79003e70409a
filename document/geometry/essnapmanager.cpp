// Snap candidates: the nearest enabled one within range of the pointer wins.
#include "document/geometry/essnapmanager.h"

#include <cmath>
#include "base/zsystem.h"
#include "document/geometry/esgraph.h"

int esSnapManager::Clear()
{
    const int had = m_nMarks;
    m_nMarks = 0;
    return had ? 1 : 0;
}

void esSnapManager::PlatformBeginSnap(POINT pointer, int range, DWORD kinds)
{
    m_ptPointer = pointer;
    m_nRange = range < 0 ? 0 : range;
    m_dwKinds = kinds;
    m_ptSnap = pointer;
    m_dwSnapKind = 0;
    m_dBest = 0;
}

int esSnapManager::CheckRect(const zRect& rect) const
{
    // Wide: a page-size rectangle grown by the range stays in range.
    const INT64 l = std::min(rect.left, rect.right), r = std::max(rect.left, rect.right);
    const INT64 t = std::min(rect.top, rect.bottom), b = std::max(rect.top, rect.bottom);
    return m_ptPointer.x >= l - m_nRange && m_ptPointer.x <= r + m_nRange && m_ptPointer.y >= t - m_nRange &&
                   m_ptPointer.y <= b + m_nRange
               ? 1
               : 0;
}

int esSnapManager::Offer(double x, double y, DWORD kind)
{
    if (!(m_dwKinds & kind)) return 0;
    const double d = std::hypot(x - m_ptPointer.x, y - m_ptPointer.y);
    if (d > m_nRange || (m_dwSnapKind && d >= m_dBest)) return 0;
    m_dBest = d;
    m_dwSnapKind = kind;
    m_ptSnap = POINT{zFtoL(x), zFtoL(y)};
    m_nMarks++;
    return 1;
}

int esSnapManager::SnapPoint(long x, long y, int kind)
{
    return Offer((double)x, (double)y, (DWORD)kind);
}

int esSnapManager::SnapPoint(Gdiplus::PointF pt, int kind)
{
    return Offer(pt.X, pt.Y, (DWORD)kind);
}

int esSnapManager::SnapPoints(const POINT* pts, int count, int kind)
{
    int snapped = 0;
    for (int i = 0; pts && i < count; i++)
        snapped |= Offer(pts[i].x, pts[i].y, (DWORD)kind);
    return snapped;
}

int esSnapManager::SnapObj(const POINT* pts, const BYTE* types, int count, DWORD kind)
{
    if (!pts || count < 2 || !(m_dwKinds & kind)) return 0;
    double best = -1;
    POINT at{0, 0};
    for (int i = 0; i + 1 < count; i++)
    {
        if (types && (types[i + 1] & 0x7) == ES_PATH_BEZIER && i + 3 < count)
        {
            // The curve by its chords, fine enough for a snap range of a few pixels.
            tag_POINTD prev{(double)pts[i].x, (double)pts[i].y};
            for (int k = 1; k <= 32; k++)
            {
                const tag_POINTD next = esGraph::GetPtForBezier(pts + i, k / 32.0);
                POINT foot;
                const double d = esGraph::GetPtToLineDistance(m_ptPointer, RoundPt(prev), RoundPt(next), &foot);
                if (best < 0 || d < best) best = d, at = foot;
                prev = next;
            }
            i += 2;
            continue;
        }
        POINT foot;
        const double d = esGraph::GetPtToLineDistance(m_ptPointer, pts[i], pts[i + 1], &foot);
        if (best < 0 || d < best) best = d, at = foot;
    }
    return best < 0 ? 0 : Offer(at.x, at.y, kind);
}

void esSnapManager::ResetSnapPointPos(POINT pt)
{
    m_ptSnap = pt;
    m_dwSnapKind = 0;
}
