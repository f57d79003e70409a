#pragma once
// Integer geometry in logical units. Several rules differ on purpose from the Win32 RECT
// functions of the same names: all four edges belong to a rectangle for IsPtInRect, an
// inverted rectangle is not empty, and a failed IntersectRect leaves its target unchanged.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <wintypes.h>

typedef RECT tagRECT;
typedef SIZE tagSIZE;
typedef POINT tagPOINT;

class zPoint : public POINT
{
public:
    zPoint()
    {
        x = 0;
        y = 0;
    }
    zPoint(LONG px, LONG py)
    {
        x = px;
        y = py;
    }
    zPoint(const POINT& p)
    {
        x = p.x;
        y = p.y;
    }
    void SetPoint(LONG px, LONG py)
    {
        x = px;
        y = py;
    }
    zPoint& Offset(LONG dx, LONG dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    int operator==(const POINT& p) const { return x == p.x && y == p.y; }
    int operator!=(const POINT& p) const { return x != p.x || y != p.y; }
};

class zSize : public SIZE
{
public:
    zSize()
    {
        cx = 0;
        cy = 0;
    }
    zSize(LONG w, LONG h)
    {
        cx = w;
        cy = h;
    }
    zSize(const SIZE& s)
    {
        cx = s.cx;
        cy = s.cy;
    }
    zSize& operator=(const SIZE& s)
    {
        cx = s.cx;
        cy = s.cy;
        return *this;
    }
    void SetSize(LONG w, LONG h)
    {
        cx = w;
        cy = h;
    }
    operator tagPOINT() const { return POINT{cx, cy}; }
    int operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
    int operator!=(const SIZE& s) const { return cx != s.cx || cy != s.cy; }
    zSize& operator+=(LONG n);
    zSize& operator-=(LONG n);
    zSize& operator+=(const SIZE& s);
    zSize& operator-=(const SIZE& s);
    // These change the size itself, exactly like += and -=, and return it.
    zSize& operator+(LONG n);
    zSize& operator-(LONG n);
    zSize& operator+(const SIZE& s);
    zSize& operator-(const SIZE& s);
};

// A RECT (left, top, right, bottom) with operations. Nothing normalizes it except
// NormalizeRect; width and height are signed.
template <class R, class V> class zRectTempl : public R
{
    static V Saturate(long long v) { return (V)std::clamp<long long>(v, std::numeric_limits<V>::min(), std::numeric_limits<V>::max()); }
protected:
    // The low 32 bits of a 64-bit result, as the 32-bit arithmetic of earlier versions gave it.
    static V Wrap(long long v) { return (V)(std::uint32_t)(std::uint64_t)v; }
    // Midpoint in 64 bits: it always fits.
    static V Mid(V a, V b) { return (V)(((long long)a + b) / 2); }

public:
    zRectTempl() { this->left = this->top = this->right = this->bottom = 0; }

    V Width() const { return Wrap((long long)this->right - this->left); }
    V Height() const { return Wrap((long long)this->bottom - this->top); }
    void SetRect(V l, V t, V r, V b)
    {
        this->left = l;
        this->top = t;
        this->right = r;
        this->bottom = b;
    }
    void SetRect(const POINT& a, const POINT& b) { SetRect(a.x, a.y, b.x, b.y); }
    void SetRect(const POINT& p) { SetRect(p.x, p.y, p.x, p.y); }
    void Init(V x, V y) { SetRect(x, y, x, y); }
    void SetRectEx(V x, V y, V w, V h) { SetRect(x, y, x + w, y + h); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void SetSize(V w, V h)
    {
        this->right = this->left + w;
        this->bottom = this->top + h;
    }
    void SetWidth(V w) { this->right = this->left + w; }
    void SetHeight(V h) { this->bottom = this->top + h; }

    void InflateRect(V d) { InflateRect(d, d, d, d); }
    void InflateRect(V dx, V dy) { InflateRect(dx, dy, dx, dy); }
    // An edge near the end of the range stops there rather than wrapping: stored geometry
    // reaches it.
    void InflateRect(V l, V t, V r, V b)
    {
        this->left = Saturate((long long)this->left - l);
        this->top = Saturate((long long)this->top - t);
        this->right = Saturate((long long)this->right + r);
        this->bottom = Saturate((long long)this->bottom + b);
    }
    void DeflateRect(V d) { InflateRect(-d, -d, -d, -d); }
    void DeflateRect(V dx, V dy) { InflateRect(-dx, -dy, -dx, -dy); }
    void DeflateRect(V l, V t, V r, V b) { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(V dx, V dy)
    {
        this->left += dx;
        this->right += dx;
        this->top += dy;
        this->bottom += dy;
    }
    void OffsetRect(const SIZE& s) { OffsetRect(s.cx, s.cy); }
    void OffsetRect(const POINT& p) { OffsetRect(p.x, p.y); }
    void NormalizeRect()
    {
        if (this->right < this->left)
        {
            V t = this->left;
            this->left = this->right;
            this->right = t;
        }
        if (this->bottom < this->top)
        {
            V t = this->top;
            this->top = this->bottom;
            this->bottom = t;
        }
    }

    int operator==(const RECT& r) const
    {
        return this->left == r.left && this->top == r.top && this->right == r.right &&
               this->bottom == r.bottom;
    }
    int operator!=(const RECT& r) const { return !(*this == r); }
    int EqualRect(const RECT* r) const { return r && *this == *r; }

    // All four edges belong to the rectangle.
    int IsPtInRect(V x, V y) const
    {
        return this->left <= x && x <= this->right && this->top <= y && y <= this->bottom;
    }
    // No edge belongs to the rectangle.
    int IsContain(V x, V y) const
    {
        return this->left < x && x < this->right && this->top < y && y < this->bottom;
    }
    // r lies inside; edges may coincide.
    int IsContain(const RECT* r) const
    {
        return this->left <= r->left && r->right <= this->right && this->top <= r->top &&
               r->bottom <= this->bottom;
    }
    // Overlap with positive area; touching edges do not overlap.
    static int IsIntersectRect(const RECT* a, const RECT* b)
    {
        return b->left < a->right && a->left < b->right && b->top < a->bottom && a->top < b->bottom;
    }
    // 1 and the intersection when they overlap; else 0 and this rectangle unchanged.
    int IntersectRect(const RECT* a, const RECT* b)
    {
        if (!IsIntersectRect(a, b)) return 0;
        SetRect(a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
                a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom);
        return 1;
    }
    int Intersect(const RECT& r)
    {
        RECT self = *this;
        return IntersectRect(&self, &r);
    }
    int Intersect(const RECT* r)
    {
        RECT self = *this;
        return IntersectRect(&self, r);
    }
    // The bounding box, empty rectangles included; 1 when it has positive width and height.
    int UnionRect(const RECT* a, const RECT* b)
    {
        SetRect(a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
                a->right > b->right ? a->right : b->right, a->bottom > b->bottom ? a->bottom : b->bottom);
        return this->right > this->left && this->bottom > this->top;
    }
    void Union(const RECT& r)
    {
        RECT self = *this;
        UnionRect(&self, &r);
    }
    void Union(const RECT* r) { Union(*r); }
    void UnionPoint(V x, V y)
    {
        if (x < this->left)
            this->left = x;
        else if (x > this->right)
            this->right = x;
        if (y < this->top)
            this->top = y;
        else if (y > this->bottom)
            this->bottom = y;
    }
    void Contain(V x, V y) { UnionPoint(x, y); }
    void UnionPoint(const POINT& p) { UnionPoint(p.x, p.y); }
    void Contain(POINT p) { UnionPoint(p.x, p.y); }
    void UnionPoints(const POINT* points, int count)
    {
        for (int i = 0; i < count; i++)
            UnionPoint(points[i].x, points[i].y);
    }
    // The bounding box of the points; all 0 for none.
    void ResetFrom(const POINT* points, int count)
    {
        if (!points || count <= 0)
        {
            SetRectEmpty();
            return;
        }
        Init(points[0].x, points[0].y);
        UnionPoints(points + 1, count - 1);
    }

    // Scales about the centre.
    void Expand(double factor)
    {
        V cx = Mid(this->left, this->right);
        V cy = Mid(this->top, this->bottom);
        V hw = (V)((double)Width() * factor * 0.5);
        V hh = (V)((double)Height() * factor * 0.5);
        SetRect(cx - hw, cy - hh, cx + hw, cy + hh);
    }
    // The largest centred square.
    void ToSquare()
    {
        V side = Width() < Height() ? Width() : Height();
        this->left = (this->left + this->right - side) / 2;
        this->top = (this->top + this->bottom - side) / 2;
        this->right = this->left + side;
        this->bottom = this->top + side;
    }
    // Shrinks (factor below 1) or grows about the unmoved centre.
    void ScaleRect(float sx, float sy)
    {
        V dx = (V)((float)Width() * (1.0f - sx) * 0.5f);
        V dy = (V)((float)Height() * (1.0f - sy) * 0.5f);
        DeflateRect(dx, dy);
    }
};

class zRect : public zRectTempl<tagRECT, LONG>
{
public:
    zRect() {}
    zRect(LONG w, LONG h) { SetRect(0, 0, w, h); }
    zRect(LONG l, LONG t, LONG r, LONG b) { SetRect(l, t, r, b); }
    // The square of half-side r around (cx, cy).
    zRect(LONG cx, LONG cy, LONG r) { SetRect(cx - r, cy - r, cx + r, cy + r); }
    zRect(const zPoint& c, int r) { SetRect(c.x - r, c.y - r, c.x + r, c.y + r); }
    zRect(const POINT& c, LONG rx, LONG ry) { SetRect(c.x - rx, c.y - ry, c.x + rx, c.y + ry); }
    // Not normalized.
    zRect(const POINT& a, const POINT& b) { SetRect(a.x, a.y, b.x, b.y); }
    zRect(POINT p, SIZE s) { SetRect(p.x, p.y, p.x + s.cx, p.y + s.cy); }
    zRect(const POINT* points, int count) { ResetFrom(points, count); }
    zRect(const RECT& r) { SetRect(r.left, r.top, r.right, r.bottom); }
    zRect(const RECT* r)
    {
        if (r) SetRect(r->left, r->top, r->right, r->bottom);
    }

    zPoint& TopLeft() { return *reinterpret_cast<zPoint*>(&left); }
    const zPoint& TopLeft() const { return *reinterpret_cast<const zPoint*>(&left); }
    zPoint& BottomRight() { return *reinterpret_cast<zPoint*>(&right); }
    const zPoint& BottomRight() const { return *reinterpret_cast<const zPoint*>(&right); }
    RECT* GetRect() { return this; }
    const RECT* GetRect() const { return this; }
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
    zSize Size() const { return zSize(Width(), Height()); }
    operator tagSIZE() const { return SIZE{Width(), Height()}; }
    zPoint CenterPoint() const { return zPoint(Mid(left, right), Mid(top, bottom)); }
    int PtInRect(const POINT& p) const { return IsPtInRect(p.x, p.y); }
    // Within half the width (integer) of the centre; the height plays no part.
    int PtInCircel(POINT p) const;
    LONG Radius() const;
    // An inverted rectangle is not empty.
    int IsEmpty() const { return left == right || top == bottom; }
    // The rectangle is a point.
    int IsRectEmpty() const { return left == right && top == bottom; }
    void MoveTo(POINT p) { OffsetRect(p.x - left, p.y - top); }
    // Widens to take in the point, testing right (bottom) before left (top).
    void UnionPoint(const POINT& p);
    using zRectTempl<tagRECT, LONG>::UnionPoint;
    // The corners clockwise from the top left.
    void GetPoints(POINT* four) const;
    // The snapping distance: 0 unless the rectangles are diagonal neighbours.
    LONG GetAlignDistance(const zRect& other) const;
    // The point clamped into the rectangle.
    zPoint ToInside(const POINT* p) const;

    zRect& operator=(const RECT& r)
    {
        SetRect(r.left, r.top, r.right, r.bottom);
        return *this;
    }
    zRect& operator=(const POINT& p)
    {
        SetRect(p);
        return *this;
    }
    int operator>(LONG n) const { return Width() > n && Height() > n; }
    int operator<(LONG n) const { return Width() < n && Height() < n; }
};

class zRectEx : public zRect
{
public:
    // Corners a and b, normalized.
    zRectEx(const POINT& a, const POINT& b) : zRect(a, b) { NormalizeRect(); }
    zRectEx(int x, int y, int w, int h) : zRect(x, y, x + w, y + h) {}
    zRectEx(const zRect& r) : zRect(r) {}
};
