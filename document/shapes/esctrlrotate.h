#pragma once
// The scale and rotate controllers. The scale handle slides along the controller's x axis; the
// ratio of its distance from the pivot now to that at the drag start scales what it drives.
// The rotate handle runs on a circle about a centre, optionally limited to a clockwise arc, and
// the angle turned since the drag began rotates what it drives. Angles are radians from
// straight up, clockwise on the page.
#include "document/segments/esownfields.h"
#include "document/shapes/esctrlpoint.h"

// Roles of the scale and rotate families beyond the move roles.
enum : WORD
{
    ES_ROLE_SCALE_UP = 0x0200,
    ES_ROLE_SCALE_UP_SHAPE = 0x0800,
    ES_ROLE_SCALE_DOWN_SHAPE = 0x0100,
    ES_ROLE_SCALE_DOWN = 0x0400,
    ES_ROLE_TURN = 0x2000,
    ES_ROLE_TURN_BACK = 0x4000,
};

// Undo codes of the rotate controller's fields.
enum : WORD
{
    ES_UNDO_ROT_ANGLE = 0xF2D0,
    ES_UNDO_ROT_START = 0xF2D1,
    ES_UNDO_ROT_END = 0xF2D2,
    ES_UNDO_ROT_RADIUS = 0xF2D3,
    ES_UNDO_ROT_CENTER = 0xF2D6,
};

// The scale controller (0x7107): vertex 0 the handle, vertex 1 the pivot; the handle stays at
// least 100 right of the pivot.
class esCtrlScale : public esCtrlPoint
{
public:
    esCtrlScale() : esCtrlPoint(ES_CTRL_SCALE) {}
    explicit esCtrlScale(zPoint pt) : esCtrlPoint(ES_CTRL_SCALE, pt, 2) {}
    ZOBJECT_IDENTITY_DECL(esCtrlScale);

    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    void MoveCtrlPoint(esObjCheck* check) override;
    // The axis (red while the holder is active), a double arrowhead on the pivot, the mark.
    void DrawExtra(esRender* render) override;

protected:
    // The axis from the handle to the pivot; the handle alone inside a group.
    void Build(int) override;
    // Vertex index (0 handle, 1 pivot) follows pt while the other keeps its place on the page.
    void AnyMovePoint(zPoint pt, int index);
};

// The rotate controller (0x7108): vertex 0 the handle at m_nRadius from m_ptCenter in the
// direction m_fAngle.
class esCtrlRotate : public esCtrlPoint
{
public:
    esCtrlRotate() : esCtrlPoint(ES_CTRL_ROTATE) {}
    explicit esCtrlRotate(zPoint pt) : esCtrlPoint(ES_CTRL_ROTATE, pt, 1), m_ptCenter{pt.x, pt.y} {}
    ZOBJECT_IDENTITY_DECL(esCtrlRotate);

    // value clamped to the clockwise arc from start to end (see the file comment); with start
    // equal to end, start when flag is set, else value.
    static float CheckJiao(float start, float end, float value, int flag);

    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // 0 the handle on the arc (flag 8 outside a group: the radius instead); 1 the centre; 2 and
    // 3 the start and end markers.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    void MoveCtrlPoint(esObjCheck* check) override;
    // The handle at fraction t of the arc; the angle is stored too, so chained bindings read it.
    void SetEqTime(double t, esObjCheck* check) override;
    // Handle only: as the base; else handle, centre and the two markers.
    int GetCtlPts(esVertexList* list, int active) override;
    void RecalcLayout() override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void unMPSave(zArchive& ar) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;

    int GetRadius() const { return m_nRadius; }
    float GetAngle() const { return m_fAngle; }
    float GetStartAngle() const { return m_fStartAngle; }
    float GetEndAngle() const { return m_fEndAngle; }
    POINT GetCenter() const { return m_ptCenter; }

protected:
    // The arc of the allowed travel at the radius (raised to 100); the handle alone in a group.
    void Build(int) override;
    // The point at the radius in direction a from the centre (vertex space).
    POINT OnCircle(double a) const;
    // The handle at the radius in the direction of m_fAngle.
    void PlaceHandle();

    int m_nRadius = 0;
    float m_fAngle = 0;
    float m_fStartAngle = 0;
    float m_fEndAngle = 0;
    POINT m_ptCenter = {0, 0};

private:
    ES_OWN_FIELDS(s.m_fAngle, s.m_fStartAngle, s.m_fEndAngle, s.m_ptCenter.x, s.m_ptCenter.y, s.m_nRadius);
};

// The scale-rotate and the free turn controllers: classes, vertices and handles only.
ES_DECLARE_CTRL(esCtrlScRot, esCtrlPoint, ES_CTRL_SCROT, 2)
ES_DECLARE_CTRL(esCtrlAnyRot, esCtrlPoint, ES_CTRL_ANY_ROT, 2)
#undef ES_DECLARE_CTRL
