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
// (float32) and the centre (int32 x, y). Records older than the point segment's layout are not
// read here: the segment factory refuses the arc codes until the arc's editing is built.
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

    static const WCHAR classid_esSegArcBase[];
    static const WCHAR* ID() { return classid_esSegArcBase; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // A damaged record (a non-finite angle or radius) raises the memory exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Start, end, radius (floats), direction (int) and centre (POINT) swap with the record.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // The move bracket: the angles, radius, centre and direction go with the vertices. Loading
    // with a history open records each that changed; without one puts them back.
    void unMPSave(zArchive& ar) override;
    void OnCreate(esStyleSheet*) override { InitPoints(); }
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
    // The centre for a radius below 1e-5 in size; else the point at a, rounded.
    POINT GetPointFromAngle(double a) const;
    float GetMidAngle();
    // The three vertices from the fields.
    void InitPoints();
    // The largest extent includes the centre through the matrix.
    void UnitOtherMaxRect(zRect& rc) override;
    // The outline: Bézier quarter turns at most (radius truncated), or the degenerate forms.
    void Build(int) override;
};

class esSegArc : public esSegArcBase
{
public:
    esSegArc() = default;
    explicit esSegArc(WORD code) : esSegArcBase(code) {}
    // The full circle starting and ending at angle, through m when given. Code 0x4307.
    esSegArc(Gdiplus::PointF center, float radius, float angle, Gdiplus::Matrix* m);
    // The arc from start to end, with growing angle when clockwise. Code 0x4306.
    esSegArc(Gdiplus::PointF center, float radius, float start, float end, Gdiplus::Matrix* m, int clockwise);

    static const WCHAR classid_esSegArc[];
    static const WCHAR* ID() { return classid_esSegArc; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The kind of arc (0x42C1, 0x4306 or 0x4307), as the piece that was cut decides it.
    void SetArcCode(WORD code) { m_wType = code; }
    // Joining: extends this arc by other, an arc about the same centre through the same matrix
    // (radii are not compared), that ends where this one starts or starts where it ends, when
    // the neighbour links allow it there; arcs that meet round the whole turn become the full
    // circle. other is not changed. 1 when joined.
    int Connect(esSegArc* other);

private:
    void Init(Gdiplus::PointF center, float radius, float start, float end, Gdiplus::Matrix* m, int clockwise);
};
