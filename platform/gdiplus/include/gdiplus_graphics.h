/*
 * Declares the class through which lines, shapes, text and images reach a device context or the
 * pixels of an image. A caller makes a Graphics for its surface, sets modes, transform and clip,
 * which stay in force for later calls, and then draws with pens, brushes, fonts and images that it
 * passes in each time. Coordinates go through the world transform and then the page unit and
 * scale. Most operations return a Status; for constructors and methods that return something else,
 * GetLastStatus is the place to look. Save and BeginContainer bracket temporary changes of state.
 */
#pragma once
// The drawing surface of the GDI+ stand-in: a device context of the GDI stand-in or an image.
#include "gdiplus_brush.h"
#include "gdiplus_image.h"
#include "gdiplus_text.h"

#include <memory>

namespace Gdiplus
{

namespace detail
{
// Only declared here, so code that includes this header can hold a pointer to the state but cannot
// look inside it or delete it.
struct GraphicsData; // the stand-in's own state (gdiplus_internal.h)
}

// Has one owner and a fixed address: it can be neither copied nor moved, so pass it by pointer or
// reference.
class Graphics
{
public:
    // A constructor returns no Status, so check GetLastStatus before relying on the new object.
    explicit Graphics(HDC hdc);
    Graphics(HDC hdc, HANDLE hdevice);
    explicit Graphics(Image* image);
    // Must be defined where GraphicsData is complete, because unique_ptr deletes it there; an
    // inline or defaulted destructor here would not compile for users of this header.
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Returns a raw pointer; as in GDI+, the caller owns the object and deletes it.
    static Graphics* FromHDC(HDC hdc);
    static Graphics* FromHDC(HDC hdc, HANDLE hdevice);
    static Graphics* FromImage(Image* image);

    void Flush(FlushIntention intention = FlushIntentionFlush);
    // A device context that draws on the same surface (the graphics' own device context, or one over
    // the image's pixels); drawing through the graphics is refused (ObjectBusy) until it is given back.
    HDC GetHDC();
    // Pass the handle that GetHDC returned, and pair the two calls on every path, early returns
    // included, or later drawing stays refused.
    void ReleaseHDC(HDC hdc);

    Status SetRenderingOrigin(INT x, INT y);
    Status GetRenderingOrigin(INT* x, INT* y) const;
    // SourceOver blends by alpha, while SourceCopy overwrites the pixel, alpha included.
    // Half-transparent black on white gives mid grey with the first and stays half-transparent
    // black on an alpha surface with the second.
    Status SetCompositingMode(CompositingMode compositingMode);
    CompositingMode GetCompositingMode() const;
    Status SetCompositingQuality(CompositingQuality compositingQuality);
    CompositingQuality GetCompositingQuality() const;
    Status SetTextRenderingHint(TextRenderingHint newMode);
    TextRenderingHint GetTextRenderingHint() const;
    Status SetTextContrast(UINT contrast);
    UINT GetTextContrast() const;
    InterpolationMode GetInterpolationMode() const;
    Status SetInterpolationMode(InterpolationMode interpolationMode);
    SmoothingMode GetSmoothingMode() const;
    Status SetSmoothingMode(SmoothingMode smoothingMode);
    PixelOffsetMode GetPixelOffsetMode() const;
    // Decides whether whole coordinates fall on pixel centres or pixel corners, so a change moves
    // edges by half a pixel.
    Status SetPixelOffsetMode(PixelOffsetMode pixelOffsetMode);

    Status SetTransform(const Matrix* matrix);
    Status ResetTransform();
    // Prepend makes the new matrix act before the existing one. After TranslateTransform(10, 0),
    // ScaleTransform(2, 2) sends (1, 1) to (2, 2) and then to (12, 2); with Append on the scale it
    // goes to (11, 1) and then to (22, 2).
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    // The angle is in degrees and turns clockwise on screen, since y grows downward.
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status GetTransform(Matrix* matrix) const;
    // The page step follows the world transform and also scales pen widths given in world units.
    // With UnitInch on a 96 dpi surface one unit is 96 pixels; a page scale of 0.5 makes it 48.
    Status SetPageUnit(Unit unit);
    Status SetPageScale(REAL scale);
    Unit GetPageUnit() const;
    REAL GetPageScale() const;
    REAL GetDpiX() const;
    REAL GetDpiY() const;
    // The destination space comes first, then the source. The points are converted in place, so
    // keep a copy if the old values are still needed.
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, PointF* pts, INT count) const;
    // Results are stored as integers, so fractions are lost and a round trip may not return the
    // starting point.
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, Point* pts, INT count) const;
    Status GetNearestColor(Color* color) const;

    // This holds for the REAL and INT pairs below too: mixed coordinates such as DrawLine(pen, 0,
    // 0, 10.5f, 5) match neither overload better, and the call does not compile. Give all
    // coordinates one type.
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, const PointF& pt1, const PointF& pt2);
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    Status DrawLine(const Pen* pen, const Point& pt1, const Point& pt2);
    // Joins consecutive points, so n points make n - 1 lines and the figure stays open;
    // DrawPolygon adds the closing line.
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    // The rectangle bounds the whole ellipse, not just the arc. Angles are in degrees clockwise
    // from the positive x axis: start 0 with sweep 90 runs from the rightmost point to the lowest.
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle);
    // The curve starts at the first point and ends at the fourth; the middle two only pull it and
    // usually lie off it.
    Status DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    Status DrawBezier(const Pen* pen, const PointF& pt1, const PointF& pt2, const PointF& pt3,
                      const PointF& pt4);
    Status DrawBezier(const Pen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    Status DrawBezier(const Pen* pen, const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4);
    // Each curve starts at the end of the one before, so count must be 3n + 1: 7 points make two
    // curves, from points 0 to 3 and 3 to 6.
    Status DrawBeziers(const Pen* pen, const PointF* points, INT count);
    Status DrawBeziers(const Pen* pen, const Point* points, INT count);
    // The pen is centred on the edge, so with a one-pixel pen and default settings a width of 10
    // touches 11 columns, where FillRectangle covers 10.
    Status DrawRectangle(const Pen* pen, const RectF& rect);
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawRectangle(const Pen* pen, const Rect& rect);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawRectangles(const Pen* pen, const RectF* rects, INT count);
    Status DrawRectangles(const Pen* pen, const Rect* rects, INT count);
    Status DrawEllipse(const Pen* pen, const RectF& rect);
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const Pen* pen, const Rect& rect);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
    // Outlines the arc and the two straight lines from its ends to the ellipse's centre.
    Status DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);
    // The spline passes through every given point, unlike a Bezier curve.
    Status DrawCurve(const Pen* pen, const PointF* points, INT count);
    // A fourth argument alone is the tension, even when it is an int; a start offset needs the
    // next overload, with the segment count as well. Tension 0 gives straight lines.
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension);
    // Draws from points[offset] to points[offset + numberOfSegments], which must lie inside the
    // array. With count 5, offset 1 and 2 segments it runs through points 1, 2 and 3; the
    // neighbouring points still shape its ends.
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, INT offset, INT numberOfSegments,
                     REAL tension = 0.5f);
    Status DrawCurve(const Pen* pen, const Point* points, INT count);
    Status DrawCurve(const Pen* pen, const Point* points, INT count, REAL tension);
    Status DrawCurve(const Pen* pen, const Point* points, INT count, INT offset, INT numberOfSegments,
                     REAL tension = 0.5f);
    Status DrawClosedCurve(const Pen* pen, const PointF* points, INT count);
    Status DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension);
    Status DrawClosedCurve(const Pen* pen, const Point* points, INT count);
    Status DrawClosedCurve(const Pen* pen, const Point* points, INT count, REAL tension);

    Status Clear(const Color& color);
    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, const Rect& rect);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillRectangles(const Brush* brush, const RectF* rects, INT count);
    Status FillRectangles(const Brush* brush, const Rect* rects, INT count);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count);
    // Matters where the outline crosses itself: in a five-pointed star drawn in one stroke,
    // Alternate leaves the centre empty and Winding fills it.
    Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode);
    Status FillPolygon(const Brush* brush, const Point* points, INT count);
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode);
    Status FillEllipse(const Brush* brush, const RectF& rect);
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, const Rect& rect);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillPie(const Brush* brush, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                   REAL sweepAngle);
    Status FillPie(const Brush* brush, const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status FillClosedCurve(const Brush* brush, const PointF* points, INT count);
    // The fill mode comes before the tension, so a tension cannot be given without it, unlike in
    // DrawClosedCurve.
    Status FillClosedCurve(const Brush* brush, const PointF* points, INT count, FillMode fillMode,
                           REAL tension = 0.5f);
    Status FillClosedCurve(const Brush* brush, const Point* points, INT count);
    Status FillClosedCurve(const Brush* brush, const Point* points, INT count, FillMode fillMode,
                           REAL tension = 0.5f);
    Status FillRegion(const Brush* brush, const Region* region);

    // Text laid out in the rectangle (a zero width or height means no limit in that direction).
    Status DrawString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                      const StringFormat* stringFormat, const Brush* brush);
    // With only an origin there is no width to wrap at, so lines break only where the text itself
    // breaks.
    Status DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                      const Brush* brush);
    Status DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                      const StringFormat* stringFormat, const Brush* brush);
    // Draws nothing. Measure with the same graphics settings, font and format that will draw the
    // text, since the result depends on them. The two counts are optional and may be left null.
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                         const StringFormat* stringFormat, RectF* boundingBox,
                         INT* codepointsFitted = nullptr, INT* linesFilled = nullptr) const;
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const SizeF& layoutRectSize,
                         const StringFormat* stringFormat, SizeF* size, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                         const StringFormat* stringFormat, RectF* boundingBox) const;
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                         RectF* boundingBox) const;
    Status MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                         RectF* boundingBox) const;
    // The ranges come from the string format, and regions is the caller's array of regionCount
    // elements, which must have room for one region per range.
    Status MeasureCharacterRanges(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                                  const StringFormat* stringFormat, INT regionCount, Region* regions) const;
    // One position (baseline origin) per code; with DriverStringOptionsCmapLookup the codes are characters,
    // otherwise glyph indices. The matrix transforms the glyphs.
    Status DrawDriverString(const UINT16* text, INT length, const Font* font, const Brush* brush,
                            const PointF* positions, INT flags, const Matrix* matrix);
    // For a box that fits the drawn glyphs, pass the same positions, flags and matrix as to
    // DrawDriverString.
    Status MeasureDriverString(const UINT16* text, INT length, const Font* font, const PointF* positions,
                               INT flags, const Matrix* matrix, RectF* boundingBox) const;

    // Without a size the image keeps its physical size: 300 pixels at 150 dpi are 2 inches, hence
    // 192 pixels on a 96 dpi surface. Pass width and height to get exact pixels.
    Status DrawImage(Image* image, const PointF& point);
    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, const RectF& rect);
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
    Status DrawImage(Image* image, const Point& point);
    Status DrawImage(Image* image, INT x, INT y);
    Status DrawImage(Image* image, const Rect& rect);
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
    // Onto the parallelogram of three points (top-left, top-right, bottom-left).
    Status DrawImage(Image* image, const PointF* destPoints, INT count);
    // The fourth corner follows from the three: (0, 0), (10, 0) and (5, 20) imply (15, 20).
    Status DrawImage(Image* image, const Point* destPoints, INT count);
    Status DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                     Unit srcUnit);
    Status DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                     Unit srcUnit);
    // Scales the source part to fill the destination: a part 10 wide in a rectangle 20 wide is
    // doubled. The source numbers are in srcUnit, the destination in world units. A callback that
    // returns TRUE stops the drawing.
    Status DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                     Unit srcUnit, const ImageAttributes* imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr, VOID* callbackData = nullptr);
    Status DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                     Unit srcUnit, const ImageAttributes* imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr, VOID* callbackData = nullptr);
    Status DrawImage(Image* image, const PointF* destPoints, INT count, REAL srcx, REAL srcy, REAL srcwidth,
                     REAL srcheight, Unit srcUnit, const ImageAttributes* imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr, VOID* callbackData = nullptr);
    Status DrawImage(Image* image, const Point* destPoints, INT count, INT srcx, INT srcy, INT srcwidth,
                     INT srcheight, Unit srcUnit, const ImageAttributes* imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr, VOID* callbackData = nullptr);

    // Clip: kept on the device; the rectangle and path forms take world coordinates.
    Status SetClip(const Graphics* g, CombineMode combineMode = CombineModeReplace);
    // The default mode discards the current clip; the other modes combine with it. Because the
    // clip is kept on the device, a transform set later does not move it.
    Status SetClip(const RectF& rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const Rect& rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const GraphicsPath* path, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const Region* region, CombineMode combineMode = CombineModeReplace);
    Status IntersectClip(const RectF& rect);
    Status IntersectClip(const Rect& rect);
    Status IntersectClip(const Region* region);
    Status ExcludeClip(const RectF& rect);
    Status ExcludeClip(const Rect& rect);
    Status ExcludeClip(const Region* region);
    Status ResetClip();
    Status TranslateClip(REAL dx, REAL dy);
    Status TranslateClip(INT dx, INT dy);
    Status GetClip(Region* region) const;
    // After ResetClip the clip is unbounded and these bounds are huge; use GetVisibleClipBounds
    // for a finite area.
    Status GetClipBounds(RectF* rect) const;
    Status GetClipBounds(Rect* rect) const;
    BOOL IsClipEmpty() const;
    // The clip met with the surface, in world coordinates.
    Status GetVisibleClipBounds(RectF* rect) const;
    Status GetVisibleClipBounds(Rect* rect) const;
    BOOL IsVisibleClipEmpty() const;
    BOOL IsVisible(INT x, INT y) const;
    BOOL IsVisible(const Point& point) const;
    // A rectangle counts as visible when some part of it is, not only when it lies wholly inside.
    BOOL IsVisible(INT x, INT y, INT width, INT height) const;
    BOOL IsVisible(const Rect& rect) const;
    BOOL IsVisible(REAL x, REAL y) const;
    BOOL IsVisible(const PointF& point) const;
    BOOL IsVisible(REAL x, REAL y, REAL width, REAL height) const;
    BOOL IsVisible(const RectF& rect) const;

    // Keep the returned value for Restore. Restoring an outer state also drops those saved after
    // it: after a = Save() and b = Save(), Restore(a) leaves b unusable.
    GraphicsState Save();
    Status Restore(GraphicsState gstate);
    GraphicsContainer BeginContainer();
    // Maps srcrect onto dstrect for drawing inside the container: a source 100 wide in a
    // destination 50 wide halves everything. End with EndContainer and the returned value.
    GraphicsContainer BeginContainer(const RectF& dstrect, const RectF& srcrect, Unit unit);
    Status EndContainer(GraphicsContainer state);

    Status GetLastStatus() const;

    // The library's own access.
    detail::GraphicsData& Data() { return *data_; }
    // Keeps const methods from changing the state, which a plain dereference of the unique_ptr
    // would allow. Both forms need data_ to be set.
    const detail::GraphicsData& Data() const { return *data_; }

private:
    // Private, so outside code cannot make a Graphics without naming a surface.
    Graphics();
    // Const so that queries such as GetTransform can record their result too.
    Status SetStatus(Status s) const;
    std::unique_ptr<detail::GraphicsData> data_;
    // Mutable for the same reason: const methods must be able to store a status here.
    mutable Status lastResult_ = Ok;
};

} // namespace Gdiplus
