#pragma once
// The guided controllers: the handle rests on stops (esCtrlDot), slides along the polyline
// through them (esCtrlGon) or along a chain of cubic Bezier segments (esCtrlBezier). Vertex 0 is
// the handle, the others the guide; m_fTime is the handle's fraction of the guide (0 at the first
// stop or anchor, 1 at the last), which an equal-time binding passes on.
#include "document/segments/esownfields.h"
#include "document/shapes/esctrlmove.h"

// Undo code of the guide time (a float record).
const WORD ES_UNDO_CTRL_TIME = 0xF2DA;

class esCtrlDot : public esCtrlXYAny
{
public:
    esCtrlDot() : esCtrlXYAny(ES_CTRL_DOT) {}
    explicit esCtrlDot(zPoint pt) : esCtrlXYAny(ES_CTRL_DOT, pt, 3) {}
    ZOBJECT_IDENTITY_DECL(esCtrlDot);

    // Vertex i (vertex 0 for a negative i) in the owner's space.
    POINT GetAcmePoint(int i) override;
    // Step 0 (closing) drops the vertex being drawn: 2 (discard) below 3 vertices, else 3;
    // another step places the next stop (1).
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // 0: the handle jumps to the nearest stop; above: the stop moves (carrying the handle
    // resting on it).
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // The handle on the stop of fraction t (rounded half away from zero).
    void SetEqTime(double t, esObjCheck* check) override;
    void OnPostEqTime(esCtrlItem* item, esObjCheck* check, WORD flags) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void unMPSave(zArchive& ar) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;

    float GetTime() const { return m_fTime; }

protected:
    esCtrlDot(WORD code, zPoint pt, int n) : esCtrlXYAny(code, pt, n) {}
    explicit esCtrlDot(WORD code) : esCtrlXYAny(code) {}
    // The polyline through the stops; the handle alone inside a group.
    void Build(int) override;
    // The guide's legs (vertex count - 2), at least 1.
    int Legs() const;

    float m_fTime = 0;

private:
    ES_OWN_FIELDS(s.m_fTime);
};

class esCtrlGon : public esCtrlDot
{
public:
    esCtrlGon() : esCtrlDot(ES_CTRL_GON) {}
    explicit esCtrlGon(zPoint pt) : esCtrlDot(ES_CTRL_GON, pt, 3) {}
    ZOBJECT_IDENTITY_DECL(esCtrlGon);

    // 0: the handle to the nearest point of the polyline; above: the stop moves (the handle
    // kept at its fraction of the leg it is on).
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    void SetEqTime(double t, esObjCheck* check) override;
};

class esCtrlBezier : public esCtrlDot
{
public:
    esCtrlBezier() : esCtrlDot(ES_CTRL_BEZIER) {}
    explicit esCtrlBezier(zPoint pt);
    ZOBJECT_IDENTITY_DECL(esCtrlBezier);

    // Step 0: 2 (discard) below 9 vertices, else the segment being drawn goes (3); a click
    // begins a segment, a drag pulls out the control (mirrored unless Ctrl is held).
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // 0: the handle projected onto the chain; an anchor carries its controls; a control with
    // flag 8 turns its opposite control (or moves alone when it lay on the anchor).
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    void SetEqTime(double t, esObjCheck* check) override;
    // Handles only: as every controller. Otherwise the handle (tagged), with current above 0
    // the controls of the anchors around vertex current with a line to each one's anchor, then
    // every anchor (its index as its id); all in the owner's space. 1.
    int GetCtlPts(esVertexList* list, int current) override;
    // A new array (the caller's, array delete) of the built points of the anchor nearest vertex
    // index and its controls; count receives its length. Null for index 0 and without a chain.
    POINT* GetControlLine(int* count, int index);

protected:
    // The bounds take in every vertex: the controls and the handle, not only the curve.
    void UnitOtherMaxRect(zRect& r) override;
    // The chain from vertex 1; the polyline of all vertices while drawing.
    void Build(int) override;
    // The handle projected onto the chain; m_fTime from it.
    void SetCtrlPointPos(zPoint p);
    // Samples segment first..first+3 at steps; updates best, nearest and segment; the s of the
    // last improvement.
    double SetCtrlPointPos_Sub(zPoint p, int steps, int first, double& best, POINT& nearest, int& segment);
    // The handle at the time after its guide changed.
    void ReplaceHandle();
};
