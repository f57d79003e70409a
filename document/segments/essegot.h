#pragma once
// Circled labels on a stem over an anchor point: the datum symbol (esSegOT, a short thick bar
// across the stem's end) and the circled leader label (esSegOI, the stem ends in the style's
// first arrowhead at the anchor). The whole figure turns about the anchor; at angle 0 the
// circle stands straight above it. Neither keeps vertices: the anchor and the angle are all.
//
// Stored form after the dimension base with its labels: float angle, then the anchor as two
// int32 (no version test).
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include "document/segments/esdimbase.h"
#include "document/segments/esownfields.h"

class esSnapManager;
class esVertexList;

// Undo codes of a drag: the old angle and the old anchor.
const WORD ES_UNDO_OT_ANGLE = 0xF2D1;
const WORD ES_UNDO_OT_ORIGIN = 0xF2D6;
// The radius of a circle around an empty label.
const int ES_OT_EMPTY_RADIUS = 988;

namespace eg_graphics
{
class egGraphics;
class egPen;
} // namespace eg_graphics

class esSegOT : public esDimBaseEx
{
public:
    // Type code only: for reading.
    esSegOT();
    // Anchored at pt, angle 0, one label.
    explicit esSegOT(const zPoint& pt);

    ZOBJECT_IDENTITY_DECL(esSegOT);

    ES_SEG_STORED_OVERRIDES;
    // MovePoint: handle 0 moves the anchor, any other turns the symbol.
    // SetPointPos: index 1 turns towards the snap position (1); any other index ends (2).
    // GetCtlPts: the anchor and the circle's foot.
    ES_DIM_MARK_OVERRIDES;
    // The datum letter into the label, with the style's dimension fonts.
    void InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower,
                     long) override;

    // The circle's radius: the label's, or ES_OT_EMPTY_RADIUS for an empty one.
    int GetRadius();
    float GetAngle() const { return m_fAngle; }
    POINT GetOrigin() const { return m_ptOrg; }

protected:
    void Build(int) override;
    // The 13 circle points around C from its foot, then the stem and (OT) the bar; turned about
    // the anchor; the label centred on the circle.
    void BuildFigure(int stemGap, int barGap, int withBar);
    // The dimension-style kind and the distance the cursor keeps from the anchor.
    virtual BYTE StyleKind() const { return 13; }
    virtual int SnapDistance() const { return 2964; }
    void TurnTowards(POINT local);
    // The listed style, or the default.
    esDimenStyle* RenderStyle(esStyleSheet* sheet) const;
    // What a figure draws beside its circle, with the figure's pen and style.
    using FigurePart = std::function<void(eg_graphics::egGraphics*, eg_graphics::egPen*, esDimenStyle*)>;
    // The circle (the built points but the last tail) filled with the text back colour, under
    // drawn before its outline and over after it, then the label.
    void DrawFigure(esRender* render, const Gdiplus::Matrix* m, int tail, const FigurePart& under,
                    const FigurePart& over);
    // The figure in the scene: the circle, filled when the back colour is at least minBack, and
    // stem (when there is a pen), then the label.
    void LoadFigure(elfPage* page, elfSubject* subject, int tail, DWORD minBack,
                    const std::function<void(esDimenStyle*)>& stem);

    // Radians about the anchor, clockwise on the screen.
    float m_fAngle;
    POINT m_ptOrg;

private:
    ES_OWN_FIELDS(s.m_fAngle, s.m_ptOrg.x, s.m_ptOrg.y);
};

class esSegOI : public esSegOT
{
public:
    esSegOI();
    explicit esSegOI(const zPoint& pt);

    ZOBJECT_IDENTITY_DECL(esSegOI);

    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // The built anchor end and the circle's foot.
    int GetCtlPts(esVertexList* list, int) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

protected:
    void Build(int) override;
    BYTE StyleKind() const override { return 10; }
    int SnapDistance() const override { return 2766; }
};
