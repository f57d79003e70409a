// Curves and the focus rectangle, flattened onto the polygon and line functions.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_metafile_internal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Turns pies, Bezier curves and mixed point lists into short straight pieces, which Polygon,
// Polyline and LineTo then draw. The pie and the two list functions check the handle and
// arguments, then offer the call to the metafile recorder, and the two Bezier-capable ones next to
// the open path; whichever takes it ends the call with TRUE and nothing is drawn here. The focus
// rectangle goes its own way and inverts single device pixels.
constexpr double kPi = std::numbers::pi;

// lround takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3, whatever the
// floating-point rounding mode.
POINT Round(double x, double y)
{
    return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
}

} // namespace

namespace gdi
{
// Appends 16 points but not p0, so the caller must have put the start in the list already; that
// lets joined curves share an end without a duplicate. The last step has t = 1 and u = 0, which
// lands exactly on p3. Halfway, the weights are 1/8, 3/8, 3/8 and 1/8: x values 0, 0, 16, 16 give
// 8.
void FlattenBezier(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3, std::vector<POINT>& out)
{
    constexpr int kBezierSteps = 16;
    for (int i = 1; i <= kBezierSteps; ++i)
    {
        const double t = static_cast<double>(i) / kBezierSteps, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back(Round(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y));
    }
}
} // namespace gdi

BOOL WINAPI Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    if (!gdi::LookupDc(hdc))
    {
        return FALSE;
    }
    if (gdi::MetaBox(hdc, EMR_PIE, left, top, right, bottom, {x1, y1, x2, y2}))
    {
        return TRUE;
    }
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = std::abs(right - left) / 2.0, ry = std::abs(bottom - top) / 2.0;
    // A box without width or height has nothing to fill and counts as success; leaving here also
    // keeps the divisions by rx and ry below from dividing by zero.
    if (rx <= 0 || ry <= 0)
    {
        return TRUE;
    }
    // Angles grow counter-clockwise on the screen, where y points down.
    const double a1 = std::atan2(-(y1 - cy) / ry, (x1 - cx) / rx);
    double a2 = std::atan2(-(y2 - cy) / ry, (x2 - cx) / rx);
    // The end must lie after the start for the sweep to run counter-clockwise. Two equal angles
    // also gain a turn, so they give the whole ellipse.
    if (a2 <= a1)
    {
        a2 += 2 * kPi;
    }
    // A full turn gets 64 steps and a quarter turn 16; a sixteenth would get 4 and is raised to 8
    // so that small slices stay round.
    const int steps = std::max(8, static_cast<int>((a2 - a1) / (2 * kPi) * 64));
    std::vector<POINT> points;
    // The centre comes first, so when Polygon closes the figure it draws both straight edges of
    // the slice.
    points.push_back(Round(cx, cy));
    for (int i = 0; i <= steps; ++i)
    {
        const double a = a1 + (a2 - a1) * i / steps;
        points.push_back(Round(cx + rx * std::cos(a), cy - ry * std::sin(a)));
    }
    return Polygon(hdc, points.data(), static_cast<int>(points.size()));
}

BOOL WINAPI PolyBezier(HDC hdc, const POINT* points, DWORD count)
{
    // One start point plus three per curve: 4, 7 and 10 pass, 5 does not. The test for fewer than
    // 4 comes before count - 1, which would wrap for an unsigned 0.
    if (!gdi::LookupDc(hdc) || !points || count < 4 || (count - 1) % 3 != 0 || count > 0x100000)
    {
        return FALSE;
    }
    if (gdi::MetaPoly(hdc, EMR_POLYBEZIER, points, static_cast<int>(count)))
    {
        return TRUE;
    }
    std::vector<BYTE> types(count, PT_BEZIERTO);
    types[0] = PT_MOVETO;
    if (gdi::PathAppend(hdc, points, types.data(), static_cast<int>(count)))
    {
        return TRUE;
    }
    std::vector<POINT> line{points[0]};
    // Each curve starts at the point that ended the one before. With 7 points, i takes 1 and 4,
    // and the line holds 1 + 2 * 16 = 33 points.
    for (DWORD i = 1; i + 2 < count; i += 3)
    {
        gdi::FlattenBezier(points[i - 1], points[i], points[i + 1], points[i + 2], line);
    }
    return Polyline(hdc, line.data(), static_cast<int>(line.size()));
}

BOOL WINAPI PolyDraw(HDC hdc, const POINT* points, const BYTE* types, int count)
{
    if (!gdi::LookupDc(hdc) || !points || !types || count < 0 || count > 0x100000)
    {
        return FALSE;
    }
    if (gdi::MetaPolyDraw(hdc, points, types, count))
    {
        return TRUE;
    }
    if (gdi::PathAppend(hdc, points, types, count))
    {
        return TRUE;
    }
    // Checked whole before anything is drawn.
    for (int i = 0; i < count; ++i)
    {
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_BEZIERTO)
        {
            // A curve needs three Bezier entries in a row, and the drawing loop reads i + 1 and i
            // + 2 without a check of its own. A move followed by only two of them fails here.
            if (i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
                (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
            {
                return FALSE;
            }
            i += 2;
        }
        else if (kind != PT_MOVETO && kind != PT_LINETO)
        {
            return FALSE;
        }
    }
    POINT current{}, start{};
    GetCurrentPositionEx(hdc, &current);
    // Until a move comes, a closing flag leads back to the position the device context had on
    // entry.
    start = current;
    for (int i = 0; i < count; ++i)
    {
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        BYTE closing = types[i] & PT_CLOSEFIGURE;
        if (kind == PT_MOVETO)
        {
            MoveToEx(hdc, points[i].x, points[i].y, nullptr);
            current = start = points[i];
            continue;
        }
        if (kind == PT_LINETO)
        {
            LineTo(hdc, points[i].x, points[i].y);
            current = points[i];
        }
        else
        {
            std::vector<POINT> line{current};
            gdi::FlattenBezier(current, points[i], points[i + 1], points[i + 2], line);
            Polyline(hdc, line.data(), static_cast<int>(line.size()));
            current = points[i + 2];
            // The curve ends at its third point, so the closing flag is taken from there; flags on
            // the first two are ignored.
            closing = types[i + 2] & PT_CLOSEFIGURE;
            // Polyline leaves the current position alone, so it is moved by hand for a following
            // LineTo to start at the curve's end.
            MoveToEx(hdc, current.x, current.y, nullptr);
            i += 2;
        }
        if (closing)
        {
            LineTo(hdc, start.x, start.y);
            current = start;
        }
    }
    return TRUE;
}

BOOL WINAPI DrawFocusRect(HDC hdc, const RECT* rect)
{
    if (!gdi::LookupDc(hdc) || !rect)
    {
        return FALSE;
    }
    // Converted to device pixels while the caller's mapping still holds; the calls after SaveDC
    // make one logical unit one pixel with no offset.
    POINT corners[2]{{rect->left, rect->top}, {rect->right, rect->bottom}};
    LPtoDP(hdc, corners, 2);
    const int saved = SaveDC(hdc);
    SetMapMode(hdc, MM_TEXT);
    // ModifyWorldTransform works only in the advanced graphics mode, so this must come first.
    SetGraphicsMode(hdc, GM_ADVANCED);
    ModifyWorldTransform(hdc, nullptr, MWT_IDENTITY);
    SetViewportOrgEx(hdc, 0, 0, nullptr);
    SetWindowOrgEx(hdc, 0, 0, nullptr);
    // The mapping may flip an axis, so the corners are put in order again.
    const LONG l = std::min(corners[0].x, corners[1].x), r = std::max(corners[0].x, corners[1].x);
    const LONG t = std::min(corners[0].y, corners[1].y), b = std::max(corners[0].y, corners[1].y);
    // Inverts every other pixel in a chessboard pattern. Since this is an exclusive or, drawing
    // the same rectangle again brings the old pixels back.
    auto invert = [&](LONG x, LONG y)
    {
        if (((x + y) & 1) == 0)
        {
            const COLORREF c = GetPixel(hdc, x, y);
            if (c != CLR_INVALID)
            {
                SetPixelV(hdc, x, y, c ^ 0xFFFFFFu);
            }
        }
    };
    for (LONG x = l; x < r; ++x)
    {
        invert(x, t);
        // In a rectangle one pixel high both rows are the same, and a second inversion would undo
        // the first; the column test below does the same for width.
        if (b - 1 > t)
        {
            invert(x, b - 1);
        }
    }
    // The rows have already covered the corners, so the columns leave them out. For 0, 0, 4, 3
    // this loop visits only y = 1 and inverts just (3, 1).
    for (LONG y = t + 1; y < b - 1; ++y)
    {
        invert(l, y);
        if (r - 1 > l)
        {
            invert(r - 1, y);
        }
    }
    RestoreDC(hdc, saved);
    return TRUE;
}
