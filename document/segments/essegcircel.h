#pragma once
// The full circle of the segment family (esSegCircel, 0x4284): a centre, a radius and the angle
// of its radius handle in its own vertex space; the segment matrix may make an ellipse of it on
// the page, whose foci it then knows. The vertex array is unused.
//
// Stored form: the point segment's record, then radius, centre x, centre y and handle angle as
// float32. A non-finite value, or a centre or radius no int holds, is damaged data.
//
// While the type code lies in 0xE280..0xE289 the circle is being made in one of the creation
// modes (typed radius, tangent to one, two or three objects); it becomes 0x4284 when complete.
#include "document/segments/esownfields.h"
#include "document/segments/essegnative.h"

// Undo codes of the circle's fields.
const WORD ES_UNDO_CIRCLE_ANGLE = 0xF2D0;
const WORD ES_UNDO_CIRCLE_RADIUS = 0xF2D3;
const WORD ES_UNDO_CIRCLE_CENTER = 0xF2D6;

class esSegCircel : public esSegGemotry
{
public:
    esSegCircel();
    esSegCircel(zPoint pt, WORD code);
    esSegCircel(Gdiplus::PointF center, float radius, float angle, Gdiplus::Matrix* m);

    ZOBJECT_IDENTITY_DECL(esSegCircel);

    ES_SEG_STORED_OVERRIDES;
    void unMPSave(zArchive& ar) override;

    void BuildEx(esSeg* from, float t) override;
    // Handle 0 the radius handle (Control turns it only), 1 the centre.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    int SetPointPos(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m) override;
    void SnapFarPoints(esSnapManager* snap, POINT pt, int dist, int index) override;
    int GetCtlPts(esVertexList* list, int) override;
    int MoveAcmePoints(esVertexGroup* group, POINT* pts, int count) override;
    int GetDefaultPtOrg(POINT* p) override;
    int DoSnap(esSnapManager* snap) override;
    void GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int) override;
    // Index 0 opens the circle at its radius handle into a full centre arc.
    void GetBreakLines(esSegList* list, int, int* indexes, int count) override;

    float m_fRadius = 0;
    float m_fAngle = 0;
    Gdiplus::PointF m_ptCenter;
    int m_bFoci = 0;
    POINT m_ptFoci[2] = {{0, 0}, {0, 0}};

protected:
    void Build(int flag) override;
    void SetCircleFromPt(Gdiplus::PointF p);
    // The radius handle in vertex space.
    Gdiplus::PointF HandlePoint() const;
    int CreateCircelForR(esSnapManager* snap, UINT flags, Gdiplus::Matrix* m);
    int CreateCircelFor1Q(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m);
    int CreateCircelFor2Q(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m);
    int CreateCircelFor3Q(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m);
    int SetPointPos_Normal(esSnapManager* snap, int step, Gdiplus::Matrix* m);

private:
    // The 13-point outline about c of radius r (truncated), or the two-point dot for 0.
    void BuildCircle(Gdiplus::PointF c, float r);
    ES_OWN_FIELDS(s.m_fRadius, s.m_fAngle, s.m_ptCenter.X, s.m_ptCenter.Y);
};
