// The rectangle segments: handles by style, aspect-locked and centred resizing, creation by the
// second corner, snapping targets, storage and undo.
#include "document/segments/essegrect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esbreakmask.h"
#include "document/segments/essegon.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"

namespace
{
// Files before this version store no scale.
const DWORD kRectScaleVersion = 0x0106070B;
// The code decides behaviour: only kRectCode offers centre and side snapping in DoSnap, and only
// kImageCode keeps its proportions during creation in SetPointPos.
const WORD kRectCode = 0x4281;
const WORD kRectExCode = 0xD083;
const WORD kImageCode = 0xA010;

// Drops the fraction towards zero and limits the value before the cast, because converting a
// double outside LONG's range is undefined. -3.7 becomes -3 and 3e9 becomes 2147483647.
LONG TruncTo(double v)
{
    return (LONG)std::clamp(std::trunc(v), -2147483648.0, 2147483647.0);
}
} // namespace

const WCHAR esSegRect::classid_esSegRect[] = u"esSegRect";
const WCHAR esSegRectEx::classid_esSegRectEx[] = u"esSegRectEx";
ZOBJECT_IDENTITY(esSegRect, esSegGemotry)
ZOBJECT_IDENTITY(esSegRectEx, esSegRect)

esSegRect::esSegRect() : m_btRectFlags(0), m_fLockScale(0) {}

// Both vertices start at pt, a rectangle of no size; SetPointPos then moves the second one.
esSegRect::esSegRect(const zPoint& pt, WORD code) : esSegRect()
{
    m_wType = code;
    const POINT two[2] = {pt, pt};
    AddLines(two, 2);
}

esSegRect::esSegRect(const RECT* r) : esSegRect()
{
    m_wType = kRectCode;
    // The low three bits choose handle style 1, the four corners; SaveProp sets 0x10 with that
    // style too.
    m_btRectFlags = 0x11;
    const RECT rect = r ? *r : RECT{0, 0, 0, 0};
    const POINT two[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    AddLines(two, 2);
    ResetLockedScale();
}

// The lock ratio stays 0 here, so a corner drag is free until the first free drag computes one.
esSegRect::esSegRect(const zPoint& pt, const zSize& size) : esSegRect()
{
    m_wType = kRectCode;
    const POINT two[2] = {pt, {pt.x + size.cx, pt.y + size.cy}};
    AddLines(two, 2);
}

// ---------------------------------------------------------------- the rectangle

zRect esSegRect::GetRect() const
{
    // The vertices may lie in any order, since a drag can cross the opposite side; callers of
    // GetRect get left and top as the smaller values.
    if (m_nVertex < 2) return zRect();
    zRect r(m_pVertex[0].x, m_pVertex[0].y, m_pVertex[1].x, m_pVertex[1].y);
    r.NormalizeRect();
    return r;
}

void esSegRect::SetRect(LONG l, LONG t, LONG r, LONG b)
{
    // Any other vertex count is replaced by a fresh pair, so that the two writes below have places
    // to go to.
    if (m_nVertex != 2)
    {
        const POINT two[2] = {{l, t}, {r, b}};
        delete[] m_pVertex;
        m_pVertex = nullptr;
        m_nVertex = 0;
        AddLines(two, 2);
    }
    m_pVertex[0] = POINT{l, t};
    m_pVertex[1] = POINT{r, b};
    ResetLockedScale();
    SetModifiedFlags(0);
}

void esSegRect::SetRect(const RECT* r)
{
    if (r) SetRect(r->left, r->top, r->right, r->bottom);
}

// Walks round from vertex 0 to the opposite vertex 1 and back, repeating the first point to close
// the outline. HandlePoints relies on this order. With fewer than two vertices the array is left
// untouched.
void esSegRect::GetRectPoints(POINT* five) const
{
    if (!five || m_nVertex < 2) return;
    const POINT a = m_pVertex[0], b = m_pVertex[1];
    five[0] = a;
    five[1] = POINT{b.x, a.y};
    five[2] = b;
    five[3] = POINT{a.x, b.y};
    five[4] = a;
}

void esSegRect::SetAcmeStyle(int style)
{
    // Only the low three bits change: flags 0x11 with style 2 become 0x12.
    m_btRectFlags = (BYTE)((m_btRectFlags & ~7) | (style & 7));
}

// Width over height, so 400 by 200 gives 2. A height of 0 gives 0, which the drag code takes as no
// ratio to keep. The differences are taken as doubles, so distant corners do not overflow.
void esSegRect::ResetLockedScale()
{
    if (m_nVertex < 2)
    {
        m_fLockScale = 0;
        return;
    }
    const double w = std::fabs((double)m_pVertex[1].x - m_pVertex[0].x);
    const double h = std::fabs((double)m_pVertex[1].y - m_pVertex[0].y);
    m_fLockScale = h == 0 ? 0.0f : (float)(w / h);
}

void esSegRect::Build(int)
{
    if (m_nVertex < 2)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    POINT* five = new POINT[5];
    GetRectPoints(five);
    SetPtInfo(five, nullptr, 5, ES_PATH_LINE, 1);
}

void esSegRect::BuildEx(esSeg* other, float t)
{
    // A partner that is missing, of another type or without two vertices gives the plain outline,
    // as does t from 1 on.
    if (!other || other == this || other->type() != m_wType || t >= 1 || other->GetVertexCount() < 2 || m_nVertex < 2)
    {
        Build(0);
        return;
    }
    POINT a, b;
    other->GetVertex(0, a);
    other->GetVertex(1, b);
    const POINT from[2] = {a, b};
    POINT* five = new POINT[5];
    POINT corners[2];
    for (int i = 0; i < 2; i++)
        corners[i] = POINT{step((int)from[i].x, (int)m_pVertex[i].x, t), step((int)from[i].y, (int)m_pVertex[i].y, t)};
    // The same corner order as in GetRectPoints, so an intermediate outline matches the final one
    // point by point.
    five[0] = corners[0];
    five[1] = POINT{corners[1].x, corners[0].y};
    five[2] = corners[1];
    five[3] = POINT{corners[0].x, corners[1].y};
    five[4] = corners[0];
    SetPtInfo(five, nullptr, 5, ES_PATH_LINE, 1);
}

// ---------------------------------------------------------------- handles

void esSegRect::HandlePoints(const POINT* b, POINT out[8])
{
    // Turns outline order into handle order: 0 and 1 are the opposite corners held as vertices, 2
    // and 3 the other two, 4 and 5 the middles of the left and right sides, 6 and 7 those of top
    // and bottom, as long as vertex 0 is the top left one.
    out[0] = b[0];
    out[1] = b[2];
    out[2] = b[1];
    out[3] = b[3];
    out[4] = {esMeanOf(b[0].x, b[3].x), esMeanOf(b[0].y, b[3].y)};
    out[5] = {esMeanOf(b[1].x, b[2].x), esMeanOf(b[1].y, b[2].y)};
    out[6] = {esMeanOf(b[0].x, b[1].x), esMeanOf(b[0].y, b[1].y)};
    out[7] = {esMeanOf(b[2].x, b[3].x), esMeanOf(b[2].y, b[3].y)};
}

// Style 1 gives the corners, 2 the left and right middles, 3 the top and bottom ones, 4 nothing
// and any other all eight. The array belongs to the caller, and n stays 0 when the answer is null.
POINT* esSegRect::GetCurAcmePoints(int& n)
{
    n = 0;
    const int style = GetAcmeStyle();
    if (style == 4) return nullptr;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 4) return nullptr;
    POINT all[8];
    HandlePoints(m_pPts, all);
    int first = 0;
    switch (style)
    {
    case 1:
        n = 4;
        break;
    case 2:
        first = 4, n = 2;
        break;
    case 3:
        first = 6, n = 2;
        break;
    default:
        n = 8;
        break;
    }
    POINT* out = new POINT[(size_t)n];
    std::memcpy(out, all + first, sizeof(POINT) * (size_t)n);
    return out;
}

void esSegRect::GetBreakLines(esSegList* first, int, int* indexes, int count)
{
    if (!first || !indexes || m_nVertex < 2) return;
    int start = -1;
    const int mask = esBreakMask(indexes, count, 7, start);
    if (start < 0) return;
    const zRect r = GetRect();
    const LONG mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
    // Even positions are corners and odd ones the middles after them, going round; a mask bit
    // stands for each position.
    const POINT at[8] = {{r.left, r.top},     {mx, r.top},     {r.right, r.top}, {r.right, my},
                         {r.right, r.bottom}, {mx, r.bottom}, {r.left, r.bottom}, {r.left, my}};
    esSegList* list = first;
    esSeg* run = nullptr;
    int pos = start;
    // Cutting at positions 0 and 4 gives one line through 0, 2, 4 and, in a new list, one through
    // 4, 6, 0. A start at a middle has to be in the mask, or the walk would step over it and not
    // end.
    do
    {
        // From a corner through the following middle only when it is given.
        const int next = (pos % 2 == 0 && !(mask & (1 << ((pos + 1) % 8)))) ? (pos + 2) % 8 : (pos + 1) % 8;
        if (!run)
        {
            const POINT two[2] = {at[pos], at[next]};
            run = new esSegHVLine(two, 2, &m_matrix);
            list->AddSegObject(run, 1);
        }
        else
            run->AddLines(&at[next], 1);
        pos = next;
        if (pos != start && (mask & (1 << pos)))
        {
            list = list->ChainNewList();
            run = nullptr;
        }
    } while (pos != start);
}

POINT esSegRect::GetPointAt(int handle) const
{
    if (m_nVertex < 2) return POINT{0, 0};
    const LONG l = m_pVertex[0].x, t = m_pVertex[0].y, r = m_pVertex[1].x, b = m_pVertex[1].y;
    POINT p;
    // Each coordinate is the left or right, top or bottom value the handle lies on, else the mean.
    // Handle 5 of (0, 0) to (400, 200) is (400, 100), and a number outside 0 to 7 gives the
    // centre. The result is in the vertices' own coordinates, without the matrix.
    p.x = handle == 0 || handle == 3 || handle == 4 ? l : handle == 1 || handle == 2 || handle == 5 ? r : esMeanOf(l, r);
    p.y = handle == 0 || handle == 2 || handle == 6 ? t : handle == 1 || handle == 3 || handle == 7 ? b : esMeanOf(t, b);
    return p;
}

int esSegRect::GetCtlPts(esVertexList* list, int)
{
    const int style = GetAcmeStyle();
    if (style == 4) return 0;
    if (!list) return 1;
    int n = 0;
    POINT* pts = GetCurAcmePoints(n);
    if (!pts) return 1;
    DWORD* ids = nullptr;
    // These styles list only two points, so they carry their handle numbers along: 4 and 5 for
    // style 2, 6 and 7 for style 3.
    if (style == 2 || style == 3) ids = new DWORD[2]{(DWORD)(2 * style), (DWORD)(2 * style + 1)};
    list->AddVertexInfo(new esVertexInfo(pts, ids, n, this));
    return 1;
}

// Makes both lengths equal in units of height, using the larger and keeping each sign; the caller
// multiplies w by the ratio again. With ratio 2, w 300 and h -100 become 150 and -150, a width of
// 300. A ratio near 0 leaves both alone.
void esSegRect::get_scale(double ratio, double& w, double& h)
{
    if (std::fabs(ratio) < 1e-5) return;
    const double m = std::max(std::fabs(w / ratio), std::fabs(h));
    w = std::copysign(m, w / ratio);
    h = std::copysign(m, h);
}

// The corner opposite the handle stays fixed. With vertex 0 at (0, 0), ratio 2 and handle 1
// dragged to (300, 100), vertex 1 becomes (300, 150). The references write straight into v, and
// handles other than the corners change nothing.
void esSegRect::MovePointForLock(POINT* v, POINT p, int handle, double ratio)
{
    LONG& L = v[0].x;
    LONG& T = v[0].y;
    LONG& R = v[1].x;
    LONG& B = v[1].y;
    double w, h;
    switch (handle)
    {
    case 0:
        w = (double)R - p.x, h = (double)B - p.y;
        get_scale(ratio, w, h);
        L = TruncTo(R - std::trunc(ratio * w)), T = TruncTo(B - h);
        break;
    case 1:
        w = (double)p.x - L, h = (double)p.y - T;
        get_scale(ratio, w, h);
        R = TruncTo(L + std::trunc(ratio * w)), B = TruncTo(T + h);
        break;
    case 2:
        w = (double)p.x - L, h = (double)B - p.y;
        get_scale(ratio, w, h);
        R = TruncTo(L + std::trunc(ratio * w)), T = TruncTo(B - h);
        break;
    case 3:
        w = (double)R - p.x, h = (double)p.y - T;
        get_scale(ratio, w, h);
        L = TruncTo(R - std::trunc(ratio * w)), B = TruncTo(T + h);
        break;
    default:
        break;
    }
}

void esSegRect::MovePointForFree(POINT* v, POINT p, int handle, UINT flags)
{
    if (handle < 0 || handle > 7) return;
    LONG* L = &v[0].x;
    LONG* T = &v[0].y;
    LONG* R = &v[1].x;
    LONG* B = &v[1].y;
    // The coordinates the handle sets (x, y) and their opposites; null where it sets none.
    static const int kX[8] = {0, 1, 1, 0, 0, 1, -1, -1};
    // An entry of 0 means vertex 0's coordinate, 1 vertex 1's, and -1 that a side handle leaves
    // this direction alone.
    static const int kY[8] = {0, 1, 0, 1, -1, -1, 0, 1};
    LONG* xs = kX[handle] < 0 ? nullptr : kX[handle] ? R : L;
    LONG* xo = kX[handle] < 0 ? nullptr : kX[handle] ? L : R;
    LONG* ys = kY[handle] < 0 ? nullptr : kY[handle] ? B : T;
    LONG* yo = kY[handle] < 0 ? nullptr : kY[handle] ? T : B;
    if (xs)
    {
        // The shift is taken before the coordinate is overwritten, and in 64 bits so that the
        // difference cannot overflow.
        const INT64 dx = (INT64)p.x - *xs;
        *xs = p.x;
        // With Ctrl the opposite side moves as far the other way, so the centre stays. Sides 0 and
        // 400 with handle 5 dragged to 450 become -50 and 450.
        if (flags & ES_KEY_CONTROL) *xo = (LONG)std::clamp<INT64>(*xo - dx, INT32_MIN, INT32_MAX);
    }
    if (ys)
    {
        const INT64 dy = (INT64)p.y - *ys;
        *ys = p.y;
        if (flags & ES_KEY_CONTROL) *yo = (LONG)std::clamp<INT64>(*yo - dy, INT32_MIN, INT32_MAX);
    }
}

// Copies from r only the coordinates the handle governs and leaves the rest of v. The cases have
// to agree with the tables in MovePointForFree.
void esSegRect::TakeHandleCorners(POINT* v, const POINT* r, int handle)
{
    switch (handle)
    {
    case 0:
        v[0] = r[0];
        break;
    case 1:
        v[1] = r[1];
        break;
    case 2:
        v[0].y = r[0].y;
        v[1].x = r[1].x;
        break;
    case 3:
        v[0].x = r[0].x;
        v[1].y = r[1].y;
        break;
    case 4:
        v[0].x = r[0].x;
        break;
    case 5:
        v[1].x = r[1].x;
        break;
    case 6:
        v[0].y = r[0].y;
        break;
    case 7:
        v[1].y = r[1].y;
        break;
    default:
        break;
    }
}

void esSegRect::MovePoint(zPoint pt, int handle, UINT flags, esObjCheck*)
{
    if (m_nVertex != 2) return;
    const POINT p = Invert(POINT{pt.x, pt.y});
    bool locked = handle <= 3 && m_fLockScale > 1e-5;
    // Style 1 keeps the proportions unless Ctrl is held; in the other styles Ctrl is what keeps
    // them. Side handles and a ratio of 0 are never locked. When Ctrl frees a corner in style 1,
    // the flag also goes on to MovePointForFree and mirrors the opposite corner.
    if (locked) locked = GetAcmeStyle() == 1 ? !(flags & ES_KEY_CONTROL) : (flags & ES_KEY_CONTROL) != 0;
    if (locked)
        MovePointForLock(m_pVertex, p, handle, m_fLockScale);
    else
    {
        MovePointForFree(m_pVertex, p, handle, flags);
        // Only a free drag sets a new ratio. A locked one keeps the old value, so rounding to
        // whole coordinates does not add up over many moves.
        ResetLockedScale();
    }
}

int esSegRect::MoveAcmePoints(esVertexGroup* group, POINT* pt, int n)
{
    if (n != 1 || !group || !group->GetAcmeList() || m_nVertex != 2) return 0;
    const DWORD number = group->GetAcmeList()[0].number;
    // Four numbers belong to each handle, so below 16 only the corners 0 to 3 come out: number 9
    // is handle 2.
    if (number >= 16) return 0;
    // Without a point the call only answers whether the vertex could be moved.
    if (pt)
    {
        MovePointForFree(m_pVertex, Invert(*pt), (int)(number / 4), 0);
        ResetLockedScale();
        SetModifiedFlags(0);
    }
    return 1;
}

int esSegRect::SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix*)
{
    if (!manager || m_nVertex != 2) return ES_CREATE_DONE;
    POINT p = Invert(manager->GetSnapPoint(0));
    // Any step but 1 ends the creation; a rectangle that has no ratio yet takes it from its final
    // size.
    if (step != 1)
    {
        if (m_fLockScale == 0) ResetLockedScale();
        return ES_CREATE_DONE;
    }
    const POINT lt = m_pVertex[0];
    int answer = ES_CREATE_FOLLOW;
    // An image with a known ratio keeps it while its corner is pulled out. With key bit 8 it takes
    // the other branch and becomes square.
    if (m_wType == kImageCode && m_fLockScale > 1e-5 && !(keys & 8))
    {
        double w = (double)p.x - lt.x, h = (double)p.y - lt.y;
        get_scale(m_fLockScale, w, h);
        m_pVertex[1] = POINT{TruncTo(lt.x + std::trunc(m_fLockScale * w)), TruncTo(lt.y + std::trunc(h))};
        answer = ES_CREATE_TAKEN;
    }
    else
    {
        if (keys & 8)
        {
            // The larger distance is used both ways, each with its own direction: from (0, 0) a
            // pointer at (300, -120) gives the corner (300, -300).
            const INT64 m = std::max(std::llabs((INT64)p.x - lt.x), std::llabs((INT64)p.y - lt.y));
            p.x = (LONG)std::clamp<INT64>(p.x >= lt.x ? lt.x + m : lt.x - m, INT32_MIN, INT32_MAX);
            p.y = (LONG)std::clamp<INT64>(p.y >= lt.y ? lt.y + m : lt.y - m, INT32_MIN, INT32_MAX);
        }
        // An unmoved corner leaves the answer at ES_CREATE_FOLLOW; only a change reports it as
        // taken.
        if (m_pVertex[1].x != p.x || m_pVertex[1].y != p.y)
        {
            m_pVertex[1] = p;
            answer = ES_CREATE_TAKEN;
        }
    }
    SetModifiedFlags(0);
    // The snap point is put on the corner really taken, which may differ from the pointer. A copy
    // is transformed, so the vertex keeps its own coordinates.
    POINT corner = m_pVertex[1];
    TransformPoints(&corner, 1);
    manager->ResetSnapPointPos(corner);
    return answer;
}

int esSegRect::DoSnap(esSnapManager* manager)
{
    if (!manager) return 0;
    if (!m_pPts) Build(0);
    if (manager->IsSnapable(ES_SNAP_HANDLE))
    {
        int n = 0;
        // The handle array is the caller's to free, hence the owning pointer; a style without
        // handles gives null.
        std::unique_ptr<POINT[]> pts(GetCurAcmePoints(n));
        if (pts) manager->SnapPoints(pts.get(), n, ES_SNAP_HANDLE);
    }
    if (m_wType != kRectCode || m_nVertex != 2 || !m_pPts) return 0;
    // Summed as doubles so that large coordinates do not overflow. The centre comes from the
    // vertices and needs the matrix, while the side middles are taken from the built outline.
    Gdiplus::PointF centre((float)(((double)m_pVertex[0].x + m_pVertex[1].x) / 2),
                           (float)(((double)m_pVertex[0].y + m_pVertex[1].y) / 2));
    m_matrix.TransformPoints(&centre, 1);
    manager->SnapPoint(centre, ES_SNAP_CENTRE);
    for (int i = 0; i + 1 < m_nPts; i++)
        manager->SnapPoint(esMeanOf(m_pPts[i].x, m_pPts[i + 1].x), esMeanOf(m_pPts[i].y, m_pPts[i + 1].y), ES_SNAP_SIDE_MIDDLE);
    manager->SnapObj(m_pPts, m_pTypes, m_nPts, 4096);
    return 0;
}

UINT esSegRect::ClipRect(esRender* render)
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(3) : nullptr;
    if (!g) return 0;
    // The caller needs this state to restore the graphics after drawing. It is saved and returned
    // even when the outline has too few points to clip by.
    const UINT state = g->Save();
    if (!m_pPts) Build(0);
    if (m_pPts && m_nPts > 2)
    {
        std::unique_ptr<Gdiplus::Point[]> pts(new Gdiplus::Point[(size_t)m_nPts]);
        for (int i = 0; i < m_nPts; i++) pts[(size_t)i] = Gdiplus::Point(m_pPts[i].x, m_pPts[i].y);
        eg_graphics::egPath path(pts.get(), m_nPts);
        path.CloseFigure();
        g->SetClip(&path);
    }
    return state;
}

// ---------------------------------------------------------------- properties, storage, undo

void esSegRect::LoadProp(esPropManager* manager, DWORD flags)
{
    esSegGemotry::LoadProp(manager, flags);
    // A DWORD item: the handle style is a choice from a list, not a length.
    if (manager)
        manager->GetPropGroup(ES_PROP_RECT, this)->AddItem(ES_UNDO_RECT_FLAGS, (DWORD)GetAcmeStyle());
}

void esSegRect::SaveProp(esPropManager* manager, DWORD flags)
{
    esSegGemotry::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_RECT) : nullptr;
    esPropItem* item = group ? group->Find(ES_UNDO_RECT_FLAGS) : nullptr;
    if (!item || !item->IsModified()) return;
    // The new style goes into the low three bits. Style 1 also sets 0x10, and any other clears
    // 0x08: flags 0x1A with style 3 become 0x13.
    BYTE next = (BYTE)((esPropItemValue(item) & 7) | (m_btRectFlags & 0xF8));
    if ((next & 7) == 1)
        next |= 0x10;
    else
        next &= (BYTE)~0x08;
    if (next == m_btRectFlags) return;
    // The record takes the old flags, so it has to come before the assignment.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_Byte(this, ES_UNDO_RECT_FLAGS, m_btRectFlags);
    m_btRectFlags = next;
    SetModifiedFlags(0);
}

void esSegRect::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esSegGemotry>(this, code, out, in, esSlot(ES_UNDO_RECT_FLAGS, m_btRectFlags),
                                 esFiniteSlot(ES_UNDO_RECT_SCALE, m_fLockScale));
}

void esSegRect::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        esSegGemotry::Serialize(ar, sheet, flags);
        ar << m_btRectFlags << m_fLockScale;
        return;
    }
    esSegGemotry::Serialize(ar, sheet, flags);
    // Every handle reads vertices 0 and 1.
    if (!IsStoredVertexCount(m_nVertex)) zApiThrowMemoryException();
    const BYTE rectFlags = ar.ReadByte();
    // Older documents hold no ratio, so it is computed from the vertices; reading a float here
    // would take bytes of the next record. Without a sheet the ratio is expected to be there.
    if (sheet && sheet->version() < kRectScaleVersion)
    {
        m_btRectFlags = rectFlags;
        ResetLockedScale();
        return;
    }
    const float scale = ar.ReadFloat();
    // Checked before either field is set, so a bad ratio leaves both as they were.
    if (!std::isfinite(scale)) zApiThrowMemoryException();
    m_btRectFlags = rectFlags;
    m_fLockScale = scale;
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esSegRect, esSegGemotry)

void esSegRect::unMPSave(zArchive& ar)
{
    esSegGemotry::unMPSave(ar);
    // A free drag changes the ratio along with the vertices, so both have to go back together on
    // undo.
    esMoveUndoSlot(this, ar, esFiniteSlot(ES_UNDO_RECT_SCALE, m_fLockScale));
}

// ---------------------------------------------------------------- rectangle by size

esSegRectEx::esSegRectEx()
{
    m_wType = kRectExCode;
}

esSegRectEx::esSegRectEx(zPoint a, zPoint b)
{
    m_wType = kRectExCode;
    const POINT two[2] = {a, b};
    AddLines(two, 2);
}

zSize esSegRectEx::GetRectSize() const
{
    if (m_nVertex < 2) return zSize(0, 0);
    return zSize((int)std::llabs((INT64)m_pVertex[1].x - m_pVertex[0].x),
                 (int)std::llabs((INT64)m_pVertex[1].y - m_pVertex[0].y));
}

void esSegRectEx::SetRectSize(int w, int h)
{
    if (m_nVertex < 2) return;
    // The top left corner stays in place, whichever vertex held it. Vertices (400, 300) and (100,
    // 100) set to 500 by 50 become (100, 100) and (600, 150).
    const zRect r = GetRect();
    m_pVertex[0] = POINT{r.left, r.top};
    m_pVertex[1] = POINT{TruncTo((double)r.left + w), TruncTo((double)r.top + h)};
    SetModifiedFlags(0);
}

void* esSegRectEx::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_RECT_SIZE) return esSegRect::Undata(code, data, size);
    if (!data || size < 8) return data;
    // The buffer brings the size to restore and leaves with the present one, so the same record
    // can serve the opposite step. The wanted size is copied out before the buffer is overwritten.
    int wh[2];
    std::memcpy(wh, data, sizeof wh);
    const zSize now = GetRectSize();
    const int old[2] = {(int)now.cx, (int)now.cy};
    std::memcpy(data, old, sizeof old);
    SetRectSize(wh[0], wh[1]);
    return data;
}

int esSegRectEx::HitTest(esHitTest* test, int)
{
    if (!test || !m_pPts || m_nPts <= 0) return 0;
    // The outline is tested before the inside, so a point that meets both counts as a hit on the
    // outline. Nothing is built here: without an outline there is no hit.
    if (test->HitTest(m_pPts, m_pTypes, m_nPts))
    {
        test->SetSelInfo(ES_HIT_OUTLINE, this, 0);
        return 1;
    }
    if (test->IsPtInGon(m_pPts, m_nPts))
    {
        test->SetSelInfo(ES_HIT_INSIDE, this, 0);
        return 1;
    }
    return 0;
}
