#pragma once
// The stick figure (esSegMatchMan, 0x600E): a posable matchstick person. Its pose is a skeleton
// of 14 joints; bone k (0 to 12) ends at joint k + 1, has a length in model units (laid out for a
// stature of 2600) and an angle relative to its parent bone, clockwise from straight up. The one
// vertex is the root joint (the hip).
//
// Style word: bits 0-23 the head colour (own colour when bit 31, opaque, or bit 30, without a
// top byte, is set), bits 24-25 the limb style (0 straight, 1 and 2 curved joints, 3 one curve
// per limb), bits 26-29 kept.
//
// Stored after the segment's record: style (DWORD), stature (int32), then the gesture record of
// 13 angles (float32) and 13 lengths (WORD), 78 bytes.
#include "document/segments/esseg.h"

const WORD ES_SEG_MATCHMAN = 0x600E;
// The property group, its items (the first doubling as the stature's undo code) and the undo
// codes of the style word and of pose changes.
const WORD ES_PROP_MATCHMAN = 0x2400;
const WORD ES_PROP_MATCHMAN_STATURE = 0x2401;
const WORD ES_PROP_MATCHMAN_HEAD = 0x2402;
const WORD ES_PROP_MATCHMAN_LIMBS = 0x2403;
const WORD ES_UNDO_MATCHMAN_STYLE = 0x2404;
const WORD ES_UNDO_MATCHMAN_POSE = 0xF2DF;

class esSegMatchMan : public esSeg
{
public:
    enum
    {
        kBones = 13,
        kJoints = 14,
        kGestureBytes = 78,
    };

    // No vertex and no pose until Instantiate or loading.
    esSegMatchMan();
    // Stature 1 cm, the root at pt, the default pose.
    explicit esSegMatchMan(zPoint pt);

    ZOBJECT_IDENTITY_DECL(esSegMatchMan);

    // One vertex at (0, 0) and the default pose.
    void Instantiate();

    DWORD GetStyle() const { return m_dwStyle; }
    // Rebuilds when the limb style bits change.
    void SetStyle(DWORD style);
    DWORD GetStyleFlags() const { return m_dwStyle >> 24; }
    // The head's own colour (opaque for bit 31), or 0 for none.
    DWORD GetHeadColor() const;
    int GetStature() const { return m_nStature; }
    void SetStature(int stature) { m_nStature = stature; }
    WORD GetBoneLength(int bone) const { return m_wBoneLen[bone]; }
    float GetBoneAngle(int bone) const { return m_fBoneAngle[bone]; }
    // A joint of the last build, in the owner's space.
    POINT GetJoint(int joint) const { return m_ptJoint[joint]; }

    // Takes over the other figure's style, lengths and angles; with a history open also its
    // stature, each change recorded.
    void ResetAs(const esSegMatchMan* other);
    // Mirrors the pose left to right.
    void HorizontalExchange();
    // The 78-byte gesture record: angles, then lengths.
    void SerializeGesture(zArchive& ar);

    // The joint's parent, -1 for the root and anything else.
    static int GetPreviousIndex(int joint);
    // The default length of the bone, its range in max and min.
    static int GetLengthRange(int bone, int& max, int& min);

    ES_SEG_PROP_OVERRIDES;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    void* Undata(WORD& code, void* data, int& size) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void RecalcLayout() override;
    // 0 moves the figure; another joint turns its bone about the parent joint (Shift also
    // stretches it; Control stretches a foot, and Shift close to the ankle removes it).
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // One click places the root: the figure is complete.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    void unMPSave(zArchive& ar) override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    int MoveAcmePoints(esVertexGroup* group, POINT* pts, int n) override;
    int HitTestAcme(esHitTest* test) override;
    int GetDefaultPtOrg(POINT* out) override;
    int GetCtlPts(esVertexList* list, int active) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

protected:
    void Build(int) override;
    int DoSnap(esSnapManager* manager) override;
    void SetAsDefaultPosture();
    // The joint from its parent's position.
    POINT CalcPoint(int joint, POINT parent) const;
    // The sum of the angles of the bone ending at joint and of every ancestor bone.
    double GetDirection(int joint) const;
    int ToOutside(int v) const;
    int ToInside(int v) const;
    // The fill colour of the head from the pen colour and the head colour.
    static DWORD HeadFill(DWORD pen, DWORD head);

    DWORD m_dwStyle = 0x02000000;
    int m_nStature = 2000;
    WORD m_wBoneLen[kBones] = {};
    float m_fBoneAngle[kBones] = {};
    POINT m_ptJoint[kJoints] = {};
};
