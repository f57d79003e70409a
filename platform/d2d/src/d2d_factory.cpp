// The factory and its entry points, matrix helpers, stroke styles and drawing-state blocks.
#include "platform/d2d/include/d2d1_1.h"
#include "platform/d2d/include/d2d_platform.h"
#include "platform/d2d/src/d2d_internal.h"
#include "platform/gdi/include/gdi_surface.h"

#include <cmath>

// Query tells interfaces apart by comparing these 16-byte values, so one changed digit makes
// QueryInterface refuse a caller that asks with the right identifier.
const IID IID_ID2D1Factory = {0x06152247, 0x6f50, 0x465a, {0x92, 0x45, 0x11, 0x8b, 0xfd, 0x3b, 0x60, 0x07}};
const IID IID_ID2D1Factory1 = {0xbb12d362, 0xdaee, 0x4b9a, {0xaa, 0x1d, 0x14, 0xba, 0x40, 0x1c, 0xfa, 0x1f}};
const IID IID_ID2D1RenderTarget = {0x2cd90694, 0x12e2, 0x11dc, {0x9f, 0xed, 0x00, 0x11, 0x43, 0xa0, 0x55, 0xf9}};
const IID IID_ID2D1BitmapRenderTarget = {0x2cd90695, 0x12e2, 0x11dc, {0x9f, 0xed, 0x00, 0x11, 0x43, 0xa0, 0x55, 0xf9}};
const IID IID_ID2D1DCRenderTarget = {0x1c51bc64, 0xde61, 0x46fd, {0x98, 0x99, 0x63, 0xa5, 0xd8, 0xf0, 0x39, 0x50}};
const IID IID_ID2D1DeviceContext = {0xe8f7fe7a, 0x191c, 0x466d, {0xad, 0x95, 0x97, 0x56, 0x78, 0xbd, 0xa9, 0x98}};
const IID IID_ID2D1Bitmap1 = {0xa898a84c, 0x3873, 0x4588, {0xb0, 0x8b, 0xeb, 0xbf, 0x97, 0x8d, 0xf0, 0x41}};
const CLSID CLSID_D2D1AlphaMask = {0xc80ecff0, 0x3fd5, 0x4f05, {0x83, 0x28, 0xc5, 0xd1, 0x72, 0x4b, 0x4f, 0x0a}};
const IID IID_ID2D1GdiInteropRenderTarget = {0xe0db51c3, 0x6f77, 0x4bae, {0xb3, 0xd5, 0xe4, 0x75, 0x09, 0xb3, 0x58, 0x38}};

namespace d2d_impl
{

namespace
{
// Switches that make factory creation fail on purpose. They are atomic because one thread may set
// them while another is creating a factory.
std::atomic<bool> g_failD2D{false};
std::atomic<bool> g_failDWrite{false};
} // namespace

bool FailD2DFactory()
{
    return g_failD2D;
}

bool FailDWriteFactory()
{
    return g_failDWrite;
}

// Declared here because Factory::CreateDCRenderTarget calls it and its definition is not in this
// source file.
HRESULT CreateDCTarget(ID2D1Factory* factory, const D2D1_RENDER_TARGET_PROPERTIES* properties,
                       ID2D1DCRenderTarget** out);

// Both libraries compute x' = x*_11 + y*_21 + _31, and cairo_matrix_init takes its values in the
// order xx, yx, xy, yy, x0, y0. The fields therefore pass straight through, and swapping _12 with
// _21 would turn rotations the other way.
cairo_matrix_t ToCairo(const D2D1_MATRIX_3X2_F& m)
{
    cairo_matrix_t c;
    cairo_matrix_init(&c, m._11, m._12, m._21, m._22, m._31, m._32);
    return c;
}

// Applies the matrix to a row vector. With a scale of 2 and a translation of (10, 0), the point
// (3, 4) becomes (3*2 + 10, 4*2) = (16, 8).
D2D1_POINT_2F Map(const D2D1_MATRIX_3X2_F& m, D2D1_POINT_2F p)
{
    return {p.x * m._11 + p.y * m._21 + m._31, p.x * m._12 + p.y * m._22 + m._32};
}

// Lends out one context per thread for building and measuring paths; its single pixel is never the
// result. Each call clears the matrix and the path, so a second call on the same thread wipes a
// path still in use. Tolerance, dash, cap, join and line width are not reset and carry over to the
// next user. The caller must not destroy the context.
cairo_t* ScratchContext()
{
    struct Scratch
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(surface);
        ~Scratch()
        {
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    };
    // Being thread-local, it needs no lock, and its destructor frees the surface and context when
    // the thread ends.
    thread_local Scratch scratch;
    cairo_identity_matrix(scratch.cr);
    cairo_new_path(scratch.cr);
    return scratch.cr;
}

namespace
{

// A Direct2D device over a DXGI device: it keeps the DXGI device alive and makes contexts.
class D2DDevice1 : public Resource<ID2D1Device>
{
public:
    // The reference taken here is given back in the destructor, which keeps m_dxgi valid for the
    // life of the device.
    D2DDevice1(ID2D1Factory* factory, IDXGIDevice* dxgi) : Resource(factory), m_dxgi(dxgi) { m_dxgi->AddRef(); }
    ~D2DDevice1() override { m_dxgi->Release(); }
    HRESULT STDMETHODCALLTYPE CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS, ID2D1DeviceContext** context) override
    {
        // The options are ignored, and the context is made from the factory alone.
        return d2d_impl::CreateDeviceContext(m_factory, context);
    }

private:
    IDXGIDevice* m_dxgi;
};

class Factory : public Com<ID2D1Factory1>
{
public:
    HRESULT STDMETHODCALLTYPE CreateDevice(IDXGIDevice* dxgiDevice, ID2D1Device** device) override
    {
        if (!device) return E_POINTER;
        *device = nullptr;
        // The output is already null here, so a rejected device leaves the caller with a null
        // pointer and not an old one.
        if (!dxgiDevice || !DxgiDeviceIdentity(dxgiDevice)) return E_INVALIDARG;
        *device = new D2DDevice1(this, dxgiDevice);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReloadSystemMetrics() override { return S_OK; }
    void STDMETHODCALLTYPE GetDesktopDpi(FLOAT* dpiX, FLOAT* dpiY) override
    {
        if (dpiX) *dpiX = (FLOAT)GdiGetScreenDpi();
        if (dpiY) *dpiY = (FLOAT)GdiGetScreenDpi();
    }
    HRESULT STDMETHODCALLTYPE CreateRectangleGeometry(const D2D1_RECT_F& rect,
                                                      ID2D1RectangleGeometry** geometry) override
    {
        return CreateRectangle(this, rect, geometry);
    }
    HRESULT STDMETHODCALLTYPE CreateEllipseGeometry(const D2D1_ELLIPSE& ellipse,
                                                    ID2D1EllipseGeometry** geometry) override
    {
        return CreateEllipse(this, ellipse, geometry);
    }
    HRESULT STDMETHODCALLTYPE CreateRoundedRectangleGeometry(const D2D1_ROUNDED_RECT& rect,
                                                             ID2D1RoundedRectangleGeometry** geometry) override
    {
        return CreateRoundedRectangle(this, rect, geometry);
    }
    HRESULT STDMETHODCALLTYPE CreatePathGeometry(ID2D1PathGeometry** geometry) override
    {
        return CreatePath(this, geometry);
    }
    HRESULT STDMETHODCALLTYPE CreateStrokeStyle(const D2D1_STROKE_STYLE_PROPERTIES& properties, const FLOAT* dashes,
                                                UINT32 count, ID2D1StrokeStyle** style) override
    {
        return CreateStroke(this, properties, dashes, count, style);
    }
    HRESULT STDMETHODCALLTYPE CreateDrawingStateBlock(const D2D1_DRAWING_STATE_DESCRIPTION* description,
                                                      IDWriteRenderingParams*,
                                                      ID2D1DrawingStateBlock** block) override
    {
        return CreateStateBlock(this, description, block);
    }
    HRESULT STDMETHODCALLTYPE CreateDCRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES* properties,
                                                   ID2D1DCRenderTarget** target) override
    {
        return CreateDCTarget(this, properties, target);
    }

protected:
    void* Query(REFIID riid) override
    {
        // Each answer is cast to the interface asked for before it becomes void*, because the
        // caller will read the pointer as exactly that type.
        if (riid == IID_ID2D1Factory) return static_cast<ID2D1Factory*>(this);
        if (riid == IID_ID2D1Factory1) return static_cast<ID2D1Factory1*>(this);
        return Com<ID2D1Factory1>::Query(riid);
    }
};

// ---------------------------------------------------------------- stroke style

class StrokeStyle : public Resource<ID2D1StrokeStyle>, public StrokeStyleData
{
public:
    // The dash array is copied, so the caller may free it afterwards. It is stored for the custom
    // style only; CreateStroke has already matched the array against the style.
    StrokeStyle(ID2D1Factory* factory, const D2D1_STROKE_STYLE_PROPERTIES& p, const FLOAT* dashes, UINT32 count)
        : Resource(factory), m_props(p)
    {
        if (p.dashStyle == D2D1_DASH_STYLE_CUSTOM && dashes) m_dashes.assign(dashes, dashes + count);
    }

    D2D1_CAP_STYLE STDMETHODCALLTYPE GetStartCap() const override { return m_props.startCap; }
    D2D1_CAP_STYLE STDMETHODCALLTYPE GetEndCap() const override { return m_props.endCap; }
    D2D1_CAP_STYLE STDMETHODCALLTYPE GetDashCap() const override { return m_props.dashCap; }
    FLOAT STDMETHODCALLTYPE GetMiterLimit() const override { return m_props.miterLimit; }
    D2D1_LINE_JOIN STDMETHODCALLTYPE GetLineJoin() const override { return m_props.lineJoin; }
    FLOAT STDMETHODCALLTYPE GetDashOffset() const override { return m_props.dashOffset; }
    D2D1_DASH_STYLE STDMETHODCALLTYPE GetDashStyle() const override { return m_props.dashStyle; }
    UINT32 STDMETHODCALLTYPE GetDashesCount() const override { return (UINT32)m_dashes.size(); }
    void STDMETHODCALLTYPE GetDashes(FLOAT* dashes, UINT32 count) const override
    {
        // Copies the smaller of the two counts. With 2 stored dashes and room for 4, the last 2
        // entries of the caller's buffer keep their old contents.
        for (UINT32 i = 0; i < count && i < m_dashes.size(); i++)
            dashes[i] = m_dashes[i];
    }

    // Sets cap, join, miter limit and dashes on the context, but not the line width, which the
    // caller sets. The width passed in must be that same line width, since dash lengths are
    // counted in stroke widths and cairo wants them in user units.
    void Apply(cairo_t* cr, double width) const override
    {
        // cairo has one cap for a whole stroke; a dashed stroke uses the dash cap for every dash.
        D2D1_CAP_STYLE cap = m_props.dashStyle == D2D1_DASH_STYLE_SOLID ? m_props.startCap : m_props.dashCap;
        // No triangle cap in cairo: the round cap is the nearest shape.
        cairo_set_line_cap(cr, cap == D2D1_CAP_STYLE_SQUARE  ? CAIRO_LINE_CAP_SQUARE
                               : cap == D2D1_CAP_STYLE_FLAT ? CAIRO_LINE_CAP_BUTT
                                                            : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, m_props.lineJoin == D2D1_LINE_JOIN_BEVEL  ? CAIRO_LINE_JOIN_BEVEL
                                : m_props.lineJoin == D2D1_LINE_JOIN_ROUND ? CAIRO_LINE_JOIN_ROUND
                                                                           : CAIRO_LINE_JOIN_MITER);
        // Direct2D's limit is relative to half the stroke width, cairo's to the whole width.
        cairo_set_miter_limit(cr, std::max(1.0, m_props.miterLimit / 2.0));
        // The same dash lengths as GDI+ (in stroke widths), so that both back ends dash alike.
        static const double dash[] = {3, 1}, dot[] = {1, 1}, dashDot[] = {3, 1, 1, 1},
                            dashDotDot[] = {3, 1, 1, 1, 1, 1};
        const double* pattern = nullptr;
        size_t n = 0;
        std::vector<double> custom;
        switch (m_props.dashStyle)
        {
        case D2D1_DASH_STYLE_DASH: pattern = dash, n = 2; break;
        case D2D1_DASH_STYLE_DOT: pattern = dot, n = 2; break;
        case D2D1_DASH_STYLE_DASH_DOT: pattern = dashDot, n = 4; break;
        case D2D1_DASH_STYLE_DASH_DOT_DOT: pattern = dashDotDot, n = 6; break;
        case D2D1_DASH_STYLE_CUSTOM:
            // Negative lengths become zero, because cairo answers a negative dash with an error
            // that stays on the context and would spoil later drawing with it.
            for (FLOAT d : m_dashes)
                custom.push_back(std::max(0.0f, d));
            pattern = custom.data(), n = custom.size();
            break;
        default: break;
        }
        // Solid strokes end up here. Setting zero dashes clears a pattern that an earlier stroke
        // may have left on the context.
        if (!pattern || n == 0)
        {
            cairo_set_dash(cr, nullptr, 0, 0);
            return;
        }
        // Scales a copy, since the built-in patterns are shared constants. A dash-dot stroke of
        // width 2 turns {3, 1, 1, 1} into {6, 2, 2, 2}, and a dash offset of 1 becomes 2.
        std::vector<double> scaled(pattern, pattern + n);
        double total = 0;
        for (double& d : scaled)
            total += (d *= width);
        // Cairo refuses a pattern whose lengths are all zero, which happens with a zero width or a
        // custom list of zeros, so such a stroke is drawn solid.
        if (total <= 0)
        {
            cairo_set_dash(cr, nullptr, 0, 0);
            return;
        }
        cairo_set_dash(cr, scaled.data(), (int)n, m_props.dashOffset * width);
    }

private:
    D2D1_STROKE_STYLE_PROPERTIES m_props;
    std::vector<FLOAT> m_dashes;
};

class StateBlock : public Resource<ID2D1DrawingStateBlock>
{
public:
    StateBlock(ID2D1Factory* factory, const D2D1_DRAWING_STATE_DESCRIPTION* d) : Resource(factory)
    {
        // A null description gives the defaults: per-primitive antialiasing, default text
        // antialiasing, zero tags and the identity matrix.
        m_desc = d ? *d
                   : D2D1_DRAWING_STATE_DESCRIPTION{D2D1_ANTIALIAS_MODE_PER_PRIMITIVE, D2D1_TEXT_ANTIALIAS_MODE_DEFAULT,
                                                    0, 0, D2D1::IdentityMatrix()};
    }
    void STDMETHODCALLTYPE GetDescription(D2D1_DRAWING_STATE_DESCRIPTION* d) const override
    {
        if (d) *d = m_desc;
    }
    void STDMETHODCALLTYPE SetDescription(const D2D1_DRAWING_STATE_DESCRIPTION* d) override
    {
        // A null pointer leaves the stored state as it was.
        if (d) m_desc = *d;
    }

private:
    D2D1_DRAWING_STATE_DESCRIPTION m_desc;
};
} // namespace

// Casts sideways from the COM interface to the drawing half of StrokeStyle. The result is null for
// a null style or one of another class, so callers must test it. It adds no reference and is valid
// only while the style lives.
const StrokeStyleData* StrokeOf(ID2D1StrokeStyle* style)
{
    return dynamic_cast<const StrokeStyleData*>(style);
}

HRESULT CreateStroke(ID2D1Factory* factory, const D2D1_STROKE_STYLE_PROPERTIES& properties, const FLOAT* dashes,
                     UINT32 count, ID2D1StrokeStyle** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    // A custom style needs at least one dash and other styles must come without an array, so
    // m_dashes is non-empty exactly when the style is custom.
    if (properties.dashStyle == D2D1_DASH_STYLE_CUSTOM && (!dashes || count == 0)) return E_INVALIDARG;
    if (properties.dashStyle != D2D1_DASH_STYLE_CUSTOM && dashes && count) return E_INVALIDARG;
    *out = new StrokeStyle(factory, properties, dashes, count);
    return S_OK;
}

HRESULT CreateStateBlock(ID2D1Factory* factory, const D2D1_DRAWING_STATE_DESCRIPTION* description,
                         ID2D1DrawingStateBlock** out)
{
    if (!out) return E_POINTER;
    *out = new StateBlock(factory, description);
    return S_OK;
}

} // namespace d2d_impl

// ---------------------------------------------------------------- entry points

HRESULT WINAPI D2D1CreateFactory(D2D1_FACTORY_TYPE, REFIID riid, const D2D1_FACTORY_OPTIONS*, void** factory)
{
    if (!factory) return E_POINTER;
    *factory = nullptr;
    // Checked after the output is cleared, so a forced failure looks to the caller like a real
    // one: an error code and a null pointer.
    if (d2d_impl::FailD2DFactory()) return E_FAIL;
    // Either interface, as Direct2D 1.1 answers both; the caller's pointer is of the kind asked for.
    auto* made = new d2d_impl::Factory();
    // QueryInterface adds the caller's reference and Release then drops the one from creation. If
    // the interface is unknown, that Release destroys the factory and the error is returned.
    const HRESULT hr = made->QueryInterface(riid, factory);
    made->Release();
    return hr;
}

// Only the 2x2 part matters, as a translation can always be undone. The values 1, 2, 2, 4 give 1*4
// - 2*2 = 0, so FALSE. An infinite or NaN determinant fails too, and double precision keeps
// products of large floats from overflowing.
BOOL WINAPI D2D1IsMatrixInvertible(const D2D1_MATRIX_3X2_F* m)
{
    if (!m) return FALSE;
    double det = (double)m->_11 * m->_22 - (double)m->_12 * m->_21;
    return std::isfinite(det) && det != 0.0 ? TRUE : FALSE;
}

BOOL WINAPI D2D1InvertMatrix(D2D1_MATRIX_3X2_F* m)
{
    // A null or singular matrix returns here with the caller's matrix untouched.
    if (!D2D1IsMatrixInvertible(m)) return FALSE;
    double det = (double)m->_11 * m->_22 - (double)m->_12 * m->_21;
    // The inverse is the swapped and negated 2x2 part over the determinant, with the translation
    // sent back through it. For a scale of 2 with translation (10, 0), det is 4, a and d are 0.5
    // and e is -5, so x = 16 returns to 3. All six values are computed before *m is overwritten,
    // because each reads the old fields.
    double a = m->_22 / det, b = -m->_12 / det, c = -m->_21 / det, d = m->_11 / det;
    double e = -(m->_31 * a + m->_32 * c), f = -(m->_31 * b + m->_32 * d);
    *m = {(FLOAT)a, (FLOAT)b, (FLOAT)c, (FLOAT)d, (FLOAT)e, (FLOAT)f};
    return TRUE;
}

// Affects factories requested from now on; those already made keep working. The comparison with
// FALSE accepts any nonzero BOOL as true, and passing FALSE turns a failure off again.
void PlatformD2DFailFactories(BOOL d2d, BOOL dwrite)
{
    d2d_impl::g_failD2D = d2d != FALSE;
    d2d_impl::g_failDWrite = dwrite != FALSE;
}
