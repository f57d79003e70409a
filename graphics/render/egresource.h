#pragma once
// The drawing facade's resources: paths, brushes, pens, fonts and images. Each owns one
// device-independent source alone; its setters change the source and raise the source's change
// bits, and GetInstance realises the source on a facade's renderer (made afresh when missing or
// of another device type, updated when changed) and registers the resource with that facade,
// which releases the instance when it dies. A resource destroyed first unregisters itself.
// Resources are not copyable: Clone makes an independent copy with a new source.
#include "base/znocopy.h"
#include "graphics/render/egrender.h"

#include <gdiplus.h>

class zRect;

namespace eg_gi
{
class eg_path;
class eg_brush;
class eg_solide_brush;
class eg_hatch_brush;
class eg_texture_brush;
class eg_linear_brush;
class eg_gradient_brush;
class eg_pen;
class eg_win_font;
class eg_image;
struct ES_GRADIENT_STOP;
enum egGradientMode : int;
} // namespace eg_gi

namespace eg_graphics
{
class egGraphics;

class egBaseObject
{
public:
    egBaseObject() = default;
    virtual ~egBaseObject() = default;
    Z_NO_COPY(egBaseObject);
};

// A resource as the facade keeps it: a node of the facade's registration list.
class egSource : public egBaseObject
{
public:
    egSource() = default;
    // Unregisters from the facade it is registered with.
    ~egSource() override;

    // Drops the back-end instance the source holds; the facade calls it when it dies.
    virtual void Release() {}
    // The facade this resource is registered with (null when none).
    egGraphics* GetGraphics() const { return m_pGraphics; }

private:
    friend class egGraphics;
    egGraphics* m_pGraphics = nullptr;
    egSource* m_pNextSource = nullptr;
    egSource* m_pPrevSource = nullptr;
};

// ---------------------------------------------------------------------------------------------

class egPath : public egSource
{
public:
    egPath();
    egPath(const Gdiplus::Point* points, int count);
    egPath(const Gdiplus::PointF* points, int count);
    egPath(const Gdiplus::Point* points, const BYTE* types, int count);
    egPath(const Gdiplus::PointF* points, const BYTE* types, int count);
    // A deep copy of the other source's figures.
    explicit egPath(const eg_gi::eg_path* source);
    ~egPath() override;

    void Release() override;
    eg_gi::IEsGeometry* GetInstance(egGraphics* graphics);
    // A new path over a copy of the figures (the flags word is not copied); the caller owns it.
    egPath* Clone() const;
    // The path itself, marked changed because the caller may edit it.
    Gdiplus::GraphicsPath* GetNativePath();
    eg_gi::eg_path* GetSource() const { return m_pSource; }

    // The caller's own flags: SetFlags adds bits. The facade never reads them.
    void SetFlags(WORD flags) { m_flags = (WORD)(m_flags | flags); }
    WORD GetFlags() const { return m_flags; }

    int Reset();
    int SetFillMode(Gdiplus::FillMode mode);
    Gdiplus::FillMode GetFillMode() const;
    int GetPointCount() const;
    int GetPathPoints(Gdiplus::PointF* points, int count) const;
    int GetPathPoints(Gdiplus::Point* points, int count) const;
    int GetPathTypes(BYTE* types, int count) const;

    int StartFigure();
    int CloseFigure();
    int CloseAllFigures();

    int AddLine(const Gdiplus::Point& a, const Gdiplus::Point& b);
    int AddLine(const Gdiplus::PointF& a, const Gdiplus::PointF& b);
    int AddLine(int x1, int y1, int x2, int y2);
    int AddLine(float x1, float y1, float x2, float y2);
    int AddLines(const Gdiplus::Point* points, int count);
    int AddLines(const Gdiplus::PointF* points, int count);
    int AddArc(const Gdiplus::Rect& rect, float start, float sweep);
    int AddArc(const Gdiplus::RectF& rect, float start, float sweep);
    int AddArc(int x, int y, int width, int height, float start, float sweep);
    int AddArc(float x, float y, float width, float height, float start, float sweep);
    int AddBezier(const Gdiplus::Point& p1, const Gdiplus::Point& p2, const Gdiplus::Point& p3,
                  const Gdiplus::Point& p4);
    int AddBezier(const Gdiplus::PointF& p1, const Gdiplus::PointF& p2, const Gdiplus::PointF& p3,
                  const Gdiplus::PointF& p4);
    int AddBezier(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    int AddBeziers(const Gdiplus::Point* points, int count);
    int AddBeziers(const Gdiplus::PointF* points, int count);
    int AddRectangle(const Gdiplus::Rect& rect);
    int AddRectangle(const Gdiplus::RectF& rect);
    int AddRectangles(const Gdiplus::Rect* rects, int count);
    int AddRectangles(const Gdiplus::RectF* rects, int count);
    int AddEllipse(const Gdiplus::Rect& rect);
    int AddEllipse(const Gdiplus::RectF& rect);
    int AddEllipse(int x, int y, int width, int height);
    int AddEllipse(float x, float y, float width, float height);
    int AddPie(const Gdiplus::Rect& rect, float start, float sweep);
    int AddPie(const Gdiplus::RectF& rect, float start, float sweep);
    int AddPie(int x, int y, int width, int height, float start, float sweep);
    int AddPie(float x, float y, float width, float height, float start, float sweep);
    int AddPolygon(const Gdiplus::Point* points, int count);
    int AddPolygon(const Gdiplus::PointF* points, int count);
    int AddPath(const egPath* other, BOOL connect);
    int AddString(const WCHAR* text, int length, const Gdiplus::FontFamily* family, int style, float emSize,
                  const Gdiplus::PointF& origin, const Gdiplus::StringFormat* format);
    int AddString(const WCHAR* text, int length, const Gdiplus::FontFamily* family, int style, float emSize,
                  const Gdiplus::Point& origin, const Gdiplus::StringFormat* format);
    int AddString(const WCHAR* text, int length, const Gdiplus::FontFamily* family, int style, float emSize,
                  const Gdiplus::RectF& layout, const Gdiplus::StringFormat* format);
    int AddString(const WCHAR* text, int length, const Gdiplus::FontFamily* family, int style, float emSize,
                  const Gdiplus::Rect& layout, const Gdiplus::StringFormat* format);
    // A closed rounded rectangle; the radius is made positive and at most half the shorter side.
    int AddRoundRect(const Gdiplus::Rect& rect, int radius);
    // Figures rebuilt from GDI+ point types (0 start, 1 line, 3 Bezier, 0x80 close). The integer
    // form masks the type and honours the close bit; the float form compares whole bytes and
    // stops at the first other one. 1 when every type was read.
    int AddPathLines(const Gdiplus::Point* points, const BYTE* types, int count);
    int AddPathLines(const Gdiplus::PointF* points, const BYTE* types, int count);

    int Transform(const Gdiplus::Matrix* matrix);
    int Widen(const Gdiplus::Pen* pen, const Gdiplus::Matrix* matrix, float flatness);
    int GetBounds(Gdiplus::RectF* bounds, const Gdiplus::Matrix* matrix, const Gdiplus::Pen* pen) const;
    int GetBounds(Gdiplus::Rect* bounds, const Gdiplus::Matrix* matrix, const Gdiplus::Pen* pen) const;

private:
    // The status of an operation that changed the figures, which marks the source changed.
    int Changed(Gdiplus::Status status);

    eg_gi::eg_path* m_pSource;
    WORD m_flags = 0;
};

// ---------------------------------------------------------------------------------------------

class egPen;

class egBrush : public egSource
{
public:
    ~egBrush() override = default;
    void Release() override;
    eg_gi::IEsBrush* GetInstance(egGraphics* graphics);

    // The transparency becomes alpha, or (relative) old x alpha / 255.
    int SetTransparent(BYTE alpha, BOOL relative);
    BYTE GetTransparent() const;
    eg_gi::eg_brush* GetSource() const { return get_esbrush(); }

protected:
    friend class egPen;
    // The brush's source; null on the bare base.
    virtual eg_gi::eg_brush* get_esbrush() const { return nullptr; }
};

class egSolidBrush : public egBrush
{
public:
    explicit egSolidBrush(const Gdiplus::Color& color);
    ~egSolidBrush() override;
    int SetColor(DWORD argb);
    DWORD GetColor() const;

protected:
    eg_gi::eg_brush* get_esbrush() const override;

private:
    eg_gi::eg_solide_brush* m_pSource;
};

class egHatchBrush : public egBrush
{
public:
    egHatchBrush(Gdiplus::HatchStyle style, DWORD fore, DWORD back);
    ~egHatchBrush() override;

protected:
    eg_gi::eg_brush* get_esbrush() const override;

private:
    eg_gi::eg_hatch_brush* m_pSource;
};

// The wrap mode and brush transform that the texture and gradient brushes share, over the
// brush's own source (owned). Every transform call raises the transform bit.
template <class Source> class egTransformBrush : public egBrush
{
public:
    ~egTransformBrush() override;

    // Any GDI+ wrap mode; the bit only when it changes.
    int SetWrapMode(Gdiplus::WrapMode mode);
    Gdiplus::WrapMode GetWrapMode() const;
    // 0 for a null matrix.
    int SetTransform(const Gdiplus::Matrix* matrix);
    int GetTransform(Gdiplus::Matrix* matrix) const;
    int ResetTransform();
    // A null matrix changes nothing and succeeds.
    int MultiplyTransform(const Gdiplus::Matrix* matrix,
                          Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    int TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    int ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    int RotateTransform(float angle, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);

protected:
    explicit egTransformBrush(Source* source) : m_pSource(source) {}
    eg_gi::eg_brush* get_esbrush() const override;
    Source* m_pSource;
};

// Defined for these three sources only, beside the sources' own definitions.
extern template class egTransformBrush<eg_gi::eg_texture_brush>;
extern template class egTransformBrush<eg_gi::eg_linear_brush>;
extern template class egTransformBrush<eg_gi::eg_gradient_brush>;

class egTextureBrush : public egTransformBrush<eg_gi::eg_texture_brush>
{
public:
    // The image is not owned: it must outlive the brush's drawing.
    explicit egTextureBrush(Gdiplus::Image* image);

    void SetImage(Gdiplus::Image* image);
    Gdiplus::Image* GetImage() const;
    // The bit only when the matrix differs from the current one.
    int SetTransform(const Gdiplus::Matrix* matrix);
};

// A texture brush that owns its image and deletes it with the brush.
class egTextureBrushEx : public egTextureBrush
{
public:
    explicit egTextureBrushEx(Gdiplus::Image* image);
    ~egTextureBrushEx() override;

private:
    Gdiplus::Image* m_pImage;
};

class egLinearGradientBrush : public egTransformBrush<eg_gi::eg_linear_brush>
{
public:
    egLinearGradientBrush(const Gdiplus::Rect& rect, DWORD c1, DWORD c2, float angle);
    egLinearGradientBrush(const Gdiplus::RectF& rect, DWORD c1, DWORD c2, float angle);
    // Over the rectangle's left, top, width and height, at angle 0.
    egLinearGradientBrush(const zRect& rect, const eg_gi::ES_GRADIENT_STOP* stops, int count);

    int SetGammaCorrection(BOOL gamma);
    BOOL GetGammaCorrection() const;
    // 0 for fewer than two stops.
    int SetBlend(const float* factors, const float* positions, int count);
    int SetInterpolationColors(const DWORD* colors, const float* positions, int count);
    int GetInterpolationColorCount() const;
};

class egPathGradientBrush : public egTransformBrush<eg_gi::eg_gradient_brush>
{
public:
    // No stops yet; the centre is the rectangle's centre.
    egPathGradientBrush(eg_gi::egGradientMode mode, const Gdiplus::Rect& rect);
    egPathGradientBrush(eg_gi::egGradientMode mode, const Gdiplus::RectF& rect);
    explicit egPathGradientBrush(const eg_gi::eg_gradient_brush* other);

    int SetGammaCorrection(BOOL gamma);
    BOOL GetGammaCorrection() const;
    int SetCenterPoint(const Gdiplus::PointF& center);
    int SetCenterPoint(const Gdiplus::Point& center);
    int GetCenterPoint(Gdiplus::PointF* center) const;
    // Each coordinate plus 0.5, truncated toward zero.
    int GetCenterPoint(Gdiplus::Point* center) const;
    // The first stop's colour; 0 and nothing done while the brush has no stops.
    int SetCenterColor(DWORD argb);
    int GetCenterColor(DWORD& argb) const;
    int SetBlend(DWORD from, DWORD to, const float* factors, const float* positions, int count);
    // Fewer than two stops change nothing and succeed.
    int SetInterpolationColors(const DWORD* colors, const float* positions, int count);
    int GetInterpolationColorCount() const;
};

// ---------------------------------------------------------------------------------------------

class egPen : public egSource
{
public:
    // A solid pen of the colour.
    egPen(DWORD argb, float width);
    // A pen whose brush is a copy of the brush's source.
    egPen(egBrush* brush, float width);
    // A deep copy of the other pen.
    explicit egPen(const egPen* other);
    ~egPen() override;

    void Release() override;
    eg_gi::IEsPen* GetInstance(egGraphics* graphics);
    // A new pen over a copy of this one (the auto-width mode included); the caller owns it.
    egPen* Clone() const;
    eg_gi::eg_pen* GetSource() const { return m_pSource; }

    int SetWidth(float width);
    // Only for a solid pen brush; 0 otherwise.
    int SetColor(const Gdiplus::Color& color);
    int SetDashOffset(float offset);
    int SetDashStyle(Gdiplus::DashStyle style);
    // A pattern makes the style custom; a count of 0 drops the pattern and makes it solid.
    int SetDashPattern(const float* pattern, int count);
    int SetLineJoin(Gdiplus::LineJoin join);
    int SetMiterLimit(float limit);
    int SetLineCap(Gdiplus::LineCap start, Gdiplus::LineCap end, Gdiplus::DashCap dash);
    int SetStartCap(Gdiplus::LineCap cap);
    int SetEndCap(Gdiplus::LineCap cap);
    int SetDashCap(Gdiplus::DashCap cap);
    int SetAignment(Gdiplus::PenAlignment alignment);
    int SetTransform(const Gdiplus::Matrix* matrix);
    int ResetTransform();
    int MultiplyTransform(const Gdiplus::Matrix* matrix,
                          Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    int TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    int ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    int RotateTransform(float angle, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    // Lines drawn half as wide again; the mode stays set for the pen's life.
    void SetAsAutoWidthMode();

    float GetWidth() const;
    float GetWidthEx() const;
    WORD IsAutoWidthMode() const;
    int GetColor(Gdiplus::Color* color) const;
    Gdiplus::DashStyle GetDashStyle() const;
    int GetDashPatternCount() const;
    float GetDashOffset() const;
    float GetMiterLimit() const;
    Gdiplus::LineJoin GetLineJoin() const;
    Gdiplus::LineCap GetStartCap() const;
    Gdiplus::LineCap GetEndCap() const;
    Gdiplus::DashCap GetDashCap() const;
    Gdiplus::PenAlignment GetAlignment() const;
    int GetTransform(Gdiplus::Matrix* matrix) const;

private:
    explicit egPen(eg_gi::eg_pen* source) : m_pSource(source) {}
    int Raise(WORD bit);

    eg_gi::eg_pen* m_pSource;
};

// ---------------------------------------------------------------------------------------------

class egFont : public egSource
{
public:
    explicit egFont(const LOGFONTW* logfont);
    ~egFont() override;

    void Release() override;
    eg_gi::IEsFont* GetInstance(egGraphics* graphics);
    eg_gi::eg_win_font* GetSource() const { return m_pSource; }
    // The em size, |lfHeight|.
    float GetSize() const;
    // The line height the facade's back end measured; the em size when it has no instance.
    float GetHeight(egGraphics* graphics);

private:
    eg_gi::eg_win_font* m_pSource;
};

class egImage : public egSource
{
public:
    // The image is not owned.
    explicit egImage(Gdiplus::Image* image);
    ~egImage() override;

    void Release() override;
    // A new instance on every call: back-end images may be bound to the target that made them.
    eg_gi::IEsImage* GetInstance(egGraphics* graphics);
    eg_gi::eg_image* GetSource() const { return m_pSource; }
    // (0, 0, width, height) and 1; 0 without an image.
    int GetSize(Gdiplus::Rect& rect) const;

private:
    eg_gi::eg_image* m_pSource;
};

// ---------------------------------------------------------------------------------------------

// Applies a transform it does not own (the matrix must outlive it) to points and rectangles.
class egTransfromer
{
public:
    explicit egTransfromer(Gdiplus::Matrix* matrix) : m_pMatrix(matrix) {}

    // The rectangle's two corners, transformed in place.
    void Transform(RECT* rect) const;
    void Transform(Gdiplus::Point* points, int count) const;
    void Transform(POINT* points, int count) const;
    void Transform(Gdiplus::PointF* points, int count) const;
    POINT Transform(POINT point) const;
    Gdiplus::Point Transform(Gdiplus::Point point) const;
    Gdiplus::PointF Transform(Gdiplus::PointF point) const;

private:
    Gdiplus::Matrix* m_pMatrix;
};

// A picture loaded once from a module resource.
class egPngImage
{
public:
    egPngImage() = default;
    // Deletes the bitmap, then frees the memory block it was read from.
    ~egPngImage();
    Z_NO_COPY(egPngImage);

    // Loads the resource (null when it is null or holds no picture); once a bitmap is loaded,
    // every later call returns it, whatever its arguments. The bitmap stays the object's.
    Gdiplus::Bitmap* GetImage(HINSTANCE instance, HRSRC resource);

private:
    Gdiplus::Bitmap* m_pBitmap = nullptr;
    // The block the bitmap was read from, freed after the bitmap.
    HGLOBAL m_hBuffer = nullptr;
};
} // namespace eg_graphics
