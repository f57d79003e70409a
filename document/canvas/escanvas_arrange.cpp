// Arranging the selection of a canvas without changing its shapes' geometry: stacking order,
// grouping and ungrouping, alignment, distribution, equal sizes and grid alignment.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/escanvas_shared.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/eshelper.h"
#include "document/core/esmatrix.h"
#include "document/core/esundo.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/tables/esintext.h"

namespace
{
// Changes how a canvas's selected shapes, those with a non-zero m_nObjKey, lie: stacking relinks
// the child list, grouping moves shapes to another parent, and alignment, sizing and grid moves
// append a matrix to each shape. Alignment measures with MeasureFlat, which undoes the view mode,
// and works out the shift in that flat plane; MoveShape then carries the shift back into the view.
// Connectors are left out of these moves, and UpdateLinkPotions is called once the other shapes
// have their new places.
const WORD kMsgNothingToGroup = 2589;
const WORD kMsgGroupOne = 2590;
const WORD kMsgNoRole = 3300;

// op taken in the plane of the view mode about (0, 0): inverse view, op, view.
// The shape's solid rectangle, in a view mode as it lies unprojected (about centre); the shape is
// left as it was.
zRect MeasureFlat(esShapeBase* s, DWORD viewMode, zPoint centre)
{
    if (!viewMode) return s->GetSolidRect(1);
    esMatrix inverse;
    inverse.SetViewMode(viewMode, centre);
    if (inverse.IsInvertible()) inverse.Invert();
    // The transformation is a trial between MatrixProc(1) and MatrixProc(4). No undo is passed, so
    // measuring hands nothing to the history.
    s->MatrixProc(1);
    s->AppendMatrix(&inverse, nullptr);
    const zRect r = s->GetSolidRect(1);
    s->MatrixProc(4);
    // The result is dropped on purpose: r was copied while the trial matrix was in force and is
    // what the caller gets.
    s->GetSolidRect(1);
    return r;
}

void MoveShape(esShapeBase* s, int dx, int dy, DWORD viewMode)
{
    // A zero move stops here, so a shape already in place gets no matrix and nothing is handed to
    // the undo. dx and dy are distances in the flat plane; esInViewPlane turns them into the
    // matching move for the view mode.
    if (!dx && !dy) return;
    Gdiplus::Matrix m;
    m.Translate((Gdiplus::REAL)dx, (Gdiplus::REAL)dy);
    esInViewPlane(m, viewMode, POINT{0, 0});
    s->AppendMatrix(&m, esObject::GetUndo());
}

int IsConnector(const esShapeBase* s)
{
    return s->Is(ES_TYPE_SHAPE_LINK);
}
} // namespace

// ---------------------------------------------------------------- stacking

int esCanvas::MoveToTop(int mode)
{
    return PassUnselected(mode, 1);
}

int esCanvas::MoveToUnder(int mode)
{
    return PassUnselected(mode, 0);
}

int esCanvas::PassUnselected(int mode, int up)
{
    // The selected shapes stay linked and the unselected ones are moved past them, which keeps the
    // selection's own order. With children A, B, C, A selected, up set and mode 2, A becomes the
    // pivot, B goes below it (B, A, C), then C (B, C, A). Mode 1 drops the pivot after one move
    // and ends at B, A, C. Mode 0 drops it after passing a shape that meets the selection's
    // rectangle.
    esSelState* state = State();
    if (!state) return 0;
    esUndo* undo = esObject::GetUndo();
    // Moving unselected shapes leaves the selection's rectangle as it is.
    const zRect sel = mode == 0 ? state->GetSelRect(0) : zRect(0, 0, 0, 0);
    esShapeBase* pivot = nullptr;
    int moved = 0;
    for (esShapeBase* s = up ? GetFirstChild() : GetLastChild(); s;)
    {
        // Fetched before s is relinked, because afterwards its neighbours are those of its new
        // place and the walk would go wrong.
        esShapeBase* after = up ? s->GetNext() : s->GetPrev();
        if (s->m_nObjKey)
        {
            if (!pivot || (up && mode <= 1)) pivot = s;
        }
        else if (pivot)
        {
            // Recorded before Unlink, while s still has the old place that undo must return it to.
            if (undo) undo->Rec_Add(new esUnMove(s));
            Unlink(s);
            Insert(s, pivot, up ? 0 : 1);
            moved = 1;
            if (mode == 1)
                pivot = nullptr;
            else if (mode == 0)
            {
                const zRect r = s->GetSolidRect(1);
                if (zRect::IsIntersectRect(&r, &sel)) pivot = nullptr;
            }
        }
        s = after;
    }
    // A pass that moved nothing leaves the canvas unmodified and returns 0.
    if (moved)
    {
        InvalidateState();
        SetModifiedFlags(0);
    }
    return moved;
}

// ---------------------------------------------------------------- grouping

esShapeGroup* esCanvas::CreateGroupObj(DWORD kind, short a, short b, DWORD viewMode)
{
    std::vector<esShapeBase*> members;
    int plain = 0, withRole = 0;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        if (!s->m_nObjKey) continue;
        members.push_back(s);
        // Controls join the group but do not count as plain, so a selection made up of controls
        // alone ends in the message below.
        if (s->Is(ES_TYPE_SHAPE_CONTROL)) continue;
        plain++;
        if (s->GetRole() && !s->GetRole()->IsEmpty()) withRole++;
    }
    if (!plain)
    {
        esMsgBox(kMsgNothingToGroup, MB_OKCANCEL | MB_ICONQUESTION);
        return nullptr;
    }
    // With bit 0x100 in kind, at least one plain member must have a role that is not empty.
    if ((kind & 0x100) && !withRole)
    {
        esMsgBox(kMsgNoRole, MB_ICONINFORMATION);
        return nullptr;
    }
    // A single member needs the user's consent, unless kind has one of the bits 0x7000. The box is
    // the last condition, so it appears just when the first two hold.
    if (members.size() == 1 && !(kind & 0x7000) && esMsgBox(kMsgGroupOne, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return nullptr;

    CheckRemoveControlAndLinkInfo(2);
    OnEdit(1, 0);
    // The members' places before they leave, each the shape it lay before, for the way back.
    std::vector<int32_t> places;
    // Collected in a loop of its own, before the first Unlink. With children 5, 6, 7 and members 5
    // and 6 the places are 6 and 7; once a member has left, its neighbour can no longer be read.
    for (esShapeBase* s : members) places.push_back(s->GetNextObjID());

    auto* group = new esShapeGroup;
    group->SetRectObject();
    // The group takes the place of the lowest member, which must still be linked here to mark that
    // place.
    Insert(group, members.front(), 0);
    // Members are appended in child order, so their stacking inside the group matches what it was
    // on the canvas.
    for (esShapeBase* s : members)
    {
        if (s == m_pActiveShape) SetActive(nullptr);
        if (s->Is(ES_TYPE_SHAPE_CONTROL)) s->OnItemModified();
        Unlink(s);
        group->Append(s);
    }
    group->InitGroupInfo(kind, a, b);
    group->CreateUserLinkPoints();
    group->Regroup(0, viewMode);
    group->CheckRectModify();
    InvalidateState();
    SetModifiedFlags(0);
    if (esUndo* undo = esObject::GetUndo())
    {
        // The record holds the group's ID followed by one place per member: three members give
        // four int32 values, 16 bytes. The block is handed to Rec_Data and not freed here.
        const size_t n = places.size() + 1;
        auto* ids = static_cast<int32_t*>(malloc(n * sizeof(int32_t)));
        ids[0] = group->GetID(0);
        for (size_t i = 0; i < places.size(); i++) ids[i + 1] = places[i];
        undo->Rec_Data(this, ES_UNDO_CANVAS_GROUP, ids, (int)(n * sizeof(int32_t)));
    }
    OnEdit(0, 0);
    return group;
}

void esCanvas::UnGroupObj()
{
    if (!GetFirstChild() || !m_pActiveShape) return;
    OnEdit(1, 0);
    CheckRemoveControlAndLinkInfo(3);
    SetActive(nullptr);
    // Groups are gathered first, because ungrouping and unlinking change the child list that this
    // loop walks.
    std::vector<esShapeGroup*> groups;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->m_nObjKey && s->Is(ES_TYPE_SHAPE_GROUP)) groups.push_back(static_cast<esShapeGroup*>(s));
    for (esShapeGroup* g : groups)
    {
        // A negative result means the group was not dissolved; it stays on the canvas and must not
        // be deleted.
        if (g->UnGroup(this) < 0) continue;
        // The parent is checked because the group may no longer belong to this canvas after
        // UnGroup; it is unlinked just while it still does.
        if (g->GetParent() == this) Unlink(g);
        delete g;
    }
    InvalidateState();
    OnEdit(0, 0);
    SetModifiedFlags(0);
}

void esCanvas::ReGroup(DWORD viewMode)
{
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->m_nObjKey && s->Is(ES_TYPE_SHAPE_GROUP)) static_cast<esShapeGroup*>(s)->Regroup(1, viewMode);
    InvalidateState();
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- alignment

int esCanvas::Alignment(UINT mode, DWORD viewMode, int query)
{
    // Modes 0 to 5 align edges or centres, 6 and 7 distribute, 8 to 10 equalise sizes. The result
    // is 1 if the mode can be applied; with query set the function stops there and changes
    // nothing.
    if (!m_pActiveShape || mode > 10) return 0;
    std::vector<esShapeBase*> shapes;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->m_nObjKey && !IsConnector(s)) shapes.push_back(s);
    // The active shape is the reference that others follow. If it is a connector, the lowest
    // selected shape that is not one stands in for it.
    esShapeBase* ref = IsConnector(m_pActiveShape) ? (shapes.empty() ? nullptr : shapes.front()) : m_pActiveShape;
    // Distribution evens out the gaps between neighbours, which takes at least three shapes. This
    // also keeps the divisor sorted.size() - 1 above zero.
    const size_t need = (mode == 6 || mode == 7) ? 3 : 2;
    if (!ref || shapes.size() < need) return 0;
    if (query) return 1;

    OnEdit(1, 0);
    const zRect r = MeasureFlat(ref, viewMode, zPoint(0, 0));
    if (mode <= 5)
    {
        for (esShapeBase* s : shapes)
        {
            if (s == ref) continue;
            const zRect q = MeasureFlat(s, viewMode, zPoint(0, 0));
            int dx = 0, dy = 0;
            // The shift is the reference's edge minus the shape's own: left edges at 100 and 340
            // give dx = -240. For centres each middle is halved as an integer first.
            switch (mode)
            {
            case 0: dx = r.left - q.left; break;
            case 1: dy = r.top - q.top; break;
            case 2: dy = r.bottom - q.bottom; break;
            case 3: dx = r.right - q.right; break;
            case 4: dy = (r.top + r.bottom) / 2 - (q.top + q.bottom) / 2; break;
            default: dx = (r.left + r.right) / 2 - (q.left + q.right) / 2; break;
            }
            MoveShape(s, dx, dy, viewMode);
        }
    }
    else if (mode <= 7)
    {
        const int horizontal = mode == 6;
        struct Item
        {
            esShapeBase* s;
            zRect r;
        };
        std::vector<Item> sorted;
        for (esShapeBase* s : shapes)
        {
            Item item{s, MeasureFlat(s, viewMode, zPoint(0, 0))};
            const LONG edge = horizontal ? item.r.left : item.r.top;
            // The strict comparison puts a shape behind those with an equal edge, so ties keep
            // their stacking order.
            auto at = std::find_if(sorted.begin(), sorted.end(), [&](const Item& o) {
                return (horizontal ? o.r.left : o.r.top) > edge;
            });
            sorted.insert(at, item);
        }
        zRect u = sorted.front().r;
        long long total = 0;
        for (const Item& it : sorted)
        {
            u.Union(it.r);
            total += horizontal ? it.r.Width() : it.r.Height();
        }
        const long long span = horizontal ? u.Width() : u.Height();
        // Shapes at 0..100, 120..170 and 300..400 span 400 and fill 250, so the gap is 150 / 2 =
        // 75. The second moves by 100 + 75 - 120 = 55 to 175..225, and the third by 225 + 75 - 300
        // = 0. Overlapping shapes can make the gap negative; the division drops any remainder.
        const int gap = (int)((span - total) / (long long)(sorted.size() - 1));
        LONG cursor = horizontal ? sorted.front().r.right : sorted.front().r.bottom;
        for (size_t i = 1; i < sorted.size(); i++)
        {
            const zRect& q = sorted[i].r;
            const int d = (int)(cursor + gap - (horizontal ? q.left : q.top));
            MoveShape(sorted[i].s, horizontal ? d : 0, horizontal ? 0 : d, viewMode);
            cursor = (horizontal ? q.right : q.bottom) + d;
        }
    }
    else
    {
        // Turns the mode into two bits, 1 for width and 2 for height: mode 8 gives 1, mode 9 gives
        // 2, mode 10 gives both.
        const UINT which = mode - 7;
        const int W = r.Width(), H = r.Height();
        for (esShapeBase* s : shapes)
        {
            if (s == ref) continue;
            const zRect q = MeasureFlat(s, viewMode, zPoint(0, 0));
            const int w = q.Width(), h = q.Height();
            // A side of zero size keeps the factor 1, which avoids a division by zero; a line, for
            // example, cannot be stretched across its own direction.
            const double sx = ((which & 1) && w != W && w > 0) ? (double)W / w : 1.0;
            const double sy = ((which & 2) && h != H && h > 0) ? (double)H / h : 1.0;
            if (sx == 1.0 && sy == 1.0) continue;
            Gdiplus::Matrix m;
            // Moving the corner to the origin before scaling and back afterwards keeps left and
            // top fixed. A shape at 50..150 scaled by 2 goes to 0..100, 0..200 and then 50..250.
            m.Translate((Gdiplus::REAL)-q.left, (Gdiplus::REAL)-q.top, Gdiplus::MatrixOrderAppend);
            m.Scale((Gdiplus::REAL)sx, (Gdiplus::REAL)sy, Gdiplus::MatrixOrderAppend);
            m.Translate((Gdiplus::REAL)q.left, (Gdiplus::REAL)q.top, Gdiplus::MatrixOrderAppend);
            esInViewPlane(m, viewMode, POINT{0, 0});
            s->AppendMatrix(&m, esObject::GetUndo());
        }
    }
    UpdateLinkPotions(1);
    InvalidateState();
    SetModifiedFlags(0);
    OnEdit(0, 0);
    return 1;
}

int esCanvas::Alignment_ForGrid(UINT edge, DWORD viewMode, zPoint origin, int step)
{
    if (!m_pActiveShape) return 0;
    std::vector<esShapeBase*> shapes;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->m_nObjKey && !IsConnector(s)) shapes.push_back(s);
    if (shapes.empty()) return 0;
    // Must come before the divisions by step below.
    if (step == 0) return 1;
    zRect u = MeasureFlat(shapes.front(), viewMode, origin);
    for (esShapeBase* s : shapes)
    {
        const zRect q = MeasureFlat(s, viewMode, origin);
        u.Union(q);
    }
    // One axis is set by edge and the other stays 0, so the selection moves along a single axis;
    // an unknown edge moves nothing.
    double dx = 0, dy = 0;
    switch (edge)
    {
    case 0: dx = u.left - origin.x; break;
    case 1: dx = u.right - origin.x; break;
    case 2: dy = u.top - origin.y; break;
    case 3: dy = u.bottom - origin.y; break;
    default: break;
    }
    // The distance to the grid line: dx = 130 with step 50 gives 2.6, and where zFtoL makes that 3
    // the move is 150 - 130 = 20. The shapes then share one move and keep their distances.
    const int mx = (int)(step * (double)zFtoL(dx / step) - dx);
    const int my = (int)(step * (double)zFtoL(dy / step) - dy);
    if (mx || my)
    {
        for (esShapeBase* s : shapes) MoveShape(s, mx, my, viewMode);
        UpdateLinkPotions(1);
        InvalidateState();
        SetModifiedFlags(0);
    }
    if (IsModified()) RecalcLayout();
    return 1;
}

// ---------------------------------------------------------------- other canvases and the width

void esCanvas::TransferTo(esCanvas* target, int dx, int dy)
{
    // Transferring to the same canvas must stop here: the loop below runs until this canvas is
    // empty, and shapes added back to it would keep it going.
    if (!target || target == this) return;
    SetActive(nullptr);
    while (esShapeBase* s = GetFirstChild())
    {
        Unlink(s);
        Gdiplus::Matrix move;
        move.Translate((Gdiplus::REAL)dx, (Gdiplus::REAL)dy);
        s->AppendMatrix(&move, nullptr);
        target->AddItem(s, 1);
    }
    InvalidateState();
    SetModifiedFlags(0);
    target->InvalidateState();
    target->SetModifiedFlags(0);
}

namespace
{
// The move that puts [left, right] at the left, centre or right of [0, width].
int HorzAlignMove(WORD align, int width, LONG left, LONG right)
{
    // For a range 100..300 in a width of 1000, 0x100 moves by -100, 0x200 by (1000 - 100 - 300) /
    // 2 = 300 and 0x300 by 700. Other values give no move.
    switch (align & 0x300)
    {
    case 0x100: return (int)-left;
    case 0x200: return (int)(((long long)width - left - right) / 2);
    case 0x300: return (int)(width - right);
    default: return 0;
    }
}

const WORD kAnchorHostCode = 0x81;
const WORD kUndoCanvasFlags = 0x20E;
} // namespace

void esCanvas::OnAllowDefAnimat()
{
    // Recorded before the toggle, so the history holds the old flags. The XOR means that a second
    // call switches the bit back.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_DWord(this, kUndoCanvasFlags, m_dwFlags);
    m_dwFlags ^= 0x100000;
    SetModifiedFlags(0);
    if (m_pHost) m_pHost->SetModifiedFlags(0);
}

void esCanvas::SetHorzAlign(WORD align, int width)
{
    if (m_pHost)
    {
        // In a host the alignment is kept in the canvas's flags and no shape is moved. It applies
        // to one host type and needs a non-zero wrap mode.
        if (m_pHost->type() != kAnchorHostCode || !GetWrapMode()) return;
        DWORD flags = (m_dwFlags & ~(DWORD)0x300) | (align & 0x300);
        const DWORD wrap = GetWrapMode();
        if (wrap >= 2 && wrap <= 4 && align)
        {
            // Text flows on the side the canvas leaves free.
            const DWORD side = (align & 0x300) == 0x100 ? 3 : (align & 0x300) == 0x200 ? 4 : 2;
            // Replaces the low three bits as well: with wrap mode 2 to 4, align 0x100 leaves flags
            // ending in 0x103.
            flags = (flags & ~(DWORD)7) | side;
        }
        if (flags == m_dwFlags) return;
        OnEdit(1, 0);
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_DWord(this, kUndoCanvasFlags, m_dwFlags);
        m_dwFlags = flags;
        SetModifiedFlags(0);
        m_pHost->SetModifiedFlags(0);
        OnEdit(0, 0);
        return;
    }
    // Outside a host, no active shape means that the canvas as a whole is moved, which a fixed
    // canvas does not allow.
    if (IsFixed() && !m_pActiveShape) return;
    if (!m_pActiveShape)
    {
        const zRect r = GetSolidRect(1);
        Translate(HorzAlignMove(align, width, r.left, r.right), 0, Gdiplus::MatrixOrderAppend);
        return;
    }
    std::vector<esShapeBase*> shapes;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        if (s->m_nObjKey && !IsConnector(s)) shapes.push_back(s);
    if (shapes.empty()) return;
    // The selection is aligned by its common rectangle and moved by one dx, so the shapes keep
    // their places relative to each other.
    zRect u = shapes.front()->GetSolidRect(1);
    for (esShapeBase* s : shapes) u.Union(s->GetSolidRect(1));
    const int dx = HorzAlignMove(align, width, u.left, u.right);
    if (!dx) return;
    OnEdit(1, 0);
    for (esShapeBase* s : shapes) MoveShape(s, dx, 0, 0);
    UpdateLinkPotions(1);
    InvalidateState();
    SetModifiedFlags(0);
    OnEdit(0, 0);
}
