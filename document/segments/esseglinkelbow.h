#pragma once
// The elbow connector (0x9002) and the curved connector (0x9003): a straight connector whose
// path is a chain of horizontal and vertical runs from start to end that leaves each glued end
// perpendicular to its group's side and keeps clear of the groups. The route is computed when
// it is missing and then kept as a few coordinates a user can drag; an end that moves, a new
// link or following clears it again. The curved connector draws the same route as Bézier
// pieces, one per corner.
//
// Route byte: bits 0-3 k, the number of stored middle coordinates (at most 4); bit 0x10 with
// k > 0: the first run is vertical; with k = 0, bit 0x80 turns the three-point route at
// (start x, end y), else at (end x, start y).
//
// Stored form, after the straight connector's: the route byte, then k int32 coordinates. A
// count above 4, or a vertex count other than 2, is damaged data and raises the memory exception.
#include "document/segments/esseglinkline.h"

// Undo record of a route: 16 bytes of coordinates, then the route byte (20 bytes in all).
const WORD ES_UNDO_LINK_ROUTE = 62206;
// High word of the tag of a route handle.
const DWORD ES_LINK_TAG_ROUTE = 0x8C320000;

class esSegElbowLinkiLine : public esSegLinkLine
{
public:
    esSegElbowLinkiLine();
    explicit esSegElbowLinkiLine(zPoint pt);
    ~esSegElbowLinkiLine() override;
    esSegElbowLinkiLine(const esSegElbowLinkiLine&) = delete;
    // The connector part's geometry, the route byte and all four coordinates.
    esSegElbowLinkiLine& operator=(const esSegElbowLinkiLine& other);

    ZOBJECT_IDENTITY_DECL(esSegElbowLinkiLine);

    // Router distances in the connector's own units.
    static const int kClearance = 2000;
    static const int kMargin = 400;

    // ------------------------------------------------ overrides
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    using esSegLinkLine::SetLinkInfo;
    // The straight connector's gluing; a change with reset clears the route.
    int SetLinkInfo(int end, esShapeGroup* group, int index, int reset) override;
    // The straight connector's following; when the connector moved the route is cleared: 1.
    int CheckLinkPoint(int checkStart, int checkEnd) override;
    // Index 0/1 an end (clears the route); from 2 a route handle moving its run across.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // The two ends, and one handle per stored coordinate unless the list's mode has 0x90.
    int GetCtlPts(esVertexList* list, int) override;
    // Equal connector parts and route bytes.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The connector's move state, then the route byte and the 16 bytes of the store.
    void unMPSave(zArchive& ar) override;
    // ES_UNDO_LINK_ROUTE swaps the recorded route with the present one.
    void* Undata(WORD& code, void* data, int& size) override;

    // ------------------------------------------------ routes (new[] arrays the caller owns)
    // Computes a route from the vertices and the glued groups and stores it.
    POINT* SetMePoints_Sub(int& n);
    // The route the store describes.
    POINT* SetMePoints_FormXYInfo(int& n) const;
    // One glued end: from the free end f to g, glued on side s of r.
    static POINT* SetMePoints_Sub0(zPoint f, zPoint g, zRect r, int side, int clearance, int& n);
    // Two glued ends: p on the right side of a, q on side t of b.
    static POINT* SetMePoints_Sub1(zPoint p, zPoint q, zRect a, zRect b, int side, int clearance, int& n);
    // Stores a route of n points in the route byte and coordinates.
    void StoreRoute(const POINT* route, int n);
    // The group's frame in the connector's own coordinates and the side of it nearest p.
    zRect GetGroupRect(esShapeGroup* group, zPoint p, int& side) const;
    // 1 right, 2 top, 3 left, 4 bottom: the side of r nearest p, ties to the earlier side.
    static int NearestSide(const zRect& r, zPoint p);
    // Quarter turns about the start vertex that make side 1 of side.
    POINT Rotate(int side, zPoint p) const;
    zRect Rotate(int side, zRect r) const;
    POINT UnRotate(int side, zPoint p) const;

    BYTE GetRouteByte() const { return m_btRoute; }
    int GetRouteXY(int i) const { return i >= 0 && i < 4 ? m_pRouteXY[i] : 0; }

protected:
    explicit esSegElbowLinkiLine(WORD code);
    void Build(int) override;
    // The stored route, or a computed one when none is stored.
    POINT* MakeRoute(int& n);
    // Built point of route handle i (from 2).
    virtual POINT HandlePoint(int i) const;

    BYTE m_btRoute = 0;
    // Owned, four coordinates.
    int* m_pRouteXY;
};

class esSegBezierLink : public esSegElbowLinkiLine
{
public:
    esSegBezierLink();
    explicit esSegBezierLink(zPoint pt);

    ZOBJECT_IDENTITY_DECL(esSegBezierLink);

    // The point 0.55 of the way from a to b, truncated towards zero.
    static POINT GetBezierPt(zPoint a, zPoint b);
    // The curved path of a route of n points: 3n - 5 points (2 for a two-point route), new[].
    static POINT* CurvePoints(const POINT* route, int n, int& out);

protected:
    void Build(int) override;
    POINT HandlePoint(int i) const override;
};
