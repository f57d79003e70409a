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

    // Joining: target (of the same code) gets this run's vertices after the first, as seen
    // through target's matrix, and is marked modified; this run is left to the caller. 0, both
    // unchanged, when the codes differ, when the joined run would outgrow a segment, or when a
    // horizontal-vertical line would get a slanted edge. A target matrix that cannot be
    // inverted is baked into both runs first (the horizontal-vertical line refuses).
    int LinkTo(esSegGon* target);
    // The vertices mapped through the matrix, which becomes the identity; a straight line
    // (0x4701) becomes a polyline.
    void ResetMatrix();
    // A closed ring (more than 3 vertices, the last repeating the first) whose first vertex
    // lies closer than 1 to the edge between its neighbours drops that corner: the first
    // vertex takes the last-but-one's place and the count shrinks by one. 1 when it did; tol
    // is not used.
    int CheckFirstLastLink(double tol);
    // Pieces of this kind and matrix between the given vertices (nothing unless one is inner),
    // appended to list. With wrap, a piece alone in its figure and cut strictly inside at both
    // ends starts at the first cut and its last piece runs on round through vertex 0 to it.
    // Indexes outside the vertices are ignored.
    void GetBreakLines(esSegList* list, int wrap, int* indexes, int count) override;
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

    // A closed run (at least 7 vertices) whose last and first pieces make one curve within tol
    // becomes one piece shorter: the merged curve starts the run. 1 when it did.
    int CheckFirstLastLink(double tol);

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
