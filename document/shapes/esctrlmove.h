#pragma once
// The move controllers: the handle moves freely (esCtrlXYAny), inside a box (esCtrlXYMove) or
// along a straight track (esCtrlLineMove), and each binding turns the handle's displacement into
// a displacement of its point by the move roles. The group move is the handle a shape group
// keeps for itself (it drives nothing: the group moves what it stands for); the link point is a
// single marked point without a handle.
#include "document/shapes/esctrlpoint.h"

// Move roles: the driven point moves by plus or minus the handle's x or y displacement along x
// or y; of each pair the first wins.
enum : WORD
{
    ES_ROLE_X_PLUS_DX = 0x0008,
    ES_ROLE_X_MINUS_DX = 0x0004,
    ES_ROLE_Y_MINUS_DX = 0x0001,
    ES_ROLE_Y_PLUS_DX = 0x0002,
    ES_ROLE_Y_PLUS_DY = 0x0020,
    ES_ROLE_Y_MINUS_DY = 0x0010,
    ES_ROLE_X_PLUS_DY = 0x0080,
    ES_ROLE_X_MINUS_DY = 0x0040,
};
// Undo code of the move box (16 bytes: the stored box).
const WORD ES_UNDO_CTRL_BOX = 0xF2F7;

// The group's own move handle (0x7002).
class esCtrlGroupMove : public esCtrlPoint
{
public:
    esCtrlGroupMove() : esCtrlPoint(ES_CTRL_GROUP_MOVE) {}
    explicit esCtrlGroupMove(zPoint pt) : esCtrlPoint(ES_CTRL_GROUP_MOVE, pt, 1) {}
    ZOBJECT_IDENTITY_DECL(esCtrlGroupMove);

    // Vertex 0 follows the pointer, once per cascade; nothing is driven.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // The plain segment's preparation.
    void OnPreMovePoint(esGraphWorker* worker, int index) override;

protected:
    esCtrlGroupMove(WORD code, zPoint pt, int n) : esCtrlPoint(code, pt, n) {}
    explicit esCtrlGroupMove(WORD code) : esCtrlPoint(code) {}
    // Snap kind 128 when allowed, else 2.
    int DoSnap(esSnapManager* manager) override;
};

// A single marked point (0x7001): no handle.
class esSegLinkPoint : public esCtrlGroupMove
{
public:
    esSegLinkPoint() : esCtrlGroupMove(ES_CTRL_LINK_POINT) {}
    explicit esSegLinkPoint(zPoint pt) : esCtrlGroupMove(ES_CTRL_LINK_POINT, pt, 1) {}
    ZOBJECT_IDENTITY_DECL(esSegLinkPoint);

    // The point as DrawLinkPos marks it.
    void DrawExtra(esRender* render) override;
    // A diagonal cross of up to 4 pixels each way at vertex 0: white 3 pixels wide under a
    // one-pixel blue one, so that it shows on any colour.
    void DrawLinkPos(esRender* render, UINT mode);
};

// The free move (0x7105), base of the box, the track and the guided controllers.
class esCtrlXYAny : public esCtrlPoint
{
public:
    esCtrlXYAny() : esCtrlPoint(ES_CTRL_XY_ANY) {}
    explicit esCtrlXYAny(zPoint pt) : esCtrlPoint(ES_CTRL_XY_ANY, pt, 1) {}
    ZOBJECT_IDENTITY_DECL(esCtrlXYAny);

    // Each item by its role: equal time passes the fraction on, 0x1000 glues to the handle,
    // the move roles move the local point by the displacement since the drag began.
    void MoveCtrlPoint(esObjCheck* check) override;
    // Passes the fraction of travel to the controller the item drives; nothing here.
    virtual void OnPostEqTime(esCtrlItem* item, esObjCheck* check, WORD flags);

    // The local point moved by the move roles for the displacement (dx, dy).
    static POINT MoveByRole(POINT local, WORD role, int dx, int dy);

    // The item's target controller (handle 0) takes fraction t.
    static void PassOnTime(esCtrlItem* item, double t, esObjCheck* check);

protected:
    esCtrlXYAny(WORD code, zPoint pt, int n) : esCtrlPoint(code, pt, n) {}
    explicit esCtrlXYAny(WORD code) : esCtrlPoint(code) {}
};

// The boxed move (0x7106): the handle stays inside m_rcBox (vertex space).
class esCtrlXYMove : public esCtrlXYAny
{
public:
    esCtrlXYMove() : esCtrlXYAny(ES_CTRL_XY_MOVE) {}
    explicit esCtrlXYMove(zPoint pt) : esCtrlXYAny(ES_CTRL_XY_MOVE, pt, 1), m_rcBox{pt.x, pt.y, pt.x, pt.y} {}
    ZOBJECT_IDENTITY_DECL(esCtrlXYMove);

    // Step 1: the pointer is the box's right-bottom corner, the handle its centre (1); another
    // step normalizes the box (2).
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // 0 the handle (clamped into the box); 1 to 4 the left, right, top and bottom edges, never
    // past the handle.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Handle only: as the base; else the handle and the four edge points of the cross.
    int GetCtlPts(esVertexList* list, int active) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    void unMPSave(zArchive& ar) override;
    void* Undata(WORD& code, void* data, int& size) override;

    const RECT& GetBox() const { return m_rcBox; }

protected:
    // The cross through the handle spanning the box; the handle alone inside a group.
    void Build(int) override;
    void NormalizeBox();

    RECT m_rcBox = {0, 0, 0, 0};
};

// The track move (0x7102 to 0x7104): vertex 0 the handle, 1 and 2 the track ends on a
// horizontal line of vertex space, 1 left of 2; the matrix turns the track.
class esCtrlLineMove : public esCtrlXYAny
{
public:
    esCtrlLineMove() : esCtrlXYAny(ES_CTRL_LINE_MOVE_FIRST) {}
    // A code outside 0x7102 to 0x7104 makes the first of them.
    esCtrlLineMove(zPoint pt, WORD code);
    ZOBJECT_IDENTITY_DECL(esCtrlLineMove);

    // Step 1 lays the track from vertex 1 towards the pointer, the handle in its middle.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* given) override;
    // The handle between the ends (0x7102), pushing end 2 (0x7103) or carrying the track
    // (0x7104); an end never past the handle, at least 800 from it where the code keeps a gap.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Handle x at fraction t of the track.
    void SetEqTime(double t, esObjCheck* check) override;
    // The handle's fraction of the track to the target.
    void OnPostEqTime(esCtrlItem* item, esObjCheck* check, WORD flags) override;
    // The ends' marks (bars where an end stops the handle, arrowheads where it moves along),
    // then the track and the handle's mark.
    void DrawExtra(esRender* render) override;

protected:
    // The track, one figure from end 1 to end 2; the handle alone inside a group.
    void Build(int) override;
    // End index follows the pointer freely while the other keeps its place on the page.
    void MyAnyMove(zPoint pt, int index);
};
