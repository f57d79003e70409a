#pragma once
// The regular polygon of the drawing tools (esSegPolygon, 0x4286) and the star derived from it
// (esSegStar, 0x4087). The polygon: n equal sides around a
// centre, given by centre, circumradius, the rotation of vertex 0 and the vertex count. It keeps
// no vertex list: the outline is computed from these fields at every build, so a drag of one
// vertex turns and sizes the whole figure and a drag of the centre handle moves it.
//
// Stored form: the type code, the matrix (unless flag bit 0), the outline's point count
// (vertices + 1) as one byte, the centre (x, y), the angle (float32), the radius (int32), then
// the object core. No vertex array.
//
// The star: k tips at the even outline points on the outer circle, k inner corners at the odd
// ones on a second circle with a rotation of its own; its point count is 2k + 1. Its stored form
// is the polygon's, then the inner angle (float32) and the inner radius (int32).
#include "document/segments/esownfields.h"
#include "document/segments/essegnative.h"

// Undo codes of the polygon's fields; the point count is also its property item.
const WORD ES_UNDO_POLYGON_POINTS = 0x1101;
const WORD ES_UNDO_POLYGON_ANGLE = 0xF2D1;
const WORD ES_UNDO_POLYGON_RADIUS = 0xF2D3;
const WORD ES_UNDO_POLYGON_CENTER = 0xF2D6;
const WORD ES_UNDO_STAR_INNER_ANGLE = 0xF2D2;
const WORD ES_UNDO_STAR_INNER_RADIUS = 0xF2D4;
// The property groups and their items: the number of sides, the number of tips.
const WORD ES_PROP_POLYGON = 0x1100;
const WORD ES_PROP_POLYGON_SIDES = 0x1101;
const WORD ES_PROP_STAR = 0x1200;
const WORD ES_PROP_STAR_TIPS = 0x1201;

class esSegPolygon : public esSegGemotry
{
public:
    esSegPolygon();
    esSegPolygon(zPoint centre, int sides);

    ZOBJECT_IDENTITY_DECL(esSegPolygon);

    void LoadProp(esPropManager* bag, DWORD flags) override;
    void SaveProp(esPropManager* bag, DWORD flags) override;
    ES_SEG_STORED_OVERRIDES;
    // Vertex i below the count, else the centre.
    POINT GetAcmePoint(int index) override;
    // Handle n (the vertex count) moves the centre; a vertex sizes the figure and, without
    // Control, turns it so that this vertex follows the pointer.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Step 1 sizes and turns the figure from the centre to the snap point (Control keeps the
    // angle); any later step finishes it.
    int SetPointPos(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m) override;
    void unMPSave(zArchive& ar) override;
    int GetDefaultPtOrg(POINT* p) override;
    int DoSnap(esSnapManager* snap) override;
    int GetCtlPts(esVertexList* list, int) override;
    // Cuts the outline at the given vertices into polylines, one segment list each.
    void GetBreakLines(esSegList* list, int, int* indexes, int count) override;

    POINT m_ptCenter{0, 0};
    float m_fAngle = 0;
    int m_nRadius = 0;
    // Built outline points: vertices + 1 (the last repeats the first).
    int m_nPoints = 0;

protected:
    void Build(int flag) override;
    // The centre in the owner's coordinates.
    POINT CentreOut() const;
    // SaveProp's point count from item itemCode of group groupCode, when it changed: perItem
    // points for each unit of the item's value and one more; one undo record.
    void SavePointCount(esPropManager* bag, WORD groupCode, WORD itemCode, int perItem);

private:
    ES_OWN_FIELDS(s.m_ptCenter.x, s.m_ptCenter.y, s.m_fAngle, s.m_nRadius, s.m_nPoints);
};

class esSegStar : public esSegPolygon
{
public:
    esSegStar();
    // n is twice the number of tips.
    esSegStar(zPoint centre, int n);

    ZOBJECT_IDENTITY_DECL(esSegStar);

    void LoadProp(esPropManager* bag, DWORD flags) override;
    // A changed number of tips keeps both radii and rotations.
    void SaveProp(esPropManager* bag, DWORD flags) override;
    ES_SEG_STORED_OVERRIDES;
    // An even index is a tip (the outer circle), an odd one an inner corner; the last the centre.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Step 1 sizes and turns the tips to the snap point; the inner corners take half the radius
    // and lie half a tip step ahead. Any later step finishes it.
    int SetPointPos(esSnapManager* snap, int step, UINT flags, Gdiplus::Matrix* m) override;
    void unMPSave(zArchive& ar) override;

    float m_fInnerAngle = 0;
    int m_nInnerRadius = 0;

protected:
    void Build(int flag) override;

private:
    ES_OWN_FIELDS(s.m_fInnerAngle, s.m_nInnerRadius);
};
