#pragma once
// The curly brace label (esSegParen): a brace between two points with a label at its tip. It is
// built in its own frame, horizontal and always 1000 deep; the depth's sign picks the side of
// the tip. While created the direction is an angle applied to the built points; the last
// creation step moves it into the segment matrix.
//
// Stored form after the dimension base with its labels: int32 depth, float angle (no version
// test).
#include <windows.h>
#include <gdiplus.h>
#include "document/segments/esdimbase.h"
#include "document/segments/esownfields.h"

class esSnapManager;
class esVertexList;

// Undo code of a drag that changed the depth.
const WORD ES_UNDO_PAREN_DEPTH = 0xF2D3;
const int ES_PAREN_POINTS = 13;

class esSegParen : public esDimBaseEx
{
public:
    esSegParen();
    // Both ends at pt, depth -1000, angle 0, one label.
    explicit esSegParen(const zPoint& pt);

    ZOBJECT_IDENTITY_DECL(esSegParen);

    ES_SEG_STORED_OVERRIDES;
    // MovePoint: handles 0 and 1 the ends, 2 the tip; flag 0x08 the constrained variants.
    // SetPointPos: 0-2 length and direction (4), 3 the side (1), later steps end (2).
    // GetCtlPts: the two ends and the tip.
    ES_DIM_MARK_OVERRIDES;
    void InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower,
                     long) override;
    // Prepares the label and answers 1: the brace asks for a text.
    int GetValueInfo(esStyleSheet* sheet, zwstr& out) override;

    int GetDepth() const { return m_nDepth; }
    float GetAngle() const { return m_fAngle; }
    // The 13 brace points and kinds for the ends a and b and the depth, in the brace's frame;
    // 2 (a line) when both ends share their x.
    static int MakeBrace(POINT a, POINT b, int depth, POINT* pts, BYTE* kinds);

protected:
    // rotate: the points turn about the first end by the angle (creation only).
    void Build(int rotate) override;
    // The tip handle in the brace's frame.
    POINT TipPoint() const;
    esDimenStyle* RenderStyle(esStyleSheet* sheet) const;

    int m_nDepth;
    // Radians from the x axis.
    float m_fAngle;

private:
    ES_OWN_FIELDS(s.m_nDepth, s.m_fAngle);
};
