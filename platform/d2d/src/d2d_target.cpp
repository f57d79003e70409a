// The DC render target: a cairo image surface of the bound rectangle's size, drawn on between
// BeginDraw and EndDraw and copied into the bound device context at EndDraw; clips and layers as
// cairo clips; the GDI interop device context over the same surface.
#include "platform/d2d/include/d2d_platform.h"
#include "platform/d2d/include/wincodec.h"
#include "platform/d2d/src/d2d_internal.h"
#include "platform/gdi/include/gdi_surface.h"

#include <cmath>
#include <vector>

namespace d2d_impl
{

namespace
{
// Declared ahead because Interop holds a DCTarget pointer while DCTarget's QueryInterface creates
// an Interop. The members of Interop that use the target are defined below DCTarget, once that
// class is complete.
class DCTarget;

// The interop interface is its own object that keeps the target alive.
class Interop : public Com<ID2D1GdiInteropRenderTarget>
{
public:
    // Adds a reference to the target and the destructor gives it back, so a caller may release the
    // render target first and still use this interface.
    explicit Interop(DCTarget* target);
    ~Interop() override;
    // The work is done by the target's GetInteropDC. Only the clearing of the pixels for the CLEAR
    // mode is added here.
    HRESULT STDMETHODCALLTYPE GetDC(D2D1_DC_INITIALIZE_MODE mode, HDC* hdc) override;
    HRESULT STDMETHODCALLTYPE ReleaseDC(const RECT* update) override;

private:
    DCTarget* m_target;
};

// Largest side in pixels for a picture taken from a WIC source or for a compatible target, and the
// value GetMaximumBitmapSize reports.
const UINT32 kMaximumBitmapSize = 16384;

// The alpha-mask effect: input 0 shown through the alpha of input 1. Effects work in the pixels
// of their inputs (one pixel a unit), as Direct2D's effects take bitmaps; the output covers
// input 0.
class AlphaMask : public Com<ID2D1Effect>
{
public:
    // Each filled slot owns one reference, taken in SetInput.
    ~AlphaMask() override
    {
        for (ID2D1Image*& i : m_inputs)
            if (i) i->Release();
    }
    // Replaces one input; null empties the slot, and an index past 1 is ignored.
    void STDMETHODCALLTYPE SetInput(UINT32 index, ID2D1Image* input, BOOL) override
    {
        if (index >= 2) return;
        // The new input is referenced before the old one is released: setting the same image again
        // could otherwise destroy it between the two steps.
        if (input) input->AddRef();
        if (m_inputs[index]) m_inputs[index]->Release();
        m_inputs[index] = input;
    }
    // Hands out a new reference, or null for an empty slot or an index past 1.
    void STDMETHODCALLTYPE GetInput(UINT32 index, ID2D1Image** input) const override
    {
        if (!input) return;
        *input = index < 2 ? m_inputs[index] : nullptr;
        if (*input) (*input)->AddRef();
    }
    UINT32 STDMETHODCALLTYPE GetInputCount() const override { return 2; }
    // Creates a new output object on each call, with one reference for the caller. It is defined
    // after EffectOutput, which it has to construct.
    void STDMETHODCALLTYPE GetOutput(ID2D1Image** output) const override;
    // The inputs' pixels (borrowed), or false when either is missing or not a bitmap.
    bool Inputs(cairo_surface_t** source, cairo_surface_t** mask) const
    {
        *source = SurfaceOf(dynamic_cast<ID2D1Bitmap*>(m_inputs[0]));
        *mask = SurfaceOf(dynamic_cast<ID2D1Bitmap*>(m_inputs[1]));
        // Both surfaces are needed. With one input missing DrawImage draws nothing and records no
        // failure.
        return *source && *mask;
    }

private:
    // One reference each; 0 is the picture, 1 the mask.
    ID2D1Image* m_inputs[2] = {nullptr, nullptr};
};

// An effect's output: it keeps the effect alive and follows its inputs.
class EffectOutput : public Resource<ID2D1Image>
{
public:
    // The effect is made without a factory, so none is passed on and GetFactory yields null for
    // this image.
    explicit EffectOutput(const AlphaMask* effect) : Resource(nullptr), m_effect(effect)
    {
        // AddRef and Release are not const, while GetOutput is a const method and passes a const
        // this; the cast bridges the two.
        const_cast<AlphaMask*>(m_effect)->AddRef();
    }
    ~EffectOutput() override { const_cast<AlphaMask*>(m_effect)->Release(); }
    // DrawImage asks the effect for its inputs at the time of drawing, so a SetInput made after
    // GetOutput still shows in an output already handed out.
    const AlphaMask* Effect() const { return m_effect; }

private:
    const AlphaMask* m_effect;
};

void AlphaMask::GetOutput(ID2D1Image** output) const
{
    if (output) *output = new EffectOutput(this);
}

// One class serves as DC target, offscreen compatible target and device context; m_offscreen and
// m_context tell them apart. Each gets its surface differently: from BindDC, from the constructor
// or from SetTarget. Until then m_cr is null and drawing calls do nothing. Drawing calls return no
// result: they record the first failure in m_error, which EndDraw returns. Each call saves the
// cairo state, sets the world matrix, draws and restores, so between calls only open clips and
// layers remain on the context.
class DCTarget : public Resource<ID2D1DeviceContext>
{
public:
    // An empty tag that selects the device-context constructor, whose other parameters are the
    // same as the DC target's.
    struct AsContext
    {
    };
    // A device context: no pixels until SetTarget gives it a bitmap.
    DCTarget(ID2D1Factory* factory, const D2D1_RENDER_TARGET_PROPERTIES& props, AsContext)
        : DCTarget(factory, props)
    {
        // Set after the delegated constructor has run. From here on BindDC refuses the object,
        // SetTarget accepts it and Query answers for the device-context interface.
        m_context = true;
    }
    DCTarget(ID2D1Factory* factory, const D2D1_RENDER_TARGET_PROPERTIES& props) : Resource(factory), m_props(props)
    {
        // A DPI of 0 in the properties means the screen's. Each axis falls back on its own.
        m_dpiX = props.dpiX > 0 ? props.dpiX : (FLOAT)GdiGetScreenDpi();
        m_dpiY = props.dpiY > 0 ? props.dpiY : (FLOAT)GdiGetScreenDpi();
    }
    // An offscreen target over a surface of its own: no device context is ever bound.
    DCTarget(ID2D1Factory* factory, const D2D1_RENDER_TARGET_PROPERTIES& props, cairo_surface_t* surface,
             FLOAT dpiX, FLOAT dpiY)
        : Resource(factory), m_props(props), m_dpiX(dpiX), m_dpiY(dpiY), m_offscreen(true)
    {
        // Adopts the caller's reference to the surface; Drop gives it back.
        m_surface = surface;
        m_cr = cairo_create(surface);
        m_width = cairo_image_surface_get_width(surface);
        m_height = cairo_image_surface_get_height(surface);
    }
    ~DCTarget() override
    {
        // An interop DC the caller did not release goes first, because it draws on the surface
        // that Drop is about to let go.
        if (m_interopDC) DeleteDC(m_interopDC);
        Drop();
        if (m_target) m_target->Release();
    }

    // ------------------------------------------------------------ Direct2D 1.1

    HRESULT STDMETHODCALLTYPE CreateBitmap(D2D1_SIZE_U size, const void* data, UINT32 pitch,
                                           const D2D1_BITMAP_PROPERTIES1* props, ID2D1Bitmap1** out) override
    {
        // The pixels are built by the shared CreateBitmap, then the same surface is wrapped a
        // second time in an object that carries the options. Nothing is copied in the second step.
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!props) return E_INVALIDARG;
        // A bitmap the processor reads is never drawn from.
        if ((props->bitmapOptions & D2D1_BITMAP_OPTIONS_CPU_READ) &&
            !(props->bitmapOptions & D2D1_BITMAP_OPTIONS_CANNOT_DRAW))
            return E_INVALIDARG;
        // The 1.0 properties have no options field, so the options are left out here and handed to
        // WrapSurface1 below.
        const D2D1_BITMAP_PROPERTIES plain{props->pixelFormat, props->dpiX, props->dpiY};
        ID2D1Bitmap* made = nullptr;
        HRESULT hr = d2d_impl::CreateBitmap(this, m_factory, size, data, pitch, &plain, m_dpiX, &made);
        if (FAILED(hr)) return hr;
        // The DPI is read back from the finished bitmap, so the wrapper has the same DPI even
        // where the properties left it open.
        FLOAT dx = 0, dy = 0;
        made->GetDpi(&dx, &dy);
        // WrapSurface1 adopts a reference while SurfaceOf only lends the surface, hence the extra
        // reference. It keeps the pixels alive after the first bitmap is released.
        hr = WrapSurface1(m_factory, cairo_surface_reference(SurfaceOf(made)), dx, dy, props->bitmapOptions, out);
        made->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE CreateBitmapFromDxgiSurface(IDXGISurface* surface, const D2D1_BITMAP_PROPERTIES1* props,
                                                          ID2D1Bitmap1** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Borrowed from the DXGI surface. The bitmap made below shares these pixels, so drawing on
        // it changes the swap-chain buffer or texture itself.
        cairo_surface_t* pixels = SurfaceOfDxgi(surface);
        if (!pixels) return E_INVALIDARG;
        // UNKNOWN leaves the format to the surface; apart from that only BGRA is accepted.
        if (props && props->pixelFormat.format != DXGI_FORMAT_B8G8R8A8_UNORM &&
            props->pixelFormat.format != DXGI_FORMAT_UNKNOWN)
            return E_INVALIDARG;
        // A missing or zero DPI takes this target's, for each axis on its own.
        const FLOAT dx = props && props->dpiX > 0 ? props->dpiX : m_dpiX;
        const FLOAT dy = props && props->dpiY > 0 ? props->dpiY : m_dpiY;
        return WrapSurface1(m_factory, cairo_surface_reference(pixels), dx, dy,
                            props ? props->bitmapOptions : D2D1_BITMAP_OPTIONS_NONE, out);
    }
    HRESULT STDMETHODCALLTYPE CreateEffect(REFCLSID id, ID2D1Effect** effect) override
    {
        if (!effect) return E_POINTER;
        *effect = nullptr;
        // The alpha mask is the one effect there is; any other class id gets E_NOTIMPL and a null
        // pointer.
        if (id != CLSID_D2D1AlphaMask) return E_NOTIMPL;
        *effect = new AlphaMask;
        return S_OK;
    }
    // Makes a bitmap the surface of a device context, or with null takes the present one away. It
    // is refused during a drawing phase, since m_cr and the open pushes belong to the old surface.
    void STDMETHODCALLTYPE SetTarget(ID2D1Image* image) override
    {
        if (!m_context || m_drawing) return Fail(D2DERR_WRONG_STATE);
        ID2D1Bitmap* bitmap = dynamic_cast<ID2D1Bitmap*>(image);
        cairo_surface_t* pixels = SurfaceOf(bitmap);
        // A non-null image has to be a bitmap with pixels, made with the TARGET option and in
        // colour; an A8 bitmap is refused. The checks come before any change, so a refused call
        // leaves the old target in place.
        if (image && (!pixels || !(OptionsOf(bitmap) & D2D1_BITMAP_OPTIONS_TARGET) ||
                      cairo_image_surface_get_format(pixels) != CAIRO_FORMAT_ARGB32))
            return Fail(E_INVALIDARG);
        // Referenced before the old target is released, so setting the present target again does
        // not destroy it.
        if (bitmap) bitmap->AddRef();
        if (m_target) m_target->Release();
        m_target = bitmap;
        Drop();
        m_width = m_height = 0;
        // With a null image the context stays without a surface: drawing calls do nothing and
        // EndDraw returns D2DERR_NOT_INITIALIZED. The last DPI is kept.
        if (!pixels) return;
        // The surface gets its own reference, because Drop releases m_surface separately from
        // m_target.
        m_surface = cairo_surface_reference(pixels);
        m_cr = cairo_create(m_surface);
        m_width = cairo_image_surface_get_width(pixels);
        m_height = cairo_image_surface_get_height(pixels);
        FLOAT dx = 0, dy = 0;
        bitmap->GetDpi(&dx, &dy);
        // The context takes over the bitmap's DPI, so that DIPs map to its pixels the way the
        // bitmap itself measures them.
        if (dx > 0 && dy > 0) m_dpiX = dx, m_dpiY = dy;
    }
    void STDMETHODCALLTYPE GetTarget(ID2D1Image** image) const override
    {
        if (!image) return;
        *image = m_target;
        if (m_target) m_target->AddRef();
    }
    // Draws a bitmap or an effect's output with the corner of the image rectangle at the offset.
    // Both cases are reduced to a source surface, an optional mask, a size in units and the units
    // per pixel.
    void STDMETHODCALLTYPE DrawImage(ID2D1Image* image, const D2D1_POINT_2F* offset, const D2D1_RECT_F* imageRect,
                                     D2D1_INTERPOLATION_MODE mode, D2D1_COMPOSITE_MODE composite) override
    {
        if (!image) return Fail(E_INVALIDARG);
        if (!Ready()) return;
        cairo_surface_t* source = nullptr;
        cairo_surface_t* mask = nullptr;
        double w = 0, h = 0, unitX = 1, unitY = 1;
        if (const EffectOutput* out = dynamic_cast<const EffectOutput*>(image))
        {
            // The size is left in pixels and the units stay 1, as effects count one pixel a unit.
            if (!out->Effect()->Inputs(&source, &mask)) return;
            w = cairo_image_surface_get_width(source);
            h = cairo_image_surface_get_height(source);
        }
        else if (ID2D1Bitmap* bitmap = dynamic_cast<ID2D1Bitmap*>(image))
        {
            source = SurfaceOf(bitmap);
            if (!source || (OptionsOf(bitmap) & D2D1_BITMAP_OPTIONS_CANNOT_DRAW)) return Fail(E_INVALIDARG);
            const D2D1_SIZE_F dip = bitmap->GetSize();
            w = dip.width;
            h = dip.height;
            // Units per pixel: a surface 200 pixels wide whose GetSize width is 100 gives 0.5, and
            // the scale below shrinks the pixels accordingly.
            unitX = dip.width / cairo_image_surface_get_width(source);
            unitY = dip.height / cairo_image_surface_get_height(source);
        }
        else
            return Fail(E_INVALIDARG);
        D2D1_RECT_F r = imageRect ? *imageRect : D2D1_RECT_F{0, 0, (FLOAT)w, (FLOAT)h};
        // The rectangle is cut to the image. Whatever lies outside draws nothing, and an empty
        // rest ends the call without a failure.
        r.left = std::max(r.left, 0.0f), r.top = std::max(r.top, 0.0f);
        r.right = std::min(r.right, (FLOAT)w), r.bottom = std::min(r.bottom, (FLOAT)h);
        if (r.right <= r.left || r.bottom <= r.top) return;
        const double ox = offset ? offset->x : 0, oy = offset ? offset->y : 0;
        cairo_save(m_cr);
        // A transform that cannot be inverted skips the drawing, but the restore below still runs
        // to match the save.
        if (World())
        {
            // Moves the rectangle's corner onto the offset: with left 20 and offset 100 the shift
            // is 80, so image x 20 lands at 100. The clip is set before the scale because the
            // rectangle is in units, not pixels.
            cairo_translate(m_cr, ox - r.left, oy - r.top);
            cairo_rectangle(m_cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
            cairo_clip(m_cr);
            cairo_scale(m_cr, unitX, unitY);
            cairo_set_operator(m_cr, composite == D2D1_COMPOSITE_MODE_SOURCE_COPY ? CAIRO_OPERATOR_SOURCE
                                                                                  : CAIRO_OPERATOR_OVER);
            cairo_set_source_surface(m_cr, source, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(m_cr), mode == D2D1_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                                                 ? CAIRO_FILTER_NEAREST
                                                                 : CAIRO_FILTER_BILINEAR);
            // The mask has the same origin and scale as the source, so pixel x, y of input 0 is
            // weighted with the alpha of pixel x, y of input 1.
            if (mask)
                cairo_mask_surface(m_cr, mask, 0, 0);
            else
                cairo_paint(m_cr);
        }
        cairo_restore(m_cr);
    }

    // ------------------------------------------------------------ resources

    HRESULT STDMETHODCALLTYPE CreateBitmap(D2D1_SIZE_U size, const void* data, UINT32 pitch,
                                           const D2D1_BITMAP_PROPERTIES* props, ID2D1Bitmap** bitmap) override
    {
        return d2d_impl::CreateBitmap(this, m_factory, size, data, pitch, props, m_dpiX, bitmap);
    }
    HRESULT STDMETHODCALLTYPE CreateBitmapFromWicBitmap(IWICBitmapSource* source, const D2D1_BITMAP_PROPERTIES* props,
                                                        ID2D1Bitmap** bitmap) override
    {
        if (!bitmap) return E_POINTER;
        *bitmap = nullptr;
        UINT w = 0, h = 0;
        WICPixelFormatGUID format{};
        // The HRESULTs are compared with 0 directly: a negative value is a failure.
        if (!source || source->GetSize(&w, &h) < 0 || source->GetPixelFormat(&format) < 0) return E_INVALIDARG;
        if (format != GUID_WICPixelFormat32bppPBGRA) return D2DERR_UNSUPPORTED_PIXEL_FORMAT;
        // Pictures come from outside: a side beyond the limit is refused before any allocation.
        if (w == 0 || h == 0 || w > kMaximumBitmapSize || h > kMaximumBitmapSize) return E_INVALIDARG;
        // With both sides at the limit this is 16384 * 16384 * 4 = 1073741824 bytes, which still
        // fits the UINT that CopyPixels takes.
        std::vector<BYTE> pixels((size_t)w * h * 4);
        if (source->CopyPixels(nullptr, w * 4, (UINT)pixels.size(), pixels.data()) < 0) return E_FAIL;
        // The pixels are handed over from a temporary buffer that ends with this call. The row
        // pitch is w * 4, as the rows were read without padding.
        return d2d_impl::CreateBitmap(this, m_factory, {w, h}, pixels.data(), w * 4, props, m_dpiX, bitmap);
    }
    HRESULT STDMETHODCALLTYPE CreateBitmapBrush(ID2D1Bitmap* bitmap, const D2D1_BITMAP_BRUSH_PROPERTIES* b,
                                                const D2D1_BRUSH_PROPERTIES* p, ID2D1BitmapBrush** brush) override
    {
        return d2d_impl::CreateBitmapBrush(this, m_factory, bitmap, b, p, brush);
    }
    HRESULT STDMETHODCALLTYPE CreateSolidColorBrush(const D2D1_COLOR_F& color, const D2D1_BRUSH_PROPERTIES* p,
                                                    ID2D1SolidColorBrush** brush) override
    {
        return CreateSolidBrush(this, m_factory, color, p, brush);
    }
    HRESULT STDMETHODCALLTYPE CreateGradientStopCollection(const D2D1_GRADIENT_STOP* stops, UINT32 count,
                                                           D2D1_GAMMA gamma, D2D1_EXTEND_MODE mode,
                                                           ID2D1GradientStopCollection** out) override
    {
        return CreateStops(this, m_factory, stops, count, gamma, mode, out);
    }
    HRESULT STDMETHODCALLTYPE CreateLinearGradientBrush(const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& g,
                                                        const D2D1_BRUSH_PROPERTIES* p,
                                                        ID2D1GradientStopCollection* stops,
                                                        ID2D1LinearGradientBrush** brush) override
    {
        return CreateLinearBrush(this, m_factory, g, p, stops, brush);
    }
    HRESULT STDMETHODCALLTYPE CreateLayer(const D2D1_SIZE_F* size, ID2D1Layer** layer) override
    {
        return d2d_impl::CreateLayer(this, m_factory, size, layer);
    }
    HRESULT STDMETHODCALLTYPE CreateMesh(ID2D1Mesh** mesh) override
    {
        return d2d_impl::CreateMesh(m_factory, mesh);
    }

    // Makes an offscreen target with its own surface. The size in DIPs and the size in pixels may
    // each be given; the DPI follows from the two.
    HRESULT STDMETHODCALLTYPE CreateCompatibleRenderTarget(const D2D1_SIZE_F* size, const D2D1_SIZE_U* pixelSize,
                                                           const D2D1_PIXEL_FORMAT* format,
                                                           D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS,
                                                           ID2D1BitmapRenderTarget** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Starts from this target's properties, so format and alpha mode are inherited unless the
        // caller names others.
        D2D1_RENDER_TARGET_PROPERTIES props = m_props;
        if (format && format->format != DXGI_FORMAT_UNKNOWN)
        {
            if (format->format != DXGI_FORMAT_B8G8R8A8_UNORM && format->format != DXGI_FORMAT_A8_UNORM)
                return E_INVALIDARG;
            props.pixelFormat = *format;
        }
        if (props.pixelFormat.alphaMode == D2D1_ALPHA_MODE_UNKNOWN)
            props.pixelFormat.alphaMode = D2D1_ALPHA_MODE_PREMULTIPLIED;
        // Without a size the new target covers as many DIPs as this one. If only 400 pixels are
        // asked for on a target 200 DIPs wide, the new one has 192 DPI.
        const D2D1_SIZE_F dips = size ? *size : GetSize();
        double pw, ph;
        if (pixelSize)
        {
            pw = pixelSize->width;
            ph = pixelSize->height;
        }
        else
        {
            // Part pixels round up, so the surface covers the whole size; the small subtraction
            // keeps rounding noise from adding a pixel. At 96 DPI 100.5 DIPs give 101 pixels,
            // while 100.00005 give 100.
            pw = std::ceil(dips.width * m_dpiX / 96.0 - 1e-4);
            ph = std::ceil(dips.height * m_dpiY / 96.0 - 1e-4);
        }
        // Written as negated comparisons so that a NaN, which compares false with everything, is
        // refused too.
        if (!(dips.width > 0) || !(dips.height > 0) || !(pw >= 1) || !(ph >= 1) || pw > kMaximumBitmapSize ||
            ph > kMaximumBitmapSize)
            return E_INVALIDARG;
        const bool coverage = props.pixelFormat.format == DXGI_FORMAT_A8_UNORM;
        // Coverage keeps its alpha whatever alpha mode was asked for.
        if (coverage) props.pixelFormat.alphaMode = D2D1_ALPHA_MODE_PREMULTIPLIED;
        cairo_surface_t* surface =
            cairo_image_surface_create(coverage ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, (int)pw, (int)ph);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        {
            // Cairo returns an error surface, not null, when it fails; that object is destroyed
            // like any other.
            cairo_surface_destroy(surface);
            return E_OUTOFMEMORY;
        }
        // The DPI is worked out again from the rounded pixels, so that GetSize gives back the size
        // asked for: 101 pixels for 100.5 DIPs make about 96.48 DPI.
        props.dpiX = (FLOAT)(96.0 * pw / dips.width);
        props.dpiY = (FLOAT)(96.0 * ph / dips.height);
        // The new target adopts the surface, and its first reference goes to the caller.
        DCTarget* made = new DCTarget(m_factory, props, surface, props.dpiX, props.dpiY);
        // A compatible target shares the resources of the target it was made from.
        made->m_root = m_root;
        *out = made;
        return S_OK;
    }

    // ------------------------------------------------------------ drawing

    void STDMETHODCALLTYPE DrawLine(D2D1_POINT_2F p0, D2D1_POINT_2F p1, ID2D1Brush* brush, FLOAT width,
                                    ID2D1StrokeStyle* style) override
    {
        // A line has visible ends, so capsHidden stays false and the caps of the style are kept.
        Stroke(brush, width, style, [&](cairo_t* cr) {
            cairo_move_to(cr, p0.x, p0.y);
            cairo_line_to(cr, p1.x, p1.y);
        });
    }
    void STDMETHODCALLTYPE DrawRectangle(const D2D1_RECT_F& r, ID2D1Brush* brush, FLOAT width,
                                         ID2D1StrokeStyle* style) override
    {
        // RectHidesCaps decides from the rectangle: one without an area degenerates to a line or a
        // point, whose caps do show.
        Stroke(brush, width, style, [&](cairo_t* cr) { Rect(cr, r); }, RectHidesCaps(r));
    }
    void STDMETHODCALLTYPE FillRectangle(const D2D1_RECT_F& r, ID2D1Brush* brush) override
    {
        Fill(brush, CAIRO_FILL_RULE_WINDING, [&](cairo_t* cr) { Rect(cr, r); });
    }
    void STDMETHODCALLTYPE DrawEllipse(const D2D1_ELLIPSE& e, ID2D1Brush* brush, FLOAT width,
                                       ID2D1StrokeStyle* style) override
    {
        ID2D1EllipseGeometry* g = nullptr;
        d2d_impl::CreateEllipse(m_factory, e, &g);
        DrawGeometry(g, brush, width, style);
        g->Release();
    }
    void STDMETHODCALLTYPE FillEllipse(const D2D1_ELLIPSE& e, ID2D1Brush* brush) override
    {
        ID2D1EllipseGeometry* g = nullptr;
        d2d_impl::CreateEllipse(m_factory, e, &g);
        FillGeometry(g, brush, nullptr);
        g->Release();
    }
    void STDMETHODCALLTYPE DrawGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush, FLOAT width,
                                        ID2D1StrokeStyle* style) override
    {
        // The cairo path can be built only for geometries that implement GeometryShape. For others
        // the failure is recorded and nothing is drawn.
        const GeometryShape* shape = ShapeOf(geometry);
        if (!shape) return Fail(E_INVALIDARG);
        Stroke(brush, width, style, [&](cairo_t* cr) { shape->AppendPath(cr); }, shape->HidesCaps());
    }
    void STDMETHODCALLTYPE FillGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush, ID2D1Brush* opacity) override
    {
        const GeometryShape* shape = ShapeOf(geometry);
        if (!shape) return Fail(E_INVALIDARG);
        if (opacity) return Fail(E_NOTIMPL);
        // Hollow figures are left out of the filled path, while DrawGeometry strokes them. The
        // fill rule comes from the geometry.
        Fill(brush, shape->GetFill() == D2D1_FILL_MODE_WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD,
             [&](cairo_t* cr) { shape->AppendFilledPath(cr); });
    }
    // Scales a part of the bitmap onto the destination. The source rectangle is in the bitmap's
    // DIPs and is converted to pixels; the destination is in world units. A destination whose
    // right is less than its left mirrors the picture, since only a width of exactly 0 is turned
    // away.
    void STDMETHODCALLTYPE DrawBitmap(ID2D1Bitmap* bitmap, const D2D1_RECT_F* dest, FLOAT opacity,
                                      D2D1_BITMAP_INTERPOLATION_MODE mode, const D2D1_RECT_F* source) override
    {
        cairo_surface_t* pixels = SurfaceOf(bitmap);
        if (!pixels || (OptionsOf(bitmap) & D2D1_BITMAP_OPTIONS_CANNOT_DRAW)) return Fail(E_INVALIDARG);
        if (!Ready()) return;
        D2D1_SIZE_F dip = bitmap->GetSize();
        D2D1_SIZE_U px = bitmap->GetPixelSize();
        D2D1_RECT_F s = source ? *source : D2D1_RECT_F{0, 0, dip.width, dip.height};
        D2D1_RECT_F d = dest ? *dest : D2D1_RECT_F{0, 0, dip.width, dip.height};
        // Pixels per DIP: 200 pixels shown as 100 DIPs give 2, so a source from 10 to 30 DIPs
        // covers pixels 20 to 60.
        double gx = px.width / dip.width, gy = px.height / dip.height;
        double sx = s.left * gx, sy = s.top * gy, sw = (s.right - s.left) * gx, sh = (s.bottom - s.top) * gy;
        if (sw <= 0 || sh <= 0 || d.right == d.left || d.bottom == d.top || opacity <= 0) return;
        // Only the source rectangle is sampled, also at its edges.
        int ix = std::max(0, (int)std::floor(sx)), iy = std::max(0, (int)std::floor(sy));
        int ir = std::min((int)px.width, (int)std::ceil(sx + sw)), ib = std::min((int)px.height, (int)std::ceil(sy + sh));
        if (ir <= ix || ib <= iy) return;
        // The whole bitmap is drawn from its own surface: a part would be copied by cairo first.
        cairo_surface_t* part = ix == 0 && iy == 0 && ir == (int)px.width && ib == (int)px.height
                                    ? cairo_surface_reference(pixels)
                                    : cairo_surface_create_for_rectangle(pixels, ix, iy, ir - ix, ib - iy);
        cairo_save(m_cr);
        // All paths from here on release the part surface and restore the state, this early one
        // included.
        if (!World())
        {
            cairo_restore(m_cr);
            cairo_surface_destroy(part);
            return;
        }
        Rect(m_cr, d);
        cairo_clip(m_cr);
        // After these two steps one unit is one source pixel, and the origin is the destination's
        // top left corner.
        cairo_translate(m_cr, d.left, d.top);
        cairo_scale(m_cr, (d.right - d.left) / sw, (d.bottom - d.top) / sh);
        // Puts back the fraction that the rounding took away: with sx 10.5 and ix 10 the part
        // starts at -0.5, so pixel position 10.5 falls on the destination's edge.
        cairo_set_source_surface(m_cr, part, ix - sx, iy - sy);
        // Repeats the border pixels outwards. Without it the bilinear filter would blend the edges
        // of a scaled picture with transparent black.
        cairo_pattern_set_extend(cairo_get_source(m_cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(m_cr), mode == D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                                             ? CAIRO_FILTER_NEAREST
                                                             : CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(m_cr, std::min(1.0f, opacity));
        cairo_restore(m_cr);
        cairo_surface_destroy(part);
    }
    void STDMETHODCALLTYPE FillMesh(ID2D1Mesh* mesh, ID2D1Brush* brush) override
    {
        const std::vector<D2D1_TRIANGLE>* triangles = TrianglesOf(mesh);
        if (!triangles) return Fail(E_INVALIDARG);
        // A mesh may only be filled with aliased edges. Outside a drawing phase this test is
        // passed over and Fill records the same error through Ready.
        if (m_drawing && m_aa != D2D1_ANTIALIAS_MODE_ALIASED) return Fail(D2DERR_WRONG_STATE);
        Fill(brush, CAIRO_FILL_RULE_WINDING, [&](cairo_t* cr) {
            for (const D2D1_TRIANGLE& t : *triangles)
            {
                cairo_move_to(cr, t.point1.x, t.point1.y);
                cairo_line_to(cr, t.point2.x, t.point2.y);
                cairo_line_to(cr, t.point3.x, t.point3.y);
                cairo_close_path(cr);
            }
        });
    }
    // Paints the brush through the alpha of the bitmap, stretched from the source rectangle to the
    // destination. It does the checks and the state handling of BeginPaint itself, as it paints
    // with a mask pattern and not with a path.
    void STDMETHODCALLTYPE FillOpacityMask(ID2D1Bitmap* mask, ID2D1Brush* brush, D2D1_OPACITY_MASK_CONTENT,
                                           const D2D1_RECT_F* dest, const D2D1_RECT_F* source) override
    {
        cairo_surface_t* pixels = SurfaceOf(mask);
        BrushPaint* paint = PaintOf(brush);
        if (!pixels || !paint) return Fail(E_INVALIDARG);
        if (!SameFamily(paint->Owner())) return Fail(D2DERR_WRONG_STATE);
        if (!Ready()) return;
        // Like FillMesh, this call needs the aliased mode; any other is recorded as a wrong state.
        if (m_aa != D2D1_ANTIALIAS_MODE_ALIASED) return Fail(D2DERR_WRONG_STATE);
        const D2D1_SIZE_F dip = mask->GetSize();
        const D2D1_SIZE_U px = mask->GetPixelSize();
        const D2D1_RECT_F s = source ? *source : D2D1_RECT_F{0, 0, dip.width, dip.height};
        const D2D1_RECT_F d = dest ? *dest : D2D1_RECT_F{0, 0, dip.width, dip.height};
        const double gx = px.width / dip.width, gy = px.height / dip.height;
        const double sw = (s.right - s.left) * gx, sh = (s.bottom - s.top) * gy;
        const double dw = d.right - d.left, dh = d.bottom - d.top;
        if (sw <= 0 || sh <= 0 || dw == 0 || dh == 0) return;
        cairo_save(m_cr);
        if (!World())
        {
            cairo_restore(m_cr);
            return;
        }
        Rect(m_cr, d);
        cairo_clip(m_cr);
        // The brush is set under the world matrix, so it is laid out in world space and not in the
        // mask's. A negative result means that it cannot paint, and then only the state is
        // restored.
        const double opacity = paint->SetSource(m_cr);
        if (opacity >= 0)
        {
            // User space to mask pixels: the destination onto the source rectangle.
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels);
            cairo_matrix_t m;
            // Each later call acts before the earlier ones, so a point loses the destination's
            // corner, is scaled and then gains the source's corner. For a destination from 10, 50
            // wide, and a source of 100 pixels from 0, x = 35 becomes (35 - 10) * 2 = pixel 50.
            cairo_matrix_init_translate(&m, s.left * gx, s.top * gy);
            cairo_matrix_scale(&m, sw / dw, sh / dh);
            cairo_matrix_translate(&m, -d.left, -d.top);
            cairo_pattern_set_matrix(pattern, &m);
            // Opacity that the source does not carry is applied to the finished result: the mask
            // is drawn into a group at full strength and the group is painted once with the
            // opacity.
            if (opacity < 1) cairo_push_group(m_cr);
            cairo_mask(m_cr, pattern);
            if (opacity < 1)
            {
                cairo_pop_group_to_source(m_cr);
                cairo_paint_with_alpha(m_cr, opacity);
            }
            cairo_pattern_destroy(pattern);
        }
        cairo_restore(m_cr);
    }
    // Lays the text out for this one call, with the rectangle as the maximum size, and draws it
    // from the rectangle's top left corner.
    void STDMETHODCALLTYPE DrawText(const WCHAR* text, UINT32 length, IDWriteTextFormat* format,
                                    const D2D1_RECT_F& rect, ID2D1Brush* brush, D2D1_DRAW_TEXT_OPTIONS options,
                                    DWRITE_MEASURING_MODE) override
    {
        // Tested first, so that no layout is shaped when there is nothing to draw on. It also
        // means that the clip push below takes effect and its pop finds a match.
        if (!Ready()) return;
        IDWriteTextLayout* layout = nullptr;
        HRESULT hr = CreateLayout(text, length, format, rect.right - rect.left, rect.bottom - rect.top, &layout);
        if (FAILED(hr)) return Fail(hr);
        bool clip = (options & D2D1_DRAW_TEXT_OPTIONS_CLIP) != 0;
        if (clip) PushAxisAlignedClip(rect, m_aa);
        // CLIP is already handled by the pushed rectangle, so no options are passed on. A failure
        // in here is recorded and does not return early, so the clip is popped and the layout
        // released either way.
        DrawTextLayout({rect.left, rect.top}, layout, brush, D2D1_DRAW_TEXT_OPTIONS_NONE);
        if (clip) PopAxisAlignedClip();
        layout->Release();
    }
    void STDMETHODCALLTYPE DrawTextLayout(D2D1_POINT_2F origin, IDWriteTextLayout* layout, ID2D1Brush* brush,
                                          D2D1_DRAW_TEXT_OPTIONS) override
    {
        if (!layout || !brush) return Fail(E_INVALIDARG);
        // The layout is drawn through this target's own interface, so its transform, clips and
        // brush checks apply as for direct calls.
        HRESULT hr = DrawLayoutOn(layout, this, brush, origin.x, origin.y);
        if (FAILED(hr)) Fail(hr);
    }
    // Turns the run into positioned cairo glyphs, then shows them with the run's face at its em
    // size. Missing advances or offsets count as 0.
    void STDMETHODCALLTYPE DrawGlyphRun(D2D1_POINT_2F origin, const DWRITE_GLYPH_RUN* run, ID2D1Brush* brush,
                                        DWRITE_MEASURING_MODE) override
    {
        if (!run || !run->fontFace) return Fail(E_INVALIDARG);
        const GdipPlatformFace* face = FaceOf(run->fontFace);
        if (!face) return Fail(E_INVALIDARG);
        // An empty run draws nothing and is not an error.
        if (run->glyphCount == 0) return;
        std::vector<cairo_glyph_t> glyphs(run->glyphCount);
        double x = origin.x;
        // An odd bidi level means right to left; the origin is then the right end of the run.
        bool rtl = (run->bidiLevel & 1) != 0;
        for (UINT32 i = 0; i < run->glyphCount; i++)
        {
            double advance = run->glyphAdvances ? run->glyphAdvances[i] : 0;
            // Right to left the pen moves before the glyph is placed, left to right after it. With
            // origin 100 and advances 10 and 8 the glyphs stand at 90 and 82, or at 100 and 110.
            if (rtl) x -= advance;
            double dx = run->glyphOffsets ? run->glyphOffsets[i].advanceOffset : 0;
            double dy = run->glyphOffsets ? run->glyphOffsets[i].ascenderOffset : 0;
            // The offset along the advance follows the reading direction, so it changes sign right
            // to left. The ascender offset points up while y grows downwards, so it is subtracted.
            glyphs[i] = {run->glyphIndices ? run->glyphIndices[i] : 0u, x + (rtl ? -dx : dx), origin.y - dy};
            if (!rtl) x += advance;
        }
        // Every text mode other than ALIASED is drawn with gray coverage.
        cairo_antialias_t aa = m_textAa == D2D1_TEXT_ANTIALIAS_MODE_ALIASED ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY;
        ShowGlyphs(brush, [&](cairo_t* cr) {
            cairo_font_options_t* options = cairo_font_options_create();
            // Hinting and rounded metrics are off, so that the shapes and the given advances scale
            // evenly with the world transform and do not snap to whole pixels.
            cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
            cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_antialias(options, aa);
            cairo_set_font_options(cr, options);
            cairo_font_options_destroy(options);
            cairo_set_font_face(cr, GdipPlatformCairoFace(*face));
            double em = run->fontEmSize;
            cairo_matrix_t fm;
            // For an oblique face the third value shears x by -0.2 of y. Glyph tops have a
            // negative y, so they lean right: at an em of 20 a point one em above the baseline
            // moves 4 units. GlyphRunOutline uses the same factor.
            cairo_matrix_init(&fm, em, 0, face->obliquen ? -0.2 * em : 0, em, 0, 0);
            cairo_set_font_matrix(cr, &fm);
        }, glyphs);
    }

    // ------------------------------------------------------------ state

    void STDMETHODCALLTYPE SetTransform(const D2D1_MATRIX_3X2_F* transform) override
    {
        // Only stored: World applies it at each drawing call, so it may be set at any time, and a
        // null pointer changes nothing.
        if (transform) m_transform = *transform;
    }
    void STDMETHODCALLTYPE GetTransform(D2D1_MATRIX_3X2_F* transform) const override
    {
        if (transform) *transform = m_transform;
    }
    void STDMETHODCALLTYPE SetAntialiasMode(D2D1_ANTIALIAS_MODE mode) override { m_aa = mode; }
    D2D1_ANTIALIAS_MODE STDMETHODCALLTYPE GetAntialiasMode() const override { return m_aa; }
    void STDMETHODCALLTYPE SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE mode) override { m_textAa = mode; }
    D2D1_TEXT_ANTIALIAS_MODE STDMETHODCALLTYPE GetTextAntialiasMode() const override { return m_textAa; }
    void STDMETHODCALLTYPE SetTags(D2D1_TAG tag1, D2D1_TAG tag2) override { m_tag1 = tag1, m_tag2 = tag2; }
    void STDMETHODCALLTYPE GetTags(D2D1_TAG* tag1, D2D1_TAG* tag2) const override
    {
        if (tag1) *tag1 = m_tag1;
        if (tag2) *tag2 = m_tag2;
    }

    // Saves the state, clips to the content bounds and then to the mask, and starts a group if the
    // layer is translucent. The save and the group stay open until PopLayer.
    void STDMETHODCALLTYPE PushLayer(const D2D1_LAYER_PARAMETERS& p, ID2D1Layer* layer) override
    {
        if (!layer) return Fail(E_INVALIDARG);
        if (!Ready()) return;
        // The failure is recorded but the layer is pushed all the same, so the caller's PopLayer
        // still finds its partner.
        if (p.opacityBrush) Fail(E_NOTIMPL);
        cairo_save(m_cr);
        cairo_new_path(m_cr);
        if (!World())
        {
            // With a degenerate transform the layer gets an empty clip, so nothing drawn inside it
            // shows, and the push is still entered for PopLayer.
            cairo_identity_matrix(m_cr);
            cairo_rectangle(m_cr, 0, 0, 0, 0);
        }
        else
        {
            // Infinite content bounds are larger than cairo's fixed-point range.
            D2D1_RECT_F b = p.contentBounds;
            const float big = 4.0e6f;
            // Bounds from minus to plus infinity become -4.0e6 to 4.0e6, a width of 8.0e6; taken
            // as they are, the width would be infinite as well.
            Rect(m_cr, {std::max(b.left, -big), std::max(b.top, -big), std::min(b.right, big), std::min(b.bottom, big)});
        }
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
        cairo_clip(m_cr);
        if (const GeometryShape* mask = ShapeOf(p.geometricMask))
        {
            cairo_matrix_t m = ToCairo(p.maskTransform);
            // Added on top of the world matrix, so the mask goes through its own transform first
            // and then through the target's.
            cairo_transform(m_cr, &m);
            mask->AppendFilledPath(m_cr);
            cairo_set_fill_rule(m_cr, mask->GetFill() == D2D1_FILL_MODE_WINDING ? CAIRO_FILL_RULE_WINDING
                                                                                : CAIRO_FILL_RULE_EVEN_ODD);
            cairo_set_antialias(m_cr, p.maskAntialiasMode == D2D1_ANTIALIAS_MODE_ALIASED ? CAIRO_ANTIALIAS_NONE
                                                                                         : CAIRO_ANTIALIAS_DEFAULT);
            // Cairo intersects this clip with the one already set, so the layer shows only where
            // bounds and mask overlap.
            cairo_clip(m_cr);
        }
        bool group = p.opacity < 1.0f;
        // Opened after the clips, and so closed before them in Pop. A layer at full opacity draws
        // straight onto what lies below.
        if (group) cairo_push_group(m_cr);
        // The layer is held until its pop, or until Drop, so the caller may release it in between.
        layer->AddRef();
        m_pushes.push_back({true, group, std::max(0.0f, p.opacity), layer});
    }
    void STDMETHODCALLTYPE PopLayer() override { Pop(true); }
    void STDMETHODCALLTYPE PushAxisAlignedClip(const D2D1_RECT_F& clip, D2D1_ANTIALIAS_MODE mode) override
    {
        // No entry is made when there is nothing to draw on.
        if (!Ready()) return;
        cairo_save(m_cr);
        // The rectangle is mapped by the transform and clipped by the bounds of what it becomes.
        D2D1_POINT_2F c[4] = {Map(m_transform, {clip.left, clip.top}), Map(m_transform, {clip.right, clip.top}),
                              Map(m_transform, {clip.right, clip.bottom}), Map(m_transform, {clip.left, clip.bottom})};
        // Example: a clip of 100 x 50 at the origin under a quarter turn (x becomes -y, y becomes
        // x) has the bounds -50 to 0 and 0 to 100; at 144 DPI the pixels are -75 to 0 and 0 to
        // 150.
        double x1 = c[0].x, x2 = c[0].x, y1 = c[0].y, y2 = c[0].y;
        for (const D2D1_POINT_2F& p : c)
            x1 = std::min(x1, (double)p.x), x2 = std::max(x2, (double)p.x), y1 = std::min(y1, (double)p.y),
            y2 = std::max(y2, (double)p.y);
        double sx = m_dpiX / 96.0, sy = m_dpiY / 96.0;
        // The corners have already been mapped, so the rectangle is given in pixels. The clip is
        // fixed from here on: later changes of the transform or the DPI do not move it.
        cairo_identity_matrix(m_cr);
        cairo_new_path(m_cr);
        cairo_rectangle(m_cr, x1 * sx, y1 * sy, (x2 - x1) * sx, (y2 - y1) * sy);
        cairo_set_antialias(m_cr, mode == D2D1_ANTIALIAS_MODE_ALIASED ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
        cairo_clip(m_cr);
        m_pushes.push_back({false, false, 1, nullptr});
    }
    void STDMETHODCALLTYPE PopAxisAlignedClip() override { Pop(false); }
    void STDMETHODCALLTYPE SaveDrawingState(ID2D1DrawingStateBlock* block) const override
    {
        if (!block) return;
        // Modes, tags and transform are saved. Open clips and layers and the recorded error are
        // not part of the block.
        D2D1_DRAWING_STATE_DESCRIPTION d{m_aa, m_textAa, m_tag1, m_tag2, m_transform};
        block->SetDescription(&d);
    }
    void STDMETHODCALLTYPE RestoreDrawingState(ID2D1DrawingStateBlock* block) override
    {
        if (!block) return;
        D2D1_DRAWING_STATE_DESCRIPTION d;
        block->GetDescription(&d);
        m_aa = d.antialiasMode;
        m_textAa = d.textAntialiasMode;
        m_tag1 = d.tag1;
        m_tag2 = d.tag2;
        m_transform = d.transform;
    }

    void STDMETHODCALLTYPE Clear(const D2D1_COLOR_F* color) override
    {
        if (!Ready()) return;
        cairo_save(m_cr);
        // The transform plays no part in clearing, but the clip does: inside a pushed clip or
        // layer only that area is cleared.
        cairo_identity_matrix(m_cr);
        D2D1_COLOR_F c = color ? *color : D2D1_COLOR_F{0, 0, 0, 0};
        // A target that ignores alpha stores its pixels opaque whatever alpha the colour has. A
        // null colour means transparent black, or black on such a target.
        cairo_set_source_rgba(m_cr, c.r, c.g, c.b, m_props.pixelFormat.alphaMode == D2D1_ALPHA_MODE_IGNORE ? 1.0 : c.a);
        // SOURCE replaces the pixels. With the default operator a translucent colour would be
        // blended over the old picture.
        cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(m_cr);
        cairo_restore(m_cr);
    }
    void STDMETHODCALLTYPE BeginDraw() override
    {
        if (m_drawing) return Fail(D2DERR_WRONG_STATE);
        m_drawing = true;
        // Each drawing phase starts without an error, so failures recorded earlier do not reach
        // the next EndDraw.
        m_error = S_OK;
        // The phase is open even without a surface; EndDraw then returns D2DERR_NOT_INITIALIZED.
        if (!m_cr) return;
        // What the device context shows is the starting picture.
        if (cairo_surface_t* dc = m_hdc ? GdiAcquireSurface(m_hdc) : nullptr)
        {
            cairo_set_operator(m_cr, CAIRO_OPERATOR_SOURCE);
            // The shift brings the device pixel at the bound origin to pixel 0, 0 of the surface;
            // EndDraw copies back with the opposite shift.
            cairo_set_source_surface(m_cr, dc, -m_origin.x, -m_origin.y);
            cairo_paint(m_cr);
            // Drawing calls other than Clear and DrawImage leave the operator alone and count on
            // OVER, so it is put back here.
            cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
            GdiReleaseSurface(m_hdc, FALSE);
        }
    }
    // Closes the phase, copies the surface to the bound device context and returns the first
    // failure recorded since BeginDraw. The tags are written even when there was no phase to end.
    HRESULT STDMETHODCALLTYPE EndDraw(D2D1_TAG* tag1, D2D1_TAG* tag2) override
    {
        if (tag1) *tag1 = m_tag1;
        if (tag2) *tag2 = m_tag2;
        if (!m_drawing) return D2DERR_WRONG_STATE;
        m_drawing = false;
        // Pushes left open are an error; they end with the drawing phase.
        if (!m_pushes.empty()) Fail(D2DERR_WRONG_STATE);
        // The kind is read from the entry itself, so Pop finds a match and takes one entry away
        // each time. Open groups are thus composited before the copy below.
        while (!m_pushes.empty())
            Pop(m_pushes.back().layer);
        if (m_interopDC) Fail(D2DERR_WRONG_STATE);
        // A simulated loss is reported once: the flag is cleared, the picture is not copied and
        // this result takes the place of any other error.
        if (m_lost)
        {
            m_lost = false;
            return D2DERR_RECREATE_TARGET;
        }
        if (!m_cr) return D2DERR_NOT_INITIALIZED;
        // Finishes cairo's pending drawing before the surface is read as a source.
        cairo_surface_flush(m_surface);
        if (cairo_surface_t* dc = m_hdc ? GdiAcquireSurface(m_hdc) : nullptr)
        {
            cairo_t* out = cairo_create(dc);
            cairo_set_operator(out, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(out, m_surface, m_origin.x, m_origin.y);
            cairo_rectangle(out, m_origin.x, m_origin.y, m_width, m_height);
            cairo_fill(out);
            cairo_destroy(out);
            // In the device context's pixels: an origin of 20, 10 and a surface of 100 x 50 give
            // 20, 10, 120, 60.
            RECT changed{m_origin.x, m_origin.y, m_origin.x + m_width, m_origin.y + m_height};
            GdiReleaseSurface(m_hdc, TRUE, &changed);
        }
        // A failed call does not hold back the rest: what was drawn has been copied by now.
        return m_error;
    }
    D2D1_PIXEL_FORMAT STDMETHODCALLTYPE GetPixelFormat() const override { return m_props.pixelFormat; }
    void STDMETHODCALLTYPE SetDpi(FLOAT dpiX, FLOAT dpiY) override
    {
        // If either value is not positive, both axes take the screen's DPI.
        if (dpiX <= 0 || dpiY <= 0) dpiX = dpiY = (FLOAT)GdiGetScreenDpi();
        m_dpiX = dpiX;
        m_dpiY = dpiY;
    }
    void STDMETHODCALLTYPE GetDpi(FLOAT* dpiX, FLOAT* dpiY) const override
    {
        if (dpiX) *dpiX = m_dpiX;
        if (dpiY) *dpiY = m_dpiY;
    }
    D2D1_SIZE_F STDMETHODCALLTYPE GetSize() const override
    {
        // DIPs are 1/96 inch: 300 pixels at 144 DPI are 200 DIPs.
        return {m_width * 96.0f / m_dpiX, m_height * 96.0f / m_dpiY};
    }
    D2D1_SIZE_U STDMETHODCALLTYPE GetPixelSize() const override { return {(UINT32)m_width, (UINT32)m_height}; }
    HRESULT STDMETHODCALLTYPE Flush(D2D1_TAG* tag1, D2D1_TAG* tag2) override
    {
        if (tag1) *tag1 = m_tag1;
        if (tag2) *tag2 = m_tag2;
        if (m_surface) cairo_surface_flush(m_surface);
        // Reports the first failure so far without clearing it, so EndDraw returns it again.
        return m_error;
    }
    UINT32 STDMETHODCALLTYPE GetMaximumBitmapSize() const override { return kMaximumBitmapSize; }
    BOOL STDMETHODCALLTYPE IsSupported(const D2D1_RENDER_TARGET_PROPERTIES* properties) const override
    {
        if (!properties) return FALSE;
        if (properties->type != D2D1_RENDER_TARGET_TYPE_DEFAULT && properties->type != D2D1_RENDER_TARGET_TYPE_SOFTWARE)
            return FALSE;
        if (properties->pixelFormat.format != DXGI_FORMAT_UNKNOWN &&
            properties->pixelFormat.format != DXGI_FORMAT_B8G8R8A8_UNORM)
            return FALSE;
        // A DPI of 0 asks for no particular value and matches; any other must equal the present
        // one.
        if (properties->dpiX != 0 && properties->dpiX != m_dpiX) return FALSE;
        if (properties->dpiY != 0 && properties->dpiY != m_dpiY) return FALSE;
        return TRUE;
    }
    HRESULT STDMETHODCALLTYPE GetBitmap(ID2D1Bitmap** bitmap) override
    {
        if (!bitmap) return E_POINTER;
        *bitmap = nullptr;
        // Only a compatible target hands out its picture.
        if (!m_offscreen || !m_surface) return D2DERR_WRONG_STATE;
        cairo_surface_flush(m_surface);
        // The bitmap refers to the same surface, with no copy, so what is drawn on this target
        // later shows in it as well.
        return WrapSurface(m_factory, cairo_surface_reference(m_surface), m_dpiX, m_dpiY, bitmap);
    }

    // Attaches the target to a rectangle of a device context; BeginDraw and EndDraw copy from and
    // to it. The binding is replaced only after all checks, so a failed call leaves the earlier
    // one in force.
    HRESULT STDMETHODCALLTYPE BindDC(HDC hdc, const RECT* rect) override
    {
        if (!hdc || !rect) return E_INVALIDARG;
        if (m_drawing || m_offscreen || m_context) return D2DERR_WRONG_STATE;
        POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
        // The rectangle comes in logical units while the surface is measured in pixels. A mapping
        // that turns an axis round gives a negative size, which is refused below.
        if (!LPtoDP(hdc, corners, 2)) return E_INVALIDARG;
        int w = corners[1].x - corners[0].x, h = corners[1].y - corners[0].y;
        if (w <= 0 || h <= 0 || w > 32767 || h > 32767) return E_INVALIDARG;
        // Binding again at the same size keeps the surface and its context; BeginDraw refreshes
        // the pixels from the device context.
        if (!m_surface || w != m_width || h != m_height)
        {
            Drop();
            m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            m_cr = cairo_create(m_surface);
            m_width = w;
            m_height = h;
        }
        m_hdc = hdc;
        m_origin = corners[0];
        return S_OK;
    }

    // The interop interface is a separate object (one reference for the caller) that keeps the target alive.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        // Other interfaces take the usual way through Query and AddRef. This one is a new object
        // that already carries the caller's reference, so none is added.
        if (riid != IID_ID2D1GdiInteropRenderTarget) return Resource::QueryInterface(riid, object);
        if (!object) return E_POINTER;
        *object = static_cast<ID2D1GdiInteropRenderTarget*>(new Interop(this));
        return S_OK;
    }

    // ------------------------------------------------------------ for the stand-in

    bool Lose()
    {
        m_lost = true;
        return true;
    }
    // Borrowed, and null while nothing is bound. BindDC and SetTarget may replace the surface, so
    // the pointer should not be kept across them.
    cairo_surface_t* Surface() const { return m_surface; }

    // Opens a GDI device context over the target's own pixels. It works only inside a drawing
    // phase, and one at a time: m_interopDC marks it as open until ReleaseInteropDC.
    HRESULT GetInteropDC(HDC* hdc)
    {
        if (!hdc) return E_POINTER;
        *hdc = nullptr;
        if (!m_drawing || !m_surface || m_interopDC) return D2DERR_WRONG_STATE;
        // GDI draws colours; a coverage target has none.
        if (cairo_image_surface_get_format(m_surface) != CAIRO_FORMAT_ARGB32) return D2DERR_WRONG_STATE;
        // Cairo's pending drawing has to be in the pixels before GDI writes to them.
        cairo_surface_flush(m_surface);
        m_interopDC = GdiCreateSurfaceDC(m_surface);
        if (!m_interopDC) return E_FAIL;
        *hdc = m_interopDC;
        return S_OK;
    }
    HRESULT ReleaseInteropDC()
    {
        if (!m_interopDC) return D2DERR_WRONG_STATE;
        DeleteDC(m_interopDC);
        m_interopDC = nullptr;
        // Tells cairo that the pixels were changed by someone else, so that it drops what it may
        // have cached of them. This comes after the device context is gone and can draw no more.
        cairo_surface_mark_dirty(m_surface);
        return S_OK;
    }

protected:
    // The class implements the interfaces of all its kinds, but the object admits only to those of
    // the kind it was created as. The base class answers for IUnknown.
    void* Query(REFIID riid) override
    {
        if (riid == IID_ID2D1RenderTarget) return static_cast<ID2D1RenderTarget*>(this);
        if (m_context) return riid == IID_ID2D1DeviceContext ? static_cast<ID2D1DeviceContext*>(this) : Resource::Query(riid);
        if (riid == (m_offscreen ? IID_ID2D1BitmapRenderTarget : IID_ID2D1DCRenderTarget))
            return static_cast<ID2D1BitmapRenderTarget*>(this);
        return Resource::Query(riid);
    }

private:
    // One open clip or layer. The vector mirrors the saves on the cairo context, so entries are
    // added and removed together with them.
    struct Push
    {
        bool layer;
        // Whether a cairo group was opened, to be composited with the opacity on pop.
        bool group;
        float opacity;
        // One reference to the layer; null for a clip.
        ID2D1Layer* object;
    };

    // Lets go of the surface and its context and forgets the open pushes. Their saves need no
    // restore, as they vanish with the context.
    void Drop()
    {
        if (m_cr) cairo_destroy(m_cr);
        if (m_surface) cairo_surface_destroy(m_surface);
        m_cr = nullptr;
        m_surface = nullptr;
        for (Push& p : m_pushes)
            if (p.object) p.object->Release();
        m_pushes.clear();
    }

    // A brush may paint here if it was made by this target or by one with the same root, for
    // example by the target this one is compatible with. The roots are compared as addresses and
    // not followed.
    bool SameFamily(ID2D1RenderTarget* owner) const
    {
        if (owner == this) return true;
        const DCTarget* other = dynamic_cast<const DCTarget*>(owner);
        return other && other->m_root == m_root;
    }
    void Fail(HRESULT hr)
    {
        // The first failure stays: after E_INVALIDARG a later D2DERR_WRONG_STATE is not recorded,
        // so EndDraw names the start of the trouble.
        if (SUCCEEDED(m_error)) m_error = hr;
    }
    // Guards the use of m_cr. A call outside a drawing phase is recorded as an error; a missing
    // surface is not, because EndDraw reports that by itself.
    bool Ready()
    {
        if (!m_drawing)
        {
            Fail(D2DERR_WRONG_STATE);
            return false;
        }
        return m_cr != nullptr;
    }
    // Undoes the last push if it is of the expected kind. A clip and a layer popped in the wrong
    // order leave the stack as it is and record a wrong state.
    void Pop(bool layer)
    {
        if (m_pushes.empty() || m_pushes.back().layer != layer) return Fail(D2DERR_WRONG_STATE);
        Push p = m_pushes.back();
        m_pushes.pop_back();
        if (p.group)
        {
            // The reverse of PushLayer: the group is closed and painted while the layer's clip is
            // still set, and only then does the restore remove that clip.
            cairo_pop_group_to_source(m_cr);
            cairo_identity_matrix(m_cr);
            cairo_paint_with_alpha(m_cr, p.opacity);
        }
        cairo_restore(m_cr);
        if (p.object) p.object->Release();
    }
    static void Rect(cairo_t* cr, const D2D1_RECT_F& r)
    {
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    // User space becomes the world: the transform, then DIPs to pixels.
    // A degenerate transform (false) draws nothing: cairo would refuse the matrix for good.
    bool World()
    {
        cairo_matrix_t world = ToCairo(m_transform), dpi, check;
        cairo_matrix_init_scale(&dpi, m_dpiX / 96.0, m_dpiY / 96.0);
        // Cairo applies the first factor first. Moved by 10 DIPs at 144 DPI, a point shifts 15
        // pixels; in the other order it would be 10.
        cairo_matrix_multiply(&world, &world, &dpi);
        // Inverting overwrites the matrix, so the test is done on a copy.
        check = world;
        if (cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS) return false;
        cairo_set_matrix(m_cr, &world);
        return true;
    }

    // The brush's paint with the state saved and the world transform set, or null (the failure
    // recorded, nothing saved) when nothing can be painted.
    BrushPaint* BeginPaint(ID2D1Brush* brush)
    {
        BrushPaint* paint = PaintOf(brush);
        if (!paint)
        {
            Fail(E_INVALIDARG);
            return nullptr;
        }
        if (!SameFamily(paint->Owner()))
        {
            Fail(D2DERR_WRONG_STATE);
            return nullptr;
        }
        // Asked after the brush checks, so a bad brush is reported as such even when no surface is
        // set.
        if (!Ready()) return nullptr;
        cairo_save(m_cr);
        if (!World())
        {
            cairo_restore(m_cr);
            return nullptr;
        }
        // A path is not part of what cairo saves and restores, so leftovers have to be removed
        // explicitly.
        cairo_new_path(m_cr);
        return paint;
    }
    // Builds the path in world space, sets the brush and paints with fill or stroke.
    template <class Build>
    void Paint(ID2D1Brush* brush, Build build, bool stroke, double width, ID2D1StrokeStyle* style,
               bool capsHidden = false)
    {
        BrushPaint* paint = BeginPaint(brush);
        if (!paint) return;
        cairo_set_antialias(m_cr, m_aa == D2D1_ANTIALIAS_MODE_ALIASED ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
        build(m_cr);
        // Set while the world matrix is in force, because the brush places its pattern in the
        // current user space.
        double opacity = paint->SetSource(m_cr);
        if (opacity < 0)
        {
            // The restore would not remove the path built above, so it is dropped here.
            cairo_new_path(m_cr);
            cairo_restore(m_cr);
            return;
        }
        // The path and the source carry over into the group. With a result of 0.5 the shape is
        // drawn at full strength in the group, and the group is then painted at half.
        if (opacity < 1) cairo_push_group(m_cr);
        if (stroke)
        {
            // The width is in user space and scales with the world matrix: 2 units at 144 DPI
            // without a transform are 3 pixels.
            cairo_set_line_width(m_cr, width);
            if (const StrokeStyleData* s = StrokeOf(style))
                s->Apply(m_cr, width);
            else
            {
                // No style: each value is set, since cairo's own defaults differ, such as its
                // miter limit of 10.
                cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
                cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
                cairo_set_miter_limit(m_cr, 5.0);
                cairo_set_dash(m_cr, nullptr, 0, 0);
            }
            // Closed figures with an area show no caps unless dashed: the flat cap spares cairo
            // the round pen it would build for every stroke, and the pixels are the same.
            if (capsHidden && cairo_get_dash_count(m_cr) == 0) cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
            cairo_stroke(m_cr);
        }
        else
        {
            cairo_fill(m_cr);
        }
        if (opacity < 1)
        {
            cairo_pop_group_to_source(m_cr);
            cairo_paint_with_alpha(m_cr, opacity);
        }
        cairo_restore(m_cr);
    }
    // Glyphs shown with the font the setup selects, in world space, with the brush: cairo's
    // glyph cache draws each glyph's coverage once per size and transform.
    template <class Setup> void ShowGlyphs(ID2D1Brush* brush, Setup setup, const std::vector<cairo_glyph_t>& glyphs)
    {
        BrushPaint* paint = BeginPaint(brush);
        if (!paint) return;
        // Runs inside the saved state, so the font, its options and its matrix are gone again
        // after the restore.
        setup(m_cr);
        double opacity = paint->SetSource(m_cr);
        // A brush that cannot paint skips the drawing but not the restore below.
        if (opacity >= 0)
        {
            if (opacity < 1) cairo_push_group(m_cr);
            cairo_show_glyphs(m_cr, glyphs.data(), (int)glyphs.size());
            if (opacity < 1)
            {
                cairo_pop_group_to_source(m_cr);
                cairo_paint_with_alpha(m_cr, opacity);
            }
        }
        cairo_restore(m_cr);
    }
    template <class Build>
    void Stroke(ID2D1Brush* brush, FLOAT width, ID2D1StrokeStyle* style, Build build, bool capsHidden = false)
    {
        Paint(brush, build, true, width, style, capsHidden);
    }
    template <class Build> void Fill(ID2D1Brush* brush, cairo_fill_rule_t rule, Build build)
    {
        // The rule is set in the build step because that runs after BeginPaint has saved the
        // state; set earlier, it would stay on the context for later calls.
        Paint(brush, [&](cairo_t* cr) {
            cairo_set_fill_rule(cr, rule);
            build(cr);
        }, false, 0, nullptr);
    }

    // As given at creation. The alpha mode steers Clear, and compatible targets inherit the
    // format; the DPI in use is in the two fields below.
    D2D1_RENDER_TARGET_PROPERTIES m_props;
    FLOAT m_dpiX, m_dpiY;
    // One reference, shared with the bitmap for a device context and with the bitmaps that
    // GetBitmap hands out.
    cairo_surface_t* m_surface = nullptr;
    // Draws on m_surface; the two are set and dropped together.
    cairo_t* m_cr = nullptr;
    int m_width = 0, m_height = 0;
    HDC m_hdc = nullptr; // bound, not owned
    // The device pixel of the bound context at which the surface's top left corner lies.
    POINT m_origin{0, 0};
    // Owned; not null from GetInteropDC to ReleaseInteropDC. Ending the phase while it is open is
    // an error.
    HDC m_interopDC = nullptr;
    D2D1_MATRIX_3X2_F m_transform = D2D1::IdentityMatrix();
    D2D1_ANTIALIAS_MODE m_aa = D2D1_ANTIALIAS_MODE_PER_PRIMITIVE;
    D2D1_TEXT_ANTIALIAS_MODE m_textAa = D2D1_TEXT_ANTIALIAS_MODE_DEFAULT;
    D2D1_TAG m_tag1 = 0, m_tag2 = 0;
    // Innermost push last. Empty between drawing phases, as EndDraw pops what is left.
    std::vector<Push> m_pushes;
    // True from BeginDraw to EndDraw.
    bool m_drawing = false;
    bool m_offscreen = false;
    bool m_context = false;
    // The target whose resources this one may draw with: itself, or the one it is compatible with.
    const void* m_root = this;
    // The device context's target, one reference.
    ID2D1Bitmap* m_target = nullptr;
    // Set by Lose, cleared by the EndDraw that reports it.
    bool m_lost = false;
    // First failure since BeginDraw.
    HRESULT m_error = S_OK;
};

Interop::Interop(DCTarget* target) : m_target(target)
{
    m_target->AddRef();
}

Interop::~Interop()
{
    m_target->Release();
}

HRESULT Interop::GetDC(D2D1_DC_INITIALIZE_MODE mode, HDC* hdc)
{
    HRESULT hr = m_target->GetInteropDC(hdc);
    // The other mode keeps what has been drawn so far, as the device context lies over the same
    // pixels.
    if (SUCCEEDED(hr) && mode == D2D1_DC_INITIALIZE_MODE_CLEAR)
    {
        // A context of its own ignores the clips and the transform set on the target's, so the
        // whole surface is cleared.
        cairo_t* cr = cairo_create(m_target->Surface());
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return hr;
}

HRESULT Interop::ReleaseDC(const RECT*)
{
    return m_target->ReleaseInteropDC();
}
} // namespace

HRESULT CreateDCTarget(ID2D1Factory* factory, const D2D1_RENDER_TARGET_PROPERTIES* properties,
                       ID2D1DCRenderTarget** out)
{
    if (!out || !properties) return E_POINTER;
    *out = nullptr;
    // Only BGRA with ignored or premultiplied alpha is accepted, and the formats must be named:
    // UNKNOWN is refused. The new target has no pixels until BindDC.
    if (properties->pixelFormat.format != DXGI_FORMAT_B8G8R8A8_UNORM ||
        (properties->pixelFormat.alphaMode != D2D1_ALPHA_MODE_IGNORE &&
         properties->pixelFormat.alphaMode != D2D1_ALPHA_MODE_PREMULTIPLIED))
        return E_INVALIDARG;
    *out = new DCTarget(factory, *properties);
    return S_OK;
}

HRESULT CreateDeviceContext(ID2D1Factory* factory, ID2D1DeviceContext** out)
{
    if (!out) return E_POINTER;
    // Both DPI values are given as 96, so the screen's DPI is not consulted; SetTarget later takes
    // over that of the bitmap.
    const D2D1_RENDER_TARGET_PROPERTIES props{D2D1_RENDER_TARGET_TYPE_DEFAULT,
                                              {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED},
                                              96.0f,
                                              96.0f,
                                              D2D1_RENDER_TARGET_USAGE_NONE,
                                              D2D1_FEATURE_LEVEL_DEFAULT};
    *out = new DCTarget(factory, props, DCTarget::AsContext{});
    return S_OK;
}

} // namespace d2d_impl

BOOL PlatformD2DLoseTarget(ID2D1RenderTarget* target)
{
    // Null or a render target of another class gives FALSE. Otherwise the target's next EndDraw
    // returns D2DERR_RECREATE_TARGET once.
    d2d_impl::DCTarget* t = dynamic_cast<d2d_impl::DCTarget*>(target);
    return t && t->Lose() ? TRUE : FALSE;
}

cairo_surface_t* PlatformD2DTargetSurface(ID2D1RenderTarget* target)
{
    // The surface is borrowed; a caller that wants to keep it has to take its own reference.
    d2d_impl::DCTarget* t = dynamic_cast<d2d_impl::DCTarget*>(target);
    return t ? t->Surface() : nullptr;
}
