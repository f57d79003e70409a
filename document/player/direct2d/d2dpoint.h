#pragma once
// A Direct2D float point with the conversions from and to the library's integer points. Laid out
// as D2D_POINT_2F, so it is passed wherever Direct2D expects one.
#include <d2d1helper.h>
#include "base/zgeometry.h"

class D2DPointF : public D2D_POINT_2F
{
public:
    D2DPointF() : D2DPointF(0, 0) {}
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
