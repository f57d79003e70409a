// Geometries: rectangles, ellipses and path geometries written through a sink, as cairo paths.
#include "platform/d2d/src/d2d_internal.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace d2d_impl
{

namespace
{
// A flattened figure in device space.
struct FlatFigure
{
    std::vector<D2D1_POINT_2F> points;
    // When set, the edge from the last point back to the first is implied and need not be in the
    // list.
    bool closed = false;
};

// The figures of a flattened cairo path; points that are not finite are dropped.
std::vector<FlatFigure> FlatFigures(const cairo_path_t* path)
{
    std::vector<FlatFigure> figures;
    // Writes to the last figure, so there must be one; the branches below either create it or
    // check for it first.
    auto add = [&](const cairo_path_data_t& p) {
        if (std::isfinite(p.point.x) && std::isfinite(p.point.y))
            figures.back().points.push_back({(FLOAT)p.point.x, (FLOAT)p.point.y});
    };
    // An element's length counts its header as well as its points, so this step lands on the next
    // header, and the first point sits at i + 1.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
    {
        const cairo_path_data_t& d = path->data[i];
        if (d.header.type == CAIRO_PATH_MOVE_TO)
        {
            // A move with no line after it leaves a figure of one point, which WidenFigures later
            // skips.
            figures.emplace_back();
            add(path->data[i + 1]);
        }
        else if (d.header.type == CAIRO_PATH_LINE_TO && !figures.empty())
            add(path->data[i + 1]);
        else if (d.header.type == CAIRO_PATH_CLOSE_PATH && !figures.empty())
        {
            FlatFigure& f = figures.back();
            f.closed = true;
            // Cairo starts the next sub-path at the closed figure's start.
            const std::vector<D2D1_POINT_2F> start(f.points.begin(), f.points.begin() + (f.points.empty() ? 0 : 1));
            // The start point was copied out first because push_back may move the vector's
            // storage, after which f no longer refers to a valid figure. If nothing is drawn after
            // the close, this extra figure keeps at most a single point and yields no stroke.
            figures.push_back({start, false});
        }
    }
    return figures;
}

// Without a style the join is a miter, and the default branch gives the same for every join not
// listed. A bevel is drawn with the squared-off join of Clipper.
ClipperLib::JoinType JoinOf(ID2D1StrokeStyle* style)
{
    if (!style) return ClipperLib::jtMiter;
    switch (style->GetLineJoin())
    {
    case D2D1_LINE_JOIN_ROUND:
        return ClipperLib::jtRound;
    case D2D1_LINE_JOIN_BEVEL:
        return ClipperLib::jtSquare;
    default:
        return ClipperLib::jtMiter;
    }
}

// Used for open figures only, since a closed one has no ends. No style means a flat end.
ClipperLib::EndType OpenEndOf(ID2D1StrokeStyle* style)
{
    // Both ends take the start's cap; a triangle is closest to a square end.
    switch (style ? style->GetStartCap() : D2D1_CAP_STYLE_FLAT)
    {
    case D2D1_CAP_STYLE_ROUND:
        return ClipperLib::etOpenRound;
    case D2D1_CAP_STYLE_SQUARE:
    case D2D1_CAP_STYLE_TRIANGLE:
        return ClipperLib::etOpenSquare;
    default:
        return ClipperLib::etOpenButt;
    }
}

// The stroke's area as the union of every figure's outline, so that it fills the same under
// either fill mode: filling pieces that overlap with the alternate mode would leave holes.
HRESULT WidenFigures(const std::vector<FlatFigure>& figures, FLOAT width, ID2D1StrokeStyle* style, double flatness,
                     ID2D1SimplifiedGeometrySink* sink)
{
    // Starts from the width, so that a very wide stroke around small coordinates also lowers the
    // scale.
    double extent = width;
    for (const FlatFigure& f : figures)
        for (const D2D1_POINT_2F& p : f.points)
            extent = std::max({extent, (double)std::fabs(p.x), (double)std::fabs(p.y)});
    // Fixed point of 1/256 pixel, coarser only where the coordinates would not fit.
    double scale = 256;
    // Halves the scale until the largest value fits. For an extent of 1e13, 256 gives 2.56e15 and
    // 128 gives 1.28e15, both too large, so 64 is used with 6.4e14.
    while (scale > 1e-30 && extent * scale > 1e15)
        scale /= 2;
    // The arc tolerance is measured in scaled units like the coordinates: a flatness of 0.25 at
    // scale 256 becomes 64. The floor of 0.25 keeps it from vanishing when the scale is small.
    ClipperLib::ClipperOffset offset(style ? std::max(2.0, (double)style->GetMiterLimit()) : 10.0,
                                     std::max(flatness * scale, 0.25));
    const ClipperLib::JoinType join = JoinOf(style);
    for (const FlatFigure& f : figures)
    {
        ClipperLib::Path ring;
        for (const D2D1_POINT_2F& p : f.points)
        {
            const ClipperLib::IntPoint q{(ClipperLib::cInt)std::llround(p.x * scale),
                                         (ClipperLib::cInt)std::llround(p.y * scale)};
            // Rounding can put neighbouring points on the same grid position: at scale 256, x =
            // 1.000 and x = 1.001 both become 256. A repeated point would be an edge without a
            // direction, so it is dropped.
            if (ring.empty() || !(ring.back() == q)) ring.push_back(q);
        }
        // The closed end type already joins last to first, so a repeated start point would add an
        // edge of zero length.
        if (f.closed && ring.size() > 1 && ring.back() == ring.front()) ring.pop_back();
        // A figure without length has no stroke (the library would give it a square).
        if (ring.size() < 2) continue;
        // A closed figure is outlined on both sides of its ring, not filled, and a filled polygon
        // end type here would lose the hole in the middle.
        offset.AddPath(ring, join, f.closed ? ClipperLib::etClosedLine : OpenEndOf(style));
    }
    ClipperLib::Paths area;
    try
    {
        // The offset reaches half the width to each side, in scaled units: a width of 3 at scale
        // 256 gives 384. Clipper throws on failure, and the exception must not cross the COM
        // boundary. Nothing has been written to the sink by then.
        offset.Execute(area, width / 2.0 * scale);
    }
    catch (const std::exception&)
    {
        return E_FAIL;
    }
    // Sent before the first figure, as the fill mode applies to everything the sink receives.
    sink->SetFillMode(D2D1_FILL_MODE_WINDING);
    std::vector<D2D1_POINT_2F> points;
    for (const ClipperLib::Path& ring : area)
    {
        // Fewer than three points enclose no area.
        if (ring.size() < 3) continue;
        points.clear();
        for (const ClipperLib::IntPoint& p : ring)
            points.push_back({(FLOAT)(p.X / scale), (FLOAT)(p.Y / scale)});
        // The first point goes to BeginFigure and only the rest to AddLines, so that it is not
        // sent twice.
        sink->BeginFigure(points[0], D2D1_FIGURE_BEGIN_FILLED);
        sink->AddLines(points.data() + 1, (UINT32)(points.size() - 1));
        sink->EndFigure(D2D1_FIGURE_END_CLOSED);
    }
    // The sink is left open for the caller to close. A stroke with no area still succeeds and has
    // then set only the fill mode.
    return S_OK;
}

// Answers the geometry questions for every shape here, relying on the shape's AppendPath to add
// its outline to the shared scratch context. AppendPath must leave the context's matrix as it
// found it and must not call ScratchContext itself, which would erase the path being built.
template <class I> class Geometry : public Resource<I>, public GeometryShape
{
public:
    explicit Geometry(ID2D1Factory* factory) : Resource<I>(factory) {}

    HRESULT STDMETHODCALLTYPE GetBounds(const D2D1_MATRIX_3X2_F* transform, D2D1_RECT_F* bounds) const override
    {
        if (!bounds) return E_POINTER;
        cairo_t* cr = ScratchContext();
        if (transform)
        {
            cairo_matrix_t m = ToCairo(*transform);
            cairo_set_matrix(cr, &m);
        }
        AppendPath(cr);
        // The path is kept in device space: its extents under identity are the mapped bounds.
        cairo_identity_matrix(cr);
        double x1, y1, x2, y2;
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        cairo_new_path(cr);
        // Both axes must be without extent to count as empty, because a straight line is flat on
        // one of them. A line from (0, 5) to (10, 5) keeps the bounds {0, 5, 10, 5}. A path that
        // is a single point is also reported as empty.
        if (x1 >= x2 && y1 >= y2)
        {
            // An empty geometry has inverted bounds.
            *bounds = {3.4e38f, 3.4e38f, -3.4e38f, -3.4e38f};
            return S_OK;
        }
        *bounds = {(FLOAT)x1, (FLOAT)y1, (FLOAT)x2, (FLOAT)y2};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Widen(FLOAT width, ID2D1StrokeStyle* style, const D2D1_MATRIX_3X2_F* transform,
                                    FLOAT tolerance, ID2D1SimplifiedGeometrySink* sink) const override
    {
        if (!sink) return E_POINTER;
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // widths.
        if (!(width > 0) || !std::isfinite(width)) return E_INVALIDARG;
        cairo_t* cr = Prepared(transform, tolerance, false);
        const double flatness = tolerance > 0 ? tolerance : 0.25;
        // The copy is flattened with the tolerance that Prepared set, so it must be taken before
        // Finish clears the path and resets that tolerance. The copy belongs to this method, and
        // FlatFigures takes its points out before it is destroyed.
        cairo_path_t* path = cairo_copy_path_flat(cr);
        Finish(cr);
        const std::vector<FlatFigure> figures = FlatFigures(path);
        cairo_path_destroy(path);
        return WidenFigures(figures, width, style, flatness, sink);
    }
    HRESULT STDMETHODCALLTYPE FillContainsPoint(D2D1_POINT_2F point, const D2D1_MATRIX_3X2_F* transform,
                                                FLOAT tolerance, BOOL* contains) const override
    {
        if (!contains) return E_POINTER;
        // Hollow figures are left out, so a point inside one does not count as filled.
        cairo_t* cr = Prepared(transform, tolerance, true);
        cairo_set_fill_rule(cr, GetFill() == D2D1_FILL_MODE_WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        *contains = cairo_in_fill(cr, point.x, point.y) ? TRUE : FALSE;
        Finish(cr);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StrokeContainsPoint(D2D1_POINT_2F point, FLOAT width, ID2D1StrokeStyle* style,
                                                  const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance,
                                                  BOOL* contains) const override
    {
        if (!contains) return E_POINTER;
        // Zero is allowed, unlike in Widen, but then the answer is simply FALSE. Negative widths
        // and NaN are refused.
        if (!(width >= 0)) return E_INVALIDARG;
        cairo_t* cr = Prepared(transform, tolerance, false);
        cairo_set_line_width(cr, width);
        // The context is shared, so an earlier style's cap and join may still be set. These are
        // the values for a stroke without a style; Apply replaces them when there is one.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        if (const StrokeStyleData* data = StrokeOf(style)) data->Apply(cr, width);
        *contains = width > 0 && cairo_in_stroke(cr, point.x, point.y) ? TRUE : FALSE;
        // Finish does not touch dashes, so they are cleared here or the next stroke test on this
        // thread would inherit them.
        cairo_set_dash(cr, nullptr, 0, 0);
        Finish(cr);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ComputeLength(const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance,
                                            FLOAT* length) const override
    {
        if (!length) return E_POINTER;
        cairo_t* cr = Prepared(transform, tolerance, false);
        cairo_path_t* path = cairo_copy_path_flat(cr);
        // x and y hold the current point, sx and sy the start of the figure, which a close command
        // returns to. Curves are measured as the chords of the flattened path, so a smaller
        // tolerance gives a closer length.
        double total = 0, x = 0, y = 0, sx = 0, sy = 0;
        for (int i = 0; i < path->num_data; i += path->data[i].header.length)
        {
            const cairo_path_data_t& d = path->data[i];
            if (d.header.type == CAIRO_PATH_MOVE_TO)
            {
                x = sx = path->data[i + 1].point.x;
                y = sy = path->data[i + 1].point.y;
            }
            else if (d.header.type == CAIRO_PATH_LINE_TO)
            {
                total += std::hypot(path->data[i + 1].point.x - x, path->data[i + 1].point.y - y);
                x = path->data[i + 1].point.x;
                y = path->data[i + 1].point.y;
            }
            else if (d.header.type == CAIRO_PATH_CLOSE_PATH)
            {
                // A close command carries no point, so its edge is added by hand. The path (0,0),
                // (3,0), (3,4) measures 7 when open and 7 + 5 = 12 when closed.
                total += std::hypot(sx - x, sy - y);
                x = sx;
                y = sy;
            }
        }
        cairo_path_destroy(path);
        Finish(cr);
        *length = (FLOAT)total;
        return S_OK;
    }

private:
    // The scratch context with the outline in device space and the tolerance set.
    cairo_t* Prepared(const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance, bool filledOnly) const
    {
        // Cairo maps points as they are added, so the outline is built under the transform and the
        // matrix is then set back to identity. Test points, stroke widths and the tolerance used
        // afterwards are thus in transformed units.
        cairo_t* cr = ScratchContext();
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        if (transform)
        {
            cairo_matrix_t m = ToCairo(*transform);
            cairo_set_matrix(cr, &m);
        }
        if (filledOnly)
            this->AppendFilledPath(cr);
        else
            AppendPath(cr);
        cairo_identity_matrix(cr);
        // Zero, negative and NaN tolerances fall back to 0.25.
        cairo_set_tolerance(cr, tolerance > 0 ? tolerance : 0.25);
        return cr;
    }
    // Must follow every Prepared once the path is no longer needed. It puts back cairo's default
    // tolerance, which ScratchContext does not reset and GetBounds would otherwise inherit.
    static void Finish(cairo_t* cr)
    {
        cairo_new_path(cr);
        cairo_set_tolerance(cr, 0.1);
    }
};

// True when the rectangle has finite edges and four real sides. With left equal to right or top
// equal to bottom it collapses to a line or point. Inverted edges still pass, as only equality is
// tested.
bool RectHidesCaps(const D2D1_RECT_F& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom) &&
           r.left != r.right && r.top != r.bottom;
}

class RectangleGeometry : public Geometry<ID2D1RectangleGeometry>
{
public:
    RectangleGeometry(ID2D1Factory* factory, const D2D1_RECT_F& rect) : Geometry(factory), m_rect(rect) {}
    void STDMETHODCALLTYPE GetRect(D2D1_RECT_F* rect) const override
    {
        if (rect) *rect = m_rect;
    }
    void AppendPath(cairo_t* cr) const override
    {
        // Inverted edges give a negative width or height, which cairo accepts and draws in the
        // opposite direction.
        cairo_rectangle(cr, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top);
    }
    bool HidesCaps() const override { return RectHidesCaps(m_rect); }

private:
    D2D1_RECT_F m_rect;
};

class EllipseGeometry : public Geometry<ID2D1EllipseGeometry>
{
public:
    EllipseGeometry(ID2D1Factory* factory, const D2D1_ELLIPSE& ellipse) : Geometry(factory), m_ellipse(ellipse) {}
    void STDMETHODCALLTYPE GetEllipse(D2D1_ELLIPSE* ellipse) const override
    {
        if (ellipse) *ellipse = m_ellipse;
    }
    void AppendPath(cairo_t* cr) const override
    {
        // A zero scale cannot be inverted and would put the shared context into a lasting error
        // state. Adding nothing makes the ellipse empty, so GetBounds reports inverted bounds.
        if (m_ellipse.radiusX <= 0 || m_ellipse.radiusY <= 0) return;
        cairo_matrix_t saved;
        cairo_get_matrix(cr, &saved);
        // Without a new sub-path cairo would draw a line from the current point to the start of
        // the arc.
        cairo_new_sub_path(cr);
        cairo_translate(cr, m_ellipse.point.x, m_ellipse.point.y);
        cairo_scale(cr, m_ellipse.radiusX, m_ellipse.radiusY);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        // Only the matrix is put back; the points were already mapped when they were added.
        cairo_set_matrix(cr, &saved);
    }

private:
    D2D1_ELLIPSE m_ellipse;
};

class RoundedRectangleGeometry : public Geometry<ID2D1RoundedRectangleGeometry>
{
public:
    RoundedRectangleGeometry(ID2D1Factory* factory, const D2D1_ROUNDED_RECT& rect) : Geometry(factory), m_rect(rect)
    {
    }
    void STDMETHODCALLTYPE GetRoundedRect(D2D1_ROUNDED_RECT* rect) const override
    {
        if (rect) *rect = m_rect;
    }
    void AppendPath(cairo_t* cr) const override
    {
        const D2D1_RECT_F& r = m_rect.rect;
        const double w = r.right - r.left, h = r.bottom - r.top;
        // Radii beyond half a side meet in the middle.
        const double rx = std::fmin(std::fabs(m_rect.radiusX), w / 2), ry = std::fmin(std::fabs(m_rect.radiusY), h / 2);
        // Catches zero radii and also inverted rectangles, whose half side is negative. For a 100
        // by 20 rectangle with both radii 30, rx stays 30 and ry is cut to 10.
        if (!(rx > 0) || !(ry > 0))
        {
            cairo_rectangle(cr, r.left, r.top, w, h);
            return;
        }
        // Each row holds a corner's centre and start angle, in the order top right, bottom right,
        // bottom left, top left. With y pointing down, growing angles run clockwise, so each
        // quarter turn ends where the next straight side begins. Cairo draws those sides itself
        // when it joins one arc to the next.
        const double corners[4][3] = {{r.right - rx, r.top + ry, -M_PI / 2},
                                      {r.right - rx, r.bottom - ry, 0},
                                      {r.left + rx, r.bottom - ry, M_PI / 2},
                                      {r.left + rx, r.top + ry, M_PI}};
        cairo_matrix_t saved;
        cairo_get_matrix(cr, &saved);
        cairo_new_sub_path(cr);
        for (const auto& c : corners)
        {
            // Each corner starts again from the saved matrix; otherwise the translations and
            // scales would pile up from corner to corner.
            cairo_set_matrix(cr, &saved);
            cairo_translate(cr, c[0], c[1]);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, c[2], c[2] + M_PI / 2);
        }
        cairo_set_matrix(cr, &saved);
        // The last arc ends on the top side, and closing draws that side back to the first arc.
        cairo_close_path(cr);
    }

private:
    D2D1_ROUNDED_RECT m_rect;
};

// The endpoint arc as its centre form (the ellipse through both ends, chosen by the two flags),
// then cut into pieces of at most 90 degrees, each a cubic whose handles are 4/3 tan(t/4) of the
// radius long: within 0.03 % of the radius, well under a pixel for any page.
void AppendArc(D2D1_POINT_2F from, const D2D1_ARC_SEGMENT& arc, std::vector<Segment>& out)
{
    const D2D1_POINT_2F to = arc.point;
    // With both ends equal no unique ellipse exists, and the chord maths below would have nothing
    // to work with, so no segment is added.
    if (from.x == to.x && from.y == to.y) return;
    double rx = std::fabs((double)arc.size.width), ry = std::fabs((double)arc.size.height);
    // Without two usable radii the arc becomes a straight line. The end point fills all three
    // slots, so p[2] is the end of a segment whether it is a line or a curve.
    if (!(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry))
    {
        out.push_back({false, {to, to, to}});
        return;
    }
    // Half the chord is turned into the ellipse's own axes, so that x1 and y1 give the start point
    // relative to the chord's midpoint.
    const double phi = arc.rotationAngle * M_PI / 180.0, c = std::cos(phi), s = std::sin(phi);
    const double hx = (from.x - to.x) / 2.0, hy = (from.y - to.y) / 2.0;
    const double x1 = c * hx + s * hy, y1 = -s * hx + c * hy;
    // Radii that cannot span the chord grow evenly until they just do.
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // For a chord from (0,0) to (10,0) and radii of 2, lambda is 25/4 = 6.25 and both radii grow
    // by 2.5 to 5, exactly half the chord.
    if (lambda > 1)
    {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After radii have been grown, num should be zero but may round to slightly below it. The test
    // avoids the square root of a negative number and leaves the centre on the chord's midpoint.
    double k = den > 0 && num > 0 ? std::sqrt(num / den) : 0;
    const bool large = arc.arcSize == D2D1_ARC_SIZE_LARGE, clockwise = arc.sweepDirection == D2D1_SWEEP_DIRECTION_CLOCKWISE;
    // Two ellipses pass through both ends, with centres on opposite sides of the chord, and the
    // flags choose one. From (0,0) to (10,0) with radii 10, small and clockwise, k stays at 1.732
    // and the centre is (5, 8.66). The angles then run from -120 to -60 degrees, a sweep of 60.
    if (large == clockwise) k = -k;
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const double cx = c * cx1 - s * cy1 + (from.x + to.x) / 2.0, cy = s * cx1 + c * cy1 + (from.y + to.y) / 2.0;
    const double start = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
    double sweep = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - start;
    // With y pointing down, a clockwise turn is one of growing angle.
    if (clockwise && sweep < 0) sweep += 2 * M_PI;
    // The difference of two atan2 results may have the wrong sign for the requested direction, and
    // a full turn corrects it without moving either end.
    if (!clockwise && sweep > 0) sweep -= 2 * M_PI;
    // The small subtraction keeps a half turn that rounds to just above 180 degrees at two pieces
    // and not three. At least one piece is always made.
    const int pieces = std::max(1, (int)std::ceil(std::fabs(sweep) / (M_PI / 2) - 1e-9));
    const double step = sweep / pieces, handle = 4.0 / 3.0 * std::tan(step / 4);
    // Maps a point of the unit circle to the page: scaled by the radii, rotated by phi and moved
    // to the centre.
    auto at = [&](double ex, double ey) {
        return D2D1_POINT_2F{(FLOAT)(cx + c * rx * ex - s * ry * ey), (FLOAT)(cy + s * rx * ex + c * ry * ey)};
    };
    double a = start;
    for (int i = 0; i < pieces; i++)
    {
        const double b = a + step;
        const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
        // The last piece ends on the caller's exact point, so rounding leaves no gap before the
        // next segment.
        D2D1_POINT_2F end = i == pieces - 1 ? to : at(cb, sb);
        // The handles lie along the tangents at both ends. The handle length takes its sign from
        // step, so the same formula serves both directions.
        out.push_back({true, {at(ca - handle * sa, sa + handle * ca), at(cb + handle * sb, sb - handle * cb), end}});
        a = b;
    }
}

// Sink needs only a pointer to it here. The members that call into the geometry are defined below,
// once the class is complete.
class PathGeometry;

// Writes into its geometry as the calls come; Close makes the figures visible to drawing.
class Sink : public Com<ID2D1GeometrySink>
{
public:
    explicit Sink(PathGeometry* owner);
    ~Sink() override;

    void STDMETHODCALLTYPE SetFillMode(D2D1_FILL_MODE mode) override { m_fill = mode; }
    void STDMETHODCALLTYPE BeginFigure(D2D1_POINT_2F start, D2D1_FIGURE_BEGIN begin) override
    {
        // These calls return nothing, so a wrong order is remembered in m_error and reported by
        // Close. A later correct call does not clear it.
        if (m_inFigure) m_error = D2DERR_WRONG_STATE;
        m_figures.push_back({start, begin == D2D1_FIGURE_BEGIN_FILLED, false, {}});
        m_inFigure = true;
    }
    void STDMETHODCALLTYPE AddLines(const D2D1_POINT_2F* points, UINT32 count) override
    {
        for (UINT32 i = 0; i < count; i++)
            AddLine(points[i]);
    }
    void STDMETHODCALLTYPE AddBeziers(const D2D1_BEZIER_SEGMENT* beziers, UINT32 count) override
    {
        for (UINT32 i = 0; i < count; i++)
            AddBezier(beziers[i]);
    }
    void STDMETHODCALLTYPE AddLine(D2D1_POINT_2F point) override
    {
        if (!m_inFigure)
        {
            m_error = D2DERR_WRONG_STATE;
            return;
        }
        m_figures.back().segments.push_back({false, {point, point, point}});
    }
    void STDMETHODCALLTYPE AddBezier(const D2D1_BEZIER_SEGMENT& b) override
    {
        if (!m_inFigure)
        {
            m_error = D2DERR_WRONG_STATE;
            return;
        }
        m_figures.back().segments.push_back({true, {b.point1, b.point2, b.point3}});
    }
    void STDMETHODCALLTYPE AddArc(const D2D1_ARC_SEGMENT& arc) override
    {
        if (!m_inFigure)
        {
            m_error = D2DERR_WRONG_STATE;
            return;
        }
        Figure& f = m_figures.back();
        // The arc starts at the end of the last segment, or at the figure's start if there is none
        // yet. That point is passed by value, because AppendArc adds to the same vector and may
        // move its storage.
        AppendArc(f.segments.empty() ? f.start : f.segments.back().p[2], arc, f.segments);
    }
    void STDMETHODCALLTYPE EndFigure(D2D1_FIGURE_END end) override
    {
        if (!m_inFigure)
        {
            m_error = D2DERR_WRONG_STATE;
            return;
        }
        m_figures.back().closed = end == D2D1_FIGURE_END_CLOSED;
        m_inFigure = false;
    }
    HRESULT STDMETHODCALLTYPE Close() override;

private:
    // A counted reference, taken in the constructor and released in the destructor.
    PathGeometry* m_owner;
    std::vector<Figure> m_figures;
    D2D1_FILL_MODE m_fill = D2D1_FILL_MODE_ALTERNATE;
    bool m_inFigure = false;
    bool m_closed = false;
    HRESULT m_error = S_OK;
};

class PathGeometry : public Geometry<ID2D1PathGeometry>
{
public:
    explicit PathGeometry(ID2D1Factory* factory) : Geometry(factory) {}

    HRESULT STDMETHODCALLTYPE Open(ID2D1GeometrySink** sink) override
    {
        if (!sink) return E_POINTER;
        *sink = nullptr;
        // A geometry can be opened once only. If its sink is released without Close, the state
        // stays at 1 and the count methods keep failing.
        if (m_state != 0) return D2DERR_WRONG_STATE;
        m_state = 1;
        *sink = new Sink(this);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFigureCount(UINT32* count) const override
    {
        if (m_state != 2) return D2DERR_WRONG_STATE;
        *count = (UINT32)m_figures.size();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSegmentCount(UINT32* count) const override
    {
        if (m_state != 2) return D2DERR_WRONG_STATE;
        UINT32 n = 0;
        for (const Figure& f : m_figures)
            n += (UINT32)f.segments.size();
        *count = n;
        return S_OK;
    }

    void AppendPath(cairo_t* cr) const override { Append(cr, false); }
    void AppendFilledPath(cairo_t* cr) const override { Append(cr, true); }
    D2D1_FILL_MODE GetFill() const override { return m_fill; }

    // Called by Sink::Close to hand over all figures at once. Until then the geometry has none, so
    // drawing it adds no path.
    void Fill(std::vector<Figure>&& figures, D2D1_FILL_MODE fill)
    {
        m_figures = std::move(figures);
        m_fill = fill;
        m_state = 2;
    }

private:
    void Append(cairo_t* cr, bool filledOnly) const
    {
        for (const Figure& f : m_figures)
        {
            // Hollow figures are skipped for fills but kept for strokes, bounds and lengths.
            if (filledOnly && !f.filled) continue;
            cairo_move_to(cr, f.start.x, f.start.y);
            for (const Segment& s : f.segments)
            {
                if (s.bezier)
                    cairo_curve_to(cr, s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
                else
                    cairo_line_to(cr, s.p[0].x, s.p[0].y);
            }
            // An open figure is left unclosed so that its stroke gets end caps and no closing
            // edge.
            if (f.closed) cairo_close_path(cr);
        }
    }

    std::vector<Figure> m_figures;
    D2D1_FILL_MODE m_fill = D2D1_FILL_MODE_ALTERNATE;
    int m_state = 0; // 0 new, 1 open, 2 closed
};

Sink::Sink(PathGeometry* owner) : m_owner(owner)
{
    // The application may release the geometry before the sink, and Close still has to write into
    // it. The geometry keeps no pointer to the sink, so the two do not hold each other alive.
    m_owner->AddRef();
}

Sink::~Sink()
{
    m_owner->Release();
}

HRESULT Sink::Close()
{
    // A second Close must not reach Fill, which would replace the figures with the emptied vector.
    if (m_closed) return D2DERR_WRONG_STATE;
    m_closed = true;
    if (m_inFigure) m_error = D2DERR_WRONG_STATE;
    // A failed sink leaves the geometry empty, as the platform does.
    if (FAILED(m_error)) m_figures.clear();
    // Runs after an error too, so the geometry moves to the closed state and its counts succeed
    // with zero.
    m_owner->Fill(std::move(m_figures), m_fill);
    return m_error;
}
} // namespace

// Casts sideways from the COM interface to the path-building half of a geometry. Null or an object
// of another class gives null, and no reference is added.
const GeometryShape* ShapeOf(ID2D1Geometry* geometry)
{
    return dynamic_cast<const GeometryShape*>(geometry);
}

HRESULT CreateRectangle(ID2D1Factory* factory, const D2D1_RECT_F& rect, ID2D1RectangleGeometry** out)
{
    if (!out) return E_POINTER;
    *out = new RectangleGeometry(factory, rect);
    return S_OK;
}

HRESULT CreateEllipse(ID2D1Factory* factory, const D2D1_ELLIPSE& ellipse, ID2D1EllipseGeometry** out)
{
    if (!out) return E_POINTER;
    *out = new EllipseGeometry(factory, ellipse);
    return S_OK;
}

// The radii are stored as given, so GetRoundedRect returns them unchanged; AppendPath limits them
// when it draws.
HRESULT CreateRoundedRectangle(ID2D1Factory* factory, const D2D1_ROUNDED_RECT& rect,
                               ID2D1RoundedRectangleGeometry** out)
{
    if (!out) return E_POINTER;
    *out = new RoundedRectangleGeometry(factory, rect);
    return S_OK;
}

HRESULT CreatePath(ID2D1Factory* factory, ID2D1PathGeometry** out)
{
    if (!out) return E_POINTER;
    *out = new PathGeometry(factory);
    return S_OK;
}

// ---------------------------------------------------------------- meshes

namespace
{
// The triangle list stays empty until the sink is closed and does not change after that, because
// Open succeeds only once.
class Mesh : public Resource<ID2D1Mesh>
{
public:
    explicit Mesh(ID2D1Factory* factory) : Resource(factory) {}
    HRESULT STDMETHODCALLTYPE Open(ID2D1TessellationSink** sink) override;
    const std::vector<D2D1_TRIANGLE>& Triangles() const { return m_triangles; }

private:
    // Lets MeshSink::Close store the triangles directly, without a public setter on the mesh.
    friend class MeshSink;
    std::vector<D2D1_TRIANGLE> m_triangles;
    bool m_opened = false;
};

// Holds the mesh until closed; triangles after Close are dropped.
class MeshSink : public Com<ID2D1TessellationSink>
{
public:
    explicit MeshSink(Mesh* mesh) : m_mesh(mesh) { m_mesh->AddRef(); }
    ~MeshSink() override { m_mesh->Release(); }
    void STDMETHODCALLTYPE AddTriangles(const D2D1_TRIANGLE* triangles, UINT32 count) override
    {
        if (m_closed || !triangles) return;
        // Copies the triangles, so the caller's array may be reused. Batches from several calls
        // are kept in order.
        m_pending.insert(m_pending.end(), triangles, triangles + count);
    }
    HRESULT STDMETHODCALLTYPE Close() override
    {
        if (m_closed) return D2DERR_WRONG_STATE;
        m_closed = true;
        // The mesh receives the whole list in one step, so a sink dropped without Close leaves it
        // empty.
        m_mesh->m_triangles = std::move(m_pending);
        return S_OK;
    }

private:
    Mesh* m_mesh;
    std::vector<D2D1_TRIANGLE> m_pending;
    bool m_closed = false;
};

HRESULT Mesh::Open(ID2D1TessellationSink** sink)
{
    if (!sink) return E_POINTER;
    *sink = nullptr;
    // The flag is never cleared, so even a sink released without Close uses up the mesh's one
    // chance to be filled.
    if (m_opened) return D2DERR_WRONG_STATE;
    m_opened = true;
    *sink = new MeshSink(this);
    return S_OK;
}
} // namespace

// Null means the mesh is missing or of another class, while a mesh not yet filled gives an empty
// list. The pointer leads into the mesh itself, so the mesh must outlive its use.
const std::vector<D2D1_TRIANGLE>* TrianglesOf(ID2D1Mesh* mesh)
{
    const Mesh* m = dynamic_cast<Mesh*>(mesh);
    return m ? &m->Triangles() : nullptr;
}

HRESULT CreateMesh(ID2D1Factory* factory, ID2D1Mesh** out)
{
    if (!out) return E_POINTER;
    *out = new Mesh(factory);
    return S_OK;
}

} // namespace d2d_impl
