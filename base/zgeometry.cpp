// Integer points, sizes and rectangles in logical units.
#include "base/zgeometry.h"

#include <cmath>

// ---------------------------------------------------------------- zSize

zSize& zSize::operator+=(LONG n)
{
    cx += n;
    cy += n;
    return *this;
}

zSize& zSize::operator-=(LONG n)
{
    cx -= n;
    cy -= n;
    return *this;
}

zSize& zSize::operator+=(const SIZE& s)
{
    cx += s.cx;
    cy += s.cy;
    return *this;
}

zSize& zSize::operator-=(const SIZE& s)
{
    cx -= s.cx;
    cy -= s.cy;
    return *this;
}

zSize& zSize::operator+(LONG n)
{
    return *this += n;
}

zSize& zSize::operator-(LONG n)
{
    return *this -= n;
}

zSize& zSize::operator+(const SIZE& s)
{
    return *this += s;
}

zSize& zSize::operator-(const SIZE& s)
{
    return *this -= s;
}

// ---------------------------------------------------------------- zRect

int zRect::PtInCircel(POINT p) const
{
    zPoint c = CenterPoint();
    double dx = (double)p.x - c.x;
    double dy = (double)p.y - c.y;
    LONG radius = (right > left ? right - left : left - right) / 2;
    return std::sqrt(dx * dx + dy * dy) <= (double)radius;
}

LONG zRect::Radius() const
{
    double hw = (double)(Width() / 2);
    double hh = (double)(Height() / 2);
    return (LONG)std::sqrt(hw * hw + hh * hh);
}

void zRect::UnionPoint(const POINT& p)
{
    if (p.x > right)
        right = p.x;
    else if (p.x < left)
        left = p.x;
    if (p.y > bottom)
        bottom = p.y;
    else if (p.y < top)
        top = p.y;
}

void zRect::GetPoints(POINT* four) const
{
    four[0] = {left, top};
    four[1] = {right, top};
    four[2] = {right, bottom};
    four[3] = {left, bottom};
}

LONG zRect::GetAlignDistance(const zRect& other) const
{
    LONG vertical;
    if (bottom < other.top)
        vertical = other.top - bottom;
    else if (other.bottom < top)
        vertical = top - other.bottom;
    else
        return 0;
    LONG horizontal;
    if (other.left >= right)
        horizontal = other.left - right;
    else if (other.right < left)
        horizontal = left - other.right;
    else
        return 0;
    return vertical < horizontal ? vertical : horizontal;
}

// Clamps v into the range between a and b, whichever way round they lie.
static LONG Clamp(LONG v, LONG a, LONG b)
{
    if (b > a) return v < a ? a : (v > b ? b : v);
    return v < b ? b : (v > a ? a : v);
}

zPoint zRect::ToInside(const POINT* p) const
{
    return zPoint(Clamp(p->x, left, right), Clamp(p->y, top, bottom));
}
