#pragma once
// Arcs of circles: the arc base (esSegArcBase), which keeps an arc as centre, radius, start and
// end angle and direction, with three vertices on it (start, middle, end) as handles, and the
// open arc (esSegArc: 0x4307 the centre arc, 0x4306 the three-point arc, 0x42C1 the circle
// through two points). The curve kernel makes arcs of the pieces it cuts out of circles.
//
// Angles are radians from the centre towards negative y (up on the page), growing clockwise on
// the page: the point at angle a is (cx + r·sin a, cy − r·cos a). Equal start and end with a
// positive radius is the full circle starting there; a negative radius is a zero-length arc.
//
// Stored form: the point segment's record, then the direction (int32), radius, start and end
// (float32) and the centre (int32 x, y). Files older than 0x0107010E stored the arc without the
// point segment's record (matrix, the same fields, then the object part); between that and
// 0x02000735 the angles may lie outside [0, 2π]. The sector (esSegArc90, 0x4282) is the arc
// closed through its centre.
#include "document/segments/esownfields.h"
#include "document/segments/essegnative.h"

// Undo codes of the arc's fields.
const WORD ES_UNDO_ARC_START = 0xF2D1;
const WORD ES_UNDO_ARC_END = 0xF2D2;
const WORD ES_UNDO_ARC_RADIUS = 0xF2D3;
const WORD ES_UNDO_ARC_DIRECTION = 0xF2D5;
const WORD ES_UNDO_ARC_CENTER = 0xF2D6;

class esSegArcBase : public esSegLines
{
public:
    esSegArcBase() = default;
    // Radius 0, clockwise, angles 0, centre (0, 0), no vertices.
    explicit esSegArcBase(WORD code);
    // Three vertices and the centre at pt; radius 0, clockwise, angles 0.
    esSegArcBase(zPoint pt, WORD code);

    ZOBJECT_IDENTITY_DECL(esSegArcBase);

    // Undo: start, end, radius (floats), direction (int) and centre (POINT) swap with the record.
    // Serialize: a damaged record (a non-finite angle or radius) raises the memory exception.
    ES_SEG_STORED_OVERRIDES;
    // The move bracket: the angles, radius, centre and direction go with the vertices. Loading
    // with a history open records each that changed; without one puts them back.
    void unMPSave(zArchive& ar) override;
    void OnCreate(esStyleSheet*) override { InitPoints(); }
    // The same arc described from its other end.
    void MirrPts() override;
    void BuildEx(esSeg* from, float t) override;
    int SetPointPos(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m) override;
    void SnapFarPoints(esSnapManager* snap, POINT pt, int dist, int index) override;
    void GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int) override;
    void GetBreakLines(esSegList* list, int whole, int* indexes, int count) override;
    int GetDefaultPtOrg(POINT* p) override;
    void Get3Points(POINT* out) const;
    // The centre mapped through the segment's matrix.
    POINT GetCenterPoint() const;
    // The circle through three points, p[1] expected on the perpendicular bisector of p[0] and
    // p[2]. Equal ends: the circle with diameter p[0] p[1] (0 when p[1] is there too). Otherwise
    // 0 when the middle lies closer than 10 units to the chord; clockwise tells whether the
    // middle lies above the chord seen along it. 1 with the centre.
    static int GetCircleOrg(const POINT* p, POINT* center, int& clockwise);

    float m_fRadius = 0;
    int m_bClockwise = 1;
    float m_fStart = 0;
    float m_fEnd = 0;
    POINT m_ptCenter = {0, 0};
    // The middle's angle as last seen; never stored.
    float m_fMidAngle = 0;

protected:
    // End index (0 start, 2 end) to the angle of p about the centre, the other end along when the
    // radius changed from before, the middle vertex to the middle angle.
    void SetEndAngle(POINT p, int index, float before);
    // The centre for a radius below 1e-5 in size; else the point at a, rounded.
    POINT GetPointFromAngle(double a) const;
    float GetMidAngle();
    // The three vertices from the fields.
    void InitPoints();
    // Keeps the arc on its side after one end angle changed (endMoved: the end); with flip the
    // direction turns instead of the moved end falling back onto the other.
    void CheckArcDirection(int flip, int endMoved);
    // Refits a three-point arc after vertex index moved.
    void CheckCenterPoint(int index);
    // Handles 0 start, 1 middle, 2 end, 3 centre of a centre-based arc.
    void MovePoint_4Points(zPoint pt, int index, UINT flags, esObjCheck* check);
    // The outline of the given arc (radius truncated), sector points added for 0x4282.
    void BuildArc(zPoint center, float radius, float start, float end, int clockwise);
    // Reads the oldest layout, which has no point segment's record.
    void SerializeOldest(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // Damaged fields (non-finite, or a centre, radius or degenerate point no int holds) raise
    // the memory exception.
    void CheckFields() const;
    POINT PointAt(double a, double r) const;
    // The angle of p seen from c.
    static double AngleFrom(POINT c, POINT p);
    // A coordinate or a radius kept within what the stored form holds.
    static LONG HeldCoord(long long v);
    static float HeldRadius(double r);
    // Every vertex moved by (dx, dy).
    void ShiftVertices(long long dx, long long dy);
    // The largest extent includes the centre through the matrix.
    void UnitOtherMaxRect(zRect& rc) override;
    // The outline: Bézier quarter turns at most (radius truncated), or the degenerate forms.
    void Build(int) override;

private:
    ES_OWN_FIELDS(s.m_bClockwise, s.m_fRadius, s.m_fStart, s.m_fEnd, s.m_ptCenter.x, s.m_ptCenter.y);
};

class esSegArc : public esSegArcBase
{
    friend class esSegArc90;

public:
    esSegArc() = default;
    explicit esSegArc(WORD code) : esSegArcBase(code) {}
    // Three vertices and the centre at pt (the drawing tools' constructor).
    esSegArc(zPoint pt, WORD code) : esSegArcBase(pt, code) {}
    // The full circle starting and ending at angle, through m when given. Code 0x4307.
    esSegArc(Gdiplus::PointF center, float radius, float angle, Gdiplus::Matrix* m);
    // The arc from start to end, with growing angle when clockwise. Code 0x4306.
    esSegArc(Gdiplus::PointF center, float radius, float start, float end, Gdiplus::Matrix* m, int clockwise);

    ZOBJECT_IDENTITY_DECL(esSegArc);

    // The kind of arc (0x42C1, 0x4306 or 0x4307), as the piece that was cut decides it.
    void SetArcCode(WORD code) { m_wType = code; }
    // Joining: extends this arc by other, an arc about the same centre through the same matrix
    // (radii are not compared), that ends where this one starts or starts where it ends, when
    // the neighbour links allow it there; arcs that meet round the whole turn become the full
    // circle. other is not changed. 1 when joined.
    int Connect(esSegArc* other);

    void Build(int flag) override;
    int SetPointPos(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m) override;
    int GetCtlPts(esVertexList* list, int) override;
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    int MoveAcmePoints(esVertexGroup* group, POINT* pts, int count) override;
    int DoSnap(esSnapManager* snap) override;

    int m_bFoci = 0;
    POINT m_ptFoci[2] = {{0, 0}, {0, 0}};

protected:
    void MovePoint_Ring(POINT p, int index, UINT flags, esObjCheck* check);
    void MovePoint_Cricel(POINT p, int index, UINT flags, esObjCheck* check);
    void MovePoint_3Points(zPoint pt, int index, UINT flags, esObjCheck* check);

private:
    int SetPointPosForRadius(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m);
    // The radius of an end moved in a group, with the end and middle vertices that follow.
    void MoveEndTo(POINT p, int index, float radius);
    void Init(Gdiplus::PointF center, float radius, float start, float end, Gdiplus::Matrix* m, int clockwise);
};

// The sector (0x4282): the arc, the radius to the centre and the radius back to the start.
class esSegArc90 : public esSegArcBase
{
public:
    esSegArc90() : esSegArcBase(0x4282) {}
    explicit esSegArc90(zPoint pt) : esSegArcBase(pt, 0x4282) {}

    ZOBJECT_IDENTITY_DECL(esSegArc90);

    // Cut at handles 0 start, 1 middle, 2 end, 3 centre into arcs and straight pieces.
    void GetBreakLines(esSegList* list, int, int* indexes, int count) override;
    int GetCtlPts(esVertexList* list, int) override;
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    void GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int) override;
    int DoSnap(esSnapManager* snap) override;
};
