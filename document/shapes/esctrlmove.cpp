// The move controllers: free, boxed and track moves, the group's handle.
#include "document/shapes/esctrlmove.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// DoSnap asks for this kind first and falls back on the next one only if the manager does not
// accept it.
const DWORD kMoveSnapHandle = 128;
const DWORD kMoveSnapPoint = 2;
// The gap the pushing tracks keep between an end and the handle.
const int kTrackGap = 800;

// RotateAt takes degrees while GetAngle_x yields radians; pi / 2 becomes 90.
double MoveDegrees(double radians)
{
    return radians * 180.0 / EP_PI;
}
} // namespace

// ---------------------------------------------------------------- group move

void esCtrlGroupMove::MovePoint(zPoint pt, int, UINT, esObjCheck* check)
{
    if (!m_pVertex || !m_nVertex) return;
    // A refusal ends the move before anything has changed.
    if (check && !check->TryAdd(this, 0)) return;
    m_pVertex[0] = ToLocal(POINT{pt.x, pt.y});
    SetModifiedFlags(0);
}

void esCtrlGroupMove::OnPreMovePoint(esGraphWorker* worker, int index)
{
    // Names esSeg's version outright, so an override in a class between the two would not run.
    esSeg::OnPreMovePoint(worker, index);
}

int esCtrlGroupMove::DoSnap(esSnapManager* manager)
{
    if (!manager || !m_pVertex || !m_nVertex) return 0;
    const DWORD kind = manager->IsSnapable(kMoveSnapHandle) ? kMoveSnapHandle : manager->IsSnapable(kMoveSnapPoint) ? kMoveSnapPoint : 0;
    if (!kind) return 0;
    // The manager works in owner space, so the handle is mapped out of vertex space first. The
    // outcome stays with the manager; the return value is 0 on every path.
    const POINT p = ToOwner(m_pVertex[0]);
    manager->SnapPoint(zPoint(p.x, p.y), (int)kind);
    return 0;
}

// ---------------------------------------------------------------- free move

POINT esCtrlXYAny::MoveByRole(POINT p, WORD role, int dx, int dy)
{
    INT64 x = p.x, y = p.y;
    if (role & ES_ROLE_X_PLUS_DX)
        x += dx;
    else if (role & ES_ROLE_X_MINUS_DX)
        x -= dx;
    if (role & ES_ROLE_Y_MINUS_DX)
        y -= dx;
    else if (role & ES_ROLE_Y_PLUS_DX)
        y += dx;
    if (role & ES_ROLE_Y_PLUS_DY)
        y += dy;
    else if (role & ES_ROLE_Y_MINUS_DY)
        y -= dy;
    if (role & ES_ROLE_X_PLUS_DY)
        x += dy;
    else if (role & ES_ROLE_X_MINUS_DY)
        x -= dy;
    return POINT{Held(x), Held(y)};
}

// Each target is placed from its position at the start of the drag plus the whole offset so far,
// not from its last position, so rounding does not build up over many mouse moves.
void esCtrlXYAny::MoveCtrlPoint(esObjCheck* check)
{
    if (!m_pVertex || !m_nVertex) return;
    const POINT handle = m_pVertex[0];
    const int dx = Held((INT64)handle.x - m_ptDragStart.x);
    const int dy = Held((INT64)handle.y - m_ptDragStart.y);
    for (esCtrlItem* i = m_ctrlList.GetHead(); i; i = i->m_pNext)
    {
        if (!i->m_pTarget) continue;
        // Compared as a whole word and before the bit tests, because this role's value is made of
        // several bits that MoveByRole could otherwise read as directions.
        if (i->m_wRole == ES_ROLE_EQUAL_TIME)
        {
            OnPostEqTime(i, check, 0);
            continue;
        }
        // A glued target takes the handle's own position, whatever its distance was at the start.
        const POINT p = ToOwner((i->m_wRole & ES_ROLE_GLUED) ? handle : MoveByRole(i->m_ptLocal, i->m_wRole, dx, dy));
        MoveCtrlItem(i, zPoint(p.x, p.y), check);
    }
}

// A free handle has no track to measure a fraction on, so nothing is passed on; esCtrlLineMove
// overrides this.
void esCtrlXYAny::OnPostEqTime(esCtrlItem*, esObjCheck*, WORD) {}

void esCtrlXYAny::PassOnTime(esCtrlItem* item, double t, esObjCheck* check)
{
    // The fraction has a meaning for another controller only, so targets of other kinds are left
    // as they are.
    if (item && item->m_pTarget && item->m_pTarget->isKindOf(esCtrlPoint::ID()))
        static_cast<esCtrlPoint*>(item->m_pTarget)->SetEqTime(t, check);
}

// ---------------------------------------------------------------- boxed move

void esCtrlXYMove::NormalizeBox()
{
    if (m_rcBox.left > m_rcBox.right) std::swap(m_rcBox.left, m_rcBox.right);
    if (m_rcBox.top > m_rcBox.bottom) std::swap(m_rcBox.top, m_rcBox.bottom);
}

// While step 1 lasts, the right and bottom edges follow the pointer and may lie left of or above
// the fixed corner. Any other step puts the edges in order and ends the creation.
int esCtrlXYMove::SetPointPos(esSnapManager* manager, int step, UINT, Gdiplus::Matrix*)
{
    if (step != 1 || !m_pVertex || !m_nVertex)
    {
        NormalizeBox();
        return ES_CREATE_DONE;
    }
    const POINT p = ToLocal(manager ? manager->GetSnapPoint(0) : ToOwner(m_pVertex[0]));
    m_rcBox.right = p.x;
    m_rcBox.bottom = p.y;
    // The handle sits in the middle of the box: edges 100 and 500 give 300, in either order.
    m_pVertex[0] = POINT{(LONG)(((INT64)m_rcBox.left + m_rcBox.right) / 2), (LONG)(((INT64)m_rcBox.top + m_rcBox.bottom) / 2)};
    SetModifiedFlags(0);
    return ES_CREATE_TAKEN;
}

// Index 0 is the handle, 1 to 4 are the left, right, top and bottom edges, the same numbers
// GetCtlPts hands out. Only a moved handle drives the bound targets.
void esCtrlXYMove::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (!m_pVertex || !m_nVertex) return;
    const POINT p = ToLocal(POINT{pt.x, pt.y});
    POINT& h = m_pVertex[0];
    bool moved = false;
    switch (index)
    {
    case 0:
        if (check && !check->TryAdd(this, 0)) return;
        // The bounds are sorted here because clamp needs the lower one first.
        h.x = std::clamp(p.x, std::min(m_rcBox.left, m_rcBox.right), std::max(m_rcBox.left, m_rcBox.right));
        h.y = std::clamp(p.y, std::min(m_rcBox.top, m_rcBox.bottom), std::max(m_rcBox.top, m_rcBox.bottom));
        moved = true;
        break;
    // An edge stops at the handle, which therefore stays inside the box: with the handle at x 300,
    // dragging the left edge to 450 leaves it at 300.
    case 1: m_rcBox.left = std::min(p.x, h.x); break;
    case 2: m_rcBox.right = std::max(p.x, h.x); break;
    case 3: m_rcBox.top = std::min(p.y, h.y); break;
    case 4: m_rcBox.bottom = std::max(p.y, h.y); break;
    default: return;
    }
    NormalizeBox();
    SetModifiedFlags(0);
    if (moved && Drives(flags)) MoveCtrlPoint(check);
}

void esCtrlXYMove::Build(int flag)
{
    if (InGroup() || !m_pVertex || !m_nVertex)
    {
        esCtrlPoint::Build(flag);
        return;
    }
    const POINT h = m_pVertex[0];
    // Two separate lines crossing at the handle, each reaching from one box edge to the other.
    // Type 0 starts a new line and 1 draws to the point, so the two are not joined.
    SetPtInfo(new POINT[4]{{m_rcBox.left, h.y}, {m_rcBox.right, h.y}, {h.x, m_rcBox.top}, {h.x, m_rcBox.bottom}}, new BYTE[4]{0, 1, 0, 1}, 4,
              ES_PATH_LINE, 1);
}

int esCtrlXYMove::GetCtlPts(esVertexList* list, int active)
{
    if (!list || list->HasFlag(ES_VERTEX_HANDLES_ONLY) || !m_pVertex || !m_nVertex) return esCtrlPoint::GetCtlPts(list, active);
    const POINT h = m_pVertex[0];
    // The order of the points must match the tags below, since a tag decides which edge MovePoint
    // changes.
    POINT* pts = new POINT[5]{h, {m_rcBox.left, h.y}, {m_rcBox.right, h.y}, {h.x, m_rcBox.top}, {h.x, m_rcBox.bottom}};
    TransformPoints(pts, 5);
    list->AddVertexInfo(new esVertexInfo(pts, new DWORD[5]{ES_CTRL_HANDLE_TAG, 1, 2, 3, 4}, 5, this));
    return 1;
}

void esCtrlXYMove::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esCtrlPoint::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
        ar << m_rcBox;
    else
        ar >> m_rcBox;
}

void esCtrlXYMove::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esCtrlPoint::CopyFrom(src, exchanger);
    if (src && src != this && src->isKindOf(esCtrlXYMove::ID())) m_rcBox = static_cast<const esCtrlXYMove*>(src)->m_rcBox;
}

void esCtrlXYMove::unMPSave(zArchive& ar)
{
    esSeg::unMPSave(ar);
    if (ar.IsStoring())
    {
        ar << m_rcBox;
        return;
    }
    RECT stored;
    ar >> stored;
    // An unchanged box leaves no undo record.
    if (std::memcmp(&stored, &m_rcBox, sizeof stored) == 0) return;
    if (!esObject::GetUndo())
    {
        m_rcBox = stored;
        return;
    }
    // Taken with malloc because the undo history releases its blocks with free. On this path
    // m_rcBox is not assigned here; the new box travels in the record, in the layout Undata swaps.
    void* block = malloc(sizeof stored);
    if (!block) throw std::bad_alloc();
    std::memcpy(block, &stored, sizeof stored);
    esObject::GetUndo()->Rec_Data(this, ES_UNDO_CTRL_BOX, block, (int)sizeof stored);
}

void* esCtrlXYMove::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_CTRL_BOX) return esCtrlPoint::Undata(code, data, size);
    // A missing or short block is handed back untouched, and the box stays as it is.
    if (!data || size < (int)sizeof(RECT)) return data;
    RECT stored;
    std::memcpy(&stored, data, sizeof stored);
    std::memcpy(data, &m_rcBox, sizeof stored);
    m_rcBox = stored;
    SetModifiedFlags(0);
    return data;
}

// ---------------------------------------------------------------- track move

esCtrlLineMove::esCtrlLineMove(zPoint pt, WORD code)
    : esCtrlXYAny(code >= ES_CTRL_LINE_MOVE_FIRST && code <= ES_CTRL_LINE_MOVE_LAST ? code : (WORD)ES_CTRL_LINE_MOVE_FIRST, pt, 3)
{
}

// The track is kept level in vertex space and its slope lives in the matrix alone. With vertex 1
// at (0, 0) and the pointer at (300, 400), vertex 2 becomes (500, 0), the handle (250, 0), and the
// matrix turns the track about vertex 1 towards the pointer.
int esCtrlLineMove::SetPointPos(esSnapManager* manager, int step, UINT, Gdiplus::Matrix* given)
{
    if (step != 1 || !m_pVertex || m_nVertex < 3) return ES_CREATE_DONE;
    POINT q = manager ? manager->GetSnapPoint(0) : m_pVertex[2];
    if (given && given->IsInvertible())
    {
        // Takes the pointer back to the space before the given matrix, which is appended again
        // below; otherwise it would count twice.
        Gdiplus::Matrix inverse(*given);
        inverse.Invert();
        Gdiplus::PointF f((float)q.x, (float)q.y);
        inverse.TransformPoints(&f, 1);
        q = POINT{zFtoL(f.X), zFtoL(f.Y)};
    }
    const POINT v1 = m_pVertex[1];
    m_pVertex[2] = POINT{Held((INT64)v1.x + HeldDistance(v1, q)), v1.y};
    m_matrix.Reset();
    m_matrix.RotateAt((float)MoveDegrees(GetAngle_x(zPoint(v1.x, v1.y), zPoint(q.x, q.y), 0, 0)), Gdiplus::PointF((float)v1.x, (float)v1.y),
                      Gdiplus::MatrixOrderPrepend);
    // Appended, so the track is turned first and then placed by the given matrix.
    if (given) m_matrix.Multiply(given, Gdiplus::MatrixOrderAppend);
    m_pVertex[0] = POINT{(LONG)(((INT64)v1.x + m_pVertex[2].x) / 2), (LONG)(((INT64)v1.y + m_pVertex[2].y) / 2)};
    SetModifiedFlags(0);
    return ES_CREATE_TAKEN;
}

void esCtrlLineMove::MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check)
{
    if (!m_pVertex || m_nVertex < 3 || index < 0 || index > 2) return;
    POINT& h = m_pVertex[0];
    LONG& x1 = m_pVertex[1].x;
    LONG& x2 = m_pVertex[2].x;
    if (index == 0)
    {
        if (check && !check->TryAdd(this, 0)) return;
        // Only x matters, as the handle cannot leave the level track.
        LONG x = ToLocal(POINT{pt.x, pt.y}).x;
        if (Is(0x7102))
            x = std::clamp(x, std::min(x1, x2), std::max(x1, x2));
        else if (Is(0x7103))
        {
            // End 1 stops the handle and end 2 keeps its distance. With 0, 1000 and 1800 for end
            // 1, handle and end 2, a drag to 1500 moves end 2 to 2300, and one to -200 gives 0 and
            // 800.
            x = std::max(x, x1);
            x2 = Held((INT64)x2 + x - h.x);
        }
        else
        {
            x1 = Held((INT64)x1 + x - h.x);
            x2 = Held((INT64)x2 + x - h.x);
        }
        // Set last, because the shifts above measure from the old position.
        h.x = x;
        SetModifiedFlags(0);
        if (Drives(flags)) MoveCtrlPoint(check);
        return;
    }
    // With Control the end may go anywhere and the track turns with it; without it the end slides
    // along the track and stops at the handle.
    if (flags & ES_KEY_CONTROL)
    {
        MyAnyMove(pt, index);
        h.x = std::clamp(h.x, std::min(x1, x2), std::max(x1, x2));
    }
    else if (index == 1)
        x1 = std::min(ToLocal(POINT{pt.x, pt.y}).x, h.x);
    else
        x2 = std::max(ToLocal(POINT{pt.x, pt.y}).x, h.x);
    // Keeps room on the sides that get pushed: with the handle at 1000, end 1 lies at 200 or less
    // and end 2 at 1800 or more.
    if (Is(0x7104) && index == 1 && h.x - x1 < kTrackGap) x1 = h.x - kTrackGap;
    if (Is(0x7103, 0x7104) && index == 2 && x2 - h.x < kTrackGap) x2 = h.x + kTrackGap;
    SetModifiedFlags(0);
}

void esCtrlLineMove::MyAnyMove(zPoint pt, int index)
{
    // Turns 1 into 2 and 2 into 1: the opposite end, which stays in place while the track turns.
    const int other = 3 - index;
    const POINT o = m_pVertex[other];
    // Its owner position must be taken before the matrix is rebuilt, since that is the point to
    // hold still.
    const POINT q = ToOwner(o);
    const LONG d = HeldDistance(POINT{pt.x, pt.y}, q);
    m_pVertex[index] = POINT{Held(index == 1 ? (INT64)o.x - d : (INT64)o.x + d), o.y};
    m_pVertex[0].y = o.y;
    // Starts afresh with a shift that brings the fixed end back to its owner position; the turn
    // about that same point then cannot move it.
    m_matrix.SetElements(1, 0, 0, 1, (float)((double)q.x - o.x), (float)((double)q.y - o.y));
    double angle = MoveDegrees(GetAngle_x(zPoint(q.x, q.y), pt, 0, 0));
    // End 1 lies to the left of the fixed end on the level track, so the direction is reversed. A
    // pointer straight to the left is at 180 degrees, and 360 leaves the track level.
    if (index == 1) angle += 180.0;
    m_matrix.RotateAt((float)angle, Gdiplus::PointF((float)q.x, (float)q.y), Gdiplus::MatrixOrderAppend);
}

// Places the handle at fraction t from end 1 to end 2: ends at 200 and 1000 with t 0.25 give 400.
// It then drives its own targets, so a time can run through a chain of controllers; a refusal by
// check ends it.
void esCtrlLineMove::SetEqTime(double t, esObjCheck* check)
{
    if (!m_pVertex || m_nVertex < 3) return;
    if (check && !check->TryAdd(this, 0)) return;
    const LONG x1 = m_pVertex[1].x;
    m_pVertex[0].x = x1 + zFtoL((double)(m_pVertex[2].x - x1) * t);
    SetModifiedFlags(0);
    MoveCtrlPoint(check);
}

void esCtrlLineMove::OnPostEqTime(esCtrlItem* item, esObjCheck* check, WORD)
{
    if (!m_pVertex || m_nVertex < 3) return;
    const double length = std::abs((double)m_pVertex[2].x - m_pVertex[1].x);
    // A track of no length reports 0 instead of dividing by zero.
    const double t = length == 0 ? 0.0 : std::abs((double)m_pVertex[0].x - m_pVertex[1].x) / length;
    PassOnTime(item, t, check);
}

void esSegLinkPoint::DrawExtra(esRender* render)
{
    DrawLinkPos(render, 3);
}

void esSegLinkPoint::DrawLinkPos(esRender* render, UINT)
{
    if (!render || !m_pVertex || !m_nVertex) return;
    if (!m_pPts) Build(0);
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    const int vertex = 0;
    const POINT at = GetCtrlPoint(vertex);
    Gdiplus::Matrix m;
    g->GetTransform(&m);
    Gdiplus::PointF p((float)at.x, (float)at.y);
    m.TransformPoints(&p, 1);
    // Half the cross size in device units, held between 1 and 4: a scale of 0.01 gives 3, and 0.1
    // would give 30 but stops at 4.
    float a = (float)std::clamp(std::lround(render->GetScaleX() * 300.0), 1L, 4L);
    auto cross = [&](eg_graphics::egPen& pen) {
        g->DrawLine(&pen, p.X - a, p.Y - a, p.X + a, p.Y + a);
        g->DrawLine(&pen, p.X - a, p.Y + a, p.X + a, p.Y - a);
    };
    const UINT state = g->Save();
    // The point is already in device units, so the transform is dropped to keep the cross from
    // being scaled or turned; Restore brings it back.
    g->ResetTransform();
    g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    eg_graphics::egPen white(0xFFFFFFFF, 3.0f);
    cross(white);
    // The blue cross is shorter than the wide white one below it, so a light rim also shows at its
    // tips. At size 1 it keeps its length, or nothing would be left to draw.
    if (a > 1) a -= 1;
    g->SetSmoothingMode(Gdiplus::SmoothingModeNone);
    eg_graphics::egPen blue(0xFF0000FF, 1.0f);
    cross(blue);
    g->Restore(state);
}

void esCtrlLineMove::DrawExtra(esRender* render)
{
    if (render && m_pVertex && m_nVertex >= 3 && !InGroup())
    {
        const POINT a = GetCtrlPoint(1), b = GetCtrlPoint(2);
        // 0x7102 stops at both ends, 0x7103 at end 1 and pushes end 2, 0x7104 carries both.
        const int headAtA = m_wType == 0x7104, headAtB = m_wType != 0x7102;
        DrawArrow(render, zPoint(b.x, b.y), zPoint(a.x, a.y), 6, headAtA);
        DrawArrow(render, zPoint(a.x, a.y), zPoint(b.x, b.y), 6, headAtB);
    }
    // Comes after the arrows, so what the base class draws lies over them.
    esCtrlPoint::DrawExtra(render);
}

void esCtrlLineMove::Build(int flag)
{
    if (InGroup() || !m_pVertex || m_nVertex < 3)
    {
        esCtrlPoint::Build(flag);
        return;
    }
    // The outline is just the line between the two ends; the handle on it is not part of the path.
    SetPtInfo(new POINT[2]{m_pVertex[1], m_pVertex[2]}, nullptr, 2, ES_PATH_LINE, 1);
}
