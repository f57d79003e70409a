// Paths, geometric pens and the text charset. A closed path is flattened into polylines and
// polygons and drawn through the ordinary pen and brush, so it keeps the aliased pixels and
// raster operations of the other shapes.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_metafile_internal.h"

#include "wintext.h"
#include "wingdi_clippath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace gdi;

namespace
{
void AppendBezier(std::vector<POINT>& out, POINT p0, POINT p1, POINT p2, POINT p3)
{
    // p0 arrives by value because Flatten passes the last element of the same vector that grows
    // here; a reference into it could dangle once the vector reallocates.
    FlattenBezier(p0, p1, p2, p3, out);
}

// The figures of a PT_ typed point list as flattened polylines; closed ones end on their start.
std::vector<std::vector<POINT>> Flatten(const POINT* pts, const BYTE* types, int count)
{
    std::vector<std::vector<POINT>> figures;
    for (int i = 0; i < count; ++i)
    {
        // The close flag is masked off so that a closing line or curve point still compares equal
        // to its plain type; the flag itself is tested at the end of the loop.
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        // The first point opens a figure whatever its type, so the branches below can rely on a
        // current point.
        if (kind == PT_MOVETO || figures.empty())
        {
            figures.push_back({pts[i]});
        }
        else if (kind == PT_BEZIERTO && i + 2 < count)
        {
            // A curve takes three entries and starts at the figure's current end. Skipping two
            // more leaves i on the third entry, whose type is the one tested for the close flag:
            // with a curve at entries 1 to 3, types[3] decides.
            AppendBezier(figures.back(), figures.back().back(), pts[i], pts[i + 1], pts[i + 2]);
            i += 2;
        }
        else
        {
            figures.back().push_back(pts[i]);
        }
        if (types[i] & PT_CLOSEFIGURE)
        {
            figures.back().push_back(figures.back().front());
        }
    }
    return figures;
}

std::shared_ptr<Dc> RecordingDc(HDC hdc)
{
    auto dc = LookupDc(hdc);
    return dc && dc->pathState == 1 ? dc : nullptr;
}

// Drops the path and enters the state (0 none, 1 recording).
BOOL ResetPath(HDC hdc, int state)
{
    // pathState is 0 with no path, 1 between BeginPath and EndPath, and 2 once a finished path can
    // be read, drawn or made into a region.
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return FALSE;
    }
    dc->pathPoints.clear();
    dc->pathTypes.clear();
    dc->pathState = state;
    return TRUE;
}

enum class PathDraw
{
    Stroke,
    Fill,
    Both,
};

BOOL DrawPath(HDC hdc, PathDraw how)
{
    // Only a finished path is drawn, and drawing uses it up: the figures are flattened into a
    // local copy and the state returns to 0 before the first shape, so a second call gives FALSE.
    auto dc = LookupDc(hdc);
    if (!dc || dc->pathState != 2)
    {
        return FALSE;
    }
    const auto figures = Flatten(dc->pathPoints.data(), dc->pathTypes.data(), static_cast<int>(dc->pathPoints.size()));
    dc->pathPoints.clear();
    dc->pathTypes.clear();
    dc->pathState = 0;
    HGDIOBJ pen = nullptr, brush = nullptr;
    // The half that is not wanted is switched off by selecting a null pen or brush, and the
    // caller's own object is put back after the loop.
    if (how == PathDraw::Fill) pen = SelectObject(hdc, GetStockObject(NULL_PEN));
    if (how == PathDraw::Stroke) brush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    for (const auto& f : figures)
    {
        // Polyline leaves an open figure open; Polygon joins its last point to its first, as
        // filling needs.
        if (how == PathDraw::Stroke) Polyline(hdc, f.data(), static_cast<int>(f.size()));
        else Polygon(hdc, f.data(), static_cast<int>(f.size()));
    }
    if (pen) SelectObject(hdc, pen);
    if (brush) SelectObject(hdc, brush);
    return TRUE;
}
} // namespace

namespace gdi
{
bool PathAppend(HDC hdc, const POINT* points, const BYTE* types, int count)
{
    // Points and types are parallel arrays, entry i of both describing one point, so they must
    // grow by the same count. The false result tells the caller that no path is being recorded.
    auto dc = RecordingDc(hdc);
    if (!dc)
    {
        return false;
    }
    dc->pathPoints.insert(dc->pathPoints.end(), points, points + count);
    dc->pathTypes.insert(dc->pathTypes.end(), types, types + count);
    return true;
}

void PathAddGlyphs(Dc& dc, cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count,
                   const cairo_matrix_t& m)
{
    // Appends glyph outlines to the path in logical units: cairo builds them in the space that m
    // maps to, and the inverse of m brings each point back. pathState is not checked, so that is
    // up to the caller. No glyphs, or a matrix without an inverse, add nothing.
    cairo_matrix_t inverse = m;
    if (count <= 0 || cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
    {
        return;
    }
    // The one-pixel surface is there only because cairo needs a context to build a path; nothing
    // is painted on it.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_set_scaled_font(cr, font);
    cairo_glyph_path(cr, glyphs, count);
    cairo_path_t* path = cairo_copy_path(cr);
    auto logical = [&](double x, double y)
    {
        cairo_matrix_transform_point(&inverse, &x, &y);
        return POINT{RoundCoord(x), RoundCoord(y)};
    };
    // A move starts a figure only once something is drawn from it: cairo follows every close
    // with a move back to the figure's start, which would leave an empty figure at the end.
    bool hasMove = false;
    POINT move{};
    auto startFigure = [&]()
    {
        if (!hasMove) return;
        dc.pathPoints.push_back(move);
        dc.pathTypes.push_back(PT_MOVETO);
        hasMove = false;
    };
    // Each element is a header followed by its points, and header.length counts both: 2 for a move
    // or line, 4 for a curve, 1 for a close. Points therefore start at d[1].
    for (int i = 0; path->status == CAIRO_STATUS_SUCCESS && i < path->num_data; i += path->data[i].header.length)
    {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type)
        {
        case CAIRO_PATH_MOVE_TO:
            move = logical(d[1].point.x, d[1].point.y);
            hasMove = true;
            break;
        case CAIRO_PATH_LINE_TO:
            startFigure();
            dc.pathPoints.push_back(logical(d[1].point.x, d[1].point.y));
            dc.pathTypes.push_back(PT_LINETO);
            break;
        case CAIRO_PATH_CURVE_TO:
            startFigure();
            for (int k = 1; k <= 3; ++k)
            {
                // All three points carry PT_BEZIERTO, the grouping that Flatten reads back.
                dc.pathPoints.push_back(logical(d[k].point.x, d[k].point.y));
                dc.pathTypes.push_back(PT_BEZIERTO);
            }
            break;
        case CAIRO_PATH_CLOSE_PATH:
            if (!dc.pathTypes.empty() && dc.pathTypes.back() != PT_MOVETO)
            {
                // A close has no point of its own, so it becomes a flag on the last point added.
                dc.pathTypes.back() |= PT_CLOSEFIGURE;
            }
            break;
        }
    }
    cairo_path_destroy(path);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
}
} // namespace gdi

BOOL WINAPI BeginPath(HDC hdc)
{
    // The metafile call comes first, then any earlier path is dropped, whether finished or still
    // recording.
    gdi::MetaPathCall(hdc, EMR_BEGINPATH);
    return ResetPath(hdc, 1);
}

BOOL WINAPI EndPath(HDC hdc)
{
    // Ending is refused unless a path is being recorded, and this is checked before the metafile
    // call so that a failed EndPath leaves no record.
    auto dc = RecordingDc(hdc);
    if (!dc)
    {
        return FALSE;
    }
    gdi::MetaPathCall(hdc, EMR_ENDPATH);
    dc->pathState = 2;
    return TRUE;
}

BOOL WINAPI AbortPath(HDC hdc)
{
    gdi::MetaPathCall(hdc, EMR_ABORTPATH);
    // This works from any state, so it returns TRUE for a valid device context even when there is
    // no path.
    return ResetPath(hdc, 0);
}

BOOL WINAPI CloseFigure(HDC hdc)
{
    auto dc = RecordingDc(hdc);
    if (!dc)
    {
        return FALSE;
    }
    if (gdi::MetaPathCall(hdc, EMR_CLOSEFIGURE))
    {
        return TRUE;
    }
    if (dc->pathTypes.empty() || dc->pathTypes.back() == PT_MOVETO)
    {
        return FALSE; // no figure to close
    }
    dc->pathTypes.back() |= PT_CLOSEFIGURE;
    return TRUE;
}

int WINAPI GetPath(HDC hdc, LPPOINT points, LPBYTE types, int count)
{
    auto dc = LookupDc(hdc);
    if (!dc || dc->pathState != 2)
    {
        return -1;
    }
    // A count of 0 only asks for the size. For a path of 5 points, count 0 returns 5, count 4
    // returns -1 and writes nothing, and count 8 copies 5 and returns 5. The path is kept.
    const int n = static_cast<int>(dc->pathPoints.size());
    if (count == 0)
    {
        return n;
    }
    if (count < n || !points || !types)
    {
        return -1;
    }
    std::copy(dc->pathPoints.begin(), dc->pathPoints.end(), points);
    std::copy(dc->pathTypes.begin(), dc->pathTypes.end(), types);
    return n;
}

BOOL WINAPI StrokeAndFillPath(HDC hdc)
{
    // When the metafile takes the call nothing is drawn here, but the path is still used up, just
    // as DrawPath would do. StrokePath and FillPath follow the same pattern.
    if (gdi::MetaPathCall(hdc, EMR_STROKEANDFILLPATH))
    {
        return ResetPath(hdc, 0);
    }
    return DrawPath(hdc, PathDraw::Both);
}

BOOL WINAPI StrokePath(HDC hdc)
{
    if (gdi::MetaPathCall(hdc, EMR_STROKEPATH))
    {
        return ResetPath(hdc, 0);
    }
    return DrawPath(hdc, PathDraw::Stroke);
}

BOOL WINAPI FillPath(HDC hdc)
{
    if (gdi::MetaPathCall(hdc, EMR_FILLPATH))
    {
        return ResetPath(hdc, 0);
    }
    return DrawPath(hdc, PathDraw::Fill);
}


namespace
{
// The closed path as a region of device pixels: a pixel belongs to it when its centre lies
// inside the figures under the fill mode (alternate: odd crossings; winding: a non-zero sum).
cairo_region_t* RasterizePath(HDC hdc, const std::vector<std::vector<POINT>>& figures, int fillMode)
{
    // A non-horizontal side with its upper end first; dir keeps the original direction, 1 for down
    // and -1 for up, for the winding sum.
    struct Edge
    {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    double top = 1e300, bottom = -1e300;
    // Each figure is copied because LPtoDP converts the points in place.
    for (auto f : figures)
    {
        if (f.size() < 2) continue;
        LPtoDP(hdc, f.data(), static_cast<int>(f.size()));
        for (size_t i = 0; i < f.size(); ++i)
        {
            // The modulo joins the last point to the first, so open figures are closed too. Where
            // the start is already repeated, that side has no length and the next test drops it.
            const POINT a = f[i], b = f[(i + 1) % f.size()];
            // A horizontal side crosses no row centre, and would divide by zero in the crossing
            // formula.
            if (a.y == b.y) continue;
            const bool down = a.y < b.y;
            const POINT& u = down ? a : b;
            const POINT& v = down ? b : a;
            edges.push_back({double(u.x), double(u.y), double(v.x), double(v.y), down ? 1 : -1});
            top = std::min(top, double(u.y));
            bottom = std::max(bottom, double(v.y));
        }
    }
    std::vector<cairo_rectangle_int_t> spans;
    if (!edges.empty())
    {
        std::vector<std::pair<double, int>> cross;
        for (int y = static_cast<int>(std::floor(top)); y < static_cast<int>(std::ceil(bottom)); ++y)
        {
            const double cy = y + 0.5;
            cross.clear();
            // A side from (0,0) to (10,20) meets row 5 at cy = 5.5, where x = 2.75.
            for (const Edge& e : edges)
                if (cy >= e.y0 && cy < e.y1) cross.push_back({e.x0 + (cy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
            std::sort(cross.begin(), cross.end());
            int winding = 0;
            for (size_t i = 0; i + 1 < cross.size(); ++i)
            {
                // After adding crossing i the sum holds for the span up to crossing i + 1. Two
                // nested squares drawn the same way round give 1, 2, 1: winding fills all three
                // spans, alternate only the first and third.
                winding += cross[i].second;
                const bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
                if (!inside) continue;
                // Rounds to the first pixel whose centre is at or past the crossing: crossings
                // 2.75 and 6.0 give x0 = 3 and x1 = 6, so pixels 3 to 5 are filled.
                const int x0 = static_cast<int>(std::ceil(cross[i].first - 0.5));
                const int x1 = static_cast<int>(std::ceil(cross[i + 1].first - 0.5));
                if (x1 > x0) spans.push_back({x0, y, x1 - x0, 1});
            }
        }
    }
    return cairo_region_create_rectangles(spans.data(), static_cast<int>(spans.size()));
}

// Uses up the finished path and returns a new region handle that the caller must delete, or null
// without a finished path. A path that covers no pixel still gives a region, an empty one.
HRGN TakePathRegion(HDC hdc)
{
    auto dc = LookupDc(hdc);
    if (!dc || dc->pathState != 2) return nullptr;
    const auto figures = Flatten(dc->pathPoints.data(), dc->pathTypes.data(), static_cast<int>(dc->pathPoints.size()));
    const int mode = dc->st.polyFillMode;
    ResetPath(hdc, 0);
    auto region = std::make_shared<Region>();
    region->rgn.reset(RasterizePath(hdc, figures, mode));
    return reinterpret_cast<HRGN>(Register(region));
}
} // namespace

HRGN WINAPI PathToRegion(HDC hdc)
{
    return TakePathRegion(hdc);
}

BOOL WINAPI SelectClipPath(HDC hdc, int mode)
{
    HRGN region = TakePathRegion(hdc);
    if (!region) return FALSE;
    const int result = ExtSelectClipRgn(hdc, region, mode);
    DeleteObject(region);
    // An empty resulting clip counts as success; only ERROR is a failure.
    return result != ERROR;
}

HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*)
{
    if (!brush)
    {
        return nullptr;
    }
    const int kind = static_cast<int>(style & PS_STYLE_MASK);
    // Styles past PS_INSIDEFRAME are created as solid. The full style word is then stored in the
    // pen, which keeps the bits outside PS_STYLE_MASK that CreatePen was not given.
    HPEN pen = CreatePen(kind <= PS_INSIDEFRAME ? kind : PS_SOLID, static_cast<int>(width), brush->lbColor);
    if (auto p = LookupAs<Pen>(pen, OBJ_PEN))
    {
        p->style = style;
    }
    return pen;
}

int WINAPI GetTextCharset(HDC)
{
    // The answer depends on the ANSI code page alone; the device context and its selected font
    // play no part.
    switch (GetACP())
    {
    case 936: return GB2312_CHARSET;
    case 932: return 128;
    case 949: return 129;
    case 950: return 136;
    default: return ANSI_CHARSET;
    }
}
