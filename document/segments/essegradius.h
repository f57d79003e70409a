#pragma once
// Radius and diameter marks (esSegRadius, esSegDiameter): a leader from the centre of a circle
// through it, an arrowhead on the circle (both sides for a diameter) and "R" or U+2300 with the
// measured value. The label box lays out text and leader (SetMePoints_ForBJ / ForZJ) and answers
// a placement word that says which points carry arrowheads and where the text handle is.
//
// They keep no stored points: the centre, radius, leader length and angle are fields.
// Stored form after esDimBaseEx: int32 centre x, y; int32 radius; int32 leader; float angle.
#include <windows.h>
#include <gdiplus.h>
#include "document/segments/esdimbase.h"
#include "document/segments/esownfields.h"

class esSnapManager;
class esVertexList;

// Undo codes of the move-point fields.
enum : WORD
{
    ES_UNDO_RADIUS_ANGLE = 0xF2D1,
    ES_UNDO_RADIUS_RADIUS = 0xF2D3,
    ES_UNDO_RADIUS_LEADER = 0xF2D4,
    ES_UNDO_RADIUS_CENTER = 0xF2D6,
};

class esSegRadius : public esDimBaseEx
{
public:
    // For reading: no label box.
    esSegRadius();
    // Centre at pt, one label box.
    explicit esSegRadius(const zPoint& pt);
    ~esSegRadius() override;

    ZOBJECT_IDENTITY_DECL(esSegRadius);

    ES_SEG_STORED_OVERRIDES;
    // MovePoint: handles: 0 the leader end, 1 the arrow point, 2 the centre; flag 8 the Ctrl variants.
    ES_DIM_MARK_OVERRIDES;
    void InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower,
                     long) override;
    int GetValueInfo(esStyleSheet* sheet, zwstr& out) override;

    POINT GetCenter() const { return m_ptCenter; }
    int GetRadius() const { return m_nRadius; }
    int GetLeader() const { return m_nLeader; }
    float GetAngle() const { return m_fAngle; }
    DWORD GetPlace() const { return m_dwPlace; }
    void SetGeometry(POINT center, int radius, int leader, float angle);

protected:
    void Build(int) override;
    // The style of the kind made sure of, the snap point in local coordinates, the angle set;
    // the distance from the centre.
    int TrackSnap(esSnapManager* snap, BYTE kind);
    // The outline with its arrowheads, as the word says (diameter: both ends and middles).
    void DrawMarks(esRender* render, eg_graphics::egPen* pen, const Gdiplus::Matrix* m, WORD cap);
    void LoadMarks(elfPage* page, elfSubject* subject, WORD cap, int width);
    POINT m_ptCenter;
    int m_nRadius;
    int m_nLeader;
    float m_fAngle;
    // Not stored, not copied.
    DWORD m_dwPlace;
    // The points a centre drag with Ctrl keeps in place (centre, a second point on the line, the
    // arrow point and the leader end); owned, only between the two halves of unMPSave.
    POINT* m_pRef;

    static int s_bCreating;

private:
    ES_OWN_FIELDS(s.m_ptCenter.x, s.m_ptCenter.y, s.m_nRadius, s.m_nLeader, s.m_fAngle);
};

class esSegDiameter : public esSegRadius
{
public:
    esSegDiameter();
    explicit esSegDiameter(const zPoint& pt);

    ZOBJECT_IDENTITY_DECL(esSegDiameter);

    int SetPointPos(esSnapManager* snap, int step, UINT keys, Gdiplus::Matrix* m) override;

protected:
    void Build(int) override;

    static int s_bCreatingDiameter;
};
