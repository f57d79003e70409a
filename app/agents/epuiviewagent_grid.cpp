// The snapping grid of the view: a point taken to the nearest grid point around an origin, the
// step following the zoom; in an oblique or isometric projection the columns are narrower and
// every other column is shifted by half a step.
#include "app/agents/epuiviewagent.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/shell/epdocument.h"
#include "base/zgeometry.h"
#include "document/canvas/escanvas.h"
#include "document/core/esmatrix.h"
#include "document/doc/espagelist.h"
#include "document/segments/esrefline.h"

namespace
{
// The multiple of step nearest to v, halves away from zero.
int NearestMultiple(int v, double step)
{
    // A step of zero or less leaves the value as it is, which also avoids a division by zero.
    if (step <= 0) return v;
    // For v = -150 and step = 100 the quotient -1.5 rounds to -2, giving -200.
    return (int)std::lround(std::round(v / step) * step);
}

// One reference-line unit in document units.
constexpr int kGridRefUnit = 4;
// Inserted objects keep this far from the corner of what is in view.
constexpr int kInsertMargin = 400;

// Halves away from zero.
LONG RoundUnits(double v)
{
    return (LONG)std::lround(v);
}

POINT CanvasInternal(esCanvas* canvas, POINT p)
{
    // Without a canvas the point is returned unconverted.
    if (!canvas) return p;
    Gdiplus::Point q(p.x, p.y);
    canvas->ToInternal(&q, 1);
    return POINT{q.X, q.Y};
}
} // namespace

// With a base step of 400, the coarse grid gives 400 below zoom 100, 200 from 100 and 100 from
// 400; the fine argument gives 800, 400 and 200 for the same ranges.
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
    // Halving a very small step can reach 0, and SnapToGrid divides by the result, so 1 is the
    // least.
    return s > 0 ? s : 1;
}

POINT epUIViewAgent::SnapToGrid(int x, int y, int ox, int oy, DWORD mode, int fine)
{
    const int s = GridStepAt(fine);
    const int dx = x - ox, dy = y - oy;
    // Only modes with one of the low four bits use shifted columns; modes 16 and 32, and project
    // mode, fall through to the square grid.
    if (!IsProjectMode() && (mode & 0x0F))
    {
        // The standard angles narrow the columns to the isometric width.
        const double g = esMatrix::m_bStd_Zdc ? s * std::sqrt(0.75) : (double)s;
        // The column index is found with the unrounded width and only the product is rounded, so
        // rounding errors do not add up across columns.
        const long h = std::lround(dx / g);
        const int sx = (int)std::lround(h * g);
        // An odd negative column gives h % 2 == -1, which still counts as shifted.
        const int m = (h % 2) ? s / 2 : 0;
        const int a = std::abs(dy);
        // Work is done on the absolute height, and the sign returns at the end. With s = 200, an
        // odd column has points at 100, 300 and so on either side of the origin: dy = -230 gives
        // 100 + 200, hence -300, while dy = 0 goes to +100.
        int sy = m;
        if (a > m) sy = m + (int)std::lround((double)(a - m) / s) * s;
        return POINT{ox + sx, oy + (dy < 0 ? -sy : sy)};
    }
    return POINT{ox + NearestMultiple(dx, s), oy + NearestMultiple(dy, s)};
}

POINT epUIViewAgent::DocToRefLine(POINT pt)
{
    tag_REFLINE_OPTION option;
    GetOrigin(option);
    const POINT origin{zFtoL(option.xOrigin), zFtoL(option.yOrigin)};
    Gdiplus::PointF p((float)pt.x, (float)pt.y);
    // A nonzero view mode means the point is taken out of the projection about the origin before
    // it is measured; if the matrix cannot be inverted, the point is used as it is.
    if (const DWORD mode = (option.dwFlags & ES_REFLINE_MODE) >> 8)
    {
        esMatrix view;
        view.SetViewMode(mode, zPoint(origin.x, origin.y));
        if (view.Invert() == Gdiplus::Ok) view.TransformPoints(&p, 1);
    }
    double dx = (double)p.X - origin.x, dy = (double)p.Y - origin.y;
    if (option.dwFlags & ES_REFLINE_X_REVERSED) dx = -dx;
    if (option.dwFlags & ES_REFLINE_Y_REVERSED) dy = -dy;
    // The offset from the origin becomes reference-line units of 4: 10 gives 3 and -10 gives -3.
    return POINT{RoundUnits(dx / kGridRefUnit), RoundUnits(dy / kGridRefUnit)};
}

POINT epUIViewAgent::SnapToRefGrid(int x, int y, int fine)
{
    tag_REFLINE_OPTION option;
    GetOrigin(option);
    return SnapToGrid(x, y, zFtoL(option.xOrigin), zFtoL(option.yOrigin), (DWORD)GetRefLineMode(), fine);
}

// Moves pt in place and returns the grid step times a factor for the current mode. It uses the
// plain step, not the zoom-dependent one, and kind is written only in modes 16 and 32, so the
// caller must set it beforehand.
double epUIViewAgent::GetProjectionStep(int direction, Gdiplus::PointF& pt, int& kind)
{
    const bool std60 = esMatrix::m_bStd_Zdc != 0;
    // Without the standard angles, the tangents are replaced by the slopes 2 and 1/2. In mode 1
    // with a nonzero direction, (100, 50) then moves to x = 200 and the factor is 2.
    const double t60 = std60 ? std::tan(M_PI / 3) : 2.0;
    const double c30 = std60 ? std::cos(M_PI / 6) : 1.0;
    const double t30 = std60 ? std::tan(M_PI / 6) : 0.5;
    const double x = pt.X, y = pt.Y;
    double factor = 1;
    switch (GetRefLineMode())
    {
    case 1:
        if (direction) pt.X = (float)(x + y * t60), factor = t60;
        else pt.Y = (float)(y - x / 2);
        break;
    case 2:
        if (direction) pt.X = (float)(x - y * t60), factor = t60;
        else pt.Y = (float)(y + x / 2);
        break;
    case 4:
        if (direction) factor = c30;
        else pt.Y = (float)(y + (std60 ? x * t30 : x / 2));
        break;
    case 8:
        if (direction) factor = c30;
        else pt.Y = (float)(y - (std60 ? x * t30 : x / 2));
        break;
    case 16:
        if (direction) pt.X = (float)(x + y);
        else kind = 5, factor = 0.5;
        break;
    case 32:
        if (direction) kind = 5, factor = 0.5;
        else pt.Y = (float)(y + x);
        break;
    default: break;
    }
    return m_nGridStep * factor;
}

POINT epUIViewAgent::GetInsertPosition(POINT topLeft)
{
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    esCanvas* canvas = GetActiveCanvas();
    const POINT corner = ClientToDoc(POINT{client.left, client.top}, -1);
    const SIZE seen = DeviceToDoc(client.right - client.left, client.bottom - client.top);
    const POINT at = CanvasInternal(canvas, corner);
    // Only the left and upper two thirds of what is seen count as visible here: a width of 900
    // gives 600.
    const RECT visible{at.x, at.y, at.x + seen.cx * 2 / 3, at.y + seen.cy * 2 / 3};

    POINT target;
    // This size stays in force in single-page mode, and also when no paper page is found below.
    SIZE size = seen;
    if (canvas && !canvas->IsFixed())
    {
        const zRect& frame = canvas->GetFrameRect();
        target = POINT{frame.left, frame.top};
        size = SIZE{frame.right - frame.left, frame.bottom - frame.top};
    }
    else if (m_pDocument && m_pDocument->IsSinglePageMode())
        target = corner;
    else
    {
        target = POINT{kInsertMargin, kInsertMargin};
        if (const tag_EPPAPER* paper = m_volume.GetPaperPage(m_volume.GetActiveVPage()))
            size = SIZE{paper->rcPaper.right - paper->rcPaper.left, paper->rcPaper.bottom - paper->rcPaper.top};
    }
    // The target gets the same conversion as the visible corner, so that the two rectangles can be
    // compared.
    target = CanvasInternal(canvas, target);
    const RECT area{target.x, target.y, target.x + size.cx * 2 / 3, target.y + size.cy * 2 / 3};
    // Without an overlap, the start stays at the target's own corner, even if that is out of view.
    POINT start{area.left, area.top};
    // Where the two overlap, the corner of the overlap.
    if (std::max(area.left, visible.left) < std::min(area.right, visible.right) &&
        std::max(area.top, visible.top) < std::min(area.bottom, visible.bottom))
        start = POINT{std::max(area.left, visible.left), std::max(area.top, visible.top)};
    const POINT snapped = SnapToRefGrid(start.x + kInsertMargin, start.y + kInsertMargin, 1);
    // The result is an offset, not a position: with 800 snapped, a step of 400 and an object
    // corner at 300, it is 900.
    return POINT{snapped.x + m_nGridStep - topLeft.x, snapped.y + m_nGridStep - topLeft.y};
}
