#pragma once
// The polyline pieces of a path that Append, the break of a figure and the path constructors
// make: the polyline (esSegGon, 0x4702), the Bézier run (esSegBezier, 0x4703: an anchor, then
// two controls and an anchor per piece) and the horizontal-vertical line (esSegHVLine, 0x4704).
// They store the point segment's record and add no field; their own editing comes with the
// polyline, Bézier and orthogonal-line segments.
#include "document/segments/essegnative.h"

class esVertexGroup;

// Undo records of a polyline's vertices: an insertion (int index), a deletion (int index, the
// old x, y) and the start of a ring moved (int r: undoing rotates again by r). They are stored
// with the document, so Undata checks every index against the vertices it has.
const WORD ES_UNDO_GON_INSERTED = 62191;
const WORD ES_UNDO_GON_DELETED = 62190;
const WORD ES_UNDO_GON_ROTATED = 62207;

class esSegGon : public esSegLines
{
public:
    esSegGon() = default;
    // n vertices copied; m (when given) cloned into the segment's matrix. Code 0x4702.
    esSegGon(const POINT* pts, int n, const Gdiplus::Matrix* m);
    // The two-vertex polyline a to b. Code 0x4702.
    esSegGon(zPoint a, zPoint b);

    ZOBJECT_IDENTITY_DECL(esSegGon);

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

    // A new polyline (the caller owns it) of every third point of a Bézier point array:
    // n / 3 + 1 vertices, rounded. Null for fewer than one point.
    static esSegGon* FromBezer(const Gdiplus::PointF* pts, int n);

    // The insertion, deletion and ring records above; anything else goes to the base.
    void* Undata(WORD& code, void* data, int& size) override;
    // Vertex index through the matrix (the last for an index beyond them); a negative index
    // is the shape's centre handle, as for every segment.
    POINT GetAcmePoint(int index) override;
    // Vertex index to pt (owner coordinates). With MK_CONTROL a lone two-vertex line slides its
    // end along itself and any other polyline aligns pt with its neighbours first. Linked
    // neighbours follow an end vertex.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Placement vertex by vertex: step 0 (the right button) ends it, dropping the vertex under
    // the pointer; ES_CREATE_KEEP with 2 vertices or more, else ES_CREATE_DONE (discarded).
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // A vertex inserted on the edge within tolerance of pt (owner coordinates): 1, recorded
    // with a history; 2 when pt lies on a vertex (nothing changes); 0 when no edge is near.
    // A straight line becomes a polyline.
    int AddPoint(zPoint pt, int testOnly, int tolerance) override;
    // The outline of the vertices interpolated from other's (t = 0) to this one's (t = 1) when
    // the counts agree; the plain outline otherwise.
    void BuildEx(esSeg* other, float t) override;
    // The group's vertices (acme entries) take the points as given, in vertex coordinates.
    int MoveAcmePoints(esVertexGroup* group, POINT* pts, int n) override;
    // A neighbour's request to move vertex 0 (first set) or the last vertex onto pt.
    int MovePointTo(esSeg* requester, zPoint pt, int first, int testOnly) override;
    // 1 when vertex index went (or, with testOnly, could go); 0 when refused.
    int DeletePoint(int index, int testOnly) override;
    // Alignment guides through every vertex but skip's (its absolute value) that lies within
    // tolerance of p in x (vertical guide) or, strictly, in y (horizontal guide).
    void SnapFarPoints(esSnapManager* manager, POINT p, int tolerance, int skip) override;
    // While placing: the vertices behind the three nearest the pointer, and edge midpoints.
    void SnapPointWhenCreate(esSnapManager* manager) override;
    // On a cyclic owner: the ring starts again at vertex indexes[0]; otherwise a path break.
    void BreakLine(int* indexes, int count) override;

    // Vertex i (a negative i: the last) to pt taken into the segment; 0 beyond the vertices.
    int SetAcmePoint(int i, POINT pt);
    // A polyline or Bézier run bakes its matrix (null); a line or horizontal-vertical line
    // answers a new baked polyline that the caller owns; other codes null.
    esSeg* Normatllize();
    // pt continues the last edge when collinear with it, else it is appended.
    void AppendPoint(zPoint pt);
    // The corners of the outline's horizontal and vertical runs for shape guides (out has
    // room for the vertices), rect their bounds; their count, 0 when they are not worth it.
    int GetSnapPoints(POINT* out, zRect& rect, int closed);
    // With more than 3 vertices, thins them within tolerance a (b: smoothed into a spline
    // chain) and rebuilds.
    void FitLines(int a, int b);

protected:
    void Build(int) override;
    int DoSnap(esSnapManager* manager) override;
    // The outline of pts (adopted unless it is the vertex array); subclasses draw their own.
    virtual void BuildLines(POINT* pts, int n);

    void InsertPoint(int i, zPoint pt);
    void DelPoint(int i);
    // The vertex before index 0 and after the last, across linked polyline neighbours (through
    // their matrices); 0 when there is none.
    int GetBackPoint(int index, POINT& out) const;
    int GetNextPoint(int index, POINT& out) const;
    // Alignment within 600 units: while creating against the vertex before, else against the
    // neighbours of index (pt in owner coordinates).
    void GetNearPt(POINT& pt, int index, int creating);
    // A two-vertex line's end slides along the line to pt's projection.
    void ExtendingLine(zPoint pt, int index);

private:
    // Vertex r becomes vertex 0 of the closed ring; the last repeats it.
    void RotateRing(int r);
    void RecordInsert(int index);
};

class esSegBezier : public esSegGon
{
public:
    esSegBezier() = default;
    // Two vertices at p. Code 0x4703.
    explicit esSegBezier(zPoint p);
    // The whole pieces of the points: n / 3 * 3 + 1 vertices. Code 0x4703.
    esSegBezier(const POINT* pts, int n);

    ZOBJECT_IDENTITY_DECL(esSegBezier);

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

    ZOBJECT_IDENTITY_DECL(esSegHVLine);
};
