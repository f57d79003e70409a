// Paths: figures of lines and Bezier curves, with arcs, curves and shapes turned into Beziers.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <algorithm>
#include <cfloat>
#include <numbers>
#include <utility>

namespace Gdiplus
{

using namespace detail;

namespace detail
{
namespace
{

// The low bits of a type byte hold the point kind and the others hold flags such as close-subpath
// and path-marker, so kinds are compared only after masking.
constexpr BYTE kTypeMask = PathPointTypePathTypeMask;

double Len(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

// Parametric angle of the ellipse point that lies at the geometric angle (radians).
double ParamAngle(double angle, double a, double b)
{
    // An ellipse without extent on one axis has no parametric angle to solve for, so the input
    // angle goes back unchanged.
    if (a <= 0 || b <= 0) return angle;
    // The ellipse point at parameter t is (a cos t, b sin t), so the ray at the given angle meets
    // it where tan t = a sin / (b cos). With a = 2, b = 1 and 45 degrees, t is atan2(2, 1), about
    // 63.4 degrees, which is the point (0.894, 0.894).
    double t = std::atan2(a * std::sin(angle), b * std::cos(angle));
    // Keep the same number of whole turns as the geometric angle.
    double turns = std::floor((angle + std::numbers::pi) / (2 * std::numbers::pi));
    double base = angle - turns * 2 * std::numbers::pi; // in [-pi, pi)
    // std::atan2 can land on the other side of the cut at pi than base does. For angle = pi, turns
    // is 1 and base is -pi while t is +pi; the difference of 2 pi moves t to -pi, and adding the
    // turn back gives pi again.
    double diff = t - base;
    if (diff > std::numbers::pi)
        t -= 2 * std::numbers::pi;
    else if (diff < -std::numbers::pi)
        t += 2 * std::numbers::pi;
    return t + turns * 2 * std::numbers::pi;
}

// Appends the points after p0 and not p0 itself, because the caller's polyline already ends there.
void FlattenBezier(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3, double tol,
                   std::vector<PointF>& out)
{
    // These second differences of the control points limit how far the curve can bend away from
    // its chords.
    double ddx = std::max(std::fabs(p0.X - 2 * p1.X + p2.X), std::fabs(p1.X - 2 * p2.X + p3.X));
    double ddy = std::max(std::fabs(p0.Y - 2 * p1.Y + p2.Y), std::fabs(p1.Y - 2 * p2.Y + p3.Y));
    double dd = Len(ddx, ddy);
    // With n equal steps the chord error is at most 0.75 * dd / n², solved here for n. For dd = 6
    // and tol = 0.05 that is sqrt(90), about 9.5, so 10 steps.
    int n = (int)std::ceil(std::sqrt(dd * 0.75 / std::max(tol, 1e-6)));
    // Evenly spaced control points on a straight line give dd = 0 and n = 0; one step is still
    // needed to reach p3. The upper bound limits the output of one huge curve.
    n = std::clamp(n, 1, 1000);
    for (int i = 1; i <= n; ++i)
    {
        // At i == n, t is exactly 1 and the other three weights are 0, so the last point is p3
        // itself and neighbouring segments meet without a gap.
        double t = (double)i / n, u = 1 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.push_back(PointF((REAL)(a * p0.X + b * p1.X + c * p2.X + d * p3.X),
                             (REAL)(a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y)));
    }
}

// Shoelace sum over the edges, with the last point joined to the first. The sign gives the
// direction of turning: (0,0), (1,0), (1,1), (0,1) gives +1 and the reverse order gives -1. An
// empty polygon gives 0.
double SignedArea(const std::vector<PointF>& poly)
{
    double area = 0;
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
    {
        const PointF& a = poly[i];
        const PointF& b = poly[(i + 1) % n];
        area += (double)a.X * b.Y - (double)b.X * a.Y;
    }
    return area / 2;
}

// Stroke pieces enter the result through here. Giving them all the same direction makes
// overlapping pieces add up under the winding rule; two opposite ones would cancel to zero and
// leave a hole. The polygon is taken by value so that it can be reversed and moved.
void AddOriented(std::vector<std::vector<PointF>>& out, std::vector<PointF> poly)
{
    // Fewer than three points enclose nothing. This also guarantees to users of the result that
    // each polygon has points.
    if (poly.size() < 3) return;
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    out.push_back(std::move(poly));
}

std::vector<PointF> Circle(double cx, double cy, double r, double tol)
{
    int n = 8;
    // A chord of an n-gon departs from the circle by r * (1 - cos(pi / n)); setting that equal to
    // tol gives n. For r = 10 and tol = 0.05, pi / acos(0.995) is about 31.4, so 32 points.
    if (r > tol) n = (int)std::ceil(std::numbers::pi / std::acos(std::max(-1.0, 1 - tol / r)));
    // The upper bound also keeps n a valid index into the table of 361 entries below; raising one
    // means raising the other.
    n = std::clamp(n, 8, 360);
    // Every round cap and join asks again for the same few point counts: their cosines and
    // sines are kept, the same values std::cos and std::sin give.
    thread_local std::vector<std::pair<double, double>> units[361];
    // The table belongs to the thread, so no lock is needed. An entry is filled on the first
    // request for its point count and only read afterwards.
    std::vector<std::pair<double, double>>& unit = units[n];
    if (unit.empty())
    {
        unit.reserve(n);
        for (int i = 0; i < n; ++i)
        {
            double a = 2 * std::numbers::pi * i / n;
            unit.emplace_back(std::cos(a), std::sin(a));
        }
    }
    std::vector<PointF> pts;
    pts.reserve(n);
    for (const auto& [c, s] : unit)
        pts.push_back(PointF((REAL)(cx + r * c), (REAL)(cy + r * s)));
    return pts;
}

// Keeps the part of the polygon where dot(p - origin, dir) <= limit.
std::vector<PointF> ClipHalfPlane(const std::vector<PointF>& poly, PointF origin, double dx, double dy,
                                  double limit)
{
    // Walks the edges once and emits the kept vertices and the crossing points in order, so the
    // result is again a polygon in the same direction. It is empty when the whole input lies
    // beyond the limit.
    std::vector<PointF> out;
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
    {
        const PointF& a = poly[i];
        const PointF& b = poly[(i + 1) % n];
        // Signed distances beyond the limit line, in units of the length of (dx, dy): negative is
        // inside, positive is cut away.
        double da = (a.X - origin.X) * dx + (a.Y - origin.Y) * dy - limit;
        double db = (b.X - origin.X) * dx + (b.Y - origin.Y) * dy - limit;
        // A vertex exactly on the line counts as kept, while a crossing needs strictly opposite
        // signs, so such a vertex is not emitted twice.
        if (da <= 0) out.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0))
        {
            // Fraction of the edge at which the distance reaches zero: da = -2 and db = 6 give t =
            // 0.25. The opposite signs tested above keep the divisor away from zero.
            double t = da / (da - db);
            out.push_back(PointF((REAL)(a.X + t * (b.X - a.X)), (REAL)(a.Y + t * (b.Y - a.Y))));
        }
    }
    return out;
}

// Adds the shape of one line end as its own polygon, overlapping the segment's rectangle where
// needed. A flat end needs no polygon, since the rectangle already stops at e, and it falls to the
// default case.
void AddCap(std::vector<std::vector<PointF>>& out, LineCap cap, PointF e, double dx, double dy, double hw,
            double w, double tol)
{
    // (dx, dy) points away from the line; (nx, ny) is its normal.
    double nx = -dy, ny = dx;
    // Maps a distance along the line's outward direction and a distance across it to a point, so
    // the shapes below can be written as if the line ran along the x axis.
    auto P = [&](double along, double across)
    { return PointF((REAL)(e.X + dx * along + nx * across), (REAL)(e.Y + dy * along + ny * across)); };
    switch (cap)
    {
    case LineCapSquare:
        // Extends the line by half its width beyond the end point.
        AddOriented(out, {P(0, hw), P(hw, hw), P(hw, -hw), P(0, -hw)});
        break;
    case LineCapRound:
        // A whole circle is added instead of a half: the inner half lies over the line and
        // disappears under the winding rule.
        AddOriented(out, Circle(e.X, e.Y, hw, tol));
        break;
    case LineCapTriangle:
        AddOriented(out, {P(0, hw), P(hw, 0), P(0, -hw)});
        break;
    case LineCapSquareAnchor:
    {
        // Half the side of the square. StrokePolygons passes hw = w / 2, so both terms agree: a
        // width of 4 gives s = 3 and a 6 by 6 square centred on the end.
        double s = std::max(hw * 1.5, w * 0.75);
        AddOriented(out, {P(-s, -s), P(s, -s), P(s, s), P(-s, s)});
        break;
    }
    case LineCapRoundAnchor:
        AddOriented(out, Circle(e.X, e.Y, std::max(hw * 2, w), tol));
        break;
    case LineCapDiamondAnchor:
    {
        // Distance from the end point to each corner, one full line width.
        double s = std::max(hw * 2, w);
        AddOriented(out, {P(s, 0), P(0, s), P(-s, 0), P(0, -s)});
        break;
    }
    case LineCapArrowAnchor:
    {
        double s = std::max(hw * 2, w);
        // The tip sits on the end point and the body reaches back over the line. For a width of 4
        // the base is 8 behind the tip and 8 wide.
        AddOriented(out, {P(0, 0), P(-2 * s, s), P(-2 * s, -s)});
        break;
    }
    default:
        break;
    }
}

// Fills the wedge that two segment rectangles leave open on the outer side of a turn at v. (d0x,
// d0y) and (d1x, d1y) must be unit directions of the incoming and outgoing segments, because their
// products are used as sine and cosine below.
void AddJoin(std::vector<std::vector<PointF>>& out, const Pen& pen, PointF v, double d0x, double d0y,
             double d1x, double d1y, double hw, double tol)
{
    double cross = d0x * d1y - d0y * d1x;
    double dot = d0x * d1x + d0y * d1y;
    // The line goes straight on and there is no wedge. A reversal also has a zero cross product
    // but a negative dot product, and continues below.
    if (std::fabs(cross) < 1e-9 && dot > 0) return;
    LineJoin join = pen.GetLineJoin();
    if (join == LineJoinRound)
    {
        AddOriented(out, Circle(v.X, v.Y, hw, tol));
        return;
    }
    // Picks the normals on the outer side of the turn. Going along (1, 0) and then (0, 1), cross
    // is 1 and s is -1, so the normals are (0, -1) and (1, 0), and the corner to fill lies towards
    // (1, -1).
    double s = cross > 0 ? -1.0 : 1.0;
    double n0x = -d0y * s, n0y = d0x * s, n1x = -d1y * s, n1y = d1x * s;
    PointF a((REAL)(v.X + n0x * hw), (REAL)(v.Y + n0y * hw));
    PointF b((REAL)(v.X + n1x * hw), (REAL)(v.Y + n1y * hw));
    // On a full reversal the two normals are opposite and their offset edges run parallel, so no
    // miter tip exists and the bevel form is used whatever the join.
    if (join == LineJoinBevel || std::fabs(cross) < 1e-9)
    {
        AddOriented(out, {v, a, b});
        return;
    }
    double mx = n0x + n1x, my = n0y + n1y;
    double ml = Len(mx, my);
    if (ml < 1e-9)
    {
        AddOriented(out, {v, a, b});
        return;
    }
    mx /= ml;
    my /= ml;
    // Cosine of half the angle between the normals. Its inverse is the distance from v to the
    // miter tip, measured in half widths: a right-angle turn gives 0.707 and a ratio of 1.414.
    double cosA = mx * n0x + my * n0y;
    double ratio = cosA > 1e-9 ? 1.0 / cosA : 1e9;
    // A ratio is 1 for a line that barely turns, so limits below 1 are treated as 1.
    double limit = std::max(1.0, (double)pen.GetMiterLimit());
    PointF tip((REAL)(v.X + mx * hw * ratio), (REAL)(v.Y + my * hw * ratio));
    if (ratio <= limit)
    {
        AddOriented(out, {v, a, tip, b});
        return;
    }
    if (join == LineJoinMiterClipped)
    {
        // Past the limit the miter is cut square to its own direction, at hw * limit from v,
        // instead of being dropped altogether.
        AddOriented(out, ClipHalfPlane({v, a, tip, b}, v, mx, my, hw * limit));
        return;
    }
    // Other miter joins past the limit fall back to a bevel.
    AddOriented(out, {v, a, b});
}

// Splits the figures into dashes (open polylines).
std::vector<Polyline> Dashed(const std::vector<Polyline>& figures, const std::vector<REAL>& pattern,
                             double scale, double offset)
{
    // Pattern entries and the offset count in multiples of scale, for which StrokePolygons passes
    // the pen width: {3, 1} at width 2 gives dashes of 6 and gaps of 2. Negative entries become
    // zero.
    std::vector<double> lens;
    double total = 0;
    for (REAL v : pattern)
    {
        double l = std::max(0.0, (double)v * scale);
        lens.push_back(l);
        total += l;
    }
    std::vector<Polyline> out;
    // A pattern without length could not advance along a line and the loops below would not end,
    // so the figures come back undashed.
    if (total <= 1e-9) return figures;
    for (const Polyline& f : figures)
    {
        std::vector<PointF> pts = f.points;
        // Repeating the first point turns the closing edge into an ordinary segment, so dashes run
        // over it as well.
        if (f.closed && !pts.empty()) pts.push_back(pts.front());
        if (pts.size() < 2) continue;
        // Position in the pattern at the start of the figure.
        double phase = std::fmod(offset * scale, total);
        // std::fmod keeps the sign of its first operand. With a total of 8, a scaled offset of -2
        // stays -2 and is moved to 6, the same place in the pattern.
        if (phase < 0) phase += total;
        size_t idx = 0;
        // Skips the entries used up before the figure starts. The comparison includes equality, so
        // a start exactly on a boundary belongs to the next entry and zero-length entries are
        // passed over.
        while (phase >= lens[idx])
        {
            phase -= lens[idx];
            idx = (idx + 1) % lens.size();
        }
        double remain = lens[idx] - phase;
        // Even entries are dashes and odd ones are gaps.
        bool on = (idx % 2) == 0;
        Polyline cur;
        if (on) cur.points.push_back(pts[0]);
        // remain and on carry over from one segment to the next, so a dash or gap continues round
        // a corner.
        for (size_t i = 1; i < pts.size(); ++i)
        {
            PointF a = pts[i - 1], b = pts[i];
            double segLen = Len(b.X - a.X, b.Y - a.Y);
            double pos = 0;
            // A boundary that falls exactly on the segment's end is left to the next segment,
            // where it comes up at position 0. The repeated point this puts into a dash is removed
            // later by Dedup.
            while (segLen - pos > remain)
            {
                pos += remain;
                double t = pos / segLen;
                PointF p((REAL)(a.X + t * (b.X - a.X)), (REAL)(a.Y + t * (b.Y - a.Y)));
                if (on)
                {
                    cur.points.push_back(p);
                    out.push_back(std::move(cur));
                    cur = Polyline();
                }
                else
                {
                    // The end of a gap is the first point of the next dash.
                    cur.points.push_back(p);
                }
                on = !on;
                idx = (idx + 1) % lens.size();
                remain = lens[idx];
                if (total <= 0) break;
            }
            remain -= segLen - pos;
            // A dash that is still running keeps the corner point, so it bends there and
            // StrokePolygons can give it a join.
            if (on) cur.points.push_back(b);
        }
        // The figure ended inside a dash, which is kept at its shortened length. A lone point is
        // dropped.
        if (on && cur.points.size() >= 2) out.push_back(std::move(cur));
    }
    return out;
}

std::vector<PointF> Dedup(const std::vector<PointF>& in)
{
    // Each point is compared with the last one kept, not with its direct predecessor, so a run of
    // tiny steps cannot be dropped as a whole once it has moved far enough. StrokePolygons divides
    // by segment lengths and relies on this.
    std::vector<PointF> out;
    for (const PointF& p : in)
        if (out.empty() || std::fabs(out.back().X - p.X) > 1e-7f || std::fabs(out.back().Y - p.Y) > 1e-7f)
            out.push_back(p);
    return out;
}

// Cardinal spline control points for the curve through the points.
void CurveBeziers(const PointF* p, INT count, bool closed, REAL tension, std::vector<PointF>& out)
{
    // The tangent at a point is tension times the vector between its two neighbours, and a Bezier
    // control point lies a third of the tangent away. With tension 0.5 and neighbours 12 apart,
    // the control point is 2 from the curve point.
    double t = tension / 3.0;
    auto at = [&](INT i)
    {
        // A closed curve wraps round, so index -1 is the last point. An open one repeats its end
        // points, which then serve as their own missing neighbours.
        if (closed) return p[((i % count) + count) % count];
        return p[std::clamp(i, 0, count - 1)];
    };
    INT segments = closed ? count : count - 1;
    // The output is one start point and three points per segment, so input point i lands at index
    // 3 * i. AddCurveImpl uses this to cut out a range of segments. A closed curve ends on p[0]
    // again.
    out.push_back(p[0]);
    for (INT i = 0; i < segments; ++i)
    {
        PointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        out.push_back(PointF((REAL)(p1.X + t * (p2.X - p0.X)), (REAL)(p1.Y + t * (p2.Y - p0.Y))));
        out.push_back(PointF((REAL)(p2.X - t * (p3.X - p1.X)), (REAL)(p2.Y - t * (p3.Y - p1.Y))));
        out.push_back(p2);
    }
}

} // namespace
} // namespace detail

// ---------------------------------------------------------------- shared helpers

cairo_fill_rule_t detail::FillRule(FillMode mode)
{
    return mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

// Replays the stored figures into the current cairo path. A curve takes three entries, two control
// points and an end point, and starts from cairo's current point, which is the previous end point.
void detail::AppendPoints(cairo_t* cr, const PointF* points, const BYTE* types, INT count)
{
    for (INT i = 0; i < count; ++i)
    {
        BYTE t = types[i] & kTypeMask;
        // The first point is a move whatever its type says, because a line or curve needs a
        // current point.
        if (t == PathPointTypeStart || i == 0)
        {
            cairo_move_to(cr, points[i].X, points[i].Y);
        }
        else if (t == PathPointTypeBezier && i + 2 < count)
        {
            // A Bezier point without two followers does not reach this branch and is drawn as a
            // line, so nothing is read past the arrays.
            cairo_curve_to(cr, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X,
                           points[i + 2].Y);
            // Moves on to the curve's end point. The close test below must read that entry, since
            // it is where the close flag is stored.
            i += 2;
        }
        else
        {
            cairo_line_to(cr, points[i].X, points[i].Y);
        }
        if (types[i] & PathPointTypeCloseSubpath) cairo_close_path(cr);
    }
}

void detail::AppendPath(cairo_t* cr, const GraphicsPath& path)
{
    if (!path.Points().empty())
        AppendPoints(cr, path.Points().data(), path.Types().data(), (INT)path.Points().size());
}

// Turns the stored points into one polyline per figure, reading the types the same way as
// AppendPoints. A closed figure is only marked as closed; its first point is not repeated, so
// users of the result must add the closing edge themselves.
std::vector<Polyline> detail::FlattenFigures(const std::vector<PointF>& points,
                                             const std::vector<BYTE>& types, double tolerance)
{
    std::vector<Polyline> out;
    size_t n = std::min(points.size(), types.size());
    for (size_t i = 0; i < n; ++i)
    {
        BYTE t = types[i] & kTypeMask;
        if (t == PathPointTypeStart || out.empty())
        {
            out.emplace_back();
            out.back().points.push_back(points[i]);
        }
        else if (t == PathPointTypeBezier && i + 2 < n)
        {
            // This must be a copy: FlattenBezier appends to the same vector, and a reference into
            // it would dangle as soon as the vector grows.
            PointF p0 = out.back().points.back();
            FlattenBezier(p0, points[i], points[i + 1], points[i + 2], tolerance, out.back().points);
            i += 2;
        }
        else
        {
            out.back().points.push_back(points[i]);
        }
        if (types[i] & PathPointTypeCloseSubpath) out.back().closed = true;
    }
    return out;
}

// Counts the edges crossed by a ray from the point towards larger x. The last point is joined to
// the first for each polygon, whether or not it is marked closed, so open figures are tested as
// areas too.
bool detail::PointInPolygons(const std::vector<Polyline>& polys, double x, double y, FillMode mode)
{
    int winding = 0;
    int crossings = 0;
    for (const Polyline& poly : polys)
    {
        size_t n = poly.points.size();
        if (n < 2) continue;
        for (size_t i = 0; i < n; ++i)
        {
            const PointF& a = poly.points[i];
            const PointF& b = poly.points[(i + 1) % n];
            // An end point on the ray's height counts as one side only, so a vertex is not counted
            // twice. For y = 5, the edge from 0 to 5 does not cross and the edge from 5 to 10
            // does. Horizontal edges fail the test, which keeps the division below from being by
            // zero.
            if ((a.Y <= y) != (b.Y <= y))
            {
                double xi = a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
                if (x < xi)
                {
                    ++crossings;
                    // Edges going up and down in y count with opposite signs, so winding is the
                    // net number of turns around the point, while crossings only supplies the
                    // parity.
                    winding += (b.Y > a.Y) ? 1 : -1;
                }
            }
        }
    }
    return mode == FillModeWinding ? winding != 0 : (crossings & 1) != 0;
}

// Builds a stroke as a heap of overlapping polygons: a rectangle per segment, plus joins and caps.
// They all turn the same way and cover the stroke only under the winding rule; even-odd filling
// would punch holes where they overlap.
std::vector<std::vector<PointF>> detail::StrokePolygons(const std::vector<Polyline>& figures, const Pen& pen,
                                                        double width, double tolerance)
{
    std::vector<std::vector<PointF>> out;
    double hw = width / 2;
    // A width of zero or less gives no outline at all. GetBounds, Widen and IsOutlineVisible
    // therefore raise such widths to 1 before calling.
    if (hw <= 0) return out;
    std::vector<REAL> dashes = pen.DashLengths();
    std::vector<Polyline> pieces;
    bool dashed = !dashes.empty();
    if (dashed)
        pieces = Dashed(figures, dashes, width, pen.GetDashOffset());
    else
        pieces = figures;
    LineCap dashCap = DashCapAsLineCap(pen.GetDashCap());

    for (const Polyline& fig : pieces)
    {
        std::vector<PointF> pts = Dedup(fig.points);
        // Dashes are open lines even when the figure they were cut from is closed.
        bool closed = fig.closed && !dashed;
        // Some figures return to their first point explicitly, as those of AddEllipse do. The
        // duplicate has to go, or the closing segment would have no length and no direction.
        if (closed && pts.size() > 1 && std::fabs(pts.front().X - pts.back().X) < 1e-7f &&
            std::fabs(pts.front().Y - pts.back().Y) < 1e-7f)
            pts.pop_back();
        if (pts.empty()) continue;
        if (pts.size() == 1)
        {
            // A zero-length figure shows its caps only when they have an extent of their own.
            LineCap c = dashed ? dashCap : pen.GetStartCap();
            // A point has no direction, so the x axis is used. Adding the cap both ways makes a
            // full square of two halves; other cap styles draw nothing here.
            if (c == LineCapRound || c == LineCapSquare)
                AddCap(out, c, pts[0], 1, 0, hw, width, tolerance),
                    AddCap(out, c, pts[0], -1, 0, hw, width, tolerance);
            continue;
        }
        size_t n = pts.size();
        // A closed figure has one more segment, from the last point back to the first.
        size_t segs = closed ? n : n - 1;
        std::vector<double> dx(segs), dy(segs);
        for (size_t i = 0; i < segs; ++i)
        {
            const PointF& a = pts[i];
            const PointF& b = pts[(i + 1) % n];
            // Not zero: Dedup has separated neighbouring points and the closing duplicate was
            // removed above.
            double l = Len(b.X - a.X, b.Y - a.Y);
            dx[i] = (b.X - a.X) / l;
            dy[i] = (b.Y - a.Y) / l;
            double nx = -dy[i] * hw, ny = dx[i] * hw;
            AddOriented(out, {PointF((REAL)(a.X + nx), (REAL)(a.Y + ny)),
                              PointF((REAL)(b.X + nx), (REAL)(b.Y + ny)),
                              PointF((REAL)(b.X - nx), (REAL)(b.Y - ny)),
                              PointF((REAL)(a.X - nx), (REAL)(a.Y - ny))});
        }
        // Joins sit at inner points, between the segment that ends there and the one that starts
        // there.
        for (size_t i = 1; i < segs; ++i)
            AddJoin(out, pen, pts[i], dx[i - 1], dy[i - 1], dx[i], dy[i], hw, tolerance);
        // A closed figure gets a join at its first point in place of two caps.
        if (closed)
            AddJoin(out, pen, pts[0], dx[segs - 1], dy[segs - 1], dx[0], dy[0], hw, tolerance);
        else
        {
            LineCap startCap = pen.GetStartCap(), endCap = pen.GetEndCap();
            if (dashed)
            {
                // Dash ends take the dash cap; the ends of the figure keep their own caps.
                bool figStart = false, figEnd = false;
                // Dashed copies a figure's first and last points unchanged, so comparing
                // coordinates tells which dashes touch a real end. Closed figures have no ends,
                // and all their dashes take the dash cap.
                for (const Polyline& f : figures)
                {
                    if (f.points.empty() || f.closed) continue;
                    if (f.points.front().Equals(pts.front())) figStart = true;
                    if (f.points.back().Equals(pts.back())) figEnd = true;
                }
                if (!figStart) startCap = dashCap;
                if (!figEnd) endCap = dashCap;
            }
            // The start cap gets the first direction negated, because AddCap expects a vector
            // pointing away from the line.
            AddCap(out, startCap, pts[0], -dx[0], -dy[0], hw, width, tolerance);
            AddCap(out, endCap, pts[n - 1], dx[segs - 1], dy[segs - 1], hw, width, tolerance);
        }
    }
    return out;
}

// ---------------------------------------------------------------- GraphicsPath

GraphicsPath::GraphicsPath(FillMode fillMode) : fillMode_(fillMode) {}

// Invalid arguments leave an empty path and InvalidParameter in lastResult_, as a constructor has
// no status to return. A count of zero is valid even with null arrays.
GraphicsPath::GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode)
    : fillMode_(fillMode)
{
    if (count < 0 || (count > 0 && (!points || !types)))
    {
        lastResult_ = InvalidParameter;
        return;
    }
    points_.assign(points, points + count);
    types_.assign(types, types + count);
    // A path has to open with a start point. Only the kind is replaced; flags on the first point
    // stay.
    if (!types_.empty()) types_[0] = (types_[0] & ~kTypeMask) | PathPointTypeStart;
    // After a closing point, or with no points, the next shape must begin a figure of its own;
    // otherwise it continues the last one.
    startNew_ = types_.empty() || (types_.back() & PathPointTypeCloseSubpath);
}

// Same rules as the PointF constructor, with coordinates converted one by one.
GraphicsPath::GraphicsPath(const Point* points, const BYTE* types, INT count, FillMode fillMode)
    : fillMode_(fillMode)
{
    if (count < 0 || (count > 0 && (!points || !types)))
    {
        lastResult_ = InvalidParameter;
        return;
    }
    for (INT i = 0; i < count; ++i)
        points_.push_back(PointF((REAL)points[i].X, (REAL)points[i].Y));
    types_.assign(types, types + count);
    if (!types_.empty()) types_[0] = (types_[0] & ~kTypeMask) | PathPointTypeStart;
    startNew_ = types_.empty() || (types_.back() & PathPointTypeCloseSubpath);
}

GraphicsPath::~GraphicsPath() = default;

GDIPLUS_LAST_STATUS(GraphicsPath)

GraphicsPath* GraphicsPath::Clone() const
{
    // The caller owns the copy. Points, types, fill mode and the pending figure start are taken
    // over, but not the last status.
    GraphicsPath* p = new GraphicsPath(fillMode_);
    p->points_ = points_;
    p->types_ = types_;
    p->startNew_ = startNew_;
    return p;
}

// Besides dropping the points, this puts the fill mode back to alternate, so a mode set earlier
// has to be set again.
Status GraphicsPath::Reset()
{
    points_.clear();
    types_.clear();
    fillMode_ = FillModeAlternate;
    startNew_ = true;
    return Ok;
}

FillMode GraphicsPath::GetFillMode() const
{
    return fillMode_;
}

Status GraphicsPath::SetFillMode(FillMode fillMode)
{
    fillMode_ = fillMode;
    return Ok;
}

Status GraphicsPath::GetPathData(PathData* pathData) const
{
    if (!pathData) return SetStatus(InvalidParameter);
    // The arrays already in pathData are released first, so on entry they must be null or come
    // from new[].
    delete[] pathData->Points;
    delete[] pathData->Types;
    pathData->Count = (INT)points_.size();
    // At least one element is allocated, so the pointers are not null even for an empty path;
    // Count still says 0.
    pathData->Points = new PointF[points_.size() ? points_.size() : 1];
    pathData->Types = new BYTE[types_.size() ? types_.size() : 1];
    std::copy(points_.begin(), points_.end(), pathData->Points);
    std::copy(types_.begin(), types_.end(), pathData->Types);
    return Ok;
}

// Only notes that the next added point begins a figure. The current figure stays open and no point
// is stored yet.
Status GraphicsPath::StartFigure()
{
    startNew_ = true;
    return Ok;
}

Status GraphicsPath::CloseFigure()
{
    if (!types_.empty())
    {
        // Closing is a flag on the figure's last point; no point is added for the closing edge.
        types_.back() |= PathPointTypeCloseSubpath;
        startNew_ = true;
    }
    return Ok;
}

Status GraphicsPath::CloseAllFigures()
{
    for (size_t i = 0; i < types_.size(); ++i)
    {
        // A figure ends at the last point of the path or just before the next start point.
        bool last = i + 1 == types_.size() || (types_[i + 1] & kTypeMask) == PathPointTypeStart;
        if (last) types_[i] |= PathPointTypeCloseSubpath;
    }
    startNew_ = true;
    return Ok;
}

Status GraphicsPath::SetMarker()
{
    // The marker is a flag on the latest point, so on an empty path there is nothing to mark and
    // the call has no effect.
    if (!types_.empty()) types_.back() |= PathPointTypePathMarker;
    return Ok;
}

Status GraphicsPath::ClearMarkers()
{
    for (BYTE& t : types_)
        t &= ~PathPointTypePathMarker;
    return Ok;
}

// Reverses the order of the figures and of the points within each. Close flags move to each
// figure's new last point, while path markers are not carried over.
Status GraphicsPath::Reverse()
{
    size_t n = points_.size();
    size_t start = 0;
    std::vector<PointF> pts(n);
    std::vector<BYTE> tys(n);
    while (start < n)
    {
        size_t end = start + 1;
        while (end < n && (types_[end] & kTypeMask) != PathPointTypeStart)
            ++end;
        // Figure [start, end) reversed in place; output keeps figure order reversed too.
        size_t outStart = n - end;
        bool closed = (types_[end - 1] & PathPointTypeCloseSubpath) != 0;
        for (size_t k = 0; k < end - start; ++k)
        {
            size_t src = end - 1 - k;
            pts[outStart + k] = points_[src];
            // A type describes the segment arriving at its point, so going backwards a point takes
            // the type of the one that followed it. Start, line, Bezier, Bezier, Bezier becomes
            // start, Bezier, Bezier, Bezier, line.
            BYTE t = k == 0 ? (BYTE)PathPointTypeStart : (BYTE)(types_[src + 1] & kTypeMask);
            tys[outStart + k] = t;
        }
        if (closed) tys[outStart + (end - start) - 1] |= PathPointTypeCloseSubpath;
        start = end;
    }
    points_ = pts;
    types_ = tys;
    return Ok;
}

Status GraphicsPath::GetLastPoint(PointF* lastPoint) const
{
    if (!lastPoint || points_.empty()) return SetStatus(InvalidParameter);
    *lastPoint = points_.back();
    return Ok;
}

// Decides how a new piece meets the path: it starts a figure, links to the open one by a line, or
// adds nothing when the open figure already ends at that point. Adding lines (0,0)-(5,0) and
// (5,0)-(5,5) thus stores three points, not four.
void GraphicsPath::BeginAdd(const PointF& first)
{
    if (startNew_ || points_.empty())
    {
        points_.push_back(first);
        types_.push_back(PathPointTypeStart);
        startNew_ = false;
    }
    else if (!points_.back().Equals(first))
    {
        points_.push_back(first);
        types_.push_back(PathPointTypeLine);
    }
}

// Reads pts[0] unconditionally, so callers must have checked that count is at least 1.
void GraphicsPath::AddPointsAsLines(const PointF* pts, INT count)
{
    BeginAdd(pts[0]);
    for (INT i = 1; i < count; ++i)
    {
        points_.push_back(pts[i]);
        types_.push_back(PathPointTypeLine);
    }
}

// The other AddLine overloads convert their arguments and end up here, so linking to the open
// figure is left to AddLines and BeginAdd.
Status GraphicsPath::AddLine(const PointF& pt1, const PointF& pt2)
{
    PointF p[2] = {pt1, pt2};
    return AddLines(p, 2);
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    return AddLine(PointF(x1, y1), PointF(x2, y2));
}

Status GraphicsPath::AddLine(const Point& pt1, const Point& pt2)
{
    return AddLine((REAL)pt1.X, (REAL)pt1.Y, (REAL)pt2.X, (REAL)pt2.Y);
}

Status GraphicsPath::AddLine(INT x1, INT y1, INT x2, INT y2)
{
    return AddLine((REAL)x1, (REAL)y1, (REAL)x2, (REAL)y2);
}

Status GraphicsPath::AddLines(const PointF* points, INT count)
{
    if (!points || count <= 0) return SetStatus(InvalidParameter);
    AddPointsAsLines(points, count);
    return Ok;
}

Status GraphicsPath::AddLines(const Point* points, INT count)
{
    if (!points || count <= 0) return SetStatus(InvalidParameter);
    std::vector<PointF> p;
    for (INT i = 0; i < count; ++i)
        p.push_back(PointF((REAL)points[i].X, (REAL)points[i].Y));
    return AddLines(p.data(), count);
}

namespace
{
// An arc's offsets from its centre, which depend only on its size and angles: the same products
// the points are made of, so a kept arc gives the same points to the last bit. Rounded shapes
// add the same four corners again and again, and the trigonometry was most of their cost.
struct ArcShape
{
    // These four values are the key of a kept arc. The position is not part of it, so the same
    // corner shape is found again anywhere in the plane.
    REAL w = 0, h = 0, start = 0, sweep = 0;
    // Zero marks a slot that has not been filled yet, and the lookup skips it.
    int segs = 0;
    // Offsets of the arc's first point from the centre.
    double first[2] = {0, 0};
    // Per segment: the first control point's offsets from the segment's start, the end point's
    // offsets from the centre, the second control point's offsets from the end point, and the
    // segment's start from the centre (computed afresh, as it was, not taken from the last end).
    double seg[5][8] = {};
};

// Returns the arc's shape from a small per-thread store, computing it on a miss. The reference
// stays valid only until its slot is reused by later calls on the same thread, so it should be
// read at once, as AppendBezierArc does.
const ArcShape& ArcShapeOf(REAL w, REAL h, REAL start, REAL sweep)
{
    constexpr size_t kKept = 8;
    thread_local ArcShape kept[kKept];
    thread_local size_t next = 0;
    for (const ArcShape& k : kept)
        if (k.segs > 0 && k.w == w && k.h == h && k.start == start && k.sweep == sweep) return k;
    // On a miss the slots are overwritten in turn, so the ninth different arc replaces the first.
    ArcShape& c = kept[next];
    next = (next + 1) % kKept;
    const double a = w / 2.0, b = h / 2.0;
    // More than a full turn is drawn as one turn. The key keeps the sweep as given, so 360 and 400
    // take separate slots with the same shape.
    double sw = std::clamp((double)sweep, -360.0, 360.0);
    double s0 = start * std::numbers::pi / 180.0, s1 = (start + sw) * std::numbers::pi / 180.0;
    double t0 = ParamAngle(s0, a, b);
    double t1 = ParamAngle(s1, a, b);
    // Start and end of a full turn are the same point, so the end is set from the start directly.
    // In the other cases a turn is added or taken until t1 lies on the side of t0 that the sweep's
    // sign asks for.
    if (std::fabs(sw) >= 360.0)
        t1 = t0 + (sw > 0 ? 2 * std::numbers::pi : -2 * std::numbers::pi);
    else if (sw > 0 && t1 < t0)
        t1 += 2 * std::numbers::pi;
    else if (sw < 0 && t1 > t0)
        t1 -= 2 * std::numbers::pi;
    // One Bezier per quarter turn or part of one. The small subtraction keeps an exact quarter,
    // rounded slightly upwards, from becoming two segments. The upper bound must not exceed the
    // first dimension of seg.
    const int segs = std::clamp((int)std::ceil(std::fabs(t1 - t0) / (std::numbers::pi / 2) - 1e-9), 1, 5);
    const double step = (t1 - t0) / segs;
    c.first[0] = a * std::cos(t0);
    c.first[1] = b * std::sin(t0);
    for (int i = 0; i < segs; ++i)
    {
        double ta = t0 + step * i, tb = ta + step;
        // Standard length factor of the control arms for an elliptic arc of this step; a quarter
        // turn gives about 0.5523. It is negative for a negative step, so the same formulas serve
        // both directions.
        double k = 4.0 / 3.0 * std::tan(step / 4);
        double* o = c.seg[i];
        o[0] = k * a * std::sin(ta);
        o[1] = k * b * std::cos(ta);
        o[2] = a * std::cos(tb);
        o[3] = b * std::sin(tb);
        o[4] = k * a * std::sin(tb);
        o[5] = k * b * std::cos(tb);
        o[6] = a * std::cos(ta);
        o[7] = b * std::sin(ta);
    }
    c.w = w, c.h = h, c.start = start, c.sweep = sweep, c.segs = segs;
    return c;
}
} // namespace

// Places the shape from ArcShapeOf around the rectangle's centre. With continueFigure the arc
// begins or extends a figure through BeginAdd; without it, the first point is always added as a
// line, which needs a figure already begun, as in AddPie.
void GraphicsPath::AppendBezierArc(REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep,
                                   bool continueFigure)
{
    const double a = w / 2.0, b = h / 2.0, cx = x + a, cy = y + b;
    const ArcShape& shape = ArcShapeOf(w, h, start, sweep);
    PointF first((REAL)(cx + shape.first[0]), (REAL)(cy + shape.first[1]));
    if (continueFigure)
        BeginAdd(first);
    else
    {
        points_.push_back(first);
        types_.push_back(PathPointTypeLine);
    }
    for (int i = 0; i < shape.segs; ++i)
    {
        const double* o = shape.seg[i];
        PointF pa((REAL)(cx + o[6]), (REAL)(cy + o[7]));
        PointF pb((REAL)(cx + o[2]), (REAL)(cy + o[3]));
        // The tangent at a parameter points along (-a sin, b cos). The first control point lies
        // forward along it from the start and the second lies backward from the end, hence the
        // opposite signs.
        PointF c1((REAL)(pa.X - o[0]), (REAL)(pa.Y + o[1]));
        PointF c2((REAL)(pb.X + o[4]), (REAL)(pb.Y - o[5]));
        points_.push_back(c1);
        points_.push_back(c2);
        points_.push_back(pb);
        types_.push_back(PathPointTypeBezier);
        types_.push_back(PathPointTypeBezier);
        types_.push_back(PathPointTypeBezier);
    }
}

Status GraphicsPath::AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

// Angles are in degrees, measured from the positive x axis towards positive y. A rectangle without
// positive size is refused before anything is added.
Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    if (width <= 0 || height <= 0) return SetStatus(InvalidParameter);
    AppendBezierArc(x, y, width, height, startAngle, sweepAngle, true);
    return Ok;
}

Status GraphicsPath::AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    return AddArc((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return AddArc((REAL)x, (REAL)y, (REAL)width, (REAL)height, startAngle, sweepAngle);
}

Status GraphicsPath::AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4)
{
    PointF p[4] = {pt1, pt2, pt3, pt4};
    return AddBeziers(p, 4);
}

Status GraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
    return AddBezier(PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4));
}

Status GraphicsPath::AddBezier(const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4)
{
    return AddBezier((REAL)pt1.X, (REAL)pt1.Y, (REAL)pt2.X, (REAL)pt2.Y, (REAL)pt3.X, (REAL)pt3.Y,
                     (REAL)pt4.X, (REAL)pt4.Y);
}

Status GraphicsPath::AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4)
{
    return AddBezier((REAL)x1, (REAL)y1, (REAL)x2, (REAL)y2, (REAL)x3, (REAL)y3, (REAL)x4, (REAL)y4);
}

Status GraphicsPath::AddBeziers(const PointF* points, INT count)
{
    // One start point and three more per curve, so only counts such as 4, 7 and 10 are valid.
    if (!points || count < 4 || (count - 1) % 3 != 0) return SetStatus(InvalidParameter);
    BeginAdd(points[0]);
    for (INT i = 1; i < count; ++i)
    {
        points_.push_back(points[i]);
        types_.push_back(PathPointTypeBezier);
    }
    return Ok;
}

Status GraphicsPath::AddBeziers(const Point* points, INT count)
{
    if (!points || count <= 0) return SetStatus(InvalidParameter);
    std::vector<PointF> p;
    for (INT i = 0; i < count; ++i)
        p.push_back(PointF((REAL)points[i].X, (REAL)points[i].Y));
    return AddBeziers(p.data(), count);
}

// Common worker of the open and closed curve overloads. It adds the given number of segments,
// beginning at input point offset; the closed form adds all of them as a figure of its own and
// does not use offset and segments beyond the check.
Status GraphicsPath::AddCurveImpl(const PointF* points, INT count, INT offset, INT segments, REAL tension,
                                  bool closed)
{
    // A closed curve has as many segments as points, an open one has one fewer. With 5 points in
    // an open curve, offset 1 with 3 segments fits, while offset 2 with 3 is refused.
    if (!points || count < (closed ? 3 : 2) || offset < 0 || segments < 1 ||
        offset + segments > count - (closed ? 0 : 1))
        return SetStatus(InvalidParameter);
    std::vector<PointF> bez;
    // The whole spline is computed even for a partial range, so the tangents at the cut ends still
    // depend on the neighbouring points outside it.
    CurveBeziers(points, count, closed, tension, bez);
    if (closed)
    {
        startNew_ = true;
        BeginAdd(bez[0]);
        for (size_t i = 1; i < bez.size(); ++i)
        {
            points_.push_back(bez[i]);
            types_.push_back(PathPointTypeBezier);
        }
        types_.back() |= PathPointTypeCloseSubpath;
        startNew_ = true;
        return Ok;
    }
    // Input point offset is at index offset * 3. For offset 1 and 2 segments, the figure starts
    // from bez[3] and takes bez[4] to bez[9].
    BeginAdd(bez[offset * 3]);
    for (INT i = offset * 3 + 1; i <= (offset + segments) * 3; ++i)
    {
        points_.push_back(bez[i]);
        types_.push_back(PathPointTypeBezier);
    }
    return Ok;
}

// Without a tension argument, 0.5 is used. The segment count of count - 1 covers the whole open
// curve.
Status GraphicsPath::AddCurve(const PointF* points, INT count)
{
    return AddCurveImpl(points, count, 0, count - 1, 0.5f, false);
}

Status GraphicsPath::AddCurve(const PointF* points, INT count, REAL tension)
{
    return AddCurveImpl(points, count, 0, count - 1, tension, false);
}

Status GraphicsPath::AddCurve(const PointF* points, INT count, INT offset, INT numberOfSegments, REAL tension)
{
    return AddCurveImpl(points, count, offset, numberOfSegments, tension, false);
}

Status GraphicsPath::AddCurve(const Point* points, INT count)
{
    std::vector<PointF> p = ToF(points, count);
    // A null array is passed on as null, so that AddCurveImpl can refuse it; the address of the
    // converted copy would hide it.
    return AddCurveImpl(points ? p.data() : nullptr, count, 0, count - 1, 0.5f, false);
}

Status GraphicsPath::AddCurve(const Point* points, INT count, REAL tension)
{
    std::vector<PointF> p = ToF(points, count);
    return AddCurveImpl(points ? p.data() : nullptr, count, 0, count - 1, tension, false);
}

Status GraphicsPath::AddCurve(const Point* points, INT count, INT offset, INT numberOfSegments, REAL tension)
{
    std::vector<PointF> p = ToF(points, count);
    return AddCurveImpl(points ? p.data() : nullptr, count, offset, numberOfSegments, tension, false);
}

// The segment count equals the point count because the last segment leads back to the first point.
Status GraphicsPath::AddClosedCurve(const PointF* points, INT count)
{
    return AddCurveImpl(points, count, 0, count, 0.5f, true);
}

Status GraphicsPath::AddClosedCurve(const PointF* points, INT count, REAL tension)
{
    return AddCurveImpl(points, count, 0, count, tension, true);
}

Status GraphicsPath::AddClosedCurve(const Point* points, INT count)
{
    std::vector<PointF> p = ToF(points, count);
    return AddCurveImpl(points ? p.data() : nullptr, count, 0, count, 0.5f, true);
}

Status GraphicsPath::AddClosedCurve(const Point* points, INT count, REAL tension)
{
    std::vector<PointF> p = ToF(points, count);
    return AddCurveImpl(points ? p.data() : nullptr, count, 0, count, tension, true);
}

Status GraphicsPath::AddRectangle(const RectF& rect)
{
    // A rectangle without area adds nothing, yet still counts as success. Negative sizes are
    // accepted and give the corners in another order.
    if (rect.Width == 0 || rect.Height == 0) return Ok;
    // Setting this before the points keeps the rectangle from being linked to an open figure, and
    // setting it again afterwards keeps the next shape from continuing the closed one.
    startNew_ = true;
    PointF p[4] = {PointF(rect.X, rect.Y), PointF(rect.X + rect.Width, rect.Y),
                   PointF(rect.X + rect.Width, rect.Y + rect.Height), PointF(rect.X, rect.Y + rect.Height)};
    AddPointsAsLines(p, 4);
    types_.back() |= PathPointTypeCloseSubpath;
    startNew_ = true;
    return Ok;
}

Status GraphicsPath::AddRectangle(const Rect& rect)
{
    return AddRectangle(RectF((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height));
}

Status GraphicsPath::AddRectangles(const RectF* rects, INT count)
{
    if (!rects || count <= 0) return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
        AddRectangle(rects[i]);
    return Ok;
}

Status GraphicsPath::AddRectangles(const Rect* rects, INT count)
{
    if (!rects || count <= 0) return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
        AddRectangle(rects[i]);
    return Ok;
}

Status GraphicsPath::AddEllipse(const RectF& rect)
{
    return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
}

// Adds a closed figure of 13 points, one start and four quarter curves of three. It begins at the
// right-most point, runs towards positive y and ends on its first point again.
Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height)
{
    startNew_ = true;
    double a = width / 2.0, b = height / 2.0, cx = x + a, cy = y + b;
    // Control arm length for a quarter circle, about 0.5523 of the radius; the same value that
    // ArcShapeOf finds for a quarter turn.
    const double k = 4.0 / 3.0 * (std::sqrt(2.0) - 1.0);
    PointF p[13] = {PointF((REAL)(cx + a), (REAL)cy),
                    PointF((REAL)(cx + a), (REAL)(cy + k * b)),
                    PointF((REAL)(cx + k * a), (REAL)(cy + b)),
                    PointF((REAL)cx, (REAL)(cy + b)),
                    PointF((REAL)(cx - k * a), (REAL)(cy + b)),
                    PointF((REAL)(cx - a), (REAL)(cy + k * b)),
                    PointF((REAL)(cx - a), (REAL)cy),
                    PointF((REAL)(cx - a), (REAL)(cy - k * b)),
                    PointF((REAL)(cx - k * a), (REAL)(cy - b)),
                    PointF((REAL)cx, (REAL)(cy - b)),
                    PointF((REAL)(cx + k * a), (REAL)(cy - b)),
                    PointF((REAL)(cx + a), (REAL)(cy - k * b)),
                    PointF((REAL)(cx + a), (REAL)cy)};
    points_.push_back(p[0]);
    types_.push_back(PathPointTypeStart);
    for (int i = 1; i < 13; ++i)
    {
        points_.push_back(p[i]);
        types_.push_back(PathPointTypeBezier);
    }
    types_.back() |= PathPointTypeCloseSubpath;
    startNew_ = true;
    return Ok;
}

Status GraphicsPath::AddEllipse(const Rect& rect)
{
    return AddEllipse((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height);
}

Status GraphicsPath::AddEllipse(INT x, INT y, INT width, INT height)
{
    return AddEllipse((REAL)x, (REAL)y, (REAL)width, (REAL)height);
}

Status GraphicsPath::AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle)
{
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

// The figure runs from the centre along a line to the arc's start, follows the arc, and the close
// flag draws the edge back. A quarter of a circle takes 5 points: start, line and three Bezier
// points.
Status GraphicsPath::AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    if (width <= 0 || height <= 0) return SetStatus(InvalidParameter);
    startNew_ = true;
    points_.push_back(PointF(x + width / 2, y + height / 2));
    types_.push_back(PathPointTypeStart);
    startNew_ = false;
    AppendBezierArc(x, y, width, height, startAngle, sweepAngle, false);
    types_.back() |= PathPointTypeCloseSubpath;
    startNew_ = true;
    return Ok;
}

Status GraphicsPath::AddPie(const Rect& rect, REAL startAngle, REAL sweepAngle)
{
    return AddPie((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddPie(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
{
    return AddPie((REAL)x, (REAL)y, (REAL)width, (REAL)height, startAngle, sweepAngle);
}

// The closing edge comes from the flag on the last point, so the caller need not repeat the first
// one.
Status GraphicsPath::AddPolygon(const PointF* points, INT count)
{
    if (!points || count < 3) return SetStatus(InvalidParameter);
    startNew_ = true;
    AddPointsAsLines(points, count);
    types_.back() |= PathPointTypeCloseSubpath;
    startNew_ = true;
    return Ok;
}

Status GraphicsPath::AddPolygon(const Point* points, INT count)
{
    if (!points || count < 3) return SetStatus(InvalidParameter);
    std::vector<PointF> p = ToF(points, count);
    return AddPolygon(p.data(), count);
}

Status GraphicsPath::AddPath(const GraphicsPath* addingPath, BOOL connect)
{
    if (!addingPath) return SetStatus(InvalidParameter);
    if (addingPath->points_.empty()) return Ok;
    // Working on copies allows a path to be added to itself: the loop would otherwise read vectors
    // that it is growing.
    std::vector<PointF> pts = addingPath->points_;
    std::vector<BYTE> tys = addingPath->types_;
    size_t first = 0;
    // Joining needs an open figure on this side. When it does not apply, the added path keeps its
    // own start point and its figures stay separate.
    if (connect && !startNew_ && !points_.empty() && !(tys[0] & PathPointTypeCloseSubpath))
    {
        // The first figure joins the open one by a line.
        if (!points_.back().Equals(pts[0]))
        {
            points_.push_back(pts[0]);
            // The start point becomes a line point but keeps its flags. When both points coincide
            // it is left out, and the next added point continues straight from the existing one.
            types_.push_back(PathPointTypeLine | (tys[0] & ~kTypeMask));
        }
        first = 1;
    }
    for (size_t i = first; i < pts.size(); ++i)
    {
        points_.push_back(pts[i]);
        types_.push_back(tys[i]);
    }
    // A closed last figure cannot be continued. Without connect, a figure start still pending in
    // the added path is taken over as well.
    startNew_ = (types_.back() & PathPointTypeCloseSubpath) != 0;
    if (!connect) startNew_ = addingPath->startNew_ || startNew_;
    return Ok;
}

// An origin is handed on as a layout rectangle of zero width and height.
Status GraphicsPath::AddString(const WCHAR* string, INT length, const FontFamily* family, INT style,
                               REAL emSize, const PointF& origin, const StringFormat* format)
{
    return AddStringImpl(string, length, family, style, emSize, RectF(origin.X, origin.Y, 0, 0), format);
}

Status GraphicsPath::AddString(const WCHAR* string, INT length, const FontFamily* family, INT style,
                               REAL emSize, const RectF& layoutRect, const StringFormat* format)
{
    return AddStringImpl(string, length, family, style, emSize, layoutRect, format);
}

Status GraphicsPath::AddString(const WCHAR* string, INT length, const FontFamily* family, INT style,
                               REAL emSize, const Point& origin, const StringFormat* format)
{
    return AddStringImpl(string, length, family, style, emSize, RectF((REAL)origin.X, (REAL)origin.Y, 0, 0),
                         format);
}

Status GraphicsPath::AddString(const WCHAR* string, INT length, const FontFamily* family, INT style,
                               REAL emSize, const Rect& layoutRect, const StringFormat* format)
{
    return AddStringImpl(
        string, length, family, style, emSize,
        RectF((REAL)layoutRect.X, (REAL)layoutRect.Y, (REAL)layoutRect.Width, (REAL)layoutRect.Height),
        format);
}

// Transforming the control points transforms the curves exactly, because a Bezier follows any
// affine map; types and flags stay as they are.
Status GraphicsPath::Transform(const Matrix* matrix)
{
    if (!matrix) return SetStatus(InvalidParameter);
    if (!points_.empty()) matrix->TransformPoints(points_.data(), (INT)points_.size());
    return Ok;
}

// Measures the flattened curves and not the control points, which may lie well outside the shape.
// The matrix is applied before the stroke is built, so it does not scale the pen width.
Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds) return SetStatus(InvalidParameter);
    std::vector<PointF> pts = points_;
    if (matrix && !pts.empty()) matrix->TransformPoints(pts.data(), (INT)pts.size());
    std::vector<Polyline> figs = FlattenFigures(pts, types_, 0.05);
    if (pen)
    {
        double w = pen->GetWidth();
        // A pen without width is measured as one unit wide, since StrokePolygons would return
        // nothing for it.
        if (w <= 0) w = 1;
        std::vector<std::vector<PointF>> polys = StrokePolygons(figs, *pen, w, 0.05);
        figs.clear();
        for (auto& p : polys)
        {
            Polyline pl;
            pl.points = std::move(p);
            figs.push_back(std::move(pl));
        }
    }
    double minX = DBL_MAX, minY = DBL_MAX, maxX = -DBL_MAX, maxY = -DBL_MAX;
    for (const Polyline& f : figs)
        for (const PointF& p : f.points)
        {
            minX = std::min(minX, (double)p.X);
            minY = std::min(minY, (double)p.Y);
            maxX = std::max(maxX, (double)p.X);
            maxY = std::max(maxY, (double)p.Y);
        }
    // The limits start out inverted and stay so only if no point was seen, which yields an empty
    // rectangle.
    if (minX > maxX)
        *bounds = RectF(0, 0, 0, 0);
    else
        *bounds = RectF((REAL)minX, (REAL)minY, (REAL)(maxX - minX), (REAL)(maxY - minY));
    return Ok;
}

Status GraphicsPath::GetBounds(Rect* bounds, const Matrix* matrix, const Pen* pen) const
{
    if (!bounds) return SetStatus(InvalidParameter);
    RectF r;
    Status s = GetBounds(&r, matrix, pen);
    if (s != Ok) return s;
    // Rounds outwards so that the integer rectangle contains the real one: x = 1.2 with width 2.5
    // spans 1.2 to 3.7 and gives left 1 and width 3.
    INT left = (INT)std::floor(r.X), top = (INT)std::floor(r.Y);
    INT right = (INT)std::ceil(r.X + r.Width), bottom = (INT)std::ceil(r.Y + r.Height);
    *bounds = Rect(left, top, right - left, bottom - top);
    return Ok;
}

Status GraphicsPath::Flatten(const Matrix* matrix, REAL flatness)
{
    if (matrix && !points_.empty()) matrix->TransformPoints(points_.data(), (INT)points_.size());
    // The lower limit on flatness keeps zero or negative values from asking for endless
    // subdivision.
    std::vector<Polyline> figs = FlattenFigures(points_, types_, std::max(flatness, 0.0001f));
    // Markers stay where the figures keep them: flattening keeps figure boundaries only.
    points_.clear();
    types_.clear();
    for (const Polyline& f : figs)
    {
        for (size_t i = 0; i < f.points.size(); ++i)
        {
            points_.push_back(f.points[i]);
            types_.push_back(i == 0 ? PathPointTypeStart : PathPointTypeLine);
        }
        if (f.closed && !types_.empty()) types_.back() |= PathPointTypeCloseSubpath;
    }
    return Ok;
}

// Replaces the path by the outline of its stroke. The matrix is applied to the points first, so
// the pen keeps its width in the transformed space.
Status GraphicsPath::Widen(const Pen* pen, const Matrix* matrix, REAL flatness)
{
    if (!pen) return SetStatus(InvalidParameter);
    std::vector<PointF> pts = points_;
    if (matrix && !pts.empty()) matrix->TransformPoints(pts.data(), (INT)pts.size());
    double tol = std::max(flatness, 0.0001f);
    std::vector<Polyline> figs = FlattenFigures(pts, types_, tol);
    double w = pen->GetWidth();
    if (w <= 0) w = 1;
    std::vector<std::vector<PointF>> polys = StrokePolygons(figs, *pen, w, tol);
    points_.clear();
    types_.clear();
    for (const auto& p : polys)
    {
        for (size_t i = 0; i < p.size(); ++i)
        {
            points_.push_back(p[i]);
            types_.push_back(i == 0 ? PathPointTypeStart : PathPointTypeLine);
        }
        // Each polygon has at least three points, as AddOriented drops smaller ones, so there is a
        // last type to flag.
        types_.back() |= PathPointTypeCloseSubpath;
    }
    // The pieces overlap and all turn the same way: they cover the stroke under the winding rule.
    fillMode_ = FillModeWinding;
    // The figures written above are all closed, so whatever is added next must begin its own.
    startNew_ = true;
    return Ok;
}

INT GraphicsPath::GetPointCount() const
{
    return (INT)points_.size();
}

Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const
{
    // The buffer may be larger than needed; only as many elements as the path has are written.
    // GetPointCount gives the size to allocate.
    if (!types || count < (INT)types_.size()) return SetStatus(InvalidParameter);
    std::copy(types_.begin(), types_.end(), types);
    return Ok;
}

Status GraphicsPath::GetPathPoints(PointF* points, INT count) const
{
    if (!points || count < (INT)points_.size()) return SetStatus(InvalidParameter);
    std::copy(points_.begin(), points_.end(), points);
    return Ok;
}

Status GraphicsPath::GetPathPoints(Point* points, INT count) const
{
    if (!points || count < (INT)points_.size()) return SetStatus(InvalidParameter);
    for (size_t i = 0; i < points_.size(); ++i)
        points[i] = Point(GpRound(points_[i].X), GpRound(points_[i].Y));
    return Ok;
}

BOOL GraphicsPath::IsVisible(const PointF& point, const Graphics* g) const
{
    return IsVisible(point.X, point.Y, g);
}

// Tests against the path's own coordinates; the Graphics argument is not used. Open figures count
// as if closed, because PointInPolygons joins their ends.
BOOL GraphicsPath::IsVisible(REAL x, REAL y, const Graphics*) const
{
    std::vector<Polyline> figs = FlattenFigures(points_, types_, 0.05);
    return PointInPolygons(figs, x, y, fillMode_);
}

BOOL GraphicsPath::IsVisible(const Point& point, const Graphics* g) const
{
    return IsVisible((REAL)point.X, (REAL)point.Y, g);
}

BOOL GraphicsPath::IsVisible(INT x, INT y, const Graphics* g) const
{
    return IsVisible((REAL)x, (REAL)y, g);
}

BOOL GraphicsPath::IsOutlineVisible(const PointF& point, const Pen* pen, const Graphics* g) const
{
    return IsOutlineVisible(point.X, point.Y, pen, g);
}

BOOL GraphicsPath::IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics*) const
{
    if (!pen) return FALSE;
    std::vector<Polyline> figs = FlattenFigures(points_, types_, 0.05);
    // Thin pens are tested as one unit wide, so that a hairline can still be hit.
    double w = std::max(1.0, (double)pen->GetWidth());
    std::vector<std::vector<PointF>> polys = StrokePolygons(figs, *pen, w, 0.05);
    std::vector<Polyline> outline;
    for (auto& p : polys)
    {
        Polyline pl;
        pl.points = std::move(p);
        pl.closed = true;
        outline.push_back(std::move(pl));
    }
    // The path's own fill mode plays no part here: the stroke pieces overlap, and only the winding
    // rule treats them as one area.
    return PointInPolygons(outline, x, y, FillModeWinding);
}

BOOL GraphicsPath::IsOutlineVisible(const Point& point, const Pen* pen, const Graphics* g) const
{
    return IsOutlineVisible((REAL)point.X, (REAL)point.Y, pen, g);
}

BOOL GraphicsPath::IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* g) const
{
    return IsOutlineVisible((REAL)x, (REAL)y, pen, g);
}

} // namespace Gdiplus
