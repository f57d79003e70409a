// The stick figure: its skeleton and default pose, building the back, limbs, feet and head,
// drawing and scene figures, posing by its joints, mirroring, copying poses with undo, the move
// state, properties and storage.
#include "document/segments/essegmatchman.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esbezierarc.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfscene.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esvertexgroup.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Draws and poses a stick figure from one stored vertex, its root, and a length and angle per
// bone. Joint j hangs on its parent by bone j - 1, with lengths in model units that the stature
// scales to the segment's own. Build turns the pose into one path, head last, and the transformed
// joint positions; drawing, handles, hit tests and snapping call it when there is no path yet and
// read its results. MovePoint goes the other way, from a dragged joint to an angle and a length.
// Code that changes the pose has to set the modified flags, and undo records hold the old values.
const WCHAR esSegMatchMan::classid_esSegMatchMan[] = u"esSegMatchMan";
ZOBJECT_IDENTITY(esSegMatchMan, esSeg)

namespace
{
// The model is laid out for this stature.
const int kModelStature = 2600;
// The parent of each joint; the root has none. A parent has a lower number than its child, so
// Build can place the joints in ascending order. It also relies on joints 5, 7, 9 and 11 coming
// directly after their parents. Joint 12, for example, hangs on 9, that on 8, and that on the
// root.
const int kParent[esSegMatchMan::kJoints] = {-1, 0, 1, 2, 2, 4, 2, 6, 0, 8, 0, 10, 9, 11};
// This table and the three below are indexed by bone, the joint number minus 1. Lengths are in
// model units, and each default lies within its bone's minimum and maximum, which the clamp in
// MovePoint needs in the right order.
const WORD kDefaultLength[esSegMatchMan::kBones] = {300, 400, 500, 550, 600, 550, 600,
                                                    650, 650, 650, 650, 250, 250};
const WORD kMinLength[esSegMatchMan::kBones] = {200, 200, 400, 100, 100, 100, 100, 100, 100, 100, 100, 0, 0};
const WORD kMaxLength[esSegMatchMan::kBones] = {300, 400, 500, 600, 650, 600, 650,
                                                650, 650, 650, 650, 250, 250};
// Radians, each relative to the direction of the parent bone and not to the page, so turning an
// upper limb takes the lower one along.
const float kDefaultAngle[esSegMatchMan::kBones] = {0,    0, 0,     2.5f, -0.5f,       -2.5f,     0.5f,
                                                    3.0f, 0, -3.0f, 0,    -1.0471976f, 1.0471976f};
const UINT kShiftKey = 0x4;
// A start point and four Bezier curves of three points each.
const int kHeadPoints = 13;
// One pose entry of an undo record: bone (int32), length (WORD), angle (float).
const int kPoseEntry = 10;

struct PoseEntry
{
    int bone;
    WORD length;
    float angle;
};

// Copies field by field, because the struct has padding after length and is larger than the 10
// bytes of an entry. Undata reads the same offsets 0, 4 and 6.
void PutEntry(std::vector<BYTE>& out, const PoseEntry& e)
{
    const size_t at = out.size();
    out.resize(at + kPoseEntry);
    std::memcpy(&out[at], &e.bone, 4);
    std::memcpy(&out[at + 4], &e.length, 2);
    std::memcpy(&out[at + 6], &e.angle, 4);
}

// The undo record needs a block of its own, since the vector's memory ends with the caller.
// Callers pass at least one entry.
void* ToHeap(const std::vector<BYTE>& bytes)
{
    void* block = std::malloc(bytes.size());
    if (block) std::memcpy(block, bytes.data(), bytes.size());
    return block;
}
} // namespace

// ---------------------------------------------------------------- construction and the skeleton

esSegMatchMan::esSegMatchMan()
{
    m_wType = ES_SEG_MATCHMAN;
}

esSegMatchMan::esSegMatchMan(zPoint pt) : esSegMatchMan()
{
    // At this stature a model length of 650 becomes 650 * 4000 / 2600 = 1000 units.
    m_nStature = 4000;
    const POINT root = pt;
    AddLines(&root, 1);
    SetAsDefaultPosture();
}

void esSegMatchMan::Instantiate()
{
    // A figure without its root vertex gets one at the origin, since Build produces nothing
    // without it.
    if (m_nVertex == 0)
    {
        const POINT root{0, 0};
        AddLines(&root, 1);
    }
    SetAsDefaultPosture();
    SetModifiedFlags(0);
}

void esSegMatchMan::SetAsDefaultPosture()
{
    // Resets the pose alone: root, stature and style stay, and setting the modified flags is left
    // to the caller.
    for (int k = 0; k < kBones; k++)
    {
        m_wBoneLen[k] = kDefaultLength[k];
        m_fBoneAngle[k] = kDefaultAngle[k];
    }
}

int esSegMatchMan::GetPreviousIndex(int joint)
{
    // The root and numbers out of range both give -1, which ends the walk in GetDirection.
    return joint >= 1 && joint < kJoints ? kParent[joint] : -1;
}

int esSegMatchMan::GetLengthRange(int bone, int& max, int& min)
{
    // Bone -1 is what joint 0 gives as joint minus 1; it has a fixed length of 100. Note the
    // parameter order, maximum before minimum.
    if (bone == -1)
    {
        max = min = 100;
        return 100;
    }
    if (bone < 0 || bone >= kBones)
    {
        max = min = 0;
        return 0;
    }
    max = kMaxLength[bone];
    min = kMinLength[bone];
    return kDefaultLength[bone];
}

int esSegMatchMan::ToOutside(int v) const
{
    // Multiplied in 64 bits, as the product can exceed an int even when the result fits.
    return (int)((INT64)v * m_nStature / kModelStature);
}

int esSegMatchMan::ToInside(int v) const
{
    // A damaged figure without a stature keeps model units.
    if (m_nStature <= 0) return v;
    // A tiny stature can push the result past an int: at stature 1 a length grows 2600-fold, so it
    // is clamped before the cast.
    return (int)std::clamp<INT64>((INT64)v * kModelStature / m_nStature, INT32_MIN, INT32_MAX);
}

double esSegMatchMan::GetDirection(int joint) const
{
    double a = 0;
    // Adds up the relative angles from the joint to the root. In the default pose joint 12 gets
    // -1.047 + 0 + 3.0, about 1.953, from bones 11, 8 and 7.
    for (int j = joint; j > 0; j = GetPreviousIndex(j))
        a += m_fBoneAngle[j - 1];
    return a;
}

POINT esSegMatchMan::CalcPoint(int joint, POINT parent) const
{
    // The bone starts out as a point L straight above the parent (smaller y) and is turned about
    // the parent by the joint's direction. Default bone 0 at stature 4000 has L = 300 * 4000 /
    // 2600 = 461. The joint must be at least 1, because bone and parent are looked up from it.
    const int L = ToOutside(m_wBoneLen[joint - 1]);
    // A folded toe has length 0 and coincides with its parent joint.
    if (L == 0) return parent;
    // Past the coordinate range the low 32 bits, as the 32-bit difference always gave.
    POINT out;
    ::Rotate(GetDirection(joint), zPoint(parent), zPoint(parent.x, (LONG)((INT64)parent.y - L)), &out);
    return out;
}

// ---------------------------------------------------------------- style

void esSegMatchMan::SetStyle(DWORD style)
{
    // Just bits 24 to 27 call for a rebuild; they include the limb form that Build reads. The head
    // colour is read at drawing time and does not change the path.
    const DWORD changed = (style ^ m_dwStyle) & 0x0F000000;
    m_dwStyle = style;
    if (changed) SetModifiedFlags(0);
}

DWORD esSegMatchMan::GetHeadColor() const
{
    // Bit 31 marks a colour returned with full alpha, bit 30 one returned with alpha 0. So
    // 0x80112233 gives 0xFF112233 and 0x40112233 gives 0x00112233. Without either bit the result
    // is 0, no colour of its own.
    if (m_dwStyle & 0x80000000) return (m_dwStyle & 0xFFFFFF) | 0xFF000000;
    if (m_dwStyle & 0x40000000) return m_dwStyle & 0xFFFFFF;
    return 0;
}

DWORD esSegMatchMan::HeadFill(DWORD pen, DWORD head)
{
    // The head takes the pen's alpha and keeps its own colour: pen 0x80000000 with head 0xFF112233
    // gives 0x80112233. A head of 0 means the pen colour.
    return head ? (pen & 0xFF000000) | (head & 0xFFFFFF) : pen;
}

// ---------------------------------------------------------------- building

void esSegMatchMan::Build(int)
{
    if (m_nVertex < 1)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    std::vector<POINT> pts;
    std::vector<BYTE> types;
    const auto add = [&](POINT p, BYTE t)
    {
        pts.push_back(p);
        types.push_back(t);
    };
    POINT joint[kJoints];
    // The radius is half the head bone. As the centre lies midway between neck and joint 3, the
    // circle reaches both, apart from rounding.
    const int r = ToOutside(m_wBoneLen[2] / 2);
    joint[0] = m_pVertex[0];
    POINT head{0, 0}, A{0, 0}, B{0, 0};
    const int limbs = (int)((m_dwStyle >> 24) & 3);
    for (int j = 1; j < kJoints; j++)
    {
        const int parent = GetPreviousIndex(j);
        switch (j)
        {
        case 1:
        case 2:
        case 12:
        case 13:
            joint[j] = CalcPoint(j, joint[parent]);
            // Joints 1 and 2 give the first four points of the path, which case 3 and the type
            // change after the loop address by position. Adding points before them would break the
            // back.
            add(joint[parent], 0);
            add(joint[j], 1);
            break;
        case 3:
        {
            // The last point added is joint 2's; it is replaced by the neck, 100 model units
            // farther on, so the back runs up to the head. joint[2] itself keeps its place,
            // because the arms start there.
            const POINT neck = epExtendLine(joint[1], joint[2], ToOutside(100));
            pts.back() = neck;
            joint[3] = CalcPoint(3, neck);
            // The midpoint in 64 bits: it always fits, the sum may not.
            head = POINT{(LONG)(((INT64)neck.x + joint[3].x) / 2), (LONG)(((INT64)neck.y + joint[3].y) / 2)};
            break;
        }
        case 4:
        case 6:
        case 8:
        case 10:
            joint[j] = CalcPoint(j, joint[parent]);
            // An elbow or knee adds no points yet; A and B wait for the next joint, which draws
            // the whole limb.
            A = joint[parent];
            B = joint[j];
            break;
        default:
        {
            const POINT C = CalcPoint(j, B);
            joint[j] = C;
            if (limbs == 0)
            {
                // Two separate straight lines, with B repeated as the start of the second.
                add(A, 0), add(B, 1), add(B, 0), add(C, 1);
            }
            else if (limbs == 3)
            {
                // One curve from A to C with both controls at B, so the limb bends towards the
                // joint without passing through it unless it is straight.
                add(A, 0), add(B, 3), add(B, 3), add(C, 3);
            }
            else
            {
                // Straight ends with a rounded joint: a line, a curve with both controls at B, and
                // a line. Form 1 cuts the bones at 0.7 and 0.3, form 2 at their middles; t and 1 -
                // t keep the two cuts symmetric about B.
                const double t = limbs == 1 ? 0.7 : 0.5;
                add(A, 0), add(epGetMidpoint(A, B, t), 1), add(B, 3), add(B, 3),
                    add(epGetMidpoint(B, C, 1 - t), 3), add(C, 1);
            }
            break;
        }
        }
    }
    // The back: one curve from the root to the neck with both controls at the small of the back.
    types[1] = types[2] = types[3] = ES_PATH_BEZIER;
    const esBezierArc circle(head);
    POINT ring[kHeadPoints];
    circle.GetPts(ring, kHeadPoints, r, r);
    // The head must stay the last 13 points, because Draw and Load find it by counting back from
    // the end.
    for (int i = 0; i < kHeadPoints; i++)
        add(ring[i], i == 0 ? ES_PATH_MOVE : ES_PATH_BEZIER);
    // The joints are kept transformed, ready for handles, hits and snapping; MovePoint has to
    // invert them before it measures.
    std::memcpy(m_ptJoint, joint, sizeof joint);
    TransformPoints(m_ptJoint, kJoints);
    const int n = (int)pts.size();
    POINT* out = new POINT[(size_t)n];
    BYTE* outTypes = new BYTE[(size_t)n];
    std::copy(pts.begin(), pts.end(), out);
    std::copy(types.begin(), types.end(), outTypes);
    SetPtInfo(out, outTypes, n, ES_PATH_LINE, 1);
}

void esSegMatchMan::RecalcLayout()
{
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= 0) return;
    zRect r(m_pPts, m_nPts);
    const esShapeBase* owner = GetOwner();
    if (owner && owner->isKindOf(esShapeLine::ID()))
    {
        // The path has no thickness, so the rectangle grows by half the pen width, and by at least
        // 50 for thin pens.
        const int grow = std::max(
            50, const_cast<esShapeLine*>(static_cast<const esShapeLine*>(owner))->GetPenInfo()->m_nWidth / 2);
        r.InflateRect(grow, grow);
    }
    SetSolidRect(&r);
    m_rcBounding = r;
}

// ---------------------------------------------------------------- drawing and the scene

void esSegMatchMan::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render || !dp || !dp->pen) return;
    if (!m_pPts) Build(0);
    const DWORD P = render->MakeSolidColor(dp->pen->m_crColor, 255);
    // A fully transparent pen draws nothing, not even a head with its own colour.
    if ((P >> 24) == 0) return;
    const DWORD own = GetHeadColor();
    const DWORD Hc = own ? render->MakeSolidColor(own, 255) : 0;
    const DWORD F = HeadFill(P, Hc);
    POINT* pts = get_safe_points(m);
    // The path must hold more than the head, or there would be no body before headAt.
    if (!pts || m_nPts <= kHeadPoints) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    std::vector<Gdiplus::Point> points((size_t)m_nPts);
    for (int i = 0; i < m_nPts; i++)
        points[(size_t)i] = Gdiplus::Point(pts[i].x, pts[i].y);
    // With straight limbs the path has 37 points and the head starts at 24; with rounded joints it
    // has 45 and the head starts at 32.
    const int headAt = m_nPts - kHeadPoints;
    eg_graphics::egPath head(points.data() + headAt, m_pTypes + headAt, kHeadPoints);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(F)};
    g->FillPath(&brush, &head);
    std::unique_ptr<eg_graphics::egPen> pen(dp->pen->CreatePen(render, 0, 0));
    if (!pen) return;
    pen->SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapFlat);
    // A head filled in the pen's colour needs no ring, so the outline stops before it. With
    // another fill the ring is included, and it is drawn after the fill so that it lies on top.
    eg_graphics::egPath outline(points.data(), m_pTypes, F != P ? m_nPts : headAt);
    g->DrawPath(pen.get(), &outline);
}

void esSegMatchMan::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts <= kHeadPoints || !subject || !dp || !dp->pen || dp->pen->m_crColor == 0) return;
    const DWORD P = dp->pen->m_crColor;
    const DWORD F = HeadFill(P, GetHeadColor());
    const int headAt = m_nPts - kHeadPoints;
    // The same sequence as in Draw: head fill first, then pen and outline. If AddPen fails, the
    // head already added stays.
    subject->Add(page, new elfSolidBrush(F), 1);
    auto* head = new elfPathGeometry(2);
    head->AddPathEx(m_pPts + headAt, m_pTypes + headAt, kHeadPoints, 1);
    subject->Add(page, head, 1);
    if (!subject->AddPen(page, dp->pen, 1)) return;
    auto* outline = new elfPathGeometry(1);
    outline->AddPathEx(m_pPts, m_pTypes, F != P ? m_nPts : headAt, 0);
    subject->Add(page, outline, 1);
}

// ---------------------------------------------------------------- posing

void esSegMatchMan::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    if (m_nVertex < 1 || index < 0 || index >= kJoints) return;
    // From here on distances and angles are measured in the segment's own coordinates.
    const POINT p = Invert(POINT{pt.x, pt.y});
    if (index == 0)
    {
        // The pose is relative to the root, so moving this one vertex carries the whole figure
        // along.
        m_pVertex[0] = p;
        SetModifiedFlags(0);
        return;
    }
    if (!m_pPts) Build(0);
    const POINT P = Invert(m_ptJoint[GetPreviousIndex(index)]);
    const int k = index - 1;
    const bool toe = index == 12 || index == 13;
    // A plain drag just turns the bone. Shift also changes its length, and for a toe Control does
    // as well.
    if ((flags & kShiftKey) || (toe && (flags & ES_KEY_CONTROL)))
    {
        // Capped before the cast, as the distance between two far points can exceed an int.
        const int d = (int)std::min<double>(std::hypot((double)p.x - P.x, (double)p.y - P.y), INT32_MAX);
        // With Shift, a toe dragged to within 200 units of its parent joint folds away: length and
        // angle become 0. The 200 is in the segment's units, before scaling to the model.
        if (d < 200 && (flags & kShiftKey) && toe)
        {
            m_fBoneAngle[k] = 0;
            m_wBoneLen[k] = 0;
            SetModifiedFlags(0);
            return;
        }
        // The head is measured from the shoulders, past the neck that Build adds before it.
        int L = ToInside(d) - (index == 3 ? 100 : 0);
        int max = 0, min = 0;
        GetLengthRange(k, max, min);
        // For the head at stature 4000, a distance of 1000 becomes 650 model units, less 100 for
        // the neck 550, and is limited to 500.
        m_wBoneLen[k] = (WORD)std::clamp(L, min, max);
    }
    // Subtracting the parent's direction leaves the angle relative to the parent bone, the form
    // GetDirection adds up. Joints farther out turn with this one.
    double a = GetAngle_y(zPoint(P), zPoint(p), 0, 0) - GetDirection(GetPreviousIndex(index));
    if (index == 3)
    {
        // Brought into the range 0 to 2 pi first, since the limit below tells left from right by
        // comparing with half a turn.
        while (a < 0)
            a += 6.2831855;
        while (a > 6.2831855)
            a -= 6.2831855;
        // The head tilts at most 1.0 radian one way and down to 5.3, about -0.98, the other way:
        // an angle of 2 becomes 1.0, and 4 becomes 5.3.
        a = a < 3.14 ? std::min(a, 1.0) : std::max(a, 5.3);
    }
    m_fBoneAngle[k] = (float)a;
    SetModifiedFlags(0);
}

int esSegMatchMan::SetPointPos(esSnapManager* manager, int, UINT, Gdiplus::Matrix*)
{
    if (manager && m_nVertex >= 1)
    {
        // One point is enough to create the figure, so the first step already finishes.
        m_pVertex[0] = Invert(manager->GetSnapPointF(0));
        SetModifiedFlags(0);
    }
    return ES_CREATE_DONE;
}

void esSegMatchMan::HorizontalExchange()
{
    // Directions are sums of these angles, so changing each sign turns every joint's direction to
    // the opposite side: 2.5 becomes -2.5.
    for (float& a : m_fBoneAngle)
        a = -a;
    const int pairs[5][2] = {{3, 5}, {4, 6}, {7, 9}, {8, 10}, {11, 12}};
    for (const auto& pair : pairs)
        std::swap(m_wBoneLen[pair[0]], m_wBoneLen[pair[1]]);
    SetModifiedFlags(0);
    Build(0);
}

void esSegMatchMan::ResetAs(const esSegMatchMan* other)
{
    if (!other || other == this) return;
    int recorded = 0;
    if (esUndo* undo = esObject::GetUndo())
    {
        if (other->m_nStature != m_nStature)
        {
            undo->Rec_Int(this, ES_PROP_MATCHMAN_STATURE, m_nStature);
            m_nStature = other->m_nStature;
            recorded = 1;
        }
        if (other->m_dwStyle != m_dwStyle)
        {
            undo->Rec_DWord(this, ES_UNDO_MATCHMAN_STYLE, m_dwStyle);
            recorded = 1;
        }
        // Collects this figure's own values for the bones that differ, and must run before the
        // copies below overwrite them. Three differing bones make a record of 30 bytes.
        std::vector<BYTE> entries;
        for (int k = 0; k < kBones; k++)
            if (other->m_wBoneLen[k] != m_wBoneLen[k] || other->m_fBoneAngle[k] != m_fBoneAngle[k])
                PutEntry(entries, PoseEntry{k, m_wBoneLen[k], m_fBoneAngle[k]});
        if (!entries.empty())
        {
            undo->Rec_Data(this, ES_UNDO_MATCHMAN_POSE, ToHeap(entries), (int)entries.size());
            recorded = 1;
        }
    }
    std::memcpy(m_fBoneAngle, other->m_fBoneAngle, sizeof m_fBoneAngle);
    std::memcpy(m_wBoneLen, other->m_wBoneLen, sizeof m_wBoneLen);
    m_dwStyle = other->m_dwStyle;
    if (recorded) SetModifiedFlags(0);
    SetModifiedFlags(0);
    Build(0);
}

// ---------------------------------------------------------------- handles, hits, snapping

int esSegMatchMan::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 1) return 1;
    if (!m_pPts) Build(0);
    // With flag 16 the list gets the root alone, as in HitTestAcme.
    const int n = list->HasFlag(16) ? 1 : kJoints;
    POINT* pts = new POINT[(size_t)n];
    DWORD* styles = new DWORD[(size_t)n];
    for (int i = 0; i < n; i++)
    {
        pts[i] = m_ptJoint[i];
        // The low part is the joint number, so joint 7 gets 0x35030007.
        styles[i] = 0x35030000u | (DWORD)i;
    }
    list->AddVertexInfo(new esVertexInfo(pts, styles, n, this));
    return 1;
}

int esSegMatchMan::HitTestAcme(esHitTest* test)
{
    if (!test || m_nVertex < 1) return 0;
    if (!m_pPts) Build(0);
    const int count = test->CheckMode(16) ? 1 : kJoints;
    // The first joint hit wins, so the order decides between joints in one place. A folded toe 12
    // lies on joint 9: the forward order finds 9, the reverse order 12.
    const bool reverse = count > 1 && (test->m_dwFlags & 8);
    for (int n = 0; n < count; n++)
    {
        const int joint = reverse ? kJoints - 1 - n : n;
        if (!test->HitTestPoint(m_ptJoint[joint])) continue;
        test->SetSelInfo(16, this, joint);
        test->set_return_point(m_ptJoint[joint]);
        return 1;
    }
    return 0;
}

int esSegMatchMan::MoveAcmePoints(esVertexGroup* group, POINT* pts, int n)
{
    // The list runs parallel to pts, so it must have at least n entries.
    const tag_EPACME* acme = group ? group->GetAcmeList() : nullptr;
    if (!acme || !pts || m_nVertex < 1) return 1;
    for (int i = 0; i < n; i++)
        if ((acme[i].number >> 2) < 4)
        {
            // Entries numbered 0 to 15 move the root; if several match, the last one decides its
            // position.
            m_pVertex[0] = Invert(pts[i]);
            SetModifiedFlags(0);
        }
    return 1;
}

int esSegMatchMan::GetDefaultPtOrg(POINT* out)
{
    if (!out || m_nVertex < 1) return 0;
    *out = m_pVertex[0];
    // The root is stored in the segment's own coordinates and leaves here transformed, like the
    // joints in m_ptJoint.
    TransformPoints(out, 1);
    return 1;
}

int esSegMatchMan::DoSnap(esSnapManager* manager)
{
    if (!manager || !manager->IsSnapable(ES_SNAP_HANDLE) || m_nVertex < 1) return 0;
    if (!m_pPts) Build(0);
    // Just the root, the top of the back, the head and the two arm ends are offered as snap
    // points; the leg joints are not.
    for (int joint : {0, 2, 3, 5, 7})
        manager->SnapPoint(zPoint(m_ptJoint[joint]), ES_SNAP_HANDLE);
    return 0;
}

// ---------------------------------------------------------------- properties and undo

void esSegMatchMan::LoadProp(esPropManager* manager, DWORD flags)
{
    esSeg::LoadProp(manager, flags);
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_MATCHMAN, this);
    // The property shows a quarter of the stored stature, 1000 for 4000; SaveProp passes the same
    // factor 4 to CheckWrite.
    group->AddItem(ES_PROP_MATCHMAN_STATURE, m_nStature / 4);
    // DWORD items: the head colour is picked with a colour button, the limbs from a list.
    group->AddItem(ES_PROP_MATCHMAN_HEAD, (DWORD)GetHeadColor());
    group->AddItem(ES_PROP_MATCHMAN_LIMBS, (DWORD)(GetStyleFlags() & 3));
}

void esSegMatchMan::SaveProp(esPropManager* manager, DWORD flags)
{
    esSeg::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_MATCHMAN) : nullptr;
    if (!group) return;
    int changed = esUndo::CheckWrite(this, m_nStature, group->Find(ES_PROP_MATCHMAN_STATURE), 4);
    DWORD style = m_dwStyle;
    if (esPropItem* item = group->Find(ES_PROP_MATCHMAN_HEAD); item && item->IsModified())
    {
        const DWORD value = (DWORD)esPropItemValue(item);
        // Keeps bits 24 to 29, the limb form among them, and clears the old colour with both of
        // its marker bits.
        style &= 0x3F000000;
        // The reverse of GetHeadColor: a value with alpha sets bit 31, one without sets bit 30,
        // and 0 leaves both clear. 0xFF00FF00 is stored as 0x8000FF00 and reads back the same.
        if (value > 0xFFFFFF)
            style |= (value & 0xFFFFFF) | 0x80000000;
        else if (value)
            style |= (value & 0xFFFFFF) | 0x40000000;
    }
    // Only the limb bits change: the head colour stays.
    if (esPropItem* item = group->Find(ES_PROP_MATCHMAN_LIMBS); item && item->IsModified())
        style = (style & ~0x03000000u) | (((DWORD)esPropItemValue(item) & 3) << 24);
    // Head colour and limb form were both gathered in the local style, so changing the two
    // together makes one undo record.
    if (style != m_dwStyle)
    {
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_DWord(this, ES_UNDO_MATCHMAN_STYLE, m_dwStyle);
        m_dwStyle = style;
        changed = 1;
    }
    if (changed) SetModifiedFlags(0);
}

void esSegMatchMan::Undo(WORD code, zArchive& out, zArchive& in)
{
    // The codes must match those given to Rec_Int and Rec_DWord, as they tie a record to its
    // field.
    esSegUndoSlots<esSeg>(this, code, out, in, esSlot(ES_PROP_MATCHMAN_STATURE, m_nStature),
                          esSlot(ES_UNDO_MATCHMAN_STYLE, m_dwStyle));
}

void* esSegMatchMan::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_MATCHMAN_POSE) return esSeg::Undata(code, data, size);
    // A record shorter than one entry is returned untouched.
    if (!data || size < kPoseEntry) return data;
    // Each entry takes the figure's present values as the figure takes the entry's, so the
    // record turns into its inverse in place.
    BYTE* bytes = static_cast<BYTE*>(data);
    for (int i = 0; i + kPoseEntry <= size; i += kPoseEntry)
    {
        PoseEntry e;
        std::memcpy(&e.bone, bytes + i, 4);
        std::memcpy(&e.length, bytes + i + 4, 2);
        std::memcpy(&e.angle, bytes + i + 6, 4);
        // An entry with a bone number out of range is skipped, as it would index past the arrays.
        if (e.bone < 0 || e.bone >= kBones) continue;
        std::memcpy(bytes + i + 4, &m_wBoneLen[e.bone], 2);
        std::memcpy(bytes + i + 6, &m_fBoneAngle[e.bone], 4);
        m_wBoneLen[e.bone] = e.length;
        m_fBoneAngle[e.bone] = e.angle;
    }
    SetModifiedFlags(0);
    return data;
}

// ---------------------------------------------------------------- move state and storage

void esSegMatchMan::SerializeGesture(zArchive& ar)
{
    if (ar.IsStoring())
    {
        // Angles first, then lengths; unMPSave reads this order on its own and has to change along
        // with it.
        for (float a : m_fBoneAngle)
            ar << a;
        for (WORD l : m_wBoneLen)
            ar << l;
        return;
    }
    // Read into a local array, so that a damaged value throws before the figure's angles are
    // touched.
    float angles[kBones];
    for (float& a : angles)
    {
        ar >> a;
        // A damaged angle would put every joint below it nowhere.
        if (!std::isfinite(a)) zApiThrowMemoryException();
    }
    std::memcpy(m_fBoneAngle, angles, sizeof angles);
    for (WORD& l : m_wBoneLen)
        l = ar.ReadWord();
    SetModifiedFlags(0);
}

void esSegMatchMan::unMPSave(zArchive& ar)
{
    esSeg::unMPSave(ar);
    if (ar.IsStoring())
    {
        SerializeGesture(ar);
        return;
    }
    // Not read through SerializeGesture, which would overwrite the present pose before it could be
    // compared with the snapshot.
    float angles[kBones];
    WORD lengths[kBones];
    for (float& a : angles)
        ar >> a;
    for (WORD& l : lengths)
        l = ar.ReadWord();
    if (esUndo* undo = esObject::GetUndo())
    {
        std::vector<BYTE> entries;
        // The snapshot holds the old pose and the figure the new one. With a history the figure
        // keeps its pose, and the old values of the changed bones go into the record.
        for (int k = 0; k < kBones; k++)
            if (lengths[k] != m_wBoneLen[k] || angles[k] != m_fBoneAngle[k])
                PutEntry(entries, PoseEntry{k, lengths[k], angles[k]});
        // An unchanged pose leaves neither a record nor a modified flag.
        if (entries.empty()) return;
        undo->Rec_Data(this, ES_UNDO_MATCHMAN_POSE, ToHeap(entries), (int)entries.size());
        SetModifiedFlags(0);
        return;
    }
    // Without a history there is nothing to record into, so the pose goes back to the snapshot.
    std::memcpy(m_fBoneAngle, angles, sizeof angles);
    std::memcpy(m_wBoneLen, lengths, sizeof lengths);
    SetModifiedFlags(0);
}

void esSegMatchMan::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSeg::Serialize(ar, sheet, flags);
    // Style and stature come between the segment's data and the pose; reading and writing share
    // this order.
    esSerializeFields(ar, m_dwStyle, m_nStature);
    SerializeGesture(ar);
}

void esSegMatchMan::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSeg::CopyFrom(src, exchanger);
    if (!src || src == this || !src->isKindOf(esSegMatchMan::ID())) return;
    const auto* other = static_cast<const esSegMatchMan*>(src);
    m_dwStyle = other->m_dwStyle;
    // Unlike ResetAs, a copy takes the stature in any case and records no undo here.
    m_nStature = other->m_nStature;
    std::memcpy(m_fBoneAngle, other->m_fBoneAngle, sizeof m_fBoneAngle);
    std::memcpy(m_wBoneLen, other->m_wBoneLen, sizeof m_wBoneLen);
    SetModifiedFlags(0);
}
