// The shape group: members, transforms, the stored record, grouping and ungrouping with their
// undo data, and the presentation properties.
#include "base/znocopy.h"
#include "document/canvas/esshapegroup.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/zarchive.h"
#include "base/zlinks.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/segments/eslinelist.h"
#include "document/segments/esseggrouprect.h"
#include "document/segments/esseglinkline.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"

// Keeps an owned, doubly linked chain of shapes that act as one, framed by a group rectangle that
// is held as the group's segment. A transform of the group goes to one place, its layer matrix or
// its segment's matrix, and reaches the members when the group is dissolved or its transforms are
// released. RecalcGroupRect fits the frame to the members, and RecalcLayout derives the solid and
// bounding rectangles from that frame. Reading, copying and undoing rebuild the same state in a
// fixed order: the flags first, since they decide whether a repeater follows, then the members,
// and last the user link points, which point into the members' segments.
const WCHAR esShapeGroup::classid_esShapeGroup[] = u"esShapeGroup";
ZOBJECT_IDENTITY(esShapeGroup, esShapeLine)

namespace
{
// File versions the record depends on.
const DWORD kVerGroupLineRecord = 0x0109092D;
// Compared with <=, so a record of exactly this version still counts as an old one.
const DWORD kVerLayerPushedDown = 0x01070510;
// Records up to and including this version end at the layer; the word of presentation flags is
// read from later ones.
const DWORD kVerNoPresentFlags = 0x01070614;
const DWORD kVerShapeRole = 0x0106060A;
// Members of a record carry this flag on top of the caller's.
const WORD kMemberFlags = 2;
// A request bit that confines the properties to the shape part and the members.
const DWORD kPropMembersOnly = 0x200;
// Controller and segment codes the group looks at.
const WORD kCodeLinkPoint = 0x7001;
// A member with this segment is marked modified before RecalcGroupRect measures it.
const WORD kCodeBond = 0x6010;
// Text members take part in the properties with a request of 0 when they offer nothing else.
const WORD kCodeText = 0x6006;
// Member flags that offer the member's fill and liquid to the group.
const DWORD kFlagOffersFill = 0x80000;
// The offering flags are the request bits moved up by 16: 0x400000 >> 16 is 0x40, and 0x80000 >>
// 16 is 0x08. LoadProp and SaveProp rely on this.
const DWORD kFlagOffersLiquid = 0x400000;
// The bounding rectangle's margin around the members.
const int kGroupBoundingMargin = 800;
// The farthest a mapped rectangle's edge may lie, so that margins added to it stay integers.
const double kGroupCoordLimit = 1.0e9;
// Groups read inside groups recurse: a damaged record nesting deeper than any drawing does is
// refused before it can exhaust the stack.
const int kMaxReadDepth = 200;
// One count per thread, so that documents read on different threads do not use up each other's
// depth.
thread_local int g_readDepth = 0;

// Counts one level of group reading for as long as it lives, so that the level is given back when
// a read ends by an exception too.
struct ReadDepth
{
    ReadDepth()
    {
        // Thrown before the increment: the destructor does not run for an object whose constructor
        // throws, so the count stays balanced. The 200th nested group is still read, the 201st is
        // refused.
        if (g_readDepth >= kMaxReadDepth) zApiThrowMemoryException();
        g_readDepth++;
    }
    ~ReadDepth() { g_readDepth--; }
    // A copy would take the count down a second time when it is destroyed.
    Z_NO_COPY(ReadDepth);
};

DWORD SheetVersion(const esStyleSheet* sheet)
{
    // Data handled without a style sheet, such as a block in memory, counts as the current
    // version.
    return sheet ? sheet->version() : esStyleSheet::kCurrentVersion;
}

int IsControl(const esShapeBase* s)
{
    return s->Is(ES_TYPE_SHAPE_CONTROL);
}

// The presentation items and the bit each one sets.
struct PresentItem
{
    WORD item;
    WORD bit;
};
// The item numbers do not follow the order of the bits: 2054 sets 0x04 while 2053 sets 0x08. The
// bits are stored in the record, so a pair cannot be changed without altering what existing
// records mean. Bits 0x100 to 0x800 have no item and pass through an edit unchanged.
const PresentItem kPresentItems[] = {
    {2049, 0x01}, {2052, 0x02}, {2054, 0x04}, {2053, 0x08}, {2050, 0x10}, {2051, 0x20}, {2055, 0x40}, {2056, 0x80},
};
const WORD kPresentValueItem = 2057;

// A malloc block of the words, for undo data.
void* WordsBlock(const WORD* words, int n)
{
    void* block = std::malloc(sizeof(WORD) * n);
    if (!block) zApiThrowMemoryException();
    std::memcpy(block, words, sizeof(WORD) * n);
    return block;
}

// The bounding box of r under m.
zRect MapRect(const RECT& r, const Gdiplus::Matrix& m)
{
    // All four corners are mapped, since a turn can make any of them the outermost. The rectangle
    // 0,0 to 100,50 under a quarter turn that takes (x, y) to (-y, x) gives -50,0 to 0,100.
    Gdiplus::PointF p[4] = {{(float)r.left, (float)r.top},
                            {(float)r.right, (float)r.top},
                            {(float)r.right, (float)r.bottom},
                            {(float)r.left, (float)r.bottom}};
    m.TransformPoints(p, 4);
    float l = p[0].X, t = p[0].Y, rr = p[0].X, b = p[0].Y;
    for (const auto& q : p)
    {
        l = std::min(l, q.X);
        t = std::min(t, q.Y);
        rr = std::max(rr, q.X);
        b = std::max(b, q.Y);
    }
    // Damaged coordinates may map far outside the page: kept where integers and margins hold them.
    auto fit = [](float v) { return zFtoL(std::max(-kGroupCoordLimit, std::min(kGroupCoordLimit, (double)v))); };
    return zRect(fit(l), fit(t), fit(rr), fit(b));
}
} // namespace

esShapeGroup::esShapeGroup()
{
    m_wType = ES_TYPE_SHAPE_GROUP;
}

esShapeGroup::~esShapeGroup()
{
    // The members go with the group. Whoever wants to keep one has to take it out of the chain
    // first, as UnGroup and Unlink do.
    RemoveAll();
    delete m_pRepeater;
    ReleaseLinks();
    FreeUserLinks();
}

// ---------------------------------------------------------------- members

zLinks<esShapeBase> esShapeGroup::Members()
{
    return {&esShapeBase::m_pNext, &esShapeBase::m_pPrev, m_pFirstMember, m_pLastMember};
}

// Takes ownership of the member. The key 0 marks a shape inside a group; UnGroup sets it to 1 when
// the shape goes back to the canvas.
void esShapeGroup::Append(esShapeBase* member)
{
    if (!member) return;
    member->SetParent(this);
    member->m_nObjKey = 0;
    Members().AtTail(member);
    const DWORD inherited = member->m_dwFlags & ES_GROUP_INHERITED;
    // An inherited flag is set twice, as it stands and moved down by 16. If the mask lets 0x80000
    // through, a member with that flag gives the group 0x80008. Flags are only added here; Unlink
    // does not take them back.
    m_dwFlags |= inherited | (inherited >> 16);
}

// Unlike Append, this leaves the member's key and the group's flags as they are. An object that is
// no shape goes to the base, which is how SetRectObject puts in the segment.
void esShapeGroup::Insert(esObject* obj, esObject* ref, int after)
{
    if (!obj) return;
    if (!obj->isKindOf(esShapeBase::ID()))
    {
        esShapeBase::Insert(obj, ref, after);
        return;
    }
    esShapeBase* shape = static_cast<esShapeBase*>(obj);
    // A reference that is no member of this group counts as none. The cast is sound because
    // FindObj has found this very pointer among the shapes.
    esShapeBase* at = ref && FindObj(ref) ? static_cast<esShapeBase*>(ref) : nullptr;
    shape->SetParent(this);
    Members().Insert(at, shape, after != 0);
}

// Gives the member back to the caller, who owns it from here on; RemoveControls deletes it next. A
// shape with another parent is left alone.
void esShapeGroup::Unlink(esShapeBase* member)
{
    if (!member || member->GetParent() != this) return;
    Members().Unlink(member);
    member->m_pNext = member->m_pPrev = nullptr;
    member->SetParent(nullptr);
}

void esShapeGroup::RemoveAll()
{
    esShapeBase* s = m_pFirstMember;
    // The chain is emptied before the first delete, so that code reached from a member's
    // destructor does not walk over shapes already freed.
    m_pFirstMember = m_pLastMember = nullptr;
    while (s)
    {
        esShapeBase* next = s->m_pNext;
        delete s;
        s = next;
    }
}

// Compares addresses and does not look into obj.
int esShapeGroup::FindObj(const esObject* obj) const
{
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        if (s == obj) return 1;
    return 0;
}

// Null also when the segment is of another kind, so a group that has a segment may still have no
// group rectangle.
esSegGroupRect* esShapeGroup::GetRectObject() const
{
    return m_pSeg && m_pSeg->isKindOf(esSegGroupRect::ID()) ? static_cast<esSegGroupRect*>(m_pSeg) : nullptr;
}

void esShapeGroup::SetRectObject()
{
    // A segment of whatever kind is kept, so GetRectObject can still be null after this call.
    if (m_pSeg) return;
    esShapeBase::Insert(new esSegGroupRect(zPoint(0, 0)), nullptr, 0);
}

// Controls weigh in on the count: the first one halves the result, and each later one takes one
// off before the halving. Six plain members with three controls give (6 - 2) / 2 = 2. The order of
// the members does not matter, and the result is at least 1, for an empty group too.
int esShapeGroup::GetShapeCount() const
{
    int count = 0, divisor = 1;
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
    {
        if (!IsControl(s))
            count++;
        else if (divisor == 1)
            divisor = 2;
        else
            count--;
    }
    const int shapes = count / divisor;
    return shapes < 1 ? 1 : shapes;
}

int esShapeGroup::IsBatchble() const
{
    // The conditional takes in the whole expression: a repeater is enough by itself, otherwise the
    // group must be no package and count more than one shape.
    return m_pRepeater || (!IsPackage() && GetShapeCount() > 1) ? 1 : 0;
}

// An empty group answers 1, so RemoveControls takes an empty nested group away together with the
// controls.
int esShapeGroup::IsCtrolOnly() const
{
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
    {
        if (IsControl(s)) continue;
        if (s->Is(ES_TYPE_SHAPE_GROUP) && static_cast<esShapeGroup*>(s)->IsCtrolOnly()) continue;
        return 0;
    }
    return 1;
}

// Searches depth first. A member that offers a fill but cannot deliver it does not end the search;
// the next one is asked.
int esShapeGroup::GetBrushInfo(esBrushInfo* info)
{
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
    {
        if (!(s->m_dwFlags & kFlagOffersFill)) continue;
        if (s->Is(ES_TYPE_SHAPE_GROUP))
        {
            if (static_cast<esShapeGroup*>(s)->GetBrushInfo(info)) return 1;
        }
        else if (s->IsPath() && static_cast<esShapePath*>(s)->GetBrushInfo(info))
            return 1;
    }
    return 0;
}

// Here the first member that offers a liquid decides, even when it returns null; later members are
// not asked.
esLiquid* esShapeGroup::GetLiquidObj() const
{
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
    {
        if (!(s->m_dwFlags & kFlagOffersLiquid)) continue;
        if (s->Is(ES_TYPE_SHAPE_GROUP)) return static_cast<esShapeGroup*>(s)->GetLiquidObj();
        return s->IsPath() ? static_cast<esShapePath*>(s)->GetLiquid() : nullptr;
    }
    return nullptr;
}

void esShapeGroup::FreeUserLinks()
{
    // Frees the array of pointers and not the segments, which belong to the members.
    delete[] m_ppUserLinks;
    m_ppUserLinks = nullptr;
    m_userLinkCount = 0;
}

void esShapeGroup::CreateUserLinkPoints()
{
    // Sets the count back to 0, which the filling loop below needs because it uses the count as
    // its index.
    FreeUserLinks();
    // A repeat group offers no user points, so callers must have set the repeater before they call
    // this.
    if (m_pRepeater) return;
    int n = 0;
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        if (IsControl(s) && s->m_pSeg && s->m_pSeg->Is(kCodeLinkPoint)) n++;
    // The count is a WORD: links past it are not offered rather than wrapping the count.
    if (n > 0xFFFF) n = 0xFFFF;
    if (!n) return;
    m_ppUserLinks = new esSeg*[n];
    // Stopping at n keeps the filling within the array when the number of links was cut to 0xFFFF.
    for (esShapeBase* s = m_pFirstMember; s && m_userLinkCount < n; s = s->m_pNext)
        if (IsControl(s) && s->m_pSeg && s->m_pSeg->Is(kCodeLinkPoint)) m_ppUserLinks[m_userLinkCount++] = s->m_pSeg;
}

// ---------------------------------------------------------------- passed to the members

void esShapeGroup::CollectStyles(esStyleSheet* sheet) const
{
    esShapeBase::CollectStyles(sheet);
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext) s->CollectStyles(sheet);
}

// The message goes to every member, even after one has acted on it. Their answers mark the group
// modified; the returned value is the base's alone.
int esShapeGroup::OnMessage(esMessage* msg, DWORD pass)
{
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        if (s->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esShapeBase::OnMessage(msg, pass);
}

// The first member that returns 1 ends the collecting.
int esShapeGroup::GetColors(zArray<DWORD>* colours, DWORD request)
{
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        if (s->GetColors(colours, request) == 1) return 1;
    return 0;
}

void esShapeGroup::ToFixColor(const esColorScheme* scheme)
{
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext) s->ToFixColor(scheme);
}

// The caller owns the object, and null means an unknown code. ReadMember and CopyFrom also check
// for a shape, because this can make the group rectangle too.
esObject* esShapeGroup::CreateObject(WORD code) const
{
    switch (code)
    {
    case ES_SEG_GROUP_RECT:
        return new esSegGroupRect();
    case ES_TYPE_SHAPE_GROUP:
    case ES_TYPE_SHAPE_LINE:
    case ES_TYPE_SHAPE_CAP:
    case ES_TYPE_SHAPE_PATH:
    case ES_TYPE_SHAPE_OLE:
    case ES_TYPE_SHAPE_HOLDER:
    case ES_TYPE_SHAPE_LINK:
    case ES_TYPE_SHAPE_CONTROL:
    case ES_TYPE_SHAPE_DIME:
    {
        // One factory of shapes: the container's, which refuses kinds it cannot make yet.
        esContainer factory;
        return factory.CreateObject(code);
    }
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- transforms

void esShapeGroup::GetMatrixEx(Gdiplus::Matrix& out) const
{
    out.Reset();
    if (m_pSeg)
    {
        float e[6];
        m_pSeg->GetMatrix()->GetElements(e);
        out.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    }
    // The segment's transform comes first and the layer after it. With a segment scaling by 2 and
    // a layer moving by 100, x = 10 goes to 20 and then to 120; the other order would give 220.
    if (m_dwFlags & ES_GROUP_LAYER) out.Multiply(&m_layer, Gdiplus::MatrixOrderAppend);
}

// Adds to out without resetting it, so the caller supplies the start value. The layers of the
// outer groups follow from the inside out, and the segment's own matrix is not part of the result.
void esShapeGroup::GetTotalMatrixEx(Gdiplus::Matrix& out) const
{
    Gdiplus::Matrix former;
    // A layer that has a former matrix to give contributes that one in place of its present one.
    if (m_layer.GetQuondamMatrix(&former))
        out.Multiply(&former, Gdiplus::MatrixOrderAppend);
    else
        out.Multiply(&m_layer, Gdiplus::MatrixOrderAppend);
    esObject* owner = GetParent();
    if (owner && owner->isKindOf(esShapeGroup::ID())) static_cast<esShapeGroup*>(owner)->GetTotalMatrixEx(out);
}

// The members are not touched: the transform is kept in the layer or in the segment, whichever the
// flag selects, and GetMatrixEx combines the two. The role has a transform of its own and must
// follow.
void esShapeGroup::AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo)
{
    if (!m) return;
    if (m_dwFlags & ES_GROUP_LAYER)
        m_layer.AppendMatrix(m, this, undo);
    else if (m_pSeg)
        m_pSeg->AppendMatrix(m, undo);
    if (m_pRole) m_pRole->AppendMatrix(m, undo);
    SetModifiedFlags(0);
}

void esShapeGroup::MatrixProc(UINT step)
{
    if (m_dwFlags & ES_GROUP_LAYER)
        m_layer.MatrixPro(this, step);
    else if (m_pSeg)
        m_pSeg->MatrixProc(step);
    if (m_pRole) m_pRole->MatrixProc(step);
}

void esShapeGroup::OnMovePoint(int storing)
{
    // The end of a move commits when there is an undo to record into and cancels otherwise.
    const UINT code = storing ? ES_MATRIX_BEGIN : GetUndo() ? ES_MATRIX_COMMIT : ES_MATRIX_CANCEL;
    if (m_dwFlags & ES_GROUP_LAYER) m_layer.MatrixPro(this, code);
    if (m_pRole) m_pRole->MatrixProc(code);
}

void esShapeGroup::ReleaseMatrixLayer(esUndo* undo)
{
    if (m_layer.IsIdentity()) return;
    // Saved before the reset below, while the layer still holds the values to go back to.
    if (undo) m_layer.Save(this, undo);
    // Appended behind the segment's own transform, the same order as in GetMatrixEx, so a group
    // that uses its layer keeps its overall transform.
    if (m_pSeg) m_pSeg->AppendMatrix(&m_layer, undo);
    m_layer.Reset();
    RecalcLayout();
}

void esShapeGroup::RelaseAllTransfrom(DWORD viewMode, esUndo* undo)
{
    // Collects what the members will take over: the layer first, then the segment's matrix put in
    // front of it, which gives the order of GetMatrixEx.
    Gdiplus::Matrix t;
    if (!m_layer.IsIdentity())
    {
        if (undo) m_layer.Save(this, undo);
        t.Multiply(&m_layer, Gdiplus::MatrixOrderAppend);
        m_layer.Reset();
    }
    if (esMatrixObj* s = m_pSeg ? m_pSeg->GetMatrix() : nullptr)
    {
        if (viewMode)
        {
            // The rectangle keeps the view's projection; the members take everything else.
            if (!s->IsIdentity()) t.Multiply(s, Gdiplus::MatrixOrderPrepend);
            const zRect& solid = GetSolidRect(1);
            esMatrix view;
            view.SetViewMode(viewMode, zPoint((solid.left + solid.right) / 2, (solid.top + solid.bottom) / 2));
            if (!s->Equals(&view))
            {
                if (undo) s->Save(m_pSeg, undo);
                s->CopyFrom(view);
                m_pSeg->SetModifiedFlags(0);
            }
            // A singular view leaves the members t as it is.
            esMatrix rest;
            if (rest.Diff(&t, &view))
            {
                t.Reset();
                t.Multiply(&rest);
            }
        }
        else if (!s->IsIdentity())
        {
            if (undo) s->Save(m_pSeg, undo);
            t.Multiply(s, Gdiplus::MatrixOrderPrepend);
            s->Reset();
            m_pSeg->SetModifiedFlags(0);
        }
    }
    // With nothing collected, the members and the undo data stay untouched.
    if (!t.IsIdentity())
    {
        // The begin and end records bracket the members' own records, so that Undata can refit the
        // frame once the members are back in place.
        if (undo) undo->Rec_Data(this, ES_UNDO_GROUP_BEGIN, nullptr, 0);
        for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext) s->AppendMatrix(&t, undo);
        if (m_pRole) m_pRole->AppendMatrix(&t, undo);
        if (undo) undo->Rec_Data(this, ES_UNDO_GROUP_END, nullptr, 0);
        SetModifiedFlags(0);
    }
    // The grid goes back to a single cell, and the old counts are kept for undo.
    if (m_pRepeater && (m_pRepeater->m_wCols != 1 || m_pRepeater->m_wRows != 1))
    {
        if (undo)
        {
            const WORD counts[2] = {m_pRepeater->m_wCols, m_pRepeater->m_wRows};
            undo->Rec_Data(this, ES_UNDO_GROUP_COUNTS, WordsBlock(counts, 2), sizeof(counts));
        }
        m_pRepeater->m_wCols = m_pRepeater->m_wRows = 1;
    }
    // Comes last, since the frame must fit the members where they stand now.
    RecalcGroupRect();
}

void esShapeGroup::Regroup(int withUndo, DWORD viewMode)
{
    RelaseAllTransfrom(viewMode, withUndo ? GetUndo() : nullptr);
    SetModifiedFlags(0);
}

void esShapeGroup::InitGroupInfo(DWORD kind, short gapX, short gapY)
{
    // The old kind is cleared first. Bits of kind that lie outside the mask, such as options, are
    // added to the flags as well.
    m_dwFlags = (m_dwFlags & ~ES_GROUP_KIND) | kind;
    if ((kind & ES_GROUP_KIND) && (kind & ES_GROUP_REPEAT))
    {
        delete m_pRepeater;
        m_pRepeater = new esShapeRepeater(gapX, gapY);
    }
}

// Shapes and controls are measured apart, because controls normally do not widen the frame. With
// shapes from 0 to 100 and a control out to 150, the frame ends at 100, but at 150 for a symbol.
// Controls alone give the frame when there are no shapes, and a group without either falls back on
// its own lines.
zRect esShapeGroup::RecalcGroupRect()
{
    esLineList shapes, controls;
    shapes.SetBoundsOnly(1);
    controls.SetBoundsOnly(1);
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
    {
        if (s->m_pSeg && s->m_pSeg->Is(kCodeBond)) s->m_pSeg->SetModifiedFlags(0);
        // Called for its effect; the returned rectangle is not used.
        s->GetSolidRect(1);
        if (IsControl(s))
            s->GetLineList(&controls, 0);
        else
            s->GetLineList(&shapes, 1);
    }
    zRect r;
    if (shapes.GetHead())
    {
        r = shapes.GetRect(nullptr);
        if ((m_dwFlags & ES_GROUP_KIND) == ES_GROUP_SYMBOL && controls.GetHead())
        {
            const zRect c = controls.GetRect(nullptr);
            r.UnionRect(&r, &c);
        }
    }
    else if (controls.GetHead())
        r = controls.GetRect(nullptr);
    else
    {
        esLineList own;
        esShapeBase::GetLineList(&own, 4);
        r = own.GetHead() ? own.GetRect(nullptr) : zRect(0, 0, 0, 0);
    }
    // The repeater gets the rectangle by address and before the segment does, so the segment is
    // sized with whatever InitializeSize leaves in r.
    if (m_pRepeater) m_pRepeater->InitializeSize(&r);
    if (esSegGroupRect* rect = GetRectObject()) rect->ResetSize(&r);
    return r;
}

void esShapeGroup::RecalcLayout()
{
    esSegGroupRect* rect = GetRectObject();
    // A repeat group with a rectangle keeps the one it has, where other groups are fitted to their
    // members again.
    const zRect r = m_pRepeater && rect ? rect->GetRect() : RecalcGroupRect();
    zRect solid(0, 0, 0, 0);
    if (rect)
    {
        rect->Normalize(1);
        solid = MapRect(rect->GetSolidRect(1), m_layer);
    }
    Gdiplus::Matrix m;
    GetMatrixEx(m);
    // The bounding box takes the full transform and then the margin on each side: members mapped
    // to 0 to 1000 give -800 to 1800.
    zRect bounding = MapRect(r, m);
    bounding.InflateRect(kGroupBoundingMargin, kGroupBoundingMargin);
    RECT s = solid;
    SetSolidRect(&s);
    m_rcBounding = bounding;
}

void esShapeGroup::CheckRectModify()
{
    if (!IsModified()) return;
    // The glued connectors are re-routed when the frame moved.
    std::unique_ptr<POINT[]> was(GetRectPoints());
    RecalcLayout();
    std::unique_ptr<POINT[]> now(GetRectPoints());
    // If either set of corners is missing, the frame counts as moved and the connectors are routed
    // again.
    if (was && now && std::memcmp(was.get(), now.get(), 4 * sizeof(POINT)) == 0) return;
    for (const LINKNODE* n = m_pLinkNodes; n; n = n->next) n->line->SetModifiedFlags(0);
}

// ---------------------------------------------------------------- grouping

int esShapeGroup::UnGroup(esCanvas* canvas)
{
    if (!canvas || GetParent() != canvas) return -1;
    esUndo* undo = GetUndo();
    if (undo)
    {
        int size = 0;
        // Taken while the chain is whole, since the block lists the members' IDs and the group's
        // transforms.
        void* info = GetUnGroupInfo(size);
        undo->Rec_Data(canvas, ES_UNDO_CANVAS_UNGROUP, info, size);
    }
    Gdiplus::Matrix m;
    GetMatrixEx(m);
    // The members take over the group's transform before they leave, so that they stay where they
    // were seen.
    if (!m.IsIdentity())
        for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext) s->AppendMatrix(&m, undo);
    int count = 0;
    esShapeBase* s = m_pFirstMember;
    // From here on the group no longer owns the members and its destructor will not free them.
    m_pFirstMember = m_pLastMember = nullptr;
    while (s)
    {
        // Fetched first, because the links are cleared and then rewritten by the canvas.
        esShapeBase* next = s->m_pNext;
        s->m_pNext = s->m_pPrev = nullptr;
        // In order, each in front of the group: the chain takes the group's place.
        canvas->Insert(s, this, 0);
        s->m_nObjKey = 1;
        if (IsControl(s) && s->m_pSeg) s->m_pSeg->SetModifiedFlags(0);
        count++;
        s = next;
    }
    Detach();
    return count - 1;
}

// The block starts with the IDs of the group, its segment and its members. What follows, from the
// flags on, is the part SetGroupInfo reads, in the same order, so the two must be changed
// together.
void* esShapeGroup::GetUnGroupInfo(int& size)
{
    int members = 0;
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext) members++;
    if (members > 0xFFFF) zApiThrowMemoryException();
    return esStoreToBlock(
        [&](zArchive& ar) {
            ar.WriteInt32(GetID(0));
            ar.WriteInt32(m_pSeg ? m_pSeg->GetID(0) : 0);
            ar.WriteInt32(GetNextObjID());
            ar.WriteWord((WORD)members);
            for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext) ar.WriteInt32(s->GetID(0));
            ar.WriteDWord(m_dwFlags);
            m_layer.Serialize(ar);
            if (esSegGroupRect* rect = GetRectObject())
                rect->serialize_data(ar);
            else
                esSegGroupRect().serialize_data(ar);
            WriteRepeater(ar, nullptr);
            esRole::Write(m_pRole, ar, nullptr);
        },
        size);
}

// Expects the archive to stand at the flags, with the IDs before them already read.
void esShapeGroup::SetGroupInfo(zArchive& ar)
{
    const DWORD flags = ar.ReadDWord();
    esMatrixObj layer;
    // A layer read from outside: a transform that is not finite would spread through every member.
    layer.SerializeFinite(ar);
    SetRectObject();
    if (esSegGroupRect* rect = GetRectObject()) rect->serialize_data(ar);
    // Set before ReadRepeater, which looks at these flags to see whether a repeater follows. The
    // layer was read into a local, so a read that breaks off there leaves the group's own layer as
    // it was.
    m_dwFlags = flags;
    m_layer = layer;
    ReadRepeater(ar, nullptr);
    CheckDrawnCopies();
    AttachRole(esRole::Read(this, ar, nullptr, kVerShapeRole));
}

int esShapeGroup::RemoveControls()
{
    int removed = 0;
    esUndo* undo = GetUndo();
    if (m_ppUserLinks)
    {
        // The connectors glued to the user points would point at points that are gone.
        RemoveAllLinkPoints();
        FreeUserLinks();
        // Recorded ahead of the removed members. An undo that plays the records backwards brings
        // the controls back first, and the link points can then be rebuilt from them.
        if (undo) undo->Rec_Data(this, ES_UNDO_GROUP_LINKS, nullptr, 0);
        removed = 1;
    }
    esShapeBase* s = m_pFirstMember;
    while (s)
    {
        esShapeBase* next = s->m_pNext;
        const int isGroup = s->Is(ES_TYPE_SHAPE_GROUP);
        if (IsControl(s) || (isGroup && static_cast<esShapeGroup*>(s)->IsCtrolOnly()))
        {
            // Recorded while the member is still in the chain, because Unlink clears its parent
            // and its neighbours.
            if (undo) s->SetUnDelInfo();
            Unlink(s);
            delete s;
            removed = 1;
        }
        else if (isGroup && static_cast<esShapeGroup*>(s)->RemoveControls())
            removed = 1;
        s = next;
    }
    if (removed) SetModifiedFlags(0);
    return removed;
}

// ---------------------------------------------------------------- records

void esShapeGroup::WriteRepeater(zArchive& ar, esStyleSheet* sheet) const
{
    // The flag alone tells the reader whether a repeater follows, so a group with the flag but no
    // repeater writes a default one.
    if (!(m_dwFlags & ES_GROUP_REPEAT)) return;
    esShapeRepeater none;
    (m_pRepeater ? m_pRepeater : &none)->Serialize(ar, sheet);
}

void esShapeGroup::ReadRepeater(zArchive& ar, esStyleSheet* sheet)
{
    delete m_pRepeater;
    m_pRepeater = nullptr;
    if (!(m_dwFlags & ES_GROUP_REPEAT)) return;
    // Owned before it is read, so that a record that breaks off inside it leaves nothing behind.
    m_pRepeater = new esShapeRepeater();
    m_pRepeater->Serialize(ar, sheet);
}

esShapeBase* esShapeGroup::ReadMember(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esObject* made = CreateObject(ar.ReadWord());
    if (!made || !made->isKindOf(esShapeBase::ID()))
    {
        delete made;
        zApiThrowMemoryException();
    }
    esShapeBase* member = static_cast<esShapeBase*>(made);
    // Owned from the start, so that a record that breaks off inside it leaves nothing behind.
    Append(member);
    member->Serialize(ar, sheet, flags);
    return member;
}

void esShapeGroup::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // Selects the layout of the record. Storing and reading must take the same branch, or all that
    // follows is read from the wrong position.
    const DWORD version = SheetVersion(sheet);
    if (ar.IsStoring())
    {
        int members = 0;
        for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext) members++;
        // The count is a WORD: a larger group could not be read back as it is.
        if (members > 0xFFFF) zApiThrowMemoryException();
        if (version < kVerGroupLineRecord)
            esShapeBase::Serialize(ar, sheet, flags);
        else
            esShapeLine::Serialize(ar, sheet, flags);
        WriteRepeater(ar, sheet);
        ar.WriteWord((WORD)members);
        for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext) s->Serialize(ar, sheet, flags | kMemberFlags);
        m_layer.Serialize(ar);
        ar.WriteWord(m_presentFlags);
        return;
    }
    ReadDepth depth;
    // Reading replaces the members the group had.
    RemoveAll();
    if (version < kVerGroupLineRecord)
        esShapeBase::Serialize(ar, sheet, flags);
    else
        esShapeLine::Serialize(ar, sheet, flags);
    // The code below uses the segment without a further check, so a record that brings no group
    // rectangle is refused here.
    if (!GetRectObject()) zApiThrowMemoryException();
    ReadRepeater(ar, sheet);
    const WORD count = ar.ReadWord();
    for (WORD i = 0; i < count; i++) ReadMember(ar, sheet, flags | kMemberFlags);
    CheckDrawnCopies();
    m_layer.SerializeFinite(ar);
    m_presentFlags = version > kVerNoPresentFlags ? ar.ReadWord() : 0;
    if (version <= kVerLayerPushedDown)
    {
        // Noted before the layer is reset below, after which it would be the identity in any case.
        // In these old records both group transforms are dropped and the frame is fitted to the
        // members as they stand.
        if (!m_layer.IsIdentity()) m_dwFlags |= ES_GROUP_LAYER;
        m_pSeg->GetMatrix()->Reset();
        m_pSeg->SetModifiedFlags(0);
        m_layer.Reset();
        RecalcGroupRect();
    }
    else if (version <= kVerNoPresentFlags && m_pRole)
    {
        Gdiplus::Matrix m;
        GetMatrixEx(m);
        // For versions above 0x01070510 up to 0x01070614 the role takes on the group's transform
        // once, at reading.
        m_pRole->AppendMatrix(&m, nullptr);
    }
    // Follows the members and the repeater, on which it depends.
    CreateUserLinkPoints();
    SetModifiedFlags(0);
}

// Adds the members of a stored symbol to the group, behind those it already has.
void esShapeGroup::LoadUserStymbol(zArchive& ar, esStyleSheet* sheet)
{
    RECT unused;
    // Not used, but it must be read to reach the count behind it.
    ar >> unused;
    const DWORD count = ar.ReadDWord();
    // Each member takes at least its type code: a count the bytes cannot hold is damaged.
    if (zBaseBuffer* store = ar.GetBufferObj())
    {
        const LONG left = store->GetLength() - ar.GetPosition();
        // With 10 bytes left, a count of up to 5 passes.
        if (left < 0 || count > (DWORD)left / sizeof(WORD)) zApiThrowMemoryException();
    }
    int mark = 0;
    for (DWORD i = 0; i < count; i++)
    {
        esShapeBase* member = ReadMember(ar, sheet, kMemberFlags);
        // Once a mark is found, the remaining members are just read. Only groups directly in the
        // symbol are looked at, not those nested deeper.
        if (mark || !member->Is(ES_TYPE_SHAPE_GROUP)) continue;
        auto* group = static_cast<esShapeGroup*>(member);
        const esSegGroupRect* rect = group->GetRectObject();
        const int kind = rect ? rect->GetKind() : 0;
        if ((group->m_dwFlags & ES_GROUP_KIND) == ES_GROUP_RING || kind == 1 || kind == 4 || kind == 8) mark = 1;
    }
    if (mark)
    {
        SetRectObject();
        GetRectObject()->SetFlagBits(1);
    }
    CheckDrawnCopies();
    GetSolidRect(1);
}

void esShapeGroup::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    // Copying from itself would delete the members before they could be copied.
    if (!src || src == this) return;
    esShapeLine::CopyFrom(src, exchanger);
    // From a shape of another kind only the common part is taken; the members stay as they are.
    if (!src->isKindOf(esShapeGroup::ID())) return;
    const esShapeGroup* other = static_cast<const esShapeGroup*>(src);
    RemoveAll();
    // Append adds flags from each new member. The flags copied from the source are kept here and
    // put back after the loop, so that the copy has the same ones.
    const DWORD flags = m_dwFlags;
    for (esShapeBase* s = other->m_pFirstMember; s; s = s->m_pNext)
    {
        esObject* made = CreateObject(s->type());
        if (!made || !made->isKindOf(esShapeBase::ID()))
        {
            delete made;
            zApiThrowMemoryException();
        }
        esShapeBase* member = static_cast<esShapeBase*>(made);
        Append(member);
        member->CopyFrom(s, exchanger);
    }
    m_dwFlags = flags;
    m_layer = other->m_layer;
    m_presentFlags = other->m_presentFlags;
    // The grid is part of what a repeat group shows: a copy without it would lose the layout.
    delete m_pRepeater;
    // Each group owns its repeater, so the copy gets one of its own.
    m_pRepeater = other->m_pRepeater ? new esShapeRepeater(*other->m_pRepeater) : nullptr;
    CreateUserLinkPoints();
    SetModifiedFlags(0);
}

int esShapeGroup::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esShapeBase::IsEqual(other, sheet) || !other->isKindOf(esShapeGroup::ID())) return 0;
    esShapeGroup* o = static_cast<esShapeGroup*>(other);
    if (m_dwFlags & ES_GROUP_REPEAT)
    {
        // After this line both groups have a repeater or neither does.
        if (!m_pRepeater != !o->m_pRepeater) return 0;
        if (m_pRepeater && !m_pRepeater->IsEqual(o->m_pRepeater)) return 0;
    }
    if (!m_layer.Equals(&o->m_layer)) return 0;
    esShapeBase* a = m_pFirstMember;
    esShapeBase* b = o->m_pFirstMember;
    for (; a && b; a = a->m_pNext, b = b->m_pNext)
        if (!a->IsEqual(b, sheet)) return 0;
    // Equal only if both chains ended together; the members are compared pair by pair in order.
    return !a && !b ? 1 : 0;
}

// Each case leaves in code and data what is needed to go the other way, so one record serves undo
// and redo by turns.
void* esShapeGroup::Undata(WORD& code, void* data, int& size)
{
    switch (code)
    {
    case ES_UNDO_GROUP_END:
        code = ES_UNDO_GROUP_BEGIN;
        return data;
    case ES_UNDO_GROUP_BEGIN:
        code = ES_UNDO_GROUP_END;
        // The frame is refitted at the begin record, which an undo playing backwards meets after
        // the members' own records. The exchanged codes make the other bracket the last one on the
        // way forward again.
        RecalcGroupRect();
        return data;
    case ES_UNDO_GROUP_COUNTS:
    {
        if (!data || size < (int)(2 * sizeof(WORD)) || !m_pRepeater) return data;
        WORD* counts = static_cast<WORD*>(data);
        // Exchanged rather than copied: the block then holds the counts that were in force until
        // now.
        std::swap(counts[0], m_pRepeater->m_wCols);
        std::swap(counts[1], m_pRepeater->m_wRows);
        SetModifiedFlags(0);
        return data;
    }
    case ES_UNDO_GROUP_LINKS:
        // Works as a switch: existing link points are dropped, missing ones are rebuilt from the
        // members.
        if (m_ppUserLinks)
            FreeUserLinks();
        else
            CreateUserLinkPoints();
        return data;
    case ES_UNDO_MATRIX:
        if (!data || size < (int)(6 * sizeof(float))) return data;
        SetModifiedFlags(0);
        return m_layer.Restore(data);
    case ES_UNDO_GROUP_PRESENT:
    {
        if (!data || size < (int)sizeof(WORD)) return data;
        std::swap(*static_cast<WORD*>(data), m_presentFlags);
        return data;
    }
    default:
        return esShapeBase::Undata(code, data, size);
    }
}

// ---------------------------------------------------------------- properties

void esShapeGroup::LoadProp(esPropManager* manager, DWORD request)
{
    if (!manager) return;
    esShapeBase::LoadProp(manager, request);
    // A group asked by an outer group answers with its shape part alone.
    if (request & kPropMembersOnly) return;
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
    {
        // Picks the request bits this member offers: flags with 0x80000 and a request of 0x09 give
        // 0x08. The result stays within 0xFF, so adding 0x200 cannot disturb it.
        const DWORD offered = (s->m_dwFlags >> 16) & 0xFF & request;
        if (offered)
            s->LoadProp(manager, offered + kPropMembersOnly);
        else if (s->m_pSeg && s->m_pSeg->Is(kCodeText))
            s->m_pSeg->LoadProp(manager, 0);
    }
    esPropGroup* group = manager->GetPropGroup(ES_PROP_GROUP_PRESENT, this);
    for (const PresentItem& p : kPresentItems) group->AddItem(p.item, (m_presentFlags & p.bit) ? 1 : 0);
    // The top four bits hold a number from 0 to 15: the word 0x3002 shows item 2052 as on and the
    // value 3.
    group->AddItem(kPresentValueItem, (int)((m_presentFlags >> 12) & 0xF));
}

// Items that are missing or unmodified leave their bits as they were. Switching off item 2052 in
// 0x3042 gives 0x3040, and the last step then clears 0x40 as well and leaves 0x3000.
WORD esShapeGroup::PresentFromItems(esPropManager* manager) const
{
    WORD word = m_presentFlags;
    esPropGroup* group = manager->FindGroup(ES_PROP_GROUP_PRESENT);
    if (!group) return word;
    for (const PresentItem& p : kPresentItems)
    {
        esPropItem* item = group->Find(p.item);
        if (item && item->IsModified()) word = item->GetIntValue() ? (WORD)(word | p.bit) : (WORD)(word & ~p.bit);
    }
    if (esPropItem* item = group->Find(kPresentValueItem); item && item->IsModified())
        word = (WORD)((word & 0x0FFF) | ((item->GetIntValue() & 0xF) << 12));
    // The switch of bit 6 only means something while bit 1 is on.
    if (!(word & 0x02)) word &= (WORD)~0x40;
    return word;
}

void esShapeGroup::SaveProp(esPropManager* manager, DWORD request)
{
    if (!manager) return;
    esShapeBase::SaveProp(manager, request);
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
    {
        const DWORD offered = (s->m_dwFlags >> 16) & 0xFF & request;
        if (offered)
            s->SaveProp(manager, offered + kPropMembersOnly);
        else if (s->m_pSeg && s->m_pSeg->Is(kCodeText))
            s->m_pSeg->SaveProp(manager, 0);
    }
    // Placed after the loop, so a nested group still passes the values on to its members; only the
    // presentation items are left to the outermost group.
    if (request & kPropMembersOnly) return;
    const WORD word = PresentFromItems(manager);
    if (word == m_presentFlags) return;
    // Records the old word before it is replaced; an unchanged word has returned above and leaves
    // no undo step.
    if (esUndo* undo = GetUndo()) undo->Rec_Data(this, ES_UNDO_GROUP_PRESENT, WordsBlock(&m_presentFlags, 1), sizeof(WORD));
    m_presentFlags = word;
}
