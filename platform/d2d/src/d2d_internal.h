#pragma once
// Internals of the Direct2D / DirectWrite stand-in: the COM base every object shares,
// geometry figures, brushes as cairo patterns, bitmaps as cairo image surfaces, and text layouts
// as shaped glyph lines.
#include "platform/d2d/include/d2d1.h"
#include "platform/d2d/include/d2d1_1.h"
#include "platform/d2d/include/dwrite.h"
#include "platform/gdiplus/include/gdiplus_fontface.h"
#include "platform/ole/include/comobject.h"

#include <cairo.h>

#include <atomic>
#include <string>
#include <vector>

namespace d2d_impl
{

// One reference per Create*; the object deletes itself when the count reaches 0.
template <class I> class Com : public ole::ComObject<I>
{
public:
    Com() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = Query(riid);
        if (!*object) return E_NOINTERFACE;
        this->AddRef();
        return S_OK;
    }

protected:
    // The interface asked for, or null; IUnknown and the object's own interface by default.
    virtual void* Query(REFIID riid)
    {
        return riid == IID_IUnknown ? static_cast<void*>(static_cast<IUnknown*>(this)) : nullptr;
    }
};

// A resource keeps its factory alive.
template <class I> class Resource : public Com<I>
{
public:
    explicit Resource(ID2D1Factory* factory) : m_factory(factory)
    {
        if (m_factory) m_factory->AddRef();
    }
    ~Resource() override
    {
        if (m_factory) m_factory->Release();
    }
    void STDMETHODCALLTYPE GetFactory(ID2D1Factory** factory) const override
    {
        if (!factory) return;
        *factory = m_factory;
        if (m_factory) m_factory->AddRef();
    }

protected:
    ID2D1Factory* m_factory;
};

// ---------------------------------------------------------------- matrices (factory.cpp)

cairo_matrix_t ToCairo(const D2D1_MATRIX_3X2_F& m);
D2D1_POINT_2F Map(const D2D1_MATRIX_3X2_F& m, D2D1_POINT_2F p);
// A context on a 1 x 1 surface of the calling thread, for path extents.
cairo_t* ScratchContext();

// ---------------------------------------------------------------- geometry (geometry.cpp)

struct Segment
{
    bool bezier;
    D2D1_POINT_2F p[3];
};
struct Figure
{
    D2D1_POINT_2F start;
    bool filled;
    bool closed;
    std::vector<Segment> segments;
};

// What every geometry of the stand-in can do beyond its interface.
class GeometryShape
{
public:
    virtual ~GeometryShape() = default;
    // Appends the outline to the context's path, in its current user space.
    virtual void AppendPath(cairo_t* cr) const = 0;
    virtual D2D1_FILL_MODE GetFill() const { return D2D1_FILL_MODE_ALTERNATE; }
    // Hollow figures are stroked but not filled.
    virtual void AppendFilledPath(cairo_t* cr) const { AppendPath(cr); }
    // Every figure is closed and has an area, so that a solid stroke shows no caps.
    virtual bool HidesCaps() const { return false; }
};
// A rectangle with an area: its outline is one closed figure.
bool RectHidesCaps(const D2D1_RECT_F& r);
const GeometryShape* ShapeOf(ID2D1Geometry* geometry);
HRESULT CreateRectangle(ID2D1Factory* factory, const D2D1_RECT_F& rect, ID2D1RectangleGeometry** out);
HRESULT CreateEllipse(ID2D1Factory* factory, const D2D1_ELLIPSE& ellipse, ID2D1EllipseGeometry** out);
HRESULT CreateRoundedRectangle(ID2D1Factory* factory, const D2D1_ROUNDED_RECT& rect,
                               ID2D1RoundedRectangleGeometry** out);
HRESULT CreatePath(ID2D1Factory* factory, ID2D1PathGeometry** out);
// The triangles of a mesh (null for another object).
const std::vector<D2D1_TRIANGLE>* TrianglesOf(ID2D1Mesh* mesh);
HRESULT CreateMesh(ID2D1Factory* factory, ID2D1Mesh** out);

// ---------------------------------------------------------------- stroke styles and state blocks

class StrokeStyleData
{
public:
    virtual ~StrokeStyleData() = default;
    // Sets caps, join, miter limit and dashes for a stroke of the width.
    virtual void Apply(cairo_t* cr, double width) const = 0;
};
const StrokeStyleData* StrokeOf(ID2D1StrokeStyle* style);
HRESULT CreateStroke(ID2D1Factory* factory, const D2D1_STROKE_STYLE_PROPERTIES& properties, const FLOAT* dashes,
                     UINT32 count, ID2D1StrokeStyle** out);
HRESULT CreateStateBlock(ID2D1Factory* factory, const D2D1_DRAWING_STATE_DESCRIPTION* description,
                         ID2D1DrawingStateBlock** out);

// ---------------------------------------------------------------- brushes and bitmaps (brush.cpp)

class BrushPaint
{
public:
    virtual ~BrushPaint() = default;
    // Sets the context's source for drawing in the current user space (the world); returns the
    // opacity still to apply with a group (1 when the source carries it), or a negative value when
    // the brush cannot paint.
    virtual double SetSource(cairo_t* cr) = 0;
    virtual ID2D1RenderTarget* Owner() const = 0;
};
BrushPaint* PaintOf(ID2D1Brush* brush);

// A bitmap over the surface, adopting the caller's reference to it.
HRESULT WrapSurface(ID2D1Factory* factory, cairo_surface_t* surface, float dpiX, float dpiY, ID2D1Bitmap** out);

// A Direct2D 1.1 bitmap with options over the surface, adopting the caller's reference.
HRESULT WrapSurface1(ID2D1Factory* factory, cairo_surface_t* surface, float dpiX, float dpiY,
                     D2D1_BITMAP_OPTIONS options, ID2D1Bitmap1** out);
// NONE for a bitmap made without options.
D2D1_BITMAP_OPTIONS OptionsOf(ID2D1Bitmap* bitmap);

// The bitmap's pixels: a premultiplied ARGB32 surface, or A8 coverage.
cairo_surface_t* SurfaceOf(ID2D1Bitmap* bitmap);

HRESULT CreateBitmap(ID2D1RenderTarget* owner, ID2D1Factory* factory, D2D1_SIZE_U size, const void* data,
                     UINT32 pitch, const D2D1_BITMAP_PROPERTIES* properties, float targetDpi, ID2D1Bitmap** out);
HRESULT CreateBitmapBrush(ID2D1RenderTarget* owner, ID2D1Factory* factory, ID2D1Bitmap* bitmap,
                          const D2D1_BITMAP_BRUSH_PROPERTIES* properties, const D2D1_BRUSH_PROPERTIES* brush,
                          ID2D1BitmapBrush** out);
HRESULT CreateSolidBrush(ID2D1RenderTarget* owner, ID2D1Factory* factory, const D2D1_COLOR_F& color,
                         const D2D1_BRUSH_PROPERTIES* properties, ID2D1SolidColorBrush** out);
HRESULT CreateStops(ID2D1RenderTarget* owner, ID2D1Factory* factory, const D2D1_GRADIENT_STOP* stops, UINT32 count,
                    D2D1_GAMMA gamma, D2D1_EXTEND_MODE mode, ID2D1GradientStopCollection** out);
HRESULT CreateLinearBrush(ID2D1RenderTarget* owner, ID2D1Factory* factory,
                          const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& gradient,
                          const D2D1_BRUSH_PROPERTIES* properties, ID2D1GradientStopCollection* stops,
                          ID2D1LinearGradientBrush** out);
HRESULT CreateLayer(ID2D1RenderTarget* owner, ID2D1Factory* factory, const D2D1_SIZE_F* size, ID2D1Layer** out);

// ---------------------------------------------------------------- text (text.cpp)

// The face a glyph run draws with.
const GdipPlatformFace* FaceOf(IDWriteFontFace* face);
// The glyphs' outlines into the sink (outline.cpp); E_FAIL when the face's file cannot be read.
HRESULT GlyphRunOutline(const GdipPlatformFace& face, FLOAT emSize, const UINT16* indices, const FLOAT* advances,
                        const DWRITE_GLYPH_OFFSET* offsets, UINT32 count, BOOL rtl,
                        ID2D1SimplifiedGeometrySink* sink);

struct LaidGlyph
{
    UINT16 index;
    FLOAT advance;
    DWRITE_GLYPH_OFFSET offset;
    UINT32 cluster; // code unit of the text
};
struct LaidRun
{
    int face; // index into the layout's faces
    float x;  // pen start from the line's left edge
    std::vector<LaidGlyph> glyphs;
};
struct LaidLine
{
    float x, top, width, widthWithSpace;
    std::vector<LaidRun> runs;
};

// Draws a laid-out text through the render target (DrawText, DrawTextLayout).
HRESULT DrawLayoutOn(IDWriteTextLayout* layout, ID2D1RenderTarget* target, ID2D1Brush* brush, float x, float y);
HRESULT CreateLayout(const WCHAR* text, UINT32 length, IDWriteTextFormat* format, FLOAT maxWidth,
                     FLOAT maxHeight, IDWriteTextLayout** out);

// ---------------------------------------------------------------- Direct3D and DXGI (dxgi.cpp)

// The pixels of a swap-chain buffer or render-target texture seen as a DXGI surface (borrowed);
// null for anything else.
cairo_surface_t* SurfaceOfDxgi(IDXGISurface* surface);
// The Direct3D device behind a DXGI device of the stand-in, or null.
void* DxgiDeviceIdentity(IDXGIDevice* device);
// A device context of the factory, without a target (target.cpp).
HRESULT CreateDeviceContext(ID2D1Factory* factory, ID2D1DeviceContext** out);

// ---------------------------------------------------------------- failure injection (factory.cpp)

bool FailD2DFactory();
bool FailDWriteFactory();

} // namespace d2d_impl
