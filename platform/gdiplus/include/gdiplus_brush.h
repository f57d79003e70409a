#pragma once
// Brushes and pens of the GDI+ stand-in.
#include "gdiplus_path.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Gdiplus
{

class Image;
class ImageAttributes;

class Brush
{
public:
    virtual ~Brush();
    virtual Brush* Clone() const = 0;
    BrushType GetType() const { return type_; }
    Status GetLastStatus() const;

protected:
    explicit Brush(BrushType type) : type_(type) {}
    Brush(const Brush&) = default;
    Brush& operator=(const Brush&) = delete;
    Status SetStatus(Status s) const;

    BrushType type_;
    mutable Status lastResult_ = Ok;
};

class SolidBrush : public Brush
{
public:
    explicit SolidBrush(const Color& color);
    Brush* Clone() const override;
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);

private:
    SolidBrush(const SolidBrush&) = default;
    Color color_;
};

// Hatches are 8 x 8 cells, fore colour on back colour, aligned to the rendering origin.
class HatchBrush : public Brush
{
public:
    HatchBrush(HatchStyle hatchStyle, const Color& foreColor, const Color& backColor = Color());
    Brush* Clone() const override;
    HatchStyle GetHatchStyle() const;
    Status GetForegroundColor(Color* color) const;
    Status GetBackgroundColor(Color* color) const;

    // Row r of the style's cell: bit 7 is the leftmost pixel, a set bit is fore colour.
    static BYTE PatternRow(HatchStyle style, INT row);

private:
    HatchBrush(const HatchBrush&) = default;
    HatchStyle style_;
    Color fore_;
    Color back_;
};

// The brushes with a transform and a wrap mode: the texture and the two gradients.
class TransformedBrush : public Brush
{
public:
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode() const;
    const Matrix& TransformRef() const { return transform_; }

protected:
    // lastWrapMode: the last of the wrap modes SetWrapMode takes, from WrapModeTile on.
    TransformedBrush(BrushType type, WrapMode wrapMode, WrapMode lastWrapMode)
        : Brush(type), wrapMode_(wrapMode), lastWrapMode_(lastWrapMode)
    {
    }
    TransformedBrush(const TransformedBrush&) = default;

    WrapMode wrapMode_;
    Matrix transform_;

private:
    WrapMode lastWrapMode_;
};

class TextureBrush : public TransformedBrush
{
public:
    TextureBrush(Image* image, WrapMode wrapMode = WrapModeTile);
    TextureBrush(Image* image, WrapMode wrapMode, const RectF& dstRect);
    TextureBrush(Image* image, const RectF& dstRect, const ImageAttributes* imageAttributes = nullptr);
    TextureBrush(Image* image, const Rect& dstRect, const ImageAttributes* imageAttributes = nullptr);
    TextureBrush(Image* image, WrapMode wrapMode, const Rect& dstRect);
    TextureBrush(Image* image, WrapMode wrapMode, REAL dstX, REAL dstY, REAL dstWidth, REAL dstHeight);
    TextureBrush(Image* image, WrapMode wrapMode, INT dstX, INT dstY, INT dstWidth, INT dstHeight);
    ~TextureBrush() override;
    Brush* Clone() const override;

    // A new image the caller deletes: the brush's own copy of the texture.
    Image* GetImage() const;

    // The brush's private copy of the texture (32-bit ARGB), or null when it could not be made.
    const Image* Texture() const { return texture_.get(); }

private:
    TextureBrush(const TextureBrush& other);
    void Init(Image* image, WrapMode wrapMode, const RectF* src, const ImageAttributes* attributes);
    std::unique_ptr<Image> texture_;
};

// Blend factors or preset colours shared by the gradient brushes.
struct GradientBlend
{
    std::vector<REAL> factors;
    std::vector<REAL> positions;
    std::vector<ARGB> presetColors;
    std::vector<REAL> presetPositions;
};

// The gamma flag and the blend that the linear and the path gradient keep alike.
class GradientBrush : public TransformedBrush
{
public:
    Status SetGammaCorrection(BOOL useGammaCorrection);
    BOOL GetGammaCorrection() const;
    INT GetBlendCount() const;
    Status SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count);
    Status GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const;
    INT GetInterpolationColorCount() const;
    Status SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count);
    Status GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const;
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);

protected:
    using TransformedBrush::TransformedBrush;
    GradientBrush(const GradientBrush&) = default;

    BOOL gamma_ = FALSE;
    GradientBlend blend_;
};

class LinearGradientBrush : public GradientBrush
{
public:
    LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE);
    Brush* Clone() const override;

    Status SetLinearColors(const Color& color1, const Color& color2);
    Status GetLinearColors(Color* colors) const;
    Status GetRectangle(RectF* rect) const;
    Status GetRectangle(Rect* rect) const;

    // Colour stops (position 0..1 along the rectangle's width, ARGB), as the brush paints them.
    std::vector<std::pair<REAL, ARGB>> Stops() const;

private:
    LinearGradientBrush(const LinearGradientBrush&) = default;
    // The colours and the wrap modes every public constructor starts from.
    LinearGradientBrush(const Color& color1, const Color& color2);
    void InitAngle(const RectF& rect, REAL angle, BOOL scalable);
    RectF rect_;
    ARGB colors_[2];
};

// Colours run from the surround colours on the path's outline to the centre colour at the centre point.
class PathGradientBrush : public GradientBrush
{
public:
    PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode = WrapModeClamp);
    PathGradientBrush(const Point* points, INT count, WrapMode wrapMode = WrapModeClamp);
    explicit PathGradientBrush(const GraphicsPath* path);
    ~PathGradientBrush() override;
    Brush* Clone() const override;

    Status GetCenterColor(Color* color) const;
    Status SetCenterColor(const Color& color);
    INT GetPointCount() const;
    INT GetSurroundColorCount() const;
    Status GetSurroundColors(Color* colors, INT* count) const;
    // One colour for the whole outline, or one per point of the outline.
    Status SetSurroundColors(const Color* colors, INT* count);
    Status GetGraphicsPath(GraphicsPath* path) const;
    Status SetGraphicsPath(const GraphicsPath* path);
    Status GetCenterPoint(PointF* point) const;
    Status GetCenterPoint(Point* point) const;
    Status SetCenterPoint(const PointF& point);
    Status SetCenterPoint(const Point& point);
    Status GetRectangle(RectF* rect) const;
    Status GetRectangle(Rect* rect) const;
    Status GetFocusScales(REAL* xScale, REAL* yScale) const;
    Status SetFocusScales(REAL xScale, REAL yScale);

    // The colour at a point of brush space (before the brush transform), 0 outside the outline.
    ARGB ColorAt(REAL x, REAL y) const;
    // The same colours for the many points of one fill, with the outline's edges indexed once.
    class Sampler;

private:
    PathGradientBrush(const PathGradientBrush& other);
    void InitOutline(const PointF* points, INT count);
    REAL BlendAt(REAL t, ARGB edge, ARGB* out) const;
    // The point folded into the brush rectangle by the wrap mode.
    void Fold(double& px, double& py) const;
    // Even-odd crossings of the edges listed (every edge when `edges` is null).
    bool Inside(double px, double py, const uint32_t* edges, size_t count) const;
    // The colour of an inside point (dx, dy) from the centre, over the edges listed.
    ARGB ColorInside(double dx, double dy, const uint32_t* edges, size_t count) const;
    std::unique_ptr<GraphicsPath> path_;
    std::vector<PointF> outline_;  // flattened outline, closed
    std::vector<REAL> outlinePos_; // position of each flattened point along the original points (i + t)
    INT pointCount_ = 0;
    RectF bounds_; // of the outline
    PointF center_;
    ARGB centerColor_ = 0xffffffff;
    std::vector<ARGB> surround_;
    REAL focusX_ = 0, focusY_ = 0;
};

class Pen
{
public:
    Pen(const Color& color, REAL width = 1.0f);
    Pen(const Brush* brush, REAL width = 1.0f);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Pen* Clone() const;
    Status SetWidth(REAL width);
    REAL GetWidth() const;
    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    Status SetStartCap(LineCap startCap);
    Status SetEndCap(LineCap endCap);
    Status SetDashCap(DashCap dashCap);
    LineCap GetStartCap() const;
    LineCap GetEndCap() const;
    DashCap GetDashCap() const;
    Status SetLineJoin(LineJoin lineJoin);
    LineJoin GetLineJoin() const;
    Status SetMiterLimit(REAL miterLimit);
    REAL GetMiterLimit() const;
    Status SetAlignment(PenAlignment penAlignment);
    PenAlignment GetAlignment() const;
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    PenType GetPenType() const;
    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    Status SetBrush(const Brush* brush);
    // A new brush the caller deletes.
    Brush* GetBrush() const;
    DashStyle GetDashStyle() const;
    Status SetDashStyle(DashStyle dashStyle);
    REAL GetDashOffset() const;
    Status SetDashOffset(REAL dashOffset);
    // Lengths of dashes and gaps in multiples of the pen width; a custom style.
    Status SetDashPattern(const REAL* dashArray, INT count);
    INT GetDashPatternCount() const;
    Status GetDashPattern(REAL* dashArray, INT count) const;
    Status GetLastStatus() const;

    // The library's own access.
    const Brush* BrushRef() const { return brush_.get(); }
    const Matrix& TransformRef() const { return transform_; }
    // Dash lengths in multiples of the width for the current style (empty for solid).
    std::vector<REAL> DashLengths() const;
    Unit GetUnit() const { return unit_; }
    void SetUnitInternal(Unit unit) { unit_ = unit; }

private:
    Status SetStatus(Status s) const;
    std::unique_ptr<Brush> brush_;
    REAL width_;
    Unit unit_ = UnitWorld;
    LineCap startCap_ = LineCapFlat;
    LineCap endCap_ = LineCapFlat;
    DashCap dashCap_ = DashCapFlat;
    LineJoin lineJoin_ = LineJoinMiter;
    REAL miterLimit_ = 10.0f;
    PenAlignment alignment_ = PenAlignmentCenter;
    DashStyle dashStyle_ = DashStyleSolid;
    REAL dashOffset_ = 0.0f;
    std::vector<REAL> dashPattern_;
    Matrix transform_;
    mutable Status lastResult_ = Ok;
};

} // namespace Gdiplus
