#pragma once
// The arc ruler (esSegArcRuler, 0x6009): a protractor scale. An arc through three vertices (start,
// a point on the arc between the ends, end) with radial marks at fixed angle steps from the
// start. Equal ends make a full circle whose diameter runs from vertex 0 to vertex 1.
//
// It keeps the straight ruler's fields, property group, undo codes and stored form; its unit is
// an angle step in tenths of a degree (property item 0x1F04, unscaled). Style bit 0x01 puts the
// marks outside the arc, 0x02 inside.
//
// Built points: the arc's Bézier points first (m_nArcPts of them), then a pair per mark. Three
// vertices that make no circle build the chord alone.
#include "document/segments/essegruler.h"

const WORD ES_SEG_ARC_RULER = 0x6009;
// The break's exchange of vertices; it is its own inverse.
const WORD ES_UNDO_ARC_RULER_BREAK = 0xF2FF;

class esSegArcRuler : public esSegRuler
{
public:
    esSegArcRuler();
    // All three vertices at pt; unit 1 degree, long marks 3 mm, marks outside every 5 degrees,
    // long every 10.
    explicit esSegArcRuler(zPoint pt);

    ZOBJECT_IDENTITY_DECL(esSegArcRuler);

    void* Undata(WORD& code, void* data, int& size) override;
    // Vertex index to pt; a closed ruler moves both ends together. The middle then goes back onto
    // the chord's perpendicular bisector.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Press at the start and drag the end: a straight ruler that the middle point bends later.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // A closed ruler broken at its middle point starts and ends there.
    void BreakLine(int* indices, int n) override;
    // The marks only, or the arc as Béziers when there are no marks; the chord for no circle.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
    // The three vertices.
    int GetCtlPts(esVertexList* list, int active) override;

    int GetArcPointCount() const { return m_nArcPts; }

protected:
    void Build(int) override;
    int DoSnap(esSnapManager* manager) override;
    // Arrays for arcCount arc points plus the marks from start + offset over sweep, marks filled;
    // the total count.
    int GetArcBiaociPts(double start, double offset, double sweep, double step, int radius, zPoint centre,
                        POINT*& pts, BYTE*& types, int arcCount);
    // Keeps the middle point at its distance from the chord, on the chord's bisector.
    void CheckCenterPoint(int);

    int m_nArcPts = 0;
};
