// The rounded rectangle segment: handle points, the outline of straight edges and quarter-circle
// corners, creation, side and corner handles, snapping, cutting into pieces, record and undo.
#include "document/segments/essegroundrect.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esbreakmask.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esvertexlist.h"

namespace
{
// Draws and edits a rectangle with a separately stored radius for each corner, kept as two
// opposite vertices and four radii. GetVertexPoints turns these into twelve handle points.
// Drawing, the handle list and the cutting into pieces start from those points, so they share one
// numbering and one clamping of the radii. Edits change the vertices or the stored radii and then
// set the modified flags; the outline arrays are made separately by Build or BuildEx through
// BuildShape. Radii are stored as given and cut down to what fits only when points are computed,
// except that dragging a corner handle stores an already limited value.
const WORD kRoundRectCode = 0x4283;
// Share of the way from the corner to an arc end at which a Bezier control point lies. The control
// point is thus 0.55228 of the radius from the arc end, the usual cubic approximation of a quarter
// circle.
const double kCornerK = 0.44772;
const int kRadiiBytes = 16;

// The sum is formed in 64 bits because two large coordinates of the same sign can exceed 32 bits.
// The half is truncated toward zero: -3 and 0 give -1.
LONG RoundRectMid(LONG a, LONG b)
{
    return (LONG)(((INT64)a + b) / 2);
}

// Rounds down, so two corner radii of this size fit on one side: a span of 61 gives 30, and 30 +
// 30 leaves one unit straight.
LONG RoundRectHalfSpan(LONG a, LONG b)
{
    return (LONG)(std::llabs((INT64)b - a) / 2);
}

// corner + (a − corner) × k, the product truncated toward zero, then added.
POINT RoundRectToward(POINT corner, POINT a)
{
    // With the corner at (0, 0) and a at (0, 100) the result is (0, 44), which is 56 units from
    // the arc end.
    return POINT{esClampToInt(corner.x + (INT64)((double)((INT64)a.x - corner.x) * kCornerK)),
                 esClampToInt(corner.y + (INT64)((double)((INT64)a.y - corner.y) * kCornerK))};
}
} // namespace

const WCHAR esSegRoundRect::classid_esSegRoundRect[] = u"esSegRoundRect";
ZOBJECT_IDENTITY(esSegRoundRect, esSegGemotry)

esSegRoundRect::esSegRoundRect() : m_pRadius(new DWORD[4]{0, 0, 0, 0})
{
    m_wType = kRoundRectCode;
}

esSegRoundRect::esSegRoundRect(const zPoint& p) : esSegRoundRect()
{
    const POINT two[2] = {p, p};
    AddLines(two, 2);
}

// The other constructors delegate to the default one, which allocates the radii and sets the type
// code before anything is written. A negative r becomes 0 here, since the DWORD cast would
// otherwise turn it into a huge radius.
esSegRoundRect::esSegRoundRect(const zPoint& corner, const zSize& size, int r) : esSegRoundRect()
{
    const POINT two[2] = {corner,
                          {esClampToInt((INT64)corner.x + size.cx), esClampToInt((INT64)corner.y + size.cy)}};
    AddLines(two, 2);
    for (int k = 0; k < 4; k++) m_pRadius[k] = (DWORD)std::max(r, 0);
}

esSegRoundRect::~esSegRoundRect()
{
    delete[] m_pRadius;
}

// A corner outside 0 to 3 is ignored. The radius is not limited to the present size, so a large
// value shows in full again once the rectangle has grown enough.
void esSegRoundRect::SetRadius(int corner, DWORD r)
{
    if (corner < 0 || corner > 3) return;
    m_pRadius[corner] = r;
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- outline

POINT* esSegRoundRect::GetVertexPoints(const POINT* v, const DWORD* radii)
{
    // Points 0 to 3 are the left, top, right and bottom middles; then each corner has two arc
    // ends, clockwise from vertex 0: 4 and 5, 6 and 7, 8 and 9, 10 and 11. The caller owns the
    // returned array and frees it with delete[].
    const LONG x0 = v[0].x, y0 = v[0].y, x1 = v[1].x, y1 = v[1].y;
    const LONG cx = RoundRectMid(x0, x1), cy = RoundRectMid(y0, y1);
    // The largest usable radius is half the shorter side. For vertices (0, 0) and (100, 60) a
    // stored radius of 40 is used as 30, so point 4 is (0, 30) and point 5 is (30, 0).
    const INT64 g = std::min(RoundRectHalfSpan(x0, x1), RoundRectHalfSpan(y0, y1));
    // The signs point from vertex 0 toward vertex 1, which keeps the arc ends inside the rectangle
    // when the vertices are not ordered. For equal coordinates the sign does not matter, because g
    // is then 0.
    const INT64 sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    INT64 r[4];
    for (int k = 0; k < 4; k++) r[k] = std::min<INT64>(radii[k], g);
    return new POINT[12]{
        {x0, cy},
        {cx, y0},
        {x1, cy},
        {cx, y1},
        {x0, esClampToInt(y0 + sy * r[0])},
        {esClampToInt(x0 + sx * r[0]), y0},
        {esClampToInt(x1 - sx * r[1]), y0},
        {x1, esClampToInt(y0 + sy * r[1])},
        {x1, esClampToInt(y1 - sy * r[2])},
        {esClampToInt(x1 - sx * r[2]), y1},
        {esClampToInt(x0 + sx * r[3]), y1},
        {x0, esClampToInt(y1 - sy * r[3])},
    };
}

int esSegRoundRect::SetPoints(POINT* out, BYTE* types, int pos, zPoint corner, zPoint a, zPoint b)
{
    const BYTE first = pos == 0 ? ES_PATH_MOVE : ES_PATH_LINE;
    // At radius 0 both arc ends fall on the corner, so one plain point replaces the curve.
    // Otherwise four points are written: a line or move to a, then two control points and b. The
    // return value is the next free position.
    if (a.x == b.x || a.y == b.y)
    {
        out[pos] = corner;
        types[pos] = first;
        return pos + 1;
    }
    out[pos] = a;
    types[pos] = first;
    out[pos + 1] = RoundRectToward(corner, a);
    out[pos + 2] = RoundRectToward(corner, b);
    out[pos + 3] = b;
    types[pos + 1] = types[pos + 2] = types[pos + 3] = ES_PATH_BEZIER;
    return pos + 4;
}

// Takes ownership of h and deletes it, so callers pass a fresh array from GetVertexPoints and must
// not use it afterwards. Null clears the outline.
void esSegRoundRect::BuildShape(POINT* h)
{
    if (!h)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    // The sharp corners are put together from the side middles: the left and right ones give x,
    // the top and bottom ones give y.
    const POINT v0{h[0].x, h[1].y}, v1{h[2].x, h[1].y}, v2{h[2].x, h[3].y}, v3{h[0].x, h[3].y};
    // Room for four points per corner and the closing point. With all radii 0 only five are used.
    POINT* pts = new POINT[17];
    BYTE* types = new BYTE[17];
    int pos = SetPoints(pts, types, 0, v0, h[4], h[5]);
    pos = SetPoints(pts, types, pos, v1, h[6], h[7]);
    pos = SetPoints(pts, types, pos, v2, h[8], h[9]);
    pos = SetPoints(pts, types, pos, v3, h[10], h[11]);
    pts[pos] = pts[0];
    types[pos] = ES_PATH_LINE;
    delete[] h;
    SetPtInfo(pts, types, pos + 1, ES_PATH_LINE, 1);
}

void esSegRoundRect::Build(int)
{
    BuildShape(m_nVertex == 2 ? GetVertexPoints(m_pVertex, m_pRadius) : nullptr);
}

void esSegRoundRect::BuildEx(esSeg* other, float t)
{
    // Blending needs another segment of this class and type with two vertices, and t below 1; in
    // all other cases the segment's own shape is built. The blended vertices and radii are local,
    // so the stored ones stay as they are.
    if (!other || other == this || other->type() != m_wType || t >= 1 || !other->isKindOf(esSegRoundRect::ID()) ||
        other->GetVertexCount() != 2 || m_nVertex != 2)
    {
        Build(0);
        return;
    }
    const auto* from = static_cast<const esSegRoundRect*>(other);
    POINT v[2];
    DWORD radii[4];
    for (int i = 0; i < 2; i++)
    {
        POINT a;
        from->GetVertex((WORD)i, a);
        v[i] = step(zPoint(a), zPoint(m_pVertex[i]), t);
    }
    // The radii are capped at INT32_MAX because they are passed to step as int, and a negative
    // result is raised to 0 before the cast back to DWORD.
    for (int k = 0; k < 4; k++)
        radii[k] = (DWORD)std::max<INT64>(0, step((int)std::min<DWORD>(from->m_pRadius[k], INT32_MAX),
                                                  (int)std::min<DWORD>(m_pRadius[k], INT32_MAX), t));
    BuildShape(GetVertexPoints(v, radii));
}

// ---------------------------------------------------------------- handles, moves and creation

int esSegRoundRect::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex != 2) return 1;
    POINT* pts = GetVertexPoints(m_pVertex, m_pRadius);
    TransformPoints(pts, 12);
    list->AddVertexInfo(new esVertexInfo(pts, nullptr, 12, this));
    return 1;
}

void esSegRoundRect::SetRound(int corner, zPoint c, zPoint o, zPoint p, UINT flags)
{
    // A distance counts only when p lies on the same side of corner c as the opposite corner o;
    // dragging outward gives 0 on that axis. The larger distance wins, up to half the shorter
    // side. With c (0, 0), o (100, 60) and p (20, 10) the radius is 20; with p (-5, 10) it is 10.
    const INT64 fx = (p.x > c.x) == (o.x > c.x) ? std::llabs((INT64)p.x - c.x) : 0;
    const INT64 fy = (p.y > c.y) == (o.y > c.y) ? std::llabs((INT64)p.y - c.y) : 0;
    const INT64 limit = std::min(RoundRectHalfSpan(c.x, o.x), RoundRectHalfSpan(c.y, o.y));
    const DWORD r = (DWORD)std::min(std::max(fx, fy), limit);
    // Control changes just the dragged corner; without it all four corners take the same radius.
    if (flags & ES_KEY_CONTROL)
        m_pRadius[corner] = r;
    else
        for (int k = 0; k < 4; k++) m_pRadius[k] = r;
}

void esSegRoundRect::MovePoint(zPoint pt, int handle, UINT flags, esObjCheck*)
{
    if (m_nVertex != 2 || handle < 0 || handle > 11) return;
    // The vertices are stored before the matrix is applied, so the dragged point is brought back
    // into their space first.
    const POINT p = Invert(POINT{pt.x, pt.y});
    LONG& x0 = m_pVertex[0].x;
    LONG& y0 = m_pVertex[0].y;
    LONG& x1 = m_pVertex[1].x;
    LONG& y1 = m_pVertex[1].y;
    if (handle < 4)
    {
        LONG* side = handle == 0 ? &x0 : handle == 1 ? &y0 : handle == 2 ? &x1 : &y1;
        LONG* opposite = handle == 0 ? &x1 : handle == 1 ? &y1 : handle == 2 ? &x0 : &y0;
        const LONG to = handle % 2 == 0 ? p.x : p.y;
        // Control moves the opposite side by the same distance the other way, which keeps the
        // centre: left 0 to 10 turns right 100 into 90. This must come before the side is
        // overwritten, as it needs the old position.
        if (flags & ES_KEY_CONTROL) *opposite = esClampToInt((INT64)*opposite - ((INT64)to - *side));
        *side = to;
    }
    else
    {
        // Both arc ends of a corner act alike: handles 4 and 5 give corner 0, 10 and 11 give
        // corner 3. The corner two steps on is the opposite one.
        const int k = (handle - 4) / 2;
        const zPoint corners[4] = {zPoint(x0, y0), zPoint(x1, y0), zPoint(x1, y1), zPoint(x0, y1)};
        SetRound(k, corners[k], corners[(k + 2) % 4], zPoint(p), flags);
    }
    SetModifiedFlags(0);
}

int esSegRoundRect::SetPointPos(esSnapManager* manager, int step, UINT flags, Gdiplus::Matrix*)
{
    if (!manager || step != 1 || m_nVertex != 2) return ES_CREATE_DONE;
    return DragSecondCorner(manager, flags,
                            [this]
                            {
                                const POINT first = m_pVertex[0], p = m_pVertex[1];
                                // A new rectangle gets a quarter of its shorter side as radius:
                                // 400 by 200 gives 50.
                                const INT64 r = std::min(std::llabs((INT64)p.x - first.x) / 4,
                                                         std::llabs((INT64)p.y - first.y) / 4);
                                for (int k = 0; k < 4; k++) m_pRadius[k] = (DWORD)r;
                            });
}

// ---------------------------------------------------------------- snapping and pieces

int esSegRoundRect::DoSnap(esSnapManager* manager)
{
    if (!manager || m_nVertex != 2) return 0;
    if (!m_pPts) Build(0);
    const POINT a = m_pVertex[0], b = m_pVertex[1];
    if (manager->IsSnapable(ES_SNAP_CENTRE))
    {
        // The centre is computed in floating point and keeps a half unit, while the side middles
        // below use the same integer rounding as the handles.
        Gdiplus::PointF c((float)(((double)a.x + b.x) / 2), (float)(((double)a.y + b.y) / 2));
        m_matrix.TransformPoints(&c, 1);
        manager->SnapPoint(c, ES_SNAP_CENTRE);
    }
    if (manager->IsSnapable(ES_SNAP_SIDE_MIDDLE))
    {
        const LONG cx = RoundRectMid(a.x, b.x), cy = RoundRectMid(a.y, b.y);
        for (const POINT& m : {POINT{a.x, cy}, POINT{b.x, cy}, POINT{cx, a.y}, POINT{cx, b.y}})
            manager->SnapPoint(zPoint(m), &m_matrix, ES_SNAP_SIDE_MIDDLE);
    }
    if (m_pPts) manager->SnapObj(m_pPts, m_pTypes, m_nPts, 4096);
    return 0;
}

void esSegRoundRect::GetBreakLines(esSegList* first, int, int* indexes, int count)
{
    if (!first || !indexes || m_nVertex != 2) return;
    int start = -1;
    // Break positions use the handle numbers 0 to 11. The mask has to contain start: a side middle
    // is visited only when its bit is set, and the loop ends only on returning to start.
    const int mask = esBreakMask(indexes, count, 11, start);
    if (start < 0) return;
    std::unique_ptr<POINT[]> h(GetVertexPoints(m_pVertex, m_pRadius));
    // The corner arcs' angles, corner by corner from vertex 0 clockwise.
    const float from[4] = {(float)(3 * EP_PI_2), 0, (float)EP_PI_2, (float)EP_PI};
    // The first arc end met clockwise after each side middle: left leads to 4, top to 6, right to
    // 8 and bottom to 10.
    const int into[4] = {4, 6, 8, 10};
    esSegList* list = first;
    int filled = 0, cur = start;
    do
    {
        int next;
        if (cur < 4 || cur % 2 == 1)
        {
            const int byCorner[4] = {1, 2, 3, 0};
            // From the second arc end of a corner the walk stops at the side middle only if a
            // break is asked for there, else it runs straight to the next corner. From 5 that is 1
            // or 6, from 11 it is 0 or 4.
            next = cur < 4 ? into[cur] : (mask & (1 << byCorner[(cur - 5) / 2])) ? byCorner[(cur - 5) / 2]
                                                                                  : into[((cur - 5) / 2 + 1) % 4];
            if (h[cur].x != h[next].x || h[cur].y != h[next].y)
            {
                const POINT two[2] = {h[cur], h[next]};
                list->AddSegObject(new esSegGon(two, 2, &m_matrix), 1);
                filled = 1;
            }
        }
        else
        {
            const int k = (cur - 4) / 2;
            const POINT a = h[cur], b = h[cur + 1];
            // The arc centre takes one coordinate from each end. For corner 0, ends (0, 30) and
            // (30, 0) give centre (30, 30) and radius 30; which end supplies x alternates from
            // corner to corner.
            const Gdiplus::PointF c = cur == 4 || cur == 8 ? Gdiplus::PointF((float)b.x, (float)a.y)
                                                           : Gdiplus::PointF((float)a.x, (float)b.y);
            const float r = (float)std::llabs((INT64)a.x - b.x);
            if (r >= 0.00001f)
            {
                list->AddSegObject(new esSegArc(c, r, from[k], from[(k + 1) % 4], &m_matrix, 1), 1);
                filled = 1;
            }
            next = cur + 1;
        }
        cur = next;
        // A break opens a new list only if the current one has received a piece. With radius 0
        // points 4 and 5 coincide, so breaks at both do not leave an empty list between them.
        if (cur != start && filled && (mask & (1 << cur)))
        {
            list = list->ChainNewList();
            filled = 0;
        }
    } while (cur != start);
}

// ---------------------------------------------------------------- record, copies and undo

void esSegRoundRect::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegGemotry::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        for (int k = 0; k < 4; k++) ar << m_pRadius[k];
        return;
    }
    // The radii belong to a rectangle of two vertices, so a record with another count is refused
    // before they are read. They are read into a local array first and replace the present ones
    // only when all four are there.
    if (m_nVertex != 2) zApiThrowMemoryException();
    DWORD radii[4];
    for (DWORD& r : radii) ar >> r;
    std::memcpy(m_pRadius, radii, kRadiiBytes);
    SetModifiedFlags(0);
}

int esSegRoundRect::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esSeg::IsEqual(other, sheet) || !other->isKindOf(esSegRoundRect::ID())) return 0;
    // The stored radii are compared, not the drawn ones: two segments whose radii are limited to
    // the same outline still differ if the stored numbers do.
    return std::memcmp(static_cast<const esSegRoundRect*>(other)->m_pRadius, m_pRadius, kRadiiBytes) == 0 ? 1 : 0;
}

void esSegRoundRect::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSeg::CopyFrom(src, exchanger);
    if (!src || src == this || !src->isKindOf(esSegRoundRect::ID())) return;
    std::memcpy(m_pRadius, static_cast<const esSegRoundRect*>(src)->m_pRadius, kRadiiBytes);
    SetModifiedFlags(0);
}

void* esSegRoundRect::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_ROUNDRECT_RADII) return esSegGemotry::Undata(code, data, size);
    // Only a whole record of the four radii is applied.
    if (!data || size != kRadiiBytes) return nullptr;
    // Exchanges the radii with the record, so the same block then holds the previous values and
    // applying it again reverses the step.
    DWORD now[4];
    std::memcpy(now, m_pRadius, kRadiiBytes);
    std::memcpy(m_pRadius, data, kRadiiBytes);
    std::memcpy(data, now, kRadiiBytes);
    SetModifiedFlags(0);
    return data;
}

void esSegRoundRect::unMPSave(zArchive& ar)
{
    esSeg::unMPSave(ar);
    if (ar.IsStoring())
    {
        for (int k = 0; k < 4; k++) ar << m_pRadius[k];
        return;
    }
    DWORD saved[4];
    for (DWORD& r : saved) ar >> r;
    if (std::memcmp(saved, m_pRadius, kRadiiBytes) == 0) return;
    // With a history the loaded radii are only recorded here and the present ones stay unchanged;
    // without one they are put in place at once. If the block cannot be allocated, nothing is
    // recorded or changed.
    if (esUndo* undo = esObject::GetUndo())
    {
        void* block = std::malloc(kRadiiBytes);
        if (!block) return;
        std::memcpy(block, saved, kRadiiBytes);
        undo->Rec_Data(this, ES_UNDO_ROUNDRECT_RADII, block, kRadiiBytes);
    }
    else
    {
        std::memcpy(m_pRadius, saved, kRadiiBytes);
        SetModifiedFlags(0);
    }
}
