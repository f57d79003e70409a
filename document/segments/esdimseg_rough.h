#pragma once
// The surface roughness symbol (esSegRough): a V whose apex touches the surface, with a long
// right leg, an optional bar or inner circle, an all-around circle at the long leg's end, an
// optional leader on a short stub, up to three labels (the values over the V, a note above and
// below the extension line) and a lay sign drawn from the symbol font. It turns about its apex.
//
// Stored points: the apex, or in the leader form (bit 0x0008) the leader start and the knee.
// Stored form after the dimension base with its labels: WORD flags, float angle (no version
// test). A record whose label count is not that of its label bits, or whose point count is not
// that of its form, raises the memory exception; an angle that is not finite reads as 0.
#include <windows.h>
#include <gdiplus.h>
#include "base/zstring.h"
#include "document/segments/esdimbase.h"
#include "document/segments/esownfields.h"

class esFontSheet;
class esSnapManager;
class esVertexList;
class esDimenStyle;
namespace eg_graphics
{
class egGraphics;
}

// Bits of the symbol's flag word.
enum : WORD
{
    ES_ROUGH_BAR = 0x0001,
    ES_ROUGH_CIRCLE = 0x0002,
    ES_ROUGH_ALL_AROUND = 0x0004,
    ES_ROUGH_LEADER = 0x0008,
    ES_ROUGH_VALUES = 0x0010,
    ES_ROUGH_UP_NOTE = 0x0020,
    ES_ROUGH_DOWN_NOTE = 0x0040,
    ES_ROUGH_LAY = 0x0F00,
};
// Undo code of a drag's old angle.
const WORD ES_UNDO_ROUGH_ANGLE = 0xF2D1;
// The side of a V without a values label, and the stub of the leader form.
const int ES_ROUGH_SIDE = 1615;
const int ES_ROUGH_STUB = 3230;

class esSegRough : public esDimBaseEx
{
public:
    // Type code only: for reading.
    esSegRough();
    // The symbol bits from the code's low four bits, points at pt, the labels the class-wide
    // strings ask for; tool is the code that chose it.
    esSegRough(const zPoint& pt, WORD tool);

    ZOBJECT_IDENTITY_DECL(esSegRough);

    ES_SEG_STORED_OVERRIDES;
    void RecalcLayout() override;
    // MovePoint: one point: handle 0 turns the symbol, any other moves the apex. Leader: the point itself.
    // SetPointPos: index 1 turns the symbol (one point) or places the knee (1); any other index ends (2).
    // GetCtlPts: leader: the stored points. One point: the top of the turning handle and the apex.
    ES_DIM_MARK_OVERRIDES;
    int GetDefaultPtOrg(POINT* out) override;

    // The labels from the class-wide strings, and the lay bits from m_wFx.
    void InitText(esFontSheet* fonts);

    WORD GetFlags() const { return m_wFlags; }
    float GetAngle() const { return m_fAngle; }
    int GetHeight() const { return m_nHeight; }
    // 0xF081 to 0xF087 for lay signs 1 to 7; 0 without one.
    WCHAR GetLayChar() const;

    // The creation parameters the roughness dialog fills; process-wide state of the UI thread.
    static zwstr m_strTop;
    static zwstr m_strBottom;
    static zwstr m_strUp;
    static zwstr m_strDown;
    // Lay index 0 to 6; 7 or more: none.
    static WORD m_wFx;

protected:
    void Build(int) override;
    // The apex from the stored points, and the stub's signed length (0 in the one-point form).
    POINT Apex(int& stub) const;
    // The lay sign's font (height -h) and transform; 0 without a sign or a font.
    int LayGlyph(esFontSheet* fonts, eg_graphics::egGraphics* measure, LOGFONTW& lf, Gdiplus::Matrix& M,
                 Gdiplus::PointF& origin);
    esDimenStyle* RenderStyle(esStyleSheet* sheet) const;

    WORD m_wFlags;
    // Radians about the apex, clockwise on the screen.
    float m_fAngle;
    // The V's height, set by every Build; not stored.
    int m_nHeight;

private:
    ES_OWN_FIELDS(s.m_wFlags, s.m_fAngle);
};
