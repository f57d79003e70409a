// Lines and filled shapes with the selected pen and brush, through the binary raster
// operation. Shapes are drawn aliased, as GDI draws them: cairo renders each one into a
// coverage mask and the covered pixels are combined here; one-pixel pens are stepped
// pixel by pixel so that a line leaves out its last point.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_metafile_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <numbers>

using namespace gdi;

namespace
{

// The selected pen boiled down to what the drawing code needs. The defaults describe a pen that
// draws nothing, so ReadPen can return the struct untouched when no pen or a PS_NULL pen is
// selected.
struct PenInfo
{
    bool null = true;
    bool cosmetic = true; // one device pixel wide
    double width = 1;     // logical width of a wide pen
    int style = PS_SOLID;
    uint32_t color = 0;
};

// The scale is the square root of the matrix determinant, an average of both axes that rotation
// and mirroring leave unchanged. The colour comes back ready for the target, already reduced by
// MonoPixel when `mono` is set.
PenInfo ReadPen(const Dc& dc, const cairo_matrix_t& m, bool mono)
{
    PenInfo pi;
    const Pen* pen = dc.st.pen.get();
    if (!pen || pen->style == PS_NULL)
    {
        return pi;
    }
    pi.null = false;
    pi.style = static_cast<int>(pen->style & PS_STYLE_MASK);
    // A pen marked dcPen has no colour of its own here: the DC's current pen colour is looked up
    // at each drawing call.
    pi.color = ArgbFromColorref(pen->dcPen ? dc.st.dcPenColor : pen->color);
    if (mono)
    {
        pi.color = MonoPixel(pi.color);
    }
    const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    pi.width = pen->width;
    // Width 1 under a mapping that doubles both axes has determinant 4 and scale 2, so it comes to
    // 2 pixels and is stroked as a wide pen. Unscaled it comes to 1, below 1.5, and is stepped
    // pixel by pixel. Width 0 is one pixel under any mapping.
    pi.cosmetic = pen->width == 0 || pen->width * scale < 1.5;
    return pi;
}

// Writes one pixel through the binary raster operation.
inline void Put(Target& t, int rop2, int x, int y, uint32_t color)
{
    // There is no bounds test here, so callers must have clipped x and y to the target already.
    uint32_t& d = t.Row(y)[x];
    // The raster operation works on whole 32-bit values and may disturb the top byte, so only the
    // low 24 bits of its result are kept and the alpha is set to opaque again.
    const uint32_t v = (Rop2(rop2, color, d) & 0xFFFFFFu) | 0xFF000000u;
    d = t.mono ? MonoPixel(v) : v;
}

// The pixels a one-pixel pen draws, with its dash pattern carried from segment to segment.
class CosmeticLine
{
public:
    // The target is held by reference and the region by pointer, so both must outlive this object.
    // In practice they belong to the Frame of the running call.
    CosmeticLine(Target& t, const Dc& dc, const cairo_region_t* area, const PenInfo& pen)
        : t_(t), area_(area), rop2_(dc.st.rop2), color_(pen.color)
    {
        back_ = ArgbFromColorref(dc.st.bkColor);
        if (t.mono)
        {
            back_ = MonoPixel(back_);
        }
        // With an OPAQUE background mode the gaps of a dashed pen are painted in the background
        // colour; otherwise Plot leaves them untouched.
        opaqueGaps_ = dc.st.bkMode == OPAQUE;
        // One rectangle (the usual unclipped surface) is tested by its bounds.
        if (area_ && cairo_region_num_rectangles(area_) == 1)
        {
            cairo_region_get_extents(area_, &box_);
            single_ = true;
        }
        // Each list gives run lengths in pixels, alternating drawn and gap, beginning with drawn.
        // The lists must have an even number of entries, because Plot tells a dash from a gap by
        // the parity of the index, and that has to hold after wrapping round. Other styles leave
        // the list empty, which means solid.
        switch (pen.style)
        {
        case PS_DASH:
            dashes_ = {18, 6};
            break;
        case PS_DOT:
            dashes_ = {3, 3};
            break;
        case PS_DASHDOT:
            dashes_ = {9, 6, 3, 6};
            break;
        case PS_DASHDOTDOT:
            dashes_ = {9, 3, 3, 3, 3, 3};
            break;
        case PS_ALTERNATE:
            dashes_ = {1, 1};
            break;
        default:
            break;
        }
    }

    // From (x0, y0) towards (x1, y1), leaving out (x1, y1).
    void Segment(int x0, int y0, int x1, int y1)
    {
        // The first test is true when exactly one coordinate matches, so for a horizontal or
        // vertical run but not for a zero-length one, which falls through and draws nothing. Span
        // writes without reading the destination and clips to one box, hence the demand for
        // R2_COPYPEN and a single rectangle.
        if ((x0 == x1) != (y0 == y1) && dashes_.empty() && single_ && rop2_ == R2_COPYPEN)
        {
            Span(x0, y0, x1, y1);
            return;
        }
        // Integer error stepping, with dy kept negative. From (0,0) to (3,1): dx = 3, dy = -1, err
        // = 2. The loop plots (0,0), (1,0) and (2,1), then reaches (3,1) and stops without
        // plotting it.
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        while (x0 != x1 || y0 != y1)
        {
            Plot(x0, y0);
            const int e2 = 2 * err;
            if (e2 >= dy)
            {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx)
            {
                err += dx;
                y0 += sy;
            }
        }
    }

    void Plot(int x, int y)
    {
        bool on = true;
        if (!dashes_.empty())
        {
            // The dash position moves on before the clipping tests and for gap pixels too, so the
            // pattern does not shift when part of a line is hidden. With {3, 3}, pixels 0 to 2 are
            // drawn, 3 to 5 are gap, and pixel 6 starts a new dash.
            on = (dashIndex_ % 2) == 0;
            if (++dashPos_ >= dashes_[dashIndex_])
            {
                dashPos_ = 0;
                dashIndex_ = (dashIndex_ + 1) % dashes_.size();
            }
        }
        if (!on && !opaqueGaps_)
        {
            return;
        }
        // Put indexes the row directly, so points off the surface must be dropped before it is
        // reached.
        if (x < 0 || y < 0 || x >= t_.width || y >= t_.height)
        {
            return;
        }
        if (single_ ? (x < box_.x || y < box_.y || x >= box_.x + box_.width || y >= box_.y + box_.height)
                    : !cairo_region_contains_point(area_, x, y))
        {
            return;
        }
        Put(t_, rop2_, x, y, on ? color_ : back_);
    }

private:
    // A solid run along a row or a column, copied in at once: the pixels Plot gives it, from
    // (x0, y0) up to but not including (x1, y1), within the one clip rectangle.
    void Span(int x0, int y0, int x1, int y1)
    {
        // The same value Put would store for R2_COPYPEN, worked out once for the whole run.
        const uint32_t v = (color_ & 0xFFFFFFu) | 0xFF000000u;
        const uint32_t pixel = t_.mono ? MonoPixel(v) : v;
        const int left = std::max(box_.x, 0), top = std::max(box_.y, 0);
        const int right = std::min(box_.x + box_.width, t_.width), bottom = std::min(box_.y + box_.height, t_.height);
        if (y0 == y1)
        {
            if (y0 < top || y0 >= bottom) return;
            // Turns either direction into a half-open range that keeps the start and drops the
            // end. Going left from x0 = 5 to x1 = 2 covers pixels 5, 4 and 3, so from = 3 and to =
            // 6. Clipping may leave the range empty, which the next test catches.
            const int from = std::max(x0 < x1 ? x0 : x1 + 1, left), to = std::min(x0 < x1 ? x1 : x0 + 1, right);
            if (from < to) std::fill_n(t_.Row(y0) + from, to - from, pixel);
            return;
        }
        if (x0 < left || x0 >= right) return;
        const int from = std::max(y0 < y1 ? y0 : y1 + 1, top), to = std::min(y0 < y1 ? y1 : y0 + 1, bottom);
        for (int y = from; y < to; ++y) t_.Row(y)[x0] = pixel;
    }

    Target& t_;
    const cairo_region_t* area_;
    int rop2_;
    uint32_t color_;
    uint32_t back_ = 0;
    bool opaqueGaps_ = false;
    bool single_ = false;
    cairo_rectangle_int_t box_{0, 0, 0, 0};
    std::vector<int> dashes_;
    // Dash state lasts as long as the object, so all segments of one figure must go through the
    // same CosmeticLine; a new one starts the pattern again.
    size_t dashIndex_ = 0;
    int dashPos_ = 0;
};

// Renders a path into an aliased coverage mask and lets `combine` handle each covered pixel of
// the drawable area. `build` draws on a context whose user space is device space; it is called
// twice, first to measure its ink, so that a small shape on a large window renders and scans
// only its own box rather than the whole window.
template <class Build, class Combine> void MaskDraw(const cairo_region_t* area, Build build, Combine combine)
{
    // Begins as the bounds of the drawable area and is narrowed below to the shape's own box. From
    // then on its corner is the origin of the mask.
    cairo_rectangle_int_t e;
    cairo_region_get_extents(area, &e);
    if (e.width <= 0 || e.height <= 0)
    {
        return;
    }
    {
        // A recording surface without extents is unbounded, so the shape is measured in full even
        // where it lies outside the window.
        cairo_surface_t* ink = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
        cairo_t* cr = cairo_create(ink);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        build(cr);
        cairo_destroy(cr);
        double x0 = 0, y0 = 0, w = 0, h = 0;
        cairo_recording_surface_ink_extents(ink, &x0, &y0, &w, &h);
        cairo_surface_destroy(ink);
        // Rounded out by a pixel: the measure is of the path, the mask covers pixel centres.
        const int left = std::max(e.x, (int)std::floor(x0) - 1);
        const int top = std::max(e.y, (int)std::floor(y0) - 1);
        const int right = std::min(e.x + e.width, (int)std::ceil(x0 + w) + 1);
        const int bottom = std::min(e.y + e.height, (int)std::ceil(y0 + h) + 1);
        // A path with no ink ends here, for example an ellipse whose box has no width, and so does
        // a shape lying wholly outside the drawable area.
        if (!(w > 0 && h > 0) || right <= left || bottom <= top)
        {
            return;
        }
        e = {left, top, right - left, bottom - top};
    }
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, e.width, e.height);
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Moves device pixel (e.x, e.y) to the mask's first pixel. `build` must therefore add to the
    // current matrix, as cairo_transform does; replacing it would lose this shift.
    cairo_translate(cr, -e.x, -e.y);
    build(cr);
    cairo_destroy(cr);
    // Cairo may still hold pending drawing, so the surface is flushed before its bytes are read
    // directly.
    cairo_surface_flush(mask);
    const uint8_t* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    if (data)
    {
        // The rectangles of a cairo region do not overlap, and the whole shape sits in one mask,
        // so each covered pixel is combined once. Operations such as XOR depend on this: a second
        // pass over a pixel would undo the first.
        const int n = cairo_region_num_rectangles(area);
        for (int i = 0; i < n; ++i)
        {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(area, i, &r);
            const int x0 = std::max(r.x, e.x), x1 = std::min(r.x + r.width, e.x + e.width);
            const int y0 = std::max(r.y, e.y), y1 = std::min(r.y + r.height, e.y + e.height);
            for (int y = y0; y < y1; ++y)
            {
                // The row pointer is shifted back by e.x so that it can be indexed with device
                // coordinates. With e.x = 100, m[100] is the first byte of the mask row.
                const uint8_t* m = data + static_cast<size_t>(y - e.y) * stride - e.x;
                for (int x = x0; x < x1; ++x)
                {
                    if (m[x] >= 128)
                    {
                        combine(x, y);
                    }
                }
            }
        }
    }
    cairo_surface_destroy(mask);
}

// A drawing call's common frame: the target, the drawable area and the device matrix.
struct Frame
{
    std::shared_ptr<Dc> dc;
    Target t;
    // Owned by the frame and freed in its destructor. It stays null when Acquire fails.
    cairo_region_t* area = nullptr;
    cairo_matrix_t m;
    bool ok = false;

    // `overwriting` as for Acquire: the drawing then writes every pixel or calls EnsureWritten.
    explicit Frame(HDC hdc, bool overwriting = false) : dc(LookupDc(hdc))
    {
        // A failed Acquire leaves `ok` false, and the destructor then releases nothing. Callers
        // must test `ok` before using the other members.
        if (!Acquire(dc, t, overwriting))
        {
            return;
        }
        area = DrawRegion(*dc, t.width, t.height);
        m = DeviceMatrix(dc->st);
        ok = true;
    }
    ~Frame()
    {
        if (area)
        {
            cairo_region_destroy(area);
        }
        if (ok)
        {
            // Pairs the successful Acquire with one Release on every way out of the caller, early
            // returns included.
            Release(t, !t.readOnly);
        }
    }
    // A copy would free the region and release the target a second time.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
};

// Fills a region pixel by pixel with the brush selected in the DC. The region must already be cut
// to f.area, since neither this loop nor Put checks the surface bounds.
void FillWithBrush(Frame& f, const cairo_region_t* area)
{
    Dc& dc = *f.dc;
    BrushSampler brush(dc, dc.st.brush.get(), f.t.mono);
    if (brush.Null() || f.t.readOnly)
    {
        return;
    }
    const int rop2 = dc.st.rop2;
    const int n = cairo_region_num_rectangles(area);
    for (int i = 0; i < n; ++i)
    {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(area, i, &r);
        for (int y = r.y; y < r.y + r.height; ++y)
        {
            for (int x = r.x; x < r.x + r.width; ++x)
            {
                uint32_t p;
                // Where Sample returns false the brush has nothing to draw, and the destination
                // pixel keeps its value.
                if (brush.Sample(x, y, p))
                {
                    Put(f.t, rop2, x, y, p);
                }
            }
        }
    }
}

// `build` only adds the path, with any transform it needs; the fill rule and the fill itself are
// applied here. The brush is the one selected in the DC, which is why FillRect swaps its own in
// before calling.
template <class Build> void FillPathWithBrush(Frame& f, Build build)
{
    Dc& dc = *f.dc;
    BrushSampler brush(dc, dc.st.brush.get(), f.t.mono);
    if (brush.Null() || f.t.readOnly)
    {
        return;
    }
    const int rop2 = dc.st.rop2;
    MaskDraw(
        f.area,
        [&](cairo_t* cr)
        {
            build(cr);
            // The rule matters where a path crosses itself: the centre of a five-pointed star
            // drawn in one stroke is filled with WINDING and left empty with the even-odd rule.
            cairo_set_fill_rule(cr, dc.st.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING
                                                                  : CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
        },
        [&](int x, int y)
        {
            uint32_t p;
            if (brush.Sample(x, y, p))
            {
                Put(f.t, rop2, x, y, p);
            }
        });
}

// A wide pen: the path stroked in logical space, so that the pen scales with the mapping.
template <class Build> void StrokeWide(Frame& f, const PenInfo& pen, Build buildLogical, bool closed)
{
    if (f.t.readOnly)
    {
        return;
    }
    const int rop2 = f.dc->st.rop2;
    MaskDraw(
        f.area,
        [&](cairo_t* cr)
        {
            // The matrix must still be in force when cairo_stroke runs, because cairo applies the
            // line width in the user space of that moment.
            cairo_transform(cr, &f.m);
            buildLogical(cr);
            if (closed)
            {
                // Closing the path joins the last segment to the first; merely drawing back to the
                // start would leave two caps there.
                cairo_close_path(cr);
            }
            cairo_set_line_width(cr, pen.width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        },
        [&](int x, int y) { Put(f.t, rop2, x, y, pen.color); });
}

// Each point is rounded to a whole pixel by itself, so a point shared by two segments lands on the
// same pixel for both.
POINT ToDevice(const cairo_matrix_t& m, double x, double y)
{
    cairo_matrix_transform_point(&m, &x, &y);
    return POINT{RoundCoord(x), RoundCoord(y)};
}

void PolylineImpl(Frame& f, const POINT* pts, int count, bool closed)
{
    const PenInfo pen = ReadPen(*f.dc, f.m, f.t.mono);
    if (pen.null || count < 2)
    {
        return;
    }
    if (pen.cosmetic)
    {
        CosmeticLine line(f.t, *f.dc, f.area, pen);
        std::vector<POINT> d(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            d[static_cast<size_t>(i)] = ToDevice(f.m, pts[i].x, pts[i].y);
        }
        // Each segment omits its end point, which the next one draws as its start, so a joint is
        // not combined twice. In a closed triangle the extra segment draws the last point and
        // stops short of the first; in an open line the last point stays undrawn.
        for (int i = 0; i + 1 < count; ++i)
        {
            line.Segment(d[i].x, d[i].y, d[i + 1].x, d[i + 1].y);
        }
        if (closed)
        {
            line.Segment(d.back().x, d.back().y, d.front().x, d.front().y);
        }
    }
    else
    {
        StrokeWide(
            f, pen,
            [&](cairo_t* cr)
            {
                cairo_move_to(cr, pts[0].x, pts[0].y);
                for (int i = 1; i < count; ++i)
                {
                    cairo_line_to(cr, pts[i].x, pts[i].y);
                }
            },
            closed);
    }
}

// Adds a unit circle stretched to the box. For the box (0, 0, 10, 6) the radii are 5 and 3 and the
// centre is (5, 3). An empty or reversed box adds nothing to the path.
void EllipsePath(cairo_t* cr, double l, double t, double r, double b)
{
    const double rx = (r - l) / 2, ry = (b - t) / 2;
    if (rx <= 0 || ry <= 0)
    {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, l + rx, t + ry);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    // The path keeps its stretched shape after the restore, while a later stroke is no longer
    // distorted by the radii.
    cairo_restore(cr);
}

// `ew` and `eh` are the full axes of the corner ellipse, halved here and limited to half the box.
// With a box of 100 by 40 and axes of 60 by 60, rx = 30 and ry = 20, so the left and right sides
// are all curve. A zero axis gives a plain rectangle.
void RoundRectPath(cairo_t* cr, double l, double t, double r, double b, double ew, double eh)
{
    const double rx = std::min(std::fabs(ew) / 2, (r - l) / 2), ry = std::min(std::fabs(eh) / 2, (b - t) / 2);
    if (rx <= 0 || ry <= 0)
    {
        cairo_rectangle(cr, l, t, r - l, b - t);
        return;
    }
    // Adds a quarter of an ellipse starting at angle a0. Cairo connects an arc to the current
    // point with a straight line, so the four calls below also produce the sides, provided they go
    // round the box in order.
    auto corner = [&](double cx, double cy, double a0)
    {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, a0, a0 + std::numbers::pi / 2);
        cairo_restore(cr);
    };
    // Without a new sub-path, the first arc would be joined by a line to whatever point came
    // before.
    cairo_new_sub_path(cr);
    corner(r - rx, t + ry, -std::numbers::pi / 2);
    corner(r - rx, b - ry, 0);
    corner(l + rx, b - ry, std::numbers::pi / 2);
    corner(l + rx, t + ry, std::numbers::pi);
    cairo_close_path(cr);
}

enum class Shape
{
    Rectangle,
    Ellipse,
    RoundRect,
};

// Rectangle, Ellipse and RoundRect: the interior leaves out the right and bottom edge, the
// pen draws on the outermost pixels of the box.
BOOL DrawShape(HDC hdc, Shape shape, int left, int top, int right, int bottom, int ew, int eh)
{
    Frame f(hdc);
    if (!f.ok)
    {
        return FALSE;
    }
    const PenInfo pen = ReadPen(*f.dc, f.m, f.t.mono);
    if (AxisAligned(f.m))
    {
        const RECT d = DeviceRect(f.dc->st, left, top, right, bottom);
        const double sx = std::fabs(f.m.xx), sy = std::fabs(f.m.yy);
        // The axis-aligned branch builds its paths in device pixels, so the corner axes are scaled
        // here; the rotated branch passes the logical ones and lets the matrix scale them.
        const double dw = ew * sx, dh = eh * sy;
        // Interior.
        auto interior = [&](cairo_t* cr)
        {
            switch (shape)
            {
            case Shape::Rectangle:
                cairo_rectangle(cr, d.left, d.top, d.right - d.left - 1, d.bottom - d.top - 1);
                break;
            case Shape::Ellipse:
                EllipsePath(cr, d.left, d.top, d.right - 1, d.bottom - 1);
                break;
            case Shape::RoundRect:
                RoundRectPath(cr, d.left, d.top, d.right - 1, d.bottom - 1, dw, dh);
                break;
            }
        };
        // The interior is filled before the outline is drawn, so the pen ends up on top where the
        // two meet.
        if (shape == Shape::Rectangle)
        {
            // For device columns 10 to 20, with 20 excluded, the region covers 10 to 18 and leaves
            // 19 to the pen. The max calls keep an empty box from becoming a reversed region,
            // since right - 1 would then lie left of left.
            cairo_region_t* in =
                RectRegion(d.left, d.top, std::max(d.left, d.right - 1), std::max(d.top, d.bottom - 1));
            cairo_region_intersect(in, f.area);
            FillWithBrush(f, in);
            cairo_region_destroy(in);
        }
        else
        {
            FillPathWithBrush(f, interior);
        }
        if (pen.null || f.t.readOnly)
        {
            return TRUE;
        }
        // This stroke is made in device space, so the pen width is scaled by hand with the mean of
        // both axes: width 3 at a scale of 2 by 2 becomes 6 pixels.
        const double w = pen.cosmetic ? 1.0 : pen.width * std::sqrt(sx * sy);
        const bool inside = f.dc->st.pen && (f.dc->st.pen->style & PS_STYLE_MASK) == PS_INSIDEFRAME;
        if (shape == Shape::Rectangle && pen.cosmetic)
        {
            const POINT corners[4] = {
                {d.left, d.top}, {d.right - 1, d.top}, {d.right - 1, d.bottom - 1}, {d.left, d.bottom - 1}};
            // One object goes round all four sides, which carries the dashes past the corners.
            // Each side leaves its end corner to the next side.
            CosmeticLine line(f.t, *f.dc, f.area, pen);
            for (int i = 0; i < 4; ++i)
            {
                line.Segment(corners[i].x, corners[i].y, corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
            }
            return TRUE;
        }
        // The pen's centre line: through the outermost pixel centres, or inside the frame.
        const double inset = inside && !pen.cosmetic ? w / 2 : 0.5;
        // With d from 10 to 20 and an inset of 0.5, the centre line runs from 10.5 to 19.5, and a
        // one-pixel stroke covers pixels 10 and 19. A 4-pixel inside-frame pen is inset by 2, so
        // its left edge covers 10 to 14 and stays within the box.
        const double l = d.left + inset, t = d.top + inset, r = d.right - inset, b = d.bottom - inset;
        const int rop2 = f.dc->st.rop2;
        MaskDraw(
            f.area,
            [&](cairo_t* cr)
            {
                switch (shape)
                {
                case Shape::Rectangle:
                    cairo_rectangle(cr, l, t, r - l, b - t);
                    break;
                case Shape::Ellipse:
                    EllipsePath(cr, l, t, r, b);
                    break;
                case Shape::RoundRect:
                    RoundRectPath(cr, l, t, r, b, dw, dh);
                    break;
                }
                cairo_set_line_width(cr, w);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke(cr);
            },
            [&](int x, int y) { Put(f.t, rop2, x, y, pen.color); });
        return TRUE;
    }
    // A rotated or sheared mapping: the shape in logical space through the matrix.
    auto logical = [&](cairo_t* cr)
    {
        switch (shape)
        {
        case Shape::Rectangle:
            cairo_rectangle(cr, left, top, right - left, bottom - top);
            break;
        case Shape::Ellipse:
            EllipsePath(cr, left, top, right, bottom);
            break;
        case Shape::RoundRect:
            RoundRectPath(cr, left, top, right, bottom, ew, eh);
            break;
        }
    };
    FillPathWithBrush(f,
                      [&](cairo_t* cr)
                      {
                          cairo_transform(cr, &f.m);
                          logical(cr);
                      });
    if (!pen.null)
    {
        PenInfo p = pen;
        if (p.cosmetic)
        {
            // One device pixel, whatever the mapping.
            const double scale = std::sqrt(std::fabs(f.m.xx * f.m.yy - f.m.xy * f.m.yx));
            // StrokeWide sends the width through the matrix, so the inverse scale comes out as one
            // pixel: at scale 4 the width is 0.25. A matrix that collapses the plane has scale 0,
            // and the fallback avoids dividing by it.
            p.width = scale > 0 ? 1.0 / scale : 1.0;
        }
        // `closed` is false because each of the three shapes already closes its own path.
        StrokeWide(f, p, logical, false);
    }
    return TRUE;
}

} // namespace

namespace
{
// While a path is recorded, lines go into it: a figure of the points (a LineTo from the current
// position when there are none), closed for polygons.
bool PathLines(HDC hdc, const POINT* points, int count, bool closed, POINT lineTo)
{
    auto dc = LookupDc(hdc);
    // False tells the caller that no path is being recorded and that it must draw the lines
    // itself.
    if (!dc || dc->pathState != 1)
    {
        return false;
    }
    if (!points)
    {
        // A path that begins with LineTo needs a starting point, so the current position is
        // recorded first as a move.
        if (dc->pathTypes.empty())
        {
            const BYTE move = PT_MOVETO;
            PathAppend(hdc, &dc->st.curPos, &move, 1);
        }
        const BYTE line = PT_LINETO;
        PathAppend(hdc, &lineTo, &line, 1);
        // LineTo returns as soon as this succeeds, so the current position has to be moved on here
        // for the next line to start from.
        dc->st.curPos = lineTo;
        return true;
    }
    // `count` must be at least 1, since the first and last entries are written directly; Polyline
    // and Polygon reject fewer than two points. A triangle gets a move, a line, and a line
    // carrying the close flag.
    std::vector<BYTE> types(static_cast<size_t>(count), PT_LINETO);
    types[0] = PT_MOVETO;
    if (closed)
    {
        types.back() |= PT_CLOSEFIGURE;
    }
    return PathAppend(hdc, points, types.data(), count);
}
} // namespace

namespace
{
// A solid brush on an axis-aligned mapping with at most one clip rectangle: the device rectangle
// is worked out and filled row by row, without making regions. Gives the pixels the general
// road (PatternFill with PATCOPY) gives; false when it does not apply and nothing was done.
bool TrySolidFillRect(const std::shared_ptr<Dc>& dc, const RECT& rect, const Brush& brush)
{
    if (brush.style != BS_SOLID || dc->meta)
    {
        return false;
    }
    const cairo_region_t* clip = dc->st.clip.get();
    const cairo_matrix_t m = DeviceMatrix(dc->st);
    if ((clip && cairo_region_num_rectangles(clip) > 1) || !AxisAligned(m))
    {
        return false;
    }
    Target t;
    // Acquired as overwriting, so the code below must either replace every pixel or see to the
    // pending black of the rest.
    if (!Acquire(dc, t, true))
    {
        return false;
    }
    if (t.readOnly)
    {
        // There is no Frame here to release the target. Returning true counts the fill as handled,
        // so FillRect does not try the general road as well.
        Release(t, false);
        return true;
    }
    // As DeviceRect maps an axis-aligned rectangle: two corners, rounded and sorted.
    double ax = rect.left, ay = rect.top, bx = rect.right, by = rect.bottom;
    cairo_matrix_transform_point(&m, &ax, &ay);
    cairo_matrix_transform_point(&m, &bx, &by);
    const LONG x0 = RoundCoord(ax), x1 = RoundCoord(bx), y0 = RoundCoord(ay), y1 = RoundCoord(by);
    // A mirrored mapping swaps the corners: if x from 10 to 20 maps to 90 and 80, sorting gives 80
    // to 90.
    const RECT d{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    int left = std::max<int>(d.left, 0), top = std::max<int>(d.top, 0);
    int right = std::min<int>(d.right, t.width), bottom = std::min<int>(d.bottom, t.height);
    if (clip)
    {
        cairo_rectangle_int_t e;
        // The extents are the exact clip here, because regions of more than one rectangle were
        // turned away above.
        cairo_region_get_extents(clip, &e);
        left = std::max(left, e.x);
        top = std::max(top, e.y);
        right = std::min(right, e.x + e.width);
        bottom = std::min(bottom, e.y + e.height);
    }
    // A new bitmap's pending black is skipped only when this fill replaces every pixel.
    const bool replacesAll = left <= 0 && top <= 0 && right >= t.width && bottom >= t.height;
    // An empty fill writes nothing, so it leaves the bitmap's black pending instead of forcing it
    // out.
    if (!replacesAll && left < right && top < bottom && t.bitmap && t.bitmap->unwritten)
    {
        cairo_region_t* filled = RectRegion(left, top, right, bottom);
        EnsureWrittenBeside(t, filled);
        cairo_region_destroy(filled);
    }
    BrushSampler sampler(*dc, &brush, t.mono);
    uint32_t solid = 0;
    sampler.Solid(solid);
    solid |= 0xFF000000u;
    FillRows([&t](int y) { return t.Row(y); }, left, top, right, bottom, solid);
    // The mark is cleared only once the rows have been written over the entire bitmap.
    if (t.bitmap && replacesAll)
    {
        t.bitmap->unwritten = false;
    }
    Release(t, true);
    return true;
}
} // namespace

int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    auto b = LookupBrush(brush);
    if (!rect || !b)
    {
        return 0;
    }
    // A true result means the metafile code has dealt with the call, so nothing is drawn here.
    if (MetaFillRect(hdc, rect, brush))
    {
        return 1;
    }
    // Most fills are of a solid colour into a buffer: those take the short road.
    if (auto dc = LookupDc(hdc); dc && TrySolidFillRect(dc, *rect, *b))
    {
        return 1;
    }
    // A buffer's first fill usually covers it whole: PatternFill writes its black only if not.
    Frame f(hdc, true);
    if (!f.ok)
    {
        return 0;
    }
    // The fill helpers take their brush from the DC state, so the given brush stands in for the
    // selected one and is put back before returning.
    auto saved = f.dc->st.brush;
    f.dc->st.brush = b;
    if (AxisAligned(f.m))
    {
        const RECT d = DeviceRect(f.dc->st, rect->left, rect->top, rect->right, rect->bottom);
        cairo_region_t* area = RectRegion(d.left, d.top, d.right, d.bottom);
        cairo_region_intersect(area, f.area);
        PatternFill(f.t, *f.dc, area, PATCOPY);
        cairo_region_destroy(area);
    }
    else
    {
        // The frame was opened as overwriting, but a rotated rectangle can leave pixels of the
        // target uncovered, so the pending black must be in place before the fill.
        EnsureWritten(f.t);
        const int rop2 = f.dc->st.rop2;
        // FillPathWithBrush obeys the DC's raster operation, whereas FillRect must replace pixels
        // whatever is selected. The old operation is restored after the fill.
        f.dc->st.rop2 = R2_COPYPEN;
        FillPathWithBrush(f,
                          [&](cairo_t* cr)
                          {
                              cairo_transform(cr, &f.m);
                              // Converting to double before subtracting keeps extreme coordinates
                              // from overflowing the integer type.
                              cairo_rectangle(cr, rect->left, rect->top, double(rect->right) - rect->left,
                                              double(rect->bottom) - rect->top);
                          });
        f.dc->st.rop2 = rop2;
    }
    f.dc->st.brush = saved;
    return 1;
}

int WINAPI FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    if (!rect || !LookupBrush(brush) || !LookupDc(hdc))
    {
        return 0;
    }
    // An empty or reversed rectangle counts as success with nothing drawn.
    if (rect->right <= rect->left || rect->bottom <= rect->top)
    {
        return 1;
    }
    // The bands are one logical unit thick, so they scale with the mapping. For (0, 0, 10, 5) they
    // are row 0, row 4, column 0 and column 9. The corners are filled twice, which changes nothing
    // because FillRect replaces pixels rather than combining them.
    const RECT bands[4] = {{rect->left, rect->top, rect->right, rect->top + 1},
                           {rect->left, rect->bottom - 1, rect->right, rect->bottom},
                           {rect->left, rect->top, rect->left + 1, rect->bottom},
                           {rect->right - 1, rect->top, rect->right, rect->bottom}};
    for (const RECT& r : bands)
    {
        FillRect(hdc, &r, brush);
    }
    return 1;
}

BOOL WINAPI InvertRect(HDC hdc, const RECT* rect)
{
    if (!rect)
    {
        return FALSE;
    }
    // PatBlt takes an origin and a size, so the edges go through HeldCoord first and the size is
    // the difference of the held values.
    const int left = HeldCoord(rect->left), top = HeldCoord(rect->top);
    return PatBlt(hdc, left, top, HeldCoord(rect->right) - left, HeldCoord(rect->bottom) - top, DSTINVERT);
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT previous)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return FALSE;
    }
    if (previous)
    {
        *previous = dc->st.curPos;
    }
    // The results of this call and of PathAppend are ignored on purpose of control flow: the
    // current position is updated whether or not anything is being recorded.
    MetaPoint(hdc, EMR_MOVETOEX, x, y);
    dc->st.curPos = POINT{x, y};
    const BYTE move = PT_MOVETO;
    PathAppend(hdc, &dc->st.curPos, &move, 1);
    return TRUE;
}

BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT position)
{
    auto dc = LookupDc(hdc);
    if (!dc || !position)
    {
        return FALSE;
    }
    *position = dc->st.curPos;
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y)
{
    if (MetaPoint(hdc, EMR_LINETO, x, y))
    {
        return TRUE;
    }
    // PathLines updates the current position itself when it takes the line.
    if (PathLines(hdc, nullptr, 0, false, POINT{x, y}))
    {
        return TRUE;
    }
    Frame f(hdc);
    if (!f.ok)
    {
        return FALSE;
    }
    const POINT pts[2] = {f.dc->st.curPos, POINT{x, y}};
    PolylineImpl(f, pts, 2, false);
    // The position moves even when the pen is null and PolylineImpl has drawn nothing.
    f.dc->st.curPos = POINT{x, y};
    return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* points, int count)
{
    if (!points || count < 2)
    {
        return FALSE;
    }
    // The metafile is asked first, and the path only if it declines; drawing happens when both do.
    // The current position is neither used nor changed.
    if (MetaPoly(hdc, EMR_POLYLINE, points, count) || PathLines(hdc, points, count, false, POINT{}))
    {
        return TRUE;
    }
    Frame f(hdc);
    if (!f.ok)
    {
        return FALSE;
    }
    PolylineImpl(f, points, count, false);
    return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT* points, int count)
{
    if (!points || count < 2)
    {
        return FALSE;
    }
    if (MetaPoly(hdc, EMR_POLYGON, points, count) || PathLines(hdc, points, count, true, POINT{}))
    {
        return TRUE;
    }
    Frame f(hdc);
    if (!f.ok)
    {
        return FALSE;
    }
    // The fill comes first so that the outline lies over its edge. The vertices pass through the
    // matrix unrounded here, while a one-pixel outline rounds each to a pixel.
    FillPathWithBrush(f,
                      [&](cairo_t* cr)
                      {
                          cairo_transform(cr, &f.m);
                          cairo_move_to(cr, points[0].x, points[0].y);
                          for (int i = 1; i < count; ++i)
                          {
                              cairo_line_to(cr, points[i].x, points[i].y);
                          }
                          cairo_close_path(cr);
                      });
    // `closed` adds the side from the last point back to the first, so callers need not repeat the
    // first point.
    PolylineImpl(f, points, count, true);
    return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    if (MetaBox(hdc, EMR_RECTANGLE, left, top, right, bottom, {}))
    {
        return TRUE;
    }
    return DrawShape(hdc, Shape::Rectangle, left, top, right, bottom, 0, 0);
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    if (MetaBox(hdc, EMR_ELLIPSE, left, top, right, bottom, {}))
    {
        return TRUE;
    }
    return DrawShape(hdc, Shape::Ellipse, left, top, right, bottom, 0, 0);
}

BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    if (MetaBox(hdc, EMR_ROUNDRECT, left, top, right, bottom, {width, height}))
    {
        return TRUE;
    }
    // Width and height are the full axes of the corner ellipse; RoundRectPath halves them.
    return DrawShape(hdc, Shape::RoundRect, left, top, right, bottom, width, height);
}
