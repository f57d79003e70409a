#pragma once
// Stand-in for Direct2D: the factory, geometries with their sinks, stroke styles, drawing-state
// blocks, and a software DC render target with brushes, bitmaps, layers and axis-aligned clips.
//
// Objects are COM-style: every interface derives from IUnknown, every Create* hands the caller
// one reference, and an object is destroyed when its last reference is released. Resources made
// by a render target keep that target's factory alive; nothing else is shared between objects.
//
// The DC render target rasterises with cairo into its own ARGB32 image surface of the bound
// rectangle's size. BeginDraw reads the bound device context's pixels in (so what was already
// there stays unless it is painted over); EndDraw copies the surface back into the device
// context (platform/gdi, see gdi_surface.h). Coordinates are device-independent pixels; at the
// default 96 dpi one DIP is one pixel. Only what this program calls is provided.
#include <windows.h>

#include "d2d1_types.h"

// Every object derives from the one COM root of the OLE stand-in.
#include <unknwn.h>

#define D2DERR_RECREATE_TARGET ((HRESULT)0x8899000CL)
#define D2DERR_WRONG_STATE ((HRESULT)0x88990001L)
#define D2DERR_UNSUPPORTED_PIXEL_FORMAT ((HRESULT)0x88982F80L)
#define D2DERR_NOT_INITIALIZED ((HRESULT)0x88990002L)

extern const IID IID_ID2D1Factory;
extern const IID IID_ID2D1RenderTarget;
extern const IID IID_ID2D1DCRenderTarget;
extern const IID IID_ID2D1GdiInteropRenderTarget;
extern const IID IID_ID2D1BitmapRenderTarget;

struct ID2D1Factory;
struct ID2D1StrokeStyle;
struct IDWriteTextFormat;
struct IDWriteTextLayout;
struct IDWriteRenderingParams;
struct IDWriteFontFace;
struct IWICBitmapSource;
struct ID2D1RenderTarget;

struct ID2D1Resource : IUnknown
{
    virtual void STDMETHODCALLTYPE GetFactory(ID2D1Factory** factory) const = 0;
};

// ---------------------------------------------------------------- geometries

struct ID2D1SimplifiedGeometrySink : IUnknown
{
    virtual void STDMETHODCALLTYPE SetFillMode(D2D1_FILL_MODE fillMode) = 0;
    virtual void STDMETHODCALLTYPE BeginFigure(D2D1_POINT_2F startPoint, D2D1_FIGURE_BEGIN figureBegin) = 0;
    virtual void STDMETHODCALLTYPE AddLines(const D2D1_POINT_2F* points, UINT32 count) = 0;
    virtual void STDMETHODCALLTYPE AddBeziers(const D2D1_BEZIER_SEGMENT* beziers, UINT32 count) = 0;
    virtual void STDMETHODCALLTYPE EndFigure(D2D1_FIGURE_END figureEnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};

struct ID2D1GeometrySink : ID2D1SimplifiedGeometrySink
{
    virtual void STDMETHODCALLTYPE AddLine(D2D1_POINT_2F point) = 0;
    virtual void STDMETHODCALLTYPE AddBezier(const D2D1_BEZIER_SEGMENT& bezier) = 0;
    // Stored as cubic Bezier pieces of at most a quarter turn each. Radii too small to reach the
    // end point grow until they do; a zero radius makes a straight line, and an end point equal
    // to the current point adds nothing.
    virtual void STDMETHODCALLTYPE AddArc(const D2D1_ARC_SEGMENT& arc) = 0;
};

struct ID2D1Geometry : ID2D1Resource
{
    // Bounds of the geometry as mapped by the transform (null: identity).
    virtual HRESULT STDMETHODCALLTYPE GetBounds(const D2D1_MATRIX_3X2_F* worldTransform,
                                                D2D1_RECT_F* bounds) const = 0;
    // The area a stroke of the width covers, as figures for a winding fill: the outline flattened
    // within the tolerance, a quadrilateral per segment and a polygon at each inner vertex (so
    // joins are round and ends flat, whatever the style; dashes are not applied).
    virtual HRESULT STDMETHODCALLTYPE Widen(FLOAT strokeWidth, ID2D1StrokeStyle* strokeStyle,
                                            const D2D1_MATRIX_3X2_F* worldTransform, FLOAT flatteningTolerance,
                                            ID2D1SimplifiedGeometrySink* sink) const = 0;
    // Whether the point, in the world the transform maps the geometry into (null: identity), lies
    // inside the geometry by its fill rule, within the tolerance.
    virtual HRESULT STDMETHODCALLTYPE FillContainsPoint(D2D1_POINT_2F point, const D2D1_MATRIX_3X2_F* worldTransform,
                                                        FLOAT flatteningTolerance, BOOL* contains) const = 0;
    // Whether the point lies on the stroke of the width and style (null: solid, flat ends).
    virtual HRESULT STDMETHODCALLTYPE StrokeContainsPoint(D2D1_POINT_2F point, FLOAT strokeWidth,
                                                          ID2D1StrokeStyle* strokeStyle,
                                                          const D2D1_MATRIX_3X2_F* worldTransform,
                                                          FLOAT flatteningTolerance, BOOL* contains) const = 0;
    // The length of every figure's outline, curves flattened within the tolerance (0.25 when 0 or
    // less), closed figures with their closing side.
    virtual HRESULT STDMETHODCALLTYPE ComputeLength(const D2D1_MATRIX_3X2_F* worldTransform, FLOAT flatteningTolerance,
                                                    FLOAT* length) const = 0;
};

struct ID2D1RectangleGeometry : ID2D1Geometry
{
    virtual void STDMETHODCALLTYPE GetRect(D2D1_RECT_F* rect) const = 0;
};

struct ID2D1EllipseGeometry : ID2D1Geometry
{
    virtual void STDMETHODCALLTYPE GetEllipse(D2D1_ELLIPSE* ellipse) const = 0;
};

struct ID2D1RoundedRectangleGeometry : ID2D1Geometry
{
    virtual void STDMETHODCALLTYPE GetRoundedRect(D2D1_ROUNDED_RECT* roundedRect) const = 0;
};

struct ID2D1PathGeometry : ID2D1Geometry
{
    // Opens the geometry for writing, once; the sink fills it when closed.
    virtual HRESULT STDMETHODCALLTYPE Open(ID2D1GeometrySink** sink) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFigureCount(UINT32* count) const = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSegmentCount(UINT32* count) const = 0;
};

struct ID2D1StrokeStyle : ID2D1Resource
{
    virtual D2D1_CAP_STYLE STDMETHODCALLTYPE GetStartCap() const = 0;
    virtual D2D1_CAP_STYLE STDMETHODCALLTYPE GetEndCap() const = 0;
    virtual D2D1_CAP_STYLE STDMETHODCALLTYPE GetDashCap() const = 0;
    virtual FLOAT STDMETHODCALLTYPE GetMiterLimit() const = 0;
    virtual D2D1_LINE_JOIN STDMETHODCALLTYPE GetLineJoin() const = 0;
    virtual FLOAT STDMETHODCALLTYPE GetDashOffset() const = 0;
    virtual D2D1_DASH_STYLE STDMETHODCALLTYPE GetDashStyle() const = 0;
    virtual UINT32 STDMETHODCALLTYPE GetDashesCount() const = 0;
    virtual void STDMETHODCALLTYPE GetDashes(FLOAT* dashes, UINT32 count) const = 0;
};

struct ID2D1DrawingStateBlock : ID2D1Resource
{
    virtual void STDMETHODCALLTYPE GetDescription(D2D1_DRAWING_STATE_DESCRIPTION* description) const = 0;
    virtual void STDMETHODCALLTYPE SetDescription(const D2D1_DRAWING_STATE_DESCRIPTION* description) = 0;
};

// ---------------------------------------------------------------- target resources

// What Direct2D 1.1 draws as a picture: a bitmap or an effect's output (d2d1_1.h).
struct ID2D1Image : ID2D1Resource
{
};

struct ID2D1Bitmap : ID2D1Image
{
    virtual D2D1_SIZE_F STDMETHODCALLTYPE GetSize() const = 0;
    virtual D2D1_SIZE_U STDMETHODCALLTYPE GetPixelSize() const = 0;
    virtual void STDMETHODCALLTYPE GetDpi(FLOAT* dpiX, FLOAT* dpiY) const = 0;
    // Copies the source rectangle (null: all of the source) of another bitmap to the point (null:
    // the origin), in pixels, clipped to both bitmaps. Alpha-only and colour pixels do not mix.
    virtual HRESULT STDMETHODCALLTYPE CopyFromBitmap(const D2D1_POINT_2U* destPoint, ID2D1Bitmap* bitmap,
                                                     const D2D1_RECT_U* srcRect) = 0;
    // Copies the target's pixels the same way (the target's pixels as last drawn).
    virtual HRESULT STDMETHODCALLTYPE CopyFromRenderTarget(const D2D1_POINT_2U* destPoint,
                                                           ID2D1RenderTarget* target,
                                                           const D2D1_RECT_U* srcRect) = 0;
    // Rows `pitch` bytes apart into the rectangle (null: all of this bitmap), in this bitmap's format.
    virtual HRESULT STDMETHODCALLTYPE CopyFromMemory(const D2D1_RECT_U* dstRect, const void* srcData,
                                                     UINT32 pitch) = 0;
};

struct ID2D1Brush : ID2D1Resource
{
    virtual void STDMETHODCALLTYPE SetOpacity(FLOAT opacity) = 0;
    virtual void STDMETHODCALLTYPE SetTransform(const D2D1_MATRIX_3X2_F* transform) = 0;
    virtual FLOAT STDMETHODCALLTYPE GetOpacity() const = 0;
    virtual void STDMETHODCALLTYPE GetTransform(D2D1_MATRIX_3X2_F* transform) const = 0;
};

struct ID2D1SolidColorBrush : ID2D1Brush
{
    virtual void STDMETHODCALLTYPE SetColor(const D2D1_COLOR_F* color) = 0;
    virtual D2D1_COLOR_F STDMETHODCALLTYPE GetColor() const = 0;
};

struct ID2D1BitmapBrush : ID2D1Brush
{
    virtual void STDMETHODCALLTYPE SetExtendModeX(D2D1_EXTEND_MODE mode) = 0;
    virtual void STDMETHODCALLTYPE SetExtendModeY(D2D1_EXTEND_MODE mode) = 0;
    virtual void STDMETHODCALLTYPE SetInterpolationMode(D2D1_BITMAP_INTERPOLATION_MODE mode) = 0;
    virtual D2D1_EXTEND_MODE STDMETHODCALLTYPE GetExtendModeX() const = 0;
    virtual D2D1_EXTEND_MODE STDMETHODCALLTYPE GetExtendModeY() const = 0;
    virtual void STDMETHODCALLTYPE GetBitmap(ID2D1Bitmap** bitmap) const = 0;
};

struct ID2D1GradientStopCollection : ID2D1Resource
{
    virtual UINT32 STDMETHODCALLTYPE GetGradientStopCount() const = 0;
    virtual D2D1_GAMMA STDMETHODCALLTYPE GetColorInterpolationGamma() const = 0;
    virtual D2D1_EXTEND_MODE STDMETHODCALLTYPE GetExtendMode() const = 0;
};

struct ID2D1LinearGradientBrush : ID2D1Brush
{
    virtual D2D1_POINT_2F STDMETHODCALLTYPE GetStartPoint() const = 0;
    virtual D2D1_POINT_2F STDMETHODCALLTYPE GetEndPoint() const = 0;
};

// Triangles a mesh takes once, through the sink Open hands out, until the sink is closed.
struct ID2D1TessellationSink : IUnknown
{
    virtual void STDMETHODCALLTYPE AddTriangles(const D2D1_TRIANGLE* triangles, UINT32 count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};

struct ID2D1Mesh : ID2D1Resource
{
    // Opens the mesh for writing, once.
    virtual HRESULT STDMETHODCALLTYPE Open(ID2D1TessellationSink** sink) = 0;
};

struct ID2D1Layer : ID2D1Resource
{
    virtual D2D1_SIZE_F STDMETHODCALLTYPE GetSize() const = 0;
};

// ---------------------------------------------------------------- render targets

struct ID2D1BitmapRenderTarget;

struct ID2D1RenderTarget : ID2D1Resource
{
    // An offscreen target of this one's factory and DPI whose pixels GetBitmap hands out. The
    // size is in DIPs (null: this target's size); the pixel size follows the size at this
    // target's DPI unless given, and the DPI is then chosen so that GetSize stays the size.
    // B8G8R8A8 pixels (a null format or DXGI_FORMAT_UNKNOWN takes this target's) or A8 ones,
    // coverage alone (no GDI device context for those); sides up to GetMaximumBitmapSize.
    virtual HRESULT STDMETHODCALLTYPE CreateCompatibleRenderTarget(const D2D1_SIZE_F* size,
                                                                   const D2D1_SIZE_U* pixelSize,
                                                                   const D2D1_PIXEL_FORMAT* format,
                                                                   D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS options,
                                                                   ID2D1BitmapRenderTarget** target) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBitmap(D2D1_SIZE_U size, const void* srcData, UINT32 pitch,
                                                   const D2D1_BITMAP_PROPERTIES* properties,
                                                   ID2D1Bitmap** bitmap) = 0;
    // A bitmap of the source's pixels, which must be 32-bit premultiplied BGRA (a format converter's).
    virtual HRESULT STDMETHODCALLTYPE CreateBitmapFromWicBitmap(IWICBitmapSource* source,
                                                                const D2D1_BITMAP_PROPERTIES* properties,
                                                                ID2D1Bitmap** bitmap) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateBitmapBrush(ID2D1Bitmap* bitmap,
                                                        const D2D1_BITMAP_BRUSH_PROPERTIES* bitmapProperties,
                                                        const D2D1_BRUSH_PROPERTIES* brushProperties,
                                                        ID2D1BitmapBrush** brush) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateSolidColorBrush(const D2D1_COLOR_F& color,
                                                            const D2D1_BRUSH_PROPERTIES* properties,
                                                            ID2D1SolidColorBrush** brush) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateGradientStopCollection(const D2D1_GRADIENT_STOP* stops, UINT32 count,
                                                                   D2D1_GAMMA gamma, D2D1_EXTEND_MODE extendMode,
                                                                   ID2D1GradientStopCollection** collection) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateLinearGradientBrush(
        const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES& gradientProperties,
        const D2D1_BRUSH_PROPERTIES* brushProperties, ID2D1GradientStopCollection* stops,
        ID2D1LinearGradientBrush** brush) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateLayer(const D2D1_SIZE_F* size, ID2D1Layer** layer) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateMesh(ID2D1Mesh** mesh) = 0;

    virtual void STDMETHODCALLTYPE DrawLine(D2D1_POINT_2F p0, D2D1_POINT_2F p1, ID2D1Brush* brush,
                                            FLOAT strokeWidth = 1.0f, ID2D1StrokeStyle* style = nullptr) = 0;
    virtual void STDMETHODCALLTYPE DrawRectangle(const D2D1_RECT_F& rect, ID2D1Brush* brush,
                                                 FLOAT strokeWidth = 1.0f, ID2D1StrokeStyle* style = nullptr) = 0;
    virtual void STDMETHODCALLTYPE FillRectangle(const D2D1_RECT_F& rect, ID2D1Brush* brush) = 0;
    virtual void STDMETHODCALLTYPE DrawEllipse(const D2D1_ELLIPSE& ellipse, ID2D1Brush* brush,
                                               FLOAT strokeWidth = 1.0f, ID2D1StrokeStyle* style = nullptr) = 0;
    virtual void STDMETHODCALLTYPE FillEllipse(const D2D1_ELLIPSE& ellipse, ID2D1Brush* brush) = 0;
    virtual void STDMETHODCALLTYPE DrawGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush,
                                                FLOAT strokeWidth = 1.0f, ID2D1StrokeStyle* style = nullptr) = 0;
    // The opacity brush is not supported (E_NOTIMPL is recorded for EndDraw when one is given).
    virtual void STDMETHODCALLTYPE FillGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush,
                                                ID2D1Brush* opacityBrush = nullptr) = 0;
    virtual void STDMETHODCALLTYPE DrawBitmap(ID2D1Bitmap* bitmap, const D2D1_RECT_F* destination = nullptr,
                                              FLOAT opacity = 1.0f,
                                              D2D1_BITMAP_INTERPOLATION_MODE mode =
                                                  D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
                                              const D2D1_RECT_F* source = nullptr) = 0;
    // Fills the mesh's triangles with the brush. Only in aliased mode.
    virtual void STDMETHODCALLTYPE FillMesh(ID2D1Mesh* mesh, ID2D1Brush* brush) = 0;
    // Paints the brush through the mask's alpha, the source rectangle of the mask (null: all of
    // it, in DIPs) stretched over the destination (null: the mask's size). Only in aliased mode.
    virtual void STDMETHODCALLTYPE FillOpacityMask(ID2D1Bitmap* mask, ID2D1Brush* brush,
                                                   D2D1_OPACITY_MASK_CONTENT content,
                                                   const D2D1_RECT_F* destination = nullptr,
                                                   const D2D1_RECT_F* source = nullptr) = 0;
    virtual void STDMETHODCALLTYPE DrawText(const WCHAR* text, UINT32 length, IDWriteTextFormat* format,
                                            const D2D1_RECT_F& layoutRect, ID2D1Brush* brush,
                                            D2D1_DRAW_TEXT_OPTIONS options = D2D1_DRAW_TEXT_OPTIONS_NONE,
                                            DWRITE_MEASURING_MODE mode = DWRITE_MEASURING_MODE_NATURAL) = 0;
    virtual void STDMETHODCALLTYPE DrawTextLayout(D2D1_POINT_2F origin, IDWriteTextLayout* layout,
                                                  ID2D1Brush* brush,
                                                  D2D1_DRAW_TEXT_OPTIONS options = D2D1_DRAW_TEXT_OPTIONS_NONE) = 0;
    virtual void STDMETHODCALLTYPE DrawGlyphRun(D2D1_POINT_2F baselineOrigin, const DWRITE_GLYPH_RUN* glyphRun,
                                                ID2D1Brush* brush,
                                                DWRITE_MEASURING_MODE mode = DWRITE_MEASURING_MODE_NATURAL) = 0;

    virtual void STDMETHODCALLTYPE SetTransform(const D2D1_MATRIX_3X2_F* transform) = 0;
    virtual void STDMETHODCALLTYPE GetTransform(D2D1_MATRIX_3X2_F* transform) const = 0;
    virtual void STDMETHODCALLTYPE SetAntialiasMode(D2D1_ANTIALIAS_MODE mode) = 0;
    virtual D2D1_ANTIALIAS_MODE STDMETHODCALLTYPE GetAntialiasMode() const = 0;
    virtual void STDMETHODCALLTYPE SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE mode) = 0;
    virtual D2D1_TEXT_ANTIALIAS_MODE STDMETHODCALLTYPE GetTextAntialiasMode() const = 0;
    virtual void STDMETHODCALLTYPE SetTags(D2D1_TAG tag1, D2D1_TAG tag2) = 0;
    virtual void STDMETHODCALLTYPE GetTags(D2D1_TAG* tag1, D2D1_TAG* tag2) const = 0;

    virtual void STDMETHODCALLTYPE PushLayer(const D2D1_LAYER_PARAMETERS& parameters, ID2D1Layer* layer) = 0;
    virtual void STDMETHODCALLTYPE PopLayer() = 0;
    virtual void STDMETHODCALLTYPE PushAxisAlignedClip(const D2D1_RECT_F& clip, D2D1_ANTIALIAS_MODE mode) = 0;
    virtual void STDMETHODCALLTYPE PopAxisAlignedClip() = 0;
    virtual void STDMETHODCALLTYPE SaveDrawingState(ID2D1DrawingStateBlock* block) const = 0;
    virtual void STDMETHODCALLTYPE RestoreDrawingState(ID2D1DrawingStateBlock* block) = 0;

    virtual void STDMETHODCALLTYPE Clear(const D2D1_COLOR_F* color = nullptr) = 0;
    virtual void STDMETHODCALLTYPE BeginDraw() = 0;
    // The first failure of the drawing phase (a draw call outside BeginDraw, unbalanced pops...), or S_OK.
    virtual HRESULT STDMETHODCALLTYPE EndDraw(D2D1_TAG* tag1 = nullptr, D2D1_TAG* tag2 = nullptr) = 0;
    virtual D2D1_PIXEL_FORMAT STDMETHODCALLTYPE GetPixelFormat() const = 0;
    virtual void STDMETHODCALLTYPE SetDpi(FLOAT dpiX, FLOAT dpiY) = 0;
    virtual void STDMETHODCALLTYPE GetDpi(FLOAT* dpiX, FLOAT* dpiY) const = 0;
    virtual D2D1_SIZE_F STDMETHODCALLTYPE GetSize() const = 0;
    virtual D2D1_SIZE_U STDMETHODCALLTYPE GetPixelSize() const = 0;
    // The first failure of the drawing phase so far, or S_OK; the phase goes on.
    virtual HRESULT STDMETHODCALLTYPE Flush(D2D1_TAG* tag1 = nullptr, D2D1_TAG* tag2 = nullptr) = 0;
    // Whether a target of these properties could stand where this one does: software or default
    // type, B8G8R8A8 or unknown pixels, and DPI 0 or this target's own.
    virtual BOOL STDMETHODCALLTYPE IsSupported(const D2D1_RENDER_TARGET_PROPERTIES* properties) const = 0;
    // The longest side a bitmap or offscreen target may have: 16384.
    virtual UINT32 STDMETHODCALLTYPE GetMaximumBitmapSize() const = 0;
};

struct ID2D1DCRenderTarget : ID2D1RenderTarget
{
    // Binds the target to a rectangle (logical coordinates) of the device context; the surface
    // takes the rectangle's size in device pixels.
    virtual HRESULT STDMETHODCALLTYPE BindDC(HDC hdc, const RECT* subRect) = 0;
};

// The stand-in's one target class answers for both kinds, so the offscreen target derives from
// the DC target here; BindDC fails on it, and GetBitmap on a DC target.
struct ID2D1BitmapRenderTarget : ID2D1DCRenderTarget
{
    // The target's pixels as a bitmap sharing them (one reference for the caller).
    virtual HRESULT STDMETHODCALLTYPE GetBitmap(ID2D1Bitmap** bitmap) = 0;
};

// The target's pixels as a GDI device context, between BeginDraw and EndDraw.
struct ID2D1GdiInteropRenderTarget : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetDC(D2D1_DC_INITIALIZE_MODE mode, HDC* hdc) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(const RECT* update) = 0;
};

// ---------------------------------------------------------------- factory

struct ID2D1Factory : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE ReloadSystemMetrics() = 0;
    virtual void STDMETHODCALLTYPE GetDesktopDpi(FLOAT* dpiX, FLOAT* dpiY) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateRectangleGeometry(const D2D1_RECT_F& rect,
                                                              ID2D1RectangleGeometry** geometry) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateEllipseGeometry(const D2D1_ELLIPSE& ellipse,
                                                            ID2D1EllipseGeometry** geometry) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePathGeometry(ID2D1PathGeometry** geometry) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateRoundedRectangleGeometry(const D2D1_ROUNDED_RECT& roundedRect,
                                                                     ID2D1RoundedRectangleGeometry** geometry) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateStrokeStyle(const D2D1_STROKE_STYLE_PROPERTIES& properties,
                                                        const FLOAT* dashes, UINT32 dashesCount,
                                                        ID2D1StrokeStyle** style) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDrawingStateBlock(const D2D1_DRAWING_STATE_DESCRIPTION* description,
                                                              IDWriteRenderingParams* textRenderingParams,
                                                              ID2D1DrawingStateBlock** block) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDCRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES* properties,
                                                           ID2D1DCRenderTarget** target) = 0;
};

// ---------------------------------------------------------------- entry points

HRESULT WINAPI D2D1CreateFactory(D2D1_FACTORY_TYPE type, REFIID riid, const D2D1_FACTORY_OPTIONS* options,
                                 void** factory);
BOOL WINAPI D2D1IsMatrixInvertible(const D2D1_MATRIX_3X2_F* matrix);
BOOL WINAPI D2D1InvertMatrix(D2D1_MATRIX_3X2_F* matrix);
