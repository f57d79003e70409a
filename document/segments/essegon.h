#pragma once
// The polyline pieces of a path that Append, the break of a figure and the path constructors
// make: the polyline (esSegGon, 0x4702), the Bézier run (esSegBezier, 0x4703: an anchor, then
// two controls and an anchor per piece) and the horizontal-vertical line (esSegHVLine, 0x4704).
// They store the point segment's record and add no field; their own editing comes with the
// polyline, Bézier and orthogonal-line segments.
#include "document/segments/essegnative.h"

class esSegGon : public esSegLines
{
public:
    esSegGon() = default;
    // n vertices copied; m (when given) cloned into the segment's matrix. Code 0x4702.
    esSegGon(const POINT* pts, int n, const Gdiplus::Matrix* m);
    // The two-vertex polyline a to b. Code 0x4702.
    esSegGon(zPoint a, zPoint b);

    static const WCHAR classid_esSegGon[];
    static const WCHAR* ID() { return classid_esSegGon; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};

class esSegBezier : public esSegGon
{
public:
    esSegBezier() = default;
    // Two vertices at p. Code 0x4703.
    explicit esSegBezier(zPoint p);
    // The whole pieces of the points: n / 3 * 3 + 1 vertices. Code 0x4703.
    esSegBezier(const POINT* pts, int n);

    static const WCHAR classid_esSegBezier[];
    static const WCHAR* ID() { return classid_esSegBezier; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

protected:
    // Every point after an anchor is a Bézier point.
    void Build(int) override;
};

class esSegHVLine : public esSegGon
{
public:
    esSegHVLine() = default;
    // Two vertices at p. Code 0x4704.
    explicit esSegHVLine(zPoint p);
    // Three vertices at p and the code (the path's creation codes).
    esSegHVLine(zPoint p, WORD code);
    // As esSegGon's; code 0x4704.
    esSegHVLine(const POINT* pts, int n, const Gdiplus::Matrix* m);

    static const WCHAR classid_esSegHVLine[];
    static const WCHAR* ID() { return classid_esSegHVLine; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};
