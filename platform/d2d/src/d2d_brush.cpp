// Bitmaps (premultiplied cairo image surfaces), brushes as cairo sources, gradient stops and layers.
#include "platform/d2d/include/d2d1_1.h"
#include "platform/d2d/include/d2d_platform.h"
#include "platform/d2d/src/d2d_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace d2d_impl
{

namespace
{
// Stands in when a brush is created without properties: fully opaque with the identity matrix, so
// brush space equals user space.
const D2D1_BRUSH_PROPERTIES kDefaultBrush = {1.0f, {1, 0, 0, 1, 0, 0}};

// Owns one cairo image surface plus the DPI that turns its pixels into DIPs. The copy methods
// write straight into the surface's bytes, so each brackets its writes with cairo_surface_flush
// and cairo_surface_mark_dirty; without them cairo could work from stale contents.
class Bitmap : public Resource<ID2D1Bitmap1>
{
public:
    // Takes over the caller's reference to the surface and adds none; the destructor gives it
    // back. Both DPI values must be non-zero because GetSize divides by them.
    Bitmap(ID2D1Factory* factory, cairo_surface_t* surface, float dpiX, float dpiY,
           D2D1_BITMAP_OPTIONS options = D2D1_BITMAP_OPTIONS_NONE)
        : Resource(factory), m_surface(surface), m_dpiX(dpiX), m_dpiY(dpiY), m_options(options)
    {
    }
    ~Bitmap() override { cairo_surface_destroy(m_surface); }

    D2D1_SIZE_F STDMETHODCALLTYPE GetSize() const override
    {
        // A DIP is 1/96 inch, so 200 pixels at 192 DPI give 200 * 96 / 192 = 100 DIPs.
        D2D1_SIZE_U px = GetPixelSize();
        return {px.width * 96.0f / m_dpiX, px.height * 96.0f / m_dpiY};
    }
    D2D1_SIZE_U STDMETHODCALLTYPE GetPixelSize() const override
    {
        return {(UINT32)cairo_image_surface_get_width(m_surface), (UINT32)cairo_image_surface_get_height(m_surface)};
    }
    void STDMETHODCALLTYPE GetDpi(FLOAT* dpiX, FLOAT* dpiY) const override
    {
        if (dpiX) *dpiX = m_dpiX;
        if (dpiY) *dpiY = m_dpiY;
    }
    HRESULT STDMETHODCALLTYPE CopyFromBitmap(const D2D1_POINT_2U* at, ID2D1Bitmap* bitmap,
                                             const D2D1_RECT_U* from) override
    {
        // SurfaceOf gives null both for a null bitmap and for one of another class, so both end in
        // E_INVALIDARG.
        cairo_surface_t* source = SurfaceOf(bitmap);
        if (!source) return E_INVALIDARG;
        return CopySurface(at, source, bitmap->GetPixelSize(), from);
    }
    // The source rectangle (null: all) of pixels of this bitmap's format, clipped to both.
    HRESULT CopySurface(const D2D1_POINT_2U* at, cairo_surface_t* source, D2D1_SIZE_U size, const D2D1_RECT_U* from)
    {
        // Only the A8 or not-A8 distinction has to match, because it decides between 1 and 4 bytes
        // per pixel below; there is no conversion between the two.
        const bool a8 = cairo_image_surface_get_format(m_surface) == CAIRO_FORMAT_A8;
        if (a8 != (cairo_image_surface_get_format(source) == CAIRO_FORMAT_A8)) return E_INVALIDARG;
        const D2D1_SIZE_U mine = GetPixelSize();
        D2D1_RECT_U r = from ? *from : D2D1_RECT_U{0, 0, size.width, size.height};
        // Only right and bottom are clipped to the source. A left or top beyond the source then
        // makes the rectangle empty, which the next check catches before any unsigned subtraction
        // can wrap.
        r.right = std::min(r.right, size.width);
        r.bottom = std::min(r.bottom, size.height);
        // An empty rectangle is an error if the caller named it, but copying the whole of an empty
        // source succeeds with nothing done.
        if (r.right <= r.left || r.bottom <= r.top) return from ? E_INVALIDARG : S_OK;
        const UINT32 x = at ? at->x : 0, y = at ? at->y : 0;
        // The destination point must lie inside this bitmap; this also keeps mine.width - x and
        // mine.height - y from wrapping.
        if (x >= mine.width || y >= mine.height) return E_INVALIDARG;
        // The copy shrinks to what fits. A source 100 pixels wide put at x = 50 of a bitmap 64
        // pixels wide copies min(100, 14) = 14 pixels per row.
        const UINT32 w = std::min(r.right - r.left, mine.width - x), h = std::min(r.bottom - r.top, mine.height - y);
        // Drawing still pending on either surface has to reach its pixels before they are read or
        // overwritten directly.
        cairo_surface_flush(source);
        cairo_surface_flush(m_surface);
        const int bytes = cairo_image_surface_get_format(m_surface) == CAIRO_FORMAT_A8 ? 1 : 4;
        // Rows are addressed through each surface's own stride, which may be wider than the pixels
        // of a row and may differ between the two.
        const int sp = cairo_image_surface_get_stride(source), dp = cairo_image_surface_get_stride(m_surface);
        const BYTE* s = cairo_image_surface_get_data(source);
        BYTE* d = cairo_image_surface_get_data(m_surface);
        for (UINT32 row = 0; row < h; row++)
            std::memmove(d + (size_t)(y + row) * dp + (size_t)x * bytes,
                         s + (size_t)(r.top + row) * sp + (size_t)r.left * bytes, (size_t)w * bytes);
        cairo_surface_mark_dirty(m_surface);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CopyFromRenderTarget(const D2D1_POINT_2U* at, ID2D1RenderTarget* target,
                                                   const D2D1_RECT_U* from) override
    {
        // The surface is borrowed from the target, so it is not destroyed here. Its size is read
        // from the surface itself, in pixels, and CopySurface does the clipping.
        cairo_surface_t* source = target ? PlatformD2DTargetSurface(target) : nullptr;
        if (!source) return E_INVALIDARG;
        const D2D1_SIZE_U size{(UINT32)cairo_image_surface_get_width(source),
                               (UINT32)cairo_image_surface_get_height(source)};
        return CopySurface(at, source, size, from);
    }
    HRESULT STDMETHODCALLTYPE CopyFromMemory(const D2D1_RECT_U* to, const void* data, UINT32 pitch) override
    {
        const D2D1_SIZE_U mine = GetPixelSize();
        const D2D1_RECT_U r = to ? *to : D2D1_RECT_U{0, 0, mine.width, mine.height};
        // Unlike CopySurface, this does not clip: a rectangle reaching past the bitmap is refused,
        // since the caller's data is laid out for the full rectangle. An empty rectangle inside
        // the bitmap passes and copies nothing.
        if (!data || r.right < r.left || r.bottom < r.top || r.right > mine.width || r.bottom > mine.height)
            return E_INVALIDARG;
        const int bytes = cairo_image_surface_get_format(m_surface) == CAIRO_FORMAT_A8 ? 1 : 4;
        const size_t row = (size_t)(r.right - r.left) * bytes;
        // Source rows are pitch bytes apart and must each hold the whole rectangle width: 10
        // pixels of 4 bytes need a pitch of at least 40. The pitch may be larger, and the excess
        // is skipped.
        if (pitch < row) return E_INVALIDARG;
        cairo_surface_flush(m_surface);
        const int dp = cairo_image_surface_get_stride(m_surface);
        BYTE* d = cairo_image_surface_get_data(m_surface);
        for (UINT32 y = 0; y < r.bottom - r.top; y++)
            std::memcpy(d + (size_t)(r.top + y) * dp + (size_t)r.left * bytes,
                        static_cast<const BYTE*>(data) + (size_t)y * pitch, row);
        cairo_surface_mark_dirty(m_surface);
        return S_OK;
    }
    D2D1_BITMAP_OPTIONS STDMETHODCALLTYPE GetOptions() const override { return m_options; }
    HRESULT STDMETHODCALLTYPE Map(D2D1_MAP_OPTIONS options, D2D1_MAPPED_RECT* mapped) override
    {
        if (!mapped) return E_INVALIDARG;
        // Mapping needs a bitmap created with CPU_READ, allows reading only, and cannot be nested:
        // a second Map fails until Unmap is called.
        if (!(m_options & D2D1_BITMAP_OPTIONS_CPU_READ) || options != D2D1_MAP_OPTIONS_READ || m_mapped)
            return E_INVALIDARG;
        cairo_surface_flush(m_surface);
        // No copy is made. The caller gets a pointer into the surface itself, so it is valid only
        // while this bitmap lives, and rows must be stepped by the returned pitch rather than by
        // width * 4.
        mapped->pitch = (UINT32)cairo_image_surface_get_stride(m_surface);
        mapped->bits = cairo_image_surface_get_data(m_surface);
        m_mapped = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unmap() override
    {
        // Unmap without a preceding successful Map is reported as a wrong state. Otherwise only
        // the flag changes, as Map allocated nothing.
        if (!m_mapped) return D2DERR_WRONG_STATE;
        m_mapped = false;
        return S_OK;
    }
    // Borrowed: the bitmap keeps its reference, so a caller that needs the surface for longer has
    // to take its own.
    cairo_surface_t* Surface() const { return m_surface; }

protected:
    void* Query(REFIID riid) override
    {
        // Adds only the newer interface; the other ids are left to the base class.
        if (riid == IID_ID2D1Bitmap1) return static_cast<ID2D1Bitmap1*>(this);
        return Resource::Query(riid);
    }

private:
    cairo_surface_t* m_surface;
    float m_dpiX, m_dpiY;
    D2D1_BITMAP_OPTIONS m_options;
    // Set between Map and Unmap to refuse a second mapping.
    bool m_mapped = false;
};

template <class I> class Brush : public Resource<I>, public BrushPaint
{
public:
    Brush(ID2D1RenderTarget* owner, ID2D1Factory* factory, const D2D1_BRUSH_PROPERTIES* p)
        : Resource<I>(factory), m_owner(owner)
    {
        const D2D1_BRUSH_PROPERTIES& props = p ? *p : kDefaultBrush;
        m_opacity = props.opacity;
        m_transform = props.transform;
    }
    // Values outside 0 to 1 are pulled to the nearer end, so 1.5 is stored as 1. A change shows
    // from the next SetSource on, which reads the field afresh.
    void STDMETHODCALLTYPE SetOpacity(FLOAT opacity) override { m_opacity = std::clamp(opacity, 0.0f, 1.0f); }
    void STDMETHODCALLTYPE SetTransform(const D2D1_MATRIX_3X2_F* transform) override
    {
        if (transform) m_transform = *transform;
    }
    FLOAT STDMETHODCALLTYPE GetOpacity() const override { return m_opacity; }
    void STDMETHODCALLTYPE GetTransform(D2D1_MATRIX_3X2_F* transform) const override
    {
        if (transform) *transform = m_transform;
    }
    ID2D1RenderTarget* Owner() const override { return m_owner; }

protected:
    // The pattern's matrix maps the world (user space) to brush space: the brush transform inverted.
    bool PatternMatrix(cairo_matrix_t* m) const
    {
        *m = ToCairo(m_transform);
        // Fails for a transform that cannot be inverted, such as a scale of 0, and the calling
        // SetSource then returns -1. With a brush scale of 2, user x = 10 maps to brush x = 5, so
        // the brush content appears twice as large.
        return cairo_matrix_invert(m) == CAIRO_STATUS_SUCCESS;
    }

    // Compared, not owned: a brush is used only on the target that made it.
    ID2D1RenderTarget* m_owner;
    FLOAT m_opacity;
    D2D1_MATRIX_3X2_F m_transform;
};

class SolidBrush : public Brush<ID2D1SolidColorBrush>
{
public:
    SolidBrush(ID2D1RenderTarget* owner, ID2D1Factory* factory, const D2D1_COLOR_F& color,
               const D2D1_BRUSH_PROPERTIES* p)
        : Brush(owner, factory, p), m_color(color)
    {
    }
    void STDMETHODCALLTYPE SetColor(const D2D1_COLOR_F* color) override
    {
        if (color) m_color = *color;
    }
    D2D1_COLOR_F STDMETHODCALLTYPE GetColor() const override { return m_color; }
    double SetSource(cairo_t* cr) override
    {
        // The brush opacity is multiplied into the alpha, so alpha 0.5 with opacity 0.5 paints at
        // 0.25, and the returned 1 keeps it from being applied twice. cairo expects these colour
        // components without premultiplication. The brush transform plays no part in a uniform
        // colour.
        cairo_set_source_rgba(cr, m_color.r, m_color.g, m_color.b, m_color.a * m_opacity);
        return 1;
    }

private:
    D2D1_COLOR_F m_color;
};

// Maps a Direct2D extend mode to cairo's. A mode that is neither clamp nor mirror becomes a
// repeat.
cairo_extend_t ExtendOf(D2D1_EXTEND_MODE mode)
{
    return mode == D2D1_EXTEND_MODE_CLAMP ? CAIRO_EXTEND_PAD
           : mode == D2D1_EXTEND_MODE_MIRROR ? CAIRO_EXTEND_REFLECT
                                             : CAIRO_EXTEND_REPEAT;
}

// Paints with a bitmap it holds a reference to. cairo has one extend mode for both axes, so
// mirroring is done by drawing from a prepared tile, which is cached in m_tile until an extend
// mode changes.
class BitmapBrush : public Brush<ID2D1BitmapBrush>
{
public:
    BitmapBrush(ID2D1RenderTarget* owner, ID2D1Factory* factory, ID2D1Bitmap* bitmap,
                const D2D1_BITMAP_BRUSH_PROPERTIES* b, const D2D1_BRUSH_PROPERTIES* p)
        : Brush(owner, factory, p), m_bitmap(bitmap)
    {
        // A null bitmap is accepted here; such a brush exists but its SetSource returns -1.
        if (m_bitmap) m_bitmap->AddRef();
        // Without properties the member defaults stay: clamped on both axes with linear
        // interpolation.
        if (b)
        {
            m_x = b->extendModeX;
            m_y = b->extendModeY;
            m_interpolation = b->interpolationMode;
        }
    }
    ~BitmapBrush() override
    {
        if (m_tile) cairo_surface_destroy(m_tile);
        if (m_bitmap) m_bitmap->Release();
    }
    // Both setters go through SetModes so that a tile built for the old modes is dropped.
    void STDMETHODCALLTYPE SetExtendModeX(D2D1_EXTEND_MODE mode) override { SetModes(mode, m_y); }
    void STDMETHODCALLTYPE SetExtendModeY(D2D1_EXTEND_MODE mode) override { SetModes(m_x, mode); }
    void STDMETHODCALLTYPE SetInterpolationMode(D2D1_BITMAP_INTERPOLATION_MODE mode) override
    {
        m_interpolation = mode;
    }
    D2D1_EXTEND_MODE STDMETHODCALLTYPE GetExtendModeX() const override { return m_x; }
    D2D1_EXTEND_MODE STDMETHODCALLTYPE GetExtendModeY() const override { return m_y; }
    void STDMETHODCALLTYPE GetBitmap(ID2D1Bitmap** bitmap) const override
    {
        if (!bitmap) return;
        *bitmap = m_bitmap;
        // The caller receives its own reference and has to release it.
        if (m_bitmap) m_bitmap->AddRef();
    }

    double SetSource(cairo_t* cr) override
    {
        if (!m_bitmap) return -1;
        cairo_matrix_t m;
        if (!PatternMatrix(&m)) return -1;
        cairo_surface_t* source = SurfaceOf(m_bitmap);
        D2D1_SIZE_F dip = m_bitmap->GetSize();
        D2D1_SIZE_U px = m_bitmap->GetPixelSize();
        if (dip.width <= 0 || dip.height <= 0) return -1;
        cairo_matrix_t toPixels;
        // Brush space is in DIPs but the cairo surface is addressed in pixels. A bitmap of 200
        // pixels at 192 DPI measures 100 DIPs, giving a factor of 2.
        cairo_matrix_init_scale(&toPixels, px.width / dip.width, px.height / dip.height);
        // cairo applies the first operand first: user space goes to brush space, then to bitmap
        // pixels. Swapping the two would scale the brush's translation wrongly.
        cairo_matrix_multiply(&m, &m, &toPixels);
        // The pattern takes its own reference to the surface, so it does not matter to it whether
        // Tile returned the bitmap's surface or the cached tile.
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(Tile(source));
        cairo_pattern_set_matrix(pattern, &m);
        // Edge pixels are extended only when both axes clamp; every other combination repeats,
        // with mirrored axes already built into the tile.
        bool clamp = m_x == D2D1_EXTEND_MODE_CLAMP && m_y == D2D1_EXTEND_MODE_CLAMP;
        cairo_pattern_set_extend(pattern, clamp ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, m_interpolation == D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                              ? CAIRO_FILTER_NEAREST
                                              : CAIRO_FILTER_BILINEAR);
        cairo_set_source(cr, pattern);
        // cairo_set_source took a reference of its own, so only the creating one is dropped here.
        cairo_pattern_destroy(pattern);
        // A surface pattern has no alpha factor of its own, so the opacity is handed to the caller
        // instead of being folded in as the other brushes do.
        return m_opacity;
    }

private:
    void SetModes(D2D1_EXTEND_MODE x, D2D1_EXTEND_MODE y)
    {
        // Setting the same modes again keeps the cached tile.
        if (x == m_x && y == m_y) return;
        m_x = x;
        m_y = y;
        // The tile's size and content depend on the modes. It is rebuilt on the next Tile call
        // that needs it; a cairo pattern still using the old one holds its own reference.
        if (m_tile) cairo_surface_destroy(m_tile);
        m_tile = nullptr;
    }

    // cairo repeats or reflects both axes alike; a mirrored axis is built into a tile of twice the
    // size that then repeats. A clamped axis beside a repeating one repeats (cairo has no mixed mode).
    cairo_surface_t* Tile(cairo_surface_t* source)
    {
        bool mx = m_x == D2D1_EXTEND_MODE_MIRROR, my = m_y == D2D1_EXTEND_MODE_MIRROR;
        // Without a mirrored axis the bitmap's own surface serves directly and no tile is made.
        // The result is borrowed in either case, and callers must not destroy it.
        if (!mx && !my) return source;
        if (m_tile) return m_tile;
        int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
        // Only the mirrored axes double: a 10 x 8 bitmap mirrored in x alone gives a 20 x 8 tile.
        m_tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mx ? 2 * w : w, my ? 2 * h : h);
        cairo_t* cr = cairo_create(m_tile);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        for (int ty = 0; ty < (my ? 2 : 1); ty++)
            for (int tx = 0; tx < (mx ? 2 : 1); tx++)
            {
                cairo_save(cr);
                // The second copy on an axis is flipped about the far edge of the tile. With w =
                // 10, source x becomes 20 - x: the last source column lands at 10 to 11, beside
                // its original at 9 to 10, and the first at 19 to 20, where it meets the next
                // repeat.
                cairo_translate(cr, tx ? 2.0 * w : 0, ty ? 2.0 * h : 0);
                cairo_scale(cr, tx ? -1 : 1, ty ? -1 : 1);
                cairo_set_source_surface(cr, source, 0, 0);
                // Copies pixels one to one, so the flipped half is not blended by a smoothing
                // filter.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_rectangle(cr, 0, 0, w, h);
                cairo_fill(cr);
                cairo_restore(cr);
            }
        cairo_destroy(cr);
        return m_tile;
    }

    ID2D1Bitmap* m_bitmap;
    D2D1_EXTEND_MODE m_x = D2D1_EXTEND_MODE_CLAMP, m_y = D2D1_EXTEND_MODE_CLAMP;
    D2D1_BITMAP_INTERPOLATION_MODE m_interpolation = D2D1_BITMAP_INTERPOLATION_MODE_LINEAR;
    // Owned; null until a mirrored mode is first painted and again after a mode change.
    cairo_surface_t* m_tile = nullptr;
};

// An immutable, sorted copy of the caller's gradient stops with their gamma and extend mode. One
// collection can serve several brushes, since AddTo takes the opacity as an argument and changes
// nothing here.
class StopCollection : public Resource<ID2D1GradientStopCollection>
{
public:
    StopCollection(ID2D1Factory* factory, const D2D1_GRADIENT_STOP* stops, UINT32 count, D2D1_GAMMA gamma,
                   D2D1_EXTEND_MODE mode)
        : Resource(factory), m_stops(stops, stops + count), m_gamma(gamma), m_mode(mode)
    {
        // AddTo mixes each stop with the one before it and so needs ascending positions. The
        // stable sort keeps stops at the same position in the caller's order, which decides the
        // side each colour takes at a hard edge.
        std::stable_sort(m_stops.begin(), m_stops.end(),
                         [](const D2D1_GRADIENT_STOP& a, const D2D1_GRADIENT_STOP& b) { return a.position < b.position; });
    }
    UINT32 STDMETHODCALLTYPE GetGradientStopCount() const override { return (UINT32)m_stops.size(); }
    D2D1_GAMMA STDMETHODCALLTYPE GetColorInterpolationGamma() const override { return m_gamma; }
    D2D1_EXTEND_MODE STDMETHODCALLTYPE GetExtendMode() const override { return m_mode; }

    // Adds the stops to a cairo gradient; with gamma 1.0 the colours between two stops are mixed in
    // linear light, which cairo does not do, so intermediate stops carry the mixture.
    void AddTo(cairo_pattern_t* pattern, double opacity) const
    {
        // The sRGB transfer curve and its inverse, for components from 0 to 1; the straight piece
        // near black is part of the curve.
        auto toLinear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        auto toSrgb = [](double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; };
        for (size_t i = 0; i < m_stops.size(); i++)
        {
            const D2D1_GRADIENT_STOP& s = m_stops[i];
            // The first stop has no predecessor to mix with. For other gammas the given stops
            // suffice, because cairo interpolates the stored values directly.
            if (i > 0 && m_gamma == D2D1_GAMMA_1_0)
            {
                const D2D1_GRADIENT_STOP& p = m_stops[i - 1];
                const int steps = 16;
                // Gives 15 stops strictly between the pair; the ends come from the given stops
                // themselves. Two stops at 0 and 1 thus become 17 in cairo, with k = 8 at position
                // 0.5.
                for (int k = 1; k < steps; k++)
                {
                    double t = (double)k / steps;
                    // Mixes in linear light and converts back: halfway between 0 and 1 this gives
                    // about 0.735 instead of 0.5, a visibly lighter middle.
                    auto mix = [&](double a, double b) { return toSrgb(toLinear(a) + (toLinear(b) - toLinear(a)) * t); };
                    // Alpha is coverage rather than light, so it is mixed without the curve and
                    // then scaled by the brush opacity.
                    cairo_pattern_add_color_stop_rgba(pattern, p.position + (s.position - p.position) * t,
                                                      mix(p.color.r, s.color.r), mix(p.color.g, s.color.g),
                                                      mix(p.color.b, s.color.b),
                                                      (p.color.a + (s.color.a - p.color.a) * t) * opacity);
                }
            }
            // Added after the intermediate stops that lead up to it, so cairo receives the stops
            // in ascending order.
            cairo_pattern_add_color_stop_rgba(pattern, s.position, s.color.r, s.color.g, s.color.b, s.color.a * opacity);
        }
    }

private:
    std::vector<D2D1_GRADIENT_STOP> m_stops;
    D2D1_GAMMA m_gamma;
    D2D1_EXTEND_MODE m_mode;
};

// Paints a gradient along a line given in brush space. The stops are shared with the collection,
// and the cairo pattern is rebuilt on each SetSource, so changes of opacity or transform need no
// invalidation.
class LinearBrush : public Brush<ID2D1LinearGradientBrush>
{
public:
    LinearBrush(ID2D1RenderTarget* owner, ID2D1Factory* factory, const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& g,
                const D2D1_BRUSH_PROPERTIES* p, ID2D1GradientStopCollection* stops)
        : Brush(owner, factory, p), m_gradient(g), m_stops(stops)
    {
        // Requires a non-null collection; CreateLinearBrush checks this before constructing. The
        // destructor releases the reference.
        m_stops->AddRef();
    }
    ~LinearBrush() override { m_stops->Release(); }
    D2D1_POINT_2F STDMETHODCALLTYPE GetStartPoint() const override { return m_gradient.startPoint; }
    D2D1_POINT_2F STDMETHODCALLTYPE GetEndPoint() const override { return m_gradient.endPoint; }

    double SetSource(cairo_t* cr) override
    {
        cairo_matrix_t m;
        if (!PatternMatrix(&m)) return -1;
        // The unchecked cast relies on CreateLinearBrush having refused collections of other
        // classes. Another way of creating this brush would have to make the same check.
        const StopCollection* stops = static_cast<const StopCollection*>(m_stops);
        // An empty collection can be created, but it has no colour to paint with.
        if (stops->GetGradientStopCount() == 0) return -1;
        cairo_pattern_t* pattern = cairo_pattern_create_linear(m_gradient.startPoint.x, m_gradient.startPoint.y,
                                                               m_gradient.endPoint.x, m_gradient.endPoint.y);
        stops->AddTo(pattern, m_opacity);
        // Decides the colours before the start point and beyond the end point; the mode belongs to
        // the stop collection, not to the brush.
        cairo_pattern_set_extend(pattern, ExtendOf(stops->GetExtendMode()));
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
        // The opacity is already in the alpha of the stops, so the caller has none left to apply.
        return 1;
    }

private:
    D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES m_gradient;
    ID2D1GradientStopCollection* m_stops;
};

// Only records a size; it holds no pixels or cairo objects.
class Layer : public Resource<ID2D1Layer>
{
public:
    Layer(ID2D1Factory* factory, D2D1_SIZE_F size) : Resource(factory), m_size(size) {}
    D2D1_SIZE_F STDMETHODCALLTYPE GetSize() const override { return m_size; }

private:
    D2D1_SIZE_F m_size;
};
} // namespace

// Crosses from the public interface to the painting side of the same object. The result is null
// for a null brush or one not built on BrushPaint, and is borrowed from the brush.
BrushPaint* PaintOf(ID2D1Brush* brush)
{
    return dynamic_cast<BrushPaint*>(brush);
}

// Null for a null bitmap or one of another class. The surface stays owned by the bitmap.
cairo_surface_t* SurfaceOf(ID2D1Bitmap* bitmap)
{
    Bitmap* b = dynamic_cast<Bitmap*>(bitmap);
    return b ? b->Surface() : nullptr;
}

// On success the new bitmap takes over the caller's reference to the surface. On E_POINTER nothing
// is made, and the surface remains the caller's to destroy.
HRESULT WrapSurface(ID2D1Factory* factory, cairo_surface_t* surface, float dpiX, float dpiY, ID2D1Bitmap** out)
{
    if (!out) return E_POINTER;
    *out = new Bitmap(factory, surface, dpiX, dpiY);
    return S_OK;
}

// Takes over the surface as WrapSurface does, and also sets the options, on which Map depends.
HRESULT WrapSurface1(ID2D1Factory* factory, cairo_surface_t* surface, float dpiX, float dpiY,
                     D2D1_BITMAP_OPTIONS options, ID2D1Bitmap1** out)
{
    if (!out) return E_POINTER;
    *out = new Bitmap(factory, surface, dpiX, dpiY, options);
    return S_OK;
}

// Null bitmaps and those of other classes count as having no options.
D2D1_BITMAP_OPTIONS OptionsOf(ID2D1Bitmap* bitmap)
{
    Bitmap* b = dynamic_cast<Bitmap*>(bitmap);
    return b ? b->GetOptions() : D2D1_BITMAP_OPTIONS_NONE;
}

// Makes a premultiplied ARGB32 bitmap, copying the caller's pixels and converting them as the
// alpha mode asks. The caller's data is not needed after the call.
HRESULT CreateBitmap(ID2D1RenderTarget*, ID2D1Factory* factory, D2D1_SIZE_U size, const void* data, UINT32 pitch,
                     const D2D1_BITMAP_PROPERTIES* properties, float targetDpi, ID2D1Bitmap** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    // The upper limit matches cairo's for image surfaces; it also keeps the casts to int and the
    // products width * 4 well within range.
    if (size.width == 0 || size.height == 0 || size.width > 32767 || size.height > 32767) return E_INVALIDARG;
    D2D1_ALPHA_MODE alpha = properties ? properties->pixelFormat.alphaMode : D2D1_ALPHA_MODE_PREMULTIPLIED;
    // An unknown format, or no properties at all, is taken as B8G8R8A8.
    if (properties && properties->pixelFormat.format != DXGI_FORMAT_B8G8R8A8_UNORM &&
        properties->pixelFormat.format != DXGI_FORMAT_UNKNOWN)
        return E_INVALIDARG;
    if (data && pitch < size.width * 4) return E_INVALIDARG;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (int)size.width, (int)size.height);
    // cairo reports failure through an error surface rather than a null pointer, so the status has
    // to be checked before the pixels are touched. The error surface is destroyed like any other.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return E_OUTOFMEMORY;
    }
    cairo_surface_flush(surface);
    BYTE* dst = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (UINT32 y = 0; y < size.height; y++)
    {
        BYTE* row = dst + (size_t)y * stride;
        if (!data)
        {
            // Without data the bitmap starts out as transparent black, and the pitch is not looked
            // at.
            std::memset(row, 0, size.width * 4);
            continue;
        }
        std::memcpy(row, static_cast<const BYTE*>(data) + (size_t)y * pitch, size.width * 4);
        for (UINT32 x = 0; x < size.width; x++)
        {
            BYTE* p = row + x * 4;
            // Brings the pixel to the premultiplied form cairo needs, where no colour exceeds its
            // alpha. Straight colour 200 with alpha 128 becomes (200 * 128 + 127) / 255 = 100, the
            // 127 serving to round. In data given as premultiplied, the same pair is cut to 128.
            // Ignored alpha is set to opaque, and the colours stay as they are.
            if (alpha == D2D1_ALPHA_MODE_IGNORE)
                p[3] = 255;
            else if (alpha == D2D1_ALPHA_MODE_STRAIGHT)
                for (int c = 0; c < 3; c++)
                    p[c] = (BYTE)((p[c] * p[3] + 127) / 255);
            else
                for (int c = 0; c < 3; c++)
                    p[c] = std::min(p[c], p[3]); // keeps damaged premultiplied data valid
        }
    }
    cairo_surface_mark_dirty(surface);
    // Each axis falls back on its own to the target's DPI when the properties give none, so
    // GetSize never divides by zero for want of a value here.
    float dpiX = properties && properties->dpiX > 0 ? properties->dpiX : targetDpi;
    float dpiY = properties && properties->dpiY > 0 ? properties->dpiY : targetDpi;
    *out = new Bitmap(factory, surface, dpiX, dpiY);
    return S_OK;
}

// The bitmap is not checked: with a null one the call succeeds and the brush declines to paint
// later, in SetSource.
HRESULT CreateBitmapBrush(ID2D1RenderTarget* owner, ID2D1Factory* factory, ID2D1Bitmap* bitmap,
                          const D2D1_BITMAP_BRUSH_PROPERTIES* properties, const D2D1_BRUSH_PROPERTIES* brush,
                          ID2D1BitmapBrush** out)
{
    if (!out) return E_POINTER;
    *out = new BitmapBrush(owner, factory, bitmap, properties, brush);
    return S_OK;
}

HRESULT CreateSolidBrush(ID2D1RenderTarget* owner, ID2D1Factory* factory, const D2D1_COLOR_F& color,
                         const D2D1_BRUSH_PROPERTIES* properties, ID2D1SolidColorBrush** out)
{
    if (!out) return E_POINTER;
    *out = new SolidBrush(owner, factory, color, properties);
    return S_OK;
}

HRESULT CreateStops(ID2D1RenderTarget*, ID2D1Factory* factory, const D2D1_GRADIENT_STOP* stops, UINT32 count,
                    D2D1_GAMMA gamma, D2D1_EXTEND_MODE mode, ID2D1GradientStopCollection** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    // A null pointer is accepted with a count of 0 and gives an empty collection.
    if (!stops && count) return E_INVALIDARG;
    *out = new StopCollection(factory, stops, count, gamma, mode);
    return S_OK;
}

HRESULT CreateLinearBrush(ID2D1RenderTarget* owner, ID2D1Factory* factory,
                          const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& gradient,
                          const D2D1_BRUSH_PROPERTIES* properties, ID2D1GradientStopCollection* stops,
                          ID2D1LinearGradientBrush** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    // Refuses null as well as collections of another class; LinearBrush depends on this for its
    // AddRef and its static_cast.
    if (!dynamic_cast<StopCollection*>(stops)) return E_INVALIDARG;
    *out = new LinearBrush(owner, factory, gradient, properties, stops);
    return S_OK;
}

HRESULT CreateLayer(ID2D1RenderTarget*, ID2D1Factory* factory, const D2D1_SIZE_F* size, ID2D1Layer** out)
{
    // Without a size the layer reports 0 x 0.
    if (!out) return E_POINTER;
    *out = new Layer(factory, size ? *size : D2D1_SIZE_F{0, 0});
    return S_OK;
}

} // namespace d2d_impl
