#pragma once
// Two teaching figures on the arc base: the rays (esSegGlow, 0x5005), equally spaced radial
// strokes between an inner and the outer radius over the arc's angle range or the full circle;
// and the concentric circles (esSegCircels, 0x6003), circles or arcs about one centre from the
// outer radius inwards at a fixed spacing.
//
// Stored after the arc's record: the rays as one byte and the inner radius (float); the circles
// the spacing (int32) and the inner radius (float).
//
// Handles: 0 start and 1 end on the outer circle, 2 the outer and 4 the inner radius at the
// middle angle, 3 the centre.
#include "document/segments/esownfields.h"
#include "document/segments/essegarc.h"

const WORD ES_SEG_GLOW = 0x5005;
const WORD ES_SEG_CIRCLES = 0x6003;
// Property groups and items; the items double as undo codes.
const WORD ES_PROP_CIRCLES = 0x1B00;
const WORD ES_PROP_CIRCLES_SPACING = 0x1B01;
const WORD ES_PROP_GLOW = 0x1C00;
const WORD ES_PROP_GLOW_RAYS = 0x1C01;
const WORD ES_UNDO_GLOW_INNER = 0xF2D4;

class esSegGlow : public esSegArcBase
{
public:
    esSegGlow();
    // At pt: four rays, inner radius 0.
    explicit esSegGlow(zPoint pt);

    ZOBJECT_IDENTITY_DECL(esSegGlow);

    ES_SEG_PROP_OVERRIDES;
    ES_SEG_STORED_OVERRIDES;
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Press at the centre and drag: a full circle of the dragged radius.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // The inner radius travels with the arc's move state.
    void unMPSave(zArchive& ar) override;
    // Every ray with the drawing parameters' caps.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int close) override;
    int GetCtlPts(esVertexList* list, int active) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

    float GetInner() const { return m_fInner; }
    int GetParam() const { return m_nParam; }

protected:
    void Build(int) override;
    int DoSnap(esSnapManager* manager) override;
    void UnitOtherMaxRect(zRect& rc) override;
    // The inner radius moved to the outer minus a whole number of spacings (circles only).
    void FitInnerToSpacing(int roundUp);

    float m_fInner = 0;
    int m_nParam = 0;

private:
    ES_OWN_FIELDS(s.m_nParam, s.m_fInner);
};

class esSegCircels : public esSegGlow
{
public:
    // Spacing 3 mm.
    esSegCircels();
    esSegCircels(zPoint pt);

    ZOBJECT_IDENTITY_DECL(esSegCircels);

    // SaveProp: a changed spacing moves the inner radius onto a whole number of spacings.
    ES_SEG_PROP_OVERRIDES;
    // One ordinary path of all circles.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
    // Each circle a figure of its own.
    void GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int close) override;

    // The number of circles and the radius of the first; the others step inwards by the spacing.
    int GetCircleCount() const;

protected:
    void Build(int) override;
    int DoSnap(esSnapManager* manager) override;
};
