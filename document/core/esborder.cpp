#include "document/core/esborder.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "graphics/render/egresource.h"

using eg_graphics::egPath;

int epMakePath(const zRect& rc, int radius, egPath& path, WORD sides)
{
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    if (sides == ES_SIDE_ALL)
    {
        Gdiplus::Rect box(l, t, rc.Width(), rc.Height());
        if (radius <= 0)
            path.AddRectangle(box);
        else
            path.AddRoundRect(box, radius);
        return ES_PATH_CLOSED;
    }
    if (sides == ES_SIDE_TOP)
    {
        path.AddLine(l, t, r, t);
        return ES_PATH_LINES;
    }
    if (sides == (ES_SIDE_LEFT | ES_SIDE_RIGHT))
    {
        path.AddLine(l, t, l, b);
        path.StartFigure();
        path.AddLine(r, t, r, b);
        return ES_PATH_LINES;
    }
    const bool top = (sides & ES_SIDE_TOP) != 0;
    if (radius != 0)
    {
        int e = std::min(std::abs(radius), std::min(rc.Width(), rc.Height()) / 2);
        int d = 2 * e;
        if (top)
        {
            path.AddLine(l, b, l, t + e);
            path.AddArc(l, t, d, d, 180.0f, 90.0f);
            path.AddLine(l + e, t, r - e, t);
            path.AddArc(r - d, t, d, d, 270.0f, 90.0f);
            path.AddLine(r, t + e, r, b);
        }
        else
        {
            path.AddLine(r, t, r, b - e);
            path.AddArc(r - d, b - d, d, d, 0.0f, 90.0f);
            path.AddLine(r - e, b, l + e, b);
            path.AddArc(l, b - d, d, d, 90.0f, 90.0f);
            path.AddLine(l, b - e, l, t);
        }
    }
    else
    {
        int a = top ? b : t, c = top ? t : b;
        Gdiplus::Point points[4] = {{l, a}, {l, c}, {r, c}, {r, a}};
        path.AddLines(points, 4);
    }
    return ES_PATH_OPEN;
}

int epGetBorderWidth(int style, int width)
{
    switch (style)
    {
    case 5: return 3 * width;
    case 6:
    case 7:
    case 8: return 5 * width;
    case 9: return 6 * width;
    case 10:
    case 11: return 8 * width;
    case 12: return 11 * width;
    case 13:
    case 14: return 7 * width;
    default: return width;
    }
}

namespace
{
enum Dash
{
    kSolid = 0,
    kDash = 1,
    kDot = 2,
    kDashDot = 3,
    kDashDotDot = 4,
};

// One stroke: colour 1 or 2, a multiple of the width.
struct Stroke
{
    int colour;
    int times;
};
} // namespace

void epDrawBoder(int style, RECT* rc, DWORD colour1, DWORD colour2, int width, int radius, WORD sides,
                 const esBorderProc& cb)
{
    if (!rc) return;
    style &= 15;
    if (style == 15) return;
    zRect box(*rc);
    const int dx = sides == ES_SIDE_TOP ? 0 : width;
    egPath path;
    WORD kind = (WORD)epMakePath(box, radius, path, sides);
    auto stroke = [&](egPath* p, const Stroke& s, int dash) {
        cb(kind, p, s.colour == 1 ? colour1 : colour2, width * s.times, dash);
    };
    if (style <= 4)
    {
        static const int dashes[5] = {kSolid, kDot, kDash, kDashDot, kDashDotDot};
        stroke(&path, {1, 1}, dashes[style]);
        return;
    }
    // The strokes on the centre line, widest first.
    static const Stroke same[][3] = {
        {{1, 3}, {2, 1}, {0, 0}},  // 5
        {{1, 5}, {2, 3}, {1, 1}},  // 6
        {{1, 5}, {0, 0}, {0, 0}},  // 7
        {{1, 5}, {0, 0}, {0, 0}},  // 8
        {{1, 6}, {2, 4}, {1, 2}},  // 9
        {{1, 8}, {0, 0}, {0, 0}},  // 10
        {{1, 8}, {0, 0}, {0, 0}},  // 11
        {{1, 11}, {2, 7}, {1, 3}}, // 12
        {{1, 7}, {0, 0}, {0, 0}},  // 13
        {{1, 7}, {0, 0}, {0, 0}},  // 14
    };
    for (const Stroke& s : same[style - 5])
        if (s.times) stroke(&path, s, kSolid);

    // Styles with a second line on a parallel outline outside (+1) or inside (-1).
    int side = 0, times = 0, hx = dx;
    switch (style)
    {
    case 7: side = 1, times = 1; break;
    case 8: side = -1, times = 1; break;
    case 10: side = 1, times = 2, hx = (int)(dx * 1.8); break;
    case 11: side = -1, times = 2, hx = (int)(dx * 1.8); break;
    case 13: side = 1, times = 3; break;
    case 14: side = -1, times = 3; break;
    default: return;
    }
    box.InflateRect(side * hx, side * width);
    egPath outer;
    kind = (WORD)epMakePath(box, radius + side * width, outer, sides);
    stroke(&outer, {2, times}, kSolid);
}

void epDrawLineShadow(RECT* rc, int grow, int depth, WORD sides, const esShadowProc& cb)
{
    if (!rc) return;
    zRect r(*rc);
    if (sides & ES_SIDE_LEFT) r.left -= grow;
    if (sides & ES_SIDE_TOP) r.top -= grow;
    if (sides & ES_SIDE_RIGHT) r.right += grow;
    if (sides & ES_SIDE_BOTTOM) r.bottom += grow;
    zRect s(r.right, r.top, r.right + depth, r.bottom);
    if (sides & ES_SIDE_TOP) s.top += depth;
    if (sides & ES_SIDE_BOTTOM) s.bottom += depth;
    cb(s);
    if (sides & ES_SIDE_BOTTOM)
    {
        s.left = r.left + depth;
        s.top = r.bottom;
        cb(s);
    }
}

namespace
{
// The point turned about the origin by degrees (a positive angle turns from +x toward +y).
Gdiplus::PointF Turned(const Gdiplus::PointF& p, float degrees)
{
    double a = degrees * 3.14159265358979 / 180.0;
    double c = std::cos(a), s = std::sin(a);
    return Gdiplus::PointF((float)(p.X * c - p.Y * s), (float)(p.X * s + p.Y * c));
}

void Place(const esSymbolProc& cb, int count, float x, float y, float stepX, float stepY, float degrees,
           bool turn)
{
    Gdiplus::PointF pos(x, y);
    if (!turn)
    {
        cb(count, pos, stepX, stepY, nullptr);
        return;
    }
    Gdiplus::Matrix rotation;
    rotation.Rotate(degrees, Gdiplus::MatrixOrderPrepend);
    cb(count, pos, stepX, stepY, &rotation);
}
} // namespace

void epDrawSymbolBorder(LOGFONTW* font, WCHAR symbol, RECT* rc, WORD sides, const esSymbolProc& cb)
{
    if (!font || !rc) return;
    const float s = (float)std::abs(font->lfHeight);
    Gdiplus::FontFamily family(font->lfFaceName);
    egPath glyph;
    Gdiplus::StringFormat format;
    glyph.AddString(&symbol, 1, &family, Gdiplus::FontStyleRegular, s, Gdiplus::PointF(0, 0), &format);
    Gdiplus::RectF box;
    glyph.GetBounds(&box, nullptr, nullptr);
    box.X -= 0.175f * s;
    box.Y -= 0.1f * s;
    const float W = box.Width, H = box.Height;
    WORD spacing = family.GetLineSpacing(Gdiplus::FontStyleRegular);
    const float a = spacing ? (float)family.GetCellAscent(Gdiplus::FontStyleRegular) / spacing * s : 0.0f;

    const WORD bits = sides & ES_SIDE_ALL;
    zRect R(*rc);
    const int h = (int)H / 2;
    if (bits == ES_SIDE_TOP)
    {
        R.top += h;
        R.bottom += h;
    }
    else
    {
        R.top -= h;
        R.bottom += h;
        Place(cb, 0, (float)R.left, (float)R.top, (float)R.Width(), (float)R.Height(), 0, false);
        if (!(bits & ES_SIDE_TOP)) R.top -= (int)H;
        if (!(bits & ES_SIDE_BOTTOM)) R.bottom += (int)H;
    }
    float Wr = (float)R.Width(), Hr = (float)R.Height();
    const float nx = -box.X, by = a - box.Y;
    const float u = std::max(W, s / 2), v = std::max(H, s / 2);
    // The step and offset of n glyphs spread over a length; one glyph is centred.
    auto spread = [&](int n, float length, float& step, float& offset) {
        step = n > 1 ? (length - W) / (n - 1) : 0.0f;
        offset = n > 1 ? nx : nx + (length - W) / 2;
    };

    if (!(sides & ES_SIDE_CORNERS))
    {
        int n = (int)(Wr / u);
        if (n > 0)
        {
            float step, offset;
            spread(n, Wr, step, offset);
            if (bits & ES_SIDE_TOP) Place(cb, n, R.left + offset, R.top + by, step, 0, 0, false);
            if (bits & ES_SIDE_BOTTOM) Place(cb, n, R.left + offset, R.bottom - H + by, step, 0, 0, false);
        }
        int m = (int)(Hr / v);
        if (m > 2)
        {
            float step = (R.Height() - H) / (m - 1);
            if (bits & ES_SIDE_LEFT) Place(cb, m - 2, R.left + nx, R.top + by + step, 0, step, 0, false);
            if (bits & ES_SIDE_RIGHT) Place(cb, m - 2, R.right - W + nx, R.top + by + step, 0, step, 0, false);
        }
        return;
    }

    const float c = W / std::sqrt(2.0f) + H;
    Wr -= 2 * c;
    Hr -= 2 * c;
    if (bits & (ES_SIDE_TOP | ES_SIDE_BOTTOM))
    {
        int n = (int)(Wr / u);
        if (n > 0)
        {
            float step, offset;
            spread(n, Wr, step, offset);
            // The bottom row is sequenced from the right, turned upside down.
            if (bits & ES_SIDE_TOP) Place(cb, n, R.left + c + offset, R.top + by, step, 0, 0, false);
            if (bits & ES_SIDE_BOTTOM) Place(cb, n, R.right - c - offset, R.bottom - by, -step, 0, 180, true);
        }
    }
    if (bits & (ES_SIDE_LEFT | ES_SIDE_RIGHT))
    {
        int m = (int)(Hr / u);
        if (m > 0)
        {
            float step, offset;
            spread(m, Hr, step, offset);
            if (bits & ES_SIDE_LEFT) Place(cb, m, R.left + by, R.bottom - c - offset, 0, -step, 270, true);
            if (bits & ES_SIDE_RIGHT) Place(cb, m, R.right - by, R.top + c + offset, 0, step, 90, true);
        }
    }
    Gdiplus::PointF p(nx - W / 2, by - W / 2 - c);
    Gdiplus::PointF q = Turned(p, -45);
    const float dx = q.X - p.X, dy = q.Y - p.Y;
    if (bits & ES_SIDE_TOP)
    {
        Place(cb, 1, R.left + c + nx + dx, R.top + by + dy, 0, 0, -45, true);
        Place(cb, 1, R.right - by - dy, R.top + c + nx + dx, 0, 0, 45, true);
    }
    if (bits & ES_SIDE_BOTTOM)
    {
        Place(cb, 1, R.right - c - nx - dx, R.bottom - by - dy, 0, 0, 135, true);
        Place(cb, 1, R.left + by + dy, R.bottom - c - nx - dx, 0, 0, 225, true);
    }
}
