// The flat functions: thin calls onto the classes, which are the objects themselves.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <cstdlib>

namespace Gdiplus
{

using namespace detail;

namespace detail
{
namespace
{

// Turns a freshly constructed object into a flat result: on Ok the pointer goes to the caller, who
// owns it from then on; on failure the object is destroyed and the output becomes null. Both
// parameters share one T, so this compiles because the Gp names are the classes themselves, not
// separate handle types. The object must not be null, since its status is read at once.
template <class T> GpStatus Made(T* object, T** out)
{
    Status s = object->GetLastStatus();
    // The status is copied to a local before the delete, because the object that holds it is gone
    // afterwards. Setting the output to null keeps a caller who ignores the status from holding a
    // pointer to freed memory.
    if (s != Ok)
    {
        delete object;
        *out = nullptr;
        return s;
    }
    *out = object;
    return Ok;
}

} // namespace
} // namespace detail

// Null and range guard for the flat functions. The argument is negated as a whole, so graphics &&
// pen becomes !(graphics && pen) and one null is enough to return. It expands to a bare if without
// braces, which the semicolon at the call ends; an else written after it would bind to this hidden
// if. It holds a return, so it works only directly in a function that returns a status.
#define RETURN_INVALID_UNLESS(x)                                                                                             \
    if (!(x)) return InvalidParameter

// Memory from here comes from the C heap and has to go back through GdipFree, not through delete.
// A failed allocation gives null, and a size of zero may give either null or a pointer that can
// still be freed.
void* WINAPI GdipAlloc(size_t size)
{
    return std::malloc(size);
}

// Counterpart of GdipAlloc. Null is accepted, as std::free ignores it. Objects made by the
// GdipCreate functions do not belong here: their own delete or dispose call runs the destructor,
// which this does not.
void WINAPI GdipFree(void* ptr)
{
    std::free(ptr);
}

// ---------------------------------------------------------------- graphics

GpStatus WINAPI GdipCreateFromHDC(HDC hdc, GpGraphics** graphics)
{
    // The output pointer is tested before it is written. It is then cleared ahead of the test of
    // the device context, so a caller sees null whichever failure follows.
    RETURN_INVALID_UNLESS(graphics);
    *graphics = nullptr;
    // A null device context is reported as OutOfMemory, not as the InvalidParameter used for other
    // null arguments in these functions. Callers that compare status codes can depend on the
    // difference, so this test must stay apart from the guard above.
    if (!hdc) return OutOfMemory;
    return Made(new Graphics(hdc), graphics);
}

// Same steps and same status codes as GdipCreateFromHDC; the device handle is the one addition,
// and it goes to the constructor without a null test.
GpStatus WINAPI GdipCreateFromHDC2(HDC hdc, HANDLE hDevice, GpGraphics** graphics)
{
    RETURN_INVALID_UNLESS(graphics);
    *graphics = nullptr;
    // Tested after the output has been cleared, so this early return leaves null behind just as a
    // failed construction in Made does.
    if (!hdc) return OutOfMemory;
    return Made(new Graphics(hdc, hDevice), graphics);
}

// The new graphics object draws into the image, yet the two are released separately:
// GdipDeleteGraphics for this one and GdipDisposeImage for the image. Both pointers are tested
// together, so a null image gives InvalidParameter and not the OutOfMemory of the device context
// variants.
GpStatus WINAPI GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics)
{
    RETURN_INVALID_UNLESS(image && graphics);
    return Made(new Graphics(image), graphics);
}

// Ends the life of an object from any of the graphics creation functions. Null is an error here,
// unlike a plain delete of null, and the caller's own pointer is left as it was and must not be
// used again.
GpStatus WINAPI GdipDeleteGraphics(GpGraphics* graphics)
{
    RETURN_INVALID_UNLESS(graphics);
    delete graphics;
    return Ok;
}

// Flush gives no status that is passed on here, so Ok means that the call was made on a non-null
// object.
GpStatus WINAPI GdipFlush(GpGraphics* graphics, FlushIntention intention)
{
    RETURN_INVALID_UNLESS(graphics);
    graphics->Flush(intention);
    return Ok;
}

// Borrows the device context of the graphics object; the handle has to be handed back with
// GdipReleaseDC on the same object. The output is written even on failure, when it holds null.
GpStatus WINAPI GdipGetDC(GpGraphics* graphics, HDC* hdc)
{
    RETURN_INVALID_UNLESS(graphics && hdc);
    *hdc = graphics->GetHDC();
    // The method signals failure by a null handle alone, so the reason is fetched from the object.
    // If the object reports Ok all the same, GenericError is returned, so a null handle is never
    // paired with success.
    if (!*hdc)
    {
        Status s = graphics->GetLastStatus();
        return s != Ok ? s : GenericError;
    }
    return Ok;
}

// The release itself yields no status here, so the outcome is read from the object afterwards. The
// order matters: asked before the release, the object would report on an earlier operation.
GpStatus WINAPI GdipReleaseDC(GpGraphics* graphics, HDC hdc)
{
    RETURN_INVALID_UNLESS(graphics && hdc);
    graphics->ReleaseHDC(hdc);
    return graphics->GetLastStatus();
}

// The setters of graphics state work alike: the flat layer tests the object pointer and nothing
// else, and the value goes to the class as it is. Whether a unit or mode is acceptable is thus
// decided by the class, whose status is returned unchanged.
GpStatus WINAPI GdipSetPageUnit(GpGraphics* graphics, GpUnit unit)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->SetPageUnit(unit);
}

// The class getter returns a plain value, so there is no status to pass on: once both pointers
// have passed the test the result is Ok. The other getters in this file that return Ok after one
// assignment follow the same rule.
GpStatus WINAPI GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit)
{
    RETURN_INVALID_UNLESS(graphics && unit);
    *unit = graphics->GetPageUnit();
    return Ok;
}

GpStatus WINAPI GdipSetPageScale(GpGraphics* graphics, REAL scale)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->SetPageScale(scale);
}

// The scale multiplies page coordinates on top of the page unit, so reading it alone does not tell
// how large a page unit is on the device; GdipGetPageUnit and the resolution are needed as well.
GpStatus WINAPI GdipGetPageScale(GpGraphics* graphics, REAL* scale)
{
    RETURN_INVALID_UNLESS(graphics && scale);
    *scale = graphics->GetPageScale();
    return Ok;
}

GpStatus WINAPI GdipGetDpiX(GpGraphics* graphics, REAL* dpi)
{
    RETURN_INVALID_UNLESS(graphics && dpi);
    *dpi = graphics->GetDpiX();
    return Ok;
}

GpStatus WINAPI GdipGetDpiY(GpGraphics* graphics, REAL* dpi)
{
    RETURN_INVALID_UNLESS(graphics && dpi);
    *dpi = graphics->GetDpiY();
    return Ok;
}

GpStatus WINAPI GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint mode)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->SetTextRenderingHint(mode);
}

GpStatus WINAPI GdipGetTextRenderingHint(GpGraphics* graphics, TextRenderingHint* mode)
{
    RETURN_INVALID_UNLESS(graphics && mode);
    *mode = graphics->GetTextRenderingHint();
    return Ok;
}

GpStatus WINAPI GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->SetInterpolationMode(mode);
}

GpStatus WINAPI GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode)
{
    RETURN_INVALID_UNLESS(graphics && mode);
    *mode = graphics->GetInterpolationMode();
    return Ok;
}

GpStatus WINAPI GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->SetSmoothingMode(mode);
}

GpStatus WINAPI GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode)
{
    RETURN_INVALID_UNLESS(graphics && mode);
    *mode = graphics->GetSmoothingMode();
    return Ok;
}

GpStatus WINAPI GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->SetPixelOffsetMode(mode);
}

GpStatus WINAPI GdipGetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode* mode)
{
    RETURN_INVALID_UNLESS(graphics && mode);
    *mode = graphics->GetPixelOffsetMode();
    return Ok;
}

GpStatus WINAPI GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->SetCompositingMode(mode);
}

GpStatus WINAPI GdipGetCompositingMode(GpGraphics* graphics, CompositingMode* mode)
{
    RETURN_INVALID_UNLESS(graphics && mode);
    *mode = graphics->GetCompositingMode();
    return Ok;
}

GpStatus WINAPI GdipSetCompositingQuality(GpGraphics* graphics, CompositingQuality quality)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->SetCompositingQuality(quality);
}

GpStatus WINAPI GdipGetCompositingQuality(GpGraphics* graphics, CompositingQuality* quality)
{
    RETURN_INVALID_UNLESS(graphics && quality);
    *quality = graphics->GetCompositingQuality();
    return Ok;
}

GpStatus WINAPI GdipSetRenderingOrigin(GpGraphics* graphics, INT x, INT y)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->SetRenderingOrigin(x, y);
}

// Unlike the getters that store a return value, this one hands both output pointers to the class
// and returns its status. x and y are not tested here, so their handling rests with
// GetRenderingOrigin.
GpStatus WINAPI GdipGetRenderingOrigin(GpGraphics* graphics, INT* x, INT* y)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->GetRenderingOrigin(x, y);
}

// The packed 32-bit value is wrapped in a Color, with alpha in the top byte, then red, green and
// blue. For example 0xFF0000FF is opaque blue, while 0x000000FF has the same blue with an alpha of
// zero.
GpStatus WINAPI GdipGraphicsClear(GpGraphics* graphics, ARGB color)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->Clear(Color(color));
}

// The matrix is required: null is refused and does not mean identity. To go back to identity there
// is GdipResetWorldTransform.
GpStatus WINAPI GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(graphics && matrix);
    return graphics->SetTransform(matrix);
}

GpStatus WINAPI GdipResetWorldTransform(GpGraphics* graphics)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->ResetTransform();
}

// Matrix multiplication is not commutative, so order changes the result. With an existing scale of
// 2 and a translation of 10, prepending sends x = 1 to (1 + 10) * 2 = 22, while appending sends it
// to 1 * 2 + 10 = 12. The translate, scale and rotate calls below take order for the same reason.
GpStatus WINAPI GdipMultiplyWorldTransform(GpGraphics* graphics, const GpMatrix* matrix, GpMatrixOrder order)
{
    RETURN_INVALID_UNLESS(graphics && matrix);
    return graphics->MultiplyTransform(matrix, order);
}

GpStatus WINAPI GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, GpMatrixOrder order)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->TranslateTransform(dx, dy, order);
}

GpStatus WINAPI GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->ScaleTransform(sx, sy, order);
}

GpStatus WINAPI GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, GpMatrixOrder order)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->RotateTransform(angle, order);
}

// The caller supplies an existing matrix that is filled in; none is created here, so ownership
// does not change and GdipCreateMatrix has to come first.
GpStatus WINAPI GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(graphics && matrix);
    return graphics->GetTransform(matrix);
}

// The points are converted in place from srcSpace to destSpace, so the input coordinates are lost.
// Note the argument order, destination before source. A count of zero or less is refused here,
// before the class is called.
GpStatus WINAPI GdipTransformPoints(GpGraphics* graphics, GpCoordinateSpace destSpace,
                                    GpCoordinateSpace srcSpace, GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && points && count > 0);
    return graphics->TransformPoints(destSpace, srcSpace, points, count);
}

// Integer twin of GdipTransformPoints. The type of the array alone selects the overload, and the
// results are stored back into integer points, so fractions cannot survive: a scale of 1.5 cannot
// store the exact 4.5 for a coordinate of 3.
GpStatus WINAPI GdipTransformPointsI(GpGraphics* graphics, GpCoordinateSpace destSpace,
                                     GpCoordinateSpace srcSpace, GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && points && count > 0);
    return graphics->TransformPoints(destSpace, srcSpace, points, count);
}

// The state is a value that names a saved snapshot, not an object to be freed. It has meaning for
// the graphics object that issued it and is given back through GdipRestoreGraphics.
GpStatus WINAPI GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state)
{
    RETURN_INVALID_UNLESS(graphics && state);
    *state = graphics->Save();
    return Ok;
}

// state comes by value, so there is no pointer to test; judging whether it names a snapshot is
// left to Restore, whose status is returned.
GpStatus WINAPI GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->Restore(state);
}

GpStatus WINAPI GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawLine(pen, x1, y1, x2, y2);
}

GpStatus WINAPI GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawLine(pen, x1, y1, x2, y2);
}

// The array and its count are not tested in this layer: a null array or a count too small for a
// line reaches DrawLines, which supplies the status. The other pen calls that take point arrays do
// the same.
GpStatus WINAPI GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawLines(pen, points, count);
}

GpStatus WINAPI GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawLines(pen, points, count);
}

// The rectangle bounds the full ellipse of which the arc is a part. Angles are in degrees,
// clockwise from the x axis, and the second is a sweep and not an end angle: start 90 with sweep
// 45 ends at 135.
GpStatus WINAPI GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                            REAL startAngle, REAL sweepAngle)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawArc(pen, x, y, width, height, startAngle, sweepAngle);
}

// Just the rectangle is integral here; both angles stay REAL, so an arc may still begin or end at
// a fraction of a degree.
GpStatus WINAPI GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height,
                             REAL startAngle, REAL sweepAngle)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawArc(pen, x, y, width, height, startAngle, sweepAngle);
}

GpStatus WINAPI GdipDrawBezier(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3,
                               REAL y3, REAL x4, REAL y4)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawBezier(pen, x1, y1, x2, y2, x3, y3, x4, y4);
}

GpStatus WINAPI GdipDrawBezierI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2, INT x3,
                                INT y3, INT x4, INT y4)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawBezier(pen, x1, y1, x2, y2, x3, y3, x4, y4);
}

// Joined cubic curves share their end points, so n curves take 3n + 1 points: 4 for one curve, 7
// for two. The count is not tested against that here; it goes to DrawBeziers as given.
GpStatus WINAPI GdipDrawBeziers(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawBeziers(pen, points, count);
}

GpStatus WINAPI GdipDrawBeziersI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawBeziers(pen, points, count);
}

GpStatus WINAPI GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawRectangle(pen, x, y, width, height);
}

GpStatus WINAPI GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawRectangle(pen, x, y, width, height);
}

GpStatus WINAPI GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawEllipse(pen, x, y, width, height);
}

GpStatus WINAPI GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawEllipse(pen, x, y, width, height);
}

GpStatus WINAPI GdipDrawPie(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                            REAL startAngle, REAL sweepAngle)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawPie(pen, x, y, width, height, startAngle, sweepAngle);
}

// The outline is closed by the class, so the caller need not repeat the first point at the end, in
// contrast to GdipDrawLines, which leaves the figure open.
GpStatus WINAPI GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawPolygon(pen, points, count);
}

GpStatus WINAPI GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawPolygon(pen, points, count);
}

// A path has no count to go with it, so three null tests cover the arguments and the content of
// the path is the class's concern.
GpStatus WINAPI GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path)
{
    RETURN_INVALID_UNLESS(graphics && pen && path);
    return graphics->DrawPath(pen, path);
}

// No tension parameter exists in this entry point, so the curve is drawn with the default tension
// of the class. GdipAddPathCurve2 is the way to a chosen tension, by way of a path.
GpStatus WINAPI GdipDrawCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawCurve(pen, points, count);
}

GpStatus WINAPI GdipDrawCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawCurve(pen, points, count);
}

GpStatus WINAPI GdipDrawClosedCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawClosedCurve(pen, points, count);
}

GpStatus WINAPI GdipDrawClosedCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && pen);
    return graphics->DrawClosedCurve(pen, points, count);
}

// Width and height are sizes, not a far corner: x 10 with width 30 ends at 40. Neither is tested
// for sign here.
GpStatus WINAPI GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width,
                                  REAL height)
{
    RETURN_INVALID_UNLESS(graphics && brush);
    return graphics->FillRectangle(brush, x, y, width, height);
}

GpStatus WINAPI GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height)
{
    RETURN_INVALID_UNLESS(graphics && brush);
    return graphics->FillRectangle(brush, x, y, width, height);
}

GpStatus WINAPI GdipFillRectangles(GpGraphics* graphics, GpBrush* brush, const GpRectF* rects, INT count)
{
    RETURN_INVALID_UNLESS(graphics && brush);
    return graphics->FillRectangles(brush, rects, count);
}

// The fill mode matters for outlines that cross themselves: alternate leaves areas enclosed an
// even number of times unfilled, while winding counts direction. It is passed through to the class
// unchecked.
GpStatus WINAPI GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count,
                                GpFillMode fillMode)
{
    RETURN_INVALID_UNLESS(graphics && brush);
    return graphics->FillPolygon(brush, points, count, fillMode);
}

GpStatus WINAPI GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count,
                                 GpFillMode fillMode)
{
    RETURN_INVALID_UNLESS(graphics && brush);
    return graphics->FillPolygon(brush, points, count, fillMode);
}

// Takes no fill mode and calls the shorter overload, so the default of the class decides how
// overlapping areas are filled. Use GdipFillPolygon where the caller has to choose.
GpStatus WINAPI GdipFillPolygon2(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && brush);
    return graphics->FillPolygon(brush, points, count);
}

GpStatus WINAPI GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height)
{
    RETURN_INVALID_UNLESS(graphics && brush);
    return graphics->FillEllipse(brush, x, y, width, height);
}

GpStatus WINAPI GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height)
{
    RETURN_INVALID_UNLESS(graphics && brush);
    return graphics->FillEllipse(brush, x, y, width, height);
}

// Takes its angles as GdipDrawArc does, but fills the wedge between the arc and the centre of the
// ellipse, so the two straight edges bound the area too.
GpStatus WINAPI GdipFillPie(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height,
                            REAL startAngle, REAL sweepAngle)
{
    RETURN_INVALID_UNLESS(graphics && brush);
    return graphics->FillPie(brush, x, y, width, height, startAngle, sweepAngle);
}

GpStatus WINAPI GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path)
{
    RETURN_INVALID_UNLESS(graphics && brush && path);
    return graphics->FillPath(brush, path);
}

GpStatus WINAPI GdipFillClosedCurve(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(graphics && brush);
    return graphics->FillClosedCurve(brush, points, count);
}

// The region is in the world coordinates of the graphics object, so the same region covers
// different pixels after a change of the world transform.
GpStatus WINAPI GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region)
{
    RETURN_INVALID_UNLESS(graphics && brush && region);
    return graphics->FillRegion(brush, region);
}

// No size is given, so the class derives it from the image itself. GdipDrawImageRect is the form
// that fixes the width and height of the result.
GpStatus WINAPI GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y)
{
    RETURN_INVALID_UNLESS(graphics && image);
    return graphics->DrawImage(image, x, y);
}

GpStatus WINAPI GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y)
{
    RETURN_INVALID_UNLESS(graphics && image);
    return graphics->DrawImage(image, x, y);
}

GpStatus WINAPI GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width,
                                  REAL height)
{
    RETURN_INVALID_UNLESS(graphics && image);
    return graphics->DrawImage(image, x, y, width, height);
}

GpStatus WINAPI GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height)
{
    RETURN_INVALID_UNLESS(graphics && image);
    return graphics->DrawImage(image, x, y, width, height);
}

// The destination is a parallelogram given by its corners, three points in GDI+, with the fourth
// implied. Neither the array nor count is tested here; DrawImage returns the status for a count
// that it does not take.
GpStatus WINAPI GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, const GpPointF* dstpoints,
                                    INT count)
{
    RETURN_INVALID_UNLESS(graphics && image);
    return graphics->DrawImage(image, dstpoints, count);
}

// Copies a part of the image into a destination rectangle and scales it when the sizes differ: a
// source width of 50 onto a destination width of 100 doubles it. srcUnit applies to the four
// source values. The attributes, callback and callback data may be null as far as this layer is
// concerned.
GpStatus WINAPI GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty,
                                      REAL dstwidth, REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth,
                                      REAL srcheight, GpUnit srcUnit,
                                      const GpImageAttributes* imageAttributes, DrawImageAbort callback,
                                      VOID* callbackData)
{
    RETURN_INVALID_UNLESS(graphics && image);
    return graphics->DrawImage(image, RectF(dstx, dsty, dstwidth, dstheight), srcx, srcy, srcwidth, srcheight,
                               srcUnit, imageAttributes, callback, callbackData);
}

// The destination is built as an integer Rect, which together with the INT source values selects
// the overload. The last four parameters go through exactly as in the REAL form.
GpStatus WINAPI GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty, INT dstwidth,
                                       INT dstheight, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                                       GpUnit srcUnit, const GpImageAttributes* imageAttributes,
                                       DrawImageAbort callback, VOID* callbackData)
{
    RETURN_INVALID_UNLESS(graphics && image);
    return graphics->DrawImage(image, Rect(dstx, dsty, dstwidth, dstheight), srcx, srcy, srcwidth, srcheight,
                               srcUnit, imageAttributes, callback, callbackData);
}

// Combines the corner points of GdipDrawImagePoints with a source rectangle. count describes the
// destination points, not the source, and is left to the class along with the array.
GpStatus WINAPI GdipDrawImagePointsRect(GpGraphics* graphics, GpImage* image, const GpPointF* points,
                                        INT count, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                                        GpUnit srcUnit, const GpImageAttributes* imageAttributes,
                                        DrawImageAbort callback, VOID* callbackData)
{
    RETURN_INVALID_UNLESS(graphics && image);
    return graphics->DrawImage(image, points, count, srcx, srcy, srcwidth, srcheight, srcUnit,
                               imageAttributes, callback, callbackData);
}

// Takes the clip of another graphics object as the operand. The second object is read as a source,
// and both must exist for the length of the call.
GpStatus WINAPI GdipSetClipGraphics(GpGraphics* graphics, GpGraphics* srcgraphics, CombineMode combineMode)
{
    RETURN_INVALID_UNLESS(graphics && srcgraphics);
    return graphics->SetClip(srcgraphics, combineMode);
}

// The four numbers become one RectF because the class method takes a rectangle. combineMode says
// how it joins the present clip: replace discards the old clip, intersect can only shrink it.
GpStatus WINAPI GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height,
                                CombineMode combineMode)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->SetClip(RectF(x, y, width, height), combineMode);
}

GpStatus WINAPI GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height,
                                 CombineMode combineMode)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->SetClip(Rect(x, y, width, height), combineMode);
}

GpStatus WINAPI GdipSetClipPath(GpGraphics* graphics, GpPath* path, CombineMode combineMode)
{
    RETURN_INVALID_UNLESS(graphics && path);
    return graphics->SetClip(path, combineMode);
}

GpStatus WINAPI GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, CombineMode combineMode)
{
    RETURN_INVALID_UNLESS(graphics && region);
    return graphics->SetClip(region, combineMode);
}

GpStatus WINAPI GdipResetClip(GpGraphics* graphics)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->ResetClip();
}

GpStatus WINAPI GdipTranslateClip(GpGraphics* graphics, REAL dx, REAL dy)
{
    RETURN_INVALID_UNLESS(graphics);
    return graphics->TranslateClip(dx, dy);
}

// Fills a region that the caller has already created; nothing is allocated here, so the caller
// deletes it as before with GdipDeleteRegion.
GpStatus WINAPI GdipGetClip(GpGraphics* graphics, GpRegion* region)
{
    RETURN_INVALID_UNLESS(graphics && region);
    return graphics->GetClip(region);
}

GpStatus WINAPI GdipGetClipBounds(GpGraphics* graphics, GpRectF* rect)
{
    RETURN_INVALID_UNLESS(graphics && rect);
    return graphics->GetClipBounds(rect);
}

GpStatus WINAPI GdipGetClipBoundsI(GpGraphics* graphics, GpRect* rect)
{
    RETURN_INVALID_UNLESS(graphics && rect);
    return graphics->GetClipBounds(rect);
}

// The answer travels in result and the status just tells whether the pointers were usable. An Ok
// therefore does not mean that the clip is empty.
GpStatus WINAPI GdipIsClipEmpty(GpGraphics* graphics, BOOL* result)
{
    RETURN_INVALID_UNLESS(graphics && result);
    *result = graphics->IsClipEmpty();
    return Ok;
}

// The visible clip is the clip region cut down by the drawing surface, so its bounds can be
// smaller than those from GdipGetClipBounds, which ignores the surface.
GpStatus WINAPI GdipGetVisibleClipBounds(GpGraphics* graphics, GpRectF* rect)
{
    RETURN_INVALID_UNLESS(graphics && rect);
    return graphics->GetVisibleClipBounds(rect);
}

GpStatus WINAPI GdipGetVisibleClipBoundsI(GpGraphics* graphics, GpRect* rect)
{
    RETURN_INVALID_UNLESS(graphics && rect);
    return graphics->GetVisibleClipBounds(rect);
}

GpStatus WINAPI GdipIsVisibleClipEmpty(GpGraphics* graphics, BOOL* result)
{
    RETURN_INVALID_UNLESS(graphics && result);
    *result = graphics->IsVisibleClipEmpty();
    return Ok;
}

GpStatus WINAPI GdipIsVisiblePoint(GpGraphics* graphics, REAL x, REAL y, BOOL* result)
{
    RETURN_INVALID_UNLESS(graphics && result);
    *result = graphics->IsVisible(x, y);
    return Ok;
}

GpStatus WINAPI GdipIsVisiblePointI(GpGraphics* graphics, INT x, INT y, BOOL* result)
{
    RETURN_INVALID_UNLESS(graphics && result);
    *result = graphics->IsVisible(x, y);
    return Ok;
}

// The rectangle counts as visible when some part of it lies in the visible clip, so a true result
// does not promise that the whole of it will be drawn.
GpStatus WINAPI GdipIsVisibleRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, BOOL* result)
{
    RETURN_INVALID_UNLESS(graphics && result);
    *result = graphics->IsVisible(x, y, width, height);
    return Ok;
}

GpStatus WINAPI GdipIsVisibleRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, BOOL* result)
{
    RETURN_INVALID_UNLESS(graphics && result);
    *result = graphics->IsVisible(x, y, width, height);
    return Ok;
}

// The layout rectangle is dereferenced for the call and so must not be null, while stringFormat is
// optional here and passed on as given. length is not tested either; in GDI+ a length of -1 stands
// for a string that ends in a null character.
GpStatus WINAPI GdipDrawString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                               const RectF* layoutRect, const GpStringFormat* stringFormat,
                               const GpBrush* brush)
{
    RETURN_INVALID_UNLESS(graphics && string && font && layoutRect && brush);
    return graphics->DrawString(string, length, font, *layoutRect, stringFormat, brush);
}

// boundingBox is the one output that this layer demands. The two counters go to the class
// untested, so whether a caller may leave them null is decided there.
GpStatus WINAPI GdipMeasureString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                  const RectF* layoutRect, const GpStringFormat* stringFormat,
                                  RectF* boundingBox, INT* codepointsFitted, INT* linesFilled)
{
    RETURN_INVALID_UNLESS(graphics && string && font && layoutRect && boundingBox);
    return graphics->MeasureString(string, length, font, *layoutRect, stringFormat, boundingBox,
                                   codepointsFitted, linesFilled);
}

// Measures into temporary regions first and hands the results to the caller's regions afterwards.
// The layout rectangle is a reference, unlike in GdipMeasureString, so it does not appear in the
// null test. A regionCount of zero passes the test.
GpStatus WINAPI GdipMeasureCharacterRanges(GpGraphics* graphics, const WCHAR* string, INT length,
                                           const GpFont* font, const RectF& layoutRect,
                                           const GpStringFormat* stringFormat, INT regionCount,
                                           GpRegion** regions)
{
    RETURN_INVALID_UNLESS(graphics && string && font && stringFormat && regions && regionCount >= 0);
    // The class method fills a contiguous array of Region objects, whereas the caller supplies an
    // array of pointers to separate regions. This vector bridges the two layouts. The cast is
    // sound because a negative count was refused above.
    std::vector<Region> tmp((size_t)regionCount);
    Status s = graphics->MeasureCharacterRanges(string, length, font, layoutRect, stringFormat, regionCount,
                                                tmp.data());
    // Leaving before the loop means that a failed measurement changes none of the caller's
    // regions.
    if (s != Ok) return s;
    // The results are passed over by root alone, so the caller's region objects keep their
    // identity and stay valid handles. Null entries in the array are skipped, while the index
    // still advances: with entries a, null, b the third result goes to b.
    for (INT i = 0; i < regionCount; ++i)
        if (regions[i]) regions[i]->Data().root = tmp[(size_t)i].Data().root;
    return Ok;
}

// positions holds one point per 16-bit unit of text, so there is no layout rectangle and no string
// format. matrix is absent from the null test and goes on as given.
GpStatus WINAPI GdipDrawDriverString(GpGraphics* graphics, const UINT16* text, INT length, const GpFont* font,
                                     const GpBrush* brush, const PointF* positions, INT flags,
                                     const GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(graphics && text && font && brush && positions);
    return graphics->DrawDriverString(text, length, font, brush, positions, flags, matrix);
}

// Takes no brush, as nothing is painted, but otherwise needs the same text, font and positions as
// GdipDrawDriverString to give the box of that output.
GpStatus WINAPI GdipMeasureDriverString(GpGraphics* graphics, const UINT16* text, INT length,
                                        const GpFont* font, const PointF* positions, INT flags,
                                        const GpMatrix* matrix, RectF* boundingBox)
{
    RETURN_INVALID_UNLESS(graphics && text && font && positions && boundingBox);
    return graphics->MeasureDriverString(text, length, font, positions, flags, matrix, boundingBox);
}

// ---------------------------------------------------------------- pens

GpStatus WINAPI GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen)
{
    // A width of zero is accepted and a negative one refused. The test is written as width >= 0 so
    // that a NaN, for which comparisons are false, is refused as well.
    RETURN_INVALID_UNLESS(pen && width >= 0);
    Pen* p = new Pen(Color(color), width);
    // The constructor takes no unit, so it is set in a second step. This has to come before Made,
    // which may delete the pen and which reads the status once the pen is complete.
    p->SetUnitInternal(unit);
    return Made(p, pen);
}

// The brush is an input and stays the caller's: nothing here takes it over, so it is still to be
// released with GdipDeleteBrush. The width rule is that of GdipCreatePen1.
GpStatus WINAPI GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen)
{
    RETURN_INVALID_UNLESS(pen && brush && width >= 0);
    Pen* p = new Pen(brush, width);
    p->SetUnitInternal(unit);
    return Made(p, pen);
}

// The copy is a second object with its own life; original and copy are each released by
// GdipDeletePen, in any order. The clone calls for brushes, paths, matrices, regions and fonts
// follow the same pattern.
GpStatus WINAPI GdipClonePen(GpPen* pen, GpPen** clonepen)
{
    RETURN_INVALID_UNLESS(pen && clonepen);
    *clonepen = pen->Clone();
    return Ok;
}

GpStatus WINAPI GdipDeletePen(GpPen* pen)
{
    RETURN_INVALID_UNLESS(pen);
    delete pen;
    return Ok;
}

GpStatus WINAPI GdipSetPenWidth(GpPen* pen, REAL width)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetWidth(width);
}

GpStatus WINAPI GdipGetPenWidth(GpPen* pen, REAL* width)
{
    RETURN_INVALID_UNLESS(pen && width);
    *width = pen->GetWidth();
    return Ok;
}

GpStatus WINAPI GdipSetPenColor(GpPen* pen, ARGB argb)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetColor(Color(argb));
}

// The output is written on success alone. A pen without a single colour, such as one made from a
// gradient brush, may make GetColor fail, and the caller's variable then keeps its former value.
GpStatus WINAPI GdipGetPenColor(GpPen* pen, ARGB* argb)
{
    RETURN_INVALID_UNLESS(pen && argb);
    Color c;
    Status s = pen->GetColor(&c);
    if (s == Ok) *argb = c.GetValue();
    return s;
}

// Replaces what the pen paints with, so a colour set before through GdipSetPenColor no longer
// applies. The brush has to be non-null: it cannot be removed by passing null.
GpStatus WINAPI GdipSetPenBrushFill(GpPen* pen, GpBrush* brush)
{
    RETURN_INVALID_UNLESS(pen && brush);
    return pen->SetBrush(brush);
}

// Sets three caps in one call. The start and end caps shape the ends of the whole line, while the
// dash cap shapes the dashes inside it and has a different type.
GpStatus WINAPI GdipSetPenLineCap197819(GpPen* pen, GpLineCap startCap, GpLineCap endCap, GpDashCap dashCap)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetLineCap(startCap, endCap, dashCap);
}

GpStatus WINAPI GdipSetPenStartCap(GpPen* pen, GpLineCap startCap)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetStartCap(startCap);
}

GpStatus WINAPI GdipSetPenEndCap(GpPen* pen, GpLineCap endCap)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetEndCap(endCap);
}

GpStatus WINAPI GdipSetPenDashCap197819(GpPen* pen, GpDashCap dashCap)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetDashCap(dashCap);
}

GpStatus WINAPI GdipSetPenLineJoin(GpPen* pen, GpLineJoin lineJoin)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetLineJoin(lineJoin);
}

GpStatus WINAPI GdipSetPenMiterLimit(GpPen* pen, REAL miterLimit)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetMiterLimit(miterLimit);
}

GpStatus WINAPI GdipSetPenMode(GpPen* pen, GpPenAlignment penMode)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetAlignment(penMode);
}

GpStatus WINAPI GdipGetPenMode(GpPen* pen, GpPenAlignment* penMode)
{
    RETURN_INVALID_UNLESS(pen && penMode);
    *penMode = pen->GetAlignment();
    return Ok;
}

GpStatus WINAPI GdipSetPenDashStyle(GpPen* pen, GpDashStyle dashStyle)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetDashStyle(dashStyle);
}

GpStatus WINAPI GdipGetPenDashStyle(GpPen* pen, GpDashStyle* dashStyle)
{
    RETURN_INVALID_UNLESS(pen && dashStyle);
    *dashStyle = pen->GetDashStyle();
    return Ok;
}

// The offset is a distance into the dash pattern, measured in pen widths like the pattern itself,
// so its effect in units grows with the width of the pen.
GpStatus WINAPI GdipSetPenDashOffset(GpPen* pen, REAL offset)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetDashOffset(offset);
}

// Entries alternate between dash and gap and are multiples of the pen width: 3, 1 on a pen of
// width 2 gives dashes of 6 and gaps of 2. The array and count go to SetDashPattern without a test
// here.
GpStatus WINAPI GdipSetPenDashArray(GpPen* pen, const REAL* dash, INT count)
{
    RETURN_INVALID_UNLESS(pen);
    return pen->SetDashPattern(dash, count);
}

// Affects the shape of the pen tip and not the coordinates of what is drawn: scaling x by 2 makes
// vertical strokes thicker than horizontal ones.
GpStatus WINAPI GdipSetPenTransform(GpPen* pen, GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(pen && matrix);
    return pen->SetTransform(matrix);
}

// ---------------------------------------------------------------- brushes

GpStatus WINAPI GdipCloneBrush(GpBrush* brush, GpBrush** cloneBrush)
{
    // The clone is made through the base type, so the caller need not know which kind of brush it
    // holds; GdipGetBrushType tells the kind of the copy.
    RETURN_INVALID_UNLESS(brush && cloneBrush);
    *cloneBrush = brush->Clone();
    return Ok;
}

// One function serves solid, hatch, texture and gradient brushes alike. The delete goes through
// the base pointer, so it depends on Brush keeping a virtual destructor.
GpStatus WINAPI GdipDeleteBrush(GpBrush* brush)
{
    RETURN_INVALID_UNLESS(brush);
    delete brush;
    return Ok;
}

// The kind found here tells which of the specific functions may be used. Those take a derived
// pointer and do not check the kind themselves, so a caller with a GpBrush has to ask before it
// converts the pointer.
GpStatus WINAPI GdipGetBrushType(GpBrush* brush, GpBrushType* type)
{
    RETURN_INVALID_UNLESS(brush && type);
    *type = brush->GetType();
    return Ok;
}

// The object is stored directly and without Made, as no construction status is consulted for a
// solid brush.
GpStatus WINAPI GdipCreateSolidFill(ARGB color, GpSolidFill** brush)
{
    RETURN_INVALID_UNLESS(brush);
    *brush = new SolidBrush(Color(color));
    return Ok;
}

GpStatus WINAPI GdipSetSolidFillColor(GpSolidFill* brush, ARGB color)
{
    RETURN_INVALID_UNLESS(brush);
    return brush->SetColor(Color(color));
}

// A solid brush has a colour from construction on, so the status of GetColor is not examined and
// the output is written once both pointers are valid.
GpStatus WINAPI GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color)
{
    RETURN_INVALID_UNLESS(brush && color);
    Color c;
    brush->GetColor(&c);
    *color = c.GetValue();
    return Ok;
}

// Both colours are carried in full, alpha included, so a hatch can have transparent gaps by giving
// backcol an alpha of zero.
GpStatus WINAPI GdipCreateHatchBrush(GpHatchStyle hatchstyle, ARGB forecol, ARGB backcol, GpHatch** brush)
{
    RETURN_INVALID_UNLESS(brush);
    return Made(new HatchBrush(hatchstyle, Color(forecol), Color(backcol)), brush);
}

GpStatus WINAPI GdipCreateTexture(GpImage* image, GpWrapMode wrapmode, GpTexture** texture)
{
    RETURN_INVALID_UNLESS(image && texture);
    return Made(new TextureBrush(image, wrapmode), texture);
}

// The four numbers select the part of the image that is repeated as the tile. An unusable
// rectangle shows up in the status of the new object, which Made turns into a null output.
GpStatus WINAPI GdipCreateTexture2(GpImage* image, GpWrapMode wrapmode, REAL x, REAL y, REAL width,
                                   REAL height, GpTexture** texture)
{
    RETURN_INVALID_UNLESS(image && texture);
    return Made(new TextureBrush(image, wrapmode, x, y, width, height), texture);
}

// Has no wrap mode parameter, in contrast to the other two forms: the mode comes from the
// attributes or the class. GdipSetTextureWrapMode can change it afterwards. The attributes are not
// tested for null.
GpStatus WINAPI GdipCreateTextureIA(GpImage* image, const GpImageAttributes* imageAttributes, REAL x, REAL y,
                                    REAL width, REAL height, GpTexture** texture)
{
    RETURN_INVALID_UNLESS(image && texture);
    return Made(new TextureBrush(image, RectF(x, y, width, height), imageAttributes), texture);
}

GpStatus WINAPI GdipCreateTextureIAI(GpImage* image, const GpImageAttributes* imageAttributes, INT x, INT y,
                                     INT width, INT height, GpTexture** texture)
{
    RETURN_INVALID_UNLESS(image && texture);
    return Made(new TextureBrush(image, Rect(x, y, width, height), imageAttributes), texture);
}

GpStatus WINAPI GdipSetTextureWrapMode(GpTexture* brush, GpWrapMode wrapmode)
{
    RETURN_INVALID_UNLESS(brush);
    return brush->SetWrapMode(wrapmode);
}

GpStatus WINAPI GdipGetTextureWrapMode(GpTexture* brush, GpWrapMode* wrapmode)
{
    RETURN_INVALID_UNLESS(brush && wrapmode);
    *wrapmode = brush->GetWrapMode();
    return Ok;
}

GpStatus WINAPI GdipSetTextureTransform(GpTexture* brush, const GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(brush && matrix);
    return brush->SetTransform(matrix);
}

GpStatus WINAPI GdipGetTextureTransform(GpTexture* brush, GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(brush && matrix);
    return brush->GetTransform(matrix);
}

// Moves the pattern and not the shape being filled, because it changes the transform of the brush
// alone. The world transform of the graphics object stays as it is.
GpStatus WINAPI GdipTranslateTextureTransform(GpTexture* brush, REAL dx, REAL dy, GpMatrixOrder order)
{
    RETURN_INVALID_UNLESS(brush);
    return brush->TranslateTransform(dx, dy, order);
}

// The colours run along the line from point1 to point2 and repeat beyond both ends as the wrap
// mode says. Clamp is refused outright, while GdipSetLineWrapMode accepts the same value and
// ignores it.
GpStatus WINAPI GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2,
                                    GpWrapMode wrapMode, GpLineGradient** lineGradient)
{
    RETURN_INVALID_UNLESS(point1 && point2 && lineGradient && wrapMode != WrapModeClamp);
    LinearGradientBrush* b = new LinearGradientBrush(*point1, *point2, Color(color1), Color(color2));
    // The constructor has no wrap mode parameter, so the mode is applied before Made looks at the
    // status and hands the brush out. The two rectangle forms below use the same order.
    b->SetWrapMode(wrapMode);
    return Made(b, lineGradient);
}

// mode picks one of the fixed directions across the rectangle. For a free angle use
// GdipCreateLineBrushFromRectWithAngle; wrap mode and ownership are handled alike in both.
GpStatus WINAPI GdipCreateLineBrushFromRect(const GpRectF* rect, ARGB color1, ARGB color2,
                                            LinearGradientMode mode, GpWrapMode wrapMode,
                                            GpLineGradient** lineGradient)
{
    RETURN_INVALID_UNLESS(rect && lineGradient && wrapMode != WrapModeClamp);
    LinearGradientBrush* b = new LinearGradientBrush(*rect, Color(color1), Color(color2), mode);
    b->SetWrapMode(wrapMode);
    return Made(b, lineGradient);
}

// With isAngleScalable set, the angle is adapted to the proportions of the rectangle. At 45
// degrees on a square this makes no difference; on a rectangle of 200 by 100 the direction of the
// gradient changes.
GpStatus WINAPI GdipCreateLineBrushFromRectWithAngle(const GpRectF* rect, ARGB color1, ARGB color2,
                                                     REAL angle, BOOL isAngleScalable, GpWrapMode wrapMode,
                                                     GpLineGradient** lineGradient)
{
    RETURN_INVALID_UNLESS(rect && lineGradient && wrapMode != WrapModeClamp);
    LinearGradientBrush* b =
        new LinearGradientBrush(*rect, Color(color1), Color(color2), angle, isAngleScalable);
    b->SetWrapMode(wrapMode);
    return Made(b, lineGradient);
}

GpStatus WINAPI GdipSetLineColors(GpLineGradient* brush, ARGB color1, ARGB color2)
{
    RETURN_INVALID_UNLESS(brush);
    return brush->SetLinearColors(Color(color1), Color(color2));
}

// Succeeds for clamp without any change, so a caller who reads Ok cannot conclude that the mode it
// asked for is now set.
GpStatus WINAPI GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrapmode)
{
    RETURN_INVALID_UNLESS(brush);
    // Clamping is not a mode of linear gradients: the call keeps the mode and succeeds.
    if (wrapmode == WrapModeClamp) return Ok;
    return brush->SetWrapMode(wrapmode);
}

// Both arrays go to the class untouched, so the tests are left to it. GdipSetLinePresetBlend has
// to test its arguments itself, because it reads the colour array before the class sees it.
GpStatus WINAPI GdipSetLineBlend(GpLineGradient* brush, const REAL* blend, const REAL* positions, INT count)
{
    RETURN_INVALID_UNLESS(brush);
    return brush->SetBlend(blend, positions, count);
}

// A gradient needs a colour at its start and one at its end, hence count >= 2. blend and positions
// run in parallel: entry i of one belongs to entry i of the other, so both must hold at least
// count entries.
GpStatus WINAPI GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* blend, const REAL* positions,
                                       INT count)
{
    RETURN_INVALID_UNLESS(brush && blend && positions && count >= 2);
    // The packed values are converted into Color objects, since the class takes an array of those.
    // The vector is gone once this function returns, so SetInterpolationColors must not keep the
    // pointer. positions needs no conversion and is passed on directly.
    std::vector<Color> colors;
    for (INT i = 0; i < count; ++i)
        colors.push_back(Color(blend[i]));
    return brush->SetInterpolationColors(colors.data(), positions, count);
}

GpStatus WINAPI GdipSetLineTransform(GpLineGradient* brush, const GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(brush && matrix);
    return brush->SetTransform(matrix);
}

GpStatus WINAPI GdipGetLineTransform(GpLineGradient* brush, GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(brush && matrix);
    return brush->GetTransform(matrix);
}

GpStatus WINAPI GdipSetLineGammaCorrection(GpLineGradient* brush, BOOL useGammaCorrection)
{
    RETURN_INVALID_UNLESS(brush);
    return brush->SetGammaCorrection(useGammaCorrection);
}

// count is not tested here. Too few points for an area are a matter for the constructor, whose
// status Made reads before anything reaches the caller.
GpStatus WINAPI GdipCreatePathGradient(const GpPointF* points, INT count, GpWrapMode wrapMode,
                                       GpPathGradient** polyGradient)
{
    RETURN_INVALID_UNLESS(points && polyGradient);
    return Made(new PathGradientBrush(points, count, wrapMode), polyGradient);
}

GpStatus WINAPI GdipCreatePathGradientI(const GpPoint* points, INT count, GpWrapMode wrapMode,
                                        GpPathGradient** polyGradient)
{
    RETURN_INVALID_UNLESS(points && polyGradient);
    return Made(new PathGradientBrush(points, count, wrapMode), polyGradient);
}

// No wrap mode is passed, so the brush starts with the default of the class;
// GdipSetPathGradientWrapMode changes it later.
GpStatus WINAPI GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** polyGradient)
{
    RETURN_INVALID_UNLESS(path && polyGradient);
    return Made(new PathGradientBrush(path), polyGradient);
}

GpStatus WINAPI GdipSetPathGradientCenterColor(GpPathGradient* brush, ARGB colors)
{
    RETURN_INVALID_UNLESS(brush);
    return brush->SetCenterColor(Color(colors));
}

GpStatus WINAPI GdipSetPathGradientCenterPoint(GpPathGradient* brush, const GpPointF* point)
{
    RETURN_INVALID_UNLESS(brush && point);
    return brush->SetCenterPoint(*point);
}

// count is both input and output. It first says how many colours to read, then its address goes to
// SetSurroundColors, so a number that the class stores there is seen by the caller.
GpStatus WINAPI GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const ARGB* color,
                                                           INT* count)
{
    RETURN_INVALID_UNLESS(brush && color && count);
    std::vector<Color> colors;
    // The number is read through the pointer on each round, and it is stable here because the
    // class gets the pointer after the loop. With a count of zero or less no colour is read and
    // the class receives an empty array.
    for (INT i = 0; i < *count; ++i)
        colors.push_back(Color(color[i]));
    return brush->SetSurroundColors(colors.data(), count);
}

// The scales set how large the inner area of pure centre colour is in proportion to the outline.
// With 0.5 for both, it has half the width and half the height of the outline.
GpStatus WINAPI GdipSetPathGradientFocusScales(GpPathGradient* brush, REAL xScale, REAL yScale)
{
    RETURN_INVALID_UNLESS(brush);
    return brush->SetFocusScales(xScale, yScale);
}

// Follows GdipSetLinePresetBlend step for step, with the same minimum of two entries and the same
// temporary colours. In a path gradient, position 0 lies on the outline and position 1 at the
// centre.
GpStatus WINAPI GdipSetPathGradientPresetBlend(GpPathGradient* brush, const ARGB* blend,
                                               const REAL* positions, INT count)
{
    RETURN_INVALID_UNLESS(brush && blend && positions && count >= 2);
    std::vector<Color> colors;
    for (INT i = 0; i < count; ++i)
        colors.push_back(Color(blend[i]));
    return brush->SetInterpolationColors(colors.data(), positions, count);
}

// Clamp is passed to the class like any other mode. The special case in GdipSetLineWrapMode
// belongs to linear gradients.
GpStatus WINAPI GdipSetPathGradientWrapMode(GpPathGradient* brush, GpWrapMode wrapmode)
{
    RETURN_INVALID_UNLESS(brush);
    return brush->SetWrapMode(wrapmode);
}

GpStatus WINAPI GdipSetPathGradientTransform(GpPathGradient* brush, GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(brush && matrix);
    return brush->SetTransform(matrix);
}

// ---------------------------------------------------------------- paths

GpStatus WINAPI GdipCreatePath(GpFillMode brushMode, GpPath** path)
{
    // The new path is empty, so there is nothing that could be invalid and no status is asked for.
    // The two functions below build from caller data and therefore go through Made.
    RETURN_INVALID_UNLESS(path);
    *path = new GraphicsPath(brushMode);
    return Ok;
}

// points and types are parallel arrays of count entries, where a type byte says whether its point
// starts a figure, ends a line or belongs to a curve. A count of zero is accepted, but the array
// pointers must be non-null even then.
GpStatus WINAPI GdipCreatePath2(const GpPointF* points, const BYTE* types, INT count, GpFillMode fillMode,
                                GpPath** path)
{
    RETURN_INVALID_UNLESS(path && points && types && count >= 0);
    return Made(new GraphicsPath(points, types, count, fillMode), path);
}

GpStatus WINAPI GdipCreatePath2I(const GpPoint* points, const BYTE* types, INT count, GpFillMode fillMode,
                                 GpPath** path)
{
    RETURN_INVALID_UNLESS(path && points && types && count >= 0);
    return Made(new GraphicsPath(points, types, count, fillMode), path);
}

GpStatus WINAPI GdipClonePath(GpPath* path, GpPath** clonePath)
{
    RETURN_INVALID_UNLESS(path && clonePath);
    *clonePath = path->Clone();
    return Ok;
}

GpStatus WINAPI GdipDeletePath(GpPath* path)
{
    RETURN_INVALID_UNLESS(path);
    delete path;
    return Ok;
}

// Empties the object but keeps it alive, so the handle stays usable. This suits code that builds
// many paths one after another and saves a delete and a create.
GpStatus WINAPI GdipResetPath(GpPath* path)
{
    RETURN_INVALID_UNLESS(path);
    return path->Reset();
}

// Call this before GdipGetPathTypes and GdipGetPathPoints: it gives the number of entries that
// their arrays need, the same for both.
GpStatus WINAPI GdipGetPointCount(GpPath* path, INT* count)
{
    RETURN_INVALID_UNLESS(path && count);
    *count = path->GetPointCount();
    return Ok;
}

// The buffer belongs to the caller and count states its capacity. Neither is tested here;
// GetPathTypes returns the status when they do not fit the path.
GpStatus WINAPI GdipGetPathTypes(GpPath* path, BYTE* types, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->GetPathTypes(types, count);
}

GpStatus WINAPI GdipGetPathPoints(GpPath* path, GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->GetPathPoints(points, count);
}

GpStatus WINAPI GdipGetPathPointsI(GpPath* path, GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->GetPathPoints(points, count);
}

GpStatus WINAPI GdipGetPathFillMode(GpPath* path, GpFillMode* fillmode)
{
    RETURN_INVALID_UNLESS(path && fillmode);
    *fillmode = path->GetFillMode();
    return Ok;
}

GpStatus WINAPI GdipSetPathFillMode(GpPath* path, GpFillMode fillmode)
{
    RETURN_INVALID_UNLESS(path);
    return path->SetFillMode(fillmode);
}

// Starts a new figure without closing the current one. Without it, a line added next is joined to
// the last point of the figure before.
GpStatus WINAPI GdipStartPathFigure(GpPath* path)
{
    RETURN_INVALID_UNLESS(path);
    return path->StartFigure();
}

// Closes the current figure alone, by a line back to its first point. GdipClosePathFigures does so
// for all open figures, which cannot be undone one by one.
GpStatus WINAPI GdipClosePathFigure(GpPath* path)
{
    RETURN_INVALID_UNLESS(path);
    return path->CloseFigure();
}

GpStatus WINAPI GdipClosePathFigures(GpPath* path)
{
    RETURN_INVALID_UNLESS(path);
    return path->CloseAllFigures();
}

// When the path already has an open figure, the new line is connected to it: after a line that
// ends at (10, 0), adding one from (20, 0) also yields the stretch from 10 to 20.
GpStatus WINAPI GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddLine(x1, y1, x2, y2);
}

GpStatus WINAPI GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddLine(x1, y1, x2, y2);
}

GpStatus WINAPI GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddLines(points, count);
}

GpStatus WINAPI GdipAddPathLine2I(GpPath* path, const GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddLines(points, count);
}

GpStatus WINAPI GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                               REAL sweepAngle)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddArc(x, y, width, height, startAngle, sweepAngle);
}

GpStatus WINAPI GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle,
                                REAL sweepAngle)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddArc(x, y, width, height, startAngle, sweepAngle);
}

GpStatus WINAPI GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                                  REAL y4)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddBezier(x1, y1, x2, y2, x3, y3, x4, y4);
}

GpStatus WINAPI GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4,
                                   INT y4)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddBezier(x1, y1, x2, y2, x3, y3, x4, y4);
}

GpStatus WINAPI GdipAddPathBeziers(GpPath* path, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddBeziers(points, count);
}

GpStatus WINAPI GdipAddPathBeziersI(GpPath* path, const GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddBeziers(points, count);
}

GpStatus WINAPI GdipAddPathCurve(GpPath* path, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddCurve(points, count);
}

GpStatus WINAPI GdipAddPathCurveI(GpPath* path, const GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddCurve(points, count);
}

// The explicit tension controls how far the curve swings between its points; 0 gives straight
// lines. GdipAddPathCurve leaves the argument out and gets the default of the class.
GpStatus WINAPI GdipAddPathCurve2(GpPath* path, const GpPointF* points, INT count, REAL tension)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddCurve(points, count, tension);
}

GpStatus WINAPI GdipAddPathCurve2I(GpPath* path, const GpPoint* points, INT count, REAL tension)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddCurve(points, count, tension);
}

GpStatus WINAPI GdipAddPathClosedCurve(GpPath* path, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddClosedCurve(points, count);
}

GpStatus WINAPI GdipAddPathClosedCurveI(GpPath* path, const GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddClosedCurve(points, count);
}

// Rectangles are added through a RectF, or a Rect in the integer form, while the ellipse calls
// pass four numbers, because the class methods are declared that way. All of these take width and
// height, not a far corner.
GpStatus WINAPI GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddRectangle(RectF(x, y, width, height));
}

GpStatus WINAPI GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddRectangle(Rect(x, y, width, height));
}

GpStatus WINAPI GdipAddPathRectangles(GpPath* path, const GpRectF* rects, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddRectangles(rects, count);
}

GpStatus WINAPI GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddEllipse(x, y, width, height);
}

GpStatus WINAPI GdipAddPathEllipseI(GpPath* path, INT x, INT y, INT width, INT height)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddEllipse(x, y, width, height);
}

GpStatus WINAPI GdipAddPathPie(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                               REAL sweepAngle)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddPie(x, y, width, height, startAngle, sweepAngle);
}

GpStatus WINAPI GdipAddPathPieI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle,
                                REAL sweepAngle)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddPie(x, y, width, height, startAngle, sweepAngle);
}

GpStatus WINAPI GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddPolygon(points, count);
}

GpStatus WINAPI GdipAddPathPolygonI(GpPath* path, const GpPoint* points, INT count)
{
    RETURN_INVALID_UNLESS(path);
    return path->AddPolygon(points, count);
}

// The added path is const and is not taken over, so the caller still deletes it. connect asks for
// its first figure to be joined to the last figure of this path, which needs an open figure to
// join to.
GpStatus WINAPI GdipAddPathPath(GpPath* path, const GpPath* addingPath, BOOL connect)
{
    RETURN_INVALID_UNLESS(path && addingPath);
    return path->AddPath(addingPath, connect);
}

// Takes a family, a style and a size instead of a font, as the text becomes outlines. emSize is
// thus in the units of the path and has no unit of its own. The format may be null in this layer.
GpStatus WINAPI GdipAddPathString(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family,
                                  INT style, REAL emSize, const RectF* layoutRect,
                                  const GpStringFormat* format)
{
    RETURN_INVALID_UNLESS(path && string && family && layoutRect);
    return path->AddString(string, length, family, style, emSize, *layoutRect, format);
}

// Null is taken as nothing to do and gives Ok with the path unchanged. Most matrix parameters in
// these functions behave differently, as a null matrix there is either refused or passed on.
GpStatus WINAPI GdipTransformPath(GpPath* path, GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(path);
    if (!matrix) return Ok;
    return path->Transform(matrix);
}

// Replaces curves by line segments in place, so the original curves cannot be recovered; clone the
// path first if they are still needed. A smaller flatness means more segments. The matrix is
// passed on untested.
GpStatus WINAPI GdipFlattenPath(GpPath* path, GpMatrix* matrix, REAL flatness)
{
    RETURN_INVALID_UNLESS(path);
    return path->Flatten(matrix, flatness);
}

// The path becomes the outline of the stroke that the pen would draw, which is why the pen is
// required. The change is made in place, as in GdipFlattenPath, and the matrix is likewise left to
// the class.
GpStatus WINAPI GdipWidenPath(GpPath* nativePath, GpPen* pen, GpMatrix* matrix, REAL flatness)
{
    RETURN_INVALID_UNLESS(nativePath && pen);
    return nativePath->Widen(pen, matrix, flatness);
}

// matrix and pen are left to the class, null or not. A pen makes the bounds grow by the stroke: a
// pen of width 4 reaches 2 units to either side of the outline.
GpStatus WINAPI GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix,
                                       const GpPen* pen)
{
    RETURN_INVALID_UNLESS(path && bounds);
    return path->GetBounds(bounds, matrix, pen);
}

GpStatus WINAPI GdipGetPathWorldBoundsI(GpPath* path, GpRect* bounds, const GpMatrix* matrix,
                                        const GpPen* pen)
{
    RETURN_INVALID_UNLESS(path && bounds);
    return path->GetBounds(bounds, matrix, pen);
}

// The graphics object is not in the null test, so the question can be put without one. When it is
// given, its settings can influence the answer.
GpStatus WINAPI GdipIsVisiblePathPoint(GpPath* path, REAL x, REAL y, GpGraphics* graphics, BOOL* result)
{
    RETURN_INVALID_UNLESS(path && result);
    *result = path->IsVisible(x, y, graphics);
    return Ok;
}

// Asks whether the point lies on the stroke and not inside the area, so the pen is required: a
// wider pen makes more points count as hits.
GpStatus WINAPI GdipIsOutlineVisiblePathPoint(GpPath* path, REAL x, REAL y, GpPen* pen, GpGraphics* graphics,
                                              BOOL* result)
{
    RETURN_INVALID_UNLESS(path && pen && result);
    *result = path->IsOutlineVisible(x, y, pen, graphics);
    return Ok;
}

// ---------------------------------------------------------------- matrices

GpStatus WINAPI GdipCreateMatrix(GpMatrix** matrix)
{
    // A matrix from here is the identity, so points pass through it unchanged until an element is
    // set or an operation is applied.
    RETURN_INVALID_UNLESS(matrix);
    *matrix = new Matrix();
    return Ok;
}

// The elements follow the row vector layout of GDI+: x' = m11 * x + m21 * y + dx and y' = m12 * x
// + m22 * y + dy. With 2, 0, 0, 3, 10, 20 the point (1, 1) becomes (12, 23).
GpStatus WINAPI GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix)
{
    RETURN_INVALID_UNLESS(matrix);
    *matrix = new Matrix(m11, m12, m21, m22, dx, dy);
    return Ok;
}

GpStatus WINAPI GdipCloneMatrix(GpMatrix* matrix, GpMatrix** cloneMatrix)
{
    RETURN_INVALID_UNLESS(matrix && cloneMatrix);
    *cloneMatrix = matrix->Clone();
    return Ok;
}

GpStatus WINAPI GdipDeleteMatrix(GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(matrix);
    delete matrix;
    return Ok;
}

GpStatus WINAPI GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx,
                                      REAL dy)
{
    RETURN_INVALID_UNLESS(matrix);
    return matrix->SetElements(m11, m12, m21, m22, dx, dy);
}

// Writes six values in the order in which GdipCreateMatrix2 takes them, so matrixOut has to have
// room for six REALs. No count is passed that could guard against a smaller array.
GpStatus WINAPI GdipGetMatrixElements(const GpMatrix* matrix, REAL* matrixOut)
{
    RETURN_INVALID_UNLESS(matrix && matrixOut);
    return matrix->GetElements(matrixOut);
}

// The result is stored in the first matrix and the second is just an operand. order decides on
// which side the operand stands, which matters because the two products differ in general.
GpStatus WINAPI GdipMultiplyMatrix(GpMatrix* matrix, GpMatrix* matrix2, GpMatrixOrder order)
{
    RETURN_INVALID_UNLESS(matrix && matrix2);
    return matrix->Multiply(matrix2, order);
}

GpStatus WINAPI GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order)
{
    RETURN_INVALID_UNLESS(matrix);
    return matrix->Translate(offsetX, offsetY, order);
}

GpStatus WINAPI GdipScaleMatrix(GpMatrix* matrix, REAL scaleX, REAL scaleY, GpMatrixOrder order)
{
    RETURN_INVALID_UNLESS(matrix);
    return matrix->Scale(scaleX, scaleY, order);
}

GpStatus WINAPI GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order)
{
    RETURN_INVALID_UNLESS(matrix);
    return matrix->Rotate(angle, order);
}

GpStatus WINAPI GdipShearMatrix(GpMatrix* matrix, REAL shearX, REAL shearY, GpMatrixOrder order)
{
    RETURN_INVALID_UNLESS(matrix);
    return matrix->Shear(shearX, shearY, order);
}

// Works in place, and a matrix that flattens the plane has no inverse: with a scale of 0 in x the
// determinant is 0. GdipIsMatrixInvertible answers this beforehand without changing the matrix.
GpStatus WINAPI GdipInvertMatrix(GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(matrix);
    return matrix->Invert();
}

GpStatus WINAPI GdipTransformMatrixPoints(GpMatrix* matrix, GpPointF* pts, INT count)
{
    RETURN_INVALID_UNLESS(matrix);
    return matrix->TransformPoints(pts, count);
}

GpStatus WINAPI GdipTransformMatrixPointsI(GpMatrix* matrix, GpPoint* pts, INT count)
{
    RETURN_INVALID_UNLESS(matrix);
    return matrix->TransformPoints(pts, count);
}

// Treats the pairs as directions and leaves out the translation, unlike GdipTransformMatrixPoints.
// With elements 2, 0, 0, 3, 10, 20 the pair (1, 1) becomes (2, 3) and not (12, 23). The array is
// overwritten.
GpStatus WINAPI GdipVectorTransformMatrixPoints(GpMatrix* matrix, GpPointF* pts, INT count)
{
    RETURN_INVALID_UNLESS(matrix);
    return matrix->TransformVectors(pts, count);
}

GpStatus WINAPI GdipIsMatrixInvertible(const GpMatrix* matrix, BOOL* result)
{
    RETURN_INVALID_UNLESS(matrix && result);
    *result = matrix->IsInvertible();
    return Ok;
}

GpStatus WINAPI GdipIsMatrixIdentity(const GpMatrix* matrix, BOOL* result)
{
    RETURN_INVALID_UNLESS(matrix && result);
    *result = matrix->IsIdentity();
    return Ok;
}

GpStatus WINAPI GdipIsMatrixEqual(const GpMatrix* matrix, const GpMatrix* matrix2, BOOL* result)
{
    RETURN_INVALID_UNLESS(matrix && matrix2 && result);
    *result = matrix->Equals(matrix2);
    return Ok;
}

// ---------------------------------------------------------------- regions

GpStatus WINAPI GdipCreateRegion(GpRegion** region)
{
    // A region made without a shape covers the whole plane and is not empty. Code that wants to
    // collect areas by union has to call GdipSetEmpty first, or the union stays infinite.
    RETURN_INVALID_UNLESS(region);
    *region = new Region();
    return Ok;
}

GpStatus WINAPI GdipCreateRegionRect(const GpRectF* rect, GpRegion** region)
{
    RETURN_INVALID_UNLESS(rect && region);
    *region = new Region(*rect);
    return Ok;
}

GpStatus WINAPI GdipCreateRegionRectI(const GpRect* rect, GpRegion** region)
{
    RETURN_INVALID_UNLESS(rect && region);
    *region = new Region(*rect);
    return Ok;
}

// The region is built from the path as an operand that remains the caller's, so path and region
// are deleted separately.
GpStatus WINAPI GdipCreateRegionPath(GpPath* path, GpRegion** region)
{
    RETURN_INVALID_UNLESS(path && region);
    *region = new Region(path);
    return Ok;
}

GpStatus WINAPI GdipCloneRegion(GpRegion* region, GpRegion** cloneRegion)
{
    RETURN_INVALID_UNLESS(region && cloneRegion);
    *cloneRegion = region->Clone();
    return Ok;
}

GpStatus WINAPI GdipDeleteRegion(GpRegion* region)
{
    RETURN_INVALID_UNLESS(region);
    delete region;
    return Ok;
}

// Restores the state of a region fresh from GdipCreateRegion. It is the counterpart of
// GdipSetEmpty, and both drop the shape that was there.
GpStatus WINAPI GdipSetInfinite(GpRegion* region)
{
    RETURN_INVALID_UNLESS(region);
    return region->MakeInfinite();
}

GpStatus WINAPI GdipSetEmpty(GpRegion* region)
{
    RETURN_INVALID_UNLESS(region);
    return region->MakeEmpty();
}

namespace detail
{
namespace
{
// Shared by the four GdipCombineRegion functions, which differ just in how they obtain the second
// operand. The result is written into region and other is not changed. Take region as 0 to 10 and
// other as 5 to 15 on a line for the examples at the cases.
GpStatus CombineWith(GpRegion* region, const Region& other, CombineMode mode)
{
    switch (mode)
    {
    // Region has a method for each of the other modes, but replacing is done here by assigning the
    // root. That copies the shape description and leaves the region object itself in place.
    // Example: 5 to 15.
    case CombineModeReplace:
        region->Data().root = other.Data().root;
        return Ok;
    // Example: 5 to 10, the part common to both. The result can be empty, which is still a
    // success.
    case CombineModeIntersect:
        return region->Intersect(&other);
    case CombineModeUnion:
        return region->Union(&other);
    // Example: 0 to 5 and 10 to 15, the parts that belong to exactly one operand.
    case CombineModeXor:
        return region->Xor(&other);
    // Exclude and complement are mirror images and easy to confuse. Exclude keeps what is in
    // region but not in other, so the example gives 0 to 5.
    case CombineModeExclude:
        return region->Exclude(&other);
    // Complement keeps what is in other but not in region, so the example gives 10 to 15.
    case CombineModeComplement:
        return region->Complement(&other);
    }
    // Reached for a value that matches none of the modes above, as a caller of the flat interface
    // can pass any number. The region has not been touched at this point.
    return InvalidParameter;
}
} // namespace
} // namespace detail

// The rectangle becomes a temporary Region so that one helper can serve all kinds of operand. The
// temporary lives until the call has returned, so the combined region must not refer to that
// object afterwards.
GpStatus WINAPI GdipCombineRegionRect(GpRegion* region, const GpRectF* rect, CombineMode combineMode)
{
    RETURN_INVALID_UNLESS(region && rect);
    return CombineWith(region, Region(*rect), combineMode);
}

GpStatus WINAPI GdipCombineRegionRectI(GpRegion* region, const GpRect* rect, CombineMode combineMode)
{
    RETURN_INVALID_UNLESS(region && rect);
    return CombineWith(region, Region(*rect), combineMode);
}

GpStatus WINAPI GdipCombineRegionPath(GpRegion* region, GpPath* path, CombineMode combineMode)
{
    RETURN_INVALID_UNLESS(region && path);
    return CombineWith(region, Region(path), combineMode);
}

// The second region already exists, so it is passed by reference without a copy and remains the
// caller's.
GpStatus WINAPI GdipCombineRegionRegion(GpRegion* region, GpRegion* region2, CombineMode combineMode)
{
    RETURN_INVALID_UNLESS(region && region2);
    return CombineWith(region, *region2, combineMode);
}

GpStatus WINAPI GdipTranslateRegion(GpRegion* region, REAL dx, REAL dy)
{
    RETURN_INVALID_UNLESS(region);
    return region->Translate(dx, dy);
}

GpStatus WINAPI GdipTransformRegion(GpRegion* region, GpMatrix* matrix)
{
    RETURN_INVALID_UNLESS(region && matrix);
    return region->Transform(matrix);
}

// The graphics object is required here, as it is for the empty and infinite tests, because a
// region is independent of a device until it is measured against one.
GpStatus WINAPI GdipGetRegionBounds(GpRegion* region, GpGraphics* graphics, GpRectF* rect)
{
    RETURN_INVALID_UNLESS(region && graphics && rect);
    return region->GetBounds(rect, graphics);
}

GpStatus WINAPI GdipGetRegionBoundsI(GpRegion* region, GpGraphics* graphics, GpRect* rect)
{
    RETURN_INVALID_UNLESS(region && graphics && rect);
    return region->GetBounds(rect, graphics);
}

GpStatus WINAPI GdipIsEmptyRegion(GpRegion* region, GpGraphics* graphics, BOOL* result)
{
    RETURN_INVALID_UNLESS(region && graphics && result);
    *result = region->IsEmpty(graphics);
    return Ok;
}

GpStatus WINAPI GdipIsInfiniteRegion(GpRegion* region, GpGraphics* graphics, BOOL* result)
{
    RETURN_INVALID_UNLESS(region && graphics && result);
    *result = region->IsInfinite(graphics);
    return Ok;
}

// The one query on regions in this group that lets a null graphics object through to the class.
GpStatus WINAPI GdipIsVisibleRegionPoint(GpRegion* region, REAL x, REAL y, GpGraphics* graphics, BOOL* result)
{
    RETURN_INVALID_UNLESS(region && result);
    *result = region->IsVisible(x, y, graphics);
    return Ok;
}

// ---------------------------------------------------------------- images

GpStatus WINAPI GdipLoadImageFromFile(const WCHAR* filename, GpImage** image)
{
    // FromFile builds the object, and Made then inspects it. A file that cannot be read or decoded
    // thus ends in a status and a null output, not in an image object that carries an error.
    RETURN_INVALID_UNLESS(filename && image);
    return Made(Image::FromFile(filename), image);
}

// The clone can fail, and the class reports this by returning null. The reason is then looked up
// on the source image, since there is no copy to ask. The output is null in that case.
GpStatus WINAPI GdipCloneImage(GpImage* image, GpImage** cloneImage)
{
    RETURN_INVALID_UNLESS(image && cloneImage);
    *cloneImage = image->Clone();
    return *cloneImage ? Ok : image->GetLastStatus();
}

// Serves bitmaps as well, which have no delete function of their own in this file. The delete goes
// through the Image pointer, so it depends on a virtual destructor there.
GpStatus WINAPI GdipDisposeImage(GpImage* image)
{
    RETURN_INVALID_UNLESS(image);
    delete image;
    return Ok;
}

// The encoder is chosen by clsidEncoder and not by the extension of the file name, so the two can
// disagree. encoderParams is optional in this layer. Class ids can be found through
// GdipGetImageEncoders.
GpStatus WINAPI GdipSaveImageToFile(GpImage* image, const WCHAR* filename, const CLSID* clsidEncoder,
                                    const EncoderParameters* encoderParams)
{
    RETURN_INVALID_UNLESS(image && filename && clsidEncoder);
    return image->Save(filename, clsidEncoder, encoderParams);
}

GpStatus WINAPI GdipGetImageType(GpImage* image, ImageType* type)
{
    RETURN_INVALID_UNLESS(image && type);
    *type = image->GetType();
    return Ok;
}

GpStatus WINAPI GdipGetImageWidth(GpImage* image, UINT* width)
{
    RETURN_INVALID_UNLESS(image && width);
    *width = image->GetWidth();
    return Ok;
}

GpStatus WINAPI GdipGetImageHeight(GpImage* image, UINT* height)
{
    RETURN_INVALID_UNLESS(image && height);
    *height = image->GetHeight();
    return Ok;
}

GpStatus WINAPI GdipGetImageBounds(GpImage* image, GpRectF* srcRect, GpUnit* srcUnit)
{
    RETURN_INVALID_UNLESS(image && srcRect && srcUnit);
    return image->GetBounds(srcRect, srcUnit);
}

// The physical dimension comes from the class as one SizeF and is split into two outputs. Both are
// written whatever the status is, so the values should be used just when the call returned Ok.
GpStatus WINAPI GdipGetImageDimension(GpImage* image, REAL* width, REAL* height)
{
    RETURN_INVALID_UNLESS(image && width && height);
    SizeF s;
    Status st = image->GetPhysicalDimension(&s);
    *width = s.Width;
    *height = s.Height;
    return st;
}

GpStatus WINAPI GdipGetImagePixelFormat(GpImage* image, PixelFormat* format)
{
    RETURN_INVALID_UNLESS(image && format);
    *format = image->GetPixelFormat();
    return Ok;
}

GpStatus WINAPI GdipGetImageRawFormat(GpImage* image, GUID* format)
{
    RETURN_INVALID_UNLESS(image && format);
    return image->GetRawFormat(format);
}

GpStatus WINAPI GdipGetImageFlags(GpImage* image, UINT* flags)
{
    RETURN_INVALID_UNLESS(image && flags);
    *flags = image->GetFlags();
    return Ok;
}

GpStatus WINAPI GdipGetImageHorizontalResolution(GpImage* image, REAL* resolution)
{
    RETURN_INVALID_UNLESS(image && resolution);
    *resolution = image->GetHorizontalResolution();
    return Ok;
}

GpStatus WINAPI GdipGetImageVerticalResolution(GpImage* image, REAL* resolution)
{
    RETURN_INVALID_UNLESS(image && resolution);
    *resolution = image->GetVerticalResolution();
    return Ok;
}

// Changes the image in place. A turn by 90 or 270 degrees swaps width and height, so sizes read
// earlier through GdipGetImageWidth and GdipGetImageHeight are out of date afterwards.
GpStatus WINAPI GdipImageRotateFlip(GpImage* image, RotateFlipType rfType)
{
    RETURN_INVALID_UNLESS(image);
    return image->RotateFlip(rfType);
}

// First of two steps: it gives the number of encoders and the size in bytes of the buffer for
// them. Both numbers are then passed to GdipGetImageEncoders together with a buffer of that size.
GpStatus WINAPI GdipGetImageEncodersSize(UINT* numEncoders, UINT* size)
{
    return GetImageEncodersSize(numEncoders, size);
}

// size can be larger than numEncoders times the size of one ImageCodecInfo, because the strings
// that the entries point to lie in the same buffer. The buffer is therefore kept as long as the
// entries are used, and freed as one block.
GpStatus WINAPI GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders)
{
    return GetImageEncoders(numEncoders, size, encoders);
}

GpStatus WINAPI GdipGetImageDecodersSize(UINT* numDecoders, UINT* size)
{
    return GetImageDecodersSize(numDecoders, size);
}

GpStatus WINAPI GdipGetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders)
{
    return GetImageDecoders(numDecoders, size, decoders);
}

// scan0 is not tested, so a bitmap can be asked for with or without existing pixel memory. stride
// is the distance in bytes between rows and can exceed the bytes used: 3 pixels of 24 bits take 9
// bytes, padded to 12.
GpStatus WINAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                          GpBitmap** bitmap)
{
    RETURN_INVALID_UNLESS(bitmap);
    return Made(new Bitmap(width, height, stride, format, scan0), bitmap);
}

GpStatus WINAPI GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap)
{
    RETURN_INVALID_UNLESS(filename && bitmap);
    return Made(new Bitmap(filename), bitmap);
}

// The target serves as a reference for the new bitmap and is not drawn on. To draw into the
// result, get a graphics object for it with GdipGetImageGraphicsContext.
GpStatus WINAPI GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics* target, GpBitmap** bitmap)
{
    RETURN_INVALID_UNLESS(target && bitmap);
    return Made(new Bitmap(width, height, target), bitmap);
}

// The bitmap handle is required, while the palette handle goes on untested, as it matters just for
// bitmaps with indexed colours.
GpStatus WINAPI GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE hpal, GpBitmap** bitmap)
{
    RETURN_INVALID_UNLESS(hbm && bitmap);
    return Made(new Bitmap(hbm, hpal), bitmap);
}

// Makes a GDI bitmap whose handle belongs to the caller and is released with DeleteObject, not
// with GdipDisposeImage. The background colour stands behind transparent pixels. Note that the
// class method takes its two arguments in the opposite order.
GpStatus WINAPI GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbmReturn, ARGB background)
{
    RETURN_INVALID_UNLESS(bitmap && hbmReturn);
    return bitmap->GetHBITMAP(Color(background), hbmReturn);
}

// Copies a part of the bitmap, converted to the given format. As in GdipCloneImage, failure shows
// as a null copy and the status is then read from the source.
GpStatus WINAPI GdipCloneBitmapArea(REAL x, REAL y, REAL width, REAL height, PixelFormat format,
                                    GpBitmap* srcBitmap, GpBitmap** dstBitmap)
{
    RETURN_INVALID_UNLESS(srcBitmap && dstBitmap);
    *dstBitmap = srcBitmap->Clone(x, y, width, height, format);
    return *dstBitmap ? Ok : srcBitmap->GetLastStatus();
}

GpStatus WINAPI GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format,
                                     GpBitmap* srcBitmap, GpBitmap** dstBitmap)
{
    RETURN_INVALID_UNLESS(srcBitmap && dstBitmap);
    *dstBitmap = srcBitmap->Clone(x, y, width, height, format);
    return *dstBitmap ? Ok : srcBitmap->GetLastStatus();
}

// Describes the pixels in lockedBitmapData, which the caller has to keep for GdipBitmapUnlockBits.
// rect is passed on untested. The flags tell whether the pixels are to be read, written or both.
GpStatus WINAPI GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format,
                                   BitmapData* lockedBitmapData)
{
    RETURN_INVALID_UNLESS(bitmap && lockedBitmapData);
    return bitmap->LockBits(rect, flags, format, lockedBitmapData);
}

// Takes the same structure that the lock call filled in, since it tells the class which pixels to
// write back. The pixel pointer inside must not be used after this call.
GpStatus WINAPI GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* lockedBitmapData)
{
    RETURN_INVALID_UNLESS(bitmap && lockedBitmapData);
    return bitmap->UnlockBits(lockedBitmapData);
}

// Writes the output on success alone, so for a position outside the bitmap the caller's variable
// keeps its value. Callers who read many pixels do better with one GdipBitmapLockBits than with a
// call per pixel.
GpStatus WINAPI GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color)
{
    RETURN_INVALID_UNLESS(bitmap && color);
    Color c;
    Status s = bitmap->GetPixel(x, y, &c);
    if (s == Ok) *color = c.GetValue();
    return s;
}

GpStatus WINAPI GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color)
{
    RETURN_INVALID_UNLESS(bitmap);
    return bitmap->SetPixel(x, y, Color(color));
}

// Changes the recorded resolution and not the pixels: 300 pixels at 100 dpi are 3 inches wide, and
// at 150 dpi 2 inches. Drawing without an explicit size is affected by this.
GpStatus WINAPI GdipBitmapSetResolution(GpBitmap* bitmap, REAL xdpi, REAL ydpi)
{
    RETURN_INVALID_UNLESS(bitmap);
    return bitmap->SetResolution(xdpi, ydpi);
}

GpStatus WINAPI GdipCreateImageAttributes(GpImageAttributes** imageattr)
{
    RETURN_INVALID_UNLESS(imageattr);
    *imageattr = new ImageAttributes();
    return Ok;
}

GpStatus WINAPI GdipCloneImageAttributes(const GpImageAttributes* imageattr,
                                         GpImageAttributes** cloneImageattr)
{
    RETURN_INVALID_UNLESS(imageattr && cloneImageattr);
    *cloneImageattr = imageattr->Clone();
    return Ok;
}

GpStatus WINAPI GdipDisposeImageAttributes(GpImageAttributes* imageattr)
{
    RETURN_INVALID_UNLESS(imageattr);
    delete imageattr;
    return Ok;
}

// One flat function covers two class methods: enableFlag selects between setting a matrix and
// clearing it. The setting applies to the given adjustment type, so other types keep theirs.
GpStatus WINAPI GdipSetImageAttributesColorMatrix(GpImageAttributes* imageattr, ColorAdjustType type,
                                                  BOOL enableFlag, const ColorMatrix* colorMatrix,
                                                  const ColorMatrix*, ColorMatrixFlags flags)
{
    RETURN_INVALID_UNLESS(imageattr);
    if (!enableFlag) return imageattr->ClearColorMatrix(type);
    // Tested after the branch for clearing and not together with imageattr, because a caller who
    // switches the matrix off may pass null for it.
    RETURN_INVALID_UNLESS(colorMatrix);
    return imageattr->SetColorMatrix(colorMatrix, flags, type);
}

// Colours between the low and the high key become transparent, compared per component: with
// 0xFF000000 and 0xFF101010 a pixel of 0xFF080808 matches. When enableFlag is false, both keys are
// ignored and the range for this type is removed.
GpStatus WINAPI GdipSetImageAttributesColorKeys(GpImageAttributes* imageattr, ColorAdjustType type,
                                                BOOL enableFlag, ARGB colorLow, ARGB colorHigh)
{
    RETURN_INVALID_UNLESS(imageattr);
    if (!enableFlag) return imageattr->ClearColorKey(type);
    return imageattr->SetColorKey(Color(colorLow), Color(colorHigh), type);
}

GpStatus WINAPI GdipSetImageAttributesWrapMode(GpImageAttributes* imageAttr, WrapMode wrap, ARGB argb,
                                               BOOL clamp)
{
    RETURN_INVALID_UNLESS(imageAttr);
    return imageAttr->SetWrapMode(wrap, Color(argb), clamp);
}

// ---------------------------------------------------------------- fonts and string formats

GpStatus WINAPI GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* fontCollection,
                                             GpFontFamily** fontFamily)
{
    // The collection is not in the null test: without one the name is looked up among the
    // installed fonts. An unknown name shows in the status of the new object, and Made then
    // returns that status with a null output.
    RETURN_INVALID_UNLESS(name && fontFamily);
    return Made(new FontFamily(name, fontCollection), fontFamily);
}

GpStatus WINAPI GdipCloneFontFamily(GpFontFamily* fontFamily, GpFontFamily** clonedFontFamily)
{
    RETURN_INVALID_UNLESS(fontFamily && clonedFontFamily);
    *clonedFontFamily = fontFamily->Clone();
    return Ok;
}

// Compares the pointer with the three shared families before deleting, and answers Ok for them. A
// caller can therefore release any family in the same way without knowing where it came from.
GpStatus WINAPI GdipDeleteFontFamily(GpFontFamily* fontFamily)
{
    RETURN_INVALID_UNLESS(fontFamily);
    // The generic families are shared and stay.
    if (fontFamily == FontFamily::GenericSansSerif() || fontFamily == FontFamily::GenericSerif() ||
        fontFamily == FontFamily::GenericMonospace())
        return Ok;
    delete fontFamily;
    return Ok;
}

// Hands out a clone of the shared family, so the caller has an object of its own to release with
// GdipDeleteFontFamily. The serif and monospace functions below work the same way.
GpStatus WINAPI GdipGetGenericFontFamilySansSerif(GpFontFamily** nativeFamily)
{
    RETURN_INVALID_UNLESS(nativeFamily);
    *nativeFamily = FontFamily::GenericSansSerif()->Clone();
    // The clone has been stored already when its availability is tested, so the output is set even
    // when the status is FontFamilyNotFound.
    return (*nativeFamily)->IsAvailable() ? Ok : FontFamilyNotFound;
}

GpStatus WINAPI GdipGetGenericFontFamilySerif(GpFontFamily** nativeFamily)
{
    RETURN_INVALID_UNLESS(nativeFamily);
    *nativeFamily = FontFamily::GenericSerif()->Clone();
    return (*nativeFamily)->IsAvailable() ? Ok : FontFamilyNotFound;
}

GpStatus WINAPI GdipGetGenericFontFamilyMonospace(GpFontFamily** nativeFamily)
{
    RETURN_INVALID_UNLESS(nativeFamily);
    *nativeFamily = FontFamily::GenericMonospace()->Clone();
    return (*nativeFamily)->IsAvailable() ? Ok : FontFamilyNotFound;
}

// The array size in the parameter list is a note for the reader, as C++ passes a pointer. The
// caller has to supply room for LF_FACESIZE characters, terminator included.
GpStatus WINAPI GdipGetFamilyName(const GpFontFamily* family, WCHAR name[LF_FACESIZE], WORD language)
{
    RETURN_INVALID_UNLESS(family);
    return family->GetFamilyName(name, language);
}

GpStatus WINAPI GdipIsStyleAvailable(const GpFontFamily* family, INT style, BOOL* isStyleAvailable)
{
    RETURN_INVALID_UNLESS(family && isStyleAvailable);
    *isStyleAvailable = family->IsStyleAvailable(style);
    return Ok;
}

// The order inside the test matters: && stops at the first null, so IsAvailable is not called on a
// null family. An unavailable family has no metrics and gives InvalidParameter. The ascent,
// descent and line spacing calls repeat this test.
GpStatus WINAPI GdipGetEmHeight(const GpFontFamily* family, INT style, UINT16* emHeight)
{
    RETURN_INVALID_UNLESS(family && emHeight && family->IsAvailable());
    *emHeight = family->GetEmHeight(style);
    return Ok;
}

// The result is in design units and has to be divided by the em height to be of use. With an
// ascent of 1536, an em height of 2048 and a font size of 16, the ascent is 16 * 1536 / 2048 = 12.
GpStatus WINAPI GdipGetCellAscent(const GpFontFamily* family, INT style, UINT16* cellAscent)
{
    RETURN_INVALID_UNLESS(family && cellAscent && family->IsAvailable());
    *cellAscent = family->GetCellAscent(style);
    return Ok;
}

GpStatus WINAPI GdipGetCellDescent(const GpFontFamily* family, INT style, UINT16* cellDescent)
{
    RETURN_INVALID_UNLESS(family && cellDescent && family->IsAvailable());
    *cellDescent = family->GetCellDescent(style);
    return Ok;
}

// The distance between baselines in design units, scaled like the ascent. It can be larger than
// ascent plus descent, as a font may ask for extra space between lines.
GpStatus WINAPI GdipGetLineSpacing(const GpFontFamily* family, INT style, UINT16* lineSpacing)
{
    RETURN_INVALID_UNLESS(family && lineSpacing && family->IsAvailable());
    *lineSpacing = family->GetLineSpacing(style);
    return Ok;
}

GpStatus WINAPI GdipNewInstalledFontCollection(GpFontCollection** fontCollection)
{
    RETURN_INVALID_UNLESS(fontCollection);
    // Made on the first call and kept for the rest of the process, so all callers receive the same
    // pointer. It is not theirs to delete. The initialisation of a local static runs once even
    // when several threads arrive together.
    static InstalledFontCollection* installed = new InstalledFontCollection();
    *fontCollection = installed;
    return Ok;
}

// In contrast to the installed collection, each call makes a new object, which the caller owns and
// gives up with GdipDeletePrivateFontCollection.
GpStatus WINAPI GdipNewPrivateFontCollection(GpFontCollection** fontCollection)
{
    RETURN_INVALID_UNLESS(fontCollection);
    *fontCollection = new PrivateFontCollection();
    return Ok;
}

// Takes the address of the caller's pointer, unlike the other delete functions, so that it can set
// it to null after the delete. A second call with the same variable then ends at the test with
// InvalidParameter.
GpStatus WINAPI GdipDeletePrivateFontCollection(GpFontCollection** fontCollection)
{
    RETURN_INVALID_UNLESS(fontCollection && *fontCollection);
    delete *fontCollection;
    *fontCollection = nullptr;
    return Ok;
}

// The isPrivate test guards the cast in the next statement: static_cast checks nothing at run
// time, and the installed collection is not a PrivateFontCollection. The test comes last, so the
// collection is known to be non-null by then.
GpStatus WINAPI GdipPrivateAddFontFile(GpFontCollection* fontCollection, const WCHAR* filename)
{
    RETURN_INVALID_UNLESS(fontCollection && filename && fontCollection->Data().isPrivate);
    return static_cast<PrivateFontCollection*>(fontCollection)->AddFontFile(filename);
}

// The same guard as for files, with the font in memory. length is the size of that memory in bytes
// and is not tested here; AddMemoryFont supplies the status.
GpStatus WINAPI GdipPrivateAddMemoryFont(GpFontCollection* fontCollection, const void* memory, INT length)
{
    RETURN_INVALID_UNLESS(fontCollection && memory && fontCollection->Data().isPrivate);
    return static_cast<PrivateFontCollection*>(fontCollection)->AddMemoryFont(memory, length);
}

GpStatus WINAPI GdipGetFontCollectionFamilyCount(GpFontCollection* fontCollection, INT* numFound)
{
    RETURN_INVALID_UNLESS(fontCollection && numFound);
    *numFound = fontCollection->GetFamilyCount();
    return Ok;
}

// numSought is the capacity of gpfamilies, and numFound receives how many entries are valid.
// GdipGetFontCollectionFamilyCount gives a fitting capacity beforehand. The entries stored are
// clones, each to be released by the caller.
GpStatus WINAPI GdipGetFontCollectionFamilyList(GpFontCollection* fontCollection, INT numSought,
                                                GpFontFamily* gpfamilies[], INT* numFound)
{
    RETURN_INVALID_UNLESS(fontCollection && gpfamilies && numFound && numSought > 0);
    // The class fills an array of objects, while the caller expects an array of pointers, so the
    // families are gathered in this vector first. Its elements die at the end of the function,
    // which is why clones and not their addresses are handed out.
    std::vector<FontFamily> families((size_t)numSought);
    Status s = fontCollection->GetFamilies(numSought, families.data(), numFound);
    if (s != Ok) return s;
    // Runs to the number found and not to numSought: with room for 10 and 3 families found,
    // entries 3 to 9 of the caller's array are left as they were. The index stays inside the
    // vector as long as GetFamilies reports no more than it was asked for.
    for (INT i = 0; i < *numFound; ++i)
        gpfamilies[i] = families[(size_t)i].Clone();
    return Ok;
}

// unit arrives as a plain INT and is cast without a test, so a value outside the enumeration gets
// as far as the constructor. Its verdict comes back through Made.
GpStatus WINAPI GdipCreateFont(const GpFontFamily* fontFamily, REAL emSize, INT style, INT unit,
                               GpFont** font)
{
    RETURN_INVALID_UNLESS(fontFamily && font);
    return Made(new Font(fontFamily, emSize, style, (Unit)unit), font);
}

GpStatus WINAPI GdipCreateFontFromDC(HDC hdc, GpFont** font)
{
    RETURN_INVALID_UNLESS(hdc && font);
    return Made(new Font(hdc), font);
}

// Just the LOGFONTW and the output are required. The device context is passed on as it is, whereas
// GdipCreateFontFromDC, which takes the font from the context, refuses null.
GpStatus WINAPI GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW* logfont, GpFont** font)
{
    RETURN_INVALID_UNLESS(logfont && font);
    return Made(new Font(hdc, logfont), font);
}

GpStatus WINAPI GdipCloneFont(GpFont* font, GpFont** cloneFont)
{
    RETURN_INVALID_UNLESS(font && cloneFont);
    *cloneFont = font->Clone();
    return Ok;
}

GpStatus WINAPI GdipDeleteFont(GpFont* font)
{
    RETURN_INVALID_UNLESS(font);
    delete font;
    return Ok;
}

// Made is not used because the status to be judged is that of the font's GetFamily and not that of
// the new, still empty family. The steps are otherwise the same: delete and null output on
// failure, ownership to the caller on success.
GpStatus WINAPI GdipGetFamily(GpFont* font, GpFontFamily** family)
{
    RETURN_INVALID_UNLESS(font && family);
    FontFamily* f = new FontFamily();
    Status s = font->GetFamily(f);
    if (s != Ok)
    {
        delete f;
        *family = nullptr;
        return s;
    }
    *family = f;
    return Ok;
}

GpStatus WINAPI GdipGetFontStyle(GpFont* font, INT* style)
{
    RETURN_INVALID_UNLESS(font && style);
    *style = font->GetStyle();
    return Ok;
}

GpStatus WINAPI GdipGetFontSize(GpFont* font, REAL* size)
{
    RETURN_INVALID_UNLESS(font && size);
    *size = font->GetSize();
    return Ok;
}

GpStatus WINAPI GdipGetFontUnit(GpFont* font, Unit* unit)
{
    RETURN_INVALID_UNLESS(font && unit);
    *unit = font->GetUnit();
    return Ok;
}

// Without a graphics object the height is worked out for 96 dpi, the same as
// GdipGetFontHeightGivenDPI with 96. With one, its own settings count, so the two answers can
// differ for the same font on a device of another resolution.
GpStatus WINAPI GdipGetFontHeight(const GpFont* font, const GpGraphics* graphics, REAL* height)
{
    RETURN_INVALID_UNLESS(font && height);
    *height = graphics ? font->GetHeight(graphics) : font->GetHeight(96.0f);
    return Ok;
}

GpStatus WINAPI GdipGetFontHeightGivenDPI(const GpFont* font, REAL dpi, REAL* height)
{
    RETURN_INVALID_UNLESS(font && height);
    *height = font->GetHeight(dpi);
    return Ok;
}

GpStatus WINAPI GdipGetLogFontW(GpFont* font, GpGraphics* graphics, LOGFONTW* logfontW)
{
    RETURN_INVALID_UNLESS(font && logfontW);
    return font->GetLogFontW(graphics, logfontW);
}

GpStatus WINAPI GdipCreateStringFormat(INT formatAttributes, WORD language, GpStringFormat** format)
{
    RETURN_INVALID_UNLESS(format);
    *format = new StringFormat(formatAttributes, language);
    return Ok;
}

// Returns the shared object itself and not a copy. The const_cast is needed because the flat
// interface has no const output, so a setter called on this pointer would alter the format for all
// its users. GdipCloneStringFormat gives a private copy to change.
GpStatus WINAPI GdipStringFormatGetGenericDefault(GpStringFormat** format)
{
    RETURN_INVALID_UNLESS(format);
    *format = const_cast<StringFormat*>(StringFormat::GenericDefault());
    return Ok;
}

GpStatus WINAPI GdipStringFormatGetGenericTypographic(GpStringFormat** format)
{
    RETURN_INVALID_UNLESS(format);
    *format = const_cast<StringFormat*>(StringFormat::GenericTypographic());
    return Ok;
}

GpStatus WINAPI GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** newFormat)
{
    RETURN_INVALID_UNLESS(format && newFormat);
    *newFormat = format->Clone();
    return Ok;
}

// The two shared formats are recognised by address and left alive, with Ok as the answer. This
// pairs with the two functions above that hand them out, so their callers may delete what they
// received.
GpStatus WINAPI GdipDeleteStringFormat(GpStringFormat* format)
{
    RETURN_INVALID_UNLESS(format);
    if (format == StringFormat::GenericDefault() || format == StringFormat::GenericTypographic()) return Ok;
    delete format;
    return Ok;
}

// Replaces the whole set of flags and does not add to it. To switch on a single flag, read the
// present value with GdipGetStringFormatFlags and combine the two.
GpStatus WINAPI GdipSetStringFormatFlags(GpStringFormat* format, INT flags)
{
    RETURN_INVALID_UNLESS(format);
    return format->SetFormatFlags(flags);
}

GpStatus WINAPI GdipGetStringFormatFlags(const GpStringFormat* format, INT* flags)
{
    RETURN_INVALID_UNLESS(format && flags);
    *flags = format->GetFormatFlags();
    return Ok;
}

GpStatus WINAPI GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align)
{
    RETURN_INVALID_UNLESS(format);
    return format->SetAlignment(align);
}

GpStatus WINAPI GdipGetStringFormatAlign(const GpStringFormat* format, StringAlignment* align)
{
    RETURN_INVALID_UNLESS(format && align);
    *align = format->GetAlignment();
    return Ok;
}

// Line alignment places the text across the lines, vertically for horizontal text, while
// GdipSetStringFormatAlign places it along them. Both are needed to centre text in its rectangle.
GpStatus WINAPI GdipSetStringFormatLineAlign(GpStringFormat* format, StringAlignment align)
{
    RETURN_INVALID_UNLESS(format);
    return format->SetLineAlignment(align);
}

GpStatus WINAPI GdipGetStringFormatLineAlign(const GpStringFormat* format, StringAlignment* align)
{
    RETURN_INVALID_UNLESS(format && align);
    *align = format->GetLineAlignment();
    return Ok;
}

GpStatus WINAPI GdipSetStringFormatTrimming(GpStringFormat* format, StringTrimming trimming)
{
    RETURN_INVALID_UNLESS(format);
    return format->SetTrimming(trimming);
}

// The value comes as INT and is cast to the enumeration without a range test, so SetHotkeyPrefix
// sees whatever number the caller gave.
GpStatus WINAPI GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, INT hotkeyPrefix)
{
    RETURN_INVALID_UNLESS(format);
    return format->SetHotkeyPrefix((HotkeyPrefix)hotkeyPrefix);
}

#undef RETURN_INVALID_UNLESS

} // namespace Gdiplus
