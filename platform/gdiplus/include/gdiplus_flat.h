#pragma once
// The flat functions of the GDI+ stand-in. The objects they take are the classes themselves
// (GpGraphics is Graphics, GpPen is Pen...); objects a Gdip*Create* function makes are released
// with the matching Gdip*Delete* / GdipDisposeImage function (or plain delete).
#include "gdiplus_graphics.h"

namespace Gdiplus
{

// These are aliases, not new types, so a GpPen* is a Pen* and needs no cast. For the same reason a
// function cannot be overloaded on GpPen* and Pen*, as both declare the same signature.
typedef Graphics GpGraphics;
typedef Pen GpPen;
// Brush is abstract because Clone is pure virtual, so a GpBrush* points at one of the concrete
// brushes below. Those derive from it publicly, so a GpSolidFill* or GpLineGradient* passes to a
// GpBrush* parameter as it is; the way back needs a cast, with GdipGetBrushType checked first.
typedef Brush GpBrush;
typedef SolidBrush GpSolidFill;
typedef HatchBrush GpHatch;
typedef TextureBrush GpTexture;
typedef LinearGradientBrush GpLineGradient;
typedef PathGradientBrush GpPathGradient;
typedef GraphicsPath GpPath;
typedef Region GpRegion;
typedef Matrix GpMatrix;
typedef Image GpImage;
typedef Bitmap GpBitmap;
typedef ImageAttributes GpImageAttributes;
typedef Font GpFont;
typedef FontFamily GpFontFamily;
typedef FontCollection GpFontCollection;
typedef StringFormat GpStringFormat;
// GpPoint, GpRect and GpSize hold INT values and their F partners hold REAL. An array of one kind
// can't be cast to the other, because the same bytes would be read as another number type; convert
// each element or call the function for that kind.
typedef Point GpPoint;
typedef PointF GpPointF;
typedef Rect GpRect;
typedef RectF GpRectF;
typedef Size GpSize;
typedef SizeF GpSizeF;

// The result is a pointer, not a status, so test it for null before use. The memory is raw: no
// constructor has run on it.
void* WINAPI GdipAlloc(size_t size);
// Meant for memory from GdipAlloc. The parameter is void*, so no destructor can run: a Pen passed
// here would skip ~Pen and lose the brush it holds in a unique_ptr.
void WINAPI GdipFree(void* ptr);

// ---------------------------------------------------------------- graphics

GpStatus WINAPI GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus WINAPI GdipCreateFromHDC2(HDC hdc, HANDLE hDevice, GpGraphics** graphics);
// Gives a graphics that draws into the image instead of onto a device context. Release it with
// GdipDeleteGraphics like one made from an HDC; the image is a separate object with its own
// GdipDisposeImage.
GpStatus WINAPI GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus WINAPI GdipDeleteGraphics(GpGraphics* graphics);
GpStatus WINAPI GdipFlush(GpGraphics* graphics, FlushIntention intention);
// The handle written here goes back through GdipReleaseDC with the same graphics, which is why
// that function takes both. Finish the GDI drawing and release the handle before drawing with the
// graphics again.
GpStatus WINAPI GdipGetDC(GpGraphics* graphics, HDC* hdc);
GpStatus WINAPI GdipReleaseDC(GpGraphics* graphics, HDC hdc);
// The page unit and page scale form the step after the world transform, from page to device. With
// UnitInch, a scale of 0.5 and 96 dpi, a page length of 2 becomes 2 * 0.5 * 96 = 96 pixels.
GpStatus WINAPI GdipSetPageUnit(GpGraphics* graphics, GpUnit unit);
GpStatus WINAPI GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit);
GpStatus WINAPI GdipSetPageScale(GpGraphics* graphics, REAL scale);
GpStatus WINAPI GdipGetPageScale(GpGraphics* graphics, REAL* scale);
GpStatus WINAPI GdipGetDpiX(GpGraphics* graphics, REAL* dpi);
GpStatus WINAPI GdipGetDpiY(GpGraphics* graphics, REAL* dpi);
// The quality settings from here to the rendering origin stay in force for later draws on this
// graphics until changed. Code that alters them for one drawing should read the old value first or
// wrap the work in GdipSaveGraphics and GdipRestoreGraphics.
GpStatus WINAPI GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint mode);
GpStatus WINAPI GdipGetTextRenderingHint(GpGraphics* graphics, TextRenderingHint* mode);
GpStatus WINAPI GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode);
GpStatus WINAPI GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode);
GpStatus WINAPI GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode);
GpStatus WINAPI GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode);
GpStatus WINAPI GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode);
GpStatus WINAPI GdipGetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode* mode);
// Decides what a translucent colour does to the target. With CompositingModeSourceOver, 0x80ff0000
// is mixed about half and half with the pixel below; with CompositingModeSourceCopy it replaces
// that pixel, alpha included.
GpStatus WINAPI GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode);
GpStatus WINAPI GdipGetCompositingMode(GpGraphics* graphics, CompositingMode* mode);
GpStatus WINAPI GdipSetCompositingQuality(GpGraphics* graphics, CompositingQuality quality);
GpStatus WINAPI GdipGetCompositingQuality(GpGraphics* graphics, CompositingQuality* quality);
// Hatch brushes line up their 8 x 8 cells with this origin. Moving it by 8 in x leaves a hatch
// looking the same, while moving it by 3 shifts the pattern 3 pixels, so scrolled content needs
// the origin moved along to avoid seams.
GpStatus WINAPI GdipSetRenderingOrigin(GpGraphics* graphics, INT x, INT y);
GpStatus WINAPI GdipGetRenderingOrigin(GpGraphics* graphics, INT* x, INT* y);
// The colour is a raw ARGB with alpha in the top byte: 0xffffffff is opaque white, and 0x00ffffff
// is fully transparent.
GpStatus WINAPI GdipGraphicsClear(GpGraphics* graphics, ARGB color);

GpStatus WINAPI GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
GpStatus WINAPI GdipResetWorldTransform(GpGraphics* graphics);
// Matrix products depend on order. With a scale of 2 already set, a translation by 10 takes x = 1
// to (1 + 10) * 2 = 22 when prepended and to 1 * 2 + 10 = 12 when appended. The brush and pen
// methods default to MatrixOrderPrepend; the flat functions have no default, so the caller must
// state the order.
GpStatus WINAPI GdipMultiplyWorldTransform(GpGraphics* graphics, const GpMatrix* matrix, GpMatrixOrder order);
GpStatus WINAPI GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, GpMatrixOrder order);
GpStatus WINAPI GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order);
// The angle is in degrees, and a positive one turns clockwise on screen because y grows downwards.
GpStatus WINAPI GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, GpMatrixOrder order);
GpStatus WINAPI GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
// Converts in place: the count points are read in srcSpace and overwritten with their destSpace
// values. Keep a copy if the originals are still needed.
GpStatus WINAPI GdipTransformPoints(GpGraphics* graphics, GpCoordinateSpace destSpace,
                                    GpCoordinateSpace srcSpace, GpPointF* points, INT count);
// The results go back into INT fields, so fractions are lost. Converting to another space and back
// may not return the starting points; use the GpPointF form for that.
GpStatus WINAPI GdipTransformPointsI(GpGraphics* graphics, GpCoordinateSpace destSpace,
                                     GpCoordinateSpace srcSpace, GpPoint* points, INT count);
// Writes a token that GdipRestoreGraphics later takes by value. Restore nested saves in the
// reverse order, inner one first, since going back to an outer state drops the states saved after
// it.
GpStatus WINAPI GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state);
GpStatus WINAPI GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state);

// Takes two end points, unlike the rectangle and ellipse functions, whose last two numbers are a
// width and a height.
GpStatus WINAPI GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus WINAPI GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2);
// A run of count points gives count - 1 joined segments, so 3 points give 2 lines with the pen's
// line join at the middle point. Separate GdipDrawLine calls would put end caps there instead.
GpStatus WINAPI GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus WINAPI GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
// The rectangle bounds the whole ellipse, not just the arc. Angles are in degrees, clockwise from
// the positive x axis: in the box 0, 0, 100, 100 a start of 0 and a sweep of 90 runs from (100,
// 50) to (50, 100).
GpStatus WINAPI GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                            REAL startAngle, REAL sweepAngle);
GpStatus WINAPI GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height,
                             REAL startAngle, REAL sweepAngle);
GpStatus WINAPI GdipDrawBezier(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3,
                               REAL y3, REAL x4, REAL y4);
GpStatus WINAPI GdipDrawBezierI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2, INT x3,
                                INT y3, INT x4, INT y4);
// Neighbouring curves share an end point, so count must be 1 plus a multiple of 3. Seven points
// make two curves: points 1 to 4, then points 4 to 7.
GpStatus WINAPI GdipDrawBeziers(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus WINAPI GdipDrawBeziersI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
GpStatus WINAPI GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus WINAPI GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus WINAPI GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus WINAPI GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus WINAPI GdipDrawPie(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height,
                            REAL startAngle, REAL sweepAngle);
// The last point is joined back to the first, so the first need not be repeated: 3 points give 3
// edges here but 2 in GdipDrawLines.
GpStatus WINAPI GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus WINAPI GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
GpStatus WINAPI GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
// The curve passes through every point given, whereas in GdipDrawBeziers the inner points merely
// pull the curve towards them.
GpStatus WINAPI GdipDrawCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus WINAPI GdipDrawCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
GpStatus WINAPI GdipDrawClosedCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
GpStatus WINAPI GdipDrawClosedCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);

GpStatus WINAPI GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width,
                                  REAL height);
GpStatus WINAPI GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus WINAPI GdipFillRectangles(GpGraphics* graphics, GpBrush* brush, const GpRectF* rects, INT count);
// The fill mode matters when the outline crosses itself. For a five-pointed star drawn in one
// stroke, FillModeAlternate leaves the middle pentagon empty because it is enclosed twice, while
// FillModeWinding fills it.
GpStatus WINAPI GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count,
                                GpFillMode fillMode);
GpStatus WINAPI GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count,
                                 GpFillMode fillMode);
// Has no fill mode parameter. Use GdipFillPolygon when a self-crossing outline needs a chosen
// rule.
GpStatus WINAPI GdipFillPolygon2(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count);
GpStatus WINAPI GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width,
                                REAL height);
GpStatus WINAPI GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus WINAPI GdipFillPie(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height,
                            REAL startAngle, REAL sweepAngle);
// The fill rule comes from the path itself, so set it with GdipSetPathFillMode before this call.
GpStatus WINAPI GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
GpStatus WINAPI GdipFillClosedCurve(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count);
GpStatus WINAPI GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region);

// With no size given, GDI+ draws at the image's physical size, taken from its resolution. An image
// 100 pixels wide at 48 dpi covers 200 pixels on a 96 dpi target; pass a width and height to
// GdipDrawImageRect when the pixel size matters.
GpStatus WINAPI GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y);
GpStatus WINAPI GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y);
GpStatus WINAPI GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width,
                                  REAL height);
GpStatus WINAPI GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);
// Three points place the image's top left, top right and bottom left corners, and the fourth
// corner follows from them. For (0, 0), (10, 0) and (2, 5) it is (10 + 2 - 0, 0 + 5 - 0) = (12,
// 5), so the image may be sheared or rotated.
GpStatus WINAPI GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, const GpPointF* dstpoints,
                                    INT count);
// The destination comes first, then the source. srcUnit describes the source rectangle alone; the
// destination is in the world coordinates of the graphics. callbackData is handed on to the
// callback, which can stop the drawing by returning TRUE.
GpStatus WINAPI GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty,
                                      REAL dstwidth, REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth,
                                      REAL srcheight, GpUnit srcUnit,
                                      const GpImageAttributes* imageAttributes, DrawImageAbort callback,
                                      VOID* callbackData);
GpStatus WINAPI GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty, INT dstwidth,
                                       INT dstheight, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                                       GpUnit srcUnit, const GpImageAttributes* imageAttributes,
                                       DrawImageAbort callback, VOID* callbackData);
GpStatus WINAPI GdipDrawImagePointsRect(GpGraphics* graphics, GpImage* image, const GpPointF* points,
                                        INT count, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                                        GpUnit srcUnit, const GpImageAttributes* imageAttributes,
                                        DrawImageAbort callback, VOID* callbackData);

// The new area is combined with the clip already set, so the mode decides whether earlier limits
// survive. With a clip from 0 to 10 and a new area from 5 to 15, CombineModeIntersect leaves 5 to
// 10, CombineModeExclude leaves 0 to 5, and CombineModeReplace gives 5 to 15.
GpStatus WINAPI GdipSetClipGraphics(GpGraphics* graphics, GpGraphics* srcgraphics, CombineMode combineMode);
GpStatus WINAPI GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height,
                                CombineMode combineMode);
GpStatus WINAPI GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height,
                                 CombineMode combineMode);
GpStatus WINAPI GdipSetClipPath(GpGraphics* graphics, GpPath* path, CombineMode combineMode);
GpStatus WINAPI GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, CombineMode combineMode);
GpStatus WINAPI GdipResetClip(GpGraphics* graphics);
GpStatus WINAPI GdipTranslateClip(GpGraphics* graphics, REAL dx, REAL dy);
// Fills a region that already exists: the parameter is a single pointer, so the caller creates the
// region beforehand and still deletes it afterwards.
GpStatus WINAPI GdipGetClip(GpGraphics* graphics, GpRegion* region);
GpStatus WINAPI GdipGetClipBounds(GpGraphics* graphics, GpRectF* rect);
GpStatus WINAPI GdipGetClipBoundsI(GpGraphics* graphics, GpRect* rect);
GpStatus WINAPI GdipIsClipEmpty(GpGraphics* graphics, BOOL* result);
// Differs from GdipGetClipBounds by taking in the visible area of the target as well as the clip
// set by the caller. An unclipped graphics therefore reports a bounded area here.
GpStatus WINAPI GdipGetVisibleClipBounds(GpGraphics* graphics, GpRectF* rect);
GpStatus WINAPI GdipGetVisibleClipBoundsI(GpGraphics* graphics, GpRect* rect);
GpStatus WINAPI GdipIsVisibleClipEmpty(GpGraphics* graphics, BOOL* result);
// The answer is in result, and the return value tells only whether the test could be made. Check
// the status first, because Ok does not mean visible.
GpStatus WINAPI GdipIsVisiblePoint(GpGraphics* graphics, REAL x, REAL y, BOOL* result);
GpStatus WINAPI GdipIsVisiblePointI(GpGraphics* graphics, INT x, INT y, BOOL* result);
GpStatus WINAPI GdipIsVisibleRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height,
                                  BOOL* result);
GpStatus WINAPI GdipIsVisibleRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, BOOL* result);

// The length counts WCHAR units, not bytes; -1 stands for a null-terminated string.
GpStatus WINAPI GdipDrawString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                               const RectF* layoutRect, const GpStringFormat* stringFormat,
                               const GpBrush* brush);
// Takes the inputs of GdipDrawString apart from the brush. Measure with the same graphics, font,
// layout rectangle and format as the later draw, or the box won't match the drawn text.
GpStatus WINAPI GdipMeasureString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                  const RectF* layoutRect, const GpStringFormat* stringFormat,
                                  RectF* boundingBox, INT* codepointsFitted, INT* linesFilled);
// Here GpRegion** is an array of regionCount pointers to regions the caller has already created,
// not an output slot as in GdipCreateRegion. There should be one region for each character range
// set on the string format.
GpStatus WINAPI GdipMeasureCharacterRanges(GpGraphics* graphics, const WCHAR* string, INT length,
                                           const GpFont* font, const RectF& layoutRect,
                                           const GpStringFormat* stringFormat, INT regionCount,
                                           GpRegion** regions);
// The flags decide whether the 16-bit values are characters or glyph indices of the font, and how
// positions is read: as one point per glyph, or as a first point from which the font's advances
// continue. No layout rectangle or string format applies, so lines are not wrapped.
GpStatus WINAPI GdipDrawDriverString(GpGraphics* graphics, const UINT16* text, INT length, const GpFont* font,
                                     const GpBrush* brush, const PointF* positions, INT flags,
                                     const GpMatrix* matrix);
GpStatus WINAPI GdipMeasureDriverString(GpGraphics* graphics, const UINT16* text, INT length,
                                        const GpFont* font, const PointF* positions, INT flags,
                                        const GpMatrix* matrix, RectF* boundingBox);

// ---------------------------------------------------------------- pens

GpStatus WINAPI GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen);
// Pen's constructors take no unit and start at UnitWorld, so the unit given here reaches the pen
// by way of SetUnitInternal. The pen holds its brush in a unique_ptr of its own, and the caller
// still deletes the brush passed in.
GpStatus WINAPI GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen);
// Pen's copy constructor is deleted, so cloning is the way to duplicate one. Both pens then need
// their own GdipDeletePen.
GpStatus WINAPI GdipClonePen(GpPen* pen, GpPen** clonepen);
GpStatus WINAPI GdipDeletePen(GpPen* pen);
GpStatus WINAPI GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus WINAPI GdipGetPenWidth(GpPen* pen, REAL* width);
GpStatus WINAPI GdipSetPenColor(GpPen* pen, ARGB argb);
GpStatus WINAPI GdipGetPenColor(GpPen* pen, ARGB* argb);
GpStatus WINAPI GdipSetPenBrushFill(GpPen* pen, GpBrush* brush);
// Sets all three caps in one call. Use the functions for a single cap to change one and keep the
// others.
GpStatus WINAPI GdipSetPenLineCap197819(GpPen* pen, GpLineCap startCap, GpLineCap endCap, GpDashCap dashCap);
GpStatus WINAPI GdipSetPenStartCap(GpPen* pen, GpLineCap startCap);
GpStatus WINAPI GdipSetPenEndCap(GpPen* pen, GpLineCap endCap);
GpStatus WINAPI GdipSetPenDashCap197819(GpPen* pen, GpDashCap dashCap);
GpStatus WINAPI GdipSetPenLineJoin(GpPen* pen, GpLineJoin lineJoin);
// Caps how far a mitred corner may stick out, as a ratio of miter length to pen width. The pen
// starts at 10, so with a width of 4 a miter may reach 40; a right angle needs a ratio of about
// 1.41 and stays well within it.
GpStatus WINAPI GdipSetPenMiterLimit(GpPen* pen, REAL miterLimit);
// The mode is the pen's alignment. A centred pen of width 10, the starting state, covers 5 on each
// side of the outline.
GpStatus WINAPI GdipSetPenMode(GpPen* pen, GpPenAlignment penMode);
GpStatus WINAPI GdipGetPenMode(GpPen* pen, GpPenAlignment* penMode);
GpStatus WINAPI GdipSetPenDashStyle(GpPen* pen, GpDashStyle dashStyle);
GpStatus WINAPI GdipGetPenDashStyle(GpPen* pen, GpDashStyle* dashStyle);
GpStatus WINAPI GdipSetPenDashOffset(GpPen* pen, REAL offset);
// Entries alternate dash and gap and count in pen widths: {2, 1} with a width of 3 draws dashes of
// 6 and gaps of 3. The pattern therefore grows with the pen, and setting it makes the dash style
// custom.
GpStatus WINAPI GdipSetPenDashArray(GpPen* pen, const REAL* dash, INT count);
GpStatus WINAPI GdipSetPenTransform(GpPen* pen, GpMatrix* matrix);

// ---------------------------------------------------------------- brushes

GpStatus WINAPI GdipCloneBrush(GpBrush* brush, GpBrush** cloneBrush);
// One delete function serves every kind of brush, because Brush has a virtual destructor and
// deleting through the base pointer runs the derived one.
GpStatus WINAPI GdipDeleteBrush(GpBrush* brush);
GpStatus WINAPI GdipGetBrushType(GpBrush* brush, GpBrushType* type);
GpStatus WINAPI GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus WINAPI GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
GpStatus WINAPI GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color);
// Each row of a hatch cell is one byte with bit 7 leftmost, so a row of 0x80 paints the first
// pixel in forecol and the other seven in backcol. An opaque backcol hides what lies below.
GpStatus WINAPI GdipCreateHatchBrush(GpHatchStyle hatchstyle, ARGB forecol, ARGB backcol, GpHatch** brush);
// The brush works from a private 32-bit ARGB copy of the image, so later changes to the image do
// not show in the brush.
GpStatus WINAPI GdipCreateTexture(GpImage* image, GpWrapMode wrapmode, GpTexture** texture);
// The rectangle selects the part of the image to repeat, not a place on the target:
// TextureBrush::Init receives it as src. Position the pattern with the texture transform.
GpStatus WINAPI GdipCreateTexture2(GpImage* image, GpWrapMode wrapmode, REAL x, REAL y, REAL width,
                                   REAL height, GpTexture** texture);
GpStatus WINAPI GdipCreateTextureIA(GpImage* image, const GpImageAttributes* imageAttributes, REAL x, REAL y,
                                    REAL width, REAL height, GpTexture** texture);
GpStatus WINAPI GdipCreateTextureIAI(GpImage* image, const GpImageAttributes* imageAttributes, INT x, INT y,
                                     INT width, INT height, GpTexture** texture);
// Each transformed brush stores the last wrap mode it accepts, and SetWrapMode takes values from
// WrapModeTile up to that one. A mode valid for one kind of brush may thus be refused by another,
// so check the status.
GpStatus WINAPI GdipSetTextureWrapMode(GpTexture* brush, GpWrapMode wrapmode);
GpStatus WINAPI GdipGetTextureWrapMode(GpTexture* brush, GpWrapMode* wrapmode);
GpStatus WINAPI GdipSetTextureTransform(GpTexture* brush, const GpMatrix* matrix);
GpStatus WINAPI GdipGetTextureTransform(GpTexture* brush, GpMatrix* matrix);
GpStatus WINAPI GdipTranslateTextureTransform(GpTexture* brush, REAL dx, REAL dy, GpMatrixOrder order);
// The LinearGradientBrush constructors have no wrap mode parameter and begin from a fixed one, so
// wrapMode is an extra setting on top of construction.
GpStatus WINAPI GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2,
                                    GpWrapMode wrapMode, GpLineGradient** lineGradient);
GpStatus WINAPI GdipCreateLineBrushFromRect(const GpRectF* rect, ARGB color1, ARGB color2,
                                            LinearGradientMode mode, GpWrapMode wrapMode,
                                            GpLineGradient** lineGradient);
// isAngleScalable tells whether the angle is adapted to the rectangle's proportions or used as
// given. On a square the two agree.
GpStatus WINAPI GdipCreateLineBrushFromRectWithAngle(const GpRectF* rect, ARGB color1, ARGB color2,
                                                     REAL angle, BOOL isAngleScalable, GpWrapMode wrapMode,
                                                     GpLineGradient** lineGradient);
GpStatus WINAPI GdipSetLineColors(GpLineGradient* brush, ARGB color1, ARGB color2);
GpStatus WINAPI GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrapmode);
// The two arrays run in parallel with count entries each. A factor of 0 gives color1 and 1 gives
// color2; positions rise from 0 to 1. Factors {0, 1, 0} at {0, 0.5, 1} put color2 in the middle
// and color1 at both ends, with an even mix at 0.25.
GpStatus WINAPI GdipSetLineBlend(GpLineGradient* brush, const REAL* blend, const REAL* positions, INT count);
// Gives whole colours per position instead of factors between the two line colours. The brush
// keeps these in vectors separate from the blend factors, and the class method takes Color where
// this takes raw ARGB.
GpStatus WINAPI GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* blend, const REAL* positions,
                                       INT count);
GpStatus WINAPI GdipSetLineTransform(GpLineGradient* brush, const GpMatrix* matrix);
GpStatus WINAPI GdipGetLineTransform(GpLineGradient* brush, GpMatrix* matrix);
GpStatus WINAPI GdipSetLineGammaCorrection(GpLineGradient* brush, BOOL useGammaCorrection);
GpStatus WINAPI GdipCreatePathGradient(const GpPointF* points, INT count, GpWrapMode wrapMode,
                                       GpPathGradient** polyGradient);
GpStatus WINAPI GdipCreatePathGradientI(const GpPoint* points, INT count, GpWrapMode wrapMode,
                                        GpPathGradient** polyGradient);
// No wrap mode can be passed here, unlike in the point versions; set it afterwards with
// GdipSetPathGradientWrapMode.
GpStatus WINAPI GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** polyGradient);
GpStatus WINAPI GdipSetPathGradientCenterColor(GpPathGradient* brush, ARGB colors);
GpStatus WINAPI GdipSetPathGradientCenterPoint(GpPathGradient* brush, const GpPointF* point);
// The count is passed by pointer because it goes both ways, so it needs a variable whose value may
// have changed after the call.
GpStatus WINAPI GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const ARGB* color,
                                                           INT* count);
// The scales give the size of the inner area that has the full centre colour, relative to the
// outline. On an outline 100 wide an xScale of 0.5 makes that area 50 wide; both start at 0, which
// leaves a single point.
GpStatus WINAPI GdipSetPathGradientFocusScales(GpPathGradient* brush, REAL xScale, REAL yScale);
GpStatus WINAPI GdipSetPathGradientPresetBlend(GpPathGradient* brush, const ARGB* blend,
                                               const REAL* positions, INT count);
GpStatus WINAPI GdipSetPathGradientWrapMode(GpPathGradient* brush, GpWrapMode wrapmode);
GpStatus WINAPI GdipSetPathGradientTransform(GpPathGradient* brush, GpMatrix* matrix);

// ---------------------------------------------------------------- paths

GpStatus WINAPI GdipCreatePath(GpFillMode brushMode, GpPath** path);
// types runs parallel to points with one byte each: 0 starts a figure, 1 ends a line, 3 belongs to
// a Bezier curve, and 0x80 added to the last point closes the figure. A closed triangle is {0x00,
// 0x01, 0x81}.
GpStatus WINAPI GdipCreatePath2(const GpPointF* points, const BYTE* types, INT count, GpFillMode fillMode,
                                GpPath** path);
GpStatus WINAPI GdipCreatePath2I(const GpPoint* points, const BYTE* types, INT count, GpFillMode fillMode,
                                 GpPath** path);
GpStatus WINAPI GdipClonePath(GpPath* path, GpPath** clonePath);
GpStatus WINAPI GdipDeletePath(GpPath* path);
GpStatus WINAPI GdipResetPath(GpPath* path);
// Ask for this count first, then allocate that many entries for GdipGetPathTypes and
// GdipGetPathPoints and pass the same count to them.
GpStatus WINAPI GdipGetPointCount(GpPath* path, INT* count);
GpStatus WINAPI GdipGetPathTypes(GpPath* path, BYTE* types, INT count);
GpStatus WINAPI GdipGetPathPoints(GpPath* path, GpPointF* points, INT count);
GpStatus WINAPI GdipGetPathPointsI(GpPath* path, GpPoint* points, INT count);
GpStatus WINAPI GdipGetPathFillMode(GpPath* path, GpFillMode* fillmode);
GpStatus WINAPI GdipSetPathFillMode(GpPath* path, GpFillMode fillmode);
// The next segment begins a new figure, and the current one stays open. Without this call or a
// close, added lines, arcs and curves are joined to the last point.
GpStatus WINAPI GdipStartPathFigure(GpPath* path);
GpStatus WINAPI GdipClosePathFigure(GpPath* path);
GpStatus WINAPI GdipClosePathFigures(GpPath* path);
// Adds a connecting line when the figure is open and ends elsewhere. After (0,0)-(10,0), adding
// (10,10)-(0,10) also draws the side from (10,0) to (10,10).
GpStatus WINAPI GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus WINAPI GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2);
GpStatus WINAPI GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count);
GpStatus WINAPI GdipAddPathLine2I(GpPath* path, const GpPoint* points, INT count);
GpStatus WINAPI GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                               REAL sweepAngle);
GpStatus WINAPI GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle,
                                REAL sweepAngle);
GpStatus WINAPI GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                                  REAL y4);
GpStatus WINAPI GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4,
                                   INT y4);
GpStatus WINAPI GdipAddPathBeziers(GpPath* path, const GpPointF* points, INT count);
GpStatus WINAPI GdipAddPathBeziersI(GpPath* path, const GpPoint* points, INT count);
GpStatus WINAPI GdipAddPathCurve(GpPath* path, const GpPointF* points, INT count);
GpStatus WINAPI GdipAddPathCurveI(GpPath* path, const GpPoint* points, INT count);
// A tension of 0 gives straight lines between the points, and larger values bend the curve more.
// GdipAddPathCurve uses the library's default.
GpStatus WINAPI GdipAddPathCurve2(GpPath* path, const GpPointF* points, INT count, REAL tension);
GpStatus WINAPI GdipAddPathCurve2I(GpPath* path, const GpPoint* points, INT count, REAL tension);
GpStatus WINAPI GdipAddPathClosedCurve(GpPath* path, const GpPointF* points, INT count);
GpStatus WINAPI GdipAddPathClosedCurveI(GpPath* path, const GpPoint* points, INT count);
GpStatus WINAPI GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus WINAPI GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height);
GpStatus WINAPI GdipAddPathRectangles(GpPath* path, const GpRectF* rects, INT count);
GpStatus WINAPI GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus WINAPI GdipAddPathEllipseI(GpPath* path, INT x, INT y, INT width, INT height);
GpStatus WINAPI GdipAddPathPie(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                               REAL sweepAngle);
GpStatus WINAPI GdipAddPathPieI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle,
                                REAL sweepAngle);
GpStatus WINAPI GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count);
GpStatus WINAPI GdipAddPathPolygonI(GpPath* path, const GpPoint* points, INT count);
// connect applies to the first figure of addingPath: TRUE joins it to this path's last figure if
// that is still open.
GpStatus WINAPI GdipAddPathPath(GpPath* path, const GpPath* addingPath, BOOL connect);
// Takes a family, style and size in place of a GpFont, because glyph outlines are stored as path
// geometry. emSize is therefore in the path's own units, and a later transform scales the text
// with the rest.
GpStatus WINAPI GdipAddPathString(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family,
                                  INT style, REAL emSize, const RectF* layoutRect,
                                  const GpStringFormat* format);
GpStatus WINAPI GdipTransformPath(GpPath* path, GpMatrix* matrix);
// Replaces curves with short lines inside the path itself, so clone it first if the curves are
// still needed. flatness is the largest allowed distance between curve and line: smaller values
// give more points.
GpStatus WINAPI GdipFlattenPath(GpPath* path, GpMatrix* matrix, REAL flatness);
// Replaces the path with the outline of its own stroke. Filling the result paints what drawing the
// old path with this pen would have covered.
GpStatus WINAPI GdipWidenPath(GpPath* nativePath, GpPen* pen, GpMatrix* matrix, REAL flatness);
GpStatus WINAPI GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix,
                                       const GpPen* pen);
GpStatus WINAPI GdipGetPathWorldBoundsI(GpPath* path, GpRect* bounds, const GpMatrix* matrix,
                                        const GpPen* pen);
GpStatus WINAPI GdipIsVisiblePathPoint(GpPath* path, REAL x, REAL y, GpGraphics* graphics, BOOL* result);
// Tests whether the point lies on the stroke the pen would draw, while GdipIsVisiblePathPoint
// tests the filled interior. The centre of a large circle passes the interior test and fails this
// one with a thin pen.
GpStatus WINAPI GdipIsOutlineVisiblePathPoint(GpPath* path, REAL x, REAL y, GpPen* pen, GpGraphics* graphics,
                                              BOOL* result);

// ---------------------------------------------------------------- matrices

GpStatus WINAPI GdipCreateMatrix(GpMatrix** matrix);
// Points are row vectors: x' = x * m11 + y * m21 + dx and y' = x * m12 + y * m22 + dy. With
// elements 2, 0, 0, 3, 10, 20 the point (1, 2) becomes (12, 26).
GpStatus WINAPI GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy,
                                  GpMatrix** matrix);
GpStatus WINAPI GdipCloneMatrix(GpMatrix* matrix, GpMatrix** cloneMatrix);
GpStatus WINAPI GdipDeleteMatrix(GpMatrix* matrix);
GpStatus WINAPI GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx,
                                      REAL dy);
// Writes six REALs in the order GdipCreateMatrix2 takes them. There is no size parameter, so the
// caller must supply room for all six.
GpStatus WINAPI GdipGetMatrixElements(const GpMatrix* matrix, REAL* matrixOut);
// The product is stored in matrix, and matrix2 is the other factor.
GpStatus WINAPI GdipMultiplyMatrix(GpMatrix* matrix, GpMatrix* matrix2, GpMatrixOrder order);
GpStatus WINAPI GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order);
GpStatus WINAPI GdipScaleMatrix(GpMatrix* matrix, REAL scaleX, REAL scaleY, GpMatrixOrder order);
GpStatus WINAPI GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order);
GpStatus WINAPI GdipShearMatrix(GpMatrix* matrix, REAL shearX, REAL shearY, GpMatrixOrder order);
// Inverts in place and fails when the determinant m11 * m22 - m12 * m21 is 0, for example after
// scaling one axis by 0. Test with GdipIsMatrixInvertible or check the status before using the
// result.
GpStatus WINAPI GdipInvertMatrix(GpMatrix* matrix);
GpStatus WINAPI GdipTransformMatrixPoints(GpMatrix* matrix, GpPointF* pts, INT count);
GpStatus WINAPI GdipTransformMatrixPointsI(GpMatrix* matrix, GpPoint* pts, INT count);
// Leaves out dx and dy, as fits distances and directions. Under a pure translation by (10, 20),
// (1, 1) stays (1, 1) here but becomes (11, 21) in GdipTransformMatrixPoints.
GpStatus WINAPI GdipVectorTransformMatrixPoints(GpMatrix* matrix, GpPointF* pts, INT count);
GpStatus WINAPI GdipIsMatrixInvertible(const GpMatrix* matrix, BOOL* result);
GpStatus WINAPI GdipIsMatrixIdentity(const GpMatrix* matrix, BOOL* result);
GpStatus WINAPI GdipIsMatrixEqual(const GpMatrix* matrix, const GpMatrix* matrix2, BOOL* result);

// ---------------------------------------------------------------- regions

GpStatus WINAPI GdipCreateRegion(GpRegion** region);
GpStatus WINAPI GdipCreateRegionRect(const GpRectF* rect, GpRegion** region);
GpStatus WINAPI GdipCreateRegionRectI(const GpRect* rect, GpRegion** region);
GpStatus WINAPI GdipCreateRegionPath(GpPath* path, GpRegion** region);
GpStatus WINAPI GdipCloneRegion(GpRegion* region, GpRegion** cloneRegion);
GpStatus WINAPI GdipDeleteRegion(GpRegion* region);
GpStatus WINAPI GdipSetInfinite(GpRegion* region);
// A region from GdipCreateRegion starts infinite, and a union with an infinite region stays
// infinite. Empty the region first when building it up from pieces.
GpStatus WINAPI GdipSetEmpty(GpRegion* region);
// The result replaces the contents of region. For a region from 0 to 10 and a rectangle from 5 to
// 15, CombineModeExclude keeps 0 to 5 (region minus rectangle), and CombineModeComplement keeps 10
// to 15 (rectangle minus region).
GpStatus WINAPI GdipCombineRegionRect(GpRegion* region, const GpRectF* rect, CombineMode combineMode);
GpStatus WINAPI GdipCombineRegionRectI(GpRegion* region, const GpRect* rect, CombineMode combineMode);
GpStatus WINAPI GdipCombineRegionPath(GpRegion* region, GpPath* path, CombineMode combineMode);
GpStatus WINAPI GdipCombineRegionRegion(GpRegion* region, GpRegion* region2, CombineMode combineMode);
GpStatus WINAPI GdipTranslateRegion(GpRegion* region, REAL dx, REAL dy);
GpStatus WINAPI GdipTransformRegion(GpRegion* region, GpMatrix* matrix);
// The graphics supplies the transform and resolution for the measurement, so the same region may
// report different bounds for another graphics.
GpStatus WINAPI GdipGetRegionBounds(GpRegion* region, GpGraphics* graphics, GpRectF* rect);
GpStatus WINAPI GdipGetRegionBoundsI(GpRegion* region, GpGraphics* graphics, GpRect* rect);
GpStatus WINAPI GdipIsEmptyRegion(GpRegion* region, GpGraphics* graphics, BOOL* result);
GpStatus WINAPI GdipIsInfiniteRegion(GpRegion* region, GpGraphics* graphics, BOOL* result);
GpStatus WINAPI GdipIsVisibleRegionPoint(GpRegion* region, REAL x, REAL y, GpGraphics* graphics,
                                         BOOL* result);

// ---------------------------------------------------------------- images

GpStatus WINAPI GdipLoadImageFromFile(const WCHAR* filename, GpImage** image);
GpStatus WINAPI GdipCloneImage(GpImage* image, GpImage** cloneImage);
GpStatus WINAPI GdipDisposeImage(GpImage* image);
// clsidEncoder names the encoder that writes the file; take it from the Clsid field of an entry
// filled in by GdipGetImageEncoders. The extension in filename does not replace it.
GpStatus WINAPI GdipSaveImageToFile(GpImage* image, const WCHAR* filename, const CLSID* clsidEncoder,
                                    const EncoderParameters* encoderParams);
GpStatus WINAPI GdipGetImageType(GpImage* image, ImageType* type);
GpStatus WINAPI GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus WINAPI GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus WINAPI GdipGetImageBounds(GpImage* image, GpRectF* srcRect, GpUnit* srcUnit);
GpStatus WINAPI GdipGetImageDimension(GpImage* image, REAL* width, REAL* height);
GpStatus WINAPI GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
GpStatus WINAPI GdipGetImageRawFormat(GpImage* image, GUID* format);
GpStatus WINAPI GdipGetImageFlags(GpImage* image, UINT* flags);
GpStatus WINAPI GdipGetImageHorizontalResolution(GpImage* image, REAL* resolution);
GpStatus WINAPI GdipGetImageVerticalResolution(GpImage* image, REAL* resolution);
// Changes the image in place. A turn by 90 or 270 degrees swaps the dimensions, so a 40 x 30 image
// becomes 30 x 40 and sizes read earlier are stale.
GpStatus WINAPI GdipImageRotateFlip(GpImage* image, RotateFlipType rfType);
// First of two steps: allocate size bytes, then pass both values to GdipGetImageEncoders. Don't
// compute the size as numEncoders * sizeof(ImageCodecInfo), because the strings those entries
// point to need room in the same buffer.
GpStatus WINAPI GdipGetImageEncodersSize(UINT* numEncoders, UINT* size);
GpStatus WINAPI GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);
GpStatus WINAPI GdipGetImageDecodersSize(UINT* numDecoders, UINT* size);
GpStatus WINAPI GdipGetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders);
typedef Metafile GpMetafile;
// deleteEmf settles who owns the handle: with TRUE it goes to the metafile and the caller must not
// delete it, with FALSE the caller still has to.
GpStatus WINAPI GdipCreateMetafileFromEmf(HENHMETAFILE hEmf, BOOL deleteEmf, GpMetafile** metafile);
GpStatus WINAPI GdipGetHemfFromMetafile(GpMetafile* metafile, HENHMETAFILE* hEmf);

// stride is the number of bytes from one row to the next, a multiple of 4. A 24-bit row of 5
// pixels needs 15 bytes, so its stride is 16. In GDI+ a bitmap made over a caller's scan0 goes on
// using that buffer, which must outlive it.
GpStatus WINAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                          GpBitmap** bitmap);
GpStatus WINAPI GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap);
GpStatus WINAPI GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics* target, GpBitmap** bitmap);
GpStatus WINAPI GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE hpal, GpBitmap** bitmap);
// An HBITMAP is a GDI object, so release it with DeleteObject and not GdipDisposeImage. background
// is the colour used behind transparent pixels.
GpStatus WINAPI GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbmReturn, ARGB background);
GpStatus WINAPI GdipCloneBitmapArea(REAL x, REAL y, REAL width, REAL height, PixelFormat format,
                                    GpBitmap* srcBitmap, GpBitmap** dstBitmap);
GpStatus WINAPI GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format,
                                     GpBitmap* srcBitmap, GpBitmap** dstBitmap);
// Pair this with GdipBitmapUnlockBits using the same BitmapData. Row y of the locked area starts
// at Scan0 + y * Stride; step by Stride, not by width times pixel size, since rows may be padded.
// Changes made in a converted format reach the bitmap at unlock.
GpStatus WINAPI GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format,
                                   BitmapData* lockedBitmapData);
GpStatus WINAPI GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* lockedBitmapData);
GpStatus WINAPI GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);
GpStatus WINAPI GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color);
// Changes how large the pixels are taken to be, not the pixels themselves. This affects draws that
// size the image by its resolution, such as GdipDrawImage.
GpStatus WINAPI GdipBitmapSetResolution(GpBitmap* bitmap, REAL xdpi, REAL ydpi);

GpStatus WINAPI GdipCreateImageAttributes(GpImageAttributes** imageattr);
GpStatus WINAPI GdipCloneImageAttributes(const GpImageAttributes* imageattr,
                                         GpImageAttributes** cloneImageattr);
GpStatus WINAPI GdipDisposeImageAttributes(GpImageAttributes* imageattr);
GpStatus WINAPI GdipSetImageAttributesColorMatrix(GpImageAttributes* imageattr, ColorAdjustType type,
                                                  BOOL enableFlag, const ColorMatrix* colorMatrix,
                                                  const ColorMatrix* grayMatrix, ColorMatrixFlags flags);
// Colours with every component between those of colorLow and colorHigh become transparent. Each
// component is compared separately, so each in colorLow must not exceed its partner in colorHigh.
GpStatus WINAPI GdipSetImageAttributesColorKeys(GpImageAttributes* imageattr, ColorAdjustType type,
                                                BOOL enableFlag, ARGB colorLow, ARGB colorHigh);
GpStatus WINAPI GdipSetImageAttributesWrapMode(GpImageAttributes* imageAttr, WrapMode wrap, ARGB argb,
                                               BOOL clamp);

// ---------------------------------------------------------------- fonts and string formats

GpStatus WINAPI GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* fontCollection,
                                             GpFontFamily** fontFamily);
GpStatus WINAPI GdipCloneFontFamily(GpFontFamily* fontFamily, GpFontFamily** clonedFontFamily);
GpStatus WINAPI GdipDeleteFontFamily(GpFontFamily* fontFamily);
GpStatus WINAPI GdipGetGenericFontFamilySansSerif(GpFontFamily** nativeFamily);
GpStatus WINAPI GdipGetGenericFontFamilySerif(GpFontFamily** nativeFamily);
GpStatus WINAPI GdipGetGenericFontFamilyMonospace(GpFontFamily** nativeFamily);
// The array parameter is really a plain WCHAR*, so the compiler does not check its size. Pass a
// buffer of at least LF_FACESIZE characters.
GpStatus WINAPI GdipGetFamilyName(const GpFontFamily* family, WCHAR name[LF_FACESIZE], WORD language);
GpStatus WINAPI GdipIsStyleAvailable(const GpFontFamily* family, INT style, BOOL* isStyleAvailable);
// The metrics from here to GdipGetLineSpacing are in font design units and must be scaled by size
// / emHeight. With an em height of 2048, a line spacing of 2560 and a size of 16 pixels, lines are
// 2560 * 16 / 2048 = 20 pixels apart.
GpStatus WINAPI GdipGetEmHeight(const GpFontFamily* family, INT style, UINT16* emHeight);
GpStatus WINAPI GdipGetCellAscent(const GpFontFamily* family, INT style, UINT16* cellAscent);
GpStatus WINAPI GdipGetCellDescent(const GpFontFamily* family, INT style, UINT16* cellDescent);
GpStatus WINAPI GdipGetLineSpacing(const GpFontFamily* family, INT style, UINT16* lineSpacing);

GpStatus WINAPI GdipNewInstalledFontCollection(GpFontCollection** fontCollection);
GpStatus WINAPI GdipNewPrivateFontCollection(GpFontCollection** fontCollection);
// Takes the address of the caller's pointer, unlike the other delete functions, which take the
// object pointer itself.
GpStatus WINAPI GdipDeletePrivateFontCollection(GpFontCollection** fontCollection);
GpStatus WINAPI GdipPrivateAddFontFile(GpFontCollection* fontCollection, const WCHAR* filename);
GpStatus WINAPI GdipPrivateAddMemoryFont(GpFontCollection* fontCollection, const void* memory, INT length);
// Gives the number of entries to allocate for GdipGetFontCollectionFamilyList, whose numFound then
// tells how many were filled in.
GpStatus WINAPI GdipGetFontCollectionFamilyCount(GpFontCollection* fontCollection, INT* numFound);
// The families are new objects the caller releases with GdipDeleteFontFamily.
GpStatus WINAPI GdipGetFontCollectionFamilyList(GpFontCollection* fontCollection, INT numSought,
                                                GpFontFamily* gpfamilies[], INT* numFound);

// style is a set of bits, so FontStyleBold (1) and FontStyleItalic (2) combine to 3. unit is what
// emSize is measured in.
GpStatus WINAPI GdipCreateFont(const GpFontFamily* fontFamily, REAL emSize, INT style, INT unit,
                               GpFont** font);
GpStatus WINAPI GdipCreateFontFromDC(HDC hdc, GpFont** font);
GpStatus WINAPI GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW* logfont, GpFont** font);
GpStatus WINAPI GdipCloneFont(GpFont* font, GpFont** cloneFont);
GpStatus WINAPI GdipDeleteFont(GpFont* font);
GpStatus WINAPI GdipGetFamily(GpFont* font, GpFontFamily** family);
GpStatus WINAPI GdipGetFontStyle(GpFont* font, INT* style);
GpStatus WINAPI GdipGetFontSize(GpFont* font, REAL* size);
GpStatus WINAPI GdipGetFontUnit(GpFont* font, Unit* unit);
GpStatus WINAPI GdipGetFontHeight(const GpFont* font, const GpGraphics* graphics, REAL* height);
// Needs no graphics because the resolution is passed directly, which suits layout for a device not
// at hand. GdipGetFontHeight takes it from the graphics.
GpStatus WINAPI GdipGetFontHeightGivenDPI(const GpFont* font, REAL dpi, REAL* height);
GpStatus WINAPI GdipGetLogFontW(GpFont* font, GpGraphics* graphics, LOGFONTW* logfontW);

GpStatus WINAPI GdipCreateStringFormat(INT formatAttributes, WORD language, GpStringFormat** format);
// Since this object is shared, setting flags or alignment on it changes the format for its other
// users. Call GdipCloneStringFormat first and modify the clone.
GpStatus WINAPI GdipStringFormatGetGenericDefault(GpStringFormat** format);
GpStatus WINAPI GdipStringFormatGetGenericTypographic(GpStringFormat** format);
GpStatus WINAPI GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** newFormat);
// The generic formats are shared and survive this call.
GpStatus WINAPI GdipDeleteStringFormat(GpStringFormat* format);
// Sets the whole flag word. To add one flag, read the current value with GdipGetStringFormatFlags,
// OR the new bit in and write the result back.
GpStatus WINAPI GdipSetStringFormatFlags(GpStringFormat* format, INT flags);
GpStatus WINAPI GdipGetStringFormatFlags(const GpStringFormat* format, INT* flags);
GpStatus WINAPI GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align);
GpStatus WINAPI GdipGetStringFormatAlign(const GpStringFormat* format, StringAlignment* align);
// Places the block of lines across the reading direction, which is vertically for horizontal text;
// GdipSetStringFormatAlign places each line along it.
GpStatus WINAPI GdipSetStringFormatLineAlign(GpStringFormat* format, StringAlignment align);
GpStatus WINAPI GdipGetStringFormatLineAlign(const GpStringFormat* format, StringAlignment* align);
GpStatus WINAPI GdipSetStringFormatTrimming(GpStringFormat* format, StringTrimming trimming);
GpStatus WINAPI GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, INT hotkeyPrefix);

namespace DllExports
{
using namespace Gdiplus;
} // namespace DllExports

} // namespace Gdiplus
