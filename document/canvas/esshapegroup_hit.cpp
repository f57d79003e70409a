// What a group offers the editing view: the points connectors attach to, the points a placed
// symbol starts and aligns by, its click, role and handle tests, its snapping and its drawing.
// Everything works in the group's coordinates, the group's transform pushed for the span.
#include <memory>

#include "base/znocopy.h"
#include "base/zsystem.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esrender.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseggrouprect.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"
#include "document/dimensions/esedgegraph.h"
#include "document/core/epgeometry.h"
#include "document/segments/eslinelist.h"
#include "graphics/render/eggraphics.h"

namespace
{
// Bits of a member's shape flags the group reads here.
// Point 0 of a controller (a literal 0 would also name the vertex-list overload).
const int kFirst = 0;
// A control member with this bit is one of the points a user sets while placing the symbol:
// GetCreateCtrlObj numbers such members and GetStartPoint may start from one.
const DWORD kCreationControl = 0x800;
// Keeps a control member out of the group's handles: HitTestAcmeProc, SnapPointProc and GetCtrInfo
// test this same bit, so a handle that isn't shown can't be grabbed either. A link point still
// snaps with it set.
const DWORD kNoGroupHandle = 0x400;
// Set on a member, while kGroupSnapsMembers is set on the group. A plain member snaps or gives its
// lines only when both agree, except in GetFillBorders, which reads the member's bit alone.
const DWORD kSnapsWithGroup = 0x800000;
const DWORD kGroupSnapsMembers = 0x80;

int IsCtlMember(const esShapeBase* s)
{
    return s->Is(ES_TYPE_SHAPE_CONTROL);
}

int IsSubGroup(const esShapeBase* s)
{
    return s->Is(ES_TYPE_SHAPE_GROUP) && s->isKindOf(esShapeGroup::ID());
}

// The controller of a control member when it is an esCtrlPoint, else null.
esCtrlPoint* CtlOf(const esShapeBase* s)
{
    esSeg* seg = s->GetSeg();
    return seg && seg->isKindOf(esCtrlPoint::ID()) ? static_cast<esCtrlPoint*>(seg) : nullptr;
}

// A nonzero result also promises that the member has a segment, so callers go straight to
// GetSeg()->GetAcmePoint(0) without a null check.
int IsMoveCtl(const esShapeBase* s)
{
    return IsCtlMember(s) && s->GetSeg() && s->GetSeg()->Is(ES_CTRL_GROUP_MOVE);
}

POINT MapPt(POINT p, const Gdiplus::Matrix& m)
{
    // The point passes through floats, which hold whole numbers exactly only up to 16777216;
    // larger coordinates can shift by a unit or more.
    Gdiplus::PointF f((float)p.x, (float)p.y);
    m.TransformPoints(&f, 1);
    return POINT{zFtoL(f.X), zFtoL(f.Y)};
}

// A matrix pushed on a stack for one scope.
class GroupPushed
{
public:
    // Multiply returns the level that the destructor hands back to Restore. Pushes must therefore
    // end in reverse order, which nested scopes give by themselves; the stack has to outlive this
    // object.
    GroupPushed(esMatrixStack* stack, const Gdiplus::Matrix* m) : m_stack(stack), m_level(stack->Multiply(m)) {}
    ~GroupPushed() { m_stack->Restore(m_level); }
    Z_NO_COPY(GroupPushed);

private:
    esMatrixStack* m_stack;
    int m_level;
};
} // namespace

// ---------------------------------------------------------------- link points

POINT* esShapeGroup::GetLinkPts(int& count)
{
    // The sign of the count tells the two cases apart: positive for the group's own link points,
    // -16 for the points spread along the outline. The array comes from new[] and passes to the
    // caller in both.
    if (m_userLinkCount)
    {
        count = m_userLinkCount;
        POINT* pts = new POINT[m_userLinkCount];
        for (int i = 0; i < m_userLinkCount; i++) pts[i] = GetLinkPoint(i);
        return pts;
    }
    count = -16;
    POINT* pts = new POINT[16];
    for (int i = 0; i < 16; i++) pts[i] = GetLinkPoint(i);
    return pts;
}

POINT esShapeGroup::GetLinkPoint(int index)
{
    // The points below are read from the controllers and the rectangle, so a pending layout change
    // has to be worked out first or connectors would attach to the old places.
    if (IsModified()) RecalcLayout();
    if (m_userLinkCount)
    {
        esSeg* link = GetUserLink(index);
        if (!link || !link->isKindOf(esCtrlPoint::ID())) return POINT{0, 0};
        Gdiplus::Matrix m;
        GetMatrixEx(m);
        return MapPt(static_cast<esCtrlPoint*>(link)->GetCtrlPoint(kFirst), m);
    }
    esSegGroupRect* rect = GetRectObject();
    // Without link points of its own the group has indexes 0 to 15. Anything else gives (0, 0),
    // which a caller can't tell from a real point at the origin.
    if (!rect || index < 0 || index >= 16) return POINT{0, 0};
    POINT corners[5];
    rect->GetRectPoints(corners);
    // The outline is where the rectangle's matrix put it: a moved group's points move with it.
    rect->TransformPoints(corners, 5);
    // Four points per side, starting at its first corner, so 0, 4, 8 and 12 are the corners. Index
    // 6 gives side 1, step 2: with that side running from (100, 0) to (100, 80) the point is (100,
    // 40). Side 3 ends at corners[4], which is why five corners are fetched.
    const int side = index / 4, step = index % 4;
    const POINT& a = corners[side];
    const POINT& b = corners[side + 1];
    const POINT p{zFtoL(a.x + (double)(b.x - a.x) * step / 4), zFtoL(a.y + (double)(b.y - a.y) * step / 4)};
    return MapPt(p, m_layer);
}

POINT* esShapeGroup::GetRectPoints() const
{
    // Gives the four outline corners, placed like those in GetLinkPoint but without refreshing the
    // layout first. The caller owns the array and must expect null when the group has no
    // rectangle.
    esSegGroupRect* rect = GetRectObject();
    if (!rect) return nullptr;
    POINT corners[5];
    rect->GetRectPoints(corners);
    rect->TransformPoints(corners, 5);
    POINT* pts = new POINT[4];
    for (int i = 0; i < 4; i++) pts[i] = MapPt(corners[i], m_layer);
    return pts;
}

POINT esShapeGroup::GetGroupHandel(int index)
{
    if (index == 1)
    {
        const zRect& r = GetSolidRect(1);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    if (index < 2) return POINT{0, 0};
    // Handle numbers from 2 up follow the position among all members, not just the controllers, so
    // the third member is handle 4. HitTestAcmeProc counts the same way in mode 16; the two must
    // stay in step.
    int at = 2;
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext, at++)
        if (at == index)
        {
            esCtrlPoint* c = CtlOf(s);
            return c ? c->GetCtrlPoint(kFirst) : POINT{0, 0};
        }
    return POINT{0, 0};
}

int esShapeGroup::GetSnapPoints(POINT* pts, zRect& rc)
{
    return GetCommonSidePoints(pts, rc);
}

// ---------------------------------------------------------------- placing a symbol

namespace
{
// start: GetStartPoint, else GetAlignPoint.
int StartOrAlign(esShapeGroup* g, POINT& pt, Gdiplus::Matrix* given, int start)
{
    Gdiplus::Matrix m;
    g->GetMatrixEx(m);
    // Appending makes the group's own matrix act first and the given one after it, which carries a
    // point from this group out through the group around it.
    if (given) m.Multiply(given, Gdiplus::MatrixOrderAppend);
    int members = 0;
    esShapeGroup* lastGroup = nullptr;
    // A group with group info skips the member scan altogether and goes on to the rectangle, or to
    // 0 when a matrix was given.
    if (!g->GetGroupInfo())
        for (esShapeBase* s = g->GetFirstMember(); s; s = s->GetNext())
        {
            // The first match in member order decides. For a start point, a creation controller
            // ahead of the move controller wins; for an align point creation controllers are
            // passed over as plain controls.
            if (IsMoveCtl(s))
            {
                pt = MapPt(s->GetSeg()->GetAcmePoint(0), m);
                return 1;
            }
            if (start && IsCtlMember(s) && (s->m_dwFlags & kCreationControl))
                if (esCtrlPoint* c = CtlOf(s))
                {
                    pt = MapPt(c->GetCtrlPoint(c->GetPointIndex(0)), m);
                    return 1;
                }
            if (IsCtlMember(s)) continue;
            members++;
            if (IsSubGroup(s)) lastGroup = static_cast<esShapeGroup*>(s);
        }
    // A call with a matrix reports failure here and leaves pt alone, so the enclosing group falls
    // back to its own rectangle instead of a nested one. This also limits the descent below to one
    // level.
    if (given) return 0;
    // A group that merely wraps one symbol takes that symbol's point. Controls don't count as
    // members here, so a wrapper with its own controllers still qualifies.
    if (members == 1 && lastGroup && (lastGroup->m_dwFlags & ES_GROUP_SYMBOL) &&
        (start ? lastGroup->GetStartPoint(pt, &m) : lastGroup->GetAlignPoint(pt, &m)))
        return 1;
    // Last resort: for a solid rectangle from (100, 200) to (300, 400), the start is (100, 200)
    // and the align point (200, 300). The result isn't mapped through m.
    const zRect& r = g->GetSolidRect(1);
    pt = start ? POINT{r.left, r.top} : POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return 1;
}
} // namespace

int esShapeGroup::GetStartPoint(POINT& pt, Gdiplus::Matrix* m)
{
    return StartOrAlign(this, pt, m, 1);
}

int esShapeGroup::GetAlignPoint(POINT& pt, Gdiplus::Matrix* m)
{
    return StartOrAlign(this, pt, m, 0);
}

int esShapeGroup::FindGroupMoveOffset(int& x, int& y)
{
    if (m_pRepeater) return 0;
    const esShapeBase* found = nullptr;
    // The offset counts only when exactly one move controller exists. A second one makes the
    // choice ambiguous and returns 0, with x and y untouched; on success they are in the group's
    // coordinates, without its matrix.
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        if (IsMoveCtl(s))
        {
            if (found) return 0;
            found = s;
        }
    if (!found) return 0;
    const POINT p = found->GetSeg()->GetAcmePoint(0);
    x = p.x;
    y = p.y;
    return 1;
}

esSeg* esShapeGroup::GetCreateCtrlObj(int n, int deep)
{
    int found = 0, members = 0;
    esShapeGroup* lastGroup = nullptr;
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
    {
        if (IsCtlMember(s))
        {
            if (!(s->m_dwFlags & kCreationControl)) continue;
            // n counts from zero over the creation controllers alone. The segment is returned as
            // it is, so it can be null even for a number that matched.
            if (found++ == n) return s->GetSeg();
            continue;
        }
        // Inside a parent the members aren't counted, so members stays 0 and the descent below is
        // open only to a group without a parent.
        if (GetParent()) continue;
        members++;
        if (IsSubGroup(s)) lastGroup = static_cast<esShapeGroup*>(s);
    }
    // The numbering runs on into the single wrapped symbol: with two controllers here, n = 3 asks
    // the inner group for its number 1. Passing deep as 0 stops it there.
    if (deep && members == 1 && lastGroup && (lastGroup->m_dwFlags & ES_GROUP_KIND) == ES_GROUP_SYMBOL)
        return lastGroup->GetCreateCtrlObj(n - found, 0);
    return nullptr;
}

// ---------------------------------------------------------------- hit tests

int esShapeGroup::HitTestObjClick(esHitTest* test, int)
{
    esSegGroupRect* rect = GetRectObject();
    if (!test || !rect) return 0;
    Gdiplus::Matrix m;
    GetMatrixEx(m);
    GroupPushed pushed(test, &m);
    const zRect box = rect->GetRect();
    const POINT p = test->get_point();
    if (!box.IsPtInRect(p.x, p.y)) return 0;
    // Declared outside the block so that the cell's offset stays pushed during the member loop.
    // Being declared after pushed, it is also destroyed before it, which keeps the stack's order.
    std::unique_ptr<GroupPushed> cell;
    Gdiplus::Matrix offset;
    if (m_pRepeater)
    {
        const esShapeRepeater& r = *m_pRepeater;
        const DWORD kind = m_dwFlags & ES_GROUP_REPEAT;
        // A ring has members only along its border, so a point more than one cell in from every
        // edge is a miss.
        if (kind == ES_GROUP_RING)
        {
            zRect hollow = box;
            hollow.DeflateRect(r.m_nCellWidth, r.m_nCellHeight);
            if (hollow.IsPtInRect(p.x, p.y)) return 0;
        }
        const long long pitchX = (long long)r.m_nCellWidth + r.m_sGapX;
        const long long pitchY = (long long)r.m_nCellHeight + r.m_sGapY;
        // Half the gap is added so that the space between two cells is shared by both. With left
        // 0, cells 100 wide and a gap of 20, the pitch is 120: x = 108 gives 118 and column 0, x =
        // 112 gives 122 and column 1.
        const long long dx = (long long)p.x + r.m_sGapX / 2 - r.m_nLeft;
        const long long dy = (long long)p.y + r.m_sGapY / 2 - r.m_nTop;
        // Negative distances must go before the division, which truncates toward zero and would
        // put them in cell 0. A pitch of zero would divide by zero.
        if (pitchX <= 0 || pitchY <= 0 || dx < 0 || dy < 0) return 0;
        const long long col = dx / pitchX, row = dy / pitchY;
        const int cols = r.m_wCols ? r.m_wCols : 1, rows = r.m_wRows ? r.m_wRows : 1;
        if (col >= cols || row >= rows) return 0;
        // The hollow test doesn't settle each inner cell once gaps are added, so the cell numbers
        // are checked too. In a ring of 4 columns and 3 rows, columns 1 and 2 of row 1 are empty.
        if (kind == ES_GROUP_RING && col > 0 && col < cols - 1 && row > 0 && row < rows - 1) return 0;
        // The members are tested as if drawn in that cell.
        offset.Translate((float)(col * pitchX), (float)(row * pitchY));
        cell = std::make_unique<GroupPushed>(test, &offset);
    }
    int any = 0;
    // Members are asked from last to first. A hit doesn't by itself end the search: the loop goes
    // on to earlier members unless the selection type below is a final one.
    for (esShapeBase* s = m_pLastMember; s; s = s->m_pPrev)
    {
        if (IsCtlMember(s)) continue;
        const zRect& solid = s->GetSolidRect(1);
        if (!test->CheckRectL(&solid) || !s->HitTestObjClick(test, 1)) continue;
        any = 1;
        const int choice = test->GetSelType();
        // A type 7 hit is recorded again with this group as its object, keeping the value, so the
        // selection names the group and not the member.
        if (choice == 7)
            test->SetSelInfo(choice, this, test->GetSelValue());
        else if (choice == 10 || (choice >= 20 && choice <= 27))
            return 1;
    }
    return any;
}

int esShapeGroup::HitTestForRole(esHitTest* test)
{
    if (!test) return 0;
    if (m_pRepeater) return esShapeBase::HitTestForRole(test);
    Gdiplus::Matrix m;
    GetMatrixEx(m);
    GroupPushed pushed(test, &m);
    // A member that has a role of its own is passed over; only members without one are searched
    // for something inside them.
    for (esShapeBase* s = m_pLastMember; s; s = s->m_pPrev)
        if (!s->GetRole() && s->HitTestForRole(test)) return 1;
    return 0;
}

int esShapeGroup::HitTestAcme(esHitTest* test, DWORD flags)
{
    if (!test) return 0;
    // The bounding box is compared before the group's matrix is pushed, since it is kept in the
    // coordinates outside the group. SnapPoint does the same.
    const zRect& bounding = GetBounding(1);
    if (!test->CheckRectP(&bounding)) return 0;
    if (!m_pRepeater)
    {
        Gdiplus::Matrix m;
        GetMatrixEx(m);
        GroupPushed pushed(test, &m);
        if (HitTestAcmeProc(test, flags)) return 1;
    }
    esSegGroupRect* rect = GetRectObject();
    // HitTestAcmeProc passes 0x200 when it asks a nested symbol, which then offers its controllers
    // but not its frame. The member matrix is already popped here, so the rectangle is tested
    // under m_layer alone.
    if ((flags & 0x200) || !rect) return 0;
    GroupPushed layer(test, &m_layer);
    const zRect& own = rect->GetBounding(1);
    return test->CheckRectP(&own) && rect->HitTestAcme(test) ? 1 : 0;
}

int esShapeGroup::HitTestAcmeProc(esHitTest* test, DWORD flags)
{
    // In this mode the selection holds the group and a handle number that GetGroupHandel
    // understands; the other branches store the controller's segment and a point index instead.
    if (test->CheckMode(16))
    {
        if (flags & 0x200) return 0;
        int counter = 2;
        for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext, counter++)
            if (IsMoveCtl(s) && test->HitTestPoint(s->GetSeg()->GetAcmePoint(0)))
            {
                test->SetSelInfo(16, this, counter);
                return 1;
            }
        return 0;
    }
    if (m_dwFlags & ES_GROUP_SYMBOL)
    {
        for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        {
            if (IsCtlMember(s) && !(s->m_dwFlags & kNoGroupHandle))
            {
                esSeg* seg = s->GetSeg();
                if (!seg) continue;
                if (seg->Is(ES_CTRL_GROUP_MOVE))
                {
                    if (!(flags & 0x200) && test->HitTestPoint(seg->GetAcmePoint(0)))
                    {
                        test->SetSelInfo(16, seg, 0);
                        return 1;
                    }
                }
                else if (!seg->Is(ES_CTRL_LINK_POINT))
                    if (esCtrlPoint* c = CtlOf(s))
                        for (int i = 0; i < c->GetCtlCount(); i++)
                            if (test->HitTestPoint(c->GetCtrlPoint(i)))
                            {
                                test->SetSelInfo(16, seg, i);
                                return 1;
                            }
                continue;
            }
            // Handles deeper inside, those of paths and nested symbols, are offered only if the
            // caller sets 0x400000. A path also needs that bit on the group itself.
            if (!(flags & 0x400000)) continue;
            if (s->IsPath() && (m_dwFlags & 0x400000) && s->isKindOf(esShapePath::ID()))
            {
                if (static_cast<esShapePath*>(s)->HitTestLiquidAcme(test)) return 1;
            }
            else if (IsSubGroup(s) && (s->m_dwFlags & ES_GROUP_SYMBOL) &&
                     s->HitTestAcme(test, (flags & 0x400000) | 0x200))
                return 1;
        }
        return 0;
    }
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        if (IsMoveCtl(s) && test->HitTestPoint(s->GetSeg()->GetAcmePoint(0)))
        {
            test->SetSelInfo(16, s->GetSeg(), 0);
            return 1;
        }
    return 0;
}

// ---------------------------------------------------------------- snapping

int esShapeGroup::SnapPoint(esSnapManager* manager, int all)
{
    if (!manager || !manager->CheckRect(GetBounding(1))) return 0;
    Gdiplus::Matrix m;
    GetMatrixEx(m);
    GroupPushed pushed(manager, &m);
    return SnapPointProc(manager, all);
}

int esShapeGroup::SnapPointProc(esSnapManager* manager, int all)
{
    // A group without the bit turns member snapping off for the groups nested in it as well,
    // because the cleared value is what they receive.
    if (!(m_dwFlags & kGroupSnapsMembers)) all = 0;
    esObject* owner = GetParent();
    const int nested = owner && owner->Is(ES_TYPE_SHAPE_GROUP);
    for (esShapeBase* s = m_pLastMember; s; s = s->m_pPrev)
    {
        if (IsCtlMember(s))
        {
            esSeg* seg = s->GetSeg();
            // Link points snap at any depth, so connectors reach into nested groups. Other
            // controllers snap only in the outermost group, where their handles can be used.
            if (seg && (seg->Is(ES_CTRL_LINK_POINT) || (!nested && !(s->m_dwFlags & kNoGroupHandle))) &&
                seg->SnapPoint(manager))
                return 1;
        }
        else if (IsSubGroup(s))
        {
            if (s->SnapPoint(manager, all)) return 1;
        }
        else if (all && (s->m_dwFlags & kSnapsWithGroup) && s->SnapPoint(manager, 1))
            return 1;
    }
    esSegGroupRect* rect = GetRectObject();
    if (!owner || nested || !rect) return 0;
    // The caller has the group's matrix pushed, while the rectangle has to snap outside it.
    // Pushing the inverse cancels the matrix for this one call; a matrix that can't be inverted,
    // such as a scale of zero, gives no snap.
    Gdiplus::Matrix inverse;
    GetMatrixEx(inverse);
    if (!inverse.IsInvertible() || inverse.Invert() != Gdiplus::Ok) return 0;
    GroupPushed back(manager, &inverse);
    return rect->SnapPoint(manager);
}

// ---------------------------------------------------------------- drawing

void esShapeGroup::Draw(esRender* render)
{
    if (!render) return;
    RECT solid = GetSolidRect(1);
    if (!render->IsVisible(&solid)) return;
    // The old flags are put back whole after Render, so a renderer that already had 0x80000 set
    // keeps it.
    const DWORD flags = render->GetModeFlags();
    render->SetModeFlags(flags | 0x80000);
    Render(render);
    render->SetModeFlags(flags);
}

// ---------------------------------------------------------------- handles and outlines

void esShapeGroup::GetCtrInfo(esVertexList* list, DWORD flags, void*, int)
{
    if (!list) return;
    // Must be read before the mode gains 0x80000 below. Nested groups then find the bit set, leave
    // out their move controller and skip the frame at the end, so only the outermost group shows
    // those.
    const int own = !list->HasFlag(0x80000);
    {
        Gdiplus::Matrix m;
        GetMatrixEx(m);
        GroupPushed pushed(list, &m);
        if (list->HasFlag(0x10))
        {
            for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
                if (IsMoveCtl(s)) s->GetSeg()->GetCtlPts(list, -1);
        }
        else
        {
            const DWORD mode = list->GetMode();
            list->SetMode(mode | 0x80000);
            for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
            {
                if (!(m_dwFlags & ES_GROUP_SYMBOL))
                {
                    if (IsMoveCtl(s)) s->GetCtrInfo(list, flags, nullptr, -1);
                    continue;
                }
                if (IsCtlMember(s))
                {
                    if (s->m_dwFlags & kNoGroupHandle) continue;
                    esSeg* seg = s->GetSeg();
                    if (!seg || seg->Is(ES_CTRL_LINK_POINT) || (seg->Is(ES_CTRL_GROUP_MOVE) && !own)) continue;
                    s->GetCtrInfo(list, flags, nullptr, -1);
                }
                else if (s->IsPath() && s->isKindOf(esShapePath::ID()))
                {
                    if (flags & m_dwFlags & 0x400000) static_cast<esShapePath*>(s)->GetLiquidCtlPointInfo(list);
                }
                else if (IsSubGroup(s) && (s->m_dwFlags & ES_GROUP_SYMBOL))
                    s->GetCtrInfo(list, flags & 0x400000, nullptr, -1);
            }
            list->SetMode(mode);
        }
    }
    if (own) esShapeBase::GetCtrInfo(list, flags, nullptr, -1);
}

void esShapeGroup::GetLineList(esLineList* list, DWORD kind) const
{
    if (!list) return;
    // The tail is remembered to tell at the end whether a member added anything. If none did, or
    // the kind isn't handled here, the base class supplies the lines.
    const esSegObj* before = list->GetTail();
    if (kind == 1 || (kind == 4 && !m_pRepeater))
    {
        Gdiplus::Matrix m;
        GetMatrixEx(m);
        // The cells a repeat group draws its members in: every column and row, less the inner
        // cells of a border repeat; one cell otherwise.
        const esShapeRepeater* r = m_pRepeater;
        const int cols = r && r->m_wCols ? r->m_wCols : 1, rows = r && r->m_wRows ? r->m_wRows : 1;
        const int ring = r && (m_dwFlags & ES_GROUP_REPEAT) == ES_GROUP_RING;
        // For a rectangle the corner cells are enough: each cell is the first moved by a step
        // linear in its column and row, so the extremes lie at the grid's corners (a ring keeps
        // its corners).
        const int corners = list->IsBoundsOnly();
        // For bounds the step jumps from the first cell to the last: 5 columns give a step of 4
        // and visit 0 and 4. A single column keeps step 1, because a step of 0 would never end the
        // loop.
        const int colStep = corners && cols > 1 ? cols - 1 : 1, rowStep = corners && rows > 1 ? rows - 1 : 1;
        for (int row = 0; row < rows; row += rowStep)
            for (int col = 0; col < cols; col += colStep)
            {
                if (ring && col > 0 && col < cols - 1 && row > 0 && row < rows - 1) continue;
                Gdiplus::Matrix cell;
                if (r)
                    cell.Translate((float)((long long)col * ((long long)r->m_nCellWidth + r->m_sGapX)),
                                   (float)((long long)row * ((long long)r->m_nCellHeight + r->m_sGapY)));
                // The cell's shift acts first and the group's matrix after it, so in a rotated
                // group the cells step along the rotated axes.
                cell.Multiply(&m, Gdiplus::MatrixOrderAppend);
                GroupPushed pushed(list, &cell);
                for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
                    if (kind == 4 || !IsCtlMember(s)) s->GetLineList(list, kind);
            }
    }
    if (list->GetTail() == before) esShapeBase::GetLineList(list, kind);
}

void esShapeGroup::LoadLbcLines(wqLbcList* list, const Gdiplus::Matrix* m)
{
    if (!list || !(m_dwFlags & kGroupSnapsMembers) || m_pRepeater) return;
    Gdiplus::Matrix total;
    GetMatrixEx(total);
    if (m) total.Multiply(m, Gdiplus::MatrixOrderPrepend);
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        if (s->m_dwFlags & kSnapsWithGroup) s->LoadLbcLines(list, &total);
}

UINT esShapeGroup::LoadEdge(etGroup* target, Gdiplus::Matrix* m) const
{
    if (m_pRepeater || !target) return 3;
    auto* own = new etGroup;
    // The new group joins the target before it is filled. When a member fails it stays there
    // partly filled, so a caller that gets 3 has to discard the target's contents.
    target->Append(own);
    Gdiplus::Matrix total;
    GetMatrixEx(total);
    if (m) total.Multiply(m, Gdiplus::MatrixOrderAppend);
    // One failing member fails the whole group, and so a repeat group at any depth makes every
    // group around it return 3.
    for (esShapeBase* s = m_pFirstMember; s; s = s->m_pNext)
        if (s->LoadEdge(own, &total)) return 3;
    return 0;
}

int esShapeGroup::GetFillBorders(wqLbcList* list, tag_POINTD pt)
{
    if (m_pRepeater || !list) return 0;
    // Borders are gathered from the last member back until a filled path contains the point; that
    // returns 1 and keeps earlier members out. The lines gathered so far stay in the list, and 0
    // means no such path was met.
    for (esShapeBase* s = m_pLastMember; s; s = s->m_pPrev)
    {
        if (!(s->m_dwFlags & kSnapsWithGroup)) continue;
        if (IsSubGroup(s))
        {
            if (static_cast<esShapeGroup*>(s)->GetFillBorders(list, pt)) return 1;
            continue;
        }
        // Lines, caps, paths and connectors: the shape kinds with an odd type code.
        if (!(s->type() & 1) || !s->isKindOf(esShapeLine::ID())) continue;
        // The pen matters only for the border lines: a filled path with an invisible outline adds
        // none but can still end the search.
        if (static_cast<esShapeLine*>(s)->GetPenInfo()->IsVisible()) s->LoadLbcLines(list, nullptr);
        if (s->IsPath() && s->isKindOf(esShapePath::ID()) && static_cast<esShapePath*>(s)->GetBrush() &&
            s->IsRgnClicked(pt))
            return 1;
    }
    return 0;
}
