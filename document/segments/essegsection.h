#pragma once
// Two teaching figures of a base line and short strokes:
// - the section line (esSegSectionLine, 0x6004): a straight base line through a row of points
//   with a perpendicular tick at every point; a positive tick length draws the ticks above the
//   line (towards smaller y), a negative one below. Only the x of each vertex after the first
//   matters: every point sits on vertex 0's y. Stored after the segment's record: the tick
//   length (int32).
// - the hatched surface (esSegSurface, 0x6005): a polyline of two vertices with slanted hatch
//   strokes along its right-hand side, one every spacing units (at least 200). Stored after the
//   segment's record: the spacing (WORD).
#include "document/segments/esownfields.h"
#include "document/segments/essegon.h"

const WORD ES_SEG_SECTION_LINE = 0x6004;
const WORD ES_SEG_SURFACE = 0x6005;
// Properties: the section line's tick length / 4 and its side (1 below), the surface's spacing / 4.
const WORD ES_PROP_SECTION = 0x1E00;
const WORD ES_PROP_SECTION_TICK = 0x1E01;
const WORD ES_PROP_SECTION_BELOW = 0x1E02;
const WORD ES_PROP_SURFACE = 0x1900;
const WORD ES_PROP_SURFACE_SPACING = 0x1901;
// Undo of the section line's tick length (int).
const WORD ES_UNDO_SECTION_TICK = 0x1E02;

class esSegSectionLine : public esSeg
{
public:
    esSegSectionLine();
    // Two vertices at pt, tick length 600.
    explicit esSegSectionLine(zPoint pt);

    ZOBJECT_IDENTITY_DECL(esSegSectionLine);

    // SaveProp: a new length keeps the old side unless the side item changed too; one undo record.
    ES_SEG_PROP_OVERRIDES;
    ES_SEG_STORED_OVERRIDES;
    // Control: every vertex takes pt's y (the line moves); else the vertex slides to pt's x.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // One point of the row per step; step 1 also turns the line horizontal or vertical; step 0
    // drops the point that followed the pointer (2 with fewer than two left, else 3).
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // The ticks always solid, the base line in the pen's dash.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

    int GetTickLength() const { return m_nTickLen; }
    void SetTickLength(int length);

protected:
    // The base line from the smallest to the largest x, then one tick per vertex.
    void Build(int) override;
    // Every vertex and tick end as point snaps; always 0.
    int DoSnap(esSnapManager* manager) override;

private:
    int m_nTickLen = 0;
    ES_OWN_FIELDS(s.m_nTickLen);
};

class esSegSurface : public esSegGon
{
public:
    esSegSurface();
    // Two vertices at pt, spacing 0 (built as 200).
    explicit esSegSurface(zPoint pt);

    ZOBJECT_IDENTITY_DECL(esSegSurface);

    ES_SEG_PROP_OVERRIDES;
    ES_SEG_STORED_OVERRIDES;
    // The plain vertex move.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Press at one end, drag the other; the end of the creation sets spacing 500.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // The line with the pen, the strokes solid and 60 wide.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
    // Only the line takes part in intersections.
    void GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int close) override;

    WORD GetSpacing() const { return m_wSpacing; }

protected:
    // The line, then k = length / spacing strokes back at 45 degrees to its right.
    void Build(int) override;
    // Only the line, as a snap object.
    int DoSnap(esSnapManager* manager) override;

private:
    WORD m_wSpacing = 0;
    ES_OWN_FIELDS(s.m_wSpacing);
};
