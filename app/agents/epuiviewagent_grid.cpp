// The snapping grid of the view: a point taken to the nearest grid point around an origin, the
// step following the zoom; in an oblique or isometric projection the columns are narrower and
// every other column is shifted by half a step.
#include "app/agents/epuiviewagent.h"

#include <cmath>
#include <cstdlib>

namespace
{
// The multiple of step nearest to v, halves away from zero.
int NearestMultiple(int v, double step)
{
    if (step <= 0) return v;
    return (int)std::lround(std::round(v / step) * step);
}
} // namespace

int epUIViewAgent::GridStepAt(int fine) const
{
    int s = m_nGridStep > 0 ? m_nGridStep : 400;
    const int zoom = m_nZoom;
    if (fine)
    {
        if (zoom < 100) s *= 2;
        else if (zoom >= 400) s /= 2;
    }
    else if (zoom >= 400)
        s /= 4;
    else if (zoom >= 100)
        s /= 2;
    return s > 0 ? s : 1;
}

POINT epUIViewAgent::SnapToGrid(int x, int y, int ox, int oy, DWORD mode, int fine)
{
    const int s = GridStepAt(fine);
    const int dx = x - ox, dy = y - oy;
    if (!IsProjectMode() && (mode & 0x0F))
    {
        const double g = s * std::sqrt(0.75);
        const long h = std::lround(dx / g);
        const int sx = (int)std::lround(h * g);
        const int m = (h % 2) ? s / 2 : 0;
        const int a = std::abs(dy);
        int sy = m;
        if (a > m) sy = m + (int)std::lround((double)(a - m) / s) * s;
        return POINT{ox + sx, oy + (dy < 0 ? -sy : sy)};
    }
    return POINT{ox + NearestMultiple(dx, s), oy + NearestMultiple(dy, s)};
}
