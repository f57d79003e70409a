/*
 * Declares the vector geometry types: a figure-by-figure path builder, a holder for exported path
 * arrays, and an area combined by set operations. A path stores its outline as two parallel
 * vectors, points and type bytes, which the Add calls extend and the library's drawing code reads
 * through Points and Types. Region is a friend of GraphicsPath, so it can take a path's geometry
 * and fill mode directly, and keeps its own state behind a pointer. Both classes hold their last
 * status in a mutable field, so const queries can record a failure too.
 */
#pragma once
// Paths and regions of the GDI+ stand-in.
#include "gdiplus_matrix.h"

#include <memory>
#include <vector>

namespace Gdiplus
{

// Used below only through pointers, so declarations are enough and this header need not include
// gdiplus_text.h or the drawing headers.
class Pen;
class Graphics;
class FontFamily;
class StringFormat;
class Region;

// Receives a path's arrays from GetPathData and owns them: the destructor frees both.
class PathData
{
public:
    // Null pointers make destroying an object that was never filled harmless, since delete[] on
    // null does nothing.
    PathData() : Count(0), Points(nullptr), Types(nullptr) {}
    ~PathData()
    {
        // Whatever fills these arrays must allocate them with new[] and give up ownership;
        // replacing a pointer without freeing the old array leaks it.
        delete[] Points;
        delete[] Types;
    }
    // A member-wise copy would make two objects delete the same arrays.
    PathData(const PathData&) = delete;
    PathData& operator=(const PathData&) = delete;
    INT Count;
    // Points[i] and Types[i] describe the same point, and Count is the length of both arrays.
    PointF* Points;
    BYTE* Types;
};

// Figures of points with GDI+ point types: 0 start, 1 line, 3 Bezier, 0x80 closes the figure.
class GraphicsPath
{
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate);
    GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);
    GraphicsPath(const Point* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);
    ~GraphicsPath();
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;

    // Copying is deleted, so this is the way to duplicate a path; the caller deletes the result.
    GraphicsPath* Clone() const;
    Status Reset();
    FillMode GetFillMode() const;
    Status SetFillMode(FillMode fillMode);
    Status GetPathData(PathData* pathData) const;
    Status StartFigure();
    Status CloseFigure();
    Status CloseAllFigures();
    Status SetMarker();
    Status ClearMarkers();
    Status Reverse();
    Status GetLastPoint(PointF* lastPoint) const;

    Status AddLine(const PointF& pt1, const PointF& pt2);
    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(const Point& pt1, const Point& pt2);
    Status AddLine(INT x1, INT y1, INT x2, INT y2);
    Status AddLines(const PointF* points, INT count);
    Status AddLines(const Point* points, INT count);
    // The rectangle bounds the whole ellipse, and angles are degrees clockwise from the x axis. In
    // (0, 0, 100, 100), start 0 and sweep 90 run from (100, 50) to (50, 100).
    Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status AddBezier(const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4);
    Status AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    Status AddBezier(const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4);
    Status AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    // Neighbouring curves share an end point, so count must be 3n + 1: 7 points make two curves.
    Status AddBeziers(const PointF* points, INT count);
    Status AddBeziers(const Point* points, INT count);
    Status AddCurve(const PointF* points, INT count);
    Status AddCurve(const PointF* points, INT count, REAL tension);
    // Draws part of the spline: with 5 points, offset 1 and 2 segments, the curve runs from
    // points[1] to points[3], while the neighbouring points still shape its ends.
    Status AddCurve(const PointF* points, INT count, INT offset, INT numberOfSegments, REAL tension);
    Status AddCurve(const Point* points, INT count);
    Status AddCurve(const Point* points, INT count, REAL tension);
    Status AddCurve(const Point* points, INT count, INT offset, INT numberOfSegments, REAL tension);
    Status AddClosedCurve(const PointF* points, INT count);
    Status AddClosedCurve(const PointF* points, INT count, REAL tension);
    Status AddClosedCurve(const Point* points, INT count);
    Status AddClosedCurve(const Point* points, INT count, REAL tension);
    Status AddRectangle(const RectF& rect);
    Status AddRectangle(const Rect& rect);
    Status AddRectangles(const RectF* rects, INT count);
    Status AddRectangles(const Rect* rects, INT count);
    Status AddEllipse(const RectF& rect);
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status AddEllipse(const Rect& rect);
    Status AddEllipse(INT x, INT y, INT width, INT height);
    Status AddPie(const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddPie(const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status AddPie(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status AddPolygon(const PointF* points, INT count);
    Status AddPolygon(const Point* points, INT count);
    Status AddPath(const GraphicsPath* addingPath, BOOL connect);
    // Glyph outlines; emSize is in world units, the origin is the top-left of the first line.
    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const PointF& origin, const StringFormat* format);
    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const RectF& layoutRect, const StringFormat* format);
    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const Point& origin, const StringFormat* format);
    Status AddString(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                     const Rect& layoutRect, const StringFormat* format);

    Status Transform(const Matrix* matrix);
    // The matrix and pen only affect the measured result; being const, the call leaves the stored
    // points as they are.
    Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    Status GetBounds(Rect* bounds, const Matrix* matrix = nullptr, const Pen* pen = nullptr) const;
    // Replaces curves by line segments no farther than flatness from them.
    Status Flatten(const Matrix* matrix = nullptr, REAL flatness = 0.25f);
    // Replaces the path by the outline of its stroke with the pen (filled with the winding rule).
    Status Widen(const Pen* pen, const Matrix* matrix = nullptr, REAL flatness = 0.25f);

    INT GetPointCount() const;
    // Size the caller's arrays from GetPointCount before calling this or GetPathPoints.
    Status GetPathTypes(BYTE* types, INT count) const;
    Status GetPathPoints(PointF* points, INT count) const;
    Status GetPathPoints(Point* points, INT count) const;

    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const Point& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const;
    // Tests the stroke rather than the filled interior, so a pen must be given while the graphics
    // stays optional.
    BOOL IsOutlineVisible(const PointF& point, const Pen* pen, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(const Point& point, const Pen* pen, const Graphics* g = nullptr) const;
    BOOL IsOutlineVisible(INT x, INT y, const Pen* pen, const Graphics* g = nullptr) const;

    Status GetLastStatus() const;

    // Direct access for the library's own drawing code.
    const std::vector<PointF>& Points() const { return points_; }
    // Refers to the live vector: adding points may reallocate it and invalidate iterators or
    // element pointers taken from it.
    const std::vector<BYTE>& Types() const { return types_; }

private:
    friend class Region;
    Status SetStatus(Status s) const;
    void BeginAdd(const PointF& first);
    void AddPointsAsLines(const PointF* pts, INT count);
    // Point types offer only lines and Beziers, so an arc has to be stored as Bezier segments.
    void AppendBezierArc(REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep, bool continueFigure);
    Status AddCurveImpl(const PointF* points, INT count, INT offset, INT segments, REAL tension, bool closed);
    Status AddStringImpl(const WCHAR* string, INT length, const FontFamily* family, INT style, REAL emSize,
                         const RectF& layout, const StringFormat* format);

    // Always the same length as types_, paired by index; a change to one without the other
    // corrupts every later figure.
    std::vector<PointF> points_;
    std::vector<BYTE> types_;
    // Has no default value here, so each constructor must set it.
    FillMode fillMode_;
    // True from the start, because the first point of a path has to be a start point.
    bool startNew_ = true;
    mutable Status lastResult_ = Ok;
};

namespace detail
{
// Incomplete in this header, which is why ~Region is only declared below: unique_ptr can delete
// the data only where the struct is fully defined.
struct RegionData; // the stand-in's own state (gdiplus_internal.h)
}

// An area built from rectangles and paths with set operations; it may be infinite or empty.
class Region
{
public:
    Region();
    explicit Region(const RectF& rect);
    explicit Region(const Rect& rect);
    explicit Region(const GraphicsPath* path);
    ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    Region* Clone() const;
    Status MakeInfinite();
    Status MakeEmpty();
    // Each operation replaces this region by the result. If it spans x 0 to 10 and the operand 5
    // to 15, Intersect leaves 5 to 10, Union 0 to 15, Xor 0 to 5 and 10 to 15, Exclude 0 to 5, and
    // Complement 10 to 15.
    Status Intersect(const Rect& rect);
    Status Intersect(const RectF& rect);
    Status Intersect(const GraphicsPath* path);
    Status Intersect(const Region* region);
    Status Union(const Rect& rect);
    Status Union(const RectF& rect);
    Status Union(const GraphicsPath* path);
    Status Union(const Region* region);
    Status Xor(const Rect& rect);
    Status Xor(const RectF& rect);
    Status Xor(const GraphicsPath* path);
    Status Xor(const Region* region);
    Status Exclude(const Rect& rect);
    Status Exclude(const RectF& rect);
    Status Exclude(const GraphicsPath* path);
    Status Exclude(const Region* region);
    Status Complement(const Rect& rect);
    Status Complement(const RectF& rect);
    Status Complement(const GraphicsPath* path);
    Status Complement(const Region* region);
    Status Translate(REAL dx, REAL dy);
    Status Translate(INT dx, INT dy);
    Status Transform(const Matrix* matrix);
    // Bounds in the region's own coordinates; the graphics must be given, though it does not change them.
    Status GetBounds(RectF* rect, const Graphics* g) const;
    Status GetBounds(Rect* rect, const Graphics* g) const;
    BOOL IsEmpty(const Graphics* g) const;
    BOOL IsInfinite(const Graphics* g) const;
    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const Point& point, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const RectF& rect, const Graphics* g = nullptr) const;
    BOOL IsVisible(REAL x, REAL y, REAL width, REAL height, const Graphics* g = nullptr) const;
    BOOL IsVisible(const Rect& rect, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, INT width, INT height, const Graphics* g = nullptr) const;
    BOOL Equals(const Region* region, const Graphics* g) const;
    Status GetLastStatus() const;

    // The library's own access to the region's description.
    const detail::RegionData& Data() const { return *data_; }
    // Dereferences without a check, so data_ must be non-null for as long as the region is in use.
    detail::RegionData& Data() { return *data_; }

private:
    // Takes its operand as a Region, so a rectangle or path must first be made into one with the
    // constructors above.
    Status Combine(const Region& other, CombineMode mode);
    Status SetStatus(Status s) const;
    std::unique_ptr<detail::RegionData> data_;
    mutable Status lastResult_ = Ok;
};

} // namespace Gdiplus
