// Arcs as Bézier chains: the angles, the number of pieces and the pieces themselves.
#include "document/core/esbezierarc.h"

#include <cmath>
#include <cstdint>
#include "base/zsystem.h"

namespace
{
// Pieces are made on this radius and scaled, so every caller rounds the same way.
const double kArcUnitRadius = 5000.0;
const double kArcEps = 1e-5;
} // namespace

esBezierArc::esBezierArc(POINT center, POINT from, POINT to, int dir)
{
    InitClass(center, from, to, dir);
}

esBezierArc::esBezierArc(Gdiplus::PointF center, float a0, float a1, int dir)
{
    Initialize(ptftopt(center), a0, a1, dir);
}

esBezierArc::esBezierArc(POINT center, double a0, double a1, int dir)
{
    Initialize(center, a0, a1, dir);
}

esBezierArc::esBezierArc(POINT from, POINT center, int dir)
{
    const double a0 = GetAngle_y(zPoint(center), zPoint(from), 0, 0);
    Initialize(center, a0, a0 + EP_PI, dir);
}

esBezierArc::esBezierArc(POINT center)
{
    Initialize(center, 0, 0, 1);
}

void esBezierArc::InitClass(POINT center, POINT from, POINT to, int dir)
{
    Initialize(center, GetAngle_y(zPoint(center), zPoint(from), 0, 0),
               GetAngle_y(zPoint(center), zPoint(to), 0, 0), dir);
}

void esBezierArc::Initialize(POINT center, double a0, double a1, int dir)
{
    m_ptCenter = center;
    m_nDir = dir;
    m_dStart = a0;
    m_dEnd = a1;
    // A damaged angle would never settle into one turn; such an arc is the full circle.
    if (!std::isfinite(m_dStart) || !std::isfinite(m_dEnd)) m_dStart = m_dEnd = 0;
    const double sweep = epNormalArcAngles(m_dStart, m_dEnd, dir != 0);
    if (std::fabs(sweep - EP_2PI) < kArcEps)
    {
        m_nCount = 4;
        return;
    }
    m_nCount = (int)(sweep / EP_PI_2);
    if (m_nCount < 4 && std::fabs(sweep - m_nCount * EP_PI_2) >= kArcEps) m_nCount++;
    if (m_nCount < 1) m_nCount = 1;
    if (m_nCount > 4) m_nCount = 4;
}

void esBezierArc::GetBezierArc(tag_POINTD* q, double r, double sweep, double start)
{
    const double h = std::fabs(sweep) / 2;
    const double c = r * std::sin(h);
    const double d = r * std::cos(h);
    const double a = (4 * r - d) / 3;
    const double e = std::fabs(c) < kArcEps ? 0 : c - (a - d) * d / c;
    const double phi = h + EP_PI + start;
    const double f = std::sin(phi), g = std::cos(phi);
    const tag_POINTD frame[4] = {{c, d}, {e, a}, {-e, a}, {-c, d}};
    for (int i = 0; i < 4; i++)
        q[i] = tag_POINTD{frame[i].x * g - frame[i].y * f, frame[i].x * f + frame[i].y * g};
}

int esBezierArc::GetPts(POINT* out, int n, int rx, int ry) const
{
    if (!out || n != GetPtCount()) return 0;
    const double sx = rx / kArcUnitRadius, sy = ry / kArcUnitRadius;
    double sweep = m_dEnd - m_dStart;
    if (sweep < kArcEps) sweep = EP_2PI;
    const double step = sweep / m_nCount;
    double angle = m_dStart, remaining = sweep;
    int k = m_nDir ? 0 : 3 * m_nCount;
    const int advance = m_nDir ? 1 : -1;
    const auto put = [&](const tag_POINTD& q)
    {
        // Past the coordinate range the low 32 bits, as the 32-bit sum always gave.
        const auto at = [](LONG v, LONG centre) { return (LONG)(std::uint32_t)((std::uint64_t)(long long)v + (std::uint64_t)(long long)centre); };
        out[k] = POINT{at(zFtoL(q.x * sx), m_ptCenter.x), at(zFtoL(q.y * sy), m_ptCenter.y)};
        k += advance;
    };
    tag_POINTD q[4];
    for (int i = 0; i < m_nCount; i++)
    {
        GetBezierArc(q, kArcUnitRadius, step < remaining ? step : remaining, angle);
        put(q[0]);
        put(q[1]);
        put(q[2]);
        angle += step;
        remaining -= step;
    }
    put(q[3]);
    return 1;
}
