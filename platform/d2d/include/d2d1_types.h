/*
 * Supplies the value types that the drawing interfaces and the matrix helper class pass around;
 * the only functions are small builders in namespace D2D1. Nearly all the structures are
 * aggregates without default member values, so a plain local starts indeterminate and empty braces
 * zero it. The builders fill them by position, which makes member order part of the contract.
 * Interfaces appear only as forward-declared pointers, and holding one here takes no reference.
 */
#pragma once
// Plain types of the Direct2D and DirectWrite stand-in: enumerations with the platform's values,
// and the value structures the calls take. Matrices act on row vectors, as in GDI+:
// x' = x * _11 + y * _21 + _31, y' = x * _12 + y * _22 + _32.
#include <windows.h>

#include <cstdint>

// C++ accepts a repeated typedef only if it names the same type, so these must agree with any
// declaration of the same names in windows.h.
typedef uint16_t UINT16;
typedef uint32_t UINT32;
typedef int32_t INT32;
typedef int16_t INT16;
typedef uint64_t UINT64;
typedef UINT64 D2D1_TAG;

enum D2D1_FACTORY_TYPE { D2D1_FACTORY_TYPE_SINGLE_THREADED = 0, D2D1_FACTORY_TYPE_MULTI_THREADED = 1 };
enum D2D1_DEBUG_LEVEL { D2D1_DEBUG_LEVEL_NONE = 0 };
struct D2D1_FACTORY_OPTIONS
{
    D2D1_DEBUG_LEVEL debugLevel;
};

enum D2D1_ANTIALIAS_MODE { D2D1_ANTIALIAS_MODE_PER_PRIMITIVE = 0, D2D1_ANTIALIAS_MODE_ALIASED = 1 };
enum D2D1_TEXT_ANTIALIAS_MODE
{
    D2D1_TEXT_ANTIALIAS_MODE_DEFAULT = 0,
    D2D1_TEXT_ANTIALIAS_MODE_CLEARTYPE = 1,
    D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE = 2,
    D2D1_TEXT_ANTIALIAS_MODE_ALIASED = 3
};
enum D2D1_FILL_MODE { D2D1_FILL_MODE_ALTERNATE = 0, D2D1_FILL_MODE_WINDING = 1 };
enum D2D1_FIGURE_BEGIN { D2D1_FIGURE_BEGIN_FILLED = 0, D2D1_FIGURE_BEGIN_HOLLOW = 1 };
enum D2D1_FIGURE_END { D2D1_FIGURE_END_OPEN = 0, D2D1_FIGURE_END_CLOSED = 1 };
enum D2D1_CAP_STYLE
{
    D2D1_CAP_STYLE_FLAT = 0,
    D2D1_CAP_STYLE_SQUARE = 1,
    D2D1_CAP_STYLE_ROUND = 2,
    D2D1_CAP_STYLE_TRIANGLE = 3
};
enum D2D1_LINE_JOIN
{
    D2D1_LINE_JOIN_MITER = 0,
    D2D1_LINE_JOIN_BEVEL = 1,
    D2D1_LINE_JOIN_ROUND = 2,
    D2D1_LINE_JOIN_MITER_OR_BEVEL = 3
};
enum D2D1_DASH_STYLE
{
    D2D1_DASH_STYLE_SOLID = 0,
    D2D1_DASH_STYLE_DASH = 1,
    D2D1_DASH_STYLE_DOT = 2,
    D2D1_DASH_STYLE_DASH_DOT = 3,
    D2D1_DASH_STYLE_DASH_DOT_DOT = 4,
    D2D1_DASH_STYLE_CUSTOM = 5
};
enum D2D1_EXTEND_MODE { D2D1_EXTEND_MODE_CLAMP = 0, D2D1_EXTEND_MODE_WRAP = 1, D2D1_EXTEND_MODE_MIRROR = 2 };
enum D2D1_BITMAP_INTERPOLATION_MODE
{
    D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR = 0,
    D2D1_BITMAP_INTERPOLATION_MODE_LINEAR = 1
};
enum D2D1_GAMMA { D2D1_GAMMA_2_2 = 0, D2D1_GAMMA_1_0 = 1 };
// Half-opaque red is (0.5, 0, 0, 0.5) premultiplied but (1, 0, 0, 0.5) straight, so reading one as
// the other changes the colour.
enum D2D1_ALPHA_MODE
{
    D2D1_ALPHA_MODE_UNKNOWN = 0,
    D2D1_ALPHA_MODE_PREMULTIPLIED = 1,
    D2D1_ALPHA_MODE_STRAIGHT = 2,
    D2D1_ALPHA_MODE_IGNORE = 3
};
// The values are sparse, so they can't index a table. A8 takes one byte per pixel, B8G8R8A8 four
// with blue first in memory.
enum DXGI_FORMAT { DXGI_FORMAT_UNKNOWN = 0, DXGI_FORMAT_A8_UNORM = 65, DXGI_FORMAT_B8G8R8A8_UNORM = 87 };
enum D2D1_RENDER_TARGET_TYPE
{
    D2D1_RENDER_TARGET_TYPE_DEFAULT = 0,
    D2D1_RENDER_TARGET_TYPE_SOFTWARE = 1,
    D2D1_RENDER_TARGET_TYPE_HARDWARE = 2
};
enum D2D1_RENDER_TARGET_USAGE
{
    D2D1_RENDER_TARGET_USAGE_NONE = 0,
    D2D1_RENDER_TARGET_USAGE_FORCE_BITMAP_REMOTING = 1,
    D2D1_RENDER_TARGET_USAGE_GDI_COMPATIBLE = 2
};
enum D2D1_FEATURE_LEVEL { D2D1_FEATURE_LEVEL_DEFAULT = 0 };
enum D2D1_OPACITY_MASK_CONTENT
{
    D2D1_OPACITY_MASK_CONTENT_GRAPHICS = 0,
    D2D1_OPACITY_MASK_CONTENT_TEXT_NATURAL = 1,
    D2D1_OPACITY_MASK_CONTENT_TEXT_GDI_COMPATIBLE = 2
};
enum D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS
{
    D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE = 0,
    D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_GDI_COMPATIBLE = 1
};
enum D2D1_DC_INITIALIZE_MODE { D2D1_DC_INITIALIZE_MODE_COPY = 0, D2D1_DC_INITIALIZE_MODE_CLEAR = 1 };
enum D2D1_LAYER_OPTIONS { D2D1_LAYER_OPTIONS_NONE = 0, D2D1_LAYER_OPTIONS_INITIALIZE_FOR_CLEARTYPE = 1 };
enum D2D1_DRAW_TEXT_OPTIONS { D2D1_DRAW_TEXT_OPTIONS_NONE = 0, D2D1_DRAW_TEXT_OPTIONS_CLIP = 2 };
enum DWRITE_MEASURING_MODE
{
    DWRITE_MEASURING_MODE_NATURAL = 0,
    DWRITE_MEASURING_MODE_GDI_CLASSIC = 1,
    DWRITE_MEASURING_MODE_GDI_NATURAL = 2
};

struct D2D1_POINT_2F
{
    FLOAT x, y;
};
struct D2D_POINT_2U
{
    UINT32 x, y;
};
struct D2D1_SIZE_F
{
    FLOAT width, height;
};
struct D2D1_SIZE_U
{
    UINT32 width, height;
};
// Holds edges, not a size: {10, 20, 30, 60} is 20 wide and 40 high.
struct D2D1_RECT_F
{
    FLOAT left, top, right, bottom;
};
struct D2D_RECT_U
{
    UINT32 left, top, right, bottom;
};
// Channels 0 to 1; the Direct3D name is the structure, the Direct2D names are its aliases.
struct D3DCOLORVALUE
{
    FLOAT r, g, b, a;
};
typedef D3DCOLORVALUE D2D1_COLOR_F;
// Member order matters to IdentityMatrix and other brace lists. {2, 0, 0, 2, 10, 5} doubles and
// then shifts, taking (3, 4) to (16, 13).
struct D2D1_MATRIX_3X2_F
{
    FLOAT _11, _12, _21, _22, _31, _32;
};
// The point is the centre and the radii are half extents: centre (50, 40) with radii 30 and 10
// spans x 20 to 80 and y 30 to 50.
struct D2D1_ELLIPSE
{
    D2D1_POINT_2F point;
    FLOAT radiusX, radiusY;
};
struct D2D1_ROUNDED_RECT
{
    D2D1_RECT_F rect;
    FLOAT radiusX, radiusY;
};

struct D2D1_TRIANGLE
{
    D2D1_POINT_2F point1, point2, point3;
};

// The base-type names beside the D2D1_ ones: the same structures.
typedef D2D1_POINT_2F D2D_POINT_2F;
// Aliases name one type, so two overloads can't differ only by a D2D_ and a D2D1_ spelling.
typedef D2D_POINT_2U D2D1_POINT_2U;
typedef D2D1_SIZE_F D2D_SIZE_F;
typedef D2D1_SIZE_U D2D_SIZE_U;
typedef D2D1_RECT_F D2D_RECT_F;
typedef D2D_RECT_U D2D1_RECT_U;
typedef D2D1_COLOR_F D2D_COLOR_F;
typedef D2D1_MATRIX_3X2_F D2D_MATRIX_3X2_F;
struct D2D1_BEZIER_SEGMENT
{
    D2D1_POINT_2F point1, point2, point3;
};
// Clockwise as the screen shows it (y grows downwards).
enum D2D1_SWEEP_DIRECTION { D2D1_SWEEP_DIRECTION_COUNTER_CLOCKWISE = 0, D2D1_SWEEP_DIRECTION_CLOCKWISE = 1 };
// From (10, 0) to (0, 10) with both radii 10, clockwise and small is the quarter turn about (0,
// 0); clockwise and large is the 270 degree arc about (10, 10).
enum D2D1_ARC_SIZE { D2D1_ARC_SIZE_SMALL = 0, D2D1_ARC_SIZE_LARGE = 1 };
// An elliptical arc from the current point to point: radii in size, the ellipse's x axis turned
// by rotationAngle degrees, and which of the (up to four) candidate arcs by direction and size.
struct D2D1_ARC_SEGMENT
{
    D2D1_POINT_2F point;
    D2D1_SIZE_F size;
    FLOAT rotationAngle;
    D2D1_SWEEP_DIRECTION sweepDirection;
    D2D1_ARC_SIZE arcSize;
};
struct D2D1_PIXEL_FORMAT
{
    DXGI_FORMAT format;
    D2D1_ALPHA_MODE alphaMode;
};
struct D2D1_RENDER_TARGET_PROPERTIES
{
    D2D1_RENDER_TARGET_TYPE type;
    D2D1_PIXEL_FORMAT pixelFormat;
    FLOAT dpiX, dpiY;
    D2D1_RENDER_TARGET_USAGE usage;
    D2D1_FEATURE_LEVEL minLevel;
};
struct D2D1_BITMAP_PROPERTIES
{
    D2D1_PIXEL_FORMAT pixelFormat;
    FLOAT dpiX, dpiY;
};
// Zeroing this gives opacity 0 and a singular matrix that sends every point to the origin. A
// neutral value is opacity 1 with IdentityMatrix().
struct D2D1_BRUSH_PROPERTIES
{
    FLOAT opacity;
    D2D1_MATRIX_3X2_F transform;
};
struct D2D1_BITMAP_BRUSH_PROPERTIES
{
    D2D1_EXTEND_MODE extendModeX, extendModeY;
    D2D1_BITMAP_INTERPOLATION_MODE interpolationMode;
};
struct D2D1_GRADIENT_STOP
{
    FLOAT position;
    D2D1_COLOR_F color;
};
struct D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES
{
    D2D1_POINT_2F startPoint, endPoint;
};
// There is no field for dash lengths, so a CUSTOM dash style needs them passed separately.
struct D2D1_STROKE_STYLE_PROPERTIES
{
    D2D1_CAP_STYLE startCap, endCap, dashCap;
    D2D1_LINE_JOIN lineJoin;
    FLOAT miterLimit;
    D2D1_DASH_STYLE dashStyle;
    FLOAT dashOffset;
};
struct D2D1_DRAWING_STATE_DESCRIPTION
{
    D2D1_ANTIALIAS_MODE antialiasMode;
    D2D1_TEXT_ANTIALIAS_MODE textAntialiasMode;
    D2D1_TAG tag1, tag2;
    D2D1_MATRIX_3X2_F transform;
};
struct ID2D1Geometry;
struct ID2D1Brush;
// Copying this copies the mask and brush pointers without AddRef, so the caller's references must
// keep both objects alive while it is in use. As with brushes, a zeroed opacity or maskTransform
// is not neutral.
struct D2D1_LAYER_PARAMETERS
{
    D2D1_RECT_F contentBounds;
    ID2D1Geometry* geometricMask;
    D2D1_ANTIALIAS_MODE maskAntialiasMode;
    D2D1_MATRIX_3X2_F maskTransform;
    FLOAT opacity;
    ID2D1Brush* opacityBrush;
    D2D1_LAYER_OPTIONS layerOptions;
};

struct IDWriteFontFace;
// Since y grows downwards, a positive ascenderOffset lowers y: 3 on a baseline at y 100 puts the
// glyph at 97.
struct DWRITE_GLYPH_OFFSET
{
    FLOAT advanceOffset;  // along the baseline
    FLOAT ascenderOffset; // up from the baseline
};
// The run borrows its font face and arrays, which must outlive its use. glyphCount is the only
// length carried here. An odd bidiLevel means right-to-left text, an even one left-to-right.
struct DWRITE_GLYPH_RUN
{
    IDWriteFontFace* fontFace;
    FLOAT fontEmSize;
    UINT32 glyphCount;
    const UINT16* glyphIndices;
    const FLOAT* glyphAdvances;
    const DWRITE_GLYPH_OFFSET* glyphOffsets;
    BOOL isSideways;
    UINT32 bidiLevel;
};

namespace D2D1
{
inline D2D1_POINT_2F Point2F(FLOAT x = 0, FLOAT y = 0) { return {x, y}; }
inline D2D1_SIZE_F SizeF(FLOAT w = 0, FLOAT h = 0) { return {w, h}; }
inline D2D1_SIZE_U SizeU(UINT32 w = 0, UINT32 h = 0) { return {w, h}; }
inline D2D1_RECT_F RectF(FLOAT l = 0, FLOAT t = 0, FLOAT r = 0, FLOAT b = 0) { return {l, t, r, b}; }
// A colour from its float channels; it is a D2D1_COLOR_F wherever one is expected.
class ColorF : public D2D1_COLOR_F
{
public:
    // The channels belong to the base, so they are assigned in the body rather than in an
    // initialiser list. Nothing is clamped. ColorF(1, 0, 0) is opaque red.
    ColorF(FLOAT red, FLOAT green, FLOAT blue, FLOAT alpha = 1)
    {
        r = red;
        g = green;
        b = blue;
        a = alpha;
    }
};
inline D2D1_ELLIPSE Ellipse(D2D1_POINT_2F c, FLOAT rx, FLOAT ry) { return {c, rx, ry}; }
inline D2D1_MATRIX_3X2_F IdentityMatrix() { return {1, 0, 0, 1, 0, 0}; }
// The edges are finite, just inside the FLOAT range, so comparisons work, but right minus left is
// about 6.8e38 and overflows to infinity as a FLOAT.
inline D2D1_RECT_F InfiniteRect() { return {-3.4e38f, -3.4e38f, 3.4e38f, 3.4e38f}; }
} // namespace D2D1
