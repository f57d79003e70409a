// Graphics: the draw and fill calls and images.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Gdiplus
{

using namespace detail;

namespace detail
{
namespace
{

// The outline methods end here, once they have built a path. The callback holds pen and path by
// reference, so both must live until RunDraw returns, which the callers' local paths do. The
// status is only returned; storing it through SetStatus is left to the public methods.
Status DrawShape(Graphics& g, const Pen* pen, const GraphicsPath& path)
{
    if (!pen) return InvalidParameter;
    return RunDraw(g, [&](cairo_t* cr) { return StrokeWithPen(cr, g, *pen, path); });
}

// The counterpart of DrawShape for the fill methods. The brush is checked before the point count,
// so a null brush is an error even when the path is empty, while an empty path with a brush
// succeeds without starting a draw.
Status FillShape(Graphics& g, const Brush* brush, const GraphicsPath& path)
{
    if (!brush) return InvalidParameter;
    if (path.GetPointCount() == 0) return Ok;
    return RunDraw(g,
                   [&](cairo_t* cr)
                   {
                       // AppendPath adds to whatever path the context already holds, so the path
                       // is emptied first; leftover segments would be filled along with the shape.
                       cairo_new_path(cr);
                       AppendPath(cr, path);
                       // The fill rule comes from the path itself, which is why the callers choose
                       // the fill mode when they construct the GraphicsPath and not at the draw.
                       return FillWithBrush(cr, g, *brush, FillRule(path.GetFillMode()));
                   });
}

// REAL is a float, so whole numbers are exact only up to 16777216; 16777217 would come out as
// 16777216.
RectF ToF(const Rect& r)
{
    return RectF((REAL)r.X, (REAL)r.Y, (REAL)r.Width, (REAL)r.Height);
}

} // namespace
} // namespace detail

// ---------------------------------------------------------------- lines and outlines

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    GraphicsPath p;
    p.AddLine(x1, y1, x2, y2);
    // SetStatus is applied here, in the overload that does the work. The forwarding overloads
    // return this result as it is, and most of the shapes below follow the same pattern.
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawLine(const Pen* pen, const PointF& pt1, const PointF& pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2)
{
    // The casts choose the REAL overload; with bare INT arguments the call would pick this same
    // method again and never end.
    return DrawLine(pen, (REAL)x1, (REAL)y1, (REAL)x2, (REAL)y2);
}

Status Graphics::DrawLine(const Pen* pen, const Point& pt1, const Point& pt2)
{
    return DrawLine(pen, (REAL)pt1.X, (REAL)pt1.Y, (REAL)pt2.X, (REAL)pt2.Y);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count)
{
    // Two points are the least that make a line, so a count of 0 or 1 is an error here rather than
    // an empty drawing.
    if (!points || count < 2) return SetStatus(InvalidParameter);
    GraphicsPath p;
    p.AddLines(points, count);
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count)
{
    // The check is repeated before the conversion, because ToF reads the array and the count
    // before the PointF overload gets to test them.
    if (!points || count < 2) return SetStatus(InvalidParameter);
    std::vector<PointF> f = ToF(points, count);
    return DrawLines(pen, f.data(), count);
}

Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                         REAL sweepAngle)
{
    GraphicsPath p;
    // The path is asked to judge the arc first, so arguments that AddArc rejects give its status
    // even when the pen is null as well. DrawPie and the curve methods keep the same order.
    Status s = p.AddArc(x, y, width, height, startAngle, sweepAngle);
    if (s != Ok) return SetStatus(s);
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return DrawArc(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status Graphics::DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                         REAL sweepAngle)
{
    return DrawArc(pen, (REAL)x, (REAL)y, (REAL)width, (REAL)height, startAngle, sweepAngle);
}

Status Graphics::DrawArc(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    return DrawArc(pen, ToF(rect), startAngle, sweepAngle);
}

Status Graphics::DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                            REAL y4)
{
    GraphicsPath p;
    p.AddBezier(x1, y1, x2, y2, x3, y3, x4, y4);
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& pt1, const PointF& pt2, const PointF& pt3,
                            const PointF& pt4)
{
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status Graphics::DrawBezier(const Pen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4)
{
    return DrawBezier(pen, (REAL)x1, (REAL)y1, (REAL)x2, (REAL)y2, (REAL)x3, (REAL)y3, (REAL)x4, (REAL)y4);
}

Status Graphics::DrawBezier(const Pen* pen, const Point& pt1, const Point& pt2, const Point& pt3,
                            const Point& pt4)
{
    return DrawBezier(pen, (REAL)pt1.X, (REAL)pt1.Y, (REAL)pt2.X, (REAL)pt2.Y, (REAL)pt3.X, (REAL)pt3.Y,
                      (REAL)pt4.X, (REAL)pt4.Y);
}

Status Graphics::DrawBeziers(const Pen* pen, const PointF* points, INT count)
{
    GraphicsPath p;
    // No check of pointer or count is made here; AddBeziers decides whether the points form a
    // valid chain, and its status is what the caller gets.
    Status s = p.AddBeziers(points, count);
    if (s != Ok) return SetStatus(s);
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawBeziers(const Pen* pen, const Point* points, INT count)
{
    if (!points) return SetStatus(InvalidParameter);
    std::vector<PointF> f = ToF(points, count);
    return DrawBeziers(pen, f.data(), count);
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect)
{
    return DrawRectangle(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    // Only a negative size ends the call early. A width or height of zero goes on, so the outline
    // then collapses to a line that the pen still draws.
    if (width < 0 || height < 0) return Ok;
    GraphicsPath p;
    // The corners run round from the top left. For x 10, y 20, width 30 and height 40 they are
    // (10,20), (40,20), (40,60) and (10,60).
    PointF pts[4] = {PointF(x, y), PointF(x + width, y), PointF(x + width, y + height),
                     PointF(x, y + height)};
    p.AddLines(pts, 4);
    // Closing the figure supplies the fourth side and makes the first corner a join like the other
    // three; repeating the first point instead would leave two line ends there.
    p.CloseFigure();
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawRectangle(const Pen* pen, const Rect& rect)
{
    return DrawRectangle(pen, ToF(rect));
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height)
{
    return DrawRectangle(pen, (REAL)x, (REAL)y, (REAL)width, (REAL)height);
}

// The rectangles are gathered into one path and stroked by a single DrawShape call, so there is
// one draw and one status for the whole array.
Status Graphics::DrawRectangles(const Pen* pen, const RectF* rects, INT count)
{
    if (!rects || count <= 0) return SetStatus(InvalidParameter);
    GraphicsPath p;
    for (INT i = 0; i < count; ++i)
    {
        const RectF& r = rects[i];
        PointF pts[4] = {PointF(r.X, r.Y), PointF(r.X + r.Width, r.Y), PointF(r.X + r.Width, r.Y + r.Height),
                         PointF(r.X, r.Y + r.Height)};
        // Each rectangle must be a figure of its own. If a figure were still open, AddLines would
        // carry on from its last point and a stray line would link one rectangle to the next.
        p.StartFigure();
        p.AddLines(pts, 4);
        p.CloseFigure();
    }
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawRectangles(const Pen* pen, const Rect* rects, INT count)
{
    // The array is read in the loop below, so pointer and count have to be tested before it and
    // not left to the RectF overload.
    if (!rects || count <= 0) return SetStatus(InvalidParameter);
    std::vector<RectF> f;
    for (INT i = 0; i < count; ++i)
        f.push_back(ToF(rects[i]));
    return DrawRectangles(pen, f.data(), count);
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& rect)
{
    return DrawEllipse(pen, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    GraphicsPath p;
    p.AddEllipse(x, y, width, height);
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawEllipse(const Pen* pen, const Rect& rect)
{
    return DrawEllipse(pen, ToF(rect));
}

Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height)
{
    return DrawEllipse(pen, (REAL)x, (REAL)y, (REAL)width, (REAL)height);
}

Status Graphics::DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return DrawPie(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status Graphics::DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                         REAL sweepAngle)
{
    GraphicsPath p;
    Status s = p.AddPie(x, y, width, height, startAngle, sweepAngle);
    if (s != Ok) return SetStatus(s);
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawPie(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    return DrawPie(pen, ToF(rect), startAngle, sweepAngle);
}

Status Graphics::DrawPie(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                         REAL sweepAngle)
{
    return DrawPie(pen, (REAL)x, (REAL)y, (REAL)width, (REAL)height, startAngle, sweepAngle);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count)
{
    // Two points are accepted: the closed figure is then a line out and back. FillPolygon needs
    // three before it draws, since fewer enclose no area.
    if (!points || count < 2) return SetStatus(InvalidParameter);
    GraphicsPath p;
    p.AddLines(points, count);
    p.CloseFigure();
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count)
{
    if (!points || count < 2) return SetStatus(InvalidParameter);
    std::vector<PointF> f = ToF(points, count);
    return DrawPolygon(pen, f.data(), count);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    // The pointer is tested here because DrawShape takes the path by reference, and a null must
    // not be dereferenced to make one. The pen stays a pointer and is tested there.
    if (!path) return SetStatus(InvalidParameter);
    return SetStatus(DrawShape(*this, pen, *path));
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count)
{
    // A tension of 0.5 is the default of the curve overloads that take none; at 0 the curve would
    // become straight lines between the points.
    return DrawCurve(pen, points, count, 0.5f);
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension)
{
    GraphicsPath p;
    Status s = p.AddCurve(points, count, tension);
    if (s != Ok) return SetStatus(s);
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawCurve(const Pen* pen, const PointF* points, INT count, INT offset, INT numberOfSegments,
                           REAL tension)
{
    GraphicsPath p;
    // The whole array goes to AddCurve together with offset and numberOfSegments. The part to draw
    // is not cut out beforehand, because the points next to it also shape its ends.
    Status s = p.AddCurve(points, count, offset, numberOfSegments, tension);
    if (s != Ok) return SetStatus(s);
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawCurve(const Pen* pen, const Point* points, INT count)
{
    std::vector<PointF> f = ToF(points, count);
    // A null array is passed on as null, not as the vector's data, so that AddCurve is given the
    // caller's null and decides on the status. The other curve overloads that take Point do the
    // same.
    return DrawCurve(pen, points ? f.data() : nullptr, count, 0.5f);
}

Status Graphics::DrawCurve(const Pen* pen, const Point* points, INT count, REAL tension)
{
    std::vector<PointF> f = ToF(points, count);
    return DrawCurve(pen, points ? f.data() : nullptr, count, tension);
}

Status Graphics::DrawCurve(const Pen* pen, const Point* points, INT count, INT offset, INT numberOfSegments,
                           REAL tension)
{
    std::vector<PointF> f = ToF(points, count);
    return DrawCurve(pen, points ? f.data() : nullptr, count, offset, numberOfSegments, tension);
}

Status Graphics::DrawClosedCurve(const Pen* pen, const PointF* points, INT count)
{
    return DrawClosedCurve(pen, points, count, 0.5f);
}

Status Graphics::DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension)
{
    GraphicsPath p;
    // AddClosedCurve joins the last point back to the first by a curve, so no CloseFigure call is
    // needed here, unlike in DrawPolygon.
    Status s = p.AddClosedCurve(points, count, tension);
    if (s != Ok) return SetStatus(s);
    return SetStatus(DrawShape(*this, pen, p));
}

Status Graphics::DrawClosedCurve(const Pen* pen, const Point* points, INT count)
{
    std::vector<PointF> f = ToF(points, count);
    return DrawClosedCurve(pen, points ? f.data() : nullptr, count, 0.5f);
}

Status Graphics::DrawClosedCurve(const Pen* pen, const Point* points, INT count, REAL tension)
{
    std::vector<PointF> f = ToF(points, count);
    return DrawClosedCurve(pen, points ? f.data() : nullptr, count, tension);
}

// ---------------------------------------------------------------- fills

Status Graphics::Clear(const Color& color)
{
    // The colour is packed as alpha, red, green, blue from the top byte down, and cairo wants each
    // as a fraction, not multiplied by alpha. 0x80FF0000 gives red 255/255 = 1.0, green and blue
    // 0, and alpha 128/255, about 0.5.
    ARGB c = color.GetValue();
    return SetStatus(RunDraw(*this,
                             [&](cairo_t* cr)
                             {
                                 cairo_identity_matrix(cr);
                                 // SOURCE replaces the pixels, alpha included. With the usual OVER
                                 // a half-transparent colour would be blended with the old
                                 // contents, and a fully transparent one would change nothing.
                                 cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                                 cairo_set_source_rgba(cr, ((c >> 16) & 0xff) / 255.0,
                                                       ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0,
                                                       (c >> 24) / 255.0);
                                 cairo_paint(cr);
                                 return Ok;
                             },
                             nullptr, (c >> 24) == 0xFF));
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect)
{
    return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    // A rectangle without area is a success that draws nothing, but a null brush is still
    // reported. Negative sizes are treated like zero and not turned round.
    if (width <= 0 || height <= 0) return brush ? Ok : SetStatus(InvalidParameter);
    GraphicsPath p;
    p.AddRectangle(RectF(x, y, width, height));
    return SetStatus(FillShape(*this, brush, p));
}

Status Graphics::FillRectangle(const Brush* brush, const Rect& rect)
{
    return FillRectangle(brush, ToF(rect));
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height)
{
    return FillRectangle(brush, (REAL)x, (REAL)y, (REAL)width, (REAL)height);
}

Status Graphics::FillRectangles(const Brush* brush, const RectF* rects, INT count)
{
    if (!rects || count <= 0) return SetStatus(InvalidParameter);
    // Winding mode keeps overlaps filled. With (0,0,10,10) and (5,5,10,10) the square from (5,5)
    // to (10,10) is covered twice, and the alternate rule would leave it as a hole.
    GraphicsPath p(FillModeWinding);
    for (INT i = 0; i < count; ++i)
        if (rects[i].Width > 0 && rects[i].Height > 0) p.AddRectangle(rects[i]);
    return SetStatus(FillShape(*this, brush, p));
}

Status Graphics::FillRectangles(const Brush* brush, const Rect* rects, INT count)
{
    if (!rects || count <= 0) return SetStatus(InvalidParameter);
    std::vector<RectF> f;
    for (INT i = 0; i < count; ++i)
        f.push_back(ToF(rects[i]));
    return FillRectangles(brush, f.data(), count);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count)
{
    // Alternate is the mode when the caller names none: areas enclosed an even number of times
    // stay empty, such as the middle of a five-pointed star drawn in one stroke.
    return FillPolygon(brush, points, count, FillModeAlternate);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode)
{
    if (!points || count <= 0) return SetStatus(InvalidParameter);
    // One or two points are valid input that encloses nothing, so the call succeeds without
    // drawing; only a count of zero or less is an error.
    if (count < 3) return Ok;
    GraphicsPath p(fillMode);
    p.AddPolygon(points, count);
    return SetStatus(FillShape(*this, brush, p));
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count)
{
    return FillPolygon(brush, points, count, FillModeAlternate);
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode)
{
    if (!points || count <= 0) return SetStatus(InvalidParameter);
    std::vector<PointF> f = ToF(points, count);
    return FillPolygon(brush, f.data(), count, fillMode);
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& rect)
{
    return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    GraphicsPath p;
    p.AddEllipse(x, y, width, height);
    return SetStatus(FillShape(*this, brush, p));
}

Status Graphics::FillEllipse(const Brush* brush, const Rect& rect)
{
    return FillEllipse(brush, ToF(rect));
}

Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height)
{
    return FillEllipse(brush, (REAL)x, (REAL)y, (REAL)width, (REAL)height);
}

Status Graphics::FillPie(const Brush* brush, const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return FillPie(brush, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status Graphics::FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                         REAL sweepAngle)
{
    GraphicsPath p;
    // The pie's outline, arc and two radii, is built by AddPie as for DrawPie; only the last step
    // differs, filling instead of stroking.
    Status s = p.AddPie(x, y, width, height, startAngle, sweepAngle);
    if (s != Ok) return SetStatus(s);
    return SetStatus(FillShape(*this, brush, p));
}

Status Graphics::FillPie(const Brush* brush, const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    return FillPie(brush, ToF(rect), startAngle, sweepAngle);
}

Status Graphics::FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle,
                         REAL sweepAngle)
{
    return FillPie(brush, (REAL)x, (REAL)y, (REAL)width, (REAL)height, startAngle, sweepAngle);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    if (!path) return SetStatus(InvalidParameter);
    // The caller's path is used directly, without a copy, and brings its own fill mode, which
    // FillShape reads.
    return SetStatus(FillShape(*this, brush, *path));
}

Status Graphics::FillClosedCurve(const Brush* brush, const PointF* points, INT count)
{
    return FillClosedCurve(brush, points, count, FillModeAlternate, 0.5f);
}

Status Graphics::FillClosedCurve(const Brush* brush, const PointF* points, INT count, FillMode fillMode,
                                 REAL tension)
{
    // The mode has to be given to the path before the curve is added and filled, since FillShape
    // takes no mode of its own. A curve that crosses itself looks different under the two modes.
    GraphicsPath p(fillMode);
    Status s = p.AddClosedCurve(points, count, tension);
    if (s != Ok) return SetStatus(s);
    return SetStatus(FillShape(*this, brush, p));
}

Status Graphics::FillClosedCurve(const Brush* brush, const Point* points, INT count)
{
    std::vector<PointF> f = ToF(points, count);
    return FillClosedCurve(brush, points ? f.data() : nullptr, count, FillModeAlternate, 0.5f);
}

Status Graphics::FillClosedCurve(const Brush* brush, const Point* points, INT count, FillMode fillMode,
                                 REAL tension)
{
    std::vector<PointF> f = ToF(points, count);
    return FillClosedCurve(brush, points ? f.data() : nullptr, count, fillMode, tension);
}

namespace detail
{
namespace
{
// Path-gradient region fills lately made: the brush's colours already through the region's
// coverage, ready to lay over the surface. A view fills the same paper shadow at every paint,
// and the coverage mask and the masked composite were most of its cost. The key holds
// everything the layer depends on (the region, the transform, the brush and the surface's size).
SurfaceMemo g_shadedRegions(16);
// Larger layers are not kept: the memory would outweigh what a repeat saves.
const long kShadedRegionPixels = 1L << 18;

// Writes the region tree into the key as raw bytes, parent before children. Two regions share a
// layer only if their trees are built alike; the same area made by other steps gives another key,
// which costs a new layer but never a wrong one. Anything added to RegionNode that changes the
// area must be added here too.
void AppendShadedRegionKey(const RegionNode& node, std::string& key)
{
    auto add = [&key](const void* data, size_t size) { key.append(static_cast<const char*>(data), size); };
    const int head[3] = {(int)node.kind, (int)node.op, node.isRect ? 1 : 0};
    // A node that is neither a path nor a combination adds just these three numbers, so its kind
    // alone has to describe it.
    add(head, sizeof head);
    if (node.kind == RegionNode::Path)
    {
        const REAL rect[4] = {node.rect.X, node.rect.Y, node.rect.Width, node.rect.Height};
        add(rect, sizeof rect);
        if (node.path)
        {
            const std::vector<PointF>& pts = node.path->Points();
            const std::vector<BYTE>& types = node.path->Types();
            // The lengths go before the data so that the bytes of one array cannot be read as the
            // start of the next, which could make two different paths give equal keys.
            const size_t counts[2] = {pts.size(), types.size()};
            // The fill mode belongs in the key because the same points can cover different areas:
            // a doubly enclosed part is a hole in alternate mode and may be solid in winding mode.
            const int fill = (int)node.path->GetFillMode();
            add(counts, sizeof counts);
            add(&fill, sizeof fill);
            if (!pts.empty()) add(pts.data(), pts.size() * sizeof pts[0]);
            if (!types.empty()) add(types.data(), types.size());
        }
    }
    else if (node.kind == RegionNode::Combine)
    {
        // Records which children follow: 1 for a alone, 2 for b alone, 3 for both. Without it a
        // node with only a and one with only b could write the same bytes.
        const char sides = (char)((node.a ? 1 : 0) | (node.b ? 2 : 0));
        add(&sides, 1);
        if (node.a) AppendShadedRegionKey(*node.a, key);
        if (node.b) AppendShadedRegionKey(*node.b, key);
    }
}

// The path gradient's colours through the coverage mask, on a layer the size of the mask: what
// the masked composite lays over the surface, so that laying the layer gives the same pixels.
cairo_surface_t* MakeShadedRegion(const PathGradientBrush& brush, const cairo_matrix_t& brushToDevice,
                                  cairo_surface_t* mask, int mx, int my, int mw, int mh)
{
    // The mask goes along with its own origin, here the same as that of the colours, so both
    // surfaces and the layer match pixel for pixel and can be combined at offset 0,0 below.
    cairo_surface_t* colours = PathGradientSurface(brush, brushToDevice, mx, my, mw, mh, mask, mx, my);
    if (!colours) return nullptr;
    cairo_surface_t* layer = NewSurface(mw, mh);
    // A layer that could not be made properly is still returned, so the caller must check its
    // status as well as for null, and owns it in either case.
    if (layer && cairo_surface_status(layer) == CAIRO_STATUS_SUCCESS)
    {
        cairo_t* t = cairo_create(layer);
        cairo_set_source_surface(t, colours, 0, 0);
        // Each colour is multiplied by the mask's coverage: where the mask is half covered, the
        // layer gets the colour at half strength, and where it is empty the layer stays as
        // NewSurface made it.
        cairo_mask_surface(t, mask, 0, 0);
        cairo_destroy(t);
        cairo_surface_flush(layer);
    }
    cairo_surface_destroy(colours);
    return layer;
}
} // namespace
} // namespace detail

Status Graphics::FillRegion(const Brush* brush, const Region* region)
{
    if (!brush || !region) return SetStatus(InvalidParameter);
    const GraphicsData& d = *data_;
    // Only the region's box can change: the device context need not look at the rest.
    RECT changed{0, 0, 0, 0};
    // RunDraw is given the address of changed before the callback has filled it in, so the
    // rectangle has meaning only once the callback has run. If the callback returns early because
    // nothing is visible, it stays empty.
    return SetStatus(RunDraw(*this,
                             [&](cairo_t* cr)
                             {
                                 // The region in device pixels becomes a mask over the brush, made
                                 // only over the part of the surface the region can reach. It is
                                 // worked out from the whole-pixel part of the transform's
                                 // translation, so that a region moved by whole pixels (a scrolled
                                 // view, a paint into a band) gives the same mask and layer.
                                 cairo_matrix_t toAnchor = d.WorldToDevice();
                                 int ax = 0, ay = 0;
                                 // From here on, coordinates are relative to an anchor: a device
                                 // pixel is the anchor coordinate plus (ax, ay). The offset is
                                 // taken off when the surface's edges are compared with the box,
                                 // and added back in changed and at each drawing call.
                                 SplitWholePixels(&toAnchor, &ax, &ay);
                                 RegionData dev;
                                 dev.root = RegionData::Transformed(region->Data().root, toAnchor);
                                 int w = 0, h = 0;
                                 d.SurfaceSize(&w, &h);
                                 const RectF box = dev.LooseBox();
                                 // The box is widened to whole pixels so that partly covered edges
                                 // are kept: from 10.3 with a width of 20.5 it becomes 10 to 31.
                                 // The sums stay in double because a very large region would not
                                 // fit an int before it is cut to the surface.
                                 const double fx0 = std::floor((double)box.X), fy0 = std::floor((double)box.Y);
                                 const double fx1 = std::ceil((double)box.X + box.Width);
                                 const double fy1 = std::ceil((double)box.Y + box.Height);
                                 // Cuts the box to the surface, whose left edge lies at -ax in
                                 // anchor coordinates. With ax = -15, a surface 100 wide and a box
                                 // from 10 to 31, bx0 is 15 and bx1 is 31, so mx is 15, mw is 16,
                                 // and changed runs from 0 to 16.
                                 const double bx0 = std::max(-(double)ax, fx0), by0 = std::max(-(double)ay, fy0);
                                 const double bx1 = std::min((double)w - ax, fx1), by1 = std::min((double)h - ay, fy1);
                                 if (bx1 <= bx0 || by1 <= by0) return Ok;
                                 const int mx = (int)bx0, my = (int)by0, mw = (int)(bx1 - bx0), mh = (int)(by1 - by0);
                                 changed = RECT{ax + mx, ay + my, ax + mx + mw, ay + my + mh};
                                 // A path gradient laid over the surface is kept as its finished layer,
                                 // over the whole region when it is small enough: scrolled, the same
                                 // layer then serves whatever part of it is on the surface.
                                 int lx = mx, ly = my, lw = mw, lh = mh;
                                 // The limit is 262144 pixels: a box of 600 by 400 is taken whole,
                                 // one of 600 by 500 is cut to its visible part. The test is made
                                 // in double before the casts to int below, which are in range
                                 // only for a box that passes it.
                                 if ((fx1 - fx0) * (fy1 - fy0) <= (double)kShadedRegionPixels)
                                 {
                                     lx = (int)fx0;
                                     ly = (int)fy0;
                                     lw = (int)(fx1 - fx0);
                                     lh = (int)(fy1 - fy0);
                                 }
                                 const cairo_format_t target = cairo_image_surface_get_format(cairo_get_target(cr));
                                 // The layer already holds colour times coverage, which equals the
                                 // direct masked fill only under OVER; another operator has to go
                                 // through the mask itself. A big region whose visible part is
                                 // small can still be kept, as lw and lh are then that part.
                                 const bool keep = brush->GetType() == BrushTypePathGradient &&
                                                   cairo_get_operator(cr) == CAIRO_OPERATOR_OVER &&
                                                   (target == CAIRO_FORMAT_ARGB32 || target == CAIRO_FORMAT_RGB24) &&
                                                   (long)lw * lh <= kShadedRegionPixels;
                                 std::string key;
                                 // Filled in and read only when keep is true.
                                 cairo_matrix_t brushToAnchor;
                                 if (keep)
                                 {
                                     const PathGradientBrush& pg = static_cast<const PathGradientBrush&>(*brush);
                                     // The brush's own transform is applied first and the anchor
                                     // transform after it, so the gradient moves with the region
                                     // and whole-pixel scrolling leaves this matrix, and with it
                                     // the key, unchanged.
                                     brushToAnchor = Then(ToCairo(pg.TransformRef()), toAnchor);
                                     // The area is part of the key because a layer cut to the
                                     // surface shows only one part of the region; another part
                                     // must not be served from it.
                                     const int area[4] = {lx, ly, lw, lh};
                                     key.append(reinterpret_cast<const char*>(area), sizeof area);
                                     key.append(reinterpret_cast<const char*>(&toAnchor), sizeof toAnchor);
                                     key.append(reinterpret_cast<const char*>(&brushToAnchor), sizeof brushToAnchor);
                                     PathGradientBrush::Sampler::AppendKey(pg, key);
                                     // The region goes in untransformed. Together with toAnchor
                                     // above it fixes the mask, and a repeat can then be found
                                     // without rendering one.
                                     AppendShadedRegionKey(*region->Data().root, key);
                                 }
                                 cairo_surface_t* layer = keep ? g_shadedRegions.Find(key) : nullptr;
                                 if (keep && !layer)
                                 {
                                     // This mask covers the layer's area, which may reach beyond
                                     // the surface, unlike the mask of the plain fill further
                                     // down, which covers only the visible part.
                                     cairo_surface_t* mask = dev.RenderMask(lx, ly, lw, lh);
                                     if (!mask) return OutOfMemory;
                                     layer = MakeShadedRegion(static_cast<const PathGradientBrush&>(*brush), brushToAnchor,
                                                              mask, lx, ly, lw, lh);
                                     cairo_surface_destroy(mask);
                                     if (layer && cairo_surface_status(layer) == CAIRO_STATUS_SUCCESS)
                                         g_shadedRegions.Keep(std::move(key), layer);
                                     else if (layer)
                                     {
                                         // Left to the plain fill below.
                                         cairo_surface_destroy(layer);
                                         layer = nullptr;
                                     }
                                 }
                                 if (layer)
                                 {
                                     // The layer is placed in device pixels, so the transform is
                                     // set aside, and the save keeps this and the clip from
                                     // reaching whatever is drawn next with the context.
                                     cairo_save(cr);
                                     cairo_identity_matrix(cr);
                                     cairo_new_path(cr);
                                     // Only the visible part is painted, though the layer may be
                                     // larger. In the example above the layer starts at lx = 10,
                                     // so it is placed at -15 + 10 = -5, and the clip from 0 to 16
                                     // shows its pixels 5 to 20.
                                     cairo_rectangle(cr, ax + mx, ay + my, mw, mh);
                                     cairo_clip(cr);
                                     cairo_set_source_surface(cr, layer, ax + lx, ay + ly);
                                     // Laid on whole pixels as it was made: no filtering to ask for,
                                     // and the compositor then copies rows instead of sampling them.
                                     cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                                     cairo_paint(cr);
                                     cairo_restore(cr);
                                     // One reference is released here whether the layer was found
                                     // or just made. This relies on Find handing out a reference
                                     // of its own and on Keep holding one apart from the maker's.
                                     cairo_surface_destroy(layer);
                                     return Ok;
                                 }
                                 // The plain way, for other brushes, operators and formats, for
                                 // large areas, and when no layer could be made. The brush is laid
                                 // through a mask of the visible part and nothing is kept.
                                 cairo_surface_t* mask = dev.RenderMask(mx, my, mw, mh);
                                 if (!mask) return OutOfMemory;
                                 const Status s = MaskWithBrush(cr, *this, *brush, mask, ax + mx, ay + my);
                                 cairo_surface_destroy(mask);
                                 return s;
                             },
                             &changed));
}

// ---------------------------------------------------------------- images

namespace detail
{
namespace
{

// Draws the source rectangle (pixels) of the image onto the parallelogram (top-left, top-right,
// bottom-left) in world coordinates.
Status DrawImageOnto(Graphics& g, Image* image, const PointF* dst, RectF src, Unit srcUnit,
                     const ImageAttributes* attributes)
{
    if (!image || !dst) return InvalidParameter;
    ImageData& d = image->Data();
    if (d.status != Ok) return d.status;
    // Metafiles leave before the unit conversion and the pixel steps below, since they are played
    // back and have no pixel surface; src is passed on as the caller gave it.
    if (d.type == ImageTypeMetafile) return DrawMetafileOnto(g, image, dst, src, attributes);
    if (d.type != ImageTypeBitmap) return InvalidParameter;
    if (d.locked) return WrongState;
    // World and display units count as pixels here. Other units are converted with the picture's
    // resolution, not the target's: with a factor of 96, a source width of 2 becomes 192 pixels.
    if (srcUnit != UnitPixel && srcUnit != UnitWorld && srcUnit != UnitDisplay)
    {
        double fx = UnitToPixels(srcUnit, d.dpiX), fy = UnitToPixels(srcUnit, d.dpiY);
        src = RectF((REAL)(src.X * fx), (REAL)(src.Y * fy), (REAL)(src.Width * fx), (REAL)(src.Height * fy));
    }
    // Both sizes are divisors just below. Negative ones are let through and mirror the picture.
    if (src.Width == 0 || src.Height == 0) return InvalidParameter;
    // Source rectangle to world: the parallelogram's axes.
    cairo_matrix_t s2w;
    // Each axis is the world step for one source pixel. A source of (10,20,100,50) onto (0,0),
    // (200,0), (0,100) gives ax = 2, by = 2, ay = bx = 0 and an offset of (-20,-40), so that
    // (10,20) lands on (0,0) and (110,70) on (200,100).
    double ax = (dst[1].X - dst[0].X) / src.Width, ay = (dst[1].Y - dst[0].Y) / src.Width;
    double bx = (dst[2].X - dst[0].X) / src.Height, by = (dst[2].Y - dst[0].Y) / src.Height;
    cairo_matrix_init(&s2w, ax, ay, bx, by, dst[0].X - src.X * ax - src.Y * bx,
                      dst[0].Y - src.X * ay - src.Y * by);
    // A parallelogram squeezed to a line or a point covers nothing, which counts as success. It
    // must stop here, because cairo puts a context into an error state when given a matrix that
    // cannot be inverted.
    if (!Invertible(s2w)) return Ok;

    std::unique_ptr<Bitmap> adjusted;
    if (attributes && !attributes->IsIdentity())
    {
        // Adjusted pictures are drawn from an adjusted copy of the source rectangle.
        Bitmap* copy = CopyImageRegion(*image, &src, attributes);
        if (!copy) return OutOfMemory;
        // The copy is owned outside the callback because its surface is used inside RunDraw; it is
        // freed when this function returns.
        adjusted.reset(copy);
        // The copy's pixel (0,0) stands for the source's (src.X, src.Y), so that shift is applied
        // before s2w. In the example, (0,0) goes to (10,20) and then to (0,0) in the world, as
        // before.
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, src.X, src.Y);
        s2w = Then(shift, s2w);
        src = RectF(0, 0, src.Width, src.Height);
    }
    ImageData& pic = adjusted ? adjusted->Data() : d;
    cairo_surface_t* surface = pic.Source();
    if (!surface) return InvalidParameter;
    const GraphicsData& gd = g.Data();
    return RunDraw(g,
                   [&](cairo_t* cr)
                   {
                       cairo_pattern_t* p = cairo_pattern_create_for_surface(surface);
                       // Filters read pixels just outside the picture. Repeating the edge pixels
                       // keeps the border solid; without it they would be mixed with transparent
                       // and the edges would fade.
                       cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
                       cairo_filter_t filter = CAIRO_FILTER_GOOD;
                       switch (gd.st.interpolation)
                       {
                       case InterpolationModeNearestNeighbor:
                           filter = CAIRO_FILTER_NEAREST;
                           break;
                       case InterpolationModeHighQualityBicubic:
                       case InterpolationModeHighQualityBilinear:
                           filter = CAIRO_FILTER_BEST;
                           break;
                       case InterpolationModeBilinear:
                           filter = CAIRO_FILTER_BILINEAR;
                           break;
                       default:
                           break;
                       }
                       cairo_pattern_set_filter(p, filter);
                       // Pattern space is the picture's pixels; it is locked to device space (no pixel
                       // offset).
                       cairo_matrix_t toDevice = Then(s2w, gd.WorldToDevice());
                       // A cairo pattern matrix maps from the drawing space to the pattern, the
                       // opposite of toDevice, so the inverse is what has to be set.
                       cairo_matrix_invert(&toDevice);
                       cairo_pattern_set_matrix(p, &toDevice);
                       cairo_matrix_t saved;
                       cairo_get_matrix(cr, &saved);
                       // cairo ties a source to the transform in force when it is set. Under the
                       // identity the pattern matrix is read in device pixels, and the
                       // cairo_transform below then moves only the rectangle and not the picture a
                       // second time.
                       cairo_identity_matrix(cr);
                       cairo_set_source(cr, p);
                       cairo_set_matrix(cr, &saved);
                       // The context took its own reference in cairo_set_source, so the pattern
                       // remains in use after this one is dropped.
                       cairo_pattern_destroy(p);
                       cairo_transform(cr, &s2w);
                       cairo_new_path(cr);
                       // With s2w in the transform the rectangle is given in picture pixels, and
                       // it comes out as the parallelogram, rotated or skewed as needed.
                       cairo_rectangle(cr, src.X, src.Y, src.Width, src.Height);
                       cairo_fill(cr);
                       return Ok;
                   });
}

// The picture's size in world units when drawn without a size (its physical size).
SizeF NaturalSize(const Graphics& g, Image* image)
{
    ImageData& d = image->Data();
    const GraphicsData& gd = g.Data();
    // World units are found by dividing the page unit and scale out of device pixels. The world
    // transform is not divided out, so it still enlarges or turns the picture.
    double fx = UnitToPixels(gd.st.pageUnit, gd.dpiX) * gd.st.pageScale;
    double fy = UnitToPixels(gd.st.pageUnit, gd.dpiY) * gd.st.pageScale;
    // A picture 300 pixels wide at 150 dpi covers 300 * 96 / 150 = 192 pixels on a 96 dpi target;
    // with fx = 2 that is 96 units. A picture without a positive resolution is taken as 96 dpi,
    // which also avoids dividing by zero.
    double w = d.width * gd.dpiX / (d.dpiX > 0 ? d.dpiX : 96.0) / fx;
    double h = d.height * gd.dpiY / (d.dpiY > 0 ? d.dpiY : 96.0) / fy;
    return SizeF((REAL)w, (REAL)h);
}

} // namespace
} // namespace detail

Status Graphics::DrawImage(Image* image, const PointF& point)
{
    return DrawImage(image, point.X, point.Y);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y)
{
    // This test cannot be left to DrawImageOnto, because NaturalSize dereferences the image first.
    if (!image) return SetStatus(InvalidParameter);
    SizeF s = NaturalSize(*this, image);
    return DrawImage(image, x, y, s.Width, s.Height);
}

Status Graphics::DrawImage(Image* image, const RectF& rect)
{
    return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height)
{
    if (!image) return SetStatus(InvalidParameter);
    RectF src;
    Unit unit;
    image->GetBounds(&src, &unit);
    // Three corners are enough, as the fourth follows from them. A negative width or height puts
    // the second or third point on the other side and so mirrors the picture.
    PointF dst[3] = {PointF(x, y), PointF(x + width, y), PointF(x, y + height)};
    return SetStatus(DrawImageOnto(*this, image, dst, src, UnitPixel, nullptr));
}

Status Graphics::DrawImage(Image* image, const Point& point)
{
    return DrawImage(image, (REAL)point.X, (REAL)point.Y);
}

Status Graphics::DrawImage(Image* image, INT x, INT y)
{
    return DrawImage(image, (REAL)x, (REAL)y);
}

Status Graphics::DrawImage(Image* image, const Rect& rect)
{
    return DrawImage(image, (REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height)
{
    return DrawImage(image, (REAL)x, (REAL)y, (REAL)width, (REAL)height);
}

Status Graphics::DrawImage(Image* image, const PointF* destPoints, INT count)
{
    // DrawImageOnto takes no count and reads the corners by index, so too short an array has to be
    // refused here. For bitmaps only the first three points are used, and a fourth changes
    // nothing.
    if (!image || !destPoints || (count != 3 && count != 4)) return SetStatus(InvalidParameter);
    RectF src;
    Unit unit;
    image->GetBounds(&src, &unit);
    return SetStatus(DrawImageOnto(*this, image, destPoints, src, UnitPixel, nullptr));
}

Status Graphics::DrawImage(Image* image, const Point* destPoints, INT count)
{
    if (!destPoints || (count != 3 && count != 4)) return SetStatus(InvalidParameter);
    std::vector<PointF> f = ToF(destPoints, count);
    return DrawImage(image, f.data(), count);
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                           Unit srcUnit)
{
    if (!image) return SetStatus(InvalidParameter);
    // The part keeps its physical size.
    SizeF full = NaturalSize(*this, image);
    ImageData& d = image->Data();
    // The part gets its share of the natural size: for a picture 300 pixels wide that measures 192
    // units, a source width of 150 pixels gives 96. A picture of zero width takes srcwidth as it
    // is, to avoid dividing by zero.
    REAL w = d.width ? full.Width * srcwidth / d.width : srcwidth;
    REAL h = d.height ? full.Height * srcheight / d.height : srcheight;
    PointF dst[3] = {PointF(x, y), PointF(x + w, y), PointF(x, y + h)};
    return SetStatus(
        DrawImageOnto(*this, image, dst, RectF(srcx, srcy, srcwidth, srcheight), srcUnit, nullptr));
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                           Unit srcUnit)
{
    return DrawImage(image, (REAL)x, (REAL)y, (REAL)srcx, (REAL)srcy, (REAL)srcwidth, (REAL)srcheight,
                     srcUnit);
}

Status Graphics::DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth,
                           REAL srcheight, Unit srcUnit, const ImageAttributes* imageAttributes,
                           DrawImageAbort, VOID*)
{
    // The source is stretched to fill the rectangle, whatever its own proportions. The image is
    // not tested here, since nothing is read from it before DrawImageOnto checks it.
    PointF dst[3] = {PointF(destRect.X, destRect.Y), PointF(destRect.X + destRect.Width, destRect.Y),
                     PointF(destRect.X, destRect.Y + destRect.Height)};
    return SetStatus(
        DrawImageOnto(*this, image, dst, RectF(srcx, srcy, srcwidth, srcheight), srcUnit, imageAttributes));
}

Status Graphics::DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth,
                           INT srcheight, Unit srcUnit, const ImageAttributes* imageAttributes,
                           DrawImageAbort callback, VOID* callbackData)
{
    return DrawImage(image, ToF(destRect), (REAL)srcx, (REAL)srcy, (REAL)srcwidth, (REAL)srcheight, srcUnit,
                     imageAttributes, callback, callbackData);
}

Status Graphics::DrawImage(Image* image, const PointF* destPoints, INT count, REAL srcx, REAL srcy,
                           REAL srcwidth, REAL srcheight, Unit srcUnit,
                           const ImageAttributes* imageAttributes, DrawImageAbort, VOID*)
{
    if (!destPoints || (count != 3 && count != 4)) return SetStatus(InvalidParameter);
    return SetStatus(DrawImageOnto(*this, image, destPoints, RectF(srcx, srcy, srcwidth, srcheight), srcUnit,
                                   imageAttributes));
}

Status Graphics::DrawImage(Image* image, const Point* destPoints, INT count, INT srcx, INT srcy, INT srcwidth,
                           INT srcheight, Unit srcUnit, const ImageAttributes* imageAttributes,
                           DrawImageAbort callback, VOID* callbackData)
{
    // Tested before ToF reads the points; the image is left to the checks behind the PointF
    // overload.
    if (!destPoints || (count != 3 && count != 4)) return SetStatus(InvalidParameter);
    std::vector<PointF> f = ToF(destPoints, count);
    return DrawImage(image, f.data(), count, (REAL)srcx, (REAL)srcy, (REAL)srcwidth, (REAL)srcheight, srcUnit,
                     imageAttributes, callback, callbackData);
}

} // namespace Gdiplus
