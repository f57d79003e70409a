#pragma once
// The straight ruler (esSegRuler, 0x6007): scale marks along a straight base line with a zero
// point somewhere on it. Its two vertices are not two points of the plane: vertex 0 is (x of the
// origin, y of the base line) and vertex 1 is (x of the left end, x of the right end); the
// segment's matrix places the ruler on the page. Left end <= origin <= right end after every move.
//
// Style bits: 0x01 marks above the line, 0x02 below (neither: no marks); bits 0x0C the
// graduation kind (0x00 kind 0, 0x08 kind 1, 0x0C kind 2, 0x04 kind 3).
//
// Stored after the segment's record: WORD mark length, WORD unit, BYTE style. A pending turn
// (while an end is dragged with Control) is never stored: the end of the drag folds it into the
// matrix.
#include "document/segments/esownfields.h"
#include "document/segments/esseg.h"

const WORD ES_SEG_RULER = 0x6007;
// The property group of every ruler and axis, its items, and the undo codes of the same numbers.
const WORD ES_PROP_RULER = 0x1F00;
const WORD ES_PROP_RULER_KIND = 0x1F01;
const WORD ES_PROP_RULER_MARKLEN = 0x1F02;
const WORD ES_PROP_RULER_UNIT = 0x1F03;
const WORD ES_PROP_RULER_ANGLE_UNIT = 0x1F04;
const WORD ES_PROP_RULER_SIDES = 0x1F05;

class esSegRuler : public esSeg
{
public:
    // Only the type code; the rest comes from storage or a copy.
    esSegRuler();
    // Unit 400, mark length 1200, style 0x0D; origin and both ends at pt's x.
    explicit esSegRuler(zPoint pt);

    ZOBJECT_IDENTITY_DECL(esSegRuler);

    // SaveProp: the style byte changes as one undo record; the lengths each through their own.
    ES_SEG_PROP_OVERRIDES;
    ES_SEG_STORED_OVERRIDES;
    // 0 the origin, 1 the left end, 2 the right end; with Control an end turns the ruler about
    // its origin (pending until the drag ends) and the origin moves freely.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Press at the left end and drag the right end; without Control the ruler lies along an axis.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // Loading folds a pending turn into the matrix first.
    void unMPSave(zArchive& ar) override;
    // The marks only, never the base line.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
    // The origin, the left end and the right end.
    int GetCtlPts(esVertexList* list, int active) override;

    WORD GetUnit() const { return m_wUnit; }
    WORD GetMarkLength() const { return m_wMarkLen; }
    BYTE GetStyle() const { return m_btStyle; }
    float GetTurn() const { return m_fTurn; }
    // Graduation kind 0 to 3 of the style bits.
    int GetGraduationKind() const;

protected:
    void Build(int) override;
    // Moves handle index (0 the origin, 1 the low end, 2 the high end) to the local point p
    // along axis (&POINT::x or &POINT::y); free moves the origin anywhere and sets an end at
    // its distance, the turn to it becoming turnTo(origin, p, index). Nothing for another index.
    void MoveHandleAlong(POINT p, int index, bool free, LONG POINT::*axis, float (*turnTo)(POINT o, POINT p, int end));
    // The mark spacing and the marks in one long-mark period.
    void GetChkAndStep(int& step, int& period) const;
    // 2n + 2 new points and types (points 0 and 1 left for the base line) for n marks about the
    // origin; 2 without marks.
    int GetBiaociPts(int left, int right, zPoint origin, POINT*& pts, BYTE*& types);
    // A pending turn becomes part of the matrix.
    void EndMovePoint();
    // The three control points in the segment's own space, turned by a pending turn.
    void GetControlPoints(POINT* three) const;
    // The length of a mark r places into its long-mark period of period marks.
    int MarkLen(int r, int period) const;
    // A placing step's snap point in the segment's own space (through the inverse of m); 0 when
    // placing is over (step other than 1, no manager, too few vertices): the turn is then ended.
    int PlacingPoint(esSnapManager* manager, int step, const Gdiplus::Matrix* m, Gdiplus::PointF& p);
    // The snap point follows the segment's grip (own space); ES_CREATE_TAKEN.
    int FollowGrip(esSnapManager* manager, POINT grip);

    float m_fTurn = 0;
    WORD m_wUnit = 0;
    WORD m_wMarkLen = 0;
    BYTE m_btStyle = 0;

private:
    ES_OWN_FIELDS(s.m_wMarkLen, s.m_wUnit, s.m_btStyle);
};
