/*
 * Lets drawing code work against one abstract renderer, while pens, brushes, fonts, images and
 * geometries are built per back end from device-independent sources. A renderer's Create methods
 * turn a source into a resource, and its drawing methods take such resources back as arguments.
 * Both sides report a device type, and IsCompatible compares the two before a resource is reused.
 * After a source has changed, Update rebuilds the native object, and brushes find the right
 * builder through CreateByKind. EG_RENDERER_OVERRIDES repeats the overriding declarations for use
 * inside a back end's class.
 */
#pragma once
// The one renderer interface every back end (GDI+, Direct2D, PDF) implements, and the five
// resource kinds a renderer makes from the device-independent sources.
#include <windows.h>
#include <gdiplus.h>

// Declared without a body because the cache type is only named and passed by pointer here; code
// that looks into the cache needs the full template.
template <class KEY, class VALUE> class zMiniMap;

namespace eg_gi
{
// These types are handled by pointer alone in this header, so their definitions are not pulled in.
// Code that calls their members, as CreateByKind does, includes the defining headers itself.
class eg_pen;
class eg_brush;
class eg_win_font;
class eg_image;
class eg_path;
class egImgSrc;

// Names the back end behind a renderer or a resource. Resources are matched to renderers by this
// value alone, so back ends whose native objects cannot be exchanged need different values.
enum egDeviceType : int
{
    egDeviceNone = 0,
    egDeviceGdiplus = 1,
    egDeviceD2D = 2,
    egDevicePdf = 3
};

// Pictures drawn into a PDF document, keyed by the GDI+ image they were drawn from.
typedef zMiniMap<const Gdiplus::Image*, egImgSrc> egImageCache;

class IEsPen;
class IEsBrush;
class IEsFont;
class IEsImage;
class IEsGeometry;

class IEsBase
{
public:
    // Virtual, so deleting a renderer or resource through a base pointer reaches the back end's
    // destructor, where native objects can be released.
    virtual ~IEsBase() = default;
    virtual egDeviceType GetDeviceType() = 0;
};

// Four members have bodies that a back end may inherit: the pattern form of FillPath, BeginDraw,
// EndDraw and GetImageCache. The rest are pure, so a back end cannot be instantiated until it
// implements them.
class IEsRenderer : public IEsBase
{
public:
    // realise in egresource.cpp calls the Create methods when a source has no instance this
    // renderer can use, and stores the result on the source. Later edits to the source arrive
    // through the resource's Update.
    virtual IEsPen* CreatePen(eg_pen* source) = 0;
    virtual IEsBrush* CreateBrush(eg_brush* source) = 0;
    // windows.h defines CreateFont as a macro, so the compiled name is CreateFontW in a Unicode
    // build and CreateFontA otherwise. Code that declares or calls this method must see windows.h
    // first and agree on UNICODE, or the names will not match.
    virtual IEsFont* CreateFont(eg_win_font* source) = 0;
    // egImage::GetInstance drops the old instance and comes here on each request, so the cost of
    // converting a picture is paid each time, not once per picture.
    virtual IEsImage* CreateImage(eg_image* source) = 0;
    virtual IEsGeometry* CreateGeometry(eg_path* source) = 0;

    virtual int BindToDC(HDC hdc, float sx, float sy) = 0;
    virtual void UnbindDC(HDC hdc) = 0;

    // There is no float overload: float arguments are converted to int and lose their fraction, so
    // an x of 9.7 is tested as 9.
    virtual int IsVisible(int x, int y, int width, int height) = 0;
    virtual int IsVisible(const Gdiplus::Rect& rect) = 0;
    virtual BOOL IsVisibleClipEmpty() = 0;
    // The pointer type picks the overload, so a bare nullptr is ambiguous between this and the
    // integer form.
    virtual int GetVisibleClipBounds(Gdiplus::RectF* rect) = 0;
    virtual int GetVisibleClipBounds(Gdiplus::Rect* rect) = 0;

    virtual int SetPageUnit(Gdiplus::Unit unit) = 0;
    virtual int SetTextRenderingHint(Gdiplus::TextRenderingHint hint) = 0;
    virtual int SetInterpolationMode(Gdiplus::InterpolationMode mode) = 0;
    virtual int SetSmoothingMode(Gdiplus::SmoothingMode mode) = 0;
    virtual int SetRenderingOrigin(int x, int y) = 0;
    // Of the five settings in this group only the smoothing mode can be read back. Whoever changes
    // one of the others for a while must already know the value to put back.
    virtual Gdiplus::SmoothingMode GetSmoothingMode() = 0;

    virtual int Clear(const Gdiplus::Color& color) = 0;

    // Coordinates must be all int or all float: DrawLine(pen, 0, 0, 10.5f, 10) fits neither scalar
    // form better than the other and does not compile.
    virtual int DrawLine(IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2) = 0;
    virtual int DrawLine(IEsPen* pen, int x1, int y1, int x2, int y2) = 0;
    virtual int DrawLine(IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2) = 0;
    virtual int DrawLine(IEsPen* pen, float x1, float y1, float x2, float y2) = 0;
    virtual int DrawLines(IEsPen* pen, const Gdiplus::Point* points, int count) = 0;
    virtual int DrawLines(IEsPen* pen, const Gdiplus::PointF* points, int count) = 0;
    virtual int DrawBezier(IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2,
                           const Gdiplus::Point& pt3, const Gdiplus::Point& pt4) = 0;
    virtual int DrawBezier(IEsPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual int DrawBezier(IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2,
                           const Gdiplus::PointF& pt3, const Gdiplus::PointF& pt4) = 0;
    virtual int DrawBezier(IEsPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4) = 0;
    // In the GDI+ layout neighbouring curves share an end point, so count is 3n + 1: 7 points
    // describe two curves.
    virtual int DrawBeziers(IEsPen* pen, const Gdiplus::Point* points, int count) = 0;
    virtual int DrawBeziers(IEsPen* pen, const Gdiplus::PointF* points, int count) = 0;
    virtual int DrawPolygon(IEsPen* pen, const Gdiplus::Point* points, int count) = 0;
    virtual int DrawPolygon(IEsPen* pen, const Gdiplus::PointF* points, int count) = 0;
    // Takes the realised geometry, not the source path. The caller gets it from
    // egPath::GetInstance for this renderer, which also carries pending edits across before the
    // drawing starts.
    virtual int DrawPath(IEsPen* pen, IEsGeometry* geometry) = 0;
    // Gdiplus::Rect does not convert to RectF by itself, so callers holding integer rectangles
    // convert them first.
    virtual int DrawRectangle(IEsPen* pen, Gdiplus::RectF rect) = 0;
    virtual int DrawEllipse(IEsPen* pen, Gdiplus::RectF rect) = 0;
    // The source part and dest have separate sizes, and their ratio is the scale: a part 100 wide
    // drawn into a dest 50 wide comes out at half size.
    virtual int DrawImage(IEsImage* image, const Gdiplus::RectF& dest, float srcX, float srcY, float srcWidth,
                          float srcHeight, BYTE alpha) = 0;
    virtual int DrawImage(IEsImage* image, float x, float y, float width, float height) = 0;

    // Unlike the GDI+ call, no combine mode is passed, so the caller cannot ask for the new clip
    // to be intersected with or added to the old one.
    virtual int SetClip(IEsGeometry* geometry) = 0;
    virtual int SetClip(const Gdiplus::Rect& rect) = 0;
    virtual int SetClip(const Gdiplus::RectF& rect) = 0;
    virtual int ExcutePath(IEsGeometry* geometry) = 0;

    virtual int MeasureString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                              Gdiplus::RectF* box) = 0;
    virtual int MeasureDriverString(const WORD* text, int length, IEsFont* font, Gdiplus::RectF* box) = 0;
    virtual int DrawDriverString(const WORD* text, int length, IEsFont* font, IEsBrush* brush,
                                 const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix) = 0;
    // The PointF forms anchor the text at a point, while the RectF form lays it out inside a
    // rectangle. The form without a format leaves the formatting to the back end.
    virtual int DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                           const Gdiplus::StringFormat* format, IEsBrush* brush) = 0;
    virtual int DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                           IEsBrush* brush) = 0;
    virtual int DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::RectF& layout,
                           const Gdiplus::StringFormat* format, IEsBrush* brush) = 0;

    // The fill mode matters where the outline crosses itself: the middle of a five-pointed star
    // drawn in one stroke stays empty with the alternate mode and is filled with the winding mode.
    virtual int FillPolygon(IEsBrush* brush, const Gdiplus::PointF* points, int count,
                            Gdiplus::FillMode fillMode) = 0;
    virtual int FillPolygon(IEsBrush* brush, const Gdiplus::Point* points, int count,
                            Gdiplus::FillMode fillMode) = 0;
    virtual int FillEllipse(IEsBrush* brush, Gdiplus::RectF rect) = 0;
    virtual int FillRectangle(IEsBrush* brush, Gdiplus::RectF rect) = 0;
    virtual int FillAndDrawPath(IEsPen* pen, IEsBrush* brush, IEsGeometry* geometry) = 0;
    // Pattern fill for PDF pages; the screen back ends draw nothing and succeed.
    virtual int FillPath(IEsBrush* brush, int pattern, DWORD fore, DWORD back, int parameter,
                         IEsGeometry* geometry);
    // EG_RENDERER_OVERRIDES declares only this form, and in C++ that hides the inherited pattern
    // form in the back end's class. The pattern form has to be called through an IEsRenderer
    // pointer or reference.
    virtual int FillPath(IEsBrush* brush, IEsGeometry* geometry) = 0;

    virtual int GetTransform(Gdiplus::Matrix* matrix) = 0;
    virtual int SetTransform(const Gdiplus::Matrix* matrix) = 0;
    // Prepend applies the new operation before the existing transform, append after it. With a
    // translation by 10 in place, scaling by 2 takes x = 1 to 12 when prepended (1, 2, 12) and to
    // 22 when appended (1, 11, 22).
    virtual int MultiplyTransform(const Gdiplus::Matrix* matrix, Gdiplus::MatrixOrder order) = 0;
    virtual int RotateTransform(float angle, Gdiplus::MatrixOrder order) = 0;
    virtual int ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order) = 0;
    // Overwrites the points in place. The destination space comes before the source space, and
    // both have the same type, so swapped arguments compile and convert in the opposite direction.
    virtual int TransformPoints(Gdiplus::CoordinateSpace destSpace, Gdiplus::CoordinateSpace srcSpace,
                                Gdiplus::Point* points, int count) = 0;
    virtual int TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order) = 0;
    virtual int ResetTransform() = 0;
    // The returned value identifies the saved state and must be handed to Restore. Nested pairs
    // are undone from the innermost outwards.
    virtual UINT Save() = 0;
    virtual int Restore(UINT state) = 0;

    // On GDI+ the graphics object is busy from GetHDC until ReleaseHDC and refuses other calls, so
    // the DC has to be given back before drawing through the renderer resumes.
    virtual HDC GetHDC() = 0;
    virtual int ReleaseHDC(HDC hdc) = 0;
    // The untyped pointer says nothing about the object behind it; check GetDeviceType before
    // casting.
    virtual void* GetNativeObject() = 0;
    // Empty by default, for back ends that need no bracket around a frame. Direct2D does need one,
    // so code that does not know its back end should call both, in pairs.
    virtual void BeginDraw();
    virtual void EndDraw();
    // Null unless a back end overrides it, so callers test the result before looking up a picture.
    virtual egImageCache* GetImageCache();
    virtual BOOL IsNull() = 0;
};

// Declares in a back end every drawing override of IEsRenderer (all but the device type, whose
// body names the back end, and the PDF pattern fill, which the screen back ends inherit).
#define EG_RENDERER_OVERRIDES                                                                                \
    eg_gi::IEsPen* CreatePen(eg_gi::eg_pen* source) override;                                                \
    eg_gi::IEsBrush* CreateBrush(eg_gi::eg_brush* source) override;                                          \
    eg_gi::IEsFont* CreateFont(eg_gi::eg_win_font* source) override;                                         \
    eg_gi::IEsImage* CreateImage(eg_gi::eg_image* source) override;                                          \
    eg_gi::IEsGeometry* CreateGeometry(eg_gi::eg_path* source) override;                                     \
    int BindToDC(HDC hdc, float sx, float sy) override;                                                      \
    void UnbindDC(HDC hdc) override;                                                                         \
    int IsVisible(int x, int y, int width, int height) override;                                             \
    int IsVisible(const Gdiplus::Rect& rect) override;                                                       \
    BOOL IsVisibleClipEmpty() override;                                                                      \
    int GetVisibleClipBounds(Gdiplus::RectF* rect) override;                                                 \
    int GetVisibleClipBounds(Gdiplus::Rect* rect) override;                                                  \
    int SetPageUnit(Gdiplus::Unit unit) override;                                                            \
    int SetTextRenderingHint(Gdiplus::TextRenderingHint hint) override;                                      \
    int SetInterpolationMode(Gdiplus::InterpolationMode mode) override;                                      \
    int SetSmoothingMode(Gdiplus::SmoothingMode mode) override;                                              \
    int SetRenderingOrigin(int x, int y) override;                                                           \
    Gdiplus::SmoothingMode GetSmoothingMode() override;                                                      \
    int Clear(const Gdiplus::Color& color) override;                                                         \
    int DrawLine(eg_gi::IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2) override;         \
    int DrawLine(eg_gi::IEsPen* pen, int x1, int y1, int x2, int y2) override;                               \
    int DrawLine(eg_gi::IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2) override;       \
    int DrawLine(eg_gi::IEsPen* pen, float x1, float y1, float x2, float y2) override;                       \
    int DrawLines(eg_gi::IEsPen* pen, const Gdiplus::Point* points, int count) override;                     \
    int DrawLines(eg_gi::IEsPen* pen, const Gdiplus::PointF* points, int count) override;                    \
    int DrawBezier(eg_gi::IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2,                 \
                   const Gdiplus::Point& pt3, const Gdiplus::Point& pt4) override;                           \
    int DrawBezier(eg_gi::IEsPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)       \
        override;                                                                                            \
    int DrawBezier(eg_gi::IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2,               \
                   const Gdiplus::PointF& pt3, const Gdiplus::PointF& pt4) override;                         \
    int DrawBezier(eg_gi::IEsPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, \
                   float y4) override;                                                                       \
    int DrawBeziers(eg_gi::IEsPen* pen, const Gdiplus::Point* points, int count) override;                   \
    int DrawBeziers(eg_gi::IEsPen* pen, const Gdiplus::PointF* points, int count) override;                  \
    int DrawPolygon(eg_gi::IEsPen* pen, const Gdiplus::Point* points, int count) override;                   \
    int DrawPolygon(eg_gi::IEsPen* pen, const Gdiplus::PointF* points, int count) override;                  \
    int DrawPath(eg_gi::IEsPen* pen, eg_gi::IEsGeometry* geometry) override;                                 \
    int DrawRectangle(eg_gi::IEsPen* pen, Gdiplus::RectF rect) override;                                     \
    int DrawEllipse(eg_gi::IEsPen* pen, Gdiplus::RectF rect) override;                                       \
    int DrawImage(eg_gi::IEsImage* image, const Gdiplus::RectF& dest, float srcX, float srcY,                \
                  float srcWidth, float srcHeight, BYTE alpha) override;                                     \
    int DrawImage(eg_gi::IEsImage* image, float x, float y, float width, float height) override;             \
    int SetClip(eg_gi::IEsGeometry* geometry) override;                                                      \
    int SetClip(const Gdiplus::Rect& rect) override;                                                         \
    int SetClip(const Gdiplus::RectF& rect) override;                                                        \
    int ExcutePath(eg_gi::IEsGeometry* geometry) override;                                                   \
    int MeasureString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::PointF& origin,    \
                      Gdiplus::RectF* box) override;                                                         \
    int MeasureDriverString(const WORD* text, int length, eg_gi::IEsFont* font, Gdiplus::RectF* box)         \
        override;                                                                                            \
    int DrawDriverString(const WORD* text, int length, eg_gi::IEsFont* font, eg_gi::IEsBrush* brush,         \
                         const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix) override;          \
    int DrawString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::PointF& origin,       \
                   const Gdiplus::StringFormat* format, eg_gi::IEsBrush* brush) override;                    \
    int DrawString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::PointF& origin,       \
                   eg_gi::IEsBrush* brush) override;                                                         \
    int DrawString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::RectF& layout,        \
                   const Gdiplus::StringFormat* format, eg_gi::IEsBrush* brush) override;                    \
    int FillPolygon(eg_gi::IEsBrush* brush, const Gdiplus::PointF* points, int count,                        \
                    Gdiplus::FillMode fillMode) override;                                                    \
    int FillPolygon(eg_gi::IEsBrush* brush, const Gdiplus::Point* points, int count,                         \
                    Gdiplus::FillMode fillMode) override;                                                    \
    int FillEllipse(eg_gi::IEsBrush* brush, Gdiplus::RectF rect) override;                                   \
    int FillRectangle(eg_gi::IEsBrush* brush, Gdiplus::RectF rect) override;                                 \
    int FillAndDrawPath(eg_gi::IEsPen* pen, eg_gi::IEsBrush* brush, eg_gi::IEsGeometry* geometry) override;  \
    int FillPath(eg_gi::IEsBrush* brush, eg_gi::IEsGeometry* geometry) override;                             \
    int GetTransform(Gdiplus::Matrix* matrix) override;                                                      \
    int SetTransform(const Gdiplus::Matrix* matrix) override;                                                \
    int MultiplyTransform(const Gdiplus::Matrix* matrix, Gdiplus::MatrixOrder order) override;               \
    int RotateTransform(float angle, Gdiplus::MatrixOrder order) override;                                   \
    int ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order) override;                             \
    int TransformPoints(Gdiplus::CoordinateSpace destSpace, Gdiplus::CoordinateSpace srcSpace,               \
                        Gdiplus::Point* points, int count) override;                                         \
    int TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order) override;                         \
    int ResetTransform() override;                                                                           \
    UINT Save() override;                                                                                    \
    int Restore(UINT state) override;                                                                        \
    HDC GetHDC() override;                                                                                   \
    int ReleaseHDC(HDC hdc) override;                                                                        \
    void* GetNativeObject() override;                                                                        \
    void BeginDraw() override;                                                                               \
    void EndDraw() override;                                                                                 \
    eg_gi::egImageCache* GetImageCache() override;                                                           \
    BOOL IsNull() override

class IEsResource : public IEsBase
{
public:
    // Same device type as the renderer: the resource can be drawn with it.
    virtual BOOL IsCompatible(IEsRenderer* renderer);
    // Rebuilds the native object after the source changed.
    virtual void Update(IEsRenderer* renderer) = 0;
};

// A resource of one source kind, which it is built from and rebuilt from on Update.
template <class Source> class IEsSourced : public IEsResource
{
public:
    // Keeps the pointer without copying the source, and nothing here deletes it. The source in
    // turn stores this resource as its instance, so the source has to outlive the resource for
    // Update to have something to read.
    explicit IEsSourced(Source* source) : m_pSource(source) {}
    Source* GetSource() const { return m_pSource; }

protected:
    Source* m_pSource;
};

// Adds nothing to the template but a distinct type, which keeps a pen from being passed where a
// brush or font is expected.
class IEsPen : public IEsSourced<eg_pen>
{
public:
    using IEsSourced::IEsSourced;
};

// CreateByKind reaches the builders through virtual calls. During construction such calls stop at
// the class whose constructor is running, so a back end can build from its own constructor but not
// rely on overrides in a class derived from it.
class IEsBrush : public IEsSourced<eg_brush>
{
public:
    using IEsSourced::IEsSourced;

    // CreateByKind runs at most one of these five per call and passes its renderer argument on
    // unchanged.
    virtual void CreateSolid(IEsRenderer* renderer) = 0;
    virtual void CreateHatch(IEsRenderer* renderer) = 0;
    virtual void CreateTexture(IEsRenderer* renderer) = 0;
    virtual void CreateLinearGradient(IEsRenderer* renderer) = 0;
    virtual void CreateGradient(IEsRenderer* renderer) = 0;

    // Builds the native brush for the source's kind; kinds outside 0 to 4 build nothing.
    void CreateByKind(IEsRenderer* renderer);
};

class IEsFont : public IEsSourced<eg_win_font>
{
public:
    using IEsSourced::IEsSourced;
};

class IEsImage : public IEsSourced<eg_image>
{
public:
    using IEsSourced::IEsSourced;
};

// One geometry serves stroking, filling and clipping alike; SetClip takes it as well as the
// path-drawing calls.
class IEsGeometry : public IEsSourced<eg_path>
{
public:
    using IEsSourced::IEsSourced;
};
} // namespace eg_gi
