#pragma once
// The face polygon (esSegGonFace, 0x4C0E): a polyline with a band of given thickness along one
// side, the face of a surface such as the ground or a wall, which the shape's brush fills while
// the pen strokes the polyline. The band lies on the normal side of each stretch (its forward
// direction turned a quarter turn from +x towards +y) unless flipped.
//
// Stored after the polyline's record: WORD thickness, BYTE flip. The band itself is never stored.
#include <vector>

#include "document/segments/esownfields.h"
#include "document/segments/essegon.h"

const WORD ES_SEG_GON_FACE = 0x4C0E;
// The property group of faces and its items; the items are also the undo codes.
const WORD ES_PROP_FACE = 0x1A00;
const WORD ES_PROP_FACE_THICKNESS = 0x1A01;
const WORD ES_PROP_FACE_FLIP = 0x1A02;

class esSegGonFace : public esSegGon
{
public:
    // No face; thickness and side come from storage.
    esSegGonFace();
    // Two vertices at pt, thickness 500, the normal side.
    explicit esSegGonFace(zPoint pt);
    // Vertices copied (the tests' and creators' road); thickness 500, the normal side.
    esSegGonFace(const POINT* pts, int n);
    ~esSegGonFace() override = default;

    ZOBJECT_IDENTITY_DECL(esSegGonFace);

    ES_SEG_PROP_OVERRIDES;
    ES_SEG_STORED_OVERRIDES;
    // Both rectangles are the face's bounds (the outline's without a face), not inflated.
    void RecalcLayout() override;
    // New copies of the face points with their kinds (one closed figure); the caller frees both.
    // 0 and null arrays when the face was never built.
    int GetRgnPts(POINT*& pts, BYTE*& kinds) override;
    // The liquid, then the band's fill, then the polyline's stroke.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

    WORD GetThickness() const { return m_wThickness; }
    BYTE GetFlip() const { return m_btFlip; }
    void SetThickness(WORD thickness)
    {
        m_wThickness = thickness;
        SetModifiedFlags(0);
    }
    void SetFlip(BYTE flip)
    {
        m_btFlip = flip;
        SetModifiedFlags(0);
    }
    // The band's closed outline in page coordinates, as last built.
    const std::vector<POINT>& GetFacePoints() const { return m_facePts; }

protected:
    // Flag 0 rebuilds the face first; then the polyline's outline.
    void Build(int flag) override;
    // The band's corner points at vertex b between a (the next stored point) and c (the
    // previous one): 0, 1 or 2 points written to out.
    int GetJiaoDians(POINT* out, zPoint a, zPoint b, zPoint c) const;

private:
    void BuildFace();
    // The signed offset: the thickness, negative when flipped.
    int Offset() const { return m_btFlip ? -(int)m_wThickness : (int)m_wThickness; }

    WORD m_wThickness = 500;
    BYTE m_btFlip = 0;
    std::vector<POINT> m_facePts;
    ES_OWN_FIELDS(s.m_wThickness, s.m_btFlip);
};
