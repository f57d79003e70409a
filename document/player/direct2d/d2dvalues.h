#pragma once
// The small values of the play path: colours, rectangles, sizes, points, rounded rectangles and
// ellipses, each laid out exactly as the Direct2D structure it derives from, so that it is
// passed wherever Direct2D expects that structure. They add the conversions between the
// library's integer GDI-style values (ARGB and COLORREF colours, RECT, POINT, zRect, zSize) and
// Direct2D's floats. Plain values: no virtual operations, no ownership, no locking.
//
// Colours: ARGB is 0xAARRGGBB (the scene's form), COLORREF is 0x00BBGGRR; a byte channel v
// becomes the float v / 255, computed in single precision.
#include <type_traits>
#include <d2d1helper.h>
#include "base/zgeometry.h"

class D2DColorF : public D2D1_COLOR_F
{
public:
    // Transparent black.
    D2DColorF() : D2DColorF(0.0f, 0.0f, 0.0f, 0.0f) {}
    // From ARGB.
    explicit D2DColorF(DWORD argb) { SetARGB(argb); }
    // From a COLORREF; only the low byte of `alpha` counts.
    D2DColorF(COLORREF rgb, UINT alpha)
        : D2DColorF(Channel(rgb & 0xFF), Channel((rgb >> 8) & 0xFF), Channel((rgb >> 16) & 0xFF), Channel(alpha & 0xFF))
    {
    }
    // Each divided by 255 as it is: a value above 255 gives a channel above 1. Opaque.
    D2DColorF(UINT red, UINT green, UINT blue) : D2DColorF(Channel(red), Channel(green), Channel(blue), 1.0f) {}
    D2DColorF(FLOAT red, FLOAT green, FLOAT blue, FLOAT alpha)
    {
        r = red;
        g = green;
        b = blue;
        a = alpha;
    }
    D2DColorF(const D2D1::ColorF& c) : D2DColorF(c.r, c.g, c.b, c.a) {}
    D2DColorF(const D2D1_COLOR_F& c) : D2DColorF(c.r, c.g, c.b, c.a) {}

    // Sets the colour from ARGB. (Write `colour = argb`: comparing a float colour with an ARGB
    // word is not offered, so that `==` cannot be mistaken for either.)
    D2DColorF& operator=(DWORD argb)
    {
        SetARGB(argb);
        return *this;
    }
    void operator==(const DWORD& argb) = delete;

private:
    static FLOAT Channel(UINT v) { return (FLOAT)v / 255.0f; }
    void SetARGB(DWORD argb)
    {
        a = Channel((argb >> 24) & 0xFF);
        r = Channel((argb >> 16) & 0xFF);
        g = Channel((argb >> 8) & 0xFF);
        b = Channel(argb & 0xFF);
    }
};

class D2DRectF : public D2D_RECT_F
{
public:
    D2DRectF() : D2DRectF(0.0f, 0.0f, 0.0f, 0.0f) {}
    D2DRectF(FLOAT l, FLOAT t, FLOAT r, FLOAT b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    // The pointer must not be null.
    explicit D2DRectF(const RECT* r) { SetRect(r); }
    D2DRectF(const D2D_RECT_F& r) : D2DRectF(r.left, r.top, r.right, r.bottom) {}
    // Null gives all zeros.
    explicit D2DRectF(const D2D_RECT_F* r) : D2DRectF(r ? *r : D2D_RECT_F{0, 0, 0, 0}) {}

    // The pointer must not be null.
    void SetRect(const RECT* r)
    {
        left = (FLOAT)r->left;
        top = (FLOAT)r->top;
        right = (FLOAT)r->right;
        bottom = (FLOAT)r->bottom;
    }
    FLOAT Width() const { return right - left; }
    FLOAT Height() const { return bottom - top; }
    void Offset(FLOAT dx, FLOAT dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Moves each side inwards; a side that would cross its opposite meets it at the middle, so
    // the rectangle never turns inside out.
    void DeflateRect(FLOAT dx, FLOAT dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        if (left > right) left = right = (left + right) / 2;
        if (top > bottom) top = bottom = (top + bottom) / 2;
    }
    D2D_POINT_2F GetLeftTop() const { return {left, top}; }
    D2D_POINT_2F GetRightTop() const { return {right, top}; }
    D2D_POINT_2F GetLeftBottom() const { return {left, bottom}; }
    D2D_POINT_2F GetRightBottom() const { return {right, bottom}; }
};

class D2DRectU : public D2D_RECT_U
{
public:
    D2DRectU() : D2DRectU(0u, 0u, 0u, 0u) {}
    D2DRectU(UINT32 l, UINT32 t, UINT32 r, UINT32 b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    D2DRectU(const D2D_RECT_U& r) : D2DRectU(r.left, r.top, r.right, r.bottom) {}
    // Bit for bit: a negative coordinate becomes a large unsigned one.
    D2DRectU(const zRect& r) : D2DRectU((UINT32)r.left, (UINT32)r.top, (UINT32)r.right, (UINT32)r.bottom) {}
    // Null gives all zeros.
    explicit D2DRectU(const D2D_RECT_U* r) : D2DRectU(r ? *r : D2D_RECT_U{0, 0, 0, 0}) {}

    UINT32 Width() const { return right - left; }
    UINT32 Height() const { return bottom - top; }
};

class D2DSizeF : public D2D_SIZE_F
{
public:
    D2DSizeF() : D2DSizeF(0.0f, 0.0f) {}
    D2DSizeF(FLOAT w, FLOAT h)
    {
        width = w;
        height = h;
    }
    D2DSizeF(const zSize& s) : D2DSizeF((FLOAT)s.cx, (FLOAT)s.cy) {}
    D2DSizeF(const D2D_SIZE_F& s) : D2DSizeF(s.width, s.height) {}
    // Null gives (0, 0).
    explicit D2DSizeF(const D2D_SIZE_F* s) : D2DSizeF(s ? *s : D2D_SIZE_F{0, 0}) {}
};

class D2DSizeU : public D2D_SIZE_U
{
public:
    D2DSizeU() : D2DSizeU(0u, 0u) {}
    D2DSizeU(UINT32 w, UINT32 h)
    {
        width = w;
        height = h;
    }
    D2DSizeU(const D2D_SIZE_U& s) : D2DSizeU(s.width, s.height) {}
    // Bit for bit.
    D2DSizeU(const zSize& s) : D2DSizeU((UINT32)s.cx, (UINT32)s.cy) {}
    // Null gives (0, 0).
    explicit D2DSizeU(const D2D_SIZE_U* s) : D2DSizeU(s ? *s : D2D_SIZE_U{0, 0}) {}
};

class D2DPointF : public D2D_POINT_2F
{
public:
    D2DPointF() : D2DPointF(0.0f, 0.0f) {}
    D2DPointF(FLOAT px, FLOAT py)
    {
        x = px;
        y = py;
    }
    D2DPointF(const POINT& p) : D2DPointF((FLOAT)p.x, (FLOAT)p.y) {}
    D2DPointF(const zSize& s) : D2DPointF((FLOAT)s.cx, (FLOAT)s.cy) {}
    D2DPointF(const D2D_POINT_2F& p) : D2DPointF(p.x, p.y) {}
    // Null gives (0, 0).
    explicit D2DPointF(const D2D_POINT_2F* p) : D2DPointF(p ? p->x : 0, p ? p->y : 0) {}

    // Each coordinate truncated towards zero.
    operator zPoint() const { return zPoint((LONG)x, (LONG)y); }
};

class D2DPointU : public D2D_POINT_2U
{
public:
    D2DPointU() : D2DPointU(0u, 0u) {}
    D2DPointU(UINT32 px, UINT32 py)
    {
        x = px;
        y = py;
    }
    D2DPointU(const D2D_POINT_2U& p) : D2DPointU(p.x, p.y) {}
    // Bit for bit.
    D2DPointU(const POINT& p) : D2DPointU((UINT32)p.x, (UINT32)p.y) {}
    // Null gives (0, 0).
    explicit D2DPointU(const D2D_POINT_2U* p) : D2DPointU(p ? *p : D2D_POINT_2U{0, 0}) {}
};

class D2DRoundedRect : public D2D1_ROUNDED_RECT
{
public:
    // The size's width and height are the corner radii.
    D2DRoundedRect(const D2DRectF& r, const D2DSizeF& radii)
    {
        rect = r;
        radiusX = radii.width;
        radiusY = radii.height;
    }
    D2DRoundedRect(const D2D1_ROUNDED_RECT& r) : D2DRoundedRect(D2DRectF(r.rect), D2DSizeF(r.radiusX, r.radiusY)) {}
    // Null gives all zeros, never an unset value.
    explicit D2DRoundedRect(const D2D1_ROUNDED_RECT* r)
        : D2DRoundedRect(r ? *r : D2D1_ROUNDED_RECT{{0, 0, 0, 0}, 0, 0})
    {
    }
};

class D2DEllipse : public D2D1_ELLIPSE
{
public:
    // The ellipse inscribed in the rectangle.
    explicit D2DEllipse(const D2DRectF& r)
    {
        radiusX = (r.right - r.left) * 0.5f;
        radiusY = (r.bottom - r.top) * 0.5f;
        point = {r.left + radiusX, r.top + radiusY};
    }
    D2DEllipse(const D2DPointF& centre, const D2DSizeF& radii)
    {
        point = centre;
        radiusX = radii.width;
        radiusY = radii.height;
    }
    D2DEllipse(const D2D1_ELLIPSE& e) : D2DEllipse(D2DPointF(e.point), D2DSizeF(e.radiusX, e.radiusY)) {}
    // Null gives all zeros.
    explicit D2DEllipse(const D2D1_ELLIPSE* e) : D2DEllipse(e ? *e : D2D1_ELLIPSE{{0, 0}, 0, 0}) {}
};

// Each value is its Direct2D structure and nothing more, so that pointers and arrays of them
// pass to Direct2D as they are.
static_assert(sizeof(D2DColorF) == sizeof(D2D1_COLOR_F) && std::is_standard_layout_v<D2DColorF>);
static_assert(sizeof(D2DRectF) == sizeof(D2D_RECT_F) && std::is_standard_layout_v<D2DRectF>);
static_assert(sizeof(D2DRectU) == sizeof(D2D_RECT_U) && std::is_standard_layout_v<D2DRectU>);
static_assert(sizeof(D2DSizeF) == sizeof(D2D_SIZE_F) && std::is_standard_layout_v<D2DSizeF>);
static_assert(sizeof(D2DSizeU) == sizeof(D2D_SIZE_U) && std::is_standard_layout_v<D2DSizeU>);
static_assert(sizeof(D2DPointF) == sizeof(D2D_POINT_2F) && std::is_standard_layout_v<D2DPointF>);
static_assert(sizeof(D2DPointU) == sizeof(D2D_POINT_2U) && std::is_standard_layout_v<D2DPointU>);
static_assert(sizeof(D2DRoundedRect) == sizeof(D2D1_ROUNDED_RECT) && std::is_standard_layout_v<D2DRoundedRect>);
static_assert(sizeof(D2DEllipse) == sizeof(D2D1_ELLIPSE) && std::is_standard_layout_v<D2DEllipse>);
