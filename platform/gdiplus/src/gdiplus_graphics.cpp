// Graphics: the drawing state (transforms, page unit, clip, modes) and the drawing pipeline onto
// an image or a device context of the GDI stand-in.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <gdi_surface.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Gdiplus
{

using namespace detail;

// ---------------------------------------------------------------- GraphicsData

double detail::UnitToPixels(Unit unit, double dpi)
{
    switch (unit)
    {
    case UnitPoint:
        return dpi / 72.0;
    case UnitInch:
        return dpi;
    case UnitDocument:
        return dpi / 300.0;
    case UnitMillimeter:
        return dpi / 25.4;
    default:
        return 1.0;
    }
}

cairo_matrix_t GraphicsData::PageToDevice() const
{
    double fx = UnitToPixels(st.pageUnit, dpiX) * st.pageScale;
    double fy = UnitToPixels(st.pageUnit, dpiY) * st.pageScale;
    cairo_matrix_t page;
    cairo_matrix_init_scale(&page, fx, fy);
    return Then(Then(page, st.container), base);
}

cairo_matrix_t GraphicsData::WorldToDevice() const
{
    return Then(ToCairo(st.world), PageToDevice());
}

double GraphicsData::PixelOffset() const
{
    return (st.pixelOffset == PixelOffsetModeHalf || st.pixelOffset == PixelOffsetModeHighQuality) ? 0.0
                                                                                                   : 0.5;
}

void GraphicsData::SurfaceSize(int* width, int* height) const
{
    *width = *height = 0;
    if (kind == ImageTarget)
    {
        if (image)
        {
            *width = image->Data().width;
            *height = image->Data().height;
        }
        return;
    }
    // Only the size is read: no pixels are made ready for it.
    if (!GdiGetSurfaceSize(hdc, width, height)) *width = *height = 0;
}

// ---------------------------------------------------------------- drawing pipeline

namespace detail
{
namespace
{

cairo_antialias_t Antialias(SmoothingMode mode)
{
    switch (mode)
    {
    case SmoothingModeHighQuality:
    case SmoothingModeAntiAlias:
    case SmoothingModeAntiAlias8x8:
        return CAIRO_ANTIALIAS_GRAY;
    default:
        return CAIRO_ANTIALIAS_NONE;
    }
}

double MatrixScale(const cairo_matrix_t& m)
{
    return std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
}

void SetPattern(cairo_t* cr, cairo_pattern_t* p)
{
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_identity_matrix(cr);
    cairo_set_source(cr, p);
    cairo_set_matrix(cr, &saved);
}

// Device pixels look the pattern up through the brush transform; a transform that cannot be
// inverted paints nothing, and the pattern is released.
bool PlaceInBrushSpace(cairo_pattern_t* p, const TransformedBrush& brush, const cairo_matrix_t& w2d)
{
    cairo_matrix_t m = Then(ToCairo(brush.TransformRef()), w2d);
    if (!Invertible(m))
    {
        cairo_pattern_destroy(p);
        return false;
    }
    cairo_matrix_invert(&m);
    cairo_pattern_set_matrix(p, &m);
    return true;
}

// Device extents of the context's clip, as integers.
void ClipBox(cairo_t* cr, int* x0, int* y0, int* x1, int* y1)
{
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_identity_matrix(cr);
    double a, b, c, d;
    cairo_clip_extents(cr, &a, &b, &c, &d);
    cairo_set_matrix(cr, &saved);
    *x0 = (int)std::floor(a);
    *y0 = (int)std::floor(b);
    *x1 = (int)std::ceil(c);
    *y1 = (int)std::ceil(d);
}

// The device context's clip on the context, unless it holds the whole surface, which cairo keeps
// to anyway: a clip sends every fill and stroke through cairo's slower clipped compositing.
// A device rectangle on whole pixels, small enough for a RECT.
bool WholePixels(const RectF& r)
{
    for (REAL v : {r.X, r.Y, r.Width, r.Height})
        if (!(std::fabs(v) < 1e9f) || std::floor(v) != v) return false;
    return true;
}

RECT IntersectBounds(const RECT& b, const RectF& r)
{
    return RECT{std::max<LONG>(b.left, (LONG)r.X), std::max<LONG>(b.top, (LONG)r.Y),
                std::min<LONG>(b.right, (LONG)(r.X + r.Width)), std::min<LONG>(b.bottom, (LONG)(r.Y + r.Height))};
}

// Whether a clip was set.
bool ClipToDc(HDC hdc, cairo_t* cr, int width, int height)
{
    cairo_region_t* clip = GdiCopyClipRegion(hdc);
    if (!clip) return false;
    cairo_rectangle_int_t whole = {0, 0, width, height};
    bool all = cairo_region_contains_rectangle(clip, &whole) == CAIRO_REGION_OVERLAP_IN;
    cairo_region_destroy(clip);
    if (!all) GdiClipCairo(hdc, cr);
    return !all;
}

// While a drawing step runs: whether its context is clipped only to whole pixels, and the device
// rectangle those pixels (and the surface) leave to drawing.
thread_local bool t_stepPixelClip = false;
thread_local RECT t_stepBounds{0, 0, 0, 0};

// Whether the device context's clip leaves every pixel of its surface to drawing.
bool DcClipHoldsAll(HDC hdc, cairo_surface_t* surface)
{
    cairo_region_t* clip = GdiCopyClipRegion(hdc);
    if (!clip) return false;
    cairo_rectangle_int_t whole = {0, 0, cairo_image_surface_get_width(surface),
                                   cairo_image_surface_get_height(surface)};
    const bool all = cairo_region_contains_rectangle(clip, &whole) == CAIRO_REGION_OVERLAP_IN;
    cairo_region_destroy(clip);
    return all;
}

} // namespace
} // namespace detail

Status detail::RunDraw(Graphics& g, const std::function<Status(cairo_t*)>& step, const RECT* changed,
                       bool opaqueFill)
{
    GraphicsData& d = g.Data();
    if (d.handedOut) return ObjectBusy;
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
    // A printer's page takes the drawing as vectors and text.
    const bool vector = d.kind == GraphicsData::DcTarget && (surface = GdiAcquireVectorSurface(d.hdc, &width, &height));
    if (vector)
        ;
    else if (d.kind == GraphicsData::ImageTarget)
    {
        if (!d.image || d.image->Data().locked) return WrongState;
        surface = d.image->Data().Target();
    }
    else if (opaqueFill && d.st.clip.IsInfinite())
    {
        // The view's new back buffer is cleared whole at every paint: its black would be
        // written only to be painted over.
        surface = GdiAcquireSurfaceToOverwrite(d.hdc);
        if (surface && !DcClipHoldsAll(d.hdc, surface))
        {
            GdiReleaseSurface(d.hdc, FALSE);
            surface = GdiAcquireSurface(d.hdc);
        }
    }
    else
        surface = GdiAcquireSurface(d.hdc);
    if (!surface) return d.kind == GraphicsData::ImageTarget ? InvalidParameter : Win32Error;

    if (!vector) width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    cairo_t* cr = cairo_create(surface);
    // A clip cut along anything but whole pixels leaves strokes to their own fill.
    bool clipped = d.kind == GraphicsData::DcTarget && ClipToDc(d.hdc, cr, width, height);
    RECT bounds{0, 0, width, height};

    Status result = Ok;
    bool skip = false;
    bool drawnOver = false;
    cairo_surface_t* mask = nullptr;
    if (!d.st.clip.IsInfinite())
    {
        std::vector<const RegionNode*> leaves;
        if (d.st.clip.AsIntersection(leaves))
        {
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            for (const RegionNode* leaf : leaves)
            {
                if (leaf->kind == RegionNode::Empty)
                {
                    skip = true;
                    break;
                }
                // A rectangle over the whole surface clips nothing, and a clip slows every fill.
                if (!vector && leaf->isRect && leaf->rect.X <= 0 && leaf->rect.Y <= 0 &&
                    (double)leaf->rect.X + leaf->rect.Width >= width &&
                    (double)leaf->rect.Y + leaf->rect.Height >= height)
                    continue;
                cairo_new_path(cr);
                if (leaf->isRect)
                    cairo_rectangle(cr, leaf->rect.X, leaf->rect.Y, leaf->rect.Width, leaf->rect.Height);
                else
                    AppendPath(cr, *leaf->path);
                cairo_set_fill_rule(cr, leaf->isRect ? CAIRO_FILL_RULE_WINDING
                                                     : FillRule(leaf->path->GetFillMode()));
                cairo_clip(cr);
                if (!leaf->isRect || !WholePixels(leaf->rect))
                    clipped = true;
                else
                    bounds = IntersectBounds(bounds, leaf->rect);
            }
        }
        else
        {
            clipped = true;
            mask = d.st.clip.RenderMask(0, 0, width, height);
            if (!mask) skip = true, result = OutOfMemory;
        }
    }
    if (!skip)
    {
        if (mask) cairo_push_group(cr);
        cairo_new_path(cr);
        cairo_set_antialias(cr, Antialias(d.st.smoothing));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_set_operator(cr, d.st.compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE
                                                                             : CAIRO_OPERATOR_OVER);
        cairo_matrix_t m = d.WorldToDevice();
        if (!Invertible(m))
            result = Ok; // a collapsed transform draws nothing
        else
        {
            cairo_matrix_t off;
            cairo_matrix_init_translate(&off, d.PixelOffset(), d.PixelOffset());
            m = Then(m, off);
            cairo_set_matrix(cr, &m);
            const bool wasPixelClip = t_stepPixelClip;
            const RECT wasBounds = t_stepBounds;
            t_stepPixelClip = !clipped && !vector;
            t_stepBounds = bounds;
            result = step(cr);
            t_stepPixelClip = wasPixelClip;
            t_stepBounds = wasBounds;
        }
        drawnOver = cairo_get_operator(cr) == CAIRO_OPERATOR_OVER;
        if (mask)
        {
            cairo_pop_group_to_source(cr);
            cairo_identity_matrix(cr);
            cairo_mask_surface(cr, mask, 0, 0);
        }
    }
    if (result == Ok && cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        result = cairo_status(cr) == CAIRO_STATUS_NO_MEMORY ? OutOfMemory : GenericError;
    cairo_destroy(cr);
    if (mask) cairo_surface_destroy(mask);
    cairo_surface_flush(surface);
    if (vector)
        GdiReleaseVectorSurface(d.hdc);
    else if (d.kind == GraphicsData::ImageTarget)
    {
        cairo_surface_mark_dirty(surface);
        d.image->Data().Commit();
    }
    else
    {
        // Drawing over an opaque colour surface leaves every pixel opaque: the device context has
        // nothing to mend, and a full-screen surface is large.
        const RECT none{0, 0, 0, 0};
        if ((skip || drawnOver || (opaqueFill && result == Ok)) && !GdiIsMonochrome(d.hdc)) changed = &none;
        GdiReleaseSurface(d.hdc, TRUE, changed);
    }
    return result;
}

namespace
{
// Larger surfaces are not kept: the memory would outweigh what a repeat saves.
const long kGradientPixels = 1L << 18;
std::atomic<long> g_gradientComputations{0};

// A path gradient's colours depend on a device pixel only through its place relative to the
// brush: moving the brush by whole pixels moves the colours by the same pixels. The whole-pixel
// part of the brush's device translation is the anchor the computation works from, so the same
// fractional geometry gives the same pixels wherever it lies on the device.
struct GradientAnchor
{
    cairo_matrix_t brushToAnchor; // brushToDevice less the anchor: its translation is under a pixel
    int ax = 0, ay = 0;           // the anchor in device pixels
};

GradientAnchor AnchorOf(const cairo_matrix_t& brushToDevice)
{
    GradientAnchor a;
    a.brushToAnchor = brushToDevice;
    SplitWholePixels(&a.brushToAnchor, &a.ax, &a.ay);
    return a;
}

// Path gradient pixels computed lately, held relative to their anchor. A view paints the same
// paper shadows at every paint, scrolled or clipped to a band: an area inside a kept one with the
// same geometry is copied out of it. Areas computed through a coverage mask hold colours only
// where their mask covers, so they answer only the same area and mask.
class GradientMemo
{
public:
    explicit GradientMemo(size_t capacity) : capacity_(capacity) {}
    ~GradientMemo()
    {
        for (auto& e : entries_)
            cairo_surface_destroy(e.surface);
    }
    GradientMemo(const GradientMemo&) = delete;
    GradientMemo& operator=(const GradientMemo&) = delete;

    // A new surface with the area's pixels, or null.
    cairo_surface_t* Find(const std::string& geometry, bool covered, int x, int y, int width, int height)
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (size_t i = 0; i < entries_.size(); ++i)
        {
            const Entry& e = entries_[i];
            if (e.covered != covered || e.geometry != geometry) continue;
            const bool same = e.x == x && e.y == y && e.width == width && e.height == height;
            const bool inside =
                !covered && x >= e.x && y >= e.y && x + width <= e.x + e.width && y + height <= e.y + e.height;
            if (!same && !inside) continue;
            std::rotate(entries_.begin(), entries_.begin() + (long)i, entries_.begin() + (long)i + 1);
            const Entry& hit = entries_[0];
            if (same) return cairo_surface_reference(hit.surface);
            return CopyOut(hit, x, y, width, height);
        }
        return nullptr;
    }

    void Keep(std::string geometry, bool covered, int x, int y, int width, int height, cairo_surface_t* surface)
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (entries_.size() >= capacity_)
        {
            cairo_surface_destroy(entries_.back().surface);
            entries_.pop_back();
        }
        entries_.insert(entries_.begin(),
                        Entry{std::move(geometry), covered, x, y, width, height, cairo_surface_reference(surface)});
    }

private:
    struct Entry
    {
        std::string geometry;
        bool covered;
        int x, y, width, height;
        cairo_surface_t* surface;
    };

    static cairo_surface_t* CopyOut(const Entry& e, int x, int y, int width, int height)
    {
        cairo_surface_t* s = NewSurface(width, height);
        if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
        const unsigned char* from = cairo_image_surface_get_data(e.surface);
        const int fromStride = cairo_image_surface_get_stride(e.surface);
        unsigned char* to = cairo_image_surface_get_data(s);
        const int toStride = cairo_image_surface_get_stride(s);
        for (int row = 0; row < height; ++row)
            std::memcpy(to + (size_t)row * toStride,
                        from + (size_t)(y - e.y + row) * fromStride + (size_t)(x - e.x) * 4, (size_t)width * 4);
        cairo_surface_mark_dirty(s);
        return s;
    }

    size_t capacity_;
    std::mutex lock_;
    std::vector<Entry> entries_;
};

GradientMemo g_gradients(16);
} // namespace

detail::SurfaceMemo::~SurfaceMemo()
{
    for (auto& e : entries_)
        cairo_surface_destroy(e.second);
}

cairo_surface_t* detail::SurfaceMemo::Find(const std::string& key)
{
    std::lock_guard<std::mutex> hold(lock_);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key)
        {
            std::rotate(entries_.begin(), entries_.begin() + (long)i, entries_.begin() + (long)i + 1);
            return cairo_surface_reference(entries_[0].second);
        }
    return nullptr;
}

void detail::SurfaceMemo::Keep(std::string key, cairo_surface_t* surface)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (capacity_ == 0) return;
    if (entries_.size() >= capacity_)
    {
        cairo_surface_destroy(entries_.back().second);
        entries_.pop_back();
    }
    entries_.insert(entries_.begin(), {std::move(key), cairo_surface_reference(surface)});
}

void detail::SplitWholePixels(cairo_matrix_t* m, int* ax, int* ay)
{
    // A float world transform puts a far scrolled page a little off the whole pixel it means
    // (up to float's step there, 1/64 pixel at 2^18): such a rest is dropped, so that the page
    // at every scroll position and every paper of a size give the same geometry. A shift that
    // small moves an edge's coverage by a few levels at most.
    static constexpr double kNoise = 1.0 / 64;
    auto settle = [](double& v) -> int
    {
        const double f = std::floor(v);
        // Far off translations keep their place: taking the whole part off is exact only for
        // moderate values.
        if (!std::isfinite(f) || std::fabs(f) >= (double)(1 << 28)) return 0;
        double rest = v - f, whole = f;
        if (rest > 1 - kNoise)
            whole += 1, rest = 0;
        else if (rest < kNoise)
            rest = 0;
        v = rest;
        return (int)whole;
    };
    *ax = settle(m->x0);
    *ay = settle(m->y0);
}

long detail::PathGradientComputations()
{
    return g_gradientComputations.load();
}

cairo_surface_t* detail::PathGradientSurface(const PathGradientBrush& brush,
                                             const cairo_matrix_t& brushToDevice, int x, int y, int width,
                                             int height, cairo_surface_t* coverage, int coverX, int coverY)
{
    if ((long)width * height > kGradientPixels)
        return ComputePathGradientSurface(brush, brushToDevice, x, y, width, height, coverage, coverX,
                                          coverY);
    const GradientAnchor a = AnchorOf(brushToDevice);
    std::string key;
    key.append(reinterpret_cast<const char*>(&a.brushToAnchor), sizeof a.brushToAnchor);
    PathGradientBrush::Sampler::AppendKey(brush, key);
    const bool covered = coverage && cairo_image_surface_get_format(coverage) == CAIRO_FORMAT_A8;
    if (covered)
    {
        cairo_surface_flush(coverage);
        const int cover[5] = {coverX - a.ax, coverY - a.ay, cairo_image_surface_get_width(coverage),
                              cairo_image_surface_get_height(coverage),
                              cairo_image_surface_get_stride(coverage)};
        key.append(reinterpret_cast<const char*>(cover), sizeof cover);
        key.append(reinterpret_cast<const char*>(cairo_image_surface_get_data(coverage)),
                   (size_t)cover[3] * (size_t)cover[4]);
    }
    const int rx = x - a.ax, ry = y - a.ay;
    if (cairo_surface_t* kept = g_gradients.Find(key, covered, rx, ry, width, height)) return kept;
    cairo_surface_t* s =
        ComputePathGradientSurface(brush, brushToDevice, x, y, width, height, coverage, coverX, coverY);
    if (!s || cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
    g_gradients.Keep(std::move(key), covered, rx, ry, width, height, s);
    return s;
}

cairo_surface_t* detail::ComputePathGradientSurface(const PathGradientBrush& brush,
                                                    const cairo_matrix_t& brushToDevice, int x, int y,
                                                    int width, int height, cairo_surface_t* coverage,
                                                    int coverX, int coverY)
{
    g_gradientComputations.fetch_add(1);
    cairo_surface_t* s = NewSurface(width, height);
    if (!s || !Invertible(brushToDevice)) return s;
    // Worked out from the anchor, so that the pixels do not depend on where the area lies.
    const GradientAnchor a = AnchorOf(brushToDevice);
    cairo_matrix_t inv = a.brushToAnchor;
    cairo_matrix_invert(&inv);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // The colour is costly per pixel; a thin region (a shadow ring) covers little of its box.
    const unsigned char* cover = nullptr;
    int coverStride = 0, coverW = 0, coverH = 0;
    if (coverage && cairo_image_surface_get_format(coverage) == CAIRO_FORMAT_A8)
    {
        cairo_surface_flush(coverage);
        cover = cairo_image_surface_get_data(coverage);
        coverStride = cairo_image_surface_get_stride(coverage);
        coverW = cairo_image_surface_get_width(coverage);
        coverH = cairo_image_surface_get_height(coverage);
    }
    const PathGradientBrush::Sampler sampler(brush);
    for (int row = 0; row < height; ++row)
    {
        uint32_t* out = reinterpret_cast<uint32_t*>(data + (size_t)row * stride);
        const int dy = y + row - coverY;
        if (cover && (dy < 0 || dy >= coverH)) continue;
        for (int col = 0; col < width; ++col)
        {
            if (cover)
            {
                const int dx = x + col - coverX;
                if (dx < 0 || dx >= coverW || !cover[(size_t)dy * coverStride + dx]) continue;
            }
            double px = (double)(x - a.ax + col) + 0.5, py = (double)(y - a.ay + row) + 0.5;
            cairo_matrix_transform_point(&inv, &px, &py);
            out[col] = Premultiply(sampler.ColorAt((REAL)px, (REAL)py));
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

Status detail::SetBrushSource(cairo_t* cr, const Graphics& g, const Brush& brush)
{
    if (brush.GetType() == BrushTypeSolidColor)
    {
        // A colour has no matrix to keep: set straight, the same pattern without the matrix steps.
        Color c;
        static_cast<const SolidBrush&>(brush).GetColor(&c);
        cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
        return Ok;
    }
    const GraphicsData& d = g.Data();
    cairo_matrix_t w2d = d.WorldToDevice();
    cairo_pattern_t* p = nullptr;
    switch (brush.GetType())
    {
    case BrushTypeSolidColor:
    {
        break; // set above
    }
    case BrushTypeHatchFill:
    {
        const HatchBrush& h = static_cast<const HatchBrush&>(brush);
        Color fore, back;
        h.GetForegroundColor(&fore);
        h.GetBackgroundColor(&back);
        cairo_surface_t* cell = HatchSurface(h.GetHatchStyle(), fore.GetValue(), back.GetValue());
        if (!cell) return OutOfMemory;
        p = cairo_pattern_create_for_surface(cell);
        cairo_surface_destroy(cell);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, -d.st.originX, -d.st.originY);
        cairo_pattern_set_matrix(p, &m);
        break;
    }
    case BrushTypeTextureFill:
    {
        const TextureBrush& t = static_cast<const TextureBrush&>(brush);
        p = TexturePattern(t, d.st.interpolation);
        if (!p) return InvalidParameter;
        if (!PlaceInBrushSpace(p, t, w2d)) return InvalidParameter;
        break;
    }
    case BrushTypeLinearGradient:
    {
        const LinearGradientBrush& l = static_cast<const LinearGradientBrush&>(brush);
        RectF r;
        l.GetRectangle(&r);
        p = cairo_pattern_create_linear(r.X, r.Y, r.X + r.Width, r.Y);
        for (const auto& stop : l.Stops())
        {
            Color c(stop.second);
            cairo_pattern_add_color_stop_rgba(p, stop.first, c.GetR() / 255.0, c.GetG() / 255.0,
                                              c.GetB() / 255.0, c.GetA() / 255.0);
        }
        cairo_pattern_set_extend(p, l.GetWrapMode() == WrapModeTile ? CAIRO_EXTEND_REPEAT
                                                                    : CAIRO_EXTEND_REFLECT);
        if (!PlaceInBrushSpace(p, l, w2d)) return InvalidParameter;
        break;
    }
    case BrushTypePathGradient:
    {
        const PathGradientBrush& pg = static_cast<const PathGradientBrush&>(brush);
        int x0, y0, x1, y1;
        ClipBox(cr, &x0, &y0, &x1, &y1);
        if (x1 <= x0 || y1 <= y0) return Ok;
        cairo_surface_t* s =
            PathGradientSurface(pg, Then(ToCairo(pg.TransformRef()), w2d), x0, y0, x1 - x0, y1 - y0);
        if (!s) return OutOfMemory;
        p = cairo_pattern_create_for_surface(s);
        cairo_surface_destroy(s);
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, -x0, -y0);
        cairo_pattern_set_matrix(p, &m);
        break;
    }
    }
    if (!p) return InvalidParameter;
    SetPattern(cr, p);
    cairo_pattern_destroy(p);
    return Ok;
}

Status detail::FillWithBrush(cairo_t* cr, const Graphics& g, const Brush& brush, cairo_fill_rule_t rule,
                             cairo_surface_t* coverage, int coverX, int coverY)
{
    cairo_set_fill_rule(cr, rule);
    if (brush.GetType() == BrushTypePathGradient)
    {
        // Only the pixels the fill can touch are computed.
        const PathGradientBrush& pg = static_cast<const PathGradientBrush&>(brush);
        cairo_matrix_t saved;
        cairo_get_matrix(cr, &saved);
        cairo_identity_matrix(cr);
        double a, b, c, e;
        cairo_fill_extents(cr, &a, &b, &c, &e);
        int cx0, cy0, cx1, cy1;
        ClipBox(cr, &cx0, &cy0, &cx1, &cy1);
        int x0 = std::max((int)std::floor(a), cx0), y0 = std::max((int)std::floor(b), cy0);
        int x1 = std::min((int)std::ceil(c), cx1), y1 = std::min((int)std::ceil(e), cy1);
        cairo_set_matrix(cr, &saved);
        if (x1 <= x0 || y1 <= y0)
        {
            cairo_new_path(cr);
            return Ok;
        }
        cairo_surface_t* s = PathGradientSurface(
            pg, Then(ToCairo(pg.TransformRef()), g.Data().WorldToDevice()), x0, y0, x1 - x0, y1 - y0, coverage,
            coverX, coverY);
        if (!s)
        {
            cairo_new_path(cr);
            return OutOfMemory;
        }
        cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
        cairo_surface_destroy(s);
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, -x0, -y0);
        cairo_pattern_set_matrix(p, &m);
        SetPattern(cr, p);
        cairo_pattern_destroy(p);
        cairo_fill(cr);
        return Ok;
    }
    Status s = SetBrushSource(cr, g, brush);
    if (s != Ok)
    {
        cairo_new_path(cr);
        return s;
    }
    cairo_fill(cr);
    return Ok;
}

Status detail::MaskWithBrush(cairo_t* cr, const Graphics& g, const Brush& brush, cairo_surface_t* mask, int x, int y)
{
    const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Status s = Ok;
    if (brush.GetType() == BrushTypePathGradient)
    {
        cairo_push_group(cr);
        cairo_rectangle(cr, x, y, w, h);
        s = FillWithBrush(cr, g, brush, CAIRO_FILL_RULE_WINDING, mask, x, y);
        cairo_pop_group_to_source(cr);
    }
    else
        s = SetBrushSource(cr, g, brush);
    if (s == Ok) cairo_mask_surface(cr, mask, x, y);
    cairo_restore(cr);
    return s;
}

namespace detail
{
namespace
{

// The pen's nib: its width in the pen's own space, the pen's transform, and whether it draws one
// device pixel wide whatever the transform.
struct Nib
{
    cairo_matrix_t penM;
    double width;
    bool hairline;
};

// w2d is the graphics' world-to-device matrix.
Nib NibOf(const GraphicsData& d, const Pen& pen, const cairo_matrix_t& w2d)
{
    Nib nib;
    nib.penM = ToCairo(pen.TransformRef());
    if (!Invertible(nib.penM)) cairo_matrix_init_identity(&nib.penM);
    nib.width = pen.GetWidth();
    if (pen.GetUnit() != UnitWorld)
    {
        // Widths in a fixed unit do not follow the world transform.
        double px = nib.width * UnitToPixels(pen.GetUnit(), d.dpiX);
        double s = MatrixScale(w2d);
        nib.width = s > 0 ? px / s : px;
    }
    double deviceWidth = nib.width * MatrixScale(Then(nib.penM, w2d));
    nib.hairline = nib.width <= 0 || deviceWidth < 1.0;
    return nib;
}

// A rotation and a uniform scale, perhaps mirrored: the pen's round nib stays round.
bool KeepsCirclesRound(const cairo_matrix_t& m)
{
    double eps = 1e-6 * std::max({std::fabs(m.xx), std::fabs(m.yx), std::fabs(m.xy), std::fabs(m.yy)});
    return (std::fabs(m.xx - m.yy) <= eps && std::fabs(m.xy + m.yx) <= eps) ||
           (std::fabs(m.xx + m.yy) <= eps && std::fabs(m.xy - m.yx) <= eps);
}

} // namespace

// cairo has one cap for both ends and every dash, knows no anchor, triangle or clipped-miter
// shapes, joins the first and last dash of a closed figure (the outline caps them), draws nothing
// for a lone point, and strokes with a round nib only.
bool CairoStrokesLikeOutline(const Pen& pen, const GraphicsPath& path)
{
    bool dashed = pen.GetDashStyle() != DashStyleSolid;
    const Brush* brush = pen.BrushRef();
    if (!brush || brush->GetType() != BrushTypeSolidColor || pen.GetAlignment() == PenAlignmentInset)
        return false;
    LineCap cap = pen.GetStartCap();
    if ((cap != LineCapFlat && cap != LineCapSquare && cap != LineCapRound) || pen.GetEndCap() != cap)
        return false;
    LineJoin join = pen.GetLineJoin();
    if (join != LineJoinMiter && join != LineJoinBevel && join != LineJoinRound) return false;
    if (dashed && DashCapAsLineCap(pen.GetDashCap()) != cap) return false;
    if (!KeepsCirclesRound(ToCairo(pen.TransformRef()))) return false;

    const std::vector<PointF>& pts = path.Points();
    const std::vector<BYTE>& types = path.Types();
    size_t n = std::min(pts.size(), types.size());
    size_t start = 0;
    bool lone = true; // every point of the figure so far is its first
    for (size_t i = 0; i < n; ++i)
    {
        if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart && i > 0)
        {
            if (lone && cap != LineCapFlat) return false;
            start = i;
            lone = true;
        }
        else if (i > start && !pts[i].Equals(pts[start]))
            lone = false;
        if (dashed && (types[i] & PathPointTypeCloseSubpath)) return false;
    }
    return !(n > 0 && lone && cap != LineCapFlat);
}

namespace
{

// Strokes with cairo's stroker what CairoStrokesLikeOutline accepted; the context's matrix maps
// world to device. The nib is the width in the pen's space, or one device pixel for a hairline.
Status StrokeWithCairo(cairo_t* cr, const Graphics& g, const Pen& pen, const GraphicsPath& path,
                       const cairo_matrix_t& penM, double width, bool hairline)
{
    cairo_save(cr);
    cairo_new_path(cr);
    AppendPath(cr, path);
    // The path is kept in device space as it is added; the matrix at the stroke shapes the nib.
    if (hairline)
        cairo_identity_matrix(cr);
    else
        cairo_transform(cr, &penM);
    cairo_set_line_width(cr, width);
    LineCap cap = pen.GetStartCap();
    cairo_set_line_cap(cr, cap == LineCapRound    ? CAIRO_LINE_CAP_ROUND
                           : cap == LineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                  : CAIRO_LINE_CAP_BUTT);
    LineJoin join = pen.GetLineJoin();
    cairo_set_line_join(cr, join == LineJoinRound   ? CAIRO_LINE_JOIN_ROUND
                            : join == LineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                    : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, std::max(1.0, (double)pen.GetMiterLimit()));
    std::vector<REAL> dashes = pen.DashLengths();
    if (!dashes.empty())
    {
        // Dash lengths count in widths, as the outline's dashes do.
        std::vector<double> lengths(dashes.begin(), dashes.end());
        for (double& l : lengths)
            l *= width;
        cairo_set_dash(cr, lengths.data(), (int)lengths.size(), pen.GetDashOffset() * width);
    }
    Status s = SetBrushSource(cr, g, *pen.BrushRef());
    if (s == Ok) cairo_stroke(cr);
    cairo_restore(cr);
    return s;
}

} // namespace
} // namespace detail

Status detail::StrokeWithPen(cairo_t* cr, const Graphics& g, const Pen& pen, const GraphicsPath& path)
{
    if (path.GetPointCount() == 0) return Ok;
    // Without antialiasing a pixel is in by where its centre falls, and the stroker and the
    // outline settle centres on an edge differently: whole pixels would change.
    if (cairo_get_antialias(cr) == CAIRO_ANTIALIAS_NONE || !CairoStrokesLikeOutline(pen, path))
        return StrokeOutline(cr, g, pen, path);
    Nib nib = NibOf(g.Data(), pen, g.Data().WorldToDevice());
    return StrokeWithCairo(cr, g, pen, path, nib.penM, nib.hairline ? 1.0 : nib.width, nib.hairline);
}

namespace detail
{
namespace
{
// Unsmoothed strokes drawn again with the same geometry (a drag's snap marks and handles, frame
// after frame) reuse the pixels their outline covered: a mask of that coverage composited with
// the pen's colour gives the pixels the fill gave, without stroking and scan converting again.
// The key holds everything the outline is made from; the colour is applied at every use.
const int kStrokeMaskSide = 96;
const size_t kStrokeMaskEntries = 512;

struct StrokeMask
{
    cairo_surface_t* mask = nullptr; // A8, one byte per pixel: 0 or 255
    int x = 0, y = 0;                 // its device position
};

struct StrokeMaskCache
{
    std::unordered_map<std::string, StrokeMask> entries;
    StrokeMaskCache() = default;
    StrokeMaskCache(const StrokeMaskCache&) = delete;
    StrokeMaskCache& operator=(const StrokeMaskCache&) = delete;
    ~StrokeMaskCache() { Clear(); }
    void Clear()
    {
        for (auto& e : entries)
            cairo_surface_destroy(e.second.mask);
        entries.clear();
    }
};

StrokeMaskCache& StrokeMasks()
{
    // Per thread: the show's player draws on its own thread.
    thread_local StrokeMaskCache cache;
    return cache;
}

thread_local bool t_strokeMasksOn = true;
thread_local size_t t_strokeMaskUses = 0;

template <typename T> void PutBytes(std::string& key, const T& v)
{
    key.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

// Everything the outline polygons depend on, exactly.
std::string StrokeMaskKey(const GraphicsData& d, const Pen& pen, const GraphicsPath& path, const cairo_matrix_t& w2d,
                          const cairo_matrix_t& penM, double width, bool hairline)
{
    const std::vector<PointF>& pts = path.Points();
    const std::vector<BYTE>& types = path.Types();
    std::string key;
    key.reserve(160 + pts.size() * sizeof(PointF) + types.size());
    for (double v : {w2d.xx, w2d.yx, w2d.xy, w2d.yy, w2d.x0, w2d.y0, penM.xx, penM.yx, penM.xy, penM.yy, penM.x0,
                     penM.y0, width, d.PixelOffset()})
        PutBytes(key, v);
    PutBytes(key, (int)hairline);
    PutBytes(key, (int)pen.GetStartCap());
    PutBytes(key, (int)pen.GetEndCap());
    PutBytes(key, (int)pen.GetDashCap());
    PutBytes(key, (int)pen.GetLineJoin());
    PutBytes(key, pen.GetMiterLimit());
    PutBytes(key, (int)pen.GetAlignment());
    PutBytes(key, pen.GetDashOffset());
    const std::vector<REAL> dashes = pen.DashLengths();
    PutBytes(key, dashes.size());
    for (REAL v : dashes)
        PutBytes(key, v);
    PutBytes(key, pts.size());
    PutBytes(key, types.size());
    if (!pts.empty()) key.append(reinterpret_cast<const char*>(pts.data()), pts.size() * sizeof(PointF));
    if (!types.empty()) key.append(reinterpret_cast<const char*>(types.data()), types.size());
    return key;
}

// The stroke polygons (or the frame they make) as the current path, at (ox, oy) less (sx, sy);
// the sum is formed first so that whole-pixel shifts keep every coordinate exact.
void AppendStrokePolygons(cairo_t* cr, std::vector<std::vector<PointF>>& polys, double ox, double oy, double sx,
                          double sy)
{
    auto X = [&](double v) { return (v + ox) - sx; };
    auto Y = [&](double v) { return (v + oy) - sy; };
    double outer[4], inner[4];
    if (StrokeIsFrame(polys, outer, inner))
    {
        // The inner rectangle wound the other way, so that it is left out.
        cairo_move_to(cr, X(outer[0]), Y(outer[1]));
        cairo_line_to(cr, X(outer[2]), Y(outer[1]));
        cairo_line_to(cr, X(outer[2]), Y(outer[3]));
        cairo_line_to(cr, X(outer[0]), Y(outer[3]));
        cairo_close_path(cr);
        cairo_move_to(cr, X(inner[0]), Y(inner[1]));
        cairo_line_to(cr, X(inner[0]), Y(inner[3]));
        cairo_line_to(cr, X(inner[2]), Y(inner[3]));
        cairo_line_to(cr, X(inner[2]), Y(inner[1]));
        cairo_close_path(cr);
        return;
    }
    for (const auto& poly : polys)
    {
        cairo_move_to(cr, X(poly[0].X), Y(poly[0].Y));
        for (size_t i = 1; i < poly.size(); ++i)
            cairo_line_to(cr, X(poly[i].X), Y(poly[i].Y));
        cairo_close_path(cr);
    }
}

// The coverage of the polygons as a small unsmoothed mask; null when they reach too far.
StrokeMask MakeStrokeMask(std::vector<std::vector<PointF>>& polys, double ox, double oy)
{
    StrokeMask made;
    double x0 = DBL_MAX, y0 = DBL_MAX, x1 = -DBL_MAX, y1 = -DBL_MAX;
    for (const auto& poly : polys)
        for (const PointF& p : poly)
        {
            x0 = std::min(x0, p.X + ox), x1 = std::max(x1, p.X + ox);
            y0 = std::min(y0, p.Y + oy), y1 = std::max(y1, p.Y + oy);
        }
    if (!(x0 <= x1 && y0 <= y1) || x1 - x0 > kStrokeMaskSide || y1 - y0 > kStrokeMaskSide) return made;
    // A pixel is in by its centre, which lies inside the polygons' box: one pixel more each way.
    const int left = (int)std::floor(x0) - 1, top = (int)std::floor(y0) - 1;
    const int w = (int)std::ceil(x1) + 1 - left, h = (int)std::ceil(y1) + 1 - top;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(mask);
        return made;
    }
    cairo_t* m = cairo_create(mask);
    cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(m, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    AppendStrokePolygons(m, polys, ox, oy, left, top);
    cairo_fill(m);
    const bool ok = cairo_status(m) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(m);
    cairo_surface_flush(mask);
    if (!ok)
    {
        cairo_surface_destroy(mask);
        return made;
    }
    made.mask = mask;
    made.x = left;
    made.y = top;
    return made;
}

// The pen's colour through the mask, as the fill of the same coverage would have drawn it; the
// caller's matrix is kept.
Status DrawStrokeMask(cairo_t* cr, const Graphics& g, const Pen& pen, const StrokeMask& m)
{
    cairo_matrix_t callerMatrix;
    cairo_get_matrix(cr, &callerMatrix);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    Status s = SetBrushSource(cr, g, *pen.BrushRef());
    if (s == Ok) cairo_mask_surface(cr, m.mask, m.x, m.y);
    cairo_set_matrix(cr, &callerMatrix);
    t_strokeMaskUses++;
    return s;
}

// Whether the stroke may take its pixels from a mask: unsmoothed, a plain colour painted over an
// image without a clip. A fill cut by a clip or by the surface's edge settles the pixels along
// the cut its own way, so a mask is used only where it lies inside the surface (InsideTarget).
bool MasksStroke(cairo_t* cr, const Pen& pen, bool inset)
{
    const Brush* brush = pen.BrushRef();
    return t_strokeMasksOn && t_stepPixelClip && !inset && brush && brush->GetType() == BrushTypeSolidColor &&
           cairo_get_antialias(cr) == CAIRO_ANTIALIAS_NONE && cairo_get_operator(cr) == CAIRO_OPERATOR_OVER &&
           cairo_get_group_target(cr) == cairo_get_target(cr) &&
           cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
}

bool InsideTarget(const StrokeMask& m)
{
    const RECT& b = t_stepBounds;
    return m.x >= b.left && m.y >= b.top && m.x + cairo_image_surface_get_width(m.mask) <= b.right &&
           m.y + cairo_image_surface_get_height(m.mask) <= b.bottom;
}
} // namespace

void EnableStrokeMasks(bool on)
{
    t_strokeMasksOn = on;
    if (!on)
    {
        StrokeMasks().Clear();
        t_strokeMaskUses = 0;
    }
}

size_t StrokeMaskUses()
{
    return t_strokeMaskUses;
}

size_t StrokeMaskCount()
{
    return StrokeMasks().entries.size();
}
} // namespace detail

Status detail::StrokeOutline(cairo_t* cr, const Graphics& g, const Pen& pen, const GraphicsPath& path)
{
    const GraphicsData& d = g.Data();
    if (path.GetPointCount() == 0) return Ok;
    cairo_matrix_t w2d = d.WorldToDevice();
    cairo_matrix_t off;
    cairo_matrix_init_translate(&off, d.PixelOffset(), d.PixelOffset());
    Nib nib = NibOf(d, pen, w2d);
    const cairo_matrix_t& penM = nib.penM;
    double width = nib.width;
    bool hairline = nib.hairline;

    bool inset = pen.GetAlignment() == PenAlignmentInset;
    const bool masked = MasksStroke(cr, pen, inset);
    std::string key;
    if (masked)
    {
        key = StrokeMaskKey(d, pen, path, w2d, penM, width, hairline);
        StrokeMaskCache& cache = StrokeMasks();
        auto found = cache.entries.find(key);
        if (found != cache.entries.end())
        {
            if (InsideTarget(found->second)) return DrawStrokeMask(cr, g, pen, found->second);
            key.clear();
        }
    }
    std::vector<std::vector<PointF>> polys;
    std::vector<Polyline> figures;
    if (hairline)
    {
        // One device pixel wide, whatever the transform.
        std::vector<PointF> pts = path.Points();
        for (PointF& p : pts)
            p = Apply(w2d, p);
        figures = FlattenFigures(pts, path.Types(), 0.2);
        polys = StrokePolygons(figures, pen, 1.0, 0.2);
        inset = false;
    }
    else
    {
        // In the pen's own space, where its nib is round, then into device space.
        cairo_matrix_t penInv = penM;
        cairo_matrix_invert(&penInv);
        double tol = 0.2 / std::max(1e-6, MatrixScale(Then(penM, w2d)));
        std::vector<PointF> pts = path.Points();
        for (PointF& p : pts)
            p = Apply(penInv, p);
        figures = FlattenFigures(pts, path.Types(), tol);
        for (const Polyline& f : figures)
            if (!f.closed) inset = false;
        polys = StrokePolygons(figures, pen, inset ? 2 * width : width, tol);
        cairo_matrix_t toDevice = Then(penM, w2d);
        for (auto& poly : polys)
            for (PointF& p : poly)
                p = Apply(toDevice, p);
    }
    if (masked && !key.empty())
    {
        const StrokeMask made = MakeStrokeMask(polys, off.x0, off.y0);
        if (made.mask)
        {
            StrokeMaskCache& cache = StrokeMasks();
            if (cache.entries.size() >= kStrokeMaskEntries) cache.Clear();
            const StrokeMask& kept = cache.entries.emplace(std::move(key), made).first->second;
            if (InsideTarget(kept)) return DrawStrokeMask(cr, g, pen, kept);
        }
    }
    // Only the inset stroke's clip needs the whole state kept; otherwise the matrix is the one
    // thing to put back (a save copies the clip, and this runs once for every line drawn).
    cairo_matrix_t callerMatrix;
    cairo_get_matrix(cr, &callerMatrix);
    if (inset) cairo_save(cr);
    cairo_identity_matrix(cr);
    if (inset)
    {
        // Inside the outline only: the stroke of double width, clipped to the figure.
        cairo_new_path(cr);
        cairo_set_matrix(cr, &off);
        cairo_transform(cr, &w2d);
        AppendPath(cr, path);
        cairo_identity_matrix(cr);
        cairo_set_fill_rule(cr, FillRule(path.GetFillMode()));
        cairo_clip(cr);
    }
    cairo_new_path(cr);
    AppendStrokePolygons(cr, polys, off.x0, off.y0, 0, 0);
    const Brush* brush = pen.BrushRef();
    Status s = brush ? FillWithBrush(cr, g, *brush, CAIRO_FILL_RULE_WINDING) : InvalidParameter;
    if (inset)
        cairo_restore(cr);
    else
        cairo_set_matrix(cr, &callerMatrix);
    return s;
}

// Whether the stroke polygons, all axis-aligned rectangles, together cover exactly a frame: an
// outer rectangle less an inner one strictly inside it (a rectangle's outline with mitred corners).
// Filled as those two rectangles they give the same pixels as the pieces, and the rasteriser
// meets two boxes instead of overlapping pieces to untangle - a page's outline spans the screen.
bool detail::StrokeIsFrame(const std::vector<std::vector<PointF>>& polys, double outer[4], double inner[4])
{
    if (polys.empty() || polys.size() > 16) return false;
    std::vector<double> xs, ys;
    struct Box
    {
        double x0, y0, x1, y1;
        int turn;
    };
    std::vector<Box> boxes;
    for (const auto& poly : polys)
    {
        if (poly.size() != 4) return false;
        Box b{DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX, 0};
        for (size_t i = 0; i < 4; ++i)
        {
            const PointF& a = poly[i];
            const PointF& c = poly[(i + 1) % 4];
            if (a.X != c.X && a.Y != c.Y) return false;
            b.x0 = std::min(b.x0, (double)a.X), b.x1 = std::max(b.x1, (double)a.X);
            b.y0 = std::min(b.y0, (double)a.Y), b.y1 = std::max(b.y1, (double)a.Y);
        }
        if (!(b.x1 > b.x0 && b.y1 > b.y0)) return false;
        // Its winding: the pieces are filled by the nonzero rule, so opposite turns cancel.
        double area = 0;
        for (size_t i = 0; i < 4; ++i)
            area += (double)poly[i].X * poly[(i + 1) % 4].Y - (double)poly[(i + 1) % 4].X * poly[i].Y;
        b.turn = area > 0 ? 1 : -1;
        boxes.push_back(b);
        xs.push_back(b.x0), xs.push_back(b.x1), ys.push_back(b.y0), ys.push_back(b.y1);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    const size_t nx = xs.size() - 1, ny = ys.size() - 1;
    // The grid's cells the pieces cover; the uncovered ones must make one inner rectangle.
    std::vector<int> covered(nx * ny, 0);
    for (const Box& b : boxes)
        for (size_t j = 0; j < ny; ++j)
            for (size_t i = 0; i < nx; ++i)
                if (xs[i] >= b.x0 && xs[i + 1] <= b.x1 && ys[j] >= b.y0 && ys[j + 1] <= b.y1)
                    covered[j * nx + i] += b.turn;
    size_t i0 = nx, i1 = 0, j0 = ny, j1 = 0;
    for (size_t j = 0; j < ny; ++j)
        for (size_t i = 0; i < nx; ++i)
            if (!covered[j * nx + i]) i0 = std::min(i0, i), i1 = std::max(i1, i), j0 = std::min(j0, j), j1 = std::max(j1, j);
    if (i0 > i1 || i0 == 0 || j0 == 0 || i1 + 1 >= nx || j1 + 1 >= ny) return false;
    for (size_t j = 0; j < ny; ++j)
        for (size_t i = 0; i < nx; ++i)
        {
            const bool inside = i >= i0 && i <= i1 && j >= j0 && j <= j1;
            if (inside == (covered[j * nx + i] != 0)) return false;
        }
    // Left, top, right, bottom.
    outer[0] = xs.front(), outer[1] = ys.front(), outer[2] = xs.back(), outer[3] = ys.back();
    inner[0] = xs[i0], inner[1] = ys[j0], inner[2] = xs[i1 + 1], inner[3] = ys[j1 + 1];
    return true;
}

// ---------------------------------------------------------------- construction

Graphics::Graphics() : data_(std::make_unique<GraphicsData>())
{
    data_->st.clip.root = RegionData::MakeInfinite();
}

Graphics::Graphics(HDC hdc) : Graphics()
{
    data_->kind = GraphicsData::DcTarget;
    data_->hdc = hdc;
    // Only whether the device context has pixels is asked, without making them ready.
    if (!hdc || !GdiGetSurfaceSize(hdc, nullptr, nullptr))
    {
        lastResult_ = OutOfMemory;
        data_->hdc = nullptr;
        return;
    }
    cairo_matrix_t m;
    if (GdiGetDeviceMatrix(hdc, &m)) data_->base = m;
    int dx = GetDeviceCaps(hdc, LOGPIXELSX), dy = GetDeviceCaps(hdc, LOGPIXELSY);
    data_->dpiX = dx > 0 ? (REAL)dx : 96.0f;
    data_->dpiY = dy > 0 ? (REAL)dy : 96.0f;
}

Graphics::Graphics(HDC hdc, HANDLE) : Graphics(hdc) {}

Graphics::Graphics(Image* image) : Graphics()
{
    data_->kind = GraphicsData::ImageTarget;
    if (!image)
    {
        lastResult_ = InvalidParameter;
        return;
    }
    ImageData& d = image->Data();
    if (d.status != Ok || (d.type != ImageTypeBitmap && !d.recording) || !d.surface)
    {
        lastResult_ = d.status != Ok ? d.status : InvalidParameter;
        return;
    }
    if (IsIndexedPixelFormat(d.format))
    {
        // Indexed pictures have no drawing surface.
        lastResult_ = OutOfMemory;
        return;
    }
    data_->image = image;
    if (d.recording) data_->recording = &d;
    data_->dpiX = d.dpiX;
    data_->dpiY = d.dpiY;
}

Graphics::~Graphics()
{
    if (data_->handedOut) ReleaseHDC(data_->handedOut);
    if (data_->recording) FinishRecording(*data_->recording);
}

Graphics* Graphics::FromHDC(HDC hdc)
{
    return new Graphics(hdc);
}

Graphics* Graphics::FromHDC(HDC hdc, HANDLE hdevice)
{
    return new Graphics(hdc, hdevice);
}

Graphics* Graphics::FromImage(Image* image)
{
    return new Graphics(image);
}

GDIPLUS_LAST_STATUS(Graphics)

void Graphics::Flush(FlushIntention)
{
    if (data_->kind == GraphicsData::DcTarget) GdiFlush();
}

HDC Graphics::GetHDC()
{
    GraphicsData& d = *data_;
    if (d.handedOut)
    {
        SetStatus(ObjectBusy);
        return nullptr;
    }
    if (d.kind == GraphicsData::DcTarget)
    {
        if (!d.hdc)
        {
            SetStatus(InvalidParameter);
            return nullptr;
        }
        d.handedOut = d.hdc;
        return d.hdc;
    }
    if (!d.image)
    {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    ImageData& img = d.image->Data();
    cairo_surface_t* s = img.Target();
    if (!s)
    {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    cairo_surface_flush(s);
    HDC dc = nullptr;
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32)
        dc = GdiCreateSurfaceDC(s);
    else
    {
        // Opaque pictures: GDI draws on an ARGB32 copy that goes back on release.
        cairo_surface_t* temp = NewSurface(img.width, img.height);
        if (temp)
        {
            cairo_t* cr = cairo_create(temp);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            dc = GdiCreateSurfaceDC(temp);
            if (dc)
                d.dcTemp = temp;
            else
                cairo_surface_destroy(temp);
        }
    }
    if (!dc)
    {
        SetStatus(OutOfMemory);
        return nullptr;
    }
    d.handedOut = dc;
    return dc;
}

void Graphics::ReleaseHDC(HDC hdc)
{
    GraphicsData& d = *data_;
    if (!hdc || hdc != d.handedOut)
    {
        SetStatus(InvalidParameter);
        return;
    }
    d.handedOut = nullptr;
    if (d.kind == GraphicsData::DcTarget) return;
    DeleteDC(hdc);
    ImageData& img = d.image->Data();
    if (d.dcTemp)
    {
        cairo_surface_flush(d.dcTemp);
        cairo_surface_t* s = img.Target();
        cairo_t* cr = cairo_create(s);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, d.dcTemp, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(d.dcTemp);
        d.dcTemp = nullptr;
    }
    if (img.surface)
    {
        cairo_surface_mark_dirty(img.surface);
        img.Commit();
    }
}

// ---------------------------------------------------------------- modes

Status Graphics::SetRenderingOrigin(INT x, INT y)
{
    data_->st.originX = x;
    data_->st.originY = y;
    return Ok;
}

Status Graphics::GetRenderingOrigin(INT* x, INT* y) const
{
    if (!x || !y) return SetStatus(InvalidParameter);
    *x = data_->st.originX;
    *y = data_->st.originY;
    return Ok;
}

Status Graphics::SetCompositingMode(CompositingMode compositingMode)
{
    return SetStatus(PutInRange(data_->st.compositing, compositingMode, CompositingModeSourceOver,
                                CompositingModeSourceCopy));
}

CompositingMode Graphics::GetCompositingMode() const
{
    return data_->st.compositing;
}

Status Graphics::SetCompositingQuality(CompositingQuality compositingQuality)
{
    return SetStatus(PutInRange(data_->st.compositingQuality, compositingQuality, CompositingQualityDefault,
                                CompositingQualityAssumeLinear));
}

CompositingQuality Graphics::GetCompositingQuality() const
{
    return data_->st.compositingQuality;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint newMode)
{
    return SetStatus(PutInRange(data_->st.textHint, newMode, TextRenderingHintSystemDefault,
                                TextRenderingHintClearTypeGridFit));
}

TextRenderingHint Graphics::GetTextRenderingHint() const
{
    return data_->st.textHint;
}

Status Graphics::SetTextContrast(UINT contrast)
{
    return SetStatus(PutInRange(data_->st.textContrast, contrast, 0u, 12u));
}

UINT Graphics::GetTextContrast() const
{
    return data_->st.textContrast;
}

InterpolationMode Graphics::GetInterpolationMode() const
{
    return data_->st.interpolation;
}

Status Graphics::SetInterpolationMode(InterpolationMode interpolationMode)
{
    if (interpolationMode < InterpolationModeDefault ||
        interpolationMode > InterpolationModeHighQualityBicubic)
        return SetStatus(InvalidParameter);
    // The quality levels name concrete modes.
    if (interpolationMode == InterpolationModeDefault || interpolationMode == InterpolationModeLowQuality)
        interpolationMode = InterpolationModeBilinear;
    else if (interpolationMode == InterpolationModeHighQuality)
        interpolationMode = InterpolationModeHighQualityBicubic;
    data_->st.interpolation = interpolationMode;
    return Ok;
}

SmoothingMode Graphics::GetSmoothingMode() const
{
    return data_->st.smoothing;
}

Status Graphics::SetSmoothingMode(SmoothingMode smoothingMode)
{
    return SetStatus(
        PutInRange(data_->st.smoothing, smoothingMode, SmoothingModeDefault, SmoothingModeAntiAlias8x8));
}

PixelOffsetMode Graphics::GetPixelOffsetMode() const
{
    return data_->st.pixelOffset;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode pixelOffsetMode)
{
    return SetStatus(
        PutInRange(data_->st.pixelOffset, pixelOffsetMode, PixelOffsetModeDefault, PixelOffsetModeHalf));
}

// ---------------------------------------------------------------- transforms

Status Graphics::SetTransform(const Matrix* matrix)
{
    if (!matrix) return SetStatus(InvalidParameter);
    data_->st.world = *matrix;
    return Ok;
}

Status Graphics::ResetTransform()
{
    return data_->st.world.Reset();
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix) return SetStatus(InvalidParameter);
    return SetStatus(data_->st.world.Multiply(matrix, order));
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return data_->st.world.Translate(dx, dy, order);
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return data_->st.world.Scale(sx, sy, order);
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order)
{
    return data_->st.world.Rotate(angle, order);
}

Status Graphics::GetTransform(Matrix* matrix) const
{
    if (!matrix) return SetStatus(InvalidParameter);
    *matrix = data_->st.world;
    return Ok;
}

Status Graphics::SetPageUnit(Unit unit)
{
    if (unit <= UnitWorld || unit > UnitMillimeter) return SetStatus(InvalidParameter);
    data_->st.pageUnit = unit;
    return Ok;
}

Status Graphics::SetPageScale(REAL scale)
{
    if (!(scale > 0) || scale > 1000000000.0f) return SetStatus(InvalidParameter);
    data_->st.pageScale = scale;
    return Ok;
}

Unit Graphics::GetPageUnit() const
{
    return data_->st.pageUnit;
}

REAL Graphics::GetPageScale() const
{
    return data_->st.pageScale;
}

REAL Graphics::GetDpiX() const
{
    return data_->dpiX;
}

REAL Graphics::GetDpiY() const
{
    return data_->dpiY;
}

namespace detail
{
namespace
{

bool SpaceToDevice(const GraphicsData& d, CoordinateSpace space, cairo_matrix_t* m)
{
    switch (space)
    {
    case CoordinateSpaceWorld:
        *m = d.WorldToDevice();
        return true;
    case CoordinateSpacePage:
        *m = d.PageToDevice();
        return true;
    case CoordinateSpaceDevice:
        cairo_matrix_init_identity(m);
        return true;
    }
    return false;
}

bool SpaceMatrix(const GraphicsData& d, CoordinateSpace dest, CoordinateSpace src, cairo_matrix_t* m)
{
    cairo_matrix_t a, b;
    if (!SpaceToDevice(d, src, &a) || !SpaceToDevice(d, dest, &b) || !Invertible(b)) return false;
    cairo_matrix_invert(&b);
    *m = Then(a, b);
    return true;
}

} // namespace
} // namespace detail

Status Graphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, PointF* pts,
                                 INT count) const
{
    cairo_matrix_t m;
    if (!pts || count <= 0 || !SpaceMatrix(*data_, destSpace, srcSpace, &m))
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
        pts[i] = Apply(m, pts[i]);
    return Ok;
}

Status Graphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, Point* pts,
                                 INT count) const
{
    cairo_matrix_t m;
    if (!pts || count <= 0 || !SpaceMatrix(*data_, destSpace, srcSpace, &m))
        return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
    {
        double x = pts[i].X, y = pts[i].Y;
        cairo_matrix_transform_point(&m, &x, &y);
        pts[i].X = GpRound((REAL)x);
        pts[i].Y = GpRound((REAL)y);
    }
    return Ok;
}

Status Graphics::GetNearestColor(Color* color) const
{
    if (!color) return SetStatus(InvalidParameter);
    return Ok;
}

// ---------------------------------------------------------------- clip

namespace detail
{
namespace
{

Status CombineClip(GraphicsData& d, std::shared_ptr<const RegionNode> worldNode, CombineMode mode)
{
    if (mode < CombineModeReplace || mode > CombineModeComplement) return InvalidParameter;
    cairo_matrix_t m = d.WorldToDevice();
    if (!Invertible(m)) return InvalidParameter;
    d.st.clip.root = RegionData::Combine(d.st.clip.root, RegionData::Transformed(worldNode, m), mode);
    return Ok;
}

// The clip met with the surface, in device space.
RegionData VisibleDeviceClip(const GraphicsData& d)
{
    int w, h;
    d.SurfaceSize(&w, &h);
    RegionData r;
    r.root = RegionData::Combine(d.st.clip.root, RegionData::MakeRect(RectF(0, 0, (REAL)w, (REAL)h)),
                                 CombineModeIntersect);
    if (d.kind == GraphicsData::DcTarget)
    {
        // The device context's own clip limits drawing too.
        cairo_region_t* cr = GdiCopyClipRegion(d.hdc);
        if (cr)
        {
            auto path = std::make_shared<GraphicsPath>(FillModeWinding);
            int n = cairo_region_num_rectangles(cr);
            for (int i = 0; i < n; ++i)
            {
                cairo_rectangle_int_t rc;
                cairo_region_get_rectangle(cr, i, &rc);
                path->AddRectangle(Rect(rc.x, rc.y, rc.width, rc.height));
            }
            if (n == 1)
            {
                cairo_rectangle_int_t rc;
                cairo_region_get_rectangle(cr, 0, &rc);
                r.root = RegionData::Combine(
                    r.root,
                    RegionData::MakeRect(RectF((REAL)rc.x, (REAL)rc.y, (REAL)rc.width, (REAL)rc.height)),
                    CombineModeIntersect);
            }
            else
                r.root = RegionData::Combine(
                    r.root, n ? RegionData::MakePath(*path) : RegionData::MakeEmpty(), CombineModeIntersect);
            cairo_region_destroy(cr);
        }
    }
    return r;
}

// A region that is nothing, everything or one rectangle, combined as RegionData combines its
// nodes, without building their paths; Other for any other shape. A visibility test of a
// rectangle asks this first: building the paths took most of a test's time.
struct RectRegion
{
    enum Kind
    {
        Empty,
        Infinite,
        Rect,
        Other
    } kind = Empty;
    RectF rect;

    static RectRegion Of(const RegionNode& n)
    {
        if (n.kind == RegionNode::Empty) return {Empty, {}};
        if (n.kind == RegionNode::Infinite) return {Infinite, {}};
        if (n.kind == RegionNode::Path && n.isRect) return {Rect, n.rect};
        return {Other, {}};
    }
    // As RegionData::MakeRect.
    static RectRegion Make(RectF r)
    {
        if (r.Width < 0) r.X += r.Width, r.Width = -r.Width;
        if (r.Height < 0) r.Y += r.Height, r.Height = -r.Height;
        if (r.Width == 0 || r.Height == 0) return {Empty, {}};
        return {Rect, r};
    }
    // As RegionData::Combine with CombineModeIntersect.
    static RectRegion Intersect(const RectRegion& a, const RectRegion& b)
    {
        if (a.kind == Other || b.kind == Other) return {Other, {}};
        if (a.kind == Infinite) return b;
        if (b.kind == Infinite) return a;
        if (a.kind == Empty || b.kind == Empty) return {Empty, {}};
        RectF r;
        if (!RectF::Intersect(r, a.rect, b.rect)) return {Empty, {}};
        return Make(r);
    }
    // As RegionData::Transformed.
    static RectRegion Transformed(const RectRegion& a, const cairo_matrix_t& m)
    {
        if (a.kind != Rect) return a;
        if (m.xy != 0 || m.yx != 0) return {Other, {}};
        PointF p0 = Apply(m, PointF(a.rect.X, a.rect.Y));
        PointF p1 = Apply(m, PointF(a.rect.X + a.rect.Width, a.rect.Y + a.rect.Height));
        return Make(RectF(std::min(p0.X, p1.X), std::min(p0.Y, p1.Y), std::fabs(p1.X - p0.X), std::fabs(p1.Y - p0.Y)));
    }
    // As RegionData::IsEmpty: a rectangle whose far edge rounds onto its near one is empty.
    bool IsEmpty() const
    {
        if (kind == Empty) return true;
        if (kind == Infinite) return false;
        const double x0 = rect.X, y0 = rect.Y, x1 = rect.X + rect.Width, y1 = rect.Y + rect.Height;
        return x1 <= x0 || y1 <= y0;
    }
};

// VisibleDeviceClip as a RectRegion (Other when it is no plain rectangle).
RectRegion VisibleDeviceRect(const GraphicsData& d)
{
    int w, h;
    d.SurfaceSize(&w, &h);
    RectRegion r = RectRegion::Intersect(RectRegion::Of(*d.st.clip.root),
                                         RectRegion::Make(RectF(0, 0, (REAL)w, (REAL)h)));
    if (r.kind == RectRegion::Other || d.kind != GraphicsData::DcTarget) return r;
    cairo_region_t* cr = GdiCopyClipRegion(d.hdc);
    if (!cr) return r;
    const int n = cairo_region_num_rectangles(cr);
    if (n == 1)
    {
        cairo_rectangle_int_t rc;
        cairo_region_get_rectangle(cr, 0, &rc);
        r = RectRegion::Intersect(r, RectRegion::Make(RectF((REAL)rc.x, (REAL)rc.y, (REAL)rc.width, (REAL)rc.height)));
    }
    else
        r = n ? RectRegion{RectRegion::Other, {}} : RectRegion::Intersect(r, RectRegion{});
    cairo_region_destroy(cr);
    return r;
}

RectF DeviceRectToWorld(const GraphicsData& d, const RectF& r)
{
    cairo_matrix_t m = d.WorldToDevice();
    if (!Invertible(m)) return RectF();
    cairo_matrix_invert(&m);
    PointF c[4] = {PointF(r.X, r.Y), PointF(r.X + r.Width, r.Y), PointF(r.X, r.Y + r.Height),
                   PointF(r.X + r.Width, r.Y + r.Height)};
    double x0 = DBL_MAX, y0 = DBL_MAX, x1 = -DBL_MAX, y1 = -DBL_MAX;
    for (PointF& p : c)
    {
        p = Apply(m, p);
        x0 = std::min(x0, (double)p.X);
        y0 = std::min(y0, (double)p.Y);
        x1 = std::max(x1, (double)p.X);
        y1 = std::max(y1, (double)p.Y);
    }
    return RectF((REAL)x0, (REAL)y0, (REAL)(x1 - x0), (REAL)(y1 - y0));
}

Rect ToRectI(const RectF& r)
{
    INT left = (INT)std::floor(r.X + 0.0001f), top = (INT)std::floor(r.Y + 0.0001f);
    INT right = (INT)std::ceil(r.X + r.Width - 0.0001f), bottom = (INT)std::ceil(r.Y + r.Height - 0.0001f);
    return Rect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

} // namespace
} // namespace detail

Status Graphics::SetClip(const Graphics* g, CombineMode combineMode)
{
    if (!g) return SetStatus(InvalidParameter);
    if (combineMode < CombineModeReplace || combineMode > CombineModeComplement)
        return SetStatus(InvalidParameter);
    data_->st.clip.root = RegionData::Combine(data_->st.clip.root, g->data_->st.clip.root, combineMode);
    return Ok;
}

Status Graphics::SetClip(const RectF& rect, CombineMode combineMode)
{
    return SetStatus(CombineClip(*data_, RegionData::MakeRect(rect), combineMode));
}

Status Graphics::SetClip(const Rect& rect, CombineMode combineMode)
{
    return SetClip(RectF((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height), combineMode);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode combineMode)
{
    if (!path) return SetStatus(InvalidParameter);
    return SetStatus(CombineClip(*data_, RegionData::MakePath(*path), combineMode));
}

Status Graphics::SetClip(const Region* region, CombineMode combineMode)
{
    if (!region) return SetStatus(InvalidParameter);
    return SetStatus(CombineClip(*data_, region->Data().root, combineMode));
}

Status Graphics::IntersectClip(const RectF& rect)
{
    return SetClip(rect, CombineModeIntersect);
}

Status Graphics::IntersectClip(const Rect& rect)
{
    return SetClip(rect, CombineModeIntersect);
}

Status Graphics::IntersectClip(const Region* region)
{
    return SetClip(region, CombineModeIntersect);
}

Status Graphics::ExcludeClip(const RectF& rect)
{
    return SetClip(rect, CombineModeExclude);
}

Status Graphics::ExcludeClip(const Rect& rect)
{
    return SetClip(rect, CombineModeExclude);
}

Status Graphics::ExcludeClip(const Region* region)
{
    return SetClip(region, CombineModeExclude);
}

Status Graphics::ResetClip()
{
    data_->st.clip.root = RegionData::MakeInfinite();
    return Ok;
}

Status Graphics::TranslateClip(REAL dx, REAL dy)
{
    cairo_matrix_t m = data_->WorldToDevice();
    double vx = dx, vy = dy;
    cairo_matrix_transform_distance(&m, &vx, &vy);
    cairo_matrix_t t;
    cairo_matrix_init_translate(&t, vx, vy);
    data_->st.clip.root = RegionData::Transformed(data_->st.clip.root, t);
    return Ok;
}

Status Graphics::TranslateClip(INT dx, INT dy)
{
    return TranslateClip((REAL)dx, (REAL)dy);
}

Status Graphics::GetClip(Region* region) const
{
    if (!region) return SetStatus(InvalidParameter);
    cairo_matrix_t m = data_->WorldToDevice();
    if (!Invertible(m)) return SetStatus(InvalidParameter);
    cairo_matrix_invert(&m);
    region->Data().root = RegionData::Transformed(data_->st.clip.root, m);
    return Ok;
}

Status Graphics::GetClipBounds(RectF* rect) const
{
    if (!rect) return SetStatus(InvalidParameter);
    Region r;
    GetClip(&r);
    *rect = r.Data().Bounds();
    return Ok;
}

Status Graphics::GetClipBounds(Rect* rect) const
{
    if (!rect) return SetStatus(InvalidParameter);
    RectF r;
    GetClipBounds(&r);
    *rect = ToRectI(r);
    return Ok;
}

BOOL Graphics::IsClipEmpty() const
{
    return data_->st.clip.IsEmpty();
}

Status Graphics::GetVisibleClipBounds(RectF* rect) const
{
    if (!rect) return SetStatus(InvalidParameter);
    RegionData v = VisibleDeviceClip(*data_);
    RectF b = v.Bounds();
    if (b.Width <= 0 || b.Height <= 0)
    {
        *rect = RectF(0, 0, 0, 0);
        return Ok;
    }
    *rect = DeviceRectToWorld(*data_, b);
    return Ok;
}

Status Graphics::GetVisibleClipBounds(Rect* rect) const
{
    if (!rect) return SetStatus(InvalidParameter);
    RectF r;
    GetVisibleClipBounds(&r);
    *rect = ToRectI(r);
    return Ok;
}

BOOL Graphics::IsVisibleClipEmpty() const
{
    return VisibleDeviceClip(*data_).IsEmpty();
}

BOOL Graphics::IsVisible(INT x, INT y) const
{
    return IsVisible((REAL)x, (REAL)y);
}

BOOL Graphics::IsVisible(const Point& point) const
{
    return IsVisible((REAL)point.X, (REAL)point.Y);
}

BOOL Graphics::IsVisible(INT x, INT y, INT width, INT height) const
{
    return IsVisible((REAL)x, (REAL)y, (REAL)width, (REAL)height);
}

BOOL Graphics::IsVisible(const Rect& rect) const
{
    return IsVisible((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height);
}

BOOL Graphics::IsVisible(REAL x, REAL y) const
{
    PointF p = Apply(data_->WorldToDevice(), PointF(x, y));
    return VisibleDeviceClip(*data_).Contains(p.X, p.Y);
}

BOOL Graphics::IsVisible(const PointF& point) const
{
    return IsVisible(point.X, point.Y);
}

BOOL Graphics::IsVisible(REAL x, REAL y, REAL width, REAL height) const
{
    const RectRegion fast = RectRegion::Intersect(
        VisibleDeviceRect(*data_),
        RectRegion::Transformed(RectRegion::Make(RectF(x, y, width, height)), data_->WorldToDevice()));
    if (fast.kind != RectRegion::Other) return !fast.IsEmpty();
    RegionData v = VisibleDeviceClip(*data_);
    RegionData r;
    r.root = RegionData::Combine(
        v.root,
        RegionData::Transformed(RegionData::MakeRect(RectF(x, y, width, height)), data_->WorldToDevice()),
        CombineModeIntersect);
    return !r.IsEmpty();
}

BOOL Graphics::IsVisible(const RectF& rect) const
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height);
}

// ---------------------------------------------------------------- saved states

GraphicsState Graphics::Save()
{
    UINT id = data_->nextId++;
    data_->saved.push_back({id, false, data_->st});
    return id;
}

Status Graphics::Restore(GraphicsState gstate)
{
    auto& saved = data_->saved;
    for (size_t i = saved.size(); i-- > 0;)
        if (saved[i].id == gstate && !saved[i].container)
        {
            data_->st = saved[i].state;
            saved.erase(saved.begin() + (ptrdiff_t)i, saved.end());
            return Ok;
        }
    // An unknown state leaves everything as it is.
    return Ok;
}

GraphicsContainer Graphics::BeginContainer()
{
    return BeginContainer(RectF(0, 0, 1, 1), RectF(0, 0, 1, 1), UnitPixel);
}

GraphicsContainer Graphics::BeginContainer(const RectF& dstrect, const RectF& srcrect, Unit unit)
{
    UINT id = data_->nextId++;
    data_->saved.push_back({id, true, data_->st});
    GraphicsStateData& st = data_->st;
    // The outer world and page transforms become the container's base; the source rectangle maps
    // onto the destination rectangle inside it.
    double fx = UnitToPixels(st.pageUnit, data_->dpiX) * st.pageScale;
    double fy = UnitToPixels(st.pageUnit, data_->dpiY) * st.pageScale;
    cairo_matrix_t page;
    cairo_matrix_init_scale(&page, fx, fy);
    cairo_matrix_t outer = Then(Then(ToCairo(st.world), page), st.container);
    cairo_matrix_t map;
    double su = UnitToPixels(unit == UnitWorld ? UnitPixel : unit, data_->dpiX);
    double sx = srcrect.Width != 0 ? dstrect.Width / (srcrect.Width * su) : 1.0;
    double sy = srcrect.Height != 0 ? dstrect.Height / (srcrect.Height * su) : 1.0;
    cairo_matrix_init(&map, sx * su, 0, 0, sy * su, dstrect.X - srcrect.X * sx * su,
                      dstrect.Y - srcrect.Y * sy * su);
    st.container = Then(map, outer);
    st.world.Reset();
    st.pageUnit = UnitDisplay;
    st.pageScale = 1.0f;
    return id;
}

Status Graphics::EndContainer(GraphicsContainer state)
{
    auto& saved = data_->saved;
    for (size_t i = saved.size(); i-- > 0;)
        if (saved[i].id == state && saved[i].container)
        {
            data_->st = saved[i].state;
            saved.erase(saved.begin() + (ptrdiff_t)i, saved.end());
            return Ok;
        }
    return Ok;
}

} // namespace Gdiplus
